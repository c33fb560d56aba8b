// Per-job feature lists (set-page-device and variable-data mappings, slip
// sheets, cover pages, pad back covers) and the printer's attribute flags.
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"

namespace zq_features_detail {

std::vector<int> FeaturesSelectedJobs(const ZQControlInfo& m) {
  std::vector<int> jobs;
  m.GetSelectedJobs(jobs);
  return jobs;
}

KeyValuePairList FeaturesWithoutAsterisks(const KeyValuePairList& list) {
  KeyValuePairList copy = list;
  StripKeyAsterisks(copy);
  return copy;
}

String Option(const ZQControlInfo& m, const wchar_t* key) { return FindPairValue(m.m_szZQSpecialOptions, key); }

// The record, made when it is offered and not made yet.
template <class T, class... Owner>
T* MakeOffered(OwnedPtr<T>& record, uint8_t& offered, uint8_t bit, Owner... owner) {
  if (!record && (offered & bit)) {
    record = std::make_unique<T>(owner...);
    offered &= ~bit;
  }
  return record.get();
}

}  // namespace zq_features_detail

using zq_features_detail::FeaturesSelectedJobs;
using zq_features_detail::FeaturesWithoutAsterisks;
using zq_features_detail::MakeOffered;

// ---- The feature records ----

void ZQControlInfo::OfferRecords(uint8_t records) {
  if (records & kCoverPageRecord) m_pCoverPageInfo.reset();
  if (records & kSlipSheetRecord) m_pSlipSheetInfo.reset();
  if (records & kSPDMappingRecord) m_pSPDMappingInfo.reset();
  if (records & kEnDVMappingRecord) m_pEnDVMappingInfo.reset();
  if (records & kTrayRecord) m_pTrayInfo.reset();
  if (records & kPadBackCoverRecord) m_pPadBackCoverInfo.reset();
  m_uOfferedRecords |= records;
}

const ZQCoverPageInfo* ZQControlInfo::GetCoverPageInfo() const {
  return MakeOffered(m_pCoverPageInfo, m_uOfferedRecords, kCoverPageRecord, this);
}

ZQCoverPageInfo* ZQControlInfo::GetCoverPageInfo() {
  return MakeOffered(m_pCoverPageInfo, m_uOfferedRecords, kCoverPageRecord, this);
}

const ZQSlipSheetInfo* ZQControlInfo::GetSlipSheetInfo() const {
  return MakeOffered(m_pSlipSheetInfo, m_uOfferedRecords, kSlipSheetRecord, this);
}

ZQSlipSheetInfo* ZQControlInfo::GetSlipSheetInfo() {
  return MakeOffered(m_pSlipSheetInfo, m_uOfferedRecords, kSlipSheetRecord, this);
}

const ZQSPDMappingInfo* ZQControlInfo::GetSPDMappingInfo() const {
  return MakeOffered(m_pSPDMappingInfo, m_uOfferedRecords, kSPDMappingRecord);
}

ZQSPDMappingInfo* ZQControlInfo::GetSPDMappingInfo() {
  return MakeOffered(m_pSPDMappingInfo, m_uOfferedRecords, kSPDMappingRecord);
}

const ZQEnDVMappingInfo* ZQControlInfo::GetEnDVMappingInfo() const {
  return MakeOffered(m_pEnDVMappingInfo, m_uOfferedRecords, kEnDVMappingRecord);
}

ZQEnDVMappingInfo* ZQControlInfo::GetEnDVMappingInfo() {
  return MakeOffered(m_pEnDVMappingInfo, m_uOfferedRecords, kEnDVMappingRecord);
}

const ZQTrayInfo* ZQControlInfo::GetTrayInfo() const {
  return MakeOffered(m_pTrayInfo, m_uOfferedRecords, kTrayRecord);
}

ZQTrayInfo* ZQControlInfo::GetTrayInfo() { return MakeOffered(m_pTrayInfo, m_uOfferedRecords, kTrayRecord); }

const ZQPadBackCoverInfo* ZQControlInfo::GetPadBackCoverInfo() const {
  return MakeOffered(m_pPadBackCoverInfo, m_uOfferedRecords, kPadBackCoverRecord, this);
}

ZQPadBackCoverInfo* ZQControlInfo::GetPadBackCoverInfo() {
  return MakeOffered(m_pPadBackCoverInfo, m_uOfferedRecords, kPadBackCoverRecord, this);
}

