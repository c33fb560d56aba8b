// The page geometry of previews and tool tips, and the mapping dialogs'
// choice lists, over the demo description with a few added settings.
#include <gtest/gtest.h>

#include <wx/ffile.h>

#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/ui/mixedmedia/MediaMappingChoices.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"
#include "quillset/ui/mixedmedia/PageSheetsRangeRules.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace sessiontest;

namespace {

// Gives the demo printer the keys these tests need. The constraint at the end rules out the
// Stacker tray while the finisher is None, and the output bin choices below depend on it.
const char kGeometryLines[] = R"(
*%ZqnSpecialOption *ZQAddLetterHeadMediaType True
*%ZqnFlags *ZQUserRotate180 Opsdesk
*%ZqnGroup x KDLayout/Layout:
*OpenUI *ZQUserRotate180/Rotate 180: Boolean
*DefaultZQUserRotate180: False
*ZQUserRotate180 True/On: ""
*ZQUserRotate180 False/Off: ""
*CloseUI: *ZQUserRotate180
*%ZqnFlags *ZQOutputBin Opsdesk
*%ZqnGroup x KDFinishing/Finishing:
*OpenUI *ZQOutputBin/Output Tray: PickOne
*DefaultZQOutputBin: Top
*ZQOutputBin Top/Top Tray: ""
*ZQOutputBin Stacker/Stacker: ""
*ZQOutputBin Side/Side Tray: ""
*CloseUI: *ZQOutputBin
*UIConstraints: *Finisher None *ZQOutputBin Stacker
)";

// PageGeometry is given an instance number and finds its session through the control data, so this
// fixture registers one under a fixed slot. Tests call StartDemo, or Start with another
// description, before they build a geometry.
class PageGeometryTest : public SessionTest {
 protected:
  static constexpr int kInstance = 4;
  void Start(const std::string& ppd, const std::string& extra) {
    StartServer(ppd, false, extra);
    AddServerJob(KeyValuePairList());
    session = Open(kModeOPD);
    // The index is set and the session registered before the jobs start, so a lookup by slot
    // already succeeds while they load.
    session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, session.get());
    StartJobs(*session);
  }
  void StartDemo() { Start("servers/demo/ppd/demo.ppd", kGeometryLines); }
  void TearDown() override {
    // The control data holds a plain pointer, so the slot is emptied before the session is
    // destroyed.
    GetCtrlData().UnregisterUISession(kInstance);
    session.reset();
    SessionTest::TearDown();
  }
  std::unique_ptr<QVUISession> session;
};

TEST_F(PageGeometryTest, EachSlotTakesItsFirstCandidateTheDescriptionHas) {
  StartDemo();
  PageGeometry g(kInstance);
  // The position in the list is the slot's meaning, so a slot without a candidate stays as an
  // empty string. Leaving out the fifth one would shift punch, media and fold by one.
  const std::vector<String> want = {L"*ZQOrientation", L"*ZQUserRotate180", L"*ZQDuplex",     L"*PageSize",
                                    L"",               L"*ZQPunchEdge",     L"*ZQPunchHoleType", L"*ZQMediaType",
                                    L"*ZQFold",        L"*ZQMediaColor",    L"*ZQMediaWeight"};
  EXPECT_EQ(g.m_arrKeys, want);
  // The description has no stapler: its values are never applied.
  SheetGeometry s = g.m_JobSheet;
  EXPECT_FALSE(g.ApplySetting(L"*ZQStapler", L"Corner", s));
  EXPECT_EQ(s.m_strStapler, L"False");
  EXPECT_FALSE(g.IsRelevantKey(L"*ZQStapler"));
  EXPECT_TRUE(g.IsRelevantKey(L"*ZQDuplex"));
  EXPECT_TRUE(g.IsRelevantKey(L"*ZQMMInUse"));
  // The reset sheet.
  EXPECT_EQ(g.m_JobSheet.m_strText, L"X");
  EXPECT_EQ(g.m_JobSheet.m_PageSize, SizeInfo(61200, 79200));
  EXPECT_EQ(g.m_JobSheet.m_iPunchIcon, -1);
  EXPECT_EQ(g.m_EntrySheet.m_MaxSize, g.m_JobSheet.m_MaxSize);
}

