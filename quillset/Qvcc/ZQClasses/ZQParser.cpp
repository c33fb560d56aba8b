#include "quillset/Qvcc/ZQClasses/ZQParser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <wx/log.h>
#include <wx/wxcrt.h>

#include "platform/os/FileRead.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParserTokenText.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

using namespace zqdelim;
using namespace zqparser;

String zqparser::Text(const wchar_t* p, size_t n) {
  String text;
  const_cast<std::wstring&>(text.ToStdWstring()) = std::wstring(p, n);
  return text;
}

String zqparser::Unquoted(const wchar_t* token) {
  if (!token) return String();
  const size_t length = std::wcslen(token);
  const wchar_t* const end = token + length;
  const wchar_t* quote = std::find(token, end, L'"');
  if (quote == end) return Text(token, length);
  const size_t quotes = static_cast<size_t>(std::count(quote, end, L'"'));
  // The usual values: quotes only at the ends (a pair round the whole of it,
  // or the closing one of a value whose opening one is gone).
  if (quotes <= 2) {
    const wchar_t* first = token + (*token == L'"');
    const wchar_t* last = end - (end > first && end[-1] == L'"');
    if (size_t(first - token) + size_t(end - last) == quotes) return Text(first, static_cast<size_t>(last - first));
  }
  String text;
  text.reserve(length - quotes);
  for (const wchar_t* p = token;;) {
    text.append(p, static_cast<size_t>(quote - p));
    if (quote == end) return text;
    p = quote + 1;
    quote = std::find(p, end, L'"');
  }
}

namespace {

bool IsHexDigit(wxUniChar c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned HexValue(wxUniChar c) {
  if (c >= '0' && c <= '9') return c.GetValue() - '0';
  if (c >= 'a' && c <= 'f') return c.GetValue() - 'a' + 10;
  return c.GetValue() - 'A' + 10;
}

}  // namespace

ZQParser::ZQParser(ZQControlInfo* owner)
    : m_pOwner(owner), m_bDecodeHex(!owner || (owner->m_zqLang != 8 && owner->m_zqLang != 9 && owner->m_zqLang != 10)) {
}

ZQParser::~ZQParser() = default;

// ---- Files ----

bool ZQParser::ReadTextModeFile(const String& path, std::string& bytes) {
  return ReadTextModeFile(path, bytes, qvos::kLimitInForce);
}

bool ZQParser::ReadTextModeFile(const String& path, std::string& bytes, std::uint64_t limit) {
  const std::string name = path.ToStdString();
  if (name.empty()) return false;
  std::string read;
  if (qvos::ReadWholeFile(name, limit, read) != qvos::FileReadResult::kOk)
    return false;
  if (bytes.empty())
    bytes.swap(read);
  else
    bytes.append(read);
  // Text mode: a carriage return followed by a line feed reads as a line feed.
  const char* cr = static_cast<const char*>(std::memchr(bytes.data(), '\r', bytes.size()));
  if (!cr) return true;
  size_t out = static_cast<size_t>(cr - bytes.data());
  for (size_t i = out; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    bytes[out++] = bytes[i];
  }
  bytes.resize(out);
  return true;
}

// ---- The keyword loop ----

namespace {

// The first occurrences of the pre-scan's asterisk words, in one pass. A
// scan that reaches the end (as it does for a description without the
// maker's keywords) also counts the lines that add to the model's lists,
// so that the lists are made in their size.
struct PreScan {
  const wchar_t* manufacturer = nullptr;
  const wchar_t* customPrintSize = nullptr;
  const wchar_t* makersKeyword = nullptr;
  bool counted = false;
  size_t fonts = 0, dimensions = 0, areas = 0;

