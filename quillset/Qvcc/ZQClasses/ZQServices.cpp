#include "quillset/Qvcc/ZQClasses/ZQServices.h"

#include <atomic>
#include <mutex>

#include "platform/os/Module.h"

namespace {

std::atomic<ZQTranslator> g_translator{nullptr};
std::mutex g_folderLock;
String* g_folder = nullptr;  // guarded by g_folderLock; never freed

}  // namespace

String Translate(const String& english) {
  ZQTranslator t = g_translator.load();
  if (!t) return english;
  String translated = t(english);
  return translated.empty() ? english : translated;
}

void SetTranslator(ZQTranslator translator) { g_translator.store(translator); }

String GetModuleFolder() {
  std::lock_guard<std::mutex> lock(g_folderLock);
  if (!g_folder) g_folder = new String(qvos::ModuleFolderOf(reinterpret_cast<const void*>(&GetModuleFolder)));
  return *g_folder;
}

void SetModuleFolder(const String& folder) {
  std::lock_guard<std::mutex> lock(g_folderLock);
  if (!g_folder)
    g_folder = new String(folder);
  else
    *g_folder = folder;
}

namespace {
std::atomic<bool> g_briskScope{false};
}  // namespace

bool IsBriskUIScope() { return g_briskScope.load(); }

void SetBriskUIScope(bool brisk) { g_briskScope.store(brisk); }
