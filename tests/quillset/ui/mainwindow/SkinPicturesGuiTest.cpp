// The skin pictures: each PNG file the windows ask for, rendered from its SVG
// drawing at 1x and "@2x" (with QV_RENDER_SKINS=1 this program writes them
// again instead of comparing), readable on the backgrounds it is shown on;
// the skin look-up (beside the library, then the installed data folder, no
// name that leaves the folder, the "@2x" file above scale 1); the tab strip
// and the tools tab showing them at scale 1 and 2.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include <wx/bmpbndl.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "framework/DialogResult.h"
#include "tests/support/RoadEnv.h"
#include "platform/os/Folders.h"
#include "quillset/images/QVSkins.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/ToolsButtonPanel.h"
#include "quillset/ui/mainwindow/ToolsControls.h"
#include "quillset/ui/mainwindow/ZQTabMenuButton.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/paint/Contrast.h"
#include "quillset/uitext/LanguageFolders.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"

namespace skintest {
namespace {

const wxString kPictures = QV_SKIN_PICTURES_DIR;
const wxString kSources = QV_SKIN_SOURCES_DIR;
const wxString kLibrary = QV_LIBRARY_DIR;

// The tab strip's backgrounds: the strip and its selected entry.
const wxColour kStrip(0x28, 0x2C, 0x37);
const wxColour kStripSelected(0x6C, 0xAD, 0xE5);

// The states' plates behind a tab icon's drawing: hover and selected lighten
// what stands behind it.
const std::map<std::string, std::string> kStatePlates = {
    {"", ""},
    {"_over", "<rect width='16' height='16' rx='3' fill='#ffffff' fill-opacity='0.22'/>"},
    {"_selected", "<rect width='16' height='16' rx='3' fill='#ffffff' fill-opacity='0.45'/>"},
    {"_selected_over", "<rect width='16' height='16' rx='3' fill='#ffffff' fill-opacity='0.65'/>"},
};

struct SkinFile {
  std::string file;    // the PNG's name, as the windows ask for it
  std::string source;  // the drawing's file in the source folder
  std::string plate;   // what the state puts behind the drawing
  int side;            // the 1x size
  bool onStrip;        // shown on the tab strip (else on the tools tab's white tile)
};

// Every skin file a window asks for: each tab icon's states as the strip
// names them (ids 2500 to 2520 and any other), the two application pictures.
std::vector<SkinFile> AskedFiles() {
  std::set<std::string> names;
  std::vector<int32_t> ids{0};
  for (int32_t id = 2500; id <= 2520; ++id) ids.push_back(id);
  for (int32_t id : ids)
    for (int state = 0; state <= 4; ++state) names.insert(std::string(qvmain::TabIconFileName(id, state).utf8_str()));
  std::vector<SkinFile> files;
  for (const std::string& name : names) {
    const size_t at = name.find("_16");
    const std::string state = name.substr(at + 3, name.size() - at - 3 - 4);
    files.push_back({name, name.substr(0, at) + ".svg", kStatePlates.at(state), 16, true});
  }
  for (const char* app : {"Markhue-AppIcon", "TolvaNetpanel-AppIcon"})
    files.push_back({std::string(app) + ".png", std::string(app) + ".svg", "", 80, false});
  return files;
}

std::string ReadText(const wxString& path) {
  wxFFile file(path, "rb");
  wxString text;
  if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8)) return std::string();
  return std::string(text.utf8_str());
}

// The drawing with the state's plate first, rendered at side x side pixels.
wxImage Render(const SkinFile& f, int side) {
  std::string svg = ReadText(kSources + "/" + f.source);
  const size_t open = svg.find('>', svg.find("<svg"));
  if (open == std::string::npos) return wxImage();
  svg.insert(open + 1, f.plate);
  const wxBitmapBundle bundle = wxBitmapBundle::FromSVG(svg.c_str(), wxSize(side, side));
  if (!bundle.IsOk()) return wxImage();
  wxImage image = bundle.GetBitmap(wxSize(side, side)).ConvertToImage();
  if (image.IsOk() && !image.HasAlpha()) image.InitAlpha();
  return image;
}