  PreScan(const wchar_t* begin, const wchar_t* end) {
    static const wchar_t kManufacturer[] = L"*Manufacturer", kCustom[] = L"*%CustomPrintSize", kMaker[] = L"*%Zqn",
                         kFont[] = L"*Font", kDimension[] = L"*PaperDimension", kArea[] = L"*ImageableArea";
    // The two characters after the asterisk are compared before the call.
    auto at = [end](const wchar_t* p, const wchar_t* word, size_t n) {
      return size_t(end - p) >= n && p[1] == word[1] && p[2] == word[2] && std::wmemcmp(p, word, n) == 0;
    };
    // A keyword at the start of a line, ended by a blank or a colon.
    auto keyword = [begin, end, &at](const wchar_t* p, const wchar_t* word, size_t n) {
      return (p == begin || p[-1] == L'\n' || p[-1] == L'\r') && at(p, word, n) &&
             (size_t(end - p) == n || p[n] == L' ' || p[n] == L'\t' || p[n] == L':');
    };
    for (const wchar_t* p = begin; p < end; ++p) {
      p = std::wmemchr(p, L'*', static_cast<size_t>(end - p));
      if (!p) break;
      switch (p[1]) {
        case L'M':
          if (!manufacturer && at(p, kManufacturer, 13)) manufacturer = p;
          break;
        case L'%':
          if (!customPrintSize && at(p, kCustom, 17)) customPrintSize = p;
          if (!makersKeyword && at(p, kMaker, 5)) makersKeyword = p;
          break;
        case L'F':
          fonts += keyword(p, kFont, 5);
          break;
        case L'P':
          dimensions += keyword(p, kDimension, 15);
          break;
        case L'I':
          areas += keyword(p, kArea, 14);
          break;
        default:
          break;
      }
      if (manufacturer && customPrintSize && makersKeyword) return;
    }
    counted = true;
  }
};

// Room for `more` entries beyond what the list holds.
template <typename List>
void MakeRoom(List& list, size_t more) {
  if (more && list.capacity() - list.size() < more) list.reserve(list.size() + more);
}

}  // namespace

ZQResult ZQParser::ParseBuffer(wchar_t* buffer, std::size_t length) {
  if (!m_pOwner || !buffer) return ZQ_FAILED;
  const wchar_t* begin = buffer;
  const wchar_t* end = begin + length;
  const PreScan found(begin, end);
  if (m_pOwner->m_zqPDL != 1) {
    if (const wchar_t* m = found.manufacturer) {
      const wchar_t* q1 = std::find(m, end, L'"');
      const wchar_t* q2 = q1 < end ? std::find(q1 + 1, end, L'"') : end;
      if (q1 < end && q2 < end) m_pOwner->m_strOEM = String(q1 + 1, q2 - q1 - 1);
    }
  }
  m_pOwner->SetHasCustomPrintSize(found.customPrintSize != nullptr);
  m_bPlain = found.makersKeyword == nullptr;
  if (found.counted) {
    if (m_bPlain && m_pOwner->m_zqPDL != 1) MakeRoom(m_pOwner->m_szWatermarks, found.fonts);
    MakeRoom(m_pOwner->m_szPaperDimensions, found.dimensions);
    MakeRoom(m_pOwner->m_szImageableAreas, found.areas);
  }
  m_strPlainGroup.clear();
  ZQToken tok(buffer, buffer + length);
  SwapHeldOptions();
  RunKeywordLoop(tok);
  SwapHeldOptions();
  return ZQ_OK;
}

namespace {

enum class Keyword {
  kOther, kGroupName, kParent, kFlags, kConstraint, kShortcut, kVelocityTable, kColorDevice, kSpecialOption,
  kOpenGroup, kCloseGroup, kValue, kKeyAttribute, kAttribute, kPCFileName, kCustomSizeParameter, kOpenUI,
  // The remaining keywords.
  kDefaultFont, kFontAttribute, kPaperDimension, kImageableArea, kSubGroupName, kSubGroup, kHWMargins,
  kPaperFeedDirection, kComment, kFont
};

// The keywords of the main loop, found by their whole text.
struct KeywordEntry {
  const wchar_t* word;
  Keyword kind;
};

const KeywordEntry kKeywords[] = {
    {L"*%ZqnGroupName", Keyword::kGroupName},
    {L"*%ZqnParent", Keyword::kParent},
    {L"*%ZqnFlags", Keyword::kFlags},
    {L"*UIConstraints", Keyword::kConstraint},
    {L"*NonUIConstraints", Keyword::kConstraint},
    {L"*%NonUIConstraints", Keyword::kConstraint},
    {L"*%ZQShortcut", Keyword::kShortcut},
    {L"*%VelocityTable", Keyword::kVelocityTable},
    {L"*ColorDevice", Keyword::kColorDevice},
    {L"*%ZqnSpecialOption", Keyword::kSpecialOption},
    {L"*OpenGroup", Keyword::kOpenGroup},
    {L"*CloseGroup", Keyword::kCloseGroup},
    {L"*%ZqnValue", Keyword::kValue},
    {L"*%ZqnKeyAttribute", Keyword::kKeyAttribute},
    {L"*%ZqnAttribute", Keyword::kAttribute},
    {L"*PCFileName", Keyword::kPCFileName},
    {L"*ParamCustomPageSize", Keyword::kCustomSizeParameter},
    {L"*%ParamCustomPrintSize", Keyword::kCustomSizeParameter},
    {L"*%ParamCustomCoverSize", Keyword::kCustomSizeParameter},
    {L"*%ParamCustomUserPagesize", Keyword::kCustomSizeParameter},
    {L"*OpenUI", Keyword::kOpenUI},
    {L"*JCLOpenUI", Keyword::kOpenUI},
    {L"*DefaultFont", Keyword::kDefaultFont},
    {L"*%ZQFontAttrib", Keyword::kFontAttribute},
    {L"*PaperDimension", Keyword::kPaperDimension},
    {L"*ImageableArea", Keyword::kImageableArea},
    {L"*%ZqnSubGroupName", Keyword::kSubGroupName},
    {L"*%ZqnSubGroup", Keyword::kSubGroup},
    {L"*HWMargins", Keyword::kHWMargins},
    {L"*%PaperFeedDirection", Keyword::kPaperFeedDirection},
    {L"*%", Keyword::kComment},
    {L"*Font", Keyword::kFont}};

// The entries by the character after the asterisk, and for comments by the
// one after "*%": most words are rejected by their first characters.
struct KeywordBuckets {
  // An entry with the word's third character, compared before the call.
  struct Entry {
    const wchar_t* word;
    Keyword kind;
    wchar_t third;
  };
  std::vector<Entry> bucket[256];
  KeywordBuckets() {
    for (const KeywordEntry& e : kKeywords) bucket[Index(e.word)].push_back({e.word, e.kind, e.word[2]});
  }
  static size_t Index(const wchar_t* word) {
    const uint32_t c = static_cast<uint32_t>(word[1]);
    if (c != L'%') return c < 128 ? c : 0;
    const uint32_t d = static_cast<uint32_t>(word[2]);
    return 128 + (d < 128 ? d : 0);
  }
};

Keyword Classify(const wchar_t* token) {
  static const KeywordBuckets* const kBuckets = new KeywordBuckets;
  if (!token[0] || !token[1]) return Keyword::kOther;
  for (const KeywordBuckets::Entry& e : kBuckets->bucket[KeywordBuckets::Index(token)])
    if (token[2] == e.third && std::wcscmp(token, e.word) == 0) return e.kind;
  return Keyword::kOther;
}

}  // namespace

void ZQParser::RunKeywordLoop(ZQToken& tok) {
  ZQControlInfo& m = *m_pOwner;
  while (const wchar_t* kw = tok.NextToken(kWord)) {
    // Every keyword begins with an asterisk; other words match nothing, and
    // a line without one holds no further keyword.
    if (kw[0] != L'*') {
      tok.SkipLineWithoutAsterisk();
      continue;
    }
    const Keyword k = Classify(kw);
    switch (k) {
      case Keyword::kGroupName:
        ParseFeaturePane(tok);
        break;
      case Keyword::kParent:
        if (tok.NextToken(kName) && tok.NextToken(kText)) SkipRestOfLine(tok);
        break;
      case Keyword::kFlags:
        ParseSettingBlock(tok);
        break;
      case Keyword::kConstraint:
        ParseUIConstraints(tok);
        break;
      case Keyword::kShortcut:
        ParseShortcut(tok);
        break;
      case Keyword::kVelocityTable:
        ParseKeywordIndex(tok);
        m_bKeywordIndex = true;
        break;
      case Keyword::kColorDevice: {
        const wchar_t* v = tok.NextToken(kWord);
        if (!v) return;
        m.m_bColorDevice = Is(v, L"True");
        break;
      }
      case Keyword::kSpecialOption: {
        const wchar_t* k = tok.NextToken(kWord);
        if (!k) return;
        String key(k);
        const wchar_t* v = tok.NextToken(kWord);
        if (!v) return;
        m.AddSpecialOption(key, String(v));
        break;
      }
      case Keyword::kOpenGroup:
        if (m_bPlain)
          ParsePlainGroup(tok, true);
        else if (!tok.NextToken(kName) || !SkipRestOfLine(tok))
          return;
        break;
      case Keyword::kCloseGroup:
        if (m_bPlain)
          ParsePlainGroup(tok, false);
        else if (!tok.NextToken(kName))
          return;
        break;
      case Keyword::kValue: {
        const wchar_t* k = tok.NextToken(kBracket);
        if (!k) break;
        String key(k);
        if (const wchar_t* v = tok.NextToken(kBracket)) m.AddKeyValue(key, String(v));
        break;
      }
      case Keyword::kKeyAttribute: {
        if (!tok.NextToken(kBracket)) break;
        const wchar_t* k = tok.NextToken(kBracket);
        if (!k) break;
        String key(k);
        m.AddKeyValue(key, Text(tok.NextToken(kBracket)));
        break;
      }
      case Keyword::kAttribute:
        for (int i = 0; i < 4 && tok.NextToken(kBracket); ++i) {
        }
        break;
      case Keyword::kPCFileName: {
        const wchar_t* v = tok.NextToken(kText);
        if (!v) return;
        // The first character goes, whatever it is (usually the opening quote).
        m.m_strPPDName = Unquoted(*v ? v + 1 : v);
        break;
      }
      case Keyword::kCustomSizeParameter:
        ParseCustomSizeParameter(tok, String(kw));
        break;
      case Keyword::kOpenUI:
        if (m_bPlain) ParsePlainUIBlock(tok);
        break;
      case Keyword::kOther:
        // The words of an ordinary description's comment are not keywords.
        if (m_bPlain && kw[1] == L'%')
          SkipRestOfLine(tok);
        else
          tok.SkipLineWithoutAsterisk();
        break;
      default:
        ParseOtherKeyword(tok, static_cast<int>(k));
        break;
    }
  }
}

bool ZQParser::ReadKeyText(ZQToken& tok, const String& key, String& text, bool keyAsText) {
  if (tok.SavedDelimiter() == L'/' || !keyAsText) {
    // "key/:" has an empty text; the colon is left for the value read.
    if (tok.SavedDelimiter() == L'/' && *tok.CurrentPosition() == L':') {
      text.clear();
      return true;
    }
    const wchar_t* t = tok.NextToken(kText);
    if (!t) return false;
    text = t;
    return true;
  }
  // No translation string: the key stands for its own text.
  text = key.StartsWith(L"*") ? String(key.Mid(1)) : key;
  return true;
}

void ZQParser::ParseFeaturePane(ZQToken& tok) {
  const wchar_t* k = tok.NextToken(kName);
  if (!k) return;
  String key(k);
  const wchar_t* t = tok.NextToken(kText);
  if (!t) return;
  String text(t);
  CleanDisplayText(text, true);
  if (!SkipRestOfLine(tok)) return;
  if (key != L"ZQScrollPane") m_pOwner->AddControlToGroup(StringPair(key, text), false);
}

void ZQParser::ParseShortcut(ZQToken& tok) {
  const wchar_t* t = tok.NextToken(kWord);
  if (!t) return;
  m_pOwner->m_szZQShortCutKeys.push_back(Is(t, L"*ZQ_COPIES") ? String(L"*num copies") : String(t));
}

void ZQParser::DecodeHexEscapes(String& text) const {
  if (text.find('<') == String::npos) return;
  String out;
  out.reserve(text.length());
  const size_t n = text.length();
  size_t i = 0;
  while (i < n) {
    const wxUniChar c = text[i];
    if (c == '<') {
      size_t j = i + 1;
      unsigned code = 0;
      while (j < n && IsHexDigit(text[j])) {
        code = ((code << 4) | HexValue(text[j])) & 0xFFFFu;
        ++j;
      }
      if (j > i + 1 && j < n && text[j] == '>') {
        out += wxUniChar(code);
        i = j + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  text = out;
}

void ZQParser::ParseOtherKeyword(ZQToken& tok, int keyword) {
  ZQControlInfo& m = *m_pOwner;
  switch (static_cast<Keyword>(keyword)) {
    case Keyword::kDefaultFont:
      if (m.m_zqPDL != 1) ParseFonts(tok);
      break;
    case Keyword::kFontAttribute:
      if (m.m_zqPDL != 1) ParseFontAttribute(tok);
      break;
    case Keyword::kPaperDimension:
      ParseSizeValue(tok, true);
      break;
    case Keyword::kImageableArea:
      ParseSizeValue(tok, false);
      break;
    case Keyword::kSubGroupName:
      ParseSubPane(tok);
      break;
    case Keyword::kSubGroup:
      ParseSettingSubPane(tok);
      break;
    case Keyword::kHWMargins:
      m.m_strHWMargin = Text(tok.NextToken(kText));
      break;
    case Keyword::kPaperFeedDirection: {
      String size = Text(tok.NextToken(kName));
      tok.NextToken(kText);
      const String value = Unquoted(tok.NextToken(kText));
      m.m_szShortEdgeFeed.push_back(StringPair(size, value == L"ShortEdge" ? L"1" : L"0"));
      break;
    }
    case Keyword::kComment:
      ParseHeaderComment(tok);
      // An ordinary description's comment means nothing past its header value.
      if (m_bPlain) SkipRestOfLine(tok);
      break;
    case Keyword::kFont:
      // Descriptions without the maker's keywords list their fonts anywhere.
      if (m_bPlain && m.m_zqPDL != 1) {
        // The name made in its place in the list.
        const wchar_t* name = tok.NextToken(kWord);
        if (name)
          m.m_szWatermarks.emplace_back(name);
        else
          m.m_szWatermarks.emplace_back();
      }
      break;
    default:
      break;
  }
}

void ZQParser::ParseSubPane(ZQToken& tok) {
  String key = Text(tok.NextToken(kName));
  String text = Text(tok.NextToken(kText));
  String extra;
  String word = Text(tok.NextToken(kWord));
  if (word != L"*%ZqnSubGroupParent") {
    extra = word;
    word = Text(tok.NextToken(kWord));
  }
  if (word != L"*%ZqnSubGroupParent") return;
  String again = Text(tok.NextToken(kName));
  String parent = Text(tok.NextToken(kText));
  if (again != key) return;
  CleanDisplayText(text, false);
  m_pOwner->AddSubPane(parent, StringPair(key, text), extra);
}

void ZQParser::ParseSettingSubPane(ZQToken& tok) {
  String key = Text(tok.NextToken(kName));
  String subPane = Text(tok.NextToken(kText));
  if (!key.StartsWith(L"*")) key.Prepend(L"*");
  if (ZQControl* c = m_pOwner->FindControl(key)) c->SetSubGroupName(subPane);
}

void ZQParser::ParseHeaderComment(ZQToken& tok) {
  // A comment reads its own line only: a bare "*%" or a name whose colon ends
  // the line leaves the next line to the keyword loop.
  if (tok.RestOfLineIsBlank()) return;
  const wchar_t* t = tok.NextToken(kText);
  if (!t) return;
  static const wchar_t* const kNames[] = {L"Tarnel Version", L"Tarnel Project Id", L"Tarnel Project Version",
                                       L"Tarnel Constraint Ver"};
  for (const wchar_t* name : kNames) {
    if (Is(t, name)) {
      m_pOwner->AddPPDHeaderValue(name, tok.RestOfLineIsBlank() ? String() : Text(tok.NextToken(kText)));
      return;
    }
  }
  static const String kModified(L"PPD Last Modified");
  // Most comments name nothing: no text is made for them.
  if (std::wstring_view(t).find(View(kModified)) == std::wstring_view::npos) return;
  const String comment(t);
  String value = comment.Mid(kModified.length());
  value.Trim(true).Trim(false);
  size_t blank = value.rfind(' ');
  value = blank == String::npos ? String() : String(value.Left(blank));
  m_pOwner->AddPPDHeaderValue(kModified, value);
}

