// The full session start, the saved window arrangement, job saves by host
// kind and the queries beside them.
#include <filesystem>

#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// A two-option setting of the group (and sub-group, when given).
std::string StartSetting(const std::string& key, const std::string& group, const std::string& subGroup = "") {
  // The text starts and ends with a line break, so several settings can be joined, or appended to
  // a description, without running into each other. Off is the default option.
  std::string text = "\n*%ZqnFlags *" + key + " Opsdesk\n*%ZqnGroup x " + group + "/" + group + ":\n*OpenUI *" + key +
                     "/" + key + ": PickOne\n*Default" + key + ": Off\n*" + key + " Off/Off: \"\"\n*" + key +
                     " On/On: \"\"\n*CloseUI: *" + key + "\n";
  // This line follows the closed setting and therefore names the key again.
  if (!subGroup.empty()) text += "*%ZqnSubGroup *" + key + ": " + subGroup + "\n";
  return text;
}

// The sub-group and its parent are declared ahead of the first setting that refers to them.
// ZQTUProfileOpt lies in the sub-group and ZQEngageTU510 directly in the parent group, yet the
// full start test expects both to be hidden or shown together.
const std::string kStartFinishing = "\n*%ZqnSubGroupName KDFinisherProfile/Finisher Profile:\n"
                                    "*%ZqnSubGroupParent KDFinisherProfile: KDFinishing\n" +
                                    StartSetting("ZQTUProfileOpt", "KDFinishing", "KDFinisherProfile") +
                                    StartSetting("ZQEngageTU510", "KDFinishing") +
                                    StartSetting("ZQCurveAdjust", "KDMedia") + StartSetting("ZQSizeName", "KDMedia") +
                                    StartSetting("ZQColorantHelpKey", "KDMedia") +
                                    StartSetting("ZQStapler", "KDFinishing");

TEST_F(SessionTest, SavingStoresTheModelsValuesAndTheListsTheHostKindKeeps) {
  StartServer();
  // Each flag says whether the job's "stale" list must be empty after the save, that is, replaced
  // from a model that has nothing to put in it. kModeVKR replaces tabs and locks, kModeVP and
  // kModeServerPreset only the locks, and the other kinds leave all three lists alone.
  struct Case {
    int mode;
    bool watermarks;
    bool tabs;
    bool locks;
  } cases[] = {{kModeDriver, false, false, false}, {kModeDorAZ, false, false, false}, {kModeVKR, false, true, true},
               {kModeVP, false, false, true},     {kModeServerPreset, false, false, true},
               {kModeDW, false, false, false},    {kModeOPD, false, false, false}};
  for (const Case& c : cases) {
    m_server->ClearJobs();
    QVJob* job = AddServerJob(Pairs({{"ZQDuplex", "Long"}}));
    job->m_szWatermarks = {L"stale"};
    job->m_szHiddenTabs = {L"stale"};
    job->m_szLocks = {L"stale"};
    auto session = Open(c.mode);
    StartJobs(*session);
    // Set after StartJobs, which merges the job's values into the model; set earlier, Short could
    // be lost to the job's Long.
    Model().SetCurrentValue(L"*ZQDuplex", L"Short");
    session->SaveJobs();
    EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQDuplex"), L"Short") << c.mode;
    // The model has no watermark list: the job's stays as the host gave it.
    EXPECT_EQ(job->m_szWatermarks.empty(), c.watermarks) << c.mode;
    EXPECT_EQ(job->m_szHiddenTabs.empty(), c.tabs) << c.mode;
    EXPECT_EQ(job->m_szLocks.empty(), c.locks) << c.mode;  // nothing is locked in the model
  }
}

