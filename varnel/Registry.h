// Registry reads and the cleanup of the registry traces of printers and
// drivers. Every deletion is best effort: what is missing is passed over.
#pragma once

#include <vector>

#include "varnel/Helpers.h"

namespace varnel {

using winsim::RegRoot;

WString ReadRegistryString(RegRoot root, const WString& path, const WString& name);
std::vector<WString> ReadRegistryMultiString(const WString& path, const WString& name);
void DeleteAllSubkeys(RegRoot root, const WString& path);
void DeleteAllValues(RegRoot root, const WString& path);

// "x86", "AMD64", ... from the machine's environment key.
WString ReadProcessorArchitecture();
// The tail of a local printer's hardware ID that names its driver folder.
WString ReadPnpHardwareId(const WString& printerName);
// The driver's data file name up to its first dot; empty when unknown.
WString ReadDriverDataFile(const WString& driverName);
// The driver name the spooler's data records for a printer: a local printer's
// own key, or a connection's client-side key of its server.
WString ReadSpoolerDriverName(const WString& printerName, const WString& serverName);

void DeletePrinterRegistryKeys(const WString& printerName);
void DeleteDriverRegistryKeys(const WString& printerName, const WString& driverName,
                              const WString& dataFile);
void DeleteAllPrinterRegistryTraces();

// The current user's temp folder with its variables expanded; empty when unknown.
WString GetUserTempFolder();
void DeleteFormRegistryEntry(const WString& formName);

}  // namespace varnel
