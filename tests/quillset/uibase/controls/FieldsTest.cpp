// The filtered text control, the tab-text row, the spin controls, bitmaps
// from memory and the range message.
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/button.h>
#include <wx/uiaction.h>

#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "framework/DialogResult.h"
#include "tests/support/WindowChecks.h"
#include "platform/os/Prompt.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/BitmapFromMemory.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/TestEnv.h"

using namespace uitest;
using qvtest::PressKey;
using qvtest::WalkTab;

namespace {

// Sends a character as the toolkit would before inserting it; true when the
// control let it through to the toolkit's own handling.
bool Char(wxWindow* w, int code) {
  // The fields are set by hand because the event does not come from a real key press. The same
  // code fills both, so 'a' and WXK_BACK take the same path into the control's handler.
  wxKeyEvent e(wxEVT_CHAR);
  e.m_keyCode = code;
  e.m_uniChar = code;
  e.SetEventObject(w);
  // ProcessEvent returns true when a handler keeps the event without skipping it, hence the
  // inversion. Sending the event does not run the native insertion, so callers judge the answer
  // and not the control's text.
  bool consumed = w->GetEventHandler()->ProcessEvent(e);
  return !consumed;
}

// The clipboard, or the primary selection that the middle button pastes.
bool SetClipboard(const wxString& text, bool primary = false) {
  // This mode belongs to the one shared clipboard object and lasts until it is changed, so it is
  // set back to false below even when Open fails. Otherwise the next ordinary Ctrl+V test would
  // work on the wrong selection.
  wxTheClipboard->UsePrimarySelection(primary);
  bool ok = wxTheClipboard->Open();
  if (ok) {
    // SetData takes ownership of the data object, so it must not be deleted here.
    ok = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
  }
  wxTheClipboard->UsePrimarySelection(false);
  return ok;
}

// Empties the primary selection, whose data the toolkit keeps to the end
// otherwise.
struct ClearPrimaryAtEnd {
  // Being a destructor, this also runs when a failed ASSERT leaves the test early.
  ~ClearPrimaryAtEnd() {
    wxTheClipboard->UsePrimarySelection(true);
    if (wxTheClipboard->Open()) {
      wxTheClipboard->Clear();
      wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
  }
};

// Lets an asynchronous paste arrive (bounded).
void SettlePaste() {
  // At least 80 ms in all, 40 rounds of 2 ms. The time is fixed because a paste that should change
  // nothing gives no condition to wait for.
  for (int i = 0; i < 40; ++i) {
    qvtest::PumpEvents();
    wxMilliSleep(2);
  }
}

// Asks the control to paste; true when it let the paste go ahead.
bool PasteAllowed(wxWindow* w) {
  // The event carries no text, so the clipboard has to be filled before this call. A handler
  // refuses the paste by keeping the event, and then ProcessEvent returns true.
  wxClipboardTextEvent e(wxEVT_TEXT_PASTE, w->GetId());
  e.SetEventObject(w);
  return !w->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

// Fixture with one CNTextCtrl of id 800 on the panel. The panel is its parent and owns it, so the
// raw pointer is never deleted here. Tests set filterStyle on the live control, after it is shown.
class FilteredText : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    text = new CNTextCtrl(panel, 800, wxPoint(10, 10), wxSize(200, -1));
    ShowAndSettle();
  }
  CNTextCtrl* text = nullptr;
};

TEST_F(FilteredText, DigitsFilterAndEnter) {
  text->filterStyle = CNTextCtrl::kDigits;
  EXPECT_FALSE(Char(text, 'a'));
  EXPECT_TRUE(Char(text, '7'));
  EXPECT_TRUE(Char(text, WXK_BACK));
  EXPECT_TRUE(Char(text, WXK_DELETE));
  EXPECT_TRUE(Char(text, WXK_LEFT));
  // Return is held back but remembered in enterPressed, and the next character, '1' below, clears
  // that again.
  EXPECT_FALSE(Char(text, WXK_RETURN)) << "Enter is never inserted";
  EXPECT_TRUE(text->enterPressed);
  Char(text, '1');
  EXPECT_FALSE(text->enterPressed);
  text->ChangeValue("42");
  SaveScreenshot(text, "cntextctrl");
}

TEST_F(FilteredText, SpacesAndLineBreaksAreUndone) {
  EventLog& changes = Log(wxEVT_TEXT);
  text->filterStyle = CNTextCtrl::kDigits;
  text->SetValue("12");
  // SetValue("12") sends a text event of its own. The log is emptied so that the count below
  // covers the "1 2" step alone.
  changes.ids.clear();
  changes.texts.clear();
  // The space fails the digits filter, so the control goes back to its last accepted text, "12".
  // That makes two changes inside the control, but just one event may reach the owner.
  text->SetValue("1 2");
  EXPECT_EQ(text->GetValue(), "12");
  ASSERT_EQ(changes.size(), 1u) << "the owner sees the restored text only";
  EXPECT_EQ(changes.texts[0], "12");

  text->filterStyle = 0;
  text->SetValue("a b");
  EXPECT_EQ(text->GetValue(), "a b") << "no filter: spaces stay";
  text->SetValue("a\nb");
  EXPECT_EQ(text->GetValue(), "a b") << "a line break is still undone";
}

TEST_F(FilteredText, PastedTextIsCheckedWhole) {
  text->filterStyle = CNTextCtrl::kDigits;
  ASSERT_TRUE(SetClipboard("12a"));
  EXPECT_FALSE(PasteAllowed(text));
  ASSERT_TRUE(SetClipboard("123"));
  EXPECT_TRUE(PasteAllowed(text));
  // A letter far into a long text is found too.
  ASSERT_TRUE(SetClipboard(wxString('7', 600) + "x"));
  EXPECT_FALSE(PasteAllowed(text));
  // 600 sevens fill positions 0 to 599, so the 'x' sits at zero-based index 600, which is what the
  // search returns.
  EXPECT_EQ(text->FindFirstInvalidChar(wxString('7', 600) + "x"), 600);
  // The clipboard still holds the 600 sevens and the 'x', so the real Paste below has a bad text
  // to refuse. ChangeValue puts in a known "5" without sending a text event.
  text->ChangeValue("5");
  text->Paste();
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(text->GetValue(), "5") << "a real paste keeps no letter";

  // The filter holds just a comma, yet the include list reads ",0123456789": the digits are added
  // after the given characters. So "1,2" may be pasted and "1;2" may not.
  text->SetCharFilter(wxArrayString(1, ","));
  text->filterStyle = CNTextCtrl::kIncludeList;
  EXPECT_EQ(text->GetIncludeList(), ",0123456789");
  ASSERT_TRUE(SetClipboard("1,2"));
  EXPECT_TRUE(PasteAllowed(text));
  ASSERT_TRUE(SetClipboard("1;2"));
  EXPECT_FALSE(PasteAllowed(text));
}

// MaxLengthToolTip needs no control, so this is a plain TEST without the window fixture. The
// second argument chooses the wording: 0 gives "chars", 0x20 gives "numeric".
TEST(MaxLengthHint, ByStyleAndLocale) {
  EXPECT_EQ(CNTextCtrl::MaxLengthToolTip(255, 0), "255 chars allowed.");
  EXPECT_EQ(CNTextCtrl::MaxLengthToolTip(8, 0x20), "8 numeric allowed.");
}

// Fixture for one UITabText row inside two nested panels. The nesting matters because the row
// reports to its grandparent, here list, whose menu commands are collected by id in commands.
class TabRow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The list makes its rows on one of its windows: it is their grandparent.
    list = new wxPanel(panel, wxID_ANY, wxPoint(0, 0), wxSize(500, 200));
    auto* rows = new wxPanel(list, wxID_ANY, wxPoint(0, 0), wxSize(500, 200));
    row = new UITabText(rows);
    // The widths add up to 100 + 250 + 120 = 470, which the layout test expects as the width of
    // the row.
    row->LayoutColumns({100, 250, 120});
    list->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    ShowAndSettle();
  }
  wxPanel* list = nullptr;
  UITabText* row = nullptr;
  std::vector<int> commands;
};

