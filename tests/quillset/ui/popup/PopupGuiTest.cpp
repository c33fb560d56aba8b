// The setting popup under a display, and the end-to-end run of the new
// controls on the demo server's job: real keys and clicks, the model's
// values asserted, a picture per state.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIChoices.h"
#include "quillset/ui/controls/QVUIFields.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/ChoiceControlsEnv.h"
#include "tests/quillset/ui/controls/CustomSizeSteps.h"

using namespace uictest;

namespace popupgui {

using qvtest::PressKey;
using qvtest::TypeText;

// True while a step runs inside a popup's modal loop: events are then handled
// by yielding to that loop, also once the dialog has ended it.
bool g_inModal = false;

void Pump() {
  if (!g_inModal) {
    qvtest::PumpEventsInAnyLoop();
    return;
  }
  for (int i = 0; i < 30; ++i) {
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_ALL);
    wxMilliSleep(2);
  }
}

// Handles events in whichever loop runs until done() holds; a bounded wait.
bool WaitFor(const std::function<bool()>& done, int rounds = 300) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    Pump();
  }
  return done();
}

// A key held a while before it is let go, as a person often holds it.
void HoldKey(int keyCode) {
  wxUIActionSimulator sim;
  sim.KeyDown(keyCode);
  WaitFor([] { return false; }, 6);
  sim.KeyUp(keyCode);
  Pump();
}

// The focus brought to a window by Tab, as a person does (inside a modal
// loop too), then waited for.
bool FocusIn(wxWindow* window) {
  return qvtest::FocusWithKeyboard(window) && WaitFor([&] { return wxWindow::FindFocus() == window; }, 100);
}

void Click(wxWindow* window, wxPoint at = wxDefaultPosition, bool ctrl = false) {
  wxUIActionSimulator sim;
  if (at == wxDefaultPosition) at = wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
  sim.MouseMove(window->ClientToScreen(at));
  Pump();
  if (ctrl) sim.KeyDown(WXK_CONTROL);
  sim.MouseClick();
  if (ctrl) sim.KeyUp(WXK_CONTROL);
  Pump();
  WaitFor([] { return false; }, 3);
}

// Runs `step` once the popup's modal loop runs; after 10 s anyway, so that a
// missing dialog fails instead of hanging.
class InModal : public wxTimer {
 public:
  InModal(QVDlgPopup& dialog, std::function<void()> step) : m_dialog(dialog), m_step(std::move(step)) { Start(30); }
  void Notify() override {
    if (!m_dialog.IsModal() && ++m_ticks < 330) return;
    Stop();
    g_inModal = true;
    if (m_step) std::exchange(m_step, nullptr)();
    g_inModal = false;
  }

 private:
  QVDlgPopup& m_dialog;
  std::function<void()> m_step;
  int m_ticks = 0;
};

// Waits (pumping the popup's loop) until its close watch is armed.
bool WaitArmed(QVUIPopup* popup) {
  return WaitFor([&] { return popup->IsArmed(); }, 300);
}

// A check box that reports the at-once kind of the mapping controls.
class AtOnceCheckBox : public QVUICheckBox {
 public:
  using QVUICheckBox::QVUICheckBox;
  int GetControlKind() const override { return qvui::kKindSPDMapping; }
};

