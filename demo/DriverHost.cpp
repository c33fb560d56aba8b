#include "demo/DriverHost.h"

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "demo/HostDriver.h"
#include "demo/HostInput.h"

namespace qvdemo {

#define FN(name) QVHOST_FN(lib, name)

int RunDriverHost(const DriverHostOptions& options, std::FILE* out, std::FILE* err) {
  qvhost::Library lib;
  if (!lib.Load(options.library)) {
    std::fprintf(err, "qvdemo: cannot load %s: %s\n", options.library.c_str(), lib.Error().c_str());
    return 1;
  }
  int rc = 0;
  {
    qvhost::ServerData data(lib);
    std::string error;
    if (!data.Start(options.server, "Guest", "", options.workingFolder, 60, error)) {
      std::fprintf(err, "qvdemo: server data of %s: %s\n", options.server.c_str(), error.c_str());
      return 1;
    }
    std::fprintf(out, "Driver host: server data of %s arrived\n", options.server.c_str());
    uint64_t server = 0;
    if (FN(QV1_1BeginSession)(data.Table(), &server) != 0) {
      std::fprintf(err, "qvdemo: QV1_1BeginSession failed\n");
      FN(QV1_1EndSession)(server);
      FN(QV1_1DllEnd)();
      return 1;
    }
    KeyValueArray* job = qvhost::MakeArray(
        lib, {{"ID", "demo-1"}, {"title", "Brochure"}, {"ZQDuplex", "None"}, {"PageSize", "Letter"}});
    FN(QV1_1SetJobKeyValues)(server, job);
    qvhost::FreeArray(lib, job);

    QVJobRecord record;
    std::memset(&record, 0, sizeof record);
    std::strncpy(record.title, "Brochure - job settings", sizeof record.title - 1);
    record.flags = QV_JOB_UNIT_MM;

    std::atomic<bool> driven{false};
    std::thread driver;
    if (!options.picture.empty()) {
      driver = std::thread([&] {
        qvhost::KeyInput input;
        const uint64_t window = input.FocusWindowTitled(record.title, 30000);
        if (!window) return;
        // The window's first page builds when shown.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const bool saved = qvhost::SaveWindowPng(window, options.picture);
        driven = input.Press("Return") && saved;
      });
    }
    int32_t result = 1;
    std::fprintf(out, "Driver host: QV1_1OpenUI (host mode %d)\n", QV_HOST_DRIVER);
    std::fflush(out);
    FN(QV1_1OpenUI)(server, &record, QV_HOST_DRIVER, 0, &result);
    if (driver.joinable()) driver.join();
    std::fprintf(out, "Driver host: the window answered %d (%s)\n", result,
                 result == QV_UI_SAVED ? "OK, saved" : result == QV_UI_CANCELLED ? "cancelled" : "print or plan");
    if (!options.picture.empty()) {
      if (driven)
        std::fprintf(out, "Driver host: picture saved to %s\n", options.picture.c_str());
      else
        rc = 1, std::fprintf(err, "qvdemo: the window could not be driven\n");
    }
    QVChar16* id = nullptr;
    KeyValueArray* pairs = nullptr;
    FN(QV1_1GetJobKeyValues)(server, 0, &id, &pairs);
    std::fprintf(out, "Job %s as the host reads it back:\n", qvhost::Utf8(id).c_str());
    void* block = id;
    FN(QV1_1Free)(&block);
    for (const auto& p : qvhost::TakeArray(lib, pairs))
      if (!p.second.empty()) std::fprintf(out, "  %s = %s\n", p.first.c_str(), p.second.c_str());
    FN(QV1_1EndSession)(server);
  }
  FN(QV1_1DllEnd)();
  return rc;
}

}  // namespace qvdemo
