// The "Advanced Edit" dialog on its own and run from the colour setup view's
// "Expert Settings..." button, the dialog-only form the office frame starts,
// the view's server mode, its card's missing-profile message, its
// calibration tile and the 610-pixel rule, over a recording data source.
#include <gtest/gtest.h>

#include "tests/quillset/ui/colour/FlowViewFixture.h"

#include <functional>
#include <utility>
#include <vector>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "platform/os/Prompt.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/PickKit.h"
#include "tests/support/WindowChecks.h"
#include "tintkit/coreui/ColorProcessFlowView.h"

namespace {

using colourtest::FlowTableKit;
using colourtest::InModalLoop;

// Looks through all top-level windows by id, so it works where there is no view pointer to ask, as
// in the dialog-only form. The result is null when no such window exists or it is not a dialog,
// which lets the tests also use it to check that the dialog has gone.
wxDialog* OpenEditDialog() { return wxDynamicCast(wxWindow::FindWindowById(ID_EDIT_DIALOG), wxDialog); }

// The next page of the dialog's notebook, by Ctrl+Page Down.
bool NextPage(AdvancedEditDlg& d) {
  // The target index is taken before the key goes out, because the selection may move while events
  // are pumped. On the last page the target equals the page count, which no selection can reach,
  // so the call returns false once the 3000 ms are over. The key goes to the focused window, so
  // the dialog has to hold the focus first.
  const int next = d.Notebook()->GetSelection() + 1;
  qvtest::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL);
  return qvtest::PumpUntil([&] { return d.Notebook()->GetSelection() == next; }, 3000);
}

// Fixture for tests that reach the dialog through the view. An ASSERT that fails inside a step
// leaves only that lambda, not the test, which is why the tests copy return codes into outer
// variables and check them again after RunExpert.
class AdvancedEditGui : public colourtest::FlowViewTest {
 protected:
  // Presses Expert Settings and runs the step in the dialog.
  bool RunExpert(const std::function<void(AdvancedEditDlg&)>& step) {
    // The watcher has to exist before the click below: the dialog runs its own modal loop, and the
    // step must run inside that loop. A step therefore ends the dialog itself, with OK, Cancel,
    // Escape or Return.
    InModalLoop inside([this] { return static_cast<wxDialog*>(view->OpenDialog()); },
                       [&](wxDialog& d) { step(static_cast<AdvancedEditDlg&>(d)); });
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be used
    // in a function returning bool.
    EXPECT_TRUE(qvtest::ClickButton(view->ExpertButton()));
    qvtest::PumpEvents();
    // False when the dialog never came up, so a step that was skipped cannot pass as a success.
    return inside.ran;
  }
};

// OK and "something changed" are told apart here: WasAccepted reports the OK press, while the
// return code is wxID_CANCEL because nothing was modified. The view then has nothing to commit.
TEST_F(AdvancedEditGui, ThreePagesAndOkWithoutAChangeChangesNothing) {
  Open();
  int result = 0;
  ASSERT_TRUE(RunExpert([&](AdvancedEditDlg& d) {
    EXPECT_EQ(d.GetTitle(), "Advanced Edit");
    ASSERT_EQ(d.Notebook()->GetPageCount(), 3u);
    EXPECT_EQ(d.Notebook()->GetPageText(0), "Color Input");
    EXPECT_EQ(d.Notebook()->GetPageText(1), "Gray & Black Processing");
    EXPECT_EQ(d.Notebook()->GetPageText(2), "Output");
    EXPECT_EQ(d.Notebook()->GetSelection(), 0);
    EXPECT_EQ(d.InputPage()->cmykSource->GetValue(), "Coated");
    EXPECT_EQ(d.OutputPageWindow()->output->GetValue(), "Press A");
    EXPECT_FALSE(d.IsModified());
    qvtest::PumpEventsInAnyLoop();
    // Each page on its own: under GTK a notebook page reports its place in
    // the dialog's coordinates.
    EXPECT_TRUE(qvtest::CheckLayout(d.InputPage()));
    Shot(&d, "advancededit", "colorinput");
    // Puts the focus inside the notebook so that Ctrl+Page Down in NextPage arrives there.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.InputPage()->cmykSource->Choice()));
    ASSERT_TRUE(NextPage(d));
    qvtest::PumpEventsInAnyLoop();
    EXPECT_TRUE(qvtest::CheckLayout(d.GrayPage()));
    Shot(&d, "advancededit", "grayandblack");
    ASSERT_TRUE(NextPage(d));
    qvtest::PumpEventsInAnyLoop();
    EXPECT_TRUE(qvtest::CheckLayout(d.OutputPageWindow()));
    EXPECT_TRUE(qvtest::CheckLayout(d.DefaultsButton()->GetParent()));
    Shot(&d, "advancededit", "output");
    ASSERT_TRUE(qvtest::ClickButton(d.FindWindow(wxID_OK)));
    // Read while the dialog still exists; after RunExpert the view no longer has it.
    result = d.GetReturnCode();
    EXPECT_TRUE(d.WasAccepted());
  }));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_TRUE(kit.commits.empty());
  EXPECT_EQ(view->Data().Working().simulation, "Coated");
  // The dialog went with its result.
  EXPECT_EQ(view->OpenDialog(), nullptr);
  // Gives a delayed destruction the chance to finish before the window is looked up by id.
  qvtest::PumpEvents();
  EXPECT_EQ(OpenEditDialog(), nullptr);
}

