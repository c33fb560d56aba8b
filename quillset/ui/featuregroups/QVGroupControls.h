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
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"

class QVUIBase;
class wxBoxSizer;

// The base of every feature group: a container that never scrolls itself
// (the tab around it does), its rows in a vertical main sizer.
class QVGroupControls : public QVUIContainer {
 public:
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
  // The main window is told that the key's value changed.
  void NotifyKeyChanged(const String& key);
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

 private:
  String m_name;
  wxBoxSizer* m_main = nullptr;
  wxWeakRef<QVUIBaseControl> m_headerState;
};

// The gloss-level setting: the on/off form when the printer has it, else
// the choice of levels; disabled while any selected job is read-only.
class QVUIGroupGlossLevel : public QVGroupControls {
 public:
  QVUIGroupGlossLevel(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void RefreshControls(bool enable) override;
  QVUIBase* GetGlossControl() const { return m_gloss; }

 private:
  QVUIBase* m_gloss = nullptr;
};

// The trimmer and the other trim settings, usable only while the trimmer
// is on: turning it off puts them back to the description's defaults.
class QVUITrim : public QVGroupControls {
 public:
  QVUITrim(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
};

// The booklet settings, usable only while every selected job makes a
// booklet (`*ZQRIPBooklet`). Its rows are added after construction.
class QVUIBooklet : public QVGroupControls {
 public:
  QVUIBooklet(int instance, wxWindow* parent, const String& name);
  QVUIBase* CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) override;
  void RefreshControls(bool enable) override;
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
};

// A group as a maker hands it over: enabled as the model says, then by its
// own rules, and laid out.
QVGroupControls* FinishGroup(QVGroupControls* group);

// Installs the groups' makers into the main window's tab pages.
void InstallFeatureGroups();

class wxCheckBox;
class wxRadioButton;

// The accounting prompt (`*ZQDisplayJobTracking`) with its two modes
// (`*ZQAccountSetting`) and the offer of the last entry (`*ZQAccountShowLast`):
// one control that writes all three keys.
class AccountingPopupControl : public QVUIBaseControl {
 public:
  enum : int { kIdFirstMode = 10000, kIdSecondMode = 10001, kIdShowLast = 10002, kIdDisplay = 10003 };
  AccountingPopupControl(int instance, wxWindow* parent);
  bool LoadValue() override;
  // The handlers write the keys themselves.
  ZQResult CommitValue() override { return 0; }
  void OnCheckBox(wxCommandEvent& event) override;
  void OnRadioButton(wxCommandEvent& event) override;
  // The four windows from the model.
  void RefreshFromModel();
  wxCheckBox* GetDisplayBox() const { return m_display; }
  wxCheckBox* GetShowLastBox() const { return m_showLast; }
  wxRadioButton* GetFirstMode() const { return m_first; }
  wxRadioButton* GetSecondMode() const { return m_second; }

 private:
  void OnDisplay();
  void Write(const wchar_t* key, const String& value);
  String Read(const wchar_t* key) const;
  wxCheckBox* m_display = nullptr;
  wxCheckBox* m_showLast = nullptr;
  wxRadioButton* m_first = nullptr;
  wxRadioButton* m_second = nullptr;
};

class QVUIAccountingPopup : public QVGroupControls {
 public:
  QVUIAccountingPopup(int instance, wxWindow* parent, const String& name);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void RefreshControls(bool enable) override;
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  void RefreshAllControls() override;
  // The customisation host: the prompt's flags given to the other two keys.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  AccountingPopupControl* GetAccountingControl() const { return m_control; }

 private:
  AccountingPopupControl* m_control = nullptr;
};

// Mail making: `*ZQMailMaker` masters every other key of the group but the
// envelope-insert ones, which `*ZQEnvelopeEncloseSheet` masters.
class QVUIMail : public QVGroupControls {
 public:
  QVUIMail(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void ResetKeysToDefault(const std::vector<String>& keys);
  void CollectEnvelopeInsertKeys(std::vector<String>& keys);

 private:
  // Enables, disables or resets the dependents as the master's value says.
  void ApplyMaster(const String& master, const std::vector<String>& dependents);
};

// The finisher profiles of body and cover in a two-column grid; a changed
// profile brings the dependent profile settings up to date.
class QVUIFinisherProfile : public QVGroupControls {
 public:
  QVUIFinisherProfile(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  // The booklet maker's form (`booklet` true): the engage switch and the two
  // profile choices in one column, their values aligned.
  QVUIFinisherProfile(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                      bool booklet);
  bool IsBookletVariant() const { return m_booklet; }
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void OnControlChanged(wxWindow* control, bool byUser) override;

 private:
  void BuildGrid();
  void BuildColumn();
  // A non-default cover profile moves the booklet cover.
  void ApplyCoverShift();
  std::vector<String> m_keys;
  bool m_booklet = false;
  bool m_firstEventHandled = false;
};

// Folding: the fold choice shows the press adjustment or the dummy crease,
// and a user's dummy crease writes `*ZQCrease`.
class QVUIFold : public QVGroupControls {
 public:
  QVUIFold(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  // The booklet maker's form: one column of choices, the dummy crease shown
  // as `showDummyCrease` says.
  QVUIFold(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys, bool booklet,
           bool showDummyCrease);
  // The booklet maker offers "False", "CollateHalfFold" and "SpineHalfFold" only.
  void FilterFoldOptions();
  String GetHeaderKey() const override { return L"*ZQFold"; }
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  QVUIBase* CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) override;
  // The customisation host: `*ZQFold` masters the group's keys.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  void RefreshControlForKey(const String& key, QVUIBase* except) override;

