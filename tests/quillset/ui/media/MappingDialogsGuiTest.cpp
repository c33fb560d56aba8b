// The set-page-device mapping dialogs, the variable-data mapping dialog and
// the check boxes with a button under a display, opened from their controls
// on the demo server's job through the seams the media dialogs fill: rows
// added, clashing, removed and stored; trays to bins; a variable-data record
// laid out, checked and read back from the job; a picture of each state.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "tests/quillset/ui/media/MediaGuiEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIMapping.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/ui/media/CheckBoxWithButton.h"
#include "quillset/ui/media/EnhancedDatavaneDialog.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/ui/media/QVDlgSPDMapping.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"

using namespace uictest;
using namespace mediagui;

namespace {

// An entry of a list chosen as a person does, with keys.
void ChooseAt(wxChoice* choice, int at) {
  // A failed ASSERT here returns from this helper alone; the test that called it runs on with the
  // old selection, so a later check may fail as a consequence of this one.
  ASSERT_NE(choice, nullptr);
  ASSERT_TRUE(qvtest::ChooseEntryByKeys(choice, at)) << at;
}
// Turns the text into an index with a case-sensitive search, so "ignore" would not find "Ignore",
// then hands it to ChooseAt. A missing text is reported by its own wording rather than as a bad
// index.
void Choose(wxChoice* choice, const wxString& text) {
  ASSERT_NE(choice, nullptr);
  const int at = choice->FindString(text, true);
  ASSERT_NE(at, wxNOT_FOUND) << text;
  ChooseAt(choice, at);
}

// A page-count field of the variable-data dialog, reached by Tab, its text
// selected by Ctrl+A and typed over.
void TypeCount(EnhancedDatavaneDialog* dialog, int id, const char* text) {
  // The cast gives null both when no window has the id and when the window is of another type, so
  // the one assertion covers both.
  auto* field = dynamic_cast<CNSpinCtrl*>(dialog->FindWindow(id));
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(qvtest::TypeInto(field->GetTextCtrl(), text));
}

}  // namespace

// SetUp builds a demo server with its jobs, opens and registers a session on it, and swaps the
// media dialogs into the global seams. A test then calls Build to get real controls, opens their
// dialogs through InDialogOf, and reads the outcome back from the model with M(), Now or
// StoredMedia. The seams outlive a test, so whatever SetUp takes out of them TearDown has to put
// back.
class MappingDialogsGui : public PromptingTest {
 protected:
  void SetUp() override {
    PromptingTest::SetUp();
    // The choices and mapping fixtures are appended to the demo description as extra lines, so the
    // keys and entries the tests pick from have to be in one of those texts.
    StartServer("servers/demo/ppd/demo.ppd", false,
                DemoExtraLines() + qvtest::ReadFile(qvtest::Fixture("uicontrols/choices.ppd")) +
                    qvtest::ReadFile(qvtest::Fixture("media/mapping.ppd")));
    // The jobs are added before the session is opened on them. With m_jobs at 2 they get the names
    // job0 and job1.
    for (int i = 0; i < m_jobs; ++i) AddServerJob(KeyValuePairList(), L"job" + IntToString(i));
    m_session = Open(m_mode);
    // The index and the registration use the same kInstance that Build and the dialogs are
    // constructed with; a different number here would leave them without this session.
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    m_window = std::make_unique<sessiontest::MainWindowDouble>(*m_session, frame);
    StartJobs(*m_session);
    // Every message shows as a box and is answered on it by Enter.
    m_boxes = std::make_unique<qvtest::ScreenAnswers>(qvtest::ScreenAnswers::Answer::Default, false);
    // These setters return what was installed before, which is kept for TearDown. They have to run
    // before InstallMediaDialogs: after it they would save the new makers as the old ones and
    // leave the seams empty for the test.
    m_dialogs = QVUISPDMapping::SetMappingDialog(nullptr);
    // 31 is the control kind of the check box with a button and 32 that of the radio buttons with
    // one; the factory test below checks both.
    m_dv = SetSettingControlMaker(31, nullptr);
    m_radio = SetSettingControlMaker(32, nullptr);
    InstallMediaDialogs();
  }
  void TearDown() override {
    QVUISPDMapping::SetMappingDialog(m_dialogs);
    SetSettingControlMaker(31, m_dv);
    SetSettingControlMaker(32, m_radio);
    // This seam is cleared, not restored, because SetUp saves nothing for it. The handler a test
    // installs captures a local vector by reference, so it must not stay installed once the test
    // body has returned.
    QVUIRadioButtonWithButton::SetKeyDialog(nullptr);
    // Tests that construct their dialog directly never call Build and leave this null. Destroying
    // the frame takes the container and its controls with it, so the pointers in `controls` are
    // not deleted separately.
    if (window) window->Destroy();
    m_boxes.reset();
    PromptingTest::TearDown();
  }
  // The messages the boxes showed, "caption: message" each.
  const std::vector<wxString>& Prompts() const { return m_boxes->boxes; }
  std::unique_ptr<qvtest::ScreenAnswers> m_boxes;
  // The factory's controls of the keys in a frame, loaded from the job.
  void Build(const std::vector<String>& keys) {
    window = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(30, 30), wxSize(520, 300));
    // The container is a child of the frame and the parent of the controls, so wx owns them all
    // through the frame.
    container = new QVUIContainer(kInstance, window);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (const String& key : keys) {
      QVUIBase* control = MakeSettingControl(container, container, key, 0x101);
      ASSERT_NE(control, nullptr) << key;
      container->Register(control);
      control->LoadValue();
      sizer->Add(control, 0, wxALL, 6);
      // The order of `controls` is the order of the keys, which is why tests read controls[0] and
      // controls[1] by position. Build({}) leaves the vector empty and gives a bare window for a
      // control made by hand.
      controls.push_back(control);
    }
    container->SetSizer(sizer);
    window->Show();
    window->Raise();
    qvtest::PumpEvents();
  }
  // Runs `step` in the dialog the button opens, until it closes.
  template <class Dialog>
  void InDialogOf(wxWindow* button, const std::function<void(Dialog*)>& step) {
    // The button is copied into the click because the click runs later, inside InDialog. The step
    // has to end by closing the dialog, with OK, Cancel or Escape, since the call comes back only
    // after that. An ASSERT failing inside a step leaves the step, not the test.
    EXPECT_TRUE(InDialog<Dialog>([button] { qvtest::ClickOn(button); }, step));
  }
  std::vector<MediaMappingRow> StoredMedia() {
    KeyValuePairList stored;
    std::vector<MediaMappingRow> rows;
    // When the model answers false the rows stay empty, so a caller cannot tell "no mapping" from
    // "a mapping without rules".
    if (M().GetSPDMediaMapping(0, stored)) MappingPairsToRows(stored, rows);
    return rows;
  }
  // The catalog box takes and gives display text while the job stores the id: the text of "101"
  // goes in through SetValueText and "101" comes out as catalogId. Tests compare through this
  // conversion rather than spelling the text out.
  String Catalog(const char* id) {
    String display;
    M().ValueToDisplayWithSize(L"*ZQPCMID", wxString(id), display, -1);
    return display;
  }

  // A variable-data master the job's "*ZQUseMaster" names.
  void OfferMaster() {
    // The tests that need a master call this before Build. Without it the variable-data box stays
    // disabled and IsMasterFound is false, as the factory test shows.
    m_server->ServerData().m_mapDatavaneMasters[L"M1"] = zqsdm::SDMDatavaneMaster{L"M1", L"1", L"Form 1"};
    ASSERT_GE(M().SetCurrentValue(L"*ZQUseMaster", L"formU1"), 0);
  }

  // The host mode and the server jobs (all selected) SetUp opens with.
  int m_mode = sessiontest::kModeOPD;
  int m_jobs = 1;
  wxFrame* window = nullptr;
  QVUIContainer* container = nullptr;
  std::vector<QVUIBase*> controls;
  // What SetUp found in the seams, held for TearDown.
  QVUISPDMapping::MappingDialog m_dialogs;
  QVSettingControlMaker m_dv, m_radio;
};

