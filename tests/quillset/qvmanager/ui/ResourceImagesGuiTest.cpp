// The resource manager's window side: bitmaps read from files and the
// user-interface font of the language.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include "quillset/qvmanager/QVResourceManager.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(ResourceBitmaps, FilesAreReadAsTheirTypeAndScaledOnlyWhenAsked) {
  qvtest::TempDir temp;
  // The PNG handler has to be registered before the image is saved or read.
  wxInitAllImageHandlers();
  wxImage image(4, 3);
  // The red value 200 is looked for again after scaling.
  image.SetRGB(wxRect(0, 0, 4, 3), 200, 30, 30);
  const wxString png = temp.File("red.png");
  ASSERT_TRUE(image.SaveFile(png, wxBITMAP_TYPE_PNG));

  EXPECT_FALSE(UIResourceManager::LoadBitmap(L"", wxDefaultSize, wxBITMAP_TYPE_PNG).IsOk());
  EXPECT_FALSE(UIResourceManager::LoadBitmap(temp.File("missing.png"), wxDefaultSize, wxBITMAP_TYPE_PNG).IsOk());
  // The file exists, but the stated type is taken at its word: a PNG read as BMP gives no bitmap,
  // just as an empty or unknown path does.
  EXPECT_FALSE(UIResourceManager::LoadBitmap(png, wxDefaultSize, wxBITMAP_TYPE_BMP).IsOk());

  const wxBitmap own = UIResourceManager::LoadBitmap(png, wxDefaultSize, wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(own.IsOk());
  EXPECT_EQ(own.GetSize(), wxSize(4, 3));
  // Ten times the size in both directions; the middle of a one-coloured picture must keep its
  // colour.
  const wxBitmap scaled = UIResourceManager::LoadBitmap(png, wxSize(40, 30), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(scaled.IsOk());
  EXPECT_EQ(scaled.GetSize(), wxSize(40, 30));
  EXPECT_EQ(scaled.ConvertToImage().GetRed(20, 15), 200);

  const wxString shots = wxString(QV_BINARY_DIR) + "/screenshots";
  if (!wxDirExists(shots)) wxMkdir(shots);
  // Goes to the build directory, not the temporary one, so the picture can be looked at after the
  // run.
  EXPECT_TRUE(scaled.SaveFile(shots + "/resource_bitmap.png", wxBITMAP_TYPE_PNG));
}

TEST(ResourceFonts, ChineseAndJapaneseSetTheFontAndOtherLanguagesKeepIt) {
  // The font settings are static, so the order of the steps matters: this expects that no Japanese
  // or Chinese font was set earlier in the process.
  EXPECT_EQ(UIResourceManager::GetFontFaceName(), L"Tahoma");
  UIResourceManager::SetLanguageFont(wxLANGUAGE_GERMAN);
  EXPECT_EQ(UIResourceManager::GetFontFaceName(), L"Tahoma");
  EXPECT_EQ(UIResourceManager::GetFontEncoding(), wxFONTENCODING_DEFAULT);

  UIResourceManager::SetLanguageFont(wxLANGUAGE_JAPANESE);
  EXPECT_EQ(UIResourceManager::GetFontEncoding(), wxFONTENCODING_CP932);
  const String japanese = UIResourceManager::GetFontFaceName();
  EXPECT_NE(japanese, L"Tahoma");
  UIResourceManager::SetLanguageFont(wxLANGUAGE_ENGLISH_US);
  // English does not bring "Tahoma" back: the Japanese face and code page 932 stay until another
  // language replaces them.
  EXPECT_EQ(UIResourceManager::GetFontFaceName(), japanese);
  EXPECT_EQ(UIResourceManager::GetFontEncoding(), wxFONTENCODING_CP932);

  UIResourceManager::SetLanguageFont(wxLANGUAGE_CHINESE_SIMPLIFIED);
  EXPECT_EQ(UIResourceManager::GetFontEncoding(), wxFONTENCODING_CP936);
  EXPECT_EQ(UIResourceManager::GetFontFaceName(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName());
}

}  // namespace
