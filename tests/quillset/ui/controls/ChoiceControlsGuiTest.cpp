// The choice, field and size controls under a display on the demo
// description with the added settings: real keys and clicks, the model's
// values asserted, a picture per state in screenshots/controls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "framework/DialogResult.h"
#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIChoices.h"
#include "quillset/ui/controls/QVUIFields.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/controls/QVUIPreview.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "tests/quillset/qvmanager/FakeMasters.h"
#include "tests/quillset/qvmanager/FakeTable.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "quillset/ui/controls/QVUIScale.h"
#include "quillset/ui/controls/QVUIUnitSize.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/ChoiceControlsEnv.h"
#include "tests/quillset/ui/controls/ControlsWindow.h"
#include "tests/quillset/ui/controls/CustomSizeSteps.h"

using namespace uictest;
namespace choicegui {

using qvtest::PressKey;
using qvtest::TypeText;

void Pump() { qvtest::PumpEventsInAnyLoop(); }

using qvtest::ClickOn;

class ChoiceGui : public WithControlsWindow<ChoiceTest> {
 protected:
  void SetUp() override {
    WithControlsWindow::SetUp();
    pageSize = wxSize(640, 560);
    // Every question box is answered on the screen by its OK button; the
    // dialogs a test opens are its own to drive.
    m_answers = std::make_unique<qvtest::ScreenAnswers>(qvtest::ScreenAnswers::Answer::Ok, false);
  }
  void TearDown() override {
    // The answering of boxes ends before the base takes the window down, so it does not act on
    // windows that are closing.
    m_answers.reset();
    WithControlsWindow::TearDown();
  }
  // The messages of the boxes shown so far, in turn.
  std::vector<std::string> Asked() const {
    std::vector<std::string> out;
    for (const qvtest::ScreenAnswers::Box& box : m_answers->shown) out.push_back(std::string(box.message.utf8_str()));
    return out;
  }
  // A person's pick in a combo: a click opens its list, keys take the row.
  static void Pick(QVUIComboBox* combo, const wxString& text) {
    // The pick goes through real clicks and keys. The pump after it lets the control write its
    // value, so a test can read the model on its next line.
    EXPECT_TRUE(qvtest::ChooseRow(combo->GetComboBox(), text)) << text;
    Pump();
  }

  std::unique_ptr<qvtest::ScreenAnswers> m_answers;
};

TEST_F(ChoiceGui, NUpCountsAndOrderButtonsWriteTheCombinedOption) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVUINUp* nup = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { nup = Add<QVUINUp>(c, s, String(L"*ZQNUpLayout"), 0x101L); });
  // This key's options combine a count with an order, such as 2ULH, and that is why the control
  // has order buttons. The key of the demo description further down has plain counts.
  ASSERT_TRUE(nup->HasOrderButtons());
  CNComboBox* box = nup->GetComboBox();
  ASSERT_EQ(box->GetCount(), 4);  // 1, 2, 4, 16
  EXPECT_EQ(box->GetString(3), "16");
  EXPECT_FALSE(nup->GetOrderButtons()[0]->IsEnabled()) << "one page per sheet has no order";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "nup", "one"));

  Pick(nup, "2");
  // The written option is the chosen count followed by the order's code, here 2 and ULH.
  EXPECT_EQ(U(Now(L"*ZQNUpLayout")), "2ULH") << "no order chosen yet: the first";
  // The buttons stand by order, not by count: 0 is ULH, 2 is URH and 3 is URV. A button is enabled
  // where the description has an option for the current count with that order, so for 2 just the
  // horizontal ones are on.
  const std::vector<CUBitmapButton*>& b = nup->GetOrderButtons();
  EXPECT_TRUE(b[0]->IsEnabled());
  EXPECT_FALSE(b[1]->IsEnabled());
  EXPECT_TRUE(b[2]->IsEnabled());
  EXPECT_FALSE(b[3]->IsEnabled());
  ClickOn(b[2]);
  EXPECT_EQ(U(Now(L"*ZQNUpLayout")), "2URH");
  EXPECT_EQ(nup->GetSelectedOrder(), 2);
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "nup", "two-right"));

  ASSERT_GE(M().SetCurrentValue(L"*ZQNUpLayout", L"16URV"), 0);
  // Setting the model directly does not move the control. LoadValue takes 16URV apart again into
  // the count 16 and the order 3.
  nup->LoadValue();
  EXPECT_EQ(box->GetStringSelection(), "16");
  EXPECT_EQ(nup->GetSelectedOrder(), 3);
  EXPECT_TRUE(b[3]->IsEnabled());
  EXPECT_FALSE(b[0]->IsEnabled());
  EXPECT_TRUE(qvtest::CheckLayout(window));
}

