// Releasing and backing up driver files and clearing the spool folders.
// None of these operations reports failure; each does what it can.
#pragma once

#include <vector>

#include "varnel/PrinterRecord.h"

namespace varnel {

struct InstallFolders {
  WString install;    // "C:\Program Files (x86)\VRN" on x64, else "C:\Program Files\VRN"
  WString savedCopy;  // the install folder's name followed by "_temp"
};
InstallFolders GetInstallFolders();

// The spool driver folder of an environment folder name ("w32x86", "x64").
WString SpoolDriverFolder(const WString& environmentFolder);
// Where a driver's own programs may run from: both spool driver folders and
// the install folder.
std::vector<WString> DriverProgramFolders();

// Ends the first process whose executable name is exeName exactly and whose
// full image path lies in one of the driver program folders, with its own exit
// code (keepExitCode) or 0. True when one was found.
bool EndDriverProcess(const WString& exeName, bool keepExitCode);

// Saves "Kestrum.exe" into the saved-copy folder (restore false) or copies it
// back into the install folder (restore true). Returns 0.
int CopyUpdaterProgram(bool restore);

bool PathExists(const WString& path);
void DeleteTree(const WString& path);
WString GetWindowsTempFolder();

// Deletes one file by its exact name, read-only or not.
void DeleteExactFile(const WString& path);
// Deletes the files (not folders) in folder that match a pattern of this
// program's own ("*").
void DeleteMatchingFiles(const WString& folder, const WString& pattern);

void DeleteConnectionTempFiles(const WString& printerName, const PrinterRecord& record);
void DeleteDriverFiles(const WString& dataFile, const WString& spoolerDriverName,
                       const WString& hardwareId);
void ClearSpoolDriverFolders();

// "%APPDATA%\ZQN\QVData\<prefix><dataFile>.PPD"; empty when the application
// data folder is unknown or the data file name is not one plain name.
WString PresetFolder(const WString& prefix, const WString& dataFile);

}  // namespace varnel
