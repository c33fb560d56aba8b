// The "Connect" request's server steps: the server's data, its RIPs, the
// feature list, the installed options and the accounting session.
#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

int ConnectSteps::StepGetServerData() {
  r.state = kRequestStarted;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneServerInfo(sync);
  a->connection = t->Connection();
  r.actionTicket.reset(a);
  Advance(r);
  return SERVER_getInfo(t->Connection(), &a->info, a->Ticket(), 0);
}

int ConnectSteps::StepGetServerDataFinalize() {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Action<CDataActionCorvaneServerInfo>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!t || !t->Connection() || !a || !trans) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int result = 0;
  if (a->result != 0 || !a->info) {
    result = AP_ERROR_SERVER_INFO;
  } else {
    CorvaneServerInfo* i = a->info;
    const char* texts[5] = {i->name, i->version, i->text3, i->text4, i->text5};
    if (!trans->serverInfo) trans->serverInfo.reset(new CServerInfoRecord());
    for (int k = 0; k < 5; ++k) trans->serverInfo->texts[k] = texts[k] ? texts[k] : "";
    trans->serverInfo->numbers[0] = static_cast<uint32_t>(i->number1);
    trans->serverInfo->numbers[1] = static_cast<uint32_t>(i->number2);
    trans->serverInfo->numbers[2] = static_cast<uint32_t>(i->number3);
    trans->serverInfo->numbers[3] = static_cast<uint32_t>(i->number4);
    trans->serverInfo->values[0] = static_cast<uint64_t>(i->number5);
    trans->serverInfo->values[1] = static_cast<uint64_t>(i->number6);
    SERVER_freeInfo(t->Connection(), a->info, 0);
    a->info = nullptr;
  }
  Advance(r);
  Release();
  r.actionTicket.reset();
  return result;
}

int ConnectSteps::RipCount() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneRipInfo(sync);
  a->connection = t->Connection();
  r.actionTicket.reset(a);
  int result = SERVER_getNumRips(t->Connection(), &a->count, a->Ticket(), 0);
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::RipCountFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvaneRipInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  Release();
  if (a->count < 1 || a->result != 0) {
    r.actionTicket.reset();
    r.stepIndex = kStepGetFeatureList;
  } else {
    int count = r.stepCount.load() + 2 * a->count - 2;
    r.stepCount = count < 1 ? 1 : count;
    r.stepIndex = kStepGetRipInfo;
  }
  return 0;
}

int ConnectSteps::RipInfo() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  auto* a = Action<CDataActionCorvaneRipInfo>(r);
  if (!t || !t->Connection() || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  a->slots.emplace_back(new CorvaneRipInfo*(nullptr));
  int result = SERVER_getRipInfo(t->Connection(), static_cast<int32_t>(a->slots.size() - 1),
                                 a->slots.back().get(), a->Ticket(), 0);
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::StepGetRipInfoFinalize() {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Action<CDataActionCorvaneRipInfo>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!t || !t->Connection() || !a || !trans) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (a->result != 0) {
    Advance(r);
    Release();
    return 0;
  }
  if (static_cast<int32_t>(a->slots.size()) < a->count) {
    r.stepIndex = r.stepIndex.load() - 1;
    Release();
    return 0;
  }
  Advance(r);
  for (auto& slot : a->slots) {
    CorvaneRipInfo* rip = *slot;
    if (!rip) continue;
    CRipEntry entry;
    entry.id = static_cast<uint32_t>(rip->id);
    entry.status = rip->kind >= 0 && rip->kind <= 2 ? rip->kind : 0;
    entry.number = static_cast<uint32_t>(rip->number);
    entry.name = rip->text1 ? rip->text1 : "";
    entry.text = rip->text2 ? rip->text2 : "";
    trans->rips.push_back(entry);
    SERVER_freeRipInfo(t->Connection(), rip, 0);
    *slot = nullptr;
  }
  Release();
  r.actionTicket.reset();
  return 0;
}

int ConnectSteps::StepGetFeatureList() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneFeatureList(sync);
  r.actionTicket.reset(a);
  Advance(r);
  return FEAT_getFeatureList(t->Connection(), &a->names, &a->values, &a->count, a->Ticket(), 0);
}

int ConnectSteps::StepGetFeatureListFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvaneFeatureList>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!a || !trans) return AP_ERROR_REQUEST_DATA_NULL;
  int result = a->result;
  if (result == 0) {
    for (int32_t i = 0; i < a->count; ++i) {
      if (!a->names || !a->names[i]) continue;
      const char* value = a->values ? a->values[i] : nullptr;
      trans->features[String(std::string(a->names[i]))] = String(std::string(value ? value : ""));
    }
  }
  a->Free();
  Release();
  Advance(r);
  r.actionTicket.reset();
  return result;
}

int ConnectSteps::StepGetInstalledOptions() {
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneFeatureList(sync);
  r.actionTicket.reset(a);
  int32_t saved = 0;
  INIT_getTimeout(t->Connection(), &saved, 0);
  INIT_setTimeout(t->Connection(), 180, 0);
  a->result = FEAT_getFeatureOptions(t->Connection(), &a->names, &a->values, &a->count,
                                     a->Ticket(), 0);
  INIT_setTimeout(t->Connection(), saved, 0);
  Advance(r);
  return 0;
}

int ConnectSteps::StepGetInstalledOptionsFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvaneFeatureList>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!a || !trans) return AP_ERROR_REQUEST_DATA_NULL;
  int result = a->result;
  if (result == 0) {
    for (int32_t i = 0; i < a->count; ++i) {
      const char* n = a->names ? a->names[i] : nullptr;
      const char* v = a->values ? a->values[i] : nullptr;
      trans->optionPairs.emplace_back(n ? n : "", v ? v : "");
    }
  } else if (result != CORVANE_E_NO_DATA) {
    CDataMgr::Instance()->RemoveDataSource(r.dataSource);
    a->Free();
    Release();
    return result;
  }
  a->Free();
  Release();
  Advance(r);
  r.actionTicket.reset();
  return 0;
}

int ConnectSteps::StepOpenSessionACCT(bool& finished) {
  CDataTransConnect* trans = Transaction(r);
  if (trans && trans->userName == kGuest) {
    finished = true;
    return comm.FinishConnection(r);
  }
  return OpenSession(&ACCT_openSession, &CServerTicket::AccountingSession, false);
}

}  // namespace zqn_ap_internal_framework
