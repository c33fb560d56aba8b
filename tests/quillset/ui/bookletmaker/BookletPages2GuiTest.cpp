// The wizard's size, layout and summary pages and the trim-angles dialog
// under a display, on the tests' own booklet description: the booklet type
// set as the wizard's type page leaves it, the pages refreshed as the wizard
// shows them, their controls and the dialog driven by keys and clicks, the
// settings model asserted; a picture per page state and of the dialog in
// screenshots/booklet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletcontrols/QVUIBMPaperSize.h"
#include "quillset/ui/bookletmaker/BmDlgTrimAngles.h"
#include "quillset/ui/bookletmaker/BmLayoutPage.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmSizePage.h"
#include "quillset/ui/bookletmaker/BmSummaryPage.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include "tests/quillset/ui/bookletmaker/BookletGuiEnv.h"
#include "framework/DialogResult.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace pages2 {

using namespace sessiontest;
constexpr int kInstance = 7;

std::string U(const String& s) { return std::string(s.utf8_str()); }

// A left click in the middle of a window, as a person makes it.
void Click(wxWindow* window) {
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsShownOnScreen());
  qvtest::ClickOn(window);
}

bool Shown(wxWindow* w) { return w && w->IsShownOnScreen(); }

class BookletPages2Gui : public bookletgui::BookletSessionTest {
 protected:
  void Start(int version, const std::string& lines = std::string()) {
    StartBooklet(version, kInstance, lines);
    m_previousAngles = SetBmTrimAnglesDialog(nullptr);
    InstallBmTrimAnglesDialog();
    top = new wxFrame(nullptr, wxID_ANY, "booklet", wxPoint(20, 20), wxSize(760, 980));
    // The wizard's hidden booklet control.
    maker = new QVUIBMMaker(kInstance, top, L"*ZQRIPBooklet", L"Booklet", 4);
    maker->SetWizardMark(true);
    maker->Hide();
    top->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  // A page as the wizard makes it: scrolled, given the booklet control,
  // built once, shown and refreshed.
  template <class Page>
  Page* Add(Page* page) {
    page->SetScrollRate(10, 10);
    page->SetMaker(maker);
    page->BuildPage(kInstance);
    top->GetSizer()->Add(page, 1, wxEXPAND);
    top->Layout();
    top->Show();
    top->Raise();
    page->RefreshPageControls();
    top->Layout();
    qvtest::PumpEvents();
    return page;
  }
  // The wizard's pages as the summary reads them: stand-ins of the type and
  // cover pages, then (when `full`) the size and layout pages, all built
  // and hidden; the summary last, added and shown.
  BmSummaryGroupControl* AddSummary(bool full);
  std::vector<BmGroupControlBase*> pages;
  // What the type page leaves: the booklet value and the cover switch.
  void SetBooklet(const wchar_t* value, bool cover, BmGroupControlBase* page) {
    ASSERT_GE(Model().SetCurrentValue(L"*ZQRIPBooklet", value), 0);
    Model().SetCurrentValue(L"*ZQBookCoverEnabled", cover ? L"True" : L"False");
    maker->LoadValue();
    page->RefreshPageControls();
    top->Layout();
    qvtest::PumpEvents();
  }
  void TearDown() override {
    SetBmTrimAnglesDialog(m_previousAngles);
    if (top) top->Destroy();
    qvtest::PumpEvents();
    EndBooklet(kInstance);
    SessionTest::TearDown();
  }
  String Now(const wchar_t* key) {
    String value;
    Model().GetCurrentValue(key, value);
    return value;
  }
  std::pair<std::string, std::string> Range(const wchar_t* key) {
    String minimum, maximum;
    Model().GetValueRange(key, minimum, maximum);
    return {U(minimum), U(maximum)};
  }
  // The size page of a "1-up Perfect" book in inches, as the person sets
  // it: a click on the unit radio's "Inches".
  BmSizeGroupControl* OneUpSizePageInInches() {
    Model().SetCurrentValue(L"*ZQBookTrimType", L"TrimByValue");
    auto* page = Add(new BmSizeGroupControl(kInstance, top, L"Size & Media"));
    SetBooklet(L"WrapCoverBookL", true, page);
    auto* units = dynamic_cast<BmPseudoRadios*>(page->FindControlByKey(Model().GetCustomUnitsKey()));
    EXPECT_NE(units, nullptr);
    if (!units) return page;
    Click(units->GetButtons().at(1));
    EXPECT_EQ(page->GetUnitsIndex(), 1);
    return page;
  }
  wxButton* TrimAnglesButton(BmSizeGroupControl* page) {
    for (wxWindow* w : page->GetTrimPicture()->GetParent()->GetChildren())
      if (auto* b = dynamic_cast<wxButton*>(w); b && b->GetLabel() == "Trim Angles") return b;
    return nullptr;
  }

  wxFrame* top = nullptr;
  QVUIBMMaker* maker = nullptr;
  BmTrimAnglesDialog m_previousAngles = nullptr;
};

// ---- the size page ----------------------------------------------------------------------

TEST_F(BookletPages2Gui, SizePageRowsAndSheetPictureFollowTheBookletType) {
  Start(40);
  auto* page = Add(new BmSizeGroupControl(kInstance, top, L"Size & Media"));
  QVUIBase* body = page->FindControlByKey(L"*PageSize");
  QVUIBase* cover = page->FindControlByKey(L"*ZQBookCoverSize");
  QVUIBase* subset = page->FindControlByKey(L"*ZQBMNumPage");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(subset, nullptr);
  // Version 4.0 with a trim: the cover size is the cover-size choice, its
  // "Edit" button beside it; both size choices are the page's.
  EXPECT_EQ(cover->GetControlKind(), 61);
  ASSERT_NE(page->GetBodyEditId(), -1);
  ASSERT_NE(page->GetCoverEditId(), -1);
  wxWindow* bodyEdit = page->FindWindow(page->GetBodyEditId());
  wxWindow* coverEdit = page->FindWindow(page->GetCoverEditId());
  wxWindow* media = page->FindWindow(page->GetCoverMediaId());
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(page->PaperSizeControls().size(), 2u);
  const wxSize a = page->FromDIP(wxSize(72, 100));
  const struct {
    const wchar_t* value;
    bool cover;
    const char* state;
    bool oneUp, media, subset;
    wxSize picture;
    const char* bodyLabel;
  } cases[] = {
      {L"TwoUp", true, "saddle-cover", false, true, false, wxSize(2 * a.x + 16, a.y + 8), "Paper Size for 2-up:"},
      {L"NestSaddleL", false, "nested-saddle", false, false, true, wxSize(2 * a.x + 16, a.y + 8),
       "Paper Size for 2-up:"},
      {L"PerfectTop", false, "perfect-top", false, false, false, wxSize(a.y + 8, 2 * a.x + 16), "Paper Size for 2-up:"},
      {L"WrapCoverBookL", true, "1-up-perfect", true, false, false, wxSize(a.x + 8, a.y + 8), "Paper Size for 1-up:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    SetBooklet(c.value, c.cover, page);
    EXPECT_EQ(Shown(page->GetTrimPicture()), c.oneUp);
    EXPECT_EQ(Shown(cover), c.oneUp);
    EXPECT_EQ(Shown(bodyEdit), c.oneUp);
    EXPECT_EQ(Shown(coverEdit), c.oneUp);
    EXPECT_EQ(Shown(media), c.media);
    EXPECT_EQ(Shown(subset), c.subset);
    // A finished size the trim accepts warns of nothing: the page's check
    // lets the wizard go on.
    EXPECT_FALSE(page->GetTrimPicture()->IsWidthRangeShown());
    EXPECT_FALSE(page->GetTrimPicture()->IsHeightRangeShown());
    EXPECT_TRUE(page->ValidateControls());
    EXPECT_TRUE(body->IsShown());
    ASSERT_NE(body->GetLabelWindow(), nullptr);
    EXPECT_EQ(body->GetLabelWindow()->GetLabel(), c.bodyLabel);
    ASSERT_NE(page->GetLayoutPicture(), nullptr);
    EXPECT_EQ(page->GetLayoutPicture()->GetBitmap().GetSize(), c.picture);
    if (c.media) {
      // The cover media row ("Define Cover...") stands under the cover
      // heading's bar, not in it.
      wxRect band;
      for (std::size_t i = 0; i < page->HeadingTexts().size(); ++i)
        if (page->HeadingTexts()[i].StartsWith(L"Select the size of the paper for cover")) band = page->GetHeadingBand(i);
      ASSERT_FALSE(band.IsEmpty());
      EXPECT_LE(band.height, page->FromDIP(24)) << "the band holds no row below the heading";
      const int bandBottom = page->ClientToScreen(wxPoint(0, band.GetBottom())).y;
      EXPECT_GT(media->GetScreenRect().y, bandBottom) << band.y << "+" << band.height;
    }
    if (c.oneUp) {
      // The trim heading's bar holds the unit choices beside it (the
      // toolkit's radios are taller than the bar's 20 DIP).
      wxWindow* units = page->FindControlByKey(Model().GetCustomUnitsKey());
      ASSERT_NE(units, nullptr);
      ASSERT_TRUE(units->IsShown());
      const wxRect band = page->GetHeadingBand(0);
      EXPECT_GE(band.height, page->FromDIP(20));
      EXPECT_TRUE(band.Contains(units->GetRect())) << band.y << "+" << band.height << " vs " << units->GetRect().y
                                                   << "+" << units->GetRect().height;
    }
    EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "size-page", c.state));
  }
  // Tab goes down the page as it now stands: the cover size, hidden when
  // the page was first laid out, is a stop between the two Edit buttons.
  auto* trimType = dynamic_cast<QVUIRadioButton*>(page->FindControlByKey(L"*ZQBookTrimType"));
  ASSERT_NE(trimType, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(trimType->GetButtons().at(0)));
  EXPECT_TRUE(qvtest::WalkTab({{dynamic_cast<QVUIComboBox*>(body)->GetComboBox()->GetTextArrow(), "body size"},
                               {bodyEdit, "body Edit"},
                               {dynamic_cast<QVUIComboBox*>(cover)->GetComboBox()->GetTextArrow(), "cover size"},
                               {coverEdit, "cover Edit"}}));
  // A body size chosen by keys is written, and stays through a refresh.
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(body), "Tabloid"));
  EXPECT_EQ(U(Now(L"*PageSize")), "Tabloid");
  page->RefreshPageControls();
  wxString shown;
  body->GetValueText(shown);
  EXPECT_EQ(shown, "Tabloid");
}

