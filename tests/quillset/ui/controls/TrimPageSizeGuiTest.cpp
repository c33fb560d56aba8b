// The square-fold trim group's page-size choice under a display on the demo
// description with the trimmer attributes: the list follows the trim limits,
// its special items open the custom-size dialog and the catalog picker, and
// the choice is usable only while the page size itself is disabled. Driven
// by real keys; a picture per state in screenshots/controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "framework/DialogResult.h"
#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUITrimPageSize.h"
#include "quillset/uibase/controls/Combo.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/ChoiceControlsEnv.h"

using namespace uictest;
namespace trimgui {

// The condition handed to PumpUntil is never true, so the wait can't end early and runs to its
// limit of 20. That leaves time for work that is posted only after the first round of events,
// which a single pass could miss.
void Pump() {
  qvtest::PumpEventsInAnyLoop();
  qvtest::PumpUntil([] { return false; }, 20);
}

// Fixture for one trim page-size control in a real frame. Each test calls Start first, then sets
// the model values the control should load, then calls Build. A limit changed after Build shows in
// the list once SetTrimMode is called again.
class TrimGui : public ChoiceTest {
 protected:
  // The hooks go back first because tests install lambdas that capture their own locals by
  // reference, and those locals are gone by now. wxWidgets defers the deletion of a destroyed
  // frame, so events are pumped before the base class takes down what the controls work on.
  void TearDown() override {
    QVUIComboBox::SetCustomSizeDialog(m_dialog);
    QVUIComboBox::SetCatalogPicker(m_picker);
    if (window) window->Destroy();
    qvtest::PumpEvents();
    ChoiceTest::TearDown();
  }
  // Each setter returns the hook it replaces, so passing nullptr both clears the hook and hands
  // over the earlier one for TearDown to restore.
  void Start() {
    StartChoices(sessiontest::kModeOPD, 1);
    m_dialog = QVUIComboBox::SetCustomSizeDialog(nullptr);
    m_picker = QVUIComboBox::SetCatalogPicker(nullptr);
  }
  // One of the trimmer's paper-size attributes, in points.
  void SetLimit(const String& key, const String& points) {
    // A key that isn't in the list is passed over silently: nothing is added, and the limits stay
    // as they were.
    for (StringPair& p : M().m_szZQSpecialOptions)
      if (p.key == key) p.value = points;
  }
  // LoadValue picks up the model's current values here, so a test that needs a certain starting
  // size or catalog entry sets it beforehand. The container is a child of the frame and is
  // destroyed with it; the fixture's pointers own nothing.
  void Build(bool trim) {
    window = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(30, 30), wxSize(520, 260));
    container = new QVUIContainer(kInstance, window);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    control = new QVUITrimPageSize(kInstance, container, L"*PageSize", trim, 0x3000);
    container->Register(control);
    control->LoadValue();
    sizer->Add(control, 0, wxALL, 6);
    cancel = new wxButton(container, ID_DIALOG_CANCEL, "Cancel");
    sizer->Add(cancel, 0, wxALL, 6);
    container->SetSizer(sizer);
    window->Show();
    window->Raise();
    qvtest::PumpEvents();
  }
  CNComboBox* Box() const { return control->GetComboBox(); }
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (int i = 0; i < Box()->GetCount(); ++i) out.push_back(U(Box()->GetString(i)));
    return out;
  }
  // Compares the whole item text, so a longer name that merely contains the text doesn't count.
  bool Lists(const char* text) const {
    const std::vector<std::string> items = Items();
    return std::find(items.begin(), items.end(), text) != items.end();
  }
  wxFrame* window = nullptr;
  QVUIContainer* container = nullptr;
  QVUITrimPageSize* control = nullptr;
  wxButton* cancel = nullptr;
  QVUIComboBox::CustomSizeDialog m_dialog;
  QVUIComboBox::CatalogPicker m_picker;
};

