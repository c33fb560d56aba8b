// The tab dialog's presets: saved sets of tab settings, the first of which is
// the number of tabs in a set. The dialog applies them itself, so choosing
// one here changes no setting; a preset describes itself with that number
// first.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/presets/QVPresetBase.h"

class QVTabPresets : public QVPresets {
 public:
  QVTabPresets(int session, const String& presetsFile) : QVPresets(session, presetsFile, false) {}

  void ApplyPreset(const String& name, int type) override;
  // Appends the preset's lines; `status` goes to the settings model.
  void DescribePreset(const String& name, std::vector<String>& lines, int& status);
};
