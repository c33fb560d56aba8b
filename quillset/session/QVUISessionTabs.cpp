// Tab stock for hosts that build PDF tab pages: the options a setting offers
// for tabs, whether an entry is a tab on tab stock, what a changed tab medium
// brings with it, media availability and the catalog entries by position.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"

namespace {

// Entries of this kind supply the keys that decide whether tab shift is in use, in
// UsesEngineTabShift and ChangingPDFTabMedia.
const int32_t kTabRangeKind = 3;
// Entries of this kind supply the keys used to build tab option lists and to trim a catalog entry.
// IsTabStockEntry accepts both kinds.
const int32_t kTabPageKind = 4;

// A name that is not found gives 0, the same as a match on the first option, so the result cannot
// serve as a presence test. In Letter, A4 the name A4 gives 1 and Legal gives 0.
int TabPositionOf(const KeyValuePairList& options, const String& name) {
  for (std::size_t i = 0; i < options.size(); ++i)
    if (options[i].key == name) return static_cast<int>(i);
  return 0;
}

bool TabHas(const std::vector<String>& keys, const String& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Whether a constraint of one of the setting's options is keyed on the page size.
bool TabHasPageSizeConstraint(const ZQOptionControl& setting) {
  for (const ZQOption* option : setting.GetOptions())
    for (const ZQConstraint* constraint : option->GetConstraints())
      if (constraint && constraint->GetKey() == L"*PageSize") return true;
  return false;
}

}  // namespace

// Null when there is no main frame or the frame has no media panel; callers here treat the two
// alike.
QVSessionMediaPanel* QVUISession::GetMediaPanel() const {
  QVSessionFrame* frame = GetMainUI();
  return frame ? frame->GetMediaPanel() : nullptr;
}

// ---- tab options ---------------------------------------------------------------------------

bool QVUISession::UsesEngineTabShiftIn(const std::vector<String>& keys) const {
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  return mixedMedia && mixedMedia->UsesTabShift(keys);
}

bool QVUISession::UsesEngineTabShift() const {
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!mixedMedia) return false;
  std::vector<String> keys;
  mixedMedia->GetKeysForKind(kTabRangeKind, keys);
  return mixedMedia->UsesTabShift(keys);
}

// True means the lookup ran, even if the list came back empty. Though const, it changes option
// flags in the control info for the length of one query and then puts them back.
bool QVUISession::GetTabOptionList(const String& key, KeyValuePairList& options) const {
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!mixedMedia) return false;
  std::vector<String> keys;
  mixedMedia->GetKeysForKind(kTabPageKind, keys);
  // Decided before the pad printing keys join the list, so those keys have no say in whether tab
  // shift applies.
  const bool tabShift = UsesEngineTabShiftIn(keys);
  std::vector<String> padKeys;
  ZQControlInfo::GetPadPrintingKeys(padKeys);
  for (const String& k : padKeys)
    if (m_pControlInfo->FindControl(k)) keys.push_back(k);
  // The job's own values of these settings must not narrow the tab choices.
  std::vector<bool> flags;
  // The flags carry no keys of their own, so keys must stay unchanged until
  // RestoreOptionFlagForKeys. An early return in between would leave the flags switched off.
  m_pControlInfo->SetOptionFlagForKeys(keys, flags, false);
  std::vector<StringPair> list;
  mixedMedia->GetEntryOptions(key, list, tabShift);
  m_pControlInfo->RestoreOptionFlagForKeys(keys, flags);
  options.assign(list.begin(), list.end());
  return true;
}

