// Folding: the fold choice shows the press adjustment or the dummy crease,
// and a user's dummy crease writes `*ZQCrease`.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIFold : public QVGroupControls {
 public:
  QVUIFold(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  // The booklet maker's form: one column of choices, the dummy crease shown
  // as `showDummyCrease` says.
  QVUIFold(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys, bool booklet,
           bool showDummyCrease);
  // The booklet maker offers "False", "CollateHalfFold" and "SpineHalfFold" only.
  void FilterFoldOptions();
  String GetHeaderKey() const override { return L"*ZQFold"; }
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  QVUIBase* CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) override;
  // The customisation host: `*ZQFold` masters the group's keys.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  void RefreshControlForKey(const String& key, QVUIBase* except) override;

 private:
  void Build(const std::vector<String>& keys, bool showDummyCrease);
  bool m_booklet = false;
};
