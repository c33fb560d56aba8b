// The typed-input sweep over every tab of the booklet fixture's window.
#include <string>

#include "quillset/ui/controls/TypedInputSweep.h"

namespace typedroad {
namespace {

TEST_F(TypedInput, BookletWindow) { EXPECT_GT(SweepWindow("booklet/booklet.ppd", "booklet"), 0); }

}  // namespace
}  // namespace typedroad
