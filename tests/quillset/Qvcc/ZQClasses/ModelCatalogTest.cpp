// The model's paper-catalog record: its kind, the server data it is given,
// and the model's look-ups through it.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// Server catalog data as the server data hands it over: media by id, with
// columns, settings and (for families) member sizes.
struct CatalogData {
  std::map<String, PCMediaEntry*> media;
  // Holds each entry made, members included. Members are not in the media map, so the map alone
  // could not be used to delete them.
  std::vector<PCMediaEntry*> owned;

  // The tests declare their model before this data, so the entries are deleted while the model
  // still exists. The map and the children hold plain pointers and delete nothing.
  ~CatalogData() {
    for (PCMediaEntry* e : owned) delete e;
  }
  // Makes an entry that belongs to no catalog yet; Add lists it by id, AddMember hangs it under a
  // family. The reference stays valid while more entries are made, because the vector holds
  // pointers and only those move when it grows.
  PCMediaEntry& Make(std::initializer_list<std::pair<const char*, const char*>> columns, KeyValuePairList settings) {
    owned.push_back(new PCMediaEntry);
    PCMediaEntry& e = *owned.back();
    // The column key is stored twice, as the map key and inside the pair.
    for (const auto& c : columns) e.columns[c.first] = StringPair(c.first, c.second);
    e.values = settings;
    return e;
  }
  PCMediaEntry& Add(const char* id, std::initializer_list<std::pair<const char*, const char*>> columns,
                    KeyValuePairList settings) {
    PCMediaEntry& e = Make(columns, settings);
    e.name = String(id) + " name";
    // Adding an id again replaces the entry in the map, while the earlier one stays in the owned
    // list and is still deleted at the end.
    media[id] = &e;
    return e;
  }
  // Only links the two. The member has to come from Make on the same data, so that it is deleted
  // with the family.
  static void AddMember(PCMediaEntry& family, const char* id, PCMediaEntry& member) { family.children[id] = &member; }
};

// A model with the media settings a catalog entry sets and the catalog
// record of the given mode.
std::unique_ptr<ZQControlInfo> MakeCatalogModel(int mode, int scope = 0) {
  auto m = MakeModel(scope, false);
  // The mode has to be set before the record is created below, since it decides the kind: 0 gives
  // the flat catalog, 1 the families, 2 no record at all.
  m->m_iConfigMode = mode;
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  // The MediaKey flag matters to the media-key tests: page size, media type and size name carry
  // it, the print size does not.
  AddOptions(*m, "*PageSize", "KDMedia", {"A4", "A3", "Letter"}, "MediaKey");
  AddOptions(*m, "*ZQPrintSize", "KDMedia", {"SameAsPageSize", "A4", "A3"});
  AddOptions(*m, "*ZQMediaType", "KDMedia", {"Plain", "Heavy", "Tab"}, "MediaKey");
  AddOptions(*m, "*ZQSizeName", "KDMedia", {"A4", "A3"}, "MediaKey");
  // "-1" stands for no entry. It is the only option until catalog data is loaded with the reload,
  // and it stays in front of the entries afterwards.
  AddOptions(*m, "*ZQPCMID", "KDMedia", {"-1"});
  m->SetOptionDisplayText(L"*ZQPCMID", L"-1", L"None");
  m->SetPaperCatalogFamilyInfo(m->CreatePaperCatalogRecord());
  return m;
}

