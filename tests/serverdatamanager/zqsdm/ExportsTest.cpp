// The exported interface as a driver host calls it: argument checks, the
// table of entry points of each version, memory blocks and the offline start.
#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "platform/os/Prompt.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

using namespace sdmtest;
using namespace zqsdm;

namespace {

class Exports : public SdmTest {
 protected:
  void SetUp() override {
    SdmTest::SetUp();
    m_previous = qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
      prompts.push_back(std::string(r.caption.utf8_str()) + ": " + std::string(r.message.utf8_str()));
      return wxOK;
    });
  }
  void TearDown() override {
    qvos::SetPromptHook(m_previous);
    SdmTest::TearDown();
  }
  std::vector<std::string> prompts;

 private:
  qvos::PromptHook m_previous;
};

void* const kSentinel = reinterpret_cast<void*>(0x5151515151515151ull);

SDMFuncList* NewTable(int32_t version) {
  SDMFuncList* table = nullptr;
  EXPECT_EQ(SDMAllocateFuncList(&table), 0);
  table->version = version;
  table->handle = kSentinel;
  for (void*& e : table->entries) e = kSentinel;
  return table;
}

TEST_F(Exports, NullArgumentsAreRefusedAndChangeNothing) {
  EXPECT_EQ(SDMInitialize(nullptr, nullptr, nullptr, nullptr), SDM_INVALID);
  EXPECT_EQ(SDMTerminate(nullptr), SDM_INVALID);
  EXPECT_EQ(SDMGetServerData(nullptr, nullptr), SDM_INVALID);
  EXPECT_EQ(SDMGetServerIp(nullptr, nullptr), SDM_INVALID);
  EXPECT_EQ(SDMSetUserData(nullptr, nullptr), SDM_INVALID);
  EXPECT_EQ(SDMAllocateFuncList(nullptr), SDM_INVALID);
  EXPECT_EQ(SDMDeAllocateFuncList(nullptr), SDM_INVALID);
  SDMFuncList* none = nullptr;
  EXPECT_EQ(SDMDeAllocateFuncList(&none), 0);
  EXPECT_FALSE(SDMGetServerFeatureValue(nullptr, nullptr, nullptr));
  EXPECT_FALSE(SDMGetServerInfo(nullptr, 0, nullptr));
  EXPECT_FALSE(SDMGetServerFontEncoding(nullptr, nullptr));
}

TEST_F(Exports, TheToolkitReferenceIsKeptPerHandle) {
  // Terminating nothing releases nothing: the toolkit stays up for the live handle.
  SDMConnectParams p = Params("", Folder(), 1);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  EXPECT_EQ(SDMTerminate(nullptr), SDM_INVALID);
  EXPECT_EQ(SDMTerminate(nullptr), SDM_INVALID);
  EXPECT_TRUE(wxAppConsole::GetInstance() != nullptr);
  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
}

// The lowest version of every entry, as the interface lists them; 216 is
// reserved and never written.
std::map<std::size_t, int32_t> InterfaceVersions() {
  std::map<std::size_t, int32_t> v;
  for (std::size_t o = 16; o <= 328; o += 8)
    if (o != 216 && o != 280) v[o] = 1;
  const std::pair<int32_t, std::vector<std::size_t>> groups[] = {
      {2, {352}},           {3, {336, 360}},      {4, {368, 376, 384}}, {5, {392}},
      {6, {344}},           {7, {400}},           {8, {408}},           {9, {416}},
      {10, {280}},          {11, {424}},          {12, {432}},          {13, {440}},
      {14, {448, 456, 472, 480}}, {15, {464, 496}}, {16, {504, 512, 520}}, {17, {488, 528}},
      {19, {696}},          {20, {704}},          {21, {712}},          {25, {552}}};
  for (const auto& g : groups)
    for (std::size_t o : g.second) v[o] = g.first;
  for (std::size_t o = 536; o <= 688; o += 8)
    if (o != 552) v[o] = 18;
  for (std::size_t o = 720; o <= 744; o += 8) v[o] = 22;
  for (std::size_t o = 752; o <= 792; o += 8) v[o] = 24;
  return v;
}

