// Server files (transfer, delete, existence), job submission and the font
// lists. The file calls run on a call ticket and are waited for on the
// calling thread; their result is the ticket's final status.
#include <cstring>

#include <wx/utils.h>

#include "corvane/cxp10.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

// Opens a file-transfer session of its own, makes the call on a ticket, waits
// for it and closes the session. The call's code when the library refuses
// it, else the status the ticket ends with.
int CComm_Corvane::RunFileCall(
    const String& name,
    const std::function<int(CorvaneSession*, CorvaneTicket*)>& call) {
  TicketUse t = UseTicket(name);
  CorvaneConnection* handle = t ? t->Connection() : nullptr;
  CDataActionCorvaneFTInfo action(false);
  CorvaneSession* session = action.session.get();
  if (!handle || FT_openSession(handle, session, nullptr, 0) != 0)
    return handle ? AP_ERROR_NOT_IMPLEMENTED : AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::unique_ptr<CorvaneTicket>& ticket = action.TicketHolder();
  int result = call(session, ticket.get());
  if (result == 0) {
    int status = 0;
    if (!WaitForCallTicket(ticket.get(), &status, CallWait(false)))
      result = status ? status : CORVANE_E_FAILED;
    else result = status;
    ReleaseTicket(ticket, false);
  }
  FT_closeSession(session, nullptr, 0);
  session->handle = 0;
  return result;
}

// Remote names come in the server's spelling and go to the library as they
// are; the local path is already in its file-system form.
int CComm_Corvane::BlockTransferFile(const String& name, const std::string& remote,
                                     const std::string& local, bool upload) {
  return RunFileCall(name, [&](CorvaneSession* session, CorvaneTicket* ticket) {
    return upload ? FT_putFile(session, remote.c_str(), local.c_str(), ticket, 0)
                  : FT_getFile(session, remote.c_str(), local.c_str(), ticket, 0);
  });
}

int CComm_Corvane::BlockDeleteFile(const String& name, const std::string& remote) {
  return RunFileCall(name, [&](CorvaneSession* session, CorvaneTicket* ticket) {
    return FT_delete(session, remote.c_str(), ticket, 0);
  });
}

bool CComm_Corvane::FileExists(const String& name, const std::string& remote) {
  // The answer is the ticket's: a refused call, a missing server or a file
  // that is not there are all "no".
  return RunFileCall(name, [&](CorvaneSession* session, CorvaneTicket* ticket) {
           return FT_fileExists(session, remote.c_str(), nullptr, ticket, 0);
         }) == 0;
}

int CComm_Corvane::BlockSubmitJobFile(const String& name, const std::string& local,
                                      const std::string& jobName, const std::string& action,
                                      const std::string& user, String& jobId) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneSession session{};
  std::string owner = user.empty() ? ToSystemText(wxGetUserName()) : user;
  if (DL_openSession(t->Connection(), action.c_str(), jobName.c_str(), owner.c_str(), &session, 0) !=
      0)
    return AP_ERROR_FILE_TRANSFER_FAILED;
  char id[CORVANE_JOB_ID_SIZE + 1] = {0};
  if (DL_getJobID(&session, id, 0) != 0) {
    DL_closeSession(&session, 0);
    return AP_ERROR_FILE_TRANSFER_FAILED;
  }
  jobId = FromSystemText(id);
  std::unique_ptr<CorvaneTicket> ticket(new CorvaneTicket());
  if (DL_writeFile(&session, local.c_str(), ticket.get(), 0) != 0) {
    ReleaseTicket(ticket, false);
    DL_closeSession(&session, 0);
    return AP_ERROR_FILE_TRANSFER_FAILED;
  }
  int status = 0;
  bool done = WaitForCallTicket(ticket.get(), &status, CallWait(false));
  int result = done && status == 0 ? 0 : AP_ERROR_FILE_TRANSFER_FAILED;
  ReleaseTicket(ticket, false);
  DL_closeSession(&session, 0);
  return result;
}

int CComm_Corvane::DownloadFile(const String& name, const String& localFile, const String& queue,
                                const String& jobName, const String& user) {
  String id;
  return BlockSubmitJobFile(name, LocalPathText(localFile), ToSystemText(jobName),
                            ToSystemText(queue), ToSystemText(user), id);
}

int CComm_Corvane::BlockGetFontList(const String& name, int kind) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CDataSourceUserInfo info;
  int result = CDataMgr::Instance()->GetServerUserInfo(name, info);
  if (result != 0) return result;
  std::size_t devices = info.devices.empty() ? 1 : info.devices.size();
  int32_t fontKind = (kind == 0 || kind == 1 || kind == 2 || kind == 4 || kind == 8 ||
                      kind == 16 || kind == 32)
                         ? kind
                         : 255;
  CorvaneSession session{};
  result = FONT_openSession(t->Connection(), &session, 0);
  if (result != 0) return result;
  std::vector<CFontList> lists;
  for (std::size_t d = 0; d < devices; ++d) {
    CorvaneFont** fonts = nullptr;
    int32_t count = 0;
    if (FONT_getFontList(&session, static_cast<int32_t>(d), fontKind, 0, &fonts, &count, 0) != 0) {
      FONT_closeSession(&session, 0);
      return AP_ERROR_INDEX_OUT_OF_BOUNDS;
    }
    CFontList list;
    for (int32_t i = 0; i < count; ++i) {
      const CorvaneFont* font = fonts ? fonts[i] : nullptr;
      if (!font) continue;
      // Each entry carries its own font's flags and values.
      CFontEntry entry;
      entry.name = entry.name2 = font->name ? font->name : "???";
      entry.text = font->text ? font->text : "???";
      entry.flag1 = (font->flags & 0x1) ? 1 : 0;
      entry.flag2 = (font->flags & 0x2) ? 1 : 0;
      entry.value1 = font->value1;
      entry.value2 = font->value2;
      entry.number1 = font->number1;
      entry.number2 = font->number2;
      list.push_back(entry);
    }
    if (fonts) FONT_freeFontList(session.handle, fonts, count, 0);
    lists.push_back(list);
  }
  int stored = CDataMgr::Instance()->SetDeviceFontLists(name, lists);
  int closed = FONT_closeSession(&session, 0);
  return closed != 0 ? closed : stored;
}

}  // namespace zqn_ap_internal_framework
