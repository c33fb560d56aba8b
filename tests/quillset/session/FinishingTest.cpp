// Finishing behind the hosts' calls over a printer with subset finishing and
// half Z-fold pairs: sub-groups and their keys, finish ids, finish sets, the
// media of a Z-folded set and the limits of settings no window showed. The
// panel double edits the job's own mixed-media model.
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

class FinishingTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartServer("mixedmedia/session_media.ppd");
    AddServerJob(KeyValuePairList());
    session = Open(kModeOPD);
    StartJobs(*session);
    mixedMedia = Model().GetMixedMediaInfo();
    ASSERT_NE(mixedMedia, nullptr);
    ASSERT_TRUE(mixedMedia->m_bEnableSubsetFinishing);
    panel.model = mixedMedia;
  }
  void TearDown() override {
    for (KeyValueArray* a : m_arrays) zqsdm::SDMFreeTyped(a);
    window.reset();
    session.reset();
    SessionTest::TearDown();
  }
  // A session over a printer without mixed media in place of the fixture's.
  std::unique_ptr<QVUISession> OpenPlain() {
    window.reset();
    session.reset();
    panel.model = mixedMedia = nullptr;
    StartServer("ppd/session_printer.ppd");
    return Open(kModeOPD);
  }
  void ShowPanel() {
    frame.panel = &panel;
    window = std::make_unique<MainWindowDouble>(*session, frame);
  }
  // A host array of the pairs; freed by the fixture.
  const KeyValueArray* Array(const KeyValuePairList& pairs) {
    KeyValueArray* a = nullptr;
    qvmgr::KeyValueVectorToSdmArray(pairs, &a);
    m_arrays.push_back(a);
    return a;
  }
  // The finish id for the settings, made when missing.
  int32_t FinishId(const KeyValuePairList& settings) {
    int32_t id = -7;
    EXPECT_TRUE(session->GetFinishIDFromSettings(&id, Array(settings), true));
    return id;
  }

  std::unique_ptr<QVUISession> session;
  ZQMixedMediaInfo* mixedMedia = nullptr;
  PanelDouble panel;
  FrameDouble frame;
  std::unique_ptr<MainWindowDouble> window;

 private:
  std::vector<KeyValueArray*> m_arrays;
};

TEST_F(FinishingTest, SubGroupsAndTheirKeysInMapOrder) {
  KeyValueArray* out = nullptr;
  ASSERT_TRUE(session->GetFinishSubGroups(&out));
  EXPECT_EQ(TakePairs(out), Pairs({{"KDFold", "Fold"}, {"KDStapler", "Stapler"}}));
  const String stapler = L"KDStapler", unknown = L"KDNone";
  ASSERT_TRUE(session->GetKeysInSubGroup(&stapler, &out));
  EXPECT_EQ(TakePairs(out), Pairs({{"*ZQStapler", "Staple"}}));
  for (const String* name : {&unknown, static_cast<const String*>(nullptr)}) {
    ASSERT_TRUE(session->GetKeysInSubGroup(name, &out));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->count, 0u);
    TakePairs(out);
  }
  auto plain = OpenPlain();
  EXPECT_FALSE(plain->GetFinishSubGroups(&out));
  EXPECT_FALSE(plain->GetKeysInSubGroup(&stapler, &out));
  EXPECT_EQ(out, nullptr);
}

