// The UI manager: host kinds, the main window's creation and destruction
// through the window factory, and the settings-summary panels' contents.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include <wx/debug.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/qvmanager/QVSummaryData.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"
#include "tests/support/TestEnv.h"

namespace {

// ---- host kinds ------------------------------------------------------------------------

TEST(HostKinds, ModeTableNamesAndEditorKinds) {
  // The name prefix does not tell an editor host: modes 1 and 2 and the fallback kind 9 share
  // "OPD", but kind 9 is no editor. Modes 5 and 10 share kind 2 and differ in the variant flag
  // alone. Modes without a kind of their own, here 0, 11, 13 and the largest value, give kind 9.
  struct {
    uint32_t mode;
    int32_t kind;
    const wchar_t* name;
    bool editor;
    bool variant;
  } cases[] = {
      {1, 0, L"OPD", true, false},     {2, 4, L"OPD", true, false},
      {3, 1, L"Driver", false, false}, {4, 3, L"DW", false, false},
      {5, 2, L"VP", false, false},     {6, 5, L"DorAZ", false, false},
      {7, 6, L"Profiler", false, false}, {8, 7, L"ServerPreset", false, false},
      {9, 11, L"ServerPresetExplicit", false, false}, {10, 2, L"VP", false, true},
      {12, 8, L"VKR", true, false},    {0, 9, L"OPD", false, false},
      {11, 9, L"OPD", false, false},   {13, 9, L"OPD", false, false},
      {std::numeric_limits<uint32_t>::max(), 9, L"OPD", false, false},
  };
  for (const auto& c : cases) {
    // The manager takes the mode by address; the table row it points into outlives the manager.
    QVUIManager m(&c.mode);
    EXPECT_EQ(m.GetKind(), c.kind) << c.mode;
    EXPECT_EQ(m.IsVPVariant(), c.variant) << c.mode;
    EXPECT_EQ(m.IsEditorHostKind(), c.editor) << c.mode;
    String out;
    // The name is the kind's prefix, an underscore and the given text, so mode 3 gives
    // "Driver_DEMO.PPD".
    EXPECT_EQ(m.GetKindPrefixedName(out, L"DEMO.PPD"), String(c.name) + L"_DEMO.PPD") << c.mode;
    bool variant = false;
    // The free function has to agree with the manager's own answers. The flag starts as false, so
    // mode 10 is the row that shows it being written.
    EXPECT_EQ(KindFromHostMode(&variant, c.mode), c.kind);
    EXPECT_EQ(variant, c.variant);
  }
}

TEST(HostKinds, HostDialogName) {
  const uint32_t mode = 3;
  QVUIManager m(&mode);
  EXPECT_TRUE(m.GetHostDialogName().empty());
  m.SetHostDialogName(L"PrintingPreferences");
  EXPECT_EQ(m.GetHostDialogName(), L"PrintingPreferences");
  m.SetHostDialogName(L"");
  EXPECT_TRUE(m.GetHostDialogName().empty());
}

// ---- the main window -------------------------------------------------------------------

struct WindowLog {
  // One running transcript, each entry closed by a semicolon, so a single string comparison checks
  // both which calls came and their order.
  std::string calls;
  // Live windows, not windows ever made: constructors count up and destructors count down, so zero
  // after a destroy means each window was deleted.
  int frames = 0;
  int dialogs = 0;
};

// Writes its calls into a log it holds by reference. The log must outlive the frame, since the
// destructor still counts down in it.
class FakeFrame : public QVMainFrame {
 public:
  explicit FakeFrame(WindowLog& log) : m_log(log) { ++m_log.frames; }
  ~FakeFrame() override { --m_log.frames; }
  bool InitUnitNames(void*) override {
    m_log.calls += "units;";
    return true;
  }
  void CreateMixedMediaWindow(wxWindow*) override { m_log.calls += "mixed;"; }
  void AddKindEntries(const int32_t* kind) override { m_log.calls += "entries" + std::to_string(*kind) + ";"; }
  int BuildLayout(const int32_t* kind) override {
    m_log.calls += "layout" + std::to_string(*kind) + ";";
    // An arbitrary result that OpenMainUI is expected to hand back unchanged for a host without a
    // dialog.
    return 77;
  }
  WindowLog& m_log;
};

// Owns its frame, as the manager expects of a dialog: deleting the dialog must bring both counters
// down.
class FakeDialog : public QVMainDialog {
 public:
  explicit FakeDialog(WindowLog& log) : m_log(log), m_frame(new FakeFrame(log)) { ++m_log.dialogs; }
  ~FakeDialog() override {
    // The frame goes with its dialog, so a manager that deleted the frame as well would free it
    // twice.
    delete m_frame;
    --m_log.dialogs;
  }
  QVMainFrame* GetFrame() const override { return m_frame; }
  void SetTitle(const String& title) override { m_log.calls += "title:" + title.ToStdString() + ";"; }
  int ShowSettings(const int32_t* kind) override {
    m_log.calls += "show" + std::to_string(*kind) + ";";
    // For a dialog host this becomes the result of OpenMainUI, as the dialog test checks.
    return kMainUIReady;
  }
  void ProcessMainUIEvent(int id) override { m_log.calls += "event" + std::to_string(id) + ";"; }
  WindowLog& m_log;
  FakeFrame* m_frame;
};

// Hands out new windows as raw pointers that the manager has to delete. The log lives here, so the
// factory must outlive the windows it made.
class FakeFactory : public QVMainUIFactory {
 public:
  // Leaves no entry in the transcript; a new dialog shows in the counters only.
  QVMainDialog* NewDialogBox(int, wxWindow*) override { return new FakeDialog(log); }
  QVMainFrame* NewFrame(int, wxWindow*, bool office) override {
    log.calls += office ? "office;" : "frame;";
    return new FakeFrame(log);
  }
  // A null frame gets an entry of its own, "tracker0;", so attaching the tracker before the frame
  // exists would break the expected transcript.
  void AttachTracker(QVMainFrame* frame, wxWindow*) override { log.calls += frame ? "tracker;" : "tracker0;"; }
  QVSummaryPanel* NewSummaryPanel(int, wxWindow*) override { return nullptr; }
  WindowLog log;
};

// Puts the factory and an assert handler into process-wide settings for one test and takes them
// out afterwards. A wxWidgets assert raised in between is counted, and tests compare the count
// with zero.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMainUIFactory(&factory);
    // The call returns the handler it replaces, which TearDown puts back.
    previous = wxSetAssertHandler(&MainWindowTest::CountAssert);
    // The counter is static and keeps its value between tests, so it starts again here.
    asserts = 0;
  }
  void TearDown() override {
    SetMainUIFactory(nullptr);
    // Reset for every test, because some switch the scope on midway and an early return from a
    // failed ASSERT would otherwise leave it on for the next one.
    SetBriskUIScope(false);
    wxSetAssertHandler(previous);
  }
  // Static because the handler is a plain function pointer without an object; for the same reason
  // the counter is static.
  static void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; }
  FakeFactory factory;
  wxAssertHandler_t previous = nullptr;
  static int asserts;
};
int MainWindowTest::asserts = 0;

