/*
 * Fills a choice control with preset entries, local and server, and carries out what the user
 * picks there: save, manage or apply a preset. FillPresetList rebuilds the whole list, while
 * RefillLocalPresets swaps in new local names and reuses the server names recorded by the last
 * ListParts call. The entries are told apart by text and position, so m_temporary, the control's
 * selection and the current index must change in step with the list. CheckJobPreset works out
 * which entry matches the selected job and leaves its caller to select it. Model and session are
 * looked up on each use and may be null.
 */
#include "quillset/ui/presets/QVPresetBase.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/presets/DlgPresetName.h"
#include "quillset/uibase/controls/ChoiceFill.h"

namespace {

// One text shared by all lists in the process: each QVPresetBase constructor overwrites it, so the
// last one built decides what LastLocalHeader answers.
String& LocalHeaderText() {
  static String text;
  return text;
}
String& ServerHeaderText() {
  static String text;
  return text;
}

qv::Seam<PresetNameAsker>& Asker() {
  static qv::Seam<PresetNameAsker> asker;
  return asker;
}

// An installed asker replaces the dialog entirely and must fill the request itself. The dialog
// path writes name and server back even when the user cancels, so only the returned bool tells
// whether they count.
bool ShowNameDialog(wxWindow* parent, PresetNameRequest& request) {
  if (Asker()) return Asker()(parent, request);
  DlgPresetName dialog(parent, request.title, request.localNames, request.serverNames, request.serverOffered,
                       request.hideTypeRow, request.adminNote, request.typePrefix);
  dialog.SetFreshLocalNames(request.freshLocalNames);
  dialog.CentreOnParent();
  const int result = dialog.ShowModal();
  request.name = dialog.GetPresetName();
  request.server = dialog.IsServerPresetSelected();
  return result == ID_DIALOG_OK;
}

// The first match wins. A missing key and a key with an empty value both give an empty string, so
// callers can't tell them apart.
String Pair(const KeyValuePairList& list, const wchar_t* key) {
  for (const KeyValuePair& p : list)
    if (p.key == key) return p.value;
  return String();
}

// The entries go into the choice in one call: a long list of presets from the
// files and the server opens in time linear in its length.
void FillPresetEntries(wxChoice* choice, const std::vector<String>& entries) {
  cnlists::AppendEntries(choice, cnlists::ToArray(entries));
}

}  // namespace

PresetNameAsker SetPresetNameAsker(PresetNameAsker asker) {
  return Asker().Set(std::move(asker));
}

// ---- the choice ---------------------------------------------------------------------

QVPresetChoiceCtrl* CreatePresetChoiceCtrl(QVPresetBase* owner, wxWindow* parent, int id, const wxPoint& pos,
                                           const wxSize& size) {
  // Two-step creation: the control is constructed empty and gets its window in Create, which must
  // come before the bindings and SetChoice. The handlers capture the control they are bound to, so
  // they don't outlive it. A null owner is allowed; touches then just pass on.
  auto* choice = new QVPresetChoiceCtrl();
  choice->Create(parent, id, pos, size, 0, nullptr, 0, wxDefaultValidator, "choice");
  choice->SetOwner(owner);
  choice->Bind(wxEVT_LEFT_DOWN, [choice](wxMouseEvent& e) { choice->OnTouched(e); });
  choice->Bind(wxEVT_KEY_DOWN, [choice](wxKeyEvent& e) { choice->OnTouched(e); });
  if (owner) owner->SetChoice(choice);
  return choice;
}

void QVPresetChoiceCtrl::OnTouched(wxEvent& event) {
  if (m_owner) {
    // Asking the server disables the windows for a moment, which takes the
    // focus from the list; a key pressed on it (Shift of Shift+Tab) goes on
    // from the list.
    const bool focused = wxWindow::FindFocus() == this;
    m_owner->OnListTouched();
    if (focused && wxWindow::FindFocus() != this) SetFocus();
  }
  // Without Skip the click or key would end here and the native control would never open its list
  // or move its selection.
  event.Skip();
}

void QVPresetChoiceCtrl::TakePendingFill() { m_pendingFill = false; }

