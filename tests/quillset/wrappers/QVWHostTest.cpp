// A host of the wrapper exports: libqv2.so is loaded by its path and reached
// through its QVW and QVW2 exports only; the stand-in imposition plug-in
// named by the machine-wide settings is loaded by the library, and this host
// opens the same module only to read its call log and set its answers.
// QVW_VARIANT picks the plug-in: full, nounit, nomodify, or relative (an
// install path that is not absolute).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "demo/HostDriver.h"
#include "demo/HostInput.h"
#include "quillset/wrappers/QVWExports.h"

using qvhost::Library;

namespace {

Library& g_lib = *new Library;
std::string g_root;
std::string g_variant;
void* g_plugin = nullptr;

#define FN(name) QVHOST_FN(g_lib, name)

std::string Folder(const std::string& name) {
  const std::string path = g_root + "/" + name;
  mkdir(path.c_str(), 0700);
  return path;
}

std::string PluginLog() {
  auto log = g_plugin ? reinterpret_cast<const char* (*)()>(dlsym(g_plugin, "LayoutStandInLog")) : nullptr;
  return log ? log() : std::string();
}
void PluginClear() {
  if (auto clear = g_plugin ? reinterpret_cast<void (*)()>(dlsym(g_plugin, "LayoutStandInClear")) : nullptr) clear();
}
bool PluginBinds() { return g_variant == "full" || g_variant == "nounit"; }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string Connection(const std::string& extra = std::string()) {
  return "<QVServerData version=\"1\"><Configuration ServerIPAddress=\"192.168.10.20\" UserID=\"admin\" "
         "Pswd=\"demo-admin\" Locale=\"en_US\" Encoding=\"ISO8859_1\" TemporaryPath=\"" +
         Folder("download") + "\"" + extra + "/></QVServerData>";
}

bool WaitFor(const std::function<bool()>& done, int seconds = 60) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string Text(QVChar16* text) {
  std::string out = qvhost::Utf8(text);
  if (text) FN(QVWFreeMemory)(1, text);
  return out;
}

}  // namespace

// ---- the QVW session --------------------------------------------------------------------

TEST(QVWHeadless, NullHandlesAndFlagsAreRefused) {
  int32_t code = 0;
  QVChar16* text = nullptr;
  EXPECT_EQ(FN(QVWOpenUI)(nullptr, 0, nullptr, &code, &text), -1);
  EXPECT_EQ(FN(QVWDisconnect)(nullptr), -1);
  EXPECT_EQ(FN(QVWEndSession)(nullptr), -1);
  // A handle that names no session is no session.
  int stranger = 0;
  EXPECT_EQ(FN(QVWDisconnect)(&stranger), -1);
  EXPECT_EQ(FN(QVW2EndServerSession)(&stranger), 4112);
  EXPECT_EQ(FN(QVW2ServerReady)(nullptr), 0);
  EXPECT_EQ(FN(QVW2QVFree)(nullptr), 4096);
  EXPECT_EQ(FN(QVW2APFInfo)(), 0);
  void* block = nullptr;
  EXPECT_EQ(FN(QVWFreeMemory)(0, block), -1);
  // A missing connection text never starts anything; the handle is still ended.
  void* handle = nullptr;
  EXPECT_EQ(FN(QVWBeginSession)(nullptr, &handle), -3004);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(FN(QVWOpenUI)(handle, 0, nullptr, &code, &text), -1);
  EXPECT_EQ(code, 5101);
  EXPECT_EQ(FN(QVWEndSession)(handle), 0);
}

// The three free calls free a block of the library once; a block freed
// already, or an address that is no block, is refused and left alone.
TEST(QVWHeadless, TheFreeCallsFreeABlockOnce) {
  auto alloc = g_lib.Get<int32_t(void**, uint64_t)>("QV1_1Alloc");
  ASSERT_NE(alloc, nullptr);
  alignas(16) unsigned char stranger[64] = {};
  void* other = stranger + 16;
  const struct {
    const char* name;
    std::function<int32_t(void*)> free;
    int32_t refused;
  } calls[] = {
      {"QVWFreeMemory", [](void* b) { return FN(QVWFreeMemory)(1, b); }, -1},
      {"QVW2SDMFree", [](void* b) { return FN(QVW2SDMFree)(b); }, 4096},
      {"QVW2QVFree", [](void* b) { return FN(QVW2QVFree)(b); }, 4096},
  };
  for (const auto& call : calls) {
    void* block = nullptr;
    ASSERT_EQ(alloc(&block, 16), 0);
    EXPECT_EQ(call.free(block), 0) << call.name;
    EXPECT_EQ(call.free(block), call.refused) << call.name << ": freed twice";
    EXPECT_EQ(call.free(other), call.refused) << call.name << ": no block";
  }
  EXPECT_EQ(std::count(std::begin(stranger), std::end(stranger), 0), 64);
}

