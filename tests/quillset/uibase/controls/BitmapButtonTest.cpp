// The picture push buttons: the base with its faces, auto-repeat and keys,
// the painted button faces, and the five-picture button.
#include <algorithm>

#include <wx/button.h>
#include <wx/uiaction.h>

#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/uibase/controls/ManualTimer.h"
#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/BmpButton.h"

using namespace uitest;

namespace uitest {

// A base button with a face of its own colour for each look.
class FacedButton : public CNBitmapButtonBase {
 public:
  // Creates the window with red as its normal face, then sets green for hover, blue for pressed
  // and grey for disabled. With four different pictures a test can tell which look is on show.
  FacedButton(wxWindow* parent, int id) {
    CreateWithBitmap(parent, id, SolidBitmap(*wxRED, 24, 24), wxSize(24, 24));
    m_hover = SolidBitmap(*wxGREEN, 24, 24);
    m_pressed = SolidBitmap(*wxBLUE, 24, 24);
    m_disabled = SolidBitmap(wxColour(128, 128, 128), 24, 24);
  }
  // IsSameAs compares the shared bitmap data and not the pixels, so the shown face must be a copy
  // of this very bitmap; an equal picture drawn anew would not match.
  bool Shows(const wxBitmap& face) const { return GetShownFace().IsSameAs(face); }
};

}  // namespace uitest

// Sets up one button with id 910 and a log of the click events for each test. The panel owns the
// button as its child window, so the raw pointer is never deleted here.
class BitmapButtonBase : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    MoveAsideForPointer(frame);
    button = new FacedButton(panel, 910);
    Place(button);
    clicks = &Log(wxEVT_BUTTON);
  }
  // Lets a test reach the button's repeat timer through ManualTimers::Last() and tick it with
  // Fire() instead of waiting for real time to pass.
  ManualTimers timers;
  FacedButton* button = nullptr;
  EventLog* clicks = nullptr;
};

TEST_F(BitmapButtonBase, AClickIsSentOnReleaseOnce) {
  // Declared before the press so that its destructor also runs when an ASSERT leaves the test
  // early. A button left down would disturb the tests that follow on the same display.
  ReleaseButtonAtEnd release;
  ASSERT_TRUE(MovePointerTo(button->GetScreenRect().GetPosition() + wxPoint(12, 12)));
  wxUIActionSimulator sim;
  sim.MouseDown();
  // Simulated input arrives through the display, some time after MouseDown returns. The repeat
  // timer's existence is the sign that the press has been handled, and its first interval is the
  // 500 ms delay.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return button->GetRepeatTimer() != nullptr; }, 5000));
  EXPECT_EQ(ManualTimers::Last()->interval, 500);
  EXPECT_EQ(clicks->size(), 0u) << "nothing on the press";
  sim.MouseUp();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return clicks->size() > 0; }, 5000));
  // Gives a second, unwanted click the chance to arrive before the count is checked.
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(clicks->size(), 1u);
  EXPECT_EQ(clicks->ids[0], 910);
  EXPECT_EQ(button->GetRepeatTimer(), nullptr);
  SaveScreenshot(button->GetParent(), "bitmap_button_base");
}

TEST_F(BitmapButtonBase, HeldWithAutoRepeatClicksEveryTickAfterTheDelay) {
  struct Case {
    bool autoRepeat;
    std::size_t whileHeld;
  };
  // Both cases run the timer; auto-repeat decides whether its ticks send clicks. Ten ticks and the
  // release give 11 clicks with it and 1 without it.
  for (const Case c : {Case{true, 10}, Case{false, 0}}) {
    // The log is shared by both cases, so the 11 clicks of the first must go before the second is
    // counted.
    clicks->ids.clear();
    button->SetAutoRepeat(c.autoRepeat);
    SendMouse(button, wxEVT_LEFT_DOWN);
    ASSERT_TRUE(button->IsRepeatDelayPending());
    ManualTimers::Last()->Fire();  // the first delay ends
    EXPECT_FALSE(button->IsRepeatDelayPending());
    // Last() is asked for again after the tick and not kept in a variable, because the timer may
    // be another one once the delay has ended. From here on the interval is 50 ms.
    ASSERT_NE(ManualTimers::Last(), nullptr);
    EXPECT_EQ(ManualTimers::Last()->interval, 50);
    EXPECT_TRUE(ManualTimers::Last()->running);
    EXPECT_EQ(clicks->size(), 0u) << "the delay itself sends nothing";
    for (int i = 0; i < 10; ++i) ManualTimers::Last()->Fire();
    EXPECT_EQ(clicks->size(), c.whileHeld);
    SendMouse(button, wxEVT_LEFT_UP);
    EXPECT_EQ(clicks->size(), c.whileHeld + 1) << "and one more on release";
    EXPECT_EQ(ManualTimers::Last(), nullptr) << "the timer goes with the release";
  }
}