// The page-order pictures from the keyboard: Tab stops at each one the
// count offers and shows the focus on it; Space and Enter choose it as a
// click does.
TEST_F(ChoiceGui, NUpOrderButtonsAreReachedByTabAndChosenBySpaceAndEnter) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVUINUp* nup = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { nup = Add<QVUINUp>(c, s, String(L"*ZQNUpLayout"), 0x101L); });
  Pick(nup, "2");
  ASSERT_EQ(U(Now(L"*ZQNUpLayout")), "2ULH");
  const std::vector<CUBitmapButton*>& b = nup->GetOrderButtons();
  // Starts the walk from the part of the combo that takes the keyboard, so the next Tab goes to
  // the first order button.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(nup->GetComboBox()->GetTextArrow()));
  // Left Horizontal and Right Horizontal: the vertical orders are off for 2.
  EXPECT_TRUE(qvtest::WalkTab({{b[0], "Left Horizontal"}, {b[2], "Right Horizontal"}, {cancel, "Cancel"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(b[2]));
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "nup", "order-focused"));
  PressKey(WXK_SPACE);
  // A key press is handled some time after it is sent, so the test waits for the control's state
  // before it reads the model.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return nup->GetSelectedOrder() == 2; }, 2000)) << "Space chooses it";
  EXPECT_EQ(U(Now(L"*ZQNUpLayout")), "2URH");
  EXPECT_TRUE(b[2]->IsPressed());
  EXPECT_FALSE(b[0]->IsPressed());
  // Going back from the third button lands on the first at once, because the disabled one between
  // them is passed over.
  PressKey(WXK_TAB, wxMOD_SHIFT);
  ASSERT_TRUE(b[0]->HasFocus());
  PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return nup->GetSelectedOrder() == 0; }, 2000)) << "Enter chooses it";
  EXPECT_EQ(U(Now(L"*ZQNUpLayout")), "2ULH");
  EXPECT_TRUE(b[0]->IsPressed());
  EXPECT_FALSE(b[2]->IsPressed());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "nup", "order-by-keys"));
}

TEST_F(ChoiceGui, DemoNUpCountsWithoutOrderKeepTheirOwnOptions) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVUINUp* nup = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { nup = Add<QVUINUp>(c, s, String(L"*ZQNUpOption"), 0x101L); });
  CNComboBox* box = nup->GetComboBox();
  ASSERT_EQ(box->GetCount(), 4);  // 1, 2, 4, 6 of the demo description
  Pick(nup, "4");
  EXPECT_EQ(U(Now(L"*ZQNUpOption")), "4") << "the option itself, never an order the printer lacks";
  // No option of this key carries an order, so every button stays off even with more than one page
  // per sheet.
  for (CUBitmapButton* button : nup->GetOrderButtons()) EXPECT_FALSE(button->IsEnabled());
}

TEST_F(ChoiceGui, MailboxesAreChosenWithCtrlClicksAndWrittenInOrder) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVUIMailBoxNum* boxes = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { boxes = Add<QVUIMailBoxNum>(c, s, String(L"*ZQMailboxNum"), 0x501L); });
  wxListCtrl* list = boxes->GetList();
  ASSERT_EQ(list->GetItemCount(), 100);
  // The boxes run from 0 to 99, so a row's index is also its box number and the clicks below can
  // use one for the other.
  EXPECT_EQ(list->GetItemText(7), "7");
  EXPECT_EQ(U(list->GetToolTipText()), "(0-99)");
  // A plain click starts a new selection and the Ctrl clicks add to it. The rows are clicked as
  // 12, 3, 7 and written in ascending order.
  qvtest::ClickListRow(list, 12);
  qvtest::ClickListRow(list, 3, wxMOD_CONTROL);
  qvtest::ClickListRow(list, 7, wxMOD_CONTROL);
  EXPECT_EQ(U(Now(L"*ZQMailboxNum")), "3,7,12");
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "mailbox", "three"));
  // Ranges and repeats in a stored value.
  ASSERT_GE(M().SetCurrentValue(L"*ZQMailboxNum", L"1-3,5,2"), 0);
  boxes->LoadValue();
  // The range is opened up and the repeated 2 counts once: 1-3,5,2 selects 1, 2, 3 and 5. The text
  // read back lists the numbers singly, not as a range.
  EXPECT_EQ(boxes->GetSelectedItems(), (std::vector<int>{1, 2, 3, 5}));
  wxString text;
  boxes->GetValueText(text);
  EXPECT_EQ(text, "1,2,3,5");
}

