#include "quillset/qvmanager/QVSummaryData.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVUIConfig.h"

QVSummarySink::~QVSummarySink() = default;
QVSummarySource::~QVSummarySource() = default;

void QVSummaryData::InsertRow(const StringPair& heading, const std::vector<StringPair>& entries, bool) {
  m_labels.push_back(QVSummaryRow{heading, entries});
}

void QVSummaryData::AddColumn(const String& header) {
  m_columns.push_back(header);
  for (auto& row : m_cells) row.resize(m_columns.size());
}

void QVSummaryData::SetCell(int row, int column, const std::vector<String>& texts) {
  if (column < 0) return;
  size_t at = row < 0 ? 0 : std::min(static_cast<size_t>(row), m_cells.size());
  if (column == 0) {
    m_cells.insert(m_cells.begin() + static_cast<long>(at), std::vector<std::vector<String>>(m_columns.size()));
  } else if (at == m_cells.size()) {
    return;
  }
  auto& cells = m_cells[at];
  if (static_cast<size_t>(column) >= cells.size()) cells.resize(static_cast<size_t>(column) + 1);
  cells[static_cast<size_t>(column)] = texts;
}

void SummaryArrayToList(const KeyValueArray* array, KeyValuePairList& list, bool addStar) {
  const size_t first = list.size();
  qvmgr::AppendKeyValueArray(array, list);
  if (!addStar) return;
  for (size_t i = first; i < list.size(); ++i)
    if (!list[i].key.StartsWith(L"*")) list[i].key.Prepend(L"*");
}

void FillSummaryFromSession(QVSummarySink& panel, const QVSummarySource& session, const ZQControlInfo& model,
                            const QVUIConfig& config, const KeyValuePairList& keys, const KeyValuePairList& values) {
  for (const StringPair& k : keys) {
    std::vector<String> options;
    session.GetControlOptions(k.key, options);
    std::vector<StringPair> entries;
    for (const String& option : options) {
      String text;
      session.GetKeyDisplayName(option, text);
      entries.emplace_back(option, text);
    }
    if (!entries.empty()) panel.InsertRow(k, entries, true);
  }
  panel.AddColumn(String());
  // Cells go to the rows as inserted: a key without options has none.
  int row = 0;
  for (size_t j = 0; j < keys.size(); ++j) {
    std::vector<String> options;
    session.GetControlOptions(keys[j].key, options);
    std::vector<String> texts;
    for (const String& option : options) {
      // A value the options lack shows by the server's text, or as it is.
      texts.push_back(model.ShownValueText(option, FindPairValue(values, option), -1));
    }
    if (!texts.empty()) panel.SetCell(row++, 0, texts);
  }
  panel.UpdateLayout();
  panel.SetLabelColumnWidth(config.m_summaryGroupHeaderWidth);
}

void FillSummaryFromList(QVSummarySink& panel, const KeyValuePairList& list, int32_t labelWidth) {
  StringPair heading;
  bool headingTaken = false;
  std::vector<StringPair> rows;
  for (const StringPair& p : list) {
    if (!p.key.empty() || !p.value.empty()) {
      if (headingTaken) {
        rows.emplace_back(p.key, p.key);
      } else {
        heading = p;
        headingTaken = true;
      }
      continue;
    }
    if (!rows.empty()) {
      panel.InsertRow(heading, rows, true);
      rows.clear();
    }
    headingTaken = false;
  }
  panel.AddColumn(String());
  int row = 0;
  bool afterHeading = false;
  std::vector<String> texts;
  for (const StringPair& p : list) {
    if (!p.key.empty() || !p.value.empty()) {
      if (afterHeading)
        texts.push_back(p.value);
      else
        afterHeading = true;
      continue;
    }
    if (!texts.empty()) {
      panel.SetCell(row++, 0, texts);
      texts.clear();
    }
    afterHeading = false;
  }
  panel.UpdateLayout();
  panel.SetLabelColumnWidth(labelWidth);
}
