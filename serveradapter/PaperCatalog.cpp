// Blocking requests on the server's paper catalog: version, checksum and
// properties, media with their printer-description values and rows, trays,
// families with their members (row by row or from the catalog database), and
// the id, key and column lists.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "corvane/cxp10.h"
#include "corvane/pcat.h"
#include "corvane/zqnm.h"
#include "framework/ResultCodes.h"
#include "platform/os/UILanguage.h"
#include <wx/intl.h>
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
// ReadFamilies asks for these columns by position and uses the literal 6 for their number, so
// adding or removing a name means changing that number as well.
const char* const kInternalColumns[] = {"Publish",        "SizeName",       "MediaSetCount",
                                        "FeedDirection", "MediaColorName", "Dimension"};

// Texts of the catalog library: each and the array with corvane_free.
struct TextArray {
  // The library writes through the addresses of these two members. Some calls expect count to be
  // preset with the number of texts wanted; as long as texts is null, that preset count frees
  // nothing.
  char** texts = nullptr;
  int32_t count = 0;
  TextArray() = default;
  // Copying is ruled out, since two objects would free the same texts.
  TextArray(const TextArray&) = delete;
  TextArray& operator=(const TextArray&) = delete;
  ~TextArray() { Free(); }
  void Free() {
    for (int32_t i = 0; texts && i < count; ++i) corvane_free(texts[i]);
    corvane_free(texts);
    texts = nullptr;
    count = 0;
  }
  // Gives null for an index outside the array and for an array that was not delivered, so loops
  // may run to the count of a parallel array.
  const char* At(int32_t i) const { return texts && i >= 0 && i < count ? texts[i] : nullptr; }
};

// The tray table of one request, read in the constructor and freed in the destructor. A failed
// read leaves it empty; callers that care look at result.
struct Trays {
  CorvaneTray** trays = nullptr;
  int32_t count = 0;
  int result = -1;
  Trays(CorvaneConnection* handle, const std::string& language) {
    result = PCAT_getAllTrayInfo(handle, language.c_str(), &trays, &count, 0);
    if (result != 0) count = 0;
  }
  ~Trays() {
    if (trays) PCAT_freeTrayInfo(trays, count);
  }
  // An empty table counts as unusable too, which makes BlockGetFullPCData fall back to the TrayNo
  // column.
  bool Usable() const { return result == 0 && count > 0 && trays; }
  bool Holds(int32_t mid) const {
    for (int32_t i = 0; Usable() && i < count; ++i)
      if (trays[i] && trays[i]->loadedMid == mid) return true;
    return false;
  }
  // The numbers of the trays that hold the medium, in table order: with medium 12 in trays 1 and 4
  // the text is "1,4". A medium in no tray gives an empty text.
  String NumberList(int32_t mid) const {
    String list;
    for (int32_t i = 0; Usable() && i < count; ++i) {
      if (!trays[i] || trays[i]->loadedMid != mid) continue;
      if (!list.empty()) list += ",";
      list += IntToString(trays[i]->number);
    }
    return list;
  }
};

// Reads one untranslated column of a medium. ok demands a text as well as code 0, so code can be 0
// while ok is false; callers must not take an empty return value for a failure.
std::string Internal(CorvaneConnection* handle, int32_t mid, const char* name, bool& ok,
                     int* code = nullptr) {
  char* text = nullptr;
  int result = PCAT_getInternalValueForMID(handle, mid, name, &text, 0);
  if (code) *code = result;
  ok = result == 0 && text;
  std::string value = text ? text : "";
  corvane_free(text);
  return value;
}

// The leading integer of a text (optional sign, decimal digits; 0 without).
long LeadingInteger(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// The canonical name of the user interface's language (de_DE), or empty.
String CurrentLocaleName() { return String(qvos::UILanguageCanonicalName()); }

// Map keys are ids in decimal text. A key that does not parse as a number gives 0.
int32_t ToMid(const String& key) {
  long value = 0;
  return key.ToLong(&value, 10) ? static_cast<int32_t>(value) : 0;
}

std::vector<std::string> NarrowNames(const StringPairList& columns) {
  std::vector<std::string> names;
  for (const StringPair& c : columns) names.push_back(c.key.ToStdString());
  return names;
}

// The entry is in the map once; a second insert under the key gives the
// entry that is there.
PCMediaEntry* Insert(PCMediaMap& map, const String& key, const String& name) {
  // An existing entry is returned as it stands and keeps its old name. A key with a null pointer
  // gets a new entry, which the map's owner has to release.
  auto it = map.find(key);
  if (it != map.end() && it->second) return it->second;
  auto* entry = new PCMediaEntry();
  entry->name = name;
  map[key] = entry;
  return entry;
}
}  // namespace

