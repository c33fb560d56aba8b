// Checked values, conflict resolution and the booklet rules of the office view.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeSeams.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/session/QVUISession.h"

namespace {

const wchar_t kBookletKey[] = L"*ZQRIPBooklet";
const wchar_t kCoverEnabledKey[] = L"*ZQBookCoverEnabled";
const wchar_t kCoverTrayKey[] = L"*ZQBookCoverTray";

// A booklet value that makes a booklet: no value (empty or the no-value
// marker) and the off values "False" and "None" make none.
bool OfficeBookletIsOn(const String& value) {
  return !value.empty() && !IsEmptyString(value) && value != L"False" && value != L"None";
}

// A value that can stand in for another: not empty, not the marker.
bool OfficeHasValue(const String& value) { return !value.empty() && !IsEmptyString(value); }

}  // namespace

int32_t QVUIOfficeSession::GetValue(const String& key, String& out) const {
  if (!m_pOffice || key.empty()) return kFailed;
  return m_pOffice->GetOfficeValue(key, out);
}

// Looks in the office controls' own values first and in the job's only for other keys. An office
// control without a listed value, a missing model and a failed read all answer false, which
// SetValue takes as no change: it then skips the booklet rules and the notice to the host.
bool QVUIOfficeSession::ValueDiffers(const String& key, const String& value) const {
  std::vector<StringPair> values;
  GetOfficeControlValues(values);
  for (const StringPair& p : values)
    if (p.key == key) return p.value != value;
  if (IsOfficeControlKey(key)) return false;
  ZQControlInfo* model = Model();
  if (!model) return false;
  StringPair pair(key);
  if (model->GetJobValue(0, pair) < 0) return false;
  return pair.value != value;
}

bool QVUIOfficeSession::IsShownKey(const String& key) const {
  return IsOfficeControlKey(key) || IsAdditionalSettingKey(key);
}

// The pairs set with the option-control flags of the keys off, then restored.
void QVUIOfficeSession::SetPairsUnguarded(const std::vector<StringPair>& pairs, const std::vector<String>& keys) {
  ZQControlInfo* model = Model();
  if (!model) return;
  std::vector<bool> saved;
  // The flags come back in saved and are restored below with the same key list, so keys must not
  // change in between.
  model->SetOptionFlagForKeys(keys, saved, false);
  for (const StringPair& p : pairs) model->SetCurrentValue(p.key, p.value);
  model->RestoreOptionFlagForKeys(keys, saved);
}

// Sets one value, lets the user settle conflicts, and then brings the booklet's cover into line.
// Resolutions of shown settings are added to changes, so that the caller can update its view.
int32_t QVUIOfficeSession::SetValue(const String& key, const String& value, KeyValuePairList& changes) {
  if (!m_pOffice) return kFailed;
  // Has to be asked before the value is set; afterwards old and new would be equal and the steps
  // below would not run.
  const bool differed = ValueDiffers(key, value);
  int32_t result = m_pOffice->SetOfficeValue(key, value);
  if (IsConflict(result)) result = ResolveConflicts(key, value, changes, true);
  if (result >= 0 && differed) {
    if (key != kBookletKey) {
      String booklet;
      GetValue(kBookletKey, booklet);
      if (OfficeBookletIsOn(booklet)) {
        // While a booklet is on, a change to another setting rebuilds the cover: first the cover
        // keys go back to their defaults, then they are worked out again from the new values.
        OnBookletChanged(true);
        AdjustBookletSettings();
      }
    } else {
      // The argument means off, hence the negation: "None" passes true and resets the cover, a
      // booklet value passes false and sets it up.
      OnBookletChanged(!OfficeBookletIsOn(value));
    }
    if (m_pSession) m_pSession->NotifyHost(1, KeyValuePairList());
  }
  return result;
}

