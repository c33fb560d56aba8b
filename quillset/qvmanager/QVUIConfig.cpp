#include "quillset/qvmanager/QVUIConfig.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

const wchar_t* const kUIConfigResetKeys[] = {
    L"UIConfig",
    L"QVUILocSize",
    L"CustomPageSize",
    L"QVUIActivePanel",
    L"QVUIBookletMakerStartPage",
    L"QVUIJobOverview",
    L"MixedMediaTabHeaderPageWidth",
    L"MixedMediaTabHeaderTextWidth",
    L"MixedMediaTabHeaderTextAttrWidth",
    L"MixedMediaShowAll",
    L"MixedMediaShowCovers",
    L"MixedMediaShowPageRanges",
    L"MixedMediaShowBlankPages",
    L"MixedMediaShowTabs",
    L"QVPaperCatalogUISize",
    L"QVPaperCatalogSortOrder",
    L"MixedMediaDlgLoc",
    L"BookletMakerDlgLoc",
    L"SummaryGroupHeaderWidth",
};

const wchar_t* const kUIConfigShowKeys[5] = {L"MixedMediaShowAll", L"MixedMediaShowCovers",
                                             L"MixedMediaShowPageRanges", L"MixedMediaShowBlankPages",
                                             L"MixedMediaShowTabs"};
const wchar_t* const kUIConfigTabHeaderKeys[3] = {L"MixedMediaTabHeaderPageWidth", L"MixedMediaTabHeaderTextWidth",
                                                  L"MixedMediaTabHeaderTextAttrWidth"};

String UIConfigJoin(const int32_t* values, int count) {
  String text;
  for (int i = 0; i < count; ++i) {
    if (i) text += L",";
    text += ZQIntText(values[i]);
  }
  return text;
}

// The comma-separated numbers in order; values missing from the text leave
// their fields as they are.
void UIConfigSplit(const String& text, int32_t* values, int count) {
  if (text.empty()) return;
  size_t start = 0;
  for (int i = 0; i < count; ++i) {
    const size_t comma = text.find(L',', start);
    values[i] = ReadLeadingInt(text.substr(start, comma == String::npos ? String::npos : comma - start));
    if (comma == String::npos) return;
    start = comma + 1;
  }
}

String UIConfigFlag(bool on) { return on ? L"1" : L"0"; }

// blue * 65536 + green * 256 + red.
String UIConfigColourText(const UIColour& c) {
  return ZQIntText(static_cast<int32_t>(c.blue) * 65536 + static_cast<int32_t>(c.green) * 256 + c.red);
}

}  // namespace

UIConfig::UIConfig() { m_themeColour.red = m_themeColour.green = m_themeColour.blue = 140; }

UIConfig::~UIConfig() = default;

QVUIConfig::QVUIConfig(const QVUIConfigDefaults& d)
    : m_mixedMediaListWidth(d.mixedMediaListWidth),
      m_activePanel(d.activePanel),
      m_jobOverview(d.jobOverview),
      m_bookletMakerStartPage(d.bookletMakerStartPage),
      m_summaryGroupHeaderWidth(d.summaryGroupHeaderWidth),
      m_paperCatalogSortOrder(d.paperCatalogSortOrder) {
  std::copy(std::begin(d.window), std::end(d.window), m_window);
  std::copy(std::begin(d.mixedMediaShow), std::end(d.mixedMediaShow), m_mixedMediaShow);
  std::copy(std::begin(d.mixedMediaDialog), std::end(d.mixedMediaDialog), m_mixedMediaDialog);
  std::copy(std::begin(d.paperCatalogWindow), std::end(d.paperCatalogWindow), m_paperCatalogWindow);
  std::copy(std::begin(d.bookletMakerDialog), std::end(d.bookletMakerDialog), m_bookletMakerDialog);
  std::copy(std::begin(d.mixedMediaTabHeader), std::end(d.mixedMediaTabHeader), m_mixedMediaTabHeader);
  Reset();
}

QVUIConfig::~QVUIConfig() = default;

void QVUIConfig::Reset() {
  m_sessionFlags[0] = m_sessionFlags[1] = true;
  m_sessionFlags[2] = m_sessionFlags[3] = false;
  m_customPageSize.clear();
  m_customDocumentSize.clear();
  m_sessionText.clear();
  m_mixedMediaHeaderWidths.clear();
  m_basicControlKeys.clear();
  m_paperCatalogColumns.clear();
  m_bookletCustomCoverSizes.clear();
  m_otherPairs.clear();
  for (const wchar_t* key : kUIConfigResetKeys) m_otherPairs.emplace_back(key, String());
}

