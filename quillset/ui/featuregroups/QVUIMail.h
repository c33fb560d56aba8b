// Mail making: `*ZQMailMaker` masters every other key of the group but the
// envelope-insert ones, which `*ZQEnvelopeEncloseSheet` masters.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIMail : public QVGroupControls {
 public:
  QVUIMail(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void ResetKeysToDefault(const std::vector<String>& keys);
  void CollectEnvelopeInsertKeys(std::vector<String>& keys);

 private:
  // Enables, disables or resets the dependents as the master's value says.
  void ApplyMaster(const String& master, const std::vector<String>& dependents);
};
