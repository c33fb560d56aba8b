// The trimmer and the other trim settings, usable only while the trimmer
// is on: turning it off puts them back to the description's defaults (the
// session's change rules).
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUITrim : public QVGroupControls {
 public:
  QVUITrim(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
};
