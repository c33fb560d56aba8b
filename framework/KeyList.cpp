/*
 * Converts between the client library's key lists and trees of CKeyNode. BuildKeyNodes copies a
 * list into nodes, recursing through the CKeyNode constructor for child lists, and BuildKeyList
 * makes the reverse trip into newly allocated arrays. FreeKeyList undoes exactly those
 * allocations, so it must not be given a list that the library delivered.
 */
#include "framework/KeyList.h"

#include <cstring>

#include "platform/text/CodePage.h"

namespace zqn_ap_internal_framework {

namespace {
String Narrow(const char* text) {
  return text ? String(qvtext::FromSystemCodePage(text)) : String();
}
}  // namespace

// noValue keeps a null value apart from an empty one, so that BuildKeyList can write null again.
CKeyNode::CKeyNode(const char* n, const char* v, bool f, const CorvaneKeyList* childList)
    : name(Narrow(n)), value(Narrow(v)), flag(f), noValue(v == nullptr) {
  if (childList) children = BuildKeyNodes(childList);
}

CKeyNode::CKeyNode(const String& n, const String& v) : name(n), value(v) {}

// Defined here because CKeyNodeList is still incomplete where the header defines CKeyNode, and
// unique_ptr needs the complete type to delete it.
CKeyNode::~CKeyNode() = default;

CKeyNodeList::~CKeyNodeList() { FreeKeyList(&m_keyList); }

// The list is a snapshot: nodes added after the first call do not appear in it.
CorvaneKeyList* CKeyNodeList::GetKeyList() {
  if (!m_keyList) BuildKeyList(*this, &m_keyList);
  return m_keyList;
}

std::unique_ptr<CKeyNodeList> BuildKeyNodes(const CorvaneKeyList* list) {
  std::unique_ptr<CKeyNodeList> nodes(new CKeyNodeList());
  if (!list || list->count <= 0 || !list->names) return nodes;
  for (int32_t i = 0; i < list->count; ++i) {
    const char* name = list->names[i];
    // Skipped entries close up, so names {"a", null, "b"} give two nodes and node indexes may
    // differ from list indexes.
    if (!name) continue;
    const char* value = list->values ? list->values[i] : nullptr;
    bool flag = list->flags ? list->flags[i] != 0 : false;
    const CorvaneKeyList* child = list->children ? list->children[i] : nullptr;
    nodes->nodes.emplace_back(new CKeyNode(name, value, flag, child));
  }
  return nodes;
}

std::unique_ptr<CKeyNodeList> BuildKeyNodesFromPairs(const std::vector<StringPair>& pairs) {
  std::unique_ptr<CKeyNodeList> nodes(new CKeyNodeList());
  for (const StringPair& p : pairs) nodes->nodes.emplace_back(new CKeyNode(p.key, p.value));
  return nodes;
}

void AppendKeyNodePairs(const CKeyNodeList& nodes, std::vector<StringPair>& pairs) {
  for (const auto& n : nodes.nodes) pairs.emplace_back(n->name, n->value);
}

void DuplicateToCharArray(char** out, const std::string& text) {
  std::size_t length = text.size();
  char* buffer = new char[length + 1];
  std::memset(buffer, 0, length + 1);
  std::strncpy(buffer, text.c_str(), length);
  *out = buffer;
}

void BuildKeyList(const CKeyNodeList& nodes, CorvaneKeyList** out) {
  CorvaneKeyList* list = new CorvaneKeyList();
  // An empty list keeps null arrays, which FreeKeyList accepts.
  std::memset(list, 0, sizeof *list);
  list->count = static_cast<int32_t>(nodes.nodes.size());
  if (list->count > 0) {
    std::size_t n = nodes.nodes.size();
    // The trailing () nulls the slots, so a key without a value or children stays null.
    list->names = new char*[n]();
    list->values = new char*[n]();
    list->flags = new unsigned char[n]();
    list->children = new CorvaneKeyList*[n]();
    for (std::size_t i = 0; i < n; ++i) {
      const CKeyNode& node = *nodes.nodes[i];
      DuplicateToCharArray(&list->names[i], node.name.ToStdString());
      if (!node.noValue) DuplicateToCharArray(&list->values[i], node.value.ToStdString());
      list->flags[i] = node.flag ? 1 : 0;
      if (node.children) BuildKeyList(*node.children, &list->children[i]);
    }
  }
  *out = list;
}

// The count must still be the one the arrays were allocated with, because it bounds the loop that
// frees the texts.
void FreeKeyList(CorvaneKeyList** list) {
  if (!list || !*list) return;
  CorvaneKeyList* l = *list;
  for (int32_t i = 0; i < l->count; ++i) {
    if (l->names && l->names[i]) {
      delete[] l->names[i];
      l->names[i] = nullptr;
    }
    if (l->values && l->values[i]) {
      delete[] l->values[i];
      l->values[i] = nullptr;
    }
    if (l->children && l->children[i]) FreeKeyList(&l->children[i]);
  }
  delete[] l->names;
  delete[] l->values;
  delete[] l->flags;
  delete[] l->children;
  delete l;
  *list = nullptr;
}

}  // namespace zqn_ap_internal_framework
