#include "quillset/Qvcc/ZQClasses/ZQParser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>

#include <wx/log.h>
#include <wx/wxcrt.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

using namespace zqdelim;

namespace {

// Most words differ from the one looked for in their first two characters,
// which are compared before the call.
bool Is(const wchar_t* token, const wchar_t* word) {
  return token && token[0] == word[0] && (!word[0] || (token[1] == word[1] && std::wcscmp(token, word) == 0));
}

bool Contains(const String& text, const wchar_t* part) { return text.find(part) != String::npos; }

String Text(const wchar_t* token) { return token ? String(token) : String(); }

std::wstring_view View(const String& text) { return std::wstring_view(text.wc_str(), text.length()); }

void TrimTrailingBlanks(String& text) {
  size_t n = text.length();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  text.Truncate(n);
}

// The token's text without its double quotes, made in one pass, in room for
// exactly the text (as a text kept in the model is sized).
String Unquoted(const wchar_t* token) {
  if (!token) return String();
  const wchar_t* quote = std::wcschr(token, L'"');
  if (!quote) return String(token);
  const wchar_t* end = quote + std::wcslen(quote);
  String text;
  text.reserve(static_cast<size_t>(end - token) - static_cast<size_t>(std::count(quote, end, L'"')));
  for (const wchar_t* p = token;;) {
    text.append(p, static_cast<size_t>(quote - p));
    if (quote == end) return text;
    p = quote + 1;
    quote = std::find(p, end, L'"');
  }
}

bool IsHexDigit(wxUniChar c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned HexValue(wxUniChar c) {
  if (c >= '0' && c <= '9') return c.GetValue() - '0';
  if (c >= 'a' && c <= 'f') return c.GetValue() - 'a' + 10;
  return c.GetValue() - 'A' + 10;
}

// The default text of a double as a standard output stream writes it.
String DoubleToText(double value) {
  // One stream per thread, set up once: making and imbuing a stream costs far
  // more than the number. Only numbers are written to it, so its format flags
  // stay the defaults.
  thread_local std::ostringstream os = [] {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    return s;
  }();
  os.str(std::string());
  os.clear();
  os << value;
  return String(os.str());
}

// Lengths of the description in thousandths of a point: (v + 0.0005) x 1000
// in single precision, truncated; out-of-range numbers saturate.
int32_t ToThousandths(float value) {
  float scaled = (value + 0.0005f) * 1000.0f;
  if (!(scaled == scaled)) return 0;
  if (scaled >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (scaled <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

// Keywords after which every following word up to "*End" belongs to a value.
const wchar_t* const kPlainCloseUI[] = {L"*CloseUI", L"*JCLCloseUI", L"*CloseUIZqn", L"*EndUI"};

bool IsPlainCloseUI(const wchar_t* t) {
  for (const wchar_t* k : kPlainCloseUI)
    if (Is(t, k)) return true;
  return false;
}

}  // namespace

ZQParser::ZQParser(ZQControlInfo* owner)
    : m_pOwner(owner), m_bDecodeHex(!owner || (owner->m_zqLang != 8 && owner->m_zqLang != 9 && owner->m_zqLang != 10)) {
}

ZQParser::~ZQParser() = default;

// ---- Files ----

bool ZQParser::ReadTextModeFile(const String& path, std::string& bytes) {
  const std::string name = path.ToStdString();
  if (name.empty()) return false;
  FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return false;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return false;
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

// The first occurrences of the pre-scan's asterisk words, in one pass.
struct PreScan {
  const wchar_t* manufacturer = nullptr;
  const wchar_t* customPrintSize = nullptr;
  const wchar_t* makersKeyword = nullptr;

  PreScan(const wchar_t* begin, const wchar_t* end) {
    static const wchar_t kManufacturer[] = L"*Manufacturer", kCustom[] = L"*%CustomPrintSize", kMaker[] = L"*%Zqn";
    // The two characters after the asterisk are compared before the call.
    auto at = [end](const wchar_t* p, const wchar_t* word, size_t n) {
      return size_t(end - p) >= n && p[1] == word[1] && p[2] == word[2] && std::wmemcmp(p, word, n) == 0;
    };
    for (const wchar_t* p = begin; p < end; ++p) {
      p = std::wmemchr(p, L'*', static_cast<size_t>(end - p));
      if (!p) break;
      if (!manufacturer && at(p, kManufacturer, 13)) manufacturer = p;
      if (!customPrintSize && at(p, kCustom, 17)) customPrintSize = p;
      if (!makersKeyword && at(p, kMaker, 5)) makersKeyword = p;
      if (manufacturer && customPrintSize && makersKeyword) break;
    }
  }
};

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
  m_strPlainGroup.clear();
  ZQToken tok(buffer, buffer + length);
  RunKeywordLoop(tok);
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
  std::vector<KeywordEntry> bucket[256];
  KeywordBuckets() {
    for (const KeywordEntry& e : kKeywords) bucket[Index(e.word)].push_back(e);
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
  for (const KeywordEntry& e : kBuckets->bucket[KeywordBuckets::Index(token)])
    if (std::wcscmp(token, e.word) == 0) return e.kind;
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

bool ZQParser::SkipRestOfLine(ZQToken& tok) { return tok.RestOfLineIsBlank() || tok.NextToken(kLine); }

void ZQParser::CleanDisplayText(String& text, bool trim) const {
  if (trim) TrimTrailingBlanks(text);
  if (m_bDecodeHex) DecodeHexEscapes(text);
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
      if (m_bPlain && m.m_zqPDL != 1) m.m_szWatermarks.push_back(Text(tok.NextToken(kWord)));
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
  if (m_bDecodeHex) DecodeHexEscapes(text);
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

// ---- Setting blocks ----

void ZQParser::ParseSettingBlock(ZQToken& tok) {
  ZQControlInfo& m = *m_pOwner;
  const bool driver = m.m_Scope == 1;
  const wchar_t* k = tok.NextToken(kWord);
  if (!k) return;
  String key(k);
  const wchar_t* t = tok.NextToken(kWord);
  if (!t) return;
  String flags;
  if (!tok.AtLineStart()) {
    flags = t;
    t = tok.NextToken(kWord);
  }
  if (!driver && !Contains(flags, L"Opsdesk")) return;
  if (!t) return;
  String pane;
  if (Is(t, L"*%ZqnGroup")) {
    if (!tok.NextToken(kWord)) return;
    const wchar_t* p = tok.NextToken(kName);
    if (!p) return;
    pane = p;
    if (!SkipRestOfLine(tok) || !(t = tok.NextToken(kWord))) return;
  }
  if (Is(t, L"*%ZqnKeyAttribute")) {
    if (!SkipRestOfLine(tok) || !(t = tok.NextToken(kWord))) return;
  }
  if (Is(t, L"*%ZqnCallback")) {
    if (!SkipRestOfLine(tok) || !(t = tok.NextToken(kWord))) return;
  } else if (Is(t, L"*%ZqnJobNote")) {
    ParseNoteSetting(tok, pane, flags);
    return;
  } else if (Is(t, L"*%ZqnRange")) {
    ParseRangeSetting(tok, key, flags, pane);
    return;
  } else if (Is(t, L"*%ZqnFloatRange")) {
    ParseFloatRangeSetting(tok, key, flags, pane);
    return;
  }
  uint32_t type = Contains(flags, L"UIRadio") ? 17 : 1;
  if (pane.empty() || !t) return;
  if (!Is(t, L"*BeginUI") && !Is(t, L"*OpenUI") && !(Is(t, L"*OpenUIZqn") && !driver)) return;
  const wchar_t* uiKey = tok.NextToken(kName);
  if (!uiKey) return;
  String text;
  // The maker's form reads the display text after the key whatever ended it.
  if (!ReadKeyText(tok, String(uiKey), text, false)) return;
  CleanDisplayText(text, true);
  const wchar_t* kind = tok.NextToken(kWord);
  if (Is(kind, L"Boolean"))
    type = 2;
  else if (!Is(kind, L"PickOne") && !Is(kind, L"PickMany"))
    return;
  if (!(t = tok.NextToken(kWord))) return;
  if (Is(t, L"*OrderDependency")) {
    if (!SkipRestOfLine(tok) || !tok.NextToken(kWord)) return;
  }
  const wchar_t* d = tok.NextToken(kLine);
  if (!d) return;
  const String defaultValue(d);
  tok.NextToken(kWord);
  if (m.m_zqPDL == 1) return;
  StringPair keyText;
  keyText.key.swap(key);
  keyText.value.swap(text);
  auto control = ZQControl::Make<ZQOptionControl>(&m, pane, std::move(keyText), type, flags);
  if (ParseOptions(tok, m_vOptions) < 0) return;
  RegisterOptions(std::move(control), m_vOptions, defaultValue);
}

void ZQParser::RegisterOptions(std::unique_ptr<ZQOptionControl> control, std::vector<StringPair>& options,
                               const String& defaultValue) {
  String defaultText;
  for (const StringPair& o : options) {
    if (o.key == defaultValue) {
      defaultText = o.value;
      break;
    }
  }
  control->SetPPDDefault(defaultValue, defaultText);
  control->ReserveOptions(options.size());
  for (StringPair& o : options) control->AddOption(std::move(o), false);
  m_pOwner->AdoptSettingControl(std::move(control), false);
}

ZQResult ZQParser::ParseOptions(ZQToken& tok, std::vector<StringPair>& options) {
  options.clear();
  const wchar_t* k = tok.NextToken(kName);
  for (;;) {
    // The option's texts are read into its place in the list, which it
    // leaves again unless its value and the next word are read.
    options.emplace_back();
    StringPair& option = options.back();
    option.key = Text(k);
    const wchar_t* keyword = nullptr;
    bool read = false;
    if (ReadKeyText(tok, option.key, option.value, false)) {
      if (m_bDecodeHex) DecodeHexEscapes(option.value);
      const wchar_t* value = tok.RestOfLineHasQuote() ? tok.NextToken(kQuote) : tok.NextToken(kText);
      if (value && (keyword = tok.NextToken(kWord))) {
        read = true;
        if (Is(keyword, L"*End")) keyword = tok.NextToken(kWord);
      }
    }
    if (!read) options.pop_back();
    if (!keyword) break;
    if (std::wcschr(keyword, L'?')) {
      tok.NextToken(kQuote);
      if (!(keyword = tok.NextToken(kName))) break;
    }
    if (Is(keyword, L"*End")) {
      if (!(keyword = tok.NextToken(kName))) break;
    }
    if (Is(keyword, L"*CloseUIZqn") || Is(keyword, L"*EndUI") || Is(keyword, L"*CloseUI")) break;
    if (!(k = tok.NextToken(kName))) break;
  }
  return options.empty() ? ZQ_FAILED : ZQ_OK;
}

ZQResult ZQParser::ParseNoteSetting(ZQToken& tok, const String& pane, const String& flags) {
  const wchar_t* k = tok.NextToken(kName);
  if (!k) return ZQ_FAILED;
  StringPair keyText;
  keyText.key.assign(k);
  const wchar_t* t = tok.NextToken(kText);
  if (!t) return ZQ_FAILED;
  keyText.value.assign(t);
  CleanDisplayText(keyText.value, false);
  const wchar_t* previous = tok.NextToken(kText);
  const int32_t maxLength = previous ? ReadLeadingInt(String(previous)) : 0;
  String description;
  // The description stands on the line of the maximum length; a line that
  // ends there leaves the next line to the default or the keyword loop.
  if (previous && tok.SavedDelimiter() != 0 && !tok.RestOfLineIsBlank()) {
    if (const wchar_t* d = tok.NextToken(kLine)) {
      description = d;
      previous = d;
    }
  }
  if (!flags.empty()) {
    description.reserve(description.length() + 3 + flags.length());
    description.append(L" | ").append(flags);
  }
  String defaultText;
  if (const wchar_t* next = tok.NextToken(kName)) {
    if (std::wcsstr(next, L"*%Default"))
      defaultText = Text(tok.NextToken(kQuote));
    else
      tok.Unget(previous ? previous : next);
  }
  auto note = ZQControl::Make<ZQNoteControl>(m_pOwner, pane, std::move(keyText), 7, description,
                                             maxLength > 0 ? static_cast<uint32_t>(maxLength) : 0u);
  note->SetPPDDefault(defaultText, String());
  return m_pOwner->AdoptSettingControl(std::move(note), false) ? ZQ_OK : ZQ_FAILED;
}

ZQResult ZQParser::ParseRangeSetting(ZQToken& tok, const String& key, const String& flags, const String& pane) {
  if (!tok.NextToken(kName)) return ZQ_FAILED;
  const wchar_t* t = tok.NextToken(kText);
  if (!t) return ZQ_FAILED;
  String text(t);
  CleanDisplayText(text, true);
  int32_t n[4];
  for (int32_t& v : n) {
    const wchar_t* number = tok.NextToken(kList);
    if (!number) return ZQ_FAILED;
    v = ReadLeadingInt(String(number));
  }
  const int32_t minimum = n[0], maximum = n[1], step = n[2], defaultValue = n[3];
  if (m_pOwner->m_zqPDL == 1) return ZQ_FAILED;
  const uint32_t type = Contains(flags, L"WithConvUnits") ? 18 : 3;
  StringPair keyText(key);
  keyText.value.swap(text);
  auto owned = ZQControl::Make<ZQValueControl>(m_pOwner, pane, std::move(keyText), type, flags);
  ZQValueControl* v = owned.get();
  v->SetLimits(minimum, maximum);
  const String value = defaultValue >= minimum && defaultValue <= maximum ? ZQIntText(defaultValue)
                                                                          : MakeEmptyString();
  v->SetDefaultValue(value);
  v->SetCurrentValue(value);
  v->SetPPDDefault(ZQIntText(defaultValue), String());
  v->SetStep(step > 0 ? step : 1);
  if (type == 18) {
    v->SetDecimalPlaces(3);
    v->SetUnit(L"MM", L"Point");
    v->m_iShownDecimalPlaces = 0;
  }
  if (!m_pOwner->AdoptSettingControl(std::move(owned), false)) return ZQ_FAILED;
  return ZQ_OK;
}

ZQResult ZQParser::ParseFloatRangeSetting(ZQToken& tok, const String& key, const String& flags,
                                          const String& pane) {
  if (!tok.NextToken(kName)) return ZQ_FAILED;
  const wchar_t* t = tok.NextToken(kText);
  if (!t) return ZQ_FAILED;
  String text(t);
  CleanDisplayText(text, true);
  double numbers[3] = {0, 0, 0};
  for (double& d : numbers) {
    const wchar_t* number = tok.NextToken(kList);
    if (!number) return ZQ_FAILED;
    ParseDecimalText(String(number), d);
  }
  const wchar_t* def = tok.NextToken(kList);
  if (!def || m_pOwner->m_zqPDL == 1) return ZQ_FAILED;
  double defaultValue = 0;
  ParseDecimalText(String(def), defaultValue);
  // Without a count on the line the next line is not read for one.
  const bool countOnLine = tok.SavedDelimiter() != 0 && !ZQToken::IsLineEnd(tok.SavedDelimiter());
  const wchar_t* count = countOnLine ? tok.NextToken(kList) : nullptr;
  int32_t decimals = count ? ReadLeadingInt(String(count)) : 2;
  const uint32_t type = Contains(flags, L"WithConvUnits") ? 18 : 6;
  StringPair keyText(key);
  keyText.value.swap(text);
  auto owned = ZQControl::Make<ZQValueControl>(m_pOwner, pane, std::move(keyText), type, flags);
  ZQValueControl* v = owned.get();
  if (type == 18 && decimals < 3) {
    v->m_iShownDecimalPlaces = decimals < 0 ? 0 : decimals;
    decimals = 3;
  }
  // Ten to the ninth is the largest scale that a 32-bit value can carry.
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  int32_t scale = 1;
  for (int32_t i = 0; i < decimals; ++i) scale = static_cast<int32_t>(scale * 10.0);
  const int32_t minimum = RoundAwayFromZero(scale * numbers[0], 0.5);
  const int32_t maximum = RoundAwayFromZero(scale * numbers[1], 0.5);
  const int32_t step = RoundAwayFromZero(scale * numbers[2], 0.5);
  const int32_t scaledDefault = RoundAwayFromZero(scale * defaultValue, 0.5);
  v->SetLimits(minimum, maximum);
  const String value = scaledDefault >= minimum && scaledDefault <= maximum ? ZQIntText(scaledDefault)
                                                                            : MakeEmptyString();
  v->SetDefaultValue(value);
  v->SetCurrentValue(value);
  v->SetPPDDefault(DoubleToText(defaultValue), String());
  v->SetStep(step);
  v->SetDecimalPlaces(static_cast<uint32_t>(decimals));
  if (!m_pOwner->AdoptSettingControl(std::move(owned), false)) return ZQ_FAILED;
  v->SetUnitText(L"Point");
  if (key == L"*ZQTrimFinishFloatWidth" &&
      FindPairValue(m_pOwner->m_szZQSpecialOptions, L"*ZQTrimFinishFloatWidthUnits") == L"MM") {
    v->SetDecimalPlaces(3);
    v->SetUnit(L"MM", L"Point");
  }
  return ZQ_OK;
}

// ---- Constraint sources ----

namespace {

bool IsSeparator(wchar_t c) { return c == L' ' || c == L'\t' || c == L':' || c == L'\r' || c == L'\n'; }
bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f'; }

// A part of the line, [begin, end).
struct Span {
  const wchar_t* begin;
  const wchar_t* end;
  bool Empty() const { return begin == end; }
  std::wstring_view View() const { return std::wstring_view(begin, static_cast<size_t>(end - begin)); }
  const wchar_t* Separator() const {
    for (const wchar_t* p = begin; p < end; ++p)
      if (IsSeparator(*p)) return p;
    return nullptr;
  }
  Span Trimmed() const {
    Span t = *this;
    while (t.begin < t.end && IsSpace(*t.begin)) ++t.begin;
    while (t.end > t.begin && IsSpace(t.end[-1])) --t.end;
    return t;
  }
  // The first word (all of it without a separator) and the trimmed rest.
  void Split(Span& word, Span& rest) const { SplitAt(Separator(), word, rest); }
  // The same with the first separator (or none) known.
  void SplitAt(const wchar_t* at, Span& word, Span& rest) const {
    word = Span{begin, at ? at : end};
    rest = at ? Span{at + 1, end}.Trimmed() : Span{end, end};
  }
};

}  // namespace

ZQResult ZQParser::ParseUIConstraints(ZQToken& tok) {
  const wchar_t* l = tok.NextToken(kLine);
  if (!l) return ZQ_FAILED;
  const Span line{l, l + std::wcslen(l)};
  const wchar_t* at = line.Separator();
  if (!at) return ZQ_FAILED;
  const Span firstKey{line.begin, at};
  Span firstOption{at, at}, secondKey{at, at}, secondOption{at, at};
  const Span rest = Span{at + 1, line.end}.Trimmed();
  const wchar_t* restAt = rest.Separator();
  if (!restAt) {
    secondKey = rest;
  } else {
    Span word, after;
    rest.SplitAt(restAt, word, after);
    if (!word.Empty() && *word.begin == L'*')
      secondKey = word;
    else
      firstOption = word;
    Span tail;
    if (!after.Empty() && *after.begin == L'*') {
      after.Split(secondKey, tail);
      secondOption = tail;
    } else {
      after.Split(secondOption, tail);
    }
  }
  if (firstKey.Empty() || secondKey.Empty()) return ZQ_FAILED;
  ConstraintSide first{firstKey.View(), firstOption.View()}, second{secondKey.View(), secondOption.View()};
  // The custom-size key on either side stands for the custom option of the
  // size setting.
  static const String kCustomKey = ZQControlInfo::GetCustomPageSizeKey();
  static const String kSizeTexts[] = {ZQControlInfo::GetPrintSizeName(), ZQControlInfo::GetCustomPrintSizeOption(),
                                      ZQControlInfo::GetPageSizeName(), ZQControlInfo::GetCustomPageSizeOption()};
  const String* custom = m_pOwner->m_Scope == 1 ? kSizeTexts : kSizeTexts + 2;
  ConstraintSide* side = first.key == View(kCustomKey) ? &first : second.key == View(kCustomKey) ? &second : nullptr;
  if (side) *side = ConstraintSide{View(custom[0]), View(custom[1])};
  m_vConstraints.push_back(first);
  m_vConstraints.push_back(second);
  return ZQ_OK;
}

std::vector<StringPair> ZQParser::GetConstraintList() const {
  std::vector<StringPair> pairs;
  pairs.reserve(m_vConstraints.size());
  for (const ConstraintSide& s : m_vConstraints)
    pairs.emplace_back(String(s.key.data(), s.key.size()), String(s.option.data(), s.option.size()));
  return pairs;
}

namespace {

// Where word w of a table row starts: each step goes past the first slash of
// the rest, or without one past its first blank; without either it stays.
std::vector<uint32_t> RowWords(const String& row) {
  std::vector<uint32_t> words;
  size_t pos = 0;
  for (;;) {
    uint64_t n = 0;
    for (size_t i = pos; i < row.length() && row[i] >= '0' && row[i] <= '9'; ++i) {
      n = n * 10 + (row[i].GetValue() - '0');
      if (n > 0xFFFFFFFFull) n = 0xFFFFFFFFull + 1;
    }
    words.push_back(n > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(n));
    size_t next = row.find('/', pos);
    if (next == String::npos) next = row.find(' ', pos);
    if (next == String::npos) break;
    pos = next + 1;
  }
  return words;
}

}  // namespace

ZQResult ZQParser::ParseKeywordIndex(ZQToken& tok) {
  for (;;) {
    const wchar_t* l = tok.NextToken(kLine);
    if (!l) return ZQ_OK;
    if (Is(l, L"# Keyword Index")) break;
    if (!tok.NextToken(kWord)) return ZQ_OK;
  }
  std::vector<StringPair> entries;
  String setting;
  for (;;) {
    if (!tok.NextToken(kWord)) break;
    const wchar_t* l = tok.NextToken(kLine);
    if (!l) break;
    const String line(l);
    if (line == L"# Table Data") break;
    if (line.length() > 1 && line[0] == '#' && line[1] != ' ') {
      setting = line.Mid(1);
      continue;
    }
    size_t cut = line.find('/');
    if (cut == String::npos) cut = line.find(' ');
    String key(setting), option(cut == String::npos ? line : String(line.Left(cut)));
    ZQAppendPair(entries, key, option);
  }
  // Row j sets bit j mod 32 in the mask of every entry it holds, so rows with
  // the same j mod 32 are ORed together, word by word, before the masks are
  // read. A row shorter than the table repeats its last word.
  const size_t blocks = (entries.size() + 31) / 32;
  std::vector<uint32_t> merged(blocks * 32, 0);  // [word w][row class r]
  std::vector<uint32_t> tails(blocks * 32, 0);   // last words from word w on
  size_t row = 0;
  for (;;) {
    if (!tok.NextToken(kWord)) break;
    const wchar_t* l = tok.NextToken(kLine);
    if (!l) break;
    if (l[0] == L'#') break;
    if (blocks) {
      const std::vector<uint32_t> words = RowWords(String(l));
      const size_t r = row % 32;
      for (size_t w = 0; w < words.size() && w < blocks; ++w) merged[w * 32 + r] |= words[w];
      if (words.size() < blocks) tails[(words.size() - 1) * 32 + r] |= words.back();
    }
    ++row;
  }
  for (size_t w = 1; w < blocks; ++w)
    for (size_t r = 0; r < 32; ++r) tails[w * 32 + r] |= tails[(w - 1) * 32 + r];
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t w = i / 32;
    const uint32_t bit = 1u << (i % 32);
    uint32_t mask = 0;
    for (size_t r = 0; r < 32; ++r)
      if ((merged[w * 32 + r] | tails[w * 32 + r]) & bit) mask |= 1u << r;
    m_pOwner->SetOptionTableBits(entries[i], mask);
  }
  return ZQ_OK;
}

// ---- Sizes and fonts ----

int ZQParser::GetCustomSizeControlIndex(const String& keyword, bool width, int scope) {
  const bool page = keyword.CmpNoCase(L"*ParamCustomPageSize") == 0;
  const bool print = keyword.CmpNoCase(L"*%ParamCustomPrintSize") == 0;
  if (scope == 1) {
    if (page) return width ? 1 : 2;
    if (print) return width ? 3 : 4;
    return 0;
  }
  if (page || print) return width ? 3 : 4;
  if (keyword.CmpNoCase(L"*%ParamCustomUserPagesize") == 0) return width ? 5 : 6;
  return 0;
}

ZQValueControl* ZQParser::CreateCustomSizeControl(int index) {
  String base, key;
  switch (index) {
    case 1: base = L"*PageSize"; key = L"*ZQCustomDocumentSizeWidth"; break;
    case 2: base = L"*PageSize"; key = L"*ZQCustomDocumentSizeHeight"; break;
    case 3: base = m_pOwner->GetPageSizeKey(); key = L"*ZQCustomPrintSizeWidth"; break;
    case 4: base = m_pOwner->GetPageSizeKey(); key = L"*ZQCustomPrintSizeHeight"; break;
    case 5: base = L"*ZQUserPageSize"; key = L"*ZQCustomPrintSizeWidth"; break;
    case 6: base = L"*ZQUserPageSize"; key = L"*ZQCustomPrintSizeHeight"; break;
    default: return nullptr;
  }
  ZQControl* b = m_pOwner->FindControl(base);
  if (!b) return nullptr;
  return new ZQValueControl(m_pOwner, b->GetGroupName(), StringPair(key, String()), 3, String());
}

void ZQParser::ParseCustomSizeParameter(ZQToken& tok, const String& keyword) {
  ZQControlInfo& m = *m_pOwner;
  const wchar_t* n = tok.NextToken(kText);
  if (!n) return;
  const String name(n);
  if (name == L"WidthOffset" || name == L"HeightOffset" || name == L"Orientation") {
    if (!tok.NextToken(kWord) || !tok.NextToken(kWord)) return;
    const wchar_t* rest = tok.NextToken(kLine);
    if (!rest) return;
    (name == L"WidthOffset" ? m.m_strWidthOffset : name == L"HeightOffset" ? m.m_strHeightOffset : m.m_strOrientation) =
        rest;
    return;
  }
  const bool width = name == L"Width";
  if (!width && name != L"Height") return;
  if (!tok.NextToken(kWord) || !tok.NextToken(kWord)) return;
  const wchar_t* lo = tok.NextToken(kWord);
  if (!lo) return;
  float low = 0, high = 0;
  ParseFloatText(String(lo), low);
  const wchar_t* hi = tok.NextToken(kWord);
  if (!hi) return;
  ParseFloatText(String(hi), high);
  const int32_t minimum = ToThousandths(low), maximum = ToThousandths(high);
  if (m.m_zqPDL == 1) return;
  auto create = [&](int index) {
    std::unique_ptr<ZQValueControl> v(CreateCustomSizeControl(index));
    if (!v) return;
    v->m_bHiddenInDriver = true;
    v->m_bSynthetic = true;
    v->m_bResettable = false;
    v->SetLimits(minimum, maximum);
    v->SetDecimalPlaces(3);
    m.AdoptSettingControl(std::move(v), false);
  };
  auto storeCover = [&]() {
    int32_t* target = width ? m.m_szCoverWidth : m.m_szCoverHeight;
    target[0] = minimum;
    target[1] = maximum;
  };
  const bool isCover = keyword == L"*%ParamCustomCoverSize";
  if (m.m_Scope == 1) {
    create(GetCustomSizeControlIndex(keyword, width, 1));
    if (isCover) storeCover();
    return;
  }
  const bool page = keyword == L"*ParamCustomPageSize";
  const bool userOnly = m.FindControl(L"*ZQUserPageSize") && !m.FindControl(L"*PageSize");
  const String target = width ? L"*ZQCustomPrintSizeWidth" : L"*ZQCustomPrintSizeHeight";
  if (page || keyword == L"*%ParamCustomPrintSize") {
    if (m.FindControl(target)) {
      if (page || userOnly) return;
      m.RemoveControl(target);
    }
    create(GetCustomSizeControlIndex(keyword, width, m.m_Scope));
  } else if (isCover) {
    storeCover();
  } else if (keyword == L"*%ParamCustomUserPagesize" && userOnly) {
    if (m.FindControl(target)) m.RemoveControl(target);
    create(GetCustomSizeControlIndex(keyword, width, m.m_Scope));
  }
}

void ZQParser::ParseSizeValue(ZQToken& tok, bool dimension) {
  const wchar_t* n = tok.NextToken(kName);
  if (!n) return;
  String key(n);
  // The display text is not kept: only an empty one (as ReadKeyText reads
  // it) drops the line.
  if (tok.SavedDelimiter() == L'/') {
    if (*tok.CurrentPosition() == L':') return;
    const wchar_t* t = tok.NextToken(kText);
    if (!t || !*t) return;
  } else if (key.empty() || (key.length() == 1 && key[0] == L'*')) {
    return;
  }
  const wchar_t* v = tok.NextToken(kText);
  if (!v || !*v) return;
  String value = Unquoted(v);
  ZQAppendPair(dimension ? m_pOwner->m_szPaperDimensions : m_pOwner->m_szImageableAreas, key, value);
}

void ZQParser::ParseFonts(ZQToken& tok) {
  ZQControlInfo& m = *m_pOwner;
  const wchar_t* d = tok.NextToken(kWord);
  if (!d) return;
  const String defaultFont(d);
  switch (m.m_zqLang) {
    case 9:
      m.m_szWatermarks.push_back(L"AdobeHeitiStd-Regular (Bold)");
      m.m_szWatermarks.push_back(L"AdobeSongStd-Light (Regular)");
      break;
    case 10:
      m.m_szWatermarks.push_back(L"AdobeMingStd-Light-UniCNS-UTF8-H");
      break;
    case 18:
      m.m_szWatermarks.push_back(L"AdobeMyungjoStd-Medium");
      m.m_szWatermarks.push_back(L"MyriadPro-Regular");
      break;
    case 15: case 16: case 17: case 19:
      m.m_szWatermarks.push_back(L"MyriadPro-Regular");
      break;
    default:
      break;
  }
  m.m_strDefaultFont = defaultFont;
  // Without the maker's keywords the fonts are read where they stand.
  if (m_bPlain) return;
  while (const wchar_t* w = tok.NextToken(kWord)) {
    if (Is(w, L"*End") || Is(w, L"*EndUI")) break;
    if (Is(w, L"*Font")) m.m_szWatermarks.push_back(Text(tok.NextToken(kWord)));
  }
}

void ZQParser::ParseFontAttribute(ZQToken& tok) {
  String name = Text(tok.NextToken(kWord));
  if (name.StartsWith(L"*")) name.Remove(0, 1);
  m_pOwner->RemoveWatermarkName(name);
}

// ---- Descriptions without the maker's extensions ----

void ZQParser::ParsePlainGroup(ZQToken& tok, bool open) {
  const wchar_t* n = tok.NextToken(kName);
  if (!n) return;
  const String name(n);
  if (!open) {
    m_strPlainGroup.clear();
    return;
  }
  String text;
  if (!ReadKeyText(tok, name, text)) return;
  CleanDisplayText(text, true);
  m_strPlainGroup = name == L"InstallableOptions" ? String(L"ZQPPInstallableOptions") : name;
  m_pOwner->AddControlToGroup(StringPair(m_strPlainGroup, text), false);
}

void ZQParser::SkipPlainLine(ZQToken& tok) {
  // Blanks after a keyword ("*End  ") end its line; the next line is not read.
  if (ZQToken::IsLineEnd(tok.SavedDelimiter()) || tok.RestOfLineIsBlank()) return;
  if (tok.RestOfLineHasQuote())
    tok.NextToken(kQuote);
  else
    tok.NextToken(kLine);
}

void ZQParser::ParsePlainUIBlock(ZQToken& tok) {
  ZQControlInfo& m = *m_pOwner;
  const wchar_t* k = tok.NextToken(kName);
  if (!k) return;
  String key(k);
  String text;
  if (!ReadKeyText(tok, key, text)) return;
  CleanDisplayText(text, true);
  const wchar_t* kind = tok.NextToken(kWord);
  uint32_t type = 1;
  if (Is(kind, L"Boolean"))
    type = 2;
  else if (!Is(kind, L"PickOne") && !Is(kind, L"PickMany"))
    return;
  String defaultKeyword;
  defaultKeyword.reserve(7 + key.length());
  defaultKeyword.append(L"*Default").append(key.wc_str() + (key.empty() ? 0 : 1));
  const size_t defaultLength = defaultKeyword.length();
  String defaultValue = MakeEmptyString();
  std::vector<StringPair>& options = m_vOptions;
  options.clear();
  while (const wchar_t* w = tok.NextToken(kWord)) {
    if (IsPlainCloseUI(w)) {
      SkipPlainLine(tok);
      break;
    }
    if (Is(w, L"*OpenUI") || Is(w, L"*JCLOpenUI")) {
      // A block that is not closed ends where the next one opens.
      tok.Unget(w);
      break;
    }
    // The default line may write the keyword in another case (a comparison
    // without case, so of the same length; the slower one only when the
    // exact one fails).
    if (std::wcslen(w) == defaultLength && (std::wmemcmp(w, defaultKeyword.wc_str(), defaultLength) == 0 ||
                                            wxStricmp(w, defaultKeyword.wc_str()) == 0)) {
      if (const wchar_t* d = tok.NextToken(kLine)) {
        defaultValue = d;
        TrimTrailingBlanks(defaultValue);
      }
    } else if (Is(w, key.wc_str())) {
      const wchar_t* o = tok.NextToken(kName);
      if (!o) break;
      options.emplace_back();
      StringPair& option = options.back();
      option.key = o;
      if (!ReadKeyText(tok, option.key, option.value)) {
        options.pop_back();
        break;
      }
      if (m_bDecodeHex) DecodeHexEscapes(option.value);
      if (tok.RestOfLineHasQuote())
        tok.NextToken(kQuote);
      else
        tok.NextToken(kLine);
    } else if (w[0] == L'*' && w[1] == L'%') {
      // A double quote in a comment opens no value.
      SkipRestOfLine(tok);
    } else if (w[0] == L'*') {
      SkipPlainLine(tok);
    }
  }
  if (options.empty() || m.m_zqPDL == 1) return;
  static const String kGeneral(L"General");
  const String& group = m_strPlainGroup.empty() ? kGeneral : m_strPlainGroup;
  if (!m.HasGroup(group)) m.AddControlToGroup(StringPair(group, group), false);
  StringPair keyText;
  keyText.key.swap(key);
  keyText.value.swap(text);
  RegisterOptions(ZQControl::Make<ZQOptionControl>(&m, group, std::move(keyText), type, String()), options,
                  defaultValue);
}
