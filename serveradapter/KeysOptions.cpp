// Blocking requests on a device's attribute keys: the keys and options that
// the printer description lacks with their display texts, the size catalog,
// the mixed-media support flags, attribute values, dynamic keys, attribute
// defaults, system-dictionary values and the device count.
#include <cstring>

#include "corvane/cxp10.h"
#include "corvane/zqnm.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
// The records of ATTR_getAttributeKeysEx, freed as the library asks.
struct KeyRecords {
  // Parallel array to auxiliary, with count as the length of both. The callers set count to 0
  // after a failed read, so the destructor then frees the two arrays without touching elements.
  CorvaneKey** keys = nullptr;
  char** auxiliary = nullptr;
  int32_t count = 0;
  // ATTR_freeKey needs the session handle, so this must be set before records are read.
  uint64_t session = 0;
  // Elements go before the arrays that hold them. As a destructor it also covers the early returns
  // between the read and the end of a request.
  ~KeyRecords() {
    for (int32_t i = 0; i < count; ++i) {
      if (auxiliary) corvane_free(auxiliary[i]);
      if (keys && keys[i]) ATTR_freeKey(session, keys[i], 0);
    }
    corvane_free(keys);
    corvane_free(auxiliary);
  }
};

bool IsProfile(const String& key) { return IsColourProfileKey(key.ToStdString().c_str()); }

// An option's display text from a localisation session; "+++option+++"
// when the session has none.
String DisplayText(CorvaneLocaleSession* session, bool utf8, const wxMBConv& converter,
                   const std::string& context, const char* option, const std::string* retry) {
  char* text = nullptr;
  int result = LOCL_getStringWithContext(session, context.c_str(), option, &text, nullptr, 0);
  // The second context is tried only when the first lookup fails and the caller gave one. The
  // first output is freed and cleared before its pointer is used again.
  if (result != 0 && retry) {
    corvane_free(text);
    text = nullptr;
    result = LOCL_getStringWithContext(session, retry->c_str(), option, &text, nullptr, 0);
  }
  String display;
  // A lookup that succeeds without a text is treated like a failed one, so option "A4" then shows
  // as "+++A4+++" and never as a blank.
  if (result == 0 && text) display = utf8 ? FromUtf8(text) : StringFromServerText(text, converter);
  else display = "+++" + FromSystemText(option) + "+++";
  corvane_free(text);
  return display;
}
}  // namespace

// The localisation session of a key read: an own session in the ticket's
// language ("UTF8" texts), or, when the server refuses the language, the
// device's standing session (texts in the server's encoding).
struct CComm_Corvane::DisplaySession {
  // There are three outcomes: the own session is open and texts are UTF-8; the language was
  // refused and the ticket's standing session is borrowed, which may be null; or session stays
  // null and Failure gives the code. Callers therefore check both Failure and session.
  DisplaySession(CServerTicket& t, int device)
      : own(t.Connection(), device, t.Language().ToStdString()) {
    if (own.IsOpen()) {
      session = own.Session();
      utf8 = true;
    } else if (own.Result() == CORVANE_E_LANGUAGE) {
      session = t.LocaleSession(device);
    }
  }
  // 0, or the refusal that ends the request.
  int Failure() const {
    // A refused language is not a failure here, since the standing session takes over.
    return own.IsOpen() || own.Result() == CORVANE_E_LANGUAGE ? 0 : own.Result();
  }
  // Owns the session that the pointer below may refer to, so the pointer must not be used after
  // this object is gone.
  CTemporaryLocale own;
  CorvaneLocaleSession* session = nullptr;
  bool utf8 = false;
};

