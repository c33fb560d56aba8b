// Job requests through the exports, the wrapper calls and the table of entry
// points, against the demo server's jobs: the job list, a job's settings and
// their save (with the clearing batches in the call log), template uploads,
// page counts, job actions, and a reconnection with new parameters.
#include <unistd.h>

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "framework/ApplicationProcessor.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

// The lines of the log that start with name, in order (a ticket's "done" line
// is not counted again).
std::vector<std::string> LogLines(const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(CallLog());
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, name.size() + 1, name + " ") == 0 && line.compare(0, name.size() + 5, name + " done") != 0)
      lines.push_back(line);
  return lines;
}

// A pair array of the caller's own memory (the shape SDMSaveQuillset reads).
struct Pairs {
  std::vector<std::u16string> texts;
  std::vector<SDMKeyValue> pairs;
  KeyValueArray array{};
  explicit Pairs(std::initializer_list<std::pair<const char*, const char*>> list) {
    texts.reserve(list.size() * 2);
    for (const auto& p : list) {
      texts.push_back(U(p.first));
      texts.push_back(U(p.second));
    }
    for (std::size_t i = 0; i < texts.size(); i += 2)
      pairs.push_back(SDMKeyValue{const_cast<QVChar16*>(texts[i].c_str()), const_cast<QVChar16*>(texts[i + 1].c_str())});
    array.count = pairs.size();
    array.pairs = pairs.data();
  }
};

std::map<std::string, std::string> ToMap(const KeyValueArray* array) {
  std::map<std::string, std::string> out;
  for (const StringPair& p : FromKeyValueArray(array)) out[std::string(p.key.utf8_str())] = std::string(p.value.utf8_str());
  return out;
}

class Jobs : public SdmTest {
 protected:
  void SetUp() override {
    SdmTest::SetUp();
    m_templates = m_temp.File("templates");
    wxFileName::Mkdir(m_templates, 0700, wxPATH_MKDIR_FULL);
    std::vector<String> folders{m_templates};
    SetJobTemplateFolders(&folders);
  }
  void TearDown() override {
    SetJobTemplateFolders(nullptr);
    corvane_ctl_wait_events();
    corvane_ctl_reset();
    SdmTest::TearDown();
  }
  // A blocking start against the server (no files, no polling).
  void Start(DemoCopy& server, Session& s) {
    SDMConnectParams p = Params(server.Address(), Folder(), 0);
    ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
    corvane_ctl_clear_log();
  }
  std::map<std::string, std::string> Settings(void* handle, const char* job) {
    KeyValueArray* out = nullptr;
    EXPECT_EQ(SDMGetQuillset(handle, job, &out), 0);
    auto map = ToMap(out);
    SDMFreeMemory(handle, reinterpret_cast<void**>(&out));
    return map;
  }
  static CSDMToAP* Adapter(void* handle) { return static_cast<CSDMToAP*>(handle); }
  wxString m_templates;
};

TEST_F(Jobs, TheJobListHandsOutOneRecordPerJobInTheServersOrder) {
  DemoCopy server("192.168.10.61");
  Session s;
  Start(server, s);
  SDMJobList* list = nullptr;
  EXPECT_EQ(SDMGetServerJobList(nullptr, &list, 0), SDM_NO_JOB_HANDLE);
  ASSERT_EQ(SDMGetServerJobList(s.handle, &list, 0), 0);
  ASSERT_EQ(SDMBlockTag(list), 'J');
  ASSERT_EQ(list->count, 4u);
  const SDMJobListEntry& first = list->entries[0];
  EXPECT_EQ(Utf8(first.title), "Annual report");
  EXPECT_EQ(Utf8(first.userName), "operator");
  EXPECT_EQ(Utf8(first.jobId), "1001");
  EXPECT_EQ(Utf8(list->entries[2].title), "Flyer");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&list));

  // The server refusing the list, and a lost connection, are failures.
  corvane_ctl_fail_call("JOBM_getJobList", -1, -1, 0);
  corvane_ctl_fail_call("JOBM_getJobListWithSelectedAttributes", -1, -1, 0);
  corvane_ctl_fail_call("JOBM_getNumJobs", -1, -1, 0);
  list = nullptr;
  EXPECT_NE(SDMGetServerJobList(s.handle, &list, 0), 0);
  EXPECT_EQ(list, nullptr);
  corvane_ctl_reset();
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(SDMGetServerJobList(s.handle, &list, 0), 0);
  EXPECT_EQ(list, nullptr);
}

