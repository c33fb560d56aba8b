// The server manager, the localised-string cache and the definition readers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "tests/quillset/qvmanager/FakeTable.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/qvmanager/TolvaLocaleResource.h"
#include "quillset/qvmanager/ZQJSONParser.h"
#include "quillset/qvmanager/ZQVKRInfo.h"
#include "tests/support/TestEnv.h"

using qvtest::FakeTable;

namespace {

// Indices are handed out in order, and a freed one goes to the next server added. The index is how
// callers name a server, so removing one must not move the others: with 0, 1 and 2 taken, freeing
// 1 leaves a hole, the next add fills it, and the slot count stays 3.
TEST(ServerManager, FreedSlotsAreReusedAndTheArrayNeverShrinks) {
  QVServerManager manager;
  FakeTable t(25);
  EXPECT_EQ(manager.AddServer(t.get()), 0u);
  EXPECT_EQ(manager.AddServer(t.get()), 1u);
  // A null table still takes a slot but registers no callback, so the count stays at 2. The user
  // value last registered is 1, the index of the second server.
  EXPECT_EQ(manager.AddServer(nullptr), 2u);
  EXPECT_EQ(t.server.notifyRegistrations.load(), 2);
  EXPECT_EQ(t.server.notifyUser, 1u);
  manager.RemoveServer(1);
  // Freeing a slot twice, or an index past the end, has to be harmless. GetServer then gives null
  // for both a freed slot and one that never existed.
  manager.RemoveServer(1);
  manager.RemoveServer(9);
  EXPECT_EQ(manager.GetServer(1), nullptr);
  EXPECT_EQ(manager.GetServer(3), nullptr);
  EXPECT_EQ(manager.AddServer(t.get()), 1u);
  EXPECT_EQ(manager.SlotCount(), 3u);
  EXPECT_EQ(manager.GetServer(1)->ServerIndex(), 1u);

  std::u16string text = qvtext::ToUtf16("<SDMData/>");
  manager.SetServerDataText(1, text.c_str());
  EXPECT_EQ(manager.GetServer(1)->GetServerDataText(), L"<SDMData/>");
  // Null text clears what was stored, so the getter returns an empty string and not the earlier
  // text.
  manager.SetServerDataText(1, nullptr);
  EXPECT_EQ(manager.GetServer(1)->GetServerDataText(), L"");
  manager.RemoveServer(2);
  manager.SetServerDataText(2, text.c_str());  // a freed slot: nothing
}

// Registering for notifications is optional. A table that can't take the callback still gets a
// server and the next index, so callers can't read a successful add as proof that notifications
// will arrive.
TEST(ServerManager, ATableWithoutTheRegistrationEntryStillGetsItsServer) {
  QVServerManager manager;
  FakeTable old(0);
  FakeTable without(25);
  without.Clear(zqsdm::kSlotSetNotifyCallback);
  EXPECT_EQ(manager.AddServer(old.get()), 0u);
  EXPECT_EQ(manager.AddServer(without.get()), 1u);
  EXPECT_EQ(old.server.notifyRegistrations.load(), 0);
  EXPECT_NE(manager.GetServer(0), nullptr);
  EXPECT_NE(manager.GetServer(1), nullptr);
}

TEST(LocaleCache, PlainKeysAreCachedEmptyAndContextAnswersOnlyWhenFound) {
  FakeTable t(25);
  // The fake files its texts under "context|key", while GetContextString takes the key first and
  // the context second.
  t.server.localized["Media|Plain"] = "Normalpapier";
  QVServer server(0, t.get());
  TolvaLocaleResource& cache = *server.GetLocaleResource();
  // Without a context the cache answers empty by itself; the call count of 0 shows that the table
  // was not asked.
  EXPECT_TRUE(cache.GetLanguages().empty());
  EXPECT_EQ(cache.GetString(L"Plain"), L"");
  EXPECT_EQ(cache.GetContextString(L"Plain", L""), L"");
  EXPECT_EQ(t.server.localizedCalls.load(), 0);

  EXPECT_EQ(cache.GetContextString(L"Plain", L"Media"), L"Normalpapier");
  EXPECT_EQ(cache.GetContextString(L"Plain", L"Media"), L"Normalpapier");
  EXPECT_EQ(t.server.localizedCalls.load(), 1);
  // A miss is not stored, unlike a hit: the two look-ups for Plain cost one call, the two for
  // Gloss cost two more, which makes three.
  EXPECT_EQ(cache.GetContextString(L"Gloss", L"Media"), L"");
  EXPECT_EQ(cache.GetContextString(L"Gloss", L"Media"), L"");
  EXPECT_EQ(t.server.localizedCalls.load(), 3);  // nothing found is asked again
  EXPECT_EQ(cache.GetContextString(L"plain", L"Media"), L"");  // exact keys

  // The same text sits behind this table, yet the look-up comes back empty, so the answer depends
  // on the number the table was built with and not just on its texts.
  FakeTable old(17);
  old.server.localized = t.server.localized;
  QVServer oldServer(0, old.get());
  EXPECT_EQ(oldServer.GetLocaleResource()->GetContextString(L"Plain", L"Media"), L"");
}

// The lists are paired by position, contexts first and keys second, the reverse of
// GetContextString: "A" and "1" ask for "A|1". Positions without a partner are dropped, so three
// contexts with one key give one string, and an empty list gives none.
TEST(LocaleCache, BatchLookUpsStopAtTheShorterList) {
  FakeTable t(25);
  t.server.localized["A|1"] = "one";
  t.server.localized["B|2"] = "two";
  t.server.localized["C|3"] = "three";
  QVServer server(0, t.get());
  TolvaLocaleResource& cache = *server.GetLocaleResource();
  EXPECT_EQ(cache.GetStrings({L"A", L"B", L"C"}, {L"1", L"2", L"3"}),
            (std::vector<String>{L"one", L"two", L"three"}));
  EXPECT_TRUE(cache.GetStrings({}, {L"1"}).empty());
  EXPECT_EQ(cache.GetStrings({L"A", L"B", L"C"}, {L"1"}), std::vector<String>{L"one"});
  // The old content of the output list is replaced, not added to. It is filled although the call
  // returns false, so that result doesn't mean the list was left alone.
  std::vector<String> out{L"stale"};
  EXPECT_FALSE(server.GetLocalizedTexts({L"B"}, {L"2"}, out, 0));
  EXPECT_EQ(out, std::vector<String>{L"two"});
}

// A settings model from the demo server's description with an office view
// record and a paper catalog beside it.
class JsonReader : public ::testing::Test {
 protected:
  JsonReader() : model(false, false, scope, pdl, lang, false), office(&model), catalog(&model) {
    // The description is loaded before InitializeAfterLoad runs, and both happen before a test
    // body parses its first file.
    model.LoadPrinterDescription(qvtest::Fixture("servers/demo/ppd/demo.ppd"), wxConvUTF8);
    model.InitializeAfterLoad();
  }
  // Writes the text over the same file and reads it with a new parser, so whatever lasts from one
  // call to the next lives in the records. The tests pair kind 0 with uilayout and oemauth, 1 with
  // controloptionicon and 5 with favorites. Without records the parser gets null for both.
  int32_t Parse(const std::string& text, int kind, bool withRecords = true) {
    wxString path = m_dir.File("file.json");
    qvtest::WriteFile(path, text);
    ZQJSONParser parser(&model, withRecords ? &office : nullptr, withRecords ? &catalog : nullptr);
    return parser.ParseFile(path, kind);
  }
  std::vector<UIControl> Controls() {
    std::vector<UIControl> out;
    office.GetControls(out);
    return out;
  }
  // Members are built in the order they are declared, whatever the initialiser list says. These
  // three must stay ahead of the model that takes them, and the model ahead of the two records
  // that take its address.
  int scope = 2, pdl = 0, lang = 0;
  ZQControlInfo model;
  ZQOfficeCtlInfo office;
  ZQPaperCatalogInfo catalog;
  qvtest::TempDir m_dir;
};

const int32_t kFail = ZQJSONParser::kFailed;

// A revision written as the string "01" is accepted as 1, and the type name "ComboBox" becomes
// control type 2.
TEST_F(JsonReader, ALayoutListsItsControlsWithTheirDefinitions) {
  const std::string layout = R"({"fileRevision": "01", "uilayout": {
      "controls": ["*PageSize", "*PageSize", "*NoSuchKey", "*Duplex"],
      "defination": {"*PageSize": {"type": "ComboBox", "default": "A4", "options": ["A4", "A3"],
                                   "optionmapping": {"b": "2", "a": "1"}},
                     "*Duplex": {"type": "combobox", "options": []}}}})";
  ASSERT_EQ(Parse(layout, 0), 0);
  std::vector<UIControl> controls = Controls();
  // The next checks index entries 0 and 1, so at least two must exist. The exact number is left
  // open, as is whether *Duplex yields a control.
  ASSERT_GE(controls.size(), 2u);
  EXPECT_EQ(controls[0].key, L"*PageSize");
  EXPECT_EQ(controls[0].controlType, 2);
  EXPECT_EQ(controls[0].defaultValue, L"A4");
  ASSERT_EQ(controls[0].options.size(), 2u);
  String value;
  // The mapping runs from option name to setting value: "a" is listed with "1", so "a" turns into
  // "1".
  office.ToSettingValue(L"*PageSize", L"a", value);
  EXPECT_EQ(value, L"1");
  EXPECT_EQ(controls[1].key, L"*PageSize");  // a key listed twice gives two controls
  for (const UIControl& c : controls) EXPECT_NE(c.key, L"*NoSuchKey");
}