bool QVUIConfig::FormatField(const String& key, String& value) const {
  if (key == L"QVUILocSize") {
    value = UIConfigJoin(m_window, 5);
  } else if (key == L"QVPaperCatalogUISize") {
    value = UIConfigJoin(m_paperCatalogWindow, 4);
  } else if (key == L"MixedMediaDlgLoc") {
    value = UIConfigJoin(m_mixedMediaDialog, 10);
  } else if (key == L"BookletMakerDlgLoc") {
    value = UIConfigJoin(m_bookletMakerDialog, 2);
  } else if (key == L"CustomPageSize") {
    value = m_customPageSize;
  } else if (key == L"CustomDocumentSize") {
    value = m_customDocumentSize;
  } else if (key == L"MixedMediaListCtrlWidth") {
    value = ZQIntText(m_mixedMediaListWidth);
  } else if (key == L"QVUIActivePanel") {
    value = ZQIntText(m_activePanel);
  } else if (key == L"QVUIJobOverview") {
    value = UIConfigFlag(m_jobOverview);
  } else if (key == L"QVUIBookletMakerStartPage") {
    value = ZQIntText(m_bookletMakerStartPage);
  } else if (key == L"SummaryGroupHeaderWidth") {
    value = ZQIntText(m_summaryGroupHeaderWidth);
  } else if (key == L"QVPaperCatalogSortOrder") {
    value = ZQIntText(m_paperCatalogSortOrder);
  } else {
    for (int i = 0; i < 5; ++i)
      if (key == kUIConfigShowKeys[i]) {
        value = UIConfigFlag(m_mixedMediaShow[i]);
        return true;
      }
    for (int i = 0; i < 3; ++i)
      if (key == kUIConfigTabHeaderKeys[i]) {
        value = ZQIntText(m_mixedMediaTabHeader[i]);
        return true;
      }
    return false;
  }
  return true;
}

bool QVUIConfig::ReadField(const String& key, const String& value) {
  const int32_t number = ReadLeadingInt(value);
  if (key == L"QVUILocSize") {
    UIConfigSplit(value, m_window, 5);
  } else if (key == L"QVPaperCatalogUISize") {
    UIConfigSplit(value, m_paperCatalogWindow, 4);
  } else if (key == L"MixedMediaDlgLoc") {
    UIConfigSplit(value, m_mixedMediaDialog, 10);
  } else if (key == L"BookletMakerDlgLoc") {
    UIConfigSplit(value, m_bookletMakerDialog, 2);
  } else if (key == L"CustomPageSize") {
    m_customPageSize = value;
  } else if (key == L"CustomDocumentSize") {
    m_customDocumentSize = value;
  } else if (key == L"QVBasicControlKey") {
    m_basicControlKeys.push_back(value);
  } else if (key == L"QVPaperCatalogHeaderKey") {
    m_paperCatalogColumns.push_back(value);
  } else if (key == L"BookletCustomCoverSize") {
    m_bookletCustomCoverSizes.push_back(value);
  } else if (key == L"QVMixedMeidaHeaderWidth") {
    m_mixedMediaHeaderWidths.push_back(number);
  } else if (key == L"MixedMediaListCtrlWidth") {
    m_mixedMediaListWidth = number;
  } else if (key == L"QVUIActivePanel") {
    m_activePanel = number;
  } else if (key == L"QVUIJobOverview") {
    m_jobOverview = number != 0;
  } else if (key == L"QVUIBookletMakerStartPage") {
    m_bookletMakerStartPage = number;
  } else if (key == L"SummaryGroupHeaderWidth") {
    m_summaryGroupHeaderWidth = number;
  } else if (key == L"QVPaperCatalogSortOrder") {
    m_paperCatalogSortOrder = number;
  } else {
    for (int i = 0; i < 5; ++i)
      if (key == kUIConfigShowKeys[i]) {
        m_mixedMediaShow[i] = number != 0;
        return true;
      }
    for (int i = 0; i < 3; ++i)
      if (key == kUIConfigTabHeaderKeys[i]) {
        m_mixedMediaTabHeader[i] = number;
        return true;
      }
    return false;
  }
  return true;
}

