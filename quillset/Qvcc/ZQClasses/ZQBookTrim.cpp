#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimState.h"

namespace {

const double kNotSet = 5000000.0;
const double kUnlimited = 28346.456692913383;
const double kReportCeiling = 28336.456692913383;
const double kTol = 0.01;
const double kClose = 1.414;

enum Group { kValue = 0, kLow = 1, kHigh = 2, kMin = 3, kDef = 4, kMax = 5 };

enum Reaction {
  kBodySetBit = 1,
  kCoverSetBit = 2,
  kHeadBit = 4,
  kFootBit = 8,
  kFaceBit = 0x10,
  kWidthBit = 0x40,
  kHeightBit = 0x80,
  kSpineBit = 0x100,
};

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

BookLimitEntry g_limits[kBookLimitCount] = {
    {"", -140, 0, 140, 11},   {"", -140, 0, 140, 12},  {"", -140, 0, 140, 13}, {"", -140, 0, 140, 14},
    {"", 14, 18, 141.7, 1},   {"", 14, 18, 141.7, 0},  {"", 14, 18, 141.7, 2}, {"", 96, 792, 2850, 9},
    {"", 98, 612, 4240, 10},  {"", 17, 36, 141.7, 4},
};

// A text option matches its literal bare or in double quotes.
bool TextIs(const std::string& text, const char* literal) {
  const std::string l(literal);
  return text == l || text == "\"" + l + "\"";
}

double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

class Calc {
 public:
  explicit Calc(BookTrimState& s) : s(s) {}

  double& At(int group, int n) { return s.p[18 * group + n]; }
  double& V(int n) { return At(kValue, n); }
  double& Lo(int n) { return At(kLow, n); }
  double& Hi(int n) { return At(kHigh, n); }
  double& Min(int n) { return At(kMin, n); }
  double& Def(int n) { return At(kDef, n); }
  double& Max(int n) { return At(kMax, n); }
  TrimLimit& Rec(int number) { return s.limits[number - 113]; }
  bool AnyTypeFlag() const { return s.typeFlag[0] || s.typeFlag[1] || s.typeFlag[2] || s.typeFlag[3]; }

  // ---- State and limits ----

  void Init() {
    s.firstFinishWidth = s.firstFinishHeight = s.firstHead = s.firstFoot = s.firstFace = s.firstSpine = kNotSet;
    for (int i = 0; i < 4; ++i) s.limits[i] = TrimLimit{113 + i, 0, 0, kNotSet};
    std::fill(std::begin(s.p), std::end(s.p), 0.0);
    for (int n = 0; n < 18; ++n) {
      if (n == 3) continue;
      V(n) = Min(n) = -kNotSet;
      Def(n) = Max(n) = kNotSet;
    }
    Max(3) = 28.346456693;
    InitPageSizeTable();
  }

  int32_t LoadLimitTables() {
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
          const int32_t o = TextIs(e.value, "BookLEF") ? 0 : TextIs(e.value, "BookSEF") ? 1 : 2;
          (e.number == 117 ? s.bodyOrientation : s.coverOrientation) = o;
          break;
        }
        case 119:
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

  void ZeroAll(int n) { V(n) = Lo(n) = Hi(n) = Min(n) = Def(n) = Max(n) = 0; }
  bool Usable(int n) { return 0 <= Min(n) && Min(n) < Max(n); }
  void SetTriple(int n, double a, double b, double c) {
    Min(n) = a;
    Def(n) = b;
    Max(n) = c;
  }

