// Mixed media as a person and a host edit it together, on the driver host's
// road over the simulated demo server: the person in the Media tab with real
// clicks and keys, the host through the media exports (from a timer while
// the window and its dialogs are up), the job read back as the host reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include "tests/support/RoadEnv.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/ui/media/QVDialogControls.h"
#include "quillset/ui/media/QVDlgGlobalMedia.h"
#include "quillset/ui/media/QVDlgMMBlank.h"
#include "quillset/ui/media/QVDlgMMCover.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/media/QVDlgMMTab.h"
#include "quillset/ui/media/QVUIMedia.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/ui/mixedmedia/QVMMListCtrl.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/ReaderWalk.h"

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

std::string Utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The job's mixed-media keys: numbered ranges, their settings and tab texts.
JobMap MixedMediaKeys(const JobMap& job) {
  JobMap out;
  for (const auto& p : job)
    if (p.first.rfind("RangeNum", 0) == 0 || p.first.rfind("RangeProp", 0) == 0 || p.first.rfind("MM_A", 0) == 0)
      out.insert(p);
  return out;
}

// The settings of one numbered range, in their order.
std::vector<std::string> RangeProps(const JobMap& job, int n) {
  std::vector<std::string> props;
  for (int k = 0;; ++k) {
    const auto it = job.find("RangeProp" + std::to_string(n) + "_" + std::to_string(k));
    if (it == job.end()) return props;
    props.push_back(it->second);
  }
}

std::vector<std::string> RangeTexts(const JobMap& job) {
  std::vector<std::string> texts;
  for (int n = 0;; ++n) {
    const auto it = job.find("RangeNum" + std::to_string(n));
    if (it == job.end()) return texts;
    texts.push_back(it->second);
  }
}

std::u16string Text16(const std::string& s) {
  const wxString w = wxString::FromUTF8(s.c_str());
  std::u16string out;
  for (wxUniChar c : w) out.push_back(static_cast<char16_t>(c.GetValue()));
  return out;
}

// The host's side: the media exports on the window's session.
struct Host {
  int32_t session;
  // A range of the type added; its id, -1 when the export failed.
  int32_t Add(const char* type, const std::string& text) const {
    const std::u16string kind = Text16(type), range = Text16(text);
    int32_t ids[2] = {1, -1};
    const int32_t rc = QV2AddMediaRanges(session, reinterpret_cast<const QVChar16*>(kind.c_str()),
                                         reinterpret_cast<const QVChar16*>(range.c_str()), ids);
    return rc == 0 ? ids[1] : -1;
  }
  int32_t Set(int32_t id, const KeyValuePairList& settings) const {
    KeyValueArray* array = nullptr;
    qvmgr::KeyValueVectorToSdmArray(settings, &array);
    const int32_t rc = QV2SetMMSetting(session, array, id);
    zqsdm::SDMFreeTyped(array);
    return rc;
  }
  KeyValuePairList Get(int32_t id) const {
    KeyValueArray* array = nullptr;
    KeyValuePairList out;
    if (QV2GetMMSetting(session, id, &array) == 0 && array) out = zqsdm::FromKeyValueArray(array);
    zqsdm::SDMFreeTyped(array);
    return out;
  }
  int32_t Remove(int32_t id) const {
    const int32_t ids[2] = {1, id};
    return QVResetMixedMedia(session, 0, ids);
  }
  // Every entry's own page size other than the job's goes.
  int32_t ResetAll() const { return QVResetMixedMedia(session, 1, nullptr); }
  // Mixed media off for every selected job.
  int32_t Off() const { return QVResetMixedMedia(session, 0, nullptr); }
  // The shared list's definition pairs with the entries' ids.
  KeyValuePairList Ranges() const {
    KeyValueArray* array = nullptr;
    KeyValuePairList out;
    if (QV2GetMediaRanges(session, &array) == 0 && array) out = zqsdm::FromKeyValueArray(array);
    zqsdm::SDMFreeTyped(array);
    return out;
  }
  // Every entry removed by the id the host reads it with.
  int32_t RemoveAll() const {
    std::vector<int32_t> ids = {0};
    for (const StringPair& p : Ranges())
      if (p.key == L"MediaId") ids.push_back(wxAtoi(p.value));
    ids[0] = static_cast<int32_t>(ids.size() - 1);
    return ids[0] > 0 ? QVResetMixedMedia(session, 0, ids.data()) : 1;
  }
  // Range texts appended to the entries of these ids.
  int32_t Append(const std::vector<std::pair<std::string, int32_t>>& ranges) const {
    KeyValuePairList list;
    for (const auto& r : ranges) list.push_back(StringPair(wxString::FromUTF8(r.first.c_str()), wxString::Format("%d", r.second)));
    KeyValueArray* array = nullptr;
    qvmgr::KeyValueVectorToSdmArray(list, &array);
    const int32_t rc = QV2SetMediaRanges(session, array, 0, nullptr);
    zqsdm::SDMFreeTyped(array);
    return rc;
  }
  // The page-range dialog for a range the host fixes; whether it was left
  // without OK, -1 when the export failed.
  int32_t OpenFixedRange(const std::string& range) const {
    const std::u16string text = Text16(range), none;
    if (QV2SetMediaUIInfo(session, 1, reinterpret_cast<const QVChar16*>(text.c_str()),
                          reinterpret_cast<const QVChar16*>(none.c_str())) != 0)
      return -1;
    int32_t id = -1, cancelled = -1;
    return QV2OpenPageMediaUI(session, 0, &id, &cancelled) == 0 ? cancelled : -1;
  }
};

// What the host does from its timer while the person is in the window: the
// step runs once, inside whatever loop is running then.
class HostTimer : public wxTimer {
 public:
  HostTimer(std::function<void()> step, int ms) : m_step(std::move(step)) { StartOnce(ms); }
  void Notify() override {
    m_step();
    ran = true;
  }
  bool ran = false;

 private:
  std::function<void()> m_step;
};

std::vector<std::string> ListRows(QVUIMixedMedia* panel) {
  std::vector<std::string> rows;
  for (long i = 0; panel && i < panel->GetList()->GetItemCount(); ++i) rows.push_back(Utf8(panel->GetList()->GetItemText(i)));
  return rows;
}