TEST_F(Exports, TablesGetExactlyTheEntriesOfTheirVersion) {
  const std::map<std::size_t, int32_t> versions = InterfaceVersions();
  ASSERT_EQ(versions.size(), 97u);
  SDMConnectParams p = Params("", Folder(), 1);
  for (int32_t version = -3; version <= 27; ++version) {
    SDMFuncList* table = NewTable(version);
    Session s;
    prompts.clear();
    ASSERT_EQ(SDMInitialize(&p, table, nullptr, &s.handle), 0);
    EXPECT_EQ(table->handle, s.handle) << version;
    for (std::size_t offset = 16; offset <= 792; offset += 8) {
      auto it = versions.find(offset);
      const bool filled = it != versions.end() && version > 0 && version >= it->second;
      void* entry = TableField(table, offset);
      if (filled) {
        EXPECT_NE(entry, kSentinel) << "version " << version << " offset " << offset;
        EXPECT_NE(entry, nullptr) << "version " << version << " offset " << offset;
      } else {
        EXPECT_EQ(entry, kSentinel) << "version " << version << " offset " << offset;
      }
    }
    // Hosts older than version 7 are warned, and served all the same.
    EXPECT_EQ(prompts.size(), version < 7 ? 1u : 0u) << version;
    if (!prompts.empty()) {
      EXPECT_EQ(prompts[0], "QV2.3 Error: This is not compatible Driver with QV, Please recompile with latest QV2.3 headers");
    }
    SDMDeAllocateFuncList(&table);
    EXPECT_EQ(table, nullptr);
  }
}

TEST_F(Exports, TableEntriesCheckTheirContext) {
  SDMFuncList* table = NewTable(25);
  SDMConnectParams p = Params("", Folder(), 1);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, table, nullptr, &s.handle), 0);
  auto check = TableEntry<kSlotCheckContext>(table);
  EXPECT_EQ(check(nullptr), SDM_INVALID);
  EXPECT_EQ(check(s.handle), 0);
  auto validate = TableEntry<kSlotValidateUser>(table);
  int32_t rights = 99;
  std::u16string user = U("admin"), password = U("demo-admin");
  EXPECT_EQ(validate(nullptr, 1, user.c_str(), password.c_str(), &rights), SDM_INVALID);
  EXPECT_EQ(rights, 0);
  auto handleOf = TableEntry<kSlotGetCorvaneServerHandle>(table);
  void* handle = kSentinel;
  EXPECT_EQ(handleOf(nullptr, &handle), SDM_INVALID);
  EXPECT_EQ(handle, nullptr);
  auto freeMemory = TableEntry<kSlotFreeMemory>(table);
  void* block = nullptr;
  EXPECT_EQ(freeMemory(&block), SDM_INVALID);
  EXPECT_EQ(SDMAllocMemory(s.handle, &block, 8), 0);
  EXPECT_EQ(freeMemory(&block), 0);
  EXPECT_EQ(block, nullptr);
  auto feature = TableEntry<kSlotGetServerFeatureValue>(table);
  std::u16string name = U("VUDAZEDIDIRE"), other = U("OTHER");
  QVChar16* value = nullptr;
  ASSERT_EQ(feature(s.handle, name.c_str(), &value), 1);
  EXPECT_EQ(Utf8(value), "100");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&value));
  EXPECT_EQ(feature(s.handle, other.c_str(), &value), 0);
  EXPECT_EQ(feature(nullptr, name.c_str(), &value), 0);
  auto unsupported = TableEntry<kSlotGetServerString>(table);
  value = reinterpret_cast<QVChar16*>(kSentinel);
  EXPECT_EQ(unsupported(s.handle, 1, &value), SDM_INVALID);
  EXPECT_EQ(value, nullptr);
  SDMDeAllocateFuncList(&table);
}

TEST_F(Exports, MemoryBlocksComeFromTheTaggedAllocator) {
  SDMConnectParams p = Params("", Folder(), 1);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  void* block = nullptr;
  EXPECT_EQ(SDMAllocMemory(s.handle, &block, 0), SDM_INVALID);
  EXPECT_EQ(SDMAllocMemory(nullptr, &block, 8), SDM_INVALID);
  ASSERT_EQ(SDMAllocMemory(s.handle, &block, 8), 0);
  EXPECT_EQ(SDMBlockTag(block), 'V');
  EXPECT_EQ(SDMFreeMemory(s.handle, &block), 0);
  void* none = nullptr;
  EXPECT_EQ(SDMFreeMemory(s.handle, &none), 0);
  EXPECT_EQ(SDMFreeMemory(s.handle, nullptr), SDM_INVALID);
  SDMFailAllocationsAfter(0);
  EXPECT_EQ(SDMAllocMemory(s.handle, &block, 8), SDM_OUT_OF_MEMORY);
  SDMFailAllocationsAfter(-1);
  int marker = 0;
  EXPECT_EQ(SDMSetUserData(s.handle, &marker), 0);
  void* back = nullptr;
  EXPECT_EQ(SDMGetUserData(s.handle, &back), 0);
  EXPECT_EQ(back, &marker);
  EXPECT_EQ(SDMGetUserData(s.handle, nullptr), SDM_INVALID);
}

