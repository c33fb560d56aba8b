// End to end against the simulated demo server: a settings session for a job
// of the server's first device reads the paper catalog on first use, takes a
// catalog entry, a page range and a setting, and the job's settings go back to
// the server and are read there again.
#include <gtest/gtest.h>

#include <mutex>

#include "framework/ApplicationProcessor.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uitext/LanguageFolders.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"
#include "tests/support/ModelAccess.h"

using namespace sdmtest;

namespace {

const ::testing::Environment* const kOnlineQuickProcessor = ::testing::AddGlobalTestEnvironment(new QuickProcessor);

class OnlineSession : public OnlineServerTest {
 protected:
  void SetUp() override {
    OnlineServerTest::SetUp();
    m_previousUserData = GetLanguageFolders().userDataFolder;
    GetLanguageFolders().userDataFolder.clear();
  }
  void TearDown() override {
    OnlineServerTest::TearDown();
    GetLanguageFolders().userDataFolder = m_previousUserData;
  }
  // The demo copy's server record; the host has handed in the held job of
  // the first device as job 0. Null (with a failure) when a step fails.
  QVServer* StartWithHeldJob(const DemoCopy& demo, Table& t, Session& s, uint64_t& index) {
    QVServer* server =
        StartServer(demo, SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS, t, s, index);
    if (!server) return nullptr;
    KeyValueArray* attributes = nullptr;
    qvmgr::KeyValueVectorToSdmArray(
        {StringPair(L"ID", L"1001"), StringPair(L"pdl", L"pdf"), StringPair(L"title", L"Annual report")}, &attributes);
    int32_t job = -1;
    server->AddJob(0, attributes, &job);
    zqsdm::SDMFreeTyped(attributes);
    EXPECT_EQ(job, 0);
    return job == 0 ? server : nullptr;
  }
  // The server's stored value of one of the job's attributes.
  static std::string JobAttribute(SDMFuncList* table, const char* job, const char* name) {
    auto get = zqsdm::TableEntry<zqsdm::kSlotGetJobAttribute>(table);
    if (!get) return "<no entry>";
    QVChar16* value = nullptr;
    const int32_t rc = get(table->handle, U(job).c_str(), U(name).c_str(), &value);
    std::string text = value ? Utf8(value) : std::string();
    zqsdm::SDMFreeTyped(value);
    return rc == 0 ? text : "<failed " + std::to_string(rc) + ">";
  }

