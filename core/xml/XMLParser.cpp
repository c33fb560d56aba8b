/*
 * Reads XML from wide text in two layers: a tokenizer that keeps one current token, and a grammar
 * that consumes it. Parse builds a tree of elements, while ParseStream runs the same grammar over
 * one reused element and reports to visitors. Both start with BeginInput, which loads the first
 * token and passes over the prolog. Each grammar step expects its first token already in m_token
 * and leaves the following one there. Element content is tokenized as if it were markup, so text
 * is recovered by going back to the position where the token's leading blanks began.
 */
#include "core/xml/XMLParser.h"

#include <cwchar>
#include <utility>

namespace {

bool IsBlank(long c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }

// Letters and digits of the C locale; nothing above 255 counts.
bool IsAlnum(long c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// Digits and '*' may start a name, while characters outside ASCII may not; those end up as the
// empty name token in NextToken.
bool IsNameStart(long c) { return IsAlnum(c) || c == L'*' || c == L':' || c == L'_'; }

bool IsNameChar(long c) {
  return IsAlnum(c) || c == L'*' || c == L'-' || c == L'.' || c == L':' || c == L'^' || c == L'_';
}

// The classes of the characters below 128 (none above counts), looked up once
// per character by the loops that scan blanks and names.
enum : unsigned char { kBlankClass = 1, kNameCharClass = 2 };
// One byte per character with a bit for each class, so a scan needs one lookup where the functions
// above need several comparisons.
struct CharClasses {
  unsigned char of[128] = {};
  CharClasses() {
    for (long c = 0; c < 128; ++c)
      of[c] = static_cast<unsigned char>((IsBlank(c) ? kBlankClass : 0) | (IsNameChar(c) ? kNameCharClass : 0));
  }
};
// Filled during static initialization, which has to be over before anything is parsed.
const CharClasses kClasses;

// The position of the first character at or after `from` (before `length`)
// that is not of class `cls`, or `length`.
std::size_t SkipClass(const wchar_t* text, std::size_t from, std::size_t length, unsigned char cls) {
  const unsigned char* const of = kClasses.of;
  std::size_t p = from;
  while (p < length) {
    // The unsigned cast makes a negative wchar_t large, so the test against 128 also protects the
    // table from a negative index.
    const std::uint32_t c = static_cast<std::uint32_t>(text[p]);
    if (c >= 128 || !(of[c] & cls)) break;
    ++p;
  }
  return p;
}

// Only word is raised to upper case, so keyword has to be given in capitals.
bool EqualsNoCase(const std::wstring& word, const wchar_t* keyword) {
  std::size_t n = std::wcslen(keyword);
  if (word.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    wchar_t c = word[i];
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (c != keyword[i]) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- input

XMLInputStream::XMLInputStream(const wchar_t* text) : m_text(text) {
  // A null text counts as empty. Otherwise the input ends at the first zero character.
  m_length = text ? std::wcslen(text) : 0;
}


// ---------------------------------------------------------------- tree

XMLElement::~XMLElement() {
  // Each element owns its first child and its next sibling, so plain destruction would nest one
  // call per level and per sibling. The list takes over this ownership, and thousands of siblings
  // are freed in a loop without using up the stack.
  std::vector<std::unique_ptr<XMLElement>> pending;
  if (m_firstChild) pending.push_back(std::move(m_firstChild));
  if (m_nextSibling) pending.push_back(std::move(m_nextSibling));
  while (!pending.empty()) {
    std::unique_ptr<XMLElement> e = std::move(pending.back());
    pending.pop_back();
    if (e->m_firstChild) pending.push_back(std::move(e->m_firstChild));
    if (e->m_nextSibling) pending.push_back(std::move(e->m_nextSibling));
    // e now owns no elements, so its destruction does not descend.
  }
}

// The first attribute with the name wins, and a null value reads as empty text. If nothing
// matches, out is left as it was.
bool XMLElement::GetAttribute(const wchar_t* name, String& out) const {
  for (const XMLAttribute& a : m_attributes) {
    if (a.NameIs(name)) {
      const wchar_t* v = a.GetValue();
      out = String(wxString(v ? v : L""));
      return true;
    }
  }
  return false;
}

// Empties name and attributes for the next start tag, but keeps their strings so that their
// storage can be used again through SpareText. The number kept is bounded by kSpareTexts; the rest
// is freed.
void XMLElement::ClearStart() {
  if (m_spare.size() < kSpareTexts)
    m_spare.push_back(m_name.Take());
  else
    m_name.Set(nullptr);
  for (XMLAttribute& a : m_attributes) {
    // Room for two is required because a name and its value are put away together.
    if (m_spare.size() + 2 > kSpareTexts) break;
    m_spare.push_back(a.TakeName());
    m_spare.push_back(a.TakeValue());
  }
  m_attributes.clear();
}

std::wstring XMLElement::SpareText() {
  if (m_spare.empty()) return std::wstring();
  std::wstring text = std::move(m_spare.back());
  m_spare.pop_back();
  // Removes the old characters; the capacity, which is the reason for keeping the string, remains.
  text.clear();
  return text;
}

void XMLElement::AddChild(std::unique_ptr<XMLElement> child) {
  if (!child) return;
  child->m_parent = this;
  // Taken before the move, which leaves child empty. The parent owns the first child and each
  // child owns the next one; m_lastChild only points at the end, so that appending needs no walk.
  XMLElement* raw = child.get();
  if (m_lastChild)
    m_lastChild->m_nextSibling = std::move(child);
  else
    m_firstChild = std::move(child);
  m_lastChild = raw;
}

namespace {

// The character reference at text[i] ('&'): its length and scalar value.
bool CharacterReference(const std::wstring& text, std::size_t i, std::size_t& length, wchar_t& ch) {
  const std::size_t n = text.size();
  // At least one character has to follow "&#", which makes the read of text[j] below valid.
  if (i + 2 >= n || text[i + 1] != L'#') return false;
  std::size_t j = i + 2;
  const bool hex = text[j] == L'x' || text[j] == L'X';
  if (hex) ++j;
  unsigned long code = 0;
  std::size_t digits = 0;
  // Eight digits at most keep the code within 32 bits even in hex. With a ninth digit the ';' is
  // not where it is expected, and the reference is refused.
  for (; j < n && digits < 8; ++j, ++digits) {
    const wchar_t c = text[j];
    int d = -1;
    if (c >= L'0' && c <= L'9') d = c - L'0';
    else if (hex && c >= L'a' && c <= L'f') d = c - L'a' + 10;
    else if (hex && c >= L'A' && c <= L'F') d = c - L'A' + 10;
    if (d < 0) break;
    code = code * (hex ? 16 : 10) + static_cast<unsigned long>(d);
  }
  // Zero, surrogates and codes above 0x10FFFF name no character that XML text may hold, so such a
  // reference is refused and its text remains.
  if (digits == 0 || j >= n || text[j] != L';' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return false;
  // For "&#65;" at i = 0, j stops at 4, so the length is 5 and the character is 'A'.
  length = j - i + 1;
  ch = static_cast<wchar_t>(code);
  return true;
}

}  // namespace

// Works in one pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;" and
// not "<". Numeric references are decoded only when references is true.
std::wstring DecodeXmlEntities(const std::wstring& text, bool references) {
  static const struct {
    const wchar_t* name;  // what follows the '&'
    std::size_t length;
    wchar_t ch;
  } kEntities[] = {{L"quot;", 5, L'"'}, {L"apos;", 5, L'\''}, {L"lt;", 3, L'<'},
                   {L"gt;", 3, L'>'},   {L"amp;", 4, L'&'}};
  std::wstring out;
  // Enough for the whole result, since each replacement is a single character and shorter than
  // what it replaces.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // The run up to the next '&' as it stands.
    const std::size_t amp = text.find(L'&', i);
    if (amp == std::wstring::npos) {
      out.append(text, i, std::wstring::npos);
      break;
    }
    out.append(text, i, amp - i);
    i = amp;
    bool decoded = false;
    for (const auto& e : kEntities) {
      if (text.compare(i + 1, e.length, e.name) == 0) {
        out += e.ch;
        // The stored length leaves out the '&', hence the 1: "&lt;" advances by 3 + 1 = 4.
        i += e.length + 1;
        decoded = true;
        break;
      }
    }
    if (decoded) continue;
    std::size_t length = 0;
    wchar_t ch = 0;
    if (references && CharacterReference(text, i, length, ch)) {
      out += ch;
      i += length;
      continue;
    }
    // An unknown or broken reference is kept: the '&' is copied here, and the rest follows with
    // the next run.
    out += L'&';
    ++i;
  }
  return out;
}

// ---------------------------------------------------------------- tokenizer

void XMLParser::NextToken() {
  // XML_TOKEN_NONE remains the type when "<!" is followed by something that is not recognized.
  m_token.type = XML_TOKEN_NONE;
  m_token.text.clear();
  // Kept for BlanksAhead and ReadTextAsWritten, which need the blanks that are skipped here. The
  // next call overwrites it.
  m_blankStart = m_input->Position();
  const wchar_t* const text = m_input->Text();
  const std::size_t length = m_input->Length();
  // Blanks ahead of the token are passed over.
  m_input->Seek(SkipClass(text, m_blankStart, length, kBlankClass));
  long c = m_input->GetChar();
  m_tokenFirst = c;
  if (c == -1) {
    m_token.type = XML_TOKEN_END_OF_INPUT;
    return;
  }
  if (c == L'"' || c == L'\'') {
    // Up to the closing quote, or past the end when there is none.
    m_token.type = XML_TOKEN_QUOTED;
    const std::size_t start = m_input->Position();
    const wchar_t* close = std::wmemchr(text + start, static_cast<wchar_t>(c), length - start);
    const std::size_t end = close ? static_cast<std::size_t>(close - text) : length;
    m_token.text.assign(text + start, end - start);
    m_input->Seek(end + 1);
    return;
  }
  if (IsNameStart(c)) {
    ReadName(c);
    return;
  }
  switch (c) {
    case L'<': {
      long d = m_input->GetChar();
      if (d == L'/') {
        m_token.type = XML_TOKEN_END_TAG_START;
        m_token.text = L"</";
      } else if (d == L'!') {
        long e = m_input->GetChar();
        if (e == L'-') {
          if (m_input->GetChar() == L'-') ReadComment();
          // else: "<!-" and one more character give no token.
        } else if (e == L'D' || e == L'E' || e == L'A') {
          // Puts the first letter back so that the loop reads it as part of the word.
          m_input->UngetChar();
          std::wstring word;
          for (long w = m_input->GetChar(); w != -1 && w != L' '; w = m_input->GetChar())
            word += static_cast<wchar_t>(w);
          if (EqualsNoCase(word, L"DOCTYPE"))
            m_token.type = XML_TOKEN_DOCTYPE;
          else if (EqualsNoCase(word, L"ELEMENT"))
            m_token.type = XML_TOKEN_ELEMENT_DECL;
          else if (EqualsNoCase(word, L"ATTLIST"))
            m_token.type = XML_TOKEN_ATTLIST_DECL;
          if (m_token.type != XML_TOKEN_NONE) m_token.text = word;
        } else {
          // This covers "<![", so a CDATA section gets no token of its own; inside an element it
          // ends up as text, markers included.
          m_token.type = XML_TOKEN_MARKUP_DECL;
        }
      } else if (d == L'?') {
        ReadProcessingInstruction();
      } else {
        // The character after '<' belongs to the next token, normally the tag's name.
        m_input->UngetChar();
        SetToken(XML_TOKEN_TAG_START, L'<');
      }
      return;
    }
    case L'/':
      return SetToken(XML_TOKEN_SLASH, c);
    case L'=':
      return SetToken(XML_TOKEN_EQUALS, c);
    case L'>':
      return SetToken(XML_TOKEN_TAG_END, c);
    case L'[':
      return SetToken(XML_TOKEN_SUBSET_START, c);
    case L']':
      return SetToken(XML_TOKEN_SUBSET_END, c);
    default:
      // Starts no token: an empty name, and the character stays unread.
      m_input->UngetChar();
      // Calling NextToken again would return the same empty name, so a loop that has to advance
      // must use NextTokenForward.
      m_token.type = XML_TOKEN_NAME;
      return;
  }
}

void XMLParser::SetToken(std::int32_t type, long c) {
  m_token.type = type;
  m_token.text.assign(1, static_cast<wchar_t>(c));
}

// Drops characters that start no token, such as the '(' in an element declaration. This gives the
// doctype skip its progress.
void XMLParser::NextTokenForward() {
  NextToken();
  while (m_token.type == XML_TOKEN_NAME && m_token.text.empty()) {
    m_input->GetChar();
    NextToken();
  }
}

void XMLParser::ReadName(long) {
  m_token.type = XML_TOKEN_NAME;
  // first is the character just before the position.
  const std::size_t start = m_input->Position() - 1;
  const std::size_t end = SkipClass(m_input->Text(), start + 1, m_input->Length(), kNameCharClass);
  m_token.text.assign(m_input->Text() + start, end - start);
  m_input->Seek(end);
}

// Two hyphens must be followed directly by '>', so "<!--a--->" is malformed. A '<' met by the loop
// or the end of the input also ends the scan as malformed, and the grammar then fails.
void XMLParser::ReadComment() {
  for (;;) {
    long c = m_input->GetChar();
    if (c == L'-') {
      long d = m_input->GetChar();
      if (d == L'-') {
        m_token.type = m_input->GetChar() == L'>' ? XML_TOKEN_COMMENT : XML_TOKEN_MALFORMED;
        return;
      }
      // The character after a single '-' belongs to the comment whatever it is.
      continue;
    }
    if (c == L'<' || c == -1) {
      m_token.type = XML_TOKEN_MALFORMED;
      return;
    }
  }
}

// Collects what stands between "<?" and "?>". A '?' has to be followed at once by '>'; otherwise
// the token is malformed and its text is dropped.
void XMLParser::ReadProcessingInstruction() {
  for (;;) {
    long c = m_input->GetChar();
    if (c == L'?') {
      m_token.type = m_input->GetChar() == L'>' ? XML_TOKEN_PI : XML_TOKEN_MALFORMED;
      if (m_token.type != XML_TOKEN_PI) m_token.text.clear();
      return;
    }
    if (c == L'<' || c == -1) {
      m_token.type = XML_TOKEN_MALFORMED;
      m_token.text.clear();
      return;
    }
    m_token.text += static_cast<wchar_t>(c);
  }
}

void XMLParser::ReadText() {
  // The run up to the next '<' follows what the token holds; there is none
  // when the input ends first.
  const wchar_t* const text = m_input->Text();
  const std::size_t length = m_input->Length();
  const std::size_t start = m_input->Position();
  const wchar_t* open = start < length ? std::wmemchr(text + start, L'<', length - start) : nullptr;
  if (!open) {
    m_token.type = XML_TOKEN_END_OF_INPUT;
    m_token.text.clear();
    m_input->Seek((start < length ? length : start) + 1);
    return;
  }
  const std::size_t end = static_cast<std::size_t>(open - text);
  m_token.text.append(text + start, end - start);
  m_token.type = XML_TOKEN_TEXT;
  // The '<' stays unread, so the next NextToken starts with the tag.
  m_input->Seek(end);
}

// Valid only while the token that followed the blanks is current, because NextToken moves
// m_blankStart.
std::wstring XMLParser::BlanksAhead() {
  const std::size_t length = m_input->Length();
  if (m_blankStart >= length) return std::wstring();
  const std::size_t end = SkipClass(m_input->Text(), m_blankStart, length, kBlankClass);
  return std::wstring(m_input->Text() + m_blankStart, end - m_blankStart);
}

void XMLParser::ReadTextAsWritten() {
  // The current token was cut out of text as if it were markup, losing blanks and quotes, so the
  // raw characters are read again. For content such as  "a" = b  the whole run comes back, quotes
  // and outer blanks included.
  const std::size_t end = m_input->Position();
  const std::size_t length = m_input->Length();
  m_token.text.clear();
  // A token that begins with '<' (a declaration, a processing instruction,
  // a broken comment) is text as it stands here, and the run goes past it.
  if (m_tokenFirst == L'<' && m_blankStart < end) {
    if (m_blankStart >= length) {
      m_input->Seek(m_blankStart + 1);
    } else {
      const std::size_t stop = end < length ? end : length;
      // Going back before this '<' would make ReadText stop on it at once and bring no progress,
      // so the token's characters are copied first. From "<![CDATA[x]]>" this takes "<![", and
      // ReadText adds the rest.
      m_token.text.assign(m_input->Text() + m_blankStart, stop - m_blankStart);
      m_input->Seek(end <= length ? end : length + 1);
    }
  } else {
    m_input->Seek(m_blankStart);
  }
  ReadText();
}

// ---------------------------------------------------------------- grammar

std::int32_t XMLParser::Expect(std::int32_t type) {
  // On a mismatch the token stays current. On success it is replaced, so a caller that needs its
  // text must take it beforehand.
  if (m_token.type != type) return XML_PARSE_FAILED;
  NextToken();
  return XML_PARSE_OK;
}

std::int32_t XMLParser::ParseAttribute(XMLElement* element) {
  if (!m_input || !element) return XML_PARSE_FAILED;
  // The next token replaces the text, so it is taken, not copied.
  // The next token replaces the text, so it is taken, not copied; the token
  // gets storage the element kept.
  std::wstring name = std::move(m_token.text);
  m_token.text = element->SpareText();
  NextToken();
  if (m_token.type != XML_TOKEN_EQUALS) return XML_PARSE_FAILED;
  NextToken();
  std::wstring value;
  // Most of the work is saved when there is no '&': the value is then moved out of the token
  // without a scan for entities.
  if (m_decode && m_token.text.find(L'&') != std::wstring::npos) {
    value = DecodeXmlEntities(m_token.text, m_decode == kDecodeReferences);
  } else {
    value = std::move(m_token.text);
    m_token.text = element->SpareText();
  }
  NextToken();
  element->AddAttribute(std::move(name), std::move(value));
  return XML_PARSE_OK;
}

std::int32_t XMLParser::ParseAttributes(XMLElement* element) {
  // The end of the input cannot keep this loop running, because ParseAttribute fails when no '='
  // follows.
  while (m_token.type != XML_TOKEN_TAG_END && m_token.type != XML_TOKEN_SLASH)
    if (ParseAttribute(element) != XML_PARSE_OK) return XML_PARSE_FAILED;
  return XML_PARSE_OK;
}

std::int32_t XMLParser::ParseStartTag(XMLElement* element, bool& open) {
  if (!m_input || !element) return XML_PARSE_FAILED;
  if (Expect(XML_TOKEN_TAG_START) != XML_PARSE_OK) return XML_PARSE_FAILED;
  if (m_token.type != XML_TOKEN_NAME) return XML_PARSE_FAILED;
  element->SetName(std::move(m_token.text));
  m_token.text = element->SpareText();
  NextToken();
  if (m_token.type != XML_TOKEN_TAG_END && m_token.type != XML_TOKEN_SLASH &&
      ParseAttributes(element) != XML_PARSE_OK)
    return XML_PARSE_FAILED;
  if (m_token.type == XML_TOKEN_SLASH) {
    // A '/' is accepted only directly ahead of '>', apart from blanks; the element then has no
    // content and open is false.
    NextToken();
    if (Expect(XML_TOKEN_TAG_END) != XML_PARSE_OK) return XML_PARSE_FAILED;
    open = false;
    return XML_PARSE_OK;
  }
  // Expect already loads the first token of the content here, which is why text later has to be
  // read again from m_blankStart.
  if (Expect(XML_TOKEN_TAG_END) != XML_PARSE_OK) return XML_PARSE_FAILED;
  open = true;
  return XML_PARSE_OK;
}

std::int32_t XMLParser::ParseEndTag() {
  if (!m_input) return XML_PARSE_FAILED;
  if (Expect(XML_TOKEN_END_TAG_START) != XML_PARSE_OK) return XML_PARSE_FAILED;
  // The end tag's name is not compared with the element's.
  if (Expect(XML_TOKEN_NAME) != XML_PARSE_OK) return XML_PARSE_FAILED;
  return Expect(XML_TOKEN_TAG_END);
}

std::int32_t XMLParser::SkipElementDeclaration() {
  if (!m_input) return XML_PARSE_OK;
  NextTokenForward();
  if (m_token.type == XML_TOKEN_NAME) {
    while (m_token.type != XML_TOKEN_TAG_END && m_token.type != XML_TOKEN_END_OF_INPUT)
      NextTokenForward();
  }
  return XML_PARSE_OK;
}

void XMLParser::ParseDoctype() {
  // Every step consumes input, so the skip ends at the subset's ']' or at the
  // end of the input.
  NextTokenForward();
  while (m_token.type != XML_TOKEN_SUBSET_END && m_token.type != XML_TOKEN_END_OF_INPUT) {
    if (m_token.type == XML_TOKEN_ELEMENT_DECL) SkipElementDeclaration();
    // The declaration skip may itself have reached the end of the input.
    if (m_token.type == XML_TOKEN_END_OF_INPUT) break;
    NextTokenForward();
  }
  // Steps from ']' to the '>' that closes the doctype; BeginInput then moves on to the root's '<'.
  NextToken();
}

std::int32_t XMLParser::ParseRoot() {
  m_root = std::make_unique<XMLElement>();
  bool open = false;
  if (ParseStartTag(m_root.get(), open) != XML_PARSE_OK) return XML_PARSE_FAILED;
  if (!open) return XML_PARSE_OK;

  // Open elements, innermost last. The root is owned by m_root; the others are
  // attached to their parent only once complete, so a failure drops them.
  std::vector<XMLElement*> open_elements{m_root.get()};
  // Holds one entry fewer than open_elements, because the root is missing; its last entry owns the
  // innermost open element. Both lists have to be pushed and popped together.
  std::vector<std::unique_ptr<XMLElement>> pending;
  while (!open_elements.empty()) {
    XMLElement* current = open_elements.back();
    switch (m_token.type) {
      case XML_TOKEN_END_OF_INPUT:
      case XML_TOKEN_MALFORMED:
        return XML_PARSE_FAILED;
      case XML_TOKEN_END_TAG_START: {
        // Blanks that are all the content there is are the element's text.
        if (!current->GetFirstChild() && current->GetContents().empty()) {
          // Must come before ParseEndTag, whose tokens move m_blankStart. Thus "<a>  </a>" keeps
          // its two blanks, while blanks around child elements are dropped.
          const std::wstring blanks = BlanksAhead();
          if (!blanks.empty()) current->AddText(blanks);
        }
        if (ParseEndTag() != XML_PARSE_OK) return XML_PARSE_FAILED;
        open_elements.pop_back();
        if (!open_elements.empty()) {
          std::unique_ptr<XMLElement> done = std::move(pending.back());
          pending.pop_back();
          open_elements.back()->AddChild(std::move(done));
        }
        break;
      }
      case XML_TOKEN_TAG_START: {
        // Tested before the tag is read, so a child without content is refused at this depth too.
        if (open_elements.size() >= kMaxDepth) return XML_PARSE_FAILED;
        auto child = std::make_unique<XMLElement>();
        bool child_open = false;
        if (ParseStartTag(child.get(), child_open) != XML_PARSE_OK) return XML_PARSE_FAILED;
        if (child_open) {
          // The raw pointer is taken first, because the move in the next step empties child.
          open_elements.push_back(child.get());
          pending.push_back(std::move(child));
        } else {
          current->AddChild(std::move(child));
        }
        break;
      }
      case XML_TOKEN_COMMENT:
        NextToken();
        break;
      default:
        ReadTextAsWritten();
        // The input ended before another '<', so the open element can no longer be closed.
        if (m_token.type == XML_TOKEN_END_OF_INPUT) return XML_PARSE_FAILED;
        if (!m_token.text.empty()) current->AddText(m_token.text);
        NextToken();
        break;
    }
  }
  return XML_PARSE_OK;
}

void XMLParser::BeginInput(XMLInputStream& input, std::int32_t decode) {
  // Frees the tree of the previous run, so pointers into it are invalid from here on.
  m_root.reset();
  m_decode = decode;
  m_input = &input;
  m_token = XMLToken();
  NextToken();
  // The prolog passed over here is at most one processing instruction followed by at most one
  // doctype; then the root's '<' must be current.
  if (m_token.type == XML_TOKEN_PI) NextToken();
  if (m_token.type == XML_TOKEN_DOCTYPE) {
    ParseDoctype();
    NextToken();
  }
}

namespace {
// A byte-order mark is no part of the document.
const wchar_t* WithoutByteOrderMark(const wchar_t* text) {
  return text && static_cast<std::uint32_t>(text[0]) == 0xFEFF ? text + 1 : text;
}
}  // namespace

std::int32_t XMLParser::Parse(const wchar_t* text, std::int32_t decode) {
  XMLInputStream input(WithoutByteOrderMark(text));
  BeginInput(input, decode);
  std::int32_t result = ParseRoot();
  // input is a local object, so the pointer to it must not outlive this call. After a failure
  // m_root still holds the part of the tree completed so far.
  m_input = nullptr;
  return result;
}

// For "<a><b/></a>" the calls are visit a at depth 0, visit b at depth 1 with ancestors {a},
// ended(1), ended(0). A visitor that returns false stops the run with XML_PARSE_FAILED. The
// element passed is reused, so its contents hold only during the call.
std::int32_t XMLParser::ParseStream(const wchar_t* text, std::int32_t decode, const ElementVisitor& visit,
                                    const EndVisitor& ended) {
  XMLInputStream input(WithoutByteOrderMark(text));
  BeginInput(input, decode);
  // Clears m_input on every way out, including an exception thrown by a visitor, since input is
  // local.
  struct Done {
    XMLParser* parser;
    ~Done() { parser->m_input = nullptr; }
  } done{this};
  // The same grammar as ParseRoot's, with the tree left out.
  XMLElement element;
  bool open = false;
  std::vector<std::wstring> ancestors;
  if (ParseStartTag(&element, open) != XML_PARSE_OK || !visit(element, 0, ancestors)) return XML_PARSE_FAILED;
  if (!open) {
    if (ended) ended(0);
    return XML_PARSE_OK;
  }
  // The name is copied because ClearStart takes it away from the element before the next tag.
  ancestors.emplace_back(element.GetName());
  while (!ancestors.empty()) {
    switch (m_token.type) {
      case XML_TOKEN_END_OF_INPUT:
      case XML_TOKEN_MALFORMED:
        return XML_PARSE_FAILED;
      case XML_TOKEN_END_TAG_START:
        if (ParseEndTag() != XML_PARSE_OK) return XML_PARSE_FAILED;
        // Removed first, so that the remaining size is the depth of the element just closed, the
        // same number its visit received.
        ancestors.pop_back();
        if (ended) ended(ancestors.size());
        break;
      case XML_TOKEN_TAG_START:
        if (ancestors.size() >= kMaxDepth) return XML_PARSE_FAILED;
        // Needed before each tag because ParseAttribute adds to the attributes already there.
        element.ClearStart();
        if (ParseStartTag(&element, open) != XML_PARSE_OK || !visit(element, ancestors.size(), ancestors))
          return XML_PARSE_FAILED;
        if (open)
          ancestors.emplace_back(element.GetName());
        else if (ended)
          ended(ancestors.size());
        break;
      case XML_TOKEN_COMMENT:
        NextToken();
        break;
      default:
        // Text is read only to get past it and to notice a missing '<'; visitors do not receive
        // it.
        ReadTextAsWritten();
        if (m_token.type == XML_TOKEN_END_OF_INPUT) return XML_PARSE_FAILED;
        NextToken();
        break;
    }
  }
  return XML_PARSE_OK;
}
