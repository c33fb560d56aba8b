#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"

#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

ZQTrayInfo::ZQTrayInfo() {
  for (int32_t n = 0; n <= 15; ++n)
    for (int32_t l = 0; l <= 100; l += 10) m_numbers.push_back(PictureNumber{ZQIntText(n), ZQIntText(l), 11 * n + l / 10 + 1});
  m_numbers.push_back(PictureNumber{L"-2", L"-2", 177});
}

ZQTrayInfo::~ZQTrayInfo() {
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
  const String t = ZQIntText(tray), l = ZQIntText(level);
  for (const PictureNumber& p : m_numbers) {
    if (p.tray == t && p.level == l) {
      index = p.number;
      return;
    }
  }
}