TEST_F(MainWindowTest, NoWindowBeforeCreationInAnyKind) {
  for (uint32_t mode = 0; mode <= 12; ++mode) {
    QVUIManager m(&mode);
    EXPECT_EQ(m.GetMainUI(), nullptr);
    // Destroying before anything was created has to be harmless in each mode: no assert, and no
    // call to the factory or a window.
    m.DestroyMainUI();
  }
  EXPECT_EQ(asserts, 0);
  EXPECT_TRUE(factory.log.calls.empty());
}

TEST_F(MainWindowTest, ADialogIsOpenedLaidOutAndDestroyedOnce) {
  const uint32_t mode = 3;  // Driver
  QVUIManager m(&mode);
  EXPECT_EQ(m.OpenMainUI(0, "Réglages", nullptr, nullptr, false), kMainUIReady);
  // The order counts: the frame gets its tracker and unit names before the entries are added, and
  // the settings are shown last. The 1 is the kind that mode 3 stands for.
  EXPECT_EQ(factory.log.calls, "tracker;title:Réglages;units;entries1;show1;");
  ASSERT_NE(m.GetDialog(), nullptr);
  // For a dialog host the main UI is the frame inside the dialog, not the dialog itself.
  EXPECT_EQ(m.GetMainUI(), m.GetDialog()->GetFrame());
  m.PostMainUIEvent();
  // Searched for, not compared, because the transcript still holds the calls made while opening.
  EXPECT_NE(factory.log.calls.find("event1453;"), std::string::npos);
  m.DestroyMainUI();
  EXPECT_EQ(factory.log.dialogs, 0);
  EXPECT_EQ(factory.log.frames, 0);
  EXPECT_EQ(m.GetMainUI(), nullptr);
  m.DestroyMainUI();  // the second call does nothing
  EXPECT_EQ(asserts, 0);
}

