// Colour resources: device-link profiles, the colour-management keys of a
// device with their options and defaults, the client-default key groups and
// the spot-priority choices from the server's named colours.
#include <cstring>

#include "corvane/cxp10.h"
#include "corvane/zqn_color.h"
#include "framework/ResultCodes.h"
#include "platform/os/Settings.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ColourDefaults.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
// A colour session of one call.
class CColourSession {
 public:
  CColourSession(CorvaneConnection* handle, const std::string& device, const char* category,
                 const std::string& user, const std::string& locale, const std::string& identity,
                 const std::string& credential) {
    m_result = COLR_openSession(handle, device.c_str(), category, user.c_str(), locale.c_str(),
                                identity.c_str(), credential.c_str(), &m_session, 0);
  }
  ~CColourSession() {
    if (m_result == 0) COLR_closeSession(&m_session, 0);
  }
  CColourSession(const CColourSession&) = delete;
  CColourSession& operator=(const CColourSession&) = delete;
  int Result() const { return m_result; }
  CorvaneSession* Get() { return &m_session; }

 private:
  CorvaneSession m_session{};
  int m_result;
};

// A profile description as the profile mapping takes it: without "ICC:///",
// in the system code page.
std::string DescriptionText(const String& description) {
  String d = description;
  if (d.StartsWith("ICC:///")) d = d.Mid(7);
  return ToSystemText(d);
}

bool IsColourGroupKey(const std::string& key) {
  return IsColourProfileKey(key.c_str()) || key.find("ZQOutProfile") != std::string::npos;
}
}  // namespace

// The colour-set session's login, from the system settings (it is no
// secret of this program, but no built-in one either).
void CComm_Corvane::ColourGuestLogin(std::string& user, std::string& credential) {
  user = qvos::ReadSystemSetting("/Quillset/ColourSession/User").ToStdString();
  credential = qvos::ReadSystemSetting("/Quillset/ColourSession/Password").ToStdString();
}

// ---------------------------------------------------------------------------
// Device links

namespace {
// The device link from the first profile to the second, each given by its
// description; `found` when the server names one. A refused colour session
// is no error.
int FindDeviceLink(CorvaneConnection* handle, const String& device, const String& language,
                   const String& firstDescription, const String& secondDescription,
                   String& link, bool& found) {
  found = false;
  std::string user, credential;
  CComm_Corvane::ColourGuestLogin(user, credential);
  CColourSession session(handle, device.ToStdString(), "CSET", user, language.ToStdString(),
                         credential, "");
  if (session.Result() != 0) return AP_OK;
  char* secondId = nullptr;
  char* firstId = nullptr;
  std::string d2 = DescriptionText(secondDescription), d1 = DescriptionText(firstDescription);
  int r = ICCM_mapDescriptionToProfile(session.Get(), d2.c_str(), &secondId, 0);
  if (r == 0) r = ICCM_mapDescriptionToProfile(session.Get(), d1.c_str(), &firstId, 0);
  if (r == 0) {
    char* name = nullptr;
    if (ICCM_doesDeviceLinkProfileExist(session.Get(), firstId, secondId, 2147483647, &name, 0) ==
            0 &&
        name) {
      link = FromSystemText(name);
      found = true;
    }
    corvane_free(name);
  }
  corvane_free(firstId);
  corvane_free(secondId);
  return r == 0 ? AP_OK : MapColourError(r);
}
}  // namespace

int CComm_Corvane::GetDeviceLinkProfile(const String& name, const String& device,
                                        const String& language, const StringPair& first,
                                        const StringPair& second, String& link) {
  bool found = false;
  String linkName;
  {
    TicketUse t = UseTicket(name);
    if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
    int r = FindDeviceLink(t->Connection(), device, language, first.value, second.value,
                           linkName, found);
    if (r != 0 || !found) return r;
  }
  link = linkName;
  String text;
  int lookup = GetLocalStringForward(name, first.key, linkName, text);
  if (lookup == 0) link = text;
  return lookup;
}

int CComm_Corvane::DoesDeviceLinkProfileExist(const String& name, const String& device,
                                              const String& language,
                                              const String& sourceDescription,
                                              const String& outputDescription, bool& exists) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  String link;
  bool found = false;
  int result = FindDeviceLink(t->Connection(), device, language, sourceDescription,
                              outputDescription, link, found);
  if (result == 0) exists = found;
  return result;
}

int CComm_Corvane::GetDeviceLinkProfiles(const String& name, const String& device,
                                         const String& language, StringPairList& profiles) {
  struct Link {
    String source, output, space;
    int fields = 0;
  };
  std::map<String, Link> links;
  int result = 0;
  {
    TicketUse t = UseTicket(name);
    if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
    std::string user, credential;
    ColourGuestLogin(user, credential);
    CColourSession session(t->Connection(), device.ToStdString(), "CSET", user,
                           ToSystemText(language), credential, "");
    if (session.Result() != 0) return MapColourError(session.Result());
    char** texts = nullptr;
    int32_t count = 0;
    int r = COLR_getProperties(session.Get(), "ICC.DEVICELINK", &texts, &count, 0);
    if (r != 0 || !texts) {
      result = MapColourError(r != 0 ? r : CORVANE_E_NO_DATA);
    } else {
      for (int32_t i = 0; i < count; ++i) {
        String text = FromSystemText(texts[i]);
        if (text.StartsWith("%")) text = text.Mid(1);
        if (!text.StartsWith("ICC")) continue;
        int dot = text.Find('.');
        if (dot == wxNOT_FOUND) continue;
        String rest = text.Mid(dot + 1);
        int eq = rest.Find('=');
        if (eq == wxNOT_FOUND) continue;
        String id = text.Left(dot), field = rest.Left(eq), value = rest.Mid(eq + 1);
        Link& l = links[id];
        if (field.CmpNoCase("SOURCE") == 0) l.source = value, l.fields |= 1;
        else if (field.CmpNoCase("OUTPUT") == 0) l.output = value, l.fields |= 2;
        else if (field.CmpNoCase("SOURCECOLORSPACE") == 0) l.space = value, l.fields |= 4;
      }
      freeStringList(texts, count);
    }
  }
  if (result != 0) return result;
  for (const auto& item : links) {
    const Link& l = item.second;
    if (l.fields != 7) continue;
    String key = l.space.CmpNoCase("CMYK") == 0 ? "*ZQSimulation" : "*ZQRGBOverride";
    auto display = [&](const String& text) {
      String out;
      return GetLocalStringForward(name, key, text, out) == 0 ? out : String();
    };
    profiles.emplace_back(display(item.first),
                          display(l.output) + "\t" + display(l.source) + "\t" + l.space);
  }
  return AP_OK;
}

