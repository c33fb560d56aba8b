/*
 * Holds the pages of the main window, chooses the class of each, and passes key changes, lock and
 * show states and validation on to them. CreatePages makes a hidden page for each panel group the
 * host uses, and a page's controls are normally built only when it is first shown. Most of the
 * forwarding therefore tests IsBuilt. Page makers and the Quick Access dialog are installed from
 * outside through replaceable functions, and the session is looked up by number at each use, so a
 * null session or model has to be expected everywhere.
 */
#include "quillset/ui/mainwindow/QVGroupContainer.h"

#include <map>
#include <utility>

#include <wx/button.h>
#include <wx/sizer.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/mainwindow/HintCtrl.h"
#include "quillset/ui/mainwindow/QuickAccess.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QuickAccessRules.h"
#include "quillset/ui/mainwindow/SummaryPage.h"
#include "quillset/ui/mainwindow/TabPages.h"

namespace {

// The makers by page class; the main window's own pages until others are
// installed.
qv::KeyedSeam<qvmain::PageClass, QVPageMaker>& PageMakers() {
  // Built on the first call and shared by all containers. There is no maker for the Plain class,
  // because CreatePanel makes those pages itself.
  static qv::KeyedSeam<qvmain::PageClass, QVPageMaker> makers = [] {
    qv::KeyedSeam<qvmain::PageClass, QVPageMaker> own;
    own.Set(qvmain::PageClass::Basic, NewQuickAccessPage);
    own.Set(qvmain::PageClass::Details, NewSummaryPage);
    own.Set(qvmain::PageClass::Tools, NewToolsPage);
    own.Set(qvmain::PageClass::About, NewAboutPage);
    own.Set(qvmain::PageClass::Printer, NewPrinterPage);
    return own;
  }();
  return makers;
}

// The most negative 32-bit value, which GetKeyLabel and ValueToDisplay return on failure. Success
// is 0.
constexpr int32_t kNoConversion = static_cast<int32_t>(0x80000000u);

}  // namespace

// Makers are looked up when a page is created, so a new one affects only pages made after this
// call.
QVPageMaker SetPageMaker(qvmain::PageClass pageClass, QVPageMaker maker) {
  return PageMakers().Set(pageClass, std::move(maker));
}

// ---- the Quick Access page ---------------------------------------------------
namespace {

// Empty until a runner is installed, and while it is empty the Quick Access page gets no Customize
// button.
qv::Seam<QVQuickAccessDialogRunner>& QuickAccessDialogRunner() {
  static qv::Seam<QVQuickAccessDialogRunner> runner;
  return runner;
}

}  // namespace

QVQuickAccessDialogRunner SetQuickAccessDialogRunner(QVQuickAccessDialogRunner runner) {
  return QuickAccessDialogRunner().Set(std::move(runner));
}

// The page of the user's chosen shortcuts. Its keys and sub-groups come from a stored list and not
// from a panel group, so after the list is customized the whole page has to be rebuilt.
class QVQuickAccessPage : public QVGroupPanel {
 public:
  QVQuickAccessPage(int session, wxWindow* parent, const String& group, const String& title)
      : QVGroupPanel(session, parent, group, title) {
    Bind(HintClosedEvent, &QVQuickAccessPage::OnHintClosed, this);
  }
  HintCtrl* GetHint() const { return m_hint; }

 protected:
  // The user's shortcut list (the model's defaults while it is empty).
  void GetPageKeys(std::vector<String>& keys) override {
    const ZQControlInfo* model = GetModel();
    if (!model) return;
    keys = ShortcutList(*model);
    std::vector<String> subGroups;
    // The split separates the names of sub-groups from the keys. This method keeps the keys and
    // drops the sub-groups, while GetPageSubGroups makes the same split and keeps the other half.
    qvmain::SplitShortcutKeys(*model, keys, subGroups);
  }

  // The sub-groups the list names, each from the panel group that holds it.
  void GetPageSubGroups(std::vector<PageSubGroup>& out) override {
    const ZQControlInfo* model = GetModel();
    if (!model) return;
    std::vector<String> keys = ShortcutList(*model), subGroups;
    qvmain::SplitShortcutKeys(*model, keys, subGroups);
    for (const String& sub : subGroups) {
      const String group = qvjob::FindGroupOfSubPane(*model, sub);
      String text;
      // A sub-group that belongs to no panel group, or whose text cannot be read, is left out, so
      // an outdated entry in the list gives no empty section.
      if (group.empty() || model->GetSubGroupText(group, sub, text) < 0) continue;
      out.push_back({group, StringPair(sub, text)});
    }
  }

