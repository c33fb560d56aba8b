// Calibration information: how fresh the server's colour calibration is for
// an output profile or for the calibration sets of a job, with the minutes
// left before it expires when the server enforces calibration limits.
// Texts go into the callers' fixed buffers with bounded copies.
#include <cstring>
#include <ctime>

#include "corvane/cxp10.h"
#include "corvane/zqn_color.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
const std::size_t kBuffer = 256;
const char kBom[] = "\xEF\xBB\xBF";
const char kLimits[] = "SYSTEM.ARCH.APP.FCAL.PREFERENCES.CURRENT.EXPIRATION.CALIBRATIONLIMITS";
const char kLifetime[] = "SYSTEM.ARCH.APP.FCAL.PREFERENCES.CURRENT.EXPIRATION.LIFETIME";

class CCalibrationSession {
 public:
  CCalibrationSession(CorvaneConnection* handle, const std::string& device, const char* category,
                      const std::string& locale) {
    const char* identity = handle && handle->identity ? handle->identity : "";
    const char* credential = handle && handle->credential ? handle->credential : "";
    m_result = COLR_openSession(handle, device.c_str(), category, "ADMIN", locale.c_str(), identity,
                                credential, &m_session, 0);
  }
  ~CCalibrationSession() {
    if (m_result == 0) COLR_closeSession(&m_session, 0);
  }
  CCalibrationSession(const CCalibrationSession&) = delete;
  CCalibrationSession& operator=(const CCalibrationSession&) = delete;
  int Result() const { return m_result; }
  CorvaneSession* Get() { return &m_session; }
  bool Property(const std::string& key, std::string& value) {
    char* text = nullptr;
    std::string k = key;
    bool ok = COLR_getProperty(&m_session, k.c_str(), &text, 0) == 0 && text;
    if (ok) value = text;
    corvane_free(text);
    return ok;
  }

 private:
  CorvaneSession m_session{};
  int m_result;
};

class CLanguageSession {
 public:
  CLanguageSession(CorvaneConnection* handle, const std::string& device, const std::string& locale,
                   const char* encoding) {
    m_result = L10N_openSession(handle, device.c_str(), locale.c_str(), encoding, &m_session, 0);
  }
  ~CLanguageSession() {
    if (m_result == 0) L10N_closeSession(&m_session, 0);
  }
  CLanguageSession(const CLanguageSession&) = delete;
  CLanguageSession& operator=(const CLanguageSession&) = delete;
  bool IsOpen() const { return m_result == 0; }
  // The text's localisation without a leading byte-order mark, or false.
  bool Localise(const std::string& text, std::string& out) {
    if (m_result != 0) return false;
    char* found = nullptr;
    bool ok = L10N_getString(&m_session, text.c_str(), &found, 0) == 0 && found;
    if (ok) {
      out = found;
      if (out.compare(0, 3, kBom) == 0) out.erase(0, 3);
    }
    corvane_free(found);
    return ok;
  }

 private:
  CorvaneLocaleSession m_session{};
  int m_result;
};

// "%Y%m%d%H%M%S" as local time; false when it cannot be read.
bool ParseTime(const std::string& text, std::time_t& out) {
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y%m%d%H%M%S", &tm);
  if (!end) return false;
  tm.tm_isdst = -1;
  out = std::mktime(&tm);
  return out != static_cast<std::time_t>(-1);
}

bool ServerNow(CorvaneConnection* handle, std::time_t& now) {
  int32_t month = 0, day = 0, year = 0, hour = 0, minute = 0;
  if (SERVER_getSystemDate(handle, &month, &day, &year, 0) != 0) return false;
  if (SERVER_getSystemTime(handle, &hour, &minute, 0) != 0) return false;
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", year + 2000, month, day, hour,
                minute, 0);
  return ParseTime(text, now);
}

long Remaining(long lifetime, bool haveNow, std::time_t now, const std::string& calibrated) {
  std::time_t at = 0;
  if (!haveNow || !ParseTime(calibrated, at)) return lifetime;
  long long ms = static_cast<long long>(std::difftime(now, at) * 1000.0);
  return lifetime - static_cast<long>(ms / 60000);
}

