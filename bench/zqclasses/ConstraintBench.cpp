// Constraint checking and resolution on a generated model: hundreds of option
// settings and thousands of constraints, one job selected.
#include <malloc.h>

#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

namespace {

struct Generated {
  std::unique_ptr<ZQControlInfo> model;
  std::vector<StringPair> changes;  // values to try, blocked or not
  size_t constraints = 0;
  size_t bytes = 0;
};

String Key(int i) { return wxString::Format("*ZQGen%03d", i); }
String Option(int j) { return wxString::Format("O%d", j); }

Generated Build(int settings, int options, int constraints, unsigned seed) {
  Generated g;
  const size_t before = mallinfo2().uordblks;
  int scope = 0, pdl = 0, lang = 0;
  g.model.reset(new ZQControlInfo(true, false, scope, pdl, lang, false));
  ZQControlInfo& m = *g.model;
  static const char* const kGroups[] = {"KDMedia", "KDLayout", "KDFinishing", "KDColor", "KDImage"};
  for (int i = 0; i < settings; ++i) {
    auto* c = static_cast<ZQOptionControl*>(
        m.CreateSettingControl(kGroups[i % 5], 1, "", StringPair(Key(i), Key(i)), false));
    c->AddOption(StringPair("None", "None"), false);
    for (int j = 0; j < options; ++j) c->AddOption(StringPair(Option(j), Option(j)), false);
    c->SetDefaultValue(Option(0));
  }
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> setting(0, settings - 1), option(0, options - 1);
  for (int n = 0; n < constraints; ++n) {
    int a = setting(rng), b = setting(rng);
    if (a == b) continue;
    // Current values are O0: constraints from O0 are in force, others are not.
    StringPair from(Key(a), Option(n % 4 == 0 ? 0 : option(rng)));
    StringPair to(Key(b), Option(option(rng)));
    if (m.AddUIConstraint(from, to, n % 3 == 0, 0) == ZQ_OK) ++g.constraints;
  }
  m.CreateMultiJobInfo();
  m.AddJob();
  m.SetSelectedJobs({0});
  m.MergeSelectedJobValues();
  g.bytes = mallinfo2().uordblks - before;
  for (int n = 0; n < 256; ++n) g.changes.push_back(StringPair(Key(setting(rng)), Option(option(rng))));
  return g;
}

Generated& Model() {
  static Generated g = Build(400, 8, 4000, 7);
  return g;
}

void BM_CheckChange(benchmark::State& state) {
  Generated& g = Model();
  size_t i = 0, refused = 0;
  for (auto _ : state) {
    const StringPair& c = g.changes[i++ % g.changes.size()];
    String before;
    g.model->GetCurrentValue(c.key, before);
    ZQResult r = g.model->SetCurrentValue(c.key, c.value);
    if (r < 0)
      ++refused;
    else
      g.model->SetCurrentValue(c.key, before);
    benchmark::DoNotOptimize(r);
  }
  state.counters["refused_share"] = benchmark::Counter(static_cast<double>(refused) / state.iterations());
  state.counters["settings"] = 400;
  state.counters["constraints"] = static_cast<double>(g.constraints);
  state.counters["model_bytes"] = static_cast<double>(g.bytes);
}
BENCHMARK(BM_CheckChange);

void BM_Resolve(benchmark::State& state) {
  Generated& g = Model();
  g.model->SetConstraintSearchBudget(static_cast<uint64_t>(state.range(0)));
  // The refused changes of the generated list.
  std::vector<StringPair> refused;
  for (const StringPair& c : g.changes) {
    bool constrained = false;
    g.model->IsOptionConstrained(c, constrained);
    if (constrained) refused.push_back(c);
  }
  if (refused.empty()) {
    state.SkipWithError("no refused change");
    return;
  }
  size_t i = 0;
  uint64_t tries = 0, cutOff = 0, resolved = 0;
  for (auto _ : state) {
    const StringPair& c = refused[i++ % refused.size()];
    state.PauseTiming();
    g.model->SetCurrentValue(c.key, c.value);  // records the conflict pair
    state.ResumeTiming();
    std::vector<StringPair> conflicts, changes;
    bool ok = g.model->CheckConstraints(conflicts, changes);
    tries += g.model->GetLastConstraintSearchTries();
    cutOff += g.model->WasLastConstraintSearchCutOff() ? 1 : 0;
    resolved += ok && !changes.empty() ? 1 : 0;
    benchmark::DoNotOptimize(changes);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["tries_per_resolution"] = benchmark::Counter(tries / n);
  state.counters["cut_off_share"] = benchmark::Counter(cutOff / n);
  state.counters["resolved_share"] = benchmark::Counter(resolved / n);
}
BENCHMARK(BM_Resolve)->Arg(1000)->Arg(100000);

// No combination clears the conflict: every alternative of the last setting in
// the way blocks every change of the first, so the search runs to its budget.
void BM_ResolveUnsolvable(benchmark::State& state) {
  const int n = 12, k = 4;
  int scope = 0, pdl = 0, lang = 0;
  ZQControlInfo m(true, false, scope, pdl, lang, false);
  auto* target = static_cast<ZQOptionControl*>(
      m.CreateSettingControl("KDMedia", 1, "", StringPair("*ZQTarget", "T"), false));
  target->AddOption(StringPair("Base", "Base"), false);
  target->AddOption(StringPair("Goal", "Goal"), false);
  target->SetDefaultValue("Base");
  for (int i = 0; i < n; ++i) {
    auto* c = static_cast<ZQOptionControl*>(m.CreateSettingControl("KDMedia", 1, "", StringPair(Key(i), Key(i)), false));
    c->AddOption(StringPair("X", "X"), false);
    for (int j = 0; j < k; ++j) c->AddOption(StringPair(Option(j), Option(j)), false);
    c->SetDefaultValue("X");
    m.AddUIConstraint(StringPair(Key(i), "X"), StringPair("*ZQTarget", "Goal"), false, 0);
  }
  for (int a = 0; a < k; ++a)
    for (int b = 0; b < k; ++b) m.AddUIConstraint(StringPair(Key(n - 1), Option(b)), StringPair(Key(0), Option(a)), false, 0);
  m.CreateMultiJobInfo();
  m.AddJob();
  m.SetSelectedJobs({0});
  m.MergeSelectedJobValues();
  m.SetConstraintSearchBudget(static_cast<uint64_t>(state.range(0)));
  uint64_t tries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    m.SetCurrentValue("*ZQTarget", "Goal");
    state.ResumeTiming();
    std::vector<StringPair> conflicts, changes;
    m.CheckConstraints(conflicts, changes);
    tries += m.GetLastConstraintSearchTries();
  }
  state.counters["tries_per_resolution"] = benchmark::Counter(static_cast<double>(tries) / state.iterations());
  state.counters["time_per_try"] = benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResolveUnsolvable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BuildModel(benchmark::State& state) {
  for (auto _ : state) {
    Generated g = Build(static_cast<int>(state.range(0)), 8, static_cast<int>(state.range(0)) * 10, 11);
    state.counters["model_bytes"] = static_cast<double>(g.bytes);
    benchmark::DoNotOptimize(g.model);
  }
}
BENCHMARK(BM_BuildModel)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