TEST_F(TabRow, PageEditsTellTheListFillingDoesNot) {
  EXPECT_FALSE(Char(row->m_pPageCtrl, 'x')) << "letters are refused";
  row->SetRowValues(3, "12", true, "Chapter 1", "e1", "e2", 1, 2, 3);
  EXPECT_TRUE(commands.empty()) << "filling sends nothing";
  // SetValue sends a text event, unlike ChangeValue, so it stands in for the user's typing. The
  // row answers a page that is not empty with a menu command of id ID_DIALOG_OK.
  row->m_pPageCtrl->SetValue("125");
  EXPECT_EQ(commands, std::vector<int>{ID_DIALOG_OK});
  row->m_pPageCtrl->SetValue("");
  EXPECT_EQ(commands.size(), 1u) << "an empty page sends nothing";
  row->m_pTabTextCtrl->SetValue("other");
  EXPECT_EQ(commands.size(), 1u) << "the tab text never does";
  // Neither this SetValue nor ChangeValue sends an event, so the count stays at 1 while the row
  // gets a page number again. The box's own event is therefore built by hand below, and it alone
  // brings the count to 2.
  row->m_pCheckBefore->SetValue(false);
  row->m_pPageCtrl->ChangeValue("9");
  wxCommandEvent box(wxEVT_CHECKBOX, row->m_pCheckBefore->GetId());
  box.SetEventObject(row->m_pCheckBefore);
  row->m_pCheckBefore->GetEventHandler()->ProcessEvent(box);
  EXPECT_EQ(commands.size(), 2u);

  row->SetRowValues(4, "1", true, "Tab", "one", "two", 7, 8, 9);
  SaveScreenshot(row, "uitabtext");
  // The -5 and "keep" values are markers: if they are still there after GetRowValues, the row did
  // not write to those outputs.
  int r = 0, n1 = -5, n2 = -5, n3 = -5;
  wxString page, tab, e1 = "keep", e2 = "keep";
  bool before = false;
  // With m_bHasExtra off, the extra strings and numbers are left out both ways. GetRowValues
  // leaves e1 and n1 as they were, and the later SetRowValues does not replace "one" with "new".
  row->m_bHasExtra = false;
  row->GetRowValues(r, page, before, tab, e1, e2, n1, n2, n3);
  EXPECT_EQ(r, 4);
  EXPECT_EQ(page, "1");
  EXPECT_TRUE(before);
  EXPECT_EQ(tab, "Tab");
  EXPECT_EQ(e1, "keep");
  EXPECT_EQ(n1, -5);
  row->SetRowValues(5, "2", false, "T", "new", "new", 0, 0, 0);
  EXPECT_EQ(row->m_strExtra1, "one") << "extra inputs are ignored";
}