// Each page of the dialog, reached by keys: Tab goes round every control it
// shows and comes back by Shift+Tab.
TEST_F(AdvancedEditGui, TabReachesEveryControlOfEachPage) {
  Open();
  ASSERT_TRUE(RunExpert([&](AdvancedEditDlg& d) {
    qvtest::PumpEventsInAnyLoop();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d.InputPage()->cmykSource->Choice()));
    for (int page = 0; page < 3; ++page) {
      // Page 0 is already open, so the key is pressed for pages 1 and 2 only.
      if (page > 0) ASSERT_TRUE(NextPage(d));
      qvtest::PumpEventsInAnyLoop();
      EXPECT_TRUE(qvtest::TabReachesEveryControl(&d)) << d.Notebook()->GetPageText(std::size_t(page));
    }
    qvtest::PressKey(WXK_ESCAPE);
    // Waits until the Escape has really ended the modal state, so the step does not return with
    // the key still waiting to be handled.
    qvtest::PumpUntil([&] { return !d.IsModal(); }, 3000);
  }));
}

// Over the accessibility bus each page's lists are drop-downs named by the
// text that labels them, saying the entry they show, and after Down the
// entry moved to; both sides' Source and Device Link are named with their side.
TEST_F(AdvancedEditGui, EachPagesListsAreToldByNameRoleAndValueOverTheBus) {
  Open();
  ASSERT_TRUE(RunExpert([&](AdvancedEditDlg& d) {
    // Outer index is the notebook page, so the order must match the tabs: four lists, four lists,
    // then one. Each list is paired with the name a screen reader should be given for it.
    const std::vector<std::vector<std::pair<AEImageComboBox*, const char*>>> pages = {
        {{d.InputPage()->cmykSource, "CMYK/Grayscale"},
         {d.InputPage()->method, "Processing method"},
         {d.InputPage()->rgbSource, "RGB"},
         {d.InputPage()->intent, "Rendering intent"}},
        {{d.GrayPage()->rgbGray, "RGB"},
         {d.GrayPage()->cmykGray, "CMYK"},
         {d.GrayPage()->blackText, "Black text and graphics"},
         {d.GrayPage()->overprint, "Black overprint (for pure black)"}},
        {{d.OutputPageWindow()->output, "Default output profile"}}};
    std::vector<wxString> inputRadios;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      if (page > 0) {
        // Moves the focus to a list on the page that is still showing, since the checks before may
        // have left it elsewhere and the page key needs it in the notebook.
        ASSERT_TRUE(qvtest::FocusWithKeyboard(pages[page - 1].front().first->Choice()));
        ASSERT_TRUE(NextPage(d));
      }
      qvtest::PumpEventsInAnyLoop();
      EXPECT_TRUE(qvtest::CheckToldOverTheBus(d.Notebook()->GetPage(page))) << "page " << page;
      const std::vector<qvtest::ReaderObject> told = qvtest::ReadWindowOverTheBus(d.Notebook()->GetPage(page));
      // The told value is compared with the list's own value, not with a fixed text, so the check
      // holds whatever entry is chosen. Hidden lists are passed over, as they are not expected on
      // the bus.
      for (const auto& [list, name] : pages[page])
        if (list->IsShown()) EXPECT_EQ(colourtest::ToldListValue(told, name), list->GetValue()) << name;
      for (const qvtest::ReaderObject& o : told)
        if (page == 0 && o.role == "radio button") inputRadios.push_back(o.name);
    }
    // The output page is the last one opened by the loop, so its list can take the key. It starts
    // at "Press A", and one Down moves it to "Press B".
    ASSERT_TRUE(qvtest::PressKeyOn(d.OutputPageWindow()->output->Choice(), WXK_DOWN));
    const wxString moved = d.OutputPageWindow()->output->GetValue();
    EXPECT_EQ(moved, "Press B");
    EXPECT_EQ(colourtest::ToldListValue(qvtest::ReadWindowOverTheBus(d.OutputPageWindow()), "Default output profile"),
              moved);
    // Compares the whole vector, so a missing, extra or reordered radio button fails as well as a
    // wrong name. Without the side in the name, "Source" and "Device Link" would each be heard
    // twice with no way to tell them apart.
    EXPECT_EQ(inputRadios, (std::vector<wxString>{"Source, CMYK/Grayscale", "Device Link, CMYK/Grayscale",
                                                  "Source, RGB", "Device Link, RGB"}));
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::PumpUntil([&] { return !d.IsModal(); }, 3000);
  }));
}

