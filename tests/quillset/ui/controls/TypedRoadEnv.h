// The job-settings window over the simulated server as a driver host opens
// it, for one printer description: a copy of the demo server whose device
// carries that description, the host's job (the description's defaults and
// the driver's own settings) handed in, the session begun and prepared as
// the exports do, and the window shown modally while a step drives it with
// real keys and clicks. The job is read as the host reads it back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <wx/dialog.h>

#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/support/GuiTest.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"

#define QV2_BUILDING_LIBRARY
#include "qv2/qv2.h"

// The composition root of the exports: every window behind its seam.
void InstallMainUIFactory();

namespace typedroad {

inline std::string U(const String& s) { return std::string(s.utf8_str()); }

// The job a driver host hands in: the description's defaults, then the
// driver's own settings.
KeyValuePairList DriverJob(const std::string& ppdText);

class TypedRoad : public sdmtest::OnlineServerTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The demo server copy whose first device carries the fixture description
  // (`ppd` under tests/fixtures; empty: the demo's own; `extraLines`
  // added to it), connected; the host's job handed in; the session begun
  // and prepared.
  bool Begin(const std::string& ppd = std::string(), const std::string& extraLines = std::string());
  // The window shown modally as the host shows it; `inWindow` runs inside
  // its loop, and a window it leaves open is cancelled. The window's answer.
  // Meanwhile every box is answered on the screen by `answers`.
  int Show(const std::function<void()>& inWindow);
  std::unique_ptr<qvtest::ScreenAnswers> answers;
  // The job's settings as the host reads them back (keys with their "*").
  std::map<std::string, std::string> HostJob();

  QVUISession* S() { return GetCtrlData().GetSession(m_slot); }
  ZQControlInfo& M() { return *S()->GetControlInfo(); }
  QVFrame* Frame() { return dynamic_cast<QVFrame*>(S()->GetUIManager()->GetMainUI()); }
  wxDialog* Window() {
    QVFrame* frame = S() ? Frame() : nullptr;
    return frame ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(frame)) : nullptr;
  }
  // The tab of the group, chosen by its tool; the window made tall enough
  // that the page's controls are in sight.
  wxWindow* Tab(const String& group);

 private:
  qvtest::TempDir m_user;
  wxString m_previousUserData;
  std::unique_ptr<sdmtest::DemoCopy> m_demo;
  sdmtest::Table m_table{25};
  sdmtest::Session m_sdm;
  uint64_t m_index = 0;
  int m_slot = -1;
  QVServer* m_server = nullptr;
  QVJobRecord m_record{};
};

}  // namespace typedroad
