// Display texts from the server, template look-ups by name and the template
// form of the mixed media that a job template takes out.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

namespace {

String OptionText(const ZQControlInfo& m, const char* key, const char* option) {
  const ZQOptionControl* c = m.FindOptionControl(key);
  const ZQOption* o = c ? c->FindOption(option) : nullptr;
  return o ? o->GetDisplayText() : String("(none)");
}

String GroupTitle(const ZQControlInfo& m, const char* group) {
  for (const ZQGroupControl::Group& g : m.GetGroupControl()->GetGroups())
    if (g.name == group) return g.title;
  return "(none)";
}

TEST(DisplayTextEx, SettingGroupWatermarkOptionAndSubPane) {
  auto m = MakeModel();
  m->AddControlToGroup(StringPair("KDFinishing", "Finishing"), false);
  m->AddSubGroup("KDFinishing", StringPair("KDCrease", "Crease"), String());
  AddOptions(*m, "*ZQDuplex", "KDFinishing", {"None", "Long"});
  AddOptions(*m, "*ZQ_WATERMARK", "KDFinishing", {"0", "1"});

  m->SetOptionDisplayTextEx("", "*ZQDuplex", "Two sides");
  String text;
  m->GetKeyText("*ZQDuplex", text);
  EXPECT_EQ(text, "Two sides");

  m->SetOptionDisplayTextEx("", "KDFinishing", "Finish");  // no setting of that key: the group
  EXPECT_EQ(GroupTitle(*m, "KDFinishing"), "Finish");

  m->SetOptionDisplayTextEx("*ZQ_WATERMARK", "1", "Draft");
  EXPECT_EQ(OptionText(*m, "*ZQ_WATERMARK", "1"), "[Draft]");

  m->SetOptionDisplayTextEx("*ZQDuplex", "Long", "Long edge");
  EXPECT_EQ(OptionText(*m, "*ZQDuplex", "Long"), "Long edge");

  // No setting "KDFinishing": the text goes to the group's sub-pane.
  m->SetOptionDisplayTextEx("KDFinishing", "KDCrease", "Creasing");
  m->GetSubGroupText("KDFinishing", "KDCrease", text);
  EXPECT_EQ(text, "Creasing");

  // Unknown owners and items change nothing and do not fail hard.
  m->SetOptionDisplayTextEx("*ZQNothing", "x", "y");
  m->SetOptionDisplayTextEx("", "KDNowhere", "y");
  EXPECT_EQ(GroupTitle(*m, "KDNowhere"), "(none)");
}

class TemplateForwards : public ::testing::Test {
 protected:
  void SetUp() override {
    model = MixedMediaPrinter();
    ASSERT_NE(model->GetMixedMediaInfo(), nullptr);
  }
  std::unique_ptr<ZQControlInfo> model;
};

TEST_F(TemplateForwards, KeyListAndJobSettingsByName) {
  const KeyValuePairList mixed = {KeyValuePair("RangeNum0", "2"), KeyValuePair("RangeProp0_0", "ZQMediaType:Plain")};
  const KeyValuePairList settings = {KeyValuePair("ZQDuplex", "Long"), KeyValuePair("*ZQLocked", "x"),
                                     KeyValuePair("*ZQStaple", "On")};
  ASSERT_EQ(model->AddJobTemplate("Glossy", settings, mixed), ZQ_OK);
  int kind = 2;

  KeyValuePairList list;
  EXPECT_EQ(model->GetTemplateKeyList("GLOSSY", list, kind), ZQ_OK);
  EXPECT_EQ(list, mixed);

  KeyValuePairList job;
  ASSERT_EQ(model->GetTemplateJobSettings(job, "glossy", kind, {String("*ZQLocked")}), ZQ_OK);
  EXPECT_EQ(job, (KeyValuePairList{KeyValuePair("*ZQDuplex", "Long"), KeyValuePair("*ZQStaple", "On")}));

  // An unknown name reaches the record as no template.
  KeyValuePairList untouched = {KeyValuePair("keep", "1")};
  EXPECT_EQ(model->GetTemplateKeyList("Matte", untouched, kind), ZQ_FAILED);
  EXPECT_EQ(model->GetTemplateJobSettings(untouched, "Matte", kind, {}), ZQ_FAILED);
  EXPECT_EQ(untouched.size(), 1u);
  int server = 3;  // kind 3 is the server preset, of which there is none
  EXPECT_EQ(model->GetTemplateKeyList("Glossy", list, server), ZQ_FAILED);

  auto bare = MakeModel();
  EXPECT_EQ(bare->GetTemplateKeyList("Glossy", list, kind), ZQ_FAILED);
  EXPECT_EQ(bare->GetTemplateJobSettings(job, "Glossy", kind, {}), ZQ_FAILED);
}

TEST_F(TemplateForwards, PreparedMixedMediaGoesOutInTemplateForm) {
  KeyValuePairList settings = {KeyValuePair("*ZQDuplex", "None")};
  KeyValuePairList mixed = {KeyValuePair("Chapters", "5"), KeyValuePair("PaperRange", "2-3"),
                            KeyValuePair("*ZQMediaType", "Plain")};
  model->PrepareTemplateSettings(settings, mixed);
  EXPECT_EQ(FindPairValue(mixed, "Chapters"), "5");
  EXPECT_EQ(FindPairValue(mixed, "RangeNum0"), "2-3");
  EXPECT_EQ(FindPairValue(mixed, "RangeProp0_0"), "ZQMediaType:Plain");
  EXPECT_FALSE(FindIn(mixed, "PaperRange"));

  // Read back, the entries are those that went out.
  KeyValuePairList back = mixed;
  model->GetMixedMediaInfo()->ReadTemplateRanges(back);
  EXPECT_EQ(FindPairValue(back, "PaperRange"), "2-3");
  EXPECT_EQ(FindPairValue(back, "*ZQMediaType"), "Plain");

  // A saved job template holds its mixed media in that form too.
  int kind = 2;
  ASSERT_EQ(model->SaveJobTemplate("Now", "T1", 0, {}, false, kind), ZQ_OK);
  KeyValuePairList stored;
  ASSERT_EQ(model->GetTemplateKeyList("Now", stored, kind), ZQ_OK);
  for (const KeyValuePair& p : stored) EXPECT_NE(p.key, "PaperRange");

  // The forward alone does the same to a template's list.
  KeyValuePairList entries = {KeyValuePair("PaperRange", "4-"), KeyValuePair("*ZQMediaType", "Heavy")};
  model->ReadMixedMediaTemplateEntries(entries);
  EXPECT_EQ(FindPairValue(entries, "RangeNum0"), "4-");
  EXPECT_FALSE(FindIn(entries, "PaperRange"));

  // Without a mixed-media model the list stays as it is.
  auto plain = JobsPrinter();
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->GetMixedMediaInfo(), nullptr);
  KeyValuePairList same = {KeyValuePair("PaperRange", "2-3")};
  plain->PrepareTemplateSettings(settings, same);
  EXPECT_EQ(same, (KeyValuePairList{KeyValuePair("PaperRange", "2-3")}));
  plain->ReadMixedMediaTemplateEntries(same);
  EXPECT_EQ(same, (KeyValuePairList{KeyValuePair("PaperRange", "2-3")}));
}

}  // namespace
