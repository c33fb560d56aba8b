// The drawn drop-down combo and its arrows: what the owner hears of a choice,
// the keys of the open list, the face's text and the automation answers.
#include <algorithm>
#include <cstdlib>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/dcclient.h>

#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboEx.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/paint/ThemeColours.h"

using namespace uitest;

namespace {

void PressKey(wxWindow* window, int code) {
  wxKeyEvent e(wxEVT_KEY_DOWN);
  e.m_keyCode = code;
  e.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(e);
}

void Settle() {
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
}

}  // namespace

class DropCombo : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    combo = new CNComboBox(panel, 800, wxPoint(10, 10), wxSize(200, 26));
    for (const char* t : {"Plain", "Coated", "Recycled", "Labels"}) combo->Append(t);
    combo->SetSelection(0);
    ShowAndSettle();
    texts = &Log(wxEVT_TEXT);
    drops = &Log(EVT_CNCOMBO_DROPDOWN);
  }
  // Opens the list the way the keyboard does.
  void Open() {
    combo->GetTextArrow()->SetFocus();
    PressKey(combo->GetTextArrow(), WXK_DOWN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->IsPopupShown(); }, 5000));
  }
  // A key while open: the face passes it to the combo, which gives it to the list.
  void Key(int code) { PressKey(combo->GetTextArrow(), code); }
  void CloseAndSettle() {
    ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->GetPopup() == nullptr; }, 5000));
    Settle();
  }
  wxString Face() const { return combo->GetTextArrow()->GetLabel(); }

  CNComboBox* combo = nullptr;
  EventLog* texts = nullptr;
  EventLog* drops = nullptr;
};

TEST_F(DropCombo, TabPassesThroughClosedFacesBothWays) {
  auto* before = new wxButton(panel, wxID_ANY, "Before", wxPoint(10, 60));
  auto* image = new CNComboBoxImage(panel, 841, wxPoint(10, 110), wxSize(200, 26));
  image->Append("Red & Blue");
  image->SetSelection(0);
  auto* after = new wxButton(panel, wxID_ANY, "After", wxPoint(10, 160));
  ShowAndSettle();
  // The fixture's combo came first: it stands before the button in the Tab order.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetTextArrow()));
  EXPECT_TRUE(qvtest::WalkTab({{before, "Before"}, {image->GetFaceArrow(), "image combo"}, {after, "After"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(after));
  EXPECT_TRUE(qvtest::WalkTab(
      {{image->GetFaceArrow(), "image combo"}, {before, "Before"}, {combo->GetTextArrow(), "drop-down combo"}}, false));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetTextArrow()));
  EXPECT_TRUE(qvtest::SaveScreenshot(combo, "uibase", "cncombobox", "focused"));
  EXPECT_TRUE(qvtest::CheckLayout(panel));
  EXPECT_EQ(texts->size(), 0u) << "walking past reports nothing";
}

TEST_F(DropCombo, FillingAndSelectingFromCodeReportNothing) {
  combo->SetStringSelection("Recycled");
  combo->Append("Envelopes");
  combo->SetSelection(1);
  Settle();
  EXPECT_EQ(texts->size(), 0u);
  EXPECT_EQ(Face(), "Coated");
  SaveScreenshot(combo, "cncombobox");
}

TEST_F(DropCombo, KeyboardChoiceIsReportedOnceWithTheComboId) {
  Open();
  EXPECT_EQ(drops->size(), 1u);
  Key(WXK_DOWN);
  Key(WXK_DOWN);
  EXPECT_EQ(Face(), "Recycled") << "the face previews the highlighted item";
  EXPECT_EQ(combo->GetSelectionIndex(), 0) << "nothing committed yet";
  Key(WXK_RETURN);
  CloseAndSettle();
  ASSERT_EQ(texts->size(), 1u);
  EXPECT_EQ(texts->ids[0], 800);
  EXPECT_EQ(combo->GetSelectionIndex(), 2);
  EXPECT_EQ(Face(), "Recycled");
  EXPECT_FALSE(combo->GetTextArrow()->IsPressed());
  combo->SetSelection(3);
  Settle();
  EXPECT_EQ(texts->size(), 1u) << "a later change from code is not a choice";
}

TEST_F(DropCombo, EscapeAndSeparatorRestoreTheOldChoiceSilently) {
  Open();
  Key(WXK_DOWN);
  EXPECT_EQ(Face(), "Coated");
  Key(WXK_ESCAPE);
  CloseAndSettle();
  EXPECT_EQ(Face(), "Plain");
  EXPECT_EQ(combo->GetSelectionIndex(), 0);
  combo->SetSelection(2);
  Settle();
  EXPECT_EQ(texts->size(), 0u) << "after a cancel, a change from code is still not reported";

  combo->InsertSeparators({3});  // Plain, Coated, Recycled, ---, Labels
  Open();
  Key(WXK_DOWN);
  Key(WXK_RETURN);
  CloseAndSettle();
  EXPECT_EQ(combo->GetSelectionIndex(), 2) << "a separator counts as a cancel";
  EXPECT_EQ(Face(), "Recycled");
  EXPECT_EQ(texts->size(), 0u);
}

TEST_F(DropCombo, KeyboardPreviewThenMouseCommitReportsOnce) {
  Open();
  Key(WXK_DOWN);
  ASSERT_EQ(Face(), "Coated");
  CNListBox* list = combo->GetPopup()->GetList();
  const int row = list->GetItemHeight();
  wxUIActionSimulator sim;
  {
    const wxPoint target = list->ClientToScreen(wxPoint(20, row + row / 2));
    sim.MouseMove(target);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return wxGetMousePosition() == target; }, 5000));
  }
  ASSERT_TRUE(qvtest::PumpUntil([&] { return IsPointerInside(list); }, 5000));
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.m_y = row + row / 2;
  list->GetEventHandler()->ProcessEvent(up);
  CloseAndSettle();
  ASSERT_EQ(texts->size(), 1u) << "the previewed item accepted by the mouse";
  EXPECT_EQ(texts->ids[0], 800);
  EXPECT_EQ(combo->GetSelectionIndex(), 1);
  combo->SetSelection(0);
  Settle();
  EXPECT_EQ(texts->size(), 1u);
}

TEST_F(DropCombo, ReChoosingTheShownItemIsNoChange) {
  Open();
  Key(WXK_RETURN);
  CloseAndSettle();
  EXPECT_EQ(texts->size(), 0u);
  EXPECT_EQ(combo->GetSelectionIndex(), 0);
  combo->SetSelection(2);
  Settle();
  EXPECT_EQ(texts->size(), 0u) << "nor is a later change from code";
}

TEST_F(DropCombo, DestroyedWhileOpen) {
  Open();
  combo->Destroy();
  Settle();
  EXPECT_EQ(texts->size(), 0u);
}

