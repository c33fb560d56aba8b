// The schedule, gloss-level and image-enhancement controls under a display on
// the demo description with the added settings: real keys and clicks, the
// model's values and the boxes shown asserted, a picture per state in
// screenshots/controls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIMapping.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/mixedmedia/PageSheetsRangeUI.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/uibase/controls/Calendar.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/DateTime.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/TimeText.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/ChoiceControlsEnv.h"
#include "tests/quillset/ui/controls/ControlsWindow.h"

using namespace uictest;
namespace rangegui {

using qvtest::PressKey;
using qvtest::TypeText;

// The second call waits on a condition that never holds, so it runs out its whole limit of 20.
// That leaves time for events that were posted while the first call was handling others; a check
// placed right after a single round could miss their effect.
void Pump() {
  qvtest::PumpEventsInAnyLoop();
  qvtest::PumpUntil([] { return false; }, 20);
}

// Climbs the parent chain beginning with the window itself, so a window lies within itself and a
// null window lies in nothing. Focus checks need this for composite controls, where the focus may
// sit on an inner window and not on the one the getter returns.
bool Within(wxWindow* window, wxWindow* outer) {
  for (wxWindow* w = window; w; w = w->GetParent())
    if (w == outer) return true;
  return false;
}

// The control of a key anywhere under a window, sub-controls too.
QVUIBase* FindKeyControl(wxWindow* root, const String& key) {
  // Searches depth first and returns the first match in child order: a child is tested before its
  // own descendants, and the root is not tested at all. With two controls on one key, as the two
  // bottom margins below, the one met first wins.
  for (wxWindow* child : root->GetChildren()) {
    // Plain wx windows fail the cast but are still searched below, so a setting control nested in
    // a panel is found.
    if (auto* c = dynamic_cast<QVUIBase*>(child))
      if (c->GetKey() == key) return c;
    if (QVUIBase* found = FindKeyControl(child, key)) return found;
  }
  return nullptr;
}

// Adds to the controls window a reader of the boxes on the screen and a key lookup for the frame
// double. Tests start a session, set the model's values, build the controls under test and then
// act on them, because the controls take up the model's state when they load.
class RangeGui : public WithControlsWindow<ChoiceTest> {
 protected:
  void SetUp() override {
    WithControlsWindow::SetUp();
    pageSize = wxSize(640, 520);
    // Every question box is answered on the screen, by OK unless a test
    // says otherwise.
    m_screen = std::make_unique<qvtest::ScreenAnswers>(qvtest::ScreenAnswers::Answer::Ok, false);
    // The container is read when the frame asks, not when this is set, because the tests build it
    // later. A lookup before that gives null.
    frame.findControl = [this](const String& key) -> wxWindow* {
      return container ? FindKeyControl(container, key) : nullptr;
    };
  }
  // Undone in the reverse order of SetUp. The lookup captures this fixture and reaches into its
  // container, so it is taken from the frame before the base fixture's own tear-down runs.
  void TearDown() override {
    m_screen.reset();
    frame.findControl = nullptr;
    WithControlsWindow::TearDown();
  }

  // The boxes' messages and captions, in turn.
  std::vector<std::string> Prompts() const {
    // The list of boxes is not cleared between steps, so its size counts all questions since
    // SetUp. The tests therefore expect growing totals, and an unchanged total means that the last
    // step asked nothing.
    std::vector<std::string> out;
    for (const qvtest::ScreenAnswers::Box& box : m_screen->shown) out.push_back(std::string(box.message.utf8_str()));
    return out;
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (const qvtest::ScreenAnswers::Box& box : m_screen->shown) out.push_back(std::string(box.caption.utf8_str()));
    return out;
  }
  // Holds for the boxes that follow, until it is called again.
  void Answer(qvtest::ScreenAnswers::Answer a) { m_screen->answer = a; }
  std::unique_ptr<qvtest::ScreenAnswers> m_screen;
};

// ---- schedule ---------------------------------------------------------------------------------

TEST_F(RangeGui, APastScheduleIsConfirmedOncePerChangeAndTheBoxSwitchesIt) {
  const String key = L"*ZQScheduleTime";
  // Two jobs are selected with different moments: 0 is the start of 1970, while 2000000000 seconds
  // later falls in May 2033. Only the first counts as past, so a single question is expected.
  StartChoices(sessiontest::kModeOPD, 2);
  ASSERT_GE(M().SetJobValue(0, StringPair(key, L"0")), 0);
  ASSERT_GE(M().SetJobValue(1, StringPair(key, L"2000000000")), 0);
  // Sets the current value apart from the jobs' own; a write through to both jobs would wipe out
  // the difference just made.
  ASSERT_GE(M().SetCurrentValueOnly(key, L"0"), 0);
  QVUIDateTime* schedule = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    // The container is the wx parent and deletes its children, so the tests create controls with
    // new and never free them.
    schedule = new QVUIDateTime(kInstance, &c, key, 0x303);
    c.Register(schedule);
    schedule->LoadValue();
    s.Add(schedule, 0, wxALL, 6);
  });
  EXPECT_EQ(schedule->GetControlKind(), 15);
  EXPECT_TRUE(schedule->GetCheckBox()->GetValue());
  EXPECT_TRUE(schedule->GetPicker()->IsDateEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "schedule", "on"));
  EXPECT_TRUE(qvtest::CheckLayout(window));

  // One question for the past job; No stops at it although the other job
  // lies in the future.
  Answer(qvtest::ScreenAnswers::Answer::No);
  // Filled with a real window first, so the null found after Validate must have been written by
  // it.
  wxWindow* focus = cancel;
  EXPECT_FALSE(schedule->Validate(&focus));
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_NE(Prompts()[0].find("occurs in the past. Continue?"), std::string::npos);
  EXPECT_EQ(Captions()[0], "Warning: job0");
  EXPECT_EQ(focus, nullptr) << "the focus stays where it is";
  Answer(qvtest::ScreenAnswers::Answer::Yes);
  EXPECT_TRUE(schedule->Validate(&focus));
  EXPECT_TRUE(schedule->Validate(&focus));
  // The total is one No and one Yes. The second of the two calls passed on the remembered Yes.
  EXPECT_EQ(Prompts().size(), 2u) << "confirmed: no second question until the value changes";
  // Tells the control of a change without altering the value. That alone drops the confirmation,
  // so the same past moment is asked about again, and the answer is still Yes.
  schedule->OnValueChanged();
  EXPECT_TRUE(schedule->Validate(&focus));
  EXPECT_EQ(Prompts().size(), 3u);

  // Unticking empties the value; ticking again writes the picker's moment.
  qvtest::ClickOnBox(schedule->GetCheckBox());
  EXPECT_FALSE(schedule->GetCheckBox()->GetValue());
  EXPECT_EQ(U(Now(key.wc_str())), "");
  EXPECT_FALSE(schedule->GetPicker()->IsDateEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "schedule", "off"));
  // The picker kept its moment while the box was unticked, and ticking writes that moment in
  // seconds since 1970, the form in which the key stores it.
  qvtest::ClickOnBox(schedule->GetCheckBox());
  EXPECT_EQ(U(Now(key.wc_str())), U(String::Format(L"%ld", schedule->GetPicker()->GetTicks())));

  // "-1" is a schedule without a moment: ticked, never past.
  ASSERT_GE(M().SetJobValue(0, StringPair(key, L"-1")), 0);
  ASSERT_GE(M().SetJobValue(1, StringPair(key, L"-1")), 0);
  ASSERT_GE(M().SetCurrentValueOnly(key, L"-1"), 0);
  schedule->LoadValue();
  // Drops the confirmation given above. Without this call Validate could pass because of the
  // earlier Yes, and the test would say nothing about "-1".
  schedule->OnValueChanged();
  EXPECT_TRUE(schedule->GetCheckBox()->GetValue());
  EXPECT_TRUE(schedule->Validate(&focus));
  EXPECT_EQ(Prompts().size(), 3u);
}

