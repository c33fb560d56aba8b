// The colour setup view's owner-drawn lists: the image combo box's items and
// separators, its marks, the bitmap choice's keys, drop-down list, click
// lockout on an injected clock and the answers it gives automation.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "tests/quillset/ui/colour/FlowViewFixture.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "tintkit/coreui/ImageComboBox.h"

namespace {

class FlowCombos : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "combos", wxDefaultPosition, wxSize(420, 300));
    panel = new wxPanel(frame);
    box = new AEImageComboBox(panel, 6009, wxSize(220, -1));
    other = new AEImageComboBox(panel, 6010, wxSize(220, -1));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 0, wxALL, 10);
    sizer->Add(other, 0, wxALL, 10);
    panel->SetSizer(sizer);
    box->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
      events.push_back({e.GetInt(), e.GetString()});
      e.Skip();
    });
    frame->Show();
    qvtest::PumpEvents();
    // The lists' click lockout on a clock of the test's: a click to open a
    // list comes well after the press that closed the last one.
    GKTComboControlBase::SetClock([this] { return now; });
  }
  void TearDown() override {
    GKTComboControlBase::SetClock(nullptr);
    frame->Destroy();
    qvtest::PumpEvents();
  }
  void Fill() {
    box->Clear();
    box->Append("A", wxNullBitmap);
    box->AppendSeparator();
    box->Append("B", wxNullBitmap);
    box->Append("C", wxNullBitmap);
  }
  // A click on the choice's button, with the mouse.
  void ClickButton(GKTBitmapChoiceWIN* choice) {
    const wxRect button = choice->GetButtonRect();
    qvtest::ClickOn(choice, wxPoint(button.x + button.width / 2, button.y + button.height / 2));
    qvtest::PumpEventsInAnyLoop();
  }
  // The list opened by a click on its button, a second after the last press.
  bool OpenList(GKTBitmapChoiceWIN* choice) {
    now += 1000;
    ClickButton(choice);
    return qvtest::PumpUntil([&] { return choice->IsPopupShown(); }, 3000);
  }
  struct Chosen {
    int item;
    wxString text;
  };

  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  AEImageComboBox* box = nullptr;
  AEImageComboBox* other = nullptr;
  std::vector<Chosen> events;
  int64_t now = 1000;
};

TEST_F(FlowCombos, SeparatorsAreEntriesButNotItems) {
  Fill();
  GKTBitmapChoiceWIN* choice = box->Choice();
  EXPECT_EQ(box->GetCount(), 3);
  EXPECT_EQ(choice->GetCount(), 4);
  box->SetSelection(1);
  EXPECT_EQ(choice->GetSelection(), 2);
  EXPECT_EQ(choice->GetStringSelection(), "B");
  EXPECT_EQ(box->GetSelection(), 1);
  choice->SetSelection(1);
  EXPECT_EQ(box->GetSelection(), -1);
  EXPECT_FALSE(box->SetStringSelection(""));
  EXPECT_FALSE(box->SetStringSelection("Z"));
  EXPECT_EQ(box->GetValue(), "");
  box->SetSelection(3);
  EXPECT_EQ(box->GetSelection(), -1);
  // Empty texts never become items.
  EXPECT_EQ(box->Append("", wxNullBitmap), 0);
  EXPECT_EQ(box->GetCount(), 3);
  // The first of two equal texts.
  box->Append("B", wxNullBitmap);
  EXPECT_TRUE(box->SetStringSelection("B"));
  EXPECT_EQ(box->GetSelection(), 1);
  box->SetItemEnabled(2, false);
  EXPECT_TRUE(box->IsItemDisabled(2));
  box->SetItemEnabled(2, true);
  EXPECT_FALSE(box->IsItemDisabled(2));
  box->SetItemEnabled(9, false);
  EXPECT_FALSE(box->IsItemDisabled(9));
  // A refill gives the same maps as a fresh box.
  Fill();
  EXPECT_EQ(box->GetCount(), 3);
  EXPECT_EQ(choice->GetCount(), 4);
  box->SetSelection(2);
  EXPECT_EQ(choice->GetStringSelection(), "C");
  EXPECT_TRUE(qvtest::CheckLayout(frame));
}

