// Colour properties and property lists, N-colour profiles, output profiles of
// a colour mode, profile descriptions to profile names, and the default
// source profiles of a device.
#include <cstring>

#include "corvane/cxp10.h"
#include "corvane/zqn_color.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
const char kBom[] = "\xEF\xBB\xBF";

// The colour session of a request: on the first device, as the
// administrator with the connection's identity texts.
class CAdminColourSession {
 public:
  CAdminColourSession(CorvaneConnection* handle, const std::string& device, const char* category,
                      const std::string& locale) {
    const char* identity = handle && handle->identity ? handle->identity : "";
    const char* credential = handle && handle->credential ? handle->credential : "";
    m_result = COLR_openSession(handle, device.c_str(), category, "ADMIN", locale.c_str(), identity,
                                credential, &m_session, 0);
  }
  ~CAdminColourSession() {
    if (m_result == 0) COLR_closeSession(&m_session, 0);
  }
  CAdminColourSession(const CAdminColourSession&) = delete;
  CAdminColourSession& operator=(const CAdminColourSession&) = delete;
  int Result() const { return m_result; }
  CorvaneSession* Get() { return &m_session; }
  // Closes now; the close's code.
  int Close() {
    if (m_result != 0) return m_result;
    m_result = -1;
    return COLR_closeSession(&m_session, 0);
  }

 private:
  CorvaneSession m_session{};
  int m_result;
};

}  // namespace

int CComm_Corvane::ReadColorProperty(const String& name, const String& key, String* text,
                                     std::vector<String>* list) {
  CorvaneConnection* handle = nullptr;
  TicketUse t = UseTicket(name);
  if (t) handle = t->Connection();
  CDeviceNames devices(handle, true);
  if (devices.Result() != 0) return devices.Result();
  CAdminColourSession session(handle, devices.At(0), "CSET", "en_US");
  if (session.Result() != 0) return session.Result();
  std::string k = ToSystemText(key);
  if (text) {
    char* value = nullptr;
    if (COLR_getProperty(session.Get(), k.c_str(), &value, 0) == 0 && value)
      *text = FromLocaleText(value);
    corvane_free(value);
  } else {
    char** values = nullptr;
    int32_t count = 0;
    if (COLR_getProperties(session.Get(), k.c_str(), &values, &count, 0) == 0 && values) {
      for (int32_t i = 0; i < count; ++i) list->push_back(FromUtf8(values[i]));
      freeStringList(values, count);
    }
  }
  return session.Close();
}

int CComm_Corvane::GetColorProperty(const String& name, const String&, String& value,
                                    const String& property) {
  return ReadColorProperty(name, property, &value, nullptr);
}

int CComm_Corvane::GetColorProperties(const String& name, const String&, std::vector<String>& values,
                                      const String& property) {
  return ReadColorProperty(name, property, nullptr, &values);
}

int CComm_Corvane::GetSystemColorProperty(CorvaneConnection* handle, const String& property,
                                          String& value) {
  CDeviceNames devices(handle, true);
  if (devices.Result() != 0) return devices.Result();
  CAdminColourSession session(handle, devices.At(0), "SYST", "en_US");
  if (session.Result() == 0) {
    std::string k = ToUtf8(property);
    char* text = nullptr;
    if (COLR_getProperty(session.Get(), k.c_str(), &text, 0) == 0 && text) value = FromUtf8(text);
    corvane_free(text);
  }
  return devices.Result();
}

int CComm_Corvane::MapProfileDescriptions(CorvaneConnection* handle,
                                          const std::vector<String>& descriptions,
                                          StringPairList& profiles) {
  CDeviceNames devices(handle, true);
  if (devices.Result() != 0) return devices.Result();
  CAdminColourSession session(handle, devices.At(0), "CSET", "en_US");
  if (session.Result() == 0) {
    for (const String& description : descriptions) {
      std::string d = ToUtf8(description);
      char* profile = nullptr;
      int r = ICCM_mapDescriptionToProfile(session.Get(), d.c_str(), &profile, 0);
      if (r != 0) {
        corvane_free(profile);
        profile = nullptr;
        std::string marked = kBom + d;
        r = ICCM_mapDescriptionToProfile(session.Get(), marked.c_str(), &profile, 0);
      }
      if (r == 0 && profile) profiles.emplace_back(description, FromUtf8(profile));
      corvane_free(profile);
    }
  }
  return devices.Result();
}

int CComm_Corvane::BlockMapProfileDescriptions(const String& name,
                                               const std::vector<String>& descriptions,
                                               StringPairList& profiles) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  MapProfileDescriptions(t->Connection(), descriptions, profiles);
  return AP_OK;
}

