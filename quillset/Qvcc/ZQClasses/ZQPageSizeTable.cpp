// The named paper sizes the book trim calculator corrects sizes to, and the
// number reader of its option table.
#include <cmath>
#include <cstring>
#include <map>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimState.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

// One named size as the table gives it, with columns in the row's own unit and in either order:
// 10x14 has 14 first, A4 has its short side first. The last three fields stay 0 until
// InitPageSizeTable fills them, and the search compares only those, not first and second.
struct PageSizeRow {
  const char* name;
  const char* displayName;
  float first;
  float second;
  int16_t unit;  // 0 inches, 1 millimetres, 2 points
  // Worked out from the columns above before the first use.
  double firstPoints = 0;
  double secondPoints = 0;
  int32_t nameLength = 0;
};

// Sorted by the byte values of the names.
PageSizeRow g_rows[] = {
    {"10x14", "10x14", 14, 10, 0},       {"10x15", "10x15", 15, 10, 0},
    {"11x14", "11x14", 11, 14, 0},       {"11x15", "11x15", 11, 15, 0},
    {"11x17", "11x17", 11, 17, 0},       {"12.6x18.5", "12.6x18.5", 12.6f, 18.5f, 0},
    {"13x18", "13x18", 13, 18, 0},       {"13x19.2", "13x19.2", 19.2f, 13, 0},
    {"170x210", "170x210", 210, 170, 1}, {"182x210", "182x210", 182, 210, 1},
    {"320x487", "320x487", 320, 487, 1}, {"8.25x14", "8.25x14", 14, 8.25f, 0},
    {"8x10", "8x10", 8, 10, 0},          {"A0", "A0", 841, 1189, 1},
    {"A1", "A1", 594, 841, 1},           {"A10", "A10", 26, 37, 1},
    {"A2", "A2", 420, 594, 1},           {"A3", "A3", 297, 420, 1},
    {"A3+", "A3+", 12.9f, 19, 0},        {"A4", "A4", 210, 297, 1},
    {"A5", "A5", 148, 210, 1},           {"A6", "A6", 105, 148, 1},
    {"A7", "A7", 74, 105, 1},            {"A8", "A8", 52, 74, 1},
    {"A9", "A9", 37, 52, 1},             {"B0", "JIS B0", 1030, 1456, 1},
    {"B0ISO", "ISO B0", 1000, 1414, 1},  {"B1", "JIS B1", 728, 1030, 1},
    {"B10", "JIS B10", 32, 45, 1},       {"B10ISO", "ISO B10", 31, 44, 1},
    {"B11", "B11", 0.9f, 1.3f, 0},       {"B12", "B12", 0.6f, 0.9f, 0},
    {"B1ISO", "ISO B1", 707, 1000, 1},   {"B2", "JIS B2", 515, 728, 1},
    {"B2ISO", "ISO B2", 500, 707, 1},    {"B3", "JIS B3", 364, 515, 1},
    {"B3ISO", "ISO B3", 353, 500, 1},    {"B4", "JIS B4", 257, 364, 1},
    {"B4ISO", "ISO B4", 250, 353, 1},    {"B4ISO", "ISO B4", 250.1f, 353.1f, 1},
    {"B5", "JIS B5", 182, 257, 1},       {"B5ISO", "ISO B5", 176, 250, 1},
    {"B5ISO", "ISO B5", 176, 250.1f, 1}, {"B6", "JIS B6", 128, 182, 1},
    {"B6ISO", "ISO B6", 125, 176, 1},    {"B7", "JIS B7", 91, 128, 1},
    {"B7ISO", "ISO B7", 88, 125, 1},     {"B8", "JIS B8", 64, 91, 1},
    {"B8ISO", "ISO B8", 62, 88, 1},      {"B9", "JIS B9", 45, 64, 1},
    {"B9ISO", "ISO B9", 44, 62, 1},      {"C0", "C0", 917, 1297, 1},
    {"C1", "C1", 648, 917, 1},           {"C10", "C10", 28, 40, 1},
    {"C2", "C2", 458, 648, 1},           {"C3", "C3", 324, 458, 1},
    {"C4", "C4", 229, 324, 1},           {"C5", "C5", 162, 229, 1},
    {"C6", "C6", 114, 162, 1},           {"C7", "C7", 81, 114, 1},
    {"C8", "C8", 57, 81, 1},             {"C9", "C9", 40, 57, 1},
    {"DL", "DL", 4.3f, 8.7f, 0},         {"Executive", "Executive", 7.25f, 10.5f, 0},
    {"F4", "F4", 8.3f, 13, 0},           {"FanFoldGermanLegal", "FanFoldGermanLegal", 612, 937, 2},
    {"Folio", "Folio", 8.27f, 13, 0},    {"Ledger", "Ledger", 17, 11, 0},
    {"Legal", "Legal", 8.5f, 14, 0},     {"Letter", "Letter", 8.5f, 11, 0},
    {"RA0", "RA0", 860, 1220, 1},        {"RA1", "RA1", 610, 860, 1},
    {"RA2", "RA2", 430, 610, 1},         {"RA3", "RA3", 305, 430, 1},
    {"RA4", "RA4", 215, 305, 1},         {"SRA0", "SRA0", 900, 1280, 1},
    {"SRA1", "SRA1", 640, 900, 1},       {"SRA2", "SRA2", 450, 640, 1},
    {"SRA3", "SRA3", 320, 450, 1},       {"SRA4", "SRA4", 225, 320, 1},
    {"Screen", "Screen", 165.1f, 131.5f, 1}, {"Slide", "Slide", 7.5f, 10, 0},
    {"SpecialA4", "SpecialA4", 226, 310, 1}, {"SpecialA4R", "SpecialA4R", 310, 226, 1},
    {"Statement", "Statement", 5.5f, 8.5f, 0}, {"Tabloid", "Tabloid", 11, 17, 0},
    {"TabloidExtra", "TabloidExtra", 11, 17, 0}, {"USGovLegal", "USGovLegal", 8.5f, 13, 0},
    {"USGovLetter", "USGovLetter", 8, 10.5f, 0}, {"USGovR", "USGovR", 10.5f, 8, 0},
};
// The search takes its upper bound from this count, so a new row must go in at its sorted place
// and the assertion below must be raised with it.
const int kRowCount = sizeof g_rows / sizeof g_rows[0];
static_assert(sizeof g_rows / sizeof g_rows[0] == 90, "ninety named sizes");