TEST_F(MainWindowTest, CreateOnlyPreparesTheMixedMediaWindowAndTheBriskTitle) {
  SetBriskUIScope(true);
  const uint32_t mode = 1;
  QVUIManager m(&mode);
  // With the last argument true the manager stops after preparing the window: no entries are
  // added, nothing is shown and the result is 0. The null title is replaced by the one of the
  // Brisk scope.
  EXPECT_EQ(m.OpenMainUI(0, nullptr, nullptr, nullptr, true), 0);
  EXPECT_EQ(factory.log.calls, "tracker;title:Tolva Brisk Driver;units;mixed;");
  m.DestroyMainUI();
}

TEST_F(MainWindowTest, TheEmbeddedDriverFrameNeverUsesADialog) {
  const uint32_t mode = 6;  // DorAZ
  QVUIManager m(&mode);
  // Mode 6 is kind 5, whose frame stands alone. There is no dialog to take the title, so "ignored"
  // leaves no trace, and the 77 comes from BuildLayout.
  EXPECT_EQ(m.OpenMainUI(0, "ignored", nullptr, nullptr, false), 77);
  EXPECT_EQ(factory.log.calls, "frame;tracker;units;entries5;layout5;");
  EXPECT_EQ(m.GetDialog(), nullptr);
  EXPECT_NE(m.GetMainUI(), nullptr);
  m.PostMainUIEvent();  // no dialog to hand it to
  EXPECT_EQ(factory.log.calls.find("event"), std::string::npos);
  m.DestroyMainUI();
  EXPECT_EQ(factory.log.frames, 0);

  SetBriskUIScope(true);
  QVUIManager brisk(&mode);
  // CreateMainUI alone is enough to see which frame the factory is asked for: in the Brisk scope
  // the same mode asks for the office one. The transcript goes on from the first manager, which
  // logged "frame;" instead.
  brisk.CreateMainUI(0, nullptr, nullptr);
  EXPECT_NE(factory.log.calls.find("office;"), std::string::npos);
  brisk.DestroyMainUI();
  EXPECT_EQ(asserts, 0);
}

TEST_F(MainWindowTest, WithoutWindowsNothingOpens) {
  SetMainUIFactory(nullptr);
  const uint32_t mode = 3;
  QVUIManager m(&mode);
  // Without a factory the call must report something other than ready and leave no main UI behind.
  EXPECT_NE(m.OpenMainUI(0, "t", nullptr, nullptr, false), kMainUIReady);
  EXPECT_EQ(m.GetMainUI(), nullptr);
}

// ---- summary panels --------------------------------------------------------------------

