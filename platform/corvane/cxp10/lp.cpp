// Logical-printer sessions and attributes of the fixture's "logicalPrinters".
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

int LP_getAttributes(CorvaneSession* session, const char* printer, CorvaneKeyList** attributes,
                     int32_t reserved) {
  Call call("LP_getAttributes", "printer=" + Narrow(printer));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::LogicalPrinter);
  if (!s) return call.Error();
  if (!printer || !attributes) return call.Done(CORVANE_E_ARGUMENT);
  const Json* fixture = ServerOf(s)->Root()["logicalPrinters"].Find(printer);
  if (!fixture) return call.Done(CORVANE_E_NOT_FOUND);
  std::vector<Json> names;
  std::vector<Attribute> entries = AttributesOf(*fixture, names);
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
  *attributes = list;
  return call.Done(0);
}

}  // extern "C"