TEST_F(AdvancedEditGui, AChangeInTheDialogReachesTheJobAndTheFlow) {
  Open();
  int result = 0;
  ASSERT_TRUE(RunExpert([&](AdvancedEditDlg& d) {
    ASSERT_TRUE(qvtest::PressKeyOn(d.InputPage()->cmykSource->Choice(), WXK_DOWN));
    EXPECT_EQ(d.InputPage()->cmykSource->GetValue(), "Uncoated");
    EXPECT_TRUE(d.IsModified());
    // Job mode: the job has the change at once.
    ASSERT_FALSE(kit.commits.empty());
    // The commit is seen while the dialog is still open, before any OK. That is why cancelling
    // later has to write the old values back to the job.
    EXPECT_EQ(kit.commits.back().simulation, "Uncoated");
    // Return in a list presses OK.
    ASSERT_TRUE(qvtest::PressKeyOn(d.InputPage()->intent->Choice(), WXK_RETURN));
    result = d.GetReturnCode();
  }));
  // The same OK that gives wxID_CANCEL for an untouched dialog gives wxID_OK here, because the
  // list was changed.
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(view->Data().Working().simulation, "Uncoated");
  EXPECT_EQ(flow->GetCmykSource(), "Uncoated");
  EXPECT_EQ(flow->CmykTile()->source->GetValue(), "Uncoated");
  // OK in the view keeps it.
  ASSERT_TRUE(qvtest::ClickButton(view->FindWindow(wxID_OK)));
  ASSERT_FALSE(kit.applied.empty());
  EXPECT_EQ(kit.applied.back().first.simulation, "Uncoated");
  // The second member of an applied pair tells how the view ended: 1 after OK, 0 after Cancel.
  EXPECT_EQ(kit.applied.back().second, 1);
}

TEST_F(AdvancedEditGui, CancellingTheDialogPutsTheJobBack) {
  Open();
  ASSERT_TRUE(RunExpert([&](AdvancedEditDlg& d) {
    ASSERT_TRUE(qvtest::PressKeyOn(d.InputPage()->cmykSource->Choice(), WXK_DOWN));
    // Makes sure the change had reached the job, so that "Coated" below proves a restore and not
    // merely that nothing was sent.
    ASSERT_EQ(kit.current.simulation, "Uncoated");
    ASSERT_TRUE(qvtest::ClickButton(d.FindWindow(wxID_CANCEL)));
  }));
  EXPECT_EQ(kit.current.simulation, "Coated");
  EXPECT_EQ(view->Data().Working().simulation, "Coated");
  EXPECT_EQ(flow->GetCmykSource(), "Coated");
}

