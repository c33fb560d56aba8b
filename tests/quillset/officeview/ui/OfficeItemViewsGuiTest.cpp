// The office view's drawn controls and the preset editor's setting rows under
// a display: values shown silently, the user's changes reported once, by
// mouse and keys, with a picture of each.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/settings.h>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/officeview/ui/OfficePresetItemViews.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"

namespace {

std::shared_ptr<PresetControlSettings> Describe(const String& key, std::vector<String> keys, std::vector<String> texts,
                                                const String& defaultValue, int32_t kind) {
  auto d = std::make_shared<PresetControlSettings>();
  std::vector<String> icons(keys.size());
  d->Set(key, L"Label of " + key, keys, texts, defaultValue, icons, kind);
  return d;
}

class OfficeControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(640, 360));
    top->SetBackgroundColour(*wxWHITE);
    sizer = new wxBoxSizer(wxVERTICAL);
    top->SetSizer(sizer);
    model = OfficeDriverPresetsModel::Create();
  }
  void TearDown() override {
    top->Destroy();
    qvtest::PumpEvents();
  }
  template <class View>
  View* Add(const std::shared_ptr<PresetControlSettings>& d) {
    auto* view = new View(top, model, d, wxID_ANY);
    sizer->Add(view, 0, wxALL | wxEXPAND, 10);
    view->GetChangeSignal().connect([this](const String& k, const String& v) { reported.emplace_back(k, v); });
    return view;
  }
  void Show() {
    top->Layout();
    top->Show();
    top->Raise();
    qvtest::PumpEvents();
  }
  static void Click(wxWindow* window) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
    qvtest::PumpEvents();
    sim.MouseClick();
    qvtest::PumpEvents();
  }
  // The choice's list opened by a click on its face; false when it did not open.
  static bool OpenByClick(DriverUICustomComboBox* choice) {
    if (!qvtest::ActivateWindow(choice)) return false;
    qvtest::ClickOn(choice);
    return qvtest::PumpUntil([&] { return choice->IsPopupShown(); }, 3000);
  }
  // The open list closed by Escape, as it was.
  static void CloseByEscape(DriverUICustomComboBox* choice) {
    qvtest::PressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000)) << "Escape closes the list";
  }
  static void Key(int key) {
    wxUIActionSimulator sim;
    sim.Char(key);
    qvtest::PumpEvents();
  }

  wxFrame* top = nullptr;
  wxBoxSizer* sizer = nullptr;
  std::shared_ptr<OfficeDriverPresetsModel> model;
  std::vector<std::pair<String, String>> reported;
};

// SetValue shows a value and reports nothing; a choice the user makes with
// the keys reports once, and two options of one text report the first one's
// key. A value that is no option shows the first.
TEST_F(OfficeControlsTest, TheChoiceRowReportsOnlyTheUsersChoice) {
  auto* view = Add<OfficeDriverPresetSettingsComboboxItemView>(
      Describe(L"Staple", {L"None", L"One", L"Two"}, {L"Off", L"Corner", L"Off"}, L"One", 0));
  Show();
  DriverUICustomComboBox* choice = view->GetChoice();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->GetValue(), "Corner");  // the default value's text
  view->SetValue(L"Nope");
  EXPECT_EQ(choice->GetSelection(), 0);
  view->SetValue(L"One");
  EXPECT_EQ(choice->GetSelection(), 1);
  EXPECT_TRUE(reported.empty());

  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
  Key(WXK_DOWN);
  EXPECT_EQ(choice->GetSelection(), 2);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], std::make_pair(String(L"Staple"), String(L"None")));
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "officeview", "OfficeDriverPresetSettingsComboboxItemView", "focused"));

  // Other programs read the items; the wheel goes to the page, not the choice.
  char16_t name[32] = {32};
  EXPECT_GT(SendAutlQuery(choice, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 0);
  EXPECT_EQ(std::u16string(name), u"ComboBox");
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetCount, 0, 0), 3);
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetLbTextLen, 1, 0), 6);
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetLbTextLen, 3, 0), -1);
}

