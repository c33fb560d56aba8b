#include "framework/MediaTypeInfo.h"

#include <cstdlib>
#include <sstream>

#include "framework/DataMgr.h"

namespace zqn_ap_internal_framework {

namespace {
const String* Pool(const String& text) { return CDataMgr::Instance()->InternText(text); }

// Leading decimal digits (an optional sign first); 0 when there are none.
long LeadingNumber(const String& text) {
  std::string narrow = text.ToStdString();
  return std::strtol(narrow.c_str(), nullptr, 10);
}

bool Equal(const String* pooled, const String& text) {
  return pooled ? *pooled == text : text.empty();
}
}  // namespace

void CMediaTypeInfo::AddMediaType(const String& name, const String& id) {
  const String* n = Pool(name);
  const String* i = Pool(id);
  if (!n || !i) return;
  m_names.push_back(n);
  m_ids.push_back(i);
}

void CMediaTypeInfo::SetCurrent(const String& name, const String& id) {
  m_pCurrentName = Pool(name);
  m_pCurrentId = Pool(id);
}

void CMediaTypeInfo::SelectByIdText(const String& id) {
  m_pCurrentId = Pool(id);
  for (std::size_t i = 0; i < m_ids.size(); ++i) {
    if (*m_ids[i] == id) {
      m_pCurrentName = m_names[i];
      return;
    }
  }
}

void CMediaTypeInfo::SelectById(int32_t id) {
  String text = IntToString(id);
  for (std::size_t i = 0; i < m_ids.size(); ++i) {
    if (*m_ids[i] == text) {
      m_pCurrentName = m_names[i];
      m_pCurrentId = m_ids[i];
      return;
    }
  }
}

String CMediaTypeInfo::GetNameAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_names.size()) return String();
  return *m_names[index];
}

int32_t CMediaTypeInfo::GetIdAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_ids.size()) return -1;
  return static_cast<int32_t>(LeadingNumber(*m_ids[index]));
}

String CMediaTypeInfo::GetIdOfName(const String& name) const {
  for (std::size_t i = 0; i < m_names.size(); ++i)
    if (*m_names[i] == name) return *m_ids[i];
  return String();
}

String CMediaTypeInfo::GetNameOfId(int32_t id) const {
  std::ostringstream out;
  out << id;
  String text(out.str());
  for (std::size_t i = 0; i < m_ids.size(); ++i)
    if (*m_ids[i] == text) return *m_names[i];
  return String();
}

uint32_t CMediaTypeInfo::GetCurrentIdNumber() const {
  if (!m_pCurrentName) return 0;
  for (std::size_t i = 0; i < m_names.size(); ++i) {
    if (Equal(m_names[i], *m_pCurrentName)) {
      std::string narrow = m_ids[i]->ToStdString();
      return static_cast<uint32_t>(std::strtoul(narrow.c_str(), nullptr, 10));
    }
  }
  return 0;
}

void CColumnInfoSrv::AddColumn(const String& kind, const String& name) {
  std::vector<const String*>* list = nullptr;
  if (kind == "column")
    list = &m_columns;
  else if (kind == "static_sans_ppd_overlap")
    list = &m_staticColumns;
  else if (kind == "joblog")
    list = &m_jobLogColumns;
  if (list) list->push_back(Pool(name));
}

}  // namespace zqn_ap_internal_framework