TEST_F(BitmapButtonBase, LeavingWhileHeldStopsTheRepeatAndReleasingOutsideSendsNothing) {
  button->SetAutoRepeat(true);
  SendMouse(button, wxEVT_LEFT_DOWN);
  // The first tick ends the delay and sends nothing; the next two send a click each, which makes
  // the 2 below.
  ManualTimers::Last()->Fire();
  ManualTimers::Last()->Fire();
  ManualTimers::Last()->Fire();
  EXPECT_EQ(clicks->size(), 2u);
  // The position lies outside the button and the left button is still down, as when the pointer is
  // dragged off during a press. That ends the repeat and brings back the normal face.
  SendMouse(button, wxEVT_LEAVE_WINDOW, wxPoint(-3, 4), true);
  EXPECT_EQ(button->GetRepeatTimer(), nullptr);
  EXPECT_TRUE(button->Shows(button->GetNormalFace()));
  // The pointer grab still brings the release here.
  SendMouse(button, wxEVT_LEFT_UP, wxPoint(-3, 4));
  // Still the two repeat clicks: a release outside does not add the usual last one.
  EXPECT_EQ(clicks->size(), 2u);
}

TEST_F(BitmapButtonBase, APressShowsThePressedFaceAndMayLeaveTheFocus) {
  wxWindow* before = wxWindow::FindFocus();
  // Besides leaving the focus alone on a press, this makes AcceptsFocus() answer false.
  button->SetFocusOnClick(false);
  EXPECT_FALSE(button->AcceptsFocus());
  SendMouse(button, wxEVT_LEFT_DOWN);
  EXPECT_TRUE(button->Shows(button->GetPressedFace()));
  // A focus change may be delivered later than the press, so pending events are run before the
  // focus is compared.
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(wxWindow::FindFocus(), before);
  SendMouse(button, wxEVT_LEFT_UP);
  EXPECT_EQ(clicks->size(), 1u);
}

TEST_F(BitmapButtonBase, SpaceReleasedOnTheButtonClicks) {
  SendKey(button, wxEVT_KEY_DOWN, WXK_SPACE);
  EXPECT_EQ(clicks->size(), 0u);
  SendKey(button, wxEVT_KEY_UP, WXK_SPACE);
  EXPECT_EQ(clicks->size(), 1u);
  // Space counts on its release, like the mouse. The release of Return or of a letter leaves the
  // count at 1.
  SendKey(button, wxEVT_KEY_UP, WXK_RETURN);
  SendKey(button, wxEVT_KEY_UP, 'A');
  EXPECT_EQ(clicks->size(), 1u);
}

TEST_F(BitmapButtonBase, FacesFollowThePointerTheFocusAndTheLatch) {
  SendMouse(button, wxEVT_ENTER_WINDOW);
  EXPECT_TRUE(button->Shows(button->GetHoverFace()));
  SendMouse(button, wxEVT_LEAVE_WINDOW);
  EXPECT_TRUE(button->Shows(button->GetNormalFace()));

  int parentFocus = 0;
  // wxWidgets does not hand focus events up to the parent by itself, so this count rises just when
  // the button passes the event on.
  panel->Bind(wxEVT_SET_FOCUS, [&](wxFocusEvent&) { ++parentFocus; });
  wxFocusEvent gained(wxEVT_SET_FOCUS, button->GetId());
  // The event goes straight to the handler, so the look can be tested without moving the real
  // focus. Gaining the focus shows the same face as hovering.
  button->GetEventHandler()->ProcessEvent(gained);
  EXPECT_TRUE(button->Shows(button->GetHoverFace()));
  EXPECT_EQ(parentFocus, 1) << "the parent hears of the focus";
  wxFocusEvent lost(wxEVT_KILL_FOCUS, button->GetId());
  button->GetEventHandler()->ProcessEvent(lost);
  EXPECT_TRUE(button->Shows(button->GetNormalFace()));

  // The latch outranks the pointer: entering would otherwise show the hover face and leaving the
  // normal one, yet both keep the pressed face.
  button->SetLatched(true);
  button->UpdateFace();
  EXPECT_TRUE(button->Shows(button->GetPressedFace()));
  SendMouse(button, wxEVT_ENTER_WINDOW);
  EXPECT_TRUE(button->Shows(button->GetPressedFace())) << "a latched button keeps its pressed face";
  SendMouse(button, wxEVT_LEAVE_WINDOW);
  EXPECT_TRUE(button->Shows(button->GetPressedFace()));
}

