// The setting-bound controls: choice, popup, radios, tab-strip radios, check
// box, integer and decimal spins, text field and print range. Each is a thin
// window over the key-bound control and the rules in ControlRules.h.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class CNComboBox;
class CNComboBoxBase;
class CNFloatSpinCtrl;
class CNSpinCtrl;
class CNTextCtrl;
class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxStaticBoxSizer;

// What the custom-size dialog is opened with and gives back.
struct CustomSizeRequest {
  String title;
  String widthKey, widthLabel, heightKey, heightLabel;
  String unitKey, unitValue;
  String sizeText;  // "w h" in points, in and out
  // The limits the dialog holds the size to (0, 0: the settings' own) and
  // whether it shows its feed-edge note.
  std::pair<int32_t, int32_t> widthRange{0, 0}, heightRange{0, 0};
  bool feedEdge = false;
};

// The setting's options in a drop-down list (kind 3). The inner box is the
// plain choice (inner kind 0), the picture choice (1 or 2) or, in the DorAZ
// host, the extended one.
class QVUIComboBox : public QVUIBaseControl {
 public:
  // The custom-size and paper-catalog dialogs come from their own windows;
  // they are reached through these, which tests answer too. None: the
  // operation reports a cancel.
  using CustomSizeDialog = std::function<bool(wxWindow* parent, CustomSizeRequest& request)>;
  using CatalogPicker = std::function<bool(wxWindow* parent, int instance, String& entryId)>;
  static CustomSizeDialog SetCustomSizeDialog(CustomSizeDialog dialog);
  static CatalogPicker SetCatalogPicker(CatalogPicker picker);

  QVUIComboBox(int instance, wxWindow* parent, const String& key, long style, int innerKind = 0);
  // With its own label and items in place of the key's.
  QVUIComboBox(int instance, wxWindow* parent, const String& key, const String& label,
               const std::vector<String>& options, long style, int innerKind = 0);
  int GetControlKind() const override { return qvui::kKindCombo; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  ZQResult CommitValue() override;
  void RefreshItems(bool onlySelected) override;
  void SetItems(const wxArrayString& texts, bool refit) override;
  void ReplaceItems(const wxArrayString& texts, int first) override;
  void GetItemTexts(wxArrayString& texts, int first) override;
  bool ComputeBestWidth(const wxArrayString& texts, wxSize& size) override;
  void ReloadOptions() override;
  void ReloadCatalogOptions() override;
  void SetControlWidth(int width) override;
  // Item texts sorted (without regard to case, then by case) from now on;
  // the present items are sorted at once.
  void SetSortedOptions(bool sorted);
  // Marks the items that the entries of a mixed-media list rule out; true
  // when any was.
  bool MarkMixedMediaConflicts(const KeyValuePairList& entries, const String& text);
  // The plain inner box; none when the box is another kind.
  CNComboBox* GetComboBox() const;
  CNComboBoxBase* GetInnerBox() const { return m_combo; }
  int FindItem(const wxString& text) const;
  void FitWidthToItems();

  // Item pictures (none here) given to every item when the list opens.
  virtual bool HasItemBitmaps() { return false; }
  virtual wxBitmap GetItemBitmap(const String& value) { return wxBitmap(); }
  void ApplyItemBitmaps();
  // The custom-size limits the dialog and the catalog picker respect; true
  // when any is set. `swapIfFlagged` exchanges them for a swapped control.
  bool GetCustomSizeLimits(std::pair<int32_t, int32_t>& width, std::pair<int32_t, int32_t>& height, bool& mark,
                           bool swapIfFlagged) const;
  void SetCustomSizeLimits(const std::pair<int32_t, int32_t>& width, const std::pair<int32_t, int32_t>& height,
                           bool swap, bool mark);
  void SetRefreshSuppressed(bool on) { m_suppressRefresh = on; }

  // The custom-size dialog; true on OK with the chosen size in `sizeText`.
  // With keepModel the job keeps its own custom size.
  bool EditCustomSize(String& sizeText, bool keepModel);
  bool SelectPaperCatalogEntry(String& entryId);

 protected:
  void FillItems(const std::vector<String>& options);
  // The box's items replaced, or the box made with them when there is none
  // yet (a second FillItems would stand beside the first).
  void FillOrReplaceItems(const std::vector<String>& options, bool refit);
  // The list opens: item states and pictures, pending until it closes.
  void OnDropDown(wxCommandEvent& event);
  void OnPopupDismissed(wxCommandEvent& event);

 private:
  // The options read again, sorted when asked, put in place.
  void ReplaceWithOptions(bool sort);

  CNComboBoxBase* m_combo = nullptr;
  int m_innerKind = 0;
  bool m_suppressRefresh = false;
  bool m_sortedOptions = false;
  std::pair<int32_t, int32_t> m_widthRange{0, 0}, m_heightRange{0, 0};
  bool m_swapRanges = false;
  bool m_limitMark = false;
};

// The same list committed by position through the model's option keywords
// (kind 30): no choice writes nothing.
class QVUIComboPopup : public QVUIComboBox {
 public:
  QVUIComboPopup(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindComboPopup; }
  ZQResult CommitValue() override;
};

// A picture button with a pressed state.
class CUBitmapButton : public CBmpButton {
 public:
  CUBitmapButton(wxWindow* parent, int id, const wxBitmap& picture, const wxSize& size);
  void SetPressed(bool pressed);
  bool IsPressed() const { return IsSelected(); }
};

// A key's options as a row of picture buttons, one pressed (kind 23).
class QVUIBitmapButtons : public QVUIBaseControl {
 public:
  QVUIBitmapButtons(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindBitmapButtons; }
  void AddButtonsFromPictures(const std::vector<String>& values, const std::vector<wxBitmap>& pictures);
  // A drawn push button (no pressed state of the row) with the picture as
  // every look; `sizer` takes it, else the control's own sizer.
  CBmpButton* AddDrawnButton(int id, const wxSize& size, const String& value, const wxBitmap& picture,
                             wxSizer* sizer = nullptr);
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void EnableItems(bool enable) override;
  void OnButton(wxCommandEvent& event) override;
  void SetButtonText(int index, const wxString& text);
  void SetButtonEnabled(int index, bool enable);
  // Within the image buttons, or the drawn buttons when there are none.
  bool IsValidIndex(int index) const { return index >= 0 && std::size_t(index) < ButtonCount(); }
  const std::vector<CUBitmapButton*>& GetButtons() const { return m_buttons; }
  const std::vector<CBmpButton*>& GetDrawnButtons() const { return m_drawn; }
  // The button at the index: an image button, or a drawn one when there are none.
  CBmpButton* GetButton(int index) const;

