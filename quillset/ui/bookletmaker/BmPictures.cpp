/*
 * Draws the booklet pictures and places the value inputs around them. A change of binding empties
 * the sizer, arranges the inputs anew, lays them out and only then derives the picture and spine
 * rectangles from where the inputs ended up; painting uses those stored rectangles. The binding
 * edge, shared by all steps, decides which input sits on which side and which way signs and labels
 * face. The trim picture adds captions, range icons and a range message, and paired inputs are
 * kept to a fixed sum by the last function.
 */
#include "quillset/ui/bookletmaker/BmPictures.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/ui/bookletmaker/BmLinkRules.h"
#include "quillset/ui/bookletmaker/BmPictureRules.h"

namespace {

// A PNG table icon at its size in window pixels, drawn at the window's content scale.
wxBitmap IconSp(wxWindow* window, int number) {
  return QVBuiltinImages::BitmapForWindow(QVBuiltinImages::GetPngBundle(number), window);
}

// The 16 keeps the room for the signs and arrows when the icon did not load.
int IconWidth(const wxBitmap& icon) { return icon.IsOk() ? int(icon.GetLogicalWidth()) : 16; }

// Dashes are followed by gaps of 2 pixels: from 0 to 10 with dash 2 they start at 0, 4 and 8. The
// end point of a drawn line is not painted, so a dash of 1 is a single dot.
void DottedLine(wxDC& dc, int from, int to, int at, bool horizontal, int dash) {
  while (from < to) {
    if (horizontal)
      dc.DrawLine(from, at, from + dash, at);
    else
      dc.DrawLine(at, from, at, from + dash);
    from += dash + 2;
  }
}

void ContentBlock(wxDC& dc, const wxRect& c) {
  dc.SetPen(wxPen(*wxWHITE, 1));
  dc.SetBrush(wxBrush(*wxWHITE));
  dc.DrawRectangle(c);
  dc.SetPen(wxPen(*wxBLACK, 1));
  DottedLine(dc, c.x, c.x + c.width - 1, c.y, true, 1);
  // One pixel less than the height, because the rectangle's last row is y + height - 1.
  DottedLine(dc, c.x, c.x + c.width - 1, c.y + c.height - 1, true, 1);
  DottedLine(dc, c.y, c.y + c.height - 1, c.x, false, 1);
  DottedLine(dc, c.y, c.y + c.height - 1, c.x + c.width - 1, false, 1);
}

bool Shown(QVUIBase* c) { return c && c->IsShown(); }

// The point given is the top left corner of the arrow's square, and p[0] is the tip.
void Arrow(wxDC& dc, const wxPoint& at, int size, wxDirection direction) {
  const int h = size / 2;
  wxPoint p[3];
  switch (direction) {
    case wxLEFT: p[0] = {at.x, at.y + h}; p[1] = {at.x + size, at.y}; p[2] = {at.x + size, at.y + size}; break;
    case wxRIGHT: p[0] = {at.x + size, at.y + h}; p[1] = {at.x, at.y}; p[2] = {at.x, at.y + size}; break;
    case wxUP: p[0] = {at.x + h, at.y}; p[1] = {at.x, at.y + size}; p[2] = {at.x + size, at.y + size}; break;
    default: p[0] = {at.x + h, at.y + size}; p[1] = {at.x, at.y}; p[2] = {at.x + size, at.y}; break;
  }
  dc.SetBrush(*wxBLACK_BRUSH);
  dc.DrawPolygon(3, p);
}

}  // namespace

// ---- the base ----------------------------------------------------------------------------

QVUIBM4Base::QVUIBM4Base(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel") {
  m_plus = IconSp(this, 8);
  m_minus = IconSp(this, 9);
  SetSizer(new wxBoxSizer(wxHORIZONTAL));
  Bind(wxEVT_PAINT, &QVUIBM4Base::OnPaint, this);
  // A picture: its value fields take the focus, it does not.
  m_container.DisableSelfFocus();
}

// Scaled by the window's present DPI at each call, so sizes must not be kept across a change of
// screen.
int QVUIBM4Base::Sp(int n) const { return bmrules::ScaledPixels(n, GetDPI().y); }

// The marks come last so that they lie over the picture.
void QVUIBM4Base::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  PrepareDC(dc);
  DrawPicture(dc);
  DrawMarks(dc);
}