std::vector<long> SelectedRows(QVUIMixedMedia* panel) {
  std::vector<long> rows;
  for (long i = -1; (i = panel->GetList()->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1;) rows.push_back(i);
  return rows;
}

// A click on the row that reads `text`; the buttons follow it.
void ClickRow(QVUIMixedMedia* panel, const std::string& text) {
  const std::vector<std::string> rows = ListRows(panel);
  const auto at = std::find(rows.begin(), rows.end(), text);
  ASSERT_NE(at, rows.end()) << text << " in " << ::testing::PrintToString(rows);
  wxRect rect;
  ASSERT_TRUE(panel->GetList()->GetItemRect(long(at - rows.begin()), rect));
  qvtest::ClickOn(panel->GetList(), wxPoint(rect.x + 20, rect.y + rect.height / 2));
  qvtest::PumpUntil([&] { return !panel->AreRowsStale(); }, 400);
  qvtest::PumpEventsInAnyLoop();
}

// The button clicked and `step` run on the dialog of that kind it opens.
template <class D>
bool InDialog(wxWindow* button, const std::function<void(D&)>& step) {
  bool ran = false;
  NextDialog opened([&](wxDialog& d) {
    auto* dialog = dynamic_cast<D*>(&d);
    ASSERT_NE(dialog, nullptr) << Utf8(d.GetTitle());
    ran = true;
    step(*dialog);
  });
  qvtest::ClickOn(button);
  opened.Stop();
  return ran;
}

// The button clicked; in the dialog it opens the host's step runs from its
// timer, then the person's.
template <class D>
bool InDialogAsTheHostActs(wxWindow* button, const std::function<void()>& host, const std::function<void(D&)>& person) {
  return InDialog<D>(button, [&](D& d) {
    HostTimer timer(host, 50);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return timer.ran; }, 4000));
    person(d);
  });
}

void Escape(wxDialog&) { qvtest::PressKey(WXK_ESCAPE); }

QVUIMixedMedia* MediaTab(QVFrame* frame) { return FindFirst<QVUIMixedMedia>(frame->GetCurrentPage()); }

// A job with four entries of the person's and the host's kinds.
TextPairs FourEntries() {
  return DriverJob({{"ZQMMInUse", "True"},
                    {"RangeNum0", "2-3"},
                    {"RangeProp0_0", "ZQMediaType:Coated"},
                    {"RangeNum1", "5"},
                    {"RangeProp1_0", "ZQDuplex:DuplexTumble"},
                    {"RangeNum2", "7"},
                    {"RangeProp2_0", "ZQMediaWeight:121-176"},
                    {"RangeNum3", "^9"},
                    {"RangeProp3_0", "ZQMMInsType:Blank"}});
}

}  // namespace

// ---- the host's timer road ----------------------------------------------------------------

// While the person edits the range 3-4 in its dialog, the host removes it and
// adds page 9: the person's Modify says the entry is gone and changes nothing;
// the host's entries and settings are what the job gets at OK, exactly as
// QV2GetMMSetting showed them (a read list handed back with one value
// changed too), and each row of the list shows its own.
TEST_F(HostRoad, TheHostsChangesWhileThePersonEditsReachTheJobAndModifyFindsItsEntryById) {
  HandIn(DriverJob());
  qvtest::BoxAnswers answers;
  std::vector<std::string> rowsAfterHost, rowsAtOk;
  KeyValuePairList shownForSix;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              // Each given its media before the next is added (a range with
              // the settings of an entry joins it).
              const int32_t threeFour = host.Add("Page", "3-4");
              ASSERT_GE(threeFour, 0);
              EXPECT_EQ(host.Set(threeFour, {StringPair(L"*ZQMediaType", L"Coated")}), 0);
              const int32_t six = host.Add("Page", "6");
              ASSERT_GE(six, 0);
              EXPECT_EQ(host.Set(six, {StringPair(L"*ZQMediaWeight", L"121-176")}), 0);
              // The list handed back with one value changed.
              KeyValuePairList read = host.Get(six);
              for (StringPair& p : read)
                if (p.key == L"*ZQMediaWeight") p.value = L"177-300";
              EXPECT_EQ(host.Set(six, read), 0);
              shownForSix = host.Get(six);
              qvtest::PumpEventsInAnyLoop();
              ClickRow(panel, "3-4");
              int32_t nine = -1;
              const auto removeAndAdd = [&] {
                EXPECT_EQ(host.Remove(threeFour), 0);
                nine = host.Add("Page", "9");
              };
              EXPECT_TRUE(InDialogAsTheHostActs<QVDlgMMPageRange>(
                  panel->GetButton(panel->GetEditID()), removeAndAdd, [&](QVDlgMMPageRange& d) {
                    rowsAfterHost = ListRows(panel);
                    qvtest::ClickOn(d.FindWindow(d.GetActionButtonId()));
                    qvtest::ClickOn(ButtonLabelled(&d, "Close"));
                  }));
              EXPECT_GE(nine, 0);
              rowsAtOk = ListRows(panel);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(rowsAfterHost, (std::vector<std::string>{"6", "9"}));
  EXPECT_EQ(rowsAtOk, rowsAfterHost);
  ASSERT_EQ(answers.texts.size(), 1u);
  EXPECT_TRUE(answers.texts.front().Contains("no longer exists")) << Utf8(answers.texts.front());
  const JobMap job = HostJob();
  EXPECT_EQ(RangeTexts(job), (std::vector<std::string>{"6", "9"}));
  EXPECT_EQ(RangeProps(job, 0), std::vector<std::string>{"ZQMediaWeight:177-300"});
  EXPECT_EQ(RangeProps(job, 1), std::vector<std::string>());
  std::vector<std::string> shown;
  for (const StringPair& p : shownForSix)
    if (p.key.StartsWith("*")) shown.push_back(Utf8(p.key.Mid(1) + ":" + p.value));
  EXPECT_EQ(shown, RangeProps(job, 0)) << "what QV2GetMMSetting showed";
}

// The host removes every entry by the ids it reads while the person is in
// the blank-insert dialog; on another job it adds two ranges and removes one
// by its id while the page-range dialog is up: the list shows what is left,
// and so does the job at OK.
TEST_F(HostRoad, ARemovalByTheHostEmptiesTheListAndTheJob) {
  HandIn(FourEntries());
  std::vector<std::string> afterReset, afterRemoval;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              EXPECT_TRUE(InDialogAsTheHostActs<QVDlgMMBlank>(panel->GetButton(panel->GetNewInsertID()),
                                                              [&] { EXPECT_EQ(host.RemoveAll(), 0); }, Escape));
              qvtest::PumpEventsInAnyLoop();
              afterReset = ListRows(panel);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(afterReset, std::vector<std::string>());
  EXPECT_EQ(RangeTexts(HostJob()), std::vector<std::string>());

  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              const auto addTwoRemoveOne = [&] {
                const int32_t kept = host.Add("Page", "4");
                EXPECT_EQ(host.Set(kept, {StringPair(L"*ZQMediaType", L"Coated")}), 0);
                const int32_t gone = host.Add("Page", "8");
                EXPECT_NE(gone, kept);
                EXPECT_EQ(host.Remove(gone), 0);
              };
              EXPECT_TRUE(InDialogAsTheHostActs<QVDlgMMPageRange>(panel->GetButton(panel->GetNewRangeID()),
                                                                  addTwoRemoveOne, Escape));
              qvtest::PumpEventsInAnyLoop();
              afterRemoval = ListRows(panel);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(afterRemoval, std::vector<std::string>{"4"});
  const JobMap job = HostJob();
  EXPECT_EQ(RangeTexts(job), std::vector<std::string>{"4"});
  EXPECT_EQ(RangeProps(job, 0), std::vector<std::string>{"ZQMediaType:Coated"});
}

