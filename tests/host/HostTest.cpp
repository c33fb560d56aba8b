// A driver host's test of libqv2.so: the library is loaded by its path and
// reached through its exports only. HostHeadless cases need no display;
// HostWindows cases run the modal and embedded roads under Xvfb with real
// key presses and save pictures.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "demo/HostDriver.h"
#include "demo/HostInput.h"

using qvhost::Library;

namespace {

// Never unloaded before the process ends, so leaks stay readable.
Library& g_lib = *new Library;
std::string g_root;  // the test's private folder

std::string Folder(const std::string& name) {
  const std::string path = g_root + "/" + name;
  mkdir(path.c_str(), 0700);
  return path;
}

#define FN(name) QVHOST_FN(g_lib, name)
// For the names a test class also has (Run).
#define GLOBAL_FN(name) (g_lib.Get<decltype(::name)>(#name))

QVJobRecord Job(const char* title, uint32_t flags = 0) {
  QVJobRecord job;
  std::memset(&job, 0, sizeof job);
  std::strncpy(job.title, title, sizeof job.title - 1);
  job.flags = flags;
  return job;
}

}  // namespace

// One server started over the simulated demo server for the whole suite,
// with one job handed in; every test ends the sessions it began.
class ServerFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_data = new qvhost::ServerData(g_lib);
    std::string error;
    if (!s_data->Start("192.168.10.20", "admin", "demo-admin", Folder("download"), 60, error)) {
      s_error = error;
      return;
    }
    if (FN(QV1_1BeginSession)(s_data->Table(), &s_server) != 0) s_error = "QV1_1BeginSession failed";
  }
  static void TearDownTestSuite() {
    FN(QV1_1EndSession)(s_server);
    delete s_data;
    s_data = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_error.empty()) << s_error;
    ASSERT_EQ(FN(QV1_1IsServerReady)(s_server), 1);
    m_server = s_server;
    // A host hands its job in before each session; after an ended session
    // the server starts a new job list.
    KeyValueArray* job = qvhost::MakeArray(g_lib, {{"ID", "job-1"}, {"title", "Brochure"}, {"ZQDuplex", "None"}});
    FN(QV1_1SetJobKeyValues)(s_server, job);
    qvhost::FreeArray(g_lib, job);
  }
  void TearDown() override {
    for (int i = 0; i < 10; ++i) FN(QV1_1DeleteUISession)(i);
  }
  // The pairs of job 0 as the host reads them back, and its id.
  std::map<std::string, std::string> JobValues(std::string* id = nullptr) {
    QVChar16* jobId = nullptr;
    KeyValueArray* pairs = nullptr;
    EXPECT_EQ(FN(QV1_1GetJobKeyValues)(m_server, 0, &jobId, &pairs), 0);
    if (id) *id = qvhost::Utf8(jobId);
    void* block = jobId;
    FN(QV1_1Free)(&block);
    return qvhost::TakeArray(g_lib, pairs);
  }
  // The session's settings of the job, as QV2GetQuillset hands them out.
  std::map<std::string, std::string> SessionValues(int32_t session) {
    std::string id;
    JobValues(&id);
    KeyValueArray* out = nullptr;
    EXPECT_EQ(FN(QV2GetQuillset)(session, qvhost::U16(id).c_str(), &out), 0);
    return qvhost::TakeArray(g_lib, out);
  }

  static qvhost::ServerData* s_data;
  static uint64_t s_server;
  static std::string s_error;
  uint64_t m_server = 0;
};
qvhost::ServerData* ServerFixture::s_data = nullptr;
uint64_t ServerFixture::s_server = 0;
std::string ServerFixture::s_error;

// Neither a UI session nor a window can be begun for the server: -1 and 1.
void ExpectNoSession(uint64_t server) {
  QVJobRecord job = Job("refused");
  int32_t session = 7;
  EXPECT_EQ(FN(QV1_1BeginUISession)(server, &job, QV_HOST_DRIVER, &session), 1);
  EXPECT_EQ(session, -1);
  int32_t result = 5;
  EXPECT_EQ(FN(QV1_1OpenUI)(server, &job, QV_HOST_DRIVER, 0, &result), 1);
  EXPECT_EQ(result, 1);
}

// ---- headless ----------------------------------------------------------------------------

TEST(HostHeadless, AllocatorRefusesBadArguments) {
  void* block = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(FN(QV1_1Alloc)(&block, 0), 1);
  EXPECT_EQ(block, reinterpret_cast<void*>(0x1));  // untouched
  EXPECT_EQ(FN(QV1_1Alloc)(nullptr, 8), 1);
  block = nullptr;
  ASSERT_EQ(FN(QV1_1Alloc)(&block, 32), 0);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, 32);
  EXPECT_EQ(FN(QV1_1Free)(&block), 0);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(FN(QV1_1Free)(&block), 1);
  EXPECT_EQ(FN(QV1_1Free)(nullptr), 1);
  // A block freed already, or an address that is no block: refused, left alone.
  ASSERT_EQ(FN(QV1_1Alloc)(&block, 32), 0);
  void* copy = block;
  EXPECT_EQ(FN(QV1_1Free)(&block), 0);
  EXPECT_EQ(FN(QV1_1Free)(&copy), 1);
  alignas(16) unsigned char stranger[64] = {};
  void* other = stranger + 16;
  EXPECT_EQ(FN(QV1_1Free)(&other), 1);
  EXPECT_EQ(other, stranger + 16);
}

// A server-data handle ended once is refused by the exports, ended twice
// too, and so is an address that names no handle: 7100 (7110 for the job
// list, 0 for the truth values), nothing of it read.
TEST(HostHeadless, ServerDataHandlesThatAreNotLiveAreRefused) {
  SDMConnectParams p;
  std::memset(&p, 0, sizeof p);  // no server: the offline start
  std::strncpy(p.tempFolder, Folder("offline").c_str(), sizeof p.tempFolder - 1);
  void* ended = nullptr;
  ASSERT_EQ(FN(SDMInitialize)(&p, nullptr, nullptr, &ended), 0);
  QVChar16* text = nullptr;
  ASSERT_EQ(FN(SDMGetServerConnectionXML)(ended, &text), 0);
  void* block = text;
  EXPECT_EQ(FN(SDMFreeMemory)(ended, &block), 0);
  EXPECT_EQ(FN(SDMTerminate)(ended), 0);
  alignas(16) unsigned char stranger[512] = {};
  for (void* handle : {ended, static_cast<void*>(stranger)}) {
    EXPECT_EQ(FN(SDMTerminate)(handle), 7100);
    EXPECT_EQ(FN(SDMGetServerIp)(handle, &text), 7100);
    EXPECT_EQ(FN(SDMGetServerData)(handle, &text), 7100);
    EXPECT_EQ(FN(SDMSetUserData)(handle, nullptr), 7100);
    EXPECT_EQ(FN(SDMFreeMemory)(handle, &block), 7100);
    EXPECT_EQ(FN(SDMGetServerFeatureValue)(handle, nullptr, &text), 0);
    SDMJobList* jobs = nullptr;
    EXPECT_EQ(FN(SDMGetServerJobList)(handle, &jobs, 0), 7110);
  }
  EXPECT_EQ(std::count(std::begin(stranger), std::end(stranger), 0), 512);
}

// The embedding calls refuse a host record that Term freed already and an
// address that is no record: 0, nothing read or freed, the toolkit's
// reference not released twice.
TEST(HostHeadless, EmbeddingCallsRefuseARecordThatIsNotLive) {
  QVHostRecord* ended = GLOBAL_FN(Init)();
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(GLOBAL_FN(Term)(ended), 1);
  alignas(16) unsigned char stranger[256] = {};
  for (QVHostRecord* record : {ended, reinterpret_cast<QVHostRecord*>(stranger)}) {
    EXPECT_EQ(GLOBAL_FN(Init2)(record, 42), 0);
    EXPECT_EQ(GLOBAL_FN(Run)(record, 0, nullptr, QV_HOST_EMBEDDED, nullptr, nullptr), 0);
    EXPECT_EQ(GLOBAL_FN(Term2)(record), 0);
    EXPECT_EQ(GLOBAL_FN(Term)(record), 0);
  }
  EXPECT_EQ(std::count(std::begin(stranger), std::end(stranger), 0), 256);
}

TEST(HostHeadless, ServerIndicesAreReusedAndAFailedServerGetsNoSession) {
  // A server without a table fails its start-up but keeps its index.
  uint64_t a = 99, b = 99, c = 99, d = 99, e = 99;
  EXPECT_EQ(FN(QV1_1BeginSession)(nullptr, &a), 1);
  EXPECT_EQ(FN(QV1_1BeginSession)(nullptr, &b), 1);
  EXPECT_EQ(FN(QV1_1BeginSession)(nullptr, &c), 1);
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, a + 2);
  EXPECT_EQ(FN(QV1_1EndSession)(b), 0);
  EXPECT_EQ(FN(QV1_1BeginSession)(nullptr, &d), 1);
  EXPECT_EQ(d, b);
  EXPECT_EQ(FN(QV1_1BeginSession)(nullptr, &e), 1);
  EXPECT_EQ(e, c + 1);
  ExpectNoSession(a);
  for (uint64_t i : {a, c, d, e}) FN(QV1_1EndSession)(i);
  // An index that names no server.
  EXPECT_EQ(FN(QV1_1IsServerReady)(12345), 0);
  EXPECT_EQ(FN(QV1_1EndSession)(12345), 0);
  EXPECT_EQ(FN(QV1_1SetJobControlsSettings)(12345, nullptr), 1);
  EXPECT_EQ(FN(QV1_1ValidateSettings)(12345), 0);
  EXPECT_EQ(FN(QV1_1UnRegisterNotificationList)(12345), 1);
  EXPECT_EQ(FN(QV1_1DeleteUISession)(-1), 0);
  EXPECT_EQ(FN(QV1_1DeleteUISession)(10), 0);
  EXPECT_EQ(FN(QVSaveJobs)(4), 0);
}