void QVUIBM4Base::DrawPicture(wxDC& dc) {
  dc.SetPen(wxPen(*wxBLACK, 1));
  dc.SetBrush(wxBrush(wxColour(135, 172, 220)));
  dc.DrawRectangle(m_picture);
  DrawContent(dc, m_picture);
  // The spine is drawn after the content, since a block that is not centred can reach under it.
  DrawSpine(dc);
}

void QVUIBM4Base::DrawSpine(wxDC& dc) {
  const wxColour grey(120, 120, 120);
  dc.SetPen(wxPen(grey, 1));
  dc.SetBrush(wxBrush(grey));
  dc.DrawRectangle(m_spine);
}

// The plain block, inset equally on all sides; the body picture replaces it with one that can move
// towards the spine.
void QVUIBM4Base::DrawContent(wxDC& dc, const wxRect& r) {
  ContentBlock(dc, wxRect(r.x + Sp(14), r.y + Sp(14), r.width - 2 * Sp(14), r.height - 2 * Sp(14)));
}

void QVUIBM4Base::DrawMarks(wxDC& dc) {
  if (m_controls.empty()) return;
  dc.SetPen(wxPen(*wxBLACK, 1));
  const bool top = m_binding == 2;
  // The inputs swap roles under a top binding: there input 0 moves the block up and down and input
  // 1 sideways, otherwise the reverse.
  QVUIBase* horizontal = Control(top ? 1 : 0);
  QVUIBase* vertical = Control(top ? 0 : 1);
  const int iw = IconWidth(m_plus), ih = m_plus.IsOk() ? int(m_plus.GetLogicalHeight()) : 16;
  auto icon = [&](const wxBitmap& b, int x, int y) {
    if (b.IsOk()) dc.DrawBitmap(b, x, y, true);
  };
  if (Shown(horizontal)) {
    const wxRect c = horizontal->GetRect();
    // The plus sign stands on the side away from the spine, which is the left for a right binding.
    const bool plusLeft = m_binding == 1;
    // The left mark starts far enough out that its icon, 8 further in, ends 2 scaled pixels before
    // the input.
    const wxPoint left(c.x - iw - Sp(10), c.y + Sp(2)), right(c.x + c.width - Sp(2), c.y + Sp(2));
    Arrow(dc, wxPoint(left.x, left.y + Sp(5)), Sp(6), wxLEFT);
    icon(plusLeft ? m_plus : m_minus, left.x + Sp(8), left.y);
    icon(plusLeft ? m_minus : m_plus, right.x, right.y);
    Arrow(dc, wxPoint(right.x + iw + Sp(2), right.y + Sp(5)), Sp(6), wxRIGHT);
  }
  if (Shown(vertical)) {
    const wxRect c = vertical->GetRect();
    const wxPoint up(c.x + Sp(2), c.y - ih - Sp(6)), down(c.x + Sp(2), c.y + c.height - Sp(2));
    Arrow(dc, wxPoint(up.x + Sp(4), up.y), Sp(6), wxUP);
    // The same rule upright: under a top binding plus lies below, away from the spine.
    icon(top ? m_minus : m_plus, up.x, up.y + Sp(6));
    icon(top ? m_plus : m_minus, down.x, down.y);
    Arrow(dc, wxPoint(down.x + Sp(4), down.y + ih + Sp(2)), Sp(6), wxDOWN);
  }
}

bool QVUIBM4Base::ClearArrangement() {
  // False keeps the input windows alive, as the next arrangement adds the same ones again; only
  // the sizer items and nested sizers go.
  if (wxSizer* sizer = GetSizer()) sizer->Clear(false);
  return true;
}

void QVUIBM4Base::ArrangeLeft() { ArrangeSide(false); }

void QVUIBM4Base::ArrangeRight() { ArrangeSide(true); }