TEST_F(PageGeometryTest, ValueRules) {
  StartDemo();
  PageGeometry g(kInstance);
  // Matching differs from key to key. Orientation needs the exact "Landscape", so "landscape"
  // counts as portrait. "oN" is accepted in mixed case, but "true" is not. Word order matters in
  // media types: "ColorTransparency" is class 1, not the 2 of "SpecialColor".
  const struct {
    const wchar_t* key;
    const wchar_t* value;
    std::function<int32_t(const SheetGeometry&)> field;
    int32_t want;
  } cases[] = {
      {L"*ZQOrientation", L"landscape", [](const SheetGeometry& s) { return s.m_bPortrait; }, 1},
      {L"*ZQOrientation", L"Landscape", [](const SheetGeometry& s) { return s.m_bPortrait; }, 0},
      {L"*ZQUserRotate180", L"oN", [](const SheetGeometry& s) { return s.m_bRotate180; }, 1},
      {L"*ZQUserRotate180", L"True", [](const SheetGeometry& s) { return s.m_bRotate180; }, 1},
      {L"*ZQUserRotate180", L"true", [](const SheetGeometry& s) { return s.m_bRotate180; }, 0},
      {L"*ZQDuplex", L"oFF", [](const SheetGeometry& s) { return s.m_iDuplex; }, 0},
      {L"*ZQDuplex", L"ZQDuplexDEF", [](const SheetGeometry& s) { return s.m_iDuplex; }, 0},
      {L"*ZQDuplex", L"TopBottom", [](const SheetGeometry& s) { return s.m_iDuplex; }, 2},
      {L"*ZQDuplex", L"ShortEdge", [](const SheetGeometry& s) { return s.m_iDuplex; }, 2},
      {L"*ZQDuplex", L"DuplexNoTumble", [](const SheetGeometry& s) { return s.m_iDuplex; }, 1},
      {L"*ZQDuplex", L"None", [](const SheetGeometry& s) { return s.m_iDuplex; }, 0},
      {L"*ZQDuplex", L"DuplexTumble", [](const SheetGeometry& s) { return s.m_iDuplex; }, 2},
      {L"*ZQMediaType", L"ColorTransparency", [](const SheetGeometry& s) { return s.m_iMediaClass; }, 1},
      {L"*ZQMediaType", L"SpecialColor", [](const SheetGeometry& s) { return s.m_iMediaClass; }, 2},
      {L"*ZQMediaType", L"Gloss", [](const SheetGeometry& s) { return s.m_iMediaClass; }, 2},
      {L"*ZQMediaType", L"ColorTab", [](const SheetGeometry& s) { return s.m_iMediaClass; }, 3},
      {L"*ZQMediaType", L"Tab", [](const SheetGeometry& s) { return s.m_iMediaClass; }, 4},
      {L"*ZQMediaType", L"Plain", [](const SheetGeometry& s) { return s.m_iMediaClass; }, 0},
  };
  for (const auto& c : cases) {
    // Each case works on a fresh copy whose fields are set to 7, a value no case expects. A
    // setting that is accepted but not stored would leave the 7 and fail.
    SheetGeometry s = g.m_JobSheet;
    s.m_bPortrait = 7;
    s.m_bRotate180 = 7;
    s.m_iDuplex = 7;
    s.m_iMediaClass = 7;
    EXPECT_TRUE(g.ApplySetting(c.key, c.value, s)) << c.key << " " << c.value;
    EXPECT_EQ(c.field(s), c.want) << c.key << " " << c.value;
  }
  // Fold, colour and weight are listed but set nothing.
  SheetGeometry s = g.m_JobSheet;
  EXPECT_FALSE(g.ApplySetting(L"*ZQFold", L"Half", s));
}

