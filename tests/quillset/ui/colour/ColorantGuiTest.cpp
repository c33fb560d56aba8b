// The specialty-colorant controls under a display, on a printer with the
// clear-coat sub-panes and three colorant areas (white, clear, gold), the
// colorant version set per case; driven by real clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/ClearDryInkUI_V4.h"
#include "quillset/ui/colour/QVClearCoatRadio.h"
#include "quillset/ui/colour/QVSpecialtyColorant.h"
#include "quillset/ui/colour/SelectiveWhiteUI_V5.h"
#include "quillset/ui/colour/SpecialtyColorantUI_Marlo.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/mixedmedia/PageSheetsRangeUI.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kColorantInstance = 7;

class ColorantGui : public colourtest::ColourSessionTest {
 protected:
  // Lines added to the description.
  virtual std::string Extra() const { return std::string(); }
  virtual int Mode() const { return kModeOPD; }
  void SetUp() override {
    ColourSessionTest::SetUp();
    OpenSession(kColorantInstance, "colour/colorants.ppd", Mode(), Extra());
    Model().m_bBidi = true;
    top = new wxFrame(nullptr, wxID_ANY, "colorants", wxDefaultPosition, wxSize(900, 1000));
    container = new QVUIContainer(kColorantInstance, top);
    container->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  void Version(const wchar_t* version) {
    for (StringPair& p : Model().m_szZQSpecialOptions)
      if (p.key == L"*ZQCDI_Version") p.value = version;
  }
  // The key's control for the version, with the rows of `group`/`sub`.
  // The version "2" panel with the rows of both clear-coat sub-panes, as the
  // popup and the clear-coat group hand them.
  ClearDryInkUI_V2* WithBothSubPanes() {
    return Make<ClearDryInkUI_V2>(L"2", L"*ZQClearCoat", L"KDImage", L"KDClearCoat", L"KDClearDryInk");
  }
  template <class Panel>
  Panel* Make(const wchar_t* version, const wchar_t* key, const wchar_t* group, const wchar_t* sub,
              const wchar_t* secondSub = nullptr) {
    Version(version);
    QVUIBaseControl* made = CreateSpecialtyColorantControl(kColorantInstance, container, key);
    auto* panel = dynamic_cast<Panel*>(made);
    if (!panel) {
      delete made;
      return nullptr;
    }
    container->Register(panel);
    container->GetSizer()->Add(panel, 0, wxALL | wxEXPAND, 10);
    std::vector<String> keys;
    Model().GetSubGroupKeys(group, sub, keys);
    if (secondSub) Model().GetSubGroupKeys(group, secondSub, keys);
    panel->CreateSubControls(keys);
    panel->LoadValue();
    top->Layout();
    top->Show();
    qvtest::PumpEvents();
    return panel;
  }
  template <class Panel>
  Panel* Colorant(const wchar_t* version, int n) {
    const String key = String::Format(L"*ZQColorant%dArea", n);
    const String sub = String::Format(L"KDColorant%dArea", n);
    return Make<Panel>(version, key.wc_str(), L"KDColorant", sub.wc_str());
  }
  static std::vector<std::string> Labels(ClearDryInkUI_V2* panel) {
    std::vector<std::string> labels;
    for (wxRadioButton* radio : panel->GetOptionButtons()) labels.push_back(std::string(radio->GetLabel().utf8_str()));
    return labels;
  }
  static wxRadioButton* Button(ClearDryInkUI_V2* panel, const wchar_t* value) {
    return dynamic_cast<wxRadioButton*>(panel->FindSubControl(value));
  }
  static QVUIBase* Sub(ClearDryInkUI_V2* panel, const wchar_t* key) {
    return dynamic_cast<QVUIBase*>(panel->FindSubControl(key));
  }
  static wxCheckBox* Box(ClearDryInkUI_V2* panel, const wchar_t* key) {
    auto* check = dynamic_cast<QVUICheckBox*>(panel->FindSubControl(key));
    return check ? check->GetCheckBox() : nullptr;
  }
  // Enabled on screen: the window and every parent.
  static bool On(wxWindow* window) { return window && window->IsEnabled(); }
  static bool On(QVUIBase* control) { return control && control->IsEnabled() && control->GetInnerControl()->IsEnabled(); }
  void Set(const wchar_t* key, const wchar_t* value) { Model().SetCurrentValue(key, value); }
  // The description with its line breaks as blanks.
  std::string Description(ClearDryInkUI_V2* panel) {
    wxString text = panel->GetDescription()->GetLabel();
    text.Replace("\n", " ");
    return std::string(text.utf8_str());
  }
  void HelpTexts(std::vector<String> names, const std::vector<String>& texts) { Model().AddCDIHelpTexts(names, texts); }

  QVUIContainer* container = nullptr;
};

// The whole version text picks the panel.
TEST_F(ColorantGui, TheVersionPicksThePanel) {
  const struct {
    const wchar_t* version;
    const char* type;
  } rows[] = {{L"2", "ClearDryInkUI_V2"},  {L"21", "ClearDryInkUI_V3"},   {L"22", "ClearDryInkUI_V4"},
              {L"23", "SelectiveWhiteUI_V5"}, {L"24", "SpecialtyColorantUI_Marlo"}, {L"2.0", "QVClearCoatRadio"},
              {L" 2", "QVClearCoatRadio"}};
  for (const auto& r : rows) {
    Version(r.version);
    QVUIBaseControl* made = CreateSpecialtyColorantControl(kColorantInstance, container, L"*ZQColorant2Area");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetControlKind(), 26);
    std::string type = "?";
    if (dynamic_cast<SpecialtyColorantUI_Marlo*>(made)) type = "SpecialtyColorantUI_Marlo";
    else if (dynamic_cast<SelectiveWhiteUI_V5*>(made)) type = "SelectiveWhiteUI_V5";
    else if (dynamic_cast<ClearDryInkUI_V4*>(made)) type = "ClearDryInkUI_V4";
    else if (dynamic_cast<ClearDryInkUI_V3*>(made)) type = "ClearDryInkUI_V3";
    else if (dynamic_cast<ClearDryInkUI_V2*>(made)) type = "ClearDryInkUI_V2";
    else if (dynamic_cast<QVClearCoatRadio*>(made)) type = "QVClearCoatRadio";
    EXPECT_EQ(type, r.type) << std::string(String(r.version).utf8_str());
    delete made;
  }
  // Without a session: the clear-coat control.
  QVUIBaseControl* orphan = CreateSpecialtyColorantControl(99, container, L"*ZQClearCoat");
  EXPECT_NE(dynamic_cast<QVClearCoatRadio*>(orphan), nullptr);
  delete orphan;
}

