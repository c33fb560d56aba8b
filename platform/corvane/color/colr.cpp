// Colour sets of a device by category ("colour" of server.json and of a
// device: "properties" -> category -> key -> text or list), profile ids of
// profile descriptions ("profiles"), device-link profiles ("deviceLinks"),
// settings bundles ("bundles") and data sets ("dataSets", deleted ones gone
// for the session).
#include "../sim/Family.h"
#include "corvane/zqn_color.h"

using namespace corvanesim;

namespace {
Session* ColourSession(Call& call, CorvaneSession* session) {
  return call.Sess(session, SessionKind::Colour);
}

const Json& Colour(Session& s) { return ServerOf(&s)->Root()["colour"]; }

// A property of the session's category: the device's, else the server's.
const Json* Property(Session& s, const std::string& key) {
  auto server = ServerOf(&s);
  if (const Json* v = server->Device(s.device)["colour"]["properties"][s.category].Find(key)) return v;
  return Colour(s)["properties"][s.category].Find(key);
}

int ListCall(const char* name, CorvaneSession* session, const char* key, char*** texts,
             int32_t* count) {
  Call call(name, "key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = ColourSession(call, session);
  if (!s) return call.Error();
  if (!key || !texts || !count) return call.Done(CORVANE_E_ARGUMENT);
  const Json* v = Property(*s, key);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  std::vector<std::string> list = v->IsArray() ? Texts(*v) : std::vector<std::string>{v->Str()};
  *texts = TextArray(list);
  *count = static_cast<int32_t>(list.size());
  return call.Done(0);
}
}  // namespace

extern "C" {

int COLR_openSession(CorvaneConnection* handle, const char* device, const char* category,
                     const char* user, const char* locale, const char* identity,
                     const char* credential, CorvaneSession* session, int32_t reserved) {
  Call call("COLR_openSession", "device=" + Narrow(device) + " category=" + Narrow(category) +
                                    " user=" + Narrow(user));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!device || !category || !user || !session) return call.Done(CORVANE_E_ARGUMENT);
  int index = -1;
  for (int i = 0; i < c->server->DeviceCount(); ++i) {
    const Json& d = c->server->Device(i);
    if (d["name"].Str() == device || d["prettyName"].Str() == device) index = i;
  }
  if (index < 0) return call.Done(CORVANE_E_ARGUMENT);
  std::string u = user;
  if (u == "ADMIN") {
    // The administrator presents the connection's identity texts.
    const CorvaneConnection* r = c->record;
    if (!r || Narrow(identity) != Narrow(r->identity) || Narrow(credential) != Narrow(r->credential))
      return call.Done(CORVANE_E_LOGIN);
  } else {
    const Json& users = c->server->Root()["colour"]["users"];
    if (users.IsObject()) {
      const Json* password = users.Find(u);
      if (!password || password->Str() != Narrow(identity)) return call.Done(CORVANE_E_LOGIN);
    }
  }
  session->handle = Sim::Get().OpenSession(SessionKind::Colour, c->id, index);
  Session* s = Sim::Get().FindSession(session->handle);
  s->category = category;
  s->locale = Narrow(locale);
  s->name = u;
  return call.Done(0);
}

int COLR_closeSession(CorvaneSession* session, int32_t reserved) {
  Call call("COLR_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::Colour);
}

int COLR_getProperty(CorvaneSession* session, const char* key, char** text, int32_t reserved) {
  Call call("COLR_getProperty", "key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = ColourSession(call, session);
  if (!s) return call.Error();
  if (!key || !text) return call.Done(CORVANE_E_ARGUMENT);
  const Json* v = Property(*s, key);
  if (!v || v->IsArray() || v->IsObject()) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

int COLR_getProperties(CorvaneSession* session, const char* key, char*** texts, int32_t* count,
                       int32_t reserved) {
  return ListCall("COLR_getProperties", session, key, texts, count);
}

int COLR_getList(CorvaneSession* session, const char* key, char*** texts, int32_t* count,
                 int32_t reserved) {
  return ListCall("COLR_getList", session, key, texts, count);
}

int COLR_getBundleSourceEntries(CorvaneSession* session, const char* bundle, const char* section,
                                const char* name, char*** texts, int32_t* count,
                                int32_t reserved) {
  Call call("COLR_getBundleSourceEntries", "section=" + Narrow(section) + " name=" + Narrow(name));
  if (call.Fault()) return call.Fault();
  Session* s = ColourSession(call, session);
  if (!s) return call.Error();
  if (!bundle || !section || !name || !texts || !count) return call.Done(CORVANE_E_ARGUMENT);
  const Json* v = Colour(*s)["bundles"][bundle][section].Find(name);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  std::vector<std::string> list = Texts(*v);
  *texts = TextArray(list);
  *count = static_cast<int32_t>(list.size());
  return call.Done(0);
}

int ICCM_mapDescriptionToProfile(CorvaneSession* session, const char* description, char** id,
                                 int32_t reserved) {
  Call call("ICCM_mapDescriptionToProfile", "description=" + Narrow(description));
  if (call.Fault()) return call.Fault();
  Session* s = ColourSession(call, session);
  if (!s) return call.Error();
  if (!description || !id) return call.Done(CORVANE_E_ARGUMENT);
  const Json* v = Colour(*s)["profiles"].Find(description);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *id = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

int ICCM_doesDeviceLinkProfileExist(CorvaneSession* session, const char* source,
                                    const char* output, int32_t limit, char** name,
                                    int32_t reserved) {
  Call call("ICCM_doesDeviceLinkProfileExist");
  if (call.Fault()) return call.Fault();
  Session* s = ColourSession(call, session);
  if (!s) return call.Error();
  if (!source || !output || !name) return call.Done(CORVANE_E_ARGUMENT);
  for (const Json& link : Colour(*s)["deviceLinks"].Elements())
    if (link["source"].Str() == source && link["output"].Str() == output) {
      *name = Sim::Get().NewText(link["name"].Str());
      return call.Done(0);
    }
  return call.Done(CORVANE_E_NO_DATA);
}

int DSET_load(CorvaneSession* session, const char* key, char** data, int32_t reserved) {
  Call call("DSET_load", "key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = ColourSession(call, session);
  if (!s) return call.Error();
  if (!key || !data) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  const Json* v = Colour(*s)["dataSets"].Find(key);
  if (!v || server->State()["deletedDataSets"].Has(key)) return call.Done(CORVANE_E_NO_DATA);
  *data = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

int DSET_delete(CorvaneSession* session, const char* key, int32_t reserved) {
  Call call("DSET_delete", "key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = ColourSession(call, session);
  if (!s) return call.Error();
  if (!key) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  if (!Colour(*s)["dataSets"].Has(key) || server->State()["deletedDataSets"].Has(key))
    return call.Done(CORVANE_E_NOT_FOUND);
  Json* deleted = server->State().FindMutable("deletedDataSets");
  if (!deleted) deleted = &server->State().Set("deletedDataSets", Json::MakeObject());
  deleted->Set(key, Json::MakeBool(true));
  return call.Done(0);
}

}  // extern "C"