  void AddHeaderButtons(QVGroupPanelHeader& header) override {
    if (!QuickAccessDialogRunner() || IsBasicXPSDriver()) return;
    QVUISession* session = GetSession();
    // The id comes from the session's resource manager when there is one, and from wxWidgets
    // otherwise.
    const int id = session && session->GetResourceManager() ? static_cast<int>(session->GetResourceManager()->NewControlID())
                                                            : wxWindow::NewControlId();
    wxButton* button = header.AddButton(id, Translate(L"Customize") + L"...");
    button->Bind(wxEVT_BUTTON, &QVQuickAccessPage::OnCustomize, this);
  }

  // The hint over an empty row, at the right, unless it was dismissed.
  void AddPageTop(wxBoxSizer& sizer) override {
    // Any stored value other than 0 means that the hint was dismissed. It is then not created, and
    // m_hint stays null.
    if (!IsHintHostKind(HostKind()) || IsBasicXPSDriver() ||
        qvmain::ReadQuickAccessHint(HostKind(), QVFrame::GetLibraryFolder()) != 0)
      return;
    m_hint = new HintCtrl(this, Translate(L"Click the customize button to add your favorite print settings to this tab"));
    auto* grid = new wxFlexGridSizer(2, 1, FromDIP(40), 0);
    grid->AddGrowableRow(1);
    grid->Add(m_hint, 0, wxEXPAND | wxALIGN_RIGHT);
    grid->AddStretchSpacer(1);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(grid, 0, wxALIGN_RIGHT);
    sizer.Add(box, 0, wxALIGN_RIGHT | wxRIGHT, FromDIP(10));
  }

 private:
  static bool IsHintHostKind(int32_t kind) { return qvmain::IsHintHostKind(kind); }
  // Without a session or a UI manager the page behaves as in the kHostOPD host.
  int32_t HostKind() {
    QVUISession* session = GetSession();
    return session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  }
  bool IsBasicXPSDriver() {
    const ZQControlInfo* model = GetModel();
    return model && FindPairValue(model->m_szZQSpecialOptions, L"*ZQIsBasicXPSDrvr") == L"True";
  }
  // Read from the configuration at each call and not kept, so a rebuilt page picks up the list as
  // it is then.
  std::vector<String> ShortcutList(const ZQControlInfo& model) {
    QVUIConfig* config = GetSession() ? GetSession()->GetUIConfig() : nullptr;
    return qvmain::QuickAccessList(model, config ? config->m_basicControlKeys : std::vector<String>());
  }

  void OnHintClosed(wxCommandEvent&) {
    // The dismissal is stored per host kind and library folder, so closing the hint in one host
    // leaves that of another kind to its own setting.
    qvmain::WriteQuickAccessHint(HostKind(), QVFrame::GetLibraryFolder());
    Layout();
  }

  void OnCustomize(wxCommandEvent&) {
    // A hint still showing goes first (it stores that it was dismissed).
    if (m_hint && m_hint->IsShown() && qvmain::ReadQuickAccessHint(HostKind(), QVFrame::GetLibraryFolder()) == 0)
      m_hint->Close();
    // A local copy keeps the runner alive while its dialog is open, even if another one is
    // installed in the meantime.
    const QVQuickAccessDialogRunner runner = QuickAccessDialogRunner().Get();
    // Without a runner the result counts as Cancel, and the page is only repainted.
    const int result = runner ? runner(GetInstance(), this) : ID_DIALOG_CANCEL;
    QVFrameBase* frame = FindFrameOf(this);
    if (result != ID_DIALOG_OK || !frame) {
      Refresh();
      return;
    }
    // The page is made anew from the stored list once this click is over.
    const int index = frame->GetGroupContainer() ? frame->GetGroupContainer()->PageIndexOfWindow(this) : -1;
    const int session = GetInstance();
    // The rebuild replaces this page while its own button is still handling the click, so it is
    // queued on the frame's window. The lambda takes the index and the session number but not
    // this, since the page may be gone when it runs.
    frame->GetFrameWindow()->CallAfter([frame, index, session] {
      // The session is looked up again by number, because it may have ended between the click and
      // this call.
      QVUISession* s = GetUISession(session);
      QVResourceManager* ids = s ? s->GetResourceManager() : nullptr;
      // The id mode is switched only around the rebuild and set to 1 again right after it, so that
      // controls made later are not created under the rebuild's mode.
      if (ids) ids->SetIDMode(2, false);
      frame->RebuildPage(index);
      if (ids) ids->SetIDMode(1, false);
    });
  }