TEST_F(FlowCombos, MarksFollowTheDefaultAndLinkItems) {
  Fill();
  box->UpdateItemMarks({true, false, false});
  EXPECT_TRUE(box->GetItemBitmap(0).IsOk());
  EXPECT_FALSE(box->GetItemBitmap(1).IsOk());
  EXPECT_FALSE(box->GetItemBitmap(2).IsOk());
  Fill();
  box->SetDefaultItem("B");
  EXPECT_TRUE(box->GetItemBitmap(1).IsOk());
  EXPECT_EQ(box->GetItemBitmap(1).GetWidth(), 16);
  box->SetDefaultItem("nothing");
  EXPECT_FALSE(box->GetItemBitmap(1).IsOk());
  box->SetDefaultItem("C");
  box->SetLinkItem("A");
  box->UpdateItemMarks({false, false, false});
  // Link, nothing, default: three different looks.
  wxImage link = box->GetItemBitmap(0).ConvertToImage();
  wxImage def = box->GetItemBitmap(2).ConvertToImage();
  ASSERT_TRUE(link.IsOk());
  ASSERT_TRUE(def.IsOk());
  EXPECT_FALSE(box->GetItemBitmap(1).IsOk());
  EXPECT_NE(memcmp(link.GetData(), def.GetData(), 16 * 16 * 3), 0);
}

TEST_F(FlowCombos, ArrowKeysStepOverSeparatorsAndReportTheItem) {
  Fill();
  box->SetSelection(0);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(box->Choice()));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PumpEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].item, 1);
  EXPECT_EQ(events[0].text, "B");
  EXPECT_EQ(box->GetSelection(), 1);
  qvtest::PressKey(WXK_UP);
  qvtest::PumpEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].item, 0);
  // Tab goes on to the next box.
  qvtest::PressKey(WXK_TAB);
  qvtest::PumpEvents();
  EXPECT_EQ(wxWindow::FindFocus(), other->Choice());
}

TEST_F(FlowCombos, TheOpenListSkipsSeparatorsAndGreyedItems) {
  Fill();
  box->Append("Cyan", wxNullBitmap);
  box->SetItemEnabled(2, false);  // C
  box->SetSelection(0);
  GKTBitmapChoiceWIN* choice = box->Choice();
  ASSERT_TRUE(OpenList(choice));
  ASSERT_TRUE(choice->IsPopupShown());
  wxWindow* list = choice->GetPopupList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetDroppedState, 0, 0), 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(choice->GetPopupWindow(), "colour", "flowcombo", "open-list"));
  // Down from A passes the separator to B; a letter cycles over the entries
  // that start with it, the greyed C among them.
  qvtest::PressKey(WXK_DOWN);
  EXPECT_EQ(choice->GetListPopup()->GetListSelection(), 2);
  qvtest::PressKey('c');
  EXPECT_EQ(choice->GetListPopup()->GetListSelection(), 3);
  // Return on the greyed item only closes the list.
  qvtest::PressKey(WXK_RETURN);
  qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000);
  EXPECT_FALSE(choice->IsPopupShown());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(box->GetValue(), "A");
  ASSERT_TRUE(OpenList(choice));
  qvtest::PressKey('c');
  EXPECT_EQ(choice->GetListPopup()->GetListSelection(), 4);
  EXPECT_TRUE(events.empty());
  qvtest::PressKey(WXK_RETURN);
  qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000);
  EXPECT_FALSE(choice->IsPopupShown());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].item, 3);
  EXPECT_EQ(events[0].text, "Cyan");
  // Escape closes without a choice.
  ASSERT_TRUE(OpenList(choice));
  qvtest::PressKey(WXK_UP);
  qvtest::PressKey(WXK_ESCAPE);
  qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000);
  EXPECT_FALSE(choice->IsPopupShown());
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(box->GetValue(), "Cyan");
}

