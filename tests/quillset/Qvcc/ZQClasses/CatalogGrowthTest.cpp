// A paper catalog loaded into the demo server's description as the server
// record loads one (its media, the options and constraints of "*ZQPCMID",
// the tray pictures), then marked with favourites, shown as rows and each
// medium found by its id: the work grows with the media, not with their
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
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/PpdLoader.h"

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
  ZQPaperCatalogBase& catalog = *m->m_pPaperCatalogFamilyInfo;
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

}  // namespace

TEST(CatalogGrowth, EightTimesTheMediaCostNoMorePerMedium) {
  const int small = 1000, large = 8000;
  // The least of three runs of each, taken in turn: what the machine does
  // meanwhile only ever adds.
  double perSmall = 1e9, perLarge = 1e9;
  for (int round = 0; round < 3; ++round) {
    perSmall = std::min(perSmall, CostPerMedium(small));
    perLarge = std::min(perLarge, CostPerMedium(large));
  }
  RecordProperty("microsecondsPerMediumAt1000", std::to_string(perSmall * 1e6));
  RecordProperty("microsecondsPerMediumAt8000", std::to_string(perLarge * 1e6));
  // Work in the square of the media costs eight times as much per medium
  // here; caches and the allocator's growth stay well under three.
  EXPECT_LT(perLarge / perSmall, 3.0) << perSmall * 1e6 << " us a medium at " << small << ", " << perLarge * 1e6
                                      << " at " << large;
}
