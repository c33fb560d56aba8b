#include "core/xml/XmlLoad.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/strconv.h>

#include "platform/os/FileRead.h"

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
    XML_SetXmlDeclHandler(m_parser, &OnDeclaration);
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
  static void XMLCALL OnDeclaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
    auto* self = static_cast<DepthCheck*>(data);
    self->m_declared = true;
    self->m_otherEncoding = encoding && !wxString::FromUTF8(encoding).IsSameAs("UTF-8", false);
  }

  // Single-byte encodings through the toolkit's converters; others are refused.
 public:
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

 private:
  XML_Parser m_parser;
  const int m_limit;
  int m_depth = 0;
  bool m_tooDeep = false;
  bool m_declared = false;
  bool m_otherEncoding = false;

 public:
  // After the last Feed: whether the document declares an encoding other
  // than UTF-8.
  bool DeclaresOtherEncoding() const { return m_otherEncoding; }
};

// Whether the parser reads bytes as UTF-8 and hands them on unchanged: no
// other encoding declared and no sign of UTF-16 in the first two bytes.
bool IsUtf8Document(const std::string& bytes, const DepthCheck& check) {
  if (check.DeclaresOtherEncoding()) return false;
  if (bytes.size() < 2) return true;
  const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
  return !((b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE) || b0 == 0 || b1 == 0);
}

// Reads the whole stream through the check; false (nothing kept) when the
// check refuses the document or the stream fails. utf8: see IsUtf8Document.
// The check gets the bytes in pieces that double, as the parser scans an
// unfinished tag again from its start with every piece.
bool ReadChecked(wxInputStream& stream, std::string& bytes, bool& utf8) {
  DepthCheck check(kMaxDocumentDepth);
  std::vector<char> chunk(64 * 1024);
  std::size_t fed = 0;
  auto feed = [&](bool last) {
    const bool ok = check.Feed(bytes.data() + fed, bytes.size() - fed, last);
    fed = bytes.size();
    return ok;
  };
  for (;;) {
    stream.Read(chunk.data(), chunk.size());
    const std::size_t got = stream.LastRead();
    if (got == 0) {
      if (stream.GetLastError() != wxSTREAM_NO_ERROR && stream.GetLastError() != wxSTREAM_EOF) {
        feed(false);  // a fault in what was read is still reported
        return false;
      }
      if (!feed(true)) return false;
      utf8 = IsUtf8Document(bytes, check);
      return true;
    }
    bytes.append(chunk.data(), got);
    if (bytes.size() - fed >= std::max(fed, chunk.size()) && !feed(false)) return false;
  }
}

// Expat passes null for an absent identifier.
wxString Utf8(const char* text) { return text ? wxString::FromUTF8Unchecked(text) : wxString(); }