  // A child window of the page, which wxWidgets destroys along with it. Null when no hint was
  // made, so it is tested before use.
  HintCtrl* m_hint = nullptr;
};

QVGroupPanel* NewQuickAccessPage(int session, wxWindow* parent, const StringPair& panel) {
  return new QVQuickAccessPage(session, parent, panel.key, panel.value);
}

// ---- QVGroupContainer ----------------------------------------------------------
QVGroupContainer::QVGroupContainer(int session) : m_session(session) {}

QVGroupContainer::~QVGroupContainer() = default;

QVUISession* QVGroupContainer::Session() const { return GetUISession(m_session); }

const ZQControlInfo* QVGroupContainer::Model() const {
  QVUISession* session = Session();
  return session ? session->GetControlInfo() : nullptr;
}

// Any index outside the list gives null, including the -1 from FindPageIndex, so the two can be
// chained without a test in between.
QVGroupPanel* QVGroupContainer::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

// Makes the pages but shows none and does not set the current index; SetCurrentPage does that.
// Without a model no pages are made.
void QVGroupContainer::CreatePages(wxWindow* parent, int32_t hostKind) {
  QVUISession* session = Session();
  const ZQControlInfo* model = Model();
  if (!model) return;
  std::vector<StringPair> groups;
  model->GetVisibleGroups(groups, true);
  QVUIConfig* config = session ? session->GetUIConfig() : nullptr;
  m_initial = qvmain::InitialPageIndex(hostKind, config ? config->m_activePanel : 0);
  for (const StringPair& g : groups) {
    if (qvmain::SkipsPanelGroup(g.key, hostKind, model->GetCDIVersion(), model->GetCDIMaxN())) continue;
    QVGroupPanel* page = CreatePanel(parent, g);
    if (!page) continue;
    // The VKR host locks and hides whole tabs from each page's title row.
    page->SetTabButtons(hostKind == kHostVKR && g.key.CmpNoCase(L"KDBasic") != 0);
    page->SetResetButton(qvmain::HasTabResetButton(hostKind));
    // Every page starts hidden, so that only the one chosen by SetCurrentPage is ever visible.
    page->Hide();
    m_pages.push_back(page);
  }
  QVGroupPanel* first = GetPage(m_initial);
  if (!first) return;
  // If the window opens on the KDSummary group, every page is built at once. Otherwise only the
  // initial page is built, and the others wait until they are shown or BuildAllGroups is called.
  if (first->GetGroupName().CmpNoCase(L"KDSummary") == 0)
    BuildAllGroups();
  else
    first->BuildPage();
}

QVGroupPanel* QVGroupContainer::CreatePanel(wxWindow* parent, const StringPair& panel) {
  const ZQControlInfo* model = Model();
  QVUISession* session = Session();
  int32_t kind = -1;
  // A failed lookup sets the kind back to -1, whatever the call left in it, so that
  // PageClassForKind does not work with a stale value.
  if (model && model->GetGroupId(panel.key, kind) != 0) kind = -1;
  bool layoutPanel = false;
  // The server and the host kind are consulted only for the layout pane; for every other kind
  // layoutPanel stays false.
  if (kind == kPaneLayout && model) {
    const int32_t hostKind = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
    QVServer* server = session ? session->GetServer() : nullptr;
    layoutPanel = qvmain::IsLayoutPanelCondition(model->m_iBMVersion, hostKind, server != nullptr,
                                                 server && server->IsImposePluginInstalled());
  }
  const qvmain::PageClass pageClass =
      qvmain::PageClassForKind(kind, layoutPanel, model && model->GetWatermarkInfo() != nullptr);
  QVGroupPanel* page = nullptr;
  if (pageClass != qvmain::PageClass::Plain)
    if (const QVPageMaker maker = PageMakers().Get(pageClass)) page = maker(m_session, parent, panel);
  // A plain panel is the fallback when the class is Plain, when it has no maker, or when the maker
  // returns null, so the result is never null.
  return page ? page : new QVGroupPanel(m_session, parent, panel.key, panel.value);
}

// Only swaps the pointer. The old page is handed back for the caller to dispose of, and the new
// one is neither built nor shown here. A bad index or a null page changes nothing and returns
// null.
QVGroupPanel* QVGroupContainer::ReplacePage(int index, QVGroupPanel* page) {
  if (index < 0 || index >= GetPageCount() || !page) return nullptr;
  QVGroupPanel* old = m_pages[static_cast<size_t>(index)];
  m_pages[static_cast<size_t>(index)] = page;
  return old;
}

