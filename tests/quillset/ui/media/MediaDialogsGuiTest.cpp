// The cover, blank-insert, tab and global media dialogs and the paper-catalog
// picker under a display, on the media dialogs' printer with a real session:
// each driven from the keyboard, from the mixed-media panel's buttons and
// through the session's media calls, OK and Cancel asserted on the job's
// mixed-media entries and settings; a picture of each state.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "tests/quillset/ui/media/MediaGuiEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/ui/media/MediaDialogs.h"
#include "quillset/ui/media/QVDialogControls.h"
#include "quillset/ui/media/QVDlgGlobalMedia.h"
#include "quillset/ui/media/QVDlgMMBlank.h"
#include "quillset/ui/media/QVDlgMMCover.h"
#include "quillset/ui/media/QVDlgMMTab.h"
#include "quillset/ui/media/QVTabPresets.h"
#include "quillset/ui/media/QVUITabText.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "tests/support/TestEnv.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ThemeWalk.h"
#include "tests/support/WindowChecks.h"

using namespace uictest;
using namespace mediagui;

namespace {

// A button that is not found reads as disabled. A test that must tell the two apart looks the
// button up with FindButton and asserts on the pointer, as the blank-insert test does before it
// presses Insert.
bool IsEnabled(wxDialog* dialog, int id) {
  wxButton* b = FindButton(dialog, id);
  return b && b->IsEnabled();
}

// A person's pick of a radio position: a click on its button.
void PickRadio(QVUIDialogRadio* radio, int index) {
  // The index goes unchecked into the vector, so the position has to exist. For the blank insert 0
  // is the first page, 1 the page number and 2 the last page.
  qvtest::ClickOnBox(radio->GetButtons()[std::size_t(index)]);
  Pump();
}

void PickChoice(QVUIDialogChoice* choice, int index) {
  // Works on the inner wxChoice and then pumps the waiting events, so that whatever depends on the
  // entry has followed before the caller looks at it.
  qvtest::ChooseEntry(choice->GetChoice(), index);
  Pump();
}

// A count typed into a spin reached by Tab, left by Tab so that it commits.
bool TypeCount(QVUIDialogSpin* spin, int count) {
  return qvtest::TypeInto(spin->GetSpin(), wxString::Format("%d", count), true);
}

// A click on the check box's box when it does not show `on` yet.
void ToggleCheck(QVUIDialogCheck* check, bool on) {
  // A click inverts the box, so it is sent only when the state differs; asking twice for the same
  // state clicks once. The pump runs either way.
  if (check->IsChecked() != on) qvtest::ClickOnBox(check->GetCheckBox());
  Pump();
}

// Returns what ReadMediaControlValue wrote, starting from an empty String, and drops its result.
// Tests that care whether the read succeeded call ReadMediaControlValue themselves and assert on
// it.
String KeywordOf(QVUIBase* control) {
  String value;
  ReadMediaControlValue(control, value);
  return value;
}

}  // namespace

// The fixture of the tests below. Open starts the session and fetches the job's mixed-media info,
// and it has to come first because mm is null until then. OpenPanel adds a frame with the
// mixed-media panel for the tests that come in through its buttons or the session's calls. Entries
// and IndexOfKind read the shared list back, so that a test checks what was stored and not only
// what a dialog shows.
class MediaDialogsGui : public PromptingTest {
 protected:
  // The job count is passed on to Start; with 2 the pad cover test finds both jobs selected. mm is
  // borrowed from the model and not deleted here. A failing ASSERT leaves only this function, so
  // the test body would still go on after it.
  void Open(int jobs = 1) {
    Start(sessiontest::kModeOPD, jobs, false, "media/mediadialogs.ppd");
    mm = M().GetMixedMediaInfo();
    ASSERT_NE(mm, nullptr);
    AnswerBoxes();
  }
  void TearDown() override {
    // The frame's pointer is cleared before the window that owns the panel is destroyed, so that
    // it never points at a dead panel. The base class's TearDown comes last, after the window and
    // the registered dialogs.
    frame.panel = nullptr;
    if (window) window->Destroy();
    // Sets an empty runner for each of these dialog kinds. The registrations are made through free
    // functions and not on the fixture, so those of InstallMediaDialogs would otherwise still be
    // there for the next test.
    for (qvmm::MediaDialog d : {qvmm::MediaDialog::Cover, qvmm::MediaDialog::PageRange, qvmm::MediaDialog::BlankInsert,
                                qvmm::MediaDialog::Tab, qvmm::MediaDialog::MediaExceptions,
                                qvmm::MediaDialog::PaperCatalog, qvmm::MediaDialog::GlobalMedia,
                                qvmm::MediaDialog::PadCover, qvmm::MediaDialog::MediaSelection})
      qvmm::SetMediaDialog(d, {});
    PromptingTest::TearDown();
  }
  // The mixed-media panel of the main window, with the real dialogs.
  void OpenPanel() {
    // Registers the real dialogs before the panel exists, so that a press on one of its buttons
    // has a dialog to open.
    InstallMediaDialogs();
    window = new wxFrame(nullptr, wxID_ANY, "mixed media", wxPoint(30, 30), wxSize(760, 480));
    panel = new QVUIMixedMedia(kInstance, window, L"KDMixedMedia", false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    window->SetSizer(sizer);
    // Makes the panel known to the host's frame. The whole-job media test sees OpenGlobalMediaUI
    // return false until OpenPanel has run.
    frame.panel = panel;
    window->Show();
    Pump();
  }
  // The shared list's entries of a kind: range text, before flag, settings.
  struct Entry {
    String text;
    bool before = false;
    std::vector<StringPair> values;
  };
  // Walks the list from index 0 until GetEntry fails, which is the only end mark used. GetEntry
  // gives the kind, and only entries of the wanted kind are read in full by ReadEntry. The result
  // keeps the list's order. The tests ask for kind 5, the blank inserts, and kind 7, the tabs.
  std::vector<Entry> Entries(int32_t wanted) {
    std::vector<Entry> out;
    for (int32_t i = 0;; ++i) {
      int32_t kind = 0;
      std::vector<StringPair> values;
      String text;
      if (!mm->GetEntry(i, kind, values, text, -1)) break;
      if (kind != wanted) continue;
      Entry e;
      int32_t count = 0;
      mm->ReadEntry(i, e.values, e.text, e.before, count, -1);
      out.push_back(e);
    }
    return out;
  }
  // Turns "the nth entry of a kind", counted from 0, into the list-wide index that SetEditEntries
  // takes, or -1 when there are not that many. n goes down only on a match, because && looks at
  // the kind first: with kinds 5, 7, 5 the call for kind 5 and n = 1 passes index 0, skips index 1
  // and returns 2.
  int32_t IndexOfKind(int32_t wanted, int n = 0) {
    for (int32_t i = 0;; ++i) {
      int32_t kind = 0;
      std::vector<StringPair> values;
      String text;
      if (!mm->GetEntry(i, kind, values, text, -1)) return -1;
      if (kind == wanted && n-- == 0) return i;
    }
  }

  ZQMixedMediaInfo* mm = nullptr;
  // Destroyed by TearDown, or by a test that then sets it back to null. The panel is its child and
  // goes with it, so panel is never deleted by hand.
  wxFrame* window = nullptr;
  QVUIMixedMedia* panel = nullptr;
};

// ---- blank inserts -----------------------------------------------------------------------

TEST_F(MediaDialogsGui, BlankInsertsGoBeforeOrAfterTheFirstGivenOrLastPageUntilClose) {
  Open();
  QVMediaEntryOwner owner(kInstance);
  std::vector<int32_t> shown;
  owner.SetListChanged([&](int32_t index) { shown.push_back(index); });
  // Taken before the dialog opens, to show after Close that the media picked for the inserts did
  // not stay behind as the job's own media type.
  const String typeBefore = Now(L"*ZQMediaType");
  QVDlgMMBlank dialog(kInstance, nullptr, &owner);
  dialog.Show();
  Pump();
  EXPECT_EQ(dialog.GetTitle(), "Insert Blank");
  ASSERT_NE(dialog.GetPositionRadio(), nullptr);
  ASSERT_NE(dialog.GetInsertChoice(), nullptr);
  ASSERT_NE(dialog.GetRangeField(), nullptr);
  const std::vector<wxRadioButton*>& positions = dialog.GetPositionRadio()->GetButtons();
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions[0]->GetLabel(), "First Page");
  EXPECT_EQ(positions[1]->GetLabel(), "Page Number");
  EXPECT_EQ(positions[2]->GetLabel(), "Last Page");
  EXPECT_TRUE(positions[1]->GetValue()) << "page numbers first";
  EXPECT_FALSE(IsEnabled(&dialog, dialog.GetActionButtonId())) << "no page typed yet";
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "blank", "empty"));
  EXPECT_TRUE(qvtest::CheckLayout(&dialog));

  // The first page: the field empties and goes grey, Insert may store.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog.GetRangeField()->GetText()));
  // The page is typed only so that the pick of the first position has something to clear.
  qvtest::TypeText("3");
  PickRadio(dialog.GetPositionRadio(), 0);
  EXPECT_EQ(dialog.GetRangeField()->GetText()->GetValue(), "");
  EXPECT_FALSE(dialog.GetRangeField()->GetText()->IsEnabled());
  EXPECT_TRUE(IsEnabled(&dialog, dialog.GetActionButtonId()));
  ASSERT_TRUE(PickKeyword(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0), L"Plain"));
  wxButton* insert = FindButton(&dialog, dialog.GetActionButtonId());
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->GetLabel(), "Insert");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(insert));
  qvtest::PressKey(WXK_SPACE);
  EXPECT_EQ(dialog.GetStoredCount(), 1);
  EXPECT_TRUE(dialog.IsShown()) << "the dialog stays for the next insert";

  // After the last page.
  PickChoice(dialog.GetInsertChoice(), 1);
  PickRadio(dialog.GetPositionRadio(), 2);
  ASSERT_TRUE(qvtest::PressByKeys(insert));
  // Before pages 4 and 6.
  PickChoice(dialog.GetInsertChoice(), 0);
  PickRadio(dialog.GetPositionRadio(), 1);
  EXPECT_TRUE(dialog.GetRangeField()->GetText()->IsEnabled());
  EXPECT_FALSE(IsEnabled(&dialog, dialog.GetActionButtonId())) << "the numbers want a page";
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog.GetRangeField()->GetText()));
  qvtest::TypeText("4,6");
  EXPECT_TRUE(IsEnabled(&dialog, dialog.GetActionButtonId()));
  // Return in the page field works as the Insert button does: the count goes from 2 to 3 without a
  // click.
  qvtest::PressKey(WXK_RETURN);
  EXPECT_EQ(dialog.GetStoredCount(), 3);
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "blank", "numbers"));

  const std::vector<Entry> inserts = Entries(5);
  ASSERT_EQ(inserts.size(), 3u);
  // The first page is stored as "1", the last as "-1" and typed numbers as they were typed. One
  // insert is one entry, so "4,6" stays a single entry for two pages.
  EXPECT_EQ(inserts[0].text, String(L"1"));
  EXPECT_TRUE(inserts[0].before);
  EXPECT_EQ(FindPairValue(inserts[0].values, L"*ZQMediaType"), String(L"Plain"));
  EXPECT_EQ(inserts[1].text, String(L"-1"));
  EXPECT_FALSE(inserts[1].before);
  EXPECT_EQ(inserts[2].text, String(L"4,6"));
  EXPECT_TRUE(inserts[2].before);
  EXPECT_FALSE(shown.empty()) << "the opener's list follows every insert";

  ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(&dialog, ID_DIALOG_CANCEL)));
  // The button with the Cancel id only closes here. The inserts are already in the list and stay,
  // while the settings changed to pick their media go back.
  qvtest::PressKey(WXK_SPACE);
  EXPECT_EQ(Now(L"*ZQMediaType"), typeBefore) << "Close gives the settings back";
  EXPECT_EQ(Entries(5).size(), 3u);
  dialog.Hide();
}

