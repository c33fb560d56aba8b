// The small named requests: "Disconnect" (and the cancel of "Connect"),
// "ReadDisplayStringFromDataSrc", "GetDeviceKeys", "GetKeysOptionsOutsidePPD"
// and "GetKeysDefaultValues", the disconnect itself and the common step
// finish.
#include <mutex>
#include <shared_mutex>

#include "corvane/cxp10.h"
#include "corvane/scan.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

using namespace connect_steps;

namespace {
template <class T>
T* RecordOf(CUserRequest& r) {
  auto* generic = r.GetActionData<CDataTransGeneric>();
  return generic ? reinterpret_cast<T*>(static_cast<uintptr_t>(generic->value)) : nullptr;
}

// Fills option lists from key records: (option name, empty value) per option.
void StoreKeys(CorvaneKey** keys, int32_t count, std::map<String, StringPairList>& map,
               bool onlyListed) {
  for (int32_t i = 0; i < count; ++i) {
    CorvaneKey* key = keys ? keys[i] : nullptr;
    if (!key || !key->name) continue;
    String name = StringFromServerText(key->name, SystemConverter());
    auto it = map.find(name);
    if (it == map.end()) {
      if (onlyListed) continue;
      it = map.emplace(name, StringPairList()).first;
    }
    it->second.clear();
    for (int32_t k = 0; k < key->optionCount; ++k) {
      CorvaneOption* o = key->options ? key->options[k] : nullptr;
      if (o && o->name) it->second.emplace_back(String(std::string(o->name)), String());
    }
  }
}
}  // namespace

int CComm_Corvane::FinishStep(const char* name, CUserRequest& r, bool free) {
  r.stepFinished = true;
  auto* a = dynamic_cast<CDataActionCorvane*>(r.actionTicket.get());
  if (a) ReleaseTicket(a->TicketHolder(), false);
  Advance(r);
  int result = a ? a->result : AP_ERROR_REQUEST_DATA_NULL;
  if (free) r.actionTicket.reset();
  return result;
}

// ---------------------------------------------------------------------------
// Disconnect

void CComm_Corvane::CloseServerSessions(CServerTicket& t, bool close) {
  CorvaneSession* ft = t.FileTransferSession();
  if (ft->handle) {
    if (close) FT_closeSession(ft, nullptr, 0);
    ft->handle = 0;
  }
  struct Close {
    CorvaneSession* block;
    int (*call)(CorvaneSession*, int32_t);
  } sessions[] = {{t.JobSession(), &JOBM_closeSession},
                  {t.ScanSession(), &SCAN_closeSession},
                  {t.AttributeSession(),
                   [](CorvaneSession* s, int32_t) { return ATTR_closeSession(s, nullptr); }},
                  {t.AccountingSession(), &ACCT_closeSession}};
  for (const Close& s : sessions) {
    if (!s.block->handle) continue;
    if (close) s.call(s.block, 0);
    s.block->handle = 0;
  }
  for (CorvaneLocaleSession* locale : t.LocaleSessionList()) {
    if (!locale->handle) continue;
    if (close) LOCL_closeSession(locale, 0);
    locale->handle = 0;
  }
}

int CComm_Corvane::DisconnectServer(CUserRequest& r) {
  TicketRef t = FindTicket(r.dataSource);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (t->AddUsage(-1) > 0) return AP_OK;
  try {
    // Requests that still work on the ticket finish first; later ones find it
    // closed.
    std::unique_lock<std::shared_mutex> exclusive(t->UseLock());
    t->MarkClosed();
    int connectResult = t->ConnectResult();
    bool close = connectResult != -102 && connectResult != -9;
    if (connectResult == -9) t->SetConnectResult(0);
    CorvaneConnection* handle = t->Connection();
    bool valid = handle && INIT_handleIsValid(handle, 0) == 0;
    if (!valid) {
      t->SetConnectResult(CORVANE_E_INVALID_HANDLE);
      close = false;
    } else {
      INIT_setTimeout(handle, 2, 0);
    }
    t->ForEachEventRecord(
        [this](std::unique_ptr<CorvaneTicket>& record) { ReleaseTicket(record, false); });
    CloseServerSessions(*t, close);
    if (valid) INIT_disconnectFromServer(handle, 0);
    bool owned = t->OwnsConnection();
    t->SetConnection(nullptr, false);
    if (handle && owned) std::free(handle);
    exclusive.unlock();
    int result = CDataMgr::Instance()->SetServerState(r.dataSource, 4);
    RemoveServerTicket(r.dataSource);
    return result;
  } catch (...) {
    return AP_ERROR_CLIENT_EXCEPTION;
  }
}

int CComm_Corvane::Disconnect(CUserRequest& r) {
  r.overallProgress = 1;
  r.state = kRequestWaiting;
  int result = DisconnectServer(r);
  CDataMgr::Instance()->PublishEvent(r.dataSource, 0x8000, nullptr, -1);
  r.overallProgress = 100;
  return result;
}

int CComm_Corvane::CancelConnect(CUserRequest& r) { return DisconnectServer(r); }

// ---------------------------------------------------------------------------
// "ReadDisplayStringFromDataSrc"