// Two families of two and three members; the second member of F2 lacks
// columns and is dropped, the fourth member goes into F2 as its third.
void AddFamilies(CatalogData& d) {
  // "ZQMediaType" lacks its "*" on purpose, and F2 below lists its size name first. The loading
  // test checks that the star is added and the size name moved to the end.
  PCMediaEntry& f1 = d.Add("F1", {{"DescriptiveName", "Bond"}}, {{"ZQMediaType", "Plain"}, {"*ZQSizeName", "A4"}});
  PCMediaEntry& f2 = d.Add("F2", {{"DescriptiveName", "Card"}, {"MediaColorName", "Ivory"}},
                           {{"*ZQSizeName", "A3"}, {"*ZQMediaType", "Heavy"}});
  CatalogData::AddMember(f1, "M1", d.Make({{"TrayNo", ""}}, {{"*ZQSizeName", "A4"}, {"*PageSize", "A4"}}));
  CatalogData::AddMember(f1, "M2", d.Make({{"TrayNo", "4"}}, {{"*ZQSizeName", "A3"}, {"*PageSize", "A3"}}));
  CatalogData::AddMember(f2, "M3", d.Make({{"TrayNo", "2"}}, {{"*ZQSizeName", "A4"}, {"*PageSize", "A4"},
                                                             {"*ZQPrintSize", "A4"}}));
  CatalogData::AddMember(f2, "M4", d.Make({}, {{"*ZQSizeName", "Letter"}}));
  PCMediaEntry& m5 = d.Make({{"InternalFeedDirection", "LEF"}}, {{"*ZQSizeName", "A3"}, {"*PageSize", "A3"},
                                                                 {"*ZQPrintSize", "A3"}});
  // M5 is the one member with the flag set, which the member id test later tells apart from M3.
  m5.flag = true;
  CatalogData::AddMember(f2, "M5", m5);
  // This size value is shown as "Custom" in the size name lists, so F2 offers that name and F1
  // does not. The spelling has to match the one used in the tests below.
  CatalogData::AddMember(f2, "M6", d.Make({{"TrayNo", ""}}, {{"*ZQSizeName", "custom_size_overide"}}));
}

// A missing setting gives an empty list, the same as a setting without options.
std::vector<String> OptionKeys(const ZQControlInfo& m, const char* key) {
  std::vector<String> keys;
  if (const ZQOptionControl* c = m.FindOptionControl(key))
    for (const ZQOption* o : c->GetOptions()) keys.push_back(o->GetKeyword());
  return keys;
}

// Counts before it compares: calls 1 and 2 return true, call 3 returns false but is still counted,
// so a stopped walk leaves the counter at 3.
bool ContinueTwice(void* argument) { return ++*static_cast<int*>(argument) <= 2; }

}  // namespace

// Each temporary model lives only to the end of its statement, so the record pointer is compared
// with null there and not kept.
TEST(ModelCatalog, TheModeChoosesTheRecordKind) {
  EXPECT_NE(dynamic_cast<ZQPaperCatalogInfo*>(MakeCatalogModel(0)->GetPaperCatalogInfo()), nullptr);
  EXPECT_NE(dynamic_cast<ZQPaperCatalogFamilyInfo*>(MakeCatalogModel(1)->GetPaperCatalogInfo()), nullptr);
  EXPECT_EQ(MakeCatalogModel(2)->GetPaperCatalogInfo(), nullptr);
}

TEST(ModelCatalog, WithoutARecordEachLookUpGivesItsFallback) {
  auto m = MakeCatalogModel(2);
  CatalogData d;
  d.Add("P1", {{"DescriptiveName", "Bond"}}, {});
  EXPECT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_FAILED);
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), std::vector<String>{"-1"});
  // Filled beforehand to show that the list is emptied even though the call fails.
  std::vector<StringPair> favourites = {{"kept", "x"}};
  EXPECT_EQ(m->GetPaperCatalogFavorites(favourites), ZQ_FAILED);
  EXPECT_TRUE(favourites.empty());
  KeyValuePairList settings;
  String text;
  bool custom = false;
  EXPECT_EQ(m->LoadPaperCatalogEntry(L"P1", settings), ZQ_FAILED);
  EXPECT_EQ(m->QueryPaperCatalog(L"P1", text, custom), ZQ_FAILED);
  EXPECT_EQ(m->GetPaperCatalogEntryValue(L"P1", text), ZQ_FAILED);
  EXPECT_EQ(m->SetPaperCatalogSelection(true), ZQ_FAILED);
  EXPECT_EQ(m->FindPaperCatalogEntry(L"P1"), -1);
  EXPECT_EQ(m->GetPaperCatalogCount(), 0);
  EXPECT_EQ(m->GetPaperCatalogVersion(), 0);
  // Without a record the yes/no look-ups do not all answer the same way: entries count as fed
  // short edge first and as constrained, but no id counts as free.
  EXPECT_TRUE(m->IsPaperCatalogEntryShortEdgeFed(L"P1", String()));
  EXPECT_TRUE(m->IsPaperCatalogEntryConstrained(1));
  EXPECT_TRUE(m->IsPaperCatalogEntryConstrainedAt(0));
  EXPECT_TRUE(m->IsPaperCatalogMemberConstrained(L"M1"));
  EXPECT_FALSE(m->IsPaperCatalogIdFree(L"P1"));
  // The media-key test falls back to the setting's flag word.
  EXPECT_TRUE(m->IsPaperCatalogMediaKey(L"*ZQMediaType", L"anything"));
  EXPECT_FALSE(m->IsPaperCatalogMediaKey(L"*ZQPrintSize", String()));
}

