// The booklet maker's type and cover pages under a display, each built on
// the booklet description with the wizard's booklet control beside it
// (hidden) and the paper dialogs answered by the tests' double: pictures
// pointed at and clicked, boxes and radios used from the keyboard, the
// settings model asserted; a picture per page state in screenshots/booklet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmCoverPage.h"
#include "quillset/ui/bookletmaker/BmTypePage.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "tests/quillset/ui/bookletmaker/BookletTestEnv.h"
#include "framework/DialogResult.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kPagesInstance = 7;

std::string PagesText(const String& s) { return std::string(s.utf8_str()); }

// The media dialogs are never opened by these pages; a double keeps a
// stray call from reaching a real dialog.
class PagesNoDialogs : public BmPaperDialogs {
 public:
  int runs = 0;
  int Run(wxWindow*, int, const BmPaperDialogRequest&, KeyValuePairList&) override {
    ++runs;
    return ID_DIALOG_CANCEL;
  }
};

class BookletPages : public SessionTest {
 protected:
  // The description with the booklet-maker version, extra lines and an
  // edit of its text; the one job with the given entry.
  void Start(int version, const std::string& extra = std::string(),
             const std::function<std::string(std::string)>& edit = nullptr,
             const KeyValuePairList& job = KeyValuePairList()) {
    std::string lines = version >= 40 ? "*%ZqnSpecialOption *ZQBookPBVer 4.0\n"
                                      : "*%ZqnSpecialOption *BookletMaker3 True\n";
    lines += extra;
    if (edit) {
      const std::string copy = m_dir->Utf8() + "/edited.ppd";
      const std::string text = qvtest::ReadFile(qvtest::Fixture("booklet/booklet.ppd"));
      ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(copy.c_str()), edit(text) + lines));
      beforeInit = [copy](qvtest::FakeTable& t) { t.server.serverData = "Demo1" + copy; };
      lines.clear();
    }
    StartServer("booklet/booklet.ppd", false, lines);
    AddServerJob(job, L"job0");
    session = Open(kModeOPD);
    session->SetSessionIndex(kPagesInstance);
    GetCtrlData().RegisterUISession(kPagesInstance, session.get());
    window = std::make_unique<MainWindowDouble>(*session, frameDouble);
    StartJobs(*session);
    bookletinput::SetAllDefaults(Model());
    Model().SetSelectedJobs({0});
    Model().MergeSelectedJobValues();
    InstallBookletControls();
    m_previousDialogs = SetBmPaperDialogs(&dialogs);
  }
  // The page with the wizard's booklet control (hidden), as the wizard
  // makes it; the booklet value first when given.
  template <class Page>
  Page* Build(const wchar_t* booklet = nullptr) {
    top = new wxFrame(nullptr, wxID_ANY, "booklet pages", wxPoint(20, 20), wxSize(760, 900));
    maker = new QVUIBMMaker(kPagesInstance, top, L"*ZQRIPBooklet", L"Booklet", 0);
    maker->Hide();
    maker->SetWizardMark(true);
    if (booklet) EXPECT_GE(Model().SetCurrentValue(L"*ZQRIPBooklet", booklet), 0);
    maker->LoadValue();
    auto* page = new Page(kPagesInstance, top, L"Cover & Content");
    page->SetScrollRate(10, 10);
    page->SetMaker(maker);
    page->BuildPage(kPagesInstance);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    top->SetSizer(sizer);
    top->Layout();
    top->Show();
    top->Raise();
    qvtest::PumpEvents();
    m_page = page;
    return page;
  }
  void TearDown() override {
    SetBmPaperDialogs(m_previousDialogs);
    if (top) top->Destroy();
    qvtest::PumpEvents();
    window.reset();
    GetCtrlData().RegisterUISession(kPagesInstance, nullptr);
    session.reset();
    SessionTest::TearDown();
  }
  // A booklet value the job takes, the page shown again from the model.
  void SetBooklet(const wchar_t* value) {
    ASSERT_GE(Model().SetCurrentValue(L"*ZQRIPBooklet", value), 0);
    maker->LoadValue();
    m_page->RefreshAllControls();
    qvtest::PumpEvents();
  }
  std::string Now(const wchar_t* key) {
    String value;
    Model().GetCurrentValue(key, value);
    return PagesText(value);
  }
  // A point of the page in scrolled coordinates, as the screen has it.
  wxPoint OnScreen(const wxPoint& scrolled) { return m_page->ClientToScreen(m_page->CalcScrolledPosition(scrolled)); }
  void PointAt(const wxPoint& scrolled) {
    wxUIActionSimulator sim;
    sim.MouseMove(OnScreen(scrolled));
    qvtest::PumpEvents();
    qvtest::PumpUntil([] { return false; }, 20);
  }
  void Click() {
    wxUIActionSimulator sim;
    sim.MouseClick();
    qvtest::PumpEvents();
    qvtest::PumpUntil([] { return false; }, 20);
  }
  static wxPoint Centre(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }
  void ClickWindow(wxWindow* w) {
    wxUIActionSimulator sim;
    sim.MouseMove(w->GetScreenRect().GetPosition() + wxPoint(8, w->GetSize().y / 2));
    qvtest::PumpEvents();
    sim.MouseClick();
    qvtest::PumpEvents();
    qvtest::PumpUntil([] { return false; }, 20);
  }
  // Space on a box, from the keyboard.
  void Toggle(wxCheckBox* box) {
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(box));
    const bool before = box->GetValue();
    qvtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return box->GetValue() != before; }, 2000));
    qvtest::PumpEvents();
  }
  // The page's type list set as the user sets it: its own event reaches the page.
  void ChooseType(wxChoice* choice, int index) { bookletinput::Choose(choice, index); }
  void Shoot(const char* page, const char* state) {
    m_page->Refresh();
    m_page->Update();
    qvtest::PumpEvents();
    EXPECT_TRUE(qvtest::SaveScreenshot(m_page, "booklet", page, state));
  }

  std::unique_ptr<QVUISession> session;
  FrameDouble frameDouble;
  std::unique_ptr<MainWindowDouble> window;
  wxFrame* top = nullptr;
  QVUIBMMaker* maker = nullptr;
  PagesNoDialogs dialogs;
  BmPaperDialogs* m_previousDialogs = nullptr;
  BmGroupControlBase* m_page = nullptr;
};

