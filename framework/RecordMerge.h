// The merge behind every file that two sessions may both write: each keeps
// what it last read or wrote of the file (the base), holds its own records
// (mine), and merges with what the file holds when it writes (theirs).
// Records are told apart by an id; a record's body is its content as written,
// so equal bodies are the same record.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/StoredRecords.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

// Ids of records known by a key that may repeat (a list kept as repeated
// keys): the key itself, and for its n-th repetition the key and n.
class RecordIds {
 public:
  RecordId Next(const std::wstring& key) {
    const int n = ++m_seen[key];
    return n == 1 ? key : key + L"\n" + std::to_wstring(n);
  }

 private:
  std::unordered_map<std::wstring, int> m_seen;
};

struct MergedRecord {
  bool mine;          // taken from mine, else from theirs
  std::size_t index;  // its position there
};

// The records to write: a record this session changed, added or deleted
// (mine differs from the base) goes as mine says; any other goes as theirs
// says, so that the other session's additions, changes and deletions stay. A
// record both deleted here and changed there stays as changed there. Theirs
// keep their order, with the records new here after them in their order.
std::vector<MergedRecord> MergeRecords(const StoredRecords& base, const RecordBodies& mine,
                                       const RecordBodies& theirs);

}  // namespace zqn_ap_internal_framework
