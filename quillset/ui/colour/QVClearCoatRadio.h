// The clear-coat control of printers without a known colorant version: an
// on/off box (the option "None"), a radio button per other option and the
// object-type check boxes, which the option of item 2 governs.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/controls/QVUIControls.h"

class wxBoxSizer;
class wxStaticText;

class QVClearCoatRadio : public QVUIBaseControl {
 public:
  QVClearCoatRadio(int instance, wxWindow* parent, const String& key, long style);

  int GetControlKind() const override { return qvui::kKindSpecialtyColorant; }
  void SetValueText(const wxString& text) override;
  void SetSelection(int index) override;
  void GetValueText(wxString& out) override;
  int GetSelection() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override { return GetSelection(); }
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  void CreateSubControls(const std::vector<String>& keys) override;

  // Items 1 onwards follow `on` (and the read-only test); the object types
  // follow item 2.
  void EnableOptionItems(bool on, bool reset);
  void EnableObjectTypes(bool enable, bool reset);
  void ShowDescription(int position);

  const std::vector<wxWindow*>& GetItems() const { return m_items; }
  const std::vector<QVUICheckBox*>& GetObjectTypes() const { return m_objectTypes; }
  wxStaticText* GetDescription() const { return m_description; }

 protected:
  void OnRadioButton(wxCommandEvent& event) override;
  void OnCheckBox(wxCommandEvent& event) override;

 private:
  void SelectItem(int position);
  bool IsItemOn(int position) const;
  bool IsItemEnabled(int position) const;
  wxString LabelOf(int position) const;

  int m_instance;
  wxBoxSizer* m_objectArea = nullptr;
  std::vector<QVUICheckBox*> m_objectTypes;
  std::vector<wxWindow*> m_items;
  wxStaticText* m_description = nullptr;
};
