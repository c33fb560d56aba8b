#include "core/xml/XmlLoad.h"

#include <expat.h>

#include <string>
#include <vector>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

namespace qvxml {

namespace {

// Parses the bytes as they arrive and counts open elements, so that a document
// nested too deeply is refused before the toolkit builds (and later frees) a
// tree by recursion. The same parser library as the toolkit's, with the same
// treatment of encodings it does not know, so both agree on every document.
class DepthCheck {
 public:
  explicit DepthCheck(int limit) : m_parser(XML_ParserCreate(nullptr)), m_limit(limit) {
    if (!m_parser) return;
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &OnStart, &OnEnd);
    XML_SetUnknownEncodingHandler(m_parser, &OnUnknownEncoding, nullptr);
  }
  ~DepthCheck() {
    if (m_parser) XML_ParserFree(m_parser);
  }
  DepthCheck(const DepthCheck&) = delete;
  DepthCheck& operator=(const DepthCheck&) = delete;

  // False once the document is too deep or malformed; the reason is logged.
  bool Feed(const char* data, std::size_t size, bool last) {
    if (!m_parser) return false;
    if (XML_Parse(m_parser, data, static_cast<int>(size), last ? XML_TRUE : XML_FALSE) ==
        XML_STATUS_OK)
      return true;
    const unsigned long line = XML_GetCurrentLineNumber(m_parser);
    if (m_tooDeep) {
      wxLogError("XML document nested deeper than %d elements (line %lu).", m_limit, line);
    } else {
      wxLogError("XML parsing error: '%s' at line %lu.",
                 wxString::FromUTF8(XML_ErrorString(XML_GetErrorCode(m_parser))), line);
    }
    return false;
  }

 private:
  static void XMLCALL OnStart(void* data, const XML_Char*, const XML_Char**) {
    auto* self = static_cast<DepthCheck*>(data);
    if (++self->m_depth > self->m_limit) {
      self->m_tooDeep = true;
      XML_StopParser(self->m_parser, XML_FALSE);
    }
  }
  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    --static_cast<DepthCheck*>(data)->m_depth;
  }

  // Single-byte encodings through the toolkit's converters; others are refused.
  static int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    wxCSConv conv(wxString::FromUTF8(name));
    if (!conv.IsOk()) return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i) {
      const char in[2] = {static_cast<char>(i), '\0'};
      wchar_t out[4] = {0, 0, 0, 0};
      info->map[i] = conv.MB2WC(out, in, 2) == 1 ? static_cast<int>(out[0]) : -1;
    }
    info->map[0] = 0;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
  }

  XML_Parser m_parser;
  const int m_limit;
  int m_depth = 0;
  bool m_tooDeep = false;
};

// Reads the whole stream through the check; false (nothing kept) when the
// check refuses the document or the stream fails.
bool ReadChecked(wxInputStream& stream, std::string& bytes) {
  DepthCheck check(kMaxDocumentDepth);
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    stream.Read(chunk.data(), chunk.size());
    const std::size_t got = stream.LastRead();
    if (got == 0) {
      if (stream.GetLastError() != wxSTREAM_NO_ERROR && stream.GetLastError() != wxSTREAM_EOF)
        return false;
      return check.Feed(nullptr, 0, true);
    }
    if (!check.Feed(chunk.data(), got, false)) return false;
    bytes.append(chunk.data(), got);
  }
}

}  // namespace

bool LoadDocument(wxXmlDocument& doc, wxInputStream& stream, const wxString& encoding) {
  std::string bytes;
  if (!ReadChecked(stream, bytes)) return false;
  wxMemoryInputStream checked(bytes.data(), bytes.size());
  return doc.Load(checked, encoding, wxXMLDOC_NONE);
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