TEST_F(Jobs, SavingEmptiesTheReplacedFamiliesInABatchOfTheirOwnBeforeTheWrite) {
  DemoCopy server("192.168.10.62");
  Session s;
  Start(server, s);
  auto before = Settings(s.handle, "1001");
  EXPECT_EQ(before["MM_A1"], "ZQMediaType=Coated");

  Pairs pairs{{"Copies", "5"}, {"RangeNum1", "3-4"}};
  ASSERT_EQ(SDMSaveQuillset(s.handle, U("1001").c_str(), &pairs.array), 0);
  auto writes = LogLines("JOBM_setJobAttributes");
  ASSERT_EQ(writes.size(), 2u) << CallLog();
  EXPECT_NE(writes[0].find("keys=MM_A1,RangeNum1,ZQMMInUse ->"), std::string::npos) << writes[0];
  EXPECT_NE(writes[1].find("keys=Copies,RangeNum1 ->"), std::string::npos) << writes[1];

  auto after = Settings(s.handle, "1001");
  EXPECT_EQ(after["Copies"], "5");
  EXPECT_EQ(after["RangeNum1"], "3-4");
  EXPECT_EQ(after["MM_A1"], "");
  EXPECT_EQ(after["ZQMMInUse"], "");
  EXPECT_EQ(after["Notes1"], "Cover on 300 g");  // outside every family

  // A job without any family key: only the final write.
  corvane_ctl_clear_log();
  Pairs flyer{{"Copies", "2"}};
  ASSERT_EQ(SDMSaveQuillset(s.handle, U("1003").c_str(), &flyer.array), 0);
  EXPECT_EQ(LogLines("JOBM_setJobAttributes").size(), 1u);

  EXPECT_EQ(SDMSaveQuillset(nullptr, U("1001").c_str(), &pairs.array), SDM_INVALID);
  EXPECT_EQ(SDMSaveQuillset(s.handle, nullptr, &pairs.array), SDM_INVALID);
}

TEST_F(Jobs, AFailedClearFailsTheSaveAndNothingElseIsWritten) {
  DemoCopy server("192.168.10.63");
  Session s;
  Start(server, s);
  corvane_ctl_fail_call("JOBM_setJobAttributes", -1, 1, 0);
  Pairs pairs{{"Copies", "5"}};
  EXPECT_NE(SDMSaveQuillset(s.handle, U("1001").c_str(), &pairs.array), 0);
  EXPECT_EQ(LogLines("JOBM_setJobAttributes").size(), 1u) << CallLog();
  EXPECT_EQ(Settings(s.handle, "1001")["Copies"], "10");
}

TEST_F(Jobs, AClearThatHadToConnectWritesBeforeItDisconnects) {
  DemoCopy server("192.168.10.64");
  Session s;
  Start(server, s);
  // The processor's connection is gone while the session still counts as ready.
  zqn_ap_internal_framework::CApplicationProcessor::Instance()->DisconnectServer(server.Address(), true);
  corvane_ctl_clear_log();
  ASSERT_EQ(Adapter(s.handle)->ClearMixedMediaAttributes("1001"), 0);
  std::string log = CallLog();
  size_t write = log.find("JOBM_setJobAttributes job=1001 count=3 keys=MM_A1,RangeNum1,ZQMMInUse -> 0");
  size_t disconnect = log.rfind("INIT_disconnect");
  ASSERT_NE(write, std::string::npos) << log;
  ASSERT_NE(disconnect, std::string::npos) << log;
  EXPECT_LT(write, disconnect) << log;
}

TEST_F(Jobs, GettingSettingsReconnectsOnceWithTheStoredLogin) {
  DemoCopy server("192.168.10.65");
  Session s;
  Start(server, s);
  zqn_ap_internal_framework::CApplicationProcessor::Instance()->DisconnectServer(server.Address(), true);
  corvane_ctl_clear_log();
  auto settings = Settings(s.handle, "1001");
  EXPECT_EQ(settings["Copies"], "10");
  EXPECT_EQ(corvane_ctl_call_count("INIT_connectUTF8") + corvane_ctl_call_count("ZQNM_connectUTF8"), 1);
  KeyValueArray* out = nullptr;
  EXPECT_NE(SDMGetQuillset(s.handle, "9999", &out), 0);  // no such job
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(SDMGetQuillset(s.handle, nullptr, &out), SDM_INVALID);
}

