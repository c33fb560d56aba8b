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
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIScale.h"
#include "quillset/uibase/controls/ComboEx.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/ReaderWalk.h"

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
  // The host's OK: Term2 hands the window's settings to the job, then the
  // host ends the panel and its window; the job as the host reads it then.
  JobMap HandBack() {
    EXPECT_EQ(::Term2(record), 1);
    frame = nullptr;
    const JobMap job = HostJob();
    EXPECT_EQ(::Term(record), 1);
    record = nullptr;
    host->Destroy();
    host = nullptr;
    qvtest::PumpEventsInAnyLoop();
    return job;
  }
  // The shown setting control of the key on the current tab.
  QVUIBase* ControlOf(const wchar_t* key) {
    std::vector<QVUIBase*> controls;
    FindAll(frame->GetCurrentPage(), controls);
    for (QVUIBase* b : controls)
      if (b->GetKey() == key && b->IsShownOnScreen()) return b;
    return nullptr;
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

// The Layout tab's Duplex list in the host's window (the extended combo of
// this host), as a person uses it with keys and a screen reader: the tab's
// lists told with the values they show, the Duplex list reached by Tab,
// opened by Alt+Down, read over the bus by its label with each row once
// and the job's one chosen; the highlight moved by Down. Enter takes that
// row, which the host reads after its OK; Escape closes the list and the job
// stays as a window left untouched hands it back.
TEST_F(EmbeddedRoad, TheDuplexListOpensByKeysAndAReaderReadsItsRows) {
  QVJobRecord job{};
  std::strncpy(job.title, "Brochure - job settings", sizeof job.title - 1);
  job.flags = QV_JOB_UNIT_MM;
  const std::vector<wxString> rows = {"Off", "Long Edge", "Short Edge"};
  enum class Step { Untouched, Escape, DownAndEnter };
  auto run = [&](Step step) {
    qvtest::FatalCriticals session;
    HandIn(DriverJob());
    frame = Embed(job);
    if (!frame) {
      ADD_FAILURE() << "no embedded window";
      return JobMap();
    }
    EXPECT_TRUE(qvtest::ActivateWindow(frame));
    EXPECT_TRUE(ClickTab(L"KDLayout"));
    auto* duplex = dynamic_cast<QVUIComboBox*>(ControlOf(L"*ZQDuplex"));
    auto* box = duplex ? dynamic_cast<CNComboBoxEx*>(duplex->GetInnerBox()) : nullptr;
    if (step != Step::Untouched && box) {
      ComboBoxEx* face = box->GetCombo();
      if (step == Step::Escape) EXPECT_TRUE(qvtest::CheckToldOverTheBus(frame));
      EXPECT_TRUE(qvtest::TabTo(face));
      qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
      EXPECT_TRUE(qvtest::PumpUntil([&] { return face->IsPopupShown(); }, 4000)) << "Alt+Down opens the list";
      EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Duplex", rows, 0));
      qvtest::PressKey(WXK_DOWN);
      qvtest::PumpEventsInAnyLoop();
      EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Duplex", rows, 1));
      if (step == Step::DownAndEnter)
        EXPECT_TRUE(qvtest::SaveScreenshot(face->GetPopupWindow(), "host", "doraz-duplex", "open"));
      qvtest::PressKey(step == Step::Escape ? WXK_ESCAPE : WXK_RETURN);
      EXPECT_TRUE(qvtest::PumpUntil([&] { return !face->IsPopupShown(); }, 4000));
      qvtest::PumpEventsInAnyLoop();
      EXPECT_EQ(wxWindow::FindFocus(), face) << "the keyboard is back on the list's face";
      EXPECT_EQ(qvtest::Shown(duplex), rows[step == Step::Escape ? 0 : 1]);
      if (step == Step::DownAndEnter) EXPECT_TRUE(qvtest::SaveScreenshot(duplex, "host", "doraz-duplex", "chosen"));
    } else if (step != Step::Untouched) {
      ADD_FAILURE() << "no extended Duplex list on the Layout tab";
    }
    return HandBack();
  };
  const JobMap untouched = run(Step::Untouched);
  ASSERT_EQ(untouched.at("ZQDuplex"), "None");
  EXPECT_EQ(Changes(untouched, run(Step::Escape)), std::vector<std::string>()) << "Escape";
  EXPECT_EQ(Changes(untouched, run(Step::DownAndEnter)), std::vector<std::string>{"ZQDuplex: None -> DuplexNoTumble"})
      << "Down and Enter";
}

}  // namespace hostroad
