// Settings lists at the model's borders: finishing a collected list, size
// keys both ways, paper-catalog family ids and server-dynamic settings.
#include <clocale>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"
#include "tests/support/NumberLocale.h"

using namespace zqtest;

namespace {

// Runs short settings lists through the model's rewriting calls and compares the results. L builds
// such a list in the order written, and where whole lists are compared that order is part of the
// expectation. The calls edit the list in place, so table rows are copied before use. What a call
// does depends on model state set beforehand: the scope and bidi flag at loading, then the
// size-keys text, the user-page-size flag, the config mode and the catalogs. FamilyPrinter and
// ChoicePrinter prepare such state and pass on a null model when the printer did not load.
KeyValuePairList L(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  KeyValuePairList list;
  for (const auto& p : pairs) list.push_back(KeyValuePair(p.first, p.second));
  return list;
}

String Value(const KeyValuePairList& list, const char* key) { return FindPairValue(list, key); }

// ---- Finishing ----

TEST(FinishCollected, AsterisksAndInstallableOptions) {
  // The bidi flag is given at loading, so both settings need their own printer. With it on, the
  // installable *ZQFinisher is taken out of the list; with it off, the entry stays.
  for (bool bidi : {false, true}) {
    SCOPED_TRACE(bidi);
    auto m = JobsPrinter(0, bidi);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->IsInstallableOption("*ZQFinisher"));
    EXPECT_FALSE(m->IsInstallableOption("*ZQDuplex"));
    KeyValuePairList list = L({{"ZQDuplex", "Long"}, {"", "x"}, {"*ZQFinisher", "Booklet"}, {"Unknown", "v"}});
    m->FinishCollectedSettings(list);
    EXPECT_EQ(list[0].key, "*ZQDuplex");
    // An empty key is not dropped but gets its asterisk like the others. The entry that may vanish
    // stands third, so the first two positions hold in both runs.
    EXPECT_EQ(list[1].key, "*");
    EXPECT_EQ(FindIn(list, "*ZQFinisher") != nullptr, !bidi);
    EXPECT_EQ(Value(list, "*Unknown"), "v");
  }
}

TEST(FinishCollected, CustomPageSizeBecomesItsSettings) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  KeyValuePairList list = L({{"*CustomPageSize", "612 792"}});
  m->FinishCollectedSettings(list);
  // The list held no *PageSize; it is added as the custom option. Width and height are the two
  // numbers in thousandths: 612 gives 612000 and 792 gives 792000.
  EXPECT_EQ(Value(list, "*PageSize"), "CustomPageSize0");
  EXPECT_EQ(Value(list, "*CustomPageSize"), "612 792");
  EXPECT_EQ(Value(list, m->GetCustomWidthKey()), "612000");
  EXPECT_EQ(Value(list, m->GetCustomHeightKey()), "792000");
  EXPECT_FALSE(Value(list, m->GetCustomUnitsKey()).empty());

  // "False" in *CustomPageSize means that no custom size is set, so the list comes back as it was,
  // without width, height or units.
  KeyValuePairList refused = L({{"*PageSize", "A4"}, {"*CustomPageSize", "False"}});
  m->FinishCollectedSettings(refused);
  EXPECT_EQ(refused, L({{"*PageSize", "A4"}, {"*CustomPageSize", "False"}}));
}

TEST(FinishCollected, NamedCustomSizeOfTheCatalogStays) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  m->CreateSizeCatalog();
  ASSERT_TRUE(m->GetSizeCatalogInfo());
  std::map<String, KeyValuePairList> entries;
  // The same custom size, 300 400, stands beside both names below. MyCustom is marked bCustom and
  // has just these dimensions, so its name survives; A4 has neither and is replaced by
  // CustomPageSize0.
  entries["MyCustom"] = L({{"PaperDimension", "300 400"}, {"bCustom", "True"}, {"bUnpublish", "False"}});
  entries["A4"] = L({{"PaperDimension", "595 842"}, {"bCustom", "False"}, {"bUnpublish", "False"}});
  m->GetSizeCatalogInfo()->Load(entries, {"MyCustom", "A4"});
  KeyValuePairList list = L({{"*PageSize", "MyCustom"}, {"*CustomPageSize", "300 400"}});
  m->FinishCollectedSettings(list);
  EXPECT_EQ(Value(list, "*PageSize"), "MyCustom");
  KeyValuePairList named = L({{"*PageSize", "A4"}, {"*CustomPageSize", "300 400"}});
  m->FinishCollectedSettings(named);
  EXPECT_EQ(Value(named, "*PageSize"), "CustomPageSize0");
}