TEST_F(TabRow, LayoutItemsAndLengthLimit) {
  EXPECT_EQ(row->m_pPageCtrl->GetSize().x, 60);
  EXPECT_EQ(row->m_pCheckBefore->GetSize().x, 94);
  // The height follows the font, five character heights plus 24, so it is computed from
  // m_iCharHeight and not written as a fixed number.
  EXPECT_EQ(row->GetSize(), wxSize(470, 5 * row->m_iCharHeight + 24));

  row->m_pCheckBefore->SetValue(true);
  wxListItem item;
  item.SetColumn(1);
  // The mask says which parts GetItem fills in. kHandleMask asks for the cell's control, which
  // comes back as a pointer in the item's data.
  item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_STATE | UITabText::kHandleMask);
  ASSERT_TRUE(row->GetItem(item));
  EXPECT_EQ(item.GetText(), "before");
  EXPECT_TRUE(item.GetState() & UITabText::kBeforeState);
  EXPECT_EQ(item.GetData(), reinterpret_cast<wxUIntPtr>(row->m_pCheckBefore));
  item.SetColumn(5);
  EXPECT_FALSE(row->GetItem(item));
  wxListItem title;
  EXPECT_TRUE(row->GetColumnTitle(2, title));
  EXPECT_EQ(title.GetText(), "Tab Text");
  // The columns are 0 to 2, so 3 is the first index out of range. The call must return false and
  // leave the caller's rectangle alone.
  wxRect rect(1, 2, 3, 4);
  EXPECT_FALSE(row->GetItemRect(3, rect));
  EXPECT_EQ(rect, wxRect(1, 2, 3, 4));

  // The text is filled right up to the limit of 255 with the caret at its end, so one more
  // character would be the 256th.
  row->m_pTabTextCtrl->ChangeValue(wxString('a', 255));
  row->m_pTabTextCtrl->SetInsertionPointEnd();
  EXPECT_FALSE(Char(row->m_pTabTextCtrl, 'b')) << "a 256th character is refused";
  // A text set whole passes through no character event, so this checks that the limit holds on
  // that way in as well.
  row->m_pTabTextCtrl->SetValue(wxString('c', 300));
  EXPECT_EQ(row->m_pTabTextCtrl->GetValue().length(), 255u);
}

