// A paper catalog loaded into the demo server's description as the server
// record loads one (its media, the options and constraints of "*ZQPCMID",
// the tray pictures), then marked with favourites, shown as rows and each
// medium found by its id; and a catalog of families, each member also found
// by its id and its position: the work grows with the media, not with their
// square. The cost per medium is compared between two sizes, as the
// thread's processor time of the same work, so that neither a busy machine
// nor a slow one changes the verdict.
#include <time.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

// n media cycling through sizes, media types (two of them constrained with
// two-sided printing) and trays.
struct Media {
  std::vector<std::unique_ptr<PCMediaEntry>> owned;
  std::map<String, PCMediaEntry*> map;
  std::vector<String> favourites;

  explicit Media(int n) {
    const wchar_t* const sizes[] = {L"A4", L"Letter", L"A3"};
    const wchar_t* const types[] = {L"Plain", L"Tab", L"Transparency", L"Plain"};
    for (int i = 0; i < n; ++i) {
      owned.push_back(std::make_unique<PCMediaEntry>());
      PCMediaEntry& e = *owned.back();
      const String id = wxString::Format(L"%d", 1000 + i);
      e.name = L"Medium " + id;
      e.values = {{L"PageSize", sizes[i % 3]}, {L"ZQMediaType", types[i % 4]}};
      e.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", e.name);
      e.columns[L"TrayNo"] = StringPair(L"TrayNo", i % 5 ? wxString::Format(L"%d", i % 5) : String());
      e.columns[L"MediaColorName"] = StringPair(L"MediaColorName", L"White");
      map[id] = &e;
      if (i % 10 == 0) favourites.push_back(id);
    }
  }
};