// Version "2": the known options only, in map order; the area decides the
// object types, the range and the coverage limit; leaving an area resets
// what it opened; the help texts by the chosen value.
TEST_F(ColorantGui, TheClearDryInkPanelOfVersionTwo) {
  HelpTexts({L"X_ZQCLEARCOAT_FULLPRINTAREA", L"ZQTEXTCLEARCOAT"}, {L"Covers the whole page.", L"Objects help."});
  Set(L"*ZQClearCoat", L"NonWhiteArea");
  Set(L"*ZQTextClearCoat", L"True");
  auto* panel = Make<ClearDryInkUI_V2>(L"2", L"*ZQClearCoat", L"KDImage", L"KDClearDryInk");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Labels(panel), (std::vector<std::string>{"Suppress Clear Spot Color", "Full Print Area",
                                                     "Non-White Area", "Off"}));
  EXPECT_TRUE(panel->GetOptionButtons()[3]->GetWindowStyle() & wxRB_GROUP);
  EXPECT_EQ(panel->GetSelection(), 2);
  // The clear dry ink sub-pane: range and coverage; no gloss reduction.
  EXPECT_NE(dynamic_cast<PageSheetsRangeUI*>(Sub(panel, L"*ZQClearDryInk_RangeType")), nullptr);
  auto* spin = dynamic_cast<QVUISpinCtrl*>(Sub(panel, L"*ZQClearDryInk_LimitCoverage"));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->GetSpin()->GetMax(), 100);
  EXPECT_EQ(Sub(panel, L"*ZQClearDryInk_GlossReduction"), nullptr);
  EXPECT_EQ(container->FindControlByKey(L"*ZQClearDryInk_LimitCoverage"), spin);
  top->DestroyChildren();
  container = new QVUIContainer(kColorantInstance, top);
  container->SetSizer(new wxBoxSizer(wxVERTICAL));

  panel = WithBothSubPanes();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(Box(panel, L"*ZQTextClearCoat"), nullptr);
  EXPECT_TRUE(On(Box(panel, L"*ZQTextClearCoat")));
  EXPECT_TRUE(Box(panel, L"*ZQTextClearCoat")->GetValue());
  EXPECT_TRUE(qvtest::CheckLayout(top));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "cleardryink2", "nonwhite"));

  qvtest::ClickOnBox(Button(panel, L"FullPrintArea"));
  EXPECT_EQ(V(L"*ZQClearCoat"), "FullPrintArea");
  EXPECT_FALSE(On(Box(panel, L"*ZQTextClearCoat")));
  EXPECT_EQ(V(L"*ZQTextClearCoat"), "False");
  EXPECT_TRUE(On(Sub(panel, L"*ZQClearDryInk_LimitCoverage")));
  EXPECT_EQ(Description(panel).rfind("Covers the whole page.", 0), 0u);

  Set(L"*ZQClearDryInk_LimitCoverage", L"40");
  qvtest::ClickOnBox(Button(panel, L"DoNotApply"));
  EXPECT_EQ(V(L"*ZQClearCoat"), "DoNotApply");
  EXPECT_FALSE(On(Sub(panel, L"*ZQClearDryInk_LimitCoverage")));
  EXPECT_EQ(V(L"*ZQClearDryInk_LimitCoverage"), "100");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "cleardryink2", "donotapply"));

  // Disabled without a read-only job: "None" shown (the model not written),
  // the object types and the coverage limit reset.
  Set(L"*ZQClearCoat", L"NonWhiteArea");
  Set(L"*ZQTextClearCoat", L"True");
  Set(L"*ZQClearDryInk_LimitCoverage", L"40");
  panel->LoadValue();
  ASSERT_TRUE(On(Box(panel, L"*ZQTextClearCoat")));
  panel->EnableItems(false);
  EXPECT_TRUE(Button(panel, L"None")->GetValue());
  EXPECT_FALSE(Button(panel, L"None")->IsEnabled());
  EXPECT_EQ(V(L"*ZQClearCoat"), "NonWhiteArea");
  EXPECT_EQ(V(L"*ZQTextClearCoat"), "False");
  EXPECT_EQ(V(L"*ZQClearDryInk_LimitCoverage"), "100");

  // A read-only job keeps the values, only the states change.
  Set(L"*ZQTextClearCoat", L"True");
  Set(L"*ZQClearDryInk_LimitCoverage", L"40");
  jobRecords[0]->m_bReadOnlyJob = true;
  panel->LoadValue();
  EXPECT_TRUE(Button(panel, L"NonWhiteArea")->GetValue());
  for (wxRadioButton* radio : panel->GetOptionButtons()) EXPECT_FALSE(radio->IsEnabled());
  EXPECT_FALSE(On(Box(panel, L"*ZQTextClearCoat")));
  EXPECT_FALSE(On(Sub(panel, L"*ZQClearDryInk_LimitCoverage")));
  EXPECT_EQ(V(L"*ZQTextClearCoat"), "True");
  EXPECT_EQ(V(L"*ZQClearDryInk_LimitCoverage"), "40");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "cleardryink2", "read-only"));
  jobRecords[0]->m_bReadOnlyJob = false;
  Model().m_bBidi = false;
  panel->RefreshDescription(3);
  EXPECT_NE(Description(panel).find("Two-Way Communication is not enabled"), std::string::npos) << Description(panel);
}

