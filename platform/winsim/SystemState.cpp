// The simulated system's state: its registry roots, and its JSON form as the
// sandbox folder keeps it.
#include "platform/winsim/SystemState.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <json/json.h>

#include "platform/text/Utf16.h"

namespace winsim {

// The last root doubles as the fallback, so a reference is returned on every path.
RegKey& SystemState::Root(RegRoot root) {
  switch (root) {
    case RegRoot::LocalMachine: return hklm;
    case RegRoot::CurrentUser: return hkcu;
    case RegRoot::Users: break;
  }
  return hku;
}

const RegKey& SystemState::Root(RegRoot root) const {
  // The cast is harmless because the other overload only picks a member and changes nothing; it
  // keeps the choice of root in one place.
  return const_cast<SystemState*>(this)->Root(root);
}

// ---------------------------------------------------------------- JSON

namespace {

// Checks and converts JSON members and keeps the first error. FromJson can therefore call most
// readers without testing each result and look at the error once at the end. The Opt readers treat
// a missing member as success and leave the target's default in place.
struct Reader {
  std::string error;

  bool Fail(const std::string& where, const std::string& what) {
    // Keeps only the first message, since later ones may merely follow from it. The false result
    // lets callers report and return in one statement.
    if (error.empty()) error = where + ": " + what;
    return false;
  }

  // For members that must be present: a missing one reads as null, which is not a string and so
  // fails.
  bool Text(const Json::Value& v, const std::string& where, WString* out) {
    if (!v.isString()) return Fail(where, "expected a string");
    if (!FromUtf8(v.asString(), out)) return Fail(where, "malformed UTF-8");
    return true;
  }

  bool OptText(const Json::Value& obj, const char* key, const std::string& where, WString* out) {
    if (!obj.isMember(key)) return true;
    // Builds the place shown in messages, for example machine.appData.
    return Text(obj[key], where + "." + key, out);
  }

  bool OptBool(const Json::Value& obj, const char* key, const std::string& where, bool* out) {
    if (!obj.isMember(key)) return true;
    // Only JSON true and false pass; 0 and 1 are refused.
    if (!obj[key].isBool()) return Fail(where + "." + key, "expected true or false");
    *out = obj[key].asBool();
    return true;
  }

  bool OptUInt(const Json::Value& obj, const char* key, const std::string& where, DWORD* out) {
    if (!obj.isMember(key)) return true;
    const Json::Value& v = obj[key];
    // Refuses negative numbers, fractions and anything above 4294967295, so asUInt below cannot go
    // out of range.
    if (!v.isIntegral() || !v.isUInt()) return Fail(where + "." + key, "expected a number");
    *out = v.asUInt();
    return true;
  }

  bool OptInt(const Json::Value& obj, const char* key, const std::string& where, int* out) {
    if (!obj.isMember(key)) return true;
    const Json::Value& v = obj[key];
    // Negative numbers are refused because these members are counts.
    if (!v.isIntegral() || !v.isInt() || v.asInt() < 0)
      return Fail(where + "." + key, "expected a count");
    *out = v.asInt();
    return true;
  }

  bool TextList(const Json::Value& obj, const char* key, const std::string& where,
                std::vector<WString>* out) {
    if (!obj.isMember(key)) return true;
    const Json::Value& v = obj[key];
    if (!v.isArray()) return Fail(where + "." + key, "expected a list of strings");
    // A list in the file replaces the default entries; it does not add to them.
    out->clear();
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
      WString s;
      if (!Text(v[i], where + "." + key + "[" + std::to_string(i) + "]", &s)) return false;
      out->push_back(s);
    }
    return true;
  }

  bool Object(const Json::Value& v, const std::string& where) {
    if (!v.isObject()) return Fail(where, "expected an object");
    return true;
  }

