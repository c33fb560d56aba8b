// The colour mode as a radio group (qvui::kKindColorMode): a new mode is
// written around the colour expert's settings, which follow it; the colour-
// management views open through two hidden buttons.
#pragma once

#include <vector>

#include "quillset/ui/controls/QVUIControls.h"

#include <wx/bitmap.h>

class ColorProcessBasicSettings;
class wxButton;
class wxRadioButton;
class wxSizer;
class wxStaticBitmap;

namespace qvcolour {
// After a colour-mode write: a conflict is put to the conflict dialog; solved,
// the control reports its change, refused, it shows the model's value again.
ZQResult ResolveModeConflict(QVUIBase& control, ZQResult status);
// After a mode change: the colour expert's reset for the new mode, and the
// mode's display text shown again.
void AfterModeChange(QVUIBase& control);
}  // namespace qvcolour

class QVUIColorMode : public QVUIRadioButton {
 public:
  QVUIColorMode(int instance, wxWindow* parent, const String& key, long style);
  ~QVUIColorMode() override;

  int GetControlKind() const override { return qvui::kKindColorMode; }
  ZQResult SetKeyValue(const String& value) override;
  void ShowValueChange(const std::vector<String>& followed) override;
  // The value again; the VKR host's items follow the mode's shown state.
  void ReloadControl() override;
  void EnableItems(bool enable) override;
  // After a shown or locked change; the VKR host's expert settings follow.
  void RefreshState() override;

  // A mode the job holds that the radios do not offer (the printer's
  // default where the printer takes none) shows on a radio of its own above
  // them, chosen, and stays as the job holds it until a mode is picked.
  bool ApplyValueText(const String& value) override;
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  // That radio; shown only while the job holds such a mode.
  wxRadioButton* GetUnlistedButton() const { return m_unlisted; }

  wxButton* GetBasicButton() const { return m_basic; }
  // The mode icons beside the radio buttons, in option order.
  const std::vector<wxStaticBitmap*>& GetIcons() const { return m_icons; }
  wxButton* GetExpertButton() const { return m_expert; }
  // The colour-management dialog, then the main window's presets when the
  // settings were applied.
  void RunBasicRoute();
  // The colour setup view's expert editor; online with the colour expert only.
  void RunExpertRoute();

 protected:
  void OnButton(wxCommandEvent& event) override;

 private:
  void UpdateButtonStates();
  void BuildIconColumn();
  // The unlisted mode's radio shown with that text and its icon, or hidden
  // (an empty text).
  void ShowUnlisted(const String& value, const wxString& text);

  wxButton* m_basic = nullptr;
  wxButton* m_expert = nullptr;
  ColorProcessBasicSettings* m_dialog = nullptr;
  std::vector<wxStaticBitmap*> m_icons;
  wxRadioButton* m_unlisted = nullptr;
  wxStaticBitmap* m_unlistedIcon = nullptr;
  wxSizer* m_radioColumn = nullptr;
  int m_radioGap = 0;
};

// A mode icon centred in an empty bitmap two pixels larger each way than a
// state icon.
wxBitmap FramedModeIcon(const wxBitmap& icon);

// The two routes behind the colour-mode controls' hidden buttons, over the
// colour-management object (the extended one for the process-colorant mode).
void RunColourBasicRoute(QVUIBase& control, ColorProcessBasicSettings*& dialog, bool extended);
// The expert route opens at the setting of `initialKey` (none: the editor's
// own start); false when the route is not open to the job (offline, or no
// colour expert).
bool RunColourExpertRoute(QVUIBase& control, bool extended, const String& initialKey = String());
