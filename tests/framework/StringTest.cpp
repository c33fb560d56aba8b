#include <clocale>
#include <memory>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "framework/String.h"
#include "tests/support/NumberLocale.h"

namespace {

KeyValuePairList List(std::initializer_list<std::pair<const char*, const char*>> items) {
  KeyValuePairList l;
  for (auto& i : items) l.push_back(KeyValuePair(i.first, i.second));
  return l;
}

TEST(PairList, FindTakesFirstExactMatch) {
  KeyValuePairList l = List({{"*A", "1"}, {"*A", "2"}, {"", "empty"}});
  EXPECT_EQ(FindPairValue(l, "*A"), "1");
  EXPECT_EQ(FindPairValue(l, "*a"), "");
  EXPECT_EQ(FindPairValue(l, ""), "empty");
}

TEST(PairList, SetReplacesFirstAndNeverAppends) {
  KeyValuePairList l = List({{"*A", "1"}, {"*A", "2"}});
  EXPECT_TRUE(SetPairValue(l, KeyValuePair("*A", "9")));
  EXPECT_EQ(l[0].value, "9");
  EXPECT_EQ(l[1].value, "2");
  EXPECT_FALSE(SetPairValue(l, KeyValuePair("*B", "1")));
  EXPECT_EQ(l.size(), 2u);
}

TEST(PairList, RemoveAllByValueOrKeyKeepsOrder) {
  KeyValuePairList l = List({{"a", "x"}, {"b", "y"}, {"c", "x"}});
  KeyValuePairList byKey = l;
  l.RemoveAll("x", true);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], KeyValuePair("b", "y"));
  byKey.RemoveAll("x", false);
  EXPECT_EQ(byKey.size(), 3u);
  byKey.RemoveAll("a", false);
  ASSERT_EQ(byKey.size(), 2u);
  EXPECT_EQ(byKey[0].key, "b");
  EXPECT_EQ(byKey[1].key, "c");
}

TEST(PairList, InsertAndErasePositions) {
  KeyValuePairList l = List({{"a", "1"}, {"c", "3"}});
  EXPECT_EQ(l.Insert(1, KeyValuePair("b", "2")), 1u);
  EXPECT_EQ(l.InsertAt(l.size(), KeyValuePair("d", "4")), 3u);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1].key, "b");
  EXPECT_EQ(l.Erase(0), 0u);
  EXPECT_EQ(l[0].key, "b");
  EXPECT_EQ(l.size(), 3u);
}

TEST(Text, CaseInsensitiveComparison) {
  EXPECT_EQ(CmpNoCaseChars("Yes", L"YES"), 0);
  EXPECT_GT(CmpNoCaseChars("Yes", nullptr), 0);
  EXPECT_LT(CmpNoCaseChars("", L"a"), 0);
  EXPECT_EQ(CompareText("Yes", L"yes", true), 0);
  EXPECT_NE(CompareText("Yes", L"yes", false), 0);
}