TEST_F(ChoiceGui, APasswordIsCheckedWhenTheFocusLeavesButNotTowardsCancel) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVDocumentServerPwdTextCtrl* pwd = nullptr;
  QVUIEditText* account = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    pwd = Add<QVDocumentServerPwdTextCtrl>(c, s, String(L"*ZQDSPassword"), 0x101L);
    account = Add<QVUIEditText>(c, s, String(L"*ZQAccount"), 0x101L);
  });
  CNTextCtrl* field = pwd->GetText();
  EXPECT_TRUE(field->HasFlag(wxTE_PASSWORD)) << "the password is never shown";
  ASSERT_TRUE(qvtest::FocusWithKeyboard(field));
  TypeText("12");
  Pump();
  // Typing writes straight to the model, before any check of the length. That is why a refusal has
  // to empty the model's value as well as the field.
  EXPECT_EQ(U(Now(L"*ZQDSPassword")), "12");
  ClickOn(account->GetText());
  // The box appears in the course of the focus change, after the click has returned, so the test
  // waits for it before counting.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !Asked().empty(); }, 2000));
  Pump();
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0], "The document server password is not valid. Enter a 4-8 digit number.");
  EXPECT_EQ(field->GetValue(), "") << "the refused text is gone";
  EXPECT_EQ(U(Now(L"*ZQDSPassword")), "") << "and the model holds none";
  // The focus is back in the emptied field, and the typing below relies on this: it does not click
  // into the field again.
  EXPECT_TRUE(field->HasFocus() || wxWindow::FindFocus() == field);
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "password", "refused"));

  TypeText("12");
  Pump();
  ClickOn(cancel);
  EXPECT_EQ(Asked().size(), 1u) << "the way to Cancel is never blocked";

  ASSERT_TRUE(qvtest::FocusWithKeyboard(field));
  // The short text from the way to Cancel is still in the field. Selecting it lets the next keys
  // replace it instead of adding to it.
  qvtest::SelectAllByKeys();
  // Nine digits are typed and the ninth is not taken, so the model ends with 12345678. That length
  // is allowed, and leaving by Tab brings no further box.
  TypeText("123456789");
  Pump();
  EXPECT_EQ(field->GetValue().length(), 8u) << "at most eight characters";
  PressKey(WXK_TAB);
  Pump();
  EXPECT_EQ(Asked().size(), 1u);
  EXPECT_EQ(U(Now(L"*ZQDSPassword")), "12345678");
}

// The control's own check, as the main window's Plan button runs it over
// every page: a job without a project id is refused with the message and
// the field is named for the focus.
TEST_F(ChoiceGui, MakeReadyNeedsAValueInEveryJob) {
  StartChoices(sessiontest::kModeOPD, 3);
  M().m_bMakeReady = true;
  QVMakeReadyEditTextControl* project = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    project = Add<QVMakeReadyEditTextControl>(c, s, String(L"*ZQMakeReadyProjectID"), 0x101L);
  });
  const String key = L"*ZQMakeReadyProjectID";
  // Jobs 0 and 2 get an id and job 1 is left without one, so a check that looked at the first job
  // alone would pass wrongly.
  M().SetJobValue(0, StringPair(key, L"P1"));
  M().SetJobValue(2, StringPair(key, L"P3"));
  wxWindow* focus = nullptr;
  // On refusal the check shows its message itself and hands the field back through the pointer, so
  // the caller can set the focus there.
  EXPECT_FALSE(project->Validate2(&focus));
  EXPECT_EQ(focus, project->GetText());
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0], "Please specify Project ID under JobInfo");
  M().SetJobValue(1, StringPair(key, L"P2"));
  EXPECT_TRUE(project->Validate2(&focus));
  M().m_bMakeReady = false;
  // Empties job 1 again, the state refused above. What lets it pass now is the switched-off server
  // flag alone.
  M().SetJobValue(1, StringPair(key, L""));
  EXPECT_TRUE(project->Validate2(&focus)) << "without make-ready on the server, no check";
  EXPECT_EQ(Asked().size(), 1u);
}

TEST_F(ChoiceGui, TheCustomButtonOpensTheDialogAndTheItemShowsTheSize) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVUIPageSize* page = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { page = Add<QVUIPageSize>(c, s, String(L"*PageSize"), 0x101L); });
  ASSERT_NE(page->GetCustomButton(), nullptr);
  EXPECT_EQ(page->GetControlKind(), qvui::kKindPageSize);
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "pagesize", "normal"));
  RealCustomSizeDialog real;
  const String before = Now(L"*PageSize");
  wxString unit;
  // With no sizes given, the helper opens the dialog and leaves it by Cancel. The callback runs
  // while the dialog is open and notes the unit, which has to be known before numbers are typed.
  ASSERT_TRUE(CustomSizeByButton(page, nullptr, nullptr,
                                 [&](QVDlgCustomPageSize& c) { unit = c.GetWidthField()->GetDisplayUnit(); }));
  EXPECT_EQ(Now(L"*PageSize"), before) << "Cancel changes nothing";
  ASSERT_EQ(unit, "Point") << "the job's unit: the sizes below are in points";
  ASSERT_TRUE(CustomSizeByButton(page, "500", "700"));
  // The size key holds just the name of the custom option. The measurements are kept apart from it
  // and are read with FormatCustomPageSize.
  EXPECT_EQ(U(Now(L"*PageSize")), "CustomPageSize0");
  const String size = M().FormatCustomPageSize(-1);
  EXPECT_TRUE(size.StartsWith(L"500")) << U(size);
  ASSERT_GE(page->GetCustomItemIndex(), 0);
  // After the dialog the combo stands on its custom item, so the list and the model agree on what
  // is chosen.
  EXPECT_EQ(page->GetComboBox()->GetSelectionIndex(), page->GetCustomItemIndex());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "pagesize", "custom"));
  // Back to a named size.
  Pick(page, "A4");
  EXPECT_EQ(U(Now(L"*PageSize")), "A4");
}