// Replaces the option lists of the keys the server reports for the group. With onlyListedKeys,
// reported keys that the request lacks are skipped; otherwise they are added. A requested key that
// the server does not report keeps the list it came with.
int CComm_Corvane::BlockGetKeysOptionsOutsidePPD(const String& name, KeyOptionsRequest& request,
                                                 bool onlyListedKeys) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->AttributeSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  KeyRecords records;
  records.session = SessionHandle(t->AttributeSession());
  int read = ATTR_getAttributeKeysEx(t->AttributeSession(), request.deviceIndex,
                                     request.group.c_str(), &records.keys, &records.auxiliary,
                                     &records.count, nullptr, 0);
  // Clearing the count keeps the destructor off the elements. The failure itself is returned
  // further down, so a lost connection or a refused session is reported in preference to it.
  if (read != 0) records.count = 0;
  if (!t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  DisplaySession display(*t, request.deviceIndex);
  if (int refused = display.Failure()) return refused;
  if (read != 0 || !display.session) return read;
  const wxMBConv& converter = t->ServerConverter();
  for (int32_t i = 0; i < records.count; ++i) {
    CorvaneKey* key = records.keys ? records.keys[i] : nullptr;
    if (!key || !key->name) continue;
    String keyName = FromSystemText(key->name);
    bool profile = IsProfile(keyName);
    std::string context = keyName.ToStdString();
    // Display texts of profile keys are looked up under the starred name first. For a profile key
    // "X" the context is "*X", and plain "X" is the retry; a key that already begins with a star
    // is not given a second one.
    if (profile && !keyName.StartsWith("*")) context = "*" + context;
    std::string plain = keyName.ToStdString();
    auto it = request.keys.find(keyName);
    if (it == request.keys.end()) {
      if (onlyListedKeys) continue;
      it = request.keys.emplace(keyName, StringPairList()).first;
    }
    // The list is rebuilt, so repeating a request does not double its options.
    it->second.clear();
    for (int32_t k = 0; k < key->optionCount; ++k) {
      CorvaneOption* option = key->options ? key->options[k] : nullptr;
      if (!option || !option->name) continue;
      it->second.emplace_back(StringFromServerText(option->name, converter),
                              DisplayText(display.session, display.utf8, converter, context,
                                          option->name, profile ? &plain : nullptr));
    }
  }
  return read;
}

// Reads one key and turns each of its options into a size with a list of name and value pairs,
// appended to names in the server's order. Options without a name or without attributes are left
// out.
int CComm_Corvane::BlockGetSizeCatalog(const String& name, int device, const String& sizeKey,
                                       KeyOptionMap& sizes, std::vector<String>& names) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->AttributeSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string keyText = sizeKey.ToStdString();
  CorvaneKey* key = nullptr;
  int result = ATTR_getAttributeKey(t->AttributeSession(), device, keyText.c_str(), &key, nullptr,
                                    nullptr, 0);
  if (result != 0) return result;
  // Frees the key on each return below. It is set up right after the successful read, because
  // several checks can still end the request.
  struct Release {
    uint64_t session;
    CorvaneKey* key;
    ~Release() {
      if (key) ATTR_freeKey(session, key, 0);
    }
  } release{SessionHandle(t->AttributeSession()), key};
  if (!t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  DisplaySession display(*t, device);
  if (int refused = display.Failure()) return refused;
  // With no display session or no key, the code of the successful key read is returned and no size
  // is added.
  if (!display.session || !key) return result;
  const wxMBConv& converter = t->ServerConverter();
  // Drops the first two characters of the key: "ZQMediaSize" gives "CustomMediaSize". An option of
  // that name is filtered out in the loop.
  String custom = "Custom" + sizeKey.Mid(2);
  for (int32_t i = 0; i < key->optionCount; ++i) {
    CorvaneOption* option = key->options ? key->options[i] : nullptr;
    if (!option || !option->name) continue;
    int32_t flags = key->optionFlags ? key->optionFlags[i] : 0;
    bool customSize = (flags & CORVANE_OPTION_CUSTOM_SIZE) != 0;
    String sizeName, text;
    // A custom size carries its own readable name in UTF-8, which serves as both key and display
    // text. Other sizes are named in the server's encoding and get their display text from the
    // localisation session.
    if (customSize) {
      sizeName = text = FromUtf8(option->name);
    } else {
      sizeName = StringFromServerText(option->name, converter);
      // These options stand for "enter a custom size" and not for an actual size, so they do not
      // enter the catalog.
      if (sizeName == "custom" || sizeName == custom || sizeName == "CustomPrintSize") continue;
      text = DisplayText(display.session, display.utf8, converter, keyText, option->name, nullptr);
    }
    if (!option->attributes) continue;
    StringPairList pairs;
    // The three fixed pairs come before the server's own attributes, so a search from the front
    // finds them first if an attribute has the same name.
    pairs.emplace_back("Name", text);
    pairs.emplace_back("bCustom", customSize ? "True" : "False");
    pairs.emplace_back("bUnpublish", (flags & CORVANE_OPTION_UNPUBLISHED) ? "True" : "False");
    const CorvaneKeyList* a = option->attributes;
    for (int32_t k = 0; k < a->count; ++k) {
      if (!a->names || !a->names[k]) continue;
      String attribute = FromUtf8(a->names[k]);
      String value = FromUtf8(a->values ? a->values[k] : nullptr);
      // Only these two attributes have their decimal point adapted; the other values are passed on
      // as read.
      if (attribute == "ImageableArea" || attribute == "PaperDimension")
        value = LocalizeDecimalPoint(value);
      pairs.emplace_back(attribute, value);
    }
    sizes.emplace(sizeName, pairs);
    names.push_back(sizeName);
  }
  return AP_OK;
}

