// The typed-input sweep over the demo's window, the finishing and colour
// fixtures' windows and the booklet wizard's steps.
#include <string>

#include "tests/quillset/ui/controls/TypedInputSweep.h"

namespace typedroad {
namespace {

TEST_F(TypedInput, DemoWindow) { EXPECT_GT(SweepWindow(std::string(), "demo"), 0); }
TEST_F(TypedInput, FinishingWindow) {
  m_knownClosed = {
      // The adjustment opens only while no paper catalog entry is chosen,
      // and this printer has no catalog setting: an entry counts as chosen.
      {"*ZQGlossLevel", "no catalog setting"},
  };
  EXPECT_GT(SweepWindow("featuregroups/finishing.ppd", "finishing"), 0);
}
TEST_F(TypedInput, ColourWindow) { EXPECT_GT(SweepWindow("colour/colour.ppd", "colour"), 0); }

// The booklet wizard opened by its button on the Layout tab, each of its
// steps reached by Next and swept; Escape leaves it.
TEST_F(TypedInput, BookletWizard) { EXPECT_TRUE(SweepBookletWizard(false)); }

}  // namespace
}  // namespace typedroad
