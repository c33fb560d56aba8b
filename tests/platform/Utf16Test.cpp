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
  EXPECT_FALSE(CopyToUtf16Buffer(pair, buf, 4));  // the pair would be split
  EXPECT_EQ(FromUtf16(buf), "ab");
}

TEST(Utf8Strict, RefusesMalformedInput) {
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