TEST(ModelCatalog, FlatCatalogDataAndItsLookUps) {
  auto m = MakeCatalogModel(0);
  CatalogData d;
  d.Add("P1", {{"DescriptiveName", "Bond"}, {"MediaColorName", "White"}}, {{"ZQMediaType", "Plain"}, {"*PageSize", "A4"}});
  d.Add("P2", {{"DescriptiveName", "Card"}, {"InternalFeedDirection", "LEF"}}, {{"*ZQMediaType", "Heavy"}})
      .flag = true;
  // Without the reload the options stay as they were.
  ASSERT_EQ(m->SetPaperCatalogData({{"DescriptiveName", "Name"}}, d.media, true, false, nullptr, nullptr), ZQ_OK);
  // Loading with the reload switched off fills the record, so the count below is 2, but leaves the
  // setting's options untouched.
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), std::vector<String>{"-1"});
  EXPECT_EQ(m->GetPaperCatalogCount(), 2);
  std::vector<StringPair> columns;
  EXPECT_EQ(m->GetPaperCatalogFavorites(columns), ZQ_OK);
  // One column was passed in and two come back, with the favourite column in front.
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].key, L"PCFavorite");

  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), (std::vector<String>{"-1", "P1", "P2"}));
  // Entries are counted from 0 without the "-1" option, so P2 is entry 1 although it is the third
  // option.
  EXPECT_EQ(m->FindPaperCatalogEntry(L"P2"), 1);
  EXPECT_EQ(m->GetPaperCatalogEntryId(0), L"P1");
  EXPECT_EQ(m->GetPaperCatalogMemberId(0), L"");
  KeyValuePairList settings;
  ASSERT_EQ(m->LoadPaperCatalogEntry(L"P1", settings), ZQ_OK);
  // The media type was given as "ZQMediaType" and comes back with its "*".
  EXPECT_EQ(settings, (KeyValuePairList{{"*ZQMediaType", "Plain"}, {"*PageSize", "A4"}}));
  String text;
  EXPECT_EQ(m->GetPaperCatalogMediaColor(L"P1", text), ZQ_OK);
  EXPECT_EQ(text, L"White");
  // An unknown id is no failure here: the call succeeds and gives "-1", the value for no entry.
  EXPECT_EQ(m->GetPaperCatalogEntryValue(L"P9", text), ZQ_OK);
  EXPECT_EQ(text, L"-1");
  EXPECT_TRUE(m->IsPaperCatalogIdFree(L"P2"));
  EXPECT_FALSE(m->IsPaperCatalogMemberIdFree(L"P2"));
  // The "LEF" feed direction makes P2 not fed short edge first, while an id the catalog does not
  // know gets the answer true.
  EXPECT_FALSE(m->IsPaperCatalogEntryShortEdgeFed(L"P2", String()));
  EXPECT_TRUE(m->IsPaperCatalogEntryShortEdgeFed(L"P9", String()));

  // The marks are set before the index is rebuilt, and the flags are read after that. P1 is not in
  // the list and stays unflagged.
  m->SetPaperCatalogMarkedIds({"P2"});
  m->RebuildPaperCatalogIndex();
  EXPECT_TRUE(m->IsPaperCatalogEntryFlagged(L"P2"));
  EXPECT_FALSE(m->IsPaperCatalogEntryFlagged(L"P1"));
}

