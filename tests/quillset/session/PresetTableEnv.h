// Server-data table entries of the session tests' own for server presets,
// the server's default lists and the imposition plug-in: a small in-memory
// preset store and plug-in whose answers the tests set and whose calls they
// read back. One instance per test program, reset by Install.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/text/Utf16.h"
#include "tests/quillset/qvmanager/FakeTable.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServerTable.h"

namespace sessiontest {

// The lists of one preset. Settings hands out three of them, SettingsEx all five.
struct FakePreset {
  KeyValuePairList settings, firstLocked, impose, secondLocked, attributes;
};

struct FakePresetServer {
  std::map<std::string, FakePreset> presets;
  // Kept apart from the map above, so a test can list a name that has no preset behind it, or
  // store a preset that is not listed.
  std::vector<std::string> names;  // the listed presets
  // Downloads write `fileText` to the path unless the status is not 0.
  int32_t downloadStatus = 0;
  // Saves (presetfake::Save, set by the tests that save) store and list the
  // preset unless the status is not 0.
  int32_t saveStatus = 0;
  std::string fileText = "template";
  KeyValuePairList holdQueue, deviceDefaults;
  // The plug-in.
  bool installed = true;
  // Each status is returned as it stands by its entry, with 0 for success. The call is logged
  // whatever the status.
  int32_t bindStatus = 0, folderStatus = 0, setStatus = 0, canModifyStatus = 0, openStatus = 0;
  KeyValuePairList templates;
  std::function<void()> onSetTemplate;  // what the plug-in does to the job meanwhile
  // One log shared by the entries, so it also shows the order of calls across presets, defaults
  // and plug-in. HoldQueue and Installed write nothing to it.
  std::vector<std::string> calls;
  std::vector<std::string> openTexts;  // the template window's text and list
};

// The table entries are plain functions that carry no state of their own, so they reach the store
// through this single instance. Being a static of an inline function, it is the same object in
// every source file that includes the header.
inline FakePresetServer& Presets() {
  static FakePresetServer server;
  return server;
}

// The calls so far, one a line.
inline std::string PresetCalls() {
  std::string out;
  for (const std::string& c : Presets().calls) out += c + "\n";
  return out;
}

namespace presetfake {

// A null text is logged as "(null)", which keeps it apart from an empty one.
inline std::string Text(const QVChar16* t) { return t ? qvtest::FakeUtf8(t) : std::string("(null)"); }
// A caller that passes no out pointer for a list simply does not get it.
inline void Hand(const KeyValuePairList& list, KeyValueArray** out) {
  if (out) qvmgr::KeyValueVectorToSdmArray(list, out);
}
// Null for an unknown name. The pointer leads into the map, so it must not be kept past a reset of
// the store.
inline const FakePreset* Find(const QVChar16* name) {
  auto it = Presets().presets.find(Text(name));
  return it == Presets().presets.end() ? nullptr : &it->second;
}

// The array and each text come from calloc with one spare element. The zeroed spare ends the array
// with a null pointer and each text with a zero unit; the count leaves it out, so two names give a
// count of 2 and three slots.
inline int32_t List(void*, QVChar16*** list, int32_t* count, int32_t device) {
  Presets().calls.push_back("list " + std::to_string(device));
  const std::vector<std::string>& names = Presets().names;
  *count = static_cast<int32_t>(names.size());
  *list = static_cast<QVChar16**>(std::calloc(names.size() + 1, sizeof(QVChar16*)));
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The length is taken after conversion, since the number of UTF-16 units can differ from the
    // number of bytes in the name.
    const std::u16string wide = qvtext::ToUtf16(String(names[i]));
    (*list)[i] = static_cast<QVChar16*>(std::calloc(wide.size() + 1, sizeof(QVChar16)));
    std::copy(wide.begin(), wide.end(), (*list)[i]);
  }
  return 0;
}
inline int32_t Settings(void*, const QVChar16* name, KeyValueArray** a, KeyValueArray** b, KeyValueArray** c) {
  Presets().calls.push_back("settings " + Text(name));
  const FakePreset* p = Find(name);
  // An unknown name leaves the out pointers untouched, so the caller has to look at the status
  // before using them.
  if (!p) return 7100;
  Hand(p->settings, a);
  Hand(p->impose, b);
  Hand(p->attributes, c);
  return 0;
}
// The order of the lists differs from Settings: the impose list is second there but third here,
// with a locked list on either side of it.
inline int32_t SettingsEx(void*, const QVChar16* name, KeyValueArray** a, KeyValueArray** b, KeyValueArray** c,
                          KeyValueArray** d, KeyValueArray** e) {
  Presets().calls.push_back("settingsEx " + Text(name));
  const FakePreset* p = Find(name);
  if (!p) return 7100;
  Hand(p->settings, a);
  Hand(p->firstLocked, b);
  Hand(p->impose, c);
  Hand(p->secondLocked, d);
  Hand(p->attributes, e);
  return 0;
}
inline int32_t Download(void*, const QVChar16* name, const QVChar16* path) {
  Presets().calls.push_back("download " + Text(name) + " " + Text(path));
  // A failing download returns before the path is opened, so a file already there keeps its
  // contents. A successful one replaces them.
  if (Presets().downloadStatus != 0) return Presets().downloadStatus;
  std::ofstream(Text(path)) << Presets().fileText;
  return 0;
}
// A saved preset: its settings as sent, a time stamp of its own, listed.
inline int32_t Save(void*, const QVChar16* name, const KeyValueArray* pairs, int32_t device) {
  Presets().calls.push_back("save " + Text(name) + " " + std::to_string(device));
  if (Presets().saveStatus != 0) return Presets().saveStatus;
  FakePreset& preset = Presets().presets[Text(name)];
  // Saving over an existing preset replaces it as a whole: its locked lists, impose list and
  // attributes go too. The pairs below are appended, so without this reset old settings would
  // remain in front of the new ones.
  preset = FakePreset();
  qvmgr::AppendKeyValueArray(pairs, preset.settings);
  preset.attributes.push_back(StringPair(L"resman timestamp modified", L"saved"));
  std::vector<std::string>& names = Presets().names;
  // Saving the same name twice must not list it twice.
  if (std::find(names.begin(), names.end(), Text(name)) == names.end()) names.push_back(Text(name));
  return 0;
}
inline int32_t HoldQueue(void*, KeyValueArray** first, KeyValueArray** second) {
  Hand(Presets().holdQueue, first);
  // The second list is handed out empty rather than left unset.
  Hand(KeyValuePairList(), second);
  return 0;
}
inline int32_t DeviceDefaults(void*, int32_t device, KeyValueArray** out) {
  Presets().calls.push_back("device defaults " + std::to_string(device));
  Hand(Presets().deviceDefaults, out);
  return 0;
}
// The result is a status and not a truth value: 0 stands for installed.
inline int32_t Installed(void*) { return Presets().installed ? 0 : 1; }
inline int32_t Bind(void*, const QVChar16* job) {
  Presets().calls.push_back("bind " + Text(job));
  return Presets().bindStatus;
}
// The job argument is left out of the log, so a test cannot tell from it which job the folder was
// set for.
inline int32_t Folder(void*, const QVChar16*, const QVChar16* folder) {
  Presets().calls.push_back("folder " + Text(folder));
  return Presets().folderStatus;
}
inline int32_t Enumerate(void*, const QVChar16* job, const QVChar16* printer, KeyValueArray** out) {
  Presets().calls.push_back("enumerate " + Text(job) + " " + Text(printer));
  Hand(Presets().templates, out);
  return 0;
}
inline int32_t SetTemplate(void*, const QVChar16* job, const QVChar16* name) {
  Presets().calls.push_back("template " + Text(job) + " " + Text(name));
  // Runs before the status is returned, also when that status reports a failure, so the job may
  // have changed by the time the caller sees the result.
  if (Presets().onSetTemplate) Presets().onSetTemplate();
  return Presets().setStatus;
}
inline int32_t CanModify(void*, int32_t* type) {
  Presets().calls.push_back("can modify");
  // The type is written even when the status reports a failure.
  if (type) *type = 0;
  return Presets().canModifyStatus;
}
inline int32_t OpenUI(void*, void*, int32_t a, int32_t b) {
  Presets().calls.push_back("open " + std::to_string(a) + " " + std::to_string(b));
  return Presets().openStatus;
}
// The text and the list arrive as 64-bit integers that hold addresses, so they are turned back
// into pointers here. Text and items are copied into openTexts, which stays readable after the
// caller has released its own.
inline int32_t OpenTemplateUI(void*, void*, int32_t a, int32_t b, int64_t text, int64_t list, int32_t flag) {
  Presets().calls.push_back("open template " + std::to_string(a) + " " + std::to_string(b) + " " +
                            std::to_string(flag));
  Presets().openTexts.push_back(Text(reinterpret_cast<const QVChar16*>(static_cast<intptr_t>(text))));
  // The list ends at a null pointer or at an empty text, whichever comes first. The empty text is
  // recorded before the loop stops, so a list of "A", "B" and "" adds three items. Without a list
  // just the window's text is recorded.
  if (list)
    for (const QVChar16* const* item = reinterpret_cast<const QVChar16* const*>(static_cast<intptr_t>(list)); *item;
         ++item) {
      Presets().openTexts.push_back(Text(*item));
      if (!**item) break;
    }
  return Presets().openStatus;
}

}  // namespace presetfake

