/*
 * Checks how the media choices for pad back covers, slip sheets and cover pages change between the
 * settings form, with keys like "*PageSize", and the job form, where a prefix such as "SlipSheet_"
 * takes the place of the asterisk. EncodeForJob goes outwards, and SetSelection with GetSettings
 * comes back. The records consult the printer model on the way, so its options, size catalog and
 * paper families decide the result. The lookup copy for restoring and the model's own export are
 * covered too.
 */
#include <gtest/gtest.h>

#include <map>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// The flag decides whether the model has a "*ZQPrintSize" option, which is what changes the
// encoding of page sizes. The display text of M1 supplies the name written beside its id.
std::unique_ptr<ZQControlInfo> Printer(bool printSize) {
  auto m = MakeModel();
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  AddOptions(*m, "*PageSize", "KDMedia", {"A4", "CustomPageSize0"});
  AddOptions(*m, "*ZQPCMID", "KDMedia", {"-1", "M1"});
  m->SetOptionDisplayText(L"*ZQPCMID", L"M1", L"Gloss 200");
  if (printSize) AddOptions(*m, "*ZQPrintSize", "KDMedia", {"A4", "CustomPrintSize"});
  return m;
}

}  // namespace

// Without a print-size option each page-size pair is written twice, first under the print-size key
// and then under its own. CustomPageSize0 becomes CustomPrintSize in the first of them. An id
// without an option, such as M9, serves as its own name.
TEST(PadBackCover, EncodesForAModelWithAndWithoutAPrintSize) {
  struct Case {
    bool printSize;
    KeyValuePairList in, out;
  } cases[] = {
      {false, {{"*PageSize", "CustomPageSize0"}},
       {{"PadCover_ZQPrintSize", "CustomPrintSize"}, {"PadCover_PageSize", "CustomPageSize0"}}},
      {true, {{"*PageSize", "CustomPageSize0"}}, {{"PadCover_PageSize", "CustomPageSize0"}}},
      {true, {{"*ZQPCMID", "M1"}}, {{"PadCover_ZQPCMID", "M1"}, {"PadCover_ZQPCName", "Gloss 200"}}},
      {true, {{"*ZQPCMID", "M9"}}, {{"PadCover_ZQPCMID", "M9"}, {"PadCover_ZQPCName", "M9"}}},
      {false, {{"*CustomPageSize", "10 20"}, {"*ZQDuplex", "None"}},
       {{"PadCover_CustomPrintSize", "10 20"}, {"PadCover_CustomPageSize", "10 20"}, {"PadCover_ZQDuplex", "None"}}},
  };
  for (const Case& c : cases) {
    auto m = Printer(c.printSize);
    ZQPadBackCoverInfo pad(m.get());
    // Encoding rewrites the list in place, so it works on a copy and the case keeps its input for
    // the failure text.
    KeyValuePairList list = c.in;
    pad.EncodeForJob(list);
    EXPECT_EQ(list, c.out) << c.in[0].key.ToStdString() << " print size " << c.printSize;
  }
}

TEST(PadBackCover, DecodesBackIntoTheSettingsForm) {
  // Only the first two pairs may come back. The name is derived from the id, and the last two
  // pairs do not carry this record's prefix.
  const KeyValuePairList job = {{"PadCover_ZQPrintSize", "CustomPrintSize"}, {"PadCover_CustomPrintSize", "10 20"},
                                {"PadCover_ZQPCName", "x"}, {"SlipSheet_PageSize", "A4"}, {"Other", "1"}};
  auto plain = Printer(false);
  ZQPadBackCoverInfo pad(plain.get());
  pad.SetSelection(0, job);
  KeyValuePairList out;
  ASSERT_TRUE(pad.GetSettings(0, out));
  // The model has no print size, so the job's print-size pairs return as page-size pairs, and the
  // value CustomPrintSize turns back into CustomPageSize0.
  EXPECT_EQ(out, (KeyValuePairList{{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "10 20"}}));

  auto withPrint = Printer(true);
  ZQPadBackCoverInfo pad2(withPrint.get());
  pad2.SetSelection(0, job);
  pad2.GetSettings(0, out);
  EXPECT_EQ(out, (KeyValuePairList{{"*ZQPrintSize", "CustomPrintSize"}, {"*CustomPrintSize", "10 20"}}));

  pad2.SetSelection(0, {{"PadCover_PageSize", "A4"}});  // the job has a list already
  pad2.GetSettings(0, out);
  // Two pairs mean the earlier selection is still there; the new one would have given a single
  // pair.
  EXPECT_EQ(out.size(), 2u);
}

