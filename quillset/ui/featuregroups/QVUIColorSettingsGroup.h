// The colour settings in rows of one or two columns, measured in
// device-independent pixels.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/ColourGroupRules.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIColorSettingsGroup : public QVGroupControls {
 public:
  QVUIColorSettingsGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  // Each control's row and column, in registration order.
  const std::vector<qvfeature::ColumnPlace>& GetPlaces() const { return m_places; }

 private:
  std::vector<qvfeature::ColumnPlace> m_places;
};
