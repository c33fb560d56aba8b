// The setting-bound control base: a panel that shows one job setting with its
// label row and state icons, and the key-bound control that reads and writes
// that setting in the job's settings model through the session of its
// instance index.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/statbmp.h>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ChoiceBinder.h"
#include "quillset/uibase/controls/BmpButton.h"
#include "quillset/uibase/controls/UIBase.h"

class QVSessionFrame;
class QVUISession;
class ZQControlInfo;
class CNComboBoxBase;
class wxBoxSizer;
class wxButton;
class wxRadioButton;
class wxSizer;
class CNSpinCtrl;
class wxStaticText;
class wxStaticBox;
class wxStaticBoxSizer;

// A two-state picture button: the lock and show/hide icons.
class CNBitmapCheckBox : public CBmpButton {
 public:
  CNBitmapCheckBox(wxWindow* parent, int id, int firstImage, int secondImage);
  void SetImages(int firstImage, int secondImage);
  void SetChecked(bool checked) { m_checked = checked; }
  bool IsChecked() const { return m_checked; }
  int GetFirstImage() const { return m_first; }

 private:
  // The picture with a focus rectangle while it holds the keyboard focus.
  void OnPaintFocused(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  bool m_checked = false;
  int m_first = 0;
  int m_second = 0;
};

// The item picture at the left of a control's row.
class CNStaticBitmap : public AUTLStaticBitmapT<CNStaticBitmap, wxStaticBitmap> {
 public:
  using AUTLStaticBitmapT<CNStaticBitmap, wxStaticBitmap>::AUTLStaticBitmapT;
};

class QVUIBase : public UIBase_X {
 public:
  QVUIBase();
  explicit QVUIBase(UIValueKind kind);
  ~QVUIBase() override;

  bool Create(int instance, wxWindow* parent, const String& key, long style);
  bool CreateWithLabel(int instance, wxWindow* parent, const String& key, const String& label, long style);
  bool CreatePlain(int instance, wxWindow* parent, int id, const String& name);
  // The control's own main sizer, else its window's.
  wxSizer* GetMainSizer() const;

  // The session of the instance and what it holds, looked up on every use.
  int GetInstance() const { return m_instance; }
  QVUISession* GetSession() const;
  const ZQControlInfo* GetModel() const;
  QVSessionFrame* GetFrame() const;
  int32_t GetHostKind() const;
  // The model's current value of a key; empty without a model.
  String CurrentValueOf(const String& key) const;
  // Summary mode belongs to the Details tab's cell editor, which has no
  // window here yet: controls always run outside it.
  bool IsSummaryMode() const { return false; }

  // ---- operations containers and dialogs drive ----
  virtual void UpdateShowHideTip();
  // Item picture, lock and show/hide icons from the model.
  virtual void RefreshState();
  virtual bool ApplyValueText(const String& value);
  virtual int GetControlKind() const { return 0; }
  virtual String GetControlLabel() const { return m_label; }
  virtual void SetControlWidth(int width) {}
  virtual void ReloadControl() { LoadValue(); }
  // Controls that hold rows of their group's other keys (the colorant panels) make them here; reset and governing-key hints are theirs too.
  virtual void CreateSubControls(const std::vector<String>& keys) {}
  virtual void AllowReset(bool allow) {}
  virtual void SetGoverningKeyHasValue(bool hasValue) {}
  virtual bool LoadValue() { return false; }
  virtual ZQResult CommitValue() { return 0; }
  virtual bool ReadCurrentValue(String& value) { return false; }
  virtual bool IsValueSet() { return false; }
  virtual bool IsKeyShown() { return true; }
  virtual ZQResult SetKeyValue(const String& value) { return 0; }
  virtual bool SetValueSet(bool set) { return false; }
  virtual bool SetKeyShown(bool shown) { return false; }
  virtual void OnValueChanged() {}
  virtual bool ValidateValue() { return true; }
  virtual bool SuppressItemBitmap() { return false; }
  // The picture of the current value for the item window; none here.
  virtual wxBitmap GetStateBitmap(wxWindow* itemWindow) { return wxBitmap(); }
  void RefreshItemBitmap();
  CNStaticBitmap* GetItemBitmapWindow() const { return m_itemBitmapWindow; }
  const wxBitmap& GetTransparentItemBitmap() const { return m_itemBitmap; }
  bool CanShowItemBitmap() const;
  // The session's configuration switches; off without a session.
  bool LabelsBesideSwitch() const;
  bool OptionIconSwitch() const;
  virtual bool DisplayToValue(const String& text, String& value);
  virtual bool ValueToDisplay(const String& value, String& text);
  virtual void RefreshItems(bool onlySelected) {}
  virtual void ReloadOptions() {}
  virtual void ReloadCatalogOptions() {}
  virtual void RebuildOptions() {}
  virtual void SetItems(const wxArrayString& texts, bool refit) {}
  // Texts from `first` on take the items' places; surplus items go, texts
  // left over are appended.
  virtual void ReplaceItems(const wxArrayString& texts, int first) {}
  virtual void GetItemTexts(wxArrayString& texts, int first) {}
  // The width of a list of texts in the control's font, for a default width
  // only: the widest text plus a scroll bar and 10, from 60 to 180 (DIP).
  virtual bool ComputeBestWidth(const wxArrayString& texts, wxSize& size);
  virtual void SelectIndex(int index) {}
  virtual int GetSelectedIndex() { return -1; }
  virtual void RefreshButtonState() {}
  virtual void AfterValueChanged() {}
  virtual wxWindow* GetInnerControl() { return m_inner; }
  bool IsRadioKindControl() const;