// Takes one job through three openings of the same dialog: rules refused and then stored, rules
// read back with an edit that is cancelled, and rules emptied. Each opening starts from what the
// one before left in the job.
TEST_F(MappingDialogsGui, MediaRulesAreAddedClashInRedAndAreStoredInTheJob) {
  // The user's own media type comes from the resource folder's file.
  {
    // The inner scope closes the file before any control is built. Left open, the text could still
    // sit in the stream's buffer when the entries are read, and "Vellum" would be missing from the
    // list.
    wxFFile f(m_session->GetResourceManager()->GetSpdCustomEntryPath(), "wb");
    ASSERT_TRUE(f.IsOpened());
    f.Write(String(L"[MediaType]\na=Vellum\n"), wxConvUTF8);
  }
  Build({L"*ZQUseSPDMediaMapping"});
  auto* media = dynamic_cast<QVUISPDMediaMapping*>(controls[0]);
  ASSERT_NE(media, nullptr);
  qvtest::ClickOnBox(media->GetCheckBox());
  ASSERT_EQ(U(Now(L"*ZQUseSPDMediaMapping")), "True");

  InDialogOf<QVDlgSPDMediaMapping>(media->GetSettingsButton(), [&](QVDlgSPDMediaMapping* d) {
    EXPECT_EQ(d->GetTitle(), "Set Page Device");
    EXPECT_EQ(d->GetRowNumberCount(), 0);
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdAdd));
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdAdd));
    ASSERT_EQ(d->GetRowNumberCount(), 2);
    ASSERT_NE(FindButton(d, 18001), nullptr) << "row 1's Remove";
    EXPECT_NE(d->GetTypeChoice(1)->FindString("Vellum"), wxNOT_FOUND);
    // Two rules for the same media clash.
    Choose(d->GetTypeChoice(0), "Vellum");
    Choose(d->GetColourChoice(0), "White");
    d->GetRowCatalog(0)->SetValueText(Catalog("101"));
    Choose(d->GetTypeChoice(1), "Vellum");
    Choose(d->GetColourChoice(1), "White");
    // The two rows differ in their catalog entry, 101 against 102, so the clash comes from the
    // equal type and colour alone.
    d->GetRowCatalog(1)->SetValueText(Catalog("102"));
    // This dialog's OK is looked up by the dialog's own constant, while the tray and variable-data
    // dialogs use ID_DIALOG_OK. Its Cancel does use the common ID_DIALOG_CANCEL.
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdOK));
    EXPECT_TRUE(d->IsModal()) << "a clash keeps the dialog";
    EXPECT_TRUE(d->GetErrorText()->IsShown());
    EXPECT_EQ(d->GetTypeChoice(1)->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_TRUE(qvtest::SaveScreenshot(d, "media", "spdmedia", "clash"));
    // Ignore with Ignore says nothing: refused too.
    Choose(d->GetTypeChoice(1), "Ignore");
    Choose(d->GetColourChoice(1), "Ignore");
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdOK));
    EXPECT_TRUE(d->IsModal());
    // One "Ignore" is allowed as long as the other column names something, so Ignore with Blue
    // passes. The row's catalog entry was not touched by the refusals and is still stored as 102.
    Choose(d->GetColourChoice(1), "Blue");
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdOK));
    // Closing a modal dialog ends its loop but does not delete the object at once, so `d` can
    // still be asked here. It must not be used once the step has returned.
    EXPECT_FALSE(d->IsModal());
  });
  std::vector<MediaMappingRow> rows = StoredMedia();
  // Size first and fatal, because the lines below index both rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(U(rows[0].mediaType), "Vellum");
  EXPECT_EQ(U(rows[0].mediaColor), "White");
  EXPECT_EQ(U(rows[0].catalogId), "101");
  EXPECT_EQ(U(rows[1].mediaType), "Ignore");
  EXPECT_EQ(U(rows[1].mediaColor), "Blue");
  EXPECT_EQ(U(rows[1].catalogId), "102");

  // The job's rules come back; a removed row is gone once the click is
  // over; Cancel stores nothing.
  InDialogOf<QVDlgSPDMediaMapping>(media->GetSettingsButton(), [&](QVDlgSPDMediaMapping* d) {
    ASSERT_EQ(d->GetRowNumberCount(), 2);
    EXPECT_EQ(d->GetTypeChoice(0)->GetStringSelection(), "Vellum");
    EXPECT_EQ(d->GetColourChoice(1)->GetStringSelection(), "Blue");
    wxString shown;
    d->GetRowCatalog(1)->GetValueText(shown);
    EXPECT_EQ(shown, Catalog("102"));
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdRemoveFirst));
    // The row is not taken away inside its own button's click, so the events have to be pumped
    // before its absence can be checked.
    Pump();
    EXPECT_EQ(d->FindWindow(QVDlgSPDMediaMapping::kIdRemoveFirst), nullptr);
    // Removing a row does not renumber the others: slot 0 now answers null and the former second
    // row is still reached as 1.
    EXPECT_EQ(d->GetTypeChoice(0), nullptr);
    EXPECT_NE(d->GetTypeChoice(1), nullptr);
    EXPECT_TRUE(qvtest::SaveScreenshot(d, "media", "spdmedia", "removed"));
    EXPECT_TRUE(qvtest::CheckLayout(d));
    qvtest::ClickOn(FindButton(d, ID_DIALOG_CANCEL));
  });
  EXPECT_EQ(StoredMedia().size(), 2u) << "Cancel keeps the job's rules";

  // Every row removed and OK: the job keeps no rule.
  InDialogOf<QVDlgSPDMediaMapping>(media->GetSettingsButton(), [&](QVDlgSPDMediaMapping* d) {
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdRemoveFirst));
    // Since rows keep their numbers, the second row's Remove is still kIdRemoveFirst + 1 after the
    // first one was clicked. The pump that follows lets both removals finish before OK collects
    // the rows.
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdRemoveFirst + 1));
    Pump();
    qvtest::ClickOn(FindButton(d, QVDlgSPDMediaMapping::kIdOK));
  });
  EXPECT_TRUE(StoredMedia().empty());
}

