// The mixed-media exports: the media dialogs of the main window's panel,
// each between BeginMediaDialog and EndMediaDialog, and the reads and writes
// of media ranges, entry settings, covers and limits.
#include <algorithm>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"

namespace {

// The list number the methods below pass when they work on the shared entries rather than on one
// job's own list.
const int kAll = ZQMixedMediaInfo::kSharedList;

// A host list: a count followed by that many ints. False for none or a
// negative count; nothing is read then.
bool ReadHostList(const int32_t* list, std::vector<int32_t>& out) {
  out.clear();
  if (!list || list[0] < 0) return false;
  // The host must supply one int more than the count. {3, 10, 11, 12} gives 10, 11 and 12; {0}
  // gives an empty list and still counts as valid.
  out.assign(list + 1, list + 1 + list[0]);
  return true;
}

// A null array gives no pairs, so the host may leave an argument out.
std::vector<StringPair> HostPairs(const KeyValueArray* array) {
  KeyValuePairList list;
  if (array) qvmgr::AppendKeyValueArray(array, list);
  return std::vector<StringPair>(list.begin(), list.end());
}

// The host gets the reverse of confirmed: 0 after a confirmed dialog, 1 after a cancelled one. A
// null pointer means that it does not want to know.
void StoreCancelled(int32_t* cancelled, bool confirmed) {
  if (cancelled) *cancelled = confirmed ? 0 : 1;
}

}  // namespace

// Makes the host's window the parent of the panel's dialogs until EndMediaDialog sets it back.
// False means that there is no panel, and the callers then skip the dialog.
bool QVUISession::BeginMediaDialog(void* window) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  if (!panel) return false;
  panel->SetDialogParent(window);
  return true;
}

// Drops the entry selection and gives the dialogs their usual parent again. It is also called
// after a failed BeginMediaDialog and by range methods that opened no dialog, so it must not count
// on a matching begin.
void QVUISession::EndMediaDialog() {
  QVSessionMediaPanel* panel = GetMediaPanel();
  if (!panel) return;
  panel->ClearSelectedEntries();
  panel->LeaveInitialState();
  panel->SetDialogParent(GetImposeParentWindow());
}

// The result and cancelled answer different questions. True with cancelled 1 means that the dialog
// ran and the user backed out; false means that it did not succeed, and cancelled is then not
// written. The other dialog methods keep to this too.
bool QVUISession::OpenGlobalMediaUI(void* window, int32_t* cancelled) {
  bool ok = false, confirmed = false;
  if (BeginMediaDialog(window)) ok = GetMediaPanel()->OpenGlobalMedia(confirmed);
  if (ok) StoreCancelled(cancelled, confirmed);
  EndMediaDialog();
  return ok;
}

bool QVUISession::OpenCoverMediaUI(void* window, const int32_t* values, int32_t* cancelled, int32_t back) {
  bool ok = false, confirmed = false;
  if (BeginMediaDialog(window)) {
    QVSessionMediaPanel* panel = GetMediaPanel();
    // Only the third value is used, so a host that passes an array must give at least three ints.
    const int32_t request[3] = {0, 0, values ? values[2] : 0};
    panel->SetCoverRequest(request);
    // The dialog kind is 1 for back 0 and 2 for back 1.
    ok = panel->RunEntryDialog(back + 1, confirmed);
    panel->EnsureMediaUIMode();
  }
  if (ok) StoreCancelled(cancelled, confirmed);
  EndMediaDialog();
  return ok;
}

