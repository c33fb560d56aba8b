#include "quillset/ui/tabs/QVLayoutTab.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

const wchar_t kLayoutBooklet[] = L"*ZQRIPBooklet";
const wchar_t kTemplateKey[] = L"*ZQImposeTemplate";
const wchar_t kCoverCatalog[] = L"*ZQCoverSizePCMID";
const wchar_t kCoverSizeName[] = L"*ZQCoverSizePCSizeName";

void AppendOnce(std::vector<String>& keys, const String& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

// The key set to "-1" when the model has it.
void ClearCoverCatalog(ZQControlInfo& model) {
  for (const wchar_t* key : {kCoverCatalog, kCoverSizeName})
    if (model.FindControl(key)) model.SetCurrentValue(key, L"-1");
}

QVLayoutControls::ModePanelMaker& PanelMaker() {
  static QVLayoutControls::ModePanelMaker maker;
  return maker;
}

QVLayoutControls::BookletDialogRunner& DialogRunner() {
  static QVLayoutControls::BookletDialogRunner runner;
  return runner;
}

String Stripped(const wchar_t* label) {
  wxString text = TranslateLabel(label);
  StripMnemonicsInPlace(text);
  return String(text);
}

QVFrameBase* FrameOf(wxWindow* window) { return FindFrameOf(window); }

}  // namespace

QVLayoutControls::ModePanelMaker QVLayoutControls::SetModePanelMaker(ModePanelMaker maker) {
  return std::exchange(PanelMaker(), std::move(maker));
}

QVLayoutControls::BookletDialogRunner QVLayoutControls::SetBookletDialogRunner(BookletDialogRunner runner) {
  return std::exchange(DialogRunner(), std::move(runner));
}

QVLayoutControls::QVLayoutControls(int instance, QVGroupPanel* panel, const std::vector<String>& keys)
    : QVUIContainer(instance, panel),
      m_panel(panel),
      m_templateNames(0),
      m_keys(keys) {
  SetName("layout");
  QVUISession* session = GetSession();
  ZQControlInfo* model = Model();
  const int32_t host = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  QVServer* server = session ? session->GetServer() : nullptr;
  const bool impose = qvlayout::IsImposeAvailable(host, server != nullptr, server && server->IsImposePluginInstalled());
  m_bookletMaker3 = model && model->m_iBMVersion >= 30;
  JobManager* manager = session ? session->GetJobManager() : nullptr;
  m_templateNames = qvlayout::TemplateNames(manager ? manager->Jobs().size() : 0);
  m_entries = qvlayout::ChoiceEntries(model ? model->m_iBMVersion : 0, impose);
  m_imposeIndex = impose ? static_cast<int>(m_entries.size()) - 1 : -1;

  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  wxArrayString texts;
  for (const String& e : m_entries) texts.Add(e == L"Impose" ? wxString(e) : Translate(e));
  m_choice = new QVUICustomRadios(instance, this, texts, wxSize(34, 16), String(), String(), 2);
  m_choice->SetName("layoutChoice");
  sizer->Add(m_choice, 0, wxEXPAND | wxRIGHT, FromDIP(20));
  auto* column = new wxBoxSizer(wxVERTICAL);
  // The Layout settings' rows.
  auto* rows = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "layoutRows");
  m_rowsPanel = rows;
  m_rows = new wxBoxSizer(wxVERTICAL);
  m_rows->AddSpacer(FromDIP(14));
  for (const String& key : keys)
    if (QVUIBase* control = MakeSettingControl(this, rows, key, qvui::kStyleStateIcons)) {
      Register(control);
      control->LoadValue();
      m_rows->Add(control, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
    }
  rows->SetSizer(m_rows);
  column->Add(rows, 0, wxEXPAND);
  if (m_bookletMaker3) {
    if (PanelMaker()) {
      m_gangupPanel = PanelMaker()(instance, this, false);
      m_bookletPanel = PanelMaker()(instance, this, true);
    }
    if (m_gangupPanel) column->Add(m_gangupPanel, 1, wxEXPAND);
    m_wizard = MakeKept<wxButton>(this, wxID_ANY, Translate(L"Launch Wizard") + L"...");
    m_wizard->SetName("wizard");
    column->Add(m_wizard, 0, wxLEFT | wxTOP, FromDIP(2));
    if (m_bookletPanel) column->Add(m_bookletPanel, 1, wxEXPAND);
    OpenTrimCalculator();
  }
  if (impose) {
    m_template = new QVUIComboBox(instance, this, kTemplateKey, 257);
    Register(m_template);
    // Its arrow is heard before the box opens its own list.
    if (CNComboBoxBase* box = m_template->GetInnerBox())
      box->Bind(EVT_CNTEXTARROW_TOGGLED, &QVLayoutControls::OnTemplateArrow, this);
    column->Add(m_template, 0, wxBOTTOM | wxTOP, FromDIP(4));
    m_edit = MakeKept<wxButton>(this, wxID_ANY, Translate(L"Edit Impose Template") + L"...");
    m_edit->SetName("editTemplate");
    column->Add(m_edit, 0, wxLEFT, FromDIP(38));
  }
  sizer->Add(column, 1, wxEXPAND);
  SetSizer(sizer);
  // The choice list's own handling keeps its buttons' events.
  for (wxRadioButton* button : m_choice->GetButtons()) button->Bind(wxEVT_RADIOBUTTON, &QVLayoutControls::OnChoice, this);
  Bind(wxEVT_BUTTON, &QVLayoutControls::OnButton, this);
  if (model) {
    bool enabled = true;
    if (model->FindControl(L"*ZQOutputBin") && model->IsEnabled(L"*ZQOutputBin", enabled) >= 0)
      m_outputBinEnabled = enabled;
  }
  const std::vector<int> jobs = SelectedJobs();
  m_singleJob = jobs.size() == 1 ? jobs.front() : -1;
  SyncLayoutChoice();
  RememberModeSettings();
  EnableControls(true);
}

QVLayoutControls::~QVLayoutControls() {
  if (QVLayoutModePage* page = ModePage(true)) page->SetTrimCalculator(nullptr);
  // Closed only while it is still the one this tab opened.
  if (m_openedCalculator && BookTrimCalculator::IsOpen() && BookTrimCalculator::GetOpenCount() == m_openedCalculator)
    BookTrimCalculator::Close();
  ResetBookTrimTables();
}

