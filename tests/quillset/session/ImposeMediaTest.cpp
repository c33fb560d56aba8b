// Booklet and media settings for an imposition action: a catalog entry's
// settings by id or name, the book trim calculator's values, the booklet
// cover as range 0, and cover and tab-page settings for the mixed-media model
// and the panel.
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// Each test brings up its own server with one of the Start helpers or by hand, then opens the
// session in kModeDW against it. The settings a test expects must therefore be in the server or
// the model before Open, and everything built on the session has to go before it.
class ImposeMediaTest : public SessionTest {
 protected:
  // The order matters: the window was built from a reference to the session, so it goes first. The
  // calculator and its tables are reached through static calls and outlive a session, so they are
  // closed and reset here to keep one test's trims out of the next.
  void TearDown() override {
    window.reset();
    session.reset();
    BookTrimCalculator::Close();
    ResetBookTrimTables();
    SessionTest::TearDown();
  }
  // Puts two families into the model before the session opens. F1 has a named page size only,
  // while F2 brings its own custom size of 500 by 700, so the tests can tell a added custom entry
  // from a given one.
  void StartCatalog() {
    StartServer("ppd/catalog_printer.ppd");
    ZQControlInfo& m = Model();
    m.m_iConfigMode = 1;
    auto* record = new ZQPaperCatalogFamilyInfo(&m);
    record->AddMember(L"F1", L"11", Pairs({{"*ZQMediaType", "Coated"}, {"*PageSize", "A4"}}));
    record->AddMember(L"F2", L"21",
                      Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "500 700"}}));
    m.SetPaperCatalogFamilyInfo(record);
    session = Open(kModeDW);
  }
  // The job's settings go into the server record before Open, and StartJobs has to run before a
  // test works with the mixed-media model.
  void StartMedia(const KeyValuePairList& job = KeyValuePairList()) {
    StartServer("mixedmedia/session_media.ppd");
    AddServerJob(job);
    session = Open(kModeDW);
    StartJobs(*session);
    mixedMedia = Model().GetMixedMediaInfo();
    ASSERT_NE(mixedMedia, nullptr);
  }
  std::unique_ptr<QVUISession> session;
  // Borrowed from the model and null until StartMedia has run; the fixture does not delete it.
  ZQMixedMediaInfo* mixedMedia = nullptr;
  std::unique_ptr<MainWindowDouble> window;
};

TEST_F(ImposeMediaTest, ACatalogEntrysSettingsByIdOrNameStartWithItsIdAndName) {
  StartCatalog();
  KeyValuePairList out;
  ASSERT_TRUE(session->GetPaperCatalogEntrySettings(L"F1", false, out));
  // Guards the indexed reads below, which need at least an id, a name and a closing entry.
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out[0], StringPair(L"*ZQPCMID", L"F1"));
  EXPECT_EQ(out[1].key, L"*ZQPCName");
  // F1 has no custom size of its own, so the list is closed with one that says False.
  EXPECT_EQ(out.back(), StringPair(L"*CustomPageSize", L"False"));
  EXPECT_EQ(FindPairValue(out, L"*PageSize"), L"A4");

  // An entry with its own custom size gets no second one.
  ASSERT_TRUE(session->GetPaperCatalogEntrySettings(L"Family Two", true, out));
  EXPECT_EQ(out[0], StringPair(L"*ZQPCMID", L"F2"));
  int customs = 0;
  // The comparison adds 1 for each match. F2's own "500 700" gives 1; a closing False entry on top
  // of it would give 2.
  for (const StringPair& p : out) customs += p.key == L"*CustomPageSize";
  EXPECT_EQ(customs, 1);

  // Unknown after the refresh: false, the list as it was.
  out = Pairs({{"kept", "1"}});
  EXPECT_FALSE(session->GetPaperCatalogEntrySettings(L"No Such Family", true, out));
  EXPECT_FALSE(session->GetPaperCatalogEntrySettings(L"F9", false, out));
  EXPECT_EQ(out, Pairs({{"kept", "1"}}));
}

