// The model's forwards to its office record: presets and state values.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"

// Routes office presets and state values to one record held by the model; adopting a record
// replaces the one before. Without a record, adding a preset fails, reading leaves the caller's
// list as it was and storing does nothing.
void ZQControlInfo::AdoptRecord(std::unique_ptr<ZQOfficeCtlInfo> record) { m_pOfficeCtlInfo = std::move(record); }

ZQResult ZQControlInfo::AddOfficePreset(const String& title, const String& id, const String& description,
                                        const std::vector<ZQOfficePresetSetting>& settings, int origin,
                                        const String& iconName) {
  if (!m_pOfficeCtlInfo) return ZQ_FAILED;
  int32_t kind = origin;
  // The record takes the id last, after the icon name, unlike this method's own argument order.
  return m_pOfficeCtlInfo->AddPresetChecked(title, description, settings, kind, iconName, id);
}

void ZQControlInfo::GetOfficeSettings(std::vector<StringPair>& settings) const {
  if (m_pOfficeCtlInfo) settings = m_pOfficeCtlInfo->GetStateValues();
}

void ZQControlInfo::SetOfficeSettings(const std::vector<StringPair>& settings) {
  if (m_pOfficeCtlInfo) m_pOfficeCtlInfo->SetStateFromJobValues(settings);
}
