// A choice of a paper-catalog dependent key that stops reloading its items
// after the first reload once its key is in the session's key filter list.
#pragma once

#include <vector>

#include "quillset/ui/controls/QVUIControls.h"

class QVUIComboBoxEx : public QVUIComboBox {
 public:
  QVUIComboBoxEx(int instance, wxWindow* parent, const String& key, const String& label,
                 const std::vector<String>& options, long style, int innerKind = 0);

  // The items read again under the busy cursor and the value shown; nothing
  // once frozen.
  virtual void ReloadCatalog();
  // After a paper-catalog change: the session's dependents first, then a
  // reload unless nothing changed and the reloads are frozen.
  void ReloadCatalogOptions() override;
  bool IsReloadFrozen() const { return m_reloadFrozen; }

 private:
  bool m_reloadFrozen = false;
};
