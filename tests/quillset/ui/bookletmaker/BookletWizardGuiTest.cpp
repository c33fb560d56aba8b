// The booklet-maker wizard in the main window's Layout tab, on the tests'
// booklet description (version 4.0): opened by the Launch Wizard button and
// walked by real keys (Next, Back, Tab, Enter, Escape), the settings model
// asserted at each step; what it prepares in the model while it is open put
// back after every end (also a throw and a dialog never run); its place
// kept for the next opening. A picture of each step in screenshots/booklet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/quillset/ui/mainwindow/TabPageTestEnv.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/ui/QVUISessionWindows.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmDlgBookletMaker.h"
#include "quillset/ui/bookletmaker/BmDlgTrimAngles.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmCoverPage.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmSizePage.h"
#include "quillset/ui/bookletmaker/BmSummaryPage.h"
#include "quillset/ui/bookletmaker/BmTypePage.h"
#include "quillset/ui/bookletmaker/BmTypePageRules.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include <wx/choice.h>
#include <wx/sizer.h>
#include "quillset/ui/bookletmaker/QVUIBMRadios.h"
#include "quillset/ui/tabs/QVLayoutTab.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "tests/quillset/ui/bookletmaker/BookletTestEnv.h"
#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "tests/quillset/Qvcc/ZQClasses/BookTrimTables.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"

namespace bookletwizard {

using qvtest::DialogStep;
constexpr int kInstance = 7;

std::string U(const String& s) { return std::string(s.utf8_str()); }

wxButton* ButtonOf(wxWindow* control) {
  auto* panel = dynamic_cast<UIBase_X*>(control);
  return panel ? dynamic_cast<wxButton*>(panel->GetFirstItem()) : nullptr;
}

// The cover page's check boxes as a reader names them, in the page's order.
std::vector<std::string> CoverBoxNames(BmCoverGroupControl* cover) {
  std::vector<std::string> names;
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(cover))
    if (o.role == "check box") names.push_back(std::string(o.name.utf8_str()));
  return names;
}

class BookletWizardGui : public tabtest::TabPageTest {
 protected:
  BookletWizardGui() : tabtest::TabPageTest(kInstance) {}
  void SetUp() override {
    tabtest::TabPageTest::SetUp();
    InstallSessionWindowServices();
    m_angles = SetBmTrimAnglesDialog(nullptr);
    InstallBookletMaker();
    m_source = BmDlgBookletMaker::SetCalculatorSource([this](int) { return &calculator; });
  }
  void TearDown() override {
    BmDlgBookletMaker::SetCalculatorSource(m_source);
    QVLayoutControls::SetBookletDialogRunner(nullptr);
    SetBmTrimAnglesDialog(m_angles);
    tabtest::TabPageTest::TearDown();
  }
  void Open(const std::string& version = "4.0") {
    StartServer("booklet/booklet.ppd", false, "*%ZqnSpecialOption *ZQBookPBVer " + version + "\n");
    AddServerJob(KeyValuePairList(), L"job0");
    OpenSession(sessiontest::kModeVP, 1);
    M().SetCurrentValue(L"*ZQRIPBooklet", L"False");
    ASSERT_EQ(OpenWindow(), ID_DIALOG_OK);
    page = dynamic_cast<QVLayoutPanel*>(ShowTab(L"KDLayout", wxSize(760, 600)));
    ASSERT_NE(page, nullptr);
    layout = page->GetLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->GetWizardButton(), nullptr);
    // Booklet, chosen by keys.
    wxRadioButton* booklet = layout->GetChoice()->GetButtons().at(std::size_t(qvlayout::kBooklet));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(booklet));
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpUntil([&] { return layout->GetCurrentLayout() == qvlayout::kBooklet; }, 400);
    qvtest::PumpEventsInAnyLoop();
    ASSERT_EQ(layout->GetCurrentLayout(), qvlayout::kBooklet);
    ASSERT_TRUE(layout->GetWizardButton()->IsShown());
  }
  // The wizard from the Layout tab's button; `step` runs inside it.
  void LaunchWizard(std::function<void(BmDlgBookletMaker&)> step) {
    DialogStep<BmDlgBookletMaker> run(std::move(step));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(layout->GetWizardButton()));
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpUntil([&] { return run.ran && qvtest::ModalCount() == 0; }, 4000);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_TRUE(run.ran);
  }
  String Now(const wchar_t* key) {
    String v;
    M().GetCurrentValue(key, v);
    return v;
  }
  bool Available(const wchar_t* option) {
    bool available = false;
    M().IsOptionAvailable(L"*ZQRIPBooklet", option, available);
    return available;
  }
  bool TypeEnabled() {
    bool enabled = false;
    M().IsEnabled(L"*ZQRIPBooklet", enabled);
    return enabled;
  }
  bool PageSizeHasBookletConditions() {
    for (const StringPair& c : M().GetDisablingConditions(L"*PageSize"))
      if (c.key == L"*ZQRIPBooklet") return true;
    return false;
  }
  BmTrimAnglesDialog m_angles = nullptr;
  QVUISession* Session() { return GetUISession(kInstance); }
  // What the open calculator handed over for a Letter body, fed long edge
  // first (792 points along the spine), trimmed by finish size at the
  // least trims: the finished size is the body's, and the wrap-around cover
  // is as long as the spine and twice the finished height plus the spine
  // (17 points, the calculator's least) across, offered as the cover
  // paper's own size; no finish range is marked.
  void ExpectHandedOver(BmGroupControlBase& size, const char* where) {
    SCOPED_TRACE(where);
    ASSERT_TRUE(BookTrimCalculator::IsOpen());
    EXPECT_EQ(size.GetTrimCalculator(), bmrules::OpenBookletCalculator(kInstance, M()));
    EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(kTrimFinishWidth), 792);
    EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(kTrimFinishHeight), 612);
    EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(kTrimSpine), 17);
    EXPECT_EQ(U(Now(L"*ZQBookFinishWidth")), "792");
    EXPECT_EQ(U(Now(L"*ZQBookFinishHeight")), "612");
    int32_t width = 0, height = 0;
    ASSERT_TRUE(bmrules::MeasureSize(M(), Now(L"*ZQBookCoverSize"), width, height)) << U(Now(L"*ZQBookCoverSize"));
    EXPECT_EQ(width, 792000);
    // Shown in inches, the cover's custom entry comes back to 1/100 inch.
    EXPECT_NEAR(height, 2 * 612000 + 17000, 360);
    double calculatedWidth = 0, calculatedHeight = 0;
    String coverName;
    BookTrimCalculator::GetSizeName(kTrimCoverSide, calculatedWidth, calculatedHeight, coverName);
    EXPECT_EQ(U(coverName), U(Now(L"*ZQBookCoverSize"))) << "the cover in force is the calculator's";
    QVUIBMTrim* trim = size.GetTrimPicture();
    ASSERT_NE(trim, nullptr);
    EXPECT_FALSE(trim->IsWidthRangeShown());
    EXPECT_FALSE(trim->IsHeightRangeShown());
  }
  // The preparation is in force: the hidden types, the free page size,
  // the session's flag.
  void ExpectPrepared(const char* where) {
    SCOPED_TRACE(where);
    EXPECT_FALSE(Available(L"False"));
    EXPECT_FALSE(Available(L"Speed"));
    EXPECT_FALSE(Available(L"Double"));
    EXPECT_FALSE(PageSizeHasBookletConditions());
    EXPECT_TRUE(Session()->IsBookletMakerOpen());
  }
  void ExpectRestored(const char* where) {
    SCOPED_TRACE(where);
    EXPECT_TRUE(Available(L"False"));
    EXPECT_TRUE(Available(L"Speed"));
    EXPECT_TRUE(Available(L"Double"));
    EXPECT_EQ(M().GetDisablingConditions(L"*PageSize").size(), conditions.size());
    EXPECT_TRUE(PageSizeHasBookletConditions());
    EXPECT_TRUE(TypeEnabled());
    EXPECT_FALSE(Session()->IsBookletMakerOpen());
  }
  // A real key on the dialog's button (the focus on it first).
  static void Press(wxWindow* control, int key) {
    wxButton* button = ButtonOf(control);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabled());
    ASSERT_TRUE(qvtest::FocusWithKeyboard(button));
    qvtest::PressKey(key);
    qvtest::PumpEventsInAnyLoop();
  }
  static int Shown(BmDlgBookletMaker& d) {
    int index = -1;
    d.FindShownPage(index);
    return index;
  }
  static std::string NextLabel(BmDlgBookletMaker& d) {
    wxButton* next = ButtonOf(d.GetNextButton());
    return next ? std::string(next->GetLabel().utf8_str()) : std::string();
  }

  QVLayoutPanel* page = nullptr;
  QVLayoutControls* layout = nullptr;
  bmrules::ProcessBookletCalculator calculator;
  std::vector<StringPair> conditions;

 private:
  BmDlgBookletMaker::CalculatorSource m_source;
};

