// The book trim calculator's derivations and its reactions to a trim type
// and to new parameters.
#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalc.h"

namespace zqbooktrim {

// Finds the largest finished size the body permits and cuts off the rest. A 3000 wide body with
// minimum trims of 14 could leave 2972, but a limit of 2850 wins, so 150 is split between head and
// foot.
void Calc::DeriveTrimsFromMaxFinish() {
  const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight);
  const double w = std::min(Max(kTrimFinishWidth), bw - Min(kTrimHead) - Min(kTrimFoot));
  V(kTrimHead) = SplitTrim(bw - w, Min(kTrimHead), Min(kTrimFoot));
  V(kTrimFoot) = bw - w - V(kTrimHead);
  const double h = std::min(Max(kTrimFinishHeight), bh - Min(kTrimFace));
  V(kTrimFace) = bh - h;
  V(kTrimFinishHeight) = h;
  V(kTrimFinishWidth) = bw - V(kTrimHead) - V(kTrimFoot);
}

// The finished size leads here. The current head and foot serve only as the proportion for the new
// total, so the head must be computed before the foot changes.
void Calc::DeriveTrimsFromFinish() {
  const double t = V(kTrimBodyWidth) - V(kTrimFinishWidth);
  V(kTrimHead) = SplitTrim(t, V(kTrimHead), V(kTrimFoot));
  V(kTrimFoot) = t - V(kTrimHead);
  V(kTrimFace) = V(kTrimBodyHeight) - V(kTrimFinishHeight);
}

// The trims lead and the finished size follows, but trims are changed when the result would break
// the finished size's limits.
void Calc::DeriveFinishFromTrims() {
  const double bw = V(kTrimBodyWidth), bh = V(kTrimBodyHeight);
  double w;
  if (s.headFootTrimmed) {
    w = bw - V(kTrimHead) - V(kTrimFoot);
  } else {
    // Zeroes the stored trims too, which is why SetFaceTrimOnly saves them before calling this.
    V(kTrimHead) = V(kTrimFoot) = 0;
    w = bw;
  }
  V(kTrimFinishWidth) = w;
  if (w > Max(kTrimFinishWidth)) {
    // The excess is halved, and the foot takes what the head could not. A 3000 body with trims of
    // 14 leaves 2972, 122 over a limit of 2850, so both become 75. The old head is needed to see
    // how much it really took.
    const double oldHead = V(kTrimHead), oldFoot = V(kTrimFoot), over = w - Max(kTrimFinishWidth);
    V(kTrimHead) = std::max(Min(kTrimHead), std::min(Max(kTrimHead), over / 2 + oldHead));
    V(kTrimFoot) = std::max(Min(kTrimFoot), std::min(Max(kTrimFoot), over - (V(kTrimHead) - oldHead) + oldFoot));
    V(kTrimFinishWidth) = bw - V(kTrimHead) - V(kTrimFoot);
  }
  double& fh = V(kTrimFinishHeight);
  double& face = V(kTrimFace);
  fh = bh - face;
  // Too tall a result deepens the face trim and too short a one reduces it. The face stays within
  // its own limits, and the height is always what it leaves of the body.
  if (Max(kTrimFinishHeight) < fh) {
    face = std::max(Min(kTrimFace), std::min(Max(kTrimFace), face + (fh - Max(kTrimFinishHeight))));
    fh = bh - face;
  }
  if (fh < Min(kTrimFinishHeight)) {
    face = std::max(Min(kTrimFace), std::min(Max(kTrimFace), face - (Min(kTrimFinishHeight) - fh)));
    fh = bh - face;
  }
}

void Calc::SetFaceTrimOnly(bool on) {
  if (on) {
    // A repeated switch-on must stop here, or the zeroed head and foot would replace the saved
    // ones.
    if (s.faceOnlyActive) return;
    s.savedHead = V(kTrimHead);
    s.savedFoot = V(kTrimFoot);
    s.headFootTrimmed = false;
    s.faceOnly = true;
    s.faceOnlyActive = true;
  } else {
    if (!s.faceOnlyActive) return;
    // Switching off returns to what the book type allows, so a type that trims only the face stays
    // that way.
    s.headFootTrimmed = s.bookTypeTrimmed != 0;
    s.faceOnly = !s.headFootTrimmed;
    s.faceOnlyActive = false;
    V(kTrimHead) = s.savedHead;
    V(kTrimFoot) = s.savedFoot;
  }
  DeriveFinishFromTrims();
  RecomputeTrimmed(1 + 4 + 8);
}