// A host's summary array over UTF-16 texts that the test keeps.
class HostArray {
 public:
  // Stores every text first and takes pointers in a second pass. Taking them while m_texts still
  // grows would leave them dangling, as growth moves the strings. Pair i has its key at 2 * i and
  // its value at 2 * i + 1; a null text gets a slot too, which keeps that arithmetic right.
  explicit HostArray(const std::vector<std::pair<const char*, const char*>>& pairs) {
    for (const auto& p : pairs) {
      m_texts.push_back(Utf16(p.first));
      m_texts.push_back(Utf16(p.second));
    }
    for (size_t i = 0; i < pairs.size(); ++i)
      m_pairs.push_back(SDMKeyValue{pairs[i].first ? &m_texts[2 * i][0] : nullptr,
                                    pairs[i].second ? &m_texts[2 * i + 1][0] : nullptr});
    m_array.count = m_pairs.size();
    m_array.pairs = m_pairs.empty() ? nullptr : m_pairs.data();
  }
  // The array points into this object, so the object must outlive its use. A copy would still
  // point at the pairs of the original.
  const KeyValueArray* Get() const { return &m_array; }

 private:
  // Widens char by char, which is right for ASCII texts only. The terminator is stored as a
  // character of its own, so even an empty or null text has an element whose address can be taken.
  static std::u16string Utf16(const char* s) {
    std::u16string out;
    for (; s && *s; ++s) out += static_cast<char16_t>(*s);
    out += u'\0';
    return out;
  }
  std::vector<std::u16string> m_texts;
  std::vector<SDMKeyValue> m_pairs;
  KeyValueArray m_array{};
};

TEST(SummaryArray, KeysGetALeadingAsteriskOnlyWhenAsked) {
  HostArray a({{"Duplex", "Long"}, {"*PageSize", "A4"}, {nullptr, nullptr}});
  KeyValuePairList plain, starred;
  SummaryArrayToList(a.Get(), plain, false);
  SummaryArrayToList(a.Get(), starred, true);
  EXPECT_EQ(plain, (KeyValuePairList{{L"Duplex", L"Long"}, {L"*PageSize", L"A4"}, {L"", L""}}));
  // An asterisk already present is not doubled, and a null key becomes a lone "*".
  EXPECT_EQ(starred, (KeyValuePairList{{L"*Duplex", L"Long"}, {L"*PageSize", L"A4"}, {L"*", L""}}));
  SummaryArrayToList(nullptr, plain, true);
  KeyValueArray empty{0, nullptr};
  SummaryArrayToList(&empty, plain, true);
  // A null or empty array leaves the list as it was: the three pairs of the first call are neither
  // cleared nor added to.
  EXPECT_EQ(plain.size(), 3u);
}

TEST(SummaryFromHost, GroupsEndAtSeparatorsAndHeadingValuesAreNotShown) {
  // An empty pair closes a group, and the first pair of a group is its heading. "Media" and
  // "Finishing" come through; "Lonely" has no rows and "Tail" has no closing separator, so neither
  // is shown.
  const KeyValuePairList list{{L"Media", L"heading value"}, {L"Size", L"A4"}, {L"Type", L"Plain"}, {L"", L""},
                              {L"", L""},                                          // two separators in a row
                              {L"Lonely", L"x"}, {L"", L""},                       // heading without rows
                              {L"Finishing", L"h"}, {L"Staple", L"On"}, {L"", L""},
                              {L"Tail", L"t"}, {L"Unshown", L"u"}};               // no final separator
  QVSummaryData data;
  FillSummaryFromList(data, list, 42);
  ASSERT_EQ(data.m_labels.size(), 2u);
  EXPECT_EQ(data.m_labels[0].heading, StringPair(L"Media", L"heading value"));
  // A host's list has no separate display names, so the key serves as both key and label.
  EXPECT_EQ(data.m_labels[0].entries, (std::vector<StringPair>{{L"Size", L"Size"}, {L"Type", L"Type"}}));
  EXPECT_EQ(data.m_labels[1].heading, StringPair(L"Finishing", L"h"));
  EXPECT_EQ(data.m_columns, std::vector<String>{String()});
  ASSERT_EQ(data.m_cells.size(), 2u);
  // Cells are indexed by row, then column, and hold one text per entry of the group, in the order
  // of the entries.
  EXPECT_EQ(data.m_cells[0][0], (std::vector<String>{L"A4", L"Plain"}));
  EXPECT_EQ(data.m_cells[1][0], std::vector<String>{L"On"});
  EXPECT_EQ(data.m_labelWidth, 42);
  // The layout is updated once, after all rows are in, not once per row.
  EXPECT_EQ(data.m_layoutUpdates, 1);
}

