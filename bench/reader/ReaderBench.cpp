// Loading a printer description (reading it and initialising the model) and
// one checked setting change, beside the CUPS PPD library on the same files:
// ppdOpenFile + ppdMarkDefaults for the load, ppdMarkOption + ppdConflicts for
// the change. The model refuses a value in conflict and then resolves it;
// CUPS marks the value and counts the conflicts left.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <cups/ppd.h>
#include <wx/init.h>
#include <wx/strconv.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

namespace {

// A description with the maker's keywords, settings x options large, and
// `constraints` constraint lines, written to a scratch file. CUPS reads it as
// an ordinary description: the maker's lines are comments to it.
std::string Generate(int settings, int options, int constraints, unsigned seed) {
  std::string s = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                  "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"GEN.PPD\"\n"
                  "*Manufacturer: \"Demo\"\n*Product: \"(Generated)\"\n*ModelName: \"Generated\"\n"
                  "*ShortNickName: \"Generated\"\n*NickName: \"Generated\"\n*PSVersion: \"(3010) 0\"\n";
  static const char* const kPanes[] = {"KDMedia", "KDLayout", "KDColor", "KDImage", "KDFinishing"};
  for (const char* p : kPanes) s += std::string("*%ZqnGroupName ") + p + "/" + p + ": Pane\n";
  s += "*OpenGroup: General/General\n";
  for (int i = 0; i < settings; ++i) {
    const std::string key = "ZQGen" + std::to_string(i);
    s += "*%ZqnFlags *" + key + " Opsdesk|Impose\n*%ZqnGroup x " + kPanes[i % 5] + "/Pane:\n";
    s += "*OpenUI *" + key + "/Setting " + std::to_string(i) + ": PickOne\n";
    s += "*OrderDependency: " + std::to_string(10 + i) + " AnySetup *" + key + "\n";
    s += "*Default" + key + ": None\n*" + key + " None/None: \"\"\n";
    for (int j = 0; j < options; ++j)
      s += "*" + key + " O" + std::to_string(j) + "/Option " + std::to_string(j) + ": \"<</" + key + " " +
           std::to_string(j) + ">>setpagedevice\"\n";
    s += "*CloseUI: *" + key + "\n";
  }
  s += "*CloseGroup: General\n";
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> setting(0, settings - 1), option(0, options - 1);
  for (int n = 0; n < constraints; ++n) {
    const int a = setting(rng), b = setting(rng);
    if (a == b) continue;
    s += "*UIConstraints: *ZQGen" + std::to_string(a) + " O" + std::to_string(option(rng)) + " *ZQGen" +
         std::to_string(b) + " O" + std::to_string(option(rng)) + "\n";
  }
  return s;
}

struct Files {
  std::vector<std::pair<std::string, std::string>> list;  // (name, path)
  std::string folder;

  Files() {
    char name[] = "/tmp/zqreader_bench_XXXXXX";
    if (!mkdtemp(name)) std::abort();
    folder = name;
    list.push_back({"demo", std::string(QV_FIXTURES_DIR) + "/servers/demo/ppd/demo.ppd"});
    list.push_back({"plain", std::string(QV_FIXTURES_DIR) + "/ppd/plain_laser.ppd"});
    Write("gen_200x20", Generate(200, 20, 2000, 1));
    Write("minimal", "*PPD-Adobe: \"4.3\"\n*PCFileName: \"E.PPD\"\n*OpenUI *PageSize/Size: PickOne\n*DefaultPageSize: A4\n*PageSize A4/A4: \"\"\n*CloseUI: *PageSize\n");
    Write("gen_1000x30", Generate(1000, 30, 10000, 2));
    AddPackageDescriptions();
  }
  // The descriptions of Debian's hp-ppd and cups-filters packages, when they
  // are installed.
  void AddPackageDescriptions() {
    std::vector<std::pair<std::string, std::string>> found;
    for (const char* folder : {"/usr/share/ppd/hp-ppd", "/usr/share/ppd/cupsfilters"}) {
      std::error_code ec;
      for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.size() > 4 && name.compare(name.size() - 4, 4, ".ppd") == 0)
          found.push_back({name.substr(0, name.size() - 4), e.path().string()});
      }
    }
    std::sort(found.begin(), found.end());
    list.insert(list.end(), found.begin(), found.end());
  }
  ~Files() {
    for (const auto& f : list)
      if (f.second.compare(0, folder.size() + 1, folder + "/") == 0) std::remove(f.second.c_str());
    rmdir(folder.c_str());
  }
  void Write(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name + ".ppd";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    list.push_back({name, path});
  }
};

Files& TheFiles() {
  static Files files;
  return files;
}

std::unique_ptr<ZQControlInfo> LoadModel(const std::string& path) {
  int scope = 0, pdl = 0, lang = 0;
  std::unique_ptr<ZQControlInfo> m(new ZQControlInfo(true, false, scope, pdl, lang, false));
  if (m->LoadPrinterDescription(String(path), wxConvISO8859_1) < 0) std::abort();
  m->InitializeAfterLoad();
  return m;
}

