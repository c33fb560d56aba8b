// The page-range media dialog, the media exceptions dialog and the entry
// list under a display, on the demo server's description with one job and a
// real session: driven by keys and the mouse, asserting the job's
// mixed-media entries and settings; a picture of each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "tests/quillset/ui/media/MediaGuiEnv.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/ui/media/MediaDialogs.h"
#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVDlgBMGlobalMedia.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVMediaDialogOwner.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/media/QVUIMixedMediaListCtl.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

using namespace uictest;
using namespace mediagui;

namespace {

// Reads the state from the window inside the action button. A dialog without that button, or a
// button without an inner control, answers false just as a disabled one does.
bool IsActionEnabled(QVDlgMMPageRange* dialog) {
  QVUIBase* action = dialog->GetActionButton();
  return action && action->GetInnerControl() && action->GetInnerControl()->IsEnabled();
}

}  // namespace

// Starts a session with one job and reads the stored entries back from the model, so the tests
// compare what was written to the job and not only what the dialog shows.
class MediaGui : public PromptingTest {
 protected:
  // The order matters: the model that hands out the mixed-media info exists once Start has run.
  // The assertion leaves SetUp before AnswerBoxes when there is no such info, and Prompts() then
  // gives its empty list.
  void SetUp() override {
    PromptingTest::SetUp();
    // A device whose page size, media type and duplex are mixed-media
    // settings, with covers and tabs.
    Start(sessiontest::kModeOPD, 1, false, "mixedmedia/session_media.ppd");
    mm = M().GetMixedMediaInfo();
    ASSERT_NE(mm, nullptr);
    AnswerBoxes();
  }
  // The page-range entries of the shared list, in order: range text and
  // settings.
  std::vector<std::pair<String, std::vector<StringPair>>> Ranges() {
    std::vector<std::pair<String, std::vector<StringPair>>> out;
    // The count is taken from list -1, the same list number the GetEntry call below reads, so the
    // loop stays inside the list.
    const size_t count = mm->GetSettings()->GetList(-1)->GetEntryCount();
    for (size_t i = 0; i < count; ++i) {
      int32_t kind = 0;
      std::vector<StringPair> values;
      String text;
      // Kind 3 is a page range; other kinds are skipped. The position in the result is therefore
      // not the list's index: with a kind 4 entry at 0 and a range at 1, the range is Ranges()[0].
      if (mm->GetEntry(int32_t(i), kind, values, text, -1) && kind == 3) out.emplace_back(text, values);
    }
    return out;
  }
  size_t SharedCount() { return Ranges().size(); }
  // Counts among the page ranges only. A position past the last one gives an empty string, so a
  // test that finds too few entries fails its comparison instead of reading outside the vector.
  String SharedRange(size_t n) {
    const auto ranges = Ranges();
    return n < ranges.size() ? ranges[n].first : String();
  }
  // The value stored with the n-th range, which can differ from the job's current value that Now()
  // reads: closing the dialog puts the job's value back but leaves this one.
  String SharedValue(size_t n, const wchar_t* key) {
    const auto ranges = Ranges();
    return n < ranges.size() ? FindPairValue(ranges[n].second, key) : String();
  }

  // Borrowed from the session's model in SetUp; the fixture does not delete it.
  ZQMixedMediaInfo* mm = nullptr;
};

