// The choice over the toolkit's owner-drawn combo box: the item list is kept
// as in every choice and mirrored into the combo, whose items are drawn here
// (disabled colour, separators, an optional bitmap before the text). An
// accepted choice of a real item reaches the owner once as a queued text event;
// a separator or the item already chosen tells it nothing. Space, Alt+Down and
// F4 open the closed list; the open list holds the keyboard, and a screen
// reader reads its rows by the combo's name. The choice whose drop-down has a
// width of its own is in Choice.h.
#pragma once

#include <memory>
#include <vector>

#include <wx/choice.h>
#include <wx/odcombo.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/Choice.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/ReaderName.h"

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
class ComboBoxEx;

// The combo's drop-down list: the toolkit's list, read by a screen reader as
// the combo's rows (its hidden items left out), the highlighted row the one
// chosen and followed as it moves. Up, Down, Home and End on it move the
// highlight as on the combo, over the hidden items.
class ComboBoxExList : public wxVListBoxComboPopup, public qvui::ReaderRows {
 public:
  ComboBoxExList() = default;
  ~ComboBoxExList() override;

  bool Create(wxWindow* parent) override;
  void OnPopup() override;
  // Highlights the item's row; a reader hears of it.
  void Highlight(int item);
  int GetHighlightedItem() const { return wxVListBox::GetSelection(); }

  // The rows as a reader reads them.
  int ReaderRowCount() const override;
  wxString ReaderRowText(int row) const override;
  qvui::ReaderState ReaderRowState(int row) const override;
  wxRect ReaderRowRect(int row) const override;
  int ReaderCurrentRow() const override;

 private:
  ComboBoxEx* Owner() const;
  int ItemAtRow(int row) const;
  int RowOfItem(int item) const;
  void OnListKeyDown(wxKeyEvent& event);
  void OnListMotion(wxMouseEvent& event);

  wxDECLARE_EVENT_TABLE();
};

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
  bool IsItemHidden(int index) const;
  void MoveHighlight(bool up);
  // Home, End, Up and Down on the open list (true: the key was one of them).
  bool MoveHighlightByKey(int key);
  void SetItemHeightForAll(int height) { m_itemHeight = height; }
  void SetDroppedWidth(int width);
  int GetDroppedWidth() const { return m_droppedWidth; }
  // Drops the list down as Space does.
  void DropDown();
  // The drop-down list.
  ComboBoxExList* GetList() const { return m_list; }

  // The automation template's questions.
  int AutlItemCount() const { return int(GetCount()); }
  bool AutlIsFlaggedOff(int index) const { return IsItemDisabled(index); }

  // A reader hears the chosen item as the field shows it.
  void Select(int index) override;

  wxCoord OnMeasureItem(size_t item) const override;
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;

 protected:
  void DoSetValue(const wxString& value, int flags) override;

 private:
  void TellReaderValue();
  void TellParentDropDown(long open);
  // The item shown next after `from` upwards or downwards; -1 for none.
  int NextShownItem(int from, bool up) const;
  void Highlight(int index);
  void OnKeyDown(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnNativeDropDown(wxCommandEvent& event);
  void OnNativeCloseUp(wxCommandEvent& event);
  void OnNativeSelection(wxCommandEvent& event);

  CNComboBoxEx* m_owner;
  ComboBoxExList* m_list = nullptr;  // owned by the toolkit's combo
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
