/*
 * Holds what belongs to one server connection and translates attribute text between the server's
 * encodings and String. The server name, user-value reader and encoding have to be set before text
 * is converted, because they decide which converter a value gets. Sessions and event records are
 * handed out as plain pointers, which stay valid while the lists grow because the lists hold
 * pointers themselves. The destructor unwinds in a fixed order: sessions, event records, connect
 * worker, then the two connections.
 */
#include "serveradapter/Ticket.h"

#include <strings.h>

#include <cstring>
#include <cwchar>

#include "corvane/cxp10.h"
#include "corvane/scan.h"
#include "serveradapter/Threads.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
bool Gone(int connectResult) { return connectResult == -9 || connectResult == -102; }

bool StartsWith(const char* text, const char* prefix) {
  return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Narrow text in a converter; characters it cannot carry become '?', so that
// a value never vanishes whole.
std::string Encode(const String& text, const wxMBConv& converter) {
  if (text.empty()) return std::string();
  const wxWCharBuffer wide = text.wc_str();
  // The first call only measures and the second fills the string. Either one fails for the whole
  // text when a single character has no place in the target encoding, which leads to the loop
  // below.
  std::size_t n = converter.FromWChar(nullptr, 0, wide.data(), text.length());
  if (n != wxCONV_FAILED) {
    std::string out(n, '\0');
    if (converter.FromWChar(&out[0], n, wide.data(), text.length()) != wxCONV_FAILED) return out;
  }
  // Converts one character at a time so that only the misfits are lost: "é" followed by a Chinese
  // character becomes, in CP1252, the byte for "é" and then '?'.
  std::string out;
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    wchar_t c = static_cast<wchar_t>((*it).GetValue());
    char buffer[16];
    std::size_t m = converter.FromWChar(buffer, sizeof buffer, &c, 1);
    if (m == wxCONV_FAILED || m == 0) out += '?';
    else out.append(buffer, m);
  }
  return out;
}

// Names whose region tells one language from another, compared without case.
bool KeepsRegion(const std::string& name) {
  static const char* const kKept[] = {"zh_CN", "zh_TW", "zh_GBK", "pt_BR", "en_GB", "cs_CZ", "ko_KR"};
  // The lengths must agree first, so a longer name that merely begins with a kept one does not
  // match.
  for (const char* kept : kKept)
    if (name.size() == std::strlen(kept) && strncasecmp(name.c_str(), kept, name.size()) == 0) return true;
  return false;
}

String DecodeUtf8(const char* value) { return value ? String(std::string(value)) : String(); }

String DecodeWith(const char* value, const wxMBConv& converter) {
  return value ? String::FromNarrow(value, std::strlen(value), converter) : String();
}

// Profile values keep an "ICC:///" prefix and decode the rest.
String DecodeProfile(const char* value, const wxMBConv& converter) {
  static const char kPrefix[] = "ICC:///";
  if (StartsWith(value, kPrefix))
    return String(kPrefix) + DecodeWith(value + std::strlen(kPrefix), converter);
  return DecodeWith(value, converter);
}

bool IsMixedMediaText(const char* name) { return IsMixedMediaTextKey(name); }
}  // namespace

std::string SessionLanguageOf(const std::string& name) {
  // Cuts the encoding or modifier before the separators are unified: "de-DE.UTF-8" becomes
  // "de-DE", then "de_DE", and finally "de". "pt-br" becomes "pt_br" and is returned whole, in the
  // case it was given.
  std::string locale = name.substr(0, name.find_first_of(".@"));
  for (char& c : locale)
    if (c == '-') c = '_';
  if (KeepsRegion(locale)) return locale;
  return locale.substr(0, locale.find('_'));
}

CServerTicket::CServerTicket()
    : m_attribute(new CorvaneSession()),
      m_job(new CorvaneSession()),
      m_scan(new CorvaneSession()),
      m_accounting(new CorvaneSession()) {
  // Every ticket has a converter from the start (the server's encoding is
  // read once connected), and the text rules need one.
  m_serverConverter = &SharedConverter("MACINTOSH");
  // Pairs with the initial encoding number 49, the one number for which SetFontEncoding also
  // selects a secondary converter.
  m_secondaryConverter = &SharedConverter("CP1252");
  m_language = "en";  // until a connection names another
}

