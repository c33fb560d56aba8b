// The changed keys of one change: each key once, merged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillset/ui/mainwindow/ChangedKeys.h"

namespace {

using qvmain::ChangedKey;

// Writes the keys as one string, so that order, source and merged flags are compared at once. The
// source prints as a or b, as - when null and as ? for some other address. Flags that are off
// leave no trace: page 2 from a with presets gives *K(a,2,p).
std::string Text(const std::vector<ChangedKey>& keys, const void* a, const void* b) {
  std::string out;
  for (const ChangedKey& k : keys) {
    out += (out.empty() ? "" : " ") + std::string(k.key.utf8_str()) + "(";
    out += k.source == a ? "a" : k.source == b ? "b" : k.source ? "?" : "-";
    out += "," + std::to_string(k.skipPage) + (k.presets ? ",p" : "") + (k.overview ? ",o=" + std::string(k.overviewText.utf8_str()) : "") + ")";
  }
  return out;
}

TEST(ChangedKeys, EachKeyOnceInFirstOrderWithItsRequestsMerged) {
  int x = 0, y = 0;
  // Sources are told apart by address alone; the values of x and y are not read.
  const void* a = &x;
  const void* b = &y;
  struct Case {
    const char* name;
    std::vector<ChangedKey> adds;
    const char* waiting;
  };
  // Flags add up and the last overview text wins, while a source or page on which two requests
  // disagree falls back to the widest: pages 1 and 3 give -1, sources a and b give null.
  const std::vector<Case> cases = {
      {"one mention", {{L"*K", a, -1, true, true, L"On"}}, "*K(a,-1,p,o=On)"},
      {"same source twice", {{L"*K", a, 2, false, false}, {L"*K", a, 2, true, false}}, "*K(a,2,p)"},
      {"another source shows it everywhere", {{L"*K", a, -1, false, true, L"On"}, {L"*K", b, -1, false, false}},
       "*K(-,-1,o=On)"},
      {"a rule after the control", {{L"*K", a, -1, true, true, L"On"}, {L"*K", nullptr, -1, false, false}},
       "*K(-,-1,p,o=On)"},
      {"the overview shows the last text", {{L"*K", a, -1, false, true, L"On"}, {L"*K", a, -1, false, true, L"Off"}},
       "*K(a,-1,o=Off)"},
      {"another page left out keeps every page", {{L"*K", nullptr, 1, false, false}, {L"*K", nullptr, 3, false, false}},
       "*K(-,-1)"},
      {"keys in the order they first came",
       {{L"*B", nullptr, -1, false, false}, {L"*A", a, -1, false, false}, {L"*B", nullptr, -1, true, false}},
       "*B(-,-1,p) *A(a,-1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvmain::ChangedKeys keys;
    EXPECT_TRUE(keys.Empty());
    for (const ChangedKey& k : c.adds) keys.Add(k);
    EXPECT_FALSE(keys.Empty());
    EXPECT_EQ(Text(keys.Take(), a, b), c.waiting);
    EXPECT_TRUE(keys.Empty()) << "taken keys wait no longer";
    // The first Take emptied the list, so a second one hands out nothing.
    EXPECT_TRUE(keys.Take().empty());
  }
}

}  // namespace