// The host's fixed ranges, stored by the page-range dialog it opens from its
// timer (each an entry of its own, also next to one of the same media),
// and ranges the host appends to an entry by its id: the list shows them and
// the job gets them at OK.
TEST_F(HostRoad, TheHostsFixedRangesAndRangesByIdReachTheJob) {
  HandIn(DriverJob({{"ZQMMInUse", "True"},
                    {"RangeNum0", "2-3"},
                    {"RangeProp0_0", "ZQMediaType:Coated"},
                    {"RangeNum1", "7"},
                    {"RangeProp1_0", "ZQMediaWeight:121-176"}}));
  std::vector<std::string> rowsAtOk;
  std::vector<int32_t> left;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              // The person gives the fixed range its media type and presses OK.
              const auto fixed = [&](const std::string& range, const char* type) {
                NextDialog person([&](wxDialog& d) {
                  auto* dialog = dynamic_cast<QVDlgMMPageRange*>(&d);
                  ASSERT_NE(dialog, nullptr) << Utf8(d.GetTitle());
                  auto* box = dynamic_cast<QVUIComboBox*>(dialog->GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0));
                  ASSERT_NE(box, nullptr);
                  ASSERT_TRUE(qvtest::ChooseRow(box->GetInnerBox(), type));
                  qvtest::ClickOn(ButtonLabelled(dialog, "OK"));
                });
                HostTimer timer([&] { left.push_back(host.OpenFixedRange(range)); }, 50);
                ASSERT_TRUE(qvtest::PumpUntil([&] { return timer.ran; }, 8000));
                person.Stop();
                EXPECT_TRUE(person.ran) << range;
              };
              fixed("5", "Coated");
              fixed("6", "Coated");
              fixed("9", "Gloss");
              HostTimer byId(
                  [&] {
                    const int32_t twelve = host.Add("Page", "12");
                    ASSERT_GE(twelve, 0);
                    EXPECT_EQ(host.Set(twelve, {StringPair(L"*ZQMediaType", L"Transparency")}), 0);
                    EXPECT_EQ(host.Append({{"14", twelve}, {"16-17", twelve}}), 0);
                  },
                  50);
              ASSERT_TRUE(qvtest::PumpUntil([&] { return byId.ran; }, 4000));
              qvtest::PumpUntil([&] { return !panel->AreRowsStale(); }, 400);
              qvtest::PumpEventsInAnyLoop();
              rowsAtOk = ListRows(panel);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(left, (std::vector<int32_t>{0, 0, 0}));
  // Each fixed range is an entry of its own, the second one too although it
  // has the first one's settings.
  const std::vector<std::string> ranges = {"2-3", "7", "5", "6", "9", "12,14,16-17"};
  EXPECT_EQ(rowsAtOk, ranges);
  const JobMap job = HostJob();
  EXPECT_EQ(RangeTexts(job), ranges) << ::testing::PrintToString(MixedMediaKeys(job));
  const auto holds = [&](int n, const std::string& prop) {
    const std::vector<std::string> props = RangeProps(job, n);
    return std::find(props.begin(), props.end(), prop) != props.end();
  };
  EXPECT_EQ(RangeProps(job, 0), std::vector<std::string>{"ZQMediaType:Coated"});
  EXPECT_TRUE(holds(2, "ZQMediaType:Coated"));
  EXPECT_TRUE(holds(3, "ZQMediaType:Coated"));
  EXPECT_TRUE(holds(4, "ZQMediaType:Gloss"));
  EXPECT_EQ(RangeProps(job, 5), std::vector<std::string>{"ZQMediaType:Transparency"});
}

// A job that came with entries, all removed by the host while the window is
// up: the panel's New buttons follow at once, and the person adds a range
// again. On a job without entries the host adds a tab page: New Tab follows
// (one tab set a job), New Page Range stays.
TEST_F(HostRoad, ThePanelsButtonsFollowTheHostsRemovalAndAdd) {
  const auto enabled = [](QVUIMixedMedia* panel) {
    std::vector<bool> on;
    for (int id : {panel->GetNewRangeID(), panel->GetNewInsertID(), panel->GetDefineCoverID(), panel->GetNewTabID()})
      on.push_back(panel->GetButton(id)->IsEnabled());
    return on;
  };
  const std::vector<bool> all = {true, true, true, true};
  HandIn(FourEntries());
  std::vector<bool> afterReset;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              HostTimer reset([&] { EXPECT_EQ(host.RemoveAll(), 0); }, 50);
              ASSERT_TRUE(qvtest::PumpUntil([&] { return reset.ran; }, 4000));
              qvtest::PumpEventsInAnyLoop();
              afterReset = enabled(panel);
              EXPECT_TRUE(InDialog<QVDlgMMPageRange>(panel->GetButton(panel->GetNewRangeID()), [](QVDlgMMPageRange& d) {
                ASSERT_TRUE(qvtest::TabTo(d.GetRangeField()));
                qvtest::TypeText("6");
                qvtest::PressKey(WXK_RETURN);
                EXPECT_EQ(d.GetStoredCount(), 1);
                qvtest::ClickOn(ButtonLabelled(&d, "Close"));
              }));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(afterReset, all);
  EXPECT_EQ(RangeTexts(HostJob()), std::vector<std::string>{"6"});

  HandIn(DriverJob());
  std::vector<bool> before, afterAdd;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              before = enabled(panel);
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              HostTimer add([&] { EXPECT_GE(host.Add("TabPage", "3"), 0); }, 50);
              ASSERT_TRUE(qvtest::PumpUntil([&] { return add.ran; }, 4000));
              qvtest::PumpEventsInAnyLoop();
              afterAdd = enabled(panel);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(before, all);
  EXPECT_EQ(afterAdd, (std::vector<bool>{true, true, true, false}));
  const std::vector<std::string> ranges = RangeTexts(HostJob());
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.front(), "3");
}

