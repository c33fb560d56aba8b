// The changed keys of one change: each key once, merged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "quillset/ui/mainwindow/ChangedKeys.h"

namespace {

using qvmain::ChangedKey;

std::string Text(const std::vector<ChangedKey>& keys, const void* a, const void* b) {
  std::string out;
  for (const ChangedKey& k : keys) {
    out += (out.empty() ? "" : " ") + std::string(k.key.utf8_str()) + "(";
    out += k.source == a ? "a" : k.source == b ? "b" : k.source ? "?" : "-";
    out += "," + std::to_string(k.skipPage) + (k.presets ? ",p" : "") + (k.overview ? ",o=" + std::string(k.overviewText.utf8_str()) : "") +
           (k.written ? ",w" : "") + ")";
  }
  return out;
}

TEST(ChangedKeys, EachKeyOnceInFirstOrderWithItsRequestsMerged) {
  int x = 0, y = 0;
  const void* a = &x;
  const void* b = &y;
  struct Case {
    const char* name;
    std::vector<ChangedKey> adds;
    const char* waiting;
  };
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
    EXPECT_TRUE(keys.Take().empty());
  }
}

// The keys wait for one pass: the first mention asks for it, the pass shows
// each key once (merged), keys raised while it runs join it, one raised again
// within it is shown once more and no further, and the preset choice looks
// once at the keys that asked for it.
TEST(WaitingKeys, OnePassShowsEachKeyOnceAndThePresetsOnce) {
  qvmain::WaitingKeys waiting;
  EXPECT_TRUE(waiting.Add({L"*A", nullptr, -1, true, false}));
  EXPECT_FALSE(waiting.Add({L"*B", nullptr, -1, false, true, L"On"}));
  EXPECT_FALSE(waiting.Add({L"*A", nullptr, -1, false, false}));
  EXPECT_FALSE(waiting.Add({L"*C", nullptr, -1, true, false}));
  std::vector<std::string> shown;
  std::vector<std::string> presets;
  int presetCalls = 0;
  waiting.Pass(
      [&](const ChangedKey& k) {
        shown.push_back(std::string(k.key.utf8_str()) + (k.overview ? "=" + std::string(k.overviewText.utf8_str()) : ""));
        EXPECT_TRUE(waiting.InPass());
        // Every refresh raises *D (the preset choice asked for by *D itself).
        EXPECT_FALSE(waiting.Add({L"*D", nullptr, -1, k.key == L"*D", false}));
        if (k.key == L"*C") EXPECT_FALSE(waiting.Add({L"*A", nullptr, -1, false, false}));
      },
      [&](const std::vector<String>& keys) {
        ++presetCalls;
        for (const String& k : keys) presets.push_back(std::string(k.utf8_str()));
      });
  EXPECT_EQ(shown, (std::vector<std::string>{"*A", "*B=On", "*C", "*D", "*A", "*D"}));
  EXPECT_EQ(presetCalls, 1);
  EXPECT_EQ(presets, (std::vector<std::string>{"*A", "*C", "*D"}));
  EXPECT_FALSE(waiting.InPass());
  EXPECT_TRUE(waiting.Empty());

  // The next mention asks for a new pass; a pass without preset keys leaves
  // the preset choice alone.
  EXPECT_TRUE(waiting.Add({L"*E", nullptr, -1, false, false}));
  presetCalls = 0;
  waiting.Pass([](const ChangedKey&) {}, [&](const std::vector<String>&) { ++presetCalls; });
  EXPECT_EQ(presetCalls, 0);
}

// A pass inside a pass (a part showing what its own work raised before it
// goes on) shows those keys at once and leaves the preset choice to the
// outer pass.
TEST(WaitingKeys, APassInsideAPassShowsTheRaisedKeysAtOnce) {
  qvmain::WaitingKeys waiting;
  ASSERT_TRUE(waiting.Add({L"*M", nullptr, -1, true, false}));
  std::vector<std::string> order;
  int presetCalls = 0;
  std::function<void(const ChangedKey&)> show = [&](const ChangedKey& k) {
    order.push_back(std::string(k.key.utf8_str()));
    if (k.key != L"*M") return;
    waiting.Add({L"*N", nullptr, -1, true, false});
    waiting.Pass(show, [&](const std::vector<String>&) { ++presetCalls; });
    order.push_back("end *M");
  };
  waiting.Pass(show, [&](const std::vector<String>& keys) {
    ++presetCalls;
    EXPECT_EQ(keys.size(), 2u);
  });
  EXPECT_EQ(order, (std::vector<std::string>{"*M", "*N", "end *M"}));
  EXPECT_EQ(presetCalls, 1);
  EXPECT_FALSE(waiting.InPass());
}

// The keys the session wrote wait with the mentions: they are shown after
// the named keys, once, with what the write asks for and marked as written
// alone; a key a control named
// keeps the control's source and page left out and takes the write's
// requests besides (the mention's overview text stands); one the pass
// showed is not shown again.
TEST(WaitingKeys, WrittenKeysJoinTheMentionsWithWhatTheWriteAsks) {
  int x = 0, y = 0;
  const void* a = &x;
  const void* b = &y;
  qvmain::WaitingKeys waiting;
  EXPECT_TRUE(waiting.AddWritten({L"*W", b, -1, true, true, L"On"})) << "a written key alone asks for a pass";
  EXPECT_FALSE(waiting.Empty());
  EXPECT_FALSE(waiting.AddWritten({L"*K", b, -1, true, true, L"Written"}));
  EXPECT_FALSE(waiting.Add({L"*K", a, 2, false, true, L"Named"}));
  EXPECT_FALSE(waiting.AddWritten({L"*W", b, -1, false, false}));
  EXPECT_FALSE(waiting.Add({L"*M", nullptr, -1, false, false}));
  EXPECT_FALSE(waiting.AddWritten({L"*M", a, -1, false, true, L"Two"}));
  std::vector<ChangedKey> shown;
  std::vector<std::string> presets;
  waiting.Pass(
      [&](const ChangedKey& k) {
        shown.push_back(k);
        // Refreshes that write their own key, and a new key.
        if (k.key == L"*W" || k.key == L"*X") EXPECT_FALSE(waiting.AddWritten({k.key, nullptr, -1, true, false}));
        if (k.key == L"*W") EXPECT_FALSE(waiting.AddWritten({L"*X", nullptr, -1, false, false}));
      },
      [&](const std::vector<String>& keys) {
        for (const String& k : keys) presets.push_back(std::string(k.utf8_str()));
      });
  EXPECT_EQ(Text(shown, a, b), "*K(a,2,p,o=Named) *M(-,-1,o=Two) *W(b,-1,p,o=On,w) *X(-,-1,w)");
  EXPECT_EQ(presets, (std::vector<std::string>{"*K", "*W"}));
  EXPECT_TRUE(waiting.Empty());
  EXPECT_TRUE(waiting.AddWritten({L"*K", nullptr, -1, false, false})) << "the next pass shows it again";
}

}  // namespace
