/*
 * Builds the paths where a printer driver leaves its programs, temp files and presets, ends a
 * driver's running process, and deletes what is found there. Names taken from the registry or the
 * spooler become part of a path only after IsSafeNamePart accepts them. Results of deletions are
 * dropped, so a file that cannot be removed does not stop the rest. CopyUpdaterProgram copies one
 * program between the install folder and its saved copy; when either folder is deleted is left to
 * the caller.
 */
#include "varnel/DriverFiles.h"

#include "varnel/Registry.h"

namespace varnel {

namespace fs = winsim::fs;

namespace {
const WString kUpdater = u"Kestrum.exe";
const WString kEnvironmentFolders[] = {u"w32x86", u"x64"};
}  // namespace

InstallFolders GetInstallFolders() {
  InstallFolders f;
  // GetNativeSystemInfo reports the machine's own architecture even to a 32-bit process, whose
  // programs x64 Windows keeps under "Program Files (x86)".
  f.install = winsim::sys::GetNativeSystemInfo().processorArchitecture == winsim::kArchitectureAmd64
                  ? u"C:\\Program Files (x86)\\VRN"
                  : u"C:\\Program Files\\VRN";
  // A sibling such as C:\Program Files\VRN_temp, not a subfolder, so deleting the install tree
  // leaves the saved copy in place.
  f.savedCopy = f.install + u"_temp";
  return f;
}

WString SpoolDriverFolder(const WString& environmentFolder) {
  return winsim::sys::SystemDirectory() + u"\\spool\\drivers\\" + environmentFolder;
}

std::vector<WString> DriverProgramFolders() {
  std::vector<WString> out;
  for (const WString& env : kEnvironmentFolders) out.push_back(SpoolDriverFolder(env));
  out.push_back(GetInstallFolders().install);
  return out;
}

bool EndDriverProcess(const WString& exeName, bool keepExitCode) {
  std::vector<winsim::proc::Entry> processes;
  if (!winsim::proc::Snapshot(&processes)) return false;
  const std::vector<WString> folders = DriverProgramFolders();
  for (const winsim::proc::Entry& p : processes) {
    if (p.exeFile != exeName) continue;
    WString image;
    // A process whose image path cannot be read is passed over, as nothing shows that it belongs
    // to the driver.
    if (winsim::proc::QueryImagePath(p.pid, &image) != winsim::kErrorSuccess) continue;
    bool inside = false;
    for (const WString& folder : folders) inside = inside || fs::IsPathInside(image, folder);
    if (!inside) continue;  // the same name elsewhere is another program
    DWORD code = 0;
    if (keepExitCode) winsim::proc::GetExitCode(p.pid, &code);
    winsim::proc::Terminate(p.pid, code);
    return true;
  }
  return false;
}

int CopyUpdaterProgram(bool restore) {
  const InstallFolders f = GetInstallFolders();
  const WString& source = restore ? f.savedCopy : f.install;
  const WString& target = restore ? f.install : f.savedCopy;
  DWORD made = fs::CreateDirectory(target);
  // A target folder that already exists serves as well as a new one; after any other result there
  // is nowhere to copy to.
  if (made == winsim::kErrorSuccess || made == winsim::kErrorAlreadyExists)
    fs::CopyFile(source + u"\\" + kUpdater, target + u"\\" + kUpdater, false);
  return 0;
}

bool PathExists(const WString& path) { return fs::Exists(path); }

void DeleteTree(const WString& path) { fs::DeleteTree(path); }

WString GetWindowsTempFolder() { return winsim::sys::WindowsDirectory() + u"\\Temp"; }

void DeleteExactFile(const WString& path) {
  DWORD attributes;
  if (fs::GetAttributes(path, &attributes) != winsim::kErrorSuccess ||
      (attributes & fs::kAttributeDirectory))
    return;
  // Windows refuses to delete a read-only file, so the attributes are reset first.
  fs::SetAttributes(path, fs::kAttributeNormal);
  fs::DeleteFile(path);
}

void DeleteMatchingFiles(const WString& folder, const WString& pattern) {
  std::vector<fs::FindEntry> entries;
  if (fs::FindFiles(folder + u"\\" + pattern, &entries) != winsim::kErrorSuccess) return;
  for (const fs::FindEntry& e : entries) {
    // The pattern only selects; each deletion uses the exact name found. Subfolders stay with
    // their content.
    if (e.directory || e.name == u"." || e.name == u"..") continue;
    DeleteExactFile(folder + u"\\" + e.name);
  }
}

namespace {

std::vector<WString> TempFolders() {
  std::vector<WString> out;
  // The user's folder is empty when the registry gives none. If both names mean the same folder it
  // is listed twice, and the second deletion finds nothing.
  for (const WString& f : {GetUserTempFolder(), GetWindowsTempFolder()})
    if (!f.empty() && fs::IsDirectory(f)) out.push_back(f);
  return out;
}

}  // namespace

void DeleteConnectionTempFiles(const WString& printerName, const PrinterRecord& record) {
  if (record.serverName.empty()) return;
  WString name = printerName;
  // Turns \\SRV\Laser into ,,SRV,Laser and so the file into ,,SRV,Laser.tmp. This has to come
  // before the name check, which refuses backslashes.
  for (char16_t& c : name)
    if (c == u'\\') c = u',';
  if (!IsSafeNamePart(name)) return;
  for (const WString& folder : TempFolders()) DeleteExactFile(folder + u"\\" + name + u".tmp");
}

WString PresetFolder(const WString& prefix, const WString& dataFile) {
  WString appData;
  if (!IsSafeNamePart(dataFile) || !winsim::sys::AppDataFolder(&appData)) return WString();
  return appData + u"\\ZQN\\QVData\\" + prefix + dataFile + u".PPD";
}

void DeleteDriverFiles(const WString& dataFile, const WString& spoolerDriverName,
                       const WString& hardwareId) {
  for (const WString& folder : TempFolders()) {
    if (IsSafeNamePart(dataFile)) DeleteExactFile(folder + u"\\" + dataFile + u".wmk");
    if (IsSafeNamePart(spoolerDriverName)) {
      DeleteExactFile(folder + u"\\" + spoolerDriverName + u".tmp");
      DeleteExactFile(folder + u"\\,," + spoolerDriverName + u".tmp");
    }
  }
  // An empty hardwareId must not get through: folder would then mean the environment's spool
  // folder itself, and the files of other drivers there would go too.
  if (IsSafeNamePart(hardwareId)) {
    for (const WString& env : kEnvironmentFolders) {
      const WString spool = SpoolDriverFolder(env);
      if (!fs::Exists(spool)) continue;
      const WString folder = spool + u"\\" + hardwareId;
      DeleteMatchingFiles(folder, u"*");
      // Windows removes a directory only when it is empty, so the files go first, and a folder
      // that holds subfolders stays.
      if (fs::Exists(folder)) fs::RemoveDirectory(folder);
    }
  }
  const WString vkr = PresetFolder(u"VKR_", dataFile), doraz = PresetFolder(u"DorAZ_", dataFile);
  // Both preset paths come out empty under the same conditions, so testing one covers the other.
  if (vkr.empty()) return;
  const WString preferences = u"\\BriskPresets\\preferences";
  // At most one preferences file goes: the DorAZ_ one is tried only when the VKR_ one is absent.
  if (fs::Exists(vkr + preferences)) fs::DeleteFile(vkr + preferences);
  else if (fs::Exists(doraz + preferences)) fs::DeleteFile(doraz + preferences);
}

void ClearSpoolDriverFolders() {
  for (const WString& env : kEnvironmentFolders) {
    const WString spool = SpoolDriverFolder(env);
    if (fs::Exists(spool)) DeleteMatchingFiles(spool, u"*");
  }
  const WString temp = GetUserTempFolder();
  // With an empty temp the paths below would start at the drive's root, as in \ZQUserAuth.
  if (temp.empty()) return;
  if (fs::Exists(temp + u"\\ZQUserAuth")) fs::DeleteFile(temp + u"\\ZQUserAuth");
  const WString monitor = temp + u"\\Spoolscope";
  std::vector<fs::FindEntry> entries;
  // The entries found are not used; the search only tells whether the folder can be listed.
  if (fs::FindFiles(monitor + u"\\*", &entries) == winsim::kErrorSuccess) {
    DeleteMatchingFiles(monitor, u"*");
    if (fs::Exists(monitor)) fs::RemoveDirectory(monitor);
  }
}

}  // namespace varnel