 private:
  void Build(const std::vector<String>& keys, bool showDummyCrease);
  bool m_booklet = false;
};

// Creasing: the crease choice shows the crease type and mirrors itself into
// `*ZQDummyCrease`; with a unit key, a unit radio group drives the unit of
// the group's length controls (stored in points).
class QVUICrease : public QVGroupControls {
 public:
  QVUICrease(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  QVUICrease(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys, bool booklet);
  // The booklet maker offers "False" and "Perfect" only.
  void FilterCreaseOptions();
  void EnableCreaseControls(bool enable);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void ApplyLengthUnit(QVUIBase* unitControl, const std::vector<int>& ids) {
    ApplyUnitToLengths(unitControl, ids, false);
  }

 private:
  void Build(const std::vector<String>& keys);
  void BuildUnitLayout(const std::vector<String>& keys);
  bool m_booklet = false;
};

// The creaser's edge trimming: `*ZQCreaserTrimmer` first governs the other
// rows (off: back to their defaults); `*ZQCreaseUnit` drives the lengths.
class QVUIEdgeTrim : public QVGroupControls {
 public:
  QVUIEdgeTrim(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  void ApplyLengthUnit(QVUIBase* unitControl, const std::vector<int>& ids) {
    ApplyUnitToLengths(unitControl, ids, false);
  }
  bool IsIndented() const { return m_indent; }

 private:
  bool m_indent = false;
};

// Slitting: `*ZQSlitUnit` drives the slit lengths (points with two decimals);
// `*ZQBodySlit` stands in a row below the grid.
class QVUISlit : public QVGroupControls {
 public:
  QVUISlit(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  String GetHeaderKey() const override { return L"*ZQSlit"; }
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // The customisation host: `*ZQSlit` masters the group's keys.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  void ApplyLengthUnit(QVUIBase* unitControl, const std::vector<int>& ids) {
    ApplyUnitToLengths(unitControl, ids, true);
  }
  const String& GetUnitText() const { return m_unitText; }

 private:
  std::vector<int> m_sizeIds;
  int m_unitId = wxID_NONE;
  String m_unitText;
};

// A finishing switch with its frequency and boundary on one line; the
// sub-group's other keys as generic rows below.
class QVUIRowSubGroup : public QVGroupControls {
 protected:
  QVUIRowSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys,
                  const std::vector<String>& fixedKeys, const String& switchKey, const String& frequencyKey);
};

class QVUISlipSheetSubGroup : public QVUIRowSubGroup {
 public:
  QVUISlipSheetSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
};

class QVUIOffsetSubGroup : public QVUIRowSubGroup {
 public:
  QVUIOffsetSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
};

// The banner page: on or off, its source (the document or a template), the
// template, the page count, the catalog paper and the cover, kept enabled
// as a consistent whole.
class QVUIBannerPageSubGroup : public QVGroupControls {
 public:
  QVUIBannerPageSubGroup(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys);
  void RefreshControls(bool enable) override;
  // The change rules of the banner keys, after a refresh or a user's change.
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // A banner key changed elsewhere: its control shows the value, the change
  // rules run; other keys are not the group's.
  void RefreshControlForKey(const String& key, QVUIBase* except) override;

