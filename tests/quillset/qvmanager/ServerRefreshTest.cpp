// The paper catalog reaching every open model again (the cached catalog, the
// id options) and the paper-catalog favourites file read at a settings
// refresh: the server's location, the local file and what makes either fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "tests/quillset/qvmanager/FakeTable.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/uitext/LanguageFolders.h"
#include "tests/support/TestEnv.h"

using qvtest::FakeTable;

namespace {

class ServerRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = qvos::SetPromptHook([](const qvos::PromptRequest&) { return wxOK; });
    m_userData = GetLanguageFolders().userDataFolder;
    GetLanguageFolders().userDataFolder = m_dir.Path() + "/QVData";
    ASSERT_TRUE(wxFileName::Mkdir(GetLanguageFolders().userDataFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    m_table = std::make_unique<FakeTable>(25);
    m_table->server.serverData =
        std::string("Demo1") + std::string(qvtest::Fixture("servers/demo/ppd/demo.ppd").utf8_str());
    server = std::make_unique<QVServer>(0, m_table->get());
    server->SetUserDataFolder(GetLanguageFolders().userDataFolder);
    ASSERT_TRUE(server->RunInitInfo());
    model = server->GetControlInfos()[0];
    model->SetPaperCatalogFamilyInfo(new ZQPaperCatalogInfo(model));
    CacheMedium(L"7", L"Gloss");
    CacheMedium(L"9", L"Matte");
  }
  void TearDown() override {
    server.reset();
    GetLanguageFolders().userDataFolder = m_userData;
    qvos::SetPromptHook(m_previous);
  }
  void CacheMedium(const String& id, const String& name) {
    zqsdm::PCMediaEntry& e = server->ServerData().m_mapPCMedia[id];
    e.name = name;
    e.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", name);
  }
  std::vector<String> IdOptions() const {
    std::vector<String> keys;
    model->GetOptionKeys(L"*ZQPCMID", keys);
    return keys;
  }
  // Writes a favourites file naming the ids and returns its path.
  wxString Favorites(const wxString& path, const std::string& ids) {
    EXPECT_TRUE(qvtest::WriteFile(path, "{\"favorites\": {\"id\": [" + ids + "]}}"));
    return path;
  }
  wxString LocalFile(const wxString& name) const { return GetLanguageFolders().userDataFolder + "/" + name; }
  void AskForLocalFile(bool flag, int32_t mode) {
    server->GetModelExtras(model)->localFavorites = flag;
    server->GetModelExtras(model)->favoritesMode = mode;
  }

  qvtest::TempDir m_dir;
  std::unique_ptr<FakeTable> m_table;
  std::unique_ptr<QVServer> server;
  ZQControlInfo* model = nullptr;

 private:
  qvos::PromptHook m_previous;
  wxString m_userData;
};

TEST_F(ServerRefresh, TheCachedCatalogReachesTheModelWithItsIdOptions) {
  ASSERT_EQ(model->GetPaperCatalogCount(), 0);
  server->RefreshSessions(3, false);
  ASSERT_EQ(model->GetPaperCatalogCount(), 2);
  EXPECT_EQ(model->GetPaperCatalogEntryId(0), L"7");
  EXPECT_EQ(IdOptions(), (std::vector<String>{L"-1", L"7", L"9"}));
  // A kind without a section of its own leaves the catalog alone.
  server->ServerData().m_mapPCMedia.erase(L"9");
  for (int kind : {0, 9}) server->RefreshSessions(kind, true);
  EXPECT_EQ(model->GetPaperCatalogCount(), 2);
  server->RefreshSessions(3, true);
  EXPECT_EQ(model->GetPaperCatalogCount(), 1);
}

TEST_F(ServerRefresh, ANewlyReadCatalogTakesTheCachedColumnsAndFetchFlag) {
  server->ApplyPaperCatalogToSessions(nullptr);
  EXPECT_EQ(model->GetPaperCatalogCount(), 0);
  zqsdm::CSDMData record;
  zqsdm::PCMediaEntry& e = record.m_mapPCMedia[L"5"];
  e.name = L"Bond";
  e.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", L"Bond");
  server->ServerData().m_PCColumns = {StringPair(L"DescriptiveName", L"Name")};
  server->ApplyPaperCatalogToSessions(&record);
  EXPECT_EQ(IdOptions(), (std::vector<String>{L"-1", L"5"}));
  std::vector<StringPair> columns;
  ASSERT_EQ(model->GetPaperCatalogFavorites(columns), ZQ_OK);
  EXPECT_NE(std::find(columns.begin(), columns.end(), StringPair(L"DescriptiveName", L"Name")), columns.end());
}

TEST_F(ServerRefresh, CachedMastersAndOptionListsReachTheModels) {
  server->ServerData().m_mapDatavaneMasters = {{L"job7", zqsdm::SDMDatavaneMaster{L"m", L"1", L"Letterhead"}}};
  EXPECT_FALSE(server->ApplyMasters(nullptr));
  EXPECT_TRUE(server->ApplyMasters(model));
  EXPECT_FALSE(server->ApplyMasters(model));  // the same list changes nothing
  std::vector<String> texts;
  model->GetOptionDisplayTexts(L"*ZQUseMaster", texts);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_NE(texts[1].Find(L"Letterhead"), wxNOT_FOUND);

  std::map<String, zqsdm::SDMKeyOptions> lists;
  lists[L"ZQSimulation"].options = {StringPair(L"GRACoL", L"GRACoL")};
  server->ApplyOptionListsToSessions(lists);
  std::vector<String> keys;
  model->GetOptionKeys(L"*ZQSimulation", keys);
  EXPECT_EQ(keys, std::vector<String>{L"GRACoL"});
  lists[L"ZQSimulation"].options = {StringPair(L"Fogra", L"Fogra")};
  server->ApplyOptionListsToSessions2(lists);
  model->GetOptionKeys(L"*ZQSimulation", keys);
  EXPECT_NE(std::find(keys.begin(), keys.end(), L"Fogra"), keys.end());
}

TEST_F(ServerRefresh, TheIdOptionsAreRebuiltFromTheModelsOwnCatalog) {
  const std::vector<String> described = IdOptions();
  ASSERT_FALSE(described.empty());
  // A catalog handed over without its reload leaves the description's options.
  PCMediaEntry entry;
  entry.name = L"Bond";
  entry.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", L"Bond");
  std::map<String, PCMediaEntry*> entries{{L"12", &entry}};
  ASSERT_EQ(model->SetPaperCatalogData({}, entries, true, false, nullptr, nullptr), ZQ_OK);
  EXPECT_EQ(IdOptions(), described);
  server->RefreshSessions(8, true);
  EXPECT_EQ(IdOptions(), (std::vector<String>{L"-1", L"12"}));
}

TEST_F(ServerRefresh, FavouritesComeFromTheServersLocationAndNeverFallBackFromIt) {
  server->RefreshSessions(3, false);
  AskForLocalFile(true, 1);
  Favorites(LocalFile("PCFavorites_demo.json"), "\"7\"");
  server->ServerData().m_szServer = L"DorAZ_demo.PPD";

  // A server location naming a missing file fails although the local file is there.
  server->ServerData().m_PCFavoriteLocations = {m_dir.File("gone.json")};
  EXPECT_FALSE(server->LoadPaperCatalogFavorites());
  EXPECT_FALSE(model->IsPaperCatalogEntryFlagged(L"7"));

  server->ServerData().m_PCFavoriteLocations = {Favorites(m_dir.File("server.json"), "\"9\"")};
  EXPECT_TRUE(server->LoadPaperCatalogFavorites());
  EXPECT_TRUE(model->IsPaperCatalogEntryFlagged(L"9"));
  EXPECT_FALSE(model->IsPaperCatalogEntryFlagged(L"7"));

  // A file that does not read fails and leaves the favourites alone.
  ASSERT_TRUE(qvtest::WriteFile(m_dir.File("server.json"), "{\"favorites\": "));
  EXPECT_FALSE(server->LoadPaperCatalogFavorites());
  EXPECT_TRUE(model->IsPaperCatalogEntryFlagged(L"9"));
}

TEST_F(ServerRefresh, TheLocalFileIsReadOnlyWhenTheModelAsksForIt) {
  server->RefreshSessions(3, false);
  server->ServerData().m_szServer = L"DorAZ_demo.PPD";
  Favorites(LocalFile("PCFavorites_demo.json"), "\"7\"");
  server->ServerData().m_PCFavoriteLocations.clear();
  struct {
    bool flag;
    int32_t mode;
    bool read;
  } cases[] = {{false, 1, false}, {true, 0, false}, {true, 2, false}, {true, 1, true}};
  for (const auto& c : cases) {
    AskForLocalFile(c.flag, c.mode);
    EXPECT_EQ(server->LoadPaperCatalogFavorites(), c.read) << c.flag << " " << c.mode;
    EXPECT_EQ(model->IsPaperCatalogEntryFlagged(L"7"), c.read) << c.flag << " " << c.mode;
  }
  // The settings refresh answers what the favourites gave.
  EXPECT_TRUE(server->RefreshServerSettings());
  AskForLocalFile(false, 1);
  EXPECT_FALSE(server->RefreshServerSettings());
}

TEST_F(ServerRefresh, AServerNameCannotLeadTheLocalFileOutOfTheDataFolder) {
  server->RefreshSessions(3, false);
  AskForLocalFile(true, 1);
  // Read as it stands, this name would reach a file beside the data folder.
  ASSERT_TRUE(wxFileName::Mkdir(LocalFile("PCFavorites_x"), wxS_DIR_DEFAULT, 0));
  Favorites(m_dir.File("outside.json"), "\"7\"");
  server->ServerData().m_szServer = L"x/../../outside";
  EXPECT_FALSE(server->LoadPaperCatalogFavorites());
  EXPECT_FALSE(model->IsPaperCatalogEntryFlagged(L"7"));
}

TEST_F(ServerRefresh, FavouritesNeedTheFirstJobsDeviceToHaveAModel) {
  server->RefreshSessions(3, false);
  server->ServerData().m_PCFavoriteLocations = {Favorites(m_dir.File("server.json"), "\"7\""),
                                                Favorites(m_dir.File("second.json"), "\"9\"")};
  for (int32_t device : {-1, 1, 5}) {
    server->ClearJobs();
    server->Jobs().push_back(new QVJob(0, L"J", L"job", L"pdf", device));
    EXPECT_FALSE(server->LoadPaperCatalogFavorites()) << device;
  }
  server->Jobs()[0]->m_iDevIndex = 0;
  EXPECT_TRUE(server->LoadPaperCatalogFavorites());
  EXPECT_TRUE(model->IsPaperCatalogEntryFlagged(L"7"));
}

}  // namespace
