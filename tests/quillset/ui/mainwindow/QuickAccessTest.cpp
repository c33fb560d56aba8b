// Quick access's window-free rules: the shortcuts offered and their labels,
// whether the user's list changed, the dialog's moves and button states, the
// hint's lines and close area and the tool tiles' description lines.
#include <gtest/gtest.h>

#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/mainwindow/QuickAccess.h"
#include "quillset/uibase/controls/TextFitting.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace qvjob;

namespace {

std::vector<std::string> U(const std::vector<String>& v) {
  std::vector<std::string> out;
  for (const String& s : v) out.push_back(std::string(s.utf8_str()));
  return out;
}

// Labels are left out on purpose: tests using this check which entries are present and in what
// order, and look at the texts separately.
std::vector<std::string> Keys(const std::vector<StringPair>& v) {
  std::vector<std::string> out;
  for (const StringPair& p : v) out.push_back(std::string(p.key.utf8_str()));
  return out;
}

// Every character 10 wide, every line 12 high.
struct FixedMeasurer : TextExtentMeasurer {
  // Fixed sizes make the line breaks computable by hand and independent of the fonts installed.
  int TextWidth(const wxString& text) const override { return 10 * static_cast<int>(text.length()); }
  int TextHeight(const wxString&) const override { return 12; }
};

// The returned callback holds the model by reference, so the model must outlive it and any
// catalogue using it. It appends to `keys` without clearing them, and leaves out keys the model
// hides in the driver UI.
ShortcutCatalogue::PanelKeys VisibleKeys(const ZQControlInfo& model) {
  return [&model](const String& panel, std::vector<String>& keys) {
    std::vector<String> all;
    model.GetGroupKeys(panel, all, false);
    for (const String& k : all)
      if (!model.IsHiddenInDriverUI(k)) keys.push_back(k);
  };
}

}  // namespace

TEST(QuickAccessCatalogue, PanelsLessTheFixedOnesAndSubPanesFoundInTheModel) {
  const std::vector<StringPair> panels{{L"KDBasic", L"Basic"},   {L"KDMedia", L"Media"},
                                       {L"KDTools", L"Tools"},   {L"KDSummary", L"Summary"},
                                       {L"KDFinishing", L"Fin"}, {L"KDPreference", L"Pref"},
                                       {L"KDAbout", L"About"},   {L"KDPrinterStatus", L"Status"},
                                       {L"KDColorant", L"C"}};
  // Two of the nine panels remain, in the order given; the other seven are never a source of
  // shortcuts.
  EXPECT_EQ(Keys(ShortcutPanels(panels)), (std::vector<std::string>{"KDMedia", "KDFinishing"}));
  for (const char* id : {"KDColorInput", "KDImageShift", "KDSlipSheet", "KDCoverPage", "KDOffsetJobs", "KDSplitToRecord"})
    EXPECT_TRUE(IsShortcutSubPane(id)) << id;
  // The demo model does have KDTrim as a sub-pane of KDFinishing, as the last checks of this test
  // show, but it cannot be a shortcut as a whole.
  EXPECT_FALSE(IsShortcutSubPane(L"KDTrim"));

  auto model = zqtest::LoadFixture("servers/demo/ppd/demo.ppd");
  EXPECT_EQ(std::string(FindGroupOfSubPane(*model, L"KDImageShift").utf8_str()), "KDFinishing");
  EXPECT_EQ(std::string(FindGroupOfSubPane(*model, L"KDSplitToRecord").utf8_str()), "KDVDP");
  // Being a shortcut sub-pane id does not mean that the model has the pane: this one passes
  // IsShortcutSubPane above, yet no group here contains it. Callers get an empty group name.
  EXPECT_TRUE(FindGroupOfSubPane(*model, L"KDSlipSheet").empty());
  String group;
  StringPair sub;
  // The group and the sub-pane come back through the last two arguments, so they are read only
  // after a true result.
  ASSERT_TRUE(FindKeySubPane(*model, L"*ZQImageFrontX", group, sub));
  EXPECT_EQ(std::string(group.utf8_str()), "KDFinishing");
  EXPECT_EQ(std::string(sub.key.utf8_str()), "KDImageShift");
  EXPECT_EQ(std::string(sub.value.utf8_str()), "Image Shift");
  EXPECT_FALSE(FindKeySubPane(*model, L"*ZQDuplex", group, sub)) << "a key on no sub-pane";
  EXPECT_TRUE(IsKeyInSubPane(*model, L"KDFinishing", L"KDTrim", L"*ZQSpineBurnishing"));
  EXPECT_FALSE(IsKeyInSubPane(*model, L"KDFinishing", L"KDTrim", L"*ZQDuplex"));
}

