// Logical printers (the server's queues) of the fixture's "logicalPrinters":
// sessions, names, attribute records and single attributes. A printer whose
// "LP Hidden" attribute is "yes" shows once the session enables hidden ones.
#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
struct Attribute {
  const Json* key;  // null: an entry without a name
  const Json* value;
  bool marked;
};

// The attributes of one printer: an object (name -> text, or {"value",
// "marked"}) or an array of {"key", "value", "marked"}.
std::vector<Attribute> AttributesOf(const Json& printer, std::vector<Json>& names) {
  std::vector<Attribute> out;
  names.reserve(printer.Size());
  if (printer.IsObject()) {
    for (const auto& m : printer.Members()) {
      names.push_back(Json::MakeString(m.first));
      const Json& v = m.second;
      out.push_back({&names.back(), v.IsObject() ? &v["value"] : &v, v["marked"].Bool()});
    }
  } else {
    for (const Json& e : printer.Elements()) out.push_back({&e["key"], &e["value"], e["marked"].Bool()});
  }
  return out;
}

// A printer's attribute record (freeCorvaneAttributes).
CorvaneKeyList* NewPrinterList(const Json& printer) {
  std::vector<Json> names;
  std::vector<Attribute> entries = AttributesOf(printer, names);
  auto arena = std::make_unique<Arena>();
  CorvaneKeyList* list = arena->New<CorvaneKeyList>();
  std::size_t n = entries.size();
  list->names = arena->New<char*>(n);
  list->values = arena->New<char*>(n);
  list->flags = arena->New<unsigned char>(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries[i].key->IsNull()) list->names[i] = arena->Text(entries[i].key->Str());
    if (!entries[i].value->IsNull()) list->values[i] = arena->Text(entries[i].value->Str());
    list->flags[i] = entries[i].marked ? 1 : 0;
  }
  list->count = static_cast<int32_t>(n);
  Sim::Get().TrackRecord(list, Kind::Attributes, std::move(arena));
  return list;
}

// One attribute's value text, or null.
const Json* ValueOf(const Json& printer, const std::string& key) {
  std::vector<Json> names;
  std::vector<Attribute> entries = AttributesOf(printer, names);
  for (const Attribute& a : entries)
    if (!a.key->IsNull() && a.key->Str() == key) return a.value->IsNull() ? nullptr : a.value;
  return nullptr;
}

// The printers the session lists, in the fixture's order.
std::vector<std::pair<std::string, const Json*>> Printers(const Session& s) {
  std::vector<std::pair<std::string, const Json*>> out;
  for (const auto& m : ServerOf(&s)->Root()["logicalPrinters"].Members()) {
    const Json* hidden = ValueOf(m.second, "LP Hidden");
    if (hidden && hidden->Str() == "yes" && s.cursor != 1) continue;
    out.emplace_back(m.first, &m.second);
  }
  return out;
}
}  // namespace

extern "C" {

int LP_openSession(CorvaneConnection* handle, CorvaneSession* session, CorvaneTicket* ticket,
                   int32_t reserved) {
  Call call("LP_openSession");
  return OpenSessionCall(call, handle, session, ticket, SessionKind::LogicalPrinter);
}

int LP_closeSession(CorvaneSession* session, CorvaneTicket* ticket) {
  Call call("LP_closeSession");
  return CloseSessionCall(call, session, ticket, SessionKind::LogicalPrinter);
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
  for (const auto& p : Printers(*s)) list.push_back(p.first);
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
  auto printers = Printers(*s);
  Sim& sim = Sim::Get();
  auto** array = static_cast<CorvaneKeyList**>(
      sim.NewBlock(sizeof(CorvaneKeyList*) * (printers.size() ? printers.size() : 1)));
  std::vector<std::string> list;
  for (std::size_t i = 0; i < printers.size(); ++i) {
    array[i] = NewPrinterList(*printers[i].second);
    list.push_back(printers[i].first);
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
  const Json* fixture = ServerOf(s)->Root()["logicalPrinters"].Find(printer);
  if (!fixture) return call.Done(CORVANE_E_NOT_FOUND);
  *attributes = NewPrinterList(*fixture);
  return call.Done(0);
}

int LP_getAttribute(CorvaneSession* session, const char* printer, const char* key, char** text,
                    int32_t reserved) {
  Call call("LP_getAttribute", "printer=" + Narrow(printer) + " key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::LogicalPrinter);
  if (!s) return call.Error();
  if (!printer || !key || !text) return call.Done(CORVANE_E_ARGUMENT);
  const Json* fixture = ServerOf(s)->Root()["logicalPrinters"].Find(printer);
  if (!fixture) return call.Done(CORVANE_E_NOT_FOUND);
  const Json* v = ValueOf(*fixture, key);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

}  // extern "C"
