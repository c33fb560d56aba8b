// The Quick Access page's rules: the list it shows, the split into keys and
// sub-groups, and the hint flag's place per host kind.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/os/Settings.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/mainwindow/QuickAccessRules.h"
#include "tests/support/TestEnv.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

namespace quick_access_rules_test {
namespace {
using namespace qvmain;

// Order and duplicates survive the conversion, so comparing the result with a list of plain
// literals checks both, and a failure prints readable text.
std::vector<std::string> U(const std::vector<String>& v) {
  std::vector<std::string> out;
  for (const String& s : v) out.push_back(std::string(s.utf8_str()));
  return out;
}

TEST(QuickAccessRules, DefaultsKeepTheModelsOrderLessUnknownKeysAndAUserListWins) {
  zqtest::PpdText ppd;
  // The shortcut lines put *PageSize before *ZQDuplex, the reverse of the order in which the
  // settings are declared, and name *ZQGone, which is declared nowhere.
  ppd.Pane("KDBasic", "Quick Access")
      .Setting("*ZQDuplex", {"None", "Long"}, "None", "KDLayout")
      .Setting("*PageSize", {"A4", "Letter"}, "A4")
      .Line("*%ZQShortcut *PageSize")
      .Line("*%ZQShortcut *ZQGone")
      .Line("*%ZQShortcut *ZQDuplex");
  auto model = zqtest::LoadPpd(ppd.Text());
  // The model reports its shortcut lines as written, *ZQGone included, so dropping unknown keys is
  // left to RemoveUnknownKeys.
  ASSERT_EQ(U(model->GetShortCutKeys()), (std::vector<std::string>{"*PageSize", "*ZQGone", "*ZQDuplex"}));
  // The vector starts with a stray entry to show that the call replaces its content instead of
  // appending to it.
  std::vector<String> keys{L"left over"};
  RemoveUnknownKeys(*model, keys);
  EXPECT_EQ(U(keys), (std::vector<std::string>{"*PageSize", "*ZQDuplex"}));
  // An empty user list stands for "no list of their own" and gives the model's defaults, already
  // filtered.
  EXPECT_EQ(U(QuickAccessList(*model, {})), U(keys));
  EXPECT_EQ(U(QuickAccessList(*model, {L"*ZQDuplex", L"*ZQGone"})), (std::vector<std::string>{"*ZQDuplex", "*ZQGone"}))
      << "the user's list as stored; the split drops what the model lacks";
}

TEST(QuickAccessRules, SplitKeepsKeysMovesSubGroupsOnceAndDropsTheRest) {
  auto model = zqtest::LoadFixture("servers/demo/ppd/demo.ppd");
  ASSERT_NE(model->FindControl(L"*ZQDuplex"), nullptr);
  // The input mixes keys, sub-groups, a panel group (KDMedia), an unknown name and KDTrim twice.
  // The vector is both input and output: after the call it holds just the model's keys, in their
  // old relative order.
  std::vector<String> keys{L"KDTrim", L"*ZQDuplex", L"no such name", L"KDTrim", L"KDMedia", L"*PageSize", L"KDClearCoat"};
  std::vector<String> subGroups;
  SplitShortcutKeys(*model, keys, subGroups);
  EXPECT_EQ(U(keys), (std::vector<std::string>{"*ZQDuplex", "*PageSize"}));
  EXPECT_EQ(U(subGroups), (std::vector<std::string>{"KDTrim", "KDClearCoat"})) << "a panel group is no sub-group";

  std::vector<String> onlyGroups{L"KDImageShift"};
  // Emptied first, so the check does not depend on whether the split appends to its output or
  // replaces it.
  subGroups.clear();
  SplitShortcutKeys(*model, onlyGroups, subGroups);
  EXPECT_TRUE(onlyGroups.empty());
  EXPECT_EQ(U(subGroups), (std::vector<std::string>{"KDImageShift"}));
}

TEST(QuickAccessRules, HintFlagPlacesByHostKind) {
  struct Case {
    int32_t kind;
    bool stored;
    const char* entry;
  } cases[] = {
      {kHostDorAZ, true, "/QuickAccess/Zqn/Quillset/Driver/lib64/QuickAccessHint"},
      {kHostDW, true, "/QuickAccess/Zqn Rel3/Tolva Dropwell/Quillset/QuickAccessHint"},
      {kHostOPD, true, "/QuickAccess/Zqn Rel3/host/Quillset/QuickAccessHint"},
      {kHostVP, true, "/QuickAccess/Zqn Rel3/host/Quillset/QuickAccessHint"},
      {kHostOPD2, true, "/QuickAccess/Zqn Rel3/host/Quillset/QuickAccessHint"},
      {kHostServerPreset, true, "/QuickAccess/Zqn Rel3/host/Quillset/QuickAccessHint"},
      {kHostServerPresetExplicit, true, "/QuickAccess/Zqn Rel3/host/Quillset/QuickAccessHint"},
      {kHostDriver, false, ""},
      {kHostProfiler, false, ""},
      {kHostVKR, false, ""},
      {kHostOPDOther, false, ""},
  };
  // Three functions must agree for each host kind: the place's stored flag, IsHintHostKind and the
  // entry path, which is empty exactly where nothing is stored.
  for (const Case& c : cases) {
    // The library folder shows up in the kHostDorAZ path alone. The host name passed below fills
    // one path segment for the other storing kinds, except kHostDW, whose segment is fixed.
    const HintPlace place = QuickAccessHintPlace(c.kind, L"lib64");
    EXPECT_EQ(place.stored, c.stored) << c.kind;
    EXPECT_EQ(IsHintHostKind(c.kind), c.stored) << c.kind;
    EXPECT_EQ(std::string(QuickAccessHintEntry(place, L"host").utf8_str()), c.entry) << c.kind;
  }
}

TEST(QuickAccessRules, ClosedHintStaysClosedOnlyWhereItsFlagIsKept) {
  qvtest::TempDir dir;
  // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
  const std::string old = std::getenv("QV_CONFIG_DIR") ? std::getenv("QV_CONFIG_DIR") : "";
  // Must come before the first read, since the 0 expected next needs a store without any flag.
  setenv("QV_CONFIG_DIR", (dir.Utf8() + "/config").c_str(), 1);
  EXPECT_EQ(ReadQuickAccessHint(kHostDW, L"lib"), 0u) << "nothing stored yet";
  WriteQuickAccessHint(kHostDW, L"lib");
  EXPECT_EQ(ReadQuickAccessHint(kHostDW, L"lib"), 1u);
  EXPECT_EQ(ReadQuickAccessHint(kHostVP, L"lib"), 0u) << "another place";
  EXPECT_EQ(ReadQuickAccessHint(kHostDorAZ, L"lib"), 0u);
  WriteQuickAccessHint(kHostDorAZ, L"lib");
  EXPECT_EQ(ReadQuickAccessHint(kHostDorAZ, L"lib"), 1u);
  EXPECT_EQ(ReadQuickAccessHint(kHostDorAZ, L"other"), 0u) << "one flag per library folder";
  // This kind has no entry to write to, so the write leaves nothing behind and the read still
  // gives 0.
  WriteQuickAccessHint(kHostDriver, L"lib");
  EXPECT_EQ(ReadQuickAccessHint(kHostDriver, L"lib"), 0u) << "the Driver host keeps none";
  // A value that is no number counts as not dismissed.
  ASSERT_TRUE(qvos::WriteUserSetting(QuickAccessHintEntry(QuickAccessHintPlace(kHostVP, L""), L""), L"x"));
  EXPECT_EQ(ReadQuickAccessHint(kHostVP, L"lib"), 0u);
  // An empty saved value stands for a variable that was not set, so it is removed again.
  if (old.empty()) unsetenv("QV_CONFIG_DIR");
  else setenv("QV_CONFIG_DIR", old.c_str(), 1);
}

}  // namespace
}  // namespace quick_access_rules_test
