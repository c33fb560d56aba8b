// A record that the server hands over by name.
#pragma once

#include <vector>

#include "framework/String.h"

// A record that the server hands over by name: a text and its key/value list.
struct ZQServerRecord {
  String text;
  std::vector<StringPair> values;
};