// After the host adds an entry, a full refresh of the built pages (values,
// then every control's state, as a job choice or a preset gives it) leaves the panel's buttons as the window
// builds them for the job OK writes: New Tab off once a tab set is in (one
// tab set a job), on after a range or an insert.
TEST_F(HostRoad, AFullRefreshAfterTheHostsAddLeavesTheButtonsAsAFreshWindowBuildsThem) {
  // Define Cover, New Page Range, New Insert, New Tab, Edit, Delete as a
  // person sees them (a button of a disabled panel is off).
  const auto buttons = [](QVUIMixedMedia* panel) {
    std::vector<bool> on;
    for (int id : {panel->GetDefineCoverID(), panel->GetNewRangeID(), panel->GetNewInsertID(), panel->GetNewTabID(),
                   panel->GetEditID(), panel->GetDeleteID()}) {
      wxWindow* b = panel->GetButton(id);
      on.push_back(b && b->IsEnabled());
    }
    return on;
  };
  const struct {
    const char* type;
    const char* range;
    const char* written;  // the entry's range text in the job
    std::vector<bool> expected;
  } cases[] = {
      {"TabPage", "3", "3", {true, true, true, false, false, false}},
      {"Page", "3-4", "3-4", {true, true, true, true, false, false}},
      {"Blank", "5", "^5", {true, true, true, true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    HandIn(DriverJob());
    std::vector<bool> added, refreshed;
    ASSERT_EQ(OpenWindow([&] {
                ASSERT_TRUE(ClickTab(L"KDMedia"));
                QVUIMixedMedia* panel = MediaTab(frame);
                ASSERT_NE(panel, nullptr);
                const Host host{GetCtrlData().FindSessionOfServer(Server())};
                HostTimer add([&] { EXPECT_GE(host.Add(c.type, c.range), 0); }, 50);
                ASSERT_TRUE(qvtest::PumpUntil([&] { return add.ran; }, 4000));
                qvtest::PumpEventsInAnyLoop();
                added = buttons(panel);
                frame->RefreshBuiltPages();
                qvtest::PumpEventsInAnyLoop();
                refreshed = buttons(MediaTab(frame));
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
              }),
              0);
    EXPECT_EQ(added, c.expected);
    EXPECT_EQ(refreshed, c.expected);

    // The job OK wrote, handed in again: the window's first build agrees.
    const JobMap written = HostJob();
    const std::vector<std::string> ranges = RangeTexts(written);
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.front(), c.written) << ::testing::PrintToString(MixedMediaKeys(written));
    TextPairs again(written.begin(), written.end());
    again.emplace_back("ID", "demo-1");
    again.emplace_back("title", "Brochure");
    HandIn(again);
    std::vector<bool> built;
    ASSERT_EQ(OpenWindow([&] {
                ASSERT_TRUE(ClickTab(L"KDMedia"));
                QVUIMixedMedia* panel = MediaTab(frame);
                ASSERT_NE(panel, nullptr);
                built = buttons(panel);
                frame->RefreshBuiltPages();
                qvtest::PumpEventsInAnyLoop();
                EXPECT_EQ(buttons(MediaTab(frame)), built) << "refreshed as built";
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
              }),
              1);
    EXPECT_EQ(built, c.expected);
  }
}

// Range texts through QV2AddMediaRanges against the page-range dialog's own
// check, and typed into that dialog where its field takes the characters:
// the export answers failure exactly for what the dialog refuses, and
// neither adds an entry then.
TEST_F(HostRoad, TheExportsCheckRangeTextsAsThePageRangeDialogDoes) {
  struct Row {
    const char* text;
    bool taken;
    bool typed;  // the range field takes every character of it
  };
  const Row rows[] = {{"0", false, true},           {"5-3", false, true},   {"1,,2", false, true},
                      {"1-", false, true},          {"abc", false, false},  {"-1", false, true},
                      {"99999999999", false, true}, {"^3", false, false},   {"", false, true},
                      {"21", false, true},          {"1", true, true},      {"4,6-7", true, true},
                      {"10-12", true, true}};
  // 21 shares a page with the job's own range.
  HandIn(DriverJob({{"ZQMMInUse", "True"}, {"RangeNum0", "20-22"}, {"RangeProp0_0", "ZQMediaType:Coated"}}));
  std::vector<std::string> byHost, byCheck, byDialog;
  qvtest::BoxAnswers answers;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              const ZQMixedMediaSettings* lists = panel->GetMixedMediaInfo()->GetSettings();
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              for (const Row& r : rows) {
                SCOPED_TRACE(r.text);
                if (lists->CheckRangeText(wxString::FromUTF8(r.text), -1)) byCheck.push_back(r.text);
                const int32_t id = host.Add("Page", r.text);
                if (id >= 0) {
                  byHost.push_back(r.text);
                  EXPECT_EQ(host.Remove(id), 0);
                }
                qvtest::PumpEventsInAnyLoop();
                if (!r.typed) continue;
                EXPECT_TRUE(InDialog<QVDlgMMPageRange>(panel->GetButton(panel->GetNewRangeID()), [&](QVDlgMMPageRange& d) {
                  ASSERT_TRUE(qvtest::TabTo(d.GetRangeField()));
                  if (*r.text) qvtest::TypeText(r.text);
                  qvtest::PressKey(WXK_RETURN);
                  qvtest::PumpEventsInAnyLoop();
                  if (d.GetStoredCount() == 1) byDialog.push_back(r.text);
                  qvtest::ClickOn(ButtonLabelled(&d, "Close"));
                }));
              }
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  const std::vector<std::string> taken = {"1", "4,6-7", "10-12"};
  EXPECT_EQ(byCheck, taken);
  EXPECT_EQ(byHost, taken);
  EXPECT_EQ(byDialog, taken);
  EXPECT_EQ(RangeTexts(HostJob()), (std::vector<std::string>{"20-22", "1", "4,6-7", "10-12"}));
}

// The host resets mixed media while the person is in the blank-insert
// dialog: the entries stay, the one with a print size of its own other than
// the job's loses it, and so does the job at OK.
TEST_F(HostRoad, AResetByTheHostGivesTheEntriesTheJobsPageSize) {
  HandIn(DriverJob({{"ZQMMInUse", "True"},
                    {"RangeNum0", "2-3"},
                    {"RangeProp0_0", "ZQMediaType:Coated"},
                    {"RangeProp0_1", "ZQPrintSize:Legal"},
                    {"RangeNum1", "5"},
                    {"RangeProp1_0", "ZQDuplex:DuplexTumble"}}));
  std::vector<std::string> before, afterReset;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              before = ListRows(panel);
              EXPECT_TRUE(InDialogAsTheHostActs<QVDlgMMBlank>(panel->GetButton(panel->GetNewInsertID()),
                                                              [&] { EXPECT_EQ(host.ResetAll(), 0); }, Escape));
              qvtest::PumpEventsInAnyLoop();
              afterReset = ListRows(panel);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(afterReset, before);
  const JobMap job = HostJob();
  EXPECT_EQ(RangeTexts(job), (std::vector<std::string>{"2-3", "5"}));
  const std::vector<std::string> own = RangeProps(job, 0);
  EXPECT_NE(std::find(own.begin(), own.end(), "ZQMediaType:Coated"), own.end()) << ::testing::PrintToString(own);
  EXPECT_EQ(std::find(own.begin(), own.end(), "ZQPrintSize:Legal"), own.end()) << ::testing::PrintToString(own);
  EXPECT_EQ(RangeProps(job, 1), std::vector<std::string>{"ZQDuplex:DuplexTumble"});
}

// The host switches mixed media off while the person is in the blank-insert
// dialog of a job that came with entries: the list empties, and at OK the
// job has what the list shows (no entry, mixed media off; or only the page
// the host added afterwards); Escape gives the job back as it was.
TEST_F(HostRoad, MixedMediaSwitchedOffByTheHostLeavesTheJobAsTheListShows) {
  struct Road {
    const char* name;
    bool addAfter;
    bool ok;
    std::vector<std::string> rows;
    const char* inUse;
  };
  const Road roads[] = {
      {"off, OK", false, true, {}, "False"},
      {"off, page 4 added, OK", true, true, {"4"}, "True"},
      {"off, Escape", false, false, {}, nullptr},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    HandIn(FourEntries());
    const JobMap before = HostJob();
    std::vector<std::string> rows;
    const int32_t result = OpenWindow([&] {
      ASSERT_TRUE(ClickTab(L"KDMedia"));
      QVUIMixedMedia* panel = MediaTab(frame);
      const Host host{GetCtrlData().FindSessionOfServer(Server())};
      ASSERT_EQ(ListRows(panel).size(), 4u);
      const auto off = [&] {
        EXPECT_EQ(host.Off(), 0);
        if (road.addAfter) EXPECT_GE(host.Add("Page", "4"), 0);
      };
      EXPECT_TRUE(InDialogAsTheHostActs<QVDlgMMBlank>(panel->GetButton(panel->GetNewInsertID()), off, Escape));
      qvtest::PumpEventsInAnyLoop();
      rows = ListRows(panel);
      if (road.ok)
        qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
      else
        qvtest::PressKey(WXK_ESCAPE);
    });
    EXPECT_EQ(rows, road.rows);
    const JobMap job = HostJob();
    if (!road.ok) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(Changes(before, job), std::vector<std::string>());
      continue;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(RangeTexts(job), rows) << ::testing::PrintToString(MixedMediaKeys(job));
    if (rows.empty()) EXPECT_EQ(MixedMediaKeys(job), JobMap());
    EXPECT_EQ(job.at("ZQMMInUse"), road.inUse);
  }
}

// The host reads the entries as definition pairs: each range's group with
// the id the host names it by; and a fixed-range kind of 0 puts the shared
// list alone, not the jobs' lists, in page-range mode.
TEST_F(HostRoad, TheHostReadsTheRangesWithTheirIdsAndSetsPageRangeModeOnTheSharedList) {
  HandIn(DriverJob({{"ZQMMInUse", "True"}, {"RangeNum0", "2-3"}, {"RangeProp0_0", "ZQMediaType:Coated"}}));
  KeyValuePairList ranges;
  int32_t nine = -1;
  std::vector<std::string> modes;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              const Host host{GetCtrlData().FindSessionOfServer(Server())};
              nine = host.Add("Page", "9");
              ASSERT_GE(nine, 0);
              ASSERT_EQ(host.Set(nine, {StringPair(L"*ZQMediaType", L"Gloss")}), 0);
              ranges = host.Ranges();
              const ZQMixedMediaSettings* lists = panel->GetMixedMediaInfo()->GetSettings();
              const std::u16string none;
              const auto mode = [&](int kind) {
                EXPECT_EQ(QV2SetMediaUIInfo(host.session, kind, reinterpret_cast<const QVChar16*>(none.c_str()),
                                            reinterpret_cast<const QVChar16*>(none.c_str())),
                          0);
                std::string m;
                for (int job = -1; job < lists->GetJobCount(); ++job) m += lists->GetList(job)->m_bPageRangeMode ? '1' : '0';
                modes.push_back(m);
              };
              mode(0);
              mode(1);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_CANCEL));
            }),
            1);
  ASSERT_GE(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].key, "Chapters");
  EXPECT_EQ(ranges[1].key, "SubsetFinishing");
  // Each range's group: its label, then (after its page range) its id.
  std::vector<std::pair<std::string, std::string>> labelled;
  std::string all;
  for (size_t i = 0; i < ranges.size(); ++i) {
    all += Utf8(ranges[i].key + "=" + ranges[i].value) + " ";
    if (ranges[i].key == "PaperRange") labelled.emplace_back(Utf8(ranges[i].value), std::string());
    if (ranges[i].key == "MediaId" && !labelled.empty()) labelled.back().second = Utf8(ranges[i].value);
  }
  ASSERT_EQ(labelled.size(), 2u) << all;
  EXPECT_EQ(labelled[0].first, "2-3") << all;
  EXPECT_FALSE(labelled[0].second.empty()) << all;
  EXPECT_NE(labelled[0].second, std::to_string(nine));
  EXPECT_EQ(labelled[1], std::make_pair(std::string("9"), std::to_string(nine)));
  bool gloss = false;
  for (size_t i = 0; i < ranges.size(); ++i) gloss = gloss || (ranges[i].key == "*ZQMediaType" && ranges[i].value == "Gloss");
  EXPECT_TRUE(gloss);
  // The shared list first, then each job's list.
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0].substr(0, 1), "1");
  EXPECT_EQ(modes[0].find('1', 1), std::string::npos) << modes[0];
  EXPECT_EQ(modes[1].find('1'), std::string::npos) << modes[1];
}