// The step list alone: its states, its current step and its width.
TEST_F(BookletWizardGui, TheStepListMarksPassedCurrentAndComingSteps) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* top = new wxFrame(nullptr, wxID_ANY, "steps", wxPoint(40, 40), wxSize(300, 200));
  const std::vector<String> steps = {L"Start", L"Cover & Content", L"Size & Media", L"Layout", L"Finish"};
  auto* list = new QVUIBMRadios(kInstance, top, steps);
  auto* wider = new QVUIBMRadios(kInstance, top, {L"Start", L"Cover & Content and a longer title"});
  wider->Move(0, list->GetSize().y + 10);
  top->Show();
  qvtest::PumpEvents();
  EXPECT_EQ(list->GetControlKind(), 58);
  EXPECT_EQ(list->GetSteps(), steps);
  EXPECT_EQ(list->GetStates(), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(list->GetCurrentStep(), -1);
  EXPECT_GT(wider->GetSize().x, list->GetSize().x);
  for (const wxBitmap& icon : list->GetIcons()) {
    EXPECT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), list->FromDIP(16));
  }
  list->SetCurrentStep(2);
  EXPECT_EQ(list->GetStates(), (std::vector<int>{2, 2, 1, 0, 0}));
  EXPECT_EQ(list->GetCurrentStep(), 2);
  EXPECT_EQ(list->GetSelectedIndex(), 2);
  list->Refresh();
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::SaveScreenshot(list, "booklet", "steps", "third-current"));
  for (int outside : {5, -1}) {
    list->SetCurrentStep(outside);
    EXPECT_EQ(list->GetStates(), (std::vector<int>{2, 2, 2, 2, 2})) << outside;
    EXPECT_EQ(list->GetCurrentStep(), -1) << outside;
  }
  top->Destroy();
  qvtest::PumpEvents();
}

// Next and Back by real keys through the steps (a saddle booklet without
// a cover passes over "Cover & Content"), the booklet type chosen on the
// Start page only, "Finish" on the last step. The dialog is shown
// modelessly here so that the keys go through the test's own loop.
TEST_F(BookletWizardGui, NextAndBackWalkTheStepsByKeys) {
  ASSERT_NO_FATAL_FAILURE(Open());
  conditions = M().GetDisablingConditions(L"*PageSize");
  ASSERT_TRUE(PageSizeHasBookletConditions()) << "the description's trim makes the page size depend on the booklet";
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"False"), 0);
  {
    BmDlgBookletMaker d(kInstance, frame, true);
    d.Show();
    qvtest::PumpEvents();
    ExpectPrepared("open");
    EXPECT_EQ(d.GetNotebook(), nullptr);
    ASSERT_EQ(d.GetPages().size(), 5u);
    EXPECT_EQ(d.GetPages()[2]->GetTrimCalculator(), &calculator);
    EXPECT_EQ(d.GetTrimCalculator(), &calculator);
    QVUIBMMaker* maker = d.GetMakerControl();
    ASSERT_NE(maker, nullptr);
    EXPECT_FALSE(maker->IsShown());
    EXPECT_FALSE(maker->IsCoverEnabled());
    // The Start page: no step list and picture, Back disabled, OK hidden.
    EXPECT_EQ(Shown(d), 0);
    EXPECT_FALSE(d.GetStepList()->IsShown());
    EXPECT_FALSE(d.GetPicture()->IsShown());
    EXPECT_FALSE(ButtonOf(d.GetBackButton())->IsEnabled());
    EXPECT_FALSE(d.GetOkButton()->IsShown());
    EXPECT_EQ(NextLabel(d), "Next >");
    EXPECT_TRUE(TypeEnabled());
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "start"));
    // Tab walks Help, Next (Back is disabled) and Cancel; Shift+Tab back.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(ButtonOf(d.GetHelpButton())));
    wxWindow* cancel = ButtonOf(d.FindControl(ID_DIALOG_CANCEL));
    EXPECT_TRUE(qvtest::WalkTab({{ButtonOf(d.GetNextButton()), "next"}, {cancel, "cancel"}}));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(cancel));
    EXPECT_TRUE(qvtest::WalkTab({{ButtonOf(d.GetNextButton()), "next"}}, false));
    // Enter on Next: "Cover & Content" is passed over.
    Press(d.GetNextButton(), WXK_RETURN);
    EXPECT_EQ(Shown(d), 2);
    EXPECT_EQ(d.GetStepList()->GetStates(), (std::vector<int>{2, 2, 1, 0, 0}));
    EXPECT_TRUE(d.GetStepList()->IsShown());
    EXPECT_TRUE(d.GetPicture()->IsShown());
    EXPECT_TRUE(ButtonOf(d.GetBackButton())->IsEnabled());
    EXPECT_FALSE(TypeEnabled()) << "the type is chosen on the Start page only";
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "size-and-media"));
    // Back by Space: the Start page again, the type enabled.
    Press(d.GetBackButton(), WXK_SPACE);
    EXPECT_EQ(Shown(d), 0);
    EXPECT_TRUE(TypeEnabled());
    const char* names[] = {"size-again", "layout", "finish"};
    const std::vector<std::vector<int>> states = {{2, 2, 1, 0, 0}, {2, 2, 2, 1, 0}, {2, 2, 2, 2, 1}};
    for (int i = 0; i < 3; ++i) {
      Press(d.GetNextButton(), WXK_SPACE);
      EXPECT_EQ(Shown(d), i + 2);
      if (i == 0) {
        // The default-button key does nothing while OK is hidden: Enter in
        // a field of the step (a focused button takes Enter as its press).
        for (int k = 0; k < 30 && dynamic_cast<wxButton*>(KeyboardFocusWindow()); ++k) qvtest::PressKey(WXK_TAB);
        ASSERT_EQ(dynamic_cast<wxButton*>(KeyboardFocusWindow()), nullptr);
        qvtest::PressKey(WXK_RETURN);
        qvtest::PumpEventsInAnyLoop();
        EXPECT_TRUE(d.IsShown());
        EXPECT_EQ(Shown(d), 2);
      }
      EXPECT_EQ(d.GetStepList()->GetStates(), states[std::size_t(i)]);
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", names[i]));
    }
    EXPECT_EQ(NextLabel(d), "Finish");
    EXPECT_TRUE(qvtest::CheckLayout(&d));
    ExpectPrepared("last step");
    d.Hide();
  }
  ExpectRestored("closed");
}

