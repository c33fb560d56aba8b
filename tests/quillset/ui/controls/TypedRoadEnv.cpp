/*
 * Puts a printer description and matching host job into a session, runs the modal window over it
 * and reads the job back. Begin has to succeed before Show, Tab or HostJob, because it sets the
 * server pointer and session slot they work through. Window input runs inside the callback given
 * to Show, the span in which `answers` exists.
 */
#include "tests/quillset/ui/controls/TypedRoadEnv.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include "quillset/ui/mainwindow/QVToolStrip.h"
#include "quillset/uitext/LanguageFolders.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostJob.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace typedroad {

KeyValuePairList DriverJob(const std::string& text) {
  return qvtest::ToKeyValues(qvtest::HostJob(text, qvtest::DemoDriverSettings(false)));
}

void TypedRoad::SetUp() {
  OnlineServerTest::SetUp();
  // The folder setting is shared by the whole process, so the old value is kept for TearDown to
  // put back.
  m_previousUserData = GetLanguageFolders().userDataFolder;
  GetLanguageFolders().userDataFolder = m_user.Path();
  // The record starts zeroed and the copy stops one byte short, so the title stays terminated.
  std::strncpy(m_record.title, "Brochure - job settings", sizeof m_record.title - 1);
  m_record.flags = QV_JOB_UNIT_MM;
}

void TypedRoad::TearDown() {
  // Undone in reverse order: session, then server, then the copy it was started from. The slot is
  // still -1 if Begin stopped early.
  if (m_slot >= 0) GetCtrlData().DeleteSession(m_slot);
  qvtest::PumpEvents();
  if (m_server) Remove(m_index);
  m_demo.reset();
  GetLanguageFolders().userDataFolder = m_previousUserData;
  OnlineServerTest::TearDown();
}

bool TypedRoad::Begin(const std::string& ppd, const std::string& extraLines) {
  m_demo = std::make_unique<sdmtest::DemoCopy>("192.168.10.93");
  std::string text = qvtest::ReadFile(qvtest::Fixture("servers/demo/ppd/demo.ppd"));
  if (!ppd.empty()) {
    // The same text goes to the device and into DriverJob, so the job's defaults match the
    // printer. `extraLines` counts only with a named `ppd`.
    text = qvtest::ReadFile(qvtest::Fixture(wxString::FromUTF8(ppd.c_str()))) + extraLines;
    m_demo->Write("ppd/fixture.ppd", text);
    m_demo->EditDevice([](Json::Value& device) { device["ppd"] = "ppd/fixture.ppd"; });
  }
  m_server = StartServer(*m_demo, SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS, m_table,
                         m_sdm, m_index);
  if (!m_server) return false;
  KeyValueArray* pairs = nullptr;
  qvmgr::KeyValueVectorToSdmArray(DriverJob(text), &pairs);
  const int slot = GetCtrlData().FindFreeSessionSlot();
  // The job is filed under the free slot before the session begins; HostJob later reads it by the
  // slot BeginSession returns.
  m_server->AddJob(slot, pairs, nullptr);
  zqsdm::SDMFreeTyped(pairs);
  int mode = QV_HOST_DRIVER;
  m_slot = GetCtrlData().BeginSession(m_index, &mode);
  if (m_slot < 0) return false;
  InstallMainUIFactory();
  GetCtrlData().PrepareSession(m_slot, &m_record, false);
  return true;
}

int TypedRoad::Show(const std::function<void()>& inWindow) {
  // Set up first, since ShowSessionDialog returns only once the window has closed.
  qvtest::NextModalStep step([this, inWindow] {
    // Every question the window asks is answered on the screen, to its end.
    answers = std::make_unique<qvtest::ScreenAnswers>();
    inWindow();
    // The person leaves the window by Escape, which cancels it; a window that
    // stays is a failure, ended so that nothing hangs.
    qvtest::LeaveByEscape(Window(), ID_DIALOG_CANCEL);
  });
  // Starts as 1, the value the tests expect for a cancelled window; OK gives 0.
  int shown = 1;
  GetCtrlData().ShowSessionDialog(m_slot, &m_record, nullptr, &shown, nullptr);
  answers.reset();
  return shown;
}

std::map<std::string, std::string> TypedRoad::HostJob() {
  QVChar16* id = nullptr;
  KeyValueArray* pairs = nullptr;
  m_server->GetJobKeyValues(m_slot, &id, &pairs);
  std::map<std::string, std::string> out;
  if (pairs)
    for (const auto& p : zqsdm::FromKeyValueArray(pairs)) out[U(p.key)] = U(p.value);
  zqsdm::SDMFreeTyped(pairs);
  zqsdm::SDMFreeTyped(id);
  return out;
}

wxWindow* TypedRoad::Tab(const String& group) {
  QVFrame* frame = Frame();
  if (!frame) return nullptr;
  const int tab = frame->FindTabIndex(group);
  if (tab < 0) return nullptr;
  if (wxDialog* window = Window()) {
    // Scaled for the display: at 200% this is 1800 by 1960 pixels.
    const wxSize size = window->FromDIP(wxSize(900, 980));
    if (window->GetSize() != size) {
      window->SetSize(size);
      window->Move(10, 10);
      qvtest::PumpUntil([&] { return window->IsShownOnScreen(); }, 3000);
      qvtest::PumpEvents();
    }
  }
  wxButton* tool = frame->GetToolStrip()->GetTool(tab);
  if (frame->GetCurrentTab() != tab && tool) {
    qvtest::PumpUntil([&] { return tool->IsShownOnScreen(); }, 3000);
    // On its face, clear of the menu arrow.
    qvtest::ClickOn(tool, wxPoint(8, tool->GetClientSize().y / 2));
  }
  qvtest::PumpUntil([&] { return frame->GetCurrentTab() == tab; }, 3000);
  return frame->GetCurrentTab() == tab ? frame->GetPage(tab) : nullptr;
}

}  // namespace typedroad
