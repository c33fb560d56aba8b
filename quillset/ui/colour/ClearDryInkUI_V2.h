// The clear dry ink panel of colorant version "2" and the base of the later
// panels.
#pragma once

#include <map>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/colour/ColorantRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class QVUIContainer;
class wxBoxSizer;
class wxFlexGridSizer;
class wxRadioButton;
class wxStaticText;

class ClearDryInkUI_V2 : public QVUIBaseControl {
 public:
  ClearDryInkUI_V2(int instance, wxWindow* parent, const String& key, long style);
  ~ClearDryInkUI_V2() override;

  int GetControlKind() const override { return qvui::kKindSpecialtyColorant; }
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
