#include <gtest/gtest.h>

#include <climits>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"
#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/ReferenceRanges.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"

using namespace mmtest;

namespace {

typedef std::vector<ZQRangePair> PairList;

TEST(RangeText, ParseCodesAndPairs) {
  struct Case {
    const char* text;
    int code;
    PairList pairs;
  };
  const Case cases[] = {
      {"", 1, {}},
      {"8", 0, {{8, 8}}},
      {"10-12", 0, {{10, 12}}},
      {"1;2", 0, {{1, 1}, {2, 2}}},
      {"1,2", 0, {{1, 1}, {2, 2}}},
      {"5-3", 4, {}},
      {"5-", 4, {}},
      {"1,5,", 4, {{1, 1}}},
      {",5", 3, {}},
      {"1 2", 4, {{1, 1}}},
      {"-1", 3, {}},
      {"0", 3, {}},
      {"1234567890", 3, {}},
      {"2,1234567890", 3, {}},
      {"123456789", 0, {{123456789, 123456789}}},
      {"+5", 0, {{5, 5}}},
      // A letter reads no number: the item repeats the one before it.
      {"5a", 0, {{5, 5}, {5, 5}}},
      {"3-9,12", 0, {{3, 9}, {12, 12}}},
  };
  ZQMMRange range;
  for (const Case& c : cases) {
    PairList pairs;
    EXPECT_EQ(range.ParseRangeText(c.text, pairs, false), c.code) << c.text;
    EXPECT_EQ(pairs, c.pairs) << c.text;
  }
  PairList zero;
  EXPECT_EQ(range.ParseRangeText("0", zero, true), 0);
  EXPECT_EQ(zero, (PairList{{0, 0}}));
}

TEST(RangeText, ValidateAgainstOrderLimitAndOtherEntries) {
  struct Case {
    const char* text;
    std::vector<String> others;
    const char* ownOld;
    uint32_t limit;
    int code;
  };
  const Case cases[] = {
      {"1-5,3", {}, "", 0xFFFFFFFFu, 7},
      {"1-5,5", {}, "", 0xFFFFFFFFu, 5},
      {"1-5", {}, "", 4, 6},
      {"1-5", {}, "", 5, 0},
      {"3", {"1-4"}, "", 0xFFFFFFFFu, 5},
      {"3", {"1-4"}, "1-4", 0xFFFFFFFFu, 0},
      {"8", {"1-4", "6-9"}, "1-4", 0xFFFFFFFFu, 5},
      {"5a", {}, "", 0xFFFFFFFFu, 5},
      {"", {"1"}, "", 0xFFFFFFFFu, 1},
      // Two other texts overlapping each other refuse the new text too.
      {"20", {"1-4", "3"}, "", 0xFFFFFFFFu, 5},
  };
  for (const Case& c : cases) {
    ZQMMRange range;
    range.m_uLastNumber = c.limit;
    EXPECT_EQ(range.ValidateRangeText(c.text, c.others, c.ownOld), c.code) << c.text;
  }
}

TEST(RangeText, InsertPageLists) {
  struct Case {
    const char* text;
    bool valid;
    int code;
  };
  const Case cases[] = {{"-1", true, 99}, {"3,7", true, 0}, {"3-7", false, 2},
                        {"3;7", false, 2}, {"", false, 1},  {"3,0", false, 3}};
  ZQMMRange range;
  for (const Case& c : cases) {
    int code = 99;
    EXPECT_EQ(range.IsValidInsertPageList(c.text, code), c.valid) << c.text;
    EXPECT_EQ(code, c.code) << c.text;
  }
}

TEST(RangeText, SetOperations) {
  ZQMMRange r;
  EXPECT_EQ(r.AddRanges("7", "1-3,10"), "1-3,7,10");
  EXPECT_EQ(r.AddRanges("1-2,5", ""), "1-2,5");
  EXPECT_EQ(r.AddRanges("12", "1-3"), "1-3,12");
  // A range sharing pages with the target keeps every page of both.
  EXPECT_EQ(r.AddRanges("2-6", "1-3"), "1-6");

  EXPECT_EQ(r.RemoveRanges("3-4", "1-10", false), "1-2,5-10");
  EXPECT_EQ(r.RemoveRanges("1-10", "1-10", false), "");
  EXPECT_EQ(r.RemoveRanges("", "1,2,3", true), "1-2,3");
  EXPECT_EQ(r.RemoveRanges("5", "", false), "");
  // A range covering or spanning several pairs leaves none of its pages.
  EXPECT_EQ(r.RemoveRanges("2-8", "1-3,5,7-9", false), "1,9");
  EXPECT_EQ(r.RemoveRanges("3-4", "5", false), "5");
  // The common pages of two texts, as callers compute them.
  EXPECT_EQ(r.RemoveRanges(r.RemoveRanges("1-6", "5-8", false), "5-8", false), "5-6");

  EXPECT_EQ(r.MergePages("5", "1-2", false), "1-2,5");
  EXPECT_EQ(r.MergePages("5", "1-2", true), "1,2,5");
  EXPECT_EQ(r.MergePages("3,7", "3", true), "3,3,7");
  EXPECT_EQ(r.MergePages("1-3", "2-5", false), "1-5");
  EXPECT_EQ(r.RemovePages("1-10", "4-6", false), "1-3,7-10");
  EXPECT_EQ(r.RemovePages("3,7", "7", true), "3");
}

TEST(RangeText, FormatPageListNeverJoinsOutOfStep) {
  struct Case {
    std::vector<int32_t> pages;
    bool separate;
    const char* text;
  };
  const Case cases[] = {
      {{3, 4, 5, 9}, false, "3-5,9"},
      {{3, 4, 5, 9}, true, "3,4,5,9"},
      {{1, 2, 3, 7}, false, "1-3,7"},
      {{5, 3}, false, "5,3"},
      {{1, 2, 3, 2}, false, "1-3,2"},
      {{4, 4}, false, "4,4"},
      {{}, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ZQMMRange::FormatPageList(c.pages, c.separate), c.text) << c.text;
  EXPECT_EQ(ZQMMRange::FormatRangeList({{4, 4}, {6, 9}}), "4,6-9");
  // A huge range expands to a bounded list.
  std::vector<int32_t> many;
  ZQMMRange::ExpandToPages({{1, 999999999}}, many);
  EXPECT_EQ(many.size(), ZQMMRange::kMaxPages);
  EXPECT_EQ(ZQMMRange().RemovePages("1-999999999", "5", false), "1-4,6-999999999");
  std::vector<int32_t> pages = {2};
  ZQMMRange::ExpandToPages({{1, 3}, {2, 4}}, pages);
  EXPECT_EQ(pages, (std::vector<int32_t>{2, 1, 3, 4}));
}

// Numbers from outside are pages only from 1 to nine digits: a "-" in front
// never makes one, and a page list from the host keeps only its pages.
TEST(RangeText, HostileNumbersAreNoPages) {
  struct Case {
    const char* text;
    int code;
    PairList pairs;
  };
  const Case cases[] = {
      {"-3", 3, {}},
      {"-999999999", 3, {}},
      {"-3x", 3, {}},
      {"2,-3", 4, {}},
      {"-0", 3, {}},
      {"999999999", 0, {{999999999, 999999999}}},
      {"1-999999999", 0, {{1, 999999999}}},
      {"4,-7", 4, {}},
  };
  ZQMMRange range;
  for (const Case& c : cases) {
    PairList pairs;
    EXPECT_EQ(range.ParseRangeText(c.text, pairs, false), c.code) << c.text;
    EXPECT_EQ(pairs, c.pairs) << c.text;
    EXPECT_EQ(range.ValidateRangeText(c.text, {}, ""), c.code) << c.text;
  }
  // Another entry's "-3" claims no page, so it neither overlaps nor passes the limit.
  range.m_uLastNumber = 10;
  EXPECT_EQ(range.ValidateRangeText("5", {"-3"}, ""), 0);
  int code = 0;
  EXPECT_FALSE(range.IsValidInsertPageList("-3", code));

  struct Pages {
    std::vector<int32_t> pages;
    bool separate;
    const char* text;
  };
  const Pages lists[] = {
      {{-1, 0}, false, ""},
      {{-1, 0, 1, 2}, false, "1-2"},
      {{0, 1}, true, "1"},
      {{INT_MIN, 3, INT_MAX, 1000000000}, false, "3"},
      {{2, -1, 3}, false, "2-3"},
  };
  for (const Pages& c : lists) EXPECT_EQ(ZQMMRange::FormatPageList(c.pages, c.separate), c.text) << c.text;
}

// Set operations work on ranges: no page beyond a million is lost, and one
// item per page is only written within the bound.
TEST(RangeText, SetOperationsKeepEveryPageOfHugeRanges) {
  ZQMMRange r;
  EXPECT_EQ(r.MergePages("1-999999999", "5", false), "1-999999999");
  EXPECT_EQ(r.MergePages("5", "2000000-999999999", false), "5,2000000-999999999");
  EXPECT_EQ(r.MergePages("3000000", "1-2999999", false), "1-3000000");
  EXPECT_EQ(r.RemovePages("1-999999999", "2-999999998", false), "1,999999999");
  EXPECT_EQ(r.RemoveRanges("500000000", "1-999999999", false), "1-499999999,500000001-999999999");
  EXPECT_EQ(r.AddRanges("2000001-999999999", "1-2000000"), "1-2000000,2000001-999999999");
  EXPECT_EQ(r.MergePages("3", "1-2000000", true), "3");
  EXPECT_EQ(r.RemovePages("1-2000000", "5", true), "1-2000000");
  EXPECT_EQ(r.MergePages("3", "1-2", true), "1,2,3");
}

// The operations give what the page-by-page and pair-by-pair ways give, also
// for texts out of order, with repeats, overlaps and letters.
TEST(RangeText, OperationsAgreeWithThePlainWay) {
  RandomRangeText random(20240611);
  ZQMMRange r;
  for (int round = 0; round < 1500; ++round) {
    const String a = random.Next(), b = random.Next(), c = random.Next();
    const std::string where = a.ToStdString() + " | " + b.ToStdString() + " | " + c.ToStdString();
    for (bool flag : {false, true}) {
      EXPECT_EQ(r.MergePages(a, b, flag), RefMergePages(a, b, flag)) << where << " " << flag;
      EXPECT_EQ(r.RemovePages(a, b, flag), RefRemovePages(a, b, flag)) << where << " " << flag;
      EXPECT_EQ(r.RemoveRanges(a, b, flag), RefRemoveRanges(a, b, flag)) << where << " " << flag;
    }
    EXPECT_EQ(r.AddRanges(a, b), RefAddRanges(a, b)) << where;
    const uint32_t limit = random.Pick(0, 3) == 0 ? static_cast<uint32_t>(random.Pick(1, 40)) : 0xFFFFFFFFu;
    r.m_uLastNumber = limit;
    const String own = random.Pick(0, 1) ? b : String();
    EXPECT_EQ(r.ValidateRangeText(a, {b, c}, own), RefValidate(a, {b, c}, own, limit)) << where << " " << limit;
    r.m_uLastNumber = 0xFFFFFFFFu;
  }
}

}  // namespace
