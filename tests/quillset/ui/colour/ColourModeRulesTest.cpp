// The colour-mode controls' rules: the colour expert's reset after a mode
// change and the write of a new mode around the expert's option flags.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/ui/colour/ColourModeRules.h"
#include "quillset/ui/colour/Tintkit.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

class RecordingDialog : public TintkitConflictDialog {
 public:
  // Logs before running the hook, so the entry is there whatever the hook does. The log keeps only
  // the title and the show flag: "Conflict" with show false becomes "Conflict applied". The answer
  // is true in every case.
  bool Resolve(int32_t, wxWindow*, const String& title, bool show) override {
    calls.push_back(std::string(title.utf8_str()) + (show ? " shown" : " applied"));
    if (onResolve) onResolve();
    return true;
  }
  std::vector<std::string> calls;
  // What the settling does to the model.
  std::function<void()> onResolve;
};

class ColourModeTest : public SessionTest {
 protected:
  // The server and its job must exist before the session opens. The subscription comes last, so
  // keys published during the set-up don't reach `mentioned`.
  void SetUp() override {
    SessionTest::SetUp();
    StartServer("colour/colour.ppd");
    AddServerJob({});
    session = Open(kModeOPD);
    StartJobs(*session);
    TakeDescriptionDefaults();
    // The pointer is to a member of this fixture, so TearDown has to take it back before the
    // fixture is destroyed.
    SetTintkitConflictDialog(&dialog);
    heard = session->Changes().Subscribe([this](const std::vector<qvchange::SunkKey>& keys) {
      // Keys published without the `mentioned` flag are dropped here; a count over this list says
      // nothing about them.
      for (const qvchange::SunkKey& k : keys)
        if (k.mentioned) mentioned.push_back(std::string(k.key.utf8_str()));
    });
  }
  // Undoes SetUp backwards: the subscription is let go while the session whose changes it listens
  // to still exists, and the session goes before the base fixture is torn down.
  void TearDown() override {
    SetTintkitConflictDialog(nullptr);
    heard.Reset();
    session.reset();
    SessionTest::TearDown();
  }
  // Writes to the model directly, not through a qvcolour rule. The result is dropped, so a refused
  // value shows only in a later expectation.
  void Set(const wchar_t* key, const wchar_t* value) { Model().SetCurrentValue(key, value); }

  RecordingDialog dialog;
  std::unique_ptr<QVUISession> session;
  // The keys the session told its window to show again in full.
  std::vector<std::string> mentioned;
  // Declared after `session` and `mentioned`, so it is destroyed before both of them.
  qvchange::ChangeSink::Subscription heard;
};

TEST_F(ColourModeTest, CMYKKeepsTheExpertsSettingsAndStillNotifies) {
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  Set(L"*ZQSimulation", L"NONE");
  Set(L"*ZQPaperSim", L"On");
  qvcolour::ResetColorExpertForMode(*session, L"CMYK");
  EXPECT_EQ(std::string(Value(L"*ZQSimulation").utf8_str()), "NONE");
  EXPECT_EQ(std::string(Value(L"*ZQPaperSim").utf8_str()), "On");
  const std::vector<std::string>& keys = mentioned;
  // Stops the test here when nothing was heard, since back() on an empty vector is undefined.
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), "*ZQColorMode");
  // The overview line is sent again with the value that was kept, so the notice does not depend on
  // a setting having moved.
  EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(), "overview *ZQSimulation=NONE"), frame.calls.end());
}

// Both settings start away from their targets, NONE against SWOP and On against Off, so a reset
// that did nothing would fail.
TEST_F(ColourModeTest, AnotherModeResetsEachExpertSettingToItsTarget) {
  FrameDouble frame;
  MainWindowDouble window(*session, frame);
  Set(L"*ZQSimulation", L"NONE");
  Set(L"*ZQPaperSim", L"On");
  Set(L"*ZQBlackPointCompCMYK", L"OFF");  // never reset
  Set(L"*ZQRGBOverride", L"");             // an empty setting is left out
  qvcolour::ResetColorExpertForMode(*session, L"Gray");
  EXPECT_EQ(std::string(Value(L"*ZQSimulation").utf8_str()), "SWOP");
  EXPECT_EQ(std::string(Value(L"*ZQPaperSim").utf8_str()), "Off");
  EXPECT_EQ(std::string(Value(L"*ZQBlackPointCompCMYK").utf8_str()), "OFF");
  EXPECT_EQ(std::string(Value(L"*ZQRGBOverride").utf8_str()), "");
  // A copy, because the second reset further down adds to `mentioned`.
  const std::vector<std::string> keys = mentioned;
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "*ZQRGBOverride"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "*ZQSimulation"), 1);
  EXPECT_EQ(keys.back(), "*ZQColorMode");
  EXPECT_TRUE(dialog.calls.empty());

  // Online the targets are the server's colour defaults.
  Model().m_bBidi = true;
  // These targets are the opposite of the values the first reset left, SWOP and Off, so reaching
  // NONE and On proves that they came from this table.
  Model().SetColourDefaults(Pairs({{"*ZQSimulation", "NONE"}, {"*ZQPaperSim", "On"}}));
  qvcolour::ResetColorExpertForMode(*session, L"Gray");
  EXPECT_EQ(std::string(Value(L"*ZQSimulation").utf8_str()), "NONE");
  EXPECT_EQ(std::string(Value(L"*ZQPaperSim").utf8_str()), "On");
  Model().m_bBidi = false;
}