// Real keys: a list steps with Down; Escape cancels the dialog and Return
// on a check box presses the default OK.
TEST_F(AdvancedEditGui, TheDialogWorksFromTheKeyboard) {
  struct Case {
    int key;
    int result;
    const char* simulation;
  } cases[] = {{WXK_ESCAPE, wxID_CANCEL, "Coated"}, {WXK_RETURN, wxID_OK, "Uncoated"}};
  Open();
  // Both cases share one view, so their order matters. Escape comes first and puts "Coated" back,
  // from which the second case's Down again gives "Uncoated". With Return first, the job would
  // keep "Uncoated" and the Escape case would start from the wrong entry.
  for (const Case& c : cases) {
    int result = 0;
    ASSERT_TRUE(RunExpert([&](AdvancedEditDlg& d) {
      ASSERT_TRUE(qvtest::FocusWithKeyboard(d.InputPage()->cmykSource->Choice()));
      qvtest::PressKey(WXK_DOWN);
      // Real keys are handled later, from the event queue, so the change has to be waited for
      // before it is read.
      ASSERT_TRUE(qvtest::PumpUntil([&] { return d.IsModified(); }, 3000));
      EXPECT_EQ(d.InputPage()->cmykSource->GetValue(), "Uncoated");
      // Return is tried on a check box and Escape on a list, so the dialog's keys are covered from
      // two kinds of control. The casts give both branches one common pointer type.
      wxWindow* stop = c.key == WXK_RETURN ? static_cast<wxWindow*>(d.InputPage()->spot)
                                           : static_cast<wxWindow*>(d.InputPage()->intent->Choice());
      ASSERT_TRUE(qvtest::FocusWithKeyboard(stop));
      qvtest::PressKey(c.key);
      qvtest::PumpUntil([&] { return !d.IsModal(); }, 3000);
      result = d.GetReturnCode();
    })) << c.key;
    EXPECT_EQ(result, c.result) << c.key;
    EXPECT_EQ(view->Data().Working().simulation, c.simulation) << c.key;
    EXPECT_EQ(kit.current.simulation, c.simulation) << c.key;
  }
}

// Cancel in the view leaves the job as found, keys a conflict's solution
// changed included.
TEST_F(AdvancedEditGui, CancelInTheViewUndoesWhatAConflictSolutionChanged) {
  // Changing the simulation raises a conflict whose solution writes rgbOverride, a key the user
  // never touched. Restoring only the edited key on Cancel would leave "Wide RGB" in the job.
  kit.conflicting = {kTintSimulation};
  kit.resolve = [](TintkitSettings& s) { s.rgbOverride = "Wide RGB"; };
  Open();
  // Copied after opening and before the first key, so it holds the state Cancel has to return to.
  const TintkitSettings found = kit.current;
  ASSERT_TRUE(qvtest::PressKeyOn(flow->CmykTile()->source->Choice(), WXK_DOWN));
  qvtest::PumpEvents();
  ASSERT_FALSE(kit.commits.empty());
  ASSERT_EQ(kit.current.rgbOverride, "Wide RGB");
  ASSERT_TRUE(qvtest::ClickButton(view->FindWindow(wxID_CANCEL)));
  ASSERT_FALSE(kit.applied.empty());
  // Cancel is also passed to the data source, with 0 as its flag.
  EXPECT_EQ(kit.applied.back().second, 0);
  EXPECT_EQ(kit.current.rgbOverride, found.rgbOverride);
  EXPECT_EQ(kit.current.simulation, found.simulation);
  EXPECT_EQ(kit.current.outProfile, found.outProfile);
}