void BM_ModelLoad(benchmark::State& state) {
  const std::string& path = TheFiles().list[static_cast<size_t>(state.range(0))].second;
  for (auto _ : state) {
    std::unique_ptr<ZQControlInfo> m = LoadModel(path);
    benchmark::DoNotOptimize(m.get());
  }
  state.SetLabel(TheFiles().list[static_cast<size_t>(state.range(0))].first);
}

void BM_CupsLoad(benchmark::State& state) {
  const std::string& path = TheFiles().list[static_cast<size_t>(state.range(0))].second;
  for (auto _ : state) {
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (!ppd) std::abort();
    ppdMarkDefaults(ppd);
    benchmark::DoNotOptimize(ppdConflicts(ppd));
    ppdClose(ppd);
  }
  state.SetLabel(TheFiles().list[static_cast<size_t>(state.range(0))].first);
}

// Pairs (key, option) to change to, the same for both libraries.
std::vector<std::pair<std::string, std::string>> Changes(ppd_file_t* ppd, unsigned seed) {
  std::vector<std::pair<std::string, std::string>> changes;
  std::vector<std::pair<std::string, std::string>> all;
  for (int g = 0; g < ppd->num_groups; ++g)
    for (int o = 0; o < ppd->groups[g].num_options; ++o) {
      const ppd_option_t& option = ppd->groups[g].options[o];
      for (int c = 0; c < option.num_choices; ++c) all.push_back({option.keyword, option.choices[c].choice});
    }
  std::mt19937 rng(seed);
  for (int n = 0; n < 256 && !all.empty(); ++n) changes.push_back(all[rng() % all.size()]);
  return changes;
}

void BM_ModelCheckedChange(benchmark::State& state) {
  const std::string& path = TheFiles().list[static_cast<size_t>(state.range(0))].second;
  std::unique_ptr<ZQControlInfo> m = LoadModel(path);
  m->CreateMultiJobInfo();
  m->AddJob();
  m->SetSelectedJobs({0});
  m->MergeSelectedJobValues();
  std::vector<String> keys;
  m->GetAllKeys(keys, true);
  std::vector<StringPair> defaults;
  for (const String& k : keys) defaults.push_back(StringPair(k, String()));
  m->GetPPDDefaults(defaults);
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  m->ApplySettings(defaults, false, false, rejected, conflicts);
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  const auto changes = Changes(ppd, 7);
  ppdClose(ppd);
  std::vector<StringPair> pairs;
  for (const auto& c : changes) pairs.push_back(StringPair("*" + String(c.first), String(c.second)));
  size_t i = 0, refused = 0;
  for (auto _ : state) {
    const StringPair& p = pairs[i++ % pairs.size()];
    if (ZQIsConflict(m->SetCurrentValue(p.key, p.value))) {
      ++refused;
      std::vector<StringPair> involved, resolution;
      benchmark::DoNotOptimize(m->CheckConstraints(involved, resolution));
    }
  }
  state.counters["refused"] = benchmark::Counter(static_cast<double>(refused), benchmark::Counter::kAvgIterations);
  state.SetLabel(TheFiles().list[static_cast<size_t>(state.range(0))].first);
}

void BM_CupsCheckedChange(benchmark::State& state) {
  const std::string& path = TheFiles().list[static_cast<size_t>(state.range(0))].second;
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  ppdMarkDefaults(ppd);
  const auto changes = Changes(ppd, 7);
  size_t i = 0, conflicting = 0;
  for (auto _ : state) {
    const auto& c = changes[i++ % changes.size()];
    if (ppdMarkOption(ppd, c.first.c_str(), c.second.c_str()) > 0) ++conflicting;
    benchmark::DoNotOptimize(ppdConflicts(ppd));
  }
  state.counters["conflicting"] =
      benchmark::Counter(static_cast<double>(conflicting), benchmark::Counter::kAvgIterations);
  state.SetLabel(TheFiles().list[static_cast<size_t>(state.range(0))].first);
  ppdClose(ppd);
}

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit;
  // One run per file, named by the file: BM_ModelLoad/<name> beside BM_CupsLoad/<name>.
  const int count = static_cast<int>(TheFiles().list.size());
  const std::pair<const char*, void (*)(benchmark::State&)> kinds[] = {{"BM_ModelLoad", BM_ModelLoad},
                                                                      {"BM_CupsLoad", BM_CupsLoad},
                                                                      {"BM_ModelCheckedChange", BM_ModelCheckedChange},
                                                                      {"BM_CupsCheckedChange", BM_CupsCheckedChange}};
  for (const auto& kind : kinds)
    for (int i = 0; i < count; ++i)
      benchmark::RegisterBenchmark((std::string(kind.first) + "/" + TheFiles().list[size_t(i)].first).c_str(),
                                   kind.second)
          ->Arg(i)
          ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
