// Setting-bound controls that pair a setting's own control with a button
// that opens the dialog for its details: the check box with a button
// (qvui::kKindCheckBoxWithButton), its variable-data form whose "Define
// Mapping..." opens the variable-data mapping dialog, and the radio group
// whose "Custom" option carries a button (qvui::kKindRadioWithButton).
#pragma once

#include <functional>
#include <vector>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class wxButton;
class wxCheckBox;

class CheckBoxWithButtonControl : public QVUIBaseControl {
 public:
  CheckBoxWithButtonControl(int instance, wxWindow* parent, const String& key, const wxString& buttonLabel);

  int GetControlKind() const override { return qvui::kKindCheckBoxWithButton; }
  void SetValueText(const wxString& text) override;
  void SelectIndex(int index) override;
  void GetValueText(wxString& out) override;
  int GetSelectedIndex() override;
  // The button follows the box; the control itself stays as it is.
  void EnableItems(bool enable) override;
  void ShowValueChange(const std::vector<String>& followed) override;

  wxCheckBox* GetCheckBox() const { return m_check; }
  wxButton* GetButton() const { return m_button; }
  const String& GetOnValue() const { return m_on; }
  const String& GetOffValue() const { return m_off; }

 protected:
  String m_on, m_off;
  int m_session;
  wxCheckBox* m_check = nullptr;
  wxButton* m_button = nullptr;
};

// "*ZQEnhancedDV": checkable only for a job that can use a variable-data
// master; its button lays out the job's variable-data record.
class EnhancedDVControl : public CheckBoxWithButtonControl {
 public:
  EnhancedDVControl(int instance, wxWindow* parent, const String& key);

  void SetValueText(const wxString& text) override;
  void SelectIndex(int index) override;
  void SetCheckedState(bool on);
  void EnableItems(bool enable) override;
  void OnButton(wxCommandEvent& event) override;
  void ShowValueChange(const std::vector<String>& followed) override;
  // In the VKR host the box follows the key's shown state, and the dialog's
  // OK needs one shown setting in the model.
  void UpdateShowHideTip() override;
  // The button keeps the box's own rule in the VKR host too.
  void RefreshButtonState() override {}

  // The checks, asked of the session each time.
  bool IsEligible(bool& readOnly) const;
  bool IsMasterFound() const;
  bool IsNoRecord() const;

 private:
  int SingleSelectedJob() const;
  int SelectedJobCount() const;
};

// The radio group of the slip-sheet and cover-page catalog keys: "Custom"
// has a button that opens the key's dialog.
class QVUIRadioButtonWithButton : public QVUIRadioButton {
 public:
  // The radio group's style bit that puts its buttons in a column.
  enum : long { kStyleRadiosInColumn = qvui::kStyleVerticalRadios };
  enum : long { kDefaultStyle = qvui::kStyleItemBitmap | kStyleRadiosInColumn | qvui::kStyleStateIcons };

  QVUIRadioButtonWithButton(int instance, wxWindow* parent, const String& key, const wxString& buttonLabel,
                            long style = kDefaultStyle);

  void SetValueText(const wxString& text) override;
  void EnableItems(bool enable) override;
  void ShowValueChange(const std::vector<String>& followed) override;
  void OnButton(wxCommandEvent& event) override;
  wxButton* GetButton() const { return m_button; }

  // A stand-in for the key's dialog; none (the default): the session opens
  // the dialog that belongs to the key (QVUISession::OpenKeyDialog).
  using KeyDialog = std::function<void(wxWindow* parent, int instance, const String& key)>;
  static KeyDialog SetKeyDialog(KeyDialog dialog);

 private:
  void PlaceButtonBesideCustom();
  void FollowSelection();

  wxString m_label;
  wxButton* m_button = nullptr;
};

// Puts the two kinds into the main window's setting-control factory.
void InstallCheckBoxWithButtonControls();