TEST_F(BookletPages2Gui, SizePageOfVersionThirtyHasNoEditButtons) {
  Start(30);
  auto* page = Add(new BmSizeGroupControl(kInstance, top, L"Size & Media"));
  EXPECT_EQ(page->GetBodyEditId(), -1);
  EXPECT_EQ(page->GetCoverEditId(), -1);
  EXPECT_EQ(page->GetCoverMediaId(), -1);
  // The calculated cover size, the cover tray beside it; the medium choice.
  QVUIBase* cover = page->FindControlByKey(L"*ZQBookCoverSize");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->GetControlKind(), 63);
  QVUIBase* tray = page->FindControlByKey(L"*ZQBookCoverTray");
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->GetControlKind(), 60);
  EXPECT_NE(page->FindControlByKey(L"*ZQCoverSizePCMID"), nullptr);
  SetBooklet(L"WrapCoverBookR", true, page);
  EXPECT_TRUE(cover->IsShown());
  EXPECT_TRUE(tray->IsShown());
  EXPECT_EQ(page->GetTrimPicture()->GetBinding(), 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "size-page", "1-up-perfect-right-v30"));
}

// The calculated cover size changes while the wizard is open without the
// main window hearing of it; the body size it still hears of.
TEST_F(BookletPages2Gui, TheCalculatedCoverSizeKeepsItsChangesFromTheMainWindow) {
  Start(30,
        "*%ZqnFlags *ZQBookCoverSize Opsdesk\n*%ZqnGroup x KDLayout/Layout:\n"
        "*OpenUI *ZQBookCoverSize/Cover Size: PickOne\n*DefaultZQBookCoverSize: Tabloid\n"
        "*ZQBookCoverSize Tabloid/Tabloid: \"\"\n*ZQBookCoverSize A3/A3: \"\"\n*CloseUI: *ZQBookCoverSize\n");
  auto* page = Add(new BmSizeGroupControl(kInstance, top, L"Size & Media"));
  SetBooklet(L"WrapCoverBookL", true, page);
  auto* cover = dynamic_cast<QVUIComboBox*>(page->FindControlByKey(L"*ZQBookCoverSize"));
  auto* body = dynamic_cast<QVUIComboBox*>(page->FindControlByKey(L"*PageSize"));
  ASSERT_NE(cover, nullptr);
  ASSERT_NE(body, nullptr);
  // The keys the session published as written by a control that tells the
  // main window, which gives them to its job overview.
  std::vector<std::string> toMainWindow;
  qvchange::ChangeSink::Subscription heard =
      session->Changes().Subscribe([&](const std::vector<qvchange::SunkKey>& keys) {
        for (const qvchange::SunkKey& k : keys) {
          auto* window = const_cast<wxWindow*>(static_cast<const wxWindow*>(k.source));
          auto* control = window ? dynamic_cast<QVUIBaseControl*>(FindOwningControl(window)) : nullptr;
          if (k.written && control && control->IsMainWindowNotified())
            toMainWindow.push_back(std::string(k.key.utf8_str()));
        }
      });
  auto told = [&](const char* key) {
    return std::find(toMainWindow.begin(), toMainWindow.end(), key) != toMainWindow.end();
  };
  auto pickAnother = [&](QVUIComboBox* control) {
    CNComboBox* box = control->GetComboBox();
    for (int i = 0; i < int(box->GetCount()); ++i)
      if (i != box->GetSelection() && box->IsItemEnabled(i) && !box->GetString(i).empty() &&
          !box->GetString(i).EndsWith("...")) {
        ASSERT_TRUE(qvtest::ChooseRowByKeys(control, box->GetString(i)));
        return;
      }
    ADD_FAILURE() << "no other item";
  };
  frameDouble.calls.clear();
  const String before = Now(L"*ZQBookCoverSize");
  ASSERT_NO_FATAL_FAILURE(pickAnother(cover));
  EXPECT_NE(Now(L"*ZQBookCoverSize"), before) << ::testing::PrintToString(frameDouble.calls);
  EXPECT_FALSE(told("*ZQBookCoverSize")) << ::testing::PrintToString(toMainWindow);
  ASSERT_NO_FATAL_FAILURE(pickAnother(body));
  EXPECT_TRUE(told("*PageSize")) << ::testing::PrintToString(toMainWindow);
}

