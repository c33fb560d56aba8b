// The office view's text wrapper over a fixed-width measurer: breaks at words
// and line breaks, the line and height limits, over-wide words, and the
// character wrapping of Chinese and Japanese text.
#include <gtest/gtest.h>

#include <wx/language.h>

#include "quillset/officeview/ui/HardBreakWrapper.h"
#include "quillset/uibase/controls/TextFitting.h"

namespace {

// Latin characters 10 pixels wide, all others 20; lines 12 high (so the
// wrapper's running height starts at 17).
class FixedWidths : public TextExtentMeasurer {
 public:
  int TextWidth(const wxString& text) const override {
    int w = 0;
    for (wxUniChar c : text) w += c.GetValue() < 128 ? 10 : 20;
    return w;
  }
  int TextHeight(const wxString&) const override { return 12; }
};

struct Case {
  const char* name;
  const wchar_t* text;
  int width, height, lines;
  const wchar_t* wrapped;
  bool truncated;
  int lineCount;
};

void RunTable(HardBreakWrapper& wrapper, const Case* begin, const Case* end) {
  const FixedWidths measurer;
  // One wrapper for the whole table: every wrap starts afresh.
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    wrapper.WrapText(measurer, c->text, c->width, c->height, c->lines);
    EXPECT_EQ(wrapper.GetWrappedText(), String(c->wrapped));
    EXPECT_EQ(wrapper.IsTruncated(), c->truncated);
    EXPECT_EQ(wrapper.GetLineCount(), c->lineCount);
  }
}

}  // namespace

TEST(HardBreakWrapperTest, WordWrappingTable) {
  static const Case cases[] = {
      {"no width: unchanged", L"one two three", 0, -1, -1, L"one two three", false, 0},
      {"negative width: unchanged", L"one two three", -5, -1, 2, L"one two three", false, 0},
      {"one word a line", L"one two three", 55, -1, -1, L"one\ntwo\nthree", false, 2},
      {"two words fit", L"one two three", 75, -1, -1, L"one two\nthree", false, 1},
      {"everything fits", L"one two", 70, -1, -1, L"one two", false, 0},
      {"line breaks kept, empty lines too", L"a\n\nb", 55, -1, -1, L"a\n\nb", false, 2},
      // The second line break is made, then the cut takes it and two
      // characters before it.
      {"two lines of three", L"one two three", 55, -1, 2, L"one\nt...", true, 2},
      {"one line of three", L"one two three", 55, -1, 1, L"o...", true, 1},
      {"lines limit not reached", L"one two three", 55, -1, 3, L"one\ntwo\nthree", false, 2},
      // The height grows by a line at each line break, from 17: after the
      // second break 41 leaves no room for a third line.
      {"height for two lines", L"one two three", 55, 41, -1, L"one\nt...", true, 2},
      {"height for no line", L"one two", 55, 28, -1, L"...", true, 0},
      // A word wider than the line: cut inside its line, the text goes on.
      {"wide word, text after", L"abcdefghij ok", 55, -1, -1, L"abc...\nok", true, 1},
      {"wide word, text before", L"go abcdefghij", 55, -1, -1, L"go\nabc...", true, 1},
      {"wide word alone", L"abcdefghij", 55, -1, -1, L"abc...", true, 0},
      {"a word exactly as wide", L"abcde", 50, -1, -1, L"abcde", false, 0},
      {"empty text", L"", 55, -1, -1, L"", false, 0},
      // Word mode breaks ideographs only at spaces.
      {"ideographs at spaces", L"\u6f22\u5b57 \u6f22\u5b57", 60, -1, -1, L"\u6f22\u5b57\n\u6f22\u5b57", false, 1},
  };
  HardBreakWrapper words(true);
  RunTable(words, std::begin(cases), std::end(cases));
}

TEST(HardBreakWrapperTest, CharacterWrappingTable) {
  static const Case cases[] = {
      // Without a character of code 128 or above the words are wrapped.
      {"Latin text: word wrapped", L"one two three", 55, -1, -1, L"one\ntwo\nthree", false, 2},
      // A character ends the line when its width plus the line's, itself
      // counted, reaches the width: four ideographs of 20 in 81.
      {"ideographs", L"\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22", 81, -1, -1,
       L"\u6f22\u5b57\u6f22\u5b57\n\u6f22\u5b57\u6f22", false, 2},
      {"ideographs, one line", L"\u6f22\u5b57\u6f22\u5b57\u6f22\u5b57\u6f22", 81, -1, 1, L"\u6f22\u5b57...", true,
       1},
      // A full line ending on the last character gets no line break.
      {"full on the last character", L"\u6f22\u5b57\u6f22\u5b57", 81, -1, -1, L"\u6f22\u5b57\u6f22\u5b57", false, 2},
      // An ideographic full stop or comma that would begin a line takes the
      // character before it along.
      {"full stop pulls", L"\u6f22\u5b57\u6f22\u3002\u5b57", 61, -1, -1, L"\u6f22\u5b57\n\u6f22\u3002\u5b57", false,
       3},
      {"comma pulls", L"\u6f22\u5b57\u6f22\uff0c\u5b57", 61, -1, -1, L"\u6f22\u5b57\n\u6f22\uff0c\u5b57", false, 3},
      // Alone in its line the character stays: the line is never emptied.
      {"full stop, nothing to pull", L"\u6f22\u3002", 21, -1, -1, L"\u6f22\n\u3002", false, 3},
      // A Latin run after an ideograph moves whole to the next line.
      {"Latin run moves", L"\u6f22abcdefgh", 80, -1, -1, L"\u6f22\nabcdefg\nh", false, 3},
      // With no earlier break in its line it is cut where full, and ends.
      {"Latin run alone is cut", L"\u6f22\nabcdefghijklmnop", 80, -1, -1, L"\u6f22\nabcdefg\nhijklmn\nop", false, 4},
      {"explicit line breaks", L"\u6f22\n\u5b57", 81, -1, -1, L"\u6f22\n\u5b57", false, 2},
      {"no width: unchanged", L"\u6f22\u5b57", 0, -1, -1, L"\u6f22\u5b57", false, 0},
            // Room is looked for before each character.
      {"height for one line", L"\u6f22\u5b57\u6f22", 41, 29, -1, L"...", true, 1},
      {"height for two lines", L"\u6f22\u5b57\u6f22\u5b57\u6f22", 41, 41, -1, L"\u6f22\u5b57\n...", true, 2},
  };
  HardBreakWrapper characters(false);
  RunTable(characters, std::begin(cases), std::end(cases));
}

// Chinese and Japanese break at characters; every other language, the
// regional Chinese ones and Korean included, at words.
TEST(HardBreakWrapperTest, TheLanguageChoosesTheMode) {
  for (int language : {wxLANGUAGE_CHINESE, wxLANGUAGE_CHINESE_SIMPLIFIED, wxLANGUAGE_CHINESE_TAIWAN,
                       wxLANGUAGE_JAPANESE})
    EXPECT_FALSE(HardBreakWrapper::WrapsWordsForLanguage(language)) << language;
  for (int language : {wxLANGUAGE_KOREAN, wxLANGUAGE_CHINESE_HONGKONG, wxLANGUAGE_CHINESE_MACAU,
                       wxLANGUAGE_CHINESE_SINGAPORE, wxLANGUAGE_ENGLISH, wxLANGUAGE_DEFAULT})
    EXPECT_TRUE(HardBreakWrapper::WrapsWordsForLanguage(language)) << language;
}