TEST_F(ChoiceGui, RecentCustomSizesKeepFiveNewestFirst) {
  StartChoices(sessiontest::kModeOPD, 1);
  // The recent sizes are a user setting that outlasts the control. Emptying it first keeps sizes
  // from an earlier run out of the count.
  qvos::WriteUserSetting("UI/RecentCustomSizes", "");
  QVUIPageSize* page = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { page = Add<QVUIPageSize>(c, s, String(L"*PageSize"), 0x101L); });
  page->SetKeepRecentSizes(true);
  RealCustomSizeDialog real;
  auto enter = [&](int n) {
    // Gives each number its own size, from 300 by 400 for 0 up to 360 by 460 for 6, so an entry
    // can be recognised by its width.
    const std::string w = std::to_string(300 + 10 * n), h = std::to_string(400 + 10 * n);
    ASSERT_TRUE(CustomSizeByButton(page, w.c_str(), h.c_str())) << n;
  };
  // Seven different sizes for five places: the two oldest, 300 and 310 wide, drop out and 360
  // stands first.
  for (int n = 0; n < 7; ++n) enter(n);
  std::vector<String> recent = QVUIPageSize::ReadRecentSizes();
  ASSERT_EQ(recent.size(), 5u);
  EXPECT_TRUE(recent[0].StartsWith(L"360")) << U(recent[0]);
  // Taken while the list is full, so the repeated entry below can be seen to add no item to the
  // combo either.
  const int count = page->GetComboBox()->GetCount();
  EXPECT_EQ(page->GetComboBox()->GetSelectionIndex(), 0) << "the newest size comes first";
  enter(6);  // the newest again: selected, not added
  EXPECT_EQ(QVUIPageSize::ReadRecentSizes().size(), 5u);
  EXPECT_EQ(page->GetComboBox()->GetCount(), count) << "a listed size is selected, not added";
  EXPECT_EQ(page->GetComboBox()->GetSelectionIndex(), 0);
}

TEST_F(ChoiceGui, AListKeepsConstrainedOptionsDisabledAndAChoiceIgnoresCase) {
  StartChoices(sessiontest::kModeVP, 1);
  QVUIListBox* media = nullptr;
  QVUIChoice* duplex = nullptr;
  QVUIComboBox* duplexCombo = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplexCombo = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0x101L);
    media = Add<QVUIListBox>(c, s, String(L"*ZQMediaType"), 0x501L);
    duplex = Add<QVUIChoice>(c, s, String(L"*ZQDuplex"), 0x101L);
  });
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble"), 0);
  // A list does not follow a change in another key by itself. RefreshItems checks the constraints
  // again and updates which rows are enabled.
  media->RefreshItems(false);
  CNListBox* list = media->GetList();
  const int transparency = list->FindString("Transparency");
  ASSERT_GE(transparency, 0);
  EXPECT_FALSE(list->IsItemEnabled(transparency)) << "refused while duplex is on, but still listed";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "listbox", "constrained"));
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"None"), 0);
  media->RefreshItems(false);
  // The index found earlier still fits, because a constrained option is disabled in its place and
  // not removed.
  EXPECT_TRUE(list->IsItemEnabled(transparency));
  // Case: the choice finds "long edge", the list does not find "transparency".
  EXPECT_TRUE(duplex->SelectText("long edge"));
  EXPECT_EQ(duplex->GetChoice()->GetStringSelection(), "Long Edge");
  // A text that the list does not find leaves it with no selection, -1, rather than with the row
  // chosen before.
  media->SetValueText("transparency");
  EXPECT_EQ(media->GetSelectedIndex(), -1);
  // A real pick in the choice writes the option.
  qvtest::ChooseEntry(duplex->GetChoice(), 0);
  Pump();
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
  (void)duplexCombo;
}

