// The colour feature groups under a display, made by the Image, Specialty
// Colorant and Color tabs of a printer with clear coat and three colorant
// areas (white, clear, gold); the colorant version set per case.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statline.h>

#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/ui/colour/ClearDryInkUI_V3.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/SpecialtyColorantUI_Marlo.h"
#include "quillset/ui/featuregroups/QVImagePanel.h"
#include "quillset/ui/featuregroups/QVSpecialtyColorPanel.h"
#include "quillset/ui/featuregroups/QVUIAutomaticAdjustment.h"
#include "quillset/ui/featuregroups/QVUIClearCoat.h"
#include "quillset/ui/featuregroups/QVUISpecialtyColorant.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kColourInstance = 8;

class ColourGroupsGui : public colourtest::ColourSessionTest {
 protected:
  void SetUp() override {
    ColourSessionTest::SetUp();
    OpenSession(kColourInstance, "colour/colorants.ppd");
    // The colorant controls' kind, as a clear-coat printer's model gives it.
    for (const wchar_t* key : {L"*ZQClearCoat", L"*ZQColorant1Area", L"*ZQColorant2Area", L"*ZQColorant3Area"})
      Model().SetSettingTypeCode(key, 21, String());
    InstallColourDialogs();
    InstallFeatureGroups();
    top = new wxFrame(nullptr, wxID_ANY, "colour groups", wxDefaultPosition, wxSize(900, 1000));
  }
  void Version(const wchar_t* version) {
    for (StringPair& p : Model().m_szZQSpecialOptions)
      if (p.key == L"*ZQCDI_Version") p.value = version;
  }
  QVGroupPanel* Page(const wchar_t* pane, const wchar_t* title) { return page = ShowPage(pane, title); }
  template <class T>
  std::vector<T*> Groups() {
    std::vector<T*> out;
    for (QVUIContainer* group : page->GetFeatureGroups())
      if (auto* found = dynamic_cast<T*>(group)) out.push_back(found);
    return out;
  }
  static bool On(QVUIBase* control) { return control && control->IsEnabled() && control->GetInnerControl()->IsEnabled(); }
  static int Lines(wxWindow* window) {
    int n = 0;
    for (wxWindow* child : window->GetChildren()) n += dynamic_cast<wxStaticLine*>(child) ? 1 : 0;
    return n;
  }
  QVGroupPanel* page = nullptr;
};

// Without a variable-data form the Image tab's two clear-coat sub-panes are
// one clear-coat group: the colorant control holds the rows of both, and the
// sub-panes are not built a second time.
TEST_F(ColourGroupsGui, TheImageTabMakesOneClearCoatGroup) {
  Version(L"2");
  ASSERT_NE(dynamic_cast<QVImagePanel*>(Page(L"KDImage", L"Image")), nullptr);
  const std::vector<QVUIClearCoat*> groups = Groups<QVUIClearCoat>();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(page->GetFeatureGroups().size(), 1u);
  auto* panel = dynamic_cast<ClearDryInkUI_V2*>(groups[0]->GetColorantControl());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetKey(), "*ZQClearCoat");
  ASSERT_NE(panel->FindSubControl(L"*ZQTextClearCoat"), nullptr);
  ASSERT_NE(panel->FindSubControl(L"*ZQClearDryInk_LimitCoverage"), nullptr);
  // The page knows the rows, no second control is made for them.
  EXPECT_EQ(page->ControlForKey(L"*ZQTextClearCoat"), panel->FindSubControl(L"*ZQTextClearCoat"));
  EXPECT_EQ(page->GetHeaders().size(), 1u);
  EXPECT_EQ(Lines(groups[0]), 1);
  // A click on an area commits through the page's container.
  qvtest::ClickOnBox(panel->FindSubControl(L"FullPrintArea"));
  EXPECT_EQ(V(L"*ZQClearCoat"), "FullPrintArea");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "imagetab", "clearcoat"));
}

