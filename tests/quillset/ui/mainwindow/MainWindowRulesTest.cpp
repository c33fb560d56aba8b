// The main window's window-free rules: tables of cases.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>
#include <unistd.h>
#include <wx/datetime.h>
#include <wx/filename.h>

#include "framework/DialogResult.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "tests/support/TestEnv.h"

using namespace qvmain;

namespace {
// Checks the main window's decision functions by feeding them literal inputs and comparing what
// they return with literal answers. Most tests loop over a local array of cases and stream the
// case's input into the failure message, so that a failing row can be found. Strings pass through
// U, which copies them into an owned UTF-8 std::string that gtest can compare with narrow literals
// and print. Tests that replace the usage hook, the launcher or QV_CONFIG_DIR keep the previous
// value and put it back, because that state outlives a single test. The tests that need files or
// settings work in a temporary folder.
std::string U(const String& s) { return std::string(s.utf8_str()); }
}  // namespace

// The ids are compared as a vector, so the order of the tabs counts as well as their presence. The
// list starts with 2500 for each kind here; a second tab, where there is one, is 2515 for the
// driver and 2509 for the others.
TEST(MainWindowRules, FixedTabsByHostKind) {
  struct Case {
    int32_t kind;
    std::vector<int32_t> ids;
  } cases[] = {{kHostDriver, {2500, 2515}}, {kHostDorAZ, {2500}}, {kHostVKR, {2500}},
               {kHostVP, {2500, 2509}},     {kHostOPD, {2500, 2509}}, {kHostDW, {2500, 2509}}};
  for (const Case& c : cases) {
    std::vector<int32_t> ids;
    for (const FixedTab& t : FixedTabsForKind(c.kind)) ids.push_back(t.iconId);
    EXPECT_EQ(ids, c.ids) << "kind " << c.kind;
    // The leading tab must carry the first flag even where it is the only one, as for kHostDorAZ
    // and kHostVKR.
    EXPECT_TRUE(FixedTabsForKind(c.kind)[0].first);
  }
}

TEST(MainWindowRules, SkinIconNamesAndTheirExceptions) {
  struct Case {
    int32_t id;
    // State 2 adds "_selected", 3 adds "_over" and 4 adds both; 0 gives the same plain name as 1.
    // Some ids bend this: 2506 has no "_selected_over" and falls back to "_selected" in state 4,
    // 2517 and 2518 keep the plain name, and 2520 uses "_selected" for 2, 3 and 4. Ids 2512 and -1
    // get the default icon, with the suffix still applied.
    int state;
    const char* file;
  } cases[] = {{2500, 1, "basic_16.png"},
               {2500, 2, "basic_16_selected.png"},
               {2500, 3, "basic_16_over.png"},
               {2500, 4, "basic_16_selected_over.png"},
               {2500, 0, "basic_16.png"},
               {2506, 4, "finishing_16_selected.png"},
               {2506, 3, "finishing_16_over.png"},
               {2517, 2, "collapse_16.png"},
               {2518, 4, "expand_16.png"},
               {2520, 3, "preferences_16_selected.png"},
               {2520, 4, "preferences_16_selected.png"},
               {2520, 2, "preferences_16_selected.png"},
               {2516, 1, "speciality_16.png"},
               {2512, 1, "defaulticon_16.png"},
               {-1, 2, "defaulticon_16_selected.png"}};
  for (const Case& c : cases) EXPECT_EQ(U(TabIconFileName(c.id, c.state)), c.file) << c.id << "/" << c.state;
  EXPECT_EQ(U(SkinIconPath(L"/opt/qv", L"basic_16.png")), "/opt/qv/Resources/skins/default/basic_16.png");
}

TEST(MainWindowRules, AltLetterPicksTheToolThatHasTheLetter) {
  // Tools 0 (Q), 3 (S), 5 (T): Alt+S is tool 3, not the second entry's position.
  MnemonicTable table;
  table.Add(L'Q', 0);
  // A tool without a letter leaves no entry, so four calls to Add give the three entries counted
  // below.
  table.Add(0, 1);
  table.Add(L's', 3);
  table.Add(L'T', 5);
  // Letters match in either case: Q was added in upper case and is found in lower case, and the s
  // of tool 3 the other way round.
  EXPECT_EQ(table.Find(L'q'), 0);
  EXPECT_EQ(table.Find(L'S'), 3);
  EXPECT_EQ(table.Find(L't'), 5);
  // The miss has to be -1, because 0 is a real tool index.
  EXPECT_EQ(table.Find(L'X'), -1);
  EXPECT_EQ(table.Entries().size(), 3u);
}

// Each letter is announced once in a window: a tool whose letter another
// tool or a control outside the tools has takes the next free letter of its
// title, and none when its title has none left.
TEST(MainWindowRules, EachToolLetterIsTheWindowsOnlyOne) {
  MnemonicTable table;
  // Reserve takes a letter without tying it to a tool. H is therefore refused to later tools,
  // while Find still answers -1 for it and IsTaken is true for J.
  table.Reserve(L'h');  // Help
  table.Reserve(L'J');  // the header's Job
  // The order of these calls decides the outcome, since the first tool to ask for a free letter
  // keeps it. Tool 9 gets T here, so tools 7 and 2 can't have it.
  EXPECT_EQ(table.Assign(L'T', L"Tools", 9), L'T');
  // The search for a substitute starts at the beginning of the title, not after the taken letter:
  // S stands before the T of "Stamping" and is chosen.
  EXPECT_EQ(table.Assign(L'T', L"Stamping", 7), L'S') << "a description's letter yields to a fixed tab's";
  EXPECT_EQ(table.Assign(L'h', L"Hole", 4), L'O') << "reserved for Help";
  EXPECT_EQ(table.Assign(L'J', L"Job Info", 1), L'B') << "J reserved, O taken";
  // T belongs to tool 9 and O to tool 4, which uses up "Tot". The result 0 means the tool goes
  // without a letter.
  EXPECT_EQ(table.Assign(L'T', L"Tot", 2), 0) << "no free letter";
  // With no preferred letter the title alone is searched; the accented first letter is passed over
  // and M is the next one free.
  EXPECT_EQ(table.Assign(0, L"Émail", 3), L'M') << "only Latin letters";
  EXPECT_EQ(table.Find(L't'), 9);
  EXPECT_EQ(table.Find(L'S'), 7);
  EXPECT_EQ(table.Find(L'H'), -1);
  EXPECT_TRUE(table.IsTaken(L'j'));
}