TEST_F(MediaGui, RangesAreAddedUntilCloseAndTheDialogPutsTheSettingsBack) {
  QVMediaEntryOwner owner(kInstance);
  std::vector<int32_t> rows;
  // The callback holds a reference to rows. The dialog is declared after both the owner and rows
  // and so is destroyed before them, which means a list change reported while it ends still finds
  // both alive.
  owner.SetListChanged([&](int32_t index) { rows.push_back(index); });
  // Has to be read before the dialog is built, because picks in the dialog change the job at once;
  // this is the value Close is expected to bring back.
  const String typeBefore = Now(L"*ZQMediaType");
  QVDlgMMPageRange dialog(kInstance, nullptr, &owner, false);
  dialog.Show();
  qvtest::PumpEvents();
  EXPECT_EQ(dialog.GetTitle(), "Page/Page Range Media");
  QVUIMedia* panel = dialog.GetFrontPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->GetKeys().empty());
  EXPECT_EQ(panel->GetKeys().front(), M().GetPageSizeKey()) << "the page size leads the panel";
  ASSERT_NE(dialog.GetRangeField(), nullptr);
  std::vector<String> incomplete;
  dialog.CollectIncompleteKeys(incomplete, false);
  // The message prints the first incomplete key, and tests for an empty vector first because
  // front() on an empty vector is undefined.
  EXPECT_TRUE(incomplete.empty()) << (incomplete.empty() ? String() : incomplete.front());
  EXPECT_FALSE(IsActionEnabled(&dialog)) << "no range yet";
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "pagerange", "empty"));
  EXPECT_TRUE(qvtest::CheckLayout(&dialog));

  // Letters are refused; digits, "-" and "," land.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog.GetRangeField()->GetText()));
  // The four characters typed are 1, a, - and 3; the field drops the letter as it is typed, which
  // leaves 1-3, a complete range that enables the button.
  qvtest::TypeText("1a-3");
  EXPECT_EQ(dialog.GetRangeField()->GetText()->GetValue(), "1-3");
  EXPECT_TRUE(IsActionEnabled(&dialog));

  ASSERT_TRUE(PickKeyword(panel->FindKeyControl(L"*ZQMediaType", 0), L"Gloss"));
  EXPECT_EQ(Now(L"*ZQMediaType"), String(L"Gloss")) << "the dialog edits the job live";
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "pagerange", "filled"));

  // The id is asked of the dialog because it depends on the form: with a typed range this button
  // adds an entry and leaves the dialog open, while with a fixed range it is the OK button.
  wxButton* add = FindButton(&dialog, dialog.GetActionButtonId());
  wxButton* close = FindButton(&dialog, ID_DIALOG_CANCEL);
  ASSERT_NE(add, nullptr);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(add->GetLabel(), "Add Definition");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(add));
  // The walk is tried in both directions: Tab from Add Definition reaches Close, and the second
  // call, with false, expects the way back from Close to Add Definition.
  EXPECT_TRUE(qvtest::WalkTab({{close, "Close"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(close));
  EXPECT_TRUE(qvtest::WalkTab({{add, "Add Definition"}}, false));

  // Enter in the range field presses the default "Add Definition"; the
  // dialog stays for the next range.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog.GetRangeField()->GetText()));
  qvtest::PressKey(WXK_RETURN);
  EXPECT_EQ(dialog.GetStoredCount(), 1);
  EXPECT_TRUE(dialog.IsShown());

  // A page the first range already holds is refused with the model's text.
  ASSERT_TRUE(qvtest::TypeInto(dialog.GetRangeField()->GetText(), "2"));
  qvtest::PressKey(WXK_RETURN);
  EXPECT_EQ(dialog.GetStoredCount(), 1);
  // The size is asserted before the first prompt is read, so a range that was taken without a
  // question ends the test here. The recorded text is the box's caption, a colon and its message,
  // hence the "Error: " at the start.
  ASSERT_EQ(Prompts().size(), 1u);
  EXPECT_TRUE(Prompts()[0].StartsWith("Error: ")) << Prompts()[0];
  EXPECT_EQ(wxWindow::FindFocus(), dialog.GetRangeField()->GetText()) << "the range field takes the focus back";

  // Page 5 lies outside the stored 1-3, so this range is accepted and the count goes from 1 to 2.
  // The refused 2 has left no entry behind, which the list of exactly 1-3 and 5 confirms.
  ASSERT_TRUE(qvtest::TypeInto(dialog.GetRangeField()->GetText(), "5"));
  qvtest::PressKey(WXK_RETURN);
  EXPECT_EQ(dialog.GetStoredCount(), 2);
  ASSERT_EQ(SharedCount(), 2u);
  EXPECT_EQ(SharedRange(0), String(L"1-3"));
  EXPECT_EQ(SharedRange(1), String(L"5"));
  // The first entry keeps the media type that was picked before it was stored. Together with the
  // check after Close this shows that the entry holds its own copy of the setting, apart from the
  // job's live value.
  EXPECT_EQ(SharedValue(0, L"*ZQMediaType"), String(L"Gloss"));
  EXPECT_FALSE(rows.empty());

  // Close gives the settings back; the entries stay.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(close));
  qvtest::PressKey(WXK_SPACE);
  EXPECT_EQ(Now(L"*ZQMediaType"), typeBefore) << "Close gives the settings back";
  EXPECT_EQ(SharedCount(), 2u);
  dialog.Hide();
}

// The custom size the UI configuration remembers names the size setting's
// custom option while the dialog is open; the end puts back the label the
// option had before (the one a dialog shows when nothing is remembered). The
// booklet maker's page sizes become the size choice's items.
TEST_F(MediaGui, TheRememberedCustomSizeLabelsTheCustomOptionUntilTheDialogEnds) {
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  const String sizeKey = M().GetPageSizeKey();
  const String option = ZQControlInfo::GetCustomPageSizeOption();
  QVMediaEntryOwner owner(kInstance);
  String own;
  {
    // The label is read while a dialog is open with nothing remembered. The block ends that dialog
    // before a size is remembered, so the two dialogs do not overlap and each sets up the label
    // from its own state.
    config->m_customPageSize.clear();
    QVDlgMMPageRange plain(kInstance, nullptr, &owner, false);
    M().ValueToDisplay(sizeKey, option, own);
  }
  // Width and height in points, separated by a space. In the booklet test below the same text
  // gives the label "612.00 x 1008.00 Points".
  config->m_customPageSize = L"612 1008";
  String remembered;
  ASSERT_GE(M().ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), config->m_customPageSize, remembered, -1),
            0);
  ASSERT_FALSE(remembered.empty());
  // If both labels were the same, the later checks would pass even with a dialog that did not
  // touch the label, so the difference is required before going on.
  ASSERT_NE(remembered, own);

  QVDlgMMPageRange dialog(kInstance, nullptr, &owner, false);
  dialog.Show();
  qvtest::PumpEvents();
  String during;
  M().ValueToDisplay(sizeKey, option, during);
  EXPECT_EQ(during, remembered);

  auto* size = dynamic_cast<QVUIComboBox*>(dialog.FindControlForKey(sizeKey, 0));
  ASSERT_NE(size, nullptr);
  wxArrayString sizes;
  sizes.Add(L"Letter");
  sizes.Add(L"Legal");
  // The given texts replace the front of the size choice's list. The checks look at the first two
  // items only and allow others after them.
  dialog.SetPageSizeChoices(sizes);
  wxArrayString now;
  size->GetItemTexts(now, 0);
  ASSERT_GE(now.size(), 2u);
  EXPECT_EQ(now[0], "Letter");
  EXPECT_EQ(now[1], "Legal");

  wxButton* close = FindButton(&dialog, ID_DIALOG_CANCEL);
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(close));
  // The label is read after the button press while the dialog object still exists, so it is the
  // ending of the dialog that must restore it and not its destructor.
  qvtest::PressKey(WXK_SPACE);
  String after;
  M().ValueToDisplay(sizeKey, option, after);
  EXPECT_EQ(after, own);
  dialog.Hide();
  // The remembered size is cleared again at the end, so that the configuration is left with none.
  config->m_customPageSize.clear();
}

TEST_F(MediaGui, TheEntryPointRunsTheDialogModallyUntilEscape) {
  QVMediaEntryOwner owner(kInstance);
  bool stepRan = false;
  // The step has to be queued before the entry point is called, because that call does not return
  // until the dialog ends. An assertion that fails in here leaves only the lambda, and the test
  // itself goes on; stepRan shows whether the dialog was reached.
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgMMPageRange>();
    ASSERT_NE(dialog, nullptr);
    // Declared as soon as the dialog is known, so that any early return below still ends the
    // dialog through the guard's destructor and lets the blocking call return.
    EndsModal guard{dialog};
    stepRan = true;
    Pump();
    ASSERT_NE(dialog->GetRangeField(), nullptr);
    ASSERT_TRUE(qvtest::TypeInto(dialog->GetRangeField()->GetText(), "4"));
    qvtest::PressKey(WXK_RETURN);
    EXPECT_EQ(dialog->GetStoredCount(), 1);
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(dialog, "Escape closes");
  });
  // True although Escape ended the dialog: an entry had been stored before. In
  // TheRangeDialogOpensWhereItLastClosed the same call ends by Escape with nothing stored and
  // answers false.
  EXPECT_TRUE(ShowRangeMediaDialog(nullptr, owner, false));
  EXPECT_TRUE(stepRan);
  ASSERT_EQ(SharedCount(), 1u);
  EXPECT_EQ(SharedRange(0), String(L"4"));
}