TEST_F(ImposeMediaTest, TheBookletsOwnSizesWinOverTheComputedOnes) {
  StartServer("ppd/session_ranges.ppd");
  AddServerJob(KeyValuePairList());
  session = Open(kModeDW);
  // Clears tables that opening the session or an earlier step may have filled, so the trims below
  // are worked out afresh.
  ResetBookTrimTables();

  KeyValuePairList computed = Pairs({{"ZQBookFaceTrimValue", "1"}});
  // The booklet's values go in with "*" and the results come back without it. The "1" stands for
  // an old job value that has to be overwritten.
  ASSERT_TRUE(session->AddBookletTrimSettings(L"TrimByFinish", Pairs({{"*ZQBookFaceTrimValue", "12"}}), computed));
  // The call closes the calculator itself, so a caller has nothing to release.
  EXPECT_FALSE(BookTrimCalculator::IsOpen());
  // The trims the calculator took replace the job's, keys without "*".
  EXPECT_NE(FindPairValue(computed, L"ZQBookFaceTrimValue"), L"1");
  // A count of one shows that the old face trim was replaced; appending the new one would leave
  // two.
  int faces = 0;
  for (const StringPair& p : computed) {
    faces += p.key == L"ZQBookFaceTrimValue";
    EXPECT_FALSE(p.key.StartsWith(L"*")) << p.key;
  }
  EXPECT_EQ(faces, 1);

  // Here the booklet names its page size and cover size itself, so the calculator's versions of
  // both must stay out of the job's list. A custom page size would compete with Letter just the
  // same and is ruled out too.
  KeyValuePairList given = Pairs({{"ZQBookFaceTrimValue", "1"}});
  ASSERT_TRUE(session->AddBookletTrimSettings(
      L"TrimByFinish", Pairs({{"*PageSize", "Letter"}, {"*ZQBookCoverSize", "Tabloid"}}), given));
  for (const StringPair& p : given) {
    EXPECT_NE(p.key, L"PageSize");
    EXPECT_NE(p.key, L"CustomPageSize");
    EXPECT_NE(p.key, L"ZQBookCoverSize");
  }
}

TEST_F(ImposeMediaTest, TheBookletCoverBecomesRangeZeroOfTheJobList) {
  StartMedia(Pairs({{"*ZQBookCoverTray", "Tray3"}}));
  KeyValuePairList job;
  // The media type comes from the cover passed in, the cover tray from the job record StartMedia
  // made; both have to end up in the same range. With the two-up flag set, the range number is 1.
  ASSERT_TRUE(session->AddBookletCoverRange(Pairs({{"*PageSize", "Letter"}, {"*ZQMediaType", "Gloss"}}), true, job));
  ASSERT_FALSE(job.empty());
  EXPECT_EQ(job[0], StringPair(L"RangeNum0", L"1"));
  // Properties of range 0 count without gaps and carry key without "*", ":", value.
  for (std::size_t i = 1; i < job.size(); ++i) {
    // The property number trails the list index by one because the range number takes index 0:
    // job[1] is RangeProp0_0, job[2] is RangeProp0_1.
    EXPECT_EQ(job[i].key, String(L"RangeProp0_") + IntToString(static_cast<int>(i - 1)));
    EXPECT_EQ(job[i].value.Find(L'*'), wxNOT_FOUND) << job[i].value;
  }
  std::vector<String> values;
  for (std::size_t i = 1; i < job.size(); ++i) values.push_back(job[i].value);
  EXPECT_NE(TextList::IndexOf(values, L"ZQMediaType:Gloss"), -1);
  EXPECT_NE(TextList::IndexOf(values, L"ZQBookCoverTray:Tray3"), -1);

  // Not two-up: the job's cover size decides the cover's page size.
  for (const auto& c : {std::make_pair("Tabloid", "PageSize:Tabloid"), std::make_pair("700 900", "PageSize:CustomPageSize0")}) {
    job = Pairs({{"ZQBookCoverSize", c.first}});
    ASSERT_TRUE(session->AddBookletCoverRange(Pairs({{"*PageSize", "Letter"}}), false, job));
    // The job's cover size stays at index 0 and the range is appended after it, so the range
    // number is at index 1. Without two-up it is -1.
    EXPECT_EQ(job[1], StringPair(L"RangeNum0", L"-1"));
    values.clear();
    for (const StringPair& p : job) values.push_back(p.value);
    EXPECT_NE(TextList::IndexOf(values, c.second), -1) << c.first;
  }

  // Without a cover size the model computes the booklet sheet of the cover's page size.
  job.clear();
  ASSERT_TRUE(session->AddBookletCoverRange(Pairs({{"*PageSize", "Letter"}}), false, job));
  // The computation goes through the model and leaves a trace there: Letter remains the current
  // page size afterwards.
  EXPECT_EQ(Value(L"*PageSize"), L"Letter");
  ASSERT_FALSE(job.empty());
  // The computed cover size is stored in the job list ahead of the range, in the place where the
  // cases above supplied it.
  EXPECT_EQ(job[0].key, L"ZQBookCoverSize");
  EXPECT_FALSE(job[0].value.empty());

  // A catalog name in the cover lists "-1" right after the catalog id.
  job.clear();
  ASSERT_TRUE(session->AddBookletCoverRange(Pairs({{"*ZQPCMID", "7"}, {"*ZQPCName", "Bond"}}), true, job));
  values.clear();
  for (const StringPair& p : job) values.push_back(p.value);
  const int id = TextList::IndexOf(values, L"ZQPCMID:7");
  // Has to stop the test on -1, because the index is cast to an unsigned type below.
  ASSERT_NE(id, -1);
  // The name directly follows the id, and at() throws if the id were the last value.
  EXPECT_EQ(values.at(static_cast<std::size_t>(id) + 1), L"ZQPCName:Bond");
  // Without a catalog name in the cover none is added.
  job.clear();
  ASSERT_TRUE(session->AddBookletCoverRange(Pairs({{"*ZQPCMID", "7"}}), true, job));
  for (const StringPair& p : job) EXPECT_FALSE(p.value.StartsWith(L"ZQPCName")) << p.value;
}

