// The schedule's date and time.
#pragma once

#include <vector>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class CNDateTime;
class wxCheckBox;

// A moment in seconds since 1970 (qvui::kKindDateTime): a check box turns the
// schedule on, the picker beside it holds the moment. Past moments are
// confirmed once per job before the settings are accepted.
class QVUIDateTime : public QVUIBaseControl {
 public:
  QVUIDateTime(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindDateTime; }
  // Empty while the picker is off; else its seconds, "-1" for no moment.
  void GetValueText(wxString& out) override;
  void SetValueText(const wxString& text) override {}
  bool ApplyValueText(const String& value) override;
  ZQResult CommitValue() override;
  // Display texts are date-and-time texts.
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnCheckBox(wxCommandEvent& event) override;
  void OnNavigationKey(wxNavigationKeyEvent& event) override;
  void ShowValueChange(const std::vector<String>& followed) override;
  void ReloadControl() override;
  void RefreshButtonState() override;
  virtual void EnablePicker(bool on);
  bool IsAskingPast() const { return m_askPast; }
  wxCheckBox* GetCheckBox() const { return m_check; }
  CNDateTime* GetPicker() const { return m_picker; }

 private:
  wxCheckBox* m_check = nullptr;
  CNDateTime* m_picker = nullptr;
  bool m_askPast = true;
};
