// The picker's view of a setting-bound combo box: its items and their
// enabled states, as the entry-state marking reads them.
#pragma once

#include "quillset/session/QVPaperCatalogStates.h"

class CNComboBoxBase;

class QVPaperCatalogComboItems : public QVPaperCatalogItems {
 public:
  explicit QVPaperCatalogComboItems(const CNComboBoxBase& combo) : m_combo(combo) {}
  int GetCount() const override;
  String GetString(int index) const override;
  bool IsItemEnabled(int index) const override;

 private:
  const CNComboBoxBase& m_combo;
};