TEST_F(TabRow, PastedPageNumbersKeepNoLetter) {
  row->SetRowValues(1, "12", true, "Chapter 1", "", "", 0, 0, 0);
  CNTextCtrl* page = row->m_pPageCtrl;
  // PressKey sends real key strokes to whichever window has the focus, so the page field must have
  // it first.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(page));
  // With the caret at the end, pasting "34" after "12" gives exactly "1234".
  page->SetInsertionPointEnd();
  ASSERT_TRUE(SetClipboard("34"));
  PressKey('V', wxMOD_CONTROL);
  SettlePaste();
  ASSERT_EQ(page->GetValue(), "1234") << "digits paste";
  ASSERT_TRUE(SetClipboard("34b"));
  PressKey('V', wxMOD_CONTROL);
  SettlePaste();
  EXPECT_EQ(page->GetValue(), "1234") << "Ctrl+V keeps no letter";

  // The middle button pastes the primary selection, with no paste event.
  ClearPrimaryAtEnd clear;
  ParkPointer();
  // The pointer is moved in screen coordinates, so the middle of the field's client area is
  // converted first.
  const wxPoint inside = page->ClientToScreen(wxPoint(page->GetClientSize().x / 2, page->GetClientSize().y / 2));
  ASSERT_TRUE(MovePointerTo(inside));
  ASSERT_TRUE(SetClipboard("56", true));
  wxUIActionSimulator().MouseClick(wxMOUSE_BTN_MIDDLE);
  // "1234" plus "56" makes six digits. The click may also move the caret, so where the new digits
  // land is not fixed: the test waits for the length and keeps the resulting text for the next
  // comparison.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->GetValue().length() == 6; }, 5000)) << page->GetValue();
  const wxString digits = page->GetValue();
  ASSERT_TRUE(SetClipboard("34b", true));
  wxUIActionSimulator().MouseClick(wxMOUSE_BTN_MIDDLE);
  SettlePaste();
  EXPECT_EQ(page->GetValue(), digits) << "a middle-click paste keeps no letter";
  ParkPointer();
}

TEST_F(TabRow, TabLeavesTheTabTextBothWays) {
  row->SetRowValues(1, "12", true, "Chapter 1", "", "", 0, 0, 0);
  // This button gives Tab a stop after the row, so that the walk can leave the tab text forwards
  // and come back into it from behind.
  auto* after = new wxButton(panel, wxID_ANY, "After", wxPoint(10, 220));
  ShowAndSettle();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(row->m_pPageCtrl));
  EXPECT_TRUE(WalkTab({{row->m_pCheckBefore, "Before box"}, {row->m_pTabTextCtrl, "tab text"}, {after, "After"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(after));
  // The false at the end turns the walk round, so the stops are listed in reverse order, from the
  // button back to the page field.
  EXPECT_TRUE(WalkTab({{row->m_pTabTextCtrl, "tab text"}, {row->m_pCheckBefore, "Before box"},
                       {row->m_pPageCtrl, "page"}},
                      false));
  EXPECT_EQ(row->m_pTabTextCtrl->GetValue(), "Chapter 1") << "no tab typed into the text";
  EXPECT_TRUE(qvtest::CheckLayout(row));
  EXPECT_TRUE(qvtest::SaveScreenshot(row, "uibase", "uitabtext", "normal"));
}

TEST_F(TabRow, WithoutAGrandparentClicksPass) {
  // The row's parent is a top-level frame without a parent of its own, so there is no grandparent
  // to tell about the click. The handler must cope with that null and skip the event. Destroying
  // the frame takes the row with it.
  auto* lone = new wxFrame(nullptr, wxID_ANY, "lone");
  auto* orphan = new UITabText(lone);
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetEventObject(orphan);
  EXPECT_FALSE(orphan->GetEventHandler()->ProcessEvent(click)) << "skipped on";
  lone->Destroy();
}

class SpinControl : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    spin = new CNSpinCtrl(panel, 820, wxPoint(10, 10), wxSize(120, -1));
    ShowAndSettle();
  }
  // Types the whole text as the user would leave it.
  void Type(const wxString& t) { spin->GetTextCtrl()->SetValue(t); }
  CNSpinCtrl* spin = nullptr;
};

