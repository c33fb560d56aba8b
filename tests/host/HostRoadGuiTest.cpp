// The job the host gets back from the window: the driver host's road over the
// simulated demo server (the host's job handed in, QV1_1OpenUI, the job read
// with QV1_1GetJobKeyValues before the window and after it closed), the
// window driven with real keys and clicks only, every question answered on
// its box.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "tests/support/RoadEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletmaker/BmCoverPage.h"
#include "quillset/ui/bookletmaker/BmDlgBookletMaker.h"
#include "quillset/ui/bookletmaker/BmSummaryPage.h"
#include "quillset/ui/bookletmaker/BmTypePage.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/controls/QVUICustomRadios.h"
#include "quillset/ui/controls/QVUIMargin.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/ui/controls/QVUIScale.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/featuregroups/QVUIImageShift.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/media/QVDialogControls.h"
#include "quillset/ui/media/QVDlgMMBlank.h"
#include "quillset/ui/media/QVDlgMMCover.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVDlgMMTab.h"
#include "quillset/ui/media/QVDlgMixedMedia.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/ui/papercatalog/QVDlgCustomPageSize.h"
#include "quillset/ui/presets/QVDlgPresets.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"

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

const ::testing::Environment* const kQuickWorkers = ::testing::AddGlobalTestEnvironment(new sdmtest::QuickProcessor);


// Buttons the sweep leaves alone: they fold a section, reach the server,
// start another program or the online help, or print.
bool LeftAlone(wxButton* button) {
  const wxString label = button->GetLabelText();
  return label.empty() || label == wxString::FromUTF8("\xE2\x96\xBE") || label == wxString::FromUTF8("\xE2\x96\xB8") ||
         label == "Help" || label == "Update" || label == "Launch" || label.StartsWith("Print") ||
         label.StartsWith("Preview");
}

// What the list of the Media tab's mixed-media panel shows, row by row.
std::vector<std::string> Rows(QVUIMixedMedia* panel) {
  std::vector<std::string> rows;
  for (long i = 0; panel && i < panel->GetList()->GetItemCount(); ++i) rows.push_back(U(panel->GetList()->GetItemText(i)));
  return rows;
}

// The job's template-form keys (numbered ranges, their settings, tab texts).
JobMap RangeKeys(const JobMap& job) {
  JobMap out;
  for (const auto& p : job)
    if (p.first.rfind("RangeNum", 0) == 0 || p.first.rfind("RangeProp", 0) == 0 || p.first.rfind("MM_A", 0) == 0)
      out.insert(p);
  return out;
}

// A dialog closed without confirming it, as a person does: by its Cancel
// (or Close) button, or by Escape; a second press when the first closed only
// an open list.
void CloseUnconfirmed(wxDialog& d, bool byClick) {
  wxButton* cancel = ButtonLabelled(&d, "Cancel");
  if (!cancel) cancel = ButtonLabelled(&d, "Close");
  if (byClick && cancel) {
    // A first click may only close a list the Down opened.
    for (int i = 0; i < 2 && d.IsModal(); ++i) {
      qvtest::ClickOn(cancel);
      qvtest::PumpUntil([&] { return !d.IsModal(); }, 400);
    }
  } else {
    for (int i = 0; i < 2 && d.IsModal(); ++i) {
      qvtest::PressKey(WXK_ESCAPE);
      qvtest::PumpUntil([&] { return !d.IsModal(); }, 400);
    }
    if (d.IsModal() && cancel) qvtest::ClickOn(cancel);
  }
  qvtest::PumpUntil([&] { return !d.IsModal(); }, 4000);
}

}  // namespace

// ---- Escape and Cancel ------------------------------------------------------------------------

// Every tab in turn, a check box clicked and a list's next row chosen on
// it, and every dialog its buttons open (the focus moved in it and a value
// stepped by Down, then Escape, or its Cancel clicked); the window then
// closed by Escape and, the second time, by its Cancel: the host reads the
// job it handed in, key for key.
TEST_F(HostRoad, EscapeAndCancelAfterChangesOnEveryTabAndInEveryDialogGiveTheJobBack) {
  for (const bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "Cancel clicked" : "Escape");
    HandIn(DriverJob());
    const JobMap before = HostJob();
    std::set<std::string> dialogs;
    qvtest::BoxAnswers answers;
    const int32_t result = OpenWindow([&] {
      for (int tab = 0; tab < frame->GetTabCount(); ++tab) {
        ASSERT_TRUE(ClickTab(tab)) << tab;
        wxWindow* page = frame->GetPage(tab);
        std::vector<wxCheckBox*> boxes;
        FindAll(page, boxes);
        for (wxCheckBox* box : boxes)
          if (box->IsShownOnScreen() && box->IsEnabled()) {
            qvtest::ClickOn(box);
            break;
          }
        std::vector<QVUIComboBox*> lists;
        FindAll(page, lists);
        for (QVUIComboBox* list : lists) {
          CNComboBoxBase* inner = list->GetInnerBox();
          if (!list->IsShownOnScreen() || !list->IsEnabled() || !inner || inner->GetCount() < 2) continue;
          qvtest::ChooseRow(inner, inner->GetString((inner->GetSelectionIndex() + 1) % inner->GetCount()));
          break;
        }
        std::vector<wxButton*> buttons;
        FindAll(page, buttons);
        for (wxButton* button : buttons) {
          if (!button->IsShownOnScreen() || !button->IsEnabled() || LeftAlone(button)) continue;
          NextDialog opened([&](wxDialog& d) {
            qvtest::PressKey(WXK_TAB);
            qvtest::PressKey(WXK_DOWN);
            CloseUnconfirmed(d, byClick);
          });
          qvtest::ClickOn(button);
          opened.Stop();
          if (opened.ran) dialogs.insert(U(opened.title));
        }
      }
      if (byClick)
        qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
      else
        qvtest::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Changes(before, HostJob()), std::vector<std::string>()) << "the job as handed in";
    // The Media tab's dialogs, the custom sizes' and the catalog's at least.
    EXPECT_GE(dialogs.size(), 6u) << ::testing::PrintToString(dialogs);
  }
}

// ---- one change, then OK -------------------------------------------------------------------------

