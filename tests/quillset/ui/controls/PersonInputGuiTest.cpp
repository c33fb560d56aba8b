// The setting-bound controls as a person drives them, with real keys and
// real clicks on a job as the server hands it in (no defaults filled in):
// after each step what the control shows and what the job holds; the
// questions asked, with their titles; a picture of each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "framework/DialogResult.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/Combo.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/ControlsWindow.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace uictest;
using qvtest::PressKey;
using qvtest::TypeText;

namespace {

bool FocusWithin(wxWindow* control) {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == control) return true;
  return false;
}

bool FocusWithinOf(wxWindow* focused, wxWindow* control) {
  for (wxWindow* w = focused; w; w = w->GetParent())
    if (w == control) return true;
  return false;
}

struct Question {
  std::string message, caption;
};

// The boxes the screen showed, as questions.
struct Asked {
  qvtest::ScreenAnswers* answers = nullptr;
  bool empty() const { return answers->shown.empty(); }
  std::size_t size() const { return answers->shown.size(); }
  void clear() {
    answers->shown.clear();
    answers->boxes.clear();
  }
  Question operator[](std::size_t i) const {
    const auto& box = answers->shown.at(i);
    return {std::string(box.message.utf8_str()), std::string(box.caption.utf8_str())};
  }
};

class PersonInputGui : public WithControlsWindow<ControlsTest> {
 protected:
  // Every question shows as a box on the screen and is answered there by
  // keys; the dialogs the tests open they answer themselves.
  void SetUp() override {
    WithControlsWindow::SetUp();
    m_answers = std::make_unique<qvtest::ScreenAnswers>(qvtest::ScreenAnswers::Answer::Default, false);
    asked.answers = m_answers.get();
  }
  void TearDown() override {
    m_answers.reset();
    WithControlsWindow::TearDown();
  }
  // Presses Tab and lets the checks the focus loss starts run.
  void TabOn() {
    PressKey(WXK_TAB);
    for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  }

  Asked asked;
  std::unique_ptr<qvtest::ScreenAnswers> m_answers;
};

}  // namespace

// A letter in a 60 to 300 count neither lands nor moves the caret, so "1x20"
// is 120 on the screen and in the job; a count below the range is replaced
// with the range message titled with the setting's label; a real click on
// Cancel asks nothing.
TEST_F(PersonInputGui, ASpinIgnoresARefusedLetterAndChecksOnlyWhereTheFocusWent) {
  Start(sessiontest::kModeVP, 1);
  QVUISpinCtrl* spin = nullptr;
  QVUIComboBox* after = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    spin = Add<QVUISpinCtrl>(c, s, String(L"*ZQHTScreenFreq"), 0L);
    after = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  wxTextCtrl* field = spin->GetSpin()->GetTextCtrl();
  for (const auto& typed : {std::make_pair("1x20", "120"), std::make_pair("1x50", "150"), std::make_pair("2x00", "200")}) {
    ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), typed.first));
    EXPECT_EQ(field->GetValue(), typed.second) << typed.first;
    EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), typed.second) << typed.first;
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "spin", "letter-refused"));
  TabOn();
  EXPECT_TRUE(asked.empty()) << "200 is in the range";
  EXPECT_TRUE(FocusWithin(after));
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));

  ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), "40"));
  EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), "200") << "a count below the range is not written while typed";
  TabOn();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !asked.empty(); }, 2000));
  EXPECT_EQ(asked[0].message, "Numeric value must be between 60 and 300.");
  EXPECT_EQ(asked[0].caption, "Error: Screen Frequency");
  EXPECT_EQ(field->GetValue(), "60") << "the replaced value is said and shown";
  EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), "60");
  qvtest::PumpEvents();
  EXPECT_TRUE(FocusWithin(spin)) << "the field has the focus back";
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "spin", "replaced"));

  asked.clear();
  ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), "5"));
  qvtest::ClickOn(cancel);
  EXPECT_TRUE(FocusWithin(cancel));
  EXPECT_TRUE(asked.empty()) << "a click on Cancel asks nothing";
  qvtest::PumpEvents();
  EXPECT_EQ(field->GetValue(), "60") << "the refused 5 gives way to what the job holds";
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));
}

