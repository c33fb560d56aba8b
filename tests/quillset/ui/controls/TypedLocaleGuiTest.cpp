// The typed-input sweep run under a German numeric locale (a comma before
// the decimals), as a host sets it: the demo's window and the booklet
// fixture's Layout tab. The locale is the test's own (support/NumberLocale.h),
// so the sweep runs whatever locales the machine has.
#include <string>

#include "tests/quillset/ui/controls/TypedInputSweep.h"
#include "tests/support/NumberLocale.h"

namespace typedroad {
namespace {

TEST_F(TypedInput, DemoWindowUnderAGermanLocale) {
  qvtest::GermanNumbers german;
  ASSERT_TRUE(german.On()) << "the German numbers: " << german.Why();
  EXPECT_GT(SweepWindow(std::string(), "demo (de_DE)"), 0);
}

TEST_F(TypedInput, BookletLayoutUnderAGermanLocale) {
  qvtest::GermanNumbers german;
  ASSERT_TRUE(german.On()) << "the German numbers: " << german.Why();
  EXPECT_GT(SweepWindow("booklet/booklet.ppd", "booklet (de_DE)", L"KDLayout"), 0) << "the Layout tab has number fields";
}

}  // namespace
}  // namespace typedroad
