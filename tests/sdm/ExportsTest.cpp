// The exported interface as a driver host calls it: argument checks, the
// table of entry points of each version, memory blocks and the offline start.
#include "SdmTestEnv.h"
#include "platform/os/Prompt.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"

#include <map>
#include <vector>

using namespace sdmtest;
using namespace zqsdm;

namespace {

class Exports : public SdmTest {
 protected:
  // The hook records each prompt and answers OK at once, so no test waits for a user. It captures
  // this fixture and therefore must be taken out again before the fixture is destroyed.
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
  // The hook that was in place before the test, put back by TearDown.
  qvos::PromptHook m_previous;
};

// Marks a pointer that nobody has written, which null could not do, as some calls set null
// themselves. It is only compared and must never be followed.
void* const kSentinel = reinterpret_cast<void*>(0x5151515151515151ull);

// The version has to be set before SDMInitialize, which reads it to decide what to fill. The
// caller gives the table back with SDMDeAllocateFuncList.
SDMFuncList* NewTable(int32_t version) {
  SDMFuncList* table = nullptr;
  EXPECT_EQ(SDMAllocateFuncList(&table), 0);
  table->version = version;
  table->handle = kSentinel;
  for (void*& e : table->entries) e = kSentinel;
  return table;
}

// Functions that answer a code refuse with SDM_INVALID, while the three that answer a truth value
// return false. For freeing a table, a null address is an error, but the address of a null table
// is fine and gives 0.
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
  // The wxWidgets application object exists only while the toolkit is up, and the read that
  // follows shows that the handle still works as well.
  EXPECT_TRUE(wxAppConsole::GetInstance() != nullptr);
  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  // The text belongs to the caller and goes back through SDMFreeMemory with the handle it came
  // from.
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
}

// The lowest version of every entry, as the interface lists them; 216 is
// reserved and never written.
std::map<std::size_t, int32_t> InterfaceVersions() {
  // Maps the byte offset of an entry in the table to the lowest version that has it. Entries are 8
  // bytes apart.
  std::map<std::size_t, int32_t> v;
  // These are 40 offsets less two, so 38 entries of version 1. Offset 280 lies in this run but
  // belongs to version 10 and is added below.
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
  // Offset 552 already has version 25 from the groups above; without the exception this loop would
  // overwrite it with 18.
  for (std::size_t o = 536; o <= 688; o += 8)
    if (o != 552) v[o] = 18;
  for (std::size_t o = 720; o <= 744; o += 8) v[o] = 22;
  for (std::size_t o = 752; o <= 792; o += 8) v[o] = 24;
  return v;
}

TEST_F(Exports, TablesGetExactlyTheEntriesOfTheirVersion) {
  const std::map<std::size_t, int32_t> versions = InterfaceVersions();
  // Offsets 16 to 792 make 98 places, and only 216 has no version. The count guards the list
  // itself against a slip before it is used.
  ASSERT_EQ(versions.size(), 97u);
  SDMConnectParams p = Params("", Folder(), 1);
  // Runs past both ends. Versions of 0 and below get no entries but still start, and 26 and 27 get
  // the same entries as 25.
  for (int32_t version = -3; version <= 27; ++version) {
    SDMFuncList* table = NewTable(version);
    Session s;
    // Emptied in each pass, so that the count below belongs to this version alone.
    prompts.clear();
    ASSERT_EQ(SDMInitialize(&p, table, nullptr, &s.handle), 0);
    EXPECT_EQ(table->handle, s.handle) << version;
    for (std::size_t offset = 16; offset <= 792; offset += 8) {
      auto it = versions.find(offset);
      // For version 9, offset 416 is filled since it came with 9, while 280 has to wait for 10.
      const bool filled = it != versions.end() && version > 0 && version >= it->second;
      void* entry = TableField(table, offset);
      if (filled) {
        EXPECT_NE(entry, kSentinel) << "version " << version << " offset " << offset;
        EXPECT_NE(entry, nullptr) << "version " << version << " offset " << offset;
      } else {
        // An entry that the version does not have must keep its old content; setting it to null
        // would be wrong too.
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
  // No entry needs a version above 25, so every slot called below is filled. Calling one that
  // still held the marker would crash.
  SDMFuncList* table = NewTable(25);
  SDMConnectParams p = Params("", Folder(), 1);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, table, nullptr, &s.handle), 0);
  auto check = TableEntry<kSlotCheckContext>(table);
  EXPECT_EQ(check(nullptr), SDM_INVALID);
  EXPECT_EQ(check(s.handle), 0);
  auto validate = TableEntry<kSlotValidateUser>(table);
  // Starts at a value other than 0 to show that a refused call resets it. The handle further down
  // starts at the marker for the same reason.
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
  // This entry takes no handle and refuses a null block, whereas SDMFreeMemory with a valid handle
  // answers 0 for one.
  EXPECT_EQ(freeMemory(&block), SDM_INVALID);
  EXPECT_EQ(SDMAllocMemory(s.handle, &block, 8), 0);
  EXPECT_EQ(freeMemory(&block), 0);
  EXPECT_EQ(block, nullptr);
  auto feature = TableEntry<kSlotGetServerFeatureValue>(table);
  std::u16string name = U("VUDAZEDIDIRE"), other = U("OTHER");
  QVChar16* value = nullptr;
  // Here 1 means found, and the text then has to be freed by the caller; an unknown name or a null
  // handle gives 0.
  ASSERT_EQ(feature(s.handle, name.c_str(), &value), 1);
  EXPECT_EQ(Utf8(value), "100");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&value));
  EXPECT_EQ(feature(s.handle, other.c_str(), &value), 0);
  EXPECT_EQ(feature(nullptr, name.c_str(), &value), 0);
  auto unsupported = TableEntry<kSlotGetServerString>(table);
  // An entry can be filled and still be unsupported: it then answers SDM_INVALID and sets the
  // result to null, so the caller never keeps an old pointer.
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
  // A size of 0 is refused just like a missing handle.
  EXPECT_EQ(SDMAllocMemory(s.handle, &block, 0), SDM_INVALID);
  EXPECT_EQ(SDMAllocMemory(nullptr, &block, 8), SDM_INVALID);
  ASSERT_EQ(SDMAllocMemory(s.handle, &block, 8), 0);
  EXPECT_EQ(SDMBlockTag(block), 'V');
  EXPECT_EQ(SDMFreeMemory(s.handle, &block), 0);
  void* none = nullptr;
  EXPECT_EQ(SDMFreeMemory(s.handle, &none), 0);
  EXPECT_EQ(SDMFreeMemory(s.handle, nullptr), SDM_INVALID);
  // With 0 the very next allocation fails, and -1 ends this again. The reset has to come before
  // the calls that follow, which expect to succeed.
  SDMFailAllocationsAfter(0);
  EXPECT_EQ(SDMAllocMemory(s.handle, &block, 8), SDM_OUT_OF_MEMORY);
  SDMFailAllocationsAfter(-1);
  int marker = 0;
  EXPECT_EQ(SDMSetUserData(s.handle, &marker), 0);
  void* back = nullptr;
  EXPECT_EQ(SDMGetUserData(s.handle, &back), 0);
  // The very same address comes back: the pointer is stored as it is and what it points to is not
  // copied.
  EXPECT_EQ(back, &marker);
  EXPECT_EQ(SDMGetUserData(s.handle, nullptr), SDM_INVALID);
}

