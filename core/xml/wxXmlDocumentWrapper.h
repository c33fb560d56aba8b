// One toolkit XML document together with the name of its file.
#pragma once

#include <memory>

#include <wx/xml/xml.h>

#include "core/xml/XmlHelper.h"
#include "framework/String.h"

class wxXmlDocumentWrapper {
 public:
  wxXmlDocumentWrapper() = default;
  wxXmlDocumentWrapper(const wxXmlDocumentWrapper&) = delete;
  wxXmlDocumentWrapper& operator=(const wxXmlDocumentWrapper&) = delete;

  // A new document (file encoding UTF-8) with an empty root named rootName;
  // false when one is held. Nothing is written to disk.
  bool Create(const String& fileName, const String& rootName);
  // Records fileName whatever follows; false when a document is held, the file
  // is missing or does not open, or does not parse (logged).
  bool Load(const String& fileName);
  // Saves to the recorded file name with indentation 2.
  bool Save();
  bool SaveAs(const String& fileName);

  // The element operations search below the root (the root never counts).
  bool ReadAttributes(const String& elementName, XmlAttributeMap& map);
  // Missing element: one is created as the root's first child.
  bool WriteAttributes(const String& elementName, const XmlAttributeMap& map);
  bool RemoveElement(const String& elementName);

  bool Close();
  bool IsLoaded() const { return m_document != nullptr; }
  wxXmlDocument* GetDocument() const { return m_document.get(); }
  const String& GetFileName() const { return m_fileName; }

 private:
  wxXmlNode* FindElement(const String& elementName) const;

  std::unique_ptr<wxXmlDocument> m_document;
  String m_fileName;
};
