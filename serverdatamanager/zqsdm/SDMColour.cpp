// Calibration and colour requests on the server's colour library: each needs
// the server's session handle (7167 without one).
#include <cstring>
#include <vector>

#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

String ColourFromUtf8(const char* text) {
  wxString out;
  if (text && qvtext::FromUtf8Strict(text, std::strlen(text), out)) return out;
  return String(wxString(text ? text : "", wxConvLibc));
}

constexpr int kColourNoHandle = -3071;

}  // namespace

void* CSDMToAP::ColourSessionHandle() {
  void* handle = nullptr;
  if (CApplicationProcessor::Instance()->GetServerSessionHandle(m_szServer, &handle) != 0) return nullptr;
  return handle;
}

int32_t CSDMToAP::GetCalibrationInfo(const QVChar16* key, QVChar16** description, QVChar16** time) {
  if (int32_t wait = WaitForConnection()) return wait;
  void* handle = ColourSessionHandle();
  if (!handle) return TranslateResultCode(kColourNoHandle);
  char first[256], second[256];
  std::memset(first, 0, sizeof first);
  std::memset(second, 0, sizeof second);
  String profile = key ? String(qvtext::FromUtf16(key)) : String();
  int rc = CApplicationProcessor::Instance()->GetCalibration(m_szServer, handle, profile, first, second);
  if (rc == 0) {
    first[sizeof first - 1] = second[sizeof second - 1] = '\0';
    if (description) CopyTextToSdmBlock(ColourFromUtf8(first), description);
    if (time) CopyTextToSdmBlock(ColourFromUtf8(second), time);
  }
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::GetNonTolvaCalibrationInfo(QVChar16** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  void* handle = ColourSessionHandle();
  if (!handle) return TranslateResultCode(kColourNoHandle);
  char text[512];
  std::memset(text, 0, sizeof text);
  int rc = CApplicationProcessor::Instance()->GetNonTolvaCalibrationInfo(m_szServer, handle, text);
  if (rc != 0) return TranslateResultCode(rc);
  text[sizeof text - 1] = '\0';
  return CopyTextToSdmBlock(ColourFromUtf8(text), out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::GetSystemColorProperty(const QVChar16* name, QVChar16** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (int32_t state = StateTest()) return state;
  void* handle = ColourSessionHandle();
  if (!handle) return TranslateResultCode(kColourNoHandle);
  String value;
  int rc = CApplicationProcessor::Instance()->GetColorSystemProperty(
      m_szServer, handle, name ? String(qvtext::FromUtf16(name)) : String(), value);
  if (rc != 0) return TranslateResultCode(rc);
  return CopyTextToSdmBlock(value, out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::MapProfileDescriptions(const QVChar16* const* descriptions, KeyValueArray** out, int32_t count) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (int32_t state = StateTest()) return state;
  if (count > 0 && !descriptions) return SDM_INVALID;
  void* handle = ColourSessionHandle();
  std::vector<String> list;
  for (int32_t i = 0; i < count; ++i)
    list.push_back(descriptions[i] ? String(qvtext::FromUtf16(descriptions[i])) : String());
  StringPairList profiles;
  int rc = CApplicationProcessor::Instance()->GetProfilesForDescriptions(m_szServer, handle, list, profiles);
  if (rc == 0 && !profiles.empty()) return ToKeyValueArray(profiles, out);
  return TranslateResultCode(rc);
}

}  // namespace zqsdm
