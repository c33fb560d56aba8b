// The Image tab: without a variable-data clear-coat form its clear-coat
// sub-panes form one clear-coat group above the rows.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"

class QVImagePanel : public QVGroupPanel {
 public:
  using QVGroupPanel::QVGroupPanel;

 protected:
  void AddPageGroups(wxSizer* sizer) override;
  void FilterSubGroups(std::vector<StringPair>& subGroups) override;

 private:
  bool HasDatavaneForm();
};
