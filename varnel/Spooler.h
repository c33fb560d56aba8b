// The spooler and service-control operations of the removal: restarting the
// spooler, listing printers, drivers and forms, the busy test, and deleting
// printers, connections, forms, drivers and driver packages.
#pragma once

#include <vector>

#include "varnel/PrinterRecord.h"

namespace varnel {

struct DriverEntry {
  WString name;
  WString environment;
};

struct FormEntry {
  WString name;
  DWORD flags = 0;       // 0 user, 1 built-in, 2 printer form
  DWORD deleteMark = 1;  // 0 when a printer that stays still offers the form
};

extern const WString kEnvironmentX86;  // "Windows NT x86"
extern const WString kEnvironmentX64;  // "Windows x64"

// The service control manager, opened with full access on first use and kept.
class ServiceManager {
 public:
  static ServiceManager& Instance();
  bool Open();
  void StopService(const WString& name);
  void StopDependentServices(const WString& name);
  // Forgets the handle (a new sandbox in tests).
  void Reset();

 private:
  bool m_tried = false;
  bool m_open = false;
};

// Stops the spooler with its active dependents and starts the spooler again,
// waiting at most 10 s for each change.
void RestartSpooler();

std::vector<PrinterRecord> EnumeratePrinters();
std::vector<DriverEntry> EnumerateDrivers(const WString& environment);
// The user and printer forms of a printer.
std::vector<FormEntry> EnumeratePrinterForms(const WString& printerName);
bool IsPrinterBusy(const WString& printerName);

// 0 when the printer was deleted, else the spooler's error or the fault's code.
DWORD DeletePrinterByName(const WString& printerName);
DWORD DeletePrinterConnection(const WString& printerName);
// Removes a driver in both environments with its files and package. Returns
// the last environment's result (an unknown driver counts as 0); failed is set
// when an environment that had the driver kept it.
DWORD DeleteDriverAndPackage(const WString& driverName, bool* failed = nullptr);
DWORD DeleteAllDrivers();
void DeletePrinterForms(const WString& printerName, const std::vector<FormEntry>& forms);
void DeleteMarkedForms(const WString& printerName, const std::vector<FormEntry>& forms);

}  // namespace varnel
