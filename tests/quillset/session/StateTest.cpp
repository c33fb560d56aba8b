// A setting's other state through the session: what the model holds after
// each operation, what comes back, and that the session announces nothing
// itself (the window that asked shows the state again).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// Opens a session on a printer description that has no mixed-media record. The mixed-media
// refusals tested further down rest on that, so a description that gained one would break them.
class StateTest : public SessionWindowTest {
 protected:
  // GoogleTest calls only the most derived SetUp, so each fixture here calls its base first. The
  // window can be opened only after the base has run.
  void SetUp() override {
    SessionWindowTest::SetUp();
    OpenWithWindow("ppd/session_printer.ppd", 2);
  }
  // The answer starts as true and the call's own result is ignored, so if the model leaves it
  // unwritten the key reads as enabled. The table below therefore compares the state only for keys
  // the model has.
  bool KeyEnabled(const String& key) {
    bool enabled = true;
    Model().IsEnabled(key, enabled);
    return enabled;
  }
};

// Picks the pair of calls a case uses in the switch: the session method that writes the state and
// the helper that reads it back.
enum class State { Locked, Shown, Enabled };

// One write of one state. The same flag is passed to the session and expected back from the model,
// so "hide" is Shown with false and "lock" is Locked with true.
struct StateCase {
  const char* name;
  State state;
  const wchar_t* key;
  bool on;
  bool took;  // the model has the setting: the key comes back, the state is held
};

TEST_F(StateTest, EachKeyStateIsWrittenAndTheKeyComesBackWhenItTook) {
  // Each write is followed by its opposite on the same key, so both directions are seen and a
  // setting isn't left locked, hidden or disabled for the next case. The last three cases use a
  // key the model lacks.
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
    // Drops whatever the frame was told earlier, so the check at the end of the loop speaks for
    // this case alone.
    frame.calls.clear();
    qvchange::WriteResult result;
    bool held = false;
    switch (c.state) {
      case State::Locked:
        result = session->States().LockKey(c.key, c.on);
        held = KeyLocked(c.key);
        break;
      case State::Shown:
        result = session->States().ShowKey(c.key, c.on);
        held = KeyShown(c.key);
        break;
      case State::Enabled:
        result = session->States().EnableKey(c.key, c.on);
        held = KeyEnabled(c.key);
        break;
    }
    // Any status of zero or more counts as success here, while Status() in the later fixtures
    // tells zero from a positive code.
    EXPECT_EQ(result.status >= 0, c.took);
    // The result names exactly the key written. Locking *ZQDuplex must give "*ZQDuplex", and the
    // unknown key must give an empty text, so a write that fails while still reporting a change is
    // caught.
    EXPECT_EQ(Join(result.changed), c.took ? std::string(String(c.key).utf8_str()) : std::string());
    // An unknown key has no state to hold, and what the readers answer for it isn't part of this
    // test.
    if (c.took) EXPECT_EQ(held, c.on);
    // front() on an empty vector would be undefined, but GoogleTest evaluates the streamed message
    // only when the check has failed, and then there is at least one call.
    EXPECT_TRUE(frame.calls.empty()) << frame.calls.front();
  }
}

TEST_F(StateTest, AllKeysAndTabsAreLockedAndShownTogether) {
  // Two keys are read back after the one call, so locking a single setting wouldn't pass.
  EXPECT_GE(session->States().LockAllKeys(true), 0);
  EXPECT_TRUE(KeyLocked(L"*ZQDuplex"));
  EXPECT_TRUE(KeyLocked(L"*PageSize"));
  // The keys are still locked at this point; hiding and locking are separate states, and each is
  // undone by its own call below.
  EXPECT_GE(session->States().ShowAllKeys(false), 0);
  EXPECT_FALSE(KeyShown(L"*ZQTray"));
  EXPECT_GE(session->States().LockAllKeys(false), 0);
  EXPECT_GE(session->States().ShowAllKeys(true), 0);
  EXPECT_FALSE(KeyLocked(L"*ZQDuplex"));
  EXPECT_TRUE(KeyShown(L"*ZQTray"));
  // A tab's own mark leaves its settings' states alone.
  session->States().LockTab(L"Media", true);
  // HideTab takes true to hide, the reverse of ShowKey and ShowAllKeys, where true shows.
  session->States().HideTab(L"Media", true);
  EXPECT_TRUE(Model().IsTabLocked(L"Media"));
  EXPECT_TRUE(Model().IsTabHidden(L"Media"));
  // LockAllKeys(false) has already cleared the key locks, so a lock found here would have come
  // from the tab's mark.
  EXPECT_FALSE(KeyLocked(L"*ZQTray"));
  session->States().LockTab(L"Media", false);
  session->States().HideTab(L"Media", false);
  EXPECT_FALSE(Model().IsTabLocked(L"Media"));
  EXPECT_FALSE(Model().IsTabHidden(L"Media"));
  // Nothing clears the calls within this test, so the check covers every operation above, the tab
  // marks included.
  EXPECT_TRUE(frame.calls.empty());
}

TEST_F(StateTest, SuspendedOptionFlagsComeBackAsTheyWere) {
  // The two flags start out different, so a restore that gave every key the same value would fail
  // on one of them.
  Model().SetOptionFlag(L"*ZQDuplex", true);
  Model().SetOptionFlag(L"*ZQTray", false);
  const bool duplexBefore = Model().GetOptionFlag(L"*ZQDuplex");
  const bool trayBefore = Model().GetOptionFlag(L"*ZQTray");
  ASSERT_TRUE(duplexBefore);
  ASSERT_FALSE(trayBefore);
  // A key listed twice gets back the flag it had before the first save.
  const std::vector<String> keys = {L"*ZQDuplex", L"*ZQTray", L"*ZQDuplex"};
  // Filled with one flag per listed key, duplicates included: slot i belongs to keys[i], and
  // RestoreOptionFlags needs the same key list with it.
  std::vector<bool> saved;
  // The last argument is the flag the listed keys hold while suspended. By the third key *ZQDuplex
  // has already been set to false by the first, so a plain save there would record false instead
  // of the original true.
  session->States().SuspendOptionFlags(keys, saved, false);
  ASSERT_EQ(saved.size(), keys.size());
  EXPECT_EQ(saved[0], duplexBefore);
  EXPECT_EQ(saved[1], trayBefore);
  EXPECT_FALSE(Model().GetOptionFlag(L"*ZQDuplex"));
  EXPECT_FALSE(Model().GetOptionFlag(L"*ZQTray"));
  session->States().RestoreOptionFlags(keys, saved);
  // This is where the duplicate matters. With saved flags of true, false, false, writing them back
  // front to back would end with *ZQDuplex false; the first saved flag has to win.
  EXPECT_EQ(Model().GetOptionFlag(L"*ZQDuplex"), duplexBefore);
  EXPECT_EQ(Model().GetOptionFlag(L"*ZQTray"), trayBefore);
}