// A decimal around zero (-15.0 to 15.0) is checked when the focus leaves it,
// as any other: what it shows is always what the job holds once the person
// has moved on. A comma is a decimal point as a point is; Up and Down step
// it.
TEST_F(PersonInputGui, ADecimalSpinAroundZeroIsCheckedOnFocusLossAndStepsWithTheArrows) {
  Start(sessiontest::kModeVP, 1);
  QVUIFloatSpin* spin = nullptr;
  QVUIComboBox* after = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    spin = Add<QVUIFloatSpin>(c, s, String(L"*ZQBrightness"), 0L);
    after = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  wxTextCtrl* field = spin->GetSpin()->GetTextCtrl();
  ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), "25"));
  EXPECT_EQ(field->GetValue(), "25");
  TabOn();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !asked.empty(); }, 2000)) << "25 lies outside -15.0 to 15.0";
  EXPECT_EQ(asked[0].message, "Numeric value must be between -15.0 and 15.0.");
  EXPECT_EQ(asked[0].caption, "Error: Brightness");
  EXPECT_EQ(field->GetValue(), "15.0");
  EXPECT_EQ(U(Now(L"*ZQBrightness")), "150");
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "floatspin", "replaced"));

  asked.clear();
  // A comma is the decimal point as a point is: never ten times the value.
  ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), "-1,5"));
  EXPECT_EQ(field->GetValue(), "-1,5");
  TabOn();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(U(Now(L"*ZQBrightness")), "-15");
  EXPECT_EQ(field->GetValue(), "-1.5") << "shown as the job holds it";
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));

  // A sign over the selection is a sign; alone it is no number, said with
  // the range, and the field shows the job's value again (not the minimum).
  ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), "+4.5"));
  TabOn();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(U(Now(L"*ZQBrightness")), "45");
  EXPECT_EQ(field->GetValue(), "4.5");
  ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), "+"));
  TabOn();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !asked.empty(); }, 2000));
  EXPECT_EQ(asked[0].message, "Numeric value must be between -15.0 and 15.0.");
  EXPECT_EQ(field->GetValue(), "4.5");
  EXPECT_EQ(U(Now(L"*ZQBrightness")), "45");
  asked.clear();

  ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), "2"));
  EXPECT_EQ(U(Now(L"*ZQBrightness")), "20");
  PressKey(WXK_UP);
  EXPECT_EQ(field->GetValue(), "2.1");
  EXPECT_EQ(U(Now(L"*ZQBrightness")), "21");
  PressKey(WXK_DOWN);
  PressKey(WXK_DOWN);
  EXPECT_EQ(field->GetValue(), "1.9");
  EXPECT_EQ(U(Now(L"*ZQBrightness")), "19");
  EXPECT_TRUE(FocusWithin(spin)) << "the arrows step, they do not move the focus";

  ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), "-99"));
  qvtest::ClickOn(cancel);
  EXPECT_TRUE(asked.empty()) << "a click on Cancel asks nothing";
  qvtest::PumpEvents();
  // Its "-9" was held while typed; the refused "-99" gives way to it.
  EXPECT_EQ(U(Now(L"*ZQBrightness")), "-90");
  EXPECT_EQ(field->GetValue(), "-9.0");
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));
  (void)after;
}

// A job without a print range chooses no row: every field is off and empty,
// and Tab passes through the rows to what follows and on to Cancel without
// a question. A row is chosen from the keyboard and its range typed.
TEST_F(PersonInputGui, APrintRangeWithoutAValueChoosesNoRowAndTabPassesThrough) {
  Start(sessiontest::kModeVP, 1);
  ASSERT_TRUE(IsEmptyString(Now(L"*ZQPrintRange"))) << "the server's job has no range";
  QVUIComboBox* before = nullptr;
  QVUIPageRange* range = nullptr;
  QVUIComboBox* after = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    before = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), 0L);
    range = Add<QVUIPageRange>(c, s, String(L"*ZQPrintRange"), 259L);
    after = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  for (int row = 0; row < 3; ++row) {
    EXPECT_FALSE(range->GetRowRadio(row)->GetValue()) << "row " << row;
    EXPECT_FALSE(range->GetRowField(row)->IsEnabled()) << "row " << row;
    EXPECT_TRUE(range->GetRowField(row)->GetValue().empty()) << "row " << row;
  }
  wxString shown;
  range->GetValueText(shown);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(qvtest::SaveScreenshot(range, "controls", "pagerange", "no-value"));

  ASSERT_TRUE(qvtest::FocusWithKeyboard(before->GetComboBox()->GetTextArrow()));
  std::vector<wxWindow*> stops;
  for (int i = 0; i < 12 && !FocusWithin(cancel); ++i) {
    TabOn();
    stops.push_back(wxWindow::FindFocus());
  }
  EXPECT_TRUE(FocusWithin(cancel)) << "Tab reaches Cancel";
  EXPECT_TRUE(asked.empty()) << "passing an empty print range asks nothing";
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.front(), range->GetRowRadio(0)) << "Tab stops at the Pages row";
  EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](wxWindow* w) { return w && FocusWithinOf(w, after); }))
      << "and passes on to the next control";
  EXPECT_TRUE(IsEmptyString(Now(L"*ZQPrintRange")));
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));

  // Back to the Pages row; Space chooses it and the field takes the focus.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(range->GetRowRadio(0)));
  PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return range->GetRowField(0)->HasFocus(); }, 2000));
  EXPECT_TRUE(range->GetRowRadio(0)->GetValue());
  TypeText("2-4");
  EXPECT_EQ(U(Now(L"*ZQPrintRange")), "2-4");
  TabOn();
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(qvtest::SaveScreenshot(range, "controls", "pagerange", "typed"));
}

