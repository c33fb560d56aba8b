/*
 * Converts between pair lists and the counted arrays held in the server-data allocator's blocks.
 * An array is a typed header block pointing to a plain block of pairs, whose texts are blocks of
 * their own. The two New functions publish the count only once the pair block exists and is
 * zeroed, so a header given up halfway never points at unset pairs.
 */
#include "quillset/qvmanager/KeyValueArrays.h"

#include <cstring>

#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace qvmgr {

QVChar16* CopyWStringToSdm(const String& text) {
  QVChar16* block = nullptr;
  return zqsdm::CopyTextToSdmBlock(text, &block) ? block : nullptr;
}

void AppendKeyValueArray(const KeyValueArray* array, KeyValuePairList& list) {
  if (!array || !array->pairs || array->count == 0) return;
  KeyValuePairList pairs = zqsdm::FromKeyValueArray(array);
  list.insert(list.end(), pairs.begin(), pairs.end());
}

void KeyValueVectorToSdmArray(const KeyValuePairList& list, KeyValueArray** out) {
  if (!out) return;
  *out = nullptr;
  zqsdm::ToKeyValueArray(list, out);
}

KeyValueArray* NewKeyValueArray(int32_t count) {
  if (count < 0) return nullptr;
  auto* header = static_cast<KeyValueArray*>(zqsdm::SDMAllocTyped(sizeof(KeyValueArray), zqsdm::kBlockKeyValue));
  if (!header) return nullptr;
  header->count = 0;
  header->pairs = nullptr;
  if (count == 0) return header;
  // For the caller, count is also the number of pairs it may fill; a count of 0 has already
  // returned a header with no pair block.
  const std::size_t bytes = sizeof(SDMKeyValue) * static_cast<std::size_t>(count);
  header->pairs = static_cast<SDMKeyValue*>(zqsdm::SDMAllocTyped(bytes, zqsdm::kBlockPlain));
  if (!header->pairs) {
    zqsdm::SDMFreeTyped(header);
    return nullptr;
  }
  std::memset(header->pairs, 0, bytes);
  header->count = static_cast<uint64_t>(count);
  return header;
}

KeyValueArray* NewKeyArray(const std::vector<String>& keys) {
  auto* header = static_cast<KeyValueArray*>(zqsdm::SDMAllocTyped(sizeof(KeyValueArray), zqsdm::kBlockKeyValue));
  if (!header) return nullptr;
  header->count = 0;
  header->pairs = nullptr;
  if (keys.empty()) return header;
  header->pairs =
      static_cast<SDMKeyValue*>(zqsdm::SDMAllocTyped(sizeof(SDMKeyValue) * keys.size(), zqsdm::kBlockPlain));
  if (!header->pairs) {
    zqsdm::SDMFreeTyped(header);
    return nullptr;
  }
  std::memset(header->pairs, 0, sizeof(SDMKeyValue) * keys.size());
  header->count = keys.size();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    header->pairs[i].key = CopyWStringToSdm(keys[i]);
    // A failed copy gives up the whole array. The pairs not yet reached are null from the memset,
    // so the header can be freed at this point.
    if (!header->pairs[i].key) {
      zqsdm::SDMFreeTyped(header);
      return nullptr;
    }
  }
  return header;
}

}  // namespace qvmgr