TEST_F(MediaDialogsGui, TheBookletViewStoresZeroOneBeforeTheFirstAndReopensEachInsertWhereItWas) {
  Open();
  QVMediaEntryOwner owner(kInstance);
  owner.SetBookletView(true);
  {
    QVDlgMMBlank dialog(kInstance, nullptr, &owner);
    dialog.Show();
    Pump();
    const std::vector<wxRadioButton*>& positions = dialog.GetPositionRadio()->GetButtons();
    EXPECT_EQ(positions[0]->GetLabel(), "After Front Cover");
    EXPECT_EQ(positions[2]->GetLabel(), "Before Back Cover");
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "blank", "booklet"));
    // The first position: "Insert" is set aside and the insert goes before.
    PickChoice(dialog.GetInsertChoice(), 1);
    PickRadio(dialog.GetPositionRadio(), 0);
    EXPECT_FALSE(dialog.GetInsertChoice()->GetChoice()->IsEnabled());
    // CanEnd does the storing itself: the two calls in this block, with no button pressed, leave
    // the two entries that are read back below.
    EXPECT_TRUE(dialog.CanEnd(dialog.GetActionButtonId()));
    PickRadio(dialog.GetPositionRadio(), 2);
    EXPECT_TRUE(dialog.CanEnd(dialog.GetActionButtonId()));
    PickRadio(dialog.GetPositionRadio(), 1);
    EXPECT_TRUE(dialog.GetInsertChoice()->GetChoice()->IsEnabled());
    dialog.Hide();
  }
  const std::vector<Entry> inserts = Entries(5);
  ASSERT_EQ(inserts.size(), 2u);
  EXPECT_EQ(inserts[0].text, String(L"01"));
  EXPECT_TRUE(inserts[0].before);
  EXPECT_EQ(inserts[1].text, String(L"-1"));
  EXPECT_FALSE(inserts[1].before);

  // "01" opens at the first position in the booklet view; "1" at the numbers.
  ASSERT_GE(mm->AddEntry(5, {}, L"1", true, 1), 0);
  // n is the place among the inserts: 0 is the "01" stored by the dialog and 2 the "1" added just
  // above. The one between them, for the last page, is not opened again. The "Insert" choice is
  // enabled only at the page numbers, hence the comparison with position 1.
  const struct {
    int n;
    int position;
    const char* field;
  } cases[] = {{0, 0, ""}, {2, 1, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    owner.SetEditEntries({IndexOfKind(5, c.n)});
    QVDlgMMBlank dialog(kInstance, nullptr, &owner);
    EXPECT_EQ(dialog.GetTitle(), "Edit Blank");
    EXPECT_EQ(dialog.GetPositionRadio()->GetSelectedIndex(), c.position);
    EXPECT_EQ(dialog.GetRangeField()->GetText()->GetValue(), c.field);
    EXPECT_EQ(dialog.GetInsertChoice()->GetChoice()->IsEnabled(), c.position == 1);
  }
  // Outside the booklet view both open at the first position.
  owner.SetBookletView(false);
  for (int n : {0, 2}) {
    owner.SetEditEntries({IndexOfKind(5, n)});
    QVDlgMMBlank dialog(kInstance, nullptr, &owner);
    EXPECT_EQ(dialog.GetPositionRadio()->GetSelectedIndex(), 0) << n;
  }
}

TEST_F(MediaDialogsGui, PagesOutOfOrderAreRefusedAndKeepTheDialogOpenWithTheMessage) {
  Open();
  QVMediaEntryOwner owner(kInstance);
  QVDlgMMBlank dialog(kInstance, nullptr, &owner);
  dialog.Show();
  Pump();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog.GetRangeField()->GetText()));
  qvtest::TypeText("5,3");
  // The order of the pages is judged only when the insert is stored: the field takes "5,3" as it
  // is typed, and the message comes with Return.
  qvtest::PressKey(WXK_RETURN);
  EXPECT_EQ(dialog.GetStoredCount(), 0);
  EXPECT_TRUE(dialog.IsShown());
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_TRUE(Prompts()[0].StartsWith("Error: ")) << Prompts()[0];
  EXPECT_TRUE(Entries(5).empty());
  dialog.Hide();
}

// Enter and Escape in a combo's open list are the list's, not the dialog's:
// Enter takes the row and inserts nothing, Escape closes only the list; Tab
// then leaves the combo for the next field.
TEST_F(MediaDialogsGui, EnterAndEscapeInAnOpenListAreTheListsAndTabThenLeavesTheCombo) {
  Open();
  QVMediaEntryOwner owner(kInstance);
  QVDlgMMBlank dialog(kInstance, nullptr, &owner);
  dialog.Show();
  Pump();
  // Simulated keys go to the active window, so the dialog is brought to the front before a list is
  // opened and closed by keys.
  ASSERT_TRUE(qvtest::ActivateWindow(&dialog));
  // The first position needs no page, which makes Insert available. Only then would an Enter that
  // slipped out of the list show up as a stored insert.
  PickRadio(dialog.GetPositionRadio(), 0);
  ASSERT_TRUE(IsEnabled(&dialog, dialog.GetActionButtonId())) << "Enter could insert";
  auto* type = dynamic_cast<QVUIMediaChoice*>(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0));
  ASSERT_NE(type, nullptr);
  CNComboBox* box = type->GetComboBox();
  const std::vector<String>& keywords = type->GetKeywords();
  // Another media than the one shown.
  const String before = KeywordOf(type);
  // Passes over the media shown now, so that the pick is a change that can be seen, and over "*"
  // and "-1", which stand for the document's own setting and not for a media.
  const auto other = std::find_if(keywords.begin(), keywords.end(),
                                  [&](const String& k) { return k != before && k != L"*" && k != L"-1"; });
  ASSERT_NE(other, keywords.end());

  // The keywords and the combo's rows run in the same order, so the distance from the first
  // keyword is the row whose text is chosen.
  ASSERT_TRUE(qvtest::ChooseRowByKeys(type, box->GetString(int(other - keywords.begin()))));
  EXPECT_EQ(KeywordOf(type), *other);
  EXPECT_EQ(dialog.GetStoredCount(), 0) << "Enter took the row, not Insert";
  EXPECT_TRUE(dialog.IsShown());

  qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return box->IsPopupShown(); }, 2000));
  // Home moves the highlight off the chosen row. Escape has to drop that move, which the check on
  // the keyword afterwards confirms.
  qvtest::PressKey(WXK_HOME);
  qvtest::PressKey(WXK_ESCAPE);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !box->IsPopupShown(); }, 2000)) << "Escape closes the list";
  EXPECT_TRUE(dialog.IsShown()) << "and not the dialog";
  EXPECT_EQ(KeywordOf(type), *other) << "the row left as it was";

  // The focus can sit on a window inside the combo, so the search climbs from the focused window
  // through its parents until it meets the box or runs out.
  auto inBox = [box] {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
      if (w == box) return true;
    return false;
  };
  ASSERT_TRUE(inBox());
  qvtest::PressKey(WXK_TAB);
  Pump();
  EXPECT_FALSE(inBox()) << "Tab leaves the combo";
  wxButton* insert = FindButton(&dialog, dialog.GetActionButtonId());
  ASSERT_TRUE(qvtest::PressByKeys(insert));
  EXPECT_EQ(dialog.GetStoredCount(), 1);
  dialog.Hide();
}

// The pad back cover and the slip sheets of two jobs: one media for both,
// without the values left at the document's own.
TEST_F(MediaDialogsGui, ThePadCoverAndSlipSheetFormsStoreForEverySelectedJobWithoutWildcards) {
  Open(2);
  std::vector<int> jobs;
  M().GetSelectedJobs(jobs);
  ASSERT_EQ(jobs.size(), 2u);
  QVMediaEntryOwner owner(kInstance);
  const struct {
    qvmedia::InsertForm form;
    const char* title;
    const char* picture;
  } forms[] = {{qvmedia::InsertForm::PadCover, "Define Media for Pad Back Cover", "padcover"},
               {qvmedia::InsertForm::SlipSheet, "Define Media for Slip Sheet", "slipsheet"},
               {qvmedia::InsertForm::CoverPage, "Define Media for Cover Page", "coverpage"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.title);
    owner.SetInsertForm(f.form);
    // Cancel goes first, while the jobs have no settings for this form. After an OK pass the
    // stored Plain would hide whether Cancel had written something.
    for (const bool ok : {false, true}) {
      bool ran = false;
      // ShowInsertMediaDialog below does not return before its dialog ends, so the dialog can be
      // driven only by a step queued beforehand and run inside its modal loop. ran tells
      // afterwards that the step was reached at all.
      InModalLoop([&] {
        // The pad cover opens as a class of its own and the other two forms as
        // QVDlgMediaSelection. Both derive from QVDlgMMBlank, which the cast below uses to reach
        // the position radio and the front panel.
        wxDialog* dialog = f.form == qvmedia::InsertForm::PadCover ? static_cast<wxDialog*>(OpenDialog<QVDlgPadCover>())
                                                                    : OpenDialog<QVDlgMediaSelection>();
        ASSERT_NE(dialog, nullptr);
        // Declared right after the null check, so that it lives until the step returns, also when
        // a failing ASSERT returns early.
        EndsModal guard{dialog};
        auto* blank = dynamic_cast<QVDlgMMBlank*>(dialog);
        ran = true;
        EXPECT_EQ(dialog->GetTitle(), f.title);
        EXPECT_EQ(blank->GetPositionRadio(), nullptr) << "no insert controls";
        QVUIBase* type = blank->GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0);
        QVUIBase* tray = blank->GetFrontPanel()->FindKeyControl(L"*InputSlot", 0);
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(KeywordOf(type), String(L"*")) << "two jobs open on the document's own";
        ASSERT_TRUE(PickKeyword(type, L"Plain"));
        if (ok) EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "media", "blank", f.picture));
        ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(dialog, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL)));
        qvtest::PressKey(WXK_SPACE);
        qvtest::ClosesOrFails(dialog, "the dialog ends");
      });
      const bool confirmed = ShowInsertMediaDialog(nullptr, owner);
      EXPECT_TRUE(ran);
      EXPECT_EQ(confirmed, ok);
      for (int job : jobs) {
        // A fresh list for each job, filled by the one getter that belongs to the form at hand. A
        // key that was not stored reads as an empty String, which is what Cancel must leave for
        // the media type.
        KeyValuePairList stored;
        if (f.form == qvmedia::InsertForm::PadCover) M().GetPadBackCoverSettings(job, stored);
        if (f.form == qvmedia::InsertForm::SlipSheet) M().GetSlipSheetSettings(job, stored);
        if (f.form == qvmedia::InsertForm::CoverPage) M().GetCoverPageSettings(job, stored);
        EXPECT_EQ(FindPairValue(stored, L"*ZQMediaType"), ok ? String(L"Plain") : String()) << job;
        EXPECT_EQ(FindPairValue(stored, L"*InputSlot"), String()) << "a value left at \"*\" is not stored";
      }
    }
  }
  EXPECT_TRUE(Entries(5).empty()) << "the forms add no insert";
}

