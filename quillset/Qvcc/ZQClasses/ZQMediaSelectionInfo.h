// Per-job settings of slip sheets, cover pages and pad back covers. Stored in
// the settings form ("*PageSize"), they travel among the job's key values
// without the "*" and behind the record's prefix ("SlipSheet_PageSize").
#pragma once

#include <map>

#include "framework/String.h"

class ZQControlInfo;

class ZQMediaSelectionInfo {
 public:
  explicit ZQMediaSelectionInfo(const ZQControlInfo* owner) : m_pOwner(owner) {}
  virtual ~ZQMediaSelectionInfo() = default;
  virtual String GetPrefix() const = 0;

  // Stores the decoded prefixed pairs unless the job has a list already.
  void SetSelection(int job, const KeyValuePairList& keyValues);
  bool SetSettings(int job, const KeyValuePairList& list);
  bool GetSettings(int job, KeyValuePairList& out) const;
  void RemoveSettings(int job) { m_main.erase(job); }
  void ClearSettings(int job);
  void Clear(bool withLookup);
  void RebuildLookup() { m_lookup = m_main; }
  void RestoreFromLookup(int job, bool restore);
  void EncodeForJob(KeyValuePairList& list) const;
  void DecodeFromJob(KeyValuePairList& list) const;
  void AddPrefix(KeyValuePairList& list) const;
  void StripPrefix(KeyValuePairList& list) const;
  // The pairs whose key begins with the prefix.
  void FilterPrefixed(const KeyValuePairList& list, KeyValuePairList& out) const;
  static void RemoveUnsetValues(KeyValuePairList& list);

 private:
  const ZQControlInfo* m_pOwner;
  std::map<int, KeyValuePairList> m_main;
  std::map<int, KeyValuePairList> m_lookup;
};

class ZQSlipSheetInfo : public ZQMediaSelectionInfo {
 public:
  using ZQMediaSelectionInfo::ZQMediaSelectionInfo;
  String GetPrefix() const override { return L"SlipSheet_"; }
};

class ZQCoverPageInfo : public ZQMediaSelectionInfo {
 public:
  using ZQMediaSelectionInfo::ZQMediaSelectionInfo;
  String GetPrefix() const override { return L"CoverPage_"; }
};

// The same design with the prefix "PadCover_": no size-catalog rewrite, and
// the custom size and paper-catalog keys pass as any other key.
class ZQPadBackCoverInfo {
 public:
  explicit ZQPadBackCoverInfo(const ZQControlInfo* owner) : m_pOwner(owner) {}
  virtual ~ZQPadBackCoverInfo() = default;
  String GetPrefix() const { return L"PadCover_"; }

  void SetSelection(int job, const KeyValuePairList& keyValues);
  bool SetSettings(int job, const KeyValuePairList& list);
  bool GetSettings(int job, KeyValuePairList& out) const;
  void RemoveSettings(int job) { m_main.erase(job); }
  void ClearSettings(int job);
  void Clear(bool withLookup);
  void RebuildLookup() { m_lookup = m_main; }
  void RestoreFromLookup(int job, bool restore);
  void EncodeForJob(KeyValuePairList& list) const;
  void DecodeFromJob(KeyValuePairList& list) const;
  void AddPrefix(KeyValuePairList& list) const;
  void StripPrefix(KeyValuePairList& list) const;
  void FilterPrefixed(const KeyValuePairList& list, KeyValuePairList& out) const;
  static void RemoveUnsetValues(KeyValuePairList& list);

 private:
  const ZQControlInfo* m_pOwner;
  std::map<int, KeyValuePairList> m_main;
  std::map<int, KeyValuePairList> m_lookup;
};