  // A missing list becomes an empty array, so the caller's loop simply runs zero times. On failure
  // *out keeps its former content, so callers must test the result before looping.
  bool List(const Json::Value& root, const char* key, Json::Value* out) {
    if (!root.isMember(key)) {
      *out = Json::Value(Json::arrayValue);
      return true;
    }
    if (!root[key].isArray()) return Fail(key, "expected a list");
    *out = root[key];
    return true;
  }
};

// Takes the short and the long root names in either case; ToJson writes the short ones.
bool ParseRoot(const WString& name, RegRoot* root) {
  if (EqualNoCase(name, u"HKLM") || EqualNoCase(name, u"HKEY_LOCAL_MACHINE")) {
    *root = RegRoot::LocalMachine;
  } else if (EqualNoCase(name, u"HKCU") || EqualNoCase(name, u"HKEY_CURRENT_USER")) {
    *root = RegRoot::CurrentUser;
  } else if (EqualNoCase(name, u"HKU") || EqualNoCase(name, u"HKEY_USERS")) {
    *root = RegRoot::Users;
  } else {
    return false;
  }
  return true;
}

// The JSON form decides the registry type: a string is plain text, an array a multi-string, an
// unsigned number a DWORD, and an object holds either expand or binary. WriteRegValue must produce
// these same forms, or a saved value would change its type or be refused on the next load.
bool ReadRegValue(Reader& r, const Json::Value& v, const std::string& where, RegValue* out) {
  if (v.isString()) {
    WString s;
    if (!r.Text(v, where, &s)) return false;
    *out = RegValue::Text(s);
    return true;
  }
  if (v.isArray()) {
    std::vector<WString> list;
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
      WString s;
      if (!r.Text(v[i], where + "[" + std::to_string(i) + "]", &s)) return false;
      list.push_back(s);
    }
    *out = RegValue::Multi(list);
    return true;
  }
  if (v.isIntegral() && v.isUInt()) {
    *out = RegValue::Number(v.asUInt());
    return true;
  }
  if (v.isObject() && v.isMember("expand")) {
    WString s;
    if (!r.Text(v["expand"], where + ".expand", &s)) return false;
    *out = RegValue::Expand(s);
    return true;
  }
  if (v.isObject() && v.isMember("binary") && v["binary"].isString()) {
    std::string hex = v["binary"].asString(), bytes;
    if (hex.size() % 2) return r.Fail(where, "odd number of hex digits");
    // Two digits make one byte, so 0aff gives 0x0A and 0xFF. The length test above ensures that
    // each step has a full pair.
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      unsigned b;
      if (std::sscanf(hex.substr(i, 2).c_str(), "%2x", &b) != 1)
        return r.Fail(where, "bad hex digits");
      bytes.push_back(static_cast<char>(b));
    }
    // Sets the type and bytes and leaves the other members alone, so *out should be a fresh value,
    // as it is in FromJson.
    out->type = RegValue::Type::Binary;
    out->bytes = bytes;
    return true;
  }
  return r.Fail(where, "unknown registry value form");
}

Json::Value WriteRegValue(const RegValue& v) {
  switch (v.type) {
    case RegValue::Type::String:
      // A text value without any string is written as empty text, which avoids reading element 0
      // of an empty list.
      return Json::Value(ToUtf8(v.strings.empty() ? WString() : v.strings[0]));
    case RegValue::Type::ExpandString: {
      Json::Value o(Json::objectValue);
      o["expand"] = ToUtf8(v.strings.empty() ? WString() : v.strings[0]);
      return o;
    }
    case RegValue::Type::MultiString: {
      Json::Value a(Json::arrayValue);
      for (const WString& s : v.strings) a.append(ToUtf8(s));
      return a;
    }
    case RegValue::Type::Dword:
      return Json::Value(static_cast<Json::UInt>(v.number));
    case RegValue::Type::Binary: {
      std::string hex;
      char buf[3];
      // The bytes are read as unsigned char: a negative plain char would be widened with its sign
      // and print as more than two digits. The buffer holds two digits and the terminating null.
      for (unsigned char c : v.bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
      }
      Json::Value o(Json::objectValue);
      o["binary"] = hex;
      return o;
    }
  }
  return Json::Value();
}

