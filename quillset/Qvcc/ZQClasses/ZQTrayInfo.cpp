/*
 * Looks up a tray's label, level and number by key in a copied map, writing -2 for an unknown key,
 * and works out picture numbers.
 */
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"

#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

ZQTrayInfo::ZQTrayInfo() = default;

ZQTrayInfo::~ZQTrayInfo() {
  // The function pointer is null as long as no pictures were built, and then there is nothing to
  // free.
  if (m_pFreePictures) m_pFreePictures(m_pPictures);
}

void ZQTrayInfo::SetTrays(const std::map<int32_t, ZQTrayEntry>& trays) { m_trays = trays; }

void ZQTrayInfo::GetTrayText(int32_t key, String& text) const {
  auto it = m_trays.find(key);
  text = it == m_trays.end() ? String(L"-2") : it->second.label;
}

void ZQTrayInfo::GetTrayLevel(int32_t key, int32_t& level) const {
  auto it = m_trays.find(key);
  level = it == m_trays.end() ? -2 : it->second.level;
}

void ZQTrayInfo::GetTrayNumber(int32_t key, int32_t& number) const {
  auto it = m_trays.find(key);
  if (it == m_trays.end()) {
    number = -2;
    return;
  }
  const String& name = it->second.name;
  number = name.Left(4).CmpNoCase(L"Tray") == 0 ? ReadLeadingInt(name.Mid(4)) : 0;
}

void ZQTrayInfo::GetPictureIndex(int32_t tray, int32_t level, int32_t& index) const {
  // Tray 3 at level 40 gives 33 + 4 + 1 = 38; tray 15 at 100 gives 176.
  if (tray == -2 && level == -2)
    index = 177;
  else if (tray >= 0 && tray <= 15 && level >= 0 && level <= 100 && level % 10 == 0)
    index = 11 * tray + level / 10 + 1;
}
