// Tab stock for hosts: the tab options of a setting, whether an entry is a
// tab on tab stock (through a panel double that has the job's mixed media or
// none), what a changed tab medium brings with it, media availability and the
// catalog entries by position.
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// The fixture opens a session on a server double with one LetterTab job and asks it about tab
// media, while the tests vary the shared range list, the tab keys and whether a panel is attached.
// StartMedia has to run first, because AddRange works through the mixedMedia pointer it sets.
// ShowPanel is a separate step, so a test can check the answers without a panel before it attaches
// one.
class TabsTest : public SessionTest {
 protected:
  // Returns void because the ASSERT macros need it. A failed one leaves this method only, not the
  // test that called it.
  void StartMedia() {
    StartServer("mixedmedia/session_media.ppd");
    AddServerJob(Pairs({{"*PageSize", "LetterTab"}}));
    session = Open(kModeOPD);
    StartJobs(*session);
    ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"LetterTab"), 0);
    mixedMedia = Model().GetMixedMediaInfo();
    ASSERT_NE(mixedMedia, nullptr);
    // The double gets its model here but stays out of the session's reach until ShowPanel puts it
    // into the frame.
    panel.model = mixedMedia;
  }
  void ShowPanel() {
    frame.panel = &panel;
    window = std::make_unique<MainWindowDouble>(*session, frame);
  }
  // The shared list's index of the entry with the range text.
  int32_t AddRange(int32_t kind, const KeyValuePairList& settings, const char* range) {
    // Adds through the settings, then searches the shared list, since only that list's index is of
    // use to IsTabStockEntry. The range text identifies the entry, so each call within a test
    // needs a text of its own; with a repeated one the first match would be returned.
    ZQMixedMediaSettings& lists = *mixedMedia->GetSettings();
    // EXPECT rather than ASSERT, because a method that returns a value cannot use the fatal
    // macros.
    EXPECT_GE(lists.AddEntry(kind, std::vector<StringPair>(settings.begin(), settings.end()), range, false, 1, -1), 0);
    const ZQMMRangeList& shared = lists.GetSharedList();
    for (std::size_t i = 0; i < shared.GetEntryCount(); ++i)
      if (shared.GetEntry(static_cast<int32_t>(i))->m_szPaperRange == range) return static_cast<int32_t>(i);
    ADD_FAILURE() << range;
    return -1;
  }
  void TearDown() override {
    // The window was built on the session, so it is destroyed first, and both are gone before the
    // base class tears down.
    window.reset();
    session.reset();
    SessionTest::TearDown();
  }

  std::unique_ptr<QVUISession> session;
  // Borrowed from the model in StartMedia and not deleted here; null until then.
  ZQMixedMediaInfo* mixedMedia = nullptr;
  PanelDouble panel;
  FrameDouble frame;
  std::unique_ptr<MainWindowDouble> window;
};

TEST_F(TabsTest, EngineTabShiftIsReadFromThePageKeys) {
  StartMedia();
  EXPECT_TRUE(session->UsesEngineTabShift());
  EXPECT_TRUE(session->UsesEngineTabShiftIn({L"*ZQDuplex", L"*ZQEngTabShift"}));
  // Keys are compared with their case: the lowercase spelling does not count as the tab shift key.
  EXPECT_FALSE(session->UsesEngineTabShiftIn({L"*ZQDuplex", L"*zqengtabshift"}));
  // The session is already open when the key goes, so the changed answer shows that the list is
  // read at the call and not remembered from the opening.
  TextList::Remove(mixedMedia->GetSettings()->m_vMixedMediaKeys, L"*ZQEngTabShift");
  EXPECT_FALSE(session->UsesEngineTabShift());

  session.reset();
  StartServer("ppd/session_printer.ppd");
  auto plain = Open(kModeOPD);
  EXPECT_FALSE(plain->UsesEngineTabShift());
  // On this description even a list that names the key gets false, so the list alone does not
  // decide.
  EXPECT_FALSE(plain->UsesEngineTabShiftIn({L"*ZQEngTabShift"}));
  KeyValuePairList options;
  EXPECT_FALSE(plain->GetTabOptionList(L"*ZQMediaType", options));
  EXPECT_FALSE(plain->IsTabMedia(0));
}