wxImage LoadPng(const wxString& path) {
  wxLogNull quiet;
  wxImage image;
  return image.LoadFile(path, wxBITMAP_TYPE_PNG) ? image : wxImage();
}

// Alike within a small tolerance: every channel of every pixel, colours
// only where either pixel is not wholly transparent.
::testing::AssertionResult Alike(const wxImage& drawn, const wxImage& stored) {
  if (!stored.IsOk()) return ::testing::AssertionFailure() << "no stored PNG";
  if (drawn.GetSize() != stored.GetSize())
    return ::testing::AssertionFailure() << "stored " << stored.GetWidth() << "x" << stored.GetHeight() << ", drawn "
                                         << drawn.GetWidth() << "x" << drawn.GetHeight();
  for (int y = 0; y < drawn.GetHeight(); ++y)
    for (int x = 0; x < drawn.GetWidth(); ++x) {
      const int a = drawn.GetAlpha(x, y), b = stored.HasAlpha() ? stored.GetAlpha(x, y) : 255;
      int worst = std::abs(a - b);
      if (a > 8 || b > 8)
        for (int c = 0; c < 3; ++c) {
          const unsigned char* p = drawn.GetData() + 3 * (y * drawn.GetWidth() + x);
          const unsigned char* q = stored.GetData() + 3 * (y * stored.GetWidth() + x);
          worst = std::max(worst, std::abs(int(p[c]) - int(q[c])));
        }
      if (worst > 24) return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs by " << worst;
    }
  return ::testing::AssertionSuccess();
}

// The picture over a background colour.
wxImage Over(const wxImage& picture, const wxColour& background) {
  wxImage out(picture.GetWidth(), picture.GetHeight());
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x) {
      const double a = picture.HasAlpha() ? picture.GetAlpha(x, y) / 255.0 : 1.0;
      auto mix = [a](int fg, int bg) { return static_cast<unsigned char>(std::lround(fg * a + bg * (1 - a))); };
      out.SetRGB(x, y, mix(picture.GetRed(x, y), background.Red()), mix(picture.GetGreen(x, y), background.Green()),
                 mix(picture.GetBlue(x, y), background.Blue()));
    }
  return out;
}

// How many of the picture's drawn pixels stand out from the background
// (a contrast of 3 or more, as marks of a picture must).
int StandingOut(const wxImage& picture, const wxColour& background) {
  const wxImage shown = Over(picture, background);
  const Rgb bg{background.Red(), background.Green(), background.Blue()};
  int count = 0;
  for (int y = 0; y < shown.GetHeight(); ++y)
    for (int x = 0; x < shown.GetWidth(); ++x)
      if (qvpaint::ContrastRatio({shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)}, bg) >= 3) ++count;
  return count;
}

// A contact sheet to look at: each file at 1x and 2x over the strip, its
// selected entry and white; four files a row.
void SaveContactSheet(const std::vector<SkinFile>& files) {
  const int cell = 80, high = 60, across = 4, count = static_cast<int>(files.size());
  wxImage sheet(across * 3 * cell, (count + across - 1) / across * high);
  sheet.SetRGB(wxRect(sheet.GetSize()), 128, 128, 128);
  for (int i = 0; i < count; ++i) {
    const SkinFile& f = files[static_cast<size_t>(i)];
    int x = i % across * 3 * cell;
    const int y = i / across * high;
    for (const wxColour& bg : {kStrip, kStripSelected, *wxWHITE}) {
      sheet.SetRGB(wxRect(x + 1, y + 1, cell - 2, high - 2), bg.Red(), bg.Green(), bg.Blue());
      const double fit = f.side > 16 ? 0.25 : 1;  // the application pictures smaller
      const wxImage one = Over(Render(f, int(f.side * fit)), bg), two = Over(Render(f, int(2 * f.side * fit)), bg);
      sheet.Paste(one, x + 6, y + 6);
      sheet.Paste(two, x + 12 + one.GetWidth(), y + 6);
      x += cell;
    }
  }
  const wxString folder = wxString(QV_BINARY_DIR) + "/screenshots/mainwindow";
  wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  EXPECT_TRUE(sheet.SaveFile(folder + "/skin_pictures-sheet.png", wxBITMAP_TYPE_PNG));
}