TEST(FinishCollected, BookCoverSizeUsesTheLocaleSeparator) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  KeyValuePairList list = L({{"*ZQBookCoverSize", "8.5"}});
  {
    // The number is rewritten while the German locale is in force, so 8.5 becomes 8,5. The
    // assertion comes first because without that locale the comparison would say nothing about the
    // separator.
    qvtest::GermanNumbers german;
    ASSERT_TRUE(german.On()) << "the German numbers: " << german.Why();
    m->FinishCollectedSettings(list);
  }
  EXPECT_EQ(Value(list, "*ZQBookCoverSize"), "8,5");
}

TEST(FinishCollected, DynamicPlaceholdersTakeTheServerDefault) {
  struct Case {
    bool bidi;
    const char* key;
    const char* value;
    const char* server;
    const char* expected;
  };
  // A placeholder is the key without its asterisk followed by DEF, in whatever case. It gives way
  // to the server's value only with bidi on and a server value that is not empty; a real choice
  // such as Solid is kept. *ZQGrey keeps its placeholder although the server says On, so a server
  // value alone is not enough.
  const Case cases[] = {
      {true, "*ZQRendering", "ZQRenderingDEF", "Photo", "Photo"},
      {true, "*ZQRendering", "zqrenderingdef", "Photo", "Photo"},
      {true, "*ZQRendering", "Solid", "Photo", "Solid"},
      {true, "*ZQRendering", "ZQRenderingDEF", "", "ZQRenderingDEF"},
      {true, "*ZQGrey", "ZQGreyDEF", "On", "ZQGreyDEF"},
      {false, "*ZQRendering", "ZQRenderingDEF", "Photo", "ZQRenderingDEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    auto m = JobsPrinter(0, c.bidi);
    ASSERT_TRUE(m);
    // The server's values have to be in the model before the list is finished, as that is when the
    // placeholders are replaced.
    m->SetDynamicKeyValues(L({{c.key, c.server}}));
    KeyValuePairList list = L({{c.key, c.value}});
    m->FinishCollectedSettings(list);
    EXPECT_EQ(Value(list, c.key), c.expected);
  }
}

// ---- Size keys ----

struct NormalizeCase {
  const char* name;
  // Text for m_strOutputPaperSizeKeys: key names without asterisk, joined by colons. It names the
  // size keys the finished list should carry; a NO among them turns the rewriting off.
  const char* keys;
  int scope;
  // Passed as the second argument. When true, the page size and its custom size stay in the list
  // beside the print size made from them.
  bool keep;
  KeyValuePairList in;
  KeyValuePairList out;
};

TEST(NormalizeSizeSettings, Table) {
  // With "ZQPrintSize" alone, CustomPageSize0 with 300 400 turns into CustomPrintSize with 300 400
  // and the page-size pair goes. The page size stays if the text names it too, if an imposition
  // template is in the list, in scope 1 or with the keep flag. A print size already present is not
  // overwritten, but one the text does not name is removed, like X in the "user page size added"
  // row. The custom test is exact for the page size, while customuserpagesize0 in small letters
  // still counts as custom.
  const NormalizeCase cases[] = {
      {"NO anywhere",
       "ZQPrintSize:NO",
       0,
       false,
       L({{"*PageSize", "A4"}}),
       L({{"*PageSize", "A4"}})},
      {"print size only, custom",
       "ZQPrintSize",
       0,
       false,
       L({{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "300 400"}}),
       L({{"*ZQPrintSize", "CustomPrintSize"}, {"*CustomPrintSize", "300 400"}})},
      {"keep flag",
       "ZQPrintSize",
       0,
       true,
       L({{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "300 400"}}),
       L({{"*PageSize", "CustomPageSize0"},
          {"*CustomPageSize", "300 400"},
          {"*ZQPrintSize", "CustomPrintSize"},
          {"*CustomPrintSize", "300 400"}})},
      {"imposition template keeps the page size",
       "ZQPrintSize",
       0,
       false,
       L({{"*ZQImposeTemplate", "2up"}, {"*PageSize", "A4"}}),
       L({{"*ZQImposeTemplate", "2up"}, {"*PageSize", "A4"}, {"*ZQPrintSize", "A4"}})},
      {"driver scope keeps the page size",
       "ZQPrintSize",
       1,
       false,
       L({{"*PageSize", "A4"}}),
       L({{"*PageSize", "A4"}, {"*ZQPrintSize", "A4"}})},
      {"custom test is exact",
       "ZQPrintSize:PageSize",
       0,
       false,
       L({{"*PageSize", "custompagesize0"}}),
       L({{"*PageSize", "custompagesize0"}, {"*ZQPrintSize", "custompagesize0"}})},
      {"no second print size",
       "ZQPrintSize:PageSize",
       0,
       false,
       L({{"*PageSize", "A4"}, {"*ZQPrintSize", "Letter"}}),
       L({{"*PageSize", "A4"}, {"*ZQPrintSize", "Letter"}})},
      {"user page size added",
       "PageSize:ZQUserPageSize",
       0,
       false,
       L({{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "1 2"}, {"*ZQPrintSize", "X"}}),
       L({{"*PageSize", "CustomPageSize0"},
          {"*CustomPageSize", "1 2"},
          {"*ZQUserPageSize", "CustomUserPageSize0"},
          {"*CustomUserPageSize", "1 2"}})},
      {"user page size to print size",
       "ZQPrintSize:ZQUserPageSize",
       0,
       false,
       L({{"*ZQUserPageSize", "customuserpagesize0"}, {"*CustomUserPageSize", "1 2"}}),
       L({{"*ZQUserPageSize", "customuserpagesize0"},
          {"*CustomUserPageSize", "1 2"},
          {"*ZQPrintSize", "CustomPrintSize"},
          {"*CustomPrintSize", "1 2"}})},
      {"no size key", "ZQPrintSize", 0, false, L({{"*ZQDuplex", "Long"}}), L({{"*ZQDuplex", "Long"}})},
      {"no keys text", "", 0, false, L({{"*PageSize", "A4"}}), L({{"*PageSize", "A4"}})},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The scope is fixed when the printer is loaded, so a row cannot reuse the printer of the row
    // before.
    auto m = JobsPrinter(c.scope);
    ASSERT_TRUE(m);
    m->m_strOutputPaperSizeKeys = c.keys;
    KeyValuePairList list = c.in;
    m->NormalizeSizeSettings(list, c.keep);
    EXPECT_EQ(list, c.out);
  }
}

TEST(UserPageSize, BothWaysAndTheirPreconditions) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  KeyValuePairList list = L({{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "1 2"}});
  m->ConvertPageSizeToUserPageSize(list);
  EXPECT_EQ(list, L({{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "1 2"}})) << "mode off";

  // The call above, made before these two lines, changed nothing. With the flag on and the setting
  // in the model, the same call renames both entries where they stand, and ApplyUserPageSize turns
  // them back into the list it started from.
  m->m_bUserPageSize = true;
  m->CreateSettingControl("KDMedia", 1, "", StringPair("*ZQUserPageSize", "User Size"), false);
  m->ConvertPageSizeToUserPageSize(list);
  EXPECT_EQ(list, L({{"*ZQUserPageSize", "CustomUserPageSize0"}, {"*CustomUserPageSize", "1 2"}}));
  m->ApplyUserPageSize(list);
  EXPECT_EQ(list, L({{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "1 2"}}));

  // An empty user page size is removed, not passed on as an empty choice. A named size such as A4
  // below already has the right key and stays.
  KeyValuePairList empty = L({{"*ZQUserPageSize", ""}, {"*ZQDuplex", "Long"}});
  m->ConvertPageSizeToUserPageSize(empty);
  EXPECT_EQ(empty, L({{"*ZQDuplex", "Long"}}));
  KeyValuePairList named = L({{"*ZQUserPageSize", "A4"}});
  m->ConvertPageSizeToUserPageSize(named);
  EXPECT_EQ(named, L({{"*ZQUserPageSize", "A4"}}));
}