// The custom page size of a medium from its dimension and feed direction:
// LEF exchanges width and height.
String CComm_Corvane::CustomPageSize(const std::string& dimension, const std::string& feed) {
  String d = LocalizeDecimalPoint(FromUtf8(dimension.c_str()));
  // Only LEF needs the exchange; other directions return the dimension with just its decimal point
  // adapted.
  if (feed != "LEF") return d;
  float width = 0, height = 0;
  // sscanf follows the C locale, hence the adapted text is parsed and not the raw one. "8.5 11"
  // with LEF becomes "11.000000 8.500000" where the locale uses a point. A text without two
  // numbers gives an empty size.
  std::string text = ToSystemText(d);
  if (std::sscanf(text.c_str(), "%f %f", &width, &height) != 2) return String();
  // Large enough for two floats in fixed notation: each needs at most 47 characters including sign
  // and decimals.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%f %f", height, width);
  return FromSystemText(buffer);
}

// A name without a ticket falls back to "en". The result is also passed through the mapping for
// Chinese locales, so catalog calls should use this and not the ticket's language directly.
String CComm_Corvane::CatalogLanguage(const String& name) {
  TicketRef t = FindTicket(name);
  String language = t ? t->Language() : String("en");
  return MapChineseLocale(language);
}

// ---------------------------------------------------------------------------
// Version, checksum, property

int CComm_Corvane::GetPaperCatalogVersionString(const String& name, String& version) {
  // Cleared first, because the request answers AP_OK without a connection and the caller then sees
  // an empty version.
  version.clear();
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_OK;
  char* text = nullptr;
  int result = PCAT_getVersionString(t->Connection(), &text, 0);
  if (text) version = FromSystemText(text);
  corvane_free(text);
  return result;
}

int CComm_Corvane::GetPaperCatalogChecksum(const String& name, int32_t& checksum) {
  TicketUse t = UseTicket(name);
  // AP_OK without a connection leaves checksum untouched, so the caller has to preset it to notice
  // that nothing was read.
  if (!t || !t->Connection()) return AP_OK;
  return PCAT_getChecksum(t->Connection(), &checksum, 0);
}

int CComm_Corvane::GetPaperCatalogChecksum(const String& name, String& checksum) {
  // The preset -1 marks "nothing read". If it is still there after the call, the text is not
  // changed although the code is 0.
  int32_t value = -1;
  int result = GetPaperCatalogChecksum(name, value);
  if (result == 0 && value != -1) checksum = IntToString(value);
  return result;
}

int CComm_Corvane::GetPaperCatalogProperty(const String& name, const String& property,
                                           String& value) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string key = ToSystemText(property);
  char* text = nullptr;
  int result = PCAT_getSysConfigProperty(t->Connection(), key.c_str(), &text, 0);
  // On failure value keeps what the caller put in, and an output text that was delivered anyway is
  // freed.
  if (result != 0) {
    corvane_free(text);
    return result;
  }
  if (text) value = FromUtf8(text);
  corvane_free(text);
  return AP_OK;
}

// ---------------------------------------------------------------------------
// Media

int CComm_Corvane::BlockGetPCData(const String& name, PCMediaMap& media,
                                  StringPairList& columns) {
  TicketUse t = UseTicket(name);
  // Without a connection nothing was read: that is a failure, not an empty catalog.
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->Connection();
  std::string language = CatalogLanguage(name).ToStdString();
  // The visible columns are appended before the media are read, so they may be filled even when a
  // later step fails.
  int result = AppendColumnNames(handle, language, columns);
  if (result != 0) return result;

  int32_t* ids = nullptr;
  TextArray names;
  result = PCAT_getMIDs(handle, &ids, &names.texts, &names.count, 0);
  // Holds a reference to the pointer, and frees the ids on each return below.
  struct FreeIds {
    int32_t*& ids;
    ~FreeIds() { corvane_free(ids); }
  } freeIds{ids};
  if (result != 0) return result;
  TextArray keys;
  result = PCAT_getPPDKeys(handle, &keys.texts, &keys.count, 0);
  if (result != 0) return result;

  for (int32_t i = 0; ids && i < names.count; ++i) {
    int32_t mid = ids[i];
    bool ok = false;
    std::string publish = Internal(handle, mid, "Publish", ok);
    // A medium whose Publish value begins with 0, or with no number at all, is hidden. If the
    // value cannot be read the medium stays in the catalog.
    if (ok && LeadingInteger(publish) == 0) continue;
    String entryName = FromUtf8(names.At(i));
    PCMediaEntry* entry = Insert(media, IntToString(mid), entryName);
    entry->columns["DescriptiveName"] = StringPair("DescriptiveName", entryName);
    TextArray values;
    // The expected number of values is preset and compared afterwards, since values match keys
    // only by position. On a mismatch the medium stays in the map with its name but without
    // values.
    values.count = keys.count;
    if (PCAT_getPPDValues(handle, mid, &values.texts, &values.count, 0) != 0 ||
        values.count != keys.count)
      continue;
    for (int32_t k = 0; k < keys.count; ++k) {
      String key = FromUtf8(keys.At(k)), value = FromUtf8(values.At(k));
      entry->values.emplace_back(key, value);
      // A custom size gets an extra pair right after PageSize, built from the internal dimension
      // and feed direction. The entry can therefore hold one pair more than the server has keys.
      if (key == "PageSize" && value.Contains("CustomPageSize")) {
        bool dimOk = false, feedOk = false;
        std::string dimension = Internal(handle, mid, "Dimension", dimOk);
        std::string feed = Internal(handle, mid, "FeedDirection", feedOk);
        if (dimOk && feedOk)
          entry->values.emplace_back("CustomPageSize", CustomPageSize(dimension, feed));
      }
    }
  }
  return AP_OK;
}

