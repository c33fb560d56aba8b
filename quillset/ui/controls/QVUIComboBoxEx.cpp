/*
 * Reloads the items of a catalog-dependent combo and shows the stored value again, until a session
 * that filters the key freezes further reloads.
 */
#include "quillset/ui/controls/QVUIComboBoxEx.h"

#include <wx/utils.h>

#include "quillset/session/QVUISession.h"

QVUIComboBoxEx::QVUIComboBoxEx(int instance, wxWindow* parent, const String& key, const String& label,
                               const std::vector<String>& options, long style, int innerKind)
    : QVUIComboBox(instance, parent, key, label, options, style, innerKind) {}

void QVUIComboBoxEx::ReloadCatalog() {
  if (m_reloadFrozen) return;
  {
    wxBusyCursor busy;
    QVUIComboBox::ReloadCatalogOptions();
    LoadValue();
  }
  QVUISession* s = GetSession();
  // Set after the reload, so the first one still runs for a filtered key.
  if (s && !s->IsKeyNotFiltered(GetKey())) m_reloadFrozen = true;
}

void QVUIComboBoxEx::ReloadCatalogOptions() {
  QVUISession* s = GetSession();
  const bool changed = s && s->UpdatePaperCatalogDependents(GetKey());
  if (changed || !m_reloadFrozen) ReloadCatalog();
}
