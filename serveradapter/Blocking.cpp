#include "serveradapter/Blocking.h"

#include <cstring>

#include "corvane/zqnm.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

String FromUtf8(const char* text) { return text ? String(std::string(text)) : String(); }

std::string LocalPathText(const String& path) { return path.ToStdString(); }

String LocalPathFromText(const char* text) { return FromUtf8(text); }

String FromSystemText(const char* text) {
  return text ? String::FromNarrow(text, std::strlen(text), SystemConverter()) : String();
}

String FromLocaleText(const char* text) {
  return text ? String::FromNarrow(text, std::strlen(text), wxConvLibc) : String();
}

std::string ToSystemText(const String& text) { return StringToServerText(text, SystemConverter()); }

String FromUtf8Bounded(const char* text, std::size_t size) {
  if (!text) return String();
  const void* end = std::memchr(text, '\0', size);
  std::size_t n = end ? static_cast<const char*>(end) - text : size;
  return String(std::string(text, n));
}

std::size_t CopyBounded(char* buffer, std::size_t size, const std::string& text) {
  if (!buffer || size == 0) return 0;
  std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  // Never end inside a UTF-8 sequence.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

void AppendBounded(char* buffer, std::size_t size, const std::string& text) {
  if (!buffer || size == 0) return;
  std::size_t used = strnlen(buffer, size - 1);
  CopyBounded(buffer + used, size - used, text);
}

// ---------------------------------------------------------------------------

CDeviceNames::CDeviceNames(CorvaneConnection* handle, bool pretty) : m_pretty(pretty) {
  m_result = pretty ? DEV_getPrettyDeviceNameList(handle, &m_names, &m_count, 0)
                    : DEV_getDeviceNameList(handle, &m_names, &m_count, 0);
  if (m_result != 0) m_count = 0;
}

CDeviceNames::~CDeviceNames() {
  if (!m_names) return;
  if (m_pretty) {
    freeStringList(m_names, m_count);
    return;
  }
  for (int32_t i = 0; i < m_count; ++i) corvane_free(m_names[i]);
  corvane_free(m_names);
}

std::string CDeviceNames::At(int index, bool firstWhenOutside) const {
  if (!m_names || m_count <= 0) return std::string();
  if (index < 0 || index >= m_count) {
    if (!firstWhenOutside) return std::string();
    index = 0;
  }
  const char* name = m_names[index];
  if (!name) return std::string();
  char buffer[256];
  CopyBounded(buffer, sizeof buffer, name);
  return buffer;
}

// ---------------------------------------------------------------------------

CTemporaryLocale::CTemporaryLocale(CorvaneConnection* handle, int device,
                                   const std::string& locale)
    : m_handle(handle) {
  m_result = LOCL_openSession(handle, device, locale.c_str(), "UTF8", &m_session, nullptr, 0);
}

CTemporaryLocale::~CTemporaryLocale() {
  if (m_session.handle && INIT_handleIsValid(m_handle, 0) == 0) LOCL_closeSession(&m_session, 0);
}

// ---------------------------------------------------------------------------

CTimeoutScope::CTimeoutScope(CorvaneConnection* handle, int32_t seconds) : m_handle(handle) {
  m_restore = INIT_getTimeout(handle, &m_previous, 0) == 0;
  INIT_setTimeout(handle, seconds, 0);
}

CTimeoutScope::~CTimeoutScope() {
  if (m_restore) INIT_setTimeout(m_handle, m_previous, 0);
}

// ---------------------------------------------------------------------------

char* ClientText(const std::string& text) {
  auto* p = static_cast<char*>(corvane_calloc(text.size() + 1, 1));
  if (p) std::memcpy(p, text.data(), text.size());
  return p;
}

CClientRecord::~CClientRecord() { FreeArrays(); }

void CClientRecord::Add(const std::string& name, const std::string& value, unsigned char flag) {
  Entry e;
  e.name = name;
  e.value = value;
  e.flag = flag;
  m_entries.push_back(std::move(e));
  m_built = false;
}

void CClientRecord::AddWithoutValue(const std::string& name) {
  Entry e;
  e.name = name;
  e.hasValue = false;
  m_entries.push_back(std::move(e));
  m_built = false;
}

CClientRecord& CClientRecord::AddNested(const std::string& name, const std::string& value) {
  Entry e;
  e.name = name;
  e.value = value;
  e.nested.reset(new CClientRecord());
  m_entries.push_back(std::move(e));
  m_built = false;
  return *m_entries.back().nested;
}

void CClientRecord::SetValue(std::size_t index, const std::string& value) {
  if (index >= m_entries.size()) return;
  m_entries[index].value = value;
  m_entries[index].hasValue = true;
  m_built = false;
}

void CClientRecord::FreeArrays() {
  for (int32_t i = 0; i < m_list.count; ++i) {
    if (m_list.names) corvane_free(m_list.names[i]);
    if (m_list.values) corvane_free(m_list.values[i]);
  }
  corvane_free(m_list.names);
  corvane_free(m_list.values);
  corvane_free(m_list.flags);
  corvane_free(m_list.children);
  m_list = CorvaneKeyList{};
  m_built = false;
}

CorvaneKeyList* CClientRecord::Get() {
  if (m_built) {
    // Nested records may have changed since.
    for (Entry& e : m_entries)
      if (e.nested && !e.nested->m_built) m_built = false;
    if (m_built) return &m_list;
  }
  FreeArrays();
  std::size_t n = m_entries.size();
  std::size_t slots = n ? n : 1;
  m_list.names = static_cast<char**>(corvane_calloc(slots, sizeof(char*)));
  m_list.values = static_cast<char**>(corvane_calloc(slots, sizeof(char*)));
  m_list.flags = static_cast<unsigned char*>(corvane_calloc(slots, 1));
  m_list.children = static_cast<CorvaneKeyList**>(corvane_calloc(slots, sizeof(CorvaneKeyList*)));
  if (!m_list.names || !m_list.values || !m_list.flags || !m_list.children) {
    FreeArrays();
    return &m_list;  // no room: an empty record
  }
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = m_entries[i];
    m_list.names[i] = ClientText(e.name);
    if (e.hasValue) m_list.values[i] = ClientText(e.value);
    m_list.flags[i] = e.flag;
    if (e.nested) m_list.children[i] = e.nested->Get();
  }
  m_list.count = static_cast<int32_t>(n);
  m_built = true;
  return &m_list;
}

CResourceSession::CResourceSession(CorvaneConnection* handle) {
  m_result = RESMAN_openSession(handle, &m_session, 0);
}

CResourceSession::~CResourceSession() {
  if (m_result == 0) RESMAN_closeSession(&m_session, 0);
}

}  // namespace zqn_ap_internal_framework
