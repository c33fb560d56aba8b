// The resource manager: window ids, the settings-file paths below the user
// data folder and the per-session scratch folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/uitext/LanguageFolders.h"
#include "tests/support/TestEnv.h"

namespace {

// Points the process-wide user data folder at a fresh temporary folder, builds resource managers
// on it and compares the paths they return with what is then on disk. A manager is made from that
// base folder and one sub-folder name, and its own folder exists once it is constructed. Several
// path getters also create folders, so the order of calls in a test decides what the disk checks
// see. The tests with links and foreign folders plant them first and then check that paths come
// back empty and that files outside stay as they were.
class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language folders are shared by the whole process, so the old value is kept here and put
    // back in TearDown; without that, later tests would work below a temporary folder that is
    // gone.
    saved = GetLanguageFolders().userDataFolder;
    GetLanguageFolders().userDataFolder = temp.Path();
  }
  void TearDown() override { GetLanguageFolders().userDataFolder = saved; }
  qvtest::TempDir temp;
  wxString saved;
};

// There are two counters, not one per mode: the starting mode and mode 2 draw from the low one,
// mode 1 from the high one. After 10000 and 10001 and a detour through mode 1, mode 2 therefore
// goes on at 10002.
TEST_F(ResourceManagerTest, IdModesDrawFromTheirCountersAndResetRestartsTheOldMode) {
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"ids");
  EXPECT_EQ(m.NewControlID(), 10000u);
  EXPECT_EQ(m.NewControlID(), 10001u);
  m.SetIDMode(1, false);
  EXPECT_EQ(m.NewControlID(), 30000u);
  EXPECT_EQ(m.NewControlID(), 30001u);
  m.SetIDMode(2, false);
  EXPECT_EQ(m.NewControlID(), 10002u);

  // Mode 2 with three ids drawn, then mode 1 with reset: the low counter
  // restarts, the high one goes on.
  m.SetIDMode(1, true);
  EXPECT_EQ(m.NewControlID(), 30002u);
  m.NewControlID();
  m.NewControlID();
  // Mode 1 is the old mode as well as the new one here, so the reset hits the high counter: after
  // 30002, 30003 and 30004 the next id is 30000.
  m.SetIDMode(1, true);
  EXPECT_EQ(m.NewControlID(), 30000u);
  // No reset is asked for this time, so the 10000 that follows comes from the earlier switch with
  // reset, which restarted the low counter after 10002.
  m.SetIDMode(2, false);
  EXPECT_EQ(m.NewControlID(), 10000u);
}

TEST_F(ResourceManagerTest, PathsAndTheFoldersTheyMake) {
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"Driver_DEMO.PPD");
  const wxString folder = temp.Path() + "/Driver_DEMO.PPD";
  EXPECT_EQ(m.GetFolder(), folder);
  EXPECT_TRUE(wxDirExists(folder));
  EXPECT_EQ(m.GetUIConfigPath(), folder + "/uiconfig.xml");
  EXPECT_EQ(m.GetSpdCustomEntryPath(), folder + "/spdcustomentry.txt");
  // This getter only joins the path and makes nothing, unlike the presets and session getters
  // below.
  EXPECT_EQ(m.GetSubFolderPath(L"x"), folder + "/x");
  EXPECT_FALSE(wxDirExists(folder + "/x"));

  EXPECT_FALSE(wxDirExists(folder + "/Presets"));
  EXPECT_EQ(m.GetPresetsPath(), folder + "/Presets/presets.xml");
  EXPECT_TRUE(wxDirExists(folder + "/Presets"));  // even when only testing for the file
  EXPECT_EQ(m.GetTabPresetsPath(), folder + "/Presets/tabpresets.xml");

  // The folder getter ends in a slash, while the file getters add exactly one between folder and
  // name.
  EXPECT_EQ(m.GetBriskPresetsFolder(), folder + "/BriskPresets/");
  EXPECT_EQ(m.GetBriskCustomPresetsPath(), folder + "/BriskPresets/briskcustompresets.xml");
  EXPECT_EQ(m.GetBriskPresetsOrderPath(), folder + "/BriskPresets/briskpresetsorder");

  // The session index becomes a folder name of its own, and both levels, 3 and thumbs, are made by
  // the one call.
  EXPECT_EQ(m.GetSessionSubFolder(3, L"thumbs"), folder + "/3/thumbs");
  EXPECT_TRUE(wxDirExists(folder + "/3/thumbs"));
}