// The row's picture buttons take the focus from Tab, show it, and are
// pressed by Space and by Enter as by a click; the job holds the pressed
// button's option.
TEST_F(PersonInputGui, PictureButtonsTakeTheFocusShowItAndPressOnSpaceAndEnter) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox* before = nullptr;
  QVUIBitmapButtons* row = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    before = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), 0L);
    row = AddDuplexPictureRow(c, s);
  });
  const std::vector<CUBitmapButton*>& b = row->GetButtons();
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(b[0], autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"Button");

  ASSERT_TRUE(qvtest::FocusWithKeyboard(before->GetComboBox()->GetTextArrow()));
  EXPECT_TRUE(qvtest::WalkTab({{b[0], "first picture"}, {b[1], "second picture"}, {b[2], "third picture"},
                               {cancel, "Cancel"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cancel));
  EXPECT_TRUE(qvtest::WalkTab({{b[2], "third picture"}, {b[1], "second picture"}}, false));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(b[1]));
  EXPECT_TRUE(qvtest::SaveScreenshot(row, "controls", "bitmapbuttons", "focused"));
  PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return b[1]->IsPressed(); }, 2000)) << "Space presses it";
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_FALSE(b[0]->IsPressed());
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));
  EXPECT_TRUE(qvtest::SaveScreenshot(row, "controls", "bitmapbuttons", "pressed-focused"));
  PressKey(WXK_TAB);
  ASSERT_TRUE(b[2]->HasFocus());
  PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return b[2]->IsPressed(); }, 2000)) << "Enter presses it";
  EXPECT_FALSE(b[1]->IsPressed());
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
  EXPECT_EQ(row->GetSelectedIndex(), 2);
  b[0]->Disable();
  EXPECT_TRUE(b[0]->GetShownFace().IsSameAs(b[0]->GetDisabledFace())) << "a disabled button shows its disabled face";
}