TEST_F(PageGeometryTest, PunchHolesAndIcons) {
  StartDemo();
  PageGeometry g(kInstance);
  SheetGeometry s = g.m_JobSheet;
  // The steps build on one sheet. An edge alone draws nothing, since an icon needs a hole count as
  // well.
  ASSERT_TRUE(g.ApplySetting(L"*ZQPunchEdge", L"Left", s));
  EXPECT_EQ(s.m_iHoles, 0);
  EXPECT_EQ(s.m_iPunchIcon, -1);  // no holes yet
  ASSERT_TRUE(g.ApplySetting(L"*ZQPunchHoleType", L"3Hole", s));
  EXPECT_EQ(s.m_iHoles, 3);
  ASSERT_TRUE(g.ApplySetting(L"*ZQPunchHoleType", L"Strange", s));
  EXPECT_EQ(s.m_iHoles, 3) << "a value without a hole word keeps the count";
  ASSERT_TRUE(g.ApplySetting(L"*ZQPunchHoleType", L"MultiPunch", s));
  EXPECT_EQ(s.m_iHoles, 4);
  // Taking the edge away removes the icon but keeps the four holes. The hole type "None" is what
  // resets the count, unlike an unknown word such as "Strange", which leaves it.
  ASSERT_TRUE(g.ApplySetting(L"*ZQPunchEdge", L"None", s));
  EXPECT_EQ(s.m_iPunchIcon, -1) << "edge None forces no icon";
  EXPECT_EQ(s.m_iHoles, 4);
  ASSERT_TRUE(g.ApplySetting(L"*ZQPunchHoleType", L"None", s));
  EXPECT_EQ(s.m_iHoles, 0);
  EXPECT_EQ(s.m_iPunchIcon, -1);
}

TEST_F(PageGeometryTest, WildcardTakesTheJobsValueAndUpdatesReportChanges) {
  StartDemo();
  PageGeometry g(kInstance);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQOrientation", L"Landscape"), 0);
  SheetGeometry s = g.m_JobSheet;
  EXPECT_TRUE(g.ApplySetting(L"*ZQOrientation", L"*", s));
  EXPECT_EQ(s.m_bPortrait, 0);

  // The result says whether the sheet changed, not whether the key is known. An empty value and a
  // repeated one both give false, as does a key the geometry does not handle.
  EXPECT_FALSE(g.UpdateSetting(L"*ZQDuplex", L""));
  EXPECT_EQ(g.m_JobSheet.m_iDuplex, 0);
  EXPECT_TRUE(g.UpdateSetting(L"*ZQDuplex", L"DuplexTumble"));
  EXPECT_FALSE(g.UpdateSetting(L"*ZQDuplex", L"DuplexTumble"));
  EXPECT_FALSE(g.UpdateSetting(L"*ZQNotAKey", L"x"));
  // The whole job: orientation changed from the constructed portrait sheet.
  EXPECT_TRUE(g.RefreshAll());
  EXPECT_FALSE(g.IsPortrait());
  // The first refresh took over the landscape value, so a second one finds nothing new.
  EXPECT_FALSE(g.RefreshAll());
}

TEST(PageGeometryRules, ShiftDirections) {
  // Only the signs count. Negative and positive x alone give 1 and 2, positive and negative y
  // alone give 3 and 4, and the four diagonals are 5 to 8: (1, -2) is positive x with negative y,
  // so 8.
  const struct {
    float x, y;
    int32_t code;
  } cases[] = {{-1, 0, 1}, {0, 0, 0}, {2, 0, 2}, {-1, 3, 5}, {0, 3, 3}, {1, 3, 6}, {-1, -3, 7}, {0, -3, 4}, {1, -2, 8}};
  for (const auto& c : cases) EXPECT_EQ(PageGeometry::ShiftDirection(c.x, c.y), c.code) << c.x << "," << c.y;
}

