// Job templates through the model, the preset identity of each job and the
// small queries beside them.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

namespace zq_templates_detail {

// The snapshot key of a job: one character whose code is the index, taken
// modulo 65536 as the stored state's 16-bit characters are.
String SnapshotKey(int index) {
  String key;
  // The unsigned cast keeps a negative index well defined: -1 becomes the character 0xFFFF.
  // Indexes 65536 apart share a key, so 65536 meets job 0. Job 0 itself gives the character of
  // code 0, which append keeps and a zero-terminated literal would lose.
  key.append(1, static_cast<wchar_t>(static_cast<uint32_t>(index) & 0xFFFFu));
  return key;
}

}  // namespace zq_templates_detail

// The templates record leaves every login and password out of what it takes
// (ZQControlInfo::IsCredential), so the forwards hand lists on as given.

// ---- Snapshot, listing and saving ----

ZQResult ZQControlInfo::BeginTemplateSnapshot() {
  // There is one saved slot. A second call before a restore moves the interim record into it and
  // destroys the record saved first, so each begin needs its own restore.
  m_pSavedJobTemplateInfo = std::move(m_pJobTemplateInfo);
  m_pJobTemplateInfo = std::make_unique<ZQJobTemplateInfo>(this, m_pWatermarkInfo.get());
  return ZQ_OK;
}

ZQResult ZQControlInfo::RestoreTemplateSnapshot() {
  // The move empties the saved slot, so a second restore changes nothing. With nothing saved the
  // current record stays, and the result is ZQ_OK all the same.
  if (m_pSavedJobTemplateInfo) m_pJobTemplateInfo = std::move(m_pSavedJobTemplateInfo);
  return ZQ_OK;
}