TEST_F(ChoiceGui, ThePdfEngineBoxFollowsTheSelectedJobsAndOneClickIsOneStep) {
  // Started without jobs on purpose. StartChoices would start the jobs at once, but here their
  // types have to be set before StartJobs runs.
  StartChoices(sessiontest::kModeOPD, 0);
  QVJob* pdf = AddServerJob(KeyValuePairList(), L"a.pdf");
  QVJob* ps = AddServerJob(KeyValuePairList(), L"b.ps");
  pdf->m_strType = L"pdf";
  ps->m_strType = L"postscript";
  StartJobs(*m_session);
  QVUIAPPECheckBox* box = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { box = Add<QVUIAPPECheckBox>(c, s, String(L"*ZQUseAPPE"), 771L); });
  box->RefreshFromJobs();
  ASSERT_TRUE(box->GetCheckBox()->IsShown());
  EXPECT_EQ(box->GetSelectedIndex(), 0);
  ClickOn(box->GetCheckBox());
  // Index 2 is the mixed state, 0 is off. The click turned the setting on for the PDF job, and the
  // other job cannot take it, so the two differ.
  EXPECT_EQ(box->GetSelectedIndex(), 2) << "only one of two jobs can take it";
  EXPECT_EQ(U(JobValue(0, L"*ZQUseAPPE")), "True");
  EXPECT_NE(U(JobValue(1, L"*ZQUseAPPE")), "True") << "a PostScript job never takes it";
  EXPECT_EQ(box->GetCheckBox()->GetLabel(), "Adobe PDF Print Engine Preferred (Applies only to PDF Jobs)");
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "pdfengine", "mixed"));
  EXPECT_EQ(frame.events, std::vector<std::string>{"APPE Preferred enabled=true"});
  ClickOn(box->GetCheckBox());
  // A box that went from mixed to on would land in mixed again for this selection and could never
  // be cleared by a click.
  EXPECT_EQ(box->GetSelectedIndex(), 0) << "from mixed one click clears";
  EXPECT_EQ(frame.events.size(), 1u) << "a click on the mixed state is not reported";
  EXPECT_EQ(U(JobValue(0, L"*ZQUseAPPE")), "False");
  EXPECT_EQ(U(Now(L"*ZQUseAPPE")), "False");
  // Read afresh from the jobs, the state is still off, so the box was showing what the jobs hold
  // and not just its last click.
  box->RefreshFromJobs();
  EXPECT_EQ(box->GetSelectedIndex(), 0);
}

// ---- the master choice ----------------------------------------------------------------

