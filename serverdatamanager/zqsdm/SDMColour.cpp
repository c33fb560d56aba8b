// Calibration and colour requests on the server's colour library: each needs
// the server's session handle (7167 without one).
#include <cstdlib>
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

// Tries strict UTF-8 first and, if the bytes are not valid, reads them in the C library's current
// locale. Null gives an empty String.
String ColourFromUtf8(const char* text) {
  wxString out;
  if (text && qvtext::FromUtf8Strict(text, std::strlen(text), out)) return out;
  return String(wxString(text ? text : "", wxConvLibc));
}

// A framework code, not what callers see: it goes through TranslateResultCode, which turns it into
// the 7167 named above.
constexpr int kColourNoHandle = -3071;

}  // namespace

// A failed lookup and a missing session both come back as null, so callers need one test. The
// handle is asked for on each request and not kept in this object.
void* CSDMToAP::ColourSessionHandle() {
  void* handle = nullptr;
  if (CApplicationProcessor::Instance()->GetServerSessionHandle(m_szServer, &handle) != 0) return nullptr;
  return handle;
}

// Either output may be null if the caller does not want it. Neither is written when the request
// fails, so the caller has to initialise them.
int32_t CSDMToAP::GetCalibrationInfo(const QVChar16* key, QVChar16** description, QVChar16** time) {
  if (int32_t wait = WaitForConnection()) return wait;
  void* handle = ColourSessionHandle();
  if (!handle) return TranslateResultCode(kColourNoHandle);
  char first[256], second[256];
  // Zeroed so that a buffer the call leaves alone reads as an empty text.
  std::memset(first, 0, sizeof first);
  std::memset(second, 0, sizeof second);
  String profile = key ? String(qvtext::FromUtf16(key)) : String();
  int rc = CApplicationProcessor::Instance()->GetCalibration(m_szServer, handle, profile, first, second);
  if (rc == 0) {
    // ColourFromUtf8 measures with strlen. The forced terminator keeps that inside the 256 bytes
    // even when a buffer was filled to its end.
    first[sizeof first - 1] = second[sizeof second - 1] = '\0';
    if (description) CopyTextToSdmBlock(ColourFromUtf8(first), description);
    if (time) CopyTextToSdmBlock(ColourFromUtf8(second), time);
  }
  return TranslateResultCode(rc);
}

// Returns three parallel arrays of count entries. They are built in locals and handed over
// together at the end, so after a failed allocation the caller sees nulls and a count of 0.
int32_t CSDMToAP::GetCalibrationEx(const QVChar16* profile, int32_t ripped, QVChar16*** names, QVChar16*** values,
                                   int32_t** numbers, int32_t* count) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!names || !values || !numbers || !count) return SDM_INVALID;
  void* handle = ColourSessionHandle();
  if (!handle) return TranslateResultCode(kColourNoHandle);
  std::vector<String> nameList, valueList;
  std::vector<int> numberList;
  int rc = CApplicationProcessor::Instance()->GetCalibrationEx(
      m_szServer, handle, profile ? String(qvtext::FromUtf16(profile)) : String(), ripped, nameList, valueList,
      numberList);
  *names = nullptr;
  *values = nullptr;
  *numbers = nullptr;
  *count = 0;
  // Success with no names is a valid answer: the translated result of 0 goes back with null arrays
  // and a count of 0.
  if (rc != 0 || nameList.empty()) return TranslateResultCode(rc);
  // The number of names sets the length of all three arrays.
  const std::size_t n = nameList.size();
  QVChar16** nameArray = NewHeapTexts(nameList, n);
  QVChar16** valueArray = nameArray ? NewHeapTexts(valueList, n) : nullptr;
  int32_t* numberArray = nullptr;
  // Without any numbers the array stays null although count is above 0, so callers must test it
  // before indexing.
  if (valueArray && !numberList.empty()) {
    // calloc gives entries without a number the value 0: with five names and three numbers, the
    // last two read 0. Surplus numbers are dropped.
    numberArray = static_cast<int32_t*>(std::calloc(n, sizeof(int32_t)));
    if (numberArray)
      for (std::size_t i = 0; i < n && i < numberList.size(); ++i) numberArray[i] = numberList[i];
  }
  // The last condition tells a failed allocation from a list that had no numbers. numberArray
  // needs no release here, because whenever it was allocated the other two exist as well and this
  // branch is not taken.
  if (!nameArray || !valueArray || (!numberList.empty() && !numberArray)) {
    FreeHeapTexts(nameArray, nameArray ? n : 0);
    FreeHeapTexts(valueArray, valueArray ? n : 0);
    return SDM_OUT_OF_MEMORY;
  }
  *names = nameArray;
  *values = valueArray;
  *numbers = numberArray;
  *count = static_cast<int32_t>(n);
  return 0;
}

