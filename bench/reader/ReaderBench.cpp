// Loading a printer description and one checked setting change, beside the
// CUPS PPD library on the same files, in one run.
//
// What a host pays for a load: LoadPrinterDescription with the converter a
// server record passes (MakeTextConverter of the server's locale) plus
// InitializeAfterLoad, against ppdOpenFile + ppdMarkDefaults + ppdConflicts.
// A checked change: the model's SetCurrentValue (which tests the value's
// constraints; a refused value is then resolved by CheckConstraints) against
// ppdMarkOption + ppdConflicts. Heap: what one loaded model holds against
// CUPS's ppd_file_t with its marks, as mallinfo2 deltas after a first load
// has built the per-process tables. The heap is measured in a child process
// without the allocator's per-thread cache: blocks in that cache count as in
// use, so a load that takes its blocks from what an earlier load freed
// would seem to hold nothing.
//
// With no arguments the program prints one table: per file the times and
// their ratio (model / CUPS), measured in interleaved rounds of thread CPU
// time, the heap of each, and the checked change; then the median and the
// worst ratio over the descriptions of the printer packages (marks: a median
// load of at most 0.5x and none above 0.7x, no heap above CUPS's), the same
// with the project's fixtures, and the generated minimal description's load
// against CUPS's (the generated files are listed apart). Options:
//   --rounds=N           rounds of the interleaved timing (default 11)
//   --locale=L           the server locale whose converter is passed (en)
//   --only=TEXT          files whose name contains TEXT
//   --profile=TEXT:N     N model loads of the first such file and nothing
//                        else (for callgrind or perf); --profile=cups:TEXT:N
//                        the same with CUPS; --profile=hold:TEXT:N keeps
//                        the N models loaded together (for a heap profile);
//                        --profile=change:[cups:]TEXT:N makes N checked changes
//   --benchmark_...      Google Benchmark runs of BM_ModelLoad/<file>,
//                        BM_CupsLoad/<file>, BM_ModelCheckedChange/<file>
//                        and BM_CupsCheckedChange/<file> instead of the table
#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "quillset/qvmanager/QVServer.h"

namespace {

// A description with the maker's keywords, settings x options large, and
// `constraints` constraint lines. CUPS reads it as an ordinary description:
// the maker's lines are comments to it.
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

struct File {
  std::string name;
  std::string path;
  bool generated = false;  // listed apart from the ratios' median and worst
  bool packaged = false;   // a printer package's description
};

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() > n && s.compare(s.size() - n, n, tail) == 0;
}

// False when only files on disk are needed; the large generated files only
// with g_generateLarge.
bool g_generate = true, g_generateLarge = true;

struct Files {
  std::vector<File> list;
  std::string folder;

  Files() {
    char name[] = "/tmp/zqreader_bench_XXXXXX";
    if (!mkdtemp(name)) std::abort();
    folder = name;
    // The project's fixtures, then the printer packages' descriptions.
    Add(QV_FIXTURES_DIR, true, false);
    for (const char* f : {"/usr/share/ppd/hp-ppd", "/usr/share/ppd/cupsfilters"}) Add(f, false, true);
    if (!g_generate) return;
    Write("minimal", "*PPD-Adobe: \"4.3\"\n*PCFileName: \"E.PPD\"\n*OpenUI *PageSize/Size: PickOne\n"
                     "*DefaultPageSize: A4\n*PageSize A4/A4: \"\"\n*CloseUI: *PageSize\n");
    if (!g_generateLarge) return;
    Write("gen_200x20", Generate(200, 20, 2000, 1));
    Write("gen_1000x30", Generate(1000, 30, 10000, 2));
  }
  void Add(const std::string& root, bool relativeNames, bool packaged) {
    std::vector<File> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
      const std::string path = e.path().string();
      if (!e.is_regular_file() || !EndsWith(path, ".ppd")) continue;
      std::string name = relativeNames ? path.substr(root.size() + 1) : e.path().filename().string();
      found.push_back({name.substr(0, name.size() - 4), path, false, packaged});
    }
    std::sort(found.begin(), found.end(), [](const File& a, const File& b) { return a.name < b.name; });
    list.insert(list.end(), found.begin(), found.end());
  }
  ~Files() {
    for (const File& f : list)
      if (f.generated) std::remove(f.path.c_str());
    rmdir(folder.c_str());
  }
  void Write(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name + ".ppd";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    list.push_back({name, path, true});
  }
};

Files& TheFiles() {
  static Files files;
  return files;
}

String g_locale = L"en";