// Trays are counted from 0 in the code and from 1 on the screen, so GetTrayChoice(1) is tray 2.
// The first opening stores a bin for each tray; the second reads a list with one pair taken out.
TEST_F(MappingDialogsGui, EachTrayGetsItsBinAndTheDialogReadsThemBackByKey) {
  Build({L"*ZQUseSPDOutputMapping"});
  auto* tray = dynamic_cast<QVUISPDOutputTray*>(controls[0]);
  ASSERT_NE(tray, nullptr);
  qvtest::ClickOnBox(tray->GetCheckBox());
  InDialogOf<QVDlgSPDOutputTrayMapping>(tray->GetSettingsButton(), [&](QVDlgSPDOutputTrayMapping* d) {
    for (int k = 0; k < 4; ++k) ASSERT_NE(d->GetTrayChoice(k), nullptr);
    EXPECT_EQ(d->GetTrayChoice(0)->GetStringSelection(), "Top Tray");
    Choose(d->GetTrayChoice(1), "Stacker");
    EXPECT_TRUE(qvtest::SaveScreenshot(d, "media", "spdtray", "picked"));
    EXPECT_TRUE(qvtest::CheckLayout(d));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(d, ID_DIALOG_OK)));
    qvtest::PressKey(WXK_RETURN);
  });
  KeyValuePairList stored;
  ASSERT_TRUE(M().GetSPDOutputMapping(0, stored));
  String traySwitch, bin;
  // Fills in the names of the two keys kept for one tray, its switch and its bin, so the test
  // looks pairs up by the names the product builds.
  BuildOutputBinMappingKeys(1, traySwitch, bin);
  EXPECT_EQ(U(FindPairValue(stored, bin)), "Stacker");
  EXPECT_FALSE(FindPairValue(stored, traySwitch).empty());
  BuildOutputBinMappingKeys(0, traySwitch, bin);
  // The stored value is not the shown text: tray 1 displays "Top Tray" and the job holds "Top".
  // For "Stacker" the two happen to be equal.
  EXPECT_EQ(U(FindPairValue(stored, bin)), "Top");

  // A job whose list lacks tray 1's pair leaves that tray where it starts.
  KeyValuePairList partial;
  // `bin` still holds tray 1's key from the last BuildOutputBinMappingKeys call, and the loop
  // relies on that. The tray's switch pair stays in the list; just its bin is dropped.
  for (const StringPair& p : stored)
    if (p.key != bin) partial.push_back(p);
  ASSERT_TRUE(M().SetSPDOutputMapping(0, partial));
  InDialogOf<QVDlgSPDOutputTrayMapping>(tray->GetSettingsButton(), [&](QVDlgSPDOutputTrayMapping* d) {
    // The list is now one pair short, so a reader that went by position could give tray 2 a
    // neighbour's value. Finding "Stacker" here shows the lookup goes by key.
    EXPECT_EQ(d->GetTrayChoice(1)->GetStringSelection(), "Stacker") << "tray 2 read by its own key";
    EXPECT_EQ(d->GetTrayChoice(0)->GetStringSelection(), "Top Tray");
    qvtest::PressKey(WXK_ESCAPE);
  });
}

