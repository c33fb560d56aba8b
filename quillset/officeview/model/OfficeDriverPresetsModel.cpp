/*
 * Builds the office view's preset data from the session and then keeps it in step with the job.
 * Construct sets the order: control records first, since LoadPresets filters and corrects preset
 * values against them, then the presets and their groups, then the unsaved changes measured
 * against both. Later changes go to the session first and, once it takes them, through
 * NoteSettingValue into m_unsavedChanges and through SetJobInformationValue into the job
 * information. Status texts arrive by signal and are posted through a shared Relay, which the
 * destructor empties so that a late call finds no model.
 */
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"

#include <algorithm>
#include <mutex>

#include <wx/filename.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"

using officeview::CurrentOfficeSession;

// ---- records ----------------------------------------------------------------------------

void PresetGroupData::RemovePreset(const String& id) {
  // Only the first record with this id goes; an unknown id changes nothing, and the null test
  // keeps an empty pointer in the list from being dereferenced.
  auto it = std::find_if(m_presets.begin(), m_presets.end(),
                         [&](const std::shared_ptr<PresetData>& p) { return p && p->GetId() == id; });
  if (it != m_presets.end()) m_presets.erase(it);
}

// The three option lists are parallel: entry i of the keys, texts and icon names describes one
// option. The lookups below rely on that, so a caller passes an empty icon name rather than leave
// one out.
void PresetControlSettings::Set(const String& key, const String& label, const std::vector<String>& optionKeys,
                                const std::vector<String>& optionTexts, const String& defaultText,
                                const std::vector<String>& iconNames, int32_t kind) {
  m_key = key;
  m_label = label;
  m_optionKeys = optionKeys;
  m_optionTexts = optionTexts;
  m_defaultText = defaultText;
  m_iconNames = iconNames;
  m_kind = kind;
}

namespace {

// Finds text in one list and returns the entry at the same position of the other. The first of
// equal entries wins; a missing text or a shorter second list gives an empty string. With from
// {A4, A3} and to {Plain}, A3 sits at 1, which is not below the size 1, so the result is empty.
String AtIndexOf(const std::vector<String>& from, const String& text, const std::vector<String>& to) {
  auto it = std::find(from.begin(), from.end(), text);
  if (it == from.end()) return String();
  const std::size_t i = static_cast<std::size_t>(it - from.begin());
  return i < to.size() ? to[i] : String();
}

}  // namespace

String PresetControlSettings::GetOptionText(const String& k) const { return AtIndexOf(m_optionKeys, k, m_optionTexts); }
String PresetControlSettings::GetOptionKeyForText(const String& t) const {
  return AtIndexOf(m_optionTexts, t, m_optionKeys);
}
String PresetControlSettings::GetOptionIconName(const String& k) const { return AtIndexOf(m_optionKeys, k, m_iconNames); }
String PresetControlSettings::GetOptionIconNameForText(const String& t) const {
  return AtIndexOf(m_optionTexts, t, m_iconNames);
}

// The name is appended to the folder as it stands, so m_folder has to end in a separator.
// Separators, a colon and the two dot names are refused to keep the result directly in that
// folder: logo.png passes, sub/logo.png gives an empty path.
String OfficeDriverResourceManager::GetImagePath(const String& name) const {
  if (m_folder.empty() || name.empty() || name.find_first_of(L"/\\:") != String::npos || name == L"." ||
      name == L"..")
    return String();
  return m_folder + name;
}

// ---- construction -------------------------------------------------------------------------

OfficeDriverPresetsModel::OfficeDriverPresetsModel() {
  m_groupNames.max_load_factor(1);
  m_groupNames.rehash(8);
  m_groups.max_load_factor(1);
  m_groups.rehash(8);
}

// The constructor is protected, which std::make_shared cannot reach, hence the plain new.
// Construct runs once the shared pointer owns the model, so an exception in it still runs the
// destructor, which detaches the relay.
std::shared_ptr<OfficeDriverPresetsModel> OfficeDriverPresetsModel::Create() {
  std::shared_ptr<OfficeDriverPresetsModel> model(new OfficeDriverPresetsModel());
  model->Construct();
  return model;
}

