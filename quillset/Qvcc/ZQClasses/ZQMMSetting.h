// One entry of a job's mixed media: a cover, a page range on its own media,
// blank or tab sheets inserted between pages, the tab media, or a document
// entry that carries chapters and subset finishing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/String.h"

enum ZQMMEntryKind : int32_t {
  MMFrontCover = 1,
  MMBackCover = 2,
  MMPageRange = 3,
  MMTabRange = 4,
  MMBlankInsert = 5,
  MMTabMedia = 6,
  MMTabInsert = 7,
  MMAnyTab = 8,
  MMImposeMedia = 9,
  MMImposeCover = 10,
  MMDocument = 11,
};

class ZQMMSetting {
 public:
  ZQMMSetting() = default;
  // Drops every "PageRange" pair; a document entry always carries "*FinishSet".
  ZQMMSetting(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText, bool insertBefore,
              int32_t insertCount);
  // The insert count is copied only from an insertion.
  ZQMMSetting(const ZQMMSetting& other);
  ZQMMSetting& operator=(const ZQMMSetting& other);
  virtual ~ZQMMSetting() = default;

  // Kind, insert count, both range texts, position and settings; not the id,
  // edge mark or out-of-range flag.
  virtual bool IsEqual(const ZQMMSetting* other) const;

  // A blank insert, or a tab insert whose "*Type" is neither "TabInsert" nor
  // "TabPage".
  bool IsInsertWithoutContent() const { return IsInsertWithoutContent(m_iKind); }
  bool IsInsertWithoutContent(int32_t kind) const;
  bool GetInsertBefore() const { return IsInsertWithoutContent() && m_bInsertBefore; }
  int32_t GetInsertCount() const { return IsInsertWithoutContent() ? m_iInsertCount : 0; }
  // Overwrites the first pair with the key; false (nothing added) when none.
  bool ReplaceSetting(const StringPair& pair);
  int32_t GetTabNumber() const;
  void SetTabNumber(int32_t number);
  // Removes the pages from the text (one item per number for an insertion);
  // true when the text changed.
  bool RemovePagesFromText(const String& pages, String& text) const;
  String GetSetting(const String& key) const { return FindPairValue(m_vSettings, key); }
  // The value of the first pair with the key; null when there is none.
  template <size_t N>
  const String* FindSetting(const wchar_t (&key)[N]) const {
    return FindValue(m_vSettings, key);
  }
  template <size_t N, size_t M>
  bool HasSettingValue(const wchar_t (&key)[N], const wchar_t (&value)[M]) const {
    const String* v = FindSetting(key);
    return v && SameChars(*v, value, M - 1);
  }
  // Entries that are equal (IsEqual) hash alike.
  size_t EqualityHash() const;

  // "^" marks before or after each ","-separated item; a count above 1 is
  // written "3*^5" (before) or "5^*3" (after).
  static String FormatInsertMarks(const String& text, bool insertBefore, int32_t count);
  // The text without marks; count is set only when the text carries one.
  static String SplitInsertMarks(const String& text, bool& insertBefore, int32_t& count);
  static String StripInsertMarks(const String& text, bool& insertBefore);
  // Ignores "*FinishSet" pairs and the values of "*TabNum".
  // The number of settings AreSettingsEqual compares ("*FinishSet" left out).
  static size_t CountComparedSettings(const std::vector<StringPair>& settings);
  static bool AreSettingsEqual(const std::vector<StringPair>& a, const std::vector<StringPair>& b);
  // "PaperRange", "Front", "Back", "Chapters", "SubsetFinishing".
  static bool IsRangeLabel(const String& key);
  static bool IsWildcard(const String& value) { return value == L"*"; }
  static const String* FindValue(const std::vector<StringPair>& settings, const String& key);
  // The texts compare equal as IsEqual compares range texts: the first in
  // full, the second up to a NUL, by UTF-16 code unit.
  static bool SameText(const String& text, const String& other);
  // Exact equality, the lengths compared first.
  static bool SameChars(const String& a, const String& b) { return SameChars(a, b.wc_str(), b.length()); }
  static bool SameChars(const String& a, const wchar_t* b, size_t n) {
    if (a.length() != n) return false;
    const wchar_t* p = a.wc_str();
    for (size_t i = 0; i < n; ++i)
      if (p[i] != b[i]) return false;
    return true;
  }
  template <size_t N>
  static bool Is(const String& text, const wchar_t (&literal)[N]) {
    return SameChars(text, literal, N - 1);
  }
  // The first pair with the key (a literal) decides.
  template <size_t N>
  static const String* FindValue(const std::vector<StringPair>& settings, const wchar_t (&key)[N]) {
    for (const StringPair& p : settings)
      if (SameChars(p.key, key, N - 1)) return &p.value;
    return nullptr;
  }

  int32_t m_iEntryID = -1;
  int32_t m_iKind = 0;
  String m_szPaperRange;  // main range text
  String m_szPageRange;   // second range text, in pages
  String m_szEdgeMark;
  bool m_bInsertBefore = false;
  int32_t m_iInsertCount = 0;
  std::vector<StringPair> m_vSettings;
  bool m_bOutOfRange = false;
  // Stored for a range the host fixed: an entry of its own that no other
  // range joins (and that joins none).
  bool m_bFixedRange = false;
};

typedef std::vector<std::unique_ptr<ZQMMSetting>> ZQMMEntryList;