ZQResult ZQControlInfo::WritePresetsFile(const String& path) const {
  return m_pJobTemplateInfo ? m_pJobTemplateInfo->WritePresetsFile(path) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetTemplateNamesOfKind(std::vector<String>& names, int kind) const {
  // Titles are appended to names, which is not cleared first. A record without a template of this
  // kind still gives ZQ_OK and leaves the list as it was; ZQ_FAILED means there is no record at
  // all.
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  for (int i = 0; i < m_pJobTemplateInfo->GetTemplateCount(); ++i) {
    if (m_pJobTemplateInfo->GetTemplateType(i) != kind) continue;
    String title;
    m_pJobTemplateInfo->GetTemplateTitle(i, title);
    names.push_back(title);
  }
  return ZQ_OK;
}

bool ZQControlInfo::HasKindTwoTemplate(const String& name) const {
  return m_pJobTemplateInfo && m_pJobTemplateInfo->FindTemplate(name, ZQJobTemplateInfo::kJobTemplate) >= 0;
}

// An empty settings list means "take the job as the model has it now": BuildJobSettings then fills
// both lists and may set kind. A list from the caller is used as given and leaves mixedMedia
// empty, so withoutMixedMedia only matters for the built case.
ZQResult ZQControlInfo::SaveJobTemplate(const String& name, const String& timeStamp, int32_t deviceIndex,
                                        const KeyValuePairList& settings, bool withoutMixedMedia, int& kind) {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  KeyValuePairList list, mixedMedia;
  if (settings.empty())
    BuildJobSettings(list, mixedMedia, KeyValuePairList(), &kind, -1);
  else
    list = settings;
  if (withoutMixedMedia) mixedMedia.clear();
  // The time stamp goes in front first, which also makes begin() + 1 a valid place for the device
  // index on the next line. For settings A=1, time T and device 3 the template starts TimeStamp=T,
  // Device_Index=3, A=1. Device 0 gets no entry.
  list.insert(list.begin(), KeyValuePair(L"TimeStamp", timeStamp));
  if (deviceIndex != 0) list.insert(list.begin() + 1, KeyValuePair(L"Device_Index", IntToString(deviceIndex)));
  return m_pJobTemplateInfo->AddTemplate(name, list, mixedMedia, kind);
}

// Edits both lists in place. Values are converted from points only where the key has a setting
// control; other entries keep their text.
void ZQControlInfo::PrepareTemplateSettings(KeyValuePairList& settings, KeyValuePairList& mixedMedia) const {
  for (KeyValuePair& p : settings)
    if (FindSettingControl(p.key)) ConvertValueFromPoints(p.key, p.value);
  const wchar_t* const names[][2] = {{L"*ZQPCMID", L"*ZQPCName"}, {L"*ZQCoverSizePCMID", L"*ZQCoverSizePCName"}};
  for (const auto& n : names) {
    // Puts a name entry right behind the first entry with the ID key and then stops, so a repeated
    // ID key gets no second name. The value -1 is copied as the name without a lookup; for another
    // value a failed lookup leaves the name empty. Thus *ZQPCMID=-1 is followed by *ZQPCName=-1.
    for (size_t i = 0; i < settings.size(); ++i) {
      if (settings[i].key != n[0]) continue;
      // The entry's name is the display text of its catalog option.
      String text = settings[i].value;
      // The cover entry is looked up under *ZQPCMID as well, so body and cover share one catalog
      // of options.
      if (text != L"-1" && ValueToDisplay(L"*ZQPCMID", settings[i].value, text) < 0) text.clear();
      settings.Insert(i + 1, KeyValuePair(n[1], text));
      break;
    }
  }
  // The mixed-media entries go out in the template form.
  ReadMixedMediaTemplateEntries(mixedMedia);
}

// ---- Template forwards ----

ZQResult ZQControlInfo::AddJobTemplate(const String& name, const KeyValuePairList& settings,
                                       const KeyValuePairList& mixedMedia) {
  // An empty name is refused here, before the record sees it; AddTemplate below has no such test
  // and leaves the name to the record.
  if (!m_pJobTemplateInfo || name.empty()) return ZQ_FAILED;
  return m_pJobTemplateInfo->AddJobTemplate(name, settings, mixedMedia, false);
}

ZQResult ZQControlInfo::AddTemplate(const String& name, const KeyValuePairList& settings,
                                    const KeyValuePairList& mixedMedia, int& kind) {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  return m_pJobTemplateInfo->AddTemplate(name, settings, mixedMedia, kind);
}

ZQResult ZQControlInfo::ReplaceTemplate(const String& name, const KeyValuePairList& settings,
                                        const KeyValuePairList& mixedMedia, int& kind) {
  // Replacing never creates: a job template of this name must already be there, otherwise the call
  // fails before the record is changed.
  if (!m_pJobTemplateInfo || m_pJobTemplateInfo->FindTemplate(name, ZQJobTemplateInfo::kJobTemplate) < 0)
    return ZQ_FAILED;
  return m_pJobTemplateInfo->ReplaceJobTemplate(name, settings, mixedMedia, kind);
}

ZQResult ZQControlInfo::RenameTemplate(const String& newName, const String& oldName, int& kind) {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  // The search uses the caller's kind along with the old name, and the title is then set by index,
  // so a failed search has to stop here.
  const int index = m_pJobTemplateInfo->FindTemplate(oldName, kind);
  if (index < 0) return ZQ_FAILED;
  return m_pJobTemplateInfo->SetTemplateTitle(index, newName);
}

ZQResult ZQControlInfo::RemoveTemplate(const String& name, int& kind) {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  // A failed search gives a negative index for other kinds too, so without the test on kind a
  // misspelt job template name could reach the server preset.
  const int index = m_pJobTemplateInfo->FindTemplate(name, kind);
  // Index -1 addresses the server preset: only kind 3 may reach it.
  if (index < 0 && kind != ZQJobTemplateInfo::kServerPreset) return ZQ_FAILED;
  return m_pJobTemplateInfo->RemoveTemplate(index);
}

ZQResult ZQControlInfo::GetTemplateSettings(const String& name, KeyValuePairList& settings, int& kind) const {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  // The index is handed on even when it is negative, because -1 stands for the server preset; the
  // record gets kind beside it and decides the result. GetTemplateMixedMedia and GetTemplateField
  // work the same way.
  return m_pJobTemplateInfo->GetTemplateSettings(m_pJobTemplateInfo->FindTemplate(name, kind), settings, kind);
}

ZQResult ZQControlInfo::GetTemplateMixedMedia(const String& name, KeyValuePairList& list, int& kind) const {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  return m_pJobTemplateInfo->GetTemplateMixedMedia(m_pJobTemplateInfo->FindTemplate(name, kind), list, kind);
}

// Only job templates are searched, so there is no kind argument. When the name is not found,
// timeStamp keeps the caller's text.
ZQResult ZQControlInfo::GetTemplateTimeStamp(const String& name, String& timeStamp) const {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  const int index = m_pJobTemplateInfo->FindTemplate(name, ZQJobTemplateInfo::kJobTemplate);
  if (index < 0) return ZQ_FAILED;
  return m_pJobTemplateInfo->GetTemplateTimeStamp(index, timeStamp);
}

// ---- Preset identity and settings snapshots ----

void ZQControlInfo::StorePresetIdentity(int job, const KeyValuePairList& settings) {
  // Settings without a preset type carry no identity, and nothing is stored for them, even if they
  // have a name or a time stamp.
  const String type = FindPairValue(settings, L"PresetType");
  if (type.empty()) return;
  const String key = zq_templates_detail::SnapshotKey(job);
  // The first entry wins. The map is shared with StoreSettingsSnapshot, so a full snapshot, or the
  // blank identity written by ClearJobPresetInfo, also keeps a later identity out. The test reads
  // through Seldom(), and EditSeldom() is called only when there is something to write.
  if (Seldom().m_mapSettingsSnapshots.count(key)) return;
  EditSeldom().m_mapSettingsSnapshots[key] = {
      StringPair(L"PresetName", FindPairValue(settings, L"PresetName")), StringPair(L"PresetType", type),
      StringPair(L"PresetTimestampModified", FindPairValue(settings, L"PresetTimestampModified"))};
}

bool ZQControlInfo::StoreSettingsSnapshot(int index, const KeyValuePairList& settings) {
  // An empty list is refused and leaves an earlier snapshot in place. Any other list replaces the
  // whole snapshot of that index rather than merging with it.
  if (settings.empty()) return false;
  EditSeldom().m_mapSettingsSnapshots[zq_templates_detail::SnapshotKey(index)].assign(settings.begin(), settings.end());
  return true;
}

bool ZQControlInfo::GetSettingsSnapshot(int index, KeyValuePairList& settings) const {
  const std::map<String, std::vector<StringPair>>& snapshots = Seldom().m_mapSettingsSnapshots;
  auto it = snapshots.find(zq_templates_detail::SnapshotKey(index));
  // On a miss the caller's list is left untouched; on a hit its former content is replaced
  // completely.
  if (it == snapshots.end()) return false;
  settings.assign(it->second.begin(), it->second.end());
  return true;
}

void ZQControlInfo::ClearJobPresetInfo() {
  std::vector<int> jobs;
  GetSelectedJobs(jobs);
  // Clearing writes three entries with empty values, since StoreSettingsSnapshot would refuse an
  // empty list. Other settings in the job's snapshot go with it, and GetSettingsSnapshot still
  // returns true for the job afterwards.
  const KeyValuePairList empty = {KeyValuePair(L"PresetName", String()),
                                  KeyValuePair(L"PresetTimestampModified", String()),
                                  KeyValuePair(L"PresetType", String())};
  for (int job : jobs) StoreSettingsSnapshot(job, empty);
}

// Matches are appended to out in the order of settings. The attribute keys count only when there
// is a mixed-media record, the chapter keys in either case: from Chapters, RangeNum and Copies, a
// model without the record takes just Chapters, one with it takes the first two.
void ZQControlInfo::CollectChapterSettings(const KeyValuePairList& settings, KeyValuePairList& out) const {
  static const wchar_t* const kAttributeKeys[] = {L"RangeNum", L"RangeProp", L"MM_A", L"SheetRange", L"PageRange"};
  static const wchar_t* const kChapterKeys[] = {L"ChaptersOn", L"Chapters", L"SubsetFinishing", L"FinishSheetRange",
                                                L"FinishPageRange"};
  for (const KeyValuePair& p : settings) {
    bool take = false;
    if (m_pMixedMediaInfo)
      for (const wchar_t* k : kAttributeKeys) take = take || p.key == k;
    for (const wchar_t* k : kChapterKeys) take = take || p.key == k;
    if (take) out.push_back(p);
  }
  if (!m_pMixedMediaInfo) return;
  std::vector<std::size_t> positions;
  // The subset finishing keys are found by position, not by fixed name, and follow behind the
  // pairs already taken. The bounds test guards the index before it is used on settings.
  ZQMixedMediaInfo::FindSubsetFinishingKeys(settings, positions);
  for (std::size_t at : positions)
    if (at < settings.size()) out.push_back(settings[at]);
}

void ZQControlInfo::GetAPPEKey(String& key) const {
  // A missing control empties key instead of leaving the caller's old text, so an empty result
  // means the option does not exist.
  key = FindControl(L"*ZQUseAPPE") ? String(L"*ZQUseAPPE") : String();
}

bool ZQControlInfo::UsesSpecialAlgorithm() const {
  // The presence of the key decides; its value is not looked at.
  for (const StringPair& p : m_szZQSpecialOptions)
    if (p.key == L"*UseSpecialAlgorithm") return true;
  return false;
}

bool ZQControlInfo::IsMixedMediaInUseForJob(int job) const {
  if (!m_pMixedMediaInfo) return false;
  // Job -1 stands for the selection. With jobs 2 and 5 selected, 2, 5 and then -1 are asked until
  // one says yes; with nothing selected only -1 is asked.
  if (job != -1) return m_pMixedMediaInfo->IsMixedMediaInUse(job);
  std::vector<int> jobs;
  GetSelectedJobs(jobs);
  for (int j : jobs)
    if (m_pMixedMediaInfo->IsMixedMediaInUse(j)) return true;
  return m_pMixedMediaInfo->IsMixedMediaInUse(-1);
}

// ---- Watermarks ----

bool ZQControlInfo::IsWatermarkColorDevice() const {
  // Tests for one exact default colour; without a watermark record the answer is false.
  return m_pWatermarkInfo && m_pWatermarkInfo->GetDefaultColour() == 0x787878;
}

ZQResult ZQControlInfo::GetWatermarkValue(int index, String& value) const {
  // The index is checked before the record is asked, so value stays unchanged on a bad index.
  if (!m_pWatermarkInfo || !m_pWatermarkInfo->IsValidIndex(index)) return ZQ_FAILED;
  return m_pWatermarkInfo->GetValueText(index, value);
}

// The model takes ownership and the former record is destroyed, so pointers into the old record
// must not be used after this call.
void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQWatermarkInfo> record) { m_pWatermarkInfo = std::move(record); }

