// The tab-text editor under a display in a test frame (its tab dialog comes
// with its own window): forty tabs with few row widgets, the scroll bar and
// the Tab key walking every tab, the look chosen by clicking a row's lines
// and picking from the popup by keys, one look for all tabs, the page check,
// and the automation view; a picture of each state.
#include <gtest/gtest.h>

#include <memory>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/quillset/ui/media/MediaGuiEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/media/QVTabPresets.h"
#include "quillset/ui/media/QVTabTextContainer.h"
#include "quillset/ui/media/QVUITabText.h"
#include "quillset/ui/media/QVUIMixedMediaListCtl.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/ThemeWalk.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/WindowChecks.h"

using namespace uictest;
using namespace mediagui;

namespace {

std::vector<StringPair> TabList(int absolute) {
  return {StringPair(L"*TabNum", IntToString(absolute)), StringPair(L"*Font", L"Helvetica"),
          StringPair(L"*Fontsize", L"12"), StringPair(L"*Color", L"0:0:0"), StringPair(L"*Rotation", L"0"),
          StringPair(L"*Align", L"center")};
}

// The row widget that shows that tab, or none.
wxString CellText(QVUITabText* editor, int item, int column, int textMax) {
  struct {
    autl::ListViewItem record;
    char16_t text[64];
  } buffer{};
  buffer.record.mask = 1;
  buffer.record.item = item;
  buffer.record.subItem = column;
  buffer.record.textMax = textMax;
  for (char16_t& c : buffer.text) c = u'#';
  if (editor->AutlQuery(autl::kLvmGetItemW, 0, 0, &buffer, sizeof buffer) != 1) return "(none)";
  return qvtext::FromUtf16(buffer.text);
}

}  // namespace

class TabTextGui : public PromptingTest {
 protected:
  void SetUp() override {
    PromptingTest::SetUp();
    Start(sessiontest::kModeOPD, 1);
    AnswerBoxes();
  }
  // A frame with the editor over that many tabs, in sets of ten.
  void Build(int tabs) {
    frame = new wxFrame(nullptr, wxID_ANY, "tabs", wxPoint(30, 30), wxSize(760, 330));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxArrayString titles;
    titles.push_back("Page Number");
    titles.push_back("Tab Text");
    titles.push_back("Text Attributes");
    container = new QVTabTextContainer(kInstance, frame, titles, 240, wxSize(720, 290));
    sizer->Add(container, 1, wxEXPAND | wxALL, 8);
    frame->SetSizer(sizer);
    editor = container->GetEditor();
    editor->SetTabsPerSet(10);
    editor->SetFontNames({L"Helvetica", L"Courier", L"Times"});
    editor->SetFontSizes({L"10", L"12", L"14"});
    for (int i = 0; i < tabs; ++i) editor->AddRow(i + 1, L"Tab " + IntToString(i + 1), TabList(i + 1), true, true);
    frame->Show();
    frame->Raise();
    Pump();
    editor->RefreshLayout();
    Pump();
  }
  void TearDown() override {
    if (frame) frame->Destroy();
    PromptingTest::TearDown();
  }
  // Clicks the attribute line and presses the keys in its chooser; false
  // when no chooser opened.
  bool ChooseByKeys(UITabText* widget, int attribute, const std::vector<int>& keys,
                    const std::function<void(QVDlgPopup*)>& look = nullptr) {
    return InDialog<QVDlgPopup>([&] { ClickAttribute(editor, widget, attribute); },
                                [&](QVDlgPopup* popup) {
                                  if (look) look(popup);
                                  EXPECT_TRUE(qvtest::FocusWithKeyboard(popup->GetChoiceList()));
                                  for (int key : keys) qvtest::PressKey(key);
                                });
  }

  wxFrame* frame = nullptr;
  QVTabTextContainer* container = nullptr;
  QVUITabText* editor = nullptr;
};