// From the keyboard: Tab leaves the chosen area for its object types and the
// range; an arrow key chooses the next area.
TEST_F(ColorantGui, TheClearDryInkPanelWorksFromTheKeyboard) {
  Set(L"*ZQClearCoat", L"NonWhiteArea");
  ClearDryInkUI_V2* panel = WithBothSubPanes();
  ASSERT_NE(panel, nullptr);
  auto* range = dynamic_cast<PageSheetsRangeUI*>(Sub(panel, L"*ZQClearDryInk_RangeType"));
  ASSERT_NE(range, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(Button(panel, L"NonWhiteArea")));
  EXPECT_TRUE(qvtest::WalkTab({{Box(panel, L"*ZQTextClearCoat"), "text"},
                               {Box(panel, L"*ZQGraphicClearCoat"), "graphics"},
                               {Box(panel, L"*ZQImageClearCoat"), "images"},
                               {Box(panel, L"*ZQSpotColorClearCoat"), "spot colours"},
                               {range->GetAllPagesRadio(), "all pages"}}));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "cleardryink2", "focused"));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(Button(panel, L"NonWhiteArea")));
  qvtest::PressKey(WXK_UP);
  qvtest::PumpEvents();
  EXPECT_EQ(V(L"*ZQClearCoat"), "FullPrintArea");
  EXPECT_FALSE(On(Box(panel, L"*ZQTextClearCoat")));
}