void QVUIConfig::SaveTo(KeyValuePairList& out, bool withColours) {
  for (StringPair& p : m_otherPairs) {
    String value;
    if (FormatField(p.key, value)) p.value = value;
  }
  for (const String& k : m_basicControlKeys) m_otherPairs.emplace_back(L"QVBasicControlKey", k);
  for (const String& c : m_paperCatalogColumns) m_otherPairs.emplace_back(L"QVPaperCatalogHeaderKey", c);
  for (int32_t w : m_mixedMediaHeaderWidths) m_otherPairs.emplace_back(L"QVMixedMeidaHeaderWidth", ZQIntText(w));
  for (const String& s : m_bookletCustomCoverSizes) m_otherPairs.emplace_back(L"BookletCustomCoverSize", s);
  if (withColours) {
    for (int i = 0; i < UIColourData::kCustomColours; ++i)
      m_otherPairs.emplace_back(L"CustomColor" + ZQIntText(i), UIConfigColourText(m_colourData.custom[i]));
    m_otherPairs.emplace_back(L"CustomDocumentSize", m_customDocumentSize);
  }
  out = m_otherPairs;
}

void QVUIConfig::LoadFrom(const KeyValuePairList& pairs) {
  for (const StringPair& p : pairs) {
    if (ReadField(p.key, p.value)) continue;
    const size_t at = p.key.find(L"CustomColor");
    if (at != String::npos) {
      // One or two digits give the index; the chooser keeps 16 colours, so a
      // larger index is ignored.
      const String digits = p.key.substr(at + 11, 2);
      if (digits.empty() || digits[0] < '0' || digits[0] > '9') continue;
      const int32_t index = ReadLeadingInt(digits);
      if (index < 0 || index >= UIColourData::kCustomColours) continue;
      const uint32_t value = static_cast<uint32_t>(ReadLeadingInt(p.value));
      UIColour& c = m_colourData.custom[index];
      c.red = static_cast<uint8_t>(value & 0xFF);
      c.green = static_cast<uint8_t>((value >> 8) & 0xFF);
      c.blue = static_cast<uint8_t>((value >> 16) & 0xFF);
      c.alpha = 255;
      continue;
    }
    m_otherPairs.push_back(p);
  }
}

// ---- paper-catalog columns ------------------------------------------------------------

String QVUIConfig::ParseEntry(const String& entry, bool& marked) {
  marked = false;
  const size_t first = entry.find(L',');
  const size_t last = entry.rfind(L',');
  if (first == String::npos) return String();
  marked = last + 1 < entry.length() && entry[last + 1] == '1';
  if (last == first) return String();
  return entry.substr(first + 1, last - first - 1);
}

void QVUIConfig::GetPaperCatalogColumnNames(std::vector<String>& names) const {
  bool marked = false;
  for (const String& entry : m_paperCatalogColumns) names.push_back(ParseEntry(entry, marked));
}

bool QVUIConfig::FindPaperCatalogColumn(const String& name, QVPaperCatalogColumn& column) const {
  for (const String& entry : m_paperCatalogColumns) {
    bool marked = false;
    if (ParseEntry(entry, marked) != name) continue;
    column.shown = !entry.empty() && entry[0] == '1';
    column.width = ReadLeadingInt(entry.substr(1));
    column.sorted = marked;
    return true;
  }
  return false;
}

void QVUIConfig::AddPaperCatalogColumn(const String& name, int32_t width, bool shown, bool sorted) {
  m_paperCatalogColumns.push_back(UIConfigFlag(shown) + ZQIntText(width) + L"," + name + L"," + UIConfigFlag(sorted));
}

String QVUIConfig::GetPaperCatalogSortColumn() const {
  for (const String& entry : m_paperCatalogColumns) {
    bool marked = false;
    const String name = ParseEntry(entry, marked);
    if (marked) return name;
  }
  return String();
}

// ---- panel flags --------------------------------------------------------------------

bool QVUIConfig::GetFlag(const String& key) {
  for (const StringPair& p : m_otherPairs)
    if (p.key == key) return ReadLeadingInt(p.value) != 0;
  const bool on = !(key.StartsWith(L"Summary") || key == L"KDColorInput" || key == L"KDColorSetting");
  m_otherPairs.emplace_back(key, UIConfigFlag(on));
  return on;
}

void QVUIConfig::SetFlag(const String& key, bool on) {
  for (StringPair& p : m_otherPairs)
    if (p.key == key) {
      p.value = UIConfigFlag(on);
      return;
    }
}
