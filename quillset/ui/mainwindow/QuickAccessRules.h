// The Quick Access page's window-free rules: the shortcut list the page
// shows, its split into setting keys and sub-groups, and where the hint's
// dismissed flag is kept for each host kind.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

class ZQControlInfo;

namespace qvmain {

// The model's default shortcut list less the keys it has no setting for, in
// the model's order.
void RemoveUnknownKeys(const ZQControlInfo& model, std::vector<String>& keys);

// The visible group that has the sub-group `name`; empty when none has it.
String GroupOfSubGroup(const ZQControlInfo& model, const String& name);

// Keeps the model's setting keys in `keys` (in order) and moves the names of
// sub-groups of any panel group to `subGroups`, each once; drops the rest.
void SplitShortcutKeys(const ZQControlInfo& model, std::vector<String>& keys, std::vector<String>& subGroups);

// The page's list: the user's shortcut list, or the defaults when it is empty.
std::vector<String> QuickAccessList(const ZQControlInfo& model, const std::vector<String>& userList);

// Where a host kind keeps the hint flag: its application and vendor names
// (an empty application: the running one) and the entry's folder.
struct HintPlace {
  bool stored = false;
  String application;
  String vendor;
  String path;
};
HintPlace QuickAccessHintPlace(int32_t hostKind, const String& libraryFolderName);
// The settings-store entry of a place: one folder per vendor and application.
String QuickAccessHintEntry(const HintPlace& place, const String& runningApplication);

// The hosts that may show the hint.
bool IsHintHostKind(int32_t hostKind);
// The stored flag, 0 when absent, unreadable or not stored for the host.
uint32_t ReadQuickAccessHint(int32_t hostKind, const String& libraryFolderName);
// Stores 1 for the hosts that keep the flag.
void WriteQuickAccessHint(int32_t hostKind, const String& libraryFolderName);

}  // namespace qvmain
