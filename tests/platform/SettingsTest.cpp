#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include "platform/os/FileRead.h"
#include "platform/os/Settings.h"
#include "tests/support/TestEnv.h"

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

// Another process stores a value while this one holds the file read: a
// write here keeps it, and a read here sees it, however soon and whatever the
// file's size.
TEST(Settings, AWriteKeepsWhatAnotherProcessStoredMeanwhile) {
  qvtest::TempDir dir;
  setenv("QV_CONFIG_DIR", dir.Utf8().c_str(), 1);
  ASSERT_TRUE(WriteUserSetting("/Driver/Language", "de"));
  EXPECT_EQ(ReadUserSetting("/Driver/Language"), "de");
  const wxString file = UserConfigPath();
  ASSERT_TRUE(qvtest::WriteFile(file, "[Driver]\nLanguage=fr\nUIScope=1\n"));
  EXPECT_EQ(ReadUserSetting("/Driver/Language"), "fr");
  ASSERT_TRUE(WriteUserSetting("/Quillset/Logging", "1"));
  EXPECT_EQ(ReadUserSetting("/Driver/UIScope"), "1");
  EXPECT_EQ(ReadUserSetting("/Driver/Language"), "fr");
  EXPECT_EQ(ReadUserSetting("/Quillset/Logging"), "1");
  // The same size again, at once.
  ASSERT_TRUE(qvtest::WriteFile(file, "[Driver]\nLanguage=it\nUIScope=2\n"));
  EXPECT_EQ(ReadUserSetting("/Driver/Language"), "it");
  EXPECT_EQ(ReadUserSetting("/Quillset/Logging", "gone"), "gone");
  unsetenv("QV_CONFIG_DIR");
}

// Something other than a settings file in the machine-wide file's place
// reads as empty settings and is not read: a link to /dev/zero, a FIFO, a
// folder, a file over the settings' own limit. A file within it is read.
TEST(Settings, WhatIsNoSettingsFileReadsAsEmpty) {
  qvtest::TempDir dir;
  const std::string sys = dir.Utf8() + "/system.ini";
  setenv("QV_SYSTEM_CONFIG", sys.c_str(), 1);
  const std::string header = "[Quillset]\nUIScope=2\n";
  const auto sized = [&](std::uint64_t size) {
    ::unlink(sys.c_str());
    std::string text = header + "[Filler]\nLong=";
    text.append(size - text.size() - 1, 'x');
    text += '\n';
    return qvtest::WriteFile(wxString::FromUTF8(sys.c_str()), text);
  };
  ASSERT_TRUE(sized(kSettingsFileSizeLimit));
  EXPECT_EQ(ReadSystemSetting("/Quillset/UIScope"), "2");
  ASSERT_TRUE(sized(kSettingsFileSizeLimit + 1));
  EXPECT_EQ(ReadSystemSetting("/Quillset/UIScope", "none"), "none");
  ::unlink(sys.c_str());
  ASSERT_EQ(::symlink("/dev/zero", sys.c_str()), 0);
  EXPECT_EQ(ReadSystemSetting("/Quillset/UIScope", "none"), "none");
  ::unlink(sys.c_str());
  ASSERT_EQ(::mkfifo(sys.c_str(), 0600), 0);
  EXPECT_EQ(ReadSystemSetting("/Quillset/UIScope", "none"), "none");
  ::unlink(sys.c_str());
  ASSERT_EQ(::mkdir(sys.c_str(), 0700), 0);
  EXPECT_EQ(ReadSystemSetting("/Quillset/UIScope", "none"), "none");
  unsetenv("QV_SYSTEM_CONFIG");
}

// The machine-wide settings follow the file through its changes: removed,
// written again, moved to another name and back. Each step's value is read at
// once, and the file size limit follows it.
TEST(Settings, TheMachineWideFileIsFollowedThroughItsChanges) {
  qvtest::TempDir dir;
  const std::string first = dir.Utf8() + "/system.ini", second = dir.Utf8() + "/other.ini";
  const struct {
    const char* step;
    const std::string* name;  // the file the environment names
    const char* text;         // written to it, or nullptr to remove it
    const char* scope;
    std::uint64_t limit;
  } steps[] = {
      {"absent", &first, nullptr, "none", kDefaultFileSizeLimit},
      {"written", &first, "[Quillset]\nUIScope=2\n[Quillset/Files]\nMaxFileSize=300000\n", "2", 300000},
      {"removed", &first, nullptr, "none", kDefaultFileSizeLimit},
      {"written again", &first, "[Quillset/Files]\nMaxFileSize=400000\n", "none", 400000},
      {"another name, absent", &second, nullptr, "none", kDefaultFileSizeLimit},
      {"another name, written", &second, "[Quillset]\nUIScope=3\n", "3", kDefaultFileSizeLimit},
      {"back to the first", &first, "[Quillset]\nUIScope=1\n[Quillset/Files]\nMaxFileSize=500000\n", "1", 500000},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    setenv("QV_SYSTEM_CONFIG", s.name->c_str(), 1);
    if (s.text)
      ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(s.name->c_str()), s.text));
    else
      ::unlink(s.name->c_str());
    EXPECT_EQ(ReadSystemSetting("/Quillset/UIScope", "none"), s.scope);
    EXPECT_EQ(FileSizeLimit(), s.limit);
  }
  unsetenv("QV_SYSTEM_CONFIG");
}