// The simulation's target NONE is applied while pure black is on, and that raises the conflict.
// The logged "applied" means the dialog was called with show false.
TEST_F(ColourModeTest, AResetTargetsConflictIsSettledByTheDialogsOwnChoices) {
  Set(L"*ZQPureBlack", L"PureBlack");
  Set(L"*ZQSimulation", L"SWOP");
  Model().m_bBidi = true;
  Model().SetColourDefaults(Pairs({{"*ZQSimulation", "NONE"}, {"*ZQPureBlack", "PureBlack"}}));
  qvcolour::ResetColorExpertForMode(*session, L"Gray");
  Model().m_bBidi = false;
  ASSERT_FALSE(dialog.calls.empty());
  EXPECT_EQ(dialog.calls.front(), "Conflict applied");
}

// A conflict settled for one key can change the model: the next key's
// target is read after it.
TEST_F(ColourModeTest, EachTargetIsReadAfterTheConflictsBeforeIt) {
  Set(L"*ZQPureBlack", L"PureBlack");
  Set(L"*ZQSimulation", L"SWOP");
  Set(L"*ZQPaperSim", L"On");
  Model().m_bBidi = true;
  // Names PureBlack as the target for pure black. The hook below swaps in a table without that
  // key, so ending at Normal shows the target was looked up after the dialog ran; one read
  // beforehand would have left PureBlack.
  Model().SetColourDefaults(Pairs({{"*ZQSimulation", "NONE"}, {"*ZQPureBlack", "PureBlack"}}));
  dialog.onResolve = [this] { Model().SetColourDefaults(Pairs({{"*ZQPaperSim", "On"}})); };
  qvcolour::ResetColorExpertForMode(*session, L"Gray");
  Model().m_bBidi = false;
  // Compares the whole log, so a second conflict would fail the test too.
  EXPECT_EQ(dialog.calls, std::vector<std::string>{"Conflict applied"});
  EXPECT_EQ(std::string(Value(L"*ZQPureBlack").utf8_str()), "Normal");
  EXPECT_EQ(std::string(Value(L"*ZQPaperSim").utf8_str()), "On");
}

TEST_F(ColourModeTest, ThePrinterDefaultModeResetsTheExpertToItsDescriptionDefaults) {
  Set(L"*ZQSimulation", L"NONE");
  Model().SetOptionFlag(L"*ZQSimulation", true);
  // Starts true so that the later check for false also proves the callback ran.
  bool flagDuringWrite = true;
  auto write = [&]() -> int32_t {
    flagDuringWrite = Model().GetOptionFlag(L"*ZQSimulation");
    return 0;
  };
  // Gray is not the printer-default option, so only the flag handling shows: down while the
  // callback runs, up again afterwards, with the simulation still NONE. The result is the
  // callback's own 0.
  EXPECT_EQ(qvcolour::WriteColorMode(*session, L"*ZQColorMode", L"Gray", write), 0);
  EXPECT_FALSE(flagDuringWrite);
  EXPECT_TRUE(Model().GetOptionFlag(L"*ZQSimulation"));
  EXPECT_EQ(std::string(Value(L"*ZQSimulation").utf8_str()), "NONE");

  // A refused write resets nothing; the printer-default option compares exactly.
  EXPECT_LT(qvcolour::WriteColorMode(*session, L"*ZQColorMode", L"ZQColorModeDEF",
                                     [] { return static_cast<int32_t>(0x80000000u); }),
            0);
  qvcolour::WriteColorMode(*session, L"*ZQColorMode", L"zqcolormodedef", write);
  // Covers both calls before it: the refused write, whose code is negative as an int32_t, and the
  // lower-case spelling, whose write succeeded.
  EXPECT_EQ(std::string(Value(L"*ZQSimulation").utf8_str()), "NONE");
  qvcolour::WriteColorMode(*session, L"*ZQColorMode", L"ZQColorModeDEF", write);
  EXPECT_EQ(std::string(Value(L"*ZQSimulation").utf8_str()), "SWOP");
}