// The dialog is made on the stack with lists of the test's own and shown without a modal loop, so
// the keys can be sent straight from the test body. Neither Build nor a job's mapping is involved.
TEST_F(MappingDialogsGui, KeysWalkTheMediaMappingDialog) {
  wxArrayString types, colours;
  types.push_back("Ignore");
  types.push_back("Plain");
  colours.push_back("Ignore");
  colours.push_back("White");
  QVDlgSPDMediaMapping media(kInstance, nullptr, {MediaMappingRow{L"Plain", L"White", L"101"}}, types, colours,
                             "Set Page Device");
  media.Show();
  qvtest::PumpEvents();
  wxWindow* add = FindButton(&media, QVDlgSPDMediaMapping::kIdAdd);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(add));
  // Each entry names the window expected to have the focus after one more Tab. The walk starts on
  // Add, so the first entry is the type choice that comes after it.
  EXPECT_TRUE(qvtest::WalkTab({{media.GetTypeChoice(0), "type"},
                               {media.GetColourChoice(0), "colour"},
                               {media.GetRowCatalog(0)->GetInnerBox()->GetFace(), "catalog entry"},
                               {FindButton(&media, QVDlgSPDMediaMapping::kIdRemoveFirst), "Remove"},
                               {FindButton(&media, QVDlgSPDMediaMapping::kIdOK), "OK"},
                               {FindButton(&media, ID_DIALOG_CANCEL), "Cancel"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(&media, ID_DIALOG_CANCEL)));
  // The false turns the walk round: from Cancel one step back lands on OK, the reverse of the last
  // step above.
  EXPECT_TRUE(qvtest::WalkTab({{FindButton(&media, QVDlgSPDMediaMapping::kIdOK), "OK"}}, false));
  EXPECT_TRUE(qvtest::SaveScreenshot(&media, "media", "spdmedia", "focused"));
  media.Hide();
}

TEST_F(MappingDialogsGui, KeysWalkTheTrayDialog) {
  wxArrayString bins;

  bins.push_back("Top Tray");
  bins.push_back("Stacker");
  // Two bins and an empty mapping still give four tray choices, as the walk below expects: the
  // number of trays does not come from the length of either list.
  QVDlgSPDOutputTrayMapping trays(kInstance, nullptr, bins, KeyValuePairList(), "Set Page Device");
  trays.Show();
  qvtest::PumpEvents();
  // From Cancel round to the first tray and on.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(&trays, ID_DIALOG_CANCEL)));
  // Cancel is the last stop, so the first Tab wraps round to tray 1.
  EXPECT_TRUE(qvtest::WalkTab({{trays.GetTrayChoice(0), "tray 1"},
                               {trays.GetTrayChoice(1), "tray 2"},
                               {trays.GetTrayChoice(2), "tray 3"},
                               {trays.GetTrayChoice(3), "tray 4"},
                               {FindButton(&trays, ID_DIALOG_OK), "OK"}}));
  trays.Hide();
}

TEST_F(MappingDialogsGui, TheFactoryMakesTheCheckBoxWithAButtonAndTheRadioWithDefine) {
  Build({L"*ZQEnhancedDV", L"*ZQSlipSheetPaperCatalog"});
  auto* dv = dynamic_cast<EnhancedDVControl*>(controls[0]);
  auto* radio = dynamic_cast<QVUIRadioButtonWithButton*>(controls[1]);
  ASSERT_NE(dv, nullptr) << "kind 31";
  ASSERT_NE(radio, nullptr) << "kind 32";
  EXPECT_EQ(dv->GetControlKind(), 31);
  EXPECT_EQ(dv->GetButton()->GetLabel(), "Define Mapping...");
  // No master for the job: the box stays off and closed to the user.
  EXPECT_FALSE(dv->GetCheckBox()->GetValue());
  EXPECT_FALSE(dv->GetButton()->IsEnabled());
  EXPECT_FALSE(dv->IsMasterFound());

  // The radio's button stands beside "Custom" and follows its choice.
  ASSERT_NE(radio->GetButton(), nullptr);
  EXPECT_EQ(radio->GetButton()->GetLabel(), "Define");
  EXPECT_FALSE(radio->GetButton()->IsEnabled()) << "the first option is chosen";
  std::vector<wxRadioButton*> radios;
  FindAll(radio, radios);
  ASSERT_EQ(radios.size(), 2u);
  // The second button is "Custom". Choosing it writes the value to the model and opens the Define
  // button in the same click; no refresh is called in between.
  qvtest::ClickOnBox(radios[1]);
  EXPECT_EQ(U(Now(L"*ZQSlipSheetPaperCatalog")), "Custom");
  EXPECT_TRUE(radio->GetButton()->IsEnabled());
  std::vector<String> opened;
  // Replaces the dialog of the Define button with a recorder, so the click below opens no window
  // and just the key passed on is checked.
  QVUIRadioButtonWithButton::SetKeyDialog([&](wxWindow*, int, const String& key) { opened.push_back(key); });
  qvtest::ClickOn(radio->GetButton());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(U(opened[0]), "*ZQSlipSheetPaperCatalog");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "media", "buttoncontrols", "custom"));
  EXPECT_TRUE(qvtest::CheckLayout(window));
  qvtest::ClickOnBox(radios[0]);
  EXPECT_FALSE(radio->GetButton()->IsEnabled());
}