void OfficeDriverPresetsModel::Construct() {
  m_relay = std::make_shared<Relay>();
  m_relay->model = this;
  m_resourceManager = std::make_shared<OfficeDriverResourceManager>(FindOfficeDataPath(OfficeData::kPicturesFolder));
  if (QVUIOfficeSession* session = CurrentOfficeSession()) {
    std::shared_ptr<Relay> relay = m_relay;
    // Connected before the current texts are read: a status that changes in between is posted and
    // compared later instead of being missed. The slot captures the relay and not the model,
    // because a posted call can outlast the model.
    m_statusConnection = session->GetStatusSignal().connect(
        [relay](const String&, const String& status, const String& error) {
          // Only hands the texts on: the comparison and every change run on
          // the user-interface thread, and a call whose model is gone is dropped.
          officeview::PostToUiThread([relay, status, error] {
            if (relay->model) relay->model->TakeDeviceStatus(status, error);
          });
        });
    String state;
    session->GetServerStatusTexts(state, m_deviceStatusText, m_deviceErrorText);
    session->GetUIStateText(1, m_selectedTab);
    String group;
    session->GetUIStateText(2, group);
    long number = 0;
    // A stored group that is no number leaves m_currentGroup at 0, the group of all presets.
    if (group.ToLong(&number)) m_currentGroup = static_cast<int32_t>(number);
    m_updaterFlag = session->QueryServerFlag();
  }
  const std::pair<int32_t, const wchar_t*> names[] = {
      {kPresetGroupAll, L"All presets"}, {kPresetGroupFactory, L"Factory presets"}, {kPresetGroupCustom, L"Custom presets"}};
  for (const auto& n : names) {
    m_groupNames[n.first] = Translate(n.second);
    auto group = std::make_shared<PresetGroupData>();
    group->SetName(m_groupNames[n.first]);
    m_groups[n.first] = group;
  }
  BuildPresetControlSettings();
  LoadPresets(kPresetGroupAll);
  // The stored group is kept only if it holds the current preset. With group 2 stored and a
  // factory preset selected, the search in the custom group fails and the view falls back to group
  // 0; an unknown number such as 7 has no record and ends there too.
  std::shared_ptr<PresetGroupData> current = GetPresetGroup(m_currentGroup);
  bool found = false;
  if (current)
    for (const auto& p : current->GetPresets())
      if (p->GetId() == m_currentPresetId) found = true;
  if (!found) m_currentGroup = kPresetGroupAll;
  InitUnsavedChanges();
  LoadDriverInformation();
  LoadServerInformation();
  m_updaterPath = FindUpdaterPath();
  LoadThirdPartyAuth();
  LoadUserAuth();
  LoadToolsLists();
  LoadAccounting();
}

// Disconnecting stops new status calls, but those already posted still hold the relay; clearing
// its pointer is what makes them do nothing.
OfficeDriverPresetsModel::~OfficeDriverPresetsModel() {
  if (m_statusConnection.connected()) m_statusConnection.disconnect();
  if (m_relay) m_relay->model = nullptr;
  // The user's password leaves no copy behind.
  m_userPassword.clear();
}

// ---- presets -----------------------------------------------------------------------------------

std::shared_ptr<PresetGroupData> OfficeDriverPresetsModel::GetPresetGroup(int32_t group) const {
  auto it = m_groups.find(group);
  return it == m_groups.end() ? std::shared_ptr<PresetGroupData>() : it->second;
}

std::shared_ptr<PresetData> OfficeDriverPresetsModel::FindPresetData(const String& id) const {
  auto it = m_presetsById.find(id);
  return it == m_presetsById.end() ? std::shared_ptr<PresetData>() : it->second;
}

// State text 2 is the one Construct reads back, so a later model starts from this choice.
void OfficeDriverPresetsModel::SetCurrentPresetGroup(int32_t group) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  session->SetUIStateText(2, IntToString(group));
  m_currentGroup = group;
}

String OfficeDriverPresetsModel::GetPresetIdByTitle(const String& title) const {
  for (const auto& p : m_presetsById)
    if (p.second->GetTitle() == title) return p.first;
  return String();
}

void OfficeDriverPresetsModel::SetCurrentPreset(const String& id) {
  if (id == m_currentPresetId) return;
  m_currentPresetId = id;
  ApplyCurrent(true);
}

// SetCurrentPreset returns early for the id already current. This goes past that test, so once the
// session has applied the preset again, the earlier unsaved changes are gone.
void OfficeDriverPresetsModel::ReapplyCurrentPreset() { ApplyCurrent(true); }

