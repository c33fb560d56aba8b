#include "varnel/CommandLine.h"

#include "varnel/Registry.h"

namespace varnel {

WString g_strPendingSwitch;

namespace {

// The items of a comma-separated list as a line reader with "," as the
// delimiter gives them: blanks kept, adjacent commas give an empty item, a
// comma at the very end gives no empty last item.
std::vector<WString> SplitList(const WString& list) {
  std::vector<WString> items;
  WString cur;
  for (char16_t c : list) {
    if (c == u',') {
      items.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) items.push_back(cur);
  return items;
}

}  // namespace

const std::vector<CommandSwitch>& CCustomCommandLineInfo::Switches() {
  static const std::vector<CommandSwitch> table = {
      {u"getInstalledPrinters", "", "lists every printer and printer connection of the system, one a line",
       &CCustomCommandLineInfo::ListPrinters},
      {u"rmPrints", "",
       "removes every printer of the system, whatever its driver; writes Success when each one went, else Failure",
       &CCustomCommandLineInfo::RemoveAllPrinters},
      {u"rmZQNPrints", "",
       "removes only the maker's printers (their driver's data file begins with ZQ); writes 1 or 0 for each",
       &CCustomCommandLineInfo::RemoveFamilyPrinters},
      {u"p", "\"name1,name2\"",
       "removes the printers named in the list that comes last, the names separated by commas",
       &CCustomCommandLineInfo::AwaitPrinterList},
      {u"help", "", "prints the short usage", &CCustomCommandLineInfo::WriteUsage},
  };
  return table;
}

void CCustomCommandLineInfo::ParseParam(const WString& param, bool isFlag, bool isLast) {
  if (isFlag) {
    m_bArgumentsPassed = 1;
    for (const CommandSwitch& sw : Switches()) {
      if (param == sw.name) {
        (this->*sw.run)();
        return;
      }
    }
  }
  if (isLast && g_strPendingSwitch == u"p" && !m_bSelectedRemoved) RemoveListedPrinters(param);
}

void CCustomCommandLineInfo::ListPrinters() {
  WriteLogLine("GetInstalled Printers");
  m_inventories.emplace_back(new PrinterInventory);
  m_out.Write(FormatPrinterList(m_inventories.back()->GetPrinters()));
}

void CCustomCommandLineInfo::RemoveAllPrinters() {
  WriteLogLine("Remove All Printers");
  m_inventories.emplace_back(new PrinterInventory);
  PrinterInventory& inv = *m_inventories.back();
  inv.GetPrinters();
  bool allRemoved = !inv.printers.empty();
  for (std::size_t i = 0; i < inv.printers.size(); ++i) {
    WriteLogLine("Deleting Driver in progress");
    if (!inv.RemovePrinter(i)) allRemoved = false;
  }
  m_out.Write(allRemoved ? "Success" : "Failure");
}

void CCustomCommandLineInfo::RemoveFamilyPrinters() {
  m_inventories.emplace_back(new PrinterInventory);
  PrinterInventory& inv = *m_inventories.back();
  for (std::size_t i = 0; i < inv.printers.size(); ++i) {
    if (IsFamilyDataFile(ReadDriverDataFile(inv.printers[i].driverName)))
      m_out.Write(inv.RemovePrinter(i) ? "1" : "0");
  }
}

void CCustomCommandLineInfo::AwaitPrinterList() {
  WriteLogLine("Removing Selected Printers");
  g_strPendingSwitch.assign(1, u'p');
}

void CCustomCommandLineInfo::WriteUsage() {
  WriteLogLine("Print the Usage Menu");
  PrintUsage(m_out);
}

void CCustomCommandLineInfo::RemoveListedPrinters(const WString& list) {
  m_inventories.emplace_back(new PrinterInventory);
  PrinterInventory& inv = *m_inventories.back();
  WriteLogLine("Selected Printers are: ");
  const std::string narrow = ToNarrow(list);
  WriteLogLine(narrow);
  inv.selectionText = narrow;
  for (const WString& item : SplitList(list)) {
    WriteLogLine("Deleting Printer \t" + ToNarrow(item));
    const PrinterMatch match = inv.FindPrinterByName(item);
    if (match.found && match.ambiguous) {
      WriteLogLine("More than one printer has this name; none is deleted.");
      m_out.Write("Selected Printers are not available in the system.");
      continue;
    }
    if (!match.found) {
      m_out.Write("Selected Printers are not available in the system.");
      continue;
    }
    const bool removed = inv.RemovePrinter(match.index);
    m_out.Write(removed ? "1" : "0");
    WriteLogLine(removed ? "Deletion of the Selected Printer was successful."
                         : "Deletion of the Selected Printer failed.");
    m_bSelectedRemoved = true;
  }
}

void ParseCommandLine(CCustomCommandLineInfo& info, const std::vector<WString>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const WString& a = args[i];
    const bool isFlag = !a.empty() && (a[0] == u'-' || a[0] == u'/');
    info.ParseParam(isFlag ? a.substr(1) : a, isFlag, i + 1 == args.size());
  }
}

void PrintUsage(Output& out) {
  out.Write(" \t Usage: Varnel.exe [options]     ");
  out.Write("\n \t Options can be any of the following: ");
  out.Write("\n \t 1. -rmPrints -> removes all the printers.");
  out.Write("\n \t 2. -p  \"Printer1 , Printer2\" -> Remove specified printers. Printer names must be "
            "separated by comma and complete list should be enclosed within \" \". ");
  out.Write("\n \t 3. -getInstalledPrinters -> Get a list of all printers using Tolva Drivers.");
}

std::string HelpText() {
  std::string text =
      "usage: varnel --sandbox=<folder> [switch ...]\n"
      "       VARNEL_SANDBOX=<folder> varnel [switch ...]\n"
      "       varnel --help\n"
      "\n"
      "Removes printers with their drivers from the simulated Windows system held in\n"
      "the sandbox folder (--sandbox=<folder> as the first argument, else the variable\n"
      "VARNEL_SANDBOX). Without a switch it shows its dialog, which needs a display;\n"
      "with switches it runs unattended and writes to standard output. A switch\n"
      "begins with - or /.\n"
      "\n"
      "Switches:\n";
  for (const CommandSwitch& sw : CCustomCommandLineInfo::Switches()) {
    std::string head = "  -";
    for (const char16_t* c = sw.name; *c; ++c) head += static_cast<char>(*c);
    if (*sw.operand) head += std::string(" ") + sw.operand;
    text += head + "\n";
    // The summary in lines of at most 80 columns.
    std::string line = "     ";
    const std::string summary = sw.summary;
    std::size_t pos = 0;
    while (pos < summary.size()) {
      std::size_t end = summary.find(' ', pos);
      if (end == std::string::npos) end = summary.size();
      const std::string word = summary.substr(pos, end - pos);
      if (line.size() + 1 + word.size() > 80) {
        text += line + "\n";
        line = "     ";
      }
      line += " " + word;
      pos = end + 1;
    }
    text += line + "\n";
  }
  text += "  --help\n      prints this help and exits\n";
  return text;
}

std::string FormatPrinterList(const std::vector<PrinterRecord>& printers) {
  if (printers.empty()) return "There are no printers installed in the system.";
  std::string text;
  for (const PrinterRecord& r : printers) text += " " + ToNarrow(r.printerName) + "\n";
  return text;
}

}  // namespace varnel
