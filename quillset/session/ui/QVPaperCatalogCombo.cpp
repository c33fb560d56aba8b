/*
 * Answers the picker's item queries from the live combo box on every call, so an index outside its
 * current list reads as empty and disabled.
 */
#include "quillset/session/ui/QVPaperCatalogCombo.h"

#include "quillset/uibase/controls/ComboBase.h"

int QVPaperCatalogComboItems::GetCount() const { return m_combo.GetCount(); }

String QVPaperCatalogComboItems::GetString(int index) const {
  if (index < 0 || index >= m_combo.GetCount()) return String();
  return String(m_combo.GetString(index));
}

bool QVPaperCatalogComboItems::IsItemEnabled(int index) const {
  return index >= 0 && index < m_combo.GetCount() && m_combo.IsItemEnabled(index);
}
