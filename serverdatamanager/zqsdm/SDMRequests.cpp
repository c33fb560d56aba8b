// Single server requests of a session: server defaults and the size catalog,
// device attribute values, mailbox names, colour defaults and device-link
// profiles, public resources, the desktop plug-in's answers, job submission
// from a local file and the logical-printer lists.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

// A null pointer becomes the empty text, so optional names and keys can be passed on without a
// test.
String ReqText(const QVChar16* text) { return text ? String(qvtext::FromUtf16(text)) : String(); }

// 8-bit text in the C library's conversion; empty when it cannot be converted.
std::string ReqNarrow(const String& text) {
  wxCharBuffer buffer = text.mb_str(wxConvLibc);
  // No data, or no bytes for a text that has characters, means the conversion failed. An empty
  // input also gives an empty result, so the caller cannot tell the two apart.
  if (!buffer.data() || (buffer.length() == 0 && !text.empty())) return std::string();
  return std::string(buffer.data(), buffer.length());
}

// The plug-in's pair lists go out only when they hold a pair; the
// conversion's code is not reported.
int32_t ReqPluginHandOut(int rc, const StringPairList& values, KeyValueArray** out) {
  // An empty list or a failed request leaves the caller's pointer as it was.
  if (rc == 0 && !values.empty()) ToKeyValueArray(values, out);
  return CSDMToAP::TranslateResultCode(rc);
}

}  // namespace

// ---------------------------------------------------------------------------
// Server defaults and the size catalog

int32_t CSDMToAP::GetServerDefault(int32_t device, String& out, const String& key, bool waitFirst) {
  // waitFirst is false for callers that have already waited or that hold the server data lock, as
  // UpdateSizeCatalogs does. The framework's code is returned untranslated.
  if (waitFirst)
    if (int32_t wait = WaitForConnection()) return wait;
  return CApplicationProcessor::Instance()->GetDeviceDefaultValue(m_szServer, device, out, key);
}

int32_t CSDMToAP::GetServerDefault(int32_t device, QVChar16** out, const QVChar16* key, bool waitFirst) {
  if (!out) return SDM_INVALID;
  String value;
  if (int32_t rc = GetServerDefault(device, value, ReqText(key), waitFirst)) return rc;
  return CopyTextToSdmBlock(value, out) ? 0 : SDM_OUT_OF_MEMORY;
}

// Replaces the record's size catalog with the options of one device. It does so when the device
// attribute is "ON" or the server feature is enabled; with neither, the result is 0 and the old
// catalog stays.
int32_t CSDMToAP::UpdateSizeCatalog(CSDMData* record, const String& sizeKey, int32_t device, bool waitFirst) {
  if (!record) return SDM_INVALID;
  String enabled;
  GetAttributeSingleAsString("USER_DEFINED_SUBSTRATESIZE", device, enabled, waitFirst);
  if (enabled != "ON" && !IsServerFeatureEnabled("USER_DEFINED_PAGESIZE")) return 0;
  // Cleared before the request, so after a failure the catalog is empty and does not show outdated
  // sizes.
  record->ClearSizeCatalog();
  KeyOptionMap sizes;
  std::vector<String> order;
  int rc = CApplicationProcessor::Instance()->GetDeviceKeyOptions(record->m_szServer, device, sizeKey, sizes, order);
  if (rc != 0) return TranslateResultCode(rc);
  for (const auto& size : sizes)
    record->m_mapSizeCatalogInfo[size.first] = KeyValuePairList(size.second.begin(), size.second.end());
  // The order arrives as a separate list and is kept beside the map, which is addressed by key.
  record->m_SizeCatalogOrder = order;
  return 0;
}

// Runs through the record's devices and picks the size key for each. The result is the code of the
// last device, or SDM_INVALID for a record without devices.
int32_t CSDMToAP::UpdateSizeCatalogs(CSDMData* record, bool waitFirst) {
  if (!record) return SDM_INVALID;
  // The connection wait runs before the lock is taken: it may run the event
  // loop, and the start-up installs its record under the same lock.
  if (waitFirst)
    if (int32_t wait = WaitForConnection()) return wait;
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  int32_t result = SDM_INVALID;
  for (std::size_t i = 0; i < record->m_devices.size(); ++i) {
    int32_t device = static_cast<int32_t>(i);
    String which;
    // The last argument is false here and in the update below, because the wait is already done
    // and must not run while the lock is held.
    GetServerDefault(device, which, "OUTPUT_PAPER_SIZE_KEYS", false);
    // An empty answer and "NO" both select the user page size; another answer, such as "YES",
    // selects the print size.
    String key = !which.empty() && which != "NO" ? "ZQPrintSize" : "ZQUserPageSize";
    result = UpdateSizeCatalog(record, key, device, false);
  }
  return result;
}

