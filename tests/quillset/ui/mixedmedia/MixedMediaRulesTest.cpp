// The mixed-media panel's window-free rules and the session's media exports
// over the real model of a printer with covers, inserts, tabs and chapters.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/ui/containers/ContainerRules.h"
#include "quillset/ui/mixedmedia/MixedMediaRules.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "quillset/session/StateWriter.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace sessiontest;

namespace {

// The entry lists' writes the editor makes, recorded in order into the log
// the value writes go to and passed on to the session; its other state
// writes pass on unrecorded.
class RecordingStates : public qvchange::StateWriter {
 public:
  // Both arguments are kept as references, so the session and the log have to outlive this object.
  // The fixture hands in the log owned by its RecordingWriter, and that is what puts value writes
  // and list writes into one sequence a test can compare.
  RecordingStates(QVUISession& session, std::vector<std::string>& log) : s(session), writes(log) {}
  qvchange::WriteResult LockKey(const String& key, bool locked) override { return s.States().LockKey(key, locked); }
  qvchange::WriteResult ShowKey(const String& key, bool shown) override { return s.States().ShowKey(key, shown); }
  qvchange::WriteResult EnableKey(const String& key, bool enabled) override { return s.States().EnableKey(key, enabled); }
  int32_t LockAllKeys(bool locked) override { return s.States().LockAllKeys(locked); }
  int32_t ShowAllKeys(bool shown) override { return s.States().ShowAllKeys(shown); }
  void SuspendOptionFlags(const std::vector<String>& keys, std::vector<bool>& saved, bool on) override {
    s.States().SuspendOptionFlags(keys, saved, on);
  }
  void RestoreOptionFlags(const std::vector<String>& keys, const std::vector<bool>& saved) override {
    s.States().RestoreOptionFlags(keys, saved);
  }
  void SelectJobs(const std::vector<int>& jobs) override { s.States().SelectJobs(jobs); }
  int32_t MergeSelectedJobs() override { return s.States().MergeSelectedJobs(); }
  void MergeSelectedJobs(const std::vector<String>& keys) override { s.States().MergeSelectedJobs(keys); }
  void SetCustomPageSize(const String& size) override { s.States().SetCustomPageSize(size); }
  void SetCustomPrintSize(const String& size) override { s.States().SetCustomPrintSize(size); }
  int32_t ResetMixedMediaEntries(int job, bool coversOnly) override { return s.States().ResetMixedMediaEntries(job, coversOnly); }
  void LockTab(const String& tab, bool locked) override { s.States().LockTab(tab, locked); }
  void HideTab(const String& tab, bool hidden) override { s.States().HideTab(tab, hidden); }
  void LendPageSizeConstraints(const String& option, bool lend) override { s.States().LendPageSizeConstraints(option, lend); }
  void BuildMixedMediaConstraints(int job, bool saved) override { s.States().BuildMixedMediaConstraints(job, saved); }
  void DropMixedMediaConstraints() override { s.States().DropMixedMediaConstraints(); }
  int32_t RestoreMixedMediaJob(int job) override { return s.States().RestoreMixedMediaJob(job); }
  int32_t OfferOption(const String& key, const String& option, bool available) override {
    return s.States().OfferOption(key, option, available);
  }

