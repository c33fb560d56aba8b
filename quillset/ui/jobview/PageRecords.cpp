#include "quillset/ui/jobview/PageRecords.h"

PageInfo::PageInfo(const PageSource& source, int kind, const PageProps& props)
    : m_source(source.m_szPath, source.m_cQuarterTurns), m_iKind(kind), m_props(props), m_secondProps(props) {}

PageInfo::PageInfo(const PageInfo& other)
    : m_source(other.m_source.m_szPath, other.m_source.m_cQuarterTurns),
      m_iKind(other.m_iKind),
      m_props(other.m_props),
      m_secondProps(other.m_props) {
  m_props.m_bMarked = false;
  m_secondProps.m_bMarked = false;
}

SizeInfo PageInfo::GetSecondSize() const {
  return m_props.m_secondSize == m_props.m_pageSize ? SizeInfo(0, 0) : m_props.m_secondSize;
}

String PageInfo::GetSettingValue(const String& key) const {
  for (const StringPair& p : m_props.m_settings)
    if (p.key == key) return p.value;
  return String();
}

bool PageInfo::IsDuplex() const {
  for (const StringPair& p : m_props.m_settings)
    if (p.key == L"*ZQDuplex") return !p.value.empty() && p.value != L"False";
  return false;
}

bool PageInfo::SetProperties(const PageProps& props) {
  m_props.m_pageSize = props.m_pageSize;
  m_props.m_secondSize = props.m_secondSize;
  m_props.m_settings = props.m_settings;
  m_props.m_bMarked = props.m_bMarked;
  return m_props.m_bMarked;
}