// ---- the trim-angles dialog ------------------------------------------------------------------

TEST_F(BookletPages2Gui, TrimAnglesInInchesHoldTenfoldValuesWhileOpenAndOkBringsThemBack) {
  Start(40);
  auto* page = OneUpSizePageInInches();
  wxButton* button = TrimAnglesButton(page);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(U(Now(L"*ZQBookHeadTrimAngle")), "7");
  bool ran = false;
  qvtest::DialogStep<BmDlgTrimAngles> step([&](BmDlgTrimAngles& dialog) {
    ran = true;
    EXPECT_TRUE(dialog.IsInchMode());
    EXPECT_EQ(dialog.GetTitle(), "Trim Angles");
    // While it is open the model holds ten times the ranges and values.
    EXPECT_EQ(Range(L"*ZQBookHeadTrimAngle"), std::make_pair(std::string("0"), std::string("200")));
    EXPECT_EQ(Range(L"*ZQBookFaceTrimAngle"), std::make_pair(std::string("-100"), std::string("100")));
    EXPECT_EQ(U(Now(L"*ZQBookHeadTrimAngle")), "70");
    EXPECT_EQ(U(Now(L"*ZQBookFootTrimAngle")), "30");
    const std::vector<QVUIUnitSize*>& controls = dialog.GetAngleControls();
    ASSERT_EQ(controls.size(), 3u);
    // One decimal in inches: 70 in the settings' scale shows as 2.8.
    wxString shown;
    controls[0]->GetValueText(shown);
    EXPECT_EQ(shown, "2.8");
    EXPECT_EQ(controls[0]->GetShownScale(), 1u);
    // The labels end flush: each value field starts at the same x.
    const int x0 = controls[0]->GetSpin()->GetScreenPosition().x;
    EXPECT_EQ(controls[1]->GetSpin()->GetScreenPosition().x, x0);
    EXPECT_EQ(controls[2]->GetSpin()->GetScreenPosition().x, x0);
    EXPECT_TRUE(qvtest::CheckLayout(&dialog));
    // Tab walks the three angles and the buttons.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(controls[0]->GetSpin()));
    EXPECT_TRUE(qvtest::WalkTab({{controls[1]->GetSpin(), "foot angle"},
                                 {controls[2]->GetSpin(), "face angle"},
                                 {dialog.FindWindow(ID_DIALOG_OK), "OK"},
                                 {dialog.FindWindow(ID_DIALOG_CANCEL), "Cancel"}}));
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "booklet", "trim-angles", "inches"));
    // Enter in a field takes the default button, OK.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(controls[2]->GetSpin()));
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpEventsInAnyLoop();
  });
  ASSERT_TRUE(qvtest::FocusWithKeyboard(button));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return ran && qvtest::ModalCount() == 0; }, 20000));
  qvtest::PumpEvents();
  // Closed with OK after no change: the values are their own again, and the
  // destroyed dialog gave the ranges back.
  EXPECT_EQ(U(Now(L"*ZQBookHeadTrimAngle")), "7");
  EXPECT_EQ(U(Now(L"*ZQBookFootTrimAngle")), "3");
  EXPECT_EQ(U(Now(L"*ZQBookFaceTrimAngle")), "0");
  EXPECT_EQ(Range(L"*ZQBookHeadTrimAngle"), std::make_pair(std::string("0"), std::string("20")));
  EXPECT_EQ(Range(L"*ZQBookFaceTrimAngle"), std::make_pair(std::string("-10"), std::string("10")));
}

