// The mixed-media panel under a display over the mixed-media printer: a
// person adds page ranges with their own media, edits one, filters the list,
// types chapter starts and deletes the entries, with the keyboard and the
// mouse; the media dialogs are stand-ins that edit the entry as a dialog
// would. The session's media exports reach the same panel.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"
#include "quillset/ui/mixedmedia/QVUIBookletMixedMedia.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace uictest;

namespace mixedmediagui {

using qvtest::PressKey;
using qvtest::TypeText;

void Pump() {
  for (int i = 0; i < 5; ++i) qvtest::PumpEventsInAnyLoop();
}

class MixedMediaGui : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    previous = qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange,
                                    [this](const qvmm::DialogRequest& r) { return RangeDialog(r); });
  }
  void TearDown() override {
    qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, previous);
    frame.panel = nullptr;
    if (window) window->Destroy();
    qvtest::PumpEvents();
    ControlsTest::TearDown();
  }
  void Open(bool compact = false, int mode = sessiontest::kModeOPD) {
    Start(mode, 1, false, "mixedmedia/session_media.ppd");
    media = M().GetMixedMediaInfo();
    ASSERT_NE(media, nullptr);
    window = new wxFrame(nullptr, wxID_ANY, "mixed media", wxPoint(30, 30), wxSize(760, 520));
    panel = new QVUIMixedMedia(kInstance, window, L"KDMixedMedia", compact);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    window->SetSizer(sizer);
    frame.panel = panel;
    window->Show();
    window->Raise();
    Pump();
  }
  // The panel with its booklet sub-panel under it over the booklet printer,
  // an 8-page job.
  void OpenBooklet() {
    Start(sessiontest::kModeOPD, 1, false, "mixedmedia/booklet_media.ppd");
    media = M().GetMixedMediaInfo();
    ASSERT_NE(media, nullptr);
    M().SetCurrentValueOnly(L"*ZQRIPBooklet", L"WrapCoverBook");
    M().SetCurrentValueOnly(L"*ZQDuplex", L"False");
    M().SetCurrentValueOnly(L"*ZQBookCoverInType", L"TwoPageSpread");
    window = new wxFrame(nullptr, wxID_ANY, "booklet mixed media", wxPoint(30, 30), wxSize(760, 660));
    panel = new QVUIMixedMedia(kInstance, window, L"KDMixedMedia", false, true);
    booklet = panel->GetBookletPanel();
    ASSERT_NE(booklet, nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 0, wxEXPAND);
    sizer->Add(booklet, 1, wxEXPAND);
    window->SetSizer(sizer);
    frame.panel = panel;
    m_session->GetJobManager()->GetJob(0)->m_iOriginalNumPages = 8;
    panel->RefreshAll();
    window->Show();
    window->Raise();
    Relayout();
  }
  // The panel takes the height its rows need, as the main window gives it.
  void Relayout() {
    panel->SetMinSize(wxSize(-1, panel->GetSizer()->GetMinSize().GetHeight()));
    window->Layout();
    Pump();
  }
  bool Enabled(int id) {
    wxWindow* b = panel->GetButton(id);
    return b && b->IsEnabled();
  }
  QVUIBookletMixedMedia* booklet = nullptr;
  // The page-range dialog's stand-in: a new range gets the next queued text
  // and long-edge duplex; an edited one gets short-edge duplex. OK unless
  // the queue says "cancel".
  int RangeDialog(const qvmm::DialogRequest& r) {
    ++dialogs;
    lastRequest = r;
    if (r.entries.empty()) {
      if (texts.empty() || texts.front() == "cancel") {
        if (!texts.empty()) texts.pop_front();
        return ID_DIALOG_CANCEL;
      }
      std::vector<StringPair> settings = {StringPair(L"*ZQDuplex", L"LongEdge")};
      media->AddEntry(MMPageRange, settings, String(texts.front()), false, 1);
      texts.pop_front();
      return ID_DIALOG_OK;
    }
    for (int32_t index : r.entries) {
      std::vector<StringPair> settings = {StringPair(L"*ZQDuplex", L"False")};
      int32_t kind = 0;
      std::vector<StringPair> old;
      String text;
      media->GetEntry(index, kind, old, text, -1);
      media->UpdateEntry(index, settings, text, false, 1, true, -1);
    }
    return ID_DIALOG_OK;
  }
  wxButton* Button(int id) { return dynamic_cast<wxButton*>(panel->GetButton(id)); }
  // Presses the button from the keyboard: Tab to it, then Space.
  void Press(int id) {
    wxButton* b = Button(id);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->IsEnabled());
    ASSERT_TRUE(qvtest::PressByKeys(b));
    Pump();
  }
  void ClickAt(wxWindow* w, const wxPoint& local) {
    wxUIActionSimulator sim;
    sim.MouseMove(w->ClientToScreen(local));
    Pump();
    sim.MouseClick();
    Pump();
  }
  void ClickRow(long row) {
    wxRect rect;
    ASSERT_TRUE(panel->GetList()->GetItemRect(row, rect));
    ClickAt(panel->GetList(), wxPoint(rect.x + 20, rect.y + rect.height / 2));
  }
  std::string Cell(long row, int column) { return U(panel->GetList()->GetItemText(row, column)); }
  int Ranges() const {
    int n = 0;
    const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
    for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i) n += shared.GetEntryKind(i) == MMPageRange;
    return n;
  }
  int DuplexColumn() {
    for (int c = 0; c < panel->GetList()->GetColumnCount(); ++c) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT);
      panel->GetList()->GetColumn(c, item);
      if (item.GetText() == L"Duplex") return c;
    }
    return -1;
  }

  wxFrame* window = nullptr;
  QVUIMixedMedia* panel = nullptr;
  ZQMixedMediaInfo* media = nullptr;
  qvmm::DialogRunner previous;
  std::deque<std::string> texts;
  int dialogs = 0;
  qvmm::DialogRequest lastRequest;
};

