/*
 * Builds the controls of the office view from stored descriptions and the live control model, and
 * carries values between the two. Stored descriptions give the type, default, options and option
 * mapping; what they leave open is asked of the model when a control is filled. Values pass
 * through the option mapping in both directions, so callers see office values while the model sees
 * setting values. Filling a control is not a pure read: it sets each offered option on the model
 * for a trial and then puts the job's value back. Pop-up controls take the same path, starting
 * from a description that holds nothing but a key.
 */
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQParser.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"

void UIControl::ParseControlType(const String& name) {
  if (name == L"ComboBox")
    controlType = kOfficeComboBox;
  else if (name == L"Radiobutton")
    controlType = kOfficeRadioButtons;
  else if (name == L"CheckBox")
    controlType = kOfficeCheckBox;
  else
    controlType = kOfficeDecide;
}

ZQOfficeCtlInfo::ZQOfficeCtlInfo(ZQControlInfo* owner)
    : m_pOwner(owner), m_pPresets(std::make_unique<ZQOfficePresetInfo>(this)) {}

ZQOfficeCtlInfo::~ZQOfficeCtlInfo() = default;

ZQResult ZQOfficeCtlInfo::AddPresetChecked(const String& title, const String& description,
                                           const std::vector<ZQOfficePresetSetting>& settings, int32_t& origin,
                                           const String& iconName, const String& id) {
  if (m_pOwner) {
    // The first setting with a constraint in force ends the check, so the preset is either added
    // whole or not added at all.
    for (const ZQOfficePresetSetting& s : settings) {
      bool inForce = false;
      m_pOwner->HasConstraintInForce(StringPair(s.key, s.value), inForce);
      if (!inForce) continue;
      if (origin == kPresetCustom) m_pPresets->HoldBackPreset(title, description, settings, iconName, id);
      return ZQ_CONSTRAINED;
    }
  }
  return m_pPresets->AddPreset(title, description, settings, origin, iconName, id);
}

ZQResult ZQOfficeCtlInfo::AddPreset(const String& title, const String& description,
                                    const std::vector<ZQOfficePresetSetting>& settings, bool force,
                                    int32_t& origin) {
  return m_pPresets->CreatePreset(title, description, settings, force, origin, String(), String());
}

// Paths are compared as text, so two spellings of one file count as two files. The path is marked
// before anything is read, and a later failure to read does not unmark it.
bool ZQOfficeCtlInfo::MarkPresetsFileRead(const String& path) {
  if (std::find(m_vPresetFilesRead.begin(), m_vPresetFilesRead.end(), path) != m_vPresetFilesRead.end()) return false;
  m_vPresetFilesRead.push_back(path);
  return true;
}

ZQResult ZQOfficeCtlInfo::ReadPresetsFile(const String& path, std::vector<ZQBriskPresetTile>& presets) {
  ZQParser parser(m_pOwner);
  return parser.ReadBriskPresetTiles(path, presets);
}

String ZQOfficeCtlInfo::GetStateKey(int id) {
  static const wchar_t* const kKeys[3] = {L"BriskUISelectedPresetId", L"BriskUISelectedTab",
                                          L"BriskUISelectedPresetGroup"};
  // An id outside 0 to 2 gives the empty text, which the state getter and setter take as "no such
  // state".
  return id >= 0 && id < 3 ? String(kKeys[id]) : String();
}

const UIControl* ZQOfficeCtlInfo::FindStored(const String& key) const {
  for (const UIControl& c : m_controls)
    if (c.key == key) return &c;
  return nullptr;
}

// Replaces the earlier descriptions. Without a model no key can be checked, so the list ends up
// empty.
void ZQOfficeCtlInfo::SetControls(const std::vector<UIControl>& controls) {
  m_controls.clear();
  for (const UIControl& c : controls)
    if (m_pOwner && m_pOwner->FindControl(c.key)) m_controls.push_back(c);
}