TEST_F(ImposeMediaTest, CoversWithoutMixedMediaAndCoverSettingsForTheImpositionCover) {
  StartServer("ppd/session_printer.ppd");
  session = Open(kModeDW);
  KeyValuePairList job;
  // Without a mixed-media model both calls refuse, and the job list is not even started.
  EXPECT_FALSE(session->AddBookletCoverRange(KeyValuePairList(), true, job));
  EXPECT_TRUE(job.empty());
  EXPECT_FALSE(session->ApplyImposeCoverSettings(KeyValuePairList()));
}

TEST_F(ImposeMediaTest, TheImpositionCoverTakesTheGivenValues) {
  StartMedia();
  // Refused while no entry is marked as the imposition cover; the call changes such an entry but
  // does not create one.
  EXPECT_FALSE(session->ApplyImposeCoverSettings(Pairs({{"*ZQMediaType", "Gloss"}})));
  ZQMixedMediaSettings& lists = *mixedMedia->GetSettings();
  // Plain is the value to be overwritten, so Gloss further down can only come from the call.
  ASSERT_GE(lists.AddEntry(2, {{"*ImposeMMCover", "True"}, {"*ZQMediaType", "Plain"}}, "-1", false, 1, -1), 0);
  // One key the entry has and one it lacks: the unknown key is dropped without making the call
  // fail.
  ASSERT_TRUE(session->ApplyImposeCoverSettings(Pairs({{"*ZQMediaType", "Gloss"}, {"*Unknown", "x"}})));
  std::vector<StringPair> back;
  mixedMedia->GetBackCoverSettings(back, -1);
  EXPECT_EQ(FindPairValue(back, L"*ZQMediaType"), L"Gloss");
  EXPECT_EQ(FindPairValue(back, L"*Unknown"), L"");
  EXPECT_TRUE(mixedMedia->HasBackCover(-1));
}

TEST_F(ImposeMediaTest, EntrySettingsGoToThePanelWhenThereIsOne) {
  StartMedia();
  int32_t kind = 4;
  // With no window there is no panel to ask, and the result is a plain 0.
  EXPECT_EQ(session->ApplyEntryToMixedMediaPanel(&kind, Pairs({{"*PageSize", "A4"}}), true), 0);
  PanelDouble panel;
  // An unusual status, so the 5 returned below must be the panel's own answer handed through.
  panel.applyStatus = 5;
  FrameDouble frame;
  frame.panel = &panel;
  window = std::make_unique<MainWindowDouble>(*session, frame);
  EXPECT_EQ(session->ApplyEntryToMixedMediaPanel(&kind, Pairs({{"*PageSize", "A4"}, {"*ZQDuplex", "False"}}), true), 5);
  // Exactly one call was recorded, since the first attempt came before the panel existed. The 4 is
  // the kind, the 2 matches the two pairs passed, and "on" is the flag.
  EXPECT_EQ(panel.calls, std::vector<std::string>{"apply 4 2 on"});
}

