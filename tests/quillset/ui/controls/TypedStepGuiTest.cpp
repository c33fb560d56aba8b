// Steps and pastes in every number field of the demo's window and of the
// booklet wizard, in the three locales a person meets: the C library's
// numbers as the library starts (C), a session begun with LANG=de_DE.UTF-8
// in the environment, and a host that has set the German numbers itself
// (a comma before the decimals).
#include <cstdlib>
#include <string>

#include "tests/quillset/ui/controls/TypedInputSweep.h"
#include "tests/support/NumberLocale.h"

namespace typedroad {
namespace {

enum class Locale { C, LangGerman, HostGerman };

std::string NameOf(Locale l) {
  switch (l) {
    case Locale::C: return "C";
    case Locale::LangGerman: return "LANG=de_DE.UTF-8";
    case Locale::HostGerman: return "host de_DE";
  }
  return "?";
}

// The environment a person starts the host with: LANG German, no LC_ALL
// over it, and the German locale where a look-up of the environment's
// locale would find it. The library keeps the process's numbers as they
// are; the environment comes back afterwards.
class GermanEnvironment {
 public:
  GermanEnvironment() {
    Keep("LANG", "de_DE.UTF-8");
    Keep("LC_ALL", nullptr);
    Keep("LC_NUMERIC", nullptr);
    const std::string folder = qvtest::GermanNumbersFolder();
    if (!folder.empty()) Keep("LOCPATH", folder.c_str());
  }
  ~GermanEnvironment() {
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it)
      if (it->had)
        setenv(it->name.c_str(), it->value.c_str(), 1);
      else
        unsetenv(it->name.c_str());
  }

 private:
  struct Kept {
    std::string name, value;
    bool had;
  };
  void Keep(const char* name, const char* value) {
    const char* was = std::getenv(name);
    m_kept.push_back({name, was ? was : "", was != nullptr});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::vector<Kept> m_kept;
};

class TypedSteps : public TypedInput, public ::testing::WithParamInterface<Locale> {
 protected:
  void SetUp() override {
    TypedInput::SetUp();
    if (GetParam() == Locale::LangGerman) m_environment = std::make_unique<GermanEnvironment>();
    if (GetParam() == Locale::HostGerman) {
      m_numbers = std::make_unique<qvtest::GermanNumbers>();
      ASSERT_TRUE(m_numbers->On()) << "the German numbers: " << m_numbers->Why();
    }
  }
  void TearDown() override {
    m_numbers.reset();
    m_environment.reset();
    TypedInput::TearDown();
  }
  std::unique_ptr<GermanEnvironment> m_environment;
  std::unique_ptr<qvtest::GermanNumbers> m_numbers;
};

TEST_P(TypedSteps, DemoWindow) {
  EXPECT_GT(SweepWindow(std::string(), "demo (" + NameOf(GetParam()) + ")", String(), true), 0);
}

TEST_P(TypedSteps, BookletWizard) { EXPECT_TRUE(SweepBookletWizard(true)); }

INSTANTIATE_TEST_SUITE_P(Locales, TypedSteps, ::testing::Values(Locale::C, Locale::LangGerman, Locale::HostGerman),
                         [](const ::testing::TestParamInfo<Locale>& info) {
                           switch (info.param) {
                             case Locale::C: return std::string("C");
                             case Locale::LangGerman: return std::string("LangGerman");
                             case Locale::HostGerman: return std::string("HostGerman");
                           }
                           return std::string("Other");
                         });

}  // namespace
}  // namespace typedroad
