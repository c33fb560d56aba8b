// The image choice's drop-down list: a virtual list that draws the items
// itself, each with an optional picture before its text, selects the row under
// the pointer and tells its parent of a click inside it (EVT_CNPOPUP_CLOSED,
// ID_DIALOG_OK). It answers the list-box queries from its items, and a
// screen reader reads its rows, the highlighted one followed as it moves.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/vlbox.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/ReaderName.h"

class CNVListBox : public AUTLListBoxT<CNVListBox, wxVListBox>, public qvui::ReaderRows {
 public:
  CNVListBox(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~CNVListBox() override;

  void SetItems(const std::vector<CNItem>& items, int selection);
  void AddImage(const wxBitmap& image);
  wxBitmap GetImage(int index) const;
  // Where the text of row n starts, from the row's left edge.
  int GetTextOffset(int n) const;
  // The text row n shows: its item's text with each "&" once.
  wxString GetShownText(std::size_t n) const;
  // The colour row n's text is drawn in: the highlight text for the selected
  // row, else the item's own colour when it has one, else black or the
  // disabled colour.
  wxColour GetTextColour(std::size_t n) const;
  // Highlights the row (-1: none); a reader hears of it.
  void SetSelection(int index);

  // The rows as a reader reads them.
  int ReaderRowCount() const override { return int(m_items.size()); }
  wxString ReaderRowText(int row) const override { return GetShownText(std::size_t(row)); }
  qvui::ReaderState ReaderRowState(int row) const override;
  wxRect ReaderRowRect(int row) const override;
  int ReaderCurrentRow() const override { return GetSelection(); }

  // The automation answers.
  int AutlItemCount() const { return int(GetItemCount()); }
  int AutlCurrentItem() const { return GetSelection(); }
  wxString AutlItemText(int index) const;
  int AutlTopIndex() const { return int(GetVisibleRowsBegin()); }
  bool AutlItemRect(int index, wxRect& rect) const;

  wxColour m_colDisabled{0, 0, 0};
  std::vector<CNItem> m_items;
  std::vector<wxBitmap> m_images;
  int m_nImageWidth = 0;
  int m_nItemHeight = 0;
  wxString m_strCurrent;
  wxFont m_font;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;

 private:
  void OnMotion(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);

  wxDECLARE_EVENT_TABLE();
};
