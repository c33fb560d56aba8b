// The main window over a job as the simulated demo server hands it in: the
// server data of a copy of the demo server started through SDMInitialize
// with a guest login, the server record's start-up, its held job added with
// the attributes the server gives it, and a settings session prepared as the
// registry prepares one (its full start, LoadJobSettings), nothing seeded.
// The window is opened through the UI manager with the window library's
// factory; question boxes are answered on the screen and recorded.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>

#include "framework/DialogResult.h"
#include "quillset/uitext/LanguageFolders.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/dllapi1_1/QVMinimalMainUI.h"
#include "quillset/ui/mainwindow/MainWindowFactory.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/SummaryPage.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/ui/mainwindow/QVToolStrip.h"
#include "quillset/registry/QVCtrlData.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"

namespace serverroad {

class ServerRoadWindow : public sdmtest::OnlineServerTest {
 protected:
  static constexpr int kInstance = 7;  // one of the registry's ten session slots

  void SetUp() override {
    sdmtest::OnlineServerTest::SetUp();
    m_previousUserData = GetLanguageFolders().userDataFolder;
    GetLanguageFolders().userDataFolder.clear();
    // The windows behind their seams as the library's composition root puts
    // them: the main window, its tabs, feature groups and dialogs.
    m_previousFactory = GetMainUIFactory();
    SetMainUIFactory(nullptr);
    InstallMainUIFactory();
  }
  void TearDown() override {
    if (m_session && m_session->GetUIManager()) m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kInstance);
    m_session.reset();
    if (m_server) Remove(m_index);
    m_sdm.reset();
    m_table.reset();
    m_demo.reset();
    SetMainUIFactory(m_previousFactory);
    SetPageMaker(qvmain::PageClass::Details, &NewSummaryPage);
    SetPageMaker(qvmain::PageClass::Layout, nullptr);
    QVUIPopup::SetContentFactory(nullptr);
    GetLanguageFolders().userDataFolder = m_previousUserData;
    sdmtest::OnlineServerTest::TearDown();
  }

  // The demo copy at `address` started for a guest, its held job "1001"
  // handed in with the server's own attributes (and `attributes`, keys
  // without their "*") unless handJobIn is off; false (with a failure) when
  // a step fails.
  bool StartServerRoad(const std::string& address, const KeyValuePairList& attributes = {}) {
    m_demo = std::make_unique<sdmtest::DemoCopy>(address);
    if (beforeStart) beforeStart(*m_demo);
    m_table = std::make_unique<sdmtest::Table>(25);
    m_sdm = std::make_unique<sdmtest::Session>();
    SDMConnectParams p = sdmtest::Params(m_demo->Address(), Folder(),
                                         SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS,
                                         "Guest", "");
    SDMInitStatus status{};
    EXPECT_EQ(SDMInitialize(&p, m_table->table, &status, &m_sdm->handle), 0);
    if (!m_sdm->handle) return false;
    EXPECT_TRUE(sdmtest::WaitFor([&] { return __atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0; }));
    EXPECT_EQ(status.progress, 100);
    if (status.progress != 100) return false;
    m_index = Add(m_table->table);
    m_server = GetServerManager().GetServer(m_index);
    EXPECT_NE(m_server, nullptr);
    if (!m_server || !m_server->RunInitInfo()) return false;
    if (!handJobIn) return true;
    KeyValuePairList handed{StringPair(L"ID", L"1001"), StringPair(L"pdl", L"pdf"),
                            StringPair(L"title", L"Annual report")};
    handed.insert(handed.end(), attributes.begin(), attributes.end());
    KeyValueArray* array = nullptr;
    qvmgr::KeyValueVectorToSdmArray(handed, &array);
    int32_t job = -1;
    m_server->AddJob(0, array, &job);
    zqsdm::SDMFreeTyped(array);
    EXPECT_EQ(job, 0);
    return job == 0;
  }

