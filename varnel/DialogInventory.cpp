#include "varnel/DialogInventory.h"

#include "varnel/DriverFiles.h"
#include "varnel/Registry.h"
#include "varnel/Resources.h"

namespace varnel {

DialogPrinterInventory::DialogPrinterInventory() { LoadSnapshot(); }

int DialogPrinterInventory::FillPrinterList() {
  dialog->ClearPrinterList();
  printers = EnumeratePrinters();
  snapshot = EnumeratePrinters();
  if (printers.empty()) return kNoPrinters;
  for (const PrinterRecord& r : printers) {
    dialog->AddPrinterItem(u" " + r.printerName);
    if (firstLocalPrinter.empty() && r.IsLocal()) firstLocalPrinter = r.printerName;
  }
  return 0;
}

namespace {

bool SharesDriverWithStaying(const std::vector<PrinterRecord>& printers, std::size_t index,
                             bool byRemoval) {
  for (std::size_t i = 0; i < printers.size(); ++i) {
    if (i == index || printers[i].driverName != printers[index].driverName) continue;
    if (byRemoval ? printers[i].removed == 0 : printers[i].selected == 0) return true;
  }
  return false;
}

}  // namespace

void DialogPrinterInventory::RemoveSelected() {
  Resources& res = Resources::Current();
  formList = EnumeratePrinterForms(firstLocalPrinter);

  // The checked items name their printers by one blank and the exact name; a
  // name that more than one printer answers to chooses none.
  for (const auto& item : dialog->PrinterItems()) {
    if (!item.second || item.first.empty() || item.first[0] != u' ') continue;
    const WString name = item.first.substr(1);
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < printers.size(); ++i)
      if (printers[i].printerName == name) matches.push_back(i);
    if (matches.size() == 1) printers[matches[0]].selected = 1;
  }

  // Forms that a printer that stays still offers are kept.
  for (const PrinterRecord& r : printers) {
    if (r.selected != 0 || !r.IsLocal()) continue;
    for (const WString& media : ReadRegistryMultiString(
             u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\" + r.printerName + u"\\DsDriver",
             u"printMediaSupported")) {
      for (FormEntry& f : formList) {
        if (f.name == media) {
          f.deleteMark = 0;
          break;
        }
      }
    }
  }

  for (std::size_t i = 0; i < printers.size(); ++i) {
    PrinterRecord& r = printers[i];
    if (r.selected != 1) continue;
    r.driverFree = SharesDriverWithStaying(printers, i, false) ? 0 : 1;
    if (r.driverFree == 1) {
      r.dataFile = ReadDriverDataFile(r.driverName);
      r.spoolerDriverName = ReadSpoolerDriverName(r.printerName, r.serverName);
      if (r.IsLocal()) r.hardwareId = ReadPnpHardwareId(r.printerName);
    }
  }

  for (std::size_t i = 0; i < printers.size(); ++i) {
    if (printers[i].selected != 1) continue;
    if (RemovePrinter(i) == winsim::kErrorSuccess) {
      dialog->AddDeletedPrinter(printers[i].printerName);
    } else {
      printers[i].selected = 0;  // the spooler kept it: it stays
    }
  }
  // A driver goes only when every printer that used it went.
  for (std::size_t i = 0; i < printers.size(); ++i) {
    if (printers[i].driverFree == 1 &&
        (printers[i].removed == 0 || SharesDriverWithStaying(printers, i, true)))
      printers[i].driverFree = 0;
  }

  RestartSpooler();

  remainingDataFiles = CollectRemainingDataFiles();
  int family = CountFamilyDataFiles();
  if (family > 0) CopyUpdaterProgram(false);

  for (std::size_t i = 0; i < printers.size(); ++i) {
    const PrinterRecord& r = printers[i];
    if (r.driverFree != 1) continue;
    if (i < remainingDataFiles.size() && IsFamilyDataFile(remainingDataFiles[i])) {
      const int answer = dialog->MessageBox(res.String(IDS_DELETE_PRESETS), r.driverName,
                                            MB_OKCANCEL, true);
      if (answer == IDOK) {
        const WString vkr = PresetFolder(u"VKR_", r.dataFile);
        const WString doraz = PresetFolder(u"DorAZ_", r.dataFile);
        if (!vkr.empty() && PathExists(vkr)) DeleteTree(vkr);
        else if (!doraz.empty() && PathExists(doraz)) DeleteTree(doraz);
      }
      --family;
    }
    bool failed = false;
    DeleteDriverAndPackage(r.driverName, &failed);
    if (failed) continue;  // the spooler kept the driver: so do its files and keys
    DeleteDriverFiles(r.dataFile, r.spoolerDriverName, r.hardwareId);
    DeleteDriverRegistryKeys(r.printerName, r.driverName, r.dataFile);
  }

  const InstallFolders folders = GetInstallFolders();
  const bool installExisted = PathExists(folders.install);
  const bool savedExisted = PathExists(folders.savedCopy);
  if (family <= 0) {
    if (installExisted) DeleteTree(folders.install);
  } else if (!installExisted) {
    CopyUpdaterProgram(true);
  }
  if (savedExisted) DeleteTree(folders.savedCopy);

  if (dialog->DeleteAllDrivers()) {
    DeleteAllDrivers();
    RestartSpooler();
    DeleteAllPrinterRegistryTraces();
    EndDriverProcess(u"Spoolscope.exe", false);
    ClearSpoolDriverFolders();
    if (installExisted) DeleteTree(folders.install);
    if (savedExisted) DeleteTree(folders.savedCopy);
  }
}

DWORD DialogPrinterInventory::RemovePrinter(std::size_t index) {
  PrinterRecord& r = printers[index];
  DWORD result;
  if (!r.IsLocal()) {
    if (!dialog->DeleteAllDrivers() && SharesDriverWithStaying(printers, index, false)) {
      Resources& res = Resources::Current();
      dialog->MessageBox(FormatResource(res.String(IDS_DRIVER_SHARED), {r.driverName, r.printerName}),
                         res.String(IDS_CAPTION), MB_OK, false);
    }
    result = DeletePrinterConnection(r.printerName);
  } else {
    DeleteMarkedForms(r.printerName, formList);
    int localLeft = 0;
    for (const PrinterRecord& p : printers)
      if (p.IsLocal() && p.removed == 0) ++localLeft;
    if (localLeft == 1) DeletePrinterForms(r.printerName, EnumeratePrinterForms(r.printerName));
    if (IsSafeNamePart(r.dataFile)) EndDriverProcess(r.dataFile + u".srv", true);
    result = DeletePrinterByName(r.printerName);
  }
  if (result != winsim::kErrorSuccess) return result;
  DeleteConnectionTempFiles(r.printerName, r);
  DeletePrinterRegistryKeys(r.printerName);
  r.removed = 1;
  return result;
}

}  // namespace varnel
