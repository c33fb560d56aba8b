/*
 * Drives the book trim calculator at two levels: through a handle that each test creates and
 * frees, and through the BookTrimCalculator facade, which holds one open job at a time. Both
 * levels read the shared option and limit tables, so a test writes its options first and lets the
 * first operation on the handle or the facade's Open pick them up. Results come back as return
 * codes, as values read by number, and as entries in a change list that outlives a single call.
 * Several tests also look into the handle's slots and size cache to see what was held back or
 * remembered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimState.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/BookTrimTables.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

namespace {

// The body width maximum reported while no paper width maximum has been given. The comparisons are
// exact to a few units in the last place, so the digits must stay as they are.
const double kUnlimited = 28346.456692913383;

// Every test starts from the built-in tables and leaves them so.
class BookTrim : public ::testing::Test {
 protected:
  // Creating the handle does not fix its limits yet: tests set options or edit the limit table
  // after this and still see them take effect at the first operation on h.
  void SetUp() override { ASSERT_EQ(BookTrimCreate(nullptr, nullptr, 0, &h), kBookTrimOk); }
  void TearDown() override { BookTrimFree(h); }
  // Sets an option before the calculator loads its limits.
  static void Option(const char* name, const char* value) {
    // The value is stored together with hasValue. A misspelt name ends in a failure instead of a
    // test that quietly runs on the built-in limits.
    for (int i = 0; i < kBookOptionCount; ++i) {
      if (std::string(GetBookOptionTable()[i].name) != name) continue;
      GetBookOptionTable()[i].value = value;
      GetBookOptionTable()[i].hasValue = true;
      return;
    }
    // FAIL returns from this helper only, so the calling test still runs on with its remaining
    // steps.
    FAIL() << name;
  }
  // Passes all entries in one call, as parallel arrays of numbers and values. How entries are
  // grouped matters: a head trim given alone can move the foot, while a head trim given with
  // another entry does not.
  void Params(std::initializer_list<std::pair<int32_t, double>> entries) {
    std::vector<int32_t> n;
    std::vector<double> v;
    for (const auto& e : entries) {
      n.push_back(e.first);
      v.push_back(e.second);
    }
    ASSERT_EQ(BookTrimSetParameters(h, n.data(), v.data(), static_cast<int>(n.size()), changes), kBookTrimOk);
  }
  // Returns the first entry with that number, or null when it was not reported. The pointer leads
  // into changes, so it must not be kept across a call that alters the list.
  const TrimChange* Find(int32_t number) const {
    for (const TrimChange& c : changes)
      if (c.number == number) return &c;
    return nullptr;
  }
  // Paper limits that lie below the reporting ceiling.
  static void PaperLimits() {
    Option("ZQBookBodyPaperWidthMin", "100");
    Option("ZQBookBodyPaperWidthMax", "1000");
    Option("ZQBookBodyPaperHeightMin", "100");
    Option("ZQBookBodyPaperHeightMax", "1500");
    Option("ZQBookCoverPaperWidthMin", "100");
    Option("ZQBookCoverPaperWidthMax", "1200");
    Option("ZQBookCoverPaperHeightMin", "100");
    Option("ZQBookCoverPaperHeightMax", "3000");
  }

  BookTrimHandle h = nullptr;
  // Shared by all calls of a test. Entries of earlier calls may still be in it, so a test that
  // asks what one call reported clears it first.
  TrimChangeList changes;
  // As a member it is built before SetUp creates the handle and destroyed after TearDown has freed
  // it, so the tables are reset while no handle of the fixture exists.
  zqtest::BookTrimTablesKept m_tables;
};

}  // namespace

TEST_F(BookTrim, StartsFromTheBuiltInLimits) {
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimFinishWidth), 792);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimFinishHeight), 612);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimHead), 14);  // trims start at their minimums
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimSpine), 36);
  // Limits are read with the same numbers as the parameters, shifted by blocks of 18: block 3
  // holds the minimum, block 4 the default and block 5 the maximum.
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, 18 * 3 + kTrimBodyWidth), 0);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, 18 * 5 + kTrimBodyWidth), kUnlimited);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, 18 * 5 + kTrimFace), 141.7);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, 18 * 3 + kTrimBodyShiftH), -792);  // built-in shift gives (-792, -792, 792)
  // A number outside the range answers -1.0 at either end, while a missing handle answers 6.0, so
  // the two cases can be told apart.
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, 128), -1.0);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, -1), -1.0);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(nullptr, 0), 6.0);
  EXPECT_EQ(BookTrimSetMode(nullptr, 1), kBookTrimNoHandle);
  EXPECT_EQ(BookTrimSetTrimType(nullptr, 1, changes), kBookTrimNoHandle);
  // Left unset on purpose of the check below: even without a handle the call has to write the
  // upper width limit.
  double a, b, c, d;
  BookTrimGetFinishRatioLimits(nullptr, a, b, c, d);
  EXPECT_EQ(b, 99999.99);
}

TEST_F(BookTrim, RefusedLimitTripleFailsEveryOperation) {
  // A default below the minimum is still taken while it is not above the maximum.
  GetBookLimitTable()[4] = BookLimitEntry{"", 14, 10, 141.7, 1};
  // A second handle is used here so that h runs its first operation only after the refused triple
  // is in the table.
  BookTrimHandle ok = nullptr;
  BookTrimCreate(nullptr, nullptr, 0, &ok);
  EXPECT_EQ(BookTrimSetMode(ok, 2), kBookTrimOk);
  BookTrimFree(ok);

  // The numbers are minimum 14, default 10 and maximum 5. The default now exceeds the maximum,
  // which refuses the triple; with 141.7 as maximum the same default passed.
  GetBookLimitTable()[4] = BookLimitEntry{"", 14, 10, 5, 1};
  EXPECT_EQ(BookTrimSetMode(h, 2), kBookTrimLimitRefused);
  EXPECT_EQ(BookTrimSetTrimType(h, 1, changes), kBookTrimLimitRefused);
  // Reading a value has no return code for the refusal, so it shows as -1.0, the same answer as
  // for a number out of range.
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, 0), -1.0);
  double w = 600, ht = 800;
  EXPECT_FALSE(BookTrimCheckSize(h, nullptr, kTrimBodySide, w, ht, 1, nullptr));
  Params({{kTrimHead, 20}});  // still 0, nothing done
  EXPECT_TRUE(changes.empty());
}

TEST_F(BookTrim, EqualHeadAndFootFollowTheHead) {
  // The option text carries its own quotation marks and still counts as true. The foot entry of 30
  // gives way to the head's 20.
  Option("ZQBookEqualHeadFoot", "\"True\"");
  Params({{kTrimHead, 20}, {kTrimFoot, 30}});
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimHead), 20);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimFoot), 20);
}

TEST_F(BookTrim, CheckSizeTable) {
  Option("ZQBookBodyPaperWidthMin", "200");
  Option("ZQBookBodyPaperWidthMax", "800");
  Option("ZQBookBodyPaperHeightMin", "200");
  Option("ZQBookBodyPaperHeightMax", "1200");
  Option("ZQBookOrientSupport", "BookSEF");  // the height must exceed the width
  Option("ZQBookHWRatioMin", "0.5");
  // Each row gives the input, the verdict, the reason code and the lengths afterwards. The rows
  // show reason 1 for the height/width ratio, 2 for the orientation and 3 for the paper limits.
  // Orientation 1 takes the smaller length as the width and 0 the larger: 700x1000 passes with 1,
  // but with 0 it is 1000 wide against a maximum of 800 and fails with 3.
  struct Case {
    const wchar_t* name;
    wchar_t side;
    double w, h;
    uint8_t orientation;
    bool ok;
    int32_t reason;
    double outW, outH;
  } cases[] = {
      {nullptr, L'm', 700, 1000, 1, true, 0, 700, 1000},
      {nullptr, L'm', 801, 1000, 1, true, 0, 801, 1000},   // within 1.414 of the maximum
      {nullptr, L'm', 802, 1000, 1, false, 3, 802, 1000},  // two points above
      {nullptr, L'm', 1000, 700, 1, true, 0, 1000, 700},   // rotated: the smaller is the width
      {nullptr, L'm', 700, 1000, 0, false, 3, 700, 1000},  // 1000 wide is too wide
      {nullptr, L'm', 300, 1000, 1, false, 1, 300, 1000},  // ratio 0.30 below 0.50
      {nullptr, L'm', 600, 600, 1, true, 0, 600, 600},     // equal lengths pass the orientation
      {L"A4", L'm', 842, 595, 1, true, 0, 841.88976377952758, 595.27559055118104},
      {L"A4R", L'm', 842, 595, 1, true, 0, 841.88976377952758, 595.27559055118104},
      // The cover's default orientation (1) wants the height above the width.
      {nullptr, L'n', 800, 1000, 0, false, 2, 800, 1000},
      {nullptr, L'n', 800, 1000, 1, true, 0, 800, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.name ? "named " : "") << c.w << "x" << c.h << " o" << int(c.orientation));
    // The lengths go in by reference and a known name replaces them with its exact size, so each
    // case works on copies.
    double w = c.w, ht = c.h;
    // Starts at a value no case expects, so a reason of 0 proves that the call wrote it.
    int32_t reason = -1;
    EXPECT_EQ(BookTrimCheckSize(h, c.name, c.side, w, ht, c.orientation, &reason), c.ok);
    EXPECT_EQ(reason, c.reason);
    EXPECT_NEAR(w, c.outW, 1e-6);
    EXPECT_NEAR(ht, c.outH, 1e-6);
  }
  double w = 802, ht = 1000;
  EXPECT_FALSE(BookTrimCheckSize(h, nullptr, L'm', w, ht, 1, nullptr));  // no reason asked
  // The named cases left their size in the cache. The count comes first because the lookup with []
  // on the next line would itself insert a missing entry.
  EXPECT_EQ(h->bodyCache.count(L"A4"), 1u);
  EXPECT_TRUE(h->bodyCache[L"A4"].present);
}

TEST(PageSizeNames, ResolveTable) {
  BookTrimHandle h = nullptr;
  ASSERT_EQ(BookTrimCreate(nullptr, nullptr, 0, &h), kBookTrimOk);
  // A4 in points, 72 to the inch: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 = 841.89.
  const double a4w = 595.27559055118104, a4h = 841.88976377952758;
  // A name's exact size replaces the given one only when both lengths are close: Letter turns
  // 611x793 into 612x792, while A4 leaves 600x842 alone because 600 is almost 5 points off. The
  // given order of the lengths is kept. lookedUp tells whether the table was consulted, not
  // whether it matched: Unknown is looked up and keeps 100x100, whereas a pair of numbers, a
  // custom size name or an empty name skips the table.
  struct Case {
    const wchar_t* name;
    double w, h;
    bool lookedUp;
    double outW, outH;
  } cases[] = {
      {L"A4", 595, 842, true, a4w, a4h},
      {L"A4", 842, 595, true, a4h, a4w},
      {L"A4R", 842, 595, true, a4h, a4w},
      {L"A4.IMG-AREA.FullBleed", 595, 842, true, a4w, a4h},
      {L"A4R.IMG-AREA.FullBleed", 842, 595, true, 842, 595},
      {L"A4", 600, 842, true, 600, 842},
      {L"200 300", 200, 300, false, 200, 300},
      {L"CustomPageSize0", 200, 300, false, 200, 300},
      {L"", 200, 300, false, 200, 300},
      {L"10x14", 1008, 720, true, 1008, 720},
      {L"USGovR", 756, 576, true, 756, 576},
      {L"FanFoldGermanLegal", 612, 937, true, 612, 937},
      {L"B4ISO", 708.7, 1000.6, true, 708.66141732283461, 1000.6299212598425},
      {L"Letter", 611, 793, true, 612, 792},
      {L"SRA3", 907, 1276, true, 907.08661417322833, 1275.5905511811025},
      {L"C10", 79, 113, true, 79.370078740157481, 113.38582677165354},
      {L"Unknown", 100, 100, true, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.w << "x" << c.h);
    double w = c.w, ht = c.h;
    // Preset to the opposite of the expected answer, so a call that leaves it unwritten fails.
    bool lookedUp = !c.lookedUp;
    ResolvePageSizeName(h, L'm', c.name, w, ht, 1, lookedUp);
    EXPECT_EQ(lookedUp, c.lookedUp);
    EXPECT_NEAR(w, c.outW, 1e-6);
    EXPECT_NEAR(ht, c.outH, 1e-6);
  }
  EXPECT_EQ(GetPageSizeRowCount(), 90);
  // Empty, null and non-numeric text all give 0, so a caller cannot tell them from a real zero.
  EXPECT_DOUBLE_EQ(ParseDecimalTextA("12.5"), 12.5);
  EXPECT_DOUBLE_EQ(ParseDecimalTextA(""), 0);
  EXPECT_DOUBLE_EQ(ParseDecimalTextA(nullptr), 0);
  EXPECT_DOUBLE_EQ(ParseDecimalTextA("x"), 0);
  BookTrimFree(h);
}

TEST_F(BookTrim, SetSizeKeepsEarlierParameterEntriesOnly) {
  // The fields are number, lower, value and upper. Setting a size keeps the entry numbered 5 and
  // drops 113, one of the body limits that the calculator reports itself.
  changes = {TrimChange{5, 1, 2, 3}, TrimChange{113, 4, 5, 6}};
  double w = 600, ht = 800;
  ASSERT_EQ(BookTrimSetSize(h, kTrimBodySide, L"CustomPageSize0", w, ht, 1, changes), kBookTrimOk);
  ASSERT_NE(Find(5), nullptr);
  EXPECT_EQ(Find(5)->value, 2);
  EXPECT_EQ(Find(113), nullptr);
  EXPECT_TRUE(h->bodyCache.empty());
  String name;
  double nw = 0, nh = 0;
  BookTrimGetSizeName(h, kTrimBodySide, nw, nh, name);
  EXPECT_EQ(name, L"CustomPageSize0");
  EXPECT_EQ(nw, 600);
  EXPECT_EQ(nh, 800);
  // Without a handle the list is emptied too, including the entry kept above.
  EXPECT_EQ(BookTrimSetSize(nullptr, kTrimBodySide, nullptr, w, ht, 1, changes), kBookTrimNoHandle);
  EXPECT_TRUE(changes.empty());
}

TEST_F(BookTrim, UntrimmedTypeReportsZeroTrimsAndTheBodyWidth) {
  PaperLimits();
  Params({{kTrimHead, 20}, {kTrimFace, 20}, {kTrimFoot, 20}, {kTrimFinishWidth, 500}, {kTrimFinishHeight, 700}});
  changes.clear();
  double w = 600, ht = 800;
  ASSERT_EQ(BookTrimSetSize(h, kTrimBodySide, nullptr, w, ht, 1, changes), kBookTrimOk);
  // Cleared so that the entries checked below can only come from the change of trim type.
  changes.clear();
  ASSERT_EQ(BookTrimSetTrimType(h, 0, changes), kBookTrimOk);
  for (int32_t n : {kTrimHead, kTrimFace, kTrimFoot}) {
    ASSERT_NE(Find(n), nullptr) << n;
    EXPECT_EQ(Find(n)->lower, 0);
    EXPECT_EQ(Find(n)->value, 0);
    EXPECT_EQ(Find(n)->upper, 0);
  }
  ASSERT_NE(Find(kTrimFinishWidth), nullptr);
  // Untrimmed, the finished size is the body size: 600 wide and 800 high instead of the 500x700
  // given before, with the upper limit taken from the paper width maximum of 1000.
  EXPECT_EQ(Find(kTrimFinishWidth)->lower, 0);
  EXPECT_EQ(Find(kTrimFinishWidth)->value, 600);
  EXPECT_EQ(Find(kTrimFinishWidth)->upper, 1000);
  EXPECT_EQ(BookTrimGetValue(h, kTrimFinishHeight), 800);
}

TEST_F(BookTrim, FaceTrimOnlyRestoresHeadAndFoot) {
  Option("ZQBookPBType", "CoverAndBodyTrim");
  double w = 640, ht = 900;
  ASSERT_EQ(BookTrimSetSize(h, kTrimBodySide, nullptr, w, ht, 1, changes), kBookTrimOk);
  ASSERT_EQ(BookTrimSetTrimType(h, 1, changes), kBookTrimOk);
  // The switch sets head and foot to 0 but the calculator remembers these two values, and turning
  // it off brings back 20 and 25.
  Params({{kTrimHead, 20}, {kTrimFoot, 25}});
  Params({{kTrimFaceOnlySwitch, 1}});
  EXPECT_EQ(BookTrimGetValue(h, kTrimHead), 0);
  EXPECT_EQ(BookTrimGetValue(h, kTrimFoot), 0);
  Params({{kTrimFaceOnlySwitch, 0}});
  EXPECT_EQ(BookTrimGetValue(h, kTrimHead), 20);
  EXPECT_EQ(BookTrimGetValue(h, kTrimFoot), 25);
}

TEST_F(BookTrim, TrimShiftMovesTheFootAgainstASingleHeadEntry) {
  Option("ZQBookPBType", "CoverAndBodyTrim");
  Params({{kTrimShiftSwitch, 1}});
  // The foot moves by the same amount in the other direction: the head goes from 14 to 17, so the
  // foot goes from 14 to 14 - 3 = 11.
  Params({{kTrimHead, 17}});
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimHead), 17);
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimFoot), 11);
  Params({{kTrimHead, 20}, {kTrimFace, 15}});  // two entries: the foot stays
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimFoot), 11);
}

TEST_F(BookTrim, FaceChangeWaitsUntilTheFaceWasGiven) {
  auto slotOf = [&](int n) { return h->slots[n].present; };
  TrimChangeList merged = {TrimChange{kTrimFace, 14, 20, 30}};
  // Merging puts the face change into its slot, and the recompute leaves it there unreported. Once
  // the face is given as a parameter, the change comes out.
  BookTrimMergeChanges(h, merged, true);
  BookTrimRecompute(h, changes);
  EXPECT_EQ(Find(kTrimFace), nullptr);
  EXPECT_TRUE(slotOf(kTrimFace));
  Params({{kTrimFace, 22}});
  EXPECT_NE(Find(kTrimFace), nullptr);
}

TEST_F(BookTrim, SwitchedSidesSpineAndRatioLimits) {
  PaperLimits();
  Option("ZQBookPBType", "CoverAndBodyTrim");
  Option("ZQBookHWRatioMin", "0.5");
  Option("ZQBookHWRatioMax", "1.5");
  double w = 640, ht = 900;
  ASSERT_EQ(BookTrimSetSize(h, kTrimBodySide, nullptr, w, ht, 1, changes), kBookTrimOk);
  ASSERT_EQ(BookTrimSetTrimType(h, 1, changes), kBookTrimOk);
  // Trim by value: the finished size follows from the paper and the trims.
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimFinishWidth), 640 - 14 - 14);
  // Head and foot come off the 640 side and the face off the 900 side, giving 612x886. Raising the
  // head to 30 below gives 640 - 30 - 14 = 596.
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimFinishHeight), 900 - 14);
  Params({{kTrimFinishWidth, 500}});  // a finish width alone changes nothing else
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimHead), 14);
  Params({{kTrimHead, 30}});
  EXPECT_DOUBLE_EQ(BookTrimGetValue(h, kTrimFinishWidth), 640 - 30 - 14);
  double wl, wh, hl, hh;
  BookTrimGetFinishRatioLimits(h, wl, wh, hl, hh);
  EXPECT_LE(wl, wh);
  EXPECT_LE(hl, hh);
  TrimLimit wr, hr;
  double sw = 0, sh = 0;
  BookTrimGetSizeLimits(h, kTrimCoverSide, wr, sw, hr, sh);
  EXPECT_DOUBLE_EQ(sw, 640);
  // The cover wraps around the book, so its height is two body heights plus the spine: 2 * 900 +
  // 36 = 1836. Its width can be no less than the body's 640.
  EXPECT_DOUBLE_EQ(sh, 2 * 900 + 36);
  EXPECT_EQ(wr.minimum, 640);
}

TEST_F(BookTrim, FacadeTranslatesAndAnswersWhileClosed) {
  EXPECT_EQ(BookTrimCalculator::SetTrimType(1, changes), kBookTrimClosed);
  EXPECT_EQ(BookTrimCalculator::SetMode(1, changes), kBookTrimClosed);
  EXPECT_EQ(BookTrimCalculator::SetSwitch120(true, changes), kBookTrimClosed);
  EXPECT_EQ(BookTrimCalculator::GetValue(0), -1.0);
  double w = 600, ht = 800;
  EXPECT_FALSE(BookTrimCalculator::CheckValue(L'm', nullptr, w, ht, 1, nullptr));
  EXPECT_EQ(BookTrimCalculator::SetValue(L'm', nullptr, w, ht, 1, changes), kBookTrimClosed);
  // Filled beforehand to show that a closed calculator empties the name rather than leaving the
  // caller's old text.
  String name = L"stale";
  BookTrimCalculator::GetSizeName(L'n', w, ht, name);
  EXPECT_EQ(name, L"");

  // Names are matched with their case, and an unmatched one falls back to 0, the untrimmed type.
  const std::pair<const wchar_t*, uint32_t> types[] = {
      {L"TrimByValue", 1}, {L"TrimByFinish", 2}, {L"MinTrim", 3}, {L"mintrim", 0}, {L"", 0}};
  for (const auto& t : types) EXPECT_EQ(BookTrimCalculator::TrimTypeFromName(t.first), t.second) << t.first;
  for (int32_t n : {0, 1, 2, 4, 9, 10})
    EXPECT_EQ(BookTrimCalculator::ParameterIdFromKey(BookTrimCalculator::KeyFromParameterId(n)), n);
  // The two directions do not mirror each other for every number: 3 has no key, and the keys below
  // give 108. The lower-case key gets that answer too, since case counts.
  EXPECT_EQ(BookTrimCalculator::KeyFromParameterId(12), L"*ZQBookBodyShiftV");
  EXPECT_EQ(BookTrimCalculator::KeyFromParameterId(3), L"");
  EXPECT_EQ(BookTrimCalculator::ParameterIdFromKey(L"*ZQBookBodyShiftH"), 108);
  EXPECT_EQ(BookTrimCalculator::ParameterIdFromKey(L"*zqbookheadtrimvalue"), 108);
}

TEST_F(BookTrim, FacadeLoadsTablesFromTheModelOnce) {
  auto m = zqtest::MakeModel();
  m->AddControlToGroup(StringPair("KDLayout", "Layout"), false);
  // The control holds whole numbers; with one decimal place 140 and 1417 become limits of 14.0 and
  // 141.7.
  ZQValueControl* head = zqtest::AddValue(*m, "*ZQBookHeadTrimValue", "KDLayout", 140, 1417);
  ASSERT_NE(head, nullptr);
  head->SetDecimalPlaces(1);
  head->SetPPDDefault(L"18", L"");
  // The model's keys start with an asterisk, while the names in the calculator's tables do not.
  m->m_szZQSpecialOptions.push_back(StringPair(L"*ZQBookOrientSupport", L"BookSEF"));
  m->m_szZQSpecialOptions.push_back(StringPair(L"*ZQBookBodyPaperWidthMin", L"100"));
  m->m_szZQSpecialOptions.push_back(StringPair(L"*ZQBookBodyPaperWidthMax", L"700"));

  ASSERT_TRUE(BookTrimCalculator::Open(3, m.get()));
  EXPECT_EQ(BookTrimCalculator::GetSession(), 3);
  EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(18 * 3 + kTrimHead), 14);
  EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(18 * 5 + kTrimHead), 141.7);
  EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(18 * 4 + kTrimHead), 18);
  EXPECT_EQ(GetBookLimitTable()[5].keyName, "ZQBookHeadTrimValue");
  EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(18 * 5 + kTrimBodyWidth), 700);

  // A body size in the wrong orientation is refused and not stored.
  double w = 600, ht = 500;
  EXPECT_EQ(BookTrimCalculator::SetValue(L'm', L"Mine", w, ht, 0, changes), kBookTrimBodySizeRefused);
  EXPECT_EQ(BookTrimCalculator::GetBodySizeName(), L"");
  w = 500;
  ht = 600;
  EXPECT_EQ(BookTrimCalculator::SetValue(L'm', L"Mine", w, ht, 1, changes), kBookTrimOk);
  EXPECT_EQ(BookTrimCalculator::GetBodySizeName(), L"Mine");
  String name;
  // No cover size has been set, so this is the cover the calculator starts with.
  BookTrimCalculator::GetSizeName(L'n', w, ht, name);
  EXPECT_EQ(name, L"A3.IMG-AREA.FullBleed");
  EXPECT_EQ(ht, 1191);
  BookTrimCalculator::Close();
  EXPECT_FALSE(BookTrimCalculator::IsOpen());

  // A second job before the reset keeps the first job's values.
  auto other = zqtest::MakeModel();
  ASSERT_TRUE(BookTrimCalculator::Open(4, other.get()));
  EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(18 * 5 + kTrimBodyWidth), 700);
  BookTrimCalculator::Close();
  // Closing alone keeps the loaded tables; the reset lets the next open load again. It frees the
  // paper maximum but leaves the numbers in the limit rows, which is why the fixture's guard
  // copies those rows and puts them back.
  ResetBookTrimTables();
  ASSERT_TRUE(BookTrimCalculator::Open(5, other.get()));
  EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(18 * 5 + kTrimBodyWidth), kUnlimited);
  EXPECT_DOUBLE_EQ(BookTrimCalculator::GetValue(18 * 5 + kTrimHead), 141.7);  // numbers stay as last loaded
}

TEST_F(BookTrim, CoverBeforeBodyRecordsNoCoverLimits) {
  PaperLimits();
  Option("ZQBookPBType", "CoverAndBodyTrim");
  for (uint32_t type : {0u, 1u, 3u}) {
    // A new handle for each trim type, so no body size from an earlier round can supply cover
    // limits.
    BookTrimHandle calc = nullptr;
    ASSERT_EQ(BookTrimCreate(nullptr, nullptr, 0, &calc), kBookTrimOk);
    TrimChangeList out;
    ASSERT_EQ(BookTrimSetTrimType(calc, type, out), kBookTrimOk);
    double w = 900, ht = 1400;
    ASSERT_EQ(BookTrimSetSize(calc, kTrimCoverSide, nullptr, w, ht, 1, out), kBookTrimOk);
    EXPECT_FALSE(calc->slots[13].present) << type;
    EXPECT_FALSE(calc->slots[14].present) << type;
    for (const TrimChange& c : out) EXPECT_LT(c.number, 115) << type;
    BookTrimFree(calc);
  }
}

TEST_F(BookTrim, FirstFinishReportHoldsBackTheBodyLimits) {
  PaperLimits();
  Option("ZQBookPBType", "CoverAndBodyTrim");
  double w = 640, ht = 900;
  ASSERT_EQ(BookTrimSetSize(h, kTrimBodySide, nullptr, w, ht, 1, changes), kBookTrimOk);
  // Cleared so that a missing 113 speaks for the change of trim type alone.
  changes.clear();
  ASSERT_EQ(BookTrimSetTrimType(h, 2, changes), kBookTrimOk);
  EXPECT_EQ(Find(113), nullptr);  // the finish size was never reported
  Params({{kTrimFinishWidth, 600}});
  EXPECT_NE(Find(kTrimFinishWidth), nullptr);
  changes.clear();
  Params({{kTrimFinishHeight, 880}});  // the height is reported for the first time in this flush
  EXPECT_NE(Find(kTrimFinishHeight), nullptr);
  EXPECT_EQ(Find(113), nullptr);
  // The body limits are not lost: they wait in the slot until a flush that no longer reports a
  // finish length for the first time.
  EXPECT_TRUE(h->slots[11].present);
  changes.clear();
  BookTrimRecompute(h, changes);  // the next flush emits them
  EXPECT_NE(Find(113), nullptr);
  EXPECT_NE(Find(114), nullptr);
}

TEST_F(BookTrim, BodySizeInEitherOrientationStoresTheLargerWidth) {
  // With orientation 0 the larger length becomes the width, so both orders end as 800x600.
  for (auto size : {std::make_pair(600.0, 800.0), std::make_pair(800.0, 600.0)}) {
    double w = size.first, ht = size.second;
    ASSERT_EQ(BookTrimSetSize(h, kTrimBodySide, nullptr, w, ht, 0, changes), kBookTrimOk);
    EXPECT_EQ(BookTrimGetValue(h, kTrimBodyWidth), 800);
    EXPECT_EQ(BookTrimGetValue(h, kTrimBodyHeight), 600);
  }
}

TEST_F(BookTrim, FacadeFlagAndCoverSizeOnlyWhileOpen) {
  PaperLimits();
  // SetFlag answers with the flag it was given, even while closed, so only GetFlag shows whether
  // it was stored.
  EXPECT_TRUE(BookTrimCalculator::SetFlag(true));
  EXPECT_FALSE(BookTrimCalculator::GetFlag());
  EXPECT_EQ(BookTrimCalculator::GetSizeList(109), nullptr);
  BookTrimCalculator::ApplySize(L"612 792", false, 0, 0, 0, changes);
  EXPECT_EQ(BookTrimCalculator::GetCoverSizeName(), L"");

  ASSERT_TRUE(BookTrimCalculator::Open(1, nullptr));
  EXPECT_EQ(BookTrimCalculator::GetSizeList(109), &BookTrimCalculator::GetBodySizes());
  EXPECT_EQ(BookTrimCalculator::GetSizeList(110), &BookTrimCalculator::GetCoverSizes());
  EXPECT_FALSE(BookTrimCalculator::SetFlag(false));
  EXPECT_FALSE(BookTrimCalculator::GetFlag());
  EXPECT_TRUE(BookTrimCalculator::SetFlag(true));
  EXPECT_TRUE(BookTrimCalculator::GetFlag());

  // A text is accepted when it names an entry of the cover size list or spells out two numbers.
  // This one does neither and leaves the cover unset.
  BookTrimCalculator::ApplySize(L"no size", false, 0, 0, 0, changes);
  EXPECT_EQ(BookTrimCalculator::GetCoverSizeName(), L"");
  BookTrimCalculator::GetCoverSizes().push_back(TrimSize{L"Tabloid", 792, 1224});
  BookTrimCalculator::ApplySize(L"Tabloid", false, 0, 0, 0, changes);
  EXPECT_EQ(BookTrimCalculator::GetCoverSizeName(), L"Tabloid");
  BookTrimCalculator::ApplySize(L"700 1000", false, 0, 0, 0, changes);
  EXPECT_EQ(BookTrimCalculator::GetCoverSizeName(), L"700 1000");
  BookTrimCalculator::Close();
  // Closing drops the flag, so the next job does not inherit it.
  EXPECT_FALSE(BookTrimCalculator::GetFlag());
  ResetBookTrimTables();
}
