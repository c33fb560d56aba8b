// The writes a window-free rule makes to the settings: the session carries
// them out, so that the rules read the model but never write it, and their
// tests need no window.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

namespace qvchange {

// The model's status of a write and the keys that changed: none when the
// model refused it.
struct WriteResult {
  int32_t status = 0;
  std::vector<String> changed;
};

class ValueWriter {
 public:
  // The value alone, without the follow-up rules of a person's change (the
  // model's own rules run unless `valueOnly`); the key when it took.
  virtual WriteResult WriteValue(const String& key, const String& value, bool valueOnly = false) = 0;
  // One job's value alone (an option the setting does not offer is
  // refused); the key when it took.
  virtual WriteResult WriteJobValue(int job, const String& key, const String& value) = 0;
  // A value one job held before, put back as held (also a value no option
  // offers); the key when it took.
  virtual WriteResult RestoreJobValue(int job, const String& key, const String& value) = 0;

 protected:
  ~ValueWriter() = default;
};

}  // namespace qvchange
