// Mixed-media lists at 100, 1,000 and 10,000 entries or items: each
// benchmark reports its time per run, so the growth between sizes shows how
// an operation scales. BM_AddEntries adds one entry a call, each checked
// against every entry the list holds then.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "BenchMain.h"

namespace {

// Times the adding, reading, validating, merging and comparing of mixed-media entries on data
// built to be accepted, so a refusal ends in an error instead of a misleading time. The test pages
// are odd numbers, which never touch, and the helpers that build them are shared, so two lists or
// texts of one size hold the same pages. Lists the benchmarks make themselves are bound to one
// process-wide set of default entries before anything is added or read. Most set-up stands before
// the timed loop; what stands inside it, such as a fresh list, counts in the result.
typedef std::vector<StringPair> Pairs;

// Default entries of the kinds a job with covers, ranges and inserts offers.
struct Defaults {
  Defaults() {
    Add(MMFrontCover, {{"*ZQMediaType", "Plain"}, {"*ZQMMCover", "PrintFront"}});
    Add(MMBackCover, {{"*ZQMediaType", "Plain"}, {"*ZQMMCover", "PrintFront"}});
    Add(MMPageRange, {{"*ZQMediaType", "*"}, {"*ZQDuplex", "*"}, {"*PageSize", "*"}});
    Add(MMBlankInsert, {{"*ZQMediaType", "Plain"}});
  }
  void Add(int32_t kind, const Pairs& settings) {
    owned.emplace_back(new ZQMMSetting(kind, settings, String(), false, 0));
    // The raw pointer stays good when either vector grows, because growth moves the unique_ptr and
    // not the setting it owns.
    pointers.push_back(owned.back().get());
  }
  std::vector<std::unique_ptr<ZQMMSetting>> owned;
  std::vector<ZQMMSetting*> pointers;
};

Defaults& TheDefaults() {
  // Built on the first call and kept until the program exits, so the pointers handed to BindOwner
  // outlive every list the benchmarks bind.
  static Defaults d;
  return d;
}

Pairs RangeSettings(int n) {
  // Odd n gives Gloss and even n Plain, so neighbouring entries always differ in media.
  return {{"*ZQMediaType", n % 2 ? "Gloss" : "Plain"}, {"*ZQDuplex", "False"}, {"*PageSize", "A4"}};
}

// Page ranges "1", "3", "5", ... with their own media.
void FillRanges(ZQMMRangeList& list, int count) {
  for (int n = 0; n < count; ++n)
    list.AddEntry(MMPageRange, RangeSettings(n), String::Format("%d", 2 * n + 1), true, 1);
}

// "1,3,5,...": count single pages, none touching another.
String SpacedText(int count) {
  // A count of 3 gives "1,3,5"; the comma goes before each number but the first, and a count of 0
  // gives an empty text.
  String text;
  for (int n = 0; n < count; ++n) {
    if (n) text += ",";
    text += String::Format("%d", 2 * n + 1);
  }
  return text;
}

void BM_AddEntries(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // A new list each run makes every run grow from the same start; its construction, binding and
    // destruction are timed too.
    ZQMMRangeList list;
    list.BindOwner(TheDefaults().pointers, nullptr);
    FillRanges(list, count);
    benchmark::DoNotOptimize(list.GetEntryCount());
  }
}
BENCHMARK(BM_AddEntries)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One request adding a tab insert per page of "1-count", each id reported.
void BM_AddTabEntries(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const String text = String::Format("1-%d", count);
  for (auto _ : state) {
    ZQMMRangeList list;
    list.BindOwner(TheDefaults().pointers, nullptr);
    std::vector<int32_t> ids(static_cast<size_t>(count) + 1, 0);
    // Slot 0 tells the call how many ids there is room for and the ids follow it, hence count + 1
    // slots: 101 for 100 tabs.
    ids[0] = count;
    if (!list.AddEntries(MMAnyTab, text, &ids, true)) state.SkipWithError("tabs refused");
    benchmark::DoNotOptimize(list.GetEntryCount());
  }
}
BENCHMARK(BM_AddTabEntries)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadDefinition(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ZQMMRangeList source;
  source.BindOwner(TheDefaults().pointers, nullptr);
  FillRanges(source, count);
  Pairs pairs;
  // Written once outside the loop, so only the reading is timed.
  source.WriteDefinition(pairs, false);
  for (auto _ : state) {
    ZQMMRangeList list;
    list.BindOwner(TheDefaults().pointers, nullptr);
    list.ReadDefinition(pairs);
    benchmark::DoNotOptimize(list.GetEntryCount());
  }
  // One more read, outside the timing, confirms by entry count that the pairs give back what was
  // written.
  ZQMMRangeList check;
  check.BindOwner(TheDefaults().pointers, nullptr);
  check.ReadDefinition(pairs);
  if (check.GetEntryCount() != source.GetEntryCount()) state.SkipWithError("definition read back short");
}
BENCHMARK(BM_ReadDefinition)->Arg(100)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ValidateRangeText(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const String text = SpacedText(count);
  // Left empty, so the text competes with no other range and its own length is what grows.
  const std::vector<String> others;
  ZQMMRange range;
  for (auto _ : state) {
    const int code = range.ValidateRangeText(text, others, String());
    if (code != kRangeValid) state.SkipWithError("text refused");
    benchmark::DoNotOptimize(code);
  }
}
BENCHMARK(BM_ValidateRangeText)->Arg(100)->Arg(1000)->Arg(10000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The same text against one competing text per entry, as a list checks a
// new range against its other entries.
void BM_ValidateAgainstEntries(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<String> others;
  for (int n = 0; n < count; ++n) others.push_back(String::Format("%d", 2 * n + 1));
  ZQMMRange range;
  // The first odd page after the others: with a count of 100 they run from "1" to "199" and this
  // is "201", so no competing text holds it.
  const String text = String::Format("%d", 2 * count + 1);
  for (auto _ : state) {
    const int code = range.ValidateRangeText(text, others, String());
    if (code != kRangeValid) state.SkipWithError("text refused");
    benchmark::DoNotOptimize(code);
  }
}
BENCHMARK(BM_ValidateAgainstEntries)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MergeAndRemovePages(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const String spaced = SpacedText(count);
  String evens;
  // A count of 3 gives "2,4,6", which fills the gaps in "1,3,5": the merge covers pages 1 to 6,
  // and taking the odd pages out again leaves the even ones.
  for (int n = 0; n < count; ++n) evens += String::Format(n ? ",%d" : "%d", 2 * n + 2);
  ZQMMRange range;
  for (auto _ : state) {
    const String merged = range.MergePages(spaced, evens, false);
    const String rest = range.RemovePages(merged, spaced, false);
    benchmark::DoNotOptimize(rest.length());
  }
}
BENCHMARK(BM_MergeAndRemovePages)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Two jobs with the same entries merged into the shared list.
void BM_MergeJobs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ZQMixedMediaSettings settings(nullptr);
  // Both jobs must exist before FillRanges, which dereferences the list GetList returns for each.
  settings.AddJob();
  settings.AddJob();
  for (int job : {0, 1}) FillRanges(*settings.GetList(job), count);
  for (auto _ : state) {
    settings.MergeSelectedJobs({0, 1});
    benchmark::DoNotOptimize(settings.GetSharedList().GetEntryCount());
  }
  // Equal entries of the two jobs must become one, beside one entry the list has of its own: 100 a
  // job gives 101, not 201. The match is exact, so entries piling up over repeated merges would
  // fail it as well.
  if (settings.GetSharedList().GetEntryCount() != static_cast<size_t>(count) + 1)
    state.SkipWithError("merge lost entries");
}
BENCHMARK(BM_MergeJobs)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Two equal lists whose entries stand in opposite orders.
void BM_CompareLists(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ZQMMRangeList a, b;
  a.BindOwner(TheDefaults().pointers, nullptr);
  b.BindOwner(TheDefaults().pointers, nullptr);
  FillRanges(a, count);
  // The test lowers n before the body runs, so n goes from count - 1 to 0: a count of 3 adds pages
  // 5, 3, 1. Media and page come from the same n, which keeps each entry equal to its twin in the
  // other list.
  for (int n = count; n-- > 0;)
    b.AddEntry(MMPageRange, RangeSettings(n), String::Format("%d", 2 * n + 1), true, 1);
  for (auto _ : state) {
    const bool equal = a.IsEqual(b);
    if (!equal) state.SkipWithError("lists differ");
    benchmark::DoNotOptimize(equal);
  }
}
BENCHMARK(BM_CompareLists)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// The BENCHMARK lines register their functions during static initialization, before main runs, so
// none is named here.
int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