TEST_F(PageGeometryTest, ThumbnailsSpanTheCustomSizeRange) {
  StartDemo();
  PageGeometry g(kInstance);
  SheetGeometry s = g.m_JobSheet;
  s.m_MinSize = SizeInfo(200, 300);
  s.m_MaxSize = SizeInfo(1000, 1500);
  int32_t w = 0, h = 0;
  s.m_PageSize = SizeInfo(200, 300);  // the minimum: the long side is the base
  // At the smallest size the long side is exactly the base of 58, and at the largest it is 32
  // more, 90. The short side follows in proportion: 1000 * 90 / 1500 = 60.
  g.ScaledPageSize(w, h, s, 58);
  EXPECT_EQ(h, 58);
  EXPECT_EQ(w, 39);  // 200 * 58 / 300 rounded
  s.m_PageSize = SizeInfo(1000, 1500);
  g.ScaledPageSize(w, h, s, 58);
  EXPECT_EQ(h, 90);
  EXPECT_EQ(w, 60);
  s.m_PageSize = SizeInfo(1500, 1000);  // wider than high: the width governs
  g.ScaledPageSize(w, h, s, 58);
  // The width lies 1300 above the minimum in a range of 800, so it grows by 52 to 110, past the
  // usual 90. The height is then 1000 * 110 / 1500, rounded to 73.
  EXPECT_EQ(w, 58 + 1300 * 32 / 800);
  EXPECT_EQ(h, 73);
  s.m_bPortrait = 0;
  int32_t w2 = 0, h2 = 0;
  g.ScaledPageSize(w2, h2, s, 58);
  EXPECT_EQ(w2, h);
  EXPECT_EQ(h2, w);
  // An empty range adds the difference times 32 undivided.
  s.m_bPortrait = 1;
  s.m_MinSize = s.m_MaxSize = SizeInfo(300, 300);
  s.m_PageSize = SizeInfo(200, 301);
  EXPECT_EQ(g.LongSidePixels(s, 58), 90);
  s.m_PageSize = SizeInfo(0, 0);
  // A page without a size gives 0, so the proportion is not worked out with a zero long side.
  EXPECT_EQ(g.ShortSidePixels(s, 58), 0);
}

TEST_F(PageGeometryTest, TabToolTipSettingsStartWithTheCutsAndLeavePositionsOut) {
  Start("mixedmedia/session_media.ppd", std::string());
  ZQMixedMediaInfo* media = Model().GetMixedMediaInfo();
  ASSERT_NE(media, nullptr);
  const std::vector<StringPair> settings = {
      {L"*Coord", L"1"}, {L"*ZQMediaType", L"Plain"}, {L"*TabNum", L"2"}, {L"*Coord", L"2"}};
  const int32_t added = media->AddEntry(7, settings, L"3", false, 1);
  ASSERT_GE(added, 0);
  int32_t index = -1;
  // Walks the model until it has no more entries and keeps the last index of kind 7, which is the
  // tab just added.
  for (int32_t i = 0;; ++i) {
    int32_t kind = 0;
    std::vector<StringPair> got;
    String text;
    if (!media->GetEntry(i, kind, got, text, -1)) break;
    if (kind == 7) index = i;
  }
  ASSERT_GE(index, 0);
  PageGeometry g(kInstance);
  std::vector<StringPair> tip;
  // Tool tips number entries from 1 and the model from 0, hence the + 1. "*Coord" was given twice,
  // and the loop below makes sure that both are left out.
  ASSERT_TRUE(g.CollectToolTipSettings(index + 1, tip));
  ASSERT_FALSE(tip.empty());
  EXPECT_EQ(tip[0].key, L"TotalCuts");
  EXPECT_EQ(tip[0].value, ZQIntText(media->GetSettings()->GetTabCutCount(-1)));
  for (const StringPair& p : tip) {
    EXPECT_NE(p.key, L"*Coord");
    EXPECT_NE(p.key, L"*TabNum");
  }
  EXPECT_FALSE(g.CollectToolTipSettings(index + 50, tip));
  // Entries walk from 1 until the model has none.
  int n = 1;
  while (g.LoadEntry(n, false)) ++n;
  EXPECT_GT(n, 1);
  // The number is stored even when loading fails, so after the loop it is the first one without an
  // entry.
  EXPECT_EQ(g.m_iEntry, n);
}