TEST_F(StateTest, SelectedJobsMergesCustomSizesAndMixedMediaGoToTheModel) {
  // The jobs' values show once merged, for every setting or the listed ones.
  ASSERT_GE(Model().SetJobValue(0, StringPair(L"*ZQDuplex", L"Long")), 0);
  // The jobs get different values so that the merged value tells which job it came from: "Long" is
  // job 0 and "Short" is job 1.
  ASSERT_GE(Model().SetJobValue(1, StringPair(L"*ZQDuplex", L"Short")), 0);
  // Selecting alone is checked through the model's list. The value is read only after the merge,
  // because the merge is what brings the job's value into the setting.
  session->States().SelectJobs({1});
  EXPECT_EQ(Model().GetSelectedJobList(), std::vector<int>({1}));
  EXPECT_GE(session->States().MergeSelectedJobs(), 0);
  EXPECT_EQ(std::string(Value(L"*ZQDuplex").utf8_str()), "Short");
  session->States().SelectJobs({0});
  // Job 0 holds "Long", but only *ZQTray is listed, so *ZQDuplex has to stay at job 1's "Short".
  // The next merge lists *ZQDuplex and then takes "Long".
  session->States().MergeSelectedJobs({L"*ZQTray"});
  EXPECT_EQ(std::string(Value(L"*ZQDuplex").utf8_str()), "Short") << "a key not listed keeps its value";
  session->States().MergeSelectedJobs({L"*ZQDuplex"});
  EXPECT_EQ(std::string(Value(L"*ZQDuplex").utf8_str()), "Long");
  // Both jobs are selected again because the snapshot below goes to the selected jobs, and the
  // loop expects to find it in each.
  session->States().SelectJobs({0, 1});
  EXPECT_EQ(Model().GetSelectedJobList(), std::vector<int>({0, 1}));
  // Each selected job keeps the snapshot.
  session->StoreSelectedJobsSnapshot(Pairs({{"*ZQDuplex", "Long"}}));
  for (int job : {0, 1}) {
    // Declared inside the loop so that job 1 can't pass with the list read for job 0.
    KeyValuePairList kept;
    EXPECT_TRUE(Model().GetSettingsSnapshot(job, kept));
    EXPECT_EQ(kept, Pairs({{"*ZQDuplex", "Long"}}));
  }
  ASSERT_NE(Model().GetCustomPageSizeInfo(), nullptr);
  session->States().SetCustomPageSize(L"300.000 400.000");
  EXPECT_EQ(std::string(Model().FormatCustomPageSize(-1).utf8_str()), "300.000 400.000");
  // The description has no mixed-media setting: the reset is refused.
  EXPECT_LT(session->States().ResetMixedMediaEntries(0, false), 0);
  // An option can't be offered on a key the model doesn't have; the call answers with a negative
  // status.
  EXPECT_LT(session->States().OfferOption(L"*NoSuchKey", L"A", false), 0);
  EXPECT_TRUE(frame.calls.empty());
}

// The model writes the windows leave to the session: each case runs one
// operation (after what it needs), then reads back what it returned and what
// the model holds. The cases run in order on one session.
class StateOperationTest : public StateTest {
 protected:
  // Both jobs are selected before the first case, since the preset mark and the insert lists are
  // written to the selected jobs and read back for jobs 0 and 1. A case that narrows the selection
  // has to widen it again.
  void SetUp() override {
    StateTest::SetUp();
    session->States().SelectJobs({0, 1});
  }
  static std::string Text(const String& text) { return std::string(text.utf8_str()); }
  // Only zero reads as "ok". A positive code gives "status", so a case expecting "ok" also fails
  // on a success that carries some other meaning.
  static std::string Status(int32_t status) { return status == 0 ? "ok" : status < 0 ? "failed" : "status"; }
  // The selected jobs come from a preset named "Weekly".
  void MarkJobs() { session->StoreSelectedJobsSnapshot(Pairs({{"PresetName", "Weekly"}})); }
  // Gives the preset name each job carries, with a comma between. Two marked jobs read
  // "Weekly,Weekly" and two unmarked ones read ",", which is why a lone comma is the expected text
  // after a mark is cleared.
  std::string Marks() {
    std::string out;
    for (int job : {0, 1}) {
      KeyValuePairList kept;
      Model().GetSettingsSnapshot(job, kept);
      out += (job ? "," : "") + Text(FindPairValue(kept, L"PresetName"));
    }
    return out;
  }
  // Saves under kind 2, the same kind LocalPresets() lists. A failed ASSERT returns from this
  // helper only, so the calling case goes on and then fails on its list as well.
  void SaveLocal(const wchar_t* name) {
    int kind = 2;
    KeyValuePairList keys;
    ASSERT_GE(Model().SaveJobTemplate(name, L"stamp", 0, keys, true, kind), 0);
  }
  std::string LocalPresets() {
    std::vector<String> names;
    Model().GetTemplateNamesOfKind(names, 2);
    return Join(names);
  }
  // Returns the dependent keys joined by a space. A key without dependents and a key the model
  // doesn't know both give an empty text.
  std::string Dependents(const wchar_t* key) {
    std::vector<StringPair> pairs;
    Model().GetDependentSettings(key, pairs);
    std::vector<String> keys;
    for (const StringPair& p : pairs) keys.push_back(p.key);
    return Join(keys);
  }
  // Each selected job's list, as "key=value" per job, jobs apart by "|".
  using InsertGetter = bool (ZQControlInfo::*)(int, KeyValuePairList&) const;
  // Takes the model's getter as a member pointer, so one helper serves the pad back cover, the
  // cover page and the slip sheet. A result of "|*ZQMediaType=Plain;" means job 0 has an empty
  // list and job 1 has one pair.
  std::string JobLists(InsertGetter getter) {
    std::string out;
    for (int job : {0, 1}) {
      KeyValuePairList list;
      (Model().*getter)(job, list);
      out += job ? "|" : "";
      for (const KeyValuePair& p : list) out += Text(p.key) + "=" + Text(p.value) + ";";
    }
    return out;
  }
  // Shows just the first and last tab titles, which is enough to tell at which end a fixed tab was
  // put without depending on the tabs between them.
  std::string EdgeTabTitles() {
    std::vector<StringPair> groups;
    Model().GetVisibleGroups(groups, true);
    return groups.empty() ? std::string() : Text(groups.front().value) + " .. " + Text(groups.back().value);
  }
  // A catalog of one family, F1 with member 11.
  void AddCatalog() {
    // Changes the model for the rest of the test. The case that resolves an id without a catalog
    // must therefore come before the one that calls this.
    Model().m_iConfigMode = 1;
    auto* record = new ZQPaperCatalogFamilyInfo(&Model());
    record->AddMember(L"F1", L"11", Pairs({{"*PageSize", "A4"}}));
    Model().SetPaperCatalogFamilyInfo(record);
  }
  std::string PresetDuplex(const wchar_t* name) {
    KeyValuePairList settings;
    int kind = 2;
    // Lower-case "none" means the model gave no settings for that name. It differs from "None",
    // which is a duplex value an imported preset really holds below.
    if (Model().GetTemplateSettings(name, settings, kind) < 0) return "none";
    return Text(FindPairValue(settings, L"*ZQDuplex"));
  }
  std::string Conditions(const wchar_t* key) {
    const ZQSettingControl* setting = Model().FindSettingControl(key);
    // Keeps a missing setting apart from a setting without conditions, which gives an empty text.
    if (!setting) return "no setting";
    std::string out;
    for (const StringPair& c : setting->m_vEnableConditions) out += Text(c.key) + "=" + Text(c.value) + ";";
    return out;
  }
  std::string Options(const wchar_t* key) {
    std::vector<String> options;
    Model().GetOptionKeys(key, options);
    return Join(options);
  }
  // Joins the values alone, each closed by ";", so the order of the pairs and any blank inside a
  // value show in the result. A job without a mapping gives "none".
  std::string Mapping(int job) {
    KeyValuePairList list;
    if (!Model().GetVariableDataMapping(job, list)) return "none";
    std::string out;
    for (const KeyValuePair& p : list) out += Text(p.value) + ";";
    return out;
  }
  // Exchanging twice with the same pairs: whether the first took the
  // model's limits and the second gave the pairs back.
  using RangeExchange = void (QVUISession::*)(int32_t[2], int32_t[2]);
  std::string ExchangeTwice(RangeExchange exchange) {
    // Four different negative marks, so a limit given back to the wrong slot, such as width for
    // height, is noticed as well as one that is lost.
    int32_t width[2] = {-5, -4}, height[2] = {-3, -2};
    (session.get()->*exchange)(width, height);
    // Every slot must have changed to count as taken. Read before the second call, which is
    // expected to overwrite the limits with the marks.
    const bool took = width[0] != -5 && width[1] != -4 && height[0] != -3 && height[1] != -2;
    (session.get()->*exchange)(width, height);
    // Also true when neither call touched the pairs. "took back" is thus a full exchange and "kept
    // back" is no exchange at all.
    const bool back = width[0] == -5 && width[1] == -4 && height[0] == -3 && height[1] == -2;
    return std::string(took ? "took" : "kept") + " " + (back ? "back" : "lost");
  }
  std::string Resolved(const KeyValuePairList& preset) {
    // Works on a copy because the session rewrites the id inside the list it is given.
    KeyValuePairList settings = preset;
    session->ResolvePaperCatalogId(settings);
    return Text(FindPairValue(settings, L"*ZQPCMID"));
  }
};

