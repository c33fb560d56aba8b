// The clear-coat options with a variable-data form under a display, made by
// the Image tab of a printer whose clear-coat sub-pane has a variable-data
// master among its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/featuregroups/QVClearCoatControls.h"
#include "tests/support/SettingPick.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kClearCoatInstance = 3;

class ClearCoatGui : public colourtest::ColourSessionTest {
 protected:
  void SetUp() override {
    ColourSessionTest::SetUp();
    OpenSession(kClearCoatInstance, "colour/clearcoat.ppd");
    InstallColourDialogs();
    InstallFeatureGroups();
    top = new wxFrame(nullptr, wxID_ANY, "clear coat", wxDefaultPosition, wxSize(760, 520));
    page = ShowPage(L"KDImage", L"Image");
    for (QVUIContainer* g : page->GetFeatureGroups())
      if (auto* found = dynamic_cast<QVClearCoatControls*>(g)) group = found;
  }
  // The person's choice, picked on the control with the mouse and keys.
  void Choose(QVUIBase* control, const wchar_t* value) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(qvtest::PickOption(control, value)) << std::string(String(value).utf8_str());
    qvtest::PumpEvents();
  }
  std::vector<QVUIBase*> Rows() { return {group->RightRow(1), group->RightRow(2), group->RightRow(3)}; }
  bool On(QVUIBase* c) { return c && c->IsEnabled() && c->GetInnerControl() && c->GetInnerControl()->IsEnabled(); }

  QVGroupPanel* page = nullptr;
  QVClearCoatControls* group = nullptr;
};

// With the variable-data form the clear-coat sub-pane is this group, its
// rows in the order passes, form, form name; "None" shows only the mode.
TEST_F(ClearCoatGui, TheSubPaneWithAFormIsTheOptionsGroup) {
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->GetModeControl(), nullptr);
  EXPECT_EQ(Rows(), (std::vector<QVUIBase*>{group->GetPassControl(), group->GetFormControl(), group->GetFormNameControl()}));
  EXPECT_EQ(group->GetObjectControls().size(), 4u);
  EXPECT_FALSE(group->GetPassControl()->IsShown());
  EXPECT_FALSE(group->GetFormControl()->IsShown());
  EXPECT_FALSE(group->GetObjectsLabel()->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "clearcoat", "none"));
}

// "NonWhiteArea": passes, label and object kinds; the form and its name reset.
TEST_F(ClearCoatGui, TheNonWhiteAreaShowsTheObjectKinds) {
  ASSERT_NE(group, nullptr);
  Model().SetCurrentValue(L"*ZQClearCoatDatavane", L"Gloss");
  Model().SetCurrentValue(L"*ZQClearCoatPass", L"Two");
  Choose(group->GetModeControl(), L"NonWhiteArea");
  EXPECT_EQ(V(L"*ZQClearCoatDatavane"), "None");
  EXPECT_EQ(V(L"*ZQClearCoatPass"), "Two");
  EXPECT_TRUE(group->GetObjectsLabel()->IsShown());
  for (QVUIBase* c : group->GetObjectControls()) EXPECT_TRUE(c->IsShown());
  EXPECT_TRUE(group->GetPassControl()->IsShown());
  EXPECT_TRUE(On(group->GetPassControl()));
  EXPECT_EQ(group->RightRow(1), group->GetPassControl());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "clearcoat", "nonwhite"));
  // "FullPrintArea" resets the passes and object kinds too; the passes show, disabled.
  Model().SetCurrentValue(L"*ZQTextClearCoat", L"True");
  Choose(group->GetModeControl(), L"FullPrintArea");
  EXPECT_EQ(V(L"*ZQClearCoatPass"), "None");
  EXPECT_EQ(V(L"*ZQTextClearCoat"), "False");
  EXPECT_TRUE(group->GetPassControl()->IsShown());
  EXPECT_FALSE(On(group->GetPassControl()));
  EXPECT_FALSE(group->GetObjectsLabel()->IsShown());
}

// "UseDatavane" without a master: form, form name, passes, the passes off;
// choosing a master moves the passes up and hides the form name.
TEST_F(ClearCoatGui, TheVariableDataFormOrdersTheRows) {
  ASSERT_NE(group, nullptr);
  Choose(group->GetModeControl(), L"UseDatavane");
  EXPECT_EQ(Rows(), (std::vector<QVUIBase*>{group->GetFormControl(), group->GetFormNameControl(), group->GetPassControl()}));
  EXPECT_TRUE(group->GetFormNameControl()->IsShown());
  EXPECT_FALSE(On(group->GetPassControl()));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "clearcoat", "form-none"));
  Choose(group->GetFormControl(), L"Matte");
  EXPECT_EQ(Rows(), (std::vector<QVUIBase*>{group->GetFormControl(), group->GetPassControl(), group->GetFormNameControl()}));
  EXPECT_FALSE(group->GetFormNameControl()->IsShown());
  EXPECT_TRUE(On(group->GetPassControl()));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "clearcoat", "form-master"));
  // Back to the non-white area: the passes first again.
  Choose(group->GetModeControl(), L"NonWhiteArea");
  EXPECT_EQ(group->RightRow(1), group->GetPassControl());
}

// A refresh of the master from the model writes the mode's dependents and
// the row states, but keeps the rows where they are.
TEST_F(ClearCoatGui, ARefreshOfTheFormDoesNotReorder) {
  ASSERT_NE(group, nullptr);
  Choose(group->GetModeControl(), L"UseDatavane");
  Model().SetCurrentValue(L"*ZQClearCoatDatavane", L"Gloss");
  Model().SetCurrentValue(L"*ZQTextClearCoat", L"True");
  group->GetFormControl()->LoadValue();
  group->AfterControlEvent(group->GetFormControl(), false);
  EXPECT_EQ(V(L"*ZQTextClearCoat"), "False");
  EXPECT_EQ(Rows(), (std::vector<QVUIBase*>{group->GetFormControl(), group->GetFormNameControl(), group->GetPassControl()}));
  EXPECT_FALSE(group->GetFormNameControl()->IsShown());
}

// No master and no form name: the window does not take the values, says
// why and puts the focus in the emptied field.
TEST_F(ClearCoatGui, ABlankFormNameIsRefused) {
  ASSERT_NE(group, nullptr);
  Choose(group->GetModeControl(), L"UseDatavane");
  prompts.clear();
  EXPECT_FALSE(page->ValidateControls());
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "Copier form name is blank.\nEnter a value for form name.");
  qvtest::PumpEvents();
  EXPECT_EQ(wxWindow::FindFocus(), group->GetFormNameControl()->GetInnerControl());
  group->GetFormNameControl()->SetValueText(L"Form A");
  prompts.clear();
  EXPECT_TRUE(page->ValidateControls());
  EXPECT_TRUE(prompts.empty());
}

}  // namespace
