// The key/value list of one job of a multi-job edit as it goes back to the
// server: the settings worth reporting, with the custom page-size and
// print-size pairs put in after their size keys.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQMultiJobInfo;
class ZQSettingControl;

// Synthetic settings never; with changedOnly only a changed job value (or a
// "ForceSaveBM" / "ForceSaveWrapCover" setting while the job's booklet asks).
bool IsJobSettingReported(const ZQMultiJobInfo& jobs, const ZQSettingControl& setting, int job, bool changedOnly);
// ZQ_FAILED for a job index outside the edit.
ZQResult BuildJobKeyValues(const ZQMultiJobInfo& jobs, int job, KeyValuePairList& out, bool changedOnly);
// Inserts "*CustomPageSize" (or "*CustomPrintSize" for "*ZQPrintSize") after
// the first pair of the size key.
ZQResult NormalizeJobKeyValues(const ZQMultiJobInfo& jobs, KeyValuePairList& list, const String& sizeKey, int job);
bool HasReripChange(const ZQMultiJobInfo& jobs, int job);
void GetChangedKeys(const ZQMultiJobInfo& jobs, std::vector<String>& keys, int job);