void QVLayoutControls::OpenTrimCalculator() {
  QVLayoutModePage* page = ModePage(true);
  ZQControlInfo* model = Model();
  if (!page || !model || !page->HasBookletMaker() || !model->FindControl(L"*ZQBookTrimType")) return;
  if (!BookTrimCalculator::Open(GetInstance(), model)) return;
  m_openedCalculator = BookTrimCalculator::GetOpenCount();
  m_calculator = std::make_unique<bmrules::ProcessBookletCalculator>();
  page->SetTrimCalculator(m_calculator.get());
}

QVUIContainer* QVLayoutControls::PageContainer(bool booklet) const {
  return dynamic_cast<QVUIContainer*>(booklet ? m_bookletPanel : m_gangupPanel);
}

QVLayoutModePage* QVLayoutControls::ModePage(bool booklet) const {
  return dynamic_cast<QVLayoutModePage*>(booklet ? m_bookletPanel : m_gangupPanel);
}

QVSessionMediaPanel* QVLayoutControls::MainMediaPanel() const {
  QVFrameBase* frame = FrameOf(const_cast<QVLayoutControls*>(this));
  return frame ? frame->GetMediaPanel() : nullptr;
}

ZQMixedMediaInfo* QVLayoutControls::MainMixedMedia() const {
  QVSessionMediaPanel* panel = MainMediaPanel();
  return panel ? panel->GetMixedMediaInfo() : nullptr;
}

// ---- the container's operations ---------------------------------------------------------
bool QVLayoutControls::ValidateModePages() {
  for (bool booklet : {false, true}) {
    wxWindow* page = booklet ? m_bookletPanel : m_gangupPanel;
    if (QVUIContainer* container = PageContainer(booklet))
      if (page->IsShown() && !container->ValidateControls()) return false;
  }
  return true;
}

bool QVLayoutControls::ValidateControls() { return ValidateModePages() && QVUIContainer::ValidateControls(); }

void QVLayoutControls::AppendModeKeys(std::vector<String>& keys, bool media) {
  ZQControlInfo* model = Model();
  if (model) {
    std::vector<String> booklet;
    model->GetSubGroupKeys(L"KDLayout", L"KDBookletMaker", booklet);
    for (const String& k : booklet) AppendOnce(keys, k);
  }
  if (m_template) AppendOnce(keys, kTemplateKey);
  if (!media || !model) return;
  AppendOnce(keys, model->GetPageSizeKey());
  AppendOnce(keys, L"*ZQPCMID");
  if (model->IsConfigModeOn()) AppendOnce(keys, L"*ZQSizeName");
}

void QVLayoutControls::CollectKeys(std::vector<String>& keys) {
  QVUIContainer::CollectKeys(keys);
  AppendModeKeys(keys);
}

void QVLayoutControls::CollectAllKeys(std::vector<String>& keys) {
  QVUIContainer::CollectAllKeys(keys);
  AppendModeKeys(keys, true);
}

void QVLayoutControls::ApplyModeUnits() {
  ZQControlInfo* model = Model();
  if (m_bookletPanel && model) {
    const String units = model->GetCustomUnitsKey();
    if (model->FindControl(units)) model->SetCurrentValue(units, model->GetDisplayUnits());
    if (QVLayoutModePage* page = ModePage(true)) page->UpdateTrimValues(false);
  }
  if (QVLayoutModePage* page = ModePage(false)) page->UpdateTrimValues(false);
}

void QVLayoutControls::ApplyDisplayUnits() {
  ApplyModeUnits();
  QVUIContainer::ApplyDisplayUnits();
}

void QVLayoutControls::SetIgnoreControlEvents(bool ignore) {
  for (bool booklet : {false, true})
    if (QVUIContainer* page = PageContainer(booklet)) page->SetIgnoreControlEvents(ignore);
  QVUIContainer::SetIgnoreControlEvents(ignore);
}

void QVLayoutControls::RestoreJobTemplates() {
  QVUISession* session = GetSession();
  ZQControlInfo* model = Model();
  JobManager* manager = session ? session->GetJobManager() : nullptr;
  if (!m_template || !session || !model || !manager) return;
  const std::vector<int> jobs = SelectedJobs();
  const bool saved = m_applying;
  m_applying = true;
  for (int job : jobs) {
    StringPair original(kTemplateKey, String());
    model->GetJobOriginalValue(job, original);
    if (!original.value.empty()) {
      // The template is stored for the selected jobs: this one alone.
      model->SetSelectedJobs({job});
      session->ApplyImposeTemplate(original.value);
    } else {
      manager->RestoreDefaultExtraSettings(job);
      manager->ApplyExtraSettings(job);
    }
  }
  if (!jobs.empty()) model->SetSelectedJobs(jobs);
  m_applying = saved;
  manager->RefreshJobs(jobs);
  // The window is evaluated again for the jobs: their imposed flag, the
  // print ranges and the built pages.
  if (session->GetUIManager()) session->GetUIManager()->m_bJobsImposed = manager->GetJobsImposeFlag(jobs);
  session->UpdatePrintRangeControls();
  if (QVFrameBase* frame = FrameOf(this)) frame->RefreshBuiltPages();
}

void QVLayoutControls::FinishMediaRefresh(bool notify) {
  if (notify) {
    std::vector<String> keys;
    CollectKeys(keys);
    NotifyKeysChanged(keys, true);
  }
  RefreshAllControls();
  EnableControls(true);
  SyncLayoutChoice();
  if (QVFrameBase* frame = FrameOf(this)) frame->RefreshBuiltPages();
}

void QVLayoutControls::RefreshMediaControls(bool notify) {
  RestoreJobTemplates();
  QVUIContainer::RefreshMediaControls(false);
  FinishMediaRefresh(notify);
}

void QVLayoutControls::NotifyBookletMakerKey(bool suppress) {
  ZQControlInfo* model = Model();
  QVFrameBase* frame = FrameOf(this);
  if (!m_bookletPanel || suppress || !model || !frame) return;
  const int tab = m_panel ? frame->FindTabIndex(m_panel->GetGroupName()) : -1;
  frame->OnKeyChanged(model->GetPageSizeKey(), nullptr, tab);
}

