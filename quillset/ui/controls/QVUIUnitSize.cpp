#include "quillset/ui/controls/QVUIUnitSize.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uitext/Translate.h"

QVUIUnitSize::QVUIUnitSize(int instance, wxWindow* parent, const String& key, long style, const String& storedUnit,
                           const String& displayUnit)
    : QVUIFloatSpin(instance, parent, key, style) {
  qvui::NumberBinder& binder = EditBinder();
  String stored = storedUnit;
  if (const ZQControlInfo* model = GetModel()) {
    if (model->HasFlag(key, L"UnitMM"))
      stored = L"MM";
    else if (model->HasFlag(key, L"UnitInches"))
      stored = L"Inch";
  }
  binder.SetStoredUnit(stored);
  binder.SetShownUnit(displayUnit);
  // Its unit and decimals are its own (the caller's, its radios'), not the
  // ones a plain decimal field takes from the description.
  if (binder.IsUnitWordShown()) {
    SetShownScale(binder.StoredDecimals());
    GetSpin()->SetLabelFormat(wxString());
  }
  // The unit's word goes beside the bounds whatever the unit.
  binder.SetUnitWordShown(true);
  UpdateRange();
}

bool QVUIUnitSize::HasUnit(const String& unit) const {
  return unit == L"Inch" || unit == L"MM" || unit == L"Point";
}

void QVUIUnitSize::SelectUnit(const String& unit) {
  if (HasUnit(unit)) EditBinder().SetShownUnit(unit);
  UpdateRange();
}
