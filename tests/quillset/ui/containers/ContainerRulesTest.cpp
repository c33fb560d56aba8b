// The containers' and dialogs' rules on the real model, without a display.
#include <algorithm>
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/ui/containers/ContainerRules.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace qvui;
using namespace uictest;

namespace {

// Zero and positive codes count as success, so 7 is accepted just like 0. Two refusals have
// outcomes of their own, and the remaining failures here, a named one and an unnamed one, both
// fall to Refused.
TEST(ContainerStatus, OnlyTheTwoRefusalsAreAskedAndOtherFailuresReload) {
  EXPECT_EQ(ClassifyStatus(0), CommitOutcome::Accepted);
  EXPECT_EQ(ClassifyStatus(7), CommitOutcome::Accepted);
  EXPECT_EQ(ClassifyStatus(ZQ_EXCLUDED_BY_PREFERENCE), CommitOutcome::PreferredPrinter);
  EXPECT_EQ(ClassifyStatus(ZQ_CONSTRAINED), CommitOutcome::Conflict);
  EXPECT_EQ(ClassifyStatus(ZQ_FAILED), CommitOutcome::Refused);
  EXPECT_EQ(ClassifyStatus(static_cast<ZQResult>(0x80000001u)), CommitOutcome::Refused);
}

// A coordinate of -1 means none was given. Any y yields 4, with or without an x; an x alone yields
// 8; neither yields 0. In FitOnScreen 4 lets x move, 8 lets y move, and 12 is both together.
TEST(DialogPlacement, APositionPullsTheDialogBackOnScreenOneWay) {
  EXPECT_EQ(PlacementFromPosition(-1, -1), 0);
  EXPECT_EQ(PlacementFromPosition(900, 300), 4);
  EXPECT_EQ(PlacementFromPosition(-1, 300), 4);
  EXPECT_EQ(PlacementFromPosition(900, -1), 8);
  struct Case {
    // Each row gives the placement and the wanted rectangle, then the expected corner on a screen
    // of 1280 by 1000. A width of 400 leaves x at most 1280 - 400 = 880, and a height of 500
    // leaves y at most 500. In the first row y stays at 300 although 300 + 900 passes 1000,
    // because placement 4 does not touch y. A width of 2000 would need x = -720, so x stops at 0.
    int placement, x, y, w, h;
    int toX, toY;
    bool moved;
  } cases[] = {
      {4, 900, 300, 400, 900, 880, 300, true},   // pulled left only
      {8, 900, 600, 400, 500, 900, 500, true},   // pulled up only
      {12, 900, 600, 400, 500, 880, 500, true},
      {4, 100, 100, 400, 300, 100, 100, false},  // fits
      {4, 0, 0, 2000, 300, 0, 0, false},         // x 0 stays
      {4, 50, 0, 2000, 300, 0, 0, true},         // stops at 0
      {0, 900, 900, 400, 400, 900, 900, false},
  };
  for (const Case& c : cases) {
    // FitOnScreen changes x and y in place, so each row is copied first and the expected values
    // are compared with the copies. Its result is true only when a coordinate really changed,
    // which is why the row already at x 0 expects false.
    int x = c.x, y = c.y;
    EXPECT_EQ(FitOnScreen(c.placement, x, y, c.w, c.h, 1280, 1000), c.moved);
    EXPECT_EQ(x, c.toX);
    EXPECT_EQ(y, c.toY);
  }
}

// Both callbacks append to one list, so a test can check their order against each other and not
// just how often each ran.
struct HostDouble : ModalNesting::Host {
  void EnableParent(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
  void RaiseParent() override { calls.push_back("raise"); }
  std::vector<std::string> calls;
};

TEST(DialogNesting, TheHostsParentComesBackWhenTheOutermostDialogCloses) {
  // The count and the host pointer belong to ModalNesting itself, not to an object the test owns,
  // so this test has to leave them as it found them.
  HostDouble host;
  ModalNesting::SetHost(&host);
  ModalNesting::Shown();
  // The second dialog raises the count to 2 without a second "disable"; the host hears only of the
  // first dialog opening and the last one closing.
  ModalNesting::Shown();
  ModalNesting::Closed();
  EXPECT_EQ(ModalNesting::Count(), 1);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"disable"}));
  ModalNesting::Closed();
  ModalNesting::Closed();  // one too many: the count stays at 0
  EXPECT_EQ(ModalNesting::Count(), 0);
  // The parent is enabled before it is raised, and the surplus Closed() adds no second pair of
  // calls.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"disable", "enable", "raise"}));
  // The host is a local variable, so its pointer must be taken back before the test returns, or
  // later tests would call into a dead object.
  ModalNesting::SetHost(nullptr);
  ModalNesting::Shown();  // no embedding host: nothing counts
  EXPECT_EQ(ModalNesting::Count(), 0);
}

