// What a person chooses in the job-settings window reaches the host, as the
// host reads the job back after the window: a watermark of the Stamping
// tab (with its preset and the window opened again), the colour setup
// view's choice, a booklet type the printer does not list, the page
// preview opened by its button. Real input only, every question answered
// on its box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/radiobut.h>

#include "tests/support/RoadEnv.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmDlgBookletMaker.h"
#include "quillset/ui/bookletmaker/BmTypePage.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUICustomRadios.h"
#include "quillset/ui/featuregroups/QVStampingControls.h"
#include "quillset/ui/mainwindow/FrameIds.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "quillset/ui/presets/QVDlgWatermark.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/ui/tabs/QVDetailsTab.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/ThemeWalk.h"
#include "tintkit/coreui/AdvancedEditDlg.h"
#include "tintkit/coreui/ImageComboBox.h"

namespace hostroad {

using qvtest::AsHandedIn;
using qvtest::ButtonLabelled;
using qvtest::ChangedKeys;
using qvtest::Changes;
using qvtest::DriverJob;
using qvtest::FindAll;
using qvtest::FindFirst;
using qvtest::HostRoad;
using qvtest::JobMap;
using qvtest::NextDialog;
using qvtest::TextPairs;
using qvtest::U;
namespace {

std::string AsUtf8(const wxString& s) { return std::string(s.utf8_str()); }

// A watermark's value text as a host keeps it: grey Helvetica 72 at 45
// degrees, the text last.
std::string Mark(const std::string& text) { return "0,0,0,120,120,120,0,0,0,450,400,0,72,Helvetica," + text; }

// The shown text of a setting-bound control.
std::string Shown(QVUIBase* control) {
  wxString text;
  if (control) control->GetValueText(text);
  return AsUtf8(text);
}

class ChoicesRoad : public HostRoad {
 protected:
  // The host's watermark list, as QV1_1SetWatermarks hands it in.
  static void HandInWatermarks(const std::vector<std::string>& marks) {
    KeyValuePairList list;
    for (std::size_t i = 0; i < marks.size(); ++i)
      list.push_back(StringPair(wxString::Format("%zu", i), wxString::FromUTF8(marks[i].c_str())));
    KeyValueArray* array = nullptr;
    qvmgr::KeyValueVectorToSdmArray(list, &array);
    EXPECT_EQ(QV1_1SetWatermarks(Server(), array), 0);
    zqsdm::SDMFreeTyped(array);
  }
  // The watermark list as the host reads it back.
  static std::vector<std::string> Watermarks() {
    KeyValueArray* array = nullptr;
    QV1_1GetWatermarks(Server(), &array);
    std::vector<std::string> out;
    if (array)
      for (const auto& p : zqsdm::FromKeyValueArray(array)) out.push_back(AsUtf8(p.value));
    zqsdm::SDMFreeTyped(array);
    return out;
  }
  QVStampingControls* Stamping() {
    if (!ClickTab(L"KDStamping")) return nullptr;
    return FindFirst<QVStampingControls>(frame->GetCurrentPage());
  }
  QVPresetBase* Presets() { return frame ? dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame)) : nullptr; }
  // The presets list's entry of that name chosen from its list.
  bool ChoosePreset(const String& name) {
    QVPresetBase* presets = Presets();
    if (!presets) return false;
    // The first touch fills the list.
    qvtest::ClickOn(presets->GetChoice());
    qvtest::PressKey(WXK_ESCAPE);
    wxChoice* choice = presets->GetChoice();
    for (unsigned row = 0; row < choice->GetCount(); ++row)
      if (choice->GetString(row).Strip(wxString::leading) == name) {
        qvtest::ChooseEntry(choice, int(row));
        return true;
      }
    return false;
  }
};

}  // namespace

// ---- watermarks ---------------------------------------------------------------------------------