  // What a host hands in beside the job: its hidden settings (keys without
  // their "*").
  void HandInHiddenKeys(const std::vector<std::string>& keys) {
    KeyValuePairList pairs;
    for (const std::string& key : keys) pairs.push_back(StringPair(wxString::FromUTF8(key.c_str()), String()));
    KeyValueArray* array = nullptr;
    qvmgr::KeyValueVectorToSdmArray(pairs, &array);
    m_server->SetJobHiddenKeys(array, 0);
    zqsdm::SDMFreeTyped(array);
  }
  // The job's hidden or locked tabs as the host reads them back.
  std::vector<std::string> JobTabs(bool hidden) {
    KeyValueArray* array = nullptr;
    if (hidden)
      m_server->GetJobHiddenTabs(0, &array);
    else
      m_server->GetJobLockedTabs(0, &array);
    KeyValuePairList pairs;
    qvmgr::AppendKeyValueArray(array, pairs);
    zqsdm::SDMFreeTyped(array);
    std::vector<std::string> tabs;
    for (const StringPair& p : pairs) tabs.push_back(std::string((p.key.empty() ? p.value : p.key).utf8_str()));
    return tabs;
  }
  // A session of the host mode over the handed-in job, prepared as the
  // registry prepares one.
  void PrepareRoadSession(int mode) {
    m_session = std::make_unique<QVUISession>(m_server, &mode, 0, L"online");
    EXPECT_TRUE(m_session->IsUsable());
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    GetCtrlData().PrepareSession(kInstance, nullptr, false);
  }
  // ... and its window opened (prepared, not yet shown).
  int OpenWindow(int mode) {
    PrepareRoadSession(mode);
    QVUIManager& manager = *m_session->GetUIManager();
    const int result = manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false);
    frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
    dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
    return result;
  }
  // The window as the host opens it (QV1_1OpenUI): modal, `step` run inside
  // its loop with `frame` and `dialog` set; what the session answers the
  // host (0 after OK, which saved the jobs).
  int32_t RunHostWindow(const std::function<void()>& step) {
    qvtest::NextModalStep run([&] {
      QVUIManager& manager = *m_session->GetUIManager();
      frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
      dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
      if (frame && dialog) step();
      // A window the step left open fails the test, and is cancelled so
      // that nothing hangs.
      if (dialog) qvtest::ClosesOrFails(dialog, "the window stayed open after the step", ID_DIALOG_CANCEL);
    });
    return m_session->OpenUI(kInstance, "Job settings", nullptr, nullptr, nullptr);
  }
  void ShowAt(const wxSize& size) {
    ASSERT_NE(dialog, nullptr);
    dialog->SetSize(dialog->FromDIP(size));
    dialog->Move(20, 20);
    dialog->Show();
    dialog->Raise();
    qvtest::PumpEvents();
  }
  // A tab chosen by a click on its tool.
  void ClickTab(int index) {
    wxButton* tool = frame->GetToolStrip()->GetTool(index);
    ASSERT_NE(tool, nullptr);
    qvtest::ClickOnBox(tool);
    qvtest::PumpUntil([&] { return frame->GetCurrentTab() == index; }, 2000);
  }
  int TabIndex(const wchar_t* group) const { return frame->FindTabIndex(group); }
  int TabOfKey(const wchar_t* key) {
    String group;
    if (M().GetGroupOfKey(key, group) != 0) return -1;
    return frame->FindTabIndex(group);
  }
  ZQControlInfo& M() { return *m_session->GetControlInfo(); }
  String Now(const wchar_t* key) {
    String v;
    M().GetCurrentValue(key, v);
    return v;
  }

  std::function<void(sdmtest::DemoCopy&)> beforeStart;
  // Off: the host hands in no job (QV1_1OpenUI without QV1_1SetJobKeyValues).
  bool handJobIn = true;
  // Every question box answered on the screen (a question asking Yes or No
  // with `answer`, any other by OK) and recorded.
  qvtest::StandingBoxAnswer screen{wxYES};
  std::vector<wxString>& prompts = screen.texts;
  int& answer = screen.answer;
  std::unique_ptr<QVUISession> m_session;
  QVServer* m_server = nullptr;
  QVFrame* frame = nullptr;
  QVDialogBox* dialog = nullptr;

 private:
  std::unique_ptr<sdmtest::DemoCopy> m_demo;
  std::unique_ptr<sdmtest::Table> m_table;
  std::unique_ptr<sdmtest::Session> m_sdm;
  uint64_t m_index = 0;
  wxString m_previousUserData;
  QVMainUIFactory* m_previousFactory = nullptr;
};

}  // namespace serverroad