TEST_F(ControlsTest, InitialValuesKeepTheFirstRecordAndRestorePerJob) {
  // Three jobs get three different duplex values, so a mix-up of job indexes in the record or the
  // restore would show.
  Start(sessiontest::kModeVP, 3);
  ASSERT_GE(M().SetJobValue(0, StringPair(L"*ZQDuplex", L"None")), 0);
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQDuplex", L"DuplexNoTumble")), 0);
  ASSERT_GE(M().SetJobValue(2, StringPair(L"*ZQDuplex", L"DuplexTumble")), 0);
  InitialValueMap map;
  RecordInitialValue(M(), L"*ZQDuplex", map);
  // An empty key is ignored: the map still holds one key afterwards, with one value for each of
  // the three jobs.
  RecordInitialValue(M(), L"", map);
  ASSERT_EQ(map.size(), 1u);
  ASSERT_EQ(map[L"*ZQDuplex"].size(), 3u);
  // The model has to move away from the recorded state here; otherwise neither the second record
  // nor the restore below would prove anything.
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"DuplexTumble"), 0);
  RecordInitialValue(M(), L"*ZQDuplex", map);  // a later record keeps the first
  EXPECT_EQ(U(map[L"*ZQDuplex"][1]), "DuplexNoTumble");

  // Merging adds only the keys the target lacks. The duplex list in the target wins over "x",
  // while the media type list is new and is taken over, giving two keys.
  InitialValueMap other;
  other[L"*ZQDuplex"] = {L"x"};
  other[L"*ZQMediaType"] = {L"Plain", L"Plain", L"Coated"};
  MergeInitialValues(other, map);
  EXPECT_EQ(U(map[L"*ZQDuplex"][0]), "None");
  EXPECT_EQ(map.size(), 2u);

  std::vector<std::string> heard;
  // The callback would refuse any conflict, so a true result also means that no conflict stopped
  // the restore.
  EXPECT_TRUE(RestoreInitialValues(M(), *m_session, m_session->States(), map, [] { return false; },
                                   [&](const std::vector<String>& keys) {
                                     for (const String& k : keys) heard.push_back(U(k));
                                   }));
  EXPECT_EQ(U(JobValue(0, L"*ZQDuplex")), "None");
  EXPECT_EQ(U(JobValue(1, L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_EQ(U(JobValue(2, L"*ZQDuplex")), "DuplexTumble");
  // The position in a recorded list is the job number: job 2 receives the third media type,
  // Coated.
  EXPECT_EQ(U(JobValue(2, L"*ZQMediaType")), "Coated");
  // The listener hears the restored keys, in key order.
  EXPECT_EQ(heard, (std::vector<std::string>{"*ZQDuplex", "*ZQMediaType"}));
}

TEST_F(ControlsTest, ARestoreWhoseConflictIsRefusedUndoesItselfAndStillNotifies) {
  Start(sessiontest::kModeVP, 1);
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble"), 0);
  // The recorded media type conflicts with the duplex now in force.
  const String before = JobValue(0, L"*ZQMediaType");
  // The map is filled by hand, because the model would not accept Transparency while this duplex
  // is in force and so could not supply it as a recorded value.
  InitialValueMap map;
  map[L"*ZQMediaType"] = {L"Transparency"};
  int asked = 0;
  std::vector<String> heard;
  // The comma expression counts the question and then answers no, which makes the restore fail and
  // roll back.
  EXPECT_FALSE(RestoreInitialValues(M(), *m_session, m_session->States(), map, [&] { return ++asked, false; },
                                    [&](const std::vector<String>& keys) { heard = keys; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(JobValue(0, L"*ZQMediaType"), before);
  EXPECT_NE(U(JobValue(0, L"*ZQMediaType")), "Transparency");
  EXPECT_EQ(U(JobValue(0, L"*ZQDuplex")), "DuplexNoTumble");
  // Listeners are told even though the value ended where it began, since it may have changed in
  // between.
  ASSERT_EQ(heard.size(), 1u);
  // The option flag of the key is back as it was.
  EXPECT_EQ(M().SetCurrentValue(L"*ZQMediaType", L"Transparency"), ZQ_CONSTRAINED);
}

// The map goes back through the session: as the current value without
// selected jobs, job by job (never past the recorded values) with them; a key
// the model refuses is not among those written.
class InitialWriteTest : public ControlsTest {
 protected:
  // Runs one write-back and checks two lists: the writer's log holds every attempt, refused ones
  // included, while the written list holds only the keys the model accepted.
  void WriteBackWith(int jobs, const std::vector<std::string>& writes) {
    QVUISession& session = Start(sessiontest::kModeVP, jobs);
    InitialValueMap map;
    // The lists differ in length on purpose: three values for duplex and one for the other two
    // keys, so with three jobs the shorter lists run out after job 0.
    map[L"*ZQDuplex"] = {L"DuplexTumble", L"None", L"DuplexTumble"};
    map[L"*ZQMediaType"] = {L"Plain"};
    map[L"*NoSuchKey"] = {L"x"};
    RecordingWriter writer(session);
    std::vector<String> written;
    WriteInitialValues(M(), writer, map, &written);
    EXPECT_EQ(writer.writes, writes);
    EXPECT_EQ(Us(written), (std::vector<std::string>{"*ZQDuplex", "*ZQMediaType"}));
  }
};

TEST_F(InitialWriteTest, WithoutJobsTheFirstValueIsTheCurrentValue) {
  // With no job selected only the first value of each list is used, so None and the second
  // DuplexTumble are never written.
  WriteBackWith(0, {"*NoSuchKey=x", "*ZQDuplex=DuplexTumble", "*ZQMediaType=Plain"});
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
}

TEST_F(InitialWriteTest, EachSelectedJobGetsItsOwnValue) {
  // The writes go key by key and, within a key, job by job. The media type has a single value, so
  // jobs 1 and 2 get no write for it.
  WriteBackWith(3, {"restore job 0 *NoSuchKey=x", "restore job 0 *ZQDuplex=DuplexTumble",
                    "restore job 1 *ZQDuplex=None", "restore job 2 *ZQDuplex=DuplexTumble",
                    "restore job 0 *ZQMediaType=Plain"});
  EXPECT_EQ(U(JobValue(0, L"*ZQDuplex")), "DuplexTumble");
  EXPECT_EQ(U(JobValue(1, L"*ZQDuplex")), "None");
  EXPECT_EQ(U(JobValue(2, L"*ZQDuplex")), "DuplexTumble");
}

TEST_F(ControlsTest, ThePendingConflictBecomesItemsChosenValuesAndWrites) {
  QVUISession& session = Start(sessiontest::kModeVP, 1);
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble"), 0);
  // The refused write is what leaves the conflict pending in the model. LoadPending takes it from
  // there, so no other write may come between the two.
  ASSERT_EQ(M().SetCurrentValue(L"*ZQMediaType", L"Transparency"), ZQ_CONSTRAINED);
  ConflictContent content;
  content.LoadPending(session, L"Letter");
  ASSERT_FALSE(content.Items().empty());
  EXPECT_TRUE(content.IsOkPossible());
  EXPECT_TRUE(content.IsValid());
  EXPECT_FALSE(content.IsAutoResolve());
  EXPECT_EQ(U(content.Items()[0].key), "*ZQDuplex");
  // The item shows the option's display text, Long Edge, while its key stays raw; the raw
  // DuplexNoTumble is what the model holds.
  EXPECT_EQ(U(content.Items()[0].current), "Long Edge");
  const std::vector<StringPair> chosen = content.GetChosenValues();
  ASSERT_GE(chosen.size(), 2u);
  // The setting that was refused comes last, after the values that clear its way. Written first,
  // it would meet the same constraint again.
  EXPECT_EQ(U(chosen.back().key), "*ZQMediaType");
  EXPECT_EQ(U(chosen.back().value), "Transparency");

  std::vector<std::string> recorded;
  ApplyChoiceHooks hooks;
  hooks.recordKey = [&](const String& k) { recorded.push_back(U(k)); };
  EXPECT_TRUE(ApplyChoices(M(), &session, chosen, hooks));
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Transparency");
  EXPECT_EQ(U(Now(L"*ZQDuplex")), U(chosen.front().value));
  // The hook runs once for each chosen value, so a caller can record every key that the choice
  // touches.
  EXPECT_EQ(recorded.size(), chosen.size());
}

TEST_F(ControlsTest, AConstraintMarkedForResolvingWithoutAskingIsAutoResolved) {
  QVUISession& session = Start(sessiontest::kModeVP, 1);
  ASSERT_GE(M().AddUIConstraint(StringPair(L"*ZQFold", L"Tri"), StringPair(L"*ZQPunchEdge", L"Left"), true, 1), 0);
  // The punch edge must be in force first, so that the fold is the write that gets refused. The
  // plain conflict in the test above is loaded the same way but is not auto-resolved.
  ASSERT_GE(M().SetCurrentValue(L"*ZQPunchEdge", L"Left"), 0);
  ASSERT_EQ(M().SetCurrentValue(L"*ZQFold", L"Tri"), ZQ_CONSTRAINED);
  ConflictContent content;
  content.LoadPending(session, String());
  EXPECT_TRUE(content.IsAutoResolve());
}

TEST_F(ControlsTest, MixedMediaOffAsksFirstAndACancelWritesNothing) {
  QVUISession& session = Start(sessiontest::kModeVP);
  const String mm = M().GetMixedMediaKey();
  // The key is empty where the model offers no mixed media, and then there is nothing to turn off.
  if (mm.empty()) GTEST_SKIP() << "no mixed media on this host";
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"None"), 0);
  ApplyChoiceHooks hooks;
  int asked = 0;
  hooks.confirmMixedMediaOff = [&] { return ++asked, false; };
  // Duplex stands before the mixed-media key in the list and still keeps None, so the question is
  // asked before the first write and not when its own entry is reached.
  EXPECT_FALSE(ApplyChoices(M(), &session, {StringPair(L"*ZQDuplex", L"DuplexTumble"), StringPair(mm, L"False")},
                            hooks));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
}

// The reset that turns mixed media off writes no value of its key: the key
// is published to be shown again, beside the chosen value's write.
TEST_F(ControlsTest, MixedMediaOffConfirmedResetsTheEntriesAndShowsItsKeyAgain) {
  QVUISession& session = Start(sessiontest::kModeVP);
  const String mm = M().GetMixedMediaKey();
  if (mm.empty()) GTEST_SKIP() << "no mixed media on this host";
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"None"), 0);
  ApplyChoiceHooks hooks;
  hooks.confirmMixedMediaOff = [] { return true; };
  // The setup's own write is dropped from the log, so that the checks below see just what
  // ApplyChoices published.
  frame.published.clear();
  EXPECT_TRUE(ApplyChoices(M(), &session, {StringPair(L"*ZQDuplex", L"DuplexTumble"), StringPair(mm, L"False")},
                           hooks));
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
  // Entries are compared whole, suffix included: "(rule)" follows a key whose value was written,
  // "(shown)" one that is only to be displayed again.
  const auto has = [&](const std::string& p) {
    return std::find(frame.published.begin(), frame.published.end(), p) != frame.published.end();
  };
  EXPECT_TRUE(has("*ZQDuplex (rule)")) << ::testing::PrintToString(frame.published);
  EXPECT_TRUE(has(U(mm) + " (shown)")) << ::testing::PrintToString(frame.published);
  EXPECT_FALSE(has(U(mm) + " (rule)")) << "the reset is no write";
}

// A chosen catalog entry of none clears the size name; the page-size choices
// (driver hosts) and the paper-size controls are rebuilt for the main window.
class CatalogChoiceTest : public ControlsTest {
 protected:
  void ChooseNoEntry(int mode) {
    QVUISession& session = Start(mode, 1, false, "ppd/catalog_printer.ppd");
    M().m_iConfigMode = 1;
    // The record is handed to the model below and is not deleted here. Its one member ties entry
    // F1 to the page size and size name A4.
    auto* record = new ZQPaperCatalogFamilyInfo(&M());
    record->AddMember(L"F1", L"11", sessiontest::Pairs({{"*PageSize", "A4"}, {"*ZQSizeName", "A4"}}));
    M().SetPaperCatalogFamilyInfo(record);
    // F1 has to be the current entry first, so that choosing -1 is a real change with a size name
    // to clear.
    ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"F1"), 0);
    frame.calls.clear();
    // The listener is created after the setup writes, so they cannot satisfy the checks on
    // published keys.
    sessiontest::Published published(session);
    std::vector<std::string> recorded;
    ApplyChoiceHooks hooks;
    hooks.recordKey = [&](const String& k) { recorded.push_back(U(k)); };
    EXPECT_TRUE(ApplyChoices(M(), &session, {StringPair(L"*ZQPCMID", L"-1")}, hooks));
    EXPECT_EQ(U(Now(L"*ZQSizeName")), "");
    // One value was chosen but two keys are recorded: the size name is cleared along with the
    // entry, and a later restore needs its old value too.
    EXPECT_EQ(recorded, (std::vector<std::string>{"*ZQPCMID", "*ZQSizeName"}));
    // Comparing with the mode checks both directions: the driver host must rebuild the page-size
    // choices, and the other host must not.
    EXPECT_EQ(Has("choices *PageSize=A4|Letter|"), mode == sessiontest::kModeDriver);
    EXPECT_TRUE(Has("choices *ZQSizeName="));
    EXPECT_TRUE(published.Mentioned("*PageSize")) << ::testing::PrintToString(published.entries);
    EXPECT_TRUE(published.Mentioned("*ZQSizeName")) << ::testing::PrintToString(published.entries);
  }
  bool Has(const std::string& call) const {
    return std::find(frame.calls.begin(), frame.calls.end(), call) != frame.calls.end();
  }
};

