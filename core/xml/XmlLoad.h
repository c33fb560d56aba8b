// Loading shared by the XML holders: one bound on nesting for every document
// they read, and the failure message.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/stream.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include "framework/String.h"

namespace qvxml {

// Documents nested deeper than this are refused: the toolkit saves and
// destroys trees by recursion, so a deep document would overflow the stack.
constexpr int kMaxDocumentDepth = 256;

// Loads stream into doc (no flags). The bytes are checked as they are read,
// before the toolkit sees any of them: a text that does not parse or nests
// elements deeper than kMaxDocumentDepth is refused (logged at the error
// level) and doc stays without a root.
bool LoadDocument(wxXmlDocument& doc, wxInputStream& stream, const wxString& encoding);

// Loads the file as LoadDocument loads a stream; the file is read whole
// through qvos::ReadWholeFile, so a FIFO, a device, a folder or a file over
// the size limit is refused like a text that does not parse (nothing logged).
bool LoadDocumentFile(wxXmlDocument& doc, const String& fileName);

// A document read without a tree: the start and end tags of its elements,
// as the tree loaders see them (no element an entity brings into the
// content; attribute values with their entities and references resolved).
class ElementEvents {
 public:
  virtual ~ElementEvents() = default;
  // The element's name and attributes (name, value, ..., then null) in the
  // parser's UTF-8; depth: the root's is 0.
  virtual void Start(const char* name, const char** attributes, std::size_t depth) = 0;
  virtual void End(std::size_t depth) = 0;
};

// Read the file as LoadDocumentFile loads it, and the text as a
// document's text is loaded (its UTF-8 as a stream), with every check and
// refusal of theirs; the elements go to events instead of a tree. False,
// having logged as they log, for a document they refuse; events may have
// seen part of it then.
bool ReadDocumentFile(const String& fileName, ElementEvents& events);
bool ReadDocumentText(const String& text, ElementEvents& events);

// The parser's UTF-8 decoded as the tree loaders decode it, into a buffer
// kept from call to call.
class Utf8Decoder {
 public:
  // The characters and their count, valid until the next call.
  const wchar_t* Decode(const char* utf8, std::size_t& count);

 private:
  wxMBConvUTF8 m_utf8;
  std::vector<wchar_t> m_wide;
  wxString m_fallback;
};

// The text without the characters an XML 1.0 document cannot carry: the C0
// controls but tab, line feed and carriage return, U+FFFE, U+FFFF and
// surrogate code points. Every text a job document stores goes through it, so
// that a saved document loads again.
wxString XmlLegalText(const wxString& text);

// Destroys node with its subtree without recursion; node must be detached.
void DestroyTree(wxXmlNode* node);

// Logs at the toolkit's error level, naming func in the log record;
// format holds one %s for the file name.
void LogLoadFailure(const char* func, const wchar_t* format, const String& fileName);

}  // namespace qvxml
