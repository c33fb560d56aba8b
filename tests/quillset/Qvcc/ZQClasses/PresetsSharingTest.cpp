// One presets file, two sessions: each list read the file once and saves
// into it while the other saves too (in one process and in two), and saves
// are killed part-way. Nothing that either session saved is lost, and a
// killed save leaves the file whole and nothing behind after the next save.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "tests/support/TestEnv.h"

namespace {

KeyValuePairList Settings(const wchar_t* value) {
  return {KeyValuePair(L"*ZQDuplex", value), KeyValuePair(L"Device_Index", L"0")};
}

// title -> value of *ZQDuplex, as the list holds them.
std::map<std::string, std::string> Held(const ZQJobTemplateInfo& list) {
  std::map<std::string, std::string> held;
  for (int i = 0; i < list.GetTemplateCount(); ++i) {
    String title;
    KeyValuePairList settings;
    list.GetTemplateTitle(i, title);
    list.GetTemplateSettings(i, settings, ZQJobTemplateInfo::kJobTemplate);
    held[title.ToStdString()] = FindPairValue(settings, L"*ZQDuplex").ToStdString();
  }
  return held;
}

std::map<std::string, std::string> InFile(const wxString& path) {
  ZQJobTemplateInfo list(nullptr);
  EXPECT_EQ(list.ReadPresetsFile(path), ZQ_OK);
  return Held(list);
}

std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> found;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir))
      if (std::string(e->d_name).find(".~") != std::string::npos) found.push_back(e->d_name);
    ::closedir(dir);
  }
  return found;
}

// The child's exit status, or -1 when it did not end within the limit (it is
// then killed).
int WaitFor(pid_t child, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return -1;
}

using Held_t = std::map<std::string, std::string>;

}  // namespace