CServerTicket::~CServerTicket() {
  // Read once so that every step below acts on the same answer. For a gone connection the
  // attribute, file-transfer and localisation closes and both disconnects are skipped, while owned
  // storage is still freed.
  bool gone = Gone(m_connectResult.load());
  if (m_connection) INIT_setTimeout(m_connection, 2, 0);
  if (m_attribute->handle && !gone) ATTR_closeSession(m_attribute.get(), 0);
  if (m_job->handle) JOBM_closeSession(m_job.get(), 0);
  if (m_scan->handle) SCAN_closeSession(m_scan.get(), 0);
  if (m_accounting->handle) ACCT_closeSession(m_accounting.get(), 0);
  if (!gone) {
    if (m_fileTransfer.handle) FT_closeSession(&m_fileTransfer, nullptr, 0);
    for (auto& session : m_locale)
      if (session->handle) LOCL_closeSession(session.get(), 0);
  }
  // Subscriptions still held end before their records go, so that no callback
  // arrives for a freed record or ticket.
  for (auto& record : m_events)
    if (record->call) NB_cancel_block_destroy(record.get());
  m_events.clear();
  m_locale.clear();
  m_connectThread.reset();  // joins the worker before its handle goes
  if (m_connection) {
    if (!gone) INIT_disconnectFromServer(m_connection, 0);
    if (m_ownsConnection) std::free(m_connection);
    m_connection = nullptr;
  }
  if (m_second) {
    if (!gone) INIT_disconnectFromServer(m_second, 0);
    if (m_ownsSecond) std::free(m_second);
    m_second = nullptr;
  }
}

// An owned handle is released with std::free, so its storage must come from malloc or calloc. The
// flag is stored before the handle, so a thread that sees the new handle also sees who owns it. A
// handle set earlier is not released here.
void CServerTicket::SetConnection(CorvaneConnection* handle, bool owns) {
  m_ownsConnection = owns;
  m_connection = handle;
}

void CServerTicket::StartConnectThread(const std::string& address, const std::string& user,
                                       const std::string& password,
                                       const std::string& clientType, int timeout) {
  if (m_connectThread || user.empty()) return;
  {
    std::lock_guard<std::mutex> guard(m_transferLock);
    if (!m_second) {
      // Allocated before the worker starts, since the worker connects into this block and keeps
      // its address. From here on GetTransferHandle returns non-null even if the connect has not
      // run or has failed, so the pointer alone does not prove a working connection. If the
      // allocation fails, the worker finds null and skips the connect.
      m_second = static_cast<CorvaneConnection*>(std::calloc(1, CORVANE_CONNECTION_SIZE));
      m_ownsSecond = true;
    }
  }
  m_connectThread.reset(new CThreadConnect(address, user, password, clientType, timeout, m_second,
                                           &m_transferLock));
  m_connectThread->Start();
}

CorvaneConnection* CServerTicket::GetTransferHandle() {
  std::lock_guard<std::mutex> guard(m_transferLock);
  return m_second;
}

void CServerTicket::AddLocaleSession(std::unique_ptr<CorvaneLocaleSession> session) {
  std::lock_guard<std::mutex> guard(m_stateLock);
  // The position is the device number: the first session added serves device 0, so sessions must
  // be added in device order.
  m_locale.push_back(std::move(session));
}

std::size_t CServerTicket::LocaleSessionCount() const {
  std::lock_guard<std::mutex> guard(m_stateLock);
  return m_locale.size();
}

CorvaneLocaleSession* CServerTicket::LocaleSession(int device) {
  std::lock_guard<std::mutex> guard(m_stateLock);
  if (device < 0 || device >= static_cast<int>(m_locale.size())) return nullptr;
  return m_locale[device].get();
}

// A snapshot: sessions added later are not in the list, and its pointers end with the ticket.
std::vector<CorvaneLocaleSession*> CServerTicket::LocaleSessionList() const {
  std::lock_guard<std::mutex> guard(m_stateLock);
  std::vector<CorvaneLocaleSession*> list;
  for (const auto& s : m_locale) list.push_back(s.get());
  return list;
}

int CServerTicket::OpenFileTransferSession() {
  // Held across the open call, so two requests cannot both find the session closed and open it
  // twice. Other users of the state lock wait meanwhile.
  std::lock_guard<std::mutex> guard(m_stateLock);
  if (m_fileTransfer.handle) return 0;
  if (!m_connection) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return FT_openSession(m_connection, &m_fileTransfer, nullptr, 0);
}

CorvaneTicket* CServerTicket::AddEventRecord() {
  std::lock_guard<std::mutex> guard(m_stateLock);
  m_events.emplace_back(new CorvaneTicket());
  return m_events.back().get();
}

