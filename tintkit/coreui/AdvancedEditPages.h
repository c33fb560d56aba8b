// The three pages of the advanced edit dialog: "Color Input", "Gray & Black
// Processing" and "Output". Each page holds its controls and a description
// area, and shows the dialog's shown state; the dialog's interlock rules
// decide that state.
#pragma once

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "tintkit/coreui/ColorSetupControls.h"
#include "tintkit/coreui/EditInterlocks.h"
#include "tintkit/coreui/ImageComboBox.h"

// A page with the framed description area at its bottom: either a help text
// or a warning with its icon.
class EditPageBase : public wxPanel {
 public:
  explicit EditPageBase(wxWindow* parent);
  void ShowDescription(const String& text);
  void ShowWarning(const String& text, bool wrap);
  String GetDescriptionText() const { return m_description->GetLabel(); }
  String GetWarningText() const { return m_warning->GetLabel(); }
  bool WarningShown() const { return m_warning->IsShown(); }

 protected:
  // Adds the description box to the page's sizer and makes its texts.
  void AddDescriptionArea(wxBoxSizer* main, int height, int flags, int border);
  void PlaceDescriptionArea();

  wxStaticBox* m_box = nullptr;
  wxStaticText* m_heading = nullptr;
  wxStaticText* m_description = nullptr;
  wxStaticBitmap* m_warningIcon = nullptr;
  wxStaticText* m_warning = nullptr;
};

class ColorInputPanel : public EditPageBase {
 public:
  ColorInputPanel(wxWindow* parent, ColorSetupData& data);
  // The choices decide which boxes are offered; a processing method list of
  // fewer than two stays hidden.
  void LoadChoices(const TintkitOptions& choices);
  void ShowState(const EditShownState& s);

  AERadioButton* cmykSourceButton;
  AERadioButton* cmykLinkButton;
  AEImageComboBox* cmykSource;
  AECheckBox* cmykEmbedded;
  wxStaticText* methodLabel;
  AEImageComboBox* method;
  AECheckBox* blackPoint;
  AECheckBox* paperSim;
  AECheckBox* outputIntent;
  AERadioButton* rgbSourceButton;
  AERadioButton* rgbLinkButton;
  AEImageComboBox* rgbSource;
  AECheckBox* rgbEmbedded;
  AEImageComboBox* intent;
  AECheckBox* separate;
  AECheckBox* spot;

 private:
  ColorSetupData& m_data;
  bool m_methodHidden = false;
  bool m_intentHidden = false;
};

class GrayAndBlackPanel : public EditPageBase {
 public:
  explicit GrayAndBlackPanel(wxWindow* parent);
  // Without both gray options the gray section goes for good.
  void LoadChoices(const TintkitOptions& choices);
  void ShowState(const EditShownState& s);
  bool GraySectionShown() const { return m_grayPanel->IsShown(); }

  AEImageComboBox* rgbGray;
  AEImageComboBox* cmykGray;
  AEImageComboBox* blackText;
  AEStaticText* overprintLabel;
  AEImageComboBox* overprint;

 private:
  wxPanel* m_grayPanel;
  wxStaticBitmap* m_blackBullet;
};

class OutputPanel : public EditPageBase {
 public:
  OutputPanel(wxWindow* parent, bool jobMode, bool mediaOption);
  void ShowState(const EditShownState& s);
  AEImageComboBox* output;
  AECheckBox* mediaProfiles;
};