TEST_F(MediaGui, AModifiedEntryOpensWithItsRangeAndMedia) {
  QVMediaEntryOwner owner(kInstance);
  // The entry carries Gloss while the job's own media type is left alone, so a panel that showed
  // the job's value could be told from one that shows the entry's.
  ASSERT_GE(mm->AddEntry(3, {StringPair(L"*ZQMediaType", L"Gloss")}, L"2-4", false, 1), 0);
  // The panel edits by the shared list's index.
  int32_t index = -1;
  // Looks for the first page range among the first eight indexes and stops as soon as one is
  // found. An index that holds no entry is expected to make GetEntry answer false; with no range
  // at all the index stays -1 and the assertion below ends the test.
  for (int32_t i = 0, kind = 0; index < 0 && i < 8; ++i) {
    std::vector<StringPair> values;
    String text;
    if (mm->GetEntry(i, kind, values, text, -1) && kind == 3) index = i;
  }
  ASSERT_GE(index, 0);
  // Given to the owner before the dialog is built. The entry to edit is what turns the button's
  // label from Add Definition into Modify and fills the range field with 2-4.
  owner.SetEditEntries({index});
  QVDlgMMPageRange dialog(kInstance, nullptr, &owner, false);
  dialog.Show();
  qvtest::PumpEvents();
  wxButton* modify = FindButton(&dialog, dialog.GetActionButtonId());
  ASSERT_NE(modify, nullptr);
  EXPECT_EQ(modify->GetLabel(), "Modify");
  EXPECT_EQ(dialog.GetRangeField()->GetText()->GetValue(), "2-4");
  auto* media = dynamic_cast<QVUIComboBox*>(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0));
  ASSERT_NE(media, nullptr);
  wxString shown;
  media->GetValueText(shown);
  EXPECT_EQ(shown, "Gloss") << "the entry's media, not the job's";
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "pagerange", "modify"));

  ASSERT_TRUE(PickKeyword(media, L"Plain"));
  // The new range covers pages 2 to 4, which the edited entry already holds. It is accepted
  // because the entry is replaced; in the adding test a page already held by an entry is refused.
  ASSERT_TRUE(qvtest::TypeInto(dialog.GetRangeField()->GetText(), "2-6"));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(modify));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_EQ(SharedCount(), 1u) << "the entry is changed, not added";
  EXPECT_EQ(SharedRange(0), String(L"2-6"));
  EXPECT_EQ(SharedValue(0, L"*ZQMediaType"), String(L"Plain"));
  dialog.Hide();
}

TEST_F(MediaGui, DocumentSettingStandsForTheJobsOwnValueAndWritesNothing) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "choice", wxPoint(30, 30), wxSize(400, 120));
  // The texts and the keywords are parallel lists, so row 0 shows "Document Setting" and has the
  // keyword -1. Selecting that row reads back as "*", which stands for leaving the job's value
  // alone.
  auto* choice = new QVUIMediaChoice(kInstance, frame, L"*ZQMediaType", {L"Document Setting", L"Plain", L"Gloss"},
                                     {L"-1", L"Plain", L"Gloss"}, L"Document Setting", 0);
  frame->Show();
  qvtest::PumpEvents();
  // Gloss is itself one of the rows, so the choice could have selected it. Opening on "*" instead
  // shows that LoadValue does not follow the job's value in a list of this kind.
  ASSERT_GE(M().SetCurrentValue(L"*ZQMediaType", L"Gloss"), 0);
  choice->LoadValue();
  String value;
  ASSERT_TRUE(choice->GetSelectedKeyword(value));
  EXPECT_EQ(value, String(L"*")) << "a wildcard list opens on its first item";
  // With "*" selected the commit answers 0 and writes nothing, so the job keeps Gloss. Only after
  // Plain is applied does a commit change the job.
  EXPECT_EQ(choice->CommitValue(), 0);
  EXPECT_EQ(Now(L"*ZQMediaType"), String(L"Gloss")) << "the document's own value stays";
  EXPECT_TRUE(choice->ApplyValueText(L"Plain"));
  ASSERT_GE(choice->CommitValue(), 0);
  EXPECT_EQ(Now(L"*ZQMediaType"), String(L"Plain"));
  EXPECT_TRUE(choice->ApplyValueText(L"*"));
  EXPECT_EQ(choice->GetSelectedIndex(), 0);
  String text;
  // The two conversions mirror each other for the wildcard: "*" is shown as "Document Setting",
  // and that text turns back into "*", not into the -1 of the keyword list.
  EXPECT_TRUE(choice->ValueToDisplay(L"*", text));
  EXPECT_EQ(text, String(L"Document Setting"));
  EXPECT_TRUE(choice->DisplayToValue(L"Document Setting", text));
  EXPECT_EQ(text, String(L"*"));
  EXPECT_FALSE(choice->ApplyValueText(L"Transparency")) << "an option the entry does not offer";
  // Destroy on a top-level window only marks it for deletion; the pump after it lets the window
  // really go before the test ends.
  frame->Destroy();
  qvtest::PumpEvents();
}

TEST_F(MediaGui, ATabPageKeepsDuplexOutOfTheChecksWhileOpenAndStoresKindFour) {
  QVMediaEntryOwner owner(kInstance);
  owner.SetFixedRangeText(L"3");
  // The expected value is whatever the flag was before the dialog, not a fixed true, so the test
  // holds for either starting state.
  const bool flagBefore = M().GetOptionFlag(L"*ZQDuplex");
  {
    // The last argument selects the tab page form. With it the front panel makes entries of kind 4
    // rather than the kind 3 of a page range.
    QVDlgMMPageRange dialog(kInstance, nullptr, &owner, true);
    dialog.Show();
    qvtest::PumpEvents();
    EXPECT_EQ(dialog.GetTitle(), "Tab Page");
    EXPECT_FALSE(M().GetOptionFlag(L"*ZQDuplex"));
    ASSERT_NE(dialog.GetFrontPanel(), nullptr);
    EXPECT_EQ(dialog.GetFrontPanel()->GetEntryKind(), 4);
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "tabpage", "normal"));
    wxButton* ok = FindButton(&dialog, ID_DIALOG_OK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(ok));
    qvtest::PressKey(WXK_SPACE);
    // Checked inside the block, while the dialog object is still alive, so the flag must come back
    // when OK ends the dialog and not later in the destructor.
    EXPECT_EQ(M().GetOptionFlag(L"*ZQDuplex"), flagBefore) << "the flag comes back when the dialog ends";
    dialog.Hide();
  }
  bool found = false;
  // Walks the indexes itself because the fixture's Ranges() keeps kind 3 only. The loop skips what
  // is not a tab page, and found makes sure that at least one entry went through the checks.
  for (int32_t i = 0, kind = 0; i < 8; ++i) {
    std::vector<StringPair> values;
    String text;
    if (!mm->GetEntry(i, kind, values, text, -1) || kind != 4) continue;
    found = true;
    EXPECT_EQ(text, String(L"3"));
    EXPECT_EQ(FindPairValue(values, L"*ZQDuplex"), String(L"False")) << "a tab page prints one side";
  }
  EXPECT_TRUE(found);
}

