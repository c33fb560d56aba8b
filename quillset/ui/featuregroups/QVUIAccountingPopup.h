// The accounting group: one control for the accounting prompt, its modes
// and the offer of the last entry, shared out over the three keys in the
// customisation host.
#pragma once

#include "framework/String.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class wxCheckBox;
class wxRadioButton;

// The accounting prompt (`*ZQDisplayJobTracking`) with its two modes
// (`*ZQAccountSetting`) and the offer of the last entry (`*ZQAccountShowLast`):
// one control that writes all three keys.
class AccountingPopupControl : public QVUIBaseControl {
 public:
  enum : int { kIdFirstMode = 10000, kIdSecondMode = 10001, kIdShowLast = 10002, kIdDisplay = 10003 };
  AccountingPopupControl(int instance, wxWindow* parent);
  bool LoadValue() override;
  // The handlers write the keys themselves.
  ZQResult CommitValue() override { return 0; }
  void OnCheckBox(wxCommandEvent& event) override;
  void OnRadioButton(wxCommandEvent& event) override;
  // The four windows from the model.
  void RefreshFromModel();
  wxCheckBox* GetDisplayBox() const { return m_display; }
  wxCheckBox* GetShowLastBox() const { return m_showLast; }
  wxRadioButton* GetFirstMode() const { return m_first; }
  wxRadioButton* GetSecondMode() const { return m_second; }

 private:
  // `byPerson`: the person's click (else the load's own set-up).
  void OnDisplay(bool byPerson);
  void Write(const wchar_t* key, const String& value, bool byPerson);
  String Read(const wchar_t* key) const;
  wxCheckBox* m_display = nullptr;
  wxCheckBox* m_showLast = nullptr;
  wxRadioButton* m_first = nullptr;
  wxRadioButton* m_second = nullptr;
};

class QVUIAccountingPopup : public QVGroupControls {
 public:
  QVUIAccountingPopup(int instance, wxWindow* parent, const String& name);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void RefreshControls(bool enable) override;
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  void RefreshAllControls() override;
  // The customisation host: the prompt's flags given to the other two keys.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  AccountingPopupControl* GetAccountingControl() const { return m_control; }

 private:
  AccountingPopupControl* m_control = nullptr;
};
