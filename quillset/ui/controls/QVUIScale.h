// The scale percentage and the printer's scaling key in one group: the first
// radio button carries the percentage's spin field, the others stand for the
// scaling options; while one of those is chosen the percentage is 100 and
// its field is disabled.
#pragma once

#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class wxRadioButton;

// Two radio buttons: the percentage and the scaling key's on value
// (qvui::kKindScale).
class QVUIScale : public QVUISpinCtrl {
 public:
  QVUIScale(int instance, wxWindow* parent, const String& scalingKey, const String& scaleKey);
  int GetControlKind() const override { return qvui::kKindScale; }
  void CollectKeys(wxArrayString& out) override;
  bool HasKey(const wxString& key) override;
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void EnableItems(bool enable) override;
  void OnRadioButton(wxCommandEvent& event) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnButton(wxCommandEvent& event) override;
  // The VKR host: every item follows the current key's shown flag.
  void RefreshButtonState() override;
  void ReloadControl() override;
  bool SetKeyShown(bool shown) override;
  // The scaling key's own lock icon; none unless the host shows one per key.
  CNBitmapCheckBox* GetSecondStateIcon() const { return m_secondIcon; }

  wxRadioButton* GetRadio(int index) const;
  int GetRadioCount() const { return int(m_radios.size()); }
  int GetSelectedRadio() const;
  void SelectRadio(int index);
  const String& GetOnValue() const { return m_on; }
  const String& GetOffValue() const { return m_off; }
  const String& GetScalingKey() const { return m_scalingKey; }

 protected:
  QVUIScale(int instance, wxWindow* parent, const String& scalingKey, const String& scaleKey, bool optionRadios);
  void UseKey(const String& key);
  // The percentage's own radio button is outside its field: Tab from the
  // field lands there while the percentage counts, so the field is checked.
  bool FocusStaysInField(wxWindow* next) override;
  bool ScalingKeyCurrent() const { return String(GetKey()) == m_scalingKey; }
  void DropRefusedText() override;

 private:
  // The radio a scaling value (and its display text) chooses; -1 for none.
  int RadioOfScaling(const String& value, const wxString& text) const;
  bool ScalingShowsAsChosen();
  // The percentage typed, now complete, goes to the container's commit.
  void CommitTypedPercentage();
  void BuildLayout(const std::vector<String>& radioTexts);
  void UpdateSpinState();
  void UpdateSecondIcon();
  CNBitmapCheckBox* m_secondIcon = nullptr;
  bool m_optionRadios = false;
  bool m_typedPending = false;
  String m_on, m_off, m_scalingKey, m_scaleKey;
  std::vector<wxRadioButton*> m_radios;
};

// One radio button for the percentage and one per scaling option but off,
// labelled with the options' texts (qvui::kKindScale2).
class QVUIScale2 : public QVUIScale {
 public:
  QVUIScale2(int instance, wxWindow* parent, const String& scalingKey, const String& scaleKey);
  int GetControlKind() const override { return qvui::kKindScale2; }
  // The last radio button labelled `text`; 0 when none.
  int FindRadio(const wxString& text) const;
};