TEST_F(BookletPages2Gui, TrimAnglesCancelGivesTheUnscaledValuesBack) {
  Start(40);
  auto* page = OneUpSizePageInInches();
  bool ran = false;
  qvtest::DialogStep<BmDlgTrimAngles> step([&](BmDlgTrimAngles& dialog) {
    ran = true;
    CNFloatSpinCtrl* spin = dialog.GetAngleControls().at(0)->GetSpin();
    // The person types a new head angle and leaves the field: the model
    // takes it in the dialog's scale.
    ASSERT_TRUE(qvtest::TypeInto(spin, "0.4", true));
    EXPECT_NE(U(Now(L"*ZQBookHeadTrimAngle")), "70");
    qvtest::PressKey(WXK_ESCAPE);
  });
  page->OnPageButton(TrimAnglesButton(page)->GetId());
  EXPECT_TRUE(ran);
  EXPECT_EQ(qvtest::ModalCount(), 0);
  EXPECT_EQ(U(Now(L"*ZQBookHeadTrimAngle")), "7");
  EXPECT_EQ(U(Now(L"*ZQBookFootTrimAngle")), "3");
  EXPECT_EQ(Range(L"*ZQBookHeadTrimAngle"), std::make_pair(std::string("0"), std::string("20")));
}

TEST_F(BookletPages2Gui, TrimAnglesInMillimetresChangeNoRangeAndCancelKeepsTheJob) {
  Start(40);
  Model().SetCurrentValue(L"*ZQBookFootTrimAngle", L"12");
  BmDlgTrimAngles* open = nullptr;
  qvtest::DialogStep<BmDlgTrimAngles> step([&](BmDlgTrimAngles& dialog) {
    open = &dialog;
    EXPECT_FALSE(dialog.IsInchMode());
    EXPECT_EQ(Range(L"*ZQBookFootTrimAngle"), std::make_pair(std::string("0"), std::string("20")));
    EXPECT_EQ(U(Now(L"*ZQBookFootTrimAngle")), "12");
    // Whole numbers for angles without decimals.
    wxString shown;
    dialog.GetAngleControls().at(1)->GetValueText(shown);
    EXPECT_EQ(shown, "12");
    ASSERT_TRUE(qvtest::TypeInto(dialog.GetAngleControls().at(1)->GetSpin(), "15", true));
    EXPECT_EQ(U(Now(L"*ZQBookFootTrimAngle")), "15");
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "booklet", "trim-angles", "millimetres"));
    // Cancel by its button.
    Click(dialog.FindWindow(ID_DIALOG_CANCEL));
  });
  EXPECT_EQ(RunBmTrimAnglesDialog(top, kInstance, L"Trim Angles", L"MM"), ID_DIALOG_CANCEL);
  EXPECT_NE(open, nullptr);
  EXPECT_EQ(U(Now(L"*ZQBookFootTrimAngle")), "12");
}