// Resets the store and plug-in and sets every entry above into the table.
inline void InstallPresetEntries(qvtest::FakeTable& table) {
  // Presets, statuses and logged calls from an earlier test are dropped here, so a test has to set
  // its answers after this call.
  Presets() = FakePresetServer();
  using namespace presetfake;
  table.Set<zqsdm::kSlotGetResourceList>(&List);
  table.Set<zqsdm::kSlotGetResourceSettings>(&Settings);
  table.Set<zqsdm::kSlotGetResourceSettingsEx>(&SettingsEx);
  table.Set<zqsdm::kSlotGetResourceFile>(&Download);
  table.Set<zqsdm::kSlotGetHoldQueueAttributes>(&HoldQueue);
  table.Set<zqsdm::kSlotGetDeviceDefaults>(&DeviceDefaults);
  table.Set<zqsdm::kSlotIsImposePluginInstalled>(&Installed);
  table.Set<zqsdm::kSlotImposeSetJobHandle>(&Bind);
  table.Set<zqsdm::kSlotImposeSetCustomTemplateFolder>(&Folder);
  table.Set<zqsdm::kSlotImposeEnumerateTemplate>(&Enumerate);
  table.Set<zqsdm::kSlotImposeSetTemplate>(&SetTemplate);
  table.Set<zqsdm::kSlotImposeGetFinishSizeType>(&CanModify);
  table.Set<zqsdm::kSlotImposeOpenUI>(&OpenUI);
  table.Set<zqsdm::kSlotImposeOpenTemplateUI>(&OpenTemplateUI);
}

}  // namespace sessiontest
