// The book trim calculator's limit tables and its state made ready from them.
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalc.h"

namespace {

// A text option matches its literal bare or in double quotes.
bool TextIs(const std::string& text, const char* literal) {
  const std::string l(literal);
  return text == l || text == "\"" + l + "\"";
}

// Each row holds an option name, its number, its kind, the value text and whether a value is
// present. Kind 2 is read as a decimal number; the rest are compared with fixed words in
// LoadLimitTables, which passes over a row until its last field is true.
BookOptionEntry g_options[kBookOptionCount] = {
    {"ZQBookPBVer", 123, 2, "", false},
    {"ZQBookPBType", 124, 0, "", false},
    {"ZQBookStackingMethod", 125, 0, "", false},
    {"ZQBookBodyPaperWidthMin", 59, 2, "", false},
    {"ZQBookBodyPaperWidthMax", 95, 2, "", false},
    {"ZQBookBodyPaperHeightMin", 60, 2, "", false},
    {"ZQBookBodyPaperHeightMax", 96, 2, "", false},
    {"ZQBookCoverPaperWidthMin", 61, 2, "", false},
    {"ZQBookCoverPaperWidthMax", 97, 2, "", false},
    {"ZQBookCoverPaperHeightMin", 62, 2, "", false},
    {"ZQBookCoverPaperHeightMax", 98, 2, "", false},
    {"ZQBookOrientSupport", 117, 0, "", false},
    {"ZQBookHWRatioMin", 91, 2, "", false},
    {"ZQBookHWRatioMax", 92, 2, "", false},
    {"ZQBookOrientCoverSupport", 118, 0, "", false},
    {"ZQBookForceEqualWidth", 119, 0, "", false},
    {"ZQBookEqualHeadFoot", 126, 0, "", false},
    {"ZQBookNoTrimLargerCover", 127, 0, "", false},
};

// Each row gives minimum, default, maximum and, last, the parameter number. LoadLimitTables stores
// by that number, so the order of the rows does not matter.
BookLimitEntry g_limits[kBookLimitCount] = {
    {"", -140, 0, 140, 11},   {"", -140, 0, 140, 12},  {"", -140, 0, 140, 13}, {"", -140, 0, 140, 14},
    {"", 14, 18, 141.7, 1},   {"", 14, 18, 141.7, 0},  {"", 14, 18, 141.7, 2}, {"", 96, 792, 2850, 9},
    {"", 98, 612, 4240, 10},  {"", 17, 36, 141.7, 4},
};

}  // namespace

// Hands out the live table, not a copy: what a caller writes here is what the next LoadLimitTables
// reads, for every calculator in the process.
BookOptionEntry* GetBookOptionTable() { return g_options; }
BookLimitEntry* GetBookLimitTable() { return g_limits; }

