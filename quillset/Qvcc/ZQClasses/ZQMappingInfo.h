// Per-job feature mappings carried among a job's key values: the
// set-page-device media and output rows, and the enhanced variable-data page
// mapping. Each keeps a saved copy from which a job can be restored.
#pragma once

#include <map>
#include <vector>

#include "framework/String.h"

// Media rows 00-99: ZQSPD_MediaType_NN, ZQSPD_MediaColor_NN, ZQSPD_PCMID_NN;
// output rows 00-03: ZQSPD_TraySwitch_0N, ZQSPD_OutputBin_0N.
class ZQSPDMappingInfo {
 public:
  ZQSPDMappingInfo() = default;
  virtual ~ZQSPDMappingInfo() = default;

  void Clear(bool withSaved);
  bool SetMediaMapping(int job, const KeyValuePairList& list);
  bool SetOutputMapping(int job, const KeyValuePairList& list);
  bool GetMediaMapping(int job, KeyValuePairList& out) const;
  bool GetOutputMapping(int job, KeyValuePairList& out) const;
  // Reads the rows up to the first incomplete one of each kind; a job that
  // has an entry keeps it.
  void LoadFromKeyValues(int job, const KeyValuePairList& list);
  void Save() { m_saved = m_current; }
  void RestoreJob(int job, bool media);
  void ClearJob(int job);

 private:
  struct Entry {
    KeyValuePairList media;
    KeyValuePairList output;
  };
  std::map<int, Entry> m_current;
  std::map<int, Entry> m_saved;
};

// The row keys of the mapping rows.
void BuildMediaMappingKeys(int row, String& mediaType, String& mediaColor, String& catalogId);
void BuildOutputBinMappingKeys(int row, String& traySwitch, String& outputBin);

class ZQEnDVMappingInfo {
 public:
  struct Entry {
    bool enabled = false;
    int32_t variablePagesPerRecord = 1;
    int32_t totalPagesInRecord = 1;
    std::vector<int32_t> masterPageMap{1};
    std::vector<int32_t> variablePageMap{1};
  };

  ZQEnDVMappingInfo() = default;
  virtual ~ZQEnDVMappingInfo() = default;

  void Clear();
  void RemoveJob(int job) { m_current.erase(job); }
  // The keys are looked up without their "*"; a job that has an entry keeps it.
  void LoadFromKeyValues(int job, const KeyValuePairList& list);
  // False for an empty list; otherwise replaces the job's entry.
  bool SetMapping(int job, const KeyValuePairList& list);
  bool SetEnabled(int job, bool enabled);
  void ResetJob(int job);
  bool GetMapping(int job, KeyValuePairList& out) const;
  void Save() { m_saved = m_current; }
  // Takes back the saved numbers and page maps of that job only.
  void RestoreJob(int job, bool restore);
  const Entry* GetEntry(int job) const;

 private:
  static Entry Parse(const KeyValuePairList& list, bool withoutAsterisk);

  std::map<int, Entry> m_current;
  std::map<int, Entry> m_saved;
};

// Appends the variable-data keys: all five when enabled (page maps only when
// not empty, each number followed by a blank), else "*ZQEnhancedDV" "False".
void BuildDatavaneMappingKeys(bool enabled, int32_t variablePages, int32_t totalPages,
                              const std::vector<int32_t>& masterPages, const std::vector<int32_t>& variableMap,
                              KeyValuePairList& out);
// Appends every token (cut at the separator characters, a blank when none)
// that reads entirely as a decimal integer. Always true.
bool ParsePageList(const String& text, std::vector<int32_t>& out, const String& separators);

// Appends each number in decimal followed by the separator; false (text
// emptied) for an empty list.
bool JoinIntegerList(const std::vector<int32_t>& numbers, String& text, const String& separator);
// Reads the five variable-data keys (without their "*" when stripAsterisks).
// False, outputs untouched, when any of them is missing; a count that is not
// a whole decimal number keeps its output.
bool ReadDatavaneMappingKeys(const KeyValuePairList& list, bool& enabled, int32_t& variablePages,
                             int32_t& totalPages, std::vector<int32_t>& variableMap,
                             std::vector<int32_t>& masterPages, bool stripAsterisks);

// One row of the media mapping: media type, media colour, catalog id.
struct MediaMappingRow {
  String mediaType;
  String mediaColor;
  String catalogId;
  bool operator==(const MediaMappingRow& o) const {
    return mediaType == o.mediaType && mediaColor == o.mediaColor && catalogId == o.catalogId;
  }
};
// Every whole group of three pairs makes a row (values only); an incomplete
// last group is ignored.
void MappingPairsToRows(const std::vector<StringPair>& pairs, std::vector<MediaMappingRow>& rows);
// Appends the three keyed pairs of each row, numbered from 0.
void MappingRowsToPairs(std::vector<StringPair>& pairs, const std::vector<MediaMappingRow>& rows);