// Measures the widest entry in the default GUI font and adds three spaces and 5 pixels. With a
// widest entry of 120 and 9 for the spaces the answer is 134. An empty list gives just the margin.
int QVPresetChoiceCtrl::GetBestListWidth() const {
  std::vector<String> texts;
  // The toolkit counts a choice's entries one by one: counted once.
  for (unsigned i = 0, n = GetCount(); i < n; ++i) texts.push_back(GetString(i));
  // The headers are taken out so that a long header does not widen the list. One occurrence of
  // each goes, so a preset that has the same text as a header is still measured.
  for (const String* header : {&QVPresetBase::LastLocalHeader(), &QVPresetBase::LastServerHeader()}) {
    auto it = std::find(texts.begin(), texts.end(), *header);
    if (it != texts.end()) texts.erase(it);
  }
  // A memory DC can measure text only with a bitmap selected into it; one pixel is enough, as
  // nothing is drawn.
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  int widest = 0;
  for (const String& t : texts) widest = std::max(widest, dc.GetTextExtent(t).x);
  return widest + dc.GetTextExtent(L"   ").x + 5;
}

// ---- the list -------------------------------------------------------------------------

const String& QVPresetBase::LastLocalHeader() { return LocalHeaderText(); }
const String& QVPresetBase::LastServerHeader() { return ServerHeaderText(); }

QVPresetBase::QVPresetBase(int session, const String& presetsFile, bool showPresets)
    : m_presetsFile(presetsFile), m_showPresets(showPresets), m_session(session) {
  String prefix;
  QVUISession* s = Session();
  if (s && s->GetControlInfo() && s->GetControlInfo()->IsBravaPrinter() && !s->GetName().empty())
    prefix = s->GetName() + L" ";
  // These translated texts are both shown and compared with: RefillLocalPresets looks for
  // localHeader, and OnSettingsChanged for factory and deflt. They stay fixed for the object's
  // life once set here.
  m_texts.save = Translate(showPresets ? L"Save Preset" : L"Save Tab Preset") + L"...";
  m_texts.manage = Translate(L"Manage Local Presets") + L"...";
  m_texts.factory = Translate(L"Factory Default");
  m_texts.deflt = Translate(L"Default");
  m_texts.localHeader = qvpresets::HeaderText(prefix, Translate(L"Local Presets"), 83);
  m_texts.serverHeader = qvpresets::HeaderText(prefix, Translate(L"Server Presets"), 82);
  LocalHeaderText() = m_texts.localHeader;
  ServerHeaderText() = m_texts.serverHeader;
}

QVPresetBase::~QVPresetBase() = default;

QVUISession* QVPresetBase::Session() const { return GetUISession(m_session); }

const ZQControlInfo* QVPresetBase::Model() const {
  QVUISession* s = Session();
  return s ? s->GetControlInfo() : nullptr;
}

// Without a session the kind falls back to kHostOPD, so code that tests for that host also runs
// when there is no session.
int32_t QVPresetBase::HostKind() const {
  QVUISession* s = Session();
  return s ? s->GetHostKind() : kHostOPD;
}

// Any missing link, from session to job, gives 0, which callers can't tell from a real device
// index 0.
int32_t QVPresetBase::DeviceIndex() const {
  QVUISession* s = Session();
  if (!s || !s->GetJobManager()) return 0;
  QVJob* job = s->GetJobManager()->GetJob(s->GetJobIndex());
  return job ? job->m_iDevIndex : 0;
}

bool QVPresetBase::ServerPresetsSupported() const {
  QVUISession* s = Session();
  return s && s->GetServer() && s->GetServer()->FurtherFeatureFlags()[2];
}

// A copy of the control's texts, taken anew on each call. Positions found in it hold only until
// the next insert, delete or refill.
std::vector<String> QVPresetBase::Entries() const {
  std::vector<String> entries;
  if (m_choice)
    for (unsigned i = 0, n = m_choice->GetCount(); i < n; ++i) entries.push_back(m_choice->GetString(i));
  return entries;
}

