// The common base of the library's choice controls: the item list with
// enabled flags, colours and separators, the selection and the widest text.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>

#include "quillset/uibase/controls/UIBase.h"

// One entry of the owner-drawn lists and choices.
struct CNItem {
  bool m_bEnabled = true;  // only chooses the text colour
  wxString m_strText;
  wxColour m_colText;  // null until set
};

class CNComboBoxBase : public UIBase_X {
 public:
  CNComboBoxBase();
  ~CNComboBoxBase() override;

  bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  void SetSelection(int index) override;
  bool SetStringSelection(const wxString& text);
  wxString GetStringSelection() const;
  wxString GetString(int index) const;
  void SetString(int index, const wxString& text, bool updateWidth);
  bool IsItemEnabled(int index) const;
  int FindString(const wxString& text) const;
  int FindNextByInitial(wxUniChar ch, int from) const;
  // Separators and hidden items cannot be chosen.
  bool IsSelectable(int index) const;
  void MarkSeparators(const std::vector<int>& positions);
  // Adds the items to those not offered: the list leaves them out and no key
  // reaches them; they keep their places (and indices) in the item list.
  void HideItems(const std::vector<int>& indices);
  bool IsItemHidden(int index) const;
  const std::vector<int>& GetHiddenItems() const { return m_hidden; }
  void UpdateMaxWidth(const wxString& text);
  // The owner's say on which items are available (EVT_CNCOMBO_ITEM_QUERY),
  // asked through the parent; true when the owner took part.
  bool QueryItemAvailability();
  wxString MakeSeparatorText() const;
  wxString MakeTitledSeparatorText(const wxString& title) const;
  static int GetComboItemHeight(const wxWindow* window);

  int GetCount() const { return int(m_items.size()); }
  const std::vector<CNItem>& GetItems() const { return m_items; }
  const std::vector<int>& GetSeparators() const { return m_separators; }
  int GetSelectionIndex() const { return m_nSelection; }
  int GetMaxTextWidth() const { return m_nMaxTextWidth; }
  // The text colour of items not enabled, in the face and the list.
  const wxColour& GetDisabledTextColour() const { return m_colDisabledText; }
  void SetDisabledTextColour(const wxColour& colour) { m_colDisabledText = colour; }

  // Operations that the derived controls override, in this order.
  virtual int Append(const wxString& text, bool enabled = true);
  virtual void Delete(int index);
  virtual void Clear();
  virtual void OnPopupHidden();
  virtual void SetItemEnabled(int index, bool enabled);
  virtual void UpdateTextColour();
  virtual void CommitSelection(bool cancel);
  virtual void UpdateText();
  virtual void SetToolTipText(const wxString& text);
  virtual void SetMinTextWidth(int width);
  virtual void InsertSeparators(const std::vector<int>& positions);
  virtual void InsertTitledSeparators(const std::vector<int>& positions, const wxArrayString& titles);
  virtual void SetItemColour(int index, const wxColour& colour);
  virtual int GetMaxItemWidth();
  virtual void SetItemBitmap(int index, const wxBitmap& bitmap);
  virtual wxWindow* GetFace();
  virtual void SetItemHeight(int height);
  virtual void RefreshSeparators();
  virtual void OnItemDeleted(int index);
  virtual void SetItemText(int index, const wxString& text, bool updateWidth);

  // What the automation queries read.
  int AutlItemCount() const { return GetCount(); }
  int AutlCurrentItem() const { return m_nSelection; }
  wxString AutlItemText(int index) const { return GetString(index); }
  bool AutlIsSelectable(int index) const { return IsSelectable(index); }
  bool AutlIsFlaggedOff(int index) const { return !IsItemEnabled(index); }

 protected:
  // Takes the closing drop-down's choice: its list selection, or the last
  // choice when cancelled or on a separator; the report stays off for those.
  void TakeListChoice(int listSelection, bool cancel);
  // Hands the face's text event to the parent once per accepted choice.
  void ForwardFaceText(wxCommandEvent& event);

  int m_nSelection = -1;
  int m_nLastSelection = -1;
  bool m_bSuppressReport = true;
  int m_nMaxTextWidth = 0;
  int m_nAuxIndex = -1;
  std::vector<CNItem> m_items;
  std::vector<int> m_separators;
  std::vector<int> m_hidden;
  wxColour m_colDisabledText{0, 0, 0};
};
