// Colour-management keys of a device from the colour-default library: the
// walk over its keys and values with their display texts.
#include <cstring>

#include "corvane/cxp10.h"
#include "corvane/zqn_color.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ColourDefaults.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {

String DecodeColourValue(const std::string& key, const char* text, const wxMBConv& converter) {
  return IsColourProfileKey(key.c_str()) ? IccNameFromServerText(text, converter)
                                         : StringFromServerText(text, converter);
}
}  // namespace

// Walks the colour-default keys of the session: each key the filter accepts
// gets its option list refilled with (value, display text); with `defaults`,
// a key's default is inserted there.
void CComm_Corvane::WalkColourKeys(CServerTicket& t, CorvaneSession* colour,
                                   CorvaneLocaleSession* own, CorvaneLocaleSession* standing,
                                   KeyOptionsRequest& request, std::map<String, String>* defaults,
                                   const std::function<bool(const std::string&)>& accept) {
  const wxMBConv& converter = t.ServerConverter();
  while (true) {
    char buffer[32] = {0};
    if (CLDF_setNextKey(colour, 0) != 0 || CLDF_getCurrentKey(colour, buffer, 0) != 0) break;
    buffer[sizeof buffer - 1] = '\0';
    std::string key = buffer[0] ? std::string(buffer + 1) : std::string();
    if (accept && !accept(key)) continue;
    String keyName = FromUtf8(key.c_str());
    StringPairList& options = request.keys[keyName];
    options.clear();
    if (defaults) {
      char* text = nullptr;
      if (CLDF_getDefaultValue(colour, &text, 0) == 0 && text)
        defaults->emplace(keyName, DecodeColourValue(key, text, converter));
      corvane_free(text);
    }
    for (;;) {
      char* value = nullptr;
      int next = CLDF_getNextValue(colour, &value, 0);
      if ((next != 0 && next != CORVANE_CLDF_LAST_VALUE) || !value) {
        corvane_free(value);
        break;
      }
      String display;
      char* text = nullptr;
      CorvaneLocaleSession* session = own ? own : standing;
      if (session && LOCL_getStringWithContext(session, buffer, value, &text, nullptr, 0) == 0 &&
          text && *text)
        display = own ? FromUtf8(text) : StringFromServerText(text, converter);
      else
        display = "+++" + FromSystemText(value) + "+++";
      corvane_free(text);
      options.emplace_back(DecodeColourValue(key, value, converter), display);
      corvane_free(value);
      if (next == CORVANE_CLDF_LAST_VALUE) break;
    }
  }
}

int CComm_Corvane::WalkDeviceColourKeys(CServerTicket& t, KeyOptionsRequest& request,
                                        bool needDevices, std::map<String, String>* defaults,
                                        const std::function<bool(const std::string&)>& accept,
                                        const std::function<void(CorvaneSession*)>& after) {
  CorvaneConnection* handle = t.Connection();
  std::string device;
  {
    CDeviceNames devices(handle, false);
    if (needDevices && !devices.Ok()) return AP_OK;
    device = devices.At(request.deviceIndex);
  }
  CTemporaryLocale own(handle, request.deviceIndex, t.Language().ToStdString());
  if (!own.IsOpen() && own.Result() != CORVANE_E_LANGUAGE) return own.Result();
  CColourDefaults colour(handle, device);
  CorvaneLocaleSession* standing = t.LocaleSession(request.deviceIndex);
  if (standing && HasClientDefaults(handle))
    WalkColourKeys(t, colour.Get(), own.IsOpen() ? own.Session() : nullptr, standing, request,
                   defaults, accept);
  if (after) after(colour.Get());
  return AP_OK;
}

int CComm_Corvane::FillColorDefaultOptions(const String& name, KeyOptionsRequest& request) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return WalkDeviceColourKeys(*t, request, false, nullptr, [](const std::string& key) {
    return !IsColourProfileKey(key.c_str()) && key.find("ZQOutProfile") == std::string::npos;
  });
}

}  // namespace zqn_ap_internal_framework
