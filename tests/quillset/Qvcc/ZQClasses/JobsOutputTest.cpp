// The job's outgoing list and the per-job feature lists that join it.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

namespace {

// Runs the call on its own copy of settings, so a test can pass a literal list and get the
// extended one back. The second list the call takes is dropped, and kind goes in by address.
KeyValuePairList Build(const ZQControlInfo& m, int kind, KeyValuePairList settings = {}) {
  KeyValuePairList mixed;
  m.BuildJobSettings(settings, mixed, {}, &kind, 0);
  return settings;
}

// Comes back null when the fixture yields no model, which is why callers assert the pointer first.
// The values cover what the tests below tell apart: a paper size, two secrets, a file name, an
// account number and two plain options.
std::unique_ptr<ZQControlInfo> OutputPrinter() {
  auto m = JobsPrinter();
  if (!m) return m;
  m->SetCurrentValue("*PageSize", "Letter");
  m->SetCurrentValue("*ZQDSPassword", "s3cret");
  m->SetCurrentValue("*ZQUserAuthPwd", "hunter2");
  m->SetCurrentValue("*ZQDSFileName", "report.pdf");
  m->SetCurrentValue("*ZQAccountNum", "42");
  m->SetCurrentValue("*ZQDuplex", "Long");
  m->SetCurrentValue("*ZQMediaType", "Plain");
  return m;
}

TEST(BuildJobSettings, CurrentValuesAndTheirSizePair) {
  auto m = OutputPrinter();
  ASSERT_TRUE(m);
  const KeyValuePairList out = Build(*m, 3, {KeyValuePair("*Before", "kept")});
  // Stops the test here if nothing came back, since out[0] is read next.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], KeyValuePair("*Before", "kept")) << "what the caller had stays in front";
  ASSERT_TRUE(FindIn(out, "*PageSize"));
  EXPECT_EQ(FindIn(out, "*PageSize")->value, "Letter");
  // OutputPrinter never sets this key; it has to come out as the companion of *PageSize.
  EXPECT_TRUE(FindIn(out, "*CustomPageSize"));
}

TEST(BuildJobSettings, AccountingAndCredentialKeysByKind) {
  struct Case {
    int kind;
    bool fileName;  // *ZQDSFileName: in the full set only, not a credential
  };
  // Kinds 3 and 0 must leave the file name out and kind 2 must carry it. A new model per round
  // keeps one kind's run from influencing the next.
  for (const Case& c : {Case{3, false}, Case{2, true}, Case{0, false}}) {
    SCOPED_TRACE(c.kind);
    auto m = OutputPrinter();
    ASSERT_TRUE(m);
    const KeyValuePairList out = Build(*m, c.kind);
    EXPECT_FALSE(FindIn(out, "*ZQDSPassword"));
    EXPECT_FALSE(FindIn(out, "*ZQUserAuthPwd"));
    EXPECT_FALSE(FindIn(out, "*ZQAccountNum"));
    EXPECT_EQ(FindIn(out, "*ZQDSFileName") != nullptr, c.fileName);
    // The counter-check: a plain option must be present, so the absences above cannot come from a
    // list that was never built.
    EXPECT_TRUE(FindIn(out, "*ZQDuplex"));
  }
}

TEST(BuildJobSettings, WatermarkString) {
  struct Case {
    const char* value;
    bool appended;
    const char* text;
  };
  // The value is read as a number that picks a watermark, counted from 1. "1" finds the one added
  // below and yields DRAFT. "zero" behaves like "0": the entry is appended without that text. "2"
  // lies past the single watermark and "-1" before the range, so neither appends anything.
  const Case cases[] = {{"0", true, ""}, {"zero", true, ""}, {"1", true, "DRAFT"}, {"2", false, ""}, {"-1", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto m = OutputPrinter();
    ASSERT_TRUE(m);
    // The record is built with a pointer to the model that then owns it. It has to be adopted
    // before GetWatermarkInfo is used to create the watermark.
    m->AdoptRecord(std::make_unique<ZQWatermarkInfo>(m.get(), false, true));
    ZQWatermark* w = m->GetWatermarkInfo()->CreateWatermark();
    w->m_strText = "DRAFT";
    m->GetWatermarkInfo()->AddWatermark(w);
    const KeyValuePairList out = Build(*m, 3, {KeyValuePair("*ZQ_WATERMARK", c.value)});
    const KeyValuePair* p = FindIn(out, "*ZQ_INTERNAL_WATERMARK_STRING");
    // Presence itself is the expectation, so a null p is a valid outcome for "2" and "-1"; the
    // text is compared just when there is an entry.
    ASSERT_EQ(p != nullptr, c.appended);
    if (p) {
      EXPECT_EQ(p->value, c.text);
    }
  }
  // This model gets no watermark record from the test, so there is nothing a watermark string
  // could be taken from.
  auto bare = OutputPrinter();
  EXPECT_FALSE(FindIn(Build(*bare, 3, {KeyValuePair("*ZQ_WATERMARK", "")}), "*ZQ_INTERNAL_WATERMARK_STRING"));
}

TEST(BuildJobSettings, PerJobListsOnlyForOneSelectedJob) {
  // Job 1 holds the same cover page and mapping lists in both rounds; the selection alone differs.
  // With {1} its lists join the output, with {0, 1} they stay out.
  for (std::vector<int> selected : {std::vector<int>{1}, std::vector<int>{0, 1}}) {
    SCOPED_TRACE(selected.size());
    auto m = OutputPrinter();
    ASSERT_TRUE(m);
    StartJobs(*m, 2, selected);
    m->SetCurrentValue("*ZQMediaType", "Plain");
    m->AdoptRecord(std::make_unique<ZQCoverPageInfo>(m.get()));
    m->AdoptRecord(std::make_unique<ZQSPDMappingInfo>());
    // Keys change on the way out: the cover page's *ZQMediaType leaves as *CoverPage_ZQMediaType,
    // so it cannot collide with the model's own *ZQMediaType. The mapping key set on the next line
    // gains a leading star.
    m->SetCoverPageSettings(1, {KeyValuePair("*ZQMediaType", "Coated")});
    m->SetSPDMediaMapping(1, {KeyValuePair("ZQSPD_MediaType_00", "Plain")});
    const KeyValuePairList out = Build(*m, 3);
    const bool one = selected.size() == 1;
    ASSERT_EQ(FindIn(out, "*CoverPage_ZQMediaType") != nullptr, one);
    EXPECT_EQ(FindIn(out, "*ZQSPD_MediaType_00") != nullptr, one);
    EXPECT_TRUE(FindIn(out, "*ZQMediaType")) << "the model's own entry stays";
    if (one) {
      EXPECT_EQ(FindIn(out, "*CoverPage_ZQMediaType")->value, "Coated");
    }
  }
}

TEST(BuildJobSettings, OutgoingSizeForm) {
  auto m = OutputPrinter();
  ASSERT_TRUE(m);
  // Names the key under which the size goes out, without a star. *PageSize=Letter then leaves as
  // *ZQPrintSize=Letter: the key is swapped and starred, the value stays.
  m->m_strOutputPaperSizeKeys = "ZQPrintSize";
  const KeyValuePairList out = Build(*m, 3);
  EXPECT_FALSE(FindIn(out, "*PageSize"));
  ASSERT_TRUE(FindIn(out, "*ZQPrintSize"));
  EXPECT_EQ(FindIn(out, "*ZQPrintSize")->value, "Letter");
}

// ---- Per-job feature lists ----

TEST(FeatureLists, SetPageDeviceMappingOfTheSelectedJob) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  // The setting must exist as a control, because the test later disables it for one job through
  // SetEnabledForJob.
  m->CreateSettingControl("KDMedia", 1, "", StringPair("*ZQUseSPDMediaMapping", "Media Mapping"), false);
  m->AdoptRecord(std::make_unique<ZQSPDMappingInfo>());
  const KeyValuePairList rows = {KeyValuePair("*ZQSPD_MediaType_00", "Plain"),
                                 KeyValuePair("*ZQSPD_MediaColor_00", "White"),
                                 KeyValuePair("*ZQSPD_PCMID_00", "-1")};
  StartJobs(*m, 2, {0, 1});
  // Seeds job 0 so that the emptying can be seen. Without this entry, a call that did nothing at
  // all would pass the check below too.
  m->SetSPDMediaMapping(0, {KeyValuePair("x", "y")});
  m->SetSPDMappingsForSelectedJob(rows);
  KeyValuePairList got;
  EXPECT_FALSE(m->GetSPDMediaMapping(0, got)) << "two selected jobs: emptied, nothing stored";

  // With exactly one job selected the same rows are stored for that job. They come in with starred
  // keys and are looked up without the star.
  m->SetSelectedJobs({1});
  m->SetSPDMappingsForSelectedJob(rows);
  EXPECT_TRUE(m->GetSPDMediaMapping(1, got)) << "no output-mapping setting counts as enabled";
  EXPECT_EQ(FindPairValue(got, "ZQSPD_MediaColor_00"), "White");

  // Disabling the setting for job 1 makes the same call take away the list stored just before, so
  // the getter reports none.
  m->SetEnabledForJob(1, "*ZQUseSPDMediaMapping", false);
  m->SetSPDMappingsForSelectedJob(rows);
  // Emptied so that rows from the earlier read cannot be mistaken for a result of the next one.
  got.clear();
  EXPECT_FALSE(m->GetSPDMediaMapping(1, got));

  // Texts a job may hold beside the options, as a job handed in holds them.
  for (const char* value : {"false", "", "0"}) {
    m->SetJobValues(1, {KeyValuePair("*ZQUseSPDMediaMapping", value)}, {}, false);
    // Of these texts "0" leaves the mapping on, while "false" turns it off; a zero is not read as
    // a negative here. Wrapping value in std::string makes the comparison go by characters, not by
    // pointer.
    EXPECT_EQ(m->IsSPDMediaMappingOn(1), std::string(value) == "0") << value;
  }
}

TEST(FeatureLists, SlipSheetsStoreRestoreAndReplace) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  m->AdoptRecord(std::make_unique<ZQSlipSheetInfo>(m.get()));
  StartJobs(*m, 1, {0});
  // The prefix marks the entries meant for slip sheets: SlipSheet_ZQMediaType is afterwards found
  // as *ZQMediaType.
  m->StoreSlipSheetSettingsFromJob(0, {KeyValuePair("SlipSheet_ZQMediaType", "Plain"), KeyValuePair("Other", "x")});
  KeyValuePairList got;
  ASSERT_TRUE(m->GetSlipSheetSettings(0, got));
  EXPECT_EQ(FindPairValue(got, "*ZQMediaType"), "Plain");
  // Storing from a job fills gaps and does not overwrite, so Coated loses to the Plain already
  // there.
  m->StoreSlipSheetSettingsFromJob(0, {KeyValuePair("SlipSheet_ZQMediaType", "Coated")});
  got.clear();
  m->GetSlipSheetSettings(0, got);
  EXPECT_EQ(FindPairValue(got, "*ZQMediaType"), "Plain") << "an entry the job has stays";