int CComm_Corvane::AppendColumnNames(CorvaneConnection* handle, const std::string& language,
                                     StringPairList& columns) {
  TextArray names, displays;
  int result = PCAT_getVisibleColumnNames(handle, language.c_str(), &names.texts,
                                          &displays.texts, &names.count, 0);
  // Both arrays share the one count the call returns. It is copied before the code is checked, so
  // that the destructor frees the display texts after a failure as well.
  displays.count = names.count;
  if (result != 0) return result;
  for (int32_t i = 0; i < names.count; ++i)
    columns.emplace_back(FromUtf8(names.At(i)), FromUtf8(displays.At(i)));
  return AP_OK;
}

// Completes the entries already in the map and adds none: each map key is taken as a medium id,
// and the entry receives its tray flag, visible columns and internal columns.
int CComm_Corvane::BlockGetFullPCData(const String& name, PCMediaTree& media) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->Connection();
  std::string language = CatalogLanguage(name).ToStdString();
  TextArray names, displays;
  int result = PCAT_getVisibleColumnNames(handle, language.c_str(), &names.texts,
                                          &displays.texts, &names.count, 0);
  displays.count = names.count;
  if (result != 0) return result;
  Trays trays(handle, language);
  for (auto& item : media) {
    PCMediaEntry* entry = item.second;
    if (!entry) continue;
    int32_t mid = ToMid(item.first);
    // In a tray: by the tray table, else by the row's tray number.
    if (trays.Usable()) {
      entry->flag = trays.Holds(mid);
    } else {
      // Without a usable tray table the row itself is asked for this one column; a non-empty text
      // means that the medium is loaded.
      const char* column = "TrayNo";
      char** values = nullptr;
      int32_t count = 1;
      int r = PCAT_getRowForMID(handle, mid, language.c_str(), const_cast<char**>(&column), &values,
                                &count, 0);
      entry->flag = r == 0 && values && count > 0 && values[0] && values[0][0];
      for (int32_t i = 0; values && i < count; ++i) corvane_free(values[i]);
      corvane_free(values);
    }
    TextArray row;
    row.count = names.count;
    // A medium whose row cannot be read keeps the tray flag set above, gets no columns, and does
    // not stop the others.
    if (PCAT_getRowForMID(handle, mid, language.c_str(), names.texts, &row.texts, &row.count, 0) !=
            0 ||
        !row.texts)
      continue;
    for (int32_t i = 0; i < row.count && i < names.count; ++i) {
      String key = FromSystemText(names.At(i));
      String value = FromUtf8(row.At(i));
      // The tray table knows each tray that holds the medium, so its list replaces the column's
      // own text. Without the table the server's text stays.
      if (key == "TrayNo" && entry->flag && trays.Usable()) value = trays.NumberList(mid);
      // Emplacing keeps a column that is already set, such as a DescriptiveName stored by an
      // earlier read.
      entry->columns.emplace(key, StringPair(key, value));
    }
    bool ok = false;
    std::string text = Internal(handle, mid, "MediaSetCount", ok);
    // The internal value replaces a visible column of the same name, but only if it is not empty.
    if (ok && !text.empty())
      entry->columns["MediaSetCount"] = StringPair("MediaSetCount", FromUtf8(text.c_str()));
    // Feed direction and colour name go under keys of their own with the prefix "Internal", so
    // visible columns named FeedDirection or MediaColorName are not overwritten.
    text = Internal(handle, mid, "FeedDirection", ok);
    if (ok)
      entry->columns["InternalFeedDirection"] =
          StringPair("InternalFeedDirection", FromUtf8(text.c_str()));
    text = Internal(handle, mid, "MediaColorName", ok);
    if (ok)
      entry->columns["InternalMediaColorName"] =
          StringPair("InternalMediaColorName", FromUtf8(text.c_str()));
  }
  return AP_OK;
}