void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQCoverPageInfo> record) { m_pCoverPageInfo = std::move(record); }
void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQSlipSheetInfo> record) { m_pSlipSheetInfo = std::move(record); }
void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQSPDMappingInfo> record) { m_pSPDMappingInfo = std::move(record); }
void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQEnDVMappingInfo> record) { m_pEnDVMappingInfo = std::move(record); }
void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQTrayInfo> record) { m_pTrayInfo = std::move(record); }
void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQPadBackCoverInfo> record) { m_pPadBackCoverInfo = std::move(record); }

// ---- Set-page-device mapping ----

bool ZQControlInfo::IsSPDMediaMappingOn(int job) const {
  String value;
  if (job == -1) {
    GetCurrentValue(L"*ZQUseSPDMediaMapping", value);
  } else {
    StringPair p(L"*ZQUseSPDMediaMapping");
    if (GetJobValue(job, p) >= 0) value = p.value;
  }
  return !value.empty() && !IsEmptyString(value) && value.CmpNoCase(L"False") != 0;
}

void ZQControlInfo::ClearSPDMappings(bool withOriginals) {
  if (m_pSPDMappingInfo) m_pSPDMappingInfo->Clear(withOriginals);
}

bool ZQControlInfo::GetSPDMediaMapping(int job, KeyValuePairList& list) const {
  return m_pSPDMappingInfo && m_pSPDMappingInfo->GetMediaMapping(job, list);
}

bool ZQControlInfo::SetSPDMediaMapping(int job, const KeyValuePairList& list) {
  ZQSPDMappingInfo* mapping = GetSPDMappingInfo();
  return mapping && mapping->SetMediaMapping(job, list);
}

bool ZQControlInfo::GetSPDOutputMapping(int job, KeyValuePairList& list) const {
  return m_pSPDMappingInfo && m_pSPDMappingInfo->GetOutputMapping(job, list);
}

bool ZQControlInfo::SetSPDOutputMapping(int job, const KeyValuePairList& list) {
  ZQSPDMappingInfo* mapping = GetSPDMappingInfo();
  return mapping && mapping->SetOutputMapping(job, list);
}

void ZQControlInfo::StoreSPDMappingsFromJob(int job, const KeyValuePairList& keyValues) {
  ZQSPDMappingInfo* mapping = GetSPDMappingInfo();
  if (!mapping) return;
  mapping->LoadFromKeyValues(job, keyValues);
  mapping->Save();
}

void ZQControlInfo::RestoreSPDMappings(bool media) {
  if (!m_pSPDMappingInfo) return;
  for (int job : FeaturesSelectedJobs(*this)) m_pSPDMappingInfo->RestoreJob(job, media);
}

void ZQControlInfo::ClearSPDMappingsForSelectedJobs() {
  if (!m_pSPDMappingInfo) return;
  for (int job : FeaturesSelectedJobs(*this)) m_pSPDMappingInfo->ClearJob(job);
}

void ZQControlInfo::SetSPDMappingEnabledForJobs(const std::vector<int>& jobs, const std::vector<bool>& bits) {
  for (size_t i = 0; i < jobs.size(); ++i) {
    const bool bit = i < bits.size() && bits[i];
    for (const wchar_t* key : {L"*ZQUseSPDMediaMapping", L"*ZQUseSPDOutputMapping"})
      if (FindSettingControl(key)) SetEnabledForJob(jobs[i], key, bit);
  }
}

void ZQControlInfo::SetSPDMappingsForSelectedJob(const KeyValuePairList& keyValues) {
  ZQSPDMappingInfo* mapping = GetSPDMappingInfo();
  if (!mapping) return;
  mapping->Clear(false);
  const KeyValuePairList copy = FeaturesWithoutAsterisks(keyValues);
  const std::vector<int> jobs = FeaturesSelectedJobs(*this);
  if (jobs.size() != 1) return;
  const int job = jobs.front();
  bool media = true, output = true;
  if (FindSettingControl(L"*ZQUseSPDMediaMapping")) IsEnabledForJob(job, L"*ZQUseSPDMediaMapping", media);
  if (FindSettingControl(L"*ZQUseSPDOutputMapping")) IsEnabledForJob(job, L"*ZQUseSPDOutputMapping", output);
  if (media && output) mapping->LoadFromKeyValues(job, copy);
}

// ---- Variable-data mapping ----

void ZQControlInfo::ClearVariableDataMappings() {
  if (m_pEnDVMappingInfo) m_pEnDVMappingInfo->Clear();
}

void ZQControlInfo::ResetVariableDataMappingPages(int job) {
  if (m_pEnDVMappingInfo) m_pEnDVMappingInfo->ResetJob(job);
}