// The two functions run when the case's turn comes, not when the table is built, so they see the
// model as the earlier cases left it. The two expected texts are fixed when the table is built.
struct OperationCase {
  const char* name;
  std::function<std::string()> run;  // what the operation returned ("-" for nothing)
  std::string returned;
  std::function<std::string()> held;  // what the model holds afterwards
  std::string expectHeld;
};

// Each case's return and what the model holds after it; the frame is told
// nothing.
void RunOperationCases(const std::vector<OperationCase>& cases, std::vector<std::string>& frameCalls) {
  // The cases share one session and build on each other, so this loop must keep their order.
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a call to the frame is reported under the name of the case that
    // caused it.
    frameCalls.clear();
    // The operation runs in a statement of its own before the model is read, which fixes the order
    // of the two.
    EXPECT_EQ(c.run(), c.returned);
    EXPECT_EQ(c.held(), c.expectHeld);
    EXPECT_TRUE(frameCalls.empty()) << frameCalls.front();
  }
}

TEST_F(StateOperationTest, EachOperationWritesTheModelAndReturnsItsStatus) {
  // The server preset case uses this pointer without a check of its own, so the test stops here if
  // it is null.
  ASSERT_NE(Model().GetJobTemplateInfo(), nullptr);
  const KeyValuePairList insert = Pairs({{"*ZQMediaType", "Plain"}});
  // The state carries over from case to case. "Daily" is saved in the second case and is still
  // expected in the preset lists much further down, so adding, removing or moving a case changes
  // what later ones must expect.
  const std::vector<OperationCase> cases = {
      {"the jobs forget their preset",
       [&] {
         // Marks the jobs first, since otherwise the cleared result "," could simply be the state
         // the test started with.
         MarkJobs();
         session->ClearJobPreset();
         return std::string("-");
       },
       "-", [&] { return Marks(); }, ","},
      {"a local preset goes with the jobs' mark",
       [&] {
         // Two presets are saved so that the removal can be seen to take the named one and leave
         // "Daily" in the list.
         SaveLocal(L"Weekly");
         SaveLocal(L"Daily");
         MarkJobs();
         int kind = 2;
         return Status(session->RemovePreset(L"Weekly", kind));
       },
       "ok", [&] { return LocalPresets() + " / " + Marks(); }, "Daily / ,"},
      {"an unknown preset leaves the presets and the mark",
       [&] {
         // The case before cleared the marks, so they are set again to show that a failed removal
         // leaves them in place.
         MarkJobs();
         int kind = 2;
         return Status(session->RemovePreset(L"Nightly", kind));
       },
       "failed", [&] { return LocalPresets() + " / " + Marks(); }, "Daily / Weekly,Weekly"},
      {"the cached server preset goes with the mark",
       [&] {
         String stamp;
         Model().GetJobTemplateInfo()->SetServerPreset(L"Shared", stamp, {}, {}, {}, {}, ZQJobTemplateInfo::kServerPreset);
         // An EXPECT, because the lambda returns a string and a failed ASSERT would need a void
         // function to return from.
         EXPECT_TRUE(Model().GetJobTemplateInfo()->HasServerPreset());
         MarkJobs();
         return std::string(session->RemoveCachedServerPreset() ? "removed" : "kept");
       },
       "removed",
       [&] { return std::string(Model().GetJobTemplateInfo()->HasServerPreset() ? "cached" : "none") + " / " + Marks(); },
       "none / ,"},
      {"the presets before a dialog's own come back",
       [&] {
         // The snapshot is started on the model directly here; a later case starts one through the
         // session. The next case restores once more with no snapshot open, which still answers
         // "ok" and leaves the list as it is.
         Model().BeginTemplateSnapshot();
         SaveLocal(L"Lent");
         return Status(session->RestorePresetSnapshot());
       },
       "ok", [&] { return LocalPresets(); }, "Daily"},
      {"without a snapshot the presets stay",
       [&] { return Status(session->RestorePresetSnapshot()); }, "ok", [&] { return LocalPresets(); }, "Daily"},
      {"the selected jobs' pad back cover",
       [&] { return std::string(session->SetSelectedJobsPadBackCover(insert) ? "took" : "refused"); }, "took",
       [&] { return JobLists(&ZQControlInfo::GetPadBackCoverSettings); },
       "*ZQMediaType=Plain;|*ZQMediaType=Plain;"},
      {"the selected jobs' cover page",
       [&] { return std::string(session->SetSelectedJobsCoverPage(insert) ? "took" : "refused"); }, "took",
       [&] { return JobLists(&ZQControlInfo::GetCoverPageSettings); }, "*ZQMediaType=Plain;|*ZQMediaType=Plain;"},
      {"the one selected job's slip sheet",
       [&] {
         // Narrows the selection to job 1, so job 0's list must stay empty. Both jobs are selected
         // again before the result is read and before the next case runs.
         session->States().SelectJobs({1});
         const bool took = session->SetSelectedJobsSlipSheet(insert);
         session->States().SelectJobs({0, 1});
         return std::string(took ? "took" : "refused");
       },
       "took", [&] { return JobLists(&ZQControlInfo::GetSlipSheetSettings); }, "|*ZQMediaType=Plain;"},
      {"a fixed tab first and one last",
       [&] {
         // The last argument chooses the end: true puts the tab first and false puts it last. The
         // next case reads the same two titles after a refused tab, so these tabs have to stay.
         return Status(session->AddFixedTab(kPaneSummary, L"Overview", true)) + " " +
                Status(session->AddFixedTab(kPaneAbout, L"About", false));
       },
       "ok ok", [&] { return EdgeTabTitles(); }, "Overview .. About"},
      {"a fixed tab of no kind",
       [&] { return Status(session->AddFixedTab(-7, L"Nowhere", true)); }, "failed",
       [&] { return EdgeTabTitles(); }, "Overview .. About"},
      {"a dependent key is listed once however often it is asked",
       [&] {
         // Both calls answer "ok", so the status doesn't tell whether the key was new; the list
         // read afterwards shows it once.
         return Status(session->AddDependentKey(L"*ZQDuplex", L"*ZQTray")) + " " +
                Status(session->AddDependentKey(L"*ZQDuplex", L"*ZQTray"));
       },
       "ok ok", [&] { return Dependents(L"*ZQDuplex"); }, "*ZQTray"},
      {"a dependent of an unknown key",
       [&] { return Status(session->AddDependentKey(L"*NoSuchKey", L"*ZQTray")); }, "failed",
       [&] { return Dependents(L"*NoSuchKey"); }, ""},
      {"a preset's catalog id without a configured catalog",
       [&] { return Resolved(Pairs({{"*ZQPCMID", "11"}})); }, "11", [] { return std::string(); }, ""},
      {"a preset's catalog id names its family, or the group for none",
       [&] {
         // From here on the model has a catalog. Id 11 is a member of F1 and becomes "F1", id -1
         // takes the group id G7 from its own list, and 99, which no family holds, stays as it
         // was.
         AddCatalog();
         return Resolved(Pairs({{"*ZQPCMID", "11"}})) + " " +
                Resolved(Pairs({{"*ZQPCMID", "-1"}, {"*ZQPCMGID", "G7"}})) + " " +
                Resolved(Pairs({{"*ZQPCMID", "99"}}));
       },
       "F1 G7 99", [] { return std::string(); }, ""},
      {"the catalog's id order",
       [&] {
         // The order itself isn't read back; the case checks that the model now reports the id
         // options as filtered.
         session->SetPaperCatalogOrder({0});
         return std::string("-");
       },
       "-", [&] { return std::string(Model().GetPaperCatalogInfo()->IsIdOptionsFiltered() ? "ordered" : "all"); },
       "ordered"},
      {"a preset of the job's settings",
       [&] {
         int kind = 2;
         // Accepts any status of zero or more, unlike the cases that go through Status() and
         // expect exactly zero.
         return std::string(session->SavePreset(L"Kept", L"stamp", 0, {}, true, kind) >= 0 ? "saved" : "refused");
       },
       "saved", [&] { return LocalPresets(); }, "Daily Kept"},
      {"a preset takes a new name",
       [&] {
         int kind = 2;
         // The new name comes first and the present name second, so "Kept" turns into "Held".
         // Swapping them would look for a preset called "Held", which doesn't exist yet.
         return Status(session->RenamePreset(L"Held", L"Kept", kind));
       },
       "ok", [&] { return LocalPresets(); }, "Daily Held"},
      {"an unknown preset is not renamed",
       [&] {
         int kind = 2;
         // "Nightly" is the name looked for and isn't in the list; "Other" is the new name and
         // must not appear afterwards.
         return Status(session->RenamePreset(L"Other", L"Nightly", kind));
       },
       "failed", [&] { return LocalPresets(); }, "Daily Held"},
      {"an imported preset joins the list, a second of its title does not",
       [&] {
         const KeyValuePairList settings = Pairs({{"*ZQDuplex", "None"}});
         // The two results are kept in variables to fix the order. Operands of + may be evaluated
         // either way round, and the second import is refused only because the first is already in
         // the list.
         const int32_t first = session->ImportPreset(L"Imported", settings, {});
         // The title differs from the first only in its capital letter, so this also shows that
         // titles are compared without regard to case.
         const int32_t again = session->ImportPreset(L"imported", settings, {});
         // The code for a title in use is tested before Status(), which would fold it into
         // "failed" or "status" and hide the reason.
         return Status(first) + " " + (again == ZQ_TITLE_EXISTS ? "exists" : Status(again));
       },
       "ok exists", [&] { return LocalPresets() + " / " + PresetDuplex(L"Imported"); }, "Daily Held Imported / None"},
      {"an imported preset replaces the one of its name",
       [&] {
         int kind = 2;
         // The duplex value read back goes from "None" to "Long" while the list keeps its three
         // names in order, so the preset was replaced and not added a second time.
         return Status(session->ReplacePreset(L"Imported", Pairs({{"*ZQDuplex", "Long"}}), {}, kind));
       },
       "ok", [&] { return LocalPresets() + " / " + PresetDuplex(L"Imported"); }, "Daily Held Imported / Long"},
      {"no preset of that name to replace",
       [&] {
         int kind = 2;
         return Status(session->ReplacePreset(L"Nightly", Pairs({{"*ZQDuplex", "Long"}}), {}, kind));
       },
       "failed", [&] { return LocalPresets(); }, "Daily Held Imported"},
      {"the presets kept while a dialog lends its own",
       [&] {
         // The dialog's own presets start from none.
         const std::string begun = Status(session->BeginPresetSnapshot());
         // Saved between the two snapshot calls. The list then holds "Lent" alone, and the restore
         // has to bring back the three earlier names without it.
         SaveLocal(L"Lent");
         EXPECT_EQ(LocalPresets(), "Lent");
         return begun + " " + Status(session->RestorePresetSnapshot());
       },
       "ok ok", [&] { return LocalPresets(); }, "Daily Held Imported"},
      {"without a custom document size nothing is exchanged",
       [&] { return ExchangeTwice(&QVUISession::ExchangeCustomPrintSizeRanges); }, "kept back",
       [] { return std::string(); }, ""},
      {"the custom page size's limits are exchanged and given back",
       [&] { return ExchangeTwice(&QVUISession::ExchangeCustomPageSizeRanges); }, "took back",
       [] { return std::string(); }, ""},
      {"a job's variable data mapping",
       [&] {
         // Goes to job 1 while job 0 still reads "none", so the job number is seen to count. The
         // page lists come back with a blank after every number: "1 3" is read as "1 3 ".
         const bool took = session->SetVariableDataMapping(
             1, Pairs({{"*ZQEnhancedDV", "True"}, {"*ZQEnDVVarPagesPerRecord", "2"}, {"*ZQEnDVTotalPagesInRecord", "3"},
                       {"*ZQEnDVVariablePageMap", "1 3"}, {"*ZQEnDVMasterPageMap", "2"}}));
         return std::string(took ? "took" : "refused");
       },
       "took", [&] { return Mapping(0) + " / " + Mapping(1); }, "none / True;2;3;1 3 ;2 ;"},
      {"no mapping from an empty list",
       [&] { return std::string(session->SetVariableDataMapping(0, {}) ? "took" : "refused"); }, "refused",
       [&] { return Mapping(0); }, "none"},
      {"a job's variable data mapping is turned off",
       [&] {
         // Turning the mapping off leaves a single value, "False;", where the case before had
         // five. The job still has a mapping, so it doesn't read "none".
         session->SetVariableDataMappingOn(1, false);
         return std::string("-");
       },
       "-", [&] { return Mapping(1); }, "False;"},
      {"a setting is enabled under one condition, then under another once",
       [&] {
         // Set puts one condition in place, Add appends another, and the repeated Add must not
         // append a third.
         session->SetEnableCondition(L"*ZQDuplex", StringPair(L"*ZQTray", L"False"));
         session->AddEnableCondition(L"*ZQDuplex", StringPair(L"*ZQPadPrinting", L"False"));
         session->AddEnableCondition(L"*ZQDuplex", StringPair(L"*ZQPadPrinting", L"False"));
         return std::string("-");
       },
       "-", [&] { return Conditions(L"*ZQDuplex"); }, "*ZQTray=False;*ZQPadPrinting=False;"},
      {"setting the one condition drops the others",
       [&] {
         session->SetEnableCondition(L"*ZQDuplex", StringPair(L"*ZQTray", L"True"));
         // Adding a condition to an unknown key must not create the setting, which is why the
         // second text reads "no setting".
         session->AddEnableCondition(L"*NoSuchKey", StringPair(L"*ZQTray", L"True"));
         return std::string("-");
       },
       "-", [&] { return Conditions(L"*ZQDuplex") + " " + Conditions(L"*NoSuchKey"); }, "*ZQTray=True; no setting"},
      {"a key offers exactly the options given",
       [&] { return Status(session->ReplaceOptions(L"*ZQDuplex", {StringPair(L"A", L"Ay"), StringPair(L"B", L"Bee")})); },
       "ok", [&] { return Options(L"*ZQDuplex"); }, "A B"},
      {"no options for an unknown key",
       [&] { return Status(session->ReplaceOptions(L"*NoSuchKey", {StringPair(L"A", L"Ay")})); }, "failed",
       [&] { return Options(L"*NoSuchKey"); }, ""},
  };
  // Passes the frame's own list of calls, so the runner can clear it before each case.
  RunOperationCases(cases, frame.calls);
}