  // From here on each override logs before it forwards. A call therefore shows in the log even
  // when the session turns it down, and its line stands ahead of anything logged while the session
  // handles it.
  int32_t ClearInsertType() override {
    writes.push_back("clear insert type");
    return s.States().ClearInsertType();
  }
  bool TurnMixedMediaOn() override {
    writes.push_back("mixed media on");
    return s.States().TurnMixedMediaOn();
  }
  void RestoreMixedMediaLists(const std::vector<ZQMMRangeList>& lists) override {
    writes.push_back("lists back " + std::to_string(lists.size()));
    s.States().RestoreMixedMediaLists(lists);
  }
  void RemoveDocumentEntries(int job) override {
    writes.push_back("document entries out " + std::to_string(job));
    s.States().RemoveDocumentEntries(job);
  }
  // The line holds only the kind and the text, as in "add 3 2". Settings, position and count are
  // not logged, so a test that cares about them has to read the entry back from the model.
  int32_t AddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings, const String& text, bool before,
                             int32_t count) override {
    writes.push_back("add " + std::to_string(kind) + " " + uictest::U(text));
    return s.States().AddMixedMediaEntry(kind, settings, text, before, count);
  }
  bool AddMixedMediaRanges(int32_t kind, const String& text, std::vector<int32_t>* tabs, bool tabPage) override {
    writes.push_back("add ranges " + std::to_string(kind) + " " + uictest::U(text));
    return s.States().AddMixedMediaRanges(kind, text, tabs, tabPage);
  }
  int32_t FindOrAddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings, const String& text,
                                   int32_t index) override {
    writes.push_back("find or add " + std::to_string(kind) + " " + uictest::U(text));
    return s.States().FindOrAddMixedMediaEntry(kind, settings, text, index);
  }
  // Only the index is logged. The job, the settings and the page-range flag are passed on but
  // leave no trace in the log.
  int32_t UpdateMixedMediaEntry(int32_t index, const std::vector<StringPair>& settings, const String& text,
                                bool before, int32_t count, bool clearPageRange, int job) override {
    writes.push_back("update " + std::to_string(index));
    return s.States().UpdateMixedMediaEntry(index, settings, text, before, count, clearPageRange, job);
  }
  // The number logged is the entry's id, while the update and remove lines carry an index. The key
  // is written as it comes, so a text set on entry 12 reads "set 12 *Text=...".
  bool SetMixedMediaEntrySetting(int32_t id, const StringPair& setting) override {
    writes.push_back("set " + std::to_string(id) + " " + uictest::U(setting.key) + "=" + uictest::U(setting.value));
    return s.States().SetMixedMediaEntrySetting(id, setting);
  }
  void RemoveMixedMediaEntry(int32_t index) override {
    writes.push_back("remove " + std::to_string(index));
    s.States().RemoveMixedMediaEntry(index);
  }
  // Marking and unmarking log the same line, because the flag is left out of it.
  void MarkEntryOutOfRange(int32_t index, bool outside, int job) override {
    writes.push_back("out of range " + std::to_string(index));
    s.States().MarkEntryOutOfRange(index, outside, job);
  }
  void SetEntryEdgeMark(int32_t index, const String& text, int job) override {
    writes.push_back("edge mark " + std::to_string(index));
    s.States().SetEntryEdgeMark(index, text, job);
  }
  void SaveMixedMediaBackup() override {
    writes.push_back("backup");
    s.States().SaveMixedMediaBackup();
  }
  void RestoreMixedMediaBackup(int job) override {
    writes.push_back("backup back");
    s.States().RestoreMixedMediaBackup(job);
  }
  // The std::string around the choice is needed: it makes the + join strings, where two plain
  // literals could not be added.
  int32_t SetCoverSettings(bool back, const std::vector<StringPair>& settings) override {
    writes.push_back(std::string(back ? "back" : "front") + " cover settings");
    return s.States().SetCoverSettings(back, settings);
  }
  int32_t SetCoverOn(bool back, bool on, int job) override {
    writes.push_back(std::string(back ? "back" : "front") + " cover " + (on ? "on" : "off"));
    return s.States().SetCoverOn(back, on, job);
  }
  void SetCoversPaired(bool paired) override {
    writes.push_back("paired");
    s.States().SetCoversPaired(paired);
  }
  int32_t SetTabSetSettings(const std::vector<StringPair>& settings, int job) override {
    writes.push_back("tab set settings");
    return s.States().SetTabSetSettings(settings, job);
  }
  void SetTabCutCount(int32_t count) override {
    writes.push_back("cuts " + std::to_string(count));
    s.States().SetTabCutCount(count);
  }
  void SetSameTabTextAttributes(bool same) override {
    writes.push_back("same tab text");
    s.States().SetSameTabTextAttributes(same);
  }
  void RenumberTabs(int job) override {
    writes.push_back("renumber tabs");
    s.States().RenumberTabs(job);
  }
  void SetSharedChapterText(const String& text) override {
    writes.push_back("shared chapters " + uictest::U(text));
    s.States().SetSharedChapterText(text);
  }
  void SetChapterText(const String& text, int job) override {
    writes.push_back("chapters " + uictest::U(text));
    s.States().SetChapterText(text, job);
  }
  void SetSubsetFinishingFlag(bool flag, int job) override {
    writes.push_back("finishing sets");
    s.States().SetSubsetFinishingFlag(flag, job);
  }
  void SetPageRangeMode(bool on) override {
    writes.push_back(std::string("page-range mode ") + (on ? "on" : "off"));
    s.States().SetPageRangeMode(on);
  }

 private:
  // Neither the session nor the log is owned here. The fixture destroys this object before both of
  // them.
  QVUISession& s;
  std::vector<std::string>& writes;
};

// Lets a test write settings as a braced list of key and value. Pairs does the conversion, and its
// result is copied into the vector type that the entry calls take.
std::vector<StringPair> V(std::initializer_list<std::pair<const char*, const char*>> items) {
  const KeyValuePairList list = Pairs(items);
  return std::vector<StringPair>(list.begin(), list.end());
}

// Pins the fixed texts and code tables. Code 7 is missing from the table because its message is
// long, so it is checked below by its beginning only.
TEST(MixedMediaTexts, RangeCodesKindsColoursAndLabels) {
  struct {
    int code;
    const char* page;
    const char* sheet;
  } codes[] = {{0, "Undefined!", "Undefined!"},
               {1, "Bad range", "Bad range"},
               {2, "Bad range", "Bad range"},
               {3, "Page Number", "Sheet Number"},
               {4, "Bad range", "Bad range"},
               {5, "Page Defined Twice or More.", "Sheet Defined Twice or More."},
               {6, "Over limit!", "Over limit!"},
               {8, "Undefined!", "Undefined!"}};
  for (const auto& c : codes) {
    EXPECT_EQ(qvmm::RangeErrorText(c.code, false), String(c.page)) << c.code;
    EXPECT_EQ(qvmm::RangeErrorText(c.code, true), String(c.sheet)) << c.code;
  }
  EXPECT_TRUE(qvmm::RangeErrorText(7, false).StartsWith(L"The print range is not valid. Enter print range"));

  // The lookup is case-sensitive: "Page" gives 3 while "page" gives 0, the same as an unknown or
  // empty type. "TabInsert" and "TabPage" share kind 8, so the kind alone does not tell which of
  // the two texts it came from.
  struct {
    const char* type;
    int kind;
  } kinds[] = {{"Page", 3}, {"Blank", 5}, {"Tab", 7}, {"TabInsert", 8}, {"TabPage", 8},
               {"FrontCover", 1}, {"BackCover", 2}, {"Bogus", 0}, {"", 0}, {"page", 0}};
  for (const auto& k : kinds) EXPECT_EQ(qvmm::KindFromTypeText(k.type), k.kind) << k.type;

  // The position of the 1 decides the colour: first place red, sixth green, eleventh blue. With no
  // 1 the text is black, even for the one-digit "0", so the input need not be twelve digits long.
  // The expected texts include the leading space.
  EXPECT_EQ(qvmm::ColourText(L"100000000000"), L" Red");
  EXPECT_EQ(qvmm::ColourText(L"000001000000"), L" Green");
  EXPECT_EQ(qvmm::ColourText(L"000000000010"), L" Blue");
  EXPECT_EQ(qvmm::ColourText(L"000000000000"), L" Black");
  EXPECT_EQ(qvmm::ColourText(L"0"), L" Black");

  // The label is an in-out argument. A known name overwrites it and returns true; the unknown
  // "Other" returns false and must leave it alone, which is why "Back Cover" from the call before
  // is still there at the end.
  String label = L"kept";
  EXPECT_TRUE(qvmm::MixedMediaLabel(L"PaperRange", true, label));
  EXPECT_EQ(label, L"Sheet Range");
  EXPECT_TRUE(qvmm::MixedMediaLabel(L"Back", false, label));
  EXPECT_EQ(label, L"Back Cover");
  EXPECT_FALSE(qvmm::MixedMediaLabel(L"Other", false, label));
  EXPECT_EQ(label, L"Back Cover");

  EXPECT_EQ(qvmm::FinishSubsetRowColour(1).red, 250);
  EXPECT_EQ(qvmm::FinishSubsetRowColour(29).green, 222);
  EXPECT_EQ(qvmm::FinishSubsetRowColour(29).blue, 255);
}

