/*
 * Draws the watermark text into a bitmap of the scaled page and turns mouse drags on that text
 * into new offsets or a new angle in the ZQWatermark record. SetPageGeometry has to run before
 * Redraw, since the preview size it works out is the base of the scale. RenderBitmap leaves the
 * text's box behind for the hit test, and painting sets the page origin by which mouse points are
 * shifted. A press or motion picks the drag mode, and each drag step then writes the record,
 * renders again and notifies the parent.
 */
#include "quillset/ui/presets/QVWMPreview.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"
#include "quillset/uibase/controls/Measure.h"

wxDEFINE_EVENT(EVT_QVWM_ANGLE_CHANGED, wxNotifyEvent);
wxDEFINE_EVENT(EVT_QVWM_POSITION_CHANGED, wxNotifyEvent);

using qvwatermark::Point;
using qvwatermark::Rect;

namespace {

Point ToPoint(const wxPoint& p) { return Point{p.x, p.y}; }
Rect ToRect(const wxRect& r) { return Rect{r.x, r.y, r.width, r.height}; }

}  // namespace

wxSize FitSizeKeepAspect(const wxSize& size, const wxSize& target) {
  const qvwatermark::Size s = qvwatermark::FitSizeKeepAspect({size.x, size.y}, {target.x, target.y});
  return wxSize(s.width, s.height);
}

wxBEGIN_EVENT_TABLE(QVWMPreview, UIBase_X)
  EVT_LEAVE_WINDOW(QVWMPreview::OnLeaveWindow)
  EVT_LEFT_DOWN(QVWMPreview::OnLeftDown)
  EVT_LEFT_UP(QVWMPreview::OnLeftUp)
  EVT_MOTION(QVWMPreview::OnMotion)
  EVT_PAINT(QVWMPreview::OnPaint)
  EVT_MOUSE_CAPTURE_LOST(QVWMPreview::OnCaptureLost)
wxEND_EVENT_TABLE()

QVWMPreview::QVWMPreview(int32_t session, wxWindow* parent, const wxSize& size, bool centerPage, bool colour,
                         bool position, long style, int id, const wxPoint& pos)
    : m_bCenterPage(centerPage), m_bColour(colour), m_bPosition(position), m_PageSize(size), m_iSessionIndex(session) {
  Create(parent, wxString(), id, pos, size, style);
  // The spacer gives the sizer the page size as its minimum. OnPaint centres the page in this
  // sizer's area, not in the client area.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(size.x, size.y);
  SetSizer(sizer);
  m_pGeometry = new PageGeometry(session);
}

QVWMPreview::~QVWMPreview() {
  // A window must not be destroyed while it holds the mouse capture, which OnLeaveWindow takes
  // during a drag.
  if (HasCapture()) ReleaseMouse();
  delete m_pGeometry;
}

// False means that there is no usable scale: the getters then give 0, the page is rendered without
// text, and hit tests and drags do nothing.
bool QVWMPreview::Scale(double& sx, double& sy) const {
  return qvwatermark::PreviewScale({m_PageSize.x, m_PageSize.y}, {m_PreviewSize.x, m_PreviewSize.y}, sx, sy);
}

double QVWMPreview::GetScaleX() const {
  double sx = 0, sy = 0;
  return Scale(sx, sy) ? sx : 0.0;
}

double QVWMPreview::GetScaleY() const {
  double sx = 0, sy = 0;
  return Scale(sx, sy) ? sy : 0.0;
}

void QVWMPreview::SetPageGeometry(bool fitWidth) {
  // A copy, so that putting in the preview's page size leaves the job's sheet as it is. The result
  // depends on m_PageSize and the client size of this moment; after a change to either, call this
  // again before Redraw.
  SheetGeometry sheet = m_pGeometry->m_JobSheet;
  sheet.m_PageSize = SizeInfo(m_PageSize.x, m_PageSize.y);
  int32_t w = 0, h = 0;
  m_pGeometry->ScaledPageSize(w, h, sheet, 58);
  const wxSize client = GetClientSize();
  const qvwatermark::Size s = qvwatermark::PreviewSize({w, h}, {client.x, client.y}, fitWidth);
  m_PreviewSize = wxSize(s.width, s.height);
}

void QVWMPreview::Redraw() {
  // With a page side under 100, or before SetPageGeometry has given a preview size, the last
  // bitmap stays in place.
  if (m_PageSize.x < 100 || m_PageSize.y < 100) return;
  if (m_PreviewSize.x <= 0 || m_PreviewSize.y <= 0) return;
  m_Bitmap = RenderBitmap();
  // Painted with the window's next frame: a forced paint here drew the
  // dialog's other controls before the toolkit had placed their new state
  // (a slider moved in the same change kept showing its old position).
  Refresh(true);
}

