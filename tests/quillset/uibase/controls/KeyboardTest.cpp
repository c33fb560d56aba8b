// The controls from the keyboard, with real keys: the spin composites, and
// the window checks the window tests share.
#include <functional>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/Choice.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TabStops.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/WindowChecks.h"

using namespace uitest;
using qvtest::PressKey;
using qvtest::TabStop;
using qvtest::TypeText;
using qvtest::WalkTab;

namespace {

bool FocusIsIn(wxWindow* control) {
  wxWindow* focused = wxWindow::FindFocus();
  return focused && (focused == control || focused->GetMainWindowOfCompositeControl() == control);
}

}  // namespace

class SpinKeys : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    before = new wxButton(panel, wxID_ANY, "Before", wxPoint(10, 10));
    spin = new CNSpinCtrl(panel, 820, wxPoint(10, 50), wxSize(120, -1));
    spin->SetRange(0, 999);
    decimal = new CNFloatSpinCtrl(panel, 830, 0, 10000, "%.2f", wxPoint(10, 100));
    decimal->SetRange(0, 10000);
    after = new wxButton(panel, wxID_ANY, "After", wxPoint(10, 150));
    ShowAndSettle();
  }
  wxButton* before = nullptr;
  CNSpinCtrl* spin = nullptr;
  CNFloatSpinCtrl* decimal = nullptr;
  wxButton* after = nullptr;
};

TEST_F(SpinKeys, TabReachesTheTextFieldsBothWays) {
  ASSERT_TRUE(qvtest::FocusWithKeyboard(before));
  EXPECT_TRUE(WalkTab({{spin, "integer spin"}, {decimal, "decimal spin"}, {after, "After"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(after));
  EXPECT_TRUE(WalkTab({{decimal, "decimal spin"}, {spin, "integer spin"}, {before, "Before"}}, false));
  EXPECT_TRUE(qvtest::CheckLayout(panel));
}

TEST_F(SpinKeys, TypedDigitsLandAndArrowsStep) {
  EventLog& texts = Log(wxEVT_TEXT);
  EventLog& focused = Log(EVT_CNSPIN_SETFOCUS);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(before));
  PressKey(WXK_TAB);
  ASSERT_TRUE(FocusIsIn(spin));
  EXPECT_EQ(focused.size(), 1u) << "the owner hears that the spin control got the focus";
  TypeText("42");
  EXPECT_EQ(spin->GetTextValue(), "42") << "no digit is lost";
  ASSERT_FALSE(texts.ids.empty());
  EXPECT_EQ(texts.ids.back(), 820);
  PressKey(WXK_UP);
  EXPECT_EQ(spin->GetValue(), 43);
  PressKey(WXK_DOWN);
  PressKey(WXK_DOWN);
  EXPECT_EQ(spin->GetValue(), 41);
  EXPECT_TRUE(FocusIsIn(spin)) << "the arrows step, they do not move the focus";
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "uibase", "cnspinctrl", "focused"));

  PressKey(WXK_TAB);
  ASSERT_TRUE(FocusIsIn(decimal));
  qvtest::SelectAllByKeys();
  TypeText("12.50");
  PressKey(WXK_UP);
  EXPECT_EQ(decimal->GetTextValue(), "12.51");
  PressKey(WXK_DOWN);
  PressKey(WXK_DOWN);
  EXPECT_EQ(decimal->GetTextValue(), "12.49");
  EXPECT_TRUE(FocusIsIn(decimal));
  EXPECT_TRUE(qvtest::SaveScreenshot(decimal, "uibase", "cnfloatspinctrl", "focused"));
  spin->Disable();
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "uibase", "cnspinctrl", "disabled"));
}