TEST(QVWHeadless, AWrongPasswordFailsEveryWaitAndEnds) {
  const std::u16string text = qvhost::U16(
      "<QVData><Configuration ServerIPAddress=\"192.168.10.20\" UserID=\"admin\" Pswd=\"wrong\"/></QVData>");
  void* handle = nullptr;
  const int32_t rc = FN(QVWBeginSession)(text.c_str(), &handle);
  ASSERT_NE(handle, nullptr);
  if (rc == 0) {
    int32_t code = 0;
    QVChar16* result = nullptr;
    const std::u16string job = qvhost::U16("<QVJobData/>");
    EXPECT_EQ(FN(QVWOpenUI)(handle, 0, job.c_str(), &code, &result), -1);
    EXPECT_EQ(code, 5101);
  }
  EXPECT_EQ(FN(QVWEndSession)(handle), 0);
}

TEST(QVWHeadless, AConnectedSessionOpensNoWindowWithoutOneAndRefusesOnceDisconnected) {
  const std::u16string text = qvhost::U16(Connection(" Flags=\"ConnOnly\""));
  void* handle = nullptr;
  ASSERT_EQ(FN(QVWBeginSession)(text.c_str(), &handle), 0);
  const std::u16string job = qvhost::U16(
      "<QVJobData><JobConfiguration Flags=\"0\"/><ListOfJobs><Quillset JobID=\"\"><KeyValue key=\"ZQDuplex\" "
      "value=\"None\"/></Quillset></ListOfJobs></QVJobData>");
  int32_t code = 0;
  QVChar16* result = nullptr;
  // No job data: nothing to open.
  EXPECT_EQ(FN(QVWOpenUI)(handle, 0, nullptr, &code, &result), -3004);
  EXPECT_EQ(code, 5101);
  // No window in this build of the host: the window answers Cancel.
  EXPECT_EQ(FN(QVWOpenUI)(handle, 0, job.c_str(), &code, &result), 0);
  EXPECT_EQ(code, 5101);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(FN(QVWDisconnect)(handle), 0);
  EXPECT_EQ(FN(QVWOpenUI)(handle, 0, job.c_str(), &code, &result), -1);
  EXPECT_EQ(FN(QVWEndSession)(handle), 0);
}

// ---- a session whose settings start failed, then the library unloaded -------------------

// The server's first device names a description that is none: the
// server-data start succeeds, the settings library's start of the server
// fails (that server keeps its index, which is never handed out). The host
// uses the session, ends it and exits, which unloads the library (this case
// runs on its own): nothing of the ended session is read after it went.
TEST(QVWUnload, ASessionWhoseSettingsStartFailedLeavesNothingBehind) {
  auto add = g_lib.Get<void(const char*, const char*)>("corvane_ctl_add_server");
  auto set = g_lib.Get<int(const char*, int, const char*, const char*)>("corvane_ctl_set_value");
  ASSERT_TRUE(add && set);
  add("192.168.10.33", QV_FIXTURES "/servers/demo");
  ASSERT_EQ(set("192.168.10.33", 0, "ppd", "\"server.json\""), 0);
  std::string connection = Connection();
  connection.replace(connection.find("192.168.10.20"), 13, "192.168.10.33");
  const std::u16string text = qvhost::U16(connection);
  void* handle = nullptr;
  void** table = nullptr;
  ASSERT_EQ(FN(QVW2BeginServerSession)(text.c_str(), &handle, &table, nullptr), 0);
  ASSERT_TRUE(WaitFor([&] { return FN(QVW2ServerReady)(handle) != 0; }));
  QVChar16* data = nullptr;
  EXPECT_EQ(FN(QVW2GetServerHandle)(handle, &data), 0);
  EXPECT_NE(Text(data).find("192.168.10.33"), std::string::npos);
  // No settings server: no window.
  const std::u16string job = qvhost::U16("<QVJobData><JobConfiguration Flags=\"0\"/></QVJobData>");
  int32_t code = 0;
  QVChar16* result = nullptr;
  EXPECT_EQ(FN(QVWOpenUI)(handle, 0, job.c_str(), &code, &result), -1);
  EXPECT_EQ(code, 5101);
  EXPECT_EQ(FN(QVW2EndServerSession)(handle), 0);
  EXPECT_EQ(FN(QVW2EndServerSession)(handle), 4112) << "ended once";
}

// ---- the QVW2 server session ------------------------------------------------------------