TEST_F(SessionTest, UpdatingHandsTheManagersJobsBackToTheServer) {
  StartServer();
  // No pointer to this record is kept, because it does not survive the first UpdateJobs.
  AddServerJob({}, L"dropped");
  QVJob* kept = AddServerJob({}, L"kept");
  kept->m_szWatermarks = {L"stale"};
  auto session = Open(kModeDriver);
  StartJobs(*session);
  // Only the manager's list is shortened here; the server still holds both records until
  // UpdateJobs brings its list into line.
  session->GetJobManager()->Jobs() = {kept};
  session->UpdateJobs();
  EXPECT_EQ(m_server->Jobs(), std::vector<QVJob*>{kept});  // the dropped record is gone, not leaked
  EXPECT_EQ(kept->m_szWatermarks, std::vector<String>{L"stale"});  // no watermark list in the model

  // The server's list takes the manager's order, a record new to it included.
  QVJob* second = AddServerJob({}, L"second");
  // Nothing here deletes this record: UpdateJobs puts it into the server's list, and the server
  // owns its job records.
  auto* added = new QVJob(0, L"new", L"new", L"pdf", 0);
  session->GetJobManager()->Jobs() = {second, kept, added};
  session->UpdateJobs();
  EXPECT_EQ(m_server->Jobs(), (std::vector<QVJob*>{second, kept, added}));
}

TEST_F(SessionTest, UpdatingStoresTheJobsForPlanningWithTheListsTheHostKindKeeps) {
  StartServer();
  // The locks and watermarks flags again mean "empty afterwards". The kinds do not match those of
  // SaveJobs throughout: kModeVKR replaces the locks on a save but keeps them on an update.
  struct Case {
    int mode;
    bool makeReady;
    bool locks;
    bool watermarks;
  } cases[] = {{kModeVP, true, true, false},
               {kModeServerPreset, false, true, false},
               {kModeVKR, true, false, false},
               {kModeDW, true, false, false}};
  for (const Case& c : cases) {
    m_server->ClearJobs();
    QVJob* job = AddServerJob(Pairs({{"ZQDuplex", "Long"}}));
    job->m_szLocks = {L"stale"};
    job->m_szWatermarks = {L"stale"};
    auto session = Open(c.mode);
    StartJobs(*session);
    // The model outlives each row, so the flag is written every time; otherwise the true of the
    // kModeVP row would still hold for kModeServerPreset, which expects no state to be stored.
    Model().m_bMakeReady = c.makeReady;
    Model().SetCurrentValue(L"*ZQDuplex", L"Short");
    session->UpdateJobs();
    EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQDuplex"), L"Short") << c.mode;
    EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQMakeReadyState"), c.makeReady ? L"SendingToPlan" : L"")
        << c.mode;
    EXPECT_EQ(job->m_szLocks.empty(), c.locks) << c.mode;
    EXPECT_EQ(job->m_szWatermarks.empty(), c.watermarks) << c.mode;
    // The same record must still be there: the update writes into it and does not put a copy in
    // its place.
    EXPECT_EQ(m_server->Jobs(), std::vector<QVJob*>{job}) << c.mode;
  }
}

// A driver's model with a watermark list takes the first job's watermarks at
// the start and hands its list, as the window left it, to every job at the
// end; a second session starts from that list, not from twice it.
TEST_F(SessionTest, TheModelsWatermarksComeFromTheFirstJobAndGoBackToEveryJob) {
  // Driver scope is what gives this model its watermark list; the same description opened without
  // it has none in the save tests above.
  StartServer("ppd/session_printer.ppd", true);
  const String mark = L"0,0,0,120,120,120,0,0,0,0,400,0,72,Courier,Draft";
  QVJob* first = AddServerJob({}, L"first");
  QVJob* second = AddServerJob({}, L"second");
  // The marks differ only in their last field, "Draft" and "Draft2". The second job starts with
  // none, so whatever it holds after the save came through the model.
  first->m_szWatermarks = {mark, mark + L"2"};
  second->m_szWatermarks = {};
  for (int round = 0; round < 2; ++round) {
    auto session = Open(kModeDriver);
    session->LoadJobSettings();
    ASSERT_NE(Model().GetWatermarkInfo(), nullptr);
    String value;
    // Index 2 is the last to answer for two marks. Had the second round added its two to those
    // already in the model, index 3 would answer as well.
    ASSERT_EQ(Model().GetWatermarkValue(2, value), 0) << round;
    EXPECT_NE(Model().GetWatermarkValue(3, value), 0) << round;
    session->SaveJobs();
    EXPECT_EQ(first->m_szWatermarks.size(), 2u) << round;
    EXPECT_EQ(second->m_szWatermarks, first->m_szWatermarks) << round;
  }
}