TEST_F(MappingDialogsGui, TheCheckBoxWithAButtonTakesItsOptionsAndItsButtonFollowsTheBox) {
  Build({});
  // Made by hand with the container as parent and not registered with it, so nothing but the calls
  // below changes its state.
  auto* box = new CheckBoxWithButtonControl(kInstance, container, L"*ZQUseSPDMediaMapping", "Options");
  container->GetSizer()->Add(box, 0, wxALL, 6);
  container->Layout();
  EXPECT_EQ(box->GetControlKind(), 31);
  EXPECT_EQ(U(box->GetOnValue()), "True");
  EXPECT_EQ(U(box->GetOffValue()), "False");
  // The control adds the dots itself: "Options" is passed in and "Options..." is shown.
  EXPECT_EQ(box->GetButton()->GetLabel(), "Options...");
  String on, off;
  M().ValueToDisplayWithSize(L"*ZQUseSPDMediaMapping", L"True", on, -1);
  M().ValueToDisplayWithSize(L"*ZQUseSPDMediaMapping", L"False", off, -1);
  box->SetValueText(on);
  EXPECT_TRUE(box->GetCheckBox()->GetValue());
  wxString shown;
  box->GetValueText(shown);
  EXPECT_EQ(shown, on);
  // Text that is not the "on" display text turns the box off, and reading back then gives the
  // "off" text, not the unknown one that was set.
  box->SetValueText("something else");
  EXPECT_FALSE(box->GetCheckBox()->GetValue());
  box->GetValueText(shown);
  EXPECT_EQ(shown, off);
  // The index sets the box; the button follows at the next enabling.
  box->SelectIndex(2);
  // An index past the end counts as on: 2 goes in and 1 comes back.
  EXPECT_EQ(box->GetSelectedIndex(), 1);
  EXPECT_FALSE(box->GetButton()->IsEnabled());
  // The argument does not decide the button's state. With the box on, EnableItems(false) opens the
  // button; with the box off, EnableItems(true) below shuts it.
  box->EnableItems(false);
  EXPECT_TRUE(box->GetCheckBox()->GetValue()) << "enabling never changes the box";
  EXPECT_TRUE(box->GetButton()->IsEnabled());
  box->SelectIndex(0);
  box->EnableItems(true);
  EXPECT_FALSE(box->GetButton()->IsEnabled());
}