// The conflict dialog heads the user's change with "Item" and "Current
// selection"; OK (Enter) takes the resolution, Escape keeps the job as it
// was. When the session's key filter leaves the model's conflict with the
// user's one change, the custom-size cell follows it and OK cannot be had.
TEST_F(PersonInputGui, TheConflictDialogHasItsHeadingsAndTheSingleChangeCell) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox *duplex = nullptr, *media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
    media = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), 0L);
  });
  // A choice as a person makes it: a click opens the list, Home and Down
  // walk to the row, Enter takes it.
  auto pick = [&](QVUIComboBox* combo, int index) {
    CNComboBoxBase* box = combo->GetInnerBox();
    ASSERT_NE(box, nullptr);
    int steps = index;
    for (int hidden : box->GetHiddenItems())
      if (hidden < index) --steps;
    qvtest::ClickOn(box->GetFace());
    qvtest::PressKey(WXK_HOME);
    for (int i = 0; i < steps; ++i) qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpEvents();
  };
  pick(duplex, 1);
  ASSERT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  struct Seen {
    std::vector<std::string> texts;
    int headingsAboveBox = 0;
    bool okEnabled = false;
  };
  // Opens the dialog by choosing Transparency (refused while duplex is on),
  // looks at it and answers it with the key.
  auto conflict = [&](int key, const char* state) {
    Seen seen;
    qvtest::DialogStep<QVDlgConstraint> step([&](QVDlgConstraint& dialog) {
      int boxTop = -1;
      for (wxWindow* child : dialog.GetChildren()) {
        if (child->GetName() == "groupBox") boxTop = child->GetPosition().y;
        if (auto* t = dynamic_cast<wxStaticText*>(child)) seen.texts.push_back(std::string(t->GetLabel().utf8_str()));
        for (wxWindow* inner : child->GetChildren())
          if (auto* t = dynamic_cast<wxStaticText*>(inner)) seen.texts.push_back(std::string(t->GetLabel().utf8_str()));
      }
      for (wxWindow* child : dialog.GetChildren())
        if (auto* t = dynamic_cast<wxStaticText*>(child))
          if ((t->GetLabel() == "Item" || t->GetLabel() == "Current selection") && t->GetRect().GetBottom() < boxTop)
            ++seen.headingsAboveBox;
      wxWindow* ok = dialog.FindWindow(ID_DIALOG_OK);
      seen.okEnabled = ok && ok->IsEnabled();
      EXPECT_TRUE(qvtest::CheckLayout(&dialog));
      EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "containers", "conflict", state));
      // OK by its mnemonic, Escape as it is.
      qvtest::PumpEventsInAnyLoop();
      if (key == WXK_RETURN && seen.okEnabled)
        PressKey('o', wxMOD_ALT);
      else
        PressKey(key);
    });
    pick(media, 4);
    EXPECT_TRUE(step.ran);
    return seen;
  };
  auto customCell = [](const Seen& seen) {
    return std::count_if(seen.texts.begin(), seen.texts.end(),
                         [](const std::string& t) { return t.rfind("Custom ", 0) == 0; });
  };

  Seen seen = conflict(WXK_ESCAPE, "two-changes");
  EXPECT_EQ(seen.headingsAboveBox, 2) << "the heading row stands over the change rows";
  EXPECT_EQ(customCell(seen), 0) << "two changes: no custom-size cell";
  EXPECT_TRUE(seen.okEnabled);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble") << "Escape keeps the job";
  EXPECT_NE(U(Now(L"*ZQMediaType")), "Transparency");
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container)) << "the refused choice shows the job's value again";

  seen = conflict(WXK_RETURN, "resolved");
  EXPECT_EQ(seen.headingsAboveBox, 2);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None") << "OK resolves";
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Transparency");

  // The key filter leaves one change.
  pick(media, 0);
  // The main window shows the resolved keys' controls again (the frame
  // double only records them); then duplex is a person's pick once more.
  duplex->LoadValue();
  pick(duplex, 1);
  ASSERT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  const String mediaBefore = Now(L"*ZQMediaType");
  m_session->KeyFilterList().push_back(L"*ZQDuplex");
  seen = conflict(WXK_ESCAPE, "single-change");
  m_session->KeyFilterList().clear();
  EXPECT_EQ(seen.headingsAboveBox, 2);
  EXPECT_EQ(customCell(seen), 1) << "the single change has its custom-size cell";
  EXPECT_FALSE(seen.okEnabled) << "nothing to resolve with";
  EXPECT_EQ(Now(L"*ZQMediaType"), mediaBefore);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));
}

// A person's walk over a page of the controls on the server's job: a click
// on each, a letter, an out-of-range number and a comma typed into each
// number field, Tab and Shift+Tab round; after every step each field shows
// what the job holds.
TEST_F(PersonInputGui, APersonsWalkFindsEveryFieldShowingWhatTheJobHolds) {
  Start(sessiontest::kModeVP, 1);
  QVUIPageRange* range = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
    Add<QVUISpinCtrl>(c, s, String(L"*ZQHTScreenFreq"), 0L);
    Add<QVUIFloatSpin>(c, s, String(L"*ZQBrightness"), 0L);
    Add<QVUICheckBox>(c, s, String(L"*ZQSeparator"), 0L);
    range = Add<QVUIPageRange>(c, s, String(L"*ZQPrintRange"), 259L);
  });
  qvtest::PersonWalk walk;
  walk.root = container;
  walk.agrees = [&] { return qvtest::FieldsShowTheJob(container); };
  // Choosing a row asks for its range, which the walk does not type.
  walk.leaveAlone = [&](wxWindow* w) {
    for (int row = 0; row < 3; ++row)
      if (w == range->GetRowRadio(row)) return true;
    return false;
  };
  EXPECT_TRUE(qvtest::WalkAsPerson(walk));
  EXPECT_GE(walk.clicked, 4);
  EXPECT_EQ(walk.typedInto, 6) << "three texts into each of the two number fields";
  EXPECT_GE(walk.tabStops, 6);
  EXPECT_FALSE(walk.questions.empty()) << "the out-of-range numbers were refused with the range message";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "walk", "after"));
}