void ZQOfficeCtlInfo::GetControls(std::vector<UIControl>& out) {
  out.clear();
  // Works on a copy, because filling a control sets values on the model and the loop should not
  // depend on the member list staying unchanged meanwhile.
  const std::vector<UIControl> stored = m_controls;
  for (const UIControl& s : stored) {
    UIControl d;
    if (FillControl(s, d)) out.push_back(d);
  }
}

// Leaves out untouched when the key has no description. Unlike the full list, it also delivers a
// control whose only option is its default, since the result of the fill is not looked at.
void ZQOfficeCtlInfo::GetControl(const String& key, UIControl& out) {
  const UIControl* s = FindStored(key);
  if (!s) return;
  const UIControl stored = *s;
  FillControl(stored, out);
}

void ZQOfficeCtlInfo::GetControlValues(std::vector<StringPair>& out) const {
  out.clear();
  for (const UIControl& c : m_controls) {
    String value;
    // A value that cannot be read stays empty but still gets its pair, so the result has one entry
    // per stored control, in the same order.
    if (!c.key.empty()) GetOfficeValue(c.key, value);
    out.push_back(StringPair(c.key, value));
  }
}

std::vector<String> ZQOfficeCtlInfo::GetControlKeys() const {
  std::vector<String> keys;
  for (const UIControl& c : m_controls)
    if (!c.key.empty()) keys.push_back(c.key);
  return keys;
}

// Looks for the exact option first, then for the key's "default" entry, and uses the fixed file
// name last. A key that is not in the icon map gives the empty text even with fallback set.
void ZQOfficeCtlInfo::GetIcon(const String& key, const String& option, String& out, bool fallback) const {
  out.clear();
  auto it = m_icons.find(key);
  if (it == m_icons.end()) return;
  for (const StringPair& p : it->second) {
    if (p.key == option) {
      out = p.value;
      return;
    }
  }
  for (const StringPair& p : it->second) {
    if (p.key == L"default") {
      out = p.value;
      return;
    }
  }
  if (fallback) out = L"Docserver_filename.png";
}

void ZQOfficeCtlInfo::ToSettingValue(const String& key, const String& officeValue, String& out) const {
  const UIControl* s = FindStored(key);
  if (!s) return;
  for (const StringPair& m : s->optionMapping) {
    if (m.key == officeValue) {
      out = m.value;
      return;
    }
  }
}

ZQResult ZQOfficeCtlInfo::GetOfficeValue(const String& key, String& out) const {
  if (key.empty() || !m_pOwner) return ZQ_FAILED;
  std::vector<int> jobs;
  // An office value exists only while exactly one job is selected; with none or several the call
  // fails and out is not written.
  m_pOwner->GetSelectedJobs(jobs);
  if (jobs.size() != 1) return ZQ_FAILED;
  StringPair pair(key);
  const ZQResult r = m_pOwner->GetJobValue(0, pair);
  if (r < 0) return r;
  out = pair.value;
  if (const UIControl* s = FindStored(key)) {
    // The mapping is read backwards here, from setting value to office value. If two office values
    // map to the same setting value, the first in the list is returned; a value without a mapping
    // is returned as it is.
    for (const StringPair& m : s->optionMapping) {
      if (m.value == pair.value) {
        out = m.key;
        break;
      }
    }
  }
  return r;
}

ZQResult ZQOfficeCtlInfo::SetOfficeValue(const String& key, const String& officeValue) {
  if (!m_pOwner) return ZQ_FAILED;
  // Starts from the office value because the translation writes nothing when there is no mapping,
  // and the text then goes to the model unchanged.
  String value = officeValue;
  ToSettingValue(key, officeValue, value);
  return m_pOwner->SetCurrentValue(key, value);
}

bool ZQOfficeCtlInfo::CheckConstraints(std::vector<StringPair>& changed, std::vector<StringPair>& out) {
  return m_pOwner && m_pOwner->CheckConstraints(changed, out);
}