TEST_F(TabsTest, TheHostGetsTabOptionsWithTheIndexOfTheJobsValue) {
  StartMedia();
  KeyValuePairList options;
  ASSERT_TRUE(session->GetTabOptionList(L"*ZQMediaType", options));
  ASSERT_FALSE(options.empty());
  KeyValueArray* array = nullptr;
  // Starts at a value that neither expected answer has, so -1 below proves that the method wrote
  // it.
  int32_t index = 7;

  // Without a panel: the whole list and no index.
  ASSERT_TRUE(session->GetPDFTabMediaOptions(L"*ZQMediaType", &array, &index));
  EXPECT_EQ(TakePairs(array), options);
  EXPECT_EQ(index, -1);

  ShowPanel();
  ASSERT_TRUE(session->GetPDFTabMediaOptions(L"*ZQMediaType", &array, &index));
  KeyValuePairList shown = TakePairs(array);
  ASSERT_EQ(shown.size(), options.size());
  // Checked only if the description's list opens with the wildcard; its text is then replaced by
  // the one for the document's setting.
  if (options.front().value == L"*") {
    EXPECT_EQ(shown.front(), StringPair(L"*", L"Document Setting"));
    EXPECT_EQ(index, 0);
  }

  // The page size: the document's own entry goes, the index is the current size's.
  ASSERT_TRUE(session->GetTabOptionList(L"*PageSize", options));
  ASSERT_TRUE(session->GetPDFTabMediaOptions(L"*PageSize", &array, &index));
  shown = TakePairs(array);
  String current;
  Model().GetCurrentValue(L"*PageSize", current);
  // The index counts in the list as handed out, after the document's entry was dropped. Used on
  // the unfiltered options it could point at a neighbour.
  ASSERT_GE(index, 0);
  ASSERT_LT(static_cast<std::size_t>(index), shown.size());
  EXPECT_EQ(shown[index].key, current);
  for (const StringPair& p : shown) EXPECT_NE(p.value, L"*");

  // A null index place is fine.
  EXPECT_TRUE(session->GetPDFTabMediaOptions(L"*ZQMediaType", &array, nullptr));
  TakePairs(array);
}

TEST_F(TabsTest, AJobValueThatNoOptionHasGivesIndexZero) {
  StartMedia();
  ShowPanel();
  KeyValuePairList options;
  ASSERT_TRUE(session->GetTabOptionList(L"*ZQDuplex", options));
  ASSERT_FALSE(options.empty());
  // With no wildcard in front, the 0 expected below is the fallback for an unmatched value and not
  // the position of a document entry.
  ASSERT_NE(options.front().value, L"*");
  KeyValueArray* array = nullptr;
  int32_t index = -5;
  // Written straight into the job's record after the session was opened, so the value has to be
  // picked up from there at the call.
  m_server->Jobs()[0]->m_szSettings = Pairs({{"*ZQDuplex", "Sideways"}});
  ASSERT_TRUE(session->GetPDFTabMediaOptions(L"*ZQDuplex", &array, &index));
  EXPECT_EQ(index, 0);
  TakePairs(array);
}