// A printer without mixed media: every list write is refused or changes
// nothing, and nothing breaks.
TEST_F(StateTest, WithoutAMixedMediaRecordTheListWritesAreRefused) {
  // The precondition of the whole test, checked again at the end because none of the calls may
  // create the record.
  ASSERT_EQ(Model().GetMixedMediaInfo(), nullptr);
  const std::vector<StringPair> settings = {StringPair(L"*ZQDuplex", L"LongEdge")};
  EXPECT_LT(session->States().ClearInsertType(), 0);
  // True from this call means that a conflict refused the switch, as AConflictRefusesTheSwitchOn
  // shows. False here therefore means there was no conflict, and doesn't prove that anything was
  // turned on.
  EXPECT_FALSE(session->States().TurnMixedMediaOn());
  EXPECT_LT(session->States().AddMixedMediaEntry(MMPageRange, settings, L"1", false, 1), 0);
  EXPECT_FALSE(session->States().AddMixedMediaRanges(MMBlankInsert, L"2", nullptr, false));
  // This call returns an index, so -1 stands for no entry found or added.
  EXPECT_EQ(session->States().FindOrAddMixedMediaEntry(MMPageRange, settings, L"3", 0), -1);
  EXPECT_LT(session->States().UpdateMixedMediaEntry(0, settings, L"4", false, 1, true, -1), 0);
  EXPECT_FALSE(session->States().SetMixedMediaEntrySetting(1, StringPair(L"*Text", L"One")));
  EXPECT_LT(session->States().SetCoverSettings(true, settings), 0);
  EXPECT_LT(session->States().SetCoverOn(false, true, -1), 0);
  EXPECT_LT(session->States().SetTabSetSettings(settings, -1), 0);
  // The calls from here on are made without reading a result. The test asks that they return
  // normally with no record to write to, and that the record is still absent afterwards.
  session->States().RestoreMixedMediaLists({ZQMMRangeList()});
  session->States().RemoveDocumentEntries(0);
  session->States().RemoveMixedMediaEntry(0);
  session->States().MarkEntryOutOfRange(0, true, -1);
  session->States().SetEntryEdgeMark(0, L"^01", -1);
  session->States().SaveMixedMediaBackup();
  session->States().RestoreMixedMediaBackup(-1);
  session->States().SetCoversPaired(true);
  session->States().SetTabCutCount(3);
  session->States().SetSameTabTextAttributes(true);
  session->States().RenumberTabs(-1);
  session->States().SetSharedChapterText(L"3");
  session->States().SetChapterText(L"3", -1);
  session->States().SetSubsetFinishingFlag(true, -1);
  session->States().SetPageRangeMode(true);
  EXPECT_EQ(Model().GetMixedMediaInfo(), nullptr);
  EXPECT_TRUE(frame.calls.empty());
}

