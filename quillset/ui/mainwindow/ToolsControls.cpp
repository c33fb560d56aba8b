#include "quillset/ui/mainwindow/ToolsControls.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/uitext/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/ToolsButtonPanel.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/SummaryRules.h"
#include "quillset/uibase/controls/TextFitWindow.h"
#include "quillset/uibase/controls/TextFitting.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

wxBitmap ScaledIcon(const String& path) {
  wxBitmap bitmap = QVResourceManager::LoadBitmap(path, wxDefaultSize, wxBITMAP_TYPE_PNG);
  if (!bitmap.IsOk()) return wxBitmap();
  const int w = qvmain::ScaledIconSide(bitmap.GetWidth()), h = qvmain::ScaledIconSide(bitmap.GetHeight());
  if (w <= 0 || h <= 0) return wxBitmap();
  return wxBitmap(bitmap.ConvertToImage().Scale(w, h, wxIMAGE_QUALITY_NORMAL));
}

}  // namespace

QVToolsControls::QVToolsControls(int session, wxWindow* parent, const String& skinFolder)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), m_session(session) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  QVUISession* s = GetUISession(session);
  QVServer* server = s ? s->GetServer() : nullptr;
  const WindowFontMeasurer measurer(*this);
  auto wrap = [&measurer](const wchar_t* text) { return WrapTextWithDC(Translate(text), measurer, 350, String()); };
  if (server && server->IsMarkhueAppEnabled())
    AddAppTile(ScaledIcon(wxFileName(skinFolder, L"Markhue-AppIcon.png").GetFullPath()), wxGetTranslation("Markhue"),
               wrap(L"Tolva Markhue makes it easy to print accurate brand colors from Microsoft Office applications."),
               kIdMarkhueLaunch, Translate(L"Launch"), sizer);
  AddAppTile(ScaledIcon(wxFileName(skinFolder, L"TolvaNetpanel-AppIcon.png").GetFullPath()),
             wxGetTranslation("Netpanel"), wrap(L"Tolva Netpanel offers access to additional Tolva applications"),
             kIdNetpanelLaunch, Translate(L"Launch"), sizer);
  SetSizer(sizer);
  Fit();
  Bind(wxEVT_BUTTON, &QVToolsControls::OnLaunch, this, kIdMarkhueLaunch, kIdNetpanelLaunch);
}

void QVToolsControls::AddAppTile(const wxBitmap& bitmap, const wxString& title, const wxString& description,
                                 int id, const wxString& label, wxSizer* sizer) {
  // The tile draws its picture, title and description; its button sits at
  // the right end, the tile at least 100 pixels high.
  auto* tile = new ToolsButtonPanel(this, wxID_ANY, bitmap, title, description, wxDefaultPosition, wxDefaultSize,
                                    "toolsButtonPanel");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(tile->GetTextRight(), FromDIP(100));
  row->AddStretchSpacer(1);
  row->Add(MakeKept<wxButton>(tile, id, label, wxDefaultPosition, wxSize(FromDIP(176), -1), 0, wxDefaultValidator, "button"),
           0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(18));
  tile->SetSizer(row);
  sizer->Add(tile, 0, wxEXPAND | wxALL, FromDIP(18));
}

String QVToolsControls::LaunchAddress(int id) const {
  QVUISession* s = GetUISession(m_session);
  QVServer* server = s ? s->GetServer() : nullptr;
  return qvmain::ToolsAddress(server ? server->GetServerKey() : String(), id == kIdMarkhueLaunch);
}

void QVToolsControls::OnLaunch(wxCommandEvent& event) {
  const String address = LaunchAddress(event.GetId());
  // Through the shell-free launcher, which checks the address once more.
  if (!address.empty()) qvmain::OpenHelpTarget(address, QVFrame::GetLibraryFolder());
}