  void ApplyLimitDefaults() {
    s.mode = 0;
    s.trimType = 3;
    for (int n : {kTrimHead, kTrimFoot, kTrimFace}) {
      const bool refused = Def(n) + kTol > kNotSet || Min(n) < 0 || Min(n) > Max(n);
      if (refused || (n != kTrimFace && !s.bookTypeTrimmed)) ZeroAll(n);
    }
    for (int n : {kTrimHead, kTrimFace, kTrimFoot}) {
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
    auto pos = [](double x) { return x > 0 ? x : 0; };
    const double bwLow = Min(kTrimFinishWidth) + pos(Lo(kTrimHead)) + pos(Lo(kTrimFoot));
    const double bwHigh = Max(kTrimFinishWidth) + pos(Hi(kTrimHead)) + pos(Hi(kTrimFoot));
    Lo(kTrimBodyWidth) = Lo(kTrimCoverWidth) = bwLow;
    Hi(kTrimBodyWidth) = Hi(kTrimCoverWidth) = bwHigh;
    Lo(kTrimBodyHeight) = Min(kTrimFinishHeight) + pos(Lo(kTrimFace));
    Hi(kTrimBodyHeight) = Max(kTrimFinishHeight) + pos(Hi(kTrimFace));
    Lo(kTrimCoverHeight) = V(kTrimSpine) + Lo(kTrimBodyHeight) +
                           (s.bookTypeTrimmed ? Lo(kTrimBodyHeight) : Min(kTrimFinishHeight));
    Hi(kTrimCoverHeight) = V(kTrimSpine) + Hi(kTrimBodyHeight) +
                           (s.bookTypeTrimmed ? Hi(kTrimBodyHeight) : Max(kTrimFinishHeight));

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

  int32_t MakeReady() {
    if (!(s.readyBits & 1)) {
      const int32_t status = LoadLimitTables();
      if (status != kBookTrimOk) return status;
      s.readyBits |= 1;
    }
    if (!(s.readyBits & 2)) {
      ApplyLimitDefaults();
      s.readyBits |= 2;
    }
    return kBookTrimOk;
  }

  // ---- Shared computations ----

  double CoverPanelDepth() {
    if (s.bookTypeTrimmed) return (V(kTrimCoverHeight) - V(kTrimSpine)) / 2;
    return V(kTrimCoverHeight) - V(kTrimFinishHeight) - V(kTrimSpine);
  }

  double ShareOf(double a, double b) { return a + b >= kTol ? a / (a + b) : 0.5; }

  double FitSplit(double total, double v) {
    if (v >= kTol) v = Clamp(v, Min(kTrimHead), Max(kTrimHead));
    const double rest = total - v;
    if (rest >= kTol && (rest < Min(kTrimFoot) || rest > Max(kTrimFoot))) {
      v = total - (rest < Min(kTrimFoot) ? Min(kTrimFoot) : Max(kTrimFoot));
      v = v >= kTol ? Clamp(v, Min(kTrimHead), Max(kTrimHead)) : 0;
    }
    return v;
  }

  double SplitTrim(double total, double a, double b) {
    const double share = ShareOf(a, b);
    if (total <= 0) return 0;
    return FitSplit(total, share * total);
  }

  double SplitTotalTrim(double bodyWidth, double finishWidth, double a, double b, double& total) {
    total = bodyWidth - finishWidth;
    const double share = ShareOf(a, b);
    if (total <= 0) return share * total;
    return FitSplit(total, share * total);
  }

  static bool IntersectRanges(double a, double b, double c, double d, double& low, double& high) {
    if (a > b) std::swap(a, b);
    if (c > d) std::swap(c, d);
    if (d <= a - kTol || (c > a - kTol && b <= c - kTol)) return false;
    low = c <= a - kTol ? a : c;
    high = b <= d - kTol ? b : d;
    return true;
  }

  static void ClampFinish(double& lo, double& x, double& hi) {
    if (lo >= hi) lo = hi;
    if (x >= 4999000) x = (4 * lo + hi) * 0.2;
    x = std::max(x, lo);
    x = std::min(x, hi);
  }

  static bool CloseOrWithin(double lo, double v, double hi) {
    if (lo < v + kTol && v < hi + kTol) return true;
    return std::fabs(v - lo) < kClose || std::fabs(hi - v) < kClose;
  }

  bool RatioAllowed(double width, double height) {
    if (!s.bookTypeTrimmed || std::fabs(height) < kTol) return true;
    const double r = std::trunc((width / height + 0.005) * 100);
    if (r < std::trunc((s.ratioMinimum + 0.005) * 100)) return false;
    if (s.ratioMaximum < 1e49 && r > std::trunc((s.ratioMaximum + 0.005) * 100)) return false;
    return true;
  }

  // ---- Changes ----

  void RecordChange(TrimChange c) {
    const int n = c.number;
    const bool trim = n == kTrimHead || n == kTrimFace || n == kTrimFoot;
    if (c.value >= kTol && n >= 0 && n <= 17 && (trim || n == kTrimSpine || n == kTrimFinishWidth ||
                                                  n == kTrimFinishHeight))
      c.value = Clamp(c.value, Min(n), Max(n));
    if (trim) {
      c.lower = std::min(c.lower, c.value);
      c.upper = std::max(c.upper, c.value);
    }
    const int slot = n <= 10 ? n : n - 102;
    if (slot < 0 || slot > 14) return;
    s.slots[slot].present = true;
    s.slots[slot].change = c;
  }

  void RecordLimit(int number) {
    const TrimLimit& r = Rec(number);
    RecordChange(TrimChange{number, r.minimum, r.value, r.maximum});
  }

  void ReportChange(int n, double lo, double v, double hi, double offset) {
    const double ceiling = kReportCeiling + kTol;
    if (lo >= ceiling || v >= ceiling || hi >= ceiling) return;
    RecordChange(TrimChange{n, lo + offset, v + offset, hi + offset});
  }

  void FlushChanges(TrimChangeList& out) {
    static const uint8_t kGiven[11] = {4, 0x10, 8, 0, 0x20, 0, 0, 0, 0, 1, 2};
    const bool t03 = s.typeFlag[0] || s.typeFlag[3], t12 = s.typeFlag[1] || s.typeFlag[2];
    bool spine = false, width = false, height = false, bodyEmitted = false;
    for (int slot = 0; slot <= 14; ++slot) {
      TrimSlot& sl = s.slots[slot];
      if (!sl.present) continue;
      TrimChange c = sl.change;
      if (slot <= 10) {
        if (kGiven[slot] && !(s.givenBits & kGiven[slot])) continue;
        if (s.trimType == 0) {
          if (c.number == kTrimFinishWidth) {
            c.lower = 0;
            c.upper = std::max(c.upper, Max(kTrimBodyWidth));
          } else if (c.number == kTrimFinishHeight) {
            c.lower = 0;
            c.upper = std::max(c.upper, Max(kTrimBodyHeight));
          }
        }
        if (c.number == kTrimSpine) spine = true;
        if (c.number == kTrimFinishWidth) width = true;
        if (c.number == kTrimFinishHeight) height = true;
      } else if (slot <= 12) {
        if (!(t03 || (t12 && s.widthReported && s.heightReported))) continue;
        bodyEmitted = true;
      } else {
        if (bodyEmitted) {
          sl.present = false;
          continue;
        }
        const bool ok = (t12 && s.widthReported && s.heightReported && s.bodySet && s.spineReported) ||
                        (t03 && s.bodySet && s.spineReported);
        if (!ok) continue;
      }
      out.push_back(c);
      sl.present = false;
    }
    s.spineReported = s.spineReported || spine;
    s.widthReported = s.widthReported || width;
    s.heightReported = s.heightReported || height;
  }

  void PutBack(const TrimChange& c, bool skipRecords) {
    if (c.number >= 0 && c.number <= 10) {
      s.slots[c.number] = TrimSlot{true, c};
    } else if (!skipRecords && c.number >= 113 && c.number - 102 <= 14) {
      s.slots[c.number - 102] = TrimSlot{true, c};
    }
  }

  // ---- Bounds ----

  static int WidenMask(int mask) {
    if (mask & 0x7C) mask |= 0x7C;
    if (mask & 1) mask &= ~2;
    return mask;
  }

  void BodyPaperLimits(bool trimmed) {
    TrimLimit& w = Rec(113);
    TrimLimit& h = Rec(114);
    if (trimmed) {
      w.minimum = std::max(Min(kTrimBodyWidth), Min(kTrimFinishWidth) + Min(kTrimHead) + Min(kTrimFoot));
      w.maximum = std::min(Max(kTrimBodyWidth), Max(kTrimHead) + Max(kTrimFinishWidth) + Max(kTrimFoot));
      h.minimum = std::max(Min(kTrimBodyHeight), Min(kTrimFinishHeight) + Min(kTrimFace));
      h.maximum = std::min(Max(kTrimBodyHeight), Max(kTrimFace) + Max(kTrimFinishHeight));
    } else {
      w.minimum = std::max(Min(kTrimBodyWidth), Min(kTrimFinishWidth));
      w.maximum = std::min(Max(kTrimBodyWidth), Max(kTrimFinishWidth));
      h.minimum = std::max(Min(kTrimBodyHeight), Min(kTrimFinishHeight));
      h.maximum = std::min(Max(kTrimBodyHeight), Max(kTrimFinishHeight));
    }
    w.value = Clamp(w.minimum, w.minimum, w.maximum);
    h.value = Clamp(h.minimum, h.minimum, h.maximum);
  }

  void ClampRecord(TrimLimit& r) { r.value = Clamp(r.value, r.minimum, r.maximum); }

  bool CoverLimitsUntrimmed(TrimLimit& w, TrimLimit& h) {
    if (!s.bodySet) return false;
    w.value = V(kTrimBodyWidth);
    w.minimum = std::max(Min(kTrimCoverWidth), V(kTrimBodyWidth));
    w.maximum = Max(kTrimCoverWidth);
    h.value = 2 * V(kTrimBodyHeight) + V(kTrimSpine);
    h.minimum = std::max(Min(kTrimCoverHeight), 1.5 * V(kTrimBodyHeight));
    h.maximum = Max(kTrimCoverHeight);
    if ((s.equalWidthRule == 1 || s.equalWidthRule == 3) && !s.noTrimLargerCover) w.maximum = w.minimum;
    ClampRecord(w);
    ClampRecord(h);
    return true;
  }

  bool CoverLimitsTrimmed() {
    if (!s.bodySet) return false;
    TrimLimit& w = Rec(115);
    TrimLimit& h = Rec(116);
    const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight), spine = V(kTrimSpine);
    w.value = bw;
    double wLow = bw, wHigh;
    const double sum = Max(kTrimHead) + Max(kTrimFinishWidth) + Max(kTrimFoot);
    if (!s.headFootTrimmed || Max(kTrimFinishWidth) + Min(kTrimHead) + Min(kTrimFoot) < bw + kTol)
      wHigh = sum;
    else
      wHigh = bw + (Max(kTrimHead) - Min(kTrimHead)) + (Max(kTrimFoot) - Min(kTrimFoot));
    double hLow, hHigh;
    const double faceSpan = Max(kTrimFace) - Min(kTrimFace);
    if (bh < Max(kTrimFace) + Min(kTrimFinishHeight) + kTol) {
      hLow = 2 * (Min(kTrimFace) + Min(kTrimFinishHeight)) + spine;
      hHigh = 2 * (Max(kTrimFace) + bh - Min(kTrimFace)) + spine;
    } else {
      hLow = 2 * (bh - faceSpan) + spine;
      hHigh = Min(kTrimFace) + Max(kTrimFinishHeight) < bh + kTol ? 2 * (Max(kTrimFace) + Max(kTrimFinishHeight)) + spine
                                                                  : 2 * bh + spine + 2 * faceSpan;
    }
    if (!s.bookTypeTrimmed) hLow -= V(kTrimFinishHeight) / 2;
    h.value = std::max(Min(kTrimCoverHeight), 2 * bh + spine);
    w.minimum = std::max(Min(kTrimCoverWidth), wLow);
    w.maximum = std::min(Max(kTrimCoverWidth), wHigh);
    h.minimum = std::max(Min(kTrimCoverHeight), hLow);
    h.maximum = std::min(Max(kTrimCoverHeight), hHigh);
    ClampRecord(w);
    ClampRecord(h);
    return true;
  }

  // The range (t1, t2) of head + foot; true when the body and cover ranges meet.
  bool HeadFootTotalRange(double& t1, double& t2) {
    auto range = [&](double paper, double& a, double& b) {
      a = std::max(Min(kTrimFinishWidth), paper - Max(kTrimHead) - Max(kTrimFoot));
      b = std::min(Max(kTrimFinishWidth), paper - Min(kTrimHead) - Min(kTrimFoot));
    };
    double a, b, c, d, p, q;
    range(V(kTrimBodyWidth), a, b);
    range(V(kTrimCoverWidth), c, d);
    if (IntersectRanges(a, b, c, d, p, q)) {
      t1 = V(kTrimBodyWidth) - q;
      t2 = V(kTrimBodyWidth) - p;
      return true;
    }
    t1 = std::max(Min(kTrimHead), Min(kTrimFoot));
    t2 = std::min(Max(kTrimHead), Max(kTrimFoot));
    return false;
  }

  // The two candidate finish-height ranges, from the body and from the cover.
  bool FinishHeightRanges(double& p, double& q) {
    const double bh = V(kTrimBodyHeight), panel = CoverPanelDepth();
    const double a = std::max(Min(kTrimFinishHeight), bh - Max(kTrimFace));
    const double b = std::min(Max(kTrimFinishHeight), bh - Min(kTrimFace));
    const double c = std::max(Min(kTrimFinishHeight), panel - Max(kTrimFace));
    const double d = std::min(Max(kTrimFinishHeight), panel - Min(kTrimFace));
    return IntersectRanges(a, b, c, d, p, q);
  }

  void TrimRange(int x, double ownLow, double ownHigh, int y, double yLow, double yHigh, double& lo, double& hi) {
    const double X = V(x), Y = V(y);
    if (!s.coverSet) {
      const double a = SplitTrim(V(kTrimBodyWidth) - Hi(kTrimFinishWidth), X, Y);
      lo = std::max(a, ownLow);
      if (s.trimShift) lo = std::max(lo, ownLow + (yHigh - Y));
      const double b = SplitTrim(V(kTrimBodyWidth) - Lo(kTrimFinishWidth), X, Y);
      hi = std::min(b, ownHigh);
      if (s.trimShift) hi = std::min(hi, ownHigh - (Y - yLow));
    } else {
      double p, q;
      const bool meet =
          s.trimShift ? IntersectRanges(ownLow - X, ownHigh - X, Y - yHigh, Y - yLow, p, q)
                      : IntersectRanges(ownLow - X, ownHigh - X, V(kTrimFinishWidth) - s.widthRange[1],
                                        V(kTrimFinishWidth) - s.widthRange[0], p, q);
      if (meet) {
        lo = std::max(ownLow, X + p);
        hi = std::min(ownHigh, X + q);
      } else {
        lo = hi = X;
      }
    }
    if (lo >= hi + kTol) lo = hi = X;
  }

  void RecomputeSpine(int& mask) {
    Lo(kTrimSpine) = Min(kTrimSpine);
    Hi(kTrimSpine) = Max(kTrimSpine);
    V(kTrimSpine) = Clamp(V(kTrimSpine), Lo(kTrimSpine), Hi(kTrimSpine));
    RecordChange(TrimChange{kTrimSpine, Min(kTrimSpine), V(kTrimSpine), Max(kTrimSpine)});
    mask |= 2;
  }

  void RecomputeUntrimmed(int mask) {
    mask = WidenMask(mask);
    const int trims[3][2] = {{4, kTrimHead}, {8, kTrimFoot}, {0x10, kTrimFace}};
    for (const auto& t : trims) {
      if (!(mask & t[0])) continue;
      V(t[1]) = Lo(t[1]) = Hi(t[1]) = 0;
      ReportChange(t[1], 0, 0, 0, t[1] == kTrimFace ? s.faceOffset : s.headFootOffset);
    }
    if (mask & 0x20)
      ReportChange(kTrimFinishWidth, Min(kTrimBodyWidth), V(kTrimBodyWidth), Max(kTrimBodyWidth), 0);
    if (mask & 0x40)
      ReportChange(kTrimFinishHeight, V(kTrimBodyHeight), V(kTrimBodyHeight), Max(kTrimBodyHeight), 0);
    if (mask & 0x80) RecomputeSpine(mask);
    if (mask & 1) {
      BodyPaperLimits(false);
      RecordLimit(113);
      RecordLimit(114);
    } else if (mask & 2) {
      if (CoverLimitsUntrimmed(Rec(115), Rec(116))) {
        RecordLimit(115);
        RecordLimit(116);
      }
    }
  }

  void RecomputeTrimmed(int mask) {
    mask = WidenMask(mask);
    double t1, t2;
    HeadFootTotalRange(t1, t2);
    const double denominator = Min(kTrimHead) + Min(kTrimFoot) + Max(kTrimHead) + Max(kTrimFoot);
    const double share = denominator >= kTol ? (Min(kTrimHead) + Max(kTrimHead)) / denominator : 0.5;
    const double headLow = std::max(Min(kTrimHead), share * t1);
    const double footLow = std::max(Min(kTrimFoot), t1 - headLow);
    const double headHigh = std::min(Max(kTrimHead), share * t2);
    const double footHigh = std::min(Max(kTrimFoot), t2 - headHigh);

    if (mask & 4) {
      if (s.headFootTrimmed) {
        TrimRange(kTrimHead, headLow, headHigh, kTrimFoot, footLow, footHigh, Lo(kTrimHead), Hi(kTrimHead));
        ReportChange(kTrimHead, Lo(kTrimHead), V(kTrimHead), Hi(kTrimHead), s.headFootOffset);
      } else {
        V(kTrimHead) = Lo(kTrimHead) = Hi(kTrimHead) = 0;
        ReportChange(kTrimHead, 0, 0, 0, 0);
      }
      mask |= 0x20;
    }
    if (mask & 8) {
      if (s.headFootTrimmed) {
        TrimRange(kTrimFoot, footLow, footHigh, kTrimHead, headLow, headHigh, Lo(kTrimFoot), Hi(kTrimFoot));
        ReportChange(kTrimFoot, Lo(kTrimFoot), V(kTrimFoot), Hi(kTrimFoot), s.headFootOffset);
      } else {
        V(kTrimFoot) = Lo(kTrimFoot) = Hi(kTrimFoot) = 0;
        ReportChange(kTrimFoot, 0, 0, 0, 0);
      }
      mask |= 0x20;
    }
    if (mask & 0x10) {
      if (s.coverSet) {
        double p, q;
        if (FinishHeightRanges(p, q)) {
          Lo(kTrimFace) = std::max(Min(kTrimFace), V(kTrimBodyHeight) - q);
          Hi(kTrimFace) = std::min(Max(kTrimFace), V(kTrimBodyHeight) - p);
          if (Lo(kTrimFace) >= Hi(kTrimFace) + kTol) Lo(kTrimFace) = Hi(kTrimFace) = V(kTrimFace);
        } else {
          Lo(kTrimFace) = Hi(kTrimFace) = V(kTrimFace);
        }
      } else {
        Lo(kTrimFace) = Min(kTrimFace);
        Hi(kTrimFace) = Max(kTrimFace);
      }
      ReportChange(kTrimFace, Lo(kTrimFace), V(kTrimFace), Hi(kTrimFace), s.faceOffset);
      mask |= 0x40;
    }
    for (int n : {kTrimFinishWidth, kTrimFinishHeight}) {
      if (!(mask & (n == kTrimFinishWidth ? 0x20 : 0x40))) continue;
      Lo(n) = Min(n);
      Hi(n) = Max(n);
      if (V(n) >= kUnlimited + kTol) V(n) = Hi(n);
      ClampFinish(Lo(n), V(n), Hi(n));
      ReportChange(n, Lo(n), V(n), Hi(n), 0);
    }
    if (mask & 0x80) RecomputeSpine(mask);
    if (mask & 1) {
      BodyLimitsTrimmed();
    } else if (mask & 2) {
      CoverLimitsForType();
    }
  }

  void BodyLimitsTrimmed() {
    TrimLimit& w = Rec(113);
    TrimLimit& h = Rec(114);
    const double fw = V(kTrimFinishWidth), fh = V(kTrimFinishHeight);
    if (s.trimType == 1) {
      BodyPaperLimits(true);
      if (!s.headFootTrimmed) {
        w.minimum = std::max(Min(kTrimBodyWidth), Min(kTrimFinishWidth));
        w.value = std::min(Max(kTrimBodyWidth), Min(kTrimHead) + Min(kTrimFoot) + Max(kTrimFinishWidth));
        w.maximum = std::min(V(kTrimFoot) + V(kTrimHead) + fw, Max(kTrimFinishWidth));
      }
    } else if (s.trimType == 2) {
      if (s.headFootTrimmed) {
        w.minimum = std::max(Min(kTrimBodyWidth), Min(kTrimHead) + fw + Min(kTrimFoot));
        w.maximum = std::min(Max(kTrimBodyWidth), Max(kTrimHead) + fw + Max(kTrimFoot));
        w.value = w.minimum;
      } else {
        w.minimum = Min(kTrimBodyWidth);
        w.value = Min(kTrimHead) + fw + Min(kTrimFoot);
        w.maximum = Max(kTrimBodyWidth);
      }
      h.minimum = h.value = std::max(Min(kTrimBodyHeight), Min(kTrimFace) + fh);
      h.maximum = std::min(Max(kTrimBodyHeight), Max(kTrimFace) + fh);
    } else if (s.trimType == 3) {
      BodyPaperLimits(true);
    }
    if (s.trimType == 1 || s.trimType == 2) {
      ClampRecord(w);
      ClampRecord(h);
    }
    RecordLimit(113);
    RecordLimit(114);
  }

  void CoverLimitsForType() {
    TrimLimit& w = Rec(115);
    TrimLimit& h = Rec(116);
    const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight), spine = V(kTrimSpine);
    if (s.trimType == 1) {
      w.value = bw;
      h.value = 2 * bh + spine;
      bool ok;
      if (AnyTypeFlag()) {
        ok = CoverLimitsTrimmed();
        if (!s.headFootTrimmed) {
          TrimLimit uw = w, uh = h;
          ok = CoverLimitsUntrimmed(uw, uh);
          if (ok) w = uw;
        }
      } else {
        w.minimum = Min(kTrimCoverWidth);
        w.maximum = Max(kTrimCoverWidth);
        h.minimum = Min(kTrimCoverHeight);
        h.maximum = Max(kTrimCoverHeight);
        ok = false;
      }
      if ((s.equalWidthRule == 2 || s.equalWidthRule == 3) && s.faceOnlyActive) w.minimum = w.maximum = w.value;
      ClampRecord(w);
      ClampRecord(h);
      if (!ok) return;
      RecordLimit(115);
      RecordLimit(116);
    } else if (s.trimType == 2) {
      w.value = bw;
      h.value = 2 * bh + spine;
      if (AnyTypeFlag()) {
        const double fw = V(kTrimFinishWidth), fh = V(kTrimFinishHeight);
        w.minimum = bw;
        w.maximum = std::min(Max(kTrimCoverWidth), fw + Max(kTrimHead) + Max(kTrimFoot));
        h.minimum = std::max(Min(kTrimCoverHeight), 2 * fh + 2 * Min(kTrimFace) + spine);
        h.maximum = std::min(Max(kTrimCoverHeight), 2 * fh + 2 * Max(kTrimFace) + spine);
        h.value = h.minimum;
      } else {
        w.minimum = Min(kTrimCoverWidth);
        w.maximum = Max(kTrimCoverWidth);
        h.minimum = Min(kTrimCoverHeight);
        h.maximum = Max(kTrimCoverHeight);
      }
      ClampRecord(w);
      ClampRecord(h);
      RecordLimit(115);
      RecordLimit(116);
    } else if (s.trimType == 3) {
      if (CoverLimitsTrimmed()) {
        RecordLimit(115);
        RecordLimit(116);
      }
    }
  }

