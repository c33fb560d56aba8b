// Private folders and files: what stands in their place (a link, a FIFO, a
// device, another user's or an open folder) is refused or made private, never
// followed, opened or waited on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/Folders.h"
#include "platform/os/PrivateFiles.h"
#include "tests/support/TestEnv.h"

namespace private_files_test {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(dir))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    ::closedir(dir);
  }
  return names;
}

std::string Read(const std::string& path) { return qvtest::ReadFile(wxString::FromUTF8(path)); }
bool Write(const std::string& path, const std::string& bytes) {
  return qvtest::WriteFile(wxString::FromUTF8(path), bytes);
}

// The umask a careless host runs under: whatever it lets through, the files
// and folders stay private.
class OpenUmask {
 public:
  OpenUmask() : m_old(::umask(0)) {}
  ~OpenUmask() { ::umask(m_old); }

 private:
  mode_t m_old;
};

}  // namespace

TEST(PrivateFolder, IsMadeOrTightenedTo0700AndNeverFollowsALink) {
  OpenUmask open;
  qvtest::TempDir dir;
  const std::string base = dir.Utf8();

  const std::string fresh = base + "/fresh";
  EXPECT_TRUE(qvos::EnsurePrivateFolder(fresh));
  EXPECT_EQ(ModeOf(fresh), 0700u);

  const std::string open777 = base + "/open";
  ASSERT_EQ(::mkdir(open777.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(open777.c_str(), 0777), 0);
  EXPECT_TRUE(qvos::EnsurePrivateFolder(open777 + "/"));
  EXPECT_EQ(ModeOf(open777), 0700u);

  // A link to a folder elsewhere: refused, and the folder it names untouched.
  const std::string outside = base + "/outside";
  ASSERT_EQ(::mkdir(outside.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(outside.c_str(), 0755), 0);
  const std::string link = base + "/link";
  ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
  EXPECT_FALSE(qvos::EnsurePrivateFolder(link));
  EXPECT_FALSE(qvos::EnsurePrivateFolder(link, true));
  EXPECT_EQ(ModeOf(outside), 0755u);

  // Something other than a folder in its place.
  const std::string file = base + "/file";
  ASSERT_TRUE(Write(file, "x"));
  EXPECT_FALSE(qvos::EnsurePrivateFolder(file));
  const std::string fifo = base + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(qvos::EnsurePrivateFolder(fifo));

  for (const char* bad : {"", "/", "relative/folder", "//"}) EXPECT_FALSE(qvos::EnsurePrivateFolder(bad)) << bad;
}

TEST(PrivateFolder, MakesMissingParentsPrivateAndLeavesThoseThereAlone) {
  OpenUmask open;
  qvtest::TempDir dir;
  const std::string base = dir.Utf8();
  ASSERT_EQ(::chmod(base.c_str(), 0755), 0);

  EXPECT_FALSE(qvos::EnsurePrivateFolder(base + "/a/b/c"));  // one level unless asked
  EXPECT_TRUE(qvos::EnsurePrivateFolder(base + "/a/b/c", true));
  for (const char* made : {"/a", "/a/b", "/a/b/c"}) EXPECT_EQ(ModeOf(base + made), 0700u) << made;
  EXPECT_EQ(ModeOf(base), 0755u);

  // A parent that is there as a link is the user's own choice; the folder
  // made below it is still private. A file as a parent is no folder.
  const std::string real = base + "/real";
  ASSERT_EQ(::mkdir(real.c_str(), 0755), 0);
  ASSERT_EQ(::symlink(real.c_str(), (base + "/via").c_str()), 0);
  EXPECT_TRUE(qvos::EnsurePrivateFolder(base + "/via/mine", true));
  EXPECT_EQ(ModeOf(real + "/mine"), 0700u);
  ASSERT_TRUE(Write(base + "/plain", "x"));
  EXPECT_FALSE(qvos::EnsurePrivateFolder(base + "/plain/below", true));
}

TEST(PrivateFolder, AnotherUsersFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to hand a folder to another user";
  qvtest::TempDir dir;
  const std::string theirs = dir.Utf8() + "/theirs";
  ASSERT_EQ(::mkdir(theirs.c_str(), 0777), 0);
  ASSERT_EQ(::chown(theirs.c_str(), 4242, 4242), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0777), 0);
  EXPECT_FALSE(qvos::EnsurePrivateFolder(theirs));
  EXPECT_EQ(ModeOf(theirs), 0777u);
}

// The user's folders (qvos::PrivateSubFolder) go through the same helper: an
// open level is made private, another user's level is refused.
TEST(PrivateFolder, TheUsersFolderLevelsFollowTheSameRule) {
  OpenUmask open;
  qvtest::TempDir dir;
  const std::string base = dir.Utf8() + "/quillset";
  for (const char* level : {"", "/Zqn"}) {
    ASSERT_EQ(::mkdir((base + level).c_str(), 0777), 0);
    ASSERT_EQ(::chmod((base + level).c_str(), 0777), 0);
  }
  EXPECT_EQ(qvos::PrivateSubFolder(wxString::FromUTF8(base.c_str()), "Zqn/QVData"),
            wxString::FromUTF8((base + "/Zqn/QVData").c_str()));
  for (const char* level : {"", "/Zqn", "/Zqn/QVData"}) EXPECT_EQ(ModeOf(base + level), 0700u) << level;
  if (::geteuid() != 0) return;
  ASSERT_EQ(::mkdir((base + "/theirs").c_str(), 0777), 0);
  ASSERT_EQ(::chown((base + "/theirs").c_str(), 4242, 4242), 0);
  EXPECT_TRUE(qvos::PrivateSubFolder(wxString::FromUTF8(base.c_str()), "theirs/x").empty());
  EXPECT_NE(::access((base + "/theirs/x").c_str(), F_OK), 0);
}

TEST(PrivateFile, IsWritten0600AndReplacedWholeWithNothingLeftBeside) {
  OpenUmask open;
  qvtest::TempDir dir;
  const std::string base = dir.Utf8();
  const std::string path = base + "/presets.xml";

  EXPECT_TRUE(qvos::WritePrivateFile(path, "first"));
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(Read(path), "first");

  // An old world-readable file is replaced, not rewritten in place: a reader
  // that holds the old one keeps reading the old bytes.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const int old = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(old, 0);
  EXPECT_TRUE(qvos::WritePrivateFile(path, "second, longer"));
  char buffer[32] = {};
  EXPECT_EQ(::read(old, buffer, sizeof buffer), 5);
  ::close(old);
  EXPECT_EQ(std::string(buffer), "first");
  EXPECT_EQ(Read(path), "second, longer");
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_TRUE(qvos::WritePrivateFile(path, ""));
  EXPECT_EQ(Read(path), "");
  EXPECT_EQ(Names(base), std::vector<std::string>{"presets.xml"});

  EXPECT_FALSE(qvos::WritePrivateFile(base + "/missing/presets.xml", "x"));
  EXPECT_FALSE(qvos::WritePrivateFile("", "x"));
}

TEST(PrivateFile, ALinkFifoOrFolderInItsPlaceIsRefusedAndWhatItNamesKept) {
  qvtest::TempDir dir;
  const std::string base = dir.Utf8();
  const std::string outside = base + "/outside.txt";
  ASSERT_TRUE(Write(outside, "stored"));
  ASSERT_EQ(::chmod(outside.c_str(), 0644), 0);

  const std::string link = base + "/link.xml";
  ASSERT_EQ(::symlink(outside.c_str(), link.c_str()), 0);
  const std::string dangling = base + "/dangling.xml";
  ASSERT_EQ(::symlink((base + "/nowhere").c_str(), dangling.c_str()), 0);
  const std::string fifo = base + "/fifo.xml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = base + "/folder.xml";
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);

  for (const std::string& path : {link, dangling, fifo, folder}) {
    EXPECT_FALSE(qvos::WritePrivateFile(path, "secret")) << path;
    std::string bytes = "left over";
    EXPECT_FALSE(qvos::ReadPlainFile(path, bytes)) << path;  // the FIFO is not waited on
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(qvos::RemovePlainFile(path)) << path;
    EXPECT_FALSE(qvos::IsPlainFile(path)) << path;
  }
  EXPECT_EQ(Read(outside), "stored");
  EXPECT_EQ(ModeOf(outside), 0644u);
  EXPECT_EQ(::access((base + "/nowhere").c_str(), F_OK), -1);
  EXPECT_EQ(Names(base).size(), 5u);  // no temporary file stayed behind

  std::string bytes;
  EXPECT_FALSE(qvos::ReadPlainFile("/dev/zero", bytes));
}

