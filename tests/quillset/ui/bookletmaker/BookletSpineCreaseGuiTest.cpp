// The spine width typed into the advanced booklet view asks for the crease:
// on the tests' booklet description with the finisher's crease pane and a
// creaser in the job's entry, the 1-up perfect layout's spine field decides
// whether the crease panel can be used.
#include <gtest/gtest.h>

#include <string>

#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmAdvancedView.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "tests/quillset/ui/bookletmaker/BookletTestEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

// A namespace of its own: the unity build puts the booklet window tests in
// one file.
namespace booklet_spine_crease {

using namespace sessiontest;
constexpr int kInstance = 7;

std::string U(const String& s) { return std::string(s.utf8_str()); }

class BookletSpineCrease : public bookletinput::BookletSessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    OpenBookletJob(kInstance, "booklet/booklet.ppd",
                   "*%ZqnSpecialOption *ZQBookPBVer 4.0\n" +
                       qvtest::ReadFile(qvtest::Fixture("booklet/one_up_finishing.ppd")) +
                       qvtest::ReadFile(qvtest::Fixture("booklet/finishing_panels.ppd")),
                   {Pairs({{"ZQOpt_Finisher_SD501_506", "SD513"}, {"ZQCreaseOpt", "ON"}})});
    top = new wxFrame(nullptr, wxID_ANY, "booklet spine", wxPoint(10, 10), wxSize(1000, 1000));
    top->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  void TearDown() override {
    CloseBookletJob(kInstance, top);
    SessionTest::TearDown();
  }
  Bm4UIAdvanced* ShowAdvanced() {
    auto* view = new Bm4UIAdvanced(kInstance, top);
    view->RefreshAllControls();
    view->OnMakerChanged(view->GetMaker());
    top->GetSizer()->Add(view, 1, wxEXPAND);
    top->Layout();
    top->Show();
    top->Raise();
    qvtest::PumpEvents();
    return view;
  }
  wxFrame* top = nullptr;
};

// The rule asks for the crease from 2835 stored units of spine (one
// millimetre in thousandths of a point); the description's spine range is
// far narrower, so the model's range is widened before the view reads it.
TEST_F(BookletSpineCrease, TheTypedSpineWidthEnablesTheCreaseFromItsThreshold) {
  auto* spineSetting = dynamic_cast<ZQValueControl*>(Model().FindControl(L"*ZQBookSpine"));
  ASSERT_NE(spineSetting, nullptr);
  spineSetting->SetLimits(0, 72000);
  Bm4UIAdvanced* view = ShowAdvanced();
  bookletinput::Choose(view->GetMaker()->GetTypeChoice(), 3);
  ASSERT_TRUE(view->IsOwnLayoutShown());
  QVUICrease* crease = view->GetCreasePanel();
  ASSERT_NE(crease, nullptr);
  QVUIBase* creaseChoice = crease->FindControlByKey(L"*ZQCrease");
  QVUIBase* creaseType = crease->FindControlByKey(L"*ZQCreaseType");
  ASSERT_TRUE(creaseChoice && creaseType);

  // A given spine width, chosen by keys, shows the field; its width 0
  // asks for no crease.
  auto* autoSpine = dynamic_cast<QVUIRadioButton*>(view->FindControlByKey(L"*ZQBookAutoSpine"));
  auto* spine = dynamic_cast<BmMargin*>(view->FindControlByKey(L"*ZQBookSpine"));
  ASSERT_TRUE(autoSpine && spine);
  ASSERT_EQ(autoSpine->GetButtons().size(), 2u);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(autoSpine->GetButtons()[1]));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  ASSERT_EQ(U(Value(L"*ZQBookAutoSpine")), "False");
  ASSERT_TRUE(spine->IsShownOnScreen());
  EXPECT_EQ(U(Value(L"*ZQBookSpine")), "0");
  EXPECT_FALSE(creaseChoice->IsEnabled());

  // A wide spine: the perfect-bind crease chosen by keys shows its type.
  ASSERT_TRUE(qvtest::TypeInto(spine->GetSpin(), "0.5", true));
  EXPECT_EQ(U(Value(L"*ZQBookSpine")), "36000");
  ASSERT_TRUE(creaseChoice->IsEnabled());
  ASSERT_TRUE(qvtest::ChooseRowByKeys(dynamic_cast<QVUIComboBox*>(creaseChoice), "Perfect Bind Crease"));
  ASSERT_EQ(U(Value(L"*ZQCrease")), "Perfect");
  ASSERT_TRUE(creaseType->IsShown());

  // The field shows inches; the stored width is in thousandths of a point.
  struct Case {
    const char* typed;
    const char* stored;
    bool crease;
  };
  const Case cases[] = {
      {"0.04", "2880", true}, {"0.039", "2808", false}, {"0.03", "2160", false},
      {"0.04", "2880", true}, {"0", "0", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(qvtest::TypeInto(spine->GetSpin(), c.typed, true));
    EXPECT_EQ(U(Value(L"*ZQBookSpine")), c.stored) << c.typed;
    EXPECT_EQ(creaseChoice->IsEnabled(), c.crease) << c.typed;
    EXPECT_EQ(creaseType->IsEnabled(), c.crease) << c.typed;
    // The spine decides whether the crease can be changed, not its value.
    EXPECT_EQ(U(Value(L"*ZQCrease")), "Perfect") << c.typed;
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "booklet", "advanced", "narrow-spine-no-crease"));
}

}  // namespace booklet_spine_crease
