// Creasing: the crease choice shows the crease type and, shown again from
// the model, has the session mirror it into `*ZQDummyCrease`; with a unit
// key, a unit radio group drives the unit of the group's length controls
// (stored in points).
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUICrease : public QVGroupControls {
 public:
  QVUICrease(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  QVUICrease(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys, bool booklet);
  // The booklet maker offers "False" and "Perfect" only.
  void FilterCreaseOptions();
  void EnableCreaseControls(bool enable);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void ApplyLengthUnit(QVUIBase* unitControl, const std::vector<int>& ids) {
    ApplyUnitToLengths(unitControl, ids, false);
  }

 private:
  void Build(const std::vector<String>& keys);
  void BuildUnitLayout(const std::vector<String>& keys);
  bool m_booklet = false;
};