TEST(HostHeadless, NotificationRecords) {
  EXPECT_EQ(FN(QV1_1CreateNotificationList)(nullptr), 1);
  QVNotificationRecord* record = nullptr;
  ASSERT_EQ(FN(QV1_1CreateNotificationList)(&record), 0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->userData, nullptr);
  EXPECT_EQ(record->callback, nullptr);
  EXPECT_EQ(FN(QV1_1RegisterNotificationList)(424242, record), 1);
  EXPECT_EQ(FN(QV1_1DestroyNotificationList)(&record), 0);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(FN(QV1_1DestroyNotificationList)(&record), 1);
  EXPECT_EQ(FN(QV1_1DestroyNotificationList)(nullptr), 1);
}

TEST(HostHeadless, PopUpMenuKeysOutsideTheSimplifiedEdition) {
  QVChar16** keys = reinterpret_cast<QVChar16**>(0x1);
  int32_t count = -7;
  EXPECT_EQ(FN(QV1_1GetBriskDriverPopUpMenuKeys)(nullptr, &keys, &count), 1);
  EXPECT_EQ(keys, reinterpret_cast<QVChar16**>(0x1));
  EXPECT_EQ(count, -7);
}

class HostHeadlessServer : public ServerFixture {};

TEST_F(HostHeadlessServer, TenSessionsThenTheEleventhIsRefused) {
  QVJobRecord job = Job("ten");
  int32_t slots[10];
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &slots[i]), 0) << i;
    EXPECT_EQ(slots[i], i);
  }
  ExpectNoSession(m_server);
  // Every earlier session still answers.
  const std::u16string key = qvhost::U16("*ZQDuplex");
  for (int i = 0; i < 10; ++i) {
    QVChar16* current = nullptr;
    QVChar16* name = nullptr;
    KeyValueArray* options = nullptr;
    ASSERT_EQ(FN(QVGetControlInfo)(i, key.c_str(), &current, &options, &name), 0) << i;
    EXPECT_EQ(qvhost::Utf8(name), "Duplex");
    EXPECT_GE(qvhost::TakeArray(g_lib, options).size(), 3u);
    void* b = current;
    FN(QV1_1Free)(&b);
    b = name;
    FN(QV1_1Free)(&b);
  }
  // A freed slot is handed out again.
  EXPECT_EQ(FN(QV1_1DeleteUISession)(3), 0);
  int32_t again = -1;
  EXPECT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &again), 0);
  EXPECT_EQ(again, 3);
}

// The job record's unit is the session's (the window's custom size takes it:
// the host road's custom size test); the job the host reads back keeps the
// pairs it handed in, without unit keys of the session's.
TEST_F(HostHeadlessServer, TheJobRecordsUnitStaysInTheSessionAndTheHostsJobKeepsItsPairs) {
  const std::map<std::string, std::string> handedIn = JobValues();
  for (uint32_t flags : {0x1000u, 0x2000u, 0x3000u, 0u, 0x1000u | 0x4u}) {
    QVJobRecord job = Job("units", flags);
    int32_t session = -1;
    ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
    EXPECT_EQ(JobValues(), handedIn) << "flags " << flags;
    FN(QV1_1DeleteUISession)(session);
  }
}

TEST_F(HostHeadlessServer, ConstraintQuestionKeepsTheCallersTextsAndItsSlot) {
  const std::u16string key = qvhost::U16("*ZQDuplex"), value = qvhost::U16("DuplexTumble");
  // The host's own texts (not the library's blocks): the call copies them.
  QVChar16* pair[2] = {const_cast<QVChar16*>(key.c_str()), const_cast<QVChar16*>(value.c_str())};
  EXPECT_EQ(FN(IsKeyValueConstrained)(m_server, nullptr, QV_HOST_DRIVER, pair, 0, 0), 0);
  // Shown (no window can be made here): the session it began is gone again.
  EXPECT_EQ(FN(IsKeyValueConstrained)(m_server, nullptr, QV_HOST_DRIVER, pair, 0, 1), 0);
  EXPECT_EQ(qvhost::Utf8(pair[0]), "*ZQDuplex");
  QVJobRecord job = Job("slot");
  int32_t session = -1;
  EXPECT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  EXPECT_EQ(session, 0);
}

// Without the window the question is about the handed-in job's own values,
// for every host, and a later job finds none of an earlier one's.
TEST_F(HostHeadlessServer, ConstraintQuestionIsAboutTheHandedInJob) {
  for (const char* type : {"Transparency", "Plain"}) {
    KeyValueArray* job = qvhost::MakeArray(g_lib, {{"ID", "media"}, {"title", "Slides"}, {"ZQMediaType", type}});
    FN(QV1_1SetJobKeyValues)(m_server, job);
    qvhost::FreeArray(g_lib, job);
  }
  uint64_t count = 0;
  ASSERT_EQ(FN(QV1_1GetJobCount)(m_server, &count), 0);
  ASSERT_GE(count, 3u);
  const int32_t jobs = static_cast<int32_t>(count), transparency = jobs - 2, plain = jobs - 1;
  const auto ask = [&](int32_t hostMode, const char* key, const char* option, int32_t job) {
    std::u16string k = qvhost::U16(key), o = qvhost::U16(option);
    QVChar16* pair[2] = {k.data(), o.data()};
    return FN(IsKeyValueConstrained)(m_server, nullptr, hostMode, pair, job, 0);
  };
  // The driver, the embedded driver, VP and OPD.
  for (int32_t mode : {QV_HOST_DRIVER, QV_HOST_EMBEDDED, 5, QV_HOST_OPD}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(ask(mode, "ZQMediaWeight", "177-300", transparency), 1);
    EXPECT_EQ(ask(mode, "ZQMediaWeight", "177-300", plain), 0);
    EXPECT_EQ(ask(mode, "*ZQMediaWeight", "177-300", transparency), 1);
    EXPECT_EQ(ask(mode, "ZQMediaWeight", "60-90", transparency), 0);
    EXPECT_EQ(ask(mode, "ZQMediaWeight", "177-300", -1), 0);
    EXPECT_EQ(ask(mode, "ZQMediaWeight", "177-300", jobs), 0);
  }
}

TEST_F(HostHeadlessServer, JobTextsAreReadWithinTheirFields) {
  // A title that fills its 256 bytes without a terminator, and the host
  // text right after the reserved bytes.
  QVJobRecord job;
  std::memset(&job, 'A', sizeof job);
  job.flags = 0;
  int32_t session = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  FN(QV1_1DeleteUISession)(session);
}

TEST_F(HostHeadlessServer, KeyListsAndWatermarksRoundTrip) {
  KeyValueArray* keys = qvhost::MakeArray(g_lib, {{"ZQDuplex", ""}, {"PageSize", ""}});
  EXPECT_EQ(FN(QV1_1SetJobLockedKeys)(m_server, keys), 0);
  EXPECT_EQ(FN(QV1_1SetJobHiddenKeys)(m_server, keys), 0);
  qvhost::FreeArray(g_lib, keys);
  KeyValueArray* locked = nullptr;
  EXPECT_EQ(FN(QV1_1GetJobLockedKeys)(m_server, &locked), 0);
  const auto lockedKeys = qvhost::TakeArray(g_lib, locked);
  EXPECT_EQ(lockedKeys.count("ZQDuplex"), 1u);
  EXPECT_EQ(lockedKeys.count("PageSize"), 1u);
  KeyValueArray* hidden = nullptr;
  EXPECT_EQ(FN(QV1_1GetJobHiddenKeys)(m_server, &hidden), 0);
  EXPECT_EQ(qvhost::TakeArray(g_lib, hidden).size(), 2u);
  uint64_t count = 0;
  EXPECT_EQ(FN(QV1_1GetJobCount)(m_server, &count), 0);
  EXPECT_EQ(count, 1u);
  // Nothing stays locked or hidden for the later cases.
  KeyValueArray* none = qvhost::MakeArray(g_lib, {});
  FN(QV1_1SetJobLockedKeys)(m_server, none);
  FN(QV1_1SetJobHiddenKeys)(m_server, none);
  qvhost::FreeArray(g_lib, none);
  locked = nullptr;
  FN(QV1_1GetJobLockedKeys)(m_server, &locked);
  EXPECT_TRUE(qvhost::TakeArray(g_lib, locked).empty());
}

