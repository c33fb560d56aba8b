// Print ranges: the page range against the output print range, the range
// controls of the window, the settings that depend on a changed setting, the
// slip-sheet media dialog and the print size's constraints.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"

namespace {

// Moves a typed page range between the page-range key and the output print range as the selected
// jobs become laid out or free again, and passes a changed setting on to those that depend on it.
// The lock and VDP tests combine the server's job flags, the model's values and the job manager's
// records. The update methods write to the model and mention keys to m_changes, which has their
// controls shown again; where several keys are touched, a batch holds the changes together.
const wchar_t kRangesSplitKey[] = L"*ZQSplitToRecNum";
const wchar_t kRangesSlipSheetFreqKey[] = L"*ZQSlipSheetFreq";
const wchar_t kRangesInsertTypeKey[] = L"*ZQMMInsType";

// The unset value: the model's marker, or the host's single blank.
bool RangesIsBlank(const String& value) { return IsEmptyString(value) || value == L" "; }

// Leading decimal digits; 0 for a text that does not start with a number.
long RangesLeadingNumber(const String& text) {
  // The digit test comes first because wcstol would also accept leading blanks and a sign: "4 up"
  // gives 4, while " 4" and "-2" give 0.
  if (text.empty() || !std::iswdigit(static_cast<wint_t>(text[0]))) return 0;
  return std::wcstol(text.wc_str(), nullptr, 10);
}

// On a negative result value keeps its earlier content, so callers must test the return before
// they read it.
bool RangesJobValue(const ZQControlInfo& model, int job, const wchar_t* key, String& value) {
  StringPair pair(key, String());
  if (model.GetJobValue(job, pair) < 0) return false;
  value = pair.value;
  return true;
}

}  // namespace

bool QVUISession::IsVDPImposeJobSelection() const {
  // Job flag 1 gates the test: without it the selected jobs' own flags are not looked at.
  if (!m_pServer || !m_pServer->JobFlags()[1] || !m_pControlInfo || !m_pJobManager) return false;
  std::vector<int> jobs;
  m_pControlInfo->GetSelectedJobs(jobs);
  return m_pJobManager->GetJobsVDPFlag(jobs);
}

bool QVUISession::IsNUpRangeSupported() const {
  if (m_pServer && m_pServer->JobFlags()[0]) return true;
  if (!m_pControlInfo) return false;
  return m_pControlInfo->m_iBMVersion >= 30 || m_pControlInfo->FindControl(L"*ZQNUpOption") != nullptr;
}

// The answer is true only if no selected job fails the layout tests; the first one that is not
// laid out ends the loop with false. An empty selection runs no test and so also gives true.
bool QVUISession::IsPrintRangeLocked() const {
  if (!m_pControlInfo || !IsNUpRangeSupported()) return false;
  std::vector<int> jobs;
  m_pControlInfo->GetSelectedJobs(jobs);
  if (m_pJobManager && m_pJobManager->GetJobsImposeFlag(jobs)) return true;
  for (int job : jobs) {
    String value;
    bool laidOut = false;
    // The model's template value comes first. The job record's TmplDispName is read only when that
    // value is missing or blank.
    if (RangesJobValue(*m_pControlInfo, job, L"*ZQImposeTemplate", value) && !RangesIsBlank(value)) {
      laidOut = !value.empty();
    } else {
      QVJob* record = m_pJobManager ? m_pJobManager->GetJob(job) : nullptr;
      const String name = record ? FindPairValue(record->m_szSettings, L"TmplDispName") : String();
      laidOut = !name.empty() && !RangesIsBlank(name);
    }
    if (!laidOut) laidOut = m_pControlInfo->m_iBMVersion >= 30 && m_pControlInfo->IsBookletOn(job);
    // Two or more pages per sheet count as laid out. A text that starts with "1" followed by no
    // further digit gives 1 and one without a leading number gives 0, so neither does.
    if (!laidOut && RangesJobValue(*m_pControlInfo, job, L"*ZQNUpOption", value))
      laidOut = RangesLeadingNumber(value) >= 2;
    if (!laidOut) return false;
  }
  return true;
}