// In the VKR host the panel is always shut with "None" selected.
class ColorantVkrGui : public ColorantGui {
 protected:
  int Mode() const override { return kModeVKR; }
};

TEST_F(ColorantVkrGui, ThePanelIsAlwaysShutWithNoneSelected) {
  Set(L"*ZQClearCoat", L"FullPrintArea");
  auto* panel = Make<ClearDryInkUI_V2>(L"2", L"*ZQClearCoat", L"KDImage", L"KDClearDryInk");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Button(panel, L"None")->GetValue());
  for (wxRadioButton* radio : panel->GetOptionButtons()) EXPECT_FALSE(radio->IsEnabled());
  EXPECT_FALSE(On(Sub(panel, L"*ZQClearDryInk_LimitCoverage")));
  panel->EnableItems(true);
  EXPECT_FALSE(Button(panel, L"FullPrintArea")->IsEnabled());
  EXPECT_TRUE(Button(panel, L"None")->GetValue());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "cleardryink2", "vkr"));
}

// Versions "20"/"21": per colorant. White has the passes choice under Full
// Print Area; gold has no Full Print Area and no image type; the clear spin
// follows the no-toner-limit box.
TEST_F(ColorantGui, TheLaterPanelsFollowTheirColorant) {
  auto* white = Colorant<ClearDryInkUI_V3>(L"21", 1);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(std::string(white->GetColorant().utf8_str()), "White");
  QVUIBase* pass = Sub(white, L"*ZQColorant1Pass");
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(Box(white, L"*ZQColorant1Text"), nullptr);
  EXPECT_EQ(Sub(white, L"*ZQColorant1_LimitCoverage"), nullptr);
  qvtest::ClickOnBox(Button(white, L"FullPrintArea"));
  EXPECT_EQ(V(L"*ZQColorant1Area"), "FullPrintArea");
  EXPECT_TRUE(On(pass));
  // Under Full Print Area, above Non-White Area.
  EXPECT_LT(Button(white, L"FullPrintArea")->GetScreenRect().GetBottom(), pass->GetScreenRect().GetTop());
  EXPECT_LT(pass->GetScreenRect().GetBottom(), Button(white, L"NonWhiteArea")->GetScreenRect().GetTop());
  Set(L"*ZQColorant1Pass", L"One");
  qvtest::ClickOnBox(Button(white, L"NonWhiteArea"));
  EXPECT_FALSE(On(pass));
  EXPECT_EQ(V(L"*ZQColorant1Pass"), "Two");

  auto* clear = Colorant<ClearDryInkUI_V3>(L"21", 2);
  auto* gold = Colorant<ClearDryInkUI_V3>(L"21", 3);
  ASSERT_TRUE(clear && gold);
  EXPECT_EQ(Labels(gold), (std::vector<std::string>{"CMYK Area", "Do Not Apply", "Non-White Area", "With White Area"}));
  EXPECT_NE(Box(gold, L"*ZQColorant3Spot"), nullptr);
  EXPECT_EQ(Box(gold, L"*ZQColorant3Image"), nullptr);
  EXPECT_EQ(Sub(gold, L"*ZQColorant_NoTonerLimit"), nullptr);
  ASSERT_NE(Box(clear, L"*ZQColorant_NoTonerLimit"), nullptr);
  QVUIBase* spin = Sub(clear, L"*ZQColorant2_LimitCoverage");
  ASSERT_NE(spin, nullptr);

  HelpTexts({L"SPECIALTYTONERS_FULLPRINTAREA_HELP_CLEAR"}, {L"Clear over the whole page."});
  qvtest::ClickOnBox(Button(clear, L"FullPrintArea"));
  EXPECT_FALSE(On(spin));  // no toner limit is off
  EXPECT_EQ(Description(clear).rfind("Clear over the whole page.", 0), 0u);
  qvtest::ClickOnBox(Box(clear, L"*ZQColorant_NoTonerLimit"));
  EXPECT_EQ(V(L"*ZQColorant_NoTonerLimit"), "True");
  EXPECT_TRUE(On(spin));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "cleardryink3", "white-clear-gold"));

  // Leaving the areas that open it resets the coverage limit.
  Set(L"*ZQColorant2_LimitCoverage", L"30");
  qvtest::ClickOnBox(Button(clear, L"DoNotApply"));
  EXPECT_EQ(V(L"*ZQColorant2_LimitCoverage"), "100");
  EXPECT_EQ(V(L"*ZQColorant_NoTonerLimit"), "False");
  EXPECT_FALSE(On(Box(clear, L"*ZQColorant_NoTonerLimit")));
}