TEST_F(MediaGui, AFixedRangeIsStoredOnOkAndTheDialogEndsThroughItsEndingWork) {
  QVMediaEntryOwner owner(kInstance);
  // A range set on the owner beforehand replaces the typed one: the dialog has no range field, and
  // its action button is OK, which stores the entry and ends the dialog in one step.
  owner.SetFixedRangeText(L"7-9");
  const String typeBefore = Now(L"*ZQMediaType");
  // The custom page size is kept as text and compared at the end, since the dialog edits the job
  // live and must leave this part of it as it was too.
  const String sizeBefore = M().FormatCustomPageSize(-1);
  {
    QVDlgMMPageRange dialog(kInstance, nullptr, &owner, false);
    dialog.Show();
    qvtest::PumpEvents();
    EXPECT_EQ(dialog.GetRangeField(), nullptr) << "a fixed range has no field";
    EXPECT_EQ(dialog.GetActionButtonId(), ID_DIALOG_OK);
    ASSERT_TRUE(PickKeyword(dialog.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0), L"HeavyTabstock"));
    EXPECT_EQ(Now(L"*ZQMediaType"), String(L"HeavyTabstock"));
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "pagerange", "fixed"));
    EXPECT_TRUE(qvtest::CheckLayout(&dialog));
    wxButton* ok = FindButton(&dialog, ID_DIALOG_OK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(qvtest::FocusWithKeyboard(ok));
    qvtest::PressKey(WXK_SPACE);
    EXPECT_EQ(dialog.GetStoredCount(), 1);
    // OK ends through the same work as Close: the live edits go back.
    EXPECT_EQ(Now(L"*ZQMediaType"), typeBefore);
    dialog.Hide();
  }
  ASSERT_EQ(SharedCount(), 1u);
  EXPECT_EQ(SharedRange(0), String(L"7-9"));
  // The stored entry holds the picked HeavyTabstock although the job's own type has gone back. The
  // entry must therefore be written before the ending work restores the settings.
  EXPECT_EQ(SharedValue(0, L"*ZQMediaType"), String(L"HeavyTabstock"));
  EXPECT_EQ(M().FormatCustomPageSize(-1), sizeBefore);
}

namespace {

// A compact stand-in of the mixed-media panel: a button that adds an entry,
// and the saved state put back on request.
class FixturePanel : public wxPanel, public QVMediaExceptionPanel {
 public:
  // The restores pointer is for a test that runs the dialog through its entry point: the panel has
  // gone with its dialog when that call returns, so the count has to live in the test. Null means
  // that only the panel's own counter is kept.
  FixturePanel(wxWindow* parent, ZQMixedMediaInfo* mm, int* restores = nullptr)
      : wxPanel(parent, wxID_ANY), m_mm(mm), m_restores(restores) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    add = new wxButton(this, wxID_ANY, "New Page Range...");
    sizer->Add(add, 0, wxALL, 10);
    sizer->Add(400, 120);
    SetSizer(sizer);
    // Adds straight to the model without a range dialog, so a press changes the job at once. This
    // gives the dialog under test a real edit to keep or to undo.
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_mm->AddEntry(3, {}, L"1-2", false, 1); });
  }
  wxWindow* GetWindow() override { return this; }
  void SaveInUseState() override {
    ++saved;
    // Copies the whole list by value. A kept pointer would follow the later edits and leave
    // nothing to restore.
    m_saved = *m_mm->GetSettings()->GetList(-1);
  }
  void RestoreInUseState() override {
    ++restored;
    if (m_restores) ++*m_restores;
    // Replaces the list with the copy, so entries added since the save disappear. It needs an
    // earlier SaveInUseState; before one the copy is an empty list and restoring it would clear
    // the entries.
    m_mm->GetSettings()->CopyListFrom(m_saved, -1);
  }
  void RefreshAll() override { ++refreshed; }

  wxButton* add = nullptr;
  int saved = 0, restored = 0, refreshed = 0;

 private:
  ZQMixedMediaInfo* m_mm;
  int* m_restores;
  ZQMMRangeList m_saved;
};

}  // namespace

TEST_F(MediaGui, MediaExceptionsKeepEditsOnOkAndPutThemBackOtherwise) {
  FixturePanel* panel = nullptr;
  // The dialog calls this to create its panel and passes itself or a child of it as the parent.
  // The panel is then deleted with its parent window, and the test only keeps a pointer to look at
  // it.
  auto maker = [&](wxWindow* parent, int) -> QVMediaExceptionPanel* {
    panel = new FixturePanel(parent, mm);
    return panel;
  };
  // Cancel comes first because it leaves the list as it was, so the OK round also starts without
  // ranges. In the other order the second press would try to add 1-2 while 1-2 is already stored.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "ok" : "cancel");
    QVDlgMediaException dialog(kInstance, nullptr, maker);
    dialog.Show();
    qvtest::PumpEvents();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Media Exceptions");
    EXPECT_EQ(panel->saved, 1);
    EXPECT_EQ(panel->refreshed, 1);
    // Taken after the dialog has opened and saved its state but before the press. With 0 ranges at
    // the start the press makes it 1; OK leaves 1 and Cancel goes back to 0.
    const size_t before = SharedCount();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(panel->add));
    qvtest::PressKey(WXK_SPACE);
    EXPECT_EQ(SharedCount(), before + 1) << "the panel edits the job directly";
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "exceptions", ok ? "ok" : "cancel"));
    EXPECT_TRUE(qvtest::CheckLayout(&dialog));
    wxButton* okButton = FindButton(&dialog, ID_DIALOG_OK);
    wxButton* cancel = FindButton(&dialog, ID_DIALOG_CANCEL);
    ASSERT_NE(okButton, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(qvtest::WalkTab({{okButton, "OK"}, {cancel, "Cancel"}}));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(ok ? okButton : cancel));
    qvtest::PressKey(WXK_SPACE);
    EXPECT_EQ(SharedCount(), ok ? before + 1 : before);
    EXPECT_EQ(panel->restored, ok ? 0 : 1);
    dialog.Hide();
    // The dialog of this round, and the panel with it, is destroyed at the end of the loop body.
    // Clearing the pointer makes the check in the next round prove that a new panel was made.
    panel = nullptr;
  }
}