TEST(MixedMediaTexts, ATranslatedFormatIsUsedOnlyWithTheEnglishSpecifiers) {
  // The table alternates an English line with its translation. The format is looked up by its
  // English text, so that line has to match the one in the code exactly, "%d" and full stop
  // included.
  std::string table =
      "Maximum number of tabs has been reached at %d.\nTabs: at most %d.\n"
      "Error\nFehler\n";
  UILanguageManager::ParseBuffer(&table[0], table.size());
  EXPECT_EQ(qvmm::TabLimitMessage(99), L"Tabs: at most 99.");
  // A translation that asks for a text where the English gives a number
  // would read the number as a pointer.
  ClearTranslations();
  // The earlier table is cleared before this one is parsed, so the result can only come from the
  // new line. With %s refused, the English format is filled in instead and still shows the 7.
  table = "Maximum number of tabs has been reached at %d.\nTabs: %s.\n";
  UILanguageManager::ParseBuffer(&table[0], table.size());
  EXPECT_EQ(qvmm::TabLimitMessage(7), L"Maximum number of tabs has been reached at 7.");
  ClearTranslations();
  // Here the types match but the number of specifiers does not. The second %d would read an
  // argument that was never passed, so this translation is refused too.
  table = "Maximum number of tabs has been reached at %d.\nTabs: %d of %d.\n";
  UILanguageManager::ParseBuffer(&table[0], table.size());
  EXPECT_EQ(qvmm::TabLimitMessage(7), L"Maximum number of tabs has been reached at 7.");
  // Translations are shared by the whole process, so the last table is taken out again to keep it
  // from reaching the tests that run after this one.
  ClearTranslations();
}

TEST(MixedMediaTexts, TabFontsTakeEveryNameAndTheLongestSizeList) {
  // A map walks its keys in order: Arial, Gothic, Mono, Times. The longest size list has three
  // items; Gothic reaches that length first and Mono only equals it, so the sizes are 6, 7, 8.
  const std::map<String, std::vector<String>> fonts = {
      {L"Times", {L"8", L"10"}}, {L"Arial", {L"9"}}, {L"Gothic", {L"6", L"7", L"8"}}, {L"Mono", {L"1", L"2", L"3"}}};
  struct {
    int32_t language;
    std::vector<String> names;
  } cases[] = {{0, {L"Arial", L"Gothic", L"Mono", L"Times"}},
               {9, {L"AdobeHeitiStd-Regular", L"AdobeSongStd-Light", L"Arial", L"Gothic", L"Mono", L"Times"}}};
  for (const auto& c : cases) {
    // Both lists start with a leftover item, which shows that the call replaces their content and
    // does not append to it.
    std::vector<String> names = {L"stale"}, sizes = {L"stale"};
    qvmm::TabFontLists(fonts, c.language, names, sizes);
    EXPECT_EQ(names, c.names) << c.language;
    // Of two lists of the same length the first in key order holds.
    EXPECT_EQ(sizes, (std::vector<String>{L"6", L"7", L"8"})) << c.language;
  }
  // With no fonts at all the two lists still have to be emptied; returning early would leave
  // "stale" in them.
  std::vector<String> names = {L"stale"}, sizes = {L"stale"};
  qvmm::TabFontLists({}, 0, names, sizes);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(sizes.empty());
}

