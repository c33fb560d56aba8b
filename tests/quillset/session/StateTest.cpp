// A setting's other state through the session: what the model holds after
// each operation, what comes back, and that the session announces nothing
// itself (the window that asked shows the state again).
#include <memory>
#include <string>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

class StateTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartServer();
    AddServerJob({});
    AddServerJob({});
    session = Open(kModeOPD);
    StartJobs(*session);
    window = std::make_unique<MainWindowDouble>(*session, frame);
  }
  void TearDown() override {
    window.reset();
    session.reset();
    SessionTest::TearDown();
  }
  bool KeyEnabled(const String& key) {
    bool enabled = true;
    Model().IsEnabled(key, enabled);
    return enabled;
  }
  static std::string Join(const std::vector<String>& keys) {
    std::string out;
    for (const String& k : keys) out += (out.empty() ? "" : " ") + std::string(k.utf8_str());
    return out;
  }

  std::unique_ptr<QVUISession> session;
  FrameDouble frame;
  std::unique_ptr<MainWindowDouble> window;
};

enum class State { Locked, Shown, Enabled };

struct StateCase {
  const char* name;
  State state;
  const wchar_t* key;
  bool on;
  bool took;  // the model has the setting: the key comes back, the state is held
};

TEST_F(StateTest, EachKeyStateIsWrittenAndTheKeyComesBackWhenItTook) {
  const std::vector<StateCase> cases = {
      {"lock", State::Locked, L"*ZQDuplex", true, true},
      {"unlock", State::Locked, L"*ZQDuplex", false, true},
      {"hide", State::Shown, L"*ZQTray", false, true},
      {"show", State::Shown, L"*ZQTray", true, true},
      {"disable", State::Enabled, L"*PageSize", false, true},
      {"enable", State::Enabled, L"*PageSize", true, true},
      {"lock an unknown key", State::Locked, L"*NoSuchKey", true, false},
      {"hide an unknown key", State::Shown, L"*NoSuchKey", false, false},
      {"disable an unknown key", State::Enabled, L"*NoSuchKey", false, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    frame.calls.clear();
    qvchange::WriteResult result;
    bool held = false;
    switch (c.state) {
      case State::Locked:
        result = session->LockKey(c.key, c.on);
        held = KeyLocked(c.key);
        break;
      case State::Shown:
        result = session->ShowKey(c.key, c.on);
        held = KeyShown(c.key);
        break;
      case State::Enabled:
        result = session->EnableKey(c.key, c.on);
        held = KeyEnabled(c.key);
        break;
    }
    EXPECT_EQ(result.status >= 0, c.took);
    EXPECT_EQ(Join(result.changed), c.took ? std::string(String(c.key).utf8_str()) : std::string());
    if (c.took) EXPECT_EQ(held, c.on);
    EXPECT_TRUE(frame.calls.empty()) << frame.calls.front();
  }
}

TEST_F(StateTest, AllKeysAndTabsAreLockedAndShownTogether) {
  EXPECT_GE(session->LockAllKeys(true), 0);
  EXPECT_TRUE(KeyLocked(L"*ZQDuplex"));
  EXPECT_TRUE(KeyLocked(L"*PageSize"));
  EXPECT_GE(session->ShowAllKeys(false), 0);
  EXPECT_FALSE(KeyShown(L"*ZQTray"));
  EXPECT_GE(session->LockAllKeys(false), 0);
  EXPECT_GE(session->ShowAllKeys(true), 0);
  EXPECT_FALSE(KeyLocked(L"*ZQDuplex"));
  EXPECT_TRUE(KeyShown(L"*ZQTray"));
  // A tab's own mark leaves its settings' states alone.
  session->LockTab(L"Media", true);
  session->HideTab(L"Media", true);
  EXPECT_TRUE(Model().IsTabLocked(L"Media"));
  EXPECT_TRUE(Model().IsTabHidden(L"Media"));
  EXPECT_FALSE(KeyLocked(L"*ZQTray"));
  session->LockTab(L"Media", false);
  session->HideTab(L"Media", false);
  EXPECT_FALSE(Model().IsTabLocked(L"Media"));
  EXPECT_FALSE(Model().IsTabHidden(L"Media"));
  EXPECT_TRUE(frame.calls.empty());
}

TEST_F(StateTest, SuspendedOptionFlagsComeBackAsTheyWere) {
  Model().SetOptionFlag(L"*ZQDuplex", true);
  Model().SetOptionFlag(L"*ZQTray", false);
  const bool duplexBefore = Model().GetOptionFlag(L"*ZQDuplex");
  const bool trayBefore = Model().GetOptionFlag(L"*ZQTray");
  ASSERT_TRUE(duplexBefore);
  ASSERT_FALSE(trayBefore);
  // A key listed twice gets back the flag it had before the first save.
  const std::vector<String> keys = {L"*ZQDuplex", L"*ZQTray", L"*ZQDuplex"};
  std::vector<bool> saved;
  session->SuspendOptionFlags(keys, saved, false);
  ASSERT_EQ(saved.size(), keys.size());
  EXPECT_EQ(saved[0], duplexBefore);
  EXPECT_EQ(saved[1], trayBefore);
  EXPECT_FALSE(Model().GetOptionFlag(L"*ZQDuplex"));
  EXPECT_FALSE(Model().GetOptionFlag(L"*ZQTray"));
  session->RestoreOptionFlags(keys, saved);
  EXPECT_EQ(Model().GetOptionFlag(L"*ZQDuplex"), duplexBefore);
  EXPECT_EQ(Model().GetOptionFlag(L"*ZQTray"), trayBefore);
}

TEST_F(StateTest, SelectedJobsMergesCustomSizesAndMixedMediaGoToTheModel) {
  // The jobs' values show once merged, for every setting or the listed ones.
  ASSERT_GE(Model().SetJobValue(0, StringPair(L"*ZQDuplex", L"Long")), 0);
  ASSERT_GE(Model().SetJobValue(1, StringPair(L"*ZQDuplex", L"Short")), 0);
  session->SelectJobs({1});
  EXPECT_EQ(Model().GetSelectedJobList(), std::vector<int>({1}));
  EXPECT_GE(session->MergeSelectedJobs(), 0);
  EXPECT_EQ(std::string(Value(L"*ZQDuplex").utf8_str()), "Short");
  session->SelectJobs({0});
  session->MergeSelectedJobs({L"*ZQTray"});
  EXPECT_EQ(std::string(Value(L"*ZQDuplex").utf8_str()), "Short") << "a key not listed keeps its value";
  session->MergeSelectedJobs({L"*ZQDuplex"});
  EXPECT_EQ(std::string(Value(L"*ZQDuplex").utf8_str()), "Long");
  session->SelectJobs({0, 1});
  EXPECT_EQ(Model().GetSelectedJobList(), std::vector<int>({0, 1}));
  // Each selected job keeps the snapshot.
  session->StoreSelectedJobsSnapshot(Pairs({{"*ZQDuplex", "Long"}}));
  for (int job : {0, 1}) {
    KeyValuePairList kept;
    EXPECT_TRUE(Model().GetSettingsSnapshot(job, kept));
    EXPECT_EQ(kept, Pairs({{"*ZQDuplex", "Long"}}));
  }
  ASSERT_NE(Model().GetCustomPageSizeInfo(), nullptr);
  session->SetCustomPageSize(L"300.000 400.000");
  EXPECT_EQ(std::string(Model().FormatCustomPageSize(-1).utf8_str()), "300.000 400.000");
  // The description has no mixed-media setting: the reset is refused.
  EXPECT_LT(session->ResetMixedMediaEntries(0, false), 0);
  EXPECT_LT(session->OfferOption(L"*NoSuchKey", L"A", false), 0);
  EXPECT_TRUE(frame.calls.empty());
}

}  // namespace