TEST(QuickAccessCatalogue, ImageShiftIsOneSubPaneEntryAndExcludedKeysAreNotOffered) {
  auto model = zqtest::LoadFixture("servers/demo/ppd/demo.ppd");
  ShortcutCatalogue c(*model, nullptr, kHostOPD, VisibleKeys(*model));
  // Collect fills the list that Offered, IsOffered and LabelOf are checked against below, so it
  // runs first.
  c.Collect({{L"KDLayout", L"Layout"}, {L"KDFinishing", L"Finishing"}, {L"KDVDP", L"Variable Data"}});
  const std::vector<std::string> offered = Keys(c.Offered());
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "KDImageShift"), 1) << "the sub-pane once for its keys";
  // *ZQImageFrontX is reached through the KDImageShift entry instead. *ZQSpineBurnishing lies on
  // KDTrim, which is no shortcut sub-pane, and is still not offered by itself.
  for (const char* gone : {"*ZQImageFrontX", "*ZQImageFlag", "*ZQSpineBurnishing", "*ZQSplitToRec", "*ZQRecordLength"})
    EXPECT_EQ(std::count(offered.begin(), offered.end(), gone), 0) << gone;
  EXPECT_TRUE(c.IsOffered(L"*ZQDuplex"));
  EXPECT_EQ(std::string(c.LabelOf(L"KDImageShift").utf8_str()), "Image Shift");
  EXPECT_EQ(std::string(c.LabelOf(L"*ZQNUpOption").utf8_str()), "Pages per Sheet");
  String duplex;
  model->GetKeyText(L"*ZQDuplex", duplex);
  EXPECT_EQ(c.LabelOf(L"*ZQDuplex"), duplex);
  EXPECT_TRUE(c.LabelOf(L"no such").empty());
  EXPECT_FALSE(c.IsShortcutAllowed(L"*ZQImpSignature"));
  EXPECT_FALSE(c.IsShortcutAllowed(L"*ZQOffsetFreq"));
  EXPECT_FALSE(c.IsShortcutAllowed(L"*ZQTUProfileBody"));
  EXPECT_TRUE(c.IsShortcutAllowed(L"*ZQUserAuthName"));
  // Collect is not called on this catalogue: whether a key is allowed depends on the key and the
  // host kind, not on the collected panels.
  ShortcutCatalogue az(*model, nullptr, kHostDorAZ, VisibleKeys(*model));
  EXPECT_FALSE(az.IsShortcutAllowed(L"*ZQUserAuthName")) << "no log-in shortcut in that host";
}

TEST(QuickAccessCatalogue, CurrentLabelsDropHiddenAndUnknownNames) {
  zqtest::PpdText ppd;
  ppd.Pane("KDLayout", "Layout")
      .Setting("*ZQDuplex", {"None", "Long"}, "None", "KDLayout")
      .Setting("*ZQNUpOption", {"1", "2"}, "1", "KDLayout")
      .Setting("*ZQSecret", {"A", "B"}, "A", "KDLayout");
  auto model = zqtest::LoadPpd(ppd.Text());
  // With no text of its own in the description, the label is the key without its star.
  // *ZQNUpOption is declared the same way but still gets a worded label, so that one does not come
  // from the description.
  EXPECT_EQ(std::string(CurrentShortcutLabel(*model, nullptr, L"*ZQDuplex").utf8_str()), "ZQDuplex");
  EXPECT_EQ(std::string(CurrentShortcutLabel(*model, nullptr, L"*ZQNUpOption").utf8_str()), "Pages per Sheet");
  EXPECT_TRUE(CurrentShortcutLabel(*model, nullptr, L"*ZQGone").empty());
  auto demo = zqtest::LoadFixture("servers/demo/ppd/demo.ppd");
  EXPECT_EQ(std::string(CurrentShortcutLabel(*demo, nullptr, L"KDImageShift").utf8_str()), "Image Shift")
      << "a sub-pane by its text";
  EXPECT_TRUE(CurrentShortcutLabel(*demo, nullptr, L"KDNoSuchPane").empty());
  // The key is in the model, so the empty label below comes from the hidden mark and not from an
  // unknown name.
  ASSERT_EQ(model->SetHiddenInDriverUI(L"*ZQSecret", true), ZQ_OK);
  EXPECT_TRUE(CurrentShortcutLabel(*model, nullptr, L"*ZQSecret").empty()) << "a hidden setting";
}

