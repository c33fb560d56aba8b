/*
 * Runs the booklet maker dialog, a wizard of five steps with an optional second tab for the
 * advanced view, and the smaller gang-up print dialog. The constructor prepares the settings,
 * builds the pages and takes the snapshot of initial values; ShowModal then applies or aligns the
 * result and restores what was prepared. Both tabs work on one booklet type control, and buttons
 * and tab changes end up in ShowPage, which alone moves the wizard to a page. Controls write to
 * the session, so the dialog reads most values back from there and not from the pages.
 */
#include "quillset/ui/bookletmaker/BmDlgBookletMaker.h"

#include <functional>

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/Bm4UIAdvanced.h"
#include "quillset/ui/bookletmaker/BmCoverPage.h"
#include "quillset/ui/bookletmaker/BmGangupView.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmLayoutPage.h"
#include "quillset/ui/bookletmaker/BmSizePage.h"
#include "quillset/ui/bookletmaker/BmSummaryPage.h"
#include "quillset/ui/bookletmaker/BmTypePage.h"
#include "quillset/ui/bookletmaker/QVUIBMRadios.h"
#include "quillset/ui/bookletmaker/BmWizardRules.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// One source shared by all dialogs. While none is set, SetUpTrimCalculator opens the calculator
// itself.
qv::Seam<BmDlgBookletMaker::CalculatorSource>& WizardCalculatorSource() {
  static qv::Seam<BmDlgBookletMaker::CalculatorSource> source;
  return source;
}

// The order has to match the step constants, because CreatePages uses a text's index to choose the
// page in NewWizardPage and to title it.
const wchar_t* const kStepTexts[bmrules::kWizardSteps] = {L"Start", L"Cover & Content", L"Size & Media", L"Layout",
                                                          L"Finish"};

// The dialog's buttons are panels that hold the real button as their first item. The result is
// null for a missing panel or when that item is not a wxButton.
wxButton* WizardInnerButton(QVUIBase* control) {
  return control ? dynamic_cast<wxButton*>(control->GetFirstItem()) : nullptr;
}

// A push button panel of the session with a new window id.
QVUIBase* NewWizardButton(int instance, wxWindow* parent, const wxString& label) {
  // The temporary control only serves to call NewSubPanel. The button is created with `parent` as
  // its parent, so destroying the temporary does not take it along.
  auto* temporary = new QVUIBase;
  temporary->CreatePlain(instance, parent, wxID_ANY, String());
  auto* button = dynamic_cast<QVUIBase*>(temporary->NewSubPanel(parent, NewBookletWindowId(GetUISession(instance)), label));
  temporary->Destroy();
  return button;
}

// The page of a wizard step.
BmGroupControlBase* NewWizardPage(int index, int instance, wxWindow* parent, const String& title,
                                  const std::vector<BmGroupControlBase*>* pages) {
  // The default case is the Finish step. Its page gets the address of the page list, not a copy,
  // so the list must outlive the page.
  switch (index) {
    case bmrules::kStartStep:
      return new BmTypeGroupControl(instance, parent, title);
    case bmrules::kCoverStep:
      return new BmCoverGroupControl(instance, parent, title);
    case bmrules::kSizeStep:
      return new BmSizeGroupControl(instance, parent, title);
    case bmrules::kLayoutStep:
      return new BmLayoutGroupControl(instance, parent, title);
    default:
      return new BmSummaryGroupControl(instance, parent, title, pages);
  }
}

}  // namespace

// The source is read while a dialog is being constructed, so it has to be set before that; later
// changes do not reach an open dialog.
BmDlgBookletMaker::CalculatorSource BmDlgBookletMaker::SetCalculatorSource(CalculatorSource source) {
  return WizardCalculatorSource().Set(std::move(source));
}

namespace {

wxPoint WizardStoredPosition(int instance) {
  QVUISession* s = GetUISession(instance);
  QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  if (!config) return wxDefaultPosition;
  const int x = config->m_bookletMakerDialog[0], y = config->m_bookletMakerDialog[1];
  // A stored place that is not on the primary display is ignored, so a dialog last closed on a
  // second screen opens at the default place.
  return s->AreOnPrimaryDisplay(x, y) ? wxPoint(x, y) : wxDefaultPosition;
}

}  // namespace

