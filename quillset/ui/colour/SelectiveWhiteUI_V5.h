// Colorant version "23": white printed selectively, switched on by its enable
// check box, with the optimised box under "CMYKArea".
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/colour/ClearDryInkUI_V3.h"

class wxBoxSizer;

class SelectiveWhiteUI_V5 : public ClearDryInkUI_V3 {
 public:
  SelectiveWhiteUI_V5(int instance, const String& key, wxWindow* parent, long style);

  void EnableItems(bool enable) override;
  void EnableWhiteControls(bool readOnly, bool on);
  void UpdateOptimised();

 protected:
  void BuildLayout(const std::vector<String>& options) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnCheckBox(wxCommandEvent& event) override;
  void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade) override;

 private:
  wxBoxSizer* m_enableArea = nullptr;
};
