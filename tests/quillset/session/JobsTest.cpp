// The session start's job steps, the job records seen from the session and
// the small rules and forwarders.
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// The entry applied is that of the first job, written over the whole selection. "ZQDuplex" gains
// its asterisk on the way, "*ZQTray" keeps the one it has, and a key the model does not know does
// no harm.
TEST_F(SessionTest, TheJobEntryGoesIntoTheModelWithAsteriskedKeys) {
  StartServer();
  AddServerJob(Pairs({{"ZQDuplex", "Long"}, {"*ZQTray", "T1"}, {"NoSuchKey", "x"}}));
  AddServerJob(Pairs({{"ZQDuplex", "Short"}}));
  auto session = Open(kModeOPD);
  // Fills the job manager from the server's list; the model gets its jobs in the same step.
  session->SyncJobList();
  EXPECT_EQ(session->GetJobManager()->Jobs(), m_server->Jobs());
  EXPECT_EQ(m_server->Jobs().size(), 2u);  // the sync leaves the server's list alone
  StringPair second(L"*ZQDuplex", L"");
  EXPECT_EQ(Model().GetJobValue(1, second), ZQ_OK);  // one model job per server job
  // Both jobs are selected and merged first, since ApplyJobEntry writes to the selected jobs.
  Model().SetSelectedJobs({0, 1});
  Model().MergeSelectedJobValues();

  session->ApplyJobEntry();
  String value;
  Model().GetCurrentValue(L"*ZQDuplex", value);
  EXPECT_EQ(value, L"Long");
  Model().GetCurrentValue(L"*ZQTray", value);
  EXPECT_EQ(value, L"T1");
  // A fresh pair with an empty value, so the Long checked below must come from this read. The
  // second job's own record said Short.
  second = StringPair(L"*ZQDuplex", L"");
  Model().GetJobValue(1, second);
  EXPECT_EQ(second.value, L"Long");  // copied to every selected job
}

TEST_F(SessionTest, JobFlagsAreReadFromTheRecordsOfTheSelectedJobs) {
  StartServer();
  // The second argument is the job's name, left empty here for the HasJobs checks at the end.
  QVJob* a = AddServerJob({}, L"");
  QVJob* b = AddServerJob({});
  auto session = Open(kModeOPD);
  StartJobs(*session);
  b->m_bReadOnlyJob = true;
  b->m_bArchived = true;
  EXPECT_FALSE(session->IsJobReadOnly(0));
  EXPECT_TRUE(session->IsJobReadOnly(1));
  EXPECT_TRUE(session->IsJobArchived(1));
  // An index without a record answers false and is no error.
  EXPECT_FALSE(session->IsJobReadOnly(5));
  Model().SetSelectedJobs({0});
  EXPECT_FALSE(session->IsAnySelectedJobReadOnly());
  // The missing job comes first on purpose: the search must go on past it to reach job 1.
  Model().SetSelectedJobs({7, 1});  // a job without a record is skipped
  EXPECT_TRUE(session->IsAnySelectedJobReadOnly());
  EXPECT_TRUE(session->IsAnySelectedJobArchived());
  Model().SetSelectedJobs({});
  EXPECT_FALSE(session->IsAnySelectedJobReadOnly());

  EXPECT_TRUE(session->HasJobs());
  // Jobs() returns the list by reference, so the assignment changes what the session sees. A lone
  // job counts only if it has a name; with two jobs the missing name did not matter.
  session->GetJobManager()->Jobs() = {a};
  EXPECT_FALSE(session->HasJobs());  // one job without a name
  a->m_strName = L"report.pdf";
  EXPECT_TRUE(session->HasJobs());
  session->GetJobManager()->Jobs().clear();
  EXPECT_FALSE(session->HasJobs());
}

TEST_F(SessionTest, ARipNeedsRepeatingOnlyForARippedJobWithARipSettingChanged) {
  StartServer("ppd/jobs_printer.ppd");  // "*ZQDuplex" is marked Rerip there
  QVJob* job = AddServerJob({});
  auto session = Open(kModeOPD);
  StartJobs(*session);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQDuplex", L"Long"), ZQ_OK);
  // The setting has already changed, but without a finished RIP there is nothing to repeat.
  EXPECT_FALSE(session->IsReripNeeded(0));  // not ripped yet
  job->m_bRippedJob = true;
  EXPECT_TRUE(session->IsReripNeeded(0));
  // The original value is what the current one is compared with. Once both are Long the difference
  // is gone, although the job still counts as ripped.
  Model().SetJobOriginalValue(0, StringPair(L"*ZQDuplex", L"Long"));  // as ripped
  EXPECT_FALSE(session->IsReripNeeded(0));
  EXPECT_FALSE(session->IsReripNeeded(3));
}

