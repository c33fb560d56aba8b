/*
 * Holds at most one document with the file name it saves to. Create and Load fill only an empty
 * wrapper, building the document in a local and moving it in once complete, so a failure leaves
 * nothing held; Close empties it for another. The element operations change the tree in memory,
 * and only Save or SaveAs writes it out.
 */
#include "core/xml/wxXmlDocumentWrapper.h"

#include <wx/filename.h>

#include "core/xml/XmlLoad.h"

bool wxXmlDocumentWrapper::Create(const String& fileName, const String& rootName) {
  if (m_document) return false;
  auto doc = std::make_unique<wxXmlDocument>();
  doc->SetFileEncoding("UTF-8");
  doc->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, rootName));
  m_document = std::move(doc);
  m_fileName = fileName;
  return true;
}

bool wxXmlDocumentWrapper::Load(const String& fileName) {
  // Set before the checks, so a refused call still redirects Save: with a.xml held, loading b.xml
  // returns false, yet the next Save writes the held document to b.xml.
  m_fileName = fileName;
  if (m_document || !wxFileName::FileExists(fileName)) return false;
  auto doc = std::make_unique<wxXmlDocument>();
  if (!qvxml::LoadDocumentFile(*doc, fileName)) {
    qvxml::LogLoadFailure("wxXmlDocumentWrapper::Load", L"Cannot load resources from file '%s'.", fileName);
    return false;
  }
  m_document = std::move(doc);
  return true;
}

bool wxXmlDocumentWrapper::Save() {
  if (!m_document) return false;
  return m_document->Save(m_fileName, 2);
}

bool wxXmlDocumentWrapper::SaveAs(const String& fileName) {
  m_fileName = fileName;
  return Save();
}

wxXmlNode* wxXmlDocumentWrapper::FindElement(const String& elementName) const {
  if (!m_document) return nullptr;
  return CXmlDocumentHelper::FindChildElement(m_document->GetRoot(), elementName, true);
}

bool wxXmlDocumentWrapper::ReadAttributes(const String& elementName, XmlAttributeMap& map) {
  wxXmlNode* node = FindElement(elementName);
  if (!node) return false;
  CXmlDocumentHelper::GetAttributes(node, map);
  return true;
}

bool wxXmlDocumentWrapper::WriteAttributes(const String& elementName, const XmlAttributeMap& map) {
  wxXmlNode* root = m_document ? m_document->GetRoot() : nullptr;
  if (!root) return false;
  if (wxXmlNode* node = CXmlDocumentHelper::FindChildElement(root, elementName, true))
    return CXmlDocumentHelper::SetAttributes(node, map);
  auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, elementName);
  // Inserting before the current first child puts the node at the front; the root owns it from
  // here.
  root->InsertChild(node, root->GetChildren());
  return CXmlDocumentHelper::AddAttributes(node, map);
}

bool wxXmlDocumentWrapper::RemoveElement(const String& elementName) {
  wxXmlNode* node = FindElement(elementName);
  if (!node || !node->GetParent()) return false;
  bool removed = node->GetParent()->RemoveChild(node);
  // RemoveChild only detaches the node, so its subtree must be freed here.
  if (removed) qvxml::DestroyTree(node);
  return removed;
}

bool wxXmlDocumentWrapper::Close() {
  m_document.reset();
  return true;
}