TEST(NormalizeCustomSizes, IncomingPrintSize) {
  struct Case {
    int scope;
    const char* keys;
    KeyValuePairList in;
    KeyValuePairList out;
  };
  // A4 as print size also sets the page size and switches the custom size off with "False". A
  // custom print size without dimensions sets only the page size. In the third row the existing
  // *PageSize is overwritten in place, so no second one appears, and its dimensions follow at the
  // end. The text "no" and scope 1 leave the list alone.
  const Case cases[] = {
      {0, "ZQPrintSize", L({{"*ZQPrintSize", "A4"}}), L({{"*ZQPrintSize", "A4"}, {"*PageSize", "A4"}, {"*CustomPageSize", "False"}})},
      {0, "ZQPrintSize", L({{"*ZQPrintSize", "CustomPrintSize"}}),
       L({{"*ZQPrintSize", "CustomPrintSize"}, {"*PageSize", "CustomPageSize0"}})},
      {0, "ZQPrintSize", L({{"*ZQPrintSize", "CustomPrintSize"}, {"*CustomPrintSize", "1 2"}, {"*PageSize", "A4"}}),
       L({{"*ZQPrintSize", "CustomPrintSize"}, {"*CustomPrintSize", "1 2"}, {"*PageSize", "CustomPageSize0"},
          {"*CustomPageSize", "1 2"}})},
      {0, "no", L({{"*ZQPrintSize", "A4"}}), L({{"*ZQPrintSize", "A4"}})},
      {1, "ZQPrintSize", L({{"*ZQPrintSize", "A4"}}), L({{"*ZQPrintSize", "A4"}})},
  };
  for (const Case& c : cases) {
    auto m = JobsPrinter(c.scope);
    ASSERT_TRUE(m);
    m->m_strOutputPaperSizeKeys = c.keys;
    KeyValuePairList list = c.in;
    m->NormalizeCustomSizes(list);
    EXPECT_EQ(list, c.out);
  }
}

