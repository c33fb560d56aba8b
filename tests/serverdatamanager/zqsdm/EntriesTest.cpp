// Table entries through the filled table against the simulated server: the
// attribute reads, the five preset lists, the catalog's printer-description
// values and the imposition entries with and without a bound plug-in.
#include <cstdlib>

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "serverdatamanager/zqsdm/SDMEntries.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"
#include "serverdatamanager/zqsdm/SDMImpose.h"
#include "serverdatamanager/zqsdm/SDMPicture.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

// A bitmap file image: 14-byte file header, 40-byte information header,
// rows padded to four bytes.
std::vector<uint8_t> Bitmap(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0) {
  const int32_t rows = height < 0 ? -height : height;
  const int32_t stride = (width * (bits / 8) + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + static_cast<size_t>(stride > 0 && rows > 0 ? stride * rows : 0), 0);
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, bits, 2);
  put(30, compression, 4);
  // Pixel i of the file's order: blue i, green 0, red 100 + i.
  const int32_t step = bits / 8;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t x = 0; x < width; ++x) {
      const size_t at = 54 + static_cast<size_t>(r * stride + x * step);
      b[at] = static_cast<uint8_t>(r * width + x);
      if (step >= 3) b[at + 2] = static_cast<uint8_t>(100 + r * width + x);
    }
  return b;
}

TEST(ServerPictures, BitmapsDecodeTopDownToRedGreenBlueAndMalformedOnesAreRefused) {
  SDMPicture p;
  // Bottom-up: the file's first row is the picture's last.
  ASSERT_TRUE(DecodeBitmapFile(Bitmap(3, 2, 24), p));
  EXPECT_EQ(std::vector<int32_t>({p.width, p.height, p.depth}), std::vector<int32_t>({3, 2, 24}));
  EXPECT_EQ(p.rgb, std::vector<uint8_t>({103, 0, 3, 104, 0, 4, 105, 0, 5, 100, 0, 0, 101, 0, 1, 102, 0, 2}));
  ASSERT_TRUE(DecodeBitmapFile(Bitmap(1, -2, 32), p));
  EXPECT_EQ(p.depth, 32);
  EXPECT_EQ(p.rgb, std::vector<uint8_t>({100, 0, 0, 101, 0, 1}));

  std::vector<uint8_t> cut = Bitmap(3, 2, 24);
  cut.pop_back();
  std::vector<uint8_t> farOffset = Bitmap(1, 1, 24);
  farOffset[10] = 0xff;
  std::vector<uint8_t> notBM = Bitmap(1, 1, 24);
  notBM[0] = 'X';
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } refused[] = {
      {"empty", {}},
      {"not a bitmap", notBM},
      {"pixels cut short", cut},
      {"pixels past the end", farOffset},
      {"8 bits a pixel", Bitmap(4, 1, 8)},
      {"run-length compressed", Bitmap(1, 1, 24, 1)},
      {"no width", Bitmap(0, 1, 24)},
      {"too wide", Bitmap(20000, 1, 24)},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(DecodeBitmapFile(c.bytes, p)) << c.what;
    EXPECT_TRUE(p.rgb.empty()) << c.what;
    EXPECT_EQ(p.width, 0) << c.what;
  }
  EXPECT_FALSE(ReadBitmapFile(String(QV_TEST_PLUGIN_DIR), p));  // a folder is no picture
}

class Entries : public ServerTest {
 protected:
  static KeyValuePairList Pairs(Session& s, KeyValueArray*& array) {
    KeyValuePairList list = FromKeyValueArray(array);
    if (array) SDMFreeMemory(s.handle, reinterpret_cast<void**>(&array));
    return list;
  }
};

TEST_F(Entries, AttributeReadsAnswerTheCurrentValueAndEveryValue) {
  DemoCopy server("192.168.10.80");
  Table t(25);
  Session s;
  Start(server, s, t);
  std::u16string name = U("Finisher");
  QVChar16* value = nullptr;
  ASSERT_EQ(TableEntry<kSlotGetAttributeValue>(t.table)(s.handle, 0, name.c_str(), &value), 1);
  EXPECT_EQ(Utf8(value), "BookletFinisher");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&value));

  QVChar16** list = nullptr;
  int32_t count = -1;
  ASSERT_EQ(TableEntry<kSlotGetAttributeValues>(t.table)(s.handle, 0, name.c_str(), &value, &list, &count), 1);
  EXPECT_EQ(Utf8(value), "BookletFinisher");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&value));
  ASSERT_EQ(count, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Utf8(list[0]), "None");
  EXPECT_EQ(Utf8(list[1]), "BookletFinisher");
  for (int32_t i = 0; i < count; ++i) std::free(list[i]);  // C heap
  std::free(list);
  EXPECT_EQ(TableEntry<kSlotGetAttributeValue>(t.table)(nullptr, 0, name.c_str(), &value), 0);
  EXPECT_EQ(TableEntry<kSlotGetAttributeValues>(t.table)(s.handle, 0, name.c_str(), &value, nullptr, &count), 0);
}

