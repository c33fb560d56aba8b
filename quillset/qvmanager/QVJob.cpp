#include "quillset/qvmanager/QVJob.h"

#include <utility>

#include <wx/arrstr.h>

#include "core/xml/XMLJob.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "platform/text/Utf16.h"

String TextFromOffset(const String& text, std::size_t offset) {
  if (offset == 0) return text;
  if (offset >= text.length()) return String();
  return text.Mid(offset);
}

QVJob::QVJob(int32_t sessionId, const String& id, const String& name, const String& type, int32_t devIndex)
    : m_iSessionID(sessionId), m_strName(name), m_strID(id), m_strType(type), m_iDevIndex(devIndex) {}

namespace {

bool JobHasPair(const KeyValuePairList& list, const wchar_t* key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

bool JobEraseFirst(KeyValuePairList& list, const wchar_t* key) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->key == key) {
      list.erase(it);
      return true;
    }
  return false;
}

// When the list holds both keys: (to, from's value) and (toOn, fromOn's value)
// are appended and the first from and fromOn pairs removed.
void JobRenameChapterPair(KeyValuePairList& list, const wchar_t* from, const wchar_t* fromOn, const wchar_t* to,
                          const wchar_t* toOn) {
  if (!JobHasPair(list, fromOn) || !JobHasPair(list, from)) return;
  const String chapters = FindPairValue(list, from);
  const String on = FindPairValue(list, fromOn);
  list.emplace_back(to, chapters);
  list.emplace_back(toOn, on);
  JobEraseFirst(list, from);
  JobEraseFirst(list, fromOn);
}

String JobTail(const String& text, wxUniChar separator) {
  const int at = text.Find(separator, true);
  return at == wxNOT_FOUND ? text : String(text.Mid(static_cast<std::size_t>(at) + 1));
}

}  // namespace

bool QVJob::HasSetting(const String& key) const {
  if (!FindPairValue(m_szSettings, key).empty()) return true;
  return !FindPairValue(m_szExtraSettings, key).empty();
}

void QVJob::SetDocSize(const String& value, const String& sizeKey, const String& customKey) {
  if (!value.empty() && !IsEmptyString(value)) {
    m_strDocSize = value;
    return;
  }
  m_strDocSize = FindPairValue(m_szSettings, sizeKey);
  if (m_strDocSize.length() >= 6 && m_strDocSize.StartsWith(L"Custom"))
    m_strDocSize = FindPairValue(m_szSettings, customKey);
}

bool QVJob::IsVDPValue(const String& useMaster) const {
  if (m_bVDPJob) return true;
  if (useMaster.empty() || IsEmptyString(useMaster) || useMaster.CmpNoCase(L"None") == 0) return false;
  return m_bDVDisabled ? true : m_bVDPForDV1;
}

bool QVJob::IsKeyLocked(const String& key, bool allowedWhenImposed, bool restrictedForOperators) const {
  if (m_bGuestJob) return true;
  if (m_bReadOnlyJob) {
    if (m_bArchived || !m_bPCLJob) return true;
    if (key == L"*num copies" || key == L"*ZQ_COPIES") return false;
    return !m_bPCLOwnerInfoEditable;
  }
  if (m_bImposedJob && !allowedWhenImposed) return true;
  if (m_bOperatorJob && restrictedForOperators) return true;
  return false;
}

String QVJob::GetLogicalPrinterName() const {
  String name = FindPairValue(m_szSettings, L"logical printer");
  if (name.empty()) name = FindPairValue(m_szExtraSettings, L"logical printer");
  if (name.empty()) name = FindPairValue(m_szSettings, L"LP path");
  if (name.empty()) name = FindPairValue(m_szExtraSettings, L"LP path");
  if (name.empty()) return name;
  name = JobTail(JobTail(name, '/'), '\\');
  name.Trim(true);
  name.Trim(false);
  return name;
}

