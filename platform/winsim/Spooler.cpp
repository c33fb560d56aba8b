// The simulated print spooler: printers and connections, drivers per
// environment, driver packages, forms and jobs. Deleting a printer, a
// connection, a form or a driver also removes the registry data the spooler
// keeps for it, as the platform's spooler does.
#include "platform/winsim/Runtime.h"
#include "platform/winsim/WinSim.h"

namespace winsim {

using detail::R;
using detail::Runtime;

namespace spool {

namespace {

// The printer and form keys are looked up under the machine root, the connections key under the
// current user's root.
const WString kPrintersKey = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers";
const WString kFormsKey = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms";
const WString kConnectionsKey = u"Printers\\Connections";

bool KnownEnvironment(const WString& env) {
  return env == u"Windows NT x86" || env == u"Windows x64" || env == u"Windows ARM64";
}

WString NativeEnvironment(const Runtime& r) {
  switch (r.state.machine.nativeArchitecture) {
    case kArchitectureAmd64: return u"Windows x64";
    case kArchitectureArm64: return u"Windows ARM64";
    default: return u"Windows NT x86";
  }
}

// Names must match exactly, case included. The pointer leads into r.state.printers and is invalid
// once that list changes or the lock is released.
Printer* FindPrinter(Runtime& r, const WString& name) {
  if (!r.open || name.empty()) return nullptr;
  for (Printer& p : r.state.printers)
    if (p.name == name) return &p;
  return nullptr;
}

// The open call: the printer must exist and let itself be opened.
DWORD OpenLocked(Runtime& r, const WString& name, Printer** out) {
  Printer* p = FindPrinter(r, name);
  if (!p) return kErrorInvalidPrinterName;
  if (p->openDenied) return kErrorAccessDenied;
  *out = p;
  return kErrorSuccess;
}

// Compares addresses rather than names, so exactly the entry that was found is removed. Afterwards
// p no longer points at that printer, so callers finish with it first.
void ErasePrinter(Runtime& r, const Printer* p) {
  for (auto it = r.state.printers.begin(); it != r.state.printers.end(); ++it) {
    if (&*it == p) {
      r.state.printers.erase(it);
      return;
    }
  }
}

}  // namespace

DWORD EnumPrinters(std::vector<PrinterInfo2>* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  out->clear();
  if (!r.open) return kErrorNotReady;
  for (const Printer& p : r.state.printers)
    out->push_back(PrinterInfo2{p.server, p.name, p.share, p.driver});
  return kErrorSuccess;
}

DWORD EnumDrivers(const WString& environment, std::vector<DriverInfo2>* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  out->clear();
  if (!r.open) return kErrorNotReady;
  if (!KnownEnvironment(environment)) return kErrorInvalidEnvironment;
  for (const Driver& d : r.state.drivers)
    if (d.environment == environment) out->push_back(DriverInfo2{d.name, d.environment});
  return kErrorSuccess;
}

DWORD OpenPrinter(const WString& printer) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  Printer* p;
  return OpenLocked(r, printer, &p);
}

DWORD EnumForms(const WString& printer, std::vector<FormInfo1>* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  out->clear();
  Printer* p;
  // A non-zero result is an error; this form relies on kErrorSuccess being zero.
  if (DWORD e = OpenLocked(r, printer, &p)) return e;
  // Forms belong to the whole system. The printer decides only whether the call is allowed, not
  // which forms are listed.
  for (const Form& f : r.state.forms) out->push_back(FormInfo1{f.name, f.flags});
  return kErrorSuccess;
}

DWORD EnumJobs(const WString& printer, DWORD first, DWORD count, std::vector<JobInfo3>* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  out->clear();
  Printer* p;
  if (DWORD e = OpenLocked(r, printer, &p)) return e;
  // first counts from zero while job ids are positions counted from one: with 5 jobs, first 2 and
  // count 2 give ids 3 and 4.
  for (DWORD i = first; i < p->jobs.size() && out->size() < count; ++i)
    out->push_back(JobInfo3{i + 1});
  return kErrorSuccess;
}

DWORD DeletePrinter(const WString& printer) {
  Runtime& r = R();
  // The fault code is carried out of the locked block, because RaiseFault must run without the
  // mutex.
  DWORD fault = 0;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    Printer* p;
    if (DWORD e = OpenLocked(r, printer, &p)) return e;
    // An entry with a server is a connection and has to go through DeletePrinterConnection.
    if (!p->server.empty()) return kErrorInvalidPrinterName;
    fault = p->deleteFault;
    if (!fault) {
      // A configured error returns before anything has changed. If a fault is configured as well,
      // the fault wins because it is tested first.
      if (p->deleteError) return p->deleteError;
      // The registry entry and the journal line both need the printer's name, so they come before
      // ErasePrinter.
      if (RegKey* key = r.state.hklm.Find(kPrintersKey)) key->RemoveChild(p->name);
      detail::Journal(r, "DeletePrinter " + ToUtf8(p->name));
      ErasePrinter(r, p);
      detail::Save(r);
      return kErrorSuccess;
    }
  }
  detail::RaiseFault(fault);
  // RaiseFault ends in an exception or an abort, so this return only completes the function's
  // form.
  return fault;
}