TEST(PlainFile, ReadsWithinItsLimitAndRemovesOnlyPlainFiles) {
  qvtest::TempDir dir;
  const std::string path = dir.Utf8() + "/answer.xml";
  ASSERT_TRUE(Write(path, "0123456789"));
  std::string bytes;
  EXPECT_TRUE(qvos::ReadPlainFile(path, bytes));
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_TRUE(qvos::ReadPlainFile(path, bytes, 10));
  EXPECT_FALSE(qvos::ReadPlainFile(path, bytes, 9));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(qvos::ReadPlainFile(dir.Utf8() + "/missing", bytes));

  EXPECT_TRUE(qvos::IsPlainFile(path));
  EXPECT_TRUE(qvos::RemovePlainFile(path));
  EXPECT_EQ(::access(path.c_str(), F_OK), -1);
  EXPECT_TRUE(qvos::RemovePlainFile(path));  // nothing there is nothing left
}

// A process number that no process has: a child's, once it has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// The next save of a name removes the temporary files of that name that a
// killed save left; those of a running process and other names stay.
TEST(PrivateFile, TheNextSaveRemovesWhatAKilledSaveLeft) {
  qvtest::TempDir dir;
  const std::string base = dir.Utf8();
  const std::string path = base + "/presets.xml";
  const pid_t ended = EndedProcess();
  const std::string dead = "presets.xml.~" + std::to_string(ended) + "-3";
  const std::string deadLink = "presets.xml.~" + std::to_string(ended) + "-4";
  const std::string running = "presets.xml.~" + std::to_string(::getppid()) + "-0";
  const std::vector<std::string> kept = {running, "presets.xml.~notes", "presets.xml.~12-", "other.xml.~1-1",
                                         "presets.xml.~1-x"};
  ASSERT_TRUE(Write(base + "/" + dead, "half a"));
  for (const std::string& name : kept) ASSERT_TRUE(Write(base + "/" + name, "x"));
  ASSERT_EQ(::symlink((base + "/presets.xml").c_str(), (base + "/" + deadLink).c_str()), 0);
  ASSERT_TRUE(qvos::WritePrivateFile(path, "whole"));
  std::vector<std::string> names = Names(base);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = kept;
  expected.push_back("presets.xml");
  expected.push_back(deadLink);  // a link is no file of ours
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(Read(path), "whole");
}