TEST_F(CatalogChoiceTest, NoEntryRebuildsThePaperSizeControls) { ChooseNoEntry(sessiontest::kModeVP); }
TEST_F(CatalogChoiceTest, NoEntryRebuildsThePageSizeChoicesOnADriverHost) { ChooseNoEntry(sessiontest::kModeDriver); }

TEST_F(ControlsTest, SecretValuesAreMaskedWithoutTheirLength) {
  QVUISession& session = Start(sessiontest::kModeVP);
  // Seven characters and two both give eight stars, so the mask tells nothing about the length. An
  // empty value stays empty, so an unset secret can still be told from a set one.
  EXPECT_EQ(U(DisplayValueForPrompt(M(), L"*ZQPin", L"1234567", String())), "********");
  EXPECT_EQ(U(DisplayValueForPrompt(M(), L"*ZQPin", L"12", String())), "********");
  EXPECT_EQ(U(DisplayValueForPrompt(M(), L"*ZQPin", L"", String())), "");
  EXPECT_EQ(U(DisplayValueForPrompt(M(), L"*ZQUserAuthPwd", L"pw", String())), "********");
  EXPECT_EQ(U(DisplayValueForPrompt(M(), L"*ZQDuplex", L"DuplexTumble", String())), "Short Edge");
  // SameAsPageSize is replaced by the page size text passed as the last argument.
  EXPECT_EQ(U(DisplayValueForPrompt(M(), L"*ZQPrintSize", L"SameAsPageSize", L"A4")), "A4");
  ConflictContent content;
  // The two entries with the same key fold into a single item, the first of them giving its
  // current value. The mask must hold in all three places the dialog reads from: current, proposed
  // and the change rows.
  content.LoadGiven(session, {StringPair(L"*ZQPin", L"secret1")},
                    {StringPair(L"*ZQPin", L"old"), StringPair(L"*ZQPin", L"newpin")}, String());
  ASSERT_EQ(content.Items().size(), 1u);
  EXPECT_EQ(U(content.Items()[0].current), "********");
  EXPECT_EQ(U(content.Items()[0].proposed), "********");
  EXPECT_EQ(U(content.ChangeRows()[0].value), "********");
}