void QVUISession::UpdatePrintRangeControls() {
  if (!m_pControlInfo) return;
  const String pageRangeKey = m_pControlInfo->GetPageRangeKey();
  // Its lock follows the jobs' layout: shown again whether it moves or not.
  qvchange::ChangeSink::Batch batch = BeginChange();
  m_changes.Mention(pageRangeKey);

  const bool locked = IsPrintRangeLocked();
  const bool free = !IsVDPImposeJobSelection() && !locked;
  const bool output = locked || (m_pControlInfo->m_iBMVersion >= 30 && m_pControlInfo->IsBookletOn(-1));
  // The two flags are worked out apart and can agree. A VDP selection that is neither locked nor a
  // booklet gives false twice, and an unlocked booklet outside VDP gives true twice; there is then
  // no direction to move the text in.
  if (free == output) return;

  String text, inputUnits, outputUnits, inputRange, outputRange;
  // On the way back to the page range the unit and range strings stay empty, so the writes below
  // clear all four print-range settings.
  if (free) {
    m_pControlInfo->GetCurrentValue(L"*ZQOutPrintRange", text);
  } else {
    m_pControlInfo->GetCurrentValue(pageRangeKey, text);
    // A page range that is no valid range text stays where it is.
    if (ZQMMRange().ValidateRangeText(text, std::vector<String>(), String()) != kRangeValid) return;
    // With "1-4" as the page range, the output range becomes "1-4" in Sheets, the input range is
    // emptied and the page range is cleared.
    inputUnits = L"None";
    outputUnits = L"Sheets";
    outputRange = text;
  }
  // With no text to move, the units and ranges keep their values.
  if (text.empty()) return;
  WriteValue(L"*ZQInpPrintUnits", inputUnits);
  WriteValue(L"*ZQOutPrintUnits", outputUnits);
  WriteValue(L"*ZQInpPrintRange", inputRange);
  WriteValue(L"*ZQOutPrintRange", outputRange);
  // The text is not empty here, so an empty output range can only mean the way back. The text thus
  // ends up in one of the two keys and is cleared from the other.
  WriteValue(pageRangeKey, outputRange.empty() ? text : String());
}

void QVUISession::UpdateTonegradeRange() { m_changes.Mention(L"*ZQTonegradeRange"); }

// A range control shows its range mode again with its key.
void QVUISession::UpdateClearDryInkRange() { m_changes.Mention(L"*ZQClearDryInk_RangeType"); }

void QVUISession::UpdateColorantRangeControls() {
  if (!m_pControlInfo) return;
  std::vector<String> keys;
  const long count = m_pControlInfo->GetColorantCount();
  // Colorants are numbered from 1: a count of 2 gives *ZQColorant1_RangeType and
  // *ZQColorant2_RangeType.
  for (long i = 1; i <= count; ++i) keys.push_back(L"*ZQColorant" + IntToString(static_cast<int>(i)) + L"_RangeType");
  m_changes.Mention(keys);
}

void QVUISession::UpdateDependentSettings(const String& key) {
  if (!m_pControlInfo) return;
  qvchange::ChangeSink::Batch batch = BeginChange();
  std::vector<StringPair> dependents;
  m_pControlInfo->GetDependentSettings(key, dependents);
  for (const StringPair& dependent : dependents) {
    const String& k = dependent.key;
    String v = dependent.value;
    bool enabled = true;
    m_pControlInfo->IsEnabled(k, enabled);
    if (!enabled) {
      if (v.empty()) {
        // Skipping here also skips the mention and the frame's enabling at the end of the loop, so
        // the control stays as it is.
        if (OffersPreserveDocumentOption(k)) continue;
        m_pControlInfo->GetPPDDefault(k, v);
      }
      // While the split setting is disabled, its value or default becomes the lower limit; the
      // upper limit is kept.
      if (k == kRangesSplitKey) {
        String minimum, maximum;
        m_pControlInfo->GetValueRange(k, minimum, maximum);
        m_pControlInfo->SetValueRange(k, StringPair(v, maximum));
      }
      // The frequency goes back to the description's default even when the dependent came with a
      // value of its own.
      if (k == kRangesSlipSheetFreqKey) {
        String value;
        m_pControlInfo->GetPPDDefault(k, value);
        WriteValue(k, value);
      }
    } else if (k == kRangesSplitKey) {
      String minimum, maximum;
      m_pControlInfo->GetValueRange(k, minimum, maximum);
      m_pControlInfo->SetValueRange(k, StringPair(minimum, maximum));
      WriteValue(k, L"1");
    }
    // Its range or its enabling may have changed with the value.
    m_changes.Mention(k);
    // The control follows the model: its switch may have just opened it.
    if (QVSessionFrame* frame = GetMainUI()) frame->EnableKeyControls(k, enabled);
  }
}

