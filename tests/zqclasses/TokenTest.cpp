/*
 * Checks the tokenizer that cuts printer-description text into words, names, quoted values and
 * lines, and the parser's decoding of hex escapes. The tokenizer works in place: it writes over
 * delimiters in the caller's buffer and puts them back as reading goes on. The tests therefore
 * give it writable copies and also look at the buffer afterwards. Fixed texts pin down the single
 * rules, and random texts check that reading always moves on and ends.
 */
#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQToken.h"
#include "zqclasses/PpdLoader.h"

using namespace zqdelim;

namespace {

// Holds a writable, zero-terminated copy of a literal. The end pointer given to the tokenizer is
// the terminator itself, so the length excludes it. The object must outlive its tokens, which
// point into the buffer.
struct Text {
  explicit Text(const wchar_t* t) : buffer(t, t + std::wcslen(t)) { buffer.push_back(0); }
  ZQToken Make() { return ZQToken(buffer.data(), buffer.data() + buffer.size() - 1); }
  std::vector<wchar_t> buffer;
};

// Turns the null pointer at the end of the text into a visible word, so that it can't be confused
// with an empty token.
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
  // After the key only a blank is left on its line, so the line read goes on to the next line and
  // returns it whole, blanks included.
  EXPECT_EQ(Next(tok, kLine), L"next line here");
  EXPECT_EQ(Next(tok, kLine), L"last");
}

TEST(Token, QuotedValuesSpanLinesAndTwoQuotesGiveAnEmptyToken) {
  Text text(L"\"<< /A 1\n/B 2 >>\" \"\" x");
  ZQToken tok = text.Make();
  EXPECT_EQ(Next(tok, kQuote), L"<< /A 1\n/B 2 >>");
  // A pair of quotes with nothing between them is a value, so the result is an empty string and
  // not the null pointer that ends a loop.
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
  // The argument is the token before the one to read again: passing "alpha" makes "beta" come
  // back.
  EXPECT_EQ(tok.Unget(a), ZQ_OK);
  EXPECT_EQ(Next(tok, kWord), L"beta");
  EXPECT_EQ(Next(tok, kWord), L"gamma");
  EXPECT_EQ(tok.Unget(nullptr), ZQ_FAILED);
  // Every delimiter written over is back once the text has been read.
  EXPECT_EQ(tok.NextToken(kWord), nullptr);
  EXPECT_EQ(std::wstring(text.buffer.data()), L"alpha beta:gamma");
}

TEST(Token, RestOfLineQuoteTestStopsAtTheLineEnd) {
  Text text(L"*A x: y\n\"quoted\"");
  ZQToken tok = text.Make();
  // Reading the first word puts the position inside the first line. The quote on the second line
  // must not count.
  tok.NextToken(kWord);
  EXPECT_EQ(tok.RestOfLineHasQuote(), 0);
  Text other(L"*A x: \"y\"\n");
  ZQToken tok2 = other.Make();
  tok2.NextToken(kWord);
  EXPECT_EQ(tok2.RestOfLineHasQuote(), 1);
}

TEST(Token, EveryReadOfArbitraryTextMovesForward) {
  const wchar_t* sets[] = {kWord, kName, kText, kLine, kBracket, kList, kQuote};
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  const wchar_t alphabet[] = L" \t:\r\n/[];()\"*%aZ0\x00e9";
  for (int round = 0; round < 200; ++round) {
    std::wstring s;
    const size_t n = rng() % 200;
    // The length is reduced by one to keep the literal's closing zero out of the texts.
    for (size_t i = 0; i < n; ++i) s += alphabet[rng() % (sizeof alphabet / sizeof alphabet[0] - 1)];
    std::vector<wchar_t> buffer(s.begin(), s.end());
    buffer.push_back(0);
    ZQToken tok(buffer.data(), buffer.data() + s.size());
    size_t reads = 0;
    const wchar_t* before = tok.CurrentPosition();
    while (tok.NextToken(sets[rng() % 7])) {
      // Each token must end beyond the one before, so a text of n characters can give at most n
      // tokens. A read that stood still would otherwise loop forever.
      ASSERT_GT(tok.CurrentPosition(), before);
      before = tok.CurrentPosition();
      ASSERT_LE(++reads, n);
    }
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
  // An escape needs hex digits only, and both signs. In "<<41>" the first sign starts no valid
  // escape and stays, and "<41>" becomes "A".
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
  // Each five-character piece shrinks to two: the decoded "<" and the stray one. 20000 pieces
  // therefore give 40000 characters.
  for (int i = 0; i < 20000; ++i) many += "<3C><";
  parser.DecodeHexEscapes(many);
  EXPECT_EQ(many.length(), 40000u);
}

}  // namespace