// Gives points, 72 to the inch. For A4 in millimetres, 210 / 25.4 * 72 is about 595.28 and 297
// gives about 841.89. A unit other than 0 or 1 passes the size through unchanged.
double ToPoints(float size, int16_t unit) {
  if (unit == 0) return static_cast<double>(size) * 72.0;
  if (unit == 1) return static_cast<double>(size) / 25.4 * 72.0;
  return size;
}

bool MatchPageSize(double width, double height, double tolerance, const PageSizeRow& row, double& outWidth,
                   double& outHeight) {
  const double a = row.firstPoints, b = row.secondPoints;
  if (std::fabs(width - a) < tolerance && std::fabs(height - b) < tolerance) {
    outWidth = a;
    outHeight = b;
    return true;
  }
  if (std::fabs(width - b) < tolerance && std::fabs(height - a) < tolerance) {
    outWidth = b;
    outHeight = a;
    return true;
  }
  return false;
}

// Tells a size written as two numbers from a name: only digits, commas and points, with exactly
// one space. "612 792" passes, while "A4" and "612x792" do not.
bool IsWrittenSize(const String& name) {
  int spaces = 0;
  for (wxUniChar c : name) {
    if (c == L' ')
      ++spaces;
    else if (!(c >= L'0' && c <= L'9') && c != L',' && c != L'.')
      return false;
  }
  return spaces == 1;
}

}  // namespace

// Has to run before the first FindPageSize. With nameLength still 0 each row would sort below the
// name, and no name would be found.
void InitPageSizeTable() {
  for (PageSizeRow& r : g_rows) {
    r.firstPoints = ToPoints(r.first, r.unit);
    r.secondPoints = ToPoints(r.second, r.unit);
    r.nameLength = static_cast<int32_t>(std::strlen(r.name));
  }
}

int GetPageSizeRowCount() { return kRowCount; }