// The pad back cover from the panel (the main window's "Define Cover"), the
// blank insert from the panel's button and through the session's export.
TEST_F(MediaDialogsGui, ThePanelAndTheExportsOpenTheInsertDialogs) {
  Open();
  OpenPanel();
  bool ran = false;
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgPadCover>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    ran = true;
    ASSERT_TRUE(PickKeyword(dialog->GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0), L"Plain"));
    ASSERT_TRUE(qvtest::PressByKeys(FindButton(dialog, ID_DIALOG_OK)));
    qvtest::ClosesOrFails(dialog, "OK ends the pad cover form");
  });
  // The pad cover's own button opens the form through the session.
  m_session->OpenPadCoverEditor(nullptr);
  EXPECT_TRUE(ran);
  KeyValuePairList stored;
  M().GetPadBackCoverSettings(0, stored);
  EXPECT_EQ(FindPairValue(stored, L"*ZQMediaType"), String(L"Plain"));

  // The panel's New Insert button.
  ran = false;
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgMMBlank>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    ran = true;
    PickRadio(dialog->GetPositionRadio(), 2);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(dialog, dialog->GetActionButtonId())));
    qvtest::PressKey(WXK_SPACE);
    EXPECT_EQ(panel->GetList()->GetItemCount(), 1) << "the list follows while the dialog stays";
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(dialog, "the dialog ends");
  });
  wxWindow* button = panel->GetButton(panel->GetNewInsertID());
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(button));
  qvtest::PressKey(WXK_SPACE);
  // The key press can return before the dialog has been worked through, so the test waits until
  // the step has run and no modal dialog is left, with 4000 as its limit.
  qvtest::PumpUntil([&] { return ran && !qvtest::AnyModalDialog(); }, 4000);
  steps.clear();
  EXPECT_TRUE(ran);
  ASSERT_EQ(Entries(5).size(), 1u);
  EXPECT_EQ(Entries(5)[0].text, String(L"-1"));

  // The export: the host's cancel leaves the entries as they are.
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgMMBlank>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    qvtest::PressKey(WXK_ESCAPE);
  });
  // The -5 is a value that the call does not give, so the 1 seen afterwards was written by it. The
  // return value only says that the dialog was run: it is true although the user cancelled.
  int32_t id = -1, cancelled = -5;
  EXPECT_TRUE(m_session->OpenBlankMediaUI(nullptr, &id, &cancelled));
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(Entries(5).size(), 1u);
}

// ---- covers ----------------------------------------------------------------------------------

namespace {

// Reads one key from either cover's stored settings. A key that was never stored comes back as an
// empty String, which is not the same as a stored "None" or "*".
String CoverValue(ZQMixedMediaInfo* mm, bool back, const wchar_t* key) {
  std::vector<StringPair> values;
  if (back)
    mm->GetBackCoverSettings(values, -1);
  else
    mm->GetFrontCoverSettings(values, -1);
  return FindPairValue(values, key);
}

}  // namespace

TEST_F(MediaDialogsGui, TwoCoversTakeTheirOwnMediaAndContentAndCancelStoresNothing) {
  Open();
  QVMediaEntryOwner owner(kInstance);
  // Cancel goes first, so that both covers must still be off after it. The values read after the
  // loop are those of the OK pass.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "ok" : "cancel");
    // The first flag chooses between two panels and one: with false each side has its own box and
    // content choice, and with true, as in the single-panel test below, there is no side box, no
    // "same settings" box and no back panel.
    QVDlgMMCover dialog(kInstance, nullptr, &owner, false, false);
    dialog.Show();
    Pump();
    EXPECT_EQ(dialog.GetTitle(), "Cover Media");
    ASSERT_NE(dialog.GetSameBox(), nullptr);
    EXPECT_EQ(dialog.GetSameBox()->GetCheckBox()->GetLabel(), "Apply the same settings for both front and back cover");
    ASSERT_NE(dialog.GetSideBox(false), nullptr);
    ASSERT_NE(dialog.GetSideBox(true), nullptr);
    ASSERT_NE(dialog.GetContentChoice(false), nullptr);
    ASSERT_NE(dialog.GetBackPanel(), nullptr);
    EXPECT_EQ(dialog.GetContentChoice(false)->GetChoice()->GetString(0), "Insert");
    EXPECT_EQ(dialog.GetContentChoice(false)->GetChoice()->GetString(1), "Separate Pages");
    ToggleCheck(dialog.GetSideBox(false), true);
    ToggleCheck(dialog.GetSideBox(true), true);
    // Entry 1, "Separate Pages", is stored as MultiPageNoSpine and entry 0, "Insert", as
    // PrePrinted, as the checks after the loop show. One of each proves that the two sides do not
    // share their content.
    PickChoice(dialog.GetContentChoice(false), 1);
    PickChoice(dialog.GetContentChoice(true), 0);
    ASSERT_TRUE(PickKeyword(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0), L"Plain"));
    ASSERT_TRUE(PickKeyword(dialog.FindControlForKeySide(L"*ZQMediaType", true), L"Gloss"));
    // "Insert" prints nothing on its cover: the print side is set aside.
    QVUIBase* backSide = dialog.FindControlForKeySide(L"*ZQMMCover", true);
    ASSERT_NE(backSide, nullptr);
    EXPECT_FALSE(backSide->IsEnabled());
    if (ok) {
      EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "cover", "twopanels"));
      EXPECT_TRUE(qvtest::CheckLayout(&dialog));
    }
    ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(&dialog, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL)));
    qvtest::PressKey(WXK_SPACE);
    dialog.Hide();
    EXPECT_EQ(mm->HasFrontCover(-1), ok);
    EXPECT_EQ(mm->HasBackCover(-1), ok);
  }
  EXPECT_EQ(CoverValue(mm, false, L"*ZQBookCoverInType"), String(L"MultiPageNoSpine"));
  EXPECT_EQ(CoverValue(mm, false, L"*ZQMediaType"), String(L"Plain"));
  EXPECT_EQ(CoverValue(mm, true, L"*ZQBookCoverInType"), String(L"PrePrinted"));
  EXPECT_EQ(CoverValue(mm, true, L"*ZQMMCover"), String(L"None")) << "an inserted cover is not printed on";
  EXPECT_EQ(CoverValue(mm, true, L"*ZQMediaType"), String(L"Gloss"));
  // Covers with settings of their own are left unpaired; the flag turns true in the test of the
  // same settings and in the one with a single panel.
  EXPECT_FALSE(mm->GetCoversPaired());
}

TEST_F(MediaDialogsGui, TheSameSettingsMirrorTheFrontOnTheBackAndTheBackFollowsTheFrontBox) {
  Open();
  QVMediaEntryOwner owner(kInstance);
  QVDlgMMCover dialog(kInstance, nullptr, &owner, false, false);
  dialog.Show();
  Pump();
  // The front's choices are off until its box is on: the same settings
  // first, then the front's picks.
  ToggleCheck(dialog.GetSameBox(), true);
  PickChoice(dialog.GetContentChoice(false), 1);
  ASSERT_TRUE(PickKeyword(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0), L"Plain"));
  ASSERT_TRUE(PickKeyword(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMMCover", 0), L"PrintFront"));
  EXPECT_TRUE(dialog.GetSideBox(false)->IsChecked()) << "the same settings turn the front on";
  EXPECT_TRUE(dialog.GetSideBox(true)->IsChecked()) << "the back box follows the front";
  EXPECT_FALSE(dialog.GetBackPanel()->IsEnabled());
  EXPECT_FALSE(dialog.GetSideBox(true)->GetCheckBox()->IsEnabled());
  EXPECT_EQ(KeywordOf(dialog.FindControlForKeySide(L"*ZQMediaType", true)), String(L"Plain"));
  EXPECT_EQ(KeywordOf(dialog.FindControlForKeySide(L"*ZQMMCover", true)), String(L"PrintBack"))
      << "the side word is turned over";
  // A later front change is carried over too.
  ASSERT_TRUE(PickKeyword(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0), L"Tabstock"));
  EXPECT_EQ(KeywordOf(dialog.FindControlForKeySide(L"*ZQMediaType", true)), String(L"Tabstock"));
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "cover", "same"));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(&dialog, ID_DIALOG_OK)));
  qvtest::PressKey(WXK_SPACE);
  dialog.Hide();
  EXPECT_TRUE(mm->GetCoversPaired());
  EXPECT_TRUE(mm->HasBackCover(-1));
  EXPECT_EQ(CoverValue(mm, true, L"*ZQMediaType"), String(L"Tabstock"));
  // The side is turned over twice. PrintFront on the front cover is shown on the back as
  // PrintBack, and storing turns that into PrintFront again, so both covers end up with the same
  // word.
  EXPECT_EQ(CoverValue(mm, true, L"*ZQMMCover"), String(L"PrintFront")) << "stored as the back's own print side";
  EXPECT_EQ(CoverValue(mm, false, L"*ZQMMCover"), String(L"PrintFront"));
}

// Over the accessibility bus each side's content list, shown without a label
// beside its side's box, is named by the content's label and its side, not
// by the entry it shows, and says its entry; opened by keys, its list is
// told once, under it, the shown entry its one chosen row.
TEST_F(MediaDialogsGui, EachSidesContentListIsToldByItsLabelNotItsEntry) {
  Open();
  QVMediaEntryOwner owner(kInstance);
  QVDlgMMCover dialog(kInstance, nullptr, &owner, false, false);
  dialog.Show();
  Pump();
  ToggleCheck(dialog.GetSideBox(false), true);
  ToggleCheck(dialog.GetSideBox(true), true);
  PickChoice(dialog.GetContentChoice(false), 1);
  ASSERT_EQ(dialog.GetContentChoice(false)->GetChoice()->GetStringSelection(), "Separate Pages");
  std::vector<std::string> lists;
  // Other objects of the window are passed over, and each combo box must have a name that differs
  // from its entry. Only the content lists are collected, in the order they are met, so the front
  // has to come before the back.
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(&dialog)) {
    if (o.role != "combo box") continue;
    EXPECT_NE(o.name, o.Value()) << "named by its entry: " << o.name;
    if (o.name.StartsWith("Cover Content")) lists.push_back(std::string(o.name.utf8_str()));
  }
  EXPECT_EQ(lists, (std::vector<std::string>{"Cover Content, Front Cover", "Cover Content, Back Cover"}));
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(&dialog));
  wxChoice* front = dialog.GetContentChoice(false)->GetChoice();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(front));
  qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return qvtest::IsNativeListOpen(front); }, 2000));
  // The rows count from 0, so 1 is "Separate Pages", the entry picked before the list was opened.
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Cover Content, Front Cover", {"Insert", "Separate Pages"}, 1));
  qvtest::PressKey(WXK_ESCAPE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !qvtest::IsNativeListOpen(front); }, 2000));
  EXPECT_EQ(front->GetStringSelection(), "Separate Pages") << "Escape keeps the entry";
  dialog.Hide();
}

TEST_F(MediaDialogsGui, ACoversSpecialTraysAreOfferedUnlessConstrainedAndAStoredSpreadStays) {
  Open();
  // The media type is what rules a tray out here: with Gloss in force the Interposer must be gone
  // from the tray choice, while PBTray1 and PostFuserTray2 are still offered.
  ASSERT_GE(M().SetCurrentValue(L"*ZQMediaType", L"Gloss"), 0);
  // The settings alone do not turn a cover on; SetFrontCover does that, and the front's box then
  // opens checked. Both are set before the dialog is built, because it opens on what is stored.
  mm->SetFrontCoverSettings({StringPair(L"*ZQBookCoverInType", L"TwoPageSpread"), StringPair(L"*ZQMMCover", L"None")});
  mm->GetSettings()->SetFrontCover(true, -1);
  QVMediaEntryOwner owner(kInstance);
  QVDlgMMCover dialog(kInstance, nullptr, &owner, false, false);
  dialog.Show();
  Pump();
  auto* slots = dynamic_cast<QVUIMediaChoice*>(dialog.GetFrontPanel()->FindKeyControl(L"*InputSlot", 0));
  ASSERT_NE(slots, nullptr);
  const std::vector<String>& keys = slots->GetKeywords();
  auto has = [&](const wchar_t* k) { return std::find(keys.begin(), keys.end(), String(k)) != keys.end(); };
  EXPECT_TRUE(has(L"PBTray1"));
  EXPECT_TRUE(has(L"PostFuserTray2"));
  EXPECT_FALSE(has(L"Interposer")) << "the media type rules the interposer out";
  EXPECT_TRUE(dialog.GetSideBox(false)->IsChecked());
  // OK without touching a control: the stored spread has to come through the dialog's own reading
  // and writing unchanged.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(&dialog, ID_DIALOG_OK)));
  qvtest::PressKey(WXK_SPACE);
  dialog.Hide();
  EXPECT_EQ(CoverValue(mm, false, L"*ZQBookCoverInType"), String(L"TwoPageSpread"))
      << "a spread the user did not change stays";
}

