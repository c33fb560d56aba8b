// The feature groups under a display, made by a tab page of a finishing
// printer's description through the main window's maker hook: the trimmer
// driven by keys, the booklet switch over several jobs, the gloss control,
// each asserted on the settings model, with a picture per state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/controls/QVUITrimPageSize.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/TextArrow.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "tests/quillset/ui/featuregroups/FeatureGroupsGuiEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace fgtest;

TEST_F(FeatureGroupsGui, TrimmerOffResetsAndDisablesTheOtherTrimSettings) {
  Start({Pairs({{"*ZQTrimmer", "True"}, {"*ZQTrimWidth", "40"}})});
  QVUITrim* trim = BuildPage<QVUITrim>(L"KDFinishing");
  ASSERT_NE(trim, nullptr);
  // The trimmer comes first although the description lists it second; the
  // page finds the group's controls too.
  const std::vector<QVUIBase*> controls = trim->Controls();
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(U(controls[0]->GetKey()), "*ZQTrimmer");
  EXPECT_EQ(page->ControlForKey(L"*ZQTrimWidth"), trim->FindControlByKey(L"*ZQTrimWidth"));
  auto* trimmer = dynamic_cast<QVUICheckBox*>(controls[0]);
  ASSERT_NE(trimmer, nullptr);
  QVUIBase* width = trim->FindControlByKey(L"*ZQTrimWidth");
  QVUIBase* edge = trim->FindControlByKey(L"*ZQTrimEdge");
  EXPECT_TRUE(trimmer->GetCheckBox()->IsChecked());
  EXPECT_TRUE(width->IsEnabled());
  EXPECT_EQ(U(Value(L"*ZQTrimWidth")), "40");
  EXPECT_TRUE(Shot(trim, "trim", "on"));

  // Space on the trimmer turns it off: the width the user set goes back to
  // the description's default, both other rows are disabled for the trimmer.
  Model().SetCurrentValue(L"*ZQTrimEdge", L"All");
  edge->LoadValue();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(trimmer->GetCheckBox()));
  mentioned.clear();
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQTrimmer")), "False");
  EXPECT_EQ(U(Value(L"*ZQTrimWidth")), "10");
  EXPECT_EQ(U(Value(L"*ZQTrimEdge")), "Face");
  EXPECT_FALSE(width->IsEnabled());
  EXPECT_FALSE(edge->IsEnabled());
  EXPECT_TRUE(HasReason(width, L"*ZQTrimmer"));
  EXPECT_TRUE(KeyMentioned("*ZQTrimWidth"));
  EXPECT_TRUE(KeyMentioned("*ZQTrimEdge"));
  EXPECT_TRUE(trimmer->IsEnabled());
  // Enabling the page from the model keeps the trimmer's rule.
  page->EnableControls(true);
  EXPECT_FALSE(width->IsEnabled());
  EXPECT_TRUE(trimmer->IsEnabled());
  EXPECT_TRUE(Shot(trim, "trim", "off"));

  // On again: enabled, the defaults stay as they are.
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQTrimmer")), "True");
  EXPECT_TRUE(width->IsEnabled());
  EXPECT_TRUE(edge->IsEnabled());
  EXPECT_FALSE(HasReason(width, L"*ZQTrimmer"));
  EXPECT_EQ(U(Value(L"*ZQTrimWidth")), "10");
  EXPECT_TRUE(qvtest::CheckLayout(trim));

  // A read-only job disables every trim row, the trimmer too, on refresh.
  records[0]->m_bReadOnlyJob = true;
  trim->RefreshAllControls();
  for (QVUIBase* c : controls) EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  EXPECT_TRUE(Shot(trim, "trim", "readonly"));
}

// A decimal length of the group (three decimals, 9 points by default) that
// the user set to 20: the master turned off by keys puts it back at 9
// points as the setting stores them (9000), and the row shows 9, not 0.009.
class DecimalResetGui : public FeatureGroupsGui {
 protected:
  static double Shown(QVUIFloatSpin* spin) {
    wxString text;
    spin->GetValueText(text);
    text.Replace(",", ".");
    double d = -1;
    text.ToCDouble(&d);
    return d;
  }
  template <class Group>
  void MasterOffResetsTheLength(const char* name, const wchar_t* master, const wchar_t* length, const char* subGroup) {
    const std::string key = U(length);
    const std::string line = "*%ZqnFlags " + key + " Opsdesk\n*%ZqnGroup x KDFinishing/Finishing:\n*%ZqnFloatRange " +
                             key + "/Length: 0;36;0.001;9;3\n*%ZqnSubGroup " + key + ": " + subGroup + "\n";
    Start({Pairs({{U(master).c_str(), "True"}, {key.c_str(), "20000"}})}, "featuregroups/finishing.ppd", kModeOPD, false,
          line);
    Group* group = BuildPage<Group>(L"KDFinishing");
    ASSERT_NE(group, nullptr);
    auto* box = dynamic_cast<QVUICheckBox*>(group->FindControlByKey(master));
    auto* spin = dynamic_cast<QVUIFloatSpin*>(group->FindControlByKey(length));
    ASSERT_TRUE(box && spin);
    EXPECT_EQ(U(Value(length)), "20000");
    EXPECT_DOUBLE_EQ(Shown(spin), 20.0);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(box->GetCheckBox()));
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpEvents();
    EXPECT_EQ(U(Value(master)), "False");
    EXPECT_EQ(U(Value(length)), "9000");
    EXPECT_DOUBLE_EQ(Shown(spin), 9.0);
    EXPECT_FALSE(spin->IsEnabled());
    EXPECT_TRUE(Shot(group, name, "decimal-default"));
  }
};

TEST_F(DecimalResetGui, TrimmerOff) {
  MasterOffResetsTheLength<QVUITrim>("trim", L"*ZQTrimmer", L"*ZQTrimLength", "KDTrim");
}

TEST_F(DecimalResetGui, MailMakerOff) {
  MasterOffResetsTheLength<QVUIMail>("mail", L"*ZQMailMaker", L"*ZQMailFlapLength", "KDMailMaking");
}

// A person walks the finishing groups whose masters reset their lengths (the
// trim, mail, edge-trim and banner groups) on jobs the server handed in:
// each click, letter, out-of-range number and comma decimal leaves every
// field showing what the job holds.
TEST_F(FeatureGroupsGui, APersonWalkOverTheFinishingGroupsKeepsThemShowingTheJob) {
  Start({Pairs({{"*ZQTrimmer", "True"}, {"*ZQMailMaker", "True"}, {"*ZQBannerPage", "True"}})});
  ASSERT_NE(BuildPage<QVUITrim>(L"KDFinishing"), nullptr);
  int walked = 0;
  for (QVUIContainer* container : page->GetFeatureGroups()) {
    auto* group = dynamic_cast<QVGroupControls*>(container);
    if (!dynamic_cast<QVUITrim*>(group) && !dynamic_cast<QVUIMail*>(group) && !dynamic_cast<QVUIEdgeTrim*>(group) &&
        !dynamic_cast<QVUIBannerPageSubGroup*>(group))
      continue;
    SCOPED_TRACE(U(group->GetGroupName()));
    page->ScrollToShow(group);
    qvtest::PumpEvents();
    qvtest::PersonWalk walk;
    walk.root = group;
    walk.perKind = 3;
    walk.agrees = [group] { return qvtest::FieldsShowTheJob(group); };
    EXPECT_TRUE(qvtest::ClickEachControl(walk));
    EXPECT_TRUE(qvtest::TypeIntoNumberFields(walk));
    EXPECT_GT(walk.clicked + walk.typedInto, 0);
    EXPECT_TRUE(Shot(group, "walk", U(group->GetGroupName()).c_str()));
    ++walked;
  }
  EXPECT_EQ(walked, 4);
}

