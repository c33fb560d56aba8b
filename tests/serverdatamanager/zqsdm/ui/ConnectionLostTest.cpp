// The connection-lost notice over the job-settings windows: which window it
// speaks over, what it says, and the modal loop it ends.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include "platform/os/Prompt.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"
#include "serverdatamanager/zqsdm/ui/SDMConnectionLost.h"
#include "tests/support/GuiTest.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"

namespace {

class ConnectionLost : public ::testing::Test {
 protected:
  void SetUp() override {
    zqsdm::SetConnectionLostNotice(&zqsdm::ShowConnectionLostNotice);
    old = qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
      seen.push_back(r);
      return wxOK;
    });
  }
  void TearDown() override {
    zqsdm::SetConnectionLostNotice(nullptr);
    qvos::SetPromptHook(old);
    for (wxWindow* w : windows) w->Destroy();
    qvtest::PumpEvents();
  }
  // The job-settings windows' ids lie above the toolkit's range for creation,
  // so a window takes its id after it is made.
  template <class W>
  W* Keep(W* w, int id = wxID_ANY) {
    if (id != wxID_ANY) w->SetId(id);
    windows.push_back(w);
    return w;
  }
  std::vector<qvos::PromptRequest> seen;
  std::vector<wxWindow*> windows;
  qvos::PromptHook old;
};

TEST_F(ConnectionLost, WithoutAJobSettingsWindowNothingIsShown) {
  Keep(new wxFrame(nullptr, wxID_ANY, "other"), 100)->Show();
  zqsdm::RunConnectionLostNotice();
  EXPECT_TRUE(seen.empty());
}

TEST_F(ConnectionLost, TheMostSpecificWindowGetsTheMessageAndItsModalLoopEnds) {
  wxFrame* frame = Keep(new wxFrame(nullptr, wxID_ANY, "settings"), 40001);
  frame->Show();
  wxDialog* dialog = Keep(new wxDialog(frame, wxID_ANY, "job settings", wxDefaultPosition, wxSize(320, 200)), 40004);
  wxTheApp->CallAfter([&] {
    uitest::SaveScreenshot(dialog, "connection_lost_owner");
    zqsdm::RunConnectionLostNotice();
    if (dialog->IsModal()) dialog->EndModal(1);  // never hang when the notice ends nothing
  });
  EXPECT_EQ(dialog->ShowModal(), zqsdm::kConnectionLostResult);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].parent, dialog);
  EXPECT_EQ(seen[0].caption, "Quillset");
  EXPECT_EQ(seen[0].style, 516);
  EXPECT_EQ(seen[0].message,
            "Quillset lost the Tolva Server connection.\nThe application will now exit without saving changes.");
}

TEST_F(ConnectionLost, AnEmbeddedPageGetsTheMessageAndNothingEnds) {
  wxFrame* page = Keep(new wxFrame(nullptr, wxID_ANY, "embedded"), 40002);
  page->Show();
  zqsdm::RunConnectionLostNotice();
  zqsdm::RunConnectionLostNotice();
  ASSERT_EQ(seen.size(), 2u) << "each notice shows its own message";
  EXPECT_EQ(seen[0].parent, page);
  EXPECT_TRUE(page->IsShown());
}

}  // namespace
