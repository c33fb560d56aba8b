// The session's window side: option pictures from the built-in images, the
// busy cursor around a first-use server fetch, and the display, font and
// shown-window services over a real frame.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/session/ui/QVUISessionWindows.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"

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

// The cover setting and its two-way constraint with duplex "Long".
const char kCoverLines[] = R"(
*%ZqnFlags *ZQMMCover Opsdesk
*%ZqnGroup x KDLayout/Layout:
*OpenUI *ZQMMCover/Cover: PickOne
*DefaultZQMMCover: None
*ZQMMCover None/None: ""
*ZQMMCover Front/Front: ""
*CloseUI: *ZQMMCover
*UIConstraints: *ZQDuplex Long *ZQMMCover Front
*UIConstraints: *ZQMMCover Front *ZQDuplex Long
)";

// A real top-level window that the session takes for its main window.
class ShownFrame : public wxFrame, public FrameDouble {
 public:
  explicit ShownFrame(const String& label) : wxFrame(nullptr, wxID_ANY, "Services") {
    text = new wxStaticText(this, wxID_ANY, label, wxPoint(10, 10));
    SetClientSize(text->GetBestSize() + wxSize(20, 20));
  }
  wxStaticText* text;
};

class WindowServices : public SessionTest {
 protected:
  void TearDown() override {
    QVUISession::SetDisplayLookup(nullptr);
    QVUISession::SetTextMeasurer(nullptr);
    QVUISession::SetWindowShownQuery(nullptr);
    SessionTest::TearDown();
  }
  bool DuplexRefused() {
    std::vector<StringPair> changes;
    bool constrained = false;
    EXPECT_EQ(Model().CheckValueConstrained(StringPair(L"*ZQDuplex", L"Long"), changes, constrained), ZQ_OK);
    return constrained;
  }
};

TEST_F(WindowServices, DisplaysTextWidthsAndTheShownStateComeFromTheToolkit) {
  StartServer("ppd/session_printer.ppd", false, kCoverLines);
  AddServerJob(Pairs({{"*ZQDuplex", "None"}}));
  auto session = Open(kModeOPD);
  StartJobs(*session);
  InstallSessionWindowServices();

  // One screen of 1280 by 1024: a point on it and a remembered position on
  // it are on the primary display; a point off every screen is not.
  QVUIConfig& config = *session->GetUIConfig();
  config.m_window[0] = 40;
  config.m_window[1] = 40;
  EXPECT_TRUE(session->AreOnPrimaryDisplay(600, 500));
  EXPECT_FALSE(session->AreOnPrimaryDisplay(-4000, 500));
  config.m_window[0] = 9000;
  EXPECT_FALSE(session->AreOnPrimaryDisplay(600, 500));

  // The longest group text measures as a static text shows it.
  const String longest = session->GetLongestKeyText();
  ASSERT_FALSE(longest.empty());
  ShownFrame* frame = new ShownFrame(longest);
  frame->Show();
  qvtest::PumpEventsInAnyLoop();
  EXPECT_GT(session->GetLongestKeyTextWidth(), 0);
  EXPECT_EQ(session->GetLongestKeyTextWidth(), frame->text->GetTextExtent(longest).x);
  EXPECT_TRUE(qvtest::SaveScreenshot(frame, "session", "services", "longest-group-text"));

  // Close on a shown window leaves the duplex/cover constraints suspended;
  // on a hidden one it puts them back in force.
  Model().SetCurrentValue(L"*ZQMMCover", L"Front");
  Model().LinkOptionConstraint(L"*ZQDuplex", L"*ZQMMCover", true);
  {
    MainWindowDouble window(*session, *frame);
    session->Close();
  }
  EXPECT_FALSE(DuplexRefused());
  frame->Hide();
  qvtest::PumpEventsInAnyLoop();
  {
    MainWindowDouble window(*session, *frame);
    session->Close();
  }
  EXPECT_TRUE(DuplexRefused());
  frame->Destroy();
  qvtest::PumpEventsInAnyLoop();
}

}  // namespace
