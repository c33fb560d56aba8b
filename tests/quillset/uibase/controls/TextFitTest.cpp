// Fitting texts to widths: shortening with an ellipsis, cutting to a number of
// lines, and the wrapping rules, over a fixed-width measurer.
#include <gtest/gtest.h>

#include <vector>

#include "tests/quillset/uibase/controls/FixedMeasurer.h"
#include "quillset/uibase/controls/TextFitting.h"

using uitest::FixedMeasurer;

namespace {

// Ten pixels a character, lines of a fixed height; remembers what it measured.
class RecordingMeasurer : public TextExtentMeasurer {
 public:
  explicit RecordingMeasurer(int lineHeight = 12) : m_lineHeight(lineHeight) {}
  int TextWidth(const wxString& text) const override {
    measured.push_back(text);
    return m_fixed.TextWidth(text);
  }
  int TextHeight(const wxString&) const override { return m_lineHeight; }
  mutable std::vector<wxString> measured;

 private:
  FixedMeasurer m_fixed;
  int m_lineHeight;
};

std::vector<wxString> Texts(std::initializer_list<const char*> texts) {
  std::vector<wxString> out;
  for (const char* t : texts) out.emplace_back(t);
  return out;
}

}  // namespace

TEST(EllipsizeText, KeepsNarrowerTextsAndShortensOneExactlyAsWide) {
  FixedMeasurer m;
  EXPECT_EQ(EllipsizeText("", 0, m, 0), "");
  EXPECT_EQ(EllipsizeText("abcdefgh", 0, m, 81), "abcdefgh");
  EXPECT_EQ(EllipsizeText("abcdefgh", 0, m, 80), "abcd...") << "as wide as the limit is too wide";
  EXPECT_EQ(EllipsizeText("abcdefgh", 0, m, 70), "abc...");
  EXPECT_EQ(EllipsizeText("abcdefghijkl", 1, m, 115), "abcd....jkl");
  EXPECT_EQ(EllipsizeText("abcdefgh", 2, m, 80), "ab...gh");
  EXPECT_EQ(EllipsizeText("abcdefgh", 7, m, 50), "abcdefgh") << "no such mode";
}

TEST(EllipsizeText, CandidatesComeInTheirOrderAndNoneFitsGivesEmpty) {
  struct Case {
    int mode;
    const char* text;
    std::vector<wxString> tried;
  };
  const Case cases[] = {
      {2, "abcdefgh", Texts({"abcdefgh", "abc...fgh", "ab...gh", "a...h", "..."})},
      {2, "abcdefg", Texts({"abcdefg", "ab...efg", "a...fg", "...g"})},
      {1, "abcdefgh", Texts({"abcdefgh", "abcd....fgh", "abc....fgh", "ab....fgh", "a....fgh", "....fgh"})},
      {1, "ab", Texts({"ab", "a....", "...."})},
      {0, "abc", Texts({"abc", "ab...", "a...", "..."})},
  };
  for (const Case& c : cases) {
    RecordingMeasurer m;
    EXPECT_EQ(EllipsizeText(c.text, c.mode, m, 10), "") << c.text << " mode " << c.mode;
    EXPECT_EQ(m.measured, c.tried) << c.text << " mode " << c.mode;
  }
}

TEST(LimitTextLines, CutsTheLastKeptLineAndKeepsClosingMarks) {
  struct Case {
    const char* text;
    int n;
    const char* appended;
  };
  const Case cases[] = {
      {"one\ntwo words\nthree.", 2, "one\ntwo w...."},
      {"x\nsay hello\nthe \"end.\"", 2, "x\nsay ....\""},
      {"ab\nc\nd.", 2, "ab\nc...."},  // a line shorter than the cut stays whole
      {"a\nb\nc\nd", 3, "a\nb\nc..."},
      {"a\nb", 2, ""},  // exactly n lines
      {"a", 1, ""},
      {"a\nb\nc", 0, ""},
  };
  for (const Case& c : cases) {
    wxString out = "#";
    LimitTextLines(c.text, c.n, out);
    EXPECT_EQ(out, wxString("#") + c.appended) << c.text;
  }
}

TEST(WrapTextByCharacters, BreaksBeforeTheCharacterThatReachesTheWidth) {
  RecordingMeasurer m(12);
  EXPECT_EQ(WrapTextByCharacters("abcdefgh", m, 35, -1), "abc\ndef\ngh");
  EXPECT_EQ(WrapTextByCharacters("abcdefgh", m, 30, -1), "ab\ncd\nef\ngh");
  EXPECT_EQ(WrapTextByCharacters("abc", m, 30, -1), "abc") << "not wider than the width";
  EXPECT_EQ(WrapTextByCharacters("", m, 5, -1), "");
  EXPECT_EQ(WrapTextByCharacters("abcdefgh", m, 30, 23), "ab") << "under two line heights";
  EXPECT_EQ(WrapTextByCharacters("abcdefgh", m, 30, 24), "ab\ncd");
}