TEST(QuickAccessSave, ChangedOnlyWhenTheOrderOrTheMembersDiffer) {
  const std::vector<String> defaults{L"A", L"B", L"C"};
  auto all = [](const String&) { return true; };
  // An empty `stored` means the user has no list yet, and `current` is then compared with the
  // defaults. That is why "all removed" counts as a change although both lists are empty.
  struct Case {
    const char* what;
    std::vector<String> stored, current;
    bool changed;
    std::string joined;
  };
  const Case cases[] = {
      {"defaults kept", {}, {L"A", L"B", L"C"}, false, ""},
      {"defaults reordered", {}, {L"B", L"A", L"C"}, true, "B,A,C"},
      {"stored kept", {L"C", L"A"}, {L"C", L"A"}, false, ""},
      {"one removed", {L"C", L"A"}, {L"C"}, true, "C"},
      {"all removed", {}, {}, true, ""},
      {"one added", {L"A"}, {L"A", L"D"}, true, "A,D"},
  };
  for (const Case& c : cases) {
    const ShortcutSave s = DecideShortcuts(c.stored, defaults, c.current, all);
    EXPECT_EQ(s.changed, c.changed) << c.what;
    // The joined text is compared only after a change, because the flag alone tells the cases
    // apart: "all removed" is a change whose text is empty, just like the unchanged rows.
    if (s.changed) EXPECT_EQ(std::string(s.joined.utf8_str()), c.joined) << c.what;
  }
  // A and C stand at positions 0 and 2 in both lists. X, at position 1, is not offered, so its
  // differing from B does not count, but the returned list leaves it out even though nothing
  // changed.
  const ShortcutSave s = DecideShortcuts({}, defaults, {L"A", L"X", L"C"}, [](const String& id) { return id != L"X"; });
  EXPECT_FALSE(s.changed) << "a shortcut no longer offered is no change";
  EXPECT_EQ(U(s.list), (std::vector<std::string>{"A", "C"}));
  // Here two entries face three defaults, and C stands where the defaults have B, so the change is
  // real.
  const ShortcutSave moved = DecideShortcuts({}, defaults, {L"X", L"C"}, [](const String& id) { return id != L"X"; });
  EXPECT_TRUE(moved.changed);
  EXPECT_EQ(U(moved.list), (std::vector<std::string>{"C"})) << "what is not offered is not stored";
}

TEST(QuickAccessMoves, TheSelectionMovesAsOneBlock) {
  std::vector<std::string> four{"A", "B", "C", "D"};
  // The target is an index in the list after the selected rows are taken out: without A and B, C
  // and D remain, and inserting at 1 gives C, A, B, D. The result is the block's new rows, for
  // selecting them again.
  EXPECT_EQ(MoveSelectionBlock(four, {0, 1}, 0 + 1), (std::vector<int>{1, 2}));
  EXPECT_EQ(four, (std::vector<std::string>{"C", "A", "B", "D"})) << "down by one";

  std::vector<std::string> five{"A", "B", "C", "D", "E"};
  EXPECT_EQ(MoveSelectionBlock(five, {1, 3}, 1 - 1), (std::vector<int>{0, 1}));
  EXPECT_EQ(five, (std::vector<std::string>{"B", "D", "A", "C", "E"})) << "up: gathered above the first";
  // The list is edited in place, so it is restored before the next move.
  five = {"A", "B", "C", "D", "E"};
  // Taking out B and D leaves three rows, so the target 101 is cut to 3 and the block lands on
  // rows 3 and 4.
  EXPECT_EQ(MoveSelectionBlock(five, {1, 3}, 1 + 1 + 99), (std::vector<int>{3, 4}));
  EXPECT_EQ(five, (std::vector<std::string>{"A", "C", "E", "B", "D"})) << "clamped at the end";
  EXPECT_TRUE(MoveSelectionBlock(five, {}, 2).empty());
  EXPECT_EQ(five.size(), 5u);
}

