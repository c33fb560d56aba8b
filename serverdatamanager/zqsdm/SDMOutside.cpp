// Choices the printer description lacks, fetched into a server-data record:
// control bars, N-colour options and profiles, the display texts of the
// press-queue actions and colorant sets, and whether trays can be associated
// with catalog papers; and the adapter's forms of two localisation lookups.
#include <cctype>
#include <cstdlib>
#include <vector>

#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

// The lookup's answer for a connection handle that is no longer valid.
constexpr int CORVANE_HANDLE_INVALID_CODE = -12;

const char kOutsideControlBarKey[] = "ZQControlBar";
const char kOutsideOutProfileKey[] = "ZQOutProfile";

// These names serve as context and as key alike in UpdateLCDKeysOptions.
const char* const kOutsidePressQueueKeys[] = {"OPD_SEND_PRINT", "OPD_MOVE_READYTOPRINT"};
const char* const kOutsideColorantKeys[] = {
    "Cyan_Magenta_Yellow_Black",
    "Cyan_Magenta_Yellow_Black_Orange",
    "Cyan_Magenta_Yellow_Black_Violet",
    "Cyan_Magenta_Yellow_Black_Green",
    "Cyan_Magenta_Yellow_Black_Blue",
    "Cyan_Magenta_Yellow_Black_Red",
    "Cyan_Magenta_Yellow_Black_Orange_Violet_Green",
    "Cyan_Magenta_Yellow_Black_Orange_Green_Blue",
    "Cyan_Magenta_Yellow_Black_Orange_Violet",
    "Cyan_Magenta_Yellow_Black_Orange_Blue_Green",
    "Cyan_Magenta_Yellow_Black_SystemColorants",
};

// Appends (key, text) for each text of a lookup that succeeded.
void OutsideAppendTexts(CSDMToAP& adapter, const std::vector<String>& contexts, const std::vector<String>& keys,
                        KeyValuePairList& target) {
  std::vector<String> texts;
  if (CApplicationProcessor::Instance()->GetContextStrings(adapter.Server(), 0, contexts, keys, texts) != 0) return;
  // Stops at the shorter of the two lists, so an answer with fewer texts than keys is never read
  // past its end.
  for (std::size_t i = 0; i < texts.size() && i < keys.size(); ++i) target.push_back(StringPair(keys[i], texts[i]));
}

// Gives exactly count entries, with an empty text for a null one, so that contexts and keys keep
// matching by index.
std::vector<String> OutsideTextsIn(const QVChar16* const* texts, int32_t count) {
  std::vector<String> out;
  for (int32_t i = 0; i < count; ++i) out.push_back(texts && texts[i] ? String(qvtext::FromUtf16(texts[i])) : String());
  return out;
}

// A plain block of text pointers, each text a block of its own; count gets
// the number of texts handed out (7115 stops the copying).
int32_t OutsideHandOutTexts(const std::vector<String>& texts, QVChar16*** out, int32_t* count) {
  *count = 0;
  if (texts.empty()) return 0;
  auto* array = static_cast<QVChar16**>(SDMAllocTyped(sizeof(QVChar16*) * texts.size(), kBlockPlain));
  if (!array) return SDM_OUT_OF_MEMORY;
  // With every slot null from the start, a failure midway leaves a readable array. If the second
  // of three texts fails, count is 1, the first slot holds its text, the other two are null, and
  // the array has already been stored for the caller to release.
  for (std::size_t i = 0; i < texts.size(); ++i) array[i] = nullptr;
  *out = array;
  for (const String& text : texts) {
    if (!CopyTextToSdmBlock(text, &array[*count])) return SDM_OUT_OF_MEMORY;
    ++*count;
  }
  return 0;
}