 private:
  String Current(const wchar_t* key) const;
  String ControlValue(const wchar_t* key);
  void EnableBanner(const wchar_t* key, bool on);
  void ApplyStates(const qvfeature::BannerStates& states);
  void BannerPageRule(bool on);
  void SourceRule(const String& value);
  void TemplateRule(const String& value);
  void PrintCoverRule(const String& value);
  void ResetBannerKeys();
  void ApplyChangeRules(const String& key);
  int m_session;
};

class QVUITrimPageSize;
class wxStaticText;
class wxPaintEvent;
class wxDC;

// The square-fold trimmer (burnishing, face trim and the finished width it
// leaves) and the three-way trimmer (its own page size, the finished size
// between head and foot and its shift), each beside a picture of the booklet
// that follows the settings. The rows are built by AddControlsForKeys.
class QVUISquareFoldTrim : public QVGroupControls {
 public:
  // Attribute types of the group's controls.
  enum : int {
    kTrimmer = 0,
    kTrimAmount = 1,
    kSquareFinish = 2,
    kCrossProcess = 3,
    kThreeWayFinish = 4,
    kAdjustment = 5,
    kTrimPageSize = 6,
  };
  QVUISquareFoldTrim(int instance, wxWindow* parent, const String& name);
  // Builds the rows once: the group's other keys first, then the three-way
  // rows, then the square-fold rows.
  void AddControlsForKeys(const std::vector<String>& keys);
  void OnControlUpdated(QVUIBase* control, bool byUser) override;
  // After the controls were loaded from the model: the finished widths and
  // the trim texts computed again.
  void RefreshTrims();
  void EnableSquareFoldValues(bool on);
  // The customisation host: the trimmer's shown or locked state copied to
  // every key of the group.
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;
  // The trimmer's shown state and value enable the group's controls (the
  // customisation host only).
  void ApplyTrimmerVisibility();
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  void OnPresetApplied() override;
  void RefreshAll() override;
  void RefreshAllControls() override;
  void OnMediaRefresh(bool notify) override;

  bool HasSquareFold() const { return m_squareFold; }
  bool HasCrossProcess() const { return m_crossProcess; }
  int GetIndent() const { return m_indent; }
  QVUITrimPageSize* GetTrimPageSize() const { return m_trimPageSize; }
  wxStaticText* GetTopText() const { return m_topText; }
  wxStaticText* GetBottomText() const { return m_bottomText; }
  const wxBitmap& GetPicture(int index) const { return m_pictures[index]; }
  const qvfeature::HeadFootLimits& GetLimits() const { return m_limits; }
  // Where the last paint put the two pictures (empty when not drawn) and
  // which strips it covered.
  struct PreviewState {
    wxRect squareFold, crossProcess;
    bool squareFoldCovered = false, crossProcessCovered = false;
  };
  const PreviewState& GetPreviewState() const { return m_preview; }

  // Three-way rules.
  void ResetThreeWayValues();
  void UpdateThreeWayFinishWidth();
  void UpdateTrimAdjustment();
  void UpdateTopBottomTrims(bool toMinimum);
  void ResetTopBottomTrims();
  bool IsSizeWithinHeadFootLimits(const String& size);
  void UpdateTrimTexts();

 private:
  void BuildCrossProcessRows();
  void BuildSquareFoldRows();
  void ReadHeadFootLimits();
  void UpdateSquareFinishWidth(QVUIBase* source);
  void UpdateTrimFloatWidth(QVUIBase* source);
  void ApplyCrossProcess(QVUIBase* control, bool byUser);
  // The sheet size of the three-way rules, resolved from the page-size key
  // (or `size`); false when it cannot be measured.
  bool ResolveThreeWaySize(const String* size, int32_t& width, int32_t& height, String& resolved);
  String Current(const String& key) const;
  int32_t Number(const String& key) const;
  qvfeature::TrimRange Range(const String& key, unsigned* decimals = nullptr) const;
  void SetNumber(QVUIBase* control, long value);
  void SetRange(QVUIBase* control, long minimum, long maximum);
  int32_t Scale() const;
  // The page-size key, the page size and the paper catalog entry enabled
  // while the three-way trimmer is off; through the main window too when
  // `everywhere`, the catalog entry then only with a paper catalog.
  void LockPageSizes(bool on, bool everywhere);
  void OnPaint(wxPaintEvent& event);
  void DrawSquareFoldPreview(wxDC& dc);
  void DrawCrossProcessPreview(wxDC& dc);
  int StateIconWidth(QVUIBase* control) const;

  std::vector<String> m_squareFoldKeys;
  wxBitmap m_pictures[4];
  std::vector<String> m_crossProcessKeys;
  bool m_crossProcess = false;
  bool m_squareFold = false;
  int m_indent = 0;
  QVUITrimPageSize* m_trimPageSize = nullptr;
  wxStaticText* m_topText = nullptr;
  wxStaticText* m_bottomText = nullptr;
  String m_topLabel, m_bottomLabel;
  qvfeature::HeadFootLimits m_limits;
  PreviewState m_preview;
};
