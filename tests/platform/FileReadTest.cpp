// The bounded whole-file reader: regular files only, opened without blocking,
// within the size limit the machine-wide settings give; and the settings
// files themselves read the same way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/FileRead.h"
#include "platform/os/Settings.h"
#include "tests/support/TestEnv.h"

using qvos::FileReadResult;

namespace {

struct Entry {
  const char* what;
  // Puts the entry at the path; the path to read.
  std::function<std::string(const std::string& path)> make;
  std::uint64_t limit;
  FileReadResult expected;
  std::string bytes;  // what is read when kOk
};

void Write(const std::string& path, const std::string& bytes) { ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(path), bytes)); }

std::string Sparse(const std::string& path, off_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(ftruncate(fd, size), 0);
  close(fd);
  return path;
}

}  // namespace

TEST(FileRead, OnlyRegularFilesWithinTheLimitAreRead) {
  qvtest::TempDir dir;
  const Entry entries[] = {
      {"a file", [](const std::string& p) { Write(p, "*PPD-Adobe: \"4.3\"\n"); return p; }, 100,
       FileReadResult::kOk, "*PPD-Adobe: \"4.3\"\n"},
      {"an empty file", [](const std::string& p) { Write(p, ""); return p; }, 100, FileReadResult::kOk, ""},
      {"a file of the limit", [](const std::string& p) { Write(p, std::string(64, 'x')); return p; }, 64,
       FileReadResult::kOk, std::string(64, 'x')},
      {"a file one byte over it", [](const std::string& p) { Write(p, std::string(65, 'x')); return p; }, 64,
       FileReadResult::kTooLarge, ""},
      {"a sparse file over the default limit",
       [](const std::string& p) { return Sparse(p, off_t(qvos::kDefaultFileSizeLimit) + 1); },
       qvos::kDefaultFileSizeLimit, FileReadResult::kTooLarge, ""},
      {"a link to a file", [&](const std::string& p) {
         Write(p + ".target", "linked");
         EXPECT_EQ(symlink((p + ".target").c_str(), p.c_str()), 0);
         return p;
       }, 100, FileReadResult::kOk, "linked"},
      {"a FIFO without a writer", [](const std::string& p) { EXPECT_EQ(mkfifo(p.c_str(), 0600), 0); return p; }, 100,
       FileReadResult::kNotRegular, ""},
      {"a link to /dev/zero", [](const std::string& p) { EXPECT_EQ(symlink("/dev/zero", p.c_str()), 0); return p; },
       std::uint64_t(1) << 40, FileReadResult::kNotRegular, ""},
      {"/dev/null", [](const std::string&) { return std::string("/dev/null"); }, 100, FileReadResult::kNotRegular,
       ""},
      {"a folder", [](const std::string& p) { EXPECT_EQ(mkdir(p.c_str(), 0700), 0); return p; }, 100,
       FileReadResult::kNotRegular, ""},
      {"nothing", [](const std::string& p) { return p; }, 100, FileReadResult::kMissing, ""},
      {"a file in place of a folder", [](const std::string& p) { Write(p, "x"); return p + "/inside"; }, 100,
       FileReadResult::kMissing, ""},
      {"an empty path", [](const std::string&) { return std::string(); }, 100, FileReadResult::kMissing, ""},
      // A file whose size the system does not know grows past its size as
      // it is read: the limit still holds.
      {"a system file", [](const std::string&) { return std::string("/proc/self/status"); }, 1 << 20,
       FileReadResult::kOk, ""},
      {"a system file over the limit", [](const std::string&) { return std::string("/proc/self/status"); }, 10,
       FileReadResult::kTooLarge, ""},
  };
  int n = 0;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.what);
    const std::string path = e.make(dir.Utf8() + "/entry" + std::to_string(++n));
    std::string bytes = "left over";
    EXPECT_EQ(qvos::ReadWholeFile(path, e.limit, bytes), e.expected);
    if (e.expected == FileReadResult::kOk && path != "/proc/self/status") EXPECT_EQ(bytes, e.bytes);
    if (e.expected == FileReadResult::kOk && path == "/proc/self/status") EXPECT_NE(bytes.find("Name:"), std::string::npos);
    if (e.expected != FileReadResult::kOk) EXPECT_TRUE(bytes.empty());
  }
}

TEST(FileRead, AFileNoOneMayReadIsDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  qvtest::TempDir dir;
  const std::string path = dir.Utf8() + "/closed";
  Write(path, "secret");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  std::string bytes;
  EXPECT_EQ(qvos::ReadWholeFile(path, 100, bytes), FileReadResult::kDenied);
}

TEST(FileRead, AFifoWithAWriterIsStillNoFile) {
  qvtest::TempDir dir;
  const std::string path = dir.Utf8() + "/fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int writer = open(path.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "data", 4), 4);
  std::string bytes;
  EXPECT_EQ(qvos::ReadWholeFile(path, 100, bytes), FileReadResult::kNotRegular);
  close(writer);
  EXPECT_FALSE(qvos::IsRegularFile(wxString::FromUTF8(path)));
}

