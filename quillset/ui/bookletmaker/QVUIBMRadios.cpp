/*
 * Lays out, paints and describes to screen readers a vertical list of wizard steps. The
 * constructor measures the titles to fix the minimum size and starts every step as to come;
 * SetCurrentStep then rewrites m_states, which painting, GetCurrentStep and the reader's row state
 * all read. m_states runs parallel to m_steps, and its values double as indexes into m_icons.
 */
#include "quillset/ui/bookletmaker/QVUIBMRadios.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/paint/ThemeColours.h"

QVUIBMRadios::QVUIBMRadios(int instance, wxWindow* parent, const std::vector<String>& steps) : m_steps(steps) {
  QVUISession* session = GetUISession(instance);
  CreatePlain(instance, parent, NewBookletWindowId(session), String());
  SetName("stepList");
  // It shows where the wizard stands; the focus goes to the page's controls.
  m_container.DisableSelfFocus();
  Bind(wxEVT_PAINT, &QVUIBMRadios::OnPaint, this);
  BuildSteps();
  qvui::SetReaderName(this, Translate("Steps"), qvui::ReaderRole::List);
  qvui::SetReaderRows(this, this);
}

QVUIBMRadios::~QVUIBMRadios() { qvui::SetReaderRows(this, nullptr); }

qvui::ReaderState QVUIBMRadios::ReaderRowState(int row) const {
  qvui::ReaderState state;
  state.selectable = true;
  // The sign test comes before the cast, because a negative row would turn into a huge unsigned
  // index. A row outside the list reads as not selected.
  state.selected = row >= 0 && std::size_t(row) < m_states.size() && m_states[std::size_t(row)] == kCurrent;
  return state;
}

wxRect QVUIBMRadios::ReaderRowRect(int row) const {
  // The rows as DrawSteps places them.
  const int step = GetCharHeightForWindow(this) + 6;
  // With a character height of 16 the row step is 22, so row 2 covers y 44 to 65 before clipping.
  // A row wholly outside the client area gives an empty rectangle.
  wxRect r(0, row * step, GetClientSize().x, step);
  r.Intersect(wxRect(GetClientSize()));
  return r.IsEmpty() ? wxRect() : wxRect(ClientToScreen(r.GetPosition()), r.GetSize());
}

void QVUIBMRadios::BuildSteps() {
  // The base's sizer is replaced (and deleted).
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_mainSizer = sizer;
  SetSizer(sizer, true);
  wxFont bold = GetFont();
  // Titles are measured in bold because any step can become the current one, which DrawSteps draws
  // in bold.
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  wxBitmap probe(1, 1);
  wxMemoryDC dc(probe);
  dc.SetFont(bold);
  m_icons.clear();
  // Bitmap i stands for state value i; DrawSteps relies on this order.
  for (int i = 0; i < 3; ++i) {
    // Its table size in window pixels, drawn at the window's content scale.
    m_icons.push_back(QVBuiltinImages::BitmapForWindow(QVBuiltinImages::GetPngBundle(i), this));
  }
  const int iconWidth = m_icons[0].IsOk() ? int(m_icons[0].GetLogicalWidth()) : 0;
  const int iconHeight = m_icons[0].IsOk() ? int(m_icons[0].GetLogicalHeight()) : 0;
  const int row = std::max(dc.GetCharHeight(), iconHeight) + 6;
  m_states.clear();
  for (const String& text : m_steps) {
    const wxSize extent = dc.GetTextExtent(text);
    // The 24 covers the text's offset of 12 past the icon width in DrawSteps and leaves 12 free on
    // the right.
    sizer->Add(extent.x + iconWidth + 24, row);
    m_states.push_back(kToCome);
  }
  dc.SelectObject(wxNullBitmap);
  sizer->SetSizeHints(this);
}

void QVUIBMRadios::SetCurrentStep(int index) {
  const int count = static_cast<int>(m_states.size());
  for (int i = 0; i < count; ++i) {
    // Of three steps, index 1 gives passed, current, to come; index 3 or -1 gives passed three
    // times, and GetCurrentStep then returns -1.
    if (index < 0 || index >= count)
      m_states[std::size_t(i)] = kPassed;
    else
      m_states[std::size_t(i)] = i < index ? kPassed : i == index ? kCurrent : kToCome;
  }
  qvui::ReaderRowsChanged(this);
}

int QVUIBMRadios::GetCurrentStep() const {
  for (std::size_t i = 0; i < m_states.size(); ++i)
    if (m_states[i] == kCurrent) return static_cast<int>(i);
  return -1;
}

void QVUIBMRadios::OnPaint(wxPaintEvent& event) {
  event.Skip();
  wxPaintDC dc(this);
  PrepareDC(dc);
  DrawSteps(dc);
}

void QVUIBMRadios::DrawSteps(wxDC& dc) {
  const wxFont normal = GetFont();
  wxFont bold = normal;
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  const int step = GetCharHeightForWindow(this) + 6;
  dc.SetTextForeground(qvpaint::TextColourOf(this));
  int y = 0;
  for (std::size_t i = 0; i < m_steps.size() && i < m_states.size(); ++i) {
    const wxBitmap& icon = m_icons[std::size_t(std::clamp(m_states[i], 0, 2))];
    int width = 0;
    if (icon.IsOk()) {
      // The icons carry their own transparency.
      dc.DrawBitmap(icon, 10, y, false);
      width = int(icon.GetLogicalWidth());
    }
    dc.SetFont(m_states[i] == kCurrent ? bold : normal);
    dc.DrawText(m_steps[i], width + 12, y);
    y += step;
  }
  dc.SetFont(normal);
}