TEST_F(MixedMediaGui, APersonAddsEditsFiltersAndDeletesPageRanges) {
  Open();
  EXPECT_EQ(panel->GetViewFlags(), 0x10 | 4 | 2 | 8 | 0x20 | 0x40);
  ASSERT_NE(Button(panel->GetDefineCoverID()), nullptr);
  EXPECT_EQ(U(Button(panel->GetNewRangeID())->GetLabel()), "New Page Range...");
  // Alt+E edits; no letter deletes.
  EXPECT_EQ(U(Button(panel->GetEditID())->GetLabel()), "&Edit...");
  EXPECT_EQ(U(Button(panel->GetDeleteID())->GetLabel()), "Delete");
  EXPECT_FALSE(Button(panel->GetEditID())->IsEnabled());
  EXPECT_FALSE(Button(panel->GetDeleteID())->IsEnabled());
  EXPECT_EQ(U(panel->GetEmptyText()), "Not defined");
  // The list itself shows it in its middle; no window of the panel does.
  EXPECT_EQ(U(panel->GetListEmptyText()), "Not defined");
  for (wxWindow* child : panel->GetChildren())
    if (auto* label = dynamic_cast<wxStaticText*>(child)) EXPECT_NE(U(label->GetLabel()), "Not defined");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "panel", "empty"));

  texts = {"1-3", "5", "cancel"};
  Press(panel->GetNewRangeID());
  Press(panel->GetNewRangeID());
  Press(panel->GetNewRangeID());  // cancelled: nothing added
  EXPECT_EQ(dialogs, 3);
  EXPECT_EQ(lastRequest.kind, MMPageRange);
  EXPECT_EQ(lastRequest.parent, window);
  ASSERT_EQ(panel->GetList()->GetItemCount(), 2);
  EXPECT_EQ(Ranges(), 2);
  const int duplex = DuplexColumn();
  ASSERT_GT(duplex, 0);
  EXPECT_EQ(Cell(0, 0), "1-3");
  EXPECT_EQ(Cell(1, 0), "5");
  EXPECT_EQ(Cell(0, duplex), "Long Edge");
  EXPECT_EQ(U(M().GetMixedMediaInfo()->IsMixedMediaInUse(-1) ? L"on" : L"off"), "on");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "panel", "two-ranges"));

  // A click selects the second range; Edit opens the dialog for it.
  ClickRow(1);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Button(panel->GetEditID())->IsEnabled(); }, 2000));
  EXPECT_TRUE(Button(panel->GetDeleteID())->IsEnabled());
  Press(panel->GetEditID());
  EXPECT_EQ(lastRequest.entries.size(), 1u);
  EXPECT_EQ(Cell(1, duplex), "Off");
  EXPECT_EQ(Cell(0, duplex), "Long Edge");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "panel", "edited"));

  // Unchecking Page Ranges hides them and unchecks All; All brings them back.
  wxCheckBox* ranges = panel->GetShowBox(qvmm::kShowRanges);
  ASSERT_NE(ranges, nullptr);
  ClickAt(ranges, wxPoint(8, ranges->GetSize().GetHeight() / 2));
  EXPECT_FALSE(ranges->GetValue());
  EXPECT_FALSE(panel->GetShowAllBox()->GetValue());
  EXPECT_EQ(panel->GetShowFilter(), 15 & ~qvmm::kShowRanges);
  EXPECT_EQ(panel->GetList()->GetItemCount(), 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "panel", "filtered"));
  wxCheckBox* all = panel->GetShowAllBox();
  ClickAt(all, wxPoint(8, all->GetSize().GetHeight() / 2));
  EXPECT_TRUE(ranges->GetValue());
  EXPECT_EQ(panel->GetList()->GetItemCount(), 2);

  // Both rows, then Delete: the model loses both, the buttons go grey.
  ClickRow(0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == panel->GetList(); }, 2000))
      << "the click gives the list the focus";
  PressKey(WXK_DOWN, wxMOD_SHIFT);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return panel->GetSelectedRows().size() == 2u; }, 2000));
  // Two ranges are deleted together but not edited together: the buttons
  // follow the key as soon as the list has handled it.
  Pump();
  EXPECT_FALSE(Button(panel->GetEditID())->IsEnabled());
  EXPECT_TRUE(Button(panel->GetDeleteID())->IsEnabled());
  Press(panel->GetDeleteID());
  EXPECT_EQ(Ranges(), 0);
  EXPECT_EQ(panel->GetList()->GetItemCount(), 0);
  EXPECT_FALSE(Button(panel->GetEditID())->IsEnabled());
  EXPECT_FALSE(Button(panel->GetDeleteID())->IsEnabled());
  EXPECT_EQ(U(panel->GetEmptyText()), "Not defined");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "panel", "deleted"));
}

