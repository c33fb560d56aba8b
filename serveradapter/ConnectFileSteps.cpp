// The "Connect" request's file-transfer steps: the session, the media-server
// test on the root folder and the maker's logo.
#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Threads.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
constexpr char kLogo[] = "/not-scsi0/OPD/bitmaps/oemlogo2.bmp";
}  // namespace

int ConnectSteps::OpenFileTransfer() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  // The second connection is used once its connect worker is done with it.
  if (CThreadConnect* worker = t->ConnectThread()) worker->Join();
  CorvaneConnection* second = t->GetTransferHandle();
  if (!second) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneFTInfo(sync);
  a->listingHandle = second;
  r.actionTicket.reset(a);
  int result = FT_openSession(second, a->session.get(), a->Ticket(), 0);
  Advance(r);
  return result;
}

int ConnectSteps::ListRoot() {
  r.state = kRequestWaiting;
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  int result = FT_dirList(a->session.get(), a->folder.c_str(), &a->listing, a->Ticket(), 0);
  Advance(r);
  return result;
}

int ConnectSteps::StepCheckIfMediaServerFinalize() {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!t || !a || !trans) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (a->result != 0) {
    a->result = 0;
  } else if (a->listing) {
    for (int32_t i = 0; i < a->listing->count; ++i) {
      const CorvaneDirEntry& e = a->listing->entries[i];
      if ((e.flags & 0x100) || !e.name) continue;
      int kind = (e.flags & 0x8)    ? 2
                 : (e.flags & 0x10) ? 3
                 : (e.flags & 0x20) ? 4
                 : (e.flags & 0x40) ? 6
                 : (e.flags & 0x80) ? 5
                                    : 7;
      auto entry = std::make_unique<CFileEntry>();
      entry->name = String(std::string(e.name));
      entry->kind = kind;
      trans->files.push_back(std::move(entry));
    }
  }
  if (a->listing) {
    if (CorvaneConnection* handle = t->GetTransferHandle()) FT_freeDirList(handle, a->listing, 0);
    a->listing = nullptr;
  }
  Advance(r);
  Release();
  return 0;
}

int ConnectSteps::StepGetLogo() {
  r.state = kRequestWaiting;
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  a->remoteName = kLogo;
  String local;
  a->localName.clear();
  int result = 0;
  // Without a local path there is no logo; the connection goes on.
  if (CDataMgr::Instance()->MakeLogoFilePath(r.dataSource, local) == 0) {
    a->localName = local;
    a->remoteNarrow = StringToServerText(a->remoteName, SystemConverter());
    a->localNarrow = LocalPathText(a->localName);
    result = FT_getFile(a->session.get(), a->remoteNarrow.c_str(), a->localNarrow.c_str(),
                        a->Ticket(), 0);
  }
  Advance(r);
  return result;
}

int ConnectSteps::GetLogoFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  if (a->result != 0) a->result = 0;
  else if (!a->localName.empty()) CDataMgr::Instance()->SetLogoFilePath(r.dataSource, a->localName);
  Advance(r);
  Release();
  return 0;
}

int ConnectSteps::CloseFileTransfer() {
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  int result = FT_closeSession(a->session.get(), a->Ticket(), 0);
  Advance(r);
  return result;
}

int ConnectSteps::CloseFileTransferFinalize() {
  r.stepFinished = true;
  Release();
  Advance(r);
  r.actionTicket.reset();
  return 0;
}

}  // namespace zqn_ap_internal_framework