bool IsWhiteOnly(const std::string& text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

// Builds the tree the toolkit's loader builds (no flags: a piece of text the
// parser hands on that is only white space is dropped when it would start a
// text node), with the same nodes, texts and line numbers, but in linear
// time: the toolkit walks the attribute list for every attribute it adds,
// copies a text node's content for every piece of it, and feeds the parser
// 1024-byte chunks, which it scans again from the start of an unfinished
// tag for every chunk. A UTF-8 document is parsed in one piece, and a text
// is cut where those chunks would have cut it; any other is fed in the
// toolkit's chunks.
class TreeBuilder {
 public:
  TreeBuilder()
      : m_parser(XML_ParserCreate(nullptr)), m_root(new wxXmlNode(wxXML_DOCUMENT_NODE, wxEmptyString)) {
    m_node = m_root.get();
    if (!m_parser) return;
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(m_parser, &OnText);
    XML_SetCdataSectionHandler(m_parser, &OnCdataStart, &OnCdataEnd);
    XML_SetCommentHandler(m_parser, &OnComment);
    XML_SetProcessingInstructionHandler(m_parser, &OnInstruction);
    XML_SetDoctypeDeclHandler(m_parser, &OnDoctype, &OnDoctypeEnd);
    // Like the toolkit's: a default handler, so internal entities are not expanded.
    XML_SetDefaultHandler(m_parser, &OnDefault);
    XML_SetUnknownEncodingHandler(m_parser, &DepthCheck::OnUnknownEncoding, nullptr);
  }
  ~TreeBuilder() {
    if (m_parser) XML_ParserFree(m_parser);
    qvxml::DestroyTree(m_root.release());
  }
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  // On success hands the tree to doc.
  bool Build(const std::string& bytes, bool utf8, wxXmlDocument& doc) {
    if (!m_parser) return false;
    m_bytes = &bytes;
    m_whole = utf8;
    std::size_t at = 0;
    bool done = false;
    while (!done) {
      const std::size_t len = m_whole ? bytes.size() : std::min(kChunk, bytes.size() - at);
      done = m_whole || len < kChunk;
      if (XML_Parse(m_parser, bytes.data() + at, static_cast<int>(len), done ? XML_TRUE : XML_FALSE) !=
          XML_STATUS_OK) {
        wxLogError("XML parsing error: '%s' at line %lu.",
                   wxString::FromUTF8(XML_ErrorString(XML_GetErrorCode(m_parser))),
                   static_cast<unsigned long>(XML_GetCurrentLineNumber(m_parser)));
        return false;
      }
      at += len;
    }
    FlushText();
    if (!m_version.empty()) doc.SetVersion(m_version);
    if (!m_encoding.empty()) doc.SetFileEncoding(m_encoding);
    if (m_hasDoctype) doc.SetDoctype(m_doctype);
    doc.SetDocumentNode(m_root.release());
    return true;
  }

 private:
  static TreeBuilder& Self(void* data) { return *static_cast<TreeBuilder*>(data); }
  int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(m_parser)); }

  // Appends node as the last child of the open element.
  void Append(wxXmlNode* node, bool asText) {
    FlushText();
    m_node->InsertChildAfter(node, m_last);
    m_last = node;
    m_text = asText ? node : nullptr;
  }
  void FlushText() {
    if (!m_text || m_pending.empty()) return;
    m_text->SetContent(m_text->GetContent() + wxString::FromUTF8Unchecked(m_pending));
    m_pending.clear();
  }
  void EndText() {
    FlushText();
    m_text = nullptr;
  }

  // The parser's UTF-8 into out, decoded as the toolkit's loader decodes it,
  // through a buffer kept from call to call: one allocation per text where
  // the toolkit's conversion takes three.
  void Decode(wxString& out, const char* utf8) {
    const std::size_t len = std::strlen(utf8);
    if (m_wide.size() < len + 1) m_wide.resize(len + 1);
    const std::size_t n = len ? m_utf8.ToWChar(&m_wide[0], m_wide.size(), utf8, len) : 0;
    if (n == wxCONV_FAILED) {
      out = wxString::FromUTF8Unchecked(utf8);
      return;
    }
    wxString(m_wide.data(), n).swap(out);
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    TreeBuilder& b = Self(data);
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromUTF8Unchecked(name), wxEmptyString,
                               b.Line());
    wxXmlAttribute* tail = nullptr;
    for (const XML_Char** a = atts; *a; a += 2) {
      // The toolkit's strings have no move: the attribute's own are filled
      // in place (a list may hold millions).
      auto* attr = new wxXmlAttribute;
      b.Decode(const_cast<wxString&>(attr->GetName()), a[0]);
      b.Decode(const_cast<wxString&>(attr->GetValue()), a[1]);
      if (tail)
        tail->SetNext(attr);
      else
        node->SetAttributes(attr);
      tail = attr;
    }
    b.Append(node, false);
    b.m_node = node;
    b.m_last = nullptr;
  }
  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    TreeBuilder& b = Self(data);
    b.EndText();
    b.m_last = b.m_node;
    b.m_node = b.m_node->GetParent();
  }
  void TextPiece(const char* s, std::size_t len) {
    if (m_text) {
      m_pending.append(s, len);
      return;
    }
    std::string text(s, len);
    if (IsWhiteOnly(text)) return;
    Append(new wxXmlNode(wxXML_TEXT_NODE, wxS("text"), wxString::FromUTF8Unchecked(text), Line()), true);
  }
  // Where the parser, given the bytes up to edge (a chunk's end, not the
  // document's; pos < edge), ends the run of text from pos: before an
  // unfinished character, and before a closing "]" or "]]" that might start
  // "]]>".
  std::size_t PieceEnd(std::size_t pos, std::size_t edge) const {
    const std::string& b = *m_bytes;
    std::size_t cut = edge;
    while (cut > pos && (static_cast<unsigned char>(b[cut]) & 0xC0) == 0x80) --cut;
    if (cut == edge && b[edge - 1] == ']') cut = edge - 2 >= pos && b[edge - 2] == ']' ? edge - 2 : edge - 1;
    return cut;
  }
  static void XMLCALL OnText(void* data, const XML_Char* s, int len) {
    TreeBuilder& b = Self(data);
    const auto size = static_cast<std::size_t>(len);
    if (!b.m_text && b.m_whole) {
      // A run of characters as it stands in the bytes: the toolkit's chunks
      // would hand it on in pieces, and only the first piece that is not
      // all white space starts the text node.
      const XML_Index at = XML_GetCurrentByteIndex(b.m_parser);
      if (at >= 0 && XML_GetCurrentByteCount(b.m_parser) == len &&
          static_cast<std::size_t>(at) + size <= b.m_bytes->size() &&
          std::memcmp(b.m_bytes->data() + at, s, size) == 0) {
        const auto from = static_cast<std::size_t>(at), end = from + size;
        std::size_t pos = from;
        for (std::size_t edge = (pos / kChunk + 1) * kChunk; edge <= end; edge += kChunk) {
          const std::size_t cut = b.PieceEnd(pos, edge);
          if (cut > pos) b.TextPiece(s + (pos - from), cut - pos);
          pos = cut;
        }
        if (end > pos) b.TextPiece(s + (pos - from), end - pos);
        return;
      }
    }
    b.TextPiece(s, size);
  }
  static void XMLCALL OnCdataStart(void* data) {
    TreeBuilder& b = Self(data);
    b.Append(new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxS("cdata"), wxEmptyString, b.Line()), true);
  }
  static void XMLCALL OnCdataEnd(void* data) { Self(data).EndText(); }
  static void XMLCALL OnComment(void* data, const XML_Char* text) {
    TreeBuilder& b = Self(data);
    b.Append(new wxXmlNode(wxXML_COMMENT_NODE, wxS("comment"), wxString::FromUTF8Unchecked(text), b.Line()),
             false);
  }
  static void XMLCALL OnInstruction(void* data, const XML_Char* target, const XML_Char* text) {
    TreeBuilder& b = Self(data);
    b.Append(new wxXmlNode(wxXML_PI_NODE, wxString::FromUTF8Unchecked(target), wxString::FromUTF8Unchecked(text),
                           b.Line()),
             false);
  }
  static void XMLCALL OnDoctype(void* data, const XML_Char* name, const XML_Char* sysid, const XML_Char* pubid,
                                int) {
    TreeBuilder& b = Self(data);
    b.m_doctype = wxXmlDoctype(Utf8(name), Utf8(sysid), Utf8(pubid));
    b.m_hasDoctype = true;
  }
  static void XMLCALL OnDoctypeEnd(void*) {}
  // The declaration's version and encoding, read as the toolkit reads them.
  static void XMLCALL OnDefault(void* data, const XML_Char* s, int len) {
    if (len <= 6 || std::memcmp(s, "<?xml ", 6) != 0) return;
    TreeBuilder& b = Self(data);
    const wxString decl = wxString::FromUTF8Unchecked(s, static_cast<std::size_t>(len));
    int pos = decl.Find(wxS("encoding="));
    if (pos != wxNOT_FOUND) b.m_encoding = decl.Mid(pos + 10).BeforeFirst(decl[static_cast<std::size_t>(pos) + 9]);
    pos = decl.Find(wxS("version="));
    if (pos != wxNOT_FOUND) b.m_version = decl.Mid(pos + 9).BeforeFirst(decl[static_cast<std::size_t>(pos) + 8]);
  }

  static constexpr std::size_t kChunk = 1024;  // the toolkit's

  XML_Parser m_parser;
  const std::string* m_bytes = nullptr;
  bool m_whole = false;  // one piece, see above
  std::unique_ptr<wxXmlNode> m_root;
  wxXmlNode* m_node = nullptr;  // the open element
  wxXmlNode* m_last = nullptr;  // its last child
  wxXmlNode* m_text = nullptr;  // its last child while that takes more text
  std::string m_pending;        // text for m_text not yet added to it
  wxMBConvUTF8 m_utf8;
  std::vector<wchar_t> m_wide;  // Decode's buffer
  wxString m_version;
  wxString m_encoding = wxS("UTF-8");
  wxXmlDoctype m_doctype;
  bool m_hasDoctype = false;
};

