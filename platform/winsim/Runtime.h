// Internal: the open sandbox shared by the simulation's calls.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/winsim/SystemState.h"

namespace winsim {
namespace detail {

struct Runtime {
  std::mutex mutex;
  bool open = false;
  std::string folder;
  SystemState state;
  std::atomic<DWORD> tick{100000};
  std::atomic<int> versionQueries{0};
};

Runtime& R();

// With the runtime locked: writes the state back to the sandbox.
void Save(Runtime& r);
// With the runtime locked: notes an action in the journal.
void Journal(Runtime& r, const std::string& line);

// Raises a structured exception on the calling thread (no lock held).
void RaiseFault(DWORD code);

// Parsed absolute path: upper-case drive letter and its parts.
struct ParsedPath {
  char16_t drive = u'C';
  std::vector<WString> parts;
  WString Text() const;
};
bool ParsePath(const WString& path, bool wildcardsInLast, ParsedPath* out);

// With the runtime locked: deletes one file as DeleteFile does.
DWORD DeleteFileLocked(Runtime& r, const WString& path);

}  // namespace detail
}  // namespace winsim
