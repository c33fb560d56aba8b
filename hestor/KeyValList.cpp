/*
 * Builds and empties doubly linked key/value lists whose nodes come from malloc'd blocks, while
 * each record is a separate heap object. Append takes a node from the list's free chain, adding a
 * block when the chain is empty, and links it at the tail. Empty unlinks from the head, puts nodes
 * back on the chain and destroys the records; when the count reaches zero it frees the blocks too.
 */
#include "hestor/KeyValList.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#include "hestor/Text.h"

static_assert(sizeof(void*) == 4, "the server-interface library is a 32-bit library");

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A record is read in place through ZQKeyValView.
static_assert(sizeof(hestor::ZQKeyVal) == sizeof(ZQKeyValView), "record size");
#pragma GCC diagnostic pop

namespace hestor {

namespace {
// A node block: a link word, then the nodes.
struct Block {
  Block* next;
};

ZQKeyValNode* NodesOf(Block* block) { return reinterpret_cast<ZQKeyValNode*>(block + 1); }
}  // namespace

// The capacity includes the terminator, so a key holds at most ZQ_KEY_UNITS - 1 units.
void ZQKeyVal::SetKey(const QVChar16* key) { CopyUnits(key, m_key, ZQ_KEY_UNITS); }
void ZQKeyVal::SetValue(const QVChar16* value) { CopyUnits(value, m_value, ZQ_VALUE_UNITS); }

ZQKeyVal* NewRecord(const QVChar16* key, const QVChar16* value) {
  ZQKeyVal* record = new (std::nothrow) ZQKeyVal();
  if (!record) return nullptr;
  record->SetKey(key);
  record->SetValue(value);
  return record;
}

bool Append(ZQKeyValList* list, ZQKeyVal* record) {
  if (!list || !record) return false;
  if (!list->freeNodes) {
    int32_t n = list->nodesPerBlock;
    // Bounds n so that the size passed to malloc cannot wrap around and yield a block smaller than
    // its nodes.
    if (n <= 0 || static_cast<std::size_t>(n) > (SIZE_MAX - sizeof(Block)) / sizeof(ZQKeyValNode))
      return false;
    Block* block = static_cast<Block*>(std::malloc(sizeof(Block) + n * sizeof(ZQKeyValNode)));
    if (!block) return false;
    block->next = static_cast<Block*>(list->blocks);
    list->blocks = block;
    // Pushed from the last node to the first, so the first is taken first.
    ZQKeyValNode* nodes = NodesOf(block);
    for (int32_t i = n - 1; i >= 0; --i) {
      nodes[i].next = list->freeNodes;
      list->freeNodes = &nodes[i];
    }
  }
  ZQKeyValNode* node = list->freeNodes;
  list->freeNodes = node->next;
  node->previous = list->last;
  node->next = nullptr;
  // Stored as the base pointer because Empty casts data back to ZQObject and deletes through its
  // virtual destructor.
  node->data = static_cast<ZQObject*>(record);
  if (list->last)
    list->last->next = node;
  else
    list->first = node;
  list->last = node;
  ++list->count;
  return true;
}

void AppendOrDestroy(ZQKeyValList* list, ZQKeyVal* record) {
  if (record && !Append(list, record)) delete record;
}

void Empty(ZQKeyValList* list) {
  if (!list) return;
  while (ZQKeyValNode* node = list->first) {
    // Read out first: the block holding this node may be freed below, before the record is
    // deleted.
    ZQObject* record = static_cast<ZQObject*>(node->data);
    if (node->next)
      node->next->previous = node->previous;
    else
      list->last = node->previous;
    if (node->previous)
      node->previous->next = node->next;
    else
      list->first = node->next;
    node->next = list->freeNodes;
    list->freeNodes = node;
    if (--list->count <= 0) {
      // These pointers lead into the blocks about to be freed, so they are cleared with them; the
      // next Append then allocates a new block.
      list->first = list->last = list->freeNodes = nullptr;
      list->count = 0;
      Block* block = static_cast<Block*>(list->blocks);
      while (block) {
        Block* next = block->next;
        std::free(block);
        block = next;
      }
      list->blocks = nullptr;
    }
    delete record;
  }
}

}  // namespace hestor
