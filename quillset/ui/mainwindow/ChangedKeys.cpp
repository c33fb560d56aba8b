#include "quillset/ui/mainwindow/ChangedKeys.h"

#include <utility>

namespace qvmain {

void ChangedKeys::Add(const ChangedKey& change) {
  for (ChangedKey& k : m_keys) {
    if (k.key != change.key) continue;
    if (k.source != change.source) k.source = nullptr;
    if (k.skipPage != change.skipPage) k.skipPage = -1;
    k.presets = k.presets || change.presets;
    if (change.overview) {
      k.overview = true;
      k.overviewText = change.overviewText;
    }
    return;
  }
  m_keys.push_back(change);
}

std::vector<ChangedKey> ChangedKeys::Take() {
  std::vector<ChangedKey> out;
  out.swap(m_keys);
  return out;
}

}  // namespace qvmain
