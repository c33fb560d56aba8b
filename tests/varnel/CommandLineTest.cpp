// The program run unattended from its switches: standard output, the log and
// the sandbox it leaves behind.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>

#include <gtest/gtest.h>

#include "tests/varnel/TestSandbox.h"
#include "varnel/CommandLine.h"

using namespace vtest;

namespace {

// The tests compare this text with the whole of standard output, so each tab, blank and newline in
// it counts. It has no newline at its end: "-help" followed by "-rmPrints" must print "Success"
// directly after the last full stop.
const char kUsage[] =
    " \t Usage: Varnel.exe [options]     "
    "\n \t Options can be any of the following: "
    "\n \t 1. -rmPrints -> removes all the printers."
    "\n \t 2. -p  \"Printer1 , Printer2\" -> Remove specified printers. Printer names must be "
    "separated by comma and complete list should be enclosed within \" \". "
    "\n \t 3. -getInstalledPrinters -> Get a list of all printers using Tolva Drivers.";

// The messages of the log, in order, after checking every line's form:
// newline, blank, "YYYY-MM-DD.HH:MM:SS", the fixed text, the message.
std::vector<std::string> LogMessages(const std::string& log) {
  static const std::string kText = "\t Tolva Varnel Command Line  ------> \t";
  // A 'd' stands for any digit and every other character for itself. Only the form is tested, so a
  // month of 99 would pass.
  static const char kStamp[] = "dddd-dd-dd.dd:dd:dd";
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < log.size()) {
    // A record opens with its newline instead of closing with one. Once `ok` is false the later
    // tests are skipped by short circuit, so `i` is not used on a record already known to be bad.
    bool ok = log.compare(pos, 2, "\n ") == 0;
    std::size_t i = pos + 2;
    // Stops at the first mismatch, and the size test covers a log cut off inside the stamp. After
    // a full match `i` is pos + 21: two characters of opening and 19 of stamp.
    for (const char* p = kStamp; ok && *p; ++p, ++i)
      ok = i < log.size() && (*p == 'd' ? std::isdigit(static_cast<unsigned char>(log[i])) != 0 : log[i] == *p);
    // When `ok` still holds, `i` is at most log.size(), a position `compare` accepts without
    // throwing. A log that ends here simply compares unequal.
    ok = ok && log.compare(i, kText.size(), kText) == 0;
    if (!ok) {
      // ADD_FAILURE marks the test as failed without leaving the function, which an ASSERT could
      // not do here because the function returns a value. The messages read so far are still
      // returned.
      ADD_FAILURE() << "malformed log text: " << log.substr(pos);
      break;
    }
    i += kText.size();
    std::size_t end = log.find('\n', i);
    if (end == std::string::npos) end = log.size();
    out.push_back(log.substr(i, end - i));
    // `pos` stays on the newline found, since that newline opens the next record. A message with a
    // newline inside would therefore be reported as malformed text.
    pos = end;
  }
  return out;
}

// Compares whole messages, not parts of them: "... with Index 1" does not match a line ending in
// "Index 10".
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l == text) return true;
  return false;
}


// Both values must match because one driver name can be installed for several environments, as the
// test that removes all printers sets up.
bool HasDriver(const winsim::SystemState& s, const WString& name, const WString& env) {
  for (const winsim::Driver& d : s.drivers)
    if (d.name == name && d.environment == env) return true;
  return false;
}

}  // namespace

TEST(CommandLine, RefusesToRunWithoutASandbox) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"P1", u"D1");
  // The program is started through std::system here, so the state is written to the folder first
  // and read back with Reload afterwards. The tests that use `sb.Run` look at `sb.state` straight
  // after it.
  sb.Save();
  // Neither the option nor the variable: nothing is guessed.
  const std::string errFile = sb.Folder() + "/err.txt";
  // `env -u` takes the variable out of the child's environment only, so the test passes even where
  // the caller has it set. The single quotes keep a path with blanks in one piece.
  const std::string cmd =
      "env -u VARNEL_SANDBOX '" + VarnelProgram() + "' -rmPrints >/dev/null 2>'" + errFile + "'";
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, from which WEXITSTATUS takes the exit code. Code 2 is what
  // the tests expect for a refused start, while a removal that fails can still end with 0.
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(qvtest::ReadFile(wxString::FromUTF8(errFile)).find("VARNEL_SANDBOX"), std::string::npos);
  sb.Reload();
  EXPECT_TRUE(HasPrinter(sb.state, u"P1"));

  // A folder that is named but does not exist is refused with the same code, but with its own
  // message.
  RunResult missing = sb.Run({"--sandbox=" + sb.Folder() + "/nowhere", "-rmPrints"}, true);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
  EXPECT_TRUE(HasPrinter(sb.state, u"P1"));
}