class PopupGui : public ChoiceTest {
 protected:
  void SetUp() override {
    ChoiceTest::SetUp();
    m_previousFactory = QVUIPopup::SetContentFactory([](int instance, wxWindow* parent, const String& key,
                                                        long style) -> QVUIBase* {
      if (key == L"*ZQSeparator") return new AtOnceCheckBox(instance, parent, key, style);
      if (key == L"*ZQAccount") return new QVUIEditText(instance, parent, key, style);
      if (key == L"*ZQMarginTop") return new QVUIMargin(instance, parent, key, style, true);
      return new QVUIComboBox(instance, parent, key, style);
    });
    // Every question box is answered on the screen by its OK button; the
    // dialogs a test opens are its own to drive.
    m_screen = std::make_unique<qvtest::ScreenAnswers>(qvtest::ScreenAnswers::Answer::Ok, false);
  }
  void TearDown() override {
    QVUIPopup::SetContentFactory(m_previousFactory);
    m_screen.reset();
    if (window) window->Destroy();
    qvtest::PumpEvents();
    ChoiceTest::TearDown();
  }
  void Frame() {
    window = new wxFrame(nullptr, wxID_ANY, "popup", wxPoint(30, 30), wxSize(640, 600));
    window->Show();
    window->Raise();
    qvtest::PumpEvents();
  }
  // Opens a popup for the key under a point of the frame and runs `inside`
  // in its modal loop; the modal result comes back.
  int RunPopup(QVDlgPopup& dialog, const String& key, const std::function<void(QVUIPopup*)>& inside,
               const char* picture) {
    EXPECT_TRUE(dialog.CreateContent(kInstance, key));
    wxPoint at = window->ClientToScreen(wxPoint(40, 40));
    dialog.PositionAt(at, 20);
    dialog.GetContent()->LoadJobValue(0);
    if (picture) {
      // Pictures are taken outside the modal loop.
      dialog.Show();
      qvtest::PumpEvents();
      EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "controls", "popup", picture));
      dialog.Hide();
      qvtest::PumpEvents();
    }
    InModal step(dialog, [&] {
      QVUIPopup* popup = dialog.GetContent();
      ASSERT_TRUE(WaitArmed(popup));
      // The popup takes the input focus as a window manager gives it.
      EXPECT_TRUE(qvtest::ActivateWindow(&dialog));
      inside(popup);
      qvtest::ClosesOrFails(&dialog, "the popup stayed open", 4242);
    });
    return dialog.ShowModal();
  }

  wxFrame* window = nullptr;
  // The messages of the boxes shown so far.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const qvtest::ScreenAnswers::Box& box : m_screen->shown) out.push_back(std::string(box.message.utf8_str()));
    return out;
  }
  PopupContentFactory m_previousFactory;
  std::unique_ptr<qvtest::ScreenAnswers> m_screen;
};

TEST_F(PopupGui, AChoiceInAComboPopupClosesItWithOkAndTheValueIsApplied) {
  StartChoices(sessiontest::kModeVP, 1);
  Frame();
  QVDlgPopup dialog(window);
  const int end = RunPopup(dialog, L"*ZQDuplex", [&](QVUIPopup* popup) {
    auto* combo = dynamic_cast<QVUIComboBox*>(popup->GetContent());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(qvtest::ChooseRowAt(combo->GetComboBox(), 1));
    Pump();
  }, "combo");
  EXPECT_EQ(end, ID_DIALOG_OK);
  ASSERT_TRUE(dialog.GetContent()->ApplyValue());
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_FALSE(dialog.GetContent()->CancelOnOutsideClick()) << "only a list cancels on a click outside";
}

TEST_F(PopupGui, EscapeCancelsAndAppliesNothing) {
  StartChoices(sessiontest::kModeVP, 1);
  Frame();
  const String before = Now(L"*ZQDuplex");
  QVDlgPopup dialog(window);
  const int end = RunPopup(dialog, L"*ZQDuplex", [&](QVUIPopup*) { HoldKey(WXK_ESCAPE); }, nullptr);
  EXPECT_EQ(end, ID_DIALOG_CANCEL);
  EXPECT_EQ(Now(L"*ZQDuplex"), before) << "a cancelled popup applies nothing";
}

TEST_F(PopupGui, CancelPutsBackWhatAnAtOnceControlWrote) {
  StartChoices(sessiontest::kModeVP, 1);
  Frame();
  const String before = Now(L"*ZQSeparator");
  QVDlgPopup dialog(window);
  const int end = RunPopup(dialog, L"*ZQSeparator", [&](QVUIPopup* popup) {
    auto* box = dynamic_cast<QVUICheckBox*>(popup->GetContent());
    ASSERT_NE(box, nullptr);
    Click(box->GetCheckBox());
    EXPECT_EQ(U(Now(L"*ZQSeparator")), "On") << "the check box applied at once";
    EXPECT_TRUE(dialog.IsModal()) << "and the popup stays";
    HoldKey(WXK_ESCAPE);
  }, "atonce");
  EXPECT_EQ(end, ID_DIALOG_CANCEL);
  EXPECT_EQ(Now(L"*ZQSeparator"), before) << "Cancel restores it";
}

