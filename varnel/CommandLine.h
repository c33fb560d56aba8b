// The command-line mode: the start-up switches do their work while the
// command line is parsed, write their results to standard output and log what
// they did.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "varnel/Inventory.h"

namespace varnel {

// Where the command-line mode's standard output goes.
class Output {
 public:
  virtual ~Output() = default;
  virtual void Write(const std::string& text) = 0;
};

// Set to "p" by the switch p; never cleared.
extern WString g_strPendingSwitch;

class CCustomCommandLineInfo;

// One start-up switch: its name (matched exactly, with regard to case, after
// the leading "-" or "/"), what follows it and what it does, as the help and
// the manual page tell it.
struct CommandSwitch {
  const char16_t* name;
  const char* operand;  // empty: none
  const char* summary;
  void (CCustomCommandLineInfo::*run)();
};

class CCustomCommandLineInfo {
 public:
  explicit CCustomCommandLineInfo(Output& out) : m_out(out) {}

  // One argument without its leading "-" or "/" (isFlag tells it had one).
  void ParseParam(const WString& param, bool isFlag, bool isLast);

  // Every switch the parser knows, in the order the help lists them.
  static const std::vector<CommandSwitch>& Switches();

  int m_bArgumentsPassed = 0;
  bool m_bSelectedRemoved = false;

 private:
  void ListPrinters();
  void RemoveAllPrinters();
  void RemoveFamilyPrinters();
  void AwaitPrinterList();
  void WriteUsage();
  void RemoveListedPrinters(const WString& list);

  Output& m_out;
  std::vector<std::unique_ptr<PrinterInventory>> m_inventories;
};

// Hands every argument to the parser in order, as the framework does: a
// leading "-" or "/" marks a switch and is removed.
void ParseCommandLine(CCustomCommandLineInfo& info, const std::vector<WString>& args);

// The usage the switch help prints.
void PrintUsage(Output& out);
// The program's help: how it is started, then each switch of the table.
std::string HelpText();
std::string FormatPrinterList(const std::vector<PrinterRecord>& printers);

}  // namespace varnel