TEST_F(RangeGui, ScheduleTextsConvertAndShiftTabLandsOnThePickersLastField) {
  const String key = L"*ZQScheduleTime";
  StartChoices(sessiontest::kModeOPD, 1);
  ASSERT_GE(M().SetCurrentValue(key, L"86400"), 0);
  QVUIDateTime* schedule = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    schedule = new QVUIDateTime(kInstance, &c, key, 0x303);
    c.Register(schedule);
    schedule->LoadValue();
    s.Add(schedule, 0, wxALL, 6);
  });
  // The preset text tells a written result from an untouched one: a moment before 1970 converts to
  // "-1", while a text that is no date returns false and leaves the string as it was.
  String value = L"unchanged";
  EXPECT_TRUE(schedule->DisplayToValue(L"1969-12-31 10:00:00", value));
  EXPECT_EQ(U(value), "-1") << "before 1970";
  value = L"unchanged";
  EXPECT_FALSE(schedule->DisplayToValue(L"no date at all", value));
  EXPECT_EQ(U(value), "unchanged");
  String shown;
  EXPECT_TRUE(schedule->ValueToDisplay(L"86400", shown));
  // 86400 seconds are 86400000 milliseconds, which wxDateTime takes here. The expected date goes
  // through the same local formatting as the shown one, so the comparison holds in any time zone;
  // only the date part is looked for.
  EXPECT_NE(U(shown).find(U(FormatDateText(wxDateTime(wxLongLong(86400000))))), std::string::npos) << U(shown);
  ASSERT_TRUE(schedule->DisplayToValue(L"1970-01-03 00:00:00", value));
  // The text is read as local time, so the expected number is computed from local midnight and not
  // written out. In UTC it would be two days, 172800; elsewhere it shifts by the zone's offset,
  // yet the 3rd stays after the start of 1970 in every zone.
  EXPECT_EQ(value, String::Format(L"%ld", (wxDateTime(3, wxDateTime::Jan, 1970).GetValue() / 1000).GetValue()));

  // Starts on Cancel, which follows the control in the tab order, so one step back must enter the
  // control from its end.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cancel));
  PressKey(WXK_TAB, wxMOD_SHIFT);
  Pump();
  wxWindow* focused = wxWindow::FindFocus();
  ASSERT_NE(schedule->GetPicker()->GetTimePart(), nullptr);
  EXPECT_TRUE(Within(focused, schedule->GetPicker()->GetTimePart()))
      << "Shift+Tab from after the control goes into the picker's time";
}

// ---- gloss level ------------------------------------------------------------------------------

