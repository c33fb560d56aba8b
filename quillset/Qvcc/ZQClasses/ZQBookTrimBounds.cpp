// The book trim calculator's ranges of the trims, the finished size and the
// body and cover papers.
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalc.h"

namespace zqbooktrim {

// Gives the range of body papers that can still yield an allowed finished size, straight into
// records 113 and 114. When trimmed, the smallest trims are added to the smallest finish: a
// finished width from 300 with head and foot from 5 each needs paper of at least 310. The height
// gains the face trim alone, since its other edge is the spine.
void Calc::BodyPaperLimits(bool trimmed) {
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
  // The minimum is the proposed value, so the record starts there unless the limits cross, when
  // Clamp gives the maximum instead.
  w.value = Clamp(w.minimum, w.minimum, w.maximum);
  h.value = Clamp(h.minimum, h.minimum, h.maximum);
}

// Fills the records it is handed, which lets CoverLimitsForType run it on copies. Until a body
// size is set it returns false and writes nothing.
bool Calc::CoverLimitsUntrimmed(TrimLimit& w, TrimLimit& h) {
  if (!s.bodySet) return false;
  w.value = V(kTrimBodyWidth);
  w.minimum = std::max(Min(kTrimCoverWidth), V(kTrimBodyWidth));
  w.maximum = Max(kTrimCoverWidth);
  // The cover wraps two body heights and the spine: a body height of 300 with a spine of 10
  // proposes 610, while the minimum starts at 450.
  h.value = 2 * V(kTrimBodyHeight) + V(kTrimSpine);
  h.minimum = std::max(Min(kTrimCoverHeight), 1.5 * V(kTrimBodyHeight));
  h.maximum = Max(kTrimCoverHeight);
  // Collapsing the range leaves the body width as the one allowed cover width, or the cover's own
  // smallest width if that is larger.
  if ((s.equalWidthRule == 1 || s.equalWidthRule == 3) && !s.noTrimLargerCover) w.maximum = w.minimum;
  ClampRecord(w);
  ClampRecord(h);
  return true;
}

// Derives the cover range from the chosen body, because both papers have to reach the same
// finished size. Returns false with the records untouched until a body is set.
bool Calc::CoverLimitsTrimmed() {
  if (!s.bodySet) return false;
  TrimLimit& w = Rec(115);
  TrimLimit& h = Rec(116);
  const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight), spine = V(kTrimSpine);
  w.value = bw;
  double wLow = bw, wHigh;
  const double sum = Max(kTrimHead) + Max(kTrimFinishWidth) + Max(kTrimFoot);
  // Otherwise the cover may exceed the body by the play in head and foot: with both ranging from 5
  // to 20, that is 30 more than the body width.
  if (!s.headFootTrimmed || Max(kTrimFinishWidth) + Min(kTrimHead) + Min(kTrimFoot) < bw + kTol)
    wHigh = sum;
  else
    wHigh = bw + (Max(kTrimHead) - Min(kTrimHead)) + (Max(kTrimFoot) - Min(kTrimFoot));
  double hLow, hHigh;
  const double faceSpan = Max(kTrimFace) - Min(kTrimFace);
  // Each half of the cover can differ from the body by the play in the face trim. With a body
  // height of 600, a spine of 10 and a face trim of 5 to 20, the last branch starts at 1180 and
  // ends at 1240, unless the largest finish stops it earlier.
  if (bh < Max(kTrimFace) + Min(kTrimFinishHeight) + kTol) {
    hLow = 2 * (Min(kTrimFace) + Min(kTrimFinishHeight)) + spine;
    hHigh = 2 * (Max(kTrimFace) + bh - Min(kTrimFace)) + spine;
  } else {
    hLow = 2 * (bh - faceSpan) + spine;
    hHigh = Min(kTrimFace) + Max(kTrimFinishHeight) < bh + kTol ? 2 * (Max(kTrimFace) + Max(kTrimFinishHeight)) + spine
                                                                : 2 * bh + spine + 2 * faceSpan;
  }
  // This has to come before the minimum is taken below, so that the lowered bound still cannot
  // fall under the cover paper's own limit.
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
bool Calc::HeadFootTotalRange(double& t1, double& t2) {
  // Turns a paper width into the finished widths it can yield: the largest trims give the low end,
  // the smallest the high end.
  auto range = [&](double paper, double& a, double& b) {
    a = std::max(Min(kTrimFinishWidth), paper - Max(kTrimHead) - Max(kTrimFoot));
    b = std::min(Max(kTrimFinishWidth), paper - Min(kTrimHead) - Min(kTrimFoot));
  };
  double a, b, c, d, p, q;
  range(V(kTrimBodyWidth), a, b);
  range(V(kTrimCoverWidth), c, d);
  if (IntersectRanges(a, b, c, d, p, q)) {
    // Subtracting from the body width swaps the ends. With trims of 5 to 20, a body of 620 yields
    // 580 to 610 and a cover of 630 yields 590 to 620; the common 590 to 610 means a total trim of
    // 10 to 30.
    t1 = V(kTrimBodyWidth) - q;
    t2 = V(kTrimBodyWidth) - p;
    return true;
  }
  t1 = std::max(Min(kTrimHead), Min(kTrimFoot));
  t2 = std::min(Max(kTrimHead), Max(kTrimFoot));
  return false;
}

// The two candidate finish-height ranges, from the body and from the cover.
bool Calc::FinishHeightRanges(double& p, double& q) {
  const double bh = V(kTrimBodyHeight), panel = CoverPanelDepth();
  const double a = std::max(Min(kTrimFinishHeight), bh - Max(kTrimFace));
  const double b = std::min(Max(kTrimFinishHeight), bh - Min(kTrimFace));
  const double c = std::max(Min(kTrimFinishHeight), panel - Max(kTrimFace));
  const double d = std::min(Max(kTrimFinishHeight), panel - Min(kTrimFace));
  return IntersectRanges(a, b, c, d, p, q);
}

// Bounds trim x while taking account of its partner y; RecomputeTrimmed calls it for head against
// foot and then for foot against head.
void Calc::TrimRange(int x, double ownLow, double ownHigh, int y, double yLow, double yHigh, double& lo, double& hi) {
  const double X = V(x), Y = V(y);
  if (!s.coverSet) {
    // The widest finish leaves the least to trim, so the high finish bound feeds the lower trim
    // bound and the low one feeds the upper. RecomputeTrimmed refreshes those finish bounds only
    // after the trims.
    const double a = SplitTrim(V(kTrimBodyWidth) - Hi(kTrimFinishWidth), X, Y);
    lo = std::max(a, ownLow);
    if (s.trimShift) lo = std::max(lo, ownLow + (yHigh - Y));
    const double b = SplitTrim(V(kTrimBodyWidth) - Lo(kTrimFinishWidth), X, Y);
    hi = std::min(b, ownHigh);
    if (s.trimShift) hi = std::min(hi, ownHigh - (Y - yLow));
  } else {
    // Here p and q are offsets from the current trim. With shifting on, the total stays fixed, so
    // what x gains y loses: head 10 within 5 to 20 and foot 12 within 5 to 15 allow offsets of -3
    // to 7, hence a head of 7 to 17.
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
  // Bounds that cross by the tolerance or more leave no room, so the trim is pinned to its current
  // value.
  if (lo >= hi + kTol) lo = hi = X;
}

// Adds bit 2 to the caller's mask because the cover height contains the spine, so it must run
// before the caller tests the paper bits.
void Calc::RecomputeSpine(int& mask) {
  Lo(kTrimSpine) = Min(kTrimSpine);
  Hi(kTrimSpine) = Max(kTrimSpine);
  V(kTrimSpine) = Clamp(V(kTrimSpine), Lo(kTrimSpine), Hi(kTrimSpine));
  RecordChange(TrimChange{kTrimSpine, Min(kTrimSpine), V(kTrimSpine), Max(kTrimSpine)});
  mask |= 2;
}

// Mask bits: 1 body paper limits, 2 cover paper limits, 4 head, 8 foot, 0x10 face, 0x20 finished
// width, 0x40 finished height, 0x80 spine.
void Calc::RecomputeUntrimmed(int mask) {
  mask = WidenMask(mask);
  const int trims[3][2] = {{4, kTrimHead}, {8, kTrimFoot}, {0x10, kTrimFace}};
  for (const auto& t : trims) {
    if (!(mask & t[0])) continue;
    V(t[1]) = Lo(t[1]) = Hi(t[1]) = 0;
    ReportChange(t[1], 0, 0, 0, t[1] == kTrimFace ? s.faceOffset : s.headFootOffset);
  }
  // With nothing trimmed off, the body paper is the finished size, so its values are reported
  // under the finish numbers.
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

// Works in dependency order: trims, finished size, spine, then paper limits, which read the values
// settled before them. The mask bits are those of RecomputeUntrimmed.
void Calc::RecomputeTrimmed(int mask) {
  mask = WidenMask(mask);
  double t1, t2;
  HeadFootTotalRange(t1, t2);
  const double denominator = Min(kTrimHead) + Min(kTrimFoot) + Max(kTrimHead) + Max(kTrimFoot);
  // Divides the total between head and foot in proportion to their limits. Head 5 to 20 and foot 5
  // to 45 give the head 25/75, so a total of 30 to 60 becomes head 10 to 20 and foot 20 to 40.
  // Limits that are all zero split evenly.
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
        // The face trim is body height minus finished height, so the highest finish q gives the
        // lowest trim: 600 with finishes of 570 to 590 allows 10 to 30.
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
    // An oversized value, kNotSet included, becomes the upper limit here, before ClampFinish could
    // apply its own substitute for unset values.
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

void Calc::BodyLimitsTrimmed() {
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
    // For type 2 the finished size is the fixed quantity and the paper follows from it: a finished
    // width of 500 with head and foot of 5 to 20 each allows 510 to 540 and proposes 510.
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
  // Type 3 needs no clamp, because BodyPaperLimits already left its values in range.
  if (s.trimType == 1 || s.trimType == 2) {
    ClampRecord(w);
    ClampRecord(h);
  }
  RecordLimit(113);
  RecordLimit(114);
}

// Expects the body size, spine and, for type 2, the finished size to be settled, since the cover
// range is built from them.
void Calc::CoverLimitsForType() {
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
        // Copies are used so that only the width follows the untrimmed rule; the height keeps the
        // range CoverLimitsTrimmed has just put in record 116.
        TrimLimit uw = w, uh = h;
        ok = CoverLimitsUntrimmed(uw, uh);
        if (ok) w = uw;
      }
    } else {
      w.minimum = Min(kTrimCoverWidth);
      w.maximum = Max(kTrimCoverWidth);
      h.minimum = Min(kTrimCoverHeight);
      h.maximum = Max(kTrimCoverHeight);
      // The records still receive the printer's full cover range, but they are not reported as a
      // change.
      ok = false;
    }
    // Pinning comes after either branch has set its limits, which would otherwise overwrite it.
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
      // The fixed finish sets the height: finish 600, face 5 to 20 and spine 10 allow 1220 to
      // 1250, and the smallest is proposed.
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

}  // namespace zqbooktrim