// Serves the page and blank dialogs. An id of -1 runs the dialog for the given kind; any other id
// opens that entry for editing, and kind is then not used.
static bool OpenRangeDialog(QVUISession& session, void* window, int32_t* id, int32_t* cancelled, int32_t kind) {
  bool ok = false, confirmed = false;
  if (id && session.BeginMediaDialog(window)) {
    QVSessionMediaPanel* panel = session.GetMainUI()->GetMediaPanel();
    const ZQMixedMediaInfo* media = panel->GetMixedMediaInfo();
    if (*id == -1) {
      ok = panel->RunEntryDialog(kind, confirmed);
    } else if (media && media->GetSettings()) {
      // The host knows entries by id while the panel edits by position in the shared list, so the
      // id is translated first. An id that is no longer there gives false and opens nothing.
      const int32_t index = media->GetSettings()->FindEntryIndex(*id, kAll);
      ok = index >= 0 && panel->EditEntry(index, confirmed);
    }
    // The id is handed back whenever the dialog ran, cancelled or not, so the host has to look at
    // cancelled before it relies on a new one.
    if (ok) {
      *id = panel->GetCurrentEntryId();
      StoreCancelled(cancelled, confirmed);
    }
    panel->EnsureMediaUIMode();
  }
  session.EndMediaDialog();
  return ok;
}

bool QVUISession::OpenPageMediaUI(void* window, int32_t* id, int32_t* cancelled) {
  return OpenRangeDialog(*this, window, id, cancelled, 3);
}

bool QVUISession::OpenBlankMediaUI(void* window, int32_t* id, int32_t* cancelled) {
  return OpenRangeDialog(*this, window, id, cancelled, 5);
}

// Takes no id, so unlike the page and blank dialogs it cannot open a particular entry.
bool QVUISession::OpenTabMediaUI(void* window, int32_t* cancelled) {
  bool ok = false, confirmed = false;
  if (BeginMediaDialog(window)) {
    ok = GetMediaPanel()->RunEntryDialog(6, confirmed);
    GetMediaPanel()->EnsureMediaUIMode();
  }
  if (ok) StoreCancelled(cancelled, confirmed);
  EndMediaDialog();
  return ok;
}

bool QVUISession::OpenTabAttributeUI(void* window, const int32_t* ids, int32_t* cancelled) {
  std::vector<int32_t> list;
  bool ok = false, confirmed = false;
  // The host list is checked first, so a missing or negative one never reaches the panel. An empty
  // list does pass, and the dialog runs with nothing selected.
  if (ReadHostList(ids, list) && BeginMediaDialog(window)) {
    QVSessionMediaPanel* panel = GetMediaPanel();
    const ZQMixedMediaInfo* media = panel->GetMixedMediaInfo();
    std::vector<int32_t> indexes;
    for (int32_t id : list)
      if (media && media->GetSettings()) indexes.push_back(media->GetSettings()->FindEntryIndex(id, kAll));
    // Selection and mode must be set before the dialog runs. The mode is taken back right after
    // it, or later entry dialogs would still run as tab attributes; the selection is cleared by
    // EndMediaDialog.
    panel->SetSelectedEntries(indexes);
    panel->SetTabAttributeMode(true);
    ok = panel->RunEntryDialog(7, confirmed);
    panel->SetTabAttributeMode(false);
    panel->EnsureMediaUIMode();
  }
  if (ok) StoreCancelled(cancelled, confirmed);
  EndMediaDialog();
  return ok;
}

bool QVUISession::OpenMediaExceptionUI(void* window, int32_t* cancelled) {
  bool ok = false, confirmed = false;
  if (BeginMediaDialog(window)) {
    ok = GetMediaPanel()->OpenMediaExceptions(confirmed);
    GetMediaPanel()->EnsureMediaUIMode();
  }
  if (ok) StoreCancelled(cancelled, confirmed);
  EndMediaDialog();
  return ok;
}

bool QVUISession::OpenPaperCatalogUI(void* window, const String& kindName, int32_t* index, int32_t* cancelled) {
  bool ok = false, confirmed = false;
  if (m_pControlInfo && BeginMediaDialog(window)) {
    // The catalog data has to be loaded before the index is turned into an entry id, as that id is
    // looked up in the model.
    LoadKeyServerData(L"*ZQPCMID");
    const String current = index ? m_pControlInfo->GetPaperCatalogEntryId(*index) : String();
    // Any name other than Blank, Range and Tab, an empty one included, gives kind 0.
    const int32_t kind = kindName == L"Blank" ? 5 : kindName == L"Range" ? 1 : kindName == L"Tab" ? 8 : 0;
    ok = GetMediaPanel()->OpenPaperCatalog(kind, current, index, confirmed);
    GetMediaPanel()->EnsureMediaUIMode();
  }
  if (ok) StoreCancelled(cancelled, confirmed);
  EndMediaDialog();
  return ok;
}