// Follows one record all the way: laid out in the dialog, stored in the job, read back through the
// key reader, shown again on reopening, and left alone by Cancel. The last lines need the box
// still checked and the record still stored from the steps before.
TEST_F(MappingDialogsGui, TwoVariablePagesInFourAreLaidOutCheckedAndReadBackFromTheJob) {
  OfferMaster();
  Build({L"*ZQEnhancedDV"});
  auto* dv = dynamic_cast<EnhancedDVControl*>(controls[0]);
  ASSERT_NE(dv, nullptr);
  EXPECT_TRUE(dv->IsMasterFound());
  EXPECT_TRUE(dv->GetCheckBox()->IsEnabled());
  EXPECT_FALSE(dv->GetButton()->IsEnabled()) << "the button follows the box";
  qvtest::ClickOnBox(dv->GetCheckBox());
  EXPECT_EQ(U(Now(L"*ZQEnhancedDV")), "True");
  EXPECT_TRUE(dv->GetButton()->IsEnabled());

  InDialogOf<EnhancedDatavaneDialog>(dv->GetButton(), [&](EnhancedDatavaneDialog* d) {
    EXPECT_EQ(d->GetMasterPageCount(), 12) << "the master's pages";
    EXPECT_EQ(d->GetVariablePagesText(), String(L"1"));
    EXPECT_EQ(d->GetTotalPagesText(), String(L"1"));
    EXPECT_EQ(d->GetRows().RowCount(), 1);
    TypeCount(d, EnhancedDatavaneDialog::kIdVariablePages, "2");
    TypeCount(d, EnhancedDatavaneDialog::kIdTotalPages, "4");
    // Typing the counts does not build the list; Continue does. Until then the dialog still has
    // the one row it opened with.
    qvtest::ClickOn(FindButton(d, EnhancedDatavaneDialog::kIdContinue));
    ASSERT_EQ(d->GetRows().RowCount(), 4);
    // Variable pages fill the first rows and the rest get 0, which means no variable page. Two in
    // four gives 1, 2, 0, 0.
    EXPECT_EQ(d->GetRows().PageAt(1), 2);
    EXPECT_EQ(d->GetRows().PageAt(2), 0);
    ASSERT_NE(d->GetMasterChoice(3), nullptr);
    // Master pages start out matching the rows, so row index 3 begins at page 4.
    EXPECT_EQ(d->GetMasterChoice(3)->GetStringSelection(), "Master Page 4");
    EXPECT_TRUE(qvtest::SaveScreenshot(d, "media", "datavane", "built"));
    // The strip over the rows names their three columns.
    WindowHeader* header = d->GetHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetName(), "wxlistctrlcolumntitles");
    ASSERT_EQ(header->GetColumns().size(), 3u);
    EXPECT_EQ(U(header->GetColumns().at(0).title), "Total Pages");
    EXPECT_EQ(U(header->GetColumns().at(2).title), "Master Pages");
    EXPECT_LT(header->GetColumns().at(0).left, header->GetColumns().at(1).left);
    EXPECT_TRUE(d->GetScrollWindow()->IsKindOf(wxCLASSINFO(EnhancedDVMappingScrollWindow)));
    // The first No Variable row moves up past page 2; the last one cannot go
    // down.
    wxWindow* up = d->FindWindow(EnhancedDatavaneDialog::kIdUpFirst + 2);
    wxWindow* down = d->FindWindow(EnhancedDatavaneDialog::kIdDownFirst + 3);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(down->IsEnabled());
    qvtest::ClickOn(up);
    EXPECT_EQ(d->GetRows().PageAt(1), 0);
    EXPECT_EQ(d->GetRows().PageAt(2), 2);
    // Up swapped rows 1 and 2, turning 1, 2, 0, 0 into 1, 0, 2, 0.
    EXPECT_EQ(d->GetRows().ResultVariablePages(), (std::vector<int32_t>{1, 0, 2, 0}));
    // Index 5 is the sixth entry, "Master Page 6", which is stored as 6.
    ChooseAt(d->GetMasterChoice(3), 5);
    EXPECT_TRUE(qvtest::SaveScreenshot(d, "media", "datavane", "moved"));
    qvtest::ClickOn(FindButton(d, ID_DIALOG_OK));
    EXPECT_FALSE(d->IsModal());
  });
  KeyValuePairList stored;
  M().GetVariableDataMapping(0, stored);
  bool enabled = false;
  int32_t variablePages = 0, totalPages = 0;
  std::vector<int32_t> variableMap, masters;
  ASSERT_TRUE(ReadDatavaneMappingKeys(stored, enabled, variablePages, totalPages, variableMap, masters, false));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(variablePages, 2);
  EXPECT_EQ(totalPages, 4);
  EXPECT_EQ(variableMap, (std::vector<int32_t>{1, 0, 2, 0}));
  // The master pages stayed with their rows when the variable pages were swapped: 1, 2, 3 are the
  // starting values and just the last was changed by hand, from 4 to 6.
  EXPECT_EQ(masters, (std::vector<int32_t>{1, 2, 3, 6}));

  // Reopened: the record comes back. A changed count is not taken without
  // Continue; a 0 is refused once and set to 1; Default starts over.
  InDialogOf<EnhancedDatavaneDialog>(dv->GetButton(), [&](EnhancedDatavaneDialog* d) {
    EXPECT_EQ(d->GetTotalPagesText(), String(L"4"));
    ASSERT_EQ(d->GetRows().RowCount(), 4);
    EXPECT_EQ(d->GetRows().ResultVariablePages(), (std::vector<int32_t>{1, 0, 2, 0}));
    EXPECT_EQ(d->GetMasterChoice(3)->GetStringSelection(), "Master Page 6");
    TypeCount(d, EnhancedDatavaneDialog::kIdTotalPages, "5");
    qvtest::ClickOn(FindButton(d, ID_DIALOG_OK));
    EXPECT_TRUE(d->IsModal());
    // The boxes are collected over the whole test, so this count is 1 now and 2 after the next
    // message, whose text is then at index 1.
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0], "Mapping Error: The Settings have been changed. Please verify the new mapping.");
    EXPECT_EQ(d->GetRows().RowCount(), 5) << "rebuilt for the new count";
    TypeCount(d, EnhancedDatavaneDialog::kIdVariablePages, "0");
    // Moving the focus off the field is what sets off the check of the 0; Continue is focused but
    // not pressed. The pump lets the message box come up and be answered before it is counted.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(d, EnhancedDatavaneDialog::kIdContinue)));
    Pump();
    ASSERT_EQ(Prompts().size(), 2u);
    EXPECT_EQ(Prompts()[1], "Mapping Error: Minimum expected value is one.");
    EXPECT_EQ(d->GetVariablePagesText(), String(L"1"));
    qvtest::ClickOn(FindButton(d, EnhancedDatavaneDialog::kIdDefault));
    EXPECT_EQ(d->GetTotalPagesText(), String(L"1"));
    EXPECT_EQ(d->GetRows().RowCount(), 1);
    EXPECT_TRUE(qvtest::SaveScreenshot(d, "media", "datavane", "default"));
    EXPECT_EQ(Prompts().size(), 2u) << "no further message";
    qvtest::ClickOn(FindButton(d, ID_DIALOG_CANCEL));
  });
  M().GetVariableDataMapping(0, stored);
  ASSERT_TRUE(ReadDatavaneMappingKeys(stored, enabled, variablePages, totalPages, variableMap, masters, false));
  EXPECT_EQ(totalPages, 4) << "Cancel keeps the record";

  // A server that reports no record closes the box.
  m_table->server.attributes["DV1_NO_RECORD"] = "YES";
  // Passing true does not force the box open: the control asks again for the server's state and
  // shuts the box and its button, although the value was left on.
  dv->EnableItems(true);
  EXPECT_FALSE(dv->GetCheckBox()->IsEnabled());
  EXPECT_FALSE(dv->GetButton()->IsEnabled());
}

