// The Details tab in the main window on the demo server's description: the
// groups and job columns, a click on a cell editing that one job in a setting
// popup (by real mouse clicks, the popup's answer given by a test runner),
// the image-offset mirror, the colour expert's editor through its seam, and
// "Print Summary..." printing through the summary's print target.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/html/htmprint.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/uiaction.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/tabs/QVDetailsTab.h"
#include "tintkit/coreui/ColorProcessFlowView.h"
#include "quillset/ui/colour/Tintkit.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "quillset/ui/mainwindow/SummaryPage.h"
#include "quillset/ui/mainwindow/SummaryPrint.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/mainwindow/TabPageTestEnv.h"
#include "framework/DialogResult.h"

namespace detailsgui {

void Pump() { qvtest::PumpEventsInAnyLoop(); }

// The popup in its modal loop, its close watch armed and the input focus in
// it as a window manager gives it.
bool ReadyForInput(QVDlgPopupSummary& popup) {
  if (!popup.GetContent()) return false;
  qvtest::PumpUntil([&] { return popup.GetContent()->IsArmed(); }, 3000);
  return popup.GetContent()->IsArmed() && qvtest::ActivateWindow(&popup);
}

// A key held as a person holds it, long enough for the popup's close
// watch, which looks at the keyboard now and then rather than at each press.
void HoldKey(int key) {
  wxUIActionSimulator& sim = qvtest::KeySimulator();
  sim.KeyDown(key);
  const wxLongLong until = wxGetLocalTimeMillis() + 200;
  while (wxGetLocalTimeMillis() < until) {
    Pump();
    wxMilliSleep(5);
  }
  sim.KeyUp(key);
  Pump();
}

// The first text field under a window (itself included).
wxTextCtrl* FirstTextField(wxWindow* window) {
  if (!window) return nullptr;
  if (auto* text = dynamic_cast<wxTextCtrl*>(window)) return text;
  for (wxWindow* child : window->GetChildren())
    if (wxTextCtrl* text = FirstTextField(child)) return text;
  return nullptr;
}

class RecordingPrint : public SummaryPrintTarget {
 public:
  bool Print(wxHtmlEasyPrinting&, const String& html, const String&) override {
    ++count;
    document = html;
    return true;
  }
  int count = 0;
  String document;
};

class DetailsTabGui : public tabtest::TabPageTest {
 protected:
  DetailsTabGui() : tabtest::TabPageTest(5) {}
  void SetUp() override {
    tabtest::TabPageTest::SetUp();
    m_usage = qvmain::SetUsageHook([this](const String& name, const qvmain::UsageProperties&,
                                          const std::vector<String>&) { usage.push_back(name); });
  }
  void TearDown() override {
    QVDetailsControls::SetColourExpertOpener(nullptr);
    qvmain::SetUsageHook(m_usage);
    tabtest::TabPageTest::TearDown();
  }
  int Open(int mode, int jobs, const std::string& extraLines = std::string()) {
    StartServer("servers/demo/ppd/demo.ppd", false, extraLines);
    for (int i = 0; i < jobs; ++i) AddServerJob(sessiontest::Pairs({{"*ZQDuplex", "None"}}), L"job" + IntToString(i));
    OpenSession(mode, jobs);
    // The description's defaults under each job's own values, as the
    // server's key defaults reach a real job.
    std::vector<String> keys;
    M().GetAllKeys(keys, false);
    for (int j = 0; j < jobs; ++j) {
      M().SetSelectedJobs({j});
      for (const String& key : keys) {
        StringPair now(key, String());
        M().GetJobValue(j, now);
        String initial;
        if (!IsEmptyString(now.value) || M().GetPPDDefault(key, initial) < 0 || initial.empty()) continue;
        M().SetCurrentValue(key, initial);
      }
      M().SetCurrentValue(L"*ZQDuplex", L"None");
      M().SetCurrentValue(L"*num copies", L"1");
    }
    std::vector<int> all;
    for (int j = 0; j < jobs; ++j) all.push_back(j);
    M().SetSelectedJobs(all);
    return OpenWindow();
  }
  // One job as the server hands it in, loaded by the session's own road.
  int OpenHandedIn(int mode, const std::string& extraLines, const KeyValuePairList& settings) {
    StartServer("servers/demo/ppd/demo.ppd", false, extraLines);
    AddServerJob(settings, L"job0");
    OpenSession(mode, 0);
    Session().LoadJobSettings();
    return OpenWindow();
  }
  void ShowDetails() {
    ASSERT_NE(dialog, nullptr);
    ASSERT_GT(frame->FindTabIndex(L"KDSummary"), 0);
    page = dynamic_cast<QVDetailsPanel*>(ShowTab(L"KDSummary", wxSize(760, 640)));
    ASSERT_NE(page, nullptr);
    details = page->GetDetailsControls();
    ASSERT_NE(details, nullptr);
    summary = details->GetSummary();
    ASSERT_NE(summary, nullptr);
  }
  // "Print Summary..." in the page's header clicked, printing to `target`.
  void ClickPrintSummary(RecordingPrint& target) {
    SummaryPrintTarget* previous = SetSummaryPrintTarget(&target);
    wxButton* print = nullptr;
    for (wxWindow* child : page->GetHeader()->GetChildren())
      if (auto* b = dynamic_cast<wxButton*>(child))
        if (b->GetLabel() == QVDetailsPanel::PrintLabel()) print = b;
    if (print) {
      wxUIActionSimulator sim;
      sim.MouseMove(print->GetScreenRect().GetPosition() + print->GetSize() / 2);
      Pump();
      sim.MouseClick();
      Pump();
      qvtest::PumpUntil([&] { return target.count > 0; }, 2000);
    }
    SetSummaryPrintTarget(previous);
    ASSERT_NE(print, nullptr) << "no Print Summary button";
  }
  String JobValue(int job, const wchar_t* key) {
    StringPair p(key, String());
    M().GetJobValue(job, p);
    return p.value;
  }
  // A group's rows come when it first opens: the group of the key's own tab
  // is opened for it when no open group lists it.
  int GroupOfKey(const String& key, int& item) {
    auto find = [&]() {
      for (size_t g = 0; g < details->GetGroups().size(); ++g) {
        const auto& keys = details->GetGroups()[g].keys;
        for (size_t i = 0; i < keys.size(); ++i)
          if (keys[i] == key) {
            item = static_cast<int>(i);
            return static_cast<int>(g);
          }
      }
      return -1;
    };
    int found = find();
    String pane;
    if (found >= 0 || M().GetGroupOfKey(key, pane) != 0) return found;
    for (size_t g = 0; g < details->GetGroups().size(); ++g)
      if (details->GetGroups()[g].pane.key == pane && !summary->IsGroupExpanded(static_cast<int>(g))) {
        summary->GetHeader()->SetCurrentGroup(static_cast<int>(g));
        summary->GetHeader()->ToggleGroup(static_cast<int>(g));
        Pump();
      }
    return find();
  }
  // The list row of the key, its group expanded.
  long RowOfKey(const String& key) {
    int item = -1;
    const int group = GroupOfKey(key, item);
    if (group < 0) return -1;
    if (!summary->IsGroupExpanded(group)) {
      summary->GetHeader()->SetCurrentGroup(group);
      summary->GetHeader()->ToggleGroup(group);
    }
    Pump();
    return summary->GroupRow(group) + 1 + item;
  }
  // A real click in the middle of the cell.
  void ClickCell(long row, int column) {
    QVSummaryListCtrl* list = summary->GetList();
    list->EnsureVisible(row);
    Pump();
    wxRect rect;
    ASSERT_TRUE(list->GetRowRect(row, rect));
    int x = rect.x;
    for (int c = 0; c < column; ++c) x += list->GetColumnWidth(c);
    x += list->GetColumnWidth(column) / 2;
    wxWindow* rows = list->GetRowsWindow() ? list->GetRowsWindow() : list;
    wxUIActionSimulator sim;
    sim.MouseMove(rows->ClientToScreen(wxPoint(x, rect.y + rect.height / 2)));
    Pump();
    sim.MouseClick();
    Pump();
    qvtest::PumpUntil([] { return false; }, 200);
  }