TEST_F(TabTextGui, FortyTabsLiveInAFewRowWidgetsThatTheScrollBarAndTheTabKeyMove) {
  Build(40);
  EXPECT_EQ(editor->GetRowCount(), 40);
  const int widgets = int(editor->GetRowWidgets().size());
  EXPECT_GE(widgets, 2);
  EXPECT_LE(widgets, 8) << "only the rows that fit, and one or two more";
  ASSERT_NE(container->GetScrollBar(), nullptr);
  EXPECT_TRUE(container->GetScrollBar()->IsShown()) << "forty rows do not fit";
  EXPECT_EQ(WidgetOfRow(editor, 0)->m_iRow, 1);
  EXPECT_EQ(WidgetOfRow(editor, 0)->m_pPageCtrl->GetValue(), "1");
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "top"));

  // Tab numbers run in sets of ten.
  editor->ScrollToRow(12);
  Pump();
  ASSERT_NE(WidgetOfRow(editor, 12), nullptr);
  EXPECT_EQ(WidgetOfRow(editor, 12)->m_iRow, 3);
  EXPECT_EQ(WidgetOfRow(editor, 12)->m_pTabTextCtrl->GetValue(), "Tab 13");

  // The last row is reached; the widgets were reloaded, not added.
  editor->ScrollToRow(39);
  Pump();
  ASSERT_NE(WidgetOfRow(editor, 39), nullptr);
  EXPECT_EQ(WidgetOfRow(editor, 39)->m_pPageCtrl->GetValue(), "40");
  EXPECT_EQ(int(editor->GetRowWidgets().size()), widgets);
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "bottom"));

  // Typing into a row and scrolling away keeps the text in the tab's record.
  UITabText* last = WidgetOfRow(editor, 39);
  qvtest::ClickOn(last->m_pTabTextCtrl);
  Pump();
  ASSERT_EQ(wxWindow::FindFocus(), last->m_pTabTextCtrl);
  qvtest::TypeOver("Index");
  editor->ScrollToRow(0);
  Pump();
  EXPECT_EQ(editor->GetRows()[39].tabText, String(L"Index"));

  // Tab from the last attribute of the last row in view walks to the next
  // tab, which scrolls whole into view with the focus in its page field.
  int lastShown = editor->GetTopRow();
  while (WidgetOfRow(editor, lastShown + 1) &&
         WidgetOfRow(editor, lastShown + 1)->GetPosition().y + editor->GetRowHeight() <= editor->GetVisibleHeight())
    ++lastShown;
  wxWindow* alignment = editor->GetAttributeField(WidgetOfRow(editor, lastShown), 4);
  ASSERT_NE(alignment, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(alignment));
  qvtest::PressKey(WXK_TAB);
  Pump();
  UITabText* next = WidgetOfRow(editor, lastShown + 1);
  ASSERT_NE(next, nullptr);
  wxWindow* focus = wxWindow::FindFocus();
  EXPECT_TRUE(focus == next->m_pPageCtrl || (focus && focus->GetParent() == next->m_pPageCtrl))
      << "the next tab's page field";
  EXPECT_GT(editor->GetOffset(), 0) << "the rows moved up";
  EXPECT_LE(next->GetPosition().y + editor->GetRowHeight(), editor->GetVisibleHeight()) << "whole in view";
  // Shift+Tab walks back to the alignment of the tab before.
  qvtest::PressKey(WXK_TAB, wxMOD_SHIFT);
  Pump();
  EXPECT_EQ(wxWindow::FindFocus(), editor->GetAttributeField(WidgetOfRow(editor, lastShown), 4));
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "walked"));
}

TEST_F(TabTextGui, TwoTabsFitWithoutTheScrollBar) {
  // Rows that scroll stand partly outside the rows panel by design; two
  // tabs fit whole, and their layout is checked.
  Build(2);
  EXPECT_EQ(editor->GetRowWidgets().size(), 2u);
  EXPECT_FALSE(container->GetScrollBar()->IsShown());
  EXPECT_TRUE(qvtest::CheckLayout(frame));
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "two"));
  // Tab walks page, "Before", text, each attribute, then the next tab; and
  // round the whole editor and back.
  UITabText* a = WidgetOfRow(editor, 0);
  UITabText* b = WidgetOfRow(editor, 1);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(a->m_pPageCtrl));
  std::vector<qvtest::TabStop> stops{{a->m_pCheckBefore, "Before"}, {a->m_pTabTextCtrl, "text"}};
  const char* const names[] = {"font", "size", "colour", "rotation", "alignment"};
  for (int attribute = 0; attribute < 5; ++attribute) {
    wxWindow* field = editor->GetAttributeField(a, attribute);
    ASSERT_NE(field, nullptr);
    if (field->IsShown()) stops.push_back({field, names[attribute]});
  }
  EXPECT_GE(stops.size(), 6u);
  stops.push_back({b->m_pPageCtrl, "page 2"});
  EXPECT_TRUE(qvtest::WalkTab(stops));
  EXPECT_TRUE(qvtest::TabReachesEveryControl(frame));
}