// Settles the conflicts that setting key to value caused, then sets the value again. Settings the
// user can see are put to them in a dialog if ask is true; hidden ones are resolved silently.
// Cancel returns kConflictA, otherwise the answer is that of the last attempt to set the value.
int32_t QVUIOfficeSession::ResolveConflicts(const String& key, const String& value, KeyValuePairList& changes,
                                            bool ask) {
  ZQControlInfo* model = Model();
  if (!m_pOffice || !model) return kFailed;
  std::vector<StringPair> triggers, conflicts;
  m_pOffice->CheckConstraints(triggers, conflicts);
  KeyValuePairList dialogTriggers, dialogConflicts, apply, revert;
  std::vector<String> affected;
  if (!triggers.empty()) {
    dialogTriggers.push_back(triggers.front());
    affected.push_back(triggers.front().key);
  }
  // The list runs in twos, a conflicting setting and then its resolution. Four entries make two
  // conflicts, 0 with 1 and 2 with 3. A fifth would have no resolution, so only its key is noted.
  for (std::size_t i = 0; i < conflicts.size(); i += 2) {
    affected.push_back(conflicts[i].key);
    if (i + 1 >= conflicts.size()) break;
    if (IsShownKey(conflicts[i].key)) {
      StringPair resolution = conflicts[i + 1];
      String pageSize;
      // The dialog and the setting get the actual page size in place of this word. If the size
      // cannot be read or is empty, the word stays.
      if (resolution.value == L"SameAsPageSize" && model->GetCurrentValue(L"*PageSize", pageSize) >= 0 &&
          OfficeHasValue(pageSize))
        resolution.value = pageSize;
      changes.push_back(resolution);
      dialogConflicts.push_back(conflicts[i]);
      dialogConflicts.push_back(resolution);
    } else {
      revert.push_back(conflicts[i]);
      apply.push_back(conflicts[i + 1]);
    }
  }
  // When shown settings conflict and nobody is to be asked, even the hidden resolutions are held
  // back, so the job is not changed halfway.
  if (!apply.empty() && (ask || dialogConflicts.empty())) SetPairsUnguarded(apply, affected);
  if (!dialogConflicts.empty() && ask) {
    const int answer = officeview::Dialogs().ShowConstraintDialog(
        MainWindow(), m_pSession ? m_pSession->GetSessionIndex() : -1, Translate(L"Conflict"), dialogTriggers,
        dialogConflicts, 1);
    if (answer == officeview::kAnswerCancel) {
      // The hidden resolutions were already set above, so a cancel has to put the conflicting
      // settings back to the values they had.
      if (!revert.empty()) SetPairsUnguarded(revert, affected);
      changes.clear();
      return kConflictA;
    }
    // Confirmed: the shown resolutions and then the value itself are set, so
    // success is only answered for a value that was set.
    KeyValuePairList confirmed;
    // Conflict and resolution were added in turn, so the resolutions stand at positions 1, 3, 5
    // and so on.
    for (std::size_t i = 1; i < dialogConflicts.size(); i += 2) confirmed.push_back(dialogConflicts[i]);
    SetPairsUnguarded(confirmed, affected);
    const int32_t set = m_pOffice->SetOfficeValue(key, value);
    // SetPairsUnguarded writes plain values only, so a resolution that switched the booklet needs
    // its cover rules applied here.
    for (const StringPair& p : confirmed)
      if (p.key == kBookletKey) OnBookletChanged(!OfficeBookletIsOn(p.value));
    return set;
  }
  return m_pOffice->SetOfficeValue(key, value);
}

// Writes straight into the model, without the conflict handling and the notice to the host that
// SetValue brings.
void QVUIOfficeSession::ResetKeysToDefaults(const std::vector<String>& keys) {
  ZQControlInfo* model = Model();
  if (!model) return;
  for (const String& key : keys) {
    String value;
    model->GetPPDDefault(key, value);
    model->SetCurrentValue(key, value);
  }
}

// Takes true for off. SetValue also passes true while a booklet is on, simply to clear the cover
// settings before AdjustBookletSettings fills them again.
void QVUIOfficeSession::OnBookletChanged(bool off) {
  if (!off) {
    AdjustBookletSettings();
    return;
  }
  std::vector<String> keys;
  ZQControlInfo::GetBookCoverKeys(keys);
  keys.push_back(kCoverEnabledKey);
  keys.push_back(kCoverTrayKey);
  ResetKeysToDefaults(keys);
  if (ZQControlInfo* model = Model()) model->SetMixedMediaInUse(-1, false);
}

