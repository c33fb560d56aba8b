// Paper-catalog families of the mixed-media ranges that leave and enter the
// model in the template form.
#include <clocale>
#include <map>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"
#include "tests/support/NumberLocale.h"

using namespace zqtest;

namespace {

// Short name for the many literal lists below. In the template form RangeNum0 holds the pages of
// range 0, and RangeProp0_1 holds its property 1 as "key:value".
typedef KeyValuePairList L;

// Family 12 has two members, 57 for A4 and 58 for A3, so the size of a range decides which id it
// leaves with.
class MixedMediaIds : public ::testing::Test {
 protected:
  void SetUp() override {
    model = MixedMediaPrinter();
    ASSERT_NE(model->GetMixedMediaInfo(), nullptr);
    auto* families = new ZQPaperCatalogFamilyInfo(model.get());
    families->AddMember("12", "57", {StringPair("*ZQSizeName", "A4")});
    families->AddMember("12", "58", {StringPair("*ZQSizeName", "A3")});
    model->SetPaperCatalogFamilyInfo(families);
    // The id conversions work in this mode; with 0 they leave the lists as they are.
    model->m_iConfigMode = 1;
  }
  std::unique_ptr<ZQControlInfo> model;
};

// A range that names family 12 and A4 leaves with member 57, and the family is kept in a ZQPCMGID
// property. That property takes the next free number, here RangeProp0_3, unless the range already
// has one: then its value is overwritten where it stands, as with the 9 that becomes 12.
TEST_F(MixedMediaIds, OutgoingRangesTakeMemberIds) {
  struct Case {
    const char* name;
    // Where no member can be chosen the cases differ. The custom size gives the id -1 and keeps
    // family 12 beside it, an id of -1 gives the family -1 too, and the size B5, which no member
    // has, leaves the range unchanged. In the last case the properties move behind the other
    // pairs, sorted by range, and range 0 gets no family because it names no catalog id.
    L in, out;
  } cases[] = {
      {"member of the size, family id added after the last property",
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:A4"},
         {"RangeProp0_2", "ZQPrintSize:A4"}},
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:57"}, {"RangeProp0_1", "ZQSizeName:A4"},
         {"RangeProp0_2", "ZQPrintSize:A4"}, {"RangeProp0_3", "ZQPCMGID:12"}}},
      {"family id property rewritten in place",
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMGID:9"}, {"RangeProp0_1", "ZQPCMID:12"},
         {"RangeProp0_2", "ZQSizeName:A3"}, {"RangeProp0_3", "ZQPrintSize:A3"}},
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMGID:12"}, {"RangeProp0_1", "ZQPCMID:58"},
         {"RangeProp0_2", "ZQSizeName:A3"}, {"RangeProp0_3", "ZQPrintSize:A3"}}},
      {"custom size keeps the family",
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:custom_size_overide"},
         {"RangeProp0_2", "ZQPrintSize:A4"}},
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:-1"}, {"RangeProp0_1", "ZQSizeName:custom_size_overide"},
         {"RangeProp0_2", "ZQPrintSize:A4"}, {"RangeProp0_3", "ZQPCMGID:12"}}},
      {"no catalog entry",
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:-1"}},
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:-1"}, {"RangeProp0_1", "ZQPCMGID:-1"}}},
      {"unknown size: nothing to look up",
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:B5"},
         {"RangeProp0_2", "ZQPrintSize:B5"}},
       L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:B5"},
         {"RangeProp0_2", "ZQPrintSize:B5"}}},
      {"other pairs first, ranges in number order",
       L{{"RangeNum1", "4"}, {"RangeProp1_0", "ZQPCMID:-1"}, {"Chapters", "3"}, {"RangeNum0", "2"},
         {"RangeProp0_0", "MM_A0"}, {"MM_A0_Text", "x"}},
       L{{"RangeNum1", "4"}, {"Chapters", "3"}, {"RangeNum0", "2"}, {"MM_A0_Text", "x"}, {"RangeProp0_0", "MM_A0"},
         {"RangeProp1_0", "ZQPCMID:-1"}, {"RangeProp1_1", "ZQPCMGID:-1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The conversion rewrites the list it is given, so the case's input is copied first.
    L list = c.in;
    model->ConvertMixedMediaIdsOut(list);
    EXPECT_EQ(list, c.out);
  }
}

TEST_F(MixedMediaIds, RoundTripAndFamiliesInUse) {
  // Both ranges name the same family but in different sizes, so they leave with different members,
  // 57 and 58.
  const L out = {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:A4"},
                 {"RangeProp0_2", "ZQPrintSize:A4"}, {"RangeNum1", "5"}, {"RangeProp1_0", "ZQPCMID:12"},
                 {"RangeProp1_1", "ZQSizeName:A3"}, {"RangeProp1_2", "ZQPrintSize:A3"}};
  L list = out;
  model->ConvertMixedMediaIdsOut(list);
  std::map<String, std::vector<StringPair>> families;
  // Runs on the converted list, where member and family id are both present. The ranges share one
  // family, so there is one map entry, with the id and size of range 0 followed by those of range
  // 1.
  model->CollectMixedMediaCatalogSelections(list, families);
  // The size is checked before the lookup, because operator[] would add an entry for a missing
  // family.
  ASSERT_EQ(families.size(), 1u);
  EXPECT_EQ(families["12"], (std::vector<StringPair>{{"*ZQPCMID", "57"}, {"*ZQSizeName", "A4"},
                                                     {"*ZQPCMID", "58"}, {"*ZQSizeName", "A3"}}));
  // The way back puts 12 in place of both members and drops the added family properties. The order
  // of the pairs is not restored: both RangeNum pairs now stand first, so the result is compared
  // with a list of its own.
  model->ConvertMixedMediaIdsIn(list);
  EXPECT_EQ(list, (L{{"RangeNum0", "2"}, {"RangeNum1", "5"}, {"RangeProp0_0", "ZQPCMID:12"},
                     {"RangeProp0_1", "ZQSizeName:A4"}, {"RangeProp0_2", "ZQPrintSize:A4"},
                     {"RangeProp1_0", "ZQPCMID:12"}, {"RangeProp1_1", "ZQSizeName:A3"},
                     {"RangeProp1_2", "ZQPrintSize:A3"}}));
}

TEST_F(MixedMediaIds, NothingOutsideTheFamilyMode) {
  model->m_iConfigMode = 0;
  // Holds a family id property too, so that the conversion inwards would also have something to
  // change if it ran.
  const L in = {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:A4"},
                {"RangeProp0_2", "ZQPrintSize:A4"}, {"RangeProp0_3", "ZQPCMGID:12"}};
  L list = in;
  model->ConvertMixedMediaIdsOut(list);
  EXPECT_EQ(list, in);
  model->ConvertMixedMediaIdsIn(list);
  EXPECT_EQ(list, in);
  std::map<String, std::vector<StringPair>> families;
  model->CollectMixedMediaCatalogSelections(list, families);
  EXPECT_TRUE(families.empty());

  // Nor without a mixed-media model.
  auto plain = JobsPrinter();
  ASSERT_TRUE(plain);
  // The mode is set to the working one, which leaves the absent mixed-media model as the only
  // reason for the unchanged list.
  plain->m_iConfigMode = 1;
  plain->ConvertMixedMediaIdsOut(list);
  EXPECT_EQ(list, in);
}

TEST_F(MixedMediaIds, JobSettingsCarryTheFamilyOfARangeWithoutCatalogEntry) {
  // The entry has the id -1, so the conversion outwards should add the family -1 to its range.
  ASSERT_GE(model->GetMixedMediaInfo()->AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}, {"*ZQPCMID", "-1"}}, "2-3",
                                                 false, 0),
            0);
  KeyValuePairList settings, mixed;
  int kind = 2;
  model->BuildJobSettings(settings, mixed, {}, &kind, -1);
  bool family = false;
  // Looks for the value under any RangeProp key, since the number of the added property depends on
  // how many others the range has.
  for (const KeyValuePair& p : mixed) family = family || (p.key.StartsWith("RangeProp") && p.value == "ZQPCMGID:-1");
  EXPECT_TRUE(family) << "the outgoing ranges name the family id too";
}