bool QVUISession::GetPDFTabMediaOptions(const String& key, KeyValueArray** out, int32_t* index) const {
  KeyValuePairList options;
  if (!GetTabOptionList(key, options) || options.empty()) return false;
  // Stays -1 when there is no media panel; in that case the list also goes out unedited.
  int32_t position = -1;
  if (GetMediaPanel()) {
    if (m_pControlInfo->m_bUserPageSize && key == L"*PageSize") {
      // Walks backwards so that an erase does not shift entries still to be visited; with three
      // options it visits 2, 1, 0. The "*" entry is spared, because the branches below depend on
      // finding it in front.
      for (std::size_t i = options.size(); i-- > 0;)
        if (options[i].value != L"*" && m_pControlInfo->IsCatalogSize(options[i].key))
          options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
      if (options.empty()) return false;
    }
    // With no "*" entry in front, the job entry's own value is preselected.
    if (options.front().value != L"*") {
      position = TabPositionOf(options, FindPairValue(GetJobEntry(), key));
    } else if (key == L"*PageSize") {
      // The "*" entry goes before the search so that the position fits the final list. From "*",
      // Letter, 9x11 with 9x11 current, the list becomes Letter, 9x11 and the position 1.
      options.erase(options.begin());
      String current;
      m_pControlInfo->GetCurrentValue(key, current);
      position = TabPositionOf(options, current);
    } else if (key == L"*ZQMMTabShift" || key == L"*ZQEngTabShift") {
      options.erase(options.begin());
      position = 0;
    } else {
      // Other keys keep the "*" entry, shown as the document setting and preselected.
      options.front() = StringPair(L"*", Translate(L"Document Setting"));
      position = 0;
    }
  }
  // Reached only on success, so a false return leaves both index and out unwritten.
  if (index) *index = position;
  qvmgr::KeyValueVectorToSdmArray(options, out);
  return true;
}

// Translates an entry number into an index in the shared list; a negative index is turned away by
// IsTabStockEntry.
bool QVUISession::IsTabMedia(int32_t number) const {
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!mixedMedia || !mixedMedia->GetSettings()) return false;
  return IsTabStockEntry(mixedMedia->GetSettings()->FindEntryIndex(number, ZQMixedMediaInfo::kSharedList));
}

// Reads the entry from the panel's mixed media, but asks the control info's mixed media whether
// tab shift is in use. Constraints on the page size are consulted first, and the name of the size
// or media type decides only when they have not settled it.
bool QVUISession::IsTabStockEntry(int32_t index) const {
  if (!m_pControlInfo || (!m_pControlInfo->FindControl(L"*ZQMMTabShift") && !m_pControlInfo->FindControl(L"*ZQEngTabShift")))
    return false;
  QVSessionMediaPanel* panel = GetMediaPanel();
  const ZQMixedMediaInfo* panelMedia = panel ? panel->GetMixedMediaInfo() : nullptr;
  if (!panelMedia || index < 0) return false;
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  if (!panelMedia->GetEntry(index, kind, settings, text, ZQMixedMediaInfo::kSharedList)) return false;
  if (kind != kTabRangeKind && kind != kTabPageKind) return false;

  String size = FindPairValue(settings, L"*PageSize");
  // A wildcard size means the entry follows the document, so the document's current size is judged
  // instead.
  if (ZQMMSetting::IsWildcard(size)) m_pControlInfo->GetCurrentValue(L"*PageSize", size);
  String display;
  if (size.empty() || m_pControlInfo->ValueToDisplayWithSize(L"*PageSize", size, display, -1) < 0) return false;

  ZQMixedMediaInfo* jobMedia = m_pControlInfo->GetMixedMediaInfo();
  for (const StringPair& test : {StringPair(L"*ZQMMInsType", L"Tab"), StringPair(L"*ZQMMTabShift", L"True")}) {
    const ZQOptionControl* setting = m_pControlInfo->FindOptionControl(test.key);
    // A setting that is absent or has no page size constraint says nothing about this size and is
    // passed over.
    if (!setting || !TabHasPageSizeConstraint(*setting)) continue;
    bool constrained = false;
    m_pControlInfo->IsOptionConstrainedBy(StringPair(L"*PageSize", size), test, constrained);
    if (constrained) return false;
    // An unconstrained size is accepted at once when tab shift is not in use; otherwise the
    // remaining tests still have to agree.
    if (!jobMedia || !jobMedia->UsesTabShift(std::vector<String>())) return true;
  }
  if (size == L"9x11") return true;
  const int tab = size.Find(L"Tab");
  // The name must end in Tab with something before it. For LetterTab, Find gives 6 and 6 + 3
  // equals the length 9, so it passes; Tab alone is too short.
  if (size.length() >= 4 && tab != wxNOT_FOUND && static_cast<std::size_t>(tab) + 3 == size.length()) return true;
  return FindPairValue(settings, L"*ZQMediaType").Find(L"Tabstock") != wxNOT_FOUND;
}

// ---- a changed tab medium ----------------------------------------------------------------

