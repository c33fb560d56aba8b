// host_soak [cycles]: a driver host's cycle on libqv2.so's exports, over and
// over in one process against the simulated demo server. Each cycle: the
// server data refreshed (each state is handed out once), QV1_1BeginSession,
// a job handed in with two-sided printing set, the settings window opened
// and closed with Enter (OK) as a person does, the job read back, the
// session ended. After each cycle one line: the resident memory, the open
// descriptors and the threads; at the end their growth after the warm-up.
// Without a display the window road answers at once (no window is made).
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "demo/HostDriver.h"
#include "demo/HostInput.h"

namespace {

struct Usage {
  long rssKb = 0;
  int descriptors = 0;
  int threads = 0;
};

Usage Measure() {
  Usage u;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) u.rssKb = std::strtol(line.c_str() + 6, nullptr, 10);
    if (line.rfind("Threads:", 0) == 0) u.threads = std::atoi(line.c_str() + 8);
  }
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(fds))
      if (e->d_name[0] != '.') ++u.descriptors;
    closedir(fds);
    --u.descriptors;  // the listing's own
  }
  return u;
}

const char kTitle[] = "Soak job settings";

}  // namespace

#define FN(name) QVHOST_FN(lib, name)

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 300;
  if (argc > 2 || cycles <= 0) {
    std::fprintf(stderr, "usage: host_soak [cycles]\n");
    return 2;
  }
  const char* tmp = std::getenv("TMPDIR");
  std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvsoak-XXXXXX";
  if (!mkdtemp(&root[0])) return 2;
  mkdir((root + "/config").c_str(), 0700);
  mkdir((root + "/download").c_str(), 0700);
  setenv("QV_CONFIG_DIR", (root + "/config").c_str(), 1);
  setenv("QV_SYSTEM_CONFIG", (root + "/system.ini").c_str(), 1);
  {
    std::ofstream servers(root + "/servers.txt");
    servers << "192.168.10.20 " << QV_FIXTURES_DIR << "/servers/demo\n";
  }
  setenv("QV_CORVANE_SERVERS", (root + "/servers.txt").c_str(), 1);

  const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
  int failures = 0;
  qvhost::Library lib;
  if (!lib.Load(QV_LIBQV2_PATH)) {
    std::fprintf(stderr, "cannot load %s: %s\n", QV_LIBQV2_PATH, lib.Error().c_str());
    return 2;
  }
  {
    qvhost::ServerData data(lib);
    std::string error;
    if (!data.Start("192.168.10.20", "admin", "demo-admin", root + "/download", 60, error)) {
      std::fprintf(stderr, "server data: %s\n", error.c_str());
      return 1;
    }
    Usage first{};
    const int warmUp = cycles > 20 ? 10 : 0;
    std::printf("cycle rss_kb descriptors threads result duplex\n");
    for (int cycle = 1; cycle <= cycles; ++cycle) {
      if (cycle > 1 && data.Refresh() != 0) ++failures;
      uint64_t server = 0;
      if (FN(QV1_1BeginSession)(data.Table(), &server) != 0) {
        std::fprintf(stderr, "cycle %d: QV1_1BeginSession failed\n", cycle);
        FN(QV1_1EndSession)(server);
        ++failures;
        break;
      }
      KeyValueArray* job = qvhost::MakeArray(
          lib, {{"ID", "soak-" + std::to_string(cycle)}, {"title", "Soak"}, {"ZQDuplex", "DuplexNoTumble"}});
      FN(QV1_1SetJobKeyValues)(server, job);
      qvhost::FreeArray(lib, job);

      QVJobRecord record;
      std::memset(&record, 0, sizeof record);
      std::strncpy(record.title, kTitle, sizeof record.title - 1);
      std::atomic<bool> pressed{false};
      std::thread driver;
      if (display)
        driver = std::thread([&] {
          qvhost::KeyInput input;
          if (!input.IsReady() || !input.FocusWindowTitled(kTitle, 30000)) return;
          // The window opens with the focus on its page: Enter is OK.
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          pressed = input.Press("Return");
        });
      int32_t result = -1;
      FN(QV1_1OpenUI)(server, &record, QV_HOST_DRIVER, 0, &result);
      if (driver.joinable()) driver.join();

      QVChar16* id = nullptr;
      KeyValueArray* pairs = nullptr;
      FN(QV1_1GetJobKeyValues)(server, 0, &id, &pairs);
      void* block = id;
      FN(QV1_1Free)(&block);
      const auto values = qvhost::TakeArray(lib, pairs);
      const auto duplex = values.find("ZQDuplex");
      const std::string kept = duplex == values.end() ? "(none)" : duplex->second;
      FN(QV1_1EndSession)(server);
      if (kept != "DuplexNoTumble" || (display && (!pressed || result != QV_UI_SAVED))) ++failures;

      const Usage now = Measure();
      if (cycle == warmUp + 1) first = now;
      std::printf("%d %ld %d %d %d %s\n", cycle, now.rssKb, now.descriptors, now.threads, result, kept.c_str());
      std::fflush(stdout);
    }
    const Usage last = Measure();
    std::printf("after cycle %d: memory %+ld kB, descriptors %+d, threads %+d; %d failed cycles\n", warmUp + 1,
                last.rssKb - first.rssKb, last.descriptors - first.descriptors, last.threads - first.threads,
                failures);
  }
  FN(QV1_1DllEnd)();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return failures ? 1 : 0;
}