// Without the blank-insert dialog the person is told so and nothing changes.
TEST_F(MixedMediaGui, AnActionWithoutItsDialogSaysItIsNotAvailable) {
  Open();
  const size_t before = prompts.size();
  Press(panel->GetNewInsertID());
  ASSERT_EQ(prompts.size(), before + 1);
  EXPECT_NE(prompts.back().find("not available"), std::string::npos) << prompts.back();
  String type;
  M().GetCurrentValue(L"*ZQMMInsType", type);
  EXPECT_EQ(U(type), "None");
  EXPECT_EQ(panel->GetList()->GetItemCount(), 0);
  EXPECT_FALSE(panel->IsBusy());
}

// A padding insert gets no row of its own; the entries after it keep theirs
// and each row still names its own entry.
TEST_F(MixedMediaGui, APaddingInsertIsLeftOutAndLaterEntriesStayListed) {
  Open();
  M().SetCurrentValue(L"*ZQMMInUse", L"True");
  media->AddEntry(MMPageRange, {StringPair(L"*ZQDuplex", L"LongEdge")}, L"1", false, 1);
  media->AddEntry(MMBlankInsert, {StringPair(L"*Padding", L"BackCover")}, L"2", false, 1);
  media->AddEntry(MMBlankInsert, {}, L"3", false, 1);
  media->AddEntry(MMPageRange, {StringPair(L"*ZQDuplex", L"False")}, L"8", false, 1);
  panel->RefreshAll();
  Pump();
  ASSERT_EQ(panel->GetList()->GetItemCount(), 3);
  std::vector<std::string> texts;
  for (long row = 0; row < 3; ++row) {
    texts.push_back(Cell(row, 0));
    int32_t kind = 0;
    std::vector<StringPair> settings;
    String text;
    ASSERT_TRUE(media->GetEntry(static_cast<int32_t>(panel->GetList()->GetItemData(row)), kind, settings, text, -1));
    EXPECT_NE(FindPairValue(KeyValuePairList(settings.begin(), settings.end()), L"*Padding"), L"BackCover");
  }
  EXPECT_EQ(texts.back(), "8");
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "panel", "padding"));
}

TEST_F(MixedMediaGui, ChapterStartsTakeDigitsAndCommasOnly) {
  Open();
  auto* chapters = dynamic_cast<wxTextCtrl*>(panel->FindWindow(panel->GetChapterTextID()));
  ASSERT_NE(chapters, nullptr);
  EXPECT_NE(panel->FindWindow(panel->GetChapterTextID() + 1), nullptr) << "the SubsetFinishing box follows";
  ASSERT_TRUE(qvtest::FocusWithKeyboard(chapters));
  Pump();
  TypeText("1,a;3 ,7");
  Pump();
  EXPECT_EQ(U(chapters->GetValue()), "1,3,7");
  PressKey(WXK_RETURN);
  Pump();
  String text;
  media->GetChapterText(text);
  EXPECT_EQ(U(text), "1,3,7");
  auto* subset = dynamic_cast<wxCheckBox*>(panel->FindWindow(panel->GetChapterTextID() + 1));
  ASSERT_NE(subset, nullptr);
  EXPECT_TRUE(subset->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "panel", "chapters"));
}

TEST_F(MixedMediaGui, ColumnWidthsOutliveThePanelAndPlacementIsRemembered) {
  Open();
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  ASSERT_GE(panel->GetList()->GetColumnCount(), 2);
  EXPECT_EQ(panel->GetList()->GetColumnWidth(1), 80) << "no stored widths: 80 a column";
  ASSERT_TRUE(qvtest::DragColumnEdge(panel->GetList(), 1, 123));
  const int columns = panel->GetList()->GetColumnCount();

  wxPoint at;
  wxSize size;
  EXPECT_FALSE(panel->GetPlacement(at, size));
  panel->SetPlacement(wxPoint(0, 0), wxSize(0, 7));
  EXPECT_TRUE(panel->GetPlacement(at, size));
  EXPECT_EQ(size, wxSize(0, 7));

  // The window goes: its panel stores the widths; the next panel takes them.
  frame.panel = nullptr;
  window->Destroy();
  window = nullptr;
  qvtest::PumpEvents();
  ASSERT_EQ(int(config->m_mixedMediaHeaderWidths.size()), columns);
  EXPECT_EQ(config->m_mixedMediaHeaderWidths[1], 123);
  window = new wxFrame(nullptr, wxID_ANY, "mixed media", wxPoint(30, 30), wxSize(760, 520));
  panel = new QVUIMixedMedia(kInstance, window, L"KDMixedMedia", false);
  EXPECT_EQ(panel->GetList()->GetColumnWidth(1), 123);
  EXPECT_EQ(panel->GetList()->GetColumnWidth(0), config->m_mixedMediaHeaderWidths[0]);
  // A compact panel leaves the stored widths alone.
  auto* compact = new QVUIMixedMedia(kInstance, window, String(), true);
  compact->GetList()->SetColumnWidth(1, 40);
  compact->Destroy();
  EXPECT_EQ(config->m_mixedMediaHeaderWidths[1], 123);
}