void QVLayoutControls::RefreshControlForKey(const String& key, QVUIBase* except) {
  ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (key != kLayoutBooklet) {
    RememberChangedKey(key, except);
    QVUIContainer::RefreshControlForKey(key, except);
    QVLayoutModePage* page = ModePage(true);
    if (page && except && !ContainsControl(except) && key == page->GetPageSizeKey()) {
      page->RefreshKeyControl(key, true);
      if (page->IsOneUpPerfect()) CollectCoverSettings();
    }
    return;
  }
  ApplyDependentSettings(key);
  if (session) session->UpdatePrintRangeControls();
  if (m_applying || !model) {
    QVUIContainer::RefreshControlForKey(key, except);
    return;
  }
  String value;
  model->GetCurrentValue(kLayoutBooklet, value);
  if (value != L"False") {
    QVUIContainer* page = PageContainer(!qvlayout::IsGangupValue(value));
    if (!page) {
      QVUIContainer::RefreshControlForKey(key, except);
      return;
    }
    page->RefreshAll();
  }
  QVUIContainer::RefreshControlForKey(key, except);
  SyncLayoutChoice();
  RememberModeSettings();
  ShowLayoutPanel(m_current);
  if (session) session->UpdateTonegradeRange();
  EnableControls(true);
}

void QVLayoutControls::RememberChangedKey(const String& key, QVUIBase* source) {
  ZQControlInfo* model = Model();
  if (!model || key == kLayoutBooklet || m_applying) return;
  String value;
  model->GetCurrentValue(kLayoutBooklet, value);
  if (value == L"False") return;
  auto rememberAgain = [&](qvlayout::ModeMemory& memory, const String& k) {
    qvlayout::ForgetKey(k, memory);
    qvlayout::RememberKey(*model, k, memory);
  };
  auto catalogAgain = [&](qvlayout::ModeMemory& memory) {
    String id;
    model->GetCurrentValue(L"*ZQPCMID", id);
    if (id.empty()) return;
    rememberAgain(memory, L"*ZQPCMID");
    if (model->IsConfigModeOn()) rememberAgain(memory, L"*ZQSizeName");
  };
  auto reloadOnPage = [&](bool booklet) {
    if (QVUIContainer* page = PageContainer(booklet))
      if (QVUIBase* control = page->FindControlByKey(key))
        if (control != source) control->LoadValue();
  };
  if (qvlayout::IsGangupValue(value)) {
    rememberAgain(m_gangupMemory, key);
    catalogAgain(m_gangupMemory);
    reloadOnPage(false);
    return;
  }
  if (!m_bookletPanel) return;
  if (model->IsBookletMakerKey(key) || model->HasFlag(key, L"MixedMedia")) rememberAgain(m_bookletMemory, key);
  const bool coverKey = std::any_of(m_coverSettings.begin(), m_coverSettings.end(),
                                    [&](const StringPair& p) { return p.key == key; });
  QVLayoutModePage* modePage = ModePage(true);
  if (coverKey && modePage) modePage->ComputeCoverSettings();
  if (QVUIContainer* page = PageContainer(true)) {
    QVUIBase* control = page->FindControlByKey(key);
    if (!control && key == L"*ZQFold") {
      if (m_bookletPanel->IsShown()) page->RefreshAll();
    } else if (control && control != source) {
      page->RefreshControlForKey(key, source);
    }
  }
  if (key == L"*ZQBookCoverSize" || coverKey) CollectCoverSettings();
  catalogAgain(m_bookletMemory);
  reloadOnPage(true);
}

// ---- the booklet's cover in the mixed media ------------------------------------------------
void QVLayoutControls::CollectCoverSettings() {
  if (m_applying) return;
  m_coverSettings.clear();
  QVLayoutModePage* page = ModePage(true);
  ZQMixedMediaInfo* mm = page ? MainMixedMedia() : nullptr;
  if (!mm) return;
  if (page->IsOneUpPerfect()) page->ApplyCoverSizeChoice();
  int32_t kind = 0;
  std::vector<StringPair> settings;
  if (mm->FindImposeCoverEntry(kind, settings, -1)) m_coverSettings = settings;
}

void QVLayoutControls::ApplyCoverSettings() {
  QVLayoutModePage* page = ModePage(true);
  ZQControlInfo* model = Model();
  if (!page || !model || !page->HasBookletMaker()) return;
  if (m_coverSettings.empty()) {
    RemoveImposeCover();
    return;
  }
  ZQMixedMediaInfo* mm = MainMixedMedia();
  if (mm && mm->GetSettings()) {
    if (page->IsOneUpPerfect()) {
      mm->SetBackCoverSettings(m_coverSettings);
      mm->GetSettings()->SetBackCover(true, -1);
    } else {
      mm->SetFrontCoverSettings(m_coverSettings);
      mm->GetSettings()->SetFrontCover(true, -1);
    }
  }
  ClearCoverCatalog(*model);
}

void QVLayoutControls::RemoveImposeCover() {
  QVSessionMediaPanel* panel = MainMediaPanel();
  ZQMixedMediaInfo* mm = panel ? panel->GetMixedMediaInfo() : nullptr;
  ZQControlInfo* model = Model();
  if (!mm || !mm->GetSettings() || !model) return;
  int32_t kind = 0;
  std::vector<StringPair> settings;
  if (!mm->FindImposeCoverEntry(kind, settings, -1)) return;
  std::vector<StringPair> defaults;
  mm->GetSettings()->BuildDefaultEntrySettings(1, defaults);
  mm->SetFrontCoverSettings(defaults);
  mm->GetSettings()->SetFrontCover(false, -1);
  defaults.clear();
  mm->GetSettings()->BuildDefaultEntrySettings(2, defaults);
  mm->SetBackCoverSettings(defaults);
  mm->GetSettings()->SetBackCover(false, -1);
  ClearCoverCatalog(*model);
  if (auto* container = dynamic_cast<QVUIContainer*>(panel)) container->RefreshControlForKey(L"*ZQMMInUse", nullptr);
}

