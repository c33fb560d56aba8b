// The paper catalog on a driver host's road: a simulated server whose
// catalog holds 1,000 to 130,000 media, its server data fetched through the
// library's own server-data exports, then QV1_1BeginSession on that table
// (the catalog read, its setting's options and its constraints built) and
// QV1_1EndSession. The counters: "media", "table_MiB" (the table's server
// data as the host's table hands it out, UTF-16), "begin_s" and
// "us/medium" (QV1_1BeginSession), "peak_MiB", "KiB/medium" and
// "peak/table" (the growth of the process's peak resident memory during it,
// in all, per medium and per MiB of the table). The target: the 130,000
// media begin their session in under ten times the table's size
// ("peak/table" under "target"); a run over it is reported as an error. A
// small table costs more per MiB (the session's fixed part).
// The media repeat the demo server's six, each with an id and a name of its
// own and of the internal columns only those that place it (whether it is
// published, its feed edge and its size), so that 130,000 of them are some
// 60 MiB of server data, within what a host may hand in; the demo server's
// description, devices and the rest of its fixture stay.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <malloc.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "ProcStatus.h"
#include "demo/HostDriver.h"

namespace {

std::string g_root;
qvhost::Library g_lib;

const int kSizes[] = {1000, 8000, 32000, 130000};
// The largest table's peak growth, in MiB per MiB of the table, stays under this.
constexpr double kPeakPerTableTarget = 10;

// The address of the server with `media` media: one per size.
std::string AddressOf(int media) {
  int n = 1;
  while (n <= 4 && kSizes[n - 1] != media) ++n;
  return "192.168.77." + std::to_string(n);
}

// A fixture folder beside the demo server's, its catalog `media` media
// long; its other parts are the demo server's own (links).
bool MakeServer(int media, const std::string& folder) {
  const std::string demo = std::string(QV_FIXTURES_DIR) + "/servers/demo";
  std::ifstream in(demo + "/server.json");
  Json::Value server;
  Json::CharReaderBuilder reader;
  std::string error;
  if (!Json::parseFromStream(reader, in, &server, &error)) return false;
  Json::Value& catalog = server["paperCatalog"];
  const Json::Value samples = catalog["media"];
  Json::Value all(Json::arrayValue);
  for (int i = 0; i < media; ++i) {
    Json::Value m = samples[Json::ArrayIndex(i % samples.size())];
    m["id"] = i + 1;
    const std::string name = "M" + std::to_string(i + 1);
    m["name"] = name;
    if (m.isMember("row")) m["row"]["MediaName"] = name;
    Json::Value internal(Json::objectValue);
    for (const char* column : {"Publish", "FeedDirection", "Dimension"})
      if (m["internal"].isMember(column)) internal[column] = m["internal"][column];
    m["internal"] = internal;
    all.append(m);
  }
  catalog["media"] = all;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const char* part : {"devices", "strings", "files", "ppd"})
    std::filesystem::create_directory_symlink(demo + "/" + part, folder + "/" + part, ec);
  std::ofstream out(folder + "/server.json");
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  out << Json::writeString(writer, server);
  return bool(out);
}

// The size in bytes of the server data the table hands out (UTF-16), read
// as a host reads it; the table is refreshed after, so that the session
// finds the data again.
double TableBytes(qvhost::ServerData& data) {
  data.Refresh();
  SDMFuncList* table = data.Table();
  constexpr std::size_t kFirst = offsetof(SDMFuncList, entries);
  // GetChangedServerData (offset 32) and FreeMemory (offset 152).
  auto get = reinterpret_cast<int32_t (*)(void*, QVChar16**)>(table->entries[(32 - kFirst) / sizeof(void*)]);
  auto release = reinterpret_cast<int32_t (*)(void**)>(table->entries[(152 - kFirst) / sizeof(void*)]);
  QVChar16* text = nullptr;
  if (!get || !release || get(table->handle, &text) != 0 || !text) return 0;
  std::size_t n = 0;
  while (text[n]) ++n;
  void* block = text;
  release(&block);
  data.Refresh();
  return double(n) * 2;
}

std::string FolderOf(int media) { return g_root + "/server" + std::to_string(media); }

void BM_CatalogRoad(benchmark::State& state) {
  const int media = int(state.range(0));
  const std::string address = AddressOf(media);
  if (!MakeServer(media, FolderOf(media))) return state.SkipWithError("no fixture");
  qvhost::ServerData data(g_lib);
  std::string error;
  if (!data.Start(address, "admin", "demo-admin", g_root + "/download", 600, error))
    return state.SkipWithError(error.c_str());
  const double tableBytes = TableBytes(data);
  double seconds = 0, peak = 0;
  for (auto _ : state) {
    malloc_trim(0);
    ResetPeakMemory();
    const long before = StatusKiB("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    uint64_t server = 0;
    const int32_t begun = QVHOST_FN(g_lib, QV1_1BeginSession)(data.Table(), &server);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds += took.count();
    peak = std::max(peak, double(StatusKiB("VmHWM") - before) / 1024.0);
    QVHOST_FN(g_lib, QV1_1EndSession)(server);
    data.Refresh();
    if (begun != 0) return state.SkipWithError("QV1_1BeginSession failed");
  }
  seconds /= double(state.iterations());
  state.counters["media"] = media;
  state.counters["table_MiB"] = tableBytes / double(1 << 20);
  state.counters["begin_s"] = seconds;
  state.counters["us/medium"] = seconds * 1e6 / media;
  state.counters["peak_MiB"] = peak;
  state.counters["KiB/medium"] = peak * 1024 / media;
  const double perTable = tableBytes > 0 ? peak / (tableBytes / double(1 << 20)) : 0;
  state.counters["peak/table"] = perTable;
  state.counters["target"] = kPeakPerTableTarget;
  if (media == kSizes[3] && perTable >= kPeakPerTableTarget) state.SkipWithError("peak/table over the target");
}
BENCHMARK(BM_CatalogRoad)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(130000)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  g_root = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-catalogroad-XXXXXX";
  if (!mkdtemp(&g_root[0])) return 1;
  mkdir((g_root + "/config").c_str(), 0700);
  mkdir((g_root + "/download").c_str(), 0700);
  setenv("QV_CONFIG_DIR", (g_root + "/config").c_str(), 1);
  setenv("QV_SYSTEM_CONFIG", (g_root + "/system.ini").c_str(), 1);
  // No window is opened: the session starts as a driver host starts it.
  unsetenv("DISPLAY");
  {
    std::ofstream servers(g_root + "/servers.txt");
    // Each server's fixture is made before its run.
    for (int media : kSizes) servers << AddressOf(media) << " " << FolderOf(media) << "\n";
  }
  setenv("QV_CORVANE_SERVERS", (g_root + "/servers.txt").c_str(), 1);
  int rc = 2;
  if (g_lib.Load(QV_LIBQV2_PATH)) {
    // The library starts the toolkit itself, as a host leaves it to.
    benchmark::Initialize(&argc, argv);
    rc = benchmark::ReportUnrecognizedArguments(argc, argv) ? 1 : 0;
    if (rc == 0) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QVHOST_FN(g_lib, QV1_1DllEnd)();
  } else {
    std::fprintf(stderr, "cannot load %s: %s\n", QV_LIBQV2_PATH, g_lib.Error().c_str());
  }
  std::error_code ignored;
  std::filesystem::remove_all(g_root, ignored);
  return rc;
}