// The left and right bindings: the width input above the picture's height,
// the height input below; they differ in where the two inputs sit.
void QVUIBM4Base::ArrangeSide(bool right) {
  // At 96 dpi this reserves 92 by 140, the larger extent being that of the open cover with its two
  // pages.
  const int H = Sp(92), W = std::max(2 * (Sp(100) - Sp(30)), Sp(100));
  auto* column = new wxBoxSizer(wxVERTICAL);
  if (Control(0) && Control(1)) {
    Control(0)->Show();
    Control(1)->Show();
    // Half the picture's height above the row brings input 1 level with the middle of the picture.
    column->Add(0, H / 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (right) {
      // The input comes first and the border after it leaves the picture's room; the picture
      // rectangles start 20 pixels past this input to match.
      row->Add(Control(1), 0, wxRIGHT, W + 20);
    } else {
      row->Add(W + 4, 0);
      row->Add(Control(1), 0, wxRIGHT, Sp(30));
    }
    column->Add(row);
    column->Add(0, H / 2 - 20);
    // Under a right binding the lower input must clear the whole upper row, so the indent is that
    // row's width plus 40.
    const int left = right ? row->GetMinSize().x + 40 : std::max(0, Control(0)->GetBestSize().x - 20);
    // Room on the right for the width input's sign and arrow.
    const int marks = IconWidth(m_plus) + Sp(10);
    auto* widthRow = new wxBoxSizer(wxHORIZONTAL);
    widthRow->Add(Control(0), 0, wxLEFT, left);
    widthRow->Add(marks, 0);
    column->Add(widthRow);
    column->Add(0, Sp(30));
  } else {
    // Without both inputs a square is kept free, large enough for the picture either way round.
    column->Add(std::max(H, W), std::max(H, W));
  }
  GetSizer()->Add(column);
}

// Input 0 goes to the right of the picture and input 1 below it, in line with the swapped roles in
// DrawMarks.
void QVUIBM4Base::ArrangeTop() {
  const int H = Sp(92), W = std::max(2 * (Sp(100) - Sp(30)), Sp(100));
  auto* column = new wxBoxSizer(wxVERTICAL);
  if (Control(0) && Control(1)) {
    Control(0)->Show();
    Control(1)->Show();
    column->Add(0, H / 2);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The spacer holds the picture's place: 140 less 20 gives 120 pixels at 96 dpi.
    row->Add(W - Sp(20), 0);
    row->Add(Control(0));
    row->Add(Sp(30), 0);
    column->Add(row);
    column->Add(0, H / 2 + Sp(10));
    column->Add(Control(1), 0, wxLEFT, Sp(30));
    column->Add(0, Sp(30));
  } else {
    column->Add(std::max(H, W), std::max(H, W));
  }
  GetSizer()->Add(column);
}

// Serves when the inputs have changed but the edge has not, a case in which SetBinding returns at
// once.
void QVUIBM4Base::Relayout() {
  ClearArrangement();
  if (m_binding == 2)
    ArrangeTop();
  else if (m_binding == 1)
    ArrangeRight();
  else
    ArrangeLeft();
  // Layout must come first, because the picture's place is read from the inputs' positions.
  Layout();
  UpdateGeometry();
}

bool QVUIBM4Base::SetBinding(int edge) {
  // False tells the caller that nothing moved.
  if (edge == m_binding) return false;
  // Stored before arranging, since the arrangements, captions and rectangles read it.
  m_binding = edge;
  if (!ClearArrangement()) return false;
  if (edge == 2)
    ArrangeTop();
  else if (edge == 1)
    ArrangeRight();
  else
    ArrangeLeft();
  Layout();
  ComputePictureRect(m_picture);
  ComputeSpineRect(m_picture, m_spine);
  return true;
}

void QVUIBM4Base::UpdateGeometry() {
  ComputePictureRect(m_picture);
  ComputeSpineRect(m_picture, m_spine);
}

bool QVUIBM4Base::OwnsControl(wxWindow* window) const {
  return std::find(m_controls.begin(), m_controls.end(), window) != m_controls.end();
}

bool QVUIBM4Base::Enable(bool enable) {
  // The inputs are switched one by one as well, and empty places in the list are skipped.
  for (QVUIBase* c : m_controls)
    if (c) c->EnableItems(enable);
  return wxPanel::Enable(enable);
}

// ---- body position ------------------------------------------------------------------

QVUIBMBodyPos::QVUIBMBodyPos(wxWindow* parent) : QVUIBM4Base(parent) {}

void QVUIBMBodyPos::DrawContent(wxDC& dc, const wxRect& picture) {
  ContentBlock(dc, bmrules::BodyContentRect(picture, m_binding, m_centred, GetDPI().y));
}

void QVUIBMBodyPos::ComputePictureRect(wxRect& p) {
  p = wxRect(0, 0, Sp(100), Sp(92));
  QVUIBase* second = Control(1);
  // Without both inputs the picture stays at the top left corner.
  if (!Control(0) || !second) return;
  const wxRect s = second->GetRect();
  if (m_binding == 2)
    p.y = s.y - Sp(92) - 4;
  else if (m_binding == 1)
    p.x = s.width + 20;
  else
    p.x = s.x - Sp(100) - 4;
}

void QVUIBMBodyPos::ComputeSpineRect(const wxRect& picture, wxRect& spine) {
  spine = bmrules::BodySpineRect(picture, m_binding, GetDPI().y);
}

// ---- cover position -----------------------------------------------------------------

QVUIBMCoverPos::QVUIBMCoverPos(wxWindow* parent) : QVUIBM4Base(parent) {
  // The labels are drawn once here and only turned while painting.
  m_front = RenderLabel(Translate("Front"));
  m_back = RenderLabel(Translate("Back"));
}

wxBitmap QVUIBMCoverPos::RenderLabel(const wxString& text) {
  wxMemoryDC dc;
  wxBitmap probe(1, 1);
  // A memory DC needs a bitmap selected before it can measure text, so a one-pixel one serves for
  // that.
  dc.SelectObject(probe);
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // The longer of the two labels sets the scale for both, so that front and back come out in the
  // same size.
  const std::size_t n = std::max(Translate("Back").length(), Translate("Front").length());
  const double scale = bmrules::CoverLabelScale(n);
  if (scale != 1.0) font.SetFractionalPointSize(font.GetFractionalPointSize() * scale);
  dc.SetFont(font);
  const wxSize size = dc.GetTextExtent(text);
  // At least one pixel each way, because a bitmap of no size is not valid even for an empty label.
  wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y));
  dc.SelectObject(bitmap);
  dc.SetFont(font);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetTextForeground(*wxBLACK);
  dc.DrawText(text, 0, 0);
  // The bitmap is released from the DC before it is handed out, as it cannot safely be used
  // elsewhere while selected.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