TEST(UserPageSize, CatalogTextsComeInAsCustomSizes) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  m->m_bUserPageSize = true;
  m->m_strOutputPaperSizeKeys = "ZQPrintSize";
  m->CreateSizeCatalog();
  ASSERT_TRUE(m->GetSizeCatalogInfo());
  std::map<String, KeyValuePairList> entries;
  // Neither entry is custom; they differ in bUnpublish. That flag decides below whether a name is
  // turned into a custom size with the catalog's dimensions or is left standing.
  entries["Hidden"] = L({{"PaperDimension", "300 400"}, {"bUnpublish", "True"}, {"bCustom", "False"}});
  entries["Shown"] = L({{"PaperDimension", "500 600"}, {"bUnpublish", "False"}, {"bCustom", "False"}});
  m->GetSizeCatalogInfo()->Load(entries, {"Hidden", "Shown"});

  // A name the catalog does not know still becomes the custom option, but no dimensions are added
  // since there are none to take.
  KeyValuePairList unknown = L({{"*ZQUserPageSize", "Nowhere"}});
  m->ApplyUserPageSizeText(unknown);
  EXPECT_EQ(unknown, L({{"*ZQUserPageSize", "CustomUserPageSize0"}}));
  KeyValuePairList hidden = L({{"*ZQUserPageSize", "Hidden"}});
  m->ApplyUserPageSizeText(hidden);
  EXPECT_EQ(hidden, L({{"*ZQUserPageSize", "CustomUserPageSize0"}, {"*CustomUserPageSize", "300 400"}}));
  KeyValuePairList shown = L({{"*ZQUserPageSize", "Shown"}});
  m->ApplyUserPageSizeText(shown);
  EXPECT_EQ(shown, L({{"*ZQUserPageSize", "Shown"}}));

  // Keys without asterisk are found as well and keep that form. The old text "x" is overwritten
  // with the catalog's 300 400, so the list does not end up with two custom sizes.
  KeyValuePairList bare = L({{"ZQPrintSize", "Hidden"}, {"CustomPrintSize", "x"}});
  m->ApplyCustomPrintSize(bare);
  EXPECT_EQ(bare, L({{"ZQPrintSize", "CustomPrintSize"}, {"CustomPrintSize", "300 400"}}));
  KeyValuePairList published = L({{"*ZQPrintSize", "Shown"}});
  m->ApplyCustomPrintSize(published);
  EXPECT_EQ(published, L({{"*ZQPrintSize", "Shown"}}));
}

// ---- Paper-catalog family ids ----

std::unique_ptr<ZQControlInfo> FamilyPrinter(int mode) {
  auto m = JobsPrinter();
  if (!m) return m;
  // The family table is created with a pointer to its model and then handed to that model; nothing
  // here deletes it afterwards.
  auto* families = new ZQPaperCatalogFamilyInfo(m.get());
  // The pairs the tests trace: F1 has M1 for A4 and M2 for Letter, F2 has only M3 for A4. A family
  // and a size name together lead to one member.
  families->AddMember("F1", "M1", {StringPair("*ZQSizeName", "A4")});
  families->AddMember("F1", "M2", {StringPair("*ZQSizeName", "Letter")});
  families->AddMember("F2", "M3", {StringPair("*ZQSizeName", "A4")});
  m->SetPaperCatalogFamilyInfo(families);
  // With mode 1 the ids are translated between family and member; with mode 0 the same calls leave
  // the list untouched.
  m->m_iConfigMode = mode;
  return m;
}

