// The "Color Management" view of a job's colour settings (job mode) or of the
// server's defaults (server mode): the colour flow panel over a working copy
// of the values, the "Expert Settings..." button that runs the Advanced Edit
// dialog, the defaults button and OK / Cancel (job mode) or Reset / Apply
// (server mode). Job mode writes each change to the job at once; OK keeps the
// values, Cancel and closing put the loaded ones back. A dialog-only view
// shows no flow: it runs the Advanced Edit dialog while it is made and stays
// hidden.
#pragma once

#include <memory>

#include <wx/button.h>
#include <wx/panel.h>

#include "tintkit/ColourSetupView.h"
#include "tintkit/coreui/AdvancedEditDlg.h"
#include "tintkit/coreui/ColorSetupPanel.h"

class ColorProcessFlowView : public wxPanel, public ColourSetupView {
 public:
  // The hosted form over the data source, which outlives the view. The
  // colour settings make it in job mode; server mode (jobMode false) has
  // Reset and Apply and asks before closing with unapplied changes.
  ColorProcessFlowView(wxWindow* parent, wxWindowID id, ITintkit2* kit, bool showFlow, bool jobMode = true);

  wxWindow* GetWindow() override { return this; }
  bool OnCloseRequest() override { return ConfirmClose(); }

  virtual void CreateControls();
  virtual void LoadValues();
  virtual bool ConfirmClose();

  ColorSetupData& Data() { return *m_data; }
  ColorSetupPanel* FlowPanel() const { return m_flow; }
  wxButton* DefaultsButton() const { return m_defaults; }
  wxButton* ExpertButton() const { return m_expert; }
  wxButton* ApplyButton() const { return m_apply; }
  wxButton* ResetButton() const { return m_reset; }
  // The Advanced Edit dialog while it runs; none otherwise.
  AdvancedEditDlg* OpenDialog() const { return m_dialogOpen ? m_dialog : nullptr; }
  bool IsFlowShown() const { return m_showFlow; }

 private:
  void OnControlChange(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnDefaults(wxCommandEvent& event);
  void OnExpertSettings(wxCommandEvent& event);
  void OnApply(wxCommandEvent& event);
  void OnReset(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
  void RunExpertSettings();
  // Enters or leaves each side's link mode by its flag; an entered side takes
  // its source profile from the device link its list now shows.
  void EnterLinkModes(bool cmykActive, bool rgbActive, bool leaveOthers);
  void TakeLinkSource(bool cmyk);
  void ShowResetValues(bool findLinks);
  void ApplyValues();
  void EnableServerButtons(bool enable);

  std::unique_ptr<ColorSetupData> m_data;
  ColorSetupPanel* m_flow = nullptr;
  wxButton* m_expert = nullptr;
  wxButton* m_defaults = nullptr;
  wxButton* m_apply = nullptr;
  wxButton* m_reset = nullptr;
  AdvancedEditDlg* m_dialog = nullptr;
  bool m_showFlow;
  bool m_editable = true;
  bool m_dialogOpen = false;
};

// The maker the colour settings use: the hosted view in job mode, showing the
// flow in dialog mode and dialog-only otherwise.
ColourSetupView* MakeColorProcessFlowView(wxWindow* parent, ITintkit2* kit, bool dialogMode);
