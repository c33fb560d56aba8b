// The stamping tab under a display, on a driver session with five watermarks
// of its own: the list governs the buttons, the two check boxes and the
// preview; New, Edit and Delete run the real watermark editor and question,
// answered by real keys inside their modal loops.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/checkbox.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/presets/QVDlgWatermark.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/ui/featuregroups/QVStampingControls.h"
#include "quillset/ui/presets/QVWMPreview.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/SettingPick.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/featuregroups/WatermarkEditorSteps.h"
#include "framework/DialogResult.h"

namespace {

using namespace sessiontest;
using namespace wmtest;
constexpr int kStampingInstance = 8;

std::string U(const String& s) { return std::string(s.utf8_str()); }

class StampingGui : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Begin(Mode());
  }
  virtual int Mode() const { return kModeDriver; }
  // The driver's five watermarks, the job's choice none; else a job as the
  // server hands it in on a printer without watermarks of its own.
  virtual bool OwnWatermarks() const { return true; }
  void Begin(int mode) {
    StartServer("ppd/plain_laser.ppd", true);
    AddServerJob({});
    session = Open(mode);
    StartJobs(*session);
    GetCtrlData().RegisterUISession(kStampingInstance, session.get());
    ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"Letter"), 0);
    std::vector<String> values;
    for (const wchar_t* text : {L"Draft", L"Copy", L"Confidential", L"Proof", L"Sample"})
      values.push_back(String(L"0,0,0,64,64,64,0,0,0,450,400,0,72,Courier,") + text);
    if (OwnWatermarks()) {
      Model().AddWatermarkValues(values);
      ASSERT_GE(Model().SetCurrentValue(L"*ZQ_WATERMARK", L"0"), 0);
    }
    window = std::make_unique<MainWindowDouble>(*session, frameDouble);
    InstallFeatureGroups();
    top = new wxFrame(nullptr, wxID_ANY, "stamping", wxDefaultPosition, wxSize(760, 600));
    page = new QVStampingPanel(kStampingInstance, top, {L"KDStamping", L"Stamping"});
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    top->SetSizer(sizer);
    page->BuildPage();
    top->Layout();
    top->Show();
    qvtest::PumpEvents();
    for (QVUIContainer* g : page->GetFeatureGroups())
      if (auto* s = dynamic_cast<QVStampingControls*>(g)) group = s;
  }
  void TearDown() override {
    if (top) top->Destroy();
    qvtest::PumpEvents();
    for (int kind : {3, 4, 6, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 23}) SetFeatureGroupMaker(kind, nullptr);
    SetPageMaker(qvmain::PageClass::Stamping, nullptr);
    window.reset();
    GetCtrlData().RegisterUISession(kStampingInstance, nullptr);
    session.reset();
    SessionTest::TearDown();
  }
  // The watermark at that place chosen in the list with the mouse and keys.
  void Choose(int position) {
    ASSERT_TRUE(qvtest::PickOption(group->GetWatermarkList(), String::Format(L"%d", position))) << position;
    qvtest::PumpEvents();
  }
  // Presses the button by keys; `inDialog` runs inside the editor's modal
  // loop, which it must end (else it is ended with -1 and the test fails).
  void Press(wxButton* button, std::function<void(QVDlgWatermark&)> inDialog) {
    EditorStep step(std::move(inDialog));
    ASSERT_TRUE(qvtest::PressByKeys(button));
    qvtest::PumpEvents();
  }
  // The watermark setting's option keywords, in order.
  std::vector<std::string> OptionKeys() {
    std::vector<String> keys;
    Model().GetOptionKeys(L"*ZQ_WATERMARK", keys);
    std::vector<std::string> out;
    for (const String& k : keys) out.push_back(U(k));
    return out;
  }
  String ListValue() {
    String v;
    Model().GetCurrentValue(L"*ZQ_WATERMARK", v);
    return v;
  }

  std::unique_ptr<QVUISession> session;
  FrameDouble frameDouble;
  std::unique_ptr<MainWindowDouble> window;
  wxFrame* top = nullptr;
  QVStampingPanel* page = nullptr;
  QVStampingControls* group = nullptr;
};