int ZQControlInfo::GetVariableDataMapping(int job, KeyValuePairList& settings) const {
  return m_pEnDVMappingInfo && m_pEnDVMappingInfo->GetMapping(job, settings) ? 1 : 0;
}

bool ZQControlInfo::SetVariableDataMapping(int job, const KeyValuePairList& settings) {
  ZQEnDVMappingInfo* mapping = GetEnDVMappingInfo();
  return mapping && mapping->SetMapping(job, settings);
}

void ZQControlInfo::SetVariableDataMappingOn(int job, bool on) {
  if (m_pEnDVMappingInfo) m_pEnDVMappingInfo->SetEnabled(job, on);
}

void ZQControlInfo::StoreVariableDataMappingFromJob(int job, const KeyValuePairList& keyValues) {
  ZQEnDVMappingInfo* mapping = GetEnDVMappingInfo();
  if (!mapping) return;
  mapping->LoadFromKeyValues(job, keyValues);
  mapping->Save();
}

void ZQControlInfo::RestoreVariableDataMappings(bool restore) {
  if (!m_pEnDVMappingInfo || !restore) return;
  for (int job : FeaturesSelectedJobs(*this)) m_pEnDVMappingInfo->RestoreJob(job, true);
}

void ZQControlInfo::SetVariableDataMappingForSelectedJob(const KeyValuePairList& keyValues) {
  ZQEnDVMappingInfo* mapping = GetEnDVMappingInfo();
  if (!mapping) return;
  const KeyValuePairList copy = FeaturesWithoutAsterisks(keyValues);
  const std::vector<int> jobs = FeaturesSelectedJobs(*this);
  if (jobs.size() != 1) return;
  mapping->RemoveJob(jobs.front());
  mapping->LoadFromKeyValues(jobs.front(), copy);
}

void ZQControlInfo::RefreshDVMapping(const int* job) {
  if (!job || !m_pEnDVMappingInfo) return;
  const ZQEnDVMappingInfo::Entry* entry = m_pEnDVMappingInfo->GetEntry(*job);
  if (!entry) return;
  auto pages = [](const std::vector<int32_t>& list) {
    String text;
    for (int32_t page : list) text += IntToString(page) + L" ";
    return text;
  };
  // All five keys, so that the parse keeps the entry's numbers and maps.
  KeyValuePairList list = {KeyValuePair(L"*ZQEnhancedDV", entry->enabled ? L"True" : L"False"),
                           KeyValuePair(L"*ZQEnDVVarPagesPerRecord", IntToString(entry->variablePagesPerRecord)),
                           KeyValuePair(L"*ZQEnDVTotalPagesInRecord", IntToString(entry->totalPagesInRecord)),
                           KeyValuePair(L"*ZQEnDVVariablePageMap", pages(entry->variablePageMap)),
                           KeyValuePair(L"*ZQEnDVMasterPageMap", pages(entry->masterPageMap))};
  for (KeyValuePair& pair : list) {
    if (!FindSettingControl(pair.key)) continue;
    StringPair value(pair.key, String());
    if (GetJobValue(*job, value) < 0) GetCurrentValue(pair.key, value.value);
    if (!value.value.empty() && !IsEmptyString(value.value)) pair.value = value.value;
  }
  m_pEnDVMappingInfo->SetMapping(*job, list);
}

// ---- Slip sheets and cover pages ----

// The readers use the member: a record not made yet answers as an empty one.
#define ZQ_MEDIA_SELECTION_FORWARDS(Name)                                                          \
  void ZQControlInfo::Clear##Name##Settings(bool withOriginals) {                                  \
    if (m_p##Name##Info) m_p##Name##Info->Clear(withOriginals);                                    \
  }                                                                                                \
  bool ZQControlInfo::Get##Name##Settings(int job, KeyValuePairList& list) const {                 \
    return m_p##Name##Info && m_p##Name##Info->GetSettings(job, list);                             \
  }                                                                                                \
  bool ZQControlInfo::Set##Name##Settings(int job, const KeyValuePairList& list) {                 \
    auto* record = Get##Name##Info();                                                              \
    return record && record->SetSettings(job, list);                                               \
  }                                                                                                \
  void ZQControlInfo::Store##Name##SettingsFromJob(int job, const KeyValuePairList& keyValues) {   \
    auto* record = Get##Name##Info();                                                              \
    if (!record) return;                                                                           \
    record->SetSelection(job, keyValues);                                                          \
    record->RebuildLookup();                                                                       \
  }                                                                                                \
  void ZQControlInfo::Restore##Name##Settings(bool restore) {                                      \
    if (!m_p##Name##Info || !restore) return;                                                      \
    for (int job : FeaturesSelectedJobs(*this)) m_p##Name##Info->RestoreFromLookup(job, true);     \
  }                                                                                                \
  void ZQControlInfo::Clear##Name##SettingsForSelectedJobs() {                                     \
    if (!m_p##Name##Info) return;                                                                  \
    for (int job : FeaturesSelectedJobs(*this)) m_p##Name##Info->ClearSettings(job);               \
  }                                                                                                \
  void ZQControlInfo::Set##Name##SettingsForSelectedJobs(const KeyValuePairList& keyValues) {      \
    auto* record = Get##Name##Info();                                                              \
    if (!record) return;                                                                           \
    const KeyValuePairList copy = FeaturesWithoutAsterisks(keyValues);                             \
    for (int job : FeaturesSelectedJobs(*this)) {                                                  \
      record->RemoveSettings(job);                                                                 \
      record->SetSelection(job, copy);                                                             \
    }                                                                                              \
  }                                                                                                \
  void ZQControlInfo::Export##Name##Settings(KeyValuePairList& list) const {                       \
    if (auto* record = Get##Name##Info()) record->EncodeForJob(list);                              \
  }