// A new "DRAFT" made on the Stamping tab beside the host's "Draft", kept in
// a preset and OK: the host gets the list with it and the job's choice of
// it; the window opened again on what the host got shows it chosen, and
// Cancel gives that job back; the preset applied to a job without a
// watermark chooses it, and OK hands that on.
TEST_F(ChoicesRoad, AWatermarkChosenOnTheStampingTabReachesTheJobItsPresetAndTheWindowAgain) {
  HandIn(DriverJob());
  HandInWatermarks({Mark("Draft")});
  qvtest::BoxAnswers answers;
  std::string chosen;
  ASSERT_EQ(OpenWindow([&] {
              QVStampingControls* stamping = Stamping();
              ASSERT_NE(stamping, nullptr);
              EXPECT_EQ(Shown(stamping->GetWatermarkList()), "None");
              NextDialog editor([](wxDialog& d) {
                auto* dialog = dynamic_cast<QVDlgWatermark*>(&d);
                ASSERT_NE(dialog, nullptr);
                auto* field = dynamic_cast<QVUIEditText*>(dialog->FindField(L"Text"));
                ASSERT_NE(field, nullptr);
                ASSERT_TRUE(qvtest::TypeInto(field->GetText(), "DRAFT"));
                qvtest::ClickOn(ButtonLabelled(&d, "OK"));
              });
              qvtest::ClickOn(stamping->GetNewButton());
              editor.Stop();
              ASSERT_TRUE(editor.ran);
              qvtest::PumpUntil([&] { return Shown(stamping->GetWatermarkList()) == "DRAFT"; }, 4000);
              chosen = Shown(stamping->GetWatermarkList());
              EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
              NextDialog name([&](wxDialog& d) {
                qvtest::TypeText("Marked");
                qvtest::PressKey(WXK_RETURN);
                qvtest::PumpUntil([&] { return !d.IsModal(); }, 4000);
              });
              ASSERT_NE(Presets(), nullptr);
              qvtest::ChooseEntry(Presets()->GetChoice(), 0);  // "Save Preset..."
              name.Stop();
              EXPECT_TRUE(name.ran);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(chosen, "DRAFT");
  EXPECT_TRUE(answers.texts.empty()) << AsUtf8(answers.texts.front());
  const JobMap after = HostJob();
  EXPECT_EQ(after.count("ZQ_WATERMARK") ? after.at("ZQ_WATERMARK") : "(none)", "2");
  const std::vector<std::string> marks = Watermarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0], Mark("Draft"));
  EXPECT_EQ(marks[1].substr(marks[1].rfind(',') + 1), "DRAFT");

  // Opened again on what the host got back.
  HandIn(AsHandedIn(after));
  HandInWatermarks(marks);
  const JobMap handedIn = HostJob();
  std::string again;
  ASSERT_EQ(OpenWindow([&] {
              QVStampingControls* stamping = Stamping();
              ASSERT_NE(stamping, nullptr);
              again = Shown(stamping->GetWatermarkList());
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
            }),
            1);
  EXPECT_EQ(again, "DRAFT");
  EXPECT_EQ(Changes(handedIn, HostJob()), std::vector<std::string>());

  // The preset on a job without a watermark.
  HandIn(DriverJob());
  HandInWatermarks(marks);
  std::string applied;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ChoosePreset(L"Marked"));
              QVStampingControls* stamping = Stamping();
              ASSERT_NE(stamping, nullptr);
              applied = Shown(stamping->GetWatermarkList());
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(applied, "DRAFT");
  EXPECT_EQ(HostJob().count("ZQ_WATERMARK") ? HostJob().at("ZQ_WATERMARK") : "(none)", "2");
  EXPECT_TRUE(answers.texts.empty()) << AsUtf8(answers.texts.front());
}

}  // namespace hostroad

