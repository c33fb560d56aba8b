// The choice over the toolkit's owner-drawn combo box: the item list is kept
// as in every choice and mirrored into the combo, whose items are drawn here
// (disabled colour, separators, an optional bitmap before the text). An
// accepted choice of a real item reaches the owner once as a queued text event;
// a separator or the item already chosen tells it nothing. The choice whose
// drop-down has a width of its own is in Choice.h.
#pragma once

#include <memory>
#include <vector>

#include <wx/choice.h>
#include <wx/odcombo.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/Choice.h"
#include "quillset/uibase/controls/ComboBase.h"

// What one combo item is drawn with.
class ComboBoxItem {
 public:
  explicit ComboBoxItem(const wxString& text = wxString());
  virtual ~ComboBoxItem();

  virtual wxString GetName() const { return m_strName; }
  void SetName(const wxString& name) { m_strName = name; }
  // Text at the margin in the item's colours (highlight colours when
  // selected), then the bitmap at (left + 2, top + 1) when there is one.
  virtual bool OnDrawItem(wxDC& dc, const wxRect& rect, bool selected) const;

  wxBitmap m_bitmap;
  wxString m_strName;
  wxColour m_colText;  // null: the system's window text colour
  wxColour m_colBack;
  wxFont m_font;
  int m_nMargin = 0;
  bool m_bOwnerDrawn = true;
};

ComboBoxItem* NewComboBoxItem();

class CNComboBoxEx;

class ComboBoxEx : public AUTLSystemComboBoxT<ComboBoxEx, wxOwnerDrawnComboBox> {
 public:
  ComboBoxEx(CNComboBoxEx* parent, int id, const wxString& value, const wxPoint& pos, const wxSize& size,
             long style, const wxValidator& validator, const wxString& name);
  ~ComboBoxEx() override;

  int GetHighlighted() const { return m_nHighlighted; }
  ComboBoxItem* GetItemObject(int index) const;
  void SetItemObject(int index, ComboBoxItem* item);
  void InsertItem(int index, const wxString& text, ComboBoxItem* item);
  void DeleteItem(int index);
  bool IsItemDisabled(int index) const;
  void MoveHighlight(bool up);
  void SetItemHeightForAll(int height) { m_itemHeight = height; }
  void SetDroppedWidth(int width);
  int GetDroppedWidth() const { return m_droppedWidth; }
  // Drops the list down as Space does.
  void DropDown();
  // The drop-down list.
  wxVListBoxComboPopup* GetList() const { return GetVListBoxComboPopup(); }

  // The automation template's questions.
  int AutlItemCount() const { return int(GetCount()); }
  bool AutlIsFlaggedOff(int index) const { return IsItemDisabled(index); }

  wxCoord OnMeasureItem(size_t item) const override;
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

 private:
  void TellParentDropDown(long open);
  void OnKeyDown(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnNativeDropDown(wxCommandEvent& event);
  void OnNativeCloseUp(wxCommandEvent& event);
  void OnNativeSelection(wxCommandEvent& event);

  CNComboBoxEx* m_owner;
  mutable int m_nHighlighted = -1;
  int m_remembered = -1;
  int m_itemHeight = 0;
  int m_droppedWidth = 0;
  bool m_sending = false;
  std::vector<std::unique_ptr<ComboBoxItem>> m_objects;

  wxDECLARE_EVENT_TABLE();
};

class CNComboBoxEx : public CNComboBoxBase {
 public:
  CNComboBoxEx(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
  ~CNComboBoxEx() override;

  int Append(const wxString& text, bool enabled = true) override;
  void Delete(int index) override;
  void SetItemEnabled(int index, bool enabled) override;
  void UpdateText() override;
  void InsertSeparators(const std::vector<int>& positions) override;
  void InsertTitledSeparators(const std::vector<int>& positions, const wxArrayString& titles) override;
  void SetItemColour(int index, const wxColour& colour) override;
  void SetItemBitmap(int index, const wxBitmap& bitmap) override;
  void SetItemHeight(int height) override;
  void SetItemText(int index, const wxString& text, bool updateWidth) override;
  wxWindow* GetFace() override { return m_pCombo; }

  void UpdateDroppedWidth();
  void MeasureBitmaps();
  void RefreshItemMargins();
  bool IsSeparatorText(const wxString& text) const { return m_separatorTexts.Index(text, true) != wxNOT_FOUND; }
  // The selection field as drawn: the stored item's name and colour.
  void DrawSelectionField(wxDC& dc, const wxRect& rect, int index, int flags) const;

  ComboBoxEx* GetCombo() const { return m_pCombo; }
  int GetBitmapWidth() const { return m_nBitmapWidth; }
  int GetBitmapHeight() const { return m_nBitmapHeight; }

 private:
  ComboBoxItem* MakeItemObject(const wxString& name) const;
  void InsertSeparatorItem(int pos, const wxString& text);
  void OnDropDown(wxCommandEvent& event);
  void OnPaintFrame(wxPaintEvent& event);
  void OnTextChanged(wxCommandEvent& event);
  void OnComboSelection(wxCommandEvent& event);

  int m_nBitmapWidth = 0;
  int m_nBitmapHeight = 0;
  wxArrayString m_separatorTexts;
  ComboBoxEx* m_pCombo = nullptr;

  wxDECLARE_EVENT_TABLE();
};