TEST_F(MediaGui, TheMediaExceptionsEntryPointAnswersOkOnlyForOk) {
  FixturePanel* panel = nullptr;
  int restores = 0;
  auto maker = [&](wxWindow* parent, int) -> QVMediaExceptionPanel* {
    panel = new FixturePanel(parent, mm, &restores);
    return panel;
  };
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgMediaException>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    Pump();
    ASSERT_TRUE(qvtest::PressByKeys(panel->add));
    // The close box is answered as Cancel (the test display has no window
    // manager to draw one).
    dialog->Close();
    qvtest::ClosesOrFails(dialog, "the close box ends the dialog");
  });
  // Returns once the step has closed the dialog. The panel is not used after this line; the
  // restore count is read from the test's own variable.
  EXPECT_FALSE(ShowMediaExceptionsDialog(nullptr, kInstance, maker));
  EXPECT_EQ(SharedCount(), 0u);
  EXPECT_EQ(restores, 1);
}

// The main window's panel opens the real dialog over a compact panel of its
// own; a range added there through the real range dialog is kept on OK and
// taken back on Cancel.
TEST_F(MediaGui, TheMediaExceptionsDialogHostsACompactPanelThatEditsTheJob) {
  // Connects the real dialogs to the panel's buttons and to the session's calls. The connections
  // are set for the module and not for this fixture, so both are replaced by empty ones at the
  // end.
  InstallMediaDialogs();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "mixed media", wxPoint(30, 30), wxSize(760, 480));
  auto* main = new QVUIMixedMedia(kInstance, frame, L"KDMixedMedia", false);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(main, 1, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Show();
  qvtest::PumpEvents();
  // The local frame window hides the fixture's member of the same name, hence the explicit this.
  // The member tells the session's host side which panel is on the screen.
  this->frame.panel = main;
  // Cancel runs first and takes its range back, so both rounds add 1-3 to an empty list and can
  // expect a count of exactly 1 while the dialog is open.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "ok" : "cancel");
    bool reached = false;
    InModalLoop([&] {
      auto* dialog = OpenDialog<QVDlgMediaException>();
      ASSERT_NE(dialog, nullptr);
      EndsModal guard{dialog};
      auto* compact = dynamic_cast<QVUIMixedMedia*>(dialog->GetPanel());
      ASSERT_NE(compact, nullptr);
      EXPECT_TRUE(compact->IsCompact());
      EXPECT_EQ(compact->GetShowFilter(), 2) << "a compact panel lists ranges only";
      EXPECT_EQ(compact->GetDefineCoverID(), -1);
      EXPECT_EQ(compact->GetNewInsertID(), -1);
      EXPECT_EQ(compact->GetNewTabID(), -1);
      EXPECT_EQ(compact->GetShowAllBox(), nullptr);
      wxWindow* add = compact->GetButton(compact->GetNewRangeID());
      ASSERT_NE(add, nullptr);
      // Queued from inside the running step, before the button is pressed, because the press opens
      // a second modal loop and returns when that ends. The steps vector may grow here, but it
      // holds pointers, so the timer of the running step stays where it is.
      InModalLoop([&] {
        auto* range = OpenDialog<QVDlgMMPageRange>();
        ASSERT_NE(range, nullptr);
        EndsModal inner{range};
        ASSERT_TRUE(qvtest::TypeInto(range->GetRangeField()->GetText(), "1-3"));
        qvtest::PressKey(WXK_RETURN);
        EXPECT_EQ(range->GetStoredCount(), 1);
        // Read while the range dialog is still open: the compact list must take the new row and
        // select it as the entry is stored, not only when the dialog closes.
        EXPECT_EQ(compact->GetList()->GetItemCount(), 1) << "the list follows while the dialog stays open";
        EXPECT_EQ(compact->GetSelectedRows(), (std::vector<int32_t>{0}));
        qvtest::PressKey(WXK_ESCAPE);
        qvtest::ClosesOrFails(range, "Escape closes the range dialog");
      });
      ASSERT_TRUE(qvtest::PressByKeys(add));
      Pump();
      EXPECT_EQ(SharedCount(), 1u) << "the compact panel edits the job directly";
      ASSERT_EQ(compact->GetList()->GetItemCount(), 1);
      EXPECT_EQ(compact->GetList()->GetItemText(0), "1-3");
      EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "media", "exceptions", ok ? "panel-ok" : "panel-cancel"));
      EXPECT_TRUE(qvtest::CheckLayout(dialog));
      wxButton* end = FindButton(dialog, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL);
      ASSERT_NE(end, nullptr);
      // Set just before the last press. A failed assertion above leaves only the step, so the
      // check after the dialog is what tells the test that the step got this far.
      reached = true;
      ASSERT_TRUE(qvtest::PressByKeys(end));
      qvtest::ClosesOrFails(dialog, ok ? "OK ends the dialog" : "Cancel ends the dialog");
    });
    // The host opens the dialog through the session's export.
    int32_t cancelled = -1;
    EXPECT_TRUE(m_session->OpenMediaExceptionUI(nullptr, &cancelled));
    EXPECT_TRUE(reached);
    EXPECT_EQ(cancelled, ok ? 0 : 1);
    EXPECT_EQ(SharedCount(), ok ? 1u : 0u) << "anything but OK puts the entries back";
    EXPECT_EQ(main->GetList()->GetItemCount(), ok ? 1 : 0) << "the main panel follows the dialog";
  }
  // Empties both connections again, so that later tests do not open the real dialogs by way of
  // this one.
  qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, {});
  qvmm::SetMediaDialog(qvmm::MediaDialog::MediaExceptions, {});
  // Cleared before the frame is destroyed, because the panel is the frame's child and goes with
  // it; the fixture would otherwise keep a pointer to a deleted window.
  this->frame.panel = nullptr;
  frame->Destroy();
  qvtest::PumpEvents();
}