namespace hostroad {

// ---- the colour setup view ------------------------------------------------------------------

namespace {

// The operator's window (the job-list host): its Summary tab's Color group
// opens the colour setup view's Advanced Edit from a colour setting's cell.
class ColourRoad : public ChoicesRoad {
 protected:
  QVDetailsControls* Summary() {
    if (!ClickTab(L"KDSummary")) return nullptr;
    auto* panel = FindFirst<QVDetailsPanel>(frame);
    return panel ? panel->GetDetailsControls() : nullptr;
  }
  // The Color group opened by its arrow; the list row of the key in it.
  long ColourRow(QVDetailsControls* details, const String& key) {
    QVSummaryUI* summary = details->GetSummary();
    int group = -1;
    for (size_t g = 0; g < details->GetGroups().size(); ++g)
      if (details->GetGroups()[g].pane.key == L"KDColor") group = int(g);
    if (group < 0) return -1;
    if (!summary->IsGroupExpanded(group)) qvtest::ClickOn(summary->GetHeader()->GetGroupButton(group));
    if (!qvtest::PumpUntil([&] { return summary->IsGroupExpanded(group); }, 4000)) return -1;
    const std::vector<String>& keys = details->GetGroups()[size_t(group)].keys;
    const auto at = std::find(keys.begin(), keys.end(), key);
    return at == keys.end() ? -1 : summary->GroupRow(group) + 1 + long(at - keys.begin());
  }
  // What the job's cell of the row shows.
  static std::string Cell(QVDetailsControls* details, long row) {
    return AsUtf8(details->GetSummary()->GetList()->GetItemText(row, 0));
  }
  // A click on the job's cell of the key's row opens Advanced Edit; `step`
  // runs in it.
  void InAdvancedEdit(QVDetailsControls* details, long row, const std::function<void(AdvancedEditDlg&)>& step) {
    QVSummaryListCtrl* list = details->GetSummary()->GetList();
    list->EnsureVisible(row);
    wxRect rect;
    ASSERT_TRUE(list->GetRowRect(row, rect));
    wxWindow* rows = list->GetRowsWindow() ? list->GetRowsWindow() : list;
    NextDialog edit([&](wxDialog& d) {
      auto* dialog = dynamic_cast<AdvancedEditDlg*>(&d);
      ASSERT_NE(dialog, nullptr) << AsUtf8(d.GetTitle());
      step(*dialog);
    });
    qvtest::ClickOn(rows, wxPoint(rect.x + list->GetColumnWidth(0) / 2, rect.y + rect.height / 2));
    qvtest::PumpUntil([&] { return edit.ran; }, 8000);
    edit.Stop();
    ASSERT_TRUE(edit.ran) << "no Advanced Edit";
  }
  // The entry of that text taken in an image list by keys.
  static bool Pick(AEImageComboBox* box, const wxString& text) {
    if (!qvtest::FocusWithKeyboard(box->Choice())) return false;
    qvtest::PressKey(WXK_HOME);
    for (int i = 0; i < box->GetCount() && box->GetValue() != text; ++i) qvtest::PressKey(WXK_DOWN);
    return box->GetValue() == text;
  }
};

}  // namespace

// Advanced Edit opened from the Summary's output profile: another output
// profile taken and OK, or OK without a change, or Escape, then the
// window's OK: the host gets that profile and nothing else, or the job as OK
// without the view gives it; the Summary and the Color tab show what the
// job holds. Cancel of the window gives the job back.
TEST_F(ColourRoad, TheColourSetupViewsChoiceReachesTheJobAndOkWithoutAChangeOrEscapeChangeNothing) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }, QV_HOST_OPD), 0);
  const JobMap unchanged = HostJob();
  const struct {
    const char* name;
    const char* profile;  // taken on the Output page, or none
    bool ok;              // the view's OK, else Escape
    std::vector<std::string> changed;
  } cases[] = {{"a profile taken", "Coated (FOGRA39)", true, {"ZQOutProfile: (none) -> ICC:///Coated FOGRA39"}},
               {"OK without a change", nullptr, true, {}},
               {"Escape", nullptr, false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandIn(DriverJob());
    qvtest::BoxAnswers answers;
    std::string cell, rgb, tab;
    ASSERT_EQ(OpenWindow(
                  [&] {
                    QVDetailsControls* details = Summary();
                    ASSERT_NE(details, nullptr);
                    const long row = ColourRow(details, L"*ZQOutProfile");
                    ASSERT_GE(row, 0);
                    InAdvancedEdit(details, row, [&](AdvancedEditDlg& d) {
                      rgb = AsUtf8(d.InputPage()->rgbSource->GetValue());
                      if (c.profile) {
                        d.Notebook()->SetSelection(2);
                        ASSERT_TRUE(Pick(d.OutputPageWindow()->output, c.profile));
                      }
                      if (c.ok)
                        qvtest::ClickOn(ButtonLabelled(&d, "OK"));
                      else
                        qvtest::PressKey(WXK_ESCAPE);
                      qvtest::ClosesOrFails(&d, "Advanced Edit stayed open");
                    });
                    cell = Cell(details, ColourRow(details, L"*ZQOutProfile"));
                    ASSERT_TRUE(ClickTab(L"KDColor"));
                    std::vector<QVUIBase*> controls;
                    FindAll(frame->GetCurrentPage(), controls);
                    for (QVUIBase* b : controls)
                      if (b->IsShownOnScreen() && b->GetKey() == L"*ZQOutProfile") {
                        tab = Shown(b);
                      }
                    EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
                    qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
                  },
                  QV_HOST_OPD),
              0);
    EXPECT_TRUE(answers.texts.empty()) << AsUtf8(answers.texts.front());
    EXPECT_EQ(rgb, "sRGB") << "the job's RGB source as the view shows it";
    const std::string shown = c.profile ? c.profile : "Use Media Defined Profile";
    EXPECT_EQ(cell, shown) << "the Summary";
    EXPECT_EQ(tab, shown) << "the Color tab";
    EXPECT_EQ(Changes(unchanged, HostJob()), c.changed);
  }

  // Cancel of the window after a profile taken.
  HandIn(DriverJob());
  const JobMap handedIn = HostJob();
  ASSERT_EQ(OpenWindow(
                [&] {
                  QVDetailsControls* details = Summary();
                  ASSERT_NE(details, nullptr);
                  InAdvancedEdit(details, ColourRow(details, L"*ZQOutProfile"), [&](AdvancedEditDlg& d) {
                    d.Notebook()->SetSelection(2);
                    ASSERT_TRUE(Pick(d.OutputPageWindow()->output, "Coated (FOGRA39)"));
                    qvtest::ClickOn(ButtonLabelled(&d, "OK"));
                    qvtest::ClosesOrFails(&d, "Advanced Edit stayed open");
                  });
                  qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
                },
                QV_HOST_OPD),
            1);
  EXPECT_EQ(Changes(handedIn, HostJob()), std::vector<std::string>());
}

