#include "quillset/ui/mainwindow/QVToolStrip.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "quillset/ui/mainwindow/ZQTabMenuButton.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const wxColour kStripColour(0x28, 0x2C, 0x37);
const wxColour kStripText(0xFF, 0xFF, 0xFF);
const wxColour kStripSelected(0x6C, 0xAD, 0xE5);

}  // namespace

QVToolStrip::QVToolStrip(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                     wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
  SetBackgroundColour(kStripColour);
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

wxButton* QVToolStrip::AddTool(const String& title, const std::vector<wxBitmap>& icons) {
  const wxBitmap first = icons.empty() ? wxNullBitmap : icons.front();
  auto* entry = new ZQTabMenuButton(this, wxID_ANY, first, wxSize(-1, FromDIP(30)), title, false);
  entry->SetBitmaps(icons);
  wxButton* button = entry->GetButton();
  // Room for the whole title beside the icon, whatever the theme's padding.
  const int width = button->GetBestSize().GetWidth() + 2 * FromDIP(10);
  entry->SetMinSize(wxSize(width, FromDIP(30)));
  entry->SetBackgroundColour(kStripColour);
  button->SetForegroundColour(kStripText);
  // The first tool is the strip's Tab stop until one is selected.
  entry->SetKeyboardStop(m_entries.empty() && m_selected < 0);
  button->Bind(wxEVT_KEY_DOWN, &QVToolStrip::OnToolKey, this);
  GetSizer()->Add(entry, 0, wxEXPAND | wxALL, FromDIP(1));
  m_entries.push_back(entry);
  return button;
}

int QVToolStrip::GetToolIndex(wxWindow* window) const {
  for (size_t i = 0; window && i < m_entries.size(); ++i)
    if (m_entries[i] == window || m_entries[i]->GetButton() == window) return static_cast<int>(i);
  return -1;
}

wxButton* QVToolStrip::GetTool(int index) const {
  ZQTabMenuButton* entry = GetEntry(index);
  return entry ? entry->GetButton() : nullptr;
}

ZQTabMenuButton* QVToolStrip::GetEntry(int index) const {
  return index >= 0 && index < GetToolCount() ? m_entries[static_cast<size_t>(index)] : nullptr;
}

void QVToolStrip::SetSelected(int index) {
  m_selected = index;
  const int stop = GetEntry(index) ? index : 0;
  for (int i = 0; i < GetToolCount(); ++i) {
    ZQTabMenuButton* entry = m_entries[static_cast<size_t>(i)];
    const bool selected = i == index;
    if (entry->m_selected != selected || entry->GetBackgroundColour() != (selected ? kStripSelected : kStripColour)) {
      entry->m_selected = selected;
      // The strip's white is too light to read on the selected entry's blue:
      // there its text is darkened as far as it must be.
      entry->GetButton()->SetForegroundColour(selected ? qvpaint::ReadableText(kStripText, kStripSelected)
                                                       : kStripText);
      entry->SetBackgroundColour(selected ? kStripSelected : kStripColour);
      // The selected entry shows its selected picture (kept when it has none).
      entry->SetNormalBitmap(entry->GetSlotBitmap(selected ? 2 : 0));
    }
    entry->SetKeyboardStop(i == stop);
  }
  // The toolkit's Tab chain is made again from who takes the keyboard focus.
  if (GetToolCount() > 1) m_entries[0]->MoveBeforeInTabOrder(m_entries[1]);
}

void QVToolStrip::OnToolKey(wxKeyEvent& event) {
  int step = 0;
  switch (event.GetKeyCode()) {
    case WXK_UP: case WXK_LEFT: case WXK_NUMPAD_UP: case WXK_NUMPAD_LEFT: step = -1; break;
    case WXK_DOWN: case WXK_RIGHT: case WXK_NUMPAD_DOWN: case WXK_NUMPAD_RIGHT: step = 1; break;
    default: event.Skip(); return;
  }
  const int from = GetToolIndex(dynamic_cast<wxWindow*>(event.GetEventObject()));
  wxButton* next = GetTool(from + step);
  if (from < 0 || !next) return;  // no tool past the ends
  next->SetFocus();
  wxCommandEvent click(wxEVT_BUTTON, next->GetId());
  click.SetEventObject(next);
  next->GetEventHandler()->ProcessEvent(click);
}