// Forwards what fills a panel to a QVSummaryData for inspection, but only records setting updates.
// The flag given at construction decides whether updates reach it with starred keys.
class RecordingPanel : public QVSummaryPanel {
 public:
  explicit RecordingPanel(bool starred) : m_starred(starred) {}
  void InsertRow(const StringPair& h, const std::vector<StringPair>& e, bool f) override { data.InsertRow(h, e, f); }
  void AddColumn(const String& h) override { data.AddColumn(h); }
  void SetCell(int r, int c, const std::vector<String>& t) override { data.SetCell(r, c, t); }
  void UpdateLayout() override { data.UpdateLayout(); }
  void SetLabelColumnWidth(int32_t w) override { data.SetLabelColumnWidth(w); }
  bool UpdateSettingRows(const StringPair& pair) override {
    updates.push_back(pair);
    return true;
  }
  bool UsesSettingKeys() const override { return m_starred; }
  QVSummaryData data;
  std::vector<StringPair> updates;
  bool m_starred;
};

class PanelFactory : public FakeFactory {
 public:
  QVSummaryPanel* NewSummaryPanel(int, wxWindow*) override { return new RecordingPanel(false); }
};

TEST(SummaryFromHost, PanelsAreCreatedOnlyForArraysWithPairsAndUpdatedByTheirKeyStyle) {
  PanelFactory factory;
  SetMainUIFactory(&factory);
  const uint32_t mode = 1;
  QVUIManager m(&mode);
  QVUIConfig config;
  config.m_summaryGroupHeaderWidth = 120;
  KeyValueArray empty{0, nullptr};
  EXPECT_EQ(m.CreateSummaryUIFromArray(0, nullptr, nullptr, config), nullptr);
  EXPECT_EQ(m.CreateSummaryUIFromArray(0, nullptr, &empty, config), nullptr);
  // The closing empty pair is needed: without it the "Media" group would not be shown and the
  // panel would have no row.
  HostArray a({{"Media", ""}, {"Size", "A4"}, {"", ""}});
  // The panel belongs to the caller, hence the unique_ptr.
  std::unique_ptr<QVSummaryPanel> panel(m.CreateSummaryUIFromArray(0, nullptr, a.Get(), config));
  ASSERT_NE(panel, nullptr);
  const QVSummaryData& data = static_cast<RecordingPanel*>(panel.get())->data;
  EXPECT_EQ(data.m_labels.size(), 1u);
  EXPECT_EQ(data.m_labelWidth, 120);
  // The factory is a local of this test, so the global pointer to it must not outlast the test.
  SetMainUIFactory(nullptr);

  HostArray update({{"ZQDuplex", "Long"}, {"*PageSize", "A4"}});
  RecordingPanel starred(true), plain(false);
  EXPECT_TRUE(QVUIManager::UpdateSummaryUI(&starred, update.Get()));
  EXPECT_TRUE(QVUIManager::UpdateSummaryUI(&plain, update.Get()));
  // The same array reaches the two panels differently: "ZQDuplex" gains its asterisk only where
  // the panel uses setting keys.
  EXPECT_EQ(starred.updates, (std::vector<StringPair>{{L"*ZQDuplex", L"Long"}, {L"*PageSize", L"A4"}}));
  EXPECT_EQ(plain.updates, (std::vector<StringPair>{{L"ZQDuplex", L"Long"}, {L"*PageSize", L"A4"}}));
  EXPECT_FALSE(QVUIManager::UpdateSummaryUI(nullptr, update.Get()));
  EXPECT_FALSE(QVUIManager::UpdateSummaryUI(&plain, nullptr));
  EXPECT_EQ(plain.updates.size(), 2u);
}