// Returns the model's media only if the panel shows that very object. Callers can then edit it
// knowing that the panel and the model agree; null covers a missing panel, a missing model and a
// mismatch alike. A result that is not null also proves that the panel exists.
ZQMixedMediaInfo* QVUISession::EditPanelMedia(QVSessionMediaPanel* panel) const {
  const ZQMixedMediaInfo* shown = panel ? panel->GetMixedMediaInfo() : nullptr;
  ZQMixedMediaInfo* own = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  return shown && shown == own ? own : nullptr;
}

// The host passes nine pointers and may leave any of them null. Without mixed media nothing is
// written.
bool QVUISession::GetMixedMediaInfo(uint8_t* out[9]) const {
  ZQMixedMediaInfo* media = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!media) return false;
  auto put = [&](int i, bool on) {
    if (out[i]) *out[i] = on ? 1 : 0;
  };
  put(0, media->m_bEnableCoverPages);
  put(1, media->m_bEnableInsertion);
  put(2, media->m_bEnableTabs);
  put(3, m_pControlInfo->FindControl(L"*ZQMMTabShift") || m_pControlInfo->FindControl(L"*ZQEngTabShift"));
  put(4, media->m_bEnableChapter);
  put(5, media->m_bEnableSubsetFinishing);
  std::vector<String> rangeKeys;
  media->GetKeysForKind(3, rangeKeys);
  // Slot 6 is written only when kind 3 offers *ZQDuplex; otherwise the host's byte keeps the value
  // it came with.
  if (std::find(rangeKeys.begin(), rangeKeys.end(), String(L"*ZQDuplex")) != rangeKeys.end()) put(6, true);
  put(7, media->m_bFinishingReady);
  String booklet;
  // Needs a booklet setting that can be read and whose value does not contain WrapCoverBook.
  put(8, m_pControlInfo->GetCurrentValue(L"*ZQRIPBooklet", booklet) >= 0 && !booklet.Contains(L"WrapCoverBook"));
  return true;
}

bool QVUISession::RemoveMixedMediaEntries(const int32_t* ids) {
  std::vector<int32_t> list;
  if (!m_pControlInfo || !ReadHostList(ids, list)) return false;
  const bool removed = m_pControlInfo->RemoveMixedMediaEntries(list, kAll) >= 0;
  // The panel is refreshed even if the removal failed, so its list matches the model either way.
  if (QVSessionMediaPanel* panel = GetMediaPanel()) panel->RefreshEntries();
  return removed;
}

// There are three cases: all resets everything and ignores ids; ids without all removes just those
// entries; neither switches mixed media off. The last also applies to all when there are no
// mixed-media settings to reset.
void QVUISession::ResetMixedMedia(bool all, const int32_t* ids) {
  if (!m_pControlInfo) return;
  if (!all && ids) {
    RemoveMixedMediaEntries(ids);
    return;
  }
  ZQMixedMediaInfo* media = m_pControlInfo->GetMixedMediaInfo();
  if (all && media && media->GetSettings()) {
    // The entries stay; those with a page size other than the job's (or the
    // size it folds to) fall back to the job's. Each job's list is reset
    // against its own page size, as a job is stored from its list.
    for (int job = 0; job < media->GetSettings()->GetJobCount(); ++job) media->ResetEntryPageSizes(job);
    m_pControlInfo->ResetMixedMedia(kAll);
  } else {
    // Mixed media off for every selected job, those whose own switch is
    // locked too.
    m_pControlInfo->SetMixedMediaInUse(kAll, false);
  }
  if (QVSessionMediaPanel* panel = GetMediaPanel()) panel->RefreshEntries();
}

