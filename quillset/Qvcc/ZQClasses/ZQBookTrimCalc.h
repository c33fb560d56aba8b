// Inside the book trim calculator: the calculation over one calculator's
// state, shared by the files of ZQBookTrim. Values are held by group (value,
// low, high, minimum, default, maximum) and parameter number.
#pragma once

#include <algorithm>
#include <cmath>

#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimState.h"

namespace zqbooktrim {

const double kNotSet = 5000000.0;
const double kUnlimited = 28346.456692913383;
const double kReportCeiling = 28336.456692913383;
// Lengths closer than this, in points, count as equal in the range comparisons.
const double kTol = 0.01;
const double kClose = 1.414;

// The order is part of the storage layout, because At multiplies the group by 18.
enum Group { kValue = 0, kLow = 1, kHigh = 2, kMin = 3, kDef = 4, kMax = 5 };

// These bits are not the mask of the Recompute methods, and the two must not be mixed: kWidthBit
// is 0x40, which the mask uses for the finished height, and kHeightBit is 0x80, which the mask
// uses for the spine.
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

// When the limits cross, the upper one wins: Clamp(7, 10, 5) is 5.
inline double Clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// Holds no values of its own, only a reference, so the state must outlive the object and every
// change is made directly in it.
class Calc {
 public:
  explicit Calc(BookTrimState& s) : s(s) {}

  // Parameter 9 in group kMin is slot 3 * 18 + 9 = 63. A number of 18 or more would land in
  // another group, so the switches 120 and 121 cannot be addressed this way.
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

  void Init();
  int32_t LoadLimitTables();
  void ZeroAll(int n) { V(n) = Lo(n) = Hi(n) = Min(n) = Def(n) = Max(n) = 0; }
  // Equal limits do not count as a range, so a parameter cleared by ZeroAll is not usable.
  bool Usable(int n) { return 0 <= Min(n) && Min(n) < Max(n); }
  void SetTriple(int n, double a, double b, double c) {
    Min(n) = a;
    Def(n) = b;
    Max(n) = c;
  }

  void ApplyLimitDefaults();
  // A ready bit is set only after its step is done, so a failed table load is tried again on the
  // next call, and the defaults are not applied before the tables are loaded.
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

  double CoverPanelDepth();
  double ShareOf(double a, double b) { return a + b >= kTol ? a / (a + b) : 0.5; }

  double FitSplit(double total, double v);
  double SplitTrim(double total, double a, double b);
  double SplitTotalTrim(double bodyWidth, double finishWidth, double a, double b, double& total);
  // Takes the ends in either order. Ranges that miss each other by less than kTol still meet, so
  // low can come out slightly above high. On false, low and high are left unwritten.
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
    // An unset value starts a fifth of the way up the range: limits of 100 and 200 give 120.
    if (x >= 4999000) x = (4 * lo + hi) * 0.2;
    x = std::max(x, lo);
    x = std::min(x, hi);
  }

  // Accepts a value just outside the range: with a lower limit of 100, 99 passes and 98 does not.
  static bool CloseOrWithin(double lo, double v, double hi) {
    if (lo < v + kTol && v < hi + kTol) return true;
    return std::fabs(v - lo) < kClose || std::fabs(hi - v) < kClose;
  }

  bool RatioAllowed(double width, double height);

  // ---- Changes ----

  void RecordChange(TrimChange c);
  void RecordLimit(int number);
  void ReportChange(int n, double lo, double v, double hi, double offset);
  void FlushChanges(TrimChangeList& out);
  void PutBack(const TrimChange& c, bool skipRecords);

  // ---- Bounds ----

  static int WidenMask(int mask) {
    // Trims and finished size depend on one another, so asking for one asks for all: 4 becomes
    // 0x7C. Body limits displace cover limits, so 3 becomes 1.
    if (mask & 0x7C) mask |= 0x7C;
    if (mask & 1) mask &= ~2;
    return mask;
  }

  void BodyPaperLimits(bool trimmed);
  void ClampRecord(TrimLimit& r) { r.value = Clamp(r.value, r.minimum, r.maximum); }

  bool CoverLimitsUntrimmed(TrimLimit& w, TrimLimit& h);
  bool CoverLimitsTrimmed();
  // The range (t1, t2) of head + foot; true when the body and cover ranges meet.
  bool HeadFootTotalRange(double& t1, double& t2);
  // The two candidate finish-height ranges, from the body and from the cover.
  bool FinishHeightRanges(double& p, double& q);
  void TrimRange(int x, double ownLow, double ownHigh, int y, double yLow, double yHigh, double& lo, double& hi);
  void RecomputeSpine(int& mask);
  void RecomputeUntrimmed(int mask);
  void RecomputeTrimmed(int mask);
  void BodyLimitsTrimmed();
  void CoverLimitsForType();

  // ---- Derivations ----

  void DeriveTrimsFromMaxFinish();
  void DeriveTrimsFromFinish();
  void DeriveFinishFromTrims();
  void SetFaceTrimOnly(bool on);
  void ApplyTrimType(uint32_t type, TrimChangeList& changes);
  void React(int bits);
  // Translates the spine event into mask bits. The caller must have decided on bit 1 beforehand,
  // as it determines whether the cover limits are requested too.
  static void AddSpineMask(int bits, int& mask) {
    if (!(bits & kSpineBit)) return;
    mask |= 0x80;
    if (!(mask & 1)) mask |= 2;
  }

  void ReactUntrimmed(int b);
  void ReactTrimByValue(int b);
  void ReactTrimByFinish(int b);
  void ReactMinTrim(int b);
  void ApplyParameters(const int32_t* numbers, const double* values, int count, TrimChangeList& changes);
  int SetPaperSize(wchar_t side, const wchar_t* name, double x, double y, uint8_t orientation);
  void FinishRatioLimits(double& wLow, double& wHigh, double& hLow, double& hHigh);


  BookTrimState& s;
};

}  // namespace zqbooktrim