BmDlgBookletMaker::BmDlgBookletMaker(int instance, wxWindow* parent, bool wizardOnly)
    : QVDlgContainer(instance, parent, wxString(), WizardStoredPosition(instance), wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_preparation(instance) {
  SetName("bookletMaker");
  SetTitle(Translate("Booklet Maker"));
  // This order matters: the settings are prepared before any control is built on them, and the
  // snapshot is taken after the layout, when the pages' controls exist.
  PrepareSettings();
  BuildLayout(instance, wizardOnly);
  SaveInitialValues();
  QVUISession* s = GetUISession(instance);
  QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  const int tab = config ? config->m_bookletMakerStartPage : 0;
  // Selecting the second tab sends the change event, and OnTabChanged then sets up the view and
  // the buttons. The first tab is already selected and sends none, so the block below does that
  // work by hand.
  if (m_pNotebook && tab == 1) m_pNotebook->SetSelection(1);
  if (tab != 1 || !m_pNotebook) {
    ShowPage(bmrules::kStartStep, nullptr);
    if (m_pOkButton) m_pOkButton->Hide();
  }
  // From here on a tab change also copies the paper size choices between the tabs, which
  // OnTabChanged leaves out during construction.
  m_bConstructing = false;
  PlaceOnScreen();
  // A position given at creation is kept when the dialog is shown: the
  // toolkit centres a dialog on its parent unless it was moved, and a move
  // to where it already is does not count.
  if (GetPlacement() != 0) {
    const wxPoint at = GetPosition();
    Move(at + wxPoint(1, 0));
    Move(at);
  }
}

BmDlgBookletMaker::~BmDlgBookletMaker() = default;

void BmDlgBookletMaker::PrepareSettings() {
  // Prepare has already changed these settings; the dialog records their keys as changed.
  for (const String& key : m_preparation.Prepare()) RecordChangedKey(key);
}

// ---- building ----------------------------------------------------------------------------

void BmDlgBookletMaker::BuildLayout(int instance, bool wizardOnly) {
  auto* main = new wxBoxSizer(wxVERTICAL);
  SetSizer(main);
  const int d = FromDIP(10);
  // Without the notebook there is no advanced view to share a booklet type control, and the null
  // maker tells the wizard panel to create its own.
  const wxSize needed = wizardOnly ? BuildWizardPanel(instance, this, nullptr) : BuildNotebook(instance);
  m_preparation.MarkOpen();
  m_pHelpButton = NewWizardButton(instance, this, Translate("Help"));
  m_pBackButton = NewWizardButton(instance, this, Translate("< Back"));
  m_pNextButton = NewWizardButton(instance, this, Translate("Next") + L" >");
  // One column for each button: Help when it exists, Back, Next, OK and Cancel.
  m_pButtonSizer = new wxFlexGridSizer(1, m_pHelpButton ? 5 : 4, 0, 0);
  m_iGrowableCol = 0;
  if (m_pHelpButton) {
    // The growing column is the one that holds Back. Back is aligned right in it, so spare width
    // opens up between Help and the other buttons.
    m_iGrowableCol = 1;
    m_pButtonSizer->Add(m_pHelpButton, 0, 0, 0);
  }
  m_pButtonSizer->Add(m_pBackButton, 0, wxALIGN_RIGHT | wxRIGHT, d);
  m_pButtonSizer->Add(m_pNextButton, 0, wxALIGN_RIGHT | wxRIGHT, d);
  // OK and Cancel of the content container, in the same row.
  {
    // As in NewWizardButton, the temporary control only creates the buttons. They are then
    // registered with the settings container, since they belong to the dialog.
    auto* temporary = new QVUIBase;
    temporary->CreatePlain(instance, this, wxID_ANY, String());
    const std::vector<wxWindow*> buttons = temporary->AddOkCancelButtons(this, m_pButtonSizer, wxALIGN_RIGHT | wxRIGHT, d);
    temporary->Destroy();
    for (wxWindow* w : buttons)
      if (auto* panel = dynamic_cast<UIBase_X*>(w)) GetSettingsContainer()->AddControl(panel, true);
  }
  m_pButtonSizer->AddGrowableCol(std::size_t(m_iGrowableCol), 0);
  m_pOkButton = FindControl(ID_DIALOG_OK);
  int okHeight = 0;
  if (auto* ok = dynamic_cast<QVUIBase*>(m_pOkButton)) {
    // Enter reaches OK even while the wizard hides it; OnButton drops that event.
    if (wxButton* button = WizardInnerButton(ok)) button->SetDefault();
    okHeight = ok->GetBestSize().y;
  }
  const int display = wxDisplay::GetFromWindow(this);
  bmrules::WizardMetrics m;
  m.contentWidth = needed.x;
  m.contentHeight = needed.y;
  // Before the dialog lies on any display, the first one is used for the height.
  m.displayHeight = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea().height;
  m.caption = std::max(0, wxSystemSettings::GetMetric(wxSYS_CAPTION_Y, this));
  m.nextHeight = m_pNextButton->GetBestSize().y;
  m.okHeight = okHeight;
  m.gap = d;
  m.scrollBar = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  m_contentSize = bmrules::WizardContentMinSize(m);
  // Only when the content fits do the sizers get the full size as their minimum. Otherwise the
  // pages keep their smaller minimum and scroll.
  if (m_contentSize.fits) {
    if (m_pAdvancedView && m_pAdvancedView->GetParent()->GetSizer())
      m_pAdvancedView->GetParent()->GetSizer()->SetMinSize(needed);
    if (!m_aPages.empty() && m_aPages[0]->GetParent()->GetSizer())
      m_aPages[0]->GetParent()->GetSizer()->SetMinSize(needed);
  }
  wxSize minimum(m_contentSize.width, m_contentSize.height);
  // The picture and the step list (which no sizer holds) keep their room
  // while the Start page hides them: the toolkit fits the dialog again when
  // it is first shown.
  if (wxWindow* panel = m_pNotebook ? nullptr : FindWindow(m_iWizardPanelId))
    if (panel->GetSizer()) minimum.IncTo(panel->GetSizer()->CalcMin());
  // The list is placed by hand, so its bottom edge, the gap and the picture's height are added up
  // here. The width of 0 leaves the minimum width as it is.
  if (m_pStepList)
    minimum.IncTo(wxSize(0, m_pStepList->GetRect().GetBottom() + d + (m_pPicture ? m_pPicture->GetBestSize().y : 0)));
  if (m_pNotebook) {
    main->SetMinSize(minimum);
    main->Add(m_pNotebook, 1, wxEXPAND);
  } else if (wxWindow* panel = FindWindow(m_iWizardPanelId)) {
    if (panel->GetSizer()) {
      panel->GetSizer()->SetMinSize(minimum);
      main->Add(panel, 1, wxEXPAND);
    }
  }
  main->Add(m_pButtonSizer, 0, wxEXPAND | wxALL, d);
  SetDefaultItem(FindWindow(ID_DIALOG_OK));
  // This fits the dialog to its content and fixes its smallest size, so it has to follow the last
  // Add.
  main->SetSizeHints(this);
}

wxSize BmDlgBookletMaker::BuildNotebook(int instance) {
  m_pNotebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP, "notebook");
  std::vector<wxWindow*> tabs;
  for (const wchar_t* text : {L"Basic", L"Advanced"}) {
    auto* page = new wxPanel(m_pNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                             "panel");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    page->SetSizer(sizer);
    sizer->SetSizeHints(page);
    m_pNotebook->AddPage(page, Translate(text), false);
    tabs.push_back(page);
  }
  // The advanced view on the second tab; its booklet type control belongs
  // to the dialog and is shared with the wizard.
  auto* view = new Bm4UIAdvanced(instance, tabs[1]);
  // This must be set before BuildWizardPanel is called below: GetMakerControl takes the shared
  // booklet type control from this view.
  m_pAdvancedView = view;
  if (QVUIBMMaker* maker = view->GetMaker()) maker->SetNoScrollOnNavigation(true);
  view->SetScrollRate(10, 10);
  tabs[1]->GetSizer()->Add(view, 1, wxEXPAND);
  // The handlers are bound after the tabs are added, so no event sent while adding them reaches
  // OnTabChanged before the wizard pages exist.
  m_pNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &BmDlgBookletMaker::OnPageChanging, this);
  m_pNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &BmDlgBookletMaker::OnPageChanged, this);
  return BuildWizardPanel(instance, tabs[0], GetMakerControl());
}