DWORD DeletePrinterConnection(const WString& name) {
  Runtime& r = R();
  DWORD fault = 0;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    // Uses FindPrinter rather than OpenLocked, so openDenied does not stop a connection from being
    // removed.
    Printer* p = FindPrinter(r, name);
    if (!p || p->server.empty()) return kErrorInvalidPrinterName;
    fault = p->deleteFault;
    if (!fault) {
      if (p->deleteError) return p->deleteError;
      WString keyName = p->name;
      // A backslash would separate keys, so connection keys carry commas in its place:
      // \\server\Laser is kept as ,,server,Laser.
      for (char16_t& c : keyName)
        if (c == u'\\') c = u',';
      if (RegKey* key = r.state.hkcu.Find(kConnectionsKey)) key->RemoveChild(keyName);
      detail::Journal(r, "DeletePrinterConnection " + ToUtf8(p->name));
      ErasePrinter(r, p);
      detail::Save(r);
      return kErrorSuccess;
    }
  }
  detail::RaiseFault(fault);
  return fault;
}

DWORD DeleteForm(const WString& printer, const WString& form) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  Printer* p;
  if (DWORD e = OpenLocked(r, printer, &p)) return e;
  for (auto it = r.state.forms.begin(); it != r.state.forms.end(); ++it) {
    if (it->name != form) continue;
    if (it->flags == kFormBuiltin) return kErrorInvalidParameter;
    // Each form is a value under one key, not a subkey, hence RemoveValue.
    if (RegKey* key = r.state.hklm.Find(kFormsKey)) key->RemoveValue(form);
    detail::Journal(r, "DeleteForm " + ToUtf8(form));
    r.state.forms.erase(it);
    detail::Save(r);
    return kErrorSuccess;
  }
  return kErrorInvalidFormName;
}

DWORD DeletePrinterDriverEx(const WString& environment, const WString& driver, DWORD flags,
                            DWORD version) {
  Runtime& r = R();
  DWORD fault = 0;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.open) return kErrorNotReady;
    if (!KnownEnvironment(environment)) return kErrorInvalidEnvironment;
    Driver* d = nullptr;
    // Environment and version must match exactly, the name without regard to case. One driver name
    // can thus exist in several environments and versions, and a call removes a single entry.
    for (Driver& candidate : r.state.drivers)
      if (candidate.environment == environment && candidate.version == version &&
          EqualNoCase(candidate.name, driver))
        d = &candidate;
    if (!d || driver.empty()) return kErrorUnknownPrinterDriver;
    fault = d->deleteFault;
    if (!fault) {
      if (d->deleteError) return d->deleteError;
      // A printer records only a driver name, which is taken to mean the native environment. On an
      // x64 machine the x86 driver can therefore be deleted while printers use the x64 one of the
      // same name.
      if (environment == NativeEnvironment(r)) {
        for (const Printer& p : r.state.printers)
          if (EqualNoCase(p.driver, d->name)) return kErrorPrinterDriverInUse;
      }
      // A copy is needed because the erase below invalidates d, while the name and the file list
      // are still used after it.
      Driver gone = *d;
      for (auto it = r.state.drivers.begin(); it != r.state.drivers.end(); ++it) {
        if (&*it == d) {
          r.state.drivers.erase(it);
          break;
        }
      }
      WString versions = environment == u"Windows NT x86" || environment == u"Windows x64"
                             ? u"SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\" +
                                   environment + u"\\Drivers\\Version-" +
                                   W(std::to_string(version))
                             : WString();
      if (RegKey* key = r.state.hklm.Find(versions)) key->RemoveChild(gone.name);
      if (flags & kDeleteUnusedFiles) {
        // Runs after the erase, so the driver's own entry does not make its files look shared. A
        // file listed by any remaining driver, in whatever environment, is kept.
        for (const WString& file : gone.files) {
          bool shared = false;
          for (const Driver& other : r.state.drivers)
            for (const WString& f : other.files)
              if (EqualNoCase(f, file)) shared = true;
          // The locked form is needed because this function already holds the mutex. Its result is
          // not used, so a file that cannot be deleted does not fail the call.
          if (!shared) detail::DeleteFileLocked(r, file);
        }
      }
      detail::Journal(r, "DeletePrinterDriverEx " + ToUtf8(environment) + " " + ToUtf8(gone.name));
      detail::Save(r);
      return kErrorSuccess;
    }
  }
  detail::RaiseFault(fault);
  return fault;
}

namespace {

DWORD DeletePrinterDriverPackage(const WString& infPath, const WString& environment) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.open) return kErrorNotReady;
  // A driver with the same INF path and environment keeps the package in use, so the drivers must
  // be deleted before their package.
  for (const Driver& d : r.state.drivers)
    if (d.environment == environment && !infPath.empty() && EqualNoCase(d.infPath, infPath))
      return kErrorPrinterDriverPackageInUse;
  for (auto it = r.state.packages.begin(); it != r.state.packages.end(); ++it) {
    if (it->environment == environment && !infPath.empty() && EqualNoCase(it->infPath, infPath)) {
      detail::Journal(r, "DeletePrinterDriverPackage " + ToUtf8(environment) + " " + ToUtf8(infPath));
      r.state.packages.erase(it);
      detail::Save(r);
      return kErrorSuccess;
    }
  }
  return kErrorFileNotFound;
}

}  // namespace

// Works like looking up an optional export at run time: null means the machine lacks the call or
// the sandbox is closed, so test the pointer before using it. The target has internal linkage, so
// other files reach it only through this pointer.
DeletePackageFn LookupDeletePrinterDriverPackage() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.open && r.state.machine.driverPackageApi ? &DeletePrinterDriverPackage : nullptr;
}

}  // namespace spool
}  // namespace winsim
