// The feature groups: blocks of label and control rows, each showing one
// feature of the job through setting-bound controls, with the rules that
// tie those controls together. A group keeps only its session index; the
// values live in the job's settings model.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/weakref.h>

#include "framework/String.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class QVUIBase;
class wxBoxSizer;

// The base of every feature group: a container that never scrolls itself
// (the tab around it does), its rows in a vertical main sizer.
class QVGroupControls : public QVUIContainer {
 public:
  // A row with the state icons (lock, and show or hide in the VKR host).
  static constexpr long kRowStyle = qvui::kStyleStateIcons | qvui::kStyleItemBitmap;
  // A check box's row: the label in the box, centred, with the state icons.
  static constexpr long kCheckRowStyle = kRowStyle | qvui::kStyleCentreNoColon | qvui::kStyleNoLabel;

  QVGroupControls(int instance, wxWindow* parent, const String& name, long style = 0);

  const String& GetGroupName() const { return m_name; }
  wxBoxSizer* GetMainSizer() const { return m_main; }

  // After a control was refreshed from the model (false) or changed by the
  // user and committed (true).
  virtual void OnControlUpdated(QVUIBase* control, bool byUser) {}
  // Enabled state of the controls: false disables all, true enables where
  // the model has the key enabled.
  virtual void RefreshControls(bool enable);
  // Rows for the keys the model does not hide, through CreateSettingControl.
  void AddControlsForKeys(const std::vector<String>& keys);
  virtual QVUIBase* CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style);
  // The tab pages' control factory.
  QVUIBase* CreateControl(wxWindow* parent, const String& key, uint32_t kind, long style);

  void AfterControlEvent(QVUIBase* control, bool byUser) override { OnControlUpdated(control, byUser); }
  // RefreshControls, then, when enabling, the rules of every control.
  void EnableControls(bool enable) override;

  // The lock and show-or-hide icons of the whole feature: a state control
  // of the group's master key made in the group's header, sized for the two
  // pictures. The group keeps it (until the header goes) and refreshes it
  // through NotifyOwner.
  QVUIBaseControl* AddHeaderStateControl(wxWindow* header, const String& masterKey);
  QVUIBaseControl* GetHeaderStateControl() const { return m_headerState.get(); }
  // The tab page's header row; in the VP, ServerPreset and VKR hosts it gets
  // the state control of the group's header key, when the model has that key.
  void AttachHeaderRow(wxWindow* header) override;
  // The key whose state the header row shows; none here.
  virtual String GetHeaderKey() const { return String(); }

 protected:
  // The header state control shows the model's state again; nothing
  // without one.
  void NotifyOwner();
  // The key back at its description default, as the setting stores it (a
  // decimal length scaled by its decimals, an empty number as the model's
  // no-value marker); false without a default or when the model refuses it.
  // The key's control is not reloaded.
  bool ResetToDescriptionDefault(const String& key);
  // The key emptied: the empty text, or the model's no-value marker where the
  // setting refuses an empty text (a number).
  bool ClearValue(const String& key);
  // The length-unit machinery: the unit and number format of the unit
  // control's value to each listed length control, which shows its stored
  // value again; the unit control written as a user's choice.
  void ApplyUnitToLengths(QVUIBase* unitControl, const std::vector<int>& ids, bool slitTable);
  void CommitUnitControl(QVUIBase* unitControl);
  // The length controls of the unit control's first type-0 record.
  bool ApplyUnitRecord(QVUIBase* unitControl, bool slitTable);
  bool AnySelectedJobReadOnly() const;
  bool AnySelectedJobArchived() const;
  bool IsVKRHost() const;
  // The customisation host's master key: when `key` is `master`, the
  // master's shown (or locked) flag from the model given to the key of every
  // control of the group. False when nothing was done.
  bool FollowMasterState(const String& key, const wchar_t* master, bool locked);
  // Every control of the group enabled exactly while `master` is shown.
  void EnableByMasterShown(const wchar_t* master);
  // The rows laid out again after one was shown or hidden, the parent
  // repainted.
  void RelayoutRows();
  // The combo's items whose values pass, in their order.
  static void KeepOptions(QVUIBase* control, bool (*keep)(const String&));
  // Kinds and style bits that the controls' lists do not name: the plain
  // choice, the numeric choice and the wide text field; radio buttons one
  // under another, and a text field as wide as its longest value.
  enum : int { kKindChoice = qvui::kKindChoice, kKindNumericCombo = qvui::kKindNumericCombo, kKindWideEditText = qvui::kKindWideEditText };
  enum : long { kStyleVerticalRadios = 0x20, kStyleWidthFromLength = 0x10000 };
  // The choice kinds that a unit or a choice stands on.
  static bool IsChoiceKind(int kind) { return kind == qvui::kKindCombo || kind == kKindNumericCombo; }

 private:
  String m_name;
  wxBoxSizer* m_main = nullptr;
  wxWeakRef<QVUIBaseControl> m_headerState;
};

// A group as a maker hands it over: enabled as the model says, then by its
// own rules, and laid out.
QVGroupControls* FinishGroup(QVGroupControls* group);

// Installs the groups' makers into the main window's tab pages.
void InstallFeatureGroups();

// The groups, each in a header of its own; here too for the files that reach
// them through this header.
#include "quillset/ui/featuregroups/QVUIAccountingPopup.h"
#include "quillset/ui/featuregroups/QVUIBannerPageSubGroup.h"
#include "quillset/ui/featuregroups/QVUIBooklet.h"
#include "quillset/ui/featuregroups/QVUICrease.h"
#include "quillset/ui/featuregroups/QVUIEdgeTrim.h"
#include "quillset/ui/featuregroups/QVUIFinisherProfile.h"
#include "quillset/ui/featuregroups/QVUIFold.h"
#include "quillset/ui/featuregroups/QVUIGroupGlossLevel.h"
#include "quillset/ui/featuregroups/QVUIMail.h"
#include "quillset/ui/featuregroups/QVUIRowSubGroup.h"
#include "quillset/ui/featuregroups/QVUISlit.h"
#include "quillset/ui/featuregroups/QVUISquareFoldTrim.h"
#include "quillset/ui/featuregroups/QVUITrim.h"