TEST_F(SessionTest, RefreshingJobSettingsTellsEveryModelWhetherMixedMediaIsInUse) {
  StartServer("mixedmedia/facade.ppd");
  ASSERT_NE(Model().GetMixedMediaInfo(), nullptr);
  // No session is opened here, so the model's job is set up by hand: the multi-job record first,
  // then a job in it, then the selection.
  Model().CreateMultiJobInfo();
  Model().AddJob();
  Model().SetSelectedJobs({0});
  ASSERT_EQ(Model().SetJobValue(0, StringPair(L"*ZQMMInUse", L"True")), ZQ_OK);
  // The job's own value and the shared one both start as True, so the two False results show that
  // each of them is written.
  Model().SetCurrentValue(L"*ZQMMInUse", L"True");
  m_server->RefreshJobSettings();  // the job has no mixed-media entries
  StringPair job(L"*ZQMMInUse", L"");
  Model().GetJobValue(0, job);
  String shared;
  Model().GetCurrentValue(L"*ZQMMInUse", shared);
  EXPECT_EQ(job.value, L"False");
  EXPECT_EQ(shared, L"False");
}

TEST_F(SessionTest, ACustomImpositionIsAskedByPositionAmongTheSelectedJobs) {
  StartServer();
  for (int i = 0; i < 6; ++i) AddServerJob(Pairs({{"ZQImpLayout", "1"}, {"ZQImposeTemplate", "T"}}));
  // Job 5 keeps its layout but names no template, which is what makes its imposition custom. The
  // change comes before StartJobs takes the records into the model.
  m_server->Jobs()[5]->m_szSettings = Pairs({{"ZQImpLayout", "1"}});
  auto session = Open(kModeOPD);
  StartJobs(*session);
  // Positions count within this selection: 0 is job 2 and 1 is job 5. Outside it, as with 2 and
  // -1, the answer is false.
  Model().SetSelectedJobs({2, 5});
  EXPECT_FALSE(session->HasCustomImposition(0));  // job 2 names a template
  EXPECT_TRUE(session->HasCustomImposition(1));
  EXPECT_FALSE(session->HasCustomImposition(2));
  EXPECT_FALSE(session->HasCustomImposition(-1));
  Model().SetSelectedJobs({9});
  EXPECT_FALSE(session->HasCustomImposition(0));  // no record
}

