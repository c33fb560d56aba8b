/*
 * Hands out tagged memory blocks, frees them together with what they own, and converts string
 * lists into records made of such blocks. Each block has a tag in front of the caller's address
 * and is listed in a locked set while it lives; freeing takes it from the set, and the tag decides
 * which nested blocks go with it. The converters build on this: a half-built record can be dropped
 * with one free because its pointers are null until filled. The heap text arrays are separate, use
 * plain calloc and free, and must not be mixed with the typed blocks.
 */
#include "serverdatamanager/zqsdm/SDMMemory.h"

#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_set>

namespace zqsdm {

namespace {

// SDMAllocTyped indexes this table with the block type and ReleaseContents switches on the letter,
// so the order must match the type constants.
const char kTagLetters[] = {'V', 'F', 'K', 'Y', 'T', 'Z', 'J'};
// The number of allocations that may still succeed; a negative value means no limit.
std::atomic<long> g_allocationsLeft{-1};
// The tag takes the two bytes in front of the caller's address; the header is
// padded to eight bytes so that the records behind it stay aligned.
constexpr std::size_t kHeader = 8;

// The blocks handed out and not yet freed, by the caller's address: a value
// is freed (or its tag read) only when it is one of them, so a block freed
// twice or an address of other memory is never touched.
std::mutex g_blocksLock;
// The set is never destroyed, so blocks freed while static objects are torn down still find it.
// Callers hold g_blocksLock.
std::unordered_set<const void*>& LiveBlocks() {
  static std::unordered_set<const void*>* blocks = new std::unordered_set<const void*>;
  return *blocks;
}
// Test and removal are one step under the lock: when two threads free the same address, only one
// gets true.
bool TakeBlock(const void* block) {
  std::lock_guard<std::mutex> guard(g_blocksLock);
  return LiveBlocks().erase(block) != 0;
}

// Fields of records a caller may have made are read and written through memcpy.
template <typename T>
T Load(const void* at) {
  T value;
  std::memcpy(&value, at, sizeof(T));
  return value;
}
template <typename T>
void Store(void* at, const T& value) {
  std::memcpy(at, &value, sizeof(T));
}

void* PointerAt(const void* base, std::size_t offset) {
  return Load<void*>(static_cast<const char*>(base) + offset);
}
// The slot is nulled after the free, so a second release of the same record finds nothing to do
// there.
void FreeSlot(void* base, std::size_t offset) {
  char* at = static_cast<char*>(base) + offset;
  SDMFreeTyped(Load<void*>(at));
  Store<void*>(at, nullptr);
}

// Pair arrays of "F" and "K": count at 0, pointer array at 8.
void ReleasePairs(void* record) {
  uint64_t count = Load<uint64_t>(record);
  void* pairs = PointerAt(record, 8);
  for (uint64_t i = 0; pairs && i < count; ++i) {
    // Key and value pointers alternate: pair 3 uses slots 6 and 7, which are bytes 48 and 56 with
    // eight-byte pointers.
    FreeSlot(pairs, (2 * i) * sizeof(void*));
    FreeSlot(pairs, (2 * i + 1) * sizeof(void*));
  }
  // The array goes after the texts, since the slots are read from it. Pointer and count are then
  // cleared so that the record reads as an empty list.
  SDMFreeTyped(pairs);
  Store<void*>(static_cast<char*>(record) + 8, nullptr);
  Store<uint64_t>(record, 0);
}

// Tray and supply lists: record array at 0, count at 8.
void ReleaseRecords(void* record, std::size_t size, const std::size_t* slots, std::size_t nslots,
                    const std::size_t* numbers, std::size_t nnumbers) {
  // The slots are offsets of owned pointers within one record, the numbers are offsets of 32-bit
  // fields to zero. A null array or a count of 0 or less skips the loop.
  void* array = PointerAt(record, 0);
  int32_t count = Load<int32_t>(static_cast<char*>(record) + 8);
  for (int32_t i = 0; array && i < count; ++i) {
    char* r = static_cast<char*>(array) + static_cast<std::size_t>(i) * size;
    for (std::size_t s = 0; s < nslots; ++s) FreeSlot(r, slots[s]);
    for (std::size_t n = 0; n < nnumbers; ++n) Store<int32_t>(r + numbers[n], 0);
  }
  SDMFreeTyped(array);
  Store<void*>(record, nullptr);
  Store<int32_t>(static_cast<char*>(record) + 8, 0);
}

// These offsets must follow the record layouts. A tray record is eight pointers and two numbers,
// 72 bytes in all. A supply record has pointers at 0 and 16 and numbers between and behind them;
// the last ends at 36, and padding brings it to 40.
const std::size_t kTraySlots[] = {0, 8, 16, 24, 32, 40, 48, 56};
const std::size_t kTrayNumbers[] = {64, 68};
const std::size_t kSupplySlots[] = {0, 16};
const std::size_t kSupplyNumbers[] = {8, 12, 24, 28, 32};

// Releases what the block points to, not the block itself, so it serves both freed blocks and
// records the caller keeps. Tags without a case own no nested blocks.
void ReleaseContents(char tag, void* block) {
  switch (tag) {
    case 'F':
    case 'K':
      ReleasePairs(block);
      break;
    case 'Y':
      ReleaseRecords(block, 72, kTraySlots, 8, kTrayNumbers, 2);
      break;
    case 'T':
      ReleaseRecords(block, 40, kSupplySlots, 2, kSupplyNumbers, 5);
      break;
    case 'Z':
      FreeSlot(block, 0);
      FreeSlot(block, 8);
      break;
    case 'J':
      // Job entries hold their texts in fixed buffers, as FillJobListEntry writes them, so the
      // entry array is freed as one block without a walk.
      FreeSlot(block, 8);
      Store<uint64_t>(block, 0);
      break;
    default:
      break;
  }
}

}  // namespace

// The length is that of the caller's part: for 10 bytes, 18 are allocated, with the letter at byte
// 6, 'R' at byte 7 and the returned address at byte 8. The content is not zeroed.
void* SDMAllocTyped(uint64_t length, uint32_t type) {
  // The length test keeps the sum with the header from wrapping round to a small allocation.
  if (type >= sizeof(kTagLetters) || length > SIZE_MAX - kHeader) return nullptr;
  long left = g_allocationsLeft.load();
  // Takes one from the allowance; a failed exchange reloads the value and tries again. With 2
  // left, two calls succeed and the third finds 0. That call has moved the counter to -1, which
  // would mean no limit, so it is put back to 0.
  while (left >= 0 && !g_allocationsLeft.compare_exchange_weak(left, left - 1)) {
  }
  if (left == 0) {
    g_allocationsLeft = 0;
    return nullptr;
  }
  char* raw = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + kHeader));
  if (!raw) return nullptr;
  raw[kHeader - 2] = kTagLetters[type];
  raw[kHeader - 1] = 'R';
  {
    // The block enters the set only after its tag is written, so a block found there has a valid
    // tag.
    std::lock_guard<std::mutex> guard(g_blocksLock);
    LiveBlocks().insert(raw + kHeader);
  }
  return raw + kHeader;
}

