/*
 * Fills the tools tab with application tiles and opens an application's address when its button is
 * pressed. The constructor stacks the tiles, the first one only if the server enables it, and
 * binds one handler for their buttons. On a click the button's id alone tells the applications
 * apart: LaunchAddress combines it with the server's key, and OnLaunch passes the result on.
 */
#include "quillset/ui/mainwindow/ToolsControls.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/images/QVSkins.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/ToolsButtonPanel.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/SummaryRules.h"
#include "quillset/uibase/controls/TextFitWindow.h"
#include "quillset/uibase/controls/TextFitting.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// The application's picture from the skin folder at 0.6 of its size, made
// at the window's content scale so that it stays sharp.
wxBitmap ScaledIcon(const String& libraryFolder, const wchar_t* fileName, double scale) {
  const wxBitmap bitmap = LoadSkinBitmap(libraryFolder, fileName, scale);
  // An invalid bitmap is returned if the picture cannot be loaded or a side would shrink to
  // nothing.
  if (!bitmap.IsOk()) return wxBitmap();
  const wxSize logical = bitmap.GetDIPSize();
  const int w = qvmain::ScaledIconSide(logical.x), h = qvmain::ScaledIconSide(logical.y);
  if (w <= 0 || h <= 0) return wxBitmap();
  // A scale outside the range above 1 up to 8 counts as 1. At scale 1.5 a side of 60 becomes 90
  // pixels, and the factor given to the bitmap makes it 60 logical pixels again.
  const double s = scale > 1 && scale <= 8 ? scale : 1.0;
  const wxImage image = bitmap.ConvertToImage().Scale(std::max(1, int(std::lround(w * s))),
                                                      std::max(1, int(std::lround(h * s))), wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image, -1, s);
}

}  // namespace

QVToolsControls::QVToolsControls(int session, wxWindow* parent, const String& libraryFolder)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), m_session(session) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  QVUISession* s = GetUISession(session);
  QVServer* server = s ? s->GetServer() : nullptr;
  const WindowFontMeasurer measurer(*this);
  // The text is translated before it is wrapped, since the line breaks depend on the words
  // actually shown.
  auto wrap = [&measurer](const wchar_t* text) { return WrapTextWithDC(Translate(text), measurer, 350, String()); };
  // Without a server this tile is left out, while the next one is added in any case.
  if (server && server->IsMarkhueAppEnabled())
    AddAppTile(ScaledIcon(libraryFolder, L"Markhue-AppIcon.png", GetContentScaleFactor()), wxGetTranslation("Markhue"),
               wrap(L"Tolva Markhue makes it easy to print accurate brand colors from Microsoft Office applications."),
               kIdMarkhueLaunch, Translate(L"Launch"), sizer);
  AddAppTile(ScaledIcon(libraryFolder, L"TolvaNetpanel-AppIcon.png", GetContentScaleFactor()),
             wxGetTranslation("Netpanel"), wrap(L"Tolva Netpanel offers access to additional Tolva applications"),
             kIdNetpanelLaunch, Translate(L"Launch"), sizer);
  SetSizer(sizer);
  Fit();
  // One binding covers the whole id range, both ends included, so kIdMarkhueLaunch must be the
  // lower id. The clicks arrive here because button events travel up from the tile to this panel.
  Bind(wxEVT_BUTTON, &QVToolsControls::OnLaunch, this, kIdMarkhueLaunch, kIdNetpanelLaunch);
}

void QVToolsControls::AddAppTile(const wxBitmap& bitmap, const wxString& title, const wxString& description,
                                 int id, const wxString& label, wxSizer* sizer) {
  // The tile draws its picture, title and description; its button sits at
  // the right end, the tile at least 100 pixels high.
  auto* tile = new ToolsButtonPanel(this, wxID_ANY, bitmap, title, description, wxDefaultPosition, wxDefaultSize,
                                    "toolsButtonPanel");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // The sizer knows nothing of the text the tile paints itself. This spacer reserves its width, so
  // the button cannot be laid over it.
  row->Add(tile->GetTextRight(), FromDIP(100));
  row->AddStretchSpacer(1);
  row->Add(MakeKept<wxButton>(tile, id, label, wxDefaultPosition, wxSize(FromDIP(176), -1), 0, wxDefaultValidator, "button"),
           0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(18));
  tile->SetSizer(row);
  sizer->Add(tile, 0, wxEXPAND | wxALL, FromDIP(18));
}

// The server's key is read at the time of the click; without a server it is empty. Any id other
// than kIdMarkhueLaunch stands for the second application.
String QVToolsControls::LaunchAddress(int id) const {
  QVUISession* s = GetUISession(m_session);
  QVServer* server = s ? s->GetServer() : nullptr;
  return qvmain::ToolsAddress(server ? server->GetServerKey() : String(), id == kIdMarkhueLaunch);
}

void QVToolsControls::OnLaunch(wxCommandEvent& event) {
  // With an empty address the click does nothing.
  const String address = LaunchAddress(event.GetId());
  // Through the shell-free launcher, which checks the address once more.
  if (!address.empty()) qvmain::OpenHelpTarget(address, QVFrame::GetLibraryFolder());
}