  // An edit followed by both restore modes: false keeps Edited, true brings Plain back. The false
  // call must come first, as it shows the edit surviving; it also leaves the older values
  // available, since true can still return to them. No snapshot call is needed here, unlike for
  // the pad back cover.
  m->SetSlipSheetSettings(0, {KeyValuePair("*ZQMediaType", "Edited")});
  m->RestoreSlipSheetSettings(false);
  got.clear();
  m->GetSlipSheetSettings(0, got);
  EXPECT_EQ(FindPairValue(got, "*ZQMediaType"), "Edited");
  m->RestoreSlipSheetSettings(true);
  got.clear();
  m->GetSlipSheetSettings(0, got);
  EXPECT_EQ(FindPairValue(got, "*ZQMediaType"), "Plain");

  // Unlike storing from a job, this call overwrites what the selected jobs hold. It accepts the
  // prefix with a leading star as well.
  m->SetSlipSheetSettingsForSelectedJobs({KeyValuePair("*SlipSheet_ZQMediaType", "Coated")});
  got.clear();
  m->GetSlipSheetSettings(0, got);
  EXPECT_EQ(FindPairValue(got, "*ZQMediaType"), "Coated") << "replaced";

  // The export works on the caller's list, so it starts as a copy of the job's settings; the value
  // is then found under the prefixed key, without a star.
  KeyValuePairList out = got;
  m->ExportSlipSheetSettings(out);
  EXPECT_EQ(FindPairValue(out, "SlipSheet_ZQMediaType"), "Coated");