  // ---- Derivations ----

  void DeriveTrimsFromMaxFinish() {
    const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight);
    const double w = std::min(Max(kTrimFinishWidth), bw - Min(kTrimHead) - Min(kTrimFoot));
    V(kTrimHead) = SplitTrim(bw - w, Min(kTrimHead), Min(kTrimFoot));
    V(kTrimFoot) = bw - w - V(kTrimHead);
    const double h = std::min(Max(kTrimFinishHeight), bh - Min(kTrimFace));
    V(kTrimFace) = bh - h;
    V(kTrimFinishHeight) = h;
    V(kTrimFinishWidth) = bw - V(kTrimHead) - V(kTrimFoot);
  }

  void DeriveTrimsFromFinish() {
    const double t = V(kTrimBodyWidth) - V(kTrimFinishWidth);
    V(kTrimHead) = SplitTrim(t, V(kTrimHead), V(kTrimFoot));
    V(kTrimFoot) = t - V(kTrimHead);
    V(kTrimFace) = V(kTrimBodyHeight) - V(kTrimFinishHeight);
  }

  void DeriveFinishFromTrims() {
    const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight);
    double w;
    if (s.headFootTrimmed) {
      w = bw - V(kTrimHead) - V(kTrimFoot);
    } else {
      V(kTrimHead) = V(kTrimFoot) = 0;
      w = bw;
    }
    V(kTrimFinishWidth) = w;
    if (w > Max(kTrimFinishWidth)) {
      const double oldHead = V(kTrimHead), oldFoot = V(kTrimFoot), over = w - Max(kTrimFinishWidth);
      V(kTrimHead) = std::max(Min(kTrimHead), std::min(Max(kTrimHead), over / 2 + oldHead));
      V(kTrimFoot) = std::max(Min(kTrimFoot), std::min(Max(kTrimFoot), over - (V(kTrimHead) - oldHead) + oldFoot));
      V(kTrimFinishWidth) = bw - V(kTrimHead) - V(kTrimFoot);
    }
    double& fh = V(kTrimFinishHeight);
    double& face = V(kTrimFace);
    fh = bh - face;
    if (Max(kTrimFinishHeight) < fh) {
      face = std::max(Min(kTrimFace), std::min(Max(kTrimFace), face + (fh - Max(kTrimFinishHeight))));
      fh = bh - face;
    }
    if (fh < Min(kTrimFinishHeight)) {
      face = std::max(Min(kTrimFace), std::min(Max(kTrimFace), face - (Min(kTrimFinishHeight) - fh)));
      fh = bh - face;
    }
  }

  void SetFaceTrimOnly(bool on) {
    if (on) {
      if (s.faceOnlyActive) return;
      s.savedHead = V(kTrimHead);
      s.savedFoot = V(kTrimFoot);
      s.headFootTrimmed = false;
      s.faceOnly = true;
      s.faceOnlyActive = true;
    } else {
      if (!s.faceOnlyActive) return;
      s.headFootTrimmed = s.bookTypeTrimmed != 0;
      s.faceOnly = !s.headFootTrimmed;
      s.faceOnlyActive = false;
      V(kTrimHead) = s.savedHead;
      V(kTrimFoot) = s.savedFoot;
    }
    DeriveFinishFromTrims();
    RecomputeTrimmed(1 + 4 + 8);
  }

  void ApplyTrimType(uint32_t type, TrimChangeList& changes) {
    if (s.trimType == 0 && (type == 1 || type == 2)) DeriveTrimsFromMaxFinish();
    s.trimType = type;
    if (type > 3) return;
    for (bool& f : s.typeFlag) f = false;
    s.typeFlag[type] = true;
    switch (type) {
      case 0:
        s.fresh = false;
        V(kTrimHead) = V(kTrimFace) = V(kTrimFoot) = 0;
        V(kTrimFinishWidth) = V(kTrimBodyWidth);
        V(kTrimFinishHeight) = V(kTrimBodyHeight);
        RecomputeUntrimmed(0xFF);
        break;
      case 1:
        if (s.fresh && (s.givenBits & 0x1F) == 0x1F) {
          V(kTrimFinishHeight) = s.firstFinishHeight;
          V(kTrimFinishWidth) = s.firstFinishWidth;
          double t;
          V(kTrimHead) = SplitTotalTrim(V(kTrimBodyWidth), s.firstFinishWidth, s.firstHead, s.firstFoot, t);
          V(kTrimFoot) = t - V(kTrimHead);
        }
        s.fresh = false;
        DeriveFinishFromTrims();
        V(kTrimFinishWidth) = V(kTrimBodyWidth) - V(kTrimHead) - V(kTrimFoot);
        V(kTrimFinishHeight) = V(kTrimBodyHeight) - V(kTrimFace);
        RecomputeTrimmed(0xFD);
        RecomputeTrimmed(0xFD);
        break;
      case 2:
        if (s.fresh && (s.givenBits & 3) == 3) {
          V(kTrimFinishWidth) = s.firstFinishWidth;
          V(kTrimFinishHeight) = s.firstFinishHeight;
        }
        s.fresh = false;
        DeriveTrimsFromFinish();
        RecomputeTrimmed(0xFD);
        break;
      case 3:
        s.fresh = false;
        if (s.bodySet && s.coverSet) {
          DeriveTrimsFromMaxFinish();
        } else {
          V(kTrimHead) = Min(kTrimHead);
          V(kTrimFace) = Min(kTrimFace);
          V(kTrimFoot) = Min(kTrimFoot);
        }
        RecomputeTrimmed(0xFD);
        break;
    }
    FlushChanges(changes);
  }

  void React(int bits) {
    switch (s.trimType) {
      case 0: ReactUntrimmed(bits); break;
      case 1: ReactTrimByValue(bits); break;
      case 2: ReactTrimByFinish(bits); break;
      case 3: ReactMinTrim(bits); break;
      default: break;
    }
  }

  static void AddSpineMask(int bits, int& mask) {
    if (!(bits & kSpineBit)) return;
    mask |= 0x80;
    if (!(mask & 1)) mask |= 2;
  }

  void ReactUntrimmed(int b) {
    int mask = 0;
    if (b & kBodySetBit) {
      s.bodySet = true;
      V(kTrimHead) = V(kTrimFace) = V(kTrimFoot) = 0;
      V(kTrimFinishWidth) = V(kTrimBodyWidth);
      V(kTrimFinishHeight) = V(kTrimBodyHeight);
      mask = 0x7E;
    } else if (b & kCoverSetBit) {
      s.coverSet = true;
      mask = 0x7C;
    }
    if (b & kSpineBit) mask |= 0x82;
    RecomputeUntrimmed(mask);
  }

  void ReactTrimByValue(int b) {
    int mask = 0;
    if (b & kBodySetBit) {
      DeriveFinishFromTrims();
      s.bodySet = true;
      mask = 0x7E;
    } else if (b & kCoverSetBit) {
      s.coverSet = true;
      mask = 0x7C;
    }
    if (b & (kHeadBit | kFootBit)) {
      V(kTrimFinishWidth) = V(kTrimBodyWidth) - V(kTrimHead) - V(kTrimFoot);
      mask |= 0x2C;
    }
    if (b & kFaceBit) {
      V(kTrimFinishHeight) = V(kTrimBodyHeight) - V(kTrimFace);
      mask |= 0x50;
    }
    AddSpineMask(b, mask);
    RecomputeTrimmed(mask);
    RecomputeTrimmed(mask);
  }

  void ReactTrimByFinish(int b) {
    int mask = 0;
    if (b & kBodySetBit) {
      DeriveTrimsFromFinish();
      s.bodySet = true;
      mask = 0x7E;
    } else if (b & kCoverSetBit) {
      s.coverSet = true;
      mask = 0x7C;
    }
    if (b & (kWidthBit | kHeightBit)) mask |= 1;
    AddSpineMask(b, mask);
    RecomputeTrimmed(mask);
  }

  void ReactMinTrim(int b) {
    int mask = 0;
    if (b & kBodySetBit) {
      DeriveTrimsFromMaxFinish();
      s.bodySet = true;
      mask = 0x7E;
    } else if (b & kCoverSetBit) {
      s.coverSet = true;
      double t1, t2;
      if (HeadFootTotalRange(t1, t2)) {
        V(kTrimHead) = t1 / 2;
        V(kTrimFoot) = t1 - V(kTrimHead);
      } else {
        V(kTrimHead) = Min(kTrimHead);
        V(kTrimFoot) = Min(kTrimFoot);
      }
      double p, q;
      V(kTrimFace) = FinishHeightRanges(p, q) ? V(kTrimBodyHeight) - q : Min(kTrimFace);
      V(kTrimFinishHeight) = V(kTrimBodyHeight) - V(kTrimFace);
      V(kTrimFinishWidth) = V(kTrimBodyWidth) - V(kTrimHead) - V(kTrimFoot);
      mask = 0x7C;
    }
    AddSpineMask(b, mask);
    RecomputeTrimmed(mask);
  }

  void ApplyParameters(const int32_t* numbers, const double* values, int count, TrimChangeList& changes) {
    for (int i = 0; i < count; ++i) {
      const int32_t n = numbers[i];
      const double value = values[i];
      int bit = 0;
      switch (n) {
        case kTrimHead:
        case kTrimFoot: {
          const int other = n == kTrimHead ? kTrimFoot : kTrimHead;
          const double old = V(n);
          V(n) = std::max(value - s.headFootOffset, Min(n));
          double& remembered = n == kTrimHead ? s.rememberedHead : s.rememberedFoot;
          if (remembered < kTol) remembered = V(n);
          const double d = (value - s.headFootOffset) - old;
          if (s.trimShift && !s.equalHeadFoot && count == 1 && std::fabs(d) - kTol >= 1.5258789e-5)
            V(other) = V(other) - d;
          const uint8_t given = n == kTrimHead ? 4 : 8;
          if (!(s.givenBits & given)) {
            (n == kTrimHead ? s.firstHead : s.firstFoot) = value;
            s.givenBits |= given;
          }
          bit = n == kTrimHead ? kHeadBit : kFootBit;
          break;
        }
        case kTrimFace:
          V(n) = std::max(value - s.faceOffset, Min(n));
          if (s.rememberedFace < kTol) s.rememberedFace = V(n);
          if (!(s.givenBits & 0x10)) {
            s.firstFace = value;
            s.givenBits |= 0x10;
          }
          bit = kFaceBit;
          break;
        case kTrimSpine:
          V(n) = std::max(Min(n), std::min(Max(n), value));
          if (!(s.givenBits & 0x20)) {
            s.firstSpine = value;
            s.givenBits |= 0x20;
          }
          bit = kSpineBit;
          break;
        case kTrimFinishWidth:
        case kTrimFinishHeight: {
          const bool width = n == kTrimFinishWidth;
          V(n) = value;
          double& remembered = width ? s.rememberedWidth : s.rememberedHeight;
          if (remembered < kTol) remembered = value;
          const uint8_t given = width ? 1 : 2;
          if (!(s.givenBits & given)) {
            (width ? s.firstFinishWidth : s.firstFinishHeight) = value;
            s.givenBits |= given;
          }
          bit = width ? kWidthBit : kHeightBit;
          break;
        }
        case kTrimFaceOnlySwitch:
          if (!(s.givenBits & 0x80)) {
            s.firstFaceOnly = value >= 0.5;
            s.givenBits |= 0x80;
          }
          SetFaceTrimOnly(value >= 0.5);
          break;
        case kTrimShiftSwitch:
          s.trimShift = value >= 0.5;
          if (!(s.givenBits & 0x40)) {
            s.firstTrimShift = value >= 0.5;
            s.givenBits |= 0x40;
          }
          if (s.trimType != 0)
            RecomputeTrimmed(0xC);
          else
            RecomputeUntrimmed(0xC);
          break;
        default:
          break;
      }
      if (bit) React(bit);
    }
    FlushChanges(changes);
  }

  int SetPaperSize(wchar_t side, const wchar_t* name, double x, double y, uint8_t orientation) {
    int bits = 0;
    if (V(kTrimSpine) < Min(kTrimSpine) - kTol || V(kTrimSpine) > Max(kTrimSpine) + kTol) {
      V(kTrimSpine) = Min(kTrimSpine);
      bits |= kSpineBit;
    }
    if (!AnyTypeFlag()) {
      V(kTrimFinishWidth) = V(kTrimBodyWidth);
      V(kTrimFinishHeight) = V(kTrimBodyHeight);
      V(kTrimHead) = V(kTrimFoot) = V(kTrimFace) = 0;
      RecomputeUntrimmed(0xFF);
      s.typeFlag[0] = true;
    }
    auto within = [&](double v, int n) { return v > Min(n) - kTol && v < Max(n) + kTol; };
    if (side == kTrimBodySide) {
      const double small = std::min(x, y), large = std::max(x, y);
      V(kTrimBodyWidth) = orientation == 1 ? small : large;
      V(kTrimBodyHeight) = orientation == 1 ? large : small;
      const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight);
      if (!s.rememberedRestored && (s.widthReported || s.heightReported)) {
        if ((s.trimType == 1 || s.trimType == 2) && within(s.rememberedWidth, kTrimFinishWidth) &&
            within(s.rememberedHeight, kTrimFinishHeight) && s.rememberedHead >= kTol && s.rememberedFoot >= kTol &&
            s.rememberedFace >= kTol) {
          const double e = std::fabs(s.rememberedHead - s.rememberedFoot);
          const double half = (bw - s.rememberedWidth - e) / 2;
          const bool headLarger = s.rememberedHead > s.rememberedFoot;
          const double head = headLarger ? half + e : half, foot = headLarger ? half : half + e;
          if (within(head, kTrimHead) && within(foot, kTrimFoot)) {
            V(kTrimHead) = head;
            V(kTrimFoot) = foot;
            V(kTrimFinishWidth) = bw - head - foot;
            if (within(bh - s.rememberedHeight, kTrimFace)) {
              V(kTrimFace) = bh - s.rememberedHeight;
              V(kTrimFinishHeight) = s.rememberedHeight;
            }
          }
        }
        s.rememberedRestored = true;
      }
      s.widthRange[0] = std::max(Min(kTrimFinishWidth), bw - Max(kTrimHead) - Max(kTrimFoot));
      s.widthRange[1] = std::min(Max(kTrimFinishWidth), bw - Min(kTrimHead) - Min(kTrimFoot));
      s.heightRange[0] = std::max(Min(kTrimFinishHeight), bh - Max(kTrimFace));
      s.heightRange[1] = std::min(Max(kTrimFinishHeight), bh - Min(kTrimFace));
      s.bodyName = name ? String(name) : String();
      s.bodyWidthSize = bw;
      s.bodyHeightSize = bh;
      return bits | kBodySetBit;
    }

    V(kTrimCoverWidth) = std::min(x, y);
    V(kTrimCoverHeight) = std::max(x, y);
    const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight), cw = V(kTrimCoverWidth);
    if (s.faceOnly) {
      s.widthRange[0] = Min(kTrimFinishWidth);
      s.widthRange[1] = Max(kTrimFinishWidth);
    } else {
      double p, q;
      if (IntersectRanges(std::max(Min(kTrimFinishWidth), bw - Max(kTrimHead) - Max(kTrimFoot)),
                          std::min(Max(kTrimFinishWidth), bw - Min(kTrimHead) - Min(kTrimFoot)),
                          std::max(Min(kTrimFinishWidth), cw - Max(kTrimHead) - Max(kTrimFoot)),
                          std::min(Max(kTrimFinishWidth), cw - Min(kTrimHead) - Min(kTrimFoot)), p, q)) {
        s.widthRange[0] = p;
        s.widthRange[1] = q;
      }
    }
    double p, q;
    if (FinishHeightRanges(p, q)) {
      s.heightRange[0] = p;
      s.heightRange[1] = q;
    }
    double& fh = V(kTrimFinishHeight);
    if (fh < s.heightRange[0] || fh > s.heightRange[1]) {
      fh = fh < s.heightRange[0] ? s.heightRange[0] : s.heightRange[1];
      V(kTrimFace) = bh - fh;
    }
    if (s.trimType == 3) {
      fh = s.heightRange[1];
      V(kTrimFace) = bh - fh;
    }
    double& fw = V(kTrimFinishWidth);
    if (fw < s.widthRange[0] || fw > s.widthRange[1]) {
      fw = fw < s.widthRange[0] ? s.widthRange[0] : s.widthRange[1];
      double t;
      V(kTrimHead) = SplitTotalTrim(bw, fw, V(kTrimHead), V(kTrimFoot), t);
      V(kTrimFoot) = t - V(kTrimHead);
    }
    if (AnyTypeFlag()) {
      if (s.trimType >= 1 && s.trimType <= 3) {
        const double panel = CoverPanelDepth();
        s.headFootOffset = s.headFootTrimmed && cw > bw ? (cw - bw) / 2 : 0;
        s.faceOffset = panel > bh ? panel - bh : 0;
      } else if (s.trimType == 0) {
        s.headFootOffset = s.faceOffset = 0;
      }
    }
    s.coverName = name ? String(name) : String();
    s.coverWidthSize = cw;
    s.coverHeightSize = V(kTrimCoverHeight);
    return bits | kCoverSetBit;
  }

  void FinishRatioLimits(double& wLow, double& wHigh, double& hLow, double& hHigh) {
    wLow = Lo(kTrimFinishWidth);
    wHigh = Hi(kTrimFinishWidth);
    hLow = Lo(kTrimFinishHeight);
    hHigh = Hi(kTrimFinishHeight);
    const double rMin = s.ratioMinimum, rMax = s.ratioMaximum;
    const double fw = V(kTrimFinishWidth), fh = V(kTrimFinishHeight);
    if (!(rMin >= kTol && rMax >= kTol && rMax < 1e49 && rMin <= rMax - kTol)) return;
    if (fw < wLow || fw > wHigh || fh < hLow || fh > hHigh) return;
    const double face = V(kTrimFace), trims = V(kTrimHead) + V(kTrimFoot);
    wLow = std::max(wLow, (face + fh) * rMin - face);
    wHigh = std::min(wHigh, (face + fh) * rMax - face);
    hLow = std::max(hLow, (trims + fw) / rMax - trims);
    hHigh = std::min(hHigh, (trims + fw) / rMin - trims);
  }

  BookTrimState& s;
};

}  // namespace

