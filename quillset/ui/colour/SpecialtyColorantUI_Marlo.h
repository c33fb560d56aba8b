// Colorant version "24": every colorant with all areas, passes, ranges and
// limits, invert and knockout boxes and the white-first rules, gated by the
// colorant's enable setting.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/colour/ClearDryInkUI_V3.h"

class wxBoxSizer;

class SpecialtyColorantUI_Marlo : public ClearDryInkUI_V3 {
 public:
  SpecialtyColorantUI_Marlo(int instance, wxWindow* parent, const String& key, long style);

  void AllowReset(bool allow) override { m_resetsAllowed = allow; }
  void SetGoverningKeyHasValue(bool hasValue) override { m_governingHasValue = hasValue; }
  void EnableOptions(bool enable, bool reset) override;
  void EnableSubControls(bool enable, bool reset) override;
  void EnableCoverageLimit(bool enable, bool reset) override;
  virtual void EnableInvert(bool enable, bool reset);
  virtual void EnableKnockout(bool enable, bool reset);
  // The server's "ZQCOLORANTWHITEFIRST" for the job is "TRUE".
  bool IsWhiteFirst() const;
  bool GoverningKeyHasValue() const { return m_governingHasValue; }

 protected:
  void BuildLayout(const std::vector<String>& options) override;
  void OnCheckBox(wxCommandEvent& event) override;
  void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade) override;

 private:
  void ResetAndEnable(const String& key, bool enable, bool reset);
  wxBoxSizer* m_invertArea = nullptr;
  wxBoxSizer* m_optimisedArea = nullptr;
  wxBoxSizer* m_knockoutArea = nullptr;
  bool m_resetsAllowed = true;
  bool m_governingHasValue = true;
};
