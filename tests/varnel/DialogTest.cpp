// The removal dialog and the About window under a display.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include "tests/varnel/TestSandbox.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/WindowChecks.h"
#include "varnel/App.h"
#include "varnel/Resources.h"
#include "varnel/ui/SplashScreen.h"
#include "varnel/ui/VarnelDlg.h"

using namespace vtest;
using namespace varnel;
using namespace varnel::ui;

namespace {

// Answers every message box and keeps what it was asked.
class Boxes {
 public:
  // Without an answer function every box gets IDOK. The hook captures `this`, so the object has to
  // stay where it was made; a copy would leave the hook writing to the first one.
  explicit Boxes(std::function<int(const MessageBoxRequest&)> answer = nullptr)
      : m_answer(std::move(answer)) {
    m_old = SetMessageBoxHook([this](const MessageBoxRequest& r) {
      // The request is stored before the answer function runs, so that function already finds the
      // current box in `seen`.
      seen.push_back(r);
      return m_answer ? m_answer(r) : IDOK;
    });
  }
  // Puts back the hook that was there before. Nested objects must therefore end in the reverse
  // order of their making, as local variables do.
  ~Boxes() { SetMessageBoxHook(m_old); }
  std::vector<MessageBoxRequest> seen;

 private:
  std::function<int(const MessageBoxRequest&)> m_answer;
  MessageBoxHook m_old;
};

wxString Text(int id) { return ToWx(Resources::Current().String(id)); }

// The dialog made and shown, so that a person's input reaches it.
::testing::AssertionResult Shown(CVarnelDlg& dlg) {
  // The dialog is created without DoModal, so control stays with the test, which has to pump the
  // events itself.
  if (!dlg.Create()) return ::testing::AssertionFailure() << "not made";
  dlg.Show();
  qvtest::PumpEvents();
  // Keys go to the window with the focus, so without it later steps would fail for a reason hard
  // to see. The returned text names the step that failed.
  if (!qvtest::ActivateWindow(&dlg)) return ::testing::AssertionFailure() << "no input focus";
  return ::testing::AssertionSuccess();
}

// A button clicked with the mouse.
void Click(wxWindow* control) {
  // An ASSERT inside a helper leaves only the helper. The calling test goes on with the failure
  // recorded.
  ASSERT_TRUE(qvtest::ClickButton(control));
  qvtest::PumpEvents();
}

// A printer's row checked or cleared by keys (the row reached, then Space).
void SetChecked(CVarnelDlg& dlg, unsigned item, bool checked) {
  // `item` is the row in the sorted list (0 Hall, 1 Lab, 2 Office), not the position in
  // `sb.state.printers`.
  ASSERT_TRUE(qvtest::SetListCheckByKeys(dlg.m_lstPrinters, item, checked)) << item;
  qvtest::PumpEvents();
}

// The delete-all box pressed by Space when it shows the other state (a
// warning may keep it as it was).
void SetDeleteAll(CVarnelDlg& dlg, bool checked) {
  // Space toggles the box, so pressing it in the wanted state would do the opposite.
  if (dlg.m_btnDeleteAll->GetValue() == checked) return;
  ASSERT_TRUE(qvtest::PressByKeys(dlg.m_btnDeleteAll));
  qvtest::PumpEvents();
}

std::vector<wxString> Items(const wxListBox* list) {
  std::vector<wxString> out;
  for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(list->GetString(i));
  return out;
}


// SetUp adds the three printers but leaves `sb.Open()` to the tests, because some of them first
// add jobs, a driver or a language module.
class Dialog : public ::testing::Test {
 protected:
  void SetUp() override {
    sb.AddOfficeLabAndHall();
  }
  TestSandbox sb;
};

}  // namespace

TEST(DialogStart, WithoutPrintersTheDialogEndsAtOnce) {
  TestSandbox sb;
  sb.Open();
  Boxes boxes;
  CVarnelDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDNO);
  // Exactly one box: without printers the dialog ends before the warning about open applications
  // is asked.
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text, Text(IDS_NO_PRINTERS));
  EXPECT_EQ(boxes.seen[0].caption, "Varnel");
  EXPECT_EQ(boxes.seen[0].style, unsigned(MB_ICONERROR));
  EXPECT_FALSE(dlg.IsShown());
}