String QVPresetBase::GetEntryText(int index) const { return qvpresets::EntryText(Entries(), index); }

// The answer depends on the control's selection and on m_temporary as well as on the index. Both
// must be up to date before the call, which is why OnPresetEntryChosen drops the notice entry and
// reselects first.
bool QVPresetBase::IsPresetEntry(int index) const {
  if (!m_choice) return false;
  return qvpresets::IsPresetEntry(Entries(), index, m_choice->GetSelection(),
                                  qvpresets::PresetThreshold(m_showPresets, m_temporary), m_texts);
}

bool QVPresetBase::IsInServerSection(const String& name, int& position, bool onlySelected) const {
  return qvpresets::IsInServerSection(Entries(), name, position, onlySelected,
                                      m_choice ? m_choice->GetSelection() : -1, m_temporary, m_texts);
}

bool QVPresetBase::FindServerPresetEntry(const String& name, int& position) const {
  return qvpresets::FindServerPresetEntry(Entries(), name, position, m_temporary, m_texts);
}

bool QVPresetBase::FindEntry(const String& text, int& position) const {
  return qvpresets::FindEntry(Entries(), text, position);
}

// Appends to names without clearing it, in template order. Only presets of the given type whose
// settings carry this job's device index are taken; without a model or its templates nothing is
// added.
void QVPresetBase::GetPresetNames(std::vector<String>& names, int type) const {
  const ZQControlInfo* model = Model();
  if (!model || !model->GetJobTemplateInfo()) return;
  const ZQJobTemplateInfo& templates = *model->GetJobTemplateInfo();
  // A name stands for the first preset of its kind with that name, whatever
  // the case of its letters: each name is looked up once, in one pass.
  std::unordered_map<std::wstring, int> first;
  std::vector<std::pair<String, int>> all;
  for (int i = 0; i < templates.GetTemplateCount(); ++i) {
    if (templates.GetTemplateType(i) != type) continue;
    String title;
    templates.GetTemplateTitle(i, title);
    // emplace leaves an existing key alone and returns it. With "Draft" at template 4 and "draft"
    // at 7, both titles are stored with index 4, so the device of template 4 decides for both of
    // them.
    all.emplace_back(title, first.emplace(title.Lower().ToStdWstring(), i).first->second);
  }
  const int32_t device = DeviceIndex();
  for (const auto& entry : all) {
    KeyValuePairList settings;
    templates.GetTemplateSettings(entry.second, settings, type);
    if (qvpresets::GetPresetDeviceIndex(settings) == device) names.push_back(entry.first);
  }
}

// Appends what the session gives and answers whether it gave anything; false therefore covers both
// no session and an empty list.
bool QVPresetBase::GetServerPresetNames(std::vector<String>& names, bool allDevices) const {
  QVUISession* s = Session();
  if (!s) return false;
  std::vector<String> got;
  s->GetServerPresetNames(got, allDevices);
  names.insert(names.end(), got.begin(), got.end());
  return !got.empty();
}

qvpresets::PresetListParts QVPresetBase::ListParts(std::vector<String> serverNames) {
  qvpresets::PresetListParts parts;
  parts.showPresets = m_showPresets;
  const ZQControlInfo* model = Model();
  parts.listDefault = model && model->IsOnline();
  parts.serverSupported = ServerPresetsSupported();
  GetPresetNames(parts.localNames, 2);
  parts.serverNames = std::move(serverNames);
  // Copied from parts, because serverNames has just been moved from. RefillLocalPresets passes
  // this copy back in, so a change of the local file needs no new request for server names.
  m_listedServerNames = parts.serverNames;
  return parts;
}