TEST_F(RangeGui, TheGlossLevelIsEditableOnlyWhileTheAdjustmentIsOn) {
  StartChoices(sessiontest::kModeOPD, 1);
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"-1"), 0) << "no catalog entry";
  ASSERT_GE(M().SetCurrentValue(L"*ZQGlossLevel", L"3"), 0);
  QVUIGlossLevelCheckBox* gloss = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    gloss = new QVUIGlossLevelCheckBox(kInstance, &c);
    c.Register(gloss);
    // The sub-controls are built before the load, because loading also sets their state: the
    // checks below find the spin disabled and the level reset.
    gloss->BuildSubControls({});
    gloss->LoadValue();
    s.Add(gloss, 0, wxALL, 6);
  });
  auto* adjustment = dynamic_cast<QVUICheckBoxGlossLevelAdj*>(gloss->GetAdjustment());
  ASSERT_NE(adjustment, nullptr);
  EXPECT_EQ(gloss->GetRangeLabel()->GetLabel(), "(-5 - 5)");
  // Loading writes here. The level was stored as 3, and with the adjustment off the load puts 0
  // into the model, so a level cannot stay in force behind a disabled spin.
  EXPECT_EQ(U(Now(L"*ZQGlossLevel")), "0") << "adjustment off: the level is back at its default";
  EXPECT_FALSE(gloss->GetSpin()->IsEnabled());
  EXPECT_TRUE(adjustment->GetCheckBox()->IsEnabled()) << "no catalog entry chosen";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "gloss", "off"));
  EXPECT_TRUE(qvtest::CheckLayout(window));

  qvtest::ClickOnBox(adjustment->GetCheckBox());
  EXPECT_EQ(U(Now(L"*ZQGlossAdjustment")), "True");
  EXPECT_TRUE(gloss->GetSpin()->IsEnabled());
  EXPECT_EQ(U(Now(L"*ZQGlossLevel")), "0") << "switching on changes no level";
  ASSERT_TRUE(qvtest::FocusWithKeyboard(gloss->GetSpin()));
  // Each Up is one step, so two of them take the level from 0 to 2. This also gives the later
  // switching off a value other than 0 to reset.
  PressKey(WXK_UP);
  PressKey(WXK_UP);
  Pump();
  EXPECT_EQ(U(Now(L"*ZQGlossLevel")), "2");
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "gloss", "on"));

  qvtest::ClickOnBox(adjustment->GetCheckBox());
  EXPECT_EQ(U(Now(L"*ZQGlossAdjustment")), "False");
  EXPECT_EQ(U(Now(L"*ZQGlossLevel")), "0");
  EXPECT_FALSE(gloss->GetSpin()->IsEnabled());

  // A chosen catalog entry resets the adjustment and disables the whole
  // control.
  ASSERT_GE(M().SetCurrentValue(L"*ZQGlossAdjustment", L"True"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"101"), 0);
  // The model was changed behind the control, with the adjustment set to "True" first so that its
  // reset can be seen. The reload applies the rule that a catalog entry wins: it writes "False"
  // and disables the control, box included.
  gloss->LoadValue();
  EXPECT_EQ(U(Now(L"*ZQGlossAdjustment")), "False");
  EXPECT_FALSE(adjustment->GetCheckBox()->IsEnabled());
  EXPECT_FALSE(gloss->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "gloss", "catalog"));
}

TEST_F(RangeGui, TheGlossChoiceEnablesTheLevelOnlyForOn) {
  StartChoices(sessiontest::kModeOPD, 1);
  ASSERT_GE(M().SetCurrentValue(L"*ZQGlossAdjustmentD", L"False"), 0);
  QVUIGlossLevelComboBox* gloss = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    gloss = new QVUIGlossLevelComboBox(kInstance, &c);
    c.Register(gloss);
    gloss->BuildSubControls({});
    gloss->LoadValue();
    s.Add(gloss, 0, wxALL, 6);
  });
  auto* adjustment = dynamic_cast<QVUIComboBoxGlossLevelAdj*>(gloss->GetAdjustment());
  ASSERT_NE(adjustment, nullptr);
  CNComboBox* box = adjustment->GetComboBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(gloss->GetSpin()->IsEnabled());
  // Pairs a row's text in the list with the value stored for it and says whether the level may
  // then be edited. The stored value starts as "False", so the first row, "On", is a real change.
  struct Case {
    const char* shown;
    const char* value;
    bool levelOn;
  } cases[] = {{"On", "True", true}, {"Engine Setting", "EngineSetting", false}, {"Off", "False", false}};
  for (const Case& c : cases) {
    // The level is set to 4 again before each choice, since the one before may have reset it. "On"
    // must keep the 4; "Engine Setting" and "Off" must each bring it to 0, which a level left at 0
    // could not show.
    ASSERT_GE(M().SetCurrentValue(L"*ZQGlossLevel", L"4"), 0);
    ASSERT_TRUE(qvtest::ChooseRow(box, c.shown)) << c.shown;
    Pump();
    EXPECT_EQ(U(Now(L"*ZQGlossAdjustmentD")), c.value);
    EXPECT_EQ(gloss->GetSpin()->IsEnabled(), c.levelOn) << c.shown;
    EXPECT_EQ(U(Now(L"*ZQGlossLevel")), c.levelOn ? "4" : "0") << c.shown;
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "gloss", "choice"));
}

// ---- image enhancement ------------------------------------------------------------------------

class EnhanceGui : public RangeGui {
 protected:
  // Builds the range control with a text field after it. The field gives the tests a place outside
  // the range control to click, which starts its check on focus loss. Build runs the lambda before
  // it returns, so the local pointer is set by the time it is handed back.
  EnhanceImagePageRangeControl* BuildEnhance() {
    EnhanceImagePageRangeControl* enhance = nullptr;
    Build([&](QVUIContainer& c, wxSizer& s) {
      enhance = new EnhanceImagePageRangeControl(kInstance, &c, L"*ZQTonegradeRange", 1);
      c.Register(enhance);
      enhance->LoadValue();
      s.Add(enhance, 0, wxALL, 6);
      other = new QVUIEditText(kInstance, &c, L"*ZQAccount", 0x101);
      c.Register(other);
      other->LoadValue();
      s.Add(other, 0, wxALL, 6);
    });
    return enhance;
  }
  QVUIEditText* other = nullptr;
};

