// The main window over a job as the simulated demo server hands it in (no
// values seeded): every field shows the job's or the description's value,
// and a person moves from tab to tab by clicks without a refusal.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/window.h>

#include "tests/support/RoadEnv.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "framework/DialogResult.h"
#include "quillset/ui/mainwindow/FrameIds.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "quillset/ui/mainwindow/SummaryPrint.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/ui/tabs/QVDetailsTab.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/WindowChecks.h"

namespace serverroad {

// The server road's tests under their suite's name.
using ServerRoadWindow = qvtest::RoadEnv;

namespace {

// The processor's workers poll every millisecond in this program.
const ::testing::Environment* const kRoadQuickProcessor =
    ::testing::AddGlobalTestEnvironment(new sdmtest::QuickProcessor);

bool RoadOneTextKind(int kind) {
  switch (kind) {
    case qvui::kKindCombo:
    case qvui::kKindCheckBox:
    case qvui::kKindRadio:
    case qvui::kKindSpin:
    case qvui::kKindFloatSpin:
    case qvui::kKindUnitSize:
    case qvui::kKindEditText:
      return true;
    default:
      return false;
  }
}

// Shown setting-bound fields under `root` whose setting has a default in the
// description but which show nothing.
void CollectEmptyFields(wxWindow* root, wxString& faults) {
  for (wxWindow* child : root->GetChildren()) {
    if (child->IsTopLevel() || !child->IsShown()) continue;
    auto* control = dynamic_cast<QVUIBase*>(child);
    if (control && !control->GetKey().empty() && RoadOneTextKind(control->GetControlKind()) &&
        control->IsShownOnScreen() && control->IsKeyShown() && control->GetModel()) {
      String initial;
      control->GetModel()->GetPPDDefault(control->GetKey(), initial);
      wxString text;
      control->GetValueText(text);
      if (!initial.empty() && !IsEmptyString(initial) && text.empty())
        faults += wxString(control->GetKey()) + " shows nothing (the description gives \"" + wxString(initial) + "\")\n";
    }
    CollectEmptyFields(child, faults);
  }
}

::testing::AssertionResult EveryFieldShowsAValue(wxWindow* root) {
  wxString faults;
  CollectEmptyFields(root, faults);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.utf8_str().data();
}

}  // namespace

struct RoadHost {
  int mode;
  const char* name;
  const char* address;
  bool job;
};

class ServerRoadHosts : public ServerRoadWindow, public ::testing::WithParamInterface<RoadHost> {};

// The Driver host and the OPD host over the job "1001", which carries only
// its id, format and title, and the Driver host with no job handed in (as
// QV1_1OpenUI opens it with no QV1_1SetJobKeyValues).
TEST_P(ServerRoadHosts, AHandedInJobShowsItsValuesOnEveryTabAndTheTabsOpenByClicks) {
  const RoadHost& c = GetParam();
  handJobIn = c.job;
  ASSERT_TRUE(StartServerRoad(c.address));
  EXPECT_EQ(m_server->Jobs().empty(), !c.job);
  ASSERT_EQ(OpenFrame(c.mode), ID_DIALOG_OK);
  ASSERT_NE(frame, nullptr);
  ShowAt(wxSize(750, 640));
  // What the job does not carry comes from the description.
  EXPECT_EQ(Now(L"*num copies"), L"1");
  EXPECT_EQ(Now(L"*ZQDuplex"), L"None");
  EXPECT_EQ(Now(L"*PageSize"), L"Letter");
  for (int i = 0; i < frame->GetTabCount(); ++i) {
    const std::string tab(frame->GetPage(i)->GetGroupName().utf8_str());
    if (i != frame->GetCurrentTab()) ClickTab(i);
    ASSERT_EQ(frame->GetCurrentTab(), i) << tab << ": " << ::testing::PrintToString(screen->texts);
    EXPECT_TRUE(screen->texts.empty()) << tab << ": " << ::testing::PrintToString(screen->texts);
    screen->texts.clear();
    // The printer tab writes nothing a Reset could put back: Update alone.
    if (tab == "KDPrinterStatus") {
      EXPECT_EQ(frame->GetPage(i)->FindWindow(kIdResetTab), nullptr);
      std::vector<wxString> buttons;
      for (wxWindow* child : frame->GetPage(i)->GetHeader()->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child)) buttons.push_back(button->GetLabelText());
      EXPECT_EQ(buttons, std::vector<wxString>{"Update"});
    }
    EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetPage(i))) << tab;
    EXPECT_TRUE(EveryFieldShowsAValue(frame->GetPage(i))) << tab;
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", wxString("serverroad-") + c.name + "-" + tab, "normal"));
  }
}