TEST_F(BitmapButtonBase, ADisabledButtonIgnoresTheMouseAndShowsItsDisabledFace) {
  button->Disable();
  button->UpdateFace();
  EXPECT_TRUE(button->Shows(button->GetDisabledFace()));
  // SendMouse calls the handler directly and so gets past the toolkit's own blocking of disabled
  // windows. The button has to check its state itself, and the missing timer shows that the press
  // was not even begun.
  SendMouse(button, wxEVT_LEFT_DOWN);
  EXPECT_EQ(button->GetRepeatTimer(), nullptr);
  SendMouse(button, wxEVT_LEFT_UP);
  SendMouse(button, wxEVT_ENTER_WINDOW);
  EXPECT_EQ(clicks->size(), 0u);
  EXPECT_TRUE(button->Shows(button->GetDisabledFace()));
}

namespace {
// Counts exact matches of red, green and blue and ignores alpha. Blended pixels at a smoothed edge
// do not count, so the tests ask for more than 0 or for exactly 0 and not for a set number.
int PixelsOfColour(const wxBitmap& bitmap, const wxColour& colour) {
  const wxImage image = bitmap.ConvertToImage();
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
          image.GetBlue(x, y) == colour.Blue())
        ++n;
  return n;
}
}  // namespace

TEST_F(BitmapButtonBase, ArrowFacesAreDrawnInTheirColoursOverTheBackground) {
  const wxColour background(255, 255, 255), red(200, 0, 0), light(220, 220, 220);
  auto* arrow = new CNBitmapButtonBase();
  // The size is in logical pixels and the faces are drawn in physical ones. At 200% scaling
  // GetArrowFaceSize() still gives 10 by 10 while the face bitmap is 20 by 20, hence the FromDIP
  // below.
  ASSERT_TRUE(arrow->Create(panel, 911, 2 /* right */, wxSize(10, 10), 4, wxSize(), red, background));
  Place(arrow, wxPoint(50, 10));  // beside the fixture's own button
  EXPECT_EQ(arrow->GetArrowDirection(), 2);
  EXPECT_EQ(arrow->GetArrowFaceSize(), wxSize(10, 10));
  EXPECT_EQ(arrow->GetFaceBackground(), background);
  EXPECT_EQ(arrow->GetNormalFace().GetSize(), arrow->FromDIP(wxSize(10, 10)));
  // The given colour is used for the normal face. Hover and pressed draw the arrow in black, and
  // disabled draws it in light grey with no red left.
  EXPECT_GT(PixelsOfColour(arrow->GetNormalFace(), red), 0);
  EXPECT_EQ(PixelsOfColour(arrow->GetNormalFace(), *wxBLACK), 0);
  EXPECT_GT(PixelsOfColour(arrow->GetHoverFace(), *wxBLACK), 0);
  EXPECT_GT(PixelsOfColour(arrow->GetPressedFace(), *wxBLACK), 0);
  EXPECT_GT(PixelsOfColour(arrow->GetDisabledFace(), light), 0);
  EXPECT_EQ(PixelsOfColour(arrow->GetDisabledFace(), red), 0);
  EXPECT_EQ(PixelOf(arrow->GetNormalFace(), 0, 0), background) << "the arrow sits on the face background";
  EXPECT_TRUE(arrow->GetShownFace().IsSameAs(arrow->GetNormalFace()));

  // Rebuilt while disabled, the normal face is greyed, not in the colour.
  arrow->Disable();
  // A rebuild takes the new direction, size and colour together and looks at the enabled state:
  // the normal face has no red now, while the hover face still has its black arrow.
  arrow->SetupArrowBitmap(false, 4 /* down */, wxSize(12, 8), 3, red, wxSize());
  EXPECT_EQ(arrow->GetArrowDirection(), 4);
  EXPECT_EQ(arrow->GetNormalFace().GetSize(), arrow->FromDIP(wxSize(12, 8)));
  EXPECT_EQ(PixelsOfColour(arrow->GetNormalFace(), red), 0);
  EXPECT_GT(PixelsOfColour(arrow->GetHoverFace(), *wxBLACK), 0);
  arrow->Enable();
  // The grey was drawn into the normal face, so the faces are built again after enabling.
  arrow->SetupArrowBitmap(false, 2, wxSize(10, 10), 4, red, wxSize());
  SaveScreenshot(arrow->GetParent(), "bitmap_button_arrow");
}