TEST(MainWindowRules, TheLetterALabelMarks) {
  // A doubled ampersand is a literal one and marks nothing. In "A &&&B" the first two make that
  // literal and the third marks B. An ampersand at the very end has no letter after it, so the
  // answer is 0. The marked letter comes back in upper case, as "De&lete" shows.
  const std::pair<const wchar_t*, wchar_t> cases[] = {
      {L"De&lete", L'L'}, {L"&Help", L'H'}, {L"A && B", 0}, {L"A &&&B", L'B'}, {L"Copies:", 0}, {L"end&", 0}};
  for (const auto& [label, letter] : cases) EXPECT_EQ(MnemonicOf(label), letter) << U(label);
  EXPECT_TRUE(IsFixedTabGroup(L"KDTools"));
  EXPECT_FALSE(IsFixedTabGroup(L"KDStamping"));
}

TEST(MainWindowRules, FactoryLayersByKind) {
  struct Case {
    uint32_t kind;
    // For some kinds the key picks the control: kind 51 gives EditText, ServerPassword or
    // MakeReadyId depending on it, and kind 29 makes a control for its two mapping keys but none
    // for "*Other".
    const wchar_t* key;
    // The style the caller asks for, which the factory may change. Kind 3 passes 0x105 through,
    // while kind 2 drops the 0x4 bit and returns 0x101.
    long caller;
    // Turns the combos of kinds 3 and 67 into list boxes with style 0x501. For kind 33 it also
    // moves the work between layers: SizeName comes from layer 2, the list box from layer 1.
    bool summaryEdit;
    ControlFamily family;
    // The resulting style, often derived from the caller's. The check box of kind 5 turns 0x101
    // into 0x303 by adding 0x202, yet leaves 0x001 alone, so the extra bits depend on the 0x100
    // bit.
    long style;
    // 1 is the base layer and 2 the group layer, which is asked when the base has no control for
    // the kind and key; 0 goes with ControlFamily::None.
    int layer;
    // Set in a single row, the folder key of kind 51; the other keys of that kind leave it off.
    bool browse;
  } cases[] = {
      {3, L"*ZQDuplex", 0x101, false, ControlFamily::Combo, 0x101, 1, false},
      {3, L"*ZQDuplex", 0x105, false, ControlFamily::Combo, 0x105, 1, false},
      {3, L"*ZQDuplex", 0x101, true, ControlFamily::ListBox, 0x501, 1, false},
      {2, L"*ZQDuplex", 0x105, false, ControlFamily::Choice, 0x101, 1, false},
      {5, L"*Collate", 0x101, false, ControlFamily::CheckBox, 0x303, 1, false},
      {5, L"*Collate", 0x001, false, ControlFamily::CheckBox, 0x001, 1, false},
      {8, L"*num copies", 0x101, false, ControlFamily::Spin, 0x101, 1, false},
      {10, L"*W", 0x101, false, ControlFamily::UnitSize, 0x101, 1, false},
      {51, L"*ZQFolder", 0x101, false, ControlFamily::EditText, 0x101, 1, true},
      {51, L"*zqdspassword", 0x101, false, ControlFamily::ServerPassword, 0x101, 1, false},
      {11, L"*ZQDSPassword", 0x101, false, ControlFamily::ServerPassword, 0x101, 1, false},
      {51, L"*ZQMAKEREADYORDERID", 0x101, false, ControlFamily::MakeReadyId, 0x101, 1, false},
      {17, L"*PageSize", 0x105, false, ControlFamily::PageSize, 0x101, 1, false},
      {22, L"*ZQScale", 0x101, false, ControlFamily::Scale, 0x101, 1, false},
      {34, L"*ZQScale", 0x101, false, ControlFamily::Scale2, 0x101, 1, false},
      {24, L"*ZQNUpOption", 0x101, false, ControlFamily::NUp, 0x101, 1, false},
      {28, L"*ZQDocumentSize", 0x101, false, ControlFamily::DocumentSize, 0x1, 1, false},
      {67, L"*ZQPunch", 0x101, false, ControlFamily::ComboWithText, 0x101, 1, false},
      {67, L"*ZQPunch", 0x101, true, ControlFamily::ListBox, 0x501, 1, false},
      {12, L"*ZQPCMID", 0x101, false, ControlFamily::PaperCatalog, 0x101, 2, false},
      {70, L"*ZQPunchHoleType", 0x101, false, ControlFamily::PunchHoleType, 0x81, 2, false},
      {64, L"*Notes1", 0x101, false, ControlFamily::EditText, 0x10101, 1, false},
      {33, L"*ZQSizeName", 0x101, false, ControlFamily::SizeName, 0x101, 2, false},
      {33, L"*ZQSizeName", 0x101, true, ControlFamily::ListBox, 0x501, 1, false},
      {16, L"*ZQPageRange", 0x101, false, ControlFamily::PageRange, 0x103, 2, false},
      {6, L"*ZQMailboxNum", 0x101, false, ControlFamily::MailBoxNum, 0x501, 2, false},
      {29, L"*zquseSPDmediamapping", 0x101, false, ControlFamily::SpdMediaMapping, 0x101, 2, false},
      {29, L"*ZQUseSPDOutputMapping", 0x101, false, ControlFamily::SpdOutputTray, 0x101, 2, false},
      {15, L"*ZQSchedule", 0x101, false, ControlFamily::DateTime, 0x303, 2, false},
      {20, L"*ZQMarginTop", 0x101, true, ControlFamily::Margin, 0x8101, 2, false},
      {19, L"*ZQUseMaster", 0x105, false, ControlFamily::Preview, 0x101, 2, false},
      {27, L"*ZQEnhanceImage", 0x101, false, ControlFamily::EnhanceRange, 0x1, 1, false},
      {29, L"*Other", 0x101, false, ControlFamily::None, 0, 0, false},
      {31, L"*Other", 0x101, false, ControlFamily::None, 0, 0, false},
      {32, L"*ZQSlipSheetPaperCatalog", 0x105, false, ControlFamily::Radio, 0x105, 2, false},
      {1, L"*Any", 0x101, false, ControlFamily::None, 0, 0, false},
      {99, L"*Any", 0x101, false, ControlFamily::None, 0, 0, false},
  };
  for (const Case& c : cases) {
    const FactoryEntry e = FactoryEntryFor(c.kind, c.key, c.caller, c.summaryEdit);
    SCOPED_TRACE(std::to_string(c.kind) + " " + U(c.key));
    EXPECT_EQ(e.family, c.family);
    // When no control is made, only the family is compared, so the zeros in those rows are
    // placeholders and not expectations.
    if (c.family == ControlFamily::None) continue;
    EXPECT_EQ(e.style, c.style);
    EXPECT_EQ(e.layer, c.layer);
    EXPECT_EQ(e.browse, c.browse);
  }
  // These flags have no column in the table, so the kinds that set them are checked one at a time.
  EXPECT_TRUE(FactoryEntryFor(25, L"*K", 0x101, false).numericValue);
  EXPECT_TRUE(FactoryEntryFor(35, L"*K", 0x101, false).sorted);
  EXPECT_TRUE(FactoryEntryFor(68, L"*K", 0x101, false).sorted);
  // The group layer is not asked when the base layer made one.
  EXPECT_EQ(GroupFactoryEntry(3, L"*K", 0x101, false).family, ControlFamily::None);
}

