// Tone-curve presets per colour mode, control bars and single resource
// settings from the server's resource store.
#include <cstring>

#include <wx/crt.h>

#include "corvane/cxp10.h"
#include "corvane/zqnm.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
// Resources of a type whose attributes hold the selection; names in order.
int SelectResources(CorvaneSession* session, const char* type, CClientRecord& selection,
                    std::vector<std::string>& names) {
  char** found = nullptr;
  CorvaneKeyList** records = nullptr;
  int32_t count = 0;
  int result = RESMAN_getResourcesWithSelectedAttributes(session, type, selection.Get(), &found,
                                                         &records, &count, 0);
  if (result != 0) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (found && found[i]) names.push_back(found[i]);
    if (found) corvane_free(found[i]);
    if (records && records[i]) freeCorvaneAttributes(records[i]);
  }
  corvane_free(found);
  corvane_free(records);
  return result;
}

int ReadSetting(CorvaneSession* session, const char* type, const std::string& name,
                const char* setting, std::string& value) {
  char* text = nullptr;
  int result = RESMAN_getResourceSetting(session, type, name.c_str(), setting, &text, 0);
  if (result == 0 && text) value = text;
  corvane_free(text);
  return result;
}

std::string FileNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

int CComm_Corvane::GetCurvePresetsForColorMode(const String& name, int device, const String& mode,
                                               const String& colorants, StringPairList& presets) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  std::string m = ToUtf8(mode), n = ToUtf8(colorants);
  CClientRecord builtIn, user;
  for (CClientRecord* selection : {&builtIn, &user}) {
    selection->Add("colorMode", m);
    selection->Add("NColorants", n);
    selection->Add("is removable?", selection == &builtIn ? "no" : "yes");
  }
  CTemporaryLocale locale(t->Connection(), device, ToUtf8(t->Language()));

  std::vector<std::string> names;
  if (SelectResources(session.Get(), "curvepreset", builtIn, names) == 0) {
    for (const std::string& resource : names) {
      String display;
      std::string shown;
      if (ReadSetting(session.Get(), "curvepreset", resource, "displayName", shown) == 0) {
        display = FromUtf8(resource.c_str());
        if (locale.IsOpen()) {
          char* text = nullptr;
          if (LOCL_getStringWithContext(locale.Session(), "", shown.c_str(), &text, nullptr, 0) ==
                  0 &&
              text)
            display = FromUtf8(text);
          corvane_free(text);
        }
      }
      std::string path;
      ReadSetting(session.Get(), "curvepreset", resource, "/resman file/curvepreset/path", path);
      presets.emplace_back(FromUtf8(FileNameOf(path).c_str()), display);
    }
  }

  names.clear();
  int result = SelectResources(session.Get(), "curvepreset", user, names);
  if (result != 0) return result;
  String edits;
  bool byName = CApplicationProcessor::Instance()->GetDataSourceUserValue(name, "IMAGEVIEWER_COLOR_EDITS",
                                                                           edits) == 0 &&
                !edits.empty() && (wxAtoi(edits) >= 1 || edits.CmpNoCase("ON") == 0);
  for (const std::string& resource : names) {
    std::string path;
    result = ReadSetting(session.Get(), "curvepreset", resource, "/resman file/curvepreset/path", path);
    String display = FromUtf8(resource.c_str());
    presets.emplace_back(byName ? display : FromUtf8(FileNameOf(path).c_str()), display);
  }
  return names.empty() ? AP_OK : result;
}

int CComm_Corvane::BlockGetCurvePreset(const String& name, CurvePresetMap& presets) {
  StringPairList ncolours;
  BlockGetNColorOptions(name, ncolours, false);
  CDataSourceUserInfo info;
  if (CDataMgr::Instance()->GetServerUserInfo(name, info) != AP_OK) return AP_OK;
  std::vector<StringPair> modes;
  auto version = info.features.find("PRESSCOLORMODEVERSION");
  if (version == info.features.end() || wxAtoi(version->second) < 1) {
    modes.emplace_back("CMYK", "None");
    modes.emplace_back("Grayscale", "None");
    for (const StringPair& n : ncolours) modes.emplace_back("CMYKPLUS", n.key);
  } else {
    modes.emplace_back("RGB", "None");
  }
  for (const StringPair& mode : modes) {
    StringPairList list;
    // A lost connection fails the whole read: an empty map would pass for the server's.
    const int read = GetCurvePresetsForColorMode(name, 0, mode.key, mode.value, list);
    if (IsConnectionGone(read)) return read;
    bool plus = mode.key.CmpNoCase("CMYKPLUS") == 0;
    if (list.empty() && plus) {
      String text;
      if (GetContextStringIfConnected(name, 0, "ZQCurveAdjust", "NoCorrection", text) == 0)
        list.emplace_back("NoCorrection", text);
    }
    if (!list.empty()) presets.emplace(plus ? mode.value : mode.key, list);
  }
  return AP_OK;
}

int CComm_Corvane::BlockGetControlBarOptions(const String& name, std::vector<String>& names,
                                             int device) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  char** types = nullptr;
  CorvaneKeyList** records = nullptr;
  int32_t count = 0;
  int result = RESMAN_getResourceTypes(session.Get(), &types, &records, &count, 0);
  bool hasBars = false;
  for (int32_t i = 0; result == 0 && i < count; ++i) {
    if (types && types[i] && FromUtf8(types[i]).CmpNoCase("controlbar") == 0) hasBars = true;
    if (types) corvane_free(types[i]);
    if (records && records[i]) freeCorvaneAttributes(records[i]);
  }
  corvane_free(types);
  corvane_free(records);
  if (result != 0 || !hasBars) return result;
  CClientRecord selection;
  selection.Add("is public?", "yes");
  if (device != 0) selection.Add("device index", std::to_string(device));
  std::vector<std::string> found;
  result = SelectResources(session.Get(), "controlbar", selection, found);
  for (const std::string& bar : found) names.push_back(FromUtf8(bar.c_str()));
  return result;
}

int CComm_Corvane::GetResourceSetting(const String& name, const String& type,
                                      const String& resource, const String& setting,
                                      String& value) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CResourceSession session(t->Connection());
  if (session.Result() != 0) return session.Result();
  std::string text;
  std::string typeText = ToSystemText(type), settingText = ToSystemText(setting);
  int result = ReadSetting(session.Get(), typeText.c_str(), ToUtf8(resource), settingText.c_str(), text);
  if (result == 0) value = FromUtf8(text.c_str());
  return result;
}

}  // namespace zqn_ap_internal_framework
