// The list of the drop-down popups: a drawn list whose items may be shown as
// disabled or in their own colour; the pointer selects as it moves, the arrow
// keys move the selection, and a click tells the owner the popup is done. A
// screen reader reads its rows, the highlighted one selected and followed as
// it moves.
#pragma once

#include <vector>

#include <wx/vlbox.h>

#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/ReaderName.h"

class CNListBox : public wxVListBox, public qvui::ReaderRows {
 public:
  CNListBox(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~CNListBox() override;

  void Append(const wxString& text);
  void SetItems(const std::vector<CNItem>& items, int selection);
  void Rebuild(int selection);
  bool IsItemEnabled(int index) const;
  void SetItemEnabled(int index, bool enabled);
  void SetItemTextColour(int index, const wxColour& colour);
  void SetItemBackgroundColour(int index, const wxColour& colour);
  wxString GetString(int index) const;
  int FindString(const wxString& text) const;
  int GetItemHeight() const;
  void MoveSelection(int delta);
  // Highlights the row (-1: none), as every change of the highlight does:
  // a reader hears of it.
  void SetSelection(int index);
  void FitPopupRect(wxPoint& pos, wxSize& size, int anchorHeight);

  // The shown list (filled by Rebuild).
  int GetShownCount() const { return int(m_shown.size()); }
  wxString GetShownText(int index) const { return m_shown[index].text; }
  // The colour a row's text is drawn in when not selected.
  wxColour GetShownTextColour(int index) const;

  // The rows as a reader reads them.
  int ReaderRowCount() const override { return GetShownCount(); }
  wxString ReaderRowText(int row) const override;
  qvui::ReaderState ReaderRowState(int row) const override;
  wxRect ReaderRowRect(int row) const override;
  int ReaderCurrentRow() const override { return GetSelection(); }

  wxColour m_colDisabled{0, 0, 0};
  std::vector<CNItem> m_items;
  bool m_bNotifyOnClick = true;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

 private:
  struct Shown {
    wxString text;
    wxColour fg, bg;
  };
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);

  std::vector<Shown> m_shown;

  wxDECLARE_EVENT_TABLE();
};

// Whether the pointer lies inside the window.
bool IsPointerInside(wxWindow* window);
// Queues EVT_CNPOPUP_CLOSED with the id on the target (nothing for none).
void PostPopupClosed(wxWindow* target, int id);