// One server session for the suite; the cases that disconnect or end a
// session begin their own.
class ServerSession : public ::testing::Test {
 protected:
  static void* Begin(void*** table) {
    const std::u16string text = qvhost::U16(Connection());
    void* handle = nullptr;
    if (FN(QVW2BeginServerSession)(text.c_str(), &handle, table, nullptr) != 0) return handle;
    WaitFor([&] { return FN(QVW2ServerReady)(handle) != 0; });
    return handle;
  }
  static void SetUpTestSuite() { s_handle = Begin(&s_table); }
  static void TearDownTestSuite() {
    if (s_handle) FN(QVW2EndServerSession)(s_handle);
    s_handle = nullptr;
  }
  void SetUp() override {
    PluginClear();
    m_handle = s_handle;
    m_table = s_table;
    ASSERT_NE(m_table, nullptr);
    ASSERT_EQ(FN(QVW2ServerReady)(m_handle), 1);
  }
  template <typename F>
  F* Slot(int slot) {
    return reinterpret_cast<F*>(m_table[slot]);
  }
  // Sends a job with the action document and answers its id on the server.
  std::string Send(const std::string& document, int32_t* result = nullptr) {
    const std::u16string text = qvhost::U16(document);
    QVChar16* id = nullptr;
    const int32_t rc = FN(QVW2DownloadJob)(m_handle, text.c_str(), &id);
    if (result) *result = rc;
    return Text(id);
  }
  static void* s_handle;
  static void** s_table;
  void* m_handle = nullptr;
  void** m_table = nullptr;
};
void* ServerSession::s_handle = nullptr;
void** ServerSession::s_table = nullptr;

TEST_F(ServerSession, TheTableHoldsTheSessionAndItsExports) {
  EXPECT_EQ(m_table[0], m_handle);
  EXPECT_EQ(m_table[69], nullptr);
  EXPECT_EQ(m_table[1], reinterpret_cast<void*>(FN(QVW2GetServerData)));
  EXPECT_EQ(m_table[17], reinterpret_cast<void*>(FN(QVW2GetQuillset)));
  EXPECT_EQ(m_table[71], reinterpret_cast<void*>(FN(QVW2IsPaperShortEdgeFeed)));
  // The mixed-media family.
  EXPECT_EQ(m_table[29], reinterpret_cast<void*>(FN(QVW2OpenMediaUI)));
  EXPECT_EQ(m_table[62], reinterpret_cast<void*>(FN(QVW2GetMMProperties)));
  EXPECT_EQ(m_table[23], reinterpret_cast<void*>(FN(QVW2GetMixedMediaToolTips)));
  EXPECT_EQ(m_table[44], reinterpret_cast<void*>(FN(QVW2SetPageDuplexRange)));
  // Server data and font encoding through the table.
  QVChar16* data = nullptr;
  EXPECT_EQ(Slot<decltype(QVW2GetServerHandle)>(67)(m_table[0], &data), 0);
  EXPECT_NE(Text(data).find("192.168.10.20"), std::string::npos);
  int32_t encoding = -1;
  EXPECT_EQ(Slot<decltype(QVW2GetServerFontEncoding)>(8)(m_table[0], &encoding), 0);
  EXPECT_EQ(Slot<decltype(QVW2GetServerFontEncoding)>(8)(m_table[0], nullptr), 4102);
  EXPECT_EQ(Slot<decltype(QVW2GetServerFeatureValue)>(6)(m_table[0], nullptr, &data), 4102);
  // No settings session yet: the forwards reach none (never another host's slot 0).
  KeyValueArray* out = nullptr;
  const std::u16string job = u"job";
  EXPECT_EQ(Slot<decltype(QVW2GetQuillset)>(17)(m_table[0], job.c_str(), &out), 4096);
  // Closing no settings session is done at once: 0.
  EXPECT_EQ(Slot<decltype(QVW2CloseUISession)>(40)(m_table[0]), 0);
  EXPECT_EQ(FN(QVW2GetPPDSheetInfo)(nullptr, nullptr, nullptr, nullptr), 4112);
  EXPECT_EQ(FN(QVW2IsTabMedia)(nullptr, 1), 0);
}

TEST_F(ServerSession, ADisconnectCallsTheCallbackOnceAndEndsTheActions) {
  void** table = nullptr;
  m_handle = Begin(&table);
  ASSERT_EQ(FN(QVW2ServerReady)(m_handle), 1);
  int calls = 0;
  auto callback = [](void* context) { ++*static_cast<int*>(context); };
  EXPECT_EQ(FN(QVW2RegisterServerConnectionLostCallback)(nullptr, callback, &calls), 4112);
  EXPECT_EQ(FN(QVW2RegisterServerConnectionLostCallback)(m_handle, callback, &calls), 0);
  EXPECT_EQ(FN(QVWDisconnect)(m_handle), 0);
  EXPECT_EQ(calls, 1);
  const std::u16string action = u"<Job Action=\"print\" Name=\"x\"/>";
  QVChar16* id = nullptr;
  EXPECT_EQ(FN(QVW2DownloadJob)(m_handle, action.c_str(), &id), -1);
  int32_t code = 0;
  QVChar16* result = nullptr;
  EXPECT_EQ(FN(QVWOpenUI)(m_handle, 0, action.c_str(), &code, &result), -1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FN(QVW2EndServerSession)(m_handle), 0);
}

