// A colorant of version "24": its enable box above the area control, which
// is usable only while the box is on.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUISpecialtyColorant : public QVGroupControls {
 public:
  QVUISpecialtyColorant(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                        const String& colorantKey, bool separator);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  const String& GetEnableKey() const { return m_enableKey; }
  const String& GetAreaKey() const { return m_areaKey; }
  QVUIBase* GetEnableControl() const { return m_enable; }
  QVUIBase* GetAreaControl() const { return m_area; }

 private:
  String m_enableKey;
  String m_areaKey;
  QVUIBase* m_enable = nullptr;
  QVUIBase* m_area = nullptr;
};

// A colorant area's group: the multi-colorant form for version "24", else
// the plain one. In VKR the keys are disabled first.
QVGroupControls* CreateColorantGroup(int instance, wxWindow* parent, const String& name,
                                     const std::vector<String>& keys, const String& areaKey, bool separator);
