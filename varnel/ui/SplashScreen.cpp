/*
 * Draws a picture in memory, cuts a borderless frame to its outline and scrolls text in a box
 * inside it. Create must come first, then SetTexts, which needs the window and works out the place
 * and size that Present applies. In the text box, timers and scroll requests change the offset in
 * the ScrollerModel and ask for a repaint, and OnPaint turns that offset into pixels. Bound input,
 * the display timer and the close event all end in CloseSplash.
 */
#include "varnel/ui/SplashScreen.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/region.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include "varnel/Resources.h"
#include "varnel/ui/Framework.h"

namespace varnel {
namespace ui {

wxDEFINE_EVENT(EVT_SCROLLER_WRAPPED, wxCommandEvent);

namespace {
const char kVersion[] = "3.5.0.04";
const wxColour kTransparent(255, 0, 255);
}  // namespace

wxString AboutText() {
  const Resources& res = Resources::Current();
  wxString text = ToWx(res.String(IDS_VERSION)) + kVersion + "\n";
  // The legal strings must have consecutive ids, since the loop counts from the first to the last.
  // A blank line goes between two of them, none after the last.
  for (int id = IDS_LEGAL_FIRST; id <= IDS_LEGAL_LAST; ++id) {
    text += ToWx(res.String(id));
    if (id < IDS_LEGAL_LAST) text += "\n\n";
  }
  return text + "\n\n\n\n";
}

std::vector<wxRect> RegionRectsFromImage(const wxImage& image) {
  std::vector<wxRect> rects;
  if (!image.IsOk()) return rects;
  const int w = image.GetWidth(), h = image.GetHeight();
  rects.reserve(40);
  for (int y = h - 1; y >= 0; --y) {
    int x = 0;
    // Each pass skips magenta, then measures one run. In a row six pixels wide with magenta at 0,
    // 1 and 4, the runs are 2 to 3 and 5, which gives rectangles 2 and 1 wide. A row that ends in
    // magenta leaves start equal to x, so no empty rectangle is stored.
    while (x < w) {
      while (x < w && image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 255)
        ++x;
      const int start = x;
      while (x < w && !(image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 255))
        ++x;
      if (x > start) {
        if (rects.size() == rects.capacity()) rects.reserve(rects.capacity() + 40);
        rects.emplace_back(start, y, x - start, 1);
      }
    }
  }
  return rects;
}

// ---------------------------------------------------------------- scroller

wxBEGIN_EVENT_TABLE(CScrollerCtrl, wxWindow)
  EVT_PAINT(CScrollerCtrl::OnPaint)
  EVT_ERASE_BACKGROUND(CScrollerCtrl::OnEraseBackground)
  EVT_TIMER(wxID_ANY, CScrollerCtrl::OnTimer)
  EVT_KEY_DOWN(CScrollerCtrl::OnKeyDown)
  EVT_MOUSEWHEEL(CScrollerCtrl::OnMouseWheel)
  EVT_SCROLLWIN(CScrollerCtrl::OnScrollWin)
  EVT_LEFT_DOWN(CScrollerCtrl::OnButtonDown)
  EVT_RIGHT_DOWN(CScrollerCtrl::OnButtonDown)
wxEND_EVENT_TABLE()

bool CScrollerCtrl::Create(wxWindow* parent, int id, const wxRect& rect) {
  // wxTAB_TRAVERSAL has a second use here: Scroll ignores requests when it is missing.
  // wxWANTS_CHARS asks for the arrow keys, which navigation between controls would otherwise take.
  if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                        wxTAB_TRAVERSAL | wxWANTS_CHARS | wxVSCROLL | wxBORDER_NONE))
    return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_scrollTimer.SetOwner(this, ScrollerModel::kScrollTimer);
  m_pauseTimer.SetOwner(this, ScrollerModel::kPauseTimer);
  SetScrollbar(wxVERTICAL, 0, 0, 0);
  return true;
}