TEST(ButtonBitmap, OutlineIsTheBackgroundLessAnOffsetByItsRed) {
  struct Case {
    wxColour background, outline;
  };
  // Each channel loses the same offset and wraps round as a byte. In the last case 200 - 36 = 164,
  // 10 - 36 = -26, which wraps to 230, and 90 - 36 = 54. Black wraps too and gets a light outline
  // of 236.
  const Case cases[] = {
      {wxColour(0, 0, 0), wxColour(236, 236, 236)},
      {wxColour(240, 240, 240), wxColour(200, 200, 200)},
      {wxColour(200, 10, 90), wxColour(164, 230, 54)},  // o = 36
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ButtonOutlineColour(c.background), c.outline) << c.background.GetAsString();
    const wxBitmap face = CreateButtonBitmap(wxSize(20, 16), c.background, wxBitmap(), wxBitmap(), 1);
    ASSERT_TRUE(face.IsOk());
    EXPECT_EQ(face.GetSize(), wxSize(20, 16));
    // Middle of the left edge, then middle of the top edge, then a point well inside.
    EXPECT_EQ(PixelOf(face, 0, 8), c.outline);
    EXPECT_EQ(PixelOf(face, 10, 0), c.outline);
    EXPECT_EQ(PixelOf(face, 10, 8), c.background) << "inside stays the background";
  }
}

TEST(ButtonBitmap, EdgesImageAndCornerImage) {
  const wxColour bg(180, 180, 180);
  // The last argument picks the edge: 2 is dark at the top and left and white at the right and
  // bottom, 3 is light at the top and left and dark at the right, and 0 draws none. On a 20 by 16
  // face the last column is 19 and the last row 15.
  const wxBitmap sunken = CreateButtonBitmap(wxSize(20, 16), bg, wxBitmap(), wxBitmap(), 2);
  EXPECT_EQ(PixelOf(sunken, 5, 0), wxColour(60, 60, 60));
  EXPECT_EQ(PixelOf(sunken, 0, 5), wxColour(60, 60, 60));
  EXPECT_EQ(PixelOf(sunken, 19, 5), *wxWHITE);
  EXPECT_EQ(PixelOf(sunken, 5, 15), *wxWHITE);
  const wxBitmap raised = CreateButtonBitmap(wxSize(20, 16), bg, wxBitmap(), wxBitmap(), 3);
  EXPECT_EQ(PixelOf(raised, 5, 0), wxColour(200, 200, 200));
  EXPECT_EQ(PixelOf(raised, 19, 5), wxColour(60, 60, 60));
  const wxBitmap plain = CreateButtonBitmap(wxSize(20, 16), bg, wxBitmap(), wxBitmap(), 0);
  EXPECT_EQ(PixelOf(plain, 0, 0), bg);

  // The image centred; one with an alpha channel loses every pixel not fully opaque.
  wxImage image(4, 4);
  image.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 0);
  image.InitAlpha();
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) image.SetAlpha(x, y, x < 2 ? 255 : 254);
  wxImage corner(3, 3);
  corner.SetRGB(wxRect(0, 0, 3, 3), 0, 0, 255);
  const wxBitmap face = CreateButtonBitmap(wxSize(20, 16), bg, wxBitmap(image), wxBitmap(corner), 0);
  // Centred, the picture starts at ((20 - 4) / 2, (16 - 4) / 2) = (8, 6). Columns 8 and 9 are
  // opaque and stay red; column 10 is the first with alpha 254 and shows the background.
  EXPECT_EQ(PixelOf(face, 8, 6), *wxRED);
  EXPECT_EQ(PixelOf(face, 9, 9), *wxRED);
  EXPECT_EQ(PixelOf(face, 10, 6), bg) << "not fully opaque";
  EXPECT_EQ(PixelOf(face, 15, 2), *wxBLUE) << "corner at (width - 3 - 2, 2)";
  // The corner picture starts at column 20 - 3 - 2 = 15 and covers columns 15 to 17 and rows 2 to
  // 4. This is its last pixel, and column 18 is background again.
  EXPECT_EQ(PixelOf(face, 17, 4), *wxBLUE);
  EXPECT_EQ(PixelOf(face, 18, 2), bg);
  // A size without width gives an invalid bitmap, which a caller can detect with IsOk().
  EXPECT_FALSE(CreateButtonBitmap(wxSize(0, 16), bg, wxBitmap(), wxBitmap(), 1).IsOk());
}

