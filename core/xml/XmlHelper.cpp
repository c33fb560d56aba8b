/*
 * Loads XML files, searches toolkit nodes, and moves attributes and child values between a node
 * and a map. The functions keep no state and work on the caller's nodes, so a node or attribute
 * they find still belongs to its document. Given a null node, searches answer null and edits do
 * nothing. Where names repeat, the map readers keep the first value.
 */
#include "core/xml/XmlHelper.h"

#include <vector>

#include <wx/filename.h>

#include "core/xml/XmlLoad.h"

namespace {

bool IsElementNamed(const wxXmlNode* node, const String& name) {
  return node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

}  // namespace

std::unique_ptr<wxXmlDocument> CXmlDocumentHelper::Load(const String& fileName, const String& encoding) {
  if (!wxFileName::FileExists(fileName)) return nullptr;
  auto doc = std::make_unique<wxXmlDocument>();
  if (qvxml::LoadDocumentFile(*doc, fileName)) return doc;
  qvxml::LogLoadFailure("CXmlDocumentHelper::Load", L"Cannot load Strings from file '%s'.", fileName);
  return nullptr;
}

// Direct children are all tested before any grandchild, but the search is not level by level: with
// children a and b, everything below a is tested before b's children.
wxXmlNode* CXmlDocumentHelper::FindChildElement(const wxXmlNode* node, const String& name, bool recursive) {
  // In the order of the recursive form (test a node's children, then search
  // each child element in turn), with an explicit stack for deep documents.
  std::vector<const wxXmlNode*> stack;
  if (node) stack.push_back(node);
  std::vector<const wxXmlNode*> children;
  while (!stack.empty()) {
    const wxXmlNode* n = stack.back();
    stack.pop_back();
    for (wxXmlNode* c = n->GetChildren(); c; c = c->GetNext())
      if (IsElementNamed(c, name)) return c;
    if (!recursive) return nullptr;
    children.clear();
    for (const wxXmlNode* c = n->GetChildren(); c; c = c->GetNext())
      if (c->GetType() == wxXML_ELEMENT_NODE) children.push_back(c);
    // Pushed in reverse so that the first child is popped next.
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return nullptr;
}

// Passing each result back in steps through the siblings of one name.
wxXmlNode* CXmlDocumentHelper::FindNextSiblingElement(const wxXmlNode* node, const String& name) {
  if (!node) return nullptr;
  for (wxXmlNode* c = node->GetNext(); c; c = c->GetNext())
    if (IsElementNamed(c, name)) return c;
  return nullptr;
}

void CXmlDocumentHelper::GetAttributes(const wxXmlNode* node, XmlAttributeMap& map) {
  if (!node) return;
  for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
    map.insert(XmlAttributeMap::value_type(a->GetName(), a->GetValue()));
}

bool CXmlDocumentHelper::AddAttributes(wxXmlNode* node, const XmlAttributeMap& map) {
  if (!node || map.empty()) return false;
  for (const auto& entry : map) node->AddAttribute(entry.first, entry.second);
  return true;
}

// Each map entry serves one attribute. With x=1, y=2, x=3 and a map of x=9, z=5, the first x
// becomes 9, y and the second x are deleted, and z=5 is appended.
bool CXmlDocumentHelper::SetAttributes(wxXmlNode* node, const XmlAttributeMap& map) {
  if (!node || map.empty()) return false;
  XmlAttributeMap rest(map);
  // Rebuild the chain in place: the toolkit deletes attributes only by name,
  // which would pick the wrong one of two attributes with the same name.
  wxXmlAttribute* a = node->GetAttributes();
  // This only drops the node's pointer; the loop below owns the old chain until each attribute is
  // relinked or deleted.
  node->SetAttributes(nullptr);
  wxXmlAttribute* head = nullptr;
  wxXmlAttribute* tail = nullptr;
  while (a) {
    wxXmlAttribute* next = a->GetNext();
    a->SetNext(nullptr);
    auto it = rest.find(a->GetName());
    if (it == rest.end()) {
      delete a;
    } else {
      a->SetValue(it->second);
      rest.erase(it);
      if (tail)
        tail->SetNext(a);
      else
        head = a;
      tail = a;
    }
    a = next;
  }
  node->SetAttributes(head);
  for (const auto& entry : rest) node->AddAttribute(entry.first, entry.second);
  return true;
}

// Children of every node type are read, and the first attribute counts whatever its name.
void CXmlDocumentHelper::ReadChildValues(const wxXmlNode* node, XmlAttributeMap& map) {
  if (!node) return;
  for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext()) {
    const wxXmlAttribute* first = c->GetAttributes();
    map.insert(XmlAttributeMap::value_type(c->GetName(), first ? first->GetValue() : wxString()));
  }
}

void CXmlDocumentHelper::WriteChildValues(wxXmlNode* node, const XmlAttributeMap& map) {
  if (!node) return;
  for (const auto& entry : map) {
    auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, entry.first);
    if (!entry.second.empty()) child->AddAttribute("value", entry.second);
    // Inserting ahead of the first child reverses the key order: entries a and b leave b, a, then
    // the older children.
    node->InsertChild(child, node->GetChildren());
  }
}

void CXmlDocumentHelper::RemoveAllChildren(wxXmlNode* node) {
  if (!node) return;
  while (wxXmlNode* c = node->GetChildren()) {
    // RemoveChild only unlinks; doing it before the destruction keeps the node from pointing at
    // freed memory and brings up the next child.
    node->RemoveChild(c);
    qvxml::DestroyTree(c);
  }
}

int CXmlDocumentHelper::CountAttributes(const wxXmlAttribute* first) {
  int n = 0;
  for (const wxXmlAttribute* a = first; a; a = a->GetNext()) ++n;
  return n;
}

wxXmlAttribute* CXmlDocumentHelper::FindAttribute(wxXmlAttribute* first, const String& name) {
  for (wxXmlAttribute* a = first; a; a = a->GetNext())
    if (a->GetName() == name) return a;
  return nullptr;
}