void EnsurePng() {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

}  // namespace

// Each file the windows ask for is its drawing rendered at 1x and at 2x;
// the drawing says something on both backgrounds it is shown on; no file
// in the folder is left over.
TEST(SkinPictures, EachAskedFileIsItsDrawingAtOneAndTwiceTheSize) {
  EnsurePng();
  const bool rewrite = std::getenv("QV_RENDER_SKINS") && std::string(std::getenv("QV_RENDER_SKINS")) == "1";
  const std::vector<SkinFile> files = AskedFiles();
  std::set<std::string> expected, sources;
  std::map<std::string, wxImage> tabIcons;
  for (const SkinFile& f : files) {
    SCOPED_TRACE(f.file);
    const wxString plain = wxString::FromUTF8(f.file.c_str());
    sources.insert(f.source);
    for (int times : {1, 2}) {
      const wxString name = times == 1 ? plain : qvfiles::DoubleSizeSkinFileName(plain);
      expected.insert(std::string(name.utf8_str()));
      const wxImage drawn = Render(f, f.side * times);
      ASSERT_TRUE(drawn.IsOk()) << f.source << " does not render";
      if (rewrite) {
        EXPECT_TRUE(drawn.SaveFile(kPictures + "/" + name, wxBITMAP_TYPE_PNG)) << name;
        continue;
      }
      EXPECT_TRUE(Alike(drawn, LoadPng(kPictures + "/" + name))) << name << ": render it again (QV_RENDER_SKINS=1)";
      // Readable where it is shown: on the strip and on its selected entry,
      // or on the tools tab's white tile.
      for (const wxColour& bg : f.onStrip ? std::vector<wxColour>{kStrip, kStripSelected} : std::vector<wxColour>{*wxWHITE}) {
        EXPECT_FALSE(IsOneColour(Over(drawn, bg))) << name << " on " << bg.GetAsString(wxC2S_HTML_SYNTAX);
        const int marks = StandingOut(drawn, bg), needed = f.side * times * f.side * times / 10;
        EXPECT_GE(marks, needed) << name << " on " << bg.GetAsString(wxC2S_HTML_SYNTAX);
      }
    }
    if (f.plate.empty() && f.onStrip) tabIcons[f.source] = Render(f, f.side);
  }
  if (rewrite) GTEST_SKIP() << "the PNG files were written again in " << kPictures;
  SaveContactSheet(files);
  // Each tab has a picture of its own.
  for (auto a = tabIcons.begin(); a != tabIcons.end(); ++a)
    for (auto b = std::next(a); b != tabIcons.end(); ++b)
      EXPECT_FALSE(SamePixels(a->second, b->second)) << a->first << " and " << b->first;
  wxArrayString stored;
  wxDir::GetAllFiles(kPictures, &stored, "*", wxDIR_FILES);
  for (const wxString& path : stored)
    EXPECT_TRUE(expected.count(std::string(wxFileName(path).GetFullName().utf8_str())))
        << path << " is no file a window asks for";
  EXPECT_EQ(stored.size(), expected.size());
  wxArrayString drawings;
  wxDir::GetAllFiles(kSources, &drawings, "*", wxDIR_FILES);
  for (const wxString& path : drawings)
    EXPECT_TRUE(sources.count(std::string(wxFileName(path).GetFullName().utf8_str()))) << path << " is not used";
}

class SkinFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsurePng();
    // A library deep enough that its installed data folder lies in the
    // test's own folder too.
    m_library = m_dir.File("prefix/a/b/lib");
    m_data = qvos::InstalledDataFolder(m_library);
    ASSERT_TRUE(m_data.StartsWith(m_dir.File("prefix"))) << m_data;
  }
  void Place(const wxString& folder, const wxString& name) {
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxCopyFile(kPictures + "/" + name, folder + name));
  }
  qvtest::TempDir m_dir;
  wxString m_library, m_data;
};