bool ZQOfficeCtlInfo::HasConstrainedSetting(const std::vector<StringPair>& settings) const {
  if (!m_pOwner) return false;
  for (const StringPair& s : settings) {
    bool inForce = false;
    m_pOwner->HasConstraintInForce(s, inForce);
    if (inForce) return true;
  }
  return false;
}

void ZQOfficeCtlInfo::SetStateFromJobValues(const std::vector<StringPair>& values) {
  m_state.clear();
  for (const StringPair& p : values)
    if (p.key == GetStateKey(0) || p.key == GetStateKey(1) || p.key == GetStateKey(2)) m_state.push_back(p);
}

String ZQOfficeCtlInfo::GetState(int id) const {
  const String key = GetStateKey(id);
  if (key.empty()) return String();
  return FindPairValue(m_state, key);
}

void ZQOfficeCtlInfo::SetState(int id, const String& value) {
  const String key = GetStateKey(id);
  if (key.empty()) return;
  // Overwrites the pair if the key is present and appends it otherwise, so setting a state twice
  // does not add a second pair.
  if (!SetPairValue(m_state, StringPair(key, value))) m_state.push_back(StringPair(key, value));
}

int32_t ZQOfficeCtlInfo::GetControlType(const String& key) const {
  bool hidden = false;
  uint32_t type = 0;
  if (!m_pOwner || !m_pOwner->GetHiddenAndType(key, hidden, type) || hidden) return kOfficeNone;
  // Flags on the setting override the type worked out from it, but only for types 1 and 2. With
  // several flags the check box wins over radio buttons, and those over the combo box.
  auto flagged = [&](int32_t otherwise) {
    if (m_pOwner->HasFlag(key, L"CheckBox")) return static_cast<int32_t>(kOfficeCheckBox);
    if (m_pOwner->HasFlag(key, L"RadioButton")) return static_cast<int32_t>(kOfficeRadioButtons);
    if (m_pOwner->HasFlag(key, L"ComboBox")) return static_cast<int32_t>(kOfficeComboBox);
    return otherwise;
  };
  switch (type) {
    case 1: {
      int count = 0;
      // A choice of exactly two options becomes radio buttons; three options, or a count that
      // cannot be read, give a combo box.
      const bool two = m_pOwner->GetOptionCount(key, count) >= 0 && count == 2;
      return flagged(two ? kOfficeRadioButtons : kOfficeComboBox);
    }
    case 2: return flagged(kOfficeCheckBox);
    case 4:
    case 13:
    case 19:
    case 20:
    case 33: return kOfficeComboBox;
    case 5: return key == L"*ZQ_WATERMARK" ? kOfficeWatermark : kOfficeComboBox;
    case 7: return kOfficeTextField;
    case 15: return kOfficeRadioButtons;
    default: return kOfficeDecide;
  }
}