// Ten pages per record are more rows than the list shows: a click low on
// its scroll bar brings the last row into view, and so does Tab walking
// from the first row's master choice down to the last row's.
TEST_F(MappingDialogsGui, TheVariableDataListsLastRowCanBeReached) {
  OfferMaster();
  Build({L"*ZQEnhancedDV"});
  auto* dv = dynamic_cast<EnhancedDVControl*>(controls[0]);
  ASSERT_NE(dv, nullptr);
  qvtest::ClickOnBox(dv->GetCheckBox());
  InDialogOf<EnhancedDatavaneDialog>(dv->GetButton(), [&](EnhancedDatavaneDialog* d) {
    TypeCount(d, EnhancedDatavaneDialog::kIdVariablePages, "2");
    TypeCount(d, EnhancedDatavaneDialog::kIdTotalPages, "10");
    qvtest::ClickOn(FindButton(d, EnhancedDatavaneDialog::kIdContinue));
    ASSERT_EQ(d->GetRows().RowCount(), 10);
    wxScrolledWindow* list = d->GetScrollWindow();
    wxComboBox* last = d->GetMasterChoice(9);
    ASSERT_NE(last, nullptr);
    // Compares in screen coordinates, since the two windows have different parents, and looks at
    // the top and bottom edges alone. A row cut off by even one pixel counts as out of view.
    const auto inView = [&](wxWindow* w) {
      const wxRect view = list->GetScreenRect(), r = w->GetScreenRect();
      return r.GetTop() >= view.GetTop() && r.GetBottom() <= view.GetBottom();
    };
    EXPECT_FALSE(inView(last)) << "the last row starts past the list's end";
    EXPECT_LE(list->GetScreenRect().GetRight(), list->GetParent()->GetScreenRect().GetRight())
        << "the list's scroll bar lies inside its panel";
    // The mouse: clicks low on the vertical bar.
    wxUIActionSimulator sim;
    const wxRect r = list->GetScreenRect();
    // A click scrolls part of the way, so up to six are made, stopping once the row is fully
    // visible. Pumping after the move and after the click lets the list scroll before inView looks
    // again.
    for (int i = 0; i < 6 && !inView(last); ++i) {
      sim.MouseMove(wxPoint(r.GetRight() - 3, r.GetBottom() - 6));
      Pump();
      sim.MouseClick();
      Pump();
    }
    EXPECT_TRUE(inView(last)) << "the bar reaches the last row";
    EXPECT_TRUE(qvtest::SaveScreenshot(d, "media", "datavane", "last-row-by-bar"));
    // The keyboard: from the first row, Tab to the last row's choice.
    ASSERT_TRUE(qvtest::FocusWithKeyboard(d->GetMasterChoice(0)));
    EXPECT_TRUE(inView(d->GetMasterChoice(0))) << "the focused first row scrolled back into view";
    bool reached = false;
    // The limit of 60 ends the loop when the focus never gets to the last row; the check below
    // then fails instead of the test hanging.
    for (int i = 0; i < 60 && !reached; ++i) {
      qvtest::PressKey(WXK_TAB);
      wxWindow* focus = wxWindow::FindFocus();
      // The focus can sit on the combo box itself or on a child window inside it, so the parent is
      // compared as well. FindFocus may return null, hence the first test.
      reached = focus && (focus == last || focus->GetParent() == last);
    }
    EXPECT_TRUE(reached) << "Tab reaches the last row";
    EXPECT_TRUE(inView(last)) << "and brings it into view";
    EXPECT_TRUE(qvtest::SaveScreenshot(d, "media", "datavane", "last-row-by-tab"));
    qvtest::ClickOn(FindButton(d, ID_DIALOG_CANCEL));
  });
}

TEST_F(MappingDialogsGui, KeysWalkTheVariableDataDialog) {
  EnhancedDatavaneDialog dialog(kInstance, nullptr, {}, {}, 2, 1, "Define Mapping");
  dialog.Show();
  qvtest::PumpEvents();
  // The rows are built from the constructor's counts at once, two for a total of 2, without
  // Continue.
  ASSERT_EQ(dialog.GetRows().RowCount(), 2);
  // The lambda turns the spin control into a wxWindow pointer so that it fits the walk's list
  // beside the buttons. A missing field stays null.
  auto field = [&](int id) { return static_cast<wxWindow*>(dynamic_cast<CNSpinCtrl*>(dialog.FindWindow(id))); };
  ASSERT_TRUE(qvtest::FocusWithKeyboard(field(EnhancedDatavaneDialog::kIdVariablePages)));
  EXPECT_TRUE(qvtest::WalkTab({{FindButton(&dialog, EnhancedDatavaneDialog::kIdPreview), "Preview Master"},
                               {field(EnhancedDatavaneDialog::kIdTotalPages), "total pages"},
                               {FindButton(&dialog, EnhancedDatavaneDialog::kIdContinue), "Continue"}}));
  // The walk left both count fields, and since their values were valid no message came up.
  EXPECT_TRUE(Prompts().empty());
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "datavane", "focused"));
  EXPECT_TRUE(qvtest::CheckLayout(&dialog));
  dialog.Hide();
}

// Runs without the fixture, as neither a server nor a session is needed to make the objects.
TEST(MediaClassNames, TheHeaderStripAndTheScrollWindowsAreMadeByClassName) {
  for (const char* name : {"WindowHeader", "EnhancedDVMappingScrollWindow", "ScrollWindowForPanel"}) {
    // wx looks the name up among its registered classes and gives null for one it does not know,
    // which the check below catches. The objects come from their default constructors and have no
    // parent, so the test deletes them itself.
    wxObject* made = wxCreateDynamicObject(name);
    EXPECT_NE(dynamic_cast<wxWindow*>(made), nullptr) << name;
    delete made;
  }
}

// The variable-data box in the hosts and selections it meets: whether the
// user can check it, whether a job's "on" shows, and whether "Define
// Mapping..." then opens (it edits the one selected job only).
struct VariableDataCase {
  // Also used as the test's name suffix, so it has to be unique and made of letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  int mode;
  int jobs;
  const wchar_t* format;  // of every job
  bool readOnly;
  // Whether the user can check the box is separate from whether it shows "on". A read-only job has
  // false here and true in showsOn: its stored value is displayed but cannot be changed.
  bool checkable;
  bool showsOn;
  bool button;
};

// GoogleTest finds this by the argument's type and prints the name in a failure; without it the
// struct would be printed as raw bytes. It has to stay in the namespace of the struct.
void PrintTo(const VariableDataCase& c, std::ostream* os) { *os << c.name; }

class VariableDataHostsGui : public MappingDialogsGui, public ::testing::WithParamInterface<VariableDataCase> {
 protected:
  VariableDataHostsGui() {
    // SetUp already uses the mode and the job count to build the server and open the session, so
    // they must be set in the constructor. Setting them in the test body would come too late.
    m_mode = GetParam().mode;
    m_jobs = GetParam().jobs;
  }
};

