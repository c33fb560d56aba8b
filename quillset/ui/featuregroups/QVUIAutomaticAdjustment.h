// `*ZQCorrection` applies only while `*ZQImagePosition` or `*ZQGradation`
// is on: with both off it goes back to its default and is disabled.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIAutomaticAdjustment : public QVGroupControls {
 public:
  QVUIAutomaticAdjustment(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  // Any change reaching the group re-evaluates the rule.
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void ApplyCorrectionRule();
};