// ---- the person's roads -------------------------------------------------------------------

// After an entry's dialog is left by Close, by Escape or by Modify, one plain
// click on another row selects that row alone and Edit applies to it; Delete
// then removes that row only.
TEST_F(HostRoad, AClickAfterLeavingAnEntrysDialogSelectsOneRowForDelete) {
  enum class Leave { Close, Escape, Modify };
  for (const Leave leave : {Leave::Close, Leave::Escape, Leave::Modify}) {
    SCOPED_TRACE(leave == Leave::Close ? "Close" : leave == Leave::Escape ? "Escape" : "Modify");
    HandIn(FourEntries());
    std::vector<long> selected;
    bool editable = false;
    std::vector<std::string> left;
    qvtest::BoxAnswers answers;
    ASSERT_EQ(OpenWindow([&] {
                ASSERT_TRUE(ClickTab(L"KDMedia"));
                QVUIMixedMedia* panel = MediaTab(frame);
                ClickRow(panel, "2-3");
                EXPECT_TRUE(InDialog<QVDlgMMPageRange>(panel->GetButton(panel->GetEditID()), [&](QVDlgMMPageRange& d) {
                  if (leave == Leave::Escape) return qvtest::PressKey(WXK_ESCAPE);
                  if (leave == Leave::Modify) qvtest::ClickOn(d.FindWindow(d.GetActionButtonId()));
                  qvtest::ClickOn(ButtonLabelled(&d, "Close"));
                }));
                ClickRow(panel, "7");
                selected = SelectedRows(panel);
                editable = panel->GetButton(panel->GetEditID())->IsEnabled();
                qvtest::ClickOn(panel->GetButton(panel->GetDeleteID()));
                left = ListRows(panel);
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
              }),
              0);
    EXPECT_EQ(selected, std::vector<long>{2});
    EXPECT_TRUE(editable);
    EXPECT_EQ(left, (std::vector<std::string>{"2-3", "5", "Blank before 9"}));
    EXPECT_TRUE(answers.texts.empty()) << Utf8(answers.texts.front());
    EXPECT_EQ(RangeTexts(HostJob()), (std::vector<std::string>{"2-3", "5", "^9"}));
  }
}