TEST_F(FinishingTest, FinishIdsMatchFinishSetsOrPageEntriesAndAreMadeOnce) {
  int32_t id = -7;
  // No panel, then a panel without subset finishing: no id.
  EXPECT_FALSE(session->GetFinishIDFromSettings(&id, Array(Pairs({{"*ZQStapler", "Corner"}})), true));
  ShowPanel();
  mixedMedia->m_bEnableSubsetFinishing = false;
  EXPECT_FALSE(session->GetFinishIDFromSettings(&id, Array(Pairs({{"*ZQStapler", "Corner"}})), true));
  EXPECT_EQ(id, -7);
  mixedMedia->m_bEnableSubsetFinishing = true;

  EXPECT_TRUE(session->GetFinishIDFromSettings(&id, Array(Pairs({{"*ZQStapler", "Dual"}})), false));
  EXPECT_EQ(id, -1);
  const int32_t staple = FinishId(Pairs({{"*ZQStapler", "Dual"}}));
  EXPECT_GE(staple, 0);
  EXPECT_EQ(FinishId(Pairs({{"*ZQStapler", "Dual"}})), staple);
  // Without a finishing key the page entries are searched.
  const int32_t page = FinishId(Pairs({{"*ZQMediaType", "Gloss"}}));
  EXPECT_NE(page, staple);
  const ZQMMRangeList& shared = mixedMedia->GetSettings()->GetSharedList();
  bool foundStaple = false, foundPage = false;
  for (std::size_t i = 0; i < shared.GetEntryCount(); ++i) {
    const ZQMMSetting* e = shared.GetEntry(static_cast<int32_t>(i));
    if (e->m_iEntryID == staple) foundStaple = e->m_iKind == 11;
    if (e->m_iEntryID == page) foundPage = e->m_iKind == 3;
  }
  EXPECT_TRUE(foundStaple);
  EXPECT_TRUE(foundPage);

  // An entry's settings, and the page entry's edited keys for id -1.
  KeyValueArray* out = nullptr;
  ASSERT_TRUE(session->GetSettingsFromFinishID(page, &out));
  EXPECT_EQ(FindPairValue(TakePairs(out), L"*ZQMediaType"), L"Gloss");
  EXPECT_FALSE(session->GetSettingsFromFinishID(-1, &out));
  panel.editedKeys = {L"*ZQMediaType", L"*ZQMMTabShift", L"*ZQDuplex"};
  ASSERT_GE(Model().SetCurrentValue(L"*ZQMediaType", L"Gloss"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQDuplex", L"LongEdge"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*ZQMMTabShift", L"True"), 0);
  ASSERT_TRUE(session->GetSettingsFromFinishID(-1, &out));
  EXPECT_EQ(TakePairs(out), Pairs({{"*ZQMediaType", "Gloss"}, {"*ZQDuplex", "LongEdge"}}));
  EXPECT_FALSE(session->GetSettingsFromFinishID(9999, &out));
}

TEST_F(FinishingTest, FinishSetsTakeTwoPairsARecordAndKeepTheInUseKeyCurrent) {
  ShowPanel();
  const int32_t staple = FinishId(Pairs({{"*ZQStapler", "Corner"}}));
  KeyValueArray* out = nullptr;
  ASSERT_TRUE(session->GetFinishSets(&out));
  EXPECT_TRUE(TakePairs(out).empty());

  // A single pair is no record.
  ASSERT_TRUE(session->SetFinishSets(Array(Pairs({{"1-3", IntToString(staple).utf8_str().data()}}))));
  ASSERT_TRUE(session->GetFinishSets(&out));
  EXPECT_TRUE(TakePairs(out).empty());
  EXPECT_EQ(Value(L"*ZQSubsetFinishingInUse"), L"False");

  ASSERT_TRUE(session->SetFinishSets(Array(Pairs({{"1-3", IntToString(staple).utf8_str().data()}, {"1-3", ""}}))));
  ASSERT_TRUE(session->GetFinishSets(&out));
  const KeyValuePairList sets = TakePairs(out);
  EXPECT_FALSE(sets.empty());
  EXPECT_NE(KeyValuePairList::IndexOfValue(sets, L"Corner"), -1);
  EXPECT_EQ(Value(L"*ZQSubsetFinishingInUse"), L"True");

  // Id -1 with two empty texts clears every set.
  ASSERT_TRUE(session->SetFinishSets(Array(Pairs({{"", "-1"}, {"", ""}}))));
  ASSERT_TRUE(session->GetFinishSets(&out));
  EXPECT_TRUE(TakePairs(out).empty());
  EXPECT_EQ(Value(L"*ZQSubsetFinishingInUse"), L"False");

  frame.panel = nullptr;
  EXPECT_FALSE(session->SetFinishSets(Array(Pairs({{"1-3", "0"}, {"1-3", ""}}))));
}