int CComm_Corvane::BlockGetAllPCTrayInfo(const String& name, PCTrayMap& map) {
  TicketUse t = UseTicket(name);
  // Without a connection the map is left as it was and the code is AP_OK.
  if (!t || !t->Connection()) return AP_OK;
  Trays trays(t->Connection(), t->Language().ToStdString());
  // A read that met a lost connection fails, so that no caller takes the
  // empty map for the server's answer.
  if (trays.result != 0) return IsConnectionGone(trays.result) ? trays.result : AP_OK;
  // The old rows are released only now, after the read succeeded, so a failed read leaves the
  // caller's earlier rows in place.
  ReleasePCTrayMap(map);
  for (int32_t i = 0; trays.trays && i < trays.count; ++i) {
    const CorvaneTray* tray = trays.trays[i];
    // The first tray of a number wins. The check must come before the allocation, or a second row
    // would replace the pointer to the first and leak it.
    if (!tray || map.count(tray->number)) continue;
    auto* row = new PCTrayRow();
    row->level = tray->level;
    row->entryId = tray->loadedMid;
    row->ppdKey = FromUtf8(tray->ppdKey);
    row->trayName = FromUtf8(tray->name);
    map[tray->number] = row;
  }
  return AP_OK;
}

// ---------------------------------------------------------------------------
// Families

namespace {
// Member rows of the catalog database under the entry id's decimal text.
struct DataBase {
  // Reads the database once and indexes it by id, so that looking up a member needs no further
  // server call. The raw arrays stay until the object is destroyed.
  int32_t* ids = nullptr;
  int32_t* auxiliary = nullptr;
  TextArray columns;
  CorvaneCatalogRow* rows = nullptr;
  int32_t rowCount = 0;
  int result = -1;
  std::map<String, StringPairList> table;
  DataBase(CorvaneConnection* handle, const std::string& language) {
    result = PCAT_getPCDataBase(handle, language.c_str(), &ids, &auxiliary, &columns.texts, &rows,
                                &rowCount, &columns.count, 0);
    if (result != 0) return;
    for (int32_t r = 0; ids && rows && r < rowCount; ++r) {
      String key = IntToString(ids[r]);
      if (table.count(key)) continue;  // the first row of an id wins
      StringPairList& pairs = table[key];
      // The column count applies to each row, and a row without values still gets a pair for each
      // column name.
      for (int32_t c = 0; c < columns.count; ++c)
        pairs.emplace_back(FromUtf8(columns.At(c)),
                           FromUtf8(rows[r].values ? rows[r].values[c] : nullptr));
    }
  }
  ~DataBase() {
    corvane_free(ids);
    corvane_free(auxiliary);
    if (rows) PCAT_freeRows(rows, rowCount);
  }
  // The pointer refers into the table and is valid only while this object lives. Null means that
  // the database has no row for the id.
  const StringPairList* Row(const String& key) const {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
  }
};

// Stores an internal column in an entry; the dimension and feed direction
// are kept for the custom page size.
void StoreInternal(PCMediaEntry& entry, const String& column, const String& value) {
  // SizeName is added to the values, the other three to the columns. The map key can differ from
  // the name in the pair: FeedDirection is stored under "InternalFeedDirection". Publish and
  // Dimension match no branch and are not stored.
  if (column == "SizeName") entry.values.emplace_back("ZQSizeName", value);
  else if (column == "FeedDirection")
    entry.columns["InternalFeedDirection"] = StringPair("FeedDirection", value);
  else if (column == "MediaColorName")
    entry.columns["InternalMediaColorName"] = StringPair("MediaColorName", value);
  else if (column == "MediaSetCount")
    entry.columns["MediaSetCount"] = StringPair("MediaSetCount", value);
}
}  // namespace

// A switch in the server's system dictionary selects how families are read. If it cannot be read,
// or is not YES, the members are read row by row.
bool CComm_Corvane::UsesCatalogDataBase(CorvaneConnection* handle) {
  char* text = nullptr;
  bool yes = ZQNM_dictRead(handle, "QM4_SYSTEM", "PCAT_GETDB_INTERNALFIX", &text, 0) == 0 && text &&
             FromUtf8(text).CmpNoCase("YES") == 0;
  corvane_free(text);
  return yes;
}

// The first of two steps: it builds the families with their members and values, while
// BlockGetFullPCFamilyData later adds trays and visible columns to the same map.
int CComm_Corvane::BlockGetPCFamilyData(const String& name, PCMediaMap& families,
                                        StringPairList& columns) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (UsesCatalogDataBase(t->Connection())) return ReadFamilies(*t, name, families, columns, true);
  return ReadFamilies(*t, name, families, columns, false);
}

int CComm_Corvane::BlockGetPCFamilyDataFromDataBase(const String& name, PCMediaMap& families,
                                                    StringPairList& columns) {
  TicketUse t = UseTicket(name);
  // Without a connection this variant answers AP_OK and leaves families and columns as they were.
  if (!t || !t->Connection()) return AP_OK;
  return ReadFamilies(*t, name, families, columns, true);
}

