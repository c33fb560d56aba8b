// The drop-down list committed by position.
#pragma once

#include "quillset/ui/controls/QVUIComboBox.h"

// The same list committed by position through the model's option keywords
// (qvui::kKindComboPopup): no choice writes nothing.
class QVUIComboPopup : public QVUIComboBox {
 public:
  QVUIComboPopup(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindComboPopup; }
  ZQResult CommitValue() override;
};