void QVPresetBase::FillPresetList(const String& name, bool lazy) {
  if (!m_choice) return;
  // Read before Clear, which drops the control's selection. The old index is the fallback when no
  // entry matches the name.
  current = m_choice->GetSelection();
  m_choice->Clear();
  // A refill drops the notice entry with its flag and notice.
  if (m_temporary) {
    m_temporary = false;
    if (showNotice) showNotice(String());
  }
  std::vector<String> serverNames;
  if (m_showPresets && ServerPresetsSupported()) {
    // A given name or a lazy fill lists the session's server presets; otherwise only the names
    // recorded in the jobs are listed.
    if (!name.empty() || lazy)
      GetServerPresetNames(serverNames, false);
    else if (QVUISession* s = Session())
      s->GetJobPresetNames(serverNames);
    // A name recorded by several jobs is listed once.
    qvpresets::SortPresetNames(serverNames);
    // std::unique drops only equal neighbours, so it has to follow the sort.
    serverNames.erase(std::unique(serverNames.begin(), serverNames.end()), serverNames.end());
  }
  const qvpresets::PresetListParts parts = ListParts(std::move(serverNames));
  const std::vector<String> entries = qvpresets::BuildPresetEntries(parts, m_texts);
  FillPresetEntries(m_choice, entries);
  const int matched = qvpresets::MatchFilledEntry(entries, name);
  if (matched >= 0) current = matched;
  // The metric can be -1 where the platform does not know it, hence the floor of 0. With a best
  // width of 200 and an edge of 2 the list drops 208 wide, and it is never made narrower than it
  // already is.
  const int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X, m_choice);
  m_choice->SetDroppedWidth(
      std::max(m_choice->GetDroppedWidth(), m_choice->GetBestListWidth() + 2 * std::max(edge, 0) + 4));
  // The old index may lie past the end of a shorter list. This is checked before CheckJobPreset,
  // which sets positions found in the new list.
  if (current >= static_cast<int>(m_choice->GetCount())) current = -1;
  // Comes before SetSelection because it can change current or insert a notice entry at the top.
  if (parts.serverSupported && name.empty()) CheckJobPreset();
  m_choice->SetSelection(current);
}

// Rebuilds the list after the local presets changed. The selection and current are remembered by
// text as well as index, since added or removed presets shift the positions; they are placed
// separately because they can differ.
void QVPresetBase::RefillLocalPresets() {
  if (!m_choice) return;
  const std::vector<String> before = Entries();
  auto textAt = [&](int i) { return i >= 0 && i < static_cast<int>(before.size()) ? before[i] : String(); };
  const int selected = m_choice->GetSelection();
  const String selectedText = textAt(selected), currentText = textAt(current);
  std::vector<String> entries = qvpresets::BuildPresetEntries(ListParts(m_listedServerNames), m_texts);
  // BuildPresetEntries knows nothing of the notice entry, so it is carried over to the top and the
  // other entries keep their offset of one.
  if (m_temporary && !before.empty()) entries.insert(entries.begin(), before.front());
  // An entry keeps its place when it is still there, else it is looked for:
  // a preset of the local section (the last) from the end.
  auto placeOf = [&](const String& text, int was) {
    // An index of -1 arrives here as empty text. This test must stay first, as the next line would
    // otherwise index the vector with a negative number.
    if (text.empty()) return -1;
    if (was < static_cast<int>(entries.size()) && entries[was] == text) return was;
    const auto local = std::find(before.begin(), before.end(), m_texts.localHeader);
    const bool fromEnd = local != before.end() && was > local - before.begin();
    if (fromEnd) {
      // The same name can stand in the server section and again in the local one; searching
      // backwards finds the local one. With 10 entries and a match at index 8, rend minus found is
      // 9, and less 1 gives 8.
      const auto found = std::find(entries.rbegin(), entries.rend(), text);
      return found == entries.rend() ? -1 : static_cast<int>(entries.rend() - found) - 1;
    }
    const auto found = std::find(entries.begin(), entries.end(), text);
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
  };
  m_choice->Clear();
  FillPresetEntries(m_choice, entries);
  current = placeOf(currentText, current);
  const int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X, m_choice);
  m_choice->SetDroppedWidth(
      std::max(m_choice->GetDroppedWidth(), m_choice->GetBestListWidth() + 2 * std::max(edge, 0) + 4));
  // Setting the selection from code sends no choice event, so no preset is applied by a refill.
  m_choice->SetSelection(placeOf(selectedText, selected));
}