// By keys alone: each attribute of a tab is reached by Tab, named and told
// by its value, and opened by Space, Enter, Alt+Down or F4; the value chosen
// in its chooser is the tab's, and the field tells it.
TEST_F(TabTextGui, EachAttributeOfATabIsReachedAndChosenByKeys) {
  Build(2);
  UITabText* first = WidgetOfRow(editor, 0);
  ASSERT_NE(first, nullptr);
  struct Case {
    int attribute;
    int key;
    int modifiers;
    const char* label;
    const char* before;
    int move;  // the key that moves to the next choice in the chooser
    const char* after;
  };
  const Case cases[] = {{0, WXK_SPACE, 0, "Font", "Helvetica", WXK_DOWN, "Courier"},
                        {1, WXK_RETURN, 0, "Size", "12", WXK_DOWN, "14"},
                        {3, WXK_DOWN, wxMOD_ALT, "Rotation", "0", WXK_UP, "90"},
                        {4, WXK_F4, 0, "Alignment", "center", WXK_DOWN, "right"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    wxWindow* field = editor->GetAttributeField(first, c.attribute);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsShown());
    EXPECT_TRUE(editor->GetAttributeLabels()[std::size_t(c.attribute)].Contains(c.label));
    EXPECT_EQ(qvui::GetReaderValue(field), c.before);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(field));
    bool opened = InDialog<QVDlgPopup>([&] { qvtest::PressKey(c.key, c.modifiers); },
                                       [&](QVDlgPopup* popup) {
                                         EXPECT_TRUE(qvtest::FocusWithKeyboard(popup->GetChoiceList()));
                                         qvtest::PressKey(c.move);
                                         qvtest::PressKey(WXK_RETURN);
                                       });
    ASSERT_TRUE(opened);
    Pump();
    EXPECT_EQ(qvui::GetReaderValue(field), c.after);
    EXPECT_EQ(wxWindow::FindFocus(), field) << "the focus stays on the attribute";
  }
  const qvmedia::TabTextRow& row = editor->GetRows()[0];
  EXPECT_EQ(row.style.m_szFontName, String(L"Courier"));
  EXPECT_EQ(row.style.m_szFontSize, String(L"14"));
  EXPECT_EQ(row.style.m_iRotation, 1) << "90 degrees";
  EXPECT_EQ(row.style.m_iAlign, 2);
  EXPECT_EQ(editor->GetRows()[1].style.m_szFontName, String(L"Helvetica")) << "one tab only";
  // A letter typed on an attribute opens nothing and changes nothing.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(editor->GetAttributeField(first, 0)));
  qvtest::PressKey('x');
  Pump();
  EXPECT_FALSE(qvtest::AnyModalDialog());
  EXPECT_EQ(editor->GetRows()[0].style.m_szFontName, String(L"Courier"));
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "attribute-focused"));
}

TEST_F(TabTextGui, AClickOnALineOpensItsChooserAndOneLookCanServeEveryTab) {
  Build(40);
  UITabText* first = WidgetOfRow(editor, 0);
  ASSERT_NE(first, nullptr);
  // The font line: Down and Enter pick the next font.
  ASSERT_TRUE(ChooseByKeys(first, 0, {WXK_DOWN, WXK_RETURN}, [](QVDlgPopup* popup) {
    EXPECT_EQ(popup->GetChoice(), 0) << "the row's font is selected";
    EXPECT_TRUE(qvtest::SaveScreenshot(popup, "media", "tabtext", "fontchooser"));
  }));
  Pump();
  EXPECT_EQ(editor->GetRows()[0].style.m_szFontName, String(L"Courier"));
  EXPECT_EQ(editor->GetRows()[1].style.m_szFontName, String(L"Helvetica")) << "one tab only";
  EXPECT_FALSE(editor->AreAllStylesEqual());

  // Escape in the alignment chooser keeps the alignment.
  ASSERT_TRUE(ChooseByKeys(first, 4, {WXK_DOWN, WXK_ESCAPE}));
  EXPECT_EQ(editor->GetRows()[0].style.m_iAlign, 1) << "still centred";

  // With one look for all, the first tab's look goes to every tab and a
  // further choice too.
  editor->SetSameAttributesForAll(true);
  EXPECT_TRUE(editor->AreAllStylesEqual());
  EXPECT_EQ(editor->GetRows()[39].style.m_szFontName, String(L"Courier"));
  ASSERT_TRUE(ChooseByKeys(first, 1, {WXK_DOWN, WXK_RETURN}));
  EXPECT_EQ(editor->GetRows()[25].style.m_szFontSize, String(L"14"));
  EXPECT_TRUE(editor->AreAllStylesEqual());
  std::vector<StringPair> style;
  editor->GetRowStyle(30, style);
  EXPECT_EQ(FindPairValue(style, L"*Font"), String(L"Courier"));
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "samelook"));
}