TEST_F(StampingGui, TheListGovernsTheButtonsTheChecksAndThePreview) {
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->GetWatermarkList(), nullptr);
  QVUIBase* firstPage = group->FindControlByKey(L"*ZQ_WATERMARK_FIRSTPAGEONLY");
  ASSERT_NE(firstPage, nullptr);
  // The buttons left to right, their mnemonics removed.
  EXPECT_EQ(group->GetEditButton()->GetLabel(), "Edit...");
  EXPECT_EQ(group->GetNewButton()->GetLabel(), "New...");
  EXPECT_EQ(group->GetDeleteButton()->GetLabel(), "Delete");
  EXPECT_LT(group->GetEditButton()->GetPosition().x, group->GetNewButton()->GetPosition().x);
  EXPECT_LT(group->GetNewButton()->GetPosition().x, group->GetDeleteButton()->GetPosition().x);
  EXPECT_EQ(group->GetSelectedPosition(), 0);
  EXPECT_FALSE(group->GetEditButton()->IsEnabled());
  EXPECT_FALSE(group->GetDeleteButton()->IsEnabled());
  EXPECT_TRUE(group->GetNewButton()->IsEnabled());
  EXPECT_FALSE(firstPage->GetInnerControl()->IsEnabled());
  EXPECT_EQ(group->GetPreview()->m_pWatermark, nullptr);
  // The preview: a letter page is portrait, the page's shape at the
  // editor's preview height.
  EXPECT_GE(group->GetPreviewHeight(), group->FromDIP(180));
  EXPECT_EQ(group->GetPreview()->GetSize().y, group->GetPreviewHeight());
  EXPECT_LT(group->GetPreview()->GetSize().x, group->GetPreview()->GetSize().y);

  // Positions 1 to 5 can be edited, not deleted.
  Choose(3);
  EXPECT_EQ(ListValue(), L"3");
  EXPECT_TRUE(group->GetEditButton()->IsEnabled());
  EXPECT_FALSE(group->GetDeleteButton()->IsEnabled());
  EXPECT_TRUE(firstPage->GetInnerControl()->IsEnabled());
  ASSERT_NE(group->GetPreview()->m_pWatermark, nullptr);
  EXPECT_EQ(group->GetPreview()->m_pWatermark->m_strText, L"Confidential");
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "featuregroups", "stamping", "chosen"));
  Choose(0);
  EXPECT_FALSE(group->GetEditButton()->IsEnabled());
  EXPECT_FALSE(firstPage->GetInnerControl()->IsEnabled());
  EXPECT_EQ(group->GetPreview()->m_pWatermark, nullptr);
}

// By keys alone: Tab reaches each control of the tab both ways and passes
// over the preview, which shows the watermark and answers no key.
TEST_F(StampingGui, TabReachesEachControlAndPassesThePreviewOver) {
  ASSERT_NE(group, nullptr);
  Choose(3);
  ASSERT_TRUE(group->GetEditButton()->IsEnabled());
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(group->GetNewButton()));
  std::vector<wxWindow*> stops;
  EXPECT_TRUE(qvtest::TabReachesEveryControl(top, &stops));
  for (wxWindow* stop : stops) EXPECT_NE(stop, group->GetPreview()) << "the preview is a Tab stop";
  EXPECT_NE(std::find(stops.begin(), stops.end(), group->GetEditButton()), stops.end());
}