// A value the description does not list reads in the conflict dialog by the
// server's text of it (asked under the key with its "*" or without), else as
// it stands; the values stay as they are for the choice. Job 0's original
// page size reads the same way.
TEST_F(ControlsTest, AValueTheOptionsLackReadsInTheConflictDialogByTheServersText) {
  QVUISession& session = Start(sessiontest::kModeVP, 1);
  // Entries are stored as key|value. One key keeps its "*" and the other lacks it, so both ways of
  // asking the server are exercised.
  m_table->server.localized["*ZQDuplex|Sideways"] = "Along the side";
  m_table->server.localized["PageSize|Folio"] = "Folio (the press's)";
  const struct {
    const wchar_t* key;
    const wchar_t* value;
    const char* shown;
  } rows[] = {{L"*ZQDuplex", L"Sideways", "Along the side"},
              {L"*ZQDuplex", L"Upwards", "Upwards"},
              {L"*ZQDuplex", L"DuplexTumble", "Short Edge"},
              {L"*PageSize", L"Folio", "Folio (the press's)"},
              {L"*ZQPrintSize", L"SameAsPageSize", "Folio (the press's)"}};
  for (const auto& row : rows)
    EXPECT_EQ(U(DisplayValueForPrompt(M(), row.key, row.value, L"Folio (the press's)")), row.shown) << U(row.value);

  ConflictContent content;
  content.LoadGiven(session, {StringPair(L"*ZQDuplex", L"Sideways")},
                    {StringPair(L"*ZQDuplex", L"Upwards"), StringPair(L"*ZQDuplex", L"Sideways")}, String());
  ASSERT_EQ(content.Items().size(), 1u);
  EXPECT_EQ(U(content.Items()[0].current), "Upwards");
  EXPECT_EQ(U(content.Items()[0].proposed), "Along the side");
  EXPECT_EQ(U(content.ChangeRows().at(0).value), "Along the side");
  // Only the shown text is translated. The choice keeps Sideways, because this is the value that
  // goes to the model; "Along the side" is no option keyword.
  EXPECT_EQ(content.GetChosenValues().at(0), StringPair(L"*ZQDuplex", L"Sideways")) << "the value chosen";

  // The original value is kept per job, apart from the current one, and OriginalPageSizeText reads
  // it from job 0.
  ASSERT_GE(M().SetJobOriginalValue(0, StringPair(L"*PageSize", L"Folio")), 0);
  EXPECT_EQ(U(OriginalPageSizeText(M())), "Folio (the press's)");
}