// A range the host handed to the panel is the real dialog's fixed range; the
// stored entry's row is selected.
TEST_F(MediaGui, ThePanelsHostRangeOpensTheFixedRangeFormAndSelectsTheNewRow) {
  InstallMediaDialogs();
  auto* frame = new wxFrame(nullptr, wxID_ANY, "mixed media", wxPoint(30, 30), wxSize(760, 480));
  auto* main = new QVUIMixedMedia(kInstance, frame, L"KDMixedMedia", false);
  frame->Show();
  qvtest::PumpEvents();
  this->frame.panel = main;
  // The host hands the panel its range, then opens the range dialog.
  ASSERT_TRUE(m_session->SetMediaUIInfo(L"4-6", 1, String()));
  // No range is typed in this step: the host's 4-6 already fixes it, so pressing OK is enough to
  // store the entry and end the dialog.
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgMMPageRange>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    EXPECT_EQ(dialog->GetRangeField(), nullptr) << "a fixed range has no field";
    wxButton* ok = FindButton(dialog, ID_DIALOG_OK);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(qvtest::PressByKeys(ok));
    qvtest::ClosesOrFails(dialog, "OK ends the dialog");
  });
  int32_t id = -1, cancelled = -1;
  EXPECT_TRUE(m_session->OpenPageMediaUI(nullptr, &id, &cancelled));
  EXPECT_EQ(cancelled, 0);
  // What comes back is the entry's id and not its place in the list, so it is looked up; any index
  // from 0 up means the entry exists.
  EXPECT_GE(mm->GetSettings()->FindEntryIndex(id, -1), 0) << "the new entry's id comes back";
  ASSERT_EQ(SharedCount(), 1u);
  EXPECT_EQ(SharedRange(0), String(L"4-6"));
  // The new entry is the only one, so it is row 0, and the main panel must have selected it by the
  // time the call returns.
  EXPECT_EQ(main->GetSelectedRows(), (std::vector<int32_t>{0}));
  qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, {});
  qvmm::SetMediaDialog(qvmm::MediaDialog::MediaExceptions, {});
  this->frame.panel = nullptr;
  frame->Destroy();
  qvtest::PumpEvents();
}

// The range dialog opens where it last closed, while that point and the main
// window are on the primary display.
TEST_F(MediaGui, TheRangeDialogOpensWhereItLastClosed) {
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  // Puts the main window's stored corner at 20, 20, which the lookup below places on display 0.
  // Both this point and the dialog's must be there for the stored place to be used.
  config->m_window[0] = config->m_window[1] = 20;
  // Replaces the real displays with a fixed rule: x from 0 to 999 with y from 0 up is display 0,
  // the rest is display 1. So 140, 110 is on the primary display and 1200, 110 is not, whatever
  // screen the test runs on.
  QVUISession::SetDisplayLookup([](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < 1000 ? 0 : 1; });
  QVMediaEntryOwner owner(kInstance);
  InModalLoop([&] {
    auto* dialog = OpenDialog<QVDlgMMPageRange>();
    ASSERT_NE(dialog, nullptr);
    EndsModal guard{dialog};
    dialog->Move(140, 110);
    // Escape goes to the window that has the keyboard: the dialog takes it
    // as a window manager gives it (the last test's window may still hold
    // the display's focus), and on a loaded display it may not have it yet.
    ASSERT_TRUE(qvtest::ActivateWindow(dialog));
    ASSERT_TRUE(qvtest::FocusWithKeyboard(dialog->GetRangeField()->GetText()));
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(dialog, "Escape closes");
  });
  EXPECT_FALSE(ShowRangeMediaDialog(nullptr, owner, false));
  // Elements 2 and 3 hold the range dialog's x and y. They are written when the dialog closes, so
  // they carry the place it was moved to and not the one it opened at.
  EXPECT_EQ(config->m_mixedMediaDialog[2], 140);
  EXPECT_EQ(config->m_mixedMediaDialog[3], 110);
  {
    QVDlgMMPageRange dialog(kInstance, nullptr, &owner, false);
    EXPECT_EQ(dialog.GetPosition(), wxPoint(140, 110));
  }
  // Off the primary display the stored place is not used.
  config->m_mixedMediaDialog[2] = 1200;
  {
    QVDlgMMPageRange dialog(kInstance, nullptr, &owner, false);
    // Only the refusal of the stored point is checked; where the dialog goes instead is left open,
    // since that depends on the screen.
    EXPECT_NE(dialog.GetPosition(), wxPoint(1200, 110));
  }
  // The lookup is static and outlives this test's session, so it is taken out again before another
  // test asks for a display.
  QVUISession::SetDisplayLookup(nullptr);
}

TEST_F(MediaGui, TheEntryListKeepsSelectionsOnReplaceAndShowsItsEmptyText) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "list", wxPoint(30, 30), wxSize(720, 260));
  wxArrayString headers;
  headers.Add("Description");
  headers.Add("Media Type");
  headers.Add("Weight");
  // Two widths are given for three headers: 150 is used as it is, -4 is refused and becomes 80,
  // and the third column, which has none, also gets 80.
  auto* list = new QVUIMixedMediaListCtl(kInstance, frame, wxID_ANY, headers, {150, -4}, 600,
                                         wxLC_REPORT | wxLC_NO_SORT_HEADER);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list, 1, wxEXPAND | wxALL, 6);
  frame->SetSizer(sizer);
  frame->Show();
  qvtest::PumpEvents();
  std::vector<int> widths;
  list->GetColumnWidths(widths);
  EXPECT_EQ(widths, (std::vector<int>{150, 80, 80})) << "missing and negative widths stay at 80";

  list->GetList()->SetEmptyText("Not defined");
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::SaveScreenshot(list, "media", "entrylist", "empty"));

  String description;
  // Kind 5 with the text "-1^" is described as "Blank after last page". The text goes into the row
  // below and is compared on its own at the end.
  list->BuildDescription(description, 5, L"-1^");
  list->InsertRow(wxSplit(description + ",Plain,80", ','), -1);
  // Inserted at 0, this row pushes the one appended just before to row 1. The texts are split at
  // commas, so a range such as 1-3,5 could not be written this way without filling an extra
  // column.
  list->InsertRow(wxSplit("1-3,Coated,120", ','), 0);
  list->SelectRows({0});
  list->ReplaceRow(0, wxSplit("1-4,Coated,120", ','));
  list->ReplaceRow(1, wxSplit("Blank after last page,Bond,90", ','));
  // A row number of -1 appends on insert but is ignored here: the list still has two rows
  // afterwards and none of them shows x.
  list->ReplaceRow(-1, wxSplit("x,y,z", ','));
  std::vector<int> selected;
  list->GetSelectedRows(selected);
  EXPECT_EQ(selected, (std::vector<int>{0}));
  EXPECT_EQ(list->GetList()->GetItemCount(), 2);
  EXPECT_EQ(list->GetList()->GetItemText(0), "1-4");
  EXPECT_EQ(list->GetList()->GetItemText(1, 1), "Bond");
  EXPECT_EQ(description, String(L"Blank after last page"));
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::SaveScreenshot(list, "media", "entrylist", "rows"));
  frame->Destroy();
  qvtest::PumpEvents();
}