// An update reads the file under its lock and writes what the merge makes
// of it, leaving nothing beside it; what stands in the way (a held lock, a
// link or FIFO in the name's place, a file over the limit, a refusing merge)
// writes nothing.
TEST(PrivateFile, AnUpdateMergesWithWhatTheFileHoldsUnderItsLock) {
  qvtest::TempDir dir;
  const std::string base = dir.Utf8();
  const std::string path = base + "/settings.ini";
  std::vector<std::pair<qvos::FileReadResult, std::string>> seen;
  const auto append = [&](const std::string& line) {
    return [&seen, line](qvos::FileReadResult found, const std::string& current, std::string& next) {
      seen.emplace_back(found, current);
      next = current + line;
      return true;
    };
  };
  EXPECT_TRUE(qvos::UpdatePrivateFile(path, 100, append("a\n")));
  EXPECT_TRUE(qvos::UpdatePrivateFile(path, 100, append("b\n")));
  EXPECT_EQ(Read(path), "a\nb\n");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, qvos::FileReadResult::kMissing);
  EXPECT_EQ(seen[1], std::make_pair(qvos::FileReadResult::kOk, std::string("a\n")));
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(Names(base), std::vector<std::string>{"settings.ini"});

  // Over the limit the merge is told so.
  seen.clear();
  EXPECT_FALSE(qvos::UpdatePrivateFile(path, 3, [&](qvos::FileReadResult found, const std::string&, std::string&) {
    seen.emplace_back(found, std::string());
    return false;
  }));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, qvos::FileReadResult::kTooLarge);

  // Another update holds the lock: this one gives up after its wait.
  {
    const int held = ::open(base.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_FALSE(qvos::UpdatePrivateFile(path, 100, append("c\n"), 30));
    ::close(held);
  }
  const std::string outside = base + "/outside";
  ASSERT_TRUE(Write(outside, "kept"));
  ASSERT_EQ(::symlink(outside.c_str(), (base + "/link.ini").c_str()), 0);
  EXPECT_FALSE(qvos::UpdatePrivateFile(base + "/link.ini", 100, append("c\n")));
  ASSERT_EQ(::mkfifo((base + "/fifo.ini").c_str(), 0600), 0);
  EXPECT_FALSE(qvos::UpdatePrivateFile(base + "/fifo.ini", 100, append("c\n")));
  EXPECT_FALSE(qvos::UpdatePrivateFile(path, 100, [](qvos::FileReadResult, const std::string&, std::string& next) {
    next = "refused";
    return false;
  }));
  EXPECT_EQ(Read(path), "a\nb\n");
  EXPECT_EQ(Read(outside), "kept");
}

