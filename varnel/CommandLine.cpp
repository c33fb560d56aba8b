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

void CCustomCommandLineInfo::ParseParam(const WString& param, bool isFlag, bool isLast) {
  if (isFlag) {
    m_bArgumentsPassed = 1;
    if (param == u"getInstalledPrinters") {
      WriteLogLine("GetInstalled Printers");
      m_inventories.emplace_back(new PrinterInventory);
      m_out.Write(FormatPrinterList(m_inventories.back()->GetPrinters()));
      return;
    }
    if (param == u"rmPrints") {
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
      return;
    }
    if (param == u"rmZQNPrints") {
      m_inventories.emplace_back(new PrinterInventory);
      PrinterInventory& inv = *m_inventories.back();
      for (std::size_t i = 0; i < inv.printers.size(); ++i) {
        if (IsFamilyDataFile(ReadDriverDataFile(inv.printers[i].driverName)))
          m_out.Write(inv.RemovePrinter(i) ? "1" : "0");
      }
      return;
    }
    if (param == u"p") {
      WriteLogLine("Removing Selected Printers");
      g_strPendingSwitch.assign(1, u'p');
      return;
    }
    if (param == u"help") {
      WriteLogLine("Print the Usage Menu");
      PrintUsage(m_out);
      return;
    }
  }
  if (isLast && g_strPendingSwitch == u"p" && !m_bSelectedRemoved) RemoveListedPrinters(param);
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

std::string FormatPrinterList(const std::vector<PrinterRecord>& printers) {
  if (printers.empty()) return "There are no printers installed in the system.";
  std::string text;
  for (const PrinterRecord& r : printers) text += " " + ToNarrow(r.printerName) + "\n";
  return text;
}

}  // namespace varnel
