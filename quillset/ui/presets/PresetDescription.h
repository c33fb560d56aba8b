// A preset's settings as readable lines: a bold heading per feature group,
// one line per setting, the mixed-media entries after their group; with the
// font records that say from which line which font applies.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/String.h"
#include "quillset/uibase/controls/MultiFontText.h"

class QVFrameBase;

namespace qvpresets {

// One group: the heading's label first, with an empty value, then the
// settings' (label, display value).
using GroupPairs = std::vector<StringPair>;

// What the description reads: the session, and the main window when it
// exists (its labels and value texts).
struct DescriptionSource {
  int session = -1;
  QVFrameBase* frame = nullptr;
  // The preset's whole settings, as read (none: only what a group is given).
  const KeyValuePairList* preset = nullptr;
};

// The preset's settings of one group's keys, in the group's order; each
// setting used is taken out of `settings`.
void CollectGroupSettings(const DescriptionSource& source, KeyValuePairList& settings,
                          const std::vector<String>& groupKeys, GroupPairs& pairs);
// The heading (bold) and the value lines of one group.
void FormatGroupLines(const GroupPairs& pairs, std::vector<String>& lines, std::vector<T_Fonts>& fonts);
// The heading of the mixed-media entries and one line per setting of each.
void DescribeMixedMedia(const DescriptionSource& source, const String& name, std::vector<String>& lines,
                        std::vector<T_Fonts>& fonts);
// The pairs one mixed-media entry from `start` takes; at least one.
size_t FormatMixedMediaEntry(const DescriptionSource& source, const KeyValuePairList& pairs, size_t start,
                             std::vector<String>& lines);
// The whole description of the preset of that name and type.
void ReadPresetSettings(const DescriptionSource& source, const String& name, int type, std::vector<String>& lines,
                        std::vector<T_Fonts>& fonts, bool withMixedMedia);

}  // namespace qvpresets