int CComm_Corvane::GetColorModeOutputProfiles(CorvaneConnection* handle, const String& mode,
                                              std::vector<String>& profiles, String& current) {
  CDeviceNames devices(handle, true);
  if (devices.Result() != 0) return devices.Result();
  CAdminColourSession session(handle, devices.At(0), "CSET", "en_US");
  if (session.Result() != 0) return devices.Result();
  std::string key = "NCOLOR.PROFILES." + ToUtf8(mode);
  char** values = nullptr;
  int32_t count = 0;
  if (COLR_getProperties(session.Get(), key.c_str(), &values, &count, 0) == 0) {
    for (int32_t i = 0; values && i < count; ++i) {
      if (values[i]) profiles.push_back(FromUtf8(values[i]));
      corvane_free(values[i]);
    }
    corvane_free(values);
    std::string currentKey = "SYSTEM.SETTINGS.CURRENT.OUTPUTPROFILE_" + ToUtf8(mode.Upper());
    char* text = nullptr;
    if (COLR_getProperty(session.Get(), currentKey.c_str(), &text, 0) == 0 && text)
      current = FromUtf8(text);
    corvane_free(text);
  }
  return devices.Result();
}

int CComm_Corvane::BlockGetNColorOptions(const String& name, StringPairList& options,
                                         bool includeCmyk) {
  std::vector<String> names;
  int result;
  {
    TicketUse t = UseTicket(name);
    if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
    CDeviceNames devices(t->Connection(), true);
    result = devices.Result();
    if (result == 0) {
      CAdminColourSession session(t->Connection(), devices.At(0), "CSET", "en_US");
      char** list = nullptr;
      int32_t count = 0;
      if (session.Result() == 0 &&
          COLR_getList(session.Get(), "NCOLOR.PROFILES", &list, &count, 0) == 0 && list) {
        for (int32_t i = 0; i < count; ++i) {
          if (!list[i]) continue;
          String n = FromUtf8(list[i]);
          if (includeCmyk || n.CmpNoCase("CMYK") != 0) names.push_back(n);
        }
        freeStringList(list, count);
      }
    }
  }
  options.clear();
  if (names.empty()) return result;
  std::vector<String> contexts(names.size()), keys, texts;
  for (const String& n : names) keys.push_back(n + "_colorname");
  bool named = GetContextStringsNoFallback(name, 0, contexts, keys, texts) == 0 &&
               texts.size() == names.size();
  for (std::size_t i = 0; i < names.size(); ++i)
    options.emplace_back(names[i], named ? texts[i] : names[i]);
  return result;
}

int CComm_Corvane::BlockGetNColorOptions(const String& name, NColorOptionMap& options) {
  {
    TicketUse t = UseTicket(name);
    if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  StringPairList list;
  BlockGetNColorOptions(name, list, true);
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  for (const StringPair& entry : list) {
    NColorProfileRecord record;
    GetColorModeOutputProfiles(t->Connection(), entry.key, record.profiles, record.currentProfile);
    if (record.profiles.empty()) continue;
    options.emplace(entry.key, record);
  }
  return AP_OK;
}

int CComm_Corvane::GetSourceProfileDefaults(const String& name, int device,
                                            StringPairList& defaults) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->Connection();
  std::string deviceName;
  {
    CDeviceNames devices(handle, false);
    if (!devices.Ok()) return -3227;
    deviceName = devices.At(device);
  }
  int32_t major = -1, minor = -1;
  CLDF_query_api_version(handle, &major, &minor, 0);
  CorvaneSession colour{};
  CLDF_openSession(handle, deviceName.c_str(), nullptr, nullptr, nullptr, nullptr, 1, &colour, 0);
  if (major == -1 || minor == -1) {
    CLDF_closeSession(&colour, 0);
    return AP_OK;
  }
  CorvaneLocaleSession language{};
  std::string locale = ToUtf8(t->Language());
  int opened = L10N_openSession(handle, deviceName.c_str(), locale.c_str(), "UTF8", &language, 0);
  if (opened != 0) {
    L10N_closeSession(&language, 0);
    CLDF_closeSession(&colour, 0);
    return opened;
  }
  bool lookups = true;
  while (true) {
    char buffer[32] = {0};
    char* value = nullptr;
    if (CLDF_setNextKey(&colour, 0) != 0 || CLDF_getCurrentKey(&colour, buffer, 0) != 0 ||
        CLDF_getDefaultValue(&colour, &value, 0) != 0) {
      corvane_free(value);
      break;
    }
    buffer[sizeof buffer - 1] = '\0';
    // The key's name follows the buffer's marker character.
    const char* key = buffer[0] ? buffer + 1 : buffer;
    if (value) {
      StringPair pair(FromUtf8(key), FromUtf8(value));
      if (lookups && IsSourceProfileKey(key)) {
        char* text = nullptr;
        if (L10N_getString(&language, value, &text, 0) == 0) {
          if (text) pair.value = IccNameFromServerText(text, t->ServerConverter());
        } else {
          lookups = false;
        }
        corvane_free(text);
      }
      defaults.push_back(pair);
    }
    corvane_free(value);
  }
  L10N_closeSession(&language, 0);
  CLDF_closeSession(&colour, 0);
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