// From the Layout tab's button: Escape ends the wizard as Cancel and
// leaves the job as it was; Finish (Enter) ends it as OK, the settings the
// type does not use go back to the printer's defaults, and the next opening
// comes at the same place.
TEST_F(BookletWizardGui, FromTheLayoutTabEscapeCancelsAndFinishCompletes) {
  ASSERT_NO_FATAL_FAILURE(Open());
  conditions = M().GetDisablingConditions(L"*PageSize");
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"True"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookletCreep", L"Thick"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookAutoSpine", L"False"), 0);
  const String booklet = Now(L"*ZQRIPBooklet");
  int shownAfterNext = -1;
  wxPoint place;
  LaunchWizard([&](BmDlgBookletMaker& d) {
    ExpectPrepared("open");
    ASSERT_TRUE(d.GetMakerControl()->IsCoverEnabled());
    Press(d.GetNextButton(), WXK_RETURN);
    shownAfterNext = Shown(d);
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "cover-and-content"));
    // The user's change inside the wizard, then Escape.
    M().SetCurrentValue(L"*ZQBookletCreep", L"Plain");
    d.Move(d.GetPosition() + wxPoint(30, 20));
    qvtest::PumpEventsInAnyLoop();
    place = d.GetPosition();
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::PumpEventsInAnyLoop();
  });
  EXPECT_EQ(shownAfterNext, 1) << "with a cover the steps go one by one";
  EXPECT_EQ(qvtest::ModalCount(), 0);
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), U(booklet));
  EXPECT_EQ(U(Now(L"*ZQBookletCreep")), "Thick") << "Cancel leaves the job as it was";
  EXPECT_EQ(U(Now(L"*ZQBookAutoSpine")), "False");
  EXPECT_EQ(U(Now(L"*ZQMMInUse")), "False");
  ExpectRestored("after Escape");
  QVUIConfig* config = Session()->GetUIConfig();
  EXPECT_EQ(config->m_bookletMakerDialog[0], place.x);
  EXPECT_EQ(config->m_bookletMakerDialog[1], place.y);

  // What the maker's end writes is published; the page size and the keys the
  // type leaves unused are also shown in full on the main window.
  std::vector<qvchange::SunkKey> published;
  const qvchange::ChangeSink::Subscription heard = Session()->Changes().Subscribe(
      [&](const std::vector<qvchange::SunkKey>& keys) { published.insert(published.end(), keys.begin(), keys.end()); });
  const auto mentioned = [&](const String& key) {
    return std::any_of(published.begin(), published.end(),
                       [&](const qvchange::SunkKey& k) { return k.key == key && k.mentioned; });
  };
  wxPoint reopened;
  int end = 0;
  LaunchWizard([&](BmDlgBookletMaker& d) {
    reopened = d.GetPosition();
    EXPECT_EQ(Shown(d), 0) << "the wizard opens on its Start page";
    for (int i = 0; i < 4; ++i) Press(d.GetNextButton(), WXK_SPACE);
    ASSERT_EQ(Shown(d), 4);
    Press(d.GetNextButton(), WXK_RETURN);
    end = d.IsModal() ? 0 : d.GetReturnCode();
  });
  EXPECT_EQ(reopened, place);
  EXPECT_EQ(end, ID_DIALOG_OK);
  EXPECT_EQ(U(Now(L"*ZQBookAutoSpine")), "True") << "a saddle booklet does not use the spine setting";
  EXPECT_EQ(U(Now(L"*ZQBookletCreep")), "Thick") << "a saddle booklet keeps its creep";
  EXPECT_TRUE(mentioned(M().GetPageSizeKey()));
  EXPECT_TRUE(mentioned(M().GetBookSpineKey()));
  // The creep is used by a saddle booklet: it is not among the keys reset.
  EXPECT_FALSE(std::any_of(published.begin(), published.end(),
                           [&](const qvchange::SunkKey& k) { return k.key == L"*ZQBookletCreep" && k.written; }));
  ExpectRestored("after Finish");
}

// The notebook form: "Basic" holds the wizard, "Advanced" the advanced
// view with the same booklet type control; the tab is switched by keys,
// shows OK there and Back and Next on the wizard, and the next opening
// comes back on the tab left last.
TEST_F(BookletWizardGui, TheNotebookSwitchesTabsByKeysAndReopensOnTheLastOne) {
  ASSERT_NO_FATAL_FAILURE(Open());
  conditions = M().GetDisablingConditions(L"*PageSize");
  QVUIConfig* config = Session()->GetUIConfig();
  config->m_bookletMakerStartPage = 0;
  {
    BmDlgBookletMaker d(kInstance, frame, false);
    d.Show();
    qvtest::PumpEvents();
    ExpectPrepared("open");
    wxNotebook* tabs = d.GetNotebook();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetSelection(), 0);
    ASSERT_NE(d.GetAdvancedView(), nullptr);
    EXPECT_EQ(d.GetAdvancedView()->GetParent(), tabs->GetPage(1));
    EXPECT_EQ(d.GetMakerControl(), d.GetAdvancedView()->GetMaker()) << "one booklet type control for both tabs";
    ASSERT_EQ(d.GetPages().size(), 5u);
    EXPECT_EQ(d.GetPages()[0]->GetMaker(), d.GetMakerControl());
    EXPECT_EQ(Shown(d), 0);
    EXPECT_FALSE(d.GetOkButton()->IsShown());
    EXPECT_TRUE(d.GetNextButton()->IsShown());
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "notebook-basic"));
    // Ctrl+PageDown from inside the notebook: the "Advanced" tab.
    wxButton* binding = nullptr;
    for (wxWindow* w : d.GetPages()[0]->GetChildren())
      if ((binding = dynamic_cast<wxButton*>(w)) != nullptr && binding->IsShown() && binding->IsEnabled()) break;
    wxWindow* inside = binding ? static_cast<wxWindow*>(binding) : static_cast<wxWindow*>(tabs);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(inside) || qvtest::FocusWithKeyboard(tabs));
    qvtest::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
    qvtest::PumpUntil([&] { return tabs->GetSelection() == 1; }, 1000);
    qvtest::PumpEventsInAnyLoop();
    ASSERT_EQ(tabs->GetSelection(), 1);
    EXPECT_TRUE(d.GetAdvancedView()->IsShownOnScreen());
    EXPECT_TRUE(d.GetOkButton()->IsShown());
    EXPECT_FALSE(d.GetBackButton()->IsShown());
    EXPECT_FALSE(d.GetNextButton()->IsShown());
    EXPECT_EQ(config->m_bookletMakerStartPage, 1);
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "notebook-advanced"));
    d.Hide();
  }
  ExpectRestored("closed");
  {
    BmDlgBookletMaker d(kInstance, frame, false);
    d.Show();
    qvtest::PumpEvents();
    ASSERT_NE(d.GetNotebook(), nullptr);
    EXPECT_EQ(d.GetNotebook()->GetSelection(), 1) << "reopened on the tab left last";
    EXPECT_TRUE(d.GetOkButton()->IsShown());
    // Back to "Basic": the wizard's Start page, OK hidden again.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.GetNotebook()));
    qvtest::PressKey(WXK_PAGEUP, wxMOD_CONTROL);
    qvtest::PumpUntil([&] { return d.GetNotebook()->GetSelection() == 0; }, 1000);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_EQ(d.GetNotebook()->GetSelection(), 0);
    EXPECT_EQ(Shown(d), 0);
    EXPECT_FALSE(d.GetOkButton()->IsShown());
    EXPECT_TRUE(d.GetNextButton()->IsShown());
    EXPECT_EQ(config->m_bookletMakerStartPage, 0);
    d.Hide();
  }
  ExpectRestored("closed again");
}

// Every shown number field of the booklet maker under `root` shows exactly
// the text its own rule makes of the job's value: no refused text, and no
// accepted text left unformatted.
::testing::AssertionResult ShowsExactlyTheJob(wxWindow* root) {
  std::vector<wxWindow*> all{root};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (wxWindow* child : all[i]->GetChildren()) all.push_back(child);
  for (wxWindow* w : all) {
    auto* field = dynamic_cast<QVUIFloatSpin*>(w);
    if (!field || !field->IsShownOnScreen() || !field->IsEnabled()) continue;
    String value, expected;
    if (field->GetModel()) field->GetModel()->GetCurrentValue(field->GetKey(), value);
    field->ValueToDisplay(value, expected);
    wxString shown;
    field->GetValueText(shown);
    if (shown != expected)
      return ::testing::AssertionFailure() << U(field->GetKey()) << " shows \"" << shown << "\" for the job's " << U(value)
                                           << " (\"" << U(expected) << "\")";
  }
  return ::testing::AssertionSuccess();
}