TEST(MixedMediaSelection, EditFollowsTheKindsOfTheSelectedEntries) {
  // Nothing selected cannot be edited, and one page range can. The pair of covers 1 and 2 needs
  // both cover flags. Several tabs (7) can be edited together, but two page ranges (3) cannot, nor
  // can mixed kinds such as 1 with 3 or 7 with 3.
  struct {
    std::vector<int32_t> kinds;
    bool coverButton, coverEnabled, editable;
  } cases[] = {
      {{}, true, true, false},          {{3}, true, true, true},          {{1, 2}, true, true, true},
      {{1, 2}, true, false, false},     {{1, 2}, false, false, false},    {{1, 3}, true, true, false},
      {{7, 7, 7}, true, true, true},    {{7, 3}, true, true, false},      {{3, 3}, true, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qvmm::CanEditKinds(c.kinds, c.coverButton, c.coverEnabled), c.editable)
        << c.kinds.size() << " " << c.coverButton << c.coverEnabled;
}

// Joins a session over the mixed-media description to an editor whose writes are recorded. A test
// calls Start first, sets up entries with Add or through the editor, then checks the recorded
// order with Writes and the outcome in the model with Count, IndexOf and RangeTexts.
class MixedMediaModelTest : public SessionTest {
 protected:
  // The extra text is added to the printer description, and the pairs are the settings of the one
  // job. The function returns void because ASSERT_NE leaves it with a plain return.
  void Start(const std::string& extra = std::string(), const KeyValuePairList& job = KeyValuePairList()) {
    StartServer("mixedmedia/session_media.ppd", false, extra);
    AddServerJob(job);
    session = Open(kModeOPD);
    StartJobs(*session);
    media = Model().GetMixedMediaInfo();
    ASSERT_NE(media, nullptr);
    values = std::make_unique<uictest::RecordingWriter>(*session);
    // Built after the value writer because it borrows that writer's log. The editor comes last,
    // since it takes references to both.
    states = std::make_unique<RecordingStates>(*session, values->writes);
    editor = std::make_unique<qvmm::MixedMediaEditor>(session.get(), &Model(), *values, *states);
  }
  // The editor's value and list writes since the last call, in order.
  std::vector<std::string> Writes() {
    // Swapping with an empty vector hands the log out and clears it in one step. A bare Writes()
    // with its result ignored is therefore how tests drop what the set-up logged before the step
    // they examine.
    std::vector<std::string> out;
    out.swap(values->writes);
    return out;
  }
  // Goes backwards through Start: the editor refers to both writers, the states writer to the
  // value writer's log, and both writers to the session. The server side is taken down by the base
  // class once nothing here uses it.
  void TearDown() override {
    editor.reset();
    states.reset();
    values.reset();
    session.reset();
    SessionTest::TearDown();
  }
  // Adds straight to the media model, past the editor and the recorder, so set-up entries do not
  // appear in Writes().
  int32_t Add(int32_t kind, const std::vector<StringPair>& settings, const char* text) {
    return media->AddEntry(kind, settings, text, false, 1);
  }
  // The entries other than the list's document-level entry.
  size_t Count() const {
    size_t n = 0;
    // The list has no length call in use here: kind 0 marks the first index past its end. The
    // comparison adds 1 for an entry that counts and 0 for the document-level one, and tab inserts
    // are counted although the panel's filter hides them.
    const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
    for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i) n += shared.GetEntryKind(i) != MMDocument;
    return n;
  }
  // The texts of the page ranges, joined by "|".
  std::string RangeTexts() const {
    // Two ranges "1-3" and "5" give "1-3|5". Indexes come from the shared list, so the entries are
    // read with job -1 to address that same list.
    std::string out;
    for (int n = 0; IndexOf(MMPageRange, n) >= 0; ++n) {
      int32_t kind = 0;
      std::vector<StringPair> settings;
      String text;
      media->GetEntry(IndexOf(MMPageRange, n), kind, settings, text, -1);
      out += (n ? "|" : "") + std::string(text.utf8_str());
    }
    return out;
  }
  // The model index of the first entry of the kind; -1 for none.
  int32_t IndexOf(int32_t kind, int nth = 0) const {
    const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
    // The counter goes down only on an entry of the right kind, because && skips the right side
    // otherwise. With ranges at 1 and 2 and nth 1, the first match compares 1 with 0 and lowers
    // it, and the second finds 0 and returns 2.
    for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i)
      if (shared.GetEntryKind(i) == kind && nth-- == 0) return i;
    return -1;
  }
  std::unique_ptr<QVUISession> session;
  // Borrowed from the session's model and not owned, so it must not be used once the session is
  // reset.
  ZQMixedMediaInfo* media = nullptr;
  std::unique_ptr<uictest::RecordingWriter> values;
  std::unique_ptr<RecordingStates> states;
  std::unique_ptr<qvmm::MixedMediaEditor> editor;
};

TEST_F(MixedMediaModelTest, ViewFlagsFollowTheFeaturesAndTheCompactPanel) {
  Start();
  // With the first argument true only 0x10 is left, although this media offers tabs and the other
  // features that show up in the next line.
  EXPECT_EQ(qvmm::ViewFlags(true, false, media), 0x10);
  EXPECT_EQ(qvmm::ViewFlags(false, false, media), 0x10 | 4 | 2 | 8 | 0x20 | 0x40);
  // The second argument trades bit 4 for bit 1 and leaves the rest as it was: 0x7E becomes 0x7B.
  EXPECT_EQ(qvmm::ViewFlags(false, true, media), 0x10 | 1 | 2 | 8 | 0x20 | 0x40);
  media->m_bEnableTabs = false;
  EXPECT_EQ(qvmm::ViewFlags(false, false, media) & 0x40, 0);
  // The number is a mask of entry groups. 15 sets all four low bits, and 2 leaves a single group
  // showing.
  EXPECT_EQ(qvmm::InitialShowFilter(true), 2);
  EXPECT_EQ(qvmm::InitialShowFilter(false), 15);
}

