// The variable-data mapping dialog: the user lays out one finished record,
// which finished page carries the next variable page and which none, and
// which master page lies under each; and the strip of column titles and the
// rows' scroll window it shows them in.
#pragma once

#include <map>
#include <vector>

#include <wx/scrolwin.h>
#include <wx/window.h>

#include "framework/String.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/media/MappingRules.h"

class CNSpinCtrl;
class wxBitmapButton;
class wxComboBox;
class wxFlexGridSizer;
class wxStaticText;

// The strip of column titles over the rows; it follows the rows sideways.
class WindowHeader : public wxWindow {
 public:
  // wxDECLARE_DYNAMIC_CLASS needs a default constructor, because wxWidgets makes such objects by
  // class name. An object made this way has no native window until Create is called on it.
  WindowHeader() = default;
  WindowHeader(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);

  // An index that has a column keeps it.
  void SetColumn(int index, const qvmedia::HeaderColumn& column);
  void GetColumn(int index, qvmedia::HeaderColumn& column) const;
  void ClearColumns() { m_columns.clear(); }
  int GetColumnCount() const { return m_count; }
  // The count is kept apart from the map: ClearColumns leaves it as it is, and it may exceed the
  // number of stored columns. HeaderTitlesToPaint takes both values and fills a gap with the
  // column before it.
  void SetColumnCount(int count) { m_count = count; }
  // The shift of the rows' horizontal scrolling, for any device context.
  void AdjustDC(wxDC& dc) const;
  // A live reference and not a copy, so a later ClearColumns also empties what the caller holds.
  const std::map<int, qvmedia::HeaderColumn>& GetColumns() const { return m_columns; }

 private:
  void OnPaint(wxPaintEvent& event);

  int m_count = 0;
  std::map<int, qvmedia::HeaderColumn> m_columns;
  wxDECLARE_DYNAMIC_CLASS(WindowHeader);
};

class EnhancedDVMappingScrollWindow : public wxScrolledWindow {
 public:
  EnhancedDVMappingScrollWindow() = default;
  EnhancedDVMappingScrollWindow(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

 private:
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  wxDECLARE_DYNAMIC_CLASS(EnhancedDVMappingScrollWindow);
};

// Pairs a window-free model with the windows that show it. m_rowsModel holds the order of the
// cells and which of their buttons may act, and GetRows gives it out read-only, so callers cannot
// reorder rows behind the dialog's back.
class EnhancedDatavaneDialog : public QVDlgContainer {
 public:
  enum : int {
    kIdMaster = 10000,
    kIdVariablePages = 10001,
    kIdTotalPages = 10002,
    kIdNoVariableFirst = 10003,
    kIdContinue = 10004,
    kIdPreview = 10008,
    // The four bases lie 1000 apart, so base plus row is unambiguous for rows 0 to 999 only; 20000
    // + 1000 would already equal kIdDownFirst.
    kIdUpFirst = 20000,
    kIdDownFirst = 21000,
    kIdPageFirst = 22000,
    kIdMasterFirst = 23000,
    kIdDefault = 5111,
  };

  EnhancedDatavaneDialog(int instance, wxWindow* parent, const std::vector<int32_t>& storedMaster,
                         const std::vector<int32_t>& storedVariable, int storedTotal, int storedVariablePages,
                         const wxString& title, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(750, 500), long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

  void GetPageMaps(qvmedia::EnhancedDVPageMaps& maps) const;
  void SetPageMaps(const qvmedia::EnhancedDVPageMaps& maps);
  uint16_t GetVariablePagesPerRecord() const { return uint16_t(m_storedVariablePages); }
  uint16_t GetTotalPagesInRecord() const { return uint16_t(m_builtRows); }
  // Keeps the low 16 bits. 40000 is stored as -25536, and the uint16_t cast in the getter turns it
  // back into 40000, but 65536 comes back as 0.
  void SetVariablePagesPerRecord(int n) { m_storedVariablePages = int16_t(n); }
  // Changes the number alone: no row is added to or removed from m_rowsModel here, so the count
  // and GetRows().RowCount() can differ after this call.
  void SetTotalPagesInRecord(int n) { m_builtRows = int16_t(n); }
  wxScrolledWindow* GetScrollWindow() const { return m_scroll; }
  WindowHeader* GetHeader() const { return m_header; }
  String GetVariablePagesText() const;
  String GetTotalPagesText() const;
  void GetPageCountValues(int* variablePages, int* totalPages) const;
  int GetMasterPageCount() const { return m_masterPages; }
  const String& GetMasterDisplayText() const { return m_masterText; }
  const qvmedia::DatavaneRows& GetRows() const { return m_rowsModel; }
  bool IsMessageShown() const { return m_messageShown; }
  wxComboBox* GetMasterChoice(int row) const;

  virtual void OnButton(wxCommandEvent& event);
  bool ValidatePageCounts();
  bool CheckSettingsUnchanged();
  void ResetMapping();
  void RebuildRows();

 private:
  void LoadMasterInfo();
  void CreateControls();
  void CreateMappingArea();
  wxSizer* CreateButtonRow(int flags);
  wxString DescribeMaster() const;
  void ShowPageCounts();
  void BuildRows();
  void AddRowWindows(int row, int page);
  void UpdateEndButtons();
  void SyncButtons();
  void UpdateHeaderColumns();
  void RestoreMasterSelections();
  void Move(int id, bool up);
  void Message(const wxString& text);
  void FixField(int id);
  void OnKillFocus(wxFocusEvent& event, int id);
  void OnContinue(wxCommandEvent& event);
  void OnPreviewMaster(wxCommandEvent& event);
  void OnMoveUp(wxCommandEvent& event);
  void OnMoveDown(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnDefault(wxCommandEvent& event);
  CNSpinCtrl* Field(int id) const;

  int m_builtRows = 0;
  int m_builtFromTotal = 0;
  // Starts at 1, with which DefaultMasterIndex gives entry 0 for every row.
  int m_masterPages = 1;
  std::vector<int32_t> m_resultVariable, m_resultMaster;
  String m_masterText;
  // These sizer and window pointers do not own anything. wxWidgets deletes child windows with
  // their parent and sizers with the window or sizer that holds them.
  wxFlexGridSizer* m_areaSizer = nullptr;
  wxFlexGridSizer* m_rowsSizer = nullptr;
  wxFlexGridSizer* m_topSizer = nullptr;
  wxScrolledWindow* m_scroll = nullptr;
  WindowHeader* m_header = nullptr;
  CNSpinCtrl* m_variableField = nullptr;
  CNSpinCtrl* m_totalField = nullptr;
  wxString m_title;
  // Has no default value here, unlike the counts around it, so a constructor must set it.
  int m_instance;
  std::vector<int32_t> m_storedMaster, m_storedVariable;
  int m_storedTotal = 1;
  int m_storedVariablePages = 1;
  bool m_messageShown = false;
  qvmedia::DatavaneRows m_rowsModel;
  // The key stays the same when a cell moves. After the cell created at row 2 moves up, its key is
  // still 2 while m_rowsModel.RowOfCell(2) gives 1.
  std::map<int, wxSizer*> m_cells;  // by the row a cell was created at
};
