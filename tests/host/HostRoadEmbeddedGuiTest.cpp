// The main window embedded in a window of the host's own (Init, Init2, Run,
// Term2, Term), in the test's process: what the person left on screen is
// what the host reads after Term2. Real input only, every question answered
// on its box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include "tests/support/RoadEnv.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIScale.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "tests/support/HostRoadKit.h"

// Last: the X11 headers' macros.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace hostroad {

using qvtest::AsHandedIn;
using qvtest::ButtonLabelled;
using qvtest::ChangedKeys;
using qvtest::Changes;
using qvtest::DriverJob;
using qvtest::FindAll;
using qvtest::FindFirst;
using qvtest::HostRoad;
using qvtest::JobMap;
using qvtest::NextDialog;
using qvtest::TextPairs;
using qvtest::U;

namespace {

std::string AsUtf8(const wxString& s) { return std::string(s.utf8_str()); }

::Window XidOf(wxWindow* window) {
  GdkWindow* own = gtk_widget_get_window(static_cast<GtkWidget*>(window->GetHandle()));
  return own && gdk_window_ensure_native(own) ? gdk_x11_window_get_xid(own) : 0;
}

// The main window embedded in an area of a host window of the test's own
// (Init, Init2, Run in host mode 6); the frame once it is built.
class EmbeddedRoad : public HostRoad {
 protected:
  QVFrame* Embed(const QVJobRecord& job) {
    host = new wxFrame(nullptr, wxID_ANY, "Host window");
    area = new wxPanel(host, wxID_ANY, wxDefaultPosition, wxSize(900, 900));
    host->SetClientSize(900, 900);
    host->Show();
    qvtest::PumpEventsInAnyLoop();
    record = ::Init();
    if (!record || ::Init2(record, XidOf(area)) != 1) return nullptr;
    int32_t result = 9;
    if (::Run(record, Server(), &job, QV_HOST_EMBEDDED, nullptr, &result) != 1) return nullptr;
    QVFrame* found = nullptr;
    qvtest::PumpUntil(
        [&] {
          for (wxWindow* top : wxTopLevelWindows)
            if (top != host && (found = FindFirst<QVFrame>(top))) return found->IsShownOnScreen();
          return false;
        },
        8000);
    return found;
  }
  void TearDown() override {
    if (record) {
      ::Term2(record);
      ::Term(record);
    }
    if (host) host->Destroy();
    qvtest::PumpEventsInAnyLoop();
    HostRoad::TearDown();
  }
  QVHostRecord* record = nullptr;
  wxFrame* host = nullptr;
  wxPanel* area = nullptr;
};

}  // namespace

// A percentage typed over the Layout tab's scale field and left there, the
// field still holding the focus: Term2 alone hands it to the job, as the
// host reads it then. A percentage the field would refuse is not taken and
// nothing is asked: the job keeps its own.
TEST_F(EmbeddedRoad, TermTwoHandsOnAPercentageStillBeingTyped) {
  const struct {
    const char* typed;
    const char* held;
  } cases[] = {{"150", "150"}, {"10", "ZQScaleDEF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    HandIn(DriverJob());
    ASSERT_EQ(HostJob().at("ZQScale"), "ZQScaleDEF");
    QVJobRecord job{};
    std::strncpy(job.title, "Brochure - job settings", sizeof job.title - 1);
    job.flags = QV_JOB_UNIT_MM;
    frame = Embed(job);
    ASSERT_NE(frame, nullptr) << "no embedded window";
    ASSERT_TRUE(qvtest::ActivateWindow(frame));
    ASSERT_TRUE(ClickTab(L"KDLayout"));
    std::vector<QVUIScale*> scales;
    FindAll(frame->GetCurrentPage(), scales);
    ASSERT_FALSE(scales.empty());
    ASSERT_TRUE(qvtest::TabTo(scales.front()->GetSpin()));
    qvtest::TypeOver(c.typed);
    qvtest::PumpEventsInAnyLoop();
    qvtest::BoxAnswers answers;
    EXPECT_EQ(::Term2(record), 1);
    EXPECT_TRUE(answers.texts.empty()) << AsUtf8(answers.texts.front());
    frame = nullptr;
    EXPECT_EQ(HostJob().at("ZQScale"), c.held);
    EXPECT_EQ(::Term(record), 1);
    record = nullptr;
    host->Destroy();
    host = nullptr;
    qvtest::PumpEventsInAnyLoop();
  }
}

}  // namespace hostroad