 private:
  std::size_t ButtonCount() const { return m_buttons.empty() ? m_drawn.size() : m_buttons.size(); }
  std::vector<String> m_values;
  std::vector<CUBitmapButton*> m_buttons;
  std::vector<CBmpButton*> m_drawn;
};

// One radio button per option (kind 7).
class QVUIRadioButton : public QVUIBaseControl {
 public:
  QVUIRadioButton(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindRadio; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  ZQResult CommitValue() override;
  const std::vector<wxRadioButton*>& GetButtons() const { return m_buttons; }

 private:
  std::vector<wxRadioButton*> m_buttons;
};

// A vertical strip of radio buttons drawn as tabs, the chosen one open to
// the right (kind 12); the Layout tab drives it by position.
class QVUICustomRadios : public QVUIBaseControl {
 public:
  QVUICustomRadios(int instance, wxWindow* parent, const wxArrayString& texts, const wxSize& spacing,
                   const String& key, const String& label, long style);
  int GetControlKind() const override { return qvui::kKindPaperCatalog; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  bool EnableButton(int index, bool enable);
  void OnRadioButton(wxCommandEvent& event) override;
  wxSize GetCellSize() const { return m_cell; }
  const std::vector<wxRadioButton*>& GetButtons() const { return m_buttons; }

 private:
  void OnPaint(wxPaintEvent& event);
  wxArrayString m_texts;
  std::vector<wxRadioButton*> m_buttons;
  wxSize m_cell;
  int m_checked = -1;
};

// A two-state setting (kind 5): checked is the setting's on option.
class QVUICheckBox : public QVUIBaseControl {
 public:
  QVUICheckBox(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindCheckBox; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void EnableItems(bool enable) override;
  void OnCheckBox(wxCommandEvent& event) override;
  void SetCheckMode(bool buttonsFollow) { m_buttonsFollow = buttonsFollow; }
  wxCheckBox* GetCheckBox() const { return m_check; }
  const String& GetOnValue() const { return m_on; }
  const String& GetOffValue() const { return m_off; }

 private:
  void ApplyButtonRule();
  wxCheckBox* m_check = nullptr;
  String m_on, m_off;
  bool m_buttonsFollow = false;
};

// A whole number in the key's range (kind 8). A key without a range gets
// 0..1, so the control always has its box.
class QVUISpinCtrl : public QVUIBaseControl {
 public:
  QVUISpinCtrl(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindSpin; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  ZQResult CommitValue() override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnKillFocus(wxFocusEvent& event) override;
  void ReloadControl() override;
  CNSpinCtrl* GetSpin() const { return m_spin; }

 protected:
  // For controls that build and place their spin themselves (MakeSpin).
  struct DeferSpin {};
  QVUISpinCtrl(int instance, wxWindow* parent, const String& key, long style, DeferSpin);
  // The spin for the key's range (0..1 without one), not placed in a sizer.
  CNSpinCtrl* MakeSpin(long spinStyle);

 private:
  bool EmptyAllowed() const;
  void SetRangeToolTip();
  CNSpinCtrl* m_spin = nullptr;
  bool m_validateOnFocusLoss = true;
};

// A decimal setting stored as a scaled integer in its unit (kind 9); the
// shown unit may differ (kind 10, QVUIUnitSize).
class QVUIFloatSpin : public QVUIBaseControl {
 public:
  QVUIFloatSpin(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindFloatSpin; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  ZQResult CommitValue() override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnKillFocus(wxFocusEvent& event) override;
  virtual String GetDisplayUnit() const { return m_storedUnit; }
  // The text of a stored value in the display unit and the unit's name.
  String FormatWithUnit(const String& value);
  CNFloatSpinCtrl* GetSpin() const { return m_spin; }
  // The spin's number format ("%.02f": two decimals, step 0.01); values
  // with more decimals are shown rounded to the format's.
  void SetNumberFormat(const wxString& format);
  wxUniChar DecimalPoint() const;
  void UpdateRange();
  // The decimals shown, which may differ from the stored value's.
  void SetShownScale(unsigned scale);
  unsigned GetShownScale() const { return m_shownScale; }
  static wxString FormatOfScale(unsigned scale);

 protected:
  // Scaled values between the stored unit and decimals and the shown ones.
  int64_t ToShown(int64_t stored) const;
  int64_t ToStored(int64_t shown) const;
  // The range in the stored unit (scaled).
  int64_t m_min = 0, m_max = 1;
  unsigned m_scale = 0;
  unsigned m_shownScale = 0;
  String m_storedUnit = L"Point";
  // The range in the display unit.
  int64_t m_shownMin = 0, m_shownMax = 1;

 private:
  bool EmptyAllowed() const;
  CNFloatSpinCtrl* m_spin = nullptr;
};

class QVUIUnitSize : public QVUIFloatSpin {
 public:
  QVUIUnitSize(int instance, wxWindow* parent, const String& key, long style, const String& storedUnit,
               const String& displayUnit);
  int GetControlKind() const override { return qvui::kKindUnitSize; }
  String GetDisplayUnit() const override { return m_displayUnit; }
  virtual void SetDisplayUnit(const String& unit) { m_displayUnit = unit; }
  void SelectUnit(const String& unit);
  bool HasUnit(const String& unit) const;