TEST(CommandLine, SandboxFromTheEnvironment) {
  TestSandbox sb;
  RunResult r = sb.Run({"-getInstalledPrinters"}, true);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // An empty machine is a success for the listing: exit code 0 and a sentence without a newline,
  // where a real list ends each name with one.
  EXPECT_EQ(r.out, "There are no printers installed in the system.");
}

TEST(CommandLine, InstalledPrintersListAndLog) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"Office", u"D1");
  sb.AddLocalPrinter(u"Drucker B\u00fcro", u"D1");
  // A connection is listed by its full network name, so "srv" and "p1" are expected as \\srv\p1,
  // after the local printers that were added before it.
  sb.AddConnection(u"srv", u"p1", u"D1");
  RunResult r = sb.Run({"-getInstalledPrinters"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Names in the machine's ANSI code page (1252), one line each with a leading blank.
  EXPECT_EQ(r.out, " Office\n Drucker B\xFCro\n \\\\srv\\p1\n");
  const std::string log = sb.Log();
  // This has to be an ASSERT, because log[0] and log.back() below need at least one character.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], '\n');
  EXPECT_NE(log.back(), '\n');
  // The order matters as well: the action is logged first, and the line about the missing UI comes
  // after it.
  EXPECT_EQ(LogMessages(log), (std::vector<std::string>{
                                  "GetInstalled Printers",
                                  "Command Line Arguments Passed so No UI is launched."}));
}

TEST(CommandLine, UsageAndSwitchNames) {
  TestSandbox sb;
  for (const char* sw : {"-help", "/help"}) {
    RunResult r = sb.Run({sw});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kUsage) << sw;
  }
  // Names are matched exactly; unknown switches only suppress the dialog.
  for (const char* sw : {"-Help", "-rmprints", "/x"}) {
    RunResult r = sb.Run({sw});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "") << sw;
  }
  // The log grows over all runs in one sandbox. Five runs were made above, two of them for help,
  // hence the counts 2 and 5.
  std::vector<std::string> messages = LogMessages(sb.Log());
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Print the Usage Menu"), 2);
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "Command Line Arguments Passed so No UI is launched."),
            5);
}

// A switch name as the help and the manual page spell it.
std::string Ascii(const char16_t* name) {
  std::string out;
  // Keeps the low byte of each UTF-16 unit, which is right for ASCII names only; U+0141 would come
  // out as "A".
  for (; *name; ++name) out += static_cast<char>(*name);
  return out;
}

// The switches the manual page describes: each ".TP" entry of its SWITCHES
// section, by the name after its "\-".
std::vector<std::string> ManualPageSwitches(const std::string& page) {
  std::vector<std::string> names;
  // The newlines on both sides make the heading match a whole line. Without the section the result
  // is empty, which then differs from the switch table.
  const std::size_t begin = page.find("\n.SH SWITCHES\n");
  if (begin == std::string::npos) return names;
  // Searching from begin + 1 skips the section's own heading. If this is the last section, `end`
  // is npos and the loop runs to the end of the page.
  const std::size_t end = page.find("\n.SH ", begin + 1);
  std::size_t pos = begin;
  while ((pos = page.find("\n.TP\n", pos)) != std::string::npos && pos < end) {
    // Skips the five characters of "\n.TP\n", which puts `pos` on the tag line and also makes sure
    // the next search moves forward.
    pos += 5;
    const std::size_t dash = page.find("\\-", pos);
    // The "\-" has to stand on the tag line itself. An entry whose first dash comes later, in its
    // description, is passed over.
    if (dash == std::string::npos || page.find('\n', pos) < dash) continue;
    std::size_t stop = dash + 2;
    while (stop < page.size() && std::isalnum(static_cast<unsigned char>(page[stop]))) ++stop;
    // The name ends at the first character that is not a letter or digit: a tag `\-p list` gives
    // "p". A tag `\-\-help` would give an empty name, because a backslash follows the first dash
    // directly.
    names.push_back(page.substr(dash + 2, stop - dash - 2));
  }
  return names;
}

