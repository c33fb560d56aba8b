// A host's hostile and very large inputs, through libqv2.so's exports only:
// something other than a regular file, or a file over the size limit, in
// place of each file the library reads; a description that is no text;
// server data that is no server data; a million watermarks. Every call must
// answer within its deadline, and a refused file is left as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "demo/HostDriver.h"
#include "tests/support/FifoWatchdog.h"

namespace fs = std::filesystem;

namespace {

qvhost::Library& g_lib = *new qvhost::Library;
std::string g_root;

#define FN(name) QVHOST_FN(g_lib, name)

std::string Folder(const std::string& name) {
  const std::string path = g_root + "/" + name;
  mkdir(path.c_str(), 0700);
  return path;
}

QVJobRecord Job(const char* title) {
  QVJobRecord job;
  std::memset(&job, 0, sizeof job);
  std::strncpy(job.title, title, sizeof job.title - 1);
  return job;
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// What stands in place of a file the library reads.
enum class Hostile { kFifo, kDevZero, kFolder, kOverLimit, kRandomBytes, kNoFile };

const char* Name(Hostile h) {
  switch (h) {
    case Hostile::kFifo: return "a FIFO";
    case Hostile::kDevZero: return "a link to /dev/zero";
    case Hostile::kFolder: return "a folder";
    case Hostile::kOverLimit: return "a file over the size limit";
    case Hostile::kRandomBytes: return "random bytes";
    case Hostile::kNoFile: return "nothing (a file in place of its folder)";
  }
  return "?";
}

// Replaces the file at `path` by the hostile entry; the path that is then
// read (for kNoFile one whose folder is a file).
std::string PutInPlace(const std::string& path, Hostile h) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
  switch (h) {
    case Hostile::kFifo:
      EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
      break;
    case Hostile::kDevZero:
      EXPECT_EQ(symlink("/dev/zero", path.c_str()), 0) << std::strerror(errno);
      break;
    case Hostile::kFolder:
      EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << std::strerror(errno);
      break;
    case Hostile::kOverLimit: {
      // A sparse file one byte over the default limit: its size alone refuses it.
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      EXPECT_GE(fd, 0);
      EXPECT_EQ(ftruncate(fd, (off_t(64) << 20) + 1), 0);
      close(fd);
      break;
    }
    case Hostile::kRandomBytes: {
      std::string bytes;
      uint32_t seed = 2024;
      for (int i = 0; i < 65536; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 24);
      }
      WriteText(path, bytes);
      break;
    }
    case Hostile::kNoFile:
      WriteText(path, "a file, not a folder");
      return path + "/inside";
  }
  return path;
}


std::vector<std::string> FilesNamed(const std::string& folder, const std::string& extension) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == extension) found.push_back(it->path().string());
  return found;
}

// The library's log (QV_LOG is on for this program) from byte `start` on.
std::string LogAfter(std::size_t start) {
  std::ifstream in(g_root + "/config/QVLogs/host_files_tests/quillset.log", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return start < text.size() ? text.substr(start) : std::string();
}

class HostHeadlessFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int i = 0; i < 10; ++i) FN(QV1_1DeleteUISession)(i);
  }
};

// Server data for the demo server in a folder of its own per entry (a
// server's start takes its server data once). The first is made on this
// thread, where the library starts the toolkit; the others wait side by side.
std::vector<std::unique_ptr<qvhost::ServerData>> StartServerData(const std::vector<std::string>& folders) {
  std::vector<std::unique_ptr<qvhost::ServerData>> data;
  std::vector<std::string> errors(folders.size());
  auto start = [&](std::size_t i) {
    if (!data[i]->Start("192.168.10.20", "admin", "demo-admin", folders[i], 60, errors[i])) data[i].reset();
  };
  for (std::size_t i = 0; i < folders.size(); ++i) data.push_back(std::make_unique<qvhost::ServerData>(g_lib));
  if (!folders.empty()) start(0);
  std::vector<std::thread> starts;
  for (std::size_t i = 1; i < folders.size(); ++i) starts.emplace_back(start, i);
  for (std::thread& t : starts) t.join();
  for (std::size_t i = 0; i < folders.size(); ++i) EXPECT_TRUE(data[i]) << folders[i] << ": " << errors[i];
  return data;
}

