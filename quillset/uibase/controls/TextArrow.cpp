#include "quillset/uibase/controls/TextArrow.h"

#include <algorithm>
#include <unordered_map>

#include <gtk/gtk.h>

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/ReaderName.h"

wxBEGIN_EVENT_TABLE(CNTextArrow, wxControl)
  EVT_KILL_FOCUS(CNTextArrow::OnFocusChange)
  EVT_SET_FOCUS(CNTextArrow::OnFocusChange)
  EVT_KEY_DOWN(CNTextArrow::OnKeyDown)
  EVT_MOTION(CNTextArrow::OnMouseMove)
  EVT_LEFT_DOWN(CNTextArrow::OnLeftDown)
  EVT_LEFT_DCLICK(CNTextArrow::OnLeftDown)
  EVT_LEFT_UP(CNTextArrow::OnLeftUp)
  EVT_LEAVE_WINDOW(CNTextArrow::OnMouseLeave)
  EVT_ERASE_BACKGROUND(CNTextArrow::OnEraseBackground)
  EVT_PAINT(CNTextArrow::OnPaint)
wxEND_EVENT_TABLE()

namespace {
// Room left of the label and between the label and the arrow.
constexpr int kLabelInset = 2;
constexpr long kBorders = wxBORDER_NONE | wxBORDER_STATIC | wxBORDER_RAISED | wxBORDER_SUNKEN | wxBORDER_THEME |
                          wxBORDER_SIMPLE;

// The labels' sizes, by font and text, as a face's device context measures
// them, for the process; a change of theme drops them.
std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual>& LabelSizes() {
  static std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> sizes;
  return sizes;
}

constexpr std::size_t kLabelSizeLimit = 4096;

// The arrows' pictures, by size, state, scale, background and theme.
std::unordered_map<wxString, wxBitmap, wxStringHash, wxStringEqual>& ArrowPictures() {
  static std::unordered_map<wxString, wxBitmap, wxStringHash, wxStringEqual> pictures;
  return pictures;
}

constexpr std::size_t kArrowPictureLimit = 64;

// What the theme's drawing of a button follows: its name, its dark variant
// and the button colours the toolkit reads from it.
wxString ThemeKey() {
  wxString key;
  if (GtkSettings* settings = gtk_settings_get_default()) {
    gchar* name = nullptr;
    gboolean dark = FALSE;
    g_object_get(settings, "gtk-theme-name", &name, "gtk-application-prefer-dark-theme", &dark, nullptr);
    key << (name ? wxString::FromUTF8(name) : wxString()) << (dark ? "/dark" : "");
    g_free(name);
  }
  key << '/' << wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE).GetRGBA() << '/'
      << wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT).GetRGBA();
  return key;
}
}

CNTextArrow::CNTextArrow(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  // Visual themes count as active here.
  if ((style & kBorders) == 0) style |= wxBORDER_THEME;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxControl::Create(parent, id, pos, size, style | wxWANTS_CHARS, wxDefaultValidator, "control");
  // A face that a click or a key opens, as a button does; the drop-down
  // lists that own one call it a combo box. It is read with what it shows.
  qvui::SetReaderValue(this, wxString());
  qvui::SetReaderRole(this, qvui::ReaderRole::PushButton);
  Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
    m_haveDefaults = false;
    LabelSizes().clear();
    ArrowPictures().clear();
    ForgetSharedDefaults();
    ForgetMeasuredTexts();
    event.Skip();
  });
}

CNTextArrow::~CNTextArrow() = default;

wxVisualAttributes CNTextArrow::GetDefaultAttributes() const {
  if (m_haveDefaults) return m_defaults;
  const wxVisualAttributes asked =
      SharedDefaults(this, "CNTextArrow", [this] { return wxControl::GetDefaultAttributes(); });
  // Kept only once the face sits in its window, where the theme's rules for
  // it apply.
  if (GetHandle() && wxGetTopLevelParent(const_cast<CNTextArrow*>(this))) {
    m_defaults = asked;
    m_haveDefaults = true;
  }
  return asked;
}

bool CNTextArrow::Reparent(wxWindowBase* parent) {
  m_haveDefaults = false;
  return wxControl::Reparent(parent);
}

int CNTextArrow::BorderWidth() const {
  switch (GetWindowStyleFlag() & kBorders) {
    case wxBORDER_NONE: return 0;
    case wxBORDER_STATIC:
    case wxBORDER_SIMPLE: return 1;
    case wxBORDER_SUNKEN:
    case wxBORDER_THEME: return 2;
    case wxBORDER_RAISED: return 3;
    default: wxFAIL_MSG("unknown border style"); return 0;
  }
}

void CNTextArrow::GetBorderRect(wxPoint& leftTop, wxPoint& rightBottom) const {
  const int b = BorderWidth();
  leftTop = wxPoint(b, b);
  rightBottom = wxPoint(b, b);
}