// A server of its own, so the test can end it: after one of its two sessions
// ended, a new job list must not free the records the other still holds.
TEST_F(HostHeadlessServer, NewJobListAfterOneOfTwoSessionsEndedKeepsTheOthersJobs) {
  qvhost::ServerData data(g_lib);
  std::string error;
  ASSERT_TRUE(data.Start("192.168.10.20", "admin", "demo-admin", Folder("download-shared"), 60, error)) << error;
  uint64_t server = 0;
  ASSERT_EQ(FN(QV1_1BeginSession)(data.Table(), &server), 0);
  ASSERT_EQ(FN(QV1_1IsServerReady)(server), 1);
  KeyValueArray* first = qvhost::MakeArray(g_lib, {{"ID", "shared-1"}, {"title", "Shared"}});
  FN(QV1_1SetJobKeyValues)(server, first);
  qvhost::FreeArray(g_lib, first);
  QVJobRecord job = Job("shared");
  int32_t a = -1, b = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(server, &job, QV_HOST_DRIVER, &a), 0);
  ASSERT_EQ(FN(QV1_1BeginUISession)(server, &job, QV_HOST_DRIVER, &b), 0);
  EXPECT_EQ(FN(QV1_1DeleteUISession)(a), 0);

  KeyValueArray* next = qvhost::MakeArray(g_lib, {{"ID", "next-1"}, {"title", "Next"}});
  FN(QV1_1SetJobKeyValues)(server, next);
  qvhost::FreeArray(g_lib, next);
  // The live session still reads its job.
  QVChar16* current = nullptr;
  QVChar16* name = nullptr;
  KeyValueArray* options = nullptr;
  const std::u16string key = qvhost::U16("*ZQDuplex");
  ASSERT_EQ(FN(QVGetControlInfo)(b, key.c_str(), &current, &options, &name), 0);
  qvhost::TakeArray(g_lib, options);
  for (QVChar16* text : {current, name}) {
    void* block = text;
    FN(QV1_1Free)(&block);
  }
  EXPECT_EQ(FN(QVSaveJobs)(b), 0);
  uint64_t count = 0;
  EXPECT_EQ(FN(QV1_1GetJobCount)(server, &count), 0);
  EXPECT_EQ(count, 2u);
  // Ending the server ends the live session and frees each record once.
  EXPECT_EQ(FN(QV1_1EndSession)(server), 0);
}

// A length handed in (in the scaled points the model keeps) leaves a saved
// session unchanged, not converted to points a second time.
TEST_F(HostHeadlessServer, LengthsLeaveASavedSessionAsTheyCameIn) {
  QVJobRecord job = Job("units");
  int32_t session = -1;
  // An ended session makes the next job the first of a new list.
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  FN(QV1_1DeleteUISession)(session);

  KeyValueArray* next = qvhost::MakeArray(g_lib, {{"ID", "job-2"}, {"title", "Wide"}, {"ZQTrimFinishFloatWidth", "850394"}});
  FN(QV1_1SetJobKeyValues)(m_server, next);
  qvhost::FreeArray(g_lib, next);
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  EXPECT_EQ(SessionValues(session)["*ZQTrimFinishFloatWidth"], "850394");  // 300 mm
  EXPECT_EQ(FN(QVSaveJobs)(session), 0);
  EXPECT_EQ(JobValues()["ZQTrimFinishFloatWidth"], "850394");
}

TEST_F(HostHeadlessServer, JobControlsSettingsNeedASessionAndGetTheirStar) {
  KeyValueArray* pairs = qvhost::MakeArray(g_lib, {{"ZQDuplex", "DuplexTumble"}});
  EXPECT_EQ(FN(QV1_1SetJobControlsSettings)(m_server, pairs), 1);  // no session yet
  QVJobRecord job = Job("controls");
  int32_t session = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  EXPECT_EQ(FN(QV1_1SetJobControlsSettings)(m_server, pairs), 0);
  qvhost::FreeArray(g_lib, pairs);
  QVChar16* current = nullptr;
  QVChar16* name = nullptr;
  KeyValueArray* options = nullptr;
  const std::u16string key = qvhost::U16("*ZQDuplex");
  ASSERT_EQ(FN(QVGetControlInfo)(session, key.c_str(), &current, &options, &name), 0);
  qvhost::TakeArray(g_lib, options);
  // Saved into the job, the host reads the new value back.
  EXPECT_EQ(FN(QVSaveJobs)(session), 0);
  auto values = JobValues();
  EXPECT_EQ(values["ZQDuplex"], "DuplexTumble");
  for (QVChar16* text : {current, name}) {
    void* b = text;
    FN(QV1_1Free)(&b);
  }
}

