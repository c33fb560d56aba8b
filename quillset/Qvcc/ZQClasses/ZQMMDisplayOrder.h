// The shared list's entries in page order as the user and the host see them,
// and the conversions of whole lists: legacy tab entries to numbered tab
// inserts, range entries on tab stock to tab ranges.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"

class ZQControlInfo;
class ZQMMRangeList;

class ZQMMDisplayOrder {
 public:
  // Front cover first, back cover last, the rest by first page; at the same
  // page an insertion before it comes first, the others keep list order.
  void BuildDisplayOrder(const ZQMMRangeList& shared);
  // Places one entry of the list; order holds indexes into that list.
  static void InsertInDisplayOrder(const ZQMMRangeList& list, const ZQMMSetting& entry, int32_t index,
                                   std::vector<uint32_t>& pages, std::vector<int32_t>& order);
  // Positions count from 1; -1 outside 1 to the length of the order.
  int32_t GetDisplayedEntryIndex(int32_t position) const;
  // With media: the kind and the page size of the entry's media (a tab
  // insert's from the tab-set settings). Without: the entry as read, an
  // insertion's text with its marks, a tab insert's settings with the tab-set
  // settings and its cut count.
  bool ReadDisplayedEntry(const ZQMMRangeList& shared, const ZQControlInfo* model, int32_t& kind, String& text,
                          std::vector<StringPair>& settings, int32_t position, bool media) const;
  void Clear() { m_aDisplayOrder.clear(); }

  // The leading unsigned decimal number of the text, 0 when it starts with
  // none.
  static uint32_t FirstPageNumber(const String& text);

  std::vector<int32_t> m_aDisplayOrder;
};

// The options a setting offers to an entry, given whether the engine's tab
// shift is in use; false when they cannot be listed.
typedef std::function<bool(const String& key, bool tabShift, std::vector<String>& options)> ZQMMEntryOptions;

// Numbers the shared list's tab entries without "*Type" and makes them tab
// inserts before their page, fitting their values to the options offered;
// true when one was converted. The display order is emptied.
bool ConvertLegacyTabs(ZQMMRangeList& shared, ZQMMDisplayOrder& order, const ZQControlInfo* model, bool tabShift,
                       const ZQMMEntryOptions& entryOptions);
// Covers back from imposition covers, then range entries whose page size the
// tab insert type does not exclude and whose "*ZQMediaType" holds "Tabstock"
// become tab ranges.
void MarkTabStockRanges(ZQMMRangeList& list, const ZQControlInfo* model, int32_t binding);
