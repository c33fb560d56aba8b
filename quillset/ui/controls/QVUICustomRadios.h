// The tab-strip radios: radio buttons drawn as a vertical strip of tabs.
#pragma once

#include <vector>
#include <wx/arrstr.h>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class wxRadioButton;

// A vertical strip of radio buttons drawn as tabs, the chosen one open to
// the right (qvui::kKindPaperCatalog); the Layout tab drives it by position.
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