// Each control goes to the column that is shorter so far, with a gap of 10 above every control but
// a column's first. In the tall-left case the left column is 100 high; the right one reaches 30,
// then 30 + 10 + 30 = 70, which is still shorter, so the fourth control goes right as well. A wide
// control closes the row, and both columns start afresh after it.
TEST(MainWindowRules, ColumnBalancing) {
  // Writes each place as row, column and "+" with the gap above. W replaces the column for a
  // control that takes the full width, and a leading "|" marks a gap before the row. "|20+0" thus
  // reads: gap before, row 2, column 0, nothing above.
  auto summary = [](const std::vector<ColumnPlace>& places) {
    std::string s;
    for (const ColumnPlace& p : places)
      s += (p.rowGapBefore ? "|" : "") + std::to_string(p.row) + (p.singleColumn ? "W" : std::to_string(p.column)) +
           "+" + std::to_string(p.gapAbove) + " ";
    return s;
  };
  // Narrow, 30 high: left, right, left, then right (the left is 22 taller).
  EXPECT_EQ(summary(BalanceColumns({{100, 30}, {100, 30}, {100, 30}, {100, 30}}, 232, 18)),
            "00+0 01+0 00+10 01+10 ");
  // A wide control after three narrow ones takes its own row; the next starts another.
  EXPECT_EQ(summary(BalanceColumns({{100, 30}, {100, 30}, {100, 30}, {300, 30}, {100, 30}}, 232, 18)),
            "00+0 01+0 00+10 |1W+0 |20+0 ");
  // 240 wide before a control without option icons needs 250: not wide.
  EXPECT_EQ(summary(BalanceColumns({{240, 30, false}, {100, 30, false}}, 232, 18)), "00+0 01+0 ");
  // Before one with option icons it is wide.
  EXPECT_EQ(summary(BalanceColumns({{240, 30, false}, {100, 30, true}}, 232, 18)), "0W+0 |10+0 ");
  // A tall left control sends the next two right.
  EXPECT_EQ(summary(BalanceColumns({{100, 100}, {100, 30}, {100, 30}, {100, 30}}, 232, 18)),
            "00+0 01+0 01+10 01+10 ");
  EXPECT_TRUE(BalanceColumns({}, 232, 18).empty());
}

// The results are the gaps above the boxes, which alternate between left and right. The shorter
// side of a pair gets the difference added to its next gap, so that the following pair starts at
// one height.
TEST(MainWindowRules, BoxBalancingStartsEachPairLevel) {
  // After the first pair the left side ends at 10 + 100 = 110 and the right at 10 + 40 = 50. The
  // right side's next gap is 10 + 60 = 70, and both second boxes start at 120.
  EXPECT_EQ(BalanceBoxes({100, 40, 60, 20}), (std::vector<int>{10, 10, 10, 70}));
  EXPECT_EQ(BalanceBoxes({40, 100, 20, 20}), (std::vector<int>{10, 10, 70, 10}));
  // A box without a partner simply gets the ordinary gap.
  EXPECT_EQ(BalanceBoxes({50}), std::vector<int>{10});
  EXPECT_TRUE(BalanceBoxes({}).empty());
}