TEST_F(ResourceManagerTest, ASubFolderNameNeverLeavesTheUserDataFolder) {
  for (const wchar_t* name : {L"../escape", L"..", L".", L"../../etc", L"a/b", L"c:\\x", L""}) {
    QVResourceManager m(GetLanguageFolders().userDataFolder, name);
    const wxString f = m.GetFolder();
    EXPECT_TRUE(f.StartsWith(temp.Path() + "/")) << f;
    // The search starts one past the slash after the base path, so it fails on a second separator.
    // A name such as a/b has to end up as one folder, not as a folder in a folder.
    EXPECT_EQ(f.find('/', temp.Path().length() + 1), wxString::npos) << f;
    EXPECT_NE(f.AfterLast('/'), "..");
    EXPECT_NE(f.AfterLast('/'), ".");
    EXPECT_TRUE(wxDirExists(f));
  }
}

TEST_F(ResourceManagerTest, SessionFilesAreListedWithHiddenOnesAndRemovedWithoutHiddenFolders) {
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"s");
  const wxString thumbs = m.GetSessionSubFolder(1, L"thumbs");
  ASSERT_TRUE(wxMkdir(thumbs + "/deeper"));
  ASSERT_TRUE(qvtest::WriteFile(thumbs + "/a.png", "a"));
  ASSERT_TRUE(qvtest::WriteFile(thumbs + "/.hidden", "h"));
  ASSERT_TRUE(qvtest::WriteFile(thumbs + "/deeper/b.png", "b"));
  // The entry put in beforehand shows that listing appends to the caller's vector and does not
  // clear it.
  std::vector<String> files{L"kept"};
  m.ListSessionFiles(1, L"thumbs", files);
  // Directory order is not defined, so the found files are sorted; the first element is left out
  // to keep the earlier entry in front.
  std::sort(files.begin() + 1, files.end());
  EXPECT_EQ(files, (std::vector<String>{L"kept", thumbs + "/.hidden", thumbs + "/a.png", thumbs + "/deeper/b.png"}));
  // Session 2 has no folder yet, so nothing is appended and the count stays at 4.
  m.ListSessionFiles(2, L"thumbs", files);
  EXPECT_EQ(files.size(), 4u);

  // The hidden file and the nested folder must go too, since a folder can be removed only once it
  // is empty.
  m.RemoveSessionFolder(1);
  EXPECT_FALSE(wxDirExists(m.GetFolder() + "/1"));
  m.RemoveSessionFolder(9);  // no such folder: nothing

  // A hidden sub-folder is not visited, so it and its parents stay.
  const wxString other = m.GetSessionSubFolder(2, L"x");
  ASSERT_TRUE(wxMkdir(other + "/.keep"));
  ASSERT_TRUE(qvtest::WriteFile(other + "/.keep/f", "f"));
  ASSERT_TRUE(qvtest::WriteFile(other + "/gone", "g"));
  {
    // Removing the folders that still hold something fails, and wxWidgets would log that; the
    // messages are off only until this block ends.
    wxLogNull quiet;
    m.RemoveSessionFolder(2);
  }
  EXPECT_TRUE(wxFileExists(other + "/.keep/f"));
  EXPECT_FALSE(wxFileExists(other + "/gone"));
  EXPECT_TRUE(wxDirExists(m.GetFolder() + "/2"));
}

TEST_F(ResourceManagerTest, RemovalFollowsNoLinkAndStaysInsideTheManagersFolder) {
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"s");
  const wxString outside = temp.Path() + "/outside";
  ASSERT_TRUE(wxMkdir(outside));
  ASSERT_TRUE(qvtest::WriteFile(outside + "/precious", "p"));
  const wxString session = m.GetSessionSubFolder(4, L"thumbs");
  // The link sits among the session's files and leads to a folder. Removal has to delete the link
  // itself: the session folder can then go, while the file behind the link stays.
  ASSERT_EQ(symlink(outside.fn_str(), (session + "/link").fn_str()), 0);
  m.RemoveSessionFolder(4);
  EXPECT_FALSE(wxDirExists(m.GetFolder() + "/4"));
  EXPECT_TRUE(wxFileExists(outside + "/precious"));

  m.RemoveFolderTree(outside);  // not below the manager's folder
  // This path begins with the manager's folder as text but leaves it through the parent step, so
  // comparing prefixes alone would let it pass.
  m.RemoveFolderTree(m.GetFolder() + "/../outside");
  EXPECT_TRUE(wxFileExists(outside + "/precious"));
}

