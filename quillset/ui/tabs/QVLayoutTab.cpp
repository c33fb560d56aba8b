// The Layout tab's controls: their making, the container's operations over
// the tab's own keys and its mode pages, and the settings remembered per mode.
#include "quillset/ui/tabs/QVLayoutTab.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/registry/QVCtrlData.h"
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
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// Builds the Layout tab and keeps its own rows and its two mode pages, gang-up and booklet, in
// step with the model. Container operations such as validating, collecting keys and changing units
// deal with the mode pages or their keys as well as the base container. A changed setting arrives
// in RefreshControlForKey: *ZQRIPBooklet reloads the page of the new mode and the choice, while
// other keys pass through RememberChangedKey into the memory of the mode in force. m_applying
// marks writes the tab makes itself, which must not be remembered as the user's. The maker held
// here has to be set before a tab is constructed.
qv::Seam<QVLayoutControls::ModePanelMaker>& PanelMaker() {
  static qv::Seam<QVLayoutControls::ModePanelMaker> maker;
  return maker;
}

}  // namespace

// Reaches only tabs built afterwards: the constructor calls the maker once per page, and an
// existing tab keeps the pages it has.
QVLayoutControls::ModePanelMaker QVLayoutControls::SetModePanelMaker(ModePanelMaker maker) {
  return PanelMaker().Set(std::move(maker));
}

