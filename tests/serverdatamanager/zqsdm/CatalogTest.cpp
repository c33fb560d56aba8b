// The paper catalog against the simulated server: the checksum decides, a
// failed fetch changes nothing, and the cache file is used only when its
// header is sound and matches the server.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <wx/filefn.h>

#include "platform/os/FileRead.h"

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

// Runs the adapter's paper catalog, tray and cache file calls against a copy of the demo server.
// Before each test SetUp starts the copy and opens a session, leaving the tests an adapter and a
// record that knows just the server's address. Tests check the return code, the contents of the
// record and the number of PCAT_getMIDs calls. That counter is not set back between steps, so they
// read it before a call and expect an exact difference.
class Catalog : public SdmTest {
 protected:
  void SetUp() override {
    SdmTest::SetUp();
    m_server.reset(new DemoCopy("192.168.10.41"));
    SDMConnectParams p = Params(m_server->Address(), Folder(), 0);
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with a
    // null adapter.
    ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &m_session.handle), 0);
    // The opaque session handle is the adapter object itself, which lets the tests call its
    // methods directly.
    adapter = static_cast<CSDMToAP*>(m_session.handle);
    record.m_szServer = m_server->Address();
  }
  void TearDown() override {
    corvane_ctl_reset();
    SdmTest::TearDown();
  }
  static int Fetches() { return corvane_ctl_call_count("PCAT_getMIDs"); }
  String CachePath() {
    String path;
    // The fixture never sets the session ID, so this is the path for a record without one, ending
    // in PCCache_default.txt.
    CSDMToAP::GetPCCacheFilePath(record.m_szAppSessionID, path);
    return path;
  }

  // Members are destroyed in reverse order, so the session goes before the server copy it talks
  // to.
  std::unique_ptr<DemoCopy> m_server;
  Session m_session;
  CSDMToAP* adapter = nullptr;
  CSDMData record;
};

