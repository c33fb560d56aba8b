// The owner-drawn combo family's arithmetic, lockout, item bookkeeping and
// list rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tintkit/coreui/ComboRules.h"

namespace {

TEST(ComboRules, BestSizeFromTheFont) {
  int w = 0, h = 0;
  ComboBestSize(9, 8, w, h);
  EXPECT_EQ(w, 170);
  EXPECT_EQ(h, 23);
  ComboBestSize(0, 8, w, h);
  EXPECT_EQ(h, 21);
  // Zero and negative input must still give a height above zero, or the control would vanish.
  ComboBestSize(-1, 0, w, h);
  EXPECT_EQ(h, 4);
}

TEST(ComboRules, LayoutOfTextAndButton) {
  const int W = 170, H = 23;
  ComboLayout l = LayoutCombo(W, H, 1, {});
  // The default button is 17 wide and sits inside the border of 1: it starts at 170 - 1 - 17 =
  // 152, and the text gets the 151 between the border and the button.
  EXPECT_EQ(l.buttonArea, (ComboRect{W - 18, 1, 17, H - 2}));
  EXPECT_EQ(l.textArea, (ComboRect{1, 1, W - 19, H - 2}));

  ComboButtonSettings left;
  left.atRight = false;
  left.spacing = 2;
  left.widthAdjust = 3;
  left.heightAdjust = -5;
  l = LayoutCombo(W, H, 1, left);
  // The spacing counts on both sides of the button: 17 + 3 + 2 * 2 = 24. The text then starts at
  // 25 and gets what is left between the borders.
  EXPECT_EQ(l.buttonArea, (ComboRect{1, 1, 24, H - 2}));
  EXPECT_EQ(l.textArea, (ComboRect{25, 1, W - 2 - 24, H - 2}));
  ComboRect button = ComboButtonRect(l.buttonArea, l, left.spacing);
  EXPECT_EQ(button, (ComboRect{3, 1 + 2, 20, H - 2 - 5}));  // centred in its area

  ComboButtonSettings tall;
  tall.heightAdjust = 10;
  l = LayoutCombo(W, H, 0, tall);
  button = ComboButtonRect(l.buttonArea, l, 0);
  EXPECT_EQ(button.y, 0);  // never above its area
  // An adjustment of 10 would make the button 33 high; it is cut to the 23 of its area.
  EXPECT_EQ(button.height, H);
}

TEST(ComboRules, PopupBelowWhenItFitsElseAbove) {
  // A 23-high control at y 700 on a 1024-high screen: 301 below, 700 above.
  PopupPlacement p = PlacePopupSpace(40, 700, 170, 23, 1024, 2, 3, 200);
  // The larger of the two rooms, before it is known which side the popup takes.
  EXPECT_EQ(p.maxHeight, 700);
  EXPECT_EQ(p.width, 200);
  PlacePopup(p, 40, 700, 23, 1024, 2, 301);
  // A height of 301 just fills the room below, so the popup opens at 700 + 23. One more pixel
  // sends it above, its lower edge touching the control.
  EXPECT_EQ(p.y, 723);
  EXPECT_EQ(p.x, 38);
  PlacePopup(p, 40, 700, 23, 1024, 2, 302);
  EXPECT_EQ(p.y, 700 - 302);
  PlacePopup(p, 40, 100, 23, 130, 0, 400);  // off the top, never moved
  EXPECT_EQ(p.y, -300);
  // A negative preferred width means none, and the control's own width is used.
  EXPECT_EQ(PlacePopupSpace(0, 10, 170, 23, 1024, 0, 0, -1).width, 170);
}

TEST(ComboRules, PressesAreIgnoredForAWhileAfterADismissal) {
  ClickLockout lockout;
  // Before any dismissal nothing is ignored, not even at time 0, so an unset time must not be
  // taken for a dismissal at 0.
  EXPECT_FALSE(lockout.Ignores(0));
  lockout.Dismissed(1000);
  EXPECT_TRUE(lockout.Ignores(1000));
  // The lockout lasts 150: 1149 is still inside it and 1150 is the first press that counts again.
  EXPECT_TRUE(lockout.Ignores(1149));
  EXPECT_FALSE(lockout.Ignores(1150));
}

TEST(ComboRules, PopupSizeForItsEntries) {
  struct Case {
    int entries;
    int preferred;
    int wantHeight;
    int extraWidth;
  } cases[] = {{40, 300, 301, 40}, {40, 0, 249, 40}, {3, 300, 56, 25}, {0, 300, 52, 25}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    ComboListModel::AdjustedSize(std::vector<int>(c.entries, 18), 100, 50, c.preferred, 900, w, h);
    EXPECT_EQ(h, c.wantHeight) << c.entries << " " << c.preferred;
    EXPECT_EQ(w, 100 + c.extraWidth) << c.entries;
  }
  int w = 0, h = 0;
  ComboListModel::AdjustedSize(std::vector<int>(3, 18), 100, 300, 300, 40, w, h);
  EXPECT_EQ(w, 300);                        // the control's width wins
  EXPECT_EQ(h, 39 + 2);                     // limited to the room, in steps of 13
}

struct Recorder {
  std::vector<std::pair<int, std::string>> events;
  int hides = 0;
  // The callbacks keep a pointer to this recorder, so it must stay in place as long as the model
  // can call them. The events carry item numbers, which don't count separators.
  void Attach(ComboListModel& m) {
    m.onSelect = [this](int item, const String& text) { events.emplace_back(item, text.ToStdString()); };
    m.onHide = [this] { ++hides; };
  }
};

// A, separator, B, C: items 0, 1, 2 at entries 0, 2, 3.
class ComboListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    entries.AppendItem("A");
    entries.AppendSeparator();
    entries.AppendItem("B");
    entries.AppendItem("C");
    rec.Attach(list);
  }
  ComboEntries entries;
  // The model works on the entries it was built over and not on a copy, so the tests can add or
  // disable items afterwards.
  ComboListModel list{entries};
  Recorder rec;
};