// The further keys a help text names: a count before the first blank, then
// that many keys separated by single blanks (the last runs to the end).
std::vector<String> OutsideHelpKeys(const String& text) {
  // "2 KeyA KeyB" gives KeyA and KeyB, and "2 KeyA Key B" gives KeyA and "Key B", because the last
  // key may contain blanks.
  std::string narrow(text.utf8_str());
  long n = std::strtol(narrow.c_str(), nullptr, 10);
  // strtol would also accept leading blanks and a sign; the digit test turns away texts such as "
  // 2 KeyA" or "+2 KeyA".
  if (n <= 0 || !std::isdigit(static_cast<unsigned char>(narrow.empty() ? 'x' : narrow[0]))) return {};
  // Bounds the list, as the number comes from the text and missing keys are filled up to it.
  if (n > 1024) n = 1024;
  std::size_t pos = narrow.find(' ');
  std::vector<String> keys;
  for (long i = 0; i < n; ++i) {
    // Keys that are announced but missing become empty: "3 KeyA" gives KeyA and two empty texts,
    // so the list has n entries.
    if (pos == std::string::npos) {
      keys.push_back(String());
      continue;
    }
    std::size_t start = pos + 1;
    std::size_t end = i + 1 < n ? narrow.find(' ', start) : std::string::npos;
    keys.push_back(String::FromUtf8(narrow.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    pos = end;
  }
  return keys;
}

}  // namespace

int32_t CSDMToAP::UpdateControlBarOptions(CSDMData* record, int32_t device) {
  if (!record) return SDM_INVALID;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  std::vector<String> bars;
  // A failure here returns before the record's options are touched.
  if (int rc = ap->BlockGetControlBarOptions(record->m_szServer, bars, device)) return rc;
  KeyOptionsRequest request;
  request.group = "dynamic";
  // The subscript alone enters the key with an empty list, which names it in the request.
  request.keys[kOutsideControlBarKey];
  request.deviceIndex = device;
  ap->BlockGetKeysOptionsOutsidePPD(m_szServer, request, true);
  if (device < 0 || static_cast<std::size_t>(device) >= record->m_devices.size()) return 0;
  auto& map = record->m_devices[static_cast<std::size_t>(device)].m_mapHuecraftDynamic;
  auto entry = map.find(kOutsideControlBarKey);
  // Only a key the device already has is refilled, none is added. UpdateDynamicOptions builds that
  // map, so it has to run before this.
  if (entry == map.end()) return 0;
  KeyValuePairList& options = entry->second.options;
  options.clear();
  // Of the fetched options only True and False are kept, in any letter case, followed by the bars:
  // True, False and Other with one bar named Bar1 give True, False, Bar1.
  for (const StringPair& p : request.keys[kOutsideControlBarKey])
    if (p.key.CmpNoCase("True") == 0 || p.key.CmpNoCase("False") == 0) options.push_back(p);
  for (const String& bar : bars) options.push_back(StringPair(bar, bar));
  return 0;
}

int32_t CSDMToAP::UpdateControlBarOptionsAllDevices(CSDMData* record) {
  if (!record) return SDM_INVALID;
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  // The starting value is what a record without devices returns; otherwise the result is that of
  // the last device.
  int32_t rc = SDM_INVALID;
  for (std::size_t i = 0; i < record->m_devices.size(); ++i)
    rc = UpdateControlBarOptions(record, static_cast<int32_t>(i));
  return rc;
}

int32_t CSDMToAP::UpdateNColorOptions(CSDMData* record) {
  if (!record) return SDM_INVALID;
  record->ClearNColor();
  StringPairList options;
  int rc = CApplicationProcessor::Instance()->BlockGetNColorOptions(record->m_szServer, options);
  // Runs whatever the result code: the old options are already cleared, and the record takes
  // whatever the call delivered.
  record->m_NColor.assign(options.begin(), options.end());
  return TranslateResultCode(rc);
}

// Fills two separate things, the profiles behind the output-profile options and the profiles of
// each colorant set. The first part reads the options of device 0 alone, so that device's dynamic
// options must be there before the call. No failure is reported to the caller.
void CSDMToAP::UpdateOutputProfiles(CSDMData* record) {
  if (!record) return;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  record->ClearOutProfiles();
  if (!record->m_devices.empty()) {
    const auto& map = record->m_devices[0].m_mapHuecraftDynamic;
    auto entry = map.find(kOutsideOutProfileKey);
    if (entry != map.end()) {
      std::vector<String> descriptions;
      // The option keys are the descriptions by which the server looks up its profiles.
      for (const StringPair& p : entry->second.options) descriptions.push_back(p.key);
      StringPairList profiles;
      ap->GetServerProfilesForDescriptions(record->m_szServer, descriptions, profiles);
      record->m_OutProfilesWithId.assign(profiles.begin(), profiles.end());
    }
  }
  record->ClearColorantProfiles();
  NColorOptionMap modes;
  ap->BlockGetNColorOptions(record->m_szServer, modes);
  for (const auto& m : modes) {
    // One entry for each mode the server names, with its current profile as the default.
    SDMColorantProfiles& target = record->m_mapColorantProfiles[m.first];
    target.defaultProfileId = m.second.currentProfile;
    target.profileIds = m.second.profiles;
  }
}

int32_t CSDMToAP::UpdateLCDKeysOptions(CSDMData* record) {
  if (!record) return SDM_INVALID;
  QVChar16* value = nullptr;
  std::u16string feature(u"PRESS_QUEUE_SUPPORT");
  bool pressQueue = GetServerFeatureValue(reinterpret_cast<const QVChar16*>(feature.c_str()), &value);
  // Only the yes or no of the feature matters, so the value is released at once. SDMFreeTyped
  // ignores null, which covers a lookup that stored nothing.
  SDMFreeTyped(value);
  // Cleared once, before both groups are appended. A group whose lookup fails is simply left out,
  // and the method still returns 0.
  record->ClearLCDKeys();
  if (pressQueue) {
    std::vector<String> keys(std::begin(kOutsidePressQueueKeys), std::end(kOutsidePressQueueKeys));
    OutsideAppendTexts(*this, keys, keys, record->m_LCDKeys);
  }
  std::vector<String> keys(std::begin(kOutsideColorantKeys), std::end(kOutsideColorantKeys));
  // The colorant names are looked up with an empty context each; the context list is made as long
  // as the key list so that the two pair up.
  OutsideAppendTexts(*this, std::vector<String>(keys.size()), keys, record->m_LCDKeys);
  return 0;
}

// Asks the adapter's own server and translates the result code, as GetContextStrings does; the
// lookup itself is the application processor's.
int32_t CSDMToAP::GetKeyOptionDisplayString(const String& context, const String& key, String& out, int32_t device) {
  return TranslateResultCode(
      CApplicationProcessor::Instance()->GetKeyOptionDisplayString(m_szServer, device, context, key, out));
}

int32_t CSDMToAP::GetContextStrings(const std::vector<String>& contexts, const std::vector<String>& keys,
                                    std::vector<String>& out, int32_t device) {
  return TranslateResultCode(CApplicationProcessor::Instance()->GetContextStrings(m_szServer, device, contexts, keys, out));
}

// On entry count is the number of context and key pairs, on return the number of texts handed out.
// The array and each text are blocks of their own.
int32_t CSDMToAP::GetLocalizedStrings(int32_t device, const QVChar16* const* contexts, const QVChar16* const* keys,
                                      QVChar16*** out, int32_t* count) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!count) return SDM_OUT_OF_MEMORY;
  if (!out) return SDM_INVALID;
  // A negative count is read as 0; the call then succeeds with a null array and a count of 0.
  const int32_t n = *count > 0 ? *count : 0;
  if (n > 0 && (!contexts || !keys)) return SDM_INVALID;
  std::vector<String> contextList = OutsideTextsIn(contexts, n), keyList = OutsideTextsIn(keys, n);
  std::vector<String> texts;
  for (int32_t i = 0; i < n; ++i) {
    String text;
    int rc = CApplicationProcessor::Instance()->GetContextStringChecked(m_szServer, device, contextList[i],
                                                                        keyList[i], text);
    // Only this code ends the loop, and it is returned untranslated. After other failures the text
    // is added as it stands, so each text keeps the index of its key.
    if (rc == CORVANE_HANDLE_INVALID_CODE) return rc;
    texts.push_back(text);
  }
  *out = nullptr;
  return TranslateResultCode(OutsideHandOutTexts(texts, out, count));
}