// Returns the size the content needs, for BuildLayout to compare with the display. A null `maker`
// means the wizard stands alone in the dialog.
wxSize BmDlgBookletMaker::BuildWizardPanel(int instance, wxWindow* host, QVUIBMMaker* maker) {
  const int d = FromDIP(10);
  qvpaint::SetColours(host, wxColour(205, 205, 205));
  wxWindow* parent = host;
  wxSizer* sizer = host->GetSizer();
  // The dialog's own sizer is vertical and later takes the button row, so a lone wizard gets an
  // inner panel with a horizontal sizer for the picture and the pages.
  if (!maker) {
    auto* panel =
        new wxPanel(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    sizer = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(sizer);
    m_iWizardPanelId = panel->GetId();
    parent = panel;
  }
  std::vector<String> steps;
  for (const wchar_t* text : kStepTexts) steps.push_back(Translate(text));
  m_pStepList = new QVUIBMRadios(instance, parent, steps);
  m_pStepList->SetCurrentStep(0);
  AddSettingControl(m_pStepList);
  // The list is in no sizer and stands above the picture, so the space for it has to be reserved
  // by hand, here in width and in BuildLayout in height.
  m_pStepList->Move(d, 2 * d + FromDIP(16));
  const int listWidth = m_pStepList->GetSizer() ? m_pStepList->GetSizer()->GetMinSize().x : 0;
  // The drawing itself, which the control shows at its size in window pixels
  // with the screen's pixels at every scale.
  const wxBitmapBundle picture = QVBuiltinImages::GetBookletBundle(0);
  m_pPicture = new wxStaticBitmap(parent, wxID_ANY, picture, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  const int pictureWidth = picture.IsOk() ? FromDIP(picture.GetDefaultSize()).x : 0;
  // The pages start right of the step list, which stands d from the edge.
  const int listRight = listWidth + d;
  // The border makes up the width by which the list is wider than the picture. With the list
  // ending at 160 and a picture of 120 it is 40; with a picture of 200 it is 0. The pages then
  // start at 160 or 200, which is the value of `column` below.
  if (sizer) sizer->Add(m_pPicture, 0, wxALIGN_BOTTOM | wxRIGHT, listRight > pictureWidth ? listRight - pictureWidth : 0);
  const int column = std::max(listRight, pictureWidth);
  // This has to run before CreatePages, which hands the calculator to the size page before that
  // page is built.
  SetUpTrimCalculator();
  CreatePages(instance, parent, sizer, maker);
  wxSize size(0, 0);
  if (auto* view = dynamic_cast<BmUIAdvancedBase*>(m_pAdvancedView)) view->GetPreferredSize(size);
  // Page 0 is left out, as list and picture are hidden on the Start step. The other pages share
  // the width with them: a page of 500 beside a column of 160 needs 660.
  for (std::size_t i = 1; i < m_aPages.size(); ++i) {
    wxSizer* pageSizer = m_aPages[i]->GetSizer();
    if (!pageSizer) continue;
    const wxSize minimum = pageSizer->GetMinSize();
    size.x = std::max(size.x, minimum.x + column);
    size.y = std::max(size.y, minimum.y);
  }
  size.y += d;
  return size;
}

void BmDlgBookletMaker::SetUpTrimCalculator() {
  m_pTrimCalculator = nullptr;
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  // The calculator stays null for a model version below 40 or without the trim type control, so
  // its users must accept null.
  if (!model || model->m_iBMVersion < 40 || !model->FindControl(L"*ZQBookTrimType")) return;
  if (WizardCalculatorSource()) {
    m_pTrimCalculator = WizardCalculatorSource()(GetInstance());
  } else {
    try {
      m_pTrimCalculator = bmrules::OpenBookletCalculator(GetInstance(), *model);
    } catch (...) {
      // The wizard works without the calculator.
      m_pTrimCalculator = nullptr;
    }
  }
  // The advanced view was built before the calculator existed and gets it now, null included.
  if (m_pAdvancedView) m_pAdvancedView->SetTrimCalculator(m_pTrimCalculator);
}

void BmDlgBookletMaker::CreatePages(int instance, wxWindow* parent, wxSizer* sizer, QVUIBMMaker* maker) {
  if (!maker) {
    // The hidden control carries the booklet type for a wizard without the advanced view.
    // Registering it is what lets GetMakerControl find it by its key.
    maker =
        new QVUIBMMaker(instance, parent, L"*ZQRIPBooklet", String(), qvui::kStyleStateIcons | qvui::kStyleItemBitmap);
    maker->Hide();
    AddSettingControl(maker);
    m_pWizardMaker = maker;
  }
  // The pages lay themselves out inside the wizard.
  maker->SetWizardMark(true);
  const std::vector<String>& steps = m_pStepList->GetSteps();
  for (std::size_t i = 0; i < steps.size() && i < std::size_t(bmrules::kWizardSteps); ++i) {
    BmGroupControlBase* page = NewWizardPage(int(i), instance, parent, steps[i], &m_aPages);
    page->SetScrollRate(10, 10);
    // The maker and the calculator are handed over before BuildPage, so that they are at hand
    // while the page creates its controls.
    page->SetMaker(maker);
    if (i == std::size_t(bmrules::kSizeStep)) page->SetTrimCalculator(m_pTrimCalculator);
    page->BuildPage(instance);
    // The Finish step comes last, so by now the container holds what the earlier steps registered,
    // and the summary can list it.
    if (i == std::size_t(bmrules::kFinishStep)) page->CopyControlsFrom(*GetSettingsContainer());
    if (i == std::size_t(bmrules::kStartStep))
      if (QVUIBase* size = GetSettingsContainer()->FindControlByKey(page->GetPageSizeKey())) page->AddControl(size, false);
    if (sizer) sizer->Add(page, 1, wxEXPAND);
    // All pages share one sizer and start hidden. ShowPage shows one and hides the one before it,
    // which keeps a single page visible.
    page->Hide();
    m_aPages.push_back(page);
  }
  // This waits until the loop is over because the size page is created after the Start page. From
  // then on page 0 can stand for the paper sizes, as OnTabChanged uses it.
  if (m_aPages.size() > std::size_t(bmrules::kSizeStep))
    m_aPages[0]->PaperSizeControls() = m_aPages[std::size_t(bmrules::kSizeStep)]->PaperSizeControls();
}

// ---- pages and steps ---------------------------------------------------------------------

BmGroupControlBase* BmDlgBookletMaker::FindShownPage(int& index) const {
  // `index` is written only when a page is found, so callers set it to 0 first. IsShown looks at
  // the page's own flag, so a page also counts while the other tab covers it.
  for (std::size_t i = 0; i < m_aPages.size(); ++i)
    if (m_aPages[i]->IsShown()) {
      index = int(i);
      return m_aPages[i];
    }
  return nullptr;
}

// Shows one step and brings everything that depends on it up to date. An index out of range does
// nothing, and `previous` may be null or the same page, in which case nothing is hidden.
void BmDlgBookletMaker::ShowPage(int index, BmGroupControlBase* previous) {
  if (index < 0 || index >= int(m_aPages.size())) return;
  BmGroupControlBase* page = m_aPages[std::size_t(index)];
  if (previous && previous != page) previous->Hide();
  page->Show();
  for (wxWindow* w : {static_cast<wxWindow*>(m_pStepList), static_cast<wxWindow*>(m_pPicture)}) {
    if (!w) continue;
    w->Show(index != bmrules::kStartStep);
    if (w->IsShown()) w->Refresh(true);
  }
  page->RefreshAll();
  UpdateNavigationButtons(index);
  QVUIBMMaker* maker = page->GetMaker();
  // For a 1-up perfect book the size page is refreshed through its booklet type change instead of
  // the plain refresh below, frozen meanwhile so that it is not drawn in between.
  if (index == bmrules::kSizeStep && maker && maker->IsOneUpPerfect()) {
    page->Freeze();
    page->OnBookletTypeChanged(maker, true);
    page->Thaw();
  } else {
    // The page's own refresh: booklet type, picture, then its controls.
    page->RefreshPageControls();
    page->RelayoutWithParent();
  }
  // This comes after the refresh, because it may write the source that the page has just shown.
  if (auto* cover = dynamic_cast<BmCoverGroupControl*>(page)) cover->HoldShownSource();
  // The booklet type is chosen on the Start page only.
  m_preparation.EnableBookletType(index == bmrules::kStartStep);
  if (wxWindow* parent = page->GetParent()) parent->Layout();
  // Rows that were hidden when the dialog took its size (the trim of a
  // "1-up Perfect" book) may need more width: the dialog widens, never
  // narrows.
  if (wxSizer* content = page->GetSizer()) {
    // A page that needs 640 in a client width of 600 widens the dialog by 40. Before the dialog is
    // shown, BuildLayout has taken care of the size, so nothing is done then.
    const int missing = content->GetMinSize().x - page->GetClientSize().x;
    if (missing > 0 && IsShown()) {
      SetSize(GetSize() + wxSize(missing, 0));
      Layout();
      page->RelayoutWithParent();
    }
  }
}

void BmDlgBookletMaker::UpdateNavigationButtons(int index) {
  if (m_pBackButton) m_pBackButton->Enable(index != bmrules::kStartStep);
  if (wxButton* next = WizardInnerButton(m_pNextButton)) {
    next->SetLabel(index == bmrules::kFinishStep ? Translate("Finish") : Translate("Next") + L" >");
    // The button sits in a panel of its own, which must be fitted again because "Finish" and "Next
    // >" differ in width.
    m_pNextButton->GetSizer()->SetSizeHints(m_pNextButton);
  }
  Layout();
}

// Moves by `step` pages and returns true only when Next was pressed on the last one, which the
// caller turns into OK. A refused check, a move that leads nowhere and an ordinary page change all
// return false.
bool BmDlgBookletMaker::Navigate(int step) {
  if (!m_pStepList) return false;
  int shown = 0;
  BmGroupControlBase* page = FindShownPage(shown);
  // The shown page is checked in both directions, so Back is held up by an invalid entry as well.
  if (!ValidateControls()) return false;
  QVUIBMMaker* maker = GetMakerControl();
  // The last argument tells whether the Cover step may be entered. Without a maker it counts as
  // enabled.
  const bmrules::WizardMove move = bmrules::NextWizardStep(shown, step, !maker || maker->IsCoverEnabled());
  if (move.finish) return true;
  if (move.step == shown) return false;
  m_pStepList->SetCurrentStep(move.step);
  m_pStepList->Refresh();
  ShowPage(move.step, page);
  return false;
}

// Both cases give the control that the wizard pages were built with: the advanced view's shared
// one, or the hidden one from CreatePages.
QVUIBMMaker* BmDlgBookletMaker::GetMakerControl() {
  if (m_pAdvancedView) return m_pAdvancedView->GetMaker();
  return dynamic_cast<QVUIBMMaker*>(GetSettingsContainer()->FindControlByKey(L"*ZQRIPBooklet"));
}

bool BmDlgBookletMaker::ValidateControls() {
  BmGroupControlBase* view = m_pAdvancedView;
  // On the first tab, or without tabs, the shown wizard page is checked, otherwise the advanced
  // view. When no page is shown there is nothing to refuse.
  if (!m_pNotebook || m_pNotebook->GetSelection() == 0) {
    int index = 0;
    view = FindShownPage(index);
  }
  if (!view) return true;
  return view->ValidateControls();
}

// ---- events ------------------------------------------------------------------------------

void BmDlgBookletMaker::OnCommand(wxCommandEvent& event) {
  if (event.GetEventType() == wxEVT_BUTTON) {
    OnButton(event);
    return;
  }
  QVDlgContainer::OnCommand(event);
}

void BmDlgBookletMaker::OnButton(wxCommandEvent& event) {
  // The default-button key while OK is hidden.
  if (event.GetId() == ID_DIALOG_OK && m_pOkButton && !m_pOkButton->IsShown()) return;
  // A button event sent by the Start page itself counts as Next.
  const bool fromStartPage = !m_aPages.empty() && event.GetEventObject() == m_aPages[0];
  if (m_pBackButton && event.GetId() == m_pBackButton->GetFirstId()) {
    Navigate(-1);
  } else if ((m_pNextButton && event.GetId() == m_pNextButton->GetFirstId()) || fromStartPage) {
    // Finish on the last page acts as OK.
    if (Navigate(+1)) event.SetId(ID_DIALOG_OK);
  } else if (m_pHelpButton && event.GetId() == m_pHelpButton->GetFirstId()) {
    qvmain::TrackViewEvent(L"Help", L"BookletMaker");
    QVUISession* s = GetUISession(GetInstance());
    if (QVSessionFrame* frame = s ? s->GetMainUI() : nullptr) frame->ShowBookletMakerHelp();
    // Help ends here, whereas Back and Next go on to the base class below. For Next on the last
    // page the id is OK by then, and that is what closes the dialog.
    return;
  }
  QVDlgContainer::OnCommand(event);
}

void BmDlgBookletMaker::OnPageChanging(wxBookCtrlEvent& event) {
  // The constructor may select the stored tab before the dialog is shown; that change passes
  // without a check.
  if (!IsShown()) {
    event.Skip();
    return;
  }
  BmGroupControlBase* leaving = m_pAdvancedView;
  if (event.GetOldSelection() != 1) {
    int index = 0;
    leaving = FindShownPage(index);
  }
  // A veto keeps the old tab selected, so an invalid entry has to be corrected before the person
  // can leave it.
  if (leaving && leaving->IsShown() && !ValidateControls()) {
    event.Veto();
    return;
  }
  event.Skip();
}

void BmDlgBookletMaker::OnPageChanged(wxBookCtrlEvent& event) {
  OnTabChanged(event.GetSelection());
  event.Skip();
}

void BmDlgBookletMaker::OnTabChanged(int tab) {
  BmGroupControlBase* view = m_pAdvancedView;
  QVUIBMMaker* maker = view ? view->GetMaker() : nullptr;
  const bool basic = tab == 0;
  if (basic && m_pStepList) {
    int shown = 0;
    BmGroupControlBase* page = FindShownPage(shown);
    // The two tabs keep separate paper size controls, so the choices of a 1-up perfect book are
    // carried over on each change of tab, here from the advanced view to the size page.
    if (!m_bConstructing && maker && maker->IsOneUpPerfect() && view && m_aPages.size() > std::size_t(bmrules::kSizeStep))
      m_aPages[std::size_t(bmrules::kSizeStep)]->CopyPaperSizeChoices(*view);
    QVUIBMMaker* wizardMaker = GetMakerControl();
    // The wizard returns to the step it last showed, unless the type chosen on the advanced tab no
    // longer allows the cover step.
    shown = bmrules::BasicTabStep(shown, !wizardMaker || wizardMaker->IsCoverEnabled());
    ShowPage(shown, page);
  }
  if (m_pOkButton && m_pBackButton && m_pNextButton) {
    QVUISession* s = GetUISession(GetInstance());
    // The tab is remembered at once, whether the dialog later ends with OK or Cancel, and the
    // constructor reads it at the next opening.
    if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) config->m_bookletMakerStartPage = tab;
    m_pOkButton->Show(!basic);
    m_pBackButton->Show(basic);
    m_pNextButton->Show(basic);
    // The visible buttons differ between the tabs, and so does the column that takes the spare
    // width. The old one is removed first; otherwise both would grow.
    m_pButtonSizer->RemoveGrowableCol(std::size_t(m_iGrowableCol));
    m_iGrowableCol = bmrules::GrowableButtonColumn(basic, m_pHelpButton != nullptr);
    m_pButtonSizer->AddGrowableCol(std::size_t(m_iGrowableCol), 0);
    m_pButtonSizer->Layout();
    if (basic) {
      Layout();
      return;
    }
  }
  if (tab == 1 && view) {
    if (!m_bConstructing && maker && maker->IsOneUpPerfect() && !m_aPages.empty())
      view->CopyPaperSizeChoices(*m_aPages[0]);
    // OnMakerChanged returns false when it has not refreshed the view itself, and RefreshAll then
    // makes up for it.
    if (!view->OnMakerChanged(maker)) view->RefreshAll();
    view->RefreshAllControls();
    view->RelayoutWithParent();
  }
}

// ---- the end -----------------------------------------------------------------------------

bool BmDlgBookletMaker::EndWithButton(int id) {
  // ShowPage disables the booklet type on every step but Start, so it is enabled again before the
  // dialog ends.
  m_preparation.EnableBookletType(true);
  // Only OK is checked; Cancel must work with invalid entries too.
  if (id == ID_DIALOG_OK && !ValidateControls()) return false;
  return QVDlgContainer::EndWithButton(id);
}

int BmDlgBookletMaker::ShowModal() {
  // The steps after this line run once the dialog has closed: first OK or Cancel is settled, while
  // the prepared settings still hold, and then RestoreSettings runs for both.
  const int result = QVDlgContainer::ShowModal();
  if (QVUISession* s = GetUISession(GetInstance())) s->SetBookletMakerOpen(false);
  if (result == ID_DIALOG_OK) {
    if (!m_aPages.empty()) m_aPages[0]->ApplyCoverToMixedMedia();
    ApplyOnOK();
  } else {
    BringMixedMediaInLine();
  }
  RestoreSettings();
  QVUISession* s = GetUISession(GetInstance());
  // The main window's page-size controls show it in full, also when the
  // caller shows the values alone.
  if (result != 0 && s) s->Changes().Mention(m_preparation.GetPageSizeKey());
  if (!m_preparation.GetSavedUnits().empty() && s && s->GetControlInfo()) {
    // This write follows RestoreSettings, so inches remain whatever was put back there.
    const ZQControlInfo* model = s->GetControlInfo();
    // Set-up: the units forced on opening stay.
    s->WriteValue(model->GetCustomUnitsKey(), L"Inch");
  }
  return result;
}

// After Cancel the mixed-media panel may still show the state of the dropped booklet, so it is
// matched to the type that is now in force.
void BmDlgBookletMaker::BringMixedMediaInLine() {
  QVUISession* s = GetUISession(GetInstance());
  QVSessionFrame* frame = s ? s->GetMainUI() : nullptr;
  // The cast is unchecked and relies on the frame returning this panel class for index 0.
  auto* panel = frame ? static_cast<QVSessionMediaPanel*>(frame->GetMixedMediaPanel(0)) : nullptr;
  QVUIBMMaker* maker = GetMakerControl();
  if (!panel || !maker) return;
  if (maker->IsOneUpPerfect()) {
    if (m_aPages.size() > std::size_t(bmrules::kSizeStep)) m_aPages[std::size_t(bmrules::kSizeStep)]->ApplyCoverToMixedMedia();
    return;
  }
  const ZQMixedMediaInfo* media = panel->GetMixedMediaInfo();
  // `s` needs no test here, since `panel` was reached through it.
  if (media && media->GetSettings()) s->States().SetCoverOn(true, false, -1);
}

void BmDlgBookletMaker::ApplyOnOK() {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) return;
  // Page 0 knows the page-size key the wizard worked with; the model's own key serves only when
  // there are no pages.
  const String pageKey = m_aPages.empty() ? model->GetPageSizeKey() : m_aPages[0]->GetPageSizeKey();
  std::vector<String> filled;
  const String keys[] = {pageKey, L"*ZQBookCoverTray"};
  for (int i = 0; i < 2; ++i) {
    String value;
    model->GetCurrentValue(keys[i], value);
    // A setting that already has a value is left alone. An empty one is filled for each selected
    // job separately, because the jobs may need different values.
    if (!value.empty()) continue;
    if (i == 0)
      FillJobPageSizes();
    else
      FillJobCoverTrays();
    filled.push_back(keys[i]);
  }
  // The jobs were written one by one, so the merged view of the selection has to be brought up to
  // date before the changed keys are announced.
  s->States().MergeSelectedJobs(filled);
  GetSettingsContainer()->MentionChangedKeys(filled, true);
  QVUIBMMaker* maker = GetMakerControl();
  if (!maker) return;
  bmrules::UnusedBookletKeys names;
  names.marginKey = model->GetBookMarginKey();
  names.subsetKey = model->GetBookSheetsKey();
  names.spineKey = model->GetBookSpineKey();
  // Not every printer model has the body shift, so KeysUnusedByType is told whether to count it.
  names.hasBodyShiftH = model->FindControl(L"*ZQBookBodyShiftH") != nullptr;
  KeyValuePairList list;
  // Settings that the chosen booklet type does not use go back to the printer's defaults, so that
  // values from another type do not stay in the job.
  for (const String& key : bmrules::KeysUnusedByType(maker->IsOneUpPerfect(), names)) {
    String value;
    // A setting the printer lacks is not written.
    if (model->GetPPDDefault(key, value) < 0) continue;
    list.push_back(KeyValuePair(key, value));
  }
  // The defaults are in the model's own units already (a length converted
  // again would be out of its range and refused).
  s->SetKeyValueList(list, false, false);
  // The main window's controls of those settings show them in full, also
  // when the caller shows the values alone.
  std::vector<String> shown;
  for (const KeyValuePair& p : list) shown.push_back(p.key);
  s->Changes().Mention(shown);
}