// At scale 2 the rotation chooser's samples, the rotated letters drawn into
// pictures, have the scale's pixels on the screen, at their size at scale 1.
TEST_F(TabTextGui, TheRotationChoosersSamplesHaveTheScalesPixels) {
  wxSize atScaleOne, sampleAtScaleOne;
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    std::unique_ptr<qvtest::ScaleScope> scope;
    if (scale == 2) scope = std::make_unique<qvtest::ScaleScope>(2);
    Build(2);
    UITabText* first = WidgetOfRow(editor, 0);
    ASSERT_NE(first, nullptr);
    const int rotation = editor->GetRows()[0].style.m_iRotation;
    const wxBitmap sample = editor->MakeRotationBitmap(1);
    ASSERT_TRUE(sample.IsOk());
    if (scale == 1) {
      sampleAtScaleOne = sample.GetSize();
    } else {
      EXPECT_EQ(sample.GetScaleFactor(), 2.0);
      EXPECT_EQ(sample.GetSize(), sampleAtScaleOne * 2) << "the scale's pixels";
      EXPECT_EQ(sample.GetLogicalSize(), sampleAtScaleOne);
      EXPECT_TRUE(qvtest::DrawnWithDevicePixels(sample.ConvertToImage()));
    }
    ASSERT_TRUE(ChooseByKeys(first, 3, {WXK_ESCAPE}, [&](QVDlgPopup* popup) {
      wxWindow* list = popup->GetChoiceList();
      if (scale == 1) {
        atScaleOne = list->GetSize();
        return;
      }
      EXPECT_EQ(list->GetSize(), atScaleOne);
      EXPECT_TRUE(qvtest::ScreenShowsDevicePixels(list));
      EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(popup), "media", "tabtext", "rotationchooser-x2"));
    }));
    Pump();
    EXPECT_EQ(editor->GetRows()[0].style.m_iRotation, rotation) << "Escape keeps the rotation";
    frame->Destroy();
    frame = nullptr;
    Pump();
  }
}

TEST_F(TabTextGui, ATabWithoutAPageIsShownWithItsFieldAndTheAutomationViewReadsTheRows) {
  Build(40);
  std::vector<String> references;
  editor->GetPageReferences(references);
  ASSERT_EQ(references.size(), 40u);
  wxTextCtrl* focus = nullptr;
  EXPECT_TRUE(editor->ValidatePages(focus));
  EXPECT_TRUE(Prompts().empty());

  // Row 30 loses its page while shown, then scrolls away.
  editor->ScrollToRow(30);
  Pump();
  // The row's field is clicked once it stands on the screen, and the focus
  // is waited for: a busy display server takes a while to place both.
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    auto* row = WidgetOfRow(editor, 30);
    return row && row->m_pPageCtrl->IsShownOnScreen();
  }, 2000));
  ASSERT_TRUE(qvtest::ActivateWindow(frame));
  // A click may land before the display server has moved the scrolled row's
  // field under the pointer; like a person, the test clicks again.
  bool focused = false;
  for (int attempt = 0; attempt < 4 && !focused; ++attempt) {
    Pump();
    qvtest::ClickOn(WidgetOfRow(editor, 30)->m_pPageCtrl);
    focused = qvtest::PumpUntil([&] { return wxWindow::FindFocus() == WidgetOfRow(editor, 30)->m_pPageCtrl; }, 1000);
  }
  ASSERT_TRUE(focused);
  qvtest::SelectAllByKeys();
  qvtest::PressKey(WXK_DELETE);
  ASSERT_EQ(WidgetOfRow(editor, 30)->m_pPageCtrl->GetValue(), "");
  editor->ScrollToRow(0);
  Pump();
  EXPECT_FALSE(editor->ValidatePages(focus));
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(Prompts()[0], "Error: Invalid Page Number.");
  ASSERT_NE(WidgetOfRow(editor, 30), nullptr) << "the tab was scrolled into view";
  EXPECT_EQ(focus, WidgetOfRow(editor, 30)->m_pPageCtrl);
  String page;
  bool before = false;
  std::vector<StringPair> list;
  editor->GetRow(31, list, page, before);
  EXPECT_EQ(page, String(L"32"));
  EXPECT_TRUE(before);

  // Eight columns, one item per row widget; the cells of the shown rows.
  EXPECT_EQ(editor->AutlQuery(autl::kHdmGetItemCount, 0, 0, nullptr, 0), 8);
  EXPECT_EQ(editor->AutlQuery(autl::kLvmGetItemCount, 0, 0, nullptr, 0), long(editor->GetRowWidgets().size()));
  EXPECT_NE(editor->AutlQuery(autl::kLvmGetHeader, 0, 0, nullptr, 0), 0);
  const int k = 30 - editor->GetTopRow();
  EXPECT_EQ(CellText(editor, k, 3, 64), "Helvetica");
  EXPECT_EQ(CellText(editor, k, 4, 64), "12");
  // A room of three characters holds two and the end.
  EXPECT_EQ(CellText(editor, k, 3, 3), "He");
  EXPECT_EQ(CellText(editor, 99, 3, 64), "(none)") << "no such row widget";
  // "AUTL_MESSAGE" names the list; eight characters need room for nine.
  for (std::uint16_t capacity : {8, 9}) {
    char16_t name[16] = {};
    name[0] = capacity;
    EXPECT_EQ(SendAutlQuery(editor, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name),
              capacity == 9 ? 1 : 0);
    if (capacity == 9) EXPECT_EQ(qvtext::FromUtf16(name), "ListCtrl");
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "nopage"));
}

