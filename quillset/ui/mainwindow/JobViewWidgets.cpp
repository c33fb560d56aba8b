/*
 * Draws two main-window widgets: the closable hint balloon and the tool panel with icon, title and
 * description. The balloon's artwork is made pixel by pixel as top, body and bottom images, which
 * BuildImages scales, flattens onto the parent's background and joins with icons and text into one
 * bitmap that the base class shows. It is built in the constructor and again when a paint finds
 * another content scale. A click on the close icon goes through Close to OnClose, which hides the
 * hint and notifies the parent. The tool panel keeps no picture and paints itself on each request.
 */
#include <algorithm>
#include <cmath>

#include <wx/bmpbndl.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "quillset/ui/mainwindow/HintCtrl.h"
#include "quillset/ui/mainwindow/QuickAccess.h"
#include "quillset/ui/mainwindow/ToolsButtonPanel.h"
#include "quillset/uibase/controls/StaticBitmap.h"
#include "quillset/uibase/controls/TextFitting.h"
#include "quillset/uibase/paint/ThemeColours.h"

wxDEFINE_EVENT(HintClosedEvent, wxCommandEvent);

namespace {

const wxColour kBorder(255, 205, 103);
const wxColour kFill(255, 255, 204);
const wxColour kShadow(120, 110, 90);
// Width of the balloon artwork in its own pixels; BuildImages stretches it to the control's width.
constexpr int kArt = 460;
constexpr int kIcon = 16;

// Points outside the image are ignored, so the drawing code need not clip. The image must already
// have an alpha channel.
void Put(wxImage& im, int x, int y, const wxColour& c, unsigned char alpha = 255) {
  if (x < 0 || y < 0 || x >= im.GetWidth() || y >= im.GetHeight()) return;
  im.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
  im.SetAlpha(x, y, alpha);
}

wxImage Transparent(int w, int h) {
  wxImage im(w, h);
  // InitAlpha makes an image without a mask fully opaque, so the loop has to clear every pixel.
  im.InitAlpha();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) im.SetAlpha(x, y, 0);
  return im;
}

// One row of the balloon between its edges: transparent, shadow, border, fill,
// and the same mirrored at the right, fading out.
void BalloonRow(wxImage& im, int y, int left, int right) {
  // With left 0 and right 459 the fill runs from 2 to 457, the border sits at 1 and 458 and the
  // shadow at 0 and 459.
  for (int x = left + 2; x <= right - 2; ++x) Put(im, x, y, kFill);
  Put(im, left, y, kShadow, 90);
  Put(im, left + 1, y, kBorder);
  Put(im, right - 1, y, kBorder);
  Put(im, right, y, kShadow, 60);
}

// A 16 x 16 icon, drawn with `side` pixels a side: a blue "i" in a round
// spot, or a red rounded square with a white cross on white.
wxBitmap Icon(bool close, int side) {
  static const char kInfo[] =
      "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
      "<circle cx='8' cy='8' r='7.5' fill='#285ac8'/><rect x='7' y='3' width='2' height='2' fill='#ffffff'/>"
      "<rect x='7' y='6' width='2' height='7' fill='#ffffff'/></svg>";
  static const char kClose[] =
      "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
      "<rect width='16' height='16' fill='#ffffff'/><rect x='1' y='1' width='14' height='14' rx='1.5' fill='#d22828'/>"
      "<path d='M4.5 4.5l7 7m0-7l-7 7' stroke='#ffffff' stroke-width='1.8'/></svg>";
  // Rendered from the vector source at the wanted pixel size, so the icon stays sharp at higher
  // scales.
  return wxBitmapBundle::FromSVG(close ? kClose : kInfo, wxSize(kIcon, kIcon)).GetBitmap(wxSize(side, side));
}

// Lets the text wrapping measure with a device context's current font. The context is held by
// reference and must outlive the measurer.
class DCExtentMeasurer : public TextExtentMeasurer {
 public:
  explicit DCExtentMeasurer(wxDC& dc) : m_dc(dc) {}
  int TextWidth(const wxString& text) const override { return m_dc.GetTextExtent(text).x; }
  // An empty text is measured as a space, so a blank line still gets a height.
  int TextHeight(const wxString& text) const override { return m_dc.GetTextExtent(text.empty() ? " " : text).y; }

 private:
  wxDC& m_dc;
};

// Blends each pixel into the background by its alpha, then drops the channel. A shadow value of
// 120 at alpha 90 over 255 becomes (255 * 165 + 120 * 90) / 255 = 207. An image without alpha is
// left as it is, so a second call changes nothing.
void Flatten(wxImage& im, const wxColour& background) {
  if (!im.IsOk() || !im.HasAlpha()) return;
  for (int y = 0; y < im.GetHeight(); ++y)
    for (int x = 0; x < im.GetWidth(); ++x) {
      const int a = im.GetAlpha(x, y);
      auto mix = [a](int b, int p) { return static_cast<unsigned char>((b * (255 - a) + p * a) / 255); };
      im.SetRGB(x, y, mix(background.Red(), im.GetRed(x, y)), mix(background.Green(), im.GetGreen(x, y)),
                mix(background.Blue(), im.GetBlue(x, y)));
    }
  im.ClearAlpha();
}

}  // namespace