  QVDetailsPanel* page = nullptr;
  QVDetailsControls* details = nullptr;
  QVSummaryUI* summary = nullptr;
  std::vector<String> usage;

 private:
  qvmain::UsageHook m_usage;
};

TEST_F(DetailsTabGui, EveryOtherTabIsAGroupAndEveryJobAColumn) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 2), ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  ASSERT_EQ(details->GetColumnJobs(), (std::vector<int>{0, 1}));
  EXPECT_EQ(summary->GetColumnCount(), 2);
  // No group for the Details tab itself, nor for About or the printer.
  for (const QVDetailsGroup& g : details->GetGroups()) {
    EXPECT_NE(g.pane.key, L"KDSummary");
    EXPECT_NE(g.pane.key, L"KDAbout");
    EXPECT_NE(g.pane.key, L"KDPrinterStatus");
    EXPECT_EQ(g.keys.size(), g.editKinds.size());
  }
  EXPECT_EQ(summary->GetGroupCount(), static_cast<int>(details->GetGroups().size()));
  int item = -1;
  const int layout = GroupOfKey(L"*ZQDuplex", item);
  ASSERT_GE(layout, 0);
  const long row = RowOfKey(L"*ZQDuplex");
  EXPECT_FALSE(summary->IsGroupRow(row));
  String text;
  ASSERT_TRUE(details->GetCellText(1, L"*ZQDuplex", text));
  EXPECT_EQ(summary->GetList()->GetItemText(row, 1), text);
  EXPECT_TRUE(details->IsCellEditable(layout, item, 1));
  // The VP host's header prints the summary.
  bool printButton = false;
  for (wxWindow* child : page->GetHeader()->GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(child)) printButton = printButton || b->GetLabel() == QVDetailsPanel::PrintLabel();
  EXPECT_TRUE(printButton);
  EXPECT_EQ(QVDetailsPanel::PrintLabel(), L"Print Summary...");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "details-tab", "two-jobs"));
}