// Reads the family list and the key list, then for each member its internal columns and its
// values. A member is linked to its family only when both reads succeed. The family itself takes
// over the data of its first such member.
int CComm_Corvane::ReadFamilies(CServerTicket& t, const String& name, PCMediaMap& families,
                                StringPairList& columns, bool fromDataBase) {
  CorvaneConnection* handle = t.Connection();
  std::string language = CatalogLanguage(name).ToStdString();
  int result = AppendColumnNames(handle, language, columns);
  if (result != 0) return result;
  int32_t* ids = nullptr;
  TextArray names;
  CorvaneFamilyAttributes* members = nullptr;
  // Ids, names and member lists are parallel arrays with names.count as their common length.
  result = PCAT_getFMIDs(handle, &ids, &names.texts, &members, &names.count, 0);
  // Refers to names.count, so it has to be declared after names: locals are destroyed in reverse
  // order, and the member lists must be freed while the count is still set.
  struct Release {
    int32_t*& ids;
    CorvaneFamilyAttributes*& members;
    int32_t& count;
    ~Release() {
      corvane_free(ids);
      if (members) PCAT_freeFamilyAttributes(members, count);
    }
  } release{ids, members, names.count};
  if (result != 0) return result;
  TextArray keys;
  result = PCAT_getPPDKeys(handle, &keys.texts, &keys.count, 0);
  if (result != 0) return result;
  std::unique_ptr<DataBase> base;
  if (fromDataBase) {
    // "internal" is passed in the language's place, as in the row read below, so that the column
    // names match kInternalColumns.
    base.reset(new DataBase(handle, "internal"));
    if (base->result != 0) return base->result;
  }

  // One member entry per id, however many families list it: the families'
  // member maps refer to it, and ReleasePCMediaMap frees it once.
  std::map<String, PCMediaEntry*> table;
  // Members the caller's map already holds are registered first, so a repeated read updates them
  // instead of creating a second entry for the same id.
  for (const auto& f : families)
    if (f.second)
      for (const auto& m : f.second->children)
        if (m.second) table.emplace(m.first, m.second);

  for (int32_t i = 0; ids && i < names.count; ++i) {
    String familyName = FromUtf8(names.At(i));
    PCMediaEntry* family = Insert(families, IntToString(ids[i]), familyName);
    family->columns["DescriptiveName"] = StringPair("DescriptiveName", familyName);
    // True until one member has been read completely; as long as it holds, what is stored in the
    // member is copied to the family as well.
    bool waiting = true;
    const CorvaneFamilyAttributes* list = members ? &members[i] : nullptr;
    for (int32_t m = 0; list && list->members && m < list->count; ++m) {
      int32_t mid = list->members[m];
      String key = IntToString(mid);
      // A reference to the slot in the table, so assigning the new entry also registers it. Once
      // the key is erased the reference is dangling, which is why both cleanups below go straight
      // on to the next member.
      PCMediaEntry*& member = table[key];
      bool fresh = member == nullptr;
      if (fresh) {
        member = new PCMediaEntry();
        // A new member is named after the family that lists it first. The DescriptiveName column
        // is set again for each family, so a shared member ends up with the name of the last one.
        member->name = familyName;
      }
      member->columns["DescriptiveName"] = StringPair("DescriptiveName", familyName);
      // The internal columns: from the database's row, or the member's own.
      StringPairList row;
      bool haveRow = false;
      if (base) {
        if (const StringPairList* r = base->Row(key)) {
          // Gives six pairs in the order of kInternalColumns. A column the database row does not
          // have becomes an empty text.
          for (const char* column : kInternalColumns) {
            String value;
            for (const StringPair& p : *r)
              if (p.key == column) {
                value = p.value;
                break;
              }
            row.emplace_back(column, value);
          }
        }
        haveRow = true;  // a member without a row still has its values read
      } else {
        TextArray values;
        values.count = 6;
        if (PCAT_getRowForMID(handle, mid, "internal", const_cast<char**>(kInternalColumns),
                              &values.texts, &values.count, 0) == 0 &&
            values.texts) {
          haveRow = true;
          for (int32_t c = 0; c < values.count && c < 6; ++c)
            row.emplace_back(kInternalColumns[c], FromUtf8(values.At(c)));
        }
      }
      if (!haveRow) {
        // Only an entry created in this round and not linked to a family may be deleted; an older
        // one can belong to another family's member map. The delete comes before the erase because
        // member is the slot itself.
        if (fresh && !IsReferenced(families, member)) {
          delete member;
          table.erase(key);
        }
        continue;
      }
      std::string dimension, feed;
      for (const StringPair& p : row) {
        StoreInternal(*member, p.key, p.value);
        if (waiting) StoreInternal(*family, p.key, p.value);
        // Kept in locals because StoreInternal drops the dimension, while the custom page size
        // needs it together with the feed direction.
        if (p.key == "Dimension") dimension = p.value.ToStdString();
        if (p.key == "FeedDirection") feed = p.value.ToStdString();
      }
      TextArray values;
      values.count = keys.count;
      // Keys and values match by position alone, so a different count makes the values unusable
      // and the member is left out of this family.
      if (PCAT_getPPDValues(handle, mid, &values.texts, &values.count, 0) != 0 ||
          values.count != keys.count) {
        if (fresh && !IsReferenced(families, member)) {
          delete member;
          table.erase(key);
        }
        continue;
      }
      for (int32_t k = 0; k < keys.count; ++k) {
        StringPair pair(FromUtf8(keys.At(k)), FromUtf8(values.At(k)));
        member->values.push_back(pair);
        if (waiting) family->values.push_back(pair);
        // The computed size follows PageSize directly. With dimension "8.5 11" and feed "LEF" the
        // added pair holds the sides in exchanged order.
        if (pair.key == "PageSize" && pair.value.Contains("CustomPageSize")) {
          StringPair custom("CustomPageSize", CustomPageSize(dimension, feed));
          member->values.push_back(custom);
          if (waiting) family->values.push_back(custom);
        }
      }
      // Linking comes last, so a family lists only members whose values were read. From here on
      // the family's own values are fixed.
      family->children[key] = member;
      waiting = false;
    }
  }
  return AP_OK;
}