TEST(CommandLine, HelpNeedsNoSandboxAndListsEverySwitch) {
  TestSandbox sb;
  const std::string outFile = sb.Folder() + "/help.txt";
  // Standard error goes into the same file, so a message printed in place of the help shows up in
  // the failure text.
  const std::string cmd = "env -u VARNEL_SANDBOX '" + VarnelProgram() + "' --help >'" + outFile + "' 2>&1";
  const int status = std::system(cmd.c_str());
  // The exit code has a meaning only if the program ended by itself and not by a signal, so this
  // is tested first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string help = qvtest::ReadFile(wxString::FromUTF8(outFile));
  // `rfind` with position 0 can match only at the start, which makes this a "begins with" test.
  EXPECT_EQ(help.rfind("usage: varnel --sandbox=<folder>", 0), 0u) << help;
  EXPECT_NE(help.find("\n  --help\n"), std::string::npos) << help;
  const auto& table = varnel::CCustomCommandLineInfo::Switches();
  // With an empty table the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(table.empty());
  for (const varnel::CommandSwitch& sw : table) {
    const std::string name = Ascii(sw.name);
    // A switch with an operand is followed by a blank, one without by the end of the line. This
    // also keeps a short name from matching the start of a longer one. `operand` is dereferenced,
    // so a switch without one needs an empty string, not null.
    EXPECT_NE(help.find("\n  -" + name + (*sw.operand ? " " : "\n")), std::string::npos) << name << "\n" << help;
    // The summary's first word follows the switch's line.
    const std::string first = std::string(sw.summary).substr(0, std::string(sw.summary).find(' '));
    const std::size_t at = help.find("\n  -" + name);
    EXPECT_NE(help.find("\n      " + first + " ", at), std::string::npos) << name;
  }
}

TEST(CommandLine, ManualPageDescribesExactlyTheSwitchTable) {
  const std::string page = qvtest::ReadFile(wxString::FromUTF8(VARNEL_MANPAGE));
  ASSERT_FALSE(page.empty());
  std::vector<std::string> table;
  for (const varnel::CommandSwitch& sw : varnel::CCustomCommandLineInfo::Switches())
    table.push_back(Ascii(sw.name));
  // Comparing the vectors covers names, number and order, so a switch that is added, dropped or
  // moved on one side alone fails here.
  EXPECT_EQ(ManualPageSwitches(page), table);
  // The program's own options, and a date in the title line.
  EXPECT_NE(page.find(".BI \\-\\-sandbox= folder\n"), std::string::npos);
  EXPECT_NE(page.find("\n.B \\-\\-help\n"), std::string::npos);
  const std::size_t th = page.find(".TH VARNEL 1 \"");
  ASSERT_NE(th, std::string::npos);
  // The searched text `.TH VARNEL 1 "` is 14 characters long, so th + 14 is the first character
  // inside the quotes.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(page[th + 14]))) << page.substr(th, 40);
}

TEST(CommandLine, RemoveAllOnAnEmptyMachineFails) {
  TestSandbox sb;
  RunResult r = sb.Run({"-rmPrints"});
  // Having nothing to remove counts as a failure, although the listing treats the same empty
  // machine as a success.
  EXPECT_EQ(r.out, "Failure");
}