// ---- the type page --------------------------------------------------------------------

TEST_F(BookletPages, TheTypePageShowsItsTypesAndTheirPictureGroups) {
  Start(40);
  auto* page = Build<BmTypeGroupControl>();
  EXPECT_EQ(PagesText(page->GetPageTitle()), "Welcome to the Booklet Maker");
  // From version 40 on there is no cover box, and a saddle booklet has a cover.
  EXPECT_EQ(page->GetCoverCheck(), nullptr);
  ASSERT_EQ(page->GetTypeChoice()->GetCount(), 4u);
  EXPECT_EQ(page->GetTypeChoice()->GetSelection(), 0);
  EXPECT_EQ(page->GetPictureGroup(), 1);
  EXPECT_EQ(page->GetBindingSelection(), 0);
  EXPECT_TRUE(qvtest::CheckLayout(page));
  Shoot("type", "saddle-v40");
  struct Case {
    int type;
    const char* value;
    int group;
  } cases[] = {{1, "NestSaddleL", 2}, {2, "Perfect", 3}, {3, "WrapCoverBookL", 4}, {0, "TwoUp", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A 1-up perfect book gets its cover size again when the type changes.
    Model().SetCurrentValue(L"*ZQBookCoverSize", L"");
    ChooseType(page->GetTypeChoice(), c.type);
    EXPECT_EQ(Now(L"*ZQRIPBooklet"), c.value);
    EXPECT_EQ(page->GetPictureGroup(), c.group);
    if (c.type == 3) {
      EXPECT_FALSE(Now(L"*ZQBookCoverSize").empty());
      Shoot("type", "1-up-perfect-v40");
    }
  }
}

TEST_F(BookletPages, PointingAtABindingMarksItAndClickingItWritesIt) {
  Start(40);
  auto* page = Build<BmTypeGroupControl>();
  // The rectangles lie side by side below the type list, 40 apart beyond
  // the picture's width.
  const wxRect left = page->GetBindingRect(0), topRect = page->GetBindingRect(1), right = page->GetBindingRect(2);
  EXPECT_EQ(topRect.x - left.x, left.width + 20);
  EXPECT_EQ(right.y, left.y);
  EXPECT_EQ(page->HitTestBinding(Centre(right)), 2);
  EXPECT_EQ(page->HitTestBinding(wxPoint(left.x - 1, left.y)), -1);

  PointAt(Centre(right));
  EXPECT_EQ(page->GetHoveredBinding(), 2);
  Shoot("type", "pointing-at-right");
  Click();
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), "TwoUpRight");
  EXPECT_EQ(page->GetBindingSelection(), 2);
  EXPECT_EQ(page->GetHoveredBinding(), -1);
  Shoot("type", "right-binding");

  // Pointing at the selected binding never marks it: the top one keeps
  // its mark, and a click on the selected one changes nothing.
  PointAt(Centre(topRect));
  EXPECT_EQ(page->GetHoveredBinding(), 1);
  PointAt(Centre(right));
  EXPECT_EQ(page->GetHoveredBinding(), 1);
  Click();
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), "TwoUpRight");
  EXPECT_EQ(page->GetHoveredBinding(), 1);
  // A press on a binding released off it (in the gap before the next
  // picture) writes nothing and takes the mark away.
  const wxPoint gap(left.GetRight() + 10, left.y + left.height / 2);
  ASSERT_EQ(page->HitTestBinding(gap), -1);
  PointAt(Centre(left));
  EXPECT_EQ(page->GetHoveredBinding(), 0);
  {
    wxUIActionSimulator sim;
    sim.MouseDown();
    qvtest::PumpEvents();
    sim.MouseMove(OnScreen(gap));
    qvtest::PumpEvents();
    sim.MouseUp();
    qvtest::PumpEvents();
    qvtest::PumpUntil([] { return false; }, 20);
  }
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), "TwoUpRight");
  EXPECT_EQ(page->GetBindingSelection(), 2);
  EXPECT_EQ(page->GetHoveredBinding(), -1);
  // Leaving the page clears the mark.
  PointAt(Centre(topRect));
  ASSERT_EQ(page->GetHoveredBinding(), 1);
  wxUIActionSimulator sim;
  sim.MouseMove(top->GetScreenRect().GetBottomRight() + wxPoint(40, 40));
  qvtest::PumpEvents();
  qvtest::PumpUntil([&] { return page->GetHoveredBinding() == -1; }, 2000);
  EXPECT_EQ(page->GetHoveredBinding(), -1);
  // The top binding, pointed at and clicked.
  PointAt(Centre(topRect));
  Click();
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), "TwoUpTop");
  EXPECT_EQ(page->GetBindingSelection(), 1);
}

