// The server's logical printers (print queues, the hidden ones included) and
// the attributes of one queue.
#include "corvane/cxp10.h"
#include "framework/LogicalPrinter.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

int CComm_Corvane::GetLogicalPrinters(const String& name, LogicalPrinterList* printers,
                                      const String& queue, bool mergeSelected) {
  if (!printers) return AP_ERROR_NULL_PARAMETER;
  TicketUse t = UseTicket(name);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->GetTransferHandle();
  if (!handle) handle = t->Connection();
  if (!handle) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneSession session{};
  if (LP_openSession(handle, &session, nullptr, 0) != 0) return AP_ERROR_LOGICAL_PRINTER_SESSION;
  auto add = [&](const String& printer, const CorvaneKeyList* attributes) {
    if (!queue.empty() && printer != queue) return false;
    std::unique_ptr<CLogicalPrinter> record(new CLogicalPrinter(printer, 0, false));
    record->LoadAttributes(attributes, mergeSelected);
    printers->push_back(std::move(record));
    return !queue.empty();  // the named queue ends the walk
  };
  int result = AP_OK;
  CorvaneKeyList** lists = nullptr;
  char** names = nullptr;
  int32_t count = 0;
  if (LP_enableHiddenLogicalPrinters(&session, 0) == 0 &&
      LP_getLogicalPrinterAttributesList(&session, &lists, &names, &count, 0) == 0) {
    bool done = false;
    for (int32_t i = 0; i < count; ++i) {
      if (!done && names && names[i]) done = add(FromSystemText(names[i]), lists ? lists[i] : nullptr);
      if (lists && lists[i]) freeCorvaneAttributes(lists[i]);
    }
    corvane_free(lists);
    if (names) freeStringList(names, count);
  } else {
    if (lists) {
      for (int32_t i = 0; i < count; ++i)
        if (lists[i]) freeCorvaneAttributes(lists[i]);
      corvane_free(lists);
    }
    if (names) freeStringList(names, count);
    names = nullptr;
    count = 0;
    if (LP_getLogicalPrinterNameList(&session, &names, &count, 0) != 0) {
      result = AP_ERROR_CLIENT_EXCEPTION;
    } else {
      for (int32_t i = 0; i < count; ++i) {
        if (!names || !names[i]) continue;
        CorvaneKeyList* attributes = nullptr;
        if (LP_getAttributes(&session, names[i], &attributes, 0) != 0) {
          if (attributes) freeCorvaneAttributes(attributes);
          result = AP_ERROR_CLIENT_EXCEPTION;
          break;
        }
        bool done = add(FromSystemText(names[i]), attributes);
        if (attributes) freeCorvaneAttributes(attributes);
        if (done) break;
      }
      if (names) freeStringList(names, count);
    }
  }
  LP_closeSession(&session, 0);
  return result;
}

int CComm_Corvane::BlockGetQueueAttributes(const String& name, const String& queue,
                                           StringPairList& all, StringPairList& marked) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneSession session{};
  int result = LP_openSession(t->Connection(), &session, nullptr, 0);
  if (result != 0) return result;
  std::string printer = ToSystemText(queue);
  CorvaneKeyList* attributes = nullptr;
  int read = LP_getAttributes(&session, printer.c_str(), &attributes, 0);
  if (read == 0 && attributes) {
    const wxMBConv& converter = t->ServerConverter();
    for (int32_t i = 0; i < attributes->count; ++i) {
      StringPair pair(StringFromServerText(attributes->names ? attributes->names[i] : nullptr, converter),
                      StringFromServerText(attributes->values ? attributes->values[i] : nullptr,
                                           converter));
      all.push_back(pair);
      if (attributes->flags && attributes->flags[i]) marked.push_back(pair);
    }
  }
  if (attributes) freeCorvaneAttributes(attributes);
  int closed = LP_closeSession(&session, 0);
  // A failed read is the request's result, not the close's.
  return read != 0 ? read : closed;
}

}  // namespace zqn_ap_internal_framework
