// A stand-in desktop plug-in for the adapter's tests: answers derived from
// what it is given, a refused job action, and a value list whose names and
// values differ in length.
#include <atomic>
#include <mutex>
#include <string>

#include "serveradapter/DesktopPlugin.h"

namespace {

using namespace qvplugin;

struct Connection : IConnection {
  std::string first, second, server;
};

struct Values : IValueSource {
  std::shared_ptr<Connection> c;
  void GetValues(TextList& names, TextList& values) override {
    names = {"server", "identity"};
    values = {c->server, c->first};
  }
  void GetValuesForKey(const std::string& key, std::map<std::string, std::string>& out) override {
    out[key + ".z"] = "last";
    out[key + ".a"] = "first";
  }
};

// Every job action asked for, one line each: "first|second jobs action flag".
std::mutex g_actionLock;
std::string g_actions;

void RecordJobAction(const char* which, const TextList& jobs, int32_t action, bool flag) {
  std::string list;
  for (const std::string& j : jobs) list += (list.empty() ? "" : ",") + j;
  std::lock_guard<std::mutex> guard(g_actionLock);
  g_actions += std::string(which) + " " + list + " " + std::to_string(action) + " " + (flag ? "1" : "0") + "\n";
}

struct Jobs : IJobActionService {
  // Carries out the first action for a non-empty job list; refuses the second.
  int PerformFirst(const TextList& jobs, int32_t action, bool flag) override {
    RecordJobAction("first", jobs, action, flag);
    return jobs.empty() ? -1 : 0;
  }
  int PerformSecond(const TextList& jobs, int32_t action, bool flag) override {
    RecordJobAction("second", jobs, action, flag);
    return -5;
  }
};

struct Numbers : INumberSource {
  int32_t GetNumber(const std::string& key) override { return static_cast<int32_t>(key.size()); }
};

struct Keyed : IKeyedValueSource {
  void GetValues(const TextList& keys, TextList& names, TextList& values) override {
    names = {"key"};
    values = {keys.empty() ? "" : keys[0]};
    if (!keys.empty() && keys[0] == "mismatch") names.push_back("extra");
  }
};

struct Plugin : IPlugin {
  std::shared_ptr<IConnection> Connect(const std::string& first, const std::string& second,
                                       const std::string& server) override {
    auto c = std::make_shared<Connection>();
    c->first = first;
    c->second = second;
    c->server = server;
    return c;
  }
  std::shared_ptr<IValueSource> ValueSource(const std::shared_ptr<IConnection>& c) override {
    auto v = std::make_shared<Values>();
    v->c = std::static_pointer_cast<Connection>(c);
    return v;
  }
  std::shared_ptr<IJobActionService> JobActions(const std::shared_ptr<IConnection>&) override {
    return std::make_shared<Jobs>();
  }
  std::shared_ptr<INumberSource> NumberSource(const std::shared_ptr<IConnection>&) override {
    return std::make_shared<Numbers>();
  }
  std::shared_ptr<IKeyedValueSource> KeyedValueSource(const std::shared_ptr<IConnection>&) override {
    return std::make_shared<Keyed>();
  }
  void Release() override { delete this; }
};

int g_context = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) void* GetLogContext(const char* name, int level) {
  return name && *name && level == 2 ? &g_context : nullptr;
}

extern "C" __attribute__((visibility("default"))) qvplugin::IPlugin* GetTolvaPlugin_1(void* context) {
  return context == &g_context ? new Plugin() : nullptr;
}

// The job actions recorded so far (copied into the caller's buffer, which is
// always terminated); the length of the whole record. A null buffer clears it.
extern "C" __attribute__((visibility("default"))) size_t StandInJobActions(char* buffer, size_t size) {
  std::lock_guard<std::mutex> guard(g_actionLock);
  size_t length = g_actions.size();
  if (!buffer) {
    g_actions.clear();
    return length;
  }
  if (size == 0) return length;
  size_t n = length < size - 1 ? length : size - 1;
  g_actions.copy(buffer, n);
  buffer[n] = '\0';
  return length;
}