TEST_F(PopupGui, EnterInATextPopupClosesItWithOk) {
  StartChoices(sessiontest::kModeVP, 1);
  Frame();
  QVDlgPopup dialog(window);
  const int end = RunPopup(dialog, L"*ZQAccount", [&](QVUIPopup* popup) {
    auto* field = dynamic_cast<QVUIEditText*>(popup->GetContent());
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(FocusIn(field->GetText()));
    qvtest::TypeText("ACME");
    EXPECT_TRUE(dialog.IsModal()) << "typing keeps a text popup open";
    HoldKey(WXK_RETURN);
  }, "text");
  EXPECT_EQ(end, ID_DIALOG_OK);
  ASSERT_TRUE(dialog.GetContent()->ApplyValue());
  EXPECT_EQ(U(Now(L"*ZQAccount")), "ACME");
}

// A key pressed and let go at once, and a click outside, close the popup
// as surely as held ones: Escape cancels, Enter in the text field and the
// click outside a choice take the value.
TEST_F(PopupGui, AShortPressOfEscapeOrEnterOrAClickOutsideCloses) {
  StartChoices(sessiontest::kModeVP, 1);
  Frame();
  {
    QVDlgPopup dialog(window);
    EXPECT_EQ(RunPopup(dialog, L"*ZQDuplex", [&](QVUIPopup*) { PressKey(WXK_ESCAPE); }, nullptr), ID_DIALOG_CANCEL);
  }
  {
    QVDlgPopup dialog(window);
    EXPECT_EQ(RunPopup(dialog, L"*ZQAccount",
                       [&](QVUIPopup* popup) {
                         auto* field = dynamic_cast<QVUIEditText*>(popup->GetContent());
                         ASSERT_NE(field, nullptr);
                         ASSERT_TRUE(FocusIn(field->GetText()));
                         TypeText("ACME");
                         PressKey(WXK_RETURN);
                       },
                       nullptr),
              ID_DIALOG_OK);
    ASSERT_TRUE(dialog.GetContent()->ApplyValue());
    EXPECT_EQ(U(Now(L"*ZQAccount")), "ACME");
  }
  {
    QVDlgPopup dialog(window);
    EXPECT_EQ(RunPopup(dialog, L"*ZQDuplex", [&](QVUIPopup*) { Click(window, wxPoint(600, 560)); }, nullptr),
              ID_DIALOG_OK);
  }
}

TEST_F(PopupGui, AMarginPopupShowsTheUnitOfTheMainWindowsMargin) {
  StartChoices(sessiontest::kModeVP, 1);
  Frame();
  auto* shown = new QVUIMargin(kInstance, window, L"*ZQMarginTop", 0x101, true);
  frame.findControl = [shown](const String& key) -> wxWindow* { return key == L"*ZQMarginTop" ? shown : nullptr; };
  for (const wchar_t* unit : {L"Inch", L"MM"}) {
    shown->SetDisplayUnit(unit);
    QVDlgPopup dialog(window);
    ASSERT_TRUE(dialog.CreateContent(kInstance, L"*ZQMarginTop"));
    auto* margin = dynamic_cast<QVUIMargin*>(dialog.GetContent()->GetContent());
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(U(margin->GetDisplayUnit()), U(unit));
    EXPECT_EQ(margin->IsMillimetresChosen(), String(unit) == L"MM");
  }
  frame.findControl = nullptr;
}

TEST_F(PopupGui, AListPopupIsPlacedByItsRules) {
  StartChoices(sessiontest::kModeVP, 1);
  Frame();
  QVDlgPopup dialog(window);
  wxArrayString texts;
  texts.push_back("One");
  texts.push_back("Two");
  ASSERT_TRUE(dialog.CreateListContent(kInstance, L"*ZQDuplex", texts));
  EXPECT_TRUE(dialog.GetContent()->IsListContent());
  EXPECT_TRUE(dialog.GetContent()->CancelOnOutsideClick());
  wxPoint at(100, 100);
  dialog.PositionAt(at, 20);
  EXPECT_EQ(at.y, 120) << "below the cell when there is room";
}