INSTANTIATE_TEST_SUITE_P(Hosts, ServerRoadHosts,
                         ::testing::Values(RoadHost{3, "driver", "192.168.10.171", true}, RoadHost{1, "opd", "192.168.10.172", true},
                                           RoadHost{3, "driver_nojob", "192.168.10.179", false}),
                         [](const ::testing::TestParamInfo<RoadHost>& info) { return std::string(info.param.name); });

namespace {

wxString ButtonLabel(wxWindow* within, int id) {
  auto* button = within ? dynamic_cast<wxButton*>(within->FindWindow(id)) : nullptr;
  return button ? button->GetLabel() : wxString("(none)");
}

bool Shown(ZQControlInfo& model, const wchar_t* key) {
  bool shown = true;
  model.IsShown(key, shown);
  return shown;
}

}  // namespace

// The customisation host (host mode 12) over the handed-in job with its
// duplex hidden: the duplex keeps its control with the show icon off and is
// shown again by its icon; Hide All and Lock All reach every tab, a tab
// first opened after Hide All has its controls, Show All gives them back,
// and OK after Hide All and one Show Tab hands the host the hidden tabs.
TEST_F(ServerRoadWindow, TheCustomisationHostKeepsHiddenSettingsAndHideAllReachesEveryTab) {
  ASSERT_TRUE(StartServerRoad("192.168.10.173"));
  HandInHiddenKeys({"ZQDuplex"});
  PrepareRoadSession(12);
  EXPECT_FALSE(Shown(M(), L"*ZQDuplex"));
  std::vector<std::string> tabbed;  // the tabs with the Lock Tab / Show Tab buttons
  std::string shownAgain;
  const int32_t result = RunHostWindow([&] {
    dialog->Raise();
    qvtest::PumpEvents();
    for (int i = 0; i < frame->GetTabCount(); ++i)
      if (frame->GetPage(i)->GetGroupName().CmpNoCase(L"KDBasic") != 0)
        tabbed.push_back(std::string(frame->GetPage(i)->GetGroupName().utf8_str()));
    const int duplexTab = TabOfKey(L"*ZQDuplex");
    ASSERT_GT(duplexTab, 0);
    ClickTab(duplexTab);
    QVGroupPanel* page = frame->GetPage(duplexTab);
    QVUIBase* duplex = page->ControlForKey(L"*ZQDuplex");
    ASSERT_NE(duplex, nullptr) << "a setting the job hides keeps its control";
    ASSERT_NE(duplex->GetShowHideIcon(), nullptr);
    EXPECT_FALSE(duplex->GetShowHideIcon()->IsChecked());
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vkr-hidden-duplex", "normal"));
    qvtest::ClickOn(duplex->GetShowHideIcon());
    EXPECT_TRUE(Shown(M(), L"*ZQDuplex"));
    EXPECT_TRUE(duplex->GetShowHideIcon()->IsChecked());
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vkr-hidden-duplex", "shown-again"));

    // Hide All and Lock All: every tab is marked, every built header says so.
    qvtest::ClickOn(dialog->FindWindow(kIdShowAll));
    qvtest::ClickOn(dialog->FindWindow(kIdLockAll));
    EXPECT_EQ(ButtonLabel(dialog, kIdShowAll), "Show All");
    EXPECT_EQ(ButtonLabel(dialog, kIdLockAll), "Unlock All");
    for (const std::string& tab : tabbed) {
      EXPECT_TRUE(M().IsTabHidden(wxString::FromUTF8(tab.c_str()))) << tab;
      EXPECT_TRUE(M().IsTabLocked(wxString::FromUTF8(tab.c_str()))) << tab;
    }
    EXPECT_EQ(ButtonLabel(page, kIdShowTab), "Show Tab");
    EXPECT_EQ(ButtonLabel(page, kIdLockTab), "Unlock Tab");
    EXPECT_FALSE(dialog->FindWindow(ID_DIALOG_OK)->IsEnabled());

    // A tab first opened now has its controls, each with its show icon off.
    int later = -1;
    for (int i = 1; i < frame->GetTabCount() && later < 0; ++i)
      if (!frame->GetPage(i)->IsBuilt() && frame->GetPage(i)->GetGroupName() == L"KDFinishing") later = i;
    ASSERT_GT(later, 0);
    ClickTab(later);
    QVGroupPanel* opened = frame->GetPage(later);
    EXPECT_EQ(ButtonLabel(opened, kIdShowTab), "Show Tab");
    EXPECT_EQ(ButtonLabel(opened, kIdLockTab), "Unlock Tab");
    int withIcon = 0;
    for (QVUIBase* control : opened->Controls())
      if (control->GetShowHideIcon()) {
        ++withIcon;
        EXPECT_FALSE(control->GetShowHideIcon()->IsChecked()) << control->GetKey();
      }
    EXPECT_GT(withIcon, 0) << "the tab opened after Hide All is empty";
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vkr-KDFinishing", "after-hide-all"));

    // Show All: the tabs are shown again, their controls with them.
    qvtest::ClickOn(dialog->FindWindow(kIdShowAll));
    EXPECT_EQ(ButtonLabel(dialog, kIdShowAll), "Hide All");
    EXPECT_EQ(ButtonLabel(opened, kIdShowTab), "Hide Tab");
    for (const std::string& tab : tabbed) EXPECT_FALSE(M().IsTabHidden(wxString::FromUTF8(tab.c_str()))) << tab;
    for (QVUIBase* control : opened->Controls())
      if (control->GetShowHideIcon()) EXPECT_TRUE(control->GetShowHideIcon()->IsChecked()) << control->GetKey();
    EXPECT_TRUE(dialog->FindWindow(ID_DIALOG_OK)->IsEnabled());
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "vkr-KDFinishing", "after-show-all"));

    // Hide All again, then this tab shown by its own button, and OK.
    qvtest::ClickOn(dialog->FindWindow(kIdShowAll));
    qvtest::ClickOn(opened->FindWindow(kIdShowTab));
    EXPECT_EQ(ButtonLabel(opened, kIdShowTab), "Hide Tab");
    shownAgain = std::string(opened->GetGroupName().utf8_str());
    ASSERT_TRUE(dialog->FindWindow(ID_DIALOG_OK)->IsEnabled());
    qvtest::ClickOn(dialog->FindWindow(ID_DIALOG_OK));
  });
  EXPECT_EQ(result, 0) << "OK saves the customisation";
  std::vector<std::string> hidden = tabbed;
  hidden.erase(std::remove(hidden.begin(), hidden.end(), shownAgain), hidden.end());
  std::vector<std::string> gotHidden = JobTabs(true), gotLocked = JobTabs(false);
  std::sort(hidden.begin(), hidden.end());
  std::sort(gotHidden.begin(), gotHidden.end());
  std::sort(tabbed.begin(), tabbed.end());
  std::sort(gotLocked.begin(), gotLocked.end());
  EXPECT_EQ(gotHidden, hidden);
  EXPECT_EQ(gotLocked, tabbed);
}