TEST_F(SkinFiles, TheLookUpFindsTheFileBesideTheLibraryThenTheInstalledOne) {
  const wxString installed = qvfiles::GetInstalledSkinFolder(m_library);
  EXPECT_EQ(installed, m_data + "/Resources/skins/default/");
  EXPECT_EQ(qvfiles::FindSkinFile(m_library, "basic_16.png"), "");
  Place(installed, "basic_16.png");
  EXPECT_EQ(qvfiles::FindSkinFile(m_library, "basic_16.png"), installed + "basic_16.png");
  EXPECT_TRUE(LoadSkinImage(m_library, "basic_16.png").IsOk());
  EXPECT_EQ(LoadSkinBitmap(m_library, "basic_16.png", 1).GetSize(), wxSize(16, 16));
  Place(qvfiles::GetSkinFolder(m_library), "basic_16.png");
  EXPECT_EQ(qvfiles::FindSkinFile(m_library, "basic_16.png"), qvfiles::GetSkinFolder(m_library) + "basic_16.png");
  EXPECT_EQ(qvfiles::FindSkinFile("", "basic_16.png"), "");
}

TEST_F(SkinFiles, ANameThatLeavesTheFolderIsRefused) {
  // Files wait where each name would lead.
  Place(m_library + "/Resources/skins/", "basic_16.png");
  Place(m_library + "/Resources/skins/default/sub/", "basic_16.png");
  ASSERT_TRUE(wxRenameFile(m_library + "/Resources/skins/basic_16.png", m_library + "/Resources/skins/x.png"));
  for (const char* name : {"../x.png", "..", ".", "", "sub/basic_16.png", "sub\\basic_16.png", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(qvfiles::FindSkinFile(m_library, name), "");
    EXPECT_FALSE(LoadSkinImage(m_library, name).IsOk());
    EXPECT_FALSE(LoadSkinBitmap(m_library, name, 1).IsOk());
    EXPECT_FALSE(LoadSkinBitmap(m_library, name, 2).IsOk());
  }
}

// Above scale 1 the "@2x" file at the scale's pixels, painting at the plain
// file's logical size; the plain file without one.
TEST_F(SkinFiles, AboveScaleOneTheDoubleSizeFileAtTheScalesPixels) {
  const wxString folder = qvfiles::GetSkinFolder(m_library);
  Place(folder, "basic_16.png");
  Place(folder, "basic_16@2x.png");
  Place(folder, "media_16.png");
  struct Case {
    const char* file;
    double scale;
    wxSize pixels;
    double factor;
  } cases[] = {
      {"basic_16.png", 1, {16, 16}, 1},   {"basic_16.png", 2, {32, 32}, 2}, {"basic_16.png", 1.5, {24, 24}, 1.5},
      {"basic_16.png", 0, {16, 16}, 1},   {"basic_16.png", 1e300, {16, 16}, 1},
      {"basic_16.png", std::nan(""), {16, 16}, 1},  {"media_16.png", 2, {16, 16}, 1},  // no "@2x": the plain file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.scale));
    const wxBitmap bitmap = LoadSkinBitmap(m_library, c.file, c.scale);
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetSize(), c.pixels);
    EXPECT_DOUBLE_EQ(bitmap.GetScaleFactor(), c.factor);
    EXPECT_FALSE(IsOneColour(Over(bitmap.ConvertToImage(), kStrip)));
  }
  EXPECT_EQ(LoadSkinBitmap(m_library, "basic_16.png", 2).GetDIPSize(), wxSize(16, 16));
  // The scale-2 picture is drawn with its own pixels, not the 1x one's doubled.
  const wxImage twice = LoadSkinBitmap(m_library, "basic_16.png", 2).ConvertToImage();
  wxImage doubled = LoadPng(folder + "basic_16.png");
  doubled.Rescale(32, 32, wxIMAGE_QUALITY_NEAREST);
  EXPECT_FALSE(SamePixels(twice, doubled));
}