// The mixed-media key's popup holds the panel (edited from the summary, on a
// VP host) in place of a control. A page range added in it and the in-use
// key's lock go back with Escape; added again and closed with Enter, the
// range stays. The popup holds while the panel is busy, reports the in-use
// key and hands its column widths to the main window's panel.
TEST_F(PopupGui, TheMixedMediaKeyOpensThePanelAndCancelPutsItsEntriesBack) {
  Start(sessiontest::kModeVP, 1, false, "mixedmedia/session_media.ppd");
  ZQMixedMediaInfo* media = M().GetMixedMediaInfo();
  ASSERT_NE(media, nullptr);
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  Frame();
  auto* main = new QVUIMixedMedia(kInstance, window, L"KDMixedMedia", false);
  main->SetSize(window->GetClientSize());
  frame.panel = main;
  auto ranges = [&] {
    int n = 0;
    const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
    for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i) n += shared.GetEntryKind(i) == MMPageRange;
    return n;
  };
  int dialogs = 0;
  struct Seam {
    qvmm::DialogRunner previous;
    ~Seam() { qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, previous); }
  } seam{qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, [&](const qvmm::DialogRequest&) {
    ++dialogs;
    media->AddEntry(MMPageRange, {StringPair(L"*ZQDuplex", L"LongEdge")}, L"2-4", false, 1);
    return ID_DIALOG_OK;
  })};
  config->m_bSummaryEdit = true;
  auto addRange = [&](QVUIMixedMedia* edit) {
    wxWindow* add = edit->GetButton(edit->GetNewRangeID());
    ASSERT_NE(add, nullptr);
    Click(add);
    WaitFor([&] { return dialogs > 0 && ranges() == 1; }, 100);
    EXPECT_EQ(ranges(), 1);
    EXPECT_EQ(edit->GetList()->GetItemCount(), 1);
    // The new row is chosen: Enter in the list would edit it.
    ASSERT_TRUE(FocusIn(edit->GetList()));
  };
  {
    QVDlgPopup dialog(window);
    const int end = RunPopup(dialog, L"*ZQMMInUse", [&](QVUIPopup* popup) {
      QVUIMixedMedia* edit = popup->GetMixedMediaPanel();
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(popup->GetContent(), nullptr) << "the panel, not the factory's control";
      EXPECT_NE(edit->GetInUseControl(), nullptr) << "the summary's form on a VP host";
      EXPECT_TRUE(qvtest::CheckLayout(&dialog));
      addRange(edit);
      EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "controls", "popup", "mixedmedia"));
      EXPECT_TRUE(dialog.IsModal()) << "the panel's buttons keep the popup open";
      ASSERT_GE(M().SetLocked(L"*ZQMMInUse", true), 0);
      ASSERT_TRUE(qvtest::DragColumnEdge(edit->GetList(), 1, 77));
      edit->Editor().setBusy(true);
      popup->CloseWith(ID_DIALOG_CANCEL);
      WaitFor([] { return false; }, 5);
      EXPECT_TRUE(dialog.IsModal()) << "a busy panel holds the popup";
      edit->Editor().setBusy(false);
      WaitFor([] { return false; }, 5);  // a tick sees the keys up again
      HoldKey(WXK_ESCAPE);
    }, nullptr);
    EXPECT_EQ(end, ID_DIALOG_CANCEL);
    EXPECT_EQ(ranges(), 0) << "Cancel takes the new range back";
    bool locked = true;
    M().IsLocked(L"*ZQMMInUse", locked);
    EXPECT_FALSE(locked) << "and the in-use key's lock";
    EXPECT_EQ(main->GetList()->GetColumnWidth(1), 77) << "the main panel takes the popup's widths";
  }
  {
    QVDlgPopup dialog(window);
    const int end = RunPopup(dialog, L"*ZQMMInUse", [&](QVUIPopup* popup) {
      ASSERT_NE(popup->GetMixedMediaPanel(), nullptr);
      addRange(popup->GetMixedMediaPanel());
      ASSERT_TRUE(qvtest::DragColumnEdge(popup->GetMixedMediaPanel()->GetList(), 1, 88));
      HoldKey(WXK_RETURN);
    }, nullptr);
    EXPECT_EQ(end, ID_DIALOG_OK);
    EXPECT_EQ(main->GetList()->GetColumnWidth(1), 88) << "OK hands the widths over too";
    EXPECT_EQ(dialogs, 2) << "the Enter that closes the popup does not reach the list";
    EXPECT_EQ(ranges(), 1) << "OK keeps what the panel wrote";
    wxArrayString keys;
    dialog.GetContent()->CollectContentKeys(keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(U(String(keys[0])), "*ZQMMInUse");
    EXPECT_FALSE(dialog.GetContent()->ApplyValue()) << "no control to write";
  }
  config->m_bSummaryEdit = false;
  frame.panel = nullptr;
}