bool SDMIsBlock(const void* block) {
  if (!block) return false;
  std::lock_guard<std::mutex> guard(g_blocksLock);
  return LiveBlocks().count(block) != 0;
}

char SDMBlockTag(const void* block) {
  return SDMIsBlock(block) ? static_cast<const char*>(block)[-2] : '\0';
}

bool SDMFreeBlock(void* block) {
  // The block leaves the set before its contents are released, and the lock is no longer held by
  // then: the nested frees take the same non-recursive mutex and would otherwise deadlock. Null,
  // unknown and already freed addresses answer false.
  if (!block || !TakeBlock(block)) return false;
  const char tag = static_cast<const char*>(block)[-2];
  ReleaseContents(tag, block);
  std::free(static_cast<char*>(block) - kHeader);
  return true;
}

void SDMFreeTyped(void* block) { SDMFreeBlock(block); }

// This and the four functions below empty a record but leave its own memory to the caller. The
// kind comes from the function and not from a tag, so the record need not be a typed block.
void SDMReleaseBlockPair(SDMBlockPair* record) {
  if (record) ReleaseContents('Z', record);
}
void SDMReleaseKeyValueArray(KeyValueArray* record) {
  if (record) ReleaseContents('K', record);
}
void SDMReleaseTrayList(SDMTrayList* record) {
  if (record) ReleaseContents('Y', record);
}
void SDMReleaseSupplyList(SDMSupplyList* record) {
  if (record) ReleaseContents('T', record);
}
void SDMReleaseJobList(SDMJobList* record) {
  if (record) ReleaseContents('J', record);
}

