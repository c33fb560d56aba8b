// The clear-coat options with a variable-data form under a display, made by
// the Image tab of a printer whose clear-coat sub-pane has a variable-data
// master among its keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/dllapi1_1/QVCtrlData.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "session/SessionTestEnv.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kClearCoatInstance = 3;

class ClearCoatGui : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartServer("colour/clearcoat.ppd");
    AddServerJob({});
    session = Open(kModeOPD);
    GetCtrlData().RegisterUISession(kClearCoatInstance, session.get());
    StartJobs(*session);
    std::vector<String> keys;
    Model().GetAllKeys(keys, false);
    for (const String& key : keys) {
      String value;
      if (Model().GetPPDDefault(key, value) >= 0 && !value.empty()) Model().SetCurrentValue(key, value);
    }
    window = std::make_unique<MainWindowDouble>(*session, frameDouble);
    InstallColourDialogs();
    InstallFeatureGroups();
    top = new wxFrame(nullptr, wxID_ANY, "clear coat", wxDefaultPosition, wxSize(760, 520));
    QVGroupContainer tabs(kClearCoatInstance);
    page = tabs.CreatePanel(top, StringPair(L"KDImage", L"Image"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    top->SetSizer(sizer);
    page->BuildPage();
    top->Layout();
    top->Show();
    qvtest::PumpEvents();
    for (QVUIContainer* g : page->GetFeatureGroups())
      if (auto* found = dynamic_cast<QVClearCoatControls*>(g)) group = found;
  }
  void TearDown() override {
    top->Destroy();
    qvtest::PumpEvents();
    for (int kind : {3, 4, 8, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23}) SetFeatureGroupMaker(kind, nullptr);
    for (qvmain::PageClass c : {qvmain::PageClass::Image, qvmain::PageClass::Colorant, qvmain::PageClass::Workflow})
      SetPageMaker(c, nullptr);
    SetSettingControlMaker(26, nullptr);
    window.reset();
    GetCtrlData().RegisterUISession(kClearCoatInstance, nullptr);
    session.reset();
    SessionTest::TearDown();
  }
  // The user's choice, committed, as the container passes it to the group.
  void Choose(QVUIBase* control, const wchar_t* value) {
    ASSERT_NE(control, nullptr);
    control->SetKeyValue(value);
    control->LoadValue();
    group->AfterControlEvent(control, true);
    qvtest::PumpEvents();
  }
  std::string V(const wchar_t* key) {
    const String v = Value(key);
    return IsEmptyString(v) ? std::string() : std::string(v.utf8_str());
  }
  std::vector<QVUIBase*> Rows() { return {group->RightRow(1), group->RightRow(2), group->RightRow(3)}; }
  bool On(QVUIBase* c) { return c && c->IsEnabled() && c->GetInnerControl() && c->GetInnerControl()->IsEnabled(); }

  std::unique_ptr<QVUISession> session;
  FrameDouble frameDouble;
  std::unique_ptr<MainWindowDouble> window;
  wxFrame* top = nullptr;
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
