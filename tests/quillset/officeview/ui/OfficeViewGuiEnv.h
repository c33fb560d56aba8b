// The office view's window tests' fixture: the office view's files with the
// pictures of the library beside them, the frame in a top-level window,
// question boxes answered on the screen and recorded; and a step that drives a modal dialog from
// inside its loop (qvtest::DialogStep).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "tests/quillset/officeview/model/OfficeTestEnv.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/ui/OfficeDriverPanel.h"
#include "quillset/officeview/ui/QVOfficeFrame.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"

namespace {

const char* const kViewNames[] = {"presets", "preset_settings", "user_authentication", "about", "preferences", "tools"};

// The office view's files with the pictures of the library beside them.
class OfficeViewTest : public officetest::OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    loadConfiguration = false;  // the frame reads the files (Open)
    // The fixture's folder copied whole, its library folder with the pictures.
    const wxString root = qvtest::Fixture("officeview");
    wxArrayString fixtures;
    wxDir::GetAllFiles(root, &fixtures);
    for (const wxString& f : fixtures) {
      const wxString to = m_folder.Path() + f.Mid(root.length());
      wxFileName::Mkdir(wxFileName(to).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
      wxCopyFile(f, to);
    }
    const wxString lib = m_folder.Path() + "/lib";
    wxFileName::Mkdir(lib + "/Resources/officeResource", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxArrayString files;
    wxDir::GetAllFiles(QV_OFFICE_RESOURCES_DIR, &files, "*.png");
    for (const wxString& f : files) wxCopyFile(f, lib + "/Resources/officeResource/" + wxFileName(f).GetFullName());
    SetModuleFolder(lib);
    // The sessions' own answers taken away: each question shows as a box.
    m_onScreen = std::make_unique<qvtest::BoxesOnScreen>();
  }
  void TearDown() override {
    if (top) top->Destroy();
    qvtest::PumpEvents();
    m_onScreen.reset();
    OfficeTest::TearDown();
  }
  // The office frame in a top-level window, laid out and shown.
  QVOfficeFrame* Open() {
    top = new wxFrame(nullptr, wxID_ANY, "Tolva Brisk Driver", wxDefaultPosition, wxSize(760, 520));
    auto* frame = new QVOfficeFrame(0, top);
    const int32_t kind = kHostDorAZ;
    EXPECT_EQ(frame->BuildLayout(&kind), kMainUIReady);
    top->Show();
    top->Raise();
    qvtest::PumpEvents();
    return frame;
  }
  static int ShownView(OfficeDriverPanel* panel) {
    int shown = -1;
    for (int v = 0; v <= 5; ++v)
      if (panel->GetPage(v)->IsShown() && (v != 1 || shown != 0)) shown = v;
    return shown;
  }
  static int CheckedView(OfficeDriverPanel* panel) {
    for (int v = 0; v <= 5; ++v)
      if (panel->GetNavigationPanel()->GetButton(v)->GetValue()) return v;
    return -1;
  }
  // A click in the middle of the window, with the mouse.
  static void Click(wxWindow* window) {
    qvtest::ClickOn(window);
    qvtest::PumpEventsInAnyLoop();
  }

  wxFrame* top = nullptr;
  // Every question box answered on the screen, with promptAnswer.
  qvtest::StandingBoxAnswer screen{wxNO};
  std::vector<wxString>& prompts = screen.texts;
  int& promptAnswer = screen.answer;

 private:
  qvtest::TempDir m_folder;
  std::unique_ptr<qvtest::BoxesOnScreen> m_onScreen;
};

using qvtest::DialogStep;

}  // namespace