// A person types a letter, a number out of range and a decimal with a comma
// into every number field of the 1-up Perfect book's "Size & Media" and
// "Layout" steps, Tab after each: every field shows what the job holds once
// left, never the refused text until Next.
TEST_F(BookletWizardGui, TheNumberFieldsShowWhatTheJobHoldsOnceLeft) {
  zqtest::BookTrimTablesKept tables;
  BmDlgBookletMaker::SetCalculatorSource(nullptr);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_GE(M().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"WrapCoverBookL"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"True"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookTrimType", L"TrimByValue"), 0);
  Session()->GetUIConfig()->m_bookletMakerStartPage = 0;
  {
    // A refused number's message shows as a box the walk answers on the screen.
    BmDlgBookletMaker d(kInstance, frame, false);
    d.Show();
    qvtest::PumpEvents();
    for (int step : {2, 3}) {
      while (Shown(d) < step) Press(d.GetNextButton(), WXK_SPACE);
      ASSERT_EQ(Shown(d), step);
      qvtest::PersonWalk walk;
      walk.root = d.GetPages()[size_t(step)];
      walk.agrees = [&]() -> ::testing::AssertionResult {
        ::testing::AssertionResult same = qvtest::FieldsShowTheJob(walk.root);
        if (!same) return same;
        return ShowsExactlyTheJob(walk.root);
      };
      walk.perKind = 8;
      EXPECT_TRUE(qvtest::TypeIntoNumberFields(walk)) << "step " << step;
      EXPECT_GT(walk.typedInto, 0) << "step " << step;
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", step == 2 ? "size-typed-into" : "layout-typed-into"));
    }
    d.Hide();
  }
}

// A page that does not validate holds the wizard: Next stays on "Size &
// Media" and the notebook keeps its tab, each after the finish-range
// message; once the mark is gone both go on. Help opens the booklet
// maker's topic of the online help and leaves the wizard as it was.
TEST_F(BookletWizardGui, AnInvalidPageHoldsTheStepAndTheTabAndHelpOpensTheTopic) {
  ASSERT_NO_FATAL_FAILURE(Open());
  conditions = M().GetDisablingConditions(L"*PageSize");
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"WrapCoverBookL"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"True"), 0);
  Session()->GetUIConfig()->m_bookletMakerStartPage = 0;
  struct Recording : QVOnlineHelp {
    void OpenOnlineHelp(wxWindow*, int session, const String& page, const String& kind) override {
      opened.push_back(std::to_string(session) + " [" + U(page) + "] " + U(kind));
    }
    std::vector<std::string> opened;
  } help;
  QVOnlineHelp* previousHelp = SetOnlineHelp(&help);
  std::vector<std::string> usage;
  qvmain::UsageHook previousHook = qvmain::SetUsageHook(
      [&](const String& name, const qvmain::UsageProperties&, const std::vector<String>&) { usage.push_back(U(name)); });
  // The messages answered on their boxes, by Enter.
  qvtest::ScreenAnswers prompts(qvtest::ScreenAnswers::Answer::Default, false);
  {
    BmDlgBookletMaker d(kInstance, frame, false);
    d.Show();
    qvtest::PumpEvents();
    ASSERT_NE(d.GetNotebook(), nullptr);
    ASSERT_EQ(d.GetNotebook()->GetSelection(), 0);
    Press(d.GetHelpButton(), WXK_SPACE);
    EXPECT_EQ(help.opened, (std::vector<std::string>{std::to_string(kInstance) + " [] BookletMaker"}));
    EXPECT_EQ(std::count(usage.begin(), usage.end(), "Help"), 1);
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ(Shown(d), 0);

    Press(d.GetNextButton(), WXK_SPACE);
    Press(d.GetNextButton(), WXK_SPACE);
    ASSERT_EQ(Shown(d), 2);
    QVUIBMTrim* trim = d.GetPages()[2]->GetTrimPicture();
    ASSERT_NE(trim, nullptr);
    // The calculator's finished-width range, marked beside the width.
    trim->SetFinishRanges(L"5.00-12.00", L"", true);
    ASSERT_TRUE(trim->IsWidthRangeShown());
    Press(d.GetNextButton(), WXK_SPACE);
    EXPECT_EQ(Shown(d), 2) << "Next is refused";
    EXPECT_EQ(d.GetStepList()->GetCurrentStep(), 2);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].message, "Numeric value must be between 5.00 and 12.00.");
    // Ctrl+PageDown from inside the page: the tab change is vetoed.
    auto* trimType = dynamic_cast<QVUIRadioButton*>(d.GetPages()[2]->FindControlByKey(L"*ZQBookTrimType"));
    ASSERT_NE(trimType, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(trimType->GetButtons().at(0)));
    qvtest::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_EQ(d.GetNotebook()->GetSelection(), 0) << "the tab is kept";
    EXPECT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(Shown(d), 2);
    EXPECT_FALSE(d.GetOkButton()->IsShown());
    // The height alone marked, with no size any paper carries: Next says so.
    trim->SetFinishRanges(L"", L"-", true);
    ASSERT_TRUE(trim->IsHeightRangeShown());
    Press(d.GetNextButton(), WXK_SPACE);
    EXPECT_EQ(Shown(d), 2) << "Next is refused";
    ASSERT_EQ(prompts.shown.size(), 3u);
    EXPECT_EQ(prompts.shown[2].message, "No paper size can carry this finished size.");

    trim->SetFinishRanges(L"", L"", true);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(trimType->GetButtons().at(0)));
    qvtest::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
    qvtest::PumpUntil([&] { return d.GetNotebook()->GetSelection() == 1; }, 1000);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_EQ(d.GetNotebook()->GetSelection(), 1);
    EXPECT_TRUE(d.GetOkButton()->IsShown());
    EXPECT_EQ(prompts.shown.size(), 3u);
    d.Hide();
  }
  qvmain::SetUsageHook(previousHook);
  SetOnlineHelp(previousHelp);
  ExpectRestored("closed");
}

// The gang-up print dialog from the Layout tab: the type chosen by keys is
// undone by Escape and kept by Enter (OK), which reports the booklet key.
TEST_F(BookletWizardGui, TheGangupDialogKeepsItsTypeOnOkAndRestoresItOnCancel) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"Speed"), 0);
  // A size from the catalog, whose name shows under the size.
  ASSERT_GE(M().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"101"), 0);
  // The installation also gave the pages their trim-angles dialog.
  EXPECT_EQ(SetBmTrimAnglesDialog(m_angles), &RunBmTrimAnglesDialog);
  SetBmTrimAnglesDialog(&RunBmTrimAnglesDialog);
  auto chooseDouble = [this](BmDlgGangupPrint& d) {
    ASSERT_NE(d.GetView(), nullptr);
    auto* type = dynamic_cast<BmPseudoRadios*>(d.GetSettingsContainer()->FindControlByKey(L"*ZQRIPBooklet"));
    ASSERT_NE(type, nullptr) << "the dialog holds the view's controls";
    ASSERT_EQ(type->GetButtons().size(), 2u);
    EXPECT_TRUE(type->GetButtons()[0]->GetValue());
    ASSERT_TRUE(qvtest::FocusWithKeyboard(type->GetButtons()[1]));
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "Double");
  };
  int end = 0;
  {
    DialogStep<BmDlgGangupPrint> run([&](BmDlgGangupPrint& d) {
      EXPECT_EQ(U(String(d.GetTitle())), "Gang-up Print");
      chooseDouble(d);
      // The catalog name's line under the size lies within the control.
      auto* size = dynamic_cast<QVUIBMPaperSize*>(d.GetSettingsContainer()->FindControlByKey(L"*PageSize"));
      ASSERT_NE(size, nullptr);
      ASSERT_NE(size->GetCatalogLabel(), nullptr);
      qvtest::PumpEventsInAnyLoop();
      EXPECT_EQ(U(String(size->GetCatalogLabel()->GetLabel())), "Plain Letter");
      EXPECT_TRUE(size->GetCatalogLabel()->IsShownOnScreen());
      EXPECT_TRUE(qvtest::CheckLayout(&d));
      EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "gangup-dialog"));
      qvtest::PressKey(WXK_ESCAPE);
      qvtest::PumpEventsInAnyLoop();
    });
    end = layout->RunDialogFromPopup(layout, false);
    EXPECT_TRUE(run.ran);
  }
  EXPECT_EQ(end, ID_DIALOG_CANCEL);
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "Speed") << "Cancel restores the type";
  {
    DialogStep<BmDlgGangupPrint> run([&](BmDlgGangupPrint& d) {
      chooseDouble(d);
      wxButton* ok = ButtonOf(d.FindControl(ID_DIALOG_OK));
      ASSERT_NE(ok, nullptr);
      ASSERT_TRUE(qvtest::FocusWithKeyboard(ok));
      qvtest::PressKey(WXK_RETURN);
      qvtest::PumpEventsInAnyLoop();
    });
    end = layout->RunDialogFromPopup(layout, false);
    EXPECT_TRUE(run.ran);
  }
  EXPECT_EQ(end, ID_DIALOG_OK);
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "Double") << "OK keeps the type";
  EXPECT_EQ(qvtest::ModalCount(), 0);
  EXPECT_FALSE(Session()->IsBookletMakerOpen());
}

