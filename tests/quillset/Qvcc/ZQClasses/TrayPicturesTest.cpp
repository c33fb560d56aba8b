#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/support/GuiTest.h"

// Every level picture and the unknown-tray picture, side by side and saved
// for a look at build/<kind>/screenshots/tray_pictures.png.
TEST(TrayPictures, AllPicturesAreBuiltAndShown) {
  ZQTrayInfo info;
  EXPECT_FALSE(info.GetPicture(0).IsOk());
  EXPECT_FALSE(info.GetPicture(178).IsOk());
  const int scale = 4, count = 12;
  wxBitmap sheet(count * 17 * scale, 16 * scale);
  {
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (int i = 0; i < count; ++i) {
      const int32_t number = i < 11 ? 3 * 11 + i + 1 : 177;  // tray 3, levels 0 to 100
      const wxBitmap b = info.GetPicture(number);
      ASSERT_TRUE(b.IsOk()) << number;
      EXPECT_EQ(b.GetWidth(), 16);
      EXPECT_EQ(b.GetHeight(), 16);
      const wxImage big = b.ConvertToImage().Scale(16 * scale, 16 * scale, wxIMAGE_QUALITY_NEAREST);
      dc.DrawBitmap(wxBitmap(big), i * 17 * scale, 0, true);
    }
  }
  // The tray number does not change the picture.
  const wxImage a = info.GetPicture(5).ConvertToImage(), b = info.GetPicture(11 * 7 + 5).ConvertToImage();
  ASSERT_TRUE(a.IsOk() && b.IsOk());
  EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 16 * 16 * 3));
  // The empty tray (red warning) and the full one differ.
  const wxImage empty = info.GetPicture(1).ConvertToImage(), full = info.GetPicture(11).ConvertToImage();
  EXPECT_NE(0, memcmp(empty.GetData(), full.GetData(), 16 * 16 * 3));

  const wxString folder = wxString(QV_BINARY_DIR) + "/screenshots";
  wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  EXPECT_TRUE(sheet.ConvertToImage().SaveFile(folder + "/tray_pictures.png", wxBITMAP_TYPE_PNG));
}

TEST(TrayPictures, TheModelHandsOutItsTrayRecordsPictures) {
  auto m = zqtest::MakeModel();
  EXPECT_FALSE(m->GetTrayIcon(1).IsOk());  // no tray record
  m->AdoptRecord(std::make_unique<ZQTrayInfo>());
  const wxBitmap full = m->GetTrayIcon(11);
  ASSERT_TRUE(full.IsOk());
  const wxImage a = full.ConvertToImage(), b = m->GetTrayInfo()->GetPicture(11).ConvertToImage();
  EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 16 * 16 * 3));
  EXPECT_FALSE(m->GetTrayIcon(0).IsOk());
  EXPECT_TRUE(m->GetTrayIcon(177).IsOk());

  // After the set-up the record is there before any tray is: its first picture makes it.
  auto initialized = zqtest::MakeModel();
  initialized->InitializeAfterLoad();
  const wxImage c = initialized->GetTrayIcon(11).ConvertToImage();
  ASSERT_TRUE(c.IsOk());
  EXPECT_EQ(0, memcmp(a.GetData(), c.GetData(), 16 * 16 * 3));
}