  // The paper-catalog controls rebuild their in-tray and favourites lists.
  virtual void RefreshListState() {}
  // Set by containers whose derived class may take over the control's
  // conflicts.
  void SetCheckBeforeConflict(bool check) { m_checkBeforeConflict = check; }
  bool IsCheckBeforeConflict() const { return m_checkBeforeConflict; }

  void SetPending(bool pending) { m_pending = pending; }
  bool IsPending() const { return m_pending; }
  bool IsUpdating() const { return m_updating; }
  void SetUpdating(bool updating) { m_updating = updating; }
  // The shown text converted to the stored value.
  bool GetStoredValue(String& value);

  // ---- sub-control builders ----
  // The inner choice: in the DorAZ host always the extended one, else kind 0
  // the plain one, 1 and 2 the picture one, another kind none.
  CNComboBoxBase* CreateComboBox(int id, const wxArrayString& options, const wxColour& colour, const wxPoint& pos,
                                 wxSize size, int kind);
  // A push button ("..." appended when asked), placed in the row unless
  // `inRow` is false; `beside` puts it under the last item of the row.
  wxButton* CreateButton(const wxString& label, bool inRow, bool beside, bool ellipsis);
  wxStaticText* AddStaticText(const wxString& text, bool inRow, bool beside);
  // Radio buttons named "radioButton" with ampersands doubled; ids count up
  // from `id` (any id for -1); the first starts a group when asked.
  std::vector<wxRadioButton*> CreateRadioButtons(int id, const wxArrayString& texts, int border, bool group);
  // The buttons in a box sizer, vertical with qvui::kStyleVerticalRadios, `border` (pixels) before
  // each but the first; a horizontal row whose last text is empty ends with
  // a spacer of `border`. The buttons made go to `made` when given.
  wxBoxSizer* CreateRadioSizer(int id, const wxArrayString& texts, long style, int border, bool group,
                               std::vector<wxRadioButton*>* made = nullptr);
  // A new group of the options (border + 4 between buttons vertically,
  // + 6 across) placed under the label.
  std::vector<wxRadioButton*> AddRadioGroup(const std::vector<String>& options, long style, int border);
  void AddRadioToSizer(wxRadioButton* button, wxSizer* sizer, int flags, int border);
  // An integer spin as wide as its widest number with a minus and "99" plus
  // 20 pixels; ForKey makes none when the key has no range.
  CNSpinCtrl* CreateSpinCtrl(long minimum, long maximum, long increment, long style);
  CNSpinCtrl* CreateSpinForKey(long style);
  // The key's range from the model; false, defaults 0, 1 and 1, without one.
  bool GetKeyRange(long& minimum, long& maximum, long& increment) const;
  // Names and display values of a mixed-media entry's settings, for its tool
  // tip; a text value goes in quotes and in pieces of 50 characters, each
  // further piece with an empty name, so both lists stay aligned.
  void DescribeMixedMediaEntry(const KeyValuePairList& pairs, std::vector<String>& names,
                               std::vector<String>& values);
  static void TextVectorToArray(std::vector<String>& texts, wxArrayString& array);
  static void ArrayToTextVector(const wxArrayString& array, std::vector<String>& texts);

