// Paper-catalog calls over "paperCatalog" of server.json: "version",
// "checksum", "columns" [{"name", "display": {language: text}}], "ppdKeys",
// "internalColumns", "media" [{"id", "name", "ppd": {key: value},
// "ppdCount", "internal": {name: value}, "row": {column: value}, "inUse"}],
// "families" [{"id", "name", "members"}] and "trays" [{"number", "key",
// "name", "level", "mid"}]; "sysconfig" of server.json for the properties.
#include <unordered_map>

#include "../sim/Family.h"
#include "corvane/cxp10_result.h"
#include "corvane/pcat.h"

using namespace corvanesim;

namespace {
// Hands out a reference into the server's document, so each call reads the catalog as it stands at
// that moment.
const Json& Catalog(const Connection& c) { return c.server->Root()["paperCatalog"]; }

// A medium by its id. The session's calls ask for every medium in turn: the
// positions of the ids are kept per thread for the media list last asked,
// and a position is taken only while its medium still has the id (a test
// may change the fixture meanwhile); anything else is searched for.
const Json* Medium(const Connection& c, int32_t mid) {
  // The address of this list identifies the index below, so it has to be bound by reference; a
  // copy would have a new address and force a rebuild.
  const std::vector<Json>& media = Catalog(c)["media"].Elements();
  thread_local const std::vector<Json>* indexed = nullptr;
  thread_local std::size_t indexedSize = 0;
  thread_local std::unordered_map<long long, std::size_t> positions;
  // Address and size together detect a different, grown or shortened list. An edit in place that
  // keeps the size goes unnoticed here, which is why a hit is compared with the medium's id again
  // below.
  if (indexed != &media || indexedSize != media.size()) {
    positions.clear();
    // emplace keeps the first position of a repeated id, matching the search below, which also
    // returns the first: ids 7, 9, 7 give 7 at 0 and 9 at 1. A medium without an id is filed under
    // -1.
    for (std::size_t i = 0; i < media.size(); ++i) positions.emplace(media[i]["id"].Int(-1), i);
    indexed = &media;
    indexedSize = media.size();
  }
  const auto at = positions.find(mid);
  if (at != positions.end() && at->second < media.size() && media[at->second]["id"].Int(-1) == mid)
    return &media[at->second];
  // Reached for an unknown id or an outdated position. The index is not refreshed here, so asking
  // again for such an id walks the list again.
  for (const Json& m : media)
    if (m["id"].Int(-1) == mid) return &m;
  // Callers turn null into CORVANE_E_NOT_FOUND, which keeps an unknown medium apart from a known
  // one that lacks a value.
  return nullptr;
}

// A column's display name in a language ("zh_CN" falls back to "zh", then
// "en", then the name).
std::string DisplayName(const Json& column, const std::string& language) {
  const Json& d = column["display"];
  // The order of this list is the order of preference. For "de_DE" with only "en" and "zh" texts,
  // the first two tries fail and the "en" text is returned.
  for (const std::string& l : {language, LanguageOf(language), std::string("en")})
    if (const Json* t = d.Find(l)) return t->Str();
  return column["name"].Str();
}

// A medium's value of a column in a language; null when it has none.
const Json* RowValue(const Json& medium, const std::string& language, const std::string& column) {
  // "internal" is no language but selects another map of the medium. Other languages all read the
  // same "row" map, so the language does not change a value.
  if (language == "internal") return medium["internal"].Find(column);
  return medium["row"].Find(column);
}

// Has to branch on "internal" just as RowValue does; otherwise names from one set would be looked
// up in the other map and the cells would come back null.
std::vector<std::string> ColumnNames(const Json& catalog, const std::string& language) {
  if (language == "internal") return Texts(catalog["internalColumns"]);
  std::vector<std::string> out;
  for (const Json& c : catalog["columns"].Elements()) out.push_back(c["name"].Str());
  return out;
}

int32_t* IntArray(const std::vector<int32_t>& numbers) {
  // The spare element keeps the request above zero bytes for an empty list: three numbers ask for
  // 16 bytes, none for 4. The count travels separately, so the spare is not part of the result.
  auto* a = static_cast<int32_t*>(Sim::Get().NewBlock(sizeof(int32_t) * (numbers.size() + 1)));
  for (std::size_t i = 0; i < numbers.size(); ++i) a[i] = numbers[i];
  return a;
}

std::string MidDetail(int32_t mid) { return "mid=" + std::to_string(mid); }
}  // namespace