TEST_F(DropCombo, SecondClickWhileOpenOpensNothing) {
  Open();
  ListBoxPopup* first = combo->GetPopup();
  wxCommandEvent click(EVT_CNTEXTARROW_TOGGLED, 0);
  combo->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(combo->GetPopup(), first);
  EXPECT_EQ(drops->size(), 1u);
  SaveScreenshot(first, "cncombobox_open");
  Key(WXK_ESCAPE);
  CloseAndSettle();
}

TEST_F(DropCombo, ListKeysClampAndLettersSearch) {
  std::vector<int> listEvents;
  combo->Bind(wxEVT_LISTBOX, [&](wxCommandEvent& e) {
    listEvents.push_back(e.GetInt());
    e.Skip();
  });
  Open();
  CNListBox* list = combo->GetPopup()->GetList();
  Key(WXK_END);
  EXPECT_EQ(list->GetSelection(), 3);
  Key(WXK_DOWN);
  EXPECT_EQ(list->GetSelection(), 3) << "down on the last item";
  Key('R');
  EXPECT_EQ(list->GetSelection(), 2);
  Key('Z');
  EXPECT_EQ(list->GetSelection(), 2) << "no match: unchanged";
  EXPECT_EQ(listEvents, (std::vector<int>{3, 3, 2, 2})) << "every key but Enter and Escape tells the combo";
  Key(WXK_HOME);
  EXPECT_EQ(list->GetSelection(), 0);
  Key(WXK_ESCAPE);
  CloseAndSettle();

  combo->SetSelection(-1);
  Open();
  Key(WXK_UP);
  EXPECT_EQ(combo->GetPopup()->GetList()->GetSelection(), 0) << "up with no selection";
  Key(WXK_ESCAPE);
  CloseAndSettle();
}

// A screen reader, over the bus, on the list a person opens with Space: the
// list has the drop-down's name and its rows, the shown choice selected; as
// Down moves the highlight, it hears each new row become the list's active
// descendant, take the focus and the selection; Escape closes it.
TEST_F(DropCombo, AReaderHearsTheOpenListsRowsAndTheHighlightAsItMoves) {
  qvui::SetReaderName(combo->GetTextArrow(), "&Media:");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetTextArrow()));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->IsPopupShown(); }, 5000));
  const std::vector<wxString> rows = {"Plain", "Coated", "Recycled", "Labels"};
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Media", rows, 0));
  const std::vector<qvtest::ReaderEvent> heard = qvtest::ListenOverTheBus([] {
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_DOWN);
  });
  const qvtest::HeardOnList on = qvtest::HeardOf(heard, "Media");
  EXPECT_EQ(on.active, (std::vector<wxString>{"Coated", "Recycled"}));
  EXPECT_EQ(on.focused, (std::vector<wxString>{"Coated", "Recycled"}));
  EXPECT_EQ(on.selections, 2);
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Media", rows, 2));
  qvtest::PressKey(WXK_ESCAPE);
  CloseAndSettle();
  EXPECT_EQ(Face(), "Plain");
  EXPECT_EQ(texts->size(), 0u);
  EXPECT_EQ(wxWindow::FindFocus(), combo->GetTextArrow()) << "the keyboard is back on the face";
}

// Controls a reader has read go away and the reader reads the window again:
// the objects it still knows of say they are gone (no toolkit critical,
// which would end the program while a reader reads it).
TEST_F(DropCombo, AReaderReadsAgainAfterTheControlsItReadAreGone) {
  auto* label = new wxStaticText(panel, wxID_ANY, "&Stock:", wxPoint(10, 60));
  auto* button = new wxButton(panel, wxID_ANY, "Remove", wxPoint(10, 100));
  auto* check = new wxCheckBox(panel, wxID_ANY, "Keep", wxPoint(10, 140));
  qvui::SetLabelFor(label, combo->GetTextArrow());
  ShowAndSettle();
  std::vector<wxString> names;
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(frame)) names.push_back(o.name);
  ASSERT_NE(std::find(names.begin(), names.end(), wxString("Remove")), names.end());
  for (wxWindow* w : std::vector<wxWindow*>{label, button, check}) w->Destroy();
  Settle();
  names.clear();
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(frame)) names.push_back(o.name);
  EXPECT_FALSE(names.empty());
  EXPECT_EQ(std::find(names.begin(), names.end(), wxString("Remove")), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), wxString("Keep")), names.end());
}

// Hidden items keep their indices but the open list leaves them out: keys,
// letters and the accepted choice go by the items shown.
TEST_F(DropCombo, HiddenItemsAreNotOfferedAndKeepTheirIndices) {
  combo->HideItems({1, 2, 1, -4});
  EXPECT_EQ(combo->GetHiddenItems(), (std::vector<int>{1, 2}));
  EXPECT_FALSE(combo->IsSelectable(2));
  Open();
  CNListBox* list = combo->GetPopup()->GetList();
  ASSERT_EQ(list->GetShownCount(), 2);
  EXPECT_EQ(list->GetShownText(1), "Labels");
  Key('r');
  EXPECT_EQ(list->GetSelection(), 0) << "the hidden \"Recycled\" is not found by its letter";
  Key(WXK_DOWN);
  EXPECT_EQ(Face(), "Labels");
  SaveScreenshot(combo->GetPopup(), "cncombobox_hidden_items");
  Key(WXK_RETURN);
  CloseAndSettle();
  EXPECT_EQ(combo->GetSelectionIndex(), 3) << "the shown row's own item";
  ASSERT_EQ(texts->size(), 1u);
  // A deleted item moves the marks after it; a deleted hidden item is no longer hidden.
  combo->Delete(1);
  EXPECT_EQ(combo->GetHiddenItems(), (std::vector<int>{1}));
  EXPECT_EQ(combo->GetString(1), "Recycled");
  combo->Clear();
  EXPECT_TRUE(combo->GetHiddenItems().empty());
}

// Before the list opens the owner is asked which items are available: an
// owner that leaves the first question's -1 alone is not asked per item;
// one that answers it is asked per item (separators left out), and only
// its -1 marks an item unavailable: no other answer makes one available.
TEST_F(DropCombo, TheOwnerIsAskedWhichItemsAreAvailable) {
  std::vector<int> asked;
  std::function<int(int)> answer = [](int id) { return id; };
  panel->Bind(EVT_CNCOMBO_ITEM_QUERY, [&](wxCommandEvent& e) {
    EXPECT_EQ(e.GetEventObject(), combo);
    asked.push_back(e.GetId());
    e.SetId(answer(e.GetId()));
  });
  Open();
  EXPECT_EQ(asked, std::vector<int>{-1});
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(combo->IsItemEnabled(i)) << i;
  Key(WXK_ESCAPE);
  CloseAndSettle();

  combo->SetItemEnabled(3, false);
  combo->MarkSeparators({1});
  asked.clear();
  answer = [](int id) { return id == 2 ? -1 : -2; };
  Open();
  EXPECT_EQ(asked, (std::vector<int>{-1, 0, 2, 3}));
  EXPECT_TRUE(combo->IsItemEnabled(0));
  EXPECT_FALSE(combo->IsItemEnabled(2)) << "refused";
  EXPECT_FALSE(combo->IsItemEnabled(3)) << "-2 leaves an unavailable item as it was";
  SaveScreenshot(combo->GetPopup(), "cncombobox_item_query");
  Key(WXK_ESCAPE);
  CloseAndSettle();

  // An owner that shortens the list while it is asked: no item past the end is asked.
  asked.clear();
  answer = [this](int id) {
    if (id == 0) combo->Delete(3);
    return id == -1 ? 0 : -1;
  };
  Open();
  EXPECT_EQ(asked, (std::vector<int>{-1, 0, 2}));
  EXPECT_EQ(combo->GetCount(), 3);
  EXPECT_FALSE(combo->IsItemEnabled(0));
  Key(WXK_ESCAPE);
  CloseAndSettle();
}