// Sets up the cover of a booklet: brings back the job's booklet maker values, resets cover size
// and scaling, builds the cover's settings, and hands them to the office frame and the mixed
// media.
void QVUIOfficeSession::AdjustBookletSettings() {
  ZQControlInfo* model = Model();
  if (!model) return;
  const KeyValuePairList job = GetHostJobEntry();
  KeyValuePairList restore;
  // The booklet key itself is left out, or the host's entry would overwrite the booklet value that
  // led here.
  for (const StringPair& p : job)
    if (p.key != kBookletKey && model->IsBookletMakerKey(p.key)) restore.push_back(p);
  {
    const std::vector<String> guarded = {L"*ZQOutputBin", L"*ZQPBTrimMode"};
    std::vector<bool> saved;
    // The option control of these two keys is off only while the job's values go in, and the saved
    // flags return straight afterwards.
    model->SetOptionFlagForKeys(guarded, saved, false);
    m_pSession->SetKeyValueList(restore, false, true);
    model->RestoreOptionFlagForKeys(guarded, saved);
  }
  ResetKeysToDefaults({L"*ZQBookCoverSize", model->GetScalingKey(), L"*ZQScale"});
  model->SetCurrentValue(kCoverEnabledKey, L"True");

  ZQMixedMediaInfo* mixed = model->GetMixedMediaInfo();
  ZQMixedMediaSettings* shared = mixed ? mixed->GetSettings() : nullptr;
  // The front cover is off while its settings are rebuilt and is switched on again only once they
  // are in place.
  if (shared) shared->SetFrontCover(false, -1);
  std::vector<StringPair> cover;
  if (shared) shared->BuildDefaultEntrySettings(10, cover);

  const String pageSizeKey = model->GetPageSizeKey();
  String pageSize, tray;
  model->GetCurrentValue(pageSizeKey, pageSize);
  model->GetCurrentValue(kCoverTrayKey, tray);
  const String jobTray = FindPairValue(job, kCoverTrayKey);
  KeyValuePairList overrides = {StringPair(pageSizeKey, pageSize), StringPair(L"*CustomPrintSize", L"False"),
                                StringPair(kCoverTrayKey, jobTray)};
  if (OfficeHasValue(tray)) overrides.push_back(StringPair(kCoverTrayKey, tray));
  if (pageSize == L"SameAsPageSize") {
    for (StringPair& p : cover)
      if (p.key == pageSizeKey) {
        p.value = pageSize;
        break;
      }
  }
  for (StringPair& p : cover) {
    for (const StringPair& o : overrides)
      if (o.key == p.key) {
        // An override without a real value does not count: an empty page size leaves the one from
        // the cover's default entry.
        if (OfficeHasValue(o.value)) p.value = o.value;
        break;
      }
  }
  // The panel never receives the cover's mixed-media pair.
  KeyValuePairList panel;
  for (const StringPair& p : cover)
    if (p.key != L"*ZQMMCover") panel.push_back(p);
  officeview::Host().ApplyToOfficeFrame(*m_pSession, 1, panel, false);
  if (mixed) mixed->SetFrontCoverSettings(cover);
  if (shared) shared->SetFrontCover(true, -1);

  String coverTray = jobTray;
  for (const StringPair& p : cover)
    if (p.key == kCoverTrayKey) {
      // The job's tray is the fallback. With job tray A, a cover value of "*" or none keeps A, and
      // a cover value of B gives B.
      if (p.value != L"*" && OfficeHasValue(p.value)) coverTray = p.value;
      break;
    }
  m_pSession->SetCurrentValue(kCoverTrayKey, coverTray);
  std::vector<String> coverKeys;
  ZQControlInfo::GetBookCoverKeys(coverKeys);
  for (const String& k : coverKeys) m_pSession->SetCurrentValue(k, L"Both");
}
