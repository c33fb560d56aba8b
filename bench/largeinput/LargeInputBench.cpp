// Large inputs read through the bounded reader, at sizes that grow by four:
// a printer description (LoadPrinterDescription), the UI configuration
// (ReadXmlKeyValues), the presets file (ReadPresetsFile) and a server-data
// file (read whole, then CSDMDataXMLReader), each reporting its time per
// run and the complexity fitted over the sizes; and a description over the
// size limit, refused by its size before a byte is read. Inputs are written
// to a private folder of the run, removed at its end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/strconv.h>

#include "BenchMain.h"
#include "platform/os/FileRead.h"
#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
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

std::unique_ptr<ZQControlInfo> NewModel() {
  int scope = 0, pdl = 0, lang = 0;
  return std::make_unique<ZQControlInfo>(true, false, scope, pdl, lang, false);
}

// A description with the maker's keywords of `settings` settings of 10
// options each: about 1.2 KB a setting.
std::string Description(int settings) {
  std::string s = "*PPD-Adobe: \"4.3\"\n*PCFileName: \"LARGE.PPD\"\n*Manufacturer: \"Demo\"\n"
                  "*%ZqnGroupName KDMedia/Media: Pane\n";
  for (int i = 0; i < settings; ++i) {
    const std::string key = "ZQLarge" + std::to_string(i);
    s += "*%ZqnFlags *" + key + " Opsdesk\n*%ZqnGroup x KDMedia/Media:\n*OpenUI *" + key + "/Setting " +
         std::to_string(i) + ": PickOne\n*Default" + key + ": O0\n";
    for (int j = 0; j < 10; ++j)
      s += "*" + key + " O" + std::to_string(j) + "/Option " + std::to_string(j) + ": \"<</" + key + " " +
           std::to_string(j) + ">>setpagedevice\"\n";
    s += "*CloseUI: *" + key + "\n";
  }
  return s;
}

void BM_DescriptionRead(benchmark::State& state) {
  const int settings = static_cast<int>(state.range(0));
  const std::string path = PathOf("large" + std::to_string(settings) + ".ppd");
  const std::string text = Description(settings);
  if (!WriteBytes(path, text)) return state.SkipWithError("the description was not written");
  for (auto _ : state) {
    auto model = NewModel();
    if (model->LoadPrinterDescription(String(path), wxConvISO8859_1) < 0 || !model->FindControl(L"*ZQLarge0"))
      return state.SkipWithError("the description did not read");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DescriptionRead)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

// A file one byte over the limit (sparse: its size alone refuses it).
void BM_DescriptionOverTheLimit(benchmark::State& state) {
  const std::string path = PathOf("over-the-limit.ppd");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const bool made = fd >= 0 && ::ftruncate(fd, off_t(qvos::FileSizeLimit()) + 1) == 0;
  if (fd >= 0) ::close(fd);
  if (!made) return state.SkipWithError("the file was not made");
  for (auto _ : state) {
    auto model = NewModel();
    if (model->LoadPrinterDescription(String(path), wxConvISO8859_1) >= 0)
      return state.SkipWithError("a file over the limit was read");
  }
}
BENCHMARK(BM_DescriptionOverTheLimit)->Unit(benchmark::kMicrosecond);

void BM_UIConfigurationRead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = PathOf("uiconfig" + std::to_string(count) + ".xml");
  std::vector<StringPair> pairs{StringPair(L"UIConfig", L"")};
  for (int i = 0; i < count; ++i)
    pairs.push_back(StringPair(wxString::Format(L"Key%d", i), wxString::Format(L" value %d", i)));
  auto writer = NewModel();
  if (writer->WriteSettingsXml(String(path), pairs) != ZQ_OK) return state.SkipWithError("not written");
  for (auto _ : state) {
    auto model = NewModel();
    std::vector<StringPair> read;
    if (model->ReadXmlKeyValues(String(path), read) != ZQ_OK || static_cast<int>(read.size()) != count)
      return state.SkipWithError("the configuration did not read back");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UIConfigurationRead)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PresetsFileRead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = PathOf("presets" + std::to_string(count) + ".xml");
  {
    ZQJobTemplateInfo file(nullptr);
    KeyValuePairList settings;
    for (int k = 0; k < 10; ++k) settings.push_back(KeyValuePair(wxString::Format(L"*ZQKey%d", k), L"Value"));
    for (int i = 0; i < count; ++i)
      file.AddTemplate(wxString::Format(L"Preset %d", i), settings, KeyValuePairList(), ZQJobTemplateInfo::kJobTemplate);
    if (file.WritePresetsFile(String(path)) != ZQ_OK) return state.SkipWithError("not written");
  }
  for (auto _ : state) {
    ZQJobTemplateInfo read(nullptr);
    if (read.ReadPresetsFile(String(path)) != ZQ_OK || read.GetTemplateCount() != count)
      return state.SkipWithError("the presets did not read back");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PresetsFileRead)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

// Server data with `count` paper-catalog media, read as its file is: whole,
// as strict UTF-8, then through the server-data reader.
void BM_ServerDataRead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = PathOf("serverdata" + std::to_string(count) + ".xml");
  {
    zqsdm::CSDMData record;
    for (int i = 0; i < count; ++i) {
      zqsdm::PCMediaEntry& e = record.m_mapPCMedia[wxString::Format(L"%d", i)];
      e.name = wxString::Format(L"Medium %d", i);
      e.values = KeyValuePairList{{L"PageSize", L"A4"}, {L"MediaType", L"Plain"}};
    }
    String text;
    if (zqsdm::CSDMDataXMLWriter(&record).WriteToText(text, -1, -1) != 0 ||
        !WriteBytes(path, std::string(text.utf8_str())))
      return state.SkipWithError("not written");
  }
  for (auto _ : state) {
    std::string bytes;
    wxString text;
    zqsdm::CSDMData record;
    if (qvos::ReadWholeFile(wxString::FromUTF8(path), bytes) != qvos::FileReadResult::kOk ||
        !qvtext::FromUtf8Strict(bytes.data(), bytes.size(), text) ||
        zqsdm::CSDMDataXMLReader(&record).ReadText(String(text)) != 0 ||
        static_cast<int>(record.m_mapPCMedia.size()) != count)
      return state.SkipWithError("the server data did not read back");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ServerDataRead)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  std::string folder = "/tmp/qv-largeinput-XXXXXX";
  if (!mkdtemp(&folder[0])) return 1;
  g_folder = folder;
  const int rc = RunBenchmarks(argc, argv);
  wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);
  return rc;
}