// The host's duplex values reach the pages of its range; without a panel, a
// range or values nothing changes.
TEST_F(ImposeMediaTest, TheHostsDuplexValuesGoToThePagesOfItsRange) {
  StartMedia();
  EXPECT_FALSE(session->SetPageDuplexRange(0)) << "no window";
  PanelDouble panel;
  // The panel works on the session's own mixed-media model, so what is set through it can be read
  // back from the session.
  panel.model = mixedMedia;
  FrameDouble frame;
  frame.panel = &panel;
  window = std::make_unique<MainWindowDouble>(*session, frame);
  QVChar16* text = nullptr;
  EXPECT_FALSE(session->GetPageDuplexRange(&text));
  panel.rangeText = L"3-4";
  EXPECT_FALSE(session->SetPageDuplexRange(0)) << "no values";
  // Values are matched to pages by position: in the range 3-4, page 3 gets LongEdge and page 4
  // gets False.
  panel.duplexText = L"LongEdge,False";
  ASSERT_TRUE(session->SetPageDuplexRange(0));
  ASSERT_TRUE(session->GetPageDuplexRange(&text));
  ASSERT_NE(text, nullptr);
  // The returned buffer belongs to the caller. It is converted to a String first and freed
  // afterwards, so the checks below do not touch freed memory.
  const String lines = qvtext::FromUtf16(text);
  zqsdm::SDMFreeTyped(text);
  EXPECT_NE(lines.Find(L"3=LongEdge"), wxNOT_FOUND) << lines;
  EXPECT_NE(lines.Find(L"4=False"), wxNOT_FOUND) << lines;
  // The values are still set, so the refusal is due to the empty range alone.
  panel.rangeText.clear();
  EXPECT_FALSE(session->SetPageDuplexRange(1)) << "no range";
}

// Booklet settings, the mixed-media in-use switch and a constraint between
// the two-up booklet and mixed media.
const char kPluginLines[] = R"(
*%ZqnFlags *ZQMMInUse Opsdesk
*%ZqnGroup x KDMedia/Media:
*OpenUI *ZQMMInUse/Mixed Media: PickOne
*DefaultZQMMInUse: False
*ZQMMInUse False/Off: ""
*ZQMMInUse True/On: ""
*CloseUI: *ZQMMInUse
*%ZqnFlags *ZQRIPBooklet Opsdesk
*%ZqnGroup x KDMedia/Media:
*OpenUI *ZQRIPBooklet/Booklet: PickOne
*DefaultZQRIPBooklet: None
*ZQRIPBooklet None/None: ""
*ZQRIPBooklet SaddleTwoUp/Saddle two-up: ""
*ZQRIPBooklet Perfect/Perfect: ""
*ZQRIPBooklet PerfectTwoUp/Perfect two-up: ""
*CloseUI: *ZQRIPBooklet
*%ZqnFlags *ZQBookCoverEnabled Opsdesk
*%ZqnGroup x KDMedia/Media:
*OpenUI *ZQBookCoverEnabled/Booklet Cover: PickOne
*DefaultZQBookCoverEnabled: False
*ZQBookCoverEnabled False/Off: ""
*ZQBookCoverEnabled True/On: ""
*CloseUI: *ZQBookCoverEnabled
*%ZqnFlags *ZQBookCoverInType Opsdesk
*%ZqnGroup x KDMedia/Media:
*OpenUI *ZQBookCoverInType/Cover Input: PickOne
*DefaultZQBookCoverInType: Print
*ZQBookCoverInType Print/Print: ""
*ZQBookCoverInType PrePrinted/Pre-printed: ""
*CloseUI: *ZQBookCoverInType
*%ZqnFlags *ZQBookFrCover Opsdesk
*%ZqnGroup x KDMedia/Media:
*OpenUI *ZQBookFrCover/Front Cover: PickOne
*DefaultZQBookFrCover: None
*ZQBookFrCover None/None: ""
*ZQBookFrCover Side1/Side 1: ""
*CloseUI: *ZQBookFrCover
*%ZqnFlags *ZQBookBkCover Opsdesk
*%ZqnGroup x KDMedia/Media:
*OpenUI *ZQBookBkCover/Back Cover: PickOne
*DefaultZQBookBkCover: None
*ZQBookBkCover None/None: ""
*ZQBookBkCover Side2/Side 2: ""
*CloseUI: *ZQBookBkCover
*UIConstraints: *ZQRIPBooklet SaddleTwoUp *ZQMMInUse True
*UIConstraints: *ZQMMInUse True *ZQRIPBooklet SaddleTwoUp
)";