TEST_F(Jobs, OnlyATemplateInsideTheTemplateFoldersIsUploaded) {
  DemoCopy server("192.168.10.66");
  Session s;
  Start(server, s);
  const wxString inside = m_templates + "/Booklet.tmpl";
  qvtest::WriteFile(inside, "template");
  const wxString outside = m_temp.File("secret.txt");
  qvtest::WriteFile(outside, "not for the server");
  const wxString link = m_templates + "/link.tmpl";
  ASSERT_EQ(symlink(outside.utf8_str(), link.utf8_str()), 0);
  const wxString dotted = m_templates + "/../secret.txt";

  struct Case {
    wxString path;
    bool sent;
  } cases[] = {{outside, false}, {link, false}, {dotted, false}, {inside, true}};
  int round = 0;
  for (const Case& c : cases) {
    corvane_ctl_clear_log();
    std::string value = std::string(c.path.utf8_str());
    std::string layout = "layout" + std::to_string(++round);  // a changed imposition every time
    Pairs pairs{{"ZQImpLayout", layout.c_str()}, {"ZQTemplatePath", value.c_str()}};
    ASSERT_EQ(SDMSaveQuillset(s.handle, U("1001").c_str(), &pairs.array), 0);
    auto puts = LogLines("FT_putFile");
    if (c.sent) {
      ASSERT_EQ(puts.size(), 1u) << c.path;
      EXPECT_NE(puts[0].find("remote=/not-scsi0/spool/jobconf/job7.impinfo"), std::string::npos) << puts[0];
    } else {
      EXPECT_TRUE(puts.empty()) << c.path;
    }
  }
  // The imposition unchanged: nothing is touched.
  corvane_ctl_clear_log();
  std::string value = std::string(inside.utf8_str());
  Pairs same{{"ZQImpLayout", "layout4"}, {"ZQTemplatePath", value.c_str()}};
  ASSERT_EQ(SDMSaveQuillset(s.handle, U("1001").c_str(), &same.array), 0);
  EXPECT_TRUE(LogLines("FT_putFile").empty());
  EXPECT_TRUE(LogLines("FT_delete").empty());
}

TEST_F(Jobs, TheDefaultTemplateDeletesTheJobsFileOnlyWhenItsQueueIdIsKnown) {
  DemoCopy server("192.168.10.67");
  Session s;
  Start(server, s);
  Pairs pairs{{"ZQImposeTemplate", "DefTemplateOpt"}};
  ASSERT_EQ(SDMSaveQuillset(s.handle, U("1001").c_str(), &pairs.array), 0);
  auto deletes = LogLines("FT_delete");
  ASSERT_EQ(deletes.size(), 1u) << CallLog();
  EXPECT_NE(deletes[0].find("remote=/not-scsi0/spool/jobconf/job7.impinfo"), std::string::npos);

  // Job 1003 has no queue id: no path from -1, nothing deleted.
  corvane_ctl_clear_log();
  ASSERT_EQ(SDMSaveQuillset(s.handle, U("1003").c_str(), &pairs.array), 0);
  EXPECT_EQ(corvane_ctl_call_count("ZQNM_getPQMId"), 1);
  EXPECT_TRUE(LogLines("FT_delete").empty()) << CallLog();
  EXPECT_EQ(CallLog().find("job-1.impinfo"), std::string::npos);

  // "CustomImposeTemplate" and its path are not written to the job.
  corvane_ctl_clear_log();
  Pairs custom{{"ZQImposeTemplate", "CustomImposeTemplate"}, {"ZQTemplatePath", "/x"}, {"Copies", "4"}};
  ASSERT_EQ(SDMSaveQuillset(s.handle, U("1003").c_str(), &custom.array), 0);
  auto writes = LogLines("JOBM_setJobAttributes");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].find("count=1 keys=Copies ->"), std::string::npos) << writes[0];
}

