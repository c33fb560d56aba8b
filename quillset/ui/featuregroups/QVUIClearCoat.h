// One colorant control (`*ZQClearCoat` or `*ZQColorant<n>Area`) holding
// the rows of the group's other keys; a line under it when asked.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIClearCoat : public QVGroupControls {
 public:
  QVUIClearCoat(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                const String& colorantKey, bool separator);
  // Only the main window's `*ZQClearCoat` control: enabled outside VKR
  // while no selected job is read-only.
  void RefreshControls(bool enable) override;
  QVUIBase* GetColorantControl() const { return m_colorant; }

 private:
  QVUIBase* m_colorant = nullptr;
};

// The clear-coat group of the Image tab (`*ZQClearCoat`, with the line).
QVGroupControls* CreateClearCoatGroup(int instance, wxWindow* parent, const String& name,
                                      const std::vector<String>& keys);
