// The session the colour and colour-group tests work in: the fake server on
// a description, its jobs, a session of the host kind registered under a
// slot, the description's defaults as the jobs' values and a stand-in for
// the main window; and the makers the windows libraries install, put back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"

namespace colourtest {

// `control` registered with `container` and put in its sizer, loaded, and
// shown in `top` (at `dipSize` when given).
template <class Control>
Control* PlaceControl(QVUIContainer* container, wxFrame* top, Control* control, wxSize dipSize = wxDefaultSize) {
  if (!control) return nullptr;
  container->Register(control);
  container->GetSizer()->Add(control, 0, wxALL, 10);
  control->LoadValue();
  if (dipSize != wxDefaultSize) top->SetSize(top->FromDIP(dipSize));
  top->Layout();
  top->Show();
  qvtest::PumpEvents();
  return control;
}

// The makers of the feature groups, tab pages and control kinds, back to none.
inline void ResetWindowMakers() {
  for (int kind = 0; kind < 32; ++kind) SetFeatureGroupMaker(kind, nullptr);
  for (qvmain::PageClass c : {qvmain::PageClass::Color, qvmain::PageClass::Image, qvmain::PageClass::Colorant,
                              qvmain::PageClass::Workflow})
    SetPageMaker(c, nullptr);
  for (uint32_t kind : {18u, 26u, 66u}) SetSettingControlMaker(kind, nullptr);
}

class ColourSessionTest : public sessiontest::SessionTest {
 protected:
  // `extra`: lines added to the description; the jobs all selected.
  void OpenSession(int instance, const std::string& ppd, int mode = sessiontest::kModeOPD,
                   const std::string& extra = std::string(), int jobs = 1, bool driverScope = false) {
    m_instance = instance;
    StartServer(ppd, driverScope, extra);
    for (int i = 0; i < jobs; ++i) jobRecords.push_back(AddServerJob({}));
    session = Open(mode);
    GetCtrlData().RegisterUISession(instance, session.get());
    StartJobs(*session);
    TakeDescriptionDefaults();
    window = std::make_unique<sessiontest::MainWindowDouble>(*session, frameDouble);
  }
  void TearDown() override {
    if (top) top->Destroy();
    top = nullptr;
    qvtest::PumpEvents();
    ResetWindowMakers();
    window.reset();
    if (m_instance >= 0) GetCtrlData().RegisterUISession(m_instance, nullptr);
    session.reset();
    sessiontest::SessionTest::TearDown();
  }
  // The page the tab container makes for the pane, built and shown in `top`.
  QVGroupPanel* ShowPage(const wchar_t* pane, const wchar_t* title) {
    QVGroupContainer tabs(m_instance);
    QVGroupPanel* page = tabs.CreatePanel(top, StringPair(pane, title));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    top->SetSizer(sizer);
    page->BuildPage();
    top->Layout();
    top->Show();
    qvtest::PumpEvents();
    return page;
  }
  // A person's click at the left of a radio button or check box.
  // The model's value; its mark of a text never set as empty.
  std::string V(const wchar_t* key) {
    const String value = Value(key);
    return IsEmptyString(value) ? std::string() : std::string(value.utf8_str());
  }
  bool ModelEnabled(const wchar_t* key) {
    bool enabled = false;
    Model().IsEnabled(key, enabled);
    return enabled;
  }

  std::vector<QVJob*> jobRecords;  // the server's jobs
  std::unique_ptr<QVUISession> session;
  sessiontest::FrameDouble frameDouble;
  std::unique_ptr<sessiontest::MainWindowDouble> window;
  wxFrame* top = nullptr;
  int m_instance = -1;
};

// The colour-management routes have no road a person takes: the mode
// controls keep both their buttons hidden. A route is started as its hidden
// button's own press, and only while that button is enabled (a disabled
// button never runs); what it opens is then used with real input. False,
// nothing started, for a disabled button.
inline bool PressHiddenRouteButton(wxButton* button) {
  if (!button || !button->IsEnabled()) return false;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  return true;
}

}  // namespace colourtest
