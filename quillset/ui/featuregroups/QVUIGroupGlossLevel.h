// The gloss-level setting: the on/off form when the printer has it, else
// the choice of levels; disabled while any selected job is read-only.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"

class QVUIGroupGlossLevel : public QVGroupControls {
 public:
  QVUIGroupGlossLevel(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void RefreshControls(bool enable) override;
  QVUIBase* GetGlossControl() const { return m_gloss; }

 private:
  QVUIBase* m_gloss = nullptr;
};
