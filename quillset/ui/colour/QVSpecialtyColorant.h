// The specialty-colorant controls (kind 26), chosen by the server's colorant
// version: the clear-coat radio control (no known version), the clear dry ink
// panel of version "2" and its per-colorant successors ("20"/"21", "22"), the
// selective-white panel ("23") and the multi-colorant panel ("24"). Each
// panel shows the area choices as radio buttons, the rows of its group's
// other keys under the button they belong to, and a "Description" box with
// the server's help texts.
#pragma once

#include <map>
#include <vector>

#include "quillset/ui/colour/ColorantRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class PageSheetsRangeUI;
class QVUIContainer;
class wxBoxSizer;
class wxCheckBox;
class wxFlexGridSizer;
class wxRadioButton;
class wxStaticText;

// The control of a kind-26 key: the panel of the session's colorant version
// (by the whole `*ZQCDI_Version` text), the clear-coat radio control for any
// other version and without a session.
QVUIBaseControl* CreateSpecialtyColorantControl(int instance, wxWindow* parent, String key);

// The clear-coat control of printers without a known colorant version: an
// on/off box (the option "None"), a radio button per other option and the
// object-type check boxes, which the option of item 2 governs.
class QVClearCoatRadio : public QVUIBaseControl {
 public:
  QVClearCoatRadio(int instance, wxWindow* parent, const String& key, long style);

  int GetControlKind() const override { return 26; }
  void SetValueText(const wxString& text) override;
  void SetSelection(int index) override;
  void GetValueText(wxString& out) override;
  int GetSelection() override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override { return GetSelection(); }
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  void CreateSubControls(const std::vector<String>& keys) override;

  // Items 1 onwards follow `on` (and the read-only test); the object types
  // follow item 2.
  void EnableOptionItems(bool on, bool reset);
  void EnableObjectTypes(bool enable, bool reset);
  void ShowDescription(int position);

  const std::vector<wxWindow*>& GetItems() const { return m_items; }
  const std::vector<QVUICheckBox*>& GetObjectTypes() const { return m_objectTypes; }
  wxStaticText* GetDescription() const { return m_description; }

 protected:
  void OnRadioButton(wxCommandEvent& event) override;
  void OnCheckBox(wxCommandEvent& event) override;

 private:
  void SelectItem(int position);
  bool IsItemOn(int position) const;
  bool IsItemEnabled(int position) const;
  wxString LabelOf(int position) const;

  int m_instance;
  wxBoxSizer* m_objectArea = nullptr;
  std::vector<QVUICheckBox*> m_objectTypes;
  std::vector<wxWindow*> m_items;
  wxStaticText* m_description = nullptr;
};

// The clear dry ink panel of colorant version "2" and the base of the later
// panels.
class ClearDryInkUI_V2 : public QVUIBaseControl {
 public:
  ClearDryInkUI_V2(int instance, wxWindow* parent, const String& key, long style);
  ~ClearDryInkUI_V2() override;

  int GetControlKind() const override { return 26; }
  void SetValueText(const wxString& text) override;
  void SetSelection(int index) override;
  void GetValueText(wxString& out) override;
  int GetSelection() override;
  void SelectIndex(int index) override { SetSelection(index); }
  int GetSelectedIndex() override { return GetSelection(); }
  void EnableItems(bool enable) override;
  bool Validate(wxWindow** focusOnFailure) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool SetValueSet(bool set) override;
  void CreateSubControls(const std::vector<String>& keys) override;
  void OnKillFocus(wxFocusEvent& event) override { event.Skip(); }

  virtual void EnableOptions(bool enable, bool reset);
  virtual void EnableSubControls(bool enable, bool reset);
  virtual void GetObjectTypeKeys(std::vector<String>& keys);
  virtual void EnableRangeControl(bool enable);
  virtual void BuildDescription(String& text, int kind);
  virtual String GetRangeTypeValue();
  virtual void EnablePassControl(bool enable, bool reset) {}
  virtual void EnableCoverageLimit(bool enable, bool reset) {}