TEST_F(TabsTest, TabStockEntriesByKindSizeAndMediaType) {
  StartMedia();
  const int32_t a3 = AddRange(3, Pairs({{"*PageSize", "A3"}}), "2");
  const int32_t a4 = AddRange(3, Pairs({{"*PageSize", "A4"}}), "3");
  // This entry and the next differ only in the medium, so their opposite answers come from
  // *ZQMediaType alone.
  const int32_t plain = AddRange(3, Pairs({{"*PageSize", "Letter"}, {"*ZQMediaType", "Plain"}}), "4");
  const int32_t stock = AddRange(3, Pairs({{"*PageSize", "Letter"}, {"*ZQMediaType", "Tabstock"}}), "5");
  const int32_t nine = AddRange(3, Pairs({{"*PageSize", "9x11"}}), "6");
  const int32_t endsTab = AddRange(4, Pairs({{"*PageSize", "LetterTab"}}), "7");
  const int32_t startsTab = AddRange(3, Pairs({{"*PageSize", "TabLetter"}, {"*ZQMediaType", "Plain"}}), "8");
  // The wildcard stands for the job's own size. That is LetterTab, which ends in Tab, so the entry
  // counts as tab stock.
  const int32_t wildcard = AddRange(3, Pairs({{"*PageSize", "*"}}), "9");
  // Carries the tab stock medium on purpose: a size that the description does not offer outweighs
  // it.
  const int32_t unknown = AddRange(3, Pairs({{"*PageSize", "Huge"}, {"*ZQMediaType", "Tabstock"}}), "10");
  // Same size as the entry with range 7; only the kind differs, and it alone turns the answer to
  // false.
  const int32_t blank = AddRange(5, Pairs({{"*PageSize", "LetterTab"}}), "11");

  // No panel: no answer.
  EXPECT_FALSE(session->IsTabStockEntry(stock));
  ShowPanel();
  struct Case {
    int32_t index;
    bool tabStock;
    const char* why;
  } cases[] = {{a3, false, "the insert type's constraint"}, {a4, false, "the tab shift's constraint"},
               {plain, false, "plain media"},               {stock, true, "tab stock media"},
               {nine, true, "the 9x11 size"},               {endsTab, true, "a name ending in Tab"},
               {startsTab, false, "a name beginning with Tab"}, {wildcard, true, "the job's own LetterTab"},
               {unknown, false, "no size option"},          {blank, false, "a blank insert"},
               {99, false, "no entry"}};
  // The cases share one list and change nothing, so their order does not matter. The reason is
  // printed on failure.
  for (const Case& c : cases) EXPECT_EQ(session->IsTabStockEntry(c.index), c.tabStock) << c.why;

  // Without the engine's tab shift among the tab keys the first test that
  // the page size cannot refuse decides.
  TextList::Remove(mixedMedia->GetSettings()->m_vMixedMediaKeys, L"*ZQEngTabShift");
  // Plain Letter was refused above and passes now, while A3 is still refused: dropping the key
  // lifts the demand for a tab medium but not the limits on size.
  EXPECT_TRUE(session->IsTabStockEntry(plain));
  EXPECT_FALSE(session->IsTabStockEntry(a3));

  // A panel without mixed media answers no.
  panel.model = nullptr;
  EXPECT_FALSE(session->IsTabStockEntry(stock));
}

TEST_F(TabsTest, TabMediaIsLookedUpByEntryNumber) {
  StartMedia();
  ShowPanel();
  const int32_t stock = AddRange(3, Pairs({{"*PageSize", "Letter"}, {"*ZQMediaType", "Tabstock"}}), "5");
  // IsTabMedia takes the entry's number, whereas IsTabStockEntry takes its index in the shared
  // list; GetEntryId turns one into the other.
  const int32_t id = mixedMedia->GetSettings()->GetEntryId(stock, -1);
  EXPECT_TRUE(session->IsTabMedia(id));
  EXPECT_FALSE(session->IsTabMedia(id + 100));
}

TEST_F(TabsTest, MediaAvailabilityIsThePanelsAnswer) {
  StartMedia();
  EXPECT_FALSE(session->IsMediaAvailable(L"Tab"));
  ShowPanel();
  panel.available["Tab"] = true;
  EXPECT_TRUE(session->IsMediaAvailable(L"Tab"));
  EXPECT_FALSE(session->IsMediaAvailable(L"Blank"));
  // Two calls, not three: the question asked before ShowPanel was answered false without reaching
  // the panel.
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"available Tab", "available Blank"}));
}