// Without a main window the media exports fail and leave the host's outs as
// they were; the range text needs the server only.
TEST_F(HostHeadlessServer, MediaExportsWithoutAMainWindowFailAndLeaveTheirOuts) {
  QVJobRecord job = Job("media");
  int32_t session = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  int32_t id = -1, cancelled = -5, front = -7, back = -7;
  EXPECT_EQ(FN(QV2OpenPageMediaUI)(session, 0, &id, &cancelled), 1);
  EXPECT_EQ(FN(QV2OpenBlankMediaUI)(session, 0, &id, &cancelled), 1);
  EXPECT_EQ(FN(QV2OpenTabMediaUI)(session, 0, &cancelled), 1);
  EXPECT_EQ(FN(QV2OpenMediaExceptionUI)(session, 0, &cancelled), 1);
  EXPECT_EQ(FN(QV2OpenCoverMediaUI)(session, 0, nullptr, &cancelled, 0), 1);
  EXPECT_EQ(FN(QV2SetCoversOn)(session, 1), 1);
  EXPECT_EQ(FN(QV2GetCoversDefined)(session, &front, &back), 1);
  EXPECT_EQ(FN(QV2AddMediaRanges)(session, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(cancelled, -5);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(front, -7);
  EXPECT_EQ(back, -7);
  const int32_t pages[] = {2, 3, 4, 9};
  QVChar16* text = nullptr;
  ASSERT_EQ(FN(QV2GetMMRangeString)(session, pages, 4, 0, &text), 0);
  EXPECT_EQ(qvhost::Utf8(text), "2-4,9");
  void* block = text;
  FN(QV1_1Free)(&block);
  EXPECT_EQ(FN(QV2GetMMRangeString)(session, nullptr, 3, 0, &text), 1);
  EXPECT_EQ(FN(QV2GetMMRangeString)(session, pages, -1, 0, &text), 1);
  EXPECT_EQ(FN(QV2ResetTabNums)(session, nullptr, nullptr), 0);
  // An unknown session: failure.
  EXPECT_EQ(FN(QV2OpenPageMediaUI)(9, 0, &id, &cancelled), 1);
  EXPECT_EQ(FN(QVResetMixedMedia)(9, 1, nullptr), 0);
}

TEST_F(HostHeadlessServer, SessionExchange) {
  QVJobRecord job = Job("exchange");
  int32_t session = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  std::string id;
  JobValues(&id);
  ASSERT_FALSE(id.empty());
  const std::u16string jobId = qvhost::U16(id);
  EXPECT_EQ(FN(QV2SetJobControlSetting)(session, jobId.c_str(), qvhost::U16("*ZQDuplex").c_str(),
                                        qvhost::U16("DuplexTumble").c_str()),
            0);
  EXPECT_EQ(FN(QVSaveJobs)(session), 0);
  EXPECT_EQ(JobValues()["ZQDuplex"], "DuplexTumble");
  // The special forms answer 0 once they made their change ("TRUE" is not
  // "True": it disables the setting).
  EXPECT_EQ(FN(QV2SetJobControlSetting)(session, jobId.c_str(), qvhost::U16("*ZQDuplex|Enable").c_str(),
                                        qvhost::U16("TRUE").c_str()),
            0);
  EXPECT_EQ(FN(QV2SetJobControlSetting)(session, jobId.c_str(), qvhost::U16("*NoSuchKey|Enable").c_str(),
                                        qvhost::U16("True").c_str()),
            1);
  EXPECT_EQ(FN(QV2SetJobControlSetting)(session, jobId.c_str(), qvhost::U16("*SelectImposeTemplate").c_str(),
                                        qvhost::U16("False").c_str()),
            0);
  // The applicability list of "*ZQ" is not the model's to switch: 1, nothing changed.
  EXPECT_EQ(FN(QV2SetJobControlSetting)(session, jobId.c_str(), qvhost::U16("*ZQ|ConstraintEnable").c_str(),
                                        qvhost::U16("False").c_str()),
            1);
  // A null job id fails before anything changes.
  EXPECT_EQ(FN(QV2SetJobControlSetting)(session, nullptr, qvhost::U16("*ZQDuplex").c_str(), nullptr), 1);
  EXPECT_EQ(FN(QV2SetJobControlSetting)(session, jobId.c_str(), qvhost::U16("*ZQDuplex|Enable").c_str(),
                                        qvhost::U16("True").c_str()),
            0);

  // Batch: the byte stays 0.
  KeyValueArray* pairs = qvhost::MakeArray(g_lib, {{"*ZQDuplex", "None"}});
  uint8_t conflict = 0;
  EXPECT_EQ(FN(QV2SetQuillset)(session, jobId.c_str(), pairs, &conflict), 0);
  EXPECT_EQ(conflict, 0);
  // Interactive without a window: no prompt, the byte says whether one was refused.
  conflict = 1;
  EXPECT_EQ(FN(QV2SetQuillset)(session, jobId.c_str(), pairs, &conflict), 0);
  EXPECT_EQ(conflict, 0);
  qvhost::FreeArray(g_lib, pairs);
  EXPECT_EQ(FN(QV2SetQuillset)(session, nullptr, nullptr, &conflict), 1);
  // Interactive, read-back, and the booklet reset's preconditions.
  KeyValueArray* out = nullptr;
  EXPECT_EQ(FN(QV2GetQuillset)(session, qvhost::U16("no such job").c_str(), &out), 1);
  EXPECT_EQ(FN(QV2ResetBooklet)(session), 0);  // no window
  EXPECT_EQ(FN(QV2IsOptionConstrained)(session, qvhost::U16("*NoSuchKey").c_str(), nullptr), 0);
  EXPECT_EQ(FN(QV1_1ValidateSettings)(m_server), 0);  // a session without a window
}

// The no-value marker (code 255 once a model exists, a space before) in UTF-8.
bool IsNoValueMarker(const std::string& value) { return value == "\xC3\xBF" || value == " "; }

void ExpectNoMarkers(const std::map<std::string, std::string>& values, const char* road) {
  for (const auto& p : values) EXPECT_FALSE(IsNoValueMarker(p.second)) << road << ": " << p.first;
}

// A job as the server hands it in, unseeded: the settings the model holds
// without a value go to the host with the server's or the description's
// value, never as the marker, before and after the session saved them.
TEST_F(HostHeadlessServer, TheNoValueMarkerNeverReachesTheHost) {
  QVJobRecord job = Job("markers");
  int32_t session = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  ExpectNoMarkers(SessionValues(session), "QV2GetQuillset");
  EXPECT_EQ(FN(QVSaveJobs)(session), 0);
  const auto saved = JobValues();
  ExpectNoMarkers(saved, "QV1_1GetJobKeyValues");
  ExpectNoMarkers(SessionValues(session), "QV2GetQuillset after the save");
  // The demo description's defaults.
  EXPECT_EQ(saved.count("PageSize") ? saved.at("PageSize") : "", "Letter");
  EXPECT_EQ(saved.count("num copies") ? saved.at("num copies") : "", "1");
  EXPECT_EQ(saved.count("ZQDuplex") ? saved.at("ZQDuplex") : "", "None");  // the job's own
}

// The 50-second poll (the table's refresh entry, as the polling thread's
// event runs it) between a change and the save: the job keeps the change and
// every other setting.
TEST_F(HostHeadlessServer, AServerDataPollBetweenAChangeAndTheSaveKeepsTheJobWhole) {
  QVJobRecord job = Job("poll");
  int32_t session = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  std::string id;
  JobValues(&id);
  const std::u16string jobId = qvhost::U16(id);
  auto setDuplex = [&](const char* value) {
    return FN(QV2SetJobControlSetting)(session, jobId.c_str(), qvhost::U16("*ZQDuplex").c_str(),
                                       qvhost::U16(value).c_str());
  };
  ASSERT_EQ(setDuplex("DuplexTumble"), 0);
  ASSERT_EQ(FN(QVSaveJobs)(session), 0);
  const auto before = JobValues();
  ASSERT_GT(before.size(), 60u);
  ASSERT_EQ(before.at("ZQDuplex"), "DuplexTumble");

  ASSERT_EQ(setDuplex("DuplexNoTumble"), 0);
  EXPECT_EQ(s_data->Refresh(), 0);
  EXPECT_EQ(SessionValues(session)["*ZQDuplex"], "DuplexNoTumble");
  ASSERT_EQ(FN(QVSaveJobs)(session), 0);
  auto after = JobValues();
  EXPECT_EQ(after["ZQDuplex"], "DuplexNoTumble");
  after["ZQDuplex"] = "DuplexTumble";
  EXPECT_EQ(after, before);
}

// Constraints between the job's own values: the job a host hands in, and
// values the host sets, refuse the options they constrain (a saddle-stitched
// booklet takes no corner staple) and free them again.
TEST_F(HostHeadlessServer, TheHostsJobInTheSessionAnswersConstraints) {
  // An ended session: the host's next job starts a new job list.
  QVJobRecord job = Job("constraints");
  int32_t session = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  ASSERT_EQ(FN(QV1_1DeleteUISession)(session), 0);
  KeyValueArray* handed =
      qvhost::MakeArray(g_lib, {{"ID", "job-booklet"}, {"title", "Booklet"}, {"ZQRIPBooklet", "Saddle"}});
  FN(QV1_1SetJobKeyValues)(m_server, handed);
  qvhost::FreeArray(g_lib, handed);
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  std::string id;
  JobValues(&id);
  ASSERT_EQ(id, "job-booklet");
  ASSERT_EQ(SessionValues(session)["*ZQRIPBooklet"], "Saddle");
  auto constrained = [&](const char* key, const char* option) {
    return FN(QV2IsOptionConstrained)(session, qvhost::U16(key).c_str(), qvhost::U16(option).c_str());
  };
  const struct {
    const char* key;
    const char* option;
    int32_t saddle, none;  // with the booklet saddle-stitched, then off
  } cases[] = {{"*ZQStaple", "TopLeft", 1, 0},
               {"*ZQStaple", "DualLeft", 1, 0},
               {"*ZQStaple", "Off", 0, 0},
               {"*ZQRIPBooklet", "Perfect", 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(constrained(c.key, c.option), c.saddle) << c.key << " " << c.option;
  // The host's own change through the batch road frees them.
  const std::u16string jobId = qvhost::U16(id);
  KeyValueArray* pairs = qvhost::MakeArray(g_lib, {{"*ZQRIPBooklet", "None"}});
  uint8_t conflict = 0;
  EXPECT_EQ(FN(QV2SetQuillset)(session, jobId.c_str(), pairs, &conflict), 0);
  qvhost::FreeArray(g_lib, pairs);
  for (const auto& c : cases) EXPECT_EQ(constrained(c.key, c.option), c.none) << c.key << " " << c.option << " after None";
  // And a staple the host sets refuses the saddle stitch in turn.
  EXPECT_EQ(FN(QV2SetJobControlSetting)(session, jobId.c_str(), qvhost::U16("*ZQStaple").c_str(),
                                        qvhost::U16("TopLeft").c_str()),
            0);
  EXPECT_EQ(constrained("*ZQRIPBooklet", "Saddle"), 1);
  EXPECT_EQ(constrained("*ZQRIPBooklet", "Perfect"), 0);
}

// A session of the jobs a host hands in edits them all at once: each job
// keeps the values it was handed in with (before and after the save), and
// the constraints of any job's values are in force (transparencies take no
// heavy weight and no duplex).
TEST_F(HostHeadlessServer, ASessionOfSeveralJobsKeepsEachJobsValuesAndTheirConstraints) {
  const struct {
    const char* key;
    const char* option;
    int32_t withTransparency;
  } rows[] = {{"*ZQMediaWeight", "177-300", 1}, {"*ZQMediaWeight", "60-90", 0},       {"*ZQDuplex", "DuplexTumble", 1},
              {"*ZQDuplex", "None", 0},          {"*ZQMediaType", "Transparency", 0}, {"*ZQStaple", "TopLeft", 0}};
  // The media types of the jobs handed in, in order ("" names none).
  const std::vector<std::vector<const char*>> jobLists = {
      {"Transparency"}, {"", "Transparency"}, {"Plain", "Transparency", "Plain"}, {"", "Plain"}, {"Gloss"}};
  QVJobRecord record = Job("media");
  for (const auto& types : jobLists) {
    SCOPED_TRACE(testing::Message() << types.size() << " jobs, the second " << (types.size() > 1 ? types[1] : "-"));
    // An ended session: the next job handed in starts a new job list.
    int32_t session = -1;
    ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &record, QV_HOST_DRIVER, &session), 0);
    ASSERT_EQ(FN(QV1_1DeleteUISession)(session), 0);
    std::vector<std::string> ids;
    bool transparency = false;
    for (const char* type : types) {
      ids.push_back("job-" + std::to_string(ids.size()));
      std::vector<std::pair<std::string, std::string>> pairs = {{"ID", ids.back()}, {"title", "Slides"}};
      if (*type) pairs.emplace_back("ZQMediaType", type);
      transparency = transparency || std::string(type) == "Transparency";
      KeyValueArray* handed = qvhost::MakeArray(g_lib, pairs);
      FN(QV1_1SetJobKeyValues)(m_server, handed);
      qvhost::FreeArray(g_lib, handed);
    }
    uint64_t count = 0;
    ASSERT_EQ(FN(QV1_1GetJobCount)(m_server, &count), 0);
    ASSERT_EQ(count, types.size());
    ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &record, QV_HOST_DRIVER, &session), 0);
    auto typeOf = [&](const std::map<std::string, std::string>& values, const char* key, std::size_t job) {
      const auto it = values.find(key);
      const std::string type = it == values.end() ? "" : it->second;
      return *types[job] ? type == types[job] : type == "Plain";  // the description's default
    };
    for (std::size_t j = 0; j < types.size(); ++j) {
      KeyValueArray* out = nullptr;
      ASSERT_EQ(FN(QV2GetQuillset)(session, qvhost::U16(ids[j]).c_str(), &out), 0);
      EXPECT_TRUE(typeOf(qvhost::TakeArray(g_lib, out), "*ZQMediaType", j)) << ids[j];
    }
    for (const auto& row : rows)
      EXPECT_EQ(FN(QV2IsOptionConstrained)(session, qvhost::U16(row.key).c_str(), qvhost::U16(row.option).c_str()),
                transparency ? row.withTransparency : 0)
          << row.key << " " << row.option;
    EXPECT_EQ(FN(QVSaveJobs)(session), 0);
    for (std::size_t j = 0; j < types.size(); ++j) {
      QVChar16* id = nullptr;
      KeyValueArray* pairs = nullptr;
      ASSERT_EQ(FN(QV1_1GetJobKeyValues)(m_server, static_cast<int32_t>(j), &id, &pairs), 0);
      EXPECT_EQ(qvhost::Utf8(id), ids[j]);
      void* block = id;
      FN(QV1_1Free)(&block);
      EXPECT_TRUE(typeOf(qvhost::TakeArray(g_lib, pairs), "ZQMediaType", j)) << ids[j] << " saved";
    }
    ASSERT_EQ(FN(QV1_1DeleteUISession)(session), 0);
  }
}