// The mixed-media record's entry lists through the session, on a printer
// with covers, inserts, tabs, chapters and finishing sets; two jobs selected.
// The cases run in order on one session.
class MixedMediaStateTest : public SessionWindowTest {
 protected:
  // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the helpers below can use the
  // record and its settings without checking them.
  void SetUp() override {
    SessionWindowTest::SetUp();
    OpenWithWindow("mixedmedia/session_media.ppd", 2);
    session->States().SelectJobs({0, 1});
    media = Model().GetMixedMediaInfo();
    ASSERT_NE(media, nullptr);
    ASSERT_NE(media->GetSettings(), nullptr);
  }
  static std::string Text(const String& text) { return std::string(text.utf8_str()); }
  static std::string Status(int32_t status) { return status == 0 ? "ok" : status < 0 ? "failed" : "status"; }
  static std::string Took(bool took) { return took ? "took" : "refused"; }
  // Job -1 is the shared list; 0 and 1 are the selected jobs' own. The result is dereferenced
  // unchecked, so the job number must be one that has a list.
  const ZQMMRangeList& List(int job) { return *media->GetSettings()->GetList(job); }
  // The list's entries but its document-level one, as "kind:range".
  std::string Entries(int job = -1) {
    const ZQMMRangeList& list = List(job);
    std::string out;
    for (int32_t i = 0; i < static_cast<int32_t>(list.GetEntryCount()); ++i) {
      const ZQMMSetting* entry = list.GetEntry(i);
      // The document-level entry is left out so that the expected texts hold just what the cases
      // add. Kinds print as numbers: a page range "1-3" reads "3:1-3" and a blank insert at 5
      // reads "5:5".
      if (!entry || entry->m_iKind == MMDocument) continue;
      out += (out.empty() ? "" : " ") + std::to_string(entry->m_iKind) + ":" + Text(entry->m_szPaperRange);
    }
    return out;
  }
  // Every selected job's list, then the shared one, apart by "|".
  std::string AllEntries() { return Entries(0) + "|" + Entries(1) + "|" + Entries(-1); }
  // Finds the nth entry of a kind in the shared list, counting from 0, and gives -1 when there are
  // too few. Cases look the index up afresh each time, because adding and removing entries moves
  // it.
  int32_t IndexOf(int32_t kind, int nth = 0) {
    const ZQMMRangeList& shared = List(-1);
    // A kind of 0 ends the walk. The count drops only on entries of the wanted kind: with nth 1,
    // the first match lowers it to 0 and the second match is returned.
    for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i)
      if (shared.GetEntryKind(i) == kind && nth-- == 0) return i;
    return -1;
  }
  // "no entry" is a bad index and "none" is an entry without that key, so a failed lookup can't
  // pass for a missing setting.
  std::string Setting(int32_t index, const wchar_t* key) {
    const ZQMMSetting* entry = List(-1).GetEntry(index);
    if (!entry) return "no entry";
    for (const StringPair& p : entry->m_vSettings)
      if (p.key == key) return Text(p.value);
    return "none";
  }
  // Reads the shared covers as front, back and the front cover's media. The media is read whether
  // or not the cover is on, so "- - Plain" means both covers are off and the front one keeps its
  // settings.
  std::string Covers() {
    std::string out = std::string(media->HasFrontCover(-1) ? "front" : "-") + " " + (media->HasBackCover(-1) ? "back" : "-");
    std::vector<StringPair> front;
    media->GetSettings()->GetFrontCoverSettings(front, -1);
    const KeyValuePairList pairs(front.begin(), front.end());
    return out + " " + Text(FindPairValue(pairs, L"*ZQMediaType"));
  }
  std::string TabSet() {
    std::vector<StringPair> settings;
    media->GetTabSetSettings(settings, -1);
    const KeyValuePairList pairs(settings.begin(), settings.end());
    return Text(FindPairValue(pairs, L"*ZQMMTabOrder"));
  }
  // Lists the tab numbers in the order the entries stand in the list, not by page. The loop ends
  // when IndexOf finds no further tab.
  std::string TabNumbers() {
    std::string out;
    for (int n = 0; IndexOf(MMTabInsert, n) >= 0; ++n)
      out += (n ? " " : "") + std::to_string(List(-1).GetEntry(IndexOf(MMTabInsert, n))->GetTabNumber());
    return out;
  }
  int DocumentEntries(int job) { return List(job).CountEntriesOfKind(MMDocument); }
  ZQMixedMediaInfo* media = nullptr;
};