void QVUIBMCoverPos::ComputePictureRect(wxRect& p) {
  // Two pages lie above each other under a top binding and side by side otherwise: 100 by 115 or
  // 140 by 92 at 96 dpi.
  if (m_binding == 2)
    p = wxRect(0, 0, Sp(100), 2 * (Sp(100) - Sp(30)) - Sp(25));
  else
    p = wxRect(0, 0, 2 * (Sp(100) - Sp(30)), Sp(92));
  // A right binding puts input 1 on the left, so the picture moves past it.
  if (Control(0) && Control(1) && m_binding == 1) p.x = Control(1)->GetRect().width + 20;
}

void QVUIBMCoverPos::ComputeSpineRect(const wxRect& picture, wxRect& spine) {
  spine = bmrules::CoverSpineRect(picture, m_binding, GetDPI().y);
}

void QVUIBMCoverPos::DrawContent(wxDC& dc, const wxRect& r) {
  QVUIBM4Base::DrawContent(dc, r);
  const wxRect c(r.x + Sp(14), r.y + Sp(14), r.width - 2 * Sp(14), r.height - 2 * Sp(14));
  // The first label belongs to the left or upper half. Seen from outside, an open cover has its
  // back there, except under a right binding, where the front is on the left.
  const wxBitmap& first = m_binding == 1 ? m_front : m_back;
  const wxBitmap& second = m_binding == 1 ? m_back : m_front;
  if (!first.IsOk() || !second.IsOk()) return;
  if (m_binding == 2) {
    const int g = ((c.height - Sp(10)) / 2 - m_front.GetWidth()) / 2;
    dc.DrawBitmap(second, c.x + (c.width - second.GetWidth()) / 2, c.y + c.height - second.GetHeight() - g - 10, true);
    // The upper half folds over the top edge, so its label stands upside down here.
    const wxBitmap turned(first.ConvertToImage().Rotate180());
    dc.DrawBitmap(turned, c.x + (c.width - first.GetWidth()) / 2, c.y + g + 10, true);
  } else {
    // The width left beside the middle band, halved: a block 112 wide at 96 dpi gives 51 for each
    // half.
    const int half = (c.width - Sp(10)) / 2;
    // The two labels are turned opposite ways. A turned label is as wide as the upright one is
    // high, hence the swapped width and height below.
    const wxBitmap a(first.ConvertToImage().Rotate90(true));
    const wxBitmap b(second.ConvertToImage().Rotate90(false));
    dc.DrawBitmap(a, c.x + (half - first.GetHeight()) / 2, c.y + (c.height - first.GetWidth()) / 2, true);
    dc.DrawBitmap(b, c.x + (3 * half + Sp(10) - second.GetHeight()) / 2, c.y + (c.height - second.GetWidth()) / 2,
                  true);
  }
}