// Choice 0 stands for all jobs and choices from 1 up for single jobs, so choice 2 of 3 is job
// index 1. The "All" entry gets a text only when there is more than one job.
TEST(MainWindowRules, JobChoiceEntries) {
  EXPECT_EQ(U(AllJobsLabel(3, L"All")), "All(3)");
  EXPECT_EQ(U(AllJobsLabel(1, L"All")), "");
  EXPECT_EQ(U(AllJobsLabel(0, L"All")), "");
  // Starts as true so that the first EXPECT_FALSE proves the function wrote it.
  bool several = true;
  // With one job, "all" is that job alone, and several stays false although choice 0 was made.
  EXPECT_EQ(SelectedJobIndices(0, 1, &several), std::vector<int>{0});
  EXPECT_FALSE(several);
  EXPECT_EQ(SelectedJobIndices(0, 3, &several), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(several);
  EXPECT_EQ(SelectedJobIndices(2, 3, &several), std::vector<int>{1});
  EXPECT_FALSE(several);
  // A choice outside the list selects nothing instead of being moved to the nearest job; so does
  // choice 0 when there are no jobs.
  EXPECT_TRUE(SelectedJobIndices(4, 3, &several).empty());
  EXPECT_TRUE(SelectedJobIndices(-1, 3, &several).empty());
  EXPECT_TRUE(SelectedJobIndices(0, 0, &several).empty());
}

// The answer is false only if every changed key is a per-job key. One other key in the list, such
// as "*PageSize" beside "*Notes1", is enough to make it true.
TEST(MainWindowRules, PresetsHearOnlyChangesBeyondPerJobKeys) {
  EXPECT_FALSE(ChangeTouchesPresets({L"*Notes1"}));
  EXPECT_FALSE(ChangeTouchesPresets({L"*num copies", L"*ZQPageRange"}));
  EXPECT_TRUE(ChangeTouchesPresets({L"*PageSize"}));
  EXPECT_TRUE(ChangeTouchesPresets({L"*Notes1", L"*PageSize"}));
  // A change that names no keys counts as one that may touch the presets.
  EXPECT_TRUE(ChangeTouchesPresets({}));
  EXPECT_TRUE(ChangeTouchesPresets({L"*notes1"})) << "exact comparison";
  // Pins the length of the list, so adding or removing a per-job key has to be matched here.
  EXPECT_EQ(PerJobKeys().size(), 43u);
}

TEST(MainWindowRules, LockAllLeavesCopiesUnlocked) {
  // The remaining keys keep their order; only the copies key is taken out.
  EXPECT_EQ(LockAllKeys({L"*ZQDuplex", L"*num copies", L"*PageSize"}),
            (std::vector<String>{L"*ZQDuplex", L"*PageSize"}));
  EXPECT_TRUE(IsLockAllExempt(L"*num copies"));
  // The exemption belongs to the one key "*num copies", not to other keys about copies.
  EXPECT_FALSE(IsLockAllExempt(L"*ZQ_COPIES"));
}

TEST(MainWindowRules, DialogSizes) {
  // 520 is the floor for the width: 400 is raised to it, and 700 passes unchanged.
  EXPECT_EQ(DialogMinSize(400).width, 520);
  EXPECT_EQ(DialogMinSize(700).width, 700);
  EXPECT_EQ(DialogMinSize(700).height, 450);
  // The larger of the two widths wins, so a width below the minimum is raised and a wider one is
  // kept.
  EXPECT_EQ(PlacedWidth(600, 700), 700);
  EXPECT_EQ(PlacedWidth(900, 700), 900);
  EXPECT_EQ(AffirmativeId(kHostProfiler), 4001);
  EXPECT_EQ(AffirmativeId(kHostVP), ID_DIALOG_OK);
}

// The stored placement on the display: too large a window shrinks to the
// display's free area (never below its minimum) and comes back inside it.
TEST(MainWindowRules, TheWindowFitsOnItsDisplay) {
  struct Case {
    // Each placement is x, y, width, height. In the third case the bottom edge would be 200 + 580
    // = 780 on an area 720 high, so y becomes 720 - 580 = 140 and the size stays. In the fourth
    // the minimum of 520 by 450 beats the 400 by 300 area, and the window may extend past it.
    Placement window, area;
    // When false, the stored position means nothing on this display: the window moves to the
    // area's corner, here 0, 24, and keeps its size if that fits.
    bool onDisplay;
    Placement placed;
  } cases[] = {
      {{100, 100, 700, 580}, {0, 0, 1280, 1024}, true, {100, 100, 700, 580}},  // fits: unchanged
      {{0, 0, 700, 580}, {0, 0, 640, 512}, true, {0, 0, 640, 512}},           // a scaled screen
      {{300, 200, 700, 580}, {0, 0, 1280, 720}, true, {300, 140, 700, 580}},  // past the bottom edge
      {{0, 0, 700, 580}, {0, 0, 400, 300}, true, {0, 0, 520, 450}},           // never below the minimum
      {{5000, 5000, 700, 580}, {0, 24, 1280, 1000}, false, {0, 24, 700, 580}},  // on no display
  };
  for (const Case& c : cases) {
    const Placement p = FitOnDisplay(c.window, c.area, {520, 450}, c.onDisplay);
    // Tuples compare the four numbers in one assertion and need no comparison operator on
    // Placement.
    EXPECT_EQ(std::make_tuple(p.x, p.y, p.width, p.height),
              std::make_tuple(c.placed.x, c.placed.y, c.placed.width, c.placed.height))
        << c.window.x << "," << c.window.y << " " << c.window.width << "x" << c.window.height;
  }
}

// The groups of buttons are independent flags. kHostVP and kHostVKR both have the lock buttons,
// but only the latter of the two has vkrButtons.
TEST(MainWindowRules, HeaderByHostKind) {
  EXPECT_TRUE(HeaderForKind(kHostVP).lockButtons);
  EXPECT_TRUE(HeaderForKind(kHostVP).jobChoice);
  EXPECT_FALSE(HeaderForKind(kHostDriver).jobChoice);
  EXPECT_FALSE(HeaderForKind(kHostDriver).lockButtons);
  EXPECT_TRUE(HeaderForKind(kHostVKR).vkrButtons);
  EXPECT_TRUE(HeaderForKind(kHostVKR).lockButtons);
  EXPECT_FALSE(HeaderForKind(kHostVP).vkrButtons);
  EXPECT_TRUE(HeaderForKind(kHostDW).printButtons);
  EXPECT_FALSE(HeaderForKind(kHostProfiler).presets);
  // The separator is the last argument although it ends up in the middle.
  EXPECT_EQ(U(JoinLabel(L"Job", L"a", L" : ")), "Job : a");
  EXPECT_EQ(U(ConnectionLostText()), "Server connection lost, please close QV now!");
}

// The two flags matter only for their own kinds: layout turns 2503 from Plain into Layout, and
// watermarks turns 2508 into Stamping. Kind 2502 stays Plain with both set, as does the unknown
// kind -1.
TEST(MainWindowRules, PageClassByPanelKind) {
  struct Case {
    int32_t kind;
    bool layout, watermarks;
    PageClass page;
  } cases[] = {{2500, false, false, PageClass::Basic},      {2503, false, false, PageClass::Plain},
               {2503, true, false, PageClass::Layout},      {2508, false, false, PageClass::Plain},
               {2508, false, true, PageClass::Stamping},    {2509, false, false, PageClass::Details},
               {2514, false, false, PageClass::Printer},    {2515, false, false, PageClass::About},
               {2516, false, false, PageClass::Colorant},   {2519, false, false, PageClass::Tools},
               {2520, false, false, PageClass::Preference}, {2502, true, true, PageClass::Plain},
               {2511, false, false, PageClass::Plain},      {-1, true, true, PageClass::Plain}};
  for (const Case& c : cases)
    EXPECT_EQ(PageClassForKind(c.kind, c.layout, c.watermarks), c.page) << c.kind << " " << c.layout;
}

// There are two ways to a layout tab. A bm of 30 is enough by itself, even on a host that
// otherwise has none; below that, server and plugin must both be true and the host must be one of
// those that allow it. kHostVKR, kHostDriver, kHostDorAZ and kHostProfiler do not.
TEST(MainWindowRules, LayoutTabCondition) {
  struct Case {
    // 29 and 30 sit on either side of the limit. With 29 the result follows the server, plugin and
    // host rule, so losing the plugin alone turns it off.
    int bm;
    int32_t kind;
    bool server, plugin, layout;
  } cases[] = {
      {30, kHostVKR, false, false, true},  // the booklet maker's level alone
      {29, kHostVP, true, true, true},        {29, kHostVP, true, false, false},
      {0, kHostVP, false, true, false},       {0, kHostVKR, true, true, false},
      {0, kHostDriver, true, true, false},    {0, kHostDorAZ, true, true, false},
      {0, kHostOPD, true, true, true},        {0, kHostOPD2, true, true, true},
      {0, kHostDW, true, true, true},         {0, kHostServerPreset, true, true, true},
      {0, kHostServerPresetExplicit, true, true, true}, {0, kHostProfiler, true, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsLayoutPanelCondition(c.bm, c.kind, c.server, c.plugin), c.layout) << c.bm << " kind " << c.kind;
}

TEST(MainWindowRules, PanelGroupsLeftOutAndTheFirstPage) {
  EXPECT_TRUE(SkipsPanelGroup(L"common", kHostVP, L"", L""));
  EXPECT_TRUE(SkipsPanelGroup(L"Common", kHostVP, L"", L""));
  EXPECT_FALSE(SkipsPanelGroup(L"KDMedia", kHostVP, L"", L""));
  // The colorant group needs both values: "19" is too low even with "4", and "20" is enough only
  // while the last argument isn't "0". Text that is no number, like "x", counts as too low. Group
  // names match in either letter case.
  EXPECT_TRUE(SkipsPanelGroup(L"KDColorant", kHostVP, L"19", L"4"));
  EXPECT_TRUE(SkipsPanelGroup(L"KDColorant", kHostVP, L"20", L"0"));
  EXPECT_TRUE(SkipsPanelGroup(L"kdcolorant", kHostVP, L"x", L"4"));
  EXPECT_FALSE(SkipsPanelGroup(L"KDColorant", kHostVP, L"20", L"1"));
  // This group depends on the host: the same empty values leave it out for kHostVKR and keep it
  // for kHostDriver.
  EXPECT_TRUE(SkipsPanelGroup(L"KDPrinterStatus", kHostVKR, L"", L""));
  EXPECT_FALSE(SkipsPanelGroup(L"KDPrinterStatus", kHostDriver, L"", L""));

  // These three kinds open on page 0 whatever index is passed; the kinds in the next loop open on
  // the passed index, 3.
  for (int32_t kind : {kHostDriver, kHostDorAZ, kHostVKR}) EXPECT_EQ(InitialPageIndex(kind, 3), 0) << kind;
  for (int32_t kind : {kHostOPD, kHostVP, kHostDW, kHostProfiler, kHostServerPreset, kHostServerPresetExplicit})
    EXPECT_EQ(InitialPageIndex(kind, 3), 3) << kind;
}

TEST(MainWindowRules, ImageUnitsAsSizeUnits) {
  EXPECT_EQ(U(SizeUnitOfImageUnit(L"Inches")), "Inch");
  EXPECT_EQ(U(SizeUnitOfImageUnit(L"Points")), "Point");
  EXPECT_EQ(U(SizeUnitOfImageUnit(L"MM")), "MM");
  // An unknown unit gives an empty string and isn't passed through, so a caller can tell that no
  // size unit matches.
  EXPECT_EQ(U(SizeUnitOfImageUnit(L"Cubits")), "");
}

TEST(MainWindowRules, PadPrintingOrder) {
  // The order that known keys are sorted into. Keys of the pane that are missing from this list
  // follow in the order they had.
  const std::vector<String> pad{L"*ZQPadPrinting", L"*ZQOffsetPad", L"*ZQPadCover", L"*ZQPadBackCoverTray"};
  struct Case {
    // After sorting, the cover must stand at an odd index counted from 0, the second place of a
    // pair. In the second case it is at index 2, so the last key, "b", moves in front of it and
    // pushes it to 3.
    std::vector<String> subPane;
    std::vector<String> keys;
    // backTray is expected where the pane holds both the cover and its back tray key, and gates
    // where it holds "*ZQPadPrinting", the switch for the others.
    bool backTray, gates;
  } cases[] = {
      // The model's order first, the others after; the cover already right.
      {{L"other", L"*ZQPadCover", L"*ZQPadPrinting"}, {L"*ZQPadPrinting", L"*ZQPadCover", L"other"}, false, true},
      // The cover at an even place: the last key comes before it.
      {{L"*ZQPadPrinting", L"*ZQOffsetPad", L"*ZQPadCover", L"a", L"b"},
       {L"*ZQPadPrinting", L"*ZQOffsetPad", L"b", L"*ZQPadCover", L"a"}, false, true},
      {{L"*ZQPadCover", L"*ZQPadBackCoverTray", L"x"}, {L"x", L"*ZQPadCover", L"*ZQPadBackCoverTray"}, true, false},
      // The switch stays first.
      {{L"*ZQPadCover", L"*ZQPadPrinting"}, {L"*ZQPadPrinting", L"*ZQPadCover"}, false, true},
      {{L"a", L"b"}, {L"a", L"b"}, false, false},
      {{}, {}, false, false},
  };
  for (const Case& c : cases) {
    const PadPrintingPlan plan = PlanPadPrinting(c.subPane, pad, L"*ZQPadCover");
    // Converted to narrow strings so that a mismatch prints as readable text.
    std::vector<std::string> got, want;
    for (const String& k : plan.keys) got.push_back(U(k));
    for (const String& k : c.keys) want.push_back(U(k));
    EXPECT_EQ(got, want);
    EXPECT_EQ(plan.coverGatesBackTray, c.backTray) << want.size();
    EXPECT_EQ(plan.switchGatesOthers, c.gates) << want.size();
  }
  // Another cover key.
  EXPECT_EQ(PlanPadPrinting({L"*ZQPCPadCover", L"a", L"b"}, pad, L"*ZQPCPadCover").keys,
            (std::vector<String>{L"b", L"*ZQPCPadCover", L"a"}));
}

// -1 means that the id is no feature in the given context. The plain and rich contexts show which
// ids depend on it: mixed media, user authentication and slip sheets appear only in the rich one,
// and the others give the same kind in both.
TEST(MainWindowRules, SubPaneFeatureKinds) {
  FeatureContext plain;
  FeatureContext rich;
  rich.hostKind = kHostVKR;
  rich.mixedMedia = rich.slipSheetInFinishing = true;
  struct Case {
    const wchar_t* id;
    int plain, rich;
  } cases[] = {
      {L"KDMixedMedia", -1, 1},  {L"KDUserAuthentication", -1, 7}, {L"KDSlipSheet", -1, 15}, {L"KDImageShift", 2, 2},
      {L"KDBookletMaker", 3, 3}, {L"KDTrim", 4, 4},                {L"KDPadPrinting", 5, 5},  {L"KDOffsetJobs", 14, 14},
      {L"KDColorGradation", 22, 22}, {L"KDEdgeTrim", 23, 23},
      // Exact comparison: another letter case is no feature.
      {L"KDfold", -1, -1},       {L"KDNotes", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FeatureKindOf(c.id, plain), c.plain) << U(c.id);
    EXPECT_EQ(FeatureKindOf(c.id, rich), c.rich) << U(c.id);
  }
  // Only the host kind is set here, which shows that user authentication needs none of the other
  // switches.
  FeatureContext dorAz;
  dorAz.hostKind = kHostDorAZ;
  EXPECT_EQ(FeatureKindOf(L"KDUserAuthentication", dorAz), 7);
  // The banner page's cover pane comes after the offset jobs, before the rest.
  FeatureContext banner;
  // On a banner page different ids lead to the same kind 20, but offset jobs are tested first and
  // keep 14. Moving the banner test ahead of them would change that.
  banner.bannerPage = true;
  EXPECT_EQ(FeatureKindOf(L"KDCoverPage", banner), 20);
  EXPECT_EQ(FeatureKindOf(L"KDOffsetJobs", banner), 14);
  EXPECT_EQ(FeatureKindOf(L"KDMailMaking", banner), 20);
  EXPECT_EQ(FeatureKindOf(L"KDCoverPage", plain), -1);
}

TEST(MainWindowRules, BoxStylesAndResetLabels) {
  // The style must contain "Align" in exactly this letter case, at the start or after another
  // word.
  EXPECT_TRUE(IsAlignedBoxStyle(L"Align"));
  EXPECT_TRUE(IsAlignedBoxStyle(L"RightAlign"));
  EXPECT_FALSE(IsAlignedBoxStyle(L"Alig"));
  EXPECT_FALSE(IsAlignedBoxStyle(L"align"));
  EXPECT_FALSE(IsAlignedBoxStyle(L"Login"));
  struct Case {
    const wchar_t* label;
    bool reset;
  } cases[] = {{L"Reset", true}, {L"Reset All", true}, {L"Defaults", true}, {L"&Defaults", true},
               {L"R&eset", false}, {L"Lock Tab", false}, {L"", false}, {L"reset", false}};
  // The label has to contain one of the two texts. "Reset All" and "&Defaults" do, while in
  // "R&eset" the mark splits the word and the match fails. Letter case counts.
  for (const Case& c : cases) EXPECT_EQ(IsResetLabel(c.label, L"Reset", L"Defaults"), c.reset) << U(c.label);
  // Every string contains the empty string, so empty texts have to be ruled out before the search
  // or each label would be a reset.
  EXPECT_FALSE(IsResetLabel(L"Anything", L"", L"")) << "no texts, no reset";
  for (int32_t kind : {kHostDriver, kHostDorAZ}) EXPECT_FALSE(HasTabResetButton(kind));
  for (int32_t kind : {kHostOPD, kHostVP, kHostDW, kHostOPD2, kHostProfiler, kHostServerPreset, kHostVKR})
    EXPECT_TRUE(HasTabResetButton(kind));
}

TEST(MainWindowRules, DateTimeWithoutItsControl) {
  EXPECT_EQ(U(FormatSecondsAsDateTime(L"")), "");
  EXPECT_EQ(U(FormatSecondsAsDateTime(L"never")), "");
  // Twenty nines exceed the range of a 64-bit integer, so the conversion has to notice the
  // overflow and return nothing.
  EXPECT_EQ(U(FormatSecondsAsDateTime(L"99999999999999999999")), "") << "past any date";
  const String when = FormatSecondsAsDateTime(L"1700000000");
  // The expected text is built with the same format, because %x and %X follow the locale and the
  // time the local zone; a fixed literal would hold on some machines only.
  EXPECT_EQ(U(when), U(wxDateTime(static_cast<time_t>(1700000000)).Format(L"%x %X")));
  EXPECT_NE(U(when).find("23"), std::string::npos) << U(when);  // November 2023
  EXPECT_EQ(U(FormatSecondsAsDateTime(L"1700000000 s")), U(when)) << "the leading digits";
}

TEST(MainWindowRules, PrinterStatusLineAndItsColon) {
  // French puts a blank before the colon as well. The language code matches in either letter case.
  EXPECT_EQ(U(ColonBlankFor(L"fr")), " : ");
  EXPECT_EQ(U(ColonBlankFor(L"FR")), " : ");
  EXPECT_EQ(U(ColonBlankFor(L"de")), ": ");
  // The first text that isn't empty is shown: the first argument, then the second, and the idle
  // word at the end when both are empty.
  EXPECT_EQ(U(PrinterStatusText(L"Printing", L"Warm", L"Printer Status", L": ", L"Idle")), "Printer Status: Printing");
  EXPECT_EQ(U(PrinterStatusText(L"", L"Warm", L"Printer Status", L": ", L"Idle")), "Printer Status: Warm");
  EXPECT_EQ(U(PrinterStatusText(L"", L"", L"Etat", L" : ", L"Libre")), "Etat : Libre");
}

TEST(MainWindowRules, PrintAndPlanButtonsFromTheSelectedJobs) {
  struct Case {
    const char* name;
    // Both structures are filled by position with plain bools. Reordering their fields would still
    // compile but change what each row means, so the rows must be changed along with them.
    PrintJobsState jobs;
    PrintButtons want;
  } cases[] = {
      {"no server jobs", {false, false, true, true, false, false, false}, {}},
      {"plan flags, ready", {true, true, true, true, false, false, false}, {true, true, false, false, false, false}},
      {"plan flags, not ready", {true, true, false, true, false, false, false}, {true, false, false, false, false, false}},
      {"printable", {true, false, false, true, false, false, false}, {false, false, true, true, true, true}},
      {"ripped, none printable", {true, false, false, false, true, false, false}, {false, false, true, false, true, false}},
      {"not ripped, none printable", {true, false, false, false, false, false, false}, {false, false, true, false, true, true}},
      {"archived, archives gone", {true, false, false, true, false, true, false}, {false, false, true, false, true, false}},
      {"archived, archives there", {true, false, false, false, true, true, true}, {false, false, true, true, true, true}},
  };
  for (const Case& c : cases) {
    const PrintButtons b = PrintButtonsFor(c.jobs);
    // Puts the six flags into one vector, so that a single assertion compares them and prints them
    // together.
    EXPECT_EQ(std::vector<bool>({b.planShown, b.planEnabled, b.printShown, b.printEnabled, b.arrowShown, b.arrowEnabled}),
              std::vector<bool>({c.want.planShown, c.want.planEnabled, c.want.printShown, c.want.printEnabled,
                                 c.want.arrowShown, c.want.arrowEnabled}))
        << c.name;
  }
  // Only the two OPD kinds count among those tried here.
  EXPECT_TRUE(IsJobListHost(kHostOPD));
  EXPECT_TRUE(IsJobListHost(kHostOPD2));
  EXPECT_FALSE(IsJobListHost(kHostDW));
  EXPECT_FALSE(IsJobListHost(kHostVP));
}

TEST(MainWindowRules, ViewTitlesAndTheirUsageEvents) {
  EXPECT_EQ(U(GetViewTitle(L"KDBasic")), "Quick Access");
  // The view id is matched in either letter case.
  EXPECT_EQ(U(GetViewTitle(L"kdgale")), "Balance");
  EXPECT_EQ(U(GetViewTitle(L"KDColorant")), "Specialty Colorant");
  EXPECT_EQ(U(GetViewTitle(L"KDPrinterStatus")), "KDPrinterStatus") << "not in the table: the id itself";
  // Holds copies, because the events are examined after the hook's calls have returned.
  struct Event {
    std::string name;
    UsageProperties properties;
    std::vector<String> tags;
  };
  std::vector<Event> events;
  // The hook refers to the local events vector, so it must be replaced before that vector goes
  // away; the previous hook is kept for this.
  UsageHook previous = SetUsageHook([&](const String& n, const UsageProperties& p, const std::vector<String>& t) {
    events.push_back({U(n), p, t});
  });
  TrackSelectView(L"KDGale");
  TrackSelectView(L"");
  TrackViewEvent(L"Lock All", L"KDMedia");
  // Without a view this call sends no property at all, unlike TrackSelectView, which sends the
  // property with an empty value.
  TrackViewEvent(L"Help", L"");
  SetUsageHook(previous);
  // An ASSERT, because the lines below index the events and can't run with fewer.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "Select View");
  EXPECT_EQ(U(events[0].properties.at(L"view")), "Balance");
  EXPECT_EQ(events[0].tags, (std::vector<String>{L"click", L"source:Quillset"}));
  EXPECT_EQ(U(events[1].properties.at(L"view")), "") << "an empty view is still sent";
  EXPECT_EQ(U(events[2].properties.at(L"view")), "Media");
  EXPECT_EQ(events[2].tags, (std::vector<String>{L"click", L"button", L"source:Quillset"}));
  EXPECT_TRUE(events[3].properties.empty());
}

// The scheme must be http or https in either letter case, and the host must consist of proper
// labels: no empty one as in "a..b", no leading hyphen, no underscore and no blank. A user name
// before the host is refused too. The rest of the address is checked as well, since "/$(reboot)"
// followed by a quote fails behind a valid host.
TEST(MainWindowRules, OnlyWebAddressesWithAValidHostAreLaunched) {
  struct Case {
    const wchar_t* url;
    bool ok;
  } cases[] = {{L"https://example.com/help", true},
               {L"http://server-1.local:8080/x?a=b", true},
               {L"HTTPS://Example.COM", true},
               {L"ftp://example.com", false},
               {L"file:///etc/passwd", false},
               {L"javascript:alert(1)", false},
               {L"https://", false},
               {L"https://user:pw@example.com", false},
               {L"https://exa mple.com", false},
               {L"https://example.com/$(reboot)\"", false},
               {L"https://-bad.com", false},
               {L"https://a..b", false},
               {L"https://ex_ample.com", false},
               {L"", false}};
  for (const Case& c : cases) EXPECT_EQ(IsLaunchableUrl(c.url), c.ok) << U(c.url);
}

TEST(MainWindowRules, OnlyExistingFilesInsideTheLibraryFolderAreLaunched) {
  // The links and the ".." paths need real files to resolve, so a small tree is built: ZQLib as
  // the library folder, and beside it files that must not be reached through it.
  qvtest::TempDir dir;
  const wxString root = wxString::FromUTF8(dir.Utf8());
  wxFileName::Mkdir(root + "/ZQLib/help", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  wxFileName::Mkdir(root + "/other", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
  for (const char* f : {"/ZQLib/help/a.htm", "/BM.chm", "/BMLib.chm", "/LocalHelpPage.html", "/notes.txt", "/other/x.htm",
                        "/ZQLib/help/secret.txt"})
    std::ofstream(std::string(dir.Utf8()) + f) << "x";
  const String lib = root + "/ZQLib";
  // Links inside the folder that lead out of it, to a file or a folder.
  ASSERT_EQ(symlink((std::string(dir.Utf8()) + "/other/x.htm").c_str(), (std::string(dir.Utf8()) + "/ZQLib/out.htm").c_str()), 0);
  ASSERT_EQ(symlink((std::string(dir.Utf8()) + "/other").c_str(), (std::string(dir.Utf8()) + "/ZQLib/otherdir").c_str()), 0);
  // This link leads to a file inside the folder. It shows that links are judged by where they end
  // and not refused as such.
  ASSERT_EQ(symlink((std::string(dir.Utf8()) + "/ZQLib/help/a.htm").c_str(), (std::string(dir.Utf8()) + "/ZQLib/in.htm").c_str()), 0);
  const struct {
    wxString path;
    // Opens the folder above the library, but only for certain names: "BMLib.chm" is accepted
    // there with it and refused without, while "BM.chm" and "notes.txt" are refused either way.
    bool allowParent;
    wxString expected;  // empty: refused
  } cases[] = {
      {root + "/ZQLib/help/./a.htm", false, root + "/ZQLib/help/a.htm"},
      {root + "/ZQLib/in.htm", false, root + "/ZQLib/help/a.htm"},  // a link that stays inside, by its target
      {root + "/ZQLib/out.htm", true, ""},                            // a link inside that leads out
      {root + "/ZQLib/otherdir/x.htm", true, ""},                     // through a linked folder
      {root + "/ZQLib/help/../../other/x.htm", true, ""},
      {root + "/ZQLib/missing.htm", true, ""},
      {root + "/ZQLib/help", true, ""},                                // a folder
      {"ZQLib/help/a.htm", false, ""},                                 // not absolute
      // One level up only the window's own help files.
      {root + "/ZQLib/../BMLib.chm", true, root + "/BMLib.chm"},
      {root + "/LocalHelpPage.html", true, root + "/LocalHelpPage.html"},
      {root + "/BMLib.chm", false, ""},
      {root + "/BM.chm", true, ""},
      {root + "/notes.txt", true, ""},
      {root + "/libx/a", true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(U(CanonicalLaunchablePath(c.path, lib, c.allowParent)), U(c.expected)) << U(c.path);

  // Takes the place of the real launcher and notes what it is given, so nothing is opened during
  // the test. It answers true, so a false from OpenHelpTarget means that the target was refused
  // before any launch.
  struct Recording : Launcher {
    bool OpenUrl(const String& url) override {
      opened.push_back("url " + U(url));
      return true;
    }
    bool OpenFile(const String& path) override {
      opened.push_back("file " + U(path));
      return true;
    }
    std::vector<std::string> opened;
  } launcher;
  // The launcher is a local object, so the previous one has to be set again before it goes out of
  // scope.
  Launcher* previous = SetLauncher(&launcher);
  // Web addresses go to OpenUrl and paths to OpenFile. The list compared at the end shows that the
  // refused targets reached neither.
  EXPECT_TRUE(OpenHelpTarget(L"https://example.com/a", lib));
  EXPECT_FALSE(OpenHelpTarget(L"https://exa mple.com", lib));
  EXPECT_TRUE(OpenHelpTarget(root + "/ZQLib/help/a.htm", lib));
  EXPECT_FALSE(OpenHelpTarget(root + "/other/x.htm", lib));
  EXPECT_FALSE(OpenHelpTarget(root + "/ZQLib/out.htm", lib));
  EXPECT_FALSE(OpenHelpTarget(L"; rm -rf /", lib));
  SetLauncher(previous);
  EXPECT_EQ(launcher.opened,
            (std::vector<std::string>{"url https://example.com/a", "file " + U(root + "/ZQLib/help/a.htm")}));
}

TEST(MainWindowRules, BookletHelpPaths) {
  std::vector<std::string> asked;
  // Stands in for the file check: it answers that nothing exists and notes each path it was asked
  // about.
  auto none = [&](const String& p) {
    asked.push_back(U(p));
    return false;
  };
  // The folder is given with a trailing slash here and without one in the next call; both give a
  // single slash in the result.
  EXPECT_EQ(U(BookletHelpPath(L"/opt/ZQDriver/", L"en", false, none)), "/opt/ZQDriver/BM_Help/en/Output/BookletMaker.htm");
  EXPECT_TRUE(asked.empty()) << "outside the embedded host no BM.chm is looked for";
  EXPECT_EQ(U(BookletHelpPath(L"/opt/ZQDriver", L"ko_KR", false, [](const String&) { return true; })),
            "/opt/ZQDriver/BM_Help/ko_KR/Output/BookletMaker.htm")
      << "a BM.chm beside another host's library is not its help";
  // In the embedded host a missing BM.chm leads to BMDriver.chm one folder up. Neither embedded
  // result contains the language.
  EXPECT_EQ(U(BookletHelpPath(L"/opt/ZQDriver", L"fr", true, none)), "/opt/BMDriver.chm");
  EXPECT_EQ(U(BookletHelpPath(L"/opt/ZQDriver", L"en", true, [](const String&) { return true; })),
            "/opt/ZQDriver/BM.chm");
}

TEST(MainWindowRules, UsageHookIsEmptyUnlessSet) {
  ReportUsage(L"Help", {}, {L"click"});  // no hook: nothing happens
  std::vector<std::string> seen;
  UsageHook previous = SetUsageHook([&](const String& name, const UsageProperties& p, const std::vector<String>& t) {
    std::string s = U(name);
    for (const auto& kv : p) s += " " + U(kv.first) + "=" + U(kv.second);
    for (const String& tag : t) s += " #" + U(tag);
    seen.push_back(s);
  });
  // The blank at the end of the key is part of it and must arrive unchanged, which is why the
  // expected text reads "numberOfJobs =3".
  ReportUsage(L"Multiple Jobs", {{L"numberOfJobs ", L"3"}}, {});
  // The source tag is added after the caller's own tags, and also when the caller gives none.
  ReportUsage(L"Help", {}, {L"click", L"button"});
  SetUsageHook(previous);
  // Sent after the hook was put back, so it must not show up in seen.
  ReportUsage(L"Reset", {}, {});
  EXPECT_EQ(seen, (std::vector<std::string>{"Multiple Jobs numberOfJobs =3 #source:Quillset",
                                            "Help #click #button #source:Quillset"}));
}

#include "quillset/ui/mainwindow/MessageTracker.h"
#include "platform/os/Settings.h"

TEST(MessageTracker, OffByDefaultOnByTheUserSettingAndRequestsAreCopied) {
  qvtest::TempDir dir;
  // Copied into a string at once, because setenv may invalidate the pointer that getenv returned.
  std::string old = std::getenv("QV_CONFIG_DIR") ? std::getenv("QV_CONFIG_DIR") : "";
  // Points the settings at the temporary folder before the first read, so the user's own settings
  // neither affect the result nor get changed.
  setenv("QV_CONFIG_DIR", (dir.Utf8() + "/config").c_str(), 1);
  EXPECT_FALSE(IsMessageTrackerEnabled());
  ASSERT_TRUE(qvos::WriteUserSetting(kTrackerSetting, L"1"));
  EXPECT_TRUE(IsMessageTrackerEnabled());
  ASSERT_TRUE(qvos::WriteUserSetting(kTrackerSetting, L"yes"));
  EXPECT_FALSE(IsMessageTrackerEnabled()) << "only \"1\" turns it on";
  // An empty old value is treated as not set, so the variable is removed and not left empty.
  if (old.empty()) unsetenv("QV_CONFIG_DIR");
  else setenv("QV_CONFIG_DIR", old.c_str(), 1);

  struct Recording : QVAutomationResponder {
    void HandleAutomationRequest(QVSessionFrame*, const std::vector<std::uint8_t>& r) override { requests.push_back(r); }
    std::vector<std::vector<std::uint8_t>> requests;
  } responder;
  QVMSGTracker tracker(nullptr, LastingAutomationResponder(responder));
  // The zero in the middle shows that a request is counted bytes and not text that ends at the
  // first zero.
  std::vector<std::uint8_t> request{'G', 'E', 'T', 0, 7};
  // 1 means that the request was passed to the responder, 0 that it was refused.
  EXPECT_EQ(tracker.HandleRequest(request.data(), request.size()), 1);
  request[0] = 'X';  // the responder holds its own copy
  // Null data is refused even with a length, and so is a length of 0 with valid data.
  EXPECT_EQ(tracker.HandleRequest(nullptr, 4), 0);
  EXPECT_EQ(tracker.HandleRequest(request.data(), 0), 0);
  // The longest request is copied; one byte more is refused whole.
  std::vector<std::uint8_t> longest(QVMSGTracker::kMaxRequestBytes, 'v');
  EXPECT_EQ(tracker.HandleRequest(longest.data(), longest.size()), 1);
  longest.push_back('v');
  EXPECT_EQ(tracker.HandleRequest(longest.data(), longest.size()), 0);
  EXPECT_EQ(QVMSGTracker(nullptr, nullptr).HandleRequest(request.data(), request.size()), 0) << "no responder";
  // Only the two accepted requests may have arrived; the refused ones must leave no trace, not
  // even a shortened copy.
  ASSERT_EQ(responder.requests.size(), 2u);
  EXPECT_EQ(responder.requests[0], (std::vector<std::uint8_t>{'G', 'E', 'T', 0, 7}));
  EXPECT_EQ(responder.requests[1].size(), QVMSGTracker::kMaxRequestBytes);
}
