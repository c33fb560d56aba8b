// The tiles of the colour flow: a borderless panel painted from its pictures
// (a dark heading band with an icon and the title over a light body) that
// holds its own radio buttons, labels and lists, and tells its parents when
// the pointer enters it. The tiles keep no settings: the colour setup panel
// fills them and reads them back.
#pragma once

#include <functional>

#include <wx/panel.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/Automation.h"
#include "tintkit/coreui/CalibrationStatus.h"
#include "tintkit/coreui/ColorSetupControls.h"
#include "tintkit/coreui/ImageComboBox.h"

class ColorSourceTile : public AUTLPanelT<ColorSourceTile, wxPanel> {
 public:
  ColorSourceTile(wxWindow* parent, int id, const String& title, const wxSize& size, const wxBitmap& shape);

  const String& GetTitle() const { return m_title; }
  void SetTitle(const String& title);
  const String& GetDescription() const { return m_description; }
  void RefreshDescription() { BuildDescription(); }
  bool ControlsEnabled() const { return m_controlsEnabled; }
  // Repaints only through Refresh.
  void Update() override {}
  int BodyWidth() const { return m_bodyWidth; }
  int CapWidth() const { return m_capWidth; }
  bool IsOutputSide() const;

 protected:
  void SetPictures(const wxBitmap& leftCap, const wxBitmap& body, const wxBitmap& icon,
                   const wxBitmap& rightCap = wxNullBitmap);
  void UpdateLayout();
  // Each tile rebuilds its description before the notification goes.
  virtual void OnEnterWindow(wxMouseEvent& event);
  virtual void BuildDescription() {}
  void TakeSizer(wxSizer* sizer, bool keepHeight = true);

  wxBitmap m_secondIcon;
  String m_title;
  wxBitmap m_rightCap, m_leftCap, m_body, m_headingIcon, m_flowArrow;
  String m_detailLine1, m_detailLine2;
  String m_extraText;
  String m_description;
  bool m_stretchBody = false;
  bool m_controlsEnabled = true;
  bool m_hasExtraText = false;
  int m_capHeight = 0, m_capWidth = 0, m_bodyWidth = 0, m_tileWidth = 0;

 private:
  void OnPaint(wxPaintEvent& event);
};

// The "Source" and "Device Link" buttons over a source list and a second list.
class SourceTileBase : public ColorSourceTile {
 public:
  SourceTileBase(wxWindow* parent, int id, const String& title, int sourceModeId, int linkModeId, int sourceId,
                 int secondId);
  void DisableControls();
  void SetSummaryFlags(bool first, bool second) {
    m_summary1 = first;
    m_summary2 = second;
  }
  void SetLinkMode(bool link);
  AERadioButton* sourceButton;
  AERadioButton* linkButton;
  AEImageComboBox* source;
  AEImageComboBox* second;

 protected:
  void ShowModeRow();
  wxBoxSizer* m_modeRow;
  bool m_summary1 = false, m_summary2 = false;
  bool m_embeddedOffered = false, m_intentOffered = false;
};

class CMYKSourceTile : public SourceTileBase {
 public:
  explicit CMYKSourceTile(wxWindow* parent);
  void LoadChoices(bool methodShown, bool embeddedOffered, bool intentOffered);
  AEImageComboBox*& method = second;

 private:
  void BuildDescription() override;
};

class RGBSourceTile : public SourceTileBase {
 public:
  explicit RGBSourceTile(wxWindow* parent);
  void LoadChoices(bool embeddedOffered);
  AEImageComboBox*& intent = second;

 private:
  void BuildDescription() override;
};

class SpotColorSourceTile : public ColorSourceTile {
 public:
  explicit SpotColorSourceTile(wxWindow* parent);
  AECheckBox* matching;

 private:
  void OnSize(wxSizeEvent& event);
  void OnEnterWindow(wxMouseEvent& event) override;
  String m_checkText;
};

// The gray face (RGB and CMYK gray processing) or, when the server offers
// neither, the black face (black text and graphics, black overprint).
class GrayAndBlackTile : public ColorSourceTile {
 public:
  explicit GrayAndBlackTile(wxWindow* parent);
  void ShowBlackFace();
  bool BlackFace() const { return m_blackFace; }
  void DisableControls();
  void SetBlackReference(const String& text, const String& overprint) {
    m_refText = text;
    m_refOverprint = overprint;
  }
  AEImageComboBox* rgbGray;
  AEImageComboBox* cmykGray;
  AEImageComboBox* blackText;
  AEImageComboBox* overprint;

 private:
  void BuildDescription() override;
  wxPanel* m_grayPanel;
  wxPanel* m_blackPanel;
  bool m_blackFace = false;
  String m_refText, m_refOverprint;
};

class OutputProfileTile : public ColorSourceTile {
 public:
  OutputProfileTile(wxWindow* parent, bool mediaOption);
  void SetMediaDefinedEnabled(bool enabled) { m_mediaEnabled = enabled; }
  // The link and default marks: at most one item carries the link.
  void ShowMarks(const String& defaultProfile, const String& linkProfile);
  AEImageComboBox* output;

 private:
  void BuildDescription() override;
  bool m_mediaOption;
  bool m_mediaEnabled = false;
};

class CalibrationTile : public ColorSourceTile {
 public:
  explicit CalibrationTile(wxWindow* parent);
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
  void SetCalibrations(const wxArrayString& names, const wxArrayString& dates, const std::vector<int32_t>& timeLeft);
  void SetOutsideCalibration(const String& name);
  void ShowNoProfile();
  const CalibrationTexts& Texts() const { return m_texts; }
  CalibrationIcon Icon() const { return m_icon; }

 private:
  void BuildDescription() override;
  void ShowIcon(CalibrationIcon icon);
  // The detail lines the tile draws, as a reader's description.
  void TellDetails();
  CalibrationTexts m_texts;
  CalibrationIcon m_icon = CalibrationIcon::kPlain;
};