// ---- trim ----------------------------------------------------------------------------

QVUIBMTrim::QVUIBMTrim(wxWindow* parent, bool trimShift) : QVUIBM4Base(parent) {
  for (const char* t : {"Finish Height", "Finish Width", "Face Trim", "Head Trim", "Foot Trim", "Left Trim",
                        "Right Trim"})
    m_labels.push_back(Translate(t));
  // Places 7 and 8 hold the finish width's and height's range texts for the later error message.
  m_labels.resize(9);
  // Without trim shift this pointer stays null, and the arrangements and EnableTrimShift go by
  // that.
  if (trimShift) m_shiftLabel = MakeKept<wxStaticText>(this, wxID_ANY, Translate("Trim Shift"));
  const wxBitmapBundle warning = QVBuiltinImages::GetPngBundle(10);
  m_widthIcon = new wxStaticBitmap(this, wxID_ANY, warning);
  m_widthIcon->SetToolTip("Finish Width");
  // The icons start hidden and belong to no sizer; Layout moves them next to their inputs.
  m_widthIcon->Hide();
  m_heightIcon = new wxStaticBitmap(this, wxID_ANY, warning);
  m_heightIcon->SetToolTip("Finish Height");
  m_heightIcon->Hide();
}

bool QVUIBMTrim::IsWidthRangeShown() const { return m_widthIcon && m_widthIcon->IsShown(); }
bool QVUIBMTrim::IsHeightRangeShown() const { return m_heightIcon && m_heightIcon->IsShown(); }

void QVUIBMTrim::Label(std::size_t position, int binding) {
  QVUIBase* c = Control(position);
  // Grown before the early return, so that all five places exist even when an input is missing.
  if (m_given.size() < 5) m_given.resize(5);
  if (!c || c->GetControlKind() != qvui::kKindMargin) return;
  const wxString label = Translate(bmrules::TrimLabelFor(int(position), binding));
  m_given[position] = label;
  // The caption is also the name a margin control gives itself in a refusal, so it must follow the
  // binding.
  c->SetCaption(label);
  c->SetToolTip(label);
}

// Run at the end of each arrangement, because the names change with the edge: position 3 is "Head
// Trim" on the left, "Foot Trim" on the right and "Right Trim" at the top.
void QVUIBMTrim::LabelValueControls() {
  for (std::size_t i = 0; i < 5; ++i) Label(i, m_binding);
}

void QVUIBMTrim::ComputePictureRect(wxRect& p) {
  // The later cases read the places of inputs 1 to 3, so a missing one falls back to a fixed
  // rectangle.
  if (!Control(0) || !Control(1) || !Control(2) || !Control(3)) {
    p = wxRect(0, 0, Sp(110), Sp(86));
    return;
  }
  const wxRect c1 = Control(1)->GetRect(), c2 = Control(2)->GetRect(), c3 = Control(3)->GetRect();
  // The picture sits right of input 2 and below input 1, in the gap that ArrangeTop leaves.
  if (m_binding == 2)
    p = wxRect(c2.x + c2.width + 2, c1.y + c1.height + 6, Sp(86), Sp(86) - 12);
  else if (m_binding == 1)
    p = wxRect(c3.x + c3.width + 10, c3.height + 8, Sp(110), Sp(86));
  else
    p = wxRect(c1.x + c1.width + 10, c3.height + 8, Sp(110), Sp(86));
}

void QVUIBMTrim::ComputeSpineRect(const wxRect& p, wxRect& s) {
  s = p;
  if (m_binding == 2) {
    s.height = Sp(6);
  } else if (m_binding == 1) {
    s.x = p.x + p.width - Sp(6);
    s.width = Sp(6);
  } else {
    s.width = Sp(6);
  }
}

wxRect QVUIBMTrim::GetFinishedRect(const wxRect& picture) const {
  // The height of input 0 is the strip cut at head and foot; without that input nothing is cut
  // there.
  const int t = Control(0) ? Control(0)->GetSize().y : 0;
  return bmrules::TrimFinishedRect(picture, m_binding, t, GetDPI().y);
}

