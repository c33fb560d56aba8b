// One pick of the Duplex list over the job the simulated server hands in:
// the model takes the row and every field of the tab shows the job. The pick
// and the refreshes it leads to run between two marker calls, which
// scripts/change-census.sh --probe uses to count the model's reads, the
// pages' refreshes and the look-ups of a control by key of one pick.
#include <gtest/gtest.h>

#include <vector>

#include "framework/DialogResult.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "tests/support/RoadEnv.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"

extern "C" {
// Kept out of line and distinct, so that a debugger can stop on each.
__attribute__((noinline)) void QvProbePickBegins() { asm volatile("" ::: "memory"); }
__attribute__((noinline)) void QvProbePickEnds() { asm volatile("nop" ::: "memory"); }
}

namespace serverroad {

// The server road's tests under their suite's name.
using ServerRoadWindow = qvtest::RoadEnv;

namespace {

const ::testing::Environment* const kProbeQuickProcessor =
    ::testing::AddGlobalTestEnvironment(new sdmtest::QuickProcessor);

QVUIBase* ShownControlOf(wxWindow* root, const String& key) {
  for (wxWindow* child : root->GetChildren()) {
    auto* control = dynamic_cast<QVUIBase*>(child);
    if (control && control->GetKey() == key && control->IsShownOnScreen()) return control;
    if (QVUIBase* inner = ShownControlOf(child, key)) return inner;
  }
  return nullptr;
}

}  // namespace

TEST_F(ServerRoadWindow, OneDuplexPickReachesTheModelAndTheTabShowsIt) {
  ASSERT_TRUE(StartServerRoad("192.168.10.181"));
  ASSERT_EQ(OpenFrame(3), ID_DIALOG_OK);
  ASSERT_NE(frame, nullptr);
  ShowAt(wxSize(750, 640));
  const int tab = TabOfKey(L"*ZQDuplex");
  ASSERT_GE(tab, 0);
  ClickTab(tab);
  auto* duplex = dynamic_cast<QVUIComboBox*>(ShownControlOf(frame->GetCurrentPage(), L"*ZQDuplex"));
  ASSERT_NE(duplex, nullptr);
  CNComboBoxBase* box = duplex->GetInnerBox();
  ASSERT_NE(box, nullptr);
  const String before = Now(L"*ZQDuplex");
  const wxString row = box->GetString((box->GetSelectionIndex() + 1) % box->GetCount());

  QvProbePickBegins();
  ASSERT_TRUE(qvtest::ChooseRow(box, row));
  qvtest::PumpEvents();
  QvProbePickEnds();

  EXPECT_NE(Now(L"*ZQDuplex"), before);
  EXPECT_TRUE(screen->texts.empty()) << ::testing::PrintToString(screen->texts);
  EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
}

}  // namespace serverroad
