// Inside the book trim calculator: its state and the page-size cache.
#pragma once

#include <map>

#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"

// An entry made by default, as a map's operator[] does for a new name, has present false, so a
// look-up can tell it from a stored size of 0 by 0.
struct CachedPageSize {
  double width = 0;
  double height = 0;
  uint8_t orientation = 0;
  bool present = false;
};

struct TrimSlot {
  bool present = false;
  TrimChange change;
};

struct BookTrimState {
  // These six have no initial value, unlike members such as fresh or mode: after a plain
  // declaration of the struct they are indeterminate and must be written before they are read.
  double firstFinishWidth, firstFinishHeight, firstHead, firstFoot, firstFace, firstSpine;
  uint8_t firstFaceOnly = 0, firstTrimShift = 0;
  uint8_t givenBits = 0;
  bool fresh = true;
  bool coverPending = true;
  double savedHead = 0, savedFoot = 0;
  bool faceOnlyActive = false;
  bool trimShift = false;
  intptr_t userValue = 0;
  BookTrimCallback* callbacks = nullptr;
  int32_t mode = 1;
  uint32_t trimType = 0;
  int32_t bookTypeTrimmed = 1;
  int32_t stackingReverse = 0;
  int32_t bodyOrientation = 2;
  int32_t coverOrientation = 1;
  int32_t equalWidthRule = 3;
  uint8_t readyBits = 0;
  // Flags the computations read.
  bool bodySet = false, coverSet = false;
  bool spineReported = false, widthReported = false, heightReported = false;
  bool typeFlag[4] = {false, false, false, false};
  bool headFootTrimmed = false, faceOnly = false;
  bool rememberedRestored = false;
  // The starting interval runs from 0 to 1e50, wide enough to act as no bound for an ordinary
  // ratio.
  double ratioMinimum = 0, ratioMaximum = 1e50;
  double headFootOffset = 0, faceOffset = 0;
  double widthRange[2] = {0, 5000000}, heightRange[2] = {0, 5000000};
  TrimLimit limits[4];
  TrimSlot slots[16];
  String bodyName;
  double bodyWidthSize = 0, bodyHeightSize = 0;
  String coverName;
  double coverWidthSize = 0, coverHeightSize = 0;
  // Two maps, so one name can hold a size as body and a different one as cover.
  std::map<String, CachedPageSize> bodyCache, coverCache;
  double p[128];
  double rememberedWidth = 0, rememberedHeight = 0, rememberedHead = 0, rememberedFoot = 0, rememberedFace = 0;
  int32_t equalHeadFoot = 0;
  int32_t noTrimLargerCover = 0;
};

void InitPageSizeTable();
void CachePageSize(BookTrimHandle handle, wchar_t side, const String& name, double width, double height,
                   uint8_t orientation);
