// Subscriptions with the caller's callbacks (server, device and variable-data
// master events, the connection monitor) and the current device messages.
//
// The client library calls the callbacks on its own threads. What it is
// handed as context outlives every subscription: the relay records and the
// variable-data filters belong to the adapter and go only with it; the
// registration records belong to the ticket, whose disconnect ends the
// subscriptions.
#include <algorithm>
#include <cstring>

#include "corvane/cxp10.h"
#include "corvane/zqnm.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {


namespace {
void RelayServerEvent(const CorvaneServerEvent* event, void* relay) {
  auto* r = static_cast<CComm_Corvane::EventRelay*>(relay);
  if (r && r->callback) r->callback(event, r->context);
}
void RelayDeviceEvent(const CorvaneDeviceEvent* event, void* relay) {
  auto* r = static_cast<CComm_Corvane::EventRelay*>(relay);
  if (r && r->callback) r->callback(event, r->context);
}
void RelayJobEvent(const CorvaneJobEvent* event, void* relay) {
  auto* r = static_cast<CComm_Corvane::EventRelay*>(relay);
  if (r && r->callback) r->callback(event, r->context);
}
void RelayMonitor(const char* text, void* relay) {
  auto* r = static_cast<CComm_Corvane::EventRelay*>(relay);
  if (r && r->notify) r->notify(text, const_cast<char*>(r->server.c_str()));
}
}  // namespace

CComm_Corvane::EventRelay* CComm_Corvane::NewRelay() {
  std::lock_guard<std::mutex> lock(m_relayLock);
  m_relays.emplace_back(new EventRelay());
  return m_relays.back().get();
}

int CComm_Corvane::SubscribeServerEvents(const String& name, ClientEventCallback callback,
                                         void* context) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  EventRelay* relay = NewRelay();
  relay->callback = callback;
  relay->context = context;
  relay->record = t->AddEventRecord();
  return SERVER_getEventsEx(t->Connection(), &RelayServerEvent, relay, relay->record, 0);
}

int CComm_Corvane::SubscribeDeviceEvents(const String& name, ClientEventCallback callback,
                                         void* context) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  EventRelay* relay = NewRelay();
  relay->callback = callback;
  relay->context = context;
  relay->record = t->AddEventRecord();
  return DEV_getEvents2(t->Connection(), &RelayDeviceEvent, relay, 0, relay->record, 0);
}

int CComm_Corvane::MonitorServer(const String& name, ClientNotificationCallback callback) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  EventRelay* relay = NewRelay();
  relay->notify = callback;
  relay->server = name.ToStdString();
  CorvaneTicket* record = t->AddEventRecord();
  int result = INIT_monitorServer(t->Connection(), 10, 60, record, 0);
  if (result == 0) result = NB_registerCallback(record, relay, &RelayMonitor);
  return result;
}

int CComm_Corvane::SubscribeDatavaneEvents(const String& name, ClientEventCallback callback,
                                           void* context) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (!SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  // Each subscription keeps its own filter: an earlier one may still deliver.
  std::unique_ptr<CClientRecord> filter(new (std::nothrow) CClientRecord());
  if (!filter) return AP_ERROR_OUT_OF_MEMORY;
  filter->Add("status", "datavane master", 1);
  CorvaneKeyList* list = filter->Get();
  if (!list || list->count != 1) return AP_ERROR_OUT_OF_MEMORY;
  EventRelay* relay = NewRelay();
  relay->callback = callback;
  relay->context = context;
  {
    std::lock_guard<std::mutex> lock(m_relayLock);
    m_filters.push_back(std::move(filter));
  }
  relay->record = t->AddEventRecord();
  return JOBM_getFilteredEvents(t->JobSession(), 0, 0, list, &RelayJobEvent, relay, relay->record, 0);
}

namespace {
void RelayUtilityEvent(const char* const* texts, void* relay) {
  auto* r = static_cast<CComm_Corvane::EventRelay*>(relay);
  if (r && r->callback) r->callback(texts, r->context);
}
}  // namespace