// The tree builder's parse without the tree: the same parser settings (a
// default handler, so that an entity in the content is not expanded; the
// same unknown encodings), the elements handed on. Without a document type
// declaration no entity but the predefined ones exists, so that the depth
// check's parse (which expands entities in the content) would see the same
// elements and fail where this one fails: a pass told to check counts the
// depth itself and is the only one, and stops at a declaration, for the
// check's own parse to run first.
class EventPass {
 public:
  EventPass(ElementEvents& events, bool check) : m_parser(XML_ParserCreate(nullptr)), m_events(events), m_check(check) {
    if (!m_parser) return;
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &OnStart, &OnEnd);
    XML_SetDefaultHandler(m_parser, &OnDefault);
    XML_SetUnknownEncodingHandler(m_parser, &DepthCheck::OnUnknownEncoding, nullptr);
    if (check) XML_SetStartDoctypeDeclHandler(m_parser, &OnDoctype);
  }
  ~EventPass() {
    if (m_parser) XML_ParserFree(m_parser);
  }
  EventPass(const EventPass&) = delete;
  EventPass& operator=(const EventPass&) = delete;

  enum Result { kRead, kRefused, kDeclared };
  Result Run(const std::string& bytes) {
    if (!m_parser) return kRefused;
    return Finish(XML_Parse(m_parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE));
  }
  // Room for `size` bytes in the parser's own buffer (null when there is
  // none), for Parse to parse the first `count` of them as the whole text.
  char* Buffer(std::size_t size) {
    if (!m_parser || size > static_cast<std::size_t>(INT_MAX)) return nullptr;
    return static_cast<char*>(XML_GetBuffer(m_parser, static_cast<int>(size)));
  }
  Result Parse(std::size_t count) { return Finish(XML_ParseBuffer(m_parser, static_cast<int>(count), XML_TRUE)); }

 private:
  Result Finish(XML_Status status) {
    if (status == XML_STATUS_OK) return kRead;
    if (m_declared) return kDeclared;
    const unsigned long line = XML_GetCurrentLineNumber(m_parser);
    if (m_tooDeep)
      wxLogError("XML document nested deeper than %d elements (line %lu).", kMaxDocumentDepth, line);
    else
      wxLogError("XML parsing error: '%s' at line %lu.",
                 wxString::FromUTF8(XML_ErrorString(XML_GetErrorCode(m_parser))), line);
    return kRefused;
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    auto* self = static_cast<EventPass*>(data);
    if (self->m_check && self->m_depth >= static_cast<std::size_t>(kMaxDocumentDepth)) {
      self->m_tooDeep = true;
      XML_StopParser(self->m_parser, XML_FALSE);
      return;
    }
    self->m_events.Start(name, atts, self->m_depth++);
  }
  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto* self = static_cast<EventPass*>(data);
    self->m_events.End(--self->m_depth);
  }
  static void XMLCALL OnDefault(void*, const XML_Char*, int) {}
  static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* self = static_cast<EventPass*>(data);
    self->m_declared = true;
    XML_StopParser(self->m_parser, XML_FALSE);
  }

  XML_Parser m_parser;
  ElementEvents& m_events;
  const bool m_check;
  std::size_t m_depth = 0;
  bool m_tooDeep = false;
  bool m_declared = false;
};