// Compares pointers and not ids, since the question is whether deleting this very entry would
// leave a family with a dangling pointer. It walks through the members of the families until it
// finds a match.
bool CComm_Corvane::IsReferenced(const PCMediaMap& families, const PCMediaEntry* member) {
  for (const auto& f : families)
    if (f.second)
      for (const auto& m : f.second->children)
        if (m.second == member) return true;
  return false;
}

int CComm_Corvane::BlockGetFullPCFamilyData(const String& name, PCMediaTree& families,
                                            StringPairList& columns) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  // The second step for families that are already in the map. Here columns is input: it names the
  // columns to fetch, normally those that the first step appended.
  return CompleteFamilies(*t, name, families, columns, UsesCatalogDataBase(t->Connection()));
}

int CComm_Corvane::BlockGetFullPCFamilyDataFromDataBase(const String& name, PCMediaTree& families,
                                                        StringPairList& columns) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return CompleteFamilies(*t, name, families, columns, true);
}

// Adds tray flags and visible columns to existing families and members; it creates no entries. A
// family is flagged as soon as one of its members is in a tray, and takes its columns from the
// first member whose row could be read.
int CComm_Corvane::CompleteFamilies(CServerTicket& t, const String& name, PCMediaMap& families,
                                    const StringPairList& columns, bool fromDataBase) {
  CorvaneConnection* handle = t.Connection();
  std::string language = CatalogLanguage(name).ToStdString();
  std::unique_ptr<DataBase> base;
  if (fromDataBase) {
    // The database is read in the language of the user interface, and in the catalog's language if
    // that has no name. The tray table and single rows use the catalog's language.
    String locale = CurrentLocaleName();
    base.reset(new DataBase(handle, locale.empty() ? language : locale.ToStdString()));
    if (base->result != 0) return base->result;
  }
  // A failed tray read is not an error here: the flags are then false and the TrayNo texts stay as
  // the row gives them.
  Trays trays(handle, language);
  std::vector<std::string> narrow = NarrowNames(columns);
  std::vector<char*> names;
  // These pointers lead into the strings of narrow, which must not be changed or go out of scope
  // while names is in use.
  for (std::string& n : narrow) names.push_back(&n[0]);
  for (auto& f : families) {
    PCMediaEntry* family = f.second;
    if (!family) continue;
    family->flag = false;
    bool waiting = true;
    for (auto& m : family->children) {
      PCMediaEntry* member = m.second;
      if (!member) continue;
      int32_t mid = ToMid(m.first);
      member->flag = trays.Holds(mid);
      if (member->flag) family->flag = true;
      StringPairList values;
      if (base) {
        // If the database has no row for the member, the search below runs over an empty list and
        // each column is added with an empty text.
        const StringPairList* row = base->Row(m.first);
        for (const StringPair& c : columns) {
          String value;
          for (const StringPair& p : row ? *row : StringPairList())
            if (p.key == c.key) {
              value = p.value;
              break;
            }
          values.emplace_back(c.key, value);
        }
      } else {
        TextArray row;
        row.count = static_cast<int32_t>(names.size());
        // A failed row read skips the member with waiting still set, so the next member can supply
        // the family's columns.
        if (PCAT_getRowForMID(handle, mid, language.c_str(), names.empty() ? nullptr : names.data(),
                              &row.texts, &row.count, 0) != 0 ||
            !row.texts)
          continue;
        for (int32_t i = 0; i < row.count && i < static_cast<int32_t>(columns.size()); ++i)
          values.emplace_back(columns[i].key, FromUtf8(row.At(i)));
      }
      for (StringPair& p : values) {
        // The tray table's list replaces the text before the pair is copied, so the family
        // receives the same list as its first member.
        if (p.key == "TrayNo" && member->flag) p.value = trays.NumberList(mid);
        // Columns that are already set win over the new ones, so repeating the request does not
        // refresh them.
        member->columns.emplace(p.key, p);
        if (waiting) family->columns.emplace(p.key, p);
      }
      waiting = false;
    }
  }
  return AP_OK;
}

// ---------------------------------------------------------------------------
// Id, key and column lists, value updates