// The main window over a job as the server hands it in, its library's skin
// folder the one the build places beside the library.
class SkinWindow : public qvtest::RoadEnv {
 protected:
  void SetUp() override {
    qvtest::RoadEnv::SetUp();
    m_previousModule = GetLanguageFolders().moduleFolder;
    m_previousLibrary = QVFrame::GetLibraryFolder();
    GetLanguageFolders().moduleFolder = kLibrary;
    QVFrame::SetLibraryFolder(String(kLibrary));
    // The server offers the brand-colour application: both tiles show.
    beforeStart = [](sdmtest::DemoCopy& demo) {
      demo.EditServer([](Json::Value& server) { server["features"]["FEAT_ENABLE_MARKHUE_APP"] = "YES"; });
    };
  }
  void TearDown() override {
    qvtest::RoadEnv::TearDown();
    GetLanguageFolders().moduleFolder = m_previousModule;
    QVFrame::SetLibraryFolder(m_previousLibrary);
  }
  void Reopen() {
    QVUIManager& manager = *m_session->GetUIManager();
    manager.DestroyMainUI();
    qvtest::PumpEvents();
    ASSERT_EQ(manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    ASSERT_TRUE(frame && dialog);
  }
  // Each tool of the strip shows its tab's own icon at 16 x 16 logical
  // pixels, made with the scale's pixels.
  void CheckStrip(int scale) {
    QVToolStrip* strip = frame->GetToolStrip();
    ASSERT_GT(strip->GetToolCount(), 3);
    for (int i = 0; i < strip->GetToolCount(); ++i) {
      const String group = frame->GetPage(i)->GetGroupName();
      SCOPED_TRACE(std::string(group.utf8_str()));
      int32_t id = -1;
      if (M().GetGroupId(group, id) != 0) id = -1;
      // What the tool's button was given; the toolkit draws it at the
      // window's scale (its label answers a copy at the logical size).
      // The selected tool shows its selected picture.
      const int state = i == strip->GetSelected() ? 2 : 0;
      const wxBitmap shown = strip->GetEntry(i)->GetSlotBitmap(state);
      const wxBitmap label = strip->GetEntry(i)->GetButton()->GetBitmapLabel();
      EXPECT_EQ(label.GetSize(), wxSize(16, 16));
      if (scale == 1) EXPECT_TRUE(SamePixels(label.ConvertToImage(), shown.ConvertToImage()));
      ASSERT_TRUE(shown.IsOk());
      EXPECT_EQ(shown.GetDIPSize(), wxSize(16, 16));
      EXPECT_EQ(shown.GetSize(), wxSize(16 * scale, 16 * scale));
      EXPECT_DOUBLE_EQ(shown.GetScaleFactor(), scale);
      const wxString file = qvmain::TabIconFileName(id, state);
      const wxImage own = LoadPng(kLibrary + "/Resources/skins/default/" +
                                  (scale == 1 ? file : qvfiles::DoubleSizeSkinFileName(file)));
      EXPECT_TRUE(SamePixels(Over(shown.ConvertToImage(), kStrip), Over(own, kStrip))) << file;
      EXPECT_FALSE(IsOneColour(Over(shown.ConvertToImage(), kStrip)));
    }
  }
  // The tools tab's two tiles each show their application's picture at 48 x
  // 48 logical pixels (0.6 of the file's), made with the scale's pixels.
  void CheckTools(int scale) {
    const int tools = TabIndex(L"KDTools");
    ASSERT_GE(tools, 0);
    ClickTab(tools);
    ASSERT_EQ(frame->GetCurrentTab(), tools);
    std::vector<ToolsButtonPanel*> tiles;
    std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
      if (auto* tile = dynamic_cast<ToolsButtonPanel*>(w)) tiles.push_back(tile);
      for (wxWindow* child : w->GetChildren()) collect(child);
    };
    collect(frame->GetPage(tools));
    ASSERT_EQ(tiles.size(), 2u) << "the brand-colour and the web-tools tiles";
    EXPECT_FALSE(SamePixels(tiles[0]->GetIcon().ConvertToImage(), tiles[1]->GetIcon().ConvertToImage()));
    for (ToolsButtonPanel* tile : tiles) {
      SCOPED_TRACE(std::string(tile->GetTitle().utf8_str()));
      const wxBitmap& icon = tile->GetIcon();
      ASSERT_TRUE(icon.IsOk());
      EXPECT_EQ(icon.GetDIPSize(), wxSize(48, 48));
      EXPECT_EQ(icon.GetSize(), wxSize(48 * scale, 48 * scale));
      EXPECT_DOUBLE_EQ(icon.GetScaleFactor(), scale);
      if (scale == 1) {
        // On the screen: the picture's place on the tile is not blank.
        const wxImage seen = CaptureOnScreen(tile, 0);
        ASSERT_TRUE(seen.IsOk());
        const wxRect place(tile->FromDIP(20), tile->FromDIP(20), 48, 48);
        EXPECT_FALSE(IsOneColour(seen.GetSubImage(place)));
      }
    }
  }
  wxString m_previousModule;
  String m_previousLibrary;
};