TEST_F(MixedMediaStateTest, EachEntryListOperationWritesTheModelAndReturnsItsStatus) {
  const std::vector<StringPair> longEdge = {StringPair(L"*ZQDuplex", L"LongEdge")};
  int32_t id = -1;
  // Declared ahead of the table because the lambdas hold it by reference and fill it while the
  // cases run.
  std::vector<ZQMMRangeList> kept;
  const std::vector<OperationCase> cases = {
      {"an entry joins every selected job's list and the shared one",
       [&] { return std::string(session->States().AddMixedMediaEntry(MMPageRange, {}, L"1-3", false, 1) >= 0 ? "added" : "refused"); },
       "added", [&] { return AllEntries(); }, "3:1-3|3:1-3|3:1-3"},
      {"the entry takes its new settings and range",
       [&] { return Status(session->States().UpdateMixedMediaEntry(IndexOf(MMPageRange), longEdge, L"2-4", false, 1, true, -1)); },
       "ok", [&] { return Entries() + " " + Setting(IndexOf(MMPageRange), L"*ZQDuplex"); }, "3:2-4 LongEdge"},
      {"no entry at the index to update",
       [&] { return std::string(session->States().UpdateMixedMediaEntry(90, longEdge, L"8", false, 1, true, -1) < 0 ? "failed" : "took"); },
       "failed", [&] { return Entries(); }, "3:2-4"},
      {"one setting of the entry of its id",
       [&] {
         // This call finds the entry by its id, while the update, mark and remove calls take an
         // index. The id is looked up first, and id + 50 stands for an id that no entry has.
         id = media->GetSettings()->GetEntryId(IndexOf(MMPageRange), -1);
         return Took(session->States().SetMixedMediaEntrySetting(id, StringPair(L"*Text", L"Part one"))) + " " +
                Took(session->States().SetMixedMediaEntrySetting(id + 50, StringPair(L"*Text", L"None")));
       },
       "took refused", [&] { return Setting(IndexOf(MMPageRange), L"*Text"); }, "Part one"},
      {"a fixed range of the same settings is an entry of its own in every list",
       [&] {
         const ZQMMSetting* entry = List(-1).GetEntry(IndexOf(MMPageRange));
         // Passes the settings of the existing entry with another range. Although the settings
         // match, "6" must not be joined to "2-4", so the returned index differs and each list
         // gains "3:6".
         const int32_t at = session->States().FindOrAddMixedMediaEntry(MMPageRange, entry->m_vSettings, L"6", IndexOf(MMPageRange));
         return std::string(at == IndexOf(MMPageRange) ? "joined" : "apart");
       },
       "apart", [&] { return AllEntries(); }, "3:2-4 3:6|3:2-4 3:6|3:2-4 3:6"},
      {"a blank insert with the kind's default media",
       [&] { return Took(session->States().AddMixedMediaRanges(MMBlankInsert, L"5", nullptr, false)); }, "took",
       [&] { return AllEntries(); }, "3:2-4 3:6 5:5|3:2-4 3:6 5:5|3:2-4 3:6 5:5"},
      {"the booklet strip's marks of the insert",
       [&] {
         // Works on the blank insert added by the case before. The mark and the flag are set by
         // separate calls, and each must leave the other's value standing.
         session->States().MarkEntryOutOfRange(IndexOf(MMBlankInsert), true, -1);
         session->States().SetEntryEdgeMark(IndexOf(MMBlankInsert), L"^01", -1);
         return std::string("-");
       },
       "-",
       [&] {
         const ZQMMSetting* entry = List(-1).GetEntry(IndexOf(MMBlankInsert));
         return std::string(entry->m_bOutOfRange ? "outside" : "inside") + " " + Text(entry->m_szEdgeMark);
       },
       "outside ^01"},
      {"the entry goes from the shared list",
       [&] {
         // Removes by index from the shared list, and only that list is read here.
         session->States().RemoveMixedMediaEntry(IndexOf(MMBlankInsert));
         return std::string("-");
       },
       "-", [&] { return Entries(); }, "3:2-4 3:6"},
      {"the lists kept while the panel edits come back",
       [&] {
         session->States().SaveMixedMediaBackup();
         session->States().AddMixedMediaEntry(MMPageRange, {}, L"9", false, 1);
         // Proves that the new entry had really joined the list; without this, an add that did
         // nothing would look like a successful restore.
         EXPECT_EQ(Entries(), "3:2-4 3:6 3:9");
         session->States().RestoreMixedMediaBackup(-1);
         return std::string("-");
       },
       "-", [&] { return AllEntries(); }, "3:2-4 3:6|3:2-4 3:6|3:2-4 3:6"},
      {"the lists a rule copied come back",
       [&] {
         // Copies the shared list first and then every job's, so two jobs give three lists in the
         // order -1, 0, 1. They are copies, so the entry added next doesn't reach them.
         for (int job = -1; job < media->GetSettings()->GetJobCount(); ++job) kept.push_back(List(job));
         session->States().AddMixedMediaEntry(MMPageRange, {}, L"11", false, 1);
         session->States().RestoreMixedMediaLists(kept);
         return std::string("-");
       },
       "-", [&] { return AllEntries(); }, "3:2-4 3:6|3:2-4 3:6|3:2-4 3:6"},
      {"the front cover's settings and the cover on",
       [&] {
         // False names the front cover and true the back one in both calls. The settings go in and
         // the cover is switched on separately, and the back cover stays off.
         return Status(session->States().SetCoverSettings(false, {StringPair(L"*ZQMediaType", L"Plain")})) + " " +
                Status(session->States().SetCoverOn(false, true, -1));
       },
       "ok ok", [&] { return Covers(); }, "front - Plain"},
      {"both covers off, paired",
       [&] {
         // Switches off the front and then the back cover. "Plain" is still expected afterwards,
         // so switching a cover off must not drop its settings.
         session->States().SetCoverOn(false, false, -1);
         session->States().SetCoverOn(true, false, -1);
         session->States().SetCoversPaired(true);
         return std::string("-");
       },
       "-", [&] { return Covers() + (media->GetCoversPaired() ? " paired" : " apart"); }, "- - Plain paired"},
      {"the tab set's settings, cut count and shared text attributes",
       [&] {
         const std::string status = Status(session->States().SetTabSetSettings({StringPair(L"*ZQMMTabOrder", L"LastToFirst")}, -1));
         session->States().SetTabCutCount(3);
         session->States().SetSameTabTextAttributes(true);
         return status;
       },
       "ok",
       [&] {
         return TabSet() + " " + std::to_string(media->GetSettings()->GetTabCutCount(-1)) +
                (media->GetSameTabTextAttributes() ? " same" : " own");
       },
       "LastToFirst 3 same"},
      {"tabs numbered again by their place",
       [&] {
         // The tab at page 9 is added before the one at page 3, so the order in the list and the
         // order by page differ.
         session->States().AddMixedMediaEntry(MMTabInsert, {}, L"9", false, 1);
         session->States().AddMixedMediaEntry(MMTabInsert, {}, L"3", false, 1);
         // Gives every tab the same wrong number first, so the right ones can come only from the
         // renumbering. In list order the result is "2 1": page 9 is the second tab and page 3 the
         // first.
         for (int n = 0; IndexOf(MMTabInsert, n) >= 0; ++n) media->GetSettings()->GetList(-1)->GetEntry(IndexOf(MMTabInsert, n))->SetTabNumber(7);
         session->States().RenumberTabs(-1);
         return std::string("-");
       },
       "-", [&] { return TabNumbers(); }, "2 1"},
      {"the chapters of the shared list alone, then of every list",
       [&] {
         session->States().SetSharedChapterText(L"3,5");
         // Read before the next call overwrites it. "3,5/" shows the shared list written and job
         // 0's still empty; the second call then puts "7" in both.
         const std::string shared = Text(List(-1).m_szChapters) + "/" + Text(List(0).m_szChapters);
         session->States().SetChapterText(L"7", -1);
         return shared;
       },
       "3,5/", [&] { return Text(List(-1).m_szChapters) + "/" + Text(List(0).m_szChapters); }, "7/7"},
      {"each chapter a finishing set",
       [&] {
         session->States().SetSubsetFinishingFlag(true, -1);
         return std::string("-");
       },
       "-",
       [&] {
         // Starts as false, so "sets" appears only if the record gives back true.
         bool flag = false;
         media->GetSubsetFinishingFlag(flag);
         return std::string(flag ? "sets" : "one");
       },
       "sets"},
      {"the shared list's page-range mode",
       [&] {
         session->States().SetPageRangeMode(true);
         // Taken between the two writes, since the mode is off again when the case reads the
         // model; the two texts cover both directions.
         const bool on = List(-1).m_bPageRangeMode;
         session->States().SetPageRangeMode(false);
         return std::string(on ? "on" : "off");
       },
       "on", [&] { return std::string(List(-1).m_bPageRangeMode ? "on" : "off"); }, "off"},
      {"the insert type goes back to none",
       [&] {
         // Puts another type in place first, as "None" afterwards would otherwise prove nothing.
         EXPECT_GE(session->WriteValue(L"*ZQMMInsType", L"Blank").status, 0);
         return Status(session->States().ClearInsertType());
       },
       "ok", [&] { return Text(Value(L"*ZQMMInsType")); }, "None"},
      {"mixed media is switched on, then is on already",
       [&] {
         // Switches the key off so that the first call has something to turn on. The second call
         // finds it on already and must not report a refusal.
         EXPECT_GE(session->WriteValue(L"*ZQMMInUse", L"False").status, 0);
         return std::string(session->States().TurnMixedMediaOn() ? "refused" : "on") + " " +
                (session->States().TurnMixedMediaOn() ? "refused" : "on");
       },
       "on on", [&] { return Text(Value(L"*ZQMMInUse")); }, "True"},
      {"a job's document-level entry goes",
       [&] {
         // Two counts written side by side: "11" is one document-level entry in each job and "01"
         // is none left in job 0. The entry of job 1 must stay.
         const std::string before = std::to_string(DocumentEntries(0)) + std::to_string(DocumentEntries(1));
         session->States().RemoveDocumentEntries(0);
         return before;
       },
       "11", [&] { return std::to_string(DocumentEntries(0)) + std::to_string(DocumentEntries(1)); }, "01"},
  };
  RunOperationCases(cases, frame.calls);
}

