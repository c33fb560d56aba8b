/*
 * Sets and reads a book's trim values and page sizes through plain functions on a handle. The
 * handle owns the state that lasts between calls, while a Calc is made over it for a single call
 * and does the computing. BookTrimCreate comes first and BookTrimFree last. The setters go on only
 * once MakeReady answers kBookTrimOk; those that take a TrimChangeList pass it to Calc for the
 * resulting changes. BookTrimCheckSize and BookTrimSetSize also share the page size cache, which
 * both fill after a lookup by name.
 */
#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"

#include <algorithm>
#include <new>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalc.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrimState.h"

using zqbooktrim::Calc;

int32_t BookTrimCreate(void* reserved, BookTrimCallback* callbacks, intptr_t userValue, BookTrimHandle* handle) {
  if (!handle) return kBookTrimNotCreated;
  BookTrimState* s = new (std::nothrow) BookTrimState();
  if (!s) return kBookTrimNotCreated;
  // Init runs before the caller's values are stored, so it cannot use them. *handle is written
  // last: on failure it keeps what the caller had in it.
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
  // On failure the list is left as it came, whereas BookTrimSetSize empties it.
  if (status != kBookTrimOk) return status;
  c.ApplyTrimType(type, changes);
  return kBookTrimOk;
}

int32_t BookTrimSetParameters(BookTrimHandle handle, const int32_t* numbers, const double* values, int count,
                              TrimChangeList& changes) {
  if (!handle) return kBookTrimNoHandle;
  Calc c(*handle);
  // A count of 0 with null arrays passes. A negative count or a missing array applies nothing and
  // leaves the list alone.
  if (c.MakeReady() != kBookTrimOk || count < 0 || (count > 0 && (!numbers || !values))) return kBookTrimOk;
  if (!handle->equalHeadFoot) {
    c.ApplyParameters(numbers, values, count, changes);
    return kBookTrimOk;
  }
  // Head and foot are equal: every head entry carries a foot entry with it.
  std::vector<int32_t> n;
  std::vector<double> v;
  for (int i = 0; i < count; ++i) {
    // The caller's own foot entries are dropped, so the head's value wins whatever the order: head
    // 3, foot 5, face 2 becomes head 3, foot 3, face 2.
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
  // Orientation 1 puts the short edge across, other values the long edge, so the order the caller
  // gave does not matter: 297 by 210 with 1 is tested as 210 by 297.
  const double w = orientation == 1 ? small : large, h = orientation == 1 ? large : small;
  // The first test to fail gives the reason: 3 for the limits, 1 for the body's ratio, 2 for the
  // orientation; 0 means the size passed.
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
    // The stored orientation decides here, not the argument: 0 wants the width larger, 1 the
    // height. A square skips this test.
    why = 2;
    ok = false;
  }
  if (reason) *reason = why;
  // Only a size that passed is cached, with width and height as they stand rather than the turned
  // w and h.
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
  // The list comes in with earlier changes and goes out with new ones, so its entries must be put
  // back before the clear below.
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
  // Done once: the first call for the cover after the state stops being fresh clears the flag,
  // whatever the trim type. Only type 1 sets face-only trim from firstFaceOnly.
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

bool BookTrimGetFinishInputs(BookTrimHandle handle, BookTrimFinishInputs& in) {
  if (!handle) return false;
  Calc c(*handle);
  // The values are copied at the time of the call, so a later setter can make them stale. Without
  // a handle `in` is not touched.
  c.FinishRatioLimits(in.finishWidthLow, in.finishWidthHigh, in.finishHeightLow, in.finishHeightHigh);
  in.finishWidth = c.V(kTrimFinishWidth);
  in.finishHeight = c.V(kTrimFinishHeight);
  in.headFootTrimmed = handle->headFootTrimmed;
  in.headMin = c.Min(kTrimHead);
  in.headMax = c.Max(kTrimHead);
  in.footMin = c.Min(kTrimFoot);
  in.footMax = c.Max(kTrimFoot);
  in.faceMin = c.Min(kTrimFace);
  in.faceMax = c.Max(kTrimFace);
  in.spine = c.V(kTrimSpine);
  in.bodyWidthMin = c.Min(kTrimBodyWidth);
  in.bodyWidthMax = c.Max(kTrimBodyWidth);
  in.bodyHeightMin = c.Min(kTrimBodyHeight);
  in.bodyHeightMax = c.Max(kTrimBodyHeight);
  in.coverWidthMin = c.Min(kTrimCoverWidth);
  in.coverWidthMax = c.Max(kTrimCoverWidth);
  in.coverHeightMin = c.Min(kTrimCoverHeight);
  in.coverHeightMax = c.Max(kTrimCoverHeight);
  in.bodyOrientation = handle->bodyOrientation;
  in.coverOrientation = handle->coverOrientation;
  in.ratioChecked = handle->bookTypeTrimmed != 0;
  in.ratioMinimum = handle->ratioMinimum;
  in.ratioMaximum = handle->ratioMaximum;
  return true;
}

double BookTrimGetValue(BookTrimHandle handle, int index) {
  if (!handle) return 6.0;
  if (Calc(*handle).MakeReady() != kBookTrimOk || index < 0 || index > 127) return -1.0;
  double v = handle->p[index];
  // The offsets are added to the answer only: a stored head of 3 with an offset of 0.5 reads as
  // 3.5, and p still holds 3.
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
  // Entries go back in list order, so of two with the same number the later one is applied last.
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
    // The cover's height spans two body heights and the spine: a body height of 297 and a spine of
    // 10 give 604.
    height = 2 * c.V(kTrimBodyHeight) + c.V(kTrimSpine);
  }
}

void BookTrimGetSizeName(BookTrimHandle handle, wchar_t side, double& width, double& height, String& name) {
  // Cleared before the test, so on failure name is empty while width and height keep the caller's
  // values.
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
