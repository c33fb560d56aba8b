/*
 * Converts text between wxString, where a supplementary character is one wchar_t, and UTF-16,
 * where it takes two units, then checks bounded copies, strict UTF-8 decoding and ordering. The
 * tests build characters from code point numbers, so the expected units can be worked out by hand.
 * Unpaired surrogates must survive the round trip, while strict UTF-8 refuses them.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "platform/text/Utf16.h"

using namespace qvtext;

TEST(Utf16, RoundTripsSupplementaryAndLoneSurrogates) {
  wxString text;
  text.append(L"a\u00e9");
  text.append(1, wchar_t(0x1F600));
  text.append(1, wchar_t(0xDC00));  // unpaired
  std::u16string u = ToUtf16(text);
  ASSERT_EQ(u.size(), 5u);
  // 0x1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, added to 0xD800 give 0xD83D, and its
  // lower ten, 0x200, added to 0xDC00 give 0xDE00.
  EXPECT_EQ(u[2], 0xD83D);
  EXPECT_EQ(u[3], 0xDE00);
  EXPECT_EQ(u[4], 0xDC00);
  EXPECT_EQ(FromUtf16(u), text);
  EXPECT_EQ(Utf16Units(text), 5u);
  EXPECT_EQ(FromUtf16(static_cast<const QVChar16*>(nullptr)), "");
}

TEST(Utf16, FixedBufferCopyIsBoundedAndTerminated) {
  QVChar16 buf[4];
  EXPECT_TRUE(CopyToUtf16Buffer("abc", buf, 4));
  EXPECT_EQ(FromUtf16(buf), "abc");
  EXPECT_FALSE(CopyToUtf16Buffer("abcdef", buf, 4));
  EXPECT_EQ(FromUtf16(buf), "abc");
  wxString pair = "ab";
  pair.append(1, wchar_t(0x1F600));
  // Four units hold three and the terminator; after "ab" one is left, too few for two surrogates.
  EXPECT_FALSE(CopyToUtf16Buffer(pair, buf, 4));  // the pair would be split
  EXPECT_EQ(FromUtf16(buf), "ab");
}

TEST(Utf8Strict, RefusesMalformedInput) {
  // In turn: a lone continuation byte, a cut-off sequence, an encoded surrogate, a lead byte past
  // U+10FFFF and an overlong form.
  const char* bad[] = {"\x80", "\xC3", "\xED\xA0\x80", "\xF5\x80\x80\x80", "\xE0\x80\x80"};
  for (const char* b : bad) {
    wxString out = "junk";
    EXPECT_FALSE(FromUtf8Strict(b, std::strlen(b), out)) << b;
    EXPECT_TRUE(out.empty());
  }
  wxString ok;
  EXPECT_TRUE(FromUtf8Strict("\xF0\x9F\x98\x80", 4, ok));
  EXPECT_EQ(ok, wxString(1, wchar_t(0x1F600)));
}

// Texts order as their UTF-16 forms do, unit by unit, the shorter first:
// a character from U+E000 on comes after every supplementary one.
TEST(Utf16, TextsOrderAsTheirUtf16Forms) {
  const struct {
    std::wstring a, b;
    int order;
  } cases[] = {{L"a", L"b", -1},
               {L"ab", L"a", 1},
               {L"", L"", 0},
               {std::wstring(1, wchar_t(0xE000)), std::wstring(1, wchar_t(0x10000)), 1},
               {std::wstring(1, wchar_t(0x1F600)), std::wstring(1, wchar_t(0x1F601)), -1},
               {std::wstring(1, wchar_t(0xFFFF)), std::wstring(1, wchar_t(0x10FFFF)), 1},
               {std::wstring(1, wchar_t(0x110000)), std::wstring(1, wchar_t(0x110001)), 0},
               {std::wstring{wchar_t(0xD800), wchar_t(0xDC00)}, std::wstring(1, wchar_t(0x10000)), 0},
               {std::wstring(1, wchar_t(0xD800)), std::wstring(1, wchar_t(0x10000)), -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(qvtext::CompareUtf16(c.a, c.b), c.order) << std::string(wxString(c.a).utf8_str());
    EXPECT_EQ(qvtext::CompareUtf16(c.b, c.a), -c.order);
    const std::u16string ua = qvtext::ToUtf16(c.a), ub = qvtext::ToUtf16(c.b);
    // u16string compares unit by unit, which makes it the reference for CompareUtf16.
    EXPECT_EQ(ua < ub ? -1 : ua == ub ? 0 : 1, c.order);
  }
}
