#include "tests/support/NumberLocale.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestEnv.h"

extern char** environ;

namespace qvtest {

namespace {

const char kName[] = "de_DE.UTF-8";

// Every ASCII character by its standard symbolic name: enough for the
// default character classes localedef builds beside the numbers. The code
// set is named as the locale's name says (the C library refuses a locale
// whose code set is another than its name's).
std::string AsciiCharmap() {
  std::string map =
      "<code_set_name> UTF-8\n<comment_char> %\n<escape_char> /\n<mb_cur_min> 1\n<mb_cur_max> 6\n"
      "CHARMAP\n";
  char line[32];
  for (int c = 0; c < 128; ++c) {
    std::snprintf(line, sizeof line, "<U%04X> /x%02x\n", c, c);
    map += line;
  }
  return map + "END CHARMAP\n";
}

// The German numbers of glibc's de_DE: decimal comma, thousands point,
// groups of three.
const char kSource[] =
    "comment_char %\nescape_char /\n"
    "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n";

bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Its warnings about the categories it makes up are of no use here.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid;
}

struct Built {
  std::unique_ptr<TempDir> folder;
  std::string path;
  std::string why;
};

const Built& BuildOnce() {
  static const Built built = [] {
    Built b;
    b.folder = std::make_unique<TempDir>();
    const std::string root = b.folder->Utf8();
    if (root.empty()) {
      b.why = "no temporary folder";
      return b;
    }
    const std::string charmap = root + "/ascii.charmap", source = root + "/de_numbers";
    if (!WriteFile(wxString::FromUTF8(charmap.c_str()), AsciiCharmap()) ||
        !WriteFile(wxString::FromUTF8(source.c_str()), kSource)) {
      b.why = "the locale's sources cannot be written";
      return b;
    }
    const std::string out = root + "/" + kName;
    // -c: the categories it makes up from the character map alone draw
    // warnings; the numbers are what counts.
    if (!Run({"localedef", "--no-archive", "-c", "-f", charmap, "-i", source, out})) {
      b.why = "localedef (glibc) could not be run";
      return b;
    }
    struct stat st {};
    if (stat((out + "/LC_NUMERIC").c_str(), &st) != 0) {
      b.why = "localedef made no numeric category";
      return b;
    }
    b.path = root;
    return b;
  }();
  return built;
}

}  // namespace

std::string GermanNumbersFolder(std::string* why) {
  const Built& b = BuildOnce();
  if (why) *why = b.why;
  return b.path;
}

GermanNumbers::GermanNumbers() : m_before(std::setlocale(LC_NUMERIC, nullptr)) {
  const std::string folder = GermanNumbersFolder(&m_why);
  if (folder.empty()) return;
  // LOCPATH is read by this one call; the locale stays set without it.
  const char* was = std::getenv("LOCPATH");
  const std::string previous = was ? was : "";
  setenv("LOCPATH", folder.c_str(), 1);
  m_on = std::setlocale(LC_NUMERIC, kName) != nullptr;
  if (was)
    setenv("LOCPATH", previous.c_str(), 1);
  else
    unsetenv("LOCPATH");
  if (!m_on) {
    m_why = "the built locale cannot be set";
  } else if (std::localeconv()->decimal_point[0] != ',') {
    m_on = false;
    m_why = "the built locale has no decimal comma";
  }
  if (!m_on) std::setlocale(LC_NUMERIC, m_before.c_str());
}

GermanNumbers::~GermanNumbers() { std::setlocale(LC_NUMERIC, m_before.c_str()); }

}  // namespace qvtest