  m->ClearSlipSheetSettingsForSelectedJobs();
  got.clear();
  // Clearing leaves an empty list behind, not a missing one: the getter still succeeds. got was
  // emptied before the call, so its emptiness speaks for the job's list.
  EXPECT_TRUE(m->GetSlipSheetSettings(0, got));
  EXPECT_TRUE(got.empty());
}

TEST(FeatureLists, PadBackCoverPrefixesAndPlaceholders) {
  KeyValuePairList list = {KeyValuePair("*ZQMediaType", "Plain"), KeyValuePair("PageSize", "*")};
  // The prefix takes the place of a leading star where there is one: *ZQMediaType becomes
  // PadCover_ZQMediaType, and the unstarred PageSize becomes PadCover_PageSize.
  ZQControlInfo::AddPadCoverPrefix(list);
  EXPECT_EQ(list[0].key, "PadCover_ZQMediaType");
  EXPECT_EQ(list[1].key, "PadCover_PageSize");
  list.push_back(KeyValuePair("Other", "x"));
  list.push_back(KeyValuePair("*ZQPadCover_Tray", "2"));  // the prefix inside a key is no prefix
  list.push_back(KeyValuePair("SlipSheet_PadCover_X", "3"));
  // Strips the prefix just where a key begins with it and puts a star there, so the first entry
  // returns to its old form. The three keys pushed above must come through unchanged.
  ZQControlInfo::RemovePadCoverPrefix(list);
  EXPECT_EQ(list[0].key, "*ZQMediaType");
  EXPECT_EQ(list[2].key, "Other");
  EXPECT_EQ(list[3].key, "*ZQPadCover_Tray");
  EXPECT_EQ(list[4].key, "SlipSheet_PadCover_X");
  // Leaves *ZQMediaType, the page size whose value is "*", and Other. The placeholder is that "*"
  // value, so two entries remain.
  list.resize(3);
  ZQControlInfo::RemovePlaceholderSettings(list);
  EXPECT_EQ(list.size(), 2u);

  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  // Here the model makes the record itself, so no AdoptRecord call is needed before the pad cover
  // settings are used.
  EXPECT_EQ(m->CreatePadBackCoverInfo(), ZQ_OK);
  StartJobs(*m, 2, {0, 1});
  m->SetPadBackCoverSettingsForSelectedJobs({KeyValuePair("*PadCover_ZQMediaType", "Coated")});
  KeyValuePairList got;
  // Reads job 1 to show that the write reached beyond the first of the two selected jobs.
  ASSERT_TRUE(m->GetPadBackCoverSettings(1, got));
  EXPECT_EQ(FindPairValue(got, "*ZQMediaType"), "Coated");
  // The snapshot has to precede the edit, as it is what restoring with true goes back to: Coated
  // is kept aside, Plain is written, false leaves Plain and true returns Coated.
  m->SnapshotPadBackCoverSettings();
  m->SetPadBackCoverSettings(1, {KeyValuePair("*ZQMediaType", "Plain")});
  m->RestorePadBackCoverSettings(false);
  got.clear();
  m->GetPadBackCoverSettings(1, got);
  EXPECT_EQ(FindPairValue(got, "*ZQMediaType"), "Plain");
  m->RestorePadBackCoverSettings(true);
  got.clear();
  m->GetPadBackCoverSettings(1, got);
  EXPECT_EQ(FindPairValue(got, "*ZQMediaType"), "Coated");
}