TEST_F(Dialog, CancelInTheStartWarningRemovesNothing) {
  sb.Open();
  Boxes boxes([](const MessageBoxRequest&) { return IDCANCEL; });
  CVarnelDlg dlg;
  // Cancel gives the same result as a machine without printers, so the caller cannot tell the two
  // apart by it.
  EXPECT_EQ(dlg.DoModal(), IDNO);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text, Text(IDS_CLOSE_APPLICATIONS));
  // MB_DEFBUTTON2 makes Cancel the default, so pressing Enter without reading removes nothing.
  EXPECT_EQ(boxes.seen[0].style, unsigned(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2));
  sb.Reload();
  EXPECT_EQ(sb.state.printers.size(), 3u);
  // The printers being there is not enough: an empty journal shows that no recorded system call
  // was made either.
  EXPECT_TRUE(sb.state.journal.empty());
}

TEST_F(Dialog, TemplateControlsAndList) {
  sb.Open();
  Boxes boxes;
  CVarnelDlg dlg;
  ASSERT_TRUE(dlg.Create());
  EXPECT_EQ(dlg.GetTitle(), "Varnel");
  for (int id : {int(IDC_PRINTERS), int(IDC_DELETE_SELECTED), int(IDC_DELETE_ALL), int(IDC_DELETED), int(IDC_TOGGLE),
                 int(IDC_DELETED_LABEL), int(IDM_ABOUTBOX), int(IDC_EXIT)})
    EXPECT_NE(dlg.GetDlgItem(id), nullptr) << id;
  EXPECT_EQ(dlg.GetDlgItem(IDC_DELETE_SELECTED)->GetLabel(), "Delete the Selected Printers");
  EXPECT_EQ(dlg.m_btnExit->GetLabel(), "Exit");
  // One unchecked item per printer, a blank before the name, sorted.
  EXPECT_EQ(Items(dlg.m_lstPrinters), (std::vector<wxString>{" Hall", " Lab", " Office"}));
  EXPECT_EQ(dlg.CountCheckedPrinters(), 0);
}

TEST_F(Dialog, CheckRulesOfTheDeleteAllBox) {
  sb.Open();
  // Captured by reference, so the test can change the reply between steps without setting a new
  // hook.
  int answer = IDOK;
  Boxes boxes([&](const MessageBoxRequest&) { return answer; });
  CVarnelDlg dlg;
  ASSERT_TRUE(Shown(dlg));
  // Drops what was asked while the dialog opened; the counts below start from here.
  boxes.seen.clear();
  for (unsigned i = 0; i < 3; ++i) SetChecked(dlg, i, true);
  // Checking all rows by hand brings one notice, after the third, and does not set the delete-all
  // box. That box is set only through its own warning.
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text, Text(IDS_ALL_CHECKED));
  EXPECT_FALSE(dlg.m_btnDeleteAll->GetValue());

  // Leaves two rows checked, so that Cancel below can be told apart from both "all" and "none".
  SetChecked(dlg, 1, false);
  answer = IDCANCEL;
  SetDeleteAll(dlg, true);
  EXPECT_EQ(boxes.seen.back().text, Text(IDS_DELETE_ALL_WARNING));
  EXPECT_EQ(boxes.seen.back().style, unsigned(MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2));
  EXPECT_FALSE(dlg.m_btnDeleteAll->GetValue());
  EXPECT_EQ(dlg.CountCheckedPrinters(), 2) << "Cancel leaves the checks as they were";

  answer = IDOK;
  SetDeleteAll(dlg, true);
  EXPECT_TRUE(dlg.m_btnDeleteAll->GetValue());
  EXPECT_EQ(dlg.CountCheckedPrinters(), 3);
  // Clearing one row clears the delete-all box too, since "all" is no longer true.
  SetChecked(dlg, 0, false);
  EXPECT_FALSE(dlg.m_btnDeleteAll->GetValue());
  SetDeleteAll(dlg, true);
  // Clearing the box itself clears every row, unlike clearing a row, which leaves the other rows
  // alone.
  SetDeleteAll(dlg, false);
  EXPECT_EQ(dlg.CountCheckedPrinters(), 0);
}