TEST_F(AdvancedEditGui, TheDialogsDefaultsAskFirst) {
  Open();
  std::vector<wxString> asked;
  ASSERT_TRUE(RunExpert([&](AdvancedEditDlg& d) {
    // The question answered on its box: No, then Yes.
    qvtest::ScreenAnswers answers(qvtest::ScreenAnswers::Answer::No, false);
    ASSERT_TRUE(qvtest::ClickButton(d.DefaultsButton()));
    // The list of shown boxes grows over both questions, so a size of 1 means the first was asked
    // and 2 the second. Waiting on it keeps the checks below from running before the box was
    // answered.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return answers.shown.size() == 1; }, 20000));
    qvtest::PumpEventsInAnyLoop();
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(d.InputPage()->cmykSource->GetValue(), "Coated");
    EXPECT_TRUE(d.DefaultsButton()->IsEnabled());
    answers.answer = qvtest::ScreenAnswers::Answer::Yes;
    ASSERT_TRUE(qvtest::ClickButton(d.DefaultsButton()));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return answers.shown.size() == 2; }, 20000));
    qvtest::PumpEventsInAnyLoop();
    // Copied out because the recorder of the boxes ends with this lambda.
    for (const auto& box : answers.shown) asked.push_back(box.message);
    EXPECT_TRUE(d.IsModified());
    // The defaults differ from the starting values, "Coated" and "Press A", so both pages show
    // whether the reset took place.
    EXPECT_EQ(d.InputPage()->cmykSource->GetValue(), "Uncoated");
    EXPECT_EQ(d.OutputPageWindow()->output->GetValue(), "Press B");
    EXPECT_TRUE(d.DefaultsButton()->IsEnabled());
    ASSERT_TRUE(qvtest::ClickButton(d.FindWindow(wxID_OK)));
  }));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], "Reset the color management system to Server Defaults?");
  EXPECT_EQ(view->Data().Working().simulation, "Uncoated");
}

// Fixture for a dialog built directly on its own ColorSetupData, with no view between them. The
// data reads from the same kit as the view tests, so a test sets the kit's fields first and then
// calls Load.
class AdvancedEditAlone : public AdvancedEditGui {
 protected:
  void SetUp() override {
    AdvancedEditGui::SetUp();
    data.reset(new ColorSetupData(&kit, true));
  }
  void TearDown() override {
    // The data holds a pointer to the kit, so it is let go before the base fixture cleans up.
    data.reset();
    AdvancedEditGui::TearDown();
  }
  void Load(AdvancedEditDlg& d, bool cmykLink = false, bool rgbLink = false) {
    // Has to come first: the working and default settings handed to the dialog on the next line
    // are read from what this loads.
    data->Load();
    d.LoadSettings(data->Working(), data->Defaults(), cmykLink, rgbLink, true);
  }
  std::unique_ptr<ColorSetupData> data;
};

TEST_F(AdvancedEditAlone, WithoutGrayTheSecondTabIsBlackProcessing) {
  // Both gray options must be off for the gray section to go; they are set before the dialog is
  // built and loaded.
  kit.options.hasKOnlyGrayRGB = kit.options.hasKOnlyGrayCMYK = 0;
  AdvancedEditDlg d(frame, *data, ID_EDIT_DIALOG, true, false);
  Load(d);
  EXPECT_EQ(d.Notebook()->GetPageText(1), "Black Processing");
  EXPECT_FALSE(d.GrayPage()->GraySectionShown());
  d.Show();
  qvtest::PumpEvents();
  // The dialog is shown without a modal loop here, so it has to be made the active window before a
  // real key can reach it.
  ASSERT_TRUE(qvtest::ActivateWindow(&d));
  ASSERT_TRUE(NextPage(d));
  qvtest::PumpEvents();
  Shot(&d, "advancededit", "blackprocessing");
}

TEST_F(AdvancedEditAlone, TheStartPageFollowsTheDataSource) {
  struct Case {
    int32_t code;
    // Expected notebook index: 0 is the colour input page, 1 gray and black, 2 output. Code 8 lies
    // between codes that open page 1 yet opens page 0, so the mapping is no simple range; 0 and 19
    // also give page 0.
    int page;
  } cases[] = {{5, 2}, {11, 2}, {6, 1}, {7, 1}, {9, 1}, {10, 1}, {8, 0}, {0, 0}, {19, 0}};
  for (const Case& c : cases) {
    kit.startSetting = c.code;
    // A new dialog for each code, so the page chosen for the one before cannot carry over.
    AdvancedEditDlg d(frame, *data, ID_EDIT_DIALOG, true, false);
    Load(d);
    EXPECT_EQ(d.Notebook()->GetSelection(), c.page) << c.code;
  }
}