bool ZQControlInfo::IsWatermarkPDLFlagSet() const { return m_pWatermarkInfo && m_pWatermarkInfo->GetKindFlag(); }

ZQWatermark* ZQControlInfo::NewWatermark() const {
  return m_pWatermarkInfo ? m_pWatermarkInfo->CreateWatermark() : nullptr;
}

const ZQWatermark* ZQControlInfo::GetWatermark(int index) const {
  return m_pWatermarkInfo && m_pWatermarkInfo->IsValidIndex(index) ? m_pWatermarkInfo->GetWatermark(index) : nullptr;
}

ZQWatermark* ZQControlInfo::GetWatermark(int index) {
  return m_pWatermarkInfo && m_pWatermarkInfo->IsValidIndex(index) ? m_pWatermarkInfo->GetWatermark(index) : nullptr;
}

void ZQControlInfo::AddWatermarkValues(const std::vector<String>& values) {
  if (m_pWatermarkInfo) m_pWatermarkInfo->AddWatermarksFromValueTexts(values);
}

void ZQControlInfo::LoadWatermarkValues(const std::vector<String>& values) {
  if (m_pWatermarkInfo) m_pWatermarkInfo->SetWatermarksFromValueTexts(values);
}

// The caller gives up the watermark in either case: the record receives it, or it is deleted here
// when there is no record. Do not delete it after the call. A null pointer is accepted and does
// nothing.
void ZQControlInfo::AddWatermark(ZQWatermark* watermark) {
  if (m_pWatermarkInfo && watermark)
    m_pWatermarkInfo->AddWatermark(watermark);
  else
    delete watermark;
}

