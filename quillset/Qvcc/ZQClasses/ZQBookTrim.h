// The book trim calculator of perfect-bound books: three trims, the spine,
// the finished size and the body and cover paper sizes, kept consistent
// within the printer description's limits. Lengths are in points; widths run
// along the spine, heights from the spine to the face.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/String.h"

// One reported change: parameter number, lower bound, value, upper bound.
struct TrimChange {
  int32_t number = 0;
  double lower = 0;
  double value = 0;
  double upper = 0;
};
typedef std::vector<TrimChange> TrimChangeList;

// An allowed paper range: 113 body width, 114 body height, 115 cover width,
// 116 cover height.
struct TrimLimit {
  int32_t number = 0;
  double minimum = 0;
  double value = 0;
  double maximum = 0;
};

struct BookTrimState;
typedef BookTrimState* BookTrimHandle;
typedef int32_t (*BookTrimCallback)(void*);

// Parameter numbers.
enum BookTrimParameter : int32_t {
  kTrimHead = 0,
  kTrimFace = 1,
  kTrimFoot = 2,
  kTrimSpine = 4,
  kTrimBodyWidth = 5,
  kTrimBodyHeight = 6,
  kTrimCoverWidth = 7,
  kTrimCoverHeight = 8,
  kTrimFinishWidth = 9,
  kTrimFinishHeight = 10,
  kTrimBodyShiftH = 11,
  kTrimBodyShiftV = 12,
  kTrimCoverShiftH = 13,
  kTrimCoverShiftV = 14,
  kTrimFaceOnlySwitch = 120,
  kTrimShiftSwitch = 121,
};

// Status codes.
const int32_t kBookTrimOk = 0;
const int32_t kBookTrimLimitRefused = 3;
const int32_t kBookTrimNoHandle = 6;
const int32_t kBookTrimNotCreated = 50;

// Sides: body paper and cover paper.
const wchar_t kTrimBodySide = L'm';
const wchar_t kTrimCoverSide = L'n';

int32_t BookTrimCreate(void* reserved, BookTrimCallback* callbacks, intptr_t userValue, BookTrimHandle* handle);
void BookTrimFree(BookTrimHandle handle);
int32_t BookTrimSetMode(BookTrimHandle handle, int32_t mode);
int32_t BookTrimSetTrimType(BookTrimHandle handle, uint32_t type, TrimChangeList& changes);
int32_t BookTrimSetParameters(BookTrimHandle handle, const int32_t* numbers, const double* values, int count,
                              TrimChangeList& changes);
// Reason 3 outside the limits, 1 body ratio refused, 2 wrong orientation.
bool BookTrimCheckSize(BookTrimHandle handle, const wchar_t* name, wchar_t side, double& width, double& height,
                       uint8_t orientation, int32_t* reason);
int32_t BookTrimSetSize(BookTrimHandle handle, wchar_t side, const wchar_t* name, double& width, double& height,
                        uint8_t orientation, TrimChangeList& changes);
void BookTrimGetFinishRatioLimits(BookTrimHandle handle, double& widthLow, double& widthHigh, double& heightLow,
                                  double& heightHigh);
double BookTrimGetValue(BookTrimHandle handle, int index);
void BookTrimRecompute(BookTrimHandle handle, TrimChangeList& changes);
void BookTrimMergeChanges(BookTrimHandle handle, const TrimChangeList& changes, bool skipRecords);
// What decides which finished sizes a body and a cover paper can carry:
// the finish limits (narrowed by the body ratio), the current finished size,
// the trims' limits, whether head and foot are trimmed, the spine, the body
// ratio, the papers' own limits and the feed each side takes (0 wider than
// high along the spine, 1 higher than wide, 2 either).
struct BookTrimFinishInputs {
  double finishWidthLow = 0, finishWidthHigh = 0, finishHeightLow = 0, finishHeightHigh = 0;
  double finishWidth = 0, finishHeight = 0;
  double headMin = 0, headMax = 0, footMin = 0, footMax = 0, faceMin = 0, faceMax = 0;
  double spine = 0;
  double bodyWidthMin = 0, bodyWidthMax = 0, bodyHeightMin = 0, bodyHeightMax = 0;
  double coverWidthMin = 0, coverWidthMax = 0, coverHeightMin = 0, coverHeightMax = 0;
  int32_t bodyOrientation = 2, coverOrientation = 2;
  bool headFootTrimmed = false;
  // The body's width-to-height ratio limits, in force when the book is of
  // the trimmed type; a maximum of 1e49 or more limits nothing.
  bool ratioChecked = false;
  double ratioMinimum = 0, ratioMaximum = 1e50;
};
// False without a handle.
bool BookTrimGetFinishInputs(BookTrimHandle handle, BookTrimFinishInputs& inputs);
void BookTrimGetSizeLimits(BookTrimHandle handle, wchar_t side, TrimLimit& widthRecord, double& width,
                           TrimLimit& heightRecord, double& height);
void BookTrimGetSizeName(BookTrimHandle handle, wchar_t side, double& width, double& height, String& name);

// The limit tables that every calculator created afterwards starts from.
struct BookOptionEntry {
  const char* name;
  int32_t number;
  int32_t kind;  // 2 number, 0 text
  std::string value;
  bool hasValue;
};
struct BookLimitEntry {
  std::string keyName;
  double minimum;
  double def;
  double maximum;
  int32_t number;
};
const int kBookOptionCount = 18;
const int kBookLimitCount = 10;
BookOptionEntry* GetBookOptionTable();
BookLimitEntry* GetBookLimitTable();

// ---- Page-size names ----

// Replaces the size by the exact size of the named paper when it lies within
// the tolerance, in either orientation; `lookedUp` tells whether the table
// was consulted.
void ResolvePageSizeName(BookTrimHandle handle, wchar_t side, const wchar_t* name, double& width, double& height,
                         uint8_t orientation, bool& lookedUp);
bool FindPageSize(const char* name, int length, double width, double height, double tolerance, double& outWidth,
                  double& outHeight);
// A number text with a point as decimal separator; 0 for none.
double ParseDecimalTextA(const char* text);
int GetPageSizeRowCount();
