// The colour setup view's window ids, its two notification types and the
// labels, check boxes and radio buttons that report the pointer over them.
#pragma once

#include <wx/checkbox.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "framework/String.h"

// Sent up the window chain when the pointer enters a tile (its id) or a
// connector strip (ID_CONNECTOR_AREA).
wxDECLARE_EVENT(COLOR_FLOW_HOVER_EVENT, wxCommandEvent);
// Sent up the window chain while the pointer is over one of the view's own
// controls (its id) and when it leaves one (-1).
wxDECLARE_EVENT(OPTION_HOVER_EVENT, wxCommandEvent);

enum ColorSetupWindowId {
  ID_CMYK_TILE = 6000,
  ID_RGB_TILE = 6001,
  ID_SPOT_TILE = 6002,
  ID_OUTPUT_TILE = 6003,
  ID_GRAY_TILE = 6004,
  ID_CALIBRATION_TILE = 6005,
  ID_PRINTER_PICTURE = 6006,
  ID_CMYK_SOURCE_MODE = 6007,
  ID_CMYK_LINK_MODE = 6008,
  ID_CMYK_SOURCE = 6009,
  ID_CMYK_METHOD = 6010,
  ID_RGB_SOURCE_MODE = 6011,
  ID_RGB_LINK_MODE = 6012,
  ID_RGB_SOURCE = 6013,
  ID_RGB_INTENT = 6014,
  ID_SPOT_MATCHING = 6015,
  ID_RGB_GRAY_LABEL = 6016,
  ID_RGB_GRAY = 6017,
  ID_CMYK_GRAY_LABEL = 6018,
  ID_CMYK_GRAY = 6019,
  ID_BLACK_TEXT = 6020,
  ID_BLACK_OVERPRINT = 6021,
  ID_OUTPUT_PROFILE = 6022,
  ID_HELP_KEY = 6023,
  ID_HELP_KEY_ALT = 6024,
  ID_DEFAULTS_BUTTON = 6025,
  ID_EXPERT_BUTTON = 6026,
  ID_APPLY_BUTTON = 6027,
  ID_RESET_BUTTON = 6028,
  ID_EDIT_DIALOG = 6029,
  ID_EDIT_CMYK_SOURCE_MODE = 6030,
  ID_EDIT_CMYK_LINK_MODE = 6031,
  ID_EDIT_CMYK_SOURCE = 6032,
  ID_EDIT_CMYK_EMBEDDED = 6033,
  ID_EDIT_METHOD = 6034,
  ID_EDIT_PAPER_SIM = 6035,
  ID_EDIT_OUTPUT_INTENT = 6036,
  ID_EDIT_RGB_SOURCE_MODE = 6037,
  ID_EDIT_RGB_LINK_MODE = 6038,
  ID_EDIT_RGB_SOURCE = 6039,
  ID_EDIT_RGB_EMBEDDED = 6040,
  ID_EDIT_INTENT = 6041,
  ID_EDIT_SEPARATE = 6042,
  ID_EDIT_SPOT = 6043,
  ID_EDIT_RGB_GRAY_LABEL = 6044,
  ID_EDIT_RGB_GRAY = 6045,
  ID_EDIT_CMYK_GRAY_LABEL = 6046,
  ID_EDIT_CMYK_GRAY = 6047,
  ID_EDIT_BLACK_TEXT_LABEL = 6048,
  ID_EDIT_BLACK_TEXT = 6049,
  ID_EDIT_OVERPRINT_LABEL = 6050,
  ID_EDIT_OVERPRINT = 6051,
  ID_EDIT_OUTPUT = 6052,
  ID_EDIT_MEDIA_PROFILES = 6053,
  ID_EDIT_DEFAULTS = 6054,
  ID_CONNECTOR_AREA = 6057,
  ID_EDIT_BLACK_POINT = 6058,
};

// The translated text.
inline String Tr(const char* text) { return String(wxGetTranslation(text)); }

// Each line of the text wrapped to the width in the window's font (the
// widget library's WrapTextWithDC); a width of 0 or less leaves it.
wxString WrapLinesToWidth(const wxWindow& window, const wxString& text, int width);
// The text wrapped to the width and, when that breaks it after its first
// character, cut to its first line ending in "...".
wxString WrapToOneLine(const wxWindow& window, const wxString& text, int width);

// Sends OPTION_HOVER_EVENT from the window with the id at once.
void SendOptionHover(wxWindow* from, int id);

// A toolkit control that reports the pointer: two notifications with its id
// on entering, one per other mouse event, one with -1 on leaving.
template <class Base>
class OptionHoverT : public Base {
 public:
  OptionHoverT(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0)
      : Base(parent, id, label, pos, size, style) {
    this->Bind(wxEVT_ENTER_WINDOW, &OptionHoverT::OnHover, this);
    this->Bind(wxEVT_LEAVE_WINDOW, &OptionHoverT::OnLeave, this);
    for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                      wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,
                      wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION,
                      wxEVT_ENTER_WINDOW, wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY})
      this->Bind(type, &OptionHoverT::OnHover, this);
  }

 private:
  void OnHover(wxMouseEvent& event) {
    SendOptionHover(this, event.GetId());
    event.Skip();
  }
  void OnLeave(wxMouseEvent&) { SendOptionHover(this, -1); }
};

class AEStaticText : public OptionHoverT<wxStaticText> {
 public:
  using OptionHoverT<wxStaticText>::OptionHoverT;
};
class AECheckBox : public OptionHoverT<wxCheckBox> {
 public:
  using OptionHoverT<wxCheckBox>::OptionHoverT;
};
class AERadioButton : public OptionHoverT<wxRadioButton> {
 public:
  using OptionHoverT<wxRadioButton>::OptionHoverT;
};