TEST_F(JsonReader, MalformedAndWrongFilesFailAndChangeNothing) {
  // A good layout goes in first, so that the failing files have something they could damage.
  ASSERT_EQ(Parse(R"({"fileRevision": 1, "uilayout": {"controls": ["*PageSize"]}})", 0), 0);
  const std::size_t before = Controls().size();
  // The rows break one thing at a time: text cut short, an array at the top, a revision that is 2,
  // absent or not a number, a member of the wrong type, and a kind that fails even with valid
  // JSON.
  const struct {
    const char* text;
    int kind;
  } cases[] = {{"{\"fileRevision\": 1, \"uilayout\": {\"controls\": [", 0},  // not JSON
               {"{\"fileRevision\": 1, \"controloptionicon\": {", 1},        // not JSON
               {"[1, 2]", 0},
               {R"({"fileRevision": 2, "uilayout": {"controls": []}})", 0},
               {R"({"uilayout": {"controls": []}})", 0},
               {R"({"fileRevision": "x1", "uilayout": {"controls": []}})", 0},
               {R"({"fileRevision": 1, "uilayout": {"controls": "*PageSize"}})", 0},
               {R"({"fileRevision": 1, "uilayout": {"controls": [["*PageSize"]]}})", 0},
               {R"({"fileRevision": 1, "controloptionicon": {"*PageSize": "a4.png"}})", 1},
               {"{}", 2},
               {"{not json", 5}};
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text, c.kind), kFail) << c.text;
  EXPECT_EQ(Controls().size(), before);
  // The parser is called directly here, because Parse would create the file it is meant to miss.
  ZQJSONParser parser(&model, &office, &catalog);
  EXPECT_EQ(parser.ParseFile(m_dir.File("missing.json"), 0), kFail);
}

