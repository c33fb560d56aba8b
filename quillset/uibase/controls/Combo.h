// The drawn drop-down choice: a face with an arrow that opens the item list in
// a transient popup. The owner hears of a choice the user accepted once, as a
// queued text event with the combo's id; filling and selecting from code, a
// cancelled drop-down and a picked separator tell it nothing. Also the light
// pop-up choice face and the arrow bitmaps of the drop-down buttons.
#pragma once

#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/popupwin.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/Popup.h"
#include "quillset/uibase/controls/TextArrow.h"

class ListBoxPopup;

// The face's flag that makes it a drop-down face.
enum { kTextArrowDropDownStyle = 0x400 };

// The face's text for a selection: shortened with "..." to the room left of
// the arrow (the full text then is the tool tip, else there is none), or
// blanks across that room when empty.
wxString FitTextToComboFace(CNTextArrow* face, wxString text);

class CNComboBox : public AUTLComboBoxT<CNComboBox, CNComboBoxBase> {
 public:
  CNComboBox(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0);
  ~CNComboBox() override;

  void SetStringAndFit(int index, const wxString& text, bool updateWidth);
  // A text event with the combo's id, queued to the parent (as a user's choice).
  void PostTextEvent();
  bool IsPopupShown() const;

  void OnPopupHidden() override;
  void UpdateTextColour() override;
  void CommitSelection(bool cancel) override;
  void UpdateText() override;
  void SetToolTipText(const wxString& text) override;
  void SetMinTextWidth(int width) override;
  void EnableItems(bool enable) override;
  wxWindow* GetFace() override { return m_pTextArrow; }

  CNTextArrow* GetTextArrow() const { return m_pTextArrow; }
  ListBoxPopup* GetPopup() const { return m_pPopup; }

  // The automation template's questions.
  bool AutlDropped() const { return IsPopupShown(); }
  wxRect AutlButtonRect() const;
  wxWindow* AutlListWindow() const;

 private:
  void OnArrowClicked(wxCommandEvent& event);
  void OpenPopup(wxCommandEvent& event);
  void OnPopupDone(wxCommandEvent& event);
  void OnTextChanged(wxCommandEvent& event);
  void OnListSelection(wxCommandEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  CNTextArrow* m_pTextArrow = nullptr;
  ListBoxPopup* m_pPopup = nullptr;
  CNPopupWindowEvtHandler* m_pPopupHandler = nullptr;
  int m_nSelectionAtOpen = -1;
  int m_nFittedWidth = -1;

  wxDECLARE_CLASS(CNComboBox);
  wxDECLARE_EVENT_TABLE();
};

// The drop-down window of CNComboBox.
class ListBoxPopup : public wxPopupTransientWindow {
 public:
  explicit ListBoxPopup(CNComboBox* owner);
  ~ListBoxPopup() override;

  void FillList(int selection);
  void Finish(bool cancel);
  void SetPopupRect(int x, int y, int width, int height);
  void MoveSelection(bool up);
  CNListBox* GetList() const { return m_pList; }
  // The list shows the owner's items that are not hidden: a row's item, and
  // an item's row (-1 for none).
  int ItemAtRow(int row) const;
  int RowOfItem(int item) const;
  int SelectedItem() const { return ItemAtRow(m_pList->GetSelection()); }
  // The owner goes away first: nothing more is told to it.
  void Disown() { m_finished = true; }

  bool ProcessLeftDown(wxMouseEvent& event) override;

 protected:
  void OnDismiss() override;

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnItemChosen(wxCommandEvent& event);
  void SelectInList(int index);

  CNListBox* m_pList = nullptr;
  CNComboBox* m_pOwner = nullptr;
  std::vector<int> m_rows;
  bool m_finished = false;

  wxDECLARE_EVENT_TABLE();
};

// A face with its own item list but no drop-down: the face's open request goes
// on to the owner, which shows its own popup.
class CNComboPopup : public UIBase_X {
 public:
  CNComboPopup(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0);
  ~CNComboPopup() override;

  int Append(const wxString& text, bool enabled = true);
  bool SetStringSelection(const wxString& text);
  wxString GetStringSelection() const;
  void SetSelection(int index) override;
  wxString GetString(int index) const;
  int FindString(const wxString& text) const;
  void SetString(int index, const wxString& text, bool updateWidth);
  void SetItemText(int index, const wxString& text, bool updateWidth);
  wxSize UpdateMaxWidth(const wxString& text);
  void Clear();
  void UpdateText();
  void SetMinTextWidth(int width);
  void EnableItems(bool enable) override;

  int GetCount() const { return int(m_items.size()); }
  int GetSelectionIndex() const { return m_nSelection; }
  int GetMaxTextWidth() const { return m_nMaxTextWidth; }
  CNTextArrow* GetTextArrow() const { return m_pTextArrow; }

 private:
  int m_nSelection = -1;
  int m_nLastSelection = -1;
  int m_nMaxTextWidth = 0;
  std::vector<CNItem> m_items;
  CNTextArrow* m_pTextArrow = nullptr;

  wxDECLARE_CLASS(CNComboPopup);
};

// Arrow directions.
enum { kArrowNone = 0, kArrowLeft = 1, kArrowRight = 2, kArrowUp = 3, kArrowDown = 4 };

// The lines an arrow is drawn with, each from its first point to its second
// (the second not drawn), offset by the origin.
std::vector<std::pair<wxPoint, wxPoint>> ArrowLines(int direction, const wxSize& size, int arrowSize,
                                                    const wxPoint& origin, bool hasStem, const wxSize& stem);
// Draws the arrow with the device context's pen.
void DrawArrow(wxDC& dc, int direction, const wxSize& size, int arrowSize, const wxPoint& origin, bool hasStem,
               const wxSize& stem);

// A bitmap holding an arrow; wider (left, right) or taller (up, down) by its stem.
class CNArrowBitmap {
 public:
  CNArrowBitmap(int direction, bool enabled, const wxSize& size, int arrowSize, const wxColour& colour,
                const wxColour& background, const wxSize& stem);
  virtual ~CNArrowBitmap();
  const wxBitmap& GetBitmap() const { return m_bitmap; }

 private:
  void Draw(int direction, bool enabled, const wxSize& size, int arrowSize, const wxColour& colour,
            const wxColour& background, const wxSize& stem);
  wxBitmap m_bitmap;
};