TEST_F(Dialog, NothingCheckedOrAnyPrinterBusyRemovesNothing) {
  // These indexes follow the order in which the printers were added, while the dialog's rows are
  // sorted. Index 2 is Hall here, but row 2 is Office.
  sb.state.printers[1].jobs.push_back(winsim::Job{u"a", false});  // Lab
  sb.state.printers[2].jobs.push_back(winsim::Job{u"b", true});   // Hall
  sb.Open();
  Boxes boxes;
  CVarnelDlg dlg;
  ASSERT_TRUE(Shown(dlg));
  boxes.seen.clear();
  Click(dlg.m_btnDelete);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text, Text(IDS_NONE_SELECTED));

  SetChecked(dlg, 2, true);  // Office, which is idle
  Click(dlg.m_btnDelete);
  ASSERT_EQ(boxes.seen.size(), 2u);
  // Any busy printer blocks the removal, even when only an idle one is checked. All busy ones are
  // named in sorted order, each with "-> " and two newlines, whichever value their job's flag has.
  EXPECT_EQ(boxes.seen[1].text, Text(IDS_PRINTERS_BUSY) + "-> Hall\n\n-> Lab\n\n");
  EXPECT_EQ(boxes.seen[1].style, unsigned(MB_ICONERROR));
  // The refusal comes before the removal starts, so the dialog has to be usable again at once.
  EXPECT_FALSE(dlg.IsRemoving());
  EXPECT_TRUE(dlg.m_btnDelete->IsEnabled());
  sb.Reload();
  EXPECT_EQ(sb.state.printers.size(), 3u);
}

TEST_F(Dialog, DeletedListFoldsOutAndButtonsFollowTheBottom) {
  sb.Open();
  Boxes boxes;
  CVarnelDlg dlg;
  ASSERT_TRUE(Shown(dlg));
  wxWindow* about = dlg.GetDlgItem(IDM_ABOUTBOX);
  // GetBottom is the last row of pixels inside the control, hence the extra 1. With a client
  // height of 300 and a button from 265 to 289, the gap is 300 - 289 - 1 = 10.
  auto bottomGap = [&](wxWindow* w) { return dlg.GetClientSize().y - w->GetRect().GetBottom() - 1; };
  EXPECT_EQ(dlg.m_btnToggle->GetLabel(), "+");
  EXPECT_FALSE(dlg.m_lstDeleted->IsShown());
  EXPECT_FALSE(dlg.GetDlgItem(IDC_DELETED_LABEL)->IsShown());
  EXPECT_EQ(bottomGap(about), 10);
  EXPECT_EQ(bottomGap(dlg.m_btnExit), 10);
  // Kept to show that folding out and in again brings back the exact height, with no drift.
  const int collapsed = dlg.GetClientSize().y;

  Click(dlg.m_btnToggle);
  EXPECT_EQ(dlg.m_btnToggle->GetLabel(), "-");
  EXPECT_TRUE(dlg.m_lstDeleted->IsShown());
  EXPECT_TRUE(dlg.GetDlgItem(IDC_DELETED_LABEL)->IsShown());
  // The window grows by the height of the printer list plus 20 pixels, and the bottom buttons move
  // down by the same amount.
  EXPECT_EQ(dlg.GetClientSize().y, collapsed + dlg.m_lstPrinters->GetSize().y + 20);
  EXPECT_EQ(bottomGap(about), 10);
  EXPECT_EQ(bottomGap(dlg.m_btnExit), 10);
  EXPECT_GT(about->GetRect().y, dlg.m_lstDeleted->GetRect().GetBottom());

  Click(dlg.m_btnToggle);
  EXPECT_EQ(dlg.GetClientSize().y, collapsed);
}