TEST(Text, EnsureLeadingChar) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"", "*"}, {"PageSize", "*PageSize"}, {"*PageSize", "*PageSize"}};
  for (const Case& c : cases) {
    String s(c.in);
    EnsureLeadingChar(s, '*');
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST(Text, NoValueMarker) {
  // Before the first settings model the marker is one space.
  if (MakeEmptyString() == " ") {
    EXPECT_TRUE(IsEmptyString(" "));
  }
  InstallNoValueMarker();
  String marker(wxString(1, wchar_t(255)));
  EXPECT_TRUE(IsEmptyString(marker));
  EXPECT_EQ(MakeEmptyString(), marker);
  EXPECT_FALSE(IsEmptyString(""));
  EXPECT_FALSE(IsEmptyString(" "));
}

TEST(Text, IntToString) {
  EXPECT_EQ(IntToString(-12), "-12");
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(IntToString(1234567), "1234567");
}

class CommaLocale : public ::testing::Test {
 protected:
  // The German numbers, whatever locales the machine has.
  void SetUp() override {
    german_ = std::make_unique<qvtest::GermanNumbers>();
    ASSERT_TRUE(german_->On()) << "the German numbers: " << german_->Why();
  }
  void TearDown() override { german_.reset(); }
  std::unique_ptr<qvtest::GermanNumbers> german_;
};

TEST_F(CommaLocale, DecimalPointFollowsTheCLocale) {
  EXPECT_EQ(GetDecimalPoint(), ",");
  EXPECT_EQ(LocalizeDecimalPoint("1.5"), "1,5");
  EXPECT_EQ(LocalizeDecimalPoint("2"), "2");
  float f = -1;
  ParseFloat("2.5", f);
  EXPECT_FLOAT_EQ(f, 2.5f);
}

TEST(Text, ParseFloat) {
  float f = -1;
  ParseFloat("x", f);
  EXPECT_EQ(f, 0.0f);
  ParseFloat("12.25mm", f);
  EXPECT_FLOAT_EQ(f, 12.25f);
  EXPECT_EQ(LocalizeDecimalPoint("1.5"), "1.5");
}

TEST(Conversion, StrictUtf8BothWays) {
  String e(wxString(L"\u00e9"));
  EXPECT_EQ(e.ToStdString(), "\xC3\xA9");
  String lone(wxString(1, wchar_t(0xD800)));
  EXPECT_EQ(lone.ToStdString(), "");
  EXPECT_EQ(String(std::string("\xC3\xA9")), e);
  EXPECT_EQ(String(std::string("ab\xC3")), "");            // truncated sequence
  EXPECT_EQ(String(std::string("\xC0\xAF")), "");          // overlong
  EXPECT_EQ(String(std::string("\xEF\xBB\xBFok")), "ok");  // byte-order mark dropped
}

TEST(Conversion, FromNarrowHonoursByteOrderMark) {
  const char latin[] = "\xE9t\xE9";
  wxCSConv cp1252("CP1252");
  EXPECT_EQ(String::FromNarrow(latin, 3, cp1252), wxString(L"\u00e9t\u00e9"));
  const char bom[] = "\xEF\xBB\xBF\xC3\xA9";
  EXPECT_EQ(String::FromNarrow(bom, 5, cp1252), wxString(L"\u00e9"));
}

TEST(Conversion, SplitPairsKeepsPositions) {
  std::vector<StringPair> pairs = {StringPair("*A", wxString(L"\u00e9")), StringPair("*B", "")};
  std::vector<std::string> keys{"pre"}, values{"pre"};
  SplitPairsToUtf8(pairs, keys, values);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[1], "*A");
  EXPECT_EQ(values[1], "\xC3\xA9");
  EXPECT_EQ(values[2], "");
}

TEST(Ordering, ByUtf16CodeUnit) {
  // U+FF5E sorts after a supplementary character in UTF-16 order (0xD83D < 0xFF5E),
  // the reverse of code point order.
  String supplementary(wxString(1, wchar_t(0x1F600)));
  String high(wxString(1, wchar_t(0xFF5E)));
  EXPECT_TRUE(supplementary < high);
  EXPECT_FALSE(high < supplementary);
  EXPECT_TRUE(String("ab") < String("abc"));
  std::map<String, int> m{{high, 1}, {supplementary, 2}, {"a", 3}};
  EXPECT_EQ(m.begin()->second, 3);
  EXPECT_EQ(std::next(m.begin())->second, 2);
}

TEST(Text, MovesHandOverTheBufferAndLeaveTheSourceEmpty) {
  const String text(wxString(200, wchar_t('x')));
  String a(text);
  const wchar_t* buffer = a.wc_str();
  String b(std::move(a));
  EXPECT_EQ(b.wc_str(), buffer) << "moved, not copied";
  EXPECT_TRUE(a.empty());
  String c("old");
  c = std::move(b);
  EXPECT_EQ(c.wc_str(), buffer);
  EXPECT_EQ(c, text);
  EXPECT_TRUE(b.empty()) << "the old text does not come back in the source";
  std::vector<String> list;
  list.push_back(String(text));
  list.reserve(100);  // reallocation moves the elements
  EXPECT_EQ(list[0], text);
}

}  // namespace