void QVLayoutControls::StartBookletCover() {
  ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  String id;
  model->GetCurrentValue(L"*ZQPCMID", id);
  if (id.empty() || id == L"-1") return;
  if (model->FindControl(kCoverCatalog)) model->SetCurrentValue(kCoverCatalog, id);
  ZQMixedMediaInfo* mm = MainMixedMedia();
  if (!mm || !mm->GetSettings()) return;
  std::vector<StringPair> settings;
  mm->GetSettings()->BuildDefaultEntrySettings(10, settings);
  KeyValuePairList entry;
  String sizeName;
  model->GetCurrentValue(L"*ZQSizeName", sizeName);
  auto put = [&settings](const StringPair& pair) {
    if (!SetPairValue(settings, pair)) settings.push_back(pair);
  };
  if (model->IsConfigModeOn() && !sizeName.empty() && sizeName != L"-1") {
    session->GetPaperCatalogSizeKeyValues(id, sizeName, entry);
    put(StringPair(L"*ZQSizeName", sizeName));
  } else {
    session->GetPaperCatalogKeyValues(id, entry);
  }
  KeyValuePairList::CopyValuesInto(entry, settings);
  String name;
  model->ValueToDisplayWithSize(L"*ZQPCMID", id, name, -1);
  put(StringPair(L"*ZQPCMID", id));
  put(StringPair(L"*ZQPCName", name));
  mm->SetFrontCoverSettings(settings);
  mm->GetSettings()->SetFrontCover(true, -1);
}

ZQControlInfo* QVLayoutControls::Model() const {
  QVUISession* session = GetUISession(GetInstance());
  return session ? session->GetControlInfo() : nullptr;
}

std::vector<int> QVLayoutControls::SelectedJobs() const {
  std::vector<int> jobs;
  if (ZQControlInfo* model = Model()) model->GetSelectedJobs(jobs);
  return jobs;
}

std::vector<String> QVLayoutControls::ReportedKeys() {
  std::vector<String> keys = m_keys;
  AppendModeKeys(keys);
  return keys;
}

void QVLayoutControls::OnChoice(wxCommandEvent& event) {
  event.Skip();
  const auto& buttons = m_choice->GetButtons();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (static_cast<wxObject*>(buttons[i]) == event.GetEventObject()) {
      // After the button is done with its own click.
      CallAfter([this, i] { ChooseLayout(static_cast<int>(i)); });
      return;
    }
}

bool QVLayoutControls::ChooseLayout(int index) {
  if (m_busy) return true;
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return false;
  m_busy = true;
  QVUISession* session = GetSession();
  qvmain::ReportUsage(L"Layout", {{L"option", m_entries[static_cast<size_t>(index)]}}, {});
  QVFrameBase* frame = FrameOf(this);
  if (index == m_imposeIndex && m_template) {
    RestoreNormalLayout();
    m_current = m_imposeIndex;
    m_choice->SelectIndex(m_imposeIndex);
    ShowLayoutPanel(m_imposeIndex);
    const std::vector<int> jobs = SelectedJobs();
    const int first = jobs.empty() ? -1 : jobs.front();
    String name = m_templateNames.Get(first);
    if (name.empty()) name = qvlayout::kDefaultTemplate;
    m_templateNames.Set(first, name);
    // The control shows the job's template without writing it; applying it
    // asks before a custom imposition is lost.
    m_applying = true;
    m_template->ApplyValueText(name);
    ApplyTemplateChoice();
    m_applying = false;
    NotifyBookletMakerKey(false);
  } else {
    if (m_current == m_imposeIndex && session) {
      m_applying = true;
      session->ApplyImposeTemplate(String());
      m_applying = false;
    }
    if (index != qvlayout::kBooklet) NotifyBookletMakerKey(false);
    if (SwitchLayout(index)) {
      ShowLayoutPanel(index);
      EnableControls(true);
    }
  }
  if (frame) frame->RefreshPresets({});
  UpdateRangeControls();
  m_busy = false;
  return true;
}

void QVLayoutControls::UpdateRangeControls() {
  if (QVUISession* session = GetSession()) {
    session->UpdateClearDryInkRange();
    session->UpdateColorantRangeControls();
  }
}

bool QVLayoutControls::SwitchLayout(int index) {
  ZQControlInfo* model = Model();
  if (!model) return false;
  // What the mode being left holds is what the user comes back to.
  RememberModeSettings();
  if (index == qvlayout::kNormal) {
    m_current = 0;
    if (m_choice->GetSelectedIndex() != 0) m_choice->SelectIndex(0);
    RestoreNormalLayout();
    NotifyKeysChanged(ReportedKeys(), true);
  } else {
    const bool booklet = index == qvlayout::kBooklet;
    auto back = [&] {
      if (m_choice->GetSelectedIndex() != m_current) m_choice->SelectIndex(m_current);
      ShowLayoutPanel(m_current);
    };
    if (!ApplyModeValues(booklet ? m_bookletMemory : m_gangupMemory)) {
      back();
      return false;
    }
    if (!SetBookletMode(booklet)) {
      if (booklet) RestoreNormalLayout();
      back();
      EnableControls(true);
      return false;
    }
    m_current = index;
  }
  if (m_panel) {
    m_panel->RefreshAll();
    m_panel->RefreshAllControls();
  }
  if (QVFrameBase* frame = FrameOf(this)) frame->OnKeyChanged(kLayoutBooklet, nullptr, -1);
  return true;
}

