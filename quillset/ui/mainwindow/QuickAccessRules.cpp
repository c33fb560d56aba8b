/*
 * Works out which shortcuts the Quick Access page shows and under which settings entry its hint
 * flag is kept. QuickAccessList picks the user's list or the model's defaults, and
 * SplitShortcutKeys sorts a list into settings and sub-groups by asking the model. Reading and
 * writing the flag build the entry by the same steps, so both need the same host kind and folder
 * name to meet.
 */
#include "quillset/ui/mainwindow/QuickAccessRules.h"

#include <algorithm>

#include <wx/app.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"

namespace qvmain {

// Groups are searched in the model's order and the first match wins, so a name found in two groups
// yields the earlier one.
String GroupOfSubGroup(const ZQControlInfo& model, const String& name) {
  std::vector<StringPair> groups;
  model.GetVisibleGroups(groups, false);
  for (const StringPair& g : groups) {
    std::vector<StringPair> subs;
    model.GetSubGroups(g.key, subs);
    for (const StringPair& s : subs)
      if (s.key == name) return g.key;
  }
  return String();
}

namespace {

bool IsSubGroupName(const ZQControlInfo& model, const String& name) { return !GroupOfSubGroup(model, name).empty(); }

}  // namespace

// `keys` is output only: whatever the caller put in it is discarded.
void RemoveUnknownKeys(const ZQControlInfo& model, std::vector<String>& keys) {
  keys.clear();
  for (const String& key : model.GetShortCutKeys())
    if (model.FindControl(key)) keys.push_back(key);
}

// A name that is both a setting and a sub-group counts as a setting, as controls are asked for
// first. Repeated setting keys stay repeated; `subGroups` is added to, not cleared.
void SplitShortcutKeys(const ZQControlInfo& model, std::vector<String>& keys, std::vector<String>& subGroups) {
  std::vector<String> kept;
  for (const String& name : keys) {
    if (model.FindControl(name)) {
      kept.push_back(name);
    } else if (IsSubGroupName(model, name)) {
      if (std::find(subGroups.begin(), subGroups.end(), name) == subGroups.end()) subGroups.push_back(name);
    }
  }
  keys.swap(kept);
}

std::vector<String> QuickAccessList(const ZQControlInfo& model, const std::vector<String>& userList) {
  if (!userList.empty()) return userList;
  std::vector<String> keys;
  RemoveUnknownKeys(model, keys);
  return keys;
}

HintPlace QuickAccessHintPlace(int32_t hostKind, const String& libraryFolderName) {
  switch (hostKind) {
    case kHostDorAZ: return {true, L"Quillset", L"Zqn", L"/Driver/" + libraryFolderName + L"/"};
    case kHostDW: return {true, L"Tolva Dropwell", L"Zqn Rel3", L"/Quillset/"};
    case kHostOPD:
    case kHostVP:
    case kHostOPD2:
    case kHostServerPreset:
    case kHostServerPresetExplicit: return {true, String(), L"Zqn Rel3", L"/Quillset/"};
    default: return {};
  }
}

// With vendor V, application A and path /P/ the entry is /QuickAccess/V/A/P/QuickAccessHint. The
// path brings its own slash at both ends, as none is added around it.
String QuickAccessHintEntry(const HintPlace& place, const String& runningApplication) {
  if (!place.stored) return String();
  const String application = place.application.empty() ? runningApplication : place.application;
  return L"/QuickAccess/" + place.vendor + L"/" + application + place.path + L"QuickAccessHint";
}

bool IsHintHostKind(int32_t hostKind) { return QuickAccessHintPlace(hostKind, String()).stored; }

namespace {

String RunningApplication() { return wxTheApp ? String(wxTheApp->GetAppName()) : String(); }

}  // namespace

uint32_t ReadQuickAccessHint(int32_t hostKind, const String& libraryFolderName) {
  const String entry = QuickAccessHintEntry(QuickAccessHintPlace(hostKind, libraryFolderName), RunningApplication());
  if (entry.empty()) return 0;
  unsigned long value = 0;
  return qvos::ReadUserSetting(entry).ToULong(&value) ? static_cast<uint32_t>(value) : 0;
}

void WriteQuickAccessHint(int32_t hostKind, const String& libraryFolderName) {
  const String entry = QuickAccessHintEntry(QuickAccessHintPlace(hostKind, libraryFolderName), RunningApplication());
  if (!entry.empty()) qvos::WriteUserSetting(entry, L"1");
}

}  // namespace qvmain
