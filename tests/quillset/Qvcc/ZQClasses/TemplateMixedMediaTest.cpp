// Job templates with mixed-media ranges: stored in the presets file, applied
// to the job, and destroyed with their model.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "tests/support/TestEnv.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

namespace {

typedef KeyValuePairList L;

class TemplateMixedMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    model = MixedMediaPrinter();
    ASSERT_NE(model->GetMixedMediaInfo(), nullptr);
  }
  std::unique_ptr<ZQControlInfo> model;
};

// A page range and a blank insert, in the template form that templates take.
const L kRanges = {{"RangeNum0", "2-3"}, {"RangeProp0_0", "ZQMediaType:Plain"},
                   {"RangeNum1", "^5"},  {"RangeProp1_0", "ZQMMInsType:Blank"},
                   {"RangeProp1_1", "ZQMediaType:Plain"}};

// The kinds and range texts of a list's entries, document entries left out.
std::string Shape(const ZQMMRangeList& list) {
  std::string out;
  for (size_t i = 0; i < list.GetEntryCount(); ++i) {
    const ZQMMSetting* e = list.GetEntry(static_cast<int32_t>(i));
    if (!e || e->m_iKind == MMDocument) continue;
    out += std::to_string(e->m_iKind) + ":" + e->m_szPaperRange.ToStdString() + " ";
  }
  return out + "[" + list.m_szChapters.ToStdString() + "]";
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(TemplateMixedMedia, TemplatesGoBeforeTheMixedMediaModelTheirRangesUse) {
  const ZQMMRangeList& shared = model->GetMixedMediaInfo()->GetSettings()->GetSharedList();
  std::vector<StringPair> pageRange;
  ASSERT_EQ(shared.GetDefaultSettings(MMPageRange, pageRange), 0);
  ASSERT_EQ(model->AddJobTemplate("Saved", {}, kRanges), ZQ_OK);
  model->BeginTemplateSnapshot();  // the record above becomes the snapshot
  ASSERT_EQ(model->AddJobTemplate("Current", {}, kRanges), ZQ_OK);
  int kind = 2;
  L defs;
  ASSERT_EQ(model->GetTemplateMixedMedia("Current", defs, kind), ZQ_OK);
  EXPECT_EQ(FindPairValue(defs, "PaperRange"), "2-3");
  // Resetting each template's ranges reads the model's default entries: under
  // the address sanitizer this fails when the model goes first.
  model.reset();
}

// A copy of the model's shared list, and a copy of that copy, read the
// model's default entries while the model lives; once it is gone they read
// none (under the sanitizers: nothing freed is read) and stay usable.
TEST_F(TemplateMixedMedia, ACopiedListOutlivesItsModelWithoutReadingIt) {
  const ZQMMRangeList& shared = model->GetMixedMediaInfo()->GetSettings()->GetSharedList();
  ZQMMRangeList copy = shared;
  std::vector<StringPair> defaults;
  ASSERT_EQ(copy.GetDefaultSettings(MMFrontCover, defaults), 0);
  ASSERT_FALSE(defaults.empty());
  ZQMMRangeList later;
  later = copy;
  model.reset();
  defaults.clear();
  for (ZQMMRangeList* list : {&copy, &later}) {
    EXPECT_NE(list->GetDefaultSettings(MMFrontCover, defaults), 0);
    EXPECT_TRUE(defaults.empty());
    list->Reset();  // applies no defaults
    EXPECT_EQ(list->GetEntryCount(), 1u);
    L out;
    EXPECT_EQ(list->WriteDefinition(out, false), 0);
  }
}

TEST_F(TemplateMixedMedia, RangesRoundTripThroughThePresetsFile) {
  ASSERT_EQ(model->AddJobTemplate("Ranges", {{"*ZQDuplex", "None"}}, kRanges), ZQ_OK);
  ASSERT_EQ(model->AddJobTemplate("Plain", {{"*ZQDuplex", "None"}}, {}), ZQ_OK);
  int kind = 2;
  L written;
  ASSERT_EQ(model->GetTemplateMixedMedia("Ranges", written, kind), ZQ_OK);

  qvtest::TempDir dir;
  ASSERT_EQ(model->WritePresetsFile(dir.File("presets.xml")), ZQ_OK);
  const std::string text = qvtest::ReadFile(dir.File("presets.xml"));
  EXPECT_EQ(Count(text, "\t\t<MixedMediaSettings>\n"), 1) << text;  // none for the template without ranges
  EXPECT_EQ(Count(text, "\t\t\t<Key Control=\"RangeNum1\">\"^5\"</Key>\n"), 1) << text;
  EXPECT_LT(text.find("</Settings>"), text.find("<MixedMediaSettings>"));

  model->BeginTemplateSnapshot();
  ASSERT_EQ(model->GetJobTemplateInfo()->ReadPresetsFile(dir.File("presets.xml")), ZQ_OK);
  L read;
  ASSERT_EQ(model->GetTemplateMixedMedia("Ranges", read, kind), ZQ_OK);
  EXPECT_EQ(read, written);
  L none;
  ASSERT_EQ(model->GetTemplateMixedMedia("Plain", none, kind), ZQ_OK);
  EXPECT_EQ(FindPairValue(none, "PaperRange"), "");
}

class TemplateApply : public TemplateMixedMedia {
 protected:
  ZQMixedMediaSettings& Lists() { return *model->GetMixedMediaInfo()->GetSettings(); }
  // The job's own mixed media before a template is applied.
  void JobRanges(const char* inUse) {
    Lists().ReadDefinition({{"PaperRange", "7-8"}, {"*ZQMediaType", "Plain"}}, -1);
    ASSERT_EQ(model->SetCurrentValue("*ZQMMInUse", inUse), ZQ_OK);
  }
  void Apply(int index, int32_t type, bool clearRanges) {
    KeyValuePairList refused;
    ASSERT_EQ(model->GetJobTemplateInfo()->ApplyTemplate({}, index, clearRanges, type, refused), ZQ_OK);
  }
  std::string Shared() { return Shape(Lists().GetSharedList()); }
};

TEST_F(TemplateApply, RangesAreTakenUnlessTheJobKeepsItsDocumentSettings) {
  const std::string job = "3:7-8 []", fromTemplate = "3:2-3 5:5 []";
  struct Case {
    const char* name;
    bool preserve;
    const char* jobInUse;
    const char* templateInUse;  // nullptr: the template has no such setting
    std::string shared;
  } cases[] = {
      {"job template", false, "True", nullptr, fromTemplate},
      {"preserving, the job uses mixed media, the template not", true, "True", nullptr, job},
      {"preserving, both use mixed media", true, "True", "True", fromTemplate},
      {"preserving, the job without mixed media", true, "False", nullptr, fromTemplate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    L settings = kRanges;
    if (c.templateInUse) settings.push_back({"*ZQMMInUse", c.templateInUse});
    String stamp;
    if (c.preserve) {
      ASSERT_EQ(model->GetJobTemplateInfo()->SetServerPreset("P", stamp, settings, {}, {},
                                                           {{"is preserve document settings?", "yes"}}, 3),
                ZQ_OK);
    } else {
      model->GetJobTemplateInfo()->Clear();
      ASSERT_EQ(model->AddJobTemplate("T", {}, kRanges), ZQ_OK);
    }
    JobRanges(c.jobInUse);
    Apply(0, c.preserve ? 3 : 2, false);
    EXPECT_EQ(Shared(), c.shared);
  }
}

TEST_F(TemplateApply, NothingIsTakenWhileTheInUseKeyIsDisabled) {
  ASSERT_EQ(model->AddJobTemplate("T", {}, kRanges), ZQ_OK);
  JobRanges("False");
  ASSERT_EQ(model->SetEnabled("*ZQMMInUse", false), ZQ_OK);
  Apply(0, 2, false);
  EXPECT_EQ(Shared(), "3:7-8 []");
}

TEST_F(TemplateApply, ClearingRangesKeepsPageRangesAndTheTemplateWhole) {
  L mixed = kRanges;
  mixed.push_back({"ChaptersOn", "True"});
  mixed.push_back({"Chapters", "5"});
  ASSERT_EQ(model->AddJobTemplate("T", {}, mixed), ZQ_OK);
  JobRanges("False");
  Apply(0, 2, true);
  EXPECT_EQ(Shared(), "3:2-3 []");
  // The template still holds what it was saved with.
  Apply(0, 2, false);
  EXPECT_EQ(Shared(), "3:2-3 5:5 [5]");
}

TEST_F(TemplateApply, FeatureListsGoToTheSelectedJob) {
  StartJobs(*model, 2, {1});
  ASSERT_EQ(model->AddJobTemplate("T",
                                  {{"SlipSheet_PageSize", "A4"},
                                   {"CoverPage_ZQMediaType", "Plain"},
                                   {"PadCover_ZQMediaType", "Coated"},
                                   {"ZQEnhancedDV", "True"}},
                                  {}),
            ZQ_OK);
  Apply(0, 2, false);
  L slip, cover, pad, data;
  EXPECT_TRUE(model->GetSlipSheetSettings(1, slip));
  EXPECT_EQ(slip, (L{{"*PageSize", "A4"}}));
  EXPECT_TRUE(model->GetCoverPageSettings(1, cover));
  EXPECT_EQ(cover, (L{{"*ZQMediaType", "Plain"}}));
  EXPECT_TRUE(model->GetPadBackCoverSettings(1, pad));
  EXPECT_EQ(pad, (L{{"*ZQMediaType", "Coated"}}));
  EXPECT_EQ(model->GetVariableDataMapping(1, data), 1);
  EXPECT_EQ(FindPairValue(data, "*ZQEnhancedDV"), "True");
  EXPECT_FALSE(model->GetSlipSheetSettings(0, slip)) << "job 0 is not selected";
}

}  // namespace