void CNTextArrow::GetArrowSize(wxSize& out) const {
  int w = wxSystemSettings::GetMetric(wxSYS_VSCROLL_ARROW_X, this);
  int h = wxSystemSettings::GetMetric(wxSYS_VSCROLL_ARROW_Y, this);
  // Some themes give no arrow metrics: use the scroll bar's width.
  if (w <= 0) w = std::max(16, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  if (h <= 0) h = w;
  out = wxSize(w, h);
}

wxRect CNTextArrow::GetArrowRect() const {
  wxSize arrow;
  GetArrowSize(arrow);
  return wxRect(GetSize().x - 2 * BorderWidth() - arrow.x, 0, arrow.x, arrow.y);
}

bool CNTextArrow::IsMouseOverArrow() const {
  return GetArrowRect().Contains(ScreenToClient(wxGetMousePosition()));
}

void CNTextArrow::SetPressed(bool pressed) {
  m_pressed = pressed;
  wxCommandEvent event(EVT_CNTEXTARROW_TOGGLED, 0);
  event.SetEventObject(this);
  event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  if (GetParent()) GetParent()->GetEventHandler()->AddPendingEvent(event);
}

void CNTextArrow::ReleaseArrow() {
  if (m_arrowState == kArrowPressed) m_arrowState = kArrowNormal;
  Refresh();
}

void CNTextArrow::DrawArrow(wxDC& dc) {
  int flags = IsEnabled() ? m_arrowState : int(wxCONTROL_DISABLED);
  // The renderer's flags: pressed, current (hover); "normal" is none of them.
  int renderer = 0;
  if (flags == kArrowPressed) renderer = wxCONTROL_PRESSED;
  else if (flags == kArrowHover) renderer = wxCONTROL_CURRENT;
  else if (flags == wxCONTROL_DISABLED) renderer = wxCONTROL_DISABLED;
  const wxRect rect = GetArrowRect();
  if (rect.IsEmpty()) return;
  // The theme's button with its arrow, drawn once over the face's background
  // for each size, state and scale: the toolkit builds its styles anew for
  // every drawing, which costs more than the rest of the face's paint.
  const wxColour under = dc.GetBrush().IsOk() ? dc.GetBrush().GetColour() : wxColour();
  const double scale = GetDPIScaleFactor();
  wxString key;
  key << rect.width << 'x' << rect.height << '/' << renderer << '/' << scale << '/'
      << (under.IsOk() ? under.GetRGBA() : 0u) << '/' << ThemeKey();
  auto& drawn = ArrowPictures();
  auto found = drawn.find(key);
  if (found == drawn.end()) {
    if (drawn.size() >= kArrowPictureLimit) drawn.clear();
    wxBitmap picture;
    picture.CreateWithDIPSize(rect.GetSize(), scale);
    {
      wxMemoryDC memory(picture);
      if (under.IsOk()) {
        memory.SetBrush(wxBrush(under));
        memory.SetPen(*wxTRANSPARENT_PEN);
        memory.DrawRectangle(wxRect(rect.GetSize()).Inflate(1));
      }
      wxRendererNative::Get().DrawComboBoxDropButton(this, memory, wxRect(rect.GetSize()), renderer);
    }
    found = drawn.emplace(key, picture).first;
  }
  dc.DrawBitmap(found->second, rect.GetPosition());
}

void CNTextArrow::SetLabel(const wxString& text) {
  if (text == GetLabel() && !m_forceLabelUpdate) return;
  wxControl::SetLabel(text);
  // A reader hears the whole text: a shortened one is whole in the tool tip;
  // the blanks of an empty face are no text.
  wxString whole = text;
  whole.Trim();
  const wxString tip = GetToolTipText();
  if (whole.EndsWith("...") && !tip.empty() && tip.StartsWith(whole.Left(whole.length() - 3))) whole = tip;
  qvui::SetReaderValue(this, whole);
  wxCommandEvent event(wxEVT_TEXT, GetId());
  event.SetEventObject(this);
  event.SetString(text);
  GetEventHandler()->ProcessEvent(event);
  Refresh();
}

bool CNTextArrow::Enable(bool enable) {
  bool changed = wxControl::Enable(enable);
  if (changed) Refresh();
  return changed;
}

long CNTextArrow::AutlQuery(unsigned message, unsigned long, long, void*, std::size_t) {
  if (message == autl::kGetDlgCode) return m_pressed ? 133 : 129;
  return 0;
}

wxSize CNTextArrow::LabelExtent(const wxString& text) const {
  const wxFont font = GetFont();
  wxString key = MeasuringFontKey(font);
  key << wxUniChar(0) << text;
  auto& sizes = LabelSizes();
  auto found = sizes.find(key);
  if (found != sizes.end()) return found->second;
  wxClientDC dc(const_cast<CNTextArrow*>(this));
  dc.SetFont(font);
  const wxSize size = dc.GetTextExtent(text);
  if (sizes.size() >= kLabelSizeLimit) sizes.clear();
  sizes.emplace(std::move(key), size);
  return size;
}

int CNTextArrow::WidthFor(const wxString& text) const { return WidthForTextWidth(LabelExtent(text).x); }

int CNTextArrow::WidthForTextWidth(int textWidth) const {
  wxSize arrow;
  GetArrowSize(arrow);
  return kLabelInset + textWidth + kLabelInset + arrow.x + 2 * BorderWidth();
}

wxRect CNTextArrow::GetLabelRect() const {
  const int right = GetArrowRect().x - kLabelInset;
  return wxRect(kLabelInset, 0, std::max(0, right - kLabelInset), GetClientSize().y);
}

wxSize CNTextArrow::DoGetBestSize() const {
  const wxSize text = LabelExtent(GetLabel());
  wxSize arrow;
  GetArrowSize(arrow);
  return wxSize(WidthForTextWidth(text.x), std::max(text.y, arrow.y) + 2 * BorderWidth());
}

void CNTextArrow::OnFocusChange(wxFocusEvent& event) {
  event.Skip();
  Refresh();
}

void CNTextArrow::OnKeyDown(wxKeyEvent& event) {
  const int k = event.GetKeyCode();
  if (!m_pressed && (k == WXK_SPACE || k == WXK_DOWN || k == WXK_NUMPAD_DOWN)) {
    SetPressed(true);
    return;
  }
  // A closed face wants no Tab (only an open drop-down does): it moves on.
  if (!m_pressed && k == WXK_TAB && !event.ControlDown() && !event.AltDown()) {
    Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return;
  }
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
}

void CNTextArrow::OnMouseMove(wxMouseEvent&) {
  if (m_arrowState == kArrowNormal) m_arrowState = kArrowHover;
  Refresh();
}

void CNTextArrow::OnLeftDown(wxMouseEvent& event) {
  if (m_skipNextPress) {
    m_skipNextPress = false;
    event.Skip();
    return;
  }
  SetFocus();
  SetPressed(true);
  if (GetArrowRect().Contains(event.GetPosition())) {
    m_arrowState = kArrowPressed;
    Refresh();
  }
}

void CNTextArrow::OnLeftUp(wxMouseEvent&) {
  if (m_arrowState == kArrowPressed) m_arrowState = kArrowHover;
  Refresh();
}

void CNTextArrow::OnMouseLeave(wxMouseEvent&) {
  if (m_arrowState == kArrowHover) m_arrowState = kArrowNormal;
  Refresh();
}

void CNTextArrow::OnEraseBackground(wxEraseEvent&) {}

bool CNTextArrow::SetForegroundColour(const wxColour& colour) {
  if (!wxWindowBase::SetForegroundColour(colour)) return false;
  Refresh();
  return true;
}

void CNTextArrow::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  wxColour background, text;
  const wxColour red(255, 0, 0);
  if (!IsEnabled()) {
    background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    text = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  } else if (HasFocus() && GetForegroundColour() != red) {
    background = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    text = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
  } else {
    background = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    // The owner's colour (an item's own, a conflict's red) as it reads on the face.
    text = qvpaint::ReadableText(m_hasFgCol ? GetForegroundColour() : wxNullColour, background);
  }
  dc.SetBrush(wxBrush(background));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(GetClientRect().Inflate(10));
  dc.SetFont(GetFont());
  dc.SetTextForeground(text);
  const wxSize extent = dc.GetTextExtent(GetLabel());
  {
    // A label too long for its room stops short of the arrow.
    wxDCClipper clip(dc, GetLabelRect());
    dc.DrawText(GetLabel(), kLabelInset, (GetClientSize().y - extent.y) / 2);
  }
  DrawArrow(dc);
}