// A key keeps the place where it was first added, so the order of the appends decides the order of
// the list.
void QVLayoutControls::AppendOnce(std::vector<String>& keys, const String& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

int32_t QVLayoutControls::WriteForPick(const String& key, const String& value) {
  QVUISession* session = GetSession();
  if (!session) return ZQ_FAILED;
  return session->ApplyChange(QVUISession::Change::Alone(key, value)).status;
}

void QVLayoutControls::ClearCoverCatalog(const ZQControlInfo& model) {
  // The cover went into the mixed media or out of the layout.
  for (const wchar_t* key : {kCoverCatalog, kCoverSizeName})
    if (model.FindControl(key)) WriteForPick(key, L"-1");
}

// The order matters: the entries come before the choice list, the pages before the trim calculator
// that looks for them, and the reading of the mode comes last, when the controls exist. Session,
// model, server and job manager may each be missing, and a default then stands in.
QVLayoutControls::QVLayoutControls(int instance, QVGroupPanel* panel, const std::vector<String>& keys)
    : QVUIContainer(instance, panel),
      m_panel(panel),
      m_templateNames(0),
      m_keys(keys) {
  SetName("layout");
  QVUISession* session = GetSession();
  const ZQControlInfo* model = Model();
  const int32_t host = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  QVServer* server = session ? session->GetServer() : nullptr;
  const bool impose = qvlayout::IsImposeAvailable(host, server != nullptr, server && server->IsImposePluginInstalled());
  // Decides whether the tab has mode pages, a wizard button and a trim calculator at all. Version
  // 30 gives them, 29 does not, nor does a missing model.
  m_bookletMaker3 = model && model->m_iBMVersion >= 30;
  JobManager* manager = session ? session->GetJobManager() : nullptr;
  m_templateNames = qvlayout::TemplateNames(manager ? manager->Jobs().size() : 0);
  m_entries = qvlayout::ChoiceEntries(model ? model->m_iBMVersion : 0, impose);
  // Relies on ChoiceEntries putting Impose last: with four entries the index is 3. A new entry
  // added after it would break this.
  m_imposeIndex = impose ? static_cast<int>(m_entries.size()) - 1 : -1;

  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  wxArrayString texts;
  // "Impose" is shown as it stands; the other entries are translated. m_entries keeps the
  // untranslated texts.
  for (const String& e : m_entries) texts.Add(e == L"Impose" ? wxString(e) : Translate(e));
  m_choice =
      new QVUICustomRadios(instance, this, texts, FromDIP(wxSize(34, 16)), String(), String(), qvui::kStyleNoLabel);
  m_choice->SetName("layoutChoice");
  sizer->Add(m_choice, 0, wxEXPAND | wxRIGHT, FromDIP(20));
  auto* column = new wxBoxSizer(wxVERTICAL);
  // The Layout settings' rows.
  auto* rows = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "layoutRows");
  m_rowsPanel = rows;
  m_rows = new wxBoxSizer(wxVERTICAL);
  m_rows->AddSpacer(FromDIP(14));
  // A key for which the factory makes no control gets no row, yet it stays in m_keys and is still
  // reported by ReportedKeys.
  for (const String& key : keys)
    if (QVUIBase* control = MakeSettingControl(this, rows, key, qvui::kStyleStateIcons)) {
      Register(control);
      control->LoadValue();
      m_rows->Add(control, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
    }
  rows->SetSizer(m_rows);
  column->Add(rows, 0, wxEXPAND);
  if (m_bookletMaker3) {
    // Without a maker both page pointers stay null, and the wizard button is made all the same.
    // Later code therefore tests the pages and not m_bookletMaker3.
    if (PanelMaker()) {
      m_gangupPanel = PanelMaker()(instance, this, false);
      m_bookletPanel = PanelMaker()(instance, this, true);
    }
    if (m_gangupPanel) column->Add(m_gangupPanel, 1, wxEXPAND);
    m_wizard = MakeKept<wxButton>(this, wxID_ANY, Translate(L"Launch Wizard") + L"...");
    m_wizard->SetName("wizard");
    column->Add(m_wizard, 0, wxLEFT | wxTOP, FromDIP(2));
    if (m_bookletPanel) column->Add(m_bookletPanel, 1, wxEXPAND);
    // Must follow the making of the booklet page, which is the one that receives the calculator.
    OpenTrimCalculator();
  }
  if (impose) {
    m_template = new QVUIComboBox(instance, this, kTemplateKey, qvui::kStyleItemBitmap | qvui::kStyleStateIcons);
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
  // Button events travel up to the parent windows, so this one binding hears both the wizard and
  // the template editor button.
  Bind(wxEVT_BUTTON, &QVLayoutControls::OnButton, this);
  // The bin's enabled state is taken over only when the model has the control and the query
  // succeeds; otherwise m_outputBinEnabled keeps its initial true.
  if (model) {
    bool enabled = true;
    if (model->FindControl(L"*ZQOutputBin") && model->IsEnabled(L"*ZQOutputBin", enabled) >= 0)
      m_outputBinEnabled = enabled;
  }
  const std::vector<int> jobs = SelectedJobs();
  // Holds a job only when exactly one is selected: {4} gives 4, while {4, 5} and an empty
  // selection give -1.
  m_singleJob = jobs.size() == 1 ? jobs.front() : -1;
  SyncLayoutChoice();
  RememberModeSettings();
  EnableControls(true);
}

// The page is a child window and outlives m_calculator, because members are destroyed before the
// window base class deletes its children. The pointer has to be taken from the page first.
QVLayoutControls::~QVLayoutControls() {
  if (QVLayoutModePage* page = ModePage(true)) page->SetTrimCalculator(nullptr);
  // Closed only while it is still the one this tab opened.
  if (m_openedCalculator && BookTrimCalculator::IsOpen() && BookTrimCalculator::GetOpenCount() == m_openedCalculator)
    BookTrimCalculator::Close();
  ResetBookTrimTables();
}

// Does nothing unless the booklet page answers QVLayoutModePage, holds the booklet maker and the
// model has *ZQBookTrimType. m_calculator stays null when the opening fails, so GetTrimCalculator
// may return null.
void QVLayoutControls::OpenTrimCalculator() {
  QVLayoutModePage* page = ModePage(true);
  const ZQControlInfo* model = Model();
  if (!page || !model || !page->HasBookletMaker() || !model->FindControl(L"*ZQBookTrimType")) return;
  if (!BookTrimCalculator::Open(GetInstance(), model)) return;
  // Marks this opening as the tab's own. If the count is 3 here and a later opening makes it 4,
  // the destructor finds the two unequal and leaves the calculator open.
  m_openedCalculator = BookTrimCalculator::GetOpenCount();
  m_calculator = std::make_unique<bmrules::ProcessBookletCalculator>();
  page->SetTrimCalculator(m_calculator.get());
}

// Null both for a page that was not made and for one that is no settings container, so callers
// need a single test.
QVUIContainer* QVLayoutControls::PageContainer(bool booklet) const {
  return dynamic_cast<QVUIContainer*>(booklet ? m_bookletPanel : m_gangupPanel);
}

// Independent of PageContainer: a page may be a container without answering this interface, and
// each caller checks the one it needs.
QVLayoutModePage* QVLayoutControls::ModePage(bool booklet) const {
  return dynamic_cast<QVLayoutModePage*>(booklet ? m_bookletPanel : m_gangupPanel);
}

QVSessionMediaPanel* QVLayoutControls::MainMediaPanel() const {
  QVFrameBase* frame = FindFrameOf(const_cast<QVLayoutControls*>(this));
  return frame ? frame->GetMediaPanel() : nullptr;
}

const ZQMixedMediaInfo* QVLayoutControls::MainMixedMedia() const {
  QVSessionMediaPanel* panel = MainMediaPanel();
  return panel ? panel->GetMixedMediaInfo() : nullptr;
}

// ---- the container's operations ---------------------------------------------------------
bool QVLayoutControls::ValidateModePages() {
  // The gang-up page is asked first and the first failure ends the check. A hidden page is
  // skipped, so values of a mode that is not in use cannot block the user.
  for (bool booklet : {false, true}) {
    wxWindow* page = booklet ? m_bookletPanel : m_gangupPanel;
    if (QVUIContainer* container = PageContainer(booklet))
      if (page->IsShown() && !container->ValidateControls()) return false;
  }
  return true;
}

// When a mode page fails, the tab's own controls are not validated any more.
bool QVLayoutControls::ValidateControls() { return ValidateModePages() && QVUIContainer::ValidateControls(); }

// Without a model only the template key can be added, and that only when the tab has a template
// control.
void QVLayoutControls::AppendModeKeys(std::vector<String>& keys, bool media) {
  const ZQControlInfo* model = Model();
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

// The units are written before the trim values are updated, so that the booklet page works them
// out in the new units. The gang-up page is updated even when there is no booklet page.
void QVLayoutControls::ApplyModeUnits() {
  const ZQControlInfo* model = Model();
  if (m_bookletPanel && model) {
    const String units = model->GetCustomUnitsKey();
    // Set-up: the booklet page works in the display units.
    if (model->FindControl(units)) GetSession()->WriteValue(units, model->GetDisplayUnits());
    if (QVLayoutModePage* page = ModePage(true)) page->UpdateTrimValues(false);
  }
  if (QVLayoutModePage* page = ModePage(false)) page->UpdateTrimValues(false);
}

void QVLayoutControls::ApplyDisplayUnits() {
  ApplyModeUnits();
  QVUIContainer::ApplyDisplayUnits();
}

// The pages are told separately here, since the base call is made for the tab's own controls.
void QVLayoutControls::SetIgnoreControlEvents(bool ignore) {
  for (bool booklet : {false, true})
    if (QVUIContainer* page = PageContainer(booklet)) page->SetIgnoreControlEvents(ignore);
  QVUIContainer::SetIgnoreControlEvents(ignore);
}

// Narrows the job selection to one job at a time, because a template goes to whatever is selected.
// For jobs {2, 5} it selects {2}, then {5}, and at the end {2, 5} again.
void QVLayoutControls::RestoreJobTemplates() {
  QVUISession* session = GetSession();
  const ZQControlInfo* model = Model();
  JobManager* manager = session ? session->GetJobManager() : nullptr;
  if (!m_template || !session || !model || !manager) return;
  const std::vector<int> jobs = SelectedJobs();
  // The earlier value is kept and not assumed false, so a caller that already holds the guard
  // still holds it afterwards.
  const bool saved = m_applying;
  m_applying = true;
  {
    // Ends with the inner block, while m_applying is still true. What it shows then is passed over
    // by RememberChangedKey and does not enter a mode's memory.
    const auto shown = ShownChange();
    for (int job : jobs) {
      StringPair original(kTemplateKey, String());
      model->GetJobOriginalValue(job, original);
      if (!original.value.empty()) {
        // The template is stored for the selected jobs: this one alone.
        GetSession()->States().SelectJobs({job});
        session->ApplyImposeTemplate(original.value);
      } else {
        // A job without an original template gets its default extra settings back, which then have
        // to be applied to take effect.
        manager->RestoreDefaultExtraSettings(job);
        manager->ApplyExtraSettings(job);
      }
    }
    // With no jobs the loop never touched the selection, so there is nothing to put back.
    if (!jobs.empty()) GetSession()->States().SelectJobs(jobs);
  }
  m_applying = saved;
  // Comes after the whole selection is back, so the refresh and the imposed flag cover all the
  // jobs together.
  manager->RefreshJobs(jobs);
  // The window is evaluated again for the jobs: their imposed flag, the
  // print ranges and the built pages.
  if (session->GetUIManager()) session->GetUIManager()->m_bJobsImposed = manager->GetJobsImposeFlag(jobs);
  session->UpdatePrintRangeControls();
  if (QVFrameBase* frame = FindFrameOf(this)) frame->RefreshBuiltPages();
}

// The keys are mentioned before the controls are refreshed. CollectKeys is used, so the page size
// and catalog keys that CollectAllKeys adds are not among them.
void QVLayoutControls::FinishMediaRefresh(bool notify) {
  if (notify) {
    std::vector<String> keys;
    CollectKeys(keys);
    MentionChangedKeys(keys, true);
  }
  RefreshAllControls();
  EnableControls(true);
  SyncLayoutChoice();
  if (QVFrameBase* frame = FindFrameOf(this)) frame->RefreshBuiltPages();
}

// The base is told not to notify, because FinishMediaRefresh does it with the mode keys included.
// The templates come back first, so that the final refresh shows them.
void QVLayoutControls::RefreshMediaControls(bool notify) {
  RestoreJobTemplates();
  QVUIContainer::RefreshMediaControls(false);
  FinishMediaRefresh(notify);
}

void QVLayoutControls::NotifyBookletMakerKey(bool suppress) {
  const ZQControlInfo* model = Model();
  QVFrameBase* frame = FindFrameOf(this);
  if (!m_bookletPanel || suppress || !model || !frame) return;
  // A tab without a group panel passes -1 as its index.
  const int tab = m_panel ? frame->FindTabIndex(m_panel->GetGroupName()) : -1;
  frame->ShowKeyOutsidePage(model->GetPageSizeKey(), tab);
}

void QVLayoutControls::RefreshControlForKey(const String& key, QVUIBase* except) {
  const ZQControlInfo* model = Model();
  QVUISession* session = GetSession();
  // Only *ZQRIPBooklet can change the mode. Every other key is remembered and shown, and the
  // choice and visible page stay as they are.
  if (key != kLayoutBooklet) {
    RememberChangedKey(key, except);
    QVUIContainer::RefreshControlForKey(key, except);
    QVLayoutModePage* page = ModePage(true);
    // Only for a page-size change made by a control outside this tab; a null source does not count
    // as one. A one-up perfect-bound booklet then reads its cover again too.
    if (page && except && !ContainsControl(except) && key == page->GetPageSizeKey()) {
      page->RefreshKeyControl(key, true);
      if (page->IsOneUpPerfect()) CollectCoverSettings();
    }
    return;
  }
  ApplyDependentSettings(key);
  if (session) session->UpdatePrintRangeControls();
  // During the tab's own writes only the base refresh runs; the choice, the memories and the
  // visible page are left to the code that holds the guard.
  if (m_applying || !model) {
    QVUIContainer::RefreshControlForKey(key, except);
    return;
  }
  String value;
  model->GetCurrentValue(kLayoutBooklet, value);
  // "False" is Normal and needs no page. For any other value the mode's page is reloaded before
  // the choice is moved to it.
  if (value != L"False") {
    QVUIContainer* page = PageContainer(!qvlayout::IsGangupValue(value));
    // Without a page for the mode the choice, the memories and the shown panel stay untouched.
    if (!page) {
      QVUIContainer::RefreshControlForKey(key, except);
      return;
    }
    page->RefreshAll();
  }
  QVUIContainer::RefreshControlForKey(key, except);
  // The choice follows the model first; the panel shown below is picked by m_current, so it must
  // come after this.
  SyncLayoutChoice();
  RememberModeSettings();
  ShowLayoutPanel(m_current);
  if (session) session->UpdateTonegradeRange();
  EnableControls(true);
}

// Which memory is written depends on the mode in the model at this moment. In Normal nothing is
// remembered, nor is *ZQRIPBooklet itself, since it selects the mode.
void QVLayoutControls::RememberChangedKey(const String& key, QVUIBase* source) {
  const ZQControlInfo* model = Model();
  if (!model || key == kLayoutBooklet || m_applying) return;
  String value;
  model->GetCurrentValue(kLayoutBooklet, value);
  if (value == L"False") return;
  // The old entry goes first, so that the value remembered is the one now in the model.
  auto rememberAgain = [&](qvlayout::ModeMemory& memory, const String& k) {
    qvlayout::ForgetKey(k, memory);
    qvlayout::RememberKey(*model, k, memory);
  };
  // A changed setting may go with another catalog medium, so the catalog keys are remembered again
  // after it. An empty id leaves the earlier entries alone.
  auto catalogAgain = [&](qvlayout::ModeMemory& memory) {
    String id;
    model->GetCurrentValue(L"*ZQPCMID", id);
    if (id.empty()) return;
    rememberAgain(memory, L"*ZQPCMID");
    if (model->IsConfigModeOn()) rememberAgain(memory, L"*ZQSizeName");
  };
  // The control that made the change is skipped; it holds the value already.
  auto reloadOnPage = [&](bool booklet) {
    if (QVUIContainer* page = PageContainer(booklet))
      if (QVUIBase* control = page->FindControlByKey(key))
        if (control != source) control->LoadValue();
  };
  // Gangup remembers whatever key changed, whereas Booklet below takes only the booklet maker's
  // keys and those flagged MixedMedia.
  if (qvlayout::IsGangupValue(value)) {
    rememberAgain(m_gangupMemory, key);
    catalogAgain(m_gangupMemory);
    reloadOnPage(false);
    return;
  }
  if (!m_bookletPanel) return;
  if (model->IsBookletMakerKey(key) || model->HasFlag(key, L"MixedMedia")) rememberAgain(m_bookletMemory, key);
  // A key counts as the cover's when it is in the settings last collected, so an empty
  // m_coverSettings matches none.
  const bool coverKey = std::any_of(m_coverSettings.begin(), m_coverSettings.end(),
                                    [&](const StringPair& p) { return p.key == key; });
  QVLayoutModePage* modePage = ModePage(true);
  if (coverKey && modePage) modePage->ComputeCoverSettings();
  if (QVUIContainer* page = PageContainer(true)) {
    QVUIBase* control = page->FindControlByKey(key);
    // When the page has no control of its own for the fold, the page as a whole is refreshed, but
    // only while it is visible.
    if (!control && key == L"*ZQFold") {
      if (m_bookletPanel->IsShown()) page->RefreshAll();
    } else if (control && control != source) {
      page->RefreshControlForKey(key, source);
    }
  }
  // Comes after the page has worked out its cover, so that the collected settings are the new
  // ones.
  if (key == L"*ZQBookCoverSize" || coverKey) CollectCoverSettings();
  catalogAgain(m_bookletMemory);
  reloadOnPage(true);
}

// The caller must keep the result in a variable: the group ends when the object is destroyed, so a
// discarded result would group nothing.
std::optional<qvchange::ChangeSink::Batch> QVLayoutControls::ShownChange() const {
  std::optional<qvchange::ChangeSink::Batch> batch;
  if (QVUISession* session = GetSession()) batch.emplace(session->BeginShownChange());
  return batch;
}

// Looked up at each call and not stored, so callers test it each time. A non-null model implies
// that the instance has a session.
const ZQControlInfo* QVLayoutControls::Model() const {
  QVUISession* session = GetUISession(GetInstance());
  return session ? session->GetControlInfo() : nullptr;
}

std::vector<int> QVLayoutControls::SelectedJobs() const {
  std::vector<int> jobs;
  if (const ZQControlInfo* model = Model()) model->GetSelectedJobs(jobs);
  return jobs;
}

// Starts from the keys the tab was given and not from its controls, then adds the mode keys not
// yet in the list.
std::vector<String> QVLayoutControls::ReportedKeys() {
  std::vector<String> keys = m_keys;
  AppendModeKeys(keys);
  return keys;
}

// The translation is handed in as a function, so the summary rules need not know the user
// interface's texts.
String QVLayoutControls::GetLayoutSummary(int job) const {
  const ZQControlInfo* model = Model();
  if (!model) return String();
  return qvlayout::LayoutSummary(*model, job, m_bookletMaker3, [](const String& s) { return String(Translate(s)); });
}

void QVLayoutControls::ClearMemories() {
  m_bookletMemory.clear();
  m_gangupMemory.clear();
}