TEST_F(StampingGui, NewEditAndDeleteRunTheEditorAndTheQuestion) {
  ASSERT_NE(group, nullptr);
  // New, cancelled: nothing is added.
  Press(group->GetNewButton(), [](QVDlgWatermark& d) {
    EXPECT_EQ(d.GetTitle(), "Add Watermark");
    TypeInto(d, "Void");
    End(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(Model().GetWatermarkInfo()->GetCount(), 5);
  // New, confirmed: the sixth watermark, chosen, deletable.
  Press(group->GetNewButton(), [](QVDlgWatermark& d) {
    TypeInto(d, "Final");
    End(d, ID_DIALOG_OK);
  });
  ASSERT_EQ(Model().GetWatermarkInfo()->GetCount(), 6);
  EXPECT_EQ(Model().GetWatermark(6)->m_strText, L"Final");
  EXPECT_EQ(group->GetSelectedPosition(), 6);
  EXPECT_EQ(ListValue(), L"6");
  EXPECT_TRUE(group->GetDeleteButton()->IsEnabled());
  wxString shown;
  group->GetWatermarkList()->GetValueText(shown);
  EXPECT_EQ(shown, "Final");

  // Edit, cancelled: the record is as it was.
  Choose(2);
  Press(group->GetEditButton(), [](QVDlgWatermark& d) {
    EXPECT_EQ(d.GetTitle(), "Edit Watermark");
    TypeInto(d, "Changed");
    End(d, ID_DIALOG_CANCEL);
  });
  EXPECT_EQ(Model().GetWatermark(2)->m_strText, L"Copy");
  // Edit, confirmed: the record, the option and the list's item follow.
  Press(group->GetEditButton(), [](QVDlgWatermark& d) {
    TypeInto(d, "Copy 2");
    End(d, ID_DIALOG_OK);
  });
  EXPECT_EQ(Model().GetWatermark(2)->m_strText, L"Copy 2");
  std::vector<String> texts;
  Model().GetOptionDisplayTexts(L"*ZQ_WATERMARK", texts);
  ASSERT_GT(texts.size(), 2u);
  EXPECT_EQ(texts[2], L"Copy 2");
  group->GetWatermarkList()->GetValueText(shown);
  EXPECT_EQ(shown, "Copy 2");
  // The renewed watermark keeps its place and its keyword: no option moved
  // or was added, and the job still names position 2.
  EXPECT_EQ(OptionKeys(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(ListValue(), L"2");
  EXPECT_EQ(group->GetSelectedPosition(), 2);
  EXPECT_EQ(texts.size(), 7u);

  // Delete: No keeps it; Yes removes it and chooses no watermark.
  Choose(6);
  std::vector<std::string> asked;
  {
    // The question answered on its box: No, then Yes.
    qvtest::ScreenAnswers answers(qvtest::ScreenAnswers::Answer::No);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(group->GetDeleteButton()));
    qvtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return answers.shown.size() == 1; }, 20000));
    qvtest::PumpEvents();
    EXPECT_EQ(Model().GetWatermarkInfo()->GetCount(), 6);
    answers.answer = qvtest::ScreenAnswers::Answer::Yes;
    ASSERT_TRUE(qvtest::FocusWithKeyboard(group->GetDeleteButton()));
    qvtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return answers.shown.size() == 2; }, 20000));
    qvtest::PumpEvents();
    for (const auto& box : answers.shown)
      asked.push_back(std::string(box.caption.utf8_str()) + "|" + std::string(box.message.utf8_str()));
  }
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Delete Watermark|Final");
  EXPECT_EQ(Model().GetWatermarkInfo()->GetCount(), 5);
  EXPECT_EQ(group->GetSelectedPosition(), 0);
  EXPECT_EQ(ListValue(), L"0");
  EXPECT_EQ(OptionKeys(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  EXPECT_FALSE(group->GetDeleteButton()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "featuregroups", "stamping", "deleted"));
}

