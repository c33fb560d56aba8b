// The settings summary panel under a display: filled as the UI manager fills
// it for a host's array and from a session, groups toggled by the header's
// arrow, a double click and the keyboard, the splitter dragged with the
// mouse; the list rows, the stored states and pictures are checked.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/qvmanager/QVSummaryData.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "quillset/ui/mainwindow/SummaryPrint.h"
#include "quillset/ui/mainwindow/PrintActions.h"
#include "quillset/ui/mainwindow/HyperTextCtrl.h"
#include "quillset/ui/mainwindow/ToolsControls.h"
#include "tests/quillset/qvmanager/FakeTable.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "tests/support/TestEnv.h"
#include "quillset/uibase/controls/Floater.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"
#include "tests/support/ModelAccess.h"

// The summary exports, as the library declares them for hosts.
struct QVJobRecord;
extern "C" {
// The build cannot check these repeated signatures: C linkage carries no parameter types in the
// symbol name, so a changed argument list here or in the library would still link and then misread
// its arguments. In the tests below 0 means done and 1 means refused.
int32_t QV1_1CreateSummaryUI(uint64_t serverIndex, void* parent, const QVJobRecord* job, int32_t hostMode,
                             const KeyValueArray* pairs, void** panel);
int32_t QV1_1UpdateSummaryUI(uint64_t serverIndex, void* panel, const KeyValueArray* pairs);
int32_t QV1_1DeleteSummaryUI(void* panel);
}

namespace summary_gui_test {
namespace {

// Narrow UTF-8 lets results be compared with plain literals and printed readably when a check
// fails.
std::string U(const wxString& s) { return std::string(s.utf8_str()); }

// A registered session and an empty host frame for panels. The tests call Make, then a fill
// function, then ShowIt; simulated clicks need the last step, because they go to real screen
// positions.
class SummaryGui : public sessiontest::SessionTest {
 protected:
  // The panel is given just this index, yet its toggles end up in m_session's configuration, so
  // the session has to be registered under the same number before Make is called.
  static constexpr int kInstance = 6;
  void SetUp() override {
    sessiontest::SessionTest::SetUp();
    StartServer("servers/demo/ppd/demo.ppd", false);
    m_session = Open(3);
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    host = new wxFrame(nullptr, wxID_ANY, "summary", wxPoint(20, 20), wxSize(520, 360));
    host->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  // Destroy on a top-level frame only queues it; the deletion happens when events are processed.
  // Pumping here lets the frame and its panels go while the session is still registered. The
  // registry holds a raw pointer, so the session is unregistered before it is freed.
  void TearDown() override {
    if (host) host->Destroy();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kInstance);
    m_session.reset();
    sessiontest::SessionTest::TearDown();
  }
  // The panel gets its size later, from the Layout call in ShowIt; proportion 1 with wxEXPAND then
  // makes it fill the frame.
  QVSummaryUI* Make() {
    auto* panel = static_cast<QVSummaryUI*>(NewSummaryUI(kInstance, host));
    host->GetSizer()->Add(panel, 1, wxEXPAND);
    return panel;
  }
  // Raise brings the frame to the front, so that the simulated mouse does not hit another window.
  // The first pump delivers the size events, and Relayout then works with the panel's final client
  // size.
  void ShowIt(QVSummaryUI* panel) {
    host->Show();
    host->Raise();
    host->Layout();
    qvtest::PumpEvents();
    panel->Relayout();
    qvtest::PumpEvents();
  }
  // The host's three groups: Paper (3 rows), Finishing (1), Job (2).
  static KeyValuePairList HostList() {
    // The first pair of a run opens a group and an empty pair closes it. The heading is the pair's
    // value when there is one, otherwise its key: "Paper" gives the title "heading value" and the
    // stored name "Summaryheading value", while "Job" with an empty value is stored as
    // "SummaryJob".
    return sessiontest::Pairs({{"Paper", "heading value"}, {"Size", "A4"}, {"Type", "Plain"}, {"Weight", "80 gsm"},
                               {"", ""}, {"Finishing", ""}, {"Staple", "Top left"}, {"", ""}, {"Job", ""},
                               {"Copies", "3"}, {"Name", "report <draft>"}, {"", ""}, {"Left", "over"}});
  }
  // Group rows have no text of their own in a list filled from a host array, so a heading reads as
  // a bare "# " and cannot be mistaken for a setting with an empty value.
  std::vector<std::string> Column0(QVSummaryUI* panel) {
    std::vector<std::string> out;
    for (long r = 0; r < panel->GetList()->GetItemCount(); ++r)
      out.push_back((panel->IsGroupRow(r) ? "# " : "") + U(panel->GetList()->GetItemText(r, 0)));
    return out;
  }
  // Group states are kept as "1" for open and "0" for collapsed. The text "(none)" tells a state
  // that was never written from either of them.
  String Stored(const wchar_t* id) {
    for (const StringPair& p : m_session->GetUIConfig()->GetOtherPairs())
      if (p.key == id) return p.value;
    return L"(none)";
  }
  // The point is in the window's client coordinates. Pumping after the move lets the window see
  // the pointer arrive before the button goes down; the second pump runs the handlers, so callers
  // can check the result at once.
  void ClickAt(wxWindow* window, const wxPoint& at, bool twice = false) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(at));
    qvtest::PumpEvents();
    if (twice) sim.MouseDblClick();
    else sim.MouseClick();
    qvtest::PumpEvents();
  }
  // 40 pixels in from the edge keeps clear of the strip where a press starts a splitter drag; the
  // drag test presses at x = 1. The row must be scrolled into view for the point to be usable.
  wxPoint RowPoint(QVSummaryUI* panel, long row) {
    wxRect rect;
    panel->GetList()->GetItemRect(row, rect);
    return wxPoint(rect.x + 40, rect.y + rect.height / 2);
  }

