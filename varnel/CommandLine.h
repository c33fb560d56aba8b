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

class CCustomCommandLineInfo {
 public:
  explicit CCustomCommandLineInfo(Output& out) : m_out(out) {}

  // One argument without its leading "-" or "/" (isFlag tells it had one).
  void ParseParam(const WString& param, bool isFlag, bool isLast);

  int m_bArgumentsPassed = 0;
  bool m_bSelectedRemoved = false;

 private:
  void RemoveListedPrinters(const WString& list);

  Output& m_out;
  std::vector<std::unique_ptr<PrinterInventory>> m_inventories;
};

// Hands every argument to the parser in order, as the framework does: a
// leading "-" or "/" marks a switch and is removed.
void ParseCommandLine(CCustomCommandLineInfo& info, const std::vector<WString>& args);

void PrintUsage(Output& out);
std::string FormatPrinterList(const std::vector<PrinterRecord>& printers);

}  // namespace varnel