 private:
  wxString m_previousUserData;
};

String OnlineValue(ZQControlInfo& model, const wchar_t* key) {
  String value;
  model.GetCurrentValue(key, value);
  return value;
}

TEST_F(OnlineSession, AJobsEditedSettingsReachTheServer) {
  DemoCopy demo("192.168.10.63");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartWithHeldJob(demo, t, s, index);
  ASSERT_NE(server, nullptr);
  const int32_t job = 0;

  int mode = 1;
  String entry;
  {
    QVUISession session(server, &mode, job, L"online");
    ASSERT_TRUE(session.IsUsable());
    ZQControlInfo& model = qvtest::EditModel(session);
    ASSERT_TRUE(model.IsOnline());
    session.LoadJobSettings();
    ASSERT_EQ(session.GetJobManager()->Jobs().size(), 1u);
    EXPECT_EQ(session.GetJobManager()->GetJobID(0), L"1001");

    // The start-up did not read the catalog: it comes on first use, once.
    EXPECT_TRUE(server->ServerData().m_PCColumns.empty());
    EXPECT_TRUE(session.IsKeyDataPending(L"*ZQPCMID"));
    EXPECT_TRUE(session.LoadKeyServerData(L"*ZQPCMID"));
    EXPECT_FALSE(session.IsKeyDataPending(L"*ZQPCMID"));
    EXPECT_FALSE(session.LoadKeyServerData(L"*ZQSizeName"));
    EXPECT_NE(server->ServerData().m_iPCChecksum, -1);
    ASSERT_FALSE(server->ServerData().m_mapPCMedia.empty());
    EXPECT_FALSE(server->ServerData().m_PCColumns.empty());
    EXPECT_GT(model.GetPaperCatalogCount(), 0);  // the models took the fetched catalog
    EXPECT_FALSE(server->ServerData().m_mapTrayRows.empty());

    // A catalog entry's settings, a page range and a setting.
    entry = model.GetPaperCatalogEntryId(0);
    ASSERT_FALSE(entry.empty());
    KeyValuePairList catalog;
    ASSERT_GE(model.LoadPaperCatalogEntry(entry, catalog), 0);
    catalog.push_back(StringPair(L"*ZQPCMID", entry));
    EXPECT_GE(session.SetKeyValueList(catalog, false, false), 0);
    EXPECT_GE(session.SetCurrentValue(L"*ZQPageRange", L"Odd"), 0);
    EXPECT_GE(session.SetCurrentValue(L"*ZQDuplex", L"DuplexTumble"), 0);
    EXPECT_EQ(OnlineValue(model, L"*ZQPCMID"), entry);

    session.SaveJobs();
    session.UpdateJobs();
    const QVJob* record = server->Jobs().at(0);
    EXPECT_EQ(FindPairValue(record->m_szSettings, L"*ZQPageRange"), L"Odd");
    EXPECT_EQ(FindPairValue(record->m_szSettings, L"*ZQDuplex"), L"DuplexTumble");
    EXPECT_EQ(FindPairValue(record->m_szSettings, L"*ZQPCMID"), entry);
  }

  // The server stores what the record holds and answers it again.
  ASSERT_EQ(server->SaveJobSettings(job, L"1001"), 0);
  EXPECT_EQ(JobAttribute(t.table, "1001", "ZQPageRange"), "Odd");
  EXPECT_EQ(JobAttribute(t.table, "1001", "ZQDuplex"), "DuplexTumble");
  EXPECT_EQ(JobAttribute(t.table, "1001", "ZQPCMID"), std::string(entry.utf8_str()));
  Remove(index);
}

// The server's action log lines for the job action call.
std::vector<std::string> OnlineActions() {
  std::vector<std::string> lines;
  const std::string log = CallLog();
  for (std::size_t at = log.find("JOBM_performAction"); at != std::string::npos;
       at = log.find("JOBM_performAction", at + 1))
    lines.push_back(log.substr(at, log.find('\n', at) - at));
  return lines;
}

TEST_F(OnlineSession, ACatalogChoicePresetsTheDefaultAndProcessAndHoldReachTheServer) {
  DemoCopy demo("192.168.10.64");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartWithHeldJob(demo, t, s, index);
  ASSERT_NE(server, nullptr);
  const int32_t job = 0;

  int mode = 1;
  {
    QVUISession session(server, &mode, job, L"online");
    ASSERT_TRUE(session.IsUsable());
    ZQControlInfo& model = qvtest::EditModel(session);
    session.LoadJobSettings();
    ASSERT_TRUE(session.LoadKeyServerData(L"*ZQPCMID"));

    // A catalog entry as the picker chooses it, then one of its size names.
    const String entry = model.GetPaperCatalogEntryId(0);
    ASSERT_FALSE(entry.empty());
    ASSERT_GE(session.SetCurrentValue(L"*ZQPCMID", entry), 0);
    ASSERT_EQ(session.ApplyPaperCatalogSelection(entry, false), 0);
    EXPECT_EQ(OnlineValue(model, L"*ZQPCMID"), entry);
    // The server record builds a flat catalog: a size name needs families,
    // so choosing one changes nothing.
    ASSERT_FALSE(session.HasPaperCatalogFamilies());
    const String sizeName = OnlineValue(model, L"*ZQSizeName");
    EXPECT_EQ(session.ApplySizeName(L"A4", String()), 0);
    EXPECT_EQ(OnlineValue(model, L"*ZQSizeName"), sizeName);
    KeyValuePairList chosen;
    ASSERT_GE(session.GetPaperCatalogKeyValues(entry, chosen), 0);
    for (const StringPair& p : chosen) EXPECT_EQ(OnlineValue(model, p.key.wc_str()), p.value) << p.key;

    // The demo's server preset for this device, then a local one.
    std::vector<String> presets;
    session.GetServerPresetNames(presets, true);
    ASSERT_NE(TextList::IndexOf(presets, L"Booklet A4"), -1);
    int32_t kind = 3;
    session.ApplyPreset(L"Booklet A4", false, &kind);
    String name, stamp;
    ASSERT_TRUE(session.GetCommonServerPreset(name, stamp));
    EXPECT_EQ(name, L"Booklet A4");
    EXPECT_FALSE(session.IsServerPresetModified(L"Booklet A4", stamp));
    // The model keeps it as its server preset.
    KeyValuePairList preset;
    kind = 3;
    ASSERT_GE(model.GetTemplateSettings(L"Booklet A4", preset, kind), 0);
    EXPECT_EQ(FindPairValue(preset, L"PageSize"), L"A4");

    ASSERT_EQ(model.AddJobTemplate(L"Local", {StringPair(L"*ZQDuplex", L"DuplexTumble")}, KeyValuePairList()), ZQ_OK);
    kind = 2;
    EXPECT_GE(session.ApplyPreset(L"Local", false, &kind), 0);
    EXPECT_EQ(OnlineValue(model, L"*ZQDuplex"), L"DuplexTumble");
    EXPECT_FALSE(session.GetCommonServerPreset(name, stamp));

    // "Default": the hold queue's defaults over the job entry.
    KeyValuePairList defaults;
    session.GetServerDefaultKeyValues(defaults);
    EXPECT_NE(FindPairValue(defaults, L"*ZQOutProfile"), L"");
    EXPECT_EQ(FindPairValue(defaults, L"*PageSize"), L"");
    EXPECT_GE(session.SetKeyValueList(defaults, false, false), 0);

    // Submitted with "Process and Hold".
    corvane_ctl_clear_log();
    session.SubmitJobsWithAction(4014);
    const std::vector<std::string> actions = OnlineActions();
    ASSERT_EQ(actions.size(), 1u) << CallLog();
    EXPECT_NE(actions[0].find("action=0 "), std::string::npos) << actions[0];
    const QVJob* record = server->Jobs().at(0);
    EXPECT_EQ(FindPairValue(record->m_szSettings, L"*ZQDuplex"), L"DuplexTumble");
  }
  EXPECT_EQ(JobAttribute(t.table, "1001", "ZQDuplex"), "DuplexTumble");
  Remove(index);
}

// The host's job for the first device, as AJobsEditedSettingsReachTheServer hands it in.
int32_t AddHostJob(QVServer* server, const wchar_t* id) {
  KeyValueArray* attributes = nullptr;
  KeyValuePairList hostJob;
  hostJob.push_back(StringPair(L"ID", id));
  hostJob.push_back(StringPair(L"pdl", L"pdf"));
  qvmgr::KeyValueVectorToSdmArray(hostJob, &attributes);
  int32_t job = -1;
  server->AddJob(0, attributes, &job);
  zqsdm::SDMFreeTyped(attributes);
  return job;
}

TEST_F(OnlineSession, SessionsOfOneServerShareItsJobRecords) {
  DemoCopy demo("192.168.10.66");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartServer(demo, SDM_FLAG_FILES | SDM_FLAG_INSTALLABLE, t, s, index);
  ASSERT_NE(server, nullptr);
  ASSERT_EQ(AddHostJob(server, L"1001"), 0);
  ASSERT_EQ(AddHostJob(server, L"1002"), 1);
  int mode = 1;
  {
    QVUISession first(server, &mode, 0, L"first");
    QVUISession second(server, &mode, 0, L"second");
    ASSERT_TRUE(first.IsUsable() && second.IsUsable());
    // A second full start adds no jobs to the session's model.
    first.LoadJobSettings();
    first.LoadJobSettings();
    ASSERT_EQ(first.GetJobManager()->Jobs().size(), 2u);
    ASSERT_NE(first.GetControlInfo()->GetMultiJobInfo(), nullptr);
    EXPECT_EQ(first.GetControlInfo()->GetMultiJobInfo()->GetJobCount(), 2);
    second.LoadJobSettings();

    // The first session gives one job up; the second still holds it.
    first.GetJobManager()->Jobs().pop_back();
    first.UpdateJobs();
    ASSERT_EQ(second.GetJobManager()->Jobs().size(), 2u);
    EXPECT_EQ(second.GetJobManager()->GetJobID(1), L"1002");
    EXPECT_EQ(server->Jobs().size(), 2u);  // the server keeps the record the other session holds
    second.UpdateJobs();
    EXPECT_EQ(server->Jobs().size(), 2u);
  }
  Remove(index);
}

TEST_F(OnlineSession, AFetchThatMeetsALostConnectionKeepsTheCachedData) {
  DemoCopy demo("192.168.10.67");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartServer(demo, SDM_FLAG_FILES | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS, t, s, index);
  ASSERT_NE(server, nullptr);
  ASSERT_EQ(AddHostJob(server, L"1001"), 0);
  int mode = 1;
  {
    QVUISession session(server, &mode, 0, L"fetching");
    ASSERT_TRUE(session.IsUsable());
    EXPECT_TRUE(session.LoadKeyServerData(L"*ZQCurveAdjust"));
    EXPECT_TRUE(session.LoadKeyServerData(L"*ZQUseMaster"));
  }
  zqsdm::CSDMData& cached = server->ServerData();
  ASSERT_FALSE(cached.m_mapCurvePresets.empty());
  ASSERT_FALSE(cached.m_mapDatavaneMasters.empty());
  const std::size_t curves = cached.m_mapCurvePresets.size(), masters = cached.m_mapDatavaneMasters.size();
  corvane_ctl_drop_connection(demo.Address().c_str(), -9);
  {
    QVUISession session(server, &mode, 0, L"after");
    ASSERT_TRUE(session.IsUsable());
    EXPECT_FALSE(session.LoadKeyServerData(L"*ZQCurveAdjust"));
    EXPECT_FALSE(session.LoadKeyServerData(L"*ZQUseMaster"));
  }
  EXPECT_EQ(cached.m_mapCurvePresets.size(), curves);
  EXPECT_EQ(cached.m_mapDatavaneMasters.size(), masters);
  Remove(index);
}

}  // namespace