// The full sheet is painted first, the finished page over it, then the spine, so that what stays
// coloured is the part cut away.
void QVUIBMTrim::DrawPicture(wxDC& dc) {
  const wxRect f = GetFinishedRect(m_picture);
  dc.SetPen(wxPen(wxColour(120, 120, 120), 1));
  dc.SetBrush(wxBrush(wxColour(230, 160, 160)));
  dc.DrawRectangle(m_picture);
  dc.SetPen(wxPen(*wxWHITE, 1));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(f);
  DrawSpine(dc);
  if (!Control(0) || !Control(2) || !Control(3)) return;
  dc.SetPen(wxPen(*wxRED, 1));
  // The last column and row inside the finished page, where the red lines have to run.
  const int right = f.x + f.width - 1, bottom = f.y + f.height - 1;
  const wxRect c0 = Control(0)->GetRect(), c2 = Control(2)->GetRect(), c3 = Control(3)->GetRect();
  if (m_binding == 2) {
    // The red lines carry the page's edges outwards to the inputs that set them; under a top
    // binding the lower edge runs from the middle of input 2 past the picture.
    DottedLine(dc, c2.x + c2.width / 2, m_picture.GetRight() + 11, bottom, true, 2);
    DottedLine(dc, f.y, c3.y + c3.height - 2, f.x, false, 2);
    DottedLine(dc, f.y, c3.y + c3.height - 2, right, false, 2);
  } else if (m_binding == 1) {
    DottedLine(dc, 2, c0.y, f.x, false, 2);
    DottedLine(dc, c3.x + 6, right, f.y, true, 2);
    DottedLine(dc, c3.x + 6, right, bottom, true, 2);
  } else {
    DottedLine(dc, 2, c0.y, right, false, 2);
    DottedLine(dc, f.x, c3.x + c3.width / 2, f.y, true, 2);
    DottedLine(dc, f.x, c3.x + c3.width / 2, bottom, true, 2);
  }
}

// Replaces the plus and minus signs with measuring lines for the finished page's height and width
// and a line to the face trim input.
void QVUIBMTrim::DrawMarks(wxDC& dc) {
  const wxRect f = GetFinishedRect(m_picture), p = m_picture;
  dc.SetPen(wxPen(*wxBLACK, 1));
  // The upright line stands on the side where the arrangement puts the input for that measure:
  // input 0 on the right under a top binding, otherwise input 1 beside the spine.
  const int X = m_binding == 2 ? p.x + p.width + 5 : m_binding == 1 ? f.x + f.width + 5 : f.x - 6;
  dc.DrawLine(X, f.y + 1, X, f.y + f.height - 2);
  dc.DrawLine(X - 1, f.y + 2, X + 2, f.y + 2);
  dc.DrawLine(X - 1, f.y + f.height - 4, X + 2, f.y + f.height - 4);
  // The level line likewise lies above the picture under a top binding and below it otherwise.
  const int Y = m_binding == 2 ? p.y - 4 : p.y + p.height + 5;
  dc.DrawLine(f.x + 2, Y, f.x + f.width - 2, Y);
  dc.DrawLine(f.x + 3, Y - 1, f.x + 3, Y + 2);
  dc.DrawLine(f.x + f.width - 4, Y - 1, f.x + f.width - 4, Y + 2);
  if (QVUIBase* face = Control(2)) {
    const wxRect c = face->GetRect();
    const int middle = c.y + c.height / 2;
    if (m_binding == 0) {
      dc.DrawLine(f.x + f.width - 4, middle, c.x + c.width, middle);
    } else if (m_binding == 1) {
      dc.DrawLine(f.x, middle, c.x - 2, middle);
    } else {
      dc.DrawLine(c.x + c.width / 2, c.y + c.height + 2, c.x + c.width / 2, f.y + f.height - 3);
    }
  }
}