// ---- the finish-range message ------------------------------------------------------------------

TEST_F(BookletPages2Gui, TheFinishRangeMessageNamesTheShownLabelAndFillsItsText) {
  Start(40);
  auto* page = Add(new BmSizeGroupControl(kInstance, top, L"Size & Media"));
  SetBooklet(L"WrapCoverBookT", true, page);
  QVUIBMTrim* trim = page->GetTrimPicture();
  ASSERT_NE(trim, nullptr);
  // The boxes answered on the screen by their OK button.
  qvtest::ScreenAnswers boxes(qvtest::ScreenAnswers::Answer::Ok, false);
  const std::vector<qvtest::ScreenAnswers::Box>& prompts = boxes.shown;
  // Top binding: the width control carries "Finish Width".
  ASSERT_EQ(trim->GetBinding(), 2);
  trim->SetFinishRanges(L"5.00-12.00", L"", true);
  trim->ShowFinishRangeError();
  // Left binding: the same control is shown as "Finish Height"; a range text
  // that itself holds "%s" is shown as it is.
  SetBooklet(L"WrapCoverBookL", true, page);
  trim->SetFinishRanges(L"%s-9", L"", true);
  trim->ShowFinishRangeError();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0].message, "Numeric value must be between 5.00 and 12.00.");
  EXPECT_EQ(prompts[0].caption, "Error: Finish Width");
  EXPECT_TRUE(prompts[0].error) << "an error box";
  EXPECT_EQ(prompts[1].message, "Numeric value must be between %s and 9.");
  EXPECT_EQ(prompts[1].caption, "Error: Finish Height");
  // The control in question has the focus back.
  wxWindow* focus = wxWindow::FindFocus();
  EXPECT_TRUE(focus && (focus == trim->GetInput(1) || trim->GetInput(1)->IsDescendant(focus)));
}

// The calculated cover size while the finisher's trimmer is engaged: its
// list is the body's sizes behind the fixed items, the last standing for
// the cover; a text the list lacks takes that last place, one it has is
// chosen where it is, and the list never grows.
TEST_F(BookletPages2Gui, AnEngagedTrimmerListsTheBodySizesWithTheCoverLast) {
  Start(40,
        "*%ZqnFlags *ZQEngageTU510 Opsdesk\n*%ZqnGroup x KDLayout/Layout:\n"
        "*OpenUI *ZQEngageTU510/Engage Finisher: Boolean\n*DefaultZQEngageTU510: True\n"
        "*ZQEngageTU510 False/Off: \"\"\n*ZQEngageTU510 True/On: \"\"\n*CloseUI: *ZQEngageTU510\n");
  ASSERT_EQ(U(Now(L"*ZQEngageTU510")), "True");
  auto* cover = new QVUIBMCalcCoverSize(kInstance, top, L"*ZQBookCoverSize", true, 0x3000);
  top->GetSizer()->Add(cover);
  top->Layout();
  top->Show();
  qvtest::PumpEvents();
  std::vector<String> sizes;
  Model().GetOptionDisplayTexts(Model().GetPageSizeKey(), sizes);
  ASSERT_GE(sizes.size(), 2u);
  auto items = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < cover->GetItemCount(); ++i) out.push_back(U(String(cover->GetItemText(i))));
    return out;
  };
  const struct {
    const char* text;
    std::size_t place;  // behind the fixed items
  } cases[] = {{"11.00 x 17.24 Inches", sizes.size() - 1}, {nullptr, 0}, {"12.00 x 18.00 Inches", sizes.size() - 1}};
  for (const auto& c : cases) {
    const std::string text = c.text ? c.text : U(sizes[0]);
    SCOPED_TRACE(text);
    cover->SetValueText(wxString::FromUTF8(text));
    const std::vector<std::string> now = items();
    ASSERT_GE(now.size(), sizes.size());
    const std::size_t fixed = now.size() - sizes.size();
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(now[fixed + i], U(sizes[i]));
    EXPECT_EQ(now.back(), c.text ? text : U(sizes.back()));
    EXPECT_EQ(cover->GetInnerBox()->GetSelectionIndex(), int(fixed + c.place));
  }
}

// ---- the layout page -----------------------------------------------------------------------------