// A whole booklet by input through the wizard opened from the Layout tab:
// "1-up Perfect", a cover from the document, a body size from the paper
// catalog, trim by finish size, the page alignment, the summary, Finish.
// The wizard opens the process's calculator, which hands over the finished
// size and the wrap-around cover.
TEST_F(BookletWizardGui, AOneUpPerfectBookFromStartToFinish) {
  zqtest::BookTrimTablesKept tables;
  BmDlgBookletMaker::SetCalculatorSource(nullptr);
  ASSERT_NO_FATAL_FAILURE(Open());
  conditions = M().GetDisablingConditions(L"*PageSize");
  ASSERT_GE(M().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverInType", L"PrePrinted"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookletCreep", L"Thick"), 0);
  int picks = 0;
  QVUIComboBox::CatalogPicker previous = QVUIComboBox::SetCatalogPicker([&](wxWindow*, int, String& id) {
    ++picks;
    id = L"101";
    return true;
  });
  std::string summary, name;
  int end = 0;
  LaunchWizard([&](BmDlgBookletMaker& d) {
    ExpectPrepared("open");
    // Start: the type by keys (Alt+Down opens the list).
    auto* start = dynamic_cast<BmTypeGroupControl*>(d.GetPages()[0]);
    ASSERT_NE(start, nullptr);
    wxChoice* type = start->GetTypeChoice();
    ASSERT_NE(type, nullptr);
    const int oneUp = type->FindString("1-up Perfect");
    ASSERT_GE(oneUp, 0);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(type));
    qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
    qvtest::PumpUntil([] { return false; }, 40);
    for (int i = type->GetSelection(); i < oneUp; ++i) qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpUntil([&] { return type->GetSelection() == oneUp; }, 400);
    qvtest::PumpEventsInAnyLoop();
    ASSERT_EQ(type->GetSelection(), oneUp);
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookL");
    ASSERT_TRUE(d.GetMakerControl()->IsOneUpPerfect());
    ASSERT_TRUE(d.GetMakerControl()->IsCoverEnabled()) << "a 1-up perfect book has a cover";
    // Enter on the binding pictures chooses there and leaves the step.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(start->GetBindingStrip()));
    for (int binding : {1, 0}) {
      qvtest::PressKey(binding ? WXK_RIGHT : WXK_LEFT);
      qvtest::PressKey(WXK_RETURN);
      qvtest::PumpEventsInAnyLoop();
      EXPECT_EQ(Shown(d), 0);
      EXPECT_EQ(start->GetBindingSelection(), binding);
    }
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookL");
    // Cover & Content: the cover from the document's pages.
    Press(d.GetNextButton(), WXK_RETURN);
    ASSERT_EQ(Shown(d), 1);
    auto* cover = dynamic_cast<BmCoverGroupControl*>(d.GetPages()[1]);
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(cover->GetSourceRadios().size(), 3u);
    // Front and back together: one "Print" box in each column, a reader
    // told which; separately, the front and back boxes of each.
    wxRadioButton* together = cover->GetSourceRadios()[1];
    ASSERT_TRUE(together->IsShownOnScreen());
    qvtest::ClickOn(together);
    EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "SinglePageSpread");
    EXPECT_EQ(CoverBoxNames(cover), (std::vector<std::string>{"Print, Outside", "Print, Inside"}));
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "whole-book-cover-together"));
    wxRadioButton* separate = cover->GetSourceRadios()[0];
    ASSERT_TRUE(separate->IsShownOnScreen());
    qvtest::ClickOn(separate);
    EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "MultiPageNoSpine");
    EXPECT_EQ(CoverBoxNames(cover),
              (std::vector<std::string>{"Print Front Cover, Outside", "Print Spine, Outside", "Print Back Cover, Outside",
                                        "Print Front Cover, Inside", "Print Back Cover, Inside"}));
    EXPECT_TRUE(qvtest::CheckToldOverTheBus(&d));
    // The spine row lies within the page as the wizard sizes it.
    wxSizer* spineRow = cover->GetSpineGroup();
    ASSERT_NE(spineRow, nullptr);
    EXPECT_LE(spineRow->GetPosition().x + spineRow->GetSize().x, cover->GetClientSize().x);
    for (const wchar_t* key : {L"*ZQBookAutoSpine", L"*ZQBookSpine"})
      if (wxWindow* w = cover->FindControlByKey(key)) {
        SCOPED_TRACE(U(key));
        EXPECT_TRUE(w->IsShownOnScreen());
        EXPECT_LE(w->GetRect().GetRight(), cover->GetClientSize().x);
      }
    EXPECT_TRUE(qvtest::CheckLayout(cover));
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "whole-book-cover"));
    // Size & Media: trim by finish size, the body size from the catalog.
    Press(d.GetNextButton(), WXK_RETURN);
    ASSERT_EQ(Shown(d), 2);
    BmGroupControlBase* size = d.GetPages()[2];
    QVUIBase* trim = size->FindControlByKey(L"*ZQBookTrimType");
    ASSERT_NE(trim, nullptr);
    ASSERT_TRUE(trim->IsShownOnScreen());
    wxRadioButton* byFinish = nullptr;
    for (wxWindow* w : trim->GetChildren())
      if (auto* r = dynamic_cast<wxRadioButton*>(w); r && r->GetLabel() == "By Finish Size") byFinish = r;
    ASSERT_NE(byFinish, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(byFinish));
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_EQ(U(Now(L"*ZQBookTrimType")), "TrimByFinish");
    ASSERT_TRUE(BookTrimCalculator::IsOpen());
    EXPECT_EQ(d.GetTrimCalculator(), size->GetTrimCalculator());
    ExpectHandedOver(*size, "by finish size");
    auto* body = dynamic_cast<QVUIComboBox*>(size->FindControlByKey(L"*PageSize"));
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->IsShownOnScreen());
    ASSERT_TRUE(qvtest::ChooseRowByKeys(body, "Select From Paper Catalog..."));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(U(Now(L"*ZQPCMID")), "101");
    ExpectHandedOver(*size, "the catalog's body");
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "whole-book-size"));
    // Layout: the pages toward the spine.
    Press(d.GetNextButton(), WXK_RETURN);
    ASSERT_EQ(Shown(d), 3);
    QVUIBase* alignment = d.GetPages()[3]->FindControlByKey(L"*ZQCentering");
    ASSERT_NE(alignment, nullptr);
    wxRadioButton* spine = nullptr;
    for (wxWindow* w : alignment->GetChildren())
      if (auto* r = dynamic_cast<wxRadioButton*>(w); r && r->GetLabel() != "Centered") spine = r;
    ASSERT_NE(spine, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(spine));
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpEventsInAnyLoop();
    EXPECT_NE(U(Now(L"*ZQCentering")), "Center");
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "whole-book-layout"));
    // Finish: the summary of all of it.
    Press(d.GetNextButton(), WXK_RETURN);
    ASSERT_EQ(Shown(d), 4);
    EXPECT_EQ(NextLabel(d), "Finish");
    auto* last = dynamic_cast<BmSummaryGroupControl*>(d.GetPages()[4]);
    ASSERT_NE(last, nullptr);
    name = U(String(last->GetNameText()->GetLabel()));
    for (const wxString& line : last->GetSummaryView()->m_arrLines) summary += std::string(line.utf8_str()) + "\n";
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "whole-book-finish"));
    Press(d.GetNextButton(), WXK_RETURN);
    end = d.IsModal() ? 0 : d.GetReturnCode();
  });
  QVUIComboBox::SetCatalogPicker(previous);
  EXPECT_EQ(end, ID_DIALOG_OK);
  EXPECT_EQ(name, "1-up Perfect Booklet");
  for (const char* part : {"Binding", "Cover & Content", "Front & Back Separately", "Size & Media", "By Finish Size",
                           "Plain Letter", "Layout", "Toward Spine"})
    EXPECT_NE(summary.find(part), std::string::npos) << part << " in\n" << summary;
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookL");
  EXPECT_EQ(U(Now(L"*ZQBookCoverInType")), "MultiPageNoSpine");
  EXPECT_EQ(U(Now(L"*ZQBookTrimType")), "TrimByFinish");
  EXPECT_EQ(U(Now(L"*ZQBookFinishWidth")), "792");
  EXPECT_EQ(U(Now(L"*ZQBookFinishHeight")), "612");
  EXPECT_EQ(U(Now(L"*ZQBookCoverSize")), U(BookTrimCalculator::GetCoverSizeName()));
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "101");
  EXPECT_NE(U(Now(L"*ZQCentering")), "Center");
  EXPECT_EQ(U(Now(L"*ZQBookletCreep")), "False") << "a 1-up perfect book does not use creep: back to the default";
  // The gutter back at the printer's default, the 6 mm a fresh job holds
  // (17008 thousandths of a point), not 6 thousandths.
  EXPECT_EQ(U(Now(L"*ZQBookMargin")), "17008");
  ExpectRestored("after Finish");
}