TEST(ModelCatalog, ConstraintsOfFlatEntriesAndTheSelectionList) {
  auto m = MakeCatalogModel(0);
  CatalogData d;
  d.Add("P1", {{"DescriptiveName", "Bond"}}, {{"*ZQMediaType", "Plain"}});
  d.Add("P2", {{"DescriptiveName", "Card"}}, {{"*ZQMediaType", "Heavy"}});
  d.Add("P3", {{"DescriptiveName", "Tabs"}}, {{"*ZQMediaType", "Tab"}});
  AddOptions(*m, "*ZQDuplex", "KDMedia", {"False", "True"});
  // With duplex on, the "Tab" media type is ruled out. P3 is the only entry that uses it, so only
  // P3 can become constrained through its settings.
  m->AddUIConstraint(StringPair("*ZQDuplex", "True"), StringPair("*ZQMediaType", "Tab"), true, 0);
  int asked = 0;
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, ContinueTwice, &asked), ZQ_OK);
  EXPECT_EQ(asked, 3);  // the third answer stopped the walk
  StartJob(*m);
  ASSERT_EQ(m->SetCurrentValue("*ZQDuplex", "True"), ZQ_OK);
  // P3 got no constraints, since the walk stopped before it.
  EXPECT_FALSE(m->IsPaperCatalogEntryConstrained(3));
  m->SetPaperCatalogMode(true);  // tests the entry's settings instead
  EXPECT_TRUE(m->IsPaperCatalogEntryConstrained(3));
  EXPECT_FALSE(m->IsPaperCatalogEntryConstrained(1));
  // An index past the last option counts as not constrained, unlike the answer of a model without
  // a record.
  EXPECT_FALSE(m->IsPaperCatalogEntryConstrained(9));

  // The selection list narrows the options; the kept ones keep their constraints.
  m->AddUIConstraint(StringPair("*ZQDuplex", "True"), StringPair("*ZQPCMID", "P2"), true, 0);
  // Index 1 is P2; 7 and -1 match no entry and are skipped without failing the rest.
  m->ApplyPaperCatalogSelectionList({1, 7, -1});
  EXPECT_TRUE(m->GetPaperCatalogMode());
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), (std::vector<String>{"-1", "P2"}));
  bool constrained = false;
  m->IsOptionConstrained(StringPair("*ZQPCMID", "P2"), constrained);
  EXPECT_TRUE(constrained);
  // The options take the order of the list, P3 before P1. Both had been dropped by the previous
  // list, so the choice is made from the whole catalog and not from the options still offered.
  m->ApplyPaperCatalogSelectionList({2, 0});
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), (std::vector<String>{"-1", "P3", "P1"}));
  // Loading the data again undoes the narrowing: the mode is off and all three entries are offered
  // in catalog order.
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  EXPECT_FALSE(m->GetPaperCatalogMode());
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), (std::vector<String>{"-1", "P1", "P2", "P3"}));
}

