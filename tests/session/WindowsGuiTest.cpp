// The session's window side: option pictures from the built-in images and the
// busy cursor around a first-use server fetch.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/utils.h>

#include "quillset/dllapi1_1/images/BuiltinImages.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/session/QVUISessionWindows.h"
#include "session/SessionTestEnv.h"
#include "uibase/GuiFixture.h"

using namespace sessiontest;

namespace {

TEST_F(SessionTest, AnOptionsPictureIsTheBuiltinImageOfItsId) {
  StartServer();
  auto session = Open(kModeVP);
  QVBuiltinImages& images = GetBuiltinImages();
  EXPECT_TRUE(uitest::SamePixels(session->GetOptionBitmap(L"*ZQDuplex", L"False"), images.GetBitmapById(4000)));
  EXPECT_FALSE(uitest::SamePixels(session->GetOptionBitmap(L"*ZQDuplex", L"False"), images.GetBitmapById(3050)));
  // A setting without pictures, or none at all: an empty bitmap.
  EXPECT_FALSE(session->GetOptionBitmap(L"*PageSize", L"A4").IsOk());
  EXPECT_FALSE(session->GetOptionBitmap(L"*NoSuchKey", L"x").IsOk());
}

bool g_busyDuringFetch = false;
int32_t BusyCurves(void*, zqsdm::CSDMData*) {
  g_busyDuringFetch = wxIsBusy();
  return 0;
}

TEST_F(SessionTest, AFirstUseFetchRunsUnderTheBusyCursor) {
  StartServer();
  m_table->Set<zqsdm::kSlotLoadCurvePresets>(&BusyCurves);
  Model().m_bBidi = true;
  auto session = Open(kModeVP);
  InstallSessionBusyCursor();
  g_busyDuringFetch = false;
  EXPECT_TRUE(session->LoadKeyServerData(L"*ZQCurveAdjust"));
  QVUISession::SetBusyCursorHook(nullptr);
  EXPECT_TRUE(g_busyDuringFetch);
  EXPECT_FALSE(wxIsBusy());
}

}  // namespace
