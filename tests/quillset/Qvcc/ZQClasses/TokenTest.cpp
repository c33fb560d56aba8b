#include <cwchar>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqdelim;

namespace {

struct Text {
  explicit Text(const wchar_t* t) : buffer(t, t + std::wcslen(t)) { buffer.push_back(0); }
  ZQToken Make() { return ZQToken(buffer.data(), buffer.data() + buffer.size() - 1); }
  std::vector<wchar_t> buffer;
};

std::wstring Next(ZQToken& tok, const wchar_t* set) {
  const wchar_t* t = tok.NextToken(set);
  return t ? std::wstring(t) : std::wstring(L"<none>");
}

TEST(Token, WordsNamesAndTextsEndAtTheirDelimiters) {
  Text text(L"*OpenUI *PageSize/Paper Size: PickOne\n*DefaultPageSize: A4\n");
  ZQToken tok = text.Make();
  EXPECT_EQ(Next(tok, kWord), L"*OpenUI");
  EXPECT_TRUE(tok.AtLineStart());
  EXPECT_EQ(Next(tok, kName), L"*PageSize");
  EXPECT_FALSE(tok.AtLineStart());
  EXPECT_EQ(tok.SavedDelimiter(), L'/');
  EXPECT_EQ(Next(tok, kText), L"Paper Size");
  EXPECT_EQ(Next(tok, kWord), L"PickOne");
  EXPECT_EQ(Next(tok, kWord), L"*DefaultPageSize");
  EXPECT_TRUE(tok.AtLineStart());
  EXPECT_EQ(Next(tok, kLine), L"A4");
  EXPECT_EQ(Next(tok, kWord), L"<none>");
  EXPECT_EQ(Next(tok, kWord), L"<none>");
}

TEST(Token, LineReadAtALineEndReturnsTheWholeNextLine) {
  Text text(L"*Key: \nnext line here\nlast");
  ZQToken tok = text.Make();
  EXPECT_EQ(Next(tok, kWord), L"*Key");
  EXPECT_EQ(Next(tok, kLine), L"next line here");
  EXPECT_EQ(Next(tok, kLine), L"last");
}

TEST(Token, QuotedValuesSpanLinesAndTwoQuotesGiveAnEmptyToken) {
  Text text(L"\"<< /A 1\n/B 2 >>\" \"\" x");
  ZQToken tok = text.Make();
  EXPECT_EQ(Next(tok, kQuote), L"<< /A 1\n/B 2 >>");
  EXPECT_EQ(Next(tok, kQuote), L"");
  EXPECT_EQ(Next(tok, kWord), L"x");
}

TEST(Token, UngetRereadsTheSameTokenAndRestoresTheText) {
  Text text(L"alpha beta:gamma");
  ZQToken tok = text.Make();
  const wchar_t* a = tok.NextToken(kWord);
  ASSERT_TRUE(a);
  const wchar_t* b = tok.NextToken(kWord);
  ASSERT_TRUE(b);
  EXPECT_EQ(std::wstring(b), L"beta");
  EXPECT_EQ(tok.Unget(a), ZQ_OK);
  EXPECT_EQ(Next(tok, kWord), L"beta");
  EXPECT_EQ(Next(tok, kWord), L"gamma");
  EXPECT_EQ(tok.Unget(nullptr), ZQ_FAILED);
  // Every delimiter written over is back once the text has been read.
  EXPECT_EQ(tok.NextToken(kWord), nullptr);
  EXPECT_EQ(std::wstring(text.buffer.data()), L"alpha beta:gamma");
}

// A token read again at the text's start leaves the answer of the last token
// read elsewhere, whose delimiter before it that read has written over.
TEST(Token, ALineStartStaysThatOfTheLastTokenPastTheTextsStart) {
  for (const auto& c : {std::make_pair(L"a\nb", true), std::make_pair(L"a b", false)}) {
    Text text(c.first);
    ZQToken tok = text.Make();
    const wchar_t* a = tok.NextToken(kWord);
    ASSERT_TRUE(a);
    ASSERT_TRUE(tok.NextToken(kWord));
    EXPECT_EQ(tok.AtLineStart(), c.second) << c.first;
    ASSERT_EQ(tok.Unget(a), ZQ_OK);
    ASSERT_EQ(tok.Unget(a), ZQ_OK);
    EXPECT_EQ(Next(tok, kWord), L"a");
    EXPECT_EQ(tok.AtLineStart(), c.second) << c.first;
    EXPECT_EQ(Next(tok, kWord), L"b");
    EXPECT_EQ(tok.AtLineStart(), c.second) << c.first;
  }
}

TEST(Token, RestOfLineQuoteTestStopsAtTheLineEnd) {
  Text text(L"*A x: y\n\"quoted\"");
  ZQToken tok = text.Make();
  tok.NextToken(kWord);
  EXPECT_EQ(tok.RestOfLineHasQuote(), 0);
  Text other(L"*A x: \"y\"\n");
  ZQToken tok2 = other.Make();
  tok2.NextToken(kWord);
  EXPECT_EQ(tok2.RestOfLineHasQuote(), 1);
}

TEST(Token, EveryReadOfArbitraryTextMovesForward) {
  const wchar_t* sets[] = {kWord, kName, kText, kLine, kBracket, kList, kQuote};
  std::mt19937 rng(7);
  const wchar_t alphabet[] = L" \t:\r\n/[];()\"*%aZ0\x00e9";
  for (int round = 0; round < 200; ++round) {
    std::wstring s;
    const size_t n = rng() % 200;
    for (size_t i = 0; i < n; ++i) s += alphabet[rng() % (sizeof alphabet / sizeof alphabet[0] - 1)];
    std::vector<wchar_t> buffer(s.begin(), s.end());
    buffer.push_back(0);
    ZQToken tok(buffer.data(), buffer.data() + s.size());
    size_t reads = 0;
    const wchar_t* before = tok.CurrentPosition();
    while (tok.NextToken(sets[rng() % 7])) {
      ASSERT_GT(tok.CurrentPosition(), before);
      before = tok.CurrentPosition();
      ASSERT_LE(++reads, n);
    }
  }
}

// The tokenizer's reads, character by character: where the next token of
// the set starts and ends in s from pos on, or false at the end.
struct ScanModel {
  std::wstring s;
  size_t pos = 0;
  wchar_t saved = 0;  // what ended the last token; NUL at the end of s