// Each server-data state is handed out once: a second server on the same
// table fails its start-up until the host has called the refresh entry.
TEST_F(HostHeadlessServer, ASecondBeginSessionOnTheTableNeedsTheRefreshFirst) {
  uint64_t second = 0;
  EXPECT_EQ(FN(QV1_1BeginSession)(s_data->Table(), &second), 1);
  EXPECT_NE(second, m_server);
  ExpectNoSession(second);
  // A server whose start failed is not ready.
  EXPECT_EQ(FN(QV1_1IsServerReady)(second), 0);
  FN(QV1_1EndSession)(second);
  ASSERT_EQ(s_data->Refresh(), 0);
  EXPECT_EQ(FN(QV1_1BeginSession)(s_data->Table(), &second), 0);
  EXPECT_EQ(FN(QV1_1IsServerReady)(second), 1);
  EXPECT_EQ(FN(QV1_1EndSession)(second), 0);
  EXPECT_EQ(FN(QV1_1IsServerReady)(m_server), 1);
}

// ---- windows ------------------------------------------------------------------------------

namespace {

bool IsShown(qvhost::KeyInput& input, const std::string& title) {
  for (const std::string& t : input.ViewableTitles())
    if (t == title) return true;
  return false;
}

// Presses the keys on a thread once the window holds the focus ("Alt_L+c"
// holds a modifier), saves its picture before the last key, and records
// after which key the window went (-1: none did; the window is then closed
// with Escape, so no case hangs) and any other window that came up.
struct Driver {
  std::string title;
  std::vector<std::string> keys;
  std::string picture;
  std::atomic<bool> focused{false}, saved{false}, pressed{false};
  std::atomic<int> closedAt{-1};
  std::vector<std::string> others;  // titles of windows that came up meanwhile
  // With a size, the window is moved and resized there first (x, y, w, h).
  std::vector<int> moveTo;
  std::vector<int> opened;  // where the window opened (x, y, w, h)
  std::thread thread;

  void Start() {
    thread = std::thread([this] {
      qvhost::KeyInput input;
      if (!input.IsReady()) return;
      const uint64_t window = input.FocusWindowTitled(title, 30000);
      if (!window) return;
      focused = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      opened.assign(4, 0);
      input.Geometry(window, opened[0], opened[1], opened[2], opened[3]);
      if (moveTo.size() == 4) {
        input.MoveResize(window, moveTo[0], moveTo[1], moveTo[2], moveTo[3]);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        input.FocusWindowTitled(title, 2000);
      }
      bool all = true;
      for (std::size_t i = 0; i < keys.size() && closedAt < 0; ++i) {
        if (i + 1 == keys.size() && !picture.empty()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          saved = qvhost::SaveWindowPng(window, picture);
        }
        const std::size_t plus = keys[i].find('+');
        all = (plus == std::string::npos ? input.Press(keys[i].c_str())
                                         : input.PressWith(keys[i].substr(0, plus).c_str(), keys[i].substr(plus + 1).c_str())) &&
              all;
        // A key that closes the window shows within the deadline.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(i + 1 == keys.size() ? 4000 : 250);
        while (std::chrono::steady_clock::now() < end && IsShown(input, title))
          std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (!IsShown(input, title)) closedAt = static_cast<int>(i);
        for (const std::string& t : input.ViewableTitles())
          if (t != title && std::find(others.begin(), others.end(), t) == others.end()) others.push_back(t);
      }
      pressed = all;
      // Still open: closed as a person would, prompts first.
      for (int i = 0; i < 5 && IsShown(input, title); ++i) {
        for (const std::string& t : input.ViewableTitles())
          if (t != title) input.FocusWindowTitled(t, 500);
        input.Press("Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        input.FocusWindowTitled(title, 500);
      }
    });
  }
  void Join() {
    if (thread.joinable()) thread.join();
  }
};

std::string Screenshot(const std::string& name) {
  const std::string folder = std::string(QV_SCREENSHOTS_DIR);
  mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0755);
  mkdir(folder.c_str(), 0755);
  return folder + "/" + name + ".png";
}

// The host's GLib main loop, where the toolkit's events and idle work run
// while the embedded window lives in the host's own window.
bool HasHostLoop() { return g_lib.Get<int(void*, int)>("g_main_context_iteration") != nullptr; }
void PumpHostLoop(int milliseconds) {
  auto iterate = g_lib.Get<int(void*, int)>("g_main_context_iteration");
  if (!iterate) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end)
    if (!iterate(nullptr, 0)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Presses the keys ("Alt_L+Down" holds a modifier) in the embedded window
// once it holds the focus, on a thread, while the host's loop runs; whether
// every key went in.
bool PressInEmbedded(uint64_t wrapper, const std::vector<std::string>& keys) {
  std::atomic<bool> done{false}, pressed{false};
  std::thread driver([&] {
    qvhost::KeyInput input;
    if (input.IsReady() && qvhost::FocusWindow(input, wrapper)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      bool all = true;
      for (const std::string& key : keys) {
        const std::size_t plus = key.find('+');
        all = (plus == std::string::npos ? input.Press(key.c_str())
                                         : input.PressWith(key.substr(0, plus).c_str(), key.substr(plus + 1).c_str())) &&
              all;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
      pressed = all;
    }
    done = true;
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done && std::chrono::steady_clock::now() < end) PumpHostLoop(20);
  driver.join();
  PumpHostLoop(300);
  return pressed;
}

// A dialog the panel opens from the keyboard: Shift+Tab from Copies to the
// page's Customize..., Space; a picture of the host's window before, while
// it is open and after Escape closed it.
struct EmbeddedDialogRound {
  std::string title;
  bool opened = false, closed = false;
  qvhost::WindowPicture before, during, after;

  void Run(uint64_t host, uint64_t wrapper) {
    std::atomic<bool> done{false};
    std::thread driver([&] {
      qvhost::KeyInput input;
      if (!input.IsReady() || !qvhost::FocusWindow(input, wrapper)) {
        done = true;
        return;
      }
      auto waitFor = [&](const std::function<bool()>& ready) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!ready() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ready();
      };
      auto dialogTitle = [&] {
        for (const std::string& t : input.ViewableTitles())
          if (!t.empty() && t != "Host window") return t;
        return std::string();
      };
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      input.PressWith("Shift_L", "Tab");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      qvhost::CaptureWindow(host, before);
      input.Press("space");
      opened = waitFor([&] { return !dialogTitle().empty(); });
      if (opened) {
        title = dialogTitle();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        qvhost::CaptureWindow(host, during);
        input.FocusWindowTitled(title, 2000);
        input.Press("Escape");
        closed = waitFor([&] { return dialogTitle().empty(); });
        qvhost::FocusWindow(input, wrapper);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        qvhost::CaptureWindow(host, after);
      }
      done = true;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!done && std::chrono::steady_clock::now() < end) PumpHostLoop(20);
    driver.join();
    PumpHostLoop(300);
  }
};

// The toolkit's critical and warning messages (GLib's log) since the start.
std::atomic<int> g_toolkitWarnings{0};
void CountToolkitWarning(const char* domain, int, const char* message, void*) {
  ++g_toolkitWarnings;
  std::fprintf(stderr, "toolkit warning (%s): %s\n", domain ? domain : "-", message ? message : "");
}
// The structured messages (the toolkit's own warnings) pass the handlers
// above by: GLib's writer sees them, and every other message too.
struct LogField {
  const char* key;
  const void* value;
  long length;
};
using LogWriter = int (*)(int, const LogField*, std::size_t, void*);
LogWriter g_defaultWriter = nullptr;
int CountStructuredWarning(int level, const LogField* fields, std::size_t count, void* data) {
  if (level & ((1 << 3) | (1 << 4) | 2)) {  // critical, warning, fatal
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
      if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0) text = static_cast<const char*>(fields[i].value);
    CountToolkitWarning("structured", level, text.c_str(), nullptr);
  }
  return g_defaultWriter ? g_defaultWriter(level, fields, count, data) : 0;
}

void WatchToolkitWarnings() {
  using Handler = void (*)(const char*, int, const char*, void*);
  auto set = g_lib.Get<unsigned(const char*, int, Handler, void*)>("g_log_set_handler");
  if (!set) return;
  const int levels = (1 << 3) | (1 << 4) | 1 | 2;  // critical, warning, recursion, fatal
  for (const char* domain : {"Gdk", "Gtk", "GLib", "GLib-GObject", "GdkPixbuf", "Pango"}) set(domain, levels, &CountToolkitWarning, nullptr);
  auto writer = g_lib.Get<void(LogWriter, void*, void (*)(void*))>("g_log_set_writer_func");
  g_defaultWriter = g_lib.Get<int(int, const LogField*, std::size_t, void*)>("g_log_writer_default");
  if (writer && g_defaultWriter) writer(&CountStructuredWarning, nullptr, nullptr);
}

}  // namespace

// The real main window (the library's own choice) on the demo server.
class HostWindows : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    unsetenv("QV_MAIN_WINDOW");
  }
  // Opens the settings window over no parent as a driver host does, drives
  // it with the keys, and answers what QV1_1OpenUI gave.
  int32_t OpenAndDrive(Driver& driver, const std::string& picture) {
    driver.title = "Brochure settings";
    driver.picture = Screenshot(picture);
    driver.Start();
    QVJobRecord job = Job("Brochure settings");
    int32_t result = 9;
    EXPECT_EQ(FN(QV1_1OpenUI)(m_server, &job, QV_HOST_DRIVER, 0, &result), 0);
    driver.Join();
    EXPECT_TRUE(driver.focused);
    EXPECT_TRUE(driver.pressed);
    EXPECT_TRUE(driver.saved) << driver.picture;
    EXPECT_TRUE(driver.others.empty()) << "a window came up: " << driver.others.front();
    return result;
  }
};