// A panel made while a setting is edited from the summary: the header row
// with the in-use control (a VP host), no Show row and no booklet strip; it
// starts with the main panel's filter and column widths, hands its
// widths back and stores none of its own (the fixture's server lists no tab
// fonts, so the font arrays are not followed here); a cancel puts the in-use key's
// lock and shown states back.
TEST_F(MixedMediaGui, APanelEditedFromTheSummaryStartsFromTheMainPanel) {
  Open(false, sessiontest::kModeVP);
  QVUIConfig* config = m_session->GetUIConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(panel->GetInUseControl(), nullptr) << "the main window's panel has no header row";
  ASSERT_NE(panel->GetShowBox(qvmm::kShowRanges), nullptr);
  // Ranges off: the main panel's filter changes.
  ASSERT_TRUE(qvtest::PressByKeys(panel->GetShowBox(qvmm::kShowRanges)));
  Pump();
  const int mainFilter = panel->GetShowFilter();
  EXPECT_EQ(mainFilter & qvmm::kShowRanges, 0);
  ASSERT_TRUE(qvtest::DragColumnEdge(panel->GetList(), 1, 111));
  const std::vector<int32_t> stored = config->m_mixedMediaHeaderWidths;

  config->m_bSummaryEdit = true;
  auto* popup = new wxFrame(window, wxID_ANY, "summary edit", wxPoint(60, 60), wxSize(760, 420));
  auto* edit = new QVUIMixedMedia(kInstance, popup, L"KDMixedMedia", false, true);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(edit, 1, wxEXPAND);
  popup->SetSizer(sizer);
  popup->Show();
  Pump();
  EXPECT_EQ(edit->GetViewFlags() & 0x05, 0x01) << "the header row, not the Show row";
  EXPECT_EQ(edit->GetShowAllBox(), nullptr);
  EXPECT_EQ(edit->GetBookletPanel(), nullptr) << "no booklet strip while edited from the summary";
  EXPECT_EQ(edit->GetShowFilter(), mainFilter);
  EXPECT_EQ(edit->GetList()->GetColumnWidth(1), 111);
  auto* title = dynamic_cast<wxStaticText*>(edit->FindWindow(L"staticText"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(U(title->GetLabel()), "Mixed Media");
  EXPECT_TRUE(title->GetFont().GetWeight() == wxFONTWEIGHT_BOLD);
  EXPECT_NE(edit->FindWindow(L"staticBitmap"), nullptr);
  QVUIBaseControl* inUse = edit->GetInUseControl();
  ASSERT_NE(inUse, nullptr) << "a VP host shows the in-use control";
  EXPECT_GE(inUse->GetSize().GetWidth(), 16);
  EXPECT_TRUE(qvtest::CheckLayout(popup));
  EXPECT_TRUE(qvtest::SaveScreenshot(popup, "mixedmedia", "panel", "summary-edit"));

  // Opened unlocked and shown; the edit locks and hides the key, then cancels.
  edit->SaveInUseState();
  M().SetLocked(L"*ZQMMInUse", true);
  M().SetShown(L"*ZQMMInUse", false);
  edit->RestoreInUseState();
  bool locked = true, shown = false;
  M().IsLocked(L"*ZQMMInUse", locked);
  M().IsShown(L"*ZQMMInUse", shown);
  EXPECT_FALSE(locked);
  EXPECT_TRUE(shown);

  ASSERT_TRUE(qvtest::DragColumnEdge(edit->GetList(), 1, 77));
  edit->CopyStateToMainPanel();
  EXPECT_EQ(panel->GetList()->GetColumnWidth(1), 77);
  popup->Destroy();
  qvtest::PumpEvents();
  config->m_bSummaryEdit = false;
  EXPECT_EQ(config->m_mixedMediaHeaderWidths, stored) << "a summary edit stores no widths";

  // Without a main window's panel the edit starts from the stored widths.
  frame.panel = nullptr;
  config->m_bSummaryEdit = true;
  auto* alone = new QVUIMixedMedia(kInstance, window, String(), false);
  EXPECT_EQ(alone->GetShowFilter() & qvmm::kShowRanges, qvmm::kShowRanges);
  alone->CopyStateToMainPanel();
  alone->Destroy();
  config->m_bSummaryEdit = false;
  frame.panel = panel;
}

// The tool tip a host asks for: an entry's settings described with the
// extra text under the duplex label; a tab's settings lead with its cut
// count and leave out its coordinates and tab numbers; entry 0 describes the
// job's geometry keys; an entry that does not exist gives none.
TEST_F(MixedMediaGui, AnEntrysToolTipDescribesItsSettings) {
  Open();
  ASSERT_GE(media->AddEntry(MMPageRange, {StringPair(L"*ZQMediaType", L"Gloss")}, L"1-3", false, 1), 0);
  ASSERT_GE(media->AddEntry(MMTabInsert,
                            {StringPair(L"*Coord", L"1 2"), StringPair(L"*TabNum", L"3"),
                             StringPair(L"*ZQMediaType", L"Gloss")},
                            L"4", false, 1),
            0);
  int32_t range = -1, tab = -1;
  for (int32_t i = 0; i < 8; ++i) {
    int32_t kind = 0;
    std::vector<StringPair> values;
    String text;
    if (!media->GetEntry(i, kind, values, text, -1)) break;
    if (kind == MMPageRange) range = i;
    if (kind == MMTabInsert) tab = i;
  }
  ASSERT_GE(range, 0);
  ASSERT_GE(tab, 0);
  PageGeometry geometry(kInstance);
  std::vector<StringPair> settings;
  ASSERT_TRUE(geometry.CollectToolTipSettings(tab + 1, settings));
  ASSERT_FALSE(settings.empty());
  EXPECT_EQ(settings.front().key, L"TotalCuts");
  EXPECT_EQ(settings.front().value, IntToString(media->GetSettings()->GetTabCutCount(-1)));
  for (const StringPair& p : settings) {
    EXPECT_NE(p.key, L"*Coord");
    EXPECT_NE(p.key, L"*TabNum");
  }
  EXPECT_EQ(FindPairValue(settings, L"*ZQMediaType"), L"Gloss");

  String tip, gloss, duplex;
  M().ValueToDisplay(L"*ZQMediaType", L"Gloss", gloss);
  m_session->GetKeyDisplayName(L"*ZQDuplex", duplex);
  ASSERT_FALSE(gloss.empty());
  ASSERT_TRUE(geometry.BuildToolTip(window, range + 1, L"Long Edge", tip));
  EXPECT_TRUE(tip.Contains(gloss)) << tip;
  EXPECT_TRUE(tip.Contains(L"Long Edge")) << tip;
  EXPECT_TRUE(tip.Contains(duplex)) << tip;
  EXPECT_TRUE(geometry.BuildToolTip(window, 0, String(), tip));
  EXPECT_FALSE(tip.empty()) << "the job's geometry keys";
  EXPECT_FALSE(geometry.BuildToolTip(window, 99, String(), tip));
  EXPECT_FALSE(geometry.BuildToolTip(nullptr, range + 1, String(), tip));
}

TEST_F(MixedMediaGui, ACompactPanelShowsRangesWithNewEditAndDeleteOnly) {
  Open(true);
  EXPECT_EQ(panel->GetViewFlags(), 0x10);
  EXPECT_EQ(panel->GetShowFilter(), qvmm::kShowRanges);
  EXPECT_EQ(panel->GetDefineCoverID(), -1);
  EXPECT_EQ(panel->GetNewInsertID(), -1);
  EXPECT_EQ(panel->GetNewTabID(), -1);
  EXPECT_EQ(panel->GetChapterTextID(), -1);
  EXPECT_EQ(panel->GetShowAllBox(), nullptr);
  EXPECT_NE(Button(panel->GetNewRangeID()), nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "panel", "compact"));
}

// The exports' dialogs run on the main window's panel: a new range comes
// back with its id, a cancel is reported, and without a dialog or a window
// nothing is opened and the out values stay.
TEST_F(MixedMediaGui, TheSessionsMediaDialogsReportConfirmedAndCancelled) {
  Open();
  QVUISession& s = *m_session;
  texts = {"7", "cancel"};
  int32_t id = -1, cancelled = -5;
  ASSERT_TRUE(s.OpenPageMediaUI(nullptr, &id, &cancelled));
  EXPECT_EQ(cancelled, 0);
  ASSERT_GE(id, 0);
  EXPECT_GE(media->GetSettings()->FindEntryIndex(id, -1), 0);
  EXPECT_EQ(panel->GetList()->GetItemCount(), 1);
  int32_t again = -1;
  ASSERT_TRUE(s.OpenPageMediaUI(nullptr, &again, &cancelled));
  EXPECT_EQ(cancelled, 1);
  // Editing by id opens the dialog for that entry.
  ASSERT_TRUE(s.OpenPageMediaUI(nullptr, &id, &cancelled));
  ASSERT_EQ(lastRequest.entries.size(), 1u);
  EXPECT_EQ(lastRequest.entries[0], media->GetSettings()->FindEntryIndex(id, -1));

  // No blank-insert dialog is installed: not opened, outs untouched.
  int32_t blank = -1;
  cancelled = -5;
  EXPECT_FALSE(s.OpenBlankMediaUI(nullptr, &blank, &cancelled));
  EXPECT_EQ(cancelled, -5);
  EXPECT_EQ(blank, -1);
  EXPECT_FALSE(s.OpenTabMediaUI(nullptr, &cancelled));
  EXPECT_FALSE(s.OpenTabAttributeUI(nullptr, nullptr, &cancelled));
  const int32_t negative[] = {-1};
  EXPECT_FALSE(s.OpenTabAttributeUI(nullptr, negative, &cancelled));
  EXPECT_EQ(cancelled, -5);

  // Covers through the panel, and the ranges the host adds.
  EXPECT_TRUE(s.SetCoversDefined(1, 2));
  int32_t front = 0, back = 0;
  EXPECT_TRUE(s.GetCoversDefined(&front, &back));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 2);
  const String page = L"Page", range = L"9-10";
  int32_t record[] = {1, 0};
  EXPECT_TRUE(s.AddMediaRanges(&page, &range, record));
  const int32_t bad[] = {-2, 0};
  EXPECT_FALSE(s.AddMediaRanges(&page, &range, const_cast<int32_t*>(bad)));
  QVChar16* text = nullptr;
  EXPECT_TRUE(s.GetMMRangeString(std::vector<int32_t>{1, 2, 3, 5}.data(), 4, 0, &text));
  EXPECT_EQ(sessiontest::TakeText(text), "1-3,5");

  // The window gone: every export fails and writes nothing.
  frame.panel = nullptr;
  id = -1;
  cancelled = -5;
  EXPECT_FALSE(s.OpenPageMediaUI(nullptr, &id, &cancelled));
  EXPECT_FALSE(s.SetCoversOn(true));
  EXPECT_FALSE(s.GetCoversDefined(&front, &back));
  EXPECT_FALSE(s.AddMediaRanges(&page, &range, nullptr));
  EXPECT_EQ(cancelled, -5);
  EXPECT_EQ(id, -1);
}

}  // namespace mixedmediagui