  static bool In(const wchar_t* set, wchar_t c) { return c != 0 && std::wcschr(set, c); }
  bool Next(const wchar_t* set, size_t& start) {
    const size_t n = s.size();
    size_t p = pos;
    while (p < n && (s[p] == L' ' || s[p] == L'\t')) ++p;
    const bool quoteInSet = In(set, L'"');
    while (p < n && In(set, s[p])) {
      const bool quoteNext = quoteInSet && p + 1 < n && s[p + 1] == L'"';
      ++p;
      if (quoteNext) break;
    }
    if (p >= n) return false;
    start = p;
    while (p < n && !In(set, s[p])) ++p;
    saved = p < n ? s[p] : 0;
    pos = p < n ? p + 1 : n;
    return true;
  }
  int RestOfLineHasQuote() const {
    for (size_t p = pos; p < s.size() && s[p] != L'\n' && s[p] != L'\r'; ++p)
      if (s[p] == L'"') return 1;
    return 0;
  }
  void SkipLineWithoutAsterisk() {
    if (saved == L'\n' || saved == L'\r') return;
    size_t p = pos;
    for (; p < s.size() && s[p] != L'\n' && s[p] != L'\r'; ++p)
      if (s[p] == L'*') return;
    pos = p;
  }
};

// Reads the model's text with sets drawn from the list, the tokenizer and
// the model side by side; with skips, every fourth read also skips the line
// as the reader does after a value without an asterisk.
void ExpectReadsOfTheModel(ScanModel& model, const wchar_t* const* sets, size_t setCount, std::mt19937& rng,
                           int round, bool skips) {
  std::vector<wchar_t> buffer(model.s.begin(), model.s.end());
  buffer.push_back(0);
  ZQToken tok(buffer.data(), buffer.data() + model.s.size());
  for (;;) {
    const wchar_t* set = sets[rng() % setCount];
    size_t start = 0;
    const bool found = model.Next(set, start);
    const wchar_t* t = tok.NextToken(set);
    ASSERT_EQ(t != nullptr, found) << round;
    if (!t) break;
    ASSERT_EQ(static_cast<size_t>(t - buffer.data()), start) << round;
    ASSERT_EQ(static_cast<size_t>(tok.CurrentPosition() - buffer.data()), model.pos) << round;
    ASSERT_EQ(tok.SavedDelimiter(), model.saved) << round;
    if (!skips) continue;
    ASSERT_EQ(tok.RestOfLineHasQuote(), model.RestOfLineHasQuote()) << round;
    if (rng() % 4 == 0) {
      tok.SkipLineWithoutAsterisk();
      model.SkipLineWithoutAsterisk();
      ASSERT_EQ(static_cast<size_t>(tok.CurrentPosition() - buffer.data()), model.pos) << round;
    }
  }
}

// The scans that test several characters at once (and the library's search
// for a quote) find what a scan of one character at a time finds: in long
// and short tokens, at the end of the text, past NULs, and past characters
// whose low bits are those of a delimiter.
TEST(Token, ReadsFindWhatACharacterByCharacterScanFinds) {
  const wchar_t* sets[] = {kWord, kName, kText, kLine, kBracket, kList, kQuote};
  const wchar_t alphabet[] = {L' ', L'\t', L':', L'\r', L'\n', L'/', L'[', L']', L';', L'(', L')', L'"', L'*', L'a',
                              L'\0', L'\xe9', L'\x7fff', L'\x8000', L'\xffff', static_cast<wchar_t>(0x1003a),
                              static_cast<wchar_t>(0x20022), static_cast<wchar_t>(0x8000000a), L'b', L'c', L'd'};
  const size_t letters = sizeof alphabet / sizeof alphabet[0];
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    ScanModel model;
    const size_t n = rng() % 160;
    // The letters from 'a' on are no delimiters; every third text has long runs of them.
    const unsigned run = round % 3 == 0 ? 32 : 4;
    for (size_t i = 0; i < n; ++i)
      model.s += rng() % run ? alphabet[13 + rng() % (letters - 13)] : alphabet[rng() % letters];
    ExpectReadsOfTheModel(model, sets, 7, rng, round, true);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Sets other than the reader's own (of one character, of a few, of more than
// the scans compare at once, with a quote) read as a character scan does,
// also when they take turns.
TEST(Token, OtherSetsFindWhatACharacterByCharacterScanFinds) {
  static const wchar_t kOne[] = L"\"", kFew[] = L"=,\n", kMany[] = L"abcdefgh;", kQuoted[] = L"\" x";
  const wchar_t* sets[] = {kOne, kFew, kMany, kQuoted, kWord};
  const wchar_t alphabet[] = {L'=', L',', L'\n', L'"', L' ', L'x', L'a', L'h', L';', L'\0', L'z', L'y', L'\x8000'};
  std::mt19937 rng(5);
  for (int round = 0; round < 500; ++round) {
    ScanModel model;
    const size_t n = rng() % 120;
    for (size_t i = 0; i < n; ++i) model.s += alphabet[rng() % (sizeof alphabet / sizeof alphabet[0])];
    ExpectReadsOfTheModel(model, sets, 5, rng, round, false);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(HexEscapes, OnePassThatDecodesOnlyWellFormedEscapes) {
  zqtest::ModelOptions o;
  auto model = zqtest::NewModel(o);
  ZQParser parser(model.get());
  struct Case {
    const wchar_t* in;
    std::wstring out;
  };
  const Case cases[] = {
      {L"Caf<E9>", L"Caf\u00e9"},
      {L"<82A0><82A0>", L"\u82a0\u82a0"},
      {L"<12345>", L"\u2345"},  // the low 16 bits of a longer number
      {L"<3C>3C>", L"<3C>"},     // a decoded "<" is not read again
      {L"a<E9", L"a<E9"},
      {L"<>", L"<>"},
      {L"<zz>", L"<zz>"},
      {L"<E9 x>", L"<E9 x>"},
      {L"<<41>", L"<A"},
      {L"no escape", L"no escape"},
  };
  for (const Case& c : cases) {
    String text(c.in);
    parser.DecodeHexEscapes(text);
    EXPECT_EQ(text.ToStdWstring(), c.out) << String(c.in);
  }
  // A long run of escapes and stray signs ends in one pass.
  String many;
  for (int i = 0; i < 20000; ++i) many += "<3C><";
  parser.DecodeHexEscapes(many);
  EXPECT_EQ(many.length(), 40000u);
}

}  // namespace
