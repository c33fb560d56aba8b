// The colour mode as a group of the Color tab: the colour-mode control
// (with the process-colorant settings when the printer has them). A new
// number of process colorants resets the spot-colours-only setting, picks
// the server's output profile for that number and refreshes the curve and
// profile lists.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIColorMode2 : public QVGroupControls {
 public:
  QVUIColorMode2(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void RefreshControls(bool enable) override;
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // `*ZQOutProfile` for `colorants` process colorants: unless it is
  // "DEFAULT_MEDIA", the server's default profile of that number when the
  // model knows its keyword; written again in every case.
  void UpdateOutputProfile(const String& colorants);
  QVUIBase* GetColorModeControl() const { return m_mode; }

 private:
  QVUIBase* m_mode = nullptr;
};