// The time in an uncalibrated-state data set, from byte 4 on.
std::string UncalibratedTime(CorvaneSession* session, const std::string& measurement,
                             std::size_t length) {
  std::string key = "DATANAME.MEAS." + measurement + ".STYLE.UNCAL";
  char* data = nullptr;
  std::string time;
  if (DSET_load(session, key.c_str(), &data, 0) == 0 && data) {
    std::size_t n = strnlen(data, 4 + length);
    if (n > 4) time.assign(data + 4, std::min(length, n - 4));
  }
  corvane_free(data);
  return time;
}

std::string LanguageOf(CComm_Corvane& comm, CorvaneConnection* handle) {
  String server = handle && handle->serverName ? FromSystemText(handle->serverName) : String();
  TicketRef t = comm.FindTicket(server);
  return t ? t->Language().ToStdString() : std::string("en");
}
}  // namespace

int CComm_Corvane::GetCalibration(const String&, CorvaneConnection* handle,
                                  const String& description, char* descriptionBuffer,
                                  char* timeBuffer) {
  CDeviceNames devices(handle, true);
  if (!devices.Ok()) return AP_OK;
  std::string device = devices.At(0);
  CCalibrationSession session(handle, device, "CSET", "en_US");
  if (session.Result() != 0) return AP_OK;
  std::string text = description.ToStdString();
  char* id = nullptr;
  int mapped = ICCM_mapDescriptionToProfile(session.Get(), text.c_str(), &id, 0);
  if (mapped != 0) {
    corvane_free(id);
    id = nullptr;
    std::string marked = kBom + text;
    mapped = ICCM_mapDescriptionToProfile(session.Get(), marked.c_str(), &id, 0);
    if (mapped != 0) {
      corvane_free(id);
      return mapped;
    }
  }
  std::string profile = id ? id : "%ICCK2DHG";
  corvane_free(id);
  std::string measurement;
  if (!session.Property("ICC.OUTPUT." + profile + ".MEAS", measurement)) return AP_OK;
  std::string limits;
  bool readable = session.Property(kLimits, limits);
  bool enforced = readable && limits == "ON";
  std::string prefix = "DATANAME.MEAS." + measurement;

  {
    CLanguageSession language(handle, device, LanguageOf(*this, handle), "UTF8");
    std::string value;
    if (!language.IsOpen()) {
      if (session.Property(prefix + ".DESC", value)) CopyBounded(descriptionBuffer, kBuffer, value);
    } else if (readable) {
      if (session.Property(prefix + ".DESC", value)) {
        std::string local;
        CopyBounded(descriptionBuffer, kBuffer, language.Localise(value, local) ? local : value);
      }
    } else {
      char** entries = nullptr;
      int32_t count = 0;
      if (COLR_getBundleSourceEntries(session.Get(), "SYSTEM.ARCH.SETTINGGROUP.PARAMS",
                                      "DATANAME.MEAS", measurement.c_str(), &entries, &count,
                                      0) == 0 &&
          entries) {
        descriptionBuffer[0] = '\0';
        for (int32_t i = 0; i < count; ++i) {
          const char* eq = entries[i] ? std::strchr(entries[i], '=') : nullptr;
          if (!eq) continue;
          std::string part = eq + 1, local;
          AppendBounded(descriptionBuffer, kBuffer, language.Localise(part, local) ? local : part);
        }
        freeStringList(entries, count);
      }
    }
  }

  if (readable) {
    std::string calibrated;
    bool known = session.Property(prefix + ".CALIBRATIONTIME", calibrated);
    CopyBounded(timeBuffer, kBuffer, known ? calibrated : "FACTORY");
    if (enforced) {
      std::string lifetimeText;
      long lifetime = session.Property(kLifetime, lifetimeText) ? std::atol(lifetimeText.c_str()) : 0;
      std::time_t now = 0;
      bool haveNow = ServerNow(handle, now);
      if (!known) calibrated = UncalibratedTime(session.Get(), measurement, 19);
      AppendBounded(timeBuffer, kBuffer,
                    "ExpTime" + std::to_string(Remaining(lifetime, haveNow, now, calibrated)));
    }
  } else {
    std::string time = UncalibratedTime(session.Get(), measurement, 19);
    if (!time.empty()) CopyBounded(timeBuffer, kBuffer, time);
    std::string key = prefix + ".STYLE.UNCAL";
    DSET_delete(session.Get(), key.c_str(), 0);
  }
  return AP_OK;
}