// The pictures from the keyboard: Tab from the type list reaches them as
// one stop; Left, Right, Home and End move the mark, Space and Enter
// choose through the booklet control.
TEST_F(BookletPages, TheBindingPicturesAreReachedByTabAndChosenByKeys) {
  Start(40);
  auto* page = Build<BmTypeGroupControl>();
  wxWindow* strip = page->GetBindingStrip();
  ASSERT_NE(strip, nullptr);
  // The strip lies over the three pictures and their names.
  const wxRect left = page->GetBindingRect(0), right = page->GetBindingRect(2);
  EXPECT_TRUE(strip->GetRect().Contains(page->CalcScrolledPosition(left.GetTopLeft())));
  EXPECT_TRUE(strip->GetRect().Contains(page->CalcScrolledPosition(right.GetBottomRight())));
  EXPECT_TRUE(qvtest::CheckLayout(page));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(page->GetTypeChoice()));
  EXPECT_TRUE(qvtest::WalkTab({{strip, "binding pictures"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(page->GetTypeChoice()));
  qvtest::PressKey(WXK_TAB);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->HasBindingFocus(); }, 2000));
  // The mark starts on the chosen binding.
  EXPECT_EQ(page->GetKeyBinding(), 0);
  Shoot("type", "binding-focused");
  qvtest::PressKey(WXK_RIGHT);
  EXPECT_EQ(page->GetKeyBinding(), 1);
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), "TwoUp") << "moving the mark chooses nothing";
  EXPECT_EQ(page->GetBindingSelection(), 0);
  Shoot("type", "binding-mark-on-top");
  struct Step {
    int key;
    int mark;
    const char* value;
  } steps[] = {{WXK_SPACE, 1, "TwoUpTop"}, {WXK_END, 2, "TwoUpTop"},  {WXK_RIGHT, 2, "TwoUpTop"},
               {WXK_RETURN, 2, "TwoUpRight"}, {WXK_HOME, 0, "TwoUpRight"}, {WXK_LEFT, 0, "TwoUpRight"},
               {WXK_SPACE, 0, "TwoUp"}, {WXK_RIGHT, 1, "TwoUp"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    qvtest::PressKey(step.key);
    EXPECT_EQ(page->GetKeyBinding(), step.mark);
    EXPECT_EQ(Now(L"*ZQRIPBooklet"), step.value);
    EXPECT_TRUE(page->HasBindingFocus()) << "the keys stay on the strip";
  }
  EXPECT_EQ(page->GetBindingSelection(), 0);
  Shoot("type", "binding-chosen-by-keys");
  // The pointer still works over the strip.
  PointAt(Centre(right));
  EXPECT_EQ(page->GetHoveredBinding(), 2);
  Click();
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), "TwoUpRight");
  // Shift+Tab goes back to the type list.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(strip));
  EXPECT_TRUE(qvtest::WalkTab({{page->GetTypeChoice(), "booklet type"}}, false));
}

