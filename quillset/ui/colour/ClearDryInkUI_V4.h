// Colorant version "22": object types for clear and white, the print order
// of white.
#pragma once

#include "framework/String.h"
#include "quillset/ui/colour/ClearDryInkUI_V3.h"

class ClearDryInkUI_V4 : public ClearDryInkUI_V3 {
 public:
  ClearDryInkUI_V4(int instance, wxWindow* parent, const String& key, long style);
  void EnableSubControls(bool enable, bool reset) override;
  virtual void EnablePrintOrder(bool enable, bool reset);

 protected:
  void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade) override;
};