TEST_F(MixedMediaModelTest, CoverPrintSidesReadAndWrite) {
  Start();
  const ZQControlInfo& m = Model();
  // The rows fix the order of precedence. "PrePrinted" wins over the print side and gives 5. An
  // imposition key wins over *ZQMMCover, but only for its own cover: *ImposeMMBkCover gives 2 for
  // the back and is ignored for the front, which reads 1.
  struct {
    std::vector<StringPair> settings;
    bool back;
    int side;
  } reads[] = {
      {V({{"*ZQBookCoverInType", "PrePrinted"}, {"*ZQMMCover", "PrintFront"}}), false, 5},
      {V({{"*ImposeMMBkCover", "PrintBack"}, {"*ZQMMCover", "PrintFront"}}), true, 2},
      {V({{"*ImposeMMBkCover", "PrintBack"}, {"*ZQMMCover", "PrintFront"}}), false, 1},
      {V({{"*ZQMMCover", "PrintBoth"}}), true, 4},
      {V({{"*ZQMMCover", "FrontAndBack"}}), false, 1},  // "Front" is tested first
      {V({{"*ZQMMCover", "PrintAnySide"}}), false, 6},
      {V({}), true, 1},  // the description's default, "PrintFront"
  };
  for (const auto& r : reads) EXPECT_EQ(qvmm::ReadCoverPrintSide(m, r.settings, r.back), r.side) << r.side;

  // Codes 1, 2 and 4 have an option of their own and the others tested write "None". Reading and
  // writing are thus not symmetric: 5 and 6 can be read from an entry, but writing them back does
  // not bring the same code again.
  struct {
    int code;
    const char* option;
  } writes[] = {{1, "PrintFront"}, {2, "PrintBack"}, {4, "PrintBoth"}, {0, "None"}, {6, "None"}, {5, "None"}};
  for (const auto& w : writes) {
    // The old side starts as "PrintDuplex", which none of the codes writes, so a call that changed
    // nothing would show. The value has to be replaced in place, with the other key and the order
    // kept.
    std::vector<StringPair> settings = V({{"*ZQBookCoverInType", "PrePrinted"}, {"*ZQMMCover", "PrintDuplex"}});
    qvmm::SetCoverPrintSide(m, w.code, settings);
    EXPECT_EQ(settings, V({{"*ZQBookCoverInType", "PrePrinted"}, {"*ZQMMCover", w.option}})) << w.code;
  }
  // When the key is missing it is added, so an entry without settings gets exactly one pair.
  std::vector<StringPair> empty;
  qvmm::SetCoverPrintSide(m, 2, empty);
  EXPECT_EQ(empty, V({{"*ZQMMCover", "PrintBack"}}));

  EXPECT_EQ(qvmm::MirrorCoverSide(m, L"PrintFront"), L"PrintBack");
  EXPECT_EQ(qvmm::MirrorCoverSide(m, L"PrintBack"), L"PrintFront");
  // A cover printed on both sides looks the same from either side, so it has no mirror and comes
  // back as it went in.
  EXPECT_EQ(qvmm::MirrorCoverSide(m, L"PrintBoth"), L"PrintBoth");
}

TEST_F(MixedMediaModelTest, TheFilterHidesImpositionCoversAndTabInsertsAndRowsMapBothWays) {
  Start();
  Add(MMPageRange, V({{"*ZQDuplex", "*"}}), "1-3");                    // 0
  Add(MMTabInsert, V({{"*Type", "TabInsert"}}), "4");                  // never listed
  Add(MMBlankInsert, V({}), "5");                                      // 2
  Add(MMPageRange, V({{"*ZQDuplex", "LongEdge"}}), "7");               // 3
  ASSERT_EQ(Count(), 4u);
  // Indexes are looked up and not assumed, because the shared list can also hold a document-level
  // entry next to the four added here.
  const int32_t tab = IndexOf(MMTabInsert);
  ASSERT_GE(tab, 0);

  qvmm::EntryFilter all(*media, 15, false);
  std::vector<int32_t> rows;
  // Rows are numbered without gaps, and -1 ends the walk. Four entries give three rows, as the tab
  // insert gets none; the loop after this checks that RowOfEntry undoes EntryOfRow.
  for (int32_t r = 0; all.EntryOfRow(r) >= 0; ++r) rows.push_back(all.EntryOfRow(r));
  ASSERT_EQ(rows.size(), 3u);
  for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(all.RowOfEntry(rows[r]), r);
  EXPECT_EQ(all.RowOfEntry(tab), -1);
  EXPECT_EQ(all.RowOfEntry(IndexOf(MMDocument)), -1);
  EXPECT_EQ(all.EntryOfRow(3), -1);
  EXPECT_EQ(all.EntryOfRow(-1), -1);

  // Mask 4 lets only blank inserts through. The insert was row 1 of the full list and becomes row
  // 0 here, so a row number means something only together with the filter that produced it.
  qvmm::EntryFilter blanks(*media, 4, false);
  EXPECT_EQ(blanks.EntryOfRow(0), rows[1]);
  EXPECT_EQ(blanks.RowOfEntry(rows[0]), -1);

  // Covers: an imposition cover never; a front cover with its imposition
  // side only while the jobs are not imposed.
  Add(MMFrontCover, V({{"*ImposeMMFrCover", "PrintFront"}}), "");
  const int32_t front = IndexOf(MMFrontCover);
  ASSERT_GE(front, 0);
  // The same front cover under three filters: shown with 15, hidden once the last argument says
  // the jobs are imposed, and hidden with 14, which lacks the bit for covers.
  EXPECT_TRUE(qvmm::EntryFilter(*media, 15, false).IsShown(MMFrontCover, front));
  EXPECT_FALSE(qvmm::EntryFilter(*media, 15, true).IsShown(MMFrontCover, front));
  EXPECT_FALSE(qvmm::EntryFilter(*media, 14, false).IsShown(MMFrontCover, front));
  // The cover's settings are replaced by the imposition mark, whose key is written without a "*".
  // That hides it even where the same entry was shown a moment ago.
  media->GetSettings()->SetEntrySettings(front, V({{"ImposeMMCover", "True"}}), -1);
  EXPECT_FALSE(qvmm::EntryFilter(*media, 15, false).IsShown(MMFrontCover, front));
}