// The description the server data names, replaced after the download: the
// server's start answers failure in time and gives no session.
TEST_F(HostHeadlessFiles, AHostileDescriptionFailsTheServersStartInTime) {
  const std::vector<Hostile> cases = {Hostile::kFifo, Hostile::kDevZero, Hostile::kFolder, Hostile::kOverLimit,
                                      Hostile::kRandomBytes};
  std::vector<std::string> folders;
  for (Hostile h : cases) folders.push_back(Folder("description-" + std::to_string(static_cast<int>(h))));
  const auto data = StartServerData(folders);
  std::size_t logStart = LogAfter(0).size();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(Name(cases[i]));
    ASSERT_TRUE(data[i]);
    const std::vector<std::string> descriptions = FilesNamed(folders[i], ".ppd");
    ASSERT_FALSE(descriptions.empty());
    for (const std::string& d : descriptions) PutInPlace(d, cases[i]);
    uint64_t server = 0;
    int32_t answer = -1;
    EXPECT_TRUE(qvtest::FinishesDespiteFifo([&] { answer = FN(QV1_1BeginSession)(data[i]->Table(), &server); }, descriptions[0]));
    EXPECT_EQ(answer, 1);
    // The log says why, though the start keeps the toolkit's log quiet.
    const std::string log = LogAfter(logStart);
    EXPECT_NE(log.find("PPD or PDD was missing!"), std::string::npos) << log;
    EXPECT_NE(log.find("no session can begin"), std::string::npos) << log;
    logStart += log.size();
    QVJobRecord job = Job("hostile");
    int32_t session = 7;
    EXPECT_EQ(FN(QV1_1BeginUISession)(server, &job, QV_HOST_DRIVER, &session), 1);
    EXPECT_EQ(session, -1);
    FN(QV1_1EndSession)(server);
  }
}

// The kind of what stands at the path, without following a link.
std::string KindAt(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return "none";
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISLNK(st.st_mode)) return "link";
  if (S_ISDIR(st.st_mode)) return "folder";
  return S_ISREG(st.st_mode) ? "file of " + std::to_string(st.st_size) : "other";
}

// One server started for the suite, with the demo job handed in.
class HostHeadlessServerFiles : public HostHeadlessFiles {
 protected:
  static void SetUpTestSuite() {
    s_data = new std::vector<std::unique_ptr<qvhost::ServerData>>(StartServerData({Folder("server")}));
    if ((*s_data)[0] && FN(QV1_1BeginSession)((*s_data)[0]->Table(), &s_server) == 0) s_ready = true;
  }
  static void TearDownTestSuite() {
    FN(QV1_1EndSession)(s_server);
    delete s_data;
    s_data = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(s_ready);
    m_server = s_server;
    KeyValueArray* job = qvhost::MakeArray(g_lib, {{"ID", "job-1"}, {"title", "Brochure"}});
    FN(QV1_1SetJobKeyValues)(m_server, job);
    qvhost::FreeArray(g_lib, job);
  }
  uint64_t m_server = 0;
  static std::vector<std::unique_ptr<qvhost::ServerData>>* s_data;
  static uint64_t s_server;
  static bool s_ready;
};
std::vector<std::unique_ptr<qvhost::ServerData>>* HostHeadlessServerFiles::s_data = nullptr;
uint64_t HostHeadlessServerFiles::s_server = 0;
bool HostHeadlessServerFiles::s_ready = false;

// The user-interface configuration of the session's folder: a session begins
// in time on the defaults, and leaves what stands there as it was.
TEST_F(HostHeadlessServerFiles, AHostileUIConfigurationLeavesTheSessionOnItsDefaults) {
  QVJobRecord job = Job("first");
  int32_t session = -1;
  ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
  FN(QV1_1DeleteUISession)(session);
  const std::vector<std::string> folders = [] {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(g_root + "/config/Zqn/QVData", ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory()) found.push_back(it->path().string());
    return found;
  }();
  ASSERT_EQ(folders.size(), 1u);
  const std::string config = folders[0] + "/uiconfig.xml";
  for (Hostile h : {Hostile::kFifo, Hostile::kDevZero, Hostile::kFolder, Hostile::kOverLimit, Hostile::kRandomBytes}) {
    SCOPED_TRACE(Name(h));
    PutInPlace(config, h);
    const std::string before = KindAt(config);
    int32_t answer = -1;
    session = -1;
    EXPECT_TRUE(qvtest::FinishesDespiteFifo([&] { answer = FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session); },
                              config));
    EXPECT_EQ(answer, 0);
    EXPECT_GE(session, 0);
    EXPECT_EQ(FN(QVSaveJobs)(session), 0);
    FN(QV1_1DeleteUISession)(session);
    EXPECT_EQ(KindAt(config), before);
  }
}

