#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include "platform/os/Settings.h"
#include "support/TestEnv.h"

using namespace qvos;

TEST(Settings, UserAndSystemStoresAreSeparateAndMovable) {
  qvtest::TempDir dir;
  setenv("QV_CONFIG_DIR", dir.Utf8().c_str(), 1);
  std::string sys = dir.Utf8() + "/system.ini";
  setenv("QV_SYSTEM_CONFIG", sys.c_str(), 1);

  EXPECT_EQ(ReadSystemSetting("/Quillset/UIScope", "none"), "none");
  ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(sys.c_str()), "[Quillset]\nUIScope=2\n"));
  EXPECT_EQ(ReadSystemSetting("/Quillset/UIScope"), "2");

  EXPECT_EQ(ReadUserSetting("/Driver/Language"), "");
  ASSERT_TRUE(WriteUserSetting("/Driver/Language", "de"));
  EXPECT_EQ(ReadUserSetting("/Driver/Language"), "de");
  EXPECT_TRUE(UserConfigPath().StartsWith(dir.Path()));
  EXPECT_EQ(ReadSystemSetting("/Driver/Language"), "");

  unsetenv("QV_CONFIG_DIR");
  unsetenv("QV_SYSTEM_CONFIG");
}