namespace {

struct OneChange {
  const char* name;
  const wchar_t* tab;
  const wchar_t* key;
  // The change a person makes on the control of the key.
  std::function<void(QVUIBase&)> make;
  // The keys that differ from OK without a change: the one changed and
  // those the description ties to it.
  std::set<std::string> changed;
};

void NextRow(QVUIBase& control) {
  auto* list = dynamic_cast<QVUIComboBox*>(&control);
  CNComboBoxBase* inner = list ? list->GetInnerBox() : nullptr;
  ASSERT_NE(inner, nullptr) << U(control.GetKey());
  ASSERT_TRUE(qvtest::ChooseRow(inner, inner->GetString((inner->GetSelectionIndex() + 1) % inner->GetCount())));
}

// The row of a drop-down that reads `text`.
std::function<void(QVUIBase&)> Row(const char* text) {
  return [text](QVUIBase& control) {
    auto* list = dynamic_cast<QVUIComboBox*>(&control);
    CNComboBoxBase* inner = list ? list->GetInnerBox() : nullptr;
    ASSERT_NE(inner, nullptr) << U(control.GetKey());
    ASSERT_TRUE(qvtest::ChooseRow(inner, text)) << text;
  };
}

std::function<void(QVUIBase&)> Typed(const char* text) {
  return [text](QVUIBase& control) {
    ASSERT_TRUE(qvtest::TabTo(&control)) << U(control.GetKey());
    qvtest::TypeOver(text);
    qvtest::PressKey(WXK_TAB);
  };
}

void Clicked(QVUIBase& control) {
  wxCheckBox* box = FindFirst<wxCheckBox>(&control);
  ASSERT_NE(box, nullptr) << U(control.GetKey());
  qvtest::ClickOn(box);
}

std::function<void(QVUIBase&)> Radio(const char* label) {
  return [label](QVUIBase& control) {
    std::vector<wxRadioButton*> radios;
    FindAll(&control, radios);
    for (wxRadioButton* r : radios)
      if (r->GetLabelText() == label) return qvtest::ClickOn(r);
    ADD_FAILURE() << "no " << label;
  };
}

}  // namespace

// The scale's field reached by Tab and typed over, then left by Tab: the
// percentage is taken once it is complete.
void TypedPercentage(QVUIBase& control) {
  auto* scale = dynamic_cast<QVUIScale*>(&control);
  ASSERT_NE(scale, nullptr);
  ASSERT_TRUE(qvtest::TabTo(scale->GetSpin()));
  qvtest::TypeOver("150");
  qvtest::PressKey(WXK_TAB);
}

TEST_F(HostRoad, OneChangeThenOkChangesThatKeyAndTheKeysTiedToIt) {
  const TextPairs handed = DriverJob();
  HandIn(handed);
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  const JobMap unchanged = HostJob();
  // OK without a change keeps what the host handed in, the scale's printer
  // default too.
  for (const auto& p : handed)
    if (p.first == "ZQScale" || p.first == "ZQAutoScaling")
      EXPECT_EQ(unchanged.at(p.first), p.second) << p.first;
  const OneChange cases[] = {
      {"copies", L"KDBasic", L"*num copies", Typed("3"), {"num copies"}},
      {"notes", L"KDJobInfo", L"*Notes1", Typed("Proof first"), {"Notes1"}},
      {"duplex", L"KDLayout", L"*ZQDuplex", NextRow, {"ZQDuplex"}},
      {"media type", L"KDMedia", L"*ZQMediaType", NextRow, {"ZQMediaType"}},
      {"paper size", L"KDMedia", L"*PageSize", Row("A4"), {"PageSize"}},
      {"grayscale", L"KDColor", L"*ZQColorMode", Radio("Grayscale"), {"ZQColorMode", "ZQOutProfile", "ZQSpotColors"}},
      {"brightness", L"KDImage", L"*ZQBrightness", Typed("5"), {"ZQBrightness"}},
      // The percentage alone: the scaling key keeps the printer's default,
      // and no conflict is asked.
      {"scale", L"KDLayout", L"*ZQScale", TypedPercentage, {"ZQScale"}},
      {"staple", L"KDFinishing", L"*ZQStaple", NextRow, {"ZQStaple"}},
      {"offset jobs", L"KDFinishing", L"*ZQOffsetJobs", Clicked, {"ZQOffsetJobs"}},
  };
  for (const OneChange& c : cases) {
    SCOPED_TRACE(c.name);
    HandIn(DriverJob());
    qvtest::BoxAnswers answers;
    const int32_t result = OpenWindow([&] {
      ASSERT_TRUE(ClickTab(c.tab));
      QVUIBase* control = nullptr;
      std::vector<QVUIBase*> controls;
      FindAll(frame->GetCurrentPage(), controls);
      for (QVUIBase* b : controls)
        if (b->GetKey() == c.key && b->IsShownOnScreen()) control = b;
      ASSERT_NE(control, nullptr);
      c.make(*control);
      // What the tab shows is what the job holds.
      EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
      qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(answers.texts.empty()) << U(answers.texts.front());
    const JobMap after = HostJob();
    const std::vector<std::string> keys = ChangedKeys(unchanged, after);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), c.changed) << ::testing::PrintToString(Changes(unchanged, after));
  }
}

// The copies field on a job handed in with and without its copies: it shows
// the job's number (the description's 1 when the job has none) and a click
// elsewhere asks nothing; OK then hands back what OK without a touch does
// (those copies among them), Escape the job as it was.
TEST_F(HostRoad, TheCopiesFieldShowsTheJobsCopiesAndLeavingItAsksNothing) {
  const struct {
    const char* name;
    const char* copies;  // handed in, nullptr for none
    const char* shown;
  } cases[] = {{"without copies", nullptr, "1"}, {"two copies", "2", "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextPairs handed;
    for (const auto& p : DriverJob())
      if (p.first != "num copies") handed.push_back(p);
    if (c.copies) handed.emplace_back("num copies", c.copies);
    HandIn(handed);
    ASSERT_EQ(HostJob().count("num copies"), c.copies ? 1u : 0u);
    ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
    const JobMap untouched = HostJob();
    EXPECT_EQ(untouched.count("num copies") ? untouched.at("num copies") : "(none)", c.shown);
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(ok ? "OK" : "Escape");
      HandIn(handed);
      const JobMap before = HostJob();
      qvtest::BoxAnswers answers;
      const int32_t result = OpenWindow([&] {
        ASSERT_TRUE(ClickTab(L"KDBasic"));
        QVUIBase* control = nullptr;
        std::vector<QVUIBase*> controls;
        FindAll(frame->GetCurrentPage(), controls);
        for (QVUIBase* b : controls)
          if (b->GetKey() == L"*num copies" && b->IsShownOnScreen()) control = b;
        ASSERT_NE(control, nullptr);
        auto* spin = FindFirst<CNSpinCompositeBase>(control);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(U(spin->GetTextValue()), c.shown);
        // Into the field and out of it by a click on another tab.
        ASSERT_TRUE(qvtest::TabTo(spin));
        ASSERT_TRUE(ClickTab(L"KDLayout"));
        EXPECT_EQ(U(spin->GetTextValue()), c.shown);
        if (ok)
          qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
        else
          qvtest::PressKey(WXK_ESCAPE);
      });
      EXPECT_EQ(result, ok ? 0 : 1);
      for (const wxString& text : answers.texts) ADD_FAILURE() << "asked: " << U(text);
      EXPECT_EQ(Changes(ok ? untouched : before, HostJob()), std::vector<std::string>());
    }
  }
}

