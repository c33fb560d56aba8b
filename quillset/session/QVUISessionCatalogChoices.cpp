// A paper-catalog entry, size name or catalog row chosen by the user becomes
// settings of the job: fitted to the user page size, applied in one step and
// announced key by key to the main window.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

namespace {

const wchar_t kChoiceIdKey[] = L"*ZQPCMID";
const wchar_t kChoiceSizeNameKey[] = L"*ZQSizeName";

void ChoiceRemoveKey(KeyValuePairList& list, const String& key) { list.RemoveAll(key, false); }

}  // namespace

int32_t QVUISession::ApplyAndAnnounce(const KeyValuePairList& list, bool apply) {
  if (SetKeyValueList(list, apply, true) < 0) return ZQ_FAILED;
  QVSessionFrame* frame = GetMainUI();
  if (!frame) return 0;
  for (const StringPair& p : list) {
    String value;
    if (!p.key.empty() && m_pControlInfo) m_pControlInfo->GetCurrentValue(p.key, value);
    frame->UpdateJobOverview(p.key, value);
  }
  return 0;
}

int32_t QVUISession::ApplyPaperCatalogSelection(const String& id, bool apply) {
  if (!m_pControlInfo) return ZQ_FAILED;
  KeyValuePairList list;
  GetPaperCatalogKeyValues(id, list);
  // The imposition plug-in's window keeps its own sheet size.
  if (HasPaperCatalogFamilies() && m_pUIConfig && m_pUIConfig->m_bImpositionUI) {
    ChoiceRemoveKey(list, kChoiceSizeNameKey);
    ChoiceRemoveKey(list, m_pControlInfo->GetPageSizeKey());
    ChoiceRemoveKey(list, m_pControlInfo->GetCustomSizeKey());
  }
  m_pControlInfo->ApplyUserPageSize(list);
  return ApplyAndAnnounce(list, apply);
}

int32_t QVUISession::ApplySizeName(const String& sizeName, const String& id) {
  if (!HasPaperCatalogFamilies()) return 0;
  String entry = id;
  if (entry.empty()) m_pControlInfo->GetCurrentValue(kChoiceIdKey, entry);
  KeyValuePairList list;
  if (entry != L"-1") {
    GetPaperCatalogSizeKeyValues(entry, sizeName, list);
    m_pControlInfo->ApplyUserPageSize(list);
    list.push_back(StringPair(kChoiceSizeNameKey, sizeName));
  }
  return ApplyAndAnnounce(list, false);
}

int32_t QVUISession::ApplyPaperCatalogEntries(const String& adjustment, const String& id, bool apply) {
  if (!m_pControlInfo) return ZQ_FAILED;
  KeyValuePairList list;
  GetPaperCatalogRecordKeyValues(id, list);
  if (adjustment.empty() && id == L"-1" && !SetPairValue(list, StringPair(kChoiceSizeNameKey, String())))
    list.push_back(StringPair(kChoiceSizeNameKey, String()));
  m_pControlInfo->AdjustCatalogKeyValues(adjustment, list, FindPairValue(list, kChoiceSizeNameKey));
  m_pControlInfo->ApplyUserPageSize(list);
  return ApplyAndAnnounce(list, apply);
}

bool QVUISession::CheckPaperCatalogEntry(const String& id, KeyValuePairList& refused, const String& alternative) {
  if (!m_pControlInfo) return false;
  KeyValuePairList list;
  if (!alternative.empty())
    GetPaperCatalogRecordKeyValues(alternative, list);
  else
    GetPaperCatalogKeyValues(id, list);
  std::vector<StringPair> rejected;
  m_pControlInfo->CollectInapplicableSettings(std::vector<StringPair>(list.begin(), list.end()), rejected);
  refused.insert(refused.end(), rejected.begin(), rejected.end());
  return rejected.empty();
}