// Answers false only when the file was to be read and could not be; having no model, session,
// templates or file name counts as success. A list that has no entries yet is left for
// FillPresetList.
bool QVPresetBase::RefreshLocalPresets() {
  const ZQControlInfo* model = Model();
  QVUISession* session = Session();
  if (!model || !session || !model->GetJobTemplateInfo() || m_presetsFile.empty()) return true;
  bool changed = false;
  const bool read = session->RefreshPresetsFile(m_presetsFile, &changed) == ZQ_OK;
  if (changed && m_choice && m_choice->GetCount() > 0) RefillLocalPresets();
  return read;
}

void QVPresetBase::TellUnreadableFile() {
  qvos::ShowPrompt(wxString::Format(Translate(L"The presets file %s could not be read, so its presets are not listed. "
                                              L"It is kept as it is; saving a preset keeps it under another name."),
                                    static_cast<const wxString&>(m_presetsFile)),
                   Translate(L"Warning"), wxOK | wxICON_WARNING, parentWindow ? parentWindow() : nullptr);
}

void QVPresetBase::OnListTouched() {
  if (!m_choice) return;
  auto* choice = dynamic_cast<QVPresetChoiceCtrl*>(m_choice);
  // What another window saved is listed when the list opens.
  if (choice && choice->IsFillPending()) {
    // The flag is cleared first, so the full fill runs once, on the first touch; later touches
    // only bring the local presets up to date. The file is read before the fill, which takes its
    // local names from the model.
    choice->TakePendingFill();
    RefreshLocalPresets();
    FillPresetList(String(), true);
    return;
  }
  RefreshLocalPresets();
}

// The notice entry sits at index 0, so deleting it moves the others up by one. Neither current nor
// the control's selection is corrected here; callers see to that.
void QVPresetBase::DropTemporaryEntry() {
  if (!m_temporary || !m_choice) return;
  if (showNotice) showNotice(String());
  m_choice->Delete(0);
  m_temporary = false;
}

void QVPresetBase::OnPresetCommand(int index) {
  OnPresetEntryChosen(parentWindow ? parentWindow() : (m_choice ? m_choice->GetParent() : nullptr), index);
}

void QVPresetBase::OnPresetEntryChosen(wxWindow* parent, int index) {
  if (!m_choice) return;
  String name;
  if (m_temporary) {
    DropTemporaryEntry();
    // The index was counted with the notice entry on top: a pick at 4 becomes 3 once it is gone.
    --index;
    m_choice->SetSelection(index);
  }
  // Save and Manage are no presets themselves, so they start with the name of the preset that was
  // current. If there is none, the name stays empty and nothing is selected.
  if (IsPresetEntry(index)) {
    name = GetEntryText(index);
  } else if (IsPresetEntry(current)) {
    name = GetEntryText(current);
  } else {
    current = -1;
    m_choice->SetSelection(wxNOT_FOUND);
  }
  if (index == 0) {
    const String title = Translate(m_showPresets ? L"Save Preset" : L"Save Tab Preset");
    bool isServer = false;
    if (SavePreset(parent, title, name, isServer)) {
      qvmain::ReportUsage(L"Create Preset", {{L"type", isServer ? L"Server Preset" : L"Local Preset"}}, {});
      // Only local presets live in the presets file; a server preset has already gone to the
      // server in SavePreset.
      if (!isServer) SavePresetsFile();
      FillPresetList(name, false);
    }
  } else if (index == 1) {
    // Emptied before the dialog runs, so that Follow sees only the renames made in this visit.
    m_renames.Clear();
    // The dialog lists what the presets file holds now.
    RefreshLocalPresets();
    if (manageDialog && manageDialog(*this, parent, name)) {
      SavePresetsFile();
      // If the current preset was renamed in the dialog, the list must look for its new name. With
      // no name the fill is lazy and lists the session's server presets rather than those of the
      // jobs.
      name = m_renames.Follow(name);
      FillPresetList(name, name.empty());
    }
  } else {
    int position = -1;
    // Kind 3 is a server preset and 2 a local one. Names can occur in both sections, so the lookup
    // is told to go by the selected entry.
    const int type = IsInServerSection(name, position, true) ? 3 : 2;
    ApplyPreset(name, type);
    if (!name.empty()) {
      String kind = type == 3 ? L"Server Preset" : L"Local Preset";
      int32_t field = 0;
      int fieldKind = type;
      if (const ZQControlInfo* model = Model())
        if (model->GetTemplateField(name, fieldKind, field) >= 0 && field == 1) kind = L"Server Explicit Preset";
      qvmain::ReportUsage(L"Apply Preset", {{L"type", kind}}, {});
    }
  }
  // Looks at the list as it is after any refill. A picked preset becomes current; after a command
  // the selection returns to the current preset, so the command does not stay shown.
  if (IsPresetEntry(index))
    current = index;
  else if (IsPresetEntry(current))
    m_choice->SetSelection(current);
}

