// Large inputs a host or a file can hand in, each at growing sizes up to
// 64 MiB: the time and the peak memory each takes, per MiB of input. The
// counters are "MiB" (the input), "s/MiB" and "peak/MiB" (the growth of the
// process's peak resident memory while the input is read, in MiB per MiB).
//   BM_ServerDataFromHost  server data as a host hands it in (UTF-16), read
//                          into a record as the entry table's data is read
//   BM_ServerDataHandOver  the same handed over as QV1_1SetServerData hands
//                          it to the server record (checked and kept as
//                          text), as media (0) and as one attribute value (1)
//   BM_WrapperJobData      a wrapper's job data (the exchange XML, UTF-16)
//   BM_JobXml              a job document file read into a job record
//   BM_UIConfiguration     the UI configuration file, up to its own limit
//   BM_OwnFileOverItsLimit a UI configuration far over its limit, refused
//   BM_SystemSettings      look-ups in a machine-wide settings file at its
//                          limit: read once, then answered from memory
// Inputs are made before each measurement, in a private folder of the run
// that is removed at its end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <wx/filename.h>

#include "BenchMain.h"
#include "ProcStatus.h"
#include "core/xml/XMLJob.h"
#include "platform/os/FileRead.h"
#include "platform/os/Settings.h"
#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/wrappers/QVExchangeXML.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"

