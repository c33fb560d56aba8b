#include "core/xml/XmlLoad.h"

#include <utility>
#include <vector>

#include <wx/log.h>

namespace qvxml {

namespace {

bool DeeperThan(const wxXmlNode* root, int limit) {
  std::vector<std::pair<const wxXmlNode*, int>> stack;
  if (root) stack.emplace_back(root, 1);
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (depth > limit) return true;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
      if (c->GetType() == wxXML_ELEMENT_NODE) stack.emplace_back(c, depth + 1);
  }
  return false;
}

}  // namespace

bool LoadDocument(wxXmlDocument& doc, wxInputStream& stream, const wxString& encoding) {
  if (!doc.Load(stream, encoding, wxXMLDOC_NONE)) return false;
  if (!DeeperThan(doc.GetRoot(), kMaxDocumentDepth)) return true;
  DestroyTree(doc.DetachDocumentNode());
  return false;
}

void DestroyTree(wxXmlNode* node) {
  std::vector<wxXmlNode*> pending;
  if (node) pending.push_back(node);
  while (!pending.empty()) {
    wxXmlNode* n = pending.back();
    pending.pop_back();
    for (wxXmlNode* c = n->GetChildren(); c; c = c->GetNext()) pending.push_back(c);
    n->SetChildren(nullptr);  // its children are destroyed from the list
    delete n;
  }
}

void LogLoadFailure(const char* func, const wchar_t* format, const String& fileName) {
  wxLogger(wxLOG_Error, __FILE__, __LINE__, func, wxLOG_COMPONENT)
      .Log(wxString(format), static_cast<const wxString&>(fileName));
}

}  // namespace qvxml