 private:
  String m_displayUnit;
};

// A text setting (kind 11): filter, length, minimum length per job and, with
// the browse button, a folder on the network for a remote server.
class QVUIEditText : public QVUIBaseControl {
 public:
  // Shows the folder dialog; false when cancelled. Tests install their own.
  using FolderPicker = std::function<bool(wxWindow* parent, const String& title, String& path)>;
  static FolderPicker SetFolderPicker(FolderPicker picker);

  QVUIEditText(int instance, wxWindow* parent, const String& key, long style, bool browse = false);
  int GetControlKind() const override { return qvui::kKindEditText; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnButton(wxCommandEvent& event) override;
  bool BrowseFolder(String& path);
  CNTextCtrl* GetText() const { return m_text; }
  wxButton* GetBrowseButton() const { return m_browse; }

 private:
  CNTextCtrl* m_text = nullptr;
  wxButton* m_browse = nullptr;
};

// The print range (kind 16): a Pages, Records and Sheets row, each a radio
// with its field, and the key's options as further radios.
class QVUIPageRange : public QVUIBaseControl {
 public:
  QVUIPageRange(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindPageRange; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool ValidateValue() override;
  bool Validate(wxWindow** focusOnFailure) override;
  void EnableItems(bool enable) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnKillFocus(wxFocusEvent& event) override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  // Rows in the fixed order Pages, Records, Sheets.
  wxRadioButton* GetRowRadio(int row) const { return m_rowRadios[row]; }
  CNTextCtrl* GetRowField(int row) const { return m_rowFields[row]; }
  const std::vector<wxRadioButton*>& GetOptionRadios() const { return m_optionRadios; }
  void SetRowText(int row, const String& text);

 private:
  qvui::RangeRow SelectedRow() const;
  void RenewFieldStates();
  bool IsVariableData() const;
  bool IsLocked() const;
  void ClearRadios();
  std::vector<wxRadioButton*> m_optionRadios;
  wxRadioButton* m_rowRadios[3] = {nullptr, nullptr, nullptr};
  CNTextCtrl* m_rowFields[3] = {nullptr, nullptr, nullptr};
};
