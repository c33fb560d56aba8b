// The copies row under the preset pages: a label and a spin control kept
// inside the office session's copies range.
#pragma once

#include <memory>

#include <wx/panel.h>

#include "framework/String.h"

class OfficeDriverPresetsModel;
class wxSpinCtrl;

// The whole text as a decimal number with an optional sign, saturated to the
// int range; false for anything else (an empty text, letters, blanks).
bool ParseCopiesText(const String& text, long long& number);

class OfficeDriverPresetSelectionPropertyPanel : public wxPanel {
 public:
  OfficeDriverPresetSelectionPropertyPanel(wxWindow* parent, std::shared_ptr<OfficeDriverPresetsModel> model,
                                           wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                           const wxString& name);
  ~OfficeDriverPresetSelectionPropertyPanel() override;

  // Writes the control's number as the job's copies.
  void ApplyCopies();
  wxSpinCtrl* GetCopiesControl() const { return m_copies; }

 private:
  wxSpinCtrl* m_copies = nullptr;
  std::shared_ptr<OfficeDriverPresetsModel> m_model;
  int m_lastNumber = 1;
  bool m_textIsNumber = true;
};