// Applies the preset through the session. On kHostDorAZ the host is also sent one list, the
// preset's settings followed by its mixed media settings; a negative result sends nothing.
void QVPresetBase::ApplyPreset(const String& name, int type) {
  QVUISession* s = Session();
  if (!s) return;
  int32_t kind = type;
  const int32_t result = s->ApplyPreset(name, false, &kind);
  if (result < 0 || HostKind() != kHostDorAZ) return;
  const ZQControlInfo* model = Model();
  if (!model) return;
  KeyValuePairList list, mixed;
  int k = type;
  model->GetTemplateSettings(name, list, k);
  int m = 2;
  model->GetTemplateMixedMedia(name, mixed, m);
  list.insert(list.end(), mixed.begin(), mixed.end());
  s->NotifyHost(1, list);
}

// True only when the preset was stored; a cancelled dialog also gives false. The name goes in as
// the suggestion and comes out as typed. For a local preset the caller still has to write the
// presets file.
bool QVPresetBase::SavePreset(wxWindow* parent, const String& title, String& name, bool& isServer) {
  isServer = false;
  if (!AskPresetName(parent, title, name, isServer)) return false;
  QVUISession* s = Session();
  const ZQControlInfo* model = Model();
  if (!s || !model) return false;
  if (isServer) {
    int position = -1;
    if (IsInServerSection(name, position, false)) return false;
    s->SaveServerPreset(name);
    // The server answers nothing: a preset it did not list afterwards was
    // refused.
    std::vector<String> listed;
    GetServerPresetNames(listed, false);
    if (!qvpresets::ContainsPresetName(listed, name)) {
      qvos::ShowPrompt(Translate(L"The server did not save the preset."), Translate(L"Error"), wxOK | wxICON_ERROR,
                       parent);
      return false;
    }
    // The new server preset is applied at once, so the job runs under the preset just saved.
    ApplyPreset(name, 3);
    return true;
  }
  // The name is checked against the local presets of every device: the one
  // replaced may belong to another.
  if (model->HasKindTwoTemplate(name)) {
    int kind = 2;
    s->RemovePreset(name, kind);
  }
  const bool mixed = model->IsSubsetFinishingInUse(-1) || model->IsMixedMediaInUseForJob(-1);
  const String stamp = qvpresets::PresetTimeStampText(static_cast<int64_t>(std::time(nullptr)));
  int kind = 2;
  KeyValuePairList keys;
  if (s->SavePreset(name, stamp, DeviceIndex(), keys, !mixed, kind) < 0) {
    qvos::ShowPrompt(Translate(L"The preset could not be saved."), Translate(L"Error"), wxOK | wxICON_ERROR, parent);
    return false;
  }
  return true;
}