// A "1-up Perfect" book on a description of version 3.0, its binding
// picture clicked, the steps walked by keys: no calculator and no Edit
// buttons; the cover paper is the calculated
// cover size beside the cover tray, and the summary lists both. (This
// description has no cover-size setting and no cover limits, so there is
// no cover size to work out.)
TEST_F(BookletWizardGui, AOneUpPerfectBookOfVersionThirty) {
  BmDlgBookletMaker::SetCalculatorSource(nullptr);
  ASSERT_NO_FATAL_FAILURE(Open("3.0"));
  ASSERT_EQ(M().m_iBMVersion, 30);
  conditions = M().GetDisablingConditions(L"*PageSize");
  ASSERT_GE(M().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"WrapCoverBookL"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverTray", L"Tray3"), 0);
  std::string summary;
  int end = 0;
  LaunchWizard([&](BmDlgBookletMaker& d) {
    ExpectPrepared("open");
    EXPECT_EQ(d.GetTrimCalculator(), nullptr);
    ASSERT_TRUE(d.GetMakerControl()->IsOneUpPerfect());
    // The right binding's picture, clicked.
    auto* start = dynamic_cast<BmTypeGroupControl*>(d.GetPages()[0]);
    ASSERT_NE(start, nullptr);
    const wxRect right = start->GetBindingRect(2);
    wxUIActionSimulator sim;
    sim.MouseMove(start->ClientToScreen(start->CalcScrolledPosition(right.GetPosition() + right.GetSize() / 2)));
    qvtest::PumpEventsInAnyLoop();
    sim.MouseClick();
    qvtest::PumpUntil([&] { return U(Now(L"*ZQRIPBooklet")) == "WrapCoverBookR"; }, 1000);
    EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookR");
    EXPECT_EQ(start->GetBindingSelection(), 2);
    EXPECT_EQ(Shown(d), 0);
    Press(d.GetNextButton(), WXK_RETURN);
    ASSERT_EQ(Shown(d), 1);
    Press(d.GetNextButton(), WXK_RETURN);
    ASSERT_EQ(Shown(d), 2);
    auto* size = dynamic_cast<BmSizeGroupControl*>(d.GetPages()[2]);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->GetBodyEditId(), -1);
    EXPECT_EQ(size->GetCoverEditId(), -1);
    QVUIBase* cover = size->FindControlByKey(L"*ZQBookCoverSize");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetControlKind(), 63);
    EXPECT_TRUE(cover->IsShownOnScreen());
    ASSERT_NE(cover->GetLabelWindow(), nullptr);
    EXPECT_EQ(cover->GetLabelWindow()->GetLabel(), "Cover Paper Size:");
    QVUIBase* tray = size->FindControlByKey(L"*ZQBookCoverTray");
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(tray->IsShownOnScreen());
    EXPECT_EQ(tray->GetRect().GetTop(), cover->GetRect().GetTop()) << "the tray stands beside the cover size";
    EXPECT_TRUE(qvtest::CheckLayout(size));
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "v30-size"));
    Press(d.GetNextButton(), WXK_RETURN);
    ASSERT_EQ(Shown(d), 3);
    Press(d.GetNextButton(), WXK_RETURN);
    ASSERT_EQ(Shown(d), 4);
    auto* last = dynamic_cast<BmSummaryGroupControl*>(d.GetPages()[4]);
    ASSERT_NE(last, nullptr);
    for (const wxString& line : last->GetSummaryView()->m_arrLines) summary += std::string(line.utf8_str()) + "\n";
    EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", "v30-finish"));
    Press(d.GetNextButton(), WXK_RETURN);
    end = d.IsModal() ? 0 : d.GetReturnCode();
  });
  EXPECT_EQ(end, ID_DIALOG_OK);
  for (const char* part : {"Paper Size for 1-up:", "Letter", "Cover Paper Size:", "Cover Tray:", "Tray 3"})
    EXPECT_NE(summary.find(part), std::string::npos) << part << " in\n" << summary;
  EXPECT_EQ(U(Now(L"*ZQRIPBooklet")), "WrapCoverBookR");
  EXPECT_EQ(U(Now(L"*ZQBookCoverTray")), "Tray3");
  EXPECT_EQ(M().GetDisablingConditions(L"*PageSize").size(), conditions.size());
  EXPECT_FALSE(Session()->IsBookletMakerOpen());
  EXPECT_TRUE(Available(L"False"));
  EXPECT_TRUE(TypeEnabled());
}

// Nothing the wizard prepared outlives it, whether it never ran or a throw
// ended its life; a type the printer did not offer before stays hidden.
TEST_F(BookletWizardGui, ThePreparationIsUndoneWithoutARunAndAfterAThrow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  conditions = M().GetDisablingConditions(L"*PageSize");
  {
    BmDlgBookletMaker never(kInstance, frame, true);
    ExpectPrepared("built");
  }
  ExpectRestored("never run");
  try {
    BmDlgBookletMaker thrown(kInstance, frame, true);
    ExpectPrepared("built again");
    throw std::runtime_error("a failure while the wizard is open");
  } catch (const std::runtime_error&) {
  }
  ExpectRestored("after the throw");
  ASSERT_GE(M().SetOptionAvailable(L"*ZQRIPBooklet", L"Double", false), 0);
  {
    BmWizardPreparation preparation(kInstance);
    preparation.Prepare();
    preparation.MarkOpen();
    preparation.EnableBookletType(false);
    EXPECT_FALSE(Available(L"Speed"));
    EXPECT_FALSE(TypeEnabled());
  }
  EXPECT_TRUE(Available(L"False"));
  EXPECT_TRUE(Available(L"Speed"));
  EXPECT_FALSE(Available(L"Double")) << "put back as it was, not offered anew";
  EXPECT_TRUE(TypeEnabled());
  EXPECT_FALSE(Session()->IsBookletMakerOpen());
}

// Each step of the wizard under the desktop's themes: every text readable
// against what stands behind it under the light, dark and high-contrast
// themes, a picture of each step under the dark one, and the start at
// scale 2.
TEST_F(BookletWizardGui, EveryStepReadsUnderEachTheme) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const char* names[] = {"start", "size-and-media", "layout", "finish"};
  {
    qvtest::ThemeScope scope(qvtest::Theme::Light);
    for (qvtest::Theme theme : {qvtest::Theme::Light, qvtest::Theme::Dark, qvtest::Theme::HighContrast}) {
      scope.Switch(theme);
      BmDlgBookletMaker d(kInstance, frame, true);
      d.Show();
      d.Raise();
      qvtest::PumpEvents();
      for (int step = 0; step < 4; ++step) {
        if (step) Press(d.GetNextButton(), WXK_SPACE);
        EXPECT_TRUE(qvtest::CheckReadable(&d)) << qvtest::ThemeName(theme) << " theme, " << names[step];
        if (theme == qvtest::Theme::Light) EXPECT_TRUE(qvtest::CheckNamedForReaders(&d)) << names[step];
        if (theme == qvtest::Theme::Dark)
          EXPECT_TRUE(qvtest::SaveScreenshot(&d, "booklet", "wizard", wxString(names[step]) + "-dark"));
      }
      d.Hide();
    }
  }
  EXPECT_TRUE(qvtest::SaveScaledScreenshot(
      [&]() -> wxWindow* {
        auto* d = new BmDlgBookletMaker(kInstance, frame, true);
        d->Show();
        return d;
      },
      [](wxWindow* d) {
        d->Hide();
        delete d;
        qvtest::PumpEvents();
      },
      "booklet", "wizard-start"));
}

namespace {

// The picture composed over a plain ground, as the screen shows it.
wxImage OverGround(const wxImage& picture, const wxColour& ground) {
  wxImage out(picture.GetSize());
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x) {
      const double a = picture.HasAlpha() ? picture.GetAlpha(x, y) / 255.0 : 1.0;
      auto mix = [a](unsigned char over, unsigned char under) { return (unsigned char)(over * a + under * (1 - a) + 0.5); };
      out.SetRGB(x, y, mix(picture.GetRed(x, y), ground.Red()), mix(picture.GetGreen(x, y), ground.Green()),
                 mix(picture.GetBlue(x, y), ground.Blue()));
    }
  return out;
}