namespace {

// Every list row of the summary shown on the screen stands level with its
// label row in the grouped header beside it.
::testing::AssertionResult RowsLineUp(QVSummaryUI& summary) {
  QVSummaryListCtrl* list = summary.GetList();
  CNVerticalHeaderCtrl* header = summary.GetHeader();
  const long top = std::max(0L, list->GetTopItem());
  const long end = std::min<long>(list->GetItemCount(), top + list->GetCountPerPage());
  if (end <= top) return ::testing::AssertionFailure() << "no row shown";
  for (long row = top; row < end; ++row) {
    wxRect rect;
    if (!list->GetItemRect(row, rect)) continue;
    const int listY = list->GetScreenPosition().y + rect.y;
    const int labelY = header->GetScreenPosition().y + header->firstRowY - header->scrollOffset +
                       static_cast<int>(row) * header->rowHeight;
    if (std::abs(listY - labelY) > 1)
      return ::testing::AssertionFailure() << "row " << row << " stands at " << listY << ", its label at " << labelY
                                           << " (first row shown " << top << ")";
  }
  return ::testing::AssertionSuccess();
}

// Every label of an expanded group fits the label column.
::testing::AssertionResult LabelsFit(QVSummaryUI& summary) {
  CNVerticalHeaderCtrl* header = summary.GetHeader();
  wxClientDC dc(header);
  dc.SetFont(header->GetFont());
  for (const CNGroupRecord& group : header->groups) {
    if (!group.expanded) continue;
    for (const CNGroupItem& item : group.items)
      if (dc.GetTextExtent(item.text).x + 26 > header->GetClientSize().x)
        return ::testing::AssertionFailure() << "\"" << item.text << "\" is cut at " << header->GetClientSize().x;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

// The Details tab as a person opens it over the handed-in job: the Quick
// Access group first with the settings of its tab, groups opened by their
// arrows, each value beside its label, no label cut.
TEST_F(ServerRoadWindow, TheDetailsTabListsQuickAccessAndItsValuesStandBesideTheirLabels) {
  ASSERT_TRUE(StartServerRoad("192.168.10.174"));
  ASSERT_EQ(OpenFrame(1), ID_DIALOG_OK);
  ShowAt(wxSize(750, 640));
  const int tab = TabIndex(L"KDSummary");
  ASSERT_GT(tab, 0);
  ClickTab(tab);
  auto* page = dynamic_cast<QVDetailsPanel*>(frame->GetPage(tab));
  ASSERT_NE(page, nullptr);
  QVDetailsControls* details = page->GetDetailsControls();
  ASSERT_NE(details, nullptr);
  QVSummaryUI* summary = details->GetSummary();
  ASSERT_NE(summary, nullptr);
  ASSERT_FALSE(details->GetGroups().empty());
  const QVDetailsGroup& quick = details->GetGroups().front();
  EXPECT_EQ(quick.pane.key, L"KDBasic");
  EXPECT_TRUE(RowsLineUp(*summary));

  // The Quick Access and Media groups opened by their arrows.
  for (const wchar_t* pane : {L"KDBasic", L"KDMedia"}) {
    int group = -1;
    for (size_t g = 0; g < details->GetGroups().size(); ++g)
      if (details->GetGroups()[g].pane.key == pane) group = static_cast<int>(g);
    ASSERT_GE(group, 0) << wxString(pane);
    if (!summary->IsGroupExpanded(group)) qvtest::ClickOn(summary->GetHeader()->GetGroupButton(group));
    EXPECT_TRUE(summary->IsGroupExpanded(group)) << wxString(pane);
    EXPECT_TRUE(RowsLineUp(*summary)) << wxString(pane);
    EXPECT_TRUE(LabelsFit(*summary)) << wxString(pane);
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", "details-tab", "opened"));
  // Opened, Quick Access lists what its tab shows.
  std::vector<String> shown;
  for (QVUIBase* control : frame->GetPage(0)->Controls())
    if (!control->GetKey().empty() && control->IsShown()) shown.push_back(control->GetKey());
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(quick.keys, shown);
  // The first row of Quick Access shows its setting's value.
  ASSERT_FALSE(quick.keys.empty());
  const long copies = summary->GroupRow(0) + 1;
  EXPECT_EQ(summary->GetGroupItem(0, 0).key, quick.keys.front());
  String text;
  ASSERT_TRUE(details->GetCellText(0, quick.keys.front(), text));
  EXPECT_EQ(summary->GetList()->GetItemText(copies, 0), text);
}

namespace {

class RoadPrintTarget : public SummaryPrintTarget {
 public:
  bool Print(wxHtmlEasyPrinting&, const String& html, const String&) override {
    document = html;
    ++count;
    return true;
  }
  String document;
  int count = 0;
};

class PrintedSummaryRoad : public ServerRoadWindow {
 protected:
  // "Print Summary..." clicked on the Details tab; the one document printed.
  void PrintSummary(std::string& doc) {
    const int tab = TabIndex(L"KDSummary");
    ASSERT_GT(tab, 0);
    ClickTab(tab);
    wxButton* print = nullptr;
    for (wxWindow* child : frame->GetPage(tab)->GetHeader()->GetChildren())
      if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabelText() == "Print Summary...")
        print = button;
    ASSERT_NE(print, nullptr);
    RoadPrintTarget target;
    SummaryPrintTarget* previous = SetSummaryPrintTarget(&target);
    qvtest::ClickOn(print);
    SetSummaryPrintTarget(previous);
    ASSERT_EQ(target.count, 1);
    doc = target.document.utf8_str();
  }
};

}  // namespace

// "Print Summary..." clicked on the Details tab: the Quick Access section
// lists the settings its tab shows, each with the job's value.
TEST_F(PrintedSummaryRoad, ThePrintedSummaryListsQuickAccessWithItsSettings) {
  ASSERT_TRUE(StartServerRoad("192.168.10.176", {StringPair(L"ZQDuplex", L"DuplexTumble")}));
  ASSERT_EQ(OpenFrame(1), ID_DIALOG_OK);
  ShowAt(wxSize(750, 640));
  std::string doc;
  ASSERT_NO_FATAL_FAILURE(PrintSummary(doc));
  const size_t quick = doc.find("Quick Access"), next = doc.find("Job Info", quick);
  ASSERT_NE(quick, std::string::npos) << doc;
  ASSERT_NE(next, std::string::npos);
  const std::string section = doc.substr(quick, next - quick);
  for (const char* text : {"Copies:", "Paper Size:", "Duplex:", "Short Edge", "Letter"})
    EXPECT_NE(section.find(text), std::string::npos) << text << " in " << section;
}

// "Print Summary..." clicked on the Details tab of a job with inserts before
// pages 5 and 7 handed in: the printed mixed media name the entry and its
// pages in the media list's words (Page Range, Before 5,7), never by their
// keys or insert marks ("PaperRange", "^5,^7").
TEST_F(PrintedSummaryRoad, ThePrintedSummaryNamesAnInsertsPagesInWords) {
  ASSERT_TRUE(StartServerRoad("192.168.10.176", {}));
  ASSERT_EQ(OpenFrame(1), ID_DIALOG_OK);
  ShowAt(wxSize(750, 640));
  ZQMixedMediaInfo* model = M().GetMixedMediaInfo();
  ASSERT_NE(model, nullptr);
  ASSERT_GE(model->AddEntry(MMBlankInsert, {StringPair(L"*ZQMMInsType", L"Blank")}, L"5,7", true, 1), 0);
  std::string doc;
  ASSERT_NO_FATAL_FAILURE(PrintSummary(doc));
  const size_t media = doc.find("Mixed Media");
  ASSERT_NE(media, std::string::npos) << doc;
  const std::string section = doc.substr(media);
  EXPECT_NE(section.find("Page Range:"), std::string::npos) << section;
  EXPECT_NE(section.find("Before 5,7"), std::string::npos) << section;
  EXPECT_EQ(section.find("^"), std::string::npos) << section;
  for (const char* key : {"PaperRange", "PageRange", "ZQMMInsType"})
    EXPECT_EQ(section.find(key), std::string::npos) << key << " " << section;
  EXPECT_TRUE(qvtest::SaveScreenshot(frame->GetPage(TabIndex(L"KDSummary")), "mainwindow", "server-road", "summary-inserts"));
}

// Every tab at the window's opening sizes (the dialog's own 750 x 900, the
// demo host's 700 x 580) and at its minimum size: what lies past a page's
// right edge has a scroll bar there to reach it.
TEST_F(ServerRoadWindow, EveryTabAtTheOpeningSizesAndTheMinimumReachesAllItsControls) {
  ASSERT_TRUE(StartServerRoad("192.168.10.177"));
  ASSERT_EQ(OpenFrame(1), ID_DIALOG_OK);
  ShowAt(wxSize(750, 640));
  const wxSize minimum = dialog->ToDIP(dialog->GetMinSize());
  for (const wxSize& size : {wxSize(750, 900), wxSize(700, 580), minimum}) {
    const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
    SCOPED_TRACE(at);
    ShowAt(size);
    for (int i = 0; i < frame->GetTabCount(); ++i) {
      const std::string tab(frame->GetPage(i)->GetGroupName().utf8_str());
      if (i != frame->GetCurrentTab()) ClickTab(i);
      ASSERT_EQ(frame->GetCurrentTab(), i) << tab;
      qvtest::PumpEvents();
      EXPECT_TRUE(qvtest::ControlsReachable(frame->GetPage(i))) << tab;
      // The window's own rows fit at every size: its buttons whole, inside it.
      for (int id : {int(ID_DIALOG_OK), int(ID_DIALOG_CANCEL), int(kIdHelp)})
        if (wxWindow* button = dialog->FindWindow(id)) {
          const wxRect rect(dialog->ScreenToClient(button->GetScreenPosition()), button->GetSize());
          EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(rect)) << tab << " button " << id;
        }
      if (size != wxSize(750, 900))
        EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", wxString(size == minimum ? "minimum-" : "host-") + tab,
                                           "normal"));
    }
  }
}