// A conflict of the entries' media with the job's page size refuses the
// switch: the in-use key stays off.
TEST_F(MixedMediaStateTest, AConflictRefusesTheSwitchOn) {
  // Sets up one side of the conflict, an entry on "Gloss" media; the page size written below is
  // the other.
  session->States().AddMixedMediaEntry(MMPageRange, {StringPair(L"*ZQMediaType", L"Gloss")}, L"2", false, 1);
  ASSERT_GE(session->WriteValue(L"*ZQMMInUse", L"False").status, 0);
  ASSERT_GE(session->WriteValue(L"*PageSize", L"Tabloid").status, 0);
  // Built once the entry and the page size are both in place, so the constraints cover the pair
  // that clashes, and dropped again after the attempt.
  session->States().BuildMixedMediaConstraints(-1, false);
  // True means refused. The value read last confirms it, since the key still holds the "False"
  // written before the attempt.
  EXPECT_TRUE(session->States().TurnMixedMediaOn());
  session->States().DropMixedMediaConstraints();
  EXPECT_EQ(Text(Value(L"*ZQMMInUse")), "False");
}

TEST_F(SessionTest, TheCustomDocumentSizesLimitsAreExchangedAndGivenBack) {
  StartServer("ppd/session_printer.ppd", true);
  AddServerJob({});
  // Opened in another mode than the window tests use. Here the custom document size exists and its
  // limits are exchanged, where the case table above expects "kept back".
  auto session = Open(kModeDriver);
  StartJobs(*session);
  int32_t width[2] = {-5, -4}, height[2] = {-3, -2};
  session->ExchangeCustomPrintSizeRanges(width, height);
  EXPECT_TRUE(width[0] != -5 && width[1] != -4 && height[0] != -3 && height[1] != -2);
  session->ExchangeCustomPrintSizeRanges(width, height);
  EXPECT_TRUE(width[0] == -5 && width[1] == -4 && height[0] == -3 && height[1] == -2);
}