TEST_F(ResourceManagerTest, AFolderThatIsALinkIsRefused) {
  const wxString outside = temp.Path() + "/outside";
  ASSERT_TRUE(wxMkdir(outside));
  ASSERT_TRUE(qvtest::WriteFile(outside + "/precious", "p"));
  // The link is in place before the manager is made, so the constructor meets it and the manager
  // ends up without a folder; each getter asked below then answers an empty path.
  ASSERT_EQ(symlink(outside.fn_str(), (temp.Path() + "/linked").fn_str()), 0);
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"linked");
  EXPECT_TRUE(m.GetFolder().empty());
  EXPECT_TRUE(m.GetUIConfigPath().empty());
  EXPECT_TRUE(m.GetPresetsPath().empty());
  EXPECT_TRUE(m.GetBriskCustomPresetsPath().empty());
  EXPECT_TRUE(m.GetSessionSubFolder(1, L"thumbs").empty());
  m.RemoveSessionFolder(1);
  m.RemoveFolderTree(outside);
  EXPECT_TRUE(wxFileExists(outside + "/precious"));
  wxArrayString made;
  // Hidden entries and sub-folders are searched as well, so the single hit is the file written
  // above and no file was added through the link.
  wxDir::GetAllFiles(outside, &made, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
  EXPECT_EQ(made.size(), 1u);
  // No data folder: no folder at all, never one at the root.
  GetLanguageFolders().userDataFolder.clear();
  EXPECT_TRUE(QVResourceManager(GetLanguageFolders().userDataFolder, L"root").GetFolder().empty());
}

// Every folder the manager makes is 0700: one that is open already is made
// so; a link (or another user's folder) in its place gives no path below it,
// and the folder the link names is left as it is.
TEST_F(ResourceManagerTest, EveryFolderItMakesIsPrivateAndNoneIsReachedThroughALink) {
  const std::string base(temp.Path().fn_str());
  // lstat reads the entry itself and does not follow a link, so a link cannot pass with its
  // target's mode. A missing path gives 0, which fails the comparisons.
  auto mode = [](const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
  };
  ASSERT_EQ(::mkdir((base + "/open").c_str(), 0777), 0);
  // mkdir's mode is cut by the umask, for example 0777 to 0755 under 022, so chmod sets the wide
  // mode for certain.
  ASSERT_EQ(::chmod((base + "/open").c_str(), 0777), 0);
  ASSERT_EQ(::mkdir((base + "/open/Presets").c_str(), 0777), 0);
  ASSERT_EQ(::chmod((base + "/open/Presets").c_str(), 0777), 0);
  QVResourceManager open(GetLanguageFolders().userDataFolder, L"open");
  ASSERT_FALSE(open.GetFolder().empty());
  // The getters must run before the modes are compared, because they tighten the existing Presets
  // folder and create the missing ones.
  EXPECT_EQ(open.GetPresetsPath(), temp.Path() + "/open/Presets/presets.xml");
  EXPECT_FALSE(open.GetBriskCustomPresetsPath().empty());
  EXPECT_FALSE(open.GetSessionSubFolder(2, L"job").empty());
  for (const char* folder : {"/open", "/open/Presets", "/open/BriskPresets", "/open/2", "/open/2/job"})
    EXPECT_EQ(mode(base + folder), 0700u) << folder;

  const std::string outside = base + "/outside";
  ASSERT_EQ(::mkdir(outside.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(outside.c_str(), 0755), 0);
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"m");
  const std::string own(m.GetFolder().fn_str());
  ASSERT_FALSE(own.empty());
  // The links are planted after the manager has made its own folder, so each getter has to check
  // the level below at the time of its call.
  for (const char* name : {"/Presets", "/BriskPresets", "/5"}) ASSERT_EQ(::symlink(outside.c_str(), (own + name).c_str()), 0);
  ASSERT_EQ(::mkdir((own + "/6").c_str(), 0700), 0);
  // Here the index folder is genuine and only the last level is a link, which covers the second
  // step of the session path.
  ASSERT_EQ(::symlink(outside.c_str(), (own + "/6/job").c_str()), 0);
  EXPECT_TRUE(m.GetPresetsFolder().empty());
  EXPECT_TRUE(m.GetPresetsPath().empty());
  EXPECT_TRUE(m.GetTabPresetsPath().empty());
  EXPECT_TRUE(m.GetBriskCustomPresetsPath().empty());
  EXPECT_TRUE(m.GetBriskPresetsOrderPath().empty());
  EXPECT_TRUE(m.GetSessionSubFolder(5, L"job").empty());
  EXPECT_TRUE(m.GetSessionSubFolder(6, L"job").empty());
  // A chmod that followed one of the links would have turned this into 0700.
  EXPECT_EQ(mode(outside), 0755u);
  wxArrayString made;
  wxDir::GetAllFiles(wxString::FromUTF8(outside.c_str()), &made, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
  EXPECT_TRUE(made.empty());

  // Giving a folder to another user needs root, so this part runs only then. The folder is open to
  // everyone, which leaves its owner as the reason for the refusal.
  if (::geteuid() == 0) {
    ASSERT_EQ(::mkdir((base + "/theirs").c_str(), 0777), 0);
    ASSERT_EQ(::chown((base + "/theirs").c_str(), 4242, 4242), 0);
    EXPECT_TRUE(QVResourceManager(GetLanguageFolders().userDataFolder, L"theirs").GetFolder().empty());
  }
}

TEST_F(ResourceManagerTest, RemovalStaysInsideTheFolderItWasMadeWith) {
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"s");
  const wxString folder = m.GetFolder();
  ASSERT_FALSE(m.GetSessionSubFolder(4, L"thumbs").empty());
  // The folder is swapped for a link to elsewhere after the manager was made.
  const wxString outside = temp.Path() + "/outside";
  ASSERT_TRUE(wxMkdir(outside));
  // The target holds a folder with the same index, so a removal that looked up the path again
  // would find 4 there and empty it.
  ASSERT_TRUE(wxMkdir(outside + "/4"));
  ASSERT_TRUE(qvtest::WriteFile(outside + "/4/precious", "p"));
  // Moving the folder away frees its name for the link, while the manager still holds what it was
  // made with.
  ASSERT_EQ(rename(folder.fn_str(), (temp.Path() + "/moved").fn_str()), 0);
  ASSERT_EQ(symlink(outside.fn_str(), folder.fn_str()), 0);
  m.RemoveSessionFolder(4);
  EXPECT_TRUE(wxFileExists(outside + "/4/precious"));
}

