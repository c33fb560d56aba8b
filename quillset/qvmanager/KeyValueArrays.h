// Key/value texts across the server-data table: the allocator-owned
// KeyValueArray tree and the library's pair lists.
#pragma once

#include "framework/String.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace qvmgr {

// A plain allocator block holding the text and its terminator; null when the
// allocator has no room.
QVChar16* CopyWStringToSdm(const String& text);
// Appends the array's pairs in order; null texts read as empty. Nothing for a
// null array, a null pair block or a count of 0.
void AppendKeyValueArray(const KeyValueArray* array, KeyValuePairList& list);
// Stores a new array of the list's pairs in out; null (nothing left allocated)
// when a block cannot be made. Nothing for a null out.
void KeyValueVectorToSdmArray(const KeyValuePairList& list, KeyValueArray** out);
// A header of count pairs whose key and value pointers are all null, for the
// caller to fill; null for a negative count or when a block cannot be made.
KeyValueArray* NewKeyValueArray(int32_t count);
// A key array: the keys copied, every value null; null when a block cannot be
// made.
KeyValueArray* NewKeyArray(const std::vector<String>& keys);

}  // namespace qvmgr