TEST_F(ComboListFixture, BookkeepingMapsBothWays) {
  EXPECT_EQ(entries.EntryCount(), 4);
  EXPECT_EQ(entries.ItemCount(), 3);
  EXPECT_EQ(entries.EntryOfItem(1), 2);
  EXPECT_EQ(entries.ItemOfEntry(3), 2);
  EXPECT_TRUE(entries.IsSeparator(1));
  // Index 4 is past the end. Such an index is no separator and has an empty text, so callers need
  // no range check of their own.
  EXPECT_FALSE(entries.IsSeparator(4));
  EXPECT_EQ(entries.EntryText(1), "");
  EXPECT_EQ(entries.EntryText(9), "");
  // Takes the item number, while the question below takes the entry number; the separator puts
  // them one apart.
  entries.SetItemEnabled(2, false);
  EXPECT_TRUE(entries.IsDisabledEntry(3));
}

TEST_F(ComboListFixture, ArrowsOnTheClosedControlStepOverSeparators) {
  list.SetSelection(0);
  EXPECT_TRUE(list.HandleKey(true));
  EXPECT_EQ(list.Value(), 2);
  EXPECT_TRUE(list.HandleKey(true));
  EXPECT_EQ(list.Value(), 3);
  EXPECT_FALSE(list.HandleKey(true));  // the last item: goes on
  // Value() counts entries and the events count items: B is entry 2 but item 1.
  EXPECT_EQ(rec.events, (std::vector<std::pair<int, std::string>>{{1, "B"}, {2, "C"}}));

  list.SetSelection(-1);
  // With nothing selected, stepping back starts from the end of the list.
  EXPECT_TRUE(list.HandleKey(false));
  EXPECT_EQ(list.Value(), 3);
  list.SetSelection(0);
  EXPECT_FALSE(list.HandleKey(false));
  // B, C and then C again. Neither SetSelection nor a key that finds no further item reports a
  // selection.
  EXPECT_EQ(rec.events.size(), 3u);
}