TEST_F(DetailsTabGui, AClickOnACellEditsThatJobAloneAndTheCellFollows) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 2), ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  const long row = RowOfKey(L"*ZQDuplex");
  ASSERT_GE(row, 0);
  int opened = 0;
  std::vector<int> selectedInside;
  String chosen;
  {
    // The last option (another than "None") chosen with the mouse and keys;
    // the choice closes the popup with OK.
    qvtest::DialogStep<QVDlgPopupSummary> step([&](QVDlgPopupSummary& popup) {
      ++opened;
      EXPECT_EQ(popup.job, 1);
      M().GetSelectedJobs(selectedInside);
      ASSERT_TRUE(ReadyForInput(popup));
      auto* combo = dynamic_cast<QVUIComboBox*>(popup.GetContent()->GetContent());
      ASSERT_NE(combo, nullptr);
      CNComboBox* box = combo->GetComboBox();
      EXPECT_TRUE(qvtest::ChooseRowAt(box, static_cast<int>(box->GetCount()) - 1));
      qvtest::ClosesOrFails(&popup, "the choice did not close the popup");
    });
    ClickCell(row, 1);
    qvtest::PumpUntil([&] { return step.ran && qvtest::ModalCount() == 0; }, 4000);
  }
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(selectedInside, (std::vector<int>{1}));
  EXPECT_NE(JobValue(1, L"*ZQDuplex"), L"None");
  EXPECT_EQ(JobValue(0, L"*ZQDuplex"), L"None");
  // The selection is the one before the edit; the cell shows the new value.
  std::vector<int> selected;
  M().GetSelectedJobs(selected);
  EXPECT_EQ(selected, (std::vector<int>{0, 1}));
  String text;
  ASSERT_TRUE(details->GetCellText(1, L"*ZQDuplex", text));
  EXPECT_EQ(summary->GetList()->GetItemText(row, 1), text);
  EXPECT_EQ(details->GetCurrentJob(), 1);
  // OK reports each key once.
  const std::vector<String>& reported = details->GetReportedKeys();
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.front(), L"*ZQDuplex");
  EXPECT_EQ(std::count(reported.begin(), reported.end(), String(L"*ZQDuplex")), 1);
  EXPECT_NE(std::find(usage.begin(), usage.end(), String(L"Edit Summary")), usage.end());
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "details-tab", "edited"));

  // Cancel writes nothing and puts the cell back.
  const String before = JobValue(0, L"*ZQDuplex");
  {
    qvtest::DialogStep<QVDlgPopupSummary> step([&](QVDlgPopupSummary& popup) {
      ++opened;
      ASSERT_TRUE(ReadyForInput(popup));
      HoldKey(WXK_ESCAPE);
      qvtest::ClosesOrFails(&popup, "Escape did not close the popup");
    });
    ClickCell(row, 0);
    qvtest::PumpUntil([&] { return step.ran && qvtest::ModalCount() == 0; }, 4000);
  }
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(JobValue(0, L"*ZQDuplex"), before);
}