TEST_F(BookletPages, BelowVersionFortyTheCoverBoxSwitchesTheSaddlePictures) {
  Start(30);
  auto* page = Build<BmTypeGroupControl>();
  wxCheckBox* cover = page->GetCoverCheck();
  ASSERT_NE(cover, nullptr);
  ASSERT_TRUE(cover->IsShownOnScreen());
  EXPECT_NE(Now(L"*ZQBookCoverEnabled"), "True");
  EXPECT_EQ(page->GetPictureGroup(), 0);
  // Tab goes from the type list to the box, on to the binding pictures,
  // and back.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(page->GetTypeChoice()));
  qvtest::PressKey(WXK_TAB);
  qvtest::PumpEvents();
  EXPECT_TRUE(cover->HasFocus());
  qvtest::PressKey(WXK_TAB);
  qvtest::PumpEvents();
  EXPECT_TRUE(page->HasBindingFocus());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cover));
  EXPECT_TRUE(qvtest::WalkTab({{page->GetTypeChoice(), "booklet type"}}, false));
  Shoot("type", "saddle-v30");
  Toggle(cover);
  EXPECT_EQ(Now(L"*ZQBookCoverEnabled"), "True");
  EXPECT_EQ(page->GetPictureGroup(), 1);
  Shoot("type", "saddle-cover-v30");
  Toggle(cover);
  EXPECT_EQ(Now(L"*ZQBookCoverEnabled"), "False");
  EXPECT_EQ(page->GetPictureGroup(), 0);
  // Only a saddle booklet has the box.
  ChooseType(page->GetTypeChoice(), 2);
  EXPECT_FALSE(cover->IsShown());
  EXPECT_EQ(page->GetPictureGroup(), 3);
  ChooseType(page->GetTypeChoice(), 0);
  EXPECT_TRUE(cover->IsShown());
}

