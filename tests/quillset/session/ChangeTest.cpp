// A person's change through the session: the value is written, the
// follow-up rules run, and the keys that changed come back, key first.
#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/ChangeRules.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// Opens one job on a printer description that has the catalog, sign-in, trimmer and crease keys
// but no image shift, no spine content and no cover sides. Several tests below rely on those keys
// being absent.
class ChangeTest : public SessionWindowTest {
 protected:
  void SetUp() override {
    SessionWindowTest::SetUp();
    OpenWithWindow("ppd/change_printer.ppd", 1);
  }
};

// One row: the values set beforehand, the change, the changed keys in their expected order and the
// values to check afterwards. The changed key's own value is checked for each row, so "after" need
// not name it.
struct ChangeCase {
  const char* name;
  const wchar_t* key;
  const wchar_t* value;
  const char* feature;  // AllowCustomSizeWithPaperCatalog; null: the server has none
  std::vector<std::pair<const wchar_t*, const wchar_t*>> before;
  bool configMode;
  const char* changed;
  std::vector<std::pair<const wchar_t*, const wchar_t*>> after;
};

// The description's defaults, written back before each case.
const std::pair<const wchar_t*, const wchar_t*> kDefaults[] = {
    {L"*PageSize", L"Letter"},   {L"*ZQPCMID", L"-1"},  {L"*ZQSizeName", L"letter"},
    {L"*ZQUseMaster", L"False"}, {L"*ZQEnhancedDV", L"True"}, {L"*ZQNUpOption", L"None"},
    {L"*ZQAllow3rdPartyUserAuth", L"False"}, {L"*QVUserAuthWindows", L"True"}, {L"*QVUserAuthGuest", L"False"}};