void QVUIBMTrim::ArrangeLeft() {
  wxSizer* s = GetSizer();
  // All five inputs are needed; with one missing the sizer stays empty and no captions are set.
  if (!Control(0) || !Control(1) || !Control(2) || !Control(3) || !Control(4)) return;
  s->Add(Control(1), 0, wxALIGN_CENTER_VERTICAL);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  middle->Add(Control(2), 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT, FromDIP(6));
  // Room for the picture plus a margin of 20 pixels; its size must go with the one in
  // ComputePictureRect.
  middle->Add(Sp(110) + 20, Sp(86) + 20);
  middle->Add(Control(0), 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT, FromDIP(6));
  s->Add(middle);
  auto* trims = new wxBoxSizer(wxVERTICAL);
  trims->Add(Control(3));
  // The gap sets the lower input one picture height below the top of the upper: with an input 24
  // high at 96 dpi it is 62. A taller input than the picture gives 0.
  trims->Add(Control(4), 0, wxTOP, std::max(0, Sp(86) - Control(3)->GetBestSize().y));
  s->Add(trims, 0, wxALIGN_CENTER_VERTICAL);
  if (m_shiftLabel && Control(5)) {
    s->Add(Control(5), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(6));
    s->Add(m_shiftLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
  }
  LabelValueControls();
}

void QVUIBMTrim::ArrangeRight() {
  wxSizer* s = GetSizer();
  if (!Control(0) || !Control(1) || !Control(2) || !Control(3) || !Control(4)) return;
  if (m_shiftLabel && Control(5)) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_shiftLabel, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(Control(5), 0, wxLEFT, FromDIP(4));
    s->Add(row, 0, wxALIGN_CENTER_VERTICAL);
  }
  s->Add(FromDIP(10), 0);
  auto* trims = new wxBoxSizer(wxVERTICAL);
  // Input 4 comes first here, as it is the head trim under a right binding; the head thus stays on
  // top.
  trims->Add(Control(4));
  trims->Add(Control(3), 0, wxTOP, std::max(0, Sp(86) - Control(4)->GetBestSize().y));
  s->Add(trims, 0, wxALIGN_CENTER_VERTICAL);
  s->Add(FromDIP(10), 0);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  middle->Add(Control(2), 0, wxLEFT, FromDIP(30));
  middle->Add(Sp(110), Sp(86) + 20);
  middle->Add(Control(0), 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT, FromDIP(6));
  s->Add(middle, 0, wxRIGHT, FromDIP(10));
  s->Add(Control(1), 0, wxALIGN_CENTER_VERTICAL);
  LabelValueControls();
}

