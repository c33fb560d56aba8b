/*
 * Runs the processor against the fake adapter to check its life cycle, request queue, connections,
 * address checks and temporary folder. SetUp's factory copies `config` into the adapter when the
 * processor makes one, and Init hands `timings` over before Initialize, so a test changes both
 * before it calls Init. Queued requests finish on their own time: a test either passes the wait
 * flag or polls with Within. Codes set in the fake, such as -102 or -9, have to come back from the
 * processor unchanged.
 */
#include <sys/stat.h>

#include <thread>

#include <gtest/gtest.h>

#include "tests/framework/ProcessorFixture.h"
#include "framework/RequestQueue.h"
#include "framework/ResultCodes.h"

namespace fake {

std::atomic<int> FakeTicket::released{0};
std::atomic<int> FakeComm::destroyed{0};

namespace {

CUserRequestPtr NewRequest() { return std::make_shared<CUserRequest>(); }

// Polls `done` until it holds; false after a deadline.
template <class Done>
bool Within(Done done) {
  // The deadline turns a condition that never comes true into a failed assertion instead of a
  // hang. The steady clock keeps it independent of changes to the system time.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST_F(ProcessorTest, InitializeOnceAndOnlyWhenItSucceeds) {
  processor = CApplicationProcessor::Instance();
  CProcessorSettings bad;
  bad.encoding = "utf8";  // names are case-sensitive
  EXPECT_EQ(processor->Initialize(&bad), AP_ERROR_ENCODING_NOT_SUPPORTED);
  EXPECT_FALSE(processor->IsInitialized());
  // A failed first call does not turn later calls into "already initialised".
  EXPECT_EQ(Init(0x4000 | 1), 0);
  // This refused call passes flags 1, yet the check after it still finds the options of the first
  // successful call.
  EXPECT_EQ(Init(), AP_ERROR_ALREADY_INITIALIZED);
  // 0x4001 went in and 0x4083 reached the adapter: the processor added the bits 0x80 and 0x2
  // itself.
  EXPECT_EQ(comm->options.load(), 0x4000u | 0x80 | 0x2 | 1) << "flags normalised";
}

TEST_F(ProcessorTest, InitializeWithoutAdapterFactoryFailsAndCanBeRetried) {
  CApplicationProcessor::SetCommFactory(nullptr);
  EXPECT_EQ(Init(), AP_ERROR_CLASS_NOT_REGISTERED);
  EXPECT_EQ(processor->SubmitRequest("Connect", NewRequest(), "srv"), AP_ERROR_NOT_INITIALIZED);
  // Called by hand, SetUp only puts the adapter factory back; the processor instance stays the one
  // whose Initialize failed.
  SetUp();
  EXPECT_EQ(Init(), 0);
}

TEST_F(ProcessorTest, SubmissionRulesAndIds) {
  processor = CApplicationProcessor::Instance();
  EXPECT_EQ(processor->SubmitRequest("AddDataSrc", NewRequest(), "srv"), AP_ERROR_NOT_INITIALIZED);
  ASSERT_EQ(Init(), 0);
  EXPECT_EQ(processor->SubmitRequest("NoSuchType", NewRequest(), "srv"), AP_ERROR_UNKNOWN_REQUEST);
  // Ids start at 1 and count up. The two refused submissions above used up no number.
  EXPECT_EQ(processor->SubmitRequest("AddDataSrc", NewRequest(), "srv"), 1);
  EXPECT_EQ(processor->SubmitRequest("AddDataSrc", NewRequest(), "srv"), 2);
  // Without the wait flag the id (or a submission error) comes back unchanged.
  EXPECT_EQ(processor->WaitForRequest(7, false, "srv"), 7);
  // An error code passes through even with the wait flag set, so a caller can feed SubmitRequest's
  // result straight into WaitForRequest.
  EXPECT_EQ(processor->WaitForRequest(AP_ERROR_UNKNOWN_REQUEST, true, "srv"),
            AP_ERROR_UNKNOWN_REQUEST);
}

// The request type is a known one, so the refusal comes from queueKind alone. An id for a queue
// nobody serves would stand for a request that never runs.
TEST_F(ProcessorTest, UnknownQueueKindIsRefusedNotSwallowed) {
  ASSERT_EQ(Init(), 0);
  CUserRequestPtr r = NewRequest();
  r->queueKind = 2;
  EXPECT_EQ(processor->SubmitRequest("AddDataSrc", r, "srv"), AP_ERROR_INDEX_OUT_OF_BOUNDS);
  EXPECT_EQ(processor->PendingRequestCount(), 0u) << "the refused id is withdrawn";
  EXPECT_EQ(r->state.load(), kRequestNew) << "never run";
}

TEST_F(ProcessorTest, WaitDoesNotReportSuccessBeforeTheRequestRan) {
  // A slow queue and a ticket that needs several polls keep the request unfinished for a while
  // after submission. A wait that returned early would find the server not yet connected.
  timings.queuePeriod = std::chrono::milliseconds(30);
  config.pollsPerStep = 3;
  ASSERT_EQ(Init(), 0);
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  EXPECT_EQ(processor->ConnectServer("srv", "operator", "secret", true), 0);
  EXPECT_EQ(State("srv"), kServerConnected) << "success only once the connection stands";
  EXPECT_EQ(processor->PendingRequestCount(), 0u);
}

TEST_F(ProcessorTest, ConnectStoresTheConnectionAndRefusesASecondConnect) {
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  CDataSourceUserInfo info;
  ASSERT_EQ(processor->GetServerUserInfo("srv", info), 0);
  EXPECT_EQ(info.devices.size(), 1u);
  EXPECT_EQ(info.userName, "operator");
  EXPECT_EQ(processor->ConnectServer("srv", "operator", "secret", true), AP_ERROR_ITEM_CONNECTED);
  // ConnectServer does not add a server by itself; the name has to be in the data-source manager
  // first.
  EXPECT_EQ(processor->ConnectServer("other", "u", "p", true), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(ProcessorTest, FailedConnectLeavesTheServerUnconnected) {
  config.connectResult = -102;
  ASSERT_EQ(Init(), 0);
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  // The adapter's code reaches the waiting caller as it is, and the server falls back to the state
  // it had before the attempt.
  EXPECT_EQ(processor->ConnectServer("srv", "u", "p", true), -102);
  EXPECT_EQ(State("srv"), kServerNotConnected);
}

TEST_F(ProcessorTest, PasswordStaysOutOfRecordCopies) {
  ASSERT_EQ(Init(), 0);
  Connect("srv", "s3cr3t");
  // Records are handed out one server at a time or all at once, and both ways must leave the
  // password behind.
  CDataSourceUserInfo copy;
  ASSERT_EQ(CDataMgr::Instance()->GetServerUserInfo("srv", copy), 0);
  EXPECT_TRUE(copy.GetUserCredential().empty());
  std::vector<CDataSourceUserInfo> all;
  CDataMgr::Instance()->GetAllUserInfo(all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_TRUE(all[0].GetUserCredential().empty());
  CDataSourceUserInfo second(copy);
  EXPECT_TRUE(second.GetUserCredential().empty());
  // The manager's own record keeps it in memory for the connection.
  CDataSourceUserInfo* stored = nullptr;
  ASSERT_EQ(CDataMgr::Instance()->FindUserInfo("srv", &stored), 0);
  EXPECT_EQ(stored->GetUserCredential(), "s3cr3t");
}

TEST_F(ProcessorTest, CancelEndsARunningRequestWithCancelled) {
  config.pollsPerStep = 1 << 30;  // the ticket never completes
  ASSERT_EQ(Init(), 0);
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  // The request is built and submitted by hand because ConnectServer gives no request object back.
  // The test's own reference lets it read state and result after the queue has dropped the
  // request.
  CUserRequestPtr r = NewRequest();
  std::unique_ptr<CDataTransConnect> t(new CDataTransConnect());
  r->SetActionData(std::move(t));
  int released = FakeTicket::released.load();
  int id = processor->SubmitRequest("Connect", r, "srv");
  ASSERT_GT(id, 0);
  // Cancelling before this point could hit a request that is still queued; the test is about one
  // that already holds a ticket.
  ASSERT_TRUE(Within([&] { return r->state.load() == kRequestStarted; }));
  EXPECT_EQ(processor->CancelRequest(id), 0);
  // CancelRequest returning 0 means only that the cancel was accepted. The result stays 0 until
  // the queue has ended the request, so it has to be polled.
  ASSERT_TRUE(Within([&] { return r->result.load() != 0; }));
  EXPECT_EQ(r->result.load(), AP_ERROR_REQUEST_CANCELED);
  EXPECT_EQ(comm->completions.load(), 1);
  EXPECT_EQ(FakeTicket::released.load(), released + 1) << "the ticket is released";
  // A cancelled request loses its id once it has ended, although nobody waited for it.
  EXPECT_EQ(processor->CancelRequest(id), AP_ERROR_REQUEST_ID_NOT_FOUND);
}

TEST_F(ProcessorTest, FinishedRequestIsCollectedOnce) {
  ASSERT_EQ(Init(), 0);
  int id = processor->AddDataSource("srv", true, false);
  ASSERT_GT(id, 0);
  EXPECT_EQ(processor->WaitForRequest(id, true, "srv"), 0);
  // The first wait handed over the result and removed the entry, so a caller must keep what it
  // got: neither a second wait nor a status query knows the id any more.
  EXPECT_EQ(processor->WaitForRequest(id, true, "srv"), AP_ERROR_REQUEST_ID_NOT_FOUND);
  EXPECT_EQ(processor->GetRequestStatus(id), AP_ERROR_REQUEST_ID_NOT_FOUND);
}

TEST_F(ProcessorTest, ConnectionLossEndsWaits) {
  // With a ticket that never completes, the lost connection is the only thing that can end the
  // wait.
  config.pollsPerStep = 1 << 30;
  config.connectionResult = -9;
  ASSERT_EQ(Init(), 0);
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  EXPECT_EQ(processor->ConnectServer("srv", "u", "p", true), -9);
}

TEST_F(ProcessorTest, DisconnectDropsTheServersJobs) {
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  CJobInfo job;
  // The job goes straight into the manager's list, so the test needs no job query through the
  // adapter.
  CDataMgr::Instance()->Jobs().AddJob("srv", "1", job);
  EXPECT_EQ(processor->DisconnectServer("srv", true), 0);
  EXPECT_EQ(State("srv"), kServerDisconnected);
  // The error speaks of the server's job list, which is gone. The server itself is still known, as
  // its state above shows.
  EXPECT_EQ(CDataMgr::Instance()->CheckJob("srv", "1"), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(ProcessorTest, TransactionsCarryTheirData) {
  ASSERT_EQ(Init(), 0);
  Connect("srv");
  String answer;
  EXPECT_EQ(processor->ReadDisplayStringFromDataSrc("srv", "ctx", "key", answer), 0);
  EXPECT_EQ(answer, "ctx/key");
  EXPECT_EQ(processor->GetDeviceKeys("srv", 5, true), 0);
  EXPECT_EQ(processor->PerformJobsAction("srv", {"1", "2"}, 7, true), 0);
  // This call does not wait, so its record may turn up later than the others. The loop below
  // allows up to 1000 sleeps of 1 ms for it.
  EXPECT_EQ(processor->PerformJobAction("srv", "3", 9, false), 0);
  String path = tmp.File("remote.json");
  EXPECT_EQ(processor->TransferFile("srv", "/not-scsi0/ui.json", path, true), 0);
  for (int i = 0; i < 1000 && comm->Calls().size() < 5; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::vector<std::string> calls = comm->Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "GetDeviceKeys"), calls.end());
  // The fake records the number of jobs and then the action: two ids with action 7 give "2:7". For
  // the single job it records just the action, 9.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "PerformJobsAction:2:7"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "PerformJobAction:9"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "GetJSONFile"), calls.end());
}

TEST_F(ProcessorTest, JobActionWithoutWaitReportsASubmissionFailure) {
  processor = CApplicationProcessor::Instance();
  ASSERT_EQ(processor->InitRequestHandlers(), 0);  // an adapter, but not initialised
  // Without waiting there is no later moment to learn of the refusal, so the submission error has
  // to come back from this call.
  EXPECT_EQ(processor->PerformJobsAction("srv", {"1"}, 7, false), AP_ERROR_NOT_INITIALIZED);
}

TEST_F(ProcessorTest, RefusedConnectDoesNotLeaveTheServerConnecting) {
  processor = CApplicationProcessor::Instance();
  ASSERT_EQ(processor->InitRequestHandlers(), 0);  // an adapter, but no queue
  // The manager accepts a server before the processor is initialised, so the connect fails for
  // want of a queue and not because the name is unknown.
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  EXPECT_EQ(processor->ConnectServer("srv", "u", "p", true), AP_ERROR_NOT_INITIALIZED);
  EXPECT_EQ(State("srv"), kServerNotConnected);
}

TEST_F(ProcessorTest, DirectConnects) {
  ASSERT_EQ(Init(), 0);
  String serverText, text;
  std::string narrow;
  int devices = 0;
  // Unlike ConnectServer, a direct connect takes a name that was never added with AddDataSource.
  EXPECT_EQ(processor->ConnectServerDirect("srv", "u", "p", serverText, devices, text, narrow), 0);
  EXPECT_EQ(serverText, "Press One") << "trailing blanks and tabs dropped";
  EXPECT_EQ(devices, 1);
  EXPECT_EQ(State("srv"), kServerConnected);
  // Connected already: the record answers, no second connection.
  devices = 0;
  EXPECT_EQ(processor->ConnectServerDirect("srv", "u", "p", serverText, devices, text, narrow), 0);
  EXPECT_EQ(devices, 1);
  EXPECT_EQ(processor->ConnectServerWithTimeout("srv", "u", "p", 12), 0);
  EXPECT_EQ(processor->ConnectServerWithTimeout("srv2", "u", "p", 12), 0);
  std::vector<std::string> calls = comm->Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ConnectDirect"), 2);
  // Two calls passed the timeout 12 but one is recorded: srv was connected by then, and srv2 was
  // not.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ConnectWithTimeout:12"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "AddSessionReference"), 2);
}

TEST_F(ProcessorTest, CheckIPv4AcceptsExactlyFourDottedNumbers) {
  ASSERT_EQ(Init(), 0);
  // The first number must be 1 to 223 and the others 0 to 255, in plain digits without sign, blank
  // or trailing text. 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, so the range has to
  // hold for the full number.
  struct Case {
    const char* text;
    int result;
  } cases[] = {
      {"10.1.2.3", 0},         {"223.255.255.255", 0}, {"1.0.0.0", 0},
      {"0.1.2.3", -3014},      {"224.0.0.1", -3014},   {"1.2.3.256", -3014},
      {"1.2.3.4x", -3014},     {"1.2.3.4.5", -3014},   {"1.2.3", -3014},
      {" 1.2.3.4", -3014},     {"1.2.3.-4", -3014},    {"1.2.3.+4", -3014},
      {"1..2.3", -3014},       {"1.2.3.0004", -3014},  {"", -3014},
      {"4294967297.1.1.1", -3014},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    EXPECT_EQ(processor->CheckIPv4Address(c.text, out), c.result) << c.text;
    // The output is written only on success; a refused address leaves the caller's text alone.
    EXPECT_EQ(out, c.result == 0 ? std::string(c.text) : std::string("untouched")) << c.text;
  }
  EXPECT_LT(processor->CompareIPv4Addresses("10.0.0.1", "10.0.0.2"), 0);
  EXPECT_EQ(processor->CompareIPv4Addresses("10.0.0.1", "10.0.0.1"), 0);
  // The result is the difference of the first numbers that differ: 5 - 2 = 3. The last pair, 1
  // against 9, no longer counts.
  EXPECT_EQ(processor->CompareIPv4Addresses("10.0.5.1", "10.0.2.9"), 3);
}

TEST_F(ProcessorTest, TempFolder) {
  processor = CApplicationProcessor::Instance();
  String folder;
  // Before Initialize there is no working folder to build on, so even the create flag cannot help.
  EXPECT_EQ(processor->GetTempFolder(folder, true), AP_ERROR_NO_TMP_PATH);
  ASSERT_EQ(Init(), 0);
  EXPECT_EQ(processor->GetTempFolder(folder, false), 0);
  EXPECT_EQ(folder, tmp.Path() + "/ap_tmp");

  CProcessorSettings s;
  // The backslash comes out as a slash in the path below. This folder does not exist yet, unlike
  // the one Init used.
  s.workingFolder = tmp.Path() + "\\work";
  processor->Shutdown();
  ASSERT_EQ(processor->Initialize(&s), 0);
  EXPECT_EQ(processor->GetTempFolder(folder, false), AP_ERROR_TMP_PATH_INCOMPLETE);
  EXPECT_EQ(processor->GetTempFolder(folder, true), 0);
  EXPECT_EQ(folder, tmp.Path() + "/work/ap_tmp");
  struct stat st;
  ASSERT_EQ(::stat((tmp.Path() + "/work").utf8_str(), &st), 0);
  // The created working folder is open to its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(ProcessorTest, RelativeWorkingFolderIsRefusedAndNotCreated) {
  processor = CApplicationProcessor::Instance();
  CProcessorSettings s;
  s.workingFolder = "relative-work";
  // Initialize takes the relative path without complaint; the refusal comes when the temporary
  // folder is asked for.
  ASSERT_EQ(processor->Initialize(&s), 0);
  String folder;
  EXPECT_EQ(processor->GetTempFolder(folder, true), AP_ERROR_TMP_PATH_INCOMPLETE);
  struct stat st;
  EXPECT_NE(::stat("relative-work", &st), 0) << "nothing is made in the current folder";
}

}  // namespace
}  // namespace fake
