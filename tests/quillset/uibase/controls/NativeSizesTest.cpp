// Native controls' kept best sizes, spin arrows made when first shown and the
// theme's pre-rendered check marks.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/sizer.h>

#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/ThemeMarks.h"
#include "tests/support/GuiTest.h"

using namespace uitest;

namespace {

using KeptSizes = WindowTest;

// One kind of control, made kept and plain with the same arguments.
struct Made {
  const char* what;
  std::function<wxWindow*(wxWindow*, bool kept)> make;
};

template <typename Control, typename... Args>
wxWindow* Either(bool kept, Args... args) {
  if (kept) return MakeKept<Control>(args...);
  return new Control(args...);
}

std::vector<Made> Kinds() {
  return {
      {"label", [](wxWindow* p, bool k) { return Either<wxStaticText>(k, p, wxID_ANY, wxString("Paper Size:")); }},
      {"empty label", [](wxWindow* p, bool k) { return Either<wxStaticText>(k, p, wxID_ANY, wxString()); }},
      {"two-line label",
       [](wxWindow* p, bool k) { return Either<wxStaticText>(k, p, wxID_ANY, wxString("Line one\nand two")); }},
      {"radio", [](wxWindow* p, bool k) {
         return Either<wxRadioButton>(k, p, wxID_ANY, wxString("&Portrait"), wxDefaultPosition, wxDefaultSize,
                                      long(wxRB_GROUP));
       }},
      {"check", [](wxWindow* p, bool k) { return Either<wxCheckBox>(k, p, wxID_ANY, wxString("Collate")); }},
      {"button", [](wxWindow* p, bool k) { return Either<wxButton>(k, p, wxID_ANY, wxString("R&eset")); }},
      {"exact button", [](wxWindow* p, bool k) {
         return Either<wxButton>(k, p, wxID_ANY, wxString("v"), wxDefaultPosition, wxDefaultSize,
                                 long(wxBU_EXACTFIT | wxBORDER_NONE));
       }},
      {"text", [](wxWindow* p, bool k) { return Either<wxTextCtrl>(k, p, wxID_ANY, wxString("12")); }},
      {"spin arrows", [](wxWindow* p, bool k) {
         return Either<wxSpinButton>(k, p, wxID_ANY, wxDefaultPosition, wxDefaultSize, long(wxSP_VERTICAL));
       }},
  };
}

}  // namespace

// A kept control measures as the toolkit measures a plain one, made alike,
// first time and from the kept size; and again after a new label, a new font
// or a picture on a button.
TEST_F(KeptSizes, AnswerAsTheToolkitMeasures) {
  ForgetKeptBestSizes();
  // Built where a page is built before it is shown.
  auto* page = new wxPanel(panel);
  page->Hide();
  for (const Made& kind : Kinds()) {
    SCOPED_TRACE(kind.what);
    const size_t before = KeptBestSizeCount();
    wxWindow* plain = kind.make(page, false);
    wxWindow* first = kind.make(page, true);
    const size_t kept = KeptBestSizeCount();
    EXPECT_EQ(kept, before + 1) << "the first one's size is kept";
    wxWindow* second = kind.make(page, true);
    ASSERT_TRUE(plain && first && second);
    EXPECT_EQ(first->GetBestSize(), plain->GetBestSize());
    EXPECT_EQ(second->GetBestSize(), plain->GetBestSize());
    EXPECT_EQ(second->GetSize(), plain->GetSize());
    EXPECT_EQ(KeptBestSizeCount(), kept) << "the second one is answered from the kept size";

    // Measured anew once changed (the toolkit's own answer may lag a change
    // of font until asked again).
    const auto remeasured = [](wxWindow* w) {
      w->InvalidateBestSize();
      return w->GetBestSize();
    };
    if (dynamic_cast<wxControl*>(plain) && !plain->GetLabel().empty()) {
      for (wxWindow* w : {plain, second}) w->SetLabel("A much longer label than before");
      EXPECT_EQ(remeasured(second), remeasured(plain)) << "a new label";
    }
    // A larger font: the toolkit's answer for a control it measured before
    // lags the change, the kept control measures anew.
    const wxSize small = second->GetBestSize();
    second->SetFont(second->GetFont().Bold().Scaled(1.5f));
    const wxSize large = remeasured(second);
    EXPECT_GE(large.x, small.x) << "a new font";
    EXPECT_GE(large.y, small.y) << "a new font";
    for (wxWindow* w : {plain, first, second}) w->Destroy();
  }

  // A picture beside a button's label is part of what decides its size.
  const wxBitmap picture = wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_BUTTON, wxSize(48, 48));
  ASSERT_TRUE(picture.IsOk());
  auto* plain = new wxButton(page, wxID_ANY, "Info");
  wxButton* kept = MakeKept<wxButton>(page, wxID_ANY, "Info");
  wxButton* bare = MakeKept<wxButton>(page, wxID_ANY, "Info");
  for (wxButton* b : {plain, kept}) b->SetBitmap(picture);
  EXPECT_EQ(kept->GetBestSize(), plain->GetBestSize());
  EXPECT_NE(kept->GetBestSize(), bare->GetBestSize());
}

