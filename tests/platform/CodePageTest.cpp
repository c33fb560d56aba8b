#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/text/CodePage.h"

using namespace qvtext;

TEST(CodePage, DecodesAndEncodesTheSupportedPages) {
  struct Case { const char* page; std::string bytes; const wchar_t* text; } cases[] = {
      {"CP1252", "\x80\xE9", L"\u20ac\u00e9"},
      {"CP1251", "\xC0", L"\u0410"},
      {"CP1254", "\xF0", L"\u011f"},
      {"CP874", "\xA1", L"\u0e01"},
      {"CP932", "\x82\xA0", L"\u3042"},
      {"CP936", "\xC4\xE3", L"\u4f60"},
      {"CP950", "\xA4\x40", L"\u4e00"},
      {"MacRoman", "\x8E", L"\u00e9"},
      {"UTF-8", "\xC3\xA9", L"\u00e9"},
  };
  for (const Case& c : cases) {
    wxString out;
    ASSERT_TRUE(DecodeCodePage(c.bytes, c.page, out)) << c.page;
    EXPECT_EQ(out, wxString(c.text)) << c.page;
    std::string back;
    ASSERT_TRUE(EncodeCodePage(out, c.page, back)) << c.page;
    EXPECT_EQ(back, c.bytes) << c.page;
  }
}

TEST(CodePage, FailureGivesEmptyText) {
  std::string out = "junk";
  EXPECT_FALSE(EncodeCodePage(wxString(L"\u4f60"), "CP1252", out));
  EXPECT_TRUE(out.empty());
  wxString text = "junk";
  EXPECT_FALSE(DecodeCodePage("\xC3", "UTF-8", text));
  EXPECT_TRUE(text.empty());
}

TEST(CodePage, SystemCodePageSetting) {
  unsetenv("QV_SYSTEM_CODEPAGE");
  EXPECT_EQ(SystemCodePage(), "CP1252");
  EXPECT_EQ(FromSystemCodePage("\xE9"), wxString(L"\u00e9"));
  setenv("QV_SYSTEM_CODEPAGE", "CP1251", 1);
  EXPECT_EQ(FromSystemCodePage("\xC0"), wxString(L"\u0410"));
  unsetenv("QV_SYSTEM_CODEPAGE");
  EXPECT_EQ(CodePageName(932), "CP932");
  EXPECT_EQ(CodePageName(1), "");
}