TEST_F(Entries, APresetsFiveListsKeepTheFlaggedSettingsApart) {
  DemoCopy server("192.168.10.81");
  Table t(25);
  Session s;
  Start(server, s, t);
  KeyValueArray* lists[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  std::u16string preset = U("Booklet A4");
  ASSERT_EQ(TableEntry<kSlotGetResourceSettingsEx>(t.table)(s.handle, preset.c_str(), &lists[0], &lists[1],
                                                           &lists[2], &lists[3], &lists[4]),
            0)
      << CallLog();
  const KeyValuePairList job = Pairs(s, lists[0]), flagged = Pairs(s, lists[1]), impose = Pairs(s, lists[2]);
  EXPECT_EQ(FindPairValue(job, L"PageSize"), L"A4");
  EXPECT_EQ(FindPairValue(flagged, L"Notes1"), L"Proof first");
  EXPECT_TRUE(FindPairValue(job, L"Notes1").empty());
  EXPECT_EQ(FindPairValue(impose, L"ZQImposeTemplate"), L"Booklet.tmpl");
  EXPECT_EQ(lists[3], nullptr);  // nothing flagged among the imposition settings
  Pairs(s, lists[4]);
  EXPECT_EQ(TableEntry<kSlotGetResourceSettingsEx>(t.table)(nullptr, preset.c_str(), &lists[0], &lists[1],
                                                           &lists[2], &lists[3], &lists[4]),
            SDM_INVALID);
}

TEST_F(Entries, CatalogValuesCompleteTheRecordsMedia) {
  DemoCopy server("192.168.10.82");
  Table t(25);
  Session s;
  Start(server, s, t);
  CSDMData record;
  for (const char* mid : {"1", "2"}) {
    zqsdm::PCMediaEntry& entry = record.m_mapPCMedia[mid];
    for (const wchar_t* key : {L"PageSize", L"ZQMediaType", L"ZQMediaWeight"}) entry.values.push_back(StringPair(key, L""));
  }
  auto values = TableEntry<kSlotGetPaperCatalogPPDValues>(t.table);
  ASSERT_EQ(values(s.handle, &record, 0), 0) << CallLog();
  EXPECT_EQ(FindPairValue(record.m_mapPCMedia["1"].values, L"PageSize"), L"A4");
  EXPECT_EQ(FindPairValue(record.m_mapPCMedia["2"].values, L"ZQMediaType"), L"Coated");
  EXPECT_EQ(values(s.handle, nullptr, 0), SDM_INVALID);
  EXPECT_EQ(values(nullptr, &record, 0), SDM_INVALID);
}

// Imposition operations that log their calls and answer what the test sets.
struct FakeImpose : SDMImposeOperations {
  std::vector<std::string> calls;
  int32_t status = 0;
  int32_t SetJobHandle(const String& job) override { return Log("job " + job, status); }
  int32_t OpenTemplateUI(void*, int32_t a, int32_t b, int64_t c, int64_t d, int32_t e) override {
    return Log(String::Format("template %d %d %lld %lld %d", a, b, static_cast<long long>(c),
                              static_cast<long long>(d), e),
               status);
  }
  int32_t OpenUI(void*, int32_t a, int32_t b) override { return Log(String::Format("open %d %d", a, b), status); }
  int32_t EnumerateTemplates(const String& job, const String& text, KeyValuePairList& out) override {
    out.push_back(StringPair(L"T1", L"First"));
    return Log("list " + job + " " + text, status);
  }
  // The job's text first, as the plug-in binding takes it.
  int32_t SetTemplate(const String& job, const String& name) override { return Log("set " + job + " " + name, status); }
  // The file argument as the caller handed it: the same address.
  int32_t UploadFile(const String& job, const QVChar16* file) override {
    uploaded = file;
    return Log("upload " + job + " " + (file ? qvtext::FromUtf16(file) : String()), status);
  }
  const QVChar16* uploaded = nullptr;
  int32_t SetCustomTemplateFolder(const String& job, const String& folder) override {
    return Log("folder " + job + " " + folder, 7421);
  }
  int32_t GetFinishSizeType(int32_t* out) override {
    if (out) *out = 3;
    return Log("finish", status);
  }
  int32_t Log(const String& call, int32_t answer) {
    calls.push_back(std::string(call.utf8_str()));
    return answer;
  }
};

TEST_F(Entries, ImpositionEntriesReachOnlyABoundPlugIn) {
  SDMConnectParams p = Params("", Folder(), 1);
  Table t(25);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, t.table, nullptr, &s.handle), 0);
  std::u16string job = U("j1"), text = U("x");
  auto all = [&](void* ctx) {
    std::vector<int32_t> answers;
    KeyValueArray* list = nullptr;
    int32_t type = 0;
    answers.push_back(TableEntry<kSlotImposeSetJobHandle>(t.table)(ctx, job.c_str()));
    answers.push_back(TableEntry<kSlotImposeOpenTemplateUI>(t.table)(ctx, nullptr, 1, 2, 3, 4, 5));
    answers.push_back(TableEntry<kSlotImposeOpenUI>(t.table)(ctx, nullptr, 6, 7));
    answers.push_back(TableEntry<kSlotImposeEnumerateTemplate>(t.table)(ctx, job.c_str(), text.c_str(), &list));
    if (list) {
      EXPECT_EQ(FindPairValue(FromKeyValueArray(list), L"T1"), L"First");
      SDMFreeMemory(s.handle, reinterpret_cast<void**>(&list));
    }
    answers.push_back(TableEntry<kSlotImposeSetTemplate>(t.table)(ctx, job.c_str(), text.c_str()));
    answers.push_back(TableEntry<kSlotImposeUploadFileToServer>(t.table)(ctx, job.c_str(), text.c_str()));
    answers.push_back(TableEntry<kSlotImposeSetCustomTemplateFolder>(t.table)(ctx, job.c_str(), text.c_str()));
    answers.push_back(TableEntry<kSlotImposeGetFinishSizeType>(t.table)(ctx, &type));
    return answers;
  };
  const std::vector<int32_t> missing(8, SDM_INVALID);
  EXPECT_EQ(all(nullptr), missing);
  EXPECT_EQ(all(s.handle), missing);  // no user object
  int unrelated = 0;
  ASSERT_EQ(SDMSetUserData(s.handle, &unrelated), 0);
  EXPECT_EQ(all(s.handle), missing);  // a user object that binds no plug-in

  FakeImpose plugin;
  RegisterImposeOperations(&unrelated, &plugin);
  EXPECT_EQ(all(s.handle), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 7421, 0}));
  EXPECT_EQ(plugin.calls, (std::vector<std::string>{"job j1", "template 1 2 3 4 5", "open 6 7", "list j1 x",
                                                    "set j1 x", "upload j1 x", "folder j1 x", "finish"}));
  EXPECT_EQ(plugin.uploaded, text.c_str()) << "the host's file argument, not a copy of its text";
  // The window and job entries answer 4096 for any failure; the others pass theirs on.
  plugin.status = 12;
  EXPECT_EQ(all(s.handle), (std::vector<int32_t>{4096, 4096, 4096, 12, 12, 12, 7421, 12}));
  RegisterImposeOperations(&unrelated, nullptr);
  EXPECT_EQ(all(s.handle), missing);
}

TEST_F(Entries, ThePlugInCountsAsInstalledWhenItsModuleIsThere) {
  auto installed = [] {
    SDMFuncList table;
    table.version = 1;
    SDMFillFuncList(&table);
    return TableEntry<kSlotIsImposePluginInstalled>(&table)(nullptr);
  };
  EXPECT_EQ(installed(), SDM_PLAIN_FAILURE);
  qvtest::TempDir install;
  ASSERT_TRUE(qvtest::WriteFile(m_config.File("system.ini"),
                                "[Corvane/RNX]\nInstallPath=" + install.Utf8() + "\n"));
  EXPECT_EQ(installed(), SDM_PLAIN_FAILURE);
  ASSERT_TRUE(qvtest::WriteFile(install.File("layoutcore.so"), ""));
  EXPECT_EQ(installed(), 0);
  ASSERT_TRUE(qvtest::WriteFile(m_config.File("system.ini"), "[Corvane/RNX]\nInstallPath=relative\n"));
  EXPECT_EQ(installed(), SDM_PLAIN_FAILURE);
}

}  // namespace
