// The colour mode as a radio group (kind 18): a new mode is written around
// the colour expert's settings, which follow it; the colour-management views
// open through two hidden buttons.
#pragma once

#include "quillset/ui/controls/QVUIControls.h"

class ColorProcessBasicSettings;
class wxButton;

class QVUIColorMode : public QVUIRadioButton {
 public:
  QVUIColorMode(int instance, wxWindow* parent, const String& key, long style);
  ~QVUIColorMode() override;

  int GetControlKind() const override { return 18; }
  ZQResult SetKeyValue(const String& value) override;
  void OnValueChanged() override;
  void EnableItems(bool enable) override;

  wxButton* GetBasicButton() const { return m_basic; }
  wxButton* GetExpertButton() const { return m_expert; }
  // The colour-management dialog, then the main window's presets when the
  // settings were applied.
  void RunBasicRoute();
  // The colour setup view's expert editor; online with the colour expert only.
  void RunExpertRoute();

 protected:
  void OnButton(wxCommandEvent& event) override;

 private:
  void UpdateButtonStates();
  void SetExpertDefaultsAvailable(bool available);

  wxButton* m_basic = nullptr;
  wxButton* m_expert = nullptr;
  ColorProcessBasicSettings* m_dialog = nullptr;
};