void QVJob::UpdateImposedFlag() { m_bImposedJob = !FindPairValue(m_szExtraSettings, L"ZQImpLayout").empty(); }

bool QVJob::IsImposedWithoutTemplate() const {
  if (!JobHasPair(m_szSettings, L"ZQImpLayout")) return false;
  for (const wchar_t* key : {L"ZQImposeTemplate", L"ZQTemplatePath", L"TmplDispName"})
    if (JobHasPair(m_szSettings, key)) return false;
  for (const wchar_t* key : {L"ZQImposeTemplate", L"ZQTemplatePath"})
    if (JobHasPair(m_szExtraSettings, key)) return false;
  return true;
}

bool QVJob::GetEngineSpineWidth(String& width) const {
  if (!JobHasPair(m_szSettings, L"EngineSpineWidth")) return false;
  width = FindPairValue(m_szSettings, L"EngineSpineWidth");
  return true;
}

bool QVJob::IsGradationAndImagePositionOff() const {
  return FindPairValue(m_szSettings, L"ZQGradation").CmpNoCase(L"True") != 0 &&
         FindPairValue(m_szSettings, L"ZQImagePosition").CmpNoCase(L"True") != 0;
}

bool QVJob::IsCmykPlusSpotColorantsOnly() const {
  return FindPairValue(m_szSettings, L"ZQColorMode") == L"CMYKPLUS" &&
         FindPairValue(m_szSettings, L"ZQProcessColorantsSpotOnly").CmpNoCase(L"True") == 0;
}

void QVJob::SetImposeCanModify(bool canModify) {
  if (m_bImposeCanModifyUpdated) return;
  m_bImposeCanModify = canModify;
  m_bImposeCanModifyUpdated = true;
}

void QVJob::ResetFlags() {
  m_bReadOnlyJob = m_bRippedJob = m_bAdminJob = m_bOperatorJob = m_bGuestJob = false;
  m_bPCLJob = m_bDVMasterJob = m_bImposedJob = m_bVDPJob = m_bDV2Job = false;
  m_bVDPForDV1 = m_bS2REnabled = m_bArchived = m_bDoneSpooling = m_bLocalArchive = false;
  m_bPCLOwnerInfoEditable = m_bDVDisabled = m_bMMDisabled = m_bSchedulePrintingDisabled = false;
  m_bSPDMappingEnable = m_bRNXJob = m_bPDFTabJob = m_bTrimmerCrossProcess = false;
  m_bImposeCanModifyUpdated = m_bImposeCanModify = false;
  m_strLocalArchivePath.clear();
  m_bInit = true;
}

void QVJob::RenameChapterKeysFromServer(const String& key) {
  if (!HasSetting(key)) return;
  for (KeyValuePairList* list : {&m_szSettings, &m_szExtraSettings})
    JobRenameChapterPair(*list, L"PageChapters", L"PageChaptersOn", L"Chapters", L"ChaptersOn");
}

void QVJob::RenameChapterKeysForServer(const String& key) {
  JobEraseFirst(m_szSettings, L"is print size missing?");
  if (!HasSetting(key)) return;
  for (KeyValuePairList* list : {&m_szSettings, &m_szExtraSettings})
    JobRenameChapterPair(*list, L"Chapters", L"ChaptersOn", L"PageChapters", L"PageChaptersOn");
}

// ---- XML ----------------------------------------------------------------------------