// Whether the constraints between the two-up booklet and mixed media are in
// force, from each side.
std::vector<bool> BookletMixedMediaLinks(ZQControlInfo& m) {
  std::vector<bool> active;
  const std::pair<const wchar_t*, const wchar_t*> sides[] = {{L"*ZQRIPBooklet", L"SaddleTwoUp"}, {L"*ZQMMInUse", L"True"}};
  for (const auto& [key, option] : sides) {
    ZQOptionControl* control = m.FindOptionControl(key);
    const ZQOption* o = control ? control->FindOption(option) : nullptr;
    // A missing control or option gives an empty list, which equals neither {true, true} nor
    // {false, false}, so a description without these settings fails the test instead of passing
    // unnoticed.
    if (!o) return {};
    // Only constraints that name one of the two keys count; others on the same option are passed
    // over. With one constraint per side the result has two entries, booklet side first.
    for (const ZQConstraint* c : o->GetConstraints())
      if (c && (c->GetKey() == L"*ZQRIPBooklet" || c->GetKey() == L"*ZQMMInUse")) active.push_back(c->m_bActive);
  }
  return active;
}

TEST_F(ImposeMediaTest, APluginSessionTakesATwoUpBookletsCoverAndSuspendsTheBookletConstraints) {
  // A cover is taken only when the booklet is perfect two-up and the cover is enabled. The second
  // and third case each change one of these conditions.
  const struct {
    const char* booklet;
    const char* coverEnabled;
    bool cover;
  } cases[] = {{"PerfectTwoUp", "True", true}, {"Perfect", "True", false}, {"PerfectTwoUp", "False", false}};
  for (const auto& c : cases) {
    // Every case gets a new server and session, because the constraints suspended by one case
    // would otherwise be off at the start of the next.
    StartServer("mixedmedia/session_media.ppd", false, kPluginLines);
    AddServerJob(KeyValuePairList());
    session = Open(kModeDW);
    StartJobs(*session);
    ZQControlInfo& m = Model();
    for (const StringPair& p : Pairs({{"*ZQRIPBooklet", c.booklet}, {"*ZQBookCoverEnabled", c.coverEnabled},
                                      {"*ZQBookCoverInType", "Print"}, {"*ZQBookFrCover", "Side1"},
                                      {"*ZQBookBkCover", "Side2"}}))
      ASSERT_GE(m.SetJobValue(0, p), 0) << p.key.utf8_str();
    ZQMixedMediaInfo* media = m.GetMixedMediaInfo();
    ASSERT_NE(media, nullptr);
    // Both constraints must be in force beforehand, or finding them off after the call would prove
    // nothing.
    ASSERT_EQ(BookletMixedMediaLinks(m), (std::vector<bool>{true, true})) << c.booklet;
    EXPECT_TRUE(session->PrepareRNXUI(nullptr, "RZM")) << c.booklet;
    EXPECT_TRUE(session->GetJobManager()->IsImposeWindow());
    // The suspension does not depend on the cover: it is expected in all three cases.
    EXPECT_EQ(BookletMixedMediaLinks(m), (std::vector<bool>{false, false})) << c.booklet;
    std::vector<StringPair> front;
    if (c.cover) {
      ASSERT_TRUE(media->HasFrontCover(0)) << c.booklet << " " << c.coverEnabled;
      media->GetFrontCoverSettings(front, 0);
      // With the input type Print, Side1 on the front cover becomes PrintFront and Side2 on the
      // back cover becomes PrintBack.
      EXPECT_EQ(FindPairValue(front, L"*ImposeMMFrCover"), L"PrintFront");
      EXPECT_EQ(FindPairValue(front, L"*ImposeMMBkCover"), L"PrintBack");
    } else {
      EXPECT_FALSE(media->HasFrontCover(0)) << c.booklet << " " << c.coverEnabled;
    }
    session->Close();
    session.reset();
  }
}

}  // namespace