TEST_F(BookletPages, ATypeTheConstraintsRefusePutsThePreviousTypeBack) {
  Start(40, "*UIConstraints: *ZQRIPBooklet NestSaddleL *ZQCentering Center\n"
            "*UIConstraints: *ZQCentering Center *ZQRIPBooklet NestSaddleL\n");
  auto* page = Build<BmTypeGroupControl>();
  ASSERT_EQ(Now(L"*ZQCentering"), "Center");
  bool asked = false;
  qvtest::DialogStep<QVDlgConstraint> cancel([&](QVDlgConstraint& d) {
    asked = true;
    EXPECT_TRUE(qvtest::LeaveByEscape(&d, ID_DIALOG_CANCEL));
  });
  ChooseType(page->GetTypeChoice(), 1);
  qvtest::PumpUntil([&] { return asked; }, 2000);
  EXPECT_TRUE(asked);
  EXPECT_EQ(Now(L"*ZQRIPBooklet"), "TwoUp");
  EXPECT_EQ(page->GetTypeChoice()->GetSelection(), 0);
  EXPECT_EQ(page->GetPictureGroup(), 1);
}

// ---- the cover page --------------------------------------------------------------------

// The description's back cover offers "Blank" besides "None".
std::string PagesBlankBackCover(std::string text) {
  const std::string line = "*ZQBookBkCover Both/Print Both: \"\"\n";
  const auto at = text.find(line);
  if (at != std::string::npos) text.insert(at + line.size(), "*ZQBookBkCover Blank/Leave Blank: \"\"\n");
  return text;
}

