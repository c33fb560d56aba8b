/*
 * Keeps the process-wide translator, library folder and interface scope, and finds the office
 * view's data files from that folder. The translator and the scope are atomics; the folder is a
 * string behind a lock, worked out on first use unless it was set before.
 */
#include "quillset/Qvcc/ZQClasses/ZQServices.h"

#include "platform/os/Folders.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <wx/filename.h>

#include "platform/os/Module.h"

namespace {

std::atomic<ZQTranslator> g_translator{nullptr};
std::mutex g_folderLock;
String* g_folder = nullptr;  // guarded by g_folderLock; never freed

}  // namespace

String Translate(const String& english) {
  // The pointer is loaded once, so the test and the call see the same translator even if another
  // thread replaces it in between.
  ZQTranslator t = g_translator.load();
  if (!t) return english;
  String translated = t(english);
  return translated.empty() ? english : translated;
}

// The result refers to one of the two arguments, so both must outlive its use.
const String& Translated(const String& english, String& room) {
  ZQTranslator t = g_translator.load();
  if (!t) return english;
  room = t(english);
  return room.empty() ? english : room;
}

void SetTranslator(ZQTranslator translator) { g_translator.store(translator); }

// The folder is returned as a copy, because SetModuleFolder may change the shared string once the
// lock is released.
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

String FindOfficeDataPath(OfficeData kind, const String& name) {
  const String module = GetModuleFolder();
  if (module.empty()) return String();
  const bool folder = kind == OfficeData::kPicturesFolder;
  // Separators and dot names are refused so that the name cannot lead out of the folder it is
  // joined to.
  if (!folder && (name.empty() || name == L"." || name == L".." || name.find_first_of(L"/\\") != String::npos))
    return String();
  wxFileName library = wxFileName::DirName(module);
  std::vector<String> places;
  switch (kind) {
    case OfficeData::kPrinterFile: {
      // With the library in /a/lib, a printer's file is looked for in /a, a library file in
      // /a/lib.
      wxFileName above = library;
      if (above.GetDirCount() > 0) above.RemoveLastDir();
      places.push_back(above.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + name);
      break;
    }
    case OfficeData::kLibraryFile:
      places.push_back(library.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + name);
      break;
    case OfficeData::kPicturesFolder: {
      wxFileName pictures = library;
      pictures.AppendDir(L"Resources");
      pictures.AppendDir(L"officeResource");
      places.push_back(pictures.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR));
      break;
    }
  }
  // Installed: every kind lies in the data folder (share/quillset).
  const String data = qvos::InstalledDataFolder(module);
  if (!data.empty())
    places.push_back(folder ? data + L"/Resources/officeResource/" : data + L"/" + name);
  for (const String& place : places)
    if (folder ? wxFileName::DirExists(place) : wxFileName::FileExists(place)) return place;
  // Each kind has added a place above, so the list is never empty here.
  return places.front();
}
