// The changed keys of one change a window shows: each key once, in the
// order it first came, with what its mentions asked for merged. Window-free;
// the source is an identity only and never followed.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "framework/String.h"

namespace qvmain {

struct ChangedKey {
  String key;
  // The control that changed it, which keeps what it shows; none: every
  // control of the key shows it again.
  const void* source = nullptr;
  // A page index left out; -1: none.
  int skipPage = -1;
  bool presets = false;   // the preset choice looks at the key again
  bool overview = false;  // the job overview shows `overviewText`
  String overviewText;
  // Only the session's writes named it.
  bool written = false;
};

class ChangedKeys {
 public:
  // A mention of the key; a second one of the same key keeps the source and
  // the page left out only when they are the same, adds what it asks and
  // gives the overview its text.
  void Add(const ChangedKey& change);
  bool Empty() const { return m_keys.empty(); }
  // The keys, which are then gone.
  std::vector<ChangedKey> Take();

 private:
  std::vector<ChangedKey> m_keys;
};

// The changed keys waiting for the window to be idle, and the pass that
// shows them: the preset choice looks at the keys once, each key's controls
// show it once. Keys raised while the pass shows keys join it; a key raised
// again within the pass is shown once more, then left as it is, so that a
// control whose refresh writes its own key ends the pass. A pass started
// inside a pass (a part that wants the keys its work raised shown before it
// goes on) shows the waiting keys at once as part of the outer one.
class WaitingKeys {
 public:
  // A mention of the key (merged as ChangedKeys merges); true when it is the
  // first since the last pass outside a pass: the caller schedules one.
  bool Add(const ChangedKey& change);
  // A key the session wrote, with what its showing asks for (source: the
  // control that caused it, or none). It is shown after the mentions unless
  // the pass showed it already (a refresh that writes its key, or a burst of
  // writes, shows it once); a mention of it keeps its own source and page
  // left out and takes what the write asks for besides. True as for Add.
  bool AddWritten(const ChangedKey& change);
  bool Empty() const { return m_keys.Empty() && m_written.Empty(); }
  bool InPass() const { return m_depth > 0; }
  // Shows the waiting keys, then (the outermost pass) the preset choice once
  // with the keys that asked for it (none: not called).
  void Pass(const std::function<void(const ChangedKey&)>& show,
            const std::function<void(const std::vector<String>&)>& presets);

 private:
  // Moves the written keys that no shown key names into m_keys.
  void TakeWritten();

  ChangedKeys m_keys;
  ChangedKeys m_written;
  bool m_scheduled = false;
  int m_depth = 0;
  std::map<String, int> m_shown;
  std::vector<String> m_presetKeys;
};

}  // namespace qvmain