bool QVUISession::ChangingPDFTabMedia(const String& key, const String& value, const KeyValueArray* settings,
                                      QVChar16** conflicts, KeyValueArray** out, int32_t* mediaKey) const {
  // Answers up to three separate questions, each only if the caller passes the pointer for it:
  // mediaKey, out and conflicts. The return value reflects the first two; finding conflicts alone
  // does not make it true.
  if (!m_pControlInfo) return false;
  bool result = false;
  if (mediaKey) {
    *mediaKey = 0;
    if (m_pControlInfo->IsPaperCatalogMediaKey(key, String())) {
      *mediaKey = 1;
      result = true;
    }
  }
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo->GetMixedMediaInfo();
  if (out && key == L"*PageSize") {
    std::vector<String> ids;
    m_pControlInfo->GetOptionKeys(L"*ZQPCMID", ids);
    bool tabShift = false;
    if (mixedMedia) {
      std::vector<String> keys;
      mixedMedia->GetKeysForKind(kTabRangeKind, keys);
      tabShift = mixedMedia->UsesTabShift(keys);
    }
    KeyValuePairList matching;
    for (const String& id : ids) {
      KeyValuePairList entry;
      GetPaperCatalogKeyValues(id, entry);
      // With tab shift in use, catalog entries whose media type does not contain Tab are left out,
      // whatever their size.
      if (tabShift && FindPairValue(entry, L"*ZQMediaType").Find(L"Tab") == wxNOT_FOUND) continue;
      if (FindPairValue(entry, L"*PageSize") != value) continue;
      String display;
      m_pControlInfo->ValueToDisplay(L"*ZQPCMID", id, display);
      matching.push_back(StringPair(id, display));
    }
    // Tests the whole catalog, not the matches: if entries exist but none has this size, the
    // caller gets true and an empty list. With an empty catalog, out is not written.
    if (!ids.empty()) {
      qvmgr::KeyValueVectorToSdmArray(matching, out);
      result = true;
    }
  } else if (out && key == L"*ZQPCMID" && value != L"-1" && mixedMedia) {
    KeyValuePairList entry;
    GetPaperCatalogKeyValues(value, entry);
    std::vector<String> tabKeys;
    mixedMedia->GetKeysForKind(kTabPageKind, tabKeys);
    // Only keys that belong to tab pages may follow the chosen catalog entry. *TotalCuts is
    // appended after this filter, so it is not subject to it.
    for (std::size_t i = entry.size(); i-- > 0;)
      if (!TabHas(tabKeys, entry[i].key)) entry.erase(entry.begin() + static_cast<std::ptrdiff_t>(i));
    int32_t cuts = 0;
    if (m_pControlInfo->GetPaperCatalogInfo() &&
        m_pControlInfo->GetPaperCatalogInfo()->GetMediaSetCount(value, cuts))
      entry.push_back(StringPair(L"*TotalCuts", wxString::Format(L"%d", cuts)));
    qvmgr::KeyValueVectorToSdmArray(entry, out);
    result = true;
  }
  if (settings) {
    KeyValuePairList pairs;
    qvmgr::AppendKeyValueArray(settings, pairs);
    // Drops the changed key's own old value, which would otherwise be checked against the new one.
    pairs.RemoveAll(key, false);
    String text;
    for (const StringPair& p : pairs) {
      bool constrained = false;
      m_pControlInfo->IsOptionConstrainedBy(p, StringPair(key, value), constrained);
      if (constrained) text += p.key + L",";
    }
    // The text lists conflicting keys with a comma after each one, including the last, such as
    // "*PageSize,*ZQMediaType,". When nothing conflicts, the caller's pointer is left untouched.
    if (!text.empty() && conflicts) *conflicts = qvmgr::CopyWStringToSdm(text);
  }
  return result;
}

bool QVUISession::IsMediaAvailable(const String& kindName) const {
  QVSessionMediaPanel* panel = GetMediaPanel();
  return panel && panel->IsMediaAvailable(kindName);
}

// True says only that index was written. Without control info it holds -1, so callers must check
// the value as well.
bool QVUISession::GetPaperCatalogItemIndex(const String& id, int32_t* index) const {
  if (!index) return false;
  *index = m_pControlInfo ? m_pControlInfo->FindPaperCatalogEntry(id) : -1;
  return true;
}

// Follows the same pattern: true means id was set, and without control info it is set from an
// empty string.
bool QVUISession::GetPaperCatalogItemKey(int32_t index, QVChar16** id) const {
  if (!id) return false;
  *id = qvmgr::CopyWStringToSdm(m_pControlInfo ? m_pControlInfo->GetPaperCatalogEntryId(index) : String());
  return true;
}