TEST(WrapTextByCharacters, ACharacterWiderThanTheWidthGetsALineOfItsOwn) {
  RecordingMeasurer m;
  EXPECT_EQ(WrapTextByCharacters("abc", m, 5, -1), "a\nb\nc");
  EXPECT_EQ(WrapTextByCharacters("abc", m, 10, -1), "a\nb\nc");
  FixedMeasurer wide(10, {{'W', 40}});
  struct Extent : TextExtentMeasurer {
    const TextMeasurer& widths;
    explicit Extent(const TextMeasurer& w) : widths(w) {}
    int TextWidth(const wxString& t) const override { return widths.TextWidth(t); }
    int TextHeight(const wxString&) const override { return 10; }
  } extent(wide);
  EXPECT_EQ(WrapTextByCharacters("abWcd", extent, 25, -1), "ab\nW\ncd");
}

TEST(WrapTextAtSpaces, RunsOfSpacesCountAsOne) {
  FixedMeasurer m;
  EXPECT_EQ(WrapTextAtSpaces("one two three", m, 75), "one two\nthree");
  EXPECT_EQ(WrapTextAtSpaces("  one  two   three ", m, 75), "one two\nthree");
  EXPECT_EQ(WrapTextAtSpaces("", m, 75), "");
  EXPECT_EQ(WrapTextAtSpaces("   ", m, 75), "");
}

TEST(WrapTextAtSpaces, AWordWiderThanTheWidthIsBrokenByCharacters) {
  FixedMeasurer m;
  EXPECT_EQ(WrapTextAtSpaces("ab abcdefghij", m, 45), "ab a\nbcde\nfghi\nj");
  EXPECT_EQ(WrapTextAtSpaces("abcdefghij x", m, 45), "abcd\nefgh\nij x");
}

TEST(WrapParagraphs, EveryParagraphEndsWithALineFeedAndIsCut) {
  FixedMeasurer m;
  EXPECT_EQ(WrapParagraphs("word", m, 100), "word\n");
  EXPECT_EQ(WrapParagraphs("a\n", m, 100), "a\n\n") << "the empty paragraph after a final line feed";
  EXPECT_EQ(WrapParagraphs("aa bb cc dd\nee", m, 25), "aa\nbb\ncc...\nee\n") << "under five line feeds: 3 lines";
  EXPECT_EQ(WrapParagraphs("aa bb cc\nx\nx\nx\nx\nx", m, 25), "aa\nbb...\nx\nx\nx\nx\nx\n")
      << "five line feeds or more: 2 lines";
  EXPECT_EQ(WrapParagraphs("aa bb cc\nx", m, 25), "aa\nbb\ncc\nx\n") << "three lines stay";
}

TEST(WrapTextWithDC, BreaksBetweenWordsUnlessAWordAloneDoesNotFit) {
  RecordingMeasurer m;
  EXPECT_EQ(WrapTextWithDC("aa bb cc", m, 55, "en"), "aa bb\ncc");
  EXPECT_EQ(WrapTextWithDC("aa bb cc dd ee", m, 55, "de"), "aa bb\ncc dd\nee");
  EXPECT_EQ(WrapTextWithDC("aa bb", m, 50, "en"), "aa bb") << "fits";
  EXPECT_EQ(WrapTextWithDC("", m, 50, "en"), "");
  const wxString longWord = "aa bbbbbbb cc";
  const wxString byCharacters = WrapTextByCharacters(longWord, m, 55, -1);
  EXPECT_EQ(WrapTextWithDC(longWord, m, 55, "en"), byCharacters) << "the whole text by characters";
  EXPECT_TRUE(byCharacters.StartsWith("aa bb\n"));
}

TEST(WrapTextWithDC, CharacterLanguagesAndNarrowWidths) {
  RecordingMeasurer m;
  EXPECT_EQ(WrapTextWithDC("ab cd", m, 30, "ja"), "ab\n c\nd");
  EXPECT_EQ(WrapTextWithDC("ab cd", m, 30, "zh"), "ab\n c\nd");
  EXPECT_EQ(WrapTextWithDC("abcdef", m, 30, "en"), "ab\ncd\nef") << "no space: by characters";
  EXPECT_EQ(WrapTextWithDC("ab cd ef gh", m, 19, "ja"), "ab cd ef gh") << "narrower than \"|_\"";
}
