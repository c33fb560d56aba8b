// Job records of 10,000, 20,000 and 40,000 settings: BM_WriteJob writes one
// as XML text (QVJob::WriteXml, then the document saved to a string),
// BM_LoadJob reads the job back from that text (QVJob::ReadXmlText). Each
// reports its time per run, so the growth between sizes shows how the write
// and the load scale.
#include <benchmark/benchmark.h>
#include <wx/sstream.h>

#include "core/xml/XMLJob.h"
#include "quillset/qvmanager/QVJob.h"
#include "BenchMain.h"

namespace {

QVJob JobWithSettings(int count) {
  QVJob job(1, L"id", L"name", L"type", 0);
  KeyValuePairList settings;
  settings.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    settings.push_back(KeyValuePair(wxString::Format(L"*ZQKey%d", i), wxString::Format(L"Value%d", i)));
  job.SetSettings(settings);
  return job;
}

String WriteJob(const QVJob& job) {
  XMLJob doc;
  doc.CreateRoot(L"Jobs");
  job.WriteXml(doc, 0);
  wxStringOutputStream out;
  doc.SaveToStream(out);
  return out.GetString();
}

void BM_WriteJob(benchmark::State& state) {
  const QVJob job = JobWithSettings(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const String text = WriteJob(job);
    benchmark::DoNotOptimize(text.length());
  }
}
BENCHMARK(BM_WriteJob)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_LoadJob(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const String text = WriteJob(JobWithSettings(count));
  for (auto _ : state) {
    QVJob job(0, L"", L"", L"", 0);
    if (!job.ReadXmlText(text, 0) || static_cast<int>(job.m_szSettings.size()) != count) {
      state.SkipWithError("the job did not read back");
      break;
    }
  }
}
BENCHMARK(BM_LoadJob)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
