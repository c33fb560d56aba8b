// The feature groups' window tests: a session on a printer description, a
// tab page that makes its groups through the main window's maker hook, and
// pictures of the groups.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"

namespace fgtest {

using namespace sessiontest;
constexpr int kInstance = 7;

inline std::string U(const String& s) { return std::string(s.utf8_str()); }

inline bool HasReason(QVUIBase* control, const wchar_t* key) {
  return control && control->GetDisabledReasons().Index(key, true) != wxNOT_FOUND;
}

// The main window as the session sees it; it finds the controls of the
// test's page.
class PageFrame : public FrameDouble {
 public:
  wxWindow* FindControlForKey(const String& key) override { return page ? page->ControlForKey(key) : nullptr; }
  QVGroupPanel* page = nullptr;
};

class FeatureGroupsGui : public SessionTest {
 protected:
  // `jobs`: the server jobs' settings, all selected and merged.
  // `mode`, `driverScope` and `extraLines` as the session tests take them.
  void Start(const std::vector<KeyValuePairList>& jobs, const char* ppd = "featuregroups/finishing.ppd",
             int mode = kModeOPD, bool driverScope = false, const std::string& extraLines = std::string()) {
    StartServer(ppd, driverScope, extraLines);
    for (const KeyValuePairList& settings : jobs) records.push_back(AddServerJob(settings));
    session = Open(mode);
    GetCtrlData().RegisterUISession(kInstance, session.get());
    StartJobs(*session);
    // Every job starts from the description's defaults, then takes its own
    // settings; the selection is merged again.
    TakeDescriptionDefaults();
    std::vector<int> all;
    for (size_t i = 0; i < jobs.size(); ++i) {
      for (const StringPair& pair : jobs[i]) EXPECT_GE(Model().SetJobValue(static_cast<int>(i), pair), 0);
      all.push_back(static_cast<int>(i));
    }
    Model().SetSelectedJobs(all);
    Model().MergeSelectedJobValues();
    window = std::make_unique<MainWindowDouble>(*session, frameDouble);
    heard = session->Changes().Subscribe([this](const std::vector<qvchange::SunkKey>& keys) {
      for (const qvchange::SunkKey& k : keys) {
        published.push_back(std::string(k.key.utf8_str()));
        if (k.mentioned) mentioned.push_back(published.back());
      }
    });
    InstallFeatureGroups();
    top = new wxFrame(nullptr, wxID_ANY, "feature groups", wxDefaultPosition, wxSize(760, 1000));
  }
  void TearDown() override {
    if (top) top->Destroy();
    qvtest::PumpEvents();
    for (int kind : {2, 3, 4, 7, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 23}) SetFeatureGroupMaker(kind, nullptr);
    window.reset();
    GetCtrlData().RegisterUISession(kInstance, nullptr);
    session.reset();
    SessionTest::TearDown();
  }
  // The header row a group maker gives a group in the customisation host,
  // with its state control of the master key.
  QVUIBaseControl* AddHeaderState(QVGroupControls* group, const wchar_t* master) {
    auto* header = new wxPanel(group->GetParent(), wxID_ANY);
    header->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    return group->AddHeaderStateControl(header, master);
  }
  // Whether a header state control shows these lock and show states.
  static ::testing::AssertionResult ShowsState(QVUIBaseControl* state, bool locked, bool shown) {
    if (!state || !state->GetLockIcon() || !state->GetShowHideIcon()) return ::testing::AssertionFailure() << "no icons";
    const bool l = state->GetLockIcon()->IsChecked(), s = state->GetShowHideIcon()->IsChecked();
    if (l == locked && s == shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "locked " << l << ", shown " << s;
  }
  // The page of the pane, built, shown; its feature group of type T.
  template <class T>
  T* BuildPage(const wchar_t* pane) {
    return ShowPage<T>(new QVGroupPanel(kInstance, top, pane, pane));
  }
  // A page made by the test (a child of `top`), built and shown the same way.
  template <class T>
  T* ShowPage(QVGroupPanel* made) {
    page = made;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    top->SetSizer(sizer);
    pageFrame->page = page;
    page->BuildPage();
    top->Layout();
    top->Show();
    qvtest::PumpEvents();
    for (QVUIContainer* group : page->GetFeatureGroups())
      if (auto* found = dynamic_cast<T*>(group)) return found;
    return nullptr;
  }
  // The group scrolled into view first: the page is taller than the window.
  ::testing::AssertionResult Shot(wxWindow* group, const char* name, const char* state) {
    if (page) page->ScrollToShow(group);
    qvtest::PumpEvents();
    return qvtest::SaveScreenshot(group, "featuregroups", name, state);
  }
  // The session published the key as written (the main window shows what it publishes).
  bool KeyPublished(const std::string& key) const {
    return std::find(published.begin(), published.end(), key) != published.end();
  }
  // The session published the key for its controls to show it again in full.
  bool KeyMentioned(const std::string& key) const {
    return std::find(mentioned.begin(), mentioned.end(), key) != mentioned.end();
  }

  std::unique_ptr<QVUISession> session;
  PageFrame frameDouble;
  // The main window the session talks to: frameDouble unless a test makes another.
  PageFrame* pageFrame = &frameDouble;
  std::unique_ptr<MainWindowDouble> window;
  std::vector<QVJob*> records;
  wxFrame* top = nullptr;
  QVGroupPanel* page = nullptr;
  std::vector<std::string> published;
  std::vector<std::string> mentioned;
  qvchange::ChangeSink::Subscription heard;
};

}  // namespace fgtest