// With keys and a screen reader: Alt+Down and F4 open the closed list (the
// value kept), which a reader hears by the choice's name with one row per
// item (the separator none), the value the one chosen; Alt+Up and Escape
// close it unchanged, the keyboard back on the choice. As Down and End move
// the highlight a reader follows it as the list's active descendant; Home
// goes back to the first item, Enter takes the highlighted row, and the
// closed choice tells it.
TEST_F(FlowCombos, KeysOpenTheListAReaderHearsItsItemsAndFollowsTheHighlight) {
  Fill();  // A, ---, B, C
  box->Append("Cyan", wxNullBitmap);
  box->SetSelection(0);
  GKTBitmapChoiceWIN* choice = box->Choice();
  qvui::SetReaderName(choice, "Stock");
  const std::vector<wxString> rows = {"A", "B", "C", "Cyan"};
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
  const struct {
    int key, modifiers;
    const char* name;
  } openers[] = {{WXK_DOWN, wxMOD_ALT, "Alt+Down"}, {WXK_F4, wxMOD_NONE, "F4"}},
    closers[] = {{WXK_UP, wxMOD_ALT, "Alt+Up"}, {WXK_ESCAPE, wxMOD_NONE, "Escape"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(std::string(openers[i].name) + ", " + closers[i].name);
    qvtest::PressKey(openers[i].key, openers[i].modifiers);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->IsPopupShown(); }, 3000)) << "the list opens";
    qvtest::PumpEvents();
    EXPECT_EQ(box->GetValue(), "A") << "opening chooses nothing";
    EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", rows, 0));
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(closers[i].key, closers[i].modifiers);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000)) << "the list closes";
    qvtest::PumpEvents();
    EXPECT_EQ(box->GetValue(), "A");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(wxWindow::FindFocus(), choice) << "the keyboard is back on the choice";
  }
  qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->IsPopupShown(); }, 3000));
  qvtest::PumpEvents();
  std::vector<wxString> active;
  for (const qvtest::ReaderEvent& e : qvtest::ListenOverTheBus([] {
         qvtest::PressKey(WXK_DOWN);
         qvtest::PressKey(WXK_END);
         qvtest::PumpEvents();
       }))
    if (e.type == "object:active-descendant-changed" && e.name == "Stock") active.push_back(e.about);
  EXPECT_EQ(active, (std::vector<wxString>{"B", "Cyan"}));
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", rows, 3));
  EXPECT_TRUE(qvtest::SaveScreenshot(choice->GetPopupWindow(), "colour", "flowcombo", "open-list-end"));
  qvtest::PressKey(WXK_HOME);
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", rows, 0));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000));
  qvtest::PumpEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].item, 1);
  EXPECT_EQ(box->GetValue(), "B");
  EXPECT_EQ(colourtest::ToldListValue(qvtest::ReadWindowOverTheBus(frame), "Stock"), "B");
}

// With the mouse: a reader hears the row under the pointer become the open
// list's active descendant and the one chosen; a greyed item is told, but
// not as one to choose, and the pointer over it leaves the highlight where it
// was.
TEST_F(FlowCombos, AReaderFollowsThePointerOverTheOpenList) {
  Fill();  // A, ---, B, C
  box->SetItemEnabled(1, false);  // B
  box->SetSelection(0);
  GKTBitmapChoiceWIN* choice = box->Choice();
  qvui::SetReaderName(choice, "Stock");
  ASSERT_TRUE(OpenList(choice));
  qvtest::PumpEvents();
  auto* list = choice->GetListPopup();
  wxUIActionSimulator mouse;
  auto over = [&](int entry) {
    wxRect r;
    EXPECT_TRUE(list->AutlItemRect(entry, r));
    mouse.MouseMove(list->ClientToScreen(r.GetPosition() + r.GetSize() / 2));
  };
  std::vector<wxString> active;
  for (const qvtest::ReaderEvent& e : qvtest::ListenOverTheBus([&] {
         over(3);  // C
         qvtest::PumpUntil([&] { return list->GetListSelection() == 3; }, 3000);
         over(2);  // the greyed B
         qvtest::PumpEvents();
       }))
    if (e.type == "object:active-descendant-changed" && e.name == "Stock") active.push_back(e.about);
  EXPECT_EQ(active, std::vector<wxString>{"C"});
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", {"A", "B", "C"}, 2));
  const wxRect open = choice->GetPopupWindow()->GetScreenRect();
  std::vector<bool> greyedChoosable;
  for (const qvtest::ReaderObject& o : qvtest::ReadOverTheBus())
    if (o.role == "list item" && o.name == "B" && open.Contains(o.extents.GetPosition()))
      greyedChoosable.push_back(o.Has("selectable"));
  EXPECT_EQ(greyedChoosable, std::vector<bool>{false}) << "the greyed item is told as one that cannot be chosen";
  over(3);
  qvtest::PumpEvents();
  mouse.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, "C");
}

TEST_F(FlowCombos, APressRightAfterTheListClosesDoesNotReopenIt) {
  Fill();
  GKTBitmapChoiceWIN* choice = box->Choice();
  ClickButton(choice);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->IsPopupShown(); }, 3000));
  // A click on the button again closes the list; that press is when it closed.
  ClickButton(choice);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000));
  // 149 ms later the press is the one that closed the list: ignored.
  now += 149;
  ClickButton(choice);
  qvtest::PumpEvents();
  EXPECT_FALSE(choice->IsPopupShown());
  now += 1;
  ClickButton(choice);
  qvtest::PumpUntil([&] { return choice->IsPopupShown(); }, 3000);
  EXPECT_TRUE(choice->IsPopupShown());
  qvtest::PressKey(WXK_ESCAPE);
  qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000);
}