void CServerTicket::ForEachEventRecord(
    const std::function<void(std::unique_ptr<CorvaneTicket>&)>& release) {
  // The lock is not recursive and stays held during every call, so `release` must not call back
  // into methods that take it, such as AddEventRecord or LocaleSession.
  std::lock_guard<std::mutex> guard(m_stateLock);
  for (auto& record : m_events) release(record);
}

String CServerTicket::Language() const {
  std::lock_guard<std::mutex> guard(m_languageLock);
  return m_language;
}

void CServerTicket::SetLanguage(const String& language) {
  std::lock_guard<std::mutex> guard(m_languageLock);
  m_language = language;
}

void CServerTicket::SetFontEncoding(const String& name) {
  struct Encoding {
    const char* name;
    int number;
    const char* converter;
  };
  static const Encoding kKnown[] = {{"ISO8859_1", 1, "ISO-8859-1"}, {"ISO8859-1", 1, "ISO-8859-1"},
                                    {"UTF8", 43, "UTF-8"},          {"SJIS", 27, "CP932"},
                                    {"GBK", 28, "CP936"},           {"Big5", 30, "CP950"}};
  // "MacRoman" and every other name.
  Encoding chosen{"", 49, "MACINTOSH"};
  for (const Encoding& e : kKnown)
    if (name == e.name) chosen = e;
  std::lock_guard<std::mutex> guard(m_stateLock);
  m_fontEncoding = name;
  m_encodingNumber = chosen.number;
  m_serverConverter = &SharedConverter(chosen.converter);
  m_secondaryConverter = chosen.number == 49 ? &SharedConverter("CP1252") : nullptr;
}

String CServerTicket::FontEncodingName() const {
  std::lock_guard<std::mutex> guard(m_stateLock);
  return m_fontEncoding;
}

int CServerTicket::ReadUtf8Version() const {
  String value;
  if (!m_userValues || !m_userValues(m_serverName, "UTF8_VERSION", value)) return 0;
  wchar_t* end = nullptr;
  const wchar_t* text = value.wc_str();
  long n = std::wcstol(text, &end, 10);
  // No digits at all leaves `end` at the start. Text after a number is ignored, so "7 beta" counts
  // as 7.
  if (end == text || n < 0) return 0;
  return static_cast<int>(n);
}

int CServerTicket::CachedUtf8Version() const {
  int v = m_utf8Version.load();
  // -1 means not read yet. A result of 0 is cached as well, so the reader and the server name must
  // be set before the first question about UTF-8; a version that appears later is not noticed. Two
  // threads may both do the first read, each storing what it found.
  if (v < 0) {
    v = ReadUtf8Version();
    m_utf8Version = v;
  }
  return v;
}

// Version 1 does not count: twins are merged and added from version 2 on.
bool CServerTicket::IsUtf8Server() const { return CachedUtf8Version() > 1; }

bool CServerTicket::IsUtf8VersionAtLeast(int version) const { return CachedUtf8Version() >= version; }

bool CServerTicket::IsUtf8Attribute(const char* name) const {
  if (!name) return false;
  static const char* const kLevel3[] = {
      "Notes1",           "Notes2",          "Instruct",     "ZQMailboxName", "PresetName",
      "ZQVDPFilePath",    "PrintedBy",       "ZQImposeTemplate", "ZQTemplatePath",
      "TmplDispName",     "ZQCurveAdjust",   "ZQTUProfileBody",  "ZQTUProfileCover",
      "ZQJEJobTemplate"};
  static const char* const kLevel4[] = {
      "ZQPCName",           "ZQUserPageSize",        "ZQSizeName",
      "ZQCoverSizePCName",  "CoverPage_ZQPCName",    "SlipSheet_ZQPCName",
      "ZQPrintSize",        "ZQCoverSizePCSizeName", "CoverPage_ZQSizeName",
      "CoverPage_ZQPrintSize", "SlipSheet_ZQSizeName", "SlipSheet_ZQPrintSize"};
  // Levels add up, and each version keeps the names of the lower ones: "Notes1" is UTF-8 from
  // version 3, while "ZQPrintSize" is not at 3 but is at 4. Names are compared with their case.
  int v = CachedUtf8Version();
  if (v >= 3)
    for (const char* n : kLevel3)
      if (std::strcmp(name, n) == 0) return true;
  if (v >= 4)
    for (const char* n : kLevel4)
      if (std::strcmp(name, n) == 0) return true;
  if (v >= 5 && IsMixedMediaText(name)) return true;
  if (v >= 6 && std::strcmp(name, "ZQControlBar") == 0) return true;
  if (v >= 7 && (std::strcmp(name, "ZQDSUserName") == 0 || std::strcmp(name, "ZQDSFileName") == 0))
    return true;
  return false;
}

