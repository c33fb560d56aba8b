// The colour setup view's window ids, its two notification types and the
// labels, check boxes and radio buttons that report the pointer over them.
#pragma once

#include <wx/checkbox.h>
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "framework/String.h"
#include "tintkit/coreui/ColorSetupIds.h"

// Sent up the window chain when the pointer enters a tile (its id) or a
// connector strip (ID_CONNECTOR_AREA).
wxDECLARE_EVENT(COLOR_FLOW_HOVER_EVENT, wxCommandEvent);
// Sent up the window chain while the pointer is over one of the view's own
// controls (its id) and when it leaves one (-1).
wxDECLARE_EVENT(OPTION_HOVER_EVENT, wxCommandEvent);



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