// A person's edit by a real click and keys in the popup: the job's catalog
// entry goes with its old media type as a side effect, which is reported
// once after OK and shown in its own cell.
TEST_F(DetailsTabGui, AnEditReportsAndShowsTheSettingsItChangedOnTheWay) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 1), ID_DIALOG_OK);
  ASSERT_GE(M().SetCurrentValue(L"*ZQPCMID", L"101"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQMediaType", L"Plain"), 0);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  const long type = RowOfKey(L"*ZQMediaType");
  const long catalog = RowOfKey(L"*ZQPCMID");
  ASSERT_GE(type, 0);
  ASSERT_GE(catalog, 0);
  EXPECT_EQ(summary->GetList()->GetItemText(catalog, 0), "Plain Letter");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "details-tab", "catalog-entry"));
  // The setting's own page, built before the edit.
  String mediaTab;
  ASSERT_EQ(M().GetGroupOfKey(L"*ZQMediaType", mediaTab), 0);
  QVGroupPanel* mediaPage = frame->GetPage(frame->FindTabIndex(mediaTab));
  ASSERT_NE(mediaPage, nullptr);
  mediaPage->BuildPage();
  auto* mediaType = dynamic_cast<QVUIBase*>(frame->FindControlForKey(L"*ZQMediaType"));
  ASSERT_NE(mediaType, nullptr);
  wxString shown;
  mediaType->GetValueText(shown);
  ASSERT_EQ(shown, "Plain");
  // In the popup: the list opened by a click, Gloss (two below Plain) by keys, Enter.
  bool popped = false;
  qvtest::DialogStep<QVDlgPopupSummary> step([&](QVDlgPopupSummary& popup) {
    popped = true;
    Pump();
    auto* combo = popup.GetContent() ? dynamic_cast<QVUIComboBox*>(popup.GetContent()->GetContent()) : nullptr;
    ASSERT_NE(combo, nullptr);
    wxWindow* face = combo->GetComboBox()->GetTextArrow();
    wxUIActionSimulator sim;
    sim.MouseMove(face->GetScreenRect().GetPosition() + face->GetSize() / 2);
    Pump();
    sim.MouseClick();
    qvtest::PumpUntil([&] { return combo->GetComboBox()->IsPopupShown(); }, 2000);
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
    qvtest::PumpUntil([&] { return !popup.IsModal(); }, 2000);
  });
  ClickCell(type, 0);
  qvtest::PumpUntil([&] { return step.ran && qvtest::ModalCount() == 0; }, 4000);
  ASSERT_TRUE(popped);
  EXPECT_EQ(JobValue(0, L"*ZQMediaType"), L"Gloss");
  EXPECT_EQ(summary->GetList()->GetItemText(type, 0), "Gloss");
  EXPECT_EQ(JobValue(0, L"*ZQPCMID"), L"-1");
  String text;
  ASSERT_TRUE(details->GetCellText(0, L"*ZQPCMID", text));
  EXPECT_NE(summary->GetList()->GetItemText(catalog, 0), "Plain Letter");
  EXPECT_EQ(summary->GetList()->GetItemText(catalog, 0), text);
  const std::vector<String>& reported = details->GetReportedKeys();
  EXPECT_EQ(std::count(reported.begin(), reported.end(), String(L"*ZQPCMID")), 1);
  EXPECT_TRUE(details->GetPendingKeys().empty());
  // The page's control shows the popup's value too.
  qvtest::PumpUntil([&] {
    mediaType->GetValueText(shown);
    return shown == "Gloss";
  }, 2000);
  EXPECT_EQ(shown, "Gloss");
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "containers", "details-tab", "media-type-edited"));
}

// The product's feature groups while it lives; the makers before it come back.
class FeatureGroupsInstalled {
 public:
  FeatureGroupsInstalled() {
    for (int kind = qvmain::kFeatureMixedMedia; kind <= qvmain::kFeatureEdgeTrim; ++kind)
      m_previous.push_back(SetFeatureGroupMaker(kind, nullptr));
    InstallFeatureGroups();
  }
  ~FeatureGroupsInstalled() {
    for (int kind = qvmain::kFeatureMixedMedia; kind <= qvmain::kFeatureEdgeTrim; ++kind)
      SetFeatureGroupMaker(kind, m_previous[static_cast<size_t>(kind - qvmain::kFeatureMixedMedia)]);
  }

 private:
  std::vector<QVFeatureGroupMaker> m_previous;
};

