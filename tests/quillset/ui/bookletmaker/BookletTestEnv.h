// What the booklet window tests share: a session of one job on a booklet
// description, started from every default of the description, and a
// person's choices in a type list and in a setting-bound combo box.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/choice.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/Combo.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace bookletinput {

// Every setting takes the description's default.
inline void SetAllDefaults(ZQControlInfo& model) {
  std::vector<String> keys;
  model.GetAllKeys(keys, false);
  for (const String& key : keys) {
    String value;
    if (model.GetPPDDefault(key, value) >= 0 && !value.empty()) model.SetCurrentValue(key, value);
  }
}

// A selection in a list as a person makes it: the list reached by Tab (which
// scrolls it into view), a click opens it, the keys walk to the entry and
// take it (what the page then makes of the choice is the caller's to check).
inline void Choose(wxChoice* choice, int index) {
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(choice)) << index;
  qvtest::ChooseEntry(choice, index);
  qvtest::PumpEvents();
}

// A session of jobs (one by default, each with its job entry) on the
// description with the lines added, all selected and at the description's
// defaults, the booklet controls installed.
class BookletSessionTest : public sessiontest::SessionTest {
 protected:
  void OpenBookletJob(int instance, const std::string& ppd, const std::string& extraLines,
                      const std::vector<KeyValuePairList>& jobs = {KeyValuePairList()}) {
    StartServer(ppd, driverScope, extraLines);
    std::vector<int> selected;
    for (const KeyValuePairList& entry : jobs) {
      AddServerJob(entry, L"job" + std::to_wstring(selected.size()));
      selected.push_back(int(selected.size()));
    }
    session = Open(sessiontest::kModeOPD);
    session->SetSessionIndex(instance);
    GetCtrlData().RegisterUISession(instance, session.get());
    window = std::make_unique<sessiontest::MainWindowDouble>(*session, frameDouble);
    StartJobs(*session);
    SetAllDefaults(Model());
    Model().SetSelectedJobs(selected);
    Model().MergeSelectedJobValues();
    InstallBookletControls();
  }
  // The test's top window goes first, then the session.
  void CloseBookletJob(int instance, wxWindow* top) {
    if (top) top->Destroy();
    qvtest::PumpEvents();
    window.reset();
    GetCtrlData().RegisterUISession(instance, nullptr);
    session.reset();
  }

  // A driver's description: its print size is the page-size key.
  bool driverScope = false;
  std::unique_ptr<QVUISession> session;
  sessiontest::FrameDouble frameDouble;
  std::unique_ptr<sessiontest::MainWindowDouble> window;
};

}  // namespace bookletinput