TEST_F(HostWindows, WithoutAMainWindowOpenUIAnswersCancelled) {
  setenv("QV_MAIN_WINDOW", "none", 1);
  QVJobRecord job = Job("no window");
  int32_t result = 7;
  EXPECT_EQ(FN(QV1_1OpenUI)(m_server, &job, QV_HOST_DRIVER, 0, &result), 0);
  EXPECT_EQ(result, 1);
  unsetenv("QV_MAIN_WINDOW");
}

// The job as the server hands it in. The window opens on the Quick Access
// page with the focus in Copies, so a typed number lands there and Enter is
// OK at once; Escape cancels; Alt+C (no tab's letter) leaves the window
// open. Tab goes once through the page (Paper Size, Custom..., Duplex), the
// Presets choice and the job view's header to Help, Preview..., OK and
// Cancel.
TEST_F(HostWindows, TheRealWindowByKeysEnterIsOkAtOnceAndTabReachesTheButtons) {
  const std::vector<std::string> tabs8(8, "Tab"), tabs9(9, "Tab");
  auto with = [](std::vector<std::string> keys, const char* last) {
    keys.push_back(last);
    return keys;
  };
  const struct {
    const char* name;
    std::vector<std::string> keys;
    int32_t result;
    const char* copies;  // what the job holds afterwards ("" for nothing)
  } cases[] = {
      {"typed-enter", {"3", "Return"}, 0, "3"},
      {"typed-escape", {"3", "Escape"}, 1, ""},
      {"alt-c-then-enter", {"3", "Alt_L+c", "Return"}, 0, "3"},
      {"tab-to-ok", with(tabs8, "space"), 0, "1"},
      {"tab-to-cancel", with(tabs9, "space"), 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(JobValues().count("num copies"), 0u) << "the job comes without copies";
    Driver driver;
    driver.keys = c.keys;
    EXPECT_EQ(OpenAndDrive(driver, std::string("host-modal-") + c.name), c.result);
    EXPECT_EQ(driver.closedAt, static_cast<int>(c.keys.size()) - 1) << "the window went at the last key";
    const auto values = JobValues();
    EXPECT_EQ(values.count("num copies") ? values.at("num copies") : "", c.copies);
    if (c.result == 0) {
      EXPECT_EQ(values.at("PageSize"), "Letter");
      EXPECT_EQ(values.at("ZQDuplex"), "None");
      ExpectNoMarkers(values, c.name);
    }
    // The next case gets the job as it was handed in.
    KeyValueArray* job = qvhost::MakeArray(g_lib, {{"ID", "job-1"}, {"title", "Brochure"}, {"ZQDuplex", "None"}});
    FN(QV1_1SetJobKeyValues)(m_server, job);
    qvhost::FreeArray(g_lib, job);
  }
}

// The host's timer fires inside the settings window's own loop and asks to
// end the window's session and its server: both are refused (1) and the
// window stays; the person then cancels it with Escape, and the job is key
// for key what a plain cancel leaves (the opening writes the job record's
// unit). After the window the session is gone and the server answers as
// before.
TEST_F(HostWindows, EndingTheSessionFromItsOwnWindowsLoopIsRefused) {
  using Callback = int (*)(void*);
  auto addTimeout = g_lib.Get<unsigned(unsigned, Callback, void*)>("g_timeout_add");
  auto removeSource = g_lib.Get<int(unsigned)>("g_source_remove");
  ASSERT_TRUE(addTimeout && removeSource);
  struct Asked {
    uint64_t server = 0;
    Driver* driver = nullptr;
    std::atomic<int> calls{0};
    int32_t deleted = -1, ended = -1;
  } asked;
  Driver driver;
  driver.keys = {"Escape"};
  asked.server = m_server;
  asked.driver = &driver;
  // Every 100 ms; once the window holds the focus (the person waits a while
  // before Escape), it asks and stops.
  const Callback fire = [](void* data) {
    auto* a = static_cast<Asked*>(data);
    if (!a->driver->focused) return 1;
    ++a->calls;
    a->deleted = FN(QV1_1DeleteUISession)(0);
    a->ended = FN(QV1_1EndSession)(a->server);
    return 0;
  };
  Driver plain;
  plain.keys = {"Escape"};
  EXPECT_EQ(OpenAndDrive(plain, "host-modal-cancelled"), 1);
  const auto cancelled = JobValues();
  const int warnings = g_toolkitWarnings;
  const unsigned timer = addTimeout(100, fire, &asked);
  EXPECT_EQ(OpenAndDrive(driver, "host-modal-ended-from-its-loop"), 1);
  if (asked.calls == 0) removeSource(timer);
  EXPECT_EQ(asked.calls, 1) << "the timer fired while the window ran";
  EXPECT_EQ(asked.deleted, 1);
  EXPECT_EQ(asked.ended, 1);
  EXPECT_EQ(driver.closedAt, 0) << "the window stayed until Escape";
  EXPECT_EQ(JobValues(), cancelled);
  EXPECT_EQ(g_toolkitWarnings, warnings);
  EXPECT_EQ(FN(QV1_1DeleteUISession)(0), 0);
  EXPECT_EQ(FN(QV1_1IsServerReady)(m_server), 1);
}

// Embedded in the host's own window (a plain X window on the host's GLib
// loop): the panel fills the host's area and follows it when the host
// resizes its window (the corners of the host's window show the panel's
// corners at either size); the keyboard focus is in the panel's first
// control and Tab moves through its page; a server-data poll before the host
// ends the panel keeps the job whole; Run and Term2 raise no toolkit warning.
TEST_F(HostWindows, TheEmbeddedPanelFillsAndFollowsTheHostsAreaTakesTheKeysAndKeepsAPolledJob) {
  qvhost::HostWindow host(760, 520, "Host window");
  ASSERT_NE(host.Id(), 0u);
  ASSERT_TRUE(HasHostLoop());
  EXPECT_EQ(GLOBAL_FN(Init2)(nullptr, host.Id()), 0);
  QVHostRecord* record = GLOBAL_FN(Init)();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(GLOBAL_FN(Run)(record, m_server, nullptr, QV_HOST_EMBEDDED, nullptr, nullptr), 0);  // no window yet
  EXPECT_EQ(GLOBAL_FN(Init2)(record, host.Id()), 1);
  const int warnings = g_toolkitWarnings;
  QVJobRecord job = Job("embedded");
  int32_t result = 9;
  EXPECT_EQ(GLOBAL_FN(Run)(record, m_server, &job, QV_HOST_EMBEDDED, nullptr, &result), 1);
  EXPECT_EQ(result, 1);  // the embedded page has no modal result
  PumpHostLoop(800);
  EXPECT_EQ(g_toolkitWarnings, warnings) << "at Run";
  const uint64_t wrapper = host.FirstChild();
  ASSERT_NE(wrapper, 0u);

  qvhost::WindowPicture small, large;
  ASSERT_TRUE(qvhost::CaptureWindow(host.Id(), small));
  EXPECT_TRUE(qvhost::SavePng(small, Screenshot("host-embedded-760x520")));
  ASSERT_TRUE(host.Resize(900, 640));
  PumpHostLoop(800);
  ASSERT_TRUE(qvhost::CaptureWindow(host.Id(), large));
  EXPECT_TRUE(qvhost::SavePng(large, Screenshot("host-embedded-900x640")));
  EXPECT_EQ(large.width, 900);
  const qvhost::WindowPicture buttons = qvhost::CornerOf(small, 120, 44, true);
  ASSERT_FALSE(buttons.rgb.empty());
  EXPECT_NE(std::count(buttons.rgb.begin(), buttons.rgb.end(), buttons.rgb[0]), static_cast<long>(buttons.rgb.size()))
      << "the host's corner shows the panel, not the host's own background";
  EXPECT_TRUE(buttons == qvhost::CornerOf(large, 120, 44, true)) << "the panel's bottom-right corner follows the host's";
  EXPECT_TRUE(qvhost::CornerOf(small, 140, 40, false) == qvhost::CornerOf(large, 140, 40, false));

  // Copies holds the focus: "3" lands there. Tab goes on to Paper Size and
  // Duplex (a picture), Shift+Tab comes back to Copies, whose text the
  // keyboard's focus selects: "5" replaces it (a swallowed Tab would leave "35").
  EXPECT_TRUE(PressInEmbedded(wrapper, {"3", "Tab", "Tab"}));
  EXPECT_TRUE(qvhost::SaveWindowPng(host.Id(), Screenshot("host-embedded-duplex-focused")));
  EXPECT_TRUE(PressInEmbedded(wrapper, {"Shift_L+Tab", "Shift_L+Tab", "5"}));
  EXPECT_TRUE(qvhost::SaveWindowPng(host.Id(), Screenshot("host-embedded-changed")));
  // A dialog of the panel disables the panel while it is open (its labels
  // grey, left of the page: no focus mark there) and gives it back after.
  EmbeddedDialogRound round;
  round.Run(host.Id(), wrapper);
  ASSERT_TRUE(round.opened) << "Shift+Tab, Space: the Customize... dialog";
  EXPECT_TRUE(round.closed) << round.title;
  EXPECT_TRUE(qvhost::SavePng(round.during, Screenshot("host-embedded-dialog-open")));
  // The darkest point of the labels and fields left of the page (black text
  // when enabled, grey when not).
  auto darkest = [](const qvhost::WindowPicture& p) {
    int least = 255;
    for (int y = 90; y < std::min(p.height, 340); ++y)
      for (int x = 146; x < std::min(p.width, 300); ++x) {
        const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
        least = std::min(least, (c[0] + c[1] + c[2]) / 3);
      }
    return least;
  };
  EXPECT_LT(darkest(round.before), 80);
  EXPECT_GT(darkest(round.during), 100) << "the panel is disabled while " << round.title << " is open";
  EXPECT_LT(darkest(round.after), 80) << "and enabled again after";
  // It takes keys again. The dialog rebuilt the page, so the focus starts
  // after its last stop: Tab to the tab's tool, the page's Customize... and
  // Copies, "7".
  EXPECT_TRUE(PressInEmbedded(wrapper, {"Tab", "Tab", "Tab", "7"}));
  EXPECT_TRUE(qvhost::SaveWindowPng(host.Id(), Screenshot("host-embedded-after-dialog")));
  EXPECT_EQ(s_data->Refresh(), 0);  // the 50-second poll lands
  PumpHostLoop(300);
  EXPECT_EQ(GLOBAL_FN(Term2)(record), 1);
  EXPECT_EQ(g_toolkitWarnings, warnings) << "at Term2";
  const auto values = JobValues();
  EXPECT_EQ(values.count("num copies") ? values.at("num copies") : "", "7");
  EXPECT_EQ(values.count("ZQDuplex") ? values.at("ZQDuplex") : "", "None");
  EXPECT_EQ(values.count("PageSize") ? values.at("PageSize") : "", "Letter");
  EXPECT_GT(values.size(), 60u);
  ExpectNoMarkers(values, "the embedded panel's job");
  EXPECT_EQ(GLOBAL_FN(Term)(record), 1);
}

// The file the session keeps its window's state in (the one uiconfig.xml
// below the user's settings folder), as text; empty when there is none.
std::string UIConfigText() {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(g_root + "/config", error))
    if (entry.path().filename() == "uiconfig.xml") {
      std::ifstream in(entry.path());
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  return std::string();
}

// The person moves and resizes the window, opens the job view (Tab from
// Copies past Paper Size, Custom..., Duplex and Presets to its header,
// Space) and closes the window with OK; at the session's end its place, size
// and the job view's state are written, and the next window of the printer
// opens there (Escape then stores nothing new).
TEST_F(HostWindows, AMovedAndResizedWindowOpensAgainWhereThePersonLeftIt) {
  const std::vector<int> place = {60, 50, 820, 600};
  Driver first;
  first.moveTo = place;
  first.keys = {"Tab", "Tab", "Tab", "Tab", "Tab", "space", "Return"};
  EXPECT_EQ(OpenAndDrive(first, "host-placement-moved"), 0);
  EXPECT_EQ(first.closedAt, 6);
  ASSERT_EQ(first.opened.size(), 4u);
  EXPECT_NE(first.opened, place) << "the test's place is not where windows open anyway";
  const std::string text = UIConfigText();
  EXPECT_NE(text.find("<QVUILocSize>60,50,820,600,0<"), std::string::npos) << text;
  EXPECT_NE(text.find("<QVUIJobOverview>1<"), std::string::npos) << text;

  Driver second;
  second.keys = {"Escape"};
  EXPECT_EQ(OpenAndDrive(second, "host-placement-reopened"), 1);
  EXPECT_EQ(second.opened, place);
}

// ---- the simplified edition's office session ------------------------------------------

namespace {

// The demo server with its office printer as the first device, at its own
// address (the servers file main writes lists it).
const char kOfficeServer[] = "192.168.10.71";

bool MakeOfficeServer(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  // A fresh copy each time: an earlier suite of the program may have made the folder.
  fs::copy(std::string(QV_FIXTURES_DIR) + "/servers/demo", folder,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  if (error) return false;
  const std::string path = folder + "/server.json";
  std::ifstream in(path);
  std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string list = "\"devices\": [";
  const std::size_t at = json.find(list);
  if (at == std::string::npos) return false;
  json.insert(at + list.size(), "\n    \"devices/office.json\",");
  std::ofstream out(path, std::ios::trunc);
  out << json;
  return static_cast<bool>(out);
}

// The stored UI scope of the library's per-printer folder.
bool StoreBriskScope() {
  const std::string library = QV_LIBQV2_PATH;
  const std::string folder = library.substr(0, library.rfind('/'));
  const std::string name = folder.substr(folder.rfind('/') + 1);
  const std::string presets = g_root + "/config/Zqn/QVData/DorAZ_" + name + ".PPD/BriskPresets";
  std::error_code error;
  std::filesystem::create_directories(presets, error);
  std::ofstream out(presets + "/preferences");
  out << "UIScope=brisk\n";
  return !error && static_cast<bool>(out);
}

// The pop-up menu keys as the host gets them (0 when given), each text and
// the array released with free; -1 for a result of 1.
int PopUpMenuKeys(std::vector<std::string>& keys) {
  keys.clear();
  QVChar16** texts = nullptr;
  int32_t count = 0;
  if (FN(QV1_1GetBriskDriverPopUpMenuKeys)(nullptr, &texts, &count) != 0) return -1;
  for (int32_t i = 0; i < count; ++i) {
    keys.push_back(qvhost::Utf8(texts[i]));
    free(texts[i]);
  }
  free(texts);
  return 0;
}

}  // namespace

class HostOffice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!MakeOfficeServer(Folder("office-server")) || !StoreBriskScope()) {
      s_error = "the office server's fixture could not be made";
      return;
    }
    s_data = new qvhost::ServerData(g_lib);
    std::string error;
    if (!s_data->Start(kOfficeServer, "admin", "demo-admin", Folder("office-download"), 60, error))
      s_error = error;
    else if (FN(QV1_1BeginSession)(s_data->Table(), &s_server) != 0)
      s_error = "QV1_1BeginSession failed";
  }
  static void TearDownTestSuite() {
    delete s_data;
    s_data = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_error.empty()) << s_error;
    KeyValueArray* job = qvhost::MakeArray(g_lib, {{"ID", "office-1"}, {"title", "Letter"}});
    FN(QV1_1SetJobKeyValues)(s_server, job);
    qvhost::FreeArray(g_lib, job);
  }
  static qvhost::ServerData* s_data;
  static uint64_t s_server;
  static std::string s_error;
};
qvhost::ServerData* HostOffice::s_data = nullptr;
uint64_t HostOffice::s_server = 0;
std::string HostOffice::s_error;

