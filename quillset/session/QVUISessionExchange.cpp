// The host's exchange of a job's settings without the window (or beside it),
// the opening and closing of the session's window, and the window placement,
// UI configuration file and diagnostic text.
#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/defs.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

namespace {

// Lets a host read and write job settings in the control model, opens and closes the session's
// window, and keeps its placement for the configuration file. Host pairs pass into a key/value
// list and then the model; when the model refuses a value, ResolveConflict can put it to the user,
// but only while a main window exists. OpenUI either applies the host's pairs or runs the window,
// and saves the jobs and hands them to the server when the window ends without Print. Close must
// come last, because it destroys the window, writes the configuration and then clears the model's
// per-job data.
qv::Seam<QVUISession::LanguageFontHook> g_languageFont;

// Singles out the two statuses that are worth putting to the user; callers treat other failures as
// final.
bool IsRefusal(ZQResult status) { return status == ZQ_CONSTRAINED || status == ZQ_EXCLUDED_BY_PREFERENCE; }

std::vector<String> KeysOf(const KeyValuePairList& list) {
  std::vector<String> keys;
  keys.reserve(list.size());
  for (const StringPair& p : list) keys.push_back(p.key);
  return keys;
}

// Erases each pair with this key, so duplicates go too. The iterator is taken from erase, since
// the old one is no longer valid after the removal.
void RemoveKey(KeyValuePairList& list, const wchar_t* key) {
  for (auto it = list.begin(); it != list.end();)
    it = it->key == key ? list.erase(it) : it + 1;
}

// Gives the first match as a pointer into the list, so it must not be used once the list has grown
// or shrunk.
StringPair* FindKey(KeyValuePairList& list, const wchar_t* key) {
  for (StringPair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

}  // namespace

// ---- the host's exchange of job settings -----------------------------------------------

bool QVUISession::ResolveConflict(const String& key, const String& value) const {
  // The manager's main window decides whether the user can be asked at all; the session's own
  // frame below only supplies the parent for the prompt. Without a main window the answer is no.
  QVMainFrame* frame = m_pUIManager ? m_pUIManager->GetMainUI() : nullptr;
  if (!frame) return false;
  String name;
  // The raw key stands in when it has no display name, so the prompt still says which setting is
  // meant.
  if (GetKeyDisplayName(key, name) < 0 || name.empty()) name = key;
  const String message = Translate(L"The value you chose conflicts with other settings:") + L"\n" + name + L": " +
                         value + L"\n" + Translate(L"Change the conflicting settings?");
  QVSessionFrame* sessionFrame = GetMainUI();
  wxWindow* parent = sessionFrame ? sessionFrame->GetPromptParent() : nullptr;
  // Only an explicit Yes counts; closing the prompt any other way leaves the conflict unresolved.
  return qvos::ShowPrompt(message, Translate(L"Conflict"), wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

// A non-zero byte on entry asks for the pairs to be set one at a time. It is reset first and comes
// back as 1 when a value was refused and the user did not resolve it. The job id must be present
// but does not select a job here.
bool QVUISession::SetQuillset(const QVChar16* jobId, const KeyValueArray* pairs, uint8_t* conflict) {
  if (!m_pServer || !jobId || !m_pControlInfo) return false;
  KeyValuePairList list;
  qvmgr::AppendKeyValueArray(pairs, list);
  // Without a byte the call is a batch.
  if (!conflict || *conflict == 0) return SetKeyValueList(list, false, true) >= 0;

  const std::vector<String> keys = KeysOf(list);
  std::vector<bool> flags;
  // The option flags of the keys are switched off while the pairs are set, with their former state
  // kept in flags. The loop below leaves by break and not by return, so that the restore after it
  // is reached.
  m_pControlInfo->SetOptionFlagForKeys(keys, flags, false);
  *conflict = 0;
  bool result = true;
  // The prompt stands for the conflict container, which exists only over a main window.
  const bool canAsk = m_pUIManager && m_pUIManager->GetMainUI();
  for (const StringPair& p : list) {
    const ZQResult status = m_pControlInfo->SetCurrentValue(p.key, p.value);
    if (IsRefusal(status)) {
      if (canAsk && ResolveConflict(p.key, p.value)) {
        result = false;
        break;
      }
      *conflict = 1;
    }
    // A catalog id of -1 also empties the size name, so no name stays behind from an earlier
    // catalog entry.
    if (p.key == L"*ZQPCMID" && p.value == L"-1") m_pControlInfo->SetCurrentValue(L"*ZQSizeName", String());
  }
  m_pControlInfo->RestoreOptionFlagForKeys(keys, flags);
  return result;
}

// Builds the host's array from the job's stored values: the print size keys are dropped, the
// impose settings added, the template path mirrored and the printer filled in. An id that names no
// job gives false and leaves out untouched.
bool QVUISession::GetQuillset(const QVChar16* jobId, KeyValueArray** out) {
  if (!m_pServer || !jobId || !m_pJobManager) return false;
  const int32_t index = m_pJobManager->GetJobIndex(qvtext::FromUtf16(jobId));
  if (index < 0 || static_cast<std::size_t>(index) >= m_pJobManager->Jobs().size()) return false;
  KeyValuePairList list, mixedMedia;
  m_pJobManager->GetJobKeyValues(index, list, mixedMedia, false, true, false);
  RemoveKey(list, L"*ZQPrintSize");
  RemoveKey(list, L"CustomPrintSize");
  m_pJobManager->GetJobImposeSettings(index, list);
  if (StringPair* path = FindKey(list, L"*ZQTemplatePath")) {
    // The pointer refers into the list, and the push_back below may move its elements, so the
    // value is copied out first.
    const String value = path->value;
    if (StringPair* impose = FindKey(list, L"*ZQImposeTemplate"))
      impose->value = value;
    else
      list.push_back(StringPair(L"*ZQImposeTemplate", value));
  }
  // A printer that the job already names is kept; the session's logical printer only fills the
  // gap.
  if (!FindKey(list, L"LP path")) {
    String printer;
    GetLogicalPrinter(printer);
    list.push_back(StringPair(L"LP path", printer));
  }
  // The model's no-value marker never reaches the host.
  QVServer::ReplaceNoValueMarkers(m_pControlInfo, list);
  qvmgr::KeyValueVectorToSdmArray(list, out);
  return true;
}

// Handles the suffixed and special keys first and returns from them; what is left is set as an
// ordinary value. Only the exact text "True" switches a flag on, so any other value switches it
// off.
bool QVUISession::SetJobControlSetting(const QVChar16* jobId, const String& key, const String& value) {
  if (!m_pServer || !jobId || !m_pControlInfo) return false;
  const bool on = value == L"True";
  const String kEnable(L"|Enable"), kConstraint(L"|ConstraintEnable");
  // The special forms answer true once they made their change.
  if (key.EndsWith(kEnable)) return m_pControlInfo->SetEnabled(key.Left(key.length() - kEnable.length()), on) >= 0;
  // The suffix is cut off to get the key itself: "*ZQFold|ConstraintEnable" works on "*ZQFold".
  if (key.EndsWith(kConstraint)) {
    const String base = key.Left(key.length() - kConstraint.length());
    // The model checks applicability over its selected jobs: it has no
    // separate list to switch for "*ZQ", so that form changes nothing.
    if (base == L"*ZQ") return false;
    return m_pControlInfo->SetOptionFlag(base, on);
  }
  if (key == L"*SelectImposeTemplate") {
    SetImposeTemplateEditing(on);
    return true;
  }
  // Setting the insert type needs the mixed-media panel's own call.
  if (key == L"*ZQMMInsType") return false;

  String toSet = value;
  String customSize;
  if (key == L"*PageSize") {
    if (value.empty()) {
      // An empty page size is not written as such; the session supplies the value to set instead.
      GetPageSizeValue(toSet, 0);
    } else {
      String display;
      // A size with no display text is taken as a custom one: the model is set to its custom
      // option and the host's text is kept for after that.
      if (m_pControlInfo->ValueToDisplayWithSize(key, value, display, -1) < 0) {
        toSet = ZQControlInfo::GetCustomPageSizeOption();
        customSize = value;
      }
    }
  }
  ZQResult status = m_pControlInfo->SetCurrentValue(key, toSet);
  // Just the two refusals go to the user, and a Yes turns them into success. Any other negative
  // status fails without a prompt.
  if (IsRefusal(status) && ResolveConflict(key, toSet)) status = 0;
  if (status < 0) return false;
  // The custom size follows the selection of the custom option, so a failed selection leaves the
  // model's custom size alone.
  if (!customSize.empty()) m_pControlInfo->SetCustomPageSize(customSize);
  return true;
}

// True means the booklet was on and has been switched off. A missing control, an empty value or
// one that is already "False" gives false, as nothing was changed.
bool QVUISession::ResetBooklet() {
  if (!m_pControlInfo || !m_pUIManager || !m_pUIManager->GetMainUI()) return false;
  if (!m_pControlInfo->FindControl(L"*ZQRIPBooklet")) return false;
  String current;
  m_pControlInfo->GetCurrentValue(L"*ZQRIPBooklet", current);
  if (current.empty() || current == L"False") return false;
  const String off(L"False");
  return WriteValue(L"*ZQRIPBooklet", off).status >= 0;
}

// The out text is made only when an option was found, so on false the caller's pointer is
// unchanged.
bool QVUISession::MixedMediaConstraintDuplex(int32_t kind, const String& option, QVChar16** out) const {
  if (!m_pControlInfo) return false;
  String working = option;
  const bool found = m_pControlInfo->FindAllowedDuplexOption(kind, option, working);
  if (found && out) *out = qvmgr::CopyWStringToSdm(working);
  return found;
}

// ---- opening and closing the window ----------------------------------------------------

int32_t QVUISession::OpenUI(int32_t index, const char* title, wxWindow* parent, const int* language,
                            const KeyValueArray* pairs) {
  // Results for the host: 0 when the window ended normally and the jobs were handed over, 1 when
  // it could not be opened, was left otherwise or a conflict was declined, 2 for Print and 3 for
  // Plan.
  if (!m_pServer || !m_pUIManager) return 1;
  m_iSessionIndex = index;
  // The font hook runs before the window is opened, so that the controls are built after the
  // language's font is chosen.
  if (language && g_languageFont) g_languageFont(*language);
  int window = m_pUIManager->OpenMainUI(index, title, parent, nullptr, false);
  const int32_t kind = GetHostKind();
  if (kind == kHostServerPreset || kind == kHostServerPresetExplicit) {
    String folder;
    if (GetPresetTemplateFolder(folder) && !folder.empty()) SetCustomTemplateFolder(folder);
  }
  QVMainFrame* frame = m_pUIManager->GetMainUI();
  if (frame) frame->RefreshJobList();

  KeyValuePairList list;
  qvmgr::AppendKeyValueArray(pairs, list);
  // With host pairs the window is not run: the pairs are applied and the function goes straight to
  // the result. Only an empty list, or no model, leads to the modal run below.
  if (!list.empty() && m_pControlInfo) {
    // Host keys may come without the leading asterisk, so "PageSize" becomes "*PageSize". This
    // comes before the keys are collected, since the flags are looked up by the same names.
    for (StringPair& p : list)
      if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
    const std::vector<String> keys = KeysOf(list);
    std::vector<bool> flags;
    m_pControlInfo->SetOptionFlagForKeys(keys, flags, false);
    for (const StringPair& p : list) {
      // A declined conflict moves the result off kMainUIReady, which makes the call return 1, yet
      // the remaining pairs are still applied. Without a window a failed value is passed over.
      if (m_pControlInfo->SetCurrentValueOnly(p.key, p.value) < 0 && frame && !ResolveConflict(p.key, p.value))
        window = kMainUIReady + 1;
    }
    m_pControlInfo->RestoreOptionFlagForKeys(keys, flags);
  } else if (frame) {
    // This host runs the frame itself, the others the dialog around it. It also never gets result
    // 3.
    if (kind == kHostDorAZ)
      window = frame->Run();
    else if (QVMainDialog* dialog = m_pUIManager->GetDialog())
      window = dialog->ShowModal();
  }
  if (window != kMainUIReady) return 1;
  frame = m_pUIManager->GetMainUI();
  // The Print and Plan results return before the save and the handover below, which belong to
  // result 0 only.
  if (frame && frame->WasPrintChosen()) return kind != kHostDorAZ && frame->WasPlanChosen() ? 3 : 2;
  SaveJobs();
  HandJobListToServer();
  return 0;
}

void QVUISession::SetLanguageFontHook(LanguageFontHook hook) { g_languageFont.Set(hook); }

namespace {

qv::Seam<QVUISession::WindowShownQuery> g_windowShown;

}  // namespace

void QVUISession::SetWindowShownQuery(WindowShownQuery query) { g_windowShown.Set(query); }

void QVUISession::Close() {
  if (m_pServer) {
    // A window that is no longer shown gives back the constraints its
    // duplex/cover and booklet/mixed-media rules suspended.
    QVMainFrame* frame = m_pUIManager ? m_pUIManager->GetMainUI() : nullptr;
    // With no query set, the window counts as not shown and the links are released. This needs the
    // frame, so it comes before DestroyMainUI.
    if (frame && m_pControlInfo && !(g_windowShown && g_windowShown(frame))) {
      m_pControlInfo->LinkOptionConstraint(L"*ZQDuplex", L"*ZQMMCover", false);
      const String mixedMedia = m_pControlInfo->GetMixedMediaKey();
      if (!mixedMedia.empty()) m_pControlInfo->LinkOptionConstraint(L"*ZQRIPBooklet", mixedMedia, false);
    }
    HandJobListToServer();
  }
  if (m_pUIManager) m_pUIManager->DestroyMainUI();
  // What the window kept for the next session (its place and size, the
  // Quick Access list, the job overview's state) goes to the file once, at
  // the session's end; a file that could not be read stays as it was.
  if (m_bUIConfigWritable) SaveUIConfig();
  // The model keeps no per-job feature data past its window; the job-keyed
  // settings snapshots are its tree of job values.
  if (m_pControlInfo) {
    m_pControlInfo->ClearSPDMappings(true);
    m_pControlInfo->ClearSettingsSnapshots();
    m_pControlInfo->ClearVariableDataMappings();
    m_pControlInfo->ClearSlipSheetSettings(true);
    m_pControlInfo->ClearCoverPageSettings(true);
    m_pControlInfo->ClearPadBackCoverSettings(true);
    m_pControlInfo->ClearConstraints();
  }
}

// Blocks until the server has finished initialising, with no time limit. The stop request comes
// first so that the wait can end, and pending application events are run between the 100 ms
// pauses, as the caller's event loop is held up here.
void QVUISession::StopServerWork() {
  if (!m_pServer) return;
  m_pServer->RequestStop();
  while (m_pServer->IsInitialising()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
  }
}

bool QVUISession::IsPrintingPreferences() const {
  return m_pUIManager && m_pUIManager->GetHostDialogName() == L"PrintingPreferences";
}

bool QVUISession::ValidateSettings() const {
  QVMainFrame* frame = m_pUIManager ? m_pUIManager->GetMainUI() : nullptr;
  return frame && frame->ValidateSettings();
}

// ---- window placement, UI configuration and small services ----------------------------

void QVUISession::StoreWindowPlacement(int32_t x, int32_t y, int32_t width, int32_t height, bool jobOverview,
                                       int32_t activePanel) {
  if (!m_pUIConfig) return;
  if (QVMainDialog* dialog = m_pUIManager ? m_pUIManager->GetDialog() : nullptr) {
    // A maximised window stores only the flag in element 4. Elements 0 to 3 keep the last normal
    // position and size, so that the window can be restored to them.
    if (dialog->IsMaximized()) {
      m_pUIConfig->m_window[4] = 1;
    } else {
      m_pUIConfig->m_window[0] = x;
      m_pUIConfig->m_window[1] = y;
      m_pUIConfig->m_window[2] = width;
      m_pUIConfig->m_window[3] = height;
      m_pUIConfig->m_window[4] = 0;
    }
  }
  // These two are kept even without a dialog. All of this stays in memory until SaveUIConfig
  // writes it.
  m_pUIConfig->m_jobOverview = jobOverview;
  m_pUIConfig->m_activePanel = activePanel;
}

bool QVUISession::SaveUIConfig() {
  if (!m_pUIConfig || !m_pResourceManager || !m_pControlInfo) return false;
  KeyValuePairList pairs;
  m_pUIConfig->SaveTo(pairs, IsDriverHost());
  // Another window of the user's may have saved its configuration since.
  return m_pControlInfo->UpdateSettingsXml(m_pResourceManager->GetUIConfigPath(),
                                           std::vector<StringPair>(pairs.begin(), pairs.end()), m_uiConfigStored) >= 0;
}

// The target is later read by NotifyHost as a QVHostNotification record, so it must be one and
// must outlive its registration. Null ends the notifications.
bool QVUISession::SetNotificationTarget(void* target) {
  if (!m_pNotificationCell) return false;
  *m_pNotificationCell = target;
  return true;
}

bool QVUISession::ClearNotificationTarget() { return SetNotificationTarget(nullptr); }

// Joins the header values with underscores: id "A", version "2" and date "D" give "A_2_D". Id and
// version may be missing, the modification entry may not; on that failure the text can already
// hold the first parts.
bool QVUISession::GetDiagnosticText(String& text) const {
  text.clear();
  if (!m_pControlInfo) return false;
  auto find = [&](const wchar_t* name, String& value) {
    for (const StringPair& p : m_pControlInfo->m_szPPDHeaderInfo)
      if (p.key == name) {
        value = p.value;
        return true;
      }
    return false;
  };
  String value;
  if (find(L"Tarnel Project Id", value)) text = value + L"_";
  if (find(L"Tarnel Project Version", value)) text += value + L"_";
  if (!find(L"PPD Last Modified", value)) return false;
  text += value;
  return true;
}

// The match is exact and case-sensitive, and every other unit is answered as points.
String QVUISession::GetUnitAbbreviation(const String& unit) {
  if (unit == L"MM") return L"mm";
  if (unit == L"Inch") return L"in";
  return L"pt";
}

// Only the low byte counts and only its lowest bit is flipped: 0 gives 1, 1 gives 0, and 256 gives
// 1 because its low byte is 0.
void QVUISession::NegateFlag(int32_t flag, int32_t* out) {
  if (out) *out = static_cast<int32_t>((static_cast<uint32_t>(flag) & 0xFFu) ^ 1u);
}
