// The localisation lookups: server text keys to texts in the server's
// language, from the devices' standing localisation sessions or from a
// session of one call.
#include <cstring>

#include "corvane/cxp10.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
// The session result on which LookupContextStrings changes over to the device's standing session,
// provided that the caller allows it. Other results end the lookup.
const int kUseStandingSession = -35;

// Names the contexts for which GetKeyOptionDisplayString opens a session in the ticket's language.
// Case is ignored but the star counts: "*zqsimulation" matches, "ZQSimulation" does not.
bool TakesOwnSession(const String& context) {
  for (const char* c : {"*ZQRGBOverride", "*ZQSimulation", "PageSize", "InputSlot", "ZQMediaType",
                        "ZQMediaWeight"})
    if (context.CmpNoCase(c) == 0) return true;
  return false;
}

// One context lookup in a session of one call; the text is UTF-8.
int ContextText(CorvaneLocaleSession* session, const String& context, const String& key,
                String& text) {
  // The converted texts are held in locals because the call takes plain pointers into them.
  std::string c = ToUtf8(context), k = ToUtf8(key);
  char* out = nullptr;
  int result = LOCL_getStringWithContext(session, c.c_str(), k.c_str(), &out, nullptr, 0);
  if (result == 0 && out) text = FromUtf8(out);
  corvane_free(out);
  return result;
}

// Copies of texts from the client library's allocator, freed with the list.
struct ClientTexts {
  char** texts = nullptr;
  std::size_t count = 0;
  explicit ClientTexts(std::size_t n) : count(n) {
    // Zeroed memory leaves unfilled slots null, which is how a key without a context is passed on.
    // At least one slot is allocated, so a null array means that memory ran out and not that the
    // list is empty.
    texts = static_cast<char**>(corvane_calloc(n ? n : 1, sizeof(char*)));
  }
  ~ClientTexts() {
    for (std::size_t i = 0; texts && i < count; ++i) corvane_free(texts[i]);
    corvane_free(texts);
  }
};
}  // namespace

// Looks the key up without a context in the standing session of device 0. text changes only if a
// text was found.
int CComm_Corvane::GetLocalString(const String& name, const String& key, String& text) {
  TicketUse t = UseTicket(name);
  CorvaneLocaleSession* session = t ? t->LocaleSession(0) : nullptr;
  if (!session) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::string k = ToUtf8(key);
  char* out = nullptr;
  int result = LOCL_getString(session, k.c_str(), &out, nullptr, 0);
  if (result == 0 && out) text = FromUtf8(out);
  corvane_free(out);
  return result;
}

// Uses the standing session, or for some contexts a session of this call, and falls back to a
// lookup without context. The standing session is required up front in both cases, because that
// fallback runs in it.
int CComm_Corvane::GetKeyOptionDisplayString(const String& name, int device, const String& context,
                                             const String& key, String& text) {
  TicketUse t = UseTicket(name);
  CorvaneLocaleSession* standing = t ? t->LocaleSession(device) : nullptr;
  if (!standing || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::unique_ptr<CTemporaryLocale> own;
  CorvaneLocaleSession* session = standing;
  if (TakesOwnSession(context)) {
    // If only the language is refused, the standing session chosen above stays in use. Another
    // refusal is returned.
    own.reset(new CTemporaryLocale(t->Connection(), device, ToUtf8(t->Language())));
    if (own->IsOpen()) session = own->Session();
    else if (own->Result() != CORVANE_E_LANGUAGE) return own->Result();
  }
  std::string c = ToUtf8(context), k = ToUtf8(key);
  char* out = nullptr;
  int result = LOCL_getStringWithContext(session, c.c_str(), k.c_str(), &out, nullptr, 0);
  // The server does not know the context, so the key alone is looked up in the standing session.
  // The first output is freed before its pointer is reused.
  if (result == CORVANE_E_NO_CONTEXT) {
    corvane_free(out);
    out = nullptr;
    result = LOCL_getStringWithContext(standing, nullptr, k.c_str(), &out, nullptr, 0);
  }
  if (result == 0 && out) {
    text.clear();
    // With an own session open the text is first taken as UTF-8. The fallback text comes from the
    // standing session, though, so if that decoding yields nothing the server's converter is used.
    if (own && own->IsOpen()) text = FromUtf8(out);
    if (text.empty()) text = StringFromServerText(out, t->ServerConverter());
  }
  corvane_free(out);
  return result;
}

int CComm_Corvane::GetLocalStringForward(const String& name, const String& key,
                                         const String& value, String& text) {
  // The key serves as the context and the value as the text to look up, for device 0.
  return GetKeyOptionDisplayString(name, 0, key, value, text);
}

int CComm_Corvane::GetEnglishContextString(const String& name, int device,
                                           const String& context, const String& key,
                                           String& text) {
  // Without a ticket a null connection is passed on, and the check for an open session is what
  // ends the request. The language is fixed to "en", whatever the ticket's language is.
  TicketUse t = UseTicket(name);
  CTemporaryLocale own(t ? t->Connection() : nullptr, device, "en");
  // A session that did not open is not looked up in.
  if (!own.IsOpen()) return own.Result();
  return ContextText(own.Session(), context, key, text);
}

// Has no fallback: a refused language is returned as a code, unlike in GetKeyOptionDisplayString.
int CComm_Corvane::GetContextStringLocalized(const String& name, int device,
                                             const String& context, const String& key,
                                             String& text) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CTemporaryLocale own(t->Connection(), device, ToUtf8(t->Language()));
  if (!own.IsOpen()) return own.Result();
  return ContextText(own.Session(), context, key, text);
}