void OfficeDriverPresetsModel::ApplyCurrent(bool) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  std::vector<String> keys;
  // A preset the session does not apply leaves the unsaved changes as they were. After success the
  // list starts empty, and each returned key is compared by the value the job really holds now,
  // not by the one the preset asked for.
  if (session->ApplyPreset(m_currentPresetId, keys, false) != 0) return;
  m_unsavedChanges.clear();
  for (const String& key : keys) {
    String value;
    if (session->GetValue(key, value) < 0) continue;
    NoteSettingValue(key, value);
    SetJobInformationValue(key, value);
  }
  // A value of the preset that the job did not take (one the printer does
  // not offer) leaves the job's own: the view shows it as a change, and a
  // preset saved from here keeps it.
  std::vector<ZQOfficePresetSetting> stored;
  if (session->GetPresetSettings(m_currentPresetId, stored) != 0) return;
  // This pass compares with the stored value, while NoteSettingValue compares with the view
  // record, where LoadPresets puts the first option in place of one not offered. If the preset
  // stores A3, the options are A4 and A5 and the job stays at A4, the record says A4 as well and
  // NoteSettingValue sees no difference; here A4 differs from A3 and becomes a change.
  for (const ZQOfficePresetSetting& s : stored) {
    String value;
    if (!s.visible || !m_controlSettings.count(s.key) || IsSecretKey(s.key) || session->GetValue(s.key, value) < 0 ||
        IsEmptyString(value) || value == s.value)
      continue;
    auto it = std::find_if(m_unsavedChanges.begin(), m_unsavedChanges.end(),
                           [&](const StringPair& p) { return p.key == s.key; });
    if (it != m_unsavedChanges.end())
      it->value = value;
    else
      m_unsavedChanges.push_back(StringPair(s.key, value));
  }
}

std::vector<String> OfficeDriverPresetsModel::GetPresetControlKeys() const {
  std::vector<String> keys;
  for (const auto& c : m_controlSettings) keys.push_back(c.first);
  return keys;
}

std::shared_ptr<PresetControlSettings> OfficeDriverPresetsModel::GetPresetControlSettings(const String& key) const {
  auto it = m_controlSettings.find(key);
  return it == m_controlSettings.end() ? std::shared_ptr<PresetControlSettings>() : it->second;
}

void OfficeDriverPresetsModel::BuildPresetControlSettings() {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  std::vector<UIControl> controls;
  session->GetOfficeControls(controls);
  // Declared outside the loop, so a control type without a case takes the kind of the control
  // before it.
  int32_t kind = 0;
  for (const UIControl& c : controls) {
    if (c.controlType <= kOfficeNone) continue;
    switch (c.controlType) {
      case kOfficeComboBox: kind = kPresetViewComboBox; break;
      case kOfficeRadioButtons: kind = kPresetViewRadioButtons; break;
      case kOfficeCheckBox: kind = kPresetViewCheckBox; break;
      case kOfficeWatermark: kind = kPresetViewWatermarks; break;
      default: break;
    }
    std::vector<String> keys, texts, icons;
    for (const StringPair& o : c.options) {
      keys.push_back(o.key);
      texts.push_back(o.value);
      String icon;
      session->GetOptionIconName(c.key, o.key, icon, false);
      icons.push_back(icon);
    }
    auto record = std::make_shared<PresetControlSettings>();
    record->Set(c.key, c.label, keys, texts, c.defaultValue, icons, kind);
    m_controlSettings[c.key] = record;
    m_defaultValues.push_back(StringPair(c.key, c.defaultValue));
  }
}

// Needs the records of BuildPresetControlSettings, because a setting without one is left out.
// Records are replaced by id and none are removed, so a narrower selection does not shrink
// m_presetsById.
void OfficeDriverPresetsModel::LoadPresets(int32_t selection) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  std::vector<ZQOfficePreset*> presets;
  if (selection == kPresetGroupFactory)
    session->GetFactoryPresets(presets);
  else if (selection == kPresetGroupCustom)
    session->GetCustomPresets(presets);
  else
    session->GetAllPresets(presets);
  for (const ZQOfficePreset* p : presets) {
    if (p->m_iOrigin != kPresetFactory && p->m_iOrigin != kPresetCustom) continue;
    auto data = std::make_shared<PresetData>();
    data->SetIsCustom(p->m_iOrigin == kPresetCustom ? 1 : 0);
    data->SetId(p->m_strId);
    data->SetTitle(p->GetDisplayTitle());
    data->SetDescription(p->GetDisplayDescription());
    data->SetIconName(p->m_strIconName.empty() ? String(kCustomIcon) : p->m_strIconName);
    KeyValuePairList settings;
    for (const ZQOfficePresetSetting& s : p->m_vSettings) {
      if (!s.visible) continue;
      auto control = m_controlSettings.find(s.key);
      if (control == m_controlSettings.end()) continue;
      String value = s.value;
      const std::vector<String>& options = control->second->GetOptionKeys();
      // A value the control does not offer is shown as its first option; a control without options
      // keeps the text as stored.
      if (!options.empty() && std::find(options.begin(), options.end(), value) == options.end()) value = options[0];
      settings.push_back(StringPair(s.key, value));
    }
    // A preset with nothing to show gets no record, so RebuildPresetGroups passes over its id.
    if (settings.empty()) continue;
    data->SetSettings(settings);
    m_presetsById[p->m_strId] = data;
  }
  m_presetOrder.clear();
  session->GetPresetOrder(m_presetOrder);
  RebuildPresetGroups();
  m_currentPresetId = session->EnsureSelectedPreset();
}