// The run on the demo server's job: N-up 2 with the right-hand order,
// mailboxes 12, 3 and 7, a refused then an accepted password, a custom page
// size, and one setting changed in a popup with Enter.
TEST_F(PopupGui, EndToEndOnTheDemoJob) {
  StartChoices(sessiontest::kModeOPD, 1);
  window = new wxFrame(nullptr, wxID_ANY, "job settings", wxPoint(30, 30), wxSize(700, 700));
  auto* container = new QVUIContainer(kInstance, window);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto add = [&](QVUIBase* control) {
    container->Register(control);
    control->LoadValue();
    sizer->Add(control, 0, wxALL, 4);
  };
  auto* nup = new QVUINUp(kInstance, container, L"*ZQNUpLayout", 0x101);
  add(nup);
  auto* mail = new QVUIMailBoxNum(kInstance, container, L"*ZQMailboxNum", 0x501);
  add(mail);
  auto* pwd = new QVDocumentServerPwdTextCtrl(kInstance, container, L"*ZQDSPassword", 0x101);
  add(pwd);
  auto* page = new QVUIPageSize(kInstance, container, L"*PageSize", 0x101);
  add(page);
  auto* cancel = new wxButton(container, ID_DIALOG_CANCEL, "Cancel");
  sizer->Add(cancel, 0, wxALL, 4);
  container->SetSizer(sizer);
  window->Show();
  window->Raise();
  qvtest::PumpEvents();

  // N-up 2, right-hand order.
  EXPECT_TRUE(qvtest::ChooseRow(nup->GetComboBox(), "2"));
  Pump();
  Click(nup->GetOrderButtons()[2]);
  EXPECT_EQ(U(Now(L"*ZQNUpLayout")), "2URH");

  // Mailboxes 12, 3, 7.
  wxListCtrl* list = mail->GetList();
  for (int item : {12, 3, 7}) {
    list->EnsureVisible(item);
    Pump();
    wxRect r;
    ASSERT_TRUE(list->GetItemRect(item, r));
    Click(list, wxPoint(r.x + r.width / 2, r.y + r.height / 2), item != 12);
  }
  EXPECT_EQ(U(Now(L"*ZQMailboxNum")), "3,7,12");

  // A refused password, then an accepted one.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(pwd->GetText()));
  TypeText("99");
  Pump();
  PressKey(WXK_TAB);
  qvtest::PumpUntil([&] { return !Prompts().empty(); }, 3000);
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(U(Now(L"*ZQDSPassword")), "");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(pwd->GetText()));
  TypeText("4711");
  Pump();
  PressKey(WXK_TAB);
  qvtest::PumpUntil([] { return false; }, 50);
  EXPECT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(U(Now(L"*ZQDSPassword")), "4711");

  // A custom page size typed in its dialog.
  {
    RealCustomSizeDialog real;
    ASSERT_TRUE(CustomSizeByButton(page, "420", "595"));
  }
  EXPECT_EQ(U(Now(L"*PageSize")), "CustomPageSize0");
  EXPECT_TRUE(M().FormatCustomPageSize(-1).StartsWith(L"420"));
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "endtoend", "set"));
  EXPECT_TRUE(qvtest::CheckLayout(window));

  // One setting in a popup, closed with Enter.
  QVDlgPopup dialog(window);
  const int end = RunPopup(dialog, L"*ZQAccount", [&](QVUIPopup* popup) {
    auto* field = dynamic_cast<QVUIEditText*>(popup->GetContent());
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(FocusIn(field->GetText()));
    qvtest::TypeText("Press7");
    HoldKey(WXK_RETURN);
  }, nullptr);
  ASSERT_EQ(end, ID_DIALOG_OK);
  ASSERT_TRUE(dialog.GetContent()->ApplyValue());

  // The model holds each value.
  EXPECT_EQ(U(Now(L"*ZQNUpLayout")), "2URH");
  EXPECT_EQ(U(Now(L"*ZQMailboxNum")), "3,7,12");
  EXPECT_EQ(U(Now(L"*ZQDSPassword")), "4711");
  EXPECT_EQ(U(Now(L"*PageSize")), "CustomPageSize0");
  EXPECT_EQ(U(Now(L"*ZQAccount")), "Press7");
  EXPECT_EQ(U(JobValue(0, L"*ZQMailboxNum")), "3,7,12");
}

}  // namespace popupgui