int CComm_Corvane::SubscribeUtilityEvents(const String& name, ClientEventCallback callback,
                                          void* context) {
  TicketUse t = UseTicket(name);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  EventRelay* relay = NewRelay();
  relay->callback = callback;
  relay->context = context;
  relay->record = t->AddEventRecord();
  return SPECIAL_getUtilityEvents(t->Connection(), &RelayUtilityEvent, relay, relay->record, 0);
}

int CComm_Corvane::CancelEventCallbacks(const String& name, void* context) {
  if (!context) return AP_OK;
  std::vector<CorvaneTicket*> records;
  {
    std::lock_guard<std::mutex> lock(m_relayLock);
    for (const auto& relay : m_relays)
      if (relay->context == context && relay->record) records.push_back(relay->record);
  }
  if (TicketRef t = FindTicket(name)) {
    // Destroying a registration waits for a callback of it that runs.
    t->ForEachEventRecord([&](std::unique_ptr<CorvaneTicket>& record) {
      if (std::find(records.begin(), records.end(), record.get()) != records.end())
        NB_cancel_block_destroy(record.get());
    });
  }
  std::lock_guard<std::mutex> lock(m_relayLock);
  for (const auto& relay : m_relays) {
    if (relay->context != context) continue;
    relay->callback = nullptr;
    relay->notify = nullptr;
    relay->context = nullptr;
    relay->record = nullptr;
  }
  return AP_OK;
}

// ---------------------------------------------------------------------------
// Localised texts and device messages

int CComm_Corvane::GetLocalizedText(const String& name, int device, const String& context,
                                    const String& key, String& text) {
  if (key.empty()) {
    text.clear();
    return AP_OK;
  }
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return LocalizedText(*t, device, context, key, text);
}

int CComm_Corvane::LocalizedText(CServerTicket& t, int device, const String& context,
                                 const String& key, String& text) {
  CTemporaryLocale locale(t.Connection(), device, t.Language().ToStdString());
  if (!locale.IsOpen()) return locale.Result();
  std::string c = context.ToStdString(), k = key.ToStdString();
  char* found = nullptr;
  int result = LOCL_getStringWithContext(locale.Session(), c.c_str(), k.c_str(), &found, nullptr, 0);
  if (result == 0 && found) text = FromUtf8(found);
  corvane_free(found);
  return result;
}

int CComm_Corvane::GetDeviceMessages(const String& name, int device, String& key1, String& text1,
                                     String& key2, String& text2) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  text1.clear();
  text2.clear();
  int32_t* codes = nullptr;
  char** texts = nullptr;
  int32_t count = 0;
  int result = DEV_getCurrentEvents2(t->Connection(), 0, &codes, &texts, &count, 0, 0);
  if (result != 0) return result;
  const wxMBConv& converter = t->ServerConverter();
  int version = t->ReadUtf8Version();
  for (int32_t i = count - 1; i >= 0; --i) {
    const char* message = texts ? texts[i] : nullptr;
    int32_t code = codes ? codes[i] : 0;
    if ((text1.empty() || text2.empty()) && message) {
      if (code == CORVANE_MESSAGE_FIRST_TEXT && version < 3 && text1.empty())
        text1 = StringFromServerText(message, converter);
      else if (code == CORVANE_MESSAGE_SECOND_TEXT && version < 3 && text2.empty())
        text2 = StringFromServerText(message, converter);
      else if (code == CORVANE_MESSAGE_FIRST_KEY && version >= 3 && text1.empty()) {
        key1 = FromUtf8(message);
        if (!key1.empty()) LocalizedText(*t, device, String(), key1, text1);
      } else if (code == CORVANE_MESSAGE_SECOND_KEY && version >= 3 && text2.empty()) {
        key2 = FromUtf8(message);
        if (!key2.empty()) LocalizedText(*t, device, String(), key2, text2);
      }
    }
    if (texts) corvane_free(texts[i]);
  }
  corvane_free(texts);
  corvane_free(codes);
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