TEST_F(EnhanceGui, TheSwitchResetsTheRangeAndPagesTakeACheckedRange) {
  StartChoices(sessiontest::kModeOPD, 1);
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"None"), 0) << "no booklet: the job counts pages";
  EnhanceImagePageRangeControl* enhance = BuildEnhance();
  ASSERT_NE(enhance->GetSwitch(), nullptr);
  ASSERT_NE(enhance->GetPagesRadio(), nullptr);
  ASSERT_NE(enhance->GetSheetsRadio(), nullptr);
  EXPECT_FALSE(enhance->UsesSheets()) << "a job without N-up or booklet counts pages";
  EXPECT_FALSE(enhance->GetPagesRadio()->IsEnabled()) << "switch off";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "enhance", "off"));
  EXPECT_TRUE(qvtest::CheckLayout(window));

  qvtest::ClickOnBox(enhance->GetSwitch()->GetCheckBox());
  EXPECT_EQ(U(Now(L"*ZQTonegradeRange")), "True");
  // The switch sets more than its own key: turning it on also puts the range type at "AllPages",
  // so the type radios start from a defined choice.
  EXPECT_EQ(U(Now(L"*ZQTonegrade_RangeType")), "AllPages");
  EXPECT_TRUE(enhance->GetAllPagesRadio()->GetValue());
  EXPECT_TRUE(enhance->GetPagesRadio()->IsEnabled());
  EXPECT_FALSE(enhance->GetSheetsRadio()->IsEnabled()) << "only the job's unit";

  qvtest::ClickOnBox(enhance->GetPagesRadio());
  EXPECT_EQ(U(Now(L"*ZQTonegrade_RangeType")), "Pages");
  EXPECT_EQ(wxWindow::FindFocus(), enhance->GetPagesField()) << "the click moves into the field";
  TypeText("1, 4");
  Pump();
  EXPECT_EQ(enhance->GetPagesField()->GetValue(), "1,4") << "no blanks";
  PressKey(WXK_TAB);
  Pump();
  EXPECT_TRUE(Prompts().empty()) << "a valid range raises nothing";

  qvtest::ClickOn(enhance->GetPagesField());
  // Selecting the old text makes the typing replace it. "5-3" runs downwards and is refused, but
  // only when the focus goes somewhere other than Cancel.
  qvtest::SelectAllByKeys();
  TypeText("5-3");
  qvtest::ClickOn(cancel);
  EXPECT_TRUE(Prompts().empty()) << "the way to Cancel is never blocked";
  // The refused range is still in the field after the visit to Cancel. Going back and then leaving
  // for the account field brings the question that Cancel was spared.
  qvtest::ClickOn(enhance->GetPagesField());
  Pump();
  qvtest::ClickOn(other->GetText());
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(Prompts()[0],
            "The print range is not valid. Enter print range separated by commas and in ascending order (e.g. 1, 4, "
            "5-20).");
  EXPECT_EQ(wxWindow::FindFocus(), enhance->GetPagesField());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "enhance", "refused"));

  // No click is needed, as the field got the focus back when the message closed. The new text
  // climbs throughout, 1, 4, then 5 to 20, so leaving the field adds no message and the total
  // stays at 1.
  qvtest::SelectAllByKeys();
  TypeText("1,4,5-20");
  qvtest::ClickOn(other->GetText());
  EXPECT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(U(Now(L"*ZQTonegrade_RangeValue")), "1,4,5-20");
  EXPECT_EQ(U(JobValue(0, L"*ZQTonegrade_RangeValue")), "1,4,5-20");
  wxWindow* focus = nullptr;
  EXPECT_TRUE(enhance->Validate(&focus));
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "enhance", "pages"));

  // Unticking resets type and text to the description's defaults.
  qvtest::ClickOnBox(enhance->GetSwitch()->GetCheckBox());
  EXPECT_EQ(U(Now(L"*ZQTonegradeRange")), "False");
  EXPECT_EQ(U(Now(L"*ZQTonegrade_RangeType")), "AllPages");
  EXPECT_EQ(U(Now(L"*ZQTonegrade_RangeValue")), "");
  EXPECT_EQ(enhance->GetPagesField()->GetValue(), "");
}

TEST_F(EnhanceGui, TheJobDecidesPagesOrSheetsAndDifferingJobsShowNoRange) {
  StartChoices(sessiontest::kModeOPD, 2);
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"None"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQTonegradeRange", L"True"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQTonegrade_RangeType", L"Pages"), 0);
  // The jobs get different texts, "2-3" and "7", so there is no common range to show. The checks
  // below also make sure that showing an empty field writes no empty value into either job.
  ASSERT_GE(M().SetJobValue(0, StringPair(L"*ZQTonegrade_RangeValue", L"2-3")), 0);
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQTonegrade_RangeValue", L"7")), 0);
  EnhanceImagePageRangeControl* enhance = BuildEnhance();
  EXPECT_TRUE(enhance->GetPagesRadio()->GetValue());
  EXPECT_EQ(enhance->GetPagesField()->GetValue(), "") << "the jobs differ";
  EXPECT_EQ(U(Now(L"*ZQTonegrade_RangeValue")), "");
  EXPECT_EQ(U(JobValue(0, L"*ZQTonegrade_RangeValue")), "2-3") << "per-job values untouched";
  EXPECT_EQ(U(JobValue(1, L"*ZQTonegrade_RangeValue")), "7");

  // An N-up job shows a stored page range under sheets.
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQTonegrade_RangeValue", L"2-3")), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQNUpOption", L"2"), 0);
  enhance->LoadValue();
  EXPECT_TRUE(enhance->UsesSheets());
  EXPECT_TRUE(enhance->GetSheetsRadio()->GetValue());
  EXPECT_EQ(enhance->GetSheetsField()->GetValue(), "2-3");
  EXPECT_TRUE(enhance->GetSheetsField()->IsEnabled());
  EXPECT_FALSE(enhance->GetPagesRadio()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "enhance", "sheets"));

  // Every selected job's stored text must be a valid range.
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQTonegrade_RangeValue", L"4,1")), 0);
  // There is no reload before this check, so the control last loaded "2-3" while job 1 now holds
  // "4,1". Validate must read the jobs' stored texts to refuse it, and it hands back the field
  // that should take the focus.
  wxWindow* focus = nullptr;
  EXPECT_FALSE(enhance->Validate(&focus));
  EXPECT_EQ(focus, enhance->GetSheetsField());
  EXPECT_EQ(Prompts().size(), 1u);
}