TEST_F(FlowCombos, AutomationReadsEntriesSeparatorsAndGreyedItems) {
  Fill();
  box->SetItemEnabled(1, false);  // B
  box->SetSelection(2);
  GKTBitmapChoiceWIN* choice = box->Choice();
  char16_t name[32] = {32};  // the capacity in its first unit
  EXPECT_GT(SendAutlQuery(choice, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 0);
  EXPECT_EQ(std::u16string(name), u"ComboBox");
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetCount, 0, 0), 4);
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetCurSel, 0, 0), 3);
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetLbTextLen, 3, 0), 1);
  EXPECT_EQ(SendAutlQuery(choice, autl::MessageId(), autl::kQuerySeparator, 1), 1);
  EXPECT_EQ(SendAutlQuery(choice, autl::MessageId(), autl::kQuerySeparator, 2), 0);
  EXPECT_EQ(SendAutlQuery(choice, autl::MessageId(), autl::kQueryFlaggedOff, 2), 1);
  EXPECT_EQ(SendAutlQuery(choice, autl::MessageId(), autl::kQueryFlaggedOff, 3), 0);
  EXPECT_EQ(SendAutlQuery(choice, autl::kCbGetDroppedState, 0, 0), 0);
}

TEST_F(FlowCombos, TheFaceShortensLongTextsAndShowsGreyedLook) {
  box->Clear();
  box->Append("A rather long output profile name that cannot fit", wxNullBitmap);
  box->SetSelection(0);
  auto measure = [&](const wxString& t) { return box->Choice()->GetTextExtent(t).x; };
  wxString face = GKTBitmapChoiceWIN::ShortenToWidth(box->GetValue(), 120, measure);
  EXPECT_TRUE(face.EndsWith("..."));
  EXPECT_LE(measure(face), 120);
  EXPECT_EQ(GKTBitmapChoiceWIN::ShortenToWidth("Short", 120, measure), "Short");
  other->Clear();
  other->Append("Disabled look", wxNullBitmap);
  other->SetSelection(0);
  other->Disable();
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "colour", "flowcombo", "faces"));
}

// Return in a list inside a dialog presses the dialog's OK.
TEST_F(FlowCombos, ReturnInADialogsListPressesOk) {
  wxDialog dialog(frame, wxID_ANY, "edit");
  auto* list = new AEImageComboBox(&dialog, 6052);
  list->Append("Press A", wxNullBitmap);
  list->SetSelection(0);
  int oks = 0;
  dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++oks; }, wxID_OK);
  dialog.Show();
  qvtest::PumpEvents();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list->Choice()));
  qvtest::PressKey(WXK_RETURN);
  qvtest::PumpEvents();
  EXPECT_EQ(oks, 1);
  dialog.Hide();
}

}  // namespace

namespace {

// Escape and Return in the open list are the list's; with the list closed
// Escape cancels the dialog.
TEST_F(FlowCombos, TheOpenListTakesEscapeAndReturnBeforeTheDialog) {
  wxDialog dialog(frame, wxID_ANY, "edit", wxDefaultPosition, wxSize(300, 160));
  auto* list = new AEImageComboBox(&dialog, 6052, wxSize(220, -1));
  list->Move(20, 20);
  new wxButton(&dialog, wxID_CANCEL, "Cancel", wxPoint(20, 80));
  for (const char* t : {"Press A", "Press B"}) list->Append(t, wxNullBitmap);
  list->SetSelection(0);
  GKTBitmapChoiceWIN* choice = list->Choice();
  bool focused = false, listClosed = false, dialogStayed = false, chose = false;
  wxTimer step;
  step.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!dialog.IsModal()) {
      step.StartOnce(30);
      return;
    }
    focused = qvtest::FocusWithKeyboard(choice);
    OpenList(choice);
    qvtest::PressKey(WXK_ESCAPE);
    listClosed = qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000);
    dialogStayed = dialog.IsModal();
    // Return in the open list chooses there and leaves the dialog open.
    OpenList(choice);
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
    chose = qvtest::PumpUntil([&] { return !choice->IsPopupShown(); }, 3000) && list->GetValue() == "Press B";
    dialogStayed = dialogStayed && dialog.IsModal();
    EXPECT_TRUE(qvtest::FocusWithKeyboard(choice));
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(&dialog, "Escape with the list closed cancels the dialog", 4242, 3000);
  });
  step.StartOnce(30);
  const int result = dialog.ShowModal();
  EXPECT_TRUE(focused);
  EXPECT_TRUE(listClosed);
  EXPECT_TRUE(dialogStayed);
  EXPECT_TRUE(chose);
  EXPECT_EQ(result, wxID_CANCEL);
}

}  // namespace