// An owner that flips the arrow on each click, as the panel headers do.
TEST_F(BitmapButtonBase, AnExpandButtonReportsTheStateItsOwnerSets) {
  auto* expander = new CNBitmapExpandButton;
  ASSERT_TRUE(expander->Create(panel, 912, 2 /* right */, wxSize(10, 10), 5, wxSize(), *wxBLACK, *wxWHITE));
  Place(expander, wxPoint(50, 10));
  panel->Bind(wxEVT_BUTTON, [expander](wxCommandEvent& e) {
    if (e.GetEventObject() != expander) return e.Skip();
    // The state is flipped before the arrow is drawn, since the direction is read back from it: 4
    // when expanded, 2 when not. In the other order the arrow would show the old state.
    expander->SetExpanded(!expander->IsExpanded());
    expander->SetupArrowBitmap(true, expander->IsExpanded() ? 4 : 2, wxSize(10, 10), 5, *wxBLACK, wxSize());
  });
  ShowAndSettle();
  // The first element tells the receiver how many characters fit, and the answer then overwrites
  // it. The count is 16 characters, while sizeof passes the size in bytes, 32.
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(expander, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ExpandButton");
  char16_t tight[12] = {12};  // "ExpandButton" is 12 long: no room for its end
  // The name needs 13 characters with its end mark and 12 are offered. The query returns 0 and
  // writes nothing, not a shortened name.
  EXPECT_EQ(SendAutlQuery(expander, autl::MessageId(), autl::kQueryClassName, 0, tight, sizeof tight), 0);
  EXPECT_EQ(tight[0], 12) << "left as it was";
  EXPECT_EQ(SendAutlQuery(expander, autl::MessageId(), 200, 0), 0);
  // Here 0 means collapsed; the same query gives 1 once the owner has expanded the button.
  EXPECT_EQ(SendAutlQuery(expander, autl::kBmGetCheck, 0, 0), 0);
  SaveScreenshot(panel, "expand_button-collapsed");

  {
    // The block ends the release guard before the keyboard part starts.
    ReleaseButtonAtEnd release;
    ASSERT_TRUE(MovePointerTo(expander->GetScreenRect().GetPosition() + wxPoint(5, 5)));
    wxUIActionSimulator sim;
    sim.MouseClick();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return expander->IsExpanded(); }, 5000));
  }
  EXPECT_EQ(SendAutlQuery(expander, autl::kBmGetCheck, 0, 0), 1) << "the mouse expanded it";
  EXPECT_EQ(expander->GetArrowDirection(), 4);
  // The flag is the first argument of SetupArrowBitmap, which the owner's handler passes as true.
  EXPECT_TRUE(expander->GetArrowFlag());
  EXPECT_TRUE(expander->HasFocus());
  ASSERT_TRUE(ParkPointer());
  SaveScreenshot(panel, "expand_button-expanded");

  ASSERT_TRUE(qvtest::FocusWithKeyboard(expander));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !expander->IsExpanded(); }, 5000));
  EXPECT_EQ(SendAutlQuery(expander, autl::kBmGetCheck, 0, 0), 0) << "Space collapsed it";
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return expander->IsExpanded(); }, 5000));
  EXPECT_EQ(SendAutlQuery(expander, autl::kBmGetCheck, 0, 0), 1);
  // Enter toggles it too, once per press.
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !expander->IsExpanded(); }, 5000));
  // The condition never holds, so this just runs events for 50 ms. A second click from the same
  // Enter press would expand the button again in that time.
  qvtest::PumpUntil([] { return false; }, 50);
  EXPECT_FALSE(expander->IsExpanded()) << "one press, one click";
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return expander->IsExpanded(); }, 5000));
}