// A multi-line field measures its lines: its size is never kept. Nor is a
// control's size measured once it is on screen (the toolkit may answer from
// before a change of its style).
TEST_F(KeptSizes, OnlyFirstMeasuresOffScreenAreKept) {
  ForgetKeptBestSizes();
  auto* page = new wxPanel(panel);
  page->Hide();
  wxTextCtrl* lines = MakeKept<wxTextCtrl>(page, wxID_ANY, "one\ntwo\nthree", wxDefaultPosition, wxDefaultSize,
                                           long(wxTE_MULTILINE));
  auto* plain = new wxTextCtrl(page, wxID_ANY, "one\ntwo\nthree", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  EXPECT_EQ(KeptBestSizeCount(), 0u);
  EXPECT_EQ(lines->GetBestSize(), plain->GetBestSize());
  // Measured as it is made, before the toolkit has measured it: kept.
  wxStaticText* shown = MakeKept<wxStaticText>(panel, wxID_ANY, "On screen");
  EXPECT_EQ(KeptBestSizeCount(), 1u);
  ShowAndSettle();
  shown->SetLabel("On screen, longer");
  EXPECT_EQ(KeptBestSizeCount(), 1u) << "measured again once on screen: not kept";
  wxStaticText* label = MakeKept<wxStaticText>(page, wxID_ANY, "Off screen");
  EXPECT_EQ(KeptBestSizeCount(), 2u);
  label->SetFont(label->GetFont().Bold());
  EXPECT_EQ(KeptBestSizeCount(), 2u) << "measured again: not kept";
  ForgetKeptBestSizes();
  EXPECT_EQ(KeptBestSizeCount(), 0u);
}

namespace {

using SpinArrows = WindowTest;

// The composite's own windows: the text field, and the arrows once made.
size_t Parts(const wxWindow* spin) { return spin->GetChildren().size(); }

}  // namespace

// Spin controls built on a page not yet shown, in a window on screen, keep
// room for their arrows and make them once shown, where and as the first one
// made at once has them; steps, vetoes, a disabled state and a tip work
// before and after.
TEST_F(SpinArrows, MadeWhenFirstShownInTheRoomKeptForThem) {
  ForgetKeptBestSizes();
  ShowAndSettle();
  auto* page = new wxPanel(panel);
  page->Hide();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  page->SetSizer(sizer);
  auto* first = new CNSpinCtrl(page, wxID_ANY);
  EXPECT_EQ(Parts(first), 2u) << "the first one measures the arrows";
  auto* later = new CNSpinCtrl(page, wxID_ANY);
  auto* off = new CNSpinCtrl(page, wxID_ANY);
  auto* vetoed = new CNSpinCtrl(page, wxID_ANY);
  for (CNSpinCtrl* spin : {first, later, off, vetoed}) sizer->Add(spin, 0, wxALL, 4);
  for (CNSpinCtrl* spin : {later, off, vetoed}) EXPECT_EQ(Parts(spin), 1u) << "no arrows before it is shown";
  EXPECT_EQ(later->GetBestSize(), first->GetBestSize());
  EXPECT_EQ(later->GetArrowsBestSize(), first->GetArrowsBestSize());
  off->SetToolTip("1 - 100");
  off->Disable();

  // Arrow steps raise their events before the arrows exist: the control's
  // parents see them, a veto keeps the value.
  // (The control's own handler takes the larger step.)
  EventLog& ups = Log(wxEVT_SPIN_UP);
  later->spinStep = 5;
  later->Spin(true);
  later->Spin(true);
  EXPECT_EQ(later->GetValue(), 10);
  EXPECT_EQ(ups.size(), 2u);
  vetoed->Bind(wxEVT_SPIN_UP, [](wxSpinEvent& e) { e.Veto(); });
  vetoed->Spin(true);
  EXPECT_EQ(vetoed->GetValue(), 0);
  EXPECT_EQ(ups.size(), 2u) << "a vetoed step goes no further";

  page->SetSize(panel->GetClientSize());
  page->Show();
  page->Layout();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Parts(later) == 2 && Parts(off) == 2; }));
  for (CNSpinCtrl* spin : {later, off, vetoed}) {
    const wxWindow* arrows = spin->GetChildren().back();
    const wxWindow* model = first->GetChildren().back();
    EXPECT_EQ(arrows->GetRect(), model->GetRect()) << "in the room kept for them";
    EXPECT_EQ(spin->GetTextCtrl()->GetRect(), first->GetTextCtrl()->GetRect());
  }
  EXPECT_FALSE(off->GetChildren().back()->IsThisEnabled()) << "made disabled";
  ASSERT_TRUE(off->GetChildren().back()->GetToolTip());
  EXPECT_EQ(off->GetChildren().back()->GetToolTip()->GetTip(), "1 - 100");
  later->Spin(false);
  EXPECT_EQ(later->GetValue(), 5);
  SaveScreenshot(panel, "spin_arrows_made_when_shown");

  // A window not on screen yet shows with all its controls: they come with
  // their arrows made at once.
  frame->Hide();
  auto* built = new CNSpinCtrl(page, wxID_ANY);
  EXPECT_EQ(Parts(built), 2u);
}