// A setting a feature group shows on its page: the group's control shows the
// cell's edit too, not only the page's plain rows.
TEST_F(DetailsTabGui, AnEditShowsOnTheFeatureGroupOfItsPage) {
  const FeatureGroupsInstalled groups;
  ASSERT_EQ(Open(sessiontest::kModeVP, 1,
                 "*%ZqnSubGroupName KDTrim/Trim:\n"
                 "*%ZqnSubGroupParent KDTrim: KDFinishing\n"
                 "*%ZqnFlags *ZQTrimmer Opsdesk|Impose\n"
                 "*%ZqnGroup x KDFinishing/Finishing:\n"
                 "*OpenUI *ZQTrimmer/Trimmer: Boolean\n"
                 "*DefaultZQTrimmer: True\n"
                 "*ZQTrimmer False/Off: \"\"\n"
                 "*ZQTrimmer True/On: \"\"\n"
                 "*CloseUI: *ZQTrimmer\n"
                 "*%ZqnSubGroup *ZQTrimmer: KDTrim\n"
                 "*%ZqnFlags *ZQTrimEdge Opsdesk|Impose\n"
                 "*%ZqnGroup x KDFinishing/Finishing:\n"
                 "*OpenUI *ZQTrimEdge/Trim Edges: PickOne\n"
                 "*DefaultZQTrimEdge: Face\n"
                 "*ZQTrimEdge Face/Face Only: \"\"\n"
                 "*ZQTrimEdge All/All Edges: \"\"\n"
                 "*ZQTrimEdge Top/Top Only: \"\"\n"
                 "*CloseUI: *ZQTrimEdge\n"
                 "*%ZqnSubGroup *ZQTrimEdge: KDTrim\n"),
            ID_DIALOG_OK);
  QVGroupPanel* finishing = frame->GetPage(frame->FindTabIndex(L"KDFinishing"));
  ASSERT_NE(finishing, nullptr);
  finishing->BuildPage();
  auto* edge = dynamic_cast<QVUIBase*>(frame->FindControlForKey(L"*ZQTrimEdge"));
  ASSERT_NE(edge, nullptr);
  bool inGroup = false;
  for (QVUIContainer* group : finishing->GetFeatureGroups()) inGroup = inGroup || group->ContainsControl(edge);
  ASSERT_TRUE(inGroup) << "the trim group holds the edge control";
  wxString shown;
  edge->GetValueText(shown);
  ASSERT_EQ(shown, "Face Only");

  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  const long row = RowOfKey(L"*ZQTrimEdge");
  ASSERT_GE(row, 0);
  qvtest::DialogStep<QVDlgPopupSummary> step([&](QVDlgPopupSummary& popup) {
    ASSERT_TRUE(ReadyForInput(popup));
    auto* combo = dynamic_cast<QVUIComboBox*>(popup.GetContent()->GetContent());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(qvtest::ChooseRowAt(combo->GetComboBox(), 1));
    qvtest::ClosesOrFails(&popup, "the choice did not close the popup");
  });
  ClickCell(row, 0);
  qvtest::PumpUntil([&] { return step.ran && qvtest::ModalCount() == 0; }, 4000);
  ASSERT_TRUE(step.ran);
  EXPECT_EQ(JobValue(0, L"*ZQTrimEdge"), L"All");
  qvtest::PumpUntil([&] {
    edge->GetValueText(shown);
    return shown == "All Edges";
  }, 2000);
  EXPECT_EQ(shown, "All Edges");
}

TEST_F(DetailsTabGui, AClickOnAGroupRowOrALockedCellOpensNothing) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 1), ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  int opened = 0;
  // A popup that opens all the same is counted and left by Escape.
  qvtest::DialogStep<QVDlgPopupSummary> watch([&](QVDlgPopupSummary& popup) {
    ++opened;
    HoldKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(&popup, "Escape did not close the popup");
  });
  RowOfKey(L"*ZQDuplex");
  int item = -1;
  const int group = GroupOfKey(L"*ZQDuplex", item);
  ClickCell(summary->GroupRow(group), 0);
  EXPECT_EQ(opened, 0);
  // Image shift off: its values are read-only here.
  ASSERT_GE(M().SetCurrentValue(L"*ZQImageFlag", L"False"), 0);
  details->RecomputeEditableFlags(0);
  const long align = RowOfKey(L"*ZQImageAlign");
  if (align >= 0) {
    int alignItem = -1;
    const int alignGroup = GroupOfKey(L"*ZQImageAlign", alignItem);
    EXPECT_FALSE(details->IsCellEditable(alignGroup, alignItem, 0));
    ClickCell(align, 0);
    EXPECT_EQ(opened, 0);
  }
}