namespace mixedmediagui {

// The booklet maker's panel: while the job is a one-job wrap-cover booklet
// the strip shows the entries (a new range made from the strip's own button,
// an insert at two positions), setting changes reach it, and the panel's
// cover, tab and Show rows step aside; they come back when it is not.
TEST_F(MixedMediaGui, TheBookletStripFollowsTheEntriesWhileTheJobIsAWrapCoverBooklet) {
  OpenBooklet();
  BookletSheetMap& map = booklet->Map();
  ASSERT_TRUE(panel->IsEditorOpen());
  EXPECT_TRUE(booklet->IsShown());
  EXPECT_TRUE(Enabled(panel->GetNewRangeID()));
  EXPECT_TRUE(Enabled(panel->GetNewInsertID()));
  EXPECT_FALSE(Enabled(panel->GetDefineCoverID()));
  EXPECT_FALSE(Enabled(panel->GetNewTabID()));
  ASSERT_NE(panel->GetShowBox(qvmm::kShowCovers), nullptr);
  EXPECT_FALSE(panel->GetShowBox(qvmm::kShowCovers)->IsShown());
  EXPECT_FALSE(panel->GetShowAllBox()->IsShown());
  EXPECT_FALSE(panel->FindWindow(L"Chapters")->IsShown());
  EXPECT_EQ(map.sidesPerSheet, 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "bookletpanel", "active"));

