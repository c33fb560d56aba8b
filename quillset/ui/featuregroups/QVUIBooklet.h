// The booklet settings, usable only while every selected job makes a
// booklet (`*ZQRIPBooklet`). Its rows are added after construction.
#pragma once

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIBooklet : public QVGroupControls {
 public:
  QVUIBooklet(int instance, wxWindow* parent, const String& name);
  QVUIBase* CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) override;
  void RefreshControls(bool enable) override;
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
};