  std::unique_ptr<QVUISession> m_session;
  // Not owned by a smart pointer: the toolkit deletes the frame after TearDown calls Destroy, and
  // the frame deletes its child panels.
  wxFrame* host = nullptr;
};

// The same group state is changed in three ways, and after most changes the list rows are compared
// as a whole, so a toggle that hides too many rows or the wrong ones is noticed.
TEST_F(SummaryGui, HostArrayGroupsToggleByArrowDoubleClickAndKeys) {
  QVSummaryUI* panel = Make();
  FillSummaryFromList(*panel, HostList(), 0);
  ShowIt(panel);
  CNVerticalHeaderCtrl* header = panel->GetHeader();
  // The last pairs have no separator after them: no group.
  ASSERT_EQ(panel->GetGroupCount(), 3);
  EXPECT_EQ(U(header->groups[0].title), "heading value");
  EXPECT_EQ(U(header->groups[0].items[2].text), "Weight");
  // Nine rows: three headings and 3 + 1 + 2 settings. The headings are therefore at rows 0, 4 and
  // 6 while all groups are open.
  const std::vector<std::string> all = {"# ", "A4", "Plain", "80 gsm", "# ", "Top left", "# ", "3", "report <draft>"};
  EXPECT_EQ(Column0(panel), all);
  EXPECT_EQ(panel->GetList()->GetItemCount(), header->GetRowCount());
  // No header row: the single column fills the list up to the scroll bar less 6.
  EXPECT_EQ(panel->GetList()->GetHeaderHandle() == nullptr || !panel->GetList()->GetHeaderHandle()->IsShown(), true);
  const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, panel);
  EXPECT_EQ(panel->GetList()->GetColumnWidth(0), panel->GetClientSize().x - panel->GetLabelColumnWidth() - bar - 6);
  // Width 0 from the configuration: the header's own width plus 2.
  EXPECT_EQ(panel->GetLabelColumnWidth(), header->GetContentWidth() + 2);
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "summary-host", "normal"));

  // The arrow of the first group collapses exactly its three rows.
  CNBitmapExpandButton* arrow = header->GetGroupButton(0);
  // The middle of the button is computed from its size, so the click does not depend on the
  // display's scaling.
  ClickAt(arrow, wxPoint(arrow->GetSize().x / 2, arrow->GetSize().y / 2));
  EXPECT_FALSE(panel->IsGroupExpanded(0));
  // Nine rows less the three of the first group leave six; the heading itself stays, which is what
  // makes the double click on row 0 below possible.
  EXPECT_EQ(Column0(panel), (std::vector<std::string>{"# ", "# ", "Top left", "# ", "3", "report <draft>"}));
  EXPECT_EQ(U(Stored(L"Summaryheading value")), "0");
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "summary-host", "collapsed"));

  // A double click on its group row brings them back.
  ClickAt(panel->GetList()->GetRowsWindow(), RowPoint(panel, 0), true);
  EXPECT_TRUE(panel->IsGroupExpanded(0));
  EXPECT_EQ(Column0(panel), all);
  EXPECT_EQ(U(Stored(L"Summaryheading value")), "1");

  // From the keyboard: the Job group's row selected, Left collapses, Right
  // expands, Enter toggles.
  const long jobRow = panel->GroupRow(2);
  // A single click selects the heading without toggling it, and gives the list the focus that the
  // key presses depend on.
  ClickAt(panel->GetList()->GetRowsWindow(), RowPoint(panel, jobRow));
  ASSERT_TRUE(panel->GetList()->HasFocus() || panel->GetList()->GetRowsWindow()->HasFocus());
  qvtest::PressKey(WXK_LEFT);
  EXPECT_FALSE(panel->IsGroupExpanded(2));
  // Collapsing Job hides its two settings: 9 - 2 = 7.
  EXPECT_EQ(panel->GetList()->GetItemCount(), 7);
  qvtest::PressKey(WXK_RIGHT);
  EXPECT_TRUE(panel->IsGroupExpanded(2));
  EXPECT_EQ(Column0(panel), all);
  qvtest::PressKey(WXK_RETURN);
  EXPECT_FALSE(panel->IsGroupExpanded(2));
  EXPECT_EQ(U(Stored(L"SummaryJob")), "0");

  // A setting's new value reaches its row; an unknown key changes nothing.
  qvtest::PressKey(WXK_RETURN);
  // The Return just before opens Job again after the collapse. Staple is found by its key and is
  // at row 5: heading 0, its rows 1 to 3, heading 4, then Staple.
  EXPECT_TRUE(panel->UpdateSettingRows(StringPair(L"Staple", L"None")));
  EXPECT_EQ(U(panel->GetList()->GetItemText(5, 0)), "None");
  EXPECT_FALSE(panel->UpdateSettingRows(StringPair(L"Nothing", L"x")));
  // A list filled from a host's array is matched by the array's own names, in contrast to one
  // filled from a session.
  EXPECT_FALSE(panel->UsesSettingKeys());
  EXPECT_TRUE(qvtest::CheckLayout(host));
}

