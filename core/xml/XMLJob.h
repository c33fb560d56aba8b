// The framework's XML document for structured state: element and attribute
// operations, and whole lists stored as one element each in the Key<n> form.
//
// Key<n> element: attribute "Key%d" per entry, in list order; the value is the
// key's length in UTF-16 code units, one blank, the key, then the value. Value
// lists and flags are pairs whose key for entry i is "Key" and i.
#pragma once

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include "framework/String.h"

class XMLJob {
 public:
  // A document is read from a file or parsed from text, never guessed.
  struct FileSource {
    String path;
  };
  struct TextSource {
    String text;
  };

  // An empty document (no root).
  XMLJob();
  // Loads the file (encoding argument UTF-8); a missing or bad file leaves a
  // document without a root.
  explicit XMLJob(const FileSource& source);
  // Parses the text (an empty or bad text leaves a document without a root).
  explicit XMLJob(const TextSource& source);
  virtual ~XMLJob();
  XMLJob(const XMLJob&) = delete;
  XMLJob& operator=(const XMLJob&) = delete;

  wxXmlDocument& Document() { return *m_document; }
  wxXmlNode* GetRoot() const;
  bool HasRoot() const { return GetRoot() != nullptr; }
  // The document takes ownership of node.
  void SetRoot(wxXmlNode* node);
  wxXmlNode* CreateRoot(const String& name);
  bool Save(const String& fileName, int indentStep) const;
  bool SaveToStream(wxOutputStream& stream) const;

  // Elements. A null start node means the root. The search tests the start
  // node and the nodes after it on its level, then (recursive) the subtree of
  // each child element of the start node in turn.
  wxXmlNode* FindElement(const String& name, wxXmlNode* start, bool recursive) const;
  bool HasElement(wxXmlNode* start, const String& name) const;
  // First node of the chain (any kind) named name.
  static wxXmlNode* FindSiblingByName(wxXmlNode* first, const String& name);
  wxXmlNode* AddElement(wxXmlNode* parent, const String& name, const wxArrayString& names,
                        const wxArrayString& values);
  // True only when the element found is a direct child of start; it is then
  // removed from the document and destroyed.
  bool RemoveElement(const String& name, wxXmlNode* start);

  // Attributes.
  String GetAttribute(const String& name, const String& defaultValue, wxXmlNode* start) const;
  // An empty elementName addresses start itself. Only an existing attribute
  // is changed.
  bool SetAttribute(wxXmlNode* start, const String& elementName, const String& name, const String& value);
  bool RemoveAttribute(wxXmlNode* start, const String& elementName, const String& name);
  bool ReplaceAttributes(wxXmlNode* start, const String& elementName, const wxArrayString& names,
                         const wxArrayString& values);
  bool AddAttributes(const String& elementName, const wxArrayString& names, const wxArrayString& values);
  bool AddAttributesToNode(wxXmlNode* node, const wxArrayString& names, const wxArrayString& values);
  void ReadAttributes(const wxXmlNode* node, wxArrayString& names, wxArrayString& values) const;
  void ReadAttributeValues(const wxXmlNode* node, const wxArrayString& names, wxArrayString& values) const;
  void ReadChildAttributeValues(const wxArrayString& names, wxArrayString& values, wxXmlNode* start) const;
  void ReadList(const wxXmlNode* node, const String& name, wxArrayString& items) const;

  // List text: items joined by the two characters '\' 'n'; that pair inside
  // an item is written "&n;".
  static void SplitList(const String& text, wxArrayString& items);
  static void JoinList(const wxArrayString& items, String& text);

  // Key<n> lists.
  wxXmlNode* WriteKeyValues(wxXmlNode* parent, const String& elementName, const std::vector<StringPair>& pairs);
  void ReadKeyValues(wxXmlNode* start, const String& elementName, std::vector<StringPair>& pairs) const;
  wxXmlNode* WriteValues(wxXmlNode* parent, const String& elementName, const std::vector<String>& values);
  void ReadValues(wxXmlNode* start, const String& elementName, std::vector<String>& values) const;
  wxXmlNode* WriteValueArray(wxXmlNode* parent, const String& elementName, const wxArrayString& values);
  void ReadValueArray(wxXmlNode* start, const String& elementName, wxArrayString& values) const;
  wxXmlNode* WriteFlags(wxXmlNode* parent, const String& elementName, const std::vector<bool>& flags);
  void ReadFlags(wxXmlNode* start, const String& elementName, std::vector<bool>& flags) const;

  // One Key<n> attribute value and back. Every value the document stores,
  // this one too, holds only what XML can carry (qvxml::XmlLegalText).
  static String FormatKeyValue(const StringPair& pair);
  static StringPair ParseKeyValue(const String& text);
  // The same for `count` characters ending in a zero character.
  static StringPair ParseKeyValue(const wchar_t* chars, std::size_t count);

 private:
  wxXmlNode* ElementOrStart(wxXmlNode* start, const String& elementName) const;

  std::unique_ptr<wxXmlDocument> m_document;
  double m_dVersion = 1.0;
  String m_strName;
};

// Number texts.
String IntToWxString(int value);
// The decimal integer the text starts with (leading blanks and a sign
// allowed, the rest ignored); 0 when there is none or it does not fit 32 bits.
long WxStringToLong(const String& text);
// The same for a text ending in a zero character.
long WideToLong(const wchar_t* text);
String DoubleToWxString(double value);
// value: the number the text starts with (0 when none); true only when the
// whole text is that number.
bool WxStringToDouble(const String& text, double& value);