TEST_F(BookletPages, SeparateSidesFollowTheBoxesAndTheirPanels) {
  Start(40, std::string(), PagesBlankBackCover);
  auto* page = Build<BmCoverGroupControl>();
  ASSERT_EQ(Now(L"*ZQBookCoverInType"), "MultiPageNoSpine");
  EXPECT_TRUE(page->IsSeparateMode());
  EXPECT_FALSE(page->IsPrePrinted());
  // Three offered sources; "Front & Back Together" is a 1-up perfect book's.
  ASSERT_EQ(page->GetSourceRadios().size(), 3u);
  EXPECT_TRUE(page->GetSourceRadios()[0]->GetValue());
  EXPECT_FALSE(page->GetSourceRadios()[1]->IsShown());
  EXPECT_EQ(page->GetSourceRadios()[2]->GetLabel(), "Insert");
  EXPECT_TRUE(qvtest::CheckLayout(page));
  // Tab runs from the chosen source down the boxes (the spine box is a
  // 1-up perfect book's), and back.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(page->GetSourceRadios()[0]));
  EXPECT_TRUE(qvtest::WalkTab({{page->GetBox(0), "outside front"},
                               {page->GetBox(2), "outside back"},
                               {page->GetBox(3), "inside front"},
                               {page->GetBox(5), "inside back"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(page->GetBox(5)));
  EXPECT_TRUE(qvtest::WalkTab({{page->GetBox(3), "inside front"},
                               {page->GetBox(2), "outside back"},
                               {page->GetBox(0), "outside front"},
                               {page->GetSourceRadios()[0], "separate pages"}},
                              false));
  Shoot("cover", "separate-nothing-printed");
  const std::vector<wxRect>& rects = page->GetPanelRects();
  ASSERT_EQ(rects.size(), 6u);
  ASSERT_FALSE(rects[0].IsEmpty());
  // Without a 1-up perfect book there is no spine.
  EXPECT_TRUE(rects[1].IsEmpty());
  EXPECT_EQ(rects[2].x, rects[0].GetRight() + 1);

  // The front cover: the outside box from the keyboard, then the inside
  // panel (left, for a left binding) clicked.
  Toggle(page->GetBox(0));
  EXPECT_EQ(Now(L"*ZQBookFrCover"), "Side1");
  Shoot("cover", "separate-front-outside");
  PointAt(Centre(rects[3]));
  Click();
  EXPECT_EQ(Now(L"*ZQBookFrCover"), "Both");
  EXPECT_TRUE(page->GetBox(3)->GetValue());
  // The outside right panel is the front cover: clicking it clears box 0.
  PointAt(Centre(page->GetPanelRects()[2]));
  Click();
  EXPECT_EQ(Now(L"*ZQBookFrCover"), "Side2");
  EXPECT_FALSE(page->GetBox(0)->GetValue());
  // Nothing printed: the front cover has no "Blank" and stays "None".
  Toggle(page->GetBox(3));
  EXPECT_EQ(Now(L"*ZQBookFrCover"), "None");

  // The back cover: the outside left panel is its outside.
  PointAt(Centre(page->GetPanelRects()[0]));
  Click();
  EXPECT_EQ(Now(L"*ZQBookBkCover"), "Side2");
  EXPECT_TRUE(page->GetBox(2)->GetValue());
  // The Finish page names it as ticked: the back cover's second side is its
  // outside, as the printer says.
  String named;
  ASSERT_GE(Model().ValueToDisplay(L"*ZQBookBkCover", L"Side2", named), 0);
  EXPECT_EQ(named, "Print Outside");
  Toggle(page->GetBox(5));
  EXPECT_EQ(Now(L"*ZQBookBkCover"), "Both");
  Shoot("cover", "separate-back-both");
  Toggle(page->GetBox(2));
  EXPECT_EQ(Now(L"*ZQBookBkCover"), "Side1");
  Toggle(page->GetBox(5));
  EXPECT_EQ(Now(L"*ZQBookBkCover"), "Blank");

  // The right binding turns the sheet over: the front cover is on the left.
  Model().SetCurrentValue(L"*ZQBookFrCover", L"None");
  SetBooklet(L"TwoUpRight");
  Shoot("cover", "right-binding");
  PointAt(Centre(page->GetPanelRects()[0]));
  Click();
  EXPECT_EQ(Now(L"*ZQBookFrCover"), "Side1");
  EXPECT_EQ(dialogs.runs, 0);
}

TEST_F(BookletPages, ASpreadCoverTakesItsTypeFromTheInsideBox) {
  Start(40);
  auto* page = Build<BmCoverGroupControl>(L"WrapCoverBookL");
  ASSERT_TRUE(page->IsOneUpPerfect());
  wxRadioButton* spread = page->GetSourceRadios()[1];
  ASSERT_TRUE(spread->IsShownOnScreen());
  ClickWindow(spread);
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "SinglePageSpread");
  EXPECT_FALSE(page->IsSeparateMode());
  EXPECT_TRUE(page->GetBox(0)->GetValue());
  EXPECT_FALSE(page->GetBox(0)->IsEnabled());
  EXPECT_FALSE(page->GetBox(2)->IsShown());
  EXPECT_FALSE(page->GetBox(5)->IsShown());
  EXPECT_EQ(page->GetBox(3)->GetLabelText(), "Print");
  Shoot("cover", "spread-outside-only");
  // The outside sheet does not react; the inside sheet is the inside box.
  PointAt(Centre(page->GetPanelRects()[2]));
  Click();
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "SinglePageSpread");
  PointAt(Centre(page->GetPanelRects()[5]));
  Click();
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "TwoPageSpread");
  EXPECT_TRUE(page->GetBox(3)->GetValue());
  Shoot("cover", "spread-both-sides");
  // Choosing the spread again keeps the two-page spread.
  page->ApplySourceRadio(spread->GetId());
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "TwoPageSpread");
  EXPECT_TRUE(page->GetBox(3)->GetValue());
  Toggle(page->GetBox(3));
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "SinglePageSpread");

  // Pre-printed: the question and the boxes go, the spine section stays.
  ClickWindow(page->GetSourceRadios()[2]);
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "PrePrinted");
  EXPECT_TRUE(page->IsPrePrinted());
  EXPECT_FALSE(page->GetQuestion()->IsShown());
  EXPECT_FALSE(page->GetBox(0)->IsShown());
  ASSERT_NE(page->GetSpineGroup(), nullptr);
  EXPECT_TRUE(page->GetSpineGroup()->GetItem(std::size_t(0))->IsShown());
  Shoot("cover", "pre-printed-1-up");

  // Separate sides of a 1-up perfect book: the spine box writes the spine
  // content.
  ClickWindow(page->GetSourceRadios()[0]);
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "MultiPageNoSpine");
  ASSERT_TRUE(page->GetBox(1)->IsShown());
  ASSERT_TRUE(page->GetBox(1)->IsEnabled());
  Toggle(page->GetBox(1));
  EXPECT_EQ(Now(L"*ZQBookSpineContentType"), "DocPage");
  ASSERT_FALSE(page->GetPanelRects()[1].IsEmpty());
  Shoot("cover", "separate-1-up-spine");
  PointAt(Centre(page->GetPanelRects()[1]));
  Click();
  EXPECT_EQ(Now(L"*ZQBookSpineContentType"), "None");

  // Top binding: the sheets turn and stand side by side.
  SetBooklet(L"WrapCoverBookT");
  const wxRect outside = page->GetSheetRect(true), inside = page->GetSheetRect(false);
  EXPECT_GT(outside.height, outside.width);
  EXPECT_EQ(inside.y, outside.y);
  EXPECT_GT(inside.x, outside.GetRight());
  Shoot("cover", "top-binding-1-up");
}