// Whether this is a rename is told by the title alone, so a rename must pass exactly the
// translated "Rename Preset". It then gets no choice of server preset and no fresh check against
// the file.
bool QVPresetBase::AskPresetName(wxWindow* parent, const String& title, String& name, bool& isServer) {
  PresetNameRequest request;
  request.title = title;
  const ZQControlInfo* model = Model();
  // Every device's local presets: a name another device uses is asked about
  // too.
  if (model) model->GetTemplateNamesOfKind(request.localNames, 2);
  const int32_t host = HostKind();
  QVUISession* s = Session();
  if (title != Translate(L"Rename Preset") && host != kHostDriver && host != kHostDW && host != kHostDorAZ &&
      host != kHostVKR && ServerPresetsSupported() && m_showPresets && s) {
    request.hideTypeRow = false;
    request.adminNote = s->IsNonAdminJob();
    // No jobs at all also passes this test. Server names are fetched and the server offered only
    // on the three hosts below, with at most one job and without the non-admin mark.
    const bool oneJob = s->GetJobManager() && s->GetJobManager()->Jobs().size() <= 1;
    if ((host == kHostOPD || host == kHostVP || host == kHostOPD2) && !s->IsNonAdminJob() && oneJob) {
      GetServerPresetNames(request.serverNames, host == kHostOPD2);
      request.serverOffered = true;
    }
  }
  if (s && (host == kHostOPD2 || host == kHostServerPreset)) request.typePrefix = s->GetName();
  // A new preset's name is checked against the presets file as it is when
  // Save is pressed; a rename, inside the manage dialog, against its list.
  if (model && title != Translate(L"Rename Preset"))
    request.freshLocalNames = [this] {
      std::vector<String> names;
      // This can refill the list behind the open name dialog, so positions taken before the dialog
      // may be out of date after it.
      RefreshLocalPresets();
      if (const ZQControlInfo* m = Model()) m->GetTemplateNamesOfKind(names, 2);
      return names;
    };
  request.name = name;
  const bool saved = ShowNameDialog(parent, request);
  name = request.name;
  isServer = request.server;
  return saved;
}

void QVPresetBase::DeletePreset(const String& name, int type) {
  int kind = type;
  if (QVUISession* s = Session()) s->RemovePreset(name, kind);
}

// With track set, the pair is recorded so that OnPresetEntryChosen can follow the selected name
// once the manage dialog closes. The presets file is written there too, not here.
void QVPresetBase::RenamePreset(const String& newName, const String& oldName, bool track, int type) {
  if (track) m_renames.Record(newName, oldName);
  int kind = type;
  if (QVUISession* s = Session()) s->RenamePreset(newName, oldName, kind);
}

bool QVPresetBase::ExportPresets(const String& path) {
  const ZQControlInfo* model = Model();
  return model && model->GetJobTemplateInfo() && model->GetJobTemplateInfo()->ExportPresetsFile(path) == 0;
}

// Two prompts are possible in one call: a warning that an unreadable file was kept under another
// name, and an error if the write failed. Having no session or no file name counts as a failed
// save.
bool QVPresetBase::SavePresetsFile() {
  QVUISession* session = Session();
  String keptAs;
  const bool saved = session && !m_presetsFile.empty() && session->WritePresetsFile(m_presetsFile, &keptAs) == ZQ_OK;
  wxWindow* parent = m_choice ? m_choice->GetParent() : nullptr;
  if (!keptAs.empty())
    qvos::ShowPrompt(wxString::Format(Translate(L"The presets file %s could not be read. It was kept as %s, and the "
                                                L"presets are saved in a new file."),
                                      static_cast<const wxString&>(m_presetsFile), static_cast<const wxString&>(keptAs)),
                     Translate(L"Warning"), wxOK | wxICON_WARNING, parent);
  if (saved) return true;
  qvos::ShowPrompt(Translate(L"The presets could not be saved."), Translate(L"Error"), wxOK | wxICON_ERROR, parent);
  return false;
}

// A setting changed by hand means the job no longer matches the preset shown, so the entry is
// deselected. Nothing happens while applying is set, else applying a preset would deselect it.
void QVPresetBase::OnSettingsChanged() {
  if (applying || !m_choice) return;
  const ZQControlInfo* model = Model();
  QVUISession* session = Session();
  if (m_temporary) {
    DropTemporaryEntry();
    m_choice->SetSelection(wxNOT_FOUND);
    if (model && session) session->ClearJobPreset();
    return;
  }
  const int sel = m_choice->GetSelection();
  const String name = GetEntryText(sel);
  if (!IsPresetEntry(sel) && name != m_texts.factory && name != m_texts.deflt) return;
  // Done even without a model or session; only the session's own records below need them.
  m_choice->SetSelection(wxNOT_FOUND);
  current = -1;
  if (!model || !session) return;
  int position = -1;
  // The cached server preset goes by its own index, not by a name a listed
  // preset could carry.
  if (IsInServerSection(name, position, false)) session->RemoveCachedServerPreset();
  if (name == m_texts.factory) session->ClearJobPreset();
  // The Default entry clears the job's preset on kHostDW only, while Factory Default does so on
  // every host.
  if (name == m_texts.deflt && HostKind() == kHostDW) session->ClearJobPreset();
}