// The groups share the records of m_presetsById and take their sequence from m_presetOrder. A
// preset whose id is not in the order is in no group, though FindPresetData still returns it.
void OfficeDriverPresetsModel::RebuildPresetGroups() {
  for (auto& g : m_groups) g.second->ClearPresets();
  for (const String& id : m_presetOrder) {
    std::shared_ptr<PresetData> p = FindPresetData(id);
    if (!p) continue;
    // Relies on the three groups Construct has put in; for a missing one, operator[] would create
    // a null pointer and AddPreset would be called through it.
    m_groups[p->GetIsCustom() ? kPresetGroupCustom : kPresetGroupFactory]->AddPreset(p);
    m_groups[kPresetGroupAll]->AddPreset(p);
  }
}

// The model's credential rule; without a session, the known keys.
bool OfficeDriverPresetsModel::IsSecretKey(const String& key) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  return session ? session->IsCredential(key) : ZQControlInfo::IsCredentialKey(key);
}

// Keeps m_unsavedChanges to at most one entry per key, measured against the current preset or, for
// a key it lacks, the control's default. With A4 in the preset, A3 adds an entry, A5 then
// overwrites it and a return to A4 erases it. A key found in neither place is ignored.
void OfficeDriverPresetsModel::NoteSettingValue(const String& key, const String& value) {
  // A password never becomes an unsaved change (and so never a preset).
  if (IsSecretKey(key)) return;
  std::shared_ptr<PresetData> preset = FindPresetData(m_currentPresetId);
  if (!preset) return;
  bool found = false;
  String reference;
  for (const StringPair& p : preset->GetSettings())
    if (p.key == key) {
      reference = p.value;
      found = true;
      break;
    }
  if (!found)
    for (const StringPair& p : m_defaultValues)
      if (p.key == key) {
        reference = p.value;
        found = true;
        break;
      }
  if (!found) return;
  auto it = std::find_if(m_unsavedChanges.begin(), m_unsavedChanges.end(),
                         [&](const StringPair& p) { return p.key == key; });
  // A setting without a value (a job handed in without the printer's
  // defaults) differs from nothing: it is no change to keep.
  if (value != reference && !IsEmptyString(value)) {
    if (it != m_unsavedChanges.end())
      it->value = value;
    else
      m_unsavedChanges.push_back(StringPair(key, value));
  } else if (it != m_unsavedChanges.end()) {
    m_unsavedChanges.erase(it);
  }
}

void OfficeDriverPresetsModel::InitUnsavedChanges() {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  std::vector<StringPair> values;
  session->GetOfficeControlValues(values);
  for (const StringPair& p : values) NoteSettingValue(p.key, p.value);
}

// The session may change further settings along with this one; they are noted in the same way and
// handed back in `changed`, which does not receive `key` itself. A refused value returns false
// before the model changes.
bool OfficeDriverPresetsModel::ChangeSetting(const String& key, const String& value, OfficeChangedSettings& changed) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return false;
  KeyValuePairList others;
  if (session->SetValue(key, value, others) < 0) return false;
  NoteSettingValue(key, value);
  SetJobInformationValue(key, value);
  for (const StringPair& p : others) {
    NoteSettingValue(p.key, p.value);
    SetJobInformationValue(p.key, p.value);
    changed.insert(std::make_pair(p.key, p.value));
  }
  return true;
}

void OfficeDriverPresetsModel::SetSelectedTab(const String& tab) {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) return;
  session->SetUIStateText(1, tab);
  m_selectedTab = tab;
}

void OfficeDriverPresetsModel::GetServerLogo(OfficeServerPicture& picture) const {
  QVUIOfficeSession* session = CurrentOfficeSession();
  if (!session) {
    picture = OfficeServerPicture();
    picture.width = 120;
    picture.height = 40;
    return;
  }
  session->GetServerBitmap(picture, 0);
}

String OfficeDriverPresetsModel::GetDescriptionFileName() const {
  static std::once_flag once;
  static String name;
  std::call_once(once, [] {
    if (QVUIOfficeSession* session = CurrentOfficeSession()) name = session->GetDescriptionFileName();
  });
  return name;
}

// The results are emptied first, so a failed lookup reads as no proxy. The password is passed on
// only together with a user name.
void OfficeDriverPresetsModel::GetInternetProxy(const String& address, String& proxy, String& user,
                                                String& password) {
  user.clear();
  password.clear();
  proxy.clear();
  std::unique_ptr<officeview::InternetProxyLookup> lookup = officeview::MakeProxyLookup();
  String found, name, secret;
  if (lookup && lookup->Lookup(address, found, name, secret)) {
    proxy = found;
    if (!name.empty()) {
      user = name;
      password = secret;
    }
  }
  secret.clear();
}