bool QVLayoutControls::SetBookletMode(bool booklet) {
  ZQControlInfo* model = Model();
  if (!model) return false;
  const qvlayout::ModeMemory& memory = booklet ? m_bookletMemory : m_gangupMemory;
  const String remembered = qvlayout::RememberedBookletValue(memory, SelectedJobs().size());
  if (remembered.empty()) RestoreNormalLayout();
  for (const wchar_t* key : {L"*ZQCoverSizePCMID", L"*ZQCoverSizePCSizeName"})
    if (model->FindControl(key)) model->SetCurrentValue(key, L"-1");
  // The gang-up page's duplex control commits nothing while the switch
  // writes; the suppression always ends with the switch, so that no later
  // edit of the user's is dropped.
  QVUIBase* duplex = nullptr;
  if (m_gangupPanel)
    for (wxWindow* w : m_gangupPanel->GetChildren())
      if (auto* control = dynamic_cast<QVUIBase*>(w))
        if (control->GetKey() == L"*ZQDuplex") duplex = control;
  if (duplex) duplex->SetPending(true);
  struct EndSuppression {
    QVUIBase* control;
    ~EndSuppression() {
      if (control) control->SetPending(false);
    }
  } endSuppression{duplex};
  const qvlayout::ModeSwitch change = qvlayout::DecideModeSwitch(remembered, booklet);
  String value;
  if (change.defaultPageSize && model->GetCurrentValue(L"*PageSize", value) == 0 && value.empty()) {
    String initial;
    if (model->GetPageSizePPDDefault(initial) >= 0 && !initial.empty()) model->SetCurrentValue(L"*PageSize", initial);
  }
  value.clear();
  if (change.duplexOff && model->FindControl(L"*ZQDuplex") && model->GetCurrentValue(L"*ZQDuplex", value) == 0 &&
      value.empty())
    model->SetCurrentValue(L"*ZQDuplex", L"False");
  if (change.restoreNormal && !remembered.empty()) RestoreNormalLayout();
  const int32_t status = model->SetCurrentValue(kLayoutBooklet, change.value);
  if (status == ZQ_CONSTRAINED || status == ZQ_EXCLUDED_BY_PREFERENCE) {
    m_busy = true;
    const bool accepted = ResolveConflict(this, false);
    m_busy = false;
    if (!accepted) return false;
  }
  bool result = true;
  if (change.applyRemembered) result = ApplyModeValues(memory);
  if (m_bookletMaker3 && change.value == L"TwoUp" && model->FindControl(L"*ZQBookCoverEnabled"))
    model->SetCurrentValue(L"*ZQBookCoverEnabled", L"True");
  // A one-up perfect-bound booklet that took nothing remembered works its
  // cover size out anew.
  if (!change.applyRemembered)
    if (QVLayoutModePage* page = ModePage(true))
      if (page->IsOneUpPerfect()) page->RefreshCoverSize(true);
  // A first booklet takes the job's catalog entry as its cover's.
  if (booklet && remembered.empty()) StartBookletCover();
  if (QVFrameBase* frame = FrameOf(this)) frame->OnKeyChanged(kLayoutBooklet, nullptr, -1);
  return result;
}

bool QVLayoutControls::ApplyModeValues(const qvlayout::ModeMemory& memory) {
  ZQControlInfo* model = Model();
  if (!model) return false;
  const bool saved = m_applying;
  m_applying = true;
  if (!memory.empty()) qvlayout::WriteBack(*model, memory);
  ApplyCoverSettings();
  m_applying = saved;
  if (!saved) RefreshControlForKey(kLayoutBooklet, nullptr);
  return true;
}

void QVLayoutControls::RememberModeSettings() {
  ZQControlInfo* model = Model();
  if (!model || !m_bookletMaker3 || m_applying) return;
  QVUISession* session = GetSession();
  const int32_t host = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  QVLayoutModePage* page = ModePage(true);
  const bool cover = page && MainMediaPanel();
  if (cover && !page->IsOneUpPerfect() && model->FindControl(L"*ZQBookCoverSize")) {
    String initial;
    if (model->GetPPDDefault(L"*ZQBookCoverSize", initial) >= 0) model->SetCurrentValue(L"*ZQBookCoverSize", initial);
  }
  String value;
  model->GetCurrentValue(kLayoutBooklet, value);
  if (value.empty() || value == L"False") {
    if (cover) RemoveImposeCover();
    return;
  }
  if (qvlayout::IsGangupValue(value)) {
    if (cover) RemoveImposeCover();
    qvlayout::RememberModeKeys(*model, host, m_gangupMemory);
    RefreshScaling();
    return;
  }
  qvlayout::RememberModeKeys(*model, host, m_bookletMemory);
  RefreshScaling();
  if (cover) {
    page->ComputeCoverSettings();
    CollectCoverSettings();
  }
}

void QVLayoutControls::RefreshScaling() {
  ZQControlInfo* model = Model();
  QVUIBase* scale = FindControlByKey(L"*ZQScale");
  if (!model || !scale) return;
  std::vector<String> keys;
  for (const String& key : {model->GetScalingKey(), String(L"*ZQScale")})
    if (model->FindControl(key)) AppendOnce(keys, key);
  ApplyKeyValues(keys);
  scale->LoadValue();
}

void QVLayoutControls::RestoreNormalLayout() {
  ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  JobManager* manager = session ? session->GetJobManager() : nullptr;
  if (!model) return;
  std::vector<String> bookletKeys;
  model->GetSubGroupKeys(L"KDLayout", L"KDBookletMaker", bookletKeys);
  for (const wchar_t* crease : {L"*ZQCrease", L"*ZQCreaseType"})
    if (model->FindControl(crease)) bookletKeys.push_back(crease);
  if (std::find(bookletKeys.begin(), bookletKeys.end(), String(kLayoutBooklet)) == bookletKeys.end() &&
      model->FindControl(kLayoutBooklet))
    bookletKeys.push_back(kLayoutBooklet);
  const bool saved = m_applying;
  m_applying = true;
  // Each job's own entry, the job alone selected; a key the entry lacks
  // takes the description's default, so that Normal never keeps a booklet
  // type.
  const std::vector<int> selected = SelectedJobs();
  for (int job : selected) {
    model->SetSelectedJobs({job});
    const QVJob* record = manager && job >= 0 && static_cast<size_t>(job) < manager->Jobs().size()
                              ? manager->Jobs()[static_cast<size_t>(job)]
                              : nullptr;
    for (const String& key : bookletKeys) {
      const StringPair* own = nullptr;
      if (record)
        for (const StringPair& p : record->m_szSettings)
          if (p.key == key) own = &p;
      String value;
      if (own) value = own->value;
      else if (model->GetPPDDefault(key, value) < 0) continue;
      if (key == kLayoutBooklet && (value.empty() || value == L"None")) value = L"False";
      if (model->FindControl(key)) model->SetCurrentValue(key, value);
    }
  }
  if (!selected.empty()) model->SetSelectedJobs(selected);
  m_applying = saved;
  std::vector<String> reported = {L"*ZQOutputBin", L"*ZQPBTrimMode"};
  for (const wchar_t* crease : {L"*ZQCrease", L"*ZQCreaseType"})
    if (model->FindControl(crease)) reported.push_back(crease);
  NotifyKeysChanged(reported, true);
  RemoveImposeCover();
  RefreshControlForKey(L"*ZQPCMID", nullptr);
}