TEST_F(ServerSession, AJobSentWithSettingsAndATemplateIsPrintedAndStoredOnTheServer) {
  const std::string source = std::string(QV_FIXTURES) + "/layoutcore/brochure.pdf";
  int32_t rc = -1;
  const std::string id = Send("<Job Action=\"print\" Name=\"QVW Brochure\" Source=\"" + source +
                                  "\"><Settings ZQDuplex=\"TopTop\" PageSize=\"Letter\"/>"
                                  "<ImposeSettings ZQImposeTemplate=\"Booklet\" Imp_PageOffset1=\"2\" "
                                  "Imp_PageOffset2=\"3\"/></Job>",
                              &rc);
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(rc, 0);
  // The settings reached the server's job record.
  qvhost::ServerData reader(g_lib);
  std::string error;
  ASSERT_TRUE(reader.Start("192.168.10.20", "admin", "demo-admin", Folder("reader"), 60, error)) << error;
  auto get = g_lib.Get<int32_t(void*, const char*, KeyValueArray**)>("SDMGetQuillset");
  ASSERT_NE(get, nullptr);
  KeyValueArray* stored = nullptr;
  ASSERT_EQ(get(reader.Table()->handle, id.c_str(), &stored), 0);
  std::map<std::string, std::string> values;
  for (uint64_t i = 0; stored && i < stored->count; ++i)
    values[qvhost::Utf8(stored->pairs[i].key)] = qvhost::Utf8(stored->pairs[i].value);
  void* block = stored;
  g_lib.Get<int32_t(void*, void**)>("SDMFreeMemory")(reader.Table()->handle, &block);
  const std::string log = PluginLog();
  if (PluginBinds()) {
    EXPECT_EQ(values["ZQDuplex"], "TopTop");
    EXPECT_EQ(values["PageSize"], "Letter");
    EXPECT_EQ(values["ZQPrintSize"], "Letter");
    EXPECT_EQ(values["title"], "QVW Brochure.dbp");
    // The template came from the plug-in's list and went to the plug-in by
    // path, the imposition settings with the sizes in front.
    EXPECT_NE(log.find("SetQVJobHandle job=" + id + " selected=0"), std::string::npos) << log;
    EXPECT_NE(log.find("EnumerateTemplate selection=Booklet"), std::string::npos) << log;
    EXPECT_NE(log.find("SetTemplate " + std::string(QV_LAYOUTCORE_DIR) + "/" + g_variant + "/templates/Booklet.tpl"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("PopulateTemplate PageSize=Letter;ZQDuplex=TopTop;Imp_PageOffset=2;Imp_PageOffset=3;Source=" +
                       source),
              std::string::npos)
        << log;
    EXPECT_EQ(Count(log, "CreateInstance"), Count(log, "DeleteInstance")) << log;
  } else {
    // Without a bound plug-in nothing of the settings step runs.
    EXPECT_EQ(log, "");
  }
}

TEST_F(ServerSession, PDFFilesGoToThePluginInPairs) {
  int32_t rc = -1;
  Send("<Job Type=\"PDFPrint\"><File Source=\"a.pdf\" Range=\"1-2\"/><File Source=\"b.pdf\" Range=\"3\"/></Job>", &rc);
  const std::u16string convert =
      u"<Job Type=\"PDFConvert\"><File Source=\"c.pdf\"/></Job>";
  // Without a job-id argument the type is looked at; without a plug-in the
  // operations answer their failure.
  const int32_t expected = PluginBinds() ? 0 : 4096;
  EXPECT_EQ(FN(QVW2DownloadJob)(m_handle, convert.c_str(), nullptr), expected);
  const std::u16string print =
      u"<Job Type=\"PDFPrint\"><File Source=\"a.pdf\" Range=\"1-2\"/><File Source=\"b.pdf\" Range=\"3\"/></Job>";
  EXPECT_EQ(FN(QVW2DownloadJob)(m_handle, print.c_str(), nullptr), expected);
  const std::u16string none = u"<Job Type=\"PDFPrint\"/>";
  EXPECT_EQ(FN(QVW2DownloadJob)(m_handle, none.c_str(), nullptr), 4096);
  const std::string log = PluginLog();
  if (PluginBinds()) {
    EXPECT_NE(log.find("PopulateTemplate PDFFileConvert=c.pdf;="), std::string::npos) << log;
    EXPECT_NE(log.find("PopulateTemplate PDFFilePrint=a.pdf;=1-2;PDFFilePrint=b.pdf;=3"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "PopulateTemplate PDFFilePrint"), 1) << log;  // with a job-id argument the type is not read
  } else {
    EXPECT_EQ(log, "");
  }
}

TEST_F(ServerSession, ActionsAreMatchedExactlyAndANameWithoutJobDoesNothing) {
  struct Case {
    const char* document;
    int32_t expected;
  } cases[] = {
      {"<Job Action=\"Print\" Name=\"QVW Brochure\"/>", 0},  // no job of that name in the list: nothing
      {"<Job Action=\"print\" Name=\"no such job\"/>", 0},
      {"<Job/>", 0},
      {"not xml", 0},
      {"<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Job Action=\"print\" Name=\"&e;\"/>", 0},
  };
  for (const Case& c : cases) {
    const std::u16string text = qvhost::U16(c.document);
    EXPECT_EQ(FN(QVW2DownloadJob)(m_handle, text.c_str(), nullptr), c.expected) << c.document;
  }
  // A failed upload answers its error and hands out no id.
  int32_t failed = 0;
  EXPECT_EQ(Send("<Job Action=\"print\" Name=\"Lost\" Source=\"/nonexistent/lost.pdf\"/>", &failed), "");
  EXPECT_NE(failed, 0);
  // An unknown action on a job that exists answers 4096.
  const std::string source = std::string(QV_FIXTURES) + "/layoutcore/brochure.pdf";
  const std::string id = Send("<Job Name=\"Held\" Source=\"" + source + "\"/>");
  ASSERT_FALSE(id.empty());
  const std::u16string unknown = u"<Job Action=\"Print\"/>";
  std::u16string jobId = qvhost::U16(id);
  QVChar16* held = jobId.data();
  EXPECT_EQ(FN(QVW2DownloadJob)(m_handle, unknown.c_str(), &held), 4096);
}

// The plug-in's road through the table: a prepared settings session answers
// sheet information and the job's settings, takes the plug-in's changes and
// keeps the session from ending while its window may be up.
TEST_F(ServerSession, APreparedSessionServesThePluginThroughTheTable) {
  m_handle = Begin(&m_table);
  ASSERT_EQ(FN(QVW2ServerReady)(m_handle), 1);
  const std::string source = std::string(QV_FIXTURES) + "/layoutcore/brochure.pdf";
  const std::string id = Send("<Job Name=\"Plug-in job\" Source=\"" + source + "\"/>");
  ASSERT_FALSE(id.empty());
  void* session = m_table[0];
  // The server's job joins the settings library's list with its settings
  // (and no id of its own there).
  const std::u16string serverId = qvhost::U16(id), jobId = u"";
  EXPECT_EQ(Slot<decltype(QVW2NewQVJob)>(11)(session, serverId.c_str()), 0);
  // The server's job through the table: its attributes, its page count.
  auto jobInfo = Slot<decltype(QVW2GetJobInfo)>(18);
  KeyValueArray* attributes = nullptr;
  QVChar16* info = nullptr;
  ASSERT_EQ(jobInfo(session, serverId.c_str(), 0, &info, &attributes), 0);
  EXPECT_EQ(info, nullptr);
  const std::map<std::string, std::string> read = qvhost::TakeArray(g_lib, attributes);
  EXPECT_TRUE(std::any_of(read.begin(), read.end(), [](const auto& p) { return p.second == "Plug-in job"; }));
  ASSERT_EQ(jobInfo(session, serverId.c_str(), 1, &info, &attributes), 0);
  EXPECT_EQ(attributes, nullptr);
  ASSERT_NE(info, nullptr);
  EXPECT_GT(std::atoi(qvhost::Utf8(info).c_str()), 0);
  EXPECT_EQ(Slot<decltype(QVW2QVFree)>(9)(info), 0);
  // Another kind, a job the server lacks, no session.
  EXPECT_EQ(jobInfo(session, serverId.c_str(), 7, &info, &attributes), 4096);
  EXPECT_EQ(jobInfo(session, nullptr, 0, &info, &attributes), 4096);
  EXPECT_EQ(jobInfo(nullptr, serverId.c_str(), 0, &info, &attributes), 4112);
  ASSERT_EQ(Slot<decltype(QVW2PrepareRNXUI)>(36)(session, 0, 4096), 0);
  // While the plug-in's window may be up the session does not end.
  EXPECT_EQ(FN(QVW2EndServerSession)(session), 4112);

  KeyValueArray* options = nullptr;
  KeyValueArray* sheets = nullptr;
  QVChar16* name = nullptr;
  ASSERT_EQ(Slot<decltype(QVW2GetPPDSheetInfo)>(2)(session, &options, &name, &sheets), 0);
  ASSERT_NE(options, nullptr);
  EXPECT_GT(options->count, 0u);
  ASSERT_NE(sheets, nullptr);
  EXPECT_GT(sheets->count, 0u);
  EXPECT_FALSE(qvhost::Utf8(name).empty());
  for (void* block : {static_cast<void*>(options), static_cast<void*>(sheets), static_cast<void*>(name)})
    EXPECT_EQ(Slot<decltype(QVW2QVFree)>(9)(block), 0);
  // Without out arguments it still answers.
  EXPECT_EQ(Slot<decltype(QVW2GetPPDSheetInfo)>(2)(session, nullptr, nullptr, nullptr), 0);

  auto values = [&] {
    KeyValueArray* out = nullptr;
    EXPECT_EQ(Slot<decltype(QVW2GetQuillset)>(17)(session, jobId.c_str(), &out), 0);
    std::map<std::string, std::string> plain;
    for (const auto& [key, value] : qvhost::TakeArray(g_lib, out)) plain[key[0] == '*' ? key.substr(1) : key] = value;
    return plain;
  };
  const std::string before = values()["ZQDuplex"];
  EXPECT_FALSE(before.empty());
  // A known key with an empty value is dropped unset; a known key with a
  // value is set; an unknown id is refused.
  KeyValueArray* empty = qvhost::MakeArray(g_lib, {{"*ZQDuplex", ""}});
  EXPECT_EQ(Slot<decltype(QVW2UpdateJob)>(39)(session, jobId.c_str(), empty), 0);
  EXPECT_EQ(values()["ZQDuplex"], before);
  const std::string other = before == "None" ? "DuplexNoTumble" : "None";
  KeyValueArray* change = qvhost::MakeArray(g_lib, {{"*ZQDuplex", other}, {"ZQImpUnknown", "1"}});
  EXPECT_EQ(Slot<decltype(QVW2UpdateJob)>(39)(session, jobId.c_str(), change), 0);
  EXPECT_EQ(values()["ZQDuplex"], other);
  const std::u16string stranger = u"no-such-job";
  EXPECT_EQ(Slot<decltype(QVW2UpdateJob)>(39)(session, stranger.c_str(), change), 4096);
  // Saving hands the job to the server.
  EXPECT_EQ(Slot<decltype(QVW2SaveJob)>(38)(session, jobId.c_str(), change), 0);
  qvhost::FreeArray(g_lib, empty);
  qvhost::FreeArray(g_lib, change);

  // The mixed-media family: the model's answers as a bit word (bit 1: the
  // call succeeded); the panel's operations fail without the settings window.
  auto mixedMedia = Slot<decltype(QVW2GetMixedMediaInfo)>(22);
  int32_t word = -1;
  ASSERT_EQ(mixedMedia(session, &word), 0);
  EXPECT_EQ(word & 1, 1);
  EXPECT_NE(word & ~1, 0) << "the demo printer offers mixed media";
  EXPECT_EQ(mixedMedia(session, nullptr), 4096);
  EXPECT_EQ(mixedMedia(nullptr, &word), 4112);
  EXPECT_EQ(Slot<decltype(QVW2SetCoversOn)>(26)(session, 1), 4096);
  EXPECT_EQ(Slot<decltype(QVW2SetPageDuplexRange)>(44)(session, 0), 4096);
  EXPECT_EQ(Slot<decltype(QVW2SetPageDuplexRange)>(44)(nullptr, 0), 4112);
  QVChar16* tip = nullptr;
  EXPECT_EQ(Slot<decltype(QVW2GetMixedMediaToolTips)>(23)(session, 1, u"Tab", &tip), 4096);
  EXPECT_EQ(tip, nullptr);
  EXPECT_EQ(Slot<decltype(QVW2SetSheetMedia)>(31)(session, 3, 2), 4096);
  EXPECT_EQ(Slot<decltype(QVW2SetSheetMediaRanges)>(32)(session, nullptr, 1, 0, nullptr), 4102);
  auto openMedia = Slot<decltype(QVW2OpenMediaUI)>(29);
  int32_t result = -1, value = 0;
  // Kind 0 is refused before anything; two bits, or a window that cannot
  // open, open nothing and say so in the result.
  EXPECT_EQ(openMedia(session, 0, 0, &value, &result), 4102);
  EXPECT_EQ(result, -1);
  for (int32_t kind : {3, 4096, 1, 256}) {
    result = -1;
    EXPECT_EQ(openMedia(session, 0, kind, &value, &result), 4096) << kind;
    EXPECT_EQ(result, 1) << kind;
  }
  EXPECT_EQ(openMedia(nullptr, 0, 1, &value, &result), 4112);

  EXPECT_EQ(Slot<decltype(QVW2SetRNXParentWnd)>(37)(session, 0), 0);
  EXPECT_EQ(Slot<decltype(QVW2CloseUISession)>(40)(session), 0);
  // The session is gone: the forwards reach none; the bit word is 0.
  KeyValueArray* out = nullptr;
  EXPECT_EQ(Slot<decltype(QVW2GetQuillset)>(17)(session, jobId.c_str(), &out), 4096);
  ASSERT_EQ(mixedMedia(session, &word), 0);
  EXPECT_EQ(word, 0);
  EXPECT_EQ(FN(QVW2EndServerSession)(session), 0);
}

TEST_F(ServerSession, OnlyAnAbsoluteInstallPathLoadsThePlugin) {
  const std::string source = std::string(QV_FIXTURES) + "/layoutcore/brochure.pdf";
  const std::string id = Send("<Job Name=\"Sized\" Source=\"" + source + "\"><Settings PageSize=\"Letter\"/></Job>");
  EXPECT_FALSE(id.empty());
  const std::string module = std::string(QV_LAYOUTCORE_DIR) + "/full/layoutcore.so";
  void* loaded = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (g_variant == "relative") {
    EXPECT_EQ(loaded, nullptr);
  } else if (g_variant == "full") {
    EXPECT_NE(loaded, nullptr);
  }
  if (loaded) dlclose(loaded);
}

TEST_F(ServerSession, AnEndedSessionIsNoHandle) {
  void** table = nullptr;
  m_handle = Begin(&table);
  ASSERT_NE(m_handle, nullptr);
  EXPECT_EQ(FN(QVW2EndServerSession)(m_handle), 0);
  EXPECT_EQ(FN(QVW2ServerReady)(m_handle), 0);
  EXPECT_EQ(FN(QVW2EndServerSession)(m_handle), 4112);
  EXPECT_EQ(FN(QVWDisconnect)(m_handle), -1);
}

// ---- the window road under a display ------------------------------------------------------

namespace {

// Presses keys into the window of the title from a thread of its own while
// the host's thread is inside the modal export; saves a picture first.
bool TitleShown(qvhost::KeyInput& input, const std::string& title) {
  for (const std::string& t : input.ViewableTitles())
    if (t == title) return true;
  return false;
}

struct KeyDriver {
  std::string title, picture;
  std::vector<const char*> keys;
  std::atomic<bool> focused{false}, saved{false}, closed{false};
  qvhost::WindowPicture shot;  // the window as the keys found it
  std::thread thread;
  void Start() {
    thread = std::thread([this] {
      qvhost::KeyInput input;
      if (!input.IsReady()) return;
      // A window of the same title the last case closed goes first.
      for (int i = 0; i < 100 && TitleShown(input, title); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const uint64_t window = input.FocusWindowTitled(title, 30000);
      if (!window) return;
      focused = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      saved = qvhost::CaptureWindow(window, shot) && qvhost::SavePng(shot, picture);
      for (const char* key : keys) {
        input.Press(key);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      // The keys closed the window, or it is closed as a person would.
      for (int i = 0; i < 80 && TitleShown(input, title); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      closed = !TitleShown(input, title);
      for (int i = 0; i < 5 && TitleShown(input, title); ++i) {
        input.FocusWindowTitled(title, 500);
        input.Press("Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
      }
    });
  }
  void Join() {
    if (thread.joinable()) thread.join();
  }
};

std::string Screenshot(const std::string& name) {
  const std::string folder = QV_SCREENSHOTS_DIR;
  mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0755);
  mkdir(folder.c_str(), 0755);
  return folder + "/" + name + ".png";
}

}  // namespace

// The exchange job of the window tests: its settings' KeyValue elements.
std::u16string ExchangeJob(const std::string& settings) {
  return qvhost::U16(
      "<QVJobData><JobConfiguration Flags=\"4\" WindowCaption=\"Exchange job\" MainWindowLabel=\"Brochure\"/>"
      "<ListOfJobs><Quillset JobID=\"job-7\" PPDFileName=\"\"><KeyValue key=\"ZQDuplex\" value=\"None\"/>" +
      settings + "<KeyValue key=\"title\" value=\"Brochure\"/></Quillset></ListOfJobs></QVJobData>");
}

// The library's main window over an exchange job whose page size is a
// custom 612 x 792 points, given as the driver names it, with its size as a
// text: the window shows it as it shows the model's custom option with the
// size's width and height settings (the Paper Size row of the two pictures
// is the same), not as 0 x 0. Cancel (Escape) answers 5101 and no text; Enter is OK at once
// (the window opens with the focus in its page) and answers 5100 with the
// job's settings as the result XML.
TEST(QVWWindows, TheWindowOfAnExchangeJobAnswersTheResultXMLAfterOK) {
  const std::u16string text = qvhost::U16(Connection());
  void* handle = nullptr;
  ASSERT_EQ(FN(QVWBeginSession)(text.c_str(), &handle), 0);
  const struct {
    std::string settings;
    const char* key;
    const char* picture;
    int32_t code;
  } cases[] = {
      {"<KeyValue key=\"PageSize\" value=\"CustomPageSize0\"/>"
       "<KeyValue key=\"ZQCustomDocumentSizeWidth\" value=\"612000\"/>"
       "<KeyValue key=\"ZQCustomDocumentSizeHeight\" value=\"792000\"/>",
       "Escape", "qvw-exchange-size-settings-cancel", 5101},
      {"<KeyValue key=\"PageSize\" value=\"CustomPageSize\"/><KeyValue key=\"CustomPageSize\" value=\"612 792\"/>",
       "Return", "qvw-exchange-size-text-ok", 5100}};
  unsetenv("QV_MAIN_WINDOW");
  std::vector<qvhost::WindowPicture> shots;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    KeyDriver driver;
    driver.title = "Exchange job";
    driver.picture = Screenshot(c.picture);
    driver.keys = {c.key};
    driver.Start();
    int32_t code = 0;
    QVChar16* result = nullptr;
    const std::u16string job = ExchangeJob(c.settings);
    EXPECT_EQ(FN(QVWOpenUI)(handle, 0, job.c_str(), &code, &result), 0);
    driver.Join();
    EXPECT_TRUE(driver.focused);
    EXPECT_TRUE(driver.saved);
    EXPECT_TRUE(driver.closed) << c.key << " closes the window";
    shots.push_back(driver.shot);
    EXPECT_EQ(code, c.code);
    if (c.code == 5101) {
      EXPECT_EQ(result, nullptr);
      continue;
    }
    ASSERT_NE(result, nullptr);
    // The result text belongs to the session: read, not freed.
    const std::string xml = qvhost::Utf8(result);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << xml;
    EXPECT_NE(xml.find("<Quillset JobID="), std::string::npos) << xml;
    EXPECT_NE(xml.find("key=\"ZQDuplex\" value=\"None\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<ImposeProperties"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("\xC3\xBF"), std::string::npos) << "no setting goes out as the no-value marker";
    EXPECT_EQ(xml.find("demo-admin"), std::string::npos);  // the password never goes out
  }
  // The rows below Copies (Paper Size with its choice, Custom..., Duplex);
  // the text cursor blinks in Copies above them.
  auto rows = [](const qvhost::WindowPicture& p) {
    return qvhost::CornerOf(qvhost::CornerOf(p, p.width, std::min(p.height, 400), false), p.width, 130, true);
  };
  ASSERT_EQ(shots.size(), 2u);
  ASSERT_FALSE(rows(shots[0]).rgb.empty());
  EXPECT_TRUE(rows(shots[0]) == rows(shots[1])) << "the size given as a text shows as the size given by its settings";
  setenv("QV_MAIN_WINDOW", "none", 1);
  EXPECT_EQ(FN(QVWEndSession)(handle), 0);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* base = std::getenv("QV_TEST_TMP");
  std::string templ = base && *base ? std::string(base) + "/qvw-XXXXXX" : std::string("/tmp/qvw-XXXXXX");
  if (base && *base) mkdir(base, 0755);
  if (!mkdtemp(&templ[0])) return 2;
  g_root = templ;
  const char* variant = std::getenv("QVW_VARIANT");
  g_variant = variant && *variant ? variant : "full";
  setenv("QV_CONFIG_DIR", Folder("config").c_str(), 1);
  setenv("QV_SYSTEM_CONFIG", (g_root + "/system.ini").c_str(), 1);
  setenv("QV_MAIN_WINDOW", "none", 0);
  {
    std::ofstream ini(g_root + "/system.ini");
    if (g_variant == "relative") {
      // Found from the build folder if a relative path were ever used.
      if (chdir(QV_LAYOUTCORE_DIR "/..") != 0) return 2;
      ini << "[Corvane/RNX]\nInstallPath=layoutcore/full\n";
    } else {
      ini << "[Corvane/RNX]\nInstallPath=" << QV_LAYOUTCORE_DIR << "/" << g_variant << "\n";
      const std::string module = std::string(QV_LAYOUTCORE_DIR) + "/" + g_variant + "/layoutcore.so";
      g_plugin = dlopen(module.c_str(), RTLD_NOW);
      if (!g_plugin) return 2;
    }
  }
  if (!g_lib.Load(QV_LIBQV2_PATH)) {
    std::fprintf(stderr, "cannot load %s: %s\n", QV_LIBQV2_PATH, g_lib.Error().c_str());
    return 2;
  }
  const int rc = RUN_ALL_TESTS();
  FN(QVW2DllUnLoad)();
  return rc;
}