TEST(MediaSelection, PrefixesAreLeading) {
  ZQSlipSheetInfo slip(nullptr);
  // The first key is the bare prefix and still counts as a match. The third contains the prefix,
  // but not at its start, and must not match.
  KeyValuePairList list = {{"SlipSheet_", "a"}, {"SlipSheet_PageSize", "b"}, {"XSlipSheet_PageSize", "c"}};
  KeyValuePairList taken;
  slip.FilterPrefixed(list, taken);
  EXPECT_EQ(taken, (KeyValuePairList{{"SlipSheet_", "a"}, {"SlipSheet_PageSize", "b"}}));
  slip.StripPrefix(list);
  EXPECT_EQ(list, (KeyValuePairList{{"*", "a"}, {"*PageSize", "b"}, {"XSlipSheet_PageSize", "c"}}));
  // Adding replaces a leading asterisk where there is one and otherwise just puts the prefix in
  // front. It does not undo stripping for a key that never had the prefix, as the third pair
  // shows.
  slip.AddPrefix(list);
  EXPECT_EQ(list[1].key, L"SlipSheet_PageSize");
  EXPECT_EQ(list[2].key, L"SlipSheet_XSlipSheet_PageSize");
  ZQCoverPageInfo cover(nullptr);
  EXPECT_EQ(cover.GetPrefix(), L"CoverPage_");

  // Only a value that is exactly one asterisk counts as unset; a double asterisk and an empty
  // value are kept.
  KeyValuePairList values = {{"a", "*"}, {"b", "**"}, {"c", ""}};
  ZQMediaSelectionInfo::RemoveUnsetValues(values);
  EXPECT_EQ(values, (KeyValuePairList{{"b", "**"}, {"c", ""}}));
}

