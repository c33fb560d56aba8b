// Start-up: the rights test, the run mode, the language module, and the
// shared helpers (log, version record).
#include <gtest/gtest.h>

#include "tests/varnel/TestSandbox.h"
#include "varnel/App.h"
#include "varnel/DialogInventory.h"
#include "varnel/Resources.h"

using namespace vtest;
using namespace varnel;

namespace {

const WString kLangFile = u"E:\\zqn\\server\\lcdstr\\current.lang";

// Collects everything written to the console in one string, so a test can also show that nothing
// was written.
class Recorder : public Output {
 public:
  std::string text;
  void Write(const std::string& t) override { text += t; }
};

struct StartupRun {
  bool dialogShown = false;
  std::vector<WString> boxes;
  std::string out;
};

// Runs one start-up with a new application object and callbacks that record instead of showing
// windows. InitInstance has to return false on each path, whether the run is unattended, shows the
// dialog or is refused.
StartupRun Start(const std::vector<WString>& args) {
  StartupRun run;
  Recorder console;
  CVarnelApp::Host host;
  host.console = &console;
  host.messageBox = [&](const WString& text, const WString& caption, unsigned style) {
    // Caption and text are joined with a bar, so a test can check the whole caption by comparing
    // up to and including the bar.
    run.boxes.push_back(caption + u"|" + text);
    EXPECT_EQ(style, unsigned(MB_ICONERROR));
  };
  host.runDialog = [&] { run.dialogShown = true; };
  CVarnelApp app;
  EXPECT_FALSE(app.InitInstance(args, host));
  run.out = console.text;
  return run;
}

}  // namespace

TEST(Startup, SwitchesRunUnattendedAndOnlyThenNoDialog) {
  TestSandbox sb;
  sb.Open();
  // An argument with a leading slash counts as a switch and suppresses the dialog; a plain word
  // does not, and neither does an empty list.
  StartupRun run = Start({u"/x"});
  EXPECT_FALSE(run.dialogShown);
  EXPECT_NE(sb.Log().find("Command Line Arguments Passed so No UI is launched."), std::string::npos);
  run = Start({u"plain"});
  EXPECT_TRUE(run.dialogShown);
  run = Start({});
  EXPECT_TRUE(run.dialogShown);
}

TEST(Startup, RightsAreTestedBeforeAnything) {
  TestSandbox sb;
  sb.state.managerAccess = winsim::ManagerAccess::None;
  sb.Open();
  // Even -help must print nothing without the rights, which shows that the test comes before the
  // switches are handled. The missing log file shows that it also comes before any logging.
  for (const std::vector<WString>& args : {std::vector<WString>{}, std::vector<WString>{u"-help"}}) {
    StartupRun run = Start(args);
    EXPECT_FALSE(run.dialogShown);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].substr(0, 6), u"Error|");
  }
  EXPECT_FALSE(sb.Exists(kLogFile));
}

TEST(Startup, ServerLanguageFile) {
  struct Case {
    const char* text;
    const char16_t* code;
  } cases[] = {
      {"serverlang= DE\n", u"DEU"},
      {"serverlang=sw\n", u"SME"},
      {"# x\r\nlang=fr\r\n  xserverlang=Tc extra\r\n", u"TCH"},
      {"serverlang=\nserverlang=xx\nserverlang=ja\n", u"JPN"},
      {"serverlang=xx\n", u""},
      {"", u""},
  };
  for (const Case& c : cases) {
    // Each case gets its own sandbox, so no language file is left over from the case before.
    TestSandbox sb;
    sb.WriteFile(kLangFile, c.text);
    sb.Open();
    EXPECT_EQ(ReadServerLanguage(), c.code) << c.text;
  }
  // A file that cannot be opened for writing too counts as none.
  TestSandbox sb;
  sb.WriteFile(kLangFile, "serverlang=de\n", true);
  sb.Open();
  EXPECT_EQ(ReadServerLanguage(), u"");
}

TEST(Startup, LanguageCodeAndModulePath) {
  struct Case {
    const char* langFile;
    const char16_t* locale;
    const char16_t* code;
  } cases[] = {
      {nullptr, u"DEU", u"DEU"},
      {nullptr, u"ESN", u"ESP"},
      {nullptr, u"CHT", u"TCH"},
      {nullptr, u"esn", u"esn"},
      {nullptr, u"", u""},
      {nullptr, u"ENGL", u""},
      {"serverlang=it\n", u"DEU", u"ITA"},
      {"serverlang=xx\n", u"FRA", u"FRA"},
  };
  for (const Case& c : cases) {
    TestSandbox sb;
    if (c.langFile) sb.WriteFile(kLangFile, c.langFile);
    sb.state.machine.localeAbbrev = c.locale;
    sb.Open();
    EXPECT_EQ(ChooseLanguageCode(), c.code) << winsim::ToUtf8(c.locale);
  }
  EXPECT_EQ(LanguageModulePath(u"C:\\Tools\\Varnel.exe", u"DEU"), u"C:\\Tools\\VarnelDEU.dll");
  // The dot belongs to the folder and is not an extension. Cutting at the last dot of the whole
  // path would give C:\MyESP.dll.
  EXPECT_EQ(LanguageModulePath(u"C:\\My.Tools\\Varnel", u"ESP"), u"C:\\My.Tools\\VarnelESP.dll");
}