BookOptionEntry* GetBookOptionTable() { return g_options; }
BookLimitEntry* GetBookLimitTable() { return g_limits; }

int32_t BookTrimCreate(void* reserved, BookTrimCallback* callbacks, intptr_t userValue, BookTrimHandle* handle) {
  if (!handle) return kBookTrimNotCreated;
  BookTrimState* s = new (std::nothrow) BookTrimState();
  if (!s) return kBookTrimNotCreated;
  Calc(*s).Init();
  s->userValue = userValue;
  s->callbacks = callbacks;
  *handle = s;
  return kBookTrimOk;
}

void BookTrimFree(BookTrimHandle handle) {
  if (!handle) return;
  handle->bodyCache.clear();
  handle->coverCache.clear();
  handle->bodyName.clear();
  handle->coverName.clear();
  delete handle;
}

int32_t BookTrimSetMode(BookTrimHandle handle, int32_t mode) {
  if (!handle) return kBookTrimNoHandle;
  const int32_t status = Calc(*handle).MakeReady();
  if (status == kBookTrimOk) handle->mode = mode;
  return status;
}

int32_t BookTrimSetTrimType(BookTrimHandle handle, uint32_t type, TrimChangeList& changes) {
  if (!handle) return kBookTrimNoHandle;
  Calc c(*handle);
  const int32_t status = c.MakeReady();
  if (status != kBookTrimOk) return status;
  c.ApplyTrimType(type, changes);
  return kBookTrimOk;
}