TEST_F(SkinWindow, TheStripAndTheToolsTabShowTheirPicturesAtScaleOneDarkAndTwo) {
  ASSERT_TRUE(StartServerRoad("192.168.10.179"));
  ASSERT_EQ(OpenFrame(1), ID_DIALOG_OK);
  ShowAt(wxSize(750, 640));
  CheckStrip(1);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "skins-KDBasic", "normal"));
  CheckTools(1);
  CheckStrip(1);  // the selection moved to the tools tab, and its picture with it
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "skins-KDTools", "normal"));
  {
    // A person's walk over the tools tab, then
    // a click on each tile's button: both applications launch (recorded
    // here), the pictures stay.
    struct Recording : qvmain::Launcher {
      bool OpenUrl(const String& url) override { return opened.insert(std::string(url.utf8_str())), true; }
      bool OpenFile(const String&) override { return false; }
      std::set<std::string> opened;
    } launcher;
    qvmain::Launcher* previous = qvmain::SetLauncher(&launcher);
    qvtest::PersonWalk walk;
    walk.root = frame->GetCurrentPage();
    walk.agrees = [&] { return qvtest::FieldsShowTheJob(frame->GetCurrentPage()); };
    EXPECT_TRUE(qvtest::WalkAsPerson(walk));
    for (int id : {int(kIdMarkhueLaunch), int(kIdNetpanelLaunch)}) qvtest::ClickOn(frame->GetCurrentPage()->FindWindow(id));
    qvmain::SetLauncher(previous);
    EXPECT_EQ(launcher.opened,
              (std::set<std::string>{"https://192.168.10.179/markhuehome", "https://192.168.10.179"}));
    CheckTools(1);
  }
  {
    qvtest::ThemeScope dark(qvtest::Theme::Dark);
    Reopen();
    ShowAt(wxSize(750, 640));
    CheckStrip(1);
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "skins-KDBasic", "dark"));
    CheckTools(1);
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "skins-KDTools", "dark"));
  }
  m_session->GetUIManager()->DestroyMainUI();
  qvtest::PumpEvents();
  for (bool toolsTab : {false, true})
    EXPECT_TRUE(qvtest::SaveScaledScreenshot(
        [&]() -> wxWindow* {
          Reopen();
          ShowAt(wxSize(750, 640));
          CheckStrip(2);
          if (toolsTab) CheckTools(2);
          return dialog;
        },
        [&](wxWindow*) {
          m_session->GetUIManager()->DestroyMainUI();
          qvtest::PumpEvents();
        },
        "mainwindow", toolsTab ? "skins-KDTools" : "skins-KDBasic"));
}

}  // namespace skintest