TEST_F(AdvancedEditAlone, ReplayedLinkModesCountAsAChange) {
  {
    // Control case in a scope of its own: without link modes a fresh load is unmodified, and this
    // dialog is gone before another with the same id is made.
    AdvancedEditDlg d(frame, *data, ID_EDIT_DIALOG, true, false);
    Load(d);
    EXPECT_FALSE(d.IsModified());
  }
  AdvancedEditDlg d(frame, *data, ID_EDIT_DIALOG, true, false);
  Load(d, true, false);
  EXPECT_TRUE(d.IsModified());
  EXPECT_TRUE(d.Shown().cmykLinkMode);
  // In link mode the same list offers device links in place of source profiles.
  EXPECT_EQ(d.InputPage()->cmykSource->GetStrings(), colourtest::Texts({"Link C1"}));
  int result = 0;
  // The dialog lives on the stack, so the finder returns its address directly. The watcher is set
  // up before ShowModal, which does not return until the click on OK ends the dialog.
  InModalLoop inside([&] { return static_cast<wxDialog*>(&d); },
                     [&](wxDialog&) { ASSERT_TRUE(qvtest::ClickButton(d.FindWindow(wxID_OK))); });
  result = d.ShowModal();
  EXPECT_TRUE(inside.ran);
  // A replayed link mode is a change: OK ends with OK.
  EXPECT_EQ(result, wxID_OK);
  // The link mode and the link's name have to arrive in the data as well, not just in the dialog.
  EXPECT_TRUE(data->CmykLinkActive());
  EXPECT_EQ(data->CmykDeviceLinkName(), "Link C1");
}

TEST_F(AdvancedEditGui, TheDialogOnlyFormAppliesItsResult) {
  struct Case {
    const char* name;
    bool change;
    int button;
    const char* simulation;
    // The flag follows the button and not the change: "ok without a change" expects 1, although
    // the dialog's own return code is wxID_CANCEL in that case. Code that looked at the return
    // code alone would report 0.
    int32_t accepted;
  } cases[] = {{"cancel", false, wxID_CANCEL, "Coated", 0},
               {"ok without a change", false, wxID_OK, "Coated", 1},
               {"ok after a change", true, wxID_OK, "Uncoated", 1}};
  for (const Case& c : cases) {
    // The kit is shared by the cases, so old results are dropped and the starting profile is set
    // again; otherwise a check could pass on what an earlier case left.
    kit.applied.clear();
    kit.current.simulation = "Coated";
    // There is no view pointer to ask in this form, so the dialog is found by its id.
    InModalLoop inside(&OpenEditDialog, [&](wxDialog& d) {
      auto& edit = static_cast<AdvancedEditDlg&>(d);
      // The dialog's parent is the dialog-only view, which shows no flow.
      auto* owner = dynamic_cast<ColorProcessFlowView*>(d.GetParent());
      ASSERT_NE(owner, nullptr);
      EXPECT_FALSE(owner->IsFlowShown());
      EXPECT_EQ(owner->FlowPanel(), nullptr);
      if (c.change) ASSERT_TRUE(qvtest::PressKeyOn(edit.InputPage()->cmykSource->Choice(), WXK_DOWN));
      ASSERT_TRUE(qvtest::ClickButton(d.FindWindow(c.button)));
    });
    // The dialog has come and gone by the time this returns: the step must have run and the result
    // must be applied with no pumping in between.
    void* token = StartColorExpertView(frame, &kit);
    EXPECT_TRUE(inside.ran) << c.name;
    ASSERT_NE(token, nullptr) << c.name;
    ASSERT_FALSE(kit.applied.empty()) << c.name;
    EXPECT_EQ(kit.applied.back().first.simulation, c.simulation) << c.name;
    EXPECT_EQ(kit.applied.back().second, c.accepted) << c.name;
    // The view went before its creator lets the data source go.
    qvtest::PumpEvents();
    EXPECT_EQ(OpenEditDialog(), nullptr) << c.name;
    // Looks through the frame's children because the view was made out of the test's reach; none
    // may be left when the token is released.
    for (wxWindow* child : frame->GetChildren())
      EXPECT_EQ(dynamic_cast<ColorProcessFlowView*>(child), nullptr) << c.name;
    ReleaseColorExpertToken(&token);
  }
}

