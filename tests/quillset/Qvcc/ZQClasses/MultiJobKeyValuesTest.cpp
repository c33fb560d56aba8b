/*
 * Checks how a job's settings become a list of key and value pairs, and how values given to a job
 * change what the model holds. The first two tests share the Jobs model, change job values with
 * Set and read the result through BuildJobKeyValues and its companions, which work on the model's
 * ZQMultiJobInfo. The last two build smaller models and go through SetJobValues. Jobs are
 * addressed by a zero-based index and must be added before values are set on them.
 */
#include <gtest/gtest.h>

#include <map>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobKeyValues.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

std::unique_ptr<ZQControlInfo> Jobs() {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  AddOptions(*m, "*PageSize", "KDMedia", {"A4", "Own", "CustomPageSize0"});
  // The last argument is a flag on the setting. "Rerip" here and the two "ForceSave" flags below
  // drive the results of HasReripChange and the booklet checks.
  AddOptions(*m, "*ZQDuplex", "KDMedia", {"None", "Long"}, "Rerip");
  AddOptions(*m, "*ZQStaple", "KDMedia", {"None", "One"});
  AddOptions(*m, "*ZQCoverSizePCMID", "KDMedia", {"-1", "M1"});
  AddOptions(*m, "*ZQRIPBooklet", "KDMedia", {"False", "SaddleStitch", "WrapCoverBook"});
  AddOptions(*m, "*ZQBookKeep", "KDMedia", {"A", "B"}, "ForceSaveBM");
  AddOptions(*m, "*ZQWrapKeep", "KDMedia", {"A", "B"}, "ForceSaveWrapCover");
  AddValue(*m, "*ZQCustomPrintSizeWidth", "KDMedia", 100000, 900000);
  AddValue(*m, "*ZQCustomPrintSizeHeight", "KDMedia", 100000, 1200000);
  m->CreateCustomPageSizeInfo();
  // The job info has to exist before AddJob, and the two jobs make 0 and 1 the valid indexes.
  m->CreateMultiJobInfo();
  m->AddJob();
  m->AddJob();
  m->SetSelectedJobs({0});
  return m;
}

void Set(ZQControlInfo& m, int job, const char* key, const char* value) {
  m.SetJobValue(job, StringPair(key, value));
}

}  // namespace

TEST(MultiJobKeyValues, ChangedOnlyReportsWhatChanged) {
  auto m = Jobs();
  const ZQMultiJobInfo& jobs = *m->GetMultiJobInfo();
  KeyValuePairList out;
  // Two jobs exist, so index 2 is just past the end; -1 is not accepted as a job here either.
  EXPECT_EQ(BuildJobKeyValues(jobs, 2, out, false), ZQ_FAILED);
  EXPECT_EQ(BuildJobKeyValues(jobs, -1, out, false), ZQ_FAILED);

  Set(*m, 1, "*ZQStaple", "One");
  Set(*m, 1, "*ZQCoverSizePCMID", "M1");
  ASSERT_EQ(BuildJobKeyValues(jobs, 1, out, true), ZQ_OK);
  // *ZQCoverSizePCMID changed too but is left out of this list, while GetChangedKeys below does
  // report it.
  EXPECT_EQ(out, (KeyValuePairList{{"*ZQStaple", "One"}}));
  EXPECT_FALSE(HasReripChange(jobs, 1));
  Set(*m, 1, "*ZQDuplex", "Long");
  // Staple alone did not need a rerip; the change to the flagged *ZQDuplex does, and only for job
  // 1.
  EXPECT_TRUE(HasReripChange(jobs, 1));
  EXPECT_FALSE(HasReripChange(jobs, 0));
  std::vector<String> keys;
  GetChangedKeys(jobs, keys, 1);
  // The keys come in the order the settings were added to the model, not the order in which they
  // were changed.
  EXPECT_EQ(keys, (std::vector<String>{"*ZQDuplex", "*ZQStaple", "*ZQCoverSizePCMID"}));

  // The booklet keeps its forced settings in the list.
  out.clear();
  Set(*m, 0, "*ZQRIPBooklet", "WrapCoverBook");
  BuildJobKeyValues(jobs, 0, out, true);
  // Neither setting was changed, so "A" appears in a changed-only list just because of the
  // booklet. WrapCoverBook brings in both flagged settings, SaddleStitch only the "ForceSaveBM"
  // one.
  EXPECT_EQ(FindPairValue(out, L"*ZQBookKeep"), L"A");
  EXPECT_EQ(FindPairValue(out, L"*ZQWrapKeep"), L"A");
  out.clear();
  Set(*m, 0, "*ZQRIPBooklet", "SaddleStitch");
  BuildJobKeyValues(jobs, 0, out, true);
  EXPECT_EQ(FindPairValue(out, L"*ZQBookKeep"), L"A");
  EXPECT_TRUE(FindPairValue(out, L"*ZQWrapKeep").empty());
}

