// The page picture of the preset editor: the page image for the job's
// settings of the moment, with its staples and punch holes.
#pragma once

#include <memory>

#include <wx/panel.h>

#include "quillset/officeview/ui/OfficePreviewRules.h"

class OfficeDriverPresetsModel;

class OfficeDriverPreviewPanel : public wxPanel {
 public:
  OfficeDriverPreviewPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style, const wxString& name);
  ~OfficeDriverPreviewPanel() override;
  // Draws the picture through the canvas; nothing without an office session.
  void PaintOn(officeui::PreviewCanvas& canvas);

 private:
  void OnPaint(wxPaintEvent& event);
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
};