TEST(CommandLine, RemoveAllRemovesPrintersAndTheirDriverOnce) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  // The same driver for a second environment; the call without one stands for "Windows x64". Both
  // records have to be gone at the end, which fits the two driver deletions expected in the
  // journal.
  sb.AddDriver(u"D1", u"D1.PPD", u"Windows NT x86");
  sb.AddLocalPrinter(u"A", u"D1");
  sb.AddLocalPrinter(u"B", u"D1");
  RunResult r = sb.Run({"-rmPrints"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Success");
  EXPECT_TRUE(sb.state.printers.empty());
  EXPECT_TRUE(sb.state.drivers.empty());
  // The first removal leaves the driver to B; the second takes it and restarts once.
  EXPECT_EQ(sb.Journal("DeletePrinterDriverEx").size(), 2u);
  EXPECT_EQ(sb.Journal("StartService Spooler").size(), 1u);
  std::vector<std::string> messages = LogMessages(sb.Log());
  EXPECT_EQ(messages.front(), "Remove All Printers");
  // The index counts from 0 in the order of removal: A is 0 and B is 1. Only B's removal may
  // report a deleted driver.
  EXPECT_TRUE(Contains(messages, "Deletion of Selected Driver with Index 1"));
  EXPECT_FALSE(Contains(messages, "Deletion of Selected Driver with Index 0"));
}

TEST(CommandLine, BusyPrinterStaysWithItsDriverAndRemoveAllFails) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"Busy", u"D1").jobs.push_back(winsim::Job{u"report", true});
  sb.AddLocalPrinter(u"Idle", u"D1");
  RunResult r = sb.Run({"-rmPrints"});
  // One printer left behind is enough for "Failure", even though Idle was removed in the same run.
  EXPECT_EQ(r.out, "Failure");
  EXPECT_TRUE(HasPrinter(sb.state, u"Busy"));
  EXPECT_FALSE(HasPrinter(sb.state, u"Idle"));
  // The busy printer still uses the driver, so the removal of Idle keeps it.
  EXPECT_TRUE(HasDriver(sb.state, u"D1", u"Windows x64"));
  // No driver was removed, so there was no reason to start the spooler again.
  EXPECT_TRUE(sb.Journal("StartService").empty());
  EXPECT_TRUE(Contains(LogMessages(sb.Log()), "Printer is Busy."));
}

TEST(CommandLine, PrinterTheSpoolerKeepsIsReportedAndKeepsItsDriver) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"Kept", u"D1").deleteError = winsim::kErrorAccessDenied;
  RunResult r = sb.Run({"-rmPrints"});
  EXPECT_EQ(r.out, "Failure");
  EXPECT_TRUE(HasPrinter(sb.state, u"Kept"));
  EXPECT_TRUE(HasDriver(sb.state, u"D1", u"Windows x64"));
  // The printer's registry key has to survive too, or the system would hold a printer with only
  // part of its data.
  EXPECT_TRUE(sb.KeyExists(winsim::RegRoot::LocalMachine, kPrintersKey + u"\\Kept"));

  r = sb.Run({"-p", "Kept"});
  // With "-p" the result is one digit for each printer found: "0" for one that could not be
  // removed, "1" for one that was. "-rmPrints" prints a single word for the whole run.
  EXPECT_EQ(r.out, "0");
  // The log still holds the first run, so the missing success message below is proved for both
  // runs.
  std::vector<std::string> messages = LogMessages(sb.Log());
  EXPECT_TRUE(Contains(messages, "Deletion of the Selected Printer failed."));
  EXPECT_FALSE(Contains(messages, "Deletion of the Selected Printer was successful."));
}

