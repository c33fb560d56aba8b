// Every list of the colour setup view: a label and a bitmap choice whose
// items (the values) differ from its entries (items and separators), with a
// per-item enabled mark and 16 x 16 item pictures; the view's variant adds
// the default, link and constraint marks, the pointer notification and
// Return as OK.
#pragma once

#include <functional>
#include <vector>

#include <wx/containr.h>
#include <wx/control.h>
#include <wx/stattext.h>

#include "tintkit/coreui/GKTCombo.h"

class GKTImageComboBox : public wxNavigationEnabled<wxControl> {
 public:
  GKTImageComboBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxArrayString& choices,
                   int labelPosition = 0, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // Items: an empty text is never one.
  int Append(const wxString& text, const wxBitmap& bitmap = wxNullBitmap);
  void Append(const wxArrayString& texts, const wxBitmap& bitmap = wxNullBitmap);
  void AppendSeparator();
  void Clear();
  int GetCount() const { return m_choice->Entries().ItemCount(); }
  bool IsEmpty() const { return GetCount() == 0; }
  wxString GetString(int item) const { return m_choice->Entries().ItemText(item); }
  wxArrayString GetStrings() const;
  int FindString(const wxString& text) const;
  // The selected item, -1 for none or a separator.
  int GetSelection() const { return m_choice->Entries().ItemOfEntry(m_choice->GetSelection()); }
  void SetSelection(int item);
  bool SetStringSelection(const wxString& text);
  wxString GetValue() const { return m_choice->GetStringSelection(); }
  wxString GetStringSelection() const { return GetValue(); }
  void SetItemBitmap(int item, const wxBitmap& bitmap);
  wxBitmap GetItemBitmap(int item) const;
  void SetItemEnabled(int item, bool enable);
  bool IsItemDisabled(int item) const;
  bool IsValidItem(int item) const { return item >= 0 && item < GetCount(); }

  bool Enable(bool enable = true) override;
  GKTBitmapChoiceWIN* Choice() const { return m_choice; }
  wxStaticText* Label() const { return m_label; }

  // A picture scaled to 16 x 16; the null bitmap for an invalid one.
  static wxBitmap ScaleItemBitmap(const wxBitmap& bitmap);

 protected:
  // Tab moves between the box's own choice and the next control.
  virtual void OnKey(wxKeyEvent& event);

 private:
  void FitToContents();
  void OnSize(wxSizeEvent& event);

  GKTBitmapChoiceWIN* m_choice;
  wxStaticText* m_label;
  int m_labelPosition;
};

class AEImageComboBox : public GKTImageComboBox {
 public:
  AEImageComboBox(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize);

  // Moves the default mark onto the item with the text.
  void SetDefaultItem(const wxString& text);
  const wxString& GetDefaultItem() const { return m_defaultItem; }
  void SetLinkItem(const wxString& text) { m_linkItem = text; }
  const wxString& GetLinkItem() const { return m_linkItem; }
  // One mark per item: set when the item's value is constrained.
  void UpdateItemMarks(const std::vector<bool>& marks);

 private:
  void OnHover(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  // Return also presses the parent's OK.
  void OnKey(wxKeyEvent& event) override;

  wxString m_defaultItem;
  wxString m_linkItem;
};

struct FlowList;
using EntryFill = std::function<void(ComboEntries& entries, const wxArrayString& names)>;
// Shows a list's state: refills the entries (grouped by `fill`) when the
// items changed, then each item's availability, the selection, the enabled
// state and the default mark.
void ShowFlowList(AEImageComboBox* box, const FlowList& list, const EntryFill& fill, bool enabled);
// The output lists' marks: every picture removed, then the default mark, and
// the link mark (with the default's tick when both meet) on the link item.
void ShowLinkAndDefaultMarks(AEImageComboBox* box, const wxString& defaultItem, const wxString& linkItem);