// Ctrl+A in the list selects every row; Delete then removes them all.
TEST_F(HostRoad, CtrlAInTheListSelectsEveryRowForDelete) {
  HandIn(FourEntries());
  std::vector<long> selected;
  std::vector<std::string> left;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              ClickRow(panel, "5");
              qvtest::PressKey('A', wxMOD_CONTROL);
              qvtest::PumpEventsInAnyLoop();
              selected = SelectedRows(panel);
              qvtest::ClickOn(panel->GetButton(panel->GetDeleteID()));
              left = ListRows(panel);
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_EQ(selected, (std::vector<long>{0, 1, 2, 3}));
  EXPECT_EQ(left, std::vector<std::string>());
  EXPECT_EQ(RangeTexts(HostJob()), std::vector<std::string>());
}

// A range's own custom print size (200 x 280 mm) is shown in its row and in
// Edit, also in a window opened again on the job; a Modify of its media type
// alone keeps the size.
TEST_F(HostRoad, ARangesOwnCustomPrintSizeIsShownAndKeptThroughEdit) {
  HandIn(DriverJob({{"ZQMMInUse", "True"},
                    {"RangeNum0", "9"},
                    {"RangeProp0_0", "ZQPrintSize:CustomPrintSize"},
                    {"RangeProp0_1", "CustomPrintSize:566.929 793.701"}}));
  std::vector<std::string> cells, edited;
  const auto sizeCell = [](QVUIMixedMedia* panel) {
    for (int c = 0; c < panel->GetList()->GetColumnCount(); ++c) {
      const std::string cell = Utf8(panel->GetList()->GetCellText(c, 0));
      if (cell.find(" x ") != std::string::npos) return cell;
    }
    return std::string();
  };
  const auto editedSize = [](QVDlgMMPageRange& d) {
    QVUIBase* size = d.GetFrontPanel()->FindKeyControl(L"*ZQPrintSize", 0);
    wxString shown;
    if (auto* combo = dynamic_cast<QVUIComboBox*>(size)) combo->GetValueText(shown);
    return Utf8(shown);
  };
  // The row's cell and the size Edit shows noted, then `step` in Edit's
  // dialog; the row's cell after it, and `end` on the window.
  const auto editRange = [&](const std::function<void(QVDlgMMPageRange&)>& step, int endId) {
    ASSERT_TRUE(ClickTab(L"KDMedia"));
    QVUIMixedMedia* panel = MediaTab(frame);
    cells.push_back(sizeCell(panel));
    ClickRow(panel, "9");
    EXPECT_TRUE(InDialog<QVDlgMMPageRange>(panel->GetButton(panel->GetEditID()), [&](QVDlgMMPageRange& d) {
      edited.push_back(editedSize(d));
      step(d);
    }));
    cells.push_back(sizeCell(panel));
    qvtest::ClickOn(window->FindWindow(endId));
  };
  ASSERT_EQ(OpenWindow([&] {
              editRange(
                  [](QVDlgMMPageRange& d) {
                    auto* type = dynamic_cast<QVUIComboBox*>(d.GetFrontPanel()->FindKeyControl(L"*ZQMediaType", 0));
                    ASSERT_NE(type, nullptr);
                    ASSERT_TRUE(qvtest::ChooseRow(type->GetInnerBox(), "Coated"));
                    qvtest::ClickOn(d.FindWindow(d.GetActionButtonId()));
                    qvtest::ClickOn(ButtonLabelled(&d, "Close"));
                  },
                  ID_DIALOG_OK);
            }),
            0);
  const JobMap after = HostJob();
  // The size as it was, the media type changed (the catalog follows it).
  const std::vector<std::string> props = RangeProps(after, 0);
  for (const char* kept : {"ZQPrintSize:CustomPrintSize", "CustomPrintSize:566.929 793.701", "ZQMediaType:Coated"})
    EXPECT_NE(std::find(props.begin(), props.end(), kept), props.end()) << kept << " in " << ::testing::PrintToString(props);

  HandIn(AsHandedIn(after));
  const JobMap handedIn = HostJob();
  ASSERT_EQ(OpenWindow([&] { editRange(Escape, ID_DIALOG_CANCEL); }), 1);
  for (const std::string& cell : cells) EXPECT_EQ(cell.rfind("200.00 x 280.00", 0), 0u) << cell;
  for (const std::string& size : edited) EXPECT_EQ(size.rfind("200.00 x 280.00", 0), 0u) << size;
  EXPECT_EQ(Changes(handedIn, HostJob()), std::vector<std::string>());
}

