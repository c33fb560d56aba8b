// The description reader's ordinary descriptions, without the maker's
// extensions: groups and setting blocks as CUPS reads them.
#include "quillset/Qvcc/ZQClasses/ZQParser.h"

#include <cwchar>
#include <string>

#include <wx/wxcrt.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParserTokenText.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

using namespace zqdelim;
using namespace zqparser;

namespace {

// Keywords after which every following word up to "*End" belongs to a value.
const wchar_t* const kPlainCloseUI[] = {L"*CloseUI", L"*JCLCloseUI", L"*CloseUIZqn", L"*EndUI"};

bool IsPlainCloseUI(const wchar_t* t) {
  for (const wchar_t* k : kPlainCloseUI)
    if (Is(t, k)) return true;
  return false;
}

}  // namespace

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
  // The key's display text is read into its place in the setting's texts.
  StringPair keyText;
  String& text = keyText.value;
  if (!ReadKeyText(tok, key, text)) return;
  CleanDisplayText(text, true);
  const wchar_t* kind = tok.NextToken(kWord);
  uint32_t type = 1;
  if (Is(kind, L"Boolean"))
    type = 2;
  else if (!Is(kind, L"PickOne") && !Is(kind, L"PickMany"))
    return;
  // The default line's keyword is "*Default" and the key after its first
  // character: compared in place, made only for a comparison without case.
  const wchar_t* const keyTail = key.wc_str() + (key.empty() ? 0 : 1);
  const size_t tailLength = key.length() - (key.empty() ? 0 : 1);
  const size_t defaultLength = 8 + tailLength;
  std::wstring defaultKeyword;
  auto isDefaultLine = [&](const wchar_t* w) {
    // Only "D" and "d" compare as the "D" of "*Default" without case.
    if (w[0] != L'*' || (w[1] != L'D' && w[1] != L'd') || std::wcslen(w) != defaultLength) return false;
    if (std::wmemcmp(w, L"*Default", 8) == 0 && std::wmemcmp(w + 8, keyTail, tailLength) == 0) return true;
    if (defaultKeyword.empty()) {
      defaultKeyword.reserve(defaultLength);
      defaultKeyword.append(L"*Default").append(keyTail);
    }
    return wxStricmp(w, defaultKeyword.c_str()) == 0;
  };
  // The no-value marker unless a default line is read.
  String defaultValue;
  bool defaultRead = false;
  std::vector<StringPair>& options = m_vOptions;
  options.clear();
  while (const wchar_t* w = tok.NextToken(kWord)) {
    // The keywords that end the block begin "*C", "*E", "*J" or "*O".
    const wchar_t second = w[0] == L'*' ? w[1] : 0;
    if (second == L'C' || second == L'E' || second == L'J' || second == L'O') {
      if (IsPlainCloseUI(w)) {
        SkipPlainLine(tok);
        break;
      }
      if (Is(w, L"*OpenUI") || Is(w, L"*JCLOpenUI")) {
        // A block that is not closed ends where the next one opens.
        tok.Unget(w);
        break;
      }
    }
    // The default line may write the keyword in another case (a comparison
    // without case, so of the same length; the slower one only when the
    // exact one fails).
    if (isDefaultLine(w)) {
      if (const wchar_t* d = tok.NextToken(kLine)) {
        size_t n = std::wcslen(d);
        while (n > 0 && (d[n - 1] == L' ' || d[n - 1] == L'\t')) --n;
        defaultValue = Text(d, n);
        defaultRead = true;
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
      CleanDisplayText(option.value, false);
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
  if (!defaultRead) defaultValue = MakeEmptyString();
  static const ZQFixedText kGeneral(L"General");
  const String& group = m_strPlainGroup.empty() ? kGeneral.str() : m_strPlainGroup;
  if (!m.HasGroup(group)) m.AddControlToGroup(group, group, false);
  ZQTakeText(keyText.key, key);
  RegisterOptions(ZQControl::Make<ZQOptionControl>(&m, group, std::move(keyText), type, ZQTextPool::Empty()),
                  options, defaultValue);
}