// Two lists that each read the file once; each changes something and saves.
// The file, and each list after its save, keep the other's changes.
TEST(PresetsSharing, EachSaveKeepsWhatTheOtherSessionSaved) {
  struct Case {
    const char* name;
    std::function<void(ZQJobTemplateInfo&)> first, second;
    Held_t file;
  };
  const auto add = [](const wchar_t* title, const wchar_t* value) {
    return [=](ZQJobTemplateInfo& l) { l.AddJobTemplate(title, Settings(value), {}, false); };
  };
  const auto remove = [](const wchar_t* title) {
    return [=](ZQJobTemplateInfo& l) { l.RemoveTemplate(l.FindTemplate(title, ZQJobTemplateInfo::kJobTemplate)); };
  };
  const auto replace = [](const wchar_t* title, const wchar_t* value) {
    return [=](ZQJobTemplateInfo& l) { l.ReplaceJobTemplate(title, Settings(value), {}, ZQJobTemplateInfo::kJobTemplate); };
  };
  const auto rename = [](const wchar_t* from, const wchar_t* to) {
    return [=](ZQJobTemplateInfo& l) { l.SetTemplateTitle(l.FindTemplate(from, ZQJobTemplateInfo::kJobTemplate), to); };
  };
  const Case cases[] = {
      {"both add", add(L"A", L"1"), add(L"B", L"2"), {{"Kept", "0"}, {"A", "1"}, {"B", "2"}}},
      {"one deletes", remove(L"Kept"), add(L"B", L"2"), {{"B", "2"}}},
      {"one renames", rename(L"Kept", L"Moved"), add(L"B", L"2"), {{"Moved", "0"}, {"B", "2"}}},
      {"one changes", replace(L"Kept", L"9"), add(L"B", L"2"), {{"Kept", "9"}, {"B", "2"}}},
      {"both change, the later wins", replace(L"Kept", L"8"), replace(L"Kept", L"9"), {{"Kept", "9"}}},
      {"a change outlives a deletion", replace(L"Kept", L"8"), remove(L"Kept"), {{"Kept", "8"}}},
      {"both delete", remove(L"Kept"), remove(L"Kept"), {}},
      {"the same title added", add(L"Twin", L"1"), add(L"twin", L"2"), {{"Kept", "0"}, {"twin", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::TempDir dir;
    const wxString path = dir.File("presets.xml");
    {
      ZQJobTemplateInfo seed(nullptr);
      seed.AddJobTemplate(L"Kept", Settings(L"0"), {}, false);
      ASSERT_EQ(seed.WritePresetsFile(path), ZQ_OK);
    }
    ZQJobTemplateInfo first(nullptr), second(nullptr);
    ASSERT_EQ(first.ReadPresetsFile(path), ZQ_OK);
    ASSERT_EQ(second.ReadPresetsFile(path), ZQ_OK);
    c.first(first);
    ASSERT_EQ(first.WritePresetsFile(path), ZQ_OK);
    c.second(second);
    ASSERT_EQ(second.WritePresetsFile(path), ZQ_OK);
    EXPECT_EQ(InFile(path), c.file);
    EXPECT_EQ(Held(second), c.file);
    // The first list takes the second's work at its next save.
    ASSERT_EQ(first.WritePresetsFile(path), ZQ_OK);
    EXPECT_EQ(Held(first), c.file);
    EXPECT_EQ(InFile(path), c.file);
  }
}

// A list reads the file again without writing: another session's
// deletion and addition come in, its own preset not yet written stays (and
// goes into the file at its save); read again unchanged, nothing changes;
// a damaged file leaves the list as it was.
TEST(PresetsSharing, AListReadAgainTakesTheOtherSessionsWorkAndKeepsItsOwn) {
  qvtest::TempDir dir;
  const wxString path = dir.File("presets.xml");
  {
    ZQJobTemplateInfo seed(nullptr);
    seed.AddJobTemplate(L"Kept", Settings(L"0"), {}, false);
    ASSERT_EQ(seed.WritePresetsFile(path), ZQ_OK);
  }
  ZQJobTemplateInfo mine(nullptr), other(nullptr);
  ASSERT_EQ(mine.ReadPresetsFile(path), ZQ_OK);
  ASSERT_EQ(other.ReadPresetsFile(path), ZQ_OK);
  other.RemoveTemplate(other.FindTemplate(L"Kept", ZQJobTemplateInfo::kJobTemplate));
  other.AddJobTemplate(L"Theirs", Settings(L"1"), {}, false);
  ASSERT_EQ(other.WritePresetsFile(path), ZQ_OK);
  mine.AddJobTemplate(L"Mine", Settings(L"2"), {}, false);
  bool changed = false;
  ASSERT_EQ(mine.RefreshPresetsFile(path, &changed), ZQ_OK);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Held(mine), (Held_t{{"Theirs", "1"}, {"Mine", "2"}}));
  EXPECT_EQ(InFile(path), (Held_t{{"Theirs", "1"}})) << "nothing written";
  ASSERT_EQ(mine.RefreshPresetsFile(path, &changed), ZQ_OK);
  EXPECT_FALSE(changed);
  ASSERT_EQ(mine.WritePresetsFile(path), ZQ_OK);
  EXPECT_EQ(InFile(path), (Held_t{{"Theirs", "1"}, {"Mine", "2"}}));

  ASSERT_TRUE(qvtest::WriteFile(path, "<?xml version=\"1.0\"?>\n<Presets>\n\t<Preset Title = \"Cut"));
  EXPECT_EQ(mine.RefreshPresetsFile(path, &changed), ZQ_FAILED);
  EXPECT_TRUE(mine.FoundUnreadableFile());
  EXPECT_EQ(Held(mine), (Held_t{{"Theirs", "1"}, {"Mine", "2"}}));
}

// A list that never read the file (it was missing when the window opened)
// adds to what another session has saved since.
TEST(PresetsSharing, AListThatNeverReadTheFileAddsToIt) {
  qvtest::TempDir dir;
  const wxString path = dir.File("presets.xml");
  ZQJobTemplateInfo late(nullptr), early(nullptr);
  early.AddJobTemplate(L"Early", Settings(L"1"), {}, false);
  ASSERT_EQ(early.WritePresetsFile(path), ZQ_OK);
  late.AddJobTemplate(L"Late", Settings(L"2"), {}, false);
  ASSERT_EQ(late.WritePresetsFile(path), ZQ_OK);
  EXPECT_EQ(InFile(path), (Held_t{{"Early", "1"}, {"Late", "2"}}));
  // The export is the list alone.
  ASSERT_EQ(early.ExportPresetsFile(dir.File("export.xml")), ZQ_OK);
  EXPECT_EQ(InFile(dir.File("export.xml")), (Held_t{{"Early", "1"}}));
}

// Two processes save a preset each round, a hundred rounds at the same time:
// every preset of both is in the file.
TEST(PresetsSharing, TwoProcessesSavingAHundredRoundsKeepEveryPreset) {
  qvtest::TempDir dir;
  const wxString path = dir.File("presets.xml");
  const int kRounds = 100;
  std::vector<pid_t> children;
  for (const char* who : {"a", "b"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ZQJobTemplateInfo list(nullptr);
      list.ReadPresetsFile(path);
      int failed = 0;
      for (int i = 0; i < kRounds; ++i) {
        list.AddJobTemplate(wxString::Format("%s%d", who, i), Settings(L"1"), {}, false);
        if (list.WritePresetsFile(path) != ZQ_OK) ++failed;
      }
      ::_exit(failed == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) EXPECT_EQ(WaitFor(child, std::chrono::seconds(120)), 0);
  const Held_t file = InFile(path);
  EXPECT_EQ(file.size(), 2u * kRounds);
  for (const char* who : {"a", "b"})
    for (int i = 0; i < kRounds; ++i) EXPECT_EQ(file.count(who + std::to_string(i)), 1u) << who << i;
}

// A save killed at a random point, two hundred times: the file is always a
// whole presets file (the last one saved, or the one before), and the next
// save leaves no temporary file behind. The savers are forked by a small
// process made first, as a fork costs what the forking process holds.
TEST(PresetsSharing, AKilledSaveLeavesTheFileWholeAndNothingAfterTheNextSave) {
  qvtest::TempDir dir;
  const wxString path = dir.File("presets.xml");
  const std::string folder = dir.Utf8();
  KeyValuePairList many = Settings(L"0");
  for (int k = 0; k < 4; ++k) many.push_back(KeyValuePair(wxString::Format(L"*ZQKey%d", k), String(100, L'v')));
  const int kSeeds = 6;
  int ask[2], answer[2];
  ASSERT_EQ(::pipe(ask), 0);
  ASSERT_EQ(::pipe(answer), 0);
  const pid_t forker = ::fork();
  ASSERT_GE(forker, 0);
  if (forker == 0) {
    // For each byte asked: a saver that saves until it is killed; its number
    // is answered when it runs and again when it has ended.
    ::close(ask[1]);
    ::close(answer[0]);
    char round = 0;
    while (::read(ask[0], &round, 1) == 1) {
      const pid_t saver = ::fork();
      if (saver == 0) {
        ZQJobTemplateInfo list(nullptr);
        for (int i = 0;; ++i) {
          list.RemoveTemplate(list.FindTemplate(L"Moving", ZQJobTemplateInfo::kJobTemplate));
          many[0].value = wxString::Format(L"%d.%d", round, i);
          list.AddJobTemplate(L"Moving", many, {}, false);
          list.WritePresetsFile(path);
        }
      }
      int status = 0;
      if (::write(answer[1], &saver, sizeof saver) != sizeof saver || ::waitpid(saver, &status, 0) != saver ||
          ::write(answer[1], &saver, sizeof saver) != sizeof saver)
        ::_exit(1);
    }
    ::_exit(0);
  }
  ::close(ask[0]);
  ::close(answer[1]);

  ZQJobTemplateInfo seed(nullptr);
  for (int i = 0; i < kSeeds; ++i) seed.AddJobTemplate(wxString::Format(L"Seed %d", i), many, {}, false);
  const auto before = std::chrono::steady_clock::now();
  ASSERT_EQ(seed.WritePresetsFile(path), ZQ_OK);
  // Kills fall anywhere in the first few saves.
  const auto save = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before);
  std::mt19937 random(89);
  std::uniform_int_distribution<long> pause(0, 2 * save.count() + 200);
  int leftBehind = 0;
  for (int round = 0; round < 200; ++round) {
    const char r = static_cast<char>(round);
    pid_t saver = 0, ended = 0;
    ASSERT_EQ(::write(ask[1], &r, 1), 1);
    ASSERT_EQ(::read(answer[0], &saver, sizeof saver), static_cast<ssize_t>(sizeof saver));
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    ::kill(saver, SIGKILL);
    ASSERT_EQ(::read(answer[0], &ended, sizeof ended), static_cast<ssize_t>(sizeof ended));
    ASSERT_EQ(ended, saver);
    if (!Temporaries(folder).empty()) ++leftBehind;
    ZQJobTemplateInfo back(nullptr);
    ASSERT_EQ(back.ReadPresetsFile(path), ZQ_OK) << "round " << round;
    ASSERT_GE(back.GetTemplateCount(), kSeeds) << "round " << round;
  }
  ::close(ask[1]);
  EXPECT_EQ(WaitFor(forker, std::chrono::seconds(10)), 0);
  ::close(answer[0]);
  // The moving preset is there once a saver finished a save before its
  // kill (on a busy machine none may have); the next save keeps what is
  // there.
  const std::size_t moved = InFile(path).count("Moving");
  ASSERT_EQ(seed.WritePresetsFile(path), ZQ_OK);
  EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
  EXPECT_EQ(InFile(path).size(), kSeeds + moved);
  // Kills that land between writing and renaming leave a temporary file
  // until the next save.
  RecordProperty("killsThatLeftATemporary", leftBehind);
}