// ---------------------------------------------------------------------------
// Mixed-media support, attribute values, dynamic keys

int CComm_Corvane::GetMixedMediaFeatureFlags(const String& name, int device, int& flags) {
  // Starts as 0x01 and is a valid answer even on an early return. Version "13" with its four
  // feature keys present gives 0x20+0x02+0x04+0x08+0x40 = 0x6E; version "12" with its three gives
  // 0x1E; no version but a ZQChapterSep key gives 0x0F.
  flags = 0x01;
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->AttributeSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneSession* attr = t->AttributeSession();
  // Asks for a key; `inspect` sees it before it is freed.
  auto query = [&](const char* keyName, const std::function<void(CorvaneKey*)>& inspect) {
    // Key and value are freed whatever the code, so inspect must not keep the pointer it receives.
    CorvaneKey* key = nullptr;
    char* value = nullptr;
    int r = ATTR_getAttributeKey(attr, device, keyName, &key, &value, nullptr, 0);
    if (r == 0 && key && inspect) inspect(key);
    if (key) ATTR_freeKey(attr->handle, key, 0);
    corvane_free(value);
    return r;
  };
  int result = query("ZQMixedMedia", [&](CorvaneKey* key) {
    for (int32_t i = 0; i < key->optionCount; ++i) {
      CorvaneOption* o = key->options ? key->options[i] : nullptr;
      if (!o || !o->name || std::strcmp(o->name, "version") != 0) continue;
      // Finding the version option clears the starting bit. A version other than "12" or "13" sets
      // it again and so leads to the ZQChapterSep branch below.
      flags &= ~0x01;
      std::string v = o->value ? o->value : "";
      flags |= v == "12" ? 0x10 : v == "13" ? 0x20 : 0x01;
      break;
    }
  });
  // A known version has a separate key for each feature, and the mere presence of the key sets its
  // bit. The tabs key is asked for only with version "13".
  if (flags & 0x30) {
    if (query("ZQEnableChapter", nullptr) == 0) flags |= 0x02;
    if (query("ZQEnableSubsetFinishing", nullptr) == 0) flags |= 0x04;
    result = query("ZQEnableMixedMediaInsertion", nullptr);
    if (result == 0) flags |= 0x08;
    if (flags & 0x20) {
      result = query("ZQEnableMixedMediaTabs", nullptr);
      if (result == 0) flags |= 0x40;
    }
  } else {
    result = query("ZQChapterSep", nullptr);
    if (result == 0) flags |= 0x0E;
  }
  // This is the code of the last query that assigned result, so non-zero can simply mean that this
  // one key is absent. flags is filled in either case.
  return result;
}

