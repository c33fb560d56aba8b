// The colour flow's pipe pictures for each route state and the list fills
// with their separators, without windows.
#include <gtest/gtest.h>

#include <algorithm>

#include "tintkit/coreui/ComboRules.h"
#include "tintkit/coreui/ConnectorRules.h"

namespace {

// Checks the piece lists that ConnectorPieces and SubConnectorPieces compute, and the entry lists
// that the fill functions build, as plain data with nothing drawn. A connector test passes an
// array of five route states and compares image ids and positions, either against the whole vector
// or through the two lookup helpers. The list tests turn names into a wxArrayString, run a fill,
// and flatten the result to strings so that separators show up in the comparison. No state passes
// from one test to the next.
bool Has(const std::vector<ConnectorPiece>& pieces, int image, int x, int y) {
  return std::any_of(pieces.begin(), pieces.end(),
                     [&](const ConnectorPiece& p) { return p.image == image && p.x == x && p.y == y; });
}

// Returns the first match, or -1 when the piece is absent, so a caller has to rule out -1 before
// it compares positions.
int IndexOf(const std::vector<ConnectorPiece>& pieces, int image, int x, int y) {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].image == image && pieces[i].x == x && pieces[i].y == y) return int(i);
  return -1;
}

TEST(FlowConnectorRules, AFreshStripDrawsOnlyTheFourTileEdges) {
  const int routes[5] = {0, 0, 0, 0, 0};
  const std::vector<ConnectorPiece> expected = {
      {kConnEdgeCmyk, 0, 9}, {kConnEdgeRgb, 0, 134}, {kConnEdgeSpot, 0, 259}, {kConnEdgeGray, 0, 341}};
  EXPECT_EQ(ConnectorPieces(routes), expected);
}

TEST(FlowConnectorRules, ALinkInForceDrawsTheSourcePipeAndItsBadge) {
  const int source[5] = {0, 5, 5, 0, 0};
  const int link[5] = {0, 8, 5, 0, 0};
  std::vector<ConnectorPiece> plain = ConnectorPieces(source);
  std::vector<ConnectorPiece> badged = ConnectorPieces(link);
  // The size check has to stop the test on failure, since std::equal below gets no end for the
  // second range.
  ASSERT_EQ(badged.size(), plain.size() + 1);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), badged.begin()));
  EXPECT_EQ(badged.back(), (ConnectorPiece{kConnBadgeCmyk, 53, 113}));
  // The same state draws the same again.
  EXPECT_EQ(ConnectorPieces(link), badged);
  // The RGB side's badge.
  const int rgbLink[5] = {0, 5, 8, 0, 0};
  EXPECT_EQ(ConnectorPieces(rgbLink).back(), (ConnectorPiece{kConnBadgeRgb, 28, 176}));
}

TEST(FlowConnectorRules, GrayTurnsRightAloneAndMergesWithSpot) {
  // The fourth and fifth states decide this. With 5 and 6 the bend at (57, 348) is drawn, with 6
  // and 6 the merge at (57, 328) replaces it.
  const int spotIn[5] = {0, 5, 5, 5, 6};
  std::vector<ConnectorPiece> turned = ConnectorPieces(spotIn);
  EXPECT_TRUE(Has(turned, kConnBendBelowRight, 57, 348));
  EXPECT_FALSE(Has(turned, kConnMerge, 57, 328));
  const int spotWithGray[5] = {0, 5, 5, 6, 6};
  std::vector<ConnectorPiece> merged = ConnectorPieces(spotWithGray);
  EXPECT_TRUE(Has(merged, kConnMerge, 57, 328));
  EXPECT_TRUE(Has(merged, kConnBendLeftDown, 43, 297));
  EXPECT_FALSE(Has(merged, kConnBendBelowRight, 57, 348));
}

TEST(FlowConnectorRules, TheCrossCoversTheJunction) {
  const int all[5] = {0, 5, 5, 5, 0};
  std::vector<ConnectorPiece> pieces = ConnectorPieces(all);
  int junction = IndexOf(pieces, kConnJunctionAbove, 60, 162);
  int cross = IndexOf(pieces, kConnCross, 60, 163);
  // Without these two asserts a missing junction would pass, since its -1 is less than the index
  // of the cross.
  ASSERT_GE(junction, 0);
  ASSERT_GE(cross, 0);
  EXPECT_LT(junction, cross);
}