void QVGroupContainer::BuildAllGroups() {
  // SetCurrentPage calls BuildPage at every switch too, so a page can be asked to build more than
  // once.
  for (QVGroupPanel* page : m_pages) page->BuildPage();
}

void QVGroupContainer::BuildMediaGroup() {
  if (QVGroupPanel* page = GetPage(FindPageIndex(L"KDMedia"))) page->BuildPage();
}

// Returns the index that was current before the call, also when nothing changes because the page
// is missing or already current. The return value alone does not tell whether the switch happened.
int QVGroupContainer::SetCurrentPage(int index) {
  const int previous = m_current;
  QVGroupPanel* page = GetPage(index);
  if (index == m_current || !page) return previous;
  if (QVGroupPanel* old = GetCurrentPage()) old->Hide();
  // The page is built while it is still hidden, so the user does not see its controls appear one
  // by one.
  page->BuildPage();
  page->Show();
  m_current = index;
  return previous;
}

String QVGroupContainer::GetCurrentPageTitle() const {
  QVGroupPanel* page = GetCurrentPage();
  return page ? String(Translate(page->GetTitle())) : String();
}

int QVGroupContainer::FindPageIndex(const String& id) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i]->HasPanelId(id)) return static_cast<int>(i);
  return -1;
}

// The page window itself matches in any state, but controls inside a page are searched only once
// it is built. The result is -1 for null or for a window on none of the pages.
int QVGroupContainer::PageIndexOfWindow(wxWindow* window) const {
  if (!window) return -1;
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i] == window || (m_pages[i]->IsBuilt() && m_pages[i]->ContainsControl(window)))
      return static_cast<int>(i);
  return -1;
}

void QVGroupContainer::GetPageIdsAndTitles(std::vector<StringPair>& out) const {
  for (QVGroupPanel* page : m_pages) out.push_back({page->GetGroupName(), page->GetTitle()});
}

// Looks only at the page of the group that the model assigns to the key. A second control for the
// same key on another page, such as a shortcut, is not considered.
QVUIBase* QVGroupContainer::FindControlForKey(const String& key) const {
  const ZQControlInfo* model = Model();
  String group;
  if (!model || model->GetGroupOfKey(key, group) != 0) return nullptr;
  QVGroupPanel* page = GetPage(FindPageIndex(group));
  return page ? page->ControlForKey(key) : nullptr;
}

int32_t QVGroupContainer::GetKeyLabel(const String& key, String& out) const {
  if (QVUIBase* control = FindControlForKey(key)) {
    // A control with an empty label does not end the search; the session's display name for the
    // key is used instead.
    const String label = control->GetControlLabel();
    if (!label.empty()) {
      out = label;
      return 0;
    }
  }
  QVUISession* session = Session();
  return session ? session->GetKeyDisplayName(key, out) : kNoConversion;
}

// Tries the key's own control first, because it knows how its values are shown, and falls back to
// the model if there is none or it cannot convert. A job of -1 means the current values, any other
// number that job's.
int32_t QVGroupContainer::ValueToDisplay(const String& key, const String& value, String& out, int job) {
  QVUISession* session = Session();
  const ZQControlInfo* model = Model();
  if (!session || !model) return kNoConversion;
  const int32_t kind = session->GetControlKind(key);
  QVUIBase* control = FindControlForKey(key);
  bool done = false;
  if (control) {
    auto* unitSize = kind == qvui::kKindUnitSize ? dynamic_cast<QVUIUnitSize*>(control) : nullptr;
    if (unitSize) {
      // Offsets in the job's image unit; other sizes in the stored unit.
      String unit;
      if (ZQControlInfo::IsImageOffsetKey(key)) {
        StringPair unitValue{model->GetImageUnitKey(), String()};
        if (job == -1)
          model->GetCurrentValue(unitValue.key, unitValue.value);
        else
          model->GetJobValue(job, unitValue);
        unit = qvmain::SizeUnitOfImageUnit(unitValue.value);
      }
      // The control may be on screen, so its display unit is changed only for this one conversion
      // and then put back.
      const String saved = unitSize->GetDisplayUnit();
      unitSize->SetDisplayUnit(unit);
      done = unitSize->ValueToDisplay(value, out);
      unitSize->SetDisplayUnit(saved);
    } else if (kind == qvui::kKindScale || kind == qvui::kKindScale2) {
      // One scale control converts for every key of its kind.
      const wxString own = control->GetKey();
      // The control is lent to the other key for one conversion. Its own key was copied
      // beforehand, since SetKeyAndId replaces it, and is restored whether or not the conversion
      // succeeded.
      control->SetKeyAndId(key, control->GetFirstId());
      done = control->ValueToDisplay(value, out);
      control->SetKeyAndId(own, control->GetFirstId());
    } else {
      done = control->ValueToDisplay(value, out);
    }
  } else if (kind == qvui::kKindDateTime) {
    // Used only when no control was found for the key. An empty text counts as a failure and leads
    // on to the model.
    out = qvmain::FormatSecondsAsDateTime(value);
    done = !out.empty();
  }
  if (done) return 0;
  // Here any result from 0 upwards is success, and it is reduced to the plain 0 that callers test
  // for.
  return model->ValueToDisplayWithSize(key, value, out, job) >= 0 ? 0 : kNoConversion;
}