int32_t CSDMToAP::GetColorModeOutputProfiles(const QVChar16* mode, QVChar16*** out, int32_t* count,
                                             QVChar16** current) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out || !count) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  void* handle = ColourSessionHandle();
  if (!handle) return TranslateResultCode(kColourNoHandle);
  std::vector<String> profiles;
  String selected;
  int rc = CApplicationProcessor::Instance()->GetNColorOutputProfiles(
      m_szServer, handle, mode ? String(qvtext::FromUtf16(mode)) : String(), profiles, selected);
  *out = nullptr;
  *count = 0;
  // An empty list also returns here, so current is written only when there is at least one
  // profile.
  if (rc != 0 || profiles.empty()) return TranslateResultCode(rc);
  QVChar16** array = NewHeapTexts(profiles, profiles.size());
  if (!array) return SDM_OUT_OF_MEMORY;
  *out = array;
  *count = static_cast<int32_t>(profiles.size());
  if (current && !CopyTextToSdmBlock(selected, current)) return SDM_OUT_OF_MEMORY;
  return 0;
}

// Works from the device number and needs no colour session handle. The output is cleared before
// the wait, so on each early return the caller finds null, and null together with success means
// that there are no defaults.
int32_t CSDMToAP::GetSourceProfileDefaults(int32_t device, KeyValueArray** out) {
  if (out) *out = nullptr;
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  StringPairList defaults;
  int rc = CApplicationProcessor::Instance()->GetDeviceDefaultsLocalized(m_szServer, device, defaults);
  if (rc == 0 && !defaults.empty()) ToKeyValueArray(defaults, out);
  return TranslateResultCode(rc);
}

// Follows the same pattern as GetSourceProfileDefaults, with a null kind passed on as an empty
// String.
int32_t CSDMToAP::BlockGetGetAttrKeyValues(const QVChar16* kind, KeyValueArray** out) {
  if (out) *out = nullptr;
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  StringPairList values;
  int rc = CApplicationProcessor::Instance()->BlockGetGetAttrKeyValues(
      m_szServer, kind ? String(qvtext::FromUtf16(kind)) : String(), values);
  if (rc == 0 && !values.empty()) ToKeyValueArray(values, out);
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
  // Here the text is the whole answer, so a failed copy is reported as out of memory.
  return CopyTextToSdmBlock(ColourFromUtf8(text), out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::GetSystemColorProperty(const QVChar16* name, QVChar16** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (int32_t state = StateTest()) return state;
  void* handle = ColourSessionHandle();
  if (!handle) return TranslateResultCode(kColourNoHandle);
  // The value arrives as a String already, so there is no fixed buffer to terminate or decode.
  String value;
  int rc = CApplicationProcessor::Instance()->GetColorSystemProperty(
      m_szServer, handle, name ? String(qvtext::FromUtf16(name)) : String(), value);
  if (rc != 0) return TranslateResultCode(rc);
  return CopyTextToSdmBlock(value, out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::MapProfileDescriptions(const QVChar16* const* descriptions, KeyValueArray** out, int32_t count) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (int32_t state = StateTest()) return state;
  // A null array is accepted when count is 0 or less. The loop then does not run and the request
  // goes out with an empty list.
  if (count > 0 && !descriptions) return SDM_INVALID;
  void* handle = ColourSessionHandle();
  std::vector<String> list;
  // A null entry becomes an empty String instead of being skipped, so list[i] still belongs to
  // descriptions[i].
  for (int32_t i = 0; i < count; ++i)
    list.push_back(descriptions[i] ? String(qvtext::FromUtf16(descriptions[i])) : String());
  StringPairList profiles;
  int rc = CApplicationProcessor::Instance()->GetProfilesForDescriptions(m_szServer, handle, list, profiles);
  // The output is written only when pairs came back, so an empty result leaves it as the caller
  // set it.
  if (rc == 0 && !profiles.empty()) return ToKeyValueArray(profiles, out);
  return TranslateResultCode(rc);
}

}  // namespace zqsdm