// Version "22": "With White Area" no longer allows the range.
TEST_F(ColorantGui, VersionTwentyTwoNarrowsTheRange) {
  Set(L"*ZQColorant1Area", L"WithWhiteArea");
  auto* v3 = Colorant<ClearDryInkUI_V3>(L"21", 1);
  auto* v4 = Colorant<ClearDryInkUI_V4>(L"22", 2);
  ASSERT_TRUE(v3 && v4);
  auto* range3 = dynamic_cast<PageSheetsRangeUI*>(Sub(v3, L"*ZQColorant1_RangeType"));
  auto* range4 = dynamic_cast<PageSheetsRangeUI*>(Sub(v4, L"*ZQColorant2_RangeType"));
  ASSERT_TRUE(range3 && range4);
  qvtest::ClickOnBox(Button(v4, L"WithWhiteArea"));
  EXPECT_TRUE(On(range3->GetAllPagesRadio()));
  EXPECT_FALSE(On(range4->GetAllPagesRadio()));
  qvtest::ClickOnBox(Button(v4, L"CMYKArea"));
  EXPECT_TRUE(On(range4->GetAllPagesRadio()));
  // Clear under "22": object types, no spin.
  EXPECT_NE(Box(v4, L"*ZQColorant2Image"), nullptr);
  EXPECT_EQ(Sub(v4, L"*ZQColorant2_LimitCoverage"), nullptr);
}

// Version "23": the enable box switches the white colorant; the optimised
// box only under CMYK Area, and leaving that area clears it in the job too.
TEST_F(ColorantGui, SelectiveWhiteFollowsItsEnableBox) {
  Set(L"*ZQColorant1Enable", L"False");
  Set(L"*ZQColorant1Area", L"CMYKArea");
  auto* panel = Colorant<SelectiveWhiteUI_V5>(L"23", 1);
  ASSERT_NE(panel, nullptr);
  wxCheckBox* enable = Box(panel, L"*ZQColorant1Enable");
  wxCheckBox* optimised = Box(panel, L"*ZQColorant1Optimised");
  ASSERT_TRUE(enable && optimised);
  EXPECT_EQ(Sub(panel, L"*ZQColorant1Pass"), nullptr);
  for (wxRadioButton* radio : panel->GetOptionButtons()) EXPECT_FALSE(On(radio));
  EXPECT_FALSE(On(optimised));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "selectivewhite", "off"));

  qvtest::ClickOnBox(enable);
  EXPECT_EQ(V(L"*ZQColorant1Enable"), "True");
  for (wxRadioButton* radio : panel->GetOptionButtons()) EXPECT_TRUE(On(radio));
  EXPECT_TRUE(On(optimised));
  qvtest::ClickOnBox(optimised);
  EXPECT_EQ(V(L"*ZQColorant1Optimised"), "True");
  // Under CMYK Area.
  EXPECT_LT(Button(panel, L"CMYKArea")->GetScreenRect().GetBottom(), optimised->GetScreenRect().GetTop());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "selectivewhite", "cmyk-optimised"));

  qvtest::ClickOnBox(Button(panel, L"NonWhiteArea"));
  EXPECT_EQ(V(L"*ZQColorant1Area"), "NonWhiteArea");
  EXPECT_FALSE(optimised->GetValue());
  EXPECT_FALSE(On(optimised));
  EXPECT_EQ(V(L"*ZQColorant1Optimised"), "False");
  qvtest::ClickOnBox(Button(panel, L"CMYKArea"));
  EXPECT_TRUE(On(optimised));
  EXPECT_FALSE(optimised->GetValue());

  // Disabling from outside changes nothing while the colorant is on.
  panel->EnableItems(false);
  EXPECT_TRUE(On(Button(panel, L"CMYKArea")));
}

