// The Color tab: the colour mode as its own group (or one plain row) above
// the rows; a changed output profile refreshes every control of the tab.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"

class QVUIColorMode2;

class QVHuecraftPanel : public QVGroupPanel {
 public:
  using QVGroupPanel::QVGroupPanel;
  void AfterControlEvent(QVUIBase* control, bool byUser) override;
  // The colour-mode groups the tab built, in order.
  const std::vector<QVUIColorMode2*>& GetColorModeGroups() const { return m_modeGroups; }
  // The tab's keys, then every colour-expert key not among them.
  void CollectKeys(std::vector<String>& keys) override;

 protected:
  void GetPageKeys(std::vector<String>& keys) override;
  void AddPageGroups(wxSizer* sizer) override;
  void FilterSubGroups(std::vector<StringPair>& subGroups) override;

 private:
  std::vector<QVUIColorMode2*> m_modeGroups;
};
