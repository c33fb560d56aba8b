// The picker tests' session over a small paper catalog, flat or by families.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/session/QVPaperCatalogStates.h"
#include "tests/quillset/session/SessionTestEnv.h"

namespace sessiontest {

// Position i of the text is element i of the vector, so {false, true, false} becomes "010".
// Comparing texts also checks the number of entries, and a failed check shows at once which rows
// differ.
inline std::string Bits(const std::vector<bool>& bits) {
  std::string out;
  for (bool b : bits) out += b ? '1' : '0';
  return out;
}

class PickerStatesTest : public SessionTest {
 protected:
  // A flat catalog: P1 plain A4 (595 x 842), P2 plain Letter (612 x 792) fed
  // short edge first, P3 coated Letter.
  void StartFlatCatalog() {
    StartServer("ppd/catalog_printer.ppd");
    ZQControlInfo& m = Model();
    m.SetPaperCatalogFamilyInfo(new ZQPaperCatalogInfo(&m));
    Add("P1", {{"DescriptiveName", "Bond"}}, Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "A4"}}));
    Add("P2", {{"DescriptiveName", "Tabs"}, {"InternalFeedDirection", "SEF"}},
        Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "Letter"}}));
    Add("P3", {{"DescriptiveName", "Gloss"}}, Pairs({{"*ZQMediaType", "Coated"}, {"*PageSize", "Letter"}}));
    // The records from Add are handed over together, so each one has to be in the map before this
    // call.
    ASSERT_EQ(m.SetPaperCatalogData({{"DescriptiveName", "Name"}}, media, true, true, nullptr, nullptr), ZQ_OK);
  }
  void StartFamilyCatalog() {
    StartServer("ppd/catalog_printer.ppd");
    ZQControlInfo& m = Model();
    m.m_iConfigMode = 1;
    auto* record = new ZQPaperCatalogFamilyInfo(&m);
    record->AddMember(L"F1", L"11", Pairs({{"*ZQMediaType", "Coated"}, {"*PageSize", "A4"}, {"*ZQSizeName", "A4"}}));
    record->AddMember(L"F1", L"12",
                      Pairs({{"*ZQMediaType", "Coated"}, {"*PageSize", "Letter"}, {"*ZQSizeName", "letter"}}));
    // The two size settings of member 21 differ on purpose of the data: *PageSize says Letter
    // while *ZQSizeName says A4. A test that finds 21 under Letter thus shows that *PageSize was
    // read. Across both families the members are numbered 0 for 11, 1 for 12 and 2 for 21.
    record->AddMember(L"F2", L"21", Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "Letter"}, {"*ZQSizeName", "A4"}}));
    m.SetPaperCatalogFamilyInfo(record);
  }
  void TearDown() override {
    // The map holds plain pointers created in Add, so they are deleted by hand. With the family
    // catalog the map is empty and the loop does nothing.
    for (auto& m : media) delete m.second;
    SessionTest::TearDown();
  }
  void Add(const char* id, std::initializer_list<std::pair<const char*, const char*>> columns,
           KeyValuePairList settings) {
    // A reference to the map's own slot, so the assignment below stores the new entry under its
    // id.
    PCMediaEntry*& e = media[id];
    e = new PCMediaEntry;
    e->name = String(id);
    for (const auto& c : columns) e->columns[c.first] = StringPair(c.first, c.second);
    e->values = settings;
  }
  // The catalog loaded with constraint states.
  QVPaperCatalog Loaded(QVUISession& session, bool allOpen = false) {
    QVPaperCatalog catalog;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // cannot stand in a function that returns a catalog.
    EXPECT_EQ(session.LoadPaperCatalog(catalog, allOpen), 0);
    return catalog;
  }

  std::map<String, PCMediaEntry*> media;
};

}  // namespace sessiontest
