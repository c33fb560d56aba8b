/*
 * Decides from plain state values which range modes are open, and reads the selected jobs for a
 * shared value. RangeOptionState yields the 0 to 2 states that RangeModesOf combines.
 */
#include "quillset/ui/mixedmedia/PageSheetsRangeRules.h"

#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"

namespace qvmm {

int RangeOptionState(const String& value, const String& offValue, int hostKind) {
  if (value.empty()) return hostKind == kHostDW || hostKind == kHostServerPresetExplicit ? 1 : 0;
  return value.IsSameAs(offValue, false) ? 1 : 2;
}

RangeModes RangeModesOf(bool variableData, bool imposed, int nUpState, int bookletState) {
  RangeModes m;
  m.variableData = variableData;
  // Sheets win over pages: states 2 and 1 open sheets, 1 and 1 without imposition open pages, 0
  // and 1 neither.
  m.sheets = nUpState == 2 || bookletState == 2 || imposed;
  m.pages = !m.sheets && nUpState != 0 && bookletState != 0;
  if (variableData) m.pages = m.sheets = false;
  return m;
}

String CommonJobValue(const ZQControlInfo& model, const String& key) {
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  auto valueOf = [&](int job) {
    StringPair p(key, String());
    model.GetJobValue(job, p);
    return p.value;
  };
  // With no job selected the model's current value stands in.
  if (jobs.empty()) {
    String v;
    model.GetCurrentValue(key, v);
    return v;
  }
  const String first = valueOf(jobs[0]);
  for (size_t i = 1; i < jobs.size(); ++i)
    if (!valueOf(jobs[i]).IsSameAs(first, false)) return String();
  return first;
}

}  // namespace qvmm
