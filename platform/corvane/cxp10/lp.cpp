// Logical printers (the server's queues): sessions, names, attribute records
// and single attributes. Hidden printers show once the session enables them.
#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
// The printers the session lists, in the fixture's order.
std::vector<const Json*> Printers(const Session& s) {
  std::vector<const Json*> out;
  for (const Json& p : ServerOf(&s)->Section("logicalPrinters").Elements())
    if (!p["hidden"].Bool(false) || s.cursor == 1) out.push_back(&p);
  return out;
}

// A printer's attributes; those it lists under "selected" carry flag 1.
CorvaneKeyList* AttributesOf(const Json& printer) {
  std::vector<Attr> entries = AttrsOf(printer["attributes"]);
  for (Attr& a : entries)
    for (const Json& sel : printer["selected"].Elements())
      if (sel.Str() == a.name) a.flag = 1;
  return NewAttributes(entries);
}

const Json* FindPrinter(const Session& s, const std::string& name) {
  for (const Json* p : Printers(s))
    if ((*p)["name"].Str() == name) return p;
  return nullptr;
}
}  // namespace

extern "C" {

int LP_openSession(CorvaneConnection* handle, CorvaneSession* session, int32_t reserved) {
  Call call("LP_openSession");
  return OpenSessionCall(call, handle, session, nullptr, SessionKind::LogicalPrinter);
}

int LP_closeSession(CorvaneSession* session, int32_t reserved) {
  Call call("LP_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::LogicalPrinter);
}

int LP_enableHiddenLogicalPrinters(CorvaneSession* session, int32_t reserved) {
  Call call("LP_enableHiddenLogicalPrinters");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::LogicalPrinter);
  if (!s) return call.Error();
  s->cursor = 1;
  return call.Done(0);
}

int LP_getNumLogicalPrinters(CorvaneSession* session, int32_t* count, int32_t reserved) {
  Call call("LP_getNumLogicalPrinters");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::LogicalPrinter);
  if (!s) return call.Error();
  if (!count) return call.Done(CORVANE_E_ARGUMENT);
  *count = static_cast<int32_t>(Printers(*s).size());
  return call.Done(0);
}

int LP_getLogicalPrinterNameList(CorvaneSession* session, char*** names, int32_t* count,
                                 int32_t reserved) {
  Call call("LP_getLogicalPrinterNameList");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::LogicalPrinter);
  if (!s) return call.Error();
  if (!names || !count) return call.Done(CORVANE_E_ARGUMENT);
  std::vector<std::string> list;
  for (const Json* p : Printers(*s)) list.push_back((*p)["name"].Str());
  *names = TextArray(list);
  *count = static_cast<int32_t>(list.size());
  return call.Done(0);
}

int LP_getLogicalPrinterAttributesList(CorvaneSession* session, CorvaneKeyList*** lists,
                                       char*** names, int32_t* count, int32_t reserved) {
  Call call("LP_getLogicalPrinterAttributesList");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::LogicalPrinter);
  if (!s) return call.Error();
  if (!lists || !count) return call.Done(CORVANE_E_ARGUMENT);
  std::vector<const Json*> printers = Printers(*s);
  Sim& sim = Sim::Get();
  auto** array = static_cast<CorvaneKeyList**>(
      sim.NewBlock(sizeof(CorvaneKeyList*) * (printers.size() ? printers.size() : 1)));
  std::vector<std::string> list;
  for (std::size_t i = 0; i < printers.size(); ++i) {
    array[i] = AttributesOf(*printers[i]);
    list.push_back((*printers[i])["name"].Str());
  }
  *lists = array;
  if (names) *names = TextArray(list);
  *count = static_cast<int32_t>(printers.size());
  return call.Done(0);
}

int LP_getAttributes(CorvaneSession* session, const char* printer, CorvaneKeyList** attributes,
                     int32_t reserved) {
  Call call("LP_getAttributes", "printer=" + Narrow(printer));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::LogicalPrinter);
  if (!s) return call.Error();
  if (!printer || !attributes) return call.Done(CORVANE_E_ARGUMENT);
  const Json* p = FindPrinter(*s, printer);
  if (!p) return call.Done(CORVANE_E_NOT_FOUND);
  *attributes = AttributesOf(*p);
  return call.Done(0);
}

int LP_getAttribute(CorvaneSession* session, const char* printer, const char* key, char** text,
                    int32_t reserved) {
  Call call("LP_getAttribute", "printer=" + Narrow(printer) + " key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::LogicalPrinter);
  if (!s) return call.Error();
  if (!printer || !key || !text) return call.Done(CORVANE_E_ARGUMENT);
  const Json* p = FindPrinter(*s, printer);
  if (!p) return call.Done(CORVANE_E_NOT_FOUND);
  const Json* v = (*p)["attributes"].Find(key);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

}  // extern "C"
