#include "quillset/ui/controls/QVUICustomRadios.h"

#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uitext/Translate.h"

QVUICustomRadios::QVUICustomRadios(int instance, wxWindow* parent, const wxArrayString& texts, const wxSize& spacing,
                                   const String& key, const String& label, long style)
    : m_texts(texts) {
  CreateWithLabel(instance, parent, key, label, style | qvui::kStyleNoLabel);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  int widest = 0, height = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* b = MakeKept<wxRadioButton>(this, wxID_ANY, MnemonicsEscaped(texts[i]), wxDefaultPosition, wxDefaultSize,
                                i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    m_buttons.push_back(b);
    sizer->AddSpacer(spacing.y / 2);
    sizer->Add(b, 0, wxLEFT, spacing.x / 2);
    sizer->AddSpacer(spacing.y / 2);
    const wxSize best = b->GetBestSize();
    if (best.x > widest) {
      widest = best.x;
      height = best.y;
    }
  }
  sizer->Add(widest + spacing.x, 0);
  m_cell = wxSize(spacing.x + widest - 1, height + spacing.y);
  m_mainSizer->Add(sizer, 0, 0, 0);
  SetItemCount(int(m_buttons.size()));
  if (!m_buttons.empty()) SetInner(m_buttons.front());
  Bind(wxEVT_PAINT, &QVUICustomRadios::OnPaint, this);
}

void QVUICustomRadios::SetValueText(const wxString& text) {
  const int at = m_texts.Index(text);
  SelectIndex(at == wxNOT_FOUND ? -1 : at);
}

void QVUICustomRadios::GetValueText(wxString& out) {
  const int index = GetSelectedIndex();
  out = index < 0 ? wxString() : m_texts[std::size_t(index)];
}

void QVUICustomRadios::SelectIndex(int index) {
  // A native group always keeps one button on: "none" is this control's own.
  m_checked = index >= 0 && std::size_t(index) < m_buttons.size() ? index : -1;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetValue(int(i) == m_checked);
  Refresh();
}

int QVUICustomRadios::GetSelectedIndex() { return m_checked; }

void QVUICustomRadios::OnRadioButton(wxCommandEvent& event) {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i] == event.GetEventObject()) m_checked = int(i);
  Refresh();
  event.Skip();
}

bool QVUICustomRadios::EnableButton(int index, bool enable) {
  if (index < 0 || std::size_t(index) >= m_buttons.size()) return false;
  return m_buttons[std::size_t(index)]->Enable(enable);
}

void QVUICustomRadios::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const int W = m_cell.x, H = m_cell.y;
  const int checked = GetSelectedIndex();
  const wxSize client = GetClientSize();
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
  int s = 0;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (int(i) != checked) dc.DrawLine(W, s, W, s + H - 1);
    dc.DrawLine(W, s + H - 1, 0, s + H - 1);
    s += H;
  }
  dc.DrawLine(W, s, W, s + client.y);
}
