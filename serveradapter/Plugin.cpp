// The desktop plug-in: bound on first use from the server-management
// application's shared-files folder (absolute path only, never through the
// library search), kept for the adapter's life, and the requests it serves.
#include <mutex>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include "framework/ResultCodes.h"
#include "platform/os/Folders.h"
#include "platform/os/Module.h"
#include "platform/os/Settings.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/DesktopPlugin.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
const int kLengthMismatch = -20;

// Pairs up a plug-in's name and text lists; lists of different lengths are refused.
int AppendPairs(const qvplugin::TextList& names, const qvplugin::TextList& texts,
                StringPairList& values);

std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}
// Never unloaded: an adapter destroyed at process exit, after the statics,
// still releases its plug-in object through the module's code.
qvos::DynamicLibrary& Library() {
  static qvos::DynamicLibrary* library = new qvos::DynamicLibrary;
  return *library;
}

String FromUtf8Text(const std::string& text) { return String::FromUTF8(text.c_str()); }
}  // namespace

String CComm_Corvane::DesktopPluginPath() {
  String folder = qvos::ReadSystemSetting(String("/") + qvos::kVendorName +
                                          "/Tolva Opsdesk/CommonFiles");
  if (folder.empty()) return String();
  wxFileName file(folder, qvplugin::PluginFileName());
  // Only an absolute path to a file that is there: nothing comes from the
  // search path or the current folder.
  if (!file.IsAbsolute() || !file.FileExists()) return String();
  return file.GetFullPath();
}

void CComm_Corvane::LoadDesktopPlugin() {
  std::lock_guard<std::mutex> lock(m_pluginLock);
  if (m_plugin) return;
  String path = DesktopPluginPath();
  if (path.empty()) return;
  wxLogNull quiet;
  std::lock_guard<std::mutex> libraryLock(LibraryLock());
  qvos::DynamicLibrary& library = Library();
  if (!library.IsLoaded() && !library.Load(path)) return;
  auto context = library.Function<qvplugin::GetLogContextFunction>("GetLogContext");
  auto factory = library.Function<qvplugin::GetPluginFunction>("GetTolvaPlugin_1");
  if (!context || !factory) return;
  static const std::string logName =
      ToUtf8(qvos::RoamingFolder() + "/QVLogs/JETolvaPlugin");
  void* c = context(logName.c_str(), 2);
  if (c) m_plugin = factory(c);
}

void CComm_Corvane::ReleaseDesktopPlugin() {
  std::lock_guard<std::mutex> lock(m_pluginLock);
  if (m_plugin) m_plugin->Release();
  m_plugin = nullptr;
}

bool CComm_Corvane::HasDesktopPlugin() const {
  std::lock_guard<std::mutex> lock(m_pluginLock);
  return m_plugin != nullptr;
}

namespace {
int AppendPairs(const qvplugin::TextList& names, const qvplugin::TextList& texts,
                StringPairList& values) {
  if (names.size() != texts.size()) return kLengthMismatch;
  for (std::size_t i = 0; i < names.size(); ++i)
    values.emplace_back(FromUtf8Text(names[i]), FromUtf8Text(texts[i]));
  return AP_OK;
}
}  // namespace

int CComm_Corvane::PluginConnection(const String& name, std::shared_ptr<qvplugin::IConnection>& c,
                                    qvplugin::IPlugin*& plugin) {
  LoadDesktopPlugin();
  {
    std::lock_guard<std::mutex> lock(m_pluginLock);
    plugin = m_plugin;
  }
  if (!plugin) return CORVANE_E_INVALID_HANDLE;
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  const CorvaneConnection* h = t->Connection();
  c = plugin->Connect(h->identity ? h->identity : "", h->credential ? h->credential : "",
                        ToUtf8(name));
  return c ? AP_OK : CORVANE_E_INVALID_HANDLE;
}

template <class Source>
int CComm_Corvane::PluginSource(
    const String& name,
    std::shared_ptr<Source> (qvplugin::IPlugin::*get)(const std::shared_ptr<qvplugin::IConnection>&),
    std::shared_ptr<Source>& source) {
  std::shared_ptr<qvplugin::IConnection> c;
  qvplugin::IPlugin* plugin = nullptr;
  int result = PluginConnection(name, c, plugin);
  if (result != 0) return result;
  source = (plugin->*get)(c);
  return source ? AP_OK : CORVANE_E_INVALID_HANDLE;
}

int CComm_Corvane::GetPluginKeyValues(const String& name, int, StringPairList& values) {
  std::shared_ptr<qvplugin::IValueSource> source;
  int result = PluginSource(name, &qvplugin::IPlugin::ValueSource, source);
  if (result != 0) return result;
  qvplugin::TextList names, texts;
  source->GetValues(names, texts);
  return AppendPairs(names, texts, values);
}

int CComm_Corvane::GetPluginKeyValuesForName(const String& name, int, const String& key,
                                             StringPairList& values) {
  std::shared_ptr<qvplugin::IValueSource> source;
  int result = PluginSource(name, &qvplugin::IPlugin::ValueSource, source);
  if (result != 0) return result;
  std::map<std::string, std::string> map;
  source->GetValuesForKey(ToUtf8(key), map);
  for (const auto& entry : map) values.emplace_back(FromUtf8Text(entry.first), FromUtf8Text(entry.second));
  return AP_OK;
}

int CComm_Corvane::GetPluginNumber(const String& name, const String& key, int& number) {
  std::shared_ptr<qvplugin::INumberSource> source;
  int result = PluginSource(name, &qvplugin::IPlugin::NumberSource, source);
  if (result != 0) return result;
  number = source->GetNumber(ToUtf8(key));
  return AP_OK;
}

int CComm_Corvane::GetPluginKeyValueLists(const String& name, int, const String& key,
                                          StringPairList& values) {
  std::shared_ptr<qvplugin::IKeyedValueSource> source;
  int result = PluginSource(name, &qvplugin::IPlugin::KeyedValueSource, source);
  if (result != 0) return result;
  qvplugin::TextList names, texts;
  source->GetValues({ToUtf8(key)}, names, texts);
  return AppendPairs(names, texts, values);
}

int CComm_Corvane::PerformPluginJobAction(const String& name, const std::vector<std::string>& jobs,
                                          int number, int selector, bool flag) {
  std::shared_ptr<qvplugin::IJobActionService> service;
  int result = PluginSource(name, &qvplugin::IPlugin::JobActions, service);
  if (result != 0) return result;
  // The plug-in's answer is the request's: a refused action is a failure.
  if (selector == 0) return service->PerformFirst(jobs, number, flag);
  if (selector == 1) return service->PerformSecond(jobs, number, flag);
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