TEST_F(DropCombo, LongTextIsShortenedWithTheFullTextAsToolTip) {
  combo->Append("A very long paper name that cannot fit into the field at all");
  combo->SetSelection(4);
  EXPECT_TRUE(Face().EndsWith("..."));
  ASSERT_NE(combo->GetTextArrow()->GetToolTip(), nullptr);
  EXPECT_EQ(combo->GetTextArrow()->GetToolTip()->GetTip(), combo->GetString(4));
  combo->SetSelection(1);
  EXPECT_EQ(Face(), "Coated");
  EXPECT_EQ(combo->GetTextArrow()->GetToolTip(), nullptr);
  combo->SetSelection(-1);
  EXPECT_FALSE(Face().empty());
  EXPECT_TRUE(Face().Strip(wxString::both).empty()) << "no selection: blanks";
}

TEST_F(DropCombo, AutomationAnswers) {
  const unsigned msg = autl::MessageId();
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetLbTextLen, static_cast<unsigned long>(-1), 0), -1);
  char16_t small[5] = {u'#', u'#', u'#', u'#', u'#'};
  EXPECT_EQ(SendAutlQuery(combo, msg, 100, 0, small, sizeof small), 0);
  EXPECT_EQ(small[0], u'#');
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(combo, msg, 100, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ComboBox");
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetDroppedState, 0, 0), 0);
  Open();
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetDroppedState, 0, 0), 1);
  autl::ComboBoxInfo info{};
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetComboBoxInfo, 0, 0, &info, sizeof info), 1);
  EXPECT_EQ(info.list, autl::HandleOf(combo->GetPopup()->GetList()));
  EXPECT_EQ(info.buttonState, 8u);
  const wxRect arrow = combo->GetTextArrow()->GetArrowRect();
  EXPECT_EQ(info.button.right - info.button.left, arrow.width);
  Key(WXK_ESCAPE);
  CloseAndSettle();
}

TEST(Arrows, DownArrowLinesAndStemmedBitmapSize) {
  const auto lines = ArrowLines(kArrowDown, wxSize(9, 9), 4, wxPoint(0, 0), false, wxSize(0, 0));
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].first, wxPoint(3 + i + 1, 6 - i)) << i;
    EXPECT_EQ(lines[i].second, wxPoint(3 - i - 1, 6 - i)) << i;
  }
  EXPECT_TRUE(ArrowLines(kArrowNone, wxSize(9, 9), 4, wxPoint(0, 0), true, wxSize(2, 2)).empty());
  const auto shifted = ArrowLines(kArrowLeft, wxSize(9, 9), 3, wxPoint(10, 20), false, wxSize(0, 0));
  ASSERT_EQ(shifted.size(), 3u);
  EXPECT_EQ(shifted[0].first, wxPoint(10 + 2, 20 + 4)) << "left: x from (9-3)/2-1, cy = 9/2-1";
  // A stem given by its size: one row (2 / 2 rows from -(2 / 2) / 2) behind the tip.
  const auto stemmed = ArrowLines(kArrowRight, wxSize(9, 9), 4, wxPoint(0, 0), false, wxSize(4, 2));
  ASSERT_EQ(stemmed.size(), 4u + 1u);
  EXPECT_EQ(stemmed[4].first, wxPoint(stemmed[3].first.x - 1, 3 - 0));
  EXPECT_EQ(stemmed[4].second.x - stemmed[4].first.x, -4);

  CNArrowBitmap bitmap(kArrowRight, true, wxSize(9, 9), 4, *wxBLACK, *wxWHITE, wxSize(4, 2));
  EXPECT_EQ(bitmap.GetBitmap().GetSize(), wxSize(13, 9));
  CNArrowBitmap up(kArrowUp, false, wxSize(9, 9), 4, *wxBLACK, *wxWHITE, wxSize(4, 2));
  EXPECT_EQ(up.GetBitmap().GetSize(), wxSize(9, 11));
}

class LightPopupFace : public WindowTest {};

TEST_F(LightPopupFace, OpenRequestGoesToTheOwner) {
  auto* face = new CNComboPopup(panel, 810, wxPoint(10, 60), wxSize(180, 26));
  EventLog& toggles = Log(EVT_CNTEXTARROW_TOGGLED);
  EXPECT_EQ(face->Append("One"), 0);
  EXPECT_EQ(face->GetMaxTextWidth(), 0) << "appending does not measure";
  face->Append("Two");
  EXPECT_TRUE(face->SetStringSelection("Two"));
  EXPECT_EQ(face->GetTextArrow()->GetLabel(), "Two");
  face->SetString(7, "Three", false);
  EXPECT_EQ(face->GetCount(), 3);
  PressKey(face->GetTextArrow(), WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return toggles.size() == 1; }));
  face->Clear();
  EXPECT_EQ(face->GetSelectionIndex(), -1);
  EXPECT_EQ(face->GetCount(), 0);
}

namespace {

int EdgeOrFallback() {
  const int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X);
  return edge > 0 ? edge : 2;
}

}  // namespace

class NativeCombo : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    combo = new CNComboBoxEx(panel, 820, wxPoint(10, 10), wxSize(200, 28));
    for (const char* t : {"Plain", "Coated", "Recycled"}) combo->Append(t);
    combo->InsertSeparators({2});  // Plain, Coated, ---, Recycled
    combo->SetSelection(0);
    ShowAndSettle();
    texts = &Log(wxEVT_TEXT);
    chosen = &Log(wxEVT_COMBOBOX);
    drops = &Log(EVT_CNCOMBO_DROPDOWN);
    opened = &Log(EVT_CNTEXTARROW_TOGGLED);
    closed = &Log(EVT_CNPOPUP_CLOSED);
  }
  void OpenList() {
    PressKey(combo->GetCombo(), WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->GetCombo()->IsPopupShown(); }, 5000));
  }
  // Opens the list, highlights the item and accepts it with Enter.
  void Choose(int index) {
    OpenList();
    wxVListBoxComboPopup* list = combo->GetCombo()->GetList();
    list->SetSelection(index);
    PressKey(list, WXK_RETURN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !combo->GetCombo()->IsPopupShown(); }, 5000));
    Settle();
  }
  CNComboBoxEx* combo = nullptr;
  EventLog *texts = nullptr, *chosen = nullptr, *drops = nullptr, *opened = nullptr, *closed = nullptr;
};