TEST(FlowConnectorRules, NoCmykRouteDrawsNoPipes) {
  // Without the CMYK route nothing but the edges: the panel has not shown a
  // state yet.
  const int routes[5] = {0, 0, 5, 5, 6};
  EXPECT_EQ(ConnectorPieces(routes).size(), 4u);
}

TEST(FlowConnectorRules, SubConnectorsFollowTheirRouteAndFont) {
  EXPECT_TRUE(SubConnectorPieces(2, 0, 300, 140, 0).empty());
  EXPECT_EQ(SubConnectorPieces(2, 10, 300, 140, 0), SubConnectorPieces(2, 11, 300, 140, 0));
  EXPECT_FALSE(SubConnectorPieces(2, 10, 300, 140, 0).empty());
  EXPECT_TRUE(SubConnectorPieces(1, 0, 300, 140, 0).empty());
  EXPECT_EQ(SubConnectorMargin(9), 2);
  EXPECT_EQ(SubConnectorMargin(10), 0);
  // The 9-point margin puts the upper pipe 2 pixels lower.
  std::vector<ConnectorPiece> plain = SubConnectorPieces(1, 9, 300, 138, 0);
  // Same strip, route and position as the line above, so a difference can come only from the last
  // argument, the margin.
  std::vector<ConnectorPiece> nine = SubConnectorPieces(1, 9, 300, 138, 2);
  ASSERT_EQ(plain.size(), nine.size());
  ASSERT_FALSE(plain.empty());
  for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(nine[i].y, plain[i].y + 2) << i;
  // The second route of the upper strip bends further right.
  EXPECT_GT(SubConnectorPieces(1, 12, 300, 138, 0)[1].x, plain[1].x);
}

wxArrayString Names(std::initializer_list<const char*> texts) {
  wxArrayString out;
  for (const char* t : texts) out.push_back(t);
  return out;
}

// Writes a separator as "--", so one vector comparison covers the texts and the places of the
// separators.
std::vector<String> Entries(const ComboEntries& list) {
  std::vector<String> out;
  for (int e = 0; e < list.EntryCount(); ++e) out.push_back(list.IsSeparator(e) ? String("--") : list.EntryText(e));
  return out;
}

TEST(FlowListFills, TheRgbSourceWithoutConversionStandsApart) {
  // Stands in for the lookup from name to option value: "None" gives NONE and other names give P.
  auto key = [](const String& name) { return name == "None" ? String("NONE") : String("P"); };
  ComboEntries last;
  FillRgbSourceEntries(last, Names({"sRGB", "Wide", "None"}), key);
  EXPECT_EQ(Entries(last), (std::vector<String>{"sRGB", "Wide", "--", "None"}));
  EXPECT_EQ(last.ItemCount(), 3);
  // Items leave separators out and entries count them: "None" is item 2, but the separator at
  // entry 2 moves it to entry 3.
  EXPECT_EQ(last.EntryOfItem(2), 3);
  ComboEntries first;
  FillRgbSourceEntries(first, Names({"None", "sRGB"}), key);
  EXPECT_EQ(Entries(first), (std::vector<String>{"None", "--", "sRGB"}));
  ComboEntries none;
  FillRgbSourceEntries(none, Names({"sRGB", "Wide"}), key);
  EXPECT_EQ(Entries(none), (std::vector<String>{"sRGB", "Wide"}));
  ComboEntries empty;
  FillRgbSourceEntries(empty, wxArrayString(), key);
  EXPECT_EQ(empty.EntryCount(), 0);
}

TEST(FlowListFills, TheGrayListsSetTheirFirstNameApart) {
  ComboEntries gray;
  FillFirstApartEntries(gray, Names({"Off", "Text", "Text and Images"}));
  EXPECT_EQ(Entries(gray), (std::vector<String>{"Off", "--", "Text", "Text and Images"}));
  // A separator belongs to no item, hence -1, and the entry after it continues the item count at
  // 1.
  EXPECT_EQ(gray.ItemOfEntry(1), -1);
  EXPECT_EQ(gray.ItemOfEntry(2), 1);
  ComboEntries plain;
  FillPlainEntries(plain, Names({"A", "B"}));
  EXPECT_EQ(Entries(plain), (std::vector<String>{"A", "B"}));
}

}  // namespace
