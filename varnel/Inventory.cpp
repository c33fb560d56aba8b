/*
 * Removes one printer at a time and decides what may go with it. The working list carries the
 * marks selected, driverFree and removed, and the snapshot tells which data files the remaining
 * printers still need. RemovePrinter reads every name it will need, deletes the printer, then its
 * traces, then a driver nobody else uses, and last settles the install folder and its saved copy.
 * Each step relies on marks set by the one before, so the order matters.
 */
#include "varnel/Inventory.h"

#include "varnel/DriverFiles.h"
#include "varnel/Registry.h"
#include "varnel/Spooler.h"

namespace varnel {

void InventoryBase::LoadSnapshot() { snapshot = EnumeratePrinters(); }

// The names are read from the registry at the time of the call, not taken from the records'
// dataFile.
std::vector<WString> InventoryBase::CollectRemainingDataFiles() const {
  std::vector<WString> out;
  for (const PrinterRecord& r : snapshot)
    if (r.removed == 0) out.push_back(ReadDriverDataFile(r.driverName));
  return out;
}

int InventoryBase::CountFamilyDataFiles() const {
  int n = 0;
  for (const WString& f : remainingDataFiles)
    if (IsFamilyDataFile(f)) ++n;
  return n;
}

PrinterInventory::PrinterInventory() {
  LoadSnapshot();
  printers = EnumeratePrinters();
}

// Replaces the working list, so marks set on the old records are gone and indexes found earlier
// may mean other printers. The snapshot is left as it was.
std::vector<PrinterRecord> PrinterInventory::GetPrinters() {
  printers = EnumeratePrinters();
  return printers;
}

namespace {

WString TrimBlanks(const WString& s) {
  std::size_t a = s.find_first_not_of(u' '), b = s.find_last_not_of(u' ');
  return a == WString::npos ? WString() : s.substr(a, b - a + 1);
}

}  // namespace

// Pass 0 compares the name as given, pass 1 without outer blanks: " Laser " finds "Laser" only if
// no printer is called " Laser ". Pass 1 is skipped when trimming changes nothing or leaves
// nothing. With several matches index holds the last one and ambiguous is set.
PrinterMatch PrinterInventory::FindPrinterByName(const WString& name) const {
  PrinterMatch m;
  for (int pass = 0; pass < 2 && !m.found; ++pass) {
    const WString wanted = pass == 0 ? name : TrimBlanks(name);
    if (pass == 1 && (wanted == name || wanted.empty())) break;
    for (std::size_t i = 0; i < printers.size(); ++i) {
      if (printers[i].printerName != wanted) continue;
      if (m.found) m.ambiguous = true;
      m.found = true;
      m.index = i;
    }
  }
  return m;
}

// Two printers share a driver: with one selected the result is 0, with both selected 1. A removed
// printer keeps selected at 1 and so no longer holds its driver.
int PrinterInventory::IsDriverFreeAfterRemoval(std::size_t index) const {
  for (std::size_t i = 0; i < printers.size(); ++i) {
    if (i != index && printers[i].driverName == printers[index].driverName &&
        printers[i].selected == 0)
      return 0;
  }
  return 1;
}

int PrinterInventory::FreeupPrerequisites(std::size_t index) {
  WriteLogLine("FreeupPrerequisites");
  const WString& dataFile = printers[index].dataFile;
  // For data file ZQ12 the process sought is ZQ12.srv. An empty or refused name gives 0 without a
  // search.
  if (!IsSafeNamePart(dataFile) || !EndDriverProcess(dataFile + u".srv", true)) return 0;
  WriteLogLine("PC File Name " + ToNarrow(dataFile) + " SRV Process Found.");
  WriteLogLine(ToNarrow(dataFile) + "SRV Process is being Terminated.");
  return 1;
}

bool PrinterInventory::RemovePrinter(std::size_t index) {
  if (index >= printers.size()) return false;
  WriteLogLine("Deleting Selected Printer");
  PrinterRecord& printer = printers[index];
  printer.selected = 1;
  if (IsPrinterBusy(printer.printerName)) {
    WriteLogLine("Printer is Busy.");
    printer.selected = 0;  // it stays, and so does its driver
    return false;
  }
  WriteLogLine("Printer is Not Busy.");

  // Must run before the deletion: the spooler's driver name and the hardware ID of a local printer
  // lie under that printer's own registry key.
  for (std::size_t i = 0; i < printers.size(); ++i) {
    PrinterRecord& r = printers[i];
    if (r.selected != 1) continue;
    r.driverFree = IsDriverFreeAfterRemoval(i);
    if (r.driverFree == 1) {
      r.dataFile = ReadDriverDataFile(r.driverName);
      r.spoolerDriverName = ReadSpoolerDriverName(r.printerName, r.serverName);
      if (r.serverName.empty()) r.hardwareId = ReadPnpHardwareId(r.printerName);
    }
  }

  DWORD result;
  if (!printer.IsLocal()) {
    result = DeletePrinterConnection(printer.printerName);
  } else {
    int localLeft = 0;
    for (const PrinterRecord& r : printers)
      if (r.IsLocal() && r.removed == 0) ++localLeft;
    // The printer itself still counts here, as its removed mark is 0, so 1 means it is the last
    // local one. Its forms are reached through the printer and have to go before it.
    if (localLeft == 1) DeletePrinterForms(printer.printerName, EnumeratePrinterForms(printer.printerName));
    FreeupPrerequisites(index);
    result = DeletePrinterByName(printer.printerName);
  }
  if (result != winsim::kErrorSuccess) {
    WriteLogLine("Printer could not be deleted, error " + std::to_string(result) + ".");
    // With the marks cleared, the printer counts as staying when a later removal asks whether the
    // driver is free.
    printer.selected = 0;
    printer.driverFree = 0;
    return false;
  }

  DeleteConnectionTempFiles(printer.printerName, printer);
  DeletePrinterRegistryKeys(printer.printerName);
  printer.removed = 1;
  // One index serves both lists, which relies on both enumerations having given the same order.
  if (index < snapshot.size()) snapshot[index].removed = 1;

  // Comes after the removed mark is set, so the printer just deleted no longer counts as needing
  // the family's files.
  remainingDataFiles = CollectRemainingDataFiles();
  const int family = CountFamilyDataFiles();
  const InstallFolders folders = GetInstallFolders();
  // Both states are taken before the copy below, because CopyUpdaterProgram(false) creates the
  // saved-copy folder and a later test would find it there.
  const bool installExisted = PathExists(folders.install);
  const bool savedExisted = PathExists(folders.savedCopy);
  if (family > 0 && installExisted) CopyUpdaterProgram(false);

  if (printer.driverFree == 1) {
    RemoveDriver(index);
    RestartSpooler();
  }

  // While family printers remain, a saved copy older than this call is put back only if the
  // install folder was missing, and is then deleted; one first made in this call stays. With none
  // left, both folders go.
  if (family > 0) {
    if (savedExisted) {
      if (!installExisted) CopyUpdaterProgram(true);
      DeleteTree(folders.savedCopy);
    }
  } else {
    if (installExisted) DeleteTree(folders.install);
    if (savedExisted) DeleteTree(folders.savedCopy);
  }
  return true;
}

// Works on the names RemovePrinter stored in the record beforehand. Any that are empty are passed
// over by the name checks in the functions called here.
void PrinterInventory::RemoveDriver(std::size_t index) {
  WriteLogLine("Deletion of Selected Driver with Index " + std::to_string(index));
  const PrinterRecord& r = printers[index];
  bool failed = false;
  DeleteDriverAndPackage(r.driverName, &failed);
  if (failed) {
    // The spooler kept the driver: its files and keys stay with it.
    WriteLogLine("The driver could not be deleted; its files and keys are kept.");
    return;
  }
  DeleteDriverFiles(r.dataFile, r.spoolerDriverName, r.hardwareId);
  DeleteDriverRegistryKeys(r.printerName, r.driverName, r.dataFile);
}

}  // namespace varnel