int CComm_Corvane::GetContextStringIfConnected(const String& name, int device,
                                               const String& context, const String& key,
                                               String& text) {
  TicketUse t = UseTicket(name);
  // The handle is checked with the library before a session is opened, where 0 means valid. The
  // absence of a ticket or connection gives the same code as an invalid handle.
  if (!t || !t->Connection() || INIT_handleIsValid(t->Connection(), 0) != 0)
    return CORVANE_E_INVALID_HANDLE;
  CTemporaryLocale own(t->Connection(), device, ToUtf8(t->Language()));
  if (!own.IsOpen()) return own.Result();
  return ContextText(own.Session(), context, key, text);
}

// Looks up several keys in one call and appends one text per returned entry, so a caller that
// passes an empty list can match texts to keys by position.
int CComm_Corvane::LookupContextStrings(const String& name, int device,
                                        const std::vector<String>& contexts,
                                        const std::vector<String>& keys, std::vector<String>& texts,
                                        bool fallback) {
  if (keys.empty()) return AP_ERROR_REQUEST_DATA_NULL;
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CTemporaryLocale own(t->Connection(), device, ToUtf8(t->Language()));
  CorvaneLocaleSession* session = own.IsOpen() ? own.Session() : nullptr;
  if (!session) {
    if (!fallback || own.Result() != kUseStandingSession) return own.Result();
    session = t->LocaleSession(device);
    if (!session) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  // Both arrays get the length of keys, because the library call takes one count for the two.
  ClientTexts keyTexts(keys.size()), contextTexts(keys.size());
  if (!keyTexts.texts || !contextTexts.texts) return AP_ERROR_OUT_OF_MEMORY;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keyTexts.texts[i] = ClientText(ToUtf8(keys[i]));
    // contexts may be shorter than keys: with three keys and one context, the second and third key
    // are looked up with a null context.
    String context = i < contexts.size() ? contexts[i] : String();
    if (!context.empty()) contextTexts.texts[i] = ClientText(ToUtf8(context));
  }
  char** out = nullptr;
  int32_t count = static_cast<int32_t>(keys.size());
  int result = LOCL_getStringsWithContext(session, contextTexts.texts, keyTexts.texts, &out, &count,
                                          0);
  if (result == 0 && out) {
    for (int32_t i = 0; i < count; ++i) {
      // An entry without a text still adds an empty string, otherwise the later texts would move
      // to the wrong keys.
      if (!out[i]) texts.emplace_back();
      else if (own.IsOpen()) texts.push_back(FromUtf8(out[i]));
      else texts.push_back(StringFromServerText(out[i], t->ServerConverter()));
      corvane_free(out[i]);
    }
  }
  corvane_free(out);
  return result;
}

int CComm_Corvane::GetContextStrings(const String& name, int device,
                                     const std::vector<String>& contexts,
                                     const std::vector<String>& keys, std::vector<String>& texts) {
  return LookupContextStrings(name, device, contexts, keys, texts, true);
}

int CComm_Corvane::GetContextStringsNoFallback(const String& name, int device,
                                               const std::vector<String>& contexts,
                                               const std::vector<String>& keys,
                                               std::vector<String>& texts) {
  return LookupContextStrings(name, device, contexts, keys, texts, false);
}

int CComm_Corvane::GetContextStringsUtf8(const String& name, const String& context,
                                         StringPairList& texts) {
  // Collects the keys of the pairs, looks them up under one shared context and writes the results
  // back by position. If the lookup fails, no pair is changed.
  std::vector<String> keys, found;
  for (const StringPair& p : texts) keys.push_back(p.key);
  std::vector<String> contexts(keys.size(), context);
  // The variant without fallback is used, so the texts come from a session of this call and not
  // from the standing one.
  int result = GetContextStringsNoFallback(name, 0, contexts, keys, found);
  if (result != 0) return result;
  for (std::size_t i = 0; i < found.size() && i < texts.size(); ++i) texts[i].value = found[i];
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
