// The controls' test session with the choice, number and field settings
// added to the demo description.
#pragma once

#include "tests/quillset/ui/controls/UiControlsEnv.h"

namespace uictest {

class ChoiceTest : public ControlsTest {
 protected:
  QVUISession& StartChoices(int mode, int jobs = 0, const std::vector<KeyValuePairList>& jobSettings = {}) {
    StartServer("servers/demo/ppd/demo.ppd", false,
                DemoExtraLines() + qvtest::ReadFile(qvtest::Fixture("uicontrols/choices.ppd")));
    for (int i = 0; i < jobs; ++i)
      AddServerJob(i < int(jobSettings.size()) ? jobSettings[i] : KeyValuePairList(), L"job" + IntToString(i));
    m_session = Open(mode);
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    m_window = std::make_unique<sessiontest::MainWindowDouble>(*m_session, frame);
    if (jobs) StartJobs(*m_session);
    return *m_session;
  }
};

}  // namespace uictest
