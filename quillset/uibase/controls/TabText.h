// One editable row of the tab-text list: a digits-only page field with a
// "Before" box under it, and a multi-line field for the tab's text.
#pragma once

#include <vector>

#include <wx/checkbox.h>
#include <wx/listbase.h>
#include <wx/panel.h>

class CNTextCtrl;
class wxTextCtrl;

// The current page, box state and tab text live in the controls, with no copy here; the row number
// and the extras are kept in fields.
class UITabText : public wxPanel {
 public:
  explicit UITabText(wxWindow* parent);
  ~UITabText() override;

  // The last two are combined with the toolkit's own mask and state bits in a wxListItem, so their
  // values must not overlap those.
  enum { kMaxTabText = 255, kHandleMask = 0x8000, kBeforeState = 0x100000 };

  void LayoutColumns(const std::vector<int>& widths);
  void SetRowValues(int row, const wxString& page, bool before, const wxString& tabText, const wxString& extra1,
                    const wxString& extra2, int extraNumber1, int extraNumber2, int extraNumber3);
  void GetRowValues(int& row, wxString& page, bool& before, wxString& tabText, wxString& extra1, wxString& extra2,
                    int& extraNumber1, int& extraNumber2, int& extraNumber3) const;
  void GetPageAndBefore(wxString& page, bool& before) const;
  void SetExtraTexts(const wxString& extra1, const wxString& extra2, int extraNumber1, int extraNumber2,
                     int extraNumber3);
  void GetExtraTexts(wxString& extra1, wxString& extra2, int& extraNumber1, int& extraNumber2,
                     int& extraNumber3) const;
  // Stores the wider of the two extra texts: widths 40 and 70 give 70. Call it after writing those
  // texts directly; SetExtraTexts does so itself.
  void MeasureExtraTexts();
  bool GetColumnTitle(int column, wxListItem& item) const;
  bool GetItem(wxListItem& item) const;
  bool GetItemRect(int column, wxRect& rect) const;

  int m_iRow = 1;
  // The three controls are children of this panel and the toolkit destroys them with it, so they
  // are not deleted here.
  wxCheckBox* m_pCheckBefore = nullptr;
  CNTextCtrl* m_pPageCtrl = nullptr;
  wxTextCtrl* m_pTabTextCtrl = nullptr;
  wxString m_strExtra1;
  wxString m_strExtra2;
  int m_iExtra3 = 0;
  int m_iExtra1 = 0;
  int m_iExtra2 = 0;
  int m_iExtraWidth = 0;
  int m_iCharHeight = 0;
  // When false, SetRowValues ignores the extras it is given and the stored ones stay.
  bool m_bHasExtra = true;
  bool m_bFilling = false;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnValueChanged(wxCommandEvent& event);
  void OnTabTextChar(wxKeyEvent& event);
  wxWindow* Owner() const;

  wxDECLARE_EVENT_TABLE();
};
