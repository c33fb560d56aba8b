// The records of a file that two sessions may both write, as the merge
// (framework/RecordMerge.h) takes them: a header of its own, so that a class
// keeping what it last read of such a file does not bring in the merge.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/String.h"

namespace zqn_ap_internal_framework {

using RecordId = std::wstring;
using RecordBodies = std::vector<std::pair<RecordId, String>>;  // (id, body), in the file's order
using StoredRecords = std::unordered_map<RecordId, String>;       // body by id

}  // namespace zqn_ap_internal_framework
