// The printer lists of the removal engines and the command-line engine's
// removal of one printer.
#pragma once

#include <string>
#include <vector>

#include "varnel/PrinterRecord.h"

namespace varnel {

// What both engines share: the snapshot taken at their start and the data
// files of the snapshot's printers that were not removed.
class InventoryBase {
 public:
  std::vector<PrinterRecord> snapshot;
  std::vector<WString> remainingDataFiles;

  void LoadSnapshot();
  // The data file of every snapshot printer not removed, in order (also empty ones).
  std::vector<WString> CollectRemainingDataFiles() const;
  // How many of remainingDataFiles belong to the product family.
  int CountFamilyDataFiles() const;
};

struct PrinterMatch {
  bool found = false;
  bool ambiguous = false;  // more than one printer answers to the name
  std::size_t index = 0;
};

// The command-line engine: one per switch.
class PrinterInventory : public InventoryBase {
 public:
  std::vector<PrinterRecord> printers;  // the working list that indexes refer to
  std::string selectionText;

  PrinterInventory();

  // Enumerates the printers again into the working list and returns a copy.
  std::vector<PrinterRecord> GetPrinters();
  // The printer whose name equals name in every UTF-16 unit. When none does,
  // the printer whose name equals name without its surrounding blanks.
  PrinterMatch FindPrinterByName(const WString& name) const;
  // 1 when no other printer that is not chosen for removal uses the driver.
  int IsDriverFreeAfterRemoval(std::size_t index) const;

  // Removes the printer at index with its traces, and its driver when no
  // printer that stays needs it. True when the printer was removed; a busy
  // printer, or one the spooler kept, stays and gives false.
  bool RemovePrinter(std::size_t index);
  void RemoveDriver(std::size_t index);
  // Ends the driver's ".srv" process of the printer at index; 1 when it did.
  int FreeupPrerequisites(std::size_t index);
};

}  // namespace varnel