TEST_F(TabsTest, ACatalogTabMediumBringsItsTabKeysAndTabCount) {
  StartMedia();
  ZQControlInfo& m = Model();
  m.SetPaperCatalogFamilyInfo(new ZQPaperCatalogInfo(&m));
  PCMediaEntry stock, plain, other;
  stock.name = L"Tabs";
  stock.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", L"Tabs");
  stock.columns[L"MediaSetCount"] = StringPair(L"MediaSetCount", L"3");
  stock.values = Pairs({{"*ZQMediaType", "Tabstock"}, {"*ZQMMTabOrder", "LastToFirst"}, {"*PageSize", "LetterTab"}});
  plain.name = L"Bond";
  plain.columns[L"DescriptiveName"] = StringPair(L"DescriptiveName", L"Bond");
  plain.values = Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "LetterTab"}});
  // Keeps Bond's name and columns and changes only the values: the right medium, but Letter as its
  // size.
  other = plain;
  other.values = Pairs({{"*ZQMediaType", "Tabstock"}, {"*PageSize", "Letter"}});
  std::map<String, PCMediaEntry*> media{{L"P1", &stock}, {L"P2", &plain}, {L"P3", &other}};
  ASSERT_EQ(m.SetPaperCatalogData({{"DescriptiveName", "Name"}}, media, true, true, nullptr, nullptr), ZQ_OK);

  KeyValueArray* out = nullptr;
  EXPECT_TRUE(session->ChangingPDFTabMedia(L"*ZQPCMID", L"P1", nullptr, nullptr, &out, nullptr));
  // *TotalCuts is not among the medium's values; it is made from the MediaSetCount column, here 3.
  EXPECT_EQ(TakePairs(out), Pairs({{"*ZQMediaType", "Tabstock"}, {"*PageSize", "LetterTab"}, {"*TotalCuts", "3"}}));
  EXPECT_TRUE(session->ChangingPDFTabMedia(L"*ZQPCMID", L"P2", nullptr, nullptr, &out, nullptr));
  // Bond has no MediaSetCount column, so no *TotalCuts is added.
  EXPECT_EQ(TakePairs(out), Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "LetterTab"}}));
  EXPECT_FALSE(session->ChangingPDFTabMedia(L"*ZQPCMID", L"-1", nullptr, nullptr, &out, nullptr));
  EXPECT_EQ(out, nullptr);

  // The engine shifts tabs: a size's entries count only on tab stock.
  EXPECT_TRUE(session->ChangingPDFTabMedia(L"*PageSize", L"LetterTab", nullptr, nullptr, &out, nullptr));
  // P2 has the size but plain media, and P3 has tab stock but size Letter, so only P1 meets both
  // conditions.
  EXPECT_EQ(TakePairs(out), Pairs({{"P1", "Tabs"}}));
  TextList::Remove(mixedMedia->GetSettings()->m_vMixedMediaKeys, L"*ZQEngTabShift");
  EXPECT_TRUE(session->ChangingPDFTabMedia(L"*PageSize", L"LetterTab", nullptr, nullptr, &out, nullptr));
  // Without the tab shift key the size alone decides: P2 joins, and P3 stays out because it is
  // Letter.
  EXPECT_EQ(TakePairs(out), Pairs({{"P1", "Tabs"}, {"P2", "Bond"}}));
  // A size without entries still answers true, with an empty list.
  EXPECT_TRUE(session->ChangingPDFTabMedia(L"*PageSize", L"A3", nullptr, nullptr, &out, nullptr));
  EXPECT_EQ(TakePairs(out), KeyValuePairList());
}

// Runs the same questions against a catalog grouped into families. Tests that need a server
// without that record skip StartCatalog and open their own session.
class TabCatalogTest : public TabsTest {
 protected:
  // The catalog printer with families F1 (11: Coated A4, 2 tabs a set; 12:
  // Coated Letter) and F2 (21: Plain Letter).
  void StartCatalog() {
    StartServer("ppd/catalog_printer.ppd");
    ZQControlInfo& m = Model();
    m.m_iConfigMode = 1;
    record = new ZQPaperCatalogFamilyInfo(&m);
    record->AddMember(L"F1", L"11", Pairs({{"*ZQMediaType", "Coated"}, {"*PageSize", "A4"}, {"*ZQSizeName", "A4"}}));
    record->AddMember(L"F1", L"12", Pairs({{"*ZQMediaType", "Coated"}, {"*PageSize", "Letter"}}));
    record->AddMember(L"F2", L"21", Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "Letter"}}));
    // The record is filled and handed to the model before the session opens; the test keeps only a
    // plain pointer and does not delete it.
    m.SetPaperCatalogFamilyInfo(record);
    session = Open(kModeOPD);
  }
  ZQPaperCatalogFamilyInfo* record = nullptr;
};

TEST_F(TabCatalogTest, APageSizeChangeListsTheCatalogEntriesOfThatSize) {
  StartCatalog();
  KeyValueArray* out = nullptr;
  QVChar16* conflicts = nullptr;
  int32_t mediaKey = 7;
  EXPECT_TRUE(session->ChangingPDFTabMedia(L"*PageSize", L"Letter", nullptr, &conflicts, &out, &mediaKey));
  EXPECT_EQ(mediaKey, 0);
  // The answer names families, not members. F1 is missing although its member 12 is Letter, so one
  // member of the right size does not bring in its family.
  EXPECT_EQ(TakePairs(out), Pairs({{"F2", "Family Two"}}));
  EXPECT_EQ(conflicts, nullptr);

  // No out places: nothing to answer.
  EXPECT_FALSE(session->ChangingPDFTabMedia(L"*PageSize", L"Letter", nullptr, nullptr, nullptr, nullptr));
}

