// Helpers of the server-interface library's tests: the library loaded by path
// as a driver component loads it, folders laid out around a copy of it,
// scratch servers, and a driver-side reader of the caller's lists.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "corvane/control.h"
#include "corvane/cxp10_result.h"
#include "corvane/types.h"
#include "hestor/Hestor.h"
#include "platform/text/Utf8Append.h"

namespace hestortest {

namespace fs = std::filesystem;

inline const char16_t* kDemo = u"192.168.10.20";

#define HESTOR_TEST_EXPORTS(X)                                                              \
  X(ZQServerInitialize) X(ZQServerTerminate) X(ZQServerConnect) X(ZQServerDisconnect)       \
  X(ZQServerDiscover) X(ZQServerFreeDiscover) X(ZQServerGetFeaturesList)                    \
  X(ZQServerFreeFeaturesList) X(ZQServerGetInstallablesList) X(ZQServerFreeInstallablesList) \
  X(ZQServerGetMultipleDefaults) X(ZQServerFreeMultipleDefaults) X(ZQServerGetPPD)          \
  X(ZQServerGetVPAttributes) X(ZQServerFreeVPAttributes) X(ZQServerGetEMailNotifyInfo)

// The library's exports, looked up by name in a library loaded by path.
class Hestor {
 public:
  explicit Hestor(const std::string& path) {
    m_module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module) return;
#define HESTOR_LOOKUP(name) name = reinterpret_cast<decltype(&::name)>(dlsym(m_module, #name));
    HESTOR_TEST_EXPORTS(HESTOR_LOOKUP)
#undef HESTOR_LOOKUP
  }
  ~Hestor() {
    if (m_module) dlclose(m_module);
  }
  Hestor(const Hestor&) = delete;
  Hestor& operator=(const Hestor&) = delete;
  bool Loaded() const {
    bool all = m_module != nullptr;
#define HESTOR_CHECK(name) all = all && name != nullptr;
    HESTOR_TEST_EXPORTS(HESTOR_CHECK)
#undef HESTOR_CHECK
    return all;
  }

#define HESTOR_MEMBER(name) decltype(&::name) name = nullptr;
  HESTOR_TEST_EXPORTS(HESTOR_MEMBER)
#undef HESTOR_MEMBER

 private:
  void* m_module = nullptr;
};

// A fresh folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("HESTOR_TEST_TMP");
    fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(root);
    std::string pattern = (root / "hestor-XXXXXX").string();
    if (mkdtemp(&pattern[0])) m_path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!m_path.empty()) fs::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