TEST_F(TrimGui, TrimModeListsTheSizesWithinHalfAPointOfTheLimits) {
  // A size fed long edge first has its long side as the width the trimmer
  // takes (A4 842 points, Letter 792); Tabloid is fed short edge first, so its
  // 792-point side is the width.
  struct Case {
    const wchar_t* maxWidth;
    // Whether A4 is expected in the list under this limit.
    bool a4;
  };
  Start();
  Build(true);
  // With half a point of tolerance, 841.5 reaches 842 and keeps A4, while 841.499 reaches only
  // 841.999 and drops it. 791.5 reaches exactly 792, the last value at which Letter and Tabloid
  // still fit.
  for (const Case& c : {Case{L"841.5", true}, Case{L"841.499", false}, Case{L"791.5", false}}) {
    SCOPED_TRACE(U(c.maxWidth));
    SetLimit(L"*ZQHeadFootTrimMaxPaperSizeWidth", c.maxWidth);
    // Trim mode is already on from Build; the repeated call is there to make the list follow the
    // new limit.
    QVUITrimPageSize::SetTrimMode(control, kInstance, true);
    EXPECT_EQ(Lists("A4"), c.a4);
    EXPECT_TRUE(Lists("Letter"));
    EXPECT_TRUE(Lists("Tabloid"));
  }
  // Without the width attribute the width has no upper limit.
  auto& specials = M().m_szZQSpecialOptions;
  specials.erase(std::remove_if(specials.begin(), specials.end(),
                                [](const StringPair& p) { return p.key == L"*ZQHeadFootTrimMaxPaperSizeWidth"; }),
                 specials.end());
  QVUITrimPageSize::SetTrimMode(control, kInstance, true);
  EXPECT_TRUE(Lists("12 \u00d7 18")) << "1296 points long";
}

TEST_F(TrimGui, SwitchingTrimModeReplacesAnUnfitSizeAndDropsTheSpecialItemsWhenOff) {
  Start();
  // Tabloid's other side is 1224 points, so a height limit of 1008 rules it out while its
  // 792-point width still fits.
  SetLimit(L"*ZQHeadFootTrimMaxPaperSizeHeight", L"1008");
  ASSERT_GE(M().SetCurrentValue(L"*PageSize", L"Tabloid"), 0);
  Build(false);
  EXPECT_TRUE(Lists("Tabloid")) << "trim mode off: every size";
  EXPECT_EQ(U(Box()->GetStringSelection()), "Tabloid");
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "trimpagesize", "trim-off"));

  QVUITrimPageSize::SetTrimMode(control, kInstance, true);
  Pump();
  EXPECT_FALSE(Lists("Tabloid"));
  EXPECT_EQ(U(Now(L"*PageSize")), "Letter") << "the unfit size gives way to the default";
  EXPECT_EQ(U(Box()->GetStringSelection()), "Letter");
  // Catalog item, separator, custom item, separator, then the sizes.
  ASSERT_GE(Box()->GetCount(), 5);
  EXPECT_EQ(U(Box()->GetString(0)), "Select From Paper Catalog...");
  EXPECT_EQ(U(Box()->GetString(2)), "Custom Paper Size...");
  // The count includes the two separators, so the first real size is at index 4.
  EXPECT_EQ(control->GetFixedItemCount(), 4);
  EXPECT_FALSE(Box()->IsSelectable(1));
  EXPECT_FALSE(Box()->IsSelectable(3));
  std::pair<int32_t, int32_t> width, height;
  // Starts as true so that the false expected below must have been written by GetMinSize.
  bool flag = true;
  EXPECT_TRUE(control->GetMinSize(width, height, flag, true));
  // Ranges are minimum and maximum in thousandths of a point: the 1008 set above comes back as
  // 1008000.
  EXPECT_EQ(width, std::make_pair(int32_t(216500), int32_t(936000)));
  EXPECT_EQ(height, std::make_pair(int32_t(576000), int32_t(1008000)));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "trimpagesize", "trim-on"));

  QVUITrimPageSize::SetTrimMode(control, kInstance, false);
  Pump();
  EXPECT_FALSE(Lists("Select From Paper Catalog...")) << Items().front();
  EXPECT_FALSE(Lists("Custom Paper Size..."));
  EXPECT_EQ(control->GetFixedItemCount(), 0);
  EXPECT_TRUE(Lists("Tabloid"));
  // Tabloid is offered again, but the size that replaced it stays selected; switching off doesn't
  // bring the earlier choice back.
  EXPECT_EQ(U(Box()->GetStringSelection()), "Letter");
}

