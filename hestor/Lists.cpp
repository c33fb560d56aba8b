// The server information exports: features with the server's name, version,
// disk space and memory; installable options; directory and web-services
// defaults; e-mail notification; virtual-printer attributes; the printer
// description; and the free exports of the lists.
#include <strings.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hestor/KeyValList.h"
#include "hestor/Sessions.h"
#include "hestor/Text.h"

using namespace hestor;

namespace {
// What the attribute-key call answers for a group the server does not offer.
constexpr int32_t kGroupNotOffered = -17;

// Order matters: the ten directory keys come first and the two web-services keys last, so asking
// for the first 10 or for all 12 is just a different count over the same array.
const char* const kDefaultKeys[] = {
    "LDAP_capable",  "LDAP_enable",    "LDAP_server",  "LDAP_port",
    "LDAP_user",     "LDAP_domain",    "LDAP_searchKey", "LDAP_authReq",
    "LDAP_secure_comm_enabled", "LDAP_authType", "WS_PRINT_QUEUE", "WS_PRINT_ENABLE"};
constexpr int32_t kDirectoryKeys = 10;
constexpr int32_t kAllDefaultKeys = 12;

// A trace line for a debugger; written to the standard error output when
// QV_DEBUG_OUTPUT is set.
void DebuggerOutput(const char* line) {
  // Read again on each call, and an empty value counts as unset.
  const char* sink = std::getenv("QV_DEBUG_OUTPUT");
  if (sink && *sink) std::fputs(line, stderr);
}

// "YES" and "1" give true; null, "no", "true" and "01" give false.
bool IsYesOrOne(const char* text) {
  return text && (strcasecmp(text, "yes") == 0 || std::strcmp(text, "1") == 0);
}

// "Yes" becomes "1" and "NO" becomes "0"; other texts, and null, come back as the same pointer, so
// the result lives no longer than the argument.
const char* YesNoMapped(const char* value) {
  if (value && strcasecmp(value, "yes") == 0) return "1";
  if (value && strcasecmp(value, "no") == 0) return "0";
  return value;
}

// The first present value whose flag word has `bit`; null when none.
const char* Flagged(char** values, const int32_t* flags, int32_t count, int32_t bit) {
  for (int32_t i = 0; i < count; ++i)
    if (values[i] && (flags[i] & bit)) return values[i];
  return nullptr;
}

// Releases `count` texts and their array with corvane_free.
void FreeTexts(const ZQServerContext* c, char** texts, int32_t count) {
  // Null entries are skipped, so a caller may release single texts early if it sets their slots to
  // null. The array itself goes last because the loop reads it.
  auto release = HESTOR_FN(c, corvane_free);
  if (!texts || !release) return;
  for (int32_t i = 0; i < count; ++i)
    if (texts[i]) release(texts[i]);
  release(texts);
}

void FreeBlock(const ZQServerContext* c, void* block) {
  auto release = HESTOR_FN(c, corvane_free);
  if (block && release) release(block);
}

// The values and flags of an attribute; released when it goes.
class AttributeValues {
 public:
  // Starts the read and, when a ticket is given, lets Complete turn the start result into the
  // final status; without a ticket the return value is the status itself. With no session or no
  // such export the arrays stay null, so Read() is false and the destructor has nothing to free.
  AttributeValues(const ZQServerContext* c, SessionRecord* session, const char* name,
                  CorvaneTicket* ticket)
      : m_context(c) {
    auto read = HESTOR_FN(c, ATTR_getAttributeValues);
    if (!read || !session) return;
    int started = read(session, 0, name, &m_values, &m_flags, &m_count, ticket);
    m_status = ticket ? c->Complete(started, ticket) : started;
  }
  ~AttributeValues() {
    FreeTexts(m_context, m_values, m_count);
    FreeBlock(m_context, m_flags);
  }
  AttributeValues(const AttributeValues&) = delete;
  AttributeValues& operator=(const AttributeValues&) = delete;

  bool Read() const { return m_status == 0 && m_values && m_flags; }
  // The current value (flag bit 0), else with `fallback` the first with bit 1.
  const char* Current(bool fallback = false) const {
    // The returned text belongs to this object and is released with it, so a caller must use or
    // copy it while the object lives.
    if (!Read()) return nullptr;
    // With values "A", "B" and flags 2, 0, Current() is null and Current(true) is "A"; with flags
    // 2, 1 both return "B".
    const char* v = Flagged(m_values, m_flags, m_count, 1);
    return v || !fallback ? v : Flagged(m_values, m_flags, m_count, 2);
  }