// A file of records that does not read (parse refuses it, or it is over the
// limit): the reader says so; an update that leaves such a file writes
// nothing, one that keeps it aside moves it to the first free
// "<name>.damaged-<n>" (never replacing one there), private, and writes as if
// there were no file. No file and an empty one hold no records; a link in
// the file's place is neither written through nor moved.
TEST(RecordsFile, AnUnreadableFileIsLeftOrKeptAsideAndNeverWrittenOver) {
  OpenUmask open;
  qvtest::TempDir dir;
  const std::string base = dir.Utf8();
  const std::string path = base + "/presets.xml";
  const auto parse = [](const std::string& bytes) { return bytes.rfind("ok", 0) == 0; };
  std::string keptAs = "stale";
  const auto update = [&](qvos::UnreadableRecords unreadable) {
    return qvos::UpdateRecordsFile(
        path, 100, unreadable, parse,
        [](std::string& next) {
          next = "ok new";
          return true;
        },
        &keptAs);
  };
  struct Found {
    const char* name;
    const char* bytes;  // null: no file
    qvos::RecordsFileState state;
  } const cases[] = {{"no file", nullptr, qvos::RecordsFileState::kNone},
                     {"empty", "", qvos::RecordsFileState::kNone},
                     {"read", "ok old", qvos::RecordsFileState::kRead},
                     {"refused", "damaged", qvos::RecordsFileState::kUnreadable}};
  for (const Found& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(path.c_str());
    if (c.bytes) ASSERT_TRUE(Write(path, c.bytes));
    EXPECT_EQ(qvos::ReadRecordsFile(path, 100, parse), c.state);
  }
  ASSERT_TRUE(Write(path, std::string(101, 'o')));
  EXPECT_EQ(qvos::ReadRecordsFile(path, 100, parse), qvos::RecordsFileState::kUnreadable) << "over the limit";

  ASSERT_TRUE(Write(path, "damaged"));
  ::chmod(path.c_str(), 0644);
  EXPECT_FALSE(update(qvos::UnreadableRecords::kLeave));
  EXPECT_EQ(Read(path), "damaged");
  EXPECT_EQ(keptAs, "");
  ASSERT_TRUE(Write(base + "/presets.xml.damaged-1", "an older one"));
  EXPECT_TRUE(update(qvos::UnreadableRecords::kKeepAside));
  EXPECT_EQ(keptAs, base + "/presets.xml.damaged-2");
  EXPECT_EQ(Read(keptAs), "damaged");
  EXPECT_EQ(ModeOf(keptAs), 0600u);
  EXPECT_EQ(Read(base + "/presets.xml.damaged-1"), "an older one");
  EXPECT_EQ(Read(path), "ok new");
  EXPECT_TRUE(update(qvos::UnreadableRecords::kKeepAside));
  EXPECT_EQ(keptAs, "") << "a file that reads stays where it is";
  EXPECT_EQ(Names(base).size(), 3u);
  // Bytes the next read would refuse are not written.
  EXPECT_FALSE(qvos::UpdateRecordsFile(path, 100, qvos::UnreadableRecords::kKeepAside, parse, [](std::string& next) {
    next = "ok" + std::string(99, 'o');
    return true;
  }));
  EXPECT_EQ(Read(path), "ok new");
  EXPECT_EQ(Names(base).size(), 3u);

  const std::string outside = base + "/outside";
  ASSERT_TRUE(Write(outside, "damaged"));
  ::unlink(path.c_str());
  ASSERT_EQ(::symlink(outside.c_str(), path.c_str()), 0);
  EXPECT_EQ(qvos::ReadRecordsFile(path, 100, parse), qvos::RecordsFileState::kUnreadable);
  EXPECT_FALSE(update(qvos::UnreadableRecords::kKeepAside));
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays in its place";
  EXPECT_EQ(Read(outside), "damaged");
}

// Two sessions of one process update the same file at once: each update
// builds on the other's, so no line is lost.
TEST(PrivateFile, UpdatesOfTwoThreadsComeOneAfterTheOther) {
  qvtest::TempDir dir;
  const std::string path = dir.Utf8() + "/lines";
  const int kRounds = 50;
  auto run = [&](char who) {
    for (int i = 0; i < kRounds; ++i)
      qvos::UpdatePrivateFile(path, 1 << 20, [&](qvos::FileReadResult, const std::string& current, std::string& next) {
        next = current + who + std::to_string(i) + "\n";
        return true;
      });
  };
  std::thread first(run, 'a'), second(run, 'b');
  first.join();
  second.join();
  const std::string text = Read(path);
  for (char who : {'a', 'b'})
    for (int i = 0; i < kRounds; ++i)
      EXPECT_NE(text.find(std::string(1, who) + std::to_string(i) + "\n"), std::string::npos) << who << i;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * kRounds);
}

}  // namespace private_files_test
