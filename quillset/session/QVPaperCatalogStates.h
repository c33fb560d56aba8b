// QVPaperCatalog: the job's paper-catalog rows as the picker lists them, with
// each entry's hidden and disabled state, and the computations of those states
// from constraints, a size range, the opening control's event handler or the
// control's options. Entry i is the i-th member size across all families in
// configuration mode, else the i-th catalog entry.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <wx/event.h>

#include "framework/String.h"

class QVUISession;

// Sent by a control that opens the picker to ask how entries are filtered;
// the number is the row asked about (0 for the first ask, sent to the parent).
// Answers: -1 hides the row, -2 (to the first ask) filters by size range.
class QVPaperCatalogFilterEvent : public wxEvent {
 public:
  explicit QVPaperCatalogFilterEvent(wxEventType type, int number = 0) : wxEvent(0, type), m_iNumber(number) {}
  int GetInt() const { return m_iNumber; }
  void SetInt(int number) { m_iNumber = number; }
  wxEvent* Clone() const override { return new QVPaperCatalogFilterEvent(*this); }

 private:
  int m_iNumber;
};

wxDECLARE_EVENT(PaperCatalogFilterEvent, QVPaperCatalogFilterEvent);

// The items of a setting-bound combo box as the marking reads them.
class QVPaperCatalogItems {
 public:
  virtual ~QVPaperCatalogItems() = default;
  virtual int GetCount() const = 0;
  // Empty out of range.
  virtual String GetString(int index) const = 0;
  // False out of range.
  virtual bool IsItemEnabled(int index) const = 0;
};

// A (minimum, maximum) pair in thousandths of a point.
typedef std::pair<uint32_t, uint32_t> QVSizeRange;

// The control that opens the picker, as the filtering asks it.
class QVPaperCatalogOpener {
 public:
  virtual ~QVPaperCatalogOpener() = default;
  virtual wxEvtHandler* GetFilterHandler() = 0;
  // The parent window's handler; none without a parent.
  virtual wxEvtHandler* GetParentFilterHandler() = 0;
  // The stored ranges and turn flag; false when every bound is 0.
  virtual bool GetSizeRanges(QVSizeRange& width, QVSizeRange& height, bool& turn) const = 0;
};

class QVPaperCatalog {
 public:
  QVPaperCatalog() = default;
  virtual ~QVPaperCatalog();

  // One clear hidden bit and one disabled bit per row, appended; the disabled
  // bit is the entry's constraint state unless all are open.
  void InitEntryStates(QVUISession& session, bool allOpen);
  // True without a model or a paper catalog.
  bool IsEntryConstrained(QVUISession& session, int index) const;
  // A range with its maximum below its minimum lists every entry.
  void HideEntriesOutsideSizeRange(QVUISession& session, const QVSizeRange& width, const QVSizeRange& height,
                                   bool turn);
  // Each row's number handed to the handler; -1 back hides the row.
  void HideEntriesByEvent(wxEvtHandler& handler, QVPaperCatalogFilterEvent& event);
  // The opener's first ask to its parent decides between the two above.
  void FilterEntriesFor(QVUISession& session, QVPaperCatalogOpener& opener);
  // Options are keywords (matchKeywords) or display texts; enabled flags by
  // option position, positions beyond them count as enabled.
  void MarkEntriesByOptions(QVUISession& session, const std::vector<String>& options,
                            const std::vector<int32_t>& enabled, bool byCatalogId, bool tabOnly, bool showCustom,
                            bool matchKeywords);
  void MarkEntriesByComboKeys(QVUISession& session, const QVPaperCatalogItems& combo,
                              const std::vector<String>& keywords, bool byCatalogId, bool tabOnly, bool showCustom);
  void MarkEntriesByComboItems(QVUISession& session, const QVPaperCatalogItems& combo, bool tabOnly,
                               bool showCustom);

  std::vector<StringPair> m_vCatalogAttributes;
  std::vector<std::vector<String>> m_vRows;
  std::vector<bool> m_abHidden;
  std::vector<bool> m_abDisabled;
  bool m_bStatesFromOptions = false;
  // Every offered row may be confirmed, conflicting or not.
  bool m_bAnyEntry = false;

 private:
  int RowCount() const { return static_cast<int>(m_vRows.size()); }
  // The bits for rows that InitEntryStates has not reached yet.
  void EnsureStateBits();
};

// The tray's name from the session's model; "-2" when the number is not a
// tray or there is no model.
void GetPaperCatalogTrayName(QVUISession& session, int32_t tray, String& text);
