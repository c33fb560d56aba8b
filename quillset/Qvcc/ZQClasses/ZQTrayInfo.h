// The server's trays of a printer and the fill-level pictures of the paper
// catalog's list. The pictures themselves (GetPicture) live in the picture
// library above the headless model (pictures/ZQTrayPictures.cpp).
#pragma once

#include <map>
#include <vector>

#include "framework/String.h"

class wxBitmap;

struct ZQTrayEntry {
  int32_t level = 0;  // percent
  int32_t second = 0;
  String name;        // such as "Tray3"
  String label;
};

class ZQTrayInfo {
 public:
  ZQTrayInfo();
  virtual ~ZQTrayInfo();
  ZQTrayInfo(const ZQTrayInfo&) = delete;
  ZQTrayInfo& operator=(const ZQTrayInfo&) = delete;

  void SetTrays(const std::map<int32_t, ZQTrayEntry>& trays);
  // "-2" / -2 when no tray has the key.
  void GetTrayText(int32_t key, String& text) const;
  void GetTrayLevel(int32_t key, int32_t& level) const;
  // The number behind "Tray" (any case); 0 for another name.
  void GetTrayNumber(int32_t key, int32_t& number) const;
  // 11 x tray + level / 10 + 1 for trays 0-15 and levels 0, 10, ... 100;
  // 177 for (-2, -2); the output stays as it was otherwise.
  void GetPictureIndex(int32_t tray, int32_t level, int32_t& index) const;
  // The picture of the number; the toolkit's null bitmap for none.
  wxBitmap GetPicture(int32_t index) const;

 private:
  std::map<int32_t, ZQTrayEntry> m_trays;
  // Built by GetPicture on first use, freed by the function it leaves here.
  mutable void* m_pPictures = nullptr;
  mutable void (*m_pFreePictures)(void*) = nullptr;
};