TEST_F(SessionTest, TheFullStartLoadsTheJobsAndHidesWhatTheHostMayNotShow) {
  StartServer("ppd/session_printer.ppd", false, kStartFinishing);
  QVJob* first = AddServerJob(Pairs({{"ZQDuplex", "Short"}}));
  first->m_szHiddenKeys = {L"*ZQStapler"};
  AddServerJob({});
  // `bound` goes into the model and `trimmer` into the first job's settings. The last two are
  // expectations: `finisherHidden` for both finisher settings, `driverHiding` for what only a
  // driver host hides, such as the stapler named in the first job's hidden keys.
  struct Case {
    int mode;
    bool bound;
    bool trimmer;
    bool finisherHidden;
    bool driverHiding;
  } cases[] = {
      {kModeDriver, false, true, true, true},   // an unbound model always hides the profile
      {kModeDriver, true, true, false, true},   // a bound one with the trimmer profile on shows it
      {kModeVP, true, false, true, false},      // ... and hides it with the profile off
  };
  for (const Case& c : cases) {
    Model().m_bBidi = c.bound;
    // The lower-case key and the upper-case TRUE must still be recognised, since the second row
    // expects the finisher settings to be shown.
    first->m_szSettings = c.trimmer ? Pairs({{"ZQDuplex", "Short"}, {"zqtrimmerprofileopt", "TRUE"}})
                                    : Pairs({{"ZQDuplex", "Short"}});
    // Hidden flags stay in the model from row to row. Without this reset the stapler hidden in the
    // second row would still be hidden in the third, which expects it shown.
    for (const wchar_t* key : {L"*ZQTUProfileOpt", L"*ZQEngageTU510", L"*ZQCurveAdjust", L"*ZQStapler",
                               L"*ZQSizeName", L"*ZQColorantHelpKey"})
      Model().SetHiddenInDriverUI(key, false);
    auto session = Open(c.mode);
    session->LoadJobSettings();
    EXPECT_EQ(session->GetJobManager()->Jobs(), m_server->Jobs()) << c.mode;  // shared, still the server's
    std::vector<int> selected;
    Model().GetSelectedJobs(selected);
    // Loading selects every job by itself; no StartJobs is needed before it.
    EXPECT_EQ(selected, (std::vector<int>{0, 1})) << c.mode;
    String duplex;
    Model().GetCurrentValue(L"*ZQDuplex", duplex);
    EXPECT_EQ(duplex, L"Short") << c.mode;
    EXPECT_EQ(Model().IsHiddenInDriverUI(L"*ZQTUProfileOpt"), c.finisherHidden) << c.mode << c.bound;
    EXPECT_EQ(Model().IsHiddenInDriverUI(L"*ZQEngageTU510"), c.finisherHidden) << c.mode << c.bound;
    EXPECT_EQ(Model().IsHiddenInDriverUI(L"*ZQStapler"), c.driverHiding) << c.mode;
    // This one needs both a driver host and an unbound model, so only the first row hides it.
    EXPECT_EQ(Model().IsHiddenInDriverUI(L"*ZQCurveAdjust"), c.driverHiding && !c.bound) << c.mode;
    EXPECT_TRUE(Model().IsHiddenInDriverUI(L"*ZQColorantHelpKey")) << c.mode;
  }
}

TEST_F(SessionTest, GraphicArtsSettingsFollowTheServersFeaturesExceptOnTheSecondOPDKind) {
  const std::string lines = StartSetting("ZQTrapping", "KDMedia") + StartSetting("ZQDropwell", "KDMedia") +
                            StartSetting("ZQMltClrPrntMap", "KDMedia");
  // `features` are the server's answers, `attribute` is an extra option line for the description,
  // and the last three say which settings must be visible.
  struct Case {
    int mode;
    bool bound;
    std::map<std::string, std::string> features;
    std::string attribute;
    bool trapping, dropwell, multiColour;
  } cases[] = {
      {kModeOPD2, true, {}, "", true, true, true},  // nothing runs: the description's visibility stays
      {kModeVP, false, {{"GA_FEATURE_SET", "yes"}}, "", true, false, false},  // unbound: no feature is asked
      {kModeVP, true, {{"GA_FEATURE_SET", "yes"}}, "", false, true, false},
      {kModeVP, true, {{"GA1_TRAPPING", "yes"}, {"GA_EMBEDDED", "yes"}}, "", true, false, true},
      // The description asks for the colour expert's settings: they are shown
      // (trapping and the multi-colour map among them), the embedded rule then skipped.
      {kModeVP, true, {{"GA_EMBEDDED", "yes"}}, "*ZQShowStandardPackageControls True", true, false, true},
  };
  for (const Case& c : cases) {
    // Each row has its own description and so needs a new server. The old one goes first, because
    // StartServer also makes a new table.
    m_server.reset();
    StartServer("ppd/session_printer.ppd", false,
                lines + (c.attribute.empty() ? "" : "\n*%ZqnSpecialOption " + c.attribute + "\n"));
    for (const auto& f : c.features) m_table->server.features[f.first] = f.second;
    // The features were put into the table after the server had started, so the flags have to be
    // read again before the session asks for them.
    m_server->ReadFeatureFlags();
    Model().m_bBidi = c.bound;
    AddServerJob({});
    auto session = Open(c.mode);
    session->LoadJobSettings();
    const std::string label = std::to_string(c.mode) + (c.bound ? " bound " : " ") + c.attribute;
    // The rows say what is shown and the model what is hidden, hence the negation. With
    // GA_FEATURE_SET alone, the unbound row leaves only trapping visible and the bound row only
    // dropwell.
    EXPECT_EQ(!Model().IsHiddenInDriverUI(L"*ZQTrapping"), c.trapping) << label;
    EXPECT_EQ(!Model().IsHiddenInDriverUI(L"*ZQDropwell"), c.dropwell) << label;
    EXPECT_EQ(!Model().IsHiddenInDriverUI(L"*ZQMltClrPrntMap"), c.multiColour) << label;
  }
}