TEST_F(Dialog, RemovalRunsOnItsThreadAndTheDialogCannotCloseMeanwhile) {
  sb.Open();
  // The hook has to be in place before the dialog is made, so its function reaches the dialog
  // through this pointer, which is set right after.
  CVarnelDlg* dialog = nullptr;
  int presetQuestions = 0;
  Boxes boxes([&](const MessageBoxRequest& r) {
    // The caption tells the questions of the removal from the dialog's own boxes, for which the
    // state checked below would not hold.
    if (r.caption == "Tolva PS") {
      // Asked by the removal while it runs.
      ++presetQuestions;
      EXPECT_TRUE(dialog->IsRemoving());
      EXPECT_FALSE(dialog->m_btnExit->IsEnabled());
      EXPECT_FALSE(dialog->m_lstPrinters->IsEnabled());
      // Close returns false when the window vetoes it. Esc takes another way into the dialog and
      // is tried separately.
      EXPECT_FALSE(dialog->Close()) << "the close box is refused";
      qvtest::PressKey(WXK_ESCAPE);
      EXPECT_FALSE(dialog->IsEnded()) << "Esc is refused";
    }
    return IDOK;
  });
  CVarnelDlg dlg;
  dialog = &dlg;
  ASSERT_TRUE(Shown(dlg));
  SetChecked(dlg, 1, true);  // Lab
  SetChecked(dlg, 2, true);  // Office
  Click(dlg.m_btnDelete);
  // The click returns while the removal still runs, so the locked controls can be seen here before
  // the events are pumped.
  EXPECT_TRUE(dlg.IsRemoving());
  EXPECT_FALSE(dlg.m_btnDelete->IsEnabled());
  EXPECT_FALSE(dlg.m_btnDeleteAll->IsEnabled());
  // The questions are answered while this loop pumps events; the lists are read only after it has
  // ended.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !dlg.IsRemoving(); }));
  EXPECT_EQ(presetQuestions, 2);
  EXPECT_EQ(Items(dlg.m_lstPrinters), (std::vector<wxString>{" Hall"}));
  EXPECT_EQ(dlg.CountCheckedPrinters(), 0);
  // The deleted names stand without the leading blank that the rows of the upper list have.
  EXPECT_EQ(Items(dlg.m_lstDeleted), (std::vector<wxString>{"Lab", "Office"}));
  EXPECT_TRUE(dlg.m_btnExit->IsEnabled());
  EXPECT_TRUE(dlg.m_btnDelete->IsEnabled());
  EXPECT_FALSE(dlg.m_btnDeleteAll->GetValue());
  sb.Reload();
  EXPECT_TRUE(HasPrinter(sb.state, u"Hall"));
  EXPECT_EQ(sb.state.printers.size(), 1u);
  // Idle again, the dialog closes.
  EXPECT_TRUE(dlg.Close());
  EXPECT_TRUE(dlg.IsEnded());
}

TEST_F(Dialog, DeleteAllRemovesEveryDriverAndClearsTheBox) {
  // No printer uses this driver, so removing the printers one by one would not reach it. Only the
  // delete-all path takes it away.
  sb.AddDriver(u"Unused", u"U.PPD");
  sb.Open();
  Boxes boxes;
  CVarnelDlg dlg;
  ASSERT_TRUE(Shown(dlg));
  SetDeleteAll(dlg, true);
  EXPECT_EQ(dlg.CountCheckedPrinters(), 3);
  Click(dlg.m_btnDelete);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !dlg.IsRemoving(); }));
  sb.Reload();
  EXPECT_TRUE(sb.state.printers.empty());
  EXPECT_TRUE(sb.state.drivers.empty());
  EXPECT_TRUE(Items(dlg.m_lstPrinters).empty());
  EXPECT_FALSE(dlg.m_btnDeleteAll->GetValue());
  // The flag has to be cleared after the run, or a later removal of a few selected printers would
  // still count as one of all drivers.
  EXPECT_EQ(dlg.m_bDeleteAllDrivers, 0);
}