// ---- forwarding ----------------------------------------------------------------
void QVGroupContainer::OnKeyShownChanged(const String& key, bool shown) {
  for (QVGroupPanel* page : m_pages) {
    // A control found for the key is refreshed on any page, while the page itself is told only
    // once it is built. OnKeyLockedChanged follows the same pattern.
    if (QVUIBase* c = page->ControlForKey(key)) c->RefreshState();
    if (page->IsBuilt()) page->OnKeyShownChanged(key, shown);
  }
}

void QVGroupContainer::OnKeyLockedChanged(const String& key, bool locked) {
  for (QVGroupPanel* page : m_pages) {
    if (QVUIBase* c = page->ControlForKey(key)) c->RefreshState();
    if (page->IsBuilt()) page->OnKeyLockedChanged(key, locked);
  }
}

void QVGroupContainer::NotifyPresetApplied() {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt()) page->OnPresetApplied();
}

void QVGroupContainer::UpdateKeyInOtherPages(const String& key, QVUIBase* source, int skip) {
  // The page at index skip is left out, typically because it already shows the change. An index
  // that matches no page, such as -1, leaves none out.
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (static_cast<int>(i) != skip && m_pages[i]->IsBuilt()) m_pages[i]->RefreshControlForKey(key, source);
}

void QVGroupContainer::ShowWrittenValue(const String& key, QVUIBase* source) {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt()) page->ShowWrittenValue(key, source);
}

void QVGroupContainer::UpdateControlForKey(const String& key) {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt()) page->UpdateControlForKey(key);
}

void QVGroupContainer::EnableKeyControls(const String& key, bool enable) {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt()) page->EnableControlForKey(key, enable);
}

void QVGroupContainer::SetKeyItems(const String& key, const wxArrayString& texts) {
  // This asks every page for a control and relies on ControlForKey returning null where there is
  // none, not on IsBuilt.
  for (QVGroupPanel* page : m_pages)
    if (QVUIBase* c = page->ControlForKey(key)) c->SetItems(texts, true);
}

void QVGroupContainer::RefreshAllPages() {
  // Values first, then each control's state from the model.
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt()) {
      page->RefreshAll();
      page->RefreshAllControls();
    }
}

void QVGroupContainer::SendHeaderCommand(int command, bool state) {
  // Pages that are not built yet are told too, so a Lock All or Show All given earlier is not lost
  // on a page opened later.
  for (QVGroupPanel* page : m_pages) page->SetTabState(command, state);
}

// Refreshes only the state of the controls. The values are not read again, which is what
// RefreshAllPages adds.
void QVGroupContainer::RefreshAllPageStates() {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt())
      for (QVUIBase* control : page->Controls()) control->RefreshState();
}

// Stops at the first page that fails, in page order, and hands it back if the caller passed a
// pointer. On success failing is not written, so the caller should set it beforehand. Pages not
// yet built are passed over.
bool QVGroupContainer::ValidatePages(QVGroupPanel** failing) const {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt() && !page->ValidateControls()) {
      if (failing) *failing = page;
      return false;
    }
  return true;
}

// The same walk as ValidatePages, with the pages' second check, ValidateControls2, in place of the
// first.
bool QVGroupContainer::ValidatePages2(QVGroupPanel** failing) const {
  for (QVGroupPanel* page : m_pages)
    if (page->IsBuilt() && !page->ValidateControls2()) {
      if (failing) *failing = page;
      return false;
    }
  return true;
}