// Version "24": every colorant gets all areas; knockout for white only when
// the server does not print white first; the enable setting gates all.
TEST_F(ColorantGui, TheMultiColorantPanel) {
  m_table->server.attributes["ZQCOLORANTWHITEFIRST"] = "FALSE";
  auto* white = Colorant<SpecialtyColorantUI_Marlo>(L"24", 1);
  ASSERT_NE(white, nullptr);
  EXPECT_FALSE(white->IsWhiteFirst());
  EXPECT_NE(Box(white, L"*ZQColorant1Knockout"), nullptr);
  EXPECT_NE(Box(white, L"*ZQColorant1Image"), nullptr);
  EXPECT_NE(Sub(white, L"*ZQColorant1Pass"), nullptr);
  auto* gold = Colorant<SpecialtyColorantUI_Marlo>(L"24", 3);
  ASSERT_NE(gold, nullptr);
  EXPECT_NE(Button(gold, L"FullPrintArea"), nullptr);
  EXPECT_EQ(Box(gold, L"*ZQColorant3Knockout"), nullptr);
  EXPECT_NE(Box(gold, L"*ZQColorant3Invert"), nullptr);
  EXPECT_NE(Sub(gold, L"*ZQColorant3_LimitCoverage"), nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "multicolorant", "white-gold"));

  // The colorant switched off: every button and row disabled, its help first.
  HelpTexts({L"SPECIALTYTONERS_KESTA_ENABLE_FALSE_HELP_GOLD"}, {L"Gold is switched off."});
  Set(L"*ZQColorant3Enable", L"False");
  Set(L"*ZQColorant3Invert", L"True");
  gold->LoadValue();
  for (wxRadioButton* radio : gold->GetOptionButtons()) EXPECT_FALSE(On(radio));
  EXPECT_FALSE(On(Box(gold, L"*ZQColorant3Invert")));
  EXPECT_EQ(Description(gold).rfind("Gold is switched off.", 0), 0u);
  // Disabled with resets allowed: the invert key back to its default.
  EXPECT_EQ(V(L"*ZQColorant3Invert"), "False");

  gold->AllowReset(false);
  Set(L"*ZQColorant3Invert", L"True");
  gold->LoadValue();
  EXPECT_EQ(V(L"*ZQColorant3Invert"), "True");

  // Printing white first: no knockout for white.
  top->DestroyChildren();
  container = new QVUIContainer(kColorantInstance, top);
  container->SetSizer(new wxBoxSizer(wxVERTICAL));
  m_table->server.attributes["ZQCOLORANTWHITEFIRST"] = "true";
  white = Colorant<SpecialtyColorantUI_Marlo>(L"24", 1);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(Box(white, L"*ZQColorant1Knockout"), nullptr);
}

// The clear-coat control of an unknown version: the off box disables the
// radio buttons; only item 2 opens the object types; an object type on
// reports position 4.
TEST_F(ColorantGui, TheClearCoatRadioControl) {
  Set(L"*ZQClearCoat", L"FullPrintArea");
  auto* control = Make<QVClearCoatRadio>(L"10", L"*ZQClearCoat", L"KDImage", L"KDClearCoat");
  ASSERT_NE(control, nullptr);
  ASSERT_GE(control->GetItems().size(), 4u);
  ASSERT_EQ(control->GetObjectTypes().size(), 4u);
  auto* off = dynamic_cast<wxCheckBox*>(control->GetItems()[0]);
  ASSERT_NE(off, nullptr);
  EXPECT_TRUE(off->GetValue());
  EXPECT_FALSE(On(control->GetObjectTypes()[0]));

  qvtest::ClickOnBox(control->GetItems()[2]);
  EXPECT_EQ(V(L"*ZQClearCoat"), "NonWhiteArea");
  EXPECT_TRUE(On(control->GetObjectTypes()[0]));
  qvtest::ClickOnBox(control->GetObjectTypes()[0]->GetCheckBox());
  EXPECT_EQ(V(L"*ZQTextClearCoat"), "True");
  EXPECT_EQ(control->GetSelection(), 4);
  wxString text;
  control->GetValueText(text);
  EXPECT_EQ(text, "Non-White Area");
  EXPECT_NE(control->GetDescription()->GetLabel().find("Automatically detects"), wxNOT_FOUND);
  EXPECT_TRUE(qvtest::CheckLayout(top));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "clearcoatradio", "objects"));

  qvtest::ClickOnBox(off);
  EXPECT_EQ(V(L"*ZQClearCoat"), "None");
  EXPECT_EQ(V(L"*ZQTextClearCoat"), "False");
  EXPECT_FALSE(On(control->GetItems()[1]));
  String none;
  EXPECT_TRUE(control->DisplayToValue(String(off->GetLabel()).Upper(), none));
  EXPECT_EQ(std::string(none.utf8_str()), "None");
}

