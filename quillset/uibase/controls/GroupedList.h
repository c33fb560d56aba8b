// The grouped expandable list: a drawn, scrollable list of groups, each a
// header row with an arrow button and, when expanded, one row per item. It
// keeps the selection, handles keys, clicks and tool tips, tells its parent
// of changes and answers the list-view queries from its rows.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/scrolwin.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/GroupedListModel.h"
#include "quillset/uibase/controls/ReaderName.h"


class CNVerticalHeaderCtrl
    : public AUTLExpandListCtrlT<CNVerticalHeaderCtrl, AUTLListCtrlT<CNVerticalHeaderCtrl, wxScrolledWindow>>,
      public CNGroupedListModel,
      public qvui::ReaderRows {
 public:
  CNVerticalHeaderCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int style);
  ~CNVerticalHeaderCtrl() override;

  bool AcceptsFocus() const override { return true; }
  // A Tab stop of its own, whose children never take the focus (the toolkit
  // would count its hidden measuring panel as one that does).
  bool AcceptsFocusFromKeyboard() const override { return true; }
  void SetCanFocus(bool) override { wxScrolledWindow::SetCanFocus(true); }
  bool SetFont(const wxFont& font) override;
  void UpdateVirtualSize(int style);
  void PositionButtons();
  void SetScrollOffset(int row);
  int GetContentWidth();
  int GetTotalHeight() const { return rowHeight * GetRowCount(); }
  int GetVisibleRowCount() const override;
  int GetScrollRow() const override;
  void NotifySelection() override;
  void Clear() override;
  CNBitmapExpandButton* GetGroupButton(int group) const;

  // The rows as a screen reader reads them: a group's header (expandable,
  // expanded when open) and its items (selectable, selected).
  int ReaderRowCount() const override { return GetRowCount(); }
  wxString ReaderRowText(int row) const override;
  qvui::ReaderState ReaderRowState(int row) const override;
  wxRect ReaderRowRect(int row) const override;
  // The row the keys move from: the current row, else the current group's
  // header.
  int ReaderCurrentRow() const override;
  bool ReaderMultipleRows() const override { return (style & kStyleMultiSelect) != 0; }
  // The automation answers.
  bool AutlIsRowEntry(long row) const;
  long AutlListViewQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes,
                         bool& handled);

  wxFont groupFont;
  wxColour lineColour{255, 255, 255};
  wxColour headerColour{255, 255, 255};
  wxColour textColour{140, 140, 140};
  wxBitmap checkBitmap;

 protected:
  void ScrollToRow(int row) override;
  void Repaint() override { Refresh(); }
  void OnGroupAdded(int group) override;
  void OnItemsChanged(int group) override;
  void OnGroupToggled(int group) override;
  void OnRowsDeleted() override;

 private:
  void OnButton(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnMouseLeave(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  void SetScrollUnits();
  void ClearTip();
  bool RowExists(long row) const { return row >= 0 && row < GetRowCount(); }
  wxRect RowRect(int row) const;
  long RowState(int row) const;
  void PaintItems(wxDC& dc, const CNGroupRecord& group, int y, bool lastGroup, int right, int offset);

  std::vector<CNBitmapExpandButton*> m_buttons;
  int m_charHeight = 0;

  wxDECLARE_EVENT_TABLE();
};