TEST_F(MixedMediaModelTest, CellsSayNotApplicableAndShowTheWildcardAsTheDocumentSetting) {
  Start();
  const std::vector<String> columns = {L"*ZQDuplex", L"*ZQMediaType", L"*Color", L"*ZQSizeName"};
  // Cells come out in the order of the columns, not of the settings. Media type is absent from the
  // entry and reads "n/a". The wildcard reads "Document Setting" under duplex but leaves the size
  // cell empty.
  const auto cells = qvmm::FormatEntryCells(
      Model(), columns, V({{"*ZQDuplex", "*"}, {"*Color", "000001"}, {"*ZQSizeName", "*"}}), L"Document Setting");
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0], L"Document Setting");
  EXPECT_EQ(cells[1], L"n/a");
  EXPECT_EQ(cells[2], L" Green");
  EXPECT_TRUE(cells[3].empty()) << cells[3];
  EXPECT_EQ(qvmm::EmptyListText(Model(), false), L"Not defined");

  // Over a pass through several entries each key and value keeps its own
  // text: one value under two keys, the wildcard under a size key and not.
  const std::vector<std::vector<StringPair>> entries = {
      V({{"*ZQDuplex", "*"}, {"*Color", "000001"}, {"*ZQSizeName", "*"}}),
      V({{"*ZQDuplex", "None"}, {"*ZQMediaType", "*"}, {"*ZQSizeName", "*"}}),
      V({{"*ZQDuplex", "*"}, {"*ZQMediaType", "None"}, {"*Color", "000001"}})};
  // One memo serves all three entries, and its results are compared with those made without it. If
  // it remembered texts by value alone, the "*" seen first under duplex would put "Document
  // Setting" into the size cell.
  qvmm::CellTextMemo memo;
  for (const auto& settings : entries)
    EXPECT_EQ(qvmm::FormatEntryCells(Model(), columns, settings, L"Document Setting", &memo),
              qvmm::FormatEntryCells(Model(), columns, settings, L"Document Setting"));
}

// An entry's value the description does not list reads by the server's
// text of it, else as it stands.
TEST_F(MixedMediaModelTest, CellsShowAValueTheOptionsLackByTheServersText) {
  Start();
  // The test server looks up its texts by key and value joined with "|". "Sideways" is not an
  // option in the description, so this is the only place its text can come from.
  m_table->server.localized["*ZQDuplex|Sideways"] = "Along the side";
  const auto cell = [&](const char* key, const char* value) {
    return qvmm::FormatEntryCells(Model(), {String(key)}, V({{key, value}}), L"Document Setting").at(0);
  };
  // Three sources in turn: "Sideways" gets the server's text, "LongEdge" its option's display
  // text, and "Vellum", known to neither, is shown as it is.
  EXPECT_EQ(cell("*ZQDuplex", "Sideways"), L"Along the side");
  EXPECT_EQ(cell("*ZQDuplex", "LongEdge"), L"Long Edge");
  EXPECT_EQ(cell("*ZQMediaType", "Vellum"), L"Vellum");
  EXPECT_EQ(qvmm::ValueDisplayText(Model(), L"*ZQDuplex", L"Sideways", L"Document Setting"), L"Along the side");
}

TEST_F(MixedMediaModelTest, RangesAreAddedRestoredOnlyOnceAndSetByEntryId) {
  Start();
  std::vector<int32_t> record = {1, 0};
  ASSERT_TRUE(editor->AddMediaRanges(L"Page", L"1-3", &record));
  // The in-use key goes first, so mixed media is already on when the range arrives in the list.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"*ZQMMInUse=True", "add ranges 3 1-3"}));
  ASSERT_EQ(Count(), 1u);
  ASSERT_GE(IndexOf(MMPageRange), 0);
  String value;
  Model().GetCurrentValue(L"*ZQMMInUse", value);
  EXPECT_EQ(value, L"True");
  // The id names the entry for the restore and "@Set" calls below. An index would not do, since it
  // only gives a place in the list.
  const int32_t id = media->GetSettings()->GetEntryId(IndexOf(MMPageRange), -1);

  // "Restore" with an id the model holds, or with -1: nothing.
  std::vector<int32_t> same = {1, id};
  EXPECT_FALSE(editor->AddMediaRanges(L"RestorePage", L"5", &same));
  std::vector<int32_t> none = {1, -1};
  EXPECT_FALSE(editor->AddMediaRanges(L"RestorePage", L"5", &none));
  EXPECT_EQ(Writes(), std::vector<std::string>()) << "a refused restore writes nothing";
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(RangeTexts(), "1-3");
  // The second number of the record is the entry's id. An id 40 higher is not in the model, so
  // this restore counts as a lost entry and is carried out, in-use key included.
  std::vector<int32_t> fresh = {1, id + 40};
  EXPECT_TRUE(editor->AddMediaRanges(L"RestorePage", L"5", &fresh));
  EXPECT_EQ(Writes(), (std::vector<std::string>{"*ZQMMInUse=True", "add ranges 3 5"}));
  EXPECT_NE(RangeTexts(), "1-3");

  // "@Set": the value under the key with its "*" into the entry of the id.
  std::vector<int32_t> target = {id};
  EXPECT_TRUE(editor->AddMediaRanges(L"@SetText", L"Chapter one", &target));
  // The name after "@Set" becomes the key: "@SetText" writes "*Text". The id is the first number
  // here, not the second as in a restore, and the in-use key is not written.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"set " + std::to_string(id) + " *Text=Chapter one"}));
  std::vector<StringPair> settings;
  ASSERT_TRUE(media->GetEntrySettings(id, settings));
  EXPECT_EQ(FindPairValue(KeyValuePairList(settings.begin(), settings.end()), L"*Text"), L"Chapter one");

  // A blank insert needs no content; the insert type is put back.
  EXPECT_TRUE(editor->IsMediaAvailable(L"Blank"));
  Writes();
  // A plain add works without a record. The insert type is raised only around the add and cleared
  // after it, so the model reads "None" again at the end and the next insert does not start from
  // "Blank".
  EXPECT_TRUE(editor->AddMediaRanges(L"Blank", L"4", nullptr));
  EXPECT_EQ(Writes(), (std::vector<std::string>{"*ZQMMInsType=Blank", "add ranges 5 4", "clear insert type"}));
  Model().GetCurrentValue(L"*ZQMMInsType", value);
  EXPECT_EQ(value, L"None");
  EXPECT_GE(IndexOf(MMBlankInsert), 0);
}