// A job of every entry kind the window makes, read back after OK without a
// change, after Escape, after Escape in a new insert's dialog and after the
// tab's Edit and OK: its mixed-media pairs come back pair for pair.
TEST_F(HostRoad, OkWithoutAChangeAndEscapeGiveTheMixedMediaBackPairForPair) {
  HandIn(DriverJob({{"ZQMMInUse", "True"},
                    {"RangeNum0", "2-3"},
                    {"RangeProp0_0", "ZQMediaWeight:121-176"},
                    {"RangeProp0_1", "ZQMediaType:Coated"},
                    {"RangeProp0_2", "ZQDuplex:DuplexTumble"},
                    {"RangeNum1", "^5"},
                    {"RangeProp1_0", "ZQMMInsType:Blank"},
                    {"RangeProp1_1", "ZQMediaType:Coated"},
                    {"RangeNum2", "8"}}));
  // A tab made in the window, as a driver's job holds one.
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              EXPECT_TRUE(InDialog<QVDlgMMTab>(panel->GetButton(panel->GetNewTabID()), [](QVDlgMMTab& d) {
                qvtest::ClickOn(d.GetInsertButton()->GetInnerControl());
                qvtest::ClickOn(ButtonLabelled(&d, "OK"));
              }));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  const JobMap made = HostJob();
  ASSERT_EQ(RangeTexts(made).size(), 4u) << ::testing::PrintToString(MixedMediaKeys(made));
  const JobMap job = MixedMediaKeys(made);

  struct Road {
    const char* name;
    int32_t result;
    std::function<void(wxDialog*, QVUIMixedMedia*)> step;
  };
  const Road roads[] = {
      {"OK", 0, [](wxDialog* w, QVUIMixedMedia*) { qvtest::ClickOn(w->FindWindow(ID_DIALOG_OK)); }},
      {"Escape", 1, [](wxDialog*, QVUIMixedMedia*) { qvtest::PressKey(WXK_ESCAPE); }},
      {"Escape in a new insert", 0,
       [](wxDialog* w, QVUIMixedMedia* panel) {
         EXPECT_TRUE(InDialog<QVDlgMMBlank>(panel->GetButton(panel->GetNewInsertID()),
                                            [](QVDlgMMBlank&) { qvtest::PressKey(WXK_ESCAPE); }));
         qvtest::ClickOn(w->FindWindow(ID_DIALOG_OK));
       }},
      {"the tab's Edit and OK", 0,
       [](wxDialog* w, QVUIMixedMedia* panel) {
         ClickRow(panel, ListRows(panel).back());
         EXPECT_TRUE(InDialog<QVDlgMMTab>(panel->GetButton(panel->GetEditID()), [](QVDlgMMTab& d) {
           qvtest::PressKey(WXK_TAB);
           qvtest::ClickOn(ButtonLabelled(&d, "OK"));
         }));
         qvtest::ClickOn(w->FindWindow(ID_DIALOG_OK));
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    HandIn(AsHandedIn(made));
    const JobMap before = HostJob();
    qvtest::BoxAnswers answers;
    EXPECT_EQ(OpenWindow([&] {
                ASSERT_TRUE(ClickTab(L"KDMedia"));
                road.step(window, MediaTab(frame));
              }),
              road.result);
    EXPECT_TRUE(answers.texts.empty()) << Utf8(answers.texts.front());
    const JobMap after = HostJob();
    EXPECT_EQ(Changes(job, MixedMediaKeys(after)), std::vector<std::string>());
    EXPECT_EQ(after.at("ZQMMInsType"), before.at("ZQMMInsType"));
    if (road.result == 1) EXPECT_EQ(Changes(before, after), std::vector<std::string>());
  }
}

// Entries of every kind the window makes (a range, both covers, a blank
// insert, a tab), read back by the host in the export's order and handed in
// as read: OK without a change gives back every pair in its place, the
// covers' settings included.
TEST_F(HostRoad, OkWithoutAChangeGivesEveryEntrysPairsBackInTheirOrder) {
  HandIn(DriverJob());
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              EXPECT_TRUE(InDialog<QVDlgMMPageRange>(panel->GetButton(panel->GetNewRangeID()), [](QVDlgMMPageRange& d) {
                ASSERT_TRUE(qvtest::TabTo(d.GetRangeField()));
                qvtest::TypeText("2-3");
                qvtest::PressKey(WXK_RETURN);
                EXPECT_EQ(d.GetStoredCount(), 1);
                qvtest::PressKey(WXK_ESCAPE);
              }));
              EXPECT_TRUE(InDialog<QVDlgMMCover>(panel->GetButton(panel->GetDefineCoverID()), [](QVDlgMMCover& d) {
                for (bool back : {false, true}) {
                  ASSERT_TRUE(qvtest::TabTo(d.GetSideBox(back)->GetCheckBox()));
                  qvtest::PressKey(WXK_SPACE);
                }
                qvtest::ClickOn(ButtonLabelled(&d, "OK"));
              }));
              EXPECT_TRUE(InDialog<QVDlgMMBlank>(panel->GetButton(panel->GetNewInsertID()), [](QVDlgMMBlank& d) {
                ASSERT_TRUE(qvtest::TabTo(d.GetRangeField()));
                qvtest::TypeText("5");
                qvtest::ClickOn(d.FindWindow(d.GetActionButtonId()));
                EXPECT_EQ(d.GetStoredCount(), 1);
                qvtest::PressKey(WXK_ESCAPE);
              }));
              EXPECT_TRUE(InDialog<QVDlgMMTab>(panel->GetButton(panel->GetNewTabID()), [](QVDlgMMTab& d) {
                qvtest::ClickOn(d.GetInsertButton()->GetInnerControl());
                qvtest::ClickOn(ButtonLabelled(&d, "OK"));
              }));
              EXPECT_EQ(ListRows(panel).size(), 5u) << ::testing::PrintToString(ListRows(panel));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  const TextPairs made = HostPairs();
  const auto mixedMedia = [](const TextPairs& job) {
    TextPairs out;
    for (const auto& p : job)
      if (p.first.rfind("RangeNum", 0) == 0 || p.first.rfind("RangeProp", 0) == 0 || p.first.rfind("MM_A", 0) == 0)
        out.push_back(p);
    return out;
  };
  const TextPairs ranges = mixedMedia(made);
  std::vector<std::string> texts;
  for (const auto& p : ranges)
    if (p.first.rfind("RangeNum", 0) == 0) texts.push_back(p.second);
  ASSERT_EQ(texts.size(), 5u) << ::testing::PrintToString(ranges);
  // A cover made in the window writes its content first, as stored jobs
  // have it.
  const JobMap byKey(ranges.begin(), ranges.end());
  for (const char* cover : {"1", "-1"}) {
    const auto at = std::find(texts.begin(), texts.end(), cover);
    ASSERT_NE(at, texts.end()) << ::testing::PrintToString(texts);
    const std::vector<std::string> props = RangeProps(byKey, int(at - texts.begin()));
    ASSERT_GE(props.size(), 2u) << cover;
    EXPECT_EQ(props.front().rfind("ZQBookCoverInType:", 0), 0u) << ::testing::PrintToString(props);
  }

  TextPairs handedIn = made;
  handedIn.emplace_back("ID", "demo-1");
  handedIn.emplace_back("title", "Brochure");
  HandIn(handedIn);
  const TextPairs before = HostPairs();
  EXPECT_EQ(mixedMedia(before), ranges);
  qvtest::BoxAnswers answers;
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
            }),
            0);
  EXPECT_TRUE(answers.texts.empty()) << Utf8(answers.texts.front());
  const TextPairs after = HostPairs();
  // In order, pair for pair: a setting that moved within its range counts.
  EXPECT_EQ(mixedMedia(after), ranges);
}