extern "C" {

int PCAT_getSysConfigProperty(CorvaneConnection* handle, const char* name, char** value,
                              int32_t reserved) {
  Call call("PCAT_getSysConfigProperty", "name=" + Narrow(name));
  // The other get calls keep this order too: a fault is returned before the handle is looked at,
  // and a handle error before the arguments are checked. A null argument on an unusable connection
  // therefore reports the connection's error.
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!name || !value) return call.Done(CORVANE_E_ARGUMENT);
  // An unset property is a success with a null text, unlike the version and checksum calls, which
  // answer CORVANE_E_NO_DATA for a missing key.
  const Json* v = c->server->Root()["sysconfig"].Find(name);
  *value = v ? Sim::Get().NewText(v->Str()) : nullptr;
  return call.Done(0);
}

int PCAT_getVersionString(CorvaneConnection* handle, char** version, int32_t reserved) {
  Call call("PCAT_getVersionString");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!version) return call.Done(CORVANE_E_ARGUMENT);
  // Find tells a missing version from one stored as an empty text; only the missing one is an
  // error, and *version is then left untouched.
  const Json* v = Catalog(*c).Find("version");
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *version = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

int PCAT_getChecksum(CorvaneConnection* handle, int32_t* checksum, int32_t reserved) {
  Call call("PCAT_getChecksum");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!checksum) return call.Done(CORVANE_E_ARGUMENT);
  // A stored checksum of 0 is a valid answer, so absence is decided by the null pointer and not by
  // the number.
  const Json* v = Catalog(*c).Find("checksum");
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *checksum = static_cast<int32_t>(v->Int(0));
  return call.Done(0);
}

int PCAT_getVisibleColumnNames(CorvaneConnection* handle, const char* language, char*** names,
                               char*** displayNames, int32_t* count, int32_t reserved) {
  Call call("PCAT_getVisibleColumnNames", "language=" + Narrow(language));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!language || !names || !displayNames || !count) return call.Done(CORVANE_E_ARGUMENT);
  // Both lists grow together, so entry k of the names and entry k of the display names describe
  // the same column and one count serves both.
  std::vector<std::string> n, d;
  for (const Json& column : Catalog(*c)["columns"].Elements()) {
    n.push_back(column["name"].Str());
    d.push_back(DisplayName(column, language));
  }
  *names = TextArray(n);
  *displayNames = TextArray(d);
  *count = static_cast<int32_t>(n.size());
  return call.Done(0);
}

int PCAT_getMIDs(CorvaneConnection* handle, int32_t** ids, char*** names, int32_t* count,
                 int32_t reserved) {
  Call call("PCAT_getMIDs");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!ids || !names || !count) return call.Done(CORVANE_E_ARGUMENT);
  std::vector<int32_t> i;
  std::vector<std::string> n;
  // Ids and names are gathered in catalog order, so ids[k] belongs to names[k]. Each result is a
  // separate allocation that the caller releases on its own.
  for (const Json& m : Catalog(*c)["media"].Elements()) {
    i.push_back(static_cast<int32_t>(m["id"].Int()));
    n.push_back(m["name"].Str());
  }
  *ids = IntArray(i);
  *names = TextArray(n);
  *count = static_cast<int32_t>(i.size());
  return call.Done(0);
}

int PCAT_getPPDKeys(CorvaneConnection* handle, char*** keys, int32_t* count, int32_t reserved) {
  Call call("PCAT_getPPDKeys");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!keys || !count) return call.Done(CORVANE_E_ARGUMENT);
  // PCAT_getPPDValues walks this same list, so the order returned here is what lets a caller match
  // a value to its key.
  std::vector<std::string> k = Texts(Catalog(*c)["ppdKeys"]);
  *keys = TextArray(k);
  *count = static_cast<int32_t>(k.size());
  return call.Done(0);
}

int PCAT_getPPDValues(CorvaneConnection* handle, int32_t mid, char*** values, int32_t* count,
                      int32_t reserved) {
  Call call("PCAT_getPPDValues", MidDetail(mid));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  // The incoming count is only checked for being negative; it does not limit the result. A caller
  // passing 3 while the catalog has 5 keys gets 5 values and *count set to 5, unless "ppdCount"
  // says otherwise.
  if (!values || !count || *count < 0) return call.Done(CORVANE_E_ARGUMENT);
  const Json* m = Medium(*c, mid);
  if (!m) return call.Done(CORVANE_E_NOT_FOUND);
  // Tested after the lookup, so an unknown id is reported as not found. A medium without "inUse"
  // counts as free, and a refused call leaves both outputs as they were.
  if ((*m)["inUse"].Bool(false)) return call.Done(CORVANE_E_MEDIUM_IN_USE);
  std::vector<std::string> v;
  // A key the medium lacks still adds an entry, so value k stays with key k. The resize below cuts
  // from the end or appends empty texts: with 3 keys, a "ppdCount" of 2 keeps the first two and 5
  // adds two empty ones.
  for (const std::string& key : Texts(Catalog(*c)["ppdKeys"])) v.push_back((*m)["ppd"][key].Str());
  // "ppdCount" answers fewer (or more) values than there are keys.
  if (m->Has("ppdCount")) v.resize(static_cast<std::size_t>((*m)["ppdCount"].Int(0)));
  *values = TextArray(v);
  *count = static_cast<int32_t>(v.size());
  return call.Done(0);
}