TEST_F(SpinControl, DigitsLengthAndMinus) {
  EventLog& texts = Log(wxEVT_TEXT);
  spin->maxTextLength = 3;
  // With a limit of 3, "12" and "123" are accepted and "1234" falls back to "123".
  Type("12");
  Type("123");
  Type("1234");
  EXPECT_EQ(spin->GetTextValue(), "123");
  // A lone minus is within the length limit, but it is refused until the range reaches below zero,
  // as it does after SetRange(-10, 10).
  Type("-");
  EXPECT_EQ(spin->GetTextValue(), "123");
  ASSERT_GE(texts.size(), 2u);
  // Events that begin in the inner text control must reach the owner under the spin control's own
  // id, 820.
  for (int id : texts.ids) EXPECT_EQ(id, 820);
  spin->SetRange(-10, 10);
  spin->maxTextLength = -1;
  // "5-" and "--" are not numbers but are still kept: while the user types, the form of the number
  // is not enforced.
  for (const char* t : {"-5", "5-", "--"}) {
    Type(t);
    EXPECT_EQ(spin->GetTextValue(), t);
  }
  Type("");
  EXPECT_TRUE(spin->IsTextEmpty());

  // A text that is no number empties both the field and lastValidText, so the earlier text is not
  // brought back.
  spin->SetValueText("abc");
  EXPECT_TRUE(spin->lastValidText.empty());
  EXPECT_EQ(spin->GetTextValue(), "");
  const std::size_t before = texts.size();
  spin->SetValueText("7");
  EXPECT_EQ(spin->GetTextValue(), "7");
  EXPECT_EQ(texts.size(), before) << "a value set by program is not reported";
  SaveScreenshot(spin, "cnspinctrl");
}

TEST_F(SpinControl, LargerStepsAndClamping) {
  EventLog& texts = Log(wxEVT_TEXT);
  // One arrow step moves by spinStep: 10 goes up to 15 and back down to 10.
  spin->spinStep = 5;
  spin->SetValueText("10");
  spin->Spin(true);
  EXPECT_EQ(spin->GetValue(), 15);
  spin->Spin(false);
  EXPECT_EQ(spin->GetValue(), 10);
  EXPECT_EQ(texts.size(), 0u) << "arrow steps pass no text event on";

  spin->spinStep = 1;
  // 5 lies below the new range of 20 to 30. One step up lands on the minimum, 20, and not on 6.
  spin->SetValueText("5");
  spin->SetRange(20, 30);
  spin->Spin(true);
  EXPECT_EQ(spin->GetTextValue(), "20");
}

TEST_F(SpinControl, DisabledKeepsItsValueAndFocusIsTold) {
  int focus = 0;
  panel->Bind(EVT_CNSPIN_SETFOCUS, [&](wxNotifyEvent&) { ++focus; });
  spin->SetValueText("4");
  spin->Disable();
  // While the control is disabled, a typed text is replaced by the last valid one, "4".
  // SetValueText("") below empties that last text, so there is nothing to restore and the second
  // "9" stays.
  Type("9");
  EXPECT_EQ(spin->GetTextValue(), "4");
  spin->SetValueText("");
  Type("9");
  EXPECT_EQ(spin->GetTextValue(), "9") << "an empty last text takes the new one";
  spin->Enable();
  wxFocusEvent got(wxEVT_SET_FOCUS, spin->GetId());
  spin->GetEventHandler()->ProcessEvent(got);
  EXPECT_EQ(focus, 1);
}

// Fixture for a spin control that counts in hundredths: the limits 0 and 10000 stand for 0.00 and
// 100.00.
class DecimalSpin : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    spin = new CNFloatSpinCtrl(panel, 830, 0, 10000, "%.2f", wxPoint(10, 10));
    ShowAndSettle();
  }
  CNFloatSpinCtrl* spin = nullptr;
};