TEST(CommandLine, FaultInTheSpoolersDeleteIsCaught) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"Faulty", u"D1").deleteFault = 0xC0000005;
  // The second printer has a driver of its own, so its removal shows that the run went on after
  // the fault and still cleaned up.
  sb.AddDriver(u"D2", u"D2.PPD");
  sb.AddLocalPrinter(u"Fine", u"D2");
  RunResult r = sb.Run({"-rmPrints"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Failure");
  EXPECT_TRUE(HasPrinter(sb.state, u"Faulty"));
  EXPECT_FALSE(HasPrinter(sb.state, u"Fine"));
  EXPECT_TRUE(HasDriver(sb.state, u"D1", u"Windows x64"));
  EXPECT_FALSE(HasDriver(sb.state, u"D2", u"Windows x64"));
}

TEST(CommandLine, NamedPrintersFromTheList) {
  // `out` joins the results in list order. "Office,,Nobody," gives 1 for Office, then one message
  // for the empty name and one for Nobody; the comma at the end adds no further name. A comma at
  // the start does count as an empty name, so ",Office" begins with the message.
  struct Case {
    const char* list;
    const char* out;
    std::vector<WString> left;
  } cases[] = {
      {"Office,Lab", "11", {u"Hall"}},
      // The documented form with blanks around the commas names the same printers.
      {"Office , Lab", "11", {u"Hall"}},
      {",Office", "Selected Printers are not available in the system.1", {u"Lab", u"Hall"}},
      {"Office,,Nobody,", "1Selected Printers are not available in the system."
                          "Selected Printers are not available in the system.",
       {u"Lab", u"Hall"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh sandbox, so all three printers are there again and messages[0] to
    // messages[2] belong to this run.
    TestSandbox sb;
    sb.AddDriver(u"D1", u"D1.PPD");
    for (const WString n : {u"Office", u"Lab", u"Hall"}) sb.AddLocalPrinter(n, u"D1");
    RunResult r = sb.Run({"-p", c.list});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.list;
    std::vector<WString> left;
    for (const winsim::Printer& p : sb.state.printers) left.push_back(p.name);
    EXPECT_EQ(left, c.left) << c.list;
    std::vector<std::string> messages = LogMessages(sb.Log());
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Removing Selected Printers");
    EXPECT_EQ(messages[1], "Selected Printers are: ");
    // The list is logged as it was passed, with its blanks and empty names, before it is split.
    EXPECT_EQ(messages[2], c.list);
  }
}

TEST(CommandLine, ExactNameWithBlanksWinsOverTheTrimmedOne) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"Office", u"D1");
  sb.AddLocalPrinter(u" Office", u"D1");
  // Trimmed, the argument would name the other printer. The name as typed is tried first, and only
  // that printer goes.
  RunResult r = sb.Run({"-p", " Office"});
  EXPECT_EQ(r.out, "1");
  EXPECT_TRUE(HasPrinter(sb.state, u"Office"));
  EXPECT_FALSE(HasPrinter(sb.state, u" Office"));
}

TEST(CommandLine, NamesAreComparedInFullUtf16) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  // U+0141 keeps 0x41 ("A") as its low byte.
  sb.AddLocalPrinter(u"\u0141", u"D1");
  // A comparison that cut each character to one byte would take this "A" for the printer and
  // remove it.
  RunResult r = sb.Run({"-p", "A"});
  EXPECT_EQ(r.out, "Selected Printers are not available in the system.");
  EXPECT_TRUE(HasPrinter(sb.state, u"\u0141"));

  // The bytes C5 81 carry the bits 00101 and 000001, that is 5 * 64 + 1 = 321 = 0x141.
  r = sb.Run({"-p", "\xC5\x81"});  // the name itself, as UTF-8
  EXPECT_EQ(r.out, "1");
  EXPECT_TRUE(sb.state.printers.empty());
}

TEST(CommandLine, AmbiguousNameRemovesNothing) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"Twin", u"D1");
  sb.AddLocalPrinter(u"Twin", u"D1");
  RunResult r = sb.Run({"-p", "Twin"});
  // A name that fits two printers gives the same message as a name that fits none, so neither twin
  // is picked by chance.
  EXPECT_EQ(r.out, "Selected Printers are not available in the system.");
  EXPECT_EQ(sb.state.printers.size(), 2u);
}

TEST(CommandLine, SwitchesActInTheOrderGiven) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"Office", u"D1");
  // The list is not the last argument: only the usage.
  RunResult r = sb.Run({"-p", "Office", "-help"});
  EXPECT_EQ(r.out, kUsage);
  EXPECT_TRUE(HasPrinter(sb.state, u"Office"));
  r = sb.Run({"-help", "-rmPrints"});
  // Both switches act in one run and their output is joined without a separator.
  EXPECT_EQ(r.out, std::string(kUsage) + "Success");
  EXPECT_TRUE(sb.state.printers.empty());
}

TEST(CommandLine, UnknownSwitchAfterPIsTheList) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"x", u"D1");
  // The name looked up is "x", without the slash: the list is taken from the argument after its
  // switch character was removed.
  RunResult r = sb.Run({"-p", "/x"});
  EXPECT_EQ(r.out, "1");
  EXPECT_TRUE(sb.state.printers.empty());
}

