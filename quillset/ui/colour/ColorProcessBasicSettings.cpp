#include "quillset/ui/colour/ColorProcessBasicSettings.h"

#include <new>

#include <wx/intl.h>
#include <wx/sizer.h>

#include "framework/Seam.h"

namespace {

qv::Seam<ColourSetupViewMaker>& ViewMaker() {
  static qv::Seam<ColourSetupViewMaker> maker;
  return maker;
}

const wxSize kDialogSize(900, 650);

// Routes the dialog's close request to the view; a cancelled save question
// keeps the dialog open.
class CMEventHandler : public wxEvtHandler {
 public:
  explicit CMEventHandler(ColourSetupView* view) : m_view(view) {
    Bind(wxEVT_CLOSE_WINDOW, &CMEventHandler::OnClose, this);
  }

 private:
  void OnClose(wxCloseEvent& event) {
    if (m_view && !m_view->OnCloseRequest() && event.CanVeto()) {
      event.Veto();
      return;
    }
    event.Skip();
  }
  ColourSetupView* m_view;
};

}  // namespace

void SetColourSetupViewMaker(ColourSetupViewMaker maker) { ViewMaker().Set(std::move(maker)); }

ColorProcessBasicSettings::ColorProcessBasicSettings(wxWindow* parent, ITintkit2* kit)
    : CUDialog(parent, wxID_ANY, wxGetTranslation("Color Management"), wxDefaultPosition, kDialogSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_view(ViewMaker() && kit ? ViewMaker()(this, kit, true) : nullptr),
      m_closeHandler(new CMEventHandler(m_view)) {
  // The view's own OK and Cancel buttons: Enter and Escape press them.
  SetAffirmativeId(wxID_OK);
  SetEscapeId(wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (m_view) {
    m_view->GetWindow()->SetSize(kDialogSize);
    sizer->Add(m_view->GetWindow(), 1, wxEXPAND);
  }
  SetMaxSize(kDialogSize);
  SetMinSize(kDialogSize);
  SetSizer(sizer);
  SetSize(kDialogSize);
  Centre(wxBOTH);
  PushEventHandler(m_closeHandler);
}

// The pushed handler leaves the chain with the dialog.
ColorProcessBasicSettings::~ColorProcessBasicSettings() { PopEventHandler(true); }

bool CreateColorProcessBasicSettings(wxWindow* parent, ITintkit2* kit, ColorProcessBasicSettings** out) {
  if (!out) return false;
  *out = nullptr;
  auto* dialog = new (std::nothrow) ColorProcessBasicSettings(parent, kit);
  if (!dialog) return false;
  if (!dialog->GetView()) {
    delete dialog;
    return false;
  }
  *out = dialog;
  return true;
}

void DestroyColorProcessBasicSettings(ColorProcessBasicSettings** dialog) {
  if (!dialog || !*dialog) return;
  (*dialog)->Destroy();
  *dialog = nullptr;
}

void* StartColorExpertView(wxWindow* mainWindow, ITintkit2* kit) {
  if (!ViewMaker() || !kit) return nullptr;
  auto* token = new (std::nothrow) unsigned char(0);
  if (!token) return nullptr;
  // The editor has run and handed its settings to the object when the maker
  // returns; the view holds the object's pointer, so it goes first.
  if (ColourSetupView* view = ViewMaker()(mainWindow, kit, false)) delete view->GetWindow();
  return token;
}

void ReleaseColorExpertToken(void** token) {
  if (!token || !*token) return;
  delete static_cast<unsigned char*>(*token);
  *token = nullptr;
}
