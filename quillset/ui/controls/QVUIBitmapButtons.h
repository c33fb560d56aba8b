// A key's options as a row of picture buttons.
#pragma once

#include <vector>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/CUBitmapButton.h"
#include "quillset/ui/controls/QVUIBase.h"

// A key's options as a row of picture buttons, one pressed
// (qvui::kKindBitmapButtons).
class QVUIBitmapButtons : public QVUIBaseControl {
 public:
  QVUIBitmapButtons(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindBitmapButtons; }
  void AddButtonsFromPictures(const std::vector<String>& values, const std::vector<wxBitmap>& pictures);
  // A drawn push button (no pressed state of the row) with the picture as
  // every look; `sizer` takes it, else the control's own sizer.
  CBmpButton* AddDrawnButton(int id, const wxSize& size, const String& value, const wxBitmap& picture,
                             wxSizer* sizer = nullptr);
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void EnableItems(bool enable) override;
  void OnButton(wxCommandEvent& event) override;
  void SetButtonText(int index, const wxString& text);
  void SetButtonEnabled(int index, bool enable);
  // Within the image buttons, or the drawn buttons when there are none.
  bool IsValidIndex(int index) const { return index >= 0 && std::size_t(index) < ButtonCount(); }
  const std::vector<CUBitmapButton*>& GetButtons() const { return m_buttons; }
  const std::vector<CBmpButton*>& GetDrawnButtons() const { return m_drawn; }
  // The drawn button at the index in a row without image buttons; none
  // otherwise.
  CBmpButton* GetButton(int index) const;

 private:
  // The button at the index: an image button, or a drawn one when there are none.
  wxWindow* ButtonAt(int index) const;
  std::size_t ButtonCount() const { return m_buttons.empty() ? m_drawn.size() : m_buttons.size(); }
  std::vector<String> m_values;
  std::vector<CUBitmapButton*> m_buttons;
  std::vector<CBmpButton*> m_drawn;
};
