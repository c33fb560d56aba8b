// Saving, deleting, ordering, importing and exporting presets, and copies.
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"

using officeview::CurrentOfficeSession;

namespace {

const wchar_t kCopiesKey[] = L"*num copies";

// Leading blanks, a sign and digits up to the first other character; 0 when
// the text does not begin with a number.
long LeadingNumber(const String& text) {
  const std::string s = text.ToStdString();
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(s.c_str(), &end, 10);
  return end == s.c_str() || errno == ERANGE ? 0 : n;
}

}  // namespace

void OfficeDriverPresetsModel::SetCopies(int32_t number) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  KeyValuePairList dropped;
  session->SetValue(kCopiesKey, IntToString(number), dropped);
}

bool OfficeDriverPresetsModel::GetCopies(int32_t& minimum, int32_t& maximum, uint32_t& current) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return false;
  String value, low, high;
  session->GetValue(kCopiesKey, value);
  session->GetValueRange(kCopiesKey, low, high);
  minimum = static_cast<int32_t>(LeadingNumber(low));
  maximum = static_cast<int32_t>(LeadingNumber(high));
  current = static_cast<uint32_t>(LeadingNumber(value));
  return true;
}

void OfficeDriverPresetsModel::MergeUnsavedChanges(const String& id, const KeyValuePairList& changes,
                                                   std::vector<ZQOfficePresetSetting>& out) const {
  out.clear();
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (session) session->GetPresetSettings(id, out);
  for (const StringPair& c : changes) {
    if (IsSecretKey(c.key)) continue;
    auto it = std::find_if(out.begin(), out.end(), [&](const ZQOfficePresetSetting& s) { return s.key == c.key; });
    if (it != out.end())
      it->value = c.value;
    else
      out.push_back(ZQOfficePresetSetting{c.key, c.value, true});
  }
  out.erase(std::remove_if(out.begin(), out.end(), [&](const ZQOfficePresetSetting& s) { return IsSecretKey(s.key); }),
            out.end());
}

void OfficeDriverPresetsModel::SaveAsNewPreset(String& id, const String& title, const String& description) {
  id.clear();
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  std::vector<ZQOfficePresetSetting> settings;
  MergeUnsavedChanges(m_currentPresetId, m_unsavedChanges, settings);
  id = session->SaveAsPreset(title, description, settings, false, kPresetCustom);
  if (id.empty()) return;
  auto data = std::make_shared<PresetData>();
  data->SetIsCustom(1);
  data->SetId(id);
  data->SetTitle(title);
  data->SetDescription(description);
  data->SetIconName(kCustomIcon);
  std::vector<ZQOfficePresetSetting> stored;
  session->GetPresetSettings(id, stored);
  KeyValuePairList pairs;
  for (const ZQOfficePresetSetting& s : stored) pairs.push_back(StringPair(s.key, s.value));
  data->SetSettings(pairs);
  m_presetsById[id] = data;
  m_groups[kPresetGroupCustom]->AddPreset(data);
  m_groups[kPresetGroupAll]->AddPreset(data);
  m_presetOrder.push_back(id);
}

bool OfficeDriverPresetsModel::SaveChangesToPreset(const String& id, const String& description) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return false;
  std::shared_ptr<PresetData> data = FindPresetData(id);
  if (!data || !data->GetIsCustom()) return false;
  std::vector<ZQOfficePresetSetting> settings;
  MergeUnsavedChanges(m_currentPresetId, m_unsavedChanges, settings);
  if (session->UpdatePreset(id, description, settings) != 0) return false;
  data->SetDescription(description);
  KeyValuePairList pairs;
  for (const ZQOfficePresetSetting& s : settings) pairs.push_back(StringPair(s.key, s.value));
  data->SetSettings(pairs);
  m_unsavedChanges.clear();
  return true;
}

bool OfficeDriverPresetsModel::DeleteCustomPreset(const String& id) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return false;
  std::shared_ptr<PresetData> data = FindPresetData(id);
  if (!data || !data->GetIsCustom()) return false;
  if (session->DeletePreset(id) != 0) return false;
  m_groups[kPresetGroupCustom]->RemovePreset(id);
  m_groups[kPresetGroupAll]->RemovePreset(id);
  m_presetOrder.erase(std::remove(m_presetOrder.begin(), m_presetOrder.end(), id), m_presetOrder.end());
  if (id == m_currentPresetId) {
    String next;
    if (!m_presetOrder.empty()) next = m_presetOrder.front();
    if (m_currentGroup != kPresetGroupAll) {
      std::shared_ptr<PresetGroupData> group = GetPresetGroup(m_currentGroup);
      for (const String& candidate : m_presetOrder) {
        bool inGroup = false;
        if (group)
          for (const auto& p : group->GetPresets())
            if (p->GetId() == candidate) inGroup = true;
        if (inGroup) {
          next = candidate;
          break;
        }
      }
    }
    if (next.empty())
      m_currentPresetId.clear();
    else
      SetCurrentPreset(next);
  }
  m_presetsById.erase(id);
  return true;
}

bool OfficeDriverPresetsModel::SetPresetOrder(const std::vector<String>& ids) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return false;
  session->SetPresetOrder(ids);
  m_presetOrder = ids;
  RebuildPresetGroups();
  return true;
}

bool OfficeDriverPresetsModel::ImportPresets(wxWindow* parent, const String& path) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return false;
  if (session->ImportPresets(parent, path) != 0) return false;
  for (auto it = m_presetsById.begin(); it != m_presetsById.end();)
    it = it->second->GetIsCustom() ? m_presetsById.erase(it) : std::next(it);
  LoadPresets(kPresetGroupCustom);
  return true;
}

bool OfficeDriverPresetsModel::ExportPresets(const String& path) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  return session && session->ExportPresets(path) == 0;
}
