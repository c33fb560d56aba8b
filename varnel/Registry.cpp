/*
 * Reads what the registry records about printers and drivers, and deletes their keys and values.
 * Reads turn each failure into an empty result, so callers cannot tell a missing value from an
 * empty one. Keys named after one printer, driver or form are deleted through DeleteNamedKey,
 * which checks the name first; the sweep over all printers works on fixed paths and on names the
 * registry itself lists. Results of deletions are not reported. Paths that depend on the Windows
 * version are chosen through GetOsVersion.
 */
#include "varnel/Registry.h"

namespace varnel {

namespace reg = winsim::reg;

namespace {

const WString kControlPrint = u"SYSTEM\\CurrentControlSet\\Control\\Print";
// These two are tails that follow a control set's name, hence the leading backslash; the version
// folder is appended to the trailing one.
const WString kDriversX86 = u"\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\";
const WString kDriversX64 = u"\\Control\\Print\\Environments\\Windows x64\\Drivers\\";

// Deletes the key named by part below parent, when part is one plain name.
void DeleteNamedKey(RegRoot root, const WString& parent, const WString& part) {
  // An empty part would mean parent itself, and one with a backslash would be taken as a path to a
  // deeper key.
  if (IsSafeNamePart(part)) reg::DeleteSubkeyTree(root, parent, part);
}

}  // namespace

WString ReadRegistryString(RegRoot root, const WString& path, const WString& name) {
  winsim::RegValue v;
  if (reg::QueryValue(root, path, name, &v) != winsim::kErrorSuccess) return WString();
  switch (v.type) {
    case winsim::RegValue::Type::String:
    case winsim::RegValue::Type::ExpandString:
    case winsim::RegValue::Type::MultiString:
      // A multi-string gives only its first entry; numeric and binary types give an empty result
      // below.
      return v.strings.empty() ? WString() : v.strings[0];
    default:
      return WString();
  }
}

std::vector<WString> ReadRegistryMultiString(const WString& path, const WString& name) {
  winsim::RegValue v;
  std::vector<WString> out;
  if (reg::QueryValue(RegRoot::LocalMachine, path, name, &v) != winsim::kErrorSuccess) return out;
  for (const WString& s : v.strings) {
    // An empty string ends a multi-string, so "a", "", "b" yields only "a".
    if (s.empty()) break;
    out.push_back(s);
  }
  return out;
}

// The names are gathered before the first deletion, because deleting during an enumeration shifts
// the positions of those left. The key at path itself stays, with its values.
void DeleteAllSubkeys(RegRoot root, const WString& path) {
  std::vector<WString> names;
  if (reg::EnumSubkeys(root, path, &names) != winsim::kErrorSuccess) return;
  for (const WString& n : names) reg::DeleteSubkeyTree(root, path, n);
}

// Gathers the names first, as DeleteAllSubkeys does; the key and its subkeys stay.
void DeleteAllValues(RegRoot root, const WString& path) {
  std::vector<WString> names;
  if (reg::EnumValues(root, path, &names) != winsim::kErrorSuccess) return;
  for (const WString& n : names) reg::DeleteValue(root, path, n);
}

WString ReadProcessorArchitecture() {
  return ReadRegistryString(RegRoot::LocalMachine,
                            u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment",
                            u"PROCESSOR_ARCHITECTURE");
}

WString ReadPnpHardwareId(const WString& printerName) {
  WString id = ReadRegistryString(RegRoot::LocalMachine,
                                  kControlPrint + u"\\Printers\\" + printerName + u"\\PnPData",
                                  u"HardwareID");
  if (id.empty()) return id;
  // USBPRINT\Mk-4&A.1 becomes Mk-4&A.1 here and Mk_4_A_1 after the loop. Without a backslash the
  // whole ID is used. Only the first backslash cuts; an ID that still holds another is later
  // refused as a folder name.
  std::size_t cut = id.find(u'\\');
  if (cut != WString::npos) id = id.substr(cut + 1);
  for (char16_t& c : id)
    if (c == u'-' || c == u'&' || c == u'.') c = u'_';
  return id;
}

// The architecture picks the environment key, compared with exact case; an unknown one gives an
// empty name without a lookup.
WString ReadDriverDataFile(const WString& driverName) {
  WString arch = ReadProcessorArchitecture(), env;
  if (arch == u"x86") env = u"Windows NT x86";
  else if (arch == u"AMD64") env = u"Windows x64";
  else return WString();
  WString value = ReadRegistryString(
      RegRoot::LocalMachine,
      kControlPrint + u"\\Environments\\" + env + u"\\Drivers\\Version-3\\" + driverName,
      u"Data File");
  // ZQ12.PPD gives ZQ12, and a.b.c gives a. A value without a dot counts as unknown and gives an
  // empty name.
  std::size_t dot = value.find(u'.');
  return dot == WString::npos ? WString() : value.substr(0, dot);
}

WString ReadSpoolerDriverName(const WString& printerName, const WString& serverName) {
  if (serverName.empty()) {
    return ReadRegistryString(RegRoot::LocalMachine,
                              kControlPrint + u"\\Printers\\" + printerName + u"\\DsSpooler",
                              u"driverName");
  }
  // A connection's client-side key is named by its server and by the
  // printer's name on that server.
  WString server = serverName;
  while (!server.empty() && server[0] == u'\\') server.erase(0, 1);
  WString printer = printerName;
  const WString prefix = u"\\\\" + server + u"\\";
  if (printer.size() > prefix.size() && winsim::EqualNoCase(printer.substr(0, prefix.size()), prefix))
    printer = printer.substr(prefix.size());
  // Windows before version 6 keeps connections under the LanMan provider, later ones under
  // client-side rendering.
  const WString provider =
      GetOsVersion().version.major < 6
          ? u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\LanMan Print Services\\Servers\\"
          : u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\Client Side Rendering Print Provider\\Servers\\";
  return ReadRegistryString(RegRoot::LocalMachine,
                            provider + server + u"\\Printers\\" + printer + u"\\PrinterDriverData",
                            u"driverName");
}

// Covers the traces that belong to the printer alone and so can go even when its driver stays for
// others. The driver's traces are left to DeleteDriverRegistryKeys.
void DeletePrinterRegistryKeys(const WString& printerName) {
  DeleteNamedKey(RegRoot::CurrentUser, u"Printers\\Settings\\Printers", printerName);
  DeleteNamedKey(RegRoot::Users, u".DEFAULT\\Printers\\Settings\\Printers", printerName);
  // A value name may contain backslashes, so a connection's full name needs no further check here.
  // An empty name would mean the key's default value.
  if (!printerName.empty()) reg::DeleteValue(RegRoot::CurrentUser, u"Printers\\Settings", printerName);
  DeleteNamedKey(RegRoot::LocalMachine, u"Software\\ZQN\\Spoolscope\\printers", printerName);
  DeleteNamedKey(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\LocalWaterMarkData\\Printers",
                 printerName);
  // Only this printer's watermark data; the other printers keep theirs.
  DeleteNamedKey(RegRoot::LocalMachine, kControlPrint + u"\\Watermark", printerName);
}

void DeleteDriverRegistryKeys(const WString& printerName, const WString& driverName,
                              const WString& dataFile) {
  DeleteNamedKey(RegRoot::CurrentUser, u"Printers\\VKRDevMode", printerName);
  // Asked after this printer's own key is gone: the shared parent goes only when no other printer
  // has a key below it, or when it cannot be listed.
  std::vector<WString> left;
  if (reg::EnumSubkeys(RegRoot::CurrentUser, u"Printers\\VKRDevMode", &left) != winsim::kErrorSuccess ||
      left.empty())
    reg::DeleteTree(RegRoot::CurrentUser, u"Printers\\VKRDevMode");
  DeleteNamedKey(RegRoot::Users, u"Printers\\VKRDevMode", printerName);
  DeleteNamedKey(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver", dataFile);

  // The driver's own keys in every control set, found by the driver's name.
  const WString sets[] = {u"CurrentControlSet", u"ControlSet001", u"ControlSet002", u"ControlSet003"};
  // Three folders in four control sets make 12 keys, one being
  // System\ControlSet001\Control\Print\Environments\Windows x64\Drivers\Version-3 followed by the
  // driver's name. CurrentControlSet is a link to one of the numbered sets, so one of the
  // deletions may find its key already gone.
  const WString folders[] = {kDriversX86 + u"Version-3", kDriversX86 + u"Version-2",
                             kDriversX64 + u"Version-3"};
  for (const WString& folder : folders)
    for (const WString& set : sets)
      DeleteNamedKey(RegRoot::LocalMachine, u"System\\" + set + folder, driverName);
}

// Takes no names: whatever lies at these places goes, whichever printer or driver it belongs to.
// That suits only a removal of everything. DeleteTree takes the key too, while the DeleteAll
// functions empty it and leave it standing.
void DeleteAllPrinterRegistryTraces() {
  reg::DeleteValue(RegRoot::CurrentUser, u"Printers\\Settings\\Wizard", u"Driver Name");
  for (const WString set : {u"CurrentControlSet", u"ControlSet001", u"ControlSet002", u"ControlSet003"})
    reg::DeleteTree(RegRoot::LocalMachine, u"System\\" + set + u"\\Control\\Print\\Watermark");
  reg::DeleteValue(RegRoot::LocalMachine, u"Software\\Microsoft\\Windows\\CurrentVersion\\Setup",
                   u"Installation Sources");
  reg::DeleteTree(RegRoot::CurrentUser,
                  u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\INF");
  DeleteAllValues(RegRoot::LocalMachine, u"SOFTWARE\\PPML\\PostScript");
  // Registry key names ignore case, so .Default here and .DEFAULT further down are the same key.
  DeleteAllSubkeys(RegRoot::Users, u".Default\\Printers\\Settings\\Printers");
  DeleteAllSubkeys(RegRoot::Users, u"S-1-5-18\\Printers\\Settings\\Printers");
  DeleteAllSubkeys(RegRoot::CurrentUser, u"Printers\\Settings\\Printers");
  DeleteAllValues(RegRoot::CurrentUser, u"Printers\\DevModes2");
  DeleteAllValues(RegRoot::CurrentUser, u"Printers\\DevModePerUser");
  DeleteAllValues(RegRoot::Users, u".DEFAULT\\Printers\\DevModes2");
  DeleteAllValues(RegRoot::Users, u".DEFAULT\\Printers\\DevModePerUser");
  DeleteAllSubkeys(RegRoot::LocalMachine,
                   u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\Client Side Rendering Print Provider\\Servers");
  // Only the current control set and Version-3 are emptied here, whereas DeleteDriverRegistryKeys
  // also visits the numbered sets and the x86 Version-2 folder.
  DeleteAllSubkeys(RegRoot::LocalMachine, u"System\\CurrentControlSet" + kDriversX64 + u"Version-3");
  DeleteAllSubkeys(RegRoot::LocalMachine, u"System\\CurrentControlSet" + kDriversX86 + u"Version-3");
  DeleteAllSubkeys(RegRoot::LocalMachine,
                   u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\LanMan Print Services\\Servers");
}

// Reads the user's stored setting, not the environment of this process. A raw value of 260
// characters or more, or one that cannot be expanded, counts as unknown; 259 still passes. Callers
// have to test for the empty result before joining a file name to it.
WString GetUserTempFolder() {
  WString raw = ReadRegistryString(RegRoot::CurrentUser, u"Environment", u"Temp");
  WString expanded;
  if (raw.empty() || raw.size() >= 260 ||
      !winsim::sys::ExpandEnvironmentStrings(raw, 260, &expanded))
    return WString();
  return expanded;
}

void DeleteFormRegistryEntry(const WString& formName) {
  const WString forms = kControlPrint + u"\\Forms";
  if (!formName.empty()) reg::DeleteValue(RegRoot::LocalMachine, forms, formName);
  // The value is deleted on each version; from version 6 on a subkey with the form's name is
  // deleted as well.
  if (GetOsVersion().version.major > 5) DeleteNamedKey(RegRoot::LocalMachine, forms, formName);
}

}  // namespace varnel