  // The strip's New Page Range, from the keyboard, runs the panel's dialog;
  // the long-edge range prints other-sided than the one-sided job.
  texts = {"2-3"};
  ASSERT_TRUE(qvtest::PressByKeys(booklet->GetActionButton(0)));
  Pump();
  ASSERT_EQ(dialogs, 1);
  EXPECT_EQ(lastRequest.kind, MMPageRange);
  ASSERT_EQ(panel->GetList()->GetItemCount(), 1);
  EXPECT_EQ(map.mediaRanges, (std::vector<BookletSheetMap::Range>{{2, 3}}));
  EXPECT_EQ(map.otherSidedRanges, (std::vector<BookletSheetMap::Range>{{2, 3}}));
  EXPECT_FALSE(Enabled(panel->GetDefineCoverID())) << "the dialog's end keeps the booklet's buttons";

  // The strip's Edit and Delete follow the panel's selection.
  panel->GetList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !booklet->GetActionButton(3)->IsEnabled(); }, 2000));
  EXPECT_FALSE(booklet->GetActionButton(2)->IsEnabled());
  panel->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return booklet->GetActionButton(2)->IsEnabled(); }, 2000));
  EXPECT_TRUE(booklet->GetActionButton(3)->IsEnabled());

  // One blank insert before pages 5 and 7: two insert texts of one entry.
  ASSERT_EQ(media->AddEntry(MMBlankInsert, {StringPair(L"*ZQMediaType", L"Gloss")}, L"5,7", true, 1), 0);
  panel->RefreshAll();
  Pump();
  EXPECT_EQ(map.insertPositions.size(), 2u);
  ASSERT_EQ(map.entryFirstText.size(), 2u) << "a range row and an insert row";
  const int sheets = map.sheetCount;
  Pump();
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "bookletpanel", "range-and-insert"));

  // Long-edge duplex for the job: two sides a sheet, and the range now has
  // the job's own settings.
  // It reaches the strip through the container's per-key refresh, as a tab
  // page passes a changed key on.
  M().SetCurrentValueOnly(L"*ZQDuplex", L"LongEdge");
  static_cast<QVUIContainer*>(panel)->RefreshControlForKey(L"*ZQDuplex", nullptr);
  EXPECT_EQ(map.sidesPerSheet, 2);
  EXPECT_TRUE(map.mediaRanges.empty());
  EXPECT_LT(map.sheetCount, sheets);

  // Not a booklet: the strip goes, the panel's rows and buttons return, and
  // setting changes no longer reach the strip.
  M().SetCurrentValueOnly(L"*ZQRIPBooklet", L"None");
  panel->RefreshAll();
  Relayout();
  EXPECT_FALSE(panel->IsEditorOpen());
  EXPECT_FALSE(booklet->IsShown());
  EXPECT_TRUE(Enabled(panel->GetDefineCoverID()));
  EXPECT_TRUE(panel->GetShowBox(qvmm::kShowCovers)->IsShown());
  EXPECT_TRUE(panel->FindWindow(L"Chapters")->IsShown());
  M().SetCurrentValueOnly(L"*ZQDuplex", L"False");
  panel->RefreshBookletForKey(L"*ZQDuplex");
  EXPECT_EQ(map.sidesPerSheet, 2);
  EXPECT_FALSE(panel->SyncBookletRanges());
  EXPECT_TRUE(qvtest::SaveScreenshot(window, "mixedmedia", "bookletpanel", "inactive"));

  // A booklet again: the container's refresh of every control, as a tab page
  // passes it on, brings the strip back.
  M().SetCurrentValueOnly(L"*ZQRIPBooklet", L"WrapCoverBook");
  static_cast<QVUIContainer*>(panel)->RefreshAllControls();
  Relayout();
  EXPECT_TRUE(panel->IsEditorOpen());
  EXPECT_TRUE(booklet->IsShown());
  EXPECT_FALSE(Enabled(panel->GetDefineCoverID()));
}

}  // namespace mixedmediagui