bool QVUISession::GetMediaRanges(KeyValueArray** out) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  ZQMixedMediaInfo* media = EditPanelMedia(panel);
  if (!m_pServer || !media || !media->GetSettings()) return false;
  // Without an out pointer the call only renumbers the tabs of the shared list and leaves the
  // dialog state alone.
  if (!out) {
    media->GetSettings()->RenumberTabs(kAll);
    return true;
  }
  // The shared list's definition pairs with the entries' ids.
  std::vector<StringPair> pairs;
  const bool ok = media->GetSettings()->WriteDefinition(pairs, kAll, true) >= 0;
  // The host's array is written only if the definition could be built, so out must not be read
  // after false.
  if (ok) qvmgr::KeyValueVectorToSdmArray(KeyValuePairList(pairs.begin(), pairs.end()), out);
  EndMediaDialog();
  return ok;
}

bool QVUISession::SetMediaRanges(const KeyValueArray* ranges, bool replace, const KeyValueArray* added) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  ZQMixedMediaInfo* media = EditPanelMedia(panel);
  if (!m_pServer || !m_pControlInfo || !media || !media->GetSettings()) return false;
  bool ok;
  // Without replace the ranges are appended and added is not looked at. With replace the ranges
  // are reset first, and the shared entries are then rebuilt from added if it holds any pairs.
  if (!replace) {
    ok = media->AppendRangesById(HostPairs(ranges));
  } else {
    ok = media->ResetRangesById(HostPairs(ranges));
    const std::vector<StringPair> more = HostPairs(added);
    if (!more.empty()) media->RebuildSharedEntries(more);
  }
  // The in-use keys depend on the ranges, so they are updated after the change and before the
  // panel redraws its list.
  m_pControlInfo->UpdateMixedMediaInUseKeys();
  // The main window's list shows the ranges as the host left them.
  panel->RefreshEntries();
  EndMediaDialog();
  return ok;
}

// The record is both input and output: a count followed by ids. A null record is allowed, one with
// a negative count is refused before anything is added.
bool QVUISession::AddMediaRanges(const String* kindName, const String* text, int32_t* record) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  if (!panel || !m_pControlInfo) return false;
  std::vector<int32_t> ids;
  if (record && !ReadHostList(record, ids)) return false;
  std::vector<int32_t> slots;
  if (record) {
    slots.push_back(record[0]);
    slots.insert(slots.end(), ids.begin(), ids.end());
  }
  const bool ok = panel->AddMediaRanges(kindName ? *kindName : String(L"Page"), text ? *text : String(),
                                        record ? &slots : nullptr);
  // Ids go back only as far as the host's own count, since its buffer has no room for more. With
  // record {2, 0, 0} and slots {3, 7, 8, 9} the host gets 7 and 8, the 9 is left out, and its
  // count stays 2.
  if (record)
    for (size_t i = 1; i < slots.size() && static_cast<int32_t>(i) <= record[0]; ++i) record[i] = slots[i];
  m_pControlInfo->UpdateMixedMediaInUseKeys();
  EndMediaDialog();
  return ok;
}

bool QVUISession::SetMMSetting(const KeyValueArray* settings, int32_t id) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  if (!m_pServer || !panel) return false;
  KeyValuePairList list;
  if (settings) qvmgr::AppendKeyValueArray(settings, list);
  // An id of -1 stands for the job instead of an entry: the pairs go through SetKeyValueList,
  // which also records the changed keys. Any other id goes to the panel.
  if (id == -1) return SetKeyValueList(list, false, true) >= 0;
  return panel->SetEntrySettings(list, id);
}

bool QVUISession::GetMMRangeString(const int32_t* numbers, int64_t count, int32_t mode, QVChar16** out) const {
  // A null numbers pointer is accepted only with count 0, which formats an empty page list.
  if (!m_pServer || !out || count < 0 || (count > 0 && !numbers)) return false;
  const std::vector<int32_t> pages(numbers, numbers + count);
  *out = qvmgr::CopyWStringToSdm(ZQMMRange::FormatPageList(pages, mode != 0));
  return true;
}

bool QVUISession::GetPageDuplexRange(QVChar16** out) {
  // Cleared first, so every failure below leaves the host with null instead of an old pointer.
  // With a null out the call just tells whether there are duplex ranges.
  if (out) *out = nullptr;
  QVSessionMediaPanel* panel = GetMediaPanel();
  ZQMixedMediaInfo* media = EditPanelMedia(panel);
  if (!m_pServer || !media || !media->GetSettings()) return false;
  String text;
  if (!media->GetSettings()->GetDuplexRanges(text) || text.empty()) return false;
  if (out) *out = qvmgr::CopyWStringToSdm(text);
  return true;
}