// The converter the server record makes for the model's description.
const wxMBConv& Converter() {
  static std::unique_ptr<wxMBConv> converter;
  if (!converter) converter.reset(MakeTextConverter(g_locale));
  return *converter;
}

// The model as a server record makes it for a host that is not the driver.
// The path is the host's text, made before the timing as CUPS's is.
std::unique_ptr<ZQControlInfo> LoadModel(const String& path) {
  int scope = 0, pdl = 0, lang = 0;
  std::unique_ptr<ZQControlInfo> m(new ZQControlInfo(true, true, scope, pdl, lang, false));
  if (m->LoadPrinterDescription(path, Converter()) < 0) std::abort();
  m->InitializeAfterLoad();
  return m;
}

ppd_file_t* LoadCups(const std::string& path) {
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  if (!ppd) return nullptr;
  ppdMarkDefaults(ppd);
  benchmark::DoNotOptimize(ppdConflicts(ppd));
  return ppd;
}

// Pairs (key, option) to change to, the same for both libraries.
std::vector<std::pair<std::string, std::string>> Changes(ppd_file_t* ppd, unsigned seed) {
  std::vector<std::pair<std::string, std::string>> changes, all;
  for (int g = 0; g < ppd->num_groups; ++g)
    for (int o = 0; o < ppd->groups[g].num_options; ++o) {
      const ppd_option_t& option = ppd->groups[g].options[o];
      for (int c = 0; c < option.num_choices; ++c) all.push_back({option.keyword, option.choices[c].choice});
    }
  std::mt19937 rng(seed);
  for (int n = 0; n < 256 && !all.empty(); ++n) changes.push_back(all[rng() % all.size()]);
  return changes;
}

// A model with one selected job at its defaults, and the changes to make.
struct ChangeModel {
  std::unique_ptr<ZQControlInfo> model;
  std::vector<StringPair> pairs;
  size_t next = 0, refused = 0;

  explicit ChangeModel(const std::string& path) : model(LoadModel(String(path))) {
    ZQControlInfo& m = *model;
    m.CreateMultiJobInfo();
    m.AddJob();
    m.SetSelectedJobs({0});
    m.MergeSelectedJobValues();
    std::vector<String> keys;
    m.GetAllKeys(keys, true);
    std::vector<StringPair> defaults;
    for (const String& k : keys) defaults.push_back(StringPair(k, String()));
    m.GetPPDDefaults(defaults);
    std::vector<StringPair> rejected;
    std::map<String, std::vector<StringPair>> conflicts;
    m.ApplySettings(defaults, false, false, rejected, conflicts);
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (ppd) {
      for (const auto& c : Changes(ppd, 7)) pairs.push_back(StringPair("*" + String(c.first), String(c.second)));
      ppdClose(ppd);
    }
  }
  void Change() {
    const StringPair& p = pairs[next++ % pairs.size()];
    if (ZQIsConflict(model->SetCurrentValue(p.key, p.value))) {
      ++refused;
      std::vector<StringPair> involved, resolution;
      benchmark::DoNotOptimize(model->CheckConstraints(involved, resolution));
    }
  }
};

struct CupsChanges {
  ppd_file_t* ppd;
  std::vector<std::pair<std::string, std::string>> changes;
  size_t next = 0;

  explicit CupsChanges(const std::string& path) : ppd(LoadCups(path)) {
    if (ppd) changes = Changes(ppd, 7);
  }
  ~CupsChanges() {
    if (ppd) ppdClose(ppd);
  }
  void Change() {
    const auto& c = changes[next++ % changes.size()];
    ppdMarkOption(ppd, c.first.c_str(), c.second.c_str());
    benchmark::DoNotOptimize(ppdConflicts(ppd));
  }
};

// ---- Google Benchmark runs ----

const File& FileOf(const benchmark::State& state) { return TheFiles().list[static_cast<size_t>(state.range(0))]; }

void BM_ModelLoad(benchmark::State& state) {
  const String path(FileOf(state).path);
  for (auto _ : state) benchmark::DoNotOptimize(LoadModel(path).get());
  state.SetLabel(FileOf(state).name);
}

void BM_CupsLoad(benchmark::State& state) {
  for (auto _ : state) {
    ppd_file_t* ppd = LoadCups(FileOf(state).path);
    if (!ppd) std::abort();
    ppdClose(ppd);
  }
  state.SetLabel(FileOf(state).name);
}

void BM_ModelCheckedChange(benchmark::State& state) {
  ChangeModel m(FileOf(state).path);
  if (m.pairs.empty()) return state.SkipWithError("no options");
  for (auto _ : state) m.Change();
  state.counters["refused"] = benchmark::Counter(static_cast<double>(m.refused), benchmark::Counter::kAvgIterations);
  state.SetLabel(FileOf(state).name);
}

