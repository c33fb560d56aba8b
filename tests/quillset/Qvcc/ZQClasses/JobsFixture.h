// The small production printer of the job, list and template tests.
#pragma once

#include <memory>
#include <ostream>

#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

namespace zqtest {

inline std::unique_ptr<ZQControlInfo> JobsPrinter(int scope = 0, bool bidi = false) {
  ModelOptions o;
  o.scope = scope;
  o.bidi = bidi;
  o.convert = true;
  o.initialize = true;
  ZQResult r = ZQ_FAILED;
  auto m = LoadFixture("ppd/jobs_printer.ppd", o, &r);
  return r == ZQ_OK ? std::move(m) : nullptr;
}

// The production printer with mixed media, in the server's scope.
inline std::unique_ptr<ZQControlInfo> MixedMediaPrinter() {
  ModelOptions o;
  o.initialize = true;
  o.scope = 2;
  return LoadFixture("mixedmedia/facade.ppd", o);
}

// Jobs added one by one, then selected and merged.
inline void StartJobs(ZQControlInfo& m, int count, const std::vector<int>& selected) {
  m.CreateMultiJobInfo();
  for (int i = 0; i < count; ++i) m.AddJob();
  m.SetSelectedJobs(selected);
  m.MergeSelectedJobValues();
}

inline String JobValue(const ZQControlInfo& m, int job, const char* key) {
  StringPair p(key);
  m.GetJobValue(job, p);
  return p.value;
}

inline const KeyValuePair* FindIn(const KeyValuePairList& list, const char* key) {
  for (const KeyValuePair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

inline int CountIn(const KeyValuePairList& list, const char* key) {
  int n = 0;
  for (const KeyValuePair& p : list) n += p.key == key;
  return n;
}

}  // namespace zqtest