TEST_F(BookletPages, TheSpreadOptionComesAndGoesWithoutMovingInsert) {
  Start(40, "*%ZqnSpecialOption *ZQBookPBEngineSpineWidth True\n");
  auto* page = Build<BmCoverGroupControl>();
  wxRadioButton* insert = page->GetSourceRadios()[2];
  const int x = insert->GetPosition().x;
  EXPECT_FALSE(page->GetSourceRadios()[1]->IsShown());
  // The job has no detected spine width.
  ASSERT_NE(page->GetDetectedValue(), nullptr);
  EXPECT_EQ(page->GetDetectedValue()->GetLabel(), "n/a");
  SetBooklet(L"WrapCoverBookL");
  ASSERT_TRUE(page->IsOneUpPerfect()) << Now(L"*ZQRIPBooklet");
  EXPECT_TRUE(page->GetSourceRadios()[1]->IsShown());
  EXPECT_EQ(insert->GetPosition().x, x);
  EXPECT_FALSE(page->GetDetectedValue()->IsShown()) << "no value the jobs share";
  SetBooklet(L"PerfectRight");
  EXPECT_FALSE(page->GetSourceRadios()[1]->IsShown());
  EXPECT_EQ(insert->GetPosition().x, x);
}

TEST_F(BookletPages, TheDetectedSpineWidthShowsInBothUnits) {
  Start(40, "*%ZqnSpecialOption *ZQBookPBEngineSpineWidth True\n", nullptr,
        KeyValuePairList{StringPair(L"EngineSpineWidth", L" 18")});
  auto* page = Build<BmCoverGroupControl>(L"WrapCoverBookL");
  ASSERT_NE(page->GetDetectedValue(), nullptr);
  EXPECT_EQ(page->GetDetectedValue()->GetLabel(), "0.25 Inches, 6.35 Millimeters");
  EXPECT_TRUE(page->GetDetectedValue()->IsShown());
  EXPECT_TRUE(qvtest::CheckLayout(page));
  // Tab from the chosen source runs through the spine row to the boxes, the
  // spine box among them for a 1-up perfect book.
  auto* autoSpine = dynamic_cast<QVUIRadioButton*>(page->FindControlByKey(L"*ZQBookAutoSpine"));
  ASSERT_NE(autoSpine, nullptr);
  ASSERT_FALSE(autoSpine->GetButtons().empty());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(page->GetSourceRadios()[0]));
  EXPECT_TRUE(qvtest::WalkTab({{autoSpine->GetButtons()[0], "automatic spine"},
                               {page->GetBox(0), "outside front"},
                               {page->GetBox(1), "spine"},
                               {page->GetBox(2), "outside back"},
                               {page->GetBox(3), "inside front"},
                               {page->GetBox(5), "inside back"}}));
  Shoot("cover", "detected-spine-width");
}

