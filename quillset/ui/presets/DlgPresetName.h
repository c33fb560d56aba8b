// The dialog in which a preset's name is typed: filtered while typed, checked
// against the reserved entries and the existing names on Save.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/uibase/controls/Dialog.h"

class wxRadioButton;
class wxTextCtrl;

class DlgPresetName : public CUDialog {
 public:
  DlgPresetName(wxWindow* parent, const String& title, const std::vector<String>& localNames,
                const std::vector<String>& serverNames, bool serverEnabled, bool hideTypeRow, bool adminNote,
                const String& typePrefix);

  // The field's text without leading and trailing blanks.
  String GetPresetName() const;
  bool IsServerPresetSelected() const;
  bool IsValidPresetName(const String& name) const;
  wxTextCtrl* GetNameField() const { return m_field; }
  // The local names asked for again when Save is pressed; none: those given.
  void SetFreshLocalNames(std::function<std::vector<String>()> names) { m_freshLocalNames = std::move(names); }

 private:
  void CreateControls(const String& typePrefix);
  void OnButton(wxCommandEvent& event);
  void OnNameText(wxCommandEvent& event);

  std::vector<String> m_localNames;
  std::function<std::vector<String>()> m_freshLocalNames;
  String m_name;  // the field's text as last accepted
  wxTextCtrl* m_field = nullptr;
  wxRadioButton* m_local = nullptr;
  wxRadioButton* m_server = nullptr;
  std::vector<String> m_serverNames;
  bool m_serverEnabled;
  bool m_hideTypeRow;
  bool m_adminNote;
};