TEST_F(FinishingTest, ZFoldPartnersAndTheMediaOfAFoldedSet) {
  QVChar16* partner = nullptr;
  int32_t first = -1;
  const String letter = L"Letter", tabloid = L"Tabloid", a4 = L"Tab Nothing";
  ASSERT_TRUE(session->GetZFoldSheetSizeInfo(&letter, &partner, &first));
  EXPECT_EQ(qvtest::FakeUtf8(partner), "Tabloid");
  EXPECT_EQ(first, 1);
  zqsdm::SDMFreeTyped(partner);
  ASSERT_TRUE(session->GetZFoldSheetSizeInfo(&tabloid, &partner, &first));
  EXPECT_EQ(qvtest::FakeUtf8(partner), "Letter");
  EXPECT_EQ(first, 0);
  zqsdm::SDMFreeTyped(partner);
  partner = nullptr;
  EXPECT_FALSE(session->GetZFoldSheetSizeInfo(&a4, &partner, &first));
  EXPECT_FALSE(session->GetZFoldSheetSizeInfo(nullptr, &partner, &first));
  EXPECT_EQ(partner, nullptr);

  int32_t media = -7;
  EXPECT_FALSE(session->GetMediaIDFromFinishID(0, &media));
  ShowPanel();
  const int32_t folded = FinishId(Pairs({{"*ZQFold", "HalfZFold"}}));
  const int32_t flat = FinishId(Pairs({{"*ZQFold", "False"}}));
  struct Case {
    const wchar_t* pageSize;
    int32_t entry;
    bool partnerMedia;
  } cases[] = {{L"Letter", folded, true}, {L"Letter", flat, false}, {L"Tabloid", folded, false},
               {L"Tabloid", flat, true}};
  for (const Case& c : cases) {
    ASSERT_GE(Model().SetCurrentValue(L"*PageSize", c.pageSize), 0);
    media = -7;
    ASSERT_TRUE(session->GetMediaIDFromFinishID(c.entry, &media)) << c.pageSize;
    if (!c.partnerMedia) {
      EXPECT_EQ(media, -1) << c.pageSize;
      continue;
    }
    ASSERT_GE(media, 0) << c.pageSize;
    std::vector<StringPair> settings;
    ASSERT_TRUE(mixedMedia->GetEntrySettings(media, settings));
    EXPECT_EQ(FindPairValue(settings, L"*PageSize"), String(c.pageSize) == L"Letter" ? L"Tabloid" : L"Letter");
  }
  // A size without a partner, and an unknown entry.
  ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"9x11"), 0);
  EXPECT_FALSE(session->GetMediaIDFromFinishID(folded, &media));
  EXPECT_FALSE(session->GetMediaIDFromFinishID(9999, &media));
}

TEST_F(FinishingTest, LimitsOfHiddenSettingsPutTheHostsValuesOverTheFirstJobs) {
  ASSERT_GE(Model().SetCurrentValue(L"*ZQStapler", L"Corner"), 0);
  ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"A4"), 0);
  // Bits: 4 too many sheets for the staple, 128 narrower than the least width.
  struct Case {
    KeyValuePairList given;
    int32_t flags;
  } cases[] = {{Pairs({{"SheetCount", "60"}}), 4 | 128},
               {Pairs({{"SheetCount", "10"}}), 128},
               {Pairs({{"SheetCount", "10"}, {"*PageSize", "Letter"}}), 0}};
  for (const Case& c : cases) {
    int32_t flags = 0;
    EXPECT_TRUE(session->CheckNonUIFinishingConstraints(-1, Array(c.given), &flags));
    EXPECT_EQ(flags, c.flags) << c.given.size();
  }
  EXPECT_FALSE(session->CheckNonUIFinishingConstraints(-1, Array(KeyValuePairList()), nullptr));
  int32_t flags = 0;
  auto plain = OpenPlain();
  EXPECT_FALSE(plain->CheckNonUIFinishingConstraints(-1, Array(Pairs({{"SheetCount", "60"}})), &flags));
}

}  // namespace