// The texts beyond the end of the list become empty strings, so all n entries are valid pointers.
// At least one slot is allocated, so null means failure even for n = 0. The array is freed with
// FreeHeapTexts and the same n.
QVChar16** NewHeapTexts(const std::vector<String>& texts, std::size_t n) {
  QVChar16** array = static_cast<QVChar16**>(std::calloc(n ? n : 1, sizeof(QVChar16*)));
  if (!array) return nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    const std::u16string units = i < texts.size() ? qvtext::ToUtf16(texts[i]) : std::u16string();
    array[i] = static_cast<QVChar16*>(std::calloc(units.size() + 1, sizeof(QVChar16)));
    if (!array[i]) {
      // Only the first i entries exist at this point, so i is passed as the count.
      FreeHeapTexts(array, i);
      return nullptr;
    }
    // The terminator is already there, because calloc zeroed one unit more than is copied.
    std::copy(units.begin(), units.end(), array[i]);
  }
  return array;
}

void FreeHeapTexts(QVChar16** array, std::size_t n) {
  if (!array) return;
  for (std::size_t i = 0; i < n; ++i) std::free(array[i]);
  std::free(array);
}

// The terminator is part of the block: "ab" takes three units, 6 bytes. On failure the output is
// null, and on success the caller owns the block.
bool CopyTextToSdmBlock(const String& text, QVChar16** out) {
  std::u16string units = qvtext::ToUtf16(text);
  void* block = SDMAllocTyped((units.size() + 1) * sizeof(QVChar16), kBlockPlain);
  if (out) *out = static_cast<QVChar16*>(block);
  if (!block) return false;
  std::memcpy(block, units.c_str(), (units.size() + 1) * sizeof(QVChar16));
  return true;
}

int32_t ToKeyValueArray(const std::vector<StringPair>& list, KeyValueArray** out) {
  if (!out) return SDM_INVALID;
  void* record = SDMAllocTyped(sizeof(KeyValueArray), kBlockKeyValue);
  if (!record) {
    *out = nullptr;
    return SDM_OUT_OF_MEMORY;
  }
  // The record is cleared before the next allocation, since a free after a failure reads its count
  // and pointer.
  Store<uint64_t>(record, 0);
  Store<void*>(static_cast<char*>(record) + 8, nullptr);
  if (!list.empty()) {
    void* pairs = SDMAllocTyped(list.size() * sizeof(SDMKeyValue), kBlockPlain);
    if (!pairs) {
      SDMFreeTyped(record);
      *out = nullptr;
      return SDM_OUT_OF_MEMORY;
    }
    // The slots are nulled before the record takes the array with its full count; a free halfway
    // through then meets null pointers and not stray ones.
    std::memset(pairs, 0, list.size() * sizeof(SDMKeyValue));
    Store<void*>(static_cast<char*>(record) + 8, pairs);
    Store<uint64_t>(record, list.size());
    SDMKeyValue* slots = static_cast<SDMKeyValue*>(pairs);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // A failed text copy fails the whole array: the caller gets nothing half-made.
      if (!CopyTextToSdmBlock(list[i].key, &slots[i].key) ||
          !CopyTextToSdmBlock(list[i].value, &slots[i].value)) {
        // Freeing the record alone is enough: its tag releases the texts copied so far and the
        // pair array.
        SDMFreeTyped(record);
        *out = nullptr;
        return SDM_OUT_OF_MEMORY;
      }
    }
  }
  *out = static_cast<KeyValueArray*>(record);
  return SDM_OK;
}