TEST_F(SessionTest, AWatermarkIsAddedAndItsOptionShowsItsTextAgain) {
  StartServer("ppd/session_printer.ppd", true);
  AddServerJob({});
  auto session = Open(kModeDorAZ);
  StartJobs(*session);
  ZQWatermarkInfo* marks = Model().GetWatermarkInfo();
  ASSERT_NE(marks, nullptr);
  // Taken as a base instead of assuming an empty list. Positions count from 1, so the new
  // watermark is at before + 1, while 0 and before + 2 have none.
  const int before = marks->GetCount();
  std::unique_ptr<ZQWatermark> record(Model().NewWatermark());
  ASSERT_NE(record, nullptr);
  record->m_strText = L"Draft";
  // Hands the record over to the session; the local pointer is null from here on, and the test
  // goes back to the model for the stored one.
  session->AddWatermark(std::move(record));
  ASSERT_EQ(marks->GetCount(), before + 1);
  // The option's value is the watermark's position written as text.
  const String number = IntToString(before + 1);
  String shown;
  ASSERT_GE(Model().ValueToDisplay(L"*ZQ_WATERMARK", number, shown), 0);
  EXPECT_EQ(std::string(shown.utf8_str()), "Draft");
  // The edited copy replaces the record's fields: the option shows its
  // text, the record keeps its own flags and unit; no record at a position
  // takes nothing.
  ZQWatermark* stored = Model().GetWatermark(before + 1);
  // Set to the opposite of what the edited copy will carry, so that keeping the record's own flag
  // can be told from copying it. The unit is made to differ in the same way below.
  stored->m_bFlag7 = true;
  const int32_t unit = stored->m_iUnitFactor;
  ZQWatermark edited(*stored);
  edited.m_strText = L"Final";
  edited.m_iAngle = 30;
  edited.m_iX = 12;
  edited.m_bFlag7 = false;
  edited.m_iUnitFactor = unit + 1;
  EXPECT_EQ(std::string(Model().GetWatermark(before + 1)->m_strText.utf8_str()), "Draft") << "a copy is not the record";
  EXPECT_TRUE(session->ReplaceWatermark(before + 1, edited));
  // The fields are copied into the existing record, so its address stays the same and a pointer
  // taken earlier still reads the new values.
  ASSERT_EQ(Model().GetWatermark(before + 1), stored) << "the record stays in its place";
  EXPECT_EQ(std::string(stored->m_strText.utf8_str()), "Final");
  EXPECT_EQ(stored->m_iAngle, 30);
  EXPECT_EQ(stored->m_iX, 12);
  EXPECT_TRUE(stored->m_bFlag7);
  EXPECT_EQ(stored->m_iUnitFactor, unit);
  ASSERT_GE(Model().ValueToDisplay(L"*ZQ_WATERMARK", number, shown), 0);
  EXPECT_EQ(std::string(shown.utf8_str()), "Final");
  EXPECT_FALSE(session->ReplaceWatermark(before + 2, edited));
  EXPECT_FALSE(session->ReplaceWatermark(0, edited));
  EXPECT_EQ(marks->GetCount(), before + 1);
  // Transparency is the record's own flag, set on its own.
  EXPECT_TRUE(session->SetWatermarkTransparent(before + 1, false));
  // The flag follows the argument directly: false clears it and true sets it. It was true before,
  // so the first call makes a real change.
  EXPECT_FALSE(stored->m_bFlag7);
  EXPECT_TRUE(session->SetWatermarkTransparent(before + 1, true));
  EXPECT_TRUE(stored->m_bFlag7);
  EXPECT_FALSE(session->SetWatermarkTransparent(before + 2, true));
  EXPECT_FALSE(session->SetWatermarkTransparent(0, true));
  // The watermark goes; a position with no record changes nothing.
  session->DeleteWatermark(before + 2);
  EXPECT_EQ(marks->GetCount(), before + 1);
  session->DeleteWatermark(before + 1);
  EXPECT_EQ(marks->GetCount(), before);
  // Asking for a position past the end gives null. The pointer taken earlier isn't used any more
  // once the record is deleted.
  EXPECT_EQ(Model().GetWatermark(before + 1), nullptr);
}

// Each change of a watermark publishes the watermark key once, with its
// source; a position with no watermark changes and publishes nothing. A
// placed watermark takes the position and angle and keeps the rest.
TEST_F(SessionTest, EachWatermarkChangeIsPublishedAndAPlacedOneKeepsItsOtherFields) {
  StartServer("ppd/session_printer.ppd", true);
  AddServerJob({});
  auto session = Open(kModeDorAZ);
  StartJobs(*session);
  ASSERT_NE(Model().GetWatermarkInfo(), nullptr);
  // Only the address matters: it is compared with the source that comes back and is never used as
  // a window.
  int control = 0;  // stands for the list's window
  const wxWindow* source = reinterpret_cast<const wxWindow*>(&control);
  std::vector<std::string> heard;
  // Notes each key with a tag for its source: "(list)" is the address given here, "(?)" is some
  // other source and "(-)" is none. The list it writes to is declared before the subscription and
  // so outlives it.
  auto subscription = session->Changes().Subscribe([&](const std::vector<qvchange::SunkKey>& keys) {
    for (const qvchange::SunkKey& k : keys)
      heard.push_back(std::string(k.key.utf8_str()) + (k.source == source ? "(list)" : k.source ? "(?)" : "(-)"));
  });
  // The position the new watermark will take, one past the present count. The cases use n for it
  // and n + 1 for a position with no watermark.
  const int n = Model().GetWatermarkInfo()->GetCount() + 1;
  std::unique_ptr<ZQWatermark> record(Model().NewWatermark());
  ASSERT_NE(record, nullptr);
  record->m_strText = L"Draft";
  record->m_iAngle = 45;
  session->AddWatermark(std::move(record), source);
  ASSERT_NE(Model().GetWatermark(n), nullptr);
  // Compares the whole list, so a second publication of the same key would fail as surely as a
  // missing one.
  EXPECT_EQ(heard, std::vector<std::string>{"*ZQ_WATERMARK(list)"});

  struct Case {
    const char* name;
    std::function<bool(QVUISession&)> change;
    // Serves as the expected return and also decides whether the key must have been published once
    // or not at all.
    bool done;
  };
  // Copied before the cases run, so it still has the first place and angle. The "replaced" case
  // works from this copy, not from what "placed" wrote.
  ZQWatermark edited(*Model().GetWatermark(n));
  edited.m_strText = L"Final";
  const std::vector<Case> cases = {
      {"placed", [&](QVUISession& s) { return s.PlaceWatermark(n, 120, -40, 30, source); }, true},
      {"placed past the list", [&](QVUISession& s) { return s.PlaceWatermark(n + 1, 1, 1, 1, source); }, false},
      {"placed at none", [&](QVUISession& s) { return s.PlaceWatermark(0, 1, 1, 1, source); }, false},
      {"replaced", [&](QVUISession& s) { return s.ReplaceWatermark(n, edited, source); }, true},
      {"replaced past the list", [&](QVUISession& s) { return s.ReplaceWatermark(n + 1, edited, source); }, false},
      {"made transparent", [&](QVUISession& s) { return s.SetWatermarkTransparent(n, true, source); }, true},
      {"made transparent past the list",
       [&](QVUISession& s) { return s.SetWatermarkTransparent(n + 1, true, source); }, false},
      {"deleted past the list",
       [&](QVUISession& s) {
         // The call's result isn't used, so the lambda returns false to fit the table, which then
         // checks that nothing was published.
         s.DeleteWatermark(n + 1, source);
         return false;
       },
       false},
  };
  for (const Case& c : cases) {
    heard.clear();
    EXPECT_EQ(c.change(*session), c.done) << c.name;
    EXPECT_EQ(heard, c.done ? std::vector<std::string>{"*ZQ_WATERMARK(list)"} : std::vector<std::string>{}) << c.name;
    // Checked inside the loop because "replaced" comes later in the table and writes other fields
    // over the placed watermark.
    if (std::string(c.name) == "placed") {
      const ZQWatermark* placed = Model().GetWatermark(n);
      EXPECT_EQ(placed->m_iX, 120);
      EXPECT_EQ(placed->m_iY, -40);
      EXPECT_EQ(placed->m_iAngle, 30);
      EXPECT_EQ(std::string(placed->m_strText.utf8_str()), "Draft");
      // What the host gets carries the new place and turn.
      String value;
      ASSERT_GE(Model().GetWatermarkValue(n, value), 0);
      EXPECT_NE(std::string(value.utf8_str()).find(",300,"), std::string::npos) << value;
    }
  }
  heard.clear();
  // The real deletion waits until after the table, since the cases need a watermark at n.
  session->DeleteWatermark(n, source);
  EXPECT_EQ(Model().GetWatermark(n), nullptr);
  EXPECT_EQ(heard, std::vector<std::string>{"*ZQ_WATERMARK(list)"});
}

}  // namespace