int PCAT_getInternalValueForMID(CorvaneConnection* handle, int32_t mid, const char* name,
                                char** text, int32_t reserved) {
  Call call("PCAT_getInternalValueForMID", MidDetail(mid) + " name=" + Narrow(name));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!name || !text) return call.Done(CORVANE_E_ARGUMENT);
  const Json* m = Medium(*c, mid);
  if (!m) return call.Done(CORVANE_E_NOT_FOUND);
  // Two failures are kept apart: CORVANE_E_NOT_FOUND for an unknown medium, CORVANE_E_NO_DATA for
  // a medium without this internal value.
  const Json* v = (*m)["internal"].Find(name);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

int PCAT_getRowForMID(CorvaneConnection* handle, int32_t mid, const char* language,
                      char** columns, char*** values, int32_t* count, int32_t reserved) {
  Call call("PCAT_getRowForMID", MidDetail(mid) + " language=" + Narrow(language));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  // A null column array is accepted only with a count of 0.
  if (!language || !values || !count || *count < 0 || (*count > 0 && !columns))
    return call.Done(CORVANE_E_ARGUMENT);
  const Json* m = Medium(*c, mid);
  if (!m) return call.Done(CORVANE_E_NOT_FOUND);
  std::size_t n = static_cast<std::size_t>(*count);
  // At least one slot is requested, so a call for no columns still asks for a block of nonzero
  // size.
  auto* out = static_cast<char**>(Sim::Get().NewBlock(sizeof(char*) * (n ? n : 1)));
  // Slots are written only for a named column with a value; the rest depend on the block starting
  // out zeroed. Columns "A", null, "B" on a row with only "A" give a text and two nulls, and
  // *count stays 3.
  for (std::size_t i = 0; i < n; ++i)
    if (columns[i])
      if (const Json* v = RowValue(*m, language, columns[i])) out[i] = Sim::Get().NewText(v->Str());
  *values = out;
  return call.Done(0);
}

int PCAT_getAllTrayInfo(CorvaneConnection* handle, const char* language, CorvaneTray*** trays,
                        int32_t* count, int32_t reserved) {
  Call call("PCAT_getAllTrayInfo", "language=" + Narrow(language));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!trays || !count) return call.Done(CORVANE_E_ARGUMENT);
  const Json& list = Catalog(*c)["trays"];
  // The pointer array, the tray records and their texts all come from one arena, so a single
  // release frees the lot. The language only goes into the call's detail; tray names are not
  // translated.
  auto arena = std::make_unique<Arena>();
  CorvaneTray** array = arena->New<CorvaneTray*>(list.Size());
  for (std::size_t i = 0; i < list.Size(); ++i) {
    const Json& t = list[i];
    // The skipped entry still takes its position and is counted: three entries with the second
    // null give a count of 3, so callers must test each pointer.
    if (t.IsNull()) continue;  // a null entry stays null
    CorvaneTray* tray = arena->New<CorvaneTray>();
    tray->number = static_cast<int32_t>(t["number"].Int());
    tray->ppdKey = arena->Text(t["key"].Str());
    tray->name = arena->Text(t["name"].Str());
    // A missing level or medium id becomes -1, which keeps it distinct from a stored 0.
    tray->level = static_cast<int32_t>(t["level"].Int(-1));
    tray->loadedMid = static_cast<int32_t>(t["mid"].Int(-1));
    array[i] = tray;
  }
  // Registers the arena under the array's address, the key PCAT_freeTrayInfo releases by. The
  // arena is moved away here, so everything it has to hold must be allocated before this line.
  Sim::Get().TrackRecord(array, Kind::TrayInfo, std::move(arena));
  *trays = array;
  *count = static_cast<int32_t>(list.Size());
  return call.Done(0);
}

int PCAT_freeTrayInfo(CorvaneTray** trays, int32_t count) {
  if (!trays) return CORVANE_E_ARGUMENT;
  // The count is not used: the address and the kind identify the record, and a refused release is
  // answered with CORVANE_E_ARGUMENT.
  return Sim::Get().Release(trays, Kind::TrayInfo) ? 0 : CORVANE_E_ARGUMENT;
}