int CComm_Corvane::GetPaperCatalogMIDs(const String& name, StringPairList& ids) {
  // Lists the media without looking at Publish, so ids that BlockGetPCData leaves out as hidden do
  // appear here. The pairs are appended to ids.
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int32_t* mids = nullptr;
  TextArray names;
  int result = PCAT_getMIDs(t->Connection(), &mids, &names.texts, &names.count, 0);
  for (int32_t i = 0; result == 0 && mids && i < names.count; ++i)
    ids.emplace_back(IntToString(mids[i]), FromUtf8(names.At(i)));
  corvane_free(mids);
  return result;
}

// Returns two lists: id and name for the families, and id and member ids for those that have
// members. A family without members appears in the first list only, so the two cannot be matched
// by position.
int CComm_Corvane::GetPaperCatalogFamilyMIDs(const String& name, StringPairList& families,
                                             StringPairList& members) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int32_t* ids = nullptr;
  TextArray names;
  CorvaneFamilyAttributes* list = nullptr;
  int result = PCAT_getFMIDs(t->Connection(), &ids, &names.texts, &list, &names.count, 0);
  for (int32_t i = 0; result == 0 && ids && i < names.count; ++i) {
    families.emplace_back(IntToString(ids[i]), FromUtf8(names.At(i)));
    if (!list || list[i].count < 1 || !list[i].members) continue;
    String text;
    // Each id is followed by a comma, the last one too: members 12 and 15 give "12,15,".
    for (int32_t m = 0; m < list[i].count; ++m) text += IntToString(list[i].members[m]) + ",";
    members.emplace_back(IntToString(ids[i]), text);
  }
  corvane_free(ids);
  // Uses names.count, the common length of the three arrays, and therefore runs before names is
  // destroyed.
  if (list) PCAT_freeFamilyAttributes(list, names.count);
  return result;
}

int CComm_Corvane::GetPaperCatalogPPDKeys(const String& name, std::vector<String>& keys) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  TextArray texts;
  int result = PCAT_getPPDKeys(t->Connection(), &texts.texts, &texts.count, 0);
  // A failed read is reported: an empty key list would look like a catalog without keys.
  if (result != 0) return result;
  for (int32_t i = 0; i < texts.count; ++i) keys.push_back(FromUtf8(texts.At(i)));
  return AP_OK;
}

int CComm_Corvane::GetPaperCatalogColumnNames(const String& name, StringPairList& columns) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return AppendColumnNames(t->Connection(), CatalogLanguage(name).ToStdString(),
                           columns);
}

// Refreshes values by position and does not compare keys with the server, so an entry must hold
// the server's keys in the server's order. An entry with a different number of values is skipped.
int CComm_Corvane::UpdatePaperCatalogPPDValues(const String& name, PCMediaMap& media) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->Connection();
  int result = 0;
  for (auto& item : media) {
    PCMediaEntry* entry = item.second;
    if (!entry) continue;
    int32_t mid = ToMid(item.first);
    int32_t n = static_cast<int32_t>(entry->values.size());
    TextArray values;
    values.count = n;
    result = PCAT_getPPDValues(handle, mid, &values.texts, &values.count, 0);
    if (result != 0 || values.count != n) continue;
    // n was taken before the loop, so a pair appended below is not visited. Elements are accessed
    // by index because appending can move the list in memory.
    for (int32_t j = 0; j < n; ++j) {
      String value = FromUtf8(values.At(j));
      entry->values[j].value = value;
      if (entry->values[j].key == "PageSize" && value.Contains("CustomPageSize")) {
        bool dimOk = false, feedOk = false;
        std::string dimension = Internal(handle, mid, "Dimension", dimOk, &result);
        // The feed direction is read only if the dimension was, because the size needs both. Both
        // reads also write result.
        std::string feed = dimOk ? Internal(handle, mid, "FeedDirection", feedOk, &result) : "";
        if (dimOk && feedOk)
          entry->values.emplace_back("CustomPageSize", CustomPageSize(dimension, feed));
      }
    }
  }
  // The code of the last server call made, so 0 does not prove that the earlier media were
  // refreshed.
  return result;
}

