// A person's road to the job-settings window over the simulated demo server,
// as the demo's driver host takes it: the server data fetched, the host's
// job handed in through the server record, a session begun and prepared as
// the exports do, and the real main window shown modally while a test's
// step drives it with real keys and clicks. Prompts are recorded and
// answered with `answer`.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>

#include "quillset/uitext/LanguageFolders.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostJob.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"

#define QV2_BUILDING_LIBRARY
#include "qv2/qv2.h"

// The composition root of the exports: every window behind its seam.
void InstallMainUIFactory();

namespace personroad {

inline std::string U(const String& s) { return std::string(s.utf8_str()); }

inline void Pump() { qvtest::PumpEventsInAnyLoop(); }

inline wxString Shown(QVUIBase* control) {
  wxString text;
  if (control) control->GetValueText(text);
  return text;
}

// The rows a drawn combo offers.
inline std::vector<std::string> Rows(QVUIComboBox* combo) {
  std::vector<std::string> out;
  if (CNComboBoxBase* box = combo ? combo->GetInnerBox() : nullptr)
    for (int i = 0; i < box->GetCount(); ++i) out.push_back(std::string(box->GetString(i).utf8_str()));
  return out;
}

template <class T>
void FindAll(wxWindow* root, std::vector<T*>& out) {
  for (wxWindow* child : root->GetChildren()) {
    if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    FindAll(child, out);
  }
}

template <class T>
T* FindFirst(wxWindow* root) {
  std::vector<T*> all;
  if (root) FindAll(root, all);
  return all.empty() ? nullptr : all.front();
}

// The push button of that id under the window.
inline wxButton* FindButton(wxWindow* root, int id) {
  std::vector<wxButton*> buttons;
  if (root) FindAll(root, buttons);
  for (wxButton* b : buttons)
    if (b->GetId() == id) return b;
  return nullptr;
}

// The job the demo's driver host hands in: its description's defaults, then
// the driver's own settings (the host's job, unseeded by the window).
inline KeyValuePairList DriverJob(const KeyValuePairList& own = KeyValuePairList()) {
  qvtest::TextPairs driver = qvtest::DemoDriverSettings();
  for (const auto& p : qvtest::ToTextPairs(own)) driver.push_back(p);
  return qvtest::ToKeyValues(qvtest::HostJob(qvtest::DemoDescription(), driver));
}

class PersonRoad : public sdmtest::OnlineServerTest {
 protected:
  void SetUp() override {
    OnlineServerTest::SetUp();
    m_previousUserData = GetLanguageFolders().userDataFolder;
    GetLanguageFolders().userDataFolder = m_user.Path();
    // Every question box is answered on the screen (by `answer`); the
    // dialogs a test opens are its own to drive.
    m_screen = std::make_unique<qvtest::ScreenAnswers>(qvtest::ScreenAnswers::Answer::Default, false);
  }
  void TearDown() override {
    if (m_slot >= 0) GetCtrlData().DeleteSession(m_slot);
    qvtest::PumpEvents();
    m_screen.reset();
    if (m_server) Remove(m_index);
    m_demo.reset();
    GetLanguageFolders().userDataFolder = m_previousUserData;
    OnlineServerTest::TearDown();
  }
  // The demo server copy connected and its data in; the job handed in as
  // the host's QV1_1SetJobKeyValues does; the session begun and prepared.
  bool Begin(const KeyValuePairList& job) {
    m_demo = std::make_unique<sdmtest::DemoCopy>("192.168.10.74");
    m_server = StartServer(*m_demo, SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS, m_table,
                           m_sdm, m_index);
    if (!m_server) return false;
    KeyValueArray* pairs = nullptr;
    qvmgr::KeyValueVectorToSdmArray(job, &pairs);
    m_server->AddJob(GetCtrlData().FindFreeSessionSlot(), pairs, nullptr);
    zqsdm::SDMFreeTyped(pairs);
    int mode = QV_HOST_DRIVER;
    m_slot = GetCtrlData().BeginSession(m_index, &mode);
    if (m_slot < 0) return false;
    InstallMainUIFactory();
    GetCtrlData().PrepareSession(m_slot, &m_record, false);
    return true;
  }
  // The window shown modally as the host shows it; `inWindow` runs inside
  // its loop, and a window it leaves open is left by Escape. The window's
  // answer.
  int Show(const std::function<void()>& inWindow) {
    m_screen->answer = ScreenAnswer(answer);
    qvtest::NextModalStep step([this, inWindow] {
      inWindow();
      if (wxDialog* window = Window()) {
        const std::size_t asked = Prompts().size();
        if (!qvtest::LeaveByEscape(window, ID_DIALOG_CANCEL) && Prompts().size() > asked)
          ADD_FAILURE() << "leaving asked: " << Prompts().back().utf8_str();
      }
    });
    int shown = 1;
    GetCtrlData().ShowSessionDialog(m_slot, &m_record, nullptr, &shown, nullptr);
    return shown;
  }
  QVUISession* S() { return GetCtrlData().GetSession(m_slot); }
  int Slot() const { return m_slot; }
  ZQControlInfo& M() { return *S()->GetControlInfo(); }
  String Now(const wchar_t* key) {
    String value;
    M().GetCurrentValue(key, value);
    return value;
  }
  QVFrame* Frame() { return dynamic_cast<QVFrame*>(S()->GetUIManager()->GetMainUI()); }
  wxDialog* Window() {
    QVFrame* frame = S() ? Frame() : nullptr;
    return frame ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(frame)) : nullptr;
  }
  // The tab of the group chosen by its tool in the side strip; the window
  // made tall enough that the page's controls are in sight.
  wxWindow* Tab(const wchar_t* group) {
    QVFrame* frame = Frame();
    if (!frame) return nullptr;
    const int tab = frame->FindTabIndex(group);
    if (tab < 0) return nullptr;
    if (wxDialog* window = Window()) {
      window->SetSize(window->FromDIP(wxSize(900, 980)));
      window->Move(10, 10);
    }
    frame->SelectTab(tab);
    Pump();
    return frame->GetPage(tab);
  }
  QVUIMixedMedia* MediaPanel() { return FindFirst<QVUIMixedMedia>(Tab(L"KDMedia")); }
  ZQMixedMediaInfo* Media() { return M().GetMixedMediaInfo(); }
  // The shared list's entries: kind, range text, settings as "key=value".
  struct Entry {
    int32_t kind = 0;
    String text;
    std::vector<StringPair> settings;
    String Value(const wchar_t* key) const { return FindPairValue(KeyValuePairList(settings.begin(), settings.end()), key); }
  };
  std::vector<Entry> Entries() {
    std::vector<Entry> out;
    for (int32_t i = 0; Media(); ++i) {
      Entry e;
      if (!Media()->GetEntry(i, e.kind, e.settings, e.text, -1)) break;
      if (e.kind != MMDocument) out.push_back(e);
    }
    return out;
  }
  std::size_t Asked(const char* text) const {
    std::size_t n = 0;
    for (const wxString& p : Prompts()) n += p.Contains(text) ? 1 : 0;
    return n;
  }
  // The boxes shown so far, "caption: message" each.
  const std::vector<wxString>& Prompts() const { return m_screen->boxes; }
  static qvtest::ScreenAnswers::Answer ScreenAnswer(int answer) {
    using A = qvtest::ScreenAnswers::Answer;
    return answer == wxYES ? A::Yes : answer == wxNO ? A::No : answer == wxOK ? A::Ok : A::Default;
  }

  // How the boxes are answered: wxYES, wxNO, wxOK, or 0 for each box's
  // default button.
  int answer = 0;
  QVJobRecord m_record = [] {
    QVJobRecord r{};
    std::strncpy(r.title, "Brochure - job settings", sizeof r.title - 1);
    r.flags = QV_JOB_UNIT_MM;
    return r;
  }();

 private:
  qvtest::TempDir m_user;
  wxString m_previousUserData;
  std::unique_ptr<qvtest::ScreenAnswers> m_screen;
  std::unique_ptr<sdmtest::DemoCopy> m_demo;
  sdmtest::Table m_table{25};
  sdmtest::Session m_sdm;
  uint64_t m_index = 0;
  int m_slot = -1;
  QVServer* m_server = nullptr;
};

}  // namespace personroad
