// The typed-input sweep over the demo's window, the finishing and colour
// fixtures' windows and the booklet wizard's steps.
#include <cstddef>
#include <string>

#include <wx/button.h>
#include <wx/radiobut.h>

#include "quillset/ui/bookletmaker/BmDlgBookletMaker.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUICustomRadios.h"
#include "quillset/ui/tabs/LayoutTabRules.h"
#include "quillset/ui/tabs/QVLayoutPanel.h"
#include "quillset/ui/tabs/QVLayoutTab.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"
#include "quillset/ui/controls/TypedInputSweep.h"

namespace typedroad {
namespace {

wxButton* ButtonOf(QVUIBase* control) { return control ? dynamic_cast<wxButton*>(control->GetFirstItem()) : nullptr; }

TEST_F(TypedInput, DemoWindow) { EXPECT_GT(SweepWindow(std::string(), "demo"), 0); }
TEST_F(TypedInput, FinishingWindow) { EXPECT_GT(SweepWindow("featuregroups/finishing.ppd", "finishing"), 0); }
TEST_F(TypedInput, ColourWindow) { EXPECT_GT(SweepWindow("colour/colour.ppd", "colour"), 0); }

// The booklet wizard opened by its button on the Layout tab, each of its
// steps reached by Next and swept; Escape leaves it.
TEST_F(TypedInput, BookletWizard) {
  ASSERT_TRUE(Begin("booklet/booklet.ppd", "*%ZqnSpecialOption *ZQBookPBVer 4.0\n"));
  Show([&] {
    answers->dialogAnswer = qvtest::ScreenAnswers::Answer::Default;
    answers->spare = [](wxDialog* d) { return dynamic_cast<BmDlgBookletMaker*>(d) != nullptr; };
    wxWindow* tab = Tab(L"KDLayout");
    auto* panel = dynamic_cast<QVLayoutPanel*>(tab);
    ASSERT_NE(panel, nullptr);
    QVLayoutControls* layout = panel->GetLayout();
    ASSERT_NE(layout, nullptr);
    wxRadioButton* booklet = layout->GetChoice()->GetButtons().at(std::size_t(qvlayout::kBooklet));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(booklet));
    qvtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return layout->GetCurrentLayout() == qvlayout::kBooklet; }, 2000));
    ASSERT_NE(layout->GetWizardButton(), nullptr);
    bool swept = false;
    qvtest::NextModalStep inWizard([&] {
      BmDlgBookletMaker* wizard = nullptr;
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<BmDlgBookletMaker*>(w); d && d->IsModal()) wizard = d;
      ASSERT_NE(wizard, nullptr);
      const int steps = int(wizard->GetPages().size());
      for (int step = 0; step < steps; ++step) {
        int shown = -1;
        wizard->FindShownPage(shown);
        for (int tries = 0; shown < step && tries < 4; ++tries) {
          ASSERT_TRUE(qvtest::FocusWithKeyboard(ButtonOf(wizard->GetNextButton())));
          qvtest::PressKey(WXK_SPACE);
          wizard->FindShownPage(shown);
        }
        if (shown != step) break;
        SweepPage(wizard->GetPages()[std::size_t(step)], "booklet wizard step " + std::to_string(step));
      }
      swept = true;
      answers->spare = nullptr;
      qvtest::PressKey(WXK_ESCAPE);
    });
    ASSERT_TRUE(qvtest::FocusWithKeyboard(layout->GetWizardButton()));
    qvtest::PressKey(WXK_SPACE);
    EXPECT_TRUE(swept);
  });
}


}  // namespace
}  // namespace typedroad