int32_t BookTrimSetParameters(BookTrimHandle handle, const int32_t* numbers, const double* values, int count,
                              TrimChangeList& changes) {
  if (!handle) return kBookTrimNoHandle;
  Calc c(*handle);
  if (c.MakeReady() != kBookTrimOk || count < 0 || (count > 0 && (!numbers || !values))) return kBookTrimOk;
  if (!handle->equalHeadFoot) {
    c.ApplyParameters(numbers, values, count, changes);
    return kBookTrimOk;
  }
  // Head and foot are equal: every head entry carries a foot entry with it.
  std::vector<int32_t> n;
  std::vector<double> v;
  for (int i = 0; i < count; ++i) {
    if (numbers[i] == kTrimFoot) continue;
    n.push_back(numbers[i]);
    v.push_back(values[i]);
    if (numbers[i] == kTrimHead) {
      n.push_back(kTrimFoot);
      v.push_back(values[i]);
    }
  }
  c.ApplyParameters(n.data(), v.data(), static_cast<int>(n.size()), changes);
  return kBookTrimOk;
}

bool BookTrimCheckSize(BookTrimHandle handle, const wchar_t* name, wchar_t side, double& width, double& height,
                       uint8_t orientation, int32_t* reason) {
  if (!handle) return false;
  Calc c(*handle);
  if (c.MakeReady() != kBookTrimOk) return false;
  bool lookedUp = false;
  ResolvePageSizeName(handle, side, name, width, height, orientation, lookedUp);
  const double small = std::min(width, height), large = std::max(width, height);
  const double w = orientation == 1 ? small : large, h = orientation == 1 ? large : small;
  int32_t why = 0;
  const bool body = side == kTrimBodySide;
  const int wn = body ? kTrimBodyWidth : kTrimCoverWidth, hn = body ? kTrimBodyHeight : kTrimCoverHeight;
  const TrimLimit& wr = c.Rec(body ? 113 : 115);
  const TrimLimit& hr = c.Rec(body ? 114 : 116);
  const int32_t orient = body ? handle->bodyOrientation : handle->coverOrientation;
  bool ok = Calc::CloseOrWithin(c.Min(wn), w, c.Max(wn)) && Calc::CloseOrWithin(wr.minimum, w, wr.maximum) &&
            Calc::CloseOrWithin(c.Min(hn), h, c.Max(hn)) && Calc::CloseOrWithin(hr.minimum, h, hr.maximum);
  if (!ok) {
    why = 3;
  } else if (body && !c.RatioAllowed(w, h)) {
    why = 1;
    ok = false;
  } else if (w != h && ((orient == 0 && !(h < w)) || (orient == 1 && !(h > w)))) {
    why = 2;
    ok = false;
  }
  if (reason) *reason = why;
  if (ok && lookedUp && name) CachePageSize(handle, side, name, width, height, orientation);
  return ok;
}

