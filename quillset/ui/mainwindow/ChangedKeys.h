// The changed keys of one change a window shows: each key once, in the
// order it first came, with what its mentions asked for merged. Window-free;
// the source is an identity only and never followed.
#pragma once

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

}  // namespace qvmain