// Works in two lookups. The first fetches a text for each pair, which is no help text itself but a
// list of further keys; the second fetches the texts of those keys, joined without a separator. An
// answer of "2 KeyA KeyB" thus yields the text of KeyA directly followed by that of KeyB.
int32_t CSDMToAP::GetJoinedHelpTexts(int32_t device, const QVChar16* const* contexts, const QVChar16* const* keys,
                                     QVChar16*** out, int32_t* count) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!count) return SDM_OUT_OF_MEMORY;
  if (!out) return SDM_INVALID;
  const int32_t n = *count > 0 ? *count : 0;
  if (n > 0 && (!contexts || !keys)) return SDM_INVALID;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  std::vector<String> keyList = OutsideTextsIn(keys, n), results;
  int rc = ap->GetContextStrings(m_szServer, device, OutsideTextsIn(contexts, n), keyList, results);
  if (rc != 0) return TranslateResultCode(rc);
  if (results.empty() || results.size() != keyList.size()) return 0;
  std::vector<String> joined;
  for (const String& result : results) {
    std::vector<String> further = OutsideHelpKeys(result), texts;
    String text;
    // An answer that names no keys, or whose second lookup fails, gives an empty text rather than
    // an error, so the joined list still has one entry for each pair.
    if (!further.empty() &&
        ap->GetContextStrings(m_szServer, device, std::vector<String>(further.size()), further, texts) == 0)
      for (const String& part : texts) text += part;
    joined.push_back(text);
  }
  return OutsideHandOutTexts(joined, out, count);
}

// Each catalog feature counts only together with its own association feature; the catalog of one
// pair with the association of the other is not enough.
bool CSDMToAP::IsTrayAssociationSupported() {
  return (IsServerFeatureEnabled("PRODUCTION1_PAPER_CATALOG") && IsServerFeatureEnabled("PC_TrayAssociation")) ||
         (IsServerFeatureEnabled("NONPPP_PAPER_CATALOG") && IsServerFeatureEnabled("PC_NONPPP_TrayAssociation"));
}

}  // namespace zqsdm
