// The stand-in imposition plug-in. It keeps a call log, answers as told,
// reads the job it is handed back through the session's entry table and
// lists the templates in the "templates" folder beside it (or in the custom
// folder it was given). Controls for tests: LayoutStandInLog,
// LayoutStandInClear, LayoutStandInSetAnswer. The windowed variant shows a
// template list window of its own (TemplateWindow.cpp).
#include <dirent.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "StandIn.h"
#include "layoutcore/layoutcore.h"

#define LAYOUT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Instance {
  void** table = nullptr;
  std::u16string job;
  std::string folder;
};

std::mutex g_lock;
std::string g_log;
std::map<std::string, int> g_answers;
int g_instances = 0;

}  // namespace

std::string layoutstandin::Utf8(const LayoutChar16* text) {
  std::string out;
  if (!text) return out;
  for (const LayoutChar16* p = text; *p; ++p) {
    uint32_t c = *p;
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) c = 0x10000 + ((c - 0xD800) << 10) + (*++p - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

using layoutstandin::Log;
using layoutstandin::Utf8;

std::u16string Utf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char b = text[i];
    uint32_t c = b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra) c = b & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) c = (c << 6) | (text[i] & 0x3F);
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace

void layoutstandin::Log(const std::string& line) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_log += line;
  g_log += '\n';
}

namespace {

// The answer set for the entry point, 1 (success) by default.
uint8_t Answer(const char* name) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = g_answers.find(name);
  return it == g_answers.end() ? 1 : static_cast<uint8_t>(it->second != 0);
}

std::string OwnFolder() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&Log), &info) || !info.dli_fname) return std::string();
  std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Pairs(const LayoutKeyValueArray* pairs) {
  std::string text;
  if (!pairs) return "(none)";
  for (uint64_t i = 0; i < pairs->count && pairs->pairs; ++i) {
    if (i) text += ";";
    text += Utf8(pairs->pairs[i].key) + "=" + Utf8(pairs->pairs[i].value);
  }
  return text;
}

typedef int32_t (*GetQuillsetSlot)(void* session, const LayoutChar16* job, LayoutKeyValueArray** out);
typedef int32_t (*FreeSlot)(void* block);

}  // namespace

LAYOUT_EXPORT const char* LayoutStandInLog(void) {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_log.c_str();
}

LAYOUT_EXPORT void LayoutStandInClear(void) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_log.clear();
  g_answers.clear();
}

LAYOUT_EXPORT void LayoutStandInSetAnswer(const char* name, int answer) {
  if (!name) return;
  std::lock_guard<std::mutex> guard(g_lock);
  g_answers[name] = answer;
}

LAYOUT_EXPORT int LayoutStandInInstances(void) {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_instances;
}

LAYOUT_EXPORT void* ImposeCreateInstance(void) {
  if (!Answer("ImposeCreateInstance")) {
    Log("CreateInstance refused");
    return nullptr;
  }
  Instance* instance = new Instance;
  instance->folder = OwnFolder() + "/templates";
  {
    std::lock_guard<std::mutex> guard(g_lock);
    ++g_instances;
  }
  Log("CreateInstance");
  return instance;
}

LAYOUT_EXPORT void ImposeDeleteInstance(void* instance) {
  if (!instance) return;
#ifdef LAYOUTCORE_WINDOW
  layoutstandin::CloseTemplateWindow();
#endif
  delete static_cast<Instance*>(instance);
  {
    std::lock_guard<std::mutex> guard(g_lock);
    --g_instances;
  }
  Log("DeleteInstance");
}

LAYOUT_EXPORT void ImposeSetQVJobHandle(void* instance, void** table, const LayoutChar16* job, int32_t selected) {
  Instance* self = static_cast<Instance*>(instance);
  if (!self) return;
  self->table = table;
  self->job = job ? job : u"";
  std::string line = "SetQVJobHandle job=" + Utf8(job) + " selected=" + std::to_string(selected);
  // The job read back through the table (slot 17, freed through slot 9).
  if (table && table[0] && table[17] && !self->job.empty()) {
    LayoutKeyValueArray* settings = nullptr;
    const int32_t rc = reinterpret_cast<GetQuillsetSlot>(table[17])(table[0], job, &settings);
    line += " read=" + std::to_string(rc);
    if (rc == 0 && settings) {
      line += " pairs=" + std::to_string(settings->count);
      if (table[9]) reinterpret_cast<FreeSlot>(table[9])(settings);
    }
  }
  Log(line);
}