// OK with no change hands the host back the keys it handed in, as it handed
// them in, but for what the job's model stands for itself: the job's id comes
// back as the job's id text; keys that name no setting (the description's
// colour space and font) and the settings the model keeps to itself (the
// installed options, the catalog switch) are not among the keys; the colour
// mode's printer default comes back as the server's colour mode; the shift
// unit follows the unit of the job's record. Escape gives the job back key
// for key.
TEST_F(HostRoad, OkWithoutAChangeHandsBackTheKeysAsHandedIn) {
  const std::set<std::string> notAmongTheKeys = {"ID",       "title",    "ColorSpace",          "Font",
                                                 "Finisher", "Inserter", "HighCapacityStacker", "ZQPCInUse"};
  const struct {
    const char* name;
    uint32_t unit;
    const char* shiftUnit;
  } units[] = {{"millimetres", QV_JOB_UNIT_MM, "MM"}, {"inches", QV_JOB_UNIT_INCH, "Inches"}, {"points", 0, "Points"}};
  const TextPairs handed = DriverJob();
  for (const auto& u : units) {
    for (const bool ok : {true, false}) {
      SCOPED_TRACE(std::string(u.name) + (ok ? ", OK" : ", Escape"));
      HandIn(handed);
      const JobMap before = HostJob();
      qvtest::BoxAnswers answers;
      const int32_t result = OpenWindow(
          [&] {
            if (ok)
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            else
              qvtest::PressKey(WXK_ESCAPE);
          },
          QV_HOST_DRIVER, u.unit);
      EXPECT_EQ(result, ok ? 0 : 1);
      for (const wxString& text : answers.texts) ADD_FAILURE() << "asked: " << U(text);
      const JobMap after = HostJob();
      if (!ok) {
        EXPECT_EQ(Changes(before, after), std::vector<std::string>());
        continue;
      }
      JobMap handedBack;
      for (const auto& p : before)
        if (!notAmongTheKeys.count(p.first) && after.count(p.first)) handedBack[p.first] = after.at(p.first);
      std::vector<std::string> expected = {"ZQColorMode: ZQColorModeDEF -> CMYK"};
      if (std::string(u.shiftUnit) != "Points") expected.push_back(std::string("ZQImageUnit: Points -> ") + u.shiftUnit);
      JobMap kept = before;
      for (const std::string& key : notAmongTheKeys) kept.erase(key);
      EXPECT_EQ(Changes(kept, handedBack), expected);
      // The id as the host reads it.
      QVChar16* id = nullptr;
      QV1_1GetJobKeyValues(Server(), 0, &id, nullptr);
      wxString idText;
      for (const QVChar16* c = id; c && *c; ++c) idText += wxUniChar(static_cast<unsigned>(*c));
      EXPECT_EQ(U(idText), "demo-1");
      zqsdm::SDMFreeTyped(id);
      // A setting the host left out comes with the description's default.
      EXPECT_EQ(after.count("Notes2") ? after.at("Notes2") : "(none)", "Rush");
    }
  }
}

// The job as the first OK gave it back, handed in again and left with OK
// once more, comes back key for key; texts the host hands in empty (one with
// a description default among them) stay empty and stay among its keys.
TEST_F(HostRoad, AJobHandedBackAndInAgainComesBackKeyForKey) {
  const std::set<std::string> notAmongTheKeys = {"ID", "title"};
  const auto okRound = [&](const TextPairs& handed) {
    HandIn(handed);
    const JobMap before = HostJob();
    EXPECT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }, QV_HOST_DRIVER), 0);
    JobMap after = HostJob();
    for (const std::string& key : notAmongTheKeys) after.erase(key);
    return std::make_pair(before, after);
  };
  const auto [handedFirst, first] = okRound(DriverJob({{"Notes2", ""}, {"ZQInpPrintRange", ""}}));
  ASSERT_EQ(handedFirst.count("Notes2"), 1u);
  for (const char* key : {"Notes1", "Notes2", "ZQInpPrintRange"}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(first.count(key), 1u);
    EXPECT_EQ(first.at(key), "");
  }
  const auto [handedAgain, again] = okRound(AsHandedIn(first));
  JobMap kept = handedAgain;
  for (const std::string& key : notAmongTheKeys) kept.erase(key);
  EXPECT_EQ(Changes(kept, again), std::vector<std::string>());
  EXPECT_EQ(Changes(again, kept), std::vector<std::string>());
}

}  // namespace hostroad

namespace hostroad {

// ---- mixed media ------------------------------------------------------------------------------

namespace {

QVUIMixedMedia* MediaPanel(QVFrame* frame) { return FindFirst<QVUIMixedMedia>(frame->GetCurrentPage()); }

// One of the panel's buttons clicked and `step` run on the dialog it opens.
template <class D>
void InEntryDialog(QVUIMixedMedia* panel, int buttonId, const std::function<void(D&)>& step) {
  ASSERT_NE(panel, nullptr);
  bool ran = false;
  NextDialog opened([&](wxDialog& d) {
    auto* dialog = dynamic_cast<D*>(&d);
    ASSERT_NE(dialog, nullptr) << U(d.GetTitle());
    ran = true;
    step(*dialog);
  });
  qvtest::ClickOn(panel->GetButton(buttonId));
  opened.Stop();
  EXPECT_TRUE(ran) << "button " << buttonId << " opened no dialog";
}

}  // namespace

// A page range, a front cover, a blank insert and a tab made in the Media
// tab, then OK: the host gets them as numbered ranges with their own
// settings, the job's own settings stay as they were, and the window opened
// again on that job lists the same entries without a question; Cancel there
// gives that job back.
TEST_F(HostRoad, MixedMediaMadeInTheWindowCrossesAsRangesAndComesBackShown) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  const JobMap unchanged = HostJob();
  HandIn(DriverJob());
  std::vector<std::string> made;
  qvtest::BoxAnswers answers;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaPanel(frame);
              InEntryDialog<QVDlgMMPageRange>(panel, panel->GetNewRangeID(), [](QVDlgMMPageRange& d) {
                ASSERT_TRUE(qvtest::TabTo(d.GetRangeField()));
                qvtest::TypeText("2-3");
                qvtest::PressKey(WXK_RETURN);
                EXPECT_EQ(d.GetStoredCount(), 1);
                qvtest::PressKey(WXK_ESCAPE);
              });
              InEntryDialog<QVDlgMMCover>(panel, panel->GetDefineCoverID(), [](QVDlgMMCover& d) {
                ASSERT_TRUE(qvtest::TabTo(d.GetSideBox(false)->GetCheckBox()));
                qvtest::PressKey(WXK_SPACE);
                qvtest::ClickOn(ButtonLabelled(&d, "OK"));
              });
              InEntryDialog<QVDlgMMBlank>(panel, panel->GetNewInsertID(), [](QVDlgMMBlank& d) {
                ASSERT_TRUE(qvtest::TabTo(d.GetRangeField()));
                qvtest::TypeText("5");
                qvtest::ClickOn(d.FindWindow(d.GetActionButtonId()));
                EXPECT_EQ(d.GetStoredCount(), 1);
                qvtest::PressKey(WXK_ESCAPE);
              });
              InEntryDialog<QVDlgMMTab>(panel, panel->GetNewTabID(), [](QVDlgMMTab& d) {
                qvtest::ClickOn(d.GetInsertButton()->GetInnerControl());
                qvtest::ClickOn(ButtonLabelled(&d, "OK"));
              });
              made = Rows(panel);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(made, (std::vector<std::string>{"2-3", "Front Cover", "Blank before 5", "Tab before 1"}));
  EXPECT_TRUE(answers.texts.empty()) << U(answers.texts.front());
  const JobMap after = HostJob();
  // The entries as numbered ranges, none of their settings as the job's own.
  const JobMap ranges = RangeKeys(after);
  EXPECT_EQ(ranges.at("RangeNum0"), "2-3");
  EXPECT_EQ(ranges.at("RangeNum1"), "1");
  EXPECT_EQ(ranges.at("RangeNum2"), "^5");
  EXPECT_EQ(ranges.at("RangeNum3"), "^1");
  EXPECT_EQ(ranges.count("RangeNum4"), 0u);
  for (const auto& p : ranges) EXPECT_EQ(p.second.find("MediaId"), std::string::npos) << p.first << "=" << p.second;
  JobMap own = after;
  for (const auto& p : ranges) own.erase(p.first);
  // Mixed media is on; the insert dialogs that stored an entry leave the
  // job's insert type at "None" when they close.
  EXPECT_EQ(Changes(unchanged, own),
            (std::vector<std::string>{"ZQMMInUse: False -> True", "ZQMMInsType: Blank -> None"}));

