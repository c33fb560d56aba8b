/*
 * Puts the presets choice into the main window's row and applies what the user picks there.
 * AddPresetsControl creates the control, through a replaceable maker or the built-in fallback, and
 * files it in a map keyed by frame; the other functions find it there. A pick goes to
 * OnPresetChosen, which protects read-only jobs, applies the defaults or the preset, and then
 * refreshes the pages and the lists that depend on them. ApplyUIScopeChange reaches the same
 * ApplyDefaultSettings without a pick.
 */
#include "quillset/ui/mainwindow/FramePresets.h"

#include <algorithm>
#include <map>
#include <memory>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/registry/QVLocalFiles.h"
#include "quillset/uitext/LanguageFolders.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/SummaryRules.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// The presets control until its own lands: the two built-in entries only.
class BuiltinPresets : public QVPresetsControl {
 public:
  explicit BuiltinPresets(wxWindow* parent) {
    const int width = std::min(38 * parent->GetCharWidth() + 6, parent->FromDIP(250));
    m_choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxSize(width, -1), 0, nullptr, 0,
                            wxDefaultValidator, "choice");
    m_choice->Append(Translate(L"Factory Default"));
    m_choice->Append(Translate(L"Default"));
  }
  wxChoice* GetChoice() const override { return m_choice; }
  bool IsPresetEntry(int) const override { return false; }
  void OnPresetCommand(int) override {}

 private:
  wxChoice* m_choice;
};

qv::Seam<QVPresetsControlMaker>& Maker() {
  static qv::Seam<QVPresetsControlMaker> maker;
  return maker;
}

// Owns the presets control of each frame. An entry must go when its frame does, because the key is
// the bare frame address.
std::map<const QVFrame*, std::unique_ptr<QVPresetsControl>>& Controls() {
  static std::map<const QVFrame*, std::unique_ptr<QVPresetsControl>> controls;
  return controls;
}

QVUISession* SessionOf(const QVFrame& frame) { return GetUISession(frame.GetSessionIndex()); }

void StoreEmptyIdentity(QVUISession& session) {
  const std::vector<StringPair> identity = qvmain::EmptyPresetIdentity();
  session.StoreSelectedJobsSnapshot(KeyValuePairList(identity.begin(), identity.end()));
}

// The page-size constraints the current *PageSize lends to *ZQPrintSize, in
// the Driver-type hosts: off for the time of an application, then on again.
void LendPageSizeConstraints(QVUISession& session, const ZQControlInfo& model, int32_t hostKind, bool lend) {
  if (!IsDriverHostKind(hostKind)) return;
  String size;
  // A nonzero result means that there is no current page size, so there is nothing to lend or take
  // back.
  if (model.GetCurrentValue(L"*PageSize", size) != 0) return;
  session.States().LendPageSizeConstraints(size, lend);
}

}  // namespace

QVPresetsControl::~QVPresetsControl() = default;

std::vector<String> QVPresetsControl::GetEntries() const {
  std::vector<String> entries;
  if (wxChoice* choice = GetChoice())
    for (unsigned i = 0; i < choice->GetCount(); ++i) entries.push_back(choice->GetString(i));
  return entries;
}

String QVPresetsControl::GetSelectedPresetName() const {
  wxChoice* choice = GetChoice();
  return choice ? String(choice->GetStringSelection()) : String();
}

