// A host's process locale is its own: the library speaks the server's
// language without changing it, and a GTK host that started
// GTK before the library sees no warning from GTK about the locale when the
// library starts its toolkit. libqv2.so is loaded by its path and reached
// through its exports only.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "demo/HostDriver.h"

namespace {

qvhost::Library& g_lib = *new qvhost::Library;
std::string g_root;

#define FN(name) QVHOST_FN(g_lib, name)

std::string Locale() { return std::setlocale(LC_ALL, nullptr); }

// Standard error while `run` runs: what was written to it.
template <class Run>
std::string StandardErrorOf(Run run) {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int held = memfd_create("host-stderr", MFD_CLOEXEC);
  if (saved < 0 || held < 0 || dup2(held, STDERR_FILENO) < 0) {
    ADD_FAILURE() << "standard error cannot be caught";
    run();
    return std::string();
  }
  run();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  char buffer[4096];
  ssize_t n;
  lseek(held, 0, SEEK_SET);
  while ((n = read(held, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(held);
  return text;
}

// A session begun on the demo server, then ended: the host's locale before
// and after.
void BeginAndEndASession(const std::string& folder) {
  qvhost::ServerData data(g_lib);
  std::string error;
  ASSERT_TRUE(data.Start("192.168.10.20", "admin", "demo-admin", folder, 60, error)) << error;
  uint64_t server = 0;
  const std::string before = Locale();
  ASSERT_EQ(FN(QV1_1BeginSession)(data.Table(), &server), 0);
  EXPECT_EQ(Locale(), before);
  EXPECT_EQ(FN(QV1_1EndSession)(server), 0);
  EXPECT_EQ(Locale(), before);
}

}  // namespace

// A host that set its own locale keeps it through a session, the decimal
// point of its number texts included.
TEST(HostLocale, TheHostsLocaleIsTheSameAcrossBeginSession) {
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  BeginAndEndASession(g_root + "/download-headless");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

// A GTK host: GTK started first (its own setlocale from the environment),
// then the library's Init and a session.
TEST(HostGtkLocale, InitOnTheHostsGtkWarnsNothingAndTheLocaleStays) {
  int argc = 1;
  char name[] = "host_locale_tests";
  char* args[] = {name, nullptr};
  char** argv = args;
  ASSERT_TRUE(gtk_init_check(&argc, &argv)) << "no display";
  const std::string before = Locale();
  QVHostRecord* record = nullptr;
  const std::string said = StandardErrorOf([&] { record = FN(Init)(); });
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(said.find("gtk_disable_setlocale"), std::string::npos) << said;
  EXPECT_EQ(Locale(), before);
  BeginAndEndASession(g_root + "/download-gtk");
  EXPECT_EQ(FN(Term)(record), 1);
  EXPECT_EQ(Locale(), before);
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* base = std::getenv("QV_TEST_TMP");
  std::string templ = base && *base ? std::string(base) + "/qvlocale-XXXXXX" : "/tmp/qvlocale-XXXXXX";
  if (base && *base) mkdir(base, 0755);
  if (!mkdtemp(&templ[0])) return 2;
  g_root = templ;
  const std::string config = g_root + "/config";
  mkdir(config.c_str(), 0700);
  setenv("QV_CONFIG_DIR", config.c_str(), 1);
  setenv("QV_SYSTEM_CONFIG", (g_root + "/system.ini").c_str(), 1);
  const std::string servers = g_root + "/servers.txt";
  {
    std::ofstream out(servers);
    out << "192.168.10.20 " << QV_FIXTURES_DIR << "/servers/demo\n";
    if (!out) return 2;
  }
  setenv("QV_CORVANE_SERVERS", servers.c_str(), 1);
  if (!g_lib.Load(QV_LIBQV2_PATH)) {
    std::fprintf(stderr, "cannot load %s: %s\n", QV_LIBQV2_PATH, g_lib.Error().c_str());
    return 2;
  }
  const int rc = RUN_ALL_TESTS();
  FN(QV1_1DllEnd)();
  return rc;
}