// Every export and wrapper call, given a handle: what it answers.
std::vector<std::pair<const char*, std::function<int32_t(void*)>>> HandleCalls() {
  static const std::u16string job = U("job"), key = U("key"), path = U("/tmp/none");
  return {
      {"SDMGetServerIp", [](void* h) { QVChar16* out = nullptr; return SDMGetServerIp(h, &out); }},
      {"SDMFreeMemory", [](void* h) { void* none = nullptr; return SDMFreeMemory(h, &none); }},
      {"SDMAllocMemory", [](void* h) { void* out = nullptr; return SDMAllocMemory(h, &out, 8); }},
      {"SDMSetUserData", [](void* h) { return SDMSetUserData(h, nullptr); }},
      {"SDMGetUserData", [](void* h) { void* out = nullptr; return SDMGetUserData(h, &out); }},
      {"SDMGetServerData", [](void* h) { QVChar16* out = nullptr; return SDMGetServerData(h, &out); }},
      {"SDMGetServerConnectionXML", [](void* h) { QVChar16* out = nullptr; return SDMGetServerConnectionXML(h, &out); }},
      {"SDMGetCorvaneServerHandle", [](void* h) { void* out = nullptr; return SDMGetCorvaneServerHandle(h, &out); }},
      {"SDMGetServerFeatureValue",
       [](void* h) { QVChar16* out = nullptr; return int32_t(SDMGetServerFeatureValue(h, key.c_str(), &out)); }},
      {"SDMGetServerInfo", [](void* h) { QVChar16* out = nullptr; return int32_t(SDMGetServerInfo(h, 1, &out)); }},
      {"SDMGetServerFontEncoding", [](void* h) { int32_t out = 0; return int32_t(SDMGetServerFontEncoding(h, &out)); }},
      {"SDMGetQueueAttributes",
       [](void* h) { KeyValueArray *a = nullptr, *b = nullptr; return SDMGetQueueAttributes(h, key.c_str(), &a, &b); }},
      {"SDMGetQuillset", [](void* h) { KeyValueArray* out = nullptr; return SDMGetQuillset(h, "job", &out); }},
      {"SDMSaveQuillset", [](void* h) { KeyValueArray none{}; return SDMSaveQuillset(h, job.c_str(), &none); }},
      {"SDMGetServerJobList", [](void* h) { SDMJobList* out = nullptr; return SDMGetServerJobList(h, &out, 0); }},
      {"connect", [](void* h) { return SDMConnect(h, nullptr, "", "", nullptr); }},
      {"disconnect", [](void* h) { return SDMDisconnect(h); }},
      {"fill table", [](void* h) { return SDMFillTable(h, nullptr); }},
      {"set handle", [](void* h) { SDMFuncList record{}; return SDMSetHandle(h, &record); }},
      {"job action", [](void* h) { return SDMJobAction(h, job.c_str(), 6); }},
      {"set job attributes", [](void* h) { KeyValueArray none{}; return SDMSetJobAttributes(h, job.c_str(), &none); }},
      {"job attribute", [](void* h) { QVChar16* out = nullptr; return SDMGetJobAttribute(h, job.c_str(), key.c_str(), &out); }},
      {"job attribute values",
       [](void* h) { KeyValueArray* out = nullptr; return SDMGetJobAttributeValues(h, "job", 0, nullptr, &out); }},
      {"put file", [](void* h) { return SDMPutServerFile(h, path.c_str(), path.c_str(), 0); }},
      {"send file", [](void* h) { QVChar16* id = nullptr; return SDMSendFileToQueue(h, KeyValuePairList(), &id); }},
      {"logical printers",
       [](void* h) { KeyValueArray *a = nullptr, *b = nullptr; return SDMGetLogicalPrinterLists(h, key.c_str(), &a, &b); }},
      {"job info", [](void* h) { QVChar16* text = nullptr; return SDMGetJobInfo(h, "job", 0, &text, nullptr); }},
      {"destroy", [](void* h) { return SDMDestroy(h); }},
      {"SDMTerminate", [](void* h) { return SDMTerminate(h); }},
  };
}