// The table takes a plain function, which has no object to keep state in, so the status to answer
// and the call count are static. The test sets them before each use.
struct StartMailboxLog {
  static int32_t status;
  static int calls;
  static int32_t Get(void*, int32_t, KeyValueArray** out) {
    ++calls;
    // An array is made only for status 0; with another status `out` stays as it came.
    if (status == 0) qvmgr::KeyValueVectorToSdmArray(Pairs({{"1", "1 : Finance"}}), out);
    return status;
  }
};
int32_t StartMailboxLog::status = 0;
int StartMailboxLog::calls = 0;

TEST_F(SessionTest, MailboxNamesAreAskedOnlyForAModelWithMailboxes) {
  StartServer();
  {
    // The braces end this session before the server it works on is replaced below.
    auto session = Open(kModeVP);
    KeyValuePairList names = Pairs({{"old", "x"}});
    EXPECT_FALSE(session->GetMailboxNames(names));
  }
  m_server.reset();
  StartServer("ppd/session_printer.ppd", false, StartSetting("ZQMailboxNum", "KDFinishing"));
  auto session = Open(kModeVP);
  KeyValuePairList names = Pairs({{"old", "x"}});
  EXPECT_TRUE(session->GetMailboxNames(names));  // a table without the entry answers 0
  // The call succeeded without delivering any names, so the caller's list stays as it was.
  EXPECT_EQ(names, Pairs({{"old", "x"}}));
  StartMailboxLog::calls = 0;
  m_table->Set<zqsdm::kSlotGetLocalizedStrings>(&StartMailboxLog::Get);
  StartMailboxLog::status = 0;
  EXPECT_TRUE(session->GetMailboxNames(names));
  // A delivered list replaces the old one: the "old" pair is gone, not followed by the new one.
  EXPECT_EQ(names, Pairs({{"1", "1 : Finance"}}));
  StartMailboxLog::status = 6107;
  EXPECT_FALSE(session->GetMailboxNames(names));
  // After a failing status the names of the last successful call remain.
  EXPECT_EQ(names, Pairs({{"1", "1 : Finance"}}));
  // One call for each status set since the entry was installed; the earlier request, made without
  // an entry, is not counted.
  EXPECT_EQ(StartMailboxLog::calls, 2);
}

// Writes a complete arrangement with the given window numbers and always the custom size 500 700.
// It returns void because ASSERT_TRUE needs that, and a failed assertion ends only this helper,
// not the test that called it.
void StartWriteUIConfig(const std::filesystem::path& file, const std::string& window) {
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(qvtest::WriteFile(wxString(file.string()),
                                "<?xml version=\"1.0\"?>\n<UIConfig>\n <Settings>\n  <QVUILocSize>" + window +
                                    "</QVUILocSize>\n  <CustomPageSize>500 700</CustomPageSize>\n"
                                    " </Settings>\n</UIConfig>\n"));
}