double MeanDifference(const wxImage& a, const wxImage& b) {
  const int n = a.GetWidth() * a.GetHeight() * 3;
  double sum = 0;
  for (int i = 0; i < n; ++i) sum += std::abs(int(a.GetData()[i]) - int(b.GetData()[i]));
  return sum / n;
}

// The 2 x 2 cells of a picture at scale 2 whose four pixels are not alike: a
// picture enlarged from scale 1 pixel by pixel has none.
int MixedCells(const wxImage& image) {
  int mixed = 0;
  for (int y = 0; y + 1 < image.GetHeight(); y += 2)
    for (int x = 0; x + 1 < image.GetWidth(); x += 2) {
      auto rgb = [&image](int px, int py) {
        return (unsigned long)image.GetRed(px, py) << 16 | image.GetGreen(px, py) << 8 | image.GetBlue(px, py);
      };
      const unsigned long first = rgb(x, y);
      mixed += rgb(x + 1, y) != first || rgb(x, y + 1) != first || rgb(x + 1, y + 1) != first;
    }
  return mixed;
}

}  // namespace

// At scale 2 the wizard's pictures carry the screen's pixels: the step icons
// and the binding pictures are made at twice their logical size, and the
// screen shows a binding picture as its drawing at scale 2 (smoothed edges,
// neither 2 x 2 blocks nor the blur of the scale-1 picture enlarged). At
// scale 1 they keep their sizes. Each step's picture at scale 2 is saved.
TEST_F(BookletWizardGui, PicturesHaveTheScalesPixels) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const char* names[] = {"start", "cover-and-content", "size-and-media", "layout", "finish"};
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    qvtest::ScaleScope scope(scale);
    BmDlgBookletMaker d(kInstance, frame, true);
    d.Show();
    d.Raise();
    qvtest::PumpUntil([&] { return d.IsShownOnScreen(); }, 2000);
    qvtest::PumpEvents();
    ASSERT_EQ(d.GetContentScaleFactor(), scale);
    const wxSize icon = d.FromDIP(wxSize(16, 16));
    ASSERT_EQ(d.GetStepList()->GetIcons().size(), 3u);
    for (const wxBitmap& b : d.GetStepList()->GetIcons()) {
      EXPECT_EQ(b.GetScaleFactor(), scale);
      EXPECT_EQ(b.GetLogicalSize(), icon);
      EXPECT_EQ(b.GetSize(), icon * scale);
    }
    auto* start = dynamic_cast<BmTypeGroupControl*>(d.GetPages()[0]);
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->GetPictures().size(), 3u);
    for (const wxBitmap& b : start->GetPictures()) {
      EXPECT_EQ(b.GetLogicalSize(), d.FromDIP(wxSize(115, 115)));
      EXPECT_EQ(b.GetSize(), d.FromDIP(wxSize(115, 115)) * scale);
    }
    EXPECT_EQ(d.GetPicture()->GetBitmap().GetSize(), d.FromDIP(wxSize(148, 212)) * scale) << "the wizard's picture";
    if (scale == 1) continue;

    // The left binding's picture on the screen, against its drawing.
    const wxImage screen = qvtest::DevicePixelsOf(start);
    const wxRect r = start->GetBindingRect(0);
    const wxSize side = start->GetPictures()[0].GetSize();
    const wxRect at((r.x + 10) * 2, (r.y + 10) * 2, side.x, side.y);
    ASSERT_TRUE(screen.IsOk());
    ASSERT_TRUE(wxRect(screen.GetSize()).Contains(at)) << "the picture lies on the screen";
    const wxImage shown = screen.GetSubImage(at);
    const wxColour ground(shown.GetRed(1, 1), shown.GetGreen(1, 1), shown.GetBlue(1, 1));
    const wxBitmapBundle drawing = QVBuiltinImages::GetPngBundle(bmrules::BindingPictureNumber(start->GetPictureGroup(), 0));
    const wxImage sharp = OverGround(drawing.GetBitmap(side).ConvertToImage(), ground);
    const wxImage one = drawing.GetBitmap(side / 2).ConvertToImage();
    const wxImage blocks = OverGround(one.Scale(side.x, side.y, wxIMAGE_QUALITY_NEAREST), ground);
    const wxImage blur = OverGround(one.Scale(side.x, side.y, wxIMAGE_QUALITY_BILINEAR), ground);
    const double toSharp = MeanDifference(shown, sharp);
    EXPECT_LT(toSharp, 3.0) << "the drawing at scale 2";
    EXPECT_LT(toSharp, MeanDifference(shown, blocks) / 2) << "not the scale-1 picture in blocks";
    EXPECT_LT(toSharp, MeanDifference(shown, blur) / 2) << "not the scale-1 picture blurred";
    EXPECT_GT(MixedCells(shown), 200) << "smoothed edges within the 2 x 2 cells";
    EXPECT_EQ(MixedCells(blocks), 0) << "what a picture in blocks shows";
    ASSERT_EQ(d.GetStepList()->GetSteps().size(), 5u);
    for (int step = 0; step < 5; ++step) {
      if (step) Press(d.GetNextButton(), WXK_SPACE);
      qvtest::PumpEvents();
      EXPECT_EQ(d.GetStepList()->GetCurrentStep(), step);
      EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(&d), "booklet", "wizard-pictures", wxString(names[step]) + "-x2"));
    }
    d.Hide();
  }
}

// A 1-up perfect book trimmed by finish size, in millimetres, its finish
// field typed into by keys: the field takes every size a body and a cover
// can carry (the cover at least as high as the Letter body is wide, 136.9
// mm, and a custom body up to 635.0 mm), says that range once it is left
// (not for the "1" and "10" on the way), and shows what the job holds; Next
// checks what was typed and keeps the step. Every box is answered on screen.
TEST_F(BookletWizardGui, TheFinishSizeIsCheckedWhereItIsLeftAndByNextWithTheRangeThePapersCarry) {
  zqtest::BookTrimTablesKept tables;
  BmDlgBookletMaker::SetCalculatorSource(nullptr);
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_GE(M().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"WrapCoverBookL"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"True"), 0);
  Session()->GetUIConfig()->m_bookletMakerStartPage = 0;
  qvtest::ScreenAnswers answers(qvtest::ScreenAnswers::Answer::Default);
  answers.spare = [](wxDialog* d) { return dynamic_cast<BmDlgBookletMaker*>(d) != nullptr; };
  const std::string refusal = "Numeric value must be between 136.9 mm and 635.0 mm.";
  LaunchWizard([&](BmDlgBookletMaker& d) {
    Press(d.GetNextButton(), WXK_SPACE);
    Press(d.GetNextButton(), WXK_SPACE);
    ASSERT_EQ(Shown(d), 2);
    BmGroupControlBase* size = d.GetPages()[2];
    QVUIBase* trimType = size->FindControlByKey(L"*ZQBookTrimType");
    ASSERT_NE(trimType, nullptr);
    wxRadioButton* byFinish = nullptr;
    for (wxWindow* w : trimType->GetChildren())
      if (auto* r = dynamic_cast<wxRadioButton*>(w); r && r->GetLabel() == "By Finish Size") byFinish = r;
    ASSERT_TRUE(qvtest::PressByKeys(byFinish));
    qvtest::PumpEventsInAnyLoop();
    ASSERT_EQ(U(Now(L"*ZQBookTrimType")), "TrimByFinish");
    auto* units = dynamic_cast<BmUnitsRadio*>(size->FindControlByKey(M().GetCustomUnitsKey()));
    ASSERT_NE(units, nullptr);
    ASSERT_TRUE(qvtest::PressByKeys(units->GetButtons().at(0)));
    qvtest::PumpEventsInAnyLoop();
    QVUIBMTrim* trim = size->GetTrimPicture();
    ASSERT_NE(trim, nullptr);
    // The finish height, which a left binding shows as "Finish Width".
    auto* field = dynamic_cast<BmMargin*>(trim->GetInput(0));
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(U(String(field->GetCaption())), "Finish Width");
    wxTextCtrl* text = field->GetSpin()->GetTextCtrl();
    auto shown = [&] { return std::string(field->GetSpin()->GetTextValue().utf8_str()); };
    struct Typed {
      const char* text;
      bool refused;
      const char* job;    // points
      const char* shows;  // millimetres
    } cases[] = {
        {"499.9", false, "1417", "499.9"},
        {"500", false, "1417", "499.9"},  // whole points hold 499.9 mm
        {"100", true, "388", "136.9"},    // refused: the range's low end
        {"136.9", false, "388", "136.9"},
        {"635", false, "1800", "635.0"},
    };
    for (const Typed& c : cases) {
      SCOPED_TRACE(c.text);
      answers.shown.clear();
      ASSERT_TRUE(qvtest::TypeInto(text, c.text, true));
      qvtest::PumpUntil([&] { return answers.shown.size() >= (c.refused ? 1u : 9u); }, c.refused ? 3000 : 300);
      ASSERT_EQ(answers.shown.size(), c.refused ? 1u : 0u);
      if (c.refused) {
        EXPECT_EQ(std::string(answers.shown[0].message.utf8_str()), refusal);
        EXPECT_EQ(std::string(answers.shown[0].caption.utf8_str()), "Error: Finish Width");
      }
      EXPECT_EQ(U(Now(L"*ZQBookFinishHeight")), c.job);
      EXPECT_EQ(shown(), c.shows);
      EXPECT_FALSE(trim->IsWidthRangeShown());
      EXPECT_FALSE(trim->IsHeightRangeShown());
    }
    // Typed and not left: Next checks it, says the range and keeps the step.
    answers.shown.clear();
    ASSERT_TRUE(qvtest::TypeInto(text, "100", false));
    EXPECT_TRUE(answers.shown.empty()) << "no refusal while typing";
    qvtest::ClickOn(ButtonOf(d.GetNextButton()));
    qvtest::PumpUntil([&] { return !answers.shown.empty(); }, 3000);
    qvtest::PumpEventsInAnyLoop();
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(std::string(answers.shown[0].message.utf8_str()), refusal);
    EXPECT_EQ(Shown(d), 2) << "Next is refused";
    EXPECT_EQ(U(Now(L"*ZQBookFinishHeight")), "388");
    EXPECT_EQ(shown(), "136.9");
    // The low end taken, Next goes on.
    answers.shown.clear();
    Press(d.GetNextButton(), WXK_SPACE);
    EXPECT_EQ(Shown(d), 3);
    EXPECT_TRUE(answers.shown.empty());
    qvtest::PressKey(WXK_ESCAPE);
  });
}

}  // namespace bookletwizard