TEST_F(NativeCombo, RealItemsAreReportedOnceSeparatorsAndTheSameItemNot) {
  Choose(1);
  ASSERT_EQ(texts->size(), 1u);
  EXPECT_EQ(texts->ids[0], 820);
  EXPECT_EQ(chosen->size(), 1u);
  EXPECT_EQ(combo->GetSelectionIndex(), 1);
  EXPECT_EQ(drops->size(), 2u) << "the owner hears of the drop-down opening and closing";
  EXPECT_EQ(opened->size(), 1u);
  EXPECT_EQ(closed->size(), 1u);

  Choose(1);
  EXPECT_EQ(texts->size(), 1u) << "the item chosen already";
  EXPECT_EQ(chosen->size(), 1u);

  Choose(2);
  EXPECT_EQ(texts->size(), 1u) << "a separator";
  EXPECT_EQ(combo->GetSelectionIndex(), 1);
  EXPECT_EQ(combo->GetCombo()->GetSelection(), 1) << "the list goes back to the chosen item";

  combo->SetSelection(3);
  Choose(0);
  EXPECT_EQ(texts->size(), 2u);
  EXPECT_EQ(combo->GetSelectionIndex(), 0);
  SaveScreenshot(combo, "cncomboboxex");
}

TEST_F(NativeCombo, ClosedListTakesOnlyItsOpeningKeys) {
  PressKey(combo->GetCombo(), WXK_DOWN);
  PressKey(combo->GetCombo(), 'C');
  Settle();
  EXPECT_FALSE(combo->GetCombo()->IsPopupShown());
  EXPECT_EQ(combo->GetCombo()->GetSelection(), 0);
  EXPECT_EQ(chosen->size(), 0u);
  OpenList();
  EXPECT_EQ(drops->size(), 1u);
  EXPECT_EQ(opened->size(), 1u);
  PressKey(combo->GetCombo(), WXK_END);
  EXPECT_EQ(combo->GetCombo()->GetList()->wxVListBox::GetSelection(), 3);
  combo->GetCombo()->Dismiss();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !combo->GetCombo()->IsPopupShown(); }, 5000));
  Settle();
  EXPECT_EQ(texts->size(), 0u) << "closing without a choice";
}

TEST_F(NativeCombo, RealArrowKeysOnTheClosedListChangeNothing) {
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetCombo()));
  for (int key : {WXK_DOWN, WXK_UP, WXK_DOWN, WXK_END}) qvtest::PressKey(key);
  Settle();
  EXPECT_FALSE(combo->GetCombo()->IsPopupShown());
  EXPECT_EQ(combo->GetCombo()->GetSelection(), 0) << "arrows do not act on a closed list";
  EXPECT_EQ(chosen->size(), 0u);
  EXPECT_EQ(texts->size(), 0u);
}

// The toolkit's drop-down keys open the closed list as Space does (the owner
// hears of it), and a screen reader on the open list, over the bus, hears it
// by the combo's name with its rows, the shown choice the one chosen; Escape
// closes it, the choice kept and the keyboard back on the combo.
TEST_F(NativeCombo, AltDownAndFFourOpenTheListAReaderReadsWithOneChosenRow) {
  qvui::SetReaderName(combo->GetCombo(), "&Stock:");
  const std::vector<wxString> rows = {"Plain", "Coated", combo->GetString(2), "Recycled"};
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetCombo()));
  const struct {
    int key, modifiers;
    const char* name;
  } openers[] = {{WXK_DOWN, wxMOD_ALT, "Alt+Down"}, {WXK_F4, wxMOD_NONE, "F4"}};
  for (const auto& opener : openers) {
    SCOPED_TRACE(opener.name);
    const std::size_t before = opened->size();
    qvtest::PressKey(opener.key, opener.modifiers);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->GetCombo()->IsPopupShown(); }, 5000));
    Settle();
    EXPECT_EQ(opened->size(), before + 1) << "the owner hears of the list opening";
    EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", rows, 0));
    qvtest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !combo->GetCombo()->IsPopupShown(); }, 5000));
    Settle();
    EXPECT_EQ(combo->GetSelectionIndex(), 0);
    EXPECT_EQ(texts->size(), 0u) << "Escape chooses nothing";
    EXPECT_EQ(wxWindow::FindFocus(), combo->GetCombo()) << "the keyboard is back on the combo";
  }
}

// As Down and End move the highlight in the open list, a reader hears each
// new row become the list's active descendant, take the focus and the
// selection; Enter takes the highlighted row. Hidden items are no rows, and
// the keys pass over them.
TEST_F(NativeCombo, AReaderFollowsTheHighlightOverTheShownRowsAndEnterTakesIt) {
  qvui::SetReaderName(combo->GetCombo(), "&Stock:");
  combo->HideItems({1});  // Plain, (Coated), ---, Recycled
  const wxString separator = combo->GetString(2);
  const std::vector<wxString> rows = {"Plain", separator, "Recycled"};
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetCombo()));
  qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->GetCombo()->IsPopupShown(); }, 5000));
  Settle();
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", rows, 0));
  const std::vector<qvtest::ReaderEvent> heard = qvtest::ListenOverTheBus([] {
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_DOWN);
  });
  const qvtest::HeardOnList on = qvtest::HeardOf(heard, "Stock");
  EXPECT_EQ(on.active, (std::vector<wxString>{separator, "Recycled"}));
  EXPECT_EQ(on.focused, (std::vector<wxString>{separator, "Recycled"}));
  EXPECT_EQ(on.selections, 2);
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", rows, 2));
  qvtest::PressKey(WXK_HOME);
  Settle();
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", rows, 0));
  qvtest::PressKey(WXK_END);
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !combo->GetCombo()->IsPopupShown(); }, 5000));
  Settle();
  EXPECT_EQ(combo->GetSelectionIndex(), 3);
  EXPECT_EQ(texts->size(), 1u);
  EXPECT_EQ(wxWindow::FindFocus(), combo->GetCombo());
  // The closed field says the row taken, as it shows it.
  wxString told = "(no combo)";
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(frame))
    if (o.role == "combo box" && o.name == "Stock") told = o.Value();
  EXPECT_EQ(told, "Recycled");
}

