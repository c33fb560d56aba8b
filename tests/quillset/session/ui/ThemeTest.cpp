// The themed colours' defaults and copies, and the text and pair-list
// operations.
#include <gtest/gtest.h>

#include "framework/String.h"
#include "quillset/session/ui/ThemeConfig.h"

namespace {

struct ThemeRgb {
  int r, g, b;
  bool operator==(const ThemeRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

ThemeRgb ThemeOf(const wxColour& c) { return ThemeRgb{c.Red(), c.Green(), c.Blue()}; }

std::ostream& operator<<(std::ostream& out, const ThemeRgb& c) { return out << c.r << "," << c.g << "," << c.b; }

// Only the colour operations, as a skinned button inherits them.
class ThemeButtonDouble : public ThemeConfig {};

TEST(ThemeConfig, DefaultsAndCopiesOfEachColour) {
  ThemeButtonDouble themed;
  ThemeConfig& theme = themed;
  EXPECT_EQ(ThemeOf(theme.GetFirstColour()), (ThemeRgb{40, 44, 55}));
  EXPECT_EQ(ThemeOf(theme.GetSecondColour()), (ThemeRgb{255, 255, 255}));
  EXPECT_EQ(ThemeOf(theme.GetThirdColour()), (ThemeRgb{108, 173, 229}));

  wxColour red(200, 10, 20);
  theme.SetFirstColour(red);
  theme.SetThirdColour(wxColour(1, 2, 3));
  red.Set(0, 0, 0);  // the theme kept a copy
  EXPECT_EQ(ThemeOf(theme.GetFirstColour()), (ThemeRgb{200, 10, 20}));
  EXPECT_EQ(ThemeOf(theme.GetSecondColour()), (ThemeRgb{255, 255, 255}));
  EXPECT_EQ(ThemeOf(theme.GetThirdColour()), (ThemeRgb{1, 2, 3}));
  theme.SetSecondColour(wxColour(9, 9, 9));
  EXPECT_EQ(ThemeOf(theme.GetSecondColour()), (ThemeRgb{9, 9, 9}));
  // A new theme still starts from the defaults.
  EXPECT_EQ(ThemeOf(ThemeConfig().GetFirstColour()), (ThemeRgb{40, 44, 55}));
}

TEST(TextList, IndexOfAndRemoveCompareExactly) {
  std::vector<String> list{L"a", L"B", L"a", L"c", L"b", L"a"};
  EXPECT_EQ(TextList::IndexOf(list, L"b"), 4);
  EXPECT_EQ(TextList::IndexOf(list, L"a"), 0);
  EXPECT_EQ(TextList::IndexOf(list, L"A"), -1);
  TextList::Remove(list, L"a");  // three times, not next to each other
  EXPECT_EQ(list, (std::vector<String>{L"B", L"c", L"b"}));
  TextList::Remove(list, L"x");
  EXPECT_EQ(list.size(), 3u);
  std::vector<String> none;
  TextList::Remove(none, L"a");
  EXPECT_EQ(TextList::IndexOf(none, L"a"), -1);
}

TEST(KeyValuePairList, IndexOfPairAndOfValue) {
  const KeyValuePairList list{StringPair(L"k", L"v"), StringPair(L"k", L"w"), StringPair(L"j", L"w")};
  EXPECT_EQ(KeyValuePairList::IndexOfPair(list, StringPair(L"k", L"w")), 1);
  EXPECT_EQ(KeyValuePairList::IndexOfPair(list, StringPair(L"k", L"x")), -1);  // key present, other value
  EXPECT_EQ(KeyValuePairList::IndexOfPair(list, StringPair(L"K", L"v")), -1);
  EXPECT_EQ(KeyValuePairList::IndexOfValue(list, L"w"), 1);
  EXPECT_EQ(KeyValuePairList::IndexOfValue(list, L"W"), -1);
  EXPECT_EQ(KeyValuePairList::IndexOfValue(KeyValuePairList(), L"w"), -1);
}

TEST(KeyValuePairList, CopyValuesIntoTakesTheFirstNonEmptySourceValue) {
  const KeyValuePairList source{StringPair(L"a", L"1"), StringPair(L"a", L"2"), StringPair(L"b", L""),
                                StringPair(L"b", L"3"), StringPair(L"extra", L"9")};
  KeyValuePairList target{StringPair(L"b", L"old"), StringPair(L"a", L"x"), StringPair(L"c", L"keep"),
                          StringPair(L"a", L"y")};
  KeyValuePairList::CopyValuesInto(source, target);
  // "b": the first source pair is empty, so the target keeps its value; keys
  // only the source has are not added.
  EXPECT_EQ(target, (KeyValuePairList{StringPair(L"b", L"old"), StringPair(L"a", L"1"), StringPair(L"c", L"keep"),
                                      StringPair(L"a", L"1")}));
}

}  // namespace