// ---------------------------------------------------------------------------
// Device attributes, mailboxes and colour

int32_t CSDMToAP::GetAttributeFirstValue(const String& attribute, int32_t device, String& out) {
  if (int32_t wait = WaitForConnection()) return wait;
  out = String();
  std::vector<String> values;
  std::vector<int> flags;
  int rc = CApplicationProcessor::Instance()->GetAttributeValues(m_szServer, device, attribute, values, flags);
  if (rc != 0) return TranslateResultCode(rc);
  if (!values.empty() && !flags.empty() && flags[0] == 0) out = values[0];
  return 0;
}

// Works in three steps: the keys of the group, the first value of each key without repeats, and
// then the device default stored under each value. Keys with the values X, Y, X give two pairs, X
// and Y, and count is 2.
int32_t CSDMToAP::GetOpsdeskDynamicValues(int32_t device, KeyValueArray** out, int32_t* count) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (count) *count = 0;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  KeyOptionsRequest request;
  request.group = "OpsdeskDyn";
  request.deviceIndex = device;
  std::vector<String> keys;
  if (int rc = ap->GetAttributeKeys(m_szServer, request, keys)) return TranslateResultCode(rc);
  std::vector<String> values;
  for (const String& key : keys) {
    String value;
    GetAttributeFirstValue(key, device, value);
    // The linear search keeps the values in the order in which they first appear. A key without a
    // usable value gives the empty text, which enters the list once like any other.
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  }
  StringPairList pairs;
  for (const String& value : values) {
    String text;
    ap->GetDeviceDefaultValue(m_szServer, device, text, value);
    pairs.push_back(StringPair(value, text));
  }
  // No pairs is a success: count is already 0 and the caller's pointer is not written.
  if (pairs.empty()) return 0;
  // A pair count goes out only with the pairs themselves.
  if (int32_t rc = ToKeyValueArray(pairs, out)) return rc;
  if (count) *count = static_cast<int32_t>(pairs.size());
  return 0;
}

int32_t CSDMToAP::BlockGetMailboxNumberNames(int32_t device, KeyValueArray** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (m_szServer.empty()) return SDM_NO_SERVER;
  if (!out) return SDM_INVALID;
  StringPairList mailboxes;
  // The request starts from a prepared list of the numbers 0 to 99 with empty names.
  for (int i = 0; i < 100; ++i) mailboxes.push_back(StringPair(String::Format("%d", i), String()));
  int rc = CApplicationProcessor::Instance()->BlockGetMailboxNumberNames(m_szServer, device, mailboxes);
  if (rc == 0) rc = ToKeyValueArray(mailboxes, out);
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::BlockGetColourDefaultValue(int32_t device, QVChar16** out, const QVChar16* key) {
  if (int32_t wait = WaitForConnection()) return wait;
  String value;
  int rc = CApplicationProcessor::Instance()->GetDeviceKeyDefault(m_szServer, device, value, ReqText(key));
  // After a failure the text is emptied, so the caller is not given a half-made value together
  // with the error code.
  if (rc != 0) value = String();
  if (out) CopyTextToSdmBlock(value, out);
  return TranslateResultCode(rc);
}

// source and output are each read as an array of two texts, so both need at least two places. A
// null text in a place is passed on as empty.
int32_t CSDMToAP::GetDeviceLinkProfile(int32_t device, const QVChar16* const* source, const QVChar16* const* output,
                                       QVChar16** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!source || !output || !out) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  StringPair from(ReqText(source[0]), ReqText(source[1]));
  StringPair to(ReqText(output[0]), ReqText(output[1]));
  String link;
  int rc = CApplicationProcessor::Instance()->GetDeviceLinkProfile(m_szServer, device, from, to, link);
  if (rc != 0) return TranslateResultCode(rc);
  return CopyTextToSdmBlock(link, out) ? 0 : SDM_OUT_OF_MEMORY;
}

// ---------------------------------------------------------------------------
// Resources and the desktop plug-in

int32_t CSDMToAP::BlockGetPublicResourceNames(int32_t flag, QVChar16*** out, int32_t* count, int32_t device) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out || !count) return SDM_INVALID;
  *out = nullptr;
  *count = 0;
  std::vector<String> names;
  int rc = CApplicationProcessor::Instance()->GetFimResourceNames(m_szServer, flag != 0, names, device);
  // Without names the result is a null pointer and a count of 0. The count is set only after the
  // texts exist, so it never announces texts that could not be made.
  if (rc == 0 && !names.empty()) {
    *out = NewHeapTexts(names);
    if (!*out) return SDM_OUT_OF_MEMORY;
    *count = static_cast<int32_t>(names.size());
  }
  return TranslateResultCode(rc);
}