TEST_F(SummaryGui, SplitterDraggedWithTheMouseSetsAndStoresTheLabelWidth) {
  QVSummaryUI* panel = Make();
  // A width other than 0 is taken as it is, instead of being worked out from the header's content
  // as in the test above.
  FillSummaryFromList(*panel, HostList(), 90);
  ShowIt(panel);
  ASSERT_EQ(panel->GetLabelColumnWidth(), 90);
  wxWindow* rows = panel->GetList()->GetRowsWindow();
  wxUIActionSimulator sim;
  // The drag is taken up at the left edge of the rows, 1 pixel in, next to the gap between the
  // label column and the list.
  sim.MouseMove(rows->ClientToScreen(wxPoint(1, 30)));
  qvtest::PumpEvents();
  sim.MouseDown();
  qvtest::PumpEvents();
  // The splitter window exists just for the length of the drag: it is there after the press and
  // gone again after the release.
  ASSERT_NE(panel->GetSplitter(), nullptr);
  EXPECT_EQ(panel->GetSplitter()->GetId(), panel->GetSplitterId());
  // A stop on the way, so that the splitter has to follow more than one motion event and the final
  // width comes from the last position.
  sim.MouseMove(panel->ClientToScreen(wxPoint(120, 40)));
  qvtest::PumpEvents();
  sim.MouseMove(panel->ClientToScreen(wxPoint(150, 40)));
  qvtest::PumpEvents();
  sim.MouseUp();
  qvtest::PumpEvents();
  EXPECT_EQ(panel->GetSplitter(), nullptr);
  // The list begins 2 pixels after the label column, so dropping at x = 150 gives a width of 150 -
  // 2 = 148, with the list itself at 150. The same 148 is written to the configuration for later
  // panels.
  EXPECT_EQ(panel->GetLabelColumnWidth(), 148);
  EXPECT_EQ(panel->GetHeader()->GetSize().x, 148);
  EXPECT_EQ(panel->GetList()->GetPosition().x, 150);
  EXPECT_EQ(m_session->GetUIConfig()->m_summaryGroupHeaderWidth, 148);
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "summary-host", "label-width-148"));
}

// The session's part: option names and their display names.
class Options : public QVSummarySource {
 public:
  // A key that is not listed, such as "*Check", leaves the caller's vector untouched. "*Both"
  // gives two options, to test a group with more than one row.
  void GetControlOptions(const String& key, std::vector<String>& options) const override {
    if (key == L"*ZQDuplex") options = {L"*ZQDuplex"};
    if (key == L"*Both") options = {L"*ZQDuplex", L"*Collate"};
  }
  void GetKeyDisplayName(const String& option, String& text) const override { text = L"Label " + option; }
};

// The first of three keys has no options and makes no group. If values were matched to groups by
// counting keys, the later rows would be shifted by one, which the full comparison of the rows
// would show.
TEST_F(SummaryGui, SessionRowsKeepTheirValuesWhenAKeyHasNoOptions) {
  QVSummaryUI* panel = Make();
  Options options;
  const KeyValuePairList keys = sessiontest::Pairs({{"*Check", "A check box"}, {"*ZQDuplex", "Duplex"},
                                                    {"*Both", "Two"}});
  const KeyValuePairList values = sessiontest::Pairs({{"*ZQDuplex", "None"}, {"*Collate", "True"}});
  FillSummaryFromSession(*panel, options, *m_session->GetControlInfo(), *m_session->GetUIConfig(), keys, values);
  ShowIt(panel);
  ASSERT_EQ(panel->GetGroupCount(), 2);
  String duplex, collate;
  // The expected text is asked of the model rather than written out, so the test does not depend
  // on the wording in the printer description.
  m_session->GetControlInfo()->ValueToDisplayWithSize(L"*ZQDuplex", L"None", duplex, -1);
  m_session->GetControlInfo()->ValueToDisplayWithSize(L"*Collate", L"True", collate, -1);
  // Each group's values under its own rows; a value the model cannot show
  // stays as it is.
  EXPECT_TRUE(collate.empty());
  // "*ZQDuplex" appears under two keys and has its value in both groups. The model has no display
  // text for the Collate value, so the raw "True" is shown instead of an empty row.
  EXPECT_EQ(Column0(panel), (std::vector<std::string>{"# ", U(duplex), "# ", U(duplex), "True"}));
  EXPECT_TRUE(panel->UsesSettingKeys());
  EXPECT_TRUE(panel->UpdateSettingRows(StringPair(L"*Collate", L"Off")));
  // Row 4 is the second option of the second group: heading 0, row 1, heading 2, then rows 3 and
  // 4.
  EXPECT_EQ(U(panel->GetList()->GetItemText(4, 0)), "Off");
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "summary-session", "normal"));
}