void BM_CupsCheckedChange(benchmark::State& state) {
  CupsChanges c(FileOf(state).path);
  if (c.changes.empty()) return state.SkipWithError("no options");
  for (auto _ : state) c.Change();
  state.SetLabel(FileOf(state).name);
}

// ---- The side-by-side table ----

double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Seconds per call of f, over n calls.
template <typename F>
double Time(size_t n, F&& f) {
  const double start = ThreadSeconds();
  for (size_t i = 0; i < n; ++i) f();
  return (ThreadSeconds() - start) / static_cast<double>(n);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Calls of f that take about `seconds`, at least one. A call is timed warm:
// the first call pays for cold caches and first-use set-up, and timed alone it
// made the samples of a small file a few calls long, each then mostly its
// first, cold call.
template <typename F>
size_t Calls(double seconds, F&& f) {
  f();
  const double once = Time(4, f);
  return std::max<size_t>(1, static_cast<size_t>(seconds / std::max(once, 1e-9)));
}

struct Row {
  const File* file;
  bool cupsReads = false;
  double modelLoad = 0, cupsLoad = 0, modelChange = 0, cupsChange = 0;
  size_t modelHeap = 0, cupsHeap = 0;
  double LoadRatio() const { return modelLoad / cupsLoad; }
  double HeapRatio() const { return static_cast<double>(modelHeap) / static_cast<double>(cupsHeap); }
  double ChangeRatio() const { return cupsChange > 0 ? modelChange / cupsChange : 0; }
};

void MeasureHeap(Row& row) {
  const std::string& path = row.file->path;
  // A first load builds what the process keeps for every model.
  const String modelPath(path);
  LoadModel(modelPath).reset();
  size_t before = HeapInUse();
  std::unique_ptr<ZQControlInfo> model = LoadModel(modelPath);
  row.modelHeap = HeapInUse() - before;
  model.reset();
  ppdClose(LoadCups(path));
  before = HeapInUse();
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  ppdMarkDefaults(ppd);
  row.cupsHeap = HeapInUse() - before;
  ppdClose(ppd);
}

void MeasureTimes(std::vector<Row>& rows, int rounds) {
  const double sample = 0.004;  // seconds of work per sample
  // Loads first, with nothing else loaded, in rounds over every file.
  std::vector<std::vector<double>> ml(rows.size()), cl(rows.size());
  std::vector<size_t> nml(rows.size()), ncl(rows.size());
  std::vector<String> modelPaths;
  for (const Row& row : rows) modelPaths.push_back(String(row.file->path));
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& path = rows[i].file->path;
    nml[i] = Calls(sample, [&] { LoadModel(modelPaths[i]); });
    ncl[i] = Calls(sample, [&] { ppdClose(LoadCups(path)); });
  }
  for (int r = 0; r < rounds; ++r) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string& path = rows[i].file->path;
      // The order alternates between rounds, so neither side always runs warm.
      auto model = [&] { ml[i].push_back(Time(nml[i], [&] { LoadModel(modelPaths[i]); })); };
      auto other = [&] { cl[i].push_back(Time(ncl[i], [&] { ppdClose(LoadCups(path)); })); };
      if (r % 2) {
        model();
        other();
      } else {
        other();
        model();
      }
    }
  }
  // Then the changes, one file's model and CUPS file at a time.
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].modelLoad = Median(ml[i]);
    rows[i].cupsLoad = Median(cl[i]);
    ChangeModel model(rows[i].file->path);
    CupsChanges cups(rows[i].file->path);
    if (model.pairs.empty() || cups.changes.empty()) continue;
    const size_t nm = Calls(sample, [&] { model.Change(); }), nc = Calls(sample, [&] { cups.Change(); });
    std::vector<double> mc, cc;
    for (int r = 0; r < rounds; ++r) {
      mc.push_back(Time(nm, [&] { model.Change(); }));
      cc.push_back(Time(nc, [&] { cups.Change(); }));
    }
    rows[i].modelChange = Median(mc);
    rows[i].cupsChange = Median(cc);
  }
}

void Summary(const char* what, std::vector<double> ratios, double medianMark, double worstMark) {
  if (ratios.empty()) return;
  const double median = Median(ratios), worst = *std::max_element(ratios.begin(), ratios.end());
  std::printf("%-26s median %.3fx%s  worst %.3fx%s\n", what, median,
              medianMark > 0 ? (median <= medianMark ? " (mark met)" : " (MARK MISSED)") : "", worst,
              worstMark > 0 ? (worst <= worstMark ? " (mark met)" : " (MARK MISSED)") : "");
}

