// The settings-summary panels' contents: a label column of headings with
// their rows and a value list, filled from a session's settings model or from
// the label/value pairs a host supplies. The panel window implements
// QVSummaryPanel; QVSummaryData keeps the same contents as plain data.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

struct KeyValueArray;
class QVUIConfig;
class ZQControlInfo;

// What the filling asks of a panel.
class QVSummarySink {
 public:
  virtual ~QVSummarySink();
  // A heading with its entries (option, display text) in the label column.
  virtual void InsertRow(const StringPair& heading, const std::vector<StringPair>& entries, bool flag) = 0;
  virtual void AddColumn(const String& header) = 0;
  // Column 0 first inserts the value row at the position (at the end when
  // the position is past it).
  virtual void SetCell(int row, int column, const std::vector<String>& texts) = 0;
  virtual void UpdateLayout() = 0;
  // 0 or less: the header's own width plus 2.
  virtual void SetLabelColumnWidth(int32_t width) = 0;
};

// The summary panel window.
class QVSummaryPanel : public QVSummarySink {
 public:
  // True when a row that shows the pair's setting changed.
  virtual bool UpdateSettingRows(const StringPair& pair) = 0;
  // Whether the panel's keys carry a leading "*".
  virtual bool UsesSettingKeys() const = 0;
};

// The session's part in a summary of its job.
class QVSummarySource {
 public:
  virtual ~QVSummarySource();
  // The option names of the key's control, without check boxes and radio
  // buttons.
  virtual void GetControlOptions(const String& key, std::vector<String>& options) const = 0;
  virtual void GetKeyDisplayName(const String& option, String& text) const = 0;
};

struct QVSummaryRow {
  StringPair heading;
  std::vector<StringPair> entries;
};

class QVSummaryData : public QVSummarySink {
 public:
  void InsertRow(const StringPair& heading, const std::vector<StringPair>& entries, bool flag) override;
  void AddColumn(const String& header) override;
  void SetCell(int row, int column, const std::vector<String>& texts) override;
  void UpdateLayout() override { ++m_layoutUpdates; }
  void SetLabelColumnWidth(int32_t width) override { m_labelWidth = width; }

  std::vector<QVSummaryRow> m_labels;
  std::vector<String> m_columns;
  // By value row, then column.
  std::vector<std::vector<std::vector<String>>> m_cells;
  int32_t m_labelWidth = 0;
  int m_layoutUpdates = 0;
};

// One pair per array entry, null texts as empty; with addStar a key without a
// leading "*" gets one. Nothing for a null array, pair block or count of 0.
void SummaryArrayToList(const KeyValueArray* array, KeyValuePairList& list, bool addStar);

// The rows of the listed setting keys that have options to show, and the
// display texts of the job's values.
void FillSummaryFromSession(QVSummarySink& panel, const QVSummarySource& session, const ZQControlInfo& model,
                            const QVUIConfig& config, const KeyValuePairList& keys, const KeyValuePairList& values);
// The host's groups: each ended by a pair with an empty key and value, its
// first pair the heading; pairs after the last separator are not shown.
void FillSummaryFromList(QVSummarySink& panel, const KeyValuePairList& list, int32_t labelWidth);
