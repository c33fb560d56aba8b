// The book trim calculator's body and cover paper sizes and the finished
// size's ratio limits.
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalc.h"

namespace zqbooktrim {

// Stores the size and adjusts what depends on it, but reports nothing itself: the returned bits
// tell React what changed.
int Calc::SetPaperSize(wchar_t side, const wchar_t* name, double x, double y, uint8_t orientation) {
  int bits = 0;
  // A spine out of range goes to its minimum, not to the nearest limit, and its bit is added so
  // the spine is handled too.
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
    // The order of x and y does not matter: 612 and 792 give a width of 612 with orientation 1 and
    // of 792 with any other.
    V(kTrimBodyWidth) = orientation == 1 ? small : large;
    V(kTrimBodyHeight) = orientation == 1 ? large : small;
    const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight);
    // Tries once to bring back the first finished size and trims that were entered, on a body size
    // that arrives after a finished width or height was reported. Any missing or out-of-range
    // value skips the attempt.
    if (!s.rememberedRestored && (s.widthReported || s.heightReported)) {
      if ((s.trimType == 1 || s.trimType == 2) && within(s.rememberedWidth, kTrimFinishWidth) &&
          within(s.rememberedHeight, kTrimFinishHeight) && s.rememberedHead >= kTol && s.rememberedFoot >= kTol &&
          s.rememberedFace >= kTol) {
        // Keeps the finished width and the difference between head and foot. Remembered width 600,
        // head 22 and foot 18 on a 660 body give e = 4 and half = 28, so head 32 and foot 28.
        const double e = std::fabs(s.rememberedHead - s.rememberedFoot);
        const double half = (bw - s.rememberedWidth - e) / 2;
        const bool headLarger = s.rememberedHead > s.rememberedFoot;
        const double head = headLarger ? half + e : half, foot = headLarger ? half : half + e;
        if (within(head, kTrimHead) && within(foot, kTrimFoot)) {
          V(kTrimHead) = head;
          V(kTrimFoot) = foot;
          V(kTrimFinishWidth) = bw - head - foot;
          // Face and finished height change together or not at all, so they still add up to the
          // body height.
          if (within(bh - s.rememberedHeight, kTrimFace)) {
            V(kTrimFace) = bh - s.rememberedHeight;
            V(kTrimFinishHeight) = s.rememberedHeight;
          }
        }
      }
      // Set even when nothing was restored, so later body sizes do not try again.
      s.rememberedRestored = true;
    }
    // The largest trims give the smallest finished width and the reverse. A 792 body with trims of
    // 14 to 141.7 allows 508.6 to 764, cut further by the finished size's own limits.
    s.widthRange[0] = std::max(Min(kTrimFinishWidth), bw - Max(kTrimHead) - Max(kTrimFoot));
    s.widthRange[1] = std::min(Max(kTrimFinishWidth), bw - Min(kTrimHead) - Min(kTrimFoot));
    s.heightRange[0] = std::max(Min(kTrimFinishHeight), bh - Max(kTrimFace));
    s.heightRange[1] = std::min(Max(kTrimFinishHeight), bh - Min(kTrimFace));
    s.bodyName = name ? String(name) : String();
    s.bodyWidthSize = bw;
    s.bodyHeightSize = bh;
    return bits | kBodySetBit;
  }

  // The cover ignores the orientation argument: its smaller number is always the width.
  V(kTrimCoverWidth) = std::min(x, y);
  V(kTrimCoverHeight) = std::max(x, y);
  const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight), cw = V(kTrimCoverWidth);
  if (s.faceOnly) {
    s.widthRange[0] = Min(kTrimFinishWidth);
    s.widthRange[1] = Max(kTrimFinishWidth);
  } else {
    double p, q;
    // The finished width must suit both papers. A 792 body allows 508.6 to 764 and an 800 cover
    // 516.6 to 772, so 516.6 to 764 remains. Without an overlap the previous range stays.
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
  // Type 3 wants the least trim, so it takes the tallest finished height allowed.
  if (s.trimType == 3) {
    fh = s.heightRange[1];
    V(kTrimFace) = bh - fh;
  }
  double& fw = V(kTrimFinishWidth);
  if (fw < s.widthRange[0] || fw > s.widthRange[1]) {
    fw = fw < s.widthRange[0] ? s.widthRange[0] : s.widthRange[1];
    double t;
    // The old head is passed in before it is overwritten, so the new total is shared in the old
    // proportion.
    V(kTrimHead) = SplitTotalTrim(bw, fw, V(kTrimHead), V(kTrimFoot), t);
    V(kTrimFoot) = t - V(kTrimHead);
  }
  if (AnyTypeFlag()) {
    if (s.trimType >= 1 && s.trimType <= 3) {
      // Computed after the finished height is settled, because the panel depth can depend on it.
      // An 820 cover on a 792 body gives a headFootOffset of 14, which ApplyParameters takes off
      // the trims it receives.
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

// The four results always get the plain limits first; the ratio only narrows them, and only when
// both ratio limits are usable and the current size lies within those limits.
void Calc::FinishRatioLimits(double& wLow, double& wHigh, double& hLow, double& hHigh) {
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
  // Height is the divisor of the ratio, so the largest ratio sets the lowest height and the
  // smallest ratio the highest.
  hLow = std::max(hLow, (trims + fw) / rMax - trims);
  hHigh = std::min(hHigh, (trims + fw) / rMin - trims);
}

}  // namespace zqbooktrim