// The imposed back cover: one panel for both covers, the second print side
// shows the back's with its side turned over.
TEST_F(MediaDialogsGui, ASinglePanelStoresBothCoversFromItsTwoPrintSides) {
  Open();
  // Turned over, this value shows as PrintBack in the second print side, and OK turns it over once
  // more. The check at the end therefore finds PrintFront again, although nobody touched that
  // control.
  mm->SetBackCoverSettings({StringPair(L"*ZQMMCover", L"PrintFront")});
  QVMediaEntryOwner owner(kInstance);
  QVDlgMMCover dialog(kInstance, nullptr, &owner, true, false);
  dialog.Show();
  Pump();
  EXPECT_EQ(dialog.GetSameBox(), nullptr);
  EXPECT_EQ(dialog.GetSideBox(false), nullptr);
  EXPECT_EQ(dialog.GetBackPanel(), nullptr);
  // The number picks among controls with the same key on one panel: 0 is the front's print side
  // and 1 the back's.
  QVUIBase* second = dialog.GetFrontPanel()->FindKeyControl(L"*ZQMMCover", 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(KeywordOf(second), String(L"PrintBack"));
  PickChoice(dialog.GetContentChoice(false), 1);
  ASSERT_TRUE(PickKeyword(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMMCover", 0), L"PrintBoth"));
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "cover", "single"));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(&dialog, ID_DIALOG_OK)));
  qvtest::PressKey(WXK_SPACE);
  dialog.Hide();
  EXPECT_TRUE(mm->HasFrontCover(-1));
  EXPECT_TRUE(mm->HasBackCover(-1));
  EXPECT_TRUE(mm->GetCoversPaired());
  EXPECT_EQ(CoverValue(mm, false, L"*ZQMMCover"), String(L"PrintBoth"));
  EXPECT_EQ(CoverValue(mm, true, L"*ZQMMCover"), String(L"PrintFront")) << "an unchanged back comes back as it was";
}

TEST_F(MediaDialogsGui, ThePanelsDefineCoverAndTheExportOpenTheCoverDialog) {
  Open();
  OpenPanel();
  bool ran = false;
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgMMCover>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    ran = true;
    ToggleCheck(dialog->GetSideBox(false), true);
    PickChoice(dialog->GetContentChoice(false), 1);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(dialog, ID_DIALOG_OK)));
    qvtest::PressKey(WXK_SPACE);
    qvtest::ClosesOrFails(dialog, "the dialog ends");
  });
  wxWindow* define = panel->GetButton(panel->GetDefineCoverID());
  ASSERT_NE(define, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(define));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpUntil([&] { return ran && !qvtest::AnyModalDialog(); }, 4000);
  steps.clear();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(mm->HasFrontCover(-1));
  EXPECT_GE(panel->GetList()->GetItemCount(), 1) << "the cover row is listed";

  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgMMCover>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    // The first half stored a front cover. Its box is cleared here so that a store on Escape would
    // be seen as a cover that is gone.
    ToggleCheck(dialog->GetSideBox(false), false);
    qvtest::PressKey(WXK_ESCAPE);
  });
  int32_t cancelled = -5;
  EXPECT_TRUE(m_session->OpenCoverMediaUI(nullptr, nullptr, &cancelled, 0));
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(mm->HasFrontCover(-1)) << "Cancel changes nothing";
}

// ---- the whole job's media -------------------------------------------------------------------

TEST_F(MediaDialogsGui, TheMediaDialogEditsTheJobsOwnSettingsLiveAndCancelPutsThemBack) {
  Open();
  int32_t cancelled = -5;
  InstallMediaDialogs();
  // Called before OpenPanel on purpose: with the dialogs registered but no panel, the call returns
  // false and leaves cancelled at the -5 it came with.
  EXPECT_FALSE(m_session->OpenGlobalMediaUI(nullptr, &cancelled)) << "no mixed-media panel, no dialog";
  EXPECT_EQ(cancelled, -5);
  OpenPanel();
  ZQControlInfo& m = M();
  const String sizeKey = m.GetPageSizeKey();
  // The page size starts disabled, so that the test can see the dialog enable it while open and
  // put the disabled state back at its end, on both passes.
  ASSERT_GE(m.SetEnabled(sizeKey, false), 0);
  // Both settings start at known values that differ from the later picks, Gloss and A4, so each
  // change and its undoing can be seen. The Cancel pass has to restore them, since the OK pass
  // checks the same opening value.
  ASSERT_GE(m.SetCurrentValue(L"*ZQMediaType", L"Plain"), 0);
  ASSERT_GE(m.SetCurrentValue(L"*PageSize", L"Letter"), 0);
  const String typeBefore = Now(L"*ZQMediaType"), sizeBefore = Now(L"*PageSize");
  ASSERT_EQ(typeBefore, L"Plain");
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    bool ran = false;
    InModalLoop([&] {
      auto* dialog = OpenDialog<QVDlgGlobalMedia>();
      ASSERT_NE(dialog, nullptr);
      EndsModal guard{dialog};
      ran = true;
      EXPECT_EQ(dialog->GetTitle(), "Media");
      bool enabled = false;
      m.IsEnabled(sizeKey, enabled);
      EXPECT_TRUE(enabled) << "the page size is enabled while the dialog is open";
      QVUIBase* type = dialog->FindMediaControl(L"*ZQMediaType");
      auto* size = dynamic_cast<QVUIComboBox*>(dialog->FindMediaControl(sizeKey));
      ASSERT_NE(type, nullptr);
      ASSERT_NE(size, nullptr);
      EXPECT_EQ(size->GetParent(), dialog->GetMediaPanel());
      EXPECT_EQ(dialog->GetMediaPanel()->GetParent(), dialog->GetContent());
      EXPECT_TRUE(size->GetInnerControl() && size->GetInnerControl()->IsEnabled());
      // The job's own options: no "Document Setting" in place of a value.
      auto* choice = dynamic_cast<QVUIMediaChoice*>(type);
      ASSERT_NE(choice, nullptr);
      for (const String& keyword : choice->GetKeywords()) EXPECT_NE(keyword, L"-1");
      EXPECT_EQ(KeywordOf(type), typeBefore);
      ASSERT_TRUE(PickKeyword(type, L"Gloss"));
      EXPECT_EQ(Now(L"*ZQMediaType"), L"Gloss") << "the choice writes the job's setting at once";
      const int a4 = size->GetComboBox()->FindString("A4");
      // FindString gives -1 for a text it does not find, and this stops the step before that is
      // used as a row.
      ASSERT_GE(a4, 0);
      ASSERT_TRUE(Pick(size, a4));
      EXPECT_EQ(Now(L"*PageSize"), L"A4");
      if (ok) {
        EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "media", "global", "changed"));
        EXPECT_TRUE(qvtest::CheckLayout(dialog));
      }
      wxButton* okButton = FindButton(dialog, ID_DIALOG_OK);
      wxButton* cancel = FindButton(dialog, ID_DIALOG_CANCEL);
      ASSERT_NE(okButton, nullptr);
      ASSERT_NE(cancel, nullptr);
      ASSERT_TRUE(qvtest::FocusWithKeyboard(okButton));
      // Cancel follows OK in the Tab order; the second walk, with false, goes back from Cancel to
      // OK.
      EXPECT_TRUE(qvtest::WalkTab({{cancel, "Cancel"}}));
      ASSERT_TRUE(qvtest::FocusWithKeyboard(cancel));
      EXPECT_TRUE(qvtest::WalkTab({{okButton, "OK"}}, false));
      ASSERT_TRUE(qvtest::FocusWithKeyboard(okButton));
      // The focus is on OK in both passes, so Escape has to cancel even though the focused button
      // is the other one.
      qvtest::PressKey(ok ? WXK_RETURN : WXK_ESCAPE);
      qvtest::ClosesOrFails(dialog, "the dialog ends");
    });
    cancelled = -5;
    EXPECT_TRUE(m_session->OpenGlobalMediaUI(nullptr, &cancelled));
    steps.clear();
    EXPECT_TRUE(ran);
    EXPECT_EQ(cancelled, ok ? 0 : 1);
    EXPECT_EQ(Now(L"*ZQMediaType"), ok ? String(L"Gloss") : typeBefore);
    EXPECT_EQ(Now(L"*PageSize"), ok ? String(L"A4") : sizeBefore);
    // The flag starts at the opposite of the expected state, here and inside the dialog, so an
    // IsEnabled that wrote nothing would fail the check.
    bool enabled = true;
    m.IsEnabled(sizeKey, enabled);
    EXPECT_FALSE(enabled) << "the page size's opening state comes back after either button";
  }
}

// ---- tabs ------------------------------------------------------------------------------------

namespace {

// Values for a kind 7 entry: the tab's number in its set, stored as text, and the words on the
// tab. The page is not among them, as AddEntry takes it as the entry's range text.
std::vector<StringPair> TabValues(int number, const wchar_t* text) {
  return {StringPair(L"*TabNum", IntToString(number)), StringPair(L"*Text", text)};
}

// Types a page and a text into the row widget of a tab in view.
// The print server's fonts for tab texts, each with its sizes.
int32_t TabFonts(void*, KeyValueArray** out) {
  // Builds a nested list: every font name is a pair whose value is not a text but another array,
  // holding the sizes 10 and 12.
  const std::vector<StringPair> names = {StringPair(L"Helvetica", L""), StringPair(L"Courier", L""),
                                         StringPair(L"Times", L"")};
  const int32_t status = zqsdm::ToKeyValueArray(names, out);
  // The status is part of the loop's condition, so when the names cannot be converted the loop
  // never looks into out and the failure is returned as it is.
  for (std::size_t i = 0; status == 0 && i < names.size(); ++i) {
    KeyValueArray* sizes = nullptr;
    zqsdm::ToKeyValueArray({StringPair(L"10", L""), StringPair(L"12", L"")}, &sizes);
    // The value made by the first conversion is freed before its pointer is overwritten, or the
    // block would be lost. The sizes array is then stored through a cast to the text pointer type,
    // so whoever reads a font's value has to cast it back.
    zqsdm::SDMFreeTyped((*out)->pairs[i].value);
    (*out)->pairs[i].value = reinterpret_cast<QVChar16*>(sizes);
  }
  return status;
}

// The tab list's column divider after `column` dragged `by` pixels with the
// mouse, as a person widens a column; the column's width after the drag
// (the width before it when the drag changed nothing).
int DragColumnEdge(QVUITabText* list, int column, int by) {
  CNListCtrl* header = list->GetHeader();
  // The generic wx list control draws its header in a child window of its own, found here by its
  // class name. Without such a child the list itself takes the mouse events.
  wxWindow* strip = header;
  for (wxWindow* child : header->GetChildren())
    if (wxString(child->GetClassInfo()->GetClassName()) == "wxListHeaderWindow") strip = child;
  int edge = 0;
  // The divider lies at the sum of the widths up to and including the column: widths of 60 and 100
  // put the edge of column 1 at 160, and the press goes to 159, one pixel inside it.
  for (int i = 0; i <= column; ++i) edge += header->GetColumnWidth(i);
  const int before = header->GetColumnWidth(column);
  wxUIActionSimulator& sim = qvtest::KeySimulator();
  const wxPoint from = strip->ClientToScreen(wxPoint(edge - 1, strip->GetClientSize().y / 2));
  sim.MouseMove(from);
  Pump();
  sim.MouseDown();
  Pump();
  // The mouse goes there in four moves, as a hand would, and each is pumped. Multiplying before
  // dividing makes the last one exact: 40 pixels give 10, 20, 30 and 40.
  for (int step = 1; step <= 4; ++step) {
    sim.MouseMove(from + wxPoint(by * step / 4, 0));
    Pump();
  }
  sim.MouseUp();
  Pump();
  const int after = header->GetColumnWidth(column);
  // An EXPECT and not an ASSERT, because gtest's fatal checks can only be used in functions that
  // return void and this one returns the width.
  EXPECT_NE(after, before) << "the drag widened the column";
  return after;
}

void FillRow(QVUITabText* list, int row, const char* page, const char* text) {
  // Tab walks the tabs in order and scrolls the one it reaches into view.
  const auto onPage = [&] {
    // The widget is looked up afresh at every step: there is none for a row out of view, and
    // scrolling can change which one shows the row.
    UITabText* widget = WidgetOfRow(list, row);
    return widget && wxWindow::FindFocus() == widget->m_pPageCtrl;
  };
  // A row already in view gets the focus in its page field at once. For the others Tab walks on
  // from wherever the focus is, at most 80 times, and the ASSERT below reports a walk that did not
  // arrive.
  if (UITabText* widget = WidgetOfRow(list, row)) qvtest::FocusWithKeyboard(widget->m_pPageCtrl);
  for (int i = 0; i < 80 && !onPage(); ++i) qvtest::PressKey(WXK_TAB);
  ASSERT_TRUE(onPage()) << "Tab reaches the page field of tab " << row;
  qvtest::SelectAllByKeys();
  // An empty page cannot be typed, so the selected number is deleted instead. The test of a tab
  // without a page relies on this.
  if (*page)
    qvtest::TypeText(page);
  else
    qvtest::PressKey(WXK_DELETE);
  // Two Tabs lead from the page field to the text field, since one stop lies between them. The
  // last Tab of the function leaves the text field again.
  qvtest::PressKey(WXK_TAB);
  qvtest::PressKey(WXK_TAB);
  qvtest::SelectAllByKeys();
  qvtest::TypeText(text);
  qvtest::PressKey(WXK_TAB);
}

}  // namespace