// The wheel over a choice inside a scrolled page reaches the page and leaves
// the selection; the list is as wide as its widest item, scroll bar and margins.
TEST_F(OfficeControlsTest, TheWheelOverTheChoiceScrollsThePage) {
  auto* page = new wxScrolledWindow(top, wxID_ANY);
  sizer->Add(page, 1, wxEXPAND);
  wxArrayString items;
  items.Add("A");
  items.Add("A much longer entry than the others of this list");
  auto* choice = new DriverUICustomComboBox(page, wxID_ANY, "A", wxDefaultPosition, wxSize(80, -1), items,
                                            wxCB_READONLY | wxBORDER_SIMPLE);
  choice->SetItems(items);
  choice->SetSelection(0);
  Show();
  EXPECT_EQ(choice->GetSize().y, choice->FromDIP(30));
  int pageWheels = 0;
  page->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++pageWheels; });
  qvtest::TurnWheel(choice, 1);
  EXPECT_EQ(pageWheels, 1);
  EXPECT_EQ(choice->GetSelection(), 0);

  ASSERT_TRUE(OpenByClick(choice));
  const int widest = choice->GetTextExtent(items[1]).x;
  EXPECT_GE(choice->GetListPopup()->GetControl()->GetSize().x,
            widest + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, choice) + 2 * choice->FromDIP(10));
  EXPECT_TRUE(qvtest::SaveScreenshot(choice->GetListPopup()->GetControl(), "officeview", "DriverUICustomComboBox",
                                     "open-list"));
  CloseByEscape(choice);
}

// Other programs read the open list too: the choice says it is dropped and
// names its list window; the list answers the list-box questions, its
// search wrapping round; nothing they ask changes the choice.
TEST_F(OfficeControlsTest, TheChoiceAndItsOpenListAnswerOtherPrograms) {
  wxArrayString items;
  items.Add("Letter");
  items.Add("A4");
  items.Add("Legal");
  auto* choice = new DriverUICustomComboBox(top, wxID_ANY, "A4", wxDefaultPosition, wxSize(200, -1), items,
                                            wxCB_READONLY | wxBORDER_SIMPLE);
  choice->SetItems(items);
  choice->SetSelection(1);
  sizer->Add(choice, 0, wxALL, 10);
  Show();
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetDroppedState, 0, 0), 0);
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetCurSel, 0, 0), 1);
  std::u16string legal = u"Legal";
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbFindStringExact, 0, 0, &legal[0], (legal.size() + 1) * 2), 2);
  autl::ComboBoxInfo closed{};
  closed.size = sizeof closed;
  ASSERT_EQ(SendAutlQuery(choice, autl::kCbGetComboBoxInfo, 0, 0, &closed, sizeof closed), 1);
  EXPECT_EQ(closed.list, 0u);
  EXPECT_EQ(closed.combo, autl::HandleOf(choice));
  EXPECT_GT(closed.button.right, closed.button.left);

  ASSERT_TRUE(OpenByClick(choice));
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetDroppedState, 0, 0), 1);
  autl::ComboBoxInfo open{};
  open.size = sizeof open;
  ASSERT_EQ(SendAutlQuery(choice, autl::kCbGetComboBoxInfo, 0, 0, &open, sizeof open), 1);
  EXPECT_EQ(open.list, autl::HandleOf(choice->GetListPopup()->GetControl()));
  EXPECT_EQ(open.buttonState, 8u);

  wxWindow* list = choice->GetListPopup()->GetControl();
  char16_t name[32] = {32};  // the capacity in its first unit
  EXPECT_GT(SendAutlQuery(list, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 0);
  EXPECT_EQ(std::u16string(name), u"ListBox");
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetCount, 0, 0), 3);
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetCurSel, 0, 0), 1);
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetTopIndex, 0, 0), 0);
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetTextLen, 2, 0), 5);
  char16_t text[16] = {};
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetText, 2, 0, text, sizeof text), 5);
  EXPECT_EQ(std::u16string(text), u"Legal");
  autl::Rect32 row{};
  ASSERT_NE(SendAutlQuery(list, autl::kLbGetItemRect, 1, 0, &row, sizeof row), -1);
  EXPECT_EQ(row.bottom - row.top, choice->FromDIP(30));
  EXPECT_EQ(row.top, choice->FromDIP(30));
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetItemRect, 3, 0, &row, sizeof row), -1);
  std::u16string letter = u"letter";
  EXPECT_EQ(SendAutlQuery(list, autl::kLbFindStringExact, 1, 0, &letter[0], (letter.size() + 1) * 2), 0)
      << "from after the second item round to the first";
  EXPECT_EQ(choice->GetSelection(), 1);
  CloseByEscape(choice);
  EXPECT_EQ(choice->GetSelection(), 1);
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetDroppedState, 0, 0), 0);
}

