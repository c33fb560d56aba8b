// Calls through a host's server-data table: an entry is reached only when the
// table is there, its version covers the entry and the entry is not null.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/String.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMEntries.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace qvmgr {

// Entries are reached through the table's contract: TableEntry<slot, version>
// gives the slot's own function type, null when the table, its version or the
// entry is missing.
using zqsdm::TableEntry;

// Frees a block the table handed out (through its FreeMemory entry, or the
// allocator itself when the table offers none) and clears the pointer.
void FreeTableBlock(const SDMFuncList* table, void** block);
template <class T>
void FreeTableBlock(const SDMFuncList* table, T** block) {
  FreeTableBlock(table, reinterpret_cast<void**>(block));
}
// Copies a returned text (null as empty) and frees its block.
String TakeTableText(const SDMFuncList* table, QVChar16** text);

// UTF-16 of a text for a call.
inline std::u16string Wide(const wxString& text) { return qvtext::ToUtf16(text); }

}  // namespace qvmgr