// Returns null, and adds nothing, without a row or in a host other than the two named here. The
// returned control still belongs to the map.
QVPresetsControl* AddPresetsControl(QVFrame& frame, wxSizer* row) {
  if (!row || (frame.GetKind() != kHostDriver && frame.GetKind() != kHostDorAZ)) return nullptr;
  const int gap = frame.FromDIP(6);
  row->Add(MakeKept<wxStaticText>(&frame, wxID_ANY, Translate(L"Presets") + Translate(L":")), 0,
           wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, gap);
  row->Add(frame.FromDIP(2), 0);
  std::unique_ptr<QVPresetsControl> control;
  if (Maker()) control = Maker()(frame, &frame);
  // The fallback covers a missing maker, a maker that returns nothing and a control without a
  // choice, so made->GetChoice() can be used freely below.
  if (!control || !control->GetChoice()) control = std::make_unique<BuiltinPresets>(&frame);
  QVPresetsControl* made = control.get();
  row->Add(made->GetChoice(), 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, gap);
  qvui::ReportFocusAsOwn(made->GetChoice());
  qvui::SetReaderName(made->GetChoice(), Translate(L"Presets"));
  QVFrame* key = &frame;
  made->GetChoice()->Bind(wxEVT_CHOICE, [key](wxCommandEvent& e) {
    // A pick that OnPresetChosen declines is skipped on to other handlers.
    if (!OnPresetChosen(*key, e.GetSelection())) e.Skip();
  });
  frame.Bind(wxEVT_DESTROY, [key](wxWindowDestroyEvent& e) {
    // Destroy events of child windows reach the frame too. Without this test the first child to go
    // would delete the control while the frame is still in use.
    if (e.GetEventObject() == key) Controls().erase(key);
    e.Skip();
  });
  Controls()[key] = std::move(control);
  return made;
}

QVPresetsControlMaker SetPresetsControlMaker(QVPresetsControlMaker maker) { return Maker().Set(maker); }

QVPresetsControl* GetPresetsControl(const QVFrame& frame) {
  auto it = Controls().find(&frame);
  return it == Controls().end() ? nullptr : it->second.get();
}

// Returns false only for a pick that is passed on. True means that it is dealt with, even if
// nothing was applied.
bool OnPresetChosen(QVFrame& frame, int index) {
  QVPresetsControl* presets = GetPresetsControl(frame);
  QVUISession* session = SessionOf(frame);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!presets || !model) return true;
  const String factoryText = Translate(L"Factory Default");
  const qvmain::PresetChoice kind =
      qvmain::ClassifyPresetChoice(presets->GetEntries(), index, factoryText, Translate(L"Default"));
  if (kind == qvmain::PresetChoice::PassedOn) return false;
  const bool builtin = kind == qvmain::PresetChoice::FactoryDefault || kind == qvmain::PresetChoice::Default;
  if (builtin)
    qvmain::ReportUsage(L"Apply Preset",
                        {{L"type ", kind == qvmain::PresetChoice::FactoryDefault ? L"Factory Default" : L"Default"}},
                        {});
  std::vector<int> selected;
  model->GetSelectedJobs(selected);
  bool anyReadOnly = false;
  const std::vector<int> writable =
      qvmain::WritableJobs(selected, [session](int job) { return session->IsJobReadOnly(job); }, anyReadOnly);

  // Marks the control as busy for the whole application. Each return from here on has to clear the
  // mark first.
  presets->applying = true;
  // An entry that is neither built in nor a preset is a command: it runs without narrowing the job
  // selection or refreshing the pages.
  if (!builtin && !presets->IsPresetEntry(index)) {
    presets->OnPresetCommand(index);
    presets->applying = false;
    return true;
  }
  // Read-only jobs are spared; with none writable nothing is applied.
  if (anyReadOnly && writable.empty()) {
    presets->applying = false;
    return true;
  }
  // The selection is narrowed to the writable jobs for the time of the application. With jobs 1, 2
  // and 3 selected and 2 read-only, the preset goes to 1 and 3, and the three are selected again
  // afterwards.
  if (anyReadOnly) session->States().SelectJobs(writable);
  // The page size is read anew in each of the two calls: this one takes back what the old size
  // lent, and the one after the application lends for the size then current.
  LendPageSizeConstraints(*session, *model, frame.GetKind(), false);
  if (builtin) {
    ApplyDefaultSettings(frame, false);
    StoreEmptyIdentity(*session);
    presets->current = index;
  } else {
    presets->OnPresetCommand(index);
  }
  if (QVGroupContainer* container = frame.GetGroupContainer()) container->NotifyPresetApplied();
  if (anyReadOnly) {
    // The full selection returns and its jobs are merged before the pages refresh, so the pages
    // show the values of the whole selection and not just of the writable jobs.
    session->States().SelectJobs(selected);
    session->States().MergeSelectedJobs();
    frame.RefreshBuiltPages();
    frame.RefreshPrintButtons();
  } else {
    frame.RefreshBuiltPages();
  }
  LendPageSizeConstraints(*session, *model, frame.GetKind(), true);
  session->UpdateSizeOptionList();
  session->UpdatePaperSizeControls();
  session->UpdateCurveAdjust(false, false);
  if (session->IsKeyNotFiltered(L"*ZQRGBOverride")) session->UpdateRGBOverrideProfiles();
  session->UpdateOutputProfiles(false, false);
  presets->applying = false;
  return true;
}

