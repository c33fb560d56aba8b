// The library's local files (user data folder, UI-scope preference, the
// favourites path) and the small rules behind the exports: the job record's
// unit, its bounded texts and the embedded window's client size.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "platform/os/Folders.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/registry/QVLocalFiles.h"
#include "quillset/images/QVSkins.h"
#include "quillset/dllapi1_1/QVToolkit.h"
#include "tests/support/TestEnv.h"

namespace {

// The environment variable and the cached UI scope belong to the whole process, so both are reset
// around each test. The settings folder then points into a temporary folder of the test's own.
class LocalFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QV_CONFIG_DIR", (m_dir.Utf8() + "/config").c_str(), 1);
    m_module = m_dir.File("Drv/X1");
    wxFileName::Mkdir(m_module, 0700, wxPATH_MKDIR_FULL);
    qvfiles::ResetUIScopeCache();
  }
  void TearDown() override {
    unsetenv("QV_CONFIG_DIR");
    qvfiles::ResetUIScopeCache();
  }
  // The marker's name is the module path with a suffix joined on, so it lies beside the folder X1
  // and not inside it.
  void PlaceMarker() { ASSERT_TRUE(qvtest::WriteFile(m_dir.File("Drv/X1briskfactorypresets.xml"), "<x/>")); }
  wxString Preferences(const wxString& data) { return qvfiles::GetBriskPreferencesPath(m_module, data); }

  qvtest::TempDir m_dir;
  wxString m_module;
};

TEST_F(LocalFiles, UserDataFolderIsMadeBelowTheSettingsFolderOnly) {
  const wxString folder = qvfiles::GetUserDataFolder();
  EXPECT_EQ(folder, m_dir.File("config/Zqn/QVData"));
  EXPECT_TRUE(wxFileName::DirExists(folder));
  struct stat st;
  ASSERT_EQ(stat(folder.fn_str(), &st), 0);
  // The mask drops the file type bits. What is left must be exactly the owner's rights.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A settings folder at the root makes nothing.
  setenv("QV_CONFIG_DIR", "/", 1);
  // The variable is read at the call, so a change in the middle of a test takes effect at once.
  EXPECT_TRUE(qvfiles::GetUserDataFolder().empty());
  // A planted link is not followed.
  setenv("QV_CONFIG_DIR", (m_dir.Utf8() + "/linked").c_str(), 1);
  wxFileName::Mkdir(m_dir.File("linked"), 0700);
  wxFileName::Mkdir(m_dir.File("elsewhere"), 0700);
  // The link stands at Zqn, a folder in the middle of the path, so checking the last component
  // alone would not be enough. The folder it points to is inspected afterwards to show that
  // nothing was made through it.
  ASSERT_EQ(symlink(m_dir.File("elsewhere").fn_str(), m_dir.File("linked/Zqn").fn_str()), 0);
  EXPECT_TRUE(qvfiles::GetUserDataFolder().empty());
  EXPECT_FALSE(wxFileName::DirExists(m_dir.File("elsewhere/QVData")));
}

TEST_F(LocalFiles, NamesOfTheMarkerAndThePerPrinterFolder) {
  EXPECT_EQ(qvfiles::GetModuleFolderName(m_module), "X1");
  EXPECT_EQ(qvfiles::GetBriskFactoryPresetsPath(m_module), m_dir.File("Drv/X1briskfactorypresets.xml"));
  // The module's folder name, X1, is set between DorAZ_ and .PPD to give each printer a folder.
  // The data folder is just text here and need not exist.
  EXPECT_EQ(Preferences("/data"), "/data/DorAZ_X1.PPD/BriskPresets/preferences");
  EXPECT_EQ(qvfiles::GetSkinFolder(m_module), m_module + "/Resources/skins/default/");
}

TEST_F(LocalFiles, SkinImagesComeFromTheSkinFolderAsPNG) {
  // Image handlers are global to wxWidgets, which takes ownership of the one added, so it is
  // registered only when no earlier test has done so.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  const wxString folder = qvfiles::GetSkinFolder(m_module);
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
  wxImage picture(3, 2);
  // PNG keeps colours exactly, so one marked pixel read back as 200 shows that the real picture
  // was loaded.
  picture.SetRGB(1, 1, 200, 10, 10);
  ASSERT_TRUE(picture.SaveFile(folder + "basic_16.png", wxBITMAP_TYPE_PNG));
  ASSERT_TRUE(qvtest::WriteFile(folder + "broken_16.png", "not a picture"));
  const wxImage image = LoadSkinImage(m_module, "basic_16.png");
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetRed(1, 1), 200);
  EXPECT_FALSE(LoadSkinImage(m_module, "missing_16.png").IsOk());
  EXPECT_FALSE(LoadSkinImage(m_module, "broken_16.png").IsOk());
  EXPECT_FALSE(LoadSkinImage(m_module, "").IsOk());
  EXPECT_FALSE(LoadSkinImage("", "basic_16.png").IsOk());
  // Without windows there is no bitmap to make.
  EXPECT_FALSE(LoadSkinBitmap("basic_16.png").IsOk());
}