void QVLayoutControls::ShowLayoutPanel(int index) {
  const bool modePanel = (index == 1 && m_gangupPanel) || (index == 2 && m_bookletPanel);
  if (m_rowsPanel) m_rowsPanel->Show(!modePanel && index != m_imposeIndex);
  if (m_gangupPanel) m_gangupPanel->Show(index == 1);
  if (m_bookletPanel) m_bookletPanel->Show(index == 2);
  if (m_wizard) m_wizard->Show(index == 2);
  if (m_template) m_template->Show(index == m_imposeIndex);
  if (m_edit) m_edit->Show(index == m_imposeIndex);
  if (index == m_imposeIndex && m_template) {
    if (m_templateListStale && m_singleJob >= 0) ReloadTemplateList();
    FillTemplateChoice();
  }
  // The group is a scrolled window: its room is what its shown rows need.
  SetMinSize(wxDefaultSize);
  if (GetSizer()) SetMinSize(GetSizer()->CalcMin());
  Layout();
  if (m_panel) {
    m_panel->Layout();
    m_panel->FitInside();
  }
  Refresh();
}

void QVLayoutControls::ShowLayoutChoice(int32_t choice) {
  if (choice < 0 || choice >= static_cast<int>(m_entries.size())) return;
  m_choice->SelectIndex(choice);
  ShowLayoutPanel(choice);
}

bool QVLayoutControls::IsImposeInForce() const {
  QVUISession* session = GetSession();
  JobManager* manager = session ? session->GetJobManager() : nullptr;
  ZQControlInfo* model = Model();
  if (!manager || !model) return false;
  const std::vector<int> jobs = SelectedJobs();
  if (!jobs.empty() && manager->GetJobsImposeFlag(jobs)) return true;
  for (int job : jobs) {
    if (manager->GetJobsImposeFlag({job})) return true;
    StringPair pair(kTemplateKey, String());
    model->GetJobValue(job, pair);
    if (!pair.value.empty() && pair.value != qvlayout::kDefaultTemplate) return true;
  }
  return false;
}

void QVLayoutControls::SyncLayoutChoice() {
  if (m_busy) return;
  ZQControlInfo* model = Model();
  if (!model) return;
  if (m_template && !m_applying && IsImposeInForce()) {
    m_current = m_imposeIndex;
  } else {
    String value;
    model->GetCurrentValue(kLayoutBooklet, value);
    m_current = m_bookletMaker3 ? qvlayout::LayoutOfValue(value) : 0;
  }
  if (m_choice->GetSelectedIndex() != m_current) m_choice->SelectIndex(m_current);
  ShowLayoutPanel(m_current);
}

void QVLayoutControls::RefreshAll() {
  QVUIContainer::RefreshAll();
  for (bool booklet : {true, false})
    if (QVUIContainer* page = PageContainer(booklet)) page->RefreshAll();
  const int before = m_current;
  SyncLayoutChoice();
  RememberModeSettings();
  // A page the model brought takes part as one the user chose.
  if (m_current != before) EnableControls(true);
}

void QVLayoutControls::UpdateOutputBinRule() {
  ZQControlInfo* model = Model();
  if (!model || !model->FindControl(L"*ZQOutputBin")) return;
  const bool cover = qvlayout::CoverUsesOutputBin(*model, SelectedJobs());
  bool enabled = false;
  if (!cover && m_outputBinEnabled) {
    model->IsEnabled(L"*ZQOutputBin", enabled);
    m_outputBinEnabled = enabled;
  }
  model->SetEnabled(L"*ZQOutputBin", enabled);
  if (QVFrameBase* frame = FrameOf(this)) frame->EnableKeyControls(L"*ZQOutputBin", !cover);
}

void QVLayoutControls::EnableControls(bool enable) {
  QVUIContainer::EnableControls(enable);
  ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session) return;
  JobManager* manager = session->GetJobManager();
  bool locked = false;
  if (manager && !manager->Jobs().empty()) {
    const std::vector<String>& locks = manager->GetLocks(0);
    locked = std::find(locks.begin(), locks.end(), String(kLayoutBooklet)) != locks.end();
  }
  m_choice->EnableButton(0, qvlayout::IsNormalEnabled(enable, session->IsAnySelectedJobArchived(), locked));
  if (m_bookletMaker3) {
    // Each mode's page takes part only while its mode is chosen.
    const int selected = m_choice->GetSelectedIndex();
    for (int mode : {1, 2}) {
      const bool on = ModesEnabled(enable);
      m_choice->EnableButton(mode, on);
      if (mode == 2 && m_wizard) m_wizard->Enable(on);
      if (wxWindow* page = mode == 1 ? m_gangupPanel : m_bookletPanel) {
        page->Enable(on && selected == mode);
        if (on && selected == mode)
          if (QVUIContainer* container = PageContainer(mode == 2)) container->RefreshAllControls();
      }
    }
    // The customisation host's rule.
    const int32_t host = session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
    bool changes = false;
    const bool modes = qvlayout::ModesEnabledForCustomisation(*model, host, changes);
    if (changes && !modes) {
      EnableLayoutChoice(false, 1);
      EnableLayoutChoice(false, 2);
    }
  }
  UpdateOutputBinRule();
  if (m_template) {
    const std::vector<int> jobs = SelectedJobs();
    bool imposable = false;
    if (jobs.size() == 1) {
      const int job = jobs.front();
      if (job != m_singleJob) {
        m_templateListStale = true;
        m_singleJob = job;
      }
      imposable = manager && manager->IsJobImposable(job) && !model->IsSubsetFinishingInUse(job) &&
                  !model->IsMixedMediaInUseForJob(job);
    } else {
      m_singleJob = -1;
    }
    m_choice->EnableButton(m_imposeIndex, imposable);
    m_template->EnableItems(imposable);
    bool canModify = imposable;
    if (imposable) canModify = session->CanModifyImposeJob(jobs.front());
    m_template->Enable(!imposable || canModify);
    if (m_edit) m_edit->Enable(imposable && canModify);
  }
}

bool QVLayoutControls::ModesEnabled(bool enable) {
  ZQControlInfo* model = Model();
  bool enabled = true;
  if (enable && m_bookletPanel && model && model->FindControl(kLayoutBooklet) &&
      model->IsEnabled(kLayoutBooklet, enabled) >= 0)
    return enabled;
  return enable;
}