// A handle ended once, ended twice, or an address that names no handle:
// every call refuses it (7100; 7110 for the job list; false for the truth
// values) without reading what it points to, and a live handle still works.
TEST_F(Exports, HandlesThatAreNotLiveAreRefusedByEveryCall) {
  SDMConnectParams p = Params("", Folder(), 1);
  // All made before any ends, so that none takes the address of an ended one.
  Session live;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &live.handle), 0);
  void* ended = nullptr;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &ended), 0);
  void* destroyed = nullptr;
  ASSERT_EQ(SDMCreate(&p, &destroyed), 0);
  EXPECT_EQ(SDMTerminate(ended), 0);
  EXPECT_EQ(SDMTerminate(ended), SDM_INVALID) << "a second end";
  EXPECT_EQ(SDMDestroy(destroyed), 0);
  EXPECT_EQ(SDMDestroy(destroyed), SDM_INVALID);
  alignas(16) unsigned char stranger[2048] = {};
  for (const auto& call : HandleCalls()) {
    const std::string name = call.first;
    const bool truth = name == "SDMGetServerFeatureValue" || name == "SDMGetServerInfo" ||
                       name == "SDMGetServerFontEncoding";
    const int32_t refused = truth ? 0 : name == "SDMGetServerJobList" ? SDM_NO_JOB_HANDLE : SDM_INVALID;
    for (void* handle : {ended, destroyed, static_cast<void*>(stranger)})
      EXPECT_EQ(call.second(handle), refused) << name;
  }
  // Nothing of the stranger was written, and the live handle answers.
  EXPECT_EQ(std::count(std::begin(stranger), std::end(stranger), 0), 2048);
  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerConnectionXML(live.handle, &xml), 0);
  EXPECT_EQ(SDMFreeMemory(live.handle, reinterpret_cast<void**>(&xml)), 0);
}

// The offline start reports on the caller's thread, inside SDMInitialize:
// an end from the report answers 0 and takes effect when the start returns;
// from then on the handle and its table's entries are refused.
TEST_F(Exports, AnEndFromTheStartsOwnReportEndsTheHandleOnceTheStartReturns) {
  SDMConnectParams p = Params("", Folder(), 1);
  SDMFuncList* table = NewTable(25);
  struct Report {
    void* handle = nullptr;
    int32_t ended = -1;
  };
  static Report report;
  SDMInitStatus status{};
  status.callback = [](SDMInitStatus*) { report.ended = SDMTerminate(report.handle); };
  EXPECT_EQ(SDMInitialize(&p, table, &status, &report.handle), 0);
  EXPECT_EQ(report.ended, 0);
  QVChar16* text = nullptr;
  EXPECT_EQ(SDMGetServerConnectionXML(report.handle, &text), SDM_INVALID);
  using Refresh = int32_t (*)(void*);
  EXPECT_EQ(reinterpret_cast<Refresh>(table->entries[(160 - 16) / 8])(report.handle), SDM_INVALID);
  EXPECT_EQ(SDMTerminate(report.handle), SDM_INVALID);
  // A table ends once too; an address that is no table of this library is left alone.
  SDMFuncList* copy = table;
  EXPECT_EQ(SDMDeAllocateFuncList(&table), 0);
  EXPECT_EQ(SDMDeAllocateFuncList(&copy), SDM_INVALID);
  SDMFuncList own{};
  SDMFuncList* stranger = &own;
  EXPECT_EQ(SDMDeAllocateFuncList(&stranger), SDM_INVALID);
  EXPECT_EQ(stranger, &own);
}