TEST_F(LocalFiles, WithoutTheMarkerNothingIsMadeAndTheScopeIsAskedAgain) {
  const wxString data = qvfiles::GetUserDataFolder();
  EXPECT_FALSE(qvfiles::IsBriskUIScope(m_module, data));
  // The cache stays at -1, undecided. Were 0 stored here, a marker placed later would go
  // unnoticed.
  EXPECT_EQ(qvfiles::GetUIScopeCache(), -1);
  EXPECT_FALSE(wxFileName::DirExists(data + "/DorAZ_X1.PPD"));
}

TEST_F(LocalFiles, TheMarkerMakesTheFileWithBrisk) {
  PlaceMarker();
  const wxString data = qvfiles::GetUserDataFolder();
  EXPECT_TRUE(qvfiles::IsBriskUIScope(m_module, data));
  // The query itself creates the file, with a CRLF line end.
  EXPECT_EQ(qvtest::ReadFile(Preferences(data)), "UIScope=brisk\r\n");
}

// Installed, the office edition's marker lies in the data folder; one beside
// the module folder still counts first.
TEST_F(LocalFiles, TheInstalledMarkerInTheDataFolderOpensTheOfficeEdition) {
  const wxString installed = qvos::InstalledDataFolder(m_module) + "/X1briskfactorypresets.xml";
  ASSERT_TRUE(wxFileName::Mkdir(wxFileName(installed).GetPath(), 0700, wxPATH_MKDIR_FULL));
  ASSERT_TRUE(qvtest::WriteFile(installed, "<BriskPresets/>"));
  EXPECT_EQ(qvfiles::GetBriskFactoryPresetsPath(m_module), installed);
  const wxString data = qvfiles::GetUserDataFolder();
  EXPECT_TRUE(qvfiles::IsBriskUIScope(m_module, data));
  EXPECT_EQ(qvtest::ReadFile(Preferences(data)), "UIScope=brisk\r\n");
  // With both markers in place, the one beside the module folder must win over the installed one.
  PlaceMarker();
  EXPECT_EQ(qvfiles::GetBriskFactoryPresetsPath(m_module), m_dir.File("Drv/X1briskfactorypresets.xml"));
}