namespace {

// Checked, mixed, unchecked and disabled marks of both kinds.
class ThemeMarks : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* on = new wxRadioButton(panel, wxID_ANY, "On", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    auto* off = new wxRadioButton(panel, wxID_ANY, "Off");
    on->SetValue(true);
    auto* lone = new wxRadioButton(panel, wxID_ANY, "Disabled", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    lone->Disable();
    auto* checked = new wxCheckBox(panel, wxID_ANY, "Checked");
    checked->SetValue(true);
    auto* mixed = new wxCheckBox(panel, wxID_ANY, "Mixed", wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    mixed->Set3StateValue(wxCHK_UNDETERMINED);
    auto* greyed = new wxCheckBox(panel, wxID_ANY, "Disabled");
    greyed->SetValue(true);
    greyed->Disable();
    auto* plain = new wxCheckBox(panel, wxID_ANY, "Unchecked");
    for (wxWindow* w : std::initializer_list<wxWindow*>{on, off, lone, checked, mixed, greyed, plain})
      sizer->Add(w, 0, wxALL, 2);
    panel->SetSizer(sizer);
    panel->Layout();
    ShowAndSettle();
  }
  // The marks as they stand once the theme's fades are over (bounded): the
  // same for longer than a fade lasts, as a loaded machine may draw no new
  // frame between two looks.
  wxImage Settled() {
    wxImage last;
    int same = 0;
    for (int round = 0; round < 150; ++round) {
      panel->Refresh();
      panel->Update();
      for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
      wxMilliSleep(20);
      wxImage now = CaptureOnScreen(panel, 0);
      same = last.IsOk() && SamePixels(now, last) ? same + 1 : 0;
      if (same >= 25) return now;
      last = now;
    }
    return last;
  }
};

}  // namespace

// Under the light theme at scale 1 (the tests' display) the pre-rendered
// marks are in force and draw every state as the theme's vector marks do, but
// for a level or two on a few edge pixels of a greyed mark.
TEST_F(ThemeMarks, DrawAsTheThemesOwnMarks) {
  const char* theme = getenv("GTK_THEME");
  if (!theme || wxString(theme) != "Adwaita") GTEST_SKIP() << "the tests' scripts pin the light theme";
  ASSERT_TRUE(ThemeMarkPicturesInUse());
  const wxImage pictures = Settled();
  SaveScreenshot(panel, "theme_marks");
  UseThemeMarkPictures(false);
  EXPECT_FALSE(ThemeMarkPicturesInUse());
  const wxImage vectors = Settled();
  EXPECT_TRUE(UseThemeMarkPictures(true));
  ASSERT_TRUE(pictures.IsOk() && vectors.IsOk());
  EXPECT_FALSE(IsOneColour(pictures));
  ASSERT_EQ(pictures.GetSize(), vectors.GetSize());
  // The greyed marks' recoloured edges may round one or two levels apart.
  int apart = 0, most = 0;
  for (int y = 0; y < pictures.GetHeight(); ++y)
    for (int x = 0; x < pictures.GetWidth(); ++x) {
      const int d = std::max({std::abs(pictures.GetRed(x, y) - vectors.GetRed(x, y)),
                              std::abs(pictures.GetGreen(x, y) - vectors.GetGreen(x, y)),
                              std::abs(pictures.GetBlue(x, y) - vectors.GetBlue(x, y))});
      apart += d != 0;
      most = std::max(most, d);
    }
  EXPECT_LE(most, 2) << apart << " pixels apart";
}
