// The preset settings view: the current preset's setting rows, the others
// behind a More/Less switch, a notice while the settings differ from the
// preset, and on the right the list of the settings shown and changed.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include <wx/panel.h>

#include "quillset/officeview/model/OfficeDriverPresetsModel.h"

class DriverUIToggleButton;
class OfficeDriverPreviewPanel;
class OfficeDriverPresetSettingsItemView;
class wxBoxSizer;
class wxButton;
class wxScrolledWindow;
class wxStaticText;

// The grey caption over the chosen option's text, one row per caption (exact
// case), each text cut to one line with the whole text as its tip.
class OfficeDriverPresetPreviewPanel : public wxPanel {
 public:
  OfficeDriverPresetPreviewPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverPresetPreviewPanel() override;
  void SetSettingText(const String& caption, const String& text);
  void RemoveSettingText(const String& caption);
  void ClearSettingTexts();
  // The value control of a caption's row; null without one.
  wxStaticText* GetValueText(const String& caption) const;
  // The captions in the order of the rows.
  std::vector<String> GetCaptions() const;
  OfficeDriverPreviewPanel* GetPagePreview() const { return m_page; }

 private:
  struct SettingTextRow {
    wxStaticText* value = nullptr;
    wxBoxSizer* row = nullptr;
    wxStaticText* caption = nullptr;
    String valueText;  // whole, fitted again when the column's width changes
  };
  void SetFittedText(wxStaticText* control, const String& text);
  // Every row's texts fitted again to the column's width.
  void RefitRows();
  int m_fittedWidth = -1;

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  OfficeDriverPreviewPanel* m_page = nullptr;
  wxScrolledWindow* m_list = nullptr;
  wxBoxSizer* m_listSizer = nullptr;
  std::unordered_map<String, SettingTextRow, OfficeStringHash> m_rows;
};

class OfficeDriverPresetEditPanel : public wxPanel {
 public:
  OfficeDriverPresetEditPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                              const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverPresetEditPanel() override;

  // Lays the rows out for the current preset; keepExpandState keeps the
  // switch as it is, else the other settings open only when one of them
  // holds a change.
  void UpdateSettings(bool keepExpandState);
  void OnSettingChanged(const String& key, const String& value);
  void NotifyChangeState(bool changed);

  OfficeDriverPresetSettingsItemView* GetView(const String& key) const;
  DriverUIToggleButton* GetSwitch() const { return m_switch; }
  wxPanel* GetChangeNotice() const { return m_notice; }
  wxButton* GetSaveButton() const { return m_save; }
  OfficeDriverPresetPreviewPanel* GetPreview() const { return m_preview; }
  wxScrolledWindow* GetSettingsArea() const { return m_area; }
  // The keys of the rows in the preset part and in the other part, in order.
  std::vector<String> PresetRowKeys() const;
  std::vector<String> OtherRowKeys() const;

 private:
  void UpdateRows(bool keepExpandState);
  void ShowOthers(bool show);
  void OnSwitch(wxCommandEvent& event);
  void OnSaveClicked(wxCommandEvent& event);

  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  std::map<String, OfficeDriverPresetSettingsItemView*> m_views;
  wxScrolledWindow* m_area = nullptr;
  wxBoxSizer* m_presetSizer = nullptr;
  wxBoxSizer* m_moreSizer = nullptr;
  DriverUIToggleButton* m_switch = nullptr;
  wxPanel* m_notice = nullptr;
  wxButton* m_save = nullptr;
  OfficeDriverPresetPreviewPanel* m_preview = nullptr;
  wxBoxSizer* m_main = nullptr;
};