// A character the field refuses changes nothing: neither the text nor its
// selection nor the caret, so the digits after it land where the person
// types them. A field whose owner checks the number when it is left takes
// every number text: a sign over the selection, a comma or a point, more
// digits than the range needs.
TEST_F(SpinKeys, ARefusedCharacterLeavesTextSelectionAndCaretAlone) {
  spin->SetRange(60, 300);
  spin->maxTextLength = 3;
  auto* checked = new CNSpinCtrl(panel, 821, wxPoint(150, 50), wxSize(120, -1));
  checked->SetRange(-360, 360);
  checked->checkedWhenLeft = true;
  ShowAndSettle();
  struct Case {
    CNSpinCompositeBase* field;
    const char* typed;
    const char* shown;
  } cases[] = {{spin, "1x20", "120"},           {spin, "1x50", "150"},        {spin, "2x0", "20"},
               {spin, "-15", "15"},             {spin, "1234", "123"},        {spin, "+150", "150"},
               {checked, "+100", "+100"},       {checked, "-15", "-15"},      {checked, "1,5", "1,5"},
               {checked, "12345", "12345"},     {checked, "1x2", "12"},       {checked, "+-1", "+1"},
               {decimal, "1x2.5", "12.5"},      {decimal, "3.1x4", "3.14"},   {decimal, "1,5", "1,5"},
               {decimal, "2.345", "2.34"},      {decimal, "-7", "-7"},        {decimal, "+5", "+5"},
               {decimal, "1.2,3", "1.23"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(c.field)) << c.typed;
    qvtest::SelectAllByKeys();
    TypeText("75");
    qvtest::SelectAllByKeys();
    for (const char* k = c.typed; *k; ++k) {
      const wxString before = c.field->GetTextValue();
      long from = 0, to = 0;
      c.field->GetTextCtrl()->GetSelection(&from, &to);
      TypeText(wxString(*k));
      if (c.field->GetTextValue() != before) continue;
      long nowFrom = 0, nowTo = 0;
      c.field->GetTextCtrl()->GetSelection(&nowFrom, &nowTo);
      EXPECT_EQ(nowFrom, from) << c.typed << ": the refused '" << *k << "' moved the caret or the selection";
      EXPECT_EQ(nowTo, to) << c.typed << ": the refused '" << *k << "' moved the caret or the selection";
    }
    EXPECT_EQ(c.field->GetTextValue(), c.shown) << c.typed;
  }
  // A letter over a selected number keeps the number and its selection.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(checked));
  qvtest::SelectAllByKeys();
  TypeText("12");
  qvtest::SelectAllByKeys();
  TypeText("x");
  long from = 0, to = 0;
  checked->GetTextCtrl()->GetSelection(&from, &to);
  EXPECT_EQ(checked->GetTextValue(), "12");
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 2);
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "uibase", "cnspinctrl", "refused-letter"));
}

// A person's walk over a panel of the library's controls: a click on each,
// a letter, an out-of-range number and a comma typed into each number
// field, Tab and Shift+Tab round: every stop shows its focus, no key is
// swallowed, no refused character moves a caret.
TEST_F(SpinKeys, APersonsWalkOverTheControls) {
  spin->SetRange(60, 300);
  spin->maxTextLength = 3;
  wxString items[] = {"A4", "Letter"};
  new CNChoice(panel, 840, wxPoint(200, 10), wxSize(120, -1), 2, items);
  auto* combo = new CNComboBox(panel, 841, wxPoint(200, 60), wxSize(160, 26));
  for (const char* t : {"Plain", "Coated"}) combo->Append(t);
  combo->SetSelection(0);
  auto* expander = new CNBitmapExpandButton;
  ASSERT_TRUE(expander->Create(panel, 842, 2, wxSize(12, 12), 5, wxSize(), *wxBLACK, *wxWHITE));
  expander->Move(200, 110);
  ShowAndSettle();
  qvtest::PersonWalk walk;
  walk.root = panel;
  walk.outOfRange = "999";
  EXPECT_TRUE(qvtest::WalkAsPerson(walk));
  EXPECT_GE(walk.clicked, 5);
  EXPECT_EQ(walk.typedInto, 6);
  EXPECT_GE(walk.tabStops, 6);
  EXPECT_TRUE(walk.questions.empty());
  EXPECT_TRUE(qvtest::SaveScreenshot(panel, "uibase", "controls", "walked"));
}

// The shared checks catch what they are there for.
class WindowChecks : public WindowTest {};

// A control that takes the focus but draws the same either way.
class NoFocusShown : public wxControl {
 public:
  NoFocusShown(wxWindow* parent, const wxPoint& at)
      : wxControl(parent, wxID_ANY, at, wxSize(60, 24), wxBORDER_NONE | wxWANTS_CHARS) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.SetBrush(*wxBLUE_BRUSH);
      dc.DrawRectangle(GetClientRect());
    });
  }
  bool AcceptsFocus() const override { return true; }
};

TEST_F(WindowChecks, TabWalkFailsAStopThatSwallowsTabOrShowsNoFocus) {
  auto* first = new wxButton(panel, wxID_ANY, "First", wxPoint(10, 10));
  auto* greedy = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10, 50), wxSize(120, 60),
                                wxTE_MULTILINE | wxTE_PROCESS_TAB);
  auto* last = new wxButton(panel, wxID_ANY, "Last", wxPoint(10, 130));
  ShowAndSettle();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(first));
  ::testing::AssertionResult swallowed = WalkTab({{greedy, "greedy"}, {last, "Last"}});
  EXPECT_FALSE(swallowed);
  EXPECT_NE(std::string(swallowed.message()).find("swallowed"), std::string::npos) << swallowed.message();

  greedy->Hide();
  auto* blank = new NoFocusShown(panel, wxPoint(200, 50));
  ShowAndSettle();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(first));
  ::testing::AssertionResult unseen = WalkTab({{last, "Last"}, {blank, "blank"}});
  EXPECT_FALSE(unseen);
  EXPECT_NE(std::string(unseen.message()).find("blank shows no focus"), std::string::npos) << unseen.message();

  ASSERT_TRUE(qvtest::FocusWithKeyboard(first));
  EXPECT_FALSE(WalkTab({{blank, "blank"}})) << "the focus goes to Last first";
}