// Each host has its own source: the driver takes the model's current value, OPD the document size
// in the job record, and VP gets an empty string.
TEST_F(SessionTest, ThePageSizeValueDependsOnTheHost) {
  StartServer();
  QVJob* job = AddServerJob({});
  job->m_strDocSize = L"A4";
  for (int mode : {kModeDriver, kModeOPD, kModeVP}) {
    auto session = Open(mode);
    StartJobs(*session);
    if (mode == kModeDriver) Model().SetCurrentValue(L"*PageSize", L"Letter");
    // A leftover value shows that the VP case really empties the string and does not just leave it
    // alone.
    String value = L"stale";
    session->GetPageSizeValue(value, 0);
    EXPECT_EQ(value, mode == kModeDriver ? L"Letter" : mode == kModeOPD ? L"A4" : L"") << mode;
    if (mode == kModeDriver) {
      // An empty current page size falls back to the document size.
      ASSERT_NE(Model().FindSettingControl(L"*PageSize"), nullptr);
      // Without its control the page size reads as empty, which triggers the fallback. The
      // assertion before it makes sure there was a control to remove.
      Model().RemoveControl(L"*PageSize");
      session->GetPageSizeValue(value, -1);
      EXPECT_EQ(value, L"A4");
    }
  }
}

// Only the first selected job's locks count. The second job locks the media type, yet that key
// survives in both lists.
TEST_F(SessionTest, LockedKeysOfTheFirstSelectedJobLeaveTheLists) {
  StartServer();
  QVJob* first = AddServerJob({});
  QVJob* second = AddServerJob({});
  first->m_szLocks = {L"*ZQDuplex", L"*ZQTray"};
  second->m_szLocks = {L"*ZQMediaType"};
  auto session = Open(kModeOPD);
  StartJobs(*session);
  // The duplex key is there twice, as is the tray in the pairs, because every occurrence has to
  // go: four keys shrink to two, three pairs to one.
  std::vector<String> keys = {L"*ZQDuplex", L"*ZQMediaType", L"*ZQDuplex", L"*ZQSides"};
  KeyValuePairList pairs = Pairs({{"*ZQTray", "T1"}, {"*ZQMediaType", "Plain"}, {"*ZQTray", "Auto"}});
  // With nothing selected there is no first job and so no locks, and the list keeps its four keys.
  Model().SetSelectedJobs({});
  session->RemoveLockedKeys(keys);
  EXPECT_EQ(keys.size(), 4u);
  Model().SetSelectedJobs({0, 1});
  session->RemoveLockedKeys(keys);
  session->RemoveLockedKeyValues(pairs);
  EXPECT_EQ(keys, (std::vector<String>{L"*ZQMediaType", L"*ZQSides"}));
  EXPECT_EQ(pairs, Pairs({{"*ZQMediaType", "Plain"}}));
}

TEST_F(SessionTest, JobSettingsAndTabInfoComeFromTheJobsRecords) {
  StartServer("mixedmedia/facade.ppd");
  AddServerJob(Pairs({{"ZQDuplex", "Long"}}));
  auto session = Open(kModeOPD);
  StartJobs(*session);
  KeyValuePairList list = Pairs({{"old", "x"}});
  // No record has index 4, so the list is left as it was; index 0 below replaces it, dropping
  // "old".
  session->GetJobSettings(4, list);
  EXPECT_EQ(list, Pairs({{"old", "x"}}));
  session->GetJobSettings(0, list);
  EXPECT_EQ(list, Pairs({{"ZQDuplex", "Long"}}));

  // The -7 marks fields that were not written: an unknown job id returns -1 and must leave them
  // alone.
  QVUISession::JobTabInfo info{-7, -7};
  EXPECT_EQ(session->GetJobTabInfo(L"nope", info), -1);
  EXPECT_EQ(info.cutsPerSet, -7);
  EXPECT_EQ(session->GetJobTabInfo(L"id0", info), 0);
  EXPECT_EQ(info.cutsPerSet, 5);
  EXPECT_EQ(info.firstToLast, 1);
}

TEST_F(SessionTest, TheTrimmerProfileIsOnForItsEntryInAnyCase) {
  StartServer();
  auto session = Open(kModeOPD);
  EXPECT_FALSE(session->IsTrimmerProfileOn());
  QVJob* job = AddServerJob(Pairs({{"*ZQTrimmerProfileOpt", "True"}}));
  EXPECT_FALSE(session->IsTrimmerProfileOn());
  // The key is matched without "*" and regardless of case, as is the value. The record is changed
  // after the session opened, with no sync in between, so the session reads it live.
  job->m_szSettings = Pairs({{"zqtrimmerprofileopt", "TRUE"}});
  EXPECT_TRUE(session->IsTrimmerProfileOn());
}

