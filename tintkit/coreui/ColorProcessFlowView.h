// The "Color Management" view of a job's colour settings: the colour flow
// panel over a working copy of the values, the defaults button and OK /
// Cancel. Each change is written to the job at once; OK keeps the values,
// Cancel and closing put the loaded ones back.
#pragma once

#include <memory>

#include <wx/button.h>
#include <wx/panel.h>

#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "tintkit/coreui/ColorSetupPanel.h"

class ColorProcessFlowView : public wxPanel, public ColourSetupView {
 public:
  // Job mode over the data source, which outlives the view.
  ColorProcessFlowView(wxWindow* parent, wxWindowID id, ITintkit2* kit, bool showFlow);

  wxWindow* GetWindow() override { return this; }
  bool OnCloseRequest() override { return ConfirmClose(); }

  virtual void CreateControls();
  virtual void LoadValues();
  virtual bool ConfirmClose();

  ColorSetupData& Data() { return *m_data; }
  ColorSetupPanel* FlowPanel() const { return m_flow; }
  wxButton* DefaultsButton() const { return m_defaults; }

 private:
  void OnControlChange(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnDefaults(wxCommandEvent& event);
  void OnSize(wxSizeEvent& event);
  void EnterLinkModes(bool cmykActive, bool rgbActive);
  void ApplyValues();

  std::unique_ptr<ColorSetupData> m_data;
  ColorSetupPanel* m_flow = nullptr;
  wxButton* m_defaults = nullptr;
  bool m_showFlow;
  bool m_editable = true;
};

// The maker the colour-management dialog uses.
ColourSetupView* MakeColorProcessFlowView(wxWindow* parent, ITintkit2* kit, bool dialogMode);