TEST_F(BitmapButtonBase, ATextBitmapButtonIsAButtonToAutomation) {
  // The constructor creates the window in one step, unlike the two-step buttons above. No size is
  // given, so the click below aims at half of whatever size the button has.
  auto* b = new AUTLTextBitmapButton(panel, 913, SolidBitmap(wxColour(0, 120, 215), 16, 16), wxPoint(60, 10));
  ShowAndSettle();
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(b, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"Button");
  // A plain button has no checked state and answers 0.
  EXPECT_EQ(SendAutlQuery(b, autl::kBmGetCheck, 0, 0), 0);
  {
    ReleaseButtonAtEnd release;
    ASSERT_TRUE(MovePointerTo(b->GetScreenRect().GetPosition() + b->GetSize() / 2));
    wxUIActionSimulator sim;
    sim.MouseClick();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return clicks->size() == 1; }, 5000));
  }
  ASSERT_TRUE(qvtest::FocusWithKeyboard(b));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return clicks->size() == 2; }, 5000));
  // Both clicks, by mouse and by Space, carry this button's id and not the 910 of the fixture's
  // button, which shares the log.
  EXPECT_EQ(clicks->ids, (std::vector<int>{913, 913}));
  ASSERT_TRUE(ParkPointer());
  SaveScreenshot(panel, "text_bitmap_button-focused");
}

// Same set-up for the five-picture button, with no disabled picture given here. The tests read the
// state and the shown picture separately because the two can differ, as on a selected button.
class BmpButton : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    MoveAsideForPointer(frame);
    button = new CBmpButton(panel, 920, SolidBitmap(*wxRED, 24, 24), wxSize(24, 24));
    button->m_bmpHover = SolidBitmap(*wxGREEN, 24, 24);
    button->m_bmpPressed = SolidBitmap(*wxBLUE, 24, 24);
    button->m_bmpSelected = SolidBitmap(*wxYELLOW, 24, 24);
    Place(button);
    clicks = &Log(wxEVT_BUTTON);
  }
  bool Shows(const wxBitmap& b) const { return button->GetCurrentBitmap().IsSameAs(b); }
  CBmpButton* button = nullptr;
  EventLog* clicks = nullptr;
};

TEST_F(BmpButton, PressAndReleaseOverTheButtonClicksOnce) {
  ReleaseButtonAtEnd release;
  const wxPoint centre = button->GetScreenRect().GetPosition() + wxPoint(12, 12);
  ASSERT_TRUE(MovePointerTo(centre));
  // The hover state shows that the pointer has really entered the button, so the press is not sent
  // before that.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return button->GetState() == CBmpButton::kHover; }, 5000));
  wxUIActionSimulator sim;
  sim.MouseDown();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return button->GetState() == CBmpButton::kPressed; }, 5000));
  EXPECT_TRUE(Shows(button->m_bmpPressed));
  sim.MouseUp();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return clicks->size() > 0; }, 5000));
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(clicks->size(), 1u);
  EXPECT_EQ(clicks->ids[0], 920);
  // The pointer is still over the button after the release, so the state goes back to hover and
  // not to normal.
  EXPECT_EQ(button->GetState(), CBmpButton::kHover);
  SaveScreenshot(button->GetParent(), "bmp_button");
}

TEST_F(BmpButton, ReleaseAfterLeavingSendsNothingEvenWhenBackHeld) {
  SendMouse(button, wxEVT_LEFT_DOWN);
  SendMouse(button, wxEVT_LEAVE_WINDOW, wxPoint(-2, 2), true);
  EXPECT_EQ(button->GetState(), CBmpButton::kNormal);
  SendMouse(button, wxEVT_LEFT_UP, wxPoint(-2, 2));
  EXPECT_EQ(clicks->size(), 0u) << "released outside";

  SendMouse(button, wxEVT_LEFT_DOWN);
  // Leaving cancels the press for good. Coming back with the button still held neither presses it
  // again nor shows hover, and the release over the button sends no click.
  SendMouse(button, wxEVT_LEAVE_WINDOW, wxPoint(-2, 2), true);
  SendMouse(button, wxEVT_ENTER_WINDOW, wxPoint(3, 3), true);
  EXPECT_EQ(button->GetState(), CBmpButton::kNormal) << "entering with the button held";
  SendMouse(button, wxEVT_LEFT_UP);
  EXPECT_EQ(clicks->size(), 0u);
}