TEST_F(SessionTest, TheCorrectionFollowsGradationAndImagePosition) {
  StartServer("ppd/session_printer.ppd", false,
              "*%ZqnFlags *ZQCorrection Opsdesk\n*%ZqnGroup x KDLayout/Layout:\n"
              "*OpenUI *ZQCorrection/Correction: PickOne\n*DefaultZQCorrection: Auto\n"
              "*ZQCorrection Auto/Auto: \"\"\n*ZQCorrection Strong/Strong: \"\"\n*CloseUI: *ZQCorrection\n"
              "*%ZqnFlags *ZQGradation Opsdesk\n*%ZqnGroup x KDLayout/Layout:\n"
              "*OpenUI *ZQGradation/Gradation: Boolean\n*DefaultZQGradation: False\n"
              "*ZQGradation True/On: \"\"\n*ZQGradation False/Off: \"\"\n*CloseUI: *ZQGradation\n");
  auto session = Open(kModeOPD);
  FrameDouble frame;
  // Links the session to the frame, which then records each enable call.
  MainWindowDouble window(*session, frame);
  ZQControlInfo& m = Model();
  // Strong differs from the default Auto, so a reset is visible.
  m.SetCurrentValue(L"*ZQCorrection", L"Strong");
  // Gradation off and no image-position setting (an empty value): on.
  session->UpdateCorrectionState();
  String value;
  bool enabled = false;
  m.GetCurrentValue(L"*ZQCorrection", value);
  m.IsEnabled(L"*ZQCorrection", enabled);
  EXPECT_EQ(value, L"Strong");
  EXPECT_TRUE(enabled);
  // Both off: reset to the description's default and disabled.
  m.RemoveControl(L"*ZQGradation");  // both read as empty now
  session->UpdateCorrectionState();
  m.GetCurrentValue(L"*ZQCorrection", value);
  m.IsEnabled(L"*ZQCorrection", enabled);
  EXPECT_EQ(value, L"Auto");
  EXPECT_FALSE(enabled);
  // Each update reports to the frame once, in step with the state set in the model.
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"enable *ZQCorrection on", "enable *ZQCorrection off"}));
}

TEST_F(SessionTest, SmallQueriesAndForwarders) {
  StartServer();
  QVJob* a = AddServerJob({});
  QVJob* b = AddServerJob({});
  QVJob* c = AddServerJob({});
  a->m_strPresetName = L"Proof";
  b->m_strPresetName = L" ";
  c->m_strPresetName = L"Final";
  auto session = Open(kModeOPD);
  StartJobs(*session);
  std::vector<String> names;
  session->GetJobPresetNames(names);
  // The blank name " " counts as no preset and is skipped; the others keep the order of the jobs.
  EXPECT_EQ(names, (std::vector<String>{L"Proof", L"Final"}));

  int32_t kind = -1;
  EXPECT_EQ(session->GetOfficeControlKind(kind, L"*ZQCollate"), 1);  // CheckBox before ComboBox
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(session->GetOfficeControlKind(kind, L"*ZQStackSide"), 1);
  EXPECT_EQ(kind, 7);
  // A key without a special control kind returns 0 and also sets the kind to 0, clearing the 7
  // from the call before.
  EXPECT_EQ(session->GetOfficeControlKind(kind, L"*ZQDuplex"), 0);
  EXPECT_EQ(kind, 0);

  EXPECT_TRUE(session->IsKeyDataPending(L"*ZQPCMID"));
  // A key is pending until it is in this list, so adding it by hand has the effect of a finished
  // load.
  session->LoadedKeys().push_back(L"*ZQPCMID");
  EXPECT_FALSE(session->IsKeyDataPending(L"*ZQPCMID"));

  String group;
  session->FindParentGroup(group, L"KDGlossLevel");
  EXPECT_EQ(group, L"KDMedia");
  session->FindParentGroup(group, L"KDNone");
  // An unknown name empties the result, so the KDMedia of the earlier call does not linger.
  EXPECT_EQ(group, L"");

  EXPECT_EQ(session->SetCurrentValue(L"*ZQDuplex", L"Short"), ZQ_OK);
  EXPECT_EQ(session->SetCurrentValue(L"*ZQNoSuchKey", L"x"), ZQ_FAILED);
  EXPECT_GE(session->SetKeyValueList(Pairs({{"*ZQTray", "T1"}}), false, false), 0);
  String value;
  Model().GetCurrentValue(L"*ZQTray", value);
  EXPECT_EQ(value, L"T1");

  // No window has been made in this test, so there is no panel to return.
  EXPECT_EQ(session->GetMixedMediaPanel(), nullptr);

  EXPECT_FALSE(session->IsAPPEEnabled());
  // The flag is set while the session is open and takes effect at once, without a new session.
  m_server->SetAppeFlag(1);
  EXPECT_TRUE(session->IsAPPEEnabled());
}

}  // namespace