// After a pass that met a declaration: the check's parse, then the pass.
bool ReadDeclared(const std::string& bytes, ElementEvents& events) {
  DepthCheck check(kMaxDocumentDepth);
  if (!check.Feed(bytes.data(), bytes.size(), true)) return false;
  return EventPass(events, false).Run(bytes) == EventPass::kRead;
}

// The bytes read as the tree loaders read them, through the events.
bool ReadEvents(const std::string& bytes, ElementEvents& events) {
  const EventPass::Result result = EventPass(events, true).Run(bytes);
  return result == EventPass::kDeclared ? ReadDeclared(bytes, events) : result == EventPass::kRead;
}

}  // namespace

const wchar_t* Utf8Decoder::Decode(const char* utf8, std::size_t& count) {
  const std::size_t len = std::strlen(utf8);
  if (m_wide.size() < len + 1) m_wide.resize(len + 1);
  const std::size_t n = len ? m_utf8.ToWChar(&m_wide[0], m_wide.size(), utf8, len) : 0;
  if (n == wxCONV_FAILED) {
    m_fallback = wxString::FromUTF8Unchecked(utf8);
    count = m_fallback.length();
    return m_fallback.wc_str();
  }
  m_wide[n] = L'\0';
  count = n;
  return m_wide.data();
}

