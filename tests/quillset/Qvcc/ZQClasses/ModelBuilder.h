// A small job-settings model for the tests, built through the model's own
// creation and constraint operations.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

namespace zqtest {

inline std::unique_ptr<ZQControlInfo> MakeModel(int scope = 0, bool convert = true, bool bidi = false) {
  // Scope, conversion and bidi are the parts a test can choose; the rest is fixed, so two models
  // built with the same arguments start out alike.
  int pdl = 0, lang = 0;
  return std::unique_ptr<ZQControlInfo>(new ZQControlInfo(convert, bidi, scope, pdl, lang, false));
}

inline ZQOptionControl* AddOptions(ZQControlInfo& m, const char* key, const char* group,
                                   std::initializer_list<const char*> options, const char* flags = "") {
  // The cast is unchecked: kind 1 has to give an option control here, just as kind 3 has to give a
  // value control in AddValue.
  auto* c = static_cast<ZQOptionControl*>(m.CreateSettingControl(group, 1, flags, StringPair(key, key), false));
  if (!c) return nullptr;
  for (const char* o : options) c->AddOption(StringPair(o, o), false);
  // The first option becomes both default and current value; with an empty list neither is set.
  if (options.size()) {
    c->SetDefaultValue(*options.begin());
    c->SetCurrentValue(*options.begin());
  }
  return c;
}

inline ZQValueControl* AddValue(ZQControlInfo& m, const char* key, const char* group, int minimum, int maximum) {
  auto* c = static_cast<ZQValueControl*>(m.CreateSettingControl(group, 3, "", StringPair(key, key), false));
  if (c) c->SetLimits(minimum, maximum);
  return c;
}

// One job, selected and merged, so that values are checked against constraints.
inline void StartJob(ZQControlInfo& m) {
  m.CreateMultiJobInfo();
  m.AddJob();
  // The selection has to be in place before the merge, which works on the selected jobs.
  m.SetSelectedJobs({0});
  m.MergeSelectedJobValues();
}

// Two jobs, both selected and merged.
inline void StartTwoJobs(ZQControlInfo& m) {
  m.CreateMultiJobInfo();
  m.AddJob();
  m.AddJob();
  m.SetSelectedJobs({0, 1});
  m.MergeSelectedJobValues();
}

inline String JobValue(ZQControlInfo& m, int job, const char* key) {
  StringPair p{String(key), String()};
  // The result code is dropped, so a failed read shows up only through the text left in the pair.
  m.GetJobValue(job, p);
  return p.value;
}

inline String Current(const ZQControlInfo& m, const char* key) {
  String v;
  m.GetCurrentValue(key, v);
  return v;
}

}  // namespace zqtest