TEST_F(ComboListFixture, HoverAndClickSkipSeparatorsAndDisabledItems) {
  entries.SetItemEnabled(2, false);  // C
  list.OnPopup();
  list.OnHover(0, 5, 5);
  EXPECT_EQ(list.ListSelection(), 0);
  list.OnHover(1, 5, 20);  // separator: A stays highlighted
  EXPECT_EQ(list.ListSelection(), 0);
  // B could be highlighted, but the pointer hasn't moved since the last call. Without this check,
  // a list moving under a resting pointer would change the highlight.
  list.OnHover(2, 5, 20);  // same position: nothing changes
  EXPECT_EQ(list.ListSelection(), 0);
  list.OnHover(3, 5, 40);  // disabled
  EXPECT_EQ(list.ListSelection(), 0);
  list.OnClick(1);
  EXPECT_EQ(rec.hides, 1);
  EXPECT_TRUE(rec.events.empty());
  list.OnClick(2);
  EXPECT_EQ(rec.events, (std::vector<std::pair<int, std::string>>{{1, "B"}}));
  EXPECT_EQ(list.Value(), 2);
  EXPECT_EQ(list.StringValue(), "B");
}

TEST_F(ComboListFixture, ReturnOnlyChoosesAnItemThatCanBeChosen) {
  entries.SetItemEnabled(2, false);
  list.OnPopup();  // no value: nothing highlighted
  EXPECT_TRUE(list.OnListKey(ComboListModel::kReturn));
  EXPECT_EQ(rec.hides, 1);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(list.Value(), -1);
  list.SetSelection(1);  // a separator
  list.OnListKey(ComboListModel::kReturn);
  list.SetSelection(3);  // a disabled item
  list.OnListKey(ComboListModel::kReturn);
  EXPECT_TRUE(rec.events.empty());
  // Return closes the list each time, whether or not it chose something.
  EXPECT_EQ(rec.hides, 3);

  list.OnListKey(ComboListModel::kUp);  // from C to B
  EXPECT_EQ(list.ListSelection(), 2);
  list.OnListKey(ComboListModel::kEscape);
  EXPECT_EQ(list.Value(), 3);  // Escape keeps the value
  // Escape left the highlight on B, and the list wasn't opened anew in between, so this Return
  // chooses B.
  list.OnListKey(ComboListModel::kReturn);
  EXPECT_EQ(rec.events, (std::vector<std::pair<int, std::string>>{{1, "B"}}));
}

// Home and End in the open list highlight the first and the last item, over
// separators, a greyed one too; the value only moves on a choice.
TEST_F(ComboListFixture, HomeAndEndHighlightTheFirstAndTheLastItem) {
  ComboEntries apart;  // ---, A, B, ---
  apart.AppendSeparator();
  apart.AppendItem("A");
  apart.AppendItem("B");
  apart.AppendSeparator();
  ComboListModel edges(apart);
  edges.SetSelection(1);
  edges.OnPopup();
  EXPECT_TRUE(edges.OnListKey(ComboListModel::kEnd));
  EXPECT_EQ(edges.ListSelection(), 2);
  EXPECT_EQ(edges.LastHighlighted(), 2);
  EXPECT_TRUE(edges.OnListKey(ComboListModel::kHome));
  EXPECT_EQ(edges.ListSelection(), 1);
  EXPECT_EQ(edges.Value(), 1);

  entries.SetItemEnabled(2, false);  // C, the last item
  list.SetSelection(2);
  list.OnPopup();
  list.OnListKey(ComboListModel::kEnd);
  // Unlike hovering, End does land on a disabled item; the refusal comes with Return.
  EXPECT_EQ(list.ListSelection(), 3);
  list.OnListKey(ComboListModel::kReturn);  // greyed: closes unchanged
  EXPECT_EQ(list.Value(), 2);
  list.OnListKey(ComboListModel::kHome);
  list.OnListKey(ComboListModel::kReturn);
  EXPECT_EQ(list.Value(), 0);
  EXPECT_EQ(rec.events, (std::vector<std::pair<int, std::string>>{{0, "A"}}));

  ComboEntries none;
  ComboListModel empty(none);
  // The key counts as handled even in an empty list, where there is nothing to highlight.
  EXPECT_TRUE(empty.OnListKey(ComboListModel::kEnd));
  EXPECT_EQ(empty.ListSelection(), -1);
}