// The printed summary of a window with three jobs, to a PostScript file.
class SummaryPrintGui : public sessiontest::SessionTest {
 protected:
  // Differs from the index of the other fixture, so the two never share a registry entry.
  static constexpr int kInstance = 7;
  // The main window is destroyed while its session is alive and registered. The null check covers
  // a test that stops before it has opened a session. The factory is put back last, once no window
  // made by it remains in use.
  void TearDown() override {
    if (m_session) m_session->GetUIManager()->DestroyMainUI();
    qvtest::PumpEvents();
    GetCtrlData().UnregisterUISession(kInstance);
    m_session.reset();
    SetMainUIFactory(m_previousFactory);
    sessiontest::SessionTest::TearDown();
  }
  ZQControlInfo& M() { return qvtest::EditModel(*m_session); }
  std::unique_ptr<QVUISession> m_session;
  // Initialised when the fixture is constructed, before the test body installs its own factory, so
  // this is the one to go back to.
  QVMainUIFactory* m_previousFactory = GetMainUIFactory();
};

// The document text is checked first and the PostScript output after it, so a failure shows
// whether the content or the printing went wrong.
TEST_F(SummaryPrintGui, EveryJobIsPrintedInJobOrderWithItsSettings) {
  InstallMainWindowFactory(L"");
  StartServer("servers/demo/ppd/demo.ppd", false);
  const char* names[] = {"alpha", "beta", "gamma"};
  // The jobs are put on the server before the session is opened and StartJobs is run.
  for (const char* name : names) AddServerJob(sessiontest::Pairs({{"*ZQDuplex", "None"}}), wxString(name));
  AddServerJob(sessiontest::Pairs({{"*ZQDuplex", "None"}}), wxString("delta"));
  m_session = Open(sessiontest::kModeVP);
  m_session->SetSessionIndex(kInstance);
  GetCtrlData().RegisterUISession(kInstance, m_session.get());
  StartJobs(*m_session);
  QVUIManager& manager = *m_session->GetUIManager();
  ASSERT_EQ(manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
  auto* frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
  auto* dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
  ASSERT_TRUE(frame && dialog);
  dialog->SetSize(dialog->FromDIP(wxSize(750, 640)));
  dialog->Show();
  qvtest::PumpEvents();
  // The layout page built by a click on its tool; the job choice on the last job.
  int layout = frame->FindTabIndex(L"KDLayout");
  ASSERT_GE(layout, 0);
  wxButton* tool = frame->GetToolStrip()->GetTool(layout);
  wxUIActionSimulator sim;
  sim.MouseMove(tool->ClientToScreen(wxPoint(tool->GetSize().x / 2, tool->GetSize().y / 2)));
  qvtest::PumpEvents();
  sim.MouseClick();
  qvtest::PumpEvents();
  ASSERT_EQ(frame->GetCurrentTab(), layout);
  ASSERT_TRUE(frame->GetPage(layout)->IsBuilt());

  // Each job's own value; the second job's duplex none at all.
  M().SetJobValue(0, StringPair(L"*ZQDuplex", L"None"));
  // The one-character value is the model's mark for no value; the check further down expects no
  // duplex line for beta.
  M().SetJobValue(1, StringPair(L"*ZQDuplex", String(wxUniChar(255))));
  M().SetJobValue(2, StringPair(L"*ZQDuplex", L"DuplexNoTumble"));
  // The last job's duplex one the description does not list, which the
  // server names.
  M().SetJobValues(3, {KeyValuePair(L"*ZQDuplex", L"Sideways")}, {}, false);
  // The fake server looks up its names by "key|value"; the summary has to use this text because
  // the description has none for "Sideways".
  m_table->server.localized["*ZQDuplex|Sideways"] = "Along the side";
  const String doc = BuildFrameSummaryDocument(*frame);
  const size_t a = doc.find(L"Job: alpha"), b = doc.find(L"Job: beta"), c = doc.find(L"Job: gamma");
  ASSERT_NE(a, String::npos) << U(doc);
  // npos is the largest size_t, so a missing gamma would still pass b < c; the separate check on c
  // closes that gap.
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_NE(c, String::npos);
  // Each job has the layout page's settings; an unbuilt page only its heading.
  QVUIBase* duplex = frame->GetPage(layout)->ControlForKey(L"*ZQDuplex");
  ASSERT_NE(duplex, nullptr);
  String none, both;
  ASSERT_TRUE(duplex->ValueToDisplay(L"None", none));
  ASSERT_TRUE(duplex->ValueToDisplay(L"DuplexNoTumble", both));
  String label = duplex->GetControlLabel();
  // The control's label may contain the ampersand that marks a shortcut letter; the printed label
  // does not.
  label.Replace(L"&", L"");
  // The search starts at alpha and the hit must lie before beta. A missing line gives npos, which
  // is not less than b, so it fails too.
  const size_t row = doc.find(L"\n" + label + L":</strong> " + none, a);
  EXPECT_LT(row, b) << U(doc);
  // Searching from beta and from gamma reaches the same position just when no duplex line lies
  // between the two headings, so beta has none.
  EXPECT_EQ(doc.find(L"\n" + label + L":</strong>", b), doc.find(L"\n" + label + L":</strong>", c)) << "no value";
  EXPECT_NE(doc.find(L"\n" + label + L":</strong> " + both, c), String::npos);
  const size_t d = doc.find(L"Job: delta");
  ASSERT_NE(d, String::npos) << U(doc);
  EXPECT_NE(doc.find(L"\n" + label + L":</strong> Along the side", d), String::npos) << U(doc.Mid(d));

  qvtest::TempDir dir;
  const std::string path = dir.Utf8() + "/summary.ps";
  SummaryFileTarget file(wxString::FromUTF8(path));
  // The target is a local object, so the previous one is put back straight after printing, before
  // an ASSERT can leave the test with a pointer to it still set.
  SummaryPrintTarget* previous = SetSummaryPrintTarget(&file);
  PrintSummary(*frame);
  SetSummaryPrintTarget(previous);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string ps = text.str();
  ASSERT_FALSE(ps.empty());
  // rfind with position 0 can match at the very start alone, so this tests for the PostScript
  // signature as a prefix.
  EXPECT_EQ(ps.rfind("%!PS", 0), 0u);
  // PostScript writes text in parentheses, so the opening one in the pattern finds strings that
  // are drawn and begin with the job's name.
  const size_t pa = ps.find("(alpha"), pb = ps.find("(beta"), pc = ps.find("(gamma");
  EXPECT_NE(pa, std::string::npos);
  EXPECT_LT(pa, pb);
  EXPECT_LT(pb, pc);
  EXPECT_NE(pc, std::string::npos);
  EXPECT_NE(ps.find("(Summary"), std::string::npos);
  // The footer's page number and count filled in by the printer.
  EXPECT_NE(ps.find("(Page"), std::string::npos);
  EXPECT_EQ(ps.find("PAGENUM"), std::string::npos);
  dialog->Hide();
}

// A host's summary array over UTF-16 texts the test keeps.
class HostArray {
 public:
  // The texts are all stored before the first pointer is taken. Short strings keep their
  // characters inside the string object, so a later growth of m_texts would move them and leave
  // the pointers dangling. For the same reason a copy of this object would point into the
  // original.
  explicit HostArray(const std::vector<std::pair<const char*, const char*>>& pairs) {
    for (const auto& p : pairs) {
      m_texts.push_back(Utf16(p.first));
      m_texts.push_back(Utf16(p.second));
    }
    for (size_t i = 0; i < pairs.size(); ++i) m_pairs.push_back(SDMKeyValue{&m_texts[2 * i][0], &m_texts[2 * i + 1][0]});
    m_array.count = m_pairs.size();
    m_array.pairs = m_pairs.data();
  }
  const KeyValueArray* Get() const { return &m_array; }

 private:
  // Widens byte by byte, which is right for ASCII alone. The terminating zero is added as a real
  // character, so even an empty text has an element to point at.
  static std::u16string Utf16(const char* s) {
    std::u16string out;
    for (; *s; ++s) out += static_cast<char16_t>(*s);
    return out + u'\0';
  }
  std::vector<std::u16string> m_texts;
  std::vector<SDMKeyValue> m_pairs;
  KeyValueArray m_array{};
};

// The exports on a server of the registry: a panel from the host's array and
// one from the session's model, refreshed and deleted; pointers the exports
// did not hand out are refused.
TEST_F(SummaryGui, ExportsMakeRefreshAndDeleteTheirOwnPanelsOnly) {
  const uint64_t server = GetCtrlData().AddServer(m_table->get());
  ASSERT_TRUE(GetCtrlData().InitServer(server));
  constexpr int32_t kDriver = 3;
  const QVJobRecord* job = nullptr;
  // A pointer that is not null to begin with, so that the check for nullptr proves that a refused
  // call clears the result.
  int marker = 0;
  void* panel = &marker;
  // The missing parent is the reason for this refusal: the same null pairs with a parent succeed
  // further down.
  EXPECT_EQ(QV1_1CreateSummaryUI(server, nullptr, job, kDriver, nullptr, &panel), 1);
  EXPECT_EQ(panel, nullptr);
  EXPECT_EQ(QV1_1CreateSummaryUI(424242, host, job, kDriver, nullptr, &panel), 1);
  const HostArray empty(std::vector<std::pair<const char*, const char*>>{});
  // An empty array is not the same as none: it is refused, while a null pointer asks for the
  // session's own settings.
  EXPECT_EQ(QV1_1CreateSummaryUI(server, host, job, kDriver, empty.Get(), &panel), 1);
  EXPECT_EQ(GetCtrlData().FindSessionOfServer(server), -1) << "a refused panel keeps no session";

  const HostArray pairs({{"Paper", ""}, {"Size", "A4"}, {"Type", "Plain"}, {"", ""}});
  ASSERT_EQ(QV1_1CreateSummaryUI(server, host, job, kDriver, pairs.Get(), &panel), 0);
  // The export hands out a wxWindow pointer as void, so it has to be cast back to that exact type
  // first; dynamic_cast then finds the panel.
  auto* made = dynamic_cast<QVSummaryUI*>(static_cast<wxWindow*>(panel));
  ASSERT_NE(made, nullptr);
  const int session = GetCtrlData().FindSessionOfServer(server);
  EXPECT_GE(session, 0);
  host->GetSizer()->Add(made, 1, wxEXPAND);
  ShowIt(made);
  EXPECT_EQ(Column0(made), (std::vector<std::string>{"# ", "A4", "Plain"}));
  const HostArray update(std::vector<std::pair<const char*, const char*>>{{"Type", "Glossy"}});
  EXPECT_EQ(QV1_1UpdateSummaryUI(server, panel, update.Get()), 0);
  EXPECT_EQ(U(made->GetList()->GetItemText(2, 0)), "Glossy");
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "summary-export", "updated"));

  int other = 0;
  // The address of a plain int: the export has to recognise its panels by comparing pointers,
  // since treating this one as a window would read memory that holds no such object.
  EXPECT_EQ(QV1_1UpdateSummaryUI(server, &other, update.Get()), 1);
  EXPECT_EQ(QV1_1DeleteSummaryUI(&other), 1);
  EXPECT_EQ(QV1_1DeleteSummaryUI(host), 1) << "a window that is no summary panel";
  EXPECT_EQ(QV1_1DeleteSummaryUI(panel), 0);
  qvtest::PumpEvents();
  // Deleting the panel also ends the session that was made for it.
  EXPECT_EQ(GetCtrlData().GetSession(session), nullptr);
  EXPECT_EQ(QV1_1DeleteSummaryUI(panel), 1) << "deleted already";
  EXPECT_EQ(QV1_1UpdateSummaryUI(server, panel, update.Get()), 1);

  // From the session's model: its shown settings with their values.
  ASSERT_EQ(QV1_1CreateSummaryUI(server, host, job, kDriver, nullptr, &panel), 0);
  made = dynamic_cast<QVSummaryUI*>(static_cast<wxWindow*>(panel));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->UsesSettingKeys());
  EXPECT_GT(made->GetGroupCount(), 3);
  // Each setting under its own heading; check boxes and radio buttons have none.
  EXPECT_EQ(U(made->GetGroupItem(0, 0).key), "*num copies");
  EXPECT_EQ(made->GetList()->GetItemCount(), made->GetHeader()->GetRowCount());
  host->GetSizer()->Add(made, 1, wxEXPAND);
  ShowIt(made);
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "summary-export", "session"));
  EXPECT_EQ(QV1_1DeleteSummaryUI(panel), 0);
  GetCtrlData().EndServer(server);
}