// The office session is made beside each new settings session, answers the
// office printer's pop-up menu keys, survives a refused session and goes
// with the settings session it reads.
TEST_F(HostOffice, TheOfficeSessionFollowsTheSettingsSessionItIsBoundTo) {
  const std::vector<std::string> popUp = {"*ZQDSPassword", "*ZQJobOwner", "*ZQJobUrgent"};
  std::vector<std::string> keys;
  EXPECT_EQ(PopUpMenuKeys(keys), -1);  // no settings session yet
  QVJobRecord job = Job("office");
  int32_t slots[10];
  ASSERT_EQ(FN(QV1_1BeginUISession)(s_server, &job, QV_HOST_DRIVER, &slots[0]), 0);
  ASSERT_EQ(PopUpMenuKeys(keys), 0);
  EXPECT_EQ(keys, popUp);
  for (int i = 1; i < 10; ++i) ASSERT_EQ(FN(QV1_1BeginUISession)(s_server, &job, QV_HOST_DRIVER, &slots[i]), 0);
  int32_t refused = 0;
  EXPECT_EQ(FN(QV1_1BeginUISession)(s_server, &job, QV_HOST_DRIVER, &refused), 1);
  ASSERT_EQ(PopUpMenuKeys(keys), 0);  // the refused session left it
  EXPECT_EQ(keys, popUp);
  // Deleting a session it is not bound to keeps it; deleting its own ends it.
  EXPECT_EQ(FN(QV1_1DeleteUISession)(slots[0]), 0);
  EXPECT_EQ(PopUpMenuKeys(keys), 0);
  EXPECT_EQ(FN(QV1_1DeleteUISession)(slots[9]), 0);
  EXPECT_EQ(PopUpMenuKeys(keys), -1);
  // Ending the server ends its sessions and the office session with them.
  for (int i = 1; i < 9; ++i) EXPECT_EQ(FN(QV1_1DeleteUISession)(slots[i]), 0);
  SetUp();
  int32_t again = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(s_server, &job, QV_HOST_DRIVER, &again), 0);
  EXPECT_EQ(PopUpMenuKeys(keys), 0);
  EXPECT_EQ(FN(QV1_1EndSession)(s_server), 0);
  EXPECT_EQ(PopUpMenuKeys(keys), -1);
}