// ---- margin and plain decimal spin ------------------------------------------------------------

TEST_F(RangeGui, TheMarginsUnitRadiosSwitchItsPartnersAndKeepTheStoredValue) {
  StartChoices(sessiontest::kModeOPD, 1);
  ASSERT_GE(M().SetCurrentValue(L"*ZQMarginTop", L"100"), 0);  // 10.0 mm
  // Margins are stored in tenths of a millimetre, so 254 is 25.4 mm, exactly one inch.
  ASSERT_GE(M().SetCurrentValue(L"*ZQMarginBottom", L"254"), 0);
  QVUIMargin *top = nullptr, *bottom = nullptr, *plain = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    // The third control shares its key with the second but is never made a partner, so it shows
    // whether a unit switch spreads by key or by the partner list. Its style is 0x101 with 0x8000
    // added.
    for (auto [key, style, out] : {std::make_tuple(L"*ZQMarginTop", 0x101L, &top),
                                   std::make_tuple(L"*ZQMarginBottom", 0x101L, &bottom),
                                   std::make_tuple(L"*ZQMarginBottom", 0x8101L, &plain)}) {
      *out = new QVUIMargin(kInstance, &c, key, style, true);
      // The unit is set before the load, since the load writes the text in the unit then chosen.
      c.Register(*out);
      (*out)->SetDisplayUnit(L"MM");
      (*out)->LoadValue();
      s.Add(*out, 0, wxALL, 6);
    }
  });
  EXPECT_EQ(top->GetControlKind(), 20);
  EXPECT_EQ(plain->GetMillimetresRadio(), nullptr) << "0x8000: no unit radios";
  // Partners are named by window id, so this has to wait until the bottom margin exists. The
  // vector holds one element, that id.
  top->AddAttributeList(QVUIMargin::kPartnerAttribute, wxVector<int>(1, bottom->GetId()));
  EXPECT_EQ(top->GetSpin()->GetTextValue(), "10.0");
  EXPECT_EQ(bottom->GetSpin()->GetTextValue(), "25.4");
  EXPECT_TRUE(top->IsMillimetresChosen());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "margin", "millimetres"));
  EXPECT_TRUE(qvtest::CheckLayout(window));

  // Drops what the frame recorded while the controls were built, so that the list below holds only
  // the effects of the click.
  frame.calls.clear();
  qvtest::ClickOnBox(top->GetInchesRadio());
  // 10.0 mm / 25.4 is 0.3937, shown with three decimals as 0.394; the bottom margin's 25.4 mm
  // comes to 1.000.
  EXPECT_EQ(top->GetSpin()->GetTextValue(), "0.394");
  EXPECT_EQ(bottom->GetSpin()->GetTextValue(), "1.000") << "the partner follows";
  EXPECT_FALSE(bottom->IsMillimetresChosen());
  EXPECT_EQ(plain->GetSpin()->GetTextValue(), "25.4") << "not a partner";
  EXPECT_EQ(U(Now(L"*ZQMarginTop")), "100") << "a unit switch stores nothing";
  std::vector<std::string> overview;
  for (const std::string& call : frame.calls)
    if (call.rfind("overview", 0) == 0) overview.push_back(call);
  // The clicked margin reports first and its partner second, each with the value as stored. The
  // numbers are still 100 and 254, so the unit does not reach the overview.
  EXPECT_EQ(overview, (std::vector<std::string>{"overview *ZQMarginTop=100", "overview *ZQMarginBottom=254"}));
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "margin", "inches"));

  // Typed inches are stored in the key's millimetres.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(top->GetSpin()));
  qvtest::SelectAllByKeys();
  TypeText("1.5");
  Pump();
  // 1.5 inches are 38.1 mm, stored as 381. The value is written while typing, before the focus
  // leaves the field.
  EXPECT_EQ(U(Now(L"*ZQMarginTop")), "381");

  // Every unit but inches shows millimetres with one decimal.
  for (const wchar_t* unit : {L"Point", L"MM", L"Inch"}) {
    top->SetDisplayUnit(unit);
    top->LoadValue();
    EXPECT_EQ(top->GetShownScale(), String(unit) == L"Inch" ? 3u : 1u) << U(unit);
    EXPECT_EQ(top->IsMillimetresChosen(), String(unit) != L"Inch") << U(unit);
  }
}