TEST_F(DetailsTabGui, AnImageOffsetEditedWithAlignedSidesMirrorsToTheOtherSide) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 1), ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  ASSERT_GE(M().SetCurrentValue(L"*ZQImageFlag", L"True"), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQImageAlign", L"True"), 0);
  details->RecomputeEditableFlags(0);
  const long row = RowOfKey(L"*ZQImageFrontX");
  ASSERT_GE(row, 0);
  int opened = 0;
  wxArrayString contentKeys;
  {
    // The offset typed into the popup's field in its unit (points; the job
    // holds hundredths); Enter closes it with OK.
    qvtest::DialogStep<QVDlgPopupSummary> step([&](QVDlgPopupSummary& popup) {
      ++opened;
      popup.GetContent()->CollectContentKeys(contentKeys);
      ASSERT_TRUE(ReadyForInput(popup));
      wxTextCtrl* field = FirstTextField(popup.GetContent()->GetContent());
      ASSERT_NE(field, nullptr);
      ASSERT_TRUE(qvtest::TypeInto(field, "-2"));
      HoldKey(WXK_RETURN);
      qvtest::ClosesOrFails(&popup, "Enter did not close the popup");
    });
    ClickCell(row, 0);
    qvtest::PumpUntil([&] { return step.ran && qvtest::ModalCount() == 0; }, 4000);
  }
  ASSERT_EQ(opened, 1);
  EXPECT_EQ(JobValue(0, L"*ZQImageFrontX"), L"-200");
  ASSERT_FALSE(contentKeys.empty());
  EXPECT_EQ(contentKeys[0], "*ZQImageFrontX");
  EXPECT_EQ(JobValue(0, L"*ZQImageBackX"), L"200");
  for (const String& key : details->GetReportedKeys())
    EXPECT_EQ(std::count(details->GetReportedKeys().begin(), details->GetReportedKeys().end(), key), 1) << key.utf8_str();
  String text;
  ASSERT_TRUE(details->GetCellText(0, L"*ZQImageBackX", text));
  EXPECT_EQ(summary->GetList()->GetItemText(RowOfKey(L"*ZQImageBackX"), 0), text);
}

TEST_F(DetailsTabGui, PrintSummaryPrintsEveryJobAndReportsIt) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 2), ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  RecordingPrint target;
  ASSERT_NO_FATAL_FAILURE(ClickPrintSummary(target));
  EXPECT_EQ(target.count, 1);
  EXPECT_TRUE(target.document.Contains(L"job1"));
  EXPECT_NE(std::find(usage.begin(), usage.end(), String(L"Print Summary")), usage.end());
  // Printing resets nothing.
  EXPECT_EQ(JobValue(0, L"*ZQDuplex"), L"None");
}


// A colour-expert setting on the Color tab.
const char kColourExpertLines[] =
    "*%ZqnFlags *ZQHueEdit Opsdesk|Impose|HucrftExp\n*%ZqnGroup x KDColor/Color:\n"
    "*OpenUI *ZQHueEdit/Hue Edit: Boolean\n*DefaultZQHueEdit: False\n"
    "*ZQHueEdit False/Off: \"\"\n*ZQHueEdit True/On: \"\"\n*CloseUI: *ZQHueEdit\n";

TEST_F(DetailsTabGui, AColourExpertCellOpensItsEditorAndPutsTheSelectionBack) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 2, kColourExpertLines), ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  ASSERT_TRUE(M().HasFlag(L"*ZQHueEdit", L"HucrftExp"));
  const long row = RowOfKey(L"*ZQHueEdit");
  ASSERT_GE(row, 0);
  int item = -1;
  const int group = GroupOfKey(L"*ZQHueEdit", item);
  EXPECT_EQ(details->GetGroups()[static_cast<size_t>(group)].editKinds[static_cast<size_t>(item)], 2);
  int popups = 0, editors = 0;
  std::vector<int> selectedInside;
  // A setting popup that opens all the same is counted and left by Escape.
  qvtest::DialogStep<QVDlgPopupSummary> watch([&](QVDlgPopupSummary& popup) {
    ++popups;
    HoldKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(&popup, "Escape did not close the popup");
  });
  QVDetailsControls::SetColourExpertOpener([&](QVFrameBase& f, wxWindow* colourMode, const String& key) {
    ++editors;
    EXPECT_EQ(&f, frame);
    EXPECT_EQ(colourMode, frame->FindControlForKey(L"*ZQColorMode"));
    EXPECT_EQ(key, L"*ZQHueEdit");
    EXPECT_TRUE(details->IsEditing());
    EXPECT_TRUE(GetUISession(frame->GetSessionIndex())->GetUIConfig()->m_bSummaryEdit) << "the controls an edit makes see it";
    M().GetSelectedJobs(selectedInside);
    // The editor writes the job's setting; another container reports a key.
    M().SetCurrentValue(L"*ZQHueEdit", L"True");
    details->AddPendingKey(L"*ZQColorMode");
    EXPECT_EQ(details->GetPendingKeys().size(), 1u);
    return true;
  });
  ClickCell(row, 1);
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(popups, 0) << "no setting popup for a colour-expert setting";
  EXPECT_EQ(selectedInside, (std::vector<int>{1}));
  std::vector<int> selected;
  M().GetSelectedJobs(selected);
  EXPECT_EQ(selected, (std::vector<int>{0, 1}));
  EXPECT_FALSE(details->IsEditing());
  EXPECT_FALSE(GetUISession(frame->GetSessionIndex())->GetUIConfig()->m_bSummaryEdit);
  EXPECT_TRUE(details->GetPendingKeys().empty());
  EXPECT_EQ(JobValue(1, L"*ZQHueEdit"), L"True");
  EXPECT_EQ(JobValue(0, L"*ZQHueEdit"), L"False");
  String text;
  ASSERT_TRUE(details->GetCellText(1, L"*ZQHueEdit", text));
  EXPECT_EQ(summary->GetList()->GetItemText(row, 1), text);
  // Outside an edit no key is kept.
  details->AddPendingKey(L"*ZQColorMode");
  EXPECT_TRUE(details->GetPendingKeys().empty());
}