TEST(ModelCatalog, FamiliesLoadWithTheirMembers) {
  auto m = MakeCatalogModel(1);
  CatalogData d;
  AddFamilies(d);
  d.Add("F3", {}, {});  // no columns: dropped
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), (std::vector<String>{"-1", "F1", "F2"}));
  auto* families = dynamic_cast<ZQPaperCatalogFamilyInfo*>(m->GetPaperCatalogInfo());
  ASSERT_NE(families, nullptr);
  // Keys get their "*", the size name goes last.
  EXPECT_EQ(families->GetFamilies()[0].settings, (KeyValuePairList{{"*ZQMediaType", "Plain"}, {"*ZQSizeName", "A4"}}));
  EXPECT_EQ(families->GetFamilies()[1].settings, (KeyValuePairList{{"*ZQMediaType", "Heavy"}, {"*ZQSizeName", "A3"}}));
  ASSERT_EQ(families->GetFamilies()[1].members.size(), 3u);  // M4 had no columns

  // Members are counted across families; a member id finds its position.
  const struct {
    int index;
    const char* member;
  } members[] = {{0, "M1"}, {2, "M3"}, {3, "M5"}, {4, "M6"}, {5, ""}, {-1, ""}};
  for (const auto& c : members) EXPECT_EQ(m->GetPaperCatalogMemberId(c.index), c.member) << c.index;
  EXPECT_EQ(m->FindPaperCatalogMember(L"M5"), 3);
  EXPECT_EQ(m->FindPaperCatalogMember(L"F2"), 1);  // an entry id gives the entry index
  // "-1" is an option but no catalog entry, and -1 is also the result for an id that is not found.
  EXPECT_EQ(m->FindPaperCatalogEntry(L"-1"), -1);
  EXPECT_EQ(m->FindPaperCatalogEntry(L" 7"), -1);

  // A member id reads as its family's settings in the member's size.
  KeyValuePairList settings;
  ASSERT_EQ(m->LoadPaperCatalogEntry(L"M5", settings), ZQ_OK);
  EXPECT_EQ(settings, (KeyValuePairList{{"*ZQMediaType", "Heavy"}, {"*ZQSizeName", "A3"}}));
  // M4 was dropped while loading, so its id is unknown afterwards.
  EXPECT_EQ(m->LoadPaperCatalogEntry(L"M4", settings), ZQ_FAILED);
  EXPECT_TRUE(m->IsPaperCatalogMemberIdFree(L"M5"));
  EXPECT_FALSE(m->IsPaperCatalogMemberIdFree(L"M3"));
  // M5 has the "LEF" column, which decides the answer. M3 has no feed direction, so its size is
  // looked up in the short-edge list, and adding A4 there turns the answer to true.
  EXPECT_FALSE(m->IsPaperCatalogEntryShortEdgeFed(L"F2", L"M5"));
  EXPECT_FALSE(m->IsPaperCatalogEntryShortEdgeFed(L"F2", L"M3"));  // A4 is not listed as fed short edge first
  m->m_szShortEdgeFeed = {{"A4", "1"}};
  EXPECT_TRUE(m->IsPaperCatalogEntryShortEdgeFed(L"F2", L"M3"));
  // Starts at a value no tray has, so that a call which writes nothing would show. M1's empty tray
  // number is passed over and M2's 4 is taken.
  int32_t tray = -5;
  m->GetPaperCatalogInfo()->GetTrayNumber(L"F1", tray);
  EXPECT_EQ(tray, 4);  // the first member with a tray number
  std::vector<std::vector<String>> rows;
  EXPECT_EQ(m->GetPaperCatalogSizesList(rows), ZQ_OK);
  EXPECT_EQ(rows.size(), 5u);  // one row per member

  // The member changes only when something is found or the family is unknown: A3 finds M5,
  // "Letter" matches no member of F2 and leaves M5 in place, and the unknown family F9 gives "-1".
  String member = L"unchanged";
  m->UpdatePaperCatalogSelection(L"F2", L"A3", member);
  EXPECT_EQ(member, L"M5");
  m->UpdatePaperCatalogSelection(L"F2", L"Letter", member);
  EXPECT_EQ(member, L"M5");
  m->UpdatePaperCatalogSelection(L"F9", L"custom_size_overide", member);
  EXPECT_EQ(member, L"-1");
}

TEST(ModelCatalog, FamilySizeNamesFollowTheFilter) {
  auto m = MakeCatalogModel(1);
  CatalogData d;
  AddFamilies(d);
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  // F2 has the sizes A4, A3 and a custom one. A filter removes the named sizes it does not list,
  // but "Custom" stays in each row. The "x" passed in as current name is on no list and has to be
  // replaced.
  const struct {
    const char* filter;
    const char* current;
    std::vector<String> names;
    const char* selected;
  } cases[] = {
      {"", "x", {"A4", "A3", "Custom"}, "A3"},  // without a filter the family's own name
      {"A4", "x", {"A4", "Custom"}, "A4"},      // A3 not listed: the first name
      {"A3", "x", {"A3", "Custom"}, "A3"},
  };
  for (const auto& c : cases) {
    std::vector<String> names;
    String current = c.current;
    m->ForwardFamilySizeNames(L"F2", names, current, c.filter);
    EXPECT_EQ(names, c.names) << c.filter;
    EXPECT_EQ(current, c.selected) << c.filter;
  }
  std::vector<String> names;
  String current = L"x";
  // With no entry chosen there is no family to take names from, so the list stays empty.
  m->GetCurrentFamilySizeNames(names, current);  // "*ZQPCMID" is "-1"
  EXPECT_TRUE(names.empty());
  ASSERT_EQ(m->SetCurrentValue("*ZQPCMID", "F1"), ZQ_OK);
  m->GetCurrentFamilySizeNames(names, current);
  // F1 has no member of custom size, so "Custom" is absent, and its own size name A4 becomes the
  // current one.
  EXPECT_EQ(names, (std::vector<String>{"A4", "A3"}));
  EXPECT_EQ(current, L"A4");
}