 private:
  const ZQServerContext* m_context;
  char** m_values = nullptr;
  int32_t* m_flags = nullptr;
  int32_t m_count = 0;
  int32_t m_status = kNoStatus;
};

// A record that could not be created arrives as null and is ignored, so a shortage of memory drops
// that pair without failing the export.
void AppendRecord(ZQKeyValList* list, const QVChar16* key, const QVChar16* value) {
  AppendOrDestroy(list, NewRecord(key, value));
}

// Text up to its first carriage return or line feed.
std::u16string FirstLine(const QVChar16* text) {
  // "Alpha\r\nBeta" gives "Alpha"; null gives an empty string.
  std::u16string line = text ? text : u"";
  std::size_t cut = line.find_first_of(u"\r\n");
  if (cut != std::u16string::npos) line.erase(cut);
  return line;
}
}  // namespace

extern "C" {

// Appends the server's features first, then four entries of its own: name, version, disk space and
// memory. Once the opening checks pass the answer is ZQ_SERVER_OK even if the feature call or
// getInfo fails, so the list may lack either group.
HESTOR_API ZQServerStatus ZQServerGetFeaturesList(ZQServerContext** context, void* connection,
                                                  ZQKeyValList* list, void* reserved) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  auto features = HESTOR_FN(c, FEAT_getFeatureList);
  auto getInfo = HESTOR_FN(c, SERVER_getInfo);
  auto freeInfo = HESTOR_FN(c, SERVER_freeInfo);
  if (!features || !getInfo || !freeInfo || !c->Has(EP_ATTR_openSession) ||
      !c->Has(EP_ATTR_closeSession) || !c->Has(EP_ATTR_getAttributeValues) || !list ||
      !IsValidConnection(connection))
    return ZQ_SERVER_FAILED;
  auto* handle = static_cast<CorvaneConnection*>(connection);

  char** keys = nullptr;
  char** values = nullptr;
  int32_t count = 0;
  CorvaneTicket ticket{};
  int32_t status = c->Complete(features(handle, &keys, &values, &count, &ticket, 0), &ticket);
  if (status == 0 && keys && values) {
    for (int32_t i = 0; i < count; ++i) {
      // Created with empty texts and filled afterwards; SetKey and SetValue copy, so the temporary
      // WideText objects may go at the end of their statements.
      ZQKeyVal* record = NewRecord(nullptr, nullptr);
      if (!record) continue;
      record->SetKey(WideText(keys[i]).Text());
      record->SetValue(WideText(YesNoMapped(values[i])).Text());
      char line[200];
      // Shows the server's own value, not the mapped one: a feature with "yes" is traced as "yes"
      // but stored as "1". The line is cut at 199 characters, and the newline is lost with the
      // rest.
      std::snprintf(line, sizeof line, "%s######%s\n", keys[i] ? keys[i] : "",
                    values[i] ? values[i] : "");
      DebuggerOutput(line);
      AppendOrDestroy(list, record);
    }
  }
  FreeTexts(c, keys, count);
  FreeTexts(c, values, count);

  std::string memory;
  if (SessionRecord* session = GetAttributeSession(c, connection, nullptr)) {
    AttributeValues physical(c, session, "PHYSMEMSIZE", nullptr);
    // Copied into memory, with a trailing blank, because the attribute's texts are released when
    // physical leaves this block. Without a current value memory stays empty and the ZQDRVMemory
    // entry is appended with an empty text.
    if (const char* current = physical.Current()) {
      char text[64];
      std::snprintf(text, sizeof text, "%s ", current);
      memory = text;
    }
  }

  CorvaneServerInfo* info = nullptr;
  // Features already appended stay in the list; just the four server entries are left out.
  if (getInfo(handle, &info, nullptr, 0) != 0 || !info) return ZQ_SERVER_OK;
  AppendRecord(list, u"ZQDRVServerName", FirstLine(WideText(info->name).Text()).c_str());
  AppendRecord(list, u"ZQDRVServerVersion", FirstLine(WideText(info->version).Text()).c_str());
  // The zeros are what gets reported, as "0 / 0", when the disk export is absent.
  int64_t total = 0, free = 0;
  if (auto disk = HESTOR_FN(c, SERVER_getDiskInfo)) disk(handle, &total, &free, 0);
  char space[64];
  // Shifting by 30 turns bytes into whole GiB and drops the remainder: 1610612736 bytes (1.5 GiB)
  // is written as 1.
  std::snprintf(space, sizeof space, "%" PRId64 " / %" PRId64, total >> 30, free >> 30);
  AppendRecord(list, u"ZQDRVDiskSpace", WideText(space).Text());
  AppendRecord(list, u"ZQDRVMemory", WideText(memory.c_str()).Text());
  // Comes last because info's name and version are read above; the records hold copies of them.
  freeInfo(handle, info, 0);
  return ZQ_SERVER_OK;
}