void QVLayoutControls::EnableLayoutChoice(bool enable, int32_t choice) {
  QVUISession* session = GetSession();
  if (!session || choice < 0 || choice >= static_cast<int>(m_entries.size())) return;
  if (choice == qvlayout::kNormal) {
    m_choice->EnableButton(0, enable && !session->IsAnySelectedJobArchived());
    return;
  }
  if (!m_bookletMaker3 || choice > qvlayout::kBooklet) return;
  const bool booklet = choice == qvlayout::kBooklet;
  const bool on = ModesEnabled(enable);
  if (wxWindow* page = booklet ? m_bookletPanel : m_gangupPanel) {
    page->Enable(on);
    if (on)
      if (QVUIContainer* container = PageContainer(booklet)) container->RefreshAllControls();
  }
  m_choice->EnableButton(choice, on);
  if (booklet && m_wizard) m_wizard->Enable(on);
}

String QVLayoutControls::GetLayoutSummary(int job) const {
  ZQControlInfo* model = Model();
  if (!model) return String();
  return qvlayout::LayoutSummary(*model, job, m_bookletMaker3, [](const String& s) { return String(Translate(s)); });
}

void QVLayoutControls::ClearMemories() {
  m_bookletMemory.clear();
  m_gangupMemory.clear();
}

// ---- the dialogs ----------------------------------------------------------------------
int QVLayoutControls::RunBookletDialog(wxWindow* parent, bool booklet, int option) {
  m_busy = m_applying = true;
  std::vector<String> changed;
  const int end = DialogRunner() ? DialogRunner()(GetInstance(), parent, booklet, option, changed) : 5101;
  m_busy = m_applying = false;
  if (end == 5100) NotifyKeysChanged(changed, true);
  return end;
}

int QVLayoutControls::RunDialogFromPopup(wxWindow* content, bool booklet) {
  bool fromHere = false;
  for (wxWindow* w = content; w; w = w->GetParent()) fromHere = fromHere || w == this;
  if (!fromHere && !SwitchLayout(booklet ? qvlayout::kBooklet : qvlayout::kGangup)) return 5101;
  const int end = RunBookletDialog(content, booklet, 1);
  if (booklet) AfterBookletMaker();
  if (m_panel) m_panel->RefreshAllControls();
  return end;
}

void QVLayoutControls::AfterBookletMaker() {
  // Also after a cancel: the page and the cover follow what the maker left.
  if (QVLayoutModePage* page = ModePage(true)) page->UpdateTrimValues(false);
  ApplyCoverSettings();
}

void QVLayoutControls::OnButton(wxCommandEvent& event) {
  if (m_wizard && event.GetEventObject() == m_wizard) {
    if (m_busy) return;
    qvmain::TrackViewEvent(L"Launch Booklet Wizard", String());
    const int end = RunBookletDialog(this, true, 1);
    AfterBookletMaker();
    if (m_panel) m_panel->RefreshAllControls();
    if (end == 5100)
      if (QVFrameBase* frame = FrameOf(this)) frame->RefreshPresets({});
    return;
  }
  if (m_edit && event.GetEventObject() == m_edit) {
    if (m_busy) return;
    m_busy = true;
    EditTemplate();
    m_busy = false;
    return;
  }
  // The plug-in's list window answers without a sender; the group's own
  // buttons with these ids go on as before.
  if ((event.GetId() == 5100 || event.GetId() == 5101) && !event.GetEventObject() && m_template) {
    OnListWindowAnswer(event.GetId(), event.GetInt());
    return;
  }
  event.Skip();
}

// ---- templates ------------------------------------------------------------------------
void QVLayoutControls::AfterControlEvent(QVUIBase* control, bool byUser) {
  QVUIContainer::AfterControlEvent(control, byUser);
  if (control == m_template && !m_applying && !m_busy) {
    m_busy = true;
    ApplyTemplateChoice();
    UpdateRangeControls();
    m_busy = false;
  }
}

void QVLayoutControls::ReloadTemplateList() {
  m_templateListStale = true;
  m_templateList.clear();
  QVUISession* session = GetSession();
  const std::vector<int> jobs = SelectedJobs();
  // Without a selected job nothing is read.
  if (!session || jobs.empty()) return;
  String printer;
  session->GetLogicalPrinter(printer);
  KeyValuePairList templates;
  session->GetImposeTemplates(jobs.front(), printer, templates);
  m_templateList = qvlayout::TemplateList(templates, session->HasCustomImposition(0), Stripped(L"Custom Imposition"));
  if (!m_templateList.empty()) m_templateListStale = false;
}

void QVLayoutControls::FillTemplateChoice() {
  ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session || !m_template) return;
  String current;
  model->GetCurrentValue(kTemplateKey, current);
  const String value = qvlayout::InitialTemplateValue(current, session->HasCustomImposition(0));
  if (!m_templateList.empty()) {
    model->ReplaceControlOptions(kTemplateKey, m_templateList);
    // The control's items are the list's names, not the description's.
    wxArrayString texts;
    for (const StringPair& t : m_templateList) texts.Add(t.value);
    m_template->SetItems(texts, true);
  }
  const bool saved = m_applying;
  m_applying = true;
  model->SetCurrentValue(kTemplateKey, value);
  m_template->LoadValue();
  m_applying = saved;
  m_lastTemplate = value;
}

void QVLayoutControls::ApplyTemplateChoice() {
  ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session || !m_template) return;
  const String before = m_lastTemplate;
  // The control's choice into the model (a change from the user's choice
  // is there already).
  m_template->CommitValue();
  String now;
  model->GetCurrentValue(kTemplateKey, now);
  if (session->HasCustomImposition(0) && before == qvlayout::kCustomTemplate && now != before) {
    JobManager* manager = session->GetJobManager();
    const String title = Translate(L"Warning") + L": " + (manager && !manager->Jobs().empty() ? manager->GetJobName(0) : String());
    const int answer = qvos::ShowPrompt(
        Translate(L"This action will delete custom imposition settings of the job.\nDo you wish to continue?"), title,
        wxYES_NO | wxICON_EXCLAMATION, this);
    if (answer != wxYES) {
      const bool saved = m_applying;
      m_applying = true;
      model->SetCurrentValue(kTemplateKey, before);
      m_template->LoadValue();
      m_applying = saved;
      now = before;
    } else {
      session->ApplyImposeTemplate(now);
    }
  } else {
    session->ApplyImposeTemplate(now);
  }
  const std::vector<int> jobs = SelectedJobs();
  m_templateNames.Set(jobs.empty() ? -1 : jobs.front(), now);
  m_lastTemplate = now;
  NotifyBookletMakerKey(false);
}