TEST(MediaSelection, StoresRestoresAndRewritesCatalogSizes) {
  auto m = Printer(false);
  if (!m->GetSizeCatalogInfo()) m->CreateSizeCatalog();
  ASSERT_NE(m->GetSizeCatalogInfo(), nullptr);
  std::map<String, KeyValuePairList> entries;
  entries["Own"] = {{"Name", "Own"}, {"bCustom", "True"}, {"PaperDimension", "\"100.5 200\""}};
  m->GetSizeCatalogInfo()->Load(entries, {"Own"});
  m->m_bUserPageSize = true;

  ZQSlipSheetInfo slip(m.get());
  // The dimension "1 2" disagrees with the catalog on purpose. Own is a custom catalog size, so
  // its "100.5 200" replaces the given value, without the quotes that the catalog entry carries.
  KeyValuePairList list = {{"*PageSize", "Own"}, {"*CustomPageSize", "1 2"}};
  slip.EncodeForJob(list);
  EXPECT_EQ(list, (KeyValuePairList{{"SlipSheet_ZQPrintSize", "Own"},
                                    {"SlipSheet_PageSize", "Own"},
                                    {"SlipSheet_CustomPrintSize", "100.5 200"},
                                    {"SlipSheet_CustomPageSize", "100.5 200"}}));

  slip.SetSettings(0, {{"*PageSize", "A4"}});
  // Freezes job 0 at A4. The settings made after this call are live only, so A4 or Own in the
  // checks tells which copy was read.
  slip.RebuildLookup();
  slip.SetSettings(0, {{"*PageSize", "Own"}});
  slip.SetSettings(1, {{"*PageSize", "Own"}});
  // With false nothing is restored, and job 0 keeps Own.
  slip.RestoreFromLookup(0, false);
  slip.RestoreFromLookup(1, true);  // not in the lookup copy
  KeyValuePairList out;
  slip.GetSettings(0, out);
  EXPECT_EQ(FindPairValue(out, L"*PageSize"), L"Own");
  slip.RestoreFromLookup(0, true);
  slip.GetSettings(0, out);
  EXPECT_EQ(FindPairValue(out, L"*PageSize"), L"A4");
  slip.GetSettings(1, out);
  EXPECT_EQ(FindPairValue(out, L"*PageSize"), L"Own");
  // ClearSettings leaves an empty list that can still be read, whereas RemoveSettings makes the
  // read fail.
  slip.ClearSettings(1);
  EXPECT_TRUE(slip.GetSettings(1, out));
  EXPECT_TRUE(out.empty());
  slip.RemoveSettings(1);
  EXPECT_FALSE(slip.GetSettings(1, out));
  // With false the lookup copy outlives the clearing, so job 0 can return to A4.
  slip.Clear(false);
  slip.SetSettings(0, {});
  slip.RestoreFromLookup(0, true);
  slip.GetSettings(0, out);
  EXPECT_EQ(FindPairValue(out, L"*PageSize"), L"A4");
}

TEST(MediaSelection, CatalogFamiliesTravelAsMembersOnce) {
  for (bool printSize : {false, true}) {
    SCOPED_TRACE(printSize ? "print size" : "page size");
    auto m = Printer(printSize);
    auto* families = new ZQPaperCatalogFamilyInfo(m.get());
    // F1 stands for two papers, M1 in A4 and M2 in Letter. The size in the settings picks the
    // member, so F1 with Letter leaves the model as M2.
    families->AddMember("F1", "M1", {StringPair("*ZQSizeName", "A4")});
    families->AddMember("F1", "M2", {StringPair("*ZQSizeName", "Letter")});
    m->SetPaperCatalogFamilyInfo(families);
    m->m_iConfigMode = 1;
    m->AdoptRecord(std::make_unique<ZQSlipSheetInfo>(m.get()));
    m->SetSlipSheetSettings(0, {{"*ZQPCMID", "F1"}, {"*ZQSizeName", "Letter"}});

    // The family becomes its member of the size, with the family beside it;
    // the model's export runs the catalog step once.
    KeyValuePairList out;
    m->GetSlipSheetSettings(0, out);
    m->ExportSlipSheetSettings(out);
    EXPECT_EQ(FindPairValue(out, L"SlipSheet_ZQPCMID"), L"M2");
    EXPECT_EQ(FindPairValue(out, L"SlipSheet_ZQPCMGID"), L"F1");

    // Read back, the member id is the family again.
    ZQSlipSheetInfo back(m.get());
    // A fresh record is used, so the family can only come from the exported pairs and the model's
    // catalog.
    back.SetSelection(0, out);
    KeyValuePairList read;
    ASSERT_TRUE(back.GetSettings(0, read));
    EXPECT_EQ(FindPairValue(read, L"*ZQPCMID"), L"F1");

    // Pad back covers have no catalog steps.
    ZQPadBackCoverInfo pad(m.get());
    // The same choice that became M2 for the slip sheet keeps F1 here, and no family key is added.
    KeyValuePairList padList = {{"*ZQPCMID", "F1"}, {"*ZQSizeName", "Letter"}};
    pad.EncodeForJob(padList);
    EXPECT_EQ(FindPairValue(padList, L"PadCover_ZQPCMID"), L"F1");
    EXPECT_EQ(FindPairValue(padList, L"PadCover_ZQPCMGID"), L"");
  }
}