// A printer with three masters: the list offers its first three items and
// the last one;
// "Preview Master" goes with a master the server knows; "Update" asks the
// server again and hands both master keys' new texts to the window.
TEST_F(ChoiceGui, TheMasterChoiceOffersThePrintersMastersPreviewsAndUpdatesThem) {
  StartChoices(sessiontest::kModeDriver);
  SetPairValue(M().m_szZQSpecialOptions, StringPair(L"*NumberOfDatavaneMasters", L"3"));
  M().m_bBidi = true;
  // The one master that the server has sits in slot 2. That decides below when Preview is enabled:
  // choosing slot 2 finds it, while None does not.
  m_session->GetServer()->ServerData().m_mapDatavaneMasters = {{L"Brochure", {L"b", L"2", L"Brochure"}}};
  ASSERT_GE(M().SetCurrentValue(L"*ZQUseMaster", L"None"), 0);
  QVUIPreview* use = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { use = Add<QVUIPreview>(c, s, String(L"*ZQUseMaster"), 0x101L); });
  frame.findControl = [&](const String& key) -> wxWindow* { return key == L"*ZQUseMaster" ? use : nullptr; };
  EXPECT_EQ(use->GetControlKind(), 19);
  CNComboBoxBase* box = use->GetInnerBox();
  const int n = box->GetCount();
  ASSERT_GT(n, 5) << "the model made an option per master slot";
  std::vector<int> hidden;
  // Hides everything between the third item and the last. With ten items that would be 3 to 8,
  // leaving 0, 1, 2 and 9, so four rows stay however many slots the model made.
  for (int i = 3; i < n - 1; ++i) hidden.push_back(i);
  EXPECT_EQ(box->GetHiddenItems(), hidden) << "items 0-2 (None, masters 1 and 2) and the last item stay";
  ASSERT_NE(use->GetUpdateButton(), nullptr) << "a driver host with the server's features";
  EXPECT_EQ(use->GetPreviewButtonId(), use->GetPreviewButton()->GetId());
  EXPECT_FALSE(use->GetPreviewButton()->IsEnabled()) << "None stands for no master";
  // The master choices keep the catalog lists' width; their buttons stand
  // under them, so the control fits a page narrower than choice and buttons
  // side by side.
  const wxRect choiceRect = use->GetInnerControl()->GetScreenRect();
  for (wxWindow* button : {static_cast<wxWindow*>(use->GetPreviewButton()), static_cast<wxWindow*>(use->GetUpdateButton())}) {
    EXPECT_GE(button->GetScreenRect().y, choiceRect.GetBottom()) << button->GetLabel() << " under the choice";
    EXPECT_LE(button->GetScreenRect().GetRight(), choiceRect.GetRight()) << button->GetLabel();
  }
  // Shows that the buttons really have to stand underneath: the widths added up exceed the page,
  // so the placement checked above is not a matter of taste.
  EXPECT_GT(use->GetPreviewButton()->GetSize().x + use->GetUpdateButton()->GetSize().x + choiceRect.width,
            container->GetClientSize().x) << "side by side they would not fit";
  EXPECT_LE(use->GetRect().GetRight(), container->GetClientSize().x) << "the control fits the page";
  EXPECT_TRUE(qvtest::CheckLayout(window));
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "masterchoice", "none"));

  // The list by keys: four rows; the third row down is master 2.
  CNComboBox* combo = use->GetComboBox();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetTextArrow()));
  // The first Down opens the list without moving in it. The two that follow go from None to the
  // third row, item 2, and Enter takes it as formU2.
  PressKey(WXK_DOWN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->IsPopupShown(); }, 5000));
  ASSERT_EQ(combo->GetPopup()->GetList()->GetShownCount(), n - int(hidden.size()));
  EXPECT_TRUE(qvtest::SaveScreenshot(combo->GetPopup(), "controls", "masterchoice", "open"));
  PressKey(WXK_DOWN);
  PressKey(WXK_DOWN);
  PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->GetPopup() == nullptr; }, 5000));
  Pump();
  EXPECT_EQ(U(Now(L"*ZQUseMaster")), "formU2");
  ASSERT_TRUE(use->GetPreviewButton()->IsEnabled()) << "the server has a master 2";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "masterchoice", "master"));
  // Calls noted so far are dropped, so that the comparison below sees just what the click on
  // Preview causes.
  frame.calls.clear();
  ClickOn(use->GetPreviewButton());
  EXPECT_EQ(frame.calls, std::vector<std::string>{"master Brochure on on"});

  // Update without the server's entry: the lists stay, the controls come back.
  frame.calls.clear();
  ClickOn(use->GetUpdateButton());
  // Searching backwards from position 0 can match only at the start, so this tests whether a call
  // begins with the word. None may, as no new list was fetched.
  EXPECT_TRUE(std::none_of(frame.calls.begin(), frame.calls.end(),
                           [](const std::string& c) { return c.rfind("choices", 0) == 0; }));
  EXPECT_TRUE(use->GetUpdateButton()->IsEnabled());
  EXPECT_TRUE(use->IsThisEnabled());
  // With it: the model takes the new names and the window gets both lists.
  qvtest::FakeMasters::Masters() = {{L"Letterhead", {L"l", L"1", L"Letterhead"}}};
  // Fills in the server table's entry that the previous click found empty, so the same button now
  // gets an answer.
  m_table->Set<zqsdm::kSlotGetMastersData>(&qvtest::FakeMasters::Get);
  ClickOn(use->GetUpdateButton());
  std::vector<std::string> lists;
  for (const std::string& c : frame.calls)
    if (c.rfind("choices", 0) == 0) lists.push_back(c.substr(0, c.find('=')));
  EXPECT_EQ(lists, (std::vector<std::string>{"choices *ZQCreateMaster", "choices *ZQUseMaster"}));
  EXPECT_EQ(m_session->GetServer()->ServerData().m_mapDatavaneMasters.count(L"Letterhead"), 1u);
  EXPECT_TRUE(use->GetUpdateButton()->IsEnabled());
  EXPECT_TRUE(use->IsThisEnabled());
  // The job still holds formU2, but its slot is empty on the server, so there is nothing left to
  // preview.
  EXPECT_FALSE(use->GetPreviewButton()->IsEnabled()) << "the server has no master 2 any more";
  // A refill keeps the job's master and the printer's count.
  std::vector<String> texts;
  M().GetOptionDisplayTexts(L"*ZQUseMaster", texts);
  wxArrayString items;
  for (const String& t : texts) items.Add(t);
  // A refill with the model's current texts works out the hidden rows again from the printer's
  // count and keeps the selection by its position, 2.
  use->SetItems(items, true);
  EXPECT_EQ(box->GetHiddenItems(), hidden);
  EXPECT_EQ(box->GetSelectionIndex(), 2);
  // Item 0 is None, so slot 1 with its new name stands at index 1.
  EXPECT_NE(box->GetString(1).Find("Letterhead"), wxNOT_FOUND);
}

// No Update button in a VP host; in the VKR host hiding the key shuts the
// choice and its buttons.
TEST_F(ChoiceGui, TheMasterChoiceHasNoUpdateInAVpHostAndShutsWhenHiddenInVkr) {
  StartChoices(sessiontest::kModeVP);
  M().m_bBidi = true;
  QVUIPreview* vp = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { vp = Add<QVUIPreview>(c, s, String(L"*ZQUseMaster"), 0x101L); });
  EXPECT_EQ(vp->GetUpdateButton(), nullptr);
  EXPECT_EQ(vp->GetPreviewButtonId(), vp->GetPreviewButton()->GetId());
  window->Destroy();
  // Cleared because the fixture still has to take down the second window, and a stale pointer to
  // the first would be destroyed twice.
  window = nullptr;
  Pump();
  GetCtrlData().UnregisterUISession(kInstance);
  m_window.reset();
  m_session.reset();

  StartChoices(sessiontest::kModeVKR);
  M().m_bBidi = true;
  m_session->GetServer()->ServerData().m_mapDatavaneMasters = {{L"Brochure", {L"b", L"1", L"Brochure"}}};
  // Set before the control is built, so it comes up on slot 1, which the server has, with Preview
  // enabled. Otherwise the later check for a disabled button would prove nothing.
  ASSERT_GE(M().SetCurrentValue(L"*ZQUseMaster", L"formU1"), 0);
  QVUIPreview* vkr = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { vkr = Add<QVUIPreview>(c, s, String(L"*ZQUseMaster"), 0x101L); });
  ASSERT_NE(vkr->GetUpdateButton(), nullptr);
  EXPECT_TRUE(vkr->GetPreviewButton()->IsEnabled());
  ASSERT_GE(M().SetShown(L"*ZQUseMaster", false), 0);
  // Hiding the key in the model does not reach the control by itself; this call carries it over to
  // the choice and both buttons. The same call opens them again once the key is shown.
  vkr->RefreshButtonState();
  EXPECT_FALSE(vkr->GetPreviewButton()->IsEnabled());
  EXPECT_FALSE(vkr->GetUpdateButton()->IsEnabled());
  EXPECT_FALSE(vkr->GetInnerControl()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "masterchoice", "vkr-hidden"));
  ASSERT_GE(M().SetShown(L"*ZQUseMaster", true), 0);
  vkr->RefreshButtonState();
  EXPECT_TRUE(vkr->GetPreviewButton()->IsEnabled());
  EXPECT_TRUE(vkr->GetInnerControl()->IsEnabled());
}