void CScrollerCtrl::SetText(const wxString& text) {
  m_text = text;
  // A zero size no longer matches a visible client area, so the next paint gets past the early
  // return in UpdateLayout and measures the new text. Otherwise contentHeight would keep the old
  // text's value.
  m_model.width = m_model.height = 0;
  Refresh(false);
}

void CScrollerCtrl::StartTimers() {
  m_scrollTimer.Start(static_cast<int>(m_model.scrollInterval));
  m_pauseTimer.StartOnce(static_cast<int>(m_model.pauseLength));
}

namespace {

// Word-wrapped lines of text within width, tabs expanded.
std::vector<wxString> WrapLines(wxDC& dc, const wxString& text, int width) {
  std::vector<wxString> lines;
  wxString expanded;
  for (wxUniChar c : text) {
    // Tab stops lie every 8 characters from the last line feed: after "ab" a tab becomes 6 spaces,
    // and in column 8 it becomes 8.
    if (c == '\t') expanded += wxString(' ', 8 - expanded.AfterLast('\n').length() % 8);
    else expanded += c;
  }
  // The zero escape character turns off wxSplit's backslash handling. An empty paragraph still
  // reaches the push at the end of the loop, which keeps blank lines in the text.
  wxArrayString paragraphs = wxSplit(expanded, '\n', '\0');
  for (const wxString& para : paragraphs) {
    wxString line;
    wxArrayString words = wxSplit(para, ' ', '\0');
    for (const wxString& word : words) {
      wxString candidate = line.empty() ? word : line + " " + word;
      if (line.empty() || dc.GetTextExtent(candidate).x <= width) {
        line = candidate;
      } else {
        lines.push_back(line);
        line = word;
      }
      // A word wider than the box breaks where it must.
      while (line.length() > 1 && dc.GetTextExtent(line).x > width) {
        // At least one character goes out on each pass, even when a single one is wider than the
        // box, so the loop ends. The rest stays in line, where the next word may still join it.
        size_t n = line.length() - 1;
        while (n > 1 && dc.GetTextExtent(line.Left(n)).x > width) --n;
        lines.push_back(line.Left(n));
        line = line.Mid(n);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

int CScrollerCtrl::DrawScrollText(wxDC& dc, int y, bool draw) {
  dc.SetFont(GetFont().IsOk() ? GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  // The text is drawn from x 5, so taking off 10 leaves the same margin on the right. A client 198
  // wide wraps at 188, and a very narrow one at 1, never at zero or below.
  const int width = GetClientSize().x - 10;
  const std::vector<wxString> lines = WrapLines(dc, m_text, width > 1 ? width : 1);
  const int lineHeight = dc.GetCharHeight();
  if (draw) {
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    auto drawLines = [&](const wxColour& colour) {
      dc.SetTextForeground(colour);
      int ly = y;
      for (const wxString& line : lines) {
        dc.DrawText(line, 5, ly);
        ly += lineHeight;
      }
    };
    // Over a picture the text gets a shade two thirds of the way to the background first.
    if (m_bmpBackground.IsOk()) {
      auto blend = [](unsigned char text, unsigned char back) {
        return static_cast<unsigned char>((text + 2 * back) / 3);
      };
      drawLines(wxColour(blend(m_crText.Red(), m_crBackground.Red()),
                         blend(m_crText.Green(), m_crBackground.Green()),
                         blend(m_crText.Blue(), m_crBackground.Blue())));
    }
    drawLines(m_crText);
  }
  return static_cast<int>(lines.size()) * lineHeight;
}

void CScrollerCtrl::DrawBackground(wxDC& dc) {
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(m_crBackground));
  dc.Clear();
  if (!m_bmpBackground.IsOk()) return;
  const int w = m_bmpBackground.GetWidth(), h = m_bmpBackground.GetHeight();
  // A picture without width or height would keep the tiling loops from advancing.
  if (w <= 0 || h <= 0) return;
  if (m_bTileBackground) {
    for (int y = 0; y < size.y; y += h)
      for (int x = 0; x < size.x; x += w) dc.DrawBitmap(m_bmpBackground, x, y);
  } else {
    dc.DrawBitmap(m_bmpBackground, (size.x - w) / 2, (size.y - h) / 2);
  }
}

int CScrollerCtrl::DrawLogo(wxDC& dc, int y, bool draw) {
  if (!m_bmpLogo.IsOk()) return 0;
  if (draw) dc.DrawBitmap(m_bmpLogo, (GetClientSize().x - m_bmpLogo.GetWidth()) / 2, y, true);
  return m_bmpLogo.GetHeight();
}

void CScrollerCtrl::UpdateLayout(wxDC& dc) {
  const wxSize size = GetClientSize();
  // The size kept in the model also marks the layout as valid, so the content is measured again
  // only after a resize or SetText, or when there is no buffer yet.
  if (size.x == m_model.width && size.y == m_model.height && m_backBuffer.IsOk()) return;
  m_model.width = size.x;
  m_model.height = size.y;
  m_backBuffer.Create(size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1);
  m_model.contentHeight = DrawLogo(dc, 0, false) + 15 + DrawScrollText(dc, 0, false);
}

void CScrollerCtrl::OnPaint(wxPaintEvent&) {
  wxPaintDC target(this);
  {
    // Layout comes before the memory DC is made, because UpdateLayout may replace m_backBuffer,
    // and a bitmap must not change while a DC holds it.
    wxClientDC measure(this);
    UpdateLayout(measure);
  }
  wxMemoryDC dc(m_backBuffer);
  DrawBackground(dc);
  int y = m_model.offset + 5;
  y += DrawLogo(dc, y, true);
  const int h = DrawScrollText(dc, y, true);
  // With wrap on, copies of the text fill the box 10 pixels apart. For h 60, a height of 124 and y
  // 5, the next copy goes to 75, and 145 ends the loop. The step is at least 10, so the loop ends
  // for an empty text too.
  while (m_model.wrap && y + h + 10 < m_model.height) {
    y += h + 10;
    DrawScrollText(dc, y, true);
  }
  target.Blit(0, 0, m_model.width, m_model.height, &dc, 0, 0);
}

void CScrollerCtrl::Tick(int timer) {
  const ScrollerModel::TickResult r = m_model.OnTick(timer);
  if (r.killPauseTimer) m_pauseTimer.Stop();
  if (r.wrapped && GetParent()) {
    wxCommandEvent note(EVT_SCROLLER_WRAPPED, GetId());
    note.SetEventObject(this);
    // Runs the parent's handler at once, before the Refresh below, so that handler must not delete
    // this box.
    GetParent()->GetEventHandler()->ProcessEvent(note);
  }
  if (r.moved) Refresh(false);
}

void CScrollerCtrl::OnTimer(wxTimerEvent& event) {
  if (HasCapture()) return;
  if (m_model.scrollBarOnHover) {
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    const bool active = top && top->IsActive();
    // The screen rectangle includes the scroll bar, so the pointer still counts as inside while it
    // is on the bar.
    const bool inside = GetScreenRect().Contains(wxGetMousePosition());
    // The offset goes below zero as the text moves up, while the bar counts from zero: -40 becomes
    // 40.
    if (m_model.ScrollBarShown(active, inside))
      SetScrollbar(wxVERTICAL, -m_model.offset, m_model.height, m_model.contentHeight);
    else
      SetScrollbar(wxVERTICAL, 0, 0, 0);
  }
  Tick(event.GetId());
}

void CScrollerCtrl::Scroll(ScrollerModel::Request request, int position) {
  if (!HasFlag(wxTAB_TRAVERSAL)) return;
  const ScrollerModel::ScrollResult r = m_model.OnScroll(request, position);
  if (r.restartPauseTimer) m_pauseTimer.StartOnce(static_cast<int>(m_model.pauseLength));
  SetScrollPos(wxVERTICAL, -m_model.offset);
  Refresh(false);
}

void CScrollerCtrl::OnKeyDown(wxKeyEvent& event) {
  ScrollerModel::Request request;
  switch (event.GetKeyCode()) {
    case WXK_PAGEUP: request = ScrollerModel::PageUp; break;
    case WXK_PAGEDOWN: request = ScrollerModel::PageDown; break;
    case WXK_UP: request = ScrollerModel::LineUp; break;
    case WXK_DOWN: request = ScrollerModel::LineDown; break;
    default: return;
  }
  CallAfter([this, request] { Scroll(request); });
}

void CScrollerCtrl::OnMouseWheel(wxMouseEvent& event) {
  const int delta = event.GetWheelRotation();
  const ScrollerModel::Request request = ScrollerModel::WheelRequest(delta);
  for (int i = ScrollerModel::WheelLines(delta); i > 0; --i)
    CallAfter([this, request] { Scroll(request); });
}

void CScrollerCtrl::OnScrollWin(wxScrollWinEvent& event) {
  const wxEventType t = event.GetEventType();
  ScrollerModel::Request request = ScrollerModel::Other;
  if (t == wxEVT_SCROLLWIN_LINEUP) request = ScrollerModel::LineUp;
  else if (t == wxEVT_SCROLLWIN_LINEDOWN) request = ScrollerModel::LineDown;
  else if (t == wxEVT_SCROLLWIN_PAGEUP) request = ScrollerModel::PageUp;
  else if (t == wxEVT_SCROLLWIN_PAGEDOWN) request = ScrollerModel::PageDown;
  else if (t == wxEVT_SCROLLWIN_TOP) request = ScrollerModel::Top;
  else if (t == wxEVT_SCROLLWIN_BOTTOM) request = ScrollerModel::Bottom;
  else if (t == wxEVT_SCROLLWIN_THUMBRELEASE) request = ScrollerModel::ThumbPosition;
  else if (t == wxEVT_SCROLLWIN_THUMBTRACK) request = ScrollerModel::ThumbTrack;
  Scroll(request, event.GetPosition());
}

void CScrollerCtrl::OnButtonDown(wxMouseEvent& event) {
  event.Skip();
  if (wxWindow* parent = GetParent()) parent->Close();
}

// ---------------------------------------------------------------- splash window

CSplashScreenEx::CSplashScreenEx() { m_timer.SetOwner(this, 0); }

CSplashScreenEx::~CSplashScreenEx() { m_timer.Stop(); }

bool CSplashScreenEx::Create(wxWindow* parent) {
  // Replaces the member's initial 2000, so Present starts no timer and the window stays until
  // something closes it.
  m_displayTime = 0;
  m_flags = kShow | kHideBeforeDestroy | kCenterScreen | kCloseOnInput;
  m_parent = parent;
  long style = wxFRAME_SHAPED | wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP |
               wxFRAME_TOOL_WINDOW;
  if (parent) style |= wxFRAME_FLOAT_ON_PARENT;
  if (!wxFrame::Create(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(1, 1), style))
    return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CSplashScreenEx::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CSplashScreenEx::OnEraseBackground, this);
  Bind(wxEVT_TIMER, &CSplashScreenEx::OnTimer, this);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseSplash(); });
  // The scroller keeps its own place; a frame would stretch its only child.
  Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
  BindCloseOnInput(this);
  return true;
}

wxBitmap CSplashScreenEx::LoadPicture() {
  wxBitmap bitmap(480, 460, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(kTransparent));
  dc.Clear();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(28, 52, 88)));
  dc.DrawRoundedRectangle(0, 0, 480, 460, 28);
  dc.SetBrush(wxBrush(wxColour(12, 24, 40)));
  // This panel frames the scroller that SetTexts places. It spans 136 to 345 across and 304 to 439
  // down, the scroller 142 to 339 and 310 to 433, which leaves 6 pixels on each side. Move both
  // together.
  dc.DrawRectangle(136, 304, 210, 136);
  dc.SetTextForeground(*wxWHITE);
  wxFont title = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  title.SetPointSize(28);
  title.MakeBold();
  dc.SetFont(title);
  dc.DrawText("Varnel", 142, 120);
  wxFont sub = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  sub.SetPointSize(11);
  dc.SetFont(sub);
  dc.DrawText("Printer removal tool", 146, 180);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

bool CSplashScreenEx::SetTexts() {
  m_bitmap = LoadPicture();
  if (!m_bitmap.IsOk()) return false;
  m_width = m_bitmap.GetWidth();
  m_height = m_bitmap.GetHeight();
  // kCenterScreen wins when both flags are set; with neither, m_x and m_y keep their values.
  if (m_flags & kCenterScreen) {
    const wxRect work = wxGetClientDisplayRect();
    m_x = (work.width - m_width) / 2;
    m_y = (work.height - m_height) / 2;
  } else if ((m_flags & kCenterParent) && m_parent) {
    const wxRect parent = m_parent->GetScreenRect();
    m_x = parent.x + (parent.width - m_width) / 2;
    m_y = parent.y + (parent.height - m_height) / 2;
  }

  wxRegion region;
  for (const wxRect& r : RegionRectsFromImage(m_bitmap.ConvertToImage())) region.Union(r);
  SetShape(region);

  m_scroller = new CScrollerCtrl;
  // Once created, the scroller belongs to this frame, which deletes it. If creation fails, the
  // picture stands alone, the result is still true and Scroller() gives null.
  if (m_scroller->Create(this, wxID_ANY, wxRect(wxPoint(142, 310), wxPoint(339, 433)))) {
    m_scroller->Model().scrollBarOnHover = true;
    m_scroller->SetPaused(true);
    m_scroller->StartTimers();
    BindCloseOnInput(m_scroller);
    m_scroller->SetText(AboutText());
  } else {
    delete m_scroller;  // never became a window
    m_scroller = nullptr;
  }
  return true;
}

void CSplashScreenEx::Present() {
  SetSize(m_x, m_y, m_width, m_height);
  if ((m_flags & kShow) && m_animate) Show();
  if (m_displayTime) m_timer.StartOnce(static_cast<int>(m_displayTime));
}

void CSplashScreenEx::CloseSplash() {
  // Destroy on a frame waits for idle time, so more input can still arrive after the first call;
  // the flag makes later calls do nothing.
  if (m_closing) return;
  m_closing = true;
  m_timer.Stop();
  if ((m_flags & kHideBeforeDestroy) && m_animate) Hide();
  Destroy();
}

void CSplashScreenEx::OnPaint(wxPaintEvent&) {
  // The paint DC is needed even without a picture, since it marks the area as painted.
  wxPaintDC dc(this);
  if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, 0, 0);
}

void CSplashScreenEx::OnTimer(wxTimerEvent&) { CloseSplash(); }

void CSplashScreenEx::OnInput(wxEvent& event) {
  if (m_flags & kCloseOnInput) CloseSplash();
  else event.Skip();
}

void CSplashScreenEx::BindCloseOnInput(wxWindow* window) {
  // These closures run before the event table of the window they are bound to. With kCloseOnInput
  // set, OnInput does not skip the event, so an arrow key on the scroller closes the window
  // instead of scrolling, while the wheel, which is not bound here, still scrolls.
  window->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) { OnInput(e); });
  window->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) { OnInput(e); });
  window->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { OnInput(e); });
  window->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { OnInput(e); });
  window->Bind(wxEVT_MIDDLE_DOWN, [this](wxMouseEvent& e) { OnInput(e); });
}

}  // namespace ui
}  // namespace varnel