int32_t BookTrimSetSize(BookTrimHandle handle, wchar_t side, const wchar_t* name, double& width, double& height,
                        uint8_t orientation, TrimChangeList& changes) {
  if (!handle) {
    changes.clear();
    return kBookTrimNoHandle;
  }
  Calc c(*handle);
  const int32_t status = c.MakeReady();
  if (status == kBookTrimOk)
    for (const TrimChange& e : changes)
      if (e.number <= 10) c.PutBack(e, true);
  changes.clear();
  if (status != kBookTrimOk) return status;
  bool lookedUp = false;
  ResolvePageSizeName(handle, side, name, width, height, orientation, lookedUp);
  if (lookedUp && name) CachePageSize(handle, side, name, width, height, orientation);
  const int bits = c.SetPaperSize(side, name, width, height, orientation);
  c.React(bits);
  bool faceOnly = false;
  if (side != kTrimBodySide && !handle->fresh && handle->coverPending) {
    if (handle->trimType == 1) {
      faceOnly = handle->firstFaceOnly != 0;
      c.SetFaceTrimOnly(faceOnly);
    }
    handle->coverPending = false;
  }
  if (side == kTrimBodySide) {
    handle->slots[11].present = handle->slots[12].present = false;
  } else if (!faceOnly) {
    handle->slots[13].present = handle->slots[14].present = false;
  }
  c.FlushChanges(changes);
  return kBookTrimOk;
}