TEST_F(BmpButton, DisabledLookNeedsADisabledPicture) {
  button->m_bmpDisabled = wxBitmap();
  button->Disable();
  // The state is worked out here from the enabled flag and the pictures. Without a valid disabled
  // picture the button stays in the normal state, although it is disabled.
  button->UpdateHoverState();
  EXPECT_EQ(button->GetState(), CBmpButton::kNormal);
  EXPECT_TRUE(Shows(button->m_bmpNormal));
  button->m_bmpDisabled = SolidBitmap(wxColour(90, 90, 90), 24, 24);
  button->UpdateHoverState();
  EXPECT_EQ(button->GetState(), CBmpButton::kDisabled);
  EXPECT_TRUE(Shows(button->m_bmpDisabled));
  SendMouse(button, wxEVT_LEFT_DOWN);
  SendMouse(button, wxEVT_LEFT_UP);
  EXPECT_EQ(clicks->size(), 0u) << "a disabled button sends nothing";
  button->Enable();
  button->UpdateHoverState();
  EXPECT_EQ(button->GetState(), CBmpButton::kNormal);
}

TEST_F(BmpButton, ASelectedButtonShowsItsSelectedPictureInEveryLook) {
  button->UpdateHoverState();
  // Selection decides the picture and not the state: the state stays normal while the yellow
  // picture is shown, through entering and pressing alike. A click is still sent.
  button->SetSelected(true);
  EXPECT_TRUE(Shows(button->m_bmpSelected));
  SendMouse(button, wxEVT_ENTER_WINDOW);
  EXPECT_EQ(button->GetState(), CBmpButton::kNormal) << "entering leaves a selected button's look";
  EXPECT_TRUE(Shows(button->m_bmpSelected));
  SendMouse(button, wxEVT_LEFT_DOWN);
  EXPECT_TRUE(Shows(button->m_bmpSelected));
  SendMouse(button, wxEVT_LEFT_UP);
  EXPECT_EQ(clicks->size(), 1u);
  // Clears the selection as well as the state.
  button->Reset();
  EXPECT_FALSE(button->IsSelected());
  EXPECT_EQ(button->GetState(), CBmpButton::kNormal);
}

TEST_F(BmpButton, KeysGoToTheParentAndClickNothing) {
  std::vector<int> keys;
  // Presses are logged as positive codes and releases as negative ones, so a single list checks
  // kind and order: 32, -32, 13. Key events do not climb to the parent by themselves in wxWidgets,
  // so the button must pass them on.
  panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { keys.push_back(e.GetKeyCode()); });
  panel->Bind(wxEVT_KEY_UP, [&](wxKeyEvent& e) { keys.push_back(-e.GetKeyCode()); });
  SendKey(button, wxEVT_KEY_DOWN, WXK_SPACE);
  SendKey(button, wxEVT_KEY_UP, WXK_SPACE);
  SendKey(button, wxEVT_KEY_DOWN, WXK_RETURN);
  EXPECT_EQ(keys, (std::vector<int>{WXK_SPACE, -WXK_SPACE, WXK_RETURN}));
  EXPECT_EQ(clicks->size(), 0u);
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(button, autl::MessageId(), autl::kQueryClassName, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"Button");
}

TEST_F(BmpButton, TabAndShiftTabLeaveIt) {
  auto* after = new wxButton(panel, wxID_ANY, "After", wxPoint(60, 10));
  ShowAndSettle();
  // Reached by Tab from the panel, before the keys the panel hears count.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(button));
  std::vector<int> keys;
  panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { keys.push_back(e.GetKeyCode()); });
  qvtest::PressKey(WXK_TAB);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == after; }, 5000)) << "Tab moves on";
  ASSERT_TRUE(qvtest::FocusWithKeyboard(button));
  qvtest::PressKey(WXK_TAB, wxMOD_SHIFT);
  // Shift+Tab lands on the After button as well, because going back from this button wraps round
  // to the end of the tab order. One more Shift+Tab returns from there.
  EXPECT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == after; }, 5000)) << "and Shift+Tab back";
  qvtest::PressKey(WXK_TAB, wxMOD_SHIFT);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == button; }, 5000));
  qvtest::PressKey('a');
  ASSERT_FALSE(keys.empty());
  // A key-down event carries the code of the unshifted key, which for a letter is its capital, so
  // pressing 'a' is logged as 'A'.
  EXPECT_EQ(keys.back(), 'A') << "other keys still reach the parent";
  EXPECT_EQ(std::count(keys.begin(), keys.end(), int(WXK_TAB)), 0) << "Tab does not";
}
