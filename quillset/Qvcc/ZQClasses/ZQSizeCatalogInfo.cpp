/*
 * Answers questions about named paper sizes from a map that holds one property list for each size
 * key. Load fills the map and the display order together, and the getters look keys up through
 * Entry, so an unknown key gives an empty text or a plain verdict. FindSizeByDimensions goes the
 * other way, from a width and height to a name.
 */
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

#include <cstdio>
#include <cwchar>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"

void ZQSizeCatalogInfo::Load(const std::map<String, KeyValuePairList>& entries, const std::vector<String>& order) {
  Clear();
  m_vDisplayOrder = order;
  m_mapEntries = entries;
}

// Empties just the two members that Load fills; the printer's page sizes, the name list and the
// size pairs stay.
void ZQSizeCatalogInfo::Clear() {
  m_mapEntries.clear();
  m_vDisplayOrder.clear();
}

const KeyValuePairList* ZQSizeCatalogInfo::Entry(const String& key) const {
  auto it = m_mapEntries.find(key);
  return it == m_mapEntries.end() ? nullptr : &it->second;
}

// Appends to out without emptying it. With publishedOnly off, an ordered key that has no entry is
// still listed, with an empty name.
void ZQSizeCatalogInfo::FillSizeList(KeyValuePairList& out, bool publishedOnly, bool withSameAsPageSize) const {
  for (const String& key : m_vDisplayOrder) {
    if (publishedOnly && !IsSizePublished(key)) continue;
    if (key == L"SameAsPageSize" && !withSameAsPageSize) continue;
    out.push_back(KeyValuePair(key, GetName(key)));
  }
}

String ZQSizeCatalogInfo::GetName(const String& key) const {
  const KeyValuePairList* e = Entry(key);
  return e ? FindPairValue(*e, L"Name") : String();
}

String ZQSizeCatalogInfo::GetFeedDirection(const String& key) const {
  const KeyValuePairList* e = Entry(key);
  if (!e) return String();
  String feed = FindPairValue(*e, L"PaperFeedDirection");
  Unquote(feed);
  return feed;
}

String ZQSizeCatalogInfo::GetPaperDimension(const String& key) const {
  const KeyValuePairList* e = Entry(key);
  if (!e) return String();
  String text = FindPairValue(*e, L"PaperDimension");
  Unquote(text);
  // A long-edge "612 792" goes on to become "792.000 612.000"; a custom size keeps its text.
  if (GetFeedDirection(key).CmpNoCase(L"LongEdge") != 0 || IsCustomSize(key)) return text;
  float w = 0, h = 0;
  // A text that does not begin with two numbers is handed on as it stands.
  if (std::swscanf(text.wc_str(), L"%f %f", &w, &h) != 2) return text;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.3f %.3f", static_cast<double>(h), static_cast<double>(w));
  return String(wxString(buf, wxConvLibc));
}

bool ZQSizeCatalogInfo::IsCustomSize(const String& key) const {
  // This key is never custom, even without an entry; any other key without one is.
  if (key == L"CustomUserPageSize0") return false;
  const KeyValuePairList* e = Entry(key);
  return !e || FindPairValue(*e, L"bCustom") == L"True";
}

bool ZQSizeCatalogInfo::IsSizePublished(const String& key) const {
  const KeyValuePairList* e = Entry(key);
  return e && FindPairValue(*e, L"bUnpublish") == L"False";
}

bool ZQSizeCatalogInfo::IsKnownSize(const String& key) const {
  for (const String& n : m_vPrinterPageSizes)
    if (n == key) return true;
  return Entry(key) != nullptr;
}

ZQResult ZQSizeCatalogInfo::FindSizeByDimensions(int32_t width, int32_t height, String& name) const {
  if (m_mapEntries.empty()) return ZQ_FAILED;
  // The map runs in key order, not display order, and the first match wins.
  for (const auto& e : m_mapEntries) {
    if (!IsSizePublished(e.first)) continue;
    const String d = GetPaperDimension(e.first);
    if (d.empty() || !m_pOwner || !m_pOwner->GetCustomPageSizeInfo()) continue;
    int32_t w = 0, h = 0;
    if (!ZQCustomSizeInfo::ParseSizeText(d, w, h, L"Point", L"Point", L" ")) continue;
    // The 64-bit differences cannot overflow. A stored width of 612000 matches requests from
    // 609001 to 614999.
    const int64_t dw = static_cast<int64_t>(w) - width, dh = static_cast<int64_t>(h) - height;
    if (dw > -3000 && dw < 3000 && dh > -3000 && dh < 3000) {
      name = GetName(e.first);
      return ZQ_OK;
    }
  }
  return ZQ_FAILED;
}

void ZQSizeCatalogInfo::Unquote(String& text) {
  if (text.StartsWith(L"\"")) text.Remove(0, 1);
  if (text.EndsWith(L"\"")) text.RemoveLast();
}