namespace {

const int kJobXmlAttributes = 34;
const wchar_t* const kJobXmlNames[kJobXmlAttributes] = {
    L"m_iSessionID",     L"m_strName",          L"m_strID",
    L"m_strType",        L"m_iDevIndex",        L"m_iOriginalNumPages",
    L"m_uJobFlags",      L"m_bReadOnlyJob",     L"m_bRippedJob",
    L"m_bAdminJob",      L"m_bOperatorJob",     L"m_bGuestJob",
    L"m_bPCLJob",        L"m_bDVMasterJob",     L"m_bImposedJob",
    L"m_bVDPJob",        L"m_bDV2Job",          L"m_bVDPForDV1",
    L"m_bS2REnabled",    L"m_bArchived",        L"m_bDoneSpooling",
    L"m_bLocalArchive",  L"m_strLocalArchivePath", L"m_bPCLOwnerInfoEditable",
    L"m_bDVDisabled",    L"m_bMMDisabled",      L"m_bSchedulePrintingDisabled",
    L"m_bReadyToPlan",   L"m_bSPDMappingEnable", L"m_bRNXJob",
    L"m_bPDFTabJob",     L"m_strDocSize",       L"m_bInit",
    L"m_strJobStatus"};

String JobFlagText(bool on) { return on ? String(L"1") : String(L"0"); }

// A Key<n> value is well formed when it starts with the key's length in
// decimal digits, then a blank, and the key fits in the rest of the text.
bool IsJobListEntry(const String& text) {
  // The length counts UTF-16 units; the digits and the blank ahead of the
  // key are one unit each, so they are read as characters.
  const wchar_t* const chars = text.wc_str();
  const std::size_t size = text.length();
  const std::size_t units = qvtext::Utf16Units(text);
  std::size_t i = 0;
  unsigned long long length = 0;
  while (i < size && chars[i] >= L'0' && chars[i] <= L'9') {
    length = length * 10 + static_cast<unsigned long long>(chars[i] - L'0');
    if (length > units) return false;
    ++i;
  }
  if (i == 0 || i >= size || chars[i] != L' ') return false;
  return length <= units - i - 1;
}

// The list child's pairs; false when an entry is damaged.
bool ReadJobList(XMLJob& doc, wxXmlNode* job, const String& name, KeyValuePairList& out) {
  wxXmlNode* node = doc.FindElement(name, job, true);
  if (!node) return true;
  std::size_t count = 0;
  for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext()) ++count;
  out.reserve(out.size() + count);
  for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext()) {
    if (!IsJobListEntry(a->GetValue())) return false;
    out.push_back(XMLJob::ParseKeyValue(a->GetValue()));
  }
  return true;
}

bool ReadJobValues(XMLJob& doc, wxXmlNode* job, const String& name, std::vector<String>& out) {
  KeyValuePairList pairs;
  if (!ReadJobList(doc, job, name, pairs)) return false;
  for (StringPair& p : pairs) out.push_back(std::move(p.value));
  return true;
}

}  // namespace

void QVJob::WriteXml(XMLJob& doc, unsigned number, const ZQControlInfo* model) const {
  wxXmlNode* root = doc.GetRoot();
  if (!root) return;
  wxArrayString names, values;
  for (const wchar_t* name : kJobXmlNames) names.Add(name);
  values.Add(IntToWxString(m_iSessionID));
  values.Add(m_strName);
  values.Add(m_strID);
  values.Add(m_strType);
  values.Add(IntToWxString(m_iDevIndex));
  values.Add(IntToWxString(m_iOriginalNumPages));
  values.Add(IntToWxString(static_cast<int32_t>(m_uJobFlags)));
  for (bool flag : {m_bReadOnlyJob, m_bRippedJob, m_bAdminJob, m_bOperatorJob, m_bGuestJob, m_bPCLJob,
                    m_bDVMasterJob, m_bImposedJob, m_bVDPJob, m_bDV2Job, m_bVDPForDV1, m_bS2REnabled, m_bArchived,
                    m_bDoneSpooling, m_bLocalArchive})
    values.Add(JobFlagText(flag));
  values.Add(m_strLocalArchivePath);
  for (bool flag : {m_bPCLOwnerInfoEditable, m_bDVDisabled, m_bMMDisabled, m_bSchedulePrintingDisabled,
                    m_bReadyToPlan, m_bSPDMappingEnable, m_bRNXJob, m_bPDFTabJob})
    values.Add(JobFlagText(flag));
  values.Add(m_strDocSize);
  values.Add(JobFlagText(m_bInit));
  values.Add(m_strJobStatus);

  wxXmlNode* job = doc.AddElement(root, wxString::Format("Job%u", number), names, values);
  if (!job) return;
  // A saved job keeps no login, password or PIN.
  auto kept = [model](const KeyValuePairList& list) {
    std::vector<StringPair> out;
    for (const StringPair& p : list)
      if (!ZQControlInfo::IsCredentialOf(model, p.key)) out.push_back(p);
    return out;
  };
  doc.WriteKeyValues(job, L"m_szSettings", kept(m_szSettings));
  doc.WriteKeyValues(job, L"m_szExtraSettings", kept(m_szExtraSettings));
  doc.WriteKeyValues(job, L"m_szDefaultExtraSettings", kept(m_szDefaultExtraSettings));
  doc.WriteValues(job, L"m_szLocks", m_szLocks);
  doc.WriteValues(job, L"m_szWatermarks", m_szWatermarks);
}