TEST_F(ChoiceGui, AScalingOptionForcesOneHundredPercentAndDisablesTheField) {
  StartChoices(sessiontest::kModeOPD, 1);
  ASSERT_EQ(U(M().GetScalingKey()), "*ZQAutoScaling");
  ASSERT_GE(M().SetCurrentValue(L"*ZQAutoScaling", L"Off"), 0);
  // A percentage other than 100, so the forced value below can be told from the one that was
  // there.
  ASSERT_GE(M().SetCurrentValue(L"*ZQScale", L"150"), 0);
  QVUIScale2* scale = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    scale = Add<QVUIScale2>(c, s, M().GetScalingKey(), String(L"*ZQScale"));
  });
  EXPECT_EQ(U(Now(L"*ZQAutoScaling")), "Off");
  // Off is the one option that means a free percentage. Several others mean scaling, so no single
  // one can stand for on and that value stays empty.
  EXPECT_EQ(U(scale->GetOffValue()), "Off");
  EXPECT_TRUE(scale->GetOnValue().empty());
  // The percentage and every option but off (the printer's default is no
  // option of its own).
  ASSERT_EQ(scale->GetRadioCount(), 3);
  EXPECT_EQ(scale->GetRadio(1)->GetLabel(), "Fit to Page");
  EXPECT_EQ(scale->FindRadio("Fill Page"), 2);
  // A text that none of the radios carries falls back to the first one, the percentage.
  EXPECT_EQ(scale->FindRadio("none"), 0);
  EXPECT_EQ(scale->GetSelectedRadio(), 0);
  EXPECT_TRUE(scale->GetSpin()->IsEnabled());
  EXPECT_EQ(scale->GetSpin()->GetTextValue(), "150");
  EXPECT_EQ(scale->GetSpin()->GetMax(), 400);
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "scale", "percentage"));

  ClickOn(scale->GetRadio(1));
  // One click writes two keys: the option to the scaling key and 100 to the scale, since the
  // printer now works out the size itself.
  EXPECT_EQ(U(Now(L"*ZQAutoScaling")), "FitToPage");
  EXPECT_EQ(U(Now(L"*ZQScale")), "100");
  EXPECT_EQ(scale->GetSpin()->GetTextValue(), "100");
  EXPECT_FALSE(scale->GetSpin()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "scale", "fit"));

  ClickOn(scale->GetRadio(0));
  EXPECT_EQ(U(Now(L"*ZQAutoScaling")), "Off");
  EXPECT_TRUE(scale->GetSpin()->IsEnabled());
  // Going back to the percentage frees the field but does not bring back the earlier 150. The
  // scale stays at 100 until the user types another.
  EXPECT_EQ(U(Now(L"*ZQScale")), "100");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(scale->GetSpin()));
  qvtest::SelectAllByKeys();
  TypeText("250");
  // The percentage is written once it is complete: when the field is left.
  EXPECT_EQ(U(Now(L"*ZQScale")), "100");
  qvtest::PressKey(WXK_TAB);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQScale")), "250");
  EXPECT_EQ(U(Now(L"*ZQAutoScaling")), "Off");

  // Loading a scaling option from the model forces the percentage too.
  ASSERT_GE(M().SetCurrentValue(L"*ZQAutoScaling", L"FillPage"), 0);
  // The same rule applies on loading as on a click, so LoadValue may write: the 250 typed before
  // becomes 100 in the model.
  scale->LoadValue();
  EXPECT_EQ(scale->GetSelectedRadio(), 2);
  EXPECT_EQ(U(Now(L"*ZQScale")), "100");
  EXPECT_FALSE(scale->GetSpin()->IsEnabled());
  EXPECT_TRUE(qvtest::CheckLayout(window));
}