TEST_F(MediaDialogsGui, InsertedTabsFollowTheJobsTabsInTheirSetsUpToTheLimit) {
  Open();
  mm->SetTabCutCount(5);
  ASSERT_GE(mm->AddEntry(7, TabValues(1, L"A"), L"1", true, 1), 0);
  ASSERT_GE(mm->AddEntry(7, TabValues(2, L"B"), L"2", true, 1), 0);
  QVMediaEntryOwner owner(kInstance);
  // The last argument is the dialog's mode: 3 gives the tab rows and the insert controls, while 1,
  // used further down, gives the tab media without them.
  QVDlgMMTab dialog(kInstance, nullptr, &owner, String(), 3);
  dialog.Show();
  Pump();
  EXPECT_EQ(dialog.GetTitle(), "Insert Tab");
  ASSERT_NE(dialog.GetTabList(), nullptr);
  ASSERT_NE(dialog.GetInsertSpin(), nullptr);
  ASSERT_NE(dialog.GetCutsSpin(), nullptr);
  EXPECT_EQ(dialog.GetCutsSpin()->GetSelectedIndex(), 5);
  EXPECT_EQ(dialog.GetCutsSpin()->GetSpin()->GetMax(), 8) << "the printer's most cuts";
  EXPECT_EQ(dialog.GetInsertSpin()->GetSpin()->GetMax(), 4) << "six tabs at most, two there";
  EXPECT_EQ(dialog.GetTotalShown(), 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "tab", "empty"));
  ASSERT_TRUE(TypeCount(dialog.GetInsertSpin(), 4));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog.GetInsertButton()->GetButton()));
  qvtest::PressKey(WXK_SPACE);
  const std::vector<qvmedia::TabTextRow>& rows = dialog.GetTabList()->GetRows();
  ASSERT_EQ(rows.size(), 4u);
  // The job already has tabs 1 and 2 on pages 1 and 2. The pages run on from there, 3 to 6, while
  // the numbers run up to the five cuts and then begin the next set: 3, 4, 5, 1.
  const int pages[] = {3, 4, 5, 6}, numbers[] = {3, 4, 5, 1};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].pageNumber, IntToString(pages[i])) << i;
    EXPECT_EQ(rows[i].tabNumber, numbers[i]) << i;
  }
  EXPECT_EQ(dialog.GetTotalShown(), 4);
  EXPECT_EQ(dialog.GetInsertSpin()->GetSpin()->GetMax(), 0) << "the limit is reached";
  EXPECT_FALSE(dialog.GetInsertButton()->GetButton()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "tab", "inserted"));
  dialog.Hide();
}

// Five tabs from the panel's New Tab button: pages, texts and one font for
// all; OK stores them, Cancel nothing; the list's widths are kept either way.
TEST_F(MediaDialogsGui, FiveTabsGetTheirPagesTextsAndOneFontAndTheColumnWidthsAreKept) {
  Open();
  // The font list goes into the server's table before LoadFontMap asks for it, and both come
  // before the dialog opens, or Courier would not be among its fonts.
  m_table->Set<zqsdm::kSlotGetFontList>(&TabFonts);
  ASSERT_EQ(m_session->GetServer()->LoadFontMap(), 0);
  OpenPanel();
  QVUIConfig* config = m_session->GetUIConfig();
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "ok" : "cancel");
    int headerWidth = -1;
    bool ran = false;
    InModalLoop([&] {
      auto* dialog = OpenDialog<QVDlgMMTab>();
      ASSERT_NE(dialog, nullptr);
      EndsModal guard{dialog};
      ran = true;
      EXPECT_EQ(dialog->GetMode(), 3);
      QVUITabText* list = dialog->GetTabList();
      ASSERT_NE(list, nullptr);
      ASSERT_TRUE(TypeCount(dialog->GetInsertSpin(), 5));
      ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->GetInsertButton()->GetButton()));
      qvtest::PressKey(WXK_SPACE);
      ASSERT_EQ(list->GetRowCount(), 5);
      const char* pages[] = {"2", "5", "9", "12", "20"};
      // The formatted string is a temporary that lives until the whole call has ended, so the
      // pointer from c_str() is good for as long as FillRow uses it.
      for (int i = 0; i < 5; ++i) FillRow(list, i, pages[i], wxString::Format("Part %d", i + 1).c_str());
      ToggleCheck(dialog->GetSameBox(), true);
      // One font for all: the first tab's font line clicked, Courier taken
      // from its chooser by keys.
      const std::vector<String>& fonts = list->GetFontNames();
      const auto courier = std::find(fonts.begin(), fonts.end(), String(L"Courier"));
      ASSERT_NE(courier, fonts.end());
      // Shift+Tab back to the first tab, which scrolls into view.
      const auto inFirst = [&] {
        UITabText* row = WidgetOfRow(list, 0);
        return row && row->IsDescendant(wxWindow::FindFocus());
      };
      // Filling the rows left the focus at the last tab, so the walk goes backwards. It stops as
      // soon as the focus is anywhere inside the widget of row 0.
      for (int i = 0; i < 40 && !inFirst(); ++i) qvtest::PressKey(WXK_TAB, wxMOD_SHIFT);
      UITabText* first = WidgetOfRow(list, 0);
      ASSERT_NE(first, nullptr);
      bool chose = false;
      // The font chooser runs a modal loop of its own inside the tab dialog's, so it needs a
      // second step, queued before the click that opens it. The wait below looks for one modal
      // dialog, which is the tab dialog left on its own again.
      InModalLoop([&] {
        auto* popup = OpenDialog<QVDlgPopup>();
        ASSERT_NE(popup, nullptr);
        EndsModal inner{popup};
        chose = qvtest::FocusWithKeyboard(popup->GetChoiceList());
        qvtest::PressKey(WXK_HOME);
        // The chooser's rows follow the order of GetFontNames, so from the first row it takes one
        // Down for each font ahead of Courier.
        for (auto at = fonts.begin(); at != courier; ++at) qvtest::PressKey(WXK_DOWN);
        qvtest::PressKey(WXK_RETURN);
      });
      ClickAttribute(list, first, 0);
      qvtest::PumpUntil([&] { return chose && ModalCount() == 1; }, 4000);
      EXPECT_TRUE(chose) << "the font chooser opened";
      std::vector<StringPair> look;
      list->GetRowStyle(0, look);
      EXPECT_EQ(FindPairValue(look, L"*Font"), String(L"Courier"));
      // Column 1 is widened and its new width kept outside the step, to be compared with entry 1
      // of the stored header widths once the dialog is gone.
      headerWidth = DragColumnEdge(list, 1, 40);
      if (ok) EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "media", "tab", "fivetabs"));
      ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(dialog, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL)));
      qvtest::PressKey(WXK_SPACE);
      qvtest::ClosesOrFails(dialog, "the dialog ends");
    });
    ASSERT_TRUE(qvtest::FocusWithKeyboard(panel->GetButton(panel->GetNewTabID())));
    qvtest::PressKey(WXK_SPACE);
    qvtest::PumpUntil([&] { return ran && !qvtest::AnyModalDialog(); }, 8000);
    steps.clear();
    EXPECT_TRUE(ran);
    EXPECT_EQ(config->m_mixedMediaTabHeader[1], headerWidth) << "the widths are kept on OK and Cancel";
    const std::vector<Entry> tabs = Entries(7);
    // After Cancel the list is empty and the loop below checks nothing, which is why the count is
    // asserted first for each pass.
    ASSERT_EQ(tabs.size(), ok ? 5u : 0u);
    const char* pages[] = {"2", "5", "9", "12", "20"};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      EXPECT_EQ(tabs[i].text, String(pages[i])) << i;
      EXPECT_EQ(U(FindPairValue(tabs[i].values, L"*Text")), "Part " + std::to_string(i + 1));
      EXPECT_EQ(FindPairValue(tabs[i].values, L"*Font"), String(L"Courier")) << "one font for all";
    }
  }
  EXPECT_TRUE(mm->GetSameTabTextAttributes());
}

TEST_F(MediaDialogsGui, ATabWithoutAPageRefusesOkWithTheMessageAndItsField) {
  Open();
  QVMediaEntryOwner owner(kInstance);
  QVDlgMMTab dialog(kInstance, nullptr, &owner, String(), 3);
  dialog.Show();
  Pump();
  ASSERT_TRUE(TypeCount(dialog.GetInsertSpin(), 2));
  ASSERT_TRUE(qvtest::PressByKeys(dialog.GetInsertButton()->GetButton()));
  ASSERT_EQ(dialog.GetTabList()->GetRowCount(), 2);
  // Only the second tab loses its page; the first keeps the one it got on insertion. One such row
  // is enough to refuse OK as a whole, so not even the first tab is stored.
  FillRow(dialog.GetTabList(), 1, "", "No page");
  ASSERT_TRUE(qvtest::PressByKeys(FindButton(&dialog, ID_DIALOG_OK)));
  Pump();
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(Prompts()[0], "Error: Invalid Page Number.");
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_TRUE(Entries(7).empty());
  dialog.Hide();
}