TEST(PaperCatalogIds, OutgoingAndIncoming) {
  struct Case {
    const char* name;
    KeyValuePairList in;
    KeyValuePairList out;
    // What the incoming call makes of the outgoing list. It differs from the input by the added
    // family entry, which stays.
    KeyValuePairList back;
  };
  // F1 with Letter goes out as member M2, and the family is kept in *ZQPCMGID. A custom size has
  // no member, so the id goes out as -1 and *ZQPCMGID is what brings F2 back. Without a size name
  // the id stays F1, though the family entry is still added. The cover-size keys follow the same
  // pattern with their own names, and an empty cover id adds nothing.
  const Case cases[] = {
      {"member of the size", L({{"*ZQPCMID", "F1"}, {"*ZQSizeName", "Letter"}}),
       L({{"*ZQPCMID", "M2"}, {"*ZQSizeName", "Letter"}, {"*ZQPCMGID", "F1"}}),
       L({{"*ZQPCMID", "F1"}, {"*ZQSizeName", "Letter"}, {"*ZQPCMGID", "F1"}})},
      {"custom size keeps the family", L({{"*ZQPCMID", "F2"}, {"*ZQSizeName", "custom_size_overide"}}),
       L({{"*ZQPCMID", "-1"}, {"*ZQSizeName", "custom_size_overide"}, {"*ZQPCMGID", "F2"}}),
       L({{"*ZQPCMID", "F2"}, {"*ZQSizeName", "custom_size_overide"}, {"*ZQPCMGID", "F2"}})},
      {"no size name", L({{"*ZQPCMID", "F1"}}), L({{"*ZQPCMID", "F1"}, {"*ZQPCMGID", "F1"}}),
       L({{"*ZQPCMID", "F1"}, {"*ZQPCMGID", "F1"}})},
      {"cover size none", L({{"*ZQCoverSizePCMID", "-1"}}),
       L({{"*ZQCoverSizePCMID", "-1"}, {"*ZQCoverSizePCMGID", "-1"}}),
       L({{"*ZQCoverSizePCMID", "-1"}, {"*ZQCoverSizePCMGID", "-1"}})},
      {"cover size member", L({{"*ZQCoverSizePCMID", "F2"}, {"*ZQCoverSizePCSizeName", "A4"}}),
       L({{"*ZQCoverSizePCMID", "M3"}, {"*ZQCoverSizePCSizeName", "A4"}, {"*ZQCoverSizePCMGID", "F2"}}),
       L({{"*ZQCoverSizePCMID", "F2"}, {"*ZQCoverSizePCSizeName", "A4"}, {"*ZQCoverSizePCMGID", "F2"}})},
      {"empty cover size", L({{"*ZQCoverSizePCMID", ""}}), L({{"*ZQCoverSizePCMID", ""}}),
       L({{"*ZQCoverSizePCMID", ""}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = FamilyPrinter(1);
    ASSERT_TRUE(m);
    KeyValuePairList list = c.in;
    m->ApplyPaperCatalogSelection(list);
    EXPECT_EQ(list, c.out);
    // Works on the list the outgoing call has just produced, so the second expectation holds only
    // if the first one does.
    m->ApplyPaperCatalogId(list);
    EXPECT_EQ(list, c.back);

    auto off = FamilyPrinter(0);
    KeyValuePairList untouched = c.in;
    off->ApplyPaperCatalogSelection(untouched);
    off->ApplyPaperCatalogId(untouched);
    EXPECT_EQ(untouched, c.in);
  }
}

TEST(PaperCatalogIds, SizeNamesAndDisplayName) {
  auto m = FamilyPrinter(1);
  ASSERT_TRUE(m);
  String member = "unchanged";
  // F1 has no Tabloid, so the text set beforehand must survive. The next call finds A4 and
  // overwrites it with M1.
  m->UpdatePaperCatalogSelection("F1", "Tabloid", member);
  EXPECT_EQ(member, "unchanged");
  m->UpdatePaperCatalogSelection("F1", "A4", member);
  EXPECT_EQ(member, "M1");
  String family, size;
  m->GetPaperCatalogFamilyId("M3", family);
  EXPECT_EQ(family, "F2");
  m->GetPaperCatalogSizeText("F1", "M2", size);
  EXPECT_EQ(size, "Letter");

  m->FillSizeNamesFromCatalog(true);
  std::vector<String> keys;
  m->GetOptionKeys("*ZQSizeName", keys);
  EXPECT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys.back(), "custom_size_overide");

  // The given names replace the former options. With false as second argument no custom entry is
  // appended, so SRA3 stands alone.
  m->SetSizeNameOptions({"SRA3"}, false);
  keys.clear();
  m->GetOptionKeys("*ZQSizeName", keys);
  EXPECT_EQ(keys, std::vector<String>({"SRA3"}));

  auto empty = JobsPrinter();
  empty->SetPaperCatalogFamilyInfo(new ZQPaperCatalogFamilyInfo(empty.get()));
  empty->m_iConfigMode = 1;
  // A family table without members gives no sizes: the option keeps A4 and Letter, and even with
  // true no custom entry is added.
  empty->FillSizeNamesFromCatalog(true);
  keys.clear();
  empty->GetOptionKeys("*ZQSizeName", keys);
  EXPECT_EQ(keys, std::vector<String>({"A4", "Letter"}));

  String text;
  // The name is recognised in small letters and shown as "Substrate Catalog". The unknown name
  // further down leaves that text in place.
  m->SetPaperCatalogDisplayName("substratecatalog");
  m->GetKeyText("*ZQPCMID", text);
  EXPECT_EQ(text, "Substrate Catalog");
  m->SetPaperCatalogDisplayName("Other");
  m->GetKeyText("*ZQPCMID", text);
  EXPECT_EQ(text, "Substrate Catalog");
}

TEST(PaperCatalogIds, ResetSelection) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  StartJobs(*m, 2, {0, 1});
  m->SetCurrentValue("*ZQPCMID", "F1");
  EXPECT_EQ(m->ResetPaperCatalogSelection(), ZQ_OK);
  EXPECT_EQ(Current(*m, "*ZQPCMID"), "-1");
  // The reset reaches the second selected job too, not just the merged view read on the line
  // before.
  EXPECT_EQ(JobValue(*m, 1, "*ZQPCMID"), "-1");
  auto bare = MakeModel();
  EXPECT_EQ(bare->ResetPaperCatalogSelection(), ZQ_FAILED);
}

// ---- Server-dynamic settings and host words ----

TEST(DynamicSettings, NamesOnceAndHidingValues) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  m->CollectDynamicKeyNames();
  std::vector<String> names;
  m->GetDynamicKeyNames(names);
  EXPECT_EQ(names, std::vector<String>({"TrapAttr", "GlossAttr", ""}));

  struct Case {
    const char* value;
    bool hidden;
  };
  // The hiding words are no, false and 0, in any case. They are compared whole: "NO " with its
  // trailing blank does not hide, and neither does an empty value.
  const Case cases[] = {{"no", true},  {"False", true}, {"0", true},   {"FALSE", true},
                        {"NO ", false}, {"1", false},   {"YES", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A key once hidden stays so, as the end of this test shows, so a printer shared between rows
    // would carry the result of an earlier one.
    auto p = JobsPrinter();
    p->EditSeldom().m_szDynamicOptions = {StringPair("TrapAttr", c.value)};
    EXPECT_EQ(p->ApplyDynamicVisibility(), ZQ_OK);
    EXPECT_EQ(p->IsHiddenInDriverUI("*ZQTrapping"), c.hidden);
    // One attribute can govern several keys: TrapAttr hides both *ZQTrapping and *ZQSpot, while
    // *ZQGloss depends on GlossAttr and stays visible.
    EXPECT_EQ(p->IsHiddenInDriverUI("*ZQSpot"), c.hidden);
    EXPECT_FALSE(p->IsHiddenInDriverUI("*ZQGloss"));
  }
  m->SetHiddenInDriverUI("*ZQGloss", true);
  m->EditSeldom().m_szDynamicOptions = {StringPair("GlossAttr", "1")};
  m->ApplyDynamicVisibility();
  EXPECT_TRUE(m->IsHiddenInDriverUI("*ZQGloss")) << "once hidden stays hidden";
}

TEST(DynamicSettings, HostWordsAndAttributeTests) {
  struct Case {
    int scope;
    const char* feature;
    const char* expected;
  };
  // The word depends on the scope as well as the feature: ZQPaperCatalog gives "driver" in scope 1
  // and nothing in scopes 0 and 2. Feature names are compared exactly, so the small-letter form
  // finds nothing.
  const Case cases[] = {{1, "ZQPaperCatalog", "driver"}, {2, "ZQPaperCatalog", ""}, {2, "ZQMixedMedia", "OPD"},
                        {1, "zqpapercatalog", ""},        {0, "ZQPaperCatalog", ""}};
  for (const Case& c : cases) {
    auto m = JobsPrinter(c.scope);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetFeatureHostWord(c.feature), c.expected) << c.scope << " " << c.feature;
  }
  auto m = JobsPrinter();
  // The value's case matters here: "true" does not switch this attribute on, whereas the other
  // one, written "True", counts as set.
  m->m_szZQSpecialOptions.push_back(StringPair("*ZQDisableMediaKeysWhenPCSelected", "true"));
  m->m_szZQSpecialOptions.push_back(StringPair("*ZQTUCoverForAllJobType", "True"));
  EXPECT_FALSE(m->DisableMediaKeysWhenPCSelected());
  EXPECT_TRUE(m->IsTUCoverForAllJobTypes());
  for (const char* keys : {"", "no", "NO"}) {
    m->m_strOutputPaperSizeKeys = keys;
    EXPECT_FALSE(m->IsStoredOptionNotNo()) << keys;
  }
  m->m_strOutputPaperSizeKeys = "PageSize";
  EXPECT_TRUE(m->IsStoredOptionNotNo());
}

}  // namespace