TEST_F(BookletPages2Gui, LayoutPageShowsScalingAndBodyPositionOnlyForOneUp) {
  Start(40);
  auto* page = Add(new BmLayoutGroupControl(kInstance, top, L"Layout"));
  QVUIBase* scaling = page->FindControlByKey(L"*ZQBookScaling");
  QVUIBase* gutter = page->FindControlByKey(L"*ZQBookMargin");
  ASSERT_NE(scaling, nullptr);
  ASSERT_NE(gutter, nullptr);
  ASSERT_NE(page->GetBodyShiftPanel(), nullptr);
  EXPECT_EQ(page->GetMarginPanel(), nullptr);
  EXPECT_EQ(page->GetBodyPicture(), page->GetBodyShiftPanel());
  auto title = [&] {
    const std::vector<String>& texts = page->HeadingTexts();
    return texts.empty() ? std::string() : U(texts.front());
  };
  SetBooklet(L"TwoUp", false, page);
  // A fresh job's gutter is the printer's 6 mm, stored in thousandths of a
  // point and shown as such (0.236 in), not 0.
  EXPECT_EQ(U(Now(L"*ZQBookMargin")), "17008");
  if (auto* margin = dynamic_cast<QVUIFloatSpin*>(gutter)) {
    wxString shown;
    margin->GetValueText(shown);
    double d = 0;
    shown.Replace(",", ".");
    EXPECT_TRUE(shown.ToCDouble(&d)) << shown;
    EXPECT_NEAR(d, margin->GetDisplayUnit() == L"Inch" ? 0.236 : margin->GetDisplayUnit() == L"MM" ? 6.0 : 17.008, 0.01)
        << shown << " " << U(margin->GetDisplayUnit());
  }
  EXPECT_FALSE(scaling->IsShown());
  EXPECT_FALSE(page->GetBodyShiftPanel()->IsShown());
  EXPECT_TRUE(gutter->IsShown());
  EXPECT_EQ(title(), "Select body alignment:");
  EXPECT_EQ(gutter->GetLabelWindow()->GetLabel(), "Increase gutter by:");
  EXPECT_TRUE(page->FindControlByKey(L"CreepComp")->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "layout-page", "saddle"));

  SetBooklet(L"WrapCoverBookR", true, page);
  EXPECT_TRUE(scaling->IsShown());
  EXPECT_TRUE(page->GetBodyShiftPanel()->IsShown());
  EXPECT_FALSE(gutter->IsShown());
  EXPECT_EQ(title(), "Select body scaling & alignment:");
  EXPECT_EQ(page->GetBodyShiftPanel()->GetBinding(), 1);
  EXPECT_EQ(page->GetAlignmentPicture(0)->GetBinding(), 1);
  EXPECT_FALSE(page->FindControlByKey(L"CreepComp")->IsShown());
  // The summary lists the body shifts of a 1-up book.
  EXPECT_TRUE(page->IsControlShown(page->FindControlByKey(L"*ZQBookBodyShiftH")));
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "layout-page", "1-up-perfect-right"));

  // Tab goes from the scaling through the alignment to the body shifts,
  // shown only now (the page was first laid out 2-up); the pictures take no
  // stop.
  auto* centering = dynamic_cast<QVUIRadioButton*>(page->FindControlByKey(L"*ZQCentering"));
  ASSERT_NE(centering, nullptr);
  auto* shiftH = dynamic_cast<QVUIFloatSpin*>(page->FindControlByKey(L"*ZQBookBodyShiftH"));
  auto* shiftV = dynamic_cast<QVUIFloatSpin*>(page->FindControlByKey(L"*ZQBookBodyShiftV"));
  ASSERT_NE(shiftH, nullptr);
  ASSERT_NE(shiftV, nullptr);
  // The alignment choices stand 56 apart (a plain group's 6 and 50 more),
  // on one line.
  ASSERT_EQ(centering->GetButtons().size(), 2u);
  const wxRect firstChoice = centering->GetButtons()[0]->GetRect();
  const wxRect secondChoice = centering->GetButtons()[1]->GetRect();
  EXPECT_EQ(secondChoice.x - firstChoice.GetRight() - 1, centering->FromDIP(56));
  EXPECT_EQ(secondChoice.GetTop(), firstChoice.GetTop());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dynamic_cast<QVUIComboBox*>(scaling)->GetComboBox()->GetTextArrow()));
  EXPECT_TRUE(qvtest::WalkTab({{centering->GetButtons().at(0), "alignment"},
                               {shiftH->GetSpin(), "horizontal shift"},
                               {shiftV->GetSpin(), "vertical shift"}}));
  // The walk left the focus past the vertical shift; Shift+Tab comes back.
  EXPECT_TRUE(qvtest::WalkTab({{shiftV->GetSpin(), "vertical shift"},
                               {shiftH->GetSpin(), "horizontal shift"},
                               {centering->GetButtons().at(0), "alignment"}},
                              false));
  // The second alignment, clicked: toward the spine, drawn at once.
  EXPECT_TRUE(page->GetBodyShiftPanel()->IsCentred());
  Click(centering->GetButtons().at(1));
  EXPECT_EQ(U(Now(L"*ZQCentering")), "Bottom");
  EXPECT_FALSE(page->GetBodyShiftPanel()->IsCentred());
  // Room for the width input's arrow, and the two boxes one width.
  const wxRect widthInput = shiftH->GetRect();
  EXPECT_GE(page->GetBodyShiftPanel()->GetClientSize().x, widthInput.GetRight() + 16);
  EXPECT_EQ(page->GetBodyShiftPanel()->GetParent()->GetSize().x, centering->GetParent()->GetSize().x);
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "layout-page", "1-up-perfect-toward-spine"));
  // Bound on the left, the body shifts change sides with the spine.
  SetBooklet(L"WrapCoverBookL", true, page);
  EXPECT_EQ(page->GetBodyShiftPanel()->GetBinding(), 0);
  EXPECT_EQ(page->GetBodyShiftPanel()->GetParent()->GetSize().x, centering->GetParent()->GetSize().x);
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "booklet", "layout-page", "1-up-perfect-left"));
}