void QVLayoutControls::EditTemplate() {
  ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session || !m_template) return;
  const std::vector<int> jobs = SelectedJobs();
  if (jobs.empty()) return;
  const int job = jobs.front();
  session->SetImposeTemplateEditing(true);
  String before;
  model->GetCurrentValue(kTemplateKey, before);
  bool pageSizeEnabled = true;
  model->IsEnabled(L"*PageSize", pageSizeEnabled);
  model->SetEnabled(L"*PageSize", true);
  session->OpenImposeUI(job, FrameOf(this), 2, qvlayout::UnitCodeFromName(model->GetCustomUnits()));
  session->SetImposeTemplateEditing(false);
  model->SetEnabled(L"*PageSize", pageSizeEnabled);
  ReloadTemplateList();
  FillTemplateChoice();
  String value;
  model->GetCurrentValue(kTemplateKey, value);
  if (value.empty() || IsEmptyString(value)) {
    value = qvlayout::kDefaultTemplate;
    model->SetCurrentValue(kTemplateKey, value);
    session->ApplyImposeTemplate(value);
  }
  m_templateNames.Set(job, value);
  if (value != before)
    if (QVFrameBase* frame = FrameOf(this)) frame->RefreshPresets({});
  m_template->LoadValue();
}

bool QVLayoutControls::OpenTemplateListWindow() {
  ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  if (!model || !session || !m_template || !m_template->GetInnerControl()) return false;
  wxWindow* inner = m_template->GetInnerControl();
  const wxRect at = inner->GetScreenRect();
  const std::pair<int32_t, int32_t> position = qvlayout::PackListPosition(at.x, at.y, at.height);
  std::vector<String> texts;
  for (const StringPair& t : m_templateList) texts.push_back(t.value);
  const int selected = m_template->GetSelectedIndex();
  wxString shown;
  m_template->GetValueText(shown);
  if (!session->OpenImposeTemplateUI(inner, position, String(shown), texts,
                                     qvlayout::UnitCodeFromName(model->GetCustomUnits())))
    return false;
  m_listRequest.Open(static_cast<int>(texts.size()), selected);
  return true;
}

void QVLayoutControls::OnTemplateArrow(wxCommandEvent& event) {
  if (!OnArrowNotify()) {
    event.Skip();
    return;
  }
  // The face took the press as an open list: it is not one, so that its
  // keys and clicks open the window again.
  if (auto* face = dynamic_cast<CNTextArrow*>(event.GetEventObject())) face->SetOpenFlag(false);
}

bool QVLayoutControls::OnArrowNotify() {
  if (!m_template || m_busy) return false;
  return OpenTemplateListWindow();
}

bool QVLayoutControls::OnListWindowAnswer(int id, int index) {
  if (id != 5100 && id != 5101) return false;
  const bool open = m_listRequest.IsOpen();
  const int chosen = m_listRequest.Answer(id, index);
  // The window ends.
  if (open)
    if (QVUISession* session = GetSession()) session->OpenImposeTemplateUI(nullptr, {0, 0}, String(), {}, 0);
  if (chosen < 0 || !m_template || m_busy) return false;
  m_busy = true;
  m_template->SelectIndex(chosen);
  m_template->CommitValue();
  ApplyTemplateChoice();
  UpdateRangeControls();
  m_busy = false;
  return true;
}

void QVLayoutControls::ResetImposition() {
  ClearMemories();
  if (QVUISession* session = GetSession()) session->ApplyImposeTemplate(String());
  m_templateNames.Clear(SelectedJobs());
}

// ---- the tab page ---------------------------------------------------------------------
QVLayoutPanel::QVLayoutPanel(int instance, wxWindow* parent, const StringPair& pane)
    : QVGroupPanel(instance, parent, pane.key, pane.value) {}

QVUIContainer* QVLayoutPanel::MakePageGroup(const std::vector<String>& keys) {
  m_layout = new QVLayoutControls(GetInstance(), this, keys);
  return m_layout;
}

bool QVLayoutPanel::ShowsSubGroup(const String& subGroup) {
  ZQControlInfo* model = GetModel();
  return !(model && model->m_iBMVersion >= 30 && subGroup == L"KDBookletMaker");
}

bool QVLayoutPanel::OnReset(const String& label) {
  if (!QVGroupPanel::OnReset(label)) return false;
  if (m_layout) {
    m_layout->ClearMemories();
    m_layout->SyncLayoutChoice();
  }
  return true;
}

bool QVLayoutPanel::ResetImposition() {
  if (m_layout) m_layout->ResetImposition();
  return true;
}

bool QVLayoutPanel::ValidateControls() {
  if (m_layout && !m_layout->ValidateModePages()) return false;
  return QVGroupPanel::ValidateControls();
}

void QVLayoutPanel::CollectKeys(std::vector<String>& keys) {
  QVGroupPanel::CollectKeys(keys);
  if (m_layout) m_layout->AppendModeKeys(keys);
}

void QVLayoutPanel::CollectAllKeys(std::vector<String>& keys) {
  QVGroupPanel::CollectAllKeys(keys);
  if (m_layout) m_layout->AppendModeKeys(keys, true);
}

void QVLayoutPanel::ApplyDisplayUnits() {
  if (m_layout) m_layout->ApplyModeUnits();
  QVGroupPanel::ApplyDisplayUnits();
}

void QVLayoutPanel::SetIgnoreControlEvents(bool ignore) {
  QVGroupPanel::SetIgnoreControlEvents(ignore);
  if (m_layout) m_layout->SetIgnoreControlEvents(ignore);
}

void QVLayoutPanel::RefreshMediaControls(bool notify) {
  if (!m_layout) {
    QVGroupPanel::RefreshMediaControls(notify);
    return;
  }
  // The page's media refresh is the Layout group's, over all its keys.
  m_layout->RestoreJobTemplates();
  QVGroupPanel::RefreshMediaControls(false);
  m_layout->FinishMediaRefresh(notify);
}

QVGroupPanel* NewLayoutPage(int instance, wxWindow* parent, const StringPair& pane) {
  return new QVLayoutPanel(instance, parent, pane);
}

void InstallLayoutTab() { SetPageMaker(qvmain::PageClass::Layout, &NewLayoutPage); }