// With the mouse: a click on the field opens the list, a reader hears the row
// under the pointer become the list's active descendant and the one chosen,
// and a click on it takes it.
TEST_F(NativeCombo, AReaderFollowsThePointerAndAClickTakesTheRow) {
  qvui::SetReaderName(combo->GetCombo(), "&Stock:");
  const std::vector<wxString> rows = {"Plain", "Coated", combo->GetString(2), "Recycled"};
  qvtest::ClickOn(combo->GetCombo());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->GetCombo()->IsPopupShown(); }, 5000));
  Settle();
  ComboBoxExList* list = combo->GetCombo()->GetList();
  const wxRect last = list->GetItemRect(3);
  wxUIActionSimulator sim;
  std::vector<wxString> active;
  for (const qvtest::ReaderEvent& e : qvtest::ListenOverTheBus([&] {
         sim.MouseMove(list->ClientToScreen(last.GetPosition() + last.GetSize() / 2));
         ASSERT_TRUE(qvtest::PumpUntil([&] { return list->GetHighlightedItem() == 3; }, 5000));
         Settle();
       }))
    if (e.type == "object:active-descendant-changed" && e.name == "Stock") active.push_back(e.about);
  EXPECT_EQ(active, std::vector<wxString>{"Recycled"});
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Stock", rows, 3));
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !combo->GetCombo()->IsPopupShown(); }, 5000));
  Settle();
  EXPECT_EQ(combo->GetSelectionIndex(), 3);
  EXPECT_EQ(texts->size(), 1u);
}

TEST_F(NativeCombo, AmpersandsDisabledColourBitmapMarginAndDropWidth) {
  const int added = combo->Append("Salt & Pepper");
  ComboBoxEx* native = combo->GetCombo();
  EXPECT_EQ(native->GetString(unsigned(added)), "Salt & Pepper");
  EXPECT_EQ(native->GetItemObject(added)->GetName(), "Salt && Pepper");
  combo->SetItemText(added, "A&B", false);
  EXPECT_EQ(native->GetString(unsigned(added)), "A&&B");
  EXPECT_EQ(native->GetCount(), 5u);

  combo->SetDisabledTextColour(wxColour(160, 0, 0));
  combo->SetItemEnabled(1, false);
  EXPECT_EQ(native->GetItemObject(1)->m_colText, wxColour(160, 0, 0));
  EXPECT_EQ(SendAutlQuery(native, autl::MessageId(), 201, 1), 1);
  EXPECT_EQ(SendAutlQuery(native, autl::MessageId(), 201, 0), 0);
  EXPECT_EQ(SendAutlQuery(native, autl::MessageId(), 100, 0), 0) << "no class name";

  wxBitmap picture(16, 16);
  {
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();
  }
  combo->SetItemBitmap(3, picture);
  const int edge = EdgeOrFallback();
  EXPECT_EQ(native->GetItemObject(0)->m_nMargin, 2 * edge) << "before the list dropped down";
  OpenList();
  EXPECT_EQ(combo->GetBitmapWidth(), 18);
  for (int i = 0; i < int(native->GetCount()); ++i) EXPECT_EQ(native->GetItemObject(i)->m_nMargin, 2 * edge + 18) << i;
  const int metric = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
  const int list = 2 * edge + combo->GetMaxItemWidth() + (metric > 0 ? metric : 16) + 4;
  EXPECT_EQ(native->GetDroppedWidth(), std::max(native->GetSize().x, list) + 18);
  SaveScreenshot(native->GetPopupWindow(), "cncomboboxex_open");
  native->Dismiss();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !native->IsPopupShown(); }, 5000));

  combo->Delete(0);
  EXPECT_EQ(native->GetCount(), 4u);
  EXPECT_EQ(native->GetString(0), "Coated");
  EXPECT_EQ(combo->GetSeparators(), std::vector<int>{1});
}

TEST_F(NativeCombo, ChoiceDropWidth) {
  wxString items[] = {"A4", "Letter"};
  auto* choice = new CNChoice(panel, 830, wxPoint(10, 60), wxSize(80, -1), 2, items, 0, wxDefaultValidator, "choice");
  EXPECT_EQ(choice->GetName(), "choice");
  EXPECT_EQ(choice->GetCount(), 2u);
  EXPECT_EQ(choice->GetDroppedWidth(), choice->GetSize().x);
  choice->SetDroppedWidth(250);
  choice->SetDroppedWidth(-1);
  EXPECT_EQ(choice->GetDroppedWidth(), 250) << "-1 keeps the width";

  // The stored width reaches the list as it opens from the keyboard; a
  // choice without one keeps the toolkit's narrower list.
  auto* plain = new CNChoice(panel, 831, wxPoint(200, 60), wxSize(80, -1), 2, items);
  auto* chosen = &Log(wxEVT_CHOICE);
  ShowAndSettle();
  struct Case {
    CNChoice* control;
    bool wide;
  };
  for (const Case c : {Case{choice, true}, Case{plain, false}}) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(c.control));
    qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return c.control->GetListWidth() > 1; }, 5000));
    for (int i = 0; i < 10; ++i) qvtest::PumpEvents();
    if (c.wide) {
      EXPECT_GE(c.control->GetListWidth(), 250);
      wxBitmap shot(300, 120);
      {
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        const wxPoint at = c.control->GetScreenPosition() - wxPoint(10, 10);
        memory.Blit(0, 0, 300, 120, &screen, at.x, at.y);
      }
      const wxString dir = wxString(QV_BINARY_DIR) + "/screenshots/uibase";
      wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
      if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
      EXPECT_TRUE(shot.SaveFile(dir + "/cnchoice-open.png", wxBITMAP_TYPE_PNG));
    } else {
      EXPECT_LT(c.control->GetListWidth(), 250);
    }
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return c.control->GetSelection() == 1; }, 5000)) << "Letter chosen";
  }
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(chosen->ids, (std::vector<int>{830, 831}));
}

