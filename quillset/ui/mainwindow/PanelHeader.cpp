/*
 * Provides foldable panel titles and the painted title strip of a group. A header built with a
 * body shows and hides it and keeps the fold state under a key; one built from a look has no body
 * and hands the click to its parent as a left-button release. The group strip paints its title
 * itself and holds real buttons in a sizer beside it.
 */
#include "quillset/ui/mainwindow/PanelHeader.h"

#include <map>

#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/uitext/Translate.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// Lives as long as the process, so a header made again under the same key opens the way the last
// one was left.
std::map<String, bool>& KeptStates() {
  static std::map<String, bool> states;
  return states;
}

wxString ArrowFor(bool expanded) { return expanded ? wxString::FromUTF8("\xE2\x96\xBE") : wxString::FromUTF8("\xE2\x96\xB8"); }

}  // namespace

namespace {

// A reader hears the fold's state: the arrow only shows it.
void TellFold(wxWindow* button, bool expanded) {
  qvui::ReaderState state;
  state.expandable = true;
  state.expanded = expanded;
  qvui::SetReaderState(button, state);
}

}  // namespace

QVExpandButton::QVExpandButton(wxWindow* parent, bool expanded) : m_expanded(expanded) {
  Create(parent, wxID_ANY, ArrowFor(expanded), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT | wxBORDER_NONE);
  TellFold(this, expanded);
}

// Changes only the button's flag, arrow and reader state; the body, the kept state and the layout
// are up to QVPanelHeader::SetExpanded.
void QVExpandButton::SetExpanded(bool expanded) {
  m_expanded = expanded;
  SetLabel(ArrowFor(expanded));
  TellFold(this, expanded);
}

long QVExpandButton::AutlQuery(unsigned message, unsigned long wParam, long, void* buffer, std::size_t bytes) {
  if (message == autl::MessageId())
    return wParam == autl::kQueryClassName ? autl::AnswerClassName("ExpandButton", buffer, bytes) : 0;
  // Answers like a check box: 1 when expanded, 0 when folded.
  if (message == autl::kBmGetCheck) return m_expanded ? 1 : 0;
  return 0;
}

QVPanelHeader::QVPanelHeader(wxWindow* parent, const String& title, wxWindow* body, const String& stateKey)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      m_button(new QVExpandButton(this, IsKeptExpanded(stateKey))),
      m_body(body),
      m_stateKey(stateKey),
      m_title(title) {
  Init(wxNullFont, wxNullColour);
  // Shown or hidden directly, not through SetExpanded, so construction neither writes a kept state
  // nor lays out the ancestors.
  if (m_body) m_body->Show(m_button->IsExpanded());
}

QVPanelHeader::QVPanelHeader(wxWindow* parent, const SubHeaderLook& look)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      m_button(new QVExpandButton(this, look.expand)),
      m_body(nullptr),
      m_title(look.title) {
  if (look.button.IsOk()) m_button->SetForegroundColour(look.button);
  Init(look.font, look.text);
}

void QVPanelHeader::Init(const wxFont& font, const wxColour& colour) {
  SetLabel(Translate(m_title));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  wxStaticText* text = NewStaticText(this, wxID_ANY, Translate(m_title), 0, wxStaticTextNameStr, [&](wxStaticText& t) {
    // An invalid font, as the constructor with a body passes, means the default font in bold; an
    // invalid colour leaves the default one.
    t.SetFont(font.IsOk() ? font : t.GetFont().Bold());
    if (colour.IsOk()) t.SetForegroundColour(colour);
  });
  sizer->Add(text, 1, wxALIGN_CENTER_VERTICAL);
  SetSizer(sizer);
  m_button->SetToolTip(Translate(m_title));
  // Named by the fold's title, not by its arrow.
  qvui::SetReaderName(m_button, Translate(m_title));
  m_button->Bind(wxEVT_BUTTON, &QVPanelHeader::OnToggle, this);
}

bool QVPanelHeader::IsKeptExpanded(const String& stateKey) {
  auto it = KeptStates().find(stateKey);
  // A key not stored yet counts as expanded. So does an empty key, which SetExpanded never stores.
  return it == KeptStates().end() || it->second;
}

