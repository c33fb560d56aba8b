#include "quillset/ui/controls/QVUIUnitSize.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uitext/Translate.h"

QVUIUnitSize::QVUIUnitSize(int instance, wxWindow* parent, const String& key, long style, const String& storedUnit,
                           const String& displayUnit)
    : QVUIFloatSpin(instance, parent, key, style) {
  m_storedUnit = storedUnit;
  if (ZQControlInfo* model = GetModel()) {
    if (model->HasFlag(key, L"UnitMM"))
      m_storedUnit = L"MM";
    else if (model->HasFlag(key, L"UnitInches"))
      m_storedUnit = L"Inch";
  }
  m_displayUnit = displayUnit;
  // Its unit and decimals are its own (the caller's, its radios'), not the
  // ones a plain decimal field takes from the description.
  if (!m_keyUnit.empty()) {
    m_keyUnit.clear();
    SetShownScale(m_scale);
    GetSpin()->SetLabelFormat(wxString());
  }
  UpdateRange();
}

String QVUIUnitSize::ShownUnitWord() const { return Translate(qvui::LengthUnitWord(m_displayUnit)); }

bool QVUIUnitSize::HasUnit(const String& unit) const {
  return unit == L"Inch" || unit == L"MM" || unit == L"Point";
}

void QVUIUnitSize::SelectUnit(const String& unit) {
  if (HasUnit(unit)) m_displayUnit = unit;
  UpdateRange();
}
