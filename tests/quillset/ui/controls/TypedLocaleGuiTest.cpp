// The typed-input sweep run under a German numeric locale (a comma before
// the decimals): the demo's window and the booklet fixture's Layout tab.
#include <clocale>
#include <string>

#include "quillset/ui/controls/TypedInputSweep.h"

namespace typedroad {
namespace {

// The numeric locale a person with German settings runs under: a comma
// before the decimals. The earlier one comes back.
class GermanNumbers {
 public:
  GermanNumbers() : m_before(std::setlocale(LC_NUMERIC, nullptr)) {
    m_on = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  }
  ~GermanNumbers() { std::setlocale(LC_NUMERIC, m_before.c_str()); }
  bool On() const { return m_on; }

 private:
  std::string m_before;
  bool m_on = false;
};

TEST_F(TypedInput, DemoWindowUnderAGermanLocale) {
  GermanNumbers german;
  if (!german.On()) GTEST_SKIP() << "de_DE.UTF-8 locale missing";
  EXPECT_GT(SweepWindow(std::string(), "demo (de_DE)"), 0);
}

TEST_F(TypedInput, BookletLayoutUnderAGermanLocale) {
  GermanNumbers german;
  if (!german.On()) GTEST_SKIP() << "de_DE.UTF-8 locale missing";
  EXPECT_GT(SweepWindow("booklet/booklet.ppd", "booklet (de_DE)", L"KDLayout"), 0) << "the Layout tab has number fields";
}

}  // namespace
}  // namespace typedroad