TEST_F(RangeGui, APlainDecimalSpinHoldsTheKeysRange) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVUIFloatSpin* spin = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    spin = new QVUIFloatSpin(kInstance, &c, L"*ZQTrimBottom", 0x101);
    c.Register(spin);
    spin->LoadValue();
    s.Add(spin, 0, wxALL, 6);
  });
  EXPECT_EQ(U(spin->GetSpin()->GetToolTipText()), "(3.000-100.000)") << "the spin took the key's range";
  int minimum = 0, maximum = 0;
  spin->GetSpin()->GetRange(&minimum, &maximum);
  // The range comes back as whole numbers: 3.000 * 100 = 300 and 100.000 * 100 = 10000. The
  // tooltip's three decimals are therefore not the scale of these integers.
  EXPECT_EQ(minimum, 300) << "in the spin's hundredths";
  EXPECT_EQ(maximum, 10000);
}

// ---- page-device mappings ---------------------------------------------------------------------

class MappingGui : public RangeGui {
 protected:
  void SetUp() override {
    RangeGui::SetUp();
    m_dialog = QVUISPDMapping::SetMappingDialog(
        [this](wxWindow*, int, QVUISPDMapping::Kind kind, KeyValuePairList& entries) {
          opened.push_back(entries);
          kinds.push_back(kind);
          if (!accept) return false;
          entries = {StringPair(L"Letter", L"101")};
          return true;
        });
  }
  void TearDown() override {
    // The installed hook captures this fixture, so it must be gone before the fixture is.
    QVUISPDMapping::SetMappingDialog(m_dialog);
    RangeGui::TearDown();
  }
  // Holds the entries as they came in at each opening, so opened[2] is what the third opening
  // started with and not what it returned.
  std::vector<KeyValuePairList> opened;
  std::vector<QVUISPDMapping::Kind> kinds;
  bool accept = true;
  QVUISPDMapping::MappingDialog m_dialog;
};

TEST_F(MappingGui, TheOutputMappingDisablesTheOutputBinAndItsButtonEditsTheOneJob) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVUISPDOutputTray* tray = nullptr;
  QVUIComboBox* bin = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    bin = new QVUIComboBox(kInstance, &c, L"*ZQOutputBin", 0x101);
    tray = new QVUISPDOutputTray(kInstance, &c, L"*ZQUseSPDOutputMapping");
    // The casts give both pointers one type, which the braced list of the loop needs.
    for (QVUIBase* control : {static_cast<QVUIBase*>(bin), static_cast<QVUIBase*>(tray)}) {
      c.Register(control);
      control->LoadValue();
      s.Add(control, 0, wxALL, 6);
    }
  });
  EXPECT_EQ(tray->GetControlKind(), 29);
  EXPECT_FALSE(tray->GetSettingsButton()->IsEnabled());
  EXPECT_TRUE(bin->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "spdmapping", "off"));
  EXPECT_TRUE(qvtest::CheckLayout(window));

  qvtest::ClickOnBox(tray->GetCheckBox());
  EXPECT_EQ(U(Now(L"*ZQUseSPDOutputMapping")), "True");
  EXPECT_TRUE(tray->GetSettingsButton()->IsEnabled());
  EXPECT_FALSE(bin->IsEnabled()) << "the mapping decides the tray";
  // Starts as true, so the false below must come from the model. The bin is thus off in the model
  // as well as in its control.
  bool binEnabled = true;
  M().IsEnabled(L"*ZQOutputBin", binEnabled);
  EXPECT_FALSE(binEnabled);
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "spdmapping", "on"));

  // Cancel changes nothing and tells nobody.
  accept = false;
  const int refreshes = frame.presetRefreshes;
  qvtest::ClickOn(tray->GetSettingsButton());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(kinds[0], QVUISPDMapping::Kind::OutputTray);
  KeyValuePairList stored;
  // Accepts both a failed lookup and an empty list as nothing stored.
  EXPECT_FALSE(M().GetSPDOutputMapping(0, stored) && !stored.empty());
  EXPECT_EQ(frame.presetRefreshes, refreshes);
  accept = true;
  qvtest::ClickOn(tray->GetSettingsButton());
  ASSERT_TRUE(M().GetSPDOutputMapping(0, stored));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(U(stored[0].value), "101");
  EXPECT_GT(frame.presetRefreshes, refreshes);
  qvtest::ClickOn(tray->GetSettingsButton());
  ASSERT_EQ(opened.size(), 3u);
  // The third opening receives the one pair that the second stored, which shows that the button
  // reads the job's mapping afresh.
  EXPECT_EQ(opened[2].size(), 1u) << "the dialog opens with the job's mapping";

  // Unchecked, the bin comes back unless a selected job is read-only.
  qvtest::ClickOnBox(tray->GetCheckBox());
  EXPECT_EQ(U(Now(L"*ZQUseSPDOutputMapping")), "False");
  EXPECT_FALSE(tray->GetSettingsButton()->IsEnabled());
  EXPECT_TRUE(bin->IsEnabled());
  // The mapping is off by now, so the read-only job is the one thing left to keep the bin
  // disabled. The flag is set directly on the job, and EnableItems makes the control look at it.
  m_session->GetJobManager()->GetJob(0)->m_bReadOnlyJob = true;
  tray->EnableItems(true);
  EXPECT_FALSE(bin->IsEnabled());
}