  void RefreshDescription(int kind);
  // An option button by its value or a sub-control by its key; none.
  wxWindow* FindSubControl(const String& keyOrValue) const;
  QVUIBase* FindSubControlById(int id) const;
  // The setting-bound sub-control an event's window belongs to; none.
  QVUIBase* FindSubControlFor(wxObject* object) const;
  bool SelectValue(const String& text);
  String GetCheckedValue();
  // The chosen option's value; empty while none is chosen.
  String ChosenValue();
  std::vector<String> GetCheckedObjectTypeKeys();

  std::vector<wxRadioButton*> GetOptionButtons() const;
  wxStaticText* GetDescription() const { return m_description; }
  const qvcolour::ColorantKeys& GetKeys() const { return m_keys; }
  const String& GetColorant() const { return m_colorant; }

 protected:
  struct Bare {};
  // For derived panels: builds nothing.
  ClearDryInkUI_V2(int instance, const String& key, wxWindow* parent, long style, qvcolour::ColorantPanel panel, Bare);

  virtual void BuildLayout(const std::vector<String>& options);
  virtual wxBoxSizer* CreateOptionButtons(const std::vector<String>& options);
  // The panel's buttons for the options shown.
  qvcolour::ColorantButtons OptionButtonsFor(const std::vector<String>& options);
  // An option's radio button in its row, the first one opening the group.
  void AddOptionButton(wxBoxSizer* sizer, const String& value, bool first);
  void OnRadioButton(wxCommandEvent& event) override;
  void OnCheckBox(wxCommandEvent& event) override;
  virtual void OnRangeChanged(wxCommandEvent& event);
  virtual void OnSpinChanged(wxCommandEvent& event);

  void AddToOptionArea(wxWindow* window, int position, int indent);
  void AddToObjectArea(wxWindow* window);
  void AddToRangeArea(wxWindow* window);
  void AddDescriptionBox(wxBoxSizer* column);
  // The grid, its two columns and the object area, before a panel adds its own areas.
  void StartLayout();
  // The grid with the option column and the Description box in the main sizer.
  void FinishLayout();
  // A sub-control made: laid out, registered and entered under its key.
  void Adopt(QVUIBase* control);
  QVUIContainer* Container() const;
  ZQResult CommitOwnValue();
  ZQResult CommitOwnAndPassOn(wxCommandEvent& event);
  // Writes a sub-control's key and shows the model's value again.
  void ResetSubControl(QVUIBase* control, const String& value);
  String DefaultOf(const String& key) const;
  String CurrentOf(const String& key) const;
  bool ReadOnlyJob() const;
  bool IsDescriptionHidden() const;
  String WrappedText(const String& text) const;
  // Sub-controls of the key list by the panel's rules; the kind of each and
  // the panel's own placing of it.
  virtual void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade);
  QVUICheckBox* MakeCheckBox(const String& key);
  void MakeCoverageSpin(const String& key, bool noTonerMade, wxBoxSizer* area);
  void MakePassChoice(const String& key);
  void MakeRange(const String& key);

  qvcolour::ColorantPanel m_panel;
  qvcolour::ColorantKeys m_keys;
  String m_colorant;
  wxFlexGridSizer* m_grid = nullptr;
  wxBoxSizer* m_optionColumn = nullptr;
  wxBoxSizer* m_descriptionColumn = nullptr;
  wxBoxSizer* m_objectArea = nullptr;
  wxBoxSizer* m_rangeArea = nullptr;
  wxBoxSizer* m_passArea = nullptr;
  wxBoxSizer* m_limitArea = nullptr;
  wxBoxSizer* m_extraArea = nullptr;
  wxStaticText* m_percent = nullptr;
  // Option values to their buttons and sub-control keys to their controls,
  // by exact comparison (keys, beginning with "*", first).
  std::map<String, wxWindow*> m_children;
  wxStaticText* m_description = nullptr;
  int m_instance;
};

