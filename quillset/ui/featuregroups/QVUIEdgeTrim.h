// The creaser's edge trimming: `*ZQCreaserTrimmer` first governs the other
// rows (off: back to their defaults, by the session's change rules);
// `*ZQCreaseUnit` drives the lengths.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIEdgeTrim : public QVGroupControls {
 public:
  QVUIEdgeTrim(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void ApplyLengthUnit(QVUIBase* unitControl, const std::vector<int>& ids) {
    ApplyUnitToLengths(unitControl, ids, false);
  }
  bool IsIndented() const { return m_indent; }

 private:
  bool m_indent = false;
};