TEST_F(Dialog, LanguageModuleTextsAppear) {
  sb.state.machine.localeAbbrev = u"DEU";
  // The last text is split in two because a hex escape takes in every hex digit after it: in
  // "\x9Fen" the "e" would become part of the number.
  sb.WriteFile(u"C:\\Tools\\VarnelDEU.dll",
               "CAPTION 102 \"Drucker entfernen\"\n"
               "CONTROL 102 1 \"Beenden\"\n"
               "STRING 102 \"Varnel DE\"\n"
               "STRING 1010 \"Bitte alle Programme schlie\xC3\x9F" "en.\"\n");
  sb.Open();
  // The module is loaded before the dialog is made, since the dialog's caption and button are
  // expected to carry its texts already.
  ASSERT_TRUE(LoadLanguageModule());
  Boxes boxes([](const MessageBoxRequest&) { return IDCANCEL; });
  CVarnelDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDNO);
  EXPECT_EQ(dlg.GetTitle(), "Drucker entfernen");
  EXPECT_EQ(dlg.m_btnExit->GetLabel(), "Beenden");
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text, wxString::FromUTF8("Bitte alle Programme schlie\xC3\x9F" "en."));
  EXPECT_EQ(boxes.seen[0].caption, "Varnel DE");
}

TEST_F(Dialog, AboutWindowShowsTheNoticeAndClosesOnInput) {
  sb.Open();
  Boxes boxes;
  CVarnelDlg dlg;
  ASSERT_TRUE(Shown(dlg));
  // Each round opens a new window and closes it by another kind of input.
  for (int input = 0; input < 3; ++input) {
    Click(dlg.GetDlgItem(IDM_ABOUTBOX));
    // The cast gives null both for no window and for a window of another class, so the next line
    // covers both cases.
    auto* splash = dynamic_cast<CSplashScreenEx*>(dlg.LastAboutWindow());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(splash->Flags(), 43u);
    EXPECT_EQ(splash->DisplayTime(), 0u);
    EXPECT_EQ(splash->GetSize(), wxSize(480, 460));
    CScrollerCtrl* scroller = splash->Scroller();
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->GetRect(), wxRect(142, 310, 198, 124));
    EXPECT_TRUE(scroller->GetText().StartsWith("Version:3.5.0.04\n"));
    EXPECT_TRUE(scroller->GetText().EndsWith("\n\n\n\n"));
    // A click on the scrolling text, a right click on the picture, a key.
    if (input == 0) {
      qvtest::ClickOn(scroller);
    } else if (input == 1) {
      wxUIActionSimulator& mouse = qvtest::KeySimulator();
      // The simulator works in screen coordinates, so the point in the window is converted first.
      mouse.MouseMove(splash->ClientToScreen(wxPoint(240, 300)));
      qvtest::PumpEvents();
      mouse.MouseClick(wxMOUSE_BTN_RIGHT);
      // The pointer is compared first on purpose. Once the dialog has let go of the window,
      // `splash` may be destroyed, and short circuit keeps IsClosing from being called on it.
      qvtest::PumpUntil([&] { return dlg.LastAboutWindow() != splash || splash->IsClosing(); }, 3000);
    } else {
      ASSERT_TRUE(qvtest::ActivateWindow(splash));
      qvtest::PressKey('a');
    }
    // The input was handled: the window is closing, or already gone.
    EXPECT_TRUE(dlg.LastAboutWindow() != splash || splash->IsClosing()) << input;
    // Waits until the window is gone, so the next round cannot find the old one.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return dlg.LastAboutWindow() == nullptr; })) << input;
  }
}