bool QVJob::ReadXml(XMLJob& doc, unsigned number) {
  if (!doc.GetRoot()) return false;
  wxXmlNode* job = doc.FindElement(wxString::Format("Job%u", number), nullptr, true);
  if (!job) return false;

  wxArrayString names, values;
  doc.ReadAttributes(job, names, values);
  if (static_cast<int>(values.size()) < kJobXmlAttributes) return false;

  // Everything is read into a copy first, so a damaged element changes nothing.
  QVJob read(*this);
  auto number32 = [&values](int i) { return static_cast<int32_t>(WxStringToLong(values[i])); };
  auto flag = [&values](int i) { return WxStringToLong(values[i]) != 0; };
  read.m_iSessionID = number32(0);
  read.m_strName = values[1];
  read.m_strID = values[2];
  read.m_strType = values[3];
  read.m_iDevIndex = number32(4);
  read.m_iOriginalNumPages = number32(5);
  read.m_uJobFlags = static_cast<uint32_t>(number32(6));
  bool* flags1[] = {&read.m_bReadOnlyJob, &read.m_bRippedJob,   &read.m_bAdminJob,  &read.m_bOperatorJob,
                    &read.m_bGuestJob,    &read.m_bPCLJob,      &read.m_bDVMasterJob, &read.m_bImposedJob,
                    &read.m_bVDPJob,      &read.m_bDV2Job,      &read.m_bVDPForDV1, &read.m_bS2REnabled,
                    &read.m_bArchived,    &read.m_bDoneSpooling, &read.m_bLocalArchive};
  for (int i = 0; i < 15; ++i) *flags1[i] = flag(7 + i);
  read.m_strLocalArchivePath = values[22];
  bool* flags2[] = {&read.m_bPCLOwnerInfoEditable, &read.m_bDVDisabled,       &read.m_bMMDisabled,
                    &read.m_bSchedulePrintingDisabled, &read.m_bReadyToPlan,  &read.m_bSPDMappingEnable,
                    &read.m_bRNXJob,               &read.m_bPDFTabJob};
  for (int i = 0; i < 8; ++i) *flags2[i] = flag(23 + i);
  read.m_strDocSize = values[31];
  read.m_bInit = flag(32);
  read.m_strJobStatus = values[33];

  if (!ReadJobList(doc, job, L"m_szSettings", read.m_szSettings) ||
      !ReadJobList(doc, job, L"m_szExtraSettings", read.m_szExtraSettings) ||
      !ReadJobList(doc, job, L"m_szDefaultExtraSettings", read.m_szDefaultExtraSettings) ||
      !ReadJobValues(doc, job, L"m_szLocks", read.m_szLocks) ||
      !ReadJobValues(doc, job, L"m_szWatermarks", read.m_szWatermarks))
    return false;
  *this = std::move(read);
  return true;
}
