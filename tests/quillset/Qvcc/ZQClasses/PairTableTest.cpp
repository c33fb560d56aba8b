// The compact (key, value) list: texts come back exactly as they were added,
// whether every character fits one byte or not.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQPairTable.h"

namespace {

TEST(PairTable, TextsComeBackAsAddedNarrowThenWide) {
  ZQPairTable t;
  EXPECT_TRUE(t.empty());
  EXPECT_EQ(FindPairValue(t, "A4"), "");
  t.push_back(StringPair(L"A4", L"595 842"));
  t.push_back(StringPair(L"", L""));
  t.push_back(StringPair(L"Caf\u00e9\u00ff", L"1 2"));
  const std::vector<StringPair> narrow = {{L"A4", L"595 842"}, {L"", L""}, {L"Caf\u00e9\u00ff", L"1 2"}};
  EXPECT_EQ(t, narrow);
  // A character beyond one byte: every earlier text keeps its characters.
  t.push_back(StringPair(L"\U0001F600k", L"\u4e2d"));
  t.push_back(StringPair(L"Letter", L"612 792"));
  std::vector<StringPair> all = narrow;
  all.push_back(StringPair(L"\U0001F600k", L"\u4e2d"));
  all.push_back(StringPair(L"Letter", L"612 792"));
  EXPECT_EQ(t, all);
  EXPECT_EQ(t.size(), 5u);
  std::vector<StringPair> walked;
  for (const StringPair& p : t) walked.push_back(p);
  EXPECT_EQ(walked, all);
  t.shrink_to_fit();
  EXPECT_EQ(t.ToVector(), all);
  // Look-ups are exact: the first pair of the key, no case folding, no prefix.
  EXPECT_EQ(FindPairValue(t, L"Caf\u00e9\u00ff"), "1 2");
  EXPECT_EQ(FindPairValue(t, L"\U0001F600k"), L"\u4e2d");
  EXPECT_EQ(FindPairValue(t, "a4"), "");
  EXPECT_EQ(FindPairValue(t, "A"), "");
  EXPECT_EQ(FindPairValue(t, "Letters"), "");
  t.push_back(StringPair(L"A4", L"other"));
  EXPECT_EQ(FindPairValue(t, "A4"), "595 842");
  // Assigned anew, the list is narrow again and holds only the new pairs.
  t = {{"Ledger", "1224 792"}};
  EXPECT_EQ(t, (std::vector<StringPair>{{"Ledger", "1224 792"}}));
  EXPECT_NE(t, ZQPairTable());
  t.clear();
  EXPECT_EQ(t, ZQPairTable());
}

}  // namespace