TEST_F(SessionTest, TheSavedWindowArrangementIsReadFromTheSessionsOwnFolder) {
  StartServer("ppd/session_printer.ppd", false, "\n*%ZqnSpecialOption *ZQConstraintTextRGB RGB(10,20,30)\n");
  // A server-supplied name that would climb out of the settings folder.
  m_server->ServerData().m_szAppSessionID = L"../escape";
  std::filesystem::path inside;
  {
    // This session only supplies the defaults and the path of its file; it closes before that file
    // is written.
    auto session = Open(kModeVP);
    const QVUIConfig& defaults = *session->GetUIConfig();
    EXPECT_EQ(defaults.m_window[2], 700);
    EXPECT_EQ(defaults.m_paperCatalogWindow[3], 460);
    inside = std::string(session->GetResourceManager()->GetUIConfigPath().utf8_str());
  }
  StartWriteUIConfig(inside, "10,20,300,400,1");
  StartWriteUIConfig(std::filesystem::path(m_dir->Utf8()) / "escape" / "uiconfig.xml", "1,1,1,1,1");
  // Paths are compared part by part and not resolved. Had "../escape" been used as it stands, two
  // steps up from the file would give "QVData/.." and not "QVData", so the name must have become a
  // single folder inside it.
  EXPECT_EQ(inside.parent_path().parent_path(), std::filesystem::path(m_dir->Utf8()) / "config" / "Zqn" / "QVData");

  // The arrangement is read when a session opens, so a new one is needed to see the file. Its
  // numbers fill m_window in order: 10 at index 0, 400 at index 3.
  auto session = Open(kModeVP);
  const QVUIConfig& config = *session->GetUIConfig();
  EXPECT_EQ(config.m_window[0], 10);
  EXPECT_EQ(config.m_window[3], 400);
  EXPECT_EQ(config.m_window[4], 1);
  // The colour comes from the option line added to the description, not from the file, and gets
  // 255 as its fourth part.
  EXPECT_EQ(config.m_themeColour, (UIColour{10, 20, 30, 255}));
  // A job without a custom size of its own takes the last one used.
  AddServerJob(Pairs({{"PageSize", "Letter"}}));
  StartJobs(*session);
  String size;
  session->GetJobCustomPrintSize(0, size);
  EXPECT_EQ(size, L"500 700");
}

TEST_F(SessionTest, ADamagedWindowArrangementLeavesTheDefaults) {
  StartServer();
  std::filesystem::path file;
  {
    auto session = Open(kModeVP);
    file = std::string(session->GetResourceManager()->GetUIConfigPath().utf8_str());
  }
  // The file breaks off inside the window numbers. The readable start "1,2" must not be used
  // either: index 0 stays at its default 60 and does not become 1.
  ASSERT_TRUE(qvtest::WriteFile(wxString(file.string()), "<UIConfig><Settings><QVUILocSize>1,2"));
  auto session = Open(kModeVP);
  EXPECT_EQ(session->GetUIConfig()->m_window[0], 60);
  EXPECT_EQ(session->GetUIConfig()->m_themeColour, (UIColour{140, 140, 140, 255}));
}

TEST_F(SessionTest, TheMasterNameIsShownOnlyInAMainWindowAndNoExtraOptionWhileImposing) {
  StartServer();
  auto session = Open(kModeDW);
  session->ShowMasterName(nullptr, L"0001");  // no window: nothing to reach
  FrameDouble frame;
  // The window double does not own the frame. Declared after it, the window is destroyed first and
  // never refers to a frame that is gone.
  MainWindowDouble window(*session, frame);
  session->ShowMasterName(nullptr, L"0001");
  // The two spaces enclose an empty name: the call reaches the window even when no master matches.
  EXPECT_EQ(frame.calls, std::vector<std::string>{"master  on on"});  // the server knows no masters

  // A session for a device the server has no model for shows nothing, even
  // with masters cached.
  m_server->ServerData().m_mapDatavaneMasters[L"M1"] = zqsdm::SDMDatavaneMaster{L"M1", L"0001", L"job"};
  int mode = kModeDW;
  QVUISession modelless(m_server.get(), &mode, 7, L"modelless");
  ASSERT_EQ(modelless.GetControlInfo(), nullptr);
  FrameDouble otherFrame;
  MainWindowDouble otherWindow(modelless, otherFrame);
  modelless.ShowMasterName(nullptr, L"0001");
  EXPECT_TRUE(otherFrame.calls.empty());

  EXPECT_TRUE(session->OffersPreserveDocumentOption(L"*ZQDuplex"));
  // Only this flag changes between the two questions about the same key, so it alone withdraws the
  // option, and it takes effect without reopening the session.
  session->GetUIConfig()->m_bImpositionUI = true;
  EXPECT_FALSE(session->OffersPreserveDocumentOption(L"*ZQDuplex"));
}

}  // namespace