ZQ_MEDIA_SELECTION_FORWARDS(SlipSheet)
ZQ_MEDIA_SELECTION_FORWARDS(CoverPage)

#undef ZQ_MEDIA_SELECTION_FORWARDS

void ZQControlInfo::RemovePlaceholderSettings(KeyValuePairList& list) { list.RemoveAll(L"*", true); }

// ---- Pad back covers ----

ZQResult ZQControlInfo::CreatePadBackCoverInfo() {
  OfferRecords(kPadBackCoverRecord);
  return ZQ_OK;
}

void ZQControlInfo::ClearPadBackCoverSettings(bool withOriginals) {
  if (m_pPadBackCoverInfo) m_pPadBackCoverInfo->Clear(withOriginals);
}

bool ZQControlInfo::GetPadBackCoverSettings(int job, KeyValuePairList& list) const {
  return m_pPadBackCoverInfo && m_pPadBackCoverInfo->GetSettings(job, list);
}

bool ZQControlInfo::SetPadBackCoverSettings(int job, const KeyValuePairList& list) {
  if (ZQPadBackCoverInfo* pad = GetPadBackCoverInfo()) pad->SetSettings(job, list);
  return true;
}

void ZQControlInfo::StorePadBackCoverSettingsFromJob(int job, const KeyValuePairList& keyValues) {
  ZQPadBackCoverInfo* pad = GetPadBackCoverInfo();
  if (!pad) return;
  pad->SetSelection(job, keyValues);
  pad->RebuildLookup();
}

void ZQControlInfo::SnapshotPadBackCoverSettings() {
  if (m_pPadBackCoverInfo) m_pPadBackCoverInfo->RebuildLookup();
}

void ZQControlInfo::SetPadBackCoverSettingsForSelectedJobs(const KeyValuePairList& keyValues) {
  ZQPadBackCoverInfo* pad = GetPadBackCoverInfo();
  if (!pad) return;
  const KeyValuePairList copy = FeaturesWithoutAsterisks(keyValues);
  for (int job : FeaturesSelectedJobs(*this)) {
    pad->RemoveSettings(job);
    pad->SetSelection(job, copy);
  }
}

void ZQControlInfo::RestorePadBackCoverSettings(bool restore) {
  if (!m_pPadBackCoverInfo || !restore) return;
  for (int job : FeaturesSelectedJobs(*this)) m_pPadBackCoverInfo->RestoreFromLookup(job, true);
}

void ZQControlInfo::ClearPadBackCoverSettingsForSelectedJobs() {
  if (!m_pPadBackCoverInfo) return;
  for (int job : FeaturesSelectedJobs(*this)) m_pPadBackCoverInfo->ClearSettings(job);
}

void ZQControlInfo::ExportPadBackCoverSettings(KeyValuePairList& list) const {
  if (const ZQPadBackCoverInfo* pad = GetPadBackCoverInfo()) pad->EncodeForJob(list);
}

void ZQControlInfo::AddPadCoverPrefix(KeyValuePairList& list) {
  for (KeyValuePair& p : list) {
    if (p.key.StartsWith(L"*")) p.key.Remove(0, 1);
    p.key.Prepend(L"PadCover_");
  }
}

void ZQControlInfo::RemovePadCoverPrefix(KeyValuePairList& list) {
  for (KeyValuePair& p : list) {
    // Only a leading prefix is one: "*ZQPadCover_Tray" is a key of its own.
    if (!p.key.StartsWith(L"PadCover_")) continue;
    p.key = p.key.Mid(9);
    if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
  }
}