void Calc::ApplyTrimType(uint32_t type, TrimChangeList& changes) {
  // Has to come before the new type is stored, since it tests the old one. Untrimmed mode holds
  // zero trims, which give types 1 and 2 nothing to start from.
  if (s.trimType == 0 && (type == 1 || type == 2)) DeriveTrimsFromMaxFinish();
  s.trimType = type;
  // A type above 3 is stored, but flags, sizes and changes stay untouched, and React then ignores
  // every bit.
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
      // On the first choice of a type, the values first entered are used if finished width and
      // height, head, foot and face were all given (0x1F). Any choice from 0 to 3 clears fresh, so
      // this happens at most once.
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
      // Only the finished width and height are needed here, because the trims are derived from
      // them.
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
      // The largest finished size means something only with both papers known; until then the
      // trims wait at their minimum.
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

// The trim type decides which values lead and which follow, so the same bit can move different
// numbers. The bits come from SetPaperSize or ApplyParameters.
void Calc::React(int bits) {
  switch (s.trimType) {
    case 0: ReactUntrimmed(bits); break;
    case 1: ReactTrimByValue(bits); break;
    case 2: ReactTrimByFinish(bits); break;
    case 3: ReactMinTrim(bits); break;
    default: break;
  }
}

void Calc::ReactUntrimmed(int b) {
  int mask = 0;
  if (b & kBodySetBit) {
    s.bodySet = true;
    // Without trimming the finished size is the body paper, so a new body replaces all five
    // values.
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

void Calc::ReactTrimByValue(int b) {
  int mask = 0;
  if (b & kBodySetBit) {
    // A new body keeps the trims and moves the finished size, within the limits
    // DeriveFinishFromTrims applies.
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

void Calc::ReactTrimByFinish(int b) {
  int mask = 0;
  if (b & kBodySetBit) {
    // A new body keeps the finished size and moves the trims. An entered width or height only adds
    // its mask bit and leaves the trims to the recomputation.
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

void Calc::ReactMinTrim(int b) {
  int mask = 0;
  if (b & kBodySetBit) {
    DeriveTrimsFromMaxFinish();
    s.bodySet = true;
    mask = 0x7E;
  } else if (b & kCoverSetBit) {
    s.coverSet = true;
    double t1, t2;
    // With a cover the trims must suit both papers: t1 is shared equally, and without a common
    // range each trim falls back to its own minimum.
    if (HeadFootTotalRange(t1, t2)) {
      V(kTrimHead) = t1 / 2;
      V(kTrimFoot) = t1 - V(kTrimHead);
    } else {
      V(kTrimHead) = Min(kTrimHead);
      V(kTrimFoot) = Min(kTrimFoot);
    }
    double p, q;
    // The tallest common finished height gives the smallest face trim. The finished size is then
    // taken from the trims, so the two agree.
    V(kTrimFace) = FinishHeightRanges(p, q) ? V(kTrimBodyHeight) - q : Min(kTrimFace);
    V(kTrimFinishHeight) = V(kTrimBodyHeight) - V(kTrimFace);
    V(kTrimFinishWidth) = V(kTrimBodyWidth) - V(kTrimHead) - V(kTrimFoot);
    mask = 0x7C;
  }
  AddSpineMask(b, mask);
  RecomputeTrimmed(mask);
}

// Each number is applied and reacted to before the next is read, so the order of the batch can
// change the result. Changes go out once, at the end.
void Calc::ApplyParameters(const int32_t* numbers, const double* values, int count, TrimChangeList& changes) {
  for (int i = 0; i < count; ++i) {
    const int32_t n = numbers[i];
    const double value = values[i];
    int bit = 0;
    switch (n) {
      case kTrimHead:
      case kTrimFoot: {
        const int other = n == kTrimHead ? kTrimFoot : kTrimHead;
        const double old = V(n);
        // The caller's trim includes the cover's overhang: with an offset of 14, an entered 32 is
        // stored as 18. Only the minimum is enforced at this point.
        V(n) = std::max(value - s.headFootOffset, Min(n));
        double& remembered = n == kTrimHead ? s.rememberedHead : s.rememberedFoot;
        // Keeps the first value that is not practically zero, for SetPaperSize to restore.
        if (remembered < kTol) remembered = V(n);
        const double d = (value - s.headFootOffset) - old;
        // Moving one trim moves the other the opposite way, so the total stays: head 18 to 22
        // takes a foot of 18 to 14. Only a single parameter does this, as a batch may carry both
        // trims.
        if (s.trimShift && !s.equalHeadFoot && count == 1 && std::fabs(d) - kTol >= 1.5258789e-5)
          V(other) = V(other) - d;
        const uint8_t given = n == kTrimHead ? 4 : 8;
        // The first value is kept as entered, offset included. The bit also lets FlushChanges
        // report this trim from now on.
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
        // Stored as entered, without a clamp, unlike the spine.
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
        // Does its own recomputation, so no bit is set and React is skipped for this number.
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
      // Unknown numbers, such as the 108 that stands for other settings keys, change nothing.
      default:
        break;
    }
    if (bit) React(bit);
  }
  FlushChanges(changes);
}

}  // namespace zqbooktrim
