// The report-style list: the toolkit's list control on a white background,
// with titled columns in one call, column geometry in pixels, plain cell and
// title texts, its header window, a full repaint on resizing and column
// dragging, and, when asked, a note to its parent after every paint.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/listctrl.h>

class CNListCtrl : public wxListCtrl {
 public:
  CNListCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxLC_REPORT);
  ~CNListCtrl() override;

  void InsertColumns(const wxArrayString& titles, const std::vector<int>& widths, int defaultWidth);
  // The column under x (client coordinates); the column count right of the
  // last one. Without rows the origin is the left edge.
  int ColumnAtX(int x);
  // Sets the point to the row's origin moved right past columns 0 to c-1.
  void ColumnLeft(long row, int column, wxPoint& point);
  wxString GetColumnTitle(int column);
  wxString GetCellText(int column, long row);
  // The header window; null when the list shows none.
  wxWindow* GetHeaderHandle();
  // The window the rows are painted in.
  wxWindow* GetRowsWindow();

  // Operations that derived lists override, in this order.
  virtual void OnPaint(wxPaintEvent& event);
  virtual void OnSize(wxSizeEvent& event);
  virtual void OnColumnDrag(wxListEvent& event);

  bool notifyPaint = false;

 protected:
  // Lets the list paint its rows as the toolkit does.
  void PaintNatively(wxPaintEvent& event);

 private:
  class PaintHook;
  wxWindow* ChildAt(const void* address);
  void ForwardSize(wxSizeEvent& e) { OnSize(e); }
  void ForwardColumnDrag(wxListEvent& e) { OnColumnDrag(e); }

  PaintHook* m_paintHook = nullptr;

  wxDECLARE_EVENT_TABLE();
};