// The context pointer leads back to the test's own counter, which shows how often the callback
// ran.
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
  // The callback has run exactly once by the time SDMInitialize returns, with progress at 100 and
  // busy back at 0.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(status.progress, 100);
  EXPECT_EQ(status.busy, 0);
  // With SDM_NO_DATA the result pointer is left untouched, so a caller must go by the code and not
  // by the pointer.
  QVChar16* ip = reinterpret_cast<QVChar16*>(kSentinel);
  EXPECT_EQ(SDMGetServerIp(s.handle, &ip), SDM_NO_DATA);
  EXPECT_EQ(ip, reinterpret_cast<QVChar16*>(kSentinel));

  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  // The text is converted into a String of its own before the block is freed on the next line.
  String text = qvtext::FromUtf16(xml);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  EXPECT_TRUE(text.StartsWith("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")) << text;
  CSDMData record;
  ASSERT_EQ(ReadRecord(record, text), 0);
  ASSERT_EQ(record.m_devices.size(), 1u);
  EXPECT_EQ(record.m_ppdLocations, std::vector<String>{"/opt/driver/Press.ppd"});
  EXPECT_EQ(record.m_pddLocations, std::vector<String>{"/opt/driver/Press.pdd"});
  // The one .pdd path serves two lists. The list below was given no file, yet it holds one empty
  // entry, so that each list has one place for the one device.
  EXPECT_EQ(record.m_spclLocations, std::vector<String>{"/opt/driver/Press.pdd"});
  EXPECT_EQ(record.m_uiconfLocations, std::vector<String>{""});
  // Once handed out, the same data is not handed out again.
  EXPECT_EQ(SDMGetServerData(s.handle, &xml), SDM_NO_DATA);
}

// A translated code is 4096 minus the original: -3003 becomes 4096 + 3003 = 7099. Zero, positive
// and small negative codes pass unchanged, and so do some in the midst of the others: -3411
// becomes 7507 while -3412 stays.
TEST_F(Exports, ResultCodesOfTheProcessorAreTranslated) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},        {-3003, 7099}, {-3004, 7100}, {-3019, 7115},
                                               {-3036, -3036}, {-3037, -3037}, {-3070, 7166}, {-3075, 7171},
                                               {-3500, 7596}, {-4000, 8096},  {-9, -9},       {-35, -35},
                                               {17, 17},      {-3300, 7396},  {-3411, 7507},  {-3412, -3412}};
  for (const auto& c : cases) EXPECT_EQ(CSDMToAP::TranslateResultCode(c.first), c.second) << c.first;
}

TEST_F(Exports, TheConnectionDescriptionCarriesNoPasswordAndEscapesValues) {
  // The user name holds a quote, both angle brackets and an ampersand, so one value tests all four
  // escapes.
  SDMConnectParams p = Params("", Folder(), 1, "a\"b<c>&d", "secret-pw");
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerConnectionXML(s.handle, &xml), 0);
  std::string text = Utf8(xml);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  EXPECT_EQ(text.find("secret-pw"), std::string::npos);
  // Not even the attribute for the password may appear, so its absence from the text is complete.
  EXPECT_EQ(text.find("Pswd"), std::string::npos);
  EXPECT_NE(text.find("UserID=\"a&quot;b&lt;c&gt;&amp;d\""), std::string::npos) << text;
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?><QVServerData version=\"1.1\"><Configuration MaxNumCopies=\"99999\" ", 0), 0u);

  SDMConnectParams anonymous = Params("", Folder(), 1, "", "");
  Session t;
  ASSERT_EQ(SDMInitialize(&anonymous, nullptr, nullptr, &t.handle), 0);
  ASSERT_EQ(SDMGetServerConnectionXML(t.handle, &xml), 0);
  // An empty user name leaves the attribute out altogether instead of writing it empty.
  EXPECT_EQ(Utf8(xml).find("UserID"), std::string::npos);
  SDMFreeMemory(t.handle, reinterpret_cast<void**>(&xml));
}

}  // namespace