TEST(CommandLine, FamilyPrintersByDataFile) {
  TestSandbox sb;
  // The driver's data file decides, not the printer or driver name. ZQ01.PPD and zq02.ppd match
  // whatever their case; Z.PPD is too short and QZ.PPD has the letters in the wrong order.
  sb.AddDriver(u"Family A", u"ZQ01.PPD");
  sb.AddDriver(u"Family B", u"zq02.ppd");
  sb.AddDriver(u"Single", u"Z.PPD");
  sb.AddDriver(u"Other", u"QZ.PPD");
  sb.AddLocalPrinter(u"A", u"Family A");
  sb.AddLocalPrinter(u"Z", u"Single");
  sb.AddLocalPrinter(u"B", u"Family B");
  sb.AddLocalPrinter(u"O", u"Other");
  RunResult r = sb.Run({"-rmZQNPrints"});
  EXPECT_EQ(r.out, "11");
  std::vector<WString> left;
  for (const winsim::Printer& p : sb.state.printers) left.push_back(p.name);
  EXPECT_EQ(left, (std::vector<WString>{u"Z", u"O"}));
}

TEST(CommandLine, RightsTestComesFirst) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"P1", u"D1");
  sb.state.managerAccess = winsim::ManagerAccess::None;
  RunResult r = sb.Run({"-rmPrints"});
  // A refusal for missing rights still exits with 0, so a caller can tell it only by the text on
  // standard error and the empty output.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("You do not have sufficient security privileges to Uninstall Printers."),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(HasPrinter(sb.state, u"P1"));
  // The test for rights comes before the first log record, so not even the file is created.
  EXPECT_FALSE(sb.Exists(kLogFile));

  // Somebody else holding the database lock counts as allowed; a refused lock does not.
  sb.state.managerAccess = winsim::ManagerAccess::LockOnly;
  sb.state.databaseLock = winsim::DatabaseLock::Refused;
  r = sb.Run({"-getInstalledPrinters"});
  EXPECT_EQ(r.out, "");
  sb.state.databaseLock = winsim::DatabaseLock::HeldByOther;
  r = sb.Run({"-getInstalledPrinters"});
  EXPECT_EQ(r.out, " P1\n");
}

TEST(CommandLine, WithoutAParentConsoleOnlyTheLogRecords) {
  TestSandbox sb;
  sb.state.process.parentConsole = false;
  RunResult r = sb.Run({"-help"});
  // Losing the console costs only the output; the switch is still carried out and logged.
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Contains(LogMessages(sb.Log()), "Print the Usage Menu"));
}

TEST(CommandLine, MalformedArgumentIsRefused) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.AddLocalPrinter(u"P1", u"D1");
  // The bytes FF and FE occur nowhere in valid UTF-8. The run is refused as a whole, with the code
  // used for a missing sandbox, before a printer is touched.
  RunResult r = sb.Run({"-p", "\xFF\xFE"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("not valid UTF-8"), std::string::npos);
  EXPECT_TRUE(HasPrinter(sb.state, u"P1"));
}

TEST(CommandLine, OfficeFixtureListsAndRemovesByName) {
  TestSandbox sb;
  std::string error;
  ASSERT_TRUE(sb.state.Load(std::string(qvtest::Fixture("varnel/office").utf8_str()), &error)) << error;
  RunResult r = sb.Run({"-getInstalledPrinters"});
  EXPECT_EQ(r.out, " Tolva Office\n Tolva Proof\n Lab Laser\n \\\\printsrv\\Tolva Hall\n");
  // The proof printer has a job queued: it stays, and the family driver with it.
  r = sb.Run({"-p", "Tolva Office,Tolva Proof"});
  // One digit for each name, in list order: 1 for Tolva Office, 0 for Tolva Proof with its queued
  // job.
  EXPECT_EQ(r.out, "10");
  EXPECT_FALSE(HasPrinter(sb.state, u"Tolva Office"));
  EXPECT_TRUE(HasPrinter(sb.state, u"Tolva Proof"));
  EXPECT_TRUE(HasDriver(sb.state, u"Tolva Color PS", u"Windows x64"));
  EXPECT_EQ(sb.state.processes.size(), 1u);
}