// The server's record of what the print actions sent.
std::vector<std::string>& ServerCalls() {
  // The recording functions are plain function pointers in the server's table and can carry no
  // state, so the log is shared by the whole process. A test has to clear it before use.
  static std::vector<std::string> calls;
  return calls;
}
// Returning 0 reports success, so the print action goes on to its next call.
int32_t RecordSave(void*, const QVChar16* id, const KeyValueArray*) {
  ServerCalls().push_back("save " + qvtest::FakeUtf8(id));
  return 0;
}
int32_t RecordAction(void*, const QVChar16* id, int32_t action, int32_t wait) {
  ServerCalls().push_back("action " + qvtest::FakeUtf8(id) + " " + std::to_string(action) + " " + std::to_string(wait));
  return 0;
}

// Runs `step` once, from the toolkit's loop (a pop-up menu runs its own).
class Later : public wxTimer {
 public:
  // The delay gives the menu time to open and take the keyboard. The timer starts in the
  // constructor, so the object has to be made before the menu is shown and must outlive it.
  explicit Later(std::function<void()> step) : m_step(std::move(step)) { StartOnce(400); }
  void Notify() override { m_step(); }

 private:
  std::function<void()> m_step;
};

TEST_F(SummaryPrintGui, PrintAndHoldFromTheMenuSendsEveryJobAndEndsTheDialog) {
  InstallMainWindowFactory(L"");
  StartServer("servers/demo/ppd/demo.ppd", false);
  // The two calls of interest are replaced in the server's table; their shared log then shows the
  // order across both.
  m_table->Set<zqsdm::kSlotSaveQuillset>(&RecordSave);
  m_table->Set<zqsdm::kSlotPerformJobAction>(&RecordAction);
  m_table->server.features["PRINT_AND_DELETE"] = "1";
  ServerCalls().clear();
  std::vector<QVJob*> jobs;
  for (const char* name : {"alpha", "beta", "gamma"})
    jobs.push_back(AddServerJob(sessiontest::Pairs({{"*ZQDuplex", "None"}}), wxString(name)));
  m_session = Open(sessiontest::kModeVP);
  m_session->SetSessionIndex(kInstance);
  GetCtrlData().RegisterUISession(kInstance, m_session.get());
  StartJobs(*m_session);
  QVUIManager& manager = *m_session->GetUIManager();
  ASSERT_EQ(manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
  auto* frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
  auto* dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
  ASSERT_TRUE(frame && dialog);
  dialog->SetSize(dialog->FromDIP(wxSize(750, 640)));
  dialog->Show();
  qvtest::PumpEvents();

  // The first job's state text decides "Hold": a printed job can be held,
  // one already held or waiting cannot.
  auto menuIds = [&] {
    // The builder's menu belongs to the caller, as it is not attached to a window. It is built
    // afresh on each call, so a changed job state shows up in the next list.
    std::unique_ptr<wxMenu> m(BuildPrintActionsMenu(*frame));
    std::vector<int> out;
    for (wxMenuItem* item : m->GetMenuItems()) out.push_back(item->GetId());
    return out;
  };
  // Entry 4016 is in the list for "done printing" and "archived" and is gone for "held", the other
  // three being unchanged: it is the one that depends on the state.
  jobs[0]->m_strJobStatus = L"done printing";
  EXPECT_EQ(menuIds(), (std::vector<int>{4012, 4013, 4016, 4014}));
  jobs[0]->m_strJobStatus = L"archived";
  EXPECT_EQ(menuIds(), (std::vector<int>{4012, 4013, 4016, 4014}));
  jobs[0]->m_strJobStatus = L"held";
  std::unique_ptr<wxMenu> menu(BuildPrintActionsMenu(*frame));
  std::vector<int> ids;
  for (wxMenuItem* item : menu->GetMenuItems()) ids.push_back(item->GetId());
  EXPECT_EQ(ids, (std::vector<int>{4012, 4013, 4014}));
  EXPECT_EQ(U(menu->FindItem(4013)->GetItemLabelText()), "Print and Delete");

  // The first entry chosen with the keyboard.
  bool shown = false;
  // ShowPrintActionsMenu does not return while the menu is open, so the keys have to come from a
  // timer. Down highlights the first entry and Return chooses it; the flag proves that the step
  // ran at all.
  Later keys([&] {
    shown = true;
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_RETURN);
  });
  ShowPrintActionsMenu(*frame);
  qvtest::PumpEvents();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(frame->IsPrintChosen());
  EXPECT_EQ(dialog->GetReturnCode(), ID_DIALOG_OK);
  // Each job is saved before its own action is sent, and the jobs go out in job order, although
  // the menu's choice was made just once.
  EXPECT_EQ(ServerCalls(), (std::vector<std::string>{"save id0", "action id0 9 1", "save id1", "action id1 9 1",
                                                     "save id2", "action id2 9 1"}));
}