TEST_F(PageGeometryTest, MappingChoiceLists) {
  StartDemo();
  wxArrayString types, colours, bins, catalog;
  MediaTypeChoices(types, kInstance);
  // Twelve fixed names, "Letterhead", the separator and "Custom...". "Letterhead" is there because
  // the added description lines switch it on.
  ASSERT_EQ(types.size(), 15u);
  EXPECT_EQ(types[12], L"Letterhead");
  EXPECT_EQ(types[13], L"---------------------");
  EXPECT_EQ(types[14], L"Custom...");

  const String path = session->GetResourceManager()->GetSpdCustomEntryPath();
  {
    // The inner block closes the file, so its text is on disk before the choices read it.
    wxFFile f(path, "wb");
    ASSERT_TRUE(f.IsOpened());
    // Only the values of the wanted group are taken, in file order: quotes are stripped, outer
    // blanks trimmed and the "#" line skipped. Three media types raise the count from 15 to 18 and
    // stand before the separator.
    f.Write(String(L"[MediaColor]\nz=Teal\na=\"Plain\"\n[MediaType]\nb=Vellum\na=Plain\n# note\nzz = Card Stock \n"),
            wxConvUTF8);
  }
  types.clear();
  MediaTypeChoices(types, kInstance);
  ASSERT_EQ(types.size(), 18u);
  EXPECT_EQ(types[13], L"Vellum");
  EXPECT_EQ(types[14], L"Plain") << "duplicates of fixed names stay";
  EXPECT_EQ(types[15], L"Card Stock");
  MediaColorChoices(colours, kInstance);
  ASSERT_EQ(colours.size(), 14u);
  EXPECT_EQ(colours[10], L"Teal");
  EXPECT_EQ(colours[11], L"Plain");
  EXPECT_EQ(colours[13], L"Custom...");

  // The stacker needs the finisher.
  OutputBinChoices(bins, kInstance);
  EXPECT_EQ(bins.size(), 3u);
  bins.clear();
  // With the finisher at None the constraint bars the Stacker, and the remaining two trays keep
  // their order.
  Model().SetCurrentValue(L"*Finisher", L"None");
  OutputBinChoices(bins, kInstance);
  ASSERT_EQ(bins.size(), 2u);
  EXPECT_EQ(bins[0], L"Top Tray");
  EXPECT_EQ(bins[1], L"Side Tray");
  PaperCatalogChoices(catalog, kInstance);
  std::vector<String> texts;
  Model().GetOptionDisplayTexts(L"*ZQPCMID", texts);
  EXPECT_EQ(catalog.size(), texts.size());
}

TEST(MappingChoiceFiles, MissingFileOrGroupAddsNothing) {
  EXPECT_TRUE(ReadConfigGroupValues(L"/nonexistent/spdcustomentry.txt", L"MediaType").empty());
  EXPECT_TRUE(ReadConfigGroupValues(L"", L"MediaType").empty());
  wxArrayString types;
  MediaTypeChoices(types, 9);  // no session in that slot
  // Without a session there is no description to ask for "Letterhead", so the list is one shorter
  // than the 15 above.
  EXPECT_EQ(types.size(), 14u);
}


// The page and sheet range control's job-state table.
TEST(PageSheetsRangeRules, JobStateOpensModes) {
  // An empty value gives 0 or 1 depending on the host. Otherwise a value equal to the default
  // gives 1 whatever its case, and a different one gives 2.
  EXPECT_EQ(qvmm::RangeOptionState(L"", L"1UP", kHostOPD), 0);
  EXPECT_EQ(qvmm::RangeOptionState(L"", L"1UP", kHostDW), 1);
  EXPECT_EQ(qvmm::RangeOptionState(L"", L"False", kHostServerPresetExplicit), 1);
  EXPECT_EQ(qvmm::RangeOptionState(L"1up", L"1UP", kHostOPD), 1);
  EXPECT_EQ(qvmm::RangeOptionState(L"2UP", L"1UP", kHostDW), 2);
  // Variable data closes both modes, even for an imposed job. Otherwise imposition, or more than
  // one page up or booklet, opens sheets; plain 1 and 1 opens pages. A 0 in either count opens
  // neither.
  const struct {
    bool vdp, imposed;
    int nup, booklet;
    bool pages, sheets;
  } cases[] = {{true, false, 1, 1, false, false},  {true, true, 2, 2, false, false},
               {false, false, 2, 1, false, true},  {false, false, 1, 2, false, true},
               {false, true, 1, 1, false, true},   {false, false, 1, 1, true, false},
               {false, false, 0, 1, false, false}, {false, false, 1, 0, false, false}};
  for (const auto& c : cases) {
    const qvmm::RangeModes m = qvmm::RangeModesOf(c.vdp, c.imposed, c.nup, c.booklet);
    EXPECT_EQ(m.pages, c.pages) << c.vdp << c.imposed << c.nup << c.booklet;
    EXPECT_EQ(m.sheets, c.sheets) << c.vdp << c.imposed << c.nup << c.booklet;
  }
}

}  // namespace