// Up is off when the selection is empty or is exactly the first rows, and down when it is empty or
// exactly the last rows. A gap keeps both on: with rows 0 and 2 chosen, moving up still gathers
// them into 0 and 1.
TEST(QuickAccessMoves, ButtonsFollowWhereTheBlockSits) {
  struct Case {
    std::vector<int> sel;
    int count;
    bool up, down;
  } cases[] = {
      {{}, 4, false, false},    {{0, 1, 2, 3}, 4, false, false}, {{0, 1}, 4, false, true},
      {{2, 3}, 4, true, false}, {{1}, 4, true, true},           {{0, 2}, 4, true, true},
      {{1, 3}, 4, true, true},
  };
  for (const Case& c : cases) {
    const MoveButtons b = MoveButtonStates(c.sel, c.count);
    EXPECT_EQ(b.up, c.up) << c.sel.size() << " of " << c.count;
    EXPECT_EQ(b.down, c.down) << c.sel.size() << " of " << c.count;
  }
}

TEST(QuickAccessHint, LinesBreakAtSpacesBelowTheWidthWithBlankLinesAround) {
  FixedMeasurer m;
  int height = 0;
  // 10 px a character: below 100 px means at most 9 characters
  const std::vector<String> lines = WrapHintText(m, L"Click here to add more", 100, height);
  // "Click here" would be 10 characters, or 100 px, which is not below the width, so the line ends
  // after "Click". The space at a break is kept at the start of the next line.
  EXPECT_EQ(U(lines), (std::vector<std::string>{" ", "Click", " here to", " add more", " "}));
  // Each of the three text lines counts its 12 px plus 1; the blank lines around them add nothing.
  EXPECT_EQ(height, 3 * 13);
  // Where no space offers a break, a piece may fill the width exactly: five characters are 50 px,
  // so 13 characters become 5, 5 and 3.
  const std::vector<String> longWord = WrapHintText(m, L"Customization", 50, height);
  EXPECT_EQ(U(longWord), (std::vector<std::string>{" ", "Custo", "mizat", "ion", " "})) << "no space: cut by width";
  EXPECT_EQ(height, 3 * 13);
  EXPECT_EQ(U(WrapHintText(m, L"", 50, height)), (std::vector<std::string>{" ", " "}));
  // The height is set anew by each call, not added to, so the 39 from the call before is gone.
  EXPECT_EQ(height, 0);
}

TEST(QuickAccessHint, TheCloseAreaIsWhereTheIconIsDrawn) {
  // For an area 492 wide and 60 high with a 16 px icon, this gives x 460 and y 22 + 3 = 25. The
  // same rectangle has to serve drawing and clicks, or the visible icon would not react where it
  // is seen.
  const PixelRect r = HintCloseIconRect(492, 60, 16);
  EXPECT_EQ(r.x, 492 - 32);
  EXPECT_EQ(r.y, (60 - 16) / 2 + 3);
  EXPECT_EQ(r.width, 16);
  EXPECT_EQ(r.height, 16);
}

// The result has one line more than the text has line feeds, so a trailing feed yields a last
// empty line and an empty text yields one empty line, never an empty list.
TEST(ToolTiles, DescriptionSplitsAtEveryLineFeed) {
  EXPECT_EQ(U(SplitDescriptionLines(L"One\nTwo")), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(U(SplitDescriptionLines(L"One\n")), (std::vector<std::string>{"One", ""}));
  EXPECT_EQ(U(SplitDescriptionLines(L"")), (std::vector<std::string>{""}));
}