TEST_F(FeatureGroupsGui, BookletOffInAnySelectedJobDisablesTheBookletRows) {
  Start({Pairs({{"*ZQRIPBooklet", "Saddle"}}), Pairs({{"*ZQRIPBooklet", "Saddle"}})});
  QVUIBooklet* booklet = BuildPage<QVUIBooklet>(L"KDLayout");
  ASSERT_NE(booklet, nullptr);
  const std::vector<QVUIBase*> controls = booklet->Controls();
  ASSERT_EQ(controls.size(), 4u);
  QVUIBase* first = controls[0];
  QVUIBase* switcher = booklet->FindControlByKey(L"*ZQRIPBooklet");
  QVUIBase* cover = booklet->FindControlByKey(L"*ZQBookFrCover");
  QVUIBase* gutter = booklet->FindControlByKey(L"*ZQBookMargin");
  ASSERT_TRUE(switcher && cover && gutter);
  EXPECT_EQ(U(first->GetKey()), "*ZQBookCoverInType");
  ASSERT_EQ(switcher->GetAttributes().size(), 1u);
  EXPECT_EQ(switcher->GetAttributes()[0].type, 1);
  EXPECT_TRUE(cover->IsEnabled());
  EXPECT_TRUE(gutter->IsEnabled());
  EXPECT_TRUE(Shot(booklet, "booklet", "on"));

  // One job of two without a booklet: all but the first row and the switch.
  StringPair off(L"*ZQRIPBooklet", L"None");
  ASSERT_GE(Model().SetJobValue(1, off), 0);
  // A change of another row does not re-run the rule...
  booklet->OnControlUpdated(gutter, true);
  EXPECT_TRUE(cover->IsEnabled());
  // ...a change of the switch does.
  booklet->OnControlUpdated(switcher, true);
  EXPECT_FALSE(cover->IsEnabled());
  EXPECT_FALSE(gutter->IsEnabled());
  EXPECT_TRUE(HasReason(cover, L"*ZQRIPBooklet"));
  EXPECT_TRUE(first->IsEnabled());
  EXPECT_TRUE(switcher->IsEnabled());
  EXPECT_TRUE(Shot(booklet, "booklet", "off"));

  // Letter case matters: "none", as a job handed in may hold it, is not off.
  Model().SetJobValues(1, {KeyValuePair(L"*ZQRIPBooklet", L"none")}, {}, false);
  booklet->RefreshControls(true);
  EXPECT_TRUE(cover->IsEnabled());
  EXPECT_FALSE(HasReason(cover, L"*ZQRIPBooklet"));
  EXPECT_TRUE(qvtest::CheckLayout(booklet));
}

TEST_F(FeatureGroupsGui, GlossShowsTheOnOffFormAndFollowsReadOnlyJobs) {
  Start({KeyValuePairList()});
  QVUIGroupGlossLevel* gloss = BuildPage<QVUIGroupGlossLevel>(L"KDImage");
  ASSERT_NE(gloss, nullptr);
  ASSERT_EQ(gloss->Controls().size(), 1u);
  EXPECT_NE(dynamic_cast<QVUIGlossLevelCheckBox*>(gloss->GetGlossControl()), nullptr);
  EXPECT_EQ(gloss->FindControlByKey(L"*ZQGlossAdjustmentD"), nullptr);
  EXPECT_TRUE(gloss->GetGlossControl()->IsEnabled());
  EXPECT_TRUE(Shot(gloss, "gloss", "normal"));
  records[0]->m_bReadOnlyJob = true;
  gloss->RefreshControls(true);
  EXPECT_FALSE(gloss->GetGlossControl()->IsEnabled());
  records[0]->m_bReadOnlyJob = false;
  gloss->GetGlossControl()->Enable(false);
  gloss->RefreshControls(false);  // the flag is not used
  EXPECT_TRUE(gloss->GetGlossControl()->IsEnabled());
}

TEST_F(FeatureGroupsGui, AccountingWritesItsThreeKeysFromOneControl) {
  Start({Pairs({{"*ZQDisplayJobTracking", "True"}, {"*ZQAccountSetting", "AlwaysEnter"}, {"*ZQAccountShowLast", "False"}})});
  QVUIAccountingPopup* group = BuildPage<QVUIAccountingPopup>(L"KDJobInfo");
  ASSERT_NE(group, nullptr);
  AccountingPopupControl* c = group->GetAccountingControl();
  ASSERT_NE(c, nullptr);
  // The four windows by their fixed ids, which the handlers go by.
  EXPECT_EQ(c->GetFirstMode()->GetId(), 10000);
  EXPECT_EQ(c->GetSecondMode()->GetId(), 10001);
  EXPECT_EQ(c->GetShowLastBox()->GetId(), 10002);
  EXPECT_EQ(c->GetDisplayBox()->GetId(), 10003);
  // The buttons are labelled by their options, whatever order the description has.
  EXPECT_EQ(U(c->GetFirstMode()->GetLabel()), "Always Ask");
  EXPECT_EQ(U(c->GetSecondMode()->GetLabel()), "Always Use Last Entry");
  EXPECT_TRUE(c->GetDisplayBox()->IsChecked());
  EXPECT_TRUE(c->GetFirstMode()->GetValue());
  EXPECT_TRUE(c->GetShowLastBox()->IsEnabled());
  EXPECT_FALSE(c->GetShowLastBox()->IsChecked());
  EXPECT_TRUE(Shot(group, "accounting", "prompt"));

  // The offer of the last entry, then the second mode, by keys.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(c->GetShowLastBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQAccountShowLast")), "True");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(c->GetSecondMode()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQAccountSetting")), "AlwaysUseLast");
  EXPECT_EQ(U(Value(L"*ZQAccountShowLast")), "False");
  EXPECT_FALSE(c->GetShowLastBox()->IsChecked());
  EXPECT_FALSE(c->GetShowLastBox()->IsEnabled());
  EXPECT_TRUE(Shot(group, "accounting", "lastentry"));

  // The prompt off: the two others back to the description's defaults.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(c->GetDisplayBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQDisplayJobTracking")), "False");
  EXPECT_EQ(U(Value(L"*ZQAccountSetting")), "AlwaysEnter");
  EXPECT_EQ(U(Value(L"*ZQAccountShowLast")), "True");
  EXPECT_FALSE(c->GetFirstMode()->IsEnabled());
  EXPECT_FALSE(c->GetSecondMode()->IsEnabled());
  EXPECT_FALSE(c->GetShowLastBox()->IsEnabled());
  EXPECT_TRUE(c->GetDisplayBox()->IsEnabled());
  EXPECT_TRUE(qvtest::CheckLayout(group));
  EXPECT_TRUE(Shot(group, "accounting", "off"));
}