// Every key that has values or no subkeys is written; the others follow from
// their subkeys' paths.
void WriteKeys(const RegKey& key, const std::string& path, Json::Value& out) {
  // An empty key without subkeys gets an empty object; without it the key would be gone after the
  // next load.
  if (!key.Values().empty() || key.Subkeys().empty()) {
    Json::Value values(Json::objectValue);
    for (const auto& v : key.Values()) values[ToUtf8(v.first)] = WriteRegValue(v.second);
    out[path] = values;
  }
  // Goes depth first, extending the path by one name per level. With values only in A\B, the file
  // holds A\B and no entry for A.
  for (const RegKey& k : key.Subkeys()) WriteKeys(k, path + "\\" + ToUtf8(k.Name()), out);
}

// These words are part of the file format, and ParseState reads them back through this same
// function. Changing one makes existing files with the old word unreadable.
const char* StateName(ServiceState s) {
  switch (s) {
    case ServiceState::Stopped: return "stopped";
    case ServiceState::StartPending: return "start-pending";
    case ServiceState::StopPending: return "stop-pending";
    case ServiceState::Running: return "running";
    case ServiceState::ContinuePending: return "continue-pending";
    case ServiceState::PausePending: return "pause-pending";
    case ServiceState::Paused: return "paused";
  }
  return "stopped";
}