// The tab media: presets from "tabpresets.xml" while the dialog is open,
// the cut count and the media panel only; the job's own presets come back.
TEST_F(MediaDialogsGui, TheTabMediaFormReadsItsPresetsAsideAndStoresTheCutCount) {
  Open();
  qvtest::TempDir dir;
  const wxString path = dir.File("tabpresets.xml");
  // The snapshot brackets the making of the file: the preset "Five tabs" joins the job's own, is
  // written out, and is dropped again by the restore. When the dialog opens it exists in the file
  // alone, and "Job preset", added after the restore, in the job alone.
  ASSERT_EQ(M().BeginTemplateSnapshot(), ZQ_OK);
  // The presets of a tab file are the job's device's, as the preset dialog saves them.
  QVJob* job = m_session->GetJobManager()->GetJob(m_session->GetJobIndex());
  ASSERT_NE(job, nullptr);
  const String device = IntToString(job->m_iDevIndex);
  ASSERT_EQ(M().AddJobTemplate(L"Five tabs",
                               {StringPair(L"TotalCuts", L"3"), StringPair(L"*ZQMediaType", L"Gloss"),
                                StringPair(L"Device_Index", device)},
                               KeyValuePairList()),
            ZQ_OK);
  ASSERT_EQ(M().WritePresetsFile(String(path)), ZQ_OK);
  M().RestoreTemplateSnapshot();
  ASSERT_EQ(M().AddJobTemplate(L"Job preset", {StringPair(L"*ZQMediaType", L"Plain"), StringPair(L"Device_Index", device)},
                               KeyValuePairList()),
            ZQ_OK);
  QVMediaEntryOwner owner(kInstance);
  {
    // The dialog lives in a block of its own, so that it is gone when the job's presets are read
    // again below.
    QVDlgMMTab dialog(kInstance, nullptr, &owner, String(path), 1);
    dialog.Show();
    Pump();
    EXPECT_EQ(dialog.GetTabList(), nullptr) << "the tab media has no tab rows";
    EXPECT_EQ(dialog.GetInsertSpin(), nullptr);
    ASSERT_NE(dialog.GetPresets(), nullptr);
    wxChoice* choice = dialog.GetPresets()->GetChoice();
    ASSERT_NE(choice, nullptr);
    // A tab preset control lists its two actions and the file's presets.
    ASSERT_EQ(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetString(0), Translate("Save Tab Preset") + "...");
    EXPECT_EQ(choice->GetString(2), "   Five tabs");
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND) << "nothing preselected";
    std::vector<String> aside;
    M().GetTemplateNamesOfKind(aside, ZQJobTemplateInfo::kJobTemplate);
    EXPECT_NE(std::find(aside.begin(), aside.end(), String(L"Five tabs")), aside.end()) << "the file's presets are read";
    EXPECT_EQ(std::find(aside.begin(), aside.end(), String(L"Job preset")), aside.end()) << "the job's are set aside";
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "tab", "media"));
    ASSERT_TRUE(TypeCount(dialog.GetCutsSpin(), 3));
    ASSERT_TRUE(PickKeyword(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0), L"Gloss"));
    ASSERT_TRUE(qvtest::PressByKeys(FindButton(&dialog, ID_DIALOG_OK)));
    Pump();
    dialog.Hide();
  }
  EXPECT_EQ(mm->GetSettings()->GetTabCutCount(-1), 3);
  std::vector<StringPair> base;
  mm->GetTabSetSettings(base, -1);
  EXPECT_EQ(FindPairValue(base, L"*ZQMediaType"), String(L"Gloss"));
  EXPECT_TRUE(Entries(7).empty()) << "the tab media writes no tab";
  std::vector<String> names;
  M().GetTemplateNamesOfKind(names, ZQJobTemplateInfo::kJobTemplate);
  EXPECT_NE(std::find(names.begin(), names.end(), String(L"Job preset")), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), String(L"Five tabs")), names.end());
}

// While the server allows user-defined sizes, the tab media's page sizes
// are the size catalog's standard ones: a custom size and sizes the catalog
// lacks go, and "Document Setting" comes first while the job's size is one
// of those kept. The stored tab size opens chosen, and a size picked is what
// OK stores, the job's own size left alone. Without them the list is the
// printer's.
TEST_F(MediaDialogsGui, TheTabMediaOffersOnlyCatalogSizesWhileUserDefinedSizesAreOn) {
  Open();
  ZQControlInfo& m = M();
  m.CreateSizeCatalog();
  // 9x11 has the same dimension as LetterTab, so only its custom mark can explain why it is not
  // offered. A4 is not in the catalog at all, which is the other way for a size to drop out.
  std::map<String, KeyValuePairList> catalog = {
      {L"Letter", {{"PaperDimension", "612 792"}}},
      {L"LetterTab", {{"PaperDimension", "648 792"}}},
      {L"9x11", {{"PaperDimension", "648 792"}, {"bCustom", "True"}}},
      {L"TabLetter", {{"PaperDimension", "792 612"}}},
  };
  m.SetSizeCatalogData(catalog, {"Letter", "LetterTab", "9x11", "TabLetter"});
  ASSERT_NE(m_session->GetServer(), nullptr);
  QVModelExtras* extras = m_session->GetServer()->GetModelExtras(&m);
  ASSERT_NE(extras, nullptr);
  // Puts the flag back when the test returns, also by a failing ASSERT, because it belongs to the
  // server's extras and not to this test.
  struct Restore {
    QVModelExtras* extras;
    bool on;
    ~Restore() { extras->userDefinedSize = on; }
  } restore{extras, extras->userDefinedSize};
  QVMediaEntryOwner owner(kInstance);
  // The cases build on each other and must keep their order: the first opens with no stored tab
  // size and stores LetterTab, the second opens on that and stores TabLetter, and the third opens
  // on TabLetter.
  struct {
    const char* what;
    const wchar_t* current;
    std::vector<String> keywords;
    const wchar_t* opensWith;  // what the choice reads at first
    const char* pick;
    const wchar_t* stored;
  } cases[] = {
      {"job's size kept", L"Letter", {L"-1", L"Letter", L"LetterTab", L"TabLetter"}, L"*", "Letter Tab",
       L"LetterTab"},
      {"job's size dropped", L"A4", {L"Letter", L"LetterTab", L"TabLetter"}, L"LetterTab", "Tab Letter",
       L"TabLetter"},
      {"stored size beside the document's", L"Letter", {L"-1", L"Letter", L"LetterTab", L"TabLetter"},
       L"TabLetter", "Letter", L"Letter"},
  };
  extras->userDefinedSize = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GE(m.SetCurrentValue(L"*PageSize", c.current), 0);
    QVDlgMMTab dialog(kInstance, nullptr, &owner, String(), 1);
    dialog.Show();
    Pump();
    ASSERT_NE(dialog.GetFrontPanel(), nullptr);
    auto* sizes = dynamic_cast<QVUIMediaPageSize*>(dialog.GetFrontPanel()->FindKeyControl(L"*PageSize", 0));
    ASSERT_NE(sizes, nullptr) << "the tab media has the page size";
    EXPECT_EQ(sizes->GetKeywords(), c.keywords);
    wxArrayString shown;
    sizes->GetItemTexts(shown, 0);
    ASSERT_EQ(shown.size(), c.keywords.size());
    EXPECT_EQ(shown[0], c.keywords.front() == L"-1" ? Translate("Document Setting") : wxString("Letter"));
    EXPECT_EQ(shown.Index("A4"), wxNOT_FOUND);
    EXPECT_EQ(shown.Index("9 x 11"), wxNOT_FOUND) << "a custom size of the catalog goes";
    String value;
    ASSERT_TRUE(ReadMediaControlValue(sizes, value));
    // "Document Setting" is "-1" in the list of keywords but reads as "*" when it is the chosen
    // entry, hence the "*" that the first case expects.
    EXPECT_EQ(value, String(c.opensWith));
    if (c.keywords.front() == L"-1") EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "tab", "catalog-sizes"));
    ASSERT_NE(shown.Index(c.pick), wxNOT_FOUND);
    ASSERT_TRUE(Pick(sizes, shown.Index(c.pick)));
    ASSERT_TRUE(ReadMediaControlValue(sizes, value));
    EXPECT_EQ(value, String(c.stored));
    ASSERT_TRUE(qvtest::PressByKeys(FindButton(&dialog, ID_DIALOG_OK)));
    Pump();
    dialog.Hide();
    std::vector<StringPair> base;
    mm->GetTabSetSettings(base, -1);
    EXPECT_EQ(FindPairValue(base, L"*PageSize"), String(c.stored));
    String current;
    m.GetCurrentValue(L"*PageSize", current);
    EXPECT_EQ(current, String(c.current)) << "the job's own size is left alone";
  }
  // Without user-defined sizes the page size is the printer's list.
  extras->userDefinedSize = false;
  ASSERT_GE(m.SetCurrentValue(L"*PageSize", L"Letter"), 0);
  // A new dialog is built after the flag goes off. Its page size is no QVUIMediaPageSize any more,
  // so the cast gives null, and both sizes that were left out, A4 and the custom one, are back in
  // the list.
  QVDlgMMTab dialog(kInstance, nullptr, &owner, String(), 1);
  dialog.Show();
  Pump();
  QVUIBase* sizes = dialog.GetFrontPanel()->FindKeyControl(L"*PageSize", 0);
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(dynamic_cast<QVUIMediaPageSize*>(sizes), nullptr);
  wxArrayString shown;
  sizes->GetItemTexts(shown, 0);
  EXPECT_NE(shown.Index("A4"), wxNOT_FOUND);
  EXPECT_NE(shown.Index("9 x 11"), wxNOT_FOUND);
  dialog.Hide();
}

// ---- the paper-catalog picker ----------------------------------------------------------------

namespace {

// A family catalog for the model: families of one paper, each member one size.
struct FamilyCatalog {
  // Owns every entry, families and members alike. The media map and the children maps hold plain
  // pointers to them, which are good only while this object lives. An entry stays at its address
  // when the vector grows, because the vector moves the owning pointers and not the entries.
  std::vector<std::unique_ptr<PCMediaEntry>> owned;
  std::map<String, PCMediaEntry*> media;
  // Makes one entry for a family or a member. The size is split at the bar: "Letter Plus|Letter"
  // gives the size name Letter Plus on the page size Letter, and without a bar the text serves as
  // both. An empty media type adds no value, so such an entry asks for no media type.
  PCMediaEntry* Make(const char* name, const char* size, const char* mediaType) {
    owned.emplace_back(new PCMediaEntry);
    PCMediaEntry& e = *owned.back();
    e.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", String(name));
    const String given(size);
    const String sizeName = given.BeforeFirst('|'), pageSize = given.Contains("|") ? String(given.AfterFirst('|')) : given;
    e.values = {StringPair(L"*PageSize", pageSize), StringPair(L"*ZQSizeName", sizeName)};
    if (*mediaType) e.values.push_back(StringPair(L"*ZQMediaType", String(mediaType)));
    e.name = name;
    return &e;
  }
  // Members as (id, size); a size "name|page size" names a size of another
  // page size.
  void Family(const char* id, const char* name, const char* mediaType,
              std::vector<std::pair<const char*, const char*>> members) {
    // The family's own entry takes the size of its first member, so the list of members must not
    // be empty. Each member repeats the family's name and media type.
    PCMediaEntry* family = Make(name, members.front().second, mediaType);
    for (const auto& m : members) family->children[String(m.first)] = Make(name, m.second, mediaType);
    media[String(id)] = family;
  }
  bool LoadInto(ZQControlInfo& m) {
    // The mode and a new family record are set before the data goes in; only ZQ_OK counts as
    // loaded.
    m.m_iConfigMode = 1;
    m.SetPaperCatalogFamilyInfo(m.CreatePaperCatalogRecord());
    return m.SetPaperCatalogData({{L"DescriptiveName", L"Name"}}, media, true, true, nullptr, nullptr) == ZQ_OK;
  }
};

}  // namespace

