// Key trees (CKeyNode) and the client library's key lists (CorvaneKeyList):
// built from a key list or from pairs, and turned back into a key list that the
// framework owns and frees with FreeKeyList. Key lists the client library
// delivers stay the library's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "corvane/types.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

class CKeyNodeList;

class CKeyNode {
 public:
  // Name and value from the system code page (null gives empty); a null value
  // marks the key as having none; children are built from the child list.
  CKeyNode(const char* name, const char* value, bool flag, const CorvaneKeyList* children);
  CKeyNode(const String& name, const String& value);
  ~CKeyNode();
  CKeyNode(const CKeyNode&) = delete;
  CKeyNode& operator=(const CKeyNode&) = delete;

  String name;
  String value;
  bool flag = false;
  bool noValue = false;
  std::unique_ptr<CKeyNodeList> children;
};

class CKeyNodeList {
 public:
  CKeyNodeList() = default;
  ~CKeyNodeList();
  CKeyNodeList(const CKeyNodeList&) = delete;
  CKeyNodeList& operator=(const CKeyNodeList&) = delete;

  // The key list built from the nodes, cached on the first call; owned here.
  CorvaneKeyList* GetKeyList();

  std::vector<std::unique_ptr<CKeyNode>> nodes;

 private:
  CorvaneKeyList* m_keyList = nullptr;
};

// One node per entry whose name is not null. A null list gives an empty list.
std::unique_ptr<CKeyNodeList> BuildKeyNodes(const CorvaneKeyList* list);
std::unique_ptr<CKeyNodeList> BuildKeyNodesFromPairs(const std::vector<StringPair>& pairs);
// Appends (name, value) of every top-level node.
void AppendKeyNodePairs(const CKeyNodeList& nodes, std::vector<StringPair>& pairs);
// A new key list (texts as UTF-8); free it with FreeKeyList.
void BuildKeyList(const CKeyNodeList& nodes, CorvaneKeyList** out);
// Frees a key list BuildKeyList made, recursively, and nulls the pointer.
void FreeKeyList(CorvaneKeyList** list);
// A zero-filled array of length + 1 bytes holding the text up to its first NUL;
// the caller frees it with delete[].
void DuplicateToCharArray(char** out, const std::string& text);

}  // namespace zqn_ap_internal_framework