TEST_F(MixedMediaIds, CustomPrintSizeOfUserDefinedSizes) {
  ASSERT_EQ(model->CreateSizeCatalog(), ZQ_OK);
  std::map<String, KeyValuePairList> entries;
  // Banner is a custom size whose dimension has decimal commas, while A4 is marked as not custom.
  // The ranges below name only a print size, so the family conversion plays no part.
  entries["Banner"] = {{"Name", "Banner"}, {"bCustom", "True"}, {"PaperDimension", "300,500 1200,250"}};
  entries["A4"] = {{"Name", "A4"}, {"bCustom", "False"}, {"PaperDimension", "595.276 841.890"}};
  model->SetSizeCatalogData(entries, {"Banner", "A4"});
  const L banner = {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPrintSize:Banner"}};
  const L a4 = {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPrintSize:A4"}};

  L list = banner;
  model->ConvertMixedMediaIdsOut(list);
  EXPECT_EQ(list, banner) << "user-defined sizes are not allowed";

  // The flag is the only change since the first conversion, which left the same range alone.
  model->m_bUserPageSize = true;
  // The number format is German from here on, and the written dimension must have decimal points
  // all the same: "300,500 1200,250" becomes "300.500 1200.250". The object is a local of the
  // test, so it lives through both conversions that follow.
  qvtest::GermanNumbers comma;
  ASSERT_TRUE(comma.On()) << "the German numbers: " << comma.Why();
  list = banner;
  model->ConvertMixedMediaIdsOut(list);
  // The dimension is added as the next property of the range, and the print size keeps its name.
  EXPECT_EQ(list, (L{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPrintSize:Banner"},
                     {"RangeProp0_1", "CustomPrintSize:300.500 1200.250"}}));
  list = a4;  // a published catalog size is no custom size
  model->ConvertMixedMediaIdsOut(list);
  EXPECT_EQ(list, a4);
}

}  // namespace