TEST_F(FeatureGroupsGui, MailMakerAndEnvelopeMasterGateTheirOwnRows) {
  Start({Pairs({{"*ZQMailMaker", "True"},
                {"*ZQMailBin", "Bin2"},
                {"*ZQEnvelopeEncloseSheet", "False"},
                {"*ZQEnvelopeInsertTray", "Tray2"}})});
  QVUIMail* mail = BuildPage<QVUIMail>(L"KDFinishing");
  ASSERT_NE(mail, nullptr);
  auto* master = dynamic_cast<QVUICheckBox*>(mail->FindControlByKey(L"*ZQMailMaker"));
  QVUIBase* bin = mail->FindControlByKey(L"*ZQMailBin");
  QVUIBase* enclose = mail->FindControlByKey(L"*ZQEnvelopeEncloseSheet");
  QVUIBase* tray = mail->FindControlByKey(L"*ZQEnvelopeInsertTray");
  ASSERT_TRUE(master && bin && enclose && tray);
  // Building refreshed both masters: the envelope master is off, so its
  // insert tray went back to its default.
  EXPECT_TRUE(bin->IsEnabled());
  EXPECT_TRUE(enclose->IsEnabled());
  EXPECT_EQ(U(Value(L"*ZQMailBin")), "Bin2");
  EXPECT_EQ(U(Value(L"*ZQEnvelopeInsertTray")), "Tray1");
  EXPECT_FALSE(tray->IsEnabled());
  EXPECT_TRUE(HasReason(tray, L"*ZQEnvelopeEncloseSheet"));
  EXPECT_TRUE(Shot(mail, "mail", "on"));

  // The envelope master on, by keys: only its inserts follow.
  auto* encloseBox = dynamic_cast<QVUICheckBox*>(enclose);
  ASSERT_NE(encloseBox, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(encloseBox->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQEnvelopeEncloseSheet")), "True");
  EXPECT_TRUE(tray->IsEnabled());
  Model().SetCurrentValue(L"*ZQEnvelopeInsertTray", L"Tray2");

  // Mail making off: every other key back to its default, the inserts too;
  // the inserts' enabled state is left to their own master.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(master->GetCheckBox()));
  mentioned.clear();
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQMailMaker")), "False");
  EXPECT_EQ(U(Value(L"*ZQMailBin")), "Bin1");
  EXPECT_EQ(U(Value(L"*ZQEnvelopeEncloseSheet")), "False");
  EXPECT_EQ(U(Value(L"*ZQEnvelopeInsertTray")), "Tray1");
  EXPECT_FALSE(bin->IsEnabled());
  EXPECT_FALSE(enclose->IsEnabled());
  EXPECT_TRUE(tray->IsEnabled());
  EXPECT_TRUE(KeyMentioned("*ZQMailBin"));
  EXPECT_TRUE(Shot(mail, "mail", "off"));

  // On again while a selected job is read-only: the rows stay disabled.
  Model().SetCurrentValue(L"*ZQMailMaker", L"True");
  records[0]->m_bReadOnlyJob = true;
  mail->RefreshControlForKey(L"*ZQMailMaker", nullptr);
  EXPECT_FALSE(bin->IsEnabled());
  records[0]->m_bReadOnlyJob = false;
  mail->RefreshControlForKey(L"*ZQMailMaker", nullptr);
  EXPECT_TRUE(bin->IsEnabled());
  EXPECT_TRUE(qvtest::CheckLayout(mail));
}

TEST_F(FeatureGroupsGui, FinisherProfilesGateTheCoverAndShiftANonDefaultCover) {
  Start({Pairs({{"*ZQRIPBooklet", "Saddle"}})});
  QVUIFinisherProfile* grid = BuildPage<QVUIFinisherProfile>(L"KDFinishing");
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(grid->IsBookletVariant());
  QVUIBase* body = grid->FindControlByKey(L"*ZQTUProfileBody");
  QVUIBase* cover = grid->FindControlByKey(L"*ZQTUProfileCover");
  ASSERT_TRUE(body && cover);
  EXPECT_EQ(grid->FindControlByKey(L"*ZQEngageTU510"), nullptr);
  // The cover profile only for wrap-cover booklets.
  EXPECT_FALSE(cover->IsEnabled());
  Model().SetCurrentValue(L"*ZQRIPBooklet", L"WrapCoverBook");
  grid->RefreshControlForKey(L"*ZQTUProfileCover", nullptr);
  EXPECT_TRUE(cover->IsEnabled());
  EXPECT_TRUE(Shot(grid, "finisherprofile", "grid"));

  // The booklet maker's form: the engage switch first; a user's non-default
  // cover profile moves the cover, a refresh does not.
  auto* column = new QVUIFinisherProfile(kInstance, page, L"KDFinisherProfile",
                                         {L"*ZQTUProfileBody", L"*ZQTUProfileCover"}, true);
  page->GetSizer()->Add(column, 0, wxEXPAND);
  top->Layout();
  qvtest::PumpEvents();
  ASSERT_EQ(column->Controls().size(), 3u);
  auto* engage = dynamic_cast<QVUICheckBox*>(column->Controls()[0]);
  ASSERT_NE(engage, nullptr);
  QVUIBase* columnCover = column->FindControlByKey(L"*ZQTUProfileCover");
  QVUIBase* columnBody = column->FindControlByKey(L"*ZQTUProfileBody");
  ASSERT_TRUE(columnCover && columnBody);
  Model().SetCurrentValue(L"*ZQTUProfileCover", L"Heavy");
  column->OnControlUpdated(columnCover, false);
  EXPECT_EQ(U(Value(L"*ZQBookCoverShiftH")), "0");
  column->OnControlUpdated(columnCover, true);
  EXPECT_EQ(U(Value(L"*ZQBookCoverShiftH")), "-14173");
  Model().SetCurrentValue(L"*ZQBookCoverShiftH", L"0");
  // The default in other letters, as a job handed in may hold it.
  Model().SetJobValues(0, {KeyValuePair(L"*ZQTUProfileCover", L"plain")}, {}, false);
  Model().MergeSelectedJobValues();
  column->OnControlUpdated(columnCover, true);
  EXPECT_EQ(U(Value(L"*ZQBookCoverShiftH")), "0");
  // Engage off disables both profiles.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(engage->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQEngageTU510")), "False");
  EXPECT_FALSE(columnCover->IsEnabled());
  EXPECT_FALSE(columnBody->IsEnabled());
  EXPECT_TRUE(Shot(column, "finisherprofile", "booklet-disengaged"));
}

TEST_F(FeatureGroupsGui, FoldAndCreaseShowTheirRowsAndCoupleThroughTheDummyCrease) {
  Start({Pairs({{"*ZQFold", "SpineHalfFold"}, {"*ZQCrease", "Saddle"}})});
  QVUIFold* fold = BuildPage<QVUIFold>(L"KDFinishing");
  ASSERT_NE(fold, nullptr);
  EXPECT_EQ(fold->GetHeaderStateControl(), nullptr) << "no state icons outside the VP, ServerPreset and VKR hosts";
  QVUICrease* crease = nullptr;
  for (QVUIContainer* group : page->GetFeatureGroups())
    if (auto* c = dynamic_cast<QVUICrease*>(group)) crease = c;
  ASSERT_NE(crease, nullptr);
  QVUIBase* press = fold->FindControlByKey(L"*ZQPressAdjustment");
  auto* dummy = dynamic_cast<QVUICheckBox*>(fold->FindControlByKey(L"*ZQDummyCrease"));
  ASSERT_TRUE(press && dummy);
  EXPECT_TRUE(press->IsShown());
  EXPECT_FALSE(dummy->IsShown());
  // The crease refresh mirrored "Saddle" into the dummy crease.
  EXPECT_EQ(U(Value(L"*ZQDummyCrease")), "True");
  QVUIBase* type = crease->FindControlByKey(L"*ZQCreaseType");
  ASSERT_NE(type, nullptr);
  EXPECT_FALSE(type->IsShown());
  EXPECT_TRUE(Shot(fold, "fold", "spine"));

  // The main window, told of the dummy crease's write, refreshes its control.
  EXPECT_TRUE(KeyPublished("*ZQDummyCrease"));
  page->RefreshControlForKey(L"*ZQDummyCrease", nullptr);
  EXPECT_TRUE(dummy->GetCheckBox()->IsChecked());
  Model().SetCurrentValue(L"*ZQFold", L"CollateHalfFold");
  fold->RefreshControlForKey(L"*ZQFold", nullptr);
  EXPECT_FALSE(press->IsShown());
  EXPECT_TRUE(dummy->IsShown());
  top->Layout();
  qvtest::PumpEvents();
  // The user clears the dummy crease: the crease goes off; a refresh alone writes nothing.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dummy->GetCheckBox()));
  published.clear();
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQDummyCrease")), "False");
  EXPECT_EQ(U(Value(L"*ZQCrease")), "False");
  EXPECT_TRUE(KeyPublished("*ZQCrease"));
  Model().SetCurrentValue(L"*ZQCrease", L"Perfect");
  Model().SetCurrentValue(L"*ZQDummyCrease", L"True");
  fold->RefreshControlForKey(L"*ZQDummyCrease", nullptr);
  EXPECT_EQ(U(Value(L"*ZQCrease")), "Perfect");
  EXPECT_TRUE(Shot(fold, "fold", "collate"));

  // "Perfect" shows the crease type and clears the dummy crease.
  crease->RefreshControlForKey(L"*ZQCrease", nullptr);
  EXPECT_TRUE(type->IsShown());
  EXPECT_EQ(U(Value(L"*ZQDummyCrease")), "False");
  EXPECT_TRUE(Shot(crease, "crease", "perfect"));
}

TEST_F(FeatureGroupsGui, CreaseUnitDrivesTheLengthControlsFormat) {
  Start({KeyValuePairList()});
  QVUICrease* crease = BuildPage<QVUICrease>(L"KDFinishing");
  ASSERT_NE(crease, nullptr);
  QVUIBase* unit = crease->FindControlByKey(L"*ZQCreaseUnit");
  auto* position = dynamic_cast<QVUIUnitSize*>(crease->FindControlByKey(L"*ZQCreasePosition"));
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(position, nullptr) << "the float range is a unit-size row";
  // No custom size unit: the description's default is written.
  EXPECT_EQ(U(Value(L"*ZQCreaseUnit")), "Points");
  const std::string stored = U(Value(L"*ZQCreasePosition"));
  ASSERT_EQ(unit->GetAttributes().size(), 1u);
  EXPECT_EQ(unit->GetAttributes()[0].values.size(), 1u);
  Model().SetCurrentValue(L"*ZQCreaseUnit", L"Inches");
  crease->RefreshControlForKey(L"*ZQCreaseUnit", nullptr);
  EXPECT_EQ(U(position->GetDisplayUnit()), "Inch");
  EXPECT_EQ(position->GetSpin()->GetDigitsOfFormat(), 3);
  EXPECT_EQ(U(Value(L"*ZQCreasePosition")), stored);  // stored in points, unchanged
  EXPECT_TRUE(Shot(crease, "crease", "inches"));
  Model().SetCurrentValue(L"*ZQCreaseUnit", L"MM");
  crease->RefreshControlForKey(L"*ZQCreaseUnit", nullptr);
  EXPECT_EQ(U(position->GetDisplayUnit()), "MM");
  EXPECT_EQ(position->GetSpin()->GetDigitsOfFormat(), 1);
  EXPECT_TRUE(qvtest::CheckLayout(crease));
}

TEST_F(FeatureGroupsGui, BookletMakerFormsOfferTheirFewOptions) {
  Start({KeyValuePairList()});
  top->SetSizer(new wxBoxSizer(wxVERTICAL));
  auto* fold = new QVUIFold(kInstance, top, L"KDFold", {L"*ZQFold", L"*ZQDummyCrease"}, true, false);
  auto* crease = new QVUICrease(kInstance, top, L"KDCrease", {L"*ZQCrease"}, true);
  top->GetSizer()->Add(fold, 0, wxEXPAND);
  top->GetSizer()->Add(crease, 0, wxEXPAND);
  fold->FilterFoldOptions();
  crease->FilterCreaseOptions();
  wxArrayString texts;
  dynamic_cast<QVUIComboBox*>(fold->FindControlByKey(L"*ZQFold"))->GetItemTexts(texts, 0);
  EXPECT_EQ(texts, wxArrayString(3, std::vector<wxString>{"Off", "Collated Half Fold", "Spine Half Fold"}.data()));
  EXPECT_FALSE(fold->FindControlByKey(L"*ZQDummyCrease")->IsShown());
  texts.clear();
  dynamic_cast<QVUIComboBox*>(crease->FindControlByKey(L"*ZQCrease"))->GetItemTexts(texts, 0);
  EXPECT_EQ(texts, wxArrayString(2, std::vector<wxString>{"Off", "Perfect Bind Crease"}.data()));
  crease->EnableCreaseControls(false);
  EXPECT_FALSE(crease->FindControlByKey(L"*ZQCrease")->IsEnabled());
  top->Layout();
  top->Show();
  qvtest::PumpEvents();
  EXPECT_TRUE(Shot(fold, "fold", "booklet"));
}

TEST_F(FeatureGroupsGui, EdgeTrimmerGovernsItsRowsAndSlitUnitsShowTwoDecimals) {
  Start({Pairs({{"*ZQCreaserTrimmer", "True"}, {"*ZQEdgeTrimMode", "Both"}})});
  QVUIEdgeTrim* edge = BuildPage<QVUIEdgeTrim>(L"KDFinishing");
  ASSERT_NE(edge, nullptr);
  EXPECT_TRUE(edge->IsIndented());
  auto* trimmer = dynamic_cast<QVUICheckBox*>(edge->FindControlByKey(L"*ZQCreaserTrimmer"));
  QVUIBase* mode = edge->FindControlByKey(L"*ZQEdgeTrimMode");
  QVUIBase* width = edge->FindControlByKey(L"*ZQEdgeTrimWidth");
  ASSERT_TRUE(trimmer && mode && width);
  EXPECT_TRUE(mode->IsEnabled());
  EXPECT_GT(mode->GetPosition().x, trimmer->GetPosition().x);  // indented under the trimmer
  Model().SetCurrentValue(L"*ZQEdgeTrimWidth", L"200");
  width->LoadValue();
  EXPECT_TRUE(Shot(edge, "edgetrim", "on"));
  // Off by keys: the others back to their defaults and disabled.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(trimmer->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQCreaserTrimmer")), "False");
  EXPECT_EQ(U(Value(L"*ZQEdgeTrimMode")), "Lead");
  // The description's width 5 as the field stores it: at its one decimal.
  EXPECT_EQ(width->GetControlKind(), qvui::kKindUnitSize);
  EXPECT_EQ(U(Value(L"*ZQEdgeTrimWidth")), "50");
  wxString shownWidth;
  width->GetValueText(shownWidth);
  EXPECT_EQ(shownWidth, "5.0");
  EXPECT_FALSE(mode->IsEnabled());
  EXPECT_FALSE(width->IsEnabled());
  EXPECT_TRUE(Shot(edge, "edgetrim", "off"));
  // On again: enabled, values kept.
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_TRUE(mode->IsEnabled());
  EXPECT_EQ(U(Value(L"*ZQEdgeTrimMode")), "Lead");

  QVUISlit* slit = nullptr;
  for (QVUIContainer* group : page->GetFeatureGroups())
    if (auto* s = dynamic_cast<QVUISlit*>(group)) slit = s;
  ASSERT_NE(slit, nullptr);
  // Without an image-shift unit the slit unit's default is written.
  EXPECT_EQ(U(Value(L"*ZQSlitUnit")), "Points");
  auto* slitWidth = dynamic_cast<QVUIUnitSize*>(slit->FindControlByKey(L"*ZQSlitWidth"));
  QVUIBase* body = slit->FindControlByKey(L"*ZQBodySlit");
  ASSERT_TRUE(slitWidth && body);
  EXPECT_EQ(slitWidth->GetSpin()->GetDigitsOfFormat(), 2);  // points with two decimals here
  EXPECT_GT(body->GetPosition().y, slitWidth->GetPosition().y);  // below the grid, though listed first
  EXPECT_TRUE(qvtest::CheckLayout(slit));
  Model().SetCurrentValue(L"*ZQSlitUnit", L"Inches");
  slit->RefreshControlForKey(L"*ZQSlitUnit", nullptr);
  EXPECT_EQ(U(slitWidth->GetDisplayUnit()), "Inch");
  EXPECT_EQ(slitWidth->GetSpin()->GetDigitsOfFormat(), 3);
  // The field widened for the third decimal: the range's widest value fits.
  wxTextCtrl* field = slitWidth->GetSpin()->GetTextCtrl();
  // Its maximum is 72 points, one inch: "1.000", with a digit's room each
  // side and the field's 20 pixels of margins.
  EXPECT_GE(field->GetSize().x, field->GetTextExtent("91.0009").x + 20) << U(field->GetValue());
  EXPECT_TRUE(Shot(slit, "slit", "inches"));
}

TEST_F(FeatureGroupsGui, SlipSheetAndOffsetPutTheirSwitchFrequencyAndBoundaryOnOneLine) {
  Start({KeyValuePairList()});
  QVUISlipSheetSubGroup* slip = BuildPage<QVUISlipSheetSubGroup>(L"KDFinishing");
  ASSERT_NE(slip, nullptr);
  std::vector<std::string> keys;
  for (QVUIBase* c : slip->Controls()) keys.push_back(U(c->GetKey()));
  // The row in the fixed order, whatever the sub-group's; its other key below.
  EXPECT_EQ(keys, (std::vector<std::string>{"*ZQSlipsheet", "*ZQSlipSheetFreq", "*ZQSlipSheetBoundary", "*ZQSlipSheetTray"}));
  QVUIBase* onOff = slip->FindControlByKey(L"*ZQSlipsheet");
  QVUIBase* freq = slip->FindControlByKey(L"*ZQSlipSheetFreq");
  QVUIBase* tray = slip->FindControlByKey(L"*ZQSlipSheetTray");
  EXPECT_GT(freq->GetPosition().x, onOff->GetPosition().x);
  EXPECT_GE(tray->GetPosition().y, freq->GetPosition().y + freq->GetSize().y);
  EXPECT_TRUE(Shot(slip, "slipsheet", "row"));
  EXPECT_TRUE(qvtest::CheckLayout(slip));
  QVUIOffsetSubGroup* offset = nullptr;
  for (QVUIContainer* group : page->GetFeatureGroups())
    if (auto* o = dynamic_cast<QVUIOffsetSubGroup*>(group)) offset = o;
  ASSERT_NE(offset, nullptr);
  ASSERT_EQ(offset->Controls().size(), 2u);
  EXPECT_EQ(offset->Controls()[0]->GetPosition().y / 10, offset->Controls()[1]->GetPosition().y / 10);
  EXPECT_TRUE(Shot(offset, "offset", "row"));
}

TEST_F(FeatureGroupsGui, BannerPageKeepsItsControlsConsistent) {
  Start({KeyValuePairList()});
  QVUIBannerPageSubGroup* banner = BuildPage<QVUIBannerPageSubGroup>(L"KDFinishing");
  ASSERT_NE(banner, nullptr);
  auto* onOff = dynamic_cast<QVUICheckBox*>(banner->FindControlByKey(L"*ZQBannerPage"));
  QVUIBase* source = banner->FindControlByKey(L"*ZQBannerSource");
  QVUIBase* count = banner->FindControlByKey(L"*ZQBannerPageCount");
  QVUIBase* templates = banner->FindControlByKey(L"*ZQBannerTemplates");
  QVUIBase* cover = banner->FindControlByKey(L"*ZQPrintCover");
  ASSERT_TRUE(onOff && source && count && templates && cover);
  // Off: only the switch.
  EXPECT_TRUE(onOff->IsEnabled());
  for (QVUIBase* c : {source, count, templates, cover}) EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  EXPECT_TRUE(Shot(banner, "banner", "off"));
  // The unlabelled print-cover list shows its whole word: it was fitted
  // before it had a size, and never again.
  auto* list = dynamic_cast<QVUIComboBox*>(cover);
  ASSERT_TRUE(list && list->GetComboBox());
  EXPECT_EQ(U(list->GetComboBox()->GetTextArrow()->GetLabel()), "Off");

  // On by keys, with templates as the source: no page count.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(onOff->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQBannerPage")), "True");
  EXPECT_TRUE(source->IsEnabled());
  EXPECT_FALSE(count->IsEnabled());
  EXPECT_TRUE(templates->IsEnabled());
  EXPECT_TRUE(cover->IsEnabled());
  EXPECT_TRUE(Shot(banner, "banner", "templates"));

  // The document as the source: the cover after the job, no template or cover choice.
  Model().SetCurrentValue(L"*ZQBannerSource", L"Document");
  published.clear();
  page->RefreshControlForKey(L"*ZQBannerSource", nullptr);
  EXPECT_EQ(U(Value(L"*ZQPrintCover")), "AfterJob");
  EXPECT_TRUE(count->IsEnabled());
  EXPECT_FALSE(templates->IsEnabled());
  EXPECT_FALSE(cover->IsEnabled());
  EXPECT_TRUE(KeyPublished("*ZQPrintCover"));
  // Each choice stands under its own option: the page count under
  // "Document", the templates under "Templates".
  auto* radios = dynamic_cast<QVUIRadioButton*>(source);
  ASSERT_TRUE(radios && radios->GetButtons().size() == 2u);
  wxRadioButton* document = radios->GetButtons()[0];
  wxRadioButton* byTemplate = radios->GetButtons()[1];
  ASSERT_EQ(document->GetLabel(), "Document");
  const wxRect countRect = count->GetScreenRect(), templatesRect = templates->GetScreenRect();
  EXPECT_GE(countRect.GetTop(), document->GetScreenRect().GetBottom());
  EXPECT_LE(countRect.GetBottom(), byTemplate->GetScreenRect().GetTop());
  EXPECT_GE(templatesRect.GetTop(), byTemplate->GetScreenRect().GetBottom());
  EXPECT_GT(countRect.GetLeft(), document->GetScreenRect().GetLeft());
  EXPECT_TRUE(Shot(banner, "banner", "document"));
  EXPECT_TRUE(qvtest::CheckLayout(banner));

  // A read-only job: all disabled.
  records[0]->m_bReadOnlyJob = true;
  banner->RefreshControls(true);
  EXPECT_FALSE(onOff->IsEnabled());
  records[0]->m_bReadOnlyJob = false;
  banner->RefreshControls(true);
  EXPECT_TRUE(onOff->IsEnabled());

  // Off again: every banner key back to its default.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(onOff->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQBannerPage")), "False");
  EXPECT_EQ(U(Value(L"*ZQBannerSource")), "Templates");
  EXPECT_EQ(U(Value(L"*ZQPrintCover")), "False");
  EXPECT_FALSE(source->IsEnabled());
}


// In the DW host a banner page left to the document (its value emptied, as
// a preset that preserves the document's setting leaves it) empties every
// banner key, the page count too: the number holds the model's no-value
// marker (it refuses an empty text), not the 3 it had; a value again fills
// the empty keys with their defaults.
TEST_F(FeatureGroupsGui, InTheDWHostAnEmptiedBannerPageEmptiesThePageCount) {
  Start({Pairs({{"*ZQBannerPage", "True"}, {"*ZQBannerSource", "Document"}, {"*ZQBannerPageCount", "3"}})},
        "featuregroups/finishing.ppd", kModeDW);
  QVUIBannerPageSubGroup* banner = BuildPage<QVUIBannerPageSubGroup>(L"KDFinishing");
  ASSERT_NE(banner, nullptr);
  auto* count = dynamic_cast<QVUISpinCtrl*>(banner->FindControlByKey(L"*ZQBannerPageCount"));
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(U(Value(L"*ZQBannerPageCount")), "3");
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBannerPage", String()), 0);
  page->RefreshControlForKey(L"*ZQBannerPage", nullptr);
  EXPECT_EQ(Value(L"*ZQBannerSource"), "");
  EXPECT_TRUE(IsEmptyString(Value(L"*ZQBannerPageCount"))) << U(Value(L"*ZQBannerPageCount"));
  wxString shown;
  count->GetValueText(shown);
  EXPECT_EQ(shown, "") << "the count shows no number";
  EXPECT_TRUE(Shot(banner, "banner", "dw-emptied"));
  ASSERT_GE(Model().SetCurrentValue(L"*ZQBannerPage", L"True"), 0);
  page->RefreshControlForKey(L"*ZQBannerPage", nullptr);
  EXPECT_EQ(U(Value(L"*ZQBannerPageCount")), "1");
  EXPECT_EQ(U(Value(L"*ZQBannerSource")), "Templates");
}


// ---- the customisation host's master keys ------------------------------------------
const char* const kSlitSwitch =
    "*%ZqnFlags *ZQSlit Opsdesk\n*%ZqnGroup x KDFinishing/Finishing:\n*OpenUI *ZQSlit/Slit: Boolean\n"
    "*DefaultZQSlit: True\n*ZQSlit False/Off: \"\"\n*ZQSlit True/On: \"\"\n*CloseUI: *ZQSlit\n"
    "*%ZqnSubGroup *ZQSlit: KDSlit\n";

TEST_F(FeatureGroupsGui, InTheCustomisationHostFoldAndSlitMasterTheirGroupsKeys) {
  Start({Pairs({{"*ZQFold", "SpineHalfFold"}})}, "featuregroups/finishing.ppd", kModeVKR, false, kSlitSwitch);
  QVUIFold* fold = BuildPage<QVUIFold>(L"KDFinishing");
  QVUISlit* slit = nullptr;
  for (QVUIContainer* group : page->GetFeatureGroups())
    if (auto* s = dynamic_cast<QVUISlit*>(group)) slit = s;
  ASSERT_TRUE(fold && slit);
  ASSERT_FALSE(fold->Controls().empty());
  ASSERT_NE(slit->FindControlByKey(L"*ZQSlit"), nullptr);
  ASSERT_NE(slit->FindControlByKey(L"*ZQBodySlit"), nullptr);
  // The page's header rows carry the state control of each group's master.
  QVUIBaseControl* foldState = fold->GetHeaderStateControl();
  QVUIBaseControl* slitState = slit->GetHeaderStateControl();
  ASSERT_TRUE(foldState && slitState);
  EXPECT_EQ(foldState->GetKey(), L"*ZQFold");
  EXPECT_EQ(slitState->GetKey(), L"*ZQSlit");
  EXPECT_EQ(foldState->GetParent(), fold->GetHeader());
  EXPECT_EQ(slitState->GetParent(), slit->GetHeader());
  // Hiding and locking the fold: every fold key, no slit key.
  ASSERT_GE(Model().SetShown(L"*ZQFold", false), 0);
  page->OnKeyShownChanged(L"*ZQFold", false);
  ASSERT_GE(Model().SetLocked(L"*ZQFold", true), 0);
  page->OnKeyLockedChanged(L"*ZQFold", true);
  for (QVUIBase* c : fold->Controls()) {
    EXPECT_FALSE(KeyShown(c->GetKey())) << U(c->GetKey());
    EXPECT_TRUE(KeyLocked(c->GetKey())) << U(c->GetKey());
  }
  for (QVUIBase* c : slit->Controls()) EXPECT_TRUE(KeyShown(c->GetKey())) << U(c->GetKey());
  // The master's refresh disables the hidden fold's controls, and only its own.
  page->RefreshControlForKey(L"*ZQFold", nullptr);
  for (QVUIBase* c : fold->Controls()) EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  EXPECT_TRUE(slit->FindControlByKey(L"*ZQBodySlit")->IsEnabled());
  // Each header shows its own master's state.
  EXPECT_TRUE(ShowsState(foldState, true, false));
  EXPECT_TRUE(ShowsState(slitState, false, true));
  EXPECT_TRUE(Shot(fold, "fold", "vkr-hidden"));
  // Shown again: usable again.
  ASSERT_GE(Model().SetShown(L"*ZQFold", true), 0);
  page->OnKeyShownChanged(L"*ZQFold", true);
  page->RefreshControlForKey(L"*ZQFold", nullptr);
  for (QVUIBase* c : fold->Controls()) {
    EXPECT_TRUE(KeyShown(c->GetKey())) << U(c->GetKey());
    EXPECT_TRUE(c->IsEnabled()) << U(c->GetKey());
  }
  EXPECT_TRUE(ShowsState(foldState, true, true));
  // The slit switch masters the slit keys the same way.
  ASSERT_GE(Model().SetShown(L"*ZQSlit", false), 0);
  page->OnKeyShownChanged(L"*ZQSlit", false);
  page->RefreshControlForKey(L"*ZQSlit", nullptr);
  for (QVUIBase* c : slit->Controls()) {
    EXPECT_FALSE(KeyShown(c->GetKey())) << U(c->GetKey());
    EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  }
  EXPECT_TRUE(KeyShown(L"*ZQFold"));
  EXPECT_TRUE(ShowsState(slitState, false, false));
  EXPECT_TRUE(Shot(slit, "slit", "vkr-hidden"));
}

TEST_F(FeatureGroupsGui, InTheCustomisationHostTheAccountingPromptMastersItsModes) {
  Start({Pairs({{"*ZQDisplayJobTracking", "True"}, {"*ZQAccountSetting", "AlwaysEnter"}})},
        "featuregroups/finishing.ppd", kModeVKR);
  QVUIAccountingPopup* group = BuildPage<QVUIAccountingPopup>(L"KDJobInfo");
  ASSERT_NE(group, nullptr);
  AccountingPopupControl* c = group->GetAccountingControl();
  QVUIBaseControl* state = AddHeaderState(group, L"*ZQDisplayJobTracking");
  EXPECT_TRUE(c->GetFirstMode()->IsEnabled());
  ASSERT_GE(Model().SetShown(L"*ZQDisplayJobTracking", false), 0);
  page->OnKeyShownChanged(L"*ZQDisplayJobTracking", false);
  ASSERT_GE(Model().SetLocked(L"*ZQDisplayJobTracking", true), 0);
  page->OnKeyLockedChanged(L"*ZQDisplayJobTracking", true);
  for (const wchar_t* key : {L"*ZQAccountSetting", L"*ZQAccountShowLast"}) {
    EXPECT_FALSE(KeyShown(key)) << U(key);
    EXPECT_TRUE(KeyLocked(key)) << U(key);
  }
  page->RefreshControlForKey(L"*ZQDisplayJobTracking", nullptr);
  EXPECT_FALSE(c->IsEnabled());
  EXPECT_FALSE(c->GetFirstMode()->IsEnabled());
  EXPECT_TRUE(ShowsState(state, true, false));
  EXPECT_TRUE(Shot(group, "accounting", "vkr-hidden"));
  ASSERT_GE(Model().SetShown(L"*ZQDisplayJobTracking", true), 0);
  page->RefreshControlForKey(L"*ZQDisplayJobTracking", nullptr);
  EXPECT_TRUE(c->GetFirstMode()->IsEnabled());
  EXPECT_TRUE(ShowsState(state, true, true));
  // Every control refreshed: the header too.
  ASSERT_GE(Model().SetLocked(L"*ZQDisplayJobTracking", false), 0);
  group->RefreshAllControls();
  EXPECT_TRUE(ShowsState(state, false, true));
  // A mode changed elsewhere shows.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQAccountSetting", L"AlwaysUseLast"), 0);
  page->RefreshControlForKey(L"*ZQAccountSetting", nullptr);
  EXPECT_TRUE(c->GetSecondMode()->GetValue());
}

// ---- square-fold and three-way trim ----------------------------------------------
class SquareFoldTrimGui : public FeatureGroupsGui {
 protected:
  // The lengths as the model stores them: thousandths of a point.
  QVUISquareFoldTrim* Build(KeyValuePairList settings, int mode = kModeOPD, const std::string& extraLines = {}) {
    for (const char* key : {"*ZQTrimTop", "*ZQTrimBottom"}) settings.push_back(StringPair(key, L"9000"));
    settings.push_back(StringPair(L"*ZQTrimFinishFloatWidth", L"36000"));
    Start({settings}, "featuregroups/squarefold.ppd", mode, false, extraLines);
    return BuildPage<QVUISquareFoldTrim>(L"KDFinishing");
  }
  // The stored value typed as the field shows it, then Tab.
  // Shown in inches, where these lengths are exact (72 points an inch).
  void TypeLength(QVUIBase* control, const wchar_t* stored) {
    auto* spin = dynamic_cast<QVUIMargin*>(control);
    ASSERT_NE(spin, nullptr);
    spin->SetDisplayUnit(L"Inch");
    spin->LoadValue();
    String shown;
    ASSERT_TRUE(spin->ValueToDisplay(stored, shown));
    ASSERT_TRUE(qvtest::TypeInto(spin->GetSpin(), shown, true));
    qvtest::PumpEvents();
  }
  bool Enabled(const wchar_t* key) {
    bool enabled = true;
    Model().IsEnabled(key, enabled);
    return enabled;
  }
  bool Called(const std::string& call) {
    return std::find(frameDouble.calls.begin(), frameDouble.calls.end(), call) != frameDouble.calls.end();
  }
};

TEST_F(SquareFoldTrimGui, BothTrimmersGetTheirRowsBelowTheGroupsOtherKeys) {
  QVUISquareFoldTrim* group = Build({});
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->HasSquareFold());
  EXPECT_TRUE(group->HasCrossProcess());
  EXPECT_EQ(group->GetIndent(), 50);
  const std::vector<QVUIBase*> controls = group->Controls();
  ASSERT_FALSE(controls.empty());
  EXPECT_EQ(U(controls[0]->GetKey()), "*ZQTrimEdge") << "an ordinary row comes first";
  // The head and foot trims stay hidden; their texts stand in for them.
  ASSERT_NE(group->FindControlByKey(L"*ZQTrimTop"), nullptr);
  EXPECT_FALSE(group->FindControlByKey(L"*ZQTrimTop")->IsShown());
  EXPECT_FALSE(group->FindControlByKey(L"*ZQTrimBottom")->IsShown());
  // The pictures start 30 pixels in: their column is left free by the rows.
  QVUIBase* burnishing = group->FindControlByKey(L"*ZQSpineBurnishing");
  QVUIBase* cross = group->FindControlByKey(L"*ZQTrimmerCrossProcess");
  ASSERT_NE(burnishing, nullptr);
  ASSERT_NE(cross, nullptr);
  EXPECT_GT(burnishing->GetPosition().x, cross->GetPosition().x - group->GetCaptionRoom() - 88 + 50)
      << "square-fold rows indented";
  EXPECT_EQ(group->GetLimits().minFinish, 21600);
  EXPECT_EQ(group->GetLimits().maxAdjustment, 1000);
  group->Refresh();
  group->Update();
  qvtest::PumpEvents();
  EXPECT_EQ(group->GetPreviewState().squareFold.x, 30);
  EXPECT_EQ(group->GetPreviewState().crossProcess.x, 30);
  // The cross-process captions fit at the window's font between the picture
  // and the check box, so they need not shrink to be drawn.
  wxClientDC dc(group);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const int gap = cross->GetPosition().x - (group->GetPreviewState().crossProcess.GetRight() + 1);
  for (const char* caption : {"Top Trim", "Bottom Trim"})
    EXPECT_LT(dc.GetTextExtent(caption).GetWidth() + 2, gap) << caption;
}

TEST_F(SquareFoldTrimGui, FaceTrimAndFinishedWidthAddUpToHalfTheSheet) {
  QVUISquareFoldTrim* group = Build({Pairs({{"*ZQTrimmer", "False"}})});
  ASSERT_NE(group, nullptr);
  QVUIBase* finish = group->FindControlByKey(L"*ZQSquareFinishWidth");
  QVUIBase* amount = group->FindControlByKey(L"*ZQTrimFinishFloatWidth");
  auto* trimmer = dynamic_cast<QVUICheckBox*>(group->FindControlByKey(L"*ZQTrimmer"));
  ASSERT_TRUE(finish && amount && trimmer);
  // Letter is 792 pt high: half of it less the 36 pt trim.
  EXPECT_EQ(U(Value(L"*ZQTrimFinishFloatWidth")), "36000");
  EXPECT_EQ(U(Value(L"*ZQSquareFinishWidth")), "360000");
  String lo, hi;
  ASSERT_GE(Model().GetValueRange(L"*ZQSquareFinishWidth", lo, hi), 0);
  EXPECT_EQ(U(lo), "324000");
  EXPECT_EQ(U(hi), "396000");
  // Trimmer off: the widths wait, burnishing and the trimmer stay usable,
  // the face-trim arrows are covered.
  EXPECT_FALSE(finish->IsEnabled());
  EXPECT_FALSE(amount->IsEnabled());
  EXPECT_TRUE(group->FindControlByKey(L"*ZQSpineBurnishing")->IsEnabled());
  EXPECT_TRUE(trimmer->IsEnabled());
  EXPECT_TRUE(Shot(group, "squarefold", "trimmer-off"));
  EXPECT_TRUE(group->GetPreviewState().squareFoldCovered);

  ASSERT_TRUE(qvtest::FocusWithKeyboard(trimmer->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQTrimmer")), "True");
  EXPECT_TRUE(finish->IsEnabled());
  EXPECT_TRUE(amount->IsEnabled());
  // The user's finished width moves the trim amount; the amount moves it back.
  TypeLength(finish, L"345600");
  EXPECT_EQ(U(Value(L"*ZQSquareFinishWidth")), "345600");
  EXPECT_EQ(U(Value(L"*ZQTrimFinishFloatWidth")), "50400");
  TypeLength(amount, L"14400");
  EXPECT_EQ(U(Value(L"*ZQTrimFinishFloatWidth")), "14400");
  EXPECT_EQ(U(Value(L"*ZQSquareFinishWidth")), "381600");
  EXPECT_TRUE(Shot(group, "squarefold", "trimmer-on"));
  EXPECT_FALSE(group->GetPreviewState().squareFoldCovered);
}

TEST_F(SquareFoldTrimGui, ThreeWayTrimmerLocksThePageSizeAndSplitsTheTrims) {
  QVUISquareFoldTrim* group = Build({});
  ASSERT_NE(group, nullptr);
  auto* cross = dynamic_cast<QVUICheckBox*>(group->FindControlByKey(L"*ZQTrimmerCrossProcess"));
  QVUIBase* finish = group->FindControlByKey(L"*ZQ3WayFinishWidth");
  QVUIBase* adjustment = group->FindControlByKey(L"*ZQ3WayTrimAdjustment");
  ASSERT_TRUE(cross && finish && adjustment && group->GetTrimPageSize());
  EXPECT_FALSE(finish->IsEnabled());
  EXPECT_FALSE(group->GetTrimPageSize()->IsEnabled());
  EXPECT_EQ(U(Value(L"*ZQ3WayFinishWidth")), "0");
  EXPECT_TRUE(Shot(group, "squarefold", "three-way-off"));
  EXPECT_TRUE(group->GetPreviewState().crossProcessCovered);

  frameDouble.calls.clear();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cross->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQTrimmerCrossProcess")), "True");
  EXPECT_FALSE(Enabled(L"*PageSize"));
  EXPECT_TRUE(Called("enable *PageSize off"));
  EXPECT_TRUE(group->GetTrimPageSize()->IsEnabled());
  EXPECT_TRUE(group->GetTrimPageSize()->IsTrimMode());
  ASSERT_NE(group->GetTrimPageSize()->GetInnerBox(), nullptr);
  EXPECT_TRUE(group->GetTrimPageSize()->GetInnerBox()->IsEnabled());
  EXPECT_TRUE(finish->IsEnabled());
  EXPECT_TRUE(adjustment->IsEnabled());
  // Head and foot at their minimum: the whole width across the feed (Letter
  // goes long edge first: 792 pt), in the range the trims' maximums leave.
  EXPECT_EQ(U(Value(L"*ZQTrimTop")), "0");
  EXPECT_EQ(U(Value(L"*ZQTrimBottom")), "0");
  EXPECT_EQ(U(Value(L"*ZQ3WayFinishWidth")), "792000");
  String lo, hi;
  ASSERT_GE(Model().GetValueRange(L"*ZQ3WayFinishWidth", lo, hi), 0);
  EXPECT_EQ(U(lo), "720000");
  EXPECT_EQ(U(hi), "792000");

  TypeLength(finish, L"756000");
  EXPECT_EQ(U(Value(L"*ZQTrimTop")), "18000");
  EXPECT_EQ(U(Value(L"*ZQTrimBottom")), "18000");
  ASSERT_GE(Model().GetValueRange(L"*ZQ3WayTrimAdjustment", lo, hi), 0);
  EXPECT_EQ(U(lo), "-10000") << "the printer's limit, scaled to three decimals";
  EXPECT_EQ(U(hi), "10000");
  TypeLength(adjustment, L"7200");
  EXPECT_EQ(U(Value(L"*ZQTrimTop")), "10800");
  EXPECT_EQ(U(Value(L"*ZQTrimBottom")), "25200");
  const std::string top = U(group->GetTopText()->GetLabel());
  EXPECT_EQ(top.rfind("Top Trim: ", 0), 0u) << top;
  EXPECT_NE(top.find(" - "), std::string::npos) << top;
  // Both texts stay inside the 760-pixel window, their ranges on lines of their own.
  for (wxStaticText* text : {group->GetTopText(), group->GetBottomText()}) {
    const wxRect r = text->GetScreenRect();
    EXPECT_LE(r.GetRight(), page->GetScreenRect().GetRight()) << U(text->GetLabel());
  }
  EXPECT_TRUE(Shot(group, "squarefold", "three-way-on"));
  // The picture's captions read against the page: beside the picture, where
  // "Top Trim" stands, some pixels are far darker than the page.
  {
    const wxRect picture = group->GetPreviewState().crossProcess;
    const wxImage shot = CaptureOnScreen(group, 0);
    ASSERT_TRUE(shot.IsOk());
    const wxColour page = group->GetBackgroundColour();
    const int pageLight = (page.Red() + page.Green() + page.Blue()) / 3;
    int darkest = 255;
    for (int y = picture.GetTop(); y < picture.GetTop() + picture.GetHeight() / 3 && y < shot.GetHeight(); ++y)
      for (int x = picture.GetRight() + 2; x < picture.GetRight() + 60 && x < shot.GetWidth(); ++x)
        darkest = std::min(darkest, (shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y)) / 3);
    EXPECT_GT(pageLight - darkest, 120) << "the captions are too light to read";
  }
  // Millimetres by a click on the adjustment's radio: both texts name the
  // unit in full, nothing of them is cut.
  auto* margin = dynamic_cast<QVUIMargin*>(adjustment);
  ASSERT_TRUE(margin && margin->GetMillimetresRadio());
  {
    wxUIActionSimulator sim;
    wxRadioButton* mm = margin->GetMillimetresRadio();
    sim.MouseMove(mm->GetScreenPosition() + wxPoint(6, mm->GetSize().y / 2));
    qvtest::PumpEvents();
    sim.MouseClick();
    qvtest::PumpEvents();
  }
  ASSERT_TRUE(margin->IsMillimetresChosen());
  for (wxStaticText* text : {group->GetTopText(), group->GetBottomText()}) {
    const std::string label = U(text->GetLabel());
    EXPECT_NE(label.find("Millimeters"), std::string::npos) << label;
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    wxCoord w = 0, h = 0;
    dc.GetMultiLineTextExtent(text->GetLabel(), &w, &h);
    EXPECT_GE(text->GetSize().x, w) << label;
    EXPECT_LE(text->GetScreenRect().GetRight(), page->GetScreenRect().GetRight()) << label;
  }
  EXPECT_TRUE(qvtest::CheckLayout(group));
  EXPECT_TRUE(Shot(group, "squarefold", "three-way-millimetres"));
  EXPECT_FALSE(group->GetPreviewState().crossProcessCovered);

  // Off: the page size is the window's again, the trims their defaults.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cross->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  EXPECT_EQ(U(Value(L"*ZQTrimmerCrossProcess")), "False");
  EXPECT_TRUE(Enabled(L"*PageSize"));
  EXPECT_TRUE(Called("enable *PageSize on"));
  EXPECT_FALSE(finish->IsEnabled());
  for (const wchar_t* key : {L"*ZQTrimTop", L"*ZQTrimBottom"}) {
    String reset;
    ASSERT_GE(Model().GetPPDDefault(key, reset), 0);
    Model().ConvertValueToPoints(key, reset);
    EXPECT_EQ(U(Value(key)), U(reset)) << U(key) << ": the description's default";
  }
  EXPECT_EQ(U(Value(L"*ZQ3WayFinishWidth")), "0");
  ASSERT_GE(Model().GetValueRange(L"*ZQ3WayTrimAdjustment", lo, hi), 0);
  EXPECT_EQ(U(lo), "0");
  EXPECT_EQ(U(hi), "0");
}

// A printer with a print size besides the page size: the three-way trimmer
// locks both on every tab, and turned off releases both.
TEST_F(SquareFoldTrimGui, ThreeWayTrimmerLocksThePrintSizeToo) {
  QVUISquareFoldTrim* group = Build({}, kModeOPD,
                                    "*%ZqnFlags *ZQPrintSize Opsdesk\n"
                                    "*%ZqnGroup x KDMedia/Media:\n"
                                    "*OpenUI *ZQPrintSize/Print Size: PickOne\n"
                                    "*DefaultZQPrintSize: SameAsPageSize\n"
                                    "*ZQPrintSize SameAsPageSize/Same as Paper Size: \"\"\n"
                                    "*ZQPrintSize Letter/Letter: \"\"\n"
                                    "*CloseUI: *ZQPrintSize\n");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(Model().FindControl(L"*ZQPrintSize"), nullptr);
  auto* cross = dynamic_cast<QVUICheckBox*>(group->FindControlByKey(L"*ZQTrimmerCrossProcess"));
  ASSERT_NE(cross, nullptr);
  frameDouble.calls.clear();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cross->GetCheckBox()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  ASSERT_EQ(U(Value(L"*ZQTrimmerCrossProcess")), "True");
  for (const char* key : {"*ZQPrintSize", "*PageSize"}) {
    EXPECT_FALSE(Enabled(wxString(key).wc_str())) << key;
    EXPECT_TRUE(Called(std::string("enable ") + key + " off")) << key;
  }
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpEvents();
  ASSERT_EQ(U(Value(L"*ZQTrimmerCrossProcess")), "False");
  for (const char* key : {"*ZQPrintSize", "*PageSize"}) {
    EXPECT_TRUE(Enabled(wxString(key).wc_str())) << key;
    EXPECT_TRUE(Called(std::string("enable ") + key + " on")) << key;
  }
}

TEST_F(SquareFoldTrimGui, InTheCustomisationHostTheTrimmerRulesTheGroupsKeysAndControls) {
  QVUISquareFoldTrim* group = Build({Pairs({{"*ZQTrimmer", "False"}})}, kModeVKR);
  ASSERT_NE(group, nullptr);
  QVUIBase* finish = group->FindControlByKey(L"*ZQSquareFinishWidth");
  QVUIBase* amount = group->FindControlByKey(L"*ZQTrimFinishFloatWidth");
  QVUIBase* burnishing = group->FindControlByKey(L"*ZQSpineBurnishing");
  auto* trimmer = dynamic_cast<QVUICheckBox*>(group->FindControlByKey(L"*ZQTrimmer"));
  ASSERT_TRUE(finish && amount && burnishing && trimmer);
  QVUIBaseControl* state = AddHeaderState(group, L"*ZQTrimmer");
  // Unchecked and shown: only the burnishing choice and the trimmer itself.
  page->RefreshAllControls();
  EXPECT_FALSE(finish->IsEnabled());
  EXPECT_FALSE(amount->IsEnabled());
  EXPECT_TRUE(burnishing->IsEnabled());
  EXPECT_TRUE(trimmer->IsEnabled());
  // Hiding the trimmer hides every key the group shows, the three-way
  // trimmer's and the page size's too; locking locks them.
  ASSERT_GE(Model().SetShown(L"*ZQTrimmer", false), 0);
  page->OnKeyShownChanged(L"*ZQTrimmer", false);
  ASSERT_GE(Model().SetLocked(L"*ZQTrimmer", true), 0);
  page->OnKeyLockedChanged(L"*ZQTrimmer", true);
  std::vector<String> keys;
  for (QVUIBase* c : group->Controls()) keys.push_back(c->GetKey());
  EXPECT_NE(std::find(keys.begin(), keys.end(), String(L"*ZQTrimmerCrossProcess")), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), Model().GetPageSizeKey()), keys.end());
  for (const String& key : keys) {
    EXPECT_FALSE(KeyShown(key)) << U(key);
    EXPECT_TRUE(KeyLocked(key)) << U(key);
  }
  // Unchecked and hidden: nothing usable; the header shows the trimmer's state.
  EXPECT_TRUE(ShowsState(state, false, true));
  page->RefreshAllControls();
  for (QVUIBase* c : group->Controls()) EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  EXPECT_TRUE(ShowsState(state, true, false));
  // Checked and shown again: everything usable; a key's refresh applies it too.
  ASSERT_GE(Model().SetShown(L"*ZQTrimmer", true), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimmer", L"True"), 0);
  page->RefreshControlForKey(L"*ZQTrimmer", nullptr);
  EXPECT_TRUE(trimmer->GetCheckBox()->IsChecked());
  EXPECT_TRUE(ShowsState(state, true, true));
  // All but the three-way trimmer's page size, which keeps to its trimmer (off).
  for (QVUIBase* c : group->Controls())
    if (c != group->GetTrimPageSize()) EXPECT_TRUE(c->IsEnabled()) << U(c->GetKey());
  EXPECT_FALSE(group->GetTrimPageSize()->IsTrimMode());
  // The fields themselves, not only their panels.
  for (const wchar_t* key : {L"*ZQSquareFinishWidth", L"*ZQTrimFinishFloatWidth", L"*ZQ3WayFinishWidth"}) {
    auto* length = dynamic_cast<QVUIMargin*>(group->FindControlByKey(key));
    ASSERT_NE(length, nullptr) << U(key);
    EXPECT_TRUE(length->GetSpin()->GetTextCtrl()->IsEnabled()) << U(key);
  }
  EXPECT_TRUE(Shot(group, "squarefold", "vkr-checked"));
  // Outside the group the rule leaves the keys alone.
  page->OnKeyShownChanged(L"*ZQTrimmer", true);
  ASSERT_GE(Model().SetShown(L"*ZQTrimEdge", false), 0);
  page->OnKeyShownChanged(L"*ZQTrimEdge", false);
  bool shown = false;
  Model().IsShown(L"*ZQTrimmerCrossProcess", shown);
  EXPECT_TRUE(shown);
}

TEST_F(SquareFoldTrimGui, APageSizeChangeMovesTheFinishedWidthAndAnOffThreeWayTrimmerResetsItsTrims) {
  QVUISquareFoldTrim* group = Build({Pairs({{"*ZQTrimmer", "True"}})});
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(U(Value(L"*ZQSquareFinishWidth")), "360000");
  ASSERT_GE(Model().SetCurrentValue(Model().GetPageSizeKey(), L"Tabloid"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimTop", L"4000"), 0);
  page->RefreshControlForKey(Model().GetPageSizeKey(), nullptr);
  // Tabloid is 1224 pt high: half of it less the 36 pt trim.
  EXPECT_EQ(U(Value(L"*ZQSquareFinishWidth")), "576000");
  String reset;
  ASSERT_GE(Model().GetPPDDefault(L"*ZQTrimTop", reset), 0);
  Model().ConvertValueToPoints(L"*ZQTrimTop", reset);
  EXPECT_EQ(U(Value(L"*ZQTrimTop")), U(reset)) << "the three-way trimmer is off";
  // Another key's refresh is the ordinary one.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQSpineBurnishing", L"Heavy"), 0);
  page->RefreshControlForKey(L"*ZQSpineBurnishing", nullptr);
  EXPECT_EQ(group->FindControlByKey(L"*ZQSpineBurnishing")->GetSelectedIndex(), 2);
}

// The group answers its choices' question on available items itself: a
// window around it that refuses every item reaches only the choices outside.
TEST_F(SquareFoldTrimGui, TheGroupKeepsEveryItemOfItsChoicesAvailable) {
  QVUISquareFoldTrim* group = Build({});
  ASSERT_NE(group, nullptr);
  std::vector<wxObject*> askedBy;
  top->Bind(EVT_CNCOMBO_ITEM_QUERY, [&](wxCommandEvent& e) {
    if (e.GetId() == -1) askedBy.push_back(e.GetEventObject());
    e.SetId(e.GetId() == -1 ? 0 : -1);
  });
  auto* outside = new QVUIComboBox(kInstance, top, L"*ZQSpineBurnishing", 0);
  outside->LoadValue();
  top->GetSizer()->Add(outside, 0);
  top->Layout();
  qvtest::PumpEvents();
  auto* inside = dynamic_cast<QVUIComboBox*>(group->FindControlByKey(L"*ZQSpineBurnishing"));
  ASSERT_TRUE(inside && inside->GetComboBox() && outside->GetComboBox());
  // The list opened by keys, then closed.
  auto open = [](CNComboBox* box) {
    ASSERT_TRUE(qvtest::FocusWithKeyboard(box->GetTextArrow()));
    qvtest::PressKey(WXK_DOWN);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return box->IsPopupShown(); }, 5000));
    qvtest::PressKey(WXK_ESCAPE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return box->GetPopup() == nullptr; }, 5000));
  };
  CNComboBox* box = inside->GetComboBox();
  ASSERT_GT(box->GetCount(), 1);
  open(box);
  EXPECT_TRUE(askedBy.empty()) << "the group answered";
  for (int i = 0; i < box->GetCount(); ++i) EXPECT_TRUE(box->IsItemEnabled(i)) << i;
  box = outside->GetComboBox();
  open(box);
  ASSERT_EQ(askedBy.size(), 1u);
  EXPECT_EQ(askedBy[0], box);
  for (int i = 0; i < box->GetCount(); ++i) EXPECT_FALSE(box->IsItemEnabled(i)) << i;
}