// The installed opener: the colour-mode control's expert editor starts at
// the cell's setting.
TEST_F(DetailsTabGui, AColourExpertCellStartsTheExpertEditorAtItsSetting) {
  // The main window's colour-mode control is the colour windows' own.
  const QVSettingControlMaker previous = SetSettingControlMaker(18, &MakeColorModeControl);
  struct PutBack {
    QVSettingControlMaker maker;
    ~PutBack() { SetSettingControlMaker(18, maker); }
  } putBack{previous};
  ASSERT_EQ(Open(sessiontest::kModeVP, 2,
                 "*%ZqnFlags *ZQPureBlack Opsdesk|Impose|HucrftExp\n*%ZqnGroup x KDColor/Color:\n"
                 "*OpenUI *ZQPureBlack/Pure Black: Boolean\n*DefaultZQPureBlack: False\n"
                 "*ZQPureBlack False/Off: \"\"\n*ZQPureBlack True/On: \"\"\n*CloseUI: *ZQPureBlack\n"),
            ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  // A server that answers for the printer opens the expert route.
  M().m_bBidi = true;
  ASSERT_NE(M().GetHuecraftExpertInfo(), nullptr);
  QVDetailsControls::SetColourExpertOpener(&OpenColourExpertEditor);
  int started = 0;
  String startKey;
  SetColourSetupViewMaker([&](wxWindow*, ITintkit2* kit, bool dialogMode) -> ColourSetupView* {
    ++started;
    EXPECT_FALSE(dialogMode);
    auto* own = static_cast<QVTintkit*>(kit);
    const int32_t index = own->GetInitialSetting();
    EXPECT_GE(index, 0);
    startKey = QVTintkit::KeyOfSettingIndex(index);
    return nullptr;
  });
  ClickCell(RowOfKey(L"*ZQPureBlack"), 1);
  SetColourSetupViewMaker(&MakeColorProcessFlowView);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(startKey, String("*ZQPureBlack"));
  EXPECT_FALSE(details->IsEditing());
}

TEST_F(DetailsTabGui, APasswordCellShowsAFixedMask) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 1,
                 "*%ZqnFlags *ZQSecret Opsdesk|Password\n*%ZqnGroup x KDJobInfo/Job Info:\n"
                 "*%ZqnJobNote *ZQSecret/Secret: 32: A secret\n*%ZqnSubGroup *ZQSecret: KDUserAuthentication\n"),
            ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  if (!M().FindControl(L"*ZQSecret")) GTEST_SKIP() << "the description reader takes no text setting here";
  M().SetCurrentValue(L"*ZQSecret", L"abc");
  String text;
  ASSERT_TRUE(details->GetCellText(0, L"*ZQSecret", text));
  EXPECT_EQ(text, L"********");
}