TEST(MultiJobKeyValues, CustomSizePairFollowsThePageSize) {
  auto m = Jobs();
  const ZQMultiJobInfo& jobs = *m->GetMultiJobInfo();
  KeyValuePairList out;
  ASSERT_EQ(BuildJobKeyValues(jobs, 0, out, false), ZQ_OK);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[0], StringPair(L"*PageSize", L"A4"));
  EXPECT_EQ(out[1], StringPair(L"*CustomPageSize", L"False"));  // the catalog does not hold A4 as its own

  // Load needs a catalog, so one is created if the model has none yet.
  if (!m->GetSizeCatalogInfo()) m->CreateSizeCatalog();
  std::map<String, KeyValuePairList> entries;
  entries["Own"] = {{"Name", "Own"}, {"bCustom", "True"}, {"PaperDimension", "100.5 200"}};
  m->GetSizeCatalogInfo()->Load(entries, {"Own"});
  Set(*m, 0, "*PageSize", "Own");
  out.clear();
  BuildJobKeyValues(jobs, 0, out, false);
  // For a custom catalog size the second pair carries the entry's dimension text unchanged in
  // place of "False".
  EXPECT_EQ(out[1], StringPair(L"*CustomPageSize", L"100.5 200"));

  Set(*m, 0, "*PageSize", "CustomPageSize0");
  out.clear();
  BuildJobKeyValues(jobs, 0, out, false);
  EXPECT_EQ(out[1].key, L"*CustomPageSize");
  // For CustomPageSize0 the value is a width and a height separated by a space, without a comma.
  EXPECT_NE(out[1].value.find(L' '), String::npos);
  EXPECT_EQ(out[1].value.find(L','), String::npos);

  KeyValuePairList list = {{"*ZQDuplex", "None"}};
  // Both calls fail, whether or not the named key is in the list, and the list keeps its one pair.
  EXPECT_EQ(NormalizeJobKeyValues(jobs, list, L"*PageSize", 0), ZQ_FAILED);
  EXPECT_EQ(NormalizeJobKeyValues(jobs, list, L"*ZQDuplex", 0), ZQ_FAILED);
  EXPECT_EQ(list.size(), 1u);
}

// A job with a print range leaves its page range empty both ways, and the
// image unit a job brings follows the model's unit.
TEST(MultiJobKeyValues, PrintRangeEmptiesThePageRangeAndTheImageUnitFollowsTheModel) {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  AddOptions(*m, "*ZQOutPrintRange", "KDMedia", {"1-3", "2-4"});
  AddOptions(*m, "*ZQPageRange", "KDMedia", {"All", "1-5"});
  AddOptions(*m, "*ZQImageUnit", "KDMedia", {"Inches", "MM", "Points"});
  m->CreateMultiJobInfo();
  m->AddJob();
  m->SetSelectedJobs({0});
  String unit;
  m->GetImageShiftUnitName(unit);
  ASSERT_FALSE(unit.empty());
  // The job brings "Inches" below, so the model's unit has to differ or the later comparison would
  // prove nothing.
  ASSERT_NE(unit, L"Inches");

  m->SetJobValues(0, {{"*ZQPageRange", "1-5"}, {"*ZQImageUnit", "Inches"}}, {}, true);
  StringPair range("*ZQPageRange"), original("*ZQPageRange");
  m->GetJobValue(0, range);
  m->GetJobOriginalValue(0, original);
  // The "1-5" the job brought is dropped from the current value and from the original value alike.
  EXPECT_TRUE(IsEmptyString(range.value));
  EXPECT_TRUE(IsEmptyString(original.value));
  StringPair image("*ZQImageUnit");
  m->GetJobValue(0, image);
  EXPECT_EQ(image.value, unit);

  KeyValuePairList settings, mixed;
  m->GetJobSettings(0, settings, mixed, false, false);
  int count = 0;
  for (const KeyValuePair& p : settings)
    if (p.key == L"*ZQPageRange") {
      ++count;
      EXPECT_EQ(p.value, L"");
    }
  // The page range is still listed, exactly once and with an empty value, rather than left out.
  EXPECT_EQ(count, 1);
}

// A job that names a server master, not a form slot, narrows that master
// setting to the one option; slot markers and "None" leave the lists alone.
TEST(MultiJobKeyValues, AJobBoundToAServerMasterNarrowsItsMasterChoice) {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDVDP", "Data"), false);
  AddOptions(*m, "*ZQUseMaster", "KDVDP", {"None", "formU1", "formU2"});
  AddOptions(*m, "*ZQCreateMaster", "KDVDP", {"None", "formC1", "formC2"});
  m->CreateMultiJobInfo();
  m->AddJob();
  m->AddJob();
  m->SetSelectedJobs({0});
  // Reads the option keywords from the model's control, in order, so a narrowed list shows up as a
  // shorter one.
  auto options = [&](const char* key) {
    std::vector<String> keys;
    for (ZQOption* o : m->FindOptionControl(key)->GetOptions()) keys.push_back(o->GetKeyword());
    return keys;
  };
  // The full lists are kept here as the reference for the comparisons after each SetJobValues
  // call.
  const std::vector<String> uses = options("*ZQUseMaster"), creates = options("*ZQCreateMaster");

  m->SetJobValues(0, {{"*ZQUseMaster", "formU2"}, {"*ZQCreateMaster", "None"}}, {}, true);
  EXPECT_EQ(options("*ZQUseMaster"), uses);
  EXPECT_EQ(options("*ZQCreateMaster"), creates);

  m->SetJobValues(1, {{"*ZQUseMaster", "formU1"}, {"*ZQCreateMaster", "0007"}}, {}, true);
  EXPECT_EQ(options("*ZQUseMaster"), uses);
  // "0007" was not among the options, yet it replaces the whole list. Job 1 is not the selected
  // job, so narrowing does not depend on the selection.
  EXPECT_EQ(options("*ZQCreateMaster"), (std::vector<String>{"0007"}));
  StringPair value("*ZQCreateMaster");
  m->GetJobValue(1, value);
  EXPECT_EQ(value.value, L"0007");
}