TEST_F(TabCatalogTest, AMediaKeySetsTheFlagAndTheAnswer) {
  // Without a catalog record the setting's "MediaKey" mark decides.
  StartServer("ppd/catalog_printer.ppd");
  session = Open(kModeOPD);
  int32_t mediaKey = 7;
  EXPECT_TRUE(session->ChangingPDFTabMedia(L"*ZQMediaType", L"Plain", nullptr, nullptr, nullptr, &mediaKey));
  EXPECT_EQ(mediaKey, 1);
  // With only the flag asked for, the return value goes along with it: true and 1 for a media key,
  // false and 0 for another.
  EXPECT_FALSE(session->ChangingPDFTabMedia(L"*ZQOutProfile", L"Default", nullptr, nullptr, nullptr, &mediaKey));
  EXPECT_EQ(mediaKey, 0);
}

TEST_F(TabCatalogTest, ThePageSizeOnAServerWithoutCatalogIdsWritesNothing) {
  StartServer("ppd/session_printer.ppd");
  session = Open(kModeOPD);
  KeyValueArray* out = nullptr;
  int32_t mediaKey = 7;
  EXPECT_FALSE(session->ChangingPDFTabMedia(L"*PageSize", L"Letter", nullptr, nullptr, &out, &mediaKey));
  EXPECT_EQ(out, nullptr);
  // The flag is written even though the call answers false: 7 becomes 0.
  EXPECT_EQ(mediaKey, 0);
}

TEST_F(TabCatalogTest, TheConflictTextListsConstrainedKeysButNeverTheChangedOne) {
  StartServer("ppd/session_printer.ppd");
  session = Open(kModeOPD);
  KeyValueArray* given = nullptr;
  qvmgr::KeyValueVectorToSdmArray(Pairs({{"*ZQDuplex", "Long"}, {"*ZQMediaType", "Plain"}, {"*ZQMediaType", "Coated"},
                                         {"*ZQSides", "Two"}, {"*ZQDuplex", "Long"}}),
                                  &given);
  QVChar16* conflicts = nullptr;
  EXPECT_FALSE(session->ChangingPDFTabMedia(L"*ZQMediaType", L"Transparency", given, &conflicts, nullptr, nullptr));
  // Each conflicting pair adds its key and a comma, so *ZQDuplex, given twice, appears twice. Both
  // *ZQMediaType pairs are left out as the key being changed, and *ZQSides is not in conflict.
  EXPECT_EQ(TakeText(conflicts), "*ZQDuplex,*ZQDuplex,");
  EXPECT_FALSE(session->ChangingPDFTabMedia(L"*ZQMediaType", L"Plain", given, &conflicts, nullptr, nullptr));
  // No conflict gives a null pointer rather than an empty text, and replaces what the previous
  // call left in the variable.
  EXPECT_EQ(conflicts, nullptr);
  // The given array remains the test's own through both calls and is freed once, here.
  zqsdm::SDMFreeTyped(given);
}

TEST_F(TabCatalogTest, CatalogEntriesByPositionAndId) {
  StartCatalog();
  int32_t index = 9;
  EXPECT_TRUE(session->GetPaperCatalogItemIndex(L"F2", &index));
  EXPECT_EQ(index, 1);
  // An unknown id still answers true, so the index of -1 is what tells a caller that nothing was
  // found.
  EXPECT_TRUE(session->GetPaperCatalogItemIndex(L"F9", &index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(session->GetPaperCatalogItemIndex(L"F2", nullptr));
  QVChar16* id = nullptr;
  EXPECT_TRUE(session->GetPaperCatalogItemKey(0, &id));
  EXPECT_EQ(TakeText(id), "F1");
  // A position past the two families also answers true, with an empty text; only a missing out
  // place gives false.
  EXPECT_TRUE(session->GetPaperCatalogItemKey(5, &id));
  EXPECT_EQ(TakeText(id), "");
  EXPECT_FALSE(session->GetPaperCatalogItemKey(0, nullptr));
}

}  // namespace