  // ---- layout ----
  void AddWindow(wxWindow* window, int border);
  void AddSizer(wxSizer* sizer, int flags, int border);
  CNBitmapCheckBox* GetLockIcon() const { return m_lockIcon; }
  CNBitmapCheckBox* GetShowHideIcon() const { return m_showHideIcon; }
  wxStaticText* GetLabelWindow() const { return m_labelWindow; }
  bool HasStateIconFor() const;
  bool IsStateIconExempt() const;
  void UpdateStateTip();
  // The show-or-hide icon's picture and tip for the shown state.
  void ShowShownIcon(bool shown);
  // The holding dialog's OK (ID_DIALOG_OK) is enabled while some setting of the
  // model is shown.
  void RefreshDialogOk();
  // A box titled with the control's label; with state icons they sit on the
  // box's top edge after the title.
  wxStaticBoxSizer* CreateStaticBoxSizer();
  // A refused value's message (a binder's), titled "Error: " and the label,
  // with the pending flag set while it is open.
  void ShowRefusal(const String& message);
  // The field's name in a refusal's caption: the label shown beside it.
  String RefusalCaption() const;

  void EnableItems(bool enable) override;
  wxWindow* NewSubPanel(wxWindow* parent, int id, const wxString& label) override;
  // The value is the chosen item's position, read and written as a number.
  void SetNumericValue(bool numeric) { m_numericValue = numeric; }

 protected:
  void BuildLabelRow(long style);
  void PlaceBeside(wxWindow* window, bool inRow, bool beside);
  void OnButton(wxCommandEvent& event) override;
  // The control's own window, named for screen readers by the label.
  void SetInner(wxWindow* inner);

  wxBoxSizer* m_labelSizer = nullptr;
  wxBoxSizer* m_mainSizer = nullptr;
  bool m_numericValue = false;

 private:
  void OnStateIconClicked(wxCommandEvent& event);
  void PlaceStateIcons(wxSizeEvent& event);

  int m_instance = 0;
  String m_label;
  bool m_noStateIcon = false;
  CNBitmapCheckBox* m_lockIcon = nullptr;
  CNBitmapCheckBox* m_showHideIcon = nullptr;
  wxStaticText* m_labelWindow = nullptr;
  CNStaticBitmap* m_itemBitmapWindow = nullptr;
  wxBitmap m_itemBitmap;
  wxStaticBox* m_stateBox = nullptr;
  int m_lockOffset = -1;
  int m_showHideOffset = -1;
  wxWindow* m_inner = nullptr;
  bool m_updating = false;
  bool m_pending = false;
  bool m_checkBeforeConflict = false;
};

class QVUIBaseControl : public QVUIBase {
 public:
  QVUIBaseControl();
  explicit QVUIBaseControl(UIValueKind kind);

  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool ReadCurrentValue(String& value) override;
  bool IsValueSet() override;
  bool IsKeyShown() override;
  // A person's commit of the value: one change the session applies.
  ZQResult SetKeyValue(const String& value) override;
  bool SetValueSet(bool set) override;
  bool SetKeyShown(bool shown) override;
  // The model holds a new value written elsewhere (a resolved conflict, a
  // sub-control's commit): the control's writes that go with it and the
  // follow-up rules run, and the change is shown.
  void OnValueChanged() final;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  void RefreshButtonState() override;
  wxBitmap GetStateBitmap(wxWindow* itemWindow) override;
  bool HasOptionIcons() const;