TEST_F(ControlsTest, TheMultiJobPassRevalidatesEachJobAlone) {
  Start(sessiontest::kModeVP, 2);
  for (int job = 0; job < 2; ++job) {
    // Each job gets a different original and then the same value Plain, so the pass has something
    // to put back and a value taken from the wrong job would show.
    ASSERT_GE(M().SetJobOriginalValue(job, StringPair(L"*ZQMediaType", job ? L"Coated" : L"Gloss")), 0);
    ASSERT_GE(M().SetJobValue(job, StringPair(L"*ZQMediaType", L"Plain")), 0);
  }
  std::vector<String> keys = {L"*ZQMediaType"};
  MultiJobHooks hooks;
  hooks.hostKind = kHostVP;
  int asked = 0;
  // The hook only counts and refuses; these originals meet no constraint, so it must not be called
  // at all.
  hooks.askConflict = [&](int, const String&, std::vector<StringPair>&) { return ++asked, false; };
  RecordingWriter writer(*m_session);
  ApplyMediaKeysToJobs(M(), writer, m_session->States(), keys, hooks);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(writer.writes, (std::vector<std::string>{"job 0 *ZQMediaType=Gloss", "job 1 *ZQMediaType=Coated"}));
  EXPECT_EQ(U(JobValue(0, L"*ZQMediaType")), "Gloss");
  EXPECT_EQ(U(JobValue(1, L"*ZQMediaType")), "Coated");
  // The pass handles jobs singly, but both must be selected again when it returns, or the user's
  // next change would reach only some of them.
  std::vector<int> selected;
  M().GetSelectedJobs(selected);
  EXPECT_EQ(selected, (std::vector<int>{0, 1}));
}