HESTOR_API ZQServerStatus ZQServerFreeFeaturesList(ZQServerContext** context, void* connection,
                                                   ZQKeyValList* list) {
  if (!ContextOf(context)) return ZQ_SERVER_FAILED;
  // Also after a disconnect: the records are the library's, not the server's.
  Empty(list);
  return ZQ_SERVER_OK;
}

// Asks for the option names of a group, then reads each option's value through the same session.
// An option whose value cannot be read is still listed, with an empty value, and a failing key
// call gives an empty result with ZQ_SERVER_OK.
HESTOR_API ZQServerStatus ZQServerGetInstallablesList(ZQServerContext** context,
                                                      void* connection, ZQKeyValList* list,
                                                      void* reserved) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  auto getKeys = HESTOR_FN(c, ATTR_getAttributeKeys);
  if (!c->Has(EP_ATTR_openSession) || !c->Has(EP_ATTR_closeSession) ||
      !c->Has(EP_ATTR_getAttributeValues) || !getKeys || !c->Has(EP_corvane_free) || !list ||
      !IsValidConnection(connection))
    return ZQ_SERVER_FAILED;
  // One ticket serves every call in turn.
  CorvaneTicket ticket{};
  // The ticket is used to open the session if this connection has none yet; an existing attribute
  // session is returned as it is.
  SessionRecord* session = GetAttributeSession(c, connection, &ticket);
  if (!session) return ZQ_SERVER_FAILED;
  { AttributeValues feeders(c, session, "vidDocFeederNumOfFeeders", &ticket); }

  char** keys = nullptr;
  char** types = nullptr;
  int32_t* flags = nullptr;
  int32_t count = 0;
  int32_t status = c->Complete(
      getKeys(session, 0, "kdinstallableoptions", &keys, &types, &flags, &count, &ticket),
      &ticket);
  // Before the second group is asked, whatever the first call handed back is released and the
  // variables are reset. Otherwise the second call would overwrite the pointers, or, if it left
  // them alone, the frees at the end would release them twice.
  if (status == kGroupNotOffered) {
    FreeTexts(c, keys, count);
    FreeTexts(c, types, count);
    FreeBlock(c, flags);
    keys = types = nullptr;
    flags = nullptr;
    count = 0;
    status = c->Complete(
        getKeys(session, 0, "zqppinstallableoptions", &keys, &types, &flags, &count, &ticket),
        &ticket);
  }
  if (status == 0 && keys) {
    for (int32_t i = 0; i < count; ++i) {
      if (keys[i]) {
        if (ZQKeyVal* record = NewRecord(WideText(keys[i]).Text(), nullptr)) {
          AttributeValues option(c, session, keys[i], &ticket);
          // Current(true) falls back to the first value with flag bit 1 when no value is marked
          // current. If there is neither, the record's value ends up empty.
          if (option.Read()) record->SetValue(WideText(option.Current(true)).Text());
          AppendOrDestroy(list, record);
        }
        FreeBlock(c, keys[i]);
        // Clearing the slot keeps FreeTexts below from releasing the same text again.
        keys[i] = nullptr;
      }
      if (types && types[i]) {
        FreeBlock(c, types[i]);
        types[i] = nullptr;
      }
    }
  }
  // Releases the arrays, and also the texts when the loop did not run, as after a failed key call.
  FreeTexts(c, keys, count);
  FreeTexts(c, types, count);
  FreeBlock(c, flags);
  return ZQ_SERVER_OK;
}