// Sets current from the preset recorded in the selected jobs, and adds a notice entry when that
// preset is gone or changed. It does not touch the selection in the end: FillPresetList and
// RefreshForJobChange call SetSelection(current) afterwards.
void QVPresetBase::CheckJobPreset() {
  if (!m_showPresets || !m_choice) return;
  DropTemporaryEntry();
  const ZQControlInfo* model = Model();
  QVUISession* s = Session();
  if (!model || !s) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  const int32_t host = HostKind();
  if (jobs.size() == 1) {
    KeyValuePairList settings;
    model->GetSettingsSnapshot(jobs.front(), settings);
    const String type = Pair(settings, L"PresetType");
    const String name = Pair(settings, L"PresetName");
    const String stamp = Pair(settings, L"PresetTimestampModified");
    // Whatever is not a server preset, including a job with no preset type, leaves the list with
    // no current entry.
    if (type.CmpNoCase(L"SERVER") != 0) {
      current = -1;
      return;
    }
    if (name.empty()) return;
    int position = -1;
    if (!FindServerPresetEntry(name, position)) {
      ShowTemporaryNotice(name, L"This Preset is no longer available, \nbut the job settings have been preserved for this job.");
      return;
    }
    s->ApplyServerPresetTemplate(jobs.front(), name);
    current = position;
    // These hosts apply the server preset again at once, so its current settings take effect. On
    // the others the job keeps its settings, and a differing time stamp only brings up the notice.
    if (host == kHostVP || host == kHostDW || host == kHostServerPresetExplicit ||
        ((host == kHostDriver || host == kHostDorAZ || host == kHostVKR) && model->IsOnline())) {
      ApplyPreset(name, 3);
    } else if (s->IsServerPresetModified(name, stamp)) {
      ShowTemporaryNotice(name, L"This Preset has been changed.\nRe-apply the Preset to use the current job settings.");
    }
    return;
  }
  // Several jobs are looked at on kHostOPD only, and only a server preset they share counts. With
  // no job selected, or several on another host, current stays as it was.
  if (jobs.size() > 1 && host == kHostOPD) {
    String name, stamp;
    if (!s->GetCommonServerPreset(name, stamp)) {
      current = -1;
      return;
    }
    int position = -1;
    if (FindServerPresetEntry(name, position)) {
      current = position;
      if (s->IsServerPresetModified(name, stamp))
        ShowTemporaryNotice(name, L"This Preset has been changed.\nRe-apply the Preset to use the current job settings.");
    } else {
      ShowTemporaryNotice(name, L"This Preset is no longer available, \nbut the job settings have been preserved for this job.");
    }
  }
}

// For a preset "Draft" the entry "*Draft" goes in at index 0 and becomes current, moving the
// others down by one. The text serves as the translation key, so callers pass the untranslated
// wording.
void QVPresetBase::ShowTemporaryNotice(const String& name, const String& text) {
  const String entry = L"*" + name;
  int position = -1;
  if (FindEntry(entry, position)) {
    current = position;
  } else {
    m_choice->Insert(entry, 0);
    current = 0;
  }
  if (showNotice) showNotice(Translate(text));
  // From here on index calculations allow for the extra entry, until DropTemporaryEntry or a full
  // refill resets the flag.
  m_temporary = true;
}

void QVPresetBase::RefreshForJobChange(int) {
  if (HostKind() != kHostOPD || !m_choice) return;
  CheckJobPreset();
  // CheckJobPreset may have removed or inserted an entry and only works out the index, so the
  // control is brought into line here.
  m_choice->SetSelection(current);
}