TEST(ModelCatalog, FamilyAndMemberConstraints) {
  auto m = MakeCatalogModel(1);
  CatalogData d;
  AddFamilies(d);
  AddOptions(*m, "*ZQDuplex", "KDMedia", {"False", "True"});
  m->AddUIConstraint(StringPair("*ZQDuplex", "True"), StringPair("*PageSize", "A4"), true, 0);
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  StartJob(*m);
  // The page size starts as A4, the first option. It is moved to "Letter" before duplex is turned
  // on, so that the two values under the rule are not set together.
  ASSERT_EQ(m->SetCurrentValue("*PageSize", "Letter"), ZQ_OK);
  ASSERT_EQ(m->SetCurrentValue("*ZQDuplex", "True"), ZQ_OK);
  // M1 is A4 and ruled out, M2 is A3 and not. An unknown member id counts as not constrained.
  EXPECT_TRUE(m->IsPaperCatalogMemberConstrained(L"M1"));
  EXPECT_FALSE(m->IsPaperCatalogMemberConstrained(L"M2"));
  EXPECT_FALSE(m->IsPaperCatalogMemberConstrained(L"M9"));
  // F1's first member is ruled out by its page size, its A3 member is not.
  EXPECT_FALSE(m->IsPaperCatalogEntryConstrainedAt(0));
  // Only F1 and F2 exist, at 0 and 1. Indexes outside that range count as constrained, the
  // opposite of the answer for an unknown member id.
  EXPECT_TRUE(m->IsPaperCatalogEntryConstrainedAt(2));
  EXPECT_TRUE(m->IsPaperCatalogEntryConstrainedAt(-1));
  // Now A3 is ruled out as well. Both members of F1 are blocked, and only then is the family
  // itself constrained.
  m->AddUIConstraint(StringPair("*ZQDuplex", "True"), StringPair("*PageSize", "A3"), true, 0);
  EXPECT_TRUE(m->IsPaperCatalogEntryConstrainedAt(0));
}