  // Opened again on what the host got back.
  HandIn(AsHandedIn(after));
  const JobMap handedIn = HostJob();
  std::vector<std::string> shown;
  std::string edited;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaPanel(frame);
              shown = Rows(panel);
              // The range's own entry is edited: its range text.
              wxListCtrl* list = panel->GetList();
              wxRect rect;
              ASSERT_TRUE(list->GetItemRect(0, rect));
              qvtest::ClickOn(list, wxPoint(rect.x + 20, rect.y + rect.height / 2));
              qvtest::PumpUntil([&] { return panel->GetButton(panel->GetEditID())->IsEnabled(); }, 4000);
              InEntryDialog<QVDlgMMPageRange>(panel, panel->GetEditID(), [&](QVDlgMMPageRange& d) {
                edited = U(d.GetRangeField()->GetText()->GetValue());
                qvtest::PressKey(WXK_ESCAPE);
              });
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
            }),
            1);
  EXPECT_EQ(shown, made);
  EXPECT_EQ(edited, "2-3");
  EXPECT_TRUE(answers.texts.empty()) << U(answers.texts.front());
  EXPECT_EQ(Changes(handedIn, HostJob()), std::vector<std::string>());
}

// Ranges a host adds while the window is open are listed and kept at OK; a
// job that comes with numbered ranges opens with them listed.
TEST_F(HostRoad, RangesAHostAddsOrHandsInAreListedAndKept) {
  HandIn(DriverJob());
  std::vector<std::string> rows;
  int32_t added = -1;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              const std::u16string kind = u"Page", range = u"3-4";
              added = QV2AddMediaRanges(GetCtrlData().FindSessionOfServer(Server()),
                                        reinterpret_cast<const QVChar16*>(kind.c_str()),
                                        reinterpret_cast<const QVChar16*>(range.c_str()), nullptr);
              qvtest::PumpEventsInAnyLoop();
              rows = Rows(MediaPanel(frame));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(rows, std::vector<std::string>{"3-4"});
  const JobMap after = HostJob();
  EXPECT_EQ(after.at("ZQMMInUse"), "True");
  EXPECT_EQ(RangeKeys(after).at("RangeNum0"), "3-4");

  HandIn(DriverJob({{"ZQMMInUse", "True"},
                    {"RangeNum0", "2-3"},
                    {"RangeProp0_0", "ZQMediaType:Coated"},
                    {"RangeNum1", "7"},
                    {"RangeProp1_0", "ZQDuplex:DuplexTumble"}}));
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              rows = Rows(MediaPanel(frame));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(rows, (std::vector<std::string>{"2-3", "7"}));
  const JobMap kept = RangeKeys(HostJob());
  EXPECT_EQ(kept.at("RangeNum0"), "2-3");
  EXPECT_EQ(kept.at("RangeNum1"), "7");
  bool coated = false;
  for (const auto& p : kept) coated = coated || (p.first.rfind("RangeProp0_", 0) == 0 && p.second == "ZQMediaType:Coated");
  EXPECT_TRUE(coated) << ::testing::PrintToString(kept);
}

// A job that comes with a pad back cover, and a range the host adds while
// the window is open: the range is listed and its row names it, the pad
// back cover stays the last entry, and the ranges the host gets back come
// back the same from OK on that job.
TEST_F(HostRoad, ARangeAHostAddsGoesBeforeThePadBackCover) {
  HandIn(DriverJob({{"ZQMMInUse", "True"},
                    {"RangeNum0", "2-3"},
                    {"RangeProp0_0", "ZQMediaType:Coated"},
                    {"RangeNum1", "*^"},
                    {"RangeProp1_0", "PageRange:-1^"},
                    {"RangeProp1_1", "ZQMMInsType:Blank"},
                    {"RangeProp1_2", "Padding:BackCover"}}));
  std::vector<std::string> rows;
  std::string entryOfFive;
  int32_t rowOfFive = -1, padding = -1, last = -1;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaPanel(frame);
              const std::u16string kind = u"Page", range = u"5";
              EXPECT_EQ(QV2AddMediaRanges(GetCtrlData().FindSessionOfServer(Server()),
                                          reinterpret_cast<const QVChar16*>(kind.c_str()),
                                          reinterpret_cast<const QVChar16*>(range.c_str()), nullptr),
                        0);
              qvtest::PumpEventsInAnyLoop();
              rows = Rows(panel);
              const ZQMixedMediaInfo* media = panel->GetMixedMediaInfo();
              for (int32_t i = 0;; ++i) {
                int32_t k = 0;
                std::vector<StringPair> settings;
                String text;
                if (!media->GetEntry(i, k, settings, text, -1)) break;
                last = i;
                for (const StringPair& p : settings)
                  if (p.key == L"*Padding") padding = i;
                if (text == L"5") rowOfFive = panel->RowOfEntry(i);
              }
              const int32_t shown = int32_t(std::find(rows.begin(), rows.end(), "5") - rows.begin());
              int32_t k = 0;
              std::vector<StringPair> settings;
              String text;
              if (media->GetEntry(panel->EntryOfRow(shown), k, settings, text, -1)) entryOfFive = U(text);
              EXPECT_EQ(rowOfFive, shown);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(rows, (std::vector<std::string>{"2-3", "5"}));
  EXPECT_EQ(entryOfFive, "5");
  EXPECT_EQ(padding, last) << "the pad back cover is the last entry";
  const JobMap after = HostJob();
  const JobMap ranges = RangeKeys(after);
  EXPECT_EQ(ranges.at("RangeNum0"), "2-3");
  EXPECT_EQ(ranges.at("RangeNum1"), "5");
  EXPECT_EQ(ranges.at("RangeNum2"), "*^");
  EXPECT_EQ(ranges.count("RangeNum3"), 0u);

  HandIn(AsHandedIn(after));
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  EXPECT_EQ(Changes(ranges, RangeKeys(HostJob())), std::vector<std::string>());
}

// ---- the Media tab's custom size -------------------------------------------------------------