// A person's walk over tabs of the OPD host's window on the job as handed
// in: clicks on each kind of control, numbers typed (one out of range), Tab
// and Shift+Tab round the window; after every step each field shows what
// the job holds.
TEST_F(ServerRoadWindow, APersonWalksTheTabsAndTheFieldsKeepShowingTheJob) {
  ASSERT_TRUE(StartServerRoad("192.168.10.178"));
  ASSERT_EQ(OpenFrame(1), ID_DIALOG_OK);
  ShowAt(wxSize(750, 640));
  for (const wchar_t* group : {L"KDBasic", L"KDLayout", L"KDMedia"}) {
    const int tab = TabIndex(group);
    ASSERT_GE(tab, 0) << wxString(group);
    if (tab != frame->GetCurrentTab()) ClickTab(tab);
    ASSERT_EQ(frame->GetCurrentTab(), tab);
    qvtest::PersonWalk walk;
    walk.root = frame->GetPage(tab);
    walk.perKind = 3;
    walk.agrees = [&] { return qvtest::FieldsShowTheJob(frame->GetPage(tab)); };
    EXPECT_TRUE(qvtest::WalkAsPerson(walk)) << wxString(group);
    EXPECT_GT(walk.clicked + walk.typedInto, 0) << wxString(group);
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "mainwindow", wxString("walked-") + group, "normal"));
  }
}

}  // namespace serverroad
