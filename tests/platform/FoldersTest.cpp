// The user's folders as the XDG base directories give them, and the private
// folders made below them.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "platform/os/Folders.h"
#include "platform/os/LogFile.h"
#include "platform/os/Settings.h"
#include "tests/support/TestEnv.h"

namespace {

// Sets the folder variables of one case and puts them back afterwards.
class Environment {
 public:
  explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  ~Environment() {
    for (const auto& [name, value] : m_saved)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> m_saved;
};

mode_t ModeOf(const wxString& path) {
  struct stat st;
  return lstat(path.fn_str(), &st) == 0 ? st.st_mode : 0;
}

}  // namespace

TEST(Folders, TheXdgFoldersAndTheirDefaults) {
  struct Case {
    std::optional<std::string> moved, configHome, cacheHome, home;
    const char* roaming;
    const char* cache;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, "/home/a", "/home/a/.config/quillset", "/home/a/.cache/quillset"},
      {std::nullopt, "/x/cfg/", "/x/cache", "/home/a", "/x/cfg/quillset", "/x/cache/quillset"},
      // A relative variable is not an XDG folder: the default applies.
      {std::nullopt, "cfg", "cache", "/home/a", "/home/a/.config/quillset", "/home/a/.cache/quillset"},
      // The tests' switch moves both into one folder.
      {"/t/q", "/x/cfg", "/x/cache", "/home/a", "/t/q", "/t/q"},
      // Without HOME and without the variables nothing is known: never /tmp.
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "", ""},
      {std::nullopt, std::nullopt, std::nullopt, "relative", "", ""},
      {"/", std::nullopt, std::nullopt, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    Environment env({{"QV_CONFIG_DIR", c.moved},
                     {"XDG_CONFIG_HOME", c.configHome},
                     {"XDG_CACHE_HOME", c.cacheHome},
                     // The data folder holds no cache.
                     {"XDG_DATA_HOME", "/x/data"},
                     {"HOME", c.home}});
    EXPECT_EQ(qvos::RoamingFolder(), c.roaming) << c.roaming;
    EXPECT_EQ(qvos::CacheFolder(), c.cache) << c.cache;
    EXPECT_EQ(qvos::FolderError().empty(), *c.roaming != 0);
    EXPECT_EQ(qvos::UserConfigPath().empty(), *c.roaming == 0);
  }
}

TEST(Folders, WithoutAUserFolderSettingsStayInMemory) {
  qvtest::TempDir dir;
  Environment env({{"QV_CONFIG_DIR", std::nullopt},
                   {"XDG_CONFIG_HOME", std::nullopt},
                   {"XDG_CACHE_HOME", std::nullopt},
                   {"HOME", std::nullopt}});
  EXPECT_TRUE(qvos::UserDataFolder().empty());
  // A write is refused rather than stored in a shared folder.
  EXPECT_FALSE(qvos::WriteUserSetting("/Driver/Language", "de"));
  EXPECT_EQ(qvos::ReadUserSetting("/Driver/Language", "none"), "none");
  EXPECT_FALSE(wxFileName::DirExists("/tmp/.config/quillset"));
}

TEST(Folders, PrivateFoldersAndTheSettingsFileAreTheUsersAlone) {
  qvtest::TempDir dir;
  Environment env({{"QV_CONFIG_DIR", std::nullopt},
                   {"XDG_CONFIG_HOME", dir.Utf8() + "/config"},
                   {"XDG_CACHE_HOME", dir.Utf8() + "/cache"},
                   {"HOME", dir.Utf8()}});
  const wxString data = qvos::UserDataFolder();
  EXPECT_EQ(data, dir.File("config/quillset/Zqn/QVData"));
  for (const char* level : {"config/quillset", "config/quillset/Zqn", "config/quillset/Zqn/QVData"})
    EXPECT_EQ(ModeOf(dir.File(level)) & 07777, 0700u) << level;
  ASSERT_TRUE(qvos::WriteUserSetting("/Driver/Language", "de"));
  EXPECT_EQ(ModeOf(qvos::UserConfigPath()) & 0777, 0600u);
  EXPECT_EQ(qvos::PrivateSubFolder(qvos::CacheFolder(), "Downloads"), dir.File("cache/quillset/Downloads"));
  // A level that is a link, or a name that climbs, is refused.
  ASSERT_EQ(symlink("/etc", dir.File("config/quillset/planted").fn_str()), 0);
  EXPECT_TRUE(qvos::PrivateSubFolder(qvos::RoamingFolder(), "planted/x").empty());
  EXPECT_TRUE(qvos::PrivateSubFolder(qvos::RoamingFolder(), "../escape").empty());
  EXPECT_FALSE(wxFileName::DirExists(dir.File("config/escape")));
}

// One error line through a log target of the path.
static void LogThrough(const wxString& path, const char* line) {
  qvos::LogFile target(path);
  wxLog* previous = wxLog::SetActiveTarget(&target);
  const bool enabled = wxLog::EnableLogging(true);
  wxLogError("%s", line);
  wxLog::FlushActive();
  wxLog::EnableLogging(enabled);
  wxLog::SetActiveTarget(previous);
}

TEST(Folders, TheLogFileHoldsTheMessagesOnlyWithLoggingOn) {
  qvtest::TempDir dir;
  Environment env({{"QV_CONFIG_DIR", dir.Utf8()}, {"QV_LOG", "0"}});
  EXPECT_TRUE(qvos::LogFilePath("host").empty());
  setenv("QV_LOG", "1", 1);
  const wxString path = qvos::LogFilePath("host");
  EXPECT_EQ(path, dir.File("QVLogs/host/quillset.log"));
  EXPECT_EQ(ModeOf(dir.File("QVLogs/host")) & 07777, 0700u);
  EXPECT_EQ(qvos::LogFilePath("../x"), dir.File("QVLogs/quillset.log"));
  {
    qvos::LogFile target(path);
    wxLog* previous = wxLog::SetActiveTarget(&target);
    const bool enabled = wxLog::EnableLogging(true);
    wxLogError("the start failed");
    wxLogWarning("a second line");
    wxLog::FlushActive();
    wxLog::EnableLogging(enabled);
    wxLog::SetActiveTarget(previous);
  }
  const std::string text = qvtest::ReadFile(path);
  EXPECT_NE(text.find("error: the start failed\n"), std::string::npos) << text;
  EXPECT_NE(text.find("warning: a second line\n"), std::string::npos) << text;
  EXPECT_EQ(ModeOf(path) & 0777, 0600u);
  // A link planted in the file's place is never written through.
  const wxString planted = dir.File("QVLogs/host/planted.log");
  ASSERT_TRUE(qvtest::WriteFile(dir.File("outside.txt"), "keep"));
  ASSERT_EQ(symlink(dir.File("outside.txt").fn_str(), planted.fn_str()), 0);
  LogThrough(planted, "not here");
  EXPECT_EQ(qvtest::ReadFile(dir.File("outside.txt")), "keep");

  // A log left readable by others (an older version, a copy) is made private
  // at its next line.
  ASSERT_EQ(chmod(path.fn_str(), 0644), 0);
  LogThrough(path, "a third line");
  EXPECT_EQ(ModeOf(path) & 0777, 0600u);
  EXPECT_NE(qvtest::ReadFile(path).find("error: a third line\n"), std::string::npos);
}