// A real click on the choice reaches its own handlers before the list opens
// (so an owner can fill it then), and the open list is the stored width,
// cutting a longer entry, and ends inside the screen.
TEST_F(NativeCombo, AClickIsHeardBeforeTheListOpensWhichKeepsItsWidthAndTheScreen) {
  const wxString heading = "Local Presets" + wxString('-', 83);
  wxString items[] = {heading, "A4"};
  auto* choice = new CNChoice(panel, 832, wxPoint(10, 60), wxSize(90, -1), 2, items);
  int presses = 0;
  choice->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
    // What the list shows when it opens may be added now.
    if (++presses == 1) choice->Append("Letter");
    e.Skip();
  });
  ShowAndSettle();
  choice->SetDroppedWidth(160);
  uitest::ReleaseButtonAtEnd release;
  auto clickAndMeasure = [&](wxRect& list) {
    wxUIActionSimulator sim;
    sim.MouseMove(choice->GetScreenRect().GetPosition() + choice->GetSize() / 2);
    qvtest::PumpEvents();
    sim.MouseClick();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->GetListRect().IsEmpty(); }, 5000)) << "the list opens";
    for (int i = 0; i < 10; ++i) qvtest::PumpEvents();
    list = choice->GetListRect();
  };
  wxRect list;
  clickAndMeasure(list);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(choice->GetCount(), 3u) << "the item added on the press is in the list";
  EXPECT_NEAR(list.width, 160, 4) << "the long heading is cut at the stored width";
  {
    wxBitmap shot(list.width + 120, list.height + 120);
    {
      wxMemoryDC memory(shot);
      wxScreenDC screen;
      memory.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &screen, list.x - 60, list.y - 60);
    }
    const wxString dir = wxString(QV_BINARY_DIR) + "/screenshots/uibase";
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(shot.SaveFile(dir + "/cnchoice-open-cut.png", wxBITMAP_TYPE_PNG));
  }
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->GetListRect().IsEmpty(); }, 5000));

  // Near the screen's right edge a wide list is narrowed to end inside it.
  const wxRect screen = wxDisplay(0u).GetClientArea();
  frame->Move(screen.GetRight() - 260, 200);
  ShowAndSettle();
  choice->SetDroppedWidth(600);
  clickAndMeasure(list);
  EXPECT_EQ(presses, 2);
  EXPECT_LE(list.GetRight(), screen.GetRight()) << "the list ends inside the screen";
  EXPECT_GE(list.width, choice->GetSize().x);
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->GetListRect().IsEmpty(); }, 5000));
}

// A reader on a native drop-down's list that a person opens with Alt+Down:
// the list is told once, under its drop-down and by its name (the toolkit
// told it again as a window of the program's own), its rows once each, the
// highlighted one chosen and no other, as Down moves the highlight.
TEST_F(NativeCombo, AReaderReadsTheOpenNativeListOnceWithOneChosenRow) {
  wxString items[] = {"Off", "Long Edge", "Short Edge"};
  auto* choice = new CNChoice(panel, 833, wxPoint(10, 60), wxSize(120, -1), 3, items);
  choice->SetSelection(0);
  qvui::SetReaderName(choice, "&Duplex:");
  ShowAndSettle();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
  std::vector<wxString> windows;
  for (const qvtest::ReaderEvent& e : qvtest::ListenOverTheBus([&] {
         qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
         ASSERT_TRUE(qvtest::PumpUntil([&] { return !choice->GetListRect().IsEmpty(); }, 5000));
         Settle();
       }))
    if (e.type == "object:children-changed:add" && e.role == "application") windows.push_back(e.about);
  EXPECT_TRUE(windows.empty()) << "the open list is not a window of the program's own";
  const std::vector<wxString> rows(std::begin(items), std::end(items));
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Duplex", rows, 0));
  qvtest::PressKey(WXK_DOWN);
  Settle();
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Duplex", rows, 1));
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->GetListRect().IsEmpty(); }, 5000));
  EXPECT_EQ(choice->GetSelection(), 0) << "Escape keeps the choice";
}

namespace {

// A drawn list of three rows, the first and `alsoChosen` chosen.
class ChosenRows : public wxWindow, public qvui::ReaderRows {
 public:
  explicit ChosenRows(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(10, 60), wxSize(120, 60)) {
    qvui::SetReaderName(this, "Stock", qvui::ReaderRole::List);
    qvui::SetReaderRows(this, this);
  }
  ~ChosenRows() override { qvui::SetReaderRows(this, nullptr); }
  bool AcceptsFocus() const override { return true; }
  int ReaderRowCount() const override { return 3; }
  wxString ReaderRowText(int row) const override { return wxString::Format("Sheet %d", row + 1); }
  qvui::ReaderState ReaderRowState(int row) const override {
    qvui::ReaderState state;
    state.selectable = true;
    state.selected = row == 0 || row == alsoChosen;
    return state;
  }
  wxRect ReaderRowRect(int row) const override {
    return wxRect(ClientToScreen(wxPoint(0, row * 20)), wxSize(GetClientSize().x, 20));
  }
  bool ReaderMultipleRows() const override { return multiple; }
  int alsoChosen = -1;
  bool multiple = false;
};

}  // namespace

// The shared reader walk itself: a list that tells two chosen rows where
// one may be chosen, and two controls of one role and one name, which a
// reader cannot tell apart, fail it; one chosen row, two in a list that lets
// several be chosen, and names of their own pass.
class ReaderWalkChecks : public WindowTest {};

TEST_F(ReaderWalkChecks, FailOnTwoChosenRowsAndOnTwoControlsOfOneName) {
  auto* list = new ChosenRows(panel);
  list->alsoChosen = 2;
  new wxButton(panel, wxID_ANY, "Apply", wxPoint(10, 140));
  auto* second = new wxButton(panel, wxID_ANY, "Apply", wxPoint(120, 140));
  ShowAndSettle();
  const ::testing::AssertionResult twice = qvtest::CheckToldOverTheBus(frame);
  ASSERT_FALSE(twice);
  EXPECT_NE(std::string(twice.message()).find("list \"Stock\" tells 2 chosen rows where one may be chosen: "
                                                "\"Sheet 1\", \"Sheet 3\""),
            std::string::npos)
      << twice.message();
  EXPECT_NE(std::string(twice.message()).find("push button \"Apply\" twice"), std::string::npos) << twice.message();
  list->alsoChosen = -1;
  qvui::ReaderRowsChanged(list);
  second->SetLabel("Close");
  Settle();
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(frame));
  list->multiple = true;
  list->alsoChosen = 2;
  qvui::ReaderRowsChanged(list);
  Settle();
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(frame)) << "several rows may be chosen";
}

namespace {

wxBitmap Swatch(const wxColour& colour) {
  wxBitmap bitmap(16, 16);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

class PictureCombo : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    combo = new CNComboBoxImage(panel, 840, wxPoint(10, 10), wxSize(200, 26));
    for (const char* t : {"Red & Blue", "Green", "Blue"}) combo->Append(t);
    combo->SetSelection(1);
    ShowAndSettle();
    texts = &Log(wxEVT_TEXT);
    drops = &Log(EVT_CNCOMBO_DROPDOWN);
  }
  // Opens the list; the owner adds pictures while it hears of the opening.
  void Open(bool withPictures) {
    auto add = [this](wxCommandEvent& e) {
      for (const wxColour& c : {*wxRED, *wxGREEN, *wxBLUE}) combo->SetItemBitmap(0, Swatch(c));
      e.Skip();
    };
    if (withPictures) panel->Bind(EVT_CNTEXTARROW_TOGGLED, add);
    combo->GetFaceArrow()->SetFocus();
    PressKey(combo->GetFaceArrow(), WXK_DOWN);
    const bool shown = qvtest::PumpUntil([&] { return combo->IsDropped(); }, 5000);
    if (withPictures) panel->Unbind(EVT_CNTEXTARROW_TOGGLED, add);
    ASSERT_TRUE(shown);
  }
  void Key(int code) { PressKey(combo->GetPopup(), code); }
  void Closed() {
    ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->GetPopup() == nullptr; }, 5000));
    Settle();
  }
  CNComboBoxImage* combo = nullptr;
  EventLog *texts = nullptr, *drops = nullptr;
};