namespace {

TEST(UserPageSize, CopiedAsThePageSizeWithItsConstraints) {
  auto m = MakeModel();
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  AddOptions(*m, "*ZQUserPageSize", "KDMedia", {"A4", "Letter"});
  AddOptions(*m, "*ZQDuplex", "KDMedia", {"None", "Long"});
  m->AddUIConstraint(StringPair("*ZQDuplex", "Long"), StringPair("*ZQUserPageSize", "Letter"), false, 0);
  // Has to run after the options and the constraint are in place, since it builds *PageSize from
  // them. The custom option is added behind the copied A4 and Letter.
  m->InitUserPageSizeSetting();
  EXPECT_TRUE(m->m_bUserPageSize);
  std::vector<String> keys;
  m->GetOptionKeys("*PageSize", keys);
  EXPECT_EQ(keys, std::vector<String>({"A4", "Letter", "CustomPageSize0"}));
  bool constrained = false;
  m->IsOptionConstrainedBy(StringPair("*PageSize", "Letter"), StringPair("*ZQDuplex", "Long"), constrained);
  EXPECT_TRUE(constrained);
  m->IsOptionConstrainedBy(StringPair("*ZQDuplex", "Long"), StringPair("*PageSize", "Letter"), constrained);
  EXPECT_TRUE(constrained) << "the link back";

  auto both = JobsPrinter();
  ASSERT_TRUE(both);
  both->CreateSettingControl("KDMedia", 1, "", StringPair("*ZQUserPageSize", "User"), false);
  both->InitUserPageSizeSetting();
  EXPECT_FALSE(both->m_bUserPageSize) << "a printer with *PageSize is left as it is";
}

}  // namespace

