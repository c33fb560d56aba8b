// Blocking requests that read the server's identity values, its calibration
// text, its default locale, a localised text of a device and its disk figures,
// and the cancel of the outstanding calls. Each finds the server's ticket,
// holds it while it works and frees what the library handed out.
#include <cstring>

#include "corvane/cxp10.h"
#include "corvane/pcat.h"
#include "corvane/zqn_color.h"
#include "corvane/zqnm.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

int CComm_Corvane::GetNonTolvaCalibrationInfo(CorvaneConnection* handle, char* buffer) {
  char** devices = nullptr;
  int32_t count = 0;
  if (DEV_getPrettyDeviceNameList(handle, &devices, &count, 0) != 0) return AP_ERROR_COLR_UNKNOWN;
  String server =
      handle && handle->serverName ? String::FromNarrow(handle->serverName, std::strlen(handle->serverName), wxConvLibc) : String();
  TicketUse t = UseTicket(server);
  std::string locale = t ? t->Language().ToStdString() : std::string("en");
  if (locale.empty()) locale = "en";
  CorvaneLocaleSession session{};
  int opened = L10N_openSession(handle, count > 0 && devices ? devices[0] : "", locale.c_str(),
                                "UTF8", &session, 0);
  if (count > 0) freeStringList(devices, count);
  else corvane_free(devices);
  if (opened != 0) return AP_ERROR_COLR_UNKNOWN;
  char* text = nullptr;
  if (L10N_getString(&session, "NON_TOLVA_CALIBRATION", &text, 0) != 0 || !text) {
    corvane_free(text);
    L10N_closeSession(&session, 0);
    return AP_ERROR_CLIENT_EXCEPTION;
  }
  const char* from = std::strncmp(text, "\xEF\xBB\xBF", 3) == 0 ? text + 3 : text;
  if (buffer) {
    std::size_t n = std::strlen(from);
    if (n > 511) n = 511;
    std::memcpy(buffer, from, n);
    buffer[n] = '\0';
  }
  corvane_free(text);
  L10N_closeSession(&session, 0);
  return AP_OK;
}

int CComm_Corvane::GetOptionalPaperSize(const String& name, bool& enabled) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  enabled = true;
  char* value = nullptr;
  if (PCAT_getSysConfigProperty(t->Connection(), "OptionalPaperSize", &value, 0) != 0) {
    corvane_free(value);
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  if (value) enabled = std::strcmp(value, "yes") == 0;
  corvane_free(value);
  return AP_OK;
}

int CComm_Corvane::GetZQNEngineKickout(const String& name, String& value) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  char* device = nullptr;
  if (ZQNM_dictRead(t->Connection(), "QM4_SYSTEM", "DEFAULTDEVICE", &device, 0) != 0 || !device) {
    corvane_free(device);
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  char* text = nullptr;
  int result = ZQNM_dictRead(t->Connection(), device, "ZQEngTabKickOut", &text, 0);
  corvane_free(device);
  if (result != 0 || !text) {
    corvane_free(text);
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  value = StringFromServerText(text, t->ServerConverter());
  corvane_free(text);
  return AP_OK;
}

int CComm_Corvane::GetZQNServerNum(const String& name, String& value) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  char* text = nullptr;
  if (ZQNM_dictRead(t->Connection(), "QM4_SYSTEM", "ZQNSYSVERNUM", &text, 0) != 0 || !text) {
    corvane_free(text);
    return AP_ERROR_NOT_IMPLEMENTED;
  }
  value = StringFromServerText(text, t->ServerConverter());
  corvane_free(text);
  return AP_OK;
}

int CComm_Corvane::GetZQNSystemVersion(const String& name, String& value) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->AttributeSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  char** values = nullptr;
  int32_t* flags = nullptr;
  int32_t count = 0;
  if (ATTR_getAttributeValues(t->AttributeSession(), 0, "ZQNSYSVER", &values, &flags, &count, 0) !=
      0)
    return AP_ERROR_NOT_IMPLEMENTED;
  for (int32_t i = 0; i < count; ++i)
    if (flags && (flags[i] & 1) && values && values[i]) value = String(std::string(values[i]));
  freeStringList(values, count);
  corvane_free(flags);
  return AP_OK;
}

int CComm_Corvane::GetServerDefaultLocale(const String& name, String& locale) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_OK;
  locale.clear();
  char* text = nullptr;
  int result = LOCL_getDefaultLocale(t->Connection(), &text, 0);
  if (text) locale = String::FromNarrow(text, std::strlen(text), wxConvLibc);
  corvane_free(text);
  return result;
}

int CComm_Corvane::LookupContextString(const String& name, int device, const String& context,
                                       const String& key, String& text) {
  if (key.empty()) {
    text = key;
    return AP_OK;
  }
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string locale = t->Language().ToStdString();
  CorvaneLocaleSession session{};
  int result = LOCL_openSession(t->Connection(), device, locale.c_str(), "UTF8", &session,
                                nullptr, 0);
  if (result == CORVANE_E_LANGUAGE) return result;
  std::string c = context.ToStdString(), k = key.ToStdString();
  char* out = nullptr;
  result = LOCL_getStringWithContext(&session, c.c_str(), k.c_str(), &out, nullptr, 0);
  if (result == 0 && out) text = String(std::string(out));
  corvane_free(out);
  if (session.handle && INIT_handleIsValid(t->Connection(), 0) == 0) LOCL_closeSession(&session, 0);
  return result;
}

// The library's second figure comes out first.
int CComm_Corvane::GetServerDiskInfo(const String& name, int64_t& second, int64_t& first) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int64_t a = 0, b = 0;
  int result = SERVER_getDiskInfo(t->Connection(), &a, &b, 0);
  first = a;
  second = b;
  return result;
}

}  // namespace zqn_ap_internal_framework