// Hostile machine-wide settings, and a link in place of the user's template
// folder: a driver's session begins, saves and ends in time, on the default
// settings, and what stands there is left as it was.
TEST_F(HostHeadlessServerFiles, HostileSettingsAndATemplateFolderLinkEndTheSessionInTime) {
  const std::string system = g_root + "/hostile-system.ini";
  const char* previous = std::getenv("QV_SYSTEM_CONFIG");
  const std::string kept = previous ? previous : "";
  const std::string templates = Folder("config") + "/ImposePresetTemplates";
  std::error_code ignored;
  fs::remove_all(templates, ignored);
  ASSERT_EQ(symlink("/", templates.c_str()), 0);
  setenv("QV_SYSTEM_CONFIG", system.c_str(), 1);
  for (Hostile h : {Hostile::kDevZero, Hostile::kFifo, Hostile::kFolder, Hostile::kOverLimit, Hostile::kRandomBytes}) {
    SCOPED_TRACE(Name(h));
    PutInPlace(system, h);
    const std::string before = KindAt(system);
    QVJobRecord job = Job("hostile settings");
    int32_t session = -1, answer = -1;
    EXPECT_TRUE(qvtest::FinishesDespiteFifo(
        [&] {
          answer = FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session);
          if (answer == 0) FN(QVSaveJobs)(session);
          FN(QV1_1DeleteUISession)(session);
        },
        system));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(KindAt(system), before);
  }
  // A file far larger than settings are, yet within the default file limit:
  // refused by its size, never read or parsed.
  {
    fs::remove_all(system, ignored);
    const int fd = open(system.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(60) << 20), 0);
    close(fd);
    QVJobRecord job = Job("large settings");
    int32_t session = -1, answer = -1;
    EXPECT_TRUE(qvtest::FinishesDespiteFifo(
        [&] {
          answer = FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session);
          if (answer == 0) FN(QVSaveJobs)(session);
          FN(QV1_1DeleteUISession)(session);
        },
        std::string()));
    EXPECT_EQ(answer, 0);
  }
  EXPECT_EQ(KindAt(templates), "link");
  unlink(templates.c_str());
  fs::remove_all(system, ignored);
  setenv("QV_SYSTEM_CONFIG", kept.c_str(), 1);
}

// Server data the library cannot read is refused; readable data and none
// (null) are taken.
TEST_F(HostHeadlessServerFiles, ServerDataThatDoesNotReadIsRefused) {
  for (const char* text : {"not server data at all", "<SDMData><Device></SDMData", "<SDMData x='1' y/>",
                           "<!DOCTYPE SDMData [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><SDMData x=\"&b;\"/>",
                           "<!DOCTYPE SDMData [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><SDMData x=\"&x;\"/>"}) {
    QVChar16* data = qvhost::MakeText(g_lib, text);
    EXPECT_EQ(FN(QV1_1SetServerData)(m_server, data), 1) << text;
    void* block = data;
    FN(QV1_1Free)(&block);
  }
  for (const char* text : {"<SDMData></SDMData>", "\xEF\xBB\xBF<SDMData/>", ""}) {
    QVChar16* data = qvhost::MakeText(g_lib, text);
    EXPECT_EQ(FN(QV1_1SetServerData)(m_server, data), 0) << text;
    void* block = data;
    FN(QV1_1Free)(&block);
  }
  EXPECT_EQ(FN(QV1_1SetServerData)(m_server, nullptr), 0);
}

// A watermark's value text as the host keeps it, with its text last.
std::string Mark(std::size_t i) { return "0,0,0,120,120,120,0,0,0,0,400,0,72,Courier,Mark " + std::to_string(i); }