TEST_F(SquareFoldTrimGui, APresetOrAMediaRefreshLocksThePageSizeWhileTheThreeWayTrimmerIsOn) {
  QVUISquareFoldTrim* group = Build({Pairs({{"*ZQTrimmerCrossProcess", "False"}})});
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(U(Value(L"*ZQ3WayFinishWidth")), "0");
  ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimmerCrossProcess", L"True"), 0);
  frameDouble.calls.clear();
  mentioned.clear();
  // A preset: the model only.
  page->OnPresetApplied();
  EXPECT_FALSE(Enabled(L"*PageSize"));
  EXPECT_FALSE(Called("enable *PageSize off"));
  // The media refresh: the main window too, the finished width computed and
  // shown again with the adjustment.
  page->RefreshMediaControls(true);
  EXPECT_TRUE(Called("enable *PageSize off"));
  EXPECT_EQ(U(Value(L"*ZQ3WayFinishWidth")), "774000");
  EXPECT_TRUE(KeyMentioned("*ZQ3WayFinishWidth"));
  EXPECT_TRUE(KeyMentioned("*ZQ3WayTrimAdjustment"));
  // Off again: unlocked.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQTrimmerCrossProcess", L"False"), 0);
  page->OnPresetApplied();
  EXPECT_TRUE(Enabled(L"*PageSize"));
  frameDouble.calls.clear();
  mentioned.clear();
  page->RefreshMediaControls(false);
  EXPECT_FALSE(Called("enable *PageSize on"));
  EXPECT_FALSE(KeyMentioned("*ZQ3WayFinishWidth"));
}

}  // namespace