double ThreadSeconds() {
  struct timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The processor time of one load of n media into a fresh model, per medium.
double CostPerMedium(int n) {
  ModelOptions o;
  o.initialize = true;
  ZQResult loaded = -1;
  auto m = LoadFixture("servers/demo/ppd/demo.ppd", o, &loaded);
  EXPECT_EQ(loaded, ZQ_OK);
  m->m_iConfigMode = 0;
  m->SetPaperCatalogFamilyInfo(m->CreatePaperCatalogRecord());
  Media media(n);
  const std::vector<StringPair> columns = {{L"DescriptiveName", L"Name"}, {L"TrayNo", L"Tray"}};

  const double start = ThreadSeconds();
  EXPECT_EQ(m->SetPaperCatalogData(columns, media.map, true, true, nullptr, nullptr), ZQ_OK);
  m->AssignPaperCatalogTrayIcons();
  ZQPaperCatalogBase& catalog = *m->GetPaperCatalogInfo();
  catalog.SetFavorites(media.favourites);
  catalog.MarkFavorites();
  std::vector<std::vector<String>> rows;
  m->GetPaperCatalogSizesList(rows);
  int found = 0;
  for (const auto& e : media.map) found += m->FindPaperCatalogEntry(e.first) >= 0 ? 1 : 0;
  const double took = ThreadSeconds() - start;

  EXPECT_EQ(m->GetPaperCatalogCount(), n);
  EXPECT_EQ(rows.size(), std::size_t(n));
  EXPECT_EQ(found, n);
  EXPECT_TRUE(catalog.IsFavorite(media.favourites.back()));
  return took / n;
}

// n families of two members each (sizes told apart by their size names),
// the server's member lists as the group map.
struct Families {
  std::vector<std::unique_ptr<PCMediaEntry>> owned;
  std::map<String, PCMediaEntry*> map;
  ZQCatalogGroups groups;
  std::vector<String> favourites, members;

  explicit Families(int n) {
    const wchar_t* const types[] = {L"Plain", L"Tab", L"Transparency", L"Plain"};
    for (int i = 0; i < n; ++i) {
      const String id = wxString::Format(L"%d", 1000 + i);
      PCMediaEntry& f = Make(L"Stock " + id, {{L"PageSize", L"A4"}, {L"ZQMediaType", types[i % 4]}}, i);
      map[id] = &f;
      const wchar_t* const sizes[] = {L"A4", L"Letter"};
      for (int m = 0; m < 2; ++m) {
        const String memberId = wxString::Format(L"%d", 100000 + 2 * i + m);
        f.children[memberId] =
            &Make(id + L" " + sizes[m], {{L"PageSize", sizes[m]}, {L"ZQMediaType", types[i % 4]}, {L"ZQSizeName", sizes[m]}}, i);
        groups[id].push_back(memberId);
        members.push_back(memberId);
      }
      if (i % 10 == 0) favourites.push_back(id);
    }
  }
  PCMediaEntry& Make(const String& name, const KeyValuePairList& values, int i) {
    owned.push_back(std::make_unique<PCMediaEntry>());
    PCMediaEntry& e = *owned.back();
    e.name = name;
    e.values = values;
    e.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", name);
    e.columns[L"TrayNo"] = StringPair(L"TrayNo", i % 5 ? wxString::Format(L"%d", i % 5) : String());
    return e;
  }
};

// The same for a catalog of families: loaded, its trays, groups and
// favourites set, shown as rows, then each family found by its id and each
// member by its id and its position (its family, group, size name, settings
// and mark); per member.
double CostPerMember(int n) {
  ModelOptions o;
  o.initialize = true;
  ZQResult loaded = -1;
  auto m = LoadFixture("servers/demo/ppd/demo.ppd", o, &loaded);
  EXPECT_EQ(loaded, ZQ_OK);
  m->m_iConfigMode = 1;
  m->SetPaperCatalogFamilyInfo(m->CreatePaperCatalogRecord());
  Families families(n);
  const std::vector<StringPair> columns = {{L"DescriptiveName", L"Name"}, {L"TrayNo", L"Tray"}};

  const double start = ThreadSeconds();
  EXPECT_EQ(m->SetPaperCatalogData(columns, families.map, true, true, nullptr, nullptr), ZQ_OK);
  m->AssignPaperCatalogTrayIcons();
  ZQPaperCatalogBase& catalog = *m->GetPaperCatalogInfo();
  catalog.SetGroups(families.groups);
  catalog.SetFavorites(families.favourites);
  catalog.MarkFavorites();
  std::vector<std::vector<String>> rows;
  m->GetPaperCatalogSizesList(rows);
  int found = 0, placed = 0, grouped = 0, sized = 0, favourite = 0;
  for (const auto& f : families.map) found += m->FindPaperCatalogEntry(f.first) >= 0 ? 1 : 0;
  for (std::size_t i = 0; i < families.members.size(); ++i) {
    const String& id = families.members[i];
    const int position = m->FindPaperCatalogMember(id);
    placed += position == int(i) && catalog.GetMemberId(position) == id ? 1 : 0;
    String family, sizeName;
    catalog.GetFamily(id, family);
    grouped += !family.empty() && catalog.FindGroup(id) == family ? 1 : 0;
    catalog.GetSizeText(family, id, sizeName);
    KeyValuePairList settings;
    sized += !sizeName.empty() && catalog.GetEntrySettings(id, settings) == ZQ_OK ? 1 : 0;
    favourite += catalog.IsFavorite(id) ? 1 : 0;
  }
  const double took = ThreadSeconds() - start;

  const int members = 2 * n;
  EXPECT_EQ(m->GetPaperCatalogCount(), n);
  EXPECT_EQ(rows.size(), std::size_t(members));
  EXPECT_EQ(found, n);
  EXPECT_EQ(placed, members);
  EXPECT_EQ(grouped, members);
  EXPECT_EQ(sized, members);
  EXPECT_EQ(favourite, 2 * int(families.favourites.size()));
  return took / members;
}

// The cost per item at 1,000 and at 8,000 items, the least of three runs of
// each taken in turn: what the machine does meanwhile only ever adds.
void ExpectNearLinear(double (*cost)(int), const char* what) {
  const int small = 1000, large = 8000;
  double perSmall = 1e9, perLarge = 1e9;
  for (int round = 0; round < 3; ++round) {
    perSmall = std::min(perSmall, cost(small));
    perLarge = std::min(perLarge, cost(large));
  }
  ::testing::Test::RecordProperty(std::string("microsecondsPer") + what + "At1000", std::to_string(perSmall * 1e6));
  ::testing::Test::RecordProperty(std::string("microsecondsPer") + what + "At8000", std::to_string(perLarge * 1e6));
  // Work in the square of the items costs eight times as much per item
  // here; caches and the allocator's growth stay well under three.
  EXPECT_LT(perLarge / perSmall, 3.0) << perSmall * 1e6 << " us a " << what << " at " << small << ", "
                                      << perLarge * 1e6 << " at " << large;
}

}  // namespace

TEST(CatalogGrowth, EightTimesTheMediaCostNoMorePerMedium) { ExpectNearLinear(&CostPerMedium, "Medium"); }

TEST(CatalogGrowth, EightTimesTheFamiliesCostNoMorePerMember) { ExpectNearLinear(&CostPerMember, "Member"); }