wxColour QVWMPreview::GetTextColour() const {
  if (!m_pWatermark) return *wxBLACK;
  // The light grey flag wins over the stored colour, even in a colour preview.
  if (m_pWatermark->m_bLightGrey) return wxColour(220, 220, 220);
  // Cast to 32 bits first, so that a negative value is not sign-extended where long has 64 bits.
  // Red is in the high byte: 0x336699 gives 51, 102, 153.
  const unsigned long c = static_cast<uint32_t>(m_pWatermark->m_iColour);
  if (m_bColour) return wxColour((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
  const int g = ColourToGrey(c);
  return wxColour(g, g, g);
}

// Besides returning the page, this sets m_TextBox, in pixels of the bitmap; hit tests rely on the
// box of the last rendering.
wxBitmap QVWMPreview::RenderBitmap() {
  wxBitmap bitmap(m_PreviewSize.x, m_PreviewSize.y);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  double sx = 0, sy = 0;
  const String text = m_pWatermark ? m_pWatermark->m_strText : String();
  if (!text.empty() && Scale(sx, sy)) {
    dc.SetUserScale(sx, sy);
    const String face = qvwatermark::DrawnFace(m_pWatermark->m_strFont);
    const int style = m_pWatermark->GetStyle();
    // Size 70 is drawn as 71, while the record and the summary keep 70. The lower bound of 1 below
    // keeps a zero or negative size away from the font.
    const int size = m_pWatermark->m_iSize == 70 ? 71 : m_pWatermark->m_iSize;
    // An odd style is italic and a style of 2 or more is bold: 1 is italic, 2 bold, 3 both.
    wxFont font(wxFontInfo(std::max(size, 1))
                    .Family(wxFONTFAMILY_DEFAULT)
                    .Style(GetFontStyleCode(style) == 93 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL)
                    .Weight(GetFontWeightCode(style))
                    .Underlined(false)
                    .FaceName(face)
                    .Encoding(wxFONTENCODING_DEFAULT));
    // A face whose name itself says bold or italic is drawn that way whatever the style number is.
    if (FaceHasBold(face)) font.MakeBold();
    if (FaceHasItalic(face)) font.MakeItalic();
    dc.SetFont(font);
    wxCoord w = 0, h = 0, d = 0, e = 0;
    dc.GetTextExtent(text, &w, &h, &d, &e);
    const qvwatermark::TextMetrics metrics{double(w), double(h), double(d), double(e)};
    const Rect box = qvwatermark::TextBox({m_PreviewSize.x, m_PreviewSize.y},
                                          Point{m_pWatermark->m_iX, m_pWatermark->m_iY}, m_pWatermark->m_iAngle,
                                          metrics, sx, sy);
    m_TextBox = wxRect(box.left, box.top, box.width, box.height);
    dc.SetTextForeground(GetTextColour());
    // The box is in device pixels, but the DC now scales by sx and sy, so the corner is converted
    // back to logical units; otherwise it would be scaled twice.
    dc.DrawRotatedText(text, dc.DeviceToLogicalX(box.left), dc.DeviceToLogicalY(box.top), m_pWatermark->m_iAngle);
  }
  // The bitmap must be out of the DC before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

void QVWMPreview::OnPaint(wxPaintEvent& e) {
  // Needed even with no bitmap to draw: on Windows the area stays invalid without a paint DC, and
  // paint events keep coming.
  wxPaintDC dc(this);
  if (m_Bitmap.IsOk()) {
    if (m_bCenterPage && GetSizer()) {
      const wxSize area = GetSizer()->GetSize();
      // The hit test and the drags use this origin too. An area of 300 by 400 with a bitmap of 200
      // by 260 puts the page at (50, 70).
      m_PageOrigin = wxPoint((area.x - m_Bitmap.GetWidth()) / 2, (area.y - m_Bitmap.GetHeight()) / 2);
    }
    dc.DrawBitmap(m_Bitmap, m_PageOrigin, true);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(m_PageOrigin, m_Bitmap.GetSize());
  }
  e.Skip();
}

// The right and bottom edges are outside: an origin of 50 and a width of 200 take x from 50 to
// 249.
bool QVWMPreview::IsOnPage(const wxPoint& point) const { return wxRect(m_PageOrigin, m_PreviewSize).Contains(point); }

// Needs a watermark; the callers check for it.
Rect QVWMPreview::Spans(const wxPoint& point) const {
  return qvwatermark::TextSpans(ToRect(m_TextBox), m_pWatermark->m_iAngle, ToPoint(point));
}

// Leaves mode untouched when it returns false, so callers set it to kHitNone beforehand.
bool QVWMPreview::HitTest(const wxPoint& point, int& mode) const {
  double sx = 0, sy = 0;
  // Without a scale nothing is drawn where the text box says.
  if (!m_pWatermark || !Scale(sx, sy) || !IsOnPage(point)) return false;
  // The text box is relative to the page, the point to the panel: with the origin at (50, 70),
  // (80, 90) becomes (30, 20).
  const wxPoint onPage = point - m_PageOrigin;
  const Rect area = Spans(onPage);
  const int hit = qvwatermark::HitMode(area, ToPoint(onPage), m_bPosition);
  if (hit == qvwatermark::kHitNone) return false;
  mode = hit;
  return true;
}

void QVWMPreview::OnLeftDown(wxMouseEvent& e) {
  e.Skip();
  if (!m_pWatermark) return;
  m_DragStart = e.GetPosition();
  m_iDragMode = qvwatermark::kHitNone;
  HitTest(m_DragStart, m_iDragMode);
  // Kept with the press point, because DragMove works from the start of the drag and not from the
  // last step.
  m_DragStartPosition = wxPoint(m_pWatermark->m_iX, m_pWatermark->m_iY);
}

void QVWMPreview::OnMotion(wxMouseEvent& e) {
  e.Skip();
  const wxPoint point = e.GetPosition();
  // A running drag is served before any hit test, so the pointer may run ahead of the text without
  // losing it.
  if (m_iDragMode == qvwatermark::kHitMove) {
    SetCursor(wxCursor(wxCURSOR_HAND));
    DragMove(point);
    return;
  }
  if (m_iDragMode == qvwatermark::kHitTurnLeft || m_iDragMode == qvwatermark::kHitTurnRight) {
    DragRotate(point, m_iDragMode == qvwatermark::kHitTurnLeft);
    return;
  }
  int mode = qvwatermark::kHitNone;
  if (HitTest(point, mode)) {
    if (e.LeftIsDown()) {
      // The button was pressed off the text and has now reached it: the drag begins, still
      // measured from the press point.
      m_iDragMode = mode;
      return;
    }
    if (mode == qvwatermark::kHitMove) SetCursor(wxNullCursor);
    m_iDragMode = qvwatermark::kHitNone;
    // The tip is built once on reaching the text, not on each motion; leaving the text clears the
    // flag.
    if (!m_bToolTipShown) {
      UpdateSummary();
      SetToolTip(m_szToolTip);
      m_bToolTipShown = true;
    }
  } else if (!m_szToolTip.empty()) {
    UnsetToolTip();
    m_bToolTipShown = false;
  }
}

void QVWMPreview::OnLeaveWindow(wxMouseEvent& e) {
  e.Skip();
  // With the capture, the motions and the release outside the window still arrive here, so the
  // drag can end properly.
  if (m_iDragMode != qvwatermark::kHitNone && !HasCapture()) CaptureMouse();
}

// wxWidgets requires this handler of a window that captures the mouse. The drag ends, and the
// record keeps the values of its last step.
void QVWMPreview::OnCaptureLost(wxMouseCaptureLostEvent&) { m_iDragMode = qvwatermark::kHitNone; }

void QVWMPreview::OnLeftUp(wxMouseEvent& e) {
  e.Skip();
  // Released before the early return, so that the capture ends with the button whatever the mode.
  if (HasCapture()) ReleaseMouse();
  if (m_iDragMode == qvwatermark::kHitNone) return;
  if (m_iDragMode == qvwatermark::kHitMove) SetCursor(wxNullCursor);
  const wxPoint point = e.GetPosition();
  if (!IsOnPage(point) && m_pWatermark) {
    const Rect r = Spans(point);
    const wxRect page(m_PageOrigin, m_PreviewSize);
    const bool stands = point.x + r.left + r.width >= page.x && page.x + page.width >= r.left &&
                        point.y + r.top + r.height >= page.y && page.y + page.height >= r.top;
    if (!stands) {
      // Runs the step again with the press point as target, through the same redraw and notice as
      // other steps. The mode is still needed here and is cleared last.
      if (m_iDragMode == qvwatermark::kHitMove)
        DragMove(m_DragStart);
      else
        DragRotate(m_DragStart, m_iDragMode == qvwatermark::kHitTurnLeft);
    }
  }
  m_iDragMode = qvwatermark::kHitNone;
}

void QVWMPreview::ShowSummaryTip(const wxPoint& point) {
  // An empty tip means that the summary was never built; a drag only refreshes one that exists.
  if (m_szToolTip.empty() || !IsOnPage(point)) return;
  UpdateSummary();
  SetToolTip(m_szToolTip);
  m_bToolTipShown = true;
}

// Both drags call this last, so the parent's handler finds the record and the bitmap already
// changed.
void QVWMPreview::Notify(wxEventType type) {
  wxNotifyEvent event(type, GetId());
  event.SetEventObject(this);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
}

void QVWMPreview::DragMove(const wxPoint& point) {
  double sx = 0, sy = 0;
  if (!m_pWatermark || !Scale(sx, sy)) return;
  // Working from the press point and the offsets of that moment keeps rounding errors from adding
  // up over many motions.
  const Point p = qvwatermark::DragPosition(ToPoint(m_DragStart), ToPoint(point), ToPoint(m_DragStartPosition), sx, sy);
  m_pWatermark->m_iX = p.x;
  m_pWatermark->m_iY = p.y;
  ShowSummaryTip(point);
  Redraw();
  Notify(EVT_QVWM_POSITION_CHANGED);
}

void QVWMPreview::DragRotate(const wxPoint& point, bool leftHalf) {
  double sx = 0, sy = 0;
  if (!m_pWatermark || !Scale(sx, sy)) return;
  // The centre includes the page origin, so the mouse point is used in panel pixels without the
  // shift HitTest makes.
  const Point centre = qvwatermark::TextCentre(Point{m_pWatermark->m_iX, m_pWatermark->m_iY},
                                               {m_PreviewSize.x, m_PreviewSize.y}, ToPoint(m_PageOrigin), sx, sy);
  const int angle = qvwatermark::DragAngle(ToPoint(point), centre, leftHalf);
  // Motions that give the same whole angle cause no redraw and no event.
  if (angle == m_pWatermark->m_iAngle) return;
  m_pWatermark->m_iAngle = angle;
  ShowSummaryTip(point);
  Redraw();
  Notify(EVT_QVWM_ANGLE_CHANGED);
}

String QVWMPreview::GetStyleText() const {
  if (!m_pWatermark) return String();
  return qvwatermark::StyleText(m_pWatermark->GetStyle(), m_pWatermark->m_strFont);
}

String QVWMPreview::GetDarknessText() const {
  if (!m_pWatermark) return String();
  return String::Format(L"%d%%", qvwatermark::DarknessPercent(static_cast<uint32_t>(m_pWatermark->m_iColour)));
}

// The reverse of PositionToPoints. Both read m_szUnits, which this class never sets, so the owner
// has to.
String QVWMPreview::FormatPosition(int32_t value) const {
  return qvwatermark::FormatPositionNumber(ConvertLengthUnits(value, L"Point", m_szUnits));
}

int32_t QVWMPreview::PositionToPoints(int32_t value) const { return ConvertLengthUnits(value, m_szUnits, L"Point"); }

// Only builds the text and sets its greatest width; the callers show it with SetToolTip. Labels
// and values are parallel lists, filled in pairs by add.
void QVWMPreview::UpdateSummary() {
  if (!m_pWatermark) return;
  const ZQWatermark& w = *m_pWatermark;
  wxArrayString labels, values;
  const wxString colon = Translate(": ");
  auto add = [&](const wxString& label, const wxString& value) {
    labels.Add(label);
    values.Add(value);
  };
  add(Translate("Font") + colon, w.m_strFont);
  add(Translate("Size") + colon, wxString::Format("%d", w.m_iSize));
  // The owners pass the model's position flag; the style line stands where
  // the position line does not.
  if (!m_bPosition) add(Translate("Style") + colon, GetStyleText());
  add(Translate("Angle") + colon, wxString::Format("%d", w.m_iAngle));
  const unsigned long c = static_cast<uint32_t>(w.m_iColour);
  if (m_bColour) {
    add(Translate("Red") + Translate(":"), wxString::Format("%d", int((c >> 16) & 0xFF)));
    add(Translate("Green") + Translate(":"), wxString::Format("%d", int((c >> 8) & 0xFF)));
    add(Translate("Blue") + Translate(":"), wxString::Format("%d", int(c & 0xFF)));
  } else {
    add(Translate("Darkness") + colon, GetDarknessText());
  }
  if (m_bPosition) {
    wxString value;
    // Both offsets at 0 stand for a centred text, so no numbers are shown.
    if (w.m_iX == 0 && w.m_iY == 0) {
      value = "Automatically center";
      StripMnemonicsInPlace(value);
    } else {
      value = "x: " + FormatPosition(w.m_iX) + "; y: " + FormatPosition(w.m_iY) + " " +
              Translate(m_szUnits == L"MM" ? "Millimeters" : "Inches");
    }
    add(Translate("Position") + colon, value);
  }
  m_szToolTip = FormatToolTipText(this, this, labels, values);
  SetToolTipMaxWidth(GetToolTipWidth(this, this, labels, values));
}