// The job list is copied before the first call, so `fill` may write settings without disturbing
// the loop. It is not called at all without a session or a model.
void BmDlgBookletMaker::ForEachSelectedJob(const std::function<void(QVUISession&, const ZQControlInfo&, int)>& fill) {
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!model) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  for (int job : jobs) fill(*s, *model, job);
}

void BmDlgBookletMaker::FillJobPageSizes() {
  ForEachSelectedJob([](QVUISession& s, const ZQControlInfo&, int job) {
    String value;
    s.GetPageSizeValue(value, job);
    s.WriteJobValue(job, L"*PageSize", value);
  });
}

void BmDlgBookletMaker::FillJobCoverTrays() {
  // The cover tray of a job with none set becomes the input slot of that same job.
  ForEachSelectedJob([](QVUISession& s, const ZQControlInfo& model, int job) {
    StringPair slot(L"*InputSlot", String());
    model.GetJobValue(job, slot);
    s.WriteJobValue(job, L"*ZQBookCoverTray", slot.value);
  });
}

void BmDlgBookletMaker::RestoreSettings() {
  m_preparation.Restore();
  QVUISession* s = GetUISession(GetInstance());
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) {
    // The position is stored after OK and Cancel alike and without a check; WizardStoredPosition
    // decides at the next opening whether it can be used.
    const wxPoint at = GetPosition();
    config->m_bookletMakerDialog[0] = at.x;
    config->m_bookletMakerDialog[1] = at.y;
  }
  m_pTrimCalculator = nullptr;
  if (const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr) {
    // Restore: the booklet's mixed-media mark goes. Without a mixed-media
    // model the key is empty and nothing changes.
    const String key = model->GetMixedMediaKey();
    if (!key.empty()) s->WriteValue(key, L"False");
  }
}