// Presses the keys in turn in the embedded window once it holds the focus,
// on a thread, while the host's loop runs; whether every key went in.
bool PressKeysInEmbedded(uint64_t wrapper, const std::vector<const char*>& keys) {
  std::atomic<bool> done{false}, pressed{true};
  std::thread driver([&] {
    qvhost::KeyInput input;
    if (!input.IsReady() || !qvhost::FocusWindow(input, wrapper)) {
      pressed = false;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      for (const char* key : keys) {
        // "Modifier+key" holds the modifier.
        const char* plus = std::strchr(key, '+');
        pressed = (plus ? input.PressWith(std::string(key, plus).c_str(), plus + 1) : input.Press(key)) && pressed;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
      }
    }
    done = true;
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done && std::chrono::steady_clock::now() < end) PumpHostLoop(20);
  driver.join();
  PumpHostLoop(300);
  return pressed;
}

// The simplified edition's embedded window in the host's own window is the
// office view over the office session, with its files as the build placed
// them beside the library (nothing of the fixtures): the printer's factory
// presets are offered once in each window and the first is applied to a job
// the host handed in without the printer's defaults; the keys choose
// another, and Term2 hands the settings to the job that QV1_1GetJobKeyValues
// reads back.
class HostOfficeWindows : public HostOffice {
 protected:
  struct Window {
    qvhost::WindowPicture picture;
    std::map<std::string, std::string> values;
  };
  // One embedded office window: opened, pictured, the keys pressed, pictured
  // again, closed with Term2; the job's values as the host then reads them.
  Window Open(QVHostRecord* record, const qvhost::HostWindow& host, const std::vector<const char*>& keys,
              const std::string& picture) {
    const uint64_t hostWindow = host.Id();
    Window w;
    QVJobRecord job = Job("office");
    int32_t result = 9;
    EXPECT_EQ(GLOBAL_FN(Run)(record, s_server, &job, QV_HOST_EMBEDDED, nullptr, &result), 1);
    PumpHostLoop(800);
    EXPECT_TRUE(qvhost::CaptureWindow(hostWindow, w.picture));
    EXPECT_TRUE(qvhost::SavePng(w.picture, Screenshot("host-office-" + picture)));
    if (!keys.empty()) {
      EXPECT_TRUE(PressKeysInEmbedded(host.FirstChild(), keys));
      EXPECT_TRUE(qvhost::SaveWindowPng(hostWindow, Screenshot("host-office-" + picture + "-keys")));
    }
    EXPECT_EQ(GLOBAL_FN(Term2)(record), 1);
    QVChar16* jobId = nullptr;
    KeyValueArray* pairs = nullptr;
    EXPECT_EQ(FN(QV1_1GetJobKeyValues)(s_server, 0, &jobId, &pairs), 0);
    EXPECT_EQ(qvhost::Utf8(jobId), "office-1");
    void* block = jobId;
    FN(QV1_1Free)(&block);
    w.values = qvhost::TakeArray(g_lib, pairs);
    return w;
  }
};

// Copies typed in the office view and left as they are, the field still
// holding the focus: Term2 alone hands them to the job.
TEST_F(HostOfficeWindows, CopiesTypedInTheOfficeViewReachTheJobWithTerm2Alone) {
  qvhost::HostWindow host(760, 520, "Office host");
  ASSERT_NE(host.Id(), 0u);
  QVHostRecord* record = GLOBAL_FN(Init)();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(GLOBAL_FN(Init2)(record, host.Id()), 1);
  // The copies are the view's last stop, one Shift+Tab before its first.
  const Window typed = Open(record, host, {"Shift_L+Tab", "Control_L+a", "2"}, "copies");
  EXPECT_EQ(typed.values.count("num copies") ? typed.values.at("num copies") : "(none)", "2");
  EXPECT_EQ(GLOBAL_FN(Term)(record), 1);
}

TEST_F(HostOfficeWindows, TheOfficeViewAsBuiltOffersThePrintersPresetsOnceAndSavesOnTerm2) {
  qvhost::HostWindow host(760, 520, "Office host");
  ASSERT_NE(host.Id(), 0u);
  ASSERT_TRUE(HasHostLoop());
  EXPECT_EQ(GLOBAL_FN(Init2)(nullptr, host.Id()), 0);
  QVHostRecord* record = GLOBAL_FN(Init)();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(GLOBAL_FN(Init2)(record, host.Id()), 1);

  // The first factory preset of the file beside the library, on a job that
  // had no values of the printer's.
  const Window first = Open(record, host, {}, "as-built");
  for (const auto& [key, value] : std::map<std::string, std::string>{
           {"ZQColorMode", "CMYK"}, {"ZQDuplex", "None"}, {"ZQStaple", "None"}, {"ZQRIPBooklet", "False"}})
    EXPECT_EQ(first.values.count(key) ? first.values.at(key) : "(none)", value) << key;
  for (const char* cover : {"ZQBookFrCover", "ZQBookBkCover"})
    EXPECT_NE(first.values.count(cover) ? first.values.at(cover) : "", "Both") << cover;
  EXPECT_NE(first.values.count("ZQBookCoverEnabled") ? first.values.at("ZQBookCoverEnabled") : "", "True");
  EXPECT_EQ(first.values.count("ZQUserAuthName"), 1u);
  ExpectNoMarkers(first.values, "the office view's job");

  // A second window in the same process over the same printer's model shows
  // the same tiles, each once; its keys choose the second tile.
  // The window opens with the focus before the navigation's first button:
  // eight Tabs reach the first tile, the ninth its pencil, the tenth the
  // second tile, which Return chooses.
  const std::vector<const char*> keys = {"Tab", "Tab", "Tab", "Tab", "Tab",
                                         "Tab", "Tab", "Tab", "Tab", "Tab", "Return"};
  const Window second = Open(record, host, keys, "second-window");
  EXPECT_TRUE(second.picture == first.picture) << "the second window shows what the first showed";
  EXPECT_EQ(second.values.count("ZQDuplex") ? second.values.at("ZQDuplex") : "", "Long");
  EXPECT_EQ(second.values.count("ZQColorMode") ? second.values.at("ZQColorMode") : "", "GRAY");
  ExpectNoMarkers(second.values, "the second office window's job");
  EXPECT_EQ(GLOBAL_FN(Term)(record), 1);
  // The server's sessions end before the suite releases its table.
  EXPECT_EQ(FN(QV1_1EndSession)(s_server), 0);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  char pattern[] = "/tmp/qvhost-XXXXXX";
  const char* base = std::getenv("QV_TEST_TMP");
  std::string templ = base && *base ? std::string(base) + "/qvhost-XXXXXX" : pattern;
  if (base && *base) mkdir(base, 0755);
  if (!mkdtemp(&templ[0])) return 2;
  g_root = templ;
  setenv("QV_CONFIG_DIR", Folder("config").c_str(), 1);
  setenv("QV_SYSTEM_CONFIG", (g_root + "/system.ini").c_str(), 1);
  {
    // The demo server as ever, and beside it a copy with its office printer.
    const std::string servers = g_root + "/servers.txt";
    std::ofstream out(servers);
    out << "192.168.10.20 " << QV_FIXTURES_DIR << "/servers/demo\n"
        << kOfficeServer << " " << g_root << "/office-server\n";
    if (!out) return 2;
    setenv("QV_CORVANE_SERVERS", servers.c_str(), 1);
  }
  if (!g_lib.Load(QV_LIBQV2_PATH)) {
    std::fprintf(stderr, "cannot load %s: %s\n", QV_LIBQV2_PATH, g_lib.Error().c_str());
    return 2;
  }
  WatchToolkitWarnings();
  const int rc = RUN_ALL_TESTS();
  FN(QV1_1DllEnd)();
  return rc;
}
