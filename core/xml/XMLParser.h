// A small parser for XML text already held in memory as wide text.
//
// It reads an optional byte-order mark, one optional leading processing
// instruction, an optional document type declaration with its internal subset
// (skipped), and one root element with its attributes, child elements,
// comments (dropped) and text runs. A text run is the element's text as it
// stands, leading blanks and quote marks included; blanks alone between
// elements make no run, but blanks that are all of an element's content do.
// Entity references are decoded in attribute values only (when asked). The
// result is 0 or XML_PARSE_FAILED; there are no messages.
//
// Hostile input is bounded: nesting deeper than XMLParser::kMaxDepth fails,
// parsing and tree destruction use no recursion, and the declaration skip
// always moves forward.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/String.h"

constexpr std::int32_t XML_PARSE_OK = 0;
constexpr std::int32_t XML_PARSE_FAILED = static_cast<std::int32_t>(0x80000000u);

// The text being parsed; not owned. It ends at its first zero character.
class XMLInputStream {
 public:
  explicit XMLInputStream(const wchar_t* text);
  virtual ~XMLInputStream() = default;

  // The character at the position (0 up to the largest wide character), or -1
  // at or past the end; the position advances in both cases.
  long GetChar() {
    // Unsigned, so that no character reads as the end of the input.
    const long c =
        m_position < m_length ? static_cast<long>(static_cast<std::uint32_t>(m_text[m_position])) : -1;
    ++m_position;
    return c;
  }
  // Steps the position back by one.
  void UngetChar() {
    if (m_position > 0) --m_position;
  }
  // Moves the position to one read before.
  void Seek(std::size_t position) { m_position = position; }

  std::size_t Position() const { return m_position; }
  // The text and its length, for readers that scan a run at a time.
  const wchar_t* Text() const { return m_text; }
  std::size_t Length() const { return m_length; }

 private:
  const wchar_t* m_text;
  std::size_t m_position = 0;
  std::size_t m_length = 0;
};

enum XMLTokenType : std::int32_t {
  XML_TOKEN_TAG_START = 2,       // "<"
  XML_TOKEN_END_TAG_START = 3,   // "</"
  XML_TOKEN_SLASH = 4,           // "/"
  XML_TOKEN_TEXT = 5,            // a text run (made by the text reader)
  XML_TOKEN_TAG_END = 6,         // ">"
  XML_TOKEN_MARKUP_DECL = 8,     // "<!" and anything but '-', 'D', 'E', 'A'
  XML_TOKEN_COMMENT = 9,
  XML_TOKEN_PI = 10,             // processing instruction
  XML_TOKEN_DOCTYPE = 11,
  XML_TOKEN_SUBSET_START = 12,   // "["
  XML_TOKEN_SUBSET_END = 13,     // "]"
  XML_TOKEN_ELEMENT_DECL = 14,
  XML_TOKEN_ATTLIST_DECL = 15,
  XML_TOKEN_EQUALS = 16,
  XML_TOKEN_NAME = 19,           // empty when the character starts no token
  XML_TOKEN_QUOTED = 20,
  XML_TOKEN_NONE = 21,
  XML_TOKEN_END_OF_INPUT = 22,
  XML_TOKEN_MALFORMED = 23,      // a bad comment or processing instruction
};

struct XMLToken {
  std::int32_t type = XML_TOKEN_NONE;
  std::wstring text;
};

// An owned wide text that may be null.
class XMLText {
 public:
  const wchar_t* Get() const { return m_set ? m_text.c_str() : nullptr; }
  void Set(const wchar_t* text) {
    m_set = text != nullptr;
    m_text = text ? text : L"";
  }
  void Set(std::wstring&& text) {
    m_set = true;
    m_text = std::move(text);
  }
  bool Equals(const wchar_t* text) const { return m_set && text && m_text == text; }
  // The text's storage, for another text to reuse; this text is then unset.
  std::wstring Take() {
    m_set = false;
    return std::move(m_text);
  }

 private:
  std::wstring m_text;
  bool m_set = false;
};

class XMLAttribute {
 public:
  XMLAttribute() = default;
  XMLAttribute(const wchar_t* name, const wchar_t* value) {
    SetName(name);
    SetValue(value);
  }
  XMLAttribute(std::wstring&& name, std::wstring&& value) {
    m_name.Set(std::move(name));
    m_value.Set(std::move(value));
  }

  // Null when not set.
  const wchar_t* GetName() const { return m_name.Get(); }
  const wchar_t* GetValue() const { return m_value.Get(); }
  // True when the name is set and equals text exactly.
  bool NameIs(const wchar_t* text) const { return m_name.Equals(text); }
  void SetName(const wchar_t* name) { m_name.Set(name); }
  void SetValue(const wchar_t* value) { m_value.Set(value); }
  // The name's and the value's storage, for other texts to reuse.
  std::wstring TakeName() { return m_name.Take(); }
  std::wstring TakeValue() { return m_value.Take(); }

 private:
  XMLText m_name;
  XMLText m_value;
};

// One text run of an element.
class XMLContent {
 public:
  XMLContent() = default;
  explicit XMLContent(const std::wstring& text) : m_text(text) {}
  void SetText(const wchar_t* text) { m_text = text ? text : L""; }
  const wchar_t* GetText() const { return m_text.c_str(); }

 private:
  std::wstring m_text;
};

class XMLElement {
 public:
  XMLElement() = default;
  // Destroys the subtree and the rest of the sibling chain without recursion.
  ~XMLElement();
  XMLElement(const XMLElement&) = delete;
  XMLElement& operator=(const XMLElement&) = delete;

