// The main window over a job as the simulated demo server hands it in (no
// values seeded): every field shows the job's or the description's value,
// and a person moves from tab to tab by clicks without a refusal.
#include <gtest/gtest.h>

#include <wx/window.h>

#include "mainwindow/ServerRoadEnv.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "support/JobAgreement.h"
#include "support/WindowChecks.h"

namespace serverroad {

namespace {

// The processor's workers poll every millisecond in this program.
const ::testing::Environment* const kRoadQuickProcessor =
    ::testing::AddGlobalTestEnvironment(new sdmtest::QuickProcessor);

bool RoadOneTextKind(int kind) {
  switch (kind) {
    case qvui::kKindCombo:
    case qvui::kKindCheckBox:
    case qvui::kKindRadio:
    case qvui::kKindSpin:
    case qvui::kKindFloatSpin:
    case qvui::kKindUnitSize:
    case qvui::kKindEditText:
      return true;
    default:
      return false;
  }
}

// Shown setting-bound fields under `root` whose setting has a default in the
// description but which show nothing.
void CollectEmptyFields(wxWindow* root, wxString& faults) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    auto* control = dynamic_cast<QVUIBase*>(child);
    if (control && !control->GetKey().empty() && RoadOneTextKind(control->GetControlKind()) &&
        control->IsShownOnScreen() && control->IsKeyShown() && control->GetModel()) {
      String initial;
      control->GetModel()->GetPPDDefault(control->GetKey(), initial);
      wxString text;
      control->GetValueText(text);
      if (!initial.empty() && !IsEmptyString(initial) && text.empty())
        faults += wxString(control->GetKey()) + " shows nothing (the description gives \"" + wxString(initial) + "\")\n";
    }
    CollectEmptyFields(child, faults);
  }
}

::testing::AssertionResult EveryFieldShowsAValue(wxWindow* root) {
  wxString faults;
  CollectEmptyFields(root, faults);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.utf8_str().data();
}

}  // namespace

struct RoadHost {
  int mode;
  const char* name;
  const char* address;
};

class ServerRoadHosts : public ServerRoadWindow, public ::testing::WithParamInterface<RoadHost> {};

// The Driver host (as QV1_1OpenUI opens it with no QV1_1SetJobKeyValues) and
// the OPD host over the job "1001", which carries only its id, format and
// title.
TEST_P(ServerRoadHosts, AHandedInJobShowsItsValuesOnEveryTabAndTheTabsOpenByClicks) {
  const RoadHost& c = GetParam();
  ASSERT_TRUE(StartServerRoad(c.address));
  ASSERT_EQ(OpenWindow(c.mode), 5100);
  ASSERT_NE(frame, nullptr);
  ShowAt(wxSize(750, 640));
  // What the job does not carry comes from the description.
  EXPECT_EQ(Now(L"*num copies"), L"1");
  EXPECT_EQ(Now(L"*ZQDuplex"), L"None");
  EXPECT_EQ(Now(L"*PageSize"), L"Letter");
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    const std::string tab(frame->GetPage(i)->GetGroupName().utf8_str());
    if (i != frame->GetCurrentTab()) ClickTab(i);
    ASSERT_EQ(frame->GetCurrentTab(), i) << tab << ": " << ::testing::PrintToString(prompts);
    EXPECT_TRUE(prompts.empty()) << tab << ": " << ::testing::PrintToString(prompts);
    prompts.clear();
    EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetPage(i))) << tab;
    EXPECT_TRUE(EveryFieldShowsAValue(frame->GetPage(i))) << tab;
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", wxString("serverroad-") + c.name + "-" + tab, "normal"));
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, ServerRoadHosts,
                         ::testing::Values(RoadHost{3, "driver", "192.168.10.171"}, RoadHost{1, "opd", "192.168.10.172"}),
                         [](const ::testing::TestParamInfo<RoadHost>& info) { return std::string(info.param.name); });

}  // namespace serverroad