// The check row's label is the text of the option "True" in any letter case;
// SetValue reports nothing, Space and a click report "True" or "False".
TEST_F(OfficeControlsTest, TheCheckRowReportsTrueOrFalse) {
  auto* view = Add<OfficeDriverPresetSettingsCheckboxItemView>(
      Describe(L"Booklet", {L"False", L"TRUE"}, {L"No booklet", L"Booklet"}, L"False", 2));
  Show();
  DriverUICustomCheckBox* box = view->GetCheckBox();
  EXPECT_EQ(box->GetLabel(), "Booklet");
  view->SetValue(L"true");
  EXPECT_TRUE(box->GetValue());
  view->SetValue(L"Nope");
  EXPECT_FALSE(box->GetValue());
  EXPECT_TRUE(reported.empty());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(box));
  Key(WXK_SPACE);
  EXPECT_TRUE(box->GetValue());
  Click(box);
  EXPECT_FALSE(box->GetValue());
  EXPECT_EQ(reported, (std::vector<std::pair<String, String>>{{L"Booklet", L"True"}, {L"Booklet", L"False"}}));
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "officeview", "OfficeDriverPresetSettingsCheckboxItemView", "unchecked"));
}

// The radio row switches on the value's button silently; a value that is no
// option changes nothing; a click reports the button's option.
TEST_F(OfficeControlsTest, TheRadioRowReportsTheClickedOption) {
  auto* view = Add<OfficeDriverPresetSettingsRadioButtonItemView>(
      Describe(L"Duplex", {L"Off", L"Long", L"Short"}, {L"One-sided", L"Long edge", L"Short edge"}, L"Off", 1));
  Show();
  view->SetValue(L"Long");
  EXPECT_TRUE(view->GetButton(L"Long")->GetValue());
  view->SetValue(L"Nope");
  EXPECT_TRUE(view->GetButton(L"Long")->GetValue());
  EXPECT_TRUE(reported.empty());
  Click(view->GetButton(L"Short"));
  EXPECT_TRUE(view->GetButton(L"Short")->GetValue());
  EXPECT_FALSE(view->GetButton(L"Long")->GetValue());
  EXPECT_EQ(reported, (std::vector<std::pair<String, String>>{{L"Duplex", L"Short"}}));
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "officeview", "OfficeDriverPresetSettingsRadioButtonItemView", "short"));
}