TEST_F(MappingGui, WithTwoJobsTheMappingDialogStartsEmptyAndStoresNothing) {
  StartChoices(sessiontest::kModeOPD, 2);
  QVUISPDMediaMapping* media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    media = new QVUISPDMediaMapping(kInstance, &c, L"*ZQUseSPDMediaMapping");
    c.Register(media);
    media->LoadValue();
    s.Add(media, 0, wxALL, 6);
  });
  // Job 0 gets a mapping of its own, so the empty list handed to the dialog shows that with two
  // jobs neither is read.
  ASSERT_TRUE(M().SetSPDMediaMapping(0, {StringPair(L"A4", L"102")}));
  sessiontest::PanelDouble panel;
  frame.mediaPanel = &panel;
  qvtest::ClickOnBox(media->GetCheckBox());
  EXPECT_EQ(U(Now(L"*ZQUseSPDMediaMapping")), "True");
  ASSERT_FALSE(panel.calls.empty());
  EXPECT_EQ(panel.calls.back(), "refresh controls off") << "the window's mixed-media panel hears the mapping is on";
  const int refreshes = frame.presetRefreshes;
  qvtest::ClickOn(media->GetSettingsButton());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].empty()) << "no job to read from";
  KeyValuePairList stored;
  ASSERT_TRUE(M().GetSPDMediaMapping(0, stored));
  ASSERT_EQ(stored.size(), 1u);
  // The dialog was accepted and returned "101" for Letter, yet job 0 still holds its A4 entry:
  // with two jobs the result is dropped, though the preset refresh still runs.
  EXPECT_EQ(U(stored[0].value), "102") << "no job's mapping changed";
  EXPECT_GT(frame.presetRefreshes, refreshes) << "the change still goes out";
  qvtest::ClickOnBox(media->GetCheckBox());
  EXPECT_EQ(panel.calls.back(), "refresh controls on");
  EXPECT_FALSE(media->GetSettingsButton()->IsEnabled());
  // The panel is a local of this test, so the frame must let go of its address before it ends.
  frame.mediaPanel = nullptr;
}


// The page and sheet range control of the colorant panels, in a test panel
// over the enhancement's mode and range keys.
class PageSheetsGui : public RangeGui {
 protected:
  // The range's one-page and booklet-off values, "1UP" and "False", as a
  // printer that names them offers them.
  void OfferRangeOffValues() {
    // Skips a key without an option control and a value already on offer, so calling it again adds
    // nothing twice.
    for (const auto& o : {StringPair(L"*ZQNUpOption", L"1UP"), StringPair(L"*ZQRIPBooklet", L"False")})
      if (ZQOptionControl* c = M().FindOptionControl(o.key); c && !c->FindOption(o.value))
        c->AddOption(StringPair(o.value, o.value), false);
  }
  PageSheetsRangeUI* BuildRange() {
    PageSheetsRangeUI* range = nullptr;
    Build([&](QVUIContainer& c, wxSizer& s) {
      range = new PageSheetsRangeUI(kInstance, &c, L"*ZQTonegrade_RangeType", L"*ZQTonegrade_RangeValue");
      c.Register(range);
      range->LoadValue();
      s.Add(range, 0, wxALL, 6);
      other = new QVUIEditText(kInstance, &c, L"*ZQAccount", 0x101);
      c.Register(other);
      other->LoadValue();
      s.Add(other, 0, wxALL, 6);
      // Bound on the container because command events climb from a control to its parents.
      c.Bind(PageSheetsRangeChanged, [this](wxCommandEvent& e) {
        EXPECT_EQ(e.GetId(), 0);
        ++changes;
      });
    });
    return range;
  }
  QVUIEditText* other = nullptr;
  int changes = 0;
};