// The non-spot output profile by mode, spot-only box and output profile: a
// value put back is written through the session and the window hears of it
// once; one already at its default is neither written nor announced.
class NonSpotProfileTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartServer("colour/processcolour.ppd");
    AddServerJob({});
    session = Open(kModeOPD);
    StartJobs(*session);
  }
  void TearDown() override {
    session.reset();
    SessionTest::TearDown();
  }
  std::unique_ptr<QVUISession> session;
};

TEST_F(NonSpotProfileTest, OpenOnlyUnderCMYKPlusWithSpotColoursAndAProfileElseBackToItsDefault) {
  // `nonSpot` is the value before the rule runs, and `written` says whether the rule has to move
  // it. The first row meets all three conditions, the next three each break one, and the last is
  // closed but already at its default, so nothing is written.
  struct Case {
    const wchar_t *mode, *spot, *profile, *nonSpot;
    const char* wantValue;
    bool wantEnabled, written;
  } cases[] = {
      {L"CMYKPLUS", L"True", L"Glossy", L"Glossy", "Glossy", true, false},
      {L"CMYK", L"True", L"Glossy", L"Glossy", "DEFAULT_MEDIA", false, true},
      {L"CMYKPLUS", L"False", L"Glossy", L"Glossy", "DEFAULT_MEDIA", false, true},
      {L"CMYKPLUS", L"True", L"DEFAULT_MEDIA", L"Glossy", "DEFAULT_MEDIA", false, true},
      {L"Grayscale", L"False", L"Glossy", L"DEFAULT_MEDIA", "DEFAULT_MEDIA", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(String(c.mode).utf8_str()) + " " + std::string(String(c.spot).utf8_str()) + " " +
                 std::string(String(c.profile).utf8_str()));
    // One session serves all rows, so each row sets all four keys and inherits nothing from the
    // row before.
    for (const auto& [key, value] : {std::pair<const wchar_t*, const wchar_t*>{L"*ZQColorMode", c.mode},
                                     {L"*ZQProcessColorantsSpotOnly", c.spot},
                                     {L"*ZQOutProfile", c.profile},
                                     {L"*ZQOutProfileNonSpot", c.nonSpot}})
      ASSERT_EQ(Model().SetCurrentValue(key, value), 0) << String(key).utf8_str();
    // Made anew for each row, after the values are set, because the whole call list is compared
    // below.
    FrameDouble frame;
    MainWindowDouble window(*session, frame);
    std::vector<std::string> published;
    const qvchange::ChangeSink::Subscription heard =
        session->Changes().Subscribe([&](const std::vector<qvchange::SunkKey>& keys) {
          for (const qvchange::SunkKey& k : keys) published.push_back(std::string(k.key.utf8_str()));
        });
    qvcolour::ApplyNonSpotProfileRule(*session);
    EXPECT_EQ(std::string(Value(L"*ZQOutProfileNonSpot").utf8_str()), c.wantValue);
    // Starts as the wrong answer, so a lookup that leaves it untouched fails.
    bool enabled = !c.wantEnabled;
    Model().IsEnabled(L"*ZQOutProfileNonSpot", enabled);
    EXPECT_EQ(enabled, c.wantEnabled);
    // The reset is published as the session's write; the window is told
    // only the enabling.
    EXPECT_EQ(std::count(published.begin(), published.end(), "*ZQOutProfileNonSpot"), c.written ? 2 : 1)
        << "the write (when the value moves) and the enabling";
    EXPECT_EQ(frame.calls, std::vector<std::string>{std::string("enable *ZQOutProfileNonSpot") +
                                                    (c.wantEnabled ? " on" : " off")});
  }
}

}  // namespace

