// The key/value arrays at the exported border and the server record's job
// exchange with the host: jobs handed in, settings read back and saved, and
// the key, tab and watermark lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/quillset/qvmanager/FakeTable.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"
#include "tests/support/TestEnv.h"

namespace {

using Pairs = KeyValuePairList;
using qvmgr::AppendKeyValueArray;
using qvmgr::KeyValueVectorToSdmArray;

// Frees an array at the end of a test.
struct ArrayHolder {
  // Public, so that its address can be handed to functions that return an array through an out
  // pointer. The destructor then frees whatever was stored there.
  KeyValueArray* array = nullptr;
  ~ArrayHolder() { zqsdm::SDMFreeTyped(array); }
  // Appends to a fresh list, so a holder whose array is still null reads as an empty list.
  Pairs pairs() const {
    Pairs out;
    AppendKeyValueArray(array, out);
    return out;
  }
};

ArrayHolder ArrayOf(const Pairs& pairs) {
  ArrayHolder h;
  KeyValueVectorToSdmArray(pairs, &h.array);
  return h;
}

// ---- key/value arrays ------------------------------------------------------------------

TEST(KeyValueArrays, ListsSurviveTheBorderInOrder) {
  // The list has a repeated key, text outside ASCII and a pair of empty strings, so dropping
  // duplicates, narrowing the text or skipping empty pairs on the way would each show.
  const Pairs list = {{L"*PageSize", L"A4"}, {L"Nom", L"Gr\u00fc\u00dfe \u65e5\u672c"}, {L"", L""},
                      {L"*PageSize", L"Letter"}};
  ArrayHolder h = ArrayOf(list);
  ASSERT_NE(h.array, nullptr);
  EXPECT_EQ(zqsdm::SDMBlockTag(h.array), 'K');
  EXPECT_EQ(h.array->count, list.size());
  // The target starts with one pair, because AppendKeyValueArray adds behind what is there: 1 + 4
  // gives the 5 checked below.
  Pairs back = {{L"first", L"kept"}};
  AppendKeyValueArray(h.array, back);
  ASSERT_EQ(back.size(), 5u);
  EXPECT_EQ(back[0], StringPair(L"first", L"kept"));
  EXPECT_EQ(Pairs(back.begin() + 1, back.end()), list);
}

TEST(KeyValueArrays, EmptyAndNullArraysAppendNothing) {
  ArrayHolder empty = ArrayOf({});
  // An empty list still gives an allocated array with a count of 0; null is not used to say
  // "empty".
  ASSERT_NE(empty.array, nullptr);
  EXPECT_EQ(empty.array->count, 0u);
  Pairs list = {{L"a", L"1"}};
  AppendKeyValueArray(empty.array, list);
  AppendKeyValueArray(nullptr, list);
  EXPECT_EQ(list, (Pairs{{L"a", L"1"}}));
  KeyValueVectorToSdmArray(list, nullptr);  // no out pointer: nothing to do
}

TEST(KeyValueArrays, NewArraysStartWithNullTextsThatReadAsEmpty) {
  // A negative count is refused with null, while a count of 0 gives a real array without pairs.
  EXPECT_EQ(qvmgr::NewKeyValueArray(-1), nullptr);
  ArrayHolder none;
  none.array = qvmgr::NewKeyValueArray(0);
  ASSERT_NE(none.array, nullptr);
  EXPECT_EQ(none.array->count, 0u);

  ArrayHolder h;
  h.array = qvmgr::NewKeyValueArray(2);
  ASSERT_NE(h.array, nullptr);
  ASSERT_EQ(h.array->count, 2u);
  EXPECT_EQ(h.array->pairs[0].key, nullptr);
  EXPECT_EQ(h.array->pairs[1].value, nullptr);
  // Only one of the four texts is filled in. The three that stay null must read as empty strings,
  // and the pair that is null on both sides must still be listed.
  h.array->pairs[1].value = qvmgr::CopyWStringToSdm(L"v");
  EXPECT_EQ(h.pairs(), (Pairs{{L"", L""}, {L"", L"v"}}));
}

TEST(KeyValueArrays, AFailedAllocationLeavesNoPartTree) {
  // The limit lets n allocations succeed and fails those after it. The conversion has to give null
  // even when it fails on a later block, after earlier ones were already obtained.
  for (long n : {0L, 1L, 2L}) {
    zqsdm::SDMFailAllocationsAfter(n);
    // Starts as a value that is not null and is never dereferenced, so the null expected below
    // shows that the failed conversion wrote to the out pointer.
    KeyValueArray* array = reinterpret_cast<KeyValueArray*>(0x1);
    KeyValueVectorToSdmArray({{L"k", L"v"}}, &array);
    KeyValueArray* fresh = qvmgr::NewKeyValueArray(3);
    // Lifts the limit again. It is set through a free function and not on an object, so it would
    // otherwise still apply to whatever allocates next.
    zqsdm::SDMFailAllocationsAfter(-1);
    EXPECT_EQ(array, nullptr) << n;
    // Both calls draw on the same limit, the conversion first. With n = 2 the outcome of the
    // second call is left open, and the free below takes either result.
    if (n < 2) {
      EXPECT_EQ(fresh, nullptr) << n;
    }
    zqsdm::SDMFreeTyped(fresh);
  }
}

// ---- the job exchange ----------------------------------------------------------------------

std::string DemoPpdPath() { return std::string(qvtest::Fixture("servers/demo/ppd/demo.ppd").utf8_str()); }

// The fakes are plain functions stored in the table and ignore their first argument, so they share
// one static log with the tests. Calls add up over time, while the saved pairs are those of the
// latest save.
struct SaveLog {
  static SaveLog& Get() {
    static SaveLog log;
    return log;
  }
  // The assignment clears the calls and the pairs but also sets the status back to 0, so the new
  // status has to be stored after it.
  void Reset(int32_t status) {
    *this = SaveLog();
    saveStatus = status;
  }
  int32_t saveStatus = 0;
  std::vector<std::string> calls;
  Pairs saved;
};

// Copies the pairs into the log while the call runs, so the tests can look at them afterwards
// without holding on to the array. The list is cleared first because AppendKeyValueArray would add
// to the pairs of the save before.
int32_t FakeSave(void*, const QVChar16* id, const KeyValueArray* pairs) {
  SaveLog::Get().calls.push_back("save " + qvtest::FakeUtf8(id));
  SaveLog::Get().saved.clear();
  AppendKeyValueArray(pairs, SaveLog::Get().saved);
  return SaveLog::Get().saveStatus;
}
// Writes the id, the action and the wait flag into one text, such as "action J1 6 1", so that a
// single comparison of the log checks the arguments and the order of the calls.
int32_t FakePerform(void*, const QVChar16* id, int32_t action, int32_t wait) {
  SaveLog::Get().calls.push_back("action " + qvtest::FakeUtf8(id) + " " + std::to_string(action) + " " +
                                 std::to_string(wait));
  return 0;
}
// Has its own prefix, "action8", so the log tells which of the two table entries was called.
int32_t FakePerform8(void*, const QVChar16* id) {
  SaveLog::Get().calls.push_back("action8 " + qvtest::FakeUtf8(id));
  return 0;
}

class JobExchange : public ::testing::Test {
 protected:
  // mode '0' prepares the server data for "Driver", '1' for "OPD".
  void Start(char mode) {
    table = std::make_unique<qvtest::FakeTable>(25);
    // The mode character stands directly between the name and the path in one string, as in
    // "Demo1" followed by the path.
    table->server.serverData = std::string("Demo") + mode + DemoPpdPath();
    // The entries are filled in before the server is built on the table and started with
    // RunInitInfo.
    table->Set<zqsdm::kSlotSaveQuillset>(&FakeSave);
    table->Set<zqsdm::kSlotPerformJobAction>(&FakePerform);
    table->Set<zqsdm::kSlotPerformJobActionType8>(&FakePerform8);
    server = std::make_unique<QVServer>(0, table->get());
    ASSERT_TRUE(server->RunInitInfo());
    ASSERT_FALSE(server->GetControlInfos().empty());
    // A plain pointer to the first model of this server. A second Start builds another server and
    // sets the pointer again, so a copy taken before must not be used after it.
    model = server->GetControlInfos()[0];
    // Done last, so that each test begins with an empty log and saves that succeed.
    SaveLog::Get().Reset(0);
  }
  void SetUp() override { Start('1'); }
  int32_t Add(const Pairs& attributes) {
    ArrayHolder h = ArrayOf(attributes);
    // A start value that is no valid index: if AddJob does not set the index, the test sees -7 and
    // cannot mistake it for job 0.
    int32_t index = -7;
    server->AddJob(3, h.array, &index);
    return index;
  }
  Pairs ReadBack(int32_t job, std::string* id = nullptr) {
    QVChar16* text = nullptr;
    ArrayHolder h;
    server->GetJobKeyValues(job, &text, &h.array);
    if (id) *id = text ? qvtest::FakeUtf8(text) : "<none>";
    zqsdm::SDMFreeTyped(text);
    return h.pairs();
  }
  // Does not check the index, so the job must have been added before.
  QVJob& Job(int32_t i) { return *server->Jobs()[static_cast<std::size_t>(i)]; }
  std::unique_ptr<qvtest::FakeTable> table;
  std::unique_ptr<QVServer> server;
  ZQControlInfo* model = nullptr;
};

// Three settings come back as four pairs: a leading asterisk is removed from each key, and the
// template's value is repeated at the end under "ZQTemplatePath".
TEST_F(JobExchange, SettingsGoBackWithoutAsteriskAndTheTemplateTwice) {
  ASSERT_EQ(Add({{L"ID", L"J1"}, {L"pdl", L"pdf"}}), 0);
  Job(0).m_szSettings = {{L"*PageSize", L"A4"}, {L"*ZQImposeTemplate", L"Booklet 2up"}, {L"copies", L"2"}};
  std::string id;
  EXPECT_EQ(ReadBack(0, &id), (Pairs{{L"PageSize", L"A4"},
                                     {L"ZQImposeTemplate", L"Booklet 2up"},
                                     {L"copies", L"2"},
                                     {L"ZQTemplatePath", L"Booklet 2up"}}));
  EXPECT_EQ(id, "J1");
  EXPECT_EQ(Job(0).m_szSettings.size(), 3u);  // the record keeps its own form
}

// "ZQImpLayout" is overwritten in its place and "ZQImpSheet" is added behind without its asterisk.
// The print size, both custom sizes and the extra "PageSize" are left out, so "A4" from the job's
// own settings stands.
TEST_F(JobExchange, ExtraSettingsMergeExceptSizesAndModelSettings) {
  Add({{L"ID", L"J1"}});
  Job(0).m_szSettings = {{L"*PageSize", L"A4"}, {L"ZQImpLayout", L"old"}};
  Job(0).m_szExtraSettings = {{L"ZQPrintSize", L"A3"},     {L"CustomPrintSize", L"1 2"},
                              {L"CustomPageSize", L"3 4"}, {L"PageSize", L"Letter"},
                              {L"ZQImpLayout", L"new"},    {L"*ZQImpSheet", L"SRA3"}};
  EXPECT_EQ(ReadBack(0), (Pairs{{L"PageSize", L"A4"}, {L"ZQImpLayout", L"new"}, {L"ZQImpSheet", L"SRA3"}}));
}

TEST_F(JobExchange, UnknownJobsAndMissingOutputsDoNothing) {
  Add({{L"ID", L"J1"}});
  // With one job these are the indexes just below and just above the valid range.
  for (int32_t job : {-1, 1}) {
    // Both outputs start with a marker that is never dereferenced. For an unknown job they stay as
    // they were and are not set to null, so a caller has to initialise them itself, as ReadBack
    // does.
    QVChar16* text = reinterpret_cast<QVChar16*>(0x1);
    KeyValueArray* pairs = reinterpret_cast<KeyValueArray*>(0x1);
    server->GetJobKeyValues(job, &text, &pairs);
    EXPECT_EQ(text, reinterpret_cast<QVChar16*>(0x1));
    EXPECT_EQ(pairs, reinterpret_cast<KeyValueArray*>(0x1));
  }
  server->GetJobKeyValues(0, nullptr, nullptr);
}

TEST_F(JobExchange, PclJobsTakeTheDeviceAfterTheModels) {
  const int32_t first = Add({{L"ID", L"P1"}, {L"pdl", L"pcl"}});
  const int32_t second = Add({{L"ID", L"P2"}, {L"pdl", L"pjl"}});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Models are numbered from 0, so their count is the first index behind them. With one model, a
  // "pcl" or "pjl" job gets device index 1.
  const auto models = static_cast<int32_t>(server->GetControlInfos().size());
  EXPECT_EQ(Job(0).m_iDevIndex, models);
  EXPECT_EQ(Job(1).m_iDevIndex, models);
}

TEST_F(JobExchange, AJobAfterAReleasedModelStartsANewList) {
  Add({{L"ID", L"J1"}});
  Add({{L"ID", L"J2"}});
  // Two jobs are listed when the model goes. The next job must get index 0 and stand alone in the
  // list, not follow as index 2.
  server->ReleaseControlInfo(model);
  EXPECT_EQ(Add({{L"ID", L"J3"}}), 0);
  ASSERT_EQ(server->Jobs().size(), 1u);
  EXPECT_EQ(Job(0).m_strID, L"J3");
}

// Actions 4014 and 4016 run without confirmation, as 6 and 3. Actions 4011, 4012, 4013 and 4015
// run only when confirmed, as 8, 9, 13 and 14, and 4000 saves without any action. In the last case
// the save returns 7115, so the otherwise unconditional 4014 does not run and the caller gets 7115
// back.
TEST_F(JobExchange, PrintActionsRunOnlyAfterASuccessfulSave) {
  Add({{L"ID", L"J1"}});
  Job(0).m_szSettings = {{L"*ZQDuplex", L"None"}};
  struct {
    int32_t printAction;
    bool confirm;
    int32_t saveStatus;
    std::vector<std::string> calls;
  } cases[] = {
      {4014, false, 0, {"save J1", "action J1 6 1"}},
      {4016, false, 0, {"save J1", "action J1 3 1"}},
      {4011, false, 0, {"save J1"}},
      {4011, true, 0, {"save J1", "action J1 8 1"}},
      {4012, true, 0, {"save J1", "action J1 9 1"}},
      {4013, true, 0, {"save J1", "action J1 13 1"}},
      {4015, true, 0, {"save J1", "action J1 14 1"}},
      {4015, false, 0, {"save J1"}},
      {4000, true, 0, {"save J1"}},
      {4014, true, 7115, {"save J1"}},
  };
  for (const auto& c : cases) {
    SaveLog::Get().Reset(c.saveStatus);
    EXPECT_EQ(server->SaveJobAndPerformAction(0, c.printAction, c.confirm), c.saveStatus);
    EXPECT_EQ(SaveLog::Get().calls, c.calls) << c.printAction << " " << c.confirm;
    // The pairs reach the save without the asterisk in each case, including the one where the save
    // then fails.
    EXPECT_EQ(SaveLog::Get().saved, (Pairs{{L"ZQDuplex", L"None"}}));
  }
  SaveLog::Get().Reset(0);
  EXPECT_EQ(server->SaveJobSettingsEx(0, true, 1), 0);
  EXPECT_EQ(server->SaveJobSettingsEx(0, false, 1), 0);
  // Set directly and not through Reset, because the calls logged so far are needed for the
  // comparison at the end.
  SaveLog::Get().saveStatus = 7099;
  EXPECT_EQ(server->SaveJobSettingsEx(0, true, 1), 7099);
  EXPECT_EQ(server->SaveJobSettings(0, L"Other"), 7099);
  // The flag adds "action8" behind a successful save. The second call has the flag off and the
  // third fails, so both leave only their "save", and the last one saves under the id it was given
  // instead of the job's own.
  EXPECT_EQ(SaveLog::Get().calls,
            (std::vector<std::string>{"save J1", "action8 J1", "save J1", "save J1", "save Other"}));
}

TEST_F(JobExchange, SavesWithoutTheEntryCallNothing) {
  Add({{L"ID", L"J1"}});
  // The entries for the actions stay in place, so the empty log also shows that no action runs
  // when the save itself is not possible.
  table->Clear(zqsdm::kSlotSaveQuillset);
  EXPECT_EQ(server->SaveJobAndPerformAction(0, 4014, true), static_cast<int32_t>(0x80000000));
  EXPECT_EQ(server->SaveJobSettingsEx(0, true, 0), static_cast<int32_t>(0x80000000));
  // Job 5 does not exist, yet the result is the same code as for a job that does.
  EXPECT_EQ(server->SaveJobSettings(5, L"J1"), static_cast<int32_t>(0x80000000));
  EXPECT_TRUE(SaveLog::Get().calls.empty());
}

TEST_F(JobExchange, KeyListsComeBackWithoutAsteriskAndTabsAsGiven) {
  Add({{L"ID", L"J1"}});
  // One key comes without the asterisk and one with it; both are stored with exactly one. The
  // value "x" is not kept, since the job stores a list of keys.
  ArrayHolder hidden = ArrayOf({{L"ZQDuplex", L"x"}, {L"*InputSlot", L""}});
  server->SetJobHiddenKeys(hidden.array);
  EXPECT_EQ(Job(0).m_szHiddenKeys, (std::vector<String>{L"*ZQDuplex", L"*InputSlot"}));
  // Tab names are not setting keys, so an asterisk is neither added nor removed, on the way in or
  // out.
  ArrayHolder tabs = ArrayOf({{L"*Layout", L""}, {L"Color", L""}});
  server->SetJobLockedTabs(tabs.array);
  server->SetJobHiddenTabs(tabs.array);
  EXPECT_EQ(Job(0).m_szHiddenTabs, (std::vector<String>{L"*Layout", L"Color"}));

  ArrayHolder keysOut, tabsOut;
  server->GetJobHiddenKeys(&keysOut.array);
  server->GetJobLockedTabs(&tabsOut.array);
  EXPECT_EQ(keysOut.pairs(), (Pairs{{L"ZQDuplex", L""}, {L"InputSlot", L""}}));
  ASSERT_NE(keysOut.array, nullptr);
  // Looks at the array itself because pairs() turns a null text into an empty one and would hide
  // that the values are null.
  EXPECT_EQ(keysOut.array->pairs[0].value, nullptr);
  EXPECT_EQ(tabsOut.pairs(), (Pairs{{L"*Layout", L""}, {L"Color", L""}}));

  KeyValueArray* untouched = reinterpret_cast<KeyValueArray*>(0x1);
  // There is no job 4, so the out pointer keeps its marker, as with GetJobKeyValues.
  server->GetJobLockedKeys(4, &untouched);
  EXPECT_EQ(untouched, reinterpret_cast<KeyValueArray*>(0x1));
  server->SetJobLockedKeys(nullptr);
  EXPECT_TRUE(Job(0).m_szLocks.empty());
}

TEST_F(JobExchange, LockedSizeKeysAreCompletedAndScalingDropped) {
  Add({{L"ID", L"J1"}});
  const String scaling = model->GetScalingKey();
  // With an empty scaling key the last case could not tell the dropped scaling pair from the empty
  // key beside it.
  ASSERT_FALSE(scaling.empty());
  struct {
    Pairs in;
    std::vector<String> locks;
  } cases[] = {
      {{{L"ZQUserPageSize", L""}, {L"*PageSize", L""}}, {L"*PageSize"}},
      {{{L"ZQUserPageSize", L""}}, {L"*PageSize"}},
      {{{L"ZQPrintSize", L""}}, {L"*ZQPrintSize", L"*PageSize"}},
      {{{L"", L""}, {scaling, L""}, {L"ZQDuplex", L""}}, {L"*", L"*ZQDuplex"}},
  };
  // Each round uses the same job and compares the whole list, so setting the locked keys has to
  // replace those of the round before. "ZQUserPageSize" becomes "*PageSize" and is listed once
  // even when both are given, "ZQPrintSize" brings "*PageSize" along, and an empty key is kept as
  // "*".
  for (const auto& c : cases) {
    ArrayHolder h = ArrayOf(c.in);
    server->SetJobLockedKeys(h.array);
    EXPECT_EQ(Job(0).m_szLocks, c.locks);
  }
}

TEST_F(JobExchange, ReadOnlyCustomPageSizeInDriverModeLocksBothSizes) {
  // Builds a new server in the other mode. Jobs belong to the server, so the job is added after
  // this call.
  Start('0');
  ASSERT_TRUE(model->IsDriverScope());
  Add({{L"ID", L"J1"}});
  ArrayHolder h = ArrayOf({{L"PageSize", L"CustomPageSize"}});
  server->SetJobReadOnlyKeys(h.array);
  EXPECT_EQ(Job(0).m_szLocks, (std::vector<String>{L"*PageSize", L"*ZQPrintSize"}));
  // Starts as true so that the false expected below must have been written by IsEnabled; a result
  // below 0 would mean that the question was not answered.
  bool enabled = true;
  ASSERT_GE(model->IsEnabled(L"*PageSize", enabled), 0);
  EXPECT_FALSE(enabled);
  enabled = true;
  ASSERT_GE(model->IsEnabled(L"*ZQPrintSize", enabled), 0);
  EXPECT_FALSE(enabled);

  ArrayHolder printOnly = ArrayOf({{L"ZQPrintSize", L""}});
  server->SetJobReadOnlyKeys(printOnly.array);
  // The print size is listed twice: the list may hold a key more than once, and the order counts
  // in this comparison.
  EXPECT_EQ(Job(0).m_szLocks, (std::vector<String>{L"*ZQPrintSize", L"*PageSize", L"*ZQPrintSize"}));
}

TEST_F(JobExchange, VeiledKeysHideTheirSettings) {
  Add({{L"ID", L"J1"}});
  ArrayHolder h = ArrayOf({{L"ZQDuplex", L""}, {L"NoSuchKey", L""}});
  server->SetJobVeiledKeys(h.array);
  // The unknown key is kept in the job's list like the other one and does not stop the first from
  // being hidden in the model.
  EXPECT_EQ(Job(0).m_szVeiledKeys, (std::vector<String>{L"*ZQDuplex", L"*NoSuchKey"}));
  EXPECT_TRUE(model->IsHiddenInDriverUI(L"*ZQDuplex"));
}

TEST_F(JobExchange, WatermarksAreJobZerosTexts) {
  ArrayHolder none;
  // Without any job the call still hands back an allocated array, with a count of 0.
  server->GetWatermarks(&none.array);
  ASSERT_NE(none.array, nullptr);
  EXPECT_EQ(none.array->count, 0u);
  ArrayHolder marks = ArrayOf({{L"x", L"DRAFT"}, {L"y", L"Confidential"}});
  server->SetWatermarks(marks.array);  // no job yet: nothing kept

  Add({{L"ID", L"J1"}});
  server->SetWatermarks(marks.array);
  EXPECT_EQ(Job(0).m_szWatermarks, (std::vector<String>{L"DRAFT", L"Confidential"}));
  ArrayHolder out;
  EXPECT_TRUE(server->GetWatermarks(&out.array));
  // The keys "x" and "y" given with the texts are not kept. On the way back each text gets its
  // position as the key, counted from 0.
  EXPECT_EQ(out.pairs(), (Pairs{{L"0", L"DRAFT"}, {L"1", L"Confidential"}}));
  // A list that cannot be handed back whole is refused, never handed back
  // short or empty, and the watermarks stay.
  for (long blocks : {0L, 1L, 3L}) {
    // The limits stop the building of the array at its first block and at two later points. Each
    // time the result must be false with a null array, so a caller can tell this from a job that
    // has no watermarks.
    zqsdm::SDMFailAllocationsAfter(blocks);
    ArrayHolder failed;
    EXPECT_FALSE(server->GetWatermarks(&failed.array)) << blocks;
    EXPECT_EQ(failed.array, nullptr);
    zqsdm::SDMFailAllocationsAfter(-1);
  }
  EXPECT_EQ(Job(0).m_szWatermarks.size(), 2u);
}

TEST_F(JobExchange, BookletKeysAreThoseOfTheBookletPane) {
  const std::u16string booklet = u"*ZQRIPBooklet";
  const std::u16string duplex = u"*ZQDuplex";
  EXPECT_TRUE(server->IsBookletKey(booklet.c_str()));
  EXPECT_FALSE(server->IsBookletKey(duplex.c_str()));
  // A null key is answered with false, so callers need not test for it.
  EXPECT_FALSE(server->IsBookletKey(nullptr));
}

}  // namespace
