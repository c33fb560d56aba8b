/*
 * Turns raw server, tray and supply values into the texts, colours and positions shown for them,
 * keeping no state between calls. The server rows are built from numbered items read through a
 * callback, and sizes that are not numbers show as 0 instead of failing. A level below zero is not
 * a percentage: the text functions for trays and supplies each replace it in their own way.
 */
#include "quillset/ui/mainwindow/TabPageRules.h"

namespace qvmain {

namespace {
long long DecimalOrZero(const String& text) {
  long long n = 0;
  // The conversion succeeds only if the whole text is a number, so "12 GB" counts as 0.
  return text.ToLongLong(&n, 10) ? n : 0;
}
}  // namespace

const wchar_t* LibraryVersionText() { return L"3.5.2.015"; }

bool IsYesText(const String& value) { return value.CmpNoCase(L"yes") == 0; }

String DiskSpaceText(const String& first, const String& second) {
  const long long gb = 1LL << 30;
  // Bytes to whole gigabytes, cut rather than rounded: 1610612736 shows as 1.
  return String::Format(L"%lld / %lld GB", DecimalOrZero(first) / gb, DecimalOrZero(second) / gb);
}

String MemoryText(const String& first, const String& second) {
  // Only the first value is divided; the second is printed as it arrives. "2097152" and "8192"
  // give "2048 / 8192 MB".
  return String::Format(L"%ld / %ld MB", static_cast<long>(DecimalOrZero(first) / 1024),
                        static_cast<long>(DecimalOrZero(second)));
}

std::vector<AboutRow> AboutServerRows(const std::function<String(uint32_t)>& item,
                                      const std::function<String(const String&)>& translate, const String& yes,
                                      const String& no) {
  auto yesNo = [&](uint32_t id) { return IsYesText(item(id)) ? yes : no; };
  std::vector<AboutRow> rows = {
      {translate(L"Server"), item(0), true},
      {translate(L"Server Version"), item(1)},
      {translate(L"Product Family"), item(11)},
      {translate(L"Server OS"), item(12)},
      {translate(L"PCL Support"), yesNo(13)},
      {translate(L"PS Support"), yesNo(14)},
      // No item of its own is known for colour management: the PS item's.
      {translate(L"Huecraft"), yesNo(14)},
      {translate(L"Disk Space"), DiskSpaceText(item(5), item(6))},
      {translate(L"Memory"), MemoryText(item(7), item(17))},
  };
  return rows;
}

std::vector<AboutRow> AboutVersionRows(const AboutVersionInput& in,
                                       const std::function<String(const String&)>& translate) {
  std::vector<AboutRow> rows;
  // The host decides between a driver version row at the top and a file row at the end, so there
  // are three rows either way.
  if (in.driverHost) rows.push_back({translate(L"Driver Version"), in.driverVersion});
  rows.push_back({translate(L"Driver Quillset Version"), LibraryVersionText()});
  rows.push_back({translate(L"PPD Version"), in.diagnostic});
  if (!in.driverHost) rows.push_back({translate(L"Files"), in.descriptionName});
  return rows;
}

}  // namespace qvmain

namespace qvmain {

TrayLevelShown ShowTrayLevel(int level, const String& ready, const String& unknown) {
  if (level == -3) return {ready, false, -3};
  if (level == -2 || level == -1) return {unknown, false, level};
  // The codes -1 to -3 are handled above; anything lower counts as an empty tray and is reported
  // as level 0.
  if (level <= -4) return {L"0%", true, 0};
  return {String::Format(L"%d%%", level), level < 10, level};
}

int TraySheetCount(int level) {
  if (level == 0) return 0;
  // Sheets lie at y 12, 9, 6 and 3, and a fuller bucket lowers the limit. Levels 1 to 25 give two
  // sheets, 26 to 50 and 51 to 75 both three, and above 75 four.
  const int bucket = level <= 25 ? 1 : level <= 50 ? 2 : level <= 75 ? 3 : 4;
  int sheets = 0;
  for (int y = 12; y >= 3 && y >= 10 - 2 * bucket; y -= 3) ++sheets;
  return sheets;
}

// Exactly the levels for which TraySheetCount stays below four sheets.
bool TrayShowsTop(int level) { return level <= 75; }

String TrayWeightText(const String& weight) {
  size_t start = weight.StartsWith(L"+") || weight.StartsWith(L"-") ? 1 : 0;
  // Empty text or a lone sign passes as a number of value 0 and so shows nothing. Text with any
  // other character, such as "80 g", is returned unchanged.
  bool number = true;
  for (size_t i = start; i < weight.length(); ++i)
    if (weight[i] < L'0' || weight[i] > L'9') number = false;
  if (!number) return weight;
  long long value = 0;
  if (weight.length() > start) weight.ToLongLong(&value, 10);
  return value <= 0 ? String() : weight;
}

String SupplyPercentText(int level) { return level < 0 ? String() : String::Format(L"%d%%", level); }

// Same limit as the tray's low mark: 9 is low, 10 is not. Negative levels are not low.
bool IsSupplyLow(int level) { return level >= 0 && level <= 9; }

Rgb SupplyColour(wchar_t letter) {
  switch (letter) {
    case L'B': return {0, 0, 200};
    case L'C': return {0, 175, 235};
    case L'F': return {255, 93, 184};
    case L'G': return {0, 200, 0};
    case L'L': case L'W': return {225, 225, 225};
    case L'M': return {243, 0, 136};
    case L'O': return {255, 165, 0};
    case L'R': return {200, 0, 0};
    case L'Y': return {254, 241, 79};
    // Letters are matched in upper case only; anything else is black.
    default: return {0, 0, 0};
  }
}

int SupplyFillTop(int level, int wellTop, int wellBottom) {
  // One past the last row, so nothing is filled. For a well from 10 to 59, level 100 starts at 10,
  // level 50 at 35 and level 1 at 59, which still leaves one row visible.
  if (level <= 0) return wellBottom + 1;
  const int height = wellBottom - wellTop + 1;
  return (100 - level) * height / 100 + wellTop;
}

bool IsStatusDeferred(int32_t dataFlags) { return (dataFlags & 0x40) != 0; }

}  // namespace qvmain