// The job's insert type ("Blank" as the driver's job has it) after an
// insert's dialog: left without storing (Escape in New Insert, Close in the
// insert's Edit) the type and the mixed-media pairs come back as they were
// at OK; a dialog that added an insert leaves the type at "None".
TEST_F(HostRoad, AnInsertsDialogLeftWithoutStoringKeepsTheJobsInsertType) {
  struct Road {
    const char* name;
    std::function<void(QVUIMixedMedia*)> step;
    const char* insertType;
    std::vector<std::string> ranges;
  };
  const Road roads[] = {
      {"Escape in New Insert",
       [](QVUIMixedMedia* panel) {
         EXPECT_TRUE(InDialog<QVDlgMMBlank>(panel->GetButton(panel->GetNewInsertID()), Escape));
       },
       "Blank", {"2-3", "^5"}},
      {"Close in the insert's Edit",
       [](QVUIMixedMedia* panel) {
         ClickRow(panel, "Blank before 5");
         EXPECT_TRUE(InDialog<QVDlgMMBlank>(panel->GetButton(panel->GetEditID()),
                                            [](QVDlgMMBlank& d) { qvtest::ClickOn(ButtonLabelled(&d, "Close")); }));
       },
       "Blank", {"2-3", "^5"}},
      {"an insert added",
       [](QVUIMixedMedia* panel) {
         EXPECT_TRUE(InDialog<QVDlgMMBlank>(panel->GetButton(panel->GetNewInsertID()), [](QVDlgMMBlank& d) {
           ASSERT_TRUE(qvtest::TabTo(d.GetRangeField()));
           qvtest::TypeText("8");
           qvtest::ClickOn(d.FindWindow(d.GetActionButtonId()));
           EXPECT_EQ(d.GetStoredCount(), 1);
           qvtest::ClickOn(ButtonLabelled(&d, "Close"));
         }));
       },
       "None", {"2-3", "^5", "^8"}},
  };
  // The job as the host gets it back after OK without a change.
  HandIn(DriverJob({{"ZQMMInUse", "True"},
                    {"RangeNum0", "2-3"},
                    {"RangeProp0_0", "ZQMediaType:Coated"},
                    {"RangeNum1", "^5"},
                    {"RangeProp1_0", "ZQMMInsType:Blank"}}));
  ASSERT_EQ(OpenWindow([&] { qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK)); }), 0);
  const JobMap handedIn = HostJob();
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    HandIn(AsHandedIn(handedIn));
    const JobMap before = HostJob();
    ASSERT_EQ(before.at("ZQMMInsType"), "Blank");
    qvtest::BoxAnswers answers;
    ASSERT_EQ(OpenWindow([&] {
                ASSERT_TRUE(ClickTab(L"KDMedia"));
                road.step(MediaTab(frame));
                qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
              }),
              0);
    EXPECT_TRUE(answers.texts.empty()) << Utf8(answers.texts.front());
    const JobMap after = HostJob();
    EXPECT_EQ(after.at("ZQMMInsType"), road.insertType);
    EXPECT_EQ(RangeTexts(after), road.ranges);
    if (std::string(road.insertType) == "Blank")
      EXPECT_EQ(Changes(MixedMediaKeys(before), MixedMediaKeys(after)), std::vector<std::string>());
  }
}

// The catalog choice of the range, insert, cover and whole-job dialogs is
// read by its label, "Media".
TEST_F(HostRoad, TheMediaChoiceOfTheMediaDialogsIsReadByItsLabel) {
  HandIn(DriverJob());
  std::set<std::string> named;
  const auto read = [&](wxDialog& d) {
    std::vector<wxString> names;
    for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(&d)) names.push_back(o.name);
    const bool media = std::find(names.begin(), names.end(), wxString("Media")) != names.end();
    const bool catalog = std::find(names.begin(), names.end(), wxString("Paper Catalog")) != names.end();
    if (media && !catalog) named.insert(Utf8(d.GetTitle()));
    EXPECT_TRUE(media && !catalog) << Utf8(d.GetTitle()) << ": " << ::testing::PrintToString(names);
  };
  ASSERT_EQ(OpenWindow([&] {
              ASSERT_TRUE(ClickTab(L"KDMedia"));
              QVUIMixedMedia* panel = MediaTab(frame);
              for (int id : {panel->GetNewRangeID(), panel->GetNewInsertID(), panel->GetDefineCoverID()})
                EXPECT_TRUE(InDialog<wxDialog>(panel->GetButton(id), [&](wxDialog& d) {
                  read(d);
                  qvtest::PressKey(WXK_ESCAPE);
                }));
              NextDialog whole([&](wxDialog& d) {
                read(d);
                qvtest::PressKey(WXK_ESCAPE);
              });
              int32_t cancelled = -1;
              EXPECT_EQ(QV2OpenGlobalMediaUI(GetCtrlData().FindSessionOfServer(Server()), 0, &cancelled), 0);
              whole.Stop();
              EXPECT_TRUE(whole.ran);
              qvtest::PressKey(WXK_ESCAPE);
            }),
            1);
  EXPECT_EQ(named.size(), 4u) << ::testing::PrintToString(named);
}

}  // namespace hostroad

namespace hostroad {

// ---- mixed media switched off by the booklet type ---------------------------------------------

// The finishing server's press: its Layout tab picks the booklet type, and
// another type switches mixed media off for every selected job.
class BookletTypeMixedMediaRoad : public HostRoad {
 public:
  static void SetUpTestSuite() {
    StartSuiteRoad("192.168.10.197", [](sdmtest::DemoCopy& demo) {
      demo.Write("ppd/demo.ppd", qvtest::ReadFile(qvtest::Fixture("servers/finishing/ppd/booklet.ppd")));
    });
  }
};

// A job that came with a range (its in-use switch locked for it): a
// booklet type picked by keys empties the Media tab's list, and at OK the
// job holds what the list shows, without the range; Escape gives the job
// back as it was.
TEST_F(BookletTypeMixedMediaRoad, ABookletTypePickedLeavesTheJobAsTheMediaListShows) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Escape");
    HandIn(DriverJob({{"ZQMMInUse", "True"}, {"RangeNum0", "2-3"}, {"RangeProp0_0", "ZQDuplex:DuplexTumble"}}));
    const JobMap before = HostJob();
    qvtest::BoxAnswers answers;
    std::vector<std::string> shownBefore, shownAfter;
    const int32_t result = OpenWindow([&] {
      ASSERT_TRUE(ClickTab(L"KDMedia"));
      shownBefore = ListRows(MediaTab(frame));
      ASSERT_TRUE(ClickTab(L"KDLayout"));
      std::vector<QVUIBMMaker*> makers;
      FindAll(frame->GetCurrentPage(), makers);
      ASSERT_EQ(makers.size(), 1u);
      wxChoice* type = makers.front()->GetTypeChoice();
      ASSERT_EQ(type->GetStringSelection(), "None");
      const int saddle = type->FindString("Saddle");
      ASSERT_GE(saddle, 0);
      ASSERT_TRUE(qvtest::ChooseEntryByKeys(type, saddle));
      qvtest::PumpEventsInAnyLoop();
      ASSERT_TRUE(ClickTab(L"KDMedia"));
      shownAfter = ListRows(MediaTab(frame));
      if (ok)
        qvtest::ClickOn(window->FindWindow(ID_DIALOG_OK));
      else
        qvtest::PressKey(WXK_ESCAPE);
    });
    EXPECT_TRUE(answers.texts.empty()) << U(answers.texts.front());
    EXPECT_EQ(shownBefore, std::vector<std::string>{"2-3"});
    EXPECT_EQ(std::count(shownAfter.begin(), shownAfter.end(), "2-3"), 0) << ::testing::PrintToString(shownAfter);
    const JobMap job = HostJob();
    if (!ok) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(Changes(before, job), std::vector<std::string>());
      continue;
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(job.at("ZQRIPBooklet"), "TwoUp");  // the type the choice names "Saddle"
    EXPECT_EQ(RangeTexts(job), shownAfter) << ::testing::PrintToString(MixedMediaKeys(job));
    EXPECT_EQ(job.at("ZQMMInUse"), shownAfter.empty() ? "False" : "True");
  }
}

}  // namespace hostroad