bool ParseState(const std::string& name, ServiceState* out) {
  // Relies on the service states being numbered 1 to 7. A state added outside that range could be
  // written but not read back.
  for (DWORD i = 1; i <= 7; ++i) {
    if (name == StateName(static_cast<ServiceState>(i))) {
      *out = static_cast<ServiceState>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

// Fills a new SystemState and moves it into this object at the very end, so a refused file leaves
// the current state as it was. Members absent from the text get the defaults of a new state, not
// the current values.
bool SystemState::FromJson(const std::string& text, std::string* error) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  // Without this setting the parser would accept a repeated name and keep the last one, which
  // would silently drop a registry key or variable given twice.
  builder["rejectDupKeys"] = true;
  Json::Value root;
  std::string parseError;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &parseError)) {
    if (error) *error = "system.json: " + parseError;
    return false;
  }
  Reader r;
  SystemState s;
  // Checked before anything else because isMember below may be used only on an object.
  if (!r.Object(root, "system.json")) {
    if (error) *error = r.error;
    return false;
  }

  if (root.isMember("machine")) {
    const Json::Value& m = root["machine"];
    const std::string w = "machine";
    if (r.Object(m, w)) {
      // The result is not tested here or in most calls below: the reader remembers the first
      // error, and the check at the end refuses the whole text.
      r.OptUInt(m, "nativeArchitecture", w, &s.machine.nativeArchitecture);
      if (m.isMember("osVersion")) {
        const Json::Value& ver = m["osVersion"];
        // Exactly three unsigned numbers are required, because the parts are told apart by
        // position alone.
        if (!ver.isArray() || ver.size() != 3 || !ver[0].isUInt() || !ver[1].isUInt() ||
            !ver[2].isUInt()) {
          r.Fail(w + ".osVersion", "expected [major, minor, build]");
        } else {
          s.machine.osMajor = ver[0].asUInt();
          s.machine.osMinor = ver[1].asUInt();
          s.machine.osBuild = ver[2].asUInt();
        }
      }
      r.OptText(m, "localeAbbrev", w, &s.machine.localeAbbrev);
      r.OptUInt(m, "ansiCodePage", w, &s.machine.ansiCodePage);
      r.OptText(m, "windowsFolder", w, &s.machine.windowsFolder);
      r.OptText(m, "systemFolder", w, &s.machine.systemFolder);
      r.OptText(m, "appData", w, &s.machine.appData);
      r.OptBool(m, "driverPackageApi", w, &s.machine.driverPackageApi);
      r.OptBool(m, "processSnapshot", w, &s.machine.processSnapshot);
      if (m.isMember("environment")) {
        const Json::Value& env = m["environment"];
        if (r.Object(env, w + ".environment")) {
          // An environment in the file replaces the default variables as a whole; without one the
          // defaults stay.
          s.machine.environment.clear();
          for (const std::string& name : env.getMemberNames()) {
            WString value;
            if (!r.Text(env[name], w + ".environment." + name, &value)) break;
            s.machine.environment.emplace_back(W(name), value);
          }
        }
      }
    }
  }

  if (root.isMember("process")) {
    const Json::Value& p = root["process"];
    if (r.Object(p, "process")) {
      r.OptText(p, "imagePath", "process", &s.process.imagePath);
      r.OptText(p, "currentFolder", "process", &s.process.currentFolder);
      r.OptBool(p, "parentConsole", "process", &s.process.parentConsole);
    }
  }

  if (root.isMember("security")) {
    const Json::Value& sec = root["security"];
    if (r.Object(sec, "security")) {
      // A missing access setting means full access, and a missing lock setting further down means
      // a free database.
      std::string a = sec.get("managerAccess", "full").asString();
      if (a == "full") s.managerAccess = ManagerAccess::Full;
      else if (a == "lock") s.managerAccess = ManagerAccess::LockOnly;
      else if (a == "none") s.managerAccess = ManagerAccess::None;
      else r.Fail("security.managerAccess", "expected full, lock or none");
      std::string l = sec.get("databaseLock", "free").asString();
      if (l == "free") s.databaseLock = DatabaseLock::Free;
      else if (l == "held") s.databaseLock = DatabaseLock::HeldByOther;
      else if (l == "refused") s.databaseLock = DatabaseLock::Refused;
      else r.Fail("security.databaseLock", "expected free, held or refused");
    }
  }

  // One variable serves the lists below in turn. Each loop runs only when List succeeds, so it
  // never walks the previous list.
  Json::Value list;
  if (r.List(root, "services", &list)) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      const std::string w = "services[" + std::to_string(i) + "]";
      const Json::Value& o = list[i];
      // Stopping early loses nothing: the error is recorded, so the text will be refused anyway.
      if (!r.Object(o, w)) break;
      Service sv;
      // The name is the one required member, since the service calls look services up by it; the
      // rest fall back to defaults.
      r.Text(o["name"], w + ".name", &sv.name);
      if (o.isMember("state") && !ParseState(o["state"].asString(), &sv.state))
        r.Fail(w + ".state", "unknown service state");
      r.TextList(o, "dependents", w, &sv.dependents);
      r.OptInt(o, "pendingPolls", w, &sv.pendingPolls);
      // Restores the countdown that QueryStatus saved, so a service caught in the middle of a
      // change goes on from there.
      r.OptInt(o, "pollsLeft", w, &sv.pollsLeft);
      r.OptBool(o, "stuck", w, &sv.stuck);
      s.services.push_back(sv);
    }
  }

  if (root.isMember("spooler")) {
    const Json::Value& sp = root["spooler"];
    if (r.Object(sp, "spooler")) {
      if (r.List(sp, "printers", &list)) {
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
          const std::string w = "spooler.printers[" + std::to_string(i) + "]";
          const Json::Value& o = list[i];
          if (!r.Object(o, w)) break;
          Printer p;
          r.OptText(o, "name", w, &p.name);
          r.OptText(o, "server", w, &p.server);
          r.OptText(o, "share", w, &p.share);
          r.OptText(o, "driver", w, &p.driver);
          r.OptBool(o, "openDenied", w, &p.openDenied);
          // These two set up failures for the spooler's delete calls: a non-zero deleteError is
          // returned as the result, a non-zero deleteFault is raised as a structured exception,
          // and zero in both lets the delete go ahead.
          r.OptUInt(o, "deleteError", w, &p.deleteError);
          r.OptUInt(o, "deleteFault", w, &p.deleteFault);
          if (o.isMember("jobs")) {
            const Json::Value& jobs = o["jobs"];
            if (!jobs.isArray()) {
              r.Fail(w + ".jobs", "expected a list");
            } else {
              // Order matters: EnumJobs numbers jobs by their position in this list.
              for (Json::ArrayIndex j = 0; j < jobs.size(); ++j) {
                const std::string wj = w + ".jobs[" + std::to_string(j) + "]";
                if (!r.Object(jobs[j], wj)) break;
                Job job;
                r.OptText(jobs[j], "document", wj, &job.document);
                r.OptBool(jobs[j], "paused", wj, &job.paused);
                p.jobs.push_back(job);
              }
            }
          }
          s.printers.push_back(p);
        }
      }
      if (r.List(sp, "drivers", &list)) {
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
          const std::string w = "spooler.drivers[" + std::to_string(i) + "]";
          const Json::Value& o = list[i];
          if (!r.Object(o, w)) break;
          Driver d;
          r.OptText(o, "name", w, &d.name);
          r.OptText(o, "environment", w, &d.environment);
          r.OptUInt(o, "version", w, &d.version);
          // Together with the environment this links a driver to its package, which cannot be
          // deleted while such a driver remains.
          r.OptText(o, "infPath", w, &d.infPath);
          r.TextList(o, "files", w, &d.files);
          r.OptUInt(o, "deleteError", w, &d.deleteError);
          r.OptUInt(o, "deleteFault", w, &d.deleteFault);
          s.drivers.push_back(d);
        }
      }
      if (r.List(sp, "packages", &list)) {
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
          const std::string w = "spooler.packages[" + std::to_string(i) + "]";
          if (!r.Object(list[i], w)) break;
          DriverPackage pk;
          r.OptText(list[i], "infPath", w, &pk.infPath);
          r.OptText(list[i], "environment", w, &pk.environment);
          s.packages.push_back(pk);
        }
      }
      if (r.List(sp, "forms", &list)) {
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
          const std::string w = "spooler.forms[" + std::to_string(i) + "]";
          if (!r.Object(list[i], w)) break;
          Form f;
          r.OptText(list[i], "name", w, &f.name);
          // DeleteForm compares this value with kFormBuiltin to protect built-in forms.
          r.OptUInt(list[i], "flags", w, &f.flags);
          s.forms.push_back(f);
        }
      }
    }
  }

  if (r.List(root, "processes", &list)) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      const std::string w = "processes[" + std::to_string(i) + "]";
      if (!r.Object(list[i], w)) break;
      ProcessEntry p;
      r.OptUInt(list[i], "pid", w, &p.pid);
      r.OptText(list[i], "image", w, &p.image);
      r.OptBool(list[i], "protected", w, &p.protectedProcess);
      s.processes.push_back(p);
    }
  }

  if (root.isMember("registry")) {
    const Json::Value& reg = root["registry"];
    if (r.Object(reg, "registry")) {
      // Each member name is a full key path, and its value is an object that maps value names to
      // data.
      for (const std::string& path : reg.getMemberNames()) {
        const std::string w = "registry." + path;
        WString wpath;
        if (!FromUtf8(path, &wpath)) {
          r.Fail(w, "malformed UTF-8");
          break;
        }
        // For HKLM\Software\App the cut is at 4: HKLM selects the root and \Software\App, with its
        // leading backslash, goes to Create. A bare HKLM has no cut, so substr takes the whole
        // name and the key path is empty; its values belong to the root itself.
        std::size_t cut = wpath.find(u'\\');
        RegRoot rootKind;
        if (!ParseRoot(wpath.substr(0, cut), &rootKind)) {
          r.Fail(w, "unknown root (HKLM, HKCU or HKU)");
          break;
        }
        RegKey* key = s.Root(rootKind).Create(cut == WString::npos ? WString() : wpath.substr(cut));
        const Json::Value& values = reg[path];
        if (!r.Object(values, w)) break;
        for (const std::string& name : values.getMemberNames()) {
          RegValue v;
          // Leaves only the inner loop. Further paths are still read, but the recorded error
          // already decides the outcome.
          if (!ReadRegValue(r, values[name], w + "." + name, &v)) break;
          key->SetValue(W(name), v);
        }
      }
    }
  }

  if (root.isMember("journal")) {
    const Json::Value& j = root["journal"];
    if (!j.isArray()) {
      r.Fail("journal", "expected a list");
    } else {
      // Earlier journal lines are kept, so new actions are added after those of previous runs.
      for (Json::ArrayIndex i = 0; i < j.size(); ++i) s.journal.push_back(j[i].asString());
    }
  }

  // The one place where errors gathered by the reader turn into a failure. It must stay ahead of
  // the move below, or a half-read state would replace the current one.
  if (!r.error.empty()) {
    if (error) *error = "system.json: " + r.error;
    return false;
  }
  *this = std::move(s);
  return true;
}

