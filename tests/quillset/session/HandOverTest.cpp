// Where a job's settings leave the session: the two reset lists, submitting
// the selected jobs with or without a job action, the host's notification
// and the server's status texts.
#include "quillset/qvmanager/KeyValueArrays.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/session/PresetTableEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

int32_t HandOverSave(void*, const QVChar16* id, const KeyValueArray* pairs) {
  Presets().calls.push_back("save " + qvtest::FakeUtf8(id) + (pairs && pairs->count ? "" : " (empty)"));
  return 0;
}
int32_t HandOverPrint(void*, const QVChar16* id) {
  Presets().calls.push_back("print " + qvtest::FakeUtf8(id));
  return 0;
}
int32_t HandOverAction(void*, const QVChar16* id, int32_t action, int32_t) {
  Presets().calls.push_back("action " + qvtest::FakeUtf8(id) + " " + std::to_string(action));
  return 0;
}

struct Heard {
  void* user = nullptr;
  int32_t kind = 0;
  bool array = false;
  KeyValuePairList pairs;
  int calls = 0;
};

void HandOverNotified(void* user, int32_t kind, KeyValueArray* changes) {
  Heard& heard = *static_cast<Heard*>(user);
  heard.user = user;
  heard.kind = kind;
  heard.array = changes != nullptr;
  heard.pairs.clear();
  qvmgr::AppendKeyValueArray(changes, heard.pairs);
  zqsdm::SDMFreeTyped(changes);  // the host's to free
  ++heard.calls;
}

class HandOverTest : public SessionTest {
 protected:
  void Start(const KeyValuePairList& entry) {
    StartServer("ppd/session_printer.ppd");
    InstallPresetEntries(*m_table);
    m_table->Set<zqsdm::kSlotSaveQuillset>(&HandOverSave);
    m_table->Set<zqsdm::kSlotPerformJobActionType8>(&HandOverPrint);
    m_table->Set<zqsdm::kSlotPerformJobAction>(&HandOverAction);
    AddServerJob(entry);
  }
  // Two selected jobs, the second a ripped variable-data master (not printable).
  std::unique_ptr<QVUISession> OpenWithMasterJob() {
    Start(KeyValuePairList());
    QVJob* master = AddServerJob(KeyValuePairList());
    master->m_bRippedJob = master->m_bDVMasterJob = true;
    auto session = Open(kModeOPD);
    StartJobs(*session);
    return session;
  }
  std::string Calls() { return PresetCalls(); }
};

TEST_F(HandOverTest, FactoryDefaultTakesTheServersValuesOnlyForTheJobEntrysKeys) {
  Start(Pairs({{"*ZQDuplex", "Long"}, {"*ZQSides", "One"}}));
  Presets().deviceDefaults = Pairs({{"*ZQDuplex", "Short"}, {"*ZQTray", "T1"}});
  auto session = Open(kModeOPD);
  KeyValuePairList out;
  session->GetFactoryDefaultKeyValues(out);
  EXPECT_EQ(FindPairValue(out, L"*ZQDuplex"), L"Short");
  EXPECT_EQ(FindPairValue(out, L"*ZQSides"), L"One");
  EXPECT_EQ(KeyValuePairList::IndexOfPair(out, StringPair(L"*ZQTray", L"T1")), -1);
  EXPECT_EQ(Calls(), "device defaults 0\n");
}

TEST_F(HandOverTest, DefaultDropsTheSizesAndAddsTheServersDefaults) {
  Start(Pairs({{"*PageSize", "A4"}, {"*ZQPrintSize", "A4"}, {"*ZQDuplex", "Long"}}));
  Presets().holdQueue = Pairs({{"ZQDuplex", "Short"}, {"ZQTray", "T1"}});
  auto session = Open(kModeOPD);
  KeyValuePairList out;
  session->GetServerDefaultKeyValues(out);
  EXPECT_EQ(FindPairValue(out, L"*PageSize"), L"");
  EXPECT_EQ(FindPairValue(out, L"*ZQPrintSize"), L"");
  EXPECT_EQ(FindPairValue(out, L"*ZQDuplex"), L"Short");
  EXPECT_EQ(FindPairValue(out, L"*ZQTray"), L"T1");
  int duplex = 0;
  for (const StringPair& p : out) duplex += p.key == L"*ZQDuplex";
  EXPECT_EQ(duplex, 1);
}

