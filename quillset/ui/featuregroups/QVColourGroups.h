// The colour feature groups and the pages that build them: the clear-coat
// and specialty-colorant groups (one colorant control with its rows, the
// multi-colorant form with its enable box), the automatic adjustment group,
// the image-enhancement range group, and the Image and Specialty Colorant
// tabs, which build their clear-coat and colorant-area groups themselves.
#pragma once

#include <map>
#include <vector>

#include "quillset/ui/featuregroups/ColourGroupRules.h"
#include "quillset/ui/featuregroups/QVGroupControls.h"
#include "quillset/ui/mainwindow/QVFrame.h"

class wxGridBagSizer;
class wxStaticText;

// One colorant control (`*ZQClearCoat` or `*ZQColorant<n>Area`) holding
// the rows of the group's other keys; a line under it when asked.
class QVUIClearCoat : public QVGroupControls {
 public:
  QVUIClearCoat(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                const String& colorantKey, bool separator);
  // Only the main window's `*ZQClearCoat` control: enabled outside VKR
  // while no selected job is read-only.
  void RefreshControls(bool enable) override;
  QVUIBase* GetColorantControl() const { return m_colorant; }

 private:
  QVUIBase* m_colorant = nullptr;
};

// A colorant of version "24": its enable box above the area control, which
// is usable only while the box is on.
class QVUISpecialtyColorant : public QVGroupControls {
 public:
  QVUISpecialtyColorant(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                        const String& colorantKey, bool separator);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  const String& GetEnableKey() const { return m_enableKey; }
  const String& GetAreaKey() const { return m_areaKey; }
  QVUIBase* GetEnableControl() const { return m_enable; }
  QVUIBase* GetAreaControl() const { return m_area; }

 private:
  String m_enableKey;
  String m_areaKey;
  QVUIBase* m_enable = nullptr;
  QVUIBase* m_area = nullptr;
};

// The clear-coat group of the Image tab (`*ZQClearCoat`, with the line).
QVGroupControls* CreateClearCoatGroup(int instance, wxWindow* parent, const String& name,
                                      const std::vector<String>& keys);
// A colorant area's group: the multi-colorant form for version "24", else
// the plain one. In VKR the keys are disabled first.
QVGroupControls* CreateColorantGroup(int instance, wxWindow* parent, const String& name,
                                     const std::vector<String>& keys, const String& areaKey, bool separator);

// The clear-coat options with a variable-data form: where clear coat goes
// (`*ZQClearCoat`), and in a right-hand column the passes, the
// variable-data master used as the form and the copier form's name, ordered
// and shown by the chosen mode; the object kinds for the non-white area.
// A mode change writes its dependent settings; an empty form name with
// "UseDatavane" and no master is refused.
class QVClearCoatControls : public QVGroupControls {
 public:
  QVClearCoatControls(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // The form name may stay empty unless "UseDatavane" has no master; else
  // the error box, and the focus in the emptied field. The form-name row
  // asks this when the window validates its pages.
  bool CheckFormName();

  // The settings a value of `key` resets, with their values, in order.
  std::vector<StringPair> GetDependentValues(const String& key, const String& value);
  void ApplyDependentValues(const String& key, const String& value);
  void UpdateRowStates(const String& mode);
  // `mode`, or "*ZQClearCoatDatavane" after the user changed the master.
  void ArrangeRows(const String& mode);
  // The right-hand column's control in row 1, 2 or 3; none.
  QVUIBase* RightRow(int row) const;
  QVUIBase* GetModeControl() const { return m_mode; }
  QVUIBase* GetPassControl() const { return m_pass; }
  QVUIBase* GetFormControl() const { return m_form; }
  QVUIBase* GetFormNameControl() const { return m_formName; }
  const std::vector<QVUIBase*>& GetObjectControls() const { return m_objects; }
  wxWindow* GetObjectsLabel() const { return m_label; }

 private:
  String Current(const wchar_t* key) const;
  void Relayout();
  bool MoveTo(QVUIBase* control, int row, int column);
  wxGridBagSizer* m_grid = nullptr;
  wxWindow* m_label = nullptr;
  QVUIBase* m_mode = nullptr;
  QVUIBase* m_pass = nullptr;
  QVUIBase* m_form = nullptr;
  QVUIBase* m_formName = nullptr;
  std::vector<QVUIBase*> m_objects;
};

// `*ZQCorrection` applies only while `*ZQImagePosition` or `*ZQGradation`
// is on: with both off it goes back to its default and is disabled.
class QVUIAutomaticAdjustment : public QVGroupControls {
 public:
  QVUIAutomaticAdjustment(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  // Any change reaching the group re-evaluates the rule.
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void ApplyCorrectionRule();
};

// The pages image enhancement applies to: the image-enhancement range
// control of `*ZQTonegradeRange`, which edits its type and value keys too.
// In VKR the three keys are one feature: the master's shown and locked
// states go to the other two, and the range control is usable only while
// the master is shown.
class EnhanceImageRangeUI : public QVGroupControls {
 public:
  EnhanceImageRangeUI(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  String GetHeaderKey() const override { return L"*ZQTonegradeRange"; }
  // A refresh of the range control applies the shown state in VKR.
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // In VKR: the model's state of the master (in any letter case) given to
  // all three keys.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  // In VKR: both states of the master shared out, the range control enabled by it.
  void ShareMasterStates();
  void ApplyRangeShownState();
  // One of the three keys, in any letter case.
  static bool IsRangeKey(const String& key);
  // In VKR exactly the three keys.
  void CollectKeys(std::vector<String>& keys) override;
  QVUIBase* GetRangeControl() const { return m_range; }

 private:
  bool InVKR() const;
  std::vector<String> m_keys;
  QVUIBase* m_range = nullptr;
};

// The Image tab: without a variable-data clear-coat form its clear-coat
// sub-panes form one clear-coat group above the rows.
class QVImagePanel : public QVGroupPanel {
 public:
  using QVGroupPanel::QVGroupPanel;