TEST(Splash, ShapeFollowsThePicture) {
  // A picture four wide and two high on magenta. Row 0 is filled at columns 1 and 2, row 1 at
  // columns 0 and 3.
  wxImage image(4, 2);
  image.SetRGB(wxRect(0, 0, 4, 2), 255, 0, 255);
  image.SetRGB(1, 0, 10, 10, 10);
  image.SetRGB(2, 0, 10, 10, 10);
  image.SetRGB(0, 1, 1, 2, 3);
  image.SetRGB(3, 1, 1, 2, 3);
  // Magenta pixels are left out and neighbours in a row are joined: columns 1 and 2 of row 0
  // become one rectangle of width 2, while row 1 gives two of width 1.
  const std::vector<wxRect> rects = RegionRectsFromImage(image);
  // Bottom row first, runs left to right, a run at the right edge reaching it.
  EXPECT_EQ(rects, (std::vector<wxRect>{wxRect(0, 1, 1, 1), wxRect(3, 1, 1, 1), wxRect(1, 0, 2, 1)}));
  // An image without data gives no rectangles and is not read.
  EXPECT_TRUE(RegionRectsFromImage(wxImage()).empty());
  const wxBitmap picture = CSplashScreenEx::LoadPicture();
  ASSERT_TRUE(picture.IsOk());
  const wxImage pixels = picture.ConvertToImage();
  EXPECT_EQ(pixels.GetRed(0, 0), 255);
  EXPECT_EQ(pixels.GetGreen(0, 0), 0);
  EXPECT_EQ(pixels.GetBlue(0, 0), 255) << "the corners are transparent";
}

// The About window sets no pictures; a scroller given some draws them.
TEST(Scroller, BackgroundPictureIsTiledOrCentredAndALogoAddsItsHeight) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "scroller");
  // Made with new because the parent frame owns its child windows; destroying the frame at the end
  // takes the scroller with it.
  CScrollerCtrl* scroller = new CScrollerCtrl;
  ASSERT_TRUE(scroller->Create(frame, wxID_ANY, wxRect(0, 0, 40, 30)));
  scroller->SetClientSize(40, 30);
  ASSERT_EQ(scroller->GetClientSize(), wxSize(40, 30));
  scroller->m_crBackground = wxColour(0, 0, 200);
  auto render = [&] {
    wxBitmap target(40, 30, 24);
    {
      wxMemoryDC dc(target);
      scroller->DrawBackground(dc);
    }
    return target.ConvertToImage();
  };
  auto rgb = [](const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };

  EXPECT_EQ(rgb(render(), 20, 15), wxColour(0, 0, 200)) << "only the colour without a picture";

  wxImage tile(16, 16);
  tile.SetRGB(wxRect(0, 0, 16, 16), 200, 0, 0);
  // One green pixel marks the tile's top-left corner, so its position shows where each copy
  // begins.
  tile.SetRGB(0, 0, 0, 200, 0);
  scroller->m_bmpBackground = wxBitmap(tile);
  wxImage tiled = render();
  EXPECT_EQ(rgb(tiled, 0, 0), wxColour(0, 200, 0));
  EXPECT_EQ(rgb(tiled, 16, 16), wxColour(0, 200, 0)) << "repeated from the top-left corner";
  // 39 mod 16 is 7 and 29 mod 16 is 13, so this is inside a tile that the window cuts off at its
  // edge.
  EXPECT_EQ(rgb(tiled, 39, 29), wxColour(200, 0, 0));

  scroller->m_bTileBackground = false;
  wxImage centred = render();
  EXPECT_EQ(rgb(centred, 0, 0), wxColour(0, 0, 200));
  // The 16-pixel picture in a 40 by 30 area begins at (40 - 16) / 2 = 12 and (30 - 16) / 2 = 7. It
  // ends at 27 and 22, so (28, 23) is background again.
  EXPECT_EQ(rgb(centred, 12, 7), wxColour(0, 200, 0)) << "the picture's corner, centred";
  EXPECT_EQ(rgb(centred, 27, 22), wxColour(200, 0, 0));
  EXPECT_EQ(rgb(centred, 28, 23), wxColour(0, 0, 200));

  wxBitmap scratch(40, 30, 24);
  wxMemoryDC measure(scratch);
  EXPECT_EQ(scroller->DrawLogo(measure, 0, false), 0);
  scroller->m_bmpLogo = wxBitmap(20, 10, 24);
  EXPECT_EQ(scroller->DrawLogo(measure, 0, false), 10);
  scroller->SetText("one line");
  scroller->UpdateLayout(measure);
  // The logo's 10 pixels, 15 more and the text. The text height depends on the font of the
  // machine, so it is measured, not written as a number.
  EXPECT_EQ(scroller->Model().contentHeight,
            10 + 15 + scroller->DrawScrollText(measure, 0, false));
  frame->Destroy();
}