TEST_F(WindowChecks, LayoutFaultsAreFound) {
  auto* label = new wxStaticText(panel, wxID_ANY, "A label much wider than its room", wxPoint(10, 10), wxSize(40, -1));
  EXPECT_FALSE(qvtest::CheckLayout(panel)) << "a cut label";
  label->SetSize(label->GetBestSize());
  EXPECT_TRUE(qvtest::CheckLayout(panel));
  auto* a = new wxButton(panel, wxID_ANY, "OK", wxPoint(10, 60));
  new wxButton(panel, wxID_ANY, "Cancel", wxPoint(10 + a->GetSize().x / 2, 60));
  EXPECT_FALSE(qvtest::CheckLayout(panel)) << "overlapping buttons";
  a->Move(10, 120);
  EXPECT_TRUE(qvtest::CheckLayout(panel));
  a->Move(panel->GetClientSize().x - 5, 120);
  EXPECT_FALSE(qvtest::CheckLayout(panel)) << "partly outside the window";
}

TEST_F(WindowChecks, ScreenshotsOfOneColourFail) {
  auto* plain = new wxPanel(panel, wxID_ANY, wxPoint(20, 20), wxSize(80, 40));
  panel->SetBackgroundColour(*wxWHITE);
  plain->SetBackgroundColour(*wxWHITE);
  auto* button = new wxButton(panel, wxID_ANY, "Shown", wxPoint(20, 100));
  ShowAndSettle();
  EXPECT_FALSE(qvtest::SaveScreenshot(plain, "uibase", "checks", "blank"));
  EXPECT_TRUE(qvtest::SaveScreenshot(button, "uibase", "checks", "button"));
  EXPECT_TRUE(wxFileExists(wxString(QV_BINARY_DIR) + "/screenshots/uibase/checks-button.png"));
}

namespace {

// A group that takes the focus only once it has fields of its own to offer
// (as a picture with fields laid over it does), which the toolkit is not told.
class LateGroup : public wxPanel {
 public:
  using wxPanel::wxPanel;
  bool AcceptsFocus() const override { return offers && wxPanel::AcceptsFocus(); }
  bool AcceptsFocusFromKeyboard() const override { return offers && wxPanel::AcceptsFocusFromKeyboard(); }
  bool offers = true;
};

}  // namespace

// A group of fields hidden, disabled or not yet offering its fields when the
// window first settled, and changed later by its own code: Tab reaches its
// field both ways once the window's Tab stops are kept current.
TEST_F(WindowTest, AGroupShownOrEnabledLaterIsATabStopBothWays) {
  struct Case {
    const char* name;
    bool onField;  // the field itself, else the group around it
    std::function<void(wxWindow*, bool)> set;
  };
  const Case cases[] = {
      {"group shown later", false, [](wxWindow* w, bool on) { w->Show(on); }},
      {"group enabled later", false, [](wxWindow* w, bool on) { w->Enable(on); }},
      {"field shown later", true, [](wxWindow* w, bool on) { w->Show(on); }},
      {"field enabled later", true, [](wxWindow* w, bool on) { w->Enable(on); }},
      {"group offering its fields later", false, [](wxWindow* w, bool on) { static_cast<LateGroup*>(w)->offers = on; }},
  };
  KeepTabStopsCurrent(panel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* before = new wxButton(panel, wxID_ANY, "Before", wxPoint(10, 10));
    auto* group = new LateGroup(panel, wxID_ANY, wxPoint(10, 50), wxSize(200, 40), wxTAB_TRAVERSAL);
    auto* field = new wxTextCtrl(group, wxID_ANY, "", wxPoint(0, 0), wxSize(150, -1));
    auto* after = new wxButton(panel, wxID_ANY, "After", wxPoint(10, 100));
    wxWindow* changed = c.onField ? static_cast<wxWindow*>(field) : group;
    c.set(changed, false);
    ShowAndSettle();
    c.set(changed, true);
    qvtest::PumpEvents();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(before));
    EXPECT_TRUE(WalkTab({{field, "field"}, {after, "After"}}));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(after));
    EXPECT_TRUE(WalkTab({{field, "field"}, {before, "Before"}}, false));
    for (wxWindow* w : {static_cast<wxWindow*>(before), static_cast<wxWindow*>(group), static_cast<wxWindow*>(after)})
      w->Destroy();
    qvtest::PumpEvents();
  }
}