HESTOR_API ZQServerStatus ZQServerFreeInstallablesList(ZQServerContext** context, void* reserved,
                                                       ZQKeyValList* list) {
  if (!ContextOf(context)) return ZQ_SERVER_FAILED;
  Empty(list);
  return ZQ_SERVER_OK;
}

// Reads the directory defaults in one call and adds the two web-services defaults when the
// server's dictionary says it is capable. Each answer is paired with its key by position, so the
// order of kDefaultKeys must match the order of the values returned.
HESTOR_API ZQServerStatus ZQServerGetMultipleDefaults(ZQServerContext** context,
                                                      void* connection, ZQKeyValList* list,
                                                      void* reserved) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  auto getDefaults = HESTOR_FN(c, ATTR_getMultipleDefaults);
  if (!list || !IsValidConnection(connection) || !c->Has(EP_ATTR_openSession) ||
      !c->Has(EP_ATTR_closeSession) || !getDefaults || !c->Has(EP_corvane_free))
    return ZQ_SERVER_FAILED;
  SessionRecord* session = GetAttributeSession(c, connection, nullptr);
  if (!session) return ZQ_SERVER_FAILED;
  auto* handle = static_cast<CorvaneConnection*>(connection);

  int32_t asked = kDirectoryKeys;
  // The dictionary export is optional: without it, or with an answer other than "yes" in any case,
  // the ten directory keys are asked.
  if (auto dictRead = HESTOR_FN(c, ZQNM_dictRead)) {
    char* capable = nullptr;
    if (dictRead(handle, "QM4_SYSTEM", "WSD_CAPABLE", &capable, 0) == 0 && capable &&
        strcasecmp(capable, "yes") == 0)
      asked = kAllDefaultKeys;
    FreeBlock(c, capable);
  }
  char* keys[kAllDefaultKeys];
  // The call takes an array of non-const pointers, hence the cast. These are string literals and
  // must not reach corvane_free; only the values are released.
  for (int32_t i = 0; i < kAllDefaultKeys; ++i) keys[i] = const_cast<char*>(kDefaultKeys[i]);
  char** values = nullptr;
  int32_t count = 0;
  if (getDefaults(session, 0, keys, &values, asked, &count, nullptr) == 0 && values) {
    // The server's count may exceed the keys asked: only those are answered.
    for (int32_t i = 0; i < count; ++i) {
      if (i < asked) {
        // Both directions name UTF-8 explicitly, so these texts do not depend on the code page
        // WideText would use by default.
        WideText key(keys[i], "UTF-8"), value(values[i], "UTF-8");
        AppendRecord(list, key.Text(), value.Text());
      }
      // Runs for surplus values too: with 10 keys asked and a count of 12, the last two are freed
      // without becoming records.
      FreeBlock(c, values[i]);
    }
  }
  FreeBlock(c, values);
  return ZQ_SERVER_OK;
}

HESTOR_API ZQServerStatus ZQServerFreeMultipleDefaults(ZQServerContext** context, void* reserved,
                                                       ZQKeyValList* list) {
  // Emptying a list needs nothing but the context and the list, so the installables export serves
  // here unchanged.
  return ZQServerFreeInstallablesList(context, reserved, list);
}

HESTOR_API ZQServerStatus ZQServerGetEMailNotifyInfo(ZQServerContext** context,
                                                     void* connection, void* notifyInfo,
                                                     void* reserved) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  if (!c->Has(EP_ATTR_openSession) || !c->Has(EP_ATTR_closeSession) ||
      !c->Has(EP_ATTR_getAttributeValues) || !notifyInfo || !IsValidConnection(connection))
    return ZQ_SERVER_FAILED;
  SessionRecord* session = GetAttributeSession(c, connection, nullptr);
  if (!session) return ZQ_SERVER_FAILED;
  // The temporary AttributeValues lives until the end of the full statement, so the text from
  // Current() is still there while IsYesOrOne compares it.
  bool capable = IsYesOrOne(AttributeValues(c, session, "MAIL_capable", nullptr).Current());
  bool enabled = IsYesOrOne(AttributeValues(c, session, "MAIL_enable", nullptr).Current());
  if (capable && enabled) {
    // Written at byte offset 4, and only when both attributes say yes; otherwise the caller's
    // memory is left as it was, with no zero stored. memcpy makes no demand on the alignment of
    // notifyInfo.
    const uint32_t yes = 1;
    std::memcpy(static_cast<unsigned char*>(notifyInfo) + 4, &yes, sizeof yes);
  }
  return ZQ_SERVER_OK;
}