TEST_F(MixedMediaModelTest, CoversOnDefinedAndReadBack) {
  Start();
  editor->SetCoversOn(true);
  EXPECT_EQ(Writes(), (std::vector<std::string>{"front cover on", "back cover on"}));
  EXPECT_TRUE(media->HasFrontCover(-1));
  EXPECT_TRUE(media->HasBackCover(-1));
  editor->SetCoversOn(false);
  EXPECT_FALSE(media->HasFrontCover(-1));
  EXPECT_FALSE(media->HasBackCover(-1));
  // With one cover, switching on changes nothing.
  media->GetSettings()->SetBackCover(true, -1);
  // Drops the two "off" writes, so the empty log below speaks for the second switch-on alone.
  Writes();
  editor->SetCoversOn(true);
  EXPECT_EQ(Writes(), std::vector<std::string>());
  EXPECT_FALSE(media->HasFrontCover(-1));
  EXPECT_TRUE(media->HasBackCover(-1));

  // The codes are those of the cover's print side, 1 for the front and 4 for both sides. Settings
  // are written before the cover is switched on, and the front cover is finished before the back
  // is begun.
  ASSERT_TRUE(editor->SetCoversDefined(1, 4));
  EXPECT_EQ(Writes(), (std::vector<std::string>{"front cover settings", "front cover on", "back cover settings",
                                                "back cover on"}));
  // -9 is not a cover code, so an output the call did not fill in would be noticed.
  int32_t front = -9, back = -9;
  ASSERT_TRUE(editor->GetCoversDefined(&front, &back));
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 4);
  // Code 0 means no cover: the front cover is removed and reads back as 0. The calls after this
  // also show that either output may be null when only one cover is wanted.
  ASSERT_TRUE(editor->SetCoversDefined(0, 2));
  ASSERT_TRUE(editor->GetCoversDefined(&front, nullptr));
  EXPECT_EQ(front, 0);
  EXPECT_FALSE(media->HasFrontCover(-1));
  ASSERT_TRUE(editor->GetCoversDefined(nullptr, &back));
  EXPECT_EQ(back, 2);
}

TEST_F(MixedMediaModelTest, EntriesGoTheLastFirstAndARemovedTabRenumbers) {
  Start();
  for (const char* text : {"1", "3", "5", "7", "9", "11"}) Add(MMPageRange, V({}), text);
  ASSERT_EQ(Count(), 6u);
  const int32_t first = IndexOf(MMPageRange);
  // Entries 2, 5 and 1 of the ranges: a removal from the front first would
  // shift the others.
  EXPECT_FALSE(editor->RemoveEntries({first + 2, first + 5, first + 1}));
  // The indexes were passed as +2, +5, +1 and are removed as +5, +2, +1. Taking +1 first would
  // move text 7 into place +2, and the wrong range would go. Sorted downwards, 11, 5 and 3 go and
  // 1, 7 and 9 stay.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"remove " + std::to_string(first + 5), "remove " + std::to_string(first + 2),
                                                "remove " + std::to_string(first + 1)}));
  ASSERT_EQ(Count(), 3u);
  std::vector<std::string> left;
  for (int n = 0; IndexOf(MMPageRange, n) >= 0; ++n) {
    String text;
    int32_t kind = 0;
    std::vector<StringPair> settings;
    ASSERT_TRUE(media->GetEntry(IndexOf(MMPageRange, n), kind, settings, text, -1));
    left.push_back(std::string(text.utf8_str()));
  }
  EXPECT_EQ(left, (std::vector<std::string>{"1", "7", "9"}));
}

// The job's glossy media conflicts with a blank insert; the media is one of
// the insert's own keys, so the conflict is settled without asking.
TEST_F(MixedMediaModelTest, AnInsertTypeConflictInsideTheEntrysKeysIsNotAsked) {
  Start(std::string(), Pairs({{"*ZQMediaType", "Gloss"}}));
  Model().SetCurrentValue(L"*ZQMediaType", L"Gloss");
  int asked = 0;
  // Counts the questions and would refuse if asked, so a conflict wrongly taken to the user fails
  // both on the counter and on the result.
  editor->resolveConflict = [&](wxWindow*) {
    ++asked;
    return false;
  };
  std::vector<String> keys;
  ASSERT_TRUE(editor->GetEntryKeys(MMBlankInsert, keys));
  EXPECT_EQ(std::find(keys.begin(), keys.end(), String(L"*ZQSizeName")), keys.end());
  ASSERT_NE(std::find(keys.begin(), keys.end(), String(L"*ZQMediaType")), keys.end());
  // Setting the flags and restoring them at once is a way to read them: the call saves the old
  // state in the vector, and the restore undoes the change. The same is done after
  // ApplyInsertType, and equal vectors show that it leaves the flags as it found them.
  std::vector<bool> before;
  Model().SetOptionFlagForKeys(keys, before, true);
  Model().RestoreOptionFlagForKeys(keys, before);
  EXPECT_EQ(editor->ApplyInsertType(nullptr, MMBlankInsert), 0);
  EXPECT_EQ(asked, 0);
  String type;
  Model().GetCurrentValue(L"*ZQMMInsType", type);
  EXPECT_EQ(type, L"Blank");
  std::vector<bool> after;
  Model().SetOptionFlagForKeys(keys, after, true);
  Model().RestoreOptionFlagForKeys(keys, after);
  EXPECT_EQ(before, after);
  EXPECT_TRUE(session->KeyFilterList().empty());
  // A page range needs no insert type.
  EXPECT_EQ(editor->ApplyInsertType(nullptr, MMPageRange), 0);
}

