// The demo server's description with a family catalog loaded into its
// model: trays, favourites, an entry in a tray not named "Tray...", two
// entries of one text and tab stock; a session over it under an instance
// index, with the recording frame of the controls' tests.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

namespace pctest {

using uictest::U;

class CatalogTest : public uictest::ControlsTest {
 protected:
  void TearDown() override {
    uictest::ControlsTest::TearDown();
    owned.clear();
  }
  // The demo description with this folder's extra lines; with `catalog` the
  // family catalog below:
  //   F1 "Gloss A4" coated, members 11 (A4, tray 4 "Tray3") and 12 (Letter), in a tray
  //   F2 "Plain" plain, member 21 (Letter, tray 7 "Bypass"), in a tray and a favourite
  //   F3 "Bond" plain, member 31 (A4), a favourite
  //   F4 "Tabs" tab stock, member 41 (Letter)
  //   F5 "Bond" plain, member 51 (Letter): the second entry of one text
  //   F6 "Loose" plain, member 61 (A4), flagged in a tray without a tray number
  QVUISession& StartCatalog(int mode, bool catalog = true, int jobs = 0, bool driverScope = false) {
    StartServer("servers/demo/ppd/demo.ppd", driverScope,
                uictest::DemoExtraLines() + qvtest::ReadFile(qvtest::Fixture("papercatalog/extra.ppd")));
    if (catalog) LoadCatalog();
    for (int i = 0; i < jobs; ++i) AddServerJob(KeyValuePairList(), L"job" + IntToString(i));
    m_session = Open(mode);
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    m_window = std::make_unique<sessiontest::MainWindowDouble>(*m_session, frame);
    if (jobs) StartJobs(*m_session);
    return *m_session;
  }
  void LoadCatalog() {
    ZQControlInfo& m = Model();
    m.m_iConfigMode = 1;
    m.SetPaperCatalogFamilyInfo(m.CreatePaperCatalogRecord());
    std::map<String, PCMediaEntry*> media;
    Family(media, "F1", "Gloss A4", true, {{"*ZQMediaType", "Coated"}},
           {{"11", "4", {{"*ZQSizeName", "A4"}, {"*PageSize", "A4"}}},
            {"12", "", {{"*ZQSizeName", "Letter"}, {"*PageSize", "Letter"}}}});
    Family(media, "F2", "Plain", true, {{"*ZQMediaType", "Plain"}},
           {{"21", "7", {{"*ZQSizeName", "Letter"}, {"*PageSize", "Letter"}}}});
    Family(media, "F3", "Bond", false, {{"*ZQMediaType", "Plain"}},
           {{"31", "", {{"*ZQSizeName", "A4"}, {"*PageSize", "A4"}}}});
    Family(media, "F4", "Tabs", false, {{"*ZQMediaType", "Tab"}},
           {{"41", "", {{"*ZQSizeName", "Letter"}, {"*PageSize", "Letter"}}}});
    Family(media, "F5", "Bond", false, {{"*ZQMediaType", "Plain"}},
           {{"51", "", {{"*ZQSizeName", "Letter"}, {"*PageSize", "Letter"}}}});
    Family(media, "F6", "Loose", true, {{"*ZQMediaType", "Plain"}},
           {{"61", "", {{"*ZQSizeName", "A4"}, {"*PageSize", "A4"}}}});
    std::vector<StringPair> columns{{"DescriptiveName", "Name"}};
    if (trayColumn) columns.push_back(StringPair(L"TrayNo", L"Tray No"));
    ASSERT_EQ(m.SetPaperCatalogData(columns, media, true, true, nullptr, nullptr), ZQ_OK);
    // The trays come as the server record's refresh brings them, which gives
    // the in-tray entries their tray pictures.
    zqsdm::CSDMData& server = m_server->ServerData();
    server.ClearTrayRows();
    server.m_mapTrayRows[4] = zqsdm::SDMTrayRow{50, 0, L"Tray3", L"Tray 3"};
    server.m_mapTrayRows[7] = zqsdm::SDMTrayRow{80, 0, L"Bypass", L"Bypass"};
    m_server->RefreshSessions(6, false);
    m.GetPaperCatalogInfo()->SetFavorites({L"F3", L"F2"});
    m.GetPaperCatalogInfo()->MarkFavorites();
    m.SetCurrentValue(L"*ZQPCMID", L"-1");
  }

  struct MemberSpec {
    const char* id;
    const char* tray;
    KeyValuePairList settings;
  };
  void Family(std::map<String, PCMediaEntry*>& media, const char* id, const char* name, bool inTray,
              KeyValuePairList settings, std::vector<MemberSpec> members) {
    // The family's own settings are its first member's page size and its stock.
    KeyValuePairList own = settings;
    own.push_back(StringPair(L"*PageSize", FindPairValue(members.front().settings, L"*PageSize")));
    PCMediaEntry& f = Make({{"DescriptiveName", name}}, own);
    f.name = name;
    f.flag = inTray;
    media[id] = &f;
    for (MemberSpec& m : members) {
      PCMediaEntry& e = Make({{"DescriptiveName", name}, {"TrayNo", m.tray}}, m.settings);
      e.flag = inTray && *m.tray;
      f.children[m.id] = &e;
    }
  }
  PCMediaEntry& Make(std::vector<std::pair<const char*, const char*>> columns, const KeyValuePairList& settings) {
    owned.emplace_back(new PCMediaEntry);
    PCMediaEntry& e = *owned.back();
    for (const auto& c : columns) e.columns[c.first] = StringPair(c.first, c.second);
    e.values = settings;
    return e;
  }

  std::vector<std::unique_ptr<PCMediaEntry>> owned;
  // The catalog lists its "TrayNo" column (set before StartCatalog).
  bool trayColumn = false;
};

}  // namespace pctest