// Reports a hidden printer's attributes in all, and those with a nonzero flag in marked as well.
// For a printer that is not hidden both lists are left unchanged and the answer is still
// ZQ_SERVER_OK.
HESTOR_API ZQServerStatus ZQServerGetVPAttributes(ZQServerContext** context, void* connection,
                                                  const QVChar16* printer, ZQKeyValList* all,
                                                  ZQKeyValList* marked) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  auto getAttributes = HESTOR_FN(c, LP_getAttributes);
  if (!c->Has(EP_LP_openSession) || !c->Has(EP_LP_closeSession) || !getAttributes)
    return ZQ_SERVER_FAILED;
  std::string name;
  // A name with a character above 0xFF is refused, since it has no single-byte form; a name longer
  // than 255 characters is cut to 255.
  if (!NarrowBytes(printer, 255, name) || !all || !marked || !IsValidConnection(connection))
    return ZQ_SERVER_FAILED;
  SessionRecord* session = GetLogicalPrinterSession(c, connection, nullptr);
  if (!session) return ZQ_SERVER_FAILED;

  CorvaneKeyList* attributes = nullptr;
  getAttributes(session, name.c_str(), &attributes, 0);
  // A missing structure, a missing array or a negative count all become 0 here, so the loops below
  // can index the three arrays without further checks.
  int32_t count = attributes && attributes->names && attributes->values && attributes->flags &&
                          attributes->count > 0
                      ? attributes->count
                      : 0;
  // Only a hidden printer's attributes are reported.
  bool hidden = false;
  // A pass of its own, because "LP Hidden" may stand anywhere in the list and nothing may be
  // appended before it is found.
  for (int32_t i = 0; i < count && !hidden; ++i)
    hidden = attributes->names[i] && strcasecmp(attributes->names[i], "LP Hidden") == 0 &&
             IsYesOrOne(attributes->values[i]);
  for (int32_t i = 0; hidden && i < count; ++i) {
    const char* key = attributes->names[i];
    const char* value = attributes->values[i];
    if (!key || !value) continue;
    // Keys with a blank are left out, "LP Hidden" itself among them; "num copies" is the one
    // exception.
    if (std::strchr(key, ' ') && strcasecmp(key, "num copies") != 0) continue;
    // Widened byte for byte, the same mapping in reverse that NarrowBytes applied to the printer
    // name.
    std::u16string k = WidenBytes(key), v = WidenBytes(value);
    AppendRecord(all, k.c_str(), v.c_str());
    // Gets a second record instead of sharing the first, because Empty destroys the records of
    // each list and a shared one would be deleted twice.
    if (attributes->flags[i]) AppendRecord(marked, k.c_str(), v.c_str());
  }
  FreeBlock(c, attributes);
  return ZQ_SERVER_OK;
}

HESTOR_API ZQServerStatus ZQServerFreeVPAttributes(ZQServerContext** context, void* reserved,
                                                   ZQKeyValList* all, ZQKeyValList* marked) {
  if (!ContextOf(context)) return ZQ_SERVER_FAILED;
  Empty(all);
  Empty(marked);
  return ZQ_SERVER_OK;
}

// The target is a named object so that its converted text outlives the call that reads it. A
// missing export and a nonzero result both come back as ZQ_SERVER_FAILED.
HESTOR_API ZQServerStatus ZQServerGetPPD(ZQServerContext** context, void* connection,
                                         const QVChar16* path) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  NarrowText target(path);
  auto getPPD = HESTOR_FN(c, ZQNM_getPPDEx);
  if (getPPD && connection &&
      getPPD(static_cast<CorvaneConnection*>(connection), 0, "ps", "en", target.Text(), nullptr) == 0)
    return ZQ_SERVER_OK;
  return ZQ_SERVER_FAILED;
}

}  // extern "C"