void QVUIBMTrim::ArrangeTop() {
  wxSizer* s = GetSizer();
  if (!Control(0) || !Control(1) || !Control(2) || !Control(3) || !Control(4)) return;
  auto* column = new wxBoxSizer(wxVERTICAL);
  // Indented by the width of input 2, so that this input stands over the picture and not over the
  // one beside it.
  column->Add(Control(1), 0, wxLEFT, Sp(20) + Control(2)->GetBestSize().x + 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(Control(2), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
  row->Add(Sp(86) + 10, Sp(86));
  row->Add(Control(0), 0, wxALIGN_CENTER_VERTICAL);
  column->Add(row);
  auto* trims = new wxBoxSizer(wxHORIZONTAL);
  trims->Add(Control(4));
  trims->Add(Control(3), 0, wxLEFT, std::max(0, Sp(86) - 6));
  column->Add(trims, 0, wxLEFT, FromDIP(8));
  if (m_shiftLabel && Control(5)) {
    column->Add(Control(5), 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(m_shiftLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, FromDIP(2));
  }
  s->Add(column);
  LabelValueControls();
}

// Overridden so that a new layout also moves the icons and recomputes the rectangles, which would
// otherwise keep the inputs' old places.
bool QVUIBMTrim::Layout() {
  const bool done = wxPanel::Layout();
  QVUIBase* c0 = Control(0);
  QVUIBase* c1 = Control(1);
  if (!c0 || !c1) return done;
  const int iw = m_widthIcon->GetSize().x;
  const wxRect r0 = c0->GetRect(), r1 = c1->GetRect();
  if (m_binding == 2) {
    // Each icon goes where its input has free room: above the one beside the picture, left of the
    // one above or below it.
    m_heightIcon->Move(r0.x, r0.y - r0.height - 2);
    m_widthIcon->Move(r1.x - iw - 4, r1.y);
  } else {
    m_heightIcon->Move(r0.x - iw - 4, r0.y);
    m_widthIcon->Move(r1.x, r1.y - r1.height - 2);
  }
  UpdateGeometry();
  return done;
}

bool QVUIBMTrim::Enable(bool enable) {
  // Enabling reaches only the panel, so inputs that were switched off singly stay off; disabling
  // switches off all of them.
  if (enable) return wxPanel::Enable(true);
  return QVUIBM4Base::Enable(false);
}

bool QVUIBMTrim::EnableTrimShift(bool enable) {
  if (!m_shiftLabel) return false;
  if (QVUIBase* c = Control(5)) c->EnableItems(enable);
  m_shiftLabel->Enable(enable);
  return true;
}

// Width here means input 1 and height input 0, whatever their captions say: under a left binding
// input 1 reads "Finish Height".
void QVUIBMTrim::SetFinishRanges(const String& widthText, const String& heightText, bool widthSelected) {
  m_widthIcon->Show(!widthText.empty());
  m_heightIcon->Show(!heightText.empty());
  // A range shown by the icon takes over from the field's own check, which comes back once the
  // text is empty.
  if (auto* c = dynamic_cast<QVUIBaseControl*>(Control(1))) c->SetRangeCheck(widthText.empty());
  if (auto* c = dynamic_cast<QVUIBaseControl*>(Control(0))) c->SetRangeCheck(heightText.empty());
  // A range of no size ("-") reads as why.
  const wxString none = Translate("No paper size can carry this finished size.");
  m_widthIcon->SetToolTip(widthText == L"-" ? none : wxString(widthText));
  m_heightIcon->SetToolTip(heightText == L"-" ? none : wxString(heightText));
  m_widthSelected = widthSelected;
  Label(0, m_binding == 2 ? 2 : 0);
  Label(1, m_binding == 2 ? 2 : 0);
  if (QVUIBase* focus = Control(widthSelected ? 1 : 0)) focus->SetFocus();
  // Kept for ShowFinishRangeError, which splits them into low and high ends.
  m_labels[7] = widthText;
  m_labels[8] = heightText;
  // The icons may just have appeared, so they are put in place now.
  Layout();
}

void QVUIBMTrim::ShowFinishRangeError() {
  // The input in question; the other one when only its range is marked.
  bool width = m_widthSelected;
  // If the width was chosen but only the height has a range on show, the message turns to the
  // height; the next line does the reverse.
  if (width && !IsWidthRangeShown() && IsHeightRangeShown()) width = false;
  if (!width && !IsHeightRangeShown() && IsWidthRangeShown()) width = true;
  QVUIBase* c = Control(width ? 1 : 0);
  String low, high;
  bmrules::SplitRangeText(m_labels[width ? 7 : 8], low, high);
  // The caption names the control in question by the label it shows; the
  // message's placeholders are filled as plain text in one pass.
  const std::size_t position = width ? 1 : 0;
  const wxString name = GetLabelOf(position).empty() ? Translate(width ? "Finish Width" : "Finish Height")
                                                     : wxString(GetLabelOf(position));
  // The message takes the focus from the field. While pending, a margin control does not put the
  // job's value over the refused text, so the user finds it again afterwards.
  if (c) c->SetPending(true);
  // A range of no size ("-"): no body and cover paper carry any.
  if (low.empty() && high.empty())
    ShowRangeMessage(this, name, Translate("No paper size can carry this finished size."));
  else
    ShowRangeError(this, name, low, high);
  if (c) {
    c->SetPending(false);
    // Back to the field in question, so that the number can be corrected at once.
    c->SetFocus();
  }
}

void QVUIBMTrim::CopyToPartner(QVUIBase* changed, QVUIBase* partner, int total) {
  SyncPairedValue(this, changed, partner, total);
}

wxBitmap ScaledBookletPicture(int number, wxWindow* window) {
  return QVBuiltinImages::BitmapForWindow(QVBuiltinImages::GetBookletBundle(number), window);
}

void SyncPairedValue(QVUIBM4Base*, QVUIBase* changed, QVUIBase* paired, long total) {
  if (!changed || !paired) return;
  String text;
  changed->ReadCurrentValue(text);
  long minimum = 0, maximum = 0, increment = 0;
  paired->GetKeyRange(minimum, maximum, increment);
  // A text without leading digits counts as 0, so the partner is then offered the whole total.
  const bmrules::PairedValues v = bmrules::SyncPaired(bmrules::LeadingInteger(text), total, minimum, maximum);
  paired->SetKeyValue(String::Format(L"%ld", v.paired));
  // Loaded again after the write, so that the field shows what the setting now holds.
  paired->LoadValue();
  // The changed input is rewritten only if the partner hit a limit: with total 200, an entry of
  // 250 and a partner range of 0 to 200, the partner gets 0 and the entry becomes 200.
  if (v.clamped) {
    changed->SetKeyValue(String::Format(L"%ld", v.changed));
    changed->LoadValue();
  }
}