// The editor opened by New checks each number field when it is left by Tab:
// a number past an end is said at once in a box named by the field's label
// (the angle and darkness fields by their group's title) and the field shows
// the nearer end; a decimal in these whole-number fields is said to be no
// whole number and the field keeps the number it had. OK then takes the
// watermark as the fields show it, with no further box.
TEST_F(StampingGui, TheEditorChecksEachNumberWhenItIsLeftAndNamesItByItsLabel) {
  ASSERT_NE(group, nullptr);
  struct Case {
    const wchar_t* key;
    const char* typed;
    const char* caption;
    const char* said;  // none: nothing is said
    const char* shown;
  } cases[] = {
      {L"FontSize", "5", "Error: Size", "between 7 and 600.", "7"},
      {L"FontSize", "80", "", nullptr, "80"},
      {L"FontSize", "1,5", "Error: Size", "a whole number between 7 and 600.", "80"},
      {L"FontAngle", "120", "Error: Angle", "between -90 and 90.", "90"},
      {L"FontAngle", "2.5", "Error: Angle", "a whole number between -90 and 90.", "90"},
      {L"FontDarknessScale", "150", "Error: Darkness", "between 0 and 100.", "100"},
  };
  std::vector<std::string> faults;
  Press(group->GetNewButton(), [&](QVDlgWatermark& d) {
    TypeInto(d, "Proof");
    for (const Case& c : cases) {
      const std::string what = U(c.key) + " typed \"" + c.typed + "\"";
      auto* field = dynamic_cast<QVUISpinCtrl*>(d.FindField(c.key));
      ASSERT_NE(field, nullptr) << what;
      qvtest::ScreenAnswers answers;
      ASSERT_TRUE(qvtest::TypeInto(field->GetSpin(), c.typed, true)) << what;
      qvtest::PumpUntil([&] { return !answers.shown.empty(); }, 300);
      qvtest::PumpEvents();
      EXPECT_EQ(U(field->GetSpin()->GetTextValue()), c.shown) << what;
      if (!c.said) {
        EXPECT_TRUE(answers.shown.empty()) << what;
        continue;
      }
      ASSERT_EQ(answers.shown.size(), 1u) << what << ": said once, when the field is left";
      EXPECT_EQ(U(answers.shown[0].caption), c.caption) << what;
      EXPECT_NE(U(answers.shown[0].message).find(c.said), std::string::npos) << what << ": " << U(answers.shown[0].message);
    }
    qvtest::ScreenAnswers atOk;
    End(d, ID_DIALOG_OK);
    qvtest::PumpEvents();
    EXPECT_TRUE(atOk.shown.empty()) << "OK finds nothing left to refuse";
  });
  ASSERT_EQ(Model().GetWatermarkInfo()->GetCount(), 6);
  const ZQWatermark* made = Model().GetWatermark(6);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_iSize, 80);
  EXPECT_EQ(made->m_iAngle, 90);
  EXPECT_EQ(made->m_iColour, 0);
}

// A printer without watermarks of its own, its job naming none: the list
// shows "None" and the job keeps it; the one watermark the person makes can
// be deleted again (No keeps it, Yes removes it).
class StampingWithoutOwnGui : public StampingGui {
 protected:
  bool OwnWatermarks() const override { return false; }
};

TEST_F(StampingWithoutOwnGui, TheListShowsNoneAndAWatermarkMadeHereCanBeDeleted) {
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(Model().GetWatermarkInfo()->GetCount(), 0);
  wxString shown;
  group->GetWatermarkList()->GetValueText(shown);
  EXPECT_EQ(shown, "None");
  EXPECT_EQ(ListValue(), L"0");
  EXPECT_FALSE(group->GetDeleteButton()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "featuregroups", "stamping", "none-of-its-own"));
  Press(group->GetNewButton(), [](QVDlgWatermark& d) {
    TypeInto(d, "Mine");
    End(d, ID_DIALOG_OK);
  });
  ASSERT_EQ(Model().GetWatermarkInfo()->GetCount(), 1);
  EXPECT_EQ(ListValue(), L"1");
  group->GetWatermarkList()->GetValueText(shown);
  EXPECT_EQ(shown, "Mine");
  EXPECT_TRUE(group->GetEditButton()->IsEnabled());
  // (A disabled Delete would leave the keys to the New button.)
  ASSERT_TRUE(group->GetDeleteButton()->IsEnabled());
  {
    // The question answered on its box: No, then Yes.
    qvtest::ScreenAnswers answers(qvtest::ScreenAnswers::Answer::No);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(group->GetDeleteButton()));
    qvtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return answers.shown.size() == 1; }, 20000));
    qvtest::PumpEvents();
    EXPECT_EQ(Model().GetWatermarkInfo()->GetCount(), 1);
    EXPECT_EQ(ListValue(), L"1");
    answers.answer = qvtest::ScreenAnswers::Answer::Yes;
    ASSERT_TRUE(qvtest::FocusWithKeyboard(group->GetDeleteButton()));
    qvtest::PressKey(WXK_SPACE);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return answers.shown.size() == 2; }, 20000));
    qvtest::PumpEvents();
  }
  EXPECT_EQ(Model().GetWatermarkInfo()->GetCount(), 0);
  EXPECT_EQ(ListValue(), L"0");
  group->GetWatermarkList()->GetValueText(shown);
  EXPECT_EQ(shown, "None");
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "featuregroups", "stamping", "made-and-deleted"));
}