// Version "21": a group per colorant area in number order, the range keys
// of the areas kept; no line while the tab has no rows of its own.
TEST_F(ColourGroupsGui, TheSpecialtyTabMakesAGroupPerArea) {
  Version(L"21");
  auto* tab = dynamic_cast<QVSpecialtyColorPanel*>(Page(L"KDColorant", L"Specialty Colorant"));
  ASSERT_NE(tab, nullptr);
  const std::vector<QVUIClearCoat*> groups = Groups<QVUIClearCoat>();
  ASSERT_EQ(groups.size(), 3u);
  const char* areas[] = {"*ZQColorant1Area", "*ZQColorant2Area", "*ZQColorant3Area"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(dynamic_cast<ClearDryInkUI_V3*>(groups[i]->GetColorantControl()), nullptr);
    EXPECT_EQ(groups[i]->GetColorantControl()->GetKey(), areas[i]);
    EXPECT_EQ(Lines(groups[i]), 0);
  }
  EXPECT_EQ(tab->GetRangeKeys(), (std::vector<String>{L"*ZQColorant1_RangeValue", L"*ZQColorant2_RangeValue",
                                                       L"*ZQColorant3_RangeValue"}));
  // The keys the tab shows hold them too.
  std::vector<String> shown;
  tab->CollectAllKeys(shown);
  for (const String& range : tab->GetRangeKeys())
    EXPECT_NE(std::find(shown.begin(), shown.end(), range), shown.end()) << std::string(range.utf8_str());
  EXPECT_EQ(page->GetHeaders().size(), 3u);
  EXPECT_NE(dynamic_cast<ClearDryInkUI_V2*>(groups[1]->GetColorantControl())->FindSubControl(L"*ZQColorant2Text"),
            nullptr);
  page->ScrollToShow(groups[1]);
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "specialtytab", "areas"));
}

// A row of the tab's own shown: a line under each area; that row hidden in
// the driver: no line.
TEST_F(ColourGroupsGui, TheAreasGetALineWhileTheTabShowsARow) {
  Version(L"21");
  const wchar_t* row = L"*ZQClearDryInk_GlossReduction";
  ASSERT_EQ(Model().MoveKeyToGroup(row, L"KDColorant", L""), ZQ_OK);
  auto* tab = dynamic_cast<QVSpecialtyColorPanel*>(Page(L"KDColorant", L"Specialty Colorant"));
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(tab->ControlForKey(row), nullptr);
  std::vector<QVUIClearCoat*> groups = Groups<QVUIClearCoat>();
  ASSERT_EQ(groups.size(), 3u);
  for (QVUIClearCoat* group : groups) EXPECT_EQ(Lines(group), 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "specialtytab", "with-row"));

  top->DestroyChildren();
  Model().FindControl(row)->m_bHiddenInDriver = true;
  Page(L"KDColorant", L"Specialty Colorant");
  groups = Groups<QVUIClearCoat>();
  ASSERT_EQ(groups.size(), 3u);
  for (QVUIClearCoat* group : groups) EXPECT_EQ(Lines(group), 0);
}

TEST_F(ColourGroupsGui, BelowVersionTwentyTheTabShowsNoColorantAreas) {
  Version(L"10");
  Page(L"KDColorant", L"Specialty Colorant");
  EXPECT_TRUE(page->GetFeatureGroups().empty());
  EXPECT_TRUE(page->GetHeaders().empty());
  EXPECT_EQ(page->ControlForKey(L"*ZQColorant1Area"), nullptr);
}

// Version "24": the enable box above the area control; switching it off
// disables the area control at once, on enables it again.
TEST_F(ColourGroupsGui, TheMultiColorantGroupFollowsItsEnableBox) {
  Version(L"24");
  Page(L"KDColorant", L"Specialty Colorant");
  const std::vector<QVUISpecialtyColorant*> groups = Groups<QVUISpecialtyColorant>();
  ASSERT_EQ(groups.size(), 3u);
  QVUISpecialtyColorant* gold = groups[2];
  EXPECT_EQ(gold->GetEnableKey(), "*ZQColorant3Enable");
  auto* enable = dynamic_cast<QVUICheckBox*>(gold->GetEnableControl());
  auto* area = dynamic_cast<SpecialtyColorantUI_Marlo*>(gold->GetAreaControl());
  ASSERT_TRUE(enable && area);
  // The area control was not given the enable key.
  EXPECT_EQ(area->FindSubControl(L"*ZQColorant3Enable"), nullptr);
  EXPECT_LT(enable->GetScreenRect().GetBottom(), area->GetScreenRect().GetTop() + 1);
  page->ScrollToShow(gold);
  qvtest::PumpEvents();
  EXPECT_TRUE(area->IsEnabled());

  qvtest::ClickOnBox(enable->GetCheckBox());
  EXPECT_EQ(V(L"*ZQColorant3Enable"), "False");
  EXPECT_FALSE(area->IsEnabled());
  EXPECT_TRUE(area->GoverningKeyHasValue());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "specialtytab", "gold-off"));
  qvtest::ClickOnBox(enable->GetCheckBox());
  EXPECT_EQ(V(L"*ZQColorant3Enable"), "True");
  EXPECT_TRUE(area->IsEnabled());
  // On while a selected job is read-only: the area stays off.
  Model().SetCurrentValue(L"*ZQColorant3Enable", L"False");
  gold->OnControlUpdated(enable, false);
  ASSERT_FALSE(area->IsEnabled());
  jobRecords[0]->m_bReadOnlyJob = true;
  Model().SetCurrentValue(L"*ZQColorant3Enable", L"True");
  gold->OnControlUpdated(enable, false);
  EXPECT_FALSE(area->IsEnabled());
  jobRecords[0]->m_bReadOnlyJob = false;
}

