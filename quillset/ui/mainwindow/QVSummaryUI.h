// The settings summary panel: the groups' titles and setting labels in a
// grouped header on the left, their values in a report list on the right
// whose rows line up with the header's; groups expand and collapse from
// either side, a splitter at the list's left edge sets the label width.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/imaglist.h>

#include "framework/String.h"
#include "quillset/qvmanager/QVSummaryData.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/uibase/controls/UIBase.h"

class CNVerticalHeaderCtrl;
class QVSummaryUI;
class UIFloater;

// The report list of the panel: its own grid lines and row marks; every
// mouse event goes on to the panel too.
class QVSummaryListCtrl : public CNListCtrl {
 public:
  enum : int { kVerticalLines = 1, kHorizontalLines = 2 };

  QVSummaryListCtrl(QVSummaryUI* panel, long style);

  void RememberFirstRow();
  bool IsRowWhite(long row);
  // The row's rectangle on the rows' window (GetItemRect counts the header row).
  bool GetRowRect(long row, wxRect& rect);
  void DrawRowMarks(wxDC& dc);
  // kind 0: cleared, 1: triangle down, 2: triangle right, 3: a bar of lines.
  static void DrawMark(wxDC& dc, int x, int width, int y, int kind);
  void OnPaint(wxPaintEvent& event) override;
  // The header-row and row heights as the toolkit draws them.
  void MeasureRows();

  int gridFlags = kVerticalLines | kHorizontalLines;
  bool groupRowMarks = true;
  int headerRowHeight = 20;
  int rowHeight = 20;
  int firstRowTop = 0;
  int firstRowHeight = 0;

 private:
  void OnMouse(wxMouseEvent& event);
  QVSummaryUI* m_panel;
};

class QVSummaryUI : public UIBase_X, public QVSummaryPanel {
 public:
  // iconIndex -1: no image list.
  QVSummaryUI(int session, wxWindow* parent, bool headerRow, int iconIndex);
  ~QVSummaryUI() override;

  // ---- what its creators fill it with ----
  void AddGroup(const String& title, const std::vector<StringPair>& items, const std::vector<String>& cells,
                const std::vector<bool>& flags, bool expanded);
  void SetGroupItems(int group, const std::vector<StringPair>& items, const std::vector<String>& cells,
                     const std::vector<bool>& flags);
  void AddColumn(const String& header) override;
  void SetCell(int group, int column, const std::vector<String>& texts, const std::vector<bool>& flags);
  void SetCellTexts(int group, int column, const std::vector<String>& texts, const std::vector<bool>& flags);
  void UpdateLayout() override;
  void SetLabelColumnWidth(int32_t width) override;
  int GetLabelColumnWidth() const { return m_labelWidth; }
  void FitColumns(int total);
  bool UpdateSettingRows(const StringPair& pair, int column, bool flag);
  bool SetItemAttribute(const String& key, int attribute, const String& value);
  void ToggleGroup(int group);
  // Called as a group first opens, before its rows are shown: the owner may
  // give it its items (SetGroupItems) and cells (StoreGroupCells) then.
  void SetGroupFiller(std::function<void(int group)> filler) { m_groupFiller = std::move(filler); }
  // The cells of a column of a group kept for when its rows show.
  void StoreGroupCells(int group, int column, const std::vector<String>& texts, const std::vector<bool>& flags);
  // A label column the user did not size grows to the widest label.
  void WidenLabelColumn();
  void Relayout();
  // The labels scrolled as far as the list's rows.
  void SyncHeaderScroll();
  // While held, Relayout does nothing: a caller filling the panel lays it out
  // once at the end instead of at each step.
  void HoldRelayout(bool hold) { m_relayoutHeld = hold; }

  // ---- QVSummaryPanel ----
  void InsertRow(const StringPair& heading, const std::vector<StringPair>& entries, bool flag) override;
  void SetCell(int row, int column, const std::vector<String>& texts) override { SetCell(row, column, texts, {}); }
  bool UpdateSettingRows(const StringPair& pair) override { return UpdateSettingRows(pair, 0, false); }
  bool UsesSettingKeys() const override { return m_settingKeys; }
  void SetUsesSettingKeys(bool on) { m_settingKeys = on; }

  // ---- queries ----
  void GetRowPosition(long row, int& group, int& item) const;
  StringPair GetGroupItem(int group, int item) const;
  int GetRowValue(long row) const;
  bool GetRowFlag(long row, int column) const;
  int GetRowHeight() const;
  bool HasFirstItem() const;
  int GetColumnCount() const;
  bool IsGroupRow(long row) const;
  int GetGroupCount() const;
  bool IsGroupExpanded(int group) const;
  // The first list row of the group.
  int GroupRow(int group) const;
  CNVerticalHeaderCtrl* GetHeader() const { return m_header; }
  QVSummaryListCtrl* GetList() const { return m_list; }
  int GetSplitterId() const { return m_controlId; }
  UIFloater* GetSplitter() const { return m_splitter; }

 private:
  void StoreCells(int group, int column, const std::vector<String>& texts, const std::vector<bool>& flags);
  void RefreshCells(int group, int column, bool fill);
  int RowsBefore(int group) const;
  void OnSize(wxSizeEvent& event);
  void OnListMouse(wxMouseEvent& event);
  void OnHeaderButton(wxCommandEvent& event);
  void StoreExpanded(int group);
  void EndSplitter(int x);

  CNVerticalHeaderCtrl* m_header = nullptr;
  QVSummaryListCtrl* m_list = nullptr;
  std::unique_ptr<wxImageList> m_images;
  UIFloater* m_splitter = nullptr;
  bool m_headerRow;
  bool m_settingKeys = false;
  bool m_relayoutHeld = false;
  bool m_labelWidthSet = false;  // by the user (stored, or the splitter)
  std::function<void(int group)> m_groupFiller;
  int m_controlId = wxID_ANY;
  int m_session;
  int m_labelWidth = 0;
};

// The panel the UI manager makes for a host: no header row, no icon.
QVSummaryPanel* NewSummaryUI(int session, wxWindow* parent);