int CComm_Corvane::ReadDisplayStringFromDataSrc(CUserRequest& r) {
  r.stepCount = 3;
  int result = 0;
  auto* generic = r.GetActionData<CDataTransGeneric>();
  auto* payload = generic ? static_cast<DisplayStringRequest*>(generic->owned.get()) : nullptr;
  switch (r.stepIndex.load()) {
    case 0: {
      auto* a = new CDataActionCorvaneLocalString();
      r.actionTicket.reset(a);
      TicketUse t = UseTicket(r.dataSource);
      if (!t || !t->Connection() || !payload) {
        result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
        break;
      }
      INIT_setTimeout(t->Connection(), 6, 0);
      a->deviceIndex = 0;
      a->SetTexts(payload->first, payload->second);
      r.state = kRequestWaiting;
      CorvaneLocaleSession* session = t->LocaleSession(0);
      if (!session) result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
      else if (!a->KeyText()) result = AP_ERROR_NULL_PARAMETER;
      else if (a->ContextText())
        result = LOCL_getStringWithContext(session, a->ContextText(), a->KeyText(), &a->text,
                                           a->Ticket(), 0);
      else
        result = LOCL_getString(session, a->KeyText(), &a->text, a->Ticket(), 0);
      if (result == 0) Advance(r);
      break;
    }
    case 1: {
      r.stepFinished = true;
      auto* a = dynamic_cast<CDataActionCorvaneLocalString*>(r.actionTicket.get());
      TicketUse t = UseTicket(r.dataSource);
      if (!t || !t->Connection() || !a) {
        result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
        break;
      }
      INIT_setTimeout(t->Connection(), 0, 0);
      if (a->result == 0 && a->text && payload) payload->answer = a->text;
      corvane_free(a->text);
      a->text = nullptr;
      ReleaseTicket(a->TicketHolder(), false);
      Advance(r);
      result = a->result;
      r.actionTicket.reset();
      break;
    }
    default:
      r.overallProgress = 100;
      return 0;
  }
  if (result != 0) r.state = kRequestFailed;
  return result;
}

// ---------------------------------------------------------------------------
// "GetDeviceKeys" and "GetKeysOptionsOutsidePPD"

// Both requests read the keys of an attribute group of a device; "GetDeviceKeys"
// files every key the server gives, "GetKeysOptionsOutsidePPD" only those the
// caller listed, and fails when the read failed.
int CComm_Corvane::RunDeviceKeysRequest(CUserRequest& r, bool onlyListed) {
  r.state = kRequestStarted;
  r.stepCount = 4;
  int result = 0;
  auto* request = RecordOf<KeyOptionsRequest>(r);
  switch (r.stepIndex.load()) {
    case 0: {
      TicketUse t = UseTicket(r.dataSource);
      if (!t || !SessionHandle(t->AttributeSession()) || !request) {
        result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
        break;
      }
      auto* a = new CDataActionCorvaneDeviceKeys();
      r.actionTicket.reset(a);
      a->deviceIndex = request->deviceIndex;
      a->keyName = request->group;
      a->session = SessionHandle(t->AttributeSession());
      result = ATTR_getAttributeKeysEx(t->AttributeSession(), a->deviceIndex, a->keyName.c_str(),
                                       &a->keys, &a->auxiliary, &a->count, a->Ticket(), 0);
      if (result == 0) Advance(r);
      break;
    }
    case 1: {
      r.stepFinished = true;
      auto* a = dynamic_cast<CDataActionCorvaneDeviceKeys*>(r.actionTicket.get());
      if (!a) {
        result = AP_ERROR_REQUEST_DATA_NULL;
        break;
      }
      if (a->result == 0 && request) StoreKeys(a->keys, a->count, request->keys, onlyListed);
      a->FreeKeys(a->session);
      ReleaseTicket(a->TicketHolder(), false);
      if (onlyListed) result = a->result;
      r.actionTicket.reset();
      Advance(r);
      break;
    }
    default:
      r.overallProgress = 100;
      return 0;
  }
  if (result != 0) r.state = kRequestFailed;
  return result;
}

int CComm_Corvane::GetDeviceKeys(CUserRequest& r) { return RunDeviceKeysRequest(r, false); }

int CComm_Corvane::GetKeysOptionsOutsidePPD(CUserRequest& r) {
  return RunDeviceKeysRequest(r, true);
}

// ---------------------------------------------------------------------------
// "GetKeysDefaultValues"

int CComm_Corvane::GetKeysDefaultValues(CUserRequest& r) {
  r.state = kRequestStarted;
  r.stepCount = 4;
  int result = 0;
  auto* request = RecordOf<KeyDefaultsRequest>(r);
  if (r.stepIndex.load() != 0) {
    r.overallProgress = 100;
    return 0;
  }
  {
    TicketUse t = UseTicket(r.dataSource);
    if (!t || !request) {
      result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
    } else if (!SessionHandle(t->AttributeSession())) {
      result = AP_ERROR_SERVER_HANDLE_NULL;
    } else {
      for (auto& entry : request->keys) {
        std::string key = entry.first.ToStdString();
        char* value = nullptr;
        result = ATTR_getDefault(t->AttributeSession(), request->deviceIndex, key.c_str(), &value,
                                 nullptr, 0);
        if (result == 0 && value) entry.second = StringFromServerText(value, Utf8Converter());
        corvane_free(value);
      }
    }
  }
  Advance(r);
  r.overallProgress = 100;
  if (result != 0) r.state = kRequestFailed;
  return result;
}

}  // namespace zqn_ap_internal_framework