// On success values is replaced, but numbers is appended to. Pass numbers in empty if its
// positions are to match those of values. After a failed read both stay unchanged.
int CComm_Corvane::GetAttributeValues(const String& name, int device, const String& key,
                                      std::vector<String>& values, std::vector<int>* numbers) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->AttributeSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string k = key.ToStdString();
  char** texts = nullptr;
  int32_t* flags = nullptr;
  int32_t count = 0;
  int result =
      ATTR_getAttributeValues(t->AttributeSession(), device, k.c_str(), &texts, &flags, &count, 0);
  if (result == 0) {
    values.clear();
    for (int32_t i = 0; i < count; ++i) {
      values.push_back(StringFromServerText(texts ? texts[i] : nullptr, t->ServerConverter()));
      // A null flag array still yields one 0 per value, which keeps the two lists in step.
      if (numbers) numbers->push_back(flags ? flags[i] : 0);
    }
  }
  if (texts) freeStringList(texts, count);
  corvane_free(flags);
  return result;
}

// Overwrites the request's group, and takes in each named key the server reports for it. The
// colour options are filled in only after that read succeeded.
int CComm_Corvane::BlockGetDynamicKeysOptions(const String& name, KeyOptionsRequest& request) {
  request.group = "dynamic";
  int result = BlockGetKeysOptionsOutsidePPD(name, request, false);
  if (result != 0) return result;
  return FillColorDefaultOptions(name, request);
}

// Reads the dynamic keys of device 0 and picks out the wanted one by name, ignoring case. Pairs
// are appended to values; if the key is not found the code is still 0 and nothing is added.
int CComm_Corvane::BlockGetGetAttrKeyValues(const String& name, const String& key,
                                            StringPairList& values) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->AttributeSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  KeyRecords records;
  records.session = SessionHandle(t->AttributeSession());
  int read = ATTR_getAttributeKeysEx(t->AttributeSession(), 0, "dynamic", &records.keys,
                                     &records.auxiliary, &records.count, nullptr, 0);
  if (read != 0) records.count = 0;
  if (!t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  DisplaySession display(*t, 0);
  if (int refused = display.Failure()) return refused;
  // The standing session of device 0 must exist here too, even when the texts come from the own
  // session.
  if (read != 0 || !t->LocaleSession(0) || !display.session) return read;
  const wxMBConv& converter = t->ServerConverter();
  for (int32_t i = 0; i < records.count; ++i) {
    CorvaneKey* record = records.keys ? records.keys[i] : nullptr;
    if (!record || !record->name || FromSystemText(record->name).CmpNoCase(key) != 0) continue;
    // The context uses the server's spelling of the key, since the match above ignores case and
    // the caller's spelling may differ.
    std::string context = FromSystemText(record->name).ToStdString();
    for (int32_t k = 0; k < record->optionCount; ++k) {
      CorvaneOption* option = record->options ? record->options[k] : nullptr;
      if (!option || !option->name) continue;
      values.emplace_back(
          StringFromServerText(option->name, converter),
          DisplayText(display.session, display.utf8, converter, context, option->name, nullptr));
    }
  }
  return read;
}

// ---------------------------------------------------------------------------
// Defaults and system values

int CComm_Corvane::ReadDefaultValues(CServerTicket* t, int device, NarrowMap& keys) {
  // Fills the values of the keys already in the map. A key that fails keeps its old value and the
  // loop goes on, so the returned code is that of the last key read. For a single key it is exact.
  if (!t || !SessionHandle(t->AttributeSession())) return -1;
  int result = 0;
  for (auto& entry : keys) {
    // An empty key ends the read with -1. Keys that sort before it have been read by then, and an
    // empty key sorts first.
    if (entry.first.empty()) return -1;
    char* text = nullptr;
    result = ATTR_getDefault(t->AttributeSession(), device, entry.first.c_str(), &text, nullptr, 0);
    if (result == 0 && text) entry.second = text;
    corvane_free(text);
    // With the server gone the remaining keys would fail as well, so these two codes end the loop
    // at once.
    if (result == CORVANE_E_UNREACHABLE || result == CORVANE_E_CONNECTION_LOST) return result;
  }
  return result;
}