TEST_F(DecimalSpin, ScaledConversions) {
  // 0.125 * 100 = 12.5, and halves are rounded away from zero, to 13 and -13. Binary floating
  // point holds 0.125 exactly, so the result does not hang on a representation error.
  EXPECT_EQ(spin->DoubleToScaled(0.125), 13);
  EXPECT_EQ(spin->DoubleToScaled(-0.125), -13);
  EXPECT_DOUBLE_EQ(spin->ScaledToDouble(1250), 12.5);
  // 1.239 * 100 = 123.9 is cut to 123 here, where DoubleToScaled would round it to 124.
  EXPECT_EQ(spin->ToScaledTruncated(1.239), 123);
  double x = 1.0;
  // Half a unit of the last decimal is 0.005 for two decimals, so 1.0 becomes 1.005.
  spin->NudgeHalfUnit(x);
  EXPECT_DOUBLE_EQ(x, 1.005);
  // Scaled values stay in hundredths whatever the format; only the display and the step change.
  // With "%d", 199 is 1.99 and shows as "1", -150 shows as "-1" (cut towards zero), and one step
  // is 100 hundredths. With "%.1f" a step is 0.1, or 10 hundredths.
  EXPECT_EQ(spin->SetFormat("%d"), 1.0);
  EXPECT_EQ(spin->FormatScaled(199), "1");
  EXPECT_EQ(spin->FormatScaled(-150), "-1");
  EXPECT_EQ(spin->GetDigits(), 0u);
  EXPECT_DOUBLE_EQ(spin->GetIncrement(), 1.0);
  EXPECT_EQ(spin->GetStepScale(), 100);
  EXPECT_EQ(spin->SetFormat("%.1f"), 10.0);
  EXPECT_EQ(spin->GetStepScale(), 10);
}

TEST_F(DecimalSpin, RejectedTexts) {
  // The format allows two decimals, so "1.23" passes and "1.234" does not. A comma serves as the
  // decimal separator too, but a second separator of either kind is refused, as in "1,2.3". A sign
  // may only stand once and in front.
  struct {
    const char* text;
    bool rejected;
  } cases[] = {{"1.234", true}, {"1.23", false}, {"1-", true},  {"1.2.3", true}, {"abc", true},
               {"", false},      {"12", false},   {"--1", true}, {"1,23", false}, {"1,2.3", true},
               // The sign is the owner's to check when the field is left.
               {"-1", false},    {"+1", false},   {"+", false}};
  for (const auto& c : cases) EXPECT_EQ(spin->IsRejectedText(c.text), c.rejected) << c.text;
}

TEST_F(DecimalSpin, LabelToolTipAndBounds) {
  spin->SetToolTipPrefix("Range: ");
  // A label format without %s cannot show the range, so the range goes into the tooltip behind the
  // prefix. Once the format has %s, the range is shown in the label and the tooltip is removed.
  spin->SetLabelFormat("mm");
  EXPECT_EQ(spin->GetRangeLabel()->GetLabel(), "mm");
  ASSERT_TRUE(spin->GetToolTip());
  EXPECT_EQ(spin->GetToolTip()->GetTip(), "Range: (0.00-100.00)");
  spin->SetLabelFormat("from %s to %s");
  EXPECT_EQ(spin->GetRangeLabel()->GetLabel(), "Range: from 0.00 to 100.00");
  EXPECT_FALSE(spin->GetToolTip());
  // Just the first two %s are filled, with the minimum and the maximum. The %n and the third %s
  // stay as plain characters, so an odd format cannot read arguments that do not exist.
  spin->SetLabelFormat("%s %n %s %s");
  EXPECT_EQ(spin->GetRangeLabel()->GetLabel(), "Range: 0.00 %n 100.00 %s") << "filled as text";

  // 20000 hundredths are 200.00, above the maximum, so the value is held at 100.00.
  spin->SetValueScaled(20000);
  EXPECT_EQ(spin->GetTextValue(), "100.00");
  EXPECT_EQ(spin->GetInsertionPoint(), 0);
  SaveScreenshot(spin, "cnfloatspinctrl");
}

TEST_F(DecimalSpin, SpinningDownStopsAtAPositiveMinimum) {
  // In hundredths this is 10.00 to 50.00. The toolkit's own minimum stays at 0, so the control
  // itself has to stop the value at 10.00.
  spin->SetRange(1000, 5000);
  EXPECT_TRUE(spin->HasPositiveMin());
  EXPECT_DOUBLE_EQ(spin->GetDoubleMin(), 0.0) << "the toolkit's range reaches down to 0";
  EXPECT_DOUBLE_EQ(spin->GetDoubleMax(), 50.0);
  spin->SetValueScaled(1000);
  spin->Spin(false);
  // Waits for the text, as the control may put it right only once events have run.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return spin->GetTextValue() == "10.00"; }));
  spin->SetValueScaled(2000);
  // Above the minimum a step down is one hundredth: 20.00 becomes 19.99.
  spin->Spin(false);
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(spin->GetTextValue(), "19.99");
}

