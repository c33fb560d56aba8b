// A length setting shown in a unit of its own.
#pragma once

#include "quillset/ui/controls/QVUIFloatSpin.h"

// A decimal length whose shown unit ("Inch", "MM" or "Point") may differ
// from its stored one.
class QVUIUnitSize : public QVUIFloatSpin {
 public:
  QVUIUnitSize(int instance, wxWindow* parent, const String& key, long style, const String& storedUnit,
               const String& displayUnit);
  int GetControlKind() const override { return qvui::kKindUnitSize; }
  virtual void SetDisplayUnit(const String& unit) { EditBinder().SetShownUnit(unit); }
  void SelectUnit(const String& unit);
  bool HasUnit(const String& unit) const;
};
