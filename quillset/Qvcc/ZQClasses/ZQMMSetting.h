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

  // "^" marks before or after each ","-separated item; a count above 1 is
  // written "3*^5" (before) or "5^*3" (after).
  static String FormatInsertMarks(const String& text, bool insertBefore, int32_t count);
  // The text without marks; count is set only when the text carries one.
  static String SplitInsertMarks(const String& text, bool& insertBefore, int32_t& count);
  static String StripInsertMarks(const String& text, bool& insertBefore);
  // Ignores "*FinishSet" pairs and the values of "*TabNum".
  static bool AreSettingsEqual(const std::vector<StringPair>& a, const std::vector<StringPair>& b);
  // "PaperRange", "Front", "Back", "Chapters", "SubsetFinishing".
  static bool IsRangeLabel(const String& key);
  static bool IsWildcard(const String& value) { return value == L"*"; }

  int32_t m_iEntryID = -1;
  int32_t m_iKind = 0;
  String m_szPaperRange;  // main range text
  String m_szPageRange;   // second range text, in pages
  String m_szEdgeMark;
  bool m_bInsertBefore = false;
  int32_t m_iInsertCount = 0;
  std::vector<StringPair> m_vSettings;
  bool m_bOutOfRange = false;
};

typedef std::vector<std::unique_ptr<ZQMMSetting>> ZQMMEntryList;
