// Colorant versions "20" and "21": one panel per colorant area key.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/colour/ClearDryInkUI_V2.h"

class ClearDryInkUI_V3 : public ClearDryInkUI_V2 {
 public:
  ClearDryInkUI_V3(int instance, wxWindow* parent, const String& key, long style);

  void EnableSubControls(bool enable, bool reset) override;
  void GetObjectTypeKeys(std::vector<String>& keys) override;
  void EnableRangeControl(bool enable) override;
  String GetRangeTypeValue() override;
  void EnablePassControl(bool enable, bool reset) override;
  void EnableCoverageLimit(bool enable, bool reset) override;

 protected:
  ClearDryInkUI_V3(int instance, wxWindow* parent, const String& key, long style, qvcolour::ColorantPanel panel);
  // For the selective-white and multi-colorant panels: no layout.
  ClearDryInkUI_V3(int instance, const String& key, wxWindow* parent, long style, qvcolour::ColorantPanel panel, Bare);
  void BuildLayout(const std::vector<String>& options) override;
  wxBoxSizer* CreateOptionButtons(const std::vector<String>& options) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnRangeChanged(wxCommandEvent& event) override;
  void OnSpinChanged(wxCommandEvent& event) override;
  void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade) override;
  void AddToPassArea(wxWindow* window);
  // The no-toner-limit control: the panel's own, else the main window's.
  QVUIBase* NoTonerLimitControl() const;
};