TEST_F(AdvancedEditGui, ServerModeAppliesResetsAndAsksBeforeClosing) {
  wxDialog host(frame, wxID_ANY, "server", wxDefaultPosition, wxSize(900, 650));
  // The closing false is what sets this view apart from the job view built in the 610-pixel test,
  // which leaves that argument out.
  auto* server = new ColorProcessFlowView(&host, wxID_ANY, &kit, true, false);
  server->SetSize(900, 650);
  host.Show();
  qvtest::PumpEvents();
  // The fixture's own view is not opened in this test, so the tiles are reached through this
  // view's panel.
  ColorSetupPanel* panel = server->FlowPanel();
  EXPECT_EQ(server->DefaultsButton()->GetLabel(), "Factory Defaults");
  ASSERT_NE(server->ApplyButton(), nullptr);
  ASSERT_NE(server->ResetButton(), nullptr);
  EXPECT_EQ(server->FindWindow(wxID_OK), nullptr);
  EXPECT_FALSE(server->ApplyButton()->IsEnabled());
  EXPECT_FALSE(server->ResetButton()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(&host, "colour", "colorflowview", "server-mode"));
  // A change stays in the working copy and enables Apply and Reset.
  ASSERT_TRUE(qvtest::PressKeyOn(panel->CmykTile()->source->Choice(), WXK_DOWN));
  qvtest::PumpEvents();
  // Unlike job mode, where the same key press commits at once, nothing leaves the working copy
  // before Apply or a Yes to the save question.
  EXPECT_TRUE(kit.commits.empty());
  EXPECT_EQ(server->Data().Working().simulation, "Uncoated");
  EXPECT_TRUE(server->ApplyButton()->IsEnabled());
  EXPECT_TRUE(server->ResetButton()->IsEnabled());
  ASSERT_TRUE(qvtest::ClickButton(server->ResetButton()));
  EXPECT_EQ(server->Data().Working().simulation, "Coated");
  EXPECT_EQ(panel->GetCmykSource(), "Coated");
  EXPECT_FALSE(server->ApplyButton()->IsEnabled());
  EXPECT_TRUE(server->ConfirmClose());  // nothing unapplied: no question

  // The save question answered on its box: Cancel, No, then Yes.
  qvtest::ScreenAnswers answers(qvtest::ScreenAnswers::Answer::Escape, false);
  ASSERT_TRUE(qvtest::PressKeyOn(panel->CmykTile()->source->Choice(), WXK_DOWN));
  // Escape on the question means do not close: the result is false and the change is kept, so the
  // next call has something to ask about again.
  EXPECT_FALSE(server->ConfirmClose());
  std::vector<wxString> asked;
  for (const auto& box : answers.shown) asked.push_back(box.message);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Save changes to the color management system?");
  EXPECT_TRUE(kit.applied.empty());
  answers.answer = qvtest::ScreenAnswers::Answer::No;
  // No allows closing but drops the change: the working copy returns to "Coated" and nothing is
  // applied.
  EXPECT_TRUE(server->ConfirmClose());
  EXPECT_EQ(server->Data().Working().simulation, "Coated");
  EXPECT_FALSE(server->ApplyButton()->IsEnabled());
  EXPECT_TRUE(kit.applied.empty());
  ASSERT_TRUE(qvtest::PressKeyOn(panel->CmykTile()->source->Choice(), WXK_DOWN));
  answers.answer = qvtest::ScreenAnswers::Answer::Yes;
  EXPECT_TRUE(server->ConfirmClose());
  // Exactly one entry: Reset, Escape and No before it applied nothing, and Yes applied once.
  ASSERT_EQ(kit.applied.size(), 1u);
  EXPECT_EQ(kit.applied[0].first.simulation, "Uncoated");
  EXPECT_EQ(kit.applied[0].second, 1);
  EXPECT_FALSE(server->ApplyButton()->IsEnabled());
  // Factory defaults go into the working copy only.
  ASSERT_TRUE(qvtest::ClickButton(server->DefaultsButton()));
  EXPECT_EQ(server->Data().Working().outProfile, "Press B");
  EXPECT_TRUE(server->ApplyButton()->IsEnabled());
  ASSERT_TRUE(qvtest::ClickButton(server->ApplyButton()));
  EXPECT_EQ(kit.applied.back().first.outProfile, "Press B");
  EXPECT_FALSE(server->ApplyButton()->IsEnabled());
  host.Hide();
}