void QVPanelHeader::SetExpanded(bool expanded) {
  m_button->SetExpanded(expanded);
  if (!m_stateKey.empty()) KeptStates()[m_stateKey] = expanded;
  if (m_body) m_body->Show(expanded);
  // The body's change of height moves what surrounds it, so each ancestor is laid out from the
  // inside out. The walk ends at the first scrolled window, where FitInside adapts the scrolling
  // range to the new content.
  for (wxWindow* w = GetParent(); w; w = w->GetParent()) {
    w->Layout();
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
      scrolled->FitInside();
      break;
    }
  }
}

void QVPanelHeader::OnToggle(wxCommandEvent&) {
  if (m_body) {
    SetExpanded(!m_button->IsExpanded());
    return;
  }
  // Without a body the owner decides what the click means.
  wxMouseEvent up(wxEVT_LEFT_UP);
  // The event carries the header and its id, not the button's, so the parent can tell which header
  // was clicked. The arrow stays as it is until the owner calls SetExpanded.
  up.SetEventObject(this);
  up.SetId(GetId());
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(up);
  Refresh();
}

// ---- QVGroupPanelHeader -------------------------------------------------------
QVGroupPanelHeader::QVGroupPanelHeader(wxWindow* parent, const String& title, const wxBitmap& background)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_title(title),
      m_background(background),
      m_font(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Bold()) {
  // The buffered paint DC needs this style; OnPaint then has to fill the whole background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetLabel(title);
  const wxSize picture = m_background.IsOk() ? m_background.GetSize() : wxSize(20, 24);
  // Tall enough for the title in its font.
  wxClientDC dc(this);
  dc.SetFont(m_font);
  // An empty title is measured by sample letters so that the strip keeps the height of a line.
  const int text = dc.GetTextExtent(title.empty() ? String(L"Ag") : title).GetHeight();
  // At 100% scaling without a picture, a text height of 16 gives max(24, 16 + 10) = 26.
  SetMinSize(wxSize(FromDIP(picture.x), std::max(FromDIP(picture.y), text + FromDIP(10))));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  // The title is painted; the spacer keeps the buttons clear of it.
  sizer->Add(GetTextOffset() + dc.GetTextExtent(title).GetWidth() + FromDIP(12), 0, 1);
  SetSizer(sizer);
  // Only its buttons take the focus: the strip itself shows none.
  m_container.DisableSelfFocus();
  Bind(wxEVT_PAINT, &QVGroupPanelHeader::OnPaint, this);
}

wxButton* QVGroupPanelHeader::AddButton(int id, const String& label) {
  wxButton* button = MakeKept<wxButton>(this, id, label, wxDefaultPosition, wxDefaultSize, 0L, wxDefaultValidator,
                                        wxString("button"));
  GetSizer()->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, FromDIP(3));
  // The strip grows to hold its buttons whole.
  const wxSize min = GetMinSize();
  // The 6 is the 3 above and below the button: at 100% scaling a button 26 high raises a strip of
  // 24 to 32, while one of 18 or less leaves it alone.
  SetMinSize(wxSize(min.x, std::max(min.y, button->GetBestSize().y + FromDIP(6))));
  return button;
}

void QVGroupPanelHeader::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  // An image cannot be scaled to a width of zero. The text colour below repeats this test, so
  // black is used only where the picture was drawn.
  if (m_background.IsOk() && size.x > 0) {
    wxImage image = m_background.ConvertToImage();
    dc.DrawBitmap(wxBitmap(image.Scale(size.x, size.y)), 0, 0, true);
    dc.SetPen(wxPen(wxColour(240, 240, 240), 1));
    dc.DrawLine(0, 0, size.x, 0);
  }
  dc.SetFont(m_font);
  // Black on the light title picture; without it, what reads on the window.
  dc.SetTextForeground(m_background.IsOk() && size.x > 0 ? *wxBLACK : qvpaint::ThemeTextOn(GetBackgroundColour()));
  const wxSize text = dc.GetTextExtent(m_title);
  dc.DrawText(m_title, GetTextOffset(), (size.y - text.y) / 2);
}