TEST_F(Catalog, TheChecksumDecidesWhetherTheCatalogIsFetched) {
  int before = Fetches();
  // The known checksum -1 differs from the server's 4711, which forces a fetch.
  ASSERT_EQ(adapter->UpdatePaperCatalog(&record, -1), 0);
  EXPECT_EQ(Fetches(), before + 1);
  EXPECT_EQ(record.m_iPCChecksum, 4711);
  EXPECT_FALSE(record.m_mapPCMedia.empty());
  EXPECT_FALSE(record.m_PCColumns.empty());

  // The copy already holds a catalog, so the unchanged answer can be seen to leave it in place.
  CSDMData copy(record);
  EXPECT_EQ(adapter->UpdatePaperCatalog(&copy, 4711), SDM_PC_UNCHANGED);
  EXPECT_EQ(Fetches(), before + 1);
  EXPECT_EQ(copy.m_mapPCMedia.size(), record.m_mapPCMedia.size());

  // 5 and 99 are markers: on equal checksums code becomes 0 and newChecksum stays 5, while 12
  // against 4711 puts 4711 in newChecksum.
  int32_t newChecksum = 5, code = 99;
  EXPECT_FALSE(adapter->IsPaperCatalogUpdateNeeded("", 4711, &newChecksum, &code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(newChecksum, 5);
  EXPECT_TRUE(adapter->IsPaperCatalogUpdateNeeded("", 12, &newChecksum, &code));
  EXPECT_EQ(newChecksum, 4711);
  EXPECT_EQ(adapter->UpdatePaperCatalog(nullptr, -1), SDM_INVALID);
}

TEST_F(Catalog, AFailedFetchKeepsTheOldCatalogAndChecksum) {
  record.m_iPCChecksum = 12;
  record.m_mapPCMedia["old"].name = "Old";
  corvane_ctl_fail_call("PCAT_getMIDs", -1, 1, 0);
  EXPECT_NE(adapter->UpdatePaperCatalog(&record, 12), 0);
  // Taking 4711 without its entries would make the next refresh answer "unchanged" and keep the
  // old catalog for good.
  EXPECT_EQ(record.m_iPCChecksum, 12);
  ASSERT_EQ(record.m_mapPCMedia.size(), 1u);
  EXPECT_EQ(record.m_mapPCMedia.begin()->second.name, "Old");
  // The next refresh with the old checksum fetches again.
  ASSERT_EQ(adapter->UpdatePaperCatalog(&record, 12), 0);
  EXPECT_EQ(record.m_iPCChecksum, 4711);
}

TEST_F(Catalog, CacheHeadersAreUsableOnlyWhenSound) {
  // checksum is the value expected after the call, which starts from -5; a refused header must
  // leave it alone.
  struct Case {
    const char* attributes;
    bool usable;
    int32_t checksum;
  };
  // PCPaperSize must be present and exactly "yes" or "no", so "Yes" is refused. A Checksum may be
  // missing, which leaves -5, but one that is not wholly a number, such as "17x", spoils the
  // header.
  const Case cases[] = {{"Checksum=\"17\" PCPaperSize=\"yes\"", true, 17},
                        {"Checksum=\"17\" PCPaperSize=\"no\"", true, 17},
                        {"Checksum=\"17\" PCPaperSize=\"Yes\"", false, -5},
                        {"Checksum=\"17\"", false, -5},
                        {"Checksum=\"abc\"", false, -5},
                        {"Checksum=\"abc\" PCPaperSize=\"yes\"", false, -5},
                        {"Checksum=\"17x\" PCPaperSize=\"yes\"", false, -5},
                        {"PCPaperSize=\"yes\"", true, -5},
                        {"", false, -5}};
  for (const Case& c : cases) {
    wxString path = m_temp.File("header.txt");
    qvtest::WriteFile(path, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SDMData><PaperCatalog ") +
                                c.attributes + "/></SDMData>\n");
    // Set anew in each round, so that a checksum read for an earlier case cannot pass for this
    // one.
    int32_t checksum = -5;
    EXPECT_EQ(CSDMToAP::ReadPCCacheHeader(path, checksum), c.usable) << c.attributes;
    EXPECT_EQ(checksum, c.checksum) << c.attributes;
  }
  int32_t checksum = -5;
  EXPECT_FALSE(CSDMToAP::ReadPCCacheHeader(m_temp.File("none.txt"), checksum));
  // Both attributes would pass on their own; the file is refused because the XML breaks off inside
  // the tag.
  qvtest::WriteFile(m_temp.File("broken.txt"), "<SDMData><PaperCatalog Checksum=\"1\" PCPaperSize=\"yes\"");
  EXPECT_FALSE(CSDMToAP::ReadPCCacheHeader(m_temp.File("broken.txt"), checksum));
}

TEST_F(Catalog, AMatchingCacheFileIsLoadedWithoutAskingTheServer) {
  EXPECT_TRUE(CachePath().EndsWith("/PCCache_default.txt"));
  CSDMData cached;
  // The checksum equals the server's while the entry's name differs, so the name shows which
  // source filled the record.
  cached.m_iPCChecksum = 4711;
  cached.m_mapPCMedia["99"].name = "From the cache";
  cached.m_PCColumns = {StringPair("DescriptiveName", "Name")};
  ASSERT_EQ(adapter->WriteServerDataFile(cached, CachePath(), kMaskPaperCatalog), 0);
  int before = Fetches();
  ASSERT_EQ(adapter->UpdatePaperCatalogFromFile(&record, -1), 0);
  EXPECT_EQ(Fetches(), before);
  ASSERT_EQ(record.m_mapPCMedia.size(), 1u);
  EXPECT_EQ(record.m_mapPCMedia.begin()->second.name, "From the cache");
  EXPECT_EQ(record.m_iPCChecksum, 4711);
  EXPECT_TRUE(record.m_bPCPaperSize);
}

TEST_F(Catalog, AnUnusableOrStaleCacheIsReplacedFromTheServer) {
  // The first header cannot be used at all; the second is sound, but its 5 does not match 4711.
  // Both must cost exactly one fetch.
  for (const char* header : {"Checksum=\"abc\" PCPaperSize=\"yes\"", "Checksum=\"5\" PCPaperSize=\"yes\""}) {
    qvtest::WriteFile(CachePath(), std::string("<?xml version=\"1.0\"?><SDMData><PaperCatalog ") + header +
                                       "><PCMedia mid=\"99\" name=\"Stale\"/></PaperCatalog></SDMData>");
    CSDMData target;
    target.m_szServer = m_server->Address();
    int before = Fetches();
    ASSERT_EQ(adapter->UpdatePaperCatalogFromFile(&target, -1), 0) << header;
    EXPECT_EQ(Fetches(), before + 1);
    // Entry 99 stands only in the cache file, so finding it would mean that stale content was
    // mixed in.
    EXPECT_EQ(target.m_mapPCMedia.count("99"), 0u);
    EXPECT_EQ(target.m_iPCChecksum, 4711);
    // The existing cache now holds the server's catalog.
    int32_t checksum = -1;
    EXPECT_TRUE(CSDMToAP::ReadPCCacheHeader(CachePath(), checksum));
    EXPECT_EQ(checksum, 4711);
  }
  // Without a cache file the catalog is fetched and no file is made.
  wxRemoveFile(CachePath());
  CSDMData target;
  target.m_szServer = m_server->Address();
  ASSERT_EQ(adapter->UpdatePaperCatalogFromFile(&target, -1), 0);
  EXPECT_FALSE(wxFileExists(CachePath()));
}

// Something other than a cache file in its place is not read: the catalog
// comes from the server, and what stands there is left as it was; a cache
// file over the size limit is not read either, and is replaced by the
// server's catalog as a stale one is.
TEST_F(Catalog, AHostileCacheIsNotReadAndTheCatalogComesFromTheServer) {
  const std::string cache(CachePath().utf8_str());
  // kind picks what is set up and is also the file type expected afterwards. Opening a FIFO
  // without a writer blocks and /dev/zero never ends, so reading either would hang the test.
  const struct {
    const char* what;
    mode_t kind;
  } cases[] = {{"a FIFO", S_IFIFO}, {"a link to /dev/zero", S_IFLNK}, {"a folder", S_IFDIR}, {"a large file", S_IFREG}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ignored;
    // Clears what the previous case left, a folder included; a link is removed without touching
    // its target. The error code overload does not throw.
    std::filesystem::remove_all(cache, ignored);
    switch (c.kind) {
      case S_IFIFO: ASSERT_EQ(mkfifo(cache.c_str(), 0600), 0); break;
      case S_IFLNK: ASSERT_EQ(symlink("/dev/zero", cache.c_str()), 0); break;
      case S_IFDIR: ASSERT_EQ(mkdir(cache.c_str(), 0700), 0); break;
      default: {
        const int fd = open(cache.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Extends the file to one byte over the limit without writing that much data.
        ASSERT_EQ(ftruncate(fd, off_t(qvos::FileSizeLimit()) + 1), 0);
        close(fd);
      }
    }
    CSDMData target;
    target.m_szServer = m_server->Address();
    const int before = Fetches();
    ASSERT_EQ(adapter->UpdatePaperCatalogFromFile(&target, -1), 0);
    EXPECT_EQ(Fetches(), before + 1);
    EXPECT_EQ(target.m_iPCChecksum, 4711);
    struct stat st;
    // lstat looks at the link itself, where stat would report the device behind it.
    ASSERT_EQ(lstat(cache.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
    if (c.kind == S_IFREG) {
      int32_t checksum = -1;
      EXPECT_TRUE(CSDMToAP::ReadPCCacheHeader(CachePath(), checksum));
      EXPECT_EQ(checksum, 4711);
    }
  }
}

TEST_F(Catalog, AFailedFetchReportsFailureAndLeavesTheCacheAlone) {
  const std::string stale =
      "<?xml version=\"1.0\"?><SDMData><PaperCatalog Checksum=\"5\" PCPaperSize=\"yes\"/></SDMData>";
  qvtest::WriteFile(CachePath(), stale);
  corvane_ctl_fail_call("PCAT_getMIDs", -1, 1, 0);
  CSDMData target;
  target.m_szServer = m_server->Address();
  // Record and cache agree on 5, but the server has 4711, so a fetch is still needed, and it
  // fails.
  target.m_iPCChecksum = 5;
  EXPECT_NE(adapter->UpdatePaperCatalogFromFile(&target, 5), 0);
  EXPECT_EQ(target.m_iPCChecksum, 5);
  EXPECT_EQ(qvtest::ReadFile(CachePath()), stale);
}

TEST_F(Catalog, TraysAndHeadersFillTheRecord) {
  ASSERT_EQ(adapter->UpdateTrayInfo(&record), 0);
  ASSERT_FALSE(record.m_mapTrayRows.empty());
  EXPECT_EQ(record.m_mapTrayRows.at(1).trayName, "Tray 1");
  EXPECT_EQ(record.m_mapTrayRows.at(1).level, 80);
  // Seeds a checksum and an entry to show that loading the column headers drops both: the checksum
  // goes to -1, which matches no catalog here, and the map is emptied.
  record.m_iPCChecksum = 3;
  record.m_mapPCMedia["1"].name = "x";
  ASSERT_EQ(adapter->UpdatePaperCatalogColoumHeaders(&record), 0);
  EXPECT_EQ(record.m_iPCChecksum, -1);
  EXPECT_TRUE(record.m_mapPCMedia.empty());
  EXPECT_FALSE(record.m_PCColumns.empty());
  EXPECT_FALSE(record.m_bPCFamilySupported);  // "true" is not "yes"

  KeyValueArray* ids = nullptr;
  ASSERT_EQ(adapter->GetPaperCatalogMIDs(&ids), 0);
  EXPECT_GT(ids->count, 0u);
  // The list belongs to the caller, who frees it.
  SDMFreeTyped(ids);
}

}  // namespace