// The pointer is cleared before the connection wait, so it is null even when the wait fails or the
// plug-in has no pairs.
int32_t CSDMToAP::GetPluginKeyValues(int32_t number, KeyValueArray** out) {
  if (!out) return SDM_INVALID;
  *out = nullptr;
  if (int32_t wait = WaitForConnection()) return wait;
  StringPairList values;
  int rc = CApplicationProcessor::Instance()->GetPluginValueList(m_szServer, number, values);
  return ReqPluginHandOut(rc, values, out);
}

// Differs from the request above in that the values are asked for under one name; a null name is
// sent as empty. The pointer is cleared before the wait here too.
int32_t CSDMToAP::GetPluginKeyValuesForName(int32_t number, const QVChar16* name, KeyValueArray** out) {
  if (!out) return SDM_INVALID;
  *out = nullptr;
  if (int32_t wait = WaitForConnection()) return wait;
  StringPairList values;
  int rc = CApplicationProcessor::Instance()->GetPluginValuesForKey(m_szServer, number, ReqText(name), values);
  return ReqPluginHandOut(rc, values, out);
}

int32_t CSDMToAP::GetPluginKeyValueLists(int32_t number, const QVChar16* name, KeyValueArray** out) {
  if (!out) return SDM_INVALID;
  if (int32_t wait = WaitForConnection()) return wait;
  StringPairList values;
  int rc = CApplicationProcessor::Instance()->GetPluginEntries(m_szServer, number, ReqText(name), values);
  return ReqPluginHandOut(rc, values, out);
}

int32_t CSDMToAP::GetPluginNumber(const QVChar16* name, int32_t* out) {
  if (int32_t wait = WaitForConnection()) return wait;
  int number = 0;
  int rc = CApplicationProcessor::Instance()->GetPluginCount(m_szServer, ReqText(name), number);
  // The number is written only on success, so the caller's variable keeps its old value after an
  // error. A null pointer is allowed and yields just the code.
  if (rc == 0 && out) *out = number;
  return TranslateResultCode(rc);
}

// ---------------------------------------------------------------------------
// Job submission and logical printers

int32_t CSDMToAP::SendFileToQueue(const KeyValuePairList& list, QVChar16** out) {
  String source = FindPairValue(list, "Source");
  String name = FindPairValue(list, "Name");
  String action = FindPairValue(list, "Action");
  String jobId;
  int rc = CApplicationProcessor::Instance()->BlockSubmitJobFile(m_szServer, ReqNarrow(source), ReqNarrow(name),
                                                                 "hold", jobId);
  if (rc != 0) return SDM_PLAIN_FAILURE;
  if (!out) return 0;
  std::u16string units = qvtext::ToUtf16(jobId);
  // The id is a zero-terminated copy made with new[], and it belongs to the caller once stored in
  // out. If memory runs out here, the job has already been submitted.
  QVChar16* copy = new (std::nothrow) QVChar16[units.size() + 1];
  if (!copy) return SDM_OUT_OF_MEMORY;
  std::copy(units.begin(), units.end(), copy);
  copy[units.size()] = 0;
  *out = copy;
  // The words must match exactly, case included: "print" gives 8, while "Print" or a missing
  // action gives 0. With 0 the job remains in the hold queue and the result is success.
  int32_t act = action == "process" ? 6 : action == "print" ? 8 : action == "printanddelete" ? 13 : 0;
  if (act == 0) return 0;
  // The action's code becomes the result, but the id has already been handed out. A caller that
  // sees an error here still owns the id of a submitted job.
  return PerformJobAction(copy, act, true);
}

// Both outputs are optional. An empty list leaves its pointer as it was, so set both to null
// before the call to be able to tell. Every failure of the request is reported as the same plain
// code.
int32_t CSDMToAP::GetLogicalPrinterLists(const QVChar16* name, KeyValueArray** attributes,
                                         KeyValueArray** templates) {
  if (!name) return SDM_PLAIN_FAILURE;
  StringPairList first, second;
  int rc = CApplicationProcessor::Instance()->GetLogicalPrinterLists(m_szServer, ReqText(name), first, second, 0, 1);
  if (rc != 0) return SDM_PLAIN_FAILURE;
  if (!second.empty() && templates) ToKeyValueArray(second, templates);
  if (!first.empty() && attributes) ToKeyValueArray(first, attributes);
  return 0;
}

}  // namespace zqsdm