TEST_F(PictureCombo, PicturesWidenTheListAndAChoiceIsReportedOnce) {
  combo->SetItemBitmap(0, Swatch(*wxRED));  // closed: not kept
  Open(true);
  EXPECT_EQ(drops->size(), 1u);
  CNVListBox* list = combo->GetPopup()->GetList();
  EXPECT_EQ(list->m_nItemHeight, 18);
  EXPECT_EQ(list->m_nImageWidth, 18);
  EXPECT_EQ(list->GetTextOffset(0), 22);
  EXPECT_EQ(list->AutlItemText(0), "Red && Blue");
  EXPECT_EQ(list->GetShownText(0), "Red & Blue") << "shown with one ampersand";
  EXPECT_EQ(combo->GetPopup()->GetSize().x, list->GetSize().x + 1);
  EXPECT_GE(combo->GetPopup()->GetSize().x, combo->GetFaceArrow()->GetSize().x + 18) << "never narrower than the face";
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetDroppedState, 0, 0), 1);
  SaveScreenshot(combo->GetPopup(), "cncomboboximage_open");
  Key(WXK_DOWN);
  Key(WXK_RETURN);
  Closed();
  ASSERT_EQ(texts->size(), 1u);
  EXPECT_EQ(texts->ids[0], 840);
  EXPECT_EQ(combo->GetStringSelection(), "Blue");
  SaveScreenshot(combo, "cncomboboximage");

  combo->SetSelection(0);
  EXPECT_EQ(combo->GetFaceArrow()->GetLabel(), "Red & Blue");
  Open(false);
  EXPECT_FALSE(combo->GetPopup()->HasImages()) << "a new drop-down starts without pictures";
  EXPECT_EQ(combo->GetPopup()->GetList()->GetTextOffset(0), 4);
  Key(WXK_ESCAPE);
  Closed();
}

TEST_F(PictureCombo, RealKeysInTheOpenListMoveTakeAndCancel) {
  // Keys as a person presses them reach the window with the focus, which
  // the open list holds.
  Open(false);
  qvtest::PressKey(WXK_DOWN);
  Settle();
  EXPECT_EQ(combo->GetPopup()->GetList()->GetSelection(), 2);
  qvtest::PressKey(WXK_RETURN);
  Closed();
  EXPECT_EQ(combo->GetStringSelection(), "Blue");
  EXPECT_EQ(texts->size(), 1u);
  Open(false);
  qvtest::PressKey(WXK_UP);
  qvtest::PressKey(WXK_ESCAPE);
  Closed();
  EXPECT_EQ(combo->GetStringSelection(), "Blue") << "Escape keeps the choice";
  EXPECT_EQ(texts->size(), 1u);
}

// A reader on the picture list a person opens: named as the drop-down, a
// row per item with the shown choice selected, and Down heard as the new
// active row; Escape gives the keyboard back to the face.
TEST_F(PictureCombo, AReaderHearsTheOpenListsRowsAndTheHighlightAsItMoves) {
  qvui::SetReaderName(combo->GetFaceArrow(), "Colour:");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetFaceArrow()));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return combo->IsDropped(); }, 5000));
  const std::vector<wxString> rows = {"Red & Blue", "Green", "Blue"};
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Colour", rows, 1));
  std::vector<wxString> active;
  for (const qvtest::ReaderEvent& e : qvtest::ListenOverTheBus([] { qvtest::PressKey(WXK_DOWN); }))
    if (e.type == "object:active-descendant-changed" && e.name == "Colour") active.push_back(e.about);
  EXPECT_EQ(active, std::vector<wxString>{"Blue"});
  qvtest::PressKey(WXK_ESCAPE);
  Closed();
  EXPECT_EQ(combo->GetStringSelection(), "Green");
  EXPECT_EQ(wxWindow::FindFocus(), combo->GetFaceArrow()) << "the keyboard is back on the face";
}

TEST_F(PictureCombo, CancelSeparatorAndTheCurrentItemReportNothing) {
  Open(false);
  Key('r');
  EXPECT_EQ(combo->GetPopup()->GetList()->GetSelection(), 0);
  Key(WXK_ESCAPE);
  Closed();
  EXPECT_EQ(combo->GetSelectionIndex(), 1);
  combo->SetSelection(2);
  Settle();
  EXPECT_EQ(texts->size(), 0u) << "a change from code after a cancel";

  combo->InsertSeparators({1});  // Red & Blue, ---, Green, Blue
  combo->SetSelection(2);
  Open(false);
  Key(WXK_UP);
  Key(WXK_RETURN);
  Closed();
  EXPECT_EQ(combo->GetSelectionIndex(), 2);
  Open(false);
  Key(WXK_NUMPAD_ENTER);
  Closed();
  EXPECT_EQ(texts->size(), 0u) << "separator, then the item already chosen";

  combo->SetAuxIndex(3);
  Open(false);
  EXPECT_EQ(combo->GetPopup()->GetList()->m_strCurrent, "Blue");
  EXPECT_EQ(combo->GetPopup()->GetList()->GetTextOffset(3), 2) << "the shown item sits at the left edge";
  Key(WXK_END);
  Key(WXK_ALT);
  Closed();
  EXPECT_EQ(texts->size(), 1u);
  EXPECT_EQ(combo->GetSelectionIndex(), 3);
}

