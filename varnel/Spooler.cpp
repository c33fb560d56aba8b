/*
 * Does the removal's work on the simulated spooler and service manager and turns their status
 * codes into lists, flags and result codes. Listings come back empty on failure, and the deletions
 * of printers, connections and drivers turn a CSE into its code, so one faulting call does not end
 * the whole run. ServiceManager shares one remembered open attempt, which RestartSpooler checks
 * before it stops and starts anything. Deleting forms has to open their printer, so it must come
 * before the printer itself is deleted.
 */
#include "varnel/Spooler.h"

#include "varnel/Registry.h"

namespace varnel {

namespace spool = winsim::spool;
namespace svc = winsim::svc;
using winsim::ServiceState;

// The extern declarations in the header give these constants external linkage; without them, const
// would keep them local to this file and other users would not link.
const WString kEnvironmentX86 = u"Windows NT x86";
const WString kEnvironmentX64 = u"Windows x64";

namespace {
const WString kSpooler = u"Spooler";
const DWORD kWaitLimit = 10000;
const DWORD kPollPeriod = 100;
}  // namespace

ServiceManager& ServiceManager::Instance() {
  static ServiceManager* manager = new ServiceManager;
  return *manager;
}

bool ServiceManager::Open() {
  // The attempt is made once and its outcome kept, so a failure is also remembered until Reset.
  if (!m_tried) {
    m_tried = true;
    m_open = svc::OpenManager(false) == winsim::kErrorSuccess;
  }
  return m_open;
}

void ServiceManager::Reset() {
  m_tried = false;
  m_open = false;
}

void ServiceManager::StopDependentServices(const WString& name) {
  if (svc::OpenService(name) != winsim::kErrorSuccess) return;
  std::vector<WString> dependents;
  if (svc::EnumActiveDependents(name, &dependents) != winsim::kErrorSuccess) return;
  // StopService first stops the dependents of d in turn, so a chain is stopped from its far end:
  // if C needs B and B needs A, stopping A stops C, then B, then A.
  for (const WString& d : dependents) StopService(d);
}

void ServiceManager::StopService(const WString& name) {
  StopDependentServices(name);
  if (svc::OpenService(name) != winsim::kErrorSuccess) return;
  // The limit is measured as an unsigned difference, which stays right when the tick counter
  // wraps: from 0xFFFFFF00 to 0x00000100 is 512 ms.
  const DWORD start = winsim::sys::GetTickCount();
  ServiceState state;
  while (svc::QueryStatus(name, &state) == winsim::kErrorSuccess) {
    if (state == ServiceState::Running) {
      svc::ControlStop(name);
      // Set by hand so that the test below goes on waiting; with Running left in place the loop
      // would end right after the stop request. The next query replaces it with the real state,
      // and a service that still runs is asked again.
      state = ServiceState::StopPending;
    }
    if (state != ServiceState::StopPending) break;
    if (winsim::sys::GetTickCount() - start > kWaitLimit) break;
    winsim::sys::Sleep(kPollPeriod);
  }
}

void RestartSpooler() {
  ServiceManager& manager = ServiceManager::Instance();
  if (!manager.Open()) return;
  manager.StopService(kSpooler);
  if (svc::OpenService(kSpooler) != winsim::kErrorSuccess) return;
  const DWORD start = winsim::sys::GetTickCount();
  ServiceState state;
  while (svc::QueryStatus(kSpooler, &state) == winsim::kErrorSuccess) {
    if (state == ServiceState::Stopped) {
      svc::Start(kSpooler);
      // As in StopService, this keeps the loop polling after the start request, until the state
      // leaves StartPending or the limit passes.
      state = ServiceState::StartPending;
    }
    if (state != ServiceState::StartPending) break;
    if (winsim::sys::GetTickCount() - start > kWaitLimit) break;
    winsim::sys::Sleep(kPollPeriod);
  }
}

std::vector<PrinterRecord> EnumeratePrinters() {
  std::vector<spool::PrinterInfo2> infos;
  std::vector<PrinterRecord> out;
  if (spool::EnumPrinters(&infos) != winsim::kErrorSuccess) return out;
  for (const spool::PrinterInfo2& info : infos) {
    PrinterRecord rec;
    rec.serverName = info.serverName;
    rec.printerName = info.printerName;
    rec.driverName = info.driverName;
    rec.shareName = info.shareName;
    out.push_back(rec);
  }
  return out;
}

std::vector<DriverEntry> EnumerateDrivers(const WString& environment) {
  std::vector<spool::DriverInfo2> infos;
  std::vector<DriverEntry> out;
  if (spool::EnumDrivers(environment, &infos) != winsim::kErrorSuccess) return out;
  for (const spool::DriverInfo2& d : infos) out.push_back(DriverEntry{d.name, d.environment});
  return out;
}

std::vector<FormEntry> EnumeratePrinterForms(const WString& printerName) {
  std::vector<spool::FormInfo1> forms;
  std::vector<FormEntry> out;
  if (spool::EnumForms(printerName, &forms) != winsim::kErrorSuccess) return out;
  for (const spool::FormInfo1& f : forms) {
    // kFormUser is 0 and has no bit to test, so it needs the equality, while kFormPrinter is
    // tested as a flag. Each form starts with the delete mark set; a caller clears it for forms
    // that must stay.
    if (f.flags == spool::kFormUser || (f.flags & spool::kFormPrinter))
      out.push_back(FormEntry{f.name, f.flags, 1});
  }
  return out;
}

bool IsPrinterBusy(const WString& printerName) {
  if (spool::OpenPrinter(printerName) != winsim::kErrorSuccess) return false;
  std::vector<spool::JobInfo3> jobs;
  // One queued job is enough, so at most the first ten are asked for. A failed query counts as not
  // busy.
  return spool::EnumJobs(printerName, 0, 10, &jobs) == winsim::kErrorSuccess && !jobs.empty();
}

DWORD DeletePrinterByName(const WString& printerName) {
  // Whatever stopped the printer from opening, the caller sees the invalid name error.
  if (spool::OpenPrinter(printerName) != winsim::kErrorSuccess) return winsim::kErrorInvalidPrinterName;
  try {
    return spool::DeletePrinter(printerName);
  } catch (const CSE& e) {
    return e.Code();
  }
}

DWORD DeletePrinterConnection(const WString& printerName) {
  try {
    return spool::DeletePrinterConnection(printerName);
  } catch (const CSE& e) {
    return e.Code();
  }
}

DWORD DeleteDriverAndPackage(const WString& driverName, bool* failed) {
  // Only major versions above 5 have driver packages: 5.1 skips the package steps, 6.0 takes them.
  const bool newLayout = GetOsVersion().version.major > 5;
  WString infPath;
  if (newLayout) {
    const WString env = ReadProcessorArchitecture() == u"x86" ? kEnvironmentX86 : kEnvironmentX64;
    // Read before the loop, while the driver is still registered; deleting the driver can take
    // this key with it.
    infPath = ReadRegistryString(
        winsim::RegRoot::LocalMachine,
        u"SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\" + env +
            u"\\Drivers\\Version-3\\" + driverName,
        u"InfPath");
  }
  DWORD result = 0;
  if (failed) *failed = false;
  for (const WString& env : {kEnvironmentX86, kEnvironmentX64}) {
    DWORD err;
    try {
      err = spool::DeletePrinterDriverEx(env, driverName, spool::kDeleteUnusedFiles, 3);
    } catch (const CSE& e) {
      err = e.Code();
    }
    if (err == winsim::kErrorSuccess && newLayout) {
      // The package function is looked up at run time and may be absent, in which case the driver
      // is deleted without its package step.
      if (spool::DeletePackageFn deletePackage = spool::LookupDeletePrinterDriverPackage())
        deletePackage(infPath, env);
    }
    // An error 5 for x86 followed by an unknown driver for x64 returns 0 but leaves failed set, so
    // callers that care about both environments must look at the flag.
    result = err == winsim::kErrorUnknownPrinterDriver ? 0 : err;
    if (result != 0 && failed) *failed = true;
  }
  return result;
}

DWORD DeleteAllDrivers() {
  for (const WString& env : {kEnvironmentX86, kEnvironmentX64}) {
    // Each call already covers both environments, and the list is read afresh for the second one,
    // so drivers removed in the first pass do not turn up again.
    for (const DriverEntry& d : EnumerateDrivers(env)) DeleteDriverAndPackage(d.name);
  }
  return 0;
}

void DeletePrinterForms(const WString& printerName, const std::vector<FormEntry>& forms) {
  if (spool::OpenPrinter(printerName) != winsim::kErrorSuccess) return;
  for (const FormEntry& f : forms) {
    DeleteFormRegistryEntry(f.name);
    spool::DeleteForm(printerName, f.name);
  }
}

void DeleteMarkedForms(const WString& printerName, const std::vector<FormEntry>& forms) {
  if (spool::OpenPrinter(printerName) != winsim::kErrorSuccess) return;
  for (const FormEntry& f : forms) {
    // The flag test keeps built-in forms even if a caller has marked them.
    if (f.deleteMark != 1 || f.flags == spool::kFormBuiltin) continue;
    DeleteFormRegistryEntry(f.name);
    spool::DeleteForm(printerName, f.name);
  }
}

}  // namespace varnel