// A printer without separate cover pages: two radios, each writing its own
// option's value.
TEST_F(BookletPages, TwoOfferedSourcesGetTwoRadiosWritingTheirOwnValues) {
  Start(40, std::string(), [](std::string text) {
    const std::string line = "*ZQBookCoverInType MultiPageNoSpine/Separate Pages: \"\"\n";
    const auto at = text.find(line);
    if (at != std::string::npos) text.erase(at, line.size());
    const std::string def = "*DefaultZQBookCoverInType: MultiPageNoSpine";
    const auto d = text.find(def);
    if (d != std::string::npos) text.replace(d, def.size(), "*DefaultZQBookCoverInType: SinglePageSpread");
    return text;
  });
  auto* page = Build<BmCoverGroupControl>(L"WrapCoverBookL");
  ASSERT_EQ(page->GetSourceRadios().size(), 2u);
  EXPECT_EQ(PagesText(page->GetSourceValues()[0]), "SinglePageSpread");
  EXPECT_TRUE(page->GetSourceRadios()[0]->GetValue());
  ClickWindow(page->GetSourceRadios()[1]);
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "PrePrinted");
  EXPECT_TRUE(page->GetSourceRadios()[1]->GetValue());
  page->RefreshAllControls();
  EXPECT_TRUE(page->GetSourceRadios()[1]->GetValue()) << "the model's radio after a refresh";
  ClickWindow(page->GetSourceRadios()[0]);
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "SinglePageSpread");
  Shoot("cover", "two-sources");
}

// Below version 40 the cover's tray and catalog choices are the page's
// hidden controls; the page asks no content input of its own.
TEST_F(BookletPages, BelowVersionFortyTheCoverTrayAndCatalogStayHidden) {
  Start(30);
  auto* page = Build<BmCoverGroupControl>();
  QVUIBase* tray = page->FindControlByKey(L"*ZQBookCoverTray");
  ASSERT_NE(tray, nullptr);
  EXPECT_FALSE(tray->IsShown());
  ASSERT_NE(page->FindControlByKey(L"*ZQCoverSizePCMID"), nullptr);
  EXPECT_FALSE(page->FindControlByKey(L"*ZQCoverSizePCMID")->IsShown());
  EXPECT_EQ(page->FindControlByKey(L"CoverInput"), nullptr);
  EXPECT_FALSE(page->FindControlByKey(L"*ZQBookCoverInType")->IsShown());
  // The summary lists the cover input always, the sides only while they
  // are separate, a hidden control never.
  EXPECT_TRUE(page->IsControlShown(page->FindControlByKey(L"*ZQBookCoverInType")));
  EXPECT_TRUE(page->IsControlShown(page->FindControlByKey(L"*ZQBookFrCover")));
  EXPECT_FALSE(page->IsControlShown(tray));
  ClickWindow(page->GetSourceRadios()[2]);
  EXPECT_EQ(Now(L"*ZQBookCoverInType"), "PrePrinted");
  EXPECT_FALSE(page->IsControlShown(page->FindControlByKey(L"*ZQBookBkCover")));
  EXPECT_TRUE(qvtest::CheckLayout(page));
  Shoot("cover", "pre-printed-v30");
}

}  // namespace
