// The description reader's constraint lines and keyword index tables.
#include "quillset/Qvcc/ZQClasses/ZQParser.h"

#include <string_view>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQParserTokenText.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

using namespace zqdelim;
using namespace zqparser;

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