int PCAT_getFMIDs(CorvaneConnection* handle, int32_t** ids, char*** names,
                  CorvaneFamilyAttributes** members, int32_t* count, int32_t reserved) {
  Call call("PCAT_getFMIDs");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!ids || !names || !members || !count) return call.Done(CORVANE_E_ARGUMENT);
  const Json& families = Catalog(*c)["families"];
  std::vector<int32_t> i;
  std::vector<std::string> n;
  auto arena = std::make_unique<Arena>();
  // One array holds the records of all families, in the order of the ids and names. Only this part
  // lives in the arena; ids and names are allocated separately and released by the caller.
  CorvaneFamilyAttributes* attributes = arena->New<CorvaneFamilyAttributes>(families.Size());
  for (std::size_t k = 0; k < families.Size(); ++k) {
    const Json& f = families[k];
    i.push_back(static_cast<int32_t>(f["id"].Int()));
    n.push_back(f["name"].Str());
    const Json& m = f["members"];
    // Each family gets its own member array of medium ids, sized by its list; an empty family
    // keeps a count of 0.
    attributes[k].members = arena->New<int32_t>(m.Size());
    for (std::size_t j = 0; j < m.Size(); ++j) attributes[k].members[j] = static_cast<int32_t>(m[j].Int());
    attributes[k].count = static_cast<int32_t>(m.Size());
  }
  Sim::Get().TrackRecord(attributes, Kind::FamilyAttributes, std::move(arena));
  *ids = IntArray(i);
  *names = TextArray(n);
  *members = attributes;
  *count = static_cast<int32_t>(i.size());
  return call.Done(0);
}

int PCAT_freeFamilyAttributes(CorvaneFamilyAttributes* members, int32_t count) {
  if (!members) return CORVANE_E_ARGUMENT;
  // Frees the member arrays along with the records, since they share the arena; the ids and names
  // of the same call are not touched.
  return Sim::Get().Release(members, Kind::FamilyAttributes) ? 0 : CORVANE_E_ARGUMENT;
}

int PCAT_getPCDataBase(CorvaneConnection* handle, const char* language, int32_t** ids,
                       int32_t** auxiliary, char*** columns, CorvaneCatalogRow** rows,
                       int32_t* rowCount, int32_t* columnCount, int32_t reserved) {
  Call call("PCAT_getPCDataBase", "language=" + Narrow(language));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  // The auxiliary pointer is the one output missing from this test, because it is optional and
  // checked where it is filled.
  if (!language || !ids || !columns || !rows || !rowCount || !columnCount)
    return call.Done(CORVANE_E_ARGUMENT);
  const Json& catalog = Catalog(*c);
  // These names fix the width of every row and the order of its cells, and the same list is handed
  // out as *columns, so cell k always belongs to column k.
  std::vector<std::string> names = ColumnNames(catalog, language);
  const Json& media = catalog["media"];
  std::vector<int32_t> i;
  auto arena = std::make_unique<Arena>();
  CorvaneCatalogRow* table = arena->New<CorvaneCatalogRow>(media.Size());
  for (std::size_t r = 0; r < media.Size(); ++r) {
    const Json& m = media[r];
    i.push_back(static_cast<int32_t>(m["id"].Int()));
    table[r].values = arena->New<char*>(names.size());
    // A cell without a value is not written and keeps what the arena put there. Two media and
    // three columns make two rows of three pointers, with table[1].values[2] for the second
    // medium's third column.
    for (std::size_t k = 0; k < names.size(); ++k)
      if (const Json* v = RowValue(m, language, names[k])) table[r].values[k] = arena->Text(v->Str());
  }
  Sim::Get().TrackRecord(table, Kind::Rows, std::move(arena));
  *ids = IntArray(i);
  // When asked for, the auxiliary array holds one zero per medium, so it has the same length as
  // the ids.
  if (auxiliary) *auxiliary = IntArray(std::vector<int32_t>(i.size(), 0));
  *columns = TextArray(names);
  *rows = table;
  *rowCount = static_cast<int32_t>(i.size());
  *columnCount = static_cast<int32_t>(names.size());
  return call.Done(0);
}

int PCAT_freeRows(CorvaneCatalogRow* rows, int32_t count) {
  if (!rows) return CORVANE_E_ARGUMENT;
  // Releases the row table with its cells and texts; ids, auxiliary array and column names are
  // outside the arena and remain with the caller.
  return Sim::Get().Release(rows, Kind::Rows) ? 0 : CORVANE_E_ARGUMENT;
}

}  // extern "C"