// Stands in for the system's launcher: addresses are noted in order and no browser is started.
// True is returned so that the caller sees a successful launch; files get a prefix to tell them
// from addresses.
class RecordingLauncher : public qvmain::Launcher {
 public:
  bool OpenUrl(const String& url) override {
    opened.push_back(U(url));
    return true;
  }
  bool OpenFile(const String& path) override {
    opened.push_back("file " + U(path));
    return true;
  }
  std::vector<std::string> opened;
};

TEST_F(SummaryPrintGui, TheServerLinkOpensTheServersPageOnRelease) {
  InstallMainWindowFactory(L"");
  StartServer("servers/demo/ppd/demo.ppd", false);
  m_session = Open(sessiontest::kModeVP);
  m_session->SetSessionIndex(kInstance);
  GetCtrlData().RegisterUISession(kInstance, m_session.get());
  QVUIManager& manager = *m_session->GetUIManager();
  ASSERT_EQ(manager.OpenMainUI(kInstance, "Job settings", nullptr, nullptr, false), ID_DIALOG_OK);
  auto* frame = dynamic_cast<QVFrame*>(manager.GetMainUI());
  auto* dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
  ASSERT_TRUE(frame && dialog);
  // Owned by its parent window, which deletes it, so the test does not free it.
  auto* link = new QVHyperTextCtrl(frame, kInstance, "Utilities");
  dialog->SetSize(dialog->FromDIP(wxSize(750, 640)));
  dialog->Show();
  qvtest::PumpEvents();
  // In the empty Quick Access page, where the About tab would hold it.
  link->Move(frame->FromDIP(wxPoint(150, 100)));
  link->Raise();
  qvtest::PumpEvents();
  EXPECT_TRUE(link->GetFont().GetUnderlined());
  EXPECT_EQ(link->GetForegroundColour(), wxColour(0, 0, 255));
  EXPECT_TRUE(qvtest::SaveScreenshot(link->GetParent(), "mainwindow", "server-link", "normal"));

  RecordingLauncher launcher;
  // Up to the point where the previous launcher is restored the checks are all EXPECT: an ASSERT
  // would leave the test with a pointer to this local object still installed.
  qvmain::Launcher* previous = qvmain::SetLauncher(&launcher);
  wxUIActionSimulator sim;
  auto clickLink = [&] {
    sim.MouseMove(link->ClientToScreen(wxPoint(link->GetSize().x / 2, link->GetSize().y / 2)));
    qvtest::PumpEvents();
    sim.MouseClick();
    qvtest::PumpEvents();
  };
  // A connection text that is no plain host opens nothing.
  m_server->ServerData().m_szServer = L"press.example.com/x?y";
  clickLink();
  EXPECT_TRUE(launcher.opened.empty());
  m_server->ServerData().m_szServer = L"press.example.com:8080";
  clickLink();
  EXPECT_EQ(launcher.opened, (std::vector<std::string>{"http://press.example.com:8080"}));
  // Pressed over the text, released elsewhere: nothing more.
  sim.MouseDown();
  qvtest::PumpEvents();
  // The pointer is still over the link from the last click when the button goes down. Moving to
  // the frame's left edge before the release must cancel it, so the count stays at 1.
  sim.MouseMove(frame->ClientToScreen(wxPoint(5, frame->GetSize().y / 2)));
  qvtest::PumpEvents();
  sim.MouseUp();
  qvtest::PumpEvents();
  EXPECT_EQ(launcher.opened.size(), 1u);
  qvmain::SetLauncher(previous);
  dialog->Hide();
}

