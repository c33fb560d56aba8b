// Holders of one toolkit XML document loaded from a file or from text.
#pragma once

#include <memory>

#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include "framework/String.h"

class CXmlFile {
 public:
  CXmlFile() = default;
  CXmlFile(const CXmlFile&) = delete;
  CXmlFile& operator=(const CXmlFile&) = delete;

  // 0 when loaded, or when a document is already held (nothing loaded);
  // AP_ERROR_QV_XML_PARSE (logged) when the file does not load.
  int Load(const String& fileName);
  // 0 when loaded; -1 when a document is held or the text does not parse.
  // A text that names "utf-8" (lower case) within its first 50 characters and
  // holds nothing above U+00FF is taken as one byte per character; any other
  // text is encoded as UTF-8. Nothing is logged.
  int LoadFromText(const String& text);

  // Calls visitor with the first element named name, the root itself first
  // (null when none), and returns what it returns.
  template <class Visitor>
  auto Visit(const String& name, Visitor&& visitor) -> decltype(visitor(static_cast<wxXmlNode*>(nullptr))) {
    return visitor(FindSelfFirst(name));
  }

  wxXmlDocument* GetDocument() const { return m_document.get(); }

  // The bytes LoadFromText hands to the toolkit.
  static std::string TextToBytes(const String& text);

 private:
  wxXmlNode* FindSelfFirst(const String& name) const;

  std::unique_ptr<wxXmlDocument> m_document;
};

// Loads an XML file and hands it back re-serialised as text.
class CXmlFileText {
 public:
  CXmlFileText() = default;
  CXmlFileText(const CXmlFileText&) = delete;
  CXmlFileText& operator=(const CXmlFileText&) = delete;

  // True when the file loads and saves; text is set only then.
  bool LoadText(const String& fileName, String& text);

 private:
  std::unique_ptr<wxXmlDocument> m_document;
  std::unique_ptr<wxStringOutputStream> m_output;
};