// Halves the sorted rows by name, then lets MatchPageSize compare the size, so a known name with a
// size too far off still returns false. The name is read by length and needs no terminator. "A4"
// is compared with rows 44 (B6ISO), 22 (A7), 11 (8.25x14) and 16 (A2), then meets row 19.
bool FindPageSize(const char* name, int length, double width, double height, double tolerance, double& outWidth,
                  double& outHeight) {
  static const char kFullBleed[] = ".IMG-AREA.FullBleed";
  const int suffix = static_cast<int>(sizeof kFullBleed - 1);
  if (!name || length <= 0) return false;
  // The full-bleed ending is cut before the search, so "A4.IMG-AREA.FullBleed" is looked up as
  // "A4". A name that consists of the ending alone is kept whole.
  if (length > suffix && std::memcmp(name + length - suffix, kFullBleed, suffix) == 0) length -= suffix;
  int lo = 0, hi = kRowCount - 1;
  // Both bounds stay in the range, since mid itself becomes the new bound. Stopping at three rows
  // keeps mid strictly between them, so each round shrinks the range.
  while (hi - lo > 2) {
    const int mid = (lo + hi) / 2;
    const PageSizeRow& row = g_rows[mid];
    int i = 0;
    int order = 0;  // > 0: the name lies above the row, < 0: below
    for (; i < length; ++i) {
      if (i >= row.nameLength) {
        order = 1;
        break;
      }
      // Compared as unsigned bytes to agree with the order of the table; signed characters would
      // put bytes above 127 before the digits.
      const unsigned char n = static_cast<unsigned char>(name[i]), r = static_cast<unsigned char>(row.name[i]);
      if (r < n) {
        order = 1;
        break;
      }
      if (r > n) {
        order = -1;
        break;
      }
    }
    if (order == 0) {
      // No difference was found, so equal lengths mean the same name. A shorter name is a prefix
      // of the row's and sorts below it, as "A1" does against "A10".
      if (length >= row.nameLength) return MatchPageSize(width, height, tolerance, row, outWidth, outHeight);
      order = -1;
    }
    if (order > 0)
      lo = mid;
    else
      hi = mid;
  }
  // The first and last rows are reached only here, because mid is never equal to either end of the
  // table.
  for (int i = lo; i <= hi; ++i) {
    const PageSizeRow& row = g_rows[i];
    if (row.nameLength == length && std::memcmp(row.name, name, length) == 0)
      return MatchPageSize(width, height, tolerance, row, outWidth, outHeight);
  }
  return false;
}

// Replaces width and height by the exact size of a named paper when they are already close to it.
// The cache of the given side is asked first; empty names, custom sizes and written sizes are left
// alone. lookedUp turns true once the table has been searched, found or not, and stays false on a
// cache hit.
void ResolvePageSizeName(BookTrimHandle handle, wchar_t side, const wchar_t* name, double& width, double& height,
                         uint8_t orientation, bool& lookedUp) {
  lookedUp = false;
  if (!handle || !name || !*name) return;
  const String text(name);
  if (text.StartsWith(L"CustomPageSize")) return;
  if (IsWrittenSize(text)) return;
  std::map<String, CachedPageSize>& cache = side == kTrimBodySide ? handle->bodyCache : handle->coverCache;
  auto it = cache.find(text);
  if (it != cache.end() && it->second.present) {
    width = it->second.width;
    height = it->second.height;
    return;
  }
  // A looked-up name leaves an empty entry behind, which reads as not cached.
  cache[text];
  std::string narrow(text.mb_str(*wxConvCurrent));
  if (narrow.size() > 511) narrow.resize(511);
  double w = width, h = height;
  bool found = FindPageSize(narrow.c_str(), static_cast<int>(narrow.size()), width, height, 2.268, w, h);
  // A name ending in R is tried again without it, under a tighter tolerance: "A4R" becomes "A4".
  // Names with a row of their own, such as "SpecialA4R", are tried whole first. The failed first
  // search left w and h untouched.
  if (!found && narrow.size() >= 3 && narrow.back() == 'R')
    found = FindPageSize(narrow.c_str(), static_cast<int>(narrow.size()) - 1, width, height, 1.418, w, h);
  if (found) {
    width = w;
    height = h;
  }
  lookedUp = true;
}

// Stores a size under the full name, replacing an earlier one or the empty entry
// ResolvePageSizeName leaves. Setting present is what lets that method use the entry. The handle
// must not be null.
void CachePageSize(BookTrimHandle handle, wchar_t side, const String& name, double width, double height,
                   uint8_t orientation) {
  std::map<String, CachedPageSize>& cache = side == kTrimBodySide ? handle->bodyCache : handle->coverCache;
  CachedPageSize& c = cache[name];
  c.width = width;
  c.height = height;
  c.orientation = orientation;
  c.present = true;
}

// Null, empty and unreadable text all give 0, so a caller can't tell them from a written zero.
double ParseDecimalTextA(const char* text) {
  if (!text || !*text) return 0;
  const wxString wide(text, *wxConvCurrent);
  double value = 0;
  if (!ParseDecimalText(wide, value)) return 0;
  return value;
}