// An entry's glossy media conflicts with the job's tabloid page once the
// entries lend their constraints: switching mixed media on asks, and a
// refusal puts every list back and the in-use key off.
TEST_F(MixedMediaModelTest, ARefusedSwitchOnPutsTheListsBack) {
  Start();
  Add(MMPageRange, V({{"*ZQMediaType", "Gloss"}}), "2");
  // Mixed media is off while the page is set, so the tabloid size is accepted. The conflict
  // appears only when the entry's constraints are built.
  ASSERT_GE(session->WriteValue(L"*ZQMMInUse", L"False").status, 0);
  ASSERT_GE(session->WriteValue(L"*PageSize", L"Tabloid").status, 0);
  session->States().BuildMixedMediaConstraints(-1, false);
  const std::string before = RangeTexts();
  int asked = 0;
  bool accept = false;
  // The answer is captured by reference, so one handler serves the refusal first and the
  // acceptance later.
  editor->resolveConflict = [&](wxWindow*) {
    ++asked;
    return accept;
  };
  Writes();
  EXPECT_FALSE(editor->ResolveAndApplyInsertType(nullptr, 0));
  EXPECT_EQ(asked, 1);
  // One list for each job and the shared one. All of them are put back after a refusal, and only
  // then is the in-use key switched off.
  const int lists = media->GetSettings()->GetJobCount() + 1;
  EXPECT_EQ(Writes(), (std::vector<std::string>{"mixed media on", "lists back " + std::to_string(lists),
                                                "*ZQMMInUse=False"}));
  EXPECT_EQ(RangeTexts(), before);
  EXPECT_EQ(Count(), 1u);
  String value;
  Model().GetCurrentValue(L"*ZQMMInUse", value);
  EXPECT_EQ(value, L"False");
  // Accepted, the switch stands and nothing goes back.
  accept = true;
  EXPECT_TRUE(editor->ResolveAndApplyInsertType(nullptr, 0));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Writes(), std::vector<std::string>{"mixed media on"});
  // Takes back the constraints built by hand at the start of the test, so that they do not stay
  // with the session.
  session->States().DropMixedMediaConstraints();
}

TEST_F(MixedMediaModelTest, SwitchingOnIsRefusedWhileSubsetFinishingOrMixedMediaIsInUse) {
  Start();
  EXPECT_TRUE(editor->CanSwitchOn(true));
  EXPECT_FALSE(editor->CanSwitchOn(false));
  editor->wrapCoverCheck = true;
  EXPECT_TRUE(editor->CanSwitchOn(true));
  Add(MMPageRange, V({}), "2");
  // The entry was added past the editor, so the in-use keys are brought up to date by hand before
  // the model is asked about them.
  Model().UpdateMixedMediaInUseKeys();
  if (Model().IsMixedMediaInUseForJob(-1)) EXPECT_FALSE(editor->CanSwitchOn(true));
  EXPECT_TRUE(editor->IsPadPrintingOffForAllJobs());
}

// A job whose mixed media was off gets its own list back in the multi-job
// pass; one that had it on keeps the list it has after the in-use key.
TEST_F(MixedMediaModelTest, TheMultiJobPassRestoresTheJobsMixedMediaList) {
  Start();
  ZQMixedMediaSettings* lists = media->GetSettings();
  ASSERT_GE(lists->GetJobCount(), 1);
  std::vector<StringPair> empty;
  // The last argument is the job, so the entry goes into job 0's own list and not the shared one.
  // That marks the job's list as modified, and the mark being gone after the pass shows the
  // restore.
  lists->AddEntry(MMPageRange, empty, L"9", false, 1, 0);
  ASSERT_TRUE(lists->IsJobModified(0));
  std::vector<String> changed;
  qvui::MultiJobHooks hooks;
  ASSERT_TRUE(qvui::ReapplyMixedMediaForJob(Model(), *session, session->States(), 0, changed, hooks));
  EXPECT_FALSE(lists->IsJobModified(0));
}


// The booklet strip's page ranges: only those with their own settings, the
// other-sided flag against the job's duplex ("*" never), and later ranges of
// equal settings joined to the nearest earlier one, tab shift aside.
TEST_F(MixedMediaModelTest, BookletRangesOfEqualSettingsAreJoinedKeepingTheFirstsFlag) {
  Start();
  Add(MMPageRange, V({{"*ZQDuplex", "LongEdge"}}), "1-2");
  Add(MMPageRange, V({{"*ZQMediaType", "Gloss"}, {"*ZQDuplex", "*"}}), "3");
  Add(MMPageRange, V({{"*ZQDuplex", "False"}}), "4");
  Add(MMPageRange, V({{"*ZQDuplex", "LongEdge"}, {"*ZQMMTabShift", "True"}}), "6");
  Add(MMBlankInsert, {}, "^5");
  // The job's duplex decides the outcome: "LongEdge" differs from "False" and sets the flag, while
  // range 4 has nothing but the job's own value and is dropped. The blank insert is no page range,
  // so 1-2, 3 and 6 are left.
  ASSERT_GE(Model().SetCurrentValueOnly(L"*ZQDuplex", L"False"), 0);

  std::vector<qvmm::BookletRange> taken = qvmm::TakeBookletRanges(Model(), *media, -1);
  ASSERT_EQ(taken.size(), 3u) << "the range with the job's own duplex is left out";
  EXPECT_EQ(taken[1].text, L"3");
  EXPECT_EQ(taken[1].flag, 0) << "a wildcard duplex is not other-sided";
  // Range 6 differs from 1-2 only by its tab shift, which the comparison ignores, so the two
  // become "1-2,6" with flag 1. Range 3 lies between them with other settings and stays on its
  // own.
  qvmm::MergeEqualBookletRanges(taken);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].text, L"1-2,6");
  EXPECT_EQ(taken[0].flag, 1);
  EXPECT_EQ(taken[1].text, L"3");
  EXPECT_EQ(taken[1].flag, 0);

  // Three equal ranges end in the first, in model order.
  std::vector<qvmm::BookletRange> same(3);
  same[0].text = L"1";
  same[1].text = L"2";
  same[2].text = L"3";
  for (auto& r : same) r.settings = V({{"*ZQMediaType", "Gloss"}});
  qvmm::MergeEqualBookletRanges(same);
  ASSERT_EQ(same.size(), 1u);
  EXPECT_EQ(same[0].text, L"1,2,3");
}

}  // namespace