TEST_P(VariableDataHostsGui, TheBoxAndItsButtonFollowTheHostAndTheSelection) {
  const VariableDataCase& c = GetParam();
  // Format and read-only state are put on the jobs before Build, so the control loads with them in
  // place.
  for (QVJob* job : m_session->GetJobManager()->Jobs()) {
    job->m_strType = c.format;
    job->m_bReadOnlyJob = c.readOnly;
  }
  OfferMaster();
  Build({L"*ZQEnhancedDV"});
  auto* dv = dynamic_cast<EnhancedDVControl*>(controls[0]);
  ASSERT_NE(dv, nullptr);
  EXPECT_EQ(dv->GetCheckBox()->IsEnabled(), c.checkable);
  if (c.checkable) {
    qvtest::ClickOnBox(dv->GetCheckBox());
    EXPECT_EQ(U(Now(L"*ZQEnhancedDV")), "True");
  } else {
    dv->SelectIndex(1);  // the model's value is on
  }
  // In a case that allows no variable data, such as the PCL job in the job list, the box stays off
  // even after SelectIndex(1).
  EXPECT_EQ(dv->GetCheckBox()->GetValue(), c.showsOn);
  EXPECT_EQ(dv->GetButton()->IsEnabled(), c.button);
  // With the button shut there is no dialog to open, so those cases end here.
  if (!c.button) return;
  InDialogOf<EnhancedDatavaneDialog>(dv->GetButton(), [&](EnhancedDatavaneDialog* d) {
    TypeCount(d, EnhancedDatavaneDialog::kIdTotalPages, "3");
    qvtest::ClickOn(FindButton(d, EnhancedDatavaneDialog::kIdContinue));
    qvtest::ClickOn(FindButton(d, ID_DIALOG_OK));
  });
  KeyValuePairList stored;
  M().GetVariableDataMapping(0, stored);
  bool enabled = false;
  int32_t variablePages = 0, totalPages = 0;
  std::vector<int32_t> variableMap, masters;
  ASSERT_TRUE(ReadDatavaneMappingKeys(stored, enabled, variablePages, totalPages, variableMap, masters, false));
  EXPECT_EQ(totalPages, 3) << "the one job keeps the edit";
}

// The rows are best read in pairs. PCL is refused in the job list and accepted in the driver. Two
// jobs shut everything in the job list, while in the driver they leave the box usable and shut
// just the button, because the dialog edits a single job.
INSTANTIATE_TEST_SUITE_P(
    Hosts, VariableDataHostsGui,
    ::testing::Values(
        VariableDataCase{"JobListOnePostScriptJob", sessiontest::kModeOPD, 1, L"postscript", false, true, true, true},
        VariableDataCase{"JobListTwoJobs", sessiontest::kModeOPD, 2, L"pdf", false, false, false, false},
        VariableDataCase{"JobListPclJob", sessiontest::kModeOPD, 1, L"pcl", false, false, false, false},
        VariableDataCase{"JobListReadOnlyJob", sessiontest::kModeOPD, 1, L"pdf", true, false, true, false},
        VariableDataCase{"DriverAnyFormat", sessiontest::kModeDriver, 1, L"pcl", false, true, true, true},
        VariableDataCase{"DriverTwoJobs", sessiontest::kModeDriver, 2, L"pdf", false, true, true, false},
        VariableDataCase{"Profiler", 7, 1, L"pdf", false, false, false, false}),
    [](const ::testing::TestParamInfo<VariableDataCase>& info) { return std::string(info.param.name); });

class VariableDataVkrGui : public MappingDialogsGui {
 protected:
  // Set in the constructor because SetUp opens the session with it.
  VariableDataVkrGui() { m_mode = sessiontest::kModeVKR; }
};

// In the VKR host the box follows its key's shown state, the button keeps
// the box's own rule, and the window's OK is shut while every setting of the
// model is hidden.
TEST_F(VariableDataVkrGui, HidingEverySettingShutsOkAndShowingOneOpensIt) {
  OfferMaster();
  Build({L"*ZQEnhancedDV"});
  auto* dv = dynamic_cast<EnhancedDVControl*>(controls[0]);
  ASSERT_NE(dv, nullptr);
  // The window from Build has no OK button, so the test adds one under the id of the dialog's OK;
  // RefreshState then shuts and opens it. The window owns it.
  auto* ok = new wxButton(window, ID_DIALOG_OK, "OK", wxPoint(400, 220));
  dv->RefreshState();
  EXPECT_TRUE(ok->IsEnabled());
  EXPECT_TRUE(dv->GetCheckBox()->IsEnabled());
  EXPECT_FALSE(dv->GetButton()->IsEnabled()) << "the box is off";

  // Hiding or showing a setting changes the model; RefreshState is called after each change to
  // bring the controls in line before they are checked.
  ASSERT_GE(M().SetAllShown(false), 0);
  dv->RefreshState();
  EXPECT_FALSE(ok->IsEnabled()) << "every setting hidden";
  EXPECT_FALSE(dv->GetCheckBox()->IsEnabled()) << "its key is hidden";
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "media", "enhanceddv", "vkr-allhidden"));

  // Shows a key other than the box's own, which separates the two rules: OK needs one shown
  // setting of the model, the box needs its own key shown.
  ASSERT_GE(M().SetShown(L"*ZQDuplex", true), 0);
  dv->RefreshState();
  EXPECT_TRUE(ok->IsEnabled()) << "one shown setting is enough";
  EXPECT_FALSE(dv->GetCheckBox()->IsEnabled()) << "its own key is still hidden";

  ASSERT_GE(M().SetShown(L"*ZQEnhancedDV", true), 0);
  dv->RefreshState();
  EXPECT_TRUE(dv->GetCheckBox()->IsEnabled());
  qvtest::ClickOnBox(dv->GetCheckBox());
  EXPECT_TRUE(dv->GetCheckBox()->GetValue());
  // The click on the box opens the button by itself, without a refresh in between.
  EXPECT_TRUE(dv->GetButton()->IsEnabled());
  qvtest::ClickOnBox(dv->GetCheckBox());
  dv->RefreshState();
  EXPECT_FALSE(dv->GetButton()->IsEnabled()) << "unchecked, a refresh leaves the button shut";
}