TEST_F(MediaGui, TheScrollStripIsAsThickAsAScrollBar) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "strip", wxPoint(30, 30), wxSize(300, 200));
  // The thickness of 5 passed here is not kept. The strip sets its own from the system's scroll
  // bar, plus 3 for a horizontal one and plus 2 for a vertical one: a bar of 15 gives 18 high and
  // 17 wide.
  auto* horizontal = new UIScroll(frame, wxPoint(0, 0), wxSize(200, 5), wxHORIZONTAL);
  auto* vertical = new UIScroll(frame, wxPoint(0, 40), wxSize(5, 120), wxVERTICAL);
  const int hBar = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, frame);
  const int vBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, frame);
  EXPECT_EQ(horizontal->GetSize().y, hBar + 3);
  EXPECT_EQ(vertical->GetSize().x, vBar + 2);
  vertical->SetVisibleLength(100);
  // Setting the visible length also drops the extra 2, so the strip is then exactly as wide as the
  // bar: with a bar of 15 the size goes from 17 by 120 to 15 by 100.
  EXPECT_EQ(vertical->GetSize(), wxSize(vBar, 100));
  frame->Destroy();
  qvtest::PumpEvents();
}

// A driver's print size leaves out its "same as the page size" option in a
// range's panel (the choice then writes by its text, not its place); the
// imposition cover's panel keeps it and takes the cover size's name.
class DriverMediaGui : public PromptingTest {
 protected:
  // Starts in driver mode with a description whose page size key is *ZQPrintSize. Both assertions
  // are preconditions: with another size key the tests below would look for a control that the
  // panel does not have.
  void SetUp() override {
    PromptingTest::SetUp();
    Start(sessiontest::kModeDriver, 1, true, "mixedmedia/driver_media.ppd");
    ASSERT_NE(M().GetMixedMediaInfo(), nullptr);
    ASSERT_EQ(M().GetPageSizeKey(), String(L"*ZQPrintSize"));
    AnswerBoxes();
  }
  // A control that is not a combo, or null, gives an empty list. Searching it finds nothing, so a
  // check that an item is absent needs another that some item is present.
  static wxArrayString Items(QVUIBase* control) {
    wxArrayString texts;
    if (auto* combo = dynamic_cast<QVUIComboBox*>(control)) combo->GetItemTexts(texts, 0);
    return texts;
  }
};

TEST_F(DriverMediaGui, ARangesPrintSizeOffersNoSameAsPaperSizeAndWritesTheSizeChosen) {
  QVMediaEntryOwner owner(kInstance);
  QVDlgMMPageRange dialog(kInstance, nullptr, &owner, false);
  dialog.Show();
  Pump();
  auto* size = dynamic_cast<QVUIPageSize*>(dialog.GetFrontPanel()->FindKeyControl(L"*ZQPrintSize", 0));
  ASSERT_NE(size, nullptr);
  const wxArrayString items = Items(size);
  EXPECT_EQ(items.Index("Same as Paper Size"), wxNOT_FOUND);
  // Shows that the list was really filled; the absence checked just above would also hold for an
  // empty one.
  ASSERT_NE(items.Index("Tabloid"), wxNOT_FOUND);
  ASSERT_NE(items.Index("A4"), wxNOT_FOUND);
  // The item after the one left out writes its own size, not its
  // neighbour's.
  for (const char* chosen : {"Tabloid", "A4", "Letter"}) {
    SCOPED_TRACE(chosen);
    // The row is looked up in the shown list, where one option has been left out. A choice that
    // wrote by place would be off by one for the rows after the gap, so the value written is
    // compared with the text picked.
    ASSERT_TRUE(Pick(size, items.Index(chosen)));
    EXPECT_EQ(Now(L"*ZQPrintSize"), String(chosen));
  }
  // Sizes set again stay without it.
  wxArrayString again = items;
  again.Insert("Same as Paper Size", 0);
  // The items are handed over with the unwanted option put back at the front, to show that the
  // choice filters each new list and not only the one it was built with.
  size->SetItems(again, false);
  EXPECT_EQ(Items(size).Index("Same as Paper Size"), wxNOT_FOUND);
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "range-driver", "printsize"));
  dialog.Hide();
}

TEST_F(DriverMediaGui, TheImpositionCoversSizeIsLabelledAsTheCoverSizeAndKeepsAllOptions) {
  QVMediaEntryOwner owner(kInstance);
  QVDlgContainer dialog(kInstance, nullptr, "cover");
  // The panel is placed in a plain container, which serves both as its parent window and as the
  // container of its controls. The kind passed is the imposition cover, which decides the label
  // and the options checked below.
  auto* panel = new QVUIMedia(kInstance, &dialog, &dialog, &owner, qvmedia::kImposeCover, false);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(panel, 0, wxEXPAND);
  dialog.SetSizerAndFit(sizer);
  dialog.Show();
  Pump();
  QVUIBase* size = panel->FindKeyControl(L"*ZQPrintSize", 0);
  ASSERT_NE(size, nullptr);
  ASSERT_NE(size->GetLabelWindow(), nullptr);
  // Compares the start of the label only, so that a colon or other ending does not matter. The
  // label window is asserted first because it is used here without a further test.
  EXPECT_TRUE(size->GetLabelWindow()->GetLabel().StartsWith("Cover Size")) << size->GetLabelWindow()->GetLabel();
  EXPECT_NE(Items(size).Index("Same as Paper Size"), wxNOT_FOUND);
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "media", "impose-cover-driver", "coversize"));
  dialog.Hide();
}

// ---- the booklet maker's body media --------------------------------------------------------

class BookletMediaGui : public PromptingTest {
 protected:
  // The description's media settings as the booklet's body media.
  void Open(int mode) {
    Start(mode, 1, false, "mixedmedia/session_media.ppd");
    // Adds the media settings to the list from which the body dialog takes its controls. It must
    // happen before the dialog is opened, and a key that the description does not have is passed
    // over.
    for (const wchar_t* key : {L"*PageSize", L"*ZQMediaType", L"*ZQDuplex", L"*ZQPCMID"})
      if (ZQControl* c = M().FindControl(key)) c->AppendListValue(L"ImposeMixedMedia");
    AnswerBoxes();
  }
  // Runs the body dialog with `step` inside it; its end.
  int RunBody(const std::function<void(QVDlgBMGlobalMedia*)>& step, KeyValuePairList& values) {
    // Written by the lambda when the modal call returns. InDialog runs that call to its end before
    // it answers, so the value is set by the time it is returned.
    int end = 0;
    const auto open = [&] { end = RunBookletMediaDialog(nullptr, kInstance, BookletMediaRequest(), values); };
    EXPECT_TRUE(InDialog<QVDlgBMGlobalMedia>(open, step));
    return end;
  }
  String ShownCustomLabel() {
    String shown;
    M().ValueToDisplay(M().GetPageSizeKey(), ZQControlInfo::GetCustomPageSizeOption(), shown);
    return shown;
  }
};