// A UTF-8 byte-order mark ahead of a file is no part of it; a FIFO, a link
// to /dev/zero or a folder in place of a file is not read and fails.
TEST_F(JsonReader, AByteOrderMarkIsReadAsSuchAndOnlyRegularFilesAreRead) {
  EXPECT_EQ(Parse("\xEF\xBB\xBF{\"fileRevision\": 1, \"uilayout\": {\"controls\": [\"*PageSize\"]}}", 0), 0);
  ASSERT_EQ(Controls().size(), 1u);
  EXPECT_EQ(Controls()[0].key, L"*PageSize");
  const std::string fifo = m_dir.Utf8() + "/fifo.json", zero = m_dir.Utf8() + "/zero.json",
                    folder = m_dir.Utf8() + "/folder.json";
  // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends. A
  // reader that skipped the file type check would hang the test here instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ZQJSONParser parser(&model, &office, &catalog);
  for (const std::string& path : {fifo, zero, folder})
    for (int kind : {0, 1, 2}) EXPECT_EQ(parser.ParseFile(wxString::FromUTF8(path), kind), kFail) << path;
  EXPECT_EQ(Controls().size(), 1u);
}

TEST_F(JsonReader, AnOemSectionSetsThePopupFlagOnlyWhenTheFileReads) {
  EXPECT_EQ(Parse(R"({"fileRevision": 1, "oemauth": ["x"]})", 0), kFail);
  EXPECT_FALSE(office.m_bOemLayout);
  // A later member that fails takes back what an earlier one read.
  EXPECT_EQ(Parse(R"({"fileRevision": 1, "oemauth": {"controls": ["*A"]}, "uilayout": []})", 0), kFail);
  EXPECT_FALSE(office.m_bOemLayout);
  EXPECT_TRUE(office.m_vOemControls.empty());
  // An oemauth section is enough for a layout file to succeed; uilayout may be absent.
  ASSERT_EQ(Parse(R"({"fileRevision": 1, "oemauth": {"controls": ["*A"], "popupmenucontrols": ["*B", "*C"]}})", 0), 0);
  EXPECT_EQ(office.m_vOemControls, std::vector<String>{L"*A"});
  EXPECT_EQ(office.m_vOemPopupMenuControls.size(), 2u);
  EXPECT_EQ(Parse(R"({"fileRevision": 1, "uilayout": {}})", 0, false), kFail);  // no office record
}