// The setting popup of a colorant key makes the control's rows: the clear
// coat sub-panes, else the colorant's own area.
TEST_F(ColorantGui, ThePopupSetsUpTheColorantRows) {
  PopupContentFactory previous = QVUIPopup::SetContentFactory(
      [](int instance, wxWindow* parent, const String& key, long) -> QVUIBase* {
        return CreateSpecialtyColorantControl(instance, parent, key);
      });
  Version(L"21");
  auto* popup = new QVUIPopup(kColorantInstance, top, L"*ZQColorant2Area");
  auto* panel = dynamic_cast<ClearDryInkUI_V3*>(popup->GetContent());
  ASSERT_NE(panel, nullptr);
  // The clear-coat sub-panes come first; they hold none of the colorant's keys.
  EXPECT_EQ(Box(panel, L"*ZQColorant2Text"), nullptr);
  popup->Destroy();

  // Without keys in those sub-panes: the colorant's own area.
  for (const wchar_t* sub : {L"KDClearCoat", L"KDClearDryInk"}) {
    std::vector<String> keys;
    Model().GetSubGroupKeys(L"KDImage", sub, keys);
    for (const String& key : keys) Model().MoveKeyToGroup(key, L"KDImage", L"KDElsewhere");
  }
  popup = new QVUIPopup(kColorantInstance, top, L"*ZQColorant2Area");
  panel = dynamic_cast<ClearDryInkUI_V3*>(popup->GetContent());
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(Box(panel, L"*ZQColorant2Text"), nullptr);
  EXPECT_NE(Sub(panel, L"*ZQColorant2_LimitCoverage"), nullptr);
  popup->Destroy();
  QVUIPopup::SetContentFactory(previous);
}

// A container whose conflict question is answered "no" and counted.
class RefusingContainer : public QVUIContainer {
 public:
  using QVUIContainer::QVUIContainer;
  bool ResolveConflict(wxWindow*, bool) override {
    ++asked;
    return false;
  }
  int asked = 0;
};

// With the white area constrained against full clear coat.
class ColorantRefusal : public ColorantGui {
 protected:
  std::string Extra() const override {
    return "*UIConstraints: *ZQColorant1Area NonWhiteArea *ZQClearCoat FullPrintArea\n"
           "*UIConstraints: *ZQClearCoat FullPrintArea *ZQColorant1Area NonWhiteArea\n";
  }
  void SetUp() override {
    ColorantGui::SetUp();
    container->Destroy();
    container = refusing = new RefusingContainer(kColorantInstance, top);
    container->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  RefusingContainer* refusing = nullptr;
};

// Selective white: an area the model refuses reaches the container, whose
// conflict question (answered "no") puts the area back.
TEST_F(ColorantRefusal, ARefusedSelectiveWhiteAreaReachesTheContainer) {
  Set(L"*ZQColorant1Enable", L"True");
  Set(L"*ZQColorant1Area", L"CMYKArea");
  Set(L"*ZQClearCoat", L"FullPrintArea");
  auto* panel = Colorant<SelectiveWhiteUI_V5>(L"23", 1);
  ASSERT_NE(panel, nullptr);
  qvtest::ClickOnBox(Button(panel, L"NonWhiteArea"));
  EXPECT_EQ(refusing->asked, 1);
  EXPECT_EQ(V(L"*ZQClearCoat"), "FullPrintArea");
  EXPECT_EQ(V(L"*ZQColorant1Area"), "CMYKArea");
  EXPECT_TRUE(Button(panel, L"CMYKArea")->GetValue());
  // An area the model takes stays with the panel.
  qvtest::ClickOnBox(Button(panel, L"WithWhiteArea"));
  EXPECT_EQ(V(L"*ZQColorant1Area"), "WithWhiteArea");
  EXPECT_EQ(refusing->asked, 1);
}

}  // namespace