namespace mixedmediagui {

// The header its creator gives the booklet sub-panel: its arrow's state.
class StubHeader : public wxPanel, public QVContainerHeader {
 public:
  explicit StubHeader(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 16)) {}
  void SetHeaderExpanded(bool on, const wxColour& colour) override {
    expanded = on;
    arrowColour = colour;
  }
  bool expanded = true;
  wxColour arrowColour;
};

// Collapsing the panel takes the strip and its header away; expanding brings
// them back as the strip's own state says.
TEST_F(MixedMediaGui, CollapsingThePanelHidesTheBookletStripAndItsHeader) {
  OpenBooklet();
  auto* header = new StubHeader(window);
  window->GetSizer()->Insert(1, header, 0);
  booklet->SetHeader(header);
  panel->UpdateBookletModeControls();
  ASSERT_TRUE(booklet->IsShown());
  EXPECT_TRUE(header->IsShown());
  EXPECT_TRUE(header->expanded);

  QVUIContainer* container = panel;
  EXPECT_FALSE(container->ToggleExpanded());
  EXPECT_FALSE(booklet->IsShown());
  EXPECT_FALSE(header->IsShown());
  EXPECT_FALSE(header->expanded);
  EXPECT_EQ(header->arrowColour, wxColour(100, 100, 100));

  EXPECT_TRUE(container->ToggleExpanded());
  EXPECT_TRUE(booklet->IsShown());
  EXPECT_TRUE(header->IsShown());
  EXPECT_TRUE(header->expanded);

  // The strip collapsed by its own header: the header comes back, closed.
  booklet->ToggleExpanded();
  container->ToggleExpanded();
  container->ToggleExpanded();
  EXPECT_TRUE(header->IsShown());
  EXPECT_FALSE(header->expanded);
  EXPECT_FALSE(booklet->IsShown());

  // No longer a wrap-cover booklet (before the panel refreshes): no strip,
  // whatever the panel's state.
  booklet->ToggleExpanded();
  M().SetCurrentValueOnly(L"*ZQRIPBooklet", L"None");
  container->ToggleExpanded();
  container->ToggleExpanded();
  EXPECT_FALSE(booklet->IsShown());
  EXPECT_FALSE(header->IsShown());
}