// ---- the gang-up print dialog ------------------------------------------------------------

BmDlgGangupPrint::BmDlgGangupPrint(int instance, wxWindow* parent, const wxString& title)
    : QVDlgContainer(instance, parent, title, wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
  SetName("gangupPrint");
  BuildLayout(instance);
}

void BmDlgGangupPrint::BuildLayout(int instance) {
  auto* main = new wxBoxSizer(wxVERTICAL);
  SetSizer(main);
  // The view is built first, since both the snapshot and the sizes below depend on its controls.
  m_pView = new BmUIGangupPrint(instance, this);
  // The dialog's snapshot covers the view's controls, so Cancel restores them.
  GetSettingsContainer()->CopyControlsFrom(*m_pView);
  SaveInitialValues();
  // The refresh runs after the snapshot, so a setting it changes still differs from the saved
  // value.
  m_pView->RefreshAll();
  m_pView->RefreshAllControls();
  // The refresh may show rows and a larger picture: the view's minimum
  // follows its content again.
  if (wxSizer* content = m_pView->GetSizer()) {
    content->Layout();
    // This must precede the dialog's SetSizeHints below, which works from the view's minimum size.
    m_pView->SetMinSize(content->ComputeFittingWindowSize(m_pView));
  }
  main->Add(m_pView, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  CreateButtons(buttons, wxRIGHT, FromDIP(10));
  main->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
            wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(10));
  main->Add(buttons, 0, wxALIGN_RIGHT | wxTOP | wxBOTTOM, FromDIP(10));
  SetDefaultItem(FindWindow(ID_DIALOG_OK));
  main->SetSizeHints(this);
}

bool BmDlgGangupPrint::EndWithButton(int id) {
  // The type is applied only after the base class has agreed to end, so a refused OK writes
  // nothing.
  if (!QVDlgContainer::EndWithButton(id)) return false;
  if (id == ID_DIALOG_OK) ApplyGangupType();
  return true;
}

void BmDlgGangupPrint::ApplyGangupType() {
  QVUIBase* type = GetSettingsContainer()->FindControlByKey(L"*ZQRIPBooklet");
  QVUISession* s = GetUISession(GetInstance());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  // Without the gang-up type control nothing is written.
  if (!type || !model) return;
  wxString text;
  // The control yields the displayed text, which DisplayToValue turns back into the setting's
  // value. A negative result means the text has no matching value, and the setting then stays as
  // it is.
  type->GetValueText(text);
  String value;
  if (model->DisplayToValue(L"*ZQRIPBooklet", String(text), value, true, 0) < 0) return;
  // The person's pick, committed by OK; the write alone (no follow-up rule).
  s->ApplyChange(QVUISession::Change::Alone(L"*ZQRIPBooklet", value, type));
}