TEST_F(ControlsTest, AConflictOfOneJobIsAskedForThatJobAndItsChoiceWritten) {
  Start(sessiontest::kModeVP, 2);
  // Job 1 alone is given the clash: its duplex excludes the Transparency that its document
  // brought, as in the pending-conflict test above.
  ASSERT_GE(M().SetJobValue(1, StringPair(L"*ZQDuplex", L"DuplexNoTumble")), 0);
  ASSERT_GE(M().SetJobOriginalValue(1, StringPair(L"*ZQMediaType", L"Transparency")), 0);
  std::vector<String> keys = {L"*ZQMediaType", L"*ZQDuplex"};
  MultiJobHooks hooks;
  hooks.hostKind = kHostVP;
  std::vector<int> askedJobs;
  // The hook answers by filling the chosen list. Duplex goes to None first, which frees the media
  // type that follows it.
  hooks.askConflict = [&](int job, const String& key, std::vector<StringPair>& chosen) {
    askedJobs.push_back(job);
    chosen = {StringPair(L"*ZQDuplex", L"None"), StringPair(key, L"Transparency")};
    return true;
  };
  std::vector<String> changed;
  // The caller narrows the selection to the job before ReapplyKeysToJob and widens it again
  // afterwards.
  M().SetSelectedJobs({1});
  RecordingWriter writer(*m_session);
  EXPECT_TRUE(ReapplyKeysToJob(M(), writer, m_session->States(), keys, 1, changed, hooks));
  M().SetSelectedJobs({0, 1});
  EXPECT_EQ(askedJobs, (std::vector<int>{1}));
  // The refused value, then the choice, all through the session.
  ASSERT_GE(writer.writes.size(), 3u);
  // Only the first three writes are fixed: the refused attempt, then the two choices in the order
  // given. Writes for the remaining keys may follow.
  EXPECT_EQ(std::vector<std::string>(writer.writes.begin(), writer.writes.begin() + 3),
            (std::vector<std::string>{"job 1 *ZQMediaType=Transparency", "job 1 *ZQDuplex=None",
                                      "job 1 *ZQMediaType=Transparency"}));
  EXPECT_EQ(U(JobValue(1, L"*ZQMediaType")), "Transparency");
  // The changed list names the key that the choice altered besides the one being reapplied; the
  // media type itself is not reported.
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(U(changed[0]), "*ZQDuplex");
}