TEST(Startup, LanguageModuleReplacesTheBuiltInTexts) {
  TestSandbox sb;
  // The locale ESN leads to the code ESP, so the module is looked for as VarnelESP.dll beside the
  // program.
  sb.state.machine.localeAbbrev = u"ESN";
  sb.WriteFile(u"C:\\Tools\\VarnelESP.dll", "STRING 103 \"No hay impresoras.\"\nCAPTION 102 \"Varnel ES\"\n");
  sb.Open();
  EXPECT_TRUE(LoadLanguageModule());
  const Resources& res = Resources::Current();
  EXPECT_EQ(res.ModulePath(), u"C:\\Tools\\VarnelESP.dll");
  EXPECT_EQ(res.String(IDS_NO_PRINTERS), u"No hay impresoras.");
  EXPECT_EQ(res.Caption(IDD_VARNEL_DIALOG), u"Varnel ES");
  EXPECT_EQ(res.String(IDS_CAPTION), u"Varnel") << "what the module lacks stays built in";

  // Without a module the built-in texts are used, without a message.
  TestSandbox none;
  none.state.machine.localeAbbrev = u"FRA";
  // Open puts the built-in texts back, so the Spanish ones loaded above cannot leak into this
  // part.
  none.Open();
  EXPECT_FALSE(LoadLanguageModule());
  EXPECT_EQ(Resources::Current().String(IDS_NO_PRINTERS), u"There are no Printers installed on the system.");
  // Only %s is a placeholder. The first two take "a" and "b%s", inserted text is not scanned
  // again, the spare "c" is ignored, and %d and the last % stay as they are.
  EXPECT_EQ(FormatResource(u"%d %s and %s%", {u"a", u"b%s", u"c"}), u"%d a and b%s%");
}

TEST(Helpers, VersionRecordIsFilledOnce) {
  TestSandbox sb;
  sb.state.machine.osMajor = 6;
  sb.Open();
  // The counter runs on through the whole process, so only differences from this point mean
  // anything. Open has cleared the record, so the first call has to fill it again.
  const int before = winsim::sys::VersionQueries();
  const OsVersionRecord& first = GetOsVersion();
  const int asked = winsim::sys::VersionQueries() - before;
  const OsVersionRecord& second = GetOsVersion();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(winsim::sys::VersionQueries() - before, asked);
  EXPECT_EQ(first.size, 276u);
  EXPECT_EQ(first.version.major, 6u);
  EXPECT_EQ(first.systemInfo.processorArchitecture, winsim::kArchitectureAmd64);
}

TEST(Helpers, LogLinesAndALogThatCannotBeWritten) {
  TestSandbox sb;
  sb.Open();
  WriteLogLine("first");
  WriteLogLine(std::string("second"));
  const std::string log = sb.Log();
  // A line break and a space come before each entry, not after it, so the log ends directly with
  // the text of the last line.
  EXPECT_EQ(log.substr(0, 2), "\n ");
  EXPECT_NE(log.find("\t Tolva Varnel Command Line  ------> \tfirst\n "), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 7), "\tsecond");
  EXPECT_EQ(FormatLogTime().size(), 19u);

  TestSandbox noFolder;
  // The log goes to the current folder. When that folder is missing the line is dropped without an
  // error, and the folder must not be created.
  noFolder.state.process.currentFolder = u"C:\\Missing";
  noFolder.Open();
  WriteLogLine("lost");
  EXPECT_FALSE(noFolder.Exists(u"C:\\Missing"));
}

TEST(Helpers, SafeNameParts) {
  // Commas have to pass because connection keys such as ",,srv,p1" contain them. A single dot is
  // fine, but two in a row are refused even inside a name, as are separators, colons, wildcards,
  // control characters and the empty name.
  for (const WString good : {u"Office", u",,srv,p1", u"ZQ01", u"Drucker B\u00fcro", u"a.b"})
    EXPECT_TRUE(IsSafeNamePart(good)) << winsim::ToUtf8(good);
  for (const WString bad : {u"", u"..", u"a..b", u"a\\b", u"a/b", u"C:", u"*", u"a?", u"a\nb", u"a\x7f"})
    EXPECT_FALSE(IsSafeNamePart(bad)) << winsim::ToUtf8(bad);
}