// Hiding or locking the colour mode hides or locks every expert setting; and
// showing or unlocking it brings them back.
TEST_F(ColourModeTest, TheExpertsSettingsFollowTheModesShownAndLockedFlags) {
  std::vector<String> keys;
  Model().GetHuecraftKeys(keys, false);
  // With no keys the loops below would check nothing and still pass.
  ASSERT_FALSE(keys.empty());
  auto flags = [&](bool wantShown, bool wantLocked) {
    for (const String& key : keys) {
      bool shown = !wantShown, locked = !wantLocked;
      Model().IsShown(key, shown);
      Model().IsLocked(key, locked);
      EXPECT_EQ(shown, wantShown) << key.utf8_str();
      EXPECT_EQ(locked, wantLocked) << key.utf8_str();
    }
  };
  // Only the mode's own flags are changed here; the expert keys move when FollowColorModeFlags
  // runs. The second round reverses both flags, so a rule that could only hide and lock would
  // fail.
  Model().SetShown(L"*ZQColorMode", false);
  Model().SetLocked(L"*ZQColorMode", true);
  qvcolour::FollowColorModeFlags(Model(), session->States());
  flags(false, true);
  Model().SetShown(L"*ZQColorMode", true);
  Model().SetLocked(L"*ZQColorMode", false);
  qvcolour::FollowColorModeFlags(Model(), session->States());
  flags(true, false);
}

// The process-colorant mode's sub-settings by mode, permission and values.
TEST(ProcessColorantPlans, OpenUnderTheirModeAndResetOnlyWhenAllowed) {
  using qvcolour::PlanProcessColorants;
  // `allowed` false closes a setting even under its own mode; `resets` then decides whether its
  // value is dropped as well. The colorants "None" close the spot box and reset it even with
  // `resets` false, as the last row shows.
  struct Case {
    const wchar_t* mode;
    bool allowed, resets;
    const wchar_t *colorants, *spot;
    bool colorantsOn, colorantsReset, spotOn, spotReset;
  } cases[] = {
      {L"CMYKPLUS", true, true, L"CMYKOG", L"True", true, false, true, false},
      {L"CMYK", true, true, L"CMYKOG", L"True", false, true, false, true},
      {L"cmykplus", true, true, L"CMYKOG", L"True", false, true, false, true},  // exact
      {L"CMYK", true, true, L"", L"", false, false, false, false},             // nothing to reset
      {L"CMYKPLUS", false, true, L"CMYKOG", L"True", false, true, false, true},
      {L"CMYK", false, false, L"CMYKOG", L"True", false, false, false, false},  // read-only job
      {L"CMYKPLUS", true, true, L"None", L"True", true, false, false, true},
      {L"CMYKPLUS", true, false, L"None", L"True", true, false, false, true},  // "None" lets it reset
  };
  for (const Case& c : cases) {
    // The fourth argument says that there is a colorant choice; the call after the loop passes
    // false.
    const qvcolour::ProcessColorantPlan plan = PlanProcessColorants(c.mode, c.allowed, c.resets, true, c.colorants, c.spot);
    SCOPED_TRACE(std::string(String(c.mode).utf8_str()) + " " + std::string(String(c.colorants).utf8_str()));
    EXPECT_EQ(plan.colorants.enabled, c.colorantsOn);
    EXPECT_EQ(plan.colorants.reset, c.colorantsReset);
    EXPECT_EQ(plan.spot.enabled, c.spotOn);
    EXPECT_EQ(plan.spot.reset, c.spotReset);
  }
  // Without a colorant choice the spot box follows the mode alone.
  const qvcolour::ProcessColorantPlan alone = PlanProcessColorants(L"CMYKPLUS", true, true, false, L"", L"False");
  EXPECT_TRUE(alone.spot.enabled);
  EXPECT_FALSE(alone.spot.reset);
}

TEST(ProcessColorantPlans, GrayInkOpensOnlyUnderGrayscale) {
  using qvcolour::PlanGrayInk;
  // A reset depends on there being a value, not on the box being ticked: "False" under CMYK is
  // reset, an empty value is not.
  struct Case {
    const wchar_t* mode;
    bool allowed, resets;
    const wchar_t* value;
    bool on, reset;
  } cases[] = {
      {L"Grayscale", true, true, L"True", true, false},
      {L"CMYK", true, true, L"False", false, true},
      {L"Grayscale", false, true, L"True", false, true},
      {L"Grayscale", false, false, L"True", false, false},
      {L"CMYK", true, true, L"", false, false},
  };
  for (const Case& c : cases) {
    const qvcolour::SubSettingPlan plan = PlanGrayInk(c.mode, c.allowed, c.resets, c.value);
    EXPECT_EQ(plan.enabled, c.on) << String(c.mode).utf8_str();
    EXPECT_EQ(plan.reset, c.reset) << String(c.mode).utf8_str();
  }
}