TEST_F(ControlsTest, MediaKeysGainTheirPartners) {
  Start(sessiontest::kModeVP, 1);
  const String w = M().GetCustomWidthKey(), h = M().GetCustomHeightKey();
  ASSERT_FALSE(w.empty());
  // The order counts, since whole lists are compared. The page size gains custom width and height,
  // duplex gains nothing, and the range type gains both range keys behind itself, so it then
  // appears twice.
  const struct {
    std::vector<String> in, out;
  } cases[] = {
      {{L"*PageSize"}, {L"*PageSize", w, h}},
      {{L"*ZQDuplex"}, {L"*ZQDuplex"}},
      {{L"*ZQClearDryInk_RangeType"},
       {L"*ZQClearDryInk_RangeType", L"*ZQClearDryInk_RangeType", L"*ZQClearDryInk_RangeValue"}},
  };
  for (const auto& c : cases) {
    std::vector<String> keys = c.in;
    CompleteMediaKeys(M(), kHostVP, false, keys);
    EXPECT_EQ(keys, c.out) << U(c.in[0]);
  }
  // Off a tab page the mixed-media key is never added; on one it is when
  // the job has a mixed-media model.
  std::vector<String> off = {L"*ZQDuplex"}, on = {L"*ZQDuplex"};
  // The two calls differ only in the tab-page flag, so any extra key in the second list comes from
  // that flag.
  CompleteMediaKeys(M(), kHostVP, false, off);
  CompleteMediaKeys(M(), kHostVP, true, on);
  EXPECT_EQ(off.size(), 1u);
  const String mm = M().GetMixedMediaKey();
  EXPECT_EQ(on.size(), mm.empty() ? 1u : 2u);
}