TEST_F(LocalFiles, ReadingKeepsTheFilesOtherLinesAndValuesAreTrimmed) {
  PlaceMarker();
  const wxString data = qvfiles::GetUserDataFolder();
  const wxString path = Preferences(data);
  ASSERT_TRUE(qvtest::WriteFile(path, "Theme=dark\nLast=1\n"));
  int scope = -1;
  EXPECT_TRUE(qvfiles::ReadUIScopePreference(m_module, data, scope));
  EXPECT_EQ(scope, 1);
  // Reading also completes the file: the UIScope line is appended, and the LF line ends become
  // CRLF.
  EXPECT_EQ(qvtest::ReadFile(path), "Theme=dark\r\nLast=1\r\nUIScope=brisk\r\n");
  // Upper case and trailing blanks do not matter. In the second case the earlier line,
  // MyUIScopeOld=brisk, decides and gives 1 although UIScope=default follows. A key without a
  // value gives 0.
  const struct {
    const char* text;
    int scope;
  } cases[] = {{"UIScope=BRISK   \n", 1}, {"MyUIScopeOld=brisk\nUIScope=default\n", 1}, {"UIScope=default\n", 0},
               {"UIScope\n", 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(qvtest::WriteFile(path, c.text));
    // Set back to -1, so that a result left from the case before cannot pass.
    scope = -1;
    EXPECT_TRUE(qvfiles::ReadUIScopePreference(m_module, data, scope)) << c.text;
    EXPECT_EQ(scope, c.scope) << c.text;
  }
}

TEST_F(LocalFiles, SaveWritesTheCacheFirstAndOnlyWhenItDiffers) {
  PlaceMarker();
  const wxString data = qvfiles::GetUserDataFolder();
  const wxString path = Preferences(data);
  ASSERT_TRUE(qvtest::WriteFile(path, "Theme=dark\nuiscope=brisk\nZoom=2\n"));
  qvfiles::SetUIScope(0);
  EXPECT_TRUE(qvfiles::SaveUIScope(m_module, data));
  // The old line is matched without regard to case and removed, and the new one goes to the top.
  // The other lines keep their order.
  EXPECT_EQ(qvtest::ReadFile(path), "UIScope=default\r\nTheme=dark\r\nZoom=2\r\n");
  // The file now agrees with the cache, so nothing is written and the result is false.
  EXPECT_FALSE(qvfiles::SaveUIScope(m_module, data));
}

TEST_F(LocalFiles, ThePreferencesFileIsPrivateAndNeverWrittenThroughALink) {
  PlaceMarker();
  const wxString data = qvfiles::GetUserDataFolder();
  const wxString path = Preferences(data);
  ASSERT_TRUE(qvtest::WriteFile(path, "Theme=dark\n"));
  // The file is opened up to others first, so the 0600 expected below has to come from the save.
  ASSERT_EQ(chmod(path.fn_str(), 0644), 0);
  qvfiles::SetUIScope(0);
  ASSERT_TRUE(qvfiles::SaveUIScope(m_module, data));
  struct stat st;
  // lstat does not follow links, so the mode is that of the entry at this path.
  ASSERT_EQ(lstat(path.fn_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // A link planted in its place: refused, and the file it names kept.
  ASSERT_TRUE(qvtest::WriteFile(m_dir.File("outside"), "keep"));
  ASSERT_EQ(unlink(path.fn_str()), 0);
  ASSERT_EQ(symlink(m_dir.File("outside").fn_str(), path.fn_str()), 0);
  qvfiles::SetUIScope(1);
  EXPECT_FALSE(qvfiles::SaveUIScope(m_module, data));
  // SaveUIScope also returns false when there is nothing to write, so the outside file's text is
  // compared as well.
  EXPECT_EQ(qvtest::ReadFile(m_dir.File("outside")), "keep");
}

TEST_F(LocalFiles, FavouritesNameIsOnePlainComponent) {
  const wxString data = qvfiles::GetUserDataFolder();
  EXPECT_EQ(qvfiles::GetPaperCatalogFavoritesPath(m_module, data, "press1"),
            data + "/DorAZ_X1.PPD/PCFavorites_press1.json");
  EXPECT_TRUE(wxFileName::DirExists(data + "/DorAZ_X1.PPD"));
  // Asking for the path makes the printer's folder but not the file in it.
  EXPECT_FALSE(wxFileName::FileExists(data + "/DorAZ_X1.PPD/PCFavorites_press1.json"));
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "../../etc"})
    EXPECT_TRUE(qvfiles::GetPaperCatalogFavoritesPath(m_module, data, bad).empty()) << bad;
}

TEST(JobRecord, UnitOfTheFlagsWord) {
  // 0x1000 alone gives Inch and 0x2000 alone gives MM; both or neither give Point. 0xFFFF1FFF
  // stays Inch although many other bits are set, and 0xFFFFCFFF has neither of the two.
  const struct {
    uint32_t flags;
    const char* unit;
  } cases[] = {{0x1000, "Inch"}, {0x2000, "MM"}, {0x3000, "Point"}, {0, "Point"}, {0xFFFF1FFF, "Inch"},
               {0xFFFFCFFF, "Point"}};
  for (const auto& c : cases) EXPECT_STREQ(UnitOfJobFlags(c.flags), c.unit) << std::hex << c.flags;
}

// Reading stops at the first zero or at the field's size, whichever comes first. Eight letters
// without a terminator come back whole, a zero at index 3 leaves "abc", and a null field gives an
// empty text.
TEST(JobRecord, TextsEndWithinTheirField) {
  char field[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};  // no terminator
  EXPECT_EQ(FieldText(field, sizeof field), "abcdefgh");
  field[3] = 0;
  EXPECT_EQ(FieldText(field, sizeof field), "abc");
  EXPECT_EQ(FieldText(nullptr, 8), "");
}

TEST(Embedding, ClientSizeIsTheHostSizePlusOneScaledByTheResolution) {
  EXPECT_EQ(qvtoolkit::EmbeddedClientSize(729, 429, 96), wxSize(730, 430));
  EXPECT_EQ(qvtoolkit::EmbeddedClientSize(729, 429, 0), wxSize(730, 430));  // unknown: 96
  // One is added before scaling: (99 + 1) * 144 / 96 is 150 and (49 + 1) * 144 / 96 is 75. Adding
  // it afterwards would give a smaller window.
  EXPECT_EQ(qvtoolkit::EmbeddedClientSize(99, 49, 144), wxSize(150, 75));
  EXPECT_EQ(qvtoolkit::EmbeddedClientSize(0, 0, 192), wxSize(2, 2));
}

}  // namespace