// ---------------------------------------------------------------------------
// Colour-management keys

int CComm_Corvane::BlockGetHuecraftKeys(const String& name, KeyOptionsRequest& request,
                                        std::map<String, String>& defaults) {
  {
    TicketUse t = UseTicket(name);
    if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
    const wxMBConv& converter = t->ServerConverter();
    int walk = WalkDeviceColourKeys(*t, request, false, &defaults, nullptr,
                                    [&](CorvaneSession* colour) {
      if (CLDF_setCurrentKey(colour, "USEMIXEDMEDIA", 0) != 0) return;
      char* text = nullptr;
      if (CLDF_getDefaultValue(colour, &text, 0) == 0 && text)
        defaults.emplace("USEMIXEDMEDIA", StringFromServerText(text, converter));
      corvane_free(text);
    });
    if (walk != 0) return walk;
  }
  std::vector<String> codeBase;
  if (GetAttributeValues(name, request.deviceIndex, "ZQCodeBase", codeBase, nullptr) == 0 &&
      !codeBase.empty()) {
    long base = 0;
    if (codeBase[0].ToLong(&base) && base > 5) GetSpotPriorityColors(name, request);
  }
  return AP_OK;
}

int CComm_Corvane::RunKeyGroup(const String& name, KeyOptionsRequest& request, bool colourKeys) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return WalkDeviceColourKeys(*t, request, true, nullptr, [colourKeys](const std::string& key) {
    return IsColourGroupKey(key) == colourKeys;
  });
}

int CComm_Corvane::GetDefaultKeyOptions(const String& name, KeyOptionsRequest& request) {
  return RunKeyGroup(name, request, false);
}

int CComm_Corvane::GetColorKeyOptions(const String& name, KeyOptionsRequest& request) {
  int result = RunKeyGroup(name, request, true);
  if (result != 0) return result;
  std::vector<String> codeBase;
  if (GetAttributeValues(name, request.deviceIndex, "ZQCodeBase", codeBase, nullptr) == 0 &&
      !codeBase.empty()) {
    long base = 0;
    if (codeBase[0].ToLong(&base) && base >= 6) GetSpotPriorityColors(name, request);
  }
  return AP_OK;
}

int CComm_Corvane::GetOutputProfileOptionNames(const String& name, StringPairList& names) {
  KeyOptionsRequest request;
  request.deviceIndex = 0;
  int result = RunKeyGroup(name, request, true);
  if (result != 0) return result;
  auto it = request.keys.find(String("ZQOutProfile"));
  if (it != request.keys.end())
    names.insert(names.end(), it->second.begin(), it->second.end());
  return AP_OK;
}

int CComm_Corvane::SplitKeyValueText(const char* text, String& key, String& value) {
  String t = FromUtf8(text);
  int eq = t.Find('=');
  if (eq > 0) {
    key = t.Left(eq);
    value = t.Mid(eq + 1);
  }
  return AP_OK;
}

int CComm_Corvane::GetSpotPriorityColors(const String& name, KeyOptionsRequest& request) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->Connection();
  CDeviceNames devices(handle, true);
  if (devices.Result() != 0) return devices.Result();
  CColourSession session(handle, devices.At(0), "SYST", "ADMIN",
                         t->Language().ToStdString(),
                         handle->identity ? handle->identity : "",
                         handle->credential ? handle->credential : "");
  if (session.Result() != 0) return devices.Result();
  char** names = nullptr;
  int32_t count = 0;
  if (COLR_getProperties(session.Get(), "SPOT.PRIORITIES", &names, &count, 0) == 0) {
    StringPairList& options = request.keys["ZQSpotPriority"];
    options.clear();
    for (int32_t i = 0; names && i < count; ++i) {
      if (!names[i]) continue;
      std::string key = std::string("ICC.NAMEDCOLOR.") + names[i];
      char** texts = nullptr;
      int32_t n = 0;
      if (COLR_getProperties(session.Get(), key.c_str(), &texts, &n, 0) != 0) continue;
      String description;
      bool substitute = true, visible = false;
      for (int32_t k = 0; texts && k < n; ++k) {
        if (!texts[k]) continue;
        String field, value;
        SplitKeyValueText(texts[k], field, value);
        if (field == "DESC") description = value;
        else if (field == "SUBTYPE") substitute = value == "SUBSTITUTE";
        else if (field == "VISIBLE") visible = value == "YES";
      }
      if (texts) freeStringList(texts, n);
      if (substitute && visible)
        options.emplace_back(description, description.StartsWith("ICC:///") ? description.Mid(7)
                                                                             : description);
    }
    if (names) freeStringList(names, count);
  }
  return devices.Result();
}

}  // namespace zqn_ap_internal_framework