TEST_F(SummaryGui, ToolsTilesLaunchTheServersApplicationsOverHttps) {
  RecordingLauncher launcher;
  qvmain::Launcher* previous = qvmain::SetLauncher(&launcher);
  // Made before the feature is switched on, because the tiles are chosen when the control is
  // constructed; a second control is needed to see both.
  auto* plain = new QVToolsControls(kInstance, host, L"");
  // Without the brand-colour feature only the web tools.
  EXPECT_EQ(plain->FindWindow(kIdMarkhueLaunch), nullptr);
  ASSERT_NE(plain->FindWindow(kIdNetpanelLaunch), nullptr);
  plain->Destroy();

  m_table->server.features["FEAT_ENABLE_MARKHUE_APP"] = "1";
  m_server->ServerData().m_szServer = L"press.example.com";
  auto* tools = new QVToolsControls(kInstance, host, L"");
  host->GetSizer()->Add(tools, 1, wxEXPAND);
  host->SetSize(host->FromDIP(wxSize(760, 420)));
  host->Show();
  host->Layout();
  qvtest::PumpEvents();
  auto* brand = dynamic_cast<wxButton*>(tools->FindWindow(kIdMarkhueLaunch));
  auto* web = dynamic_cast<wxButton*>(tools->FindWindow(kIdNetpanelLaunch));
  ASSERT_TRUE(brand && web);
  EXPECT_EQ(brand->GetSize().x, tools->FromDIP(176));
  EXPECT_EQ(U(brand->GetLabel()), "Launch");
  EXPECT_LT(brand->GetScreenPosition().y, web->GetScreenPosition().y);
  EXPECT_TRUE(qvtest::CheckLayout(tools));
  EXPECT_TRUE(qvtest::SaveScreenshot(host, "mainwindow", "tools", "normal"));

  wxUIActionSimulator sim;
  // The click order fixes the order of the recorded addresses: the brand tile adds its path to the
  // host, the web tile opens the host itself.
  for (wxButton* button : {brand, web}) {
    sim.MouseMove(button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2)));
    qvtest::PumpEvents();
    sim.MouseClick();
    qvtest::PumpEvents();
  }
  EXPECT_EQ(launcher.opened, (std::vector<std::string>{"https://press.example.com/markhuehome",
                                                       "https://press.example.com"}));
  // A connection text that is no plain host opens nothing.
  m_server->ServerData().m_szServer = L"x.example.com/../y";
  // The button is worked by keyboard this time. The server text has changed since the tiles were
  // built and is read again on activation, so the count stays at 2.
  qvtest::FocusWithKeyboard(web);
  qvtest::PressKey(WXK_SPACE);
  EXPECT_EQ(launcher.opened.size(), 2u);
  qvmain::SetLauncher(previous);
}

}  // namespace
}  // namespace summary_gui_test