TEST(FileRead, NoRoomForTheBytesFails) {
  qvtest::TempDir dir;
  const std::string path = dir.Utf8() + "/file";
  Write(path, "bytes");
  std::size_t count = 7;
  EXPECT_EQ(qvos::ReadWholeFile(path, 100, [](std::size_t, std::size_t) -> char* { return nullptr; }, count),
            FileReadResult::kFailed);
  EXPECT_EQ(count, 0u);
}

// The limit is the machine-wide setting when it is a whole number from 1 on,
// never below the least limit; the settings file itself is read within its
// own limit, and one that is no file reads as empty.
TEST(FileRead, TheLimitIsAMachineWideSetting) {
  qvtest::TempDir dir;
  const std::string system = dir.Utf8() + "/system.ini";
  setenv("QV_SYSTEM_CONFIG", system.c_str(), 1);
  EXPECT_EQ(qvos::FileSizeLimit(), qvos::kDefaultFileSizeLimit);
  const std::uint64_t least = qvos::kLeastFileSizeLimit;
  const struct {
    const char* value;
    std::uint64_t limit;
  } cases[] = {{"10", least},
               {"262144", least},
               {"262145", least + 1},
               {"134217728", 134217728},
               {"0", qvos::kDefaultFileSizeLimit},
               {"-5", qvos::kDefaultFileSizeLimit},
               {"1 0", qvos::kDefaultFileSizeLimit},
               {"10MB", qvos::kDefaultFileSizeLimit},
               {"", qvos::kDefaultFileSizeLimit},
               {"99999999999999999999999", qvos::kDefaultFileSizeLimit}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Write(system, std::string("[Quillset/Files]\nMaxFileSize=") + c.value + "\n");
    EXPECT_EQ(qvos::FileSizeLimit(), c.limit);
  }
  // The limit in force bounds a read whose own limit is higher, and a file
  // within the least limit is read whatever the setting says.
  Write(system, "[Quillset/Files]\nMaxFileSize=300000\n");
  const std::string file = dir.Utf8() + "/file";
  std::string bytes;
  const struct {
    off_t size;
    std::uint64_t own;
    FileReadResult expected;
  } reads[] = {{off_t(least), 100000, FileReadResult::kTooLarge},
               {off_t(least), qvos::kLimitInForce, FileReadResult::kOk},
               {300000, qvos::kLimitInForce, FileReadResult::kOk},
               {300001, qvos::kLimitInForce, FileReadResult::kTooLarge},
               {300001, std::uint64_t(1) << 30, FileReadResult::kTooLarge},
               {299999, 299998, FileReadResult::kTooLarge}};
  for (const auto& r : reads) {
    SCOPED_TRACE(testing::Message() << r.size << " bytes, own limit " << r.own);
    Sparse(file, r.size);
    EXPECT_EQ(qvos::ReadWholeFile(file, r.own, bytes), r.expected);
    EXPECT_EQ(bytes.size(), r.expected == FileReadResult::kOk ? std::size_t(r.size) : 0u);
  }
  Write(system, "[Quillset/Files]\nMaxFileSize=8\n");
  Sparse(file, off_t(least));
  EXPECT_EQ(qvos::ReadWholeFile(wxString::FromUTF8(file), bytes), FileReadResult::kOk);
  Sparse(file, off_t(least) + 1);
  EXPECT_EQ(qvos::ReadWholeFile(wxString::FromUTF8(file), bytes), FileReadResult::kTooLarge);

  // A FIFO in place of the settings file: every setting reads as its fallback.
  ASSERT_EQ(unlink(system.c_str()), 0);
  ASSERT_EQ(mkfifo(system.c_str(), 0600), 0);
  EXPECT_EQ(qvos::ReadSystemSetting("/Quillset/Files/MaxFileSize", "none"), "none");
  EXPECT_EQ(qvos::FileSizeLimit(), qvos::kDefaultFileSizeLimit);
  unsetenv("QV_SYSTEM_CONFIG");
}

// A FIFO in place of the user's settings file is neither read nor replaced.
TEST(FileRead, AFifoInPlaceOfTheUserSettingsIsLeftAlone) {
  qvtest::TempDir dir;
  setenv("QV_CONFIG_DIR", dir.Utf8().c_str(), 1);
  const std::string user = std::string(qvos::UserConfigPath().utf8_str());
  ASSERT_EQ(mkfifo(user.c_str(), 0600), 0);
  EXPECT_EQ(qvos::ReadUserSetting("/Driver/Language", "none"), "none");
  qvos::WriteUserSetting("/Driver/Language", "de");
  struct stat st;
  ASSERT_EQ(lstat(user.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  unsetenv("QV_CONFIG_DIR");
}