TEST_F(JsonReader, IconsAndFavouritesReplaceWhatTheRecordsHeld) {
  ASSERT_EQ(Parse(R"({"fileRevision": 1, "controloptionicon": {"*PageSize": {"A4": "a4.png"}, "*Duplex": {}}})", 1),
            0);
  String icon;
  office.GetIcon(L"*PageSize", L"A4", icon, false);
  EXPECT_EQ(icon, L"a4.png");

  // A favourites file needs no revision, and a number in the list is kept as text, so 7 becomes
  // "7".
  ASSERT_EQ(Parse(R"({"favorites": {"id": ["12", 7]}})", 5), 0);
  std::vector<String> ids;
  catalog.GetFavorites(ids);
  EXPECT_EQ(ids, (std::vector<String>{L"12", L"7"}));
  // A missing favorites member leaves the stored ids alone, while an empty favorites object clears
  // them. The list passed in is reused, so GetFavorites must also replace its content.
  ASSERT_EQ(Parse(R"({"other": 1})", 5), 0);
  catalog.GetFavorites(ids);
  EXPECT_EQ(ids.size(), 2u);
  ASSERT_EQ(Parse(R"({"favorites": {}})", 5), 0);
  catalog.GetFavorites(ids);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(Parse(R"({"favorites": {"id": []}})", 5, false), kFail);  // no paper catalog
}

TEST_F(JsonReader, DeeplyNestedFilesAreRefusedAndKeepWhatTheRecordsHeld) {
  // All three records are filled first, so the checks at the end can show that none lost its
  // content.
  ASSERT_EQ(Parse(R"({"fileRevision": 1, "uilayout": {"controls": ["*PageSize"]}})", 0), 0);
  ASSERT_EQ(Parse(R"({"fileRevision": 1, "controloptionicon": {"*PageSize": {"A4": "a4.png"}}})", 1), 0);
  ASSERT_EQ(Parse(R"({"favorites": {"id": ["12"]}})", 5), 0);
  // The brackets balance, so the first three rows are well-formed JSON, 1000 levels deep. The last
  // row opens 5000 braces and closes none; a reader that recursed without a limit could run out of
  // stack.
  const std::string deep = std::string(1000, '[') + std::string(1000, ']');
  const struct {
    std::string text;
    int kind;
  } cases[] = {{R"({"fileRevision": 1, "uilayout": {"controls": )" + deep + "}}", 0},
               {R"({"fileRevision": 1, "controloptionicon": {"*PageSize": )" + deep + "}}", 1},
               {R"({"favorites": {"id": )" + deep + "}}", 5},
               {R"({"favorites": )" + std::string(5000, '{'), 5}};
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text, c.kind), kFail) << c.kind;
  EXPECT_EQ(Controls().size(), 1u);
  String icon;
  office.GetIcon(L"*PageSize", L"A4", icon, false);
  EXPECT_EQ(icon, L"a4.png");
  std::vector<String> ids;
  catalog.GetFavorites(ids);
  EXPECT_EQ(ids, std::vector<String>{L"12"});
}