// Tries each key whatever happened to the one before and returns the last code; an empty map gives
// 0. The caller must have checked the connection.
int CComm_Corvane::ReadDictionaryValues(CServerTicket& t, NarrowMap& keys) {
  int result = 0;
  for (auto& entry : keys) {
    char* text = nullptr;
    result = ZQNM_dictRead(t.Connection(), "QM4_SYSTEM", entry.first.c_str(), &text, 0);
    if (result == 0 && text) entry.second = text;
    corvane_free(text);
  }
  return result;
}

int CComm_Corvane::GetDefaultValues(const String& name, int device, NarrowMap& keys) {
  TicketUse t = UseTicket(name);
  // The ticket may be null here; ReadDefaultValues tests it and answers -1.
  return ReadDefaultValues(t.get(), device, keys);
}

int CComm_Corvane::ReadSystemDictionary(const String& name, NarrowMap& keys) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return ReadDictionaryValues(*t, keys);
}

int CComm_Corvane::GetDeviceCount(const String& name, int& count) {
  count = 0;
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int32_t n = 0;
  int result = DEV_getNumDevices(t->Connection(), &n, nullptr, 0);
  if (result != 0) return result;
  count = n;
  return AP_OK;
}

// Asks the attribute defaults first and the system dictionary only if that read failed. A default
// that was read but is neither YES nor TRUE is final and gives false without a look at the
// dictionary.
int CComm_Corvane::IsAppeEnabled(const String& name, int device, bool& enabled) {
  enabled = false;
  TicketUse t = UseTicket(name);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  NarrowMap keys{{"APPE_enable", ""}};
  int result = -1;
  bool found = false;
  if (SessionHandle(t->AttributeSession())) {
    result = ReadDefaultValues(t.get(), device, keys);
    found = result == 0;
  }
  // Without a connection the earlier code stays: that of the failed attribute read, or -1 if there
  // was no attribute session either.
  if (!found) result = t->Connection() ? ReadDictionaryValues(*t, keys) : result;
  String value = FromSystemText(keys["APPE_enable"].c_str());
  enabled = value.CmpNoCase("YES") == 0 || value.CmpNoCase("TRUE") == 0;
  return result;
}

// The order is the reverse of IsAppeEnabled: the dictionary comes first, and the attribute default
// of the device is read when there is no connection or the dictionary read fails.
int CComm_Corvane::GetSystemValue(const String& name, int device, String& value,
                                  const String& key) {
  TicketUse t = UseTicket(name);
  std::string k = key.ToStdString();
  NarrowMap keys{{k, ""}};
  int result = -1;
  bool ran = false;
  if (t && t->Connection()) {
    result = ReadDictionaryValues(*t, keys);
    ran = true;
  }
  if (!ran || result != 0) result = ReadDefaultValues(t.get(), device, keys);
  // Assigned even after a failure, so value becomes empty when neither source has the key.
  value = FromSystemText(keys[k].c_str());
  return result;
}

int CComm_Corvane::GetAttributeDefault(const String& name, int device,
                                       AttributeDefaultRecord& record) {
  NarrowMap keys{{record.key.ToStdString(), ""}};
  int result = GetDefaultValues(name, device, keys);
  // Only a successful read changes the record. The map holds exactly one entry, so its first
  // element is the requested key.
  if (result == 0) record.value = FromUtf8(keys.begin()->second.c_str());
  return result;
}

}  // namespace zqn_ap_internal_framework