// The host's watermark list of `n` marks, handed in; with `same` every pair
// names the first mark's text.
int32_t SetMarks(uint64_t server, std::size_t n, bool same = false) {
  void* header = nullptr;
  if (FN(QV1_1Alloc)(&header, sizeof(KeyValueArray)) != 0) return -1;
  auto* array = static_cast<KeyValueArray*>(header);
  void* block = nullptr;
  if (FN(QV1_1Alloc)(&block, n * sizeof(SDMKeyValue)) != 0) return -1;
  array->pairs = static_cast<SDMKeyValue*>(block);
  array->count = n;
  std::vector<std::u16string> texts(same ? 1 : n);
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = qvhost::U16(Mark(i));
  for (std::size_t i = 0; i < n; ++i) {
    array->pairs[i].key = nullptr;
    array->pairs[i].value = &texts[same ? 0 : i][0];
  }
  const int32_t answer = FN(QV1_1SetWatermarks)(server, array);
  array->count = 0;
  FN(QV1_1Free)(&block);
  header = array;
  FN(QV1_1Free)(&header);
  return answer;
}

// The list the host reads back: its count, and its first and last pairs
// when it has any.
struct Marks {
  int32_t answer = -1;
  uint64_t count = 0;
  std::string first, last;
};
Marks GetMarks(uint64_t server) {
  Marks m;
  KeyValueArray* back = nullptr;
  m.answer = FN(QV1_1GetWatermarks)(server, &back);
  if (!back) return m;
  m.count = back->count;
  if (m.count > 0) {
    m.first = qvhost::Utf8(back->pairs[0].key) + "=" + qvhost::Utf8(back->pairs[0].value);
    m.last = qvhost::Utf8(back->pairs[m.count - 1].key) + "=" + qvhost::Utf8(back->pairs[m.count - 1].value);
  }
  void* out = back;
  FN(QV1_1Free)(&out);
  return m;
}

void ExpectMarks(uint64_t server, std::size_t n) {
  const Marks m = GetMarks(server);
  EXPECT_EQ(m.answer, 0);
  EXPECT_EQ(m.count, n);
  EXPECT_EQ(m.first, "0=" + Mark(0));
  EXPECT_EQ(m.last, std::to_string(n - 1) + "=" + Mark(n - 1));
}

// The watermarks a driver's session reads into its window's model come back
// whole at its end; a list larger than a job takes (a million) is refused
// and the list before it stays, also through the next session.
TEST_F(HostHeadlessServerFiles, WatermarksComeBackWholeOrAreRefused) {
  const std::size_t n = 3000;
  ASSERT_EQ(SetMarks(m_server, n), 0);
  ExpectMarks(m_server, n);
  QVJobRecord job = Job("marks");
  for (std::size_t count : {std::size_t(1000000), std::size_t(65537)}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(SetMarks(m_server, count, true), 1);
    int32_t session = -1;
    ASSERT_EQ(FN(QV1_1BeginUISession)(m_server, &job, QV_HOST_DRIVER, &session), 0);
    EXPECT_EQ(FN(QVSaveJobs)(session), 0);
    FN(QV1_1DeleteUISession)(session);
    ExpectMarks(m_server, n);
  }
  // The most a job takes is taken.
  ASSERT_EQ(SetMarks(m_server, 65536), 0);
  ExpectMarks(m_server, 65536);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* base = std::getenv("QV_TEST_TMP");
  std::string templ = base && *base ? std::string(base) + "/qvhostfiles-XXXXXX" : "/tmp/qvhostfiles-XXXXXX";
  if (base && *base) mkdir(base, 0755);
  if (!mkdtemp(&templ[0])) return 2;
  g_root = templ;
  setenv("QV_CONFIG_DIR", Folder("config").c_str(), 1);
  setenv("QV_SYSTEM_CONFIG", (g_root + "/system.ini").c_str(), 1);
  setenv("QV_LOG", "1", 1);
  {
    const std::string servers = g_root + "/servers.txt";
    std::ofstream out(servers);
    out << "192.168.10.20 " << QV_FIXTURES_DIR << "/servers/demo\n";
    if (!out) return 2;
    setenv("QV_CORVANE_SERVERS", servers.c_str(), 1);
  }
  if (!g_lib.Load(QV_LIBQV2_PATH)) {
    std::fprintf(stderr, "cannot load %s: %s\n", QV_LIBQV2_PATH, g_lib.Error().c_str());
    return 2;
  }
  const int rc = RUN_ALL_TESTS();
  FN(QV1_1DllEnd)();
  std::error_code ignored;
  fs::remove_all(g_root, ignored);
  return rc;
}