  // The binder of the key as the model holds it now, with the control's
  // extra option.
  qvui::ChoiceBinder KeyBinding() const;
  // The display texts of the options, with the extra option last when asked.
  virtual void GetOptions(std::vector<String>& options, bool withExtraOption);
  virtual bool IsChangedValue(const String& value);
  // An item's own colour; none (the box's default) here.
  virtual bool GetItemColour(const String& value, wxColour& colour) { return false; }
  bool NeedsExtraOption() const;
  String GetExtraOptionText() const;
  bool HasExtraOption() const { return m_hasExtraOption; }
  void SetHasExtraOption(bool on) { m_hasExtraOption = on; }
  void GetOnOffTexts(String& on, String& off) const;
  bool IsMultiJobSelection() const;
  // The keys the control shows, its own key when it names none.
  std::vector<String> OwnKeys();
  // The change a commit of the value makes: the control's key, its first
  // key's follow-up rules, its extra option, and an emptied value of several
  // jobs without the model's rules; it always counts.
  QVUISession::Change MakeChange(const String& value);
  // Has the session apply the change; a change that counts is shown. The
  // status of the value's write.
  ZQResult CommitChange(const QVUISession::Change& change);
  // Shows the refusal message, puts the index in, commits it and hands the
  // focus back to the field with its text selected.
  void RejectOutOfRange(const String& message, int index, wxWindow* field);
  // For a text that is no number at all (a sign alone, a decimal in a
  // whole-number field): the message, then the job takes back the value it
  // held when the field was entered (its first digits may have been
  // written as they were typed: "1" of "1,5") and the field shows it again,
  // with the focus and its text selected.
  void RejectNotANumber(const String& message, wxWindow* field);
  // The value the job holds as the person enters the number field; the
  // field's owner calls it when the field takes the focus.
  virtual void RememberEnteredValue();
  // The remembered value written back when the job holds another now.
  virtual void RestoreEnteredValue();
  // The control's tab in front, the focus back in the field, its text
  // selected.
  void ReturnToField(wxWindow* field);
  bool IsRangeCheckOn() const { return m_rangeCheck; }
  void SetRangeCheck(bool on) { m_rangeCheck = on; }
  // The value the job holds after a refusal is shown again on every control
  // of the key, this one too.
  void ShowHeldValue();
  // After the focus left one of the control's fields: once it has arrived
  // where it went (the toolkit names the new focus only then), Validate runs
  // unless the focus stays within the control, went to Cancel or out of the
  // program's windows, or the control is pending or in summary mode.
  void ValidateWhenFocusSettles();
  // Whether a focus that went to `next` is still in the field the last
  // check covers (by default anywhere within the control).
  virtual bool FocusStaysInField(wxWindow* next);
  // The focus went to Cancel, where nothing is checked: a text the field
  // would refuse gives way to the job's value, so that a Cancel that does
  // not close the window leaves the field showing what the job holds.
  virtual void DropRefusedText() {}

 protected:
  // What the control writes with a new value the model holds, before its
  // follow-up rules run; nothing here.
  virtual void WriteWithValue() {}
  // After a change (`followed`: the keys the follow-up rules wrote): the
  // control shows its state; the window shows what the change published.
  virtual void ShowValueChange(const std::vector<String>& followed);

 public:
  // Whether a committed change is told to the main window (its presets,
  // controls and job overview); on unless the control's owner turns it off.
  void SetMainWindowNotified(bool notified) { m_mainWindowNotified = notified; }
  bool IsMainWindowNotified() const { return m_mainWindowNotified; }

 private:
  bool m_hasExtraOption = false;
  bool m_rangeCheck = true;
  bool m_mainWindowNotified = true;
  bool m_validationQueued = false;
  bool m_hasEnteredValue = false;
  String m_enteredValue;
};

// What the paper-catalog controls add for their containers: the document
// size's synchronisation with the print size, a catalog entry chosen by id
// and a size name applied with its catalog entry.
class QVDocumentSizeSync {
 public:
  virtual ~QVDocumentSizeSync() = default;
  // Removes the print-size constraints mirrored from the model's page size,
  // then copies those of the shown page size.
  virtual void BeginSync() = 0;
  // Removes the mirrored constraints of the shown page size; the main
  // window's page-size control reloads.
  virtual void RevertSync() = 0;
};

class QVCatalogEntrySelection {
 public:
  virtual ~QVCatalogEntrySelection() = default;
  // "-1" and empty ids are ignored.
  virtual void SelectEntry(const String& entryId) = 0;
};

class QVSizeNameSelection {
 public:
  virtual ~QVSizeNameSelection() = default;
  virtual void ApplySizeName(const String& value, bool withCatalog) = 0;
};

// Sent (window id 0) by the document-size control to its parent after a
// change; it climbs the window chain to the first settings container.
wxDECLARE_EVENT(EVT_QV_SYNC_PAGE_SIZE, wxCommandEvent);

// The setting-bound control that a window belongs to (itself or a parent),
// or none.
QVUIBase* FindOwningControl(wxWindow* window);