// "Custom..." of the Paper Size, 210 x 297 mm typed (the job's unit) and
// taken by Enter or by OK: the list shows it, the host gets the custom
// document size, and the window opened again on that job shows it.
TEST_F(HostRoad, ACustomSizeTypedInTheMediaTabIsTakenByEnterOrOk) {
  for (const bool byEnter : {true, false}) {
    SCOPED_TRACE(byEnter ? "Enter" : "OK");
    HandIn(DriverJob());
    wxString shown;
    ASSERT_EQ(OpenWindow([&] {
                ASSERT_TRUE(ClickTab(L"KDMedia"));
                QVUIPageSize* size = nullptr;
                std::vector<QVUIPageSize*> sizes;
                FindAll(frame->GetCurrentPage(), sizes);
                for (QVUIPageSize* s : sizes)
                  if (s->GetKey() == L"*PageSize") size = s;
                ASSERT_NE(size, nullptr);
                NextDialog custom([&](wxDialog& d) {
                  auto* c = dynamic_cast<QVDlgCustomPageSize*>(&d);
                  ASSERT_NE(c, nullptr);
                  ASSERT_TRUE(qvtest::TabTo(c->GetWidthField()));
                  qvtest::TypeOver("210");
                  ASSERT_TRUE(qvtest::TabTo(c->GetHeightField()));
                  qvtest::TypeOver("297");
                  if (byEnter)
                    qvtest::PressKey(WXK_RETURN);
                  else
                    qvtest::ClickOn(d.FindWindow(ID_DIALOG_OK));
                });
                qvtest::ClickOn(size->GetCustomButton());
                custom.Stop();
                ASSERT_TRUE(custom.ran);
                size->GetValueText(shown);
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
              }),
              0);
    EXPECT_TRUE(shown.StartsWith("210.00 x 297.00")) << U(shown);
    const JobMap after = HostJob();
    EXPECT_EQ(after.at("PageSize"), "CustomPageSize0");
    EXPECT_EQ(after.at("ZQCustomDocumentSizeWidth"), "595276");
    EXPECT_EQ(after.at("ZQCustomDocumentSizeHeight"), "841890");

    HandIn(AsHandedIn(after));
    wxString again;
    OpenWindow([&] {
      ASSERT_TRUE(ClickTab(L"KDMedia"));
      std::vector<QVUIPageSize*> sizes;
      FindAll(frame->GetCurrentPage(), sizes);
      for (QVUIPageSize* s : sizes)
        if (s->GetKey() == L"*PageSize") s->GetValueText(again);
      qvtest::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(again, shown);
  }
}

// ---- the Color tab ---------------------------------------------------------------------------

// Grayscale by a click, then OK: the colour settings keep their values but
// spot-colour matching, which the description's constraint turns off, and
// the output profile, which takes the server's default for the mode; the
// tab shows what the job holds.
TEST_F(HostRoad, GrayscaleKeepsTheColourSettingsOfTheJob) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  const JobMap unchanged = HostJob();
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDColor"));
              auto* mode = FindFirst<QVUIColorMode>(frame->GetCurrentPage());
              ASSERT_NE(mode, nullptr);
              for (wxRadioButton* b : mode->GetButtons())
                if (b->GetLabelText() == "Grayscale") qvtest::ClickOn(b);
              EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  const JobMap after = HostJob();
  for (const char* key : {"ZQSimulation", "ZQSimSpeed", "ZQRGBOverride", "ZQPaperSim", "ZQSpotPriority"})
    EXPECT_EQ(after.count(key) ? after.at(key) : "(none)", unchanged.at(key)) << key;
  EXPECT_EQ(after.at("ZQColorMode"), "Grayscale");
  EXPECT_EQ(after.at("ZQSpotColors"), "False");

  // Opened again: the tab shows the job.
  HandIn(AsHandedIn(after));
  OpenWindow([&] {
    ASSERT_TRUE(ClickTab(L"KDColor"));
    EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
    qvtest::PressKey(WXK_ESCAPE);
  });
}

}  // namespace hostroad

namespace hostroad {

// ---- "Not defined" -------------------------------------------------------------------------------

// The demo server with a description that names the catalog's "no entry"
// option "None".
class RelabelledCatalogRoad : public HostRoad {
 public:
  static void SetUpTestSuite() {
    StartSuiteRoad("192.168.10.188", [](sdmtest::DemoCopy& demo) {
      std::string ppd = qvtest::ReadFile(qvtest::Fixture("servers/demo/ppd/demo.ppd"));
      const std::string from = "*ZQPCMID -1/Not defined:", to = "*ZQPCMID -1/None:";
      const std::size_t at = ppd.find(from);
      ASSERT_NE(at, std::string::npos);
      ppd.replace(at, from.size(), to);
      demo.Write("ppd/demo.ppd", ppd);
    });
  }
};

namespace {

QVUIComboBox* MediaList(wxWindow* root, const wchar_t* key) {
  std::vector<QVUIComboBox*> lists;
  FindAll(root, lists);
  for (QVUIComboBox* l : lists)
    if (l->GetKey() == key && l->IsShownOnScreen()) return l;
  return nullptr;
}

// In a media dialog: the catalog's medium chosen, then a weight the medium
// lacks; what the catalog shows after each.
std::pair<std::string, std::string> WeightAwayFromTheMedium(wxWindow& d) {
  QVUIComboBox* catalog = MediaList(&d, L"*ZQPCMID");
  QVUIComboBox* weight = MediaList(&d, L"*ZQMediaWeight");
  if (!catalog || !weight) return {"(no catalog)", "(no weight)"};
  wxString first, then;
  EXPECT_TRUE(qvtest::ChooseRow(catalog->GetInnerBox(), "Plain Letter"));
  catalog->GetValueText(first);
  EXPECT_TRUE(qvtest::ChooseRow(weight->GetInnerBox(), wxString::FromUTF8("121-176 g/m\xC2\xB2")));
  catalog->GetValueText(then);
  return {U(first), U(then)};
}

}  // namespace

// A weight the chosen catalog medium lacks: the page-range dialog's catalog
// and the whole job's Media dialog's (opened by the host) show the
// translated "Not defined", not the description's name of the option.
TEST_F(RelabelledCatalogRoad, AWeightTheMediumLacksShowsNotDefinedInTheMediaDialogs) {
  HandIn(DriverJob());
  std::pair<std::string, std::string> range, whole;
  int32_t cancelled = -1;
  OpenWindow([&] {
    ASSERT_TRUE(ClickTab(L"KDMedia"));
    QVUIMixedMedia* panel = MediaPanel(frame);
    InEntryDialog<QVDlgMMPageRange>(panel, panel->GetNewRangeID(), [&](QVDlgMMPageRange& d) {
      range = WeightAwayFromTheMedium(d);
      CloseUnconfirmed(d, false);
    });
    NextDialog media([&](wxDialog& d) {
      whole = WeightAwayFromTheMedium(d);
      CloseUnconfirmed(d, true);
    });
    QV2OpenGlobalMediaUI(GetCtrlData().FindSessionOfServer(Server()), 0, &cancelled);
    media.Stop();
    EXPECT_TRUE(media.ran);
    qvtest::PressKey(WXK_ESCAPE);
  });
  EXPECT_EQ(range, (std::pair<std::string, std::string>{"Plain Letter", "Not defined"}));
  EXPECT_EQ(whole, (std::pair<std::string, std::string>{"Plain Letter", "Not defined"}));
  EXPECT_EQ(cancelled, 1);
}

}  // namespace hostroad
namespace hostroad {

// ---- the booklet wizard ------------------------------------------------------------------------

// The demo server with the booklet printer's description (booklet maker
// 4.0): its booklet types and cover inputs are not the demo's, so the
// driver's job comes with values the printer does not list.
class BookletRoad : public HostRoad {
 public:
  static void SetUpTestSuite() { StartBookletRoad("192.168.10.189"); }