// Through the session's export: Cancel leaves the index, OK on a member
// writes its family's catalog index.
TEST_F(MediaDialogsGui, TheCatalogExportPicksAnEntryOnOkAndLeavesTheIndexOnCancel) {
  Open();
  ZQControlInfo& m = M();
  FamilyCatalog catalog;
  // Gloss is added ahead of Bond, so Bond in the first row can only come from the sorting.
  catalog.Family("F1", "Gloss", "", {{"11", "Letter"}});
  catalog.Family("F2", "Bond", "", {{"21", "Letter"}});
  ASSERT_TRUE(catalog.LoadInto(m));
  OpenPanel();
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    bool ran = false;
    InModalLoop([&] {
      auto* picker = OpenDialog<QVDlgPaperCatalog>();
      ASSERT_NE(picker, nullptr);
      EndsModal guard{picker};
      ran = true;
      QVPCListCtrl* list = picker->GetList();
      ASSERT_EQ(list->GetItemCount(), 2);
      EXPECT_EQ(list->GetItemText(0), "Bond") << "sorted by name";
      ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
      qvtest::PressKey(WXK_HOME);
      if (ok) EXPECT_TRUE(qvtest::SaveScreenshot(picker, "media", "catalog", "picker"));
      ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(picker, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL)));
      qvtest::PressKey(WXK_SPACE);
    });
    // The 7 is a mark that Cancel must leave alone. On OK the row taken is Bond, put under the
    // focus by Home, so the index written is that of F2.
    int32_t index = 7, cancelled = -5;
    EXPECT_TRUE(m_session->OpenPaperCatalogUI(nullptr, L"Blank", &index, &cancelled));
    EXPECT_TRUE(ran);
    EXPECT_EQ(cancelled, ok ? 0 : 1);
    EXPECT_EQ(index, ok ? m.FindPaperCatalogEntry(L"F2") : 7);
    steps.clear();
  }
  // The record is taken off the model while the local catalog, which owns the entries handed over,
  // is still alive.
  M().SetPaperCatalogFamilyInfo(nullptr);
}

// ---- the cover dialog's catalog and size-name routing --------------------------------------

namespace {

// A person's pick in a catalog choice: the list opened from the keyboard,
// the entry found by its initial, taken with Return.
void PickByKeys(QVUIBase* control, char initial) {
  auto* catalog = dynamic_cast<QVUIPaperCatalog*>(control);
  ASSERT_NE(catalog, nullptr);
  auto* pictures = dynamic_cast<CNComboBoxImage*>(catalog->GetInnerBox());
  ASSERT_NE(pictures, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(pictures->GetFace()));
  qvtest::PressKey(WXK_DOWN);
  // The letter has to reach the dropped list and not the closed control, hence the wait before it.
  // After Return the popup must be gone before the caller reads the pick.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return pictures->IsDropped(); }, 3000));
  // A single press settles the row, because the callers pass 'g' and Gloss is the only family that
  // begins with it.
  qvtest::PressKey(initial);
  qvtest::PressKey(WXK_RETURN);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return pictures->GetPopup() == nullptr; }, 3000));
  Pump();
}

// Gives the text on view, where KeywordOf gives the keyword behind it. A null control reads as
// empty.
String Shown(QVUIBase* control) {
  wxString text;
  if (control) control->GetValueText(text);
  return String(text);
}

}  // namespace

// Adds a family catalog, an opener and a cover dialog to the fixture. OpenCovers takes the place
// of Open and leaves a dialog with both sides switched on; the booklet tests do their own start
// from the same members. The dialog is a member so that the helpers Side and Entry can reach it
// from every test.
class CoverCatalogGui : public MediaDialogsGui {
 protected:
  // Covers whose panels carry the family catalog: F1 "Gloss" in Letter and
  // A4, F2 "Bond" in Letter. The catalog choices fill themselves as the
  // main window's catalog load makes them.
  void OpenCovers() {
    InstallPaperCatalogDialogs();
    Start(sessiontest::kModeOPD, 1, false, "media/covercatalog.ppd");
    mm = M().GetMixedMediaInfo();
    ASSERT_NE(mm, nullptr);
    AnswerBoxes();
    catalog.Family("F1", "Gloss", "Gloss", {{"11", "Letter"}, {"12", "A4"}, {"13", "Letter Plus|Letter"}});
    catalog.Family("F2", "Bond", "Bond", {{"21", "Letter"}});
    ASSERT_TRUE(catalog.LoadInto(M()));
    // Taken before a pick is made, so that a test can show that the covers' choices leave the
    // job's own entry and media type alone.
    jobEntry = Now(L"*ZQPCMID");
    jobMedia = Now(L"*ZQMediaType");
    // Built only after the catalog is loaded, because the loop below expects each side's choice to
    // be filled with its families already.
    dialog = std::make_unique<QVDlgMMCover>(kInstance, nullptr, &owner, false, false);
    dialog->Show();
    Pump();
    ToggleCheck(dialog->GetSideBox(false), true);
    ToggleCheck(dialog->GetSideBox(true), true);
    Pump();
    // Each side opens on the document's size, its catalog choice filled with
    // the families of that size.
    for (const bool back : {false, true}) {
      SCOPED_TRACE(back ? "back" : "front");
      ASSERT_NE(Side(L"*PageSize", back), nullptr);
      EXPECT_EQ(Shown(Side(L"*PageSize", back)), String(L"Letter"));
      auto* c = dynamic_cast<QVUIComboBox*>(Side(L"*ZQPCMID", back));
      ASSERT_NE(c, nullptr);
      wxArrayString rows;
      c->GetItemTexts(rows, 0);
      EXPECT_NE(rows.Index("Gloss"), wxNOT_FOUND) << wxJoin(rows, '|');
      EXPECT_NE(rows.Index("Bond"), wxNOT_FOUND) << wxJoin(rows, '|');
    }
  }
  void TearDown() override {
    if (dialog) dialog->Hide();
    dialog.reset();
    MediaDialogsGui::TearDown();
  }
  QVUIBase* Side(const wchar_t* key, bool back) { return dialog->FindControlForKeySide(key, back); }
  // A side without a catalog control gives an empty String, while a side that has one but no pick
  // reads "*".
  String Entry(bool back) {
    String id;
    if (QVUIBase* c = Side(L"*ZQPCMID", back)) ReadMediaControlValue(c, id);
    return id;
  }

  FamilyCatalog catalog;
  String jobEntry, jobMedia;
  QVMediaEntryOwner owner{kInstance};
  // Declared after owner, whose address the dialog is given, so it would be destroyed before it in
  // any case. TearDown drops it earlier still, ahead of the base class's TearDown.
  std::unique_ptr<QVDlgMMCover> dialog;
};

TEST_F(CoverCatalogGui, ACatalogPickOnTheBackCoverReachesOnlyTheBackAndOkStoresItThere) {
  OpenCovers();
  PickByKeys(Side(L"*ZQPCMID", true), 'g');
  EXPECT_EQ(Entry(true), String(L"F1"));
  // gtest evaluates what is streamed after a check only when the check fails, so front() is not
  // called on an empty list.
  EXPECT_TRUE(Prompts().empty()) << "the entry fits the side's media: " << Prompts().front();
  EXPECT_EQ(KeywordOf(Side(L"*ZQMediaType", true)), String(L"Gloss")) << "the entry's media on the back";
  EXPECT_EQ(Shown(Side(L"*ZQSizeName", true)), String(L"Letter")) << "the back's size name";
  EXPECT_TRUE(Side(L"*ZQSizeName", true)->IsEnabled());
  EXPECT_EQ(Entry(false), String(L"*")) << "the front keeps its entry";
  EXPECT_EQ(KeywordOf(Side(L"*ZQMediaType", false)), String(L"Plain"));
  // Without an entry on this side the size name has nothing to name: it is empty and takes no
  // input, while the back's is filled and enabled by its pick.
  EXPECT_EQ(Shown(Side(L"*ZQSizeName", false)), String());
  EXPECT_FALSE(Side(L"*ZQSizeName", false)->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog.get(), "media", "cover", "catalog-back"));

  // The back's size-name requests: read and set on the back only.
  QVUIBase* backName = Side(L"*ZQSizeName", true);
  String text;
  // The control passed in decides the side, so the same two calls serve both covers: the back
  // reads Letter and takes Letter Plus, the front's answer stays empty.
  EXPECT_EQ(dialog->GetSizeNameText(text, backName), 0);
  EXPECT_EQ(text, String(L"Letter"));
  dialog->SetSizeNameText(L"Letter Plus", backName);
  EXPECT_EQ(Shown(backName), String(L"Letter Plus"));
  EXPECT_EQ(dialog->GetSizeNameText(text, Side(L"*ZQSizeName", false)), 0);
  EXPECT_EQ(text, String()) << "the front's size name stays empty";
  // The reload re-applies each side's own size name.
  EXPECT_EQ(dialog->ReloadCatalogKeepSizeName(), 0);
  EXPECT_EQ(Shown(backName), String(L"Letter Plus"));
  EXPECT_EQ(Entry(true), String(L"F1"));
  EXPECT_EQ(Entry(false), String(L"*"));

  ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(dialog.get(), ID_DIALOG_OK)));
  qvtest::PressKey(WXK_SPACE);
  EXPECT_TRUE(mm->HasBackCover(-1));
  EXPECT_EQ(CoverValue(mm, true, L"*ZQPCMID"), String(L"F1"));
  EXPECT_EQ(CoverValue(mm, true, L"*ZQMediaType"), String(L"Gloss"));
  // A cover does store the "*" of a value left at the document's own, unlike the pad cover and
  // slip sheet forms, which leave such a key out.
  EXPECT_EQ(CoverValue(mm, false, L"*ZQPCMID"), String(L"*"));
  EXPECT_EQ(CoverValue(mm, false, L"*ZQMediaType"), String(L"Plain"));
  EXPECT_EQ(Now(L"*ZQPCMID"), jobEntry) << "the job's own settings stay";
  EXPECT_EQ(Now(L"*ZQMediaType"), jobMedia);
}

TEST_F(CoverCatalogGui, WithTheSameSettingsAFrontPickAndSizeNameGoOnToTheBack) {
  OpenCovers();
  ToggleCheck(dialog->GetSameBox(), true);
  PickByKeys(Side(L"*ZQPCMID", false), 'g');
  EXPECT_EQ(Entry(false), String(L"F1"));
  EXPECT_EQ(KeywordOf(Side(L"*ZQMediaType", false)), String(L"Gloss"));
  EXPECT_EQ(Entry(true), String(L"F1")) << "the back follows the front";
  // The back shows the front's rows, each on its entry.
  auto* front = dynamic_cast<QVUIPaperCatalog*>(Side(L"*ZQPCMID", false));
  auto* back = dynamic_cast<QVUIPaperCatalog*>(Side(L"*ZQPCMID", true));
  wxArrayString frontRows, backRows;
  front->GetItemTexts(frontRows, 0);
  back->GetItemTexts(backRows, 0);
  EXPECT_EQ(backRows, frontRows);
  // The ids are compared besides the rows, as equal texts alone would not show that each row leads
  // to the same entry.
  EXPECT_EQ(back->GetList().ids, front->GetList().ids);
  EXPECT_EQ(KeywordOf(Side(L"*ZQMediaType", true)), String(L"Gloss"));
  dialog->SetSizeNameText(L"Letter Plus", Side(L"*ZQSizeName", false));
  EXPECT_EQ(Shown(Side(L"*ZQSizeName", false)), String(L"Letter Plus"));
  EXPECT_EQ(Shown(Side(L"*ZQSizeName", true)), String(L"Letter Plus"));
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog.get(), "media", "cover", "catalog-same"));
  // Without "Same" a front size name stays on the front.
  ToggleCheck(dialog->GetSameBox(), false);
  dialog->SetSizeNameText(L"Letter", Side(L"*ZQSizeName", false));
  EXPECT_EQ(Shown(Side(L"*ZQSizeName", false)), String(L"Letter"));
  // The back keeps the name it got while the settings were shared; clearing the box only stops
  // later changes from going over.
  EXPECT_EQ(Shown(Side(L"*ZQSizeName", true)), String(L"Letter Plus"));
}

