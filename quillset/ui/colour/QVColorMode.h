// The colour mode (qvui::kKindColorMode) for printers with process colorants
// or curve adjustments: a row of icon and radio button per mode, the process-
// colorant choice and spot-colour box under "CMYKPLUS" or the gray-ink box
// under "Grayscale", each enabled or reset as the chosen mode asks.
#pragma once

#include <map>
#include <vector>

#include "quillset/ui/colour/ColourModeRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class ColorProcessBasicSettings;
class wxBoxSizer;
class wxButton;
class wxRadioButton;

class QVColorMode : public QVUIBaseControl {
 public:
  QVColorMode(int instance, wxWindow* parent, const String& key, long style);
  ~QVColorMode() override;

  int GetControlKind() const override { return qvui::kKindColorMode; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void EnableItems(bool enable) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  ZQResult SetKeyValue(const String& value) override;
  bool SetValueSet(bool set) override;
  void ShowValueChange(const std::vector<String>& followed) override;
  // The sub-settings of the mode's pane, once after construction; keys
  // without a place here are skipped.
  void AddSubControls(const std::vector<String>& keys);

  // The radio buttons in map order and a sub-setting by key (none: absent).
  std::vector<wxRadioButton*> GetRadioButtons() const;
  wxRadioButton* GetRadioFor(const String& value) const;
  QVUIBase* GetSubControl(const String& key) const;
  wxButton* GetBasicButton() const { return m_basic; }
  wxButton* GetExpertButton() const { return m_expert; }

 protected:
  void OnButton(wxCommandEvent& event) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnCheckBox(wxCommandEvent& event) override;

 private:
  void BuildRadioBlock(wxBoxSizer* block);
  String SelectedValue();
  // The process-colorant and gray-ink rules; resets only when `resets`.
  void ApplyProcessColorantRule(bool allowed, bool resets);
  void ApplyGrayInkRule(bool allowed, bool resets);
  void ApplyNonSpotRule();
  void ApplySubSetting(QVUIBase* control, const qvcolour::SubSettingPlan& plan);
  void UpdateButtonStates();
  QVUIBase* SubAt(const wchar_t* key) const;

  int m_instance;
  wxButton* m_basic = nullptr;
  wxButton* m_expert = nullptr;
  ColorProcessBasicSettings* m_dialog = nullptr;
  // Option values to their radio buttons, sub-setting keys to their
  // controls; ordered by exact comparison.
  std::map<String, wxWindow*> m_children;
  wxBoxSizer* m_row = nullptr;
  wxBoxSizer* m_processSizer = nullptr;
  wxBoxSizer* m_spotSizer = nullptr;
  wxBoxSizer* m_graySizer = nullptr;
};