// An enable key hidden in the driver gets no box; the area control is the
// whole group.
TEST_F(ColourGroupsGui, AHiddenEnableKeyGetsNoBox) {
  Version(L"24");
  ASSERT_NE(Model().FindControl(L"*ZQColorant3Enable"), nullptr);
  Model().FindControl(L"*ZQColorant3Enable")->m_bHiddenInDriver = true;
  Page(L"KDColorant", L"Specialty Colorant");
  const std::vector<QVUISpecialtyColorant*> groups = Groups<QVUISpecialtyColorant>();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_NE(groups[1]->GetEnableControl(), nullptr);
  EXPECT_EQ(groups[2]->GetEnableControl(), nullptr);
  ASSERT_NE(dynamic_cast<SpecialtyColorantUI_Marlo*>(groups[2]->GetAreaControl()), nullptr);
  EXPECT_EQ(page->ControlForKey(L"*ZQColorant3Enable"), nullptr);
}

// The correction applies only while an automatic adjustment is on.
TEST_F(ColourGroupsGui, TheCorrectionFollowsTheAutomaticAdjustments) {
  Model().SetCurrentValue(L"*ZQCorrection", L"Strong");
  Model().SetCurrentValue(L"*ZQGradation", L"");
  Page(L"KDColor", L"Color");
  const std::vector<QVUIAutomaticAdjustment*> groups = Groups<QVUIAutomaticAdjustment>();
  ASSERT_EQ(groups.size(), 1u);
  QVUIBase* correction = groups[0]->FindControlByKey(L"*ZQCorrection");
  auto* gradation = dynamic_cast<QVUICheckBox*>(groups[0]->FindControlByKey(L"*ZQGradation"));
  ASSERT_TRUE(correction && gradation);
  // Both off: the default, disabled.
  EXPECT_EQ(V(L"*ZQCorrection"), "Normal");
  EXPECT_FALSE(ModelEnabled(L"*ZQCorrection"));
  EXPECT_FALSE(On(correction));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "automaticadjustment", "off"));

  Model().SetCurrentValue(L"*ZQCorrection", L"Light");
  qvtest::ClickOnBox(gradation->GetCheckBox());
  EXPECT_EQ(V(L"*ZQGradation"), "True");
  EXPECT_EQ(V(L"*ZQCorrection"), "Light");
  EXPECT_TRUE(ModelEnabled(L"*ZQCorrection"));
  EXPECT_TRUE(On(correction));

  // "false" in lower case, as a job handed in may hold it, counts as on.
  Model().SetCurrentValue(L"*ZQGradation", L"False");
  Model().SetJobValues(0, {KeyValuePair(L"*ZQImagePosition", L"false")}, {}, false);
  Model().MergeSelectedJobValues();
  groups[0]->ApplyCorrectionRule();
  EXPECT_TRUE(ModelEnabled(L"*ZQCorrection"));
  // On with no correction: its default is written.
  Model().SetCurrentValue(L"*ZQCorrection", L"");
  groups[0]->ApplyCorrectionRule();
  EXPECT_EQ(V(L"*ZQCorrection"), "Normal");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "automaticadjustment", "on"));
}

}  // namespace