TEST_F(ChangeTest, WritesTheValueAndReturnsWhatTheRulesChanged) {
  // The sign-in rows show that the rule is not symmetric. Turning third-party sign-in on sets the
  // Windows sign-in to False and the guest sign-in to True, while turning it off sets only the
  // Windows sign-in back to True and leaves the guest sign-in at True.
  const std::vector<ChangeCase> cases = {
      {"media key drops the catalog entry", L"*PageSize", L"A4", nullptr, {{L"*ZQPCMID", L"F1"}}, false,
       "*PageSize *ZQPCMID", {{L"*PageSize", L"A4"}, {L"*ZQPCMID", L"-1"}}},
      {"the server keeps custom sizes with the catalog", L"*PageSize", L"A4", "YES", {{L"*ZQPCMID", L"F1"}}, false,
       "*PageSize", {{L"*ZQPCMID", L"F1"}}},
      {"the feature in other spellings", L"*PageSize", L"A4", "true", {{L"*ZQPCMID", L"F1"}}, false, "*PageSize",
       {{L"*ZQPCMID", L"F1"}}},
      {"the feature off", L"*PageSize", L"A4", "no", {{L"*ZQPCMID", L"F1"}}, false, "*PageSize *ZQPCMID",
       {{L"*ZQPCMID", L"-1"}}},
      {"no catalog entry to drop", L"*PageSize", L"A4", nullptr, {{L"*ZQPCMID", L"-1"}}, false, "*PageSize", {}},
      {"a custom size overrides the catalog", L"*PageSize", L"A4", nullptr,
       {{L"*ZQPCMID", L"F1"}, {L"*ZQSizeName", L"custom_size_overide"}}, false, "*PageSize", {{L"*ZQPCMID", L"F1"}}},
      {"in configuration mode the size name goes too", L"*PageSize", L"A4", nullptr, {{L"*ZQPCMID", L"F1"}}, true,
       "*PageSize *ZQPCMID *ZQSizeName", {{L"*ZQPCMID", L"-1"}, {L"*ZQSizeName", L""}}},
      {"third-party sign-in on", L"*ZQAllow3rdPartyUserAuth", L"True", nullptr, {{L"*QVUserAuthGuest", L"False"}}, false,
       "*ZQAllow3rdPartyUserAuth *QVUserAuthWindows *QVUserAuthGuest",
       {{L"*QVUserAuthWindows", L"False"}, {L"*QVUserAuthGuest", L"True"}}},
      {"third-party sign-in off", L"*ZQAllow3rdPartyUserAuth", L"False", nullptr,
       {{L"*QVUserAuthWindows", L"False"}, {L"*QVUserAuthGuest", L"True"}}, false,
       "*ZQAllow3rdPartyUserAuth *QVUserAuthWindows", {{L"*QVUserAuthWindows", L"True"}, {L"*QVUserAuthGuest", L"True"}}},
      {"a master form without a window control", L"*ZQUseMaster", L"Master1", nullptr, {}, false, "*ZQUseMaster",
       {{L"*ZQEnhancedDV", L"True"}}},
      {"a key no rule follows", L"*ZQEnhancedDV", L"False", nullptr, {{L"*ZQPCMID", L"F1"}}, false, "*ZQEnhancedDV",
       {{L"*ZQPCMID", L"F1"}}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The feature table outlives a row, so the entry is removed before a row may set its own.
    // Otherwise a "YES" would still keep the catalog entry in the rows after it.
    m_table->server.features.erase("AllowCustomSizeWithPaperCatalog");
    if (c.feature) m_table->server.features["AllowCustomSizeWithPaperCatalog"] = c.feature;
    // The defaults and the row's own values are written outside configuration mode, and the mode
    // is switched on just before the change. The mode can then affect the change under test but
    // not its preparation.
    Model().m_iConfigMode = 0;
    for (const auto& [k, v] : kDefaults) ASSERT_GE(Model().SetCurrentValue(k, v), 0);
    for (const auto& [k, v] : c.before) ASSERT_GE(Model().SetCurrentValue(k, v), 0) << std::string(String(k).utf8_str());
    Model().m_iConfigMode = c.configMode ? 1 : 0;
    const QVUISession::ChangeResult result = session->ApplyChange(c.key, c.value);
    EXPECT_GE(result.status, 0);
    EXPECT_EQ(Join(result.changed), c.changed);
    EXPECT_EQ(Value(c.key), String(c.value));
    for (const auto& [k, v] : c.after) EXPECT_EQ(Value(k), String(v)) << std::string(String(k).utf8_str());
  }
}

// A control's commit: its companion keys go first without rules, the value
// follows, and once the change counts the control's own work sees the new
// value before the rules of the control's first key run.
TEST_F(ChangeTest, AControlsCommitIsOneChange) {
  using Change = QVUISession::Change;
  // The rows fill Change by position: key, value, companion keys, the key whose rules run, the
  // extra-option flag, the several-jobs flag and when the change counts. Reordering the fields of
  // Change would alter these rows without a compile error wherever the types still fit.
  struct CommitCase {
    const char* name;
    Change change;
    const char* feature;  // AllowCustomSizeWithPaperCatalog; null: none
    std::vector<std::pair<const wchar_t*, const wchar_t*>> before;
    const char* changed;
    // In the rows that drop the entry, "Top F1" or "A4 F1" proves the order: the new value is
    // already written when the control's work runs, and the catalog entry is not dropped until
    // after it.
    const char* seen;  // the key's value and *ZQPCMID when the control's work ran; null: it did not run
    std::vector<std::pair<const wchar_t*, const wchar_t*>> after;
  };
  // The result lists the counted key and what its rules changed. Companion keys are written but
  // not listed, as with *PageSize in the fourth row, and a write that does not count gives an
  // empty list with a good status. In the row that writes *ZQDuplex as its own companion, the
  // companion makes the model hold Top first, so the change no longer differs and does not count.
  const std::vector<CommitCase> cases = {
      {"a control of several keys runs its first key's rules",
       {L"*ZQDuplex", L"Top", {}, L"*PageSize"}, nullptr, {{L"*ZQPCMID", L"F1"}}, "*ZQDuplex *ZQPCMID", "Top F1",
       {{L"*ZQDuplex", L"Top"}, {L"*ZQPCMID", L"-1"}}},
      {"the server keeps the catalog entry", {L"*ZQDuplex", L"Top", {}, L"*PageSize"}, "YES",
       {{L"*ZQPCMID", L"F1"}}, "*ZQDuplex", "Top F1", {{L"*ZQPCMID", L"F1"}}},
      {"without a first key its own key's rules", {L"*ZQDuplex", L"Top"}, nullptr, {{L"*ZQPCMID", L"F1"}},
       "*ZQDuplex", "Top F1", {{L"*ZQPCMID", L"F1"}}},
      {"companion keys run no rule", {L"*ZQDuplex", L"Top", {{L"*PageSize", L"A4"}}}, nullptr,
       {{L"*ZQPCMID", L"F1"}}, "*ZQDuplex", "Top F1", {{L"*PageSize", L"A4"}, {L"*ZQPCMID", L"F1"}}},
      {"a value the control showed already is written alone",
       {L"*PageSize", L"A4", {}, String(), false, false, Change::kNever}, nullptr, {{L"*ZQPCMID", L"F1"}}, "",
       nullptr, {{L"*PageSize", L"A4"}, {L"*ZQPCMID", L"F1"}}},
      {"a window's write of a pick is written alone", Change::Alone(L"*PageSize", L"A4"), nullptr,
       {{L"*ZQPCMID", L"F1"}}, "", nullptr, {{L"*PageSize", L"A4"}, {L"*ZQPCMID", L"F1"}}},
      {"a value the model holds does not count", {L"*PageSize", L"Letter", {}, String(), false, false, Change::kIfDiffers},
       nullptr, {{L"*ZQPCMID", L"F1"}}, "", nullptr, {{L"*ZQPCMID", L"F1"}}},
      {"the model's value is read after the companion keys",
       {L"*ZQDuplex", L"Top", {{L"*ZQDuplex", L"Top"}}, String(), false, false, Change::kIfDiffers}, nullptr, {},
       "", nullptr, {{L"*ZQDuplex", L"Top"}}},
      {"a new value counts", {L"*PageSize", L"A4", {}, String(), false, false, Change::kIfDiffers}, nullptr,
       {{L"*ZQPCMID", L"F1"}}, "*PageSize *ZQPCMID", "A4 F1", {{L"*ZQPCMID", L"-1"}}},
      {"an extra option keeps an empty catalog entry", {L"*PageSize", L"A4", {}, String(), true}, nullptr,
       {{L"*ZQPCMID", L""}}, "*PageSize", "A4 ", {{L"*ZQPCMID", L""}}},
      {"without the extra option the empty entry goes", {L"*PageSize", L"A4"}, nullptr, {{L"*ZQPCMID", L""}},
       "*PageSize *ZQPCMID", "A4 ", {{L"*ZQPCMID", L"-1"}}},
      {"an emptied value of several jobs", {L"*ZQDuplex", L"", {}, L"*PageSize", false, true}, nullptr,
       {{L"*ZQPCMID", L"F1"}}, "*ZQDuplex *ZQPCMID", " F1", {{L"*ZQDuplex", L""}, {L"*ZQPCMID", L"-1"}}},
      {"a refused value: its companions stay written", {L"*NoSuchKey", L"A4", {{L"*ZQDuplex", L"Top"}}}, nullptr,
       {{L"*ZQPCMID", L"F1"}}, "", nullptr, {{L"*ZQDuplex", L"Top"}, {L"*ZQPCMID", L"F1"}}},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_table->server.features.erase("AllowCustomSizeWithPaperCatalog");
    if (c.feature) m_table->server.features["AllowCustomSizeWithPaperCatalog"] = c.feature;
    for (const auto& [k, v] : kDefaults) ASSERT_GE(Model().SetCurrentValue(k, v), 0);
    // *ZQDuplex is not among the shared defaults, yet most rows write it. It is put back here so
    // that a Top from the row before cannot decide whether a change counts.
    ASSERT_GE(Model().SetCurrentValue(L"*ZQDuplex", L"False"), 0);
    // Only the value is written, without the model's own rules, so a row can start from a state
    // such as an empty catalog entry and find it exactly so.
    for (const auto& [k, v] : c.before) ASSERT_GE(Model().SetCurrentValueOnly(k, v), 0);
    std::string seen;
    bool ran = false;
    // The control's work runs inside ApplyChange, before it returns, so it may capture these
    // locals by reference. The separate flag tells work that did not run from work that saw empty
    // values.
    const QVUISession::ChangeResult result = session->ApplyChange(c.change, [&] {
      ran = true;
      seen = std::string(Value(c.change.key.wc_str()).utf8_str()) + " " + std::string(Value(L"*ZQPCMID").utf8_str());
    });
    // The unknown key is the one refusal in the table. A change that does not count is no failure
    // and still returns a status of zero or more.
    EXPECT_EQ(result.status >= 0, c.change.key != L"*NoSuchKey");
    EXPECT_EQ(Join(result.changed), c.changed);
    EXPECT_EQ(ran, c.seen != nullptr);
    if (c.seen) EXPECT_EQ(seen, c.seen);
    for (const auto& [k, v] : c.after) EXPECT_EQ(Value(k), String(v)) << std::string(String(k).utf8_str());
  }
}

// The ink ranges are announced as a mention, not as a write. The range key therefore reaches the
// listeners but is missing from the changed keys, which hold only the layout key.
TEST_F(ChangeTest, NUpLayoutRefreshesTheInkRanges) {
  Published published(*session);
  const QVUISession::ChangeResult result = session->ApplyChange(L"*ZQNUpOption", L"TwoUp");
  EXPECT_EQ(Join(result.changed), "*ZQNUpOption");
  EXPECT_TRUE(published.Has("mentioned *ZQClearDryInk_RangeType")) << ::testing::PrintToString(published.entries);
}

// The catalog entry is set to a value that the media rules would drop, so finding F1 unchanged
// shows that the refusal came before any follow-up.
TEST_F(ChangeTest, RefusedChangeRunsNoRuleAndChangesNothing) {
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  const QVUISession::ChangeResult result = session->ApplyChange(L"*NoSuchKey", L"A4");
  EXPECT_LT(result.status, 0);
  EXPECT_TRUE(result.changed.empty());
  EXPECT_EQ(Value(L"*ZQPCMID"), L"F1");
}

// The plan itself: what the window shows and how many jobs are selected
// decide the master form's steps; a control with an extra option keeps an
// empty catalog entry.
TEST_F(ChangeTest, PlanFollowsTheWindowAndTheSelection) {
  using qvchange::FollowUp;
  // The facts stand in for the window and the session, so the plan can be checked without a
  // window. Planning only returns the steps and writes nothing to the model.
  qvchange::ChangeFacts facts;
  // The window is said to show *ZQEnhancedDV alone, which is what brings the write of False into
  // the plan. Through a session without that control, an earlier row leaves the key at True.
  facts.windowShows = [](const String& key) { return key == L"*ZQEnhancedDV"; };
  const std::vector<FollowUp> master = qvchange::PlanFollowUps(Model(), L"*ZQUseMaster", facts);
  const std::vector<FollowUp> expected = {{FollowUp::kRenewVariableData, String(), String(), 0},
                                          {FollowUp::kWrite, L"*ZQEnhancedDV", L"False", -1}};
  EXPECT_EQ(master, expected);

  // With no job selected the master form has no steps, although the window still shows the same
  // control. The ink range step below does not depend on the selection and is still planned.
  Model().SetSelectedJobs({});
  EXPECT_TRUE(qvchange::PlanFollowUps(Model(), L"*ZQUseMaster", facts).empty());

  EXPECT_EQ(qvchange::PlanFollowUps(Model(), L"*ZQNUpOption", facts),
            std::vector<FollowUp>({{FollowUp::kUpdateInkRanges, String(), String(), -1}}));
}

// Both ways of writing must give the same result. Each pass fills the two keys with C1 again,
// since the pass before left them at -1 and a second reset would have nothing to change.
TEST_F(ChangeTest, TheBookletCoverGivesItsCatalogEntryUp) {
  for (bool valueOnly : {false, true}) {
    SCOPED_TRACE(valueOnly ? "values only" : "with the model's rules");
    for (const wchar_t* key : {L"*ZQCoverSizePCMID", L"*ZQCoverSizePCSizeName"})
      ASSERT_GE(Model().SetCurrentValue(key, L"C1"), 0);
    EXPECT_EQ(Join(session->ResetBookletCoverEntry(valueOnly)), "*ZQCoverSizePCMID *ZQCoverSizePCSizeName");
    EXPECT_EQ(Value(L"*ZQCoverSizePCMID"), L"-1");
    EXPECT_EQ(Value(L"*ZQCoverSizePCSizeName"), L"-1");
  }
}

// A printer without the image shift has no unit to follow and no shift keys.
TEST_F(ChangeTest, NoImageShiftNoUnitWrite) {
  EXPECT_TRUE(qvchange::ImageUnitWrite(Model()).empty());
  // The shown keys that were passed in come back as they were, even for the shift's own flag. On a
  // printer with the shift, turning it off would remove the flag from the list and add the other
  // shift keys.
  const qvchange::ImageShiftPlan off = qvchange::ImageShiftFollowUps(Model(), 0, L"*ZQImageFlag", {L"*ZQImageFlag"});
  EXPECT_TRUE(off.copies.empty());
  EXPECT_FALSE(off.reapply);
  EXPECT_EQ(Join(off.keys), "*ZQImageFlag");
}

// A switch to the booklet or gang-up layout, from what the mode remembered.
TEST(ChangeRulesTest, ALayoutSwitchWritesFromWhatTheModeRemembered) {
  // The remembered value and the target layout are the whole input. The flags say whether the
  // remembered settings are applied, whether the normal layout is restored first, and which empty
  // settings take an entry value.
  struct Row {
    const wchar_t* remembered;
    bool booklet;
    const wchar_t* value;
    bool applyRemembered, restoreNormal, defaultPageSize, duplexOff;
  };
  const Row rows[] = {
      // Nothing remembered: the mode's first value, the normal layout first.
      {L"", true, L"TwoUp", false, true, true, true},
      {L"", false, L"Speed", false, true, true, false},
      // The mode remembered the normal layout.
      {L"False", true, L"TwoUp", false, false, true, true},
      {L"False", false, L"Speed", false, false, true, false},
      // The mode's own value comes back with its memory.
      {L"TwoUpTop", true, L"TwoUpTop", true, false, false, false},
      {L"Double", false, L"Double", true, false, false, false},
      // The other mode's value: this mode's first value, the normal layout first.
      {L"TwoUp", false, L"Speed", false, true, false, false},
      {L"Speed", true, L"TwoUp", false, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(String(r.remembered).ToStdString() + (r.booklet ? " to booklet" : " to gang-up"));
    const qvchange::ModeSwitch s = qvchange::DecideModeSwitch(r.remembered, r.booklet);
    EXPECT_EQ(s.value, String(r.value));
    EXPECT_EQ(s.applyRemembered, r.applyRemembered);
    EXPECT_EQ(s.restoreNormal, r.restoreNormal);
    // The entry values are asked for when the mode remembered nothing or the normal layout
    // "False". A page size is then asked for in both directions but duplex off only for a booklet;
    // a remembered layout of either mode asks for neither.
    EXPECT_EQ(s.entry.defaultPageSize, r.defaultPageSize);
    EXPECT_EQ(s.entry.duplexOff, r.duplexOff);
  }
  // The comparison is exact, so "speed" in lower case is no gang-up value. The remembered value
  // decides by this kind of match whether it belongs to the mode being entered.
  EXPECT_TRUE(qvchange::IsGangupLayoutValue(L"Speed"));
  EXPECT_TRUE(qvchange::IsGangupLayoutValue(L"Double"));
  EXPECT_FALSE(qvchange::IsGangupLayoutValue(L"speed"));
  EXPECT_FALSE(qvchange::IsGangupLayoutValue(L"TwoUp"));
}

// The sign is changed in the text, so "-12.5" becomes "12.5" and "3" becomes "-3" with the digits
// as written. The key's name decides whether it applies, and an empty offset stays empty instead
// of turning into a lone minus.
TEST(ChangeRulesTest, XOffsetsChangeSignOnTheOtherSideYOffsetsStay) {
  EXPECT_EQ(qvchange::MirroredOffset(L"*ZQImageBackX", L"-12.5"), L"12.5");
  EXPECT_EQ(qvchange::MirroredOffset(L"*ZQImageFrontX", L"3"), L"-3");
  EXPECT_EQ(qvchange::MirroredOffset(L"*ZQImageBackY", L"-3"), L"-3");
  EXPECT_EQ(qvchange::MirroredOffset(L"*ZQImageBackX", L""), L"");
}

// The image shift of the demo printer, whose two jobs hold different shifts:
// job 0 off and unaligned, job 1 on and aligned.
class ImageShiftPlanTest : public SessionWindowTest {
 protected:
  void SetUp() override {
    SessionWindowTest::SetUp();
    OpenWithWindow("servers/demo/ppd/demo.ppd", 2);
    // Job 0 holds the flag at True with the alignment at False, and job 1 holds the reverse. In
    // the tables below a flag at False is the shift turned off. The offsets differ as well, so a
    // plan that read the wrong job would give other numbers.
    const std::pair<const wchar_t*, const wchar_t*> jobs[2][6] = {
        {{L"*ZQImageFlag", L"True"}, {L"*ZQImageAlign", L"False"}, {L"*ZQImageFrontX", L"7"},
         {L"*ZQImageFrontY", L"8"}, {L"*ZQImageBackX", L"0"}, {L"*ZQImageBackY", L"0"}},
        {{L"*ZQImageFlag", L"False"}, {L"*ZQImageAlign", L"True"}, {L"*ZQImageFrontX", L"-150"},
         {L"*ZQImageFrontY", L"-40"}, {L"*ZQImageBackX", L"25"}, {L"*ZQImageBackY", L"10"}}};
    for (int job = 0; job < 2; ++job)
      for (const auto& [k, v] : jobs[job]) ASSERT_GE(Model().SetJobValue(job, StringPair(k, v)), 0);
  }
};

// A change made for one job: an offset of aligned sides copies to its other
// side (X mirrored), the align setting copies the front to the back, the
// unit shows the offsets again, and the shift turned off applies its keys
// again and lets the unit follow the model's.
TEST_F(ImageShiftPlanTest, TheJobsShiftDecidesWhatFollows) {
  using qvchange::FollowUp;
  // An aligned front X of -150 copies to the back as 150, while the front Y of -40 copies
  // unchanged. The align setting copies both front offsets even where the job holds it at False:
  // job 0's 7 and 8 become -7 and 8. Changing a single offset copies only when the job is aligned.
  const struct {
    const char* name;
    int job;
    const wchar_t* key;
    std::vector<FollowUp> writes;  // the copies, read against the job
    const char* keys;              // shown again, after the popup's own
    bool reapply, unitFollows;
  } cases[] = {
      {"front X, aligned", 1, L"*ZQImageFrontX", {{FollowUp::kWrite, L"*ZQImageBackX", L"150", -1}}, "*ZQImageFrontX",
       false, false},
      {"back X, aligned", 1, L"*ZQImageBackX", {{FollowUp::kWrite, L"*ZQImageFrontX", L"-25", -1}}, "*ZQImageBackX",
       false, false},
      {"front Y, aligned", 1, L"*ZQImageFrontY", {{FollowUp::kWrite, L"*ZQImageBackY", L"-40", -1}}, "*ZQImageFrontY",
       false, false},
      {"back Y, aligned", 1, L"*ZQImageBackY", {{FollowUp::kWrite, L"*ZQImageFrontY", L"10", -1}}, "*ZQImageBackY",
       false, false},
      {"front X, not aligned", 0, L"*ZQImageFrontX", {}, "*ZQImageFrontX", false, false},
      {"the align setting", 1, L"*ZQImageAlign",
       {{FollowUp::kWrite, L"*ZQImageBackX", L"150", -1}, {FollowUp::kWrite, L"*ZQImageBackY", L"-40", -1}},
       "*ZQImageAlign", false, false},
      {"the align setting, off", 0, L"*ZQImageAlign",
       {{FollowUp::kWrite, L"*ZQImageBackX", L"-7", -1}, {FollowUp::kWrite, L"*ZQImageBackY", L"8", -1}},
       "*ZQImageAlign", false, false},
      {"the unit", 1, L"*ZQImageUnit", {},
       "*ZQImageUnit *ZQImageFrontX *ZQImageFrontY *ZQImageBackX *ZQImageBackY", false, false},
      {"the shift off", 1, L"*ZQImageFlag", {},
       "*ZQImageAlign *ZQImageUnit *ZQImageFrontX *ZQImageFrontY *ZQImageBackX *ZQImageBackY", true, true},
      {"the shift on", 0, L"*ZQImageFlag", {}, "*ZQImageFlag", false, false},
      {"a key outside the shift", 1, L"*ZQDuplex", {}, "*ZQDuplex", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qvchange::ImageShiftPlan plan = qvchange::ImageShiftFollowUps(Model(), c.job, c.key, {c.key});
    std::vector<FollowUp> writes;
    // The plan names only the two keys of a copy, and the value is read from the job when the
    // write is built. Each target must be the partner the model knows for its source, so front and
    // back of one axis stay paired.
    for (const qvchange::OffsetCopy& copy : plan.copies) {
      EXPECT_EQ(copy.to, ZQControlInfo::GetImageOffsetPartner(copy.from));
      writes.push_back(qvchange::OffsetCopyWrite(Model(), c.job, copy));
    }
    EXPECT_EQ(writes, c.writes);
    // The key passed in stays first, and the unit adds the four offsets after it. For the shift
    // turned off the flag itself is taken out and the keys that depend on it are listed instead.
    EXPECT_EQ(Join(plan.keys), c.keys);
    EXPECT_EQ(plan.reapply, c.reapply);
    EXPECT_EQ(plan.unitFollows, c.unitFollows);
  }
}

// The shift off keeps the keys shown before it, but every "*ZQImageFlag".
// A copy reads the job's value as it runs, and the unit's write the model's
// unit as it reads then.
TEST_F(ImageShiftPlanTest, TheShiftOffDropsTheFlagAndTheCopiesReadLate) {
  // The flag is passed twice to show that both entries go, while *ZQDuplex between them keeps its
  // place ahead of the added keys.
  const qvchange::ImageShiftPlan off =
      qvchange::ImageShiftFollowUps(Model(), 1, L"*ZQImageFlag", {L"*ZQImageFlag", L"*ZQDuplex", L"*ZQImageFlag"});
  EXPECT_EQ(Join(off.keys),
            "*ZQDuplex *ZQImageAlign *ZQImageUnit *ZQImageFrontX *ZQImageFrontY *ZQImageBackX *ZQImageBackY");

  // The plan is made while the front X is still -150. The job's value then changes to 30, and the
  // write built afterwards holds -30 and not 150, because the copy did not store the old number.
  const qvchange::ImageShiftPlan aligned = qvchange::ImageShiftFollowUps(Model(), 1, L"*ZQImageFrontX", {});
  ASSERT_EQ(aligned.copies.size(), 1u);
  ASSERT_GE(Model().SetJobValue(1, StringPair(L"*ZQImageFrontX", L"30")), 0);
  EXPECT_EQ(qvchange::OffsetCopyWrite(Model(), 1, aligned.copies[0]).value, L"-30");

  using qvchange::FollowUp;
  // The model's unit names differ from the option names of the setting: "Inch" is written as
  // "Inches" and "Millimeters" as "MM". Passing the model's text straight through would name no
  // such option.
  Model().SetSizeUnits(L"Inch");
  EXPECT_EQ(qvchange::ImageUnitWrite(Model()), std::vector<FollowUp>({{FollowUp::kWrite, L"*ZQImageUnit", L"Inches", -1}}));
  Model().SetSizeUnits(L"Millimeters");
  EXPECT_EQ(qvchange::ImageUnitWrite(Model()), std::vector<FollowUp>({{FollowUp::kWrite, L"*ZQImageUnit", L"MM", -1}}));
}

// A plain write runs none of a person's follow-ups: the catalog entry stays.
TEST_F(ChangeTest, PlainWriteRunsNoFollowUp) {
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  // The first pass writes A4 and the second Letter, so the second pass does not merely repeat the
  // value the first one left in the model.
  for (bool valueOnly : {false, true}) {
    SCOPED_TRACE(valueOnly ? "value only" : "with the model's rules");
    const QVUISession::ChangeResult result = session->WriteValue(L"*PageSize", valueOnly ? L"Letter" : L"A4", valueOnly);
    EXPECT_GE(result.status, 0);
    EXPECT_EQ(Join(result.changed), "*PageSize");
    EXPECT_EQ(Value(L"*ZQPCMID"), L"F1");
  }
  // A refusal shows in both parts of the result: a negative status and no changed keys. A caller
  // may therefore go through the list without looking at the status first.
  EXPECT_LT(session->WriteValue(L"*NoSuchKey", L"A4").status, 0);
  EXPECT_TRUE(session->WriteValue(L"*NoSuchKey", L"A4").changed.empty());
}

// One job's plain write takes an offered option only; a job's earlier value
// goes back as held, also one no option offers. Neither runs a follow-up.
TEST_F(ChangeTest, AJobsValueIsRestoredAsHeld) {
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  const QVUISession::ChangeResult a4 = session->WriteJobValue(0, L"*PageSize", L"A4");
  EXPECT_GE(a4.status, 0);
  EXPECT_EQ(Join(a4.changed), "*PageSize");
  // The same value is refused here and accepted by the restore below. The difference is
  // deliberate: a new value must be an offered option, but a value the job held before has to
  // return even if no option offers it.
  EXPECT_LT(session->WriteJobValue(0, L"*PageSize", L"NoSuchSize").status, 0);
  EXPECT_TRUE(session->WriteJobValue(0, L"*PageSize", L"NoSuchSize").changed.empty());
  const QVUISession::ChangeResult result = session->RestoreJobValue(0, L"*PageSize", L"NoSuchSize");
  EXPECT_GE(result.status, 0);
  EXPECT_EQ(Join(result.changed), "*PageSize");
  // The pair carries the key in and the job's value out. It starts empty, so the text compared
  // below must have come from the model.
  StringPair held(L"*PageSize", String());
  Model().GetJobValue(0, held);
  EXPECT_EQ(held.value, L"NoSuchSize");
  EXPECT_EQ(Value(L"*ZQPCMID"), L"F1");
  // Restoring skips the check of the option but not that of the key: one the model does not know
  // is still refused, with nothing reported as changed.
  const QVUISession::ChangeResult refused = session->RestoreJobValue(0, L"*NoSuchKey", L"A4");
  EXPECT_LT(refused.status, 0);
  EXPECT_TRUE(refused.changed.empty());
}

// A switch to a booklet or gang-up layout: an empty page size and an empty
// duplex setting take their entry values where the switch asks for them,
// the value is written, and a two-up booklet with a cover turns it on.
TEST_F(ChangeTest, LayoutModeWritesAroundItsValue) {
  // A setting is written only if it is both empty and asked for. The expected list names the keys
  // that meet both conditions, the page size first.
  struct EntryCase {
    const char* name;
    bool pageSizeEmpty, duplexEmpty, defaultPageSize, duplexOff;
    const char* written;
  };
  const EntryCase cases[] = {
      {"both empty, both asked", true, true, true, true, "*PageSize *ZQDuplex"},
      {"both empty, the page size asked", true, true, true, false, "*PageSize"},
      {"both empty, none asked", true, true, false, false, ""},
      {"both set", false, false, true, true, ""},
      {"duplex empty", false, true, true, true, "*ZQDuplex"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty page size or duplex setting is stored by writing the value alone. The cases without
    // an empty setting use A4 and Top, which differ from the entry values Letter and False, so an
    // unwanted write would show.
    ASSERT_GE(Model().SetCurrentValueOnly(L"*PageSize", c.pageSizeEmpty ? L"" : L"A4"), 0);
    ASSERT_GE(Model().SetCurrentValueOnly(L"*ZQDuplex", c.duplexEmpty ? L"" : L"Top"), 0);
    qvchange::LayoutEntry entry;
    entry.defaultPageSize = c.defaultPageSize;
    entry.duplexOff = c.duplexOff;
    EXPECT_EQ(Join(session->EnterLayoutMode(entry)), c.written);
    EXPECT_EQ(Value(L"*PageSize"), c.pageSizeEmpty ? (c.defaultPageSize ? L"Letter" : L"") : L"A4");
    EXPECT_EQ(Value(L"*ZQDuplex"), c.duplexEmpty ? (c.duplexOff ? L"False" : L"") : L"Top");
  }

  // The catalog entry is filled to show that switching the layout writes *ZQRIPBooklet alone and
  // runs none of the media follow-ups.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  const QVUISession::ChangeResult mode = session->SetLayoutMode(L"TwoUp");
  EXPECT_GE(mode.status, 0);
  EXPECT_EQ(Join(mode.changed), "*ZQRIPBooklet");
  EXPECT_EQ(Value(L"*ZQRIPBooklet"), L"TwoUp");
  EXPECT_EQ(Value(L"*ZQPCMID"), L"F1");

  ASSERT_GE(Model().SetCurrentValue(L"*ZQBookCoverEnabled", L"False"), 0);
  // The first two calls each miss one condition, the cover or the two-up layout, and must leave
  // the cover off. The third meets both and is the only one that writes.
  EXPECT_EQ(Join(session->AcceptLayoutMode(L"TwoUp", false)), "");
  EXPECT_EQ(Join(session->AcceptLayoutMode(L"Speed", true)), "");
  EXPECT_EQ(Value(L"*ZQBookCoverEnabled"), L"False");
  EXPECT_EQ(Join(session->AcceptLayoutMode(L"TwoUp", true)), "*ZQBookCoverEnabled");
  EXPECT_EQ(Value(L"*ZQBookCoverEnabled"), L"True");
}

// The cross-process trimmer off puts the top and bottom trims back to the
// description's defaults in points, on a person's change and when a control
// shows the model's value again; an empty trimmer value is not off.
TEST_F(ChangeTest, TrimmerOffResetsTheTrims) {
  // Refreshing is the path taken when a control shows the model's value again and no value is
  // being changed. Only the exact "False" counts as off: with an empty or "True" trimmer both
  // trims keep the 18000 set for each pass.
  for (const auto& [value, off] : {std::pair<const wchar_t*, bool>{L"False", true}, {L"True", false}, {L"", false}}) {
    ASSERT_GE(Model().SetCurrentValueOnly(L"*ZQTrimmerCrossProcess", value), 0);
    EXPECT_EQ(qvchange::IsCrossProcessTrimmerOff(Model()), off) << std::string(String(value).utf8_str());
    for (const wchar_t* key : {L"*ZQTrimTop", L"*ZQTrimBottom"}) ASSERT_GE(Model().SetCurrentValue(key, L"18000"), 0);
    EXPECT_EQ(Join(session->RefreshFollowUps(L"*ZQTrimmerCrossProcess")), off ? "*ZQTrimTop *ZQTrimBottom" : "");
    EXPECT_EQ(Value(L"*ZQTrimTop"), off ? L"9000" : L"18000");
    EXPECT_EQ(Value(L"*ZQTrimBottom"), off ? L"9000" : L"18000");
  }
  struct TrimmerCase {
    const wchar_t* value;
    const char* changed;
    const wchar_t* trims;
  };
  for (const TrimmerCase& c : {TrimmerCase{L"False", "*ZQTrimmerCrossProcess *ZQTrimTop *ZQTrimBottom", L"9000"},
                               TrimmerCase{L"True", "*ZQTrimmerCrossProcess", L"18000"}}) {
    SCOPED_TRACE(std::string(String(c.value).utf8_str()));
    // The model gets the opposite value first, so that the change below really switches the
    // trimmer in both rows.
    ASSERT_GE(Model().SetCurrentValueOnly(L"*ZQTrimmerCrossProcess", c.value == String(L"True") ? L"False" : L"True"), 0);
    for (const wchar_t* key : {L"*ZQTrimTop", L"*ZQTrimBottom"}) ASSERT_GE(Model().SetCurrentValue(key, L"18000"), 0);
    // The trimmer's own key leads the list because it is written before the rules run, and the
    // trims follow only when it was turned off. The refresh above wrote no trimmer value and so
    // listed the trims alone.
    EXPECT_EQ(Join(session->ApplyChange(L"*ZQTrimmerCrossProcess", c.value).changed), c.changed);
    EXPECT_EQ(Value(L"*ZQTrimTop"), String(c.trims));
    EXPECT_EQ(Value(L"*ZQTrimBottom"), String(c.trims));
  }
}

// The tests' booklet description with other cover defaults and, where a
// text is given, an "AnySide" choice of that text on the side.
std::unique_ptr<ZQControlInfo> BookletCovers(const char* front, const char* back, const char* frontAnySide,
                                             const char* backAnySide) {
  std::string text = qvtest::ReadFile(qvtest::Fixture("booklet/booklet.ppd"));
  const auto side = [&text](const std::string& name, const char* value, const char* anySide) {
    // The search texts must match the fixture line for line, including the line break. A changed
    // default or option text in the description fails the two checks below instead of giving a
    // model without the wanted covers.
    const std::string def = "*Default" + name + ": None\n", none = "*" + name + " None/Blank: \"\"\n";
    const std::size_t at = text.find(def), option = text.find(none);
    ASSERT_NE(at, std::string::npos);
    ASSERT_NE(option, std::string::npos);
    // Both positions were found before the text is edited, so this relies on the default line
    // standing ahead of the option line: inserting further back leaves the earlier position valid.
    // The choice is added right after "None", for example as AnySide with the text "Any Side".
    if (anySide) text.insert(option + none.size(), "*" + name + " AnySide/" + anySide + ": \"\"\n");
    text.replace(at, def.size(), "*Default" + name + ": " + value + "\n");
  };
  side("ZQBookFrCover", front, frontAnySide);
  side("ZQBookBkCover", back, backAnySide);
  // Starting from failure means the load must report success itself for the check below to pass.
  ZQResult loaded = ZQ_FAILED;
  auto model = zqtest::LoadPpd(text, zqtest::ModelOptions(), &loaded);
  EXPECT_GE(loaded, 0);
  return model;
}

// The booklet cover's keys, back and front before the cover box: none
// without a cover, the one-up perfect sides, else the description's
// defaults with a "None" default taking the side's default ("AnySide" where
// the side offers it) and the back "AnySide" when the front shows a choice
// so. A booklet other than one-up perfect puts a known spine content back.
TEST_F(ChangeTest, TheBookletCoverAndSpineWriteTheirKeys) {
  using qvchange::FollowUp;
  // These models own what the table below points to, so they are declared before it and live until
  // the test ends. They differ in the default of each side and in whether, and under which text, a
  // side offers AnySide.
  const auto booklet = BookletCovers("None", "None", nullptr, nullptr);
  const auto anySide = BookletCovers("None", "None", "AnySide", "AnySide");
  const auto anyText = BookletCovers("None", "None", "Any Side", nullptr);  // AnySide known, shown otherwise
  const auto defaults = BookletCovers("Both", "Side1", nullptr, nullptr);
  const auto defaultsAnySide = BookletCovers("Both", "Side1", "AnySide", nullptr);
  const auto write = [](const wchar_t* key, const wchar_t* value) { return FollowUp{FollowUp::kWrite, key, value, -1}; };
  // The order is part of what is tested: back, front, then the cover switch. The plans are
  // compared as lists, so the same three writes in another order would not match.
  const auto sides = [&](const wchar_t* front, const wchar_t* back, const wchar_t* enabled) {
    return std::vector<FollowUp>{write(L"*ZQBookBkCover", back), write(L"*ZQBookFrCover", front),
                                 write(L"*ZQBookCoverEnabled", enabled)};
  };
  struct CoverCase {
    const char* name;
    const ZQControlInfo* model;
    // Without setSides the plan holds the cover switch alone and the sides stay as they are.
    // One-up perfect matters only when the cover is on, and then fixes Side1 and Side2 even where
    // AnySide is offered.
    bool coverOn, setSides, oneUp;
    std::vector<FollowUp> plan;
  };
  // Two rows show how the front steers the back. With the front's choice shown as "Any Side" the
  // front still takes AnySide, but the back takes Side2. With it shown as "AnySide" the back
  // becomes AnySide, although its own default is Side1 and it offers no such choice.
  const CoverCase cases[] = {
      {"off", booklet.get(), false, true, false, sides(L"None", L"None", L"False")},
      {"off, one-up perfect", anySide.get(), false, true, true, sides(L"None", L"None", L"False")},
      {"off, the sides kept", booklet.get(), false, false, false, {write(L"*ZQBookCoverEnabled", L"False")}},
      {"on, the sides kept", defaults.get(), true, false, false, {write(L"*ZQBookCoverEnabled", L"True")}},
      {"on, one-up perfect", anySide.get(), true, true, true, sides(L"Side1", L"Side2", L"True")},
      {"on, defaults None", booklet.get(), true, true, false, sides(L"Side1", L"Side2", L"True")},
      {"on, defaults None, AnySide offered", anySide.get(), true, true, false, sides(L"AnySide", L"AnySide", L"True")},
      {"on, defaults None, AnySide shown otherwise", anyText.get(), true, true, false,
       sides(L"AnySide", L"Side2", L"True")},
      {"on, real defaults", defaults.get(), true, true, false, sides(L"Both", L"Side1", L"True")},
      {"on, real defaults, AnySide offered", defaultsAnySide.get(), true, true, false,
       sides(L"Both", L"AnySide", L"True")},
      {"on, no cover sides", &Model(), true, true, false, sides(L"Side1", L"Side2", L"True")},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qvchange::BookletCoverKeys(*c.model, c.coverOn, c.setSides, c.oneUp), c.plan);
  }
  // The second argument picks the front side and the third one-up perfect. The same model gives
  // AnySide for a back side in an ordinary booklet and Side2 for one-up perfect, and a front
  // without AnySide falls back to Side1.
  EXPECT_EQ(qvchange::CoverSideDefault(*anySide, false, false), L"AnySide");
  EXPECT_EQ(qvchange::CoverSideDefault(*anySide, false, true), L"Side2");
  EXPECT_EQ(qvchange::CoverSideDefault(*booklet, true, false), L"Side1");

  // The last check of this test needs a model that lacks the spine setting. If the description
  // gained that key, the empty plan there would no longer show that an unknown setting is left
  // alone.
  ASSERT_EQ(Model().FindControl(L"*ZQBookSpineContentType"), nullptr);
  EXPECT_EQ(qvchange::SpineContentReset(*booklet, false),
            std::vector<FollowUp>{write(L"*ZQBookSpineContentType", L"None")});
  EXPECT_EQ(qvchange::SpineContentReset(*booklet, true), std::vector<FollowUp>());
  EXPECT_EQ(qvchange::SpineContentReset(Model(), false), std::vector<FollowUp>());
}

// The dummy crease stands for the saddle crease: a crease with its type on
// show sets it, also when a control of the crease shows the model's value
// again; a person's dummy crease sets the crease.
TEST_F(ChangeTest, TheCreaseAndItsDummyFollowEachOther) {
  // The crease and the dummy are set beforehand, one of them is changed, and both are read back.
  // Visibility matters in one direction only: a crease change reaches the dummy if its type is on
  // show or the booklet maker is open, whereas a dummy change reaches the crease even with the
  // type hidden.
  struct CreaseCase {
    const char* name;
    const wchar_t* key;
    const wchar_t* value;
    bool typeHidden;
    bool bookletMaker;  // open: its crease group shows the hidden type too
    const wchar_t *crease, *dummy;  // before
    const char* changed;
    const wchar_t *creaseAfter, *dummyAfter;
  };
  const CreaseCase cases[] = {
      {"saddle sets the dummy", L"*ZQCrease", L"Saddle", false, false, L"False", L"False", "*ZQCrease *ZQDummyCrease",
       L"Saddle", L"True"},
      {"another crease clears it", L"*ZQCrease", L"Perfect", false, false, L"Saddle", L"True",
       "*ZQCrease *ZQDummyCrease", L"Perfect", L"False"},
      {"no type on show: the dummy stays", L"*ZQCrease", L"Saddle", true, false, L"False", L"False", "*ZQCrease",
       L"Saddle", L"False"},
      {"the booklet maker shows the hidden type: the dummy follows", L"*ZQCrease", L"Saddle", true, true, L"False",
       L"False", "*ZQCrease *ZQDummyCrease", L"Saddle", L"True"},
      {"the dummy on is the saddle crease", L"*ZQDummyCrease", L"True", false, false, L"Perfect", L"False",
       "*ZQDummyCrease *ZQCrease", L"Saddle", L"True"},
      {"the dummy off is no crease", L"*ZQDummyCrease", L"False", true, false, L"Saddle", L"True",
       "*ZQDummyCrease *ZQCrease", L"False", L"False"},
  };
  for (const CreaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(Model().SetHiddenInDriverUI(L"*ZQCreaseType", c.typeHidden), 0);
    session->SetBookletMakerOpen(c.bookletMaker);
    // Both are written by value alone, so that preparing one of them does not run the model's
    // rules on the other before the change under test.
    ASSERT_GE(Model().SetCurrentValueOnly(L"*ZQCrease", c.crease), 0);
    ASSERT_GE(Model().SetCurrentValueOnly(L"*ZQDummyCrease", c.dummy), 0);
    const QVUISession::ChangeResult result = session->ApplyChange(c.key, c.value);
    EXPECT_GE(result.status, 0);
    EXPECT_EQ(Join(result.changed), c.changed);
    EXPECT_EQ(Value(L"*ZQCrease"), String(c.creaseAfter));
    EXPECT_EQ(Value(L"*ZQDummyCrease"), String(c.dummyAfter));
  }
  // The last row leaves the crease type hidden, and the first refreshes below need it on show.
  ASSERT_GE(Model().SetHiddenInDriverUI(L"*ZQCreaseType", false), 0);
  session->SetBookletMakerOpen(false);

  // Shown again from the model: the crease mirrors itself; the dummy crease
  // and the catalog's media keys write nothing.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQCrease", L"Saddle"), 0);
  // The two are made to disagree on purpose: a saddle crease with its dummy off. Refreshing the
  // dummy must not then clear the crease, while refreshing the crease corrects the dummy to True.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQDummyCrease", L"False"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
  EXPECT_EQ(Join(session->RefreshFollowUps(L"*ZQDummyCrease")), "");
  EXPECT_EQ(Value(L"*ZQCrease"), L"Saddle");
  // On a person's change this key would drop the catalog entry. A refresh only shows what the
  // model holds, so it must not lose the F1 a person chose.
  EXPECT_EQ(Join(session->RefreshFollowUps(L"*PageSize")), "");
  EXPECT_EQ(Value(L"*ZQPCMID"), L"F1");
  EXPECT_EQ(Join(session->RefreshFollowUps(L"*ZQCrease")), "*ZQDummyCrease");
  EXPECT_EQ(Value(L"*ZQDummyCrease"), L"True");
  // The same disagreement with the type hidden stays as it is, so a refresh follows the same
  // visibility rule as a change.
  ASSERT_GE(Model().SetHiddenInDriverUI(L"*ZQCreaseType", true), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQDummyCrease", L"False"), 0);
  EXPECT_EQ(Join(session->RefreshFollowUps(L"*ZQCrease")), "");
  EXPECT_EQ(Value(L"*ZQDummyCrease"), L"False");
}

// The trimmer off puts the trim keys the window shows back at their
// description defaults (a number scaled as its setting stores it), on a
// person's change and when a control shows the model's value again; not
// while a selected job is archived or read-only.
TEST_F(ChangeTest, TheTrimmerOffPutsTheShownTrimsBack) {
  using qvchange::FollowUp;
  // The width starts at 42 in each row. The edge comes from the row, because one of them starts at
  // its default Face to show that a key already there gets no write.
  struct TrimmerCase {
    const char* name;
    const wchar_t *trimmer, *edge;
    bool widthShown, locked;
    std::vector<FollowUp> plan;
  };
  const TrimmerCase cases[] = {
      {"off: both back", L"False", L"All", true, false,
       {{FollowUp::kWrite, L"*ZQTrimWidth", L"10", -1}, {FollowUp::kWrite, L"*ZQTrimEdge", L"Face", -1}}},
      {"a key at its default is left", L"False", L"Face", true, false, {{FollowUp::kWrite, L"*ZQTrimWidth", L"10", -1}}},
      {"a key the window lacks is left", L"False", L"All", false, false,
       {{FollowUp::kWrite, L"*ZQTrimEdge", L"Face", -1}}},
      {"a locked job keeps them", L"False", L"All", true, true, {}},
      {"on keeps them", L"True", L"All", true, false, {}},
  };
  for (const TrimmerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimmer", c.trimmer), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimWidth", L"42"), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimEdge", c.edge), 0);
    qvchange::ChangeFacts facts;
    // The caller passes the lock in as a fact, so the planning rule can be checked without a
    // read-only job. The session part below covers the real job flag.
    facts.jobsLocked = c.locked;
    facts.windowShows = [&c](const String& key) { return key != L"*ZQTrimWidth" || c.widthShown; };
    EXPECT_EQ(qvchange::PlanFollowUps(Model(), L"*ZQTrimmer", facts), c.plan);
  }

  // Through the session: a refresh names the window's controls; without a
  // window nothing is shown; a read-only job keeps its trims.
  const auto shows = [](const String&) { return true; };
  // The trims are moved off their defaults before each check, so a reset that ran when it should
  // not would be seen. The values go straight to the model, which works for a read-only job too.
  const auto prepare = [&](const wchar_t* trimmer) {
    ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimmer", trimmer), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimWidth", L"42"), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimEdge", L"All"), 0);
  };
  prepare(L"False");
  EXPECT_EQ(Join(session->RefreshFollowUps(L"*ZQTrimmer", shows)), "*ZQTrimWidth *ZQTrimEdge");
  EXPECT_EQ(Value(L"*ZQTrimWidth"), L"10");
  EXPECT_EQ(Value(L"*ZQTrimEdge"), L"Face");
  // ApplyChange takes no list of shown keys here and the session has no window, so no trim counts
  // as shown. The trimmer itself changes and the width stays at 42.
  prepare(L"True");
  EXPECT_EQ(Join(session->ApplyChange(L"*ZQTrimmer", L"False").changed), "*ZQTrimmer");
  EXPECT_EQ(Value(L"*ZQTrimWidth"), L"42");
  QVJob* job = session->GetJobManager()->GetJob(0);
  ASSERT_NE(job, nullptr);
  job->m_bReadOnlyJob = true;
  prepare(L"False");
  EXPECT_EQ(Join(session->RefreshFollowUps(L"*ZQTrimmer", shows)), "");
  EXPECT_EQ(Value(L"*ZQTrimEdge"), L"All");
  // The job belongs to the session's job manager, so the flag is put back before the session is
  // taken down.
  job->m_bReadOnlyJob = false;
}

// The edge trimmer off, first in its sub-group, puts the sub-group's other
// keys the window shows back at their description defaults (a length at its
// one decimal), also when a control shows the model's value again.
TEST_F(ChangeTest, TheEdgeTrimmerOffPutsItsRowsBack) {
  using qvchange::FollowUp;
  // Hiding the trimmer takes it out of the first place in its sub-group. It then governs none of
  // the other rows, even when it is off and the window shows them.
  struct EdgeCase {
    const char* name;
    const wchar_t* trimmer;
    bool trimmerHidden, widthShown;
    std::vector<FollowUp> plan;
  };
  const EdgeCase cases[] = {
      {"off: both back", L"False", false, true,
       {{FollowUp::kWrite, L"*ZQEdgeTrimWidth", L"50", -1}, {FollowUp::kWrite, L"*ZQEdgeTrimMode", L"Lead", -1}}},
      {"a key the window lacks is left", L"False", false, false, {{FollowUp::kWrite, L"*ZQEdgeTrimMode", L"Lead", -1}}},
      {"not the first row: it governs nothing", L"False", true, true, {}},
      {"on keeps them", L"True", false, true, {}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(Model().SetHiddenInDriverUI(L"*ZQCreaserTrimmer", c.trimmerHidden), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQCreaserTrimmer", c.trimmer), 0);
    // Both keys start away from their defaults, so the plan has a write for each one it is allowed
    // to touch. The 50 expected for the width is 5.0 with its one decimal stored as a whole
    // number.
    ASSERT_GE(Model().SetCurrentValue(L"*ZQEdgeTrimWidth", L"200"), 0);
    ASSERT_GE(Model().SetCurrentValue(L"*ZQEdgeTrimMode", L"Both"), 0);
    qvchange::ChangeFacts facts;
    facts.windowShows = [&c](const String& key) { return key != L"*ZQEdgeTrimWidth" || c.widthShown; };
    EXPECT_EQ(qvchange::PlanFollowUps(Model(), L"*ZQCreaserTrimmer", facts), c.plan);
  }
  // The visibility is set again here so that the refresh below does not depend on which row
  // happened to come last in the table.
  ASSERT_GE(Model().SetHiddenInDriverUI(L"*ZQCreaserTrimmer", false), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQCreaserTrimmer", L"False"), 0);
  EXPECT_EQ(Join(session->RefreshFollowUps(L"*ZQCreaserTrimmer", [](const String&) { return true; })),
            "*ZQEdgeTrimWidth *ZQEdgeTrimMode");
  EXPECT_EQ(Value(L"*ZQEdgeTrimWidth"), L"50");
  EXPECT_EQ(Value(L"*ZQEdgeTrimMode"), L"Lead");
}

// Halves round away from zero: 0.25 at one decimal is 2.5 and becomes 3, and -1.25 becomes -13.
// The exponent is capped, so 1 at 12 gives 1000000000 and not the largest integer. A larger
// product is held at the 32-bit limits: 3000000 at 3 would be 3000000000 and becomes 2147483647.
// Text that is not a plain decimal number comes back unchanged, as it does for a zero or negative
// exponent.
TEST(ChangeRulesTest, LengthDefaultsScaleByTheSettingsExponentWithinTheRange) {
  const struct {
    const wchar_t* text;
    int exponent;
    const wchar_t* stored;
  } cases[] = {
      {L"5", 1, L"50"},          {L"5", 2, L"500"},    {L"-3", 2, L"-300"},         {L"0", 3, L"0"},
      {L"5", 0, L"5"},           {L"5", -1, L"5"},     {L"1", 12, L"1000000000"},   {L"2.5", 1, L"25"},
      {L"0.25", 1, L"3"},        {L"-1.25", 1, L"-13"}, {L"0.004", 2, L"0"},        {L"+7", 1, L"70"},
      {L".5", 1, L"5"},          {L"", 2, L""},        {L"abc", 2, L"abc"},         {L"1e3", 1, L"1e3"},
      {L"1.2.3", 1, L"1.2.3"},   {L"-", 1, L"-"},      {L" 5", 1, L" 5"},           {L"3000000", 3, L"2147483647"},
      {L"-3000000", 3, L"-2147483648"}, {L"99999999999999999999", 1, L"2147483647"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qvchange::ScaledLengthDefault(c.text, c.exponent), c.stored) << c.text << " at " << c.exponent;
}

TEST(ChangeRulesTest, AResetWritesTheDescriptionDefaultAsTheSettingStoresIt) {
  // A length or number without a default resets to this marker, whereas an option without one
  // keeps its empty text. The last rows of the table show both.
  const String none = MakeEmptyString();
  struct Case {
    // The source is filled by position: the text, whether it is a number, whether the model
    // already keeps it scaled, and its decimals. The scaled flag prevents a second scaling: 17008
    // at three decimals stays 17008, while an unscaled 9 becomes 9000.
    qvchange::DefaultSource source;
    String value;
  } cases[] = {
      {{L"9", true, false, 3}, L"9000"},       // a decimal length, three decimals
      {{L"5.5", true, false, 1}, L"55"},       // its number with a point
      {{L"10", true, false, 0}, L"10"},        // a whole number
      {{L"17008", true, true, 3}, L"17008"},   // a length the model already keeps scaled
      {{L"", true, false, 0}, none},           // no default: the no-value marker
      {{none, true, false, 2}, none},
      {{L"Face", false, false, 0}, L"Face"},   // an option as it is
      {{L"", false, false, 0}, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qvchange::DescriptionDefaultValue(c.source), c.value) << c.source.text << " at " << c.source.decimals;
}

// "Yes" and "true" count in any of the letter cases tried here, and "1" counts as well. Other text
// is off, including "on", "2" and the empty text of a feature the server does not name.
TEST(ChangeRulesTest, ServerFeatureSpellings) {
  for (const wchar_t* on : {L"YES", L"yes", L"TRUE", L"True", L"1"}) EXPECT_TRUE(qvchange::IsFeatureOn(on)) << on;
  for (const wchar_t* off : {L"", L"no", L"0", L"2", L"on"}) EXPECT_FALSE(qvchange::IsFeatureOn(off)) << off;
}

}  // namespace

// The colour mode's plans for the colour expert's settings, over the colour
// printer whose greyscale mode forbids the media-defined and glossy output
// profiles and whose CMYK+ mode forbids every paper simulation.
namespace {

// Each forbidden pair is stated in both directions, so it holds whichever of the two keys is
// looked up first. CMYKPLUS forbids both On and Off of the paper simulation, which leaves that
// setting without an allowed option and gives the reset its empty case.
const char kModeConstraints[] =
    "*UIConstraints: *ZQColorMode Gray *ZQOutProfile DEFAULT_MEDIA\n"
    "*UIConstraints: *ZQOutProfile DEFAULT_MEDIA *ZQColorMode Gray\n"
    "*UIConstraints: *ZQColorMode Gray *ZQOutProfile Glossy\n"
    "*UIConstraints: *ZQOutProfile Glossy *ZQColorMode Gray\n"
    "*UIConstraints: *ZQColorMode CMYKPLUS *ZQPaperSim On\n"
    "*UIConstraints: *ZQPaperSim On *ZQColorMode CMYKPLUS\n"
    "*UIConstraints: *ZQColorMode CMYKPLUS *ZQPaperSim Off\n"
    "*UIConstraints: *ZQPaperSim Off *ZQColorMode CMYKPLUS\n";

// Starts a server with the constraints above, adds one job and opens a session on it. Each test
// then moves single settings away from the description's defaults.
class ColourExpertPlanTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartServer("colour/colour.ppd", false, kModeConstraints);
    AddServerJob({});
    session = Open(kModeOPD);
    StartJobs(*session);
    TakeDescriptionDefaults();
  }
  void TearDown() override {
    // The online flag is cleared while the session is still there, and the session is released
    // before the base class takes down the server it was opened on.
    Model().m_bBidi = false;
    session.reset();
    SessionTest::TearDown();
  }
  std::unique_ptr<QVUISession> session;
};

// The plan is a fixed list, not a comparison with the current values. Of the nine settings one
// holds another value, one is empty and the rest are at their defaults, yet all nine are written
// in order.
TEST_F(ColourExpertPlanTest, ThePrinterDefaultModePutsTheExpertBackAtItsDescriptionDefaults) {
  using qvchange::FollowUp;
  ASSERT_GE(Model().SetCurrentValue(L"*ZQSimulation", L"NONE"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQRGBOverride", L""), 0);
  // Every expert setting, in the expert's order, the ones at their default
  // and the empty one too.
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> defaults = {
      {L"*ZQRGBOverride", L"sRGB"},   {L"*ZQSimulation", L"SWOP"},     {L"*ZQSpotColors", L"True"},
      {L"*ZQPureBlack", L"Normal"},   {L"*ZQRGBSep", L"SEPOUT"},       {L"*ZQPaperSim", L"Off"},
      {L"*ZQOutProfile", L"DEFAULT_MEDIA"}, {L"*ZQEmbeddedRGB", L"Use"}, {L"*ZQBlackPointCompCMYK", L"ON"}};
  std::vector<FollowUp> resets;
  for (const auto& [key, value] : defaults) resets.push_back({FollowUp::kWrite, key, value, -1});
  // Key and option must both match exactly. The option in lower case, or the right option given
  // for another key, yields no resets.
  const struct {
    const char* name;
    const wchar_t *key, *value;
    bool resets;
  } cases[] = {
      {"the printer-default mode", L"*ZQColorMode", L"ZQColorModeDEF", true},
      {"another mode", L"*ZQColorMode", L"Gray", false},
      {"the default option in another letter case", L"*ZQColorMode", L"zqcolormodedef", false},
      {"the mode's default option for another key", L"*ZQRGBSep", L"ZQColorModeDEF", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qvchange::ColorModeDefaultResets(Model(), c.key, c.value), c.resets ? resets : std::vector<FollowUp>())
        << c.name;
}

// Settings without a value are left out, so the two emptied here are missing from both lists. The
// black point setting holds a value and is in the first list, but the reset for another mode
// leaves it out.
TEST_F(ColourExpertPlanTest, AModeChangeResetsTheExpertsSettingsThatHoldAValue) {
  ASSERT_GE(Model().SetCurrentValue(L"*ZQRGBOverride", L""), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQSpotColors", L""), 0);
  EXPECT_EQ(Join(qvchange::ColorExpertKeysWithValue(Model())),
            "*ZQSimulation *ZQPureBlack *ZQRGBSep *ZQPaperSim *ZQOutProfile *ZQEmbeddedRGB *ZQBlackPointCompCMYK");
  // The mode that keeps the settings is matched by exact spelling. "cmyk" in lower case is treated
  // like any other mode and resets the same keys as Gray.
  const struct {
    const wchar_t* mode;
    const char* keys;
  } cases[] = {
      {L"CMYK", ""},  // the expert's own mode keeps them
      {L"cmyk", "*ZQSimulation *ZQPureBlack *ZQRGBSep *ZQPaperSim *ZQOutProfile *ZQEmbeddedRGB"},
      {L"Gray", "*ZQSimulation *ZQPureBlack *ZQRGBSep *ZQPaperSim *ZQOutProfile *ZQEmbeddedRGB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Join(qvchange::ColorExpertResetKeys(Model(), c.mode)), c.keys) << String(c.mode).utf8_str();
}

TEST_F(ColourExpertPlanTest, AResetTargetIsTheDefaultTheModeAllows) {
  // The server has saved values for two settings only. They count while the model is online, so
  // the paper simulation falls back to the description's default even then.
  ASSERT_GE(Model().SetColourDefaults(Pairs({{"*ZQSimulation", "NONE"}, {"*ZQRGBSep", "SEPSIM"}})), 0);
  const struct {
    const char* name;
    bool online;
    const wchar_t *key, *current, *mode;
    const char* target;
  } cases[] = {
      {"offline: the description default", false, L"*ZQSimulation", L"NONE", L"Gray", "SWOP"},
      {"online: the server's saved value", true, L"*ZQSimulation", L"SWOP", L"Gray", "NONE"},
      {"online, another key's", true, L"*ZQRGBSep", L"SEPOUT", L"Gray", "SEPSIM"},
      {"online without a saved value: the description default", true, L"*ZQPaperSim", L"On", L"Gray", "Off"},
      {"a forbidden default: the key's own value the mode allows", false, L"*ZQOutProfile", L"Plain", L"Gray",
       "Plain"},
      {"a forbidden default and own value: the first option allowed", false, L"*ZQOutProfile", L"Glossy", L"Gray",
       "Matte"},
      {"another mode allows the default", false, L"*ZQOutProfile", L"Glossy", L"CMYKPLUS", "DEFAULT_MEDIA"},
      {"nothing the mode allows", false, L"*ZQPaperSim", L"On", L"CMYKPLUS", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model().m_bBidi = c.online;
    // The mode is passed to the function and not set in the model, so a row can hold a value that
    // its mode forbids.
    ASSERT_GE(Model().SetCurrentValue(c.key, c.current), 0);
    EXPECT_EQ(std::string(qvchange::ColorExpertTarget(Model(), c.key, c.mode).utf8_str()), c.target);
  }
  Model().m_bBidi = false;
  // A key the model does not know gives an empty target, the same answer as a setting with no
  // allowed option.
  EXPECT_EQ(qvchange::ColorExpertTarget(Model(), L"*NoSuchKey", L"Gray"), String());
}

}  // namespace