TEST_F(TrimGui, ASizeChosenWithKeysClearsTheCatalogEntryFirst) {
  Start();
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"101"), 0);
  Build(true);
  ASSERT_NE(control->GetCatalogLabel(), nullptr);
  EXPECT_EQ(U(control->GetCatalogLabel()->GetLabel()), "Plain Letter");
  const wxRect face = Box()->GetRect(), label = control->GetCatalogLabel()->GetRect();
  EXPECT_EQ(label.GetLeft(), face.GetLeft());
  EXPECT_GE(label.GetTop(), face.GetBottom()) << "the entry's name sits under the choice";
  EXPECT_LE(label.GetBottom(), control->GetClientSize().y) << "with room kept for it";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "trimpagesize", "catalog-entry"));

  ASSERT_TRUE(qvtest::ChooseRowByKeys(Box(), "A4"));

  Pump();
  EXPECT_EQ(U(Now(L"*PageSize")), "A4");
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");
  // The label object remains and only its text is emptied.
  EXPECT_EQ(U(control->GetCatalogLabel()->GetLabel()), "");
}

TEST_F(TrimGui, TheCatalogItemPicksAnEntryAndACancelChangesNothing) {
  Start();
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"-1"), 0);
  Build(true);
  String given;
  bool accept = false;
  QVUIComboBox::SetCatalogPicker([&](wxWindow*, int, String& id) {
    given = id;
    // The id is overwritten even when the picker reports a cancel, so the check for -1 proves that
    // the control discards the id unless the picker returns true.
    id = L"102";
    return accept;
  });
  ASSERT_TRUE(qvtest::ChooseRowByKeys(Box(), "Select From Paper Catalog..."));
  Pump();
  EXPECT_EQ(U(given), "-1");
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1") << "cancelled";
  accept = true;
  ASSERT_TRUE(qvtest::ChooseRowByKeys(Box(), "Select From Paper Catalog..."));
  Pump();
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "102");
  EXPECT_EQ(U(control->GetCatalogLabel()->GetLabel()), "Gloss A4");
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "trimpagesize", "catalog-chosen"));
}

TEST_F(TrimGui, TheCustomItemOpensTheDialogWithinTheTrimLimits) {
  Start();
  Build(true);
  const String before = Now(L"*PageSize");
  int opened = 0;
  bool accept = false;
  CustomSizeRequest seen;
  QVUIComboBox::SetCustomSizeDialog([&](wxWindow*, CustomSizeRequest& r) {
    ++opened;
    // Copied before sizeText is overwritten, so seen keeps what the control offered and not the
    // stub's answer.
    seen = r;
    r.sizeText = L"500.000 700.000";
    return accept;
  });
  ASSERT_TRUE(qvtest::ChooseRowByKeys(Box(), "Custom Paper Size..."));
  Pump();
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(U(seen.sizeText), "612 792") << "no custom size remembered";
  EXPECT_EQ(seen.widthRange, std::make_pair(int32_t(216500), int32_t(936000)));
  // The upper height is 1368 points here because this test leaves the height attribute alone.
  EXPECT_EQ(seen.heightRange, std::make_pair(int32_t(576000), int32_t(1368000)));
  EXPECT_EQ(Now(L"*PageSize"), before) << "Cancel changes nothing";

  accept = true;
  ASSERT_TRUE(qvtest::ChooseRowByKeys(Box(), "Custom Paper Size..."));
  Pump();
  ASSERT_EQ(opened, 2);
  // The page size holds just the custom option's name; the dimensions are kept apart and are read
  // through FormatCustomPageSize.
  EXPECT_EQ(U(Now(L"*PageSize")), U(ZQControlInfo::GetCustomPageSizeOption()));
  EXPECT_TRUE(M().FormatCustomPageSize(-1).StartsWith(L"500")) << U(M().FormatCustomPageSize(-1));
  EXPECT_EQ(U(Now(L"*ZQPCMID")), "-1");
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "trimpagesize", "custom"));
}

TEST_F(TrimGui, TheChoiceIsUsableOnlyWhileThePageSizeIsDisabled) {
  Start();
  Build(true);
  ASSERT_GE(M().SetEnabled(L"*PageSize", true), 0);
  // The box takes the opposite state to the page size. The model and the argument are switched
  // together, both to true here and both to false below.
  control->EnableItems(true);
  EXPECT_FALSE(Box()->IsEnabled());
  ASSERT_GE(M().SetEnabled(L"*PageSize", false), 0);
  control->EnableItems(false);
  EXPECT_TRUE(Box()->IsEnabled());
}

}  // namespace trimgui