TEST(DriverCustomisation, TheDefinitionFileIsFoundByTheDescriptionsNameAndRead) {
  qvtest::TempDir dir;
  // Just the path matters: the description itself is never written. "Printer.PPD" loses its
  // extension and gains "VKR.xml", in the same folder.
  const wxString ppd = dir.File("Printer.PPD");
  int scope = 1, pdl = 0, lang = 0;
  ZQControlInfo model(false, false, scope, pdl, lang, false);
  EXPECT_FALSE(ZQVKRInfo(&model, "abc").IsLoaded());
  EXPECT_FALSE(ZQVKRInfo(&model, ppd).IsLoaded());

  // Categories with the same name add up, so A and B both land in the first list. Names match by
  // exact case, which leaves out C, and a category without a name leaves out D.
  qvtest::WriteFile(dir.File("PrinterVKR.xml"), R"(<?xml version="1.0"?>
<VKR>
  <Category name="SPLOption"><ZqnSpecialOption key="A" displayvalue="false"/><Other key="x"/></Category>
  <Category name="SPLOption"><ZqnSpecialOption key="B" displayvalue="False"/></Category>
  <Category name="splOption"><ZqnSpecialOption key="C"/></Category>
  <Category><ZqnSpecialOption key="D"/></Category>
  <Category name="UI-Modification"><ZqnPPD tabname="T" key="K" default="D" UItype="u"/></Category>
  <Category name="JobTracking"><PUJN UItype="Edit" key="J" defaultstring="s" flags="f" maximum="9"
     default="ignored" tabname="ignored" unknown="z"/><PUJN other="1"/></Category>
</VKR>)");
  ZQVKRInfo info(&model, ppd);
  ASSERT_TRUE(info.IsLoaded());
  EXPECT_EQ(info.GetFilePath(), dir.File("PrinterVKR.xml"));
  ASSERT_EQ(info.m_splOptions.size(), 2u);
  EXPECT_EQ(info.m_splOptions[0].key, L"A");
  // An entry is hidden by "False" but not by "false", and an entry without the attribute is shown.
  EXPECT_TRUE(info.m_splOptions[0].shown);
  EXPECT_FALSE(info.m_splOptions[1].shown);
  ASSERT_EQ(info.m_uiModifications.size(), 1u);
  EXPECT_EQ(info.m_uiModifications[0].tabName, L"T");
  EXPECT_EQ(info.m_uiModifications[0].defaultValue, L"D");
  ASSERT_EQ(info.m_jobTracking.size(), 2u);
  EXPECT_EQ(info.m_jobTracking[0].uiType, L"Edit");
  EXPECT_EQ(info.m_jobTracking[0].maximum, L"9");
  // An element with no known attribute still makes an entry, with an empty key.
  EXPECT_EQ(info.m_jobTracking[1].key, L"");
  EXPECT_TRUE(info.m_jobTracking[1].shown);

  // Broken XML counts as not loaded, but a bare root element counts as loaded with empty lists.
  // IsLoaded tells whether the file was read, not whether it held anything.
  qvtest::WriteFile(dir.File("PrinterVKR.xml"), "<VKR><Category");
  EXPECT_FALSE(ZQVKRInfo(&model, ppd).IsLoaded());
  qvtest::WriteFile(dir.File("PrinterVKR.xml"), "<VKR/>");
  ZQVKRInfo empty(&model, ppd);
  EXPECT_TRUE(empty.IsLoaded());
  EXPECT_TRUE(empty.m_splOptions.empty());
}

}  // namespace

namespace {

// The cache starts cold, so four threads may race for the first look-up. 800 requests for the same
// text must still cost one table call, which means that a miss and the storing of its answer can't
// be split between threads.
TEST(LocaleCache, LookUpsFromSeveralThreadsShareTheCache) {
  FakeTable t(25);
  t.server.localized["Media|Plain"] = "Normalpapier";
  QVServer server(0, t.get());
  TolvaLocaleResource& cache = *server.GetLocaleResource();
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      for (int k = 0; k < 200; ++k) {
        if (cache.GetContextString(L"Plain", L"Media") != L"Normalpapier") ++wrong;
        // The offset by thread number spreads the threads over seven keys at each step. These
        // look-ups have no context and so add nothing to the call count.
        if (!cache.GetString(String::Format("key%d", (i + k) % 7)).empty()) ++wrong;
      }
    });
  // The threads use the cache and the counter by reference, so they must end before the results
  // are read and the locals go away.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(t.server.localizedCalls.load(), 1);
}

}  // namespace
