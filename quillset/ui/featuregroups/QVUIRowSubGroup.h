// A finishing switch with its frequency and boundary on one line; the
// sub-group's other keys as generic rows below.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIRowSubGroup : public QVGroupControls {
 protected:
  QVUIRowSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                  const std::vector<String>& fixedKeys, const String& switchKey, const String& frequencyKey);
};

class QVUISlipSheetSubGroup : public QVUIRowSubGroup {
 public:
  QVUISlipSheetSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
};

class QVUIOffsetSubGroup : public QVUIRowSubGroup {
 public:
  QVUIOffsetSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
};