TEST_F(BookletPages2Gui, LayoutPageWithoutATrimStopsOfferingShrinkToFinish) {
  Start(40);
  Model().SetCurrentValue(L"*ZQBookTrimType", L"TrimByValue");
  Model().SetCurrentValue(L"*ZQBookScaling", L"ShrinkToFinish");
  auto* page = Add(new BmLayoutGroupControl(kInstance, top, L"Layout"));
  SetBooklet(L"WrapCoverBookL", true, page);
  QVUIBase* scaling = page->FindControlByKey(L"*ZQBookScaling");
  ASSERT_NE(scaling, nullptr);
  auto offered = [&] {
    wxArrayString items;
    scaling->GetItemTexts(items, 0);
    return items.Index("Shrink to Finish") != wxNOT_FOUND;
  };
  EXPECT_TRUE(offered());
  EXPECT_EQ(U(Now(L"*ZQBookScaling")), "ShrinkToFinish");
  Model().SetCurrentValue(L"*ZQBookTrimType", L"None");
  page->RefreshPageControls();
  EXPECT_EQ(U(Now(L"*ZQBookScaling")), "None");
  EXPECT_FALSE(offered());
  Model().SetCurrentValue(L"*ZQBookTrimType", L"TrimByFinish");
  page->RefreshPageControls();
  EXPECT_TRUE(offered());
}

// ---- the summary page ----------------------------------------------------------------------------

// Stand-ins of the wizard's type and cover pages: what the summary reads of
// them is the page base's (the cover input texts).
class PlainPage : public BmGroupControlBase {
 public:
  PlainPage(int instance, wxWindow* parent) : BmGroupControlBase(instance, parent, L"page") {}
  void BuildPage(int instance) override {
    BmGroupControlBase::BuildPage(instance);
    LoadCoverInputChoices();
  }
};

BmSummaryGroupControl* BookletPages2Gui::AddSummary(bool full) {
  pages = {new PlainPage(kInstance, top), new PlainPage(kInstance, top)};
  if (full) {
    pages.push_back(new BmSizeGroupControl(kInstance, top, L"Size & Media"));
    pages.push_back(new BmLayoutGroupControl(kInstance, top, L"Layout"));
  }
  for (BmGroupControlBase* p : pages) {
    p->SetMaker(maker);
    p->BuildPage(kInstance);
    p->Hide();
  }
  auto* summary = new BmSummaryGroupControl(kInstance, top, L"Finish", &pages);
  pages.push_back(summary);
  return Add(summary);
}

TEST_F(BookletPages2Gui, SummaryListsTheBookletAndEachPagesSettings) {
  Start(40);
  Model().SetCurrentValue(L"*ZQBookletCreep", L"Thick");
  auto* summary = AddSummary(true);
  auto* layout = static_cast<BmLayoutGroupControl*>(pages.at(3));
  SetBooklet(L"NestSaddleL", false, summary);
  CNText* view = summary->GetSummaryView();
  ASSERT_NE(view, nullptr);
  std::vector<std::string> lines;
  for (const wxString& l : view->m_arrLines) lines.push_back(l.empty() ? "" : l[0] == wxUniChar(0) ? "<rule>" : U(l));
  const std::string all = ::testing::PrintToString(lines);
  EXPECT_EQ(U(summary->GetNameText()->GetLabel()), "Nested Saddle Booklet");
  ASSERT_GE(lines.size(), 6u) << all;
  EXPECT_EQ(lines[1], "Binding");
  EXPECT_EQ(lines[2], "<rule>");
  EXPECT_EQ(lines[3], "    Left");
  // A nested saddle has no cover section.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Cover & Content")), 0) << all;
  auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  const auto sizeTitle = at("Size & Media"), layoutTitle = at("Layout");
  ASSERT_LT(sizeTitle, long(lines.size())) << all;
  ASSERT_LT(layoutTitle, long(lines.size())) << all;
  EXPECT_EQ(lines[std::size_t(sizeTitle) - 1], "");
  EXPECT_EQ(lines[std::size_t(sizeTitle) - 2], "");
  // Rows: label padded to the widest, then the value.
  auto row = [&](const std::string& start) {
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) return l;
    return std::string();
  };
  const std::string paper = row("Paper Size for 2-up: ");
  EXPECT_NE(paper.find("Letter"), std::string::npos) << all;
  const std::string creep = row("Compensate creep: ");
  EXPECT_NE(creep.find("Thick Paper"), std::string::npos) << all;
  EXPECT_EQ(row("Creep"), "") << all;
  // A margin control's row ends in its unit.
  auto* margin = dynamic_cast<QVUIFloatSpin*>(layout->FindControlByKey(L"*ZQBookMargin"));
  ASSERT_NE(margin, nullptr);
  const std::string unit = std::string(" ") + bmrules::UnitAbbreviation(margin->GetDisplayUnit());
  const std::string gutter = row("Increase gutter by: ");
  ASSERT_GT(gutter.size(), unit.size()) << all;
  EXPECT_EQ(gutter.substr(gutter.size() - unit.size()), unit) << all;
  EXPECT_NE(row("Subset Size: "), "") << all;
  // The hidden trim of a saddle booklet is not listed.
  EXPECT_EQ(row("Trim"), "") << all;
  const wxFont setting = view->m_arrFonts.back().font;
  EXPECT_EQ(view->m_arrFonts.front().colour, wxColour(135, 172, 220));
  EXPECT_TRUE(setting.IsOk());
  EXPECT_TRUE(summary->GetLayoutPicture()->GetBitmap().IsOk());
  EXPECT_TRUE(qvtest::SaveScreenshot(summary, "booklet", "summary-page", "nested-saddle"));

  // A 1-up book: the cover section, the trim type and the body shifts.
  Model().SetCurrentValue(L"*ZQBookletCreep", L"False");
  SetBooklet(L"WrapCoverBookL", true, summary);
  lines.clear();
  for (const wxString& l : view->m_arrLines) lines.push_back(l.empty() ? "" : l[0] == wxUniChar(0) ? "<rule>" : U(l));
  const std::string oneUp = ::testing::PrintToString(lines);
  EXPECT_EQ(U(summary->GetNameText()->GetLabel()), "1-up Perfect Booklet");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Cover & Content")), 1) << oneUp;
  EXPECT_NE(row("Paper Size for 1-up: "), "") << oneUp;
  EXPECT_NE(row("Trim: "), "") << oneUp;
  EXPECT_EQ(row("Compensate creep"), "") << oneUp;
  EXPECT_TRUE(qvtest::SaveScreenshot(summary, "booklet", "summary-page", "1-up-perfect"));
}