TEST_F(ControlsTest, TheDorAzHostAddsTheCustomPrintSizeWhileJobZeroHasItsPageSize) {
  Start(sessiontest::kModeDorAZ, 1);
  const String pageKey = M().GetPageSizeKey();
  std::vector<String> keys = {pageKey};
  // This is the condition for the two print-size keys; without it the longer list below could not
  // be expected.
  ASSERT_TRUE(IsPageSizeEnabledForFirstJob(M()));
  CompleteMediaKeys(M(), kHostDorAZ, false, keys);
  EXPECT_EQ(keys, (std::vector<String>{pageKey, M().GetCustomWidthKey(), M().GetCustomHeightKey(),
                                       M().GetCustomPrintWidthKey(), M().GetCustomPrintHeightKey()}));
  // The same key on another host gains only width and height: 1 + 2 = 3 keys.
  keys = {pageKey};
  CompleteMediaKeys(M(), kHostVP, false, keys);
  EXPECT_EQ(keys.size(), 3u) << "other hosts leave the print size out";
}

TEST_F(ControlsTest, ThePrintSizeTakesTheConstraintsOfTheJobsOwnPageSizeAndGivesThemBack) {
  Start(sessiontest::kModeDorAZ, 1, true, "uicontrols/printsize.ppd");
  // The original A4 and the current Letter differ on purpose, so the test can tell whose
  // constraints the print size takes.
  ASSERT_GE(M().SetJobOriginalValue(0, StringPair(L"*PageSize", L"A4")), 0);
  ASSERT_GE(M().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQSeparator", L"On"), 0);
  auto sameConstrained = [this] {
    // Starts as false, so the lambda reports a constraint only if the model sets the flag.
    bool constrained = false;
    M().IsOptionConstrained(StringPair(L"*ZQPrintSize", L"SameAsPageSize"), constrained);
    return constrained;
  };
  // While job 0's page size is not in use nothing moves.
  ASSERT_GE(M().SetEnabledForJob(0, L"*PageSize", false), 0);
  // The last argument gives the direction: true lends the page size's constraints to
  // SameAsPageSize, false takes them back.
  SwapPageSizeConstraints(M(), m_session->States(), {L"*PageSize"}, true);
  EXPECT_FALSE(sameConstrained());
  // The driver's model turns the page size on for a job whose document
  // brought one.
  ASSERT_GE(M().SetEnabled(L"*PageSize", true), 0);
  // The page size has to be enabled for job 0 as well as in the model; the assertion after it
  // makes sure the swap's condition now holds.
  ASSERT_GE(M().SetEnabledForJob(0, L"*PageSize", true), 0);
  ASSERT_TRUE(IsPageSizeEnabledForFirstJob(M()));
  SwapPageSizeConstraints(M(), m_session->States(), {L"*ZQDuplex"}, true);
  EXPECT_FALSE(sameConstrained()) << "without the page size in the keys nothing moves";
  SwapPageSizeConstraints(M(), m_session->States(), {L"*PageSize"}, true);
  EXPECT_TRUE(sameConstrained()) << "the job's original A4 lends its constraint";
  // Each lending call needs this matching return with the same keys, or the print size would stay
  // constrained by the job's A4.
  SwapPageSizeConstraints(M(), m_session->States(), {L"*PageSize"}, false);
  EXPECT_FALSE(sameConstrained());
  // Lending and returning leave the job's original page size itself untouched.
  EXPECT_EQ(U(OriginalPageSizeText(M())), "A4");
}

}  // namespace