// ---- Trays ----

void ZQControlInfo::SetTrays(const std::map<int32_t, ZQTrayEntry>& trays) {
  if (ZQTrayInfo* info = GetTrayInfo()) info->SetTrays(trays);
}

void ZQControlInfo::GetTrayText(int32_t tray, String& text) const {
  if (m_pTrayInfo)
    m_pTrayInfo->GetTrayText(tray, text);
  else
    text = L"-2";
}

void ZQControlInfo::GetTrayNumber(int32_t tray, int32_t& number) const {
  if (m_pTrayInfo)
    m_pTrayInfo->GetTrayNumber(tray, number);
  else
    number = -2;
}

int32_t ZQControlInfo::GetPaperCatalogTrayIcon(const String& id) const {
  return m_pPaperCatalogFamilyInfo ? m_pPaperCatalogFamilyInfo->GetTrayIcon(id) : ZQ_FAILED;
}

void ZQControlInfo::GetPaperCatalogTrayNo(const String& id, int32_t& number) const {
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->GetTrayNumber(id, number);
}

void ZQControlInfo::AssignPaperCatalogTrayIcons() {
  ZQOptionControl* catalog = FindOptionControl(L"*ZQPCMID");
  if (!catalog) return;
  const ZQTrayInfo* trays = GetTrayInfo();
  std::vector<String> ids, texts;
  catalog->GetAvailableOptionKeys(ids);
  catalog->GetAvailableOptionTexts(texts);
  std::vector<StringPair> icons;
  for (size_t i = 0; i < ids.size() && i < texts.size(); ++i) {
    String now;
    if (ValueToDisplayWithSize(L"*ZQPCMID", ids[i], now, -1) < 0 || now != texts[i]) continue;
    int32_t tray = -1;
    GetPaperCatalogTrayNo(ids[i], tray);
    if (!m_pPaperCatalogFamilyInfo || tray == -1) continue;
    int32_t number = 0, level = -2, icon = -1;
    GetTrayNumber(tray, number);
    if (number == -1) number = 0;
    if (trays) trays->GetTrayLevel(tray, level);
    if (level != -2) RoundToTens(level);
    if (level > 100) level = 100;
    if (trays) trays->GetPictureIndex(number, level, icon);
    if (icon != -1) icons.push_back(StringPair(ids[i], ZQIntText(icon)));
  }
  if (m_pPaperCatalogFamilyInfo) m_pPaperCatalogFamilyInfo->SetTrayIcons(icons);
}

// ---- Printer attribute flags ----

bool ZQControlInfo::IsAddLetterHeadMediaType() const {
  return zq_features_detail::Option(*this, L"*ZQAddLetterHeadMediaType") == L"True";
}

bool ZQControlInfo::IsDisplayDeviceStatus() const {
  return zq_features_detail::Option(*this, L"*ZQDisplayDeviceStatus").CmpNoCase(L"False") != 0;
}

bool ZQControlInfo::IsDispUIStrForSpecTonerFromPPDKey() const {
  return zq_features_detail::Option(*this, L"*ZQDispUIStrForSpecTonerFromPPDKey") == L"True";
}

bool ZQControlInfo::IsOEMUseQVEncrypt() const {
  return zq_features_detail::Option(*this, L"*ZQOEMUseQVEncrypt") == L"True";
}

void ZQControlInfo::GetUseSpecialAlgorithm(String& value) const {
  value = zq_features_detail::Option(*this, L"*UseSpecialAlgorithm");
}

bool ZQControlInfo::IsShowMultiPunchDescription() const {
  return zq_features_detail::Option(*this, L"*ZQShowMultiPunchDescription") == L"True";
}

bool ZQControlInfo::IsCodeBaseAbove5() const { return GetCodeBase() > 5; }

int32_t ZQControlInfo::GetCodeBase() const {
  return ReadLeadingInt(zq_features_detail::Option(*this, L"*ZQCodeBase"));
}

double ZQControlInfo::GetSpecialOptionNumber(const String& key) const {
  const String value = FindPairValue(m_szZQSpecialOptions, key);
  if (value.empty()) return -1;
  const std::string narrow = value.ToStdString();
  char* end = nullptr;
  const double number = std::strtod(narrow.c_str(), &end);
  return end == narrow.c_str() ? 0 : number;
}

bool ZQControlInfo::IsMailMakingKey(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetSubGroupName() == L"KDMailMaking";
}