// The entries as a screen reader reads them, over the bus: the list a
// person reaches by Tab is named Mixed Media and tells a row per entry, by
// its range and its cells; Up from the new last entry selects the first,
// which the reader hears and reads as selected. Alt+L, once the Delete
// button's letter, deletes nothing.
TEST_F(MixedMediaGui, AReaderReadsTheEntriesAndNoLetterDeletesThem) {
  Open();
  texts = {"1-3", "5"};
  Press(panel->GetNewRangeID());
  Press(panel->GetNewRangeID());
  ASSERT_EQ(panel->GetList()->GetItemCount(), 2);
  ASSERT_TRUE(qvtest::FocusWithKeyboard(panel->GetList()));
  const std::vector<qvtest::ReaderEvent> heard = qvtest::ListenOverTheBus([] { PressKey(WXK_UP); });
  ASSERT_TRUE(qvtest::PumpUntil([&] { return panel->GetSelectedRows() == std::vector<int32_t>{0}; }, 2000));
  Pump();
  const int chosen = 0;
  const wxString range = "1-3";
  std::vector<wxString> active;
  for (const qvtest::ReaderEvent& e : heard)
    if (e.type == "object:active-descendant-changed" && e.name == "Mixed Media") active.push_back(e.about);
  ASSERT_FALSE(active.empty()) << "the reader hears the row the key reaches";
  EXPECT_TRUE(active.back().StartsWith(range)) << active.back();
  const std::vector<qvtest::ReaderObject> all = qvtest::ReadWindowOverTheBus(window);
  std::vector<const qvtest::ReaderObject*> rows;
  int depth = -1;
  for (const qvtest::ReaderObject& o : all) {
    if (o.role == "list" && o.name == "Mixed Media" && o.Has("focused"))
      depth = o.depth;
    else if (depth >= 0 && o.depth <= depth)
      depth = -1;
    else if (depth >= 0 && o.depth == depth + 1)
      rows.push_back(&o);
  }
  ASSERT_EQ(rows.size(), 2u) << "the focused Mixed Media list's rows";
  EXPECT_TRUE(rows[0]->name.StartsWith("1-3") && rows[0]->name.Contains("Duplex: Long Edge")) << rows[0]->name;
  EXPECT_TRUE(rows[1]->name.StartsWith("5")) << rows[1]->name;
  for (int r = 0; r < 2; ++r) EXPECT_EQ(rows[std::size_t(r)]->Has("selected"), r == chosen) << "row " << r;
  PressKey('L', wxMOD_ALT);
  Pump();
  EXPECT_EQ(Ranges(), 2);
  EXPECT_EQ(panel->GetList()->GetItemCount(), 2);
}

}  // namespace mixedmediagui

namespace mixedmediagui {

// The booklet maker's panel on a job that is no wrap-cover booklet, after the
// host adds an entry through the session's exports: a full refresh (values,
// then every control, as a tab page passes them on) leaves the buttons as the
// entries give them, and a panel built on that job starts the same way. A tab
// set keeps New Tab off (one a job); a range or an insert leaves it on.
struct HostAdd {
  const wchar_t* type;
  const wchar_t* range;
  bool newTab;
};
void PrintTo(const HostAdd& a, std::ostream* os) { *os << wxString(a.type).utf8_str() << " " << wxString(a.range).utf8_str(); }

class BookletPanelAfterHostAdd : public MixedMediaGui, public ::testing::WithParamInterface<HostAdd> {
 protected:
  // Define Cover, New Page Range, New Insert, New Tab, Edit, Delete as a
  // person sees them (a button on a disabled panel is off).
  static std::vector<bool> Buttons(QVUIMixedMedia* p) {
    std::vector<bool> on;
    for (int id : {p->GetDefineCoverID(), p->GetNewRangeID(), p->GetNewInsertID(), p->GetNewTabID(), p->GetEditID(),
                   p->GetDeleteID()}) {
      wxWindow* b = p->GetButton(id);
      on.push_back(b && b->IsEnabled());
    }
    return on;
  }
};

TEST_P(BookletPanelAfterHostAdd, AFullRefreshGivesTheButtonsTheStateOfAFreshPanel) {
  OpenBooklet();
  ASSERT_NE(panel->GetNewTabID(), -1);
  M().SetCurrentValueOnly(L"*ZQRIPBooklet", L"None");
  panel->RefreshAll();
  Relayout();
  ASSERT_FALSE(panel->IsEditorOpen());
  const std::vector<bool> all = {true, true, true, true, false, false};
  ASSERT_EQ(Buttons(panel), all);

  const String type = GetParam().type, range = GetParam().range;
  int32_t record[] = {1, -1};
  ASSERT_TRUE(m_session->AddMediaRanges(&type, &range, record));
  ASSERT_GE(record[1], 0);
  Pump();
  std::vector<bool> expected = all;
  expected[3] = GetParam().newTab;
  EXPECT_EQ(Buttons(panel), expected) << "as the host's add left them";

  panel->RefreshAll();
  static_cast<QVUIContainer*>(panel)->RefreshAllControls();
  Pump();
  EXPECT_EQ(Buttons(panel), expected) << "refreshed in full";

  auto* fresh = new QVUIMixedMedia(kInstance, window, L"KDMixedMedia", false, true);
  window->GetSizer()->Add(fresh, 0, wxEXPAND);
  Relayout();
  EXPECT_EQ(Buttons(fresh), expected) << "built on the same job";
  fresh->RefreshAll();
  static_cast<QVUIContainer*>(fresh)->RefreshAllControls();
  Pump();
  EXPECT_EQ(Buttons(fresh), expected) << "built, then refreshed";
}

INSTANTIATE_TEST_SUITE_P(Entries, BookletPanelAfterHostAdd,
                         ::testing::Values(HostAdd{L"TabPage", L"3", false}, HostAdd{L"Page", L"3-4", true},
                                           HostAdd{L"Blank", L"5", true}),
                         [](const ::testing::TestParamInfo<HostAdd>& info) {
                           return std::string(wxString(info.param.type).utf8_str());
                         });

}  // namespace mixedmediagui
