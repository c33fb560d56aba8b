#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <wx/tokenzr.h>

#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

String RowNumber(int row) { return row < 10 ? L"0" + ZQIntText(row) : ZQIntText(row); }

bool FindPair(const KeyValuePairList& list, const String& key, String& value) {
  for (const KeyValuePair& p : list) {
    if (p.key == key) {
      value = p.value;
      return true;
    }
  }
  return false;
}

// The whole text as a decimal integer.
bool ReadWholeInt(const String& text, int32_t& out) {
  const std::string s = text.ToStdString();
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

void BuildMediaMappingKeys(int row, String& mediaType, String& mediaColor, String& catalogId) {
  const String n = RowNumber(row);
  mediaType = L"ZQSPD_MediaType_" + n;
  mediaColor = L"ZQSPD_MediaColor_" + n;
  catalogId = L"ZQSPD_PCMID_" + n;
}

void BuildOutputBinMappingKeys(int row, String& traySwitch, String& outputBin) {
  traySwitch = L"ZQSPD_TraySwitch_0" + ZQIntText(row);
  outputBin = L"ZQSPD_OutputBin_0" + ZQIntText(row);
}

void ZQSPDMappingInfo::Clear(bool withSaved) {
  m_current.clear();
  if (withSaved) m_saved.clear();
}

bool ZQSPDMappingInfo::SetMediaMapping(int job, const KeyValuePairList& list) {
  m_current[job].media = list;
  return true;
}

bool ZQSPDMappingInfo::SetOutputMapping(int job, const KeyValuePairList& list) {
  m_current[job].output = list;
  return true;
}

bool ZQSPDMappingInfo::GetMediaMapping(int job, KeyValuePairList& out) const {
  auto it = m_current.find(job);
  if (it == m_current.end()) return false;
  out = it->second.media;
  return true;
}

bool ZQSPDMappingInfo::GetOutputMapping(int job, KeyValuePairList& out) const {
  auto it = m_current.find(job);
  if (it == m_current.end()) return false;
  out = it->second.output;
  return true;
}

void ZQSPDMappingInfo::LoadFromKeyValues(int job, const KeyValuePairList& list) {
  Entry e;
  for (int row = 0; row <= 99; ++row) {
    String keys[3], values[3];
    BuildMediaMappingKeys(row, keys[0], keys[1], keys[2]);
    if (!FindPair(list, keys[0], values[0]) || !FindPair(list, keys[1], values[1]) ||
        !FindPair(list, keys[2], values[2]))
      break;
    for (int i = 0; i < 3; ++i) e.media.push_back(KeyValuePair(keys[i], values[i]));
  }
  for (int row = 0; row <= 3; ++row) {
    String keys[2], values[2];
    BuildOutputBinMappingKeys(row, keys[0], keys[1]);
    if (!FindPair(list, keys[0], values[0]) || !FindPair(list, keys[1], values[1])) break;
    for (int i = 0; i < 2; ++i) e.output.push_back(KeyValuePair(keys[i], values[i]));
  }
  m_current.emplace(job, std::move(e));
}

void ZQSPDMappingInfo::RestoreJob(int job, bool media) {
  auto cur = m_current.find(job);
  auto saved = m_saved.find(job);
  if (cur == m_current.end() || saved == m_saved.end()) return;
  if (media)
    cur->second.media = saved->second.media;
  else
    cur->second.output = saved->second.output;
}

void ZQSPDMappingInfo::ClearJob(int job) {
  auto it = m_current.find(job);
  if (it == m_current.end()) return;
  it->second.media.clear();
  it->second.output.clear();
}

bool ParsePageList(const String& text, std::vector<int32_t>& out, const String& separators) {
  wxStringTokenizer tokens(text, separators.empty() ? String(L" ") : separators, wxTOKEN_STRTOK);
  while (tokens.HasMoreTokens()) {
    int32_t n = 0;
    if (ReadWholeInt(tokens.GetNextToken(), n)) out.push_back(n);
  }
  return true;
}

void BuildDatavaneMappingKeys(bool enabled, int32_t variablePages, int32_t totalPages,
                              const std::vector<int32_t>& masterPages, const std::vector<int32_t>& variableMap,
                              KeyValuePairList& out) {
  if (!enabled) {
    out.push_back(KeyValuePair(L"*ZQEnhancedDV", L"False"));
    return;
  }
  auto pages = [](const std::vector<int32_t>& list) {
    String s;
    for (int32_t n : list) s << ZQIntText(n) << L" ";
    return s;
  };
  out.push_back(KeyValuePair(L"*ZQEnhancedDV", L"True"));
  out.push_back(KeyValuePair(L"*ZQEnDVVarPagesPerRecord", ZQIntText(variablePages)));
  out.push_back(KeyValuePair(L"*ZQEnDVTotalPagesInRecord", ZQIntText(totalPages)));
  if (!variableMap.empty()) out.push_back(KeyValuePair(L"*ZQEnDVVariablePageMap", pages(variableMap)));
  if (!masterPages.empty()) out.push_back(KeyValuePair(L"*ZQEnDVMasterPageMap", pages(masterPages)));
}

void ZQEnDVMappingInfo::Clear() {
  m_current.clear();
  m_saved.clear();
}

ZQEnDVMappingInfo::Entry ZQEnDVMappingInfo::Parse(const KeyValuePairList& list, bool withoutAsterisk) {
  auto key = [&](const wchar_t* k) { return withoutAsterisk ? String(k + 1) : String(k); };
  Entry e;
  e.masterPageMap.clear();
  e.variablePageMap.clear();
  String enabled, variable, total, variableMap, masterMap;
  if (FindPair(list, key(L"*ZQEnhancedDV"), enabled)) e.enabled = enabled.CmpNoCase(L"True") == 0;
  if (!FindPair(list, key(L"*ZQEnDVVarPagesPerRecord"), variable) ||
      !FindPair(list, key(L"*ZQEnDVTotalPagesInRecord"), total) ||
      !FindPair(list, key(L"*ZQEnDVVariablePageMap"), variableMap) ||
      !FindPair(list, key(L"*ZQEnDVMasterPageMap"), masterMap)) {
    e.masterPageMap = {1};
    e.variablePageMap = {1};
    return e;
  }
  ReadWholeInt(variable, e.variablePagesPerRecord);
  ReadWholeInt(total, e.totalPagesInRecord);
  ParsePageList(variableMap, e.variablePageMap, String());
  ParsePageList(masterMap, e.masterPageMap, String());
  return e;
}

void ZQEnDVMappingInfo::LoadFromKeyValues(int job, const KeyValuePairList& list) {
  m_current.emplace(job, Parse(list, true));
}

bool ZQEnDVMappingInfo::SetMapping(int job, const KeyValuePairList& list) {
  if (list.empty()) return false;
  m_current[job] = Parse(list, false);
  return true;
}

bool ZQEnDVMappingInfo::SetEnabled(int job, bool enabled) {
  auto it = m_current.find(job);
  if (it != m_current.end()) it->second.enabled = enabled;
  return true;
}

void ZQEnDVMappingInfo::ResetJob(int job) {
  auto it = m_current.find(job);
  if (it == m_current.end()) return;
  Entry& e = it->second;
  e.variablePagesPerRecord = e.totalPagesInRecord = 1;
  e.masterPageMap = {1};
  e.variablePageMap = {1};
}

bool ZQEnDVMappingInfo::GetMapping(int job, KeyValuePairList& out) const {
  const Entry* e = GetEntry(job);
  if (!e) return false;
  BuildDatavaneMappingKeys(e->enabled, e->variablePagesPerRecord, e->totalPagesInRecord, e->masterPageMap,
                           e->variablePageMap, out);
  return true;
}

const ZQEnDVMappingInfo::Entry* ZQEnDVMappingInfo::GetEntry(int job) const {
  auto it = m_current.find(job);
  return it == m_current.end() ? nullptr : &it->second;
}

void ZQEnDVMappingInfo::RestoreJob(int job, bool restore) {
  auto cur = m_current.find(job);
  auto saved = m_saved.find(job);
  // A job without a saved mapping has nothing to take back; the other jobs'
  // mappings are not touched.
  if (cur == m_current.end() || saved == m_saved.end() || !restore) return;
  cur->second.masterPageMap = saved->second.masterPageMap;
  cur->second.variablePageMap = saved->second.variablePageMap;
  cur->second.variablePagesPerRecord = saved->second.variablePagesPerRecord;
  cur->second.totalPagesInRecord = saved->second.totalPagesInRecord;
}

bool JoinIntegerList(const std::vector<int32_t>& numbers, String& text, const String& separator) {
  if (numbers.empty()) {
    text.clear();
    return false;
  }
  for (int32_t n : numbers) text << ZQIntText(n) << separator;
  return true;
}

bool ReadDatavaneMappingKeys(const KeyValuePairList& list, bool& enabled, int32_t& variablePages,
                             int32_t& totalPages, std::vector<int32_t>& variableMap,
                             std::vector<int32_t>& masterPages, bool stripAsterisks) {
  static const wchar_t* const kKeys[5] = {L"*ZQEnhancedDV", L"*ZQEnDVVarPagesPerRecord", L"*ZQEnDVTotalPagesInRecord",
                                          L"*ZQEnDVVariablePageMap", L"*ZQEnDVMasterPageMap"};
  String values[5];
  for (int i = 0; i < 5; ++i) {
    const String key = stripAsterisks ? String(kKeys[i] + 1) : String(kKeys[i]);
    if (!FindPair(list, key, values[i])) return false;
  }
  enabled = values[0].IsSameAs(L"True", false);
  ReadWholeInt(values[1], variablePages);
  ReadWholeInt(values[2], totalPages);
  ParsePageList(values[3], variableMap, L" ");
  ParsePageList(values[4], masterPages, L" ");
  return true;
}

void MappingPairsToRows(const std::vector<StringPair>& pairs, std::vector<MediaMappingRow>& rows) {
  rows.clear();
  for (size_t i = 0; i + 3 <= pairs.size(); i += 3)
    rows.push_back(MediaMappingRow{pairs[i].value, pairs[i + 1].value, pairs[i + 2].value});
}

void MappingRowsToPairs(std::vector<StringPair>& pairs, const std::vector<MediaMappingRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    String keys[3];
    BuildMediaMappingKeys(static_cast<int>(i), keys[0], keys[1], keys[2]);
    pairs.push_back(StringPair(keys[0], rows[i].mediaType));
    pairs.push_back(StringPair(keys[1], rows[i].mediaColor));
    pairs.push_back(StringPair(keys[2], rows[i].catalogId));
  }
}
