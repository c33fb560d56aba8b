// The About tab's texts: figures, yes/no rows and the version rows by host.
#include <gtest/gtest.h>

#include <map>

#include "quillset/ui/mainwindow/TabPageRules.h"

namespace tab_page_rules_test {
namespace {
using namespace qvmain;

// Checks the texts and figures of the About rows and the tray and supply displays by calling their
// rule functions with plain values. The About rows get their data through a lookup by item number
// or from an input struct, and their labels through Bracket, whose square brackets show that a
// label passed through the label function. The tests flatten the returned rows to "label=value"
// strings, so one comparison covers content and order. The tests share no state.
std::string U(const String& s) { return std::string(s.utf8_str()); }
String Bracket(const String& s) { return L"[" + s + L"]"; }

// The disk figures are bytes divided by 1024 three times; the first memory figure is divided by
// 1024 once and the second is printed as given. 2147483647 is one byte short of 2 GB and gives 1,
// and "12abc" counts as 0, not 12.
TEST(AboutRules, FiguresRoundDownAndNonNumbersCountZero) {
  struct Case {
    const wchar_t *a, *b;
    const char* disk;
    const char* memory;
  } cases[] = {
      {L"2147483648", L"1073741824", "2 / 1 GB", "2097152 / 1073741824 MB"},
      {L"2147483647", L"0", "1 / 0 GB", "2097151 / 0 MB"},
      {L"2048", L"512", "0 / 0 GB", "2 / 512 MB"},
      {L"", L"12abc", "0 / 0 GB", "0 / 0 MB"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U(DiskSpaceText(c.a, c.b)), c.disk) << U(c.a);
    EXPECT_EQ(U(MemoryText(c.a, c.b)), c.memory) << U(c.a);
  }
}

TEST(AboutRules, ServerGridRowsFromTheirItems) {
  // Item 5 is 4294967296, one more than 32 bits can hold, and must still come out as 4 GB. "YES"
  // in capitals counts as yes.
  std::map<uint32_t, String> items = {{0, L"Press"},  {1, L"2.0"},     {5, L"4294967296"}, {6, L"1073741824"},
                                      {7, L"4096"},   {11, L"Family"}, {12, L"Linux"},     {13, L"YES"},
                                      {14, L"no"},    {17, L"64"}};
  auto item = [&](uint32_t id) { return items.count(id) ? items[id] : String(); };
  const std::vector<AboutRow> rows = AboutServerRows(item, Bracket, L"Y", L"N");
  std::vector<std::string> shown;
  for (const AboutRow& r : rows) shown.push_back(U(r.label) + "=" + U(r.value) + (r.bold ? " (bold)" : ""));
  EXPECT_EQ(shown, (std::vector<std::string>{"[Server]=Press (bold)", "[Server Version]=2.0", "[Product Family]=Family",
                                             "[Server OS]=Linux", "[PCL Support]=Y", "[PS Support]=N", "[Huecraft]=N",
                                             "[Disk Space]=4 / 1 GB", "[Memory]=4 / 64 MB"}));
  // Without a server every item is empty: the yes/no rows say no, the figures 0.
  const std::vector<AboutRow> none = AboutServerRows([](uint32_t) { return String(); }, Bracket, L"Y", L"N");
  // The indexes follow the row order pinned above: 4 is PCL support, 7 the disk space and 8 the
  // memory.
  EXPECT_EQ(U(none[4].value), "N");
  EXPECT_EQ(U(none[7].value), "0 / 0 GB");
  EXPECT_EQ(U(none[8].value), "0 / 0 MB");
}

TEST(AboutRules, DriverHostShowsItsVersionAndOthersTheFile) {
  AboutVersionInput in;
  in.driverVersion = L"7.1";
  in.descriptionName = L"demo.ppd";
  auto labels = [](const std::vector<AboutRow>& rows) {
    std::vector<std::string> out;
    for (const AboutRow& r : rows) out.push_back(U(r.label) + "=" + U(r.value));
    return out;
  };
  in.driverHost = true;
  // The Quillset version is not among the fields set here, so this text has to change together
  // with the tested code. The PPD version is empty, yet its row is kept.
  EXPECT_EQ(labels(AboutVersionRows(in, Bracket)),
            (std::vector<std::string>{"[Driver Version]=7.1", "[Driver Quillset Version]=3.5.2.015", "[PPD Version]="}));
  in.driverHost = false;
  EXPECT_EQ(labels(AboutVersionRows(in, Bracket)),
            (std::vector<std::string>{"[Driver Quillset Version]=3.5.2.015", "[PPD Version]=", "[Files]=demo.ppd"}));
}

TEST(PrinterRules, TrayLevelsTheirTextsColoursAndPictures) {
  // Levels below 10 are red. Of the negative levels, -3 and -1 have their own texts and keep their
  // number as the picture, while -7 is treated as an empty tray: 0%, red, picture 0, no sheets.
  struct Case {
    int level;
    const char* text;
    bool red;
    int picture, sheets;
    bool top;
  } cases[] = {
      {5, "5%", true, 5, 2, true},       {10, "10%", false, 10, 2, true},  {30, "30%", false, 30, 3, true},
      {60, "60%", false, 60, 3, true},   {80, "80%", false, 80, 4, false}, {0, "0%", true, 0, 0, true},
      {-3, "Ready", false, -3, 2, true}, {-1, "Unknown", false, -1, 2, true}, {-7, "0%", true, 0, 0, true},
  };
  for (const Case& c : cases) {
    const TrayLevelShown shown = ShowTrayLevel(c.level, L"Ready", L"Unknown");
    EXPECT_EQ(U(shown.text), c.text) << c.level;
    EXPECT_EQ(shown.red, c.red) << c.level;
    EXPECT_EQ(shown.picture, c.picture) << c.level;
    // The sheets follow the picture number, not the level, which is why -7 shows none while -3 and
    // -1 show two.
    EXPECT_EQ(TraySheetCount(shown.picture), c.sheets) << c.level;
    EXPECT_EQ(TrayShowsTop(shown.picture), c.top) << c.level;
  }
}

TEST(PrinterRules, WeightsPercentsColoursAndDeferral) {
  // A weight that reads as zero, -1 or nothing is hidden. Other texts are kept letter for letter,
  // even "heavy", which is no number.
  for (const wchar_t* hidden : {L"0", L"-1", L"", L"+0"}) EXPECT_EQ(U(TrayWeightText(hidden)), "") << U(hidden);
  for (const wchar_t* kept : {L"80", L"80gsm", L"+5", L"heavy"}) EXPECT_EQ(U(TrayWeightText(kept)), U(kept));
  EXPECT_EQ(U(SupplyPercentText(-1)), "");
  EXPECT_EQ(U(SupplyPercentText(8)), "8%");
  EXPECT_TRUE(IsSupplyLow(0));
  EXPECT_TRUE(IsSupplyLow(9));
  EXPECT_FALSE(IsSupplyLow(10));
  EXPECT_TRUE(SupplyColour(L'C') == (Rgb{0, 175, 235}));
  EXPECT_TRUE(SupplyColour(L'W') == (Rgb{225, 225, 225}));
  // A letter without a colour of its own falls back to black.
  EXPECT_TRUE(SupplyColour(L'Q') == (Rgb{0, 0, 0}));
  // A well of rows 24 to 77 (54 rows): half full fills from row 51.
  EXPECT_EQ(SupplyFillTop(50, 24, 77), 51);
  EXPECT_EQ(SupplyFillTop(100, 24, 77), 24);
  // The result is one row below the bottom row 77, so a fill running from there down to 77 draws
  // nothing.
  EXPECT_EQ(SupplyFillTop(0, 24, 77), 78) << "nothing filled";
  // Bit 0x40 decides: it defers the status whatever lower bits are set, and all six lower bits
  // together do not.
  EXPECT_TRUE(IsStatusDeferred(0x40 | 0x3));
  EXPECT_FALSE(IsStatusDeferred(0x3F));
}

}  // namespace
}  // namespace tab_page_rules_test