TEST_F(ResourceManagerTest, ScratchFolderNamesAreOnePlainComponent) {
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"s");
  const wxString index = m.GetFolder() + "/2";
  for (const wchar_t* name : {L"../../escape", L"..", L"a/b", L""}) {
    const wxString f = m.GetSessionSubFolder(2, name);
    EXPECT_TRUE(f.StartsWith(index + "/")) << f;
    EXPECT_EQ(f.find('/', index.length() + 1), wxString::npos) << f;
    EXPECT_TRUE(wxDirExists(f)) << f;
    const wxString sub = m.GetSubFolderPath(name);
    EXPECT_EQ(sub.find('/', m.GetFolder().length() + 1), wxString::npos) << sub;
  }
  // Taken literally, the first name would climb from s/2 up two levels and make this folder.
  EXPECT_FALSE(wxDirExists(temp.Path() + "/escape"));
  std::vector<String> files;
  m.ListSessionFiles(2, L"..", files);
  EXPECT_TRUE(files.empty());
}

TEST_F(ResourceManagerTest, LowIdsNeverReachTheHighRange) {
  QVResourceManager m(GetLanguageFolders().userDataFolder, L"ids");
  uint32_t last = 0;
  // 20000 ids starting at 10000 end at 29999, the last one below the high range. The next draw
  // wraps to 10000, so low ids repeat from there on, and the high counter is still at its start.
  for (int i = 0; i < 20000; ++i) last = m.NewControlID();
  EXPECT_EQ(last, 29999u);
  EXPECT_EQ(m.NewControlID(), 10000u);
  m.SetIDMode(1, false);
  EXPECT_EQ(m.NewControlID(), 30000u);
}

// The getters are static and no manager is made, so these are process-wide starting values; the
// test needs them unchanged when it runs.
TEST(ResourceFont, StartsAsTahomaWithTheDefaultEncoding) {
  EXPECT_EQ(UIResourceManager::GetFontFaceName(), L"Tahoma");
  EXPECT_EQ(UIResourceManager::GetFontEncoding(), wxFONTENCODING_DEFAULT);
}

}  // namespace