// Advanced Edit opened from the Summary's output profile on its Output page,
// whose list a person uses with keys and a screen reader: reached by Tab,
// opened by Alt+Down, read over the bus by its label with one row per
// profile and the job's the one chosen, the highlight moved by Down. Enter
// takes that row, which the host reads after the dialog's and the window's
// OK; Escape closes the list, and the job is as OK without the view hands
// it back.
TEST_F(ColourRoad, TheOutputListOfAdvancedEditOpensByKeysAndAReaderReadsItsRows) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }, QV_HOST_OPD), 0);
  const JobMap unchanged = HostJob();
  const std::vector<wxString> rows = {"Use Media Defined Profile", "Coated (FOGRA39)", "Uncoated (FOGRA29)"};
  const struct {
    const char* name;
    int key;
    const char* shown;
    std::vector<std::string> changed;
  } cases[] = {{"Escape", WXK_ESCAPE, "Use Media Defined Profile", {}},
               {"Down and Enter", WXK_RETURN, "Coated (FOGRA39)", {"ZQOutProfile: (none) -> ICC:///Coated FOGRA39"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::FatalCriticals session;
    HandIn(DriverJob());
    std::string shown;
    ASSERT_EQ(OpenWindow(
                  [&] {
                    QVDetailsControls* details = Summary();
                    ASSERT_NE(details, nullptr);
                    InAdvancedEdit(details, ColourRow(details, L"*ZQOutProfile"), [&](AdvancedEditDlg& d) {
                      ASSERT_TRUE(qvtest::ActivateWindow(&d));
                      ASSERT_EQ(d.Notebook()->GetSelection(), 2) << "opened on the Output page, the profile's";
                      GKTBitmapChoiceWIN* output = d.OutputPageWindow()->output->Choice();
                      ASSERT_TRUE(qvtest::FocusWithKeyboard(output)) << "the output list by Tab";
                      qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
                      ASSERT_TRUE(qvtest::PumpUntil([&] { return output->IsPopupShown(); }, 4000))
                          << "Alt+Down opens the list";
                      qvtest::PumpEventsInAnyLoop();
                      EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Default output profile", rows, 0));
                      qvtest::PressKey(WXK_DOWN);
                      qvtest::PumpEventsInAnyLoop();
                      EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Default output profile", rows, 1));
                      if (c.key == WXK_RETURN)
                        EXPECT_TRUE(qvtest::SaveScreenshot(output->GetPopupWindow(), "host", "advanced-edit-output", "open"));
                      qvtest::PressKey(c.key);
                      ASSERT_TRUE(qvtest::PumpUntil([&] { return !output->IsPopupShown(); }, 4000));
                      qvtest::PumpEventsInAnyLoop();
                      EXPECT_TRUE(d.IsModal()) << "the list's key stays the list's";
                      EXPECT_EQ(wxWindow::FindFocus(), output) << "the keyboard is back on the list";
                      shown = AsUtf8(output->GetStringSelection());
                      qvtest::ClickOn(ButtonLabelled(&d, "OK"));
                      qvtest::ClosesOrFails(&d, "Advanced Edit stayed open");
                    });
                    qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
                  },
                  QV_HOST_OPD),
              0);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Changes(unchanged, HostJob()), c.changed);
  }
}

}  // namespace hostroad

namespace hostroad {

// ---- the operator's window as a screen reader reads it -------------------------------------

namespace {

// The names of the list items a reader was told in the part's rectangle.
std::vector<std::string> ToldRows(const std::vector<qvtest::ReaderObject>& told, wxWindow* part) {
  const wxRect area = part->GetScreenRect();
  std::vector<std::string> rows;
  for (const qvtest::ReaderObject& o : told)
    if (o.role == "list item" && area.Contains(o.extents.GetPosition() + o.extents.GetSize() / 2))
      rows.push_back(AsUtf8(o.name));
  return rows;
}

// Each row of the Summary as the screen shows it: a group's title, a
// setting's label and the value its cell shows.
std::vector<std::string> ShownRows(QVSummaryUI* summary) {
  std::vector<std::string> rows;
  QVSummaryListCtrl* list = summary->GetList();
  for (long row = 0; row < list->GetItemCount(); ++row) {
    int group = -1, item = -1;
    summary->GetRowPosition(row, group, item);
    if (item < 0) {
      rows.push_back(AsUtf8(summary->GetHeader()->groups[size_t(group)].title));
      continue;
    }
    std::string text = AsUtf8(summary->GetGroupItem(group, item).value);
    const std::string cell = AsUtf8(list->GetItemText(row, 0));
    if (!cell.empty()) text += ", " + cell;
    rows.push_back(text);
  }
  return rows;
}

}  // namespace

// The operator's Summary over the bus: the arrow beside Print is read by its
// tip; each row, on the list and on the labels beside it (a click on a label
// gives them the focus), by its label and the value the screen shows, the
// Color group's "CMYK Source, SWOP-Coated" and "RGB Source, sRGB" exactly;
// nothing a person reaches is left unnamed.
TEST_F(ColourRoad, AReaderHearsEachSummaryRowWithItsValueAndThePrintActionsArrowByItsTip) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow(
                [&] {
                  QVDetailsControls* details = Summary();
                  ASSERT_NE(details, nullptr);
                  QVSummaryUI* summary = details->GetSummary();
                  wxWindow* arrow = window->FindWindow(kIdPrintActions);
                  ASSERT_TRUE(arrow && arrow->IsShownOnScreen());
                  std::vector<std::string> arrowNames;
                  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(window))
                    if (o.role == "push button" && o.extents == arrow->GetScreenRect()) arrowNames.push_back(AsUtf8(o.name));
                  EXPECT_EQ(arrowNames, std::vector<std::string>{"Print Actions"});

                  ASSERT_GE(ColourRow(details, L"*ZQOutProfile"), 0);
                  EXPECT_TRUE(qvtest::SaveScreenshot(window, "host", "operator-summary", "colour"));
                  const std::vector<qvtest::ReaderObject> told = qvtest::ReadWindowOverTheBus(summary);
                  const std::vector<std::string> values = ToldRows(told, summary->GetList());
                  const std::vector<std::string> labels = ToldRows(told, summary->GetHeader());
                  // The list and the labels beside it, each by a name of its own.
                  std::vector<std::string> lists;
                  for (const qvtest::ReaderObject& o : told)
                    if (o.role == "list") lists.push_back(AsUtf8(o.name));
                  std::sort(lists.begin(), lists.end());
                  EXPECT_EQ(lists, (std::vector<std::string>{"Summary", "Summary, Settings"}));
                  for (const char* row : {"CMYK Source, SWOP-Coated", "RGB Source, sRGB"}) {
                    EXPECT_EQ(std::count(values.begin(), values.end(), row), 1) << row << " on the list";
                    EXPECT_EQ(std::count(labels.begin(), labels.end(), row), 1) << row << " on the labels";
                  }
                  EXPECT_TRUE(qvtest::CheckToldOverTheBus(window));

                  // Every group opened in turn by its arrow: each row told as it shows.
                  for (int g = 0; g < summary->GetGroupCount(); ++g) {
                    SCOPED_TRACE(AsUtf8(summary->GetHeader()->groups[size_t(g)].title));
                    const bool open = summary->IsGroupExpanded(g);
                    if (!open) qvtest::ClickOn(summary->GetHeader()->GetGroupButton(g));
                    ASSERT_TRUE(qvtest::PumpUntil([&] { return summary->IsGroupExpanded(g); }, 4000));
                    const std::vector<std::string> shown = ShownRows(summary);
                    const std::vector<qvtest::ReaderObject> now = qvtest::ReadWindowOverTheBus(summary);
                    EXPECT_EQ(ToldRows(now, summary->GetList()), shown);
                    EXPECT_EQ(ToldRows(now, summary->GetHeader()), shown);
                    if (!open) qvtest::ClickOn(summary->GetHeader()->GetGroupButton(g));
                    ASSERT_TRUE(qvtest::PumpUntil([&] { return summary->IsGroupExpanded(g) == open; }, 4000));
                  }
                  qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
                },
                QV_HOST_OPD),
            1);
}