void QVUISession::OpenSlipSheetMedia(void* window, const String& key) {
  String previous;
  bool changed = false;
  // The media dialog for slip sheets is opened with the insert type switched from None to Blank
  // for the length of the call. Other keys open it with the insert type as it stands.
  if (m_pControlInfo && key.CmpNoCase(L"*ZQSlipSheetPaperCatalog") == 0) {
    m_pControlInfo->GetCurrentValue(kRangesInsertTypeKey, previous);
    if (previous.CmpNoCase(L"None") == 0) {
      std::vector<String> options;
      m_pControlInfo->GetOptionKeys(kRangesInsertTypeKey, options);
      // The option is found without regard to case but written in the model's own spelling. If
      // there is none, or the write fails, changed stays false and nothing is put back.
      auto blank = std::find_if(options.begin(), options.end(),
                                [](const String& o) { return o.CmpNoCase(L"Blank") == 0; });
      changed = blank != options.end() && m_pControlInfo->SetCurrentValue(kRangesInsertTypeKey, *blank) >= 0;
    }
  }
  if (QVSessionFrame* frame = GetMainUI()) frame->OpenMediaSelection(window, key);
  if (changed) m_pControlInfo->SetCurrentValue(kRangesInsertTypeKey, previous);
}

bool QVUISession::OpenKeyDialog(void* window, const String& key) {
  if (key.CmpNoCase(L"*ZQSlipSheetPaperCatalog") != 0 && key.CmpNoCase(L"*ZQCoverPagePaperCatalog") != 0) return false;
  OpenSlipSheetMedia(window, key);
  return true;
}

void QVUISession::OpenPadCoverEditor(void* window) {
  bool confirmed = false;
  // The pointer must really be a wxWindow, since static_cast does not check it.
  if (QVSessionMediaPanel* panel = GetMediaPanel()) panel->OpenPadCover(static_cast<wxWindow*>(window), confirmed);
}

// The size is the *PageSize value at the time of the call, so a removal meant for an old size has
// to run before that value changes.
void QVUISession::SyncPrintSizeConstraints(bool remove) {
  if (!m_pControlInfo || !IsDriverHost()) return;
  String pageSize;
  m_pControlInfo->GetCurrentValue(L"*PageSize", pageSize);
  if (remove)
    m_pControlInfo->RemovePageSizeConstraintsFromPrintSize(pageSize);
  else
    m_pControlInfo->CopyPageSizeConstraintsToPrintSize(pageSize);
}

void QVUISession::RefreshDVMapping(const int32_t* job) {
  if (m_pControlInfo) m_pControlInfo->RefreshDVMapping(job);
}

bool QVUISession::HasColorModeCurves() const {
  if (!m_pControlInfo) return false;
  std::vector<String> modes;
  m_pControlInfo->GetOptionKeys(L"*ZQColorMode", modes);
  // The match is exact, including case; without that mode a *ZQCurveAdjust control is enough.
  if (std::find(modes.begin(), modes.end(), String(L"CMYKPLUS")) != modes.end()) return true;
  return m_pControlInfo->FindControl(L"*ZQCurveAdjust") != nullptr;
}