// The preview follows the job's page whenever every control is refreshed:
// a portrait page's shape at the preview's height.
TEST_F(StampingGui, ThePreviewFollowsThePagesShapeOnARefresh) {
  ASSERT_NE(group, nullptr);
  const int height = group->GetPreviewHeight();
  EXPECT_EQ(group->GetPreview()->GetSize(), wxSize(static_cast<int>(height * 612.0 / 792 + 0.5), height));
  ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"Legal"), 0);
  page->RefreshAllControls();
  qvtest::PumpEvents();
  EXPECT_EQ(group->GetPreview()->GetSize(), wxSize(static_cast<int>(height * 612.0 / 1008 + 0.5), height));
  EXPECT_EQ(group->GetPreview()->m_PageSize, group->FromDIP(GetWatermarkPageSize(kStampingInstance)));
  EXPECT_EQ(group->GetPreview()->m_PageSize.x * 1008, group->GetPreview()->m_PageSize.y * 612);
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "featuregroups", "stamping", "legal"));
  ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  page->RefreshAllControls();
  EXPECT_EQ(group->GetPreview()->GetSize(), wxSize(static_cast<int>(height * 612.0 / 792 + 0.5), height));
}

// A turn dragged on the preview by the real mouse reaches the model's
// watermark through the session, which publishes the watermark key; the
// preview shows what the model holds, and the other watermarks keep theirs.
TEST_F(StampingGui, ATurnDraggedOnThePreviewReachesTheJobsWatermark) {
  ASSERT_NE(group, nullptr);
  std::vector<std::string> published;
  auto heard = session->Changes().Subscribe([&](const std::vector<qvchange::SunkKey>& keys) {
    for (const qvchange::SunkKey& k : keys) published.push_back(U(k.key));
  });
  Choose(3);
  QVWMPreview* preview = group->GetPreview();
  ASSERT_NE(preview->m_pWatermark, nullptr);
  ASSERT_GT(preview->m_TextBox.width, 0);
  String otherBefore;
  ASSERT_GE(Model().GetWatermarkValue(2, otherBefore), 0);
  published.clear();

  // A press on the text's right arm turns it; the drag goes down from there.
  wxPoint from;
  int mode = 0;
  const wxSize client = preview->GetClientSize();
  for (int y = 0; y < client.y && mode != qvwatermark::kHitTurnRight; y += 2)
    for (int x = client.x - 1; x >= 0 && mode != qvwatermark::kHitTurnRight; x -= 2) {
      from = wxPoint(x, y);
      mode = 0;
      preview->HitTest(from, mode);
    }
  ASSERT_EQ(mode, qvwatermark::kHitTurnRight);
  const wxPoint to = from + wxPoint(0, std::min(40, preview->m_PageOrigin.y + preview->m_PreviewSize.y - from.y - 4));
  wxUIActionSimulator sim;
  sim.MouseMove(preview->ClientToScreen(from));
  qvtest::PumpEvents();
  sim.MouseDown();
  qvtest::PumpEvents();
  for (int i = 1; i <= 4; ++i) {
    sim.MouseMove(preview->ClientToScreen(from + (to - from) * i / 4));
    qvtest::PumpEvents();
  }
  qvtest::PumpUntil([&] { return wxGetMousePosition() == preview->ClientToScreen(to); }, 2000);
  // A loaded display hands the motion over late: the button stays down
  // until the preview has told the session of a turn.
  const auto heardTurn = [&] { return std::find(published.begin(), published.end(), "*ZQ_WATERMARK") != published.end(); };
  qvtest::PumpUntil(heardTurn, 5000);
  sim.MouseUp();
  qvtest::PumpEvents();

  // The turn follows the motions the display delivers, which it may merge:
  // the angle the drag ends on is the preview's, and the job takes it.
  const ZQWatermark* stored = Model().GetWatermark(3);
  EXPECT_TRUE(heardTurn());
  EXPECT_EQ(preview->m_pWatermark->m_iAngle, stored->m_iAngle);
  EXPECT_EQ(preview->m_pWatermark->m_iX, stored->m_iX);
  EXPECT_EQ(preview->m_pWatermark->m_iY, stored->m_iY);
  EXPECT_EQ(stored->m_strText, L"Confidential");
  EXPECT_EQ(ListValue(), L"3");
  String otherAfter;
  ASSERT_GE(Model().GetWatermarkValue(2, otherAfter), 0);
  EXPECT_EQ(otherAfter, otherBefore);
  // Another choice and back: the preview shows the model's turned watermark.
  Choose(2);
  Choose(3);
  EXPECT_EQ(preview->m_pWatermark->m_iAngle, stored->m_iAngle);
}

