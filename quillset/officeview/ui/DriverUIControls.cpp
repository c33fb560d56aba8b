#include "quillset/officeview/ui/DriverUIControls.h"

#include "quillset/officeview/ui/OfficeBitmaps.h"

DriverUIStaticLine::DriverUIStaticLine(wxWindow* parent, bool vertical)
    : OfficeTextPanel(parent, wxID_ANY, wxDefaultPosition, vertical ? wxSize(1, -1) : wxSize(-1, 1),
              wxBORDER_NONE, "panel") {
  SetBackgroundColour(wxColour(192, 192, 192));
  SetMinSize(vertical ? wxSize(1, -1) : wxSize(-1, 1));
}

wxButton* CreateImageButton(wxWindow* parent, const OfficeDriverResourceManager& resources, const String& baseName) {
  const wxBitmap normal = officeui::GetScaledBitmap(resources, baseName + L".png", parent);
  const wxBitmap hover = officeui::GetScaledBitmap(resources, baseName + L"_over.png", parent);
  const wxBitmap disabled = officeui::GetScaledBitmap(resources, baseName + L"_disabled.png", parent);
  const wxBitmap pressed = officeui::GetScaledBitmap(resources, baseName + L"_pressed.png", parent);
  const wxSize size = normal.IsOk() ? normal.GetSize() : wxSize(0, 0);
  auto* button = new wxButton(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, size,
                              wxBORDER_NONE | wxTRANSPARENT_WINDOW, wxDefaultValidator,
                              "button");
  // The base name names the button for assistive tools; no text is shown.
  button->SetHelpText(baseName);
  button->SetBitmap(normal, wxLEFT);
  button->SetBitmapCurrent(hover);
  button->SetBitmapDisabled(disabled);
  button->SetBitmapPressed(pressed);
  button->SetBackgroundColour(parent->GetBackgroundColour());
  return button;
}