// Colorant versions "20" and "21": one panel per colorant area key.
class ClearDryInkUI_V3 : public ClearDryInkUI_V2 {
 public:
  ClearDryInkUI_V3(int instance, wxWindow* parent, const String& key, long style);

  void EnableSubControls(bool enable, bool reset) override;
  void GetObjectTypeKeys(std::vector<String>& keys) override;
  void EnableRangeControl(bool enable) override;
  String GetRangeTypeValue() override;
  void EnablePassControl(bool enable, bool reset) override;
  void EnableCoverageLimit(bool enable, bool reset) override;

 protected:
  ClearDryInkUI_V3(int instance, wxWindow* parent, const String& key, long style, qvcolour::ColorantPanel panel);
  // For the selective-white and multi-colorant panels: no layout.
  ClearDryInkUI_V3(int instance, const String& key, wxWindow* parent, long style, qvcolour::ColorantPanel panel, Bare);
  void BuildLayout(const std::vector<String>& options) override;
  wxBoxSizer* CreateOptionButtons(const std::vector<String>& options) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnRangeChanged(wxCommandEvent& event) override;
  void OnSpinChanged(wxCommandEvent& event) override;
  void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade) override;
  void AddToPassArea(wxWindow* window);
  // The no-toner-limit control: the panel's own, else the main window's.
  QVUIBase* NoTonerLimitControl() const;
};

// Colorant version "22": object types for clear and white, the print order
// of white.
class ClearDryInkUI_V4 : public ClearDryInkUI_V3 {
 public:
  ClearDryInkUI_V4(int instance, wxWindow* parent, const String& key, long style);
  void EnableSubControls(bool enable, bool reset) override;
  virtual void EnablePrintOrder(bool enable, bool reset);

 protected:
  void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade) override;
};

// Colorant version "23": white printed selectively, switched on by its enable
// check box, with the optimised box under "CMYKArea".
class SelectiveWhiteUI_V5 : public ClearDryInkUI_V3 {
 public:
  SelectiveWhiteUI_V5(int instance, const String& key, wxWindow* parent, long style);

  void EnableItems(bool enable) override;
  void EnableWhiteControls(bool readOnly, bool on);
  void UpdateOptimised();

 protected:
  void BuildLayout(const std::vector<String>& options) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnCheckBox(wxCommandEvent& event) override;
  void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade) override;

 private:
  wxBoxSizer* m_enableArea = nullptr;
};

// Colorant version "24": every colorant with all areas, passes, ranges and
// limits, invert and knockout boxes and the white-first rules, gated by the
// colorant's enable setting.
class SpecialtyColorantUI_Marlo : public ClearDryInkUI_V3 {
 public:
  SpecialtyColorantUI_Marlo(int instance, wxWindow* parent, const String& key, long style);

  void AllowReset(bool allow) override { m_resetsAllowed = allow; }
  void SetGoverningKeyHasValue(bool hasValue) override { m_governingHasValue = hasValue; }
  void EnableOptions(bool enable, bool reset) override;
  void EnableSubControls(bool enable, bool reset) override;
  void EnableCoverageLimit(bool enable, bool reset) override;
  virtual void EnableInvert(bool enable, bool reset);
  virtual void EnableKnockout(bool enable, bool reset);
  // The server's "ZQCOLORANTWHITEFIRST" for the job is "TRUE".
  bool IsWhiteFirst() const;
  bool GoverningKeyHasValue() const { return m_governingHasValue; }

 protected:
  void BuildLayout(const std::vector<String>& options) override;
  void OnCheckBox(wxCommandEvent& event) override;
  void PlaceSubControl(qvcolour::ColorantSub sub, const String& key, bool& noTonerMade) override;

 private:
  void ResetAndEnable(const String& key, bool enable, bool reset);
  wxBoxSizer* m_invertArea = nullptr;
  wxBoxSizer* m_optimisedArea = nullptr;
  wxBoxSizer* m_knockoutArea = nullptr;
  bool m_resetsAllowed = true;
  bool m_governingHasValue = true;
};