// ---- the customisation host ----------------------------------------------------
class StampingVKRGui : public StampingGui {
 protected:
  int Mode() const override { return kModeVKR; }
};

// Nothing of the group is usable there: the user decides only what the
// driver shows and locks, and the watermark decides for its two companions.
TEST_F(StampingVKRGui, TheWatermarkHidesAndLocksItsCompanionsAndNothingIsUsable) {
  ASSERT_NE(group, nullptr);
  QVUIBase* list = group->GetWatermarkList();
  auto* firstPage = dynamic_cast<QVUICheckBox*>(group->FindControlByKey(L"*ZQ_WATERMARK_FIRSTPAGEONLY"));
  // This printer's watermarks have no transparency of their own.
  EXPECT_EQ(group->FindControlByKey(L"*ZQ_WATERMARK_TRANSPARENT"), nullptr);
  ASSERT_TRUE(list && firstPage);
  for (wxButton* b : {group->GetEditButton(), group->GetNewButton(), group->GetDeleteButton()})
    EXPECT_FALSE(b->IsEnabled()) << b->GetLabel();
  // A watermark the job names (the list is not the person's to use here)
  // and every control refreshed: still nothing usable.
  ASSERT_GE(Model().SetCurrentValue(L"*ZQ_WATERMARK", L"3"), 0);
  page->RefreshAllControls();
  for (QVUIBase* c : group->Controls()) EXPECT_FALSE(c->IsEnabled()) << U(c->GetKey());
  EXPECT_FALSE(firstPage->GetCheckBox()->IsEnabled());
  EXPECT_FALSE(group->GetEditButton()->IsEnabled());
  EXPECT_FALSE(group->GetDeleteButton()->IsEnabled());

  const wchar_t* const keys[] = {L"*ZQ_WATERMARK", L"*ZQ_WATERMARK_FIRSTPAGEONLY"};
  // A companion's own flags stay its own.
  ASSERT_GE(Model().SetShown(keys[1], false), 0);
  page->OnKeyShownChanged(keys[1], false);
  ASSERT_GE(Model().SetLocked(keys[1], true), 0);
  page->OnKeyLockedChanged(keys[1], true);
  EXPECT_TRUE(KeyShown(keys[0]));
  EXPECT_FALSE(KeyLocked(keys[0]));
  ASSERT_GE(Model().SetShown(keys[1], true), 0);
  page->OnKeyShownChanged(keys[1], true);
  ASSERT_GE(Model().SetLocked(keys[1], false), 0);
  page->OnKeyLockedChanged(keys[1], false);
  // The watermark hidden, then locked, through the page as the main window tells it.
  ASSERT_GE(Model().SetShown(keys[0], false), 0);
  page->OnKeyShownChanged(keys[0], false);
  ASSERT_GE(Model().SetLocked(keys[0], true), 0);
  page->OnKeyLockedChanged(keys[0], true);
  for (const wchar_t* key : keys) {
    EXPECT_FALSE(KeyShown(key)) << U(key);
    EXPECT_TRUE(KeyLocked(key)) << U(key);
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "featuregroups", "stamping", "vkr-hidden"));
  // Shown and unlocked again: all three follow.
  ASSERT_GE(Model().SetShown(keys[0], true), 0);
  page->OnKeyShownChanged(keys[0], true);
  ASSERT_GE(Model().SetLocked(keys[0], false), 0);
  page->OnKeyLockedChanged(keys[0], false);
  for (const wchar_t* key : keys) {
    EXPECT_TRUE(KeyShown(key)) << U(key);
    EXPECT_FALSE(KeyLocked(key)) << U(key);
  }
}