// ---- HintCtrl ----------------------------------------------------------------------
wxImage HintCtrl::BalloonTop() {
  wxImage im = Transparent(kArt, 17);
  // The pointer stands up between x 398 and 410, its tip on the top row.
  for (int y = 0; y < 12; ++y) {
    // The half width grows by one every two rows: 0 at the tip and 5 in row 11, where the fill
    // spans 399 to 409.
    const int half = y / 2;
    for (int x = 404 - half; x <= 404 + half; ++x) Put(im, x, y, kFill);
    Put(im, 404 - half - 1, y, kBorder);
    Put(im, 404 + half + 1, y, kBorder);
  }
  // The upper edge with rounded corners.
  for (int x = 6; x < kArt - 6; ++x)
    if (x < 397 || x > 411) Put(im, x, 12, kBorder);
  // The inset shrinks from 4 in row 13 to 1 in row 16, which rounds the corners until the body
  // continues with inset 0.
  for (int y = 13; y < 17; ++y) BalloonRow(im, y, std::max(0, 4 - (y - 13)), kArt - 1 - std::max(0, 4 - (y - 13)));
  // Opens the pointer into the balloon: row 12 has no border beneath it, and the fill closes that
  // gap.
  for (int y = 12; y < 17; ++y)
    for (int x = 397; x <= 411; ++x)
      if (y > 12 || (x > 397 && x < 411)) Put(im, x, y, kFill);
  return im;
}

// A single row is enough, because all rows of the body are alike and BuildImages stretches it to
// the height of the text.
wxImage HintCtrl::BalloonBody() {
  wxImage im = Transparent(kArt, 1);
  BalloonRow(im, 0, 0, kArt - 1);
  im.SetAlpha(0, 0, 0);
  return im;
}

wxImage HintCtrl::BalloonBottom() {
  wxImage im = Transparent(kArt, 10);
  // The insets for rows 0 to 4 are 0, 0, 1, 2 and 3; the border and a faint shadow close the shape
  // below, and the last three rows stay transparent.
  for (int y = 0; y < 5; ++y) BalloonRow(im, y, y < 2 ? 0 : y - 1, kArt - 1 - (y < 2 ? 0 : y - 1));
  for (int x = 6; x < kArt - 6; ++x) Put(im, x, 5, kBorder);
  for (int x = 8; x < kArt - 8; ++x) Put(im, x, 6, kShadow, 70);
  return im;
}

HintCtrl::HintCtrl(wxWindow* parent, const String& text)
    : wxGenericStaticBitmap(parent, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap") {
  BuildImages(text);
  Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    // BuildImages stores the scale it used, so the picture is redrawn only after a change. Skip
    // then lets the base class paint the bitmap.
    if (GetContentScaleFactor() != m_scale) BuildImages(m_text);
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, &HintCtrl::OnClose, this);
  Bind(wxEVT_LEFT_DOWN, &HintCtrl::OnLeftDown, this);
}

HintCtrl::~HintCtrl() = default;

