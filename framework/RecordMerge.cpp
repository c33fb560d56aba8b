#include "framework/RecordMerge.h"


namespace zqn_ap_internal_framework {

std::vector<MergedRecord> MergeRecords(const StoredRecords& base, const RecordBodies& mine,
                                       const RecordBodies& theirs) {
  std::unordered_map<RecordId, std::size_t> mineAt, theirsAt;
  // A repeated id counts once, as its first record.
  for (std::size_t i = 0; i < mine.size(); ++i) mineAt.emplace(mine[i].first, i);
  for (std::size_t i = 0; i < theirs.size(); ++i) theirsAt.emplace(theirs[i].first, i);
  const auto baseBody = [&](const RecordId& id) -> const String* {
    auto it = base.find(id);
    return it == base.end() ? nullptr : &it->second;
  };
  std::vector<MergedRecord> merged;
  for (std::size_t i = 0; i < theirs.size(); ++i) {
    const RecordId& id = theirs[i].first;
    if (theirsAt[id] != i) continue;
    const String* was = baseBody(id);
    auto own = mineAt.find(id);
    if (own == mineAt.end()) {
      // Deleted here (kept when changed there since) or never known here.
      if (!was || *was != theirs[i].second) merged.push_back({false, i});
      continue;
    }
    const bool changedHere = !was || *was != mine[own->second].second;
    merged.push_back(changedHere ? MergedRecord{true, own->second} : MergedRecord{false, i});
  }
  for (std::size_t i = 0; i < mine.size(); ++i) {
    const RecordId& id = mine[i].first;
    if (mineAt[id] != i || theirsAt.count(id)) continue;
    // Gone there: new here, or changed here since, stays; else it was deleted there.
    const String* was = baseBody(id);
    if (!was || *was != mine[i].second) merged.push_back({true, i});
  }
  return merged;
}

}  // namespace zqn_ap_internal_framework
