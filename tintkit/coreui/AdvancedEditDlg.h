// The "Advanced Edit" dialog: every colour setting on three pages over a
// copy of the view's values, kept consistent by the edit interlock rules, a
// description of the control under the pointer, and on OK after a change
// the pages' values written back into the view's records.
#pragma once

#include <map>
#include <vector>

#include <wx/button.h>
#include <wx/notebook.h>

#include "quillset/uibase/controls/Dialog.h"
#include "tintkit/coreui/AdvancedEditPages.h"
#include "tintkit/coreui/OptionDescriptions.h"

class AdvancedEditDlg : public CUDialog, private OptionQueries {
 public:
  // Over the view's records, which outlive the dialog.
  AdvancedEditDlg(wxWindow* parent, ColorSetupData& data, wxWindowID id, bool jobMode, bool mediaProfileOption);

  void LoadSettings(const TintkitSettings& current, const TintkitSettings& reset, bool cmykLinkMode, bool rgbLinkMode,
                    bool refreshMarks);
  void SelectDeviceLink(const String& name, bool cmyk);
  void OnOutputProfileChanged(const String& output);
  void OnDeviceLinksChanged();
  bool WasAccepted() const { return m_accepted; }
  bool IsModified() const { return m_modified; }

  const EditShownState& Shown() const { return m_s; }
  ColorInputPanel* InputPage() const { return m_input; }
  GrayAndBlackPanel* GrayPage() const { return m_gray; }
  OutputPanel* OutputPageWindow() const { return m_output; }
  wxNotebook* Notebook() const { return m_notebook; }
  wxButton* DefaultsButton() const { return m_defaults; }

 private:
  void OnControlChanged(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnDefaults(wxCommandEvent& event);
  void OnOptionHover(wxCommandEvent& event);
  void OnMouse(wxMouseEvent& event);
  void ReplayDeviceLinkModes(const String& output);
  void SelectBlackText(const String& text);
  void SelectBlackOverprint(const String& text);
  void MarkAllConflictingChoices();
  void ShowState();
  void ShowWarningOnPages();
  EditPageBase* PageOf(int id) const;

  String GetOptionValue(int32_t code) const override;
  String OptionKey(int32_t code, const String& text) const override;
  bool GetSpotFlag() const override { return m_s.spot.checked; }
  bool IsCmykLinkActive() const override { return m_rules.IsCmykLinkActive(m_s.cmykLinkMode); }
  bool IsRgbLinkActive() const override { return m_rules.IsRgbLinkActive(m_s.rgbLinkMode); }

  ColorSetupData& m_data;
  bool m_jobMode;
  bool m_modified = false;
  bool m_accepted = false;
  TintkitSettings m_copy;
  EditShownState m_s;
  EditInterlocks m_rules;
  std::map<int, std::vector<bool>> m_marks;
  wxButton* m_defaults;
  wxNotebook* m_notebook;
  ColorInputPanel* m_input;
  GrayAndBlackPanel* m_gray;
  OutputPanel* m_output;
};