// Edit needs a watermark chosen, Delete one of the user's own (after the
// six built-in entries); Add is always there.
TEST_F(OfficeControlsTest, TheWatermarkButtonsFollowTheChosenEntry) {
  std::vector<String> keys, texts;
  for (int i = 0; i < 8; ++i) {
    keys.push_back(wxString::Format("wm%d", i));
    texts.push_back(i ? wxString::Format("Watermark %d", i) : wxString("None"));
  }
  auto* view = Add<OfficeDriverPresetSettingsWatermarkItemView>(Describe(L"Watermark", keys, texts, L"wm0", 3));
  Show();
  struct Case {
    const wchar_t* value;
    bool edit, remove;
  } cases[] = {{L"wm0", false, false}, {L"wm1", true, false}, {L"wm5", true, false},
               {L"wm6", true, true},   {L"wm7", true, true},  {L"none", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(wxString(c.value).utf8_str().data());
    view->SetValue(c.value);
    EXPECT_TRUE(view->GetAddButton()->IsEnabled());
    EXPECT_EQ(view->GetEditButton()->IsEnabled(), c.edit);
    EXPECT_EQ(view->GetDeleteButton()->IsEnabled(), c.remove);
  }
  EXPECT_TRUE(reported.empty());
  view->SetValue(L"wm6");
  EXPECT_TRUE(qvtest::SaveScreenshot(view, "officeview", "OfficeDriverPresetSettingsWatermarkItemView", "own-entry"));
}

// The switch made with the default size is as wide as its wider text and
// its picture; it flips face on Space. The check box shows its disabled
// picture once disabled.
TEST_F(OfficeControlsTest, TheSwitchAndTheCheckBoxDrawTheirStates) {
  OfficeDriverResourceManager resources(wxString(QV_OFFICE_RESOURCES_DIR) + "/");
  const wxBitmap down = officeui::GetScaledBitmap(resources, L"arrow_down.png", top);
  const wxBitmap up = officeui::GetScaledBitmap(resources, L"arrow_up.png", top);
  auto* toggle = new DriverUIToggleButton(top, wxID_ANY, "show_hide_settings", "More...", "Less settings", down, up);
  auto* box = new DriverUICustomCheckBox(top, wxID_ANY, "Collate", resources);
  sizer->Add(toggle, 0, wxALL, 10);
  sizer->Add(box, 0, wxALL, 10);
  Show();
  const int wider = std::max(toggle->GetTextExtent("More...").x, toggle->GetTextExtent("Less settings").x);
  EXPECT_EQ(toggle->GetSize().x, down.GetWidth() + toggle->FromDIP(5) + wider);
  int events = 0;
  toggle->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& e) {
    ++events;
    EXPECT_EQ(e.GetInt(), toggle->GetValue() ? 1 : 0);
  });
  ASSERT_TRUE(qvtest::FocusWithKeyboard(toggle));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "DriverUIToggleButton", "off-focused"));
  Key(WXK_SPACE);
  EXPECT_TRUE(toggle->GetValue());
  EXPECT_EQ(toggle->CurrentText(), "Less settings");
  EXPECT_EQ(events, 1);

  box->SetValue(true);
  EXPECT_TRUE(box->CurrentBitmap().IsSameAs(officeui::GetScaledBitmap(resources, L"checked_checkbox.png", box)));
  box->Disable();
  EXPECT_TRUE(
      box->CurrentBitmap().IsSameAs(officeui::GetScaledBitmap(resources, L"checked_checkbox_disabled.png", box)));
  Click(box);
  EXPECT_TRUE(box->GetValue());  // disabled: the click changes nothing
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "DriverUIToggleButton", "on-and-disabled-box"));
}

// Over the accessibility bus the check row's box is named by its row (its
// own text is the option's, "On"), checked as it shows, and the switch by
// the text it shows, pressed once Space turned it.
TEST_F(OfficeControlsTest, TheCheckRowAndTheSwitchAreToldByWhatTheyStandFor) {
  OfficeDriverResourceManager resources(wxString(QV_OFFICE_RESOURCES_DIR) + "/");
  auto* row = Add<OfficeDriverPresetSettingsCheckboxItemView>(
      Describe(L"Booklet", {L"False", L"True"}, {L"Off", L"On"}, L"False", 2));
  auto* toggle = new DriverUIToggleButton(top, wxID_ANY, "show_hide_settings", "More...", "Less settings",
                                          officeui::GetScaledBitmap(resources, L"arrow_down.png", top),
                                          officeui::GetScaledBitmap(resources, L"arrow_up.png", top));
  sizer->Add(toggle, 0, wxALL, 10);
  Show();
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  row->SetValue(L"True");
  struct Told {
    wxString role, name;
    bool checked;
  };
  auto read = [&] {
    std::vector<Told> told;
    for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(top))
      if (o.Has("focusable")) told.push_back({o.role, o.name, o.Has("checked") || o.Has("pressed")});
    return told;
  };
  auto find = [](const std::vector<Told>& told, const wxString& role) {
    for (const Told& t : told)
      if (t.role == role) return t;
    return Told{role, "(none)", false};
  };
  std::vector<Told> told = read();
  EXPECT_EQ(find(told, "check box").name, "Label of Booklet");
  EXPECT_TRUE(find(told, "check box").checked);
  EXPECT_EQ(find(told, "toggle button").name, "More...");
  EXPECT_FALSE(find(told, "toggle button").checked);
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(top));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(toggle));
  Key(WXK_SPACE);
  ASSERT_TRUE(toggle->GetValue());
  told = read();
  EXPECT_EQ(find(told, "toggle button").name, "Less settings");
  EXPECT_TRUE(find(told, "toggle button").checked);
}