 protected:
  void AddPageGroups(wxSizer* sizer) override;
  void FilterSubGroups(std::vector<StringPair>& subGroups) override;

 private:
  bool HasDatavaneForm();
};

// The Specialty Colorant tab: one group per colorant area of the printer
// (version "20" or later), with a line under each while the tab has rows.
class QVSpecialtyColorPanel : public QVGroupPanel {
 public:
  using QVGroupPanel::QVGroupPanel;
  // The range keys of the areas the tab built.
  const std::vector<String>& GetRangeKeys() const { return m_rangeKeys; }
  // The keys the tab shows, its areas' range keys among them.
  void CollectAllKeys(std::vector<String>& keys) override;

 protected:
  void AddPageGroups(wxSizer* sizer) override;
  void FilterSubGroups(std::vector<StringPair>& subGroups) override;

 private:
  std::vector<String> m_rangeKeys;
};

// The colour mode as a group of the Color tab: the colour-mode control
// (with the process-colorant settings when the printer has them). A new
// number of process colorants resets the spot-colours-only setting, picks
// the server's output profile for that number and refreshes the curve and
// profile lists.
class QVUIColorMode2 : public QVGroupControls {
 public:
  QVUIColorMode2(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void RefreshControls(bool enable) override;
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // `*ZQOutProfile` for `colorants` process colorants: unless it is
  // "DEFAULT_MEDIA", the server's default profile of that number when the
  // model knows its keyword; written again in every case.
  void UpdateOutputProfile(const String& colorants);
  QVUIBase* GetColorModeControl() const { return m_mode; }

 private:
  QVUIBase* m_mode = nullptr;
};

// The colour settings in rows of one or two columns, measured in
// device-independent pixels.
class QVUIColorSettingsGroup : public QVGroupControls {
 public:
  QVUIColorSettingsGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  // Each control's row and column, in registration order.
  const std::vector<qvfeature::ColumnPlace>& GetPlaces() const { return m_places; }

 private:
  std::vector<qvfeature::ColumnPlace> m_places;
};

// The source-colour settings in a block per colour space (RGB/Lab, CMYK,
// Grayscale, Spot color), each with its icon, title and rows. A block's
// master (source profile, simulation or override) that forms with the
// output profile a device link the server knows gets a notice naming the
// link and turns the block's other rows off; so do the CMYK simulations
// "NONE", "SIMNONE" and "MATCHCOPY". Black-point compensation and paper
// simulation follow the CMYK rendering and simulation speed; spot-colour
// priority follows spot-colour matching.
class QVUIColorInputGroup : public QVGroupControls {
 public:
  QVUIColorInputGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;

  std::vector<String> CollectSpaceKeys(int space);
  // The link the shown source text forms with the current output profile.
  bool FindDeviceLink(const String& source, String& link);
  // "** \"<link>\" is selected", the name shortened to the master's width.
  String BuildSelectedNotice(QVUIBase* control, const String& link, bool& shortened);
  void EnableSpaceControls(int space, const String& masterKey, bool enable);
  // The block's grid position (row, column); (-1, -1) when not built.
  wxPoint GetBlockPosition(int space) const;
  wxWindow* GetNotice(QVUIBase* master) const;
  const std::vector<int>& GetRecords(QVUIBase* control) const;

 private:
  wxSizer* BuildSpaceBlock(const std::vector<String>& keys, int space);
  void EvaluateMaster(QVUIBase* control, int space);
  void ApplyRendering();
  void ApplySimSpeed();
  // Enabled when `on`, no selected job is read-only and the model has the key enabled.
  void EnableByRule(QVUIBase* control, bool on);
  void TurnOff(QVUIBase* control);
  bool CmykConversionApplies();
  String ShownText(const String& key);

  std::map<QVUIBase*, std::vector<int>> m_records;
  std::map<QVUIBase*, wxStaticText*> m_notices;
  std::map<int, wxPoint> m_positions;
  std::vector<String> m_keys;
};

// The Color tab: the colour mode as its own group (or one plain row) above
// the rows; a changed output profile refreshes every control of the tab.
class QVHuecraftPanel : public QVGroupPanel {
 public:
  using QVGroupPanel::QVGroupPanel;
  void AfterControlEvent(QVUIBase* control, bool byUser) override;
  // The colour-mode groups the tab built, in order.
  const std::vector<QVUIColorMode2*>& GetColorModeGroups() const { return m_modeGroups; }
  // The tab's keys, then every colour-expert key not among them.
  void CollectKeys(std::vector<String>& keys) override;

 protected:
  void GetPageKeys(std::vector<String>& keys) override;
  void AddPageGroups(wxSizer* sizer) override;
  void FilterSubGroups(std::vector<StringPair>& subGroups) override;

 private:
  std::vector<QVUIColorMode2*> m_modeGroups;
};

// The groups' makers and the two tabs' page makers.
void InstallColourGroups();