TEST(Scroller, MovesOnlyAfterItsPauseAndRepeats) {
  ScrollerModel m;
  m.height = 124;
  m.contentHeight = 50;
  // The model starts paused, and scroll ticks do nothing until the pause timer has fired.
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(m.OnTick(ScrollerModel::kScrollTimer).moved);
  EXPECT_EQ(m.offset, 0);
  ScrollerModel::TickResult r = m.OnTick(ScrollerModel::kPauseTimer);
  EXPECT_TRUE(r.killPauseTimer);
  // The tick that ends the pause already moves the text by one pixel, so 49 more ticks, not 50,
  // bring it to -50.
  EXPECT_TRUE(r.moved);
  EXPECT_EQ(m.offset, -1);
  for (int i = 0; i < 49; ++i) m.OnTick(ScrollerModel::kScrollTimer);
  EXPECT_EQ(m.offset, -50);
  // At -50 the whole text has just left at the top; the next tick wraps instead of moving on to
  // -51.
  r = m.OnTick(ScrollerModel::kScrollTimer);
  EXPECT_TRUE(r.wrapped);
  EXPECT_EQ(m.offset, 0) << "with wrap the text starts again at the top";
  m.wrap = false;
  m.offset = -50;
  m.OnTick(ScrollerModel::kScrollTimer);
  EXPECT_EQ(m.offset, 124) << "without wrap it comes in from below";
}

TEST(Scroller, ScrollRequestsStayWithinTheText) {
  ScrollerModel m;
  // The pause is lifted first, so the check below shows that a scroll request sets it again.
  m.paused = false;
  m.height = 100;
  m.contentHeight = 300;
  ScrollerModel::ScrollResult r = m.OnScroll(ScrollerModel::LineUp);
  EXPECT_TRUE(r.restartPauseTimer);
  EXPECT_TRUE(m.paused);
  // At the top a line up cannot move the text, yet it still restarts the pause.
  EXPECT_EQ(m.offset, 0);
  // One wheel notch down: two line requests, 16 pixels.
  EXPECT_EQ(ScrollerModel::WheelLines(-120), 2);
  EXPECT_EQ(ScrollerModel::WheelRequest(-120), ScrollerModel::LineDown);
  EXPECT_EQ(ScrollerModel::WheelRequest(0), ScrollerModel::LineDown);
  EXPECT_EQ(ScrollerModel::WheelRequest(240), ScrollerModel::LineUp);
  // Each line request moves 8 pixels, so two of them give -16.
  for (int i = 0; i < ScrollerModel::WheelLines(-120); ++i) m.OnScroll(ScrollerModel::WheelRequest(-120));
  EXPECT_EQ(m.offset, -16);
  m.OnScroll(ScrollerModel::PageDown);
  m.OnScroll(ScrollerModel::PageDown);
  m.OnScroll(ScrollerModel::PageDown);
  // The lowest offset is the window height minus the text height, 100 - 300 = -200. The third page
  // would go past it and is held there.
  EXPECT_EQ(m.offset, -200) << "never below the last line";
  // The track position counts down from the top as a positive number, while the offset is its
  // negative.
  m.OnScroll(ScrollerModel::ThumbTrack, 40);
  EXPECT_EQ(m.offset, -40);
  m.OnScroll(ScrollerModel::Top);
  EXPECT_EQ(m.offset, 0);
  m.OnScroll(ScrollerModel::Bottom);
  EXPECT_EQ(m.offset, -200);
  EXPECT_FALSE(m.OnScroll(ScrollerModel::Other).changed);
  // The bar needs both arguments true and a text taller than the window: 300 against 100 here, 80
  // against 100 below.
  EXPECT_TRUE(m.ScrollBarShown(true, true));
  EXPECT_FALSE(m.ScrollBarShown(false, true));
  EXPECT_FALSE(m.ScrollBarShown(true, false));
  m.contentHeight = 80;
  EXPECT_FALSE(m.ScrollBarShown(true, true)) << "a text that fits needs no bar";
}