void BookTrimGetFinishRatioLimits(BookTrimHandle handle, double& widthLow, double& widthHigh, double& heightLow,
                                  double& heightHigh) {
  if (!handle) {
    widthLow = heightLow = 0;
    widthHigh = heightHigh = 99999.99;
    return;
  }
  Calc(*handle).FinishRatioLimits(widthLow, widthHigh, heightLow, heightHigh);
}

double BookTrimGetValue(BookTrimHandle handle, int index) {
  if (!handle) return 6.0;
  if (Calc(*handle).MakeReady() != kBookTrimOk || index < 0 || index > 127) return -1.0;
  double v = handle->p[index];
  if (index == kTrimHead || index == kTrimFoot) v += handle->headFootOffset;
  if (index == kTrimFace) v += handle->faceOffset;
  return v;
}

void BookTrimRecompute(BookTrimHandle handle, TrimChangeList& changes) {
  if (!handle) return;
  Calc c(*handle);
  if (c.MakeReady() != kBookTrimOk) return;
  if (handle->trimType == 0)
    c.RecomputeUntrimmed(0xDC);
  else
    c.RecomputeTrimmed(0xDC);
  c.FlushChanges(changes);
}

void BookTrimMergeChanges(BookTrimHandle handle, const TrimChangeList& changes, bool skipRecords) {
  if (!handle) return;
  Calc c(*handle);
  if (c.MakeReady() != kBookTrimOk) return;
  for (const TrimChange& e : changes) c.PutBack(e, skipRecords);
}

