// The saved conflicts of an option, as the models keep and restore them.
#pragma once

#include <utility>
#include <vector>

#include "framework/String.h"

// Saved conflicts of one option: (keyword, conflicting key/value pairs).
typedef std::pair<String, std::vector<StringPair>> ZQOptionConflicts;