TEST_F(PageSheetsGui, PagesAreTypedCheckedWhenTheFocusLeavesAndOneMessageAtATime) {
  StartChoices(sessiontest::kModeOPD, 1);
  OfferRangeOffValues();
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"False"), 0);
  // The current value and the job's own are set by separate calls here, and both have to say "1UP"
  // for the control to count pages.
  ASSERT_GE(M().SetCurrentValueOnly(L"*ZQNUpOption", L"1UP"), 0);
  ASSERT_GE(M().SetJobValue(0, StringPair(L"*ZQNUpOption", L"1UP")), 0);
  PageSheetsRangeUI* range = BuildRange();
  ASSERT_NE(range->GetAllPagesRadio(), nullptr);
  ASSERT_NE(range->GetPagesField(), nullptr);
  ASSERT_NE(range->GetSheetsField(), nullptr);
  // Three radios and two text fields.
  EXPECT_EQ(range->GetChildIds().size(), 5u);
  EXPECT_EQ(range->GetPagesField()->GetSize().x, range->FromDIP(150));
  EXPECT_TRUE(range->GetAllPagesRadio()->GetValue());
  EXPECT_TRUE(range->GetPagesRadio()->IsEnabled());
  EXPECT_FALSE(range->GetSheetsRadio()->IsEnabled()) << "the job counts pages";
  EXPECT_FALSE(range->GetPagesField()->IsEnabled()) << "open only while its radio is checked";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "mixedmedia", "pagesheetsrange", "normal"));
  EXPECT_TRUE(qvtest::CheckLayout(window));

  qvtest::ClickOnBox(range->GetPagesRadio());
  EXPECT_EQ(U(Now(L"*ZQTonegrade_RangeType")), "Pages");
  EXPECT_EQ(wxWindow::FindFocus(), range->GetPagesField());
  // The notice is posted and not sent at once, so the count can be relied on only after pumping.
  Pump();
  EXPECT_GE(changes, 1) << "the change reaches the owner queued";
  TypeText("1, 4a");
  Pump();
  EXPECT_EQ(range->GetPagesField()->GetValue(), "1,4") << "digits, commas and hyphens only";
  PressKey(WXK_TAB);
  Pump();
  EXPECT_TRUE(Prompts().empty());

  qvtest::ClickOn(range->GetPagesField());
  qvtest::SelectAllByKeys();
  // Refused because 1 comes after 7. The same text is left three ways: to Cancel and to the
  // control's own radio without a message, and to the account field with one.
  TypeText("5-7,1");
  qvtest::ClickOn(cancel);
  EXPECT_TRUE(Prompts().empty()) << "the way to Cancel is never blocked";
  qvtest::ClickOn(range->GetPagesField());
  Pump();
  qvtest::ClickOnBox(range->GetAllPagesRadio());
  EXPECT_TRUE(Prompts().empty()) << "the control's own windows do not check";
  qvtest::ClickOnBox(range->GetPagesRadio());
  EXPECT_EQ(wxWindow::FindFocus(), range->GetPagesField()) << "the click moves into the field";
  qvtest::SelectAllByKeys();
  TypeText("5-7,1");
  // The box takes the focus from the field while it is up: that focus
  // change shows no second message.
  qvtest::ClickOn(other->GetText());
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(Prompts()[0],
            "The print range is not valid. Enter print range separated by commas and in ascending order (e.g. 1, 4, "
            "5-20).");
  EXPECT_EQ(Captions()[0], "Error");
  EXPECT_EQ(wxWindow::FindFocus(), range->GetPagesField());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "mixedmedia", "pagesheetsrange", "refused"));

  // "1-5,3-8" overlaps, as 3 lies inside the first range, and an empty text names no page. The
  // empty one cannot be typed, so the selection is deleted. IsRangeValid is asked directly while
  // the focus stays in the field, so no box appears and the total remains 1.
  for (const char* bad : {"1-5,3-8", ""}) {
    qvtest::SelectAllByKeys();
    if (*bad)
      TypeText(bad);
    else
      PressKey(WXK_DELETE);
    Pump();
    EXPECT_FALSE(range->IsRangeValid()) << bad;
  }
  qvtest::SelectAllByKeys();
  TypeText("1,4,5-20");
  qvtest::ClickOn(other->GetText());
  EXPECT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(U(JobValue(0, L"*ZQTonegrade_RangeValue")), "1,4,5-20");
  EXPECT_EQ(U(JobValue(0, L"*ZQTonegrade_RangeType")), "Pages");
  // The focus argument may be null when the caller has no use for the field to return to.
  EXPECT_TRUE(range->Validate(nullptr));
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "mixedmedia", "pagesheetsrange", "pages"));
}

TEST_F(PageSheetsGui, TheJobStateChoosesTheModeAndJobsShareOneValue) {
  StartChoices(sessiontest::kModeOPD, 2);
  OfferRangeOffValues();
  ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", L"False"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQNUpOption", L"2"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQTonegrade_RangeType", L"Pages"), 0);
  ASSERT_GE(M().SetJobValue(0, StringPair(L"*ZQTonegrade_RangeValue", L"2-3")), 0);
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQTonegrade_RangeValue", L"2-3")), 0);
  PageSheetsRangeUI* range = BuildRange();
  // A stored "Pages" on a 2-up job shows under Sheets.
  EXPECT_TRUE(range->GetSheetsRadio()->GetValue());
  EXPECT_EQ(range->GetSheetsField()->GetValue(), "2-3");
  EXPECT_TRUE(range->GetSheetsField()->IsEnabled());
  EXPECT_FALSE(range->GetPagesRadio()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "mixedmedia", "pagesheetsrange", "sheets"));

  // Jobs that differ show no range; an empty commit of two jobs writes nothing.
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQTonegrade_RangeValue", L"7")), 0);
  range->LoadValue();
  EXPECT_EQ(range->GetSheetsField()->GetValue(), "");
  // 0 means that nothing was written. The empty field stands for differing jobs here, and
  // committing it would erase both "2-3" and "7". The stored type also stays "Pages", although the
  // control showed Sheets.
  EXPECT_EQ(range->CommitValue(), 0);
  EXPECT_EQ(U(JobValue(0, L"*ZQTonegrade_RangeValue")), "2-3");
  EXPECT_EQ(U(JobValue(1, L"*ZQTonegrade_RangeValue")), "7");
  EXPECT_EQ(U(JobValue(0, L"*ZQTonegrade_RangeType")), "Pages");

  // Back to one page per sheet: the mode changes, so it is written and told.
  const int before = changes;
  // Only the current N-up value changes; RefreshAndNotify has to notice that the unit went from
  // sheets to pages, move the choice to the other radio and post the notice.
  ASSERT_GE(M().SetCurrentValueOnly(L"*ZQNUpOption", L"1UP"), 0);
  range->RefreshAndNotify();
  Pump();
  EXPECT_FALSE(range->GetSheetsRadio()->GetValue());
  EXPECT_TRUE(range->GetPagesRadio()->GetValue());
  EXPECT_GT(changes, before);

  // Disabled with no job selected: nothing counts as read-only, all pages.
  M().SetSelectedJobs({});
  // Checked by hand so that the jump to all pages can be seen when the control is disabled.
  range->GetSheetsRadio()->SetValue(true);
  range->EnableItems(false);
  EXPECT_TRUE(range->GetAllPagesRadio()->GetValue());
  EXPECT_FALSE(range->GetAllPagesRadio()->IsEnabled());
  EXPECT_FALSE(range->GetSheetsField()->IsEnabled());
  EXPECT_TRUE(range->IsRangeValid()) << "no selected job: valid";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "mixedmedia", "pagesheetsrange", "disabled"));
}

}  // namespace rangegui