TEST(ModelCatalog, MediaKeysInTheDriverScope) {
  auto m = MakeCatalogModel(0, 1);
  CatalogData d;
  d.Add("P1", {{"DescriptiveName", "Bond"}}, {{"*ZQMediaType", "Plain"}, {"*PageSize", "A4"}});
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  // In this scope the flag word does not decide: the size name carries MediaKey but P1 does not
  // set it, so it is no media key. The media type is one for P1, which sets it, and not for the
  // unknown P9. The print size is one even without an entry.
  const struct {
    const char* key;
    const char* value;
    bool media;
  } cases[] = {
      {"*PageSize", "P1", false},  // *PageSize carries MediaKey, yet never in driver scope
      {"*ZQPrintSize", "P1", true}, {"*ZQPrintSize", "", true}, {"*ZQMediaType", "P1", true},
      {"*ZQMediaType", "P9", false}, {"*ZQSizeName", "P1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(m->IsPaperCatalogMediaKey(c.key, c.value), c.media) << c.key << c.value;
}

TEST(ModelCatalog, SizeCatalogLookUps) {
  auto m = MakeCatalogModel(0);
  EXPECT_FALSE(m->IsSizeInCatalog(L"A4"));  // no size catalog
  m->CreateSizeCatalog();
  std::map<String, KeyValuePairList> entries = {
      {L"A4", {{"PaperDimension", "595.276 841.890"}}},
      {L"Big", {{"PaperDimension", "900 1200"}, {"bCustom", "True"}}},
  };
  m->SetSizeCatalogData(entries, {"A4", "Big"});
  // Replaces the list of names but not the size data. A4 still has its data and is nevertheless
  // out of the catalog below, while "Unknown", which has no data, counts as in it.
  m->SetSizeCatalogNameList({"Big"});
  EXPECT_EQ(m->GetSizeCatalogInfo()->GetNameList(), std::vector<String>{"Big"});
  EXPECT_FALSE(m->IsSizeInCatalog(L"A4"));
  EXPECT_TRUE(m->IsSizeInCatalog(L"Big"));
  EXPECT_TRUE(m->IsSizeInCatalog(L"Unknown"));
  EXPECT_FALSE(m->IsSizeInCatalog(L"CustomUserPageSize0"));
  // Filled beforehand to show that an unknown size clears the text instead of leaving it.
  String dimension = L"old";
  m->GetSizeCatalogName(dimension, L"Unknown");
  EXPECT_EQ(dimension, L"");
}

TEST(ModelCatalog, SizeCatalogPublishedMarksAndFeedDirections) {
  auto m = MakeCatalogModel(0);
  EXPECT_FALSE(m->IsCatalogSizePublished(L"A4"));  // no size catalog
  EXPECT_EQ(m->GetCatalogFeedDirection(L"A4"), L"");
  m->CreateSizeCatalog();
  m->SetSizeCatalogData({{L"A4", {{"bUnpublish", "False"}, {"PaperFeedDirection", "LongEdge"}}},
                         {L"Hidden", {{"bUnpublish", "True"}}}},
                        {"A4", "Hidden"});
  EXPECT_TRUE(m->IsCatalogSizePublished(L"A4"));
  EXPECT_FALSE(m->IsCatalogSizePublished(L"Hidden"));
  // An unknown size is not published, although the in-catalog test above accepts one.
  EXPECT_FALSE(m->IsCatalogSizePublished(L"Unknown"));
  EXPECT_EQ(m->GetCatalogFeedDirection(L"A4"), L"LongEdge");
  // A known size without a feed direction gives the same empty text as a model without a size
  // catalog.
  EXPECT_EQ(m->GetCatalogFeedDirection(L"Hidden"), L"");
}

TEST(ModelCatalog, ShortEdgeFirstByNamedSizeOrCustomDimensions) {
  auto m = MakeCatalogModel(0);
  m->m_szShortEdgeFeed = {{"A4", "1"}, {"A3", "0"}};
  // A value is either a named size, which needs a "1" in the list above, or a width and a height.
  // For dimensions the width has to be strictly smaller: 300 by 600 passes, 400 by 400 does not.
  // Text that is neither gives false.
  const struct {
    const char* value;
    bool shortEdge;
  } cases[] = {
      {"A4", true},      {"A3", false},      {"Letter", false},  // not listed as fed short edge first
      {"300 600", true}, {"600 300", false}, {"400 400", false}, {"Poster", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(m->IsSizeShortEdgeFirst(c.value), c.shortEdge) << c.value;
}

namespace {

// The size-name choice as a window would show it.
struct FakeSizeNames : ZQSizeNameItems {
  // The starting values differ from anything the fill produces, so an untouched choice can be told
  // from one that was cleared, which has no items, or has nothing selected, which is -1.
  std::vector<String> items{"stale"};
  int selected = -7;
  int clears = 0;
  void Clear() override {
    items.clear();
    ++clears;
  }
  void Append(const String& text) override { items.push_back(text); }
  void Select(int index) override { selected = index; }
};

}  // namespace

TEST(ModelCatalog, FamilySizeNamesFillTheWindowsChoice) {
  auto m = MakeCatalogModel(1);
  CatalogData d;
  AddFamilies(d);
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  // The selected number is a position in the names shown. The custom size value selects "Custom"
  // at 2, and an empty size falls back to F2's own A3 at 1.
  const struct {
    const char* family;
    const char* size;
    const char* filter;
    std::vector<String> items;
    int selected;
  } cases[] = {
      {"F2", "A4", "", {"A4", "A3", "Custom"}, 0},
      {"F2", "custom_size_overide", "", {"A4", "A3", "Custom"}, 2},
      {"F2", "", "", {"A4", "A3", "Custom"}, 1},        // the family's own size name
      {"F2", "Letter", "A4", {"A4", "Custom"}, 0},      // neither listed: the first
      {"F1", "A3", "", {"A4", "A3"}, 1},
      {"F9", "A4", "", {}, -1},                         // an unknown family empties the choice
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.family) + "/" + c.size + "/" + c.filter);
    // A new choice for each row, so that the count of clears belongs to one fill alone and has to
    // be exactly 1.
    FakeSizeNames choice;
    m->FillSizeNameItems(choice, c.family, c.size, c.filter);
    EXPECT_EQ(choice.clears, 1);
    EXPECT_EQ(choice.items, c.items);
    EXPECT_EQ(choice.selected, c.selected);
  }

  // The plain catalog and a model without one leave the choice alone.
  for (int mode : {0, 2}) {
    auto plain = MakeCatalogModel(mode);
    FakeSizeNames choice;
    plain->FillSizeNameItems(choice, "F2", "A4", "");
    EXPECT_EQ(choice.clears, 0) << mode;
    EXPECT_EQ(choice.items, std::vector<String>{"stale"}) << mode;
    EXPECT_EQ(choice.selected, -7) << mode;
  }
}

TEST(ModelCatalog, TrayPicturesOfTheEntriesInTrays) {
  auto m = MakeCatalogModel(1);
  CatalogData d;
  AddFamilies(d);
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  int32_t tray = -5;
  m->GetPaperCatalogTrayNo(L"F1", tray);
  EXPECT_EQ(tray, 4);  // M2's "TrayNo"
  tray = -5;
  // "-1" is no family, so the number passed in is left as it was.
  m->GetPaperCatalogTrayNo(L"-1", tray);
  EXPECT_EQ(tray, -5);
  EXPECT_EQ(m->GetPaperCatalogTrayIcon(L"F1"), -1);  // none assigned yet
  EXPECT_EQ(m->GetPaperCatalogTrayIcon(L"F9"), -1);

  // Tray 4 is "Tray3" at 45 % (read as 50), tray 2 a bypass tray overfilled.
  m->AdoptRecord(std::make_unique<ZQTrayInfo>());
  m->SetTrays({{4, ZQTrayEntry{45, 0, L"Tray3", L"Tray 3"}}, {2, ZQTrayEntry{150, 0, L"Bypass", L"Bypass"}}});
  m->AssignPaperCatalogTrayIcons();
  // Each tray takes eleven pictures, one per tenth from 0 to 10, and the numbers start at 1. Tray3
  // at 50 % gives 33 + 5 + 1 = 39. F2 is in tray 2 through M3, and the bypass at 150 % is held at
  // the top step: 0 + 10 + 1 = 11.
  EXPECT_EQ(m->GetPaperCatalogTrayIcon(L"F1"), 11 * 3 + 5 + 1);
  EXPECT_EQ(m->GetPaperCatalogTrayIcon(L"F2"), 11 * 0 + 10 + 1);

  // An entry no longer offered keeps the number it had; an unknown tray
  // gives the unknown-tray picture.
  ASSERT_EQ(m->SetOptionAvailable(L"*ZQPCMID", L"F1", false), ZQ_OK);
  m->SetTrays({{4, ZQTrayEntry{0, 0, L"Tray1", L"Tray 1"}}});
  m->AssignPaperCatalogTrayIcons();
  EXPECT_EQ(m->GetPaperCatalogTrayIcon(L"F1"), 39);
  EXPECT_EQ(m->GetPaperCatalogTrayIcon(L"F2"), 177);

  // Removes the record. From here the picture look-up reports failure, the tray number is not
  // written, and assigning pictures has nothing to do.
  m->SetPaperCatalogFamilyInfo(nullptr);
  EXPECT_EQ(m->GetPaperCatalogTrayIcon(L"F1"), ZQ_FAILED);
  tray = -5;
  m->GetPaperCatalogTrayNo(L"F1", tray);
  EXPECT_EQ(tray, -5);
  m->AssignPaperCatalogTrayIcons();  // nothing to store into
}

TEST(ModelCatalog, SelectionListOfMembersOffersTheirFamiliesOnce) {
  auto m = MakeCatalogModel(1);
  CatalogData d;
  AddFamilies(d);
  ASSERT_EQ(m->SetPaperCatalogData({}, d.media, true, true, nullptr, nullptr), ZQ_OK);
  // The groups tell which family a member belongs to. They list the five members that were loaded,
  // without M4, in the same order as the member positions.
  m->GetPaperCatalogInfo()->SetGroups({{"F1", {"M1", "M2"}}, {"F2", {"M3", "M5", "M6"}}});
  // Members 3, 4 and 2 all belong to F2; 0 to F1; 17 is no member.
  m->ApplyPaperCatalogSelectionList({3, 17, 4, 2, 0});
  EXPECT_TRUE(m->GetPaperCatalogMode());
  // Families are offered in the order in which the list first reaches them: position 3 brings F2,
  // 4 and 2 add nothing new, and 0 brings F1 last.
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), (std::vector<String>{"-1", "F2", "F1"}));
  // An empty list is a real selection of nothing and leaves only "-1"; it does not bring back the
  // full catalog.
  m->ApplyPaperCatalogSelectionList({});
  EXPECT_EQ(OptionKeys(*m, "*ZQPCMID"), std::vector<String>{"-1"});
}