TEST_F(PictureCombo, LongTextShortenedWithToolTip) {
  combo->SetStringAndFit(5, "An extremely long colour name that overflows the field", true);
  combo->SetSelection(3);
  EXPECT_TRUE(combo->GetFaceArrow()->GetLabel().EndsWith("..."));
  ASSERT_NE(combo->GetFaceArrow()->GetToolTip(), nullptr);
  EXPECT_EQ(combo->GetFaceArrow()->GetToolTip()->GetTip(), combo->GetString(3));
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(combo, autl::MessageId(), 100, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ComboBox");
  Settle();
  EXPECT_EQ(texts->size(), 0u);
}

TEST_F(PictureCombo, DestroyedWhileOpen) {
  Open(true);
  combo->Destroy();
  Settle();
  EXPECT_EQ(texts->size(), 0u);
}

TEST_F(NativeCombo, TabPassesThroughBothWays) {
  auto* before = new wxButton(panel, wxID_ANY, "Before", wxPoint(10, 60));
  wxString items[] = {"A4", "Letter"};
  auto* choice = new CNChoice(panel, 831, wxPoint(10, 110), wxSize(120, -1), 2, items);
  auto* after = new wxButton(panel, wxID_ANY, "After", wxPoint(10, 160));
  ShowAndSettle();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(after));
  EXPECT_TRUE(qvtest::WalkTab({{combo->GetCombo(), "native combo"}, {before, "Before"}, {choice, "choice"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(after));
  EXPECT_TRUE(qvtest::WalkTab({{choice, "choice"}, {before, "Before"}, {combo->GetCombo(), "native combo"}}, false));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetCombo()));
  EXPECT_TRUE(qvtest::SaveScreenshot(combo, "uibase", "cncomboboxex", "focused"));
  EXPECT_EQ(texts->size(), 0u) << "walking past reports nothing";
}

namespace {

// What a window shows on the screen, read from the display itself (a
// screen device context may hand back a picture of the screen it took for
// an earlier test).
wxImage OnScreen(wxWindow* window) { return CaptureOnScreen(window, 0); }

int Luminance(const wxImage& image, int x, int y) {
  return (image.GetRed(x, y) * 3 + image.GetGreen(x, y) * 6 + image.GetBlue(x, y)) / 10;
}

bool Near(const wxImage& image, int x, int y, const wxColour& colour) {
  return std::abs(image.GetRed(x, y) - colour.Red()) < 24 && std::abs(image.GetGreen(x, y) - colour.Green()) < 24 &&
         std::abs(image.GetBlue(x, y) - colour.Blue()) < 24;
}

}  // namespace

TEST_F(NativeCombo, TheFieldIsFramedAndStaysReadableWhenFocused) {
  auto* plain = new CNComboBox(panel, 821, wxPoint(10, 60), wxSize(200, 28));
  plain->Append("Plain");
  plain->SetSelection(0);
  ShowAndSettle();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(plain->GetTextArrow()));
  EXPECT_TRUE(qvtest::SaveScreenshot(panel, "uibase", "cncomboboxex", "beside-plain-unfocused"));
  // The focus itself showing is checked by the Tab walk above.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(combo->GetCombo()));
  EXPECT_TRUE(qvtest::SaveScreenshot(panel, "uibase", "cncomboboxex", "beside-plain"));
  const wxImage field = OnScreen(combo);
  const int mid = field.GetHeight() / 2;
  const int background = Luminance(field, 0, 0);
  // A frame on the left and right edges, darker than the panel around it.
  int left = 255, right = 255;
  for (int x = 0; x < 3; ++x) {
    left = std::min(left, Luminance(field, x, mid));
    right = std::min(right, Luminance(field, field.GetWidth() - 1 - x, mid));
  }
  EXPECT_LT(left, background - 40) << "no frame at the left";
  EXPECT_LT(right, background - 40) << "no frame at the right";
  // The focused field keeps the window colour behind the text, which stays dark.
  const wxRect inner = combo->GetCombo()->GetRect();
  const int blank = inner.x + inner.width / 2;
  EXPECT_TRUE(Near(field, blank, mid, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)))
      << "the field is filled with " << field.GetRed(blank, mid) << "," << field.GetGreen(blank, mid) << ","
      << field.GetBlue(blank, mid);
  int darkest = 255;
  for (int x = inner.x + 2; x < inner.x + 50; ++x)
    for (int y = mid - 4; y <= mid + 4; ++y) darkest = std::min(darkest, Luminance(field, x, y));
  EXPECT_LT(darkest, 100) << "the text is not drawn dark on the field";
}

// The face paints its text in the colour the choice asks for: a disabled
// choice in the disabled colour, an enabled one in black.
TEST_F(DropCombo, TheFaceDrawsADisabledChoiceInItsColourAndAnEnabledOneInBlack) {
  const wxColour red(200, 0, 0);
  combo->SetDisabledTextColour(red);
  combo->SetItemEnabled(1, false);
  // Read from the face's own window (another test's window may lie over it
  // on the screen), once the display server has drawn it (bounded wait).
  CNTextArrow* face = combo->GetTextArrow();
  const auto reds = [&] {
    wxBitmap shot(face->GetSize());
    {
      wxMemoryDC memory(shot);
      wxWindowDC source(face);
      memory.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &source, 0, 0);
    }
    const wxImage image = shot.ConvertToImage();
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x) n += Near(image, x, y, red);
    return n;
  };
  combo->SetSelection(1);
  EXPECT_EQ(face->GetForegroundColour(), red);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return reds() > 10; }, 5000)) << "the disabled choice in its colour";
  combo->SetSelection(0);
  EXPECT_EQ(face->GetForegroundColour(), *wxBLACK);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return reds() == 0; }, 5000)) << "an enabled choice in black";
}

TEST_F(PictureCombo, EachRowOfTheOpenListIsDrawnInItsOwnColourTheDisabledOneOrTheHighlight) {
  // Rows: plain, selected, own colour, disabled, disabled with an own colour.
  const wxColour grey(150, 150, 150);
  combo->SetDisabledTextColour(grey);
  combo->SetItemColour(2, *wxGREEN);
  combo->Append("Greyed", false);
  combo->Append("Greyed Green", false);
  combo->SetItemColour(4, *wxGREEN);
  Open(false);
  CNVListBox* list = combo->GetPopup()->GetList();
  ASSERT_EQ(list->GetSelection(), 1);
  // Each as it reads on the list: the lime own colour is darkened, still green.
  const wxColour window = list->GetBackgroundColour();
  const wxColour green = qvpaint::ReadableText(*wxGREEN, window);
  EXPECT_GT(green.Green(), 2 * (green.Red() + green.Blue()));
  const wxColour expected[] = {qvpaint::ThemeTextOn(window), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT),
                               green, grey, green};
  Settle();
  SaveScreenshot(combo->GetPopup(), "cncomboboximage_open-colours");
  // The pixels of each row's text in a colour, left of x 120.
  wxImage shown;
  const auto count = [&](int row, const wxColour& colour) {
    wxRect rect;
    if (!list->AutlItemRect(row, rect)) return -1;
    int n = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
      for (int x = rect.GetLeft() + 2; x < std::min(rect.GetRight(), 120); ++x) n += Near(shown, x, y, colour);
    return n;
  };
  // The list is drawn once the display server has it (bounded wait).
  // Read from the list's own window: another test's window may lie over it
  // on the screen.
  const auto drawn = [list] {
    wxBitmap shot(list->GetSize());
    {
      wxMemoryDC memory(shot);
      wxWindowDC source(list);
      memory.Blit(0, 0, shot.GetWidth(), shot.GetHeight(), &source, 0, 0);
    }
    return shot.ConvertToImage();
  };
  qvtest::PumpUntil([&] {
    shown = drawn();
    return count(0, expected[0]) > 0 && count(2, green) > 0;
  }, 5000);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(list->GetTextColour(std::size_t(row)), expected[row]) << row;
    // The text's own pixels carry the colour, the other rows' colours not.
    EXPECT_GT(count(row, expected[row]), 0) << "row " << row << " shows no text in its colour";
    if (row != 2 && row != 4) EXPECT_EQ(count(row, green), 0) << "row " << row << " is drawn green";
  }
  Key(WXK_ESCAPE);
  Closed();
}

