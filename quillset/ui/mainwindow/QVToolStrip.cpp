#include "quillset/ui/mainwindow/QVToolStrip.h"

#include <wx/button.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/ui/mainwindow/ZQTabMenuButton.h"
#include "quillset/uibase/controls/ReaderName.h"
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
  // For a screen reader the strip is a row of tabs, the selected one said so.
  qvui::SetReaderRole(this, qvui::ReaderRole::PageTabList);
  m_tipTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowTip(); });
  Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == this) {
      m_tipTimer.Stop();
      if (m_tipWindow) m_tipWindow->Destroy();
      m_tipWindow = nullptr;
    }
    event.Skip();
  });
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
  // The toolkit would show the tip below the tool, over the next one, where
  // a quick click lands on it: the strip shows its own beside itself.
  button->UnsetToolTip();
  const int index = static_cast<int>(m_entries.size());
  button->Bind(wxEVT_ENTER_WINDOW, [this, index](wxMouseEvent& event) {
    if (m_tipTool != index) HideTip();
    m_tipTool = index;
    m_tipTimer.StartOnce(500);
    event.Skip();
  });
  button->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    HideTip();
    event.Skip();
  });
  button->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    HideTip();
    event.Skip();
  });
  m_tips.push_back(title);
  qvui::ReaderState state;
  state.selectable = true;
  qvui::SetReaderState(button, state);
  qvui::SetReaderRole(button, qvui::ReaderRole::PageTab);
  qvui::SetReaderDescription(button, title);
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
    qvui::ReaderState state;
    state.selectable = true;
    state.selected = selected;
    qvui::SetReaderState(entry->GetButton(), state);
  }
  // The toolkit's Tab chain is made again from who takes the keyboard focus.
  if (GetToolCount() > 1) m_entries[0]->MoveBeforeInTabOrder(m_entries[1]);
}

void QVToolStrip::SetTip(int index, const wxString& text) {
  if (index < 0 || index >= GetToolCount()) return;
  m_tips[static_cast<size_t>(index)] = text;
  qvui::SetReaderDescription(GetTool(index), text);
}

wxString QVToolStrip::GetTip(int index) const {
  return index >= 0 && index < GetToolCount() ? m_tips[static_cast<size_t>(index)] : wxString();
}

void QVToolStrip::ShowTip() {
  wxButton* tool = GetTool(m_tipTool);
  if (!tool || !tool->IsShownOnScreen() || !tool->GetScreenRect().Contains(wxGetMousePosition())) return;
  if (!m_tipWindow) {
    m_tipWindow = new wxPopupWindow(this, wxBORDER_SIMPLE);
    m_tipWindow->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    m_tipText = new wxStaticText(m_tipWindow, wxID_ANY, wxString());
    m_tipText->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tipText, 0, wxALL, FromDIP(4));
    m_tipWindow->SetSizer(sizer);
  }
  m_tipText->SetLabel(GetTip(m_tipTool));
  m_tipWindow->Fit();
  // Right of the strip, level with the tool.
  const wxRect strip = GetScreenRect();
  const wxRect at = tool->GetScreenRect();
  const wxSize size = m_tipWindow->GetSize();
  m_tipWindow->Move(strip.GetRight() + FromDIP(4), at.y + (at.height - size.y) / 2);
  m_tipWindow->Show();
}

void QVToolStrip::HideTip() {
  m_tipTimer.Stop();
  m_tipTool = -1;
  if (m_tipWindow && m_tipWindow->IsShown()) m_tipWindow->Hide();
}

void QVToolStrip::OnToolKey(wxKeyEvent& event) {
  HideTip();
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