int CComm_Corvane::GetCalibrationEx(const String& name, CorvaneConnection* handle,
                                    const String& jobId, bool processed,
                                    std::vector<String>& descriptions, std::vector<String>& times,
                                    std::vector<int>& minutes) {
  TicketUse t = UseTicket(name);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string job = jobId.ToStdString();
  const char* key = processed ? "compute_ripped_job_calibration" : "compute_prerip_job_calibration";
  CorvaneKeyList* record = nullptr;
  int result = JOBM_getJobKeyAttributes(t->JobSession(), job.c_str(), key, &record, 0);
  if (result != 0) {
    if (record) freeCorvaneAttributes(record);
    return result == CORVANE_E_NO_DATA ? AP_ERROR_NOT_IMPLEMENTED : result;
  }
  std::vector<std::string> names;
  auto add = [&](const char* text) {
    if (!text) return;
    std::string n = text;
    if (n.empty() || n[0] != '%') n = "%" + n;
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  if (record && record->count > 0) {
    if (record->values && record->values[0]) {
      add(record->values[0]);
    } else if (record->children && record->children[0]) {
      const CorvaneKeyList* nested = record->children[0];
      for (int32_t i = 0; i < nested->count; ++i) add(nested->values ? nested->values[i] : nullptr);
    }
  }
  if (record) freeCorvaneAttributes(record);
  if (names.empty()) return AP_OK;

  CDeviceNames devices(handle, true);
  if (devices.Result() != 0)
    return devices.Result() == CORVANE_E_NO_DATA ? AP_ERROR_NOT_IMPLEMENTED : devices.Result();
  std::string device = devices.At(0), language = t->Language().ToStdString();
  CCalibrationSession session(handle, device, "SYST", language);
  std::unique_ptr<CLanguageSession> local(new CLanguageSession(handle, device, language, "UTF8"));
  if (!local->IsOpen())
    local.reset(new CLanguageSession(handle, device, language,
                                     t->FontEncodingName().ToStdString().c_str()));
  if (session.Result() != 0) return AP_OK;
  std::string limits;
  bool enforced = session.Property(kLimits, limits) && limits == "ON";
  long lifetime = 0;
  std::time_t now = 0;
  bool haveNow = false;
  if (enforced) {
    std::string text;
    lifetime = session.Property(kLifetime, text) ? std::atol(text.c_str()) : 0;
    haveNow = ServerNow(handle, now);
  }
  const wxMBConv& converter = t->ServerConverter();
  for (const std::string& m : names) {
    std::string prefix = "DATANAME.MEAS." + m, value;
    if (!session.Property(prefix + ".DESC", value)) continue;
    std::string shown;
    descriptions.push_back(local->Localise(value, shown) ? FromUtf8(shown.c_str())
                                                          : StringFromServerText(value.c_str(), converter));
    std::string calibrated;
    if (!session.Property(prefix + ".CALIBRATIONTIME", calibrated)) {
      times.push_back("FACTORY");
      if (enforced)
        minutes.push_back(static_cast<int>(
            Remaining(lifetime, haveNow, now, UncalibratedTime(session.Get(), m, 19))));
      continue;
    }
    std::string decoded = StringFromServerText(calibrated.c_str(), converter).ToStdString();
    std::time_t at = 0;
    if (!ParseTime(decoded, at)) {
      times.push_back(String());
    } else {
      char text[128];
      std::tm local_tm{};
      localtime_r(&at, &local_tm);
      std::strftime(text, sizeof text, "%c", &local_tm);
      times.push_back(FromLocaleText(text));
    }
    if (enforced) minutes.push_back(static_cast<int>(Remaining(lifetime, haveNow, now, decoded)));
  }
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