// A reader session over the operator's window as the host opens it
// (QV1_1OpenUI), criticals fatal from before the window opens until after
// it has closed: a reader reads every tab, asking each object's relations
// as a reader does (the Color tab's radios follow their labels), and the
// window is left by Cancel with the job as it came.
TEST_F(ColourRoad, AReaderSessionOverEveryTabLogsNoCritical) {
  HandIn(DriverJob());
  const JobMap before = HostJob();
  std::vector<std::string> read;
  {
    qvtest::FatalCriticals session;
    ASSERT_EQ(OpenWindow(
                  [&] {
                    for (int tab = 0; tab < frame->GetTabCount(); ++tab) {
                      ASSERT_TRUE(ClickTab(tab));
                      const std::string title = AsUtf8(frame->GetPage(tab)->GetTitle());
                      EXPECT_TRUE(qvtest::CheckToldOverTheBus(window)) << title;
                      EXPECT_TRUE(qvtest::SaveScreenshot(window, "host", "operator-read", wxString::Format("tab%d", tab)));
                      read.push_back(title);
                    }
                    qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
                  },
                  QV_HOST_OPD),
              1);
    qvtest::PumpEventsInAnyLoop();
  }
  EXPECT_NE(std::find(read.begin(), read.end(), "Color"), read.end()) << ::testing::PrintToString(read);
  EXPECT_EQ(Changes(before, HostJob()), std::vector<std::string>());
}

}  // namespace hostroad


namespace hostroad {

namespace {

// The shown text of the Color tab's control of the key.
std::string ColourTabShows(QVFrame* frame, const wchar_t* key) {
  std::vector<QVUIBase*> controls;
  FindAll(frame->GetCurrentPage(), controls);
  for (QVUIBase* b : controls)
    if (b->IsShownOnScreen() && b->GetKey() == key) return Shown(b);
  return "(no control)";
}

}  // namespace

// Grayscale brings the server's list of RGB sources, which lacks the job's
// "sRGB"; the "Default" preset an output profile the description lacks,
// "ICC:///Coated FOGRA39": the Color tab shows the one the server has no
// text for as the job holds it, the other by the server's text of it, to
// the eye and to a reader alike; OK hands the job on as held.
TEST_F(ChoicesRoad, TheColorTabShowsAValueItsOptionsLackByTheServersTextAndOkKeepsTheValue) {
  HandIn(DriverJob());
  std::string rgb, profile, told;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDColor"));
              auto* mode = FindFirst<QVUIColorMode>(frame->GetCurrentPage());
              ASSERT_NE(mode, nullptr);
              for (wxRadioButton* b : mode->GetButtons())
                if (b->GetLabelText() == "Grayscale") qvtest::ClickOn(b);
              qvtest::PumpEventsInAnyLoop();
              rgb = ColourTabShows(frame, L"*ZQRGBOverride");
              EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
              ASSERT_TRUE(ChoosePreset(L"Default"));
              ASSERT_TRUE(ClickTab(L"KDColor"));
              qvtest::PumpEventsInAnyLoop();
              profile = ColourTabShows(frame, L"*ZQOutProfile");
              EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
              told = "(no such list)";
              for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(frame->GetCurrentPage()))
                if (o.role == "combo box" && o.name == "Output Profile") told = AsUtf8(o.Value());
              EXPECT_TRUE(qvtest::SaveScreenshot(window, "host", "color-tab", "unlisted-profile"));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(rgb, "sRGB");
  EXPECT_EQ(profile, "Coated (FOGRA39)");
  EXPECT_EQ(told, "Coated (FOGRA39)") << "what a reader is told";
  const JobMap after = HostJob();
  EXPECT_EQ(after.at("ZQRGBOverride"), "sRGB");
  EXPECT_EQ(after.at("ZQOutProfile"), "ICC:///Coated FOGRA39");
}

}  // namespace hostroad