// The files of the run that CUPS reads, in the list's order.
std::vector<Row> ReadableRows(const std::string& only, bool report) {
  std::vector<Row> rows;
  for (const File& f : TheFiles().list) {
    if (!only.empty() && f.name.find(only) == std::string::npos) continue;
    Row row;
    row.file = &f;
    ppd_file_t* ppd = ppdOpenFile(f.path.c_str());
    row.cupsReads = ppd != nullptr;
    if (ppd) ppdClose(ppd);
    if (row.cupsReads)
      rows.push_back(row);
    else if (report)
      std::printf("%s: CUPS cannot read it; left out\n", f.name.c_str());
  }
  return rows;
}

// The child's part: one line of heap figures a file, in the rows' order.
int PrintHeapRows(const std::string& only) {
  for (Row& row : ReadableRows(only, false)) {
    MeasureHeap(row);
    std::printf("%zu %zu\n", row.modelHeap, row.cupsHeap);
  }
  return 0;
}

// Runs this program again with --heap-rows and the allocator's per-thread
// cache off, and reads its figures into the rows; false when it fails.
bool MeasureHeapApart(std::vector<Row>& rows, const std::string& only, const std::string& locale) {
  int out[2];
  if (pipe(out) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(out[0]);
    dup2(out[1], STDOUT_FILENO);
    close(out[1]);
    const char* had = std::getenv("GLIBC_TUNABLES");
    std::string tunables = std::string(had && *had ? std::string(had) + ":" : "") + "glibc.malloc.tcache_count=0";
    setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    std::string onlyArg = "--only=" + only, localeArg = "--locale=" + locale;
    char* args[] = {const_cast<char*>("zqreader_bench"), const_cast<char*>("--heap-rows"), &onlyArg[0], &localeArg[0],
                    nullptr};
    execv("/proc/self/exe", args);
    _exit(127);
  }
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  size_t read = 0;
  if (in) {
    for (Row& row : rows)
      if (std::fscanf(in, "%zu %zu", &row.modelHeap, &row.cupsHeap) == 2) ++read;
    std::fclose(in);
  } else {
    close(out[0]);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return read == rows.size() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int PrintTable(int rounds, const std::string& only) {
  std::vector<Row> rows = ReadableRows(only, true);
  if (!MeasureHeapApart(rows, only, g_locale.ToStdString())) {
    std::fprintf(stderr, "the heap could not be measured in a child process\n");
    return 1;
  }
  MeasureTimes(rows, rounds);
  std::printf("Converter: the server record's for locale \"%s\"; %d interleaved rounds, thread CPU time; heap "
              "without the allocator's thread cache.\n",
              g_locale.ToStdString().c_str(), rounds);
  std::printf("%-44s %9s %9s %6s | %8s %8s %6s | %8s %8s %6s\n", "description", "model us", "CUPS us", "ratio",
              "model KB", "CUPS KB", "ratio", "model ns", "CUPS ns", "ratio");
  std::vector<double> load, heap, change, packagedLoad, packagedHeap;
  size_t largestFixture = 0;
  const Row* largest = nullptr;
  const Row* minimal = nullptr;
  for (const Row& r : rows) {
    std::printf("%-44s %9.1f %9.1f %6.3f | %8.1f %8.1f %6.3f | %8.0f %8.0f %6.3f%s\n", r.file->name.c_str(),
                r.modelLoad * 1e6, r.cupsLoad * 1e6, r.LoadRatio(), r.modelHeap / 1024.0, r.cupsHeap / 1024.0,
                r.HeapRatio(), r.modelChange * 1e9, r.cupsChange * 1e9, r.ChangeRatio(),
                r.file->generated ? "  (generated)" : "");
    if (r.file->generated) {
      if (r.file->name == "minimal") minimal = &r;
      continue;
    }
    load.push_back(r.LoadRatio());
    heap.push_back(r.HeapRatio());
    if (r.file->packaged) {
      packagedLoad.push_back(r.LoadRatio());
      packagedHeap.push_back(r.HeapRatio());
    }
    if (r.cupsChange > 0) change.push_back(r.ChangeRatio());
    if (r.file->path.compare(0, std::strlen(QV_FIXTURES_DIR), QV_FIXTURES_DIR) == 0 &&
        std::filesystem::file_size(r.file->path) > largestFixture) {
      largestFixture = std::filesystem::file_size(r.file->path);
      largest = &r;
    }
  }
  std::printf("Over %zu descriptions of the printer packages:\n", packagedLoad.size());
  Summary("load time (model/CUPS)", packagedLoad, 0.5, 0.7);
  Summary("heap (model/CUPS)", packagedHeap, 0, 1.0);
  std::printf("Over %zu descriptions of the printer packages and the fixtures:\n", load.size());
  Summary("load time (model/CUPS)", load, 0, 0);
  Summary("heap (model/CUPS)", heap, 0, 0);
  Summary("checked change (model/CUPS)", change, 0, 0.25);
  if (minimal)
    std::printf("minimal description: %.1f us against CUPS's %.1f us%s\n", minimal->modelLoad * 1e6,
                minimal->cupsLoad * 1e6, minimal->LoadRatio() <= 1.0 ? " (mark met)" : " (MARK MISSED)");
  if (largest)
    std::printf("largest fixture %s: the model holds %.1f KB%s\n", largest->file->name.c_str(),
                largest->modelHeap / 1024.0, largest->modelHeap < 2u * 1024 * 1024 ? " (under 2 MB)" : " (2 MB OR MORE)");
  return 0;
}

__attribute__((noinline)) int Profile(std::string spec) {
  const bool hold = spec.rfind("hold:", 0) == 0;
  if (hold) spec = spec.substr(5);
  const bool change = spec.rfind("change:", 0) == 0;
  if (change) spec = spec.substr(7);
  const bool cups = spec.rfind("cups:", 0) == 0;
  if (cups) spec = spec.substr(5);
  const size_t colon = spec.rfind(':');
  const std::string name = spec.substr(0, colon);
  const long loads = colon == std::string::npos ? 1000 : std::atol(spec.c_str() + colon + 1);
  for (const File& f : TheFiles().list) {
    if (f.name.find(name) == std::string::npos) continue;
    if (change) {
      // Checked changes on one loaded model (or CUPS file).
      if (cups) {
        CupsChanges c(f.path);
        for (long i = 0; i < loads && !c.changes.empty(); ++i) c.Change();
      } else {
        ChangeModel m(f.path);
        for (long i = 0; i < loads && !m.pairs.empty(); ++i) m.Change();
      }
      return 0;
    }
    const String path(f.path);
    if (hold) {
      // The models stay loaded together, for a heap profiler's peak.
      std::vector<std::unique_ptr<ZQControlInfo>> models;
      for (long i = 0; i < loads; ++i) models.push_back(LoadModel(path));
      return 0;
    }
    for (long i = 0; i < loads; ++i) {
      if (cups)
        ppdClose(LoadCups(f.path));
      else
        benchmark::DoNotOptimize(LoadModel(path).get());
    }
    return 0;
  }
  std::fprintf(stderr, "no file named like %s\n", name.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit;
  int rounds = 11;
  std::string only, profile;
  bool google = false, heapRows = false;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::atoi(a.c_str() + 9));
    else if (a.rfind("--locale=", 0) == 0) g_locale = String(a.substr(9));
    else if (a.rfind("--only=", 0) == 0) only = a.substr(7);
    else if (a.rfind("--profile=", 0) == 0) profile = a.substr(10);
    else if (a == "--heap-rows") heapRows = true;
    else {
      google = google || a.rfind("--benchmark_", 0) == 0;
      rest.push_back(argv[i]);
    }
  }
  if (!profile.empty()) {
    // The generated files only when asked for, made before the profiled part.
    g_generate = profile.find("gen_") != std::string::npos || profile.find("minimal") != std::string::npos;
    g_generateLarge = profile.find("gen_") != std::string::npos;
    TheFiles();
    return Profile(profile);
  }
  if (heapRows) return PrintHeapRows(only);
  if (!google) return PrintTable(rounds, only);
  const int count = static_cast<int>(TheFiles().list.size());
  const std::pair<const char*, void (*)(benchmark::State&)> kinds[] = {{"BM_ModelLoad", BM_ModelLoad},
                                                                      {"BM_CupsLoad", BM_CupsLoad},
                                                                      {"BM_ModelCheckedChange", BM_ModelCheckedChange},
                                                                      {"BM_CupsCheckedChange", BM_CupsCheckedChange}};
  for (const auto& kind : kinds)
    for (int i = 0; i < count; ++i)
      benchmark::RegisterBenchmark((std::string(kind.first) + "/" + TheFiles().list[size_t(i)].name).c_str(),
                                   kind.second)
          ->Arg(i)
          ->Unit(benchmark::kMicrosecond);
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