namespace zqbooktrim {

// Has to run before LoadLimitTables, because it wipes the parameter array and the limits that
// function fills.
void Calc::Init() {
  s.firstFinishWidth = s.firstFinishHeight = s.firstHead = s.firstFoot = s.firstFace = s.firstSpine = kNotSet;
  for (int i = 0; i < 4; ++i) s.limits[i] = TrimLimit{113 + i, 0, 0, kNotSet};
  std::fill(std::begin(s.p), std::end(s.p), 0.0);
  for (int n = 0; n < 18; ++n) {
    if (n == 3) continue;
    // The negative minimum marks a parameter no table row has filled; ApplyLimitDefaults then
    // refuses such a trim.
    V(n) = Min(n) = -kNotSet;
    Def(n) = Max(n) = kNotSet;
  }
  Max(3) = 28.346456693;
  InitPageSizeTable();
}

// A refused row leaves that parameter's earlier numbers in place and loading goes on, so the
// status tells that at least one row was refused, not that loading stopped.
int32_t Calc::LoadLimitTables() {
  int32_t status = kBookTrimOk;
  for (const BookLimitEntry& e : g_limits) {
    if (e.def >= e.minimum || e.maximum >= e.def) {
      Min(e.number) = e.minimum;
      Def(e.number) = e.def;
      Max(e.number) = e.maximum;
    } else {
      status = kBookTrimLimitRefused;
    }
  }
  for (const BookOptionEntry& e : g_options) {
    if (!e.hasValue) continue;
    if (e.kind == 2) {
      const double v = ParseDecimalTextA(e.value.c_str());
      if (e.number == 91)
        s.ratioMinimum = v;
      else if (e.number == 92)
        s.ratioMaximum = v;
      else
        s.p[e.number] = v;
      continue;
    }
    switch (e.number) {
      case 124:
        // Any other text selects face trim only. headFootTrimmed and faceOnly are kept as
        // opposites, and SetFaceTrimOnly later rebuilds them from bookTypeTrimmed.
        if (TextIs(e.value, "CoverAndBodyTrim")) {
          s.bookTypeTrimmed = 1;
          s.headFootTrimmed = true;
          s.faceOnly = false;
        } else {
          s.bookTypeTrimmed = 0;
          s.headFootTrimmed = false;
          s.faceOnly = true;
        }
        break;
      case 125:
        if (TextIs(e.value, "Reverse")) s.stackingReverse = 1;
        break;
      case 117:
      case 118: {
        // Every text but the two literals, an unknown one included, gives 2.
        const int32_t o = TextIs(e.value, "BookLEF") ? 0 : TextIs(e.value, "BookSEF") ? 1 : 2;
        (e.number == 117 ? s.bodyOrientation : s.coverOrientation) = o;
        break;
      }
      case 119:
        // A text that matches none of the three leaves the rule as it was.
        if (TextIs(e.value, "NoTrimAndFaceTrimOnly"))
          s.equalWidthRule = 3;
        else if (TextIs(e.value, "FaceTrimOnly"))
          s.equalWidthRule = 2;
        else if (TextIs(e.value, "NoTrimOnly"))
          s.equalWidthRule = 1;
        break;
      case 126:
        if (TextIs(e.value, "True")) s.equalHeadFoot = 1;
        break;
      case 127:
        if (TextIs(e.value, "True")) s.noTrimLargerCover = 1;
        break;
    }
  }
  return status;
}

// Runs on the limits left by Init and LoadLimitTables. The order inside matters: trims, spine and
// finished size must be settled first, because the paper ranges further down are sums of them.
void Calc::ApplyLimitDefaults() {
  s.mode = 0;
  s.trimType = 3;
  for (int n : {kTrimHead, kTrimFoot, kTrimFace}) {
    const bool refused = Def(n) + kTol > kNotSet || Min(n) < 0 || Min(n) > Max(n);
    // Head and foot are also zeroed when the book type trims only the face, however good their own
    // limits are.
    if (refused || (n != kTrimFace && !s.bookTypeTrimmed)) ZeroAll(n);
  }
  for (int n : {kTrimHead, kTrimFace, kTrimFoot}) {
    // Trims start at their minimum, which agrees with the starting trim type 3.
    Lo(n) = V(n) = Min(n);
    Hi(n) = Max(n);
  }
  if (Usable(kTrimSpine)) {
    if (Def(kTrimSpine) < Min(kTrimSpine) || Def(kTrimSpine) > Max(kTrimSpine)) Def(kTrimSpine) = Min(kTrimSpine);
  } else {
    SetTriple(kTrimSpine, 0, 0, kUnlimited);
  }
  Lo(kTrimSpine) = Min(kTrimSpine);
  Hi(kTrimSpine) = Max(kTrimSpine);
  V(kTrimSpine) = Def(kTrimSpine);
  for (int n = kTrimBodyWidth; n <= kTrimCoverHeight; ++n) {
    if (!Usable(n)) SetTriple(n, 0, 0, kUnlimited);
    Lo(n) = Min(n);
    Hi(n) = Max(n);
    // Paper sizes have a range but no value until SetPaperSize supplies one.
    V(n) = kNotSet;
  }
  for (int n : {kTrimFinishWidth, kTrimFinishHeight}) {
    if (Usable(n)) {
      V(n) = Def(n);
    } else {
      SetTriple(n, 0, 0, kUnlimited);
      V(n) = 0;
    }
    Lo(n) = Min(n);
    Hi(n) = Max(n);
  }
  for (int n = kTrimBodyShiftH; n <= kTrimCoverShiftV; ++n) {
    if (Usable(n)) {
      if (Def(n) < Min(n) || Def(n) > Max(n)) Def(n) = Min(n);
    } else {
      SetTriple(n, -792, -792, 792);
    }
    Lo(n) = Min(n);
    Hi(n) = Max(n);
    V(n) = 0;
  }
  // Negative trim limits count as nothing, so they cannot shrink a paper range.
  auto pos = [](double x) { return x > 0 ? x : 0; };
  // With the built-in rows and head and foot trimmed, the paper width runs from 96 + 14 + 14 = 124
  // to 2850 + 141.7 + 141.7 = 3133.4.
  const double bwLow = Min(kTrimFinishWidth) + pos(Lo(kTrimHead)) + pos(Lo(kTrimFoot));
  const double bwHigh = Max(kTrimFinishWidth) + pos(Hi(kTrimHead)) + pos(Hi(kTrimFoot));
  Lo(kTrimBodyWidth) = Lo(kTrimCoverWidth) = bwLow;
  Hi(kTrimBodyWidth) = Hi(kTrimCoverWidth) = bwHigh;
  Lo(kTrimBodyHeight) = Min(kTrimFinishHeight) + pos(Lo(kTrimFace));
  Hi(kTrimBodyHeight) = Max(kTrimFinishHeight) + pos(Hi(kTrimFace));
  // The cover wraps the spine and two panels. With the built-in rows the lowest body height is 98
  // + 14 = 112, so the cover starts at 36 + 112 + 112 = 260, or at 36 + 112 + 98 = 246 when only
  // the face is trimmed.
  Lo(kTrimCoverHeight) = V(kTrimSpine) + Lo(kTrimBodyHeight) +
                         (s.bookTypeTrimmed ? Lo(kTrimBodyHeight) : Min(kTrimFinishHeight));
  Hi(kTrimCoverHeight) = V(kTrimSpine) + Hi(kTrimBodyHeight) +
                         (s.bookTypeTrimmed ? Hi(kTrimBodyHeight) : Max(kTrimFinishHeight));

  // Candidate finished sizes in order of preference; the first whose width and height both fit is
  // kept. The built-in default 792 by 612 fits at once. If none fits, the last pair stays.
  const double tries[5][2] = {{V(kTrimFinishWidth), V(kTrimFinishHeight)},
                              {Min(kTrimFinishWidth), Min(kTrimFinishHeight)},
                              {705, 496},
                              {792, 612},
                              {792, 612}};
  for (const auto& t : tries) {
    V(kTrimFinishWidth) = t[0];
    V(kTrimFinishHeight) = t[1];
    auto fits = [&](int n) {
      return V(n) <= kUnlimited - kTol && V(n) > Lo(n) - kTol && V(n) < Hi(n) + kTol;
    };
    if (fits(kTrimFinishWidth) && fits(kTrimFinishHeight)) break;
  }
}

}  // namespace zqbooktrim
