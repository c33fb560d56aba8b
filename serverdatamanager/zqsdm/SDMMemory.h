// Tagged server-data blocks: every piece of memory the interface hands out
// carries a two-byte tag ("VR", "FR", "KR", "YR", "TR", "ZR", "JR") in front of
// the caller's address; one release routine frees a block with all it owns.
// The caller's address is 8-byte aligned (the tag's header is padded in front).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace zqsdm {


enum SDMBlockType : uint32_t {
  kBlockPlain = 0,     // "V"
  kBlockPairList = 1,  // "F"
  kBlockKeyValue = 2,  // "K"
  kBlockTrays = 3,     // "Y"
  kBlockSupplies = 4,  // "T"
  kBlockPair = 5,      // "Z"
  kBlockJobs = 6,      // "J"
};

// The address behind the tag, or null (nothing allocated) when the heap has no
// room or the type is not one of the seven.
void* SDMAllocTyped(uint64_t length, uint32_t type);
// Frees the block and everything it owns; null, a block already freed and
// an address that is no block are ignored (nothing is read or freed).
void SDMFreeTyped(void* block);
// The same; true when a block was freed.
bool SDMFreeBlock(void* block);
// Whether the address is a block handed out and not yet freed.
bool SDMIsBlock(const void* block);
// The tag letter of a block ('V', 'K', ...); '\0' for anything else.
char SDMBlockTag(const void* block);

// Release what a record owns (it may lie in the caller's memory) and clear it.
void SDMReleaseBlockPair(SDMBlockPair* record);
void SDMReleaseKeyValueArray(KeyValueArray* record);
void SDMReleaseTrayList(SDMTrayList* record);
void SDMReleaseSupplyList(SDMSupplyList* record);
void SDMReleaseJobList(SDMJobList* record);

// A plain block holding the text as UTF-16 with its terminator; false (and a
// null pointer stored) when the heap has no room.
bool CopyTextToSdmBlock(const String& text, QVChar16** out);
// A "K" block of the list's pairs in order; 7100 for a null address, 7115 (null
// stored, nothing left allocated) when a block cannot be made.
int32_t ToKeyValueArray(const std::vector<StringPair>& list, KeyValueArray** out);
// The pairs of a caller's array; null texts read as empty.
KeyValuePairList FromKeyValueArray(const KeyValueArray* array);
// An array of n texts on the C heap (the caller frees each and the array with
// free()), each with its terminator; texts beyond the list are empty. Null,
// with nothing left allocated, when the heap runs out.
QVChar16** NewHeapTexts(const std::vector<String>& texts, std::size_t n);
inline QVChar16** NewHeapTexts(const std::vector<String>& texts) { return NewHeapTexts(texts, texts.size()); }
// Frees such an array of n texts; nothing for null.
void FreeHeapTexts(QVChar16** array, std::size_t n);

// Clears the entry and fills it from the job's attributes.
void FillJobListEntry(const std::vector<StringPair>& attributes, const String& jobId,
                      SDMJobListEntry* entry);
// The toolkit's font-encoding code of a server encoding name.
int32_t ServerEncodingToFontEncoding(const String& encoding);
// Test seam: after n more successful allocations every SDMAllocTyped fails
// (n < 0: never).
void SDMFailAllocationsAfter(long n);

// Suspends the calling thread.
void SDMSleep(uint32_t milliseconds);

}  // namespace zqsdm