// The session's side over a real model: options per key as the session would
// list them.
class FakeSession : public QVSummarySource {
 public:
  // A key without an entry leaves the caller's vector untouched; that is how the check box ends up
  // without options.
  void GetControlOptions(const String& key, std::vector<String>& options) const override {
    auto it = options_.find(key);
    if (it != options_.end()) options = it->second;
  }
  // The added words tell a label made from a display name apart from a bare key.
  void GetKeyDisplayName(const String& option, String& text) const override { text = L"name of " + option; }
  std::map<String, std::vector<String>> options_;
};

TEST(SummaryFromSession, RowsOnlyForKeysWithOptionsAndValuesAsTheModelShowsThem) {
  int scope = 2, pdl = 0, lang = 0;
  ZQControlInfo model(false, false, scope, pdl, lang, false);
  ASSERT_GE(model.LoadPrinterDescription(qvtest::Fixture("qvmanager/enabling.ppd"), wxConvUTF8), 0);
  model.InitializeAfterLoad();
  FakeSession session;
  session.options_[L"*ZQDuplex"] = {L"*ZQDuplex"};
  // Two options under one key make a group of two rows; the second repeats a key that also has a
  // group of its own.
  session.options_[L"*ZQNUpOption"] = {L"*ZQNUpOption", L"*ZQDuplex"};
  const KeyValuePairList keys{{L"*ZQDuplex", L"Duplex"}, {L"*ZQCheck", L"Check box"}, {L"*ZQNUpOption", L"N-up"}};
  const KeyValuePairList values{{L"*ZQDuplex", L"Long"}, {L"*ZQNUpOption", L"2"}};
  QVUIConfig config;
  config.m_summaryGroupHeaderWidth = 90;
  QVSummaryData data;
  FillSummaryFromSession(data, session, model, config, keys, values);
  ASSERT_EQ(data.m_labels.size(), 2u);  // the check box gets no row
  EXPECT_EQ(data.m_labels[0].heading, keys[0]);
  EXPECT_EQ(data.m_labels[0].entries, (std::vector<StringPair>{{L"*ZQDuplex", L"name of *ZQDuplex"}}));
  EXPECT_EQ(data.m_labels[1].heading, keys[2]);
  ASSERT_EQ(data.m_cells.size(), 2u);  // row 2 lands at the end
  EXPECT_EQ(data.m_cells[0][0], std::vector<String>{L"Long Edge"});
  // Each entry shows the model's text for the value of its own key: "2" reads as "2-up", and the
  // duplex entry in the N-up group again shows "Long Edge".
  EXPECT_EQ(data.m_cells[1][0], (std::vector<String>{L"2-up", L"Long Edge"}));
  EXPECT_EQ(data.m_labelWidth, 90);

  // Values the options lack: by the server's text of them, or as they stand.
  model.SetServerTextLookup([](const String& context, const String& key) {
    // The server is asked with the key's asterisk removed; an empty answer means that it has no
    // text.
    return context == L"ZQDuplex" && key == L"Sideways" ? String(L"Along the side") : String();
  });
  QVSummaryData unlisted;
  FillSummaryFromSession(unlisted, session, model, config, keys, {{L"*ZQDuplex", L"Sideways"}, {L"*ZQNUpOption", L"7"}});
  ASSERT_EQ(unlisted.m_cells.size(), 2u);
  // "7" is neither an option nor known to the server, so it stands as it is, while "Sideways"
  // takes the server's text.
  EXPECT_EQ(unlisted.m_cells[1][0], (std::vector<String>{L"7", L"Along the side"}));
}

}  // namespace
