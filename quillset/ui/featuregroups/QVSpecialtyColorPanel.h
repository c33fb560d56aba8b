// The Specialty Colorant tab: one group per colorant area of the printer
// (version "20" or later), with a line under each while the tab has rows.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"

class QVSpecialtyColorPanel : public QVGroupPanel {
 public:
  using QVGroupPanel::QVGroupPanel;
  // The range keys of the areas the tab built.
  const std::vector<String>& GetRangeKeys() const { return m_rangeKeys; }
  // The keys the tab shows, its areas' range keys among them.
  void CollectAllKeys(std::vector<String>& keys) override;

 protected:
  void AddPageGroups(wxSizer* sizer) override;
  void FilterSubGroups(std::vector<StringPair>& subGroups) override;

 private:
  std::vector<String> m_rangeKeys;
};