String CServerTicket::DecodeAttributeValue(const char* name, const char* value) const {
  // The prefix decides before any version is looked at, so such a value is read as UTF-8 even from
  // a server with version 0.
  if (StartsWith(name, "utf8")) return DecodeUtf8(value);
  if (IsMixedMediaText(name)) {
    if (CachedUtf8Version() >= 5) return DecodeUtf8(value);
    const wxMBConv* secondary = SecondaryConverter();
    // Without a secondary converter, which is so for every encoding number but 49, mixed-media
    // text falls back to the server's own encoding.
    return DecodeWith(value, secondary ? *secondary : ServerConverter());
  }
  return DecodeWith(value, ServerConverter());
}

void CServerTicket::DecodeJobAttributes(StringPairList& out, const char* const* names,
                                        const char* const* values, int count) const {
  for (int i = 0; i < count; ++i) {
    const char* name = names ? names[i] : nullptr;
    // An entry without a name is dropped, whereas a missing value still gives a pair, with empty
    // text.
    if (!name) continue;
    const char* value = values ? values[i] : nullptr;
    String key = DecodeUtf8(name);
    String decoded;
    const wxMBConv* secondary = SecondaryConverter();
    // The first matching rule wins, so the order matters. From version 5 mixed-media text is
    // caught here as UTF-8 and reaches the secondary converter only on lower versions.
    if (StartsWith(name, "utf8") || IsUtf8Attribute(name)) decoded = DecodeUtf8(value);
    else if (secondary && IsMixedMediaText(name)) decoded = DecodeWith(value, *secondary);
    else if (IsColourProfileKey(name)) decoded = DecodeProfile(value, ServerConverter());
    else if (IsSpdSizeNameKey(key)) decoded = DecodeUtf8(value);
    else if (ValueCarriesNames(key, DecodeUtf8(value))) decoded = DecodeUtf8(value);
    else decoded = DecodeWith(value, ServerConverter());
    out.emplace_back(key, decoded);
  }
  if (!IsUtf8Server()) return;
  // A "utf8" twin gives its value to its partner and goes.
  for (std::size_t i = 0; i < out.size();) {
    if (!out[i].key.StartsWith("utf8")) {
      ++i;
      continue;
    }
    String partner = out[i].key.Mid(4);
    // Searches the whole list, since the partner may stand before or after its twin. "utf8title"
    // looks for "title", which takes the value and keeps its own place; a twin without a partner
    // stays under its "utf8" key.
    std::size_t j = 0;
    while (j < out.size() && out[j].key != partner) ++j;
    if (j == out.size()) {
      ++i;
      continue;
    }
    out[j].value = out[i].value;
    // The next pair slides into position i, so the index must not advance here.
    out.erase(out.begin() + i);
  }
}

void CServerTicket::EncodeJobAttributes(const StringPairList& pairs,
                                        std::vector<std::string>& names,
                                        std::vector<std::string>& values) const {
  // The twins are appended to a copy because the loop below walks the caller's list, which is
  // const and must stay as it is.
  StringPairList copy = pairs;
  if (IsUtf8Server()) {
    for (const char* twin : {"title", "username"})
      for (const StringPair& p : pairs)
        if (p.key == twin) {
          copy.emplace_back(String("utf8") + twin, p.value);
          // Only the first pair of a repeated key gets a twin.
          break;
        }
  }
  for (const StringPair& p : copy) {
    std::string name = p.key.ToStdString();
    std::string value;
    const char* n = name.c_str();
    const wxMBConv* secondary = SecondaryConverter();
    // The plain "title" usually goes out in the server's encoding, with '?' for what that cannot
    // carry, while "utf8title" carries the full text.
    if (StartsWith(n, "utf8") || IsUtf8Attribute(n)) value = p.value.ToStdString();
    else if (secondary && IsMixedMediaText(n)) value = Encode(p.value, *secondary);
    else if (IsSpdSizeNameKey(p.key) || ValueCarriesNames(p.key, p.value)) value = p.value.ToStdString();
    else value = Encode(p.value, ServerConverter());
    // Both lists grow together, so equal positions belong together. They are not cleared first:
    // results are added after whatever the caller passed in.
    names.push_back(name);
    values.push_back(value);
  }
}

}  // namespace zqn_ap_internal_framework
