// The control descriptions of the simplified (office) view: which settings it
// shows, as what kind of control, with which label, default and options, the
// translation between its option names and the settings' option values, its
// option icons, its state values and the pop-up controls of an OEM layout.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficePreset.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQControlInfo;
struct ZQBriskPresetTile;

// Control types: 0 decide from the setting (stored) or unknown (filled),
// 1 none, 2 combo box, 3 check box, 4 radio buttons, 5 watermark, 6 text.
enum ZQOfficeControlType : int32_t {
  kOfficeDecide = 0,
  kOfficeNone = 1,
  kOfficeComboBox = 2,
  kOfficeCheckBox = 3,
  kOfficeRadioButtons = 4,
  kOfficeWatermark = 5,
  kOfficeTextField = 6,
};

class UIControl {
 public:
  virtual ~UIControl() = default;
  // "ComboBox" 2, "Radiobutton" 4, "CheckBox" 3, anything else 0.
  void ParseControlType(const String& name);

  String key;
  String label;
  int32_t controlType = kOfficeDecide;
  String defaultValue;
  std::vector<StringPair> options;        // (value, display text)
  std::vector<StringPair> optionMapping;  // (office value, setting value)
};

typedef std::map<String, std::vector<StringPair>> ZQOfficeIconMap;
typedef std::vector<std::pair<String, std::vector<UIControl>>> ZQOfficeControlGroups;

class ZQOfficeCtlInfo {
 public:
  // The state values that travel with a job's key values.
  enum StateId { kSelectedPresetId = 0, kSelectedTab = 1, kSelectedPresetGroup = 2 };

  explicit ZQOfficeCtlInfo(ZQControlInfo* owner);
  virtual ~ZQOfficeCtlInfo();
  ZQOfficeCtlInfo(const ZQOfficeCtlInfo&) = delete;
  ZQOfficeCtlInfo& operator=(const ZQOfficeCtlInfo&) = delete;

  // The model and the presets; const from a const record.
  const ZQControlInfo* GetOwner() const { return m_pOwner; }
  ZQControlInfo* GetOwner() { return m_pOwner; }
  const ZQOfficePresetInfo* GetPresets() const { return m_pPresets.get(); }
  ZQOfficePresetInfo* GetPresets() { return m_pPresets.get(); }
  // A preset read from a file: ZQ_CONSTRAINED when one of its settings has
  // a constraint in force; a custom one is then held back (kept for the
  // file, not offered), a factory one left out.
  ZQResult AddPresetChecked(const String& title, const String& description,
                            const std::vector<ZQOfficePresetSetting>& settings, int32_t& origin,
                            const String& iconName, const String& id);
  // A new preset of the user: no icon, a generated id.
  ZQResult AddPreset(const String& title, const String& description,
                     const std::vector<ZQOfficePresetSetting>& settings, bool force, int32_t& origin);
  // The presets of an office presets file (root "BriskPresets").
  ZQResult ReadPresetsFile(const String& path, std::vector<ZQBriskPresetTile>& presets);
  // True the first time a presets file is named: its presets are read into
  // the set once, whatever number of windows the model serves.
  bool MarkPresetsFileRead(const String& path);

  // Keeps the descriptions whose key names a setting of the model.
  void SetControls(const std::vector<UIControl>& controls);
  void GetControls(std::vector<UIControl>& out);
  void GetControl(const String& key, UIControl& out);
  void GetControlValues(std::vector<StringPair>& out) const;
  std::vector<String> GetControlKeys() const;
  void SetIcons(const ZQOfficeIconMap& icons) { m_icons = icons; }
  void GetIcon(const String& key, const String& option, String& out, bool fallback) const;
  // The setting value of an office value; out is left alone without a mapping.
  void ToSettingValue(const String& key, const String& officeValue, String& out) const;
  ZQResult GetOfficeValue(const String& key, String& out) const;
  ZQResult SetOfficeValue(const String& key, const String& officeValue);
  bool CheckConstraints(std::vector<StringPair>& changed, std::vector<StringPair>& out);
  // True at the first (key, value) with a constraint in force.
  bool HasConstrainedSetting(const std::vector<StringPair>& settings) const;
  void SetStateFromJobValues(const std::vector<StringPair>& values);
  String GetState(int id) const;
  void SetState(int id, const String& value);
  const std::vector<StringPair>& GetStateValues() const { return m_state; }
  static String GetStateKey(int id);
  bool GetAccountingPopupControls(String& text, std::vector<UIControl>& out);
  bool GetExternalAuthControls(String& text, std::vector<UIControl>& out);
  void GetPopupControlGroups(ZQOfficeControlGroups& out);
  void GetPopupMenuKeys(std::vector<String>& out) const;
  bool IsPopupControl(const String& key) const;
  // False when the control offers one option and it is the default.
  bool FillControl(const UIControl& stored, UIControl& out);
  int32_t GetControlType(const String& key) const;

  // Written by the definition reader.
  std::vector<String> m_vOemControls;
  std::vector<String> m_vOemPopupMenuControls;
  bool m_bOemLayout = false;
  // The job's own values that a preset applied with "keep job values" keeps.
  std::vector<StringPair> m_vPreferredValues;

 private:
  const UIControl* FindStored(const String& key) const;
  bool GetSubPaneControls(const wchar_t* subPane, String& text, std::vector<UIControl>& out);
  std::vector<String> GetPopupControlKeys() const;
  void RemoveUnsettableOptions(const String& key, std::vector<StringPair>& options);
  bool GetKeyGroup(const String& key, String& pane, StringPair& subPane) const;

  ZQControlInfo* m_pOwner;
  std::unique_ptr<ZQOfficePresetInfo> m_pPresets;
  std::vector<StringPair> m_state;
  std::vector<String> m_vPresetFilesRead;
  std::vector<UIControl> m_controls;
  ZQOfficeIconMap m_icons;
};