TEST_F(Jobs, ServerFileTransfersReportTheServersAnswer) {
  DemoCopy server("192.168.10.68");
  Session s;
  Start(server, s);
  const wxString local = m_temp.File("upload.bin");
  qvtest::WriteFile(local, "bytes");
  std::u16string from = qvtext::ToUtf16(local), to = U("/not-scsi0/OPD/upload.bin");
  ASSERT_EQ(SDMPutServerFile(s.handle, from.c_str(), to.c_str(), 1), 0);
  EXPECT_TRUE(Adapter(s.handle)->FileExists(to.c_str()));
  ASSERT_EQ(Adapter(s.handle)->DeleteServerFile(to.c_str()), 0);
  EXPECT_FALSE(Adapter(s.handle)->FileExists(to.c_str()));
  std::u16string missing = qvtext::ToUtf16(m_temp.File("missing.bin"));
  EXPECT_EQ(SDMPutServerFile(s.handle, missing.c_str(), to.c_str(), 1), SDM_PLAIN_FAILURE);
  corvane_ctl_fail_call("FT_delete", -1, 1, 0);
  EXPECT_EQ(Adapter(s.handle)->DeleteServerFile(to.c_str()), SDM_PLAIN_FAILURE);
  EXPECT_EQ(SDMPutServerFile(nullptr, from.c_str(), to.c_str(), 1), SDM_INVALID);
}

TEST_F(Jobs, PageCountsFollowTheOriginalPageCountOfEvenJobs) {
  DemoCopy server("192.168.10.69");
  Session s;
  Start(server, s);
  Table t(25);
  Adapter(s.handle)->FillFunctionTable(t.table);
  auto pages = TableEntry<kSlotGetJobPageCount>(t.table);
  struct Case {
    const char* job;
    const char* original;  // null: no attribute
    int32_t expected;
  } cases[] = {{"1003", nullptr, 2}, {"1003", "1", 1}, {"1003", "4", 2}, {"1003", "x", 2}, {"1001", "1", 3}};
  for (const Case& c : cases) {
    if (c.original) {
      Pairs p{{"OrigPageCount", c.original}};
      ASSERT_EQ(SDMSetJobAttributes(s.handle, U(c.job).c_str(), &p.array), 0);
    }
    int32_t count = -5;
    ASSERT_EQ(pages(s.handle, U(c.job).c_str(), &count), 0) << c.job;
    EXPECT_EQ(count, c.expected) << c.job << " " << (c.original ? c.original : "-");
  }
  int32_t count = -5;
  corvane_ctl_fail_call("JOBM_getNumPages", -1, -1, 0);
  corvane_ctl_fail_call("JOBM_getPreviewFilename", -1, -1, 0);
  corvane_ctl_fail_call("JOBM_getPreview", -1, -1, 0);
  EXPECT_NE(pages(s.handle, U("1003").c_str(), &count), 0);
  EXPECT_EQ(count, -5);  // never written on failure
  EXPECT_EQ(pages(nullptr, U("1003").c_str(), &count), SDM_INVALID);
}

TEST_F(Jobs, APreviewGoesToTheCallersPathOrOneOfItsOwn) {
  DemoCopy server("192.168.10.73");
  Session s;
  Start(server, s);
  Table t(25);
  Adapter(s.handle)->FillFunctionTable(t.table);
  auto preview = TableEntry<kSlotGetJobPreview>(t.table);
  QVChar16* path = nullptr;
  int32_t rotation = -1;
  ASSERT_EQ(preview(s.handle, U("1001").c_str(), 1, &path, &rotation), 0) << CallLog();
  ASSERT_NE(path, nullptr);
  String chosen = qvtext::FromUtf16(path);
  EXPECT_TRUE(chosen.EndsWith("1001_1.jpg")) << chosen;
  EXPECT_TRUE(wxFileExists(chosen)) << chosen;
  EXPECT_TRUE(rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270) << rotation;
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&path));

  std::u16string mine = qvtext::ToUtf16(m_temp.File("mine.jpg"));
  QVChar16* given = const_cast<QVChar16*>(mine.c_str());
  ASSERT_EQ(preview(s.handle, U("1001").c_str(), 0, &given, &rotation), 0);
  EXPECT_EQ(given, mine.c_str());  // not handed back
  EXPECT_TRUE(wxFileExists(m_temp.File("mine.jpg")));
  path = nullptr;
  EXPECT_NE(preview(s.handle, U("1001").c_str(), 9, &path, &rotation), 0);
  EXPECT_EQ(path, nullptr);
  EXPECT_EQ(preview(s.handle, U("1001").c_str(), 0, nullptr, &rotation), SDM_INVALID);
}