  // Null until set (a start tag that failed before its name).
  const wchar_t* GetName() const { return m_name.Get(); }
  bool NameIs(const wchar_t* text) const { return m_name.Equals(text); }
  void SetName(const wchar_t* name) { m_name.Set(name); }
  void SetName(std::wstring&& name) { m_name.Set(std::move(name)); }

  XMLElement* GetFirstChild() const { return m_firstChild.get(); }
  XMLElement* GetNextSibling() const { return m_nextSibling.get(); }
  XMLElement* GetParent() const { return m_parent; }

  // In document order; duplicates are kept.
  const std::vector<XMLAttribute>& GetAttributes() const { return m_attributes; }
  // The text runs in document order.
  const std::vector<XMLContent>& GetContents() const { return m_contents; }

  // The value of the first attribute whose name equals name (empty for a null
  // value); false and out untouched when there is none.
  bool GetAttribute(const wchar_t* name, String& out) const;
  bool GetAttribute(const String& name, String& out) const { return GetAttribute(name.wc_str(), out); }

  void AddAttribute(const wchar_t* name, const wchar_t* value) { m_attributes.emplace_back(name, value); }
  void AddAttribute(std::wstring&& name, std::wstring&& value) {
    m_attributes.emplace_back(std::move(name), std::move(value));
  }
  // No name and no attributes, as before a start tag is read into it. The
  // texts' storage is kept (up to kSpareTexts of them) for the next start
  // tag's texts, so that reading element after element allocates nothing
  // where the texts fit.
  void ClearStart();
  // Storage for a text: an empty string, with room where some was kept.
  std::wstring SpareText();
  void AddText(const std::wstring& text) { m_contents.emplace_back(text); }
  // Appends child at the end of the child list and makes this its parent.
  void AddChild(std::unique_ptr<XMLElement> child);

 private:
  XMLText m_name;
  std::vector<XMLAttribute> m_attributes;
  std::vector<XMLContent> m_contents;
  static constexpr std::size_t kSpareTexts = 64;
  std::vector<std::wstring> m_spare;
  std::unique_ptr<XMLElement> m_nextSibling;
  std::unique_ptr<XMLElement> m_firstChild;
  XMLElement* m_lastChild = nullptr;
  XMLElement* m_parent = nullptr;
};

class XMLParser {
 public:
  // Elements nested deeper than this make the parse fail.
  static constexpr std::size_t kMaxDepth = 256;

  XMLParser() = default;
  virtual ~XMLParser() = default;
  XMLParser(const XMLParser&) = delete;
  XMLParser& operator=(const XMLParser&) = delete;

  // Parses text (up to its first zero character). decode non-zero decodes the
  // five predefined entities in attribute values; kDecodeReferences decodes
  // character references ("&#65;", "&#x41;") as well, in the same single pass,
  // so that what a decoded reference or entity leaves is never decoded again.
  // A new parse replaces the tree of the previous one.
  static constexpr std::int32_t kDecodeReferences = 2;
  std::int32_t Parse(const wchar_t* text, std::int32_t decode);
  std::int32_t Parse(const String& text, std::int32_t decode) { return Parse(text.wc_str(), decode); }

  // Parses as Parse does, but keeps no tree: each element is handed to
  // `visit` as soon as its start tag is read (its name and attributes, no
  // children or text), with its depth (the root's is 0) and the names of its
  // open ancestors, the root first. Elements come in document order. A visit
  // that answers false ends the parse as failed. The memory it takes is that
  // of one element and the open ancestors' names, whatever the text's size.
  // `ended`, when given, is told the depth of each element that is complete
  // (its end tag read, or its start tag closed), in document order.
  using ElementVisitor =
      std::function<bool(const XMLElement& element, std::size_t depth, const std::vector<std::wstring>& ancestors)>;
  using EndVisitor = std::function<void(std::size_t depth)>;
  std::int32_t ParseStream(const wchar_t* text, std::int32_t decode, const ElementVisitor& visit,
                           const EndVisitor& ended = EndVisitor());

  // The root element, kept by the parser. After a failure it holds what was
  // complete before the failure; its name is null when its start tag failed.
  XMLElement* GetRoot() const { return m_root.get(); }

  // Single steps of the parse in progress; 0 or XML_PARSE_FAILED.
  std::int32_t ParseStartTag(XMLElement* element, bool& open);
  std::int32_t ParseEndTag();
  std::int32_t ParseAttribute(XMLElement* element);
  std::int32_t SkipElementDeclaration();

 private:
  void NextToken();
  // NextToken, passing over characters that start no token.
  void NextTokenForward();
  // A one-character token.
  void SetToken(std::int32_t type, long c);
  void ReadName(long first);
  void ReadComment();
  void ReadProcessingInstruction();
  void ReadText();
  // The text from the blanks ahead of the current token up to the next '<'.
  void ReadTextAsWritten();
  // The blanks the tokenizer passed over ahead of the current token.
  std::wstring BlanksAhead();
  std::int32_t Expect(std::int32_t type);
  std::int32_t ParseAttributes(XMLElement* element);
  void ParseDoctype();
  // The input's start up to its root: the byte-order mark, one processing
  // instruction and the document type declaration are passed over.
  void BeginInput(XMLInputStream& input, std::int32_t decode);
  std::int32_t ParseRoot();

  XMLToken m_token;
  // Where the current token's leading blanks begin, and its first character.
  std::size_t m_blankStart = 0;
  long m_tokenFirst = -1;
  std::unique_ptr<XMLElement> m_root;
  XMLInputStream* m_input = nullptr;
  std::int32_t m_decode = 0;
};

// Decodes &quot; &apos; &lt; &gt; and &amp; (case-sensitive), with
// references also decimal and hexadecimal character references of a Unicode
// scalar value other than 0; any other '&' stays as written. One pass, left
// to right.
std::wstring DecodeXmlEntities(const std::wstring& text, bool references = false);