// The group's header state control (the lock and show-or-hide icons of the
// watermark) is shown again whenever a key is refreshed, before the group's
// own controls: a state the model changed without telling the group shows
// after the next refresh. A header gone first is no longer refreshed.
TEST_F(StampingVKRGui, AKeyRefreshShowsTheWatermarksStateInTheGroupsHeader) {
  ASSERT_NE(group, nullptr);
  auto* header = new wxPanel(page, wxID_ANY);
  header->SetSizer(new wxBoxSizer(wxHORIZONTAL));
  page->GetSizer()->Insert(0, header, 0, wxEXPAND);
  QVUIBaseControl* state = group->AddHeaderStateControl(header, L"*ZQ_WATERMARK");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(group->GetHeaderStateControl(), state);
  EXPECT_EQ(state->GetParent(), header);
  ASSERT_TRUE(state->GetLockIcon() && state->GetShowHideIcon());
  page->Layout();
  qvtest::PumpEvents();
  EXPECT_FALSE(state->GetLockIcon()->IsChecked());
  EXPECT_TRUE(state->GetShowHideIcon()->IsChecked());

  ASSERT_GE(Model().SetLocked(L"*ZQ_WATERMARK", true), 0);
  ASSERT_GE(Model().SetShown(L"*ZQ_WATERMARK", false), 0);
  EXPECT_FALSE(state->GetLockIcon()->IsChecked()) << "not refreshed yet";
  // Any key's refresh, as the main window passes it to the page.
  page->RefreshControlForKey(L"*ZQ_WATERMARK_FIRSTPAGEONLY", nullptr);
  EXPECT_TRUE(state->GetLockIcon()->IsChecked());
  EXPECT_FALSE(state->GetShowHideIcon()->IsChecked());
  EXPECT_TRUE(qvtest::SaveScreenshot(page, "featuregroups", "stamping", "vkr-header-locked-hidden"));
  ASSERT_GE(Model().SetLocked(L"*ZQ_WATERMARK", false), 0);
  ASSERT_GE(Model().SetShown(L"*ZQ_WATERMARK", true), 0);
  page->RefreshControlForKey(L"*ZQ_WATERMARK", nullptr);
  EXPECT_FALSE(state->GetLockIcon()->IsChecked());
  EXPECT_TRUE(state->GetShowHideIcon()->IsChecked());

  header->Destroy();
  qvtest::PumpEvents();
  EXPECT_EQ(group->GetHeaderStateControl(), nullptr);
  page->RefreshControlForKey(L"*ZQ_WATERMARK", nullptr);
}

}  // namespace