// Writes settings even where they equal the defaults, so a short hand-written file grows to its
// full form at the first save. Each name must be the one FromJson reads: unknown members are
// ignored there, so a mismatch would lose the setting without an error.
std::string SystemState::ToJson() const {
  Json::Value root(Json::objectValue);

  Json::Value m(Json::objectValue);
  m["nativeArchitecture"] = machine.nativeArchitecture;
  Json::Value ver(Json::arrayValue);
  // Major, minor and build are read back by position, so this order must not change.
  ver.append(machine.osMajor);
  ver.append(machine.osMinor);
  ver.append(machine.osBuild);
  m["osVersion"] = ver;
  m["localeAbbrev"] = ToUtf8(machine.localeAbbrev);
  m["ansiCodePage"] = machine.ansiCodePage;
  m["windowsFolder"] = ToUtf8(machine.windowsFolder);
  m["systemFolder"] = ToUtf8(machine.systemFolder);
  m["appData"] = ToUtf8(machine.appData);
  m["driverPackageApi"] = machine.driverPackageApi;
  m["processSnapshot"] = machine.processSnapshot;
  Json::Value env(Json::objectValue);
  for (const auto& e : machine.environment) env[ToUtf8(e.first)] = ToUtf8(e.second);
  m["environment"] = env;
  root["machine"] = m;

  Json::Value p(Json::objectValue);
  p["imagePath"] = ToUtf8(process.imagePath);
  p["currentFolder"] = ToUtf8(process.currentFolder);
  p["parentConsole"] = process.parentConsole;
  root["process"] = p;

  Json::Value sec(Json::objectValue);
  // The words must match those that FromJson compares against; the last branch stands for None
  // here, and for Refused in the lock setting below.
  sec["managerAccess"] = managerAccess == ManagerAccess::Full       ? "full"
                         : managerAccess == ManagerAccess::LockOnly ? "lock"
                                                                    : "none";
  sec["databaseLock"] = databaseLock == DatabaseLock::Free          ? "free"
                        : databaseLock == DatabaseLock::HeldByOther ? "held"
                                                                    : "refused";
  root["security"] = sec;

  Json::Value svcs(Json::arrayValue);
  for (const Service& sv : services) {
    Json::Value o(Json::objectValue);
    o["name"] = ToUtf8(sv.name);
    // Pending states are written as they are, with their countdown, so a change under way survives
    // a restart.
    o["state"] = StateName(sv.state);
    Json::Value deps(Json::arrayValue);
    for (const WString& d : sv.dependents) deps.append(ToUtf8(d));
    o["dependents"] = deps;
    o["pendingPolls"] = sv.pendingPolls;
    o["pollsLeft"] = sv.pollsLeft;
    o["stuck"] = sv.stuck;
    svcs.append(o);
  }
  root["services"] = svcs;

  Json::Value sp(Json::objectValue);
  Json::Value prs(Json::arrayValue);
  for (const Printer& pr : printers) {
    Json::Value o(Json::objectValue);
    o["name"] = ToUtf8(pr.name);
    o["server"] = ToUtf8(pr.server);
    o["share"] = ToUtf8(pr.share);
    o["driver"] = ToUtf8(pr.driver);
    o["openDenied"] = pr.openDenied;
    o["deleteError"] = pr.deleteError;
    o["deleteFault"] = pr.deleteFault;
    Json::Value jobs(Json::arrayValue);
    // Written in list order, which keeps the job ids the same after a reload.
    for (const Job& j : pr.jobs) {
      Json::Value jo(Json::objectValue);
      jo["document"] = ToUtf8(j.document);
      jo["paused"] = j.paused;
      jobs.append(jo);
    }
    o["jobs"] = jobs;
    prs.append(o);
  }
  sp["printers"] = prs;
  Json::Value drs(Json::arrayValue);
  for (const Driver& d : drivers) {
    Json::Value o(Json::objectValue);
    o["name"] = ToUtf8(d.name);
    o["environment"] = ToUtf8(d.environment);
    o["version"] = d.version;
    o["infPath"] = ToUtf8(d.infPath);
    Json::Value files(Json::arrayValue);
    for (const WString& f : d.files) files.append(ToUtf8(f));
    o["files"] = files;
    o["deleteError"] = d.deleteError;
    o["deleteFault"] = d.deleteFault;
    drs.append(o);
  }
  sp["drivers"] = drs;
  Json::Value pks(Json::arrayValue);
  for (const DriverPackage& pk : packages) {
    Json::Value o(Json::objectValue);
    o["infPath"] = ToUtf8(pk.infPath);
    o["environment"] = ToUtf8(pk.environment);
    pks.append(o);
  }
  sp["packages"] = pks;
  Json::Value fms(Json::arrayValue);
  for (const Form& f : forms) {
    Json::Value o(Json::objectValue);
    o["name"] = ToUtf8(f.name);
    o["flags"] = f.flags;
    fms.append(o);
  }
  sp["forms"] = fms;
  root["spooler"] = sp;

  Json::Value procs(Json::arrayValue);
  for (const ProcessEntry& pe : processes) {
    Json::Value o(Json::objectValue);
    o["pid"] = pe.pid;
    o["image"] = ToUtf8(pe.image);
    o["protected"] = pe.protectedProcess;
    procs.append(o);
  }
  root["processes"] = procs;

  Json::Value reg(Json::objectValue);
  // The two arrays run in parallel: each name must stand at the same index as its root.
  const char* names[] = {"HKLM", "HKCU", "HKU"};
  const RegKey* roots[] = {&hklm, &hkcu, &hku};
  for (int i = 0; i < 3; ++i) {
    // Starts at the subkeys rather than at the root, so an empty root does not appear in the file.
    for (const RegKey& k : roots[i]->Subkeys())
      WriteKeys(k, std::string(names[i]) + "\\" + ToUtf8(k.Name()), reg);
    // Values directly on a root go under its bare name, a form that FromJson reads as an empty key
    // path.
    if (!roots[i]->Values().empty()) {
      Json::Value values(Json::objectValue);
      for (const auto& v : roots[i]->Values()) values[ToUtf8(v.first)] = WriteRegValue(v.second);
      reg[names[i]] = values;
    }
  }
  root["registry"] = reg;

  Json::Value j(Json::arrayValue);
  for (const std::string& line : journal) j.append(line);
  root["journal"] = j;

  Json::StreamWriterBuilder w;
  w["indentation"] = "  ";
  // Keeps non-ASCII text as UTF-8 instead of escape sequences, so names stay readable in the file.
  w["emitUTF8"] = true;
  return Json::writeString(w, root) + "\n";
}

bool SystemState::Load(const std::string& folder, std::string* error) {
  // Opened in binary mode so that the parser gets the bytes exactly as stored.
  std::ifstream in(folder + "/system.json", std::ios::binary);
  if (!in) {
    if (error) *error = "no system.json in " + folder;
    return false;
  }
  std::ostringstream s;
  // An empty file gives empty text, which the parser then refuses, so it is reported as an error
  // and not taken as a default state.
  s << in.rdbuf();
  return FromJson(s.str(), error);
}

// Writes a temporary file first and then renames it over system.json, so a write that breaks off
// halfway leaves the previous file whole.
bool SystemState::Save(const std::string& folder, std::string* error) const {
  const std::string file = folder + "/system.json", temp = file + ".tmp";
  {
    // The inner scope closes the stream, and with that flushes it, before the rename; otherwise
    // the file could be moved while part of the text was still buffered.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    std::string text = ToJson();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
      if (error) *error = "cannot write " + temp;
      return false;
    }
  }
  // The temporary file sits in the same folder, so the rename stays within one file system and
  // needs no copying.
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    if (error) *error = "cannot replace " + file;
    return false;
  }
  return true;
}

}  // namespace winsim
