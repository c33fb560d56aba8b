// The setting-bound control base: a panel that shows one job setting with its
// label row and state icons, and the key-bound control that reads and writes
// that setting in the job's settings model through the session of its
// instance index.
#pragma once

#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/uibase/controls/BmpButton.h"
#include "quillset/uibase/controls/UIBase.h"

class QVSessionFrame;
class QVUISession;
class ZQControlInfo;
class wxBoxSizer;
class wxStaticText;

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

class QVUIBase : public UIBase_X {
 public:
  QVUIBase();
  explicit QVUIBase(UIValueKind kind);
  ~QVUIBase() override;

  bool Create(int instance, wxWindow* parent, const String& key, long style);
  bool CreateWithLabel(int instance, wxWindow* parent, const String& key, const String& label, long style);
  bool CreatePlain(int instance, wxWindow* parent, int id, const String& name);

  // The session of the instance and what it holds, looked up on every use.
  int GetInstance() const { return m_instance; }
  QVUISession* GetSession() const;
  ZQControlInfo* GetModel() const;
  QVSessionFrame* GetFrame() const;
  int32_t GetHostKind() const;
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
  virtual bool DisplayToValue(const String& text, String& value);
  virtual bool ValueToDisplay(const String& value, String& text);
  virtual void RefreshItems(bool onlySelected) {}
  virtual void ReloadOptions() {}
  virtual void ReloadCatalogOptions() {}
  virtual void RebuildOptions() {}
  virtual void SetItems(const wxArrayString& texts, bool refit) {}
  virtual void SelectIndex(int index) {}
  virtual int GetSelectedIndex() { return -1; }
  virtual void RefreshButtonState() {}
  virtual void AfterValueChanged() {}
  virtual wxWindow* GetInnerControl() { return m_inner; }
  bool IsRadioKindControl() const;

  void SetPending(bool pending) { m_pending = pending; }
  bool IsPending() const { return m_pending; }
  bool IsUpdating() const { return m_updating; }
  void SetUpdating(bool updating) { m_updating = updating; }
  // The shown text converted to the stored value.
  bool GetStoredValue(String& value);

  // ---- layout ----
  void AddWindow(wxWindow* window, int border);
  void AddSizer(wxSizer* sizer, int flags, int border);
  CNBitmapCheckBox* GetLockIcon() const { return m_lockIcon; }
  CNBitmapCheckBox* GetShowHideIcon() const { return m_showHideIcon; }
  wxStaticText* GetLabelWindow() const { return m_labelWindow; }
  bool HasStateIconFor() const;
  bool IsStateIconExempt() const;
  void UpdateStateTip();
  // "Numeric value must be between %s and %s.", with the pending flag set
  // while it is open.
  void ShowRangeError(const String& minimum, const String& maximum);

  void EnableItems(bool enable) override;
  wxWindow* NewSubPanel(wxWindow* parent, int id, const wxString& label) override;

 protected:
  void BuildLabelRow(long style);
  void OnButton(wxCommandEvent& event) override;
  void SetInner(wxWindow* inner) { m_inner = inner; }

  wxBoxSizer* m_labelSizer = nullptr;
  wxBoxSizer* m_mainSizer = nullptr;
  bool m_numericValue = false;

 private:
  void OnStateIconClicked(wxCommandEvent& event);

  int m_instance = 0;
  String m_label;
  bool m_noStateIcon = false;
  CNBitmapCheckBox* m_lockIcon = nullptr;
  CNBitmapCheckBox* m_showHideIcon = nullptr;
  wxStaticText* m_labelWindow = nullptr;
  wxWindow* m_inner = nullptr;
  bool m_updating = false;
  bool m_pending = false;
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
  ZQResult SetKeyValue(const String& value) override;
  bool SetValueSet(bool set) override;
  bool SetKeyShown(bool shown) override;
  void OnValueChanged() override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  void RefreshButtonState() override;

  // The display texts of the options, with the extra option last when asked.
  virtual void GetOptions(std::vector<String>& options, bool withExtraOption);
  virtual bool IsChangedValue(const String& value);
  bool NeedsExtraOption() const;
  String GetExtraOptionText() const;
  bool HasExtraOption() const { return m_hasExtraOption; }
  void SetHasExtraOption(bool on) { m_hasExtraOption = on; }
  void GetOnOffTexts(String& on, String& off) const;
  bool IsMultiJobSelection() const;
  // Shows the range message, puts the index in, commits it and hands the
  // focus back to the field with its text selected.
  void RejectOutOfRange(const String& minimum, const String& maximum, int index, wxWindow* field);
  bool IsRangeCheckOn() const { return m_rangeCheck; }
  void SetRangeCheck(bool on) { m_rangeCheck = on; }
  // Tells the frame of a key; source none for a rule.
  void Announce(const String& key, wxWindow* source);

 private:
  bool m_hasExtraOption = false;
  bool m_rangeCheck = true;
  int m_conversionMode = 0;
};

// The setting-bound control that a window belongs to (itself or a parent),
// or none.
QVUIBase* FindOwningControl(wxWindow* window);
