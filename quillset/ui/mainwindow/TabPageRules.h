// Window-free rules of the main window's About tab: the version rows and the
// server grid's texts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"

namespace qvmain {

// The library's version as the About tab shows it.
const wchar_t* LibraryVersionText();
// "yes" in any letter case.
bool IsYesText(const String& value);
// Byte counts as "%lld / %lld GB" (each divided by 2^30, rounded down; a
// text that is no decimal number counts as 0).
String DiskSpaceText(const String& first, const String& second);
// "%ld / %ld MB": the first divided by 1024, the second as it is.
String MemoryText(const String& first, const String& second);

struct AboutRow {
  String label;  // translated
  String value;
  bool bold = false;
};
// The server grid's rows from the server's information items; `translate`
// gives the labels, `yes` and `no` the yes/no words.
std::vector<AboutRow> AboutServerRows(const std::function<String(uint32_t)>& item,
                                      const std::function<String(const String&)>& translate, const String& yes,
                                      const String& no);

// The version rows above the grid: label and value, the label translated.
struct AboutVersionInput {
  bool driverHost = false;
  String driverVersion;  // the server's text 1
  String diagnostic;     // the description's tool project and date
  String descriptionName;
};
std::vector<AboutRow> AboutVersionRows(const AboutVersionInput& in,
                                       const std::function<String(const String&)>& translate);

}  // namespace qvmain

namespace qvmain {

// ---- the Printer tab -------------------------------------------------------------
// A tray's level as its row shows it: the text (Ready and Unknown given
// translated), red for an empty or low tray, and the level its picture draws.
struct TrayLevelShown {
  String text;
  bool red = false;
  int picture = 0;
};
TrayLevelShown ShowTrayLevel(int level, const String& ready, const String& unknown);
// The paper sheets the tray picture draws (0 for an empty tray) and whether
// it draws the tray's open top (all but a full tray).
int TraySheetCount(int level);
bool TrayShowsTop(int level);
// A weight that is a whole number of 0 or less (the empty text counts as 0)
// shows nothing; any other text shows as it is.
String TrayWeightText(const String& weight);
// "" for a negative level, else the number and "%".
String SupplyPercentText(int level);
bool IsSupplyLow(int level);
struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// The colour of a colorant letter (black for an unknown one).
Rgb SupplyColour(wchar_t letter);
// The top of the filled part of a well whose rows run from `wellTop` to
// `wellBottom`; nothing is filled for a level of 0 or less.
int SupplyFillTop(int level, int wellTop, int wellBottom);
// The Printer tab shows the status only after an Update (flag 0x40).
bool IsStatusDeferred(int32_t dataFlags);

}  // namespace qvmain