namespace bookletwizard {

// The rows a reader finds under the list of that name: their texts, and
// which is selected ("" for none).
struct ToldList {
  std::vector<wxString> rows;
  wxString selected;
  bool found = false;
};
ToldList ListOverTheBus(const std::vector<qvtest::ReaderObject>& told, const wxString& name) {
  ToldList list;
  for (std::size_t i = 0; i < told.size(); ++i) {
    if (told[i].role != "list" || told[i].name != name) continue;
    list.found = true;
    for (std::size_t j = i + 1; j < told.size() && told[j].depth > told[i].depth; ++j) {
      if (told[j].depth != told[i].depth + 1 || told[j].role != "list item") continue;
      list.rows.push_back(told[j].name);
      if (told[j].Has("selected")) list.selected = told[j].name;
    }
    break;
  }
  return list;
}

bool HasLabel(const std::vector<qvtest::ReaderObject>& told, const wxString& name) {
  return std::any_of(told.begin(), told.end(),
                     [&](const qvtest::ReaderObject& o) { return o.role == "label" && o.name == name; });
}

// Over the accessibility bus each step's heading is a text, the step list a
// list whose current step is selected, the booklet type named by its label,
// the binding pictures a list whose chosen binding is selected (and follows
// a choice by keys), the painted section headings say their texts, and each
// box of the cover page's two columns is named by its text and its column,
// with the cover's sides separate and together.
TEST_F(BookletWizardGui, AReaderHearsTheHeadingsTheStepsAndTheBindingsOfEachStep) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"True"), 0);
  BmDlgBookletMaker d(kInstance, frame, true);
  d.Show();
  qvtest::PumpEvents();
  ASSERT_EQ(Shown(d), 0);
  auto* type = dynamic_cast<BmTypeGroupControl*>(d.GetPages()[0]);
  ASSERT_NE(type, nullptr);
  std::vector<qvtest::ReaderObject> told = qvtest::ReadWindowOverTheBus(&d);
  EXPECT_TRUE(HasLabel(told, "Welcome to the Booklet Maker"));
  EXPECT_FALSE(ListOverTheBus(told, "Steps").found) << "the Start page shows no step list";
  const auto typeList = std::find_if(told.begin(), told.end(), [](const qvtest::ReaderObject& o) {
    return o.role == "combo box" && o.name == "Booklet Type";
  });
  ASSERT_NE(typeList, told.end());
  EXPECT_EQ(typeList->Value(), type->GetTypeChoice()->GetStringSelection());
  ToldList bindings = ListOverTheBus(told, "Binding");
  EXPECT_EQ(bindings.rows, (std::vector<wxString>{"Left", "Top", "Right"}));
  ASSERT_GE(type->GetBindingSelection(), 0);
  EXPECT_EQ(bindings.selected, bindings.rows.at(std::size_t(type->GetBindingSelection())));
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(&d));
  // Another binding chosen by keys on the pictures.
  const int before = type->GetBindingSelection();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(type->GetBindingStrip()));
  qvtest::PressKey(before == 2 ? WXK_LEFT : WXK_RIGHT);
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  ASSERT_NE(type->GetBindingSelection(), before);
  bindings = ListOverTheBus(qvtest::ReadWindowOverTheBus(&d), "Binding");
  EXPECT_EQ(bindings.selected, bindings.rows.at(std::size_t(type->GetBindingSelection())));

  const std::vector<wxString> steps = {"Start", "Cover & Content", "Size & Media", "Layout", "Finish"};
  for (std::size_t step = 1; step < steps.size(); ++step) {
    Press(d.GetNextButton(), WXK_SPACE);
    ASSERT_EQ(Shown(d), int(step));
    told = qvtest::ReadWindowOverTheBus(&d);
    EXPECT_TRUE(HasLabel(told, steps[step])) << "the heading of " << steps[step];
    const ToldList list = ListOverTheBus(told, "Steps");
    EXPECT_EQ(list.rows, steps);
    EXPECT_EQ(list.selected, steps[step]);
    // The paper list of "Size & Media" shows no entry on this description,
    // and a reader is told none: the walk's check of a value leaves it out.
    if (steps[step] != "Size & Media") EXPECT_TRUE(qvtest::CheckToldOverTheBus(&d)) << steps[step];
    if (step != 1) continue;
    EXPECT_TRUE(HasLabel(told, "Cover Content Source"));
    auto* cover = dynamic_cast<BmCoverGroupControl*>(d.GetPages()[1]);
    ASSERT_NE(cover, nullptr);
    // The two columns' boxes of one text, each named by its text and its
    // column.
    ASSERT_TRUE(cover->IsSeparateMode());
    EXPECT_EQ(CoverBoxNames(cover),
              (std::vector<std::string>{"Print Front Cover, Outside", "Print Spine, Outside", "Print Back Cover, Outside",
                                        "Print Front Cover, Inside", "Print Back Cover, Inside"}));
  }
  d.Hide();
}

}  // namespace bookletwizard

namespace bookletwizard {

// Each step of the wizard, reached by Next: Tab goes round every control the
// step shows and comes back by Shift+Tab, those shown or enabled by the
// step's own choices among them.
TEST_F(BookletWizardGui, TabReachesEveryControlOfEachStep) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"True"), 0);
  BmDlgBookletMaker d(kInstance, frame, true);
  d.Show();
  qvtest::PumpEvents();
  ASSERT_EQ(Shown(d), 0);
  ASSERT_TRUE(qvtest::ActivateWindow(&d));
  const std::size_t steps = d.GetPages().size();
  for (std::size_t step = 0; step < steps; ++step) {
    if (step > 0) Press(d.GetNextButton(), WXK_SPACE);
    ASSERT_EQ(Shown(d), int(step));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(ButtonOf(d.GetNextButton())));
    EXPECT_TRUE(qvtest::TabReachesEveryControl(&d)) << "step " << step;
  }
  d.Hide();
}

}  // namespace bookletwizard
