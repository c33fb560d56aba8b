#include "serverdatamanager/zqsdm/SDMImpose.h"

#include <map>
#include <mutex>

#include <wx/filename.h>

#include "platform/os/Settings.h"

namespace zqsdm {

namespace {

std::mutex g_imposeLock;
std::map<const void*, SDMImposeOperations*>& ImposeRegistry() {
  static std::map<const void*, SDMImposeOperations*> registry;
  return registry;
}

}  // namespace

void RegisterImposeOperations(const void* userObject, SDMImposeOperations* operations) {
  if (!userObject) return;
  std::lock_guard<std::mutex> guard(g_imposeLock);
  if (operations)
    ImposeRegistry()[userObject] = operations;
  else
    ImposeRegistry().erase(userObject);
}

SDMImposeOperations* FindImposeOperations(const void* userObject) {
  std::lock_guard<std::mutex> guard(g_imposeLock);
  auto it = ImposeRegistry().find(userObject);
  return it == ImposeRegistry().end() ? nullptr : it->second;
}

String ImposePluginModulePath() {
  const String folder = qvos::ReadSystemSetting(String("/") + qvos::kVendorName + "/RNX/InstallPath");
  if (folder.empty()) return String();
  wxFileName module(folder, "layoutcore.so");
  return module.IsAbsolute() ? module.GetFullPath() : String();
}

}  // namespace zqsdm