TEST(Bitmaps, FromMemory) {
  wxImage image(7, 5);
  image.SetRGB(wxRect(0, 0, 7, 5), 10, 200, 30);
  // AddHandler takes ownership of the handler, and the check keeps a second PNG handler from being
  // added when one is already registered.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryOutputStream out;
  ASSERT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
  std::vector<char> png(out.GetSize());
  out.CopyTo(png.data(), png.size());
  wxBitmap bitmap = BitmapFromMemory(png.data(), png.size());
  ASSERT_TRUE(bitmap.IsOk());
  EXPECT_EQ(bitmap.GetSize(), wxSize(7, 5));
  // Bytes of no image format, and then a null pointer with length 0, must both give an invalid
  // bitmap and not a crash.
  const char junk[] = "not an image at all";
  EXPECT_FALSE(BitmapFromMemory(junk, sizeof junk).IsOk());
  EXPECT_FALSE(BitmapFromMemory(nullptr, 0).IsOk());
}

TEST(RangeMessage, TranslationIsNeverAFormat) {
  std::vector<qvos::PromptRequest> seen;
  // The hook records each prompt and answers wxOK, so no message box opens and waits for a user.
  auto old = qvos::SetPromptHook([&](const qvos::PromptRequest& r) {
    seen.push_back(r);
    return wxOK;
  });
  ShowRangeErrorInt(nullptr, "Copies", 1, 999);
  qvtest::TempDir root;
  wxFileName::Mkdir(root.Path() + "/Resources/de", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  // The file pairs lines, the source text and then its translation. The German sentence carries
  // extra %d, %n and %s on purpose: they must come out as written.
  qvtest::WriteFile(root.Path() + "/Resources/de/qv.lan",
                    "Numeric value must be between %s and %s.\nZwischen %s und %s %d %n %s.\nError\nFehler\n");
  UILanguageManager manager;
  ASSERT_TRUE(manager.LoadLanguageFile(root.Path() + "/Resources/", wxLANGUAGE_GERMAN));
  // The upper limit is itself "%s". It has to appear in the message as text and must not be filled
  // in again.
  ShowRangeError(nullptr, "Copies", "1", "%s");
  // The language is cleared and the old hook put back before the checks, because ASSERT_EQ leaves
  // the test at once and the hook refers to the local seen.
  ClearTranslations();
  qvos::SetPromptHook(old);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, "Numeric value must be between 1 and 999.");
  EXPECT_EQ(seen[0].caption, "Error: Copies");
  EXPECT_EQ(seen[0].style, long(wxOK | wxICON_ERROR));
  EXPECT_EQ(seen[1].message, "Zwischen 1 und %s %d %n %s.");
  EXPECT_EQ(seen[1].caption, "Fehler: Copies");
}

// The kept measurements answer as a fresh device context does, apart for
// each font: a bolder or larger font, or the same text again after a change of
// theme, is measured anew.
TEST(Labels, KeptMeasurementsFollowTheFont) {
  const wxFont plain = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  const wxFont bold = plain.Bold(), big = plain.Scaled(2.0f);
  const auto fresh = [](const wxFont& font, const wxString& text) {
    // A memory device context needs a bitmap selected before it can measure. One pixel is enough,
    // since the text extent does not depend on the bitmap's size.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent(text);
  };
  const wxString text = "Letter (8.5 x 11 in)";
  // The second pass asks for texts that have already been measured, so kept answers are compared
  // as well. The plain font comes twice in the list to show that the bold and big ones did not
  // replace its entry.
  for (int pass = 0; pass < 2; ++pass)
    for (const wxFont* font : {&plain, &bold, &big, &plain})
      EXPECT_EQ(MeasureTextInFont(*font, text), fresh(*font, text)) << font->GetNativeFontInfoDesc();
  EXPECT_GT(MeasureTextInFont(big, text).x, MeasureTextInFont(plain, text).x);
  EXPECT_NE(MeasuringFontKey(plain), MeasuringFontKey(bold));
  EXPECT_EQ(MeasureTextInFont(plain, ""), fresh(plain, ""));
  // After everything kept is dropped, the same question must be measured anew with the same
  // result.
  ForgetMeasuredTexts();
  EXPECT_EQ(MeasureTextInFont(bold, text), fresh(bold, text));

  wxFrame* f = new wxFrame(nullptr, wxID_ANY, "measured");
  auto* label = new wxStaticText(f, wxID_ANY, "x");
  EXPECT_EQ(WindowTextExtent(label, text), label->GetTextExtent(text));
  // The label and the text stay the same and only the font changes, so an answer kept by text
  // alone would be wrong here.
  label->SetFont(big);
  EXPECT_EQ(WindowTextExtent(label, text), label->GetTextExtent(text)) << "kept apart by font";
  f->Destroy();
}

