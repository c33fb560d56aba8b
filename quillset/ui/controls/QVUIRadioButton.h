// A key's options as radio buttons.
#pragma once

#include <vector>

#include "quillset/ui/controls/ChoiceBinder.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class wxRadioButton;

// One radio button per option (qvui::kKindRadio).
class QVUIRadioButton : public QVUIBaseControl {
 public:
  QVUIRadioButton(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindRadio; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  ZQResult CommitValue() override;
  const std::vector<wxRadioButton*>& GetButtons() const { return m_buttons; }
  // The n-th window stands under the n-th option, indented, and follows it
  // in the Tab order; the windows become this control's children.
  bool SetOptionSubControls(const std::vector<wxWindow*>& windows);

 private:
  // The key's options, one per button, without the extra option.
  qvui::ChoiceBinder OptionsBinding() const;
  std::vector<wxRadioButton*> m_buttons;
};