void BookTrimGetSizeLimits(BookTrimHandle handle, wchar_t side, TrimLimit& widthRecord, double& width,
                           TrimLimit& heightRecord, double& height) {
  if (!handle) return;
  Calc c(*handle);
  if (!c.AnyTypeFlag()) {
    widthRecord = heightRecord = TrimLimit();
    width = height = 0;
    return;
  }
  if (side == kTrimBodySide) {
    widthRecord = c.Rec(113);
    heightRecord = c.Rec(114);
    if (handle->trimType == 0 || handle->trimType == 3) {
      widthRecord.minimum = c.Min(kTrimBodyWidth);
      widthRecord.maximum = c.Max(kTrimBodyWidth);
      heightRecord.minimum = c.Min(kTrimBodyHeight);
      heightRecord.maximum = c.Max(kTrimBodyHeight);
    }
    width = c.V(kTrimBodyWidth);
    height = c.V(kTrimBodyHeight);
  } else {
    widthRecord = c.Rec(115);
    heightRecord = c.Rec(116);
    widthRecord.minimum = c.V(kTrimBodyWidth);
    width = c.V(kTrimBodyWidth);
    height = 2 * c.V(kTrimBodyHeight) + c.V(kTrimSpine);
  }
}

void BookTrimGetSizeName(BookTrimHandle handle, wchar_t side, double& width, double& height, String& name) {
  name.clear();
  if (!handle || Calc(*handle).MakeReady() != kBookTrimOk) return;
  if (side == kTrimBodySide) {
    name = handle->bodyName;
    width = handle->bodyWidthSize;
    height = handle->bodyHeightSize;
  } else {
    name = handle->coverName;
    width = handle->coverWidthSize;
    height = handle->coverHeightSize;
  }
}