TEST_F(BookletPages2Gui, APrinterWithoutATrimSettingGetsPagesWithoutTheTrim) {
  Start(40);
  ASSERT_GE(Model().RemoveControl(L"*ZQBookTrimType"), 0);
  ASSERT_EQ(Model().FindControl(L"*ZQBookTrimType"), nullptr);
  auto* summary = AddSummary(true);
  auto* size = static_cast<BmSizeGroupControl*>(pages.at(2));
  auto* layout = static_cast<BmLayoutGroupControl*>(pages.at(3));
  size->Show();
  SetBooklet(L"WrapCoverBookR", true, size);
  // No trim section: no trim picture, no trim type, no "Trim Angles"; the
  // unit radio is the page's but stays hidden; the page lets the wizard on.
  EXPECT_EQ(size->GetTrimPicture(), nullptr);
  EXPECT_EQ(size->FindControlByKey(L"*ZQBookTrimType"), nullptr);
  QVUIBase* units = size->FindControlByKey(L"*ZQCustomPrintSizeUnits");
  ASSERT_NE(units, nullptr);
  EXPECT_FALSE(units->IsShown());
  EXPECT_TRUE(size->ValidateControls());
  EXPECT_TRUE(Shown(size->FindControlByKey(L"*ZQBookCoverSize")));
  // The layout keeps every scaling: nothing says the book is untrimmed.
  size->Hide();
  layout->Show();
  SetBooklet(L"WrapCoverBookR", true, layout);
  QVUIBase* scaling = layout->FindControlByKey(L"*ZQBookScaling");
  ASSERT_NE(scaling, nullptr);
  wxArrayString items;
  scaling->GetItemTexts(items, 0);
  EXPECT_NE(items.Index("Shrink to Finish"), wxNOT_FOUND);
  EXPECT_TRUE(Shown(layout->GetBodyShiftPanel()));
  // The summary lists no trim row.
  layout->Hide();
  summary->Show();
  SetBooklet(L"WrapCoverBookR", true, summary);
  ASSERT_NE(summary->GetSummaryView(), nullptr);
  bool trimRow = false, sizeTitle = false;
  for (const wxString& l : summary->GetSummaryView()->m_arrLines) {
    if (l.StartsWith("Trim")) trimRow = true;
    if (l == "Size & Media") sizeTitle = true;
  }
  EXPECT_TRUE(sizeTitle);
  EXPECT_FALSE(trimRow);
  EXPECT_TRUE(qvtest::SaveScreenshot(summary, "booklet", "summary-page", "1-up-perfect-without-trim"));
}

TEST_F(BookletPages2Gui, ASummaryInTheListInASectionsPlaceDescribesNothingThere) {
  Start(40);
  // A shorter list: the summary stands where the size page would.
  auto* summary = AddSummary(false);
  SetBooklet(L"WrapCoverBookR", true, summary);
  ASSERT_NE(summary->GetSummaryView(), nullptr);
  const wxArrayString& lines = summary->GetSummaryView()->m_arrLines;
  const int title = lines.Index("Size & Media");
  ASSERT_NE(title, wxNOT_FOUND);
  // The title and its rule, then straight on to the next section's (past
  // the list's end: a title alone as well).
  const int next = lines.Index("Layout");
  ASSERT_GT(next, title);
  for (int i = title + 1; i < next; ++i)
    EXPECT_TRUE(lines[i].empty() || lines[i][0] == wxUniChar(0)) << i << ": " << U(lines[i]);
}

}  // namespace pages2