bool ReadDocumentFile(const String& fileName, ElementEvents& events) {
  const wxScopedCharBuffer name = fileName.fn_str();
  if (!name.data() || !*name.data()) return false;
  // The file is read into the parser's own buffer, which the parser would
  // otherwise fill with a copy of the bytes; only a file that grows while it
  // is read goes through a string.
  EventPass pass(events, true);
  std::string grown;
  char* first = nullptr;
  std::size_t count = 0;
  const qvos::FileReadResult read = qvos::ReadWholeFile(
      std::string(name.data()), qvos::kLimitInForce,
      [&](std::size_t size, std::size_t kept) -> char* {
        if (!first && grown.empty()) return first = pass.Buffer(size);
        if (grown.empty()) grown.assign(first, kept);
        grown.resize(size);
        return &grown[0];
      },
      count);
  if (read != qvos::FileReadResult::kOk) return false;
  if (!grown.empty()) {
    grown.resize(count);
    return ReadEvents(grown, events);
  }
  const EventPass::Result result = pass.Parse(count);
  if (result != EventPass::kDeclared) return result == EventPass::kRead;
  // A declaration: the bytes are needed again, for the check's parse first.
  std::string bytes;
  return qvos::ReadWholeFile(fileName, bytes) == qvos::FileReadResult::kOk && ReadDeclared(bytes, events);
}

bool ReadDocumentText(const String& text, ElementEvents& events) {
  if (text.empty()) return false;
  // The bytes a stream of the text gives (its UTF-8).
  wxStringInputStream stream(text);
  std::string bytes;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    stream.Read(chunk.data(), chunk.size());
    const std::size_t got = stream.LastRead();
    if (got == 0) break;
    bytes.append(chunk.data(), got);
  }
  if (stream.GetLastError() != wxSTREAM_NO_ERROR && stream.GetLastError() != wxSTREAM_EOF) return false;
  return ReadEvents(bytes, events);
}

bool LoadDocument(wxXmlDocument& doc, wxInputStream& stream, const wxString&) {
  std::string bytes;
  bool utf8 = false;
  if (!ReadChecked(stream, bytes, utf8)) return false;
  TreeBuilder builder;
  return builder.Build(bytes, utf8, doc);
}

wxString XmlLegalText(const wxString& text) {
  auto legal = [](wxUint32 u) {
    if (u < 0x20) return u == 0x9 || u == 0xA || u == 0xD;
    return !(u >= 0xD800 && u < 0xE000) && u != 0xFFFE && u != 0xFFFF && u <= 0x10FFFF;
  };
  bool clean = true;
  for (wxUniChar c : text)
    if (!legal(c.GetValue())) {
      clean = false;
      break;
    }
  if (clean) return text;
  wxString out;
  out.reserve(text.length());
  for (wxUniChar c : text)
    if (legal(c.GetValue())) out += c;
  return out;
}

bool LoadDocumentFile(wxXmlDocument& doc, const String& fileName) {
  std::string bytes;
  if (qvos::ReadWholeFile(fileName, bytes) != qvos::FileReadResult::kOk) return false;
  DepthCheck check(kMaxDocumentDepth);
  if (!check.Feed(bytes.data(), bytes.size(), true)) return false;
  const bool utf8 = IsUtf8Document(bytes, check);
  TreeBuilder builder;
  return builder.Build(bytes, utf8, doc);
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