// The choice stays a stop in the window's Tab order: reached by Tab, left by
// Tab, reached again by Shift+Tab and by Tab round the window, each time with
// the focus on the choice itself.
TEST_F(OfficeControlsTest, TheChoiceIsReachedByTabAgainAfterTheFocusLeftIt) {
  auto* before = new wxButton(top, wxID_ANY, "Before");
  sizer->Add(before, 0, wxALL, 10);
  auto* first = Add<OfficeDriverPresetSettingsComboboxItemView>(
      Describe(L"Staple", {L"None", L"One"}, {L"Off", L"Corner"}, L"None", 0));
  auto* second = Add<OfficeDriverPresetSettingsComboboxItemView>(
      Describe(L"Punch", {L"None", L"Two"}, {L"Off", L"Two holes"}, L"None", 0));
  auto* after = new wxButton(top, wxID_ANY, "After");
  sizer->Add(after, 0, wxALL, 10);
  first->SetValue(L"None");
  Show();
  wxWindow* const a = first->GetChoice();
  wxWindow* const b = second->GetChoice();
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  ASSERT_TRUE(qvtest::TabTo(before));
  auto focusAfter = [](int key, int modifiers) {
    qvtest::PressKey(key, modifiers);
    return wxWindow::FindFocus();
  };
  EXPECT_EQ(focusAfter(WXK_TAB, 0), a);
  EXPECT_EQ(focusAfter(WXK_TAB, 0), b);
  EXPECT_EQ(focusAfter(WXK_TAB, 0), after);
  EXPECT_EQ(focusAfter(WXK_TAB, wxMOD_SHIFT), b) << "Shift+Tab back from the button after";
  EXPECT_EQ(focusAfter(WXK_TAB, wxMOD_SHIFT), a);
  EXPECT_EQ(focusAfter(WXK_TAB, wxMOD_SHIFT), before);
  EXPECT_EQ(focusAfter(WXK_TAB, 0), a) << "Tab again from the button before";
  EXPECT_EQ(focusAfter(WXK_TAB, 0), b);
  EXPECT_EQ(focusAfter(WXK_TAB, 0), after);
  EXPECT_EQ(focusAfter(WXK_TAB, 0), before) << "round the window";
  EXPECT_EQ(focusAfter(WXK_TAB, 0), a);
  // Picked from its open list by keys, the choice keeps the focus and its stop.
  qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return first->GetChoice()->IsPopupShown(); }, 3000));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PressKey(WXK_RETURN);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == a; }, 3000));
  EXPECT_EQ(first->GetChoice()->GetValue(), "Corner");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(focusAfter(WXK_TAB, 0), b);
  EXPECT_EQ(focusAfter(WXK_TAB, wxMOD_SHIFT), a) << "Shift+Tab back after the list was open";
  EXPECT_EQ(focusAfter(WXK_TAB, wxMOD_SHIFT), before);
  EXPECT_EQ(focusAfter(WXK_TAB, 0), a) << "Tab again after the list was open";
}

}  // namespace
