#include "quillset/ui/mainwindow/PanelHeader.h"

#include <map>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/dllapi1_1/Translate.h"

namespace {

std::map<String, bool>& KeptStates() {
  static std::map<String, bool> states;
  return states;
}

wxString ArrowFor(bool expanded) { return expanded ? wxString::FromUTF8("\xE2\x96\xBE") : wxString::FromUTF8("\xE2\x96\xB8"); }

}  // namespace

QVExpandButton::QVExpandButton(wxWindow* parent, bool expanded)
    : wxButton(parent, wxID_ANY, ArrowFor(expanded), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT | wxBORDER_NONE),
      m_expanded(expanded) {}

void QVExpandButton::SetExpanded(bool expanded) {
  m_expanded = expanded;
  SetLabel(ArrowFor(expanded));
}

long QVExpandButton::AutlQuery(unsigned message, unsigned long wParam, long, void* buffer, std::size_t bytes) {
  if (message == autl::MessageId())
    return wParam == autl::kQueryClassName ? autl::AnswerClassName("ExpandButton", buffer, bytes) : 0;
  if (message == autl::kBmGetCheck) return m_expanded ? 1 : 0;
  return 0;
}

QVPanelHeader::QVPanelHeader(wxWindow* parent, const String& title, wxWindow* body, const String& stateKey)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      m_button(new QVExpandButton(this, IsKeptExpanded(stateKey))),
      m_body(body),
      m_stateKey(stateKey) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  auto* text = new wxStaticText(this, wxID_ANY, Translate(title));
  text->SetFont(text->GetFont().Bold());
  sizer->Add(text, 1, wxALIGN_CENTER_VERTICAL);
  SetSizer(sizer);
  m_button->SetToolTip(Translate(title));
  m_button->Bind(wxEVT_BUTTON, &QVPanelHeader::OnToggle, this);
  if (m_body) m_body->Show(m_button->IsExpanded());
}

bool QVPanelHeader::IsKeptExpanded(const String& stateKey) {
  auto it = KeptStates().find(stateKey);
  return it == KeptStates().end() || it->second;
}

void QVPanelHeader::SetExpanded(bool expanded) {
  m_button->SetExpanded(expanded);
  KeptStates()[m_stateKey] = expanded;
  if (m_body) m_body->Show(expanded);
  for (wxWindow* w = GetParent(); w; w = w->GetParent()) {
    w->Layout();
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
      scrolled->FitInside();
      break;
    }
  }
}

void QVPanelHeader::OnToggle(wxCommandEvent&) { SetExpanded(!m_button->IsExpanded()); }