TEST_F(Jobs, JobActionsRunOnTheUsersSessionAndReportTheServersAnswer) {
  DemoCopy server("192.168.10.70");
  Session s;
  Start(server, s);
  Table t(25);
  Adapter(s.handle)->FillFunctionTable(t.table);
  auto act = TableEntry<kSlotPerformJobAction>(t.table);
  // The server refusing the action is reported.
  corvane_ctl_fail_call("JOBM_performAction", -1, 1, 0);
  EXPECT_NE(act(s.handle, U("1003").c_str(), 5, 1), 0);
  corvane_ctl_clear_log();
  const int logins = corvane_ctl_call_count("INIT_connectUTF8") + corvane_ctl_call_count("ZQNM_connectUTF8");
  ASSERT_EQ(act(s.handle, U("1003").c_str(), 8, 1), 0);
  auto actions = LogLines("JOBM_performAction");
  ASSERT_EQ(actions.size(), 1u) << CallLog();
  EXPECT_NE(actions[0].find("action=1 count=1"), std::string::npos) << actions[0];
  EXPECT_EQ(corvane_ctl_call_count("INIT_connectUTF8") + corvane_ctl_call_count("ZQNM_connectUTF8"), logins);

  // Action 7: the first action, then the one for 8.
  corvane_ctl_clear_log();
  ASSERT_EQ(act(s.handle, U("1001").c_str(), 7, 1), 0);
  actions = LogLines("JOBM_performAction");
  ASSERT_EQ(actions.size(), 2u) << CallLog();
  EXPECT_NE(actions[0].find("action=0 "), std::string::npos) << actions[0];
  EXPECT_NE(actions[1].find("action=1 "), std::string::npos) << actions[1];

  // An archived job is restored first (its archive mark in any case).
  corvane_ctl_clear_log();
  Pairs archived{{"is archived?", "YES"}};
  ASSERT_EQ(SDMSetJobAttributes(s.handle, U("1002").c_str(), &archived.array), 0);
  ASSERT_EQ(SDMJobAction(s.handle, U("1002").c_str(), 8), 0);
  std::string log = CallLog();
  ASSERT_NE(log.find("JOBM_unarchiveJob"), std::string::npos) << log;
  EXPECT_LT(log.find("JOBM_unarchiveJob"), log.find("JOBM_performAction")) << log;

  // A lost connection is a failure, never 0.
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(act(s.handle, U("1001").c_str(), 5, 1), 0);
}

TEST_F(Jobs, PrintPrintsAndDeleteDeletesAtTheServer) {
  DemoCopy server("192.168.10.75");
  Session s;
  Start(server, s);
  auto status = [&](const char* job) {
    QVChar16* value = nullptr;
    int32_t rc = SDMGetJobAttribute(s.handle, U(job).c_str(), U("status").c_str(), &value);
    std::string text = rc == 0 ? Utf8(value) : "rc " + std::to_string(rc);
    SDMFreeMemory(s.handle, reinterpret_cast<void**>(&value));
    return text;
  };
  ASSERT_EQ(SDMJobAction(s.handle, U("1001").c_str(), 8), 0) << CallLog();
  EXPECT_EQ(status("1001"), "printing");
  ASSERT_EQ(SDMJobAction(s.handle, U("1003").c_str(), 6), 0) << CallLog();
  EXPECT_EQ(status("1003"), "processed");
  ASSERT_EQ(SDMJobAction(s.handle, U("1003").c_str(), 5), 0) << CallLog();
  EXPECT_NE(status("1003").rfind("rc ", 0), std::string::npos);  // gone
  EXPECT_EQ(status("1001"), "printing");                          // the other job stays
  ASSERT_EQ(SDMJobAction(s.handle, U("1001").c_str(), 13), 0) << CallLog();
  EXPECT_NE(status("1001").rfind("rc ", 0), std::string::npos);
  // Deleting a job that is gone is the server's refusal, not success.
  EXPECT_NE(SDMJobAction(s.handle, U("1003").c_str(), 5), 0);
}

TEST_F(Jobs, AnActionOnSeveralJobsIsOneRequestForTheList) {
  DemoCopy server("192.168.10.74");
  Session s;
  Start(server, s);
  std::u16string a = U("1001"), b = U("1003");
  const QVChar16* ids[] = {a.c_str(), b.c_str()};
  ASSERT_EQ(Adapter(s.handle)->PerformJobsAction(ids, 8, true, 2), 0);
  auto actions = LogLines("JOBM_performAction");
  ASSERT_EQ(actions.size(), 1u) << CallLog();
  EXPECT_NE(actions[0].find("action=1 count=2"), std::string::npos) << actions[0];

  // The press-queue actions go job by job; an empty list asks nothing.
  corvane_ctl_clear_log();
  EXPECT_EQ(Adapter(s.handle)->PerformJobsAction(nullptr, 18, true, 0), 0);
  EXPECT_EQ(corvane_ctl_call_count("JOBM_recallAndRerip"), 0);
  EXPECT_EQ(Adapter(s.handle)->PerformJobsAction(ids, 19, true, 2), 0) << CallLog();
  EXPECT_EQ(LogLines("JOBM_recallAndRerip").size(), 2u) << CallLog();

  corvane_ctl_fail_call("JOBM_performAction", -1, -1, 0);
  EXPECT_NE(Adapter(s.handle)->PerformJobsAction(ids, 5, true, 2), 0);
  EXPECT_EQ(Adapter(s.handle)->PerformJobsAction(nullptr, 5, true, 2), SDM_INVALID);
}