// The texts are converted into strings of the list, and the array stays the caller's. A null pair
// pointer gives an empty list whatever the count says.
KeyValuePairList FromKeyValueArray(const KeyValueArray* array) {
  KeyValuePairList list;
  if (!array) return list;
  uint64_t count = Load<uint64_t>(array);
  const SDMKeyValue* pairs = Load<const SDMKeyValue*>(reinterpret_cast<const char*>(array) + 8);
  for (uint64_t i = 0; pairs && i < count; ++i) {
    SDMKeyValue p;
    std::memcpy(&p, pairs + i, sizeof(p));
    list.push_back(StringPair(qvtext::FromUtf16(p.key), qvtext::FromUtf16(p.value)));
  }
  return list;
}

void FillJobListEntry(const std::vector<StringPair>& attributes, const String& jobId,
                      SDMJobListEntry* entry) {
  if (!entry) return;
  std::memset(entry, 0, sizeof(*entry));
  // The argument is written first, so an "ID" attribute in the list replaces it.
  qvtext::CopyToUtf16Buffer(jobId, entry->jobId, 128);
  for (const StringPair& a : attributes) {
    const String& k = a.key;
    const String& v = a.value;
    if (k == "title") {
      qvtext::CopyToUtf16Buffer(v, entry->title, 128);
    } else if (k == "username") {
      qvtext::CopyToUtf16Buffer(v, entry->userName, 160);
    } else if (k == "tolva") {
      qvtext::CopyToUtf16Buffer(v, entry->serverName, 128);
    } else if (k == "time") {
      qvtext::CopyToUtf16Buffer(v, entry->time, 128);
    } else if (k == "date") {
      qvtext::CopyToUtf16Buffer(v, entry->date, 128);
    } else if (k == "ID") {
      qvtext::CopyToUtf16Buffer(v, entry->jobId, 128);
    } else if (k == "pdl") {
      // The format bits add up over the attributes: "pdl" with "pdf" and a "ZQImpLayout" entry
      // give 0x11. A value not listed sets no bit.
      if (v == "pdf") entry->formats |= 0x01;
      else if (v == "postscript") entry->formats |= 0x02;
      else if (v == "pcl") entry->formats |= 0x04;
      else if (v == "tiff") entry->formats |= 0x08;
      else if (v == "vdp" || v == "ppml" || v == "unknown" || v == "text") entry->formats |= 0x20;
    } else if (k == "ZQImpLayout") {
      entry->formats |= 0x10;
    } else if (k == "status") {
      if (v == "done spooling") entry->states |= 0x01;
      else if (v == "done ripping") entry->states |= 0x02;
      else if (v == "done printing" || v == "held?") entry->states |= 0x04;
    } else if (k == "has disk raster" || k == "held") {
      if (v == "no") entry->states &= ~0x10u;
      else entry->states |= 0x10;
    } else if (k == "size") {
      // strtol stops at the first character that is not a digit, so "123 KB" gives 123 and a text
      // without a leading number gives 0.
      entry->size = static_cast<int32_t>(std::strtol(v.ToStdString().c_str(), nullptr, 10));
    } else if (k == "PQM ID") {
      entry->queueId = static_cast<int32_t>(std::strtol(v.ToStdString().c_str(), nullptr, 10));
    }
  }
}

// The names are compared exactly, and an unknown one gets the same number as "MacRoman": "utf8"
// gives 49, not 43.
int32_t ServerEncodingToFontEncoding(const String& encoding) {
  if (encoding == "MacRoman") return 49;
  if (encoding == "ISO8859_1" || encoding == "ISO8859-1") return 1;
  if (encoding == "UTF8") return 43;
  if (encoding == "SJIS") return 27;
  if (encoding == "GBK") return 28;
  if (encoding == "Big5") return 30;
  return 49;
}

// The next n allocations succeed and later ones fail until this is called again; 0 fails from the
// next one on, and a negative value lifts the limit.
void SDMFailAllocationsAfter(long n) { g_allocationsLeft = n; }

void SDMSleep(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace zqsdm
