#include "serveradapter/DataActions.h"

#include <cstdlib>
#include <cstring>

#include "corvane/cxp10.h"

namespace zqn_ap_internal_framework {

CDataActionCorvane::CDataActionCorvane(bool synchronous)
    : m_ticket(synchronous ? nullptr : new CorvaneTicket()), m_synchronous(synchronous) {}

CDataActionCorvane::~CDataActionCorvane() { EndCall(); }

void CDataActionCorvane::EndCall() {
  if (m_ticket && m_ticket->call) NB_cancel_block_destroy(m_ticket.get());
}

CDataActionCorvaneConnect::~CDataActionCorvaneConnect() {
  EndCall();
  if (!handle) return;
  INIT_disconnect(handle, 0);
  if (ownsHandle) std::free(handle);
}

CorvaneConnection* CDataActionCorvaneConnect::ReleaseHandle() {
  CorvaneConnection* h = handle;
  handle = nullptr;
  return h;
}

CDataActionCorvaneDevInfo::CDataActionCorvaneDevInfo(bool synchronous)
    : CDataActionCorvane(synchronous) {}

void CDataActionCorvaneDevInfo::FreeOptionKeys() {
  freeStringList(optionKeys, optionKeyCount);
  optionKeys = nullptr;
  optionKeyCount = 0;
  optionCursor = 0;
}

void CDataActionCorvaneDevInfo::FreeAttributeKey(uint64_t session) {
  if (attributeKey) ATTR_freeKey(session, attributeKey, 0);
  corvane_free(attributeValue);
  attributeKey = nullptr;
  attributeValue = nullptr;
}

CDataActionCorvaneDevInfo::~CDataActionCorvaneDevInfo() {
  EndCall();
  for (CorvaneDeviceInfo* info : deviceInfo)
    if (info) DEV_freeInfo(connection, info, 0);
  for (auto* list : {&firstMessages, &secondMessages, &telephones})
    for (char* text : *list) corvane_free(text);
  FreeAttributeKey(0);
  for (auto& sets : columnSets)
    for (ColumnSet& set : sets) freeStringList(set.keys, set.count);
  FreeOptionKeys();
  freeStringList(optionValues, optionValueCount);
  corvane_free(optionValue);
}

CDataActionCorvaneDeviceKeys::~CDataActionCorvaneDeviceKeys() {
  EndCall();
  FreeKeys(session);
}

void CDataActionCorvaneDeviceKeys::FreeKeys(uint64_t sessionHandle) {
  for (int32_t i = 0; i < count; ++i) {
    if (auxiliary) corvane_free(auxiliary[i]);
    if (keys && keys[i]) ATTR_freeKey(sessionHandle, keys[i], 0);
  }
  corvane_free(auxiliary);
  corvane_free(keys);
  auxiliary = nullptr;
  keys = nullptr;
  count = 0;
}

CDataActionCorvaneFTInfo::CDataActionCorvaneFTInfo(bool synchronous)
    : CDataActionCorvane(synchronous), session(new CorvaneSession()) {}

CDataActionCorvaneFTInfo::~CDataActionCorvaneFTInfo() {
  EndCall();
  if (listing) FT_freeDirList(listingHandle, listing, 0);
  if (session && session->handle) FT_closeSession(session.get(), nullptr, 0);
}

CDataActionCorvaneFeatureList::~CDataActionCorvaneFeatureList() {
  EndCall();
  Free();
}

void CDataActionCorvaneFeatureList::Free() {
  freeStringList(names, count);
  freeStringList(values, count);
  names = values = nullptr;
  count = 0;
}

CDataActionCorvaneKeysDefaultValues::CDataActionCorvaneKeysDefaultValues(
    const std::map<String, String>& keys, bool synchronous)
    : CDataActionCorvane(synchronous) {
  for (const auto& entry : keys) {
    std::string key = entry.first.ToStdString();
    char* text = static_cast<char*>(std::malloc(key.size() + 1));
    std::memcpy(text, key.c_str(), key.size() + 1);
    keyTexts.push_back(text);
  }
  keyCount = static_cast<int32_t>(keyTexts.size());
}

CDataActionCorvaneKeysDefaultValues::~CDataActionCorvaneKeysDefaultValues() {
  EndCall();
  for (char* text : keyTexts) std::free(text);
  freeStringList(values, valueCount);
}

CDataActionCorvaneLocalString::~CDataActionCorvaneLocalString() {
  EndCall();
  corvane_free(text);
}

void CDataActionCorvaneLocalString::SetTexts(const std::string& contextText,
                                             const std::string& keyText) {
  context = contextText;
  key = keyText;
  m_hasContext = !context.empty();
  m_hasKey = !key.empty();
}

CDataActionCorvaneRipInfo::~CDataActionCorvaneRipInfo() {
  EndCall();
  for (auto& slot : slots)
    if (slot && *slot) SERVER_freeRipInfo(connection, *slot, 0);
}

CDataActionCorvaneServerInfo::~CDataActionCorvaneServerInfo() {
  EndCall();
  if (info) SERVER_freeInfo(connection, info, 0);
}

}  // namespace zqn_ap_internal_framework