// A label made by NewStaticText is sized as a plain one (also when dressed in
// a font) and still resizes itself for a new text; one made not to resize
// keeps that.
TEST(Labels, MeasuredOnceAndStillResizing) {
  wxFrame* f = new wxFrame(nullptr, wxID_ANY, "labels");
  auto* plain = new wxStaticText(f, wxID_ANY, "Paper Size:");
  wxStaticText* made = NewStaticText(f, wxID_ANY, "Paper Size:");
  EXPECT_EQ(made->GetSize(), plain->GetSize());
  EXPECT_EQ(made->GetBestSize(), plain->GetBestSize());
  EXPECT_FALSE(made->HasFlag(wxST_NO_AUTORESIZE));
  made->SetLabel("A much longer paper size label:");
  EXPECT_GT(made->GetSize().x, plain->GetSize().x) << "resizes for a new text";

  // Dressed in a font, it is sized for its text in that font, as another
  // label dressed alike. (A plain label measured before it is given a font
  // keeps the toolkit's earlier answer, the smaller size.)
  const auto dressBold = [](wxStaticText& l) { l.SetFont(l.GetFont().Bold().Scaled(1.5f)); };
  wxStaticText* bold = NewStaticText(f, wxID_ANY, "Paper Size:", 0, "staticText", dressBold);
  // The same text and the same dressing a second time, so a size taken from a kept measurement
  // must equal the first one.
  wxStaticText* again = NewStaticText(f, wxID_ANY, "Paper Size:", 0, "staticText", dressBold);
  EXPECT_GE(bold->GetSize().x, bold->GetTextExtent("Paper Size:").x) << "sized in the font it was dressed in";
  EXPECT_GE(bold->GetSize().y, bold->GetTextExtent("Paper Size:").y);
  EXPECT_GT(bold->GetSize().x, plain->GetSize().x);
  EXPECT_EQ(again->GetSize(), bold->GetSize());
  EXPECT_EQ(bold->GetSize(), bold->GetBestSize());

  wxStaticText* fixed = NewStaticText(f, wxID_ANY, "Paper Size:", wxST_NO_AUTORESIZE);
  const wxSize before = fixed->GetSize();
  fixed->SetLabel("A much longer paper size label:");
  EXPECT_EQ(fixed->GetSize(), before);
  f->Destroy();
}

TEST(Labels, SmallFontAndMeasuring) {
  wxFrame* f = new wxFrame(nullptr, wxID_ANY, "labels");
  // The true asks for the small font, which the next line expects to be 8 points.
  wxStaticText* small = CreateStaticText(f, "Small", true);
  EXPECT_EQ(small->GetFont().GetPointSize(), 8);
  EXPECT_EQ(small->GetName(), "staticText");
  EXPECT_EQ(GetTextExtentForWindow(small, "abc").x, WindowTextMeasurer(small).TextWidth("abc"));
  wxString t = "a long label that does not fit";
  // ShortenTextToWidth changes t in place and returns true here, where the text had to be cut to
  // the width of "a long".
  EXPECT_TRUE(ShortenTextToWidth(t, GetTextExtentForWindow(small, "a long").x, small));
  EXPECT_TRUE(t.EndsWith("..."));
  // The + 1 turns "less than" into "at most": the shortened text with its dots may be as wide as
  // "a long..." but no wider.
  EXPECT_LT(GetTextExtentForWindow(small, t).x, GetTextExtentForWindow(small, "a long...").x + 1);
  f->Destroy();
}