TEST_F(DetailsTabGui, AFlaggedPinShowsMaskedInItsCellAndInThePrintedSummary) {
  // A release PIN that only the description's "Password" flag makes a
  // secret, in the job as the server hands it in.
  ASSERT_EQ(OpenHandedIn(sessiontest::kModeVP,
                         "*%ZqnFlags *ZQJobPIN Opsdesk|Password|Numeric\n*%ZqnGroup x KDJobInfo/Job Info:\n"
                         "*%ZqnJobNote *ZQJobPIN/Release PIN: 8: PIN\n"
                         "*%ZqnSubGroup *ZQJobPIN: KDUserAuthentication\n",
                         sessiontest::Pairs({{"ZQJobPIN", "4711"}, {"ZQDuplex", "None"}})),
            ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  ASSERT_TRUE(M().FindControl(L"*ZQJobPIN"));
  ASSERT_EQ(JobValue(0, L"*ZQJobPIN"), L"4711");
  String text;
  ASSERT_TRUE(details->GetCellText(0, L"*ZQJobPIN", text));
  EXPECT_EQ(text, L"********");
  const long row = RowOfKey(L"*ZQJobPIN");
  ASSERT_GE(row, 0);
  EXPECT_EQ(summary->GetList()->GetItemText(row, 0), L"********");
  qvtest::SaveScreenshot(page, "mainwindow", "details", "masked-pin");

  // "Print Summary..." by a click: the printed document masks it as well.
  RecordingPrint target;
  ASSERT_NO_FATAL_FAILURE(ClickPrintSummary(target));
  ASSERT_EQ(target.count, 1);
  EXPECT_FALSE(target.document.Contains(L"4711"));
  EXPECT_TRUE(target.document.Contains(L"********"));
  // The job keeps its PIN.
  EXPECT_EQ(JobValue(0, L"*ZQJobPIN"), L"4711");
}

// With the keyboard alone: Tab reaches the summary's rows (the labels beside
// them are no stop of their own), Down moves and Right opens a group, and
// Return on a colour-expert setting's row opens its editor and presses no
// button of the window; a reader hears the rows' list by name, the row the
// keys reached selected and read by its setting's label.
TEST_F(DetailsTabGui, TheKeysMoveThroughTheGroupsAndOpenAColourExpertCell) {
  ASSERT_EQ(Open(sessiontest::kModeVP, 1, kColourExpertLines), ID_DIALOG_OK);
  ASSERT_NO_FATAL_FAILURE(ShowDetails());
  // The setting's group: its tab's; its rows come when it opens.
  String pane;
  ASSERT_EQ(M().GetGroupOfKey(L"*ZQHueEdit", pane), 0);
  int group = -1, item = -1;
  for (size_t g = 0; g < details->GetGroups().size(); ++g)
    if (details->GetGroups()[g].pane.key == pane) group = static_cast<int>(g);
  ASSERT_GE(group, 0);
  int editors = 0;
  QVDetailsControls::SetColourExpertOpener([&](QVFrameBase&, wxWindow*, const String& key) {
    ++editors;
    EXPECT_EQ(key, L"*ZQHueEdit");
    return true;
  });
  ASSERT_TRUE(qvtest::FocusWithKeyboard(summary->GetList()));
  EXPECT_NE(wxWindow::FindFocus(), summary->GetHeader());
  qvtest::PressKey(WXK_HOME);
  for (long r = 0; r < summary->GroupRow(group); ++r) qvtest::PressKey(WXK_DOWN);
  if (!summary->IsGroupExpanded(group)) qvtest::PressKey(WXK_RIGHT);
  ASSERT_TRUE(summary->IsGroupExpanded(group));
  const auto& keys = details->GetGroups()[static_cast<size_t>(group)].keys;
  item = static_cast<int>(std::find(keys.begin(), keys.end(), String(L"*ZQHueEdit")) - keys.begin());
  ASSERT_LT(static_cast<size_t>(item), keys.size());
  for (int i = 0; i <= item; ++i) qvtest::PressKey(WXK_DOWN);
  const long row = summary->GroupRow(group) + 1 + item;
  ASSERT_EQ(summary->GetList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), row);
  const wxString label = summary->GetGroupItem(group, item).value;
  wxString heard;
  int depth = -1;
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(dialog)) {
    if (o.role == "list" && o.name == "Summary" && o.Has("focused"))
      depth = o.depth;
    else if (depth >= 0 && o.depth <= depth)
      depth = -1;
    else if (depth >= 0 && o.depth == depth + 1 && o.Has("selected"))
      heard = o.name;
  }
  EXPECT_TRUE(!label.empty() && heard.StartsWith(label)) << "heard \"" << heard << "\" for " << label;
  qvtest::PressKey(WXK_RETURN);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return editors == 1; }, 5000));
  EXPECT_TRUE(dialog->IsShown()) << "Return on a row presses no button";
}

}  // namespace detailsgui
