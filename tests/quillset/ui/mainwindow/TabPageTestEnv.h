// A fixture for one tab page of the main window: the window's factory and
// the Details and Layout tabs installed, a session registered under its own
// instance, the window opened through the UI manager, shown and the tab
// selected; all of it put back after the case.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/tabs/QVDetailsTab.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/SummaryPage.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ModelAccess.h"

namespace tabtest {

class TabPageTest : public sessiontest::SessionTest {
 protected:
  explicit TabPageTest(int instance) : m_instance(instance) {}
  void SetUp() override {
    sessiontest::SessionTest::SetUp();
    m_previousFactory = GetMainUIFactory();
    InstallMainWindowFactory(L"");
    InstallDetailsTab();
  }
  void TearDown() override {
    if (m_session) m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(m_instance);
    m_session.reset();
    SetMainUIFactory(m_previousFactory);
    SetPageMaker(qvmain::PageClass::Details, &NewSummaryPage);
    SetPageMaker(qvmain::PageClass::Layout, nullptr);
    QVUIPopup::SetContentFactory(nullptr);
    sessiontest::SessionTest::TearDown();
  }
  // The session in `mode`, registered, its jobs started when there are any.
  void OpenSession(int mode, int jobs) {
    m_session = sessiontest::SessionTest::Open(mode);
    m_session->SetSessionIndex(m_instance);
    GetCtrlData().RegisterUISession(m_instance, m_session.get());
    if (jobs) StartJobs(*m_session);
  }
  // The main window through the UI manager; its answer.
  int OpenWindow() {
    QVUIManager& manager = *m_session->GetUIManager();
    const int result = manager.OpenMainUI(m_instance, "Job settings", nullptr, nullptr, false);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    return result;
  }
  // The window shown at `size` and the tab of `key` selected: its page.
  wxWindow* ShowTab(const wchar_t* key, const wxSize& size) {
    if (!dialog || !frame) return nullptr;
    dialog->SetSize(dialog->FromDIP(size));
    dialog->Move(20, 20);
    dialog->Show();
    dialog->Raise();
    qvtest::PumpEvents();
    const int tab = frame->FindTabIndex(key);
    if (tab < 0) return nullptr;
    frame->SelectTab(tab);
    qvtest::PumpEventsInAnyLoop();
    return frame->GetPage(tab);
  }
  ZQControlInfo& M() { return qvtest::EditModel(*m_session); }
  QVUISession& Session() { return *m_session; }

  QVFrame* frame = nullptr;
  QVDialogBox* dialog = nullptr;

 private:
  const int m_instance;
  std::unique_ptr<QVUISession> m_session;
  QVMainUIFactory* m_previousFactory = nullptr;
};

}  // namespace tabtest