TEST_F(ChoiceGui, TwoScaleRadiosStandForTheOnAndOffWords) {
  StartChoices(sessiontest::kModeOPD, 1);
  QVUIScale* scale = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    scale = Add<QVUIScale>(c, s, String(L"*ZQFitToPrint"), String(L"*ZQScale"));
  });
  // A key with two options has one word for each radio, so unlike the control above this one knows
  // its on value too.
  EXPECT_EQ(U(scale->GetOnValue()), "True");
  EXPECT_EQ(U(scale->GetOffValue()), "False");
  ASSERT_EQ(scale->GetRadioCount(), 2);
  EXPECT_EQ(scale->GetRadio(1)->GetLabel(), "Fit to Print");
  EXPECT_EQ(scale->GetSelectedRadio(), 0);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(scale->GetSpin()));
  qvtest::SelectAllByKeys();
  TypeText("50");
  qvtest::PressKey(WXK_TAB);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQScale")), "50");

  // The scaling radio overrides the 50 just typed, and the field is shut so that the percentage
  // cannot contradict the option.
  ClickOn(scale->GetRadio(1));
  EXPECT_EQ(U(Now(L"*ZQFitToPrint")), "True");
  EXPECT_EQ(U(Now(L"*ZQScale")), "100");
  EXPECT_FALSE(scale->GetSpin()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "scale", "two-on"));

  // A disabled control writes nothing.
  scale->EnableItems(false);
  ASSERT_GE(M().SetCurrentValue(L"*ZQFitToPrint", L"False"), 0);
  EXPECT_EQ(scale->CommitValue(), 0);
  EXPECT_EQ(U(Now(L"*ZQFitToPrint")), "False");
}

TEST_F(ChoiceGui, AHostWithAnIconPerKeyGivesTheScalingKeyItsOwnLock) {
  StartChoices(sessiontest::kModeDW, 1);
  QVUIScale* scale = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    scale = Add<QVUIScale>(c, s, String(L"*ZQFitToPrint"), String(L"*ZQScale"));
  });
  // The control serves two keys, so in this host it has two icons: its ordinary one for the scale
  // and this one for the scaling key.
  CNBitmapCheckBox* second = scale->GetSecondStateIcon();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(scale->GetLockIcon(), nullptr);
  EXPECT_FALSE(second->IsChecked()) << "the scaling key holds no value yet";
  ASSERT_GE(M().SetCurrentValue(L"*ZQFitToPrint", L"True"), 0);
  // The icon follows the model when the control is loaded: now that the key has a value, it is
  // checked.
  scale->LoadValue();
  EXPECT_TRUE(second->IsChecked());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "scale", "two-icons"));
  EXPECT_TRUE(qvtest::CheckLayout(window));
  // Noted before the click, because the scaling option and the scale are otherwise written
  // together and this click must touch the first one alone.
  const String scaleBefore = Now(L"*ZQScale");
  // In this host a set value is one the job carries: the icon takes it away.
  ClickOn(second);
  EXPECT_FALSE(second->IsChecked());
  EXPECT_NE(U(Now(L"*ZQFitToPrint")), "True");
  EXPECT_EQ(Now(L"*ZQScale"), scaleBefore) << "the scale keeps its value";
  // Handling the second icon works on the scaling key for a moment. If the control stayed on it,
  // later reads and writes would go to the wrong setting.
  EXPECT_EQ(U(scale->GetKey()), "*ZQScale") << "the scale key is current again";
}

TEST_F(ChoiceGui, InTheVkrHostTheScaleAndItsScalingKeyHideTogether) {
  StartChoices(sessiontest::kModeVKR, 1);
  QVUIScale* scale = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    scale = Add<QVUIScale>(c, s, String(L"*ZQFitToPrint"), String(L"*ZQScale"));
  });
  EXPECT_EQ(scale->GetSecondStateIcon(), nullptr) << "one icon pair for both keys";
  ASSERT_NE(scale->GetShowHideIcon(), nullptr);
  ClickOn(scale->GetShowHideIcon());
  // Preset to the opposite of what is expected, here and again before the next query, so a call
  // that wrote nothing could not pass for a hidden key.
  bool shown = true;
  M().IsShown(L"*ZQScale", shown);
  EXPECT_FALSE(shown);
  shown = true;
  M().IsShown(L"*ZQFitToPrint", shown);
  EXPECT_FALSE(shown) << "the scaling key follows";
  // With both keys hidden nothing is left to operate, so the radios and the field are shut and
  // just the icon can bring them back.
  for (int i = 0; i < scale->GetRadioCount(); ++i) EXPECT_FALSE(scale->GetRadio(i)->IsEnabled());
  EXPECT_FALSE(scale->GetSpin()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "scale", "vkr-hidden"));
  wxMilliSleep(600);  // past the double-click time: a second single click
  ClickOn(scale->GetShowHideIcon());
  // The variable still holds false from the last query, so true can come only from this call. The
  // click went to the scale's icon, and the scaling key was shown again along with it.
  M().IsShown(L"*ZQFitToPrint", shown);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(scale->GetRadio(1)->IsEnabled());
}

}  // namespace choicegui