void HintCtrl::BuildImages(const String& text) {
  m_text = text;
  m_scale = GetContentScaleFactor();
  const double scale = std::max(1.0, m_scale);
  // Converts a logical length to bitmap pixels: at scale 1.5, 17 gives 25.5 and so 26. The minimum
  // of 1 keeps Scale from getting an empty size.
  auto pixels = [scale](int logical) { return std::max(1, int(std::lround(logical * scale))); };
  const int width = FromDIP(kArt + 16 + 16);
  const int topHeight = FromDIP(17), bottomHeight = FromDIP(10);
  m_top = BalloonTop().Scale(pixels(width), pixels(topHeight));
  m_bottom = BalloonBottom().Scale(pixels(width), pixels(bottomHeight));
  // A memory context needs a bitmap selected before it can measure text; this one is never shown.
  wxBitmap probe(FromDIP(1), FromDIP(1));
  wxMemoryDC measure(probe);
  measure.SetFont(GetFont());
  DCExtentMeasurer measurer(measure);
  int height = 0;
  // The lines must be wrapped before the body is scaled, since the height returned here decides
  // the body's height. The wrap width is 460 - 2 * 37 = 386 before FromDIP.
  m_lines = qvjob::WrapHintText(measurer, text, FromDIP(kArt - 2 * (16 + 16 + 5)), height);
  measure.SelectObject(wxNullBitmap);
  const int bodyHeight = FromDIP(height + 10);
  m_body = BalloonBody().Scale(pixels(width), pixels(bodyHeight));
  const int total = topHeight + bodyHeight + bottomHeight;
  SetSize(width, total);
  // The minimum size stops a sizer from squeezing the control below its picture.
  SetMinSize(wxSize(width, total));
  // The balloon over the page's background, the icons and the lines: one picture.
  const wxColour background = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
  Flatten(m_top, background);
  Flatten(m_body, background);
  Flatten(m_bottom, background);
  auto scaled = [scale](wxBitmap bitmap) {
    // Marks the bitmap as holding scale pixels per logical unit, so it is drawn at its logical
    // size and not enlarged.
    bitmap.SetScaleFactor(scale);
    return bitmap;
  };
  wxBitmap picture;
  picture.CreateWithDIPSize(wxSize(width, total), scale);
  wxMemoryDC dc(picture);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  dc.DrawBitmap(scaled(wxBitmap(m_top)), 0, 0);
  dc.DrawBitmap(scaled(wxBitmap(m_body)), 0, topHeight);
  dc.DrawBitmap(scaled(wxBitmap(m_bottom)), 0, topHeight + bodyHeight);
  const int side = FromDIP(kIcon);
  // Centred and moved down by 3: with a total of 77 and a side of 16 the icon starts at 30 + 3 =
  // 33.
  dc.DrawBitmap(scaled(Icon(false, pixels(side))), side, (total - side) / 2 + 3, true);
  dc.SetFont(GetFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The text stands on the balloon's own fill, whatever the page's theme.
  dc.SetTextForeground(qvpaint::ThemeTextOn(kFill));
  // The text block centred between the balloon's edges, below the pointer.
  int y = topHeight + FromDIP(5) - (dc.GetTextExtent(L" ").y + 1);
  for (const String& line : m_lines) {
    dc.DrawText(line, 2 * side + FromDIP(10), y);
    y += dc.GetTextExtent(line).y + 1;
  }
  // GetCloseRect uses the same function with the client size, which SetSize made equal to these
  // values; change both together or clicks will miss the drawn icon.
  const qvjob::PixelRect close = qvjob::HintCloseIconRect(width, total, side);
  dc.DrawBitmap(scaled(Icon(true, pixels(side))), close.x, close.y, false);
  // The bitmap has to leave the context before the control takes it over.
  dc.SelectObject(wxNullBitmap);
  SetBitmap(picture);
}

wxRect HintCtrl::GetCloseRect() const {
  const wxSize size = GetClientSize();
  const qvjob::PixelRect r = qvjob::HintCloseIconRect(size.x, size.y, FromDIP(kIcon));
  return wxRect(r.x, r.y, r.width, r.height);
}

void HintCtrl::OnLeftDown(wxMouseEvent& event) {
  // The click closes the hint on the icon as it is drawn.
  if (GetCloseRect().Contains(event.GetPosition())) Close(false);
}

void HintCtrl::OnClose(wxCloseEvent&) {
  if (wxWindow* parent = GetParent()) {
    // QueueEvent takes ownership of the event, so it is not deleted here. Being queued, it is
    // handled after this method has hidden the control.
    auto* closed = new wxCommandEvent(HintClosedEvent, wxID_ANY);
    closed->SetEventObject(this);
    closed->ResumePropagation(wxEVENT_PROPAGATE_MAX);
    parent->GetEventHandler()->QueueEvent(closed);
  }
  // The control is hidden, not destroyed; it stays a child of its parent and can be shown again.
  Hide();
}

// ---- ToolsButtonPanel ----------------------------------------------------------------
ToolsButtonPanel::ToolsButtonPanel(wxWindow* parent, wxWindowID id, const wxBitmap& icon, const String& title,
                                   const String& description, const wxPoint& pos, const wxSize& size,
                                   const wxString& name)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL, name),
      m_title(title),
      m_lines(qvjob::SplitDescriptionLines(description)),
      m_icon(icon) {
  // wxAutoBufferedPaintDC requires this style, and OnPaint fills the whole area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { OnPaint(event); });
}

// Measures the title and the lines in the fonts OnPaint uses and adds the text's left edge. A
// title 120 wide with lines of 150 and 90 gives FromDIP(80) + 150, so the 80 must match OnPaint.
int ToolsButtonPanel::GetTextRight() const {
  const wxFont& title = FontLargeBold();
  const wxFont& text = FontNormal();
  int w = 0, h = 0;
  GetTextExtent(m_title, &w, &h, nullptr, nullptr, &title);
  int widest = w;
  for (const String& line : m_lines) {
    GetTextExtent(line, &w, &h, nullptr, nullptr, &text);
    widest = std::max(widest, w);
  }
  return FromDIP(80) + widest;
}

void ToolsButtonPanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  if (m_icon.IsOk()) dc.DrawBitmap(m_icon, FromDIP(20), FromDIP(20), true);
  dc.SetTextForeground(*wxBLACK);
  dc.SetFont(FontLargeBold());
  dc.DrawText(m_title, FromDIP(80), FromDIP(20));
  dc.SetFont(FontNormal());
  // Lines start at 40, 55, 70 and so on before FromDIP; the step of 15 is fixed and does not
  // follow the font's height.
  for (size_t i = 0; i < m_lines.size(); ++i)
    dc.DrawText(m_lines[i], FromDIP(80), FromDIP(40 + 15 * static_cast<int>(i)));
}