// A block freed already, or an address that is no block, is refused and
// left alone by the export and by the table's free entry.
TEST_F(Exports, BlocksAreFreedOnce) {
  SDMFuncList* table = NewTable(25);
  SDMConnectParams p = Params("", Folder(), 1);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, table, nullptr, &s.handle), 0);
  auto freeMemory = TableEntry<kSlotFreeMemory>(table);
  void* block = nullptr;
  ASSERT_EQ(SDMAllocMemory(s.handle, &block, 8), 0);
  void* copy = block;
  EXPECT_EQ(SDMFreeMemory(s.handle, &block), 0);
  EXPECT_EQ(SDMFreeMemory(s.handle, &copy), SDM_INVALID) << "a block freed twice";
  EXPECT_EQ(freeMemory(&copy), SDM_INVALID);
  EXPECT_EQ(copy, block) << "the caller's pointer is left as it was";
  alignas(16) unsigned char stranger[64] = {};
  void* other = stranger + 16;
  EXPECT_EQ(SDMFreeMemory(s.handle, &other), SDM_INVALID);
  EXPECT_EQ(freeMemory(&other), SDM_INVALID);
  EXPECT_EQ(SDMBlockTag(other), '\0');
  SDMFreeTyped(other);  // ignored: nothing is read or freed
  SDMDeAllocateFuncList(&table);
}

void Completed(SDMInitStatus* status) { ++*static_cast<int*>(status->context); }

TEST_F(Exports, AnOfflineStartHasOneDeviceAndTheNamedFiles) {
  SDMConnectParams p = Params("", Folder(), 0xffff, "", "");
  std::strcpy(p.ppdFile, "/opt/driver/Press.ppd");
  std::strcpy(p.pddFile, "/opt/driver/Press.pdd");
  int calls = 0;
  SDMInitStatus status{};
  status.callback = &Completed;
  status.context = &calls;
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, &status, &s.handle), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(status.progress, 100);
  EXPECT_EQ(status.busy, 0);
  QVChar16* ip = reinterpret_cast<QVChar16*>(kSentinel);
  EXPECT_EQ(SDMGetServerIp(s.handle, &ip), SDM_NO_DATA);
  EXPECT_EQ(ip, reinterpret_cast<QVChar16*>(kSentinel));

  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  String text = qvtext::FromUtf16(xml);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  EXPECT_TRUE(text.StartsWith("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")) << text;
  CSDMData record;
  ASSERT_EQ(ReadRecord(record, text), 0);
  ASSERT_EQ(record.m_devices.size(), 1u);
  EXPECT_EQ(record.m_ppdLocations, std::vector<String>{"/opt/driver/Press.ppd"});
  EXPECT_EQ(record.m_pddLocations, std::vector<String>{"/opt/driver/Press.pdd"});
  EXPECT_EQ(record.m_spclLocations, std::vector<String>{"/opt/driver/Press.pdd"});
  EXPECT_EQ(record.m_uiconfLocations, std::vector<String>{""});
  // Once handed out, the same data is not handed out again.
  EXPECT_EQ(SDMGetServerData(s.handle, &xml), SDM_NO_DATA);
}

TEST_F(Exports, ResultCodesOfTheProcessorAreTranslated) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},        {-3003, 7099}, {-3004, 7100}, {-3019, 7115},
                                               {-3036, -3036}, {-3037, -3037}, {-3070, 7166}, {-3075, 7171},
                                               {-3500, 7596}, {-4000, 8096},  {-9, -9},       {-35, -35},
                                               {17, 17},      {-3300, 7396},  {-3411, 7507},  {-3412, -3412}};
  for (const auto& c : cases) EXPECT_EQ(CSDMToAP::TranslateResultCode(c.first), c.second) << c.first;
}

TEST_F(Exports, TheConnectionDescriptionCarriesNoPasswordAndEscapesValues) {
  SDMConnectParams p = Params("", Folder(), 1, "a\"b<c>&d", "secret-pw");
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerConnectionXML(s.handle, &xml), 0);
  std::string text = Utf8(xml);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  EXPECT_EQ(text.find("secret-pw"), std::string::npos);
  EXPECT_EQ(text.find("Pswd"), std::string::npos);
  EXPECT_NE(text.find("UserID=\"a&quot;b&lt;c&gt;&amp;d\""), std::string::npos) << text;
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?><QVServerData version=\"1.1\"><Configuration MaxNumCopies=\"99999\" ", 0), 0u);

  SDMConnectParams anonymous = Params("", Folder(), 1, "", "");
  Session t;
  ASSERT_EQ(SDMInitialize(&anonymous, nullptr, nullptr, &t.handle), 0);
  ASSERT_EQ(SDMGetServerConnectionXML(t.handle, &xml), 0);
  EXPECT_EQ(Utf8(xml).find("UserID"), std::string::npos);
  SDMFreeMemory(t.handle, reinterpret_cast<void**>(&xml));
}

}  // namespace