TEST(ComboList, LettersCycleThroughTheirMatches) {
  ComboEntries entries;
  for (const char* t : {"Black", "Blue", "Cyan", "brown", "5 mm", "Fifty"}) entries.AppendItem(t);
  ComboListModel list(entries);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(list.OnListChar('B'));
    seen.push_back(list.ListSelection());
  }
  // Case doesn't matter, so "brown" is among the matches, and the search starts after the current
  // highlight and wraps from entry 3 back to 0.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 0}));
  list.OnListChar('5');
  EXPECT_EQ(list.ListSelection(), 4);
  list.OnListChar('z');  // no match: nothing changes
  EXPECT_EQ(list.ListSelection(), 4);
  EXPECT_FALSE(list.OnListChar('-'));
  EXPECT_EQ(list.Value(), -1);  // the value only moves on a choice
}

TEST(ComboList, StringValueAndSelectionBounds) {
  ComboEntries entries;
  entries.AppendItem("One");
  entries.AppendItem("Two");
  ComboListModel list(entries);
  list.SetStringValue("Two");
  EXPECT_EQ(list.Value(), 1);
  list.SetStringValue("Other");
  // Text that isn't in the list replaces the shown string but leaves the old index, so after this
  // call the two can disagree. An index out of range, below, clears both.
  EXPECT_EQ(list.Value(), 1);
  EXPECT_EQ(list.StringValue(), "Other");
  list.SetSelection(5);
  EXPECT_EQ(list.Value(), -1);
  EXPECT_EQ(list.StringValue(), "");
}

TEST(ComboList, SourcesWithoutConversionStandTogether) {
  // Stands in for the lookup from shown name to description value; an empty result marks an
  // ordinary profile.
  auto keyOf = [](const String& name) -> String {
    if (name == "None") return "NONE";
    if (name == "Sim None") return "SIMNONE";
    if (name == "Off") return "MATCHCOPY";
    return "";
  };
  auto shown = [&](std::initializer_list<const char*> names) {
    wxArrayString list;
    for (const char* n : names) list.Add(n);
    ComboEntries entries;
    FillCmykSourceEntries(entries, list, keyOf);
    std::string out;
    for (int e = 0; e < entries.EntryCount(); ++e)
      out += (entries.IsSeparator(e) ? std::string("|") : entries.EntryText(e).ToStdString()) + ",";
    return out;
  };
  // The order of the list is kept, and one separator goes where the sources without conversion
  // meet the profiles, whichever comes first. A lone "Off" between two profiles gets none.
  EXPECT_EQ(shown({"P1", "P2", "None", "Off"}), "P1,P2,|,None,Off,");
  EXPECT_EQ(shown({"Sim None", "Off", "P1"}), "Sim None,Off,|,P1,");
  EXPECT_EQ(shown({"None", "P1", "P2"}), "None,|,P1,P2,");
  EXPECT_EQ(shown({"P1", "P2", "Sim None"}), "P1,P2,|,Sim None,");
  EXPECT_EQ(shown({"P1", "Off", "P2"}), "P1,Off,P2,");
  EXPECT_EQ(shown({}), "");
}

}  // namespace