 protected:
  // The Layout tab's booklet layout chosen and its wizard launched; `step`
  // runs in the wizard.
  void InWizard(const std::function<void(BmDlgBookletMaker&)>& step) {
    ASSERT_TRUE(ClickTab(L"KDLayout"));
    auto* modes = FindFirst<QVUICustomRadios>(frame->GetCurrentPage());
    ASSERT_NE(modes, nullptr);
    if (!ButtonLabelled(frame->GetCurrentPage(), "Launch Wizard...")) qvtest::ClickOn(modes->GetButtons().at(2));
    wxButton* launch = ButtonLabelled(frame->GetCurrentPage(), "Launch Wizard...");
    ASSERT_NE(launch, nullptr);
    bool ran = false;
    NextDialog wizard([&](wxDialog& d) {
      auto* w = dynamic_cast<BmDlgBookletMaker*>(&d);
      ASSERT_NE(w, nullptr);
      ran = true;
      step(*w);
    });
    qvtest::ClickOn(launch);
    wizard.Stop();
    EXPECT_TRUE(ran);
  }
  static int Shown(BmDlgBookletMaker& d) {
    int index = -1;
    d.FindShownPage(index);
    return index;
  }
  static void Next(BmDlgBookletMaker& d) {
    std::vector<wxButton*> buttons;
    FindAll(d.GetNextButton(), buttons);
    ASSERT_FALSE(buttons.empty());
    qvtest::ClickOn(buttons.front());
  }
  String Now(const wchar_t* key) {
    String value;
    if (QVUISession* s = GetUISession(GetCtrlData().FindSessionOfServer(Server())))
      s->GetControlInfo()->GetCurrentValue(key, value);
    return value;
  }
};

// A job whose booklet type and cover input the printer does not list: the
// wizard's type changed by keys, then Escape, then OK gives the host what
// OK without the wizard gives.
TEST_F(BookletRoad, CancelGivesTheJobBackWhenItsTypeIsNotThePrintersOwn) {
  const TextPairs job = DriverJob({{"ZQRIPBooklet", "None"}});
  HandIn(job);
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDLayout"));
              auto* modes = FindFirst<QVUICustomRadios>(frame->GetCurrentPage());
              ASSERT_NE(modes, nullptr);
              qvtest::ClickOn(modes->GetButtons().at(2));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  const JobMap withoutWizard = HostJob();
  HandIn(job);
  String chosen;
  ASSERT_EQ(OpenWindow([&] {
              InWizard([&](BmDlgBookletMaker& d) {
                auto* start = dynamic_cast<BmTypeGroupControl*>(d.GetPages().at(0));
                ASSERT_NE(start, nullptr);
                ASSERT_TRUE(qvtest::TabTo(start->GetTypeChoice()));
                qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
                qvtest::PumpUntil([] { return false; }, 40);
                qvtest::PressKey(WXK_DOWN);
                qvtest::PressKey(WXK_RETURN);
                qvtest::PumpUntil([] { return false; }, 40);
                chosen = Now(L"*ZQRIPBooklet");
                CloseUnconfirmed(d, false);
              });
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_NE(chosen, L"None") << "the wizard took a type of its own";
  EXPECT_EQ(Changes(withoutWizard, HostJob()), std::vector<std::string>());
}

// A 1-up perfect book whose cover input the printer does not offer: the
// cover page shows the first offered input and the job holds it, the
// summary says the same; an offered input is shown as held. Cancel gives
// the job back.
TEST_F(BookletRoad, TheCoverPageAndTheSummaryShowTheCoverInputTheJobHolds) {
  const struct {
    const char* held;
    const char* shown;  // the radio set and the summary's content
    const char* holds;  // the job's value once the cover page showed
  } cases[] = {{"None", "Front & Back Separately", "MultiPageNoSpine"},
               {"SinglePageSpread", "Front & Back Together", "SinglePageSpread"},
               {"PrePrinted", "Insert", "PrePrinted"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    HandIn(DriverJob({{"ZQRIPBooklet", "WrapCoverBookL"}, {"ZQBookCoverInType", c.held}}));
    const JobMap before = HostJob();
    std::string radio, summary, holds;
    ASSERT_EQ(OpenWindow([&] {
                InWizard([&](BmDlgBookletMaker& d) {
                  for (int i = 0; i < 5 && Shown(d) != 4; ++i) {
                    if (auto* cover = dynamic_cast<BmCoverGroupControl*>(d.GetPages().at(std::size_t(Shown(d))))) {
                      for (wxRadioButton* r : cover->GetSourceRadios())
                        if (r->GetValue()) radio = U(r->GetLabelText());
                      holds = U(Now(L"*ZQBookCoverInType"));
                    }
                    Next(d);
                  }
                  auto* last = dynamic_cast<BmSummaryGroupControl*>(d.GetPages().at(4));
                  ASSERT_NE(last, nullptr);
                  for (const wxString& line : last->GetSummaryView()->m_arrLines)
                    if (line.StartsWith("Content:")) summary = U(line.AfterFirst(':').Strip(wxString::both));
                  CloseUnconfirmed(d, false);
                });
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
              }),
              1);
    EXPECT_EQ(radio, c.shown);
    EXPECT_EQ(holds, c.holds);
    EXPECT_EQ(summary, std::string(c.shown) == "Insert" ? "Pre-Printed" : c.shown);
    EXPECT_EQ(Changes(before, HostJob()), std::vector<std::string>());
  }
}

}  // namespace hostroad
namespace hostroad {

// A gutter of 12 typed for a saddle booklet, the type then changed to
// "1-up Perfect" and the wizard finished: the gutter, which that type does
// not use, is its printer default again, in the window and for the host.
TEST_F(BookletRoad, AOneUpPerfectFinishPutsTheGutterBackToItsDefault) {
  HandIn(DriverJob({{"ZQRIPBooklet", "TwoUp"}, {"ZQBookCoverInType", "PrePrinted"}}));
  bool typed = false;
  wxString gutter;
  ASSERT_EQ(OpenWindow([&] {
              InWizard([&](BmDlgBookletMaker& d) {
                for (int i = 0; i < 6 && Shown(d) != 3; ++i) Next(d);
                std::vector<QVUIBase*> controls;
                FindAll(d.GetPages().at(3), controls);
                for (QVUIBase* c : controls)
                  if (c->IsShownOnScreen() && c->GetKey() == L"*ZQBookMargin") {
                    ASSERT_TRUE(qvtest::TabTo(c));
                    qvtest::TypeOver("12");
                    qvtest::PressKey(WXK_TAB);
                    typed = Now(L"*ZQBookMargin") == L"34016";
                  }
                for (int i = 0; i < 6 && Shown(d) != 0; ++i) {
                  std::vector<wxButton*> back;
                  FindAll(d.GetBackButton(), back);
                  qvtest::ClickOn(back.front());
                }
                wxChoice* type = dynamic_cast<BmTypeGroupControl*>(d.GetPages().at(0))->GetTypeChoice();
                const int oneUp = type->FindString("1-up Perfect");
                ASSERT_GE(oneUp, 0);
                ASSERT_TRUE(qvtest::TabTo(type));
                qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
                qvtest::PumpUntil([] { return false; }, 40);
                for (int k = type->GetSelection(); k < oneUp; ++k) qvtest::PressKey(WXK_DOWN);
                qvtest::PressKey(WXK_RETURN);
                qvtest::PumpUntil([&] { return Now(L"*ZQRIPBooklet") == L"WrapCoverBookL"; }, 400);
                for (int i = 0; i < 8 && d.IsModal(); ++i) Next(d);
              });
              std::vector<QVUIBase*> controls;
              FindAll(frame->GetCurrentPage(), controls);
              for (QVUIBase* c : controls)
                if (c->GetKey() == L"*ZQBookMargin") c->GetValueText(gutter);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_TRUE(typed) << "12 mm in the saddle's layout step";
  EXPECT_EQ(U(gutter), "6.0") << "the Layout tab's gutter";
  const JobMap after = HostJob();
  EXPECT_EQ(after.at("ZQRIPBooklet"), "WrapCoverBookL");
  EXPECT_EQ(after.at("ZQBookMargin"), "17008") << "6 mm, the printer's default";
}

}  // namespace hostroad
namespace hostroad {

// ---- presets ------------------------------------------------------------------------------------

// An image shift set on the Finishing tab in each unit, saved as a preset
// from the presets list: the manage dialog's description reads the shift
// in the preset's unit and the gutter as the window reads the one held.
TEST_F(HostRoad, APresetsDescriptionReadsTheShiftInItsUnitAndTheLengthsAsHeld) {
  const struct {
    const char* unit;   // the Shift Units radio
    const char* typed;  // Front Horizontal, in that unit
  } cases[] = {{"Inches", "0.05"}, {"Millimeters", "1.27"}, {"Points", "3.6"}};
  HandIn(DriverJob());
  qvtest::BoxAnswers answers;
  std::map<std::string, std::vector<std::string>> described;
  std::string gutter;
  OpenWindow([&] {
    ASSERT_TRUE(ClickTab(L"KDFinishing"));
    auto* shift = FindFirst<QVUIImageShift>(frame->GetCurrentPage());
    ASSERT_NE(shift, nullptr);
    std::vector<wxCheckBox*> on;
    FindAll(shift->GetSlotControl(qvfeature::kShiftSwitch), on);
    ASSERT_FALSE(on.empty());
    qvtest::ClickOn(on.front());
    qvtest::PumpEventsInAnyLoop();
    auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*frame));
    ASSERT_NE(presets, nullptr);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.unit);
      // Saving shows the page again; the window manager gives the window
      // back the input focus the closed dialog had, and the click on the
      // unit puts it there.
      shift = FindFirst<QVUIImageShift>(frame->GetCurrentPage());
      ASSERT_NE(shift, nullptr);
      qvtest::ActivateWindow(window);
      std::vector<wxRadioButton*> units;
      FindAll(shift->GetSlotControl(qvfeature::kShiftUnit), units);
      for (wxRadioButton* r : units)
        if (U(r->GetLabelText()) == c.unit) qvtest::ClickOn(r);
      ASSERT_TRUE(qvtest::TabTo(shift->GetSlotControl(qvfeature::kShiftFrontX)));
      qvtest::TypeOver(c.typed);
      qvtest::PressKey(WXK_TAB);
      NextDialog name([&](wxDialog& d) {
        qvtest::TypeText(c.unit);
        qvtest::PressKey(WXK_RETURN);
        qvtest::PumpUntil([&] { return !d.IsModal(); }, 4000);
      });
      qvtest::ChooseEntry(presets->GetChoice(), 0);  // "Save Preset..."
      name.Stop();
      ASSERT_TRUE(name.ran);
    }
    String held, shown;
    GetUISession(GetCtrlData().FindSessionOfServer(Server()))->GetControlInfo()->GetCurrentValue(L"*ZQBookMargin", held);
    frame->ValueToDisplay(L"*ZQBookMargin", held, shown, -1);
    gutter = U(shown);
    NextDialog manage([&](wxDialog& d) {
      auto* dialog = dynamic_cast<QVDlgPresets*>(&d);
      ASSERT_NE(dialog, nullptr);
      wxListBox* list = dialog->GetList();
      qvtest::ClickOn(list);
      qvtest::PressKey(WXK_HOME);
      for (unsigned row = 0; row < list->GetCount(); ++row) {
        if (row > 0) qvtest::PressKey(WXK_DOWN);
        qvtest::PumpUntil([&] { return list->GetSelection() == int(row); }, 2000);
        std::vector<std::string>& lines = described[U(list->GetString(row))];
        for (const wxString& line : dialog->GetDetails()->m_arrLines) lines.push_back(U(line));
      }
      CloseUnconfirmed(d, false);
    });
    qvtest::ChooseEntry(presets->GetChoice(), 1);  // "Manage Local Presets..."
    manage.Stop();
    EXPECT_TRUE(manage.ran);
    qvtest::PressKey(WXK_ESCAPE);
  });
  EXPECT_TRUE(answers.texts.empty()) << U(answers.texts.front());
  ASSERT_FALSE(gutter.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const std::vector<std::string>& lines = described[c.unit];
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has(std::string("   Shift Units: ") + c.unit)) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has(std::string("   Front Horizontal: ") + c.typed)) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("   Gutter: " + gutter)) << ::testing::PrintToString(lines);
  }
}

}  // namespace hostroad
namespace hostroad {

// The Layout tab of a saddle booklet: "Compensate creep" unticked shows
// the job's creep off (its choice, which lists no off entry, greyed); a
// person ticks it, picks a creep or unticks it again, then OK: the host
// gets that creep, or the job as OK without a change gives it.
TEST_F(BookletRoad, CompensateCreepHandsTheHostTheCreepChosen) {
  const TextPairs job = DriverJob({{"ZQRIPBooklet", "TwoUp"}, {"ZQBookCoverInType", "PrePrinted"}});
  HandIn(job);
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  const JobMap unchanged = HostJob();
  ASSERT_EQ(unchanged.at("ZQBookletCreep"), "False");
  const struct {
    const char* name;
    int clicks;         // on the check box
    const char* entry;  // then chosen in the creep list, or null
    const char* held;   // the job's creep the host reads after OK
  } cases[] = {{"ticked", 1, nullptr, "Plain"}, {"ticked, thick", 1, "Thick Paper", "Thick"}, {"ticked, unticked", 2, nullptr, "False"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandIn(job);
    ASSERT_EQ(OpenWindow([&] {
                ASSERT_TRUE(ClickTab(L"KDLayout"));
                QVUIBase* check = nullptr;
                QVUIComboBox* creep = nullptr;
                std::vector<QVUIBase*> controls;
                FindAll(frame->GetCurrentPage(), controls);
                for (QVUIBase* b : controls) {
                  if (!b->IsShownOnScreen()) continue;
                  if (b->GetKey() == L"CreepComp") check = b;
                  if (b->GetKey() == L"*ZQBookletCreep") creep = dynamic_cast<QVUIComboBox*>(b);
                }
                ASSERT_NE(check, nullptr);
                ASSERT_NE(creep, nullptr);
                wxString shown;
                check->GetValueText(shown);
                EXPECT_EQ(U(shown), "False") << "off as the job holds it";
                EXPECT_FALSE(creep->IsEnabled()) << "a creep the job does not hold is not offered as its value";
                wxCheckBox* box = FindFirst<wxCheckBox>(check);
                ASSERT_NE(box, nullptr);
                for (int i = 0; i < c.clicks; ++i) qvtest::ClickOn(box);
                EXPECT_EQ(creep->IsEnabled(), c.clicks == 1);
                if (c.entry) ASSERT_TRUE(qvtest::ChooseRow(creep->GetInnerBox(), c.entry));
                EXPECT_EQ(U(Now(L"*ZQBookletCreep")), c.held);
                if (c.clicks == 1) EXPECT_TRUE(qvtest::FieldsShowTheJob(frame->GetCurrentPage()));
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
              }),
              0);
    const JobMap after = HostJob();
    EXPECT_EQ(after.at("ZQBookletCreep"), c.held);
    const std::vector<std::string> keys = ChangedKeys(unchanged, after);
    EXPECT_EQ(keys, std::string(c.held) == "False" ? std::vector<std::string>() : std::vector<std::string>{"ZQBookletCreep"})
        << ::testing::PrintToString(Changes(unchanged, after));
  }
}

// The wizard's cover page of a 1-up perfect book: an Inside box ticked,
// then a Print box, in either cover input, opens no question and the job
// holds the sides or the spread the boxes show; Cancel gives the job back.
TEST_F(BookletRoad, InsideThenPrintOnTheCoverPageAsksNothing) {
  const struct {
    const char* input;  // the radio clicked first
    int boxes[2];       // ticked in turn
    const wchar_t* key;
    const char* held[2];  // the key's value after each
  } cases[] = {{"Front & Back Separately", {3, 0}, L"*ZQBookFrCover", {"Both", "Side2"}},
               {"Front & Back Separately", {5, 2}, L"*ZQBookBkCover", {"Both", "Side1"}},
               {"Front & Back Together", {3, 3}, L"*ZQBookCoverInType", {"TwoPageSpread", "SinglePageSpread"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " " + U(c.key));
    HandIn(DriverJob({{"ZQRIPBooklet", "WrapCoverBookL"}, {"ZQBookCoverInType", "MultiPageNoSpine"}}));
    const JobMap before = HostJob();
    ASSERT_EQ(OpenWindow([&] {
                InWizard([&](BmDlgBookletMaker& d) {
                  BmCoverGroupControl* cover = nullptr;
                  for (int i = 0; i < 5 && !cover; ++i) {
                    cover = dynamic_cast<BmCoverGroupControl*>(d.GetPages().at(std::size_t(Shown(d))));
                    if (!cover) Next(d);
                  }
                  ASSERT_NE(cover, nullptr);
                  for (wxRadioButton* r : cover->GetSourceRadios())
                    if (r->GetLabelText() == c.input) qvtest::ClickOn(r);
                  for (int k = 0; k < 2; ++k) {
                    wxCheckBox* box = cover->GetBox(c.boxes[k]);
                    ASSERT_TRUE(box && box->IsShownOnScreen() && box->IsEnabled()) << c.boxes[k];
                    const bool was = box->GetValue();
                    NextDialog question([](wxDialog& q) { CloseUnconfirmed(q, false); });
                    qvtest::ClickOn(box);
                    qvtest::PumpUntil([] { return false; }, 200);
                    question.Stop();
                    EXPECT_FALSE(question.ran) << "asked \"" << U(question.title) << "\" at box " << c.boxes[k];
                    EXPECT_NE(box->GetValue(), was) << "box " << c.boxes[k];
                    EXPECT_EQ(U(Now(c.key)), c.held[k]) << "box " << c.boxes[k];
                  }
                  CloseUnconfirmed(d, false);
                });
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
              }),
              1);
    EXPECT_EQ(Changes(before, HostJob()), std::vector<std::string>());
  }
}

}  // namespace hostroad
namespace hostroad {

// The finishing server's press (booklet maker 3, no body shifts): the
// Layout tab's body position of a 1-up perfect book holds the gutter twice.
class PressRoad : public BookletRoad {
 public:
  static void SetUpTestSuite() {
    StartSuiteRoad("192.168.10.196", [](sdmtest::DemoCopy& demo) {
      demo.Write("ppd/demo.ppd", qvtest::ReadFile(qvtest::Fixture("servers/finishing/ppd/booklet.ppd")));
    });
  }
};

// A 1-up perfect book handed in: the body position's gutter reads the
// job's 6 mm in the unit the page's unit radio shows, and neither the
// wizard's button nor OK finds it out of range; the host gets the gutter it
// handed in.
TEST_F(PressRoad, TheBodyPositionsGutterReadsInItsUnitAndOkKeepsIt) {
  for (const bool wizard : {false, true}) {
    SCOPED_TRACE(wizard ? "wizard opened and closed" : "OK");
    HandIn(DriverJob({{"ZQRIPBooklet", "WrapCoverBookL"}, {"ZQBookMargin", "17008"}}));
    qvtest::BoxAnswers answers;
    std::vector<std::string> shown;
    std::string unit;
    ASSERT_EQ(OpenWindow([&] {
                ASSERT_TRUE(ClickTab(L"KDLayout"));
                std::vector<QVUIMargin*> margins;
                FindAll(frame->GetCurrentPage(), margins);
                for (QVUIMargin* m : margins)
                  if (m->IsShownOnScreen() && m->GetKey() == L"*ZQBookMargin")
                    shown.push_back(U(m->GetSpin()->GetTextValue()) + " " + U(m->GetDisplayUnit()));
                std::vector<wxRadioButton*> radios;
                FindAll(frame->GetCurrentPage(), radios);
                for (wxRadioButton* r : radios)
                  if (r->IsShownOnScreen() && r->GetValue() &&
                      (r->GetLabelText() == "Millimeters" || r->GetLabelText() == "Inches"))
                    unit = U(r->GetLabelText());
                if (wizard) InWizard([](BmDlgBookletMaker& d) { CloseUnconfirmed(d, false); });
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
              }),
              0);
    ASSERT_EQ(unit, "Millimeters");
    EXPECT_EQ(shown, (std::vector<std::string>{"6.0 MM", "6.0 MM"}));
    EXPECT_TRUE(answers.texts.empty()) << U(answers.texts.front());
    EXPECT_EQ(HostJob().at("ZQBookMargin"), "17008");
  }
}

}  // namespace hostroad
