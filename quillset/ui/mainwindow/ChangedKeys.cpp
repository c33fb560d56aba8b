/*
 * Collects changed keys and shows them in passes. Mentions and session writes wait in two lists;
 * Pass merges them through TakeWritten and repeats until showing a key raises no more. m_depth
 * tells a nested pass from the outermost one, which alone resets the counts and calls `presets`.
 */
#include "quillset/ui/mainwindow/ChangedKeys.h"

#include <algorithm>
#include <utility>

namespace qvmain {

void ChangedKeys::Add(const ChangedKey& change) {
  for (ChangedKey& k : m_keys) {
    if (k.key != change.key) continue;
    // Once dropped, the source stays null, since a later mention either has none or differs from
    // null.
    if (k.source != change.source) k.source = nullptr;
    if (k.skipPage != change.skipPage) k.skipPage = -1;
    k.presets = k.presets || change.presets;
    k.written = k.written && change.written;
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

bool WaitingKeys::Add(const ChangedKey& change) {
  m_keys.Add(change);
  // Inside a pass nothing is scheduled, because the running loop picks the key up.
  if (m_scheduled || m_depth > 0) return false;
  m_scheduled = true;
  return true;
}

bool WaitingKeys::AddWritten(const ChangedKey& change) {
  m_written.Add(change);
  if (m_scheduled || m_depth > 0) return false;
  m_scheduled = true;
  return true;
}

void WaitingKeys::TakeWritten() {
  std::vector<ChangedKey> mentioned = m_keys.Take();
  for (const ChangedKey& k : mentioned) m_keys.Add(k);
  for (ChangedKey k : m_written.Take()) {
    if (m_shown.count(k.key)) continue;
    const auto named =
        std::find_if(mentioned.begin(), mentioned.end(), [&](const ChangedKey& m) { return m.key == k.key; });
    k.written = named == mentioned.end();
    if (!k.written) {
      // The write takes over the mention's source and page, so that merging them does not clear
      // either.
      k.source = named->source;
      k.skipPage = named->skipPage;
      // The mention's own overview text stands.
      if (named->overview) k.overview = false;
    }
    m_keys.Add(k);
  }
}

void WaitingKeys::Pass(const std::function<void(const ChangedKey&)>& show,
                       const std::function<void(const std::vector<String>&)>& presets) {
  if (m_depth++ == 0) {
    m_scheduled = false;
    m_shown.clear();
    m_presetKeys.clear();
  }
  for (TakeWritten(); !m_keys.Empty(); TakeWritten())
    for (const ChangedKey& k : m_keys.Take()) {
      if (k.presets && std::find(m_presetKeys.begin(), m_presetKeys.end(), k.key) == m_presetKeys.end())
        m_presetKeys.push_back(k.key);
      // At most two showings per key, which ends a refresh that keeps writing its own key.
      if (m_shown[k.key]++ < 2) show(k);
    }
  if (--m_depth > 0) return;
  std::vector<String> keys;
  // The depth is already 0 here, so a key raised by `presets` can schedule a new pass.
  keys.swap(m_presetKeys);
  m_shown.clear();
  if (!keys.empty()) presets(keys);
}

}  // namespace qvmain
