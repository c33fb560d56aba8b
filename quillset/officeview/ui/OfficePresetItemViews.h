// One row of the preset settings editor per setting: the value's picture on
// the left, the setting's label over a choice, radio buttons, a check box or
// the watermark choice with its Add, Edit and Delete buttons. SetValue shows
// a value silently; each change the user makes is reported once through the
// change signal as (setting key, option key).
#pragma once

#include <map>
#include <memory>

#include <boost/signals2/signal.hpp>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"

class DriverUICustomCheckBox;
class DriverUICustomComboBox;
class wxButton;
class wxRadioButton;
class wxStaticBitmap;

// Base of the rows, built in two steps: the wxPanel part is created in the constructor body, and
// only when there is a description. A derived constructor must test m_built before it adds a
// control, and a failed row keeps null controls.
class OfficeDriverPresetSettingsItemView : public wxPanel {
 public:
  typedef boost::signals2::signal<void(const String&, const String&)> ChangeSignal;

  OfficeDriverPresetSettingsItemView(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                     std::shared_ptr<PresetControlSettings> description, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size);
  ~OfficeDriverPresetSettingsItemView() override;
  // A value that matches no option is handled by the row: the choices fall back to the first
  // option, the radio buttons stay as they are and the check box is cleared.
  virtual void SetValue(const String& value) = 0;

  ChangeSignal& GetChangeSignal() { return m_changeSignal; }
  wxStaticBitmap* GetIcon() const { return m_icon; }
  const std::shared_ptr<PresetControlSettings>& GetDescription() const { return m_description; }
  // False means that no window exists, so the row must not go into a sizer or be shown.
  bool IsBuilt() const { return m_built; }

 protected:
  // The icon and the label; the control goes into the column after them.
  wxBoxSizer* BuildRow(wxBoxSizer*& column);
  // Gives an invalid bitmap when the model or its resource manager is missing.
  wxBitmap IconFor(const String& iconName);
  void ShowIcon(const String& iconName);

  ChangeSignal m_changeSignal;
  // May be null: the icons are then missing and the watermark buttons do nothing.
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  wxStaticBitmap* m_icon = nullptr;
  // Not null in a built row. The model's watermark changes have to show in this same object,
  // because the row refills its choice from it.
  std::shared_ptr<PresetControlSettings> m_description;
  bool m_built = false;
};

class OfficeDriverPresetSettingsComboboxItemView : public OfficeDriverPresetSettingsItemView {
 public:
  OfficeDriverPresetSettingsComboboxItemView(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                             std::shared_ptr<PresetControlSettings> description, wxWindowID id,
                                             const wxPoint& pos = wxDefaultPosition,
                                             const wxSize& size = wxDefaultSize);
  void SetValue(const String& value) override;
  DriverUICustomComboBox* GetChoice() const { return m_choice; }

 protected:
  // Both SetValue and the bound event end here, and the event object tells a user's change from a
  // set value.
  virtual void OnSelectionChanged(wxCommandEvent& event);

  // Holds the row with the icon and the choice as its first line, so that a derived row can add
  // more below.
  wxBoxSizer* m_main = nullptr;
  DriverUICustomComboBox* m_choice = nullptr;
  // The icon's width plus the gap after it in pixels, the indent for lines under the choice.
  int m_iconColumn = 0;
};

class OfficeDriverPresetSettingsRadioButtonItemView : public OfficeDriverPresetSettingsItemView {
 public:
  OfficeDriverPresetSettingsRadioButtonItemView(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                                std::shared_ptr<PresetControlSettings> description, wxWindowID id,
                                                const wxPoint& pos = wxDefaultPosition,
                                                const wxSize& size = wxDefaultSize);
  void SetValue(const String& value) override;
  wxRadioButton* GetButton(const String& optionKey) const;

 private:
  void OnRadio(wxCommandEvent& event);
  // Sorted by option key and not in the order shown; the panel owns the buttons as child windows.
  std::map<String, wxRadioButton*> m_buttons;
};

class OfficeDriverPresetSettingsCheckboxItemView : public OfficeDriverPresetSettingsItemView {
 public:
  OfficeDriverPresetSettingsCheckboxItemView(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                             std::shared_ptr<PresetControlSettings> description, wxWindowID id,
                                             const wxPoint& pos = wxDefaultPosition,
                                             const wxSize& size = wxDefaultSize);
  void SetValue(const String& value) override;
  DriverUICustomCheckBox* GetCheckBox() const { return m_check; }

 private:
  void OnCheck(wxCommandEvent& event);
  DriverUICustomCheckBox* m_check = nullptr;
};

// Tells its options apart by position and not by text, so two watermarks of the same name keep
// their own keys.
class OfficeDriverPresetSettingsWatermarkItemView : public OfficeDriverPresetSettingsComboboxItemView {
 public:
  OfficeDriverPresetSettingsWatermarkItemView(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                              std::shared_ptr<PresetControlSettings> description, wxWindowID id,
                                              const wxPoint& pos = wxDefaultPosition,
                                              const wxSize& size = wxDefaultSize);
  void SetValue(const String& value) override;
  wxButton* GetAddButton() const { return m_add; }
  wxButton* GetEditButton() const { return m_edit; }
  wxButton* GetDeleteButton() const { return m_delete; }

 protected:
  void OnSelectionChanged(wxCommandEvent& event) override;

 private:
  // To be run after a change of the selection, since it reads the position from the control.
  void UpdateButtons();
  // The choice refilled from the description, showing the model's text at
  // the position given.
  void Refill(const String& text, int select);
  void OnAdd(wxCommandEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  wxButton* m_add = nullptr;
  wxButton* m_edit = nullptr;
  wxButton* m_delete = nullptr;
};