namespace {

std::unique_ptr<ZQControlInfo> ChoicePrinter() {
  auto m = JobsPrinter();
  if (!m) return m;
  m->m_bUserPageSize = true;
  std::map<String, KeyValuePairList> entries;
  entries["Hidden"] = L({{"PaperDimension", "300 400"}, {"bUnpublish", "True"}, {"bCustom", "False"}});
  entries["A4"] = L({{"PaperDimension", "595 842"}, {"bUnpublish", "False"}, {"bCustom", "False"}});
  m->SetSizeCatalogData(entries, {"Hidden", "A4"});
  // The tests select these three values: Hidden is in the catalog but unpublished, Family is
  // unknown to the catalog, and CustomPageSize0 is the option that the choice is turned into.
  m->FindOptionControl("*PageSize")->AddOption(StringPair("Hidden", "Hidden"), false);
  m->FindOptionControl("*PageSize")->AddOption(StringPair("Family", "Family"), false);
  m->FindOptionControl("*PageSize")->AddOption(StringPair("CustomPageSize0", "Custom"), false);
  return m;
}

TEST(UserPageSizeChoice, UnpublishedAndCatalogSizesApplyAsCustomSizes) {
  auto m = ChoicePrinter();
  ASSERT_TRUE(m);
  KeyValuePairList sizes;
  m->FillSizeCatalog(sizes, false);
  // The unpublished size is counted too; being hidden does not keep it out of this list.
  EXPECT_EQ(sizes.size(), 2u);

  m->SetCurrentValue("*PageSize", "Hidden");
  EXPECT_EQ(m->ApplyUserPageSizeChoice(), ZQ_OK);
  EXPECT_EQ(Current(*m, "*PageSize"), "CustomPageSize0");
  // The dimensions come from the catalog entry "300 400" and are written with three decimals.
  EXPECT_EQ(m->FormatCustomPageSize(-1), "300.000 400.000");

  EXPECT_EQ(m->ApplyUserPageSizeChoice(), ZQ_FAILED) << "the custom option itself";
  m->SetCurrentValue("*PageSize", "A4");
  EXPECT_EQ(m->ApplyUserPageSizeChoice(), ZQ_FAILED) << "a published size";
  EXPECT_EQ(Current(*m, "*PageSize"), "A4");

  // A size the catalog does not know: the chosen family member's custom size.
  m->SetCurrentValue("*PageSize", "Family");
  EXPECT_EQ(m->ApplyUserPageSizeChoice(), ZQ_FAILED) << "no family mode";
  auto* families = new ZQPaperCatalogFamilyInfo(m.get());
  families->AddMember("F1", "M1", {StringPair("*ZQSizeName", "A4"), StringPair("*PageSize", "CustomPageSize0"),
                                   StringPair("*CustomPageSize", "500 600")});
  m->SetPaperCatalogFamilyInfo(families);
  // The fallback needs the family table, this mode and a chosen member. F1 with A4 leads to M1,
  // whose own custom size, 500 600, is then applied; *PageSize still holds Family from the failed
  // call.
  m->m_iConfigMode = 1;
  m->SetCurrentValue("*ZQPCMID", "F1");
  m->SetCurrentValue("*ZQSizeName", "A4");
  EXPECT_EQ(m->ApplyUserPageSizeChoice(), ZQ_OK);
  EXPECT_EQ(Current(*m, "*PageSize"), "CustomPageSize0");
  EXPECT_EQ(m->FormatCustomPageSize(-1), "500.000 600.000");

  // Hidden was converted at the start of this test; with the flag off the same choice is refused.
  m->m_bUserPageSize = false;
  m->SetCurrentValue("*PageSize", "Hidden");
  EXPECT_EQ(m->ApplyUserPageSizeChoice(), ZQ_FAILED);
}

TEST(UserPageSizeChoice, CatalogCustomSizeComparedWithTheMember) {
  auto m = ChoicePrinter();
  ASSERT_TRUE(m);
  auto* families = new ZQPaperCatalogFamilyInfo(m.get());
  families->AddMember("F1", "M1", {StringPair("*ZQSizeName", "A4"), StringPair("*PageSize", "CustomPageSize0"),
                                   StringPair("*CustomPageSize", "500 600")});
  m->SetPaperCatalogFamilyInfo(families);
  m->m_iConfigMode = 1;
  m->SetCurrentValue("*ZQPCMID", "F1");
  m->SetCurrentValue("*ZQSizeName", "A4");
  KeyValuePairList same = L({{"*PageSize", "X"}});
  // The size passed in equals the member's, so page size X stays and the custom size is switched
  // off with "False".
  EXPECT_EQ(m->ApplyPaperCatalogCustomSize("500 600", same), ZQ_OK);
  EXPECT_EQ(same, L({{"*PageSize", "X"}, {"*CustomPageSize", "False"}}));
  KeyValuePairList differs = L({{"*PageSize", "X"}});
  EXPECT_EQ(m->ApplyPaperCatalogCustomSize("100 200", differs), ZQ_OK);
  // With 100 200 the sizes differ, and it is the member's 500 600 that goes into the list, not the
  // size passed in. X is replaced by the custom option.
  EXPECT_EQ(differs, L({{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "500.000 600.000"}}));
  // Without a chosen family there is no member to compare with, so the call fails.
  m->SetCurrentValue("*ZQPCMID", "-1");
  KeyValuePairList none;
  EXPECT_EQ(m->ApplyPaperCatalogCustomSize("1 2", none), ZQ_FAILED);
}

}  // namespace