namespace {

std::string g_folder;

std::string PathOf(const std::string& name) { return g_folder + "/" + name; }

bool WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Runs `read` once per iteration and reports the time and the peak memory
// it took per MiB of an input of `bytes` bytes. The peak is the process's
// high-water mark, reset before each run.
void Measure(benchmark::State& state, double bytes, const std::function<bool()>& read) {
  double seconds = 0, peak = 0;
  for (auto _ : state) {
    // Memory freed before (the input's making) goes back first, so that the
    // read cannot reuse it unseen.
    malloc_trim(0);
    ResetPeakMemory();
    const long before = StatusKiB("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const bool ok = read();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    seconds += took.count();
    peak = std::max(peak, double(StatusKiB("VmHWM") - before) / 1024.0);
    if (!ok) return state.SkipWithError("the input did not read as expected");
  }
  const double mib = bytes / double(1 << 20);
  state.counters["MiB"] = mib;
  state.counters["s/MiB"] = seconds / double(state.iterations()) / mib;
  state.counters["peak/MiB"] = peak / mib;
}

// Server data of about `mib` MiB: paper-catalog media, as the writer makes it.
std::string ServerDataXml(int mib) {
  zqsdm::CSDMData record;
  std::string text;
  const int count = mib * 4000;
  for (int i = 0; i < count; ++i) {
    zqsdm::PCMediaEntry& e = record.m_mapPCMedia[wxString::Format(L"%d", i)];
    e.name = wxString::Format(L"Medium %d with a longer name", i);
    e.values = KeyValuePairList{{L"PageSize", L"A4"}, {L"MediaType", L"Plain"}, {L"MediaWeight", L"80"}};
  }
  String out;
  if (zqsdm::CSDMDataXMLWriter(&record).WriteToText(out, -1, -1) != 0) return std::string();
  return std::string(out.utf8_str());
}

void BM_ServerDataFromHost(benchmark::State& state) {
  const std::u16string text = qvtext::ToUtf16(wxString::FromUTF8(ServerDataXml(int(state.range(0)))));
  Measure(state, double(text.size() * 2), [&] {
    zqsdm::CSDMData record;
    return zqsdm::ReadHostServerData(text.c_str(), record) && !record.m_mapPCMedia.empty();
  });
}
BENCHMARK(BM_ServerDataFromHost)->Arg(4)->Arg(16)->Arg(60)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Server data of about `mib` MiB that is one attribute value.
std::string OneValueXml(int mib) {
  return "<SDMData><Configuration locale=\"" + std::string(std::size_t(mib) << 19, 'x') + "\"/></SDMData>";
}

void BM_ServerDataHandOver(benchmark::State& state) {
  const int mib = int(state.range(0));
  const std::string xml = state.range(1) ? OneValueXml(mib) : ServerDataXml(mib);
  const std::u16string text = qvtext::ToUtf16(wxString::FromUTF8(xml));
  QVServerManager manager;
  const uint64_t server = manager.AddServer(nullptr);
  Measure(state, double(text.size() * 2), [&] {
    const bool ok = manager.SetHostServerData(server, text.c_str()) &&
                    manager.GetServer(server)->GetServerDataText().length() == text.size();
    manager.SetHostServerData(server, nullptr);
    return ok;
  });
}
BENCHMARK(BM_ServerDataHandOver)
    ->Args({60, 0})
    ->Args({60, 1})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Job data of about `mib` MiB: jobs of 1,000 settings each.
std::u16string WrapperJobData(int mib) {
  std::string text = "<QVData><ListOfJobs>";
  for (int job = 0; text.size() < std::size_t(mib) << 20; ++job) {
    text += "<Quillset JobID=\"job" + std::to_string(job) + "\">";
    for (int k = 0; k < 1000; ++k)
      text += "<KeyValue key=\"*ZQKey" + std::to_string(k) + "\" value=\"Value " + std::to_string(k) + "\"/>";
    text += "</Quillset>";
  }
  text += "</ListOfJobs></QVData>";
  return qvtext::ToUtf16(wxString::FromUTF8(text));
}

void BM_WrapperJobData(benchmark::State& state) {
  const std::u16string text = WrapperJobData(int(state.range(0)));
  Measure(state, double(text.size() * 2), [&] {
    qvwxw::QVExchangeData* record = nullptr;
    const bool ok = qvwxw::ParseExchangeXML(text.c_str(), &record) == 0 && record && !record->jobs.empty() &&
                    record->jobs[0]->settings.size() == 1000;
    delete record;
    return ok;
  });
}
BENCHMARK(BM_WrapperJobData)->Arg(4)->Arg(16)->Arg(60)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// A job document of about `mib` MiB (some 40 bytes a setting): one job of
// that many settings, within the default file size limit at 60.
std::string JobDocument(int mib, int& settings) {
  QVJob job(1, L"id", L"name", L"type", 0);
  KeyValuePairList list;
  settings = mib * 26000;
  list.reserve(std::size_t(settings));
  for (int i = 0; i < settings; ++i) list.emplace_back(wxString::Format(L"*ZQKey%d", i), wxString::Format(L"Value %d", i));
  job.SetSettings(list);
  XMLJob doc;
  doc.CreateRoot(L"Jobs");
  job.WriteXml(doc, 0);
  const std::string path = PathOf("job" + std::to_string(mib) + ".xml");
  return doc.Save(String(path), 0) ? path : std::string();
}

void BM_JobXml(benchmark::State& state) {
  int settings = 0;
  const std::string path = JobDocument(int(state.range(0)), settings);
  if (path.empty()) return state.SkipWithError("not written");
  const double bytes = double(wxFileName::GetSize(wxString::FromUTF8(path)).GetValue());
  Measure(state, bytes, [&] {
    QVJob job(0, L"", L"", L"", 0);
    return job.ReadXmlFile(String(path), 0) && int(job.m_szSettings.size()) == settings;
  });
  std::remove(path.c_str());
}
BENCHMARK(BM_JobXml)->Arg(4)->Arg(16)->Arg(60)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

std::unique_ptr<ZQControlInfo> NewModel() {
  int scope = 0, pdl = 0, lang = 0;
  return std::make_unique<ZQControlInfo>(true, false, scope, pdl, lang, false);
}

// A UI configuration of `bytes` bytes: keys of some 40 bytes each.
std::string UIConfiguration(std::size_t bytes, int& keys) {
  std::string text = "<?xml version=\"1.0\" standalone=\"no\" ?>\n<UIConfig>\n\t<Settings>\n";
  const std::string tail = "\t</Settings>\n</UIConfig>\n";
  keys = 0;
  for (;;) {
    const std::string line = "\t\t<Key" + std::to_string(keys) + ">value " + std::to_string(keys) + "</Key" +
                             std::to_string(keys) + ">\n";
    if (text.size() + line.size() + tail.size() > bytes) break;
    text += line;
    ++keys;
  }
  return text + tail;
}

void BM_UIConfiguration(benchmark::State& state) {
  int keys = 0;
  const std::string text = UIConfiguration(qvos::kSettingsFileSizeLimit, keys);
  const std::string path = PathOf("uiconfig.xml");
  if (!WriteBytes(path, text)) return state.SkipWithError("not written");
  Measure(state, double(text.size()), [&] {
    auto model = NewModel();
    std::vector<StringPair> read;
    return model->ReadXmlKeyValues(String(path), read) == ZQ_OK && int(read.size()) == keys;
  });
}
BENCHMARK(BM_UIConfiguration)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OwnFileOverItsLimit(benchmark::State& state) {
  int keys = 0;
  const std::string text = UIConfiguration(std::size_t(60) << 20, keys);
  const std::string path = PathOf("uiconfig-large.xml");
  if (!WriteBytes(path, text)) return state.SkipWithError("not written");
  Measure(state, double(text.size()), [&] {
    auto model = NewModel();
    std::vector<StringPair> read;
    return model->ReadXmlKeyValues(String(path), read) == ZQ_FAILED;
  });
  std::remove(path.c_str());
}
BENCHMARK(BM_OwnFileOverItsLimit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A thousand look-ups in a machine-wide settings file at its limit.
void BM_SystemSettings(benchmark::State& state) {
  std::string text = "[Quillset/Files]\nMaxFileSize=67108864\n[Filler]\n";
  for (int i = 0; text.size() + 40 < qvos::kSettingsFileSizeLimit; ++i) text += "Key" + std::to_string(i) + "=value\n";
  const std::string path = PathOf("system.ini");
  if (!WriteBytes(path, text)) return state.SkipWithError("not written");
  // A file left alone for a while, as a machine's settings are.
  const struct timeval past[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
  if (::utimes(path.c_str(), past) != 0) return state.SkipWithError("not dated");
  // Its last change (the date) settles.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  setenv("QV_SYSTEM_CONFIG", path.c_str(), 1);
  Measure(state, double(text.size()), [&] {
    bool ok = true;
    for (int i = 0; i < 1000; ++i) ok = ok && qvos::FileSizeLimit() == qvos::kDefaultFileSizeLimit;
    return ok;
  });
  unsetenv("QV_SYSTEM_CONFIG");
}
BENCHMARK(BM_SystemSettings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  std::string folder = "/tmp/qv-largeinput-XXXXXX";
  if (!mkdtemp(&folder[0])) return 1;
  g_folder = folder;
  const int rc = RunBenchmarks(argc, argv);
  wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);
  return rc;
}