LAYOUT_EXPORT uint8_t ImposeOpenTemplateUI(void* instance, const LayoutWindowCallbacks* callbacks,
                                           const int32_t* values, int64_t text, int64_t list) {
  if (!instance) return 0;
  Log("OpenTemplateUI values=" + std::to_string(values ? values[0] : -1) + "," +
      std::to_string(values ? values[1] : -1));
  const uint8_t answer = Answer("ImposeOpenTemplateUI");
#ifdef LAYOUTCORE_WINDOW
  // The list window answers through the callback once the user chose.
  if (!answer) return 0;
  return layoutstandin::OpenTemplateWindow(callbacks, values, reinterpret_cast<const LayoutChar16*>(text),
                                           reinterpret_cast<const LayoutChar16* const*>(list))
             ? 1
             : 0;
#else
  (void)text;
  (void)list;
#endif
  // The template window closes with OK or Cancel.
  if (callbacks && callbacks->callback) {
    const uint8_t ok = callbacks->callback(callbacks->window, nullptr,
                                           answer ? layoutstandin::kTemplateWindowOK
                                                  : layoutstandin::kTemplateWindowCancel,
                                           values ? values[0] : 0);
    Log(std::string("TemplateUICallback answered ") + (ok ? "true" : "false"));
  }
  return answer;
}

LAYOUT_EXPORT uint8_t ImposeOpenUI(void* instance, int32_t first, int32_t second, void*) {
  if (!instance) return 0;
  Log("OpenUI " + std::to_string(first) + "," + std::to_string(second));
  return Answer("ImposeOpenUI");
}

LAYOUT_EXPORT uint8_t ImposeEnumerateTemplate(void* instance, const LayoutChar16* selection,
                                              LayoutTemplateCallback callback, void* context) {
  Instance* self = static_cast<Instance*>(instance);
  if (!self) return 0;
  Log("EnumerateTemplate selection=" + Utf8(selection));
  std::vector<std::string> names;
  if (DIR* dir = opendir(self->folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string n = e->d_name;
      if (n.size() > 4 && n.compare(n.size() - 4, 4, ".tpl") == 0) names.push_back(n);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    const std::u16string path = Utf16(self->folder + "/" + n), name = Utf16(n.substr(0, n.size() - 4)), note;
    LayoutTemplateRecord record{};
    record.texts[0] = path.c_str();
    record.texts[1] = name.c_str();
    record.texts[2] = note.c_str();
    if (callback) callback(context, &record);
  }
  return Answer("ImposeEnumerateTemplate");
}

LAYOUT_EXPORT uint8_t ImposePopulateTemplate(void* instance, const LayoutKeyValueArray* pairs) {
  if (!instance) return 0;
  Log("PopulateTemplate " + Pairs(pairs));
  return Answer("ImposePopulateTemplate");
}

LAYOUT_EXPORT uint8_t ImposeGetTemplate(void* instance, LayoutChar16** name) {
  if (name) *name = nullptr;
  Log("GetTemplate");
  return instance ? 1 : 0;
}

LAYOUT_EXPORT uint8_t ImposeSetTemplate(void* instance, const LayoutChar16* name, int32_t) {
  if (!instance) return 0;
  Log("SetTemplate " + Utf8(name));
  return Answer("ImposeSetTemplate");
}

#ifndef LAYOUTCORE_NO_UNIT
LAYOUT_EXPORT void SetImposeUnit(void* instance, int32_t unit) {
  if (instance) Log("SetImposeUnit " + std::to_string(unit));
}
#endif

LAYOUT_EXPORT uint8_t ImposeUploadFileToServer(void* instance, const LayoutChar16* key, int64_t file) {
  if (!instance) return 0;
  Log("UploadFileToServer " + Utf8(key) + " " + Utf8(reinterpret_cast<const LayoutChar16*>(file)));
  return Answer("ImposeUploadFileToServer");
}

LAYOUT_EXPORT uint8_t ImposeSetCustomTemplateFolder(void* instance, const LayoutChar16* folder) {
  Instance* self = static_cast<Instance*>(instance);
  if (!self) return 0;
  Log("SetCustomTemplateFolder " + Utf8(folder));
  if (folder && *folder) self->folder = Utf8(folder);
  return Answer("ImposeSetCustomTemplateFolder");
}

#ifndef LAYOUTCORE_NO_MODIFY
LAYOUT_EXPORT uint8_t ImposeCanModifyJob(void* instance) {
  Log("CanModifyJob");
  return instance ? 1 : 0;
}
#endif