TEST_F(Jobs, SingleAttributesAndNamedValues) {
  DemoCopy server("192.168.10.71");
  Session s;
  Start(server, s);
  QVChar16* value = nullptr;
  ASSERT_EQ(SDMGetJobAttribute(s.handle, U("1001").c_str(), U("Copies").c_str(), &value), 0);
  EXPECT_EQ(Utf8(value), "10");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&value));
  EXPECT_EQ(SDMGetJobAttribute(s.handle, U("1001").c_str(), U("NoSuchKey").c_str(), &value), SDM_PLAIN_FAILURE);

  std::u16string names[] = {U("title"), U("NoSuchKey"), U("Copies")};
  const QVChar16* list[] = {names[0].c_str(), names[1].c_str(), names[2].c_str()};
  KeyValueArray* out = nullptr;
  ASSERT_EQ(SDMGetJobAttributeValues(s.handle, "1001", 3, list, &out), 0);
  auto map = ToMap(out);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&out));
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map["title"], "Annual report");

  Pairs empty{};
  EXPECT_EQ(SDMSetJobAttributes(s.handle, U("1001").c_str(), &empty.array), SDM_PLAIN_FAILURE);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  Pairs one{{"Copies", "1"}};
  EXPECT_EQ(SDMSetJobAttributes(s.handle, U("1001").c_str(), &one.array), SDM_PLAIN_FAILURE);
}

TEST_F(Jobs, AHandleMadeWithoutAStartConnectsLaterWithNewParameters) {
  DemoCopy server("192.168.10.72");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  void* handle = nullptr;
  ASSERT_EQ(SDMCreate(&p, &handle), 0);
  QVChar16* xml = nullptr;
  EXPECT_EQ(SDMGetServerData(handle, &xml), SDM_NOT_CONNECTED);

  SDMConnectRecord record;
  std::memset(&record, 0, sizeof record);
  std::strncpy(record.tempFolder, Folder().c_str(), sizeof record.tempFolder - 1);
  std::strncpy(record.locale, "en", sizeof record.locale - 1);
  std::strncpy(record.encoding, "ISO8859_1", sizeof record.encoding - 1);
  record.requestLimit = 64;
  SDMInitStatus status{};
  ASSERT_EQ(SDMConnect(handle, &record, "admin", "demo-admin", &status), 0);
  ASSERT_TRUE(WaitFor([&] { return __atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0; }));
  EXPECT_EQ(status.progress, 100);
  EXPECT_EQ(Adapter(handle)->State(), 2);
  ASSERT_EQ(SDMGetServerData(handle, &xml), 0);
  SDMFreeMemory(handle, reinterpret_cast<void**>(&xml));

  EXPECT_EQ(SDMDisconnect(handle), 0);
  EXPECT_EQ(Adapter(handle)->State(), 0);
  // A blocking reconnection waits for its result.
  ASSERT_EQ(SDMConnect(handle, &record, "admin", "demo-admin", nullptr), 0);
  EXPECT_EQ(Adapter(handle)->State(), 2);
  // A refused login reports failure.
  EXPECT_EQ(SDMDisconnect(handle), 0);
  EXPECT_NE(SDMConnect(handle, &record, "admin", "wrong", nullptr), 0);
  EXPECT_EQ(Adapter(handle)->State(), 3);
  EXPECT_EQ(SDMDestroy(handle), 0);

  EXPECT_EQ(SDMCreate(&p, nullptr), SDM_INVALID);
  EXPECT_EQ(SDMConnect(nullptr, &record, "a", "b", nullptr), SDM_INVALID);
  EXPECT_EQ(SDMDisconnect(nullptr), SDM_INVALID);
  EXPECT_EQ(SDMDestroy(nullptr), SDM_INVALID);
}

}  // namespace