// The booklet maker's cover: a size name that selects a member of another
// page size leaves the booklet's page size while its control is disabled.
TEST_F(CoverCatalogGui, TheBookletCoverKeepsItsPageSizeWhileItsControlIsDisabled) {
  InstallPaperCatalogDialogs();
  Start(sessiontest::kModeOPD, 1, false, "media/covercatalog.ppd");
  mm = M().GetMixedMediaInfo();
  ASSERT_NE(mm, nullptr);
  AnswerBoxes();
  catalog.Family("F1", "Gloss", "Gloss", {{"11", "Letter"}, {"12", "A4"}});
  ASSERT_TRUE(catalog.LoadInto(M()));
  // The last flag makes this the booklet maker's cover. It has no back panel, so every lookup
  // below asks for the front side.
  dialog = std::make_unique<QVDlgMMCover>(kInstance, nullptr, &owner, false, true);
  dialog->CompleteInitialisation();
  dialog->Show();
  Pump();
  EXPECT_EQ(dialog->GetBackPanel(), nullptr);
  auto* size = dynamic_cast<QVUIComboBox*>(Side(L"*PageSize", false));
  QVUIBase* name = Side(L"*ZQSizeName", false);
  ASSERT_NE(size, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(Shown(size), String(L"Letter"));
  PickByKeys(Side(L"*ZQPCMID", false), 'g');
  ASSERT_EQ(Entry(false), String(L"F1"));
  EXPECT_EQ(Shown(size), String(L"Letter"));

  // Enabled first: the person's picks come while the control takes input.
  for (const bool disabled : {false, true}) {
    SCOPED_TRACE(disabled ? "disabled" : "enabled");
    // The person picks Letter (from A4, so that the job takes it); then the
    // control is disabled or left enabled.
    ASSERT_TRUE(Pick(size, 1));
    ASSERT_TRUE(Pick(size, 0));
    // Only the inner control is switched, and only after the picks, since a disabled control would
    // not take them.
    size->GetInnerControl()->Enable(!disabled);
    // A4 is a member of the picked family F1. While the control is enabled the page size follows
    // it to A4; while it is disabled the entry is still found, with 0 returned, but the page size
    // stays at Letter.
    EXPECT_EQ(dialog->SelectPaperCatalog(L"A4", String(), name), 0);
    EXPECT_EQ(Shown(size), String(disabled ? L"Letter" : L"A4"));
    if (disabled) EXPECT_TRUE(qvtest::SaveScreenshot(dialog.get(), "media", "cover", "booklet-size-kept"));
  }
}

// The booklet maker's cover paper: the catalog lists only families with a
// member inside the paper choice's size range, and a calculated cover size
// takes the chosen position's recent cover size.
TEST_F(CoverCatalogGui, TheBookletCoverPaperLimitsTheCatalogToItsRangeAndTakesARecentCoverSize) {
  InstallPaperCatalogDialogs();
  Start(sessiontest::kModeOPD, 1, false, "media/covercatalog.ppd");
  AnswerBoxes();
  catalog.Family("F1", "Gloss", "Gloss", {{"11", "Letter"}, {"12", "A4"}});
  catalog.Family("F2", "Bond", "Bond", {{"21", "Letter"}});
  ASSERT_TRUE(catalog.LoadInto(M()));
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  // The position chosen in the size control is an index into this list, so the pick of row 1 below
  // has to end on 600 800.
  config->m_bookletCustomCoverSizes = {L"500 700", L"600 800"};
  struct Case {
    const char* name;
    std::pair<int32_t, int32_t> width, height;
    bool inForce, calculator;
    bool listed;
  };
  // The ranges are in thousandths of a point. Letter, 612 by 792 points, lies inside the first
  // one, and A4 with its 595 points of width does not, yet Gloss is listed because one member that
  // fits is enough. The second range ends at a width of 500 points, so neither family has a member
  // in it.
  const Case cases[] = {
      {"range around Letter", {600000, 620000}, {780000, 800000}, true, false, true},
      {"the calculator's range", {100000, 500000}, {100000, 700000}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BookletMediaRequest request;
    request.form = BookletMediaRequest::CoverPaper;
    request.catalogWidth = c.width;
    request.catalogHeight = c.height;
    // The second case leaves this flag off and still expects an empty catalog, so calculator mode
    // applies the range by itself.
    request.catalogRangeInForce = c.inForce;
    request.calculatorMode = c.calculator;
    request.calculatedCoverSize = true;
    request.pageSizes = {L"Letter", L"A4"};
    // A custom cover size: the dialog's size starts on it.
    if (c.calculator) request.coverCustomSize = L"500 700";
    KeyValuePairList values;
    int end = 0;
    // The first function opens the dialog and returns only when it has ended, with the closing
    // button's id in end. The second works on the dialog while it is open.
    const bool ran = InDialog<QVDlgMMCover>(
        [&] { end = RunBookletMediaDialog(nullptr, kInstance, request, values); },
        [&](QVDlgMMCover* dialog) {
          auto* pc = dynamic_cast<QVUIComboBox*>(dialog->FindControlForKeySide(L"*ZQPCMID", false));
          ASSERT_NE(pc, nullptr);
          wxArrayString rows;
          pc->GetItemTexts(rows, 0);
          EXPECT_EQ(rows.Index("Gloss") != wxNOT_FOUND, c.listed) << wxJoin(rows, '|');
          EXPECT_EQ(rows.Index("Bond") != wxNOT_FOUND, c.listed) << wxJoin(rows, '|');
          auto* size = dynamic_cast<QVUIPageSize*>(dialog->FindControlForKeySide(L"*PageSize", false));
          ASSERT_NE(size, nullptr);
          if (c.calculator) {
            EXPECT_EQ(KeywordOf(size), ZQControlInfo::GetCustomPageSizeOption());
            EXPECT_EQ(size->GetCustomSizeValue(), String(L"500 700"));
          }
          ASSERT_TRUE(Pick(size, 1));
          EXPECT_EQ(size->GetCustomSizeValue(), String(L"600 800")) << "the second recent cover size";
          // The booklet cover's list ends with no print sides: no cover
          // headings, and the size name sits beside the catalog.
          ASSERT_NE(dialog->GetFrontPanel(), nullptr);
          EXPECT_EQ(dialog->GetFrontPanel()->GetFrontCoverLabel(), nullptr);
          EXPECT_EQ(dialog->GetFrontPanel()->GetBackCoverLabel(), nullptr);
          QVUIBase* sizeName = dialog->FindControlForKeySide(L"*ZQSizeName", false);
          ASSERT_NE(sizeName, nullptr);
          const wxRect pcRect = pc->GetScreenRect(), nameRect = sizeName->GetScreenRect();
          EXPECT_GE(nameRect.GetLeft(), pcRect.GetRight()) << "the media row's second cell";
          // Compares the vertical centres and allows less than half the catalog control's height,
          // so the two count as one row even when their heights differ.
          EXPECT_LT(std::abs(nameRect.y + nameRect.height / 2 - (pcRect.y + pcRect.height / 2)),
                    pcRect.height / 2);
          if (!c.listed) EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "media", "cover", "booklet-range"));
          ASSERT_TRUE(qvtest::FocusWithKeyboard(FindButton(dialog, ID_DIALOG_CANCEL)));
          qvtest::PressKey(WXK_SPACE);
        });
    EXPECT_TRUE(ran);
    EXPECT_EQ(end, ID_DIALOG_CANCEL);
  }
}

// The media windows under the desktop's themes: the mixed-media panel with
// its entries, and the page-range, cover, blank-insert and tab dialogs;
// every text readable under the light, dark and high-contrast themes, a
// picture of each under the dark one and of the page-range dialog at
// scale 2.
TEST_F(MediaDialogsGui, TheMediaWindowsReadUnderEachTheme) {
  Open();
  ASSERT_GE(mm->AddEntry(7, TabValues(1, L"A"), L"1", true, 1), 0);
  QVMediaEntryOwner owner(kInstance);
  auto show = [](wxDialog* d) -> wxWindow* {
    d->Show();
    Pump();
    return d;
  };
  // wx puts off the real deletion of a top-level window until events are handled, so the pump is
  // needed for the dialog to be gone before the next one opens.
  auto close = [](wxWindow* w) {
    w->Destroy();
    Pump();
  };
  auto openPanel = [&]() -> wxWindow* {
    OpenPanel();
    return window;
  };
  // The panel's window belongs to the fixture, so closing it here must also clear both pointers;
  // otherwise the next opening or TearDown would use a window that no longer exists.
  auto closePanel = [&](wxWindow*) {
    frame.panel = nullptr;
    window->Destroy();
    window = nullptr;
    Pump();
  };
  // Kept by name because it serves twice, in the theme walk and for the scaled picture. Each call
  // makes a new dialog, which close destroys again.
  auto openRange = [&] { return show(new QVDlgMMPageRange(kInstance, nullptr, &owner, false)); };
  EXPECT_TRUE(qvtest::CheckThemes(
      {{"panel", openPanel, closePanel},
       {"pagerange", openRange, close},
       {"cover", [&] { return show(new QVDlgMMCover(kInstance, nullptr, &owner, false, false)); }, close},
       {"blank", [&] { return show(new QVDlgMMBlank(kInstance, nullptr, &owner)); }, close},
       {"tab", [&] { return show(new QVDlgMMTab(kInstance, nullptr, &owner, String(), 3)); }, close}},
      "media"));
  EXPECT_TRUE(qvtest::SaveScaledScreenshot(openRange, close, "media", "pagerange"));
}

namespace {

// Each media dialog as it opens: Tab goes round every control it shows and
// comes back by Shift+Tab.
TEST_F(MediaDialogsGui, TabReachesEveryControlOfEachMediaDialog) {
  Open();
  ASSERT_GE(mm->AddEntry(7, TabValues(1, L"A"), L"1", true, 1), 0);
  QVMediaEntryOwner owner(kInstance);
  struct Case {
    const char* name;
    // Every case makes its dialog on the heap, because Destroy frees it at the end of the loop's
    // pass.
    std::function<wxDialog*()> make;
  };
  const Case cases[] = {
      {"page range", [&]() -> wxDialog* { return new QVDlgMMPageRange(kInstance, nullptr, &owner, false); }},
      {"cover", [&]() -> wxDialog* { return new QVDlgMMCover(kInstance, nullptr, &owner, false, false); }},
      {"insert", [&]() -> wxDialog* { return new QVDlgMMBlank(kInstance, nullptr, &owner); }},
      {"tab", [&]() -> wxDialog* { return new QVDlgMMTab(kInstance, nullptr, &owner, String(), 3); }},
  };
  for (const Case& c : cases) {
    wxDialog* dialog = c.make();
    dialog->Show();
    Pump();
    // EXPECT and not ASSERT, so that a dialog that fails is still destroyed and the ones after it
    // are walked too.
    EXPECT_TRUE(qvtest::ActivateWindow(dialog)) << c.name;
    EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog)) << c.name;
    dialog->Destroy();
    Pump();
  }
  // The whole job's media dialog, opened as the host opens it.
  InstallMediaDialogs();
  // The session's call refuses to open this dialog without the mixed-media panel. It is modal,
  // unlike the four above, so its walk runs as a queued step.
  OpenPanel();
  bool ran = false;
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgGlobalMedia>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    ran = true;
    Pump();
    EXPECT_TRUE(qvtest::ActivateWindow(dialog));
    EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog)) << "whole job";
    // The walk must leave the dialog able to take Escape, which ends it and gives the 1 in
    // cancelled below.
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(dialog, "the dialog ends");
  });
  int32_t cancelled = -5;
  EXPECT_TRUE(m_session->OpenGlobalMediaUI(nullptr, &cancelled));
  steps.clear();
  EXPECT_TRUE(ran);
  EXPECT_EQ(cancelled, 1);
}

}  // namespace
