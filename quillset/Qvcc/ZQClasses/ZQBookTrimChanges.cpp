// The book trim calculator's shared computations and the changes it reports.
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalc.h"

namespace zqbooktrim {

// Depth one cover panel has once the spine is taken out. With bookTypeTrimmed set both panels
// share the rest: a 1242 cover with an 18 spine gives 612. Otherwise one panel is held at the
// finished height: with 600 that leaves 624. SetPaperSize compares the result with the body height
// to get faceOffset.
double Calc::CoverPanelDepth() {
  if (s.bookTypeTrimmed) return (V(kTrimCoverHeight) - V(kTrimSpine)) / 2;
  return V(kTrimCoverHeight) - V(kTrimFinishHeight) - V(kTrimSpine);
}

// Returns the head part; callers take the foot as total minus the result. With both ranges 14 to
// 141.7 and a total of 40, a head of 30 would leave 10 for the foot, so the head becomes 26. The
// head is clamped last, so its range wins when the total cannot satisfy both.
double Calc::FitSplit(double total, double v) {
  if (v >= kTol) v = Clamp(v, Min(kTrimHead), Max(kTrimHead));
  const double rest = total - v;
  // A remainder below kTol counts as no foot trim and is not forced up to the foot's minimum.
  if (rest >= kTol && (rest < Min(kTrimFoot) || rest > Max(kTrimFoot))) {
    v = total - (rest < Min(kTrimFoot) ? Min(kTrimFoot) : Max(kTrimFoot));
    v = v >= kTol ? Clamp(v, Min(kTrimHead), Max(kTrimHead)) : 0;
  }
  return v;
}

double Calc::SplitTrim(double total, double a, double b) {
  const double share = ShareOf(a, b);
  if (total <= 0) return 0;
  return FitSplit(total, share * total);
}

// Unlike SplitTrim, a finished size wider than the body keeps its share here: body 600, finish 612
// and a share of 0.5 return -6, leaving -6 for the other side.
double Calc::SplitTotalTrim(double bodyWidth, double finishWidth, double a, double b, double& total) {
  total = bodyWidth - finishWidth;
  const double share = ShareOf(a, b);
  if (total <= 0) return share * total;
  return FitSplit(total, share * total);
}

bool Calc::RatioAllowed(double width, double height) {
  if (!s.bookTypeTrimmed || std::fabs(height) < kTol) return true;
  // Both sides of the comparison are rounded to hundredths the same way, so 612 / 792 becomes 77
  // and passes a minimum of 0.77.
  const double r = std::trunc((width / height + 0.005) * 100);
  if (r < std::trunc((s.ratioMinimum + 0.005) * 100)) return false;
  // A maximum of 1e49 or more means there is no upper limit.
  if (s.ratioMaximum < 1e49 && r > std::trunc((s.ratioMaximum + 0.005) * 100)) return false;
  return true;
}

void Calc::RecordChange(TrimChange c) {
  const int n = c.number;
  const bool trim = n == kTrimHead || n == kTrimFace || n == kTrimFoot;
  // Values below kTol skip the clamp, so a trim of zero is reported as zero and not lifted to its
  // minimum.
  if (c.value >= kTol && n >= 0 && n <= 17 && (trim || n == kTrimSpine || n == kTrimFinishWidth ||
                                                n == kTrimFinishHeight))
    c.value = Clamp(c.value, Min(n), Max(n));
  if (trim) {
    c.lower = std::min(c.lower, c.value);
    c.upper = std::max(c.upper, c.value);
  }
  // Numbers 0 to 10 are their own slot and 113 to 116 become 11 to 14. A second change for a slot
  // replaces the one still waiting there.
  const int slot = n <= 10 ? n : n - 102;
  if (slot < 0 || slot > 14) return;
  s.slots[slot].present = true;
  s.slots[slot].change = c;
}

void Calc::RecordLimit(int number) {
  const TrimLimit& r = Rec(number);
  RecordChange(TrimChange{number, r.minimum, r.value, r.maximum});
}

void Calc::ReportChange(int n, double lo, double v, double hi, double offset) {
  const double ceiling = kReportCeiling + kTol;
  // One value at the ceiling drops the whole change. The test uses the numbers before the offset
  // is added.
  if (lo >= ceiling || v >= ceiling || hi >= ceiling) return;
  RecordChange(TrimChange{n, lo + offset, v + offset, hi + offset});
}

void Calc::FlushChanges(TrimChangeList& out) {
  // The givenBits flag each slot waits for, as set in ApplyParameters; 0 means no wait. A slot
  // held back stays present, so a later flush can still send it.
  static const uint8_t kGiven[11] = {4, 0x10, 8, 0, 0x20, 0, 0, 0, 0, 1, 2};
  const bool t03 = s.typeFlag[0] || s.typeFlag[3], t12 = s.typeFlag[1] || s.typeFlag[2];
  bool spine = false, width = false, height = false, bodyEmitted = false;
  // Ascending order matters: slots 11 and 12 must be decided before 13 and 14, which are discarded
  // when either was sent in this pass.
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
  // Updated after the loop, so a width or height sent in this pass opens the later slots only from
  // the next flush on.
  s.spineReported = s.spineReported || spine;
  s.widthReported = s.widthReported || width;
  s.heightReported = s.heightReported || height;
}

// Stores the change as it is, without RecordChange's clamping, and the next FlushChanges applies
// its conditions to it again. It overwrites whatever waits in that slot.
void Calc::PutBack(const TrimChange& c, bool skipRecords) {
  if (c.number >= 0 && c.number <= 10) {
    s.slots[c.number] = TrimSlot{true, c};
  } else if (!skipRecords && c.number >= 113 && c.number - 102 <= 14) {
    s.slots[c.number - 102] = TrimSlot{true, c};
  }
}

}  // namespace zqbooktrim