// The held job carries its id, format and title and, here, its duplex: what
// it does not carry comes from the description, what it carries stands, and
// a setting the model gives a value of its own keeps it.
TEST_F(OnlineSession, ASettingTheJobDoesNotCarryTakesTheDescriptionsDefault) {
  DemoCopy demo("192.168.10.69");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartWithHeldJob(demo, t, s, index);
  ASSERT_NE(server, nullptr);
  server->Jobs().at(0)->m_szSettings.push_back(StringPair(L"ZQDuplex", L"DuplexTumble"));
  for (int mode : {3, 1}) {
    SCOPED_TRACE(mode);
    QVUISession session(server, &mode, 0, L"online");
    ZQControlInfo& model = qvtest::EditModel(session);
    session.LoadJobSettings();
    EXPECT_EQ(OnlineValue(model, L"*ZQDuplex"), L"DuplexTumble");
    EXPECT_EQ(OnlineValue(model, L"*num copies"), L"1");
    EXPECT_EQ(OnlineValue(model, L"*PageSize"), L"Letter");
    EXPECT_EQ(OnlineValue(model, L"*ZQMediaType"), L"Plain");
    StringPair job(L"*ZQMediaType", String());
    ASSERT_GE(model.GetJobValue(0, job), 0);
    EXPECT_EQ(job.value, L"Plain");
    // The printer's default colour mode is not offered on an online server:
    // the first mode it offers.
    std::vector<String> modes;
    ASSERT_GE(model.GetOptionKeys(L"*ZQColorMode", modes), 0);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(OnlineValue(model, L"*ZQColorMode"), modes.front());
    // The margin keeps its value in the model's units (6 mm), never the
    // description's text read in those units.
    EXPECT_EQ(OnlineValue(model, L"*ZQBookMargin"), L"17008");
    // A setting without a default in the description keeps no value.
    EXPECT_TRUE(IsEmptyString(OnlineValue(model, L"*ZQSquareFinishWidth")));
    // The jobs go back to the server record's list for the next session.
    session.SaveJobs();
    session.UpdateJobs();
  }
  Remove(index);
}

// A host that hands in no job: the window's settings show the description's
// defaults.
TEST_F(OnlineSession, WithoutAJobTheSettingsShowTheDescriptionsDefaults) {
  DemoCopy demo("192.168.10.70");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartServer(demo, SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS, t, s, index);
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(server->Jobs().empty());
  for (int mode : {3, 1}) {
    SCOPED_TRACE(mode);
    QVUISession session(server, &mode, 0, L"online");
    ZQControlInfo& model = qvtest::EditModel(session);
    session.LoadJobSettings();
    EXPECT_EQ(OnlineValue(model, L"*num copies"), L"1");
    EXPECT_EQ(OnlineValue(model, L"*ZQDuplex"), L"None");
    EXPECT_EQ(OnlineValue(model, L"*PageSize"), L"Letter");
    EXPECT_EQ(OnlineValue(model, L"*ZQMediaType"), L"Plain");
  }
  Remove(index);
}