// Writes default values to the session. `factory` forces the factory list; otherwise the text
// selected in the choice decides. If that text is neither built-in entry, the list starts empty,
// but the resets further down still run.
void ApplyDefaultSettings(QVFrame& frame, bool factory) {
  QVUISession* session = SessionOf(frame);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model) return;
  QVPresetsControl* presets = GetPresetsControl(frame);
  const String chosen = presets ? presets->GetSelectedPresetName() : String();
  KeyValuePairList list;
  if (factory || chosen == Translate(L"Factory Default")) {
    session->GetFactoryDefaultKeyValues(list);
    std::vector<StringPair> adjusted(list.begin(), list.end());
    StringPair profile;
    // A non-empty profile setting hands its key to the adjustment of the factory list; otherwise
    // the adjustment gets null.
    const bool expert = !model->GetOutputProfileSetting(profile).empty();
    const String expertProfile = profile.key;
    qvmain::AdjustFactoryList(adjusted, expert ? &expertProfile : nullptr);
    list.assign(adjusted.begin(), adjusted.end());
  } else if (chosen == Translate(L"Default")) {
    session->GetServerDefaultKeyValues(list);
  }
  session->ApplyPaperCatalogKeyValues(list, KeyValuePairList());
  const int32_t hostKind = frame.GetKind();
  // Locked keys leave the list after the paper catalogue step and before the write, so the
  // defaults do not override them in Driver-type hosts.
  if (IsDriverHostKind(hostKind)) session->RemoveLockedKeyValues(list);
  session->SetKeyValueList(list, false, true);
  if (!model->IsSubsetFinishingInUse(-1) && !model->IsMixedMediaInUseForJob(-1))
    session->States().ResetMixedMediaEntries(-1, false);
  session->ApplyImposeTemplate(String());
  // Stops at the first page that reports it has reset its imposition.
  for (int i = 0; i < frame.GetTabCount(); ++i)
    if (QVGroupPanel* page = frame.GetPage(i); page && page->ResetImposition()) break;
  session->ClearSelectedJobsMediaSettings();
  session->UpdateSquareFoldFinishWidth();
  if (hostKind == kHostDorAZ) {
    std::vector<StringPair> mixed;
    // The mixed media entries join the list after it was written, so they go to the host but not
    // through SetKeyValueList.
    if (model->GetMixedMediaSetting(0, mixed) == 0) list.insert(list.end(), mixed.begin(), mixed.end());
    session->NotifyHost(1, list);
  }
}

// Returns true only when the scope was saved and the factory defaults were applied.
bool ApplyUIScopeChange(QVFrame& frame) {
  QVUISession* session = SessionOf(frame);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!model || !IsDriverHostKind(frame.GetKind()) || !session->HasFactoryPresetsFile()) return false;
  const QVLanguageFolders& data = GetLanguageFolders();
  const wxString module = data.moduleFolder.empty() ? wxString(QVFrame::GetLibraryFolder()) : data.moduleFolder;
  const wxString user = data.userDataFolder.empty() ? qvfiles::GetUserDataFolder() : data.userDataFolder;
  // Saving comes first: if a folder is unknown or the save fails, the current settings stay
  // untouched.
  if (module.empty() || !qvfiles::SaveUIScope(module, user)) return false;
  ApplyDefaultSettings(frame, true);
  // The settings no longer come from a chosen preset, so the stored identity is emptied, as after
  // a built-in pick.
  StoreEmptyIdentity(*session);
  return true;
}