namespace hostroad {

// ---- a booklet type the printer does not list ----------------------------------------------

namespace {

// The booklet printer (booklet maker 4.0), whose booklet types do not
// include the job's "None" (a job from the demo's printer, where it is Off);
// the server's strings name that value.
class BookletChoicesRoad : public ChoicesRoad {
 public:
  static void SetUpTestSuite() {
    StartBookletRoad("192.168.10.190", [](sdmtest::DemoCopy& demo) {
      demo.EditJson("strings/en.json", [](Json::Value& strings) { strings["ZQRIPBooklet"]["None"] = kServersNone; });
    });
  }
  static constexpr const char* kServersNone = "No booklet";

 protected:
  // The Layout tab's booklet type control.
  QVUIBMMaker* LayoutType() {
    if (!ClickTab(L"KDLayout")) return nullptr;
    std::vector<QVUIBMMaker*> makers;
    FindAll(frame->GetCurrentPage(), makers);
    for (QVUIBMMaker* m : makers)
      if (m->IsShownOnScreen()) return m;
    return nullptr;
  }
  std::string ShownMode() {
    auto* modes = FindFirst<QVUICustomRadios>(frame->GetCurrentPage());
    if (modes)
      for (wxRadioButton* b : modes->GetButtons())
        if (b->GetValue()) return AsUtf8(b->GetLabelText());
    return "(none)";
  }
  // The wizard launched from the Layout tab's booklet page; `step` runs on
  // its first page, then Next is clicked until the wizard ends (Finish).
  void FinishWizard(const std::function<void(BmTypeGroupControl&)>& step) {
    wxButton* launch = ButtonLabelled(frame->GetCurrentPage(), "Launch Wizard...");
    ASSERT_NE(launch, nullptr);
    NextDialog wizard([&](wxDialog& d) {
      auto* w = dynamic_cast<BmDlgBookletMaker*>(&d);
      ASSERT_NE(w, nullptr);
      auto* first = dynamic_cast<BmTypeGroupControl*>(w->GetPages().at(0));
      ASSERT_NE(first, nullptr);
      step(*first);
      for (int i = 0; i < 8 && d.IsModal(); ++i) {
        std::vector<wxButton*> next;
        FindAll(w->GetNextButton(), next);
        ASSERT_FALSE(next.empty());
        qvtest::ClickOn(next.front());
        qvtest::PumpEventsInAnyLoop();
      }
    });
    qvtest::ClickOn(launch);
    wizard.Stop();
    EXPECT_TRUE(wizard.ran);
  }
};

// A click at the middle of binding picture n of the wizard's first page.
void ClickBinding(BmTypeGroupControl& page, int n) {
  wxRect all = page.GetBindingRect(0);
  all.Union(page.GetBindingRect(2));
  const wxRect picture = page.GetBindingRect(n);
  qvtest::ClickOn(page.GetBindingStrip(), picture.GetPosition() - all.GetPosition() +
                                              wxPoint(picture.width / 2, picture.height / 2));
}

}  // namespace

// The job's "None": the Layout tab shows the booklet page with the type by
// the server's text of it, the wizard likewise, and OK, a binding alone,
// Cancel or Finish without a type leave the value; a type picked in the
// Layout tab or the wizard is taken.
TEST_F(BookletChoicesRoad, ABookletTypeThePrinterDoesNotListIsShownByTheServersTextAndAPickIsTaken) {
  const struct {
    const char* name;
    const char* layoutPick;  // a type picked in the Layout tab, or none
    bool wizard;             // the wizard finished after the step
    const char* wizardPick;  // a type picked on its first page, or none
    int binding;             // a binding picture clicked there, or -1
    const char* holds;
  } cases[] = {{"OK", nullptr, false, nullptr, -1, "None"},
               {"the Layout tab's type", "Perfect", false, nullptr, -1, "Perfect"},
               {"the wizard's binding alone", nullptr, true, nullptr, 2, "None"},
               {"the wizard's type", nullptr, true, "Nested Saddle", -1, "NestSaddleL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandIn(DriverJob({{"ZQRIPBooklet", "None"}}));
    qvtest::BoxAnswers answers;
    std::string mode, type, wizardType;
    ASSERT_EQ(OpenWindow([&] {
                QVUIBMMaker* maker = LayoutType();
                ASSERT_NE(maker, nullptr);
                mode = ShownMode();
                type = AsUtf8(maker->GetTypeChoice()->GetStringSelection());
                if (c.layoutPick) {
                  const int row = maker->GetTypeChoice()->FindString(c.layoutPick);
                  ASSERT_GE(row, 0);
                  qvtest::ChooseEntry(maker->GetTypeChoice(), row);
                  qvtest::PumpEventsInAnyLoop();
                }
                if (c.wizard)
                  FinishWizard([&](BmTypeGroupControl& first) {
                    wizardType = AsUtf8(first.GetTypeChoice()->GetStringSelection());
                    if (c.wizardPick) {
                      const int row = first.GetTypeChoice()->FindString(c.wizardPick);
                      ASSERT_GE(row, 0);
                      qvtest::ChooseEntry(first.GetTypeChoice(), row);
                    }
                    if (c.binding >= 0) ClickBinding(first, c.binding);
                    qvtest::PumpEventsInAnyLoop();
                  });
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
              }),
              0);
    EXPECT_EQ(mode, "Booklet");
    EXPECT_EQ(type, kServersNone) << "the type by the server's text of the job's value";
    if (c.wizard) EXPECT_EQ(wizardType, kServersNone) << "the wizard's type";
    const JobMap after = HostJob();
    EXPECT_EQ(after.count("ZQRIPBooklet") ? after.at("ZQRIPBooklet") : "(none)", c.holds);
  }

  HandIn(DriverJob({{"ZQRIPBooklet", "None"}}));
  const JobMap handedIn = HostJob();
  ASSERT_EQ(OpenWindow([&] {
              QVUIBMMaker* maker = LayoutType();
              ASSERT_NE(maker, nullptr);
              qvtest::ChooseEntry(maker->GetTypeChoice(), 0);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
            }),
            1);
  EXPECT_EQ(Changes(handedIn, HostJob()), std::vector<std::string>());
}

}  // namespace hostroad
namespace hostroad {

// ---- the presets choice ---------------------------------------------------------------------

namespace {

// The width of the dark ink that a text leaves on a face, left of its
// drop-down arrow (the face's last 40 pixels).
int InkWidth(const wxImage& face) {
  int first = -1, last = -1;
  for (int x = 0; x + 40 < face.GetWidth(); ++x)
    for (int y = 0; y < face.GetHeight(); ++y)
      if (face.GetRed(x, y) + face.GetGreen(x, y) + face.GetBlue(x, y) < 3 * 110) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

}  // namespace

// The presets choice's face after an entry without the presets' indent is
// taken: the whole text shows, not its end.
TEST_F(ChoicesRoad, ThePresetsFaceShowsTheEntryTakenWhole) {
  HandIn(DriverJob());
  OpenWindow([&] {
    ASSERT_NE(Presets(), nullptr);
    wxChoice* choice = Presets()->GetChoice();
    for (const wchar_t* entry : {L"Default", L"Factory Default"}) {
      SCOPED_TRACE(AsUtf8(entry));
      ASSERT_TRUE(ChoosePreset(entry));
      qvtest::PumpEventsInAnyLoop();
      const wxImage face = qvtest::DevicePixelsOf(choice);
      ASSERT_TRUE(face.IsOk());
      const double scale = choice->GetContentScaleFactor();
      EXPECT_GE(InkWidth(face), int(scale * (choice->GetTextExtent(entry).x - 3)));
      EXPECT_TRUE(qvtest::SaveScreenshot(choice, "host", "presets-choice", entry == String(L"Default") ? "default" : "factory"));
    }
    qvtest::PressKey(WXK_ESCAPE);
  });
}

}  // namespace hostroad
namespace hostroad {

// ---- the page preview -------------------------------------------------------------------------

// The main window's Preview button opens the job's page preview, whose Close
// button ends it (and Escape the second time); the job is the host's as OK
// without the preview gives it.
TEST_F(ChoicesRoad, ThePreviewButtonOpensTheJobsPagePreview) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  const JobMap unchanged = HostJob();
  for (const bool byClose : {true, false}) {
    SCOPED_TRACE(byClose ? "Close" : "Escape");
    HandIn(DriverJob());
    std::string title, button;
    ASSERT_EQ(OpenWindow([&] {
                wxButton* preview = ButtonLabelled(window, "Preview...");
                ASSERT_NE(preview, nullptr);
                NextDialog shown([&](wxDialog& d) {
                  title = AsUtf8(d.GetTitle());
                  wxButton* close = ButtonLabelled(&d, "Close");
                  ASSERT_NE(close, nullptr);
                  button = AsUtf8(close->GetLabel());
                  EXPECT_TRUE(qvtest::SaveScreenshot(&d, "host", "page-preview", byClose ? "close" : "escape"));
                  if (byClose)
                    qvtest::ClickOn(close);
                  else
                    qvtest::PressKey(WXK_ESCAPE);
                  qvtest::ClosesOrFails(&d, "the preview stayed open");
                });
                qvtest::ClickOn(preview);
                shown.Stop();
                EXPECT_TRUE(shown.ran) << "no preview";
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
              }),
              0);
    EXPECT_EQ(title, "Preview");
    EXPECT_EQ(button, "&Close");
    EXPECT_EQ(Changes(unchanged, HostJob()), std::vector<std::string>());
  }
}

}  // namespace hostroad

namespace hostroad {

namespace {

// The Color tab's colour mode as its radios show it: the label of the one
// chosen, "(none)" when none is.
std::string ChosenColourMode(QVFrame* frame) {
  auto* mode = FindFirst<QVUIColorMode>(frame->GetCurrentPage());
  if (!mode) return "(no control)";
  wxRadioButton* unlisted = mode->GetUnlistedButton();
  if (unlisted && unlisted->IsShown() && unlisted->GetValue()) return AsUtf8(unlisted->GetLabelText());
  for (wxRadioButton* b : mode->GetButtons())
    if (b->GetValue()) return AsUtf8(b->GetLabelText());
  return "(none)";
}

}  // namespace

// The colour mode the job holds, handed in or chosen on the Color tab, is
// the one the Color tab's radios and the Summary's Color group show: the
// printer's default, which the printer's radios do not offer, shows on a
// radio of its own and stays until a mode is picked. OK hands the job on
// as the window showed it.
TEST_F(ColourRoad, TheColorTabAndTheSummaryShowTheColourModeTheJobHolds) {
  const struct {
    const char* name;
    const char* handedIn;
    const char* opened;  // what the tab shows as the window opens
    const char* chosen;  // a radio clicked on the Color tab, or none
    const char* shown;   // what the tab and the Summary then show
    bool view;           // the colour setup view opened from the Summary and left with OK
  } cases[] = {{"the printer's default", "ZQColorModeDEF", "Printer's Default", nullptr, "Printer's Default", false},
               {"CMYK", "CMYK", "CMYK", nullptr, "CMYK", false},
               {"CMYK picked over the default", "ZQColorModeDEF", "Printer's Default", "CMYK", "CMYK", false},
               {"Grayscale picked", "CMYK", "CMYK", "Grayscale", "Grayscale", false},
               {"the printer's default after the view", "ZQColorModeDEF", "Printer's Default", nullptr,
                "Printer's Default", true},
               {"CMYK after the view", "CMYK", "CMYK", nullptr, "CMYK", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A job list of its own each time (the operator's window edits the
    // host's list); the job as OK without a change hands it back.
    TearDown();
    HandIn(DriverJob({{"ZQColorMode", c.handedIn}}));
    ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }, QV_HOST_OPD), 0);
    const JobMap unchanged = HostJob();
    TearDown();
    HandIn(DriverJob({{"ZQColorMode", c.handedIn}}));
    std::string opened, tab, cell;
    bool unlistedHidden = false;
    ASSERT_EQ(OpenWindow(
                  [&] {
                    ASSERT_TRUE(ClickTab(L"KDColor"));
                    opened = ChosenColourMode(frame);
                    if (c.chosen) {
                      auto* mode = FindFirst<QVUIColorMode>(frame->GetCurrentPage());
                      ASSERT_NE(mode, nullptr);
                      for (wxRadioButton* b : mode->GetButtons())
                        if (b->GetLabelText() == c.chosen) qvtest::ClickOn(b);
                      qvtest::PumpEventsInAnyLoop();
                      unlistedHidden = !mode->GetUnlistedButton() || !mode->GetUnlistedButton()->IsShown();
                    }
                    EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
                    QVDetailsControls* details = Summary();
                    ASSERT_NE(details, nullptr);
                    if (c.view)
                      InAdvancedEdit(details, ColourRow(details, L"*ZQOutProfile"), [&](AdvancedEditDlg& d) {
                        qvtest::ClickOn(ButtonLabelled(&d, "OK"));
                        qvtest::ClosesOrFails(&d, "Advanced Edit stayed open");
                      });
                    cell = Cell(details, ColourRow(details, L"*ZQColorMode"));
                    ASSERT_TRUE(ClickTab(L"KDColor"));
                    tab = ChosenColourMode(frame);
                    EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
                    qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
                  },
                  QV_HOST_OPD),
              0);
    EXPECT_EQ(opened, c.opened) << "the Color tab as the window opened";
    EXPECT_EQ(tab, c.shown) << "the Color tab";
    EXPECT_EQ(cell, c.shown) << "the Summary";
    if (c.chosen) EXPECT_TRUE(unlistedHidden) << "a mode picked leaves the radios the printer offers";
    // OK hands on nothing the person did not pick, and the mode picked (with
    // the colour settings tied to it).
    const JobMap after = HostJob();
    if (c.chosen)
      EXPECT_EQ(after.count("ZQColorMode") ? after.at("ZQColorMode") : "(none)", c.chosen);
    else
      EXPECT_EQ(Changes(unchanged, after), std::vector<std::string>());
  }
}

}  // namespace hostroad
