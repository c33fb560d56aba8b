/*
 * Drives the data manager and checks what it keeps for a server: state, jobs, devices, RIPs, fonts
 * and download folders. Most tests first add a data source, because lookups go by name and answer
 * an error code for an unknown one. Changes then come in by direct calls or as event records
 * handed to the On... methods, with a holder from the matching Create... call that ties them to
 * the source. Results are read into a local CDataSourceUserInfo, which is fetched again after
 * later events, and published events are awaited through the sinks the fixture subscribes.
 */
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include <gtest/gtest.h>

#include "framework/EventRecords.h"
#include "tests/framework/ProcessorFixture.h"
#include "framework/ResultCodes.h"

namespace fake {
namespace {

class DataMgrTest : public ProcessorTest {
 protected:
  void SetUp() override {
    ProcessorTest::SetUp();
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs with dm
    // still null.
    ASSERT_EQ(Init(1 | kOptionQueueUpdates), 0);
    Subscribe(jobs, kEventJobs);
    Subscribe(serverData, kEventServerData);
    Subscribe(connected, kEventConnected);
    Subscribe(lost, kEventConnectionLost);
    dm = CDataMgr::Instance();
  }
  // One sink for each event kind, so a Wait on one cannot be met by events of another kind.
  EventSink jobs, serverData, connected, lost;
  CDataMgr* dm = nullptr;
};

TEST_F(DataMgrTest, AddAnswersByStateAndConnectIsRefusedWhileBusy) {
  EXPECT_EQ(dm->AddDataSource("srv"), 0);
  EXPECT_EQ(dm->AddDataSource("srv"), AP_ERROR_ITEM_ON_LIST);
  // For a record in the given state: what adding the same name again answers, and what starting a
  // connection answers. Only the last two states let a connection start.
  const struct {
    int32_t state;
    int add;
    int begin;
  } cases[] = {
      {kServerConnecting, AP_ERROR_ITEM_CONNECTING, AP_ERROR_ITEM_CONNECTING},
      {kServerConnected, AP_ERROR_ITEM_CONNECTED, AP_ERROR_ITEM_CONNECTED},
      {kServerDisconnecting, AP_ERROR_ITEM_DISCONNECTING, AP_ERROR_ITEM_DISCONNECTING},
      {kServerDisconnected, AP_ERROR_ITEM_DISCONNECTED, 0},
      {kServerNotConnected, AP_ERROR_ITEM_ON_LIST, 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(dm->StoreServerState("srv", c.state), 0);
    // The add is checked before BeginConnect because a successful BeginConnect moves the record to
    // kServerConnecting, and the add would then answer AP_ERROR_ITEM_CONNECTING. The next round
    // overwrites the state, so the rows do not depend on each other.
    EXPECT_EQ(dm->AddDataSource("srv"), c.add) << c.state;
    EXPECT_EQ(dm->BeginConnect("srv"), c.begin) << c.state;
  }
  int32_t state;
  // An empty name counts as a missing parameter and is told apart from a name that is merely
  // unknown.
  EXPECT_EQ(dm->GetServerState("", state), AP_ERROR_NULL_PARAMETER);
  EXPECT_EQ(dm->GetServerState("none", state), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  EXPECT_EQ(dm->BeginConnect(""), AP_ERROR_NULL_PARAMETER);
  CDataSourceUserInfo info;
  EXPECT_EQ(dm->GetServerUserInfo("none", info), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(DataMgrTest, DisconnectedStateDropsJobsEvenForUnknownNames) {
  // The job store takes jobs for a name that was never added as a data source.
  dm->Jobs().AddJob("ghost", "1", CJobInfo());
  EXPECT_EQ(dm->SetServerState("ghost", kServerDisconnected), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  // The answer is about the source, not AP_ERROR_JOB_ID_NOT_FOUND, so the whole entry for "ghost"
  // has left the job store and not just job 1.
  EXPECT_EQ(dm->CheckJob("ghost", "1"), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(DataMgrTest, StoringConnectionDataSetsConnectedOnlyOnSuccess) {
  ASSERT_EQ(dm->AddDataSource("srv"), 0);
  // Puts the record into kServerConnecting, the state the failed store below has to leave alone.
  ASSERT_EQ(dm->BeginConnect("srv"), 0);
  EXPECT_EQ(dm->StoreConnectionData("srv", nullptr), AP_ERROR_NULL_PARAMETER);
  EXPECT_EQ(State("srv"), kServerConnecting) << "a failed store does not claim a connection";
  ASSERT_TRUE(connected.Wait(1)) << "published after a failure too";

  CDataTransConnect t;
  // The first server text becomes the display name checked further down.
  t.serverInfo->texts[0] = "Press";
  t.valueMaps.push_back({{"a", "1"}});
  t.files.emplace_back(new CFileEntry{"logo", 1});
  t.devices.resize(2);
  EXPECT_EQ(dm->StoreConnectionData("srv", &t), 0);
  EXPECT_EQ(State("srv"), kServerConnected);
  // Going from two devices to one tells replacing from the alternatives: appending would give
  // three and ignoring the second store would leave two. The single value map is stored twice
  // unchanged, so appending gives 1 + 1 = 2.
  t.devices.resize(1);
  EXPECT_EQ(dm->StoreConnectionData("srv", &t), 0);
  CDataSourceUserInfo info;
  ASSERT_EQ(dm->GetServerUserInfo("srv", info), 0);
  EXPECT_EQ(info.devices.size(), 1u) << "devices replaced";
  EXPECT_EQ(info.files.size(), 1u) << "files replaced";
  EXPECT_EQ(info.valueMaps.size(), 2u) << "value maps appended";
  EXPECT_EQ(info.displayName, "Press");
  EXPECT_EQ(dm->StoreConnectionData("none", &t), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  ASSERT_TRUE(connected.Wait(1));
}

const char* const kSource = "srv";

TEST_F(DataMgrTest, JobEventsUpdateTheStoreAndArePublished) {
  ASSERT_EQ(dm->AddDataSource(kSource), 0);
  CEventHandlerHolder* holder = nullptr;
  ASSERT_EQ(dm->CreateJobEventHandler(kSource, &holder), 0);
  // The caller owns the holder it gets through the out pointer, and it must live until the last
  // event call that uses it.
  std::unique_ptr<CEventHandlerHolder> keep(holder);

  // The list takes char pointers, so the literals are cast; nothing may write through them.
  char* names[] = {const_cast<char*>("status"), const_cast<char*>("title")};
  char* values[] = {const_cast<char*>("printing"), const_cast<char*>("Report")};
  // The last number is the count of name and value pairs and must match the arrays.
  CorvaneKeyList list{names, values, nullptr, nullptr, 2};
  const char* source = kSource;
  JobEventRecord add{};
  add.type = 0;
  add.jobId = "42";
  add.attributes = &list;
  // The record holds a pointer to the name pointer, so the local variable source has to outlive
  // the event calls.
  add.dataSource = &source;
  dm->OnJobEvent(&add, holder);
  EXPECT_EQ(dm->CheckJob(kSource, "42"), 0);

  JobEventRecord removal = add;
  removal.type = 2;
  removal.attributes = nullptr;  // a removal needs no attributes
  dm->OnJobEvent(&removal, holder);
  EXPECT_EQ(dm->CheckJob(kSource, "42"), AP_ERROR_JOB_ID_NOT_FOUND);

  JobEventRecord odd = add;
  odd.type = 12;  // a type the store does not apply: no name, nothing published
  dm->OnJobEvent(&odd, holder);
  JobEventRecord noId = add;
  // A record without a job id cannot name a job. If it were published, the list of values below
  // would be too long.
  noId.jobId = nullptr;
  dm->OnJobEvent(&noId, holder);  // ignored

  ASSERT_TRUE(jobs.Wait(2));
  std::vector<CEvent> events = jobs.Events();
  std::vector<int32_t> valuesSeen;
  for (const CEvent& e : events) {
    EXPECT_EQ(e.GetName(), kSource);
    EXPECT_EQ(e.GetText(), "42");
    valuesSeen.push_back(e.GetValue());
  }
  // Sorted so that the check does not depend on the order of arrival. Exactly two values may be
  // there, one for the add and one for the removal; an event from either of the ignored records
  // would make the comparison fail.
  std::sort(valuesSeen.begin(), valuesSeen.end());
  EXPECT_EQ(valuesSeen, (std::vector<int32_t>{129, 131}));
}

TEST_F(DataMgrTest, DeviceEventsUpdateTheNamedDevice) {
  ASSERT_EQ(dm->AddDataSource(kSource), 0);
  CDataTransConnect t;
  t.devices.resize(2);
  t.devices[0].name = "Engine1";
  t.devices[1].name = "Engine2";
  ASSERT_EQ(dm->StoreConnectionData(kSource, &t), 0);
  CEventHandlerHolder* holder = nullptr;
  ASSERT_EQ(dm->CreateDeviceEventHandler(kSource, &holder), 0);
  std::unique_ptr<CEventHandlerHolder> keep(holder);

  // The reference carries only a name, and the manager finds the device by comparing it with the
  // stored names.
  DeviceReference engine2{"Engine2"};
  DeviceEventRecord e52{52, 0, "Tray 3 empty", &engine2};
  dm->OnDeviceEvent(&e52, holder);
  // Code 51 writes texts[1], code 52 texts[2]. It comes after the 52 event and must leave that
  // event's text and flag as they are.
  DeviceEventRecord e51{51, 0, "Ready", &engine2};
  dm->OnDeviceEvent(&e51, holder);
  DeviceReference nobody{"Engine9"};
  DeviceEventRecord unknown{52, 0, "x", &nobody};
  dm->OnDeviceEvent(&unknown, holder);

  CDataSourceUserInfo info;
  ASSERT_EQ(dm->GetServerUserInfo(kSource, info), 0);
  EXPECT_EQ(info.devices[1].texts[2], "Tray 3 empty");
  EXPECT_EQ(info.devices[1].texts[1], "Ready");
  EXPECT_EQ(info.devices[1].flag, 1);
  // The first device stays untouched, which shows that neither the named events nor the one for
  // "Engine9" fell back to it.
  EXPECT_TRUE(info.devices[0].texts[2].empty());

  // The flag follows the text of code 52: "Tray 3 empty" set it to 1, and an empty text clears
  // both the text and the flag.
  DeviceEventRecord clear{52, 0, "", &engine2};
  dm->OnDeviceEvent(&clear, holder);
  ASSERT_EQ(dm->GetServerUserInfo(kSource, info), 0);
  EXPECT_TRUE(info.devices[1].texts[2].empty());
  EXPECT_EQ(info.devices[1].flag, 0);
  EXPECT_TRUE(serverData.Wait(1)) << "events for unknown devices are published too";
}

TEST_F(DataMgrTest, HolderOutlivesItsRecord) {
  ASSERT_EQ(dm->AddDataSource(kSource), 0);
  CEventHandlerHolder* holder = nullptr;
  ASSERT_EQ(dm->CreateDeviceEventHandler(kSource, &holder), 0);
  std::unique_ptr<CEventHandlerHolder> keep(holder);
  // Removing the source does not free the holder; the test still owns it and may pass it in
  // afterwards.
  ASSERT_EQ(dm->RemoveDataSource(kSource), 0);
  DeviceReference engine{"Engine1"};
  DeviceEventRecord e{52, 0, "late", &engine};
  dm->OnDeviceEvent(&e, holder);  // the record is gone: nothing happens
  // Adding the name again gives a record without devices, so nothing of the late event was kept
  // for it.
  ASSERT_EQ(dm->AddDataSource(kSource), 0);
  CDataSourceUserInfo info;
  ASSERT_EQ(dm->GetServerUserInfo(kSource, info), 0);
  EXPECT_TRUE(info.devices.empty());
}

TEST_F(DataMgrTest, ServerEventsUpdateInformationAndRips) {
  ASSERT_EQ(dm->AddDataSource(kSource), 0);
  CEventHandlerHolder* holder = nullptr;
  ASSERT_EQ(dm->CreateServerEventHandler(kSource, &holder), 0);
  std::unique_ptr<CEventHandlerHolder> keep(holder);

  RipBlock rip{7, 7, "rip0", 3, 0, "text"};
  ServerEventRecord removeMissing{1, 0, nullptr, &rip};
  dm->OnServerEvent(&removeMissing, holder);
  // The event records point at rip, so the changes made to it below are seen by the next call
  // without building a new record.
  ServerEventRecord change{3, 0, nullptr, &rip};
  dm->OnServerEvent(&change, holder);
  CDataSourceUserInfo info;
  ASSERT_EQ(dm->GetServerUserInfo(kSource, info), 0);
  ASSERT_EQ(info.rips.size(), 1u);
  EXPECT_EQ(info.rips[0].status, 0) << "an unknown status gives a new entry 0";
  rip.status = 2;
  dm->OnServerEvent(&change, holder);
  // One event with an unknown status and a new number: the status stays 2 while the number goes
  // from 7 to 11, so the bad field does not discard the rest of the update.
  rip.status = 9;
  rip.number = 11;
  dm->OnServerEvent(&change, holder);
  ASSERT_EQ(dm->GetServerUserInfo(kSource, info), 0);
  EXPECT_EQ(info.rips[0].status, 2) << "an unknown status leaves the old one";
  EXPECT_EQ(info.rips[0].number, 11u);
  ServerEventRecord remove{2, 0, nullptr, &rip};
  dm->OnServerEvent(&remove, holder);

  // The first text becomes the display name. The last group fills serverInfo.values, so values[1]
  // is 6 and not the 2 from the middle group.
  ServerInfoBlock block{{"New Name", "v2", "", "", ""}, {1, 2, 3, 4}, {5, 6}};
  ServerEventRecord infoEvent{0, 0, &block, nullptr};
  dm->OnServerEvent(&infoEvent, holder);
  ASSERT_EQ(dm->GetServerUserInfo(kSource, info), 0);
  EXPECT_TRUE(info.rips.empty());
  EXPECT_EQ(info.displayName, "New Name");
  EXPECT_EQ(info.serverInfo.values[1], 6u);
  EXPECT_TRUE(serverData.Wait(1));
}

TEST_F(DataMgrTest, JobSummaryNeedsItsRecord) {
  ASSERT_EQ(dm->AddDataSource(kSource), 0);
  CDataSourceUserInfo* record = nullptr;
  // This gives the manager's own record, not a copy, so the event can be applied to it before any
  // handler was created.
  ASSERT_EQ(dm->FindUserInfo(kSource, &record), 0);
  // The null in the middle has to arrive as an empty string.
  JobSummaryEntry2 second[] = {{5, 0, {"a", nullptr, "c"}}};
  unsigned char bytes[] = {1, 2, 3};
  JobSummaryEntry3 third[1] = {};
  third[0].texts[0] = "t";
  third[0].block = bytes;
  third[0].blockLength = 3;
  // The four counts go with the four list pointers in order: the null lists have 0, second and
  // third have one entry each.
  JobSummaryEventRecord event{nullptr, second, third, nullptr, {0, 1, 1, 0}};
  EXPECT_TRUE(record->OnJobSummaryEvent(&event).empty()) << "no record yet: nothing changes";

  CEventHandlerHolder* holder = nullptr;
  ASSERT_EQ(dm->CreateJobSummaryEventHandler(kSource, &holder), 0);
  ASSERT_NE(holder, nullptr);
  std::unique_ptr<CEventHandlerHolder> keep(holder);
  CEventHandlerHolder* again = nullptr;
  // The code is 0 although no holder is handed out, so a caller must start with a null pointer and
  // test it rather than rely on the code.
  EXPECT_EQ(dm->CreateJobSummaryEventHandler(kSource, &again), 0);
  EXPECT_EQ(again, nullptr) << "a holder only the first time";

  dm->OnJobSummaryEvent(&event, holder);
  CDataSourceUserInfo info;
  ASSERT_EQ(dm->GetServerUserInfo(kSource, info), 0);
  ASSERT_TRUE(info.jobSummary);
  ASSERT_EQ(info.jobSummary->second.size(), 1u);
  EXPECT_EQ(info.jobSummary->second[0].number, 5u);
  EXPECT_EQ(info.jobSummary->second[0].texts[1], "");
  ASSERT_EQ(info.jobSummary->third.size(), 1u);
  // The block is a plain pointer with a separate length; the stored entry holds the three bytes in
  // a vector of its own.
  EXPECT_EQ(info.jobSummary->third[0].block, (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_TRUE(serverData.Wait(1));
}

TEST_F(DataMgrTest, ServerNotification) {
  // The name has eight characters, just enough to pass the length check that "short" with its five
  // fails.
  ASSERT_EQ(dm->AddDataSource("server-1"), 0);
  dm->Jobs().AddJob("server-1", "1", CJobInfo());
  dm->OnServerNotification("short");  // 7 bytes or fewer: ignored
  EXPECT_EQ(dm->CheckJob("server-1", "1"), 0);
  dm->OnServerNotification("server-1");
  EXPECT_EQ(State("server-1"), kServerDisconnected);
  EXPECT_EQ(dm->CheckJob("server-1", "1"), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  // No data source has this name, yet its jobs are dropped and the loss is published as well.
  dm->Jobs().AddJob("unknown-server", "1", CJobInfo());
  dm->OnServerNotification("unknown-server");
  EXPECT_EQ(dm->CheckJob("unknown-server", "1"), AP_ERROR_DATA_SOURCE_NOT_FOUND);
  ASSERT_TRUE(lost.Wait(2));
}

TEST_F(DataMgrTest, InternTextAndFonts) {
  const String* a = dm->InternText("Plain");
  // The second text is built at run time from two pieces, so equal pointers prove that the lookup
  // goes by content and not by address.
  EXPECT_EQ(a, dm->InternText(String("Pla") + "in"));
  EXPECT_EQ(dm->InternText(""), nullptr);
  ASSERT_EQ(dm->AddDataSource(kSource), 0);
  CDataTransConnect t;
  t.devices.resize(2);
  ASSERT_EQ(dm->StoreConnectionData(kSource, &t), 0);
  CFontEntry font;
  font.name = "Courier";
  // Three lists for two devices: list i belongs to device i, so the second device gets the list
  // with two fonts and the third list has no taker.
  ASSERT_EQ(dm->SetDeviceFontLists(kSource, {{font}, {font, font}, {font}}), 0);
  std::vector<CFontList> lists;
  ASSERT_EQ(dm->GetDeviceFontLists(kSource, lists), 0);
  ASSERT_EQ(lists.size(), 2u) << "lists beyond the devices are ignored";
  EXPECT_EQ(lists[1].size(), 2u);
}

TEST_F(DataMgrTest, ServerFilesAreOneComponentInPrivateFolders) {
  // Besides a plain name, names that cannot serve as a single folder name: with a separator, or
  // meaning the current or parent folder.
  for (const char* name : {"srv", "a/b", "..", ".", "x\\y"}) ASSERT_EQ(dm->AddDataSource(name), 0);
  String path;
  ASSERT_EQ(dm->MakeServerFilePath("srv", "logo.bmp", path), 0);
  EXPECT_EQ(path, tmp.Path() + "/ap_tmp/srv/logo.bmp");
  struct stat st;
  for (const wxString& folder : {tmp.Path() + "/ap_tmp", tmp.Path() + "/ap_tmp/srv"}) {
    ASSERT_EQ(::stat(folder.utf8_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  // Creates the file, so that asking for the same path again has something to delete.
  std::ofstream(path.ToStdString()) << "old";
  String again;
  ASSERT_EQ(dm->MakeServerFilePath("srv", "logo.bmp", again), 0);
  EXPECT_EQ(again, path);
  EXPECT_NE(::stat(path.utf8_str(), &st), 0) << "the older file is gone";

  // For these names the server folder is left out and the file goes straight into ap_tmp, so the
  // path never leaves that folder.
  for (const char* name : {"a/b", "..", ".", "x\\y"}) {
    ASSERT_EQ(dm->MakeServerFilePath(name, "logo.bmp", path), 0) << name;
    EXPECT_EQ(path, tmp.Path() + "/ap_tmp/logo.bmp") << name;
  }
  // A file name is not adjusted in the same way: one with a folder part is refused.
  EXPECT_EQ(dm->MakeServerFilePath("srv", "../logo.bmp", path), AP_ERROR_NULL_PARAMETER);
  EXPECT_EQ(dm->MakeServerFilePath("none", "logo.bmp", path), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(DataMgrTest, PlantedLinkIsNotFollowed) {
  ASSERT_EQ(dm->AddDataSource("srv"), 0);
  String elsewhere = tmp.Path() + "/elsewhere";
  // The target is a real folder with mode 0700, so the refusal can only come from the link itself.
  ASSERT_EQ(::mkdir(elsewhere.utf8_str(), 0700), 0);
  ASSERT_EQ(::mkdir((tmp.Path() + "/ap_tmp").utf8_str(), 0700), 0);
  ASSERT_EQ(::symlink(elsewhere.utf8_str(), (tmp.Path() + "/ap_tmp/srv").utf8_str()), 0);
  String path;
  EXPECT_EQ(dm->MakeServerFilePath("srv", "logo.bmp", path), AP_ERROR_TMP_PATH_INCOMPLETE);
}

TEST_F(DataMgrTest, OpenDownloadFoldersAreMadePrivateAndAFifoInTheirPlaceIsRefused) {
  ASSERT_EQ(dm->AddDataSource("srv"), 0);
  ASSERT_EQ(dm->AddDataSource("other"), 0);
  const wxString tmpFolder = tmp.Path() + "/ap_tmp";
  for (const wxString& folder : {tmpFolder, tmpFolder + "/srv"}) {
    ASSERT_EQ(::mkdir(folder.utf8_str(), 0777), 0);
    // mkdir applies the umask to its mode, so chmod is needed to get exactly 0777.
    ASSERT_EQ(::chmod(folder.utf8_str(), 0777), 0);
  }
  String path;
  ASSERT_EQ(dm->MakeServerFilePath("srv", "logo.bmp", path), 0);
  struct stat st;
  for (const wxString& folder : {tmpFolder, tmpFolder + "/srv"}) {
    ASSERT_EQ(::stat(folder.utf8_str(), &st), 0);
    // The mask 07777 also covers the setuid, setgid and sticky bits, which must be off too.
    EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
  }
  // A FIFO where a server's folder goes.
  ASSERT_EQ(::mkfifo((tmpFolder + "/other").utf8_str(), 0600), 0);
  EXPECT_EQ(dm->MakeServerFilePath("other", "logo.bmp", path), AP_ERROR_TMP_PATH_INCOMPLETE);
}

TEST_F(DataMgrTest, JobPrinterDescriptionIsFetchedIntoTheServerFolder) {
  Connect(kSource);
  char* names[] = {const_cast<char*>("device index"), const_cast<char*>("pdl")};
  char* values[] = {const_cast<char*>("2"), const_cast<char*>("pcl")};
  CorvaneKeyList list{names, values, nullptr, nullptr, 2};
  CJobUpdate pcl;
  pcl.FromAttributes(kSource, 1, &list);
  dm->Jobs().AddJob(kSource, "1", pcl.info);
  CJobUpdate plain;
  // With a count of 0 the arrays may be null.
  CorvaneKeyList none{nullptr, nullptr, nullptr, nullptr, 0};
  plain.FromAttributes(kSource, 2, &none);
  dm->Jobs().AddJob(kSource, "2", plain.info);

  String path;
  EXPECT_EQ(dm->GetJobPrinterDescription(kSource, "1", path), 0);
  // Device index 2 goes into the name, and the "pcl" language gives the extension pdd. Job 2 has
  // neither attribute, so its index is -1 and its extension ppd.
  EXPECT_EQ(path, tmp.Path() + "/ap_tmp/srv/ppd2.pdd");
  // This is the text FakeComm::FinishWithTicket writes, so the file really came through the
  // adapter.
  EXPECT_EQ(qvtest::ReadFile(path), "*PPD-Adobe: \"4.3\"\n");
  EXPECT_EQ(dm->GetJobPrinterDescription(kSource, "2", path), 0);
  EXPECT_EQ(path, tmp.Path() + "/ap_tmp/srv/ppd-1.ppd");
  EXPECT_EQ(dm->GetJobPrinterDescription(kSource, "9", path), AP_ERROR_JOB_ID_NOT_FOUND);
  EXPECT_EQ(dm->GetJobPrinterDescription("none", "1", path), AP_ERROR_DATA_SOURCE_NOT_FOUND);
}

TEST_F(DataMgrTest, FeatureReadsAndPrintCapabilities) {
  CDataSourceUserInfo info;
  // Bit 0x1 is set even without any feature; the values below add to it.
  EXPECT_EQ(GetPrintCapabilities(info), 0x1u);
  // Adds 0x1E00: 0x1 + 0x1E00 = 0x1E01.
  info.features["VDPImpose"] = "2";
  EXPECT_EQ(GetPrintCapabilities(info), 0x1E01u);
  info.features.clear();
  info.features["ppml support"] = "YES";
  EXPECT_EQ(GetPrintCapabilities(info), 0x201u);
  // "YES" gave 0x200, but "true" does not count as on. Only the 0x20 of "pdf support" joins the
  // base bit: 0x1 + 0x20 = 0x21.
  info.features["ppml support"] = "true";
  info.features["pdf support"] = "1";
  EXPECT_EQ(GetPrintCapabilities(info), 0x21u);
  // HasFeature asks only whether the name is there; IsFeatureOn looks at the value too.
  EXPECT_TRUE(HasFeature(info, "ppml support"));
  EXPECT_FALSE(IsFeatureOn(info, "ppml support"));
  EXPECT_EQ(GetFeatureNumber(info, "missing"), 0);
  EXPECT_EQ(SubscriptionKindText(240), "kSubscriptionLog");
  // A number without a name gives an empty text.
  EXPECT_EQ(SubscriptionKindText(3), "");
}

}  // namespace
}  // namespace fake