wxRect GetDisplayArea(const wxPoint& point) {
  int index = wxDisplay::GetFromPoint(point);
  if (index == wxNOT_FOUND) index = 0;
  return wxDisplay(index).GetClientArea();
}

void GetDisplayExtent(const wxPoint& point, int& left, int& width) {
  const wxRect area = GetDisplayArea(point);
  left = area.x;
  width = area.width;
}

int ClampPopupXInArea(const wxRect& area, int x, int width) {
  if (width >= area.width || x < area.x) return area.x;
  if (x + width > area.GetRight() + 1) return area.GetRight() + 1 - width;
  return x;
}

int ClampPopupX(int x, int width) { return ClampPopupXInArea(GetDisplayArea(wxPoint(x, 20)), x, width); }

int PlacePopupYInArea(const wxRect& area, int y, int faceHeight, int& popupHeight) {
  if (y + faceHeight + popupHeight <= area.height) return y + faceHeight;
  const int middle = y + faceHeight / 2;
  if (middle >= area.y + area.height / 2) {
    if (y - popupHeight >= area.y) return y - popupHeight;
    popupHeight = y - area.y;
    return area.y;
  }
  popupHeight = area.height - y - faceHeight;
  return y + faceHeight;
}

int PlacePopupY(int x, int y, int faceHeight, int& popupHeight) {
  return PlacePopupYInArea(GetDisplayArea(wxPoint(x, y)), y, faceHeight, popupHeight);
}