// Tries each option on the model and drops those whose conflict involves a setting that is not
// applicable. The caller must have checked that there is a model.
void ZQOfficeCtlInfo::RemoveUnsettableOptions(const String& key, std::vector<StringPair>& options) {
  StringPair job(key);
  // Without a readable job value there would be nothing to restore afterwards, so no option is
  // tried.
  if (m_pOwner->GetJobValue(0, job) == ZQ_FAILED) return;
  const String saved = job.value;
  // Goes from the back so that erasing an option does not shift the ones still to be tried.
  for (std::size_t i = options.size(); i-- > 0;) {
    String value = options[i].key;
    ToSettingValue(key, options[i].key, value);
    const ZQResult r = m_pOwner->SetCurrentValue(key, value);
    if (!ZQIsConflict(r)) continue;
    std::vector<StringPair> changed, result;
    m_pOwner->CheckConstraints(changed, result);
    // Only the entries at odd positions are tested: of four entries, those at 1 and 3. One that is
    // not applicable is enough to drop the option.
    for (std::size_t k = 1; k < result.size(); k += 2) {
      if (!m_pOwner->IsSettingApplicable(result[k])) {
        options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  // Puts back the value the job had before the trials; without this the last option tried would
  // stay set.
  m_pOwner->SetCurrentValue(key, saved);
}

// Fills out from a description and the model, and returns whether the control is worth showing.
// The two arguments must be different objects, since the lists of out are cleared before the
// options of stored are read.
bool ZQOfficeCtlInfo::FillControl(const UIControl& stored, UIControl& out) {
  const String& key = stored.key;
  out.key = key;
  out.controlType = stored.controlType != kOfficeDecide ? stored.controlType : GetControlType(key);
  out.label.clear();
  out.defaultValue.clear();
  out.options.clear();
  out.optionMapping.clear();
  if (!key.empty()) {
    if (key == L"*ZQNUpOption")
      out.label = Translate(L"Pages per Sheet");
    else if (key == L"*ZQRIPBooklet")
      out.label = Translate(L"Booklet");
    else if (m_pOwner)
      m_pOwner->GetKeyText(key, out.label);
  }
  // Without a key or a model the control keeps just its key, type and label. The code below relies
  // on this test and uses the model without asking again.
  if (key.empty() || !m_pOwner) return true;

  String def;
  if (m_pOwner->GetPPDDefault(key, def) >= 0) {
    out.defaultValue = def;
    // The default is taken from the stored description of the key, not from the argument, because
    // pop-up callers pass a description with only a key. It replaces the model's default only if
    // its setting value is among the options the model has.
    const UIControl* first = FindStored(key);
    if (first && !first->defaultValue.empty()) {
      String mapped = first->defaultValue;
      ToSettingValue(key, first->defaultValue, mapped);
      std::vector<String> available;
      m_pOwner->GetOptionKeys(key, available);
      if (std::find(available.begin(), available.end(), mapped) != available.end())
        out.defaultValue = first->defaultValue;
    }
  }

  std::vector<StringPair> options;
  if (!stored.options.empty()) {
    for (const StringPair& o : stored.options) {
      String display;
      if (stored.controlType == kOfficeCheckBox && o.key == L"True") {
        display = Translate(L"On");
      } else {
        String value = o.key;
        // The display text belongs to the setting value, while the pair keeps the office value as
        // its key, so a later choice can be translated again.
        ToSettingValue(key, o.key, value);
        m_pOwner->ValueToDisplay(key, value, display);
      }
      options.push_back(StringPair(o.key, display));
    }
  } else {
    std::vector<String> keys, texts;
    m_pOwner->GetOptionKeys(key, keys);
    m_pOwner->GetOptionDisplayTexts(key, texts);
    // Keys and texts are matched by position, so lists of different length give no options at all.
    // The loop below erases from both at the same index to keep them in step.
    if (keys.size() == texts.size()) {
      const String pageSizeKey = m_pOwner->GetPageSizeKey(), colourKey = m_pOwner->GetColorModeKey();
      const String customOption = m_pOwner->GetCustomSizeOption();
      for (std::size_t i = keys.size(); i-- > 0;) {
        bool inForce = false;
        const bool drop = (key == pageSizeKey && keys[i] == customOption) ||
                          (key == colourKey && keys[i] == L"CMYKPLUS") ||
                          (m_pOwner->HasConstraintInForce(StringPair(key, keys[i]), inForce) == ZQ_OK && inForce);
        if (drop) {
          keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
          texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      for (std::size_t i = 0; i < keys.size(); ++i) options.push_back(StringPair(keys[i], texts[i]));
    }
  }
  RemoveUnsettableOptions(key, options);
  out.options = options;
  // With no options left the control is still shown; only a single option equal to the default
  // hides it.
  return !(out.options.size() == 1 && out.options[0].key == out.defaultValue);
}

bool ZQOfficeCtlInfo::GetKeyGroup(const String& key, String& pane, StringPair& subPane) const {
  const ZQControl* c = m_pOwner->FindControl(key);
  String group, text;
  if (!c || m_pOwner->GetGroupOfKey(key, group) < 0 || group.empty()) return false;
  const String sub = c->GetSubGroupName();
  if (m_pOwner->GetSubGroupText(group, sub, text) < 0) return false;
  pane = group;
  subPane = StringPair(sub, text);
  return true;
}

// Takes the first pane that has the sub-pane and appends its controls to out. The result says that
// the sub-pane was found, even if none of its controls was worth showing.
bool ZQOfficeCtlInfo::GetSubPaneControls(const wchar_t* subPaneKey, String& text, std::vector<UIControl>& out) {
  std::vector<StringPair> panes;
  m_pOwner->GetVisibleGroups(panes, false);
  for (const StringPair& pane : panes) {
    std::vector<StringPair> subs;
    m_pOwner->GetSubGroups(pane.key, subs);
    for (const StringPair& sub : subs) {
      if (sub.key != subPaneKey) continue;
      text = sub.value;
      std::vector<String> keys;
      m_pOwner->GetSubGroupKeys(pane.key, sub.key, keys);
      for (const String& k : keys) {
        UIControl stored, filled;
        stored.key = k;
        if (FillControl(stored, filled)) out.push_back(filled);
      }
      return true;
    }
  }
  return false;
}

bool ZQOfficeCtlInfo::GetAccountingPopupControls(String& text, std::vector<UIControl>& out) {
  // An OEM layout that names no pop-up menu controls has no accounting pop-up either.
  if (!m_pOwner || (m_bOemLayout && m_vOemPopupMenuControls.empty())) return false;
  return GetSubPaneControls(L"KDPopupAccounting", text, out);
}

bool ZQOfficeCtlInfo::GetExternalAuthControls(String& text, std::vector<UIControl>& out) {
  if (!m_pOwner) return false;
  return GetSubPaneControls(L"KD3rdPartyAuth", text, out);
}

std::vector<String> ZQOfficeCtlInfo::GetPopupControlKeys() const {
  std::vector<String> keys;
  if (!m_pOwner) return keys;
  if (m_bOemLayout) {
    // An OEM layout may name settings the model does not have; those are skipped.
    for (const String& k : m_vOemControls)
      if (m_pOwner->FindControl(k)) keys.push_back(k);
  } else {
    m_pOwner->GetKeysWithFlag(keys, L"PopupJN");
  }
  return keys;
}

void ZQOfficeCtlInfo::GetPopupControlGroups(ZQOfficeControlGroups& out) {
  for (const String& key : GetPopupControlKeys()) {
    UIControl stored, filled;
    stored.key = key;
    if (!FillControl(stored, filled)) continue;
    String pane;
    StringPair subPane;
    // A key without a group goes under the empty heading, so its control is still listed.
    if (!GetKeyGroup(key, pane, subPane)) subPane = StringPair();
    // Groups are matched by the sub-pane's display text, so sub-panes with the same text share one
    // group. Groups appear in the order of their first control.
    auto group = std::find_if(out.begin(), out.end(), [&](const std::pair<String, std::vector<UIControl>>& g) {
      return g.first == subPane.value;
    });
    if (group == out.end())
      out.push_back(std::make_pair(subPane.value, std::vector<UIControl>{filled}));
    else
      group->second.push_back(filled);
  }
}

void ZQOfficeCtlInfo::GetPopupMenuKeys(std::vector<String>& out) const {
  out.clear();
  if (m_bOemLayout)
    out = m_vOemPopupMenuControls;
  else if (m_pOwner)
    m_pOwner->GetKeysWithFlag(out, L"PopupJN");
}

bool ZQOfficeCtlInfo::IsPopupControl(const String& key) const {
  // In an OEM layout this asks the list of pop-up controls, not the separate list that supplies
  // the menu keys.
  if (m_bOemLayout) return std::find(m_vOemControls.begin(), m_vOemControls.end(), key) != m_vOemControls.end();
  std::vector<String> keys;
  if (m_pOwner) m_pOwner->GetKeysWithFlag(keys, L"PopupJN");
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