TEST_F(BookletMediaGui, OkLeavesTheChosenMediaAndPutsTheLabelBackCancelGivesTheMediaBack) {
  Open(sessiontest::kModeOPD);
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  config->m_customPageSize = L"612 1008";
  // Read with the size already remembered but no dialog open: remembering alone does not change
  // the label, so this is the one to expect back after each round.
  const String own = ShownCustomLabel();
  ASSERT_GE(M().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQMediaType", L"Plain"), 0);
  // A synthetic setting among the media: the custom size's units.
  const String units = M().GetCustomUnitsKey();
  ASSERT_TRUE(M().IsSyntheticSetting(units));
  M().FindControl(units)->AppendListValue(L"ImposeMixedMedia");
  // Cancel comes first and gives Plain back, so the OK round starts from Plain as well. After OK
  // the job stays on Gloss, and a Cancel round following it would return to Gloss instead.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // A new list for each round, so the Cancel round's empty result cannot be mixed up with values
    // that OK handed out.
    KeyValuePairList values;
    const int end = RunBody(
        [&](QVDlgBMGlobalMedia* dialog) {
          EXPECT_EQ(dialog->GetTitle(), "Media");
          EXPECT_EQ(ShownCustomLabel(), L"612.00 x 1008.00 Points") << "the remembered size labels the custom option";
          ASSERT_NE(dialog->FindControlForKeySide(units, false), nullptr);
          EXPECT_TRUE(M().GetOptionFlag(units)) << "the synthetic setting is flagged while open";
          QVUIBase* type = dialog->FindControlForKeySide(L"*ZQMediaType", false);
          ASSERT_NE(type, nullptr);
          auto* combo = dynamic_cast<QVUIComboBox*>(type);
          ASSERT_NE(combo, nullptr);
          EXPECT_EQ(combo->GetComboBox()->FindString("Preserve Document Setting"), wxNOT_FOUND)
              << "no preserve item outside the DW hosts";
          ASSERT_TRUE(PickKeyword(type, L"Gloss"));
          EXPECT_EQ(Now(L"*ZQMediaType"), L"Gloss");
          if (ok) EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "media", "bookletmedia", "changed"));
          wxButton* button = FindButton(dialog, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL);
          ASSERT_NE(button, nullptr);
          EXPECT_TRUE(button->IsEnabled()) << "a catalog without entries selects nothing";
          ASSERT_TRUE(qvtest::PressByKeys(button));
          qvtest::ClosesOrFails(dialog, ok ? "OK ends the dialog" : "Cancel ends the dialog");
        },
        values);
    EXPECT_EQ(end, ok ? ID_DIALOG_OK : ID_DIALOG_CANCEL);
    EXPECT_EQ(Now(L"*ZQMediaType"), ok ? String(L"Gloss") : String(L"Plain"));
    // OK hands the chosen media back in the list as well as leaving it in the job; after Cancel
    // the list has no value for the key.
    EXPECT_EQ(FindPairValue(values, L"*ZQMediaType"), ok ? String(L"Gloss") : String());
    EXPECT_EQ(ShownCustomLabel(), own) << "the custom option's label comes back after either button";
    EXPECT_FALSE(M().GetOptionFlag(units)) << "and the synthetic setting's flag is cleared";
  }
  config->m_customPageSize.clear();
}

TEST_F(BookletMediaGui, InTheDWHostEveryChoiceButSizeDuplexAndCatalogOffersPreserveDocumentSetting) {
  // The mode decides whether the preserve item is offered: the test above checks in the OPD mode
  // that it is absent.
  Open(sessiontest::kModeDW);
  ASSERT_GE(M().SetCurrentValue(L"*ZQMediaType", L"Plain"), 0);
  const String sizeKey = M().GetPageSizeKey();
  KeyValuePairList values;
  const int end = RunBody(
      [&](QVDlgBMGlobalMedia* dialog) {
        // Counts the choices that were really checked. Without it the loop would pass when every
        // control was skipped.
        int offered = 0;
        for (QVUIBase* c : dialog->GetSettingsContainer()->Controls()) {
          auto* combo = dynamic_cast<QVUIComboBox*>(c);
          // Controls that are not combos, or have no box of their own, cannot offer an item and
          // are skipped.
          if (!combo || !combo->GetComboBox()) continue;
          const String key = c->GetKey();
          // The page size, duplex and catalog get no item from the dialog.
          if (key == sizeKey || key == L"*ZQDuplex" || key == L"*ZQPCMID") continue;
          SCOPED_TRACE(std::string(key.utf8_str()));
          EXPECT_NE(combo->GetComboBox()->FindString("Preserve Document Setting"), wxNOT_FOUND);
          ++offered;
        }
        EXPECT_GE(offered, 1);
        auto* type = dynamic_cast<QVUIComboBox*>(dialog->FindControlForKeySide(L"*ZQMediaType", false));
        ASSERT_NE(type, nullptr);
        std::vector<CNComboBoxBase*> boxes;
        FindAll(type, boxes);
        // Counts the combo boxes inside the control's window: a second one would mean that the
        // item had been given a box beside the setting's own.
        EXPECT_EQ(boxes.size(), 1u) << "the item joins the choice's own box";
        ASSERT_TRUE(Pick(type, type->GetComboBox()->FindString("Preserve Document Setting")));
        // Picking the item empties the job's value at once. The last check of the test shows that
        // Plain is kept aside and comes back on Cancel.
        EXPECT_EQ(Now(L"*ZQMediaType"), String()) << "the preserve item stores no value";
        EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "media", "bookletmedia", "dw-preserve"));
        // Ends the dialog as Cancel would, which the end value below confirms. InDialog's guard
        // closes the dialog and fails the test if the key is not taken.
        qvtest::PressKey(WXK_ESCAPE);
      },
      values);
  EXPECT_EQ(end, ID_DIALOG_CANCEL);
  EXPECT_EQ(Now(L"*ZQMediaType"), L"Plain") << "Cancel gives the value back";
}