bool QVUISession::SetPageDuplexRange(int32_t number) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  ZQMixedMediaInfo* media = EditPanelMedia(panel);
  if (!media || !media->GetSettings()) return false;
  // EditPanelMedia returned media, so panel is not null here. Range and duplex values both come
  // from the panel, not from the caller.
  const String range = panel->GetRangeText(), values = panel->GetDuplexText();
  // Empty values would give the pages an empty duplex setting.
  if (range.empty() || values.empty()) return false;
  return media->GetSettings()->ApplyDuplexToPages(range, values, number != 0);
}

bool QVUISession::GetMMProperties(const String* kindName, KeyValueArray** out) {
  ZQMixedMediaInfo* media = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  QVSessionMediaPanel* panel = GetMediaPanel();
  if (!m_pServer || !media || !kindName || !out || !panel) return false;
  // Loaded before the display names are read below, because the paper key's data may still be
  // waiting on the server.
  LoadKeyServerData(L"*ZQPCMID");
  std::vector<String> keys;
  media->GetKeysForKind(panel->KindFromTypeText(*kindName), keys);
  KeyValuePairList list;
  for (const String& key : keys) {
    String name;
    // Keys without a control in the model or without a display name are left out, so the host may
    // get fewer pairs than the kind has keys.
    if (m_pControlInfo->FindControl(key) && GetKeyDisplayName(key, name) >= 0) list.push_back(StringPair(key, name));
  }
  qvmgr::KeyValueVectorToSdmArray(list, out);
  return true;
}

void QVUISession::ResetTabNums(const int32_t* numbers, const int32_t* ids) {
  ZQMixedMediaInfo* media = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  std::vector<int32_t> first;
  if (!media || !media->GetSettings() || !ids || !ReadHostList(numbers, first)) return;
  // The second list has as many ids as the first has numbers.
  const std::vector<int32_t> second(ids + 1, ids + 1 + first.size());
  media->GetSettings()->SetTabNumbersById(first, second);
}

bool QVUISession::SetCoversOn(bool on) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  return panel && panel->SetCoversOn(on);
}

bool QVUISession::SetCoversDefined(int32_t front, int32_t back) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  return panel && panel->SetCoversDefined(front, back);
}

// Without a panel front and back are not written, so they mean something only after true.
bool QVUISession::GetCoversDefined(int32_t* front, int32_t* back) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  return panel && panel->GetCoversDefined(front, back);
}

bool QVUISession::SetMaxNumPapers(int32_t number, bool second) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  ZQMixedMediaInfo* media = EditPanelMedia(panel);
  // Refused unless the UI configuration has the imposition interface switched on, and unless the
  // panel shows the model's media.
  if (!GetUIConfig() || !GetUIConfig()->m_bImpositionUI || !media || !media->GetSettings()) return false;
  // The flag is turned round on the way: second false arrives as true.
  return media->GetSettings()->SetMaxNumPapers(kAll, number, !second);
}

bool QVUISession::SetMediaUIInfo(const String& text, int32_t number, const String& second) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  if (!panel) return false;
  // The panel gets the text in any case. The page range mode is set only if the panel shows the
  // model's media, and is on for number 0; the result is true either way.
  panel->SetMediaUIInfo(text, number, second);
  ZQMixedMediaInfo* media = EditPanelMedia(panel);
  if (media && media->GetSettings()) media->GetSettings()->SetPageRangeMode(number == 0);
  return true;
}

// Works on the model's media directly and needs no panel, unlike most of the range methods. A null
// text clears the chapter starts, and the in-use keys are updated afterwards because they depend
// on them.
bool QVUISession::SetChapterStarts(const String* text) {
  ZQMixedMediaInfo* media = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!media) return false;
  media->SetChapterText(text ? *text : String(), kAll);
  m_pControlInfo->UpdateMixedMediaInUseKeys();
  return true;
}