TEST_F(AdvancedEditGui, AMissingSourceProfileShowsItsMessageOnTheCard) {
  // Set before opening, so the view finds the unknown profile name as it loads.
  kit.current.simulation = "Gone Profile";
  Open();
  EXPECT_TRUE(flow->WarningShown());
  const wxString text = flow->GetWarningText();
  // Find gives a position, or wxNOT_FOUND when the text is absent. The sentence and the profile's
  // name are looked for separately, so the wording between them is left open.
  EXPECT_NE(text.Find("The CMYK source profile specified in quillset is missing."), wxNOT_FOUND) << text;
  EXPECT_NE(text.Find("Gone Profile"), wxNOT_FOUND) << text;
  EXPECT_TRUE(qvtest::CheckLayout(dialog));
  Shot(dialog, "colorflowview", "missing-profile");
}

TEST_F(AdvancedEditGui, TheCardStartsWithTheFirstTilesDescription) {
  Open();
  EXPECT_TRUE(flow->DescriptionShown());
  EXPECT_TRUE(flow->GetDescriptionText().StartsWith("Settings for CMYK and grayscale data."))
      << flow->GetDescriptionText();
}

TEST_F(AdvancedEditGui, TheCalibrationTileShowsTheOutputsCalibration) {
  // One entry in each of the three lists describes a single calibration; they are filled before
  // the view opens and asks for it.
  kit.calibrationNames = colourtest::Texts({"Gloss 2026"});
  kit.calibrationDates = colourtest::Texts({"2026-11-02 10:00"});
  kit.calibrationTimes = {90};
  Open();
  ASSERT_FALSE(kit.calibrationAsked.empty());
  // The calibration is asked for by the name of the current output profile.
  EXPECT_EQ(kit.calibrationAsked.back(), "Press A");
  CalibrationTile* tile = flow->CalibrationTileWindow();
  EXPECT_EQ(tile->Texts().detailLine1, "Gloss 2026");
  EXPECT_EQ(tile->Texts().detailLine2, "2026-11-02 10:00");
  EXPECT_EQ(tile->Icon(), CalibrationIcon::kWithinLimit);
  // A reader hears the tile's title, then the lines it draws.
  EXPECT_EQ(colourtest::ReaderDescriptionOf(tile), "Gloss 2026\n2026-11-02 10:00");
  bool named = false;
  // The title may be told by any object in the tile's window, so the matches are gathered over all
  // of them.
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(tile)) named |= o.name == "Calibration";
  EXPECT_TRUE(named);
  Shot(dialog, "colorflowview", "calibration");
}

// The button keeps 10 pixels from the right edge, so at width 611 its x is 601 less its own width.
// At 610 the same rule would give 600 less its width, but x must stay as it was at 700: layout
// starts only above 610.
TEST_F(AdvancedEditGui, AViewOf610PixelsDoesNotLayItselfOutAgain) {
  wxFrame* host = new wxFrame(frame, wxID_ANY, "host", wxDefaultPosition, wxSize(1000, 700));
  auto* job = new ColorProcessFlowView(host, wxID_ANY, &kit, true);
  host->Show();
  job->SetSize(700, 600);
  qvtest::PumpEvents();
  const int before = job->ExpertButton()->GetPosition().x;
  job->SetSize(610, 600);
  qvtest::PumpEvents();
  EXPECT_EQ(job->ExpertButton()->GetPosition().x, before);
  job->SetSize(611, 600);
  qvtest::PumpEvents();
  EXPECT_EQ(job->ExpertButton()->GetPosition().x, 611 - 10 - job->ExpertButton()->GetSize().x);
  // A frame on the heap is ended with Destroy, which takes the view inside it along.
  host->Destroy();
}

}  // namespace