inline void WriteText(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of libhestor.so in a folder of its own, with the client libraries
// named in `clients` linked into the folder named after it ("libhestor").
// Without clients there is no such folder.
class Layout {
 public:
  // The library under `file`, its client libraries in the folder named after
  // the file without its extension.
  explicit Layout(const std::vector<std::string>& clients, const std::string& file = "libhestor.so")
      : m_file(file) {
    fs::copy_file(HESTOR_LIBRARY, m_dir.Path() / file);
    if (clients.empty()) return;
    fs::create_directories(m_dir.Path() / "libhestor");
    for (const std::string& name : clients)
      fs::create_symlink(fs::path(HESTOR_CLIENTS_DIR) / name, m_dir.Path() / "libhestor" / name);
    // The stand-ins' companion: the simulated server.
    fs::create_symlink(fs::path(HESTOR_CLIENTS_DIR) / "libcorvanesim.so",
                       m_dir.Path() / "libhestor" / "libcorvanesim.so");
  }
  std::string Library() const { return (m_dir.Path() / m_file).string(); }

 private:
  TempDir m_dir;
  std::string m_file;
};

inline const std::vector<std::string> kAllClients = {
    "libcorvanecxp10.so", "libcorvanecxp_zqnm.so", "libcorvanecxp_zqn_color.so",
    "libcorvanecxp_ctp.so", "libcorvanecxp_pcat.so"};

// A fixture folder in a temporary folder with one device, registered under
// an address.
inline const char* kPlainDevice = R"({"name": "Press"})";

class ScratchServer {
 public:
  ScratchServer(const std::string& address, const std::string& serverFields,
                const std::string& deviceJson = kPlainDevice,
                const std::string& name = "Scratch")
      : m_address(address) {
    WriteText(m_dir.Path() / "server.json",
              "{\"name\": \"" + name + "\", " + serverFields +
                  (serverFields.empty() ? "" : ", ") + "\"devices\": [\"device.json\"]}");
    WriteText(m_dir.Path() / "device.json", deviceJson);
    corvane_ctl_add_server(address.c_str(), m_dir.Path().c_str());
  }
  std::u16string Address() const { return std::u16string(m_address.begin(), m_address.end()); }

 private:
  std::string m_address;
  TempDir m_dir;
};

// UTF-8 of a NUL-terminated UTF-16 text of at most `units` units.
inline std::string Utf8(const char16_t* text, std::size_t units = SIZE_MAX) {
  std::string out;
  for (std::size_t i = 0; i < units && text[i]; ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    qvtext::AppendUtf8(out, c);
  }
  return out;
}

// The driver component's side: its list object, seven 32-bit words it
// allocates and initialises, and a reader that walks the nodes and records in
// place by their byte offsets, as a 32-bit caller compiled apart would.
class DriverList {
 public:
  static constexpr uint32_t kClassWord = 0xC1A55000u;
  explicit DriverList(int32_t nodesPerBlock = 4) {
    std::memset(m_words, 0, sizeof m_words);
    m_words[0] = kClassWord;
    m_words[6] = static_cast<uint32_t>(nodesPerBlock);
  }
  ZQKeyValList* List() { return reinterpret_cast<ZQKeyValList*>(m_words); }
  uint32_t Word(int i) const { return m_words[i]; }
  int32_t Count() const { return static_cast<int32_t>(m_words[3]); }
  bool Empty() const {
    return m_words[1] == 0 && m_words[2] == 0 && m_words[3] == 0 && m_words[4] == 0 &&
           m_words[5] == 0;
  }

  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // The records in list order, checking the links as it goes.
  Pairs Read() const {
    Pairs out;
    EXPECT_EQ(m_words[0], kClassWord) << "the caller's class word was touched";
    uint32_t node = m_words[1], previous = 0;
    while (node) {
      const unsigned char* p = At(node);
      uint32_t next = WordAt(p, 0), back = WordAt(p, 4), data = WordAt(p, 8);
      EXPECT_EQ(back, previous) << "broken back link";
      const unsigned char* record = At(data);
      EXPECT_NE(WordAt(record, 0), 0u) << "a record starts with its class pointer";
      out.emplace_back(Text(record + 4, 128), Text(record + 260, 260));
      previous = node;
      node = next;
    }
    EXPECT_EQ(m_words[2], previous) << "last node";
    EXPECT_EQ(Count(), static_cast<int32_t>(out.size()));
    return out;
  }
 private:
  static const unsigned char* At(uint32_t address) {
    return reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(address));
  }
  static uint32_t WordAt(const unsigned char* p, std::size_t offset) {
    uint32_t w;
    std::memcpy(&w, p + offset, sizeof w);
    return w;
  }
  static std::string Text(const unsigned char* p, std::size_t units) {
    std::vector<char16_t> text(units + 1, u'\0');
    std::memcpy(text.data(), p, units * 2);
    return Utf8(text.data(), units);
  }
  uint32_t m_words[7];
};

// Every test starts from a clean simulation with a started context, and ends
// with every hand-out of the client libraries given back, nothing connected
// and no ticket held.
class HestorTest : public ::testing::Test {
 protected:
  static Hestor& Api() {
    static Hestor api(HESTOR_LIBRARY);
    return api;
  }
  void SetUp() override {
    ASSERT_TRUE(Api().Loaded()) << dlerror();
    corvane_ctl_reset();
    corvane_ctl_set_ticket_polls(2);
    m_allocations = corvane_ctl_outstanding_allocations();
    ASSERT_EQ(Api().ZQServerInitialize(&m_context), ZQ_SERVER_OK);
  }
  void TearDown() override {
    if (m_context) {
      EXPECT_EQ(Api().ZQServerDisconnect(&m_context, m_connection), ZQ_SERVER_OK);
      EXPECT_EQ(Api().ZQServerTerminate(&m_context), ZQ_SERVER_OK);
    }
    EXPECT_EQ(corvane_ctl_bad_frees(), 0);
    EXPECT_EQ(corvane_ctl_outstanding_allocations(), m_allocations);
    EXPECT_EQ(corvane_ctl_open_connections(), 0);
    EXPECT_EQ(corvane_ctl_open_sessions(), 0);
    EXPECT_EQ(corvane_ctl_held_tickets(), 0);
    corvane_ctl_reset();
    corvane_ctl_reload_servers();
  }
  ZQServerStatus Connect(const std::u16string& server = kDemo) {
    return Api().ZQServerConnect(&m_context, server.c_str(), m_connection);
  }
  uint32_t SelfWord() const {
    uint32_t w;
    std::memcpy(&w, m_connection + CORVANE_CONNECTION_SELF_OFFSET, sizeof w);
    return w;
  }
  const CorvaneConnection& Record() const {
    return *reinterpret_cast<const CorvaneConnection*>(m_connection);
  }

  Hestor& api = Api();
  ZQServerContext* m_context = nullptr;
  alignas(8) unsigned char m_connection[CORVANE_CONNECTION_SIZE] = {};
  long m_allocations = 0;
};

}  // namespace hestortest