TEST_F(TabTextGui, OnAMonochromePrinterTheColourLineOffersNoChooser) {
  M().m_bColorDevice = false;
  Build(2);
  EXPECT_EQ(editor->GetColourNames().size(), 1u) << "black only";
  EXPECT_FALSE(ChooseByKeys(WidgetOfRow(editor, 0), 2, {WXK_ESCAPE})) << "no chooser for the colour";
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "monochrome"));
}

TEST_F(TabTextGui, FiveTabsGetTheirPagesTextsAndOneFontAndTheListsComeBack) {
  Build(5);
  const char* pages[5] = {"2", "5", "9", "12", "20"};
  for (int i = 0; i < 5; ++i) {
    // The tab in view whole, so that the focus moves no row.
    editor->ScrollToRow(i);
    Pump();
    UITabText* row = WidgetOfRow(editor, i);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(row->m_pPageCtrl));
    qvtest::TypeOver(pages[i]);
    qvtest::PressKey(WXK_TAB);
    qvtest::PressKey(WXK_SPACE);  // "Before" off
    qvtest::PressKey(WXK_TAB);
    qvtest::TypeOver(wxString::Format("Part %d", i + 1));
  }
  editor->SetSameAttributesForAll(true);
  // With one look for all, the first tab alone shows the lines.
  editor->ScrollToRow(0);
  Pump();
  EXPECT_FALSE(WidgetOfRow(editor, 1)->m_bHasExtra);
  EXPECT_TRUE(ChooseByKeys(WidgetOfRow(editor, 0), 0, {WXK_END, WXK_RETURN}));
  wxTextCtrl* focus = nullptr;
  EXPECT_TRUE(editor->ValidatePages(focus));
  for (int i = 0; i < 5; ++i) {
    std::vector<StringPair> list;
    String page;
    bool before = true;
    editor->GetRow(i, list, page, before);
    EXPECT_EQ(U(page), pages[i]);
    EXPECT_FALSE(before);
    EXPECT_EQ(U(FindPairValue(list, L"*TabNum")), std::to_string(i + 1));
    EXPECT_EQ(U(FindPairValue(list, L"*Text")), "Part " + std::to_string(i + 1));
    EXPECT_EQ(U(FindPairValue(list, L"*Font")), "Times") << "one font for all";
  }
  std::vector<String> references;
  editor->GetPageReferences(references);
  ASSERT_EQ(references.size(), 5u);
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "media", "tabtext", "fivetabs"));
}

TEST_F(TabTextGui, TabPresetsChangeNoSettingAndLeadWithTheTabsInASet) {
  ASSERT_EQ(M().AddJobTemplate(L"Five tabs", {StringPair(L"TabsInSet", L"5"), StringPair(L"*ZQMediaType", L"Gloss")},
                               KeyValuePairList()),
            ZQ_OK);
  QVTabPresets presets(kInstance, String());
  const String before = Now(L"*ZQMediaType");
  presets.ApplyPreset(L"Five tabs", 0);
  EXPECT_EQ(Now(L"*ZQMediaType"), before) << "the tab dialog applies presets itself";
  std::vector<String> lines;
  int status = ZQJobTemplateInfo::kJobTemplate;
  presets.DescribePreset(L"Five tabs", lines, status);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(U(lines[0]), "   Number of tabs in a set: 5");
}