TEST_F(HandOverTest, SubmittingSendsEachSelectedJobAndPrintsThePrintableOnes) {
  auto session = OpenWithMasterJob();
  session->SubmitJobs();
  EXPECT_EQ(Calls(), "save id0\nprint id0\nsave id1\n");
  // The server's list is the job manager's, one owner per record.
  EXPECT_EQ(m_server->Jobs(), session->GetJobManager()->Jobs());
}

TEST_F(HandOverTest, JobActionsByMenuItemAndPrintability) {
  auto session = OpenWithMasterJob();
  struct Case {
    int32_t item;
    const char* printable;
    const char* master;
  } cases[] = {{4011, "8", nullptr}, {4012, "9", nullptr}, {4013, "13", nullptr}, {4014, "6", "6"},
               {4015, "14", nullptr}, {4016, "3", "3"},    {4010, nullptr, nullptr}};
  for (const Case& c : cases) {
    Presets().calls.clear();
    session->SubmitJobsWithAction(c.item);
    std::string expected = "save id0\n";
    if (c.printable) expected += std::string("action id0 ") + c.printable + "\n";
    expected += "save id1\n";
    if (c.master) expected += std::string("action id1 ") + c.master + "\n";
    EXPECT_EQ(Calls(), expected) << c.item;
  }
}

TEST_F(HandOverTest, DuplicateRecordsOfTheJobManagerStayOneRecordOfTheServer) {
  Start(KeyValuePairList());
  QVJob* first = m_server->Jobs()[0];
  AddServerJob(KeyValuePairList());  // freed by the hand-over: the manager does not have it
  auto session = Open(kModeOPD);
  session->GetJobManager()->Jobs() = {first, nullptr, first};
  session->SaveServerPreset(L"Mine");
  EXPECT_EQ(m_server->Jobs(), std::vector<QVJob*>{first});
}

TEST_F(HandOverTest, TheHostHearsEveryChangeListAlsoAnEmptyOne) {
  Start(KeyValuePairList());
  auto session = Open(kModeOPD);
  Heard heard;
  session->NotifyHost(1, Pairs({{"*ZQDuplex", "Long"}}));
  EXPECT_EQ(heard.calls, 0);
  QVHostNotification record{&heard, &HandOverNotified};
  session->NotificationCell() = &record;
  session->NotifyHost(1, Pairs({{"*ZQDuplex", "Long"}}));
  EXPECT_EQ(heard.calls, 1);
  EXPECT_EQ(heard.user, &heard);
  EXPECT_EQ(heard.kind, 1);
  EXPECT_EQ(heard.pairs, Pairs({{"*ZQDuplex", "Long"}}));
  session->NotifyHost(1, KeyValuePairList());
  EXPECT_EQ(heard.calls, 2);
  EXPECT_TRUE(heard.array);
  EXPECT_TRUE(heard.pairs.empty());

  // Without a server the host hears of the change but gets no list.
  QVUISession none(nullptr, nullptr, 0, L"none");
  none.NotificationCell() = &record;
  none.NotifyHost(1, Pairs({{"*ZQDuplex", "Long"}}));
  EXPECT_EQ(heard.calls, 3);
  EXPECT_FALSE(heard.array);
  session->NotificationCell() = nullptr;
  none.NotificationCell() = nullptr;
}

TEST_F(HandOverTest, StatusTextsComeFromTheServer) {
  Start(KeyValuePairList());
  auto session = Open(kModeOPD);
  m_server->SetStatus(0, L"STR_IDLE", L"Idle");
  m_server->SetStatus(1, L"", L"Tray 2 low");
  String state = L"x", detail = L"x", third = L"x";
  session->GetServerStatusTexts(state, detail, third);
  EXPECT_EQ(state, L"Idle");
  EXPECT_EQ(detail, L"");
  EXPECT_EQ(third, L"Tray 2 low");
}

}  // namespace