TEST(AttributeFlags, SpecialOptions) {
  struct Case {
    const char* key;
    const char* value;  // null: absent
    // A member pointer lets one table drive the different flag queries.
    bool (ZQControlInfo::*test)() const;
    bool expected;
  };
  // The texts are compared exactly, case included. The device status is on unless the value is
  // "false", so "No" and an absent key both count as on. The other flags need "True": "true" and
  // "TRUE" fail. For the code base "5.9" is not above 5, so the fraction does not count, and "x7"
  // does not yield a 7.
  const Case cases[] = {
      {"*ZQDisplayDeviceStatus", "false", &ZQControlInfo::IsDisplayDeviceStatus, false},
      {"*ZQDisplayDeviceStatus", "No", &ZQControlInfo::IsDisplayDeviceStatus, true},
      {"*ZQDisplayDeviceStatus", nullptr, &ZQControlInfo::IsDisplayDeviceStatus, true},
      {"*ZQAddLetterHeadMediaType", "true", &ZQControlInfo::IsAddLetterHeadMediaType, false},
      {"*ZQAddLetterHeadMediaType", "True", &ZQControlInfo::IsAddLetterHeadMediaType, true},
      {"*ZQCodeBase", "6", &ZQControlInfo::IsCodeBaseAbove5, true},
      {"*ZQCodeBase", "5.9", &ZQControlInfo::IsCodeBaseAbove5, false},
      {"*ZQCodeBase", "x7", &ZQControlInfo::IsCodeBaseAbove5, false},
      {"*ZQCodeBase", nullptr, &ZQControlInfo::IsCodeBaseAbove5, false},
      {"*ZQOEMUseQVEncrypt", "True", &ZQControlInfo::IsOEMUseQVEncrypt, true},
      {"*ZQShowMultiPunchDescription", "TRUE", &ZQControlInfo::IsShowMultiPunchDescription, false},
      {"*ZQDispUIStrForSpecTonerFromPPDKey", "True", &ZQControlInfo::IsDispUIStrForSpecTonerFromPPDKey, true},
  };
  for (const Case& c : cases) {
    auto m = MakeModel();
    if (c.value) m->m_szZQSpecialOptions.push_back(StringPair(c.key, c.value));
    EXPECT_EQ(((*m).*c.test)(), c.expected) << c.key << " " << (c.value ? c.value : "(absent)");
  }
  auto m = MakeModel();
  // A leading number is enough, so "12.5mm" gives 12.5, and a text without one gives 0. A key that
  // is not in the list gives -1, which keeps it apart from a real zero.
  m->m_szZQSpecialOptions = {StringPair("*N1", "12.5mm"), StringPair("*N2", "mm"), StringPair("*N3", "")};
  EXPECT_DOUBLE_EQ(m->GetSpecialOptionNumber("*N1"), 12.5);
  EXPECT_DOUBLE_EQ(m->GetSpecialOptionNumber("*N2"), 0);
  EXPECT_DOUBLE_EQ(m->GetSpecialOptionNumber("*N3"), -1);
  EXPECT_DOUBLE_EQ(m->GetSpecialOptionNumber("*Absent"), -1);
}

}  // namespace

namespace {

TEST(FeatureLists, TrayNumbersAndTexts) {
  auto m = MakeModel();
  m->AdoptRecord(std::make_unique<ZQTrayInfo>());
  std::map<int32_t, ZQTrayEntry> trays;
  trays[1].name = "tray5";
  trays[1].label = "Tray 5 (Plain)";
  trays[2].name = "Bypass";
  m->SetTrays(trays);
  // One variable serves the three calls, so each expected value also shows that the call wrote it:
  // 5 for tray5, 0 for a tray without a number, and -2 for an index the map does not hold.
  int32_t number = 0;
  m->GetTrayNumber(1, number);
  EXPECT_EQ(number, 5);
  m->GetTrayNumber(2, number);
  EXPECT_EQ(number, 0);
  m->GetTrayNumber(9, number);
  EXPECT_EQ(number, -2);
  String text;
  m->GetTrayText(1, text);
  EXPECT_EQ(text, "Tray 5 (Plain)");
  // An unknown index yields the same -2 as above, here as text, so a caller cannot tell the
  // failure by an untouched string.
  m->GetTrayText(9, text);
  EXPECT_EQ(text, "-2");
}

}  // namespace