// Updates the members of each family by position and copies the first updated member's values to
// the family. Media in use are skipped, and a server default decides whether that counts as an
// error.
int CComm_Corvane::UpdatePaperCatalogPPDValuesInUse(const String& name, PCMediaMap& families) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->Connection();
  int result = 0;
  for (auto& f : families) {
    PCMediaEntry* family = f.second;
    if (!family) continue;
    // The family's own number of values is the count expected from each member, so members that
    // the server answers with a different number are skipped.
    int32_t n = static_cast<int32_t>(family->values.size());
    bool first = true;
    for (auto& m : family->children) {
      PCMediaEntry* member = m.second;
      if (!member) continue;
      int32_t mid = ToMid(m.first);
      TextArray values;
      values.count = n;
      result = PCAT_getPPDValues(handle, mid, &values.texts, &values.count, 0);
      if (result == CORVANE_E_MEDIUM_IN_USE) {
        // With YES the code is cleared and the medium is passed over silently. Otherwise the
        // in-use code stays in result until a later member's read replaces it. The setting is read
        // from device 0.
        NarrowMap allow{{"PCAT_ALLOW_IN_USE_UPDATE", ""}};
        ReadDefaultValues(t.get(), 0, allow);
        if (FromUtf8(allow.begin()->second.c_str()).CmpNoCase("YES") == 0) result = 0;
        continue;
      }
      if (result != 0 || values.count != n) continue;
      // Bounded by the member's list as well, which may be shorter than the family's. Pairs
      // appended in the loop lie beyond n and are not visited.
      for (int32_t j = 0; j < n && j < static_cast<int32_t>(member->values.size()); ++j) {
        String value = FromUtf8(values.At(j));
        if (member->values[j].key == "PageSize" && value.Contains("CustomPageSize")) {
          bool dimOk = false, feedOk = false;
          std::string dimension = Internal(handle, mid, "Dimension", dimOk);
          std::string feed = dimOk ? Internal(handle, mid, "FeedDirection", feedOk) : "";
          if (!dimOk || !feedOk) continue;  // this position stays as it was
          StringPair custom("CustomPageSize", CustomPageSize(dimension, feed));
          member->values.push_back(custom);
          if (first) family->values.push_back(custom);
        }
        member->values[j].value = value;
        if (first && j < static_cast<int32_t>(family->values.size())) family->values[j].value = value;
      }
      // Reached only by a member that was actually read, so skipped ones leave the family waiting
      // for the next.
      first = false;
    }
  }
  return result;
}

// ---------------------------------------------------------------------------
// Page sizes of the catalog's media

int CComm_Corvane::ReadPageSizes(const String& name, std::map<String, String>& sizes,
                                 bool forUpdate) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneConnection* handle = t->Connection();
  TextArray keys;
  int result = PCAT_getPPDKeys(handle, &keys.texts, &keys.count, 0);
  if (result != 0) return result;
  // The position of PageSize among the server's keys, found once and then used for each medium. It
  // stays -1 if there is no such key.
  int32_t pageSize = -1;
  for (int32_t i = 0; i < keys.count && pageSize < 0; ++i)
    if (keys.At(i) && std::strcmp(keys.At(i), "PageSize") == 0) pageSize = i;
  int32_t* mids = nullptr;
  TextArray names;
  result = PCAT_getMIDs(handle, &mids, &names.texts, &names.count, 0);
  // Without a PageSize key the code of the id read is returned and sizes stays untouched, so 0
  // with no sizes is a possible answer.
  if (result != 0 || pageSize < 0) {
    corvane_free(mids);
    return result;
  }
  int allowInUse = -1;  // read once, when a medium is in use
  for (int32_t m = 0; mids && m < names.count; ++m) {
    TextArray values;
    values.count = keys.count;
    int read = PCAT_getPPDValues(handle, mids[m], &values.texts, &values.count, 0);
    // Only the update variant treats a medium in use specially: if the server allows it, the
    // medium is skipped without an error. In the other cases the code falls through and is
    // recorded as a failure.
    if (read == CORVANE_E_MEDIUM_IN_USE && forUpdate) {
      if (allowInUse < 0) {
        NarrowMap allow{{"PCAT_ALLOW_IN_USE_UPDATE", ""}};
        ReadDefaultValues(t.get(), 0, allow);
        allowInUse = FromUtf8(allow.begin()->second.c_str()).CmpNoCase("YES") == 0 ? 1 : 0;
      }
      if (allowInUse) continue;
    }
    if (read != 0) {
      // The loop goes on after a failure, so sizes can be partly filled while the returned code is
      // non-zero. If several media fail, the last failure is returned.
      result = read;
      continue;
    }
    if (values.count != keys.count) continue;
    String size = FromUtf8(values.At(pageSize));
    // A custom size is replaced by the measured one. If dimension or feed direction cannot be
    // read, the server's original text is stored.
    if (size.Contains("CustomPageSize")) {
      bool dimOk = false, feedOk = false;
      std::string dimension = Internal(handle, mids[m], "Dimension", dimOk);
      std::string feed = dimOk ? Internal(handle, mids[m], "FeedDirection", feedOk) : "";
      if (dimOk && feedOk) size = CustomPageSize(dimension, feed);
    }
    sizes[IntToString(mids[m])] = size;
  }
  corvane_free(mids);
  return result;
}

int CComm_Corvane::GetPaperCatalogPageSizes(const String& name,
                                            std::map<String, String>& sizes) {
  return ReadPageSizes(name, sizes, false);
}

int CComm_Corvane::GetPaperCatalogPageSizesForUpdate(const String& name,
                                                     std::map<String, String>& sizes) {
  // For callers about to change the catalog: media in use are left out quietly when the server's
  // setting allows it, whereas GetPaperCatalogPageSizes reports them as a failure.
  return ReadPageSizes(name, sizes, true);
}

}  // namespace zqn_ap_internal_framework
