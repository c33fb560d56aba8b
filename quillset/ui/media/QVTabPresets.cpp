/*
 * Turns a saved tab preset into readable lines, the first setting as the tab count and the rest
 * through the shared mixed-media formatter.
 */
#include "quillset/ui/media/QVTabPresets.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/presets/PresetDescription.h"
#include "quillset/ui/presets/PresetRules.h"

void QVTabPresets::ApplyPreset(const String&, int) {}

void QVTabPresets::DescribePreset(const String& name, std::vector<String>& lines, int& status) {
  const ZQControlInfo* model = Model();
  if (!model) return;
  KeyValuePairList settings;
  model->GetTemplateSettings(name, settings, status);
  qvpresets::DescriptionSource source;
  source.session = GetSessionIndex();
  // The loop has no step of its own: FormatMixedMediaEntry returns how many settings it used up,
  // and a return of 0 would keep it here for good.
  for (std::size_t i = 0; i < settings.size();) {
    if (i == 0) {
      lines.push_back(qvpresets::FormatValueLine(Translate("Number of tabs in a set"), settings[0].value,
                                                 Translate(":")));
      ++i;
      continue;
    }
    i += qvpresets::FormatMixedMediaEntry(source, settings, i, lines);
  }
}
