// Loading shared by the XML holders: one bound on nesting for every document
// they read, and the failure message.
#pragma once

#include <wx/stream.h>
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