void ZQControlInfo::RemoveWatermarkOption(int index) {
  if (m_pWatermarkInfo) m_pWatermarkInfo->DeleteWatermark(index);
}

void ZQControlInfo::RenewWatermarkOption(int index) {
  if (m_pWatermarkInfo) m_pWatermarkInfo->RefreshWatermarkOption(index);
}

void ZQControlInfo::SetWatermarkOptionText(int index) {
  if (m_pWatermarkInfo) m_pWatermarkInfo->UpdateOptionText(index);
}

// Despite the equal name, the record's own DeleteWatermark is what RemoveWatermarkOption calls;
// this method takes the variant that also renumbers.
void ZQControlInfo::DeleteWatermark(int index) {
  if (m_pWatermarkInfo) m_pWatermarkInfo->DeleteWatermarkAndRenumber(index);
}

// ---- Further template forwards ----

ZQResult ZQControlInfo::WritePresetElementsFile(const String& path) const {
  return m_pJobTemplateInfo ? m_pJobTemplateInfo->ExportPresetsFile(path) : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetServerPreset(const String& name, String& timeStamp, const KeyValuePairList& settings,
                                        const KeyValuePairList& unused, const KeyValuePairList& preserve,
                                        const KeyValuePairList& attributes, int& kind) {
  // kind must already be the server preset's when the call is made; with another kind nothing is
  // passed on.
  if (!m_pJobTemplateInfo || kind != ZQJobTemplateInfo::kServerPreset) return ZQ_FAILED;
  return m_pJobTemplateInfo->SetServerPreset(name, timeStamp, settings, unused,
                                             preserve, attributes, kind);
}

ZQResult ZQControlInfo::SetServerPresetWithExtras(const String& name, String& timeStamp,
                                                  const KeyValuePairList& settings, const KeyValuePairList& unused,
                                                  const KeyValuePairList& preserve,
                                                  const KeyValuePairList& attributes, const KeyValuePairList& first,
                                                  const KeyValuePairList& third, int& kind) {
  // Same precondition as SetServerPreset; the two extra lists, first and third, select the longer
  // overload of the record's method.
  if (!m_pJobTemplateInfo || kind != ZQJobTemplateInfo::kServerPreset) return ZQ_FAILED;
  return m_pJobTemplateInfo->SetServerPreset(name, timeStamp, settings, unused,
                                             preserve, attributes, first, third, kind);
}

void ZQControlInfo::ReadMixedMediaTemplateEntries(KeyValuePairList& list) const {
  // Without a mixed-media record the list keeps the entries the caller put in, which
  // PrepareTemplateSettings relies on for models that have none.
  if (m_pMixedMediaInfo) m_pMixedMediaInfo->WriteTemplateRanges(list);
}

ZQResult ZQControlInfo::GetTemplateField(const String& name, int& kind, int32_t& value) const {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  return m_pJobTemplateInfo->GetPreserveDocumentSettings(m_pJobTemplateInfo->FindTemplate(name, kind), kind, value);
}

// ---- Colour expert, scaling and version ----

bool ZQControlInfo::IsCMYKValue(const String& value) const {
  // The mode test is a static function of the class, so the record serves only as a switch:
  // without it no value counts as CMYK.
  return m_pHuecraftExpertInfo && ZQHuecraftExpertInfo::IsCMYKMode(value);
}

void ZQControlInfo::GetHuecraftKeys(std::vector<String>& keys, bool dynamicOnly) const {
  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->GetKeys(keys, dynamicOnly);
}

void ZQControlInfo::GetHuecraftKeysWithFlag(std::vector<String>& keys, const String& word) const {
  if (!m_pHuecraftExpertInfo) return;
  // Every key is collected into a local list first and then filtered by the flag, so entries the
  // caller already has in keys are neither tested nor lost.
  std::vector<String> all;
  m_pHuecraftExpertInfo->GetKeys(all, false);
  for (const String& k : all)
    if (HasFlag(k, word)) keys.push_back(k);
}

ZQResult ZQControlInfo::LoadHuecraftSettings(std::vector<StringPair>& settings) const {
  return m_pHuecraftExpertInfo ? m_pHuecraftExpertInfo->LoadSettings(settings) : ZQ_FAILED;
}

// The test for an empty key keeps it from matching when GetScalingKey itself gives an empty text.
bool ZQControlInfo::IsScalingKey(const String& key) const { return !key.empty() && key == GetScalingKey(); }

String ZQControlInfo::GetKeyValueVersion() const { return FindPairValue(m_szZQKeyValues, L"version"); }

void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQJobTemplateInfo> templates) {
  // The record in use is destroyed, but a saved snapshot is not touched: a later
  // RestoreTemplateSnapshot still replaces the adopted record with the saved one.
  m_pJobTemplateInfo = std::move(templates);
}
