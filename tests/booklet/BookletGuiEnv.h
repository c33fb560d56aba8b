// The booklet window tests' session: the tests' own booklet description at
// booklet-maker version 40 or 30, one job from the description's defaults,
// a main-window double and the booklet controls installed; and a choice
// made by keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quillset/dllapi1_1/QVCtrlData.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/Combo.h"
#include "session/SessionTestEnv.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"

namespace bookletgui {

class BookletSessionTest : public sessiontest::SessionTest {
 protected:
  void StartBooklet(int version, int instance) {
    const std::string line = version >= 40 ? "*%ZqnSpecialOption *ZQBookPBVer 4.0\n"
                                           : "*%ZqnSpecialOption *BookletMaker3 True\n";
    StartServer("booklet/booklet.ppd", false, line);
    AddServerJob(KeyValuePairList(), L"job0");
    session = Open(sessiontest::kModeOPD);
    session->SetSessionIndex(instance);
    GetCtrlData().RegisterUISession(instance, session.get());
    window = std::make_unique<sessiontest::MainWindowDouble>(*session, frameDouble);
    StartJobs(*session);
    // The job starts from the description's defaults.
    std::vector<String> keys;
    Model().GetAllKeys(keys, false);
    for (const String& key : keys) {
      String value;
      if (Model().GetPPDDefault(key, value) >= 0 && !value.empty()) Model().SetCurrentValue(key, value);
    }
    Model().SetSelectedJobs({0});
    Model().MergeSelectedJobValues();
    InstallBookletControls();
  }
  // After the test's windows are gone, before SessionTest::TearDown.
  void EndBooklet(int instance) {
    window.reset();
    GetCtrlData().RegisterUISession(instance, nullptr);
    session.reset();
  }

  std::unique_ptr<QVUISession> session;
  sessiontest::FrameDouble frameDouble;
  std::unique_ptr<sessiontest::MainWindowDouble> window;
};

// Alt+Down opens the list, Home and Down reach the item, Return takes it.
inline void ChooseWithKeys(QVUIComboBox* control, const wxString& text) {
  ASSERT_NE(control, nullptr);
  CNComboBox* box = control->GetComboBox();
  ASSERT_NE(box, nullptr);
  const int index = box->FindString(text);
  ASSERT_GE(index, 0) << text;
  ASSERT_TRUE(qvtest::FocusWithKeyboard(box->GetTextArrow()));
  qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return box->IsPopupShown(); }, 2000));
  qvtest::PressKey(WXK_HOME);
  for (int i = 0; i < index; ++i) qvtest::PressKey(WXK_DOWN);
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !box->IsPopupShown(); }, 2000));
  qvtest::PumpEventsInAnyLoop();
}

}  // namespace bookletgui
