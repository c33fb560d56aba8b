/*
 * Shows a job's pages as framed thumbnails in a scrolled view inside a preview dialog. Layout
 * places groups of rows, the visible range derived from the scroll position decides which pages to
 * request, and painting draws what the groups hold. Pictures are scaled on the bitmap loader's
 * thread as wxImage and become bitmaps on the user-interface thread through CallAfter. The dialog
 * needs its page list first, then the thumbnail sizes, then the view. On closing, a job loader
 * still busy in a server call is handed to a hidden window of the main window.
 */
#include "quillset/ui/jobview/PagePreview.h"

#include <algorithm>
#include <cstdio>

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/jobview/PreviewFiles.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"

using qvjob::PixelSize;

namespace {

wxBitmapType ToolkitType(PageImageCodec::Type type) {
  switch (type) {
    case PageImageCodec::kPng: return wxBITMAP_TYPE_PNG;
    case PageImageCodec::kBmp: return wxBITMAP_TYPE_BMP;
    case PageImageCodec::kJpeg: return wxBITMAP_TYPE_JPEG;
    default: return wxBITMAP_TYPE_INVALID;
  }
}

// A one-pixel outline in the colour, `width` pixels wide.
void FrameImage(wxImage& image, const wxColour& colour, int width) {
  const int w = image.GetWidth(), h = image.GetHeight();
  for (int k = 0; k < width; ++k) {
    for (int x = 0; x < w; ++x) {
      // The bounds tests matter for pictures smaller than the frame: in one a single pixel high, a
      // second ring has no row to paint.
      if (k < h) image.SetRGB(x, k, colour.Red(), colour.Green(), colour.Blue());
      if (h - 1 - k >= 0) image.SetRGB(x, h - 1 - k, colour.Red(), colour.Green(), colour.Blue());
    }
    for (int y = 0; y < h; ++y) {
      if (k < w) image.SetRGB(k, y, colour.Red(), colour.Green(), colour.Blue());
      if (w - 1 - k >= 0) image.SetRGB(w - 1 - k, y, colour.Red(), colour.Green(), colour.Blue());
    }
  }
}

// Decoded pictures travel to the user-interface thread in one heap holder;
// only the shared pointer is copied between threads, never the image.
struct ImageHolder {
  std::unique_ptr<wxImage> image;
};

}  // namespace

// ---- the codec ------------------------------------------------------------------------
WxPageImageCodec::WxPageImageCodec() {
  // Registered just when missing, so several codecs do not pile up handlers. wxImage owns them
  // from then on and brings its BMP handler itself.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
}

bool WxPageImageCodec::TurnFile(const String& path, Type type, int quarterTurns) {
  const wxBitmapType t = ToolkitType(type);
  wxImage image;
  if (t == wxBITMAP_TYPE_INVALID || !image.LoadFile(path, t)) return false;
  // One and three quarter turns are a clockwise and an anticlockwise rotation; -1 becomes 3. Zero
  // turns report success without writing the file.
  switch (((quarterTurns % 4) + 4) % 4) {
    case 1: image = image.Rotate90(true); break;
    case 2: image = image.Rotate180(); break;
    case 3: image = image.Rotate90(false); break;
    default: return true;
  }
  // The original stays whole until the turned picture is complete.
  const String temporary = path + L".turning";
  // The type is passed explicitly because the extension .turning names no picture format.
  if (!image.SaveFile(temporary, t)) {
    wxRemoveFile(temporary);
    return false;
  }
  // Both names lie in the same folder, so the rename stays within one file system. If it fails the
  // temporary file is removed and the original is left as it was.
  if (std::rename(temporary.fn_str(), path.fn_str()) != 0) {
    wxRemoveFile(temporary);
    return false;
  }
  return true;
}

PageImagePtr WxPageImageCodec::Load(const String& path, Type type) {
  const wxBitmapType t = ToolkitType(type);
  wxImage image;
  if (t == wxBITMAP_TYPE_INVALID || !wxFileName::FileExists(path)) return nullptr;
  {
    wxLogNull quiet;  // an unreadable picture is a blank page, not a message box
    if (!image.LoadFile(path, t)) return nullptr;
  }
  return std::make_unique<WxPageImage>(image);
}

// ---- PageBitmapInfo ----------------------------------------------------------------------
void PageBitmapInfo::SetPages(const std::vector<PageInfo>& pages, const PixelSize& reference) {
  SetPageSizes(pages, reference);
  // The reference's width holds the thumbnail height in pixels. GetBitmap later scales this white
  // square to the page's cell, so a page without a picture still has its proper outline.
  const int side = std::max(1, reference.width);
  wxImage white(side, side);
  white.SetRGB(wxRect(0, 0, side, side), 255, 255, 255);
  m_bmpPlaceholder = wxBitmap(white);
}

// Uses wxImage alone, so the bitmap loader may call it off the user-interface thread. It reads
// m_sizes without a lock: the size list must not change while pages are being rendered.
wxImage PageBitmapInfo::RenderImage(int index, const wxImage& source, const SizeInfo& printSize) const {
  if (!source.IsOk() || index < 0 || index >= static_cast<int>(m_sizes.size())) return wxImage();
  const PixelSize cell = m_sizes[static_cast<size_t>(index)];
  const int tw = std::max(1, cell.width), th = std::max(1, cell.height);
  wxImage out;
  // Without a print size the picture fills the cell's width, and a landscape one keeps its
  // proportions: 400 by 300 in a cell of 200 by 260 becomes 200 by 150. A portrait or square
  // picture is stretched to the whole cell.
  if (printSize.width == 0) {
    int h = th;
    if (source.GetWidth() > source.GetHeight())
      h = std::min(th, std::max(1, tw * source.GetHeight() / source.GetWidth()));
    out = source.Scale(tw, h, wxIMAGE_QUALITY_NORMAL);
  } else {
    // With a print size the picture takes that size under the page zoom and sits top left on a
    // white cell. At a zoom of 260 over 79200, a print of 30600 by 39600 covers 100 by 130 pixels.
    const PixelSize print = Scale(printSize.width, printSize.height);
    out = wxImage(tw, th);
    out.SetRGB(wxRect(0, 0, tw, th), 255, 255, 255);
    const wxImage scaled = source.Scale(std::max(1, print.width), std::max(1, print.height), wxIMAGE_QUALITY_NORMAL);
    out.Paste(scaled, 0, 0);
  }
  // FrameImage sets colours but not alpha, so with an alpha channel left in place the outline
  // could come out transparent.
  if (out.HasAlpha()) out.ClearAlpha();
  FrameImage(out, *wxBLACK, 1);
  return out;
}

// The variant for the user-interface thread, as it converts from and to wxBitmap; the loader's
// thread uses RenderImage.
wxBitmap PageBitmapInfo::Render(int index, const wxBitmap& source, const SizeInfo& printSize) const {
  if (!source.IsOk()) return wxNullBitmap;
  const wxImage image = RenderImage(index, source.ConvertToImage(), printSize);
  return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
}

// A blank framed thumbnail: with the print size 0 the square placeholder is stretched to the cell.
wxBitmap PageBitmapInfo::GetBitmap(int index) const { return Render(index, m_bmpPlaceholder, SizeInfo(0, 0)); }

wxBitmap PageBitmapInfo::AddFrame(const wxBitmap& source, const wxColour& colour, int penWidth, bool frame) {
  if (!source.IsOk()) return wxNullBitmap;
  // Drawn on a new bitmap, so the source, which a group may still hold, stays unframed.
  wxBitmap out(source.GetWidth(), source.GetHeight());
  wxMemoryDC dc(out);
  dc.DrawBitmap(source, 0, 0);
  if (frame) {
    const int w = penWidth - 1;
    dc.SetPen(wxPen(colour, penWidth));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(w, w, source.GetWidth() - w, source.GetHeight() - w);
  }
  // The bitmap is taken out of the DC before it is returned, since one still selected cannot be
  // relied on elsewhere.
  dc.SelectObject(wxNullBitmap);
  return out;
}

// ---- UIBitmaps ---------------------------------------------------------------------------
UIBitmaps::UIBitmaps(wxWindow* parent, PageBitmapInfo* info, wxWindowID id, int orientation, const wxPoint& pos,
                     const wxSize& size)
    : wxScrolledWindow(parent, id, pos, size, wxHSCROLL | wxVSCROLL | wxBORDER_SIMPLE, "panel"),
      m_pLayout(std::make_unique<qvjob::LayoutInfo>(orientation, 20, 20)),
      m_pBitmapInfo(info) {
  m_uiInfo.m_iHScrollHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  m_uiInfo.m_iVScrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // One scroll step is kScrollUnit pixels on both axes, which is why results of GetViewStart are
  // multiplied by it throughout the view.
  SetScrollRate(qvjob::kScrollUnit, qvjob::kScrollUnit);
  SetSizer(new wxBoxSizer(wxVERTICAL));
  m_drawInfo.m_font = GetFont();
  // Reads the number of page sizes, so the info object must be filled before the view is made.
  BuildGroups();
  Bind(wxEVT_PAINT, &UIBitmaps::OnPaint, this);
  Bind(wxEVT_CHAR, &UIBitmaps::OnChar, this);
  // The focus shows as a dotted frame inside the view's edge.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
}

UIBitmaps::~UIBitmaps() { ClearGroups(); }

void UIBitmaps::ClearGroups() {
  for (Group* g : m_groups) delete g;
  m_groups.clear();
}

// Each start opens a group that reaches to the next start. With a single start 4 and 10 pages the
// list becomes 0, 4, 10: groups of four and six pages. With no starts at all, one group holds
// everything.
void UIBitmaps::BuildGroups() {
  ClearGroups();
  std::vector<int> starts;
  GetGroupStarts(starts);
  if (starts.empty() || starts.front() != 0) starts.insert(starts.begin(), 0);
  starts.push_back(static_cast<int>(m_pBitmapInfo->m_sizes.size()));
  for (size_t i = 0; i + 1 < starts.size(); ++i)
    m_groups.push_back(new Group(this, starts[i + 1] - starts[i], starts[i], true));
}

wxBitmap UIBitmaps::GetPageBitmap(int page, bool) { return m_pBitmapInfo->GetBitmap(page); }

void UIBitmaps::RefreshLayout(bool expanded) {
  for (Group* g : m_groups) g->Reset(expanded);
  RecalcRowHeight();
  // Before the first paint the client size is unknown and there is nothing to lay out. Relayout
  // refreshes by itself when something changed, so Refresh is called for the other case.
  if (m_uiInfo.m_clientSize.width > 0 && !Relayout(true)) Refresh();
}

void UIBitmaps::RecalcRowHeight() {
  wxMemoryDC dc;
  dc.SetFont(m_drawInfo.m_font);
  // The 6 is the gap DrawRow leaves between a picture and its caption; the two must agree. Call
  // again after a change of font or thumbnail height.
  m_uiInfo.UpdateRowHeight(m_pLayout->m_vgap, dc.GetCharHeight() + 6);
}

// The first test also finds an empty group that starts at the page. A page in no group falls to
// the last one, so -1 means that there are no groups at all.
int UIBitmaps::GroupOfPage(int page) const {
  for (size_t i = 0; i < m_groups.size(); ++i) {
    const Group& g = *m_groups[i];
    if (g.m_iFirstPage == page || (page >= g.m_iFirstPage && page < g.m_iFirstPage + g.m_iPageCount))
      return static_cast<int>(i);
  }
  return static_cast<int>(m_groups.size()) - 1;
}

// Takes pixels and sends whole scroll steps: with a unit of 10, a view at step 3 and dy 25, (25 +
// 30) / 10 gives step 5. It goes out as a thumb-track event, so it takes the same path as dragging
// the scroll bar.
void UIBitmaps::ScrollBy(int dx, int dy) {
  int x = 0, y = 0;
  GetViewStart(&x, &y);
  auto send = [this](int orientation, int position) {
    wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, position, orientation);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
  };
  if (dy != 0) send(wxVERTICAL, std::max(0, (dy + y * qvjob::kScrollUnit) / qvjob::kScrollUnit));
  if (dx != 0) send(wxHORIZONTAL, std::max(0, (dx + x * qvjob::kScrollUnit) / qvjob::kScrollUnit));
}

// With force the groups are laid out anew; without it their rows and tops are just stacked again.
// The result tells whether anything changed, and a repaint is then already requested. A nested
// call during the sizer's work returns at once.
bool UIBitmaps::Relayout(bool force) {
  if (m_bInLayout) return true;
  const int widest = m_pLayout->m_widestRow, total = m_pLayout->m_totalHeight;
  bool changed = false;
  {
    // StorePageBitmap takes the same lock to read a page's rectangle, so it does not see
    // half-moved groups.
    std::lock_guard<std::mutex> lock(m_layoutLock);
    if (force) {
      m_pLayout->m_widestRow = m_pLayout->m_totalHeight = 0;
      int wide = 0;
      // The widest row is gathered over the groups in wide, so the group laid out last does not
      // decide it.
      for (Group* g : m_groups) {
        g->Layout(*m_pLayout);
        wide = std::max(wide, m_pLayout->m_widestRow);
      }
      m_pLayout->m_widestRow = wide;
    }
    // Running sums: groups of two and three rows start at rows 0 and 2, and each top is the summed
    // height of the groups above.
    int rows = 0, top = 0;
    for (Group* g : m_groups) {
      g->m_iFirstRow = rows;
      g->m_iTop = top;
      rows += g->m_iRowCount;
      top += g->OnScreenHeight();
    }
    m_pLayout->m_totalHeight = top;
  }
  if (m_pLayout->m_widestRow != widest || m_pLayout->m_totalHeight != total) {
    // An empty range and an impossible origin make the remembered view stale, so any visible page
    // found below counts as a change.
    m_drawInfo.m_iFirstPage = m_drawInfo.m_iFirstGroup = 0;
    m_drawInfo.m_iLastPage = m_drawInfo.m_iLastGroup = -1;
    m_drawInfo.m_ptOrigin = {-1, -1};
    m_bInLayout = true;
    if (wxSizer* sizer = GetSizer()) {
      // One spacer as large as the whole layout stands in for the content; FitInside derives the
      // scrollable area from it.
      sizer->Clear(false);
      sizer->Add(m_pLayout->m_widestRow, m_pLayout->m_totalHeight);
      sizer->FitInside(this);
    }
    m_bInLayout = false;
    changed = true;
  }
  // The calls stand left of the || so that they run even when changed is already true.
  // ScrollChanged comes first because the visible range is computed from the scroll position it
  // stores.
  changed = ScrollChanged() || changed;
  changed = UpdateVisibleRange(force) || changed;
  if (changed) Refresh(true);
  return changed;
}

// Compares the toolkit's position with the remembered one. A horizontal move also calls
// OnViewChanged, which still finds the old position in m_scrollPos.
bool UIBitmaps::ScrollChanged() {
  int x = 0, y = 0;
  GetViewStart(&x, &y);
  const PixelSize now{x * qvjob::kScrollUnit, y * qvjob::kScrollUnit};
  if (now.width != m_uiInfo.m_scrollPos.width)
    OnViewChanged();
  else if (now.height == m_uiInfo.m_scrollPos.height)
    return false;
  m_uiInfo.m_scrollPos = now;
  return true;
}

bool UIBitmaps::UpdateVisibleRange(bool force) {
  PixelSize origin;
  const std::pair<int, int> range =
      qvjob::ComputeVisibleRange(m_groups, *this, m_uiInfo, m_pLayout->m_orientation == qvjob::kVertical, origin);
  // Stored even when the range is the same, because a small scroll can move the origin without
  // bringing in another page.
  m_drawInfo.m_ptOrigin = origin;
  // A range whose end lies before its start is empty and maps to groups 0 to -1, which the loops
  // here and in OnPaint skip.
  const int firstGroup = range.second < range.first ? 0 : GroupOfPage(range.first);
  const int lastGroup = range.second < range.first ? -1 : GroupOfPage(range.second);
  bool changed = false;
  if (range.first != m_drawInfo.m_iFirstPage || range.second != m_drawInfo.m_iLastPage) {
    m_drawInfo.m_iFirstPage = range.first;
    m_drawInfo.m_iLastPage = range.second;
    changed = true;
  }
  if (firstGroup != m_drawInfo.m_iFirstGroup || lastGroup != m_drawInfo.m_iLastGroup) {
    m_drawInfo.m_iFirstGroup = firstGroup;
    m_drawInfo.m_iLastGroup = lastGroup;
    changed = true;
  }
  if (!changed && !force) return false;
  if (m_drawInfo.m_iFirstGroup >= 0 && m_drawInfo.m_iLastGroup >= m_drawInfo.m_iFirstGroup) {
    std::vector<int> visible, ahead;
    // The groups in view report missing pages in two lists, those in view and those ahead. The
    // final true replaces the view's earlier requests, so pages scrolled past give way to the
    // current ones.
    for (int i = m_drawInfo.m_iFirstGroup; i <= m_drawInfo.m_iLastGroup; ++i) {
      m_groups[static_cast<size_t>(i)]->FillBuffer();
      m_groups[static_cast<size_t>(i)]->CollectMissing(visible, ahead);
    }
    BeginBitmapRequests();
    if (!visible.empty() || !ahead.empty()) RequestBitmaps(visible, ahead, true);
  }
  return changed;
}

void UIBitmaps::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  DoPrepareDC(dc);
  // A width of -1 marks a view not painted yet: the first paint takes the client size and does the
  // first layout.
  if (m_uiInfo.m_clientSize.width == -1) {
    const wxSize client = GetClientSize();
    if (client.x != m_uiInfo.m_clientSize.width || client.y != m_uiInfo.m_clientSize.height) {
      m_uiInfo.m_clientSize = {client.x, client.y};
      if (!m_pBitmapInfo->m_sizes.empty() && !Relayout(true)) OnViewChanged();
    }
  }
  BeginBitmapRequests();
  // Scrolling is picked up here, before drawing, so that the groups and origin used below match
  // the position being painted.
  if (ScrollChanged()) UpdateVisibleRange(false);
  dc.SetFont(m_drawInfo.m_font);
  DrawUnderlay(dc, m_drawInfo.m_iFirstGroup, m_drawInfo.m_iLastGroup);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  if (m_drawInfo.m_iFirstGroup >= 0 && m_drawInfo.m_iLastGroup >= m_drawInfo.m_iFirstGroup) {
    // Works on a copy, since DrawGroup moves the origin down as it draws and the stored one must
    // survive for the next paint.
    PixelSize origin = m_drawInfo.m_ptOrigin;
    const Group& first = *m_groups[static_cast<size_t>(m_drawInfo.m_iFirstGroup)];
    // The row number counts through the whole view, so the rows of the groups above are added;
    // GetRowColour gets this number.
    int row = std::max(0, first.m_visibleRows.first);
    for (int i = 0; i < m_drawInfo.m_iFirstGroup; ++i) row += m_groups[static_cast<size_t>(i)]->m_iRowCount;
    for (int i = m_drawInfo.m_iFirstGroup; i <= m_drawInfo.m_iLastGroup; ++i)
      DrawGroup(dc, *m_groups[static_cast<size_t>(i)], origin, row);
  }
  if (HasFocus()) {
    const wxSize client = GetClientSize();
    // The DC is shifted by the scroll position, so the client corner is converted to keep the
    // frame at the window's edge.
    const wxPoint at = CalcUnscrolledPosition(wxPoint(0, 0));
    dc.SetPen(wxPen(wxColour(60, 60, 60), 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(at.x + 1, at.y + 1, client.x - 2, client.y - 2);
  }
  EndPaint();
}

// Origin, row and page move on even for a row outside the window, so the rows after it keep their
// place. A collapsed group adds its fixed height and leaves the row number alone.
void UIBitmaps::DrawGroup(wxDC& dc, Group& group, PixelSize& origin, int& row) {
  if (!group.m_bExpanded) {
    origin.height += qvjob::kCollapsedGroupHeight;
    return;
  }
  std::vector<int> counts;
  group.CollectVisibleRowCounts(counts);
  int page = group.m_iFirstPage + std::max(0, group.m_visiblePages.first);
  const wxRect area(m_uiInfo.m_scrollPos.width, m_uiInfo.m_scrollPos.height, m_uiInfo.m_clientSize.width,
                    m_uiInfo.m_clientSize.height);
  for (int count : counts) {
    const wxRect rowRect(origin.width, origin.height,
                         m_uiInfo.m_clientSize.width + m_uiInfo.m_scrollPos.width - origin.width,
                         m_uiInfo.m_iRowHeight);
    if (rowRect.Intersects(area)) DrawRow(dc, origin, row, page, count, GetRowColour(row));
    ++row;
    page += count;
    origin.height += m_uiInfo.m_iRowHeight;
  }
}

// Cells are placed left to right, each a gap and then its width: with a gap of 20 and pictures 200
// wide, from origin 0 they start at 20 and 240. The item offset shifts what is drawn but not the
// cells that follow.
void UIBitmaps::DrawRow(wxDC& dc, const PixelSize& origin, int row, int firstPage, int count,
                        const wxColour& colour) {
  dc.SetTextBackground(colour);
  dc.SetTextForeground(qvpaint::ThemeTextOn(colour));
  int x = origin.width;
  const int thumbY = origin.height + m_pLayout->m_vgap;
  for (int page = firstPage; page < firstPage + count; ++page) {
    wxBitmap bitmap = GetCellBitmap(page);
    if (IsItemSelected(page)) bitmap = DecorateSelected(page, bitmap);
    const int offset = GetItemXOffset(row, page);
    x += m_pLayout->m_hgap;
    int captionY = thumbY, width = 0;
    if (bitmap.IsOk()) {
      dc.DrawBitmap(bitmap, x + offset, thumbY, true);
      captionY = thumbY + bitmap.GetHeight();
      width = bitmap.GetWidth();
    } else if (page >= 0 && page < static_cast<int>(PageSizes().size())) {
      // Without a bitmap the planned page width is used, so the next cells do not slide to the
      // left.
      width = PageSizes()[static_cast<size_t>(page)].width;
    }
    wxString label = GetItemLabel(page);
    ShortenTextInDC(dc, label, width);
    if (!label.empty()) {
      const wxSize extent = dc.GetTextExtent(label);
      // Centres the caption under the picture: a text 40 wide below a picture of 200 starts 80 in.
      dc.DrawText(label, x + offset + (width - extent.x) / 2, captionY + 6);
      captionY += 6 + extent.y;
    }
    if (m_uiInfo.m_bShowSubCaption) DrawSubCaption(dc, GetItemSubLabel(page), wxPoint(x + offset, captionY), width, page);
    x += width;
  }
}

// Left and Up both mean back, Right and Down both forward, along the view's one layout direction.
// Page keys move by the client size in that direction.
void UIBitmaps::OnChar(wxKeyEvent& event) {
  const bool vertical = m_pLayout->m_orientation == qvjob::kVertical;
  const int step = qvjob::kScrollUnit;
  const int pageStep = vertical ? m_uiInfo.m_clientSize.height : m_uiInfo.m_clientSize.width;
  auto along = [&](int delta) { vertical ? ScrollBy(0, delta) : ScrollBy(delta, 0); };
  int x = 0, y = 0, rx = 0, ry = 0;
  GetViewStart(&x, &y);
  GetVirtualSize(&rx, &ry);
  const wxSize client = GetClientSize();
  // The furthest scroll in pixels, 0 when the content fits the window.
  const int rangeX = std::max(0, rx - client.x), rangeY = std::max(0, ry - client.y);
  auto thumb = [this](int position) {
    wxScrollWinEvent e(wxEVT_SCROLLWIN_THUMBTRACK, position, wxHORIZONTAL);
    e.SetEventObject(this);
    GetEventHandler()->ProcessEvent(e);
  };
  switch (event.GetKeyCode()) {
    // The horizontal end is rounded up to a whole step, so a remainder stays reachable: with a
    // unit of 10, a range of 205 goes to step 21.
    case WXK_END:
    case WXK_NUMPAD_END:
      if (vertical)
        ScrollBy(0, rangeY - y * step);
      else if (x * step != rangeX)
        thumb((rangeX + step - 1) / step);
      break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
      if (vertical)
        ScrollBy(0, -y * step);
      else if (x != 0)
        thumb(0);
      Refresh();
      break;
    case WXK_LEFT:
    case WXK_UP:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_UP: along(-step); break;
    case WXK_RIGHT:
    case WXK_DOWN:
    case WXK_NUMPAD_RIGHT:
    case WXK_NUMPAD_DOWN: along(step); break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: along(-pageStep); break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: along(pageStep); break;
    case WXK_TAB: event.Skip(); break;  // the dialog moves the focus on
    default: break;  // not passed on
  }
}

// Takes a bitmap, or none for the blank thumbnail, and returns the area to repaint in window
// coordinates. The rectangle is empty when the page is not in view. The caption area is included
// because the label lies below the picture.
wxRect UIBitmaps::StorePageBitmap(int page, const wxBitmap& bitmap, const SizeInfo& printSize) {
  const int g = GroupOfPage(page);
  if (g < 0) return wxRect();
  Group& group = *m_groups[static_cast<size_t>(g)];
  const wxBitmap thumb = bitmap.IsOk() ? m_pBitmapInfo->Render(page, bitmap, printSize) : m_pBitmapInfo->GetBitmap(page);
  group.StoreBitmap(page, thumb);
  if (!group.IsPageVisible(page)) return wxRect();
  qvjob::PixelRect r;
  {
    std::lock_guard<std::mutex> lock(m_layoutLock);
    r = group.PageRect(page);
  }
  return wxRect(r.x - m_uiInfo.m_scrollPos.width, r.y - m_uiInfo.m_scrollPos.height, r.width,
                r.height + m_uiInfo.m_iCaptionArea);
}

// ---- QVUIBitmaps -------------------------------------------------------------------------
QVUIBitmaps::QVUIBitmaps(wxWindow* parent, PageControl* pages, PageBitmapInfo* info, int orientation,
                         const wxPoint& pos, const wxSize& size)
    : UIBitmaps(parent, info, wxID_ANY, orientation, pos, size), m_pPageControl(pages) {}

wxBitmap QVUIBitmaps::GetCellBitmap(int page) {
  const int g = GroupOfPage(page);
  if (g < 0) return wxNullBitmap;
  return m_groups[static_cast<size_t>(g)]->FetchBitmap(page);
}

// Called on the bitmap loader's thread with that loader's lock held, so it leaves the groups and
// the window alone and queues the rest for the user-interface thread.
void QVUIBitmaps::StorePageImage(int page, PageImagePtr image, const SizeInfo& printSize) {
  auto holder = std::make_shared<ImageHolder>();
  // The cast below relies on the pictures coming from WxPageImageCodec, whose Load makes
  // WxPageImage objects.
  if (image && image->IsOk()) {
    // Scaled and framed here, off the user-interface thread.
    const wxImage thumb = m_pBitmapInfo->RenderImage(page, static_cast<WxPageImage*>(image.get())->m_image, printSize);
    // The copy shares its data with thumb until the block ends; after that the holder has the one
    // reference, before the call is queued.
    if (thumb.IsOk()) holder->image = std::make_unique<wxImage>(thumb);
  }
  // The full-size picture is freed here, so just the small thumbnail waits in the event queue.
  image.reset();
  // Pending calls die with the view; the loaders are stopped before it is.
  CallAfter([this, holder, page]() {
    // An empty holder means a failed or unreadable page and stores the blank thumbnail. The group
    // is looked up now, not when the call was queued, because the groups may have been rebuilt in
    // between.
    std::unique_ptr<wxImage> mine = std::move(holder->image);
    const int g = GroupOfPage(page);
    if (g < 0) return;
    Group& group = *m_groups[static_cast<size_t>(g)];
    group.StoreBitmap(page, mine ? wxBitmap(*mine) : m_pBitmapInfo->GetBitmap(page));
    ++m_stored;
    if (!group.IsPageVisible(page)) return;
    const qvjob::PixelRect r = group.PageRect(page);
    RefreshRect(wxRect(r.x - m_uiInfo.m_scrollPos.width, r.y - m_uiInfo.m_scrollPos.height, r.width,
                       r.height + m_uiInfo.m_iCaptionArea),
                false);
  });
}

// ---- the dialog ----------------------------------------------------------------------------
QVDlgTabPreview::QVDlgTabPreview(int session, wxWindow* parent, const String& jobId)
    : CUDialog(parent, wxID_ANY, TranslateLabel(L"Preview"), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      m_iSessionIndex(session) {
  QVUISession* s = GetUISession(session);
  QVServer* server = s ? s->GetServer() : nullptr;
  m_iPageCount = server ? server->GetJobPageCount(jobId) : 0;
  m_pPageControl = std::make_unique<PageControl>(session, jobId);
  // Set before the loader starts, since RenderPage reads the codec pointer without a lock. The
  // codec is a member of this dialog.
  m_pPageControl->SetCodec(&m_codec);
  m_pPageControl->StartBitmapSource();
  m_pBitmapInfo = std::make_unique<PageBitmapInfo>();
  FillPages(jobId);
  // Follows FillPages, which determines the tallest page. The reference pairs the thumbnail height
  // in pixels with that page height, and the view built next reads the resulting sizes.
  m_pBitmapInfo->SetPages(m_pPageControl->CopyPages(), {FromDIP(260), m_pPageControl->GetMaxPageHeight()});

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_view = new QVUIBitmaps(this, m_pPageControl.get(), m_pBitmapInfo.get(), qvjob::kHorizontal, wxDefaultPosition,
                           FromDIP(wxSize(720, 320)));
  m_view->GetDrawInfo().m_font = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
  m_view->SetBackgroundColour(wxColour(240, 240, 240));
  m_view->GetUIInfo().m_iThumbHeight = FromDIP(260);
  // The view worked out its rows with its own font; after the new font and thumbnail height the
  // row height has to be computed again.
  m_view->RecalcRowHeight();
  sizer->Add(m_view, 0, 0, 0);
  sizer->Add(MakeKept<wxButton>(this, ID_DIALOG_CANCEL, TranslateLabel(L"&Close"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button"),
             0, wxALL | wxALIGN_RIGHT, FromDIP(10));
  SetSizer(sizer);
  Fit();
  Bind(wxEVT_CLOSE_WINDOW, &QVDlgTabPreview::OnClose, this);
  Bind(wxEVT_BUTTON, &QVDlgTabPreview::OnCloseButton, this, ID_DIALOG_CANCEL);
}

QVDlgTabPreview::~QVDlgTabPreview() {
  // The loaders read the renderer and the page list: they stop first.
  StopLoading();
  m_pBitmapInfo.reset();
  m_pPageControl.reset();
}

void QVDlgTabPreview::FillPages(const String& jobId) {
  QVUISession* s = GetUISession(m_iSessionIndex);
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  // Used when there is no model or it yields no positive size. All pages of the preview share the
  // one size.
  SizeInfo size(61200, 79200);
  if (model) {
    String name;
    model->GetCurrentValue(L"*PageSize", name);
    if (name.empty()) model->GetPageSizePPDDefault(name);
    int32_t w = 0, h = 0;
    if (model->GetCustomSizeInfo(name, w, h, L"Point") >= 0 && w > 0 && h > 0) size = SizeInfo(w, h);
  }
  std::vector<String> files;
  QVResourceManager* resources = s ? s->GetResourceManager() : nullptr;
  // A job id that is no plain name names no folder of ours.
  const bool plain = !jobId.empty() && jobId != L"." && jobId != L".." && jobId.find_first_of(L"/\\") == String::npos;
  if (resources && plain) resources->ListSessionFiles(m_iSessionIndex, jobId, files);
  const qvjob::PreviewPlan plan = qvjob::PlanPreviewPages(files, m_iPageCount);
  // Pages without a picture are added too, with an empty path, and before the job loader starts:
  // it reports by page number, and a number with no page in the list is ignored.
  for (const String& path : plan.paths) m_pPageControl->AddPage(path, -1, PageInfo::kBody, size);
  m_pPageControl->UpdateMaxPageHeight();
  const bool fetching = !plan.fetch.empty() && plain && m_pPageControl->StartJobThread(m_iSessionIndex, plan.fetch);
  // Pages no loader will fetch are shown blank at once instead of waiting.
  for (size_t n = 0; n < plan.paths.size(); ++n) {
    if (!plan.paths[n].empty()) continue;
    // A page neither ready nor failed would stay first in the bitmap loader's list and hold up the
    // rest. With three pages, a file for the first and just index 1 to fetch, the third is marked
    // failed.
    const bool queued = fetching && std::find(plan.fetch.begin(), plan.fetch.end(), static_cast<int>(n)) != plan.fetch.end();
    if (!queued) m_pPageControl->SetPageFailed(static_cast<int>(n) + 1);
  }
}

// Reached from both close handlers and again from the destructor; later calls find the page
// control gone or its threads already joined.
void QVDlgTabPreview::StopLoading() {
  if (!m_pPageControl) return;
  wxWindow* main = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr;
  // Closing does not wait for a server call as long as a main window can take over the loader. The
  // codec is detached because it goes with this dialog while the page control lives on. Otherwise
  // the loop at the end waits for both threads.
  if (!m_pPageControl->StopThreadsWithoutWaiting() && main && !main->IsBeingDeleted()) {
    // The bitmap loader has stopped; the job loader only writes the page list.
    m_pPageControl->SetCodec(nullptr);
    if (m_view) m_view->ForgetPages();
    PreviewLoaderKeeper::Of(main)->Keep(std::move(m_pPageControl));
    m_loaderKept = true;
    return;
  }
  while (!m_pPageControl->ThreadsStopped()) m_pPageControl->StopThreads();
}

// ---- the keeper of closed previews' loaders -----------------------------------------------
PreviewLoaderKeeper::PreviewLoaderKeeper(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0), 0, "previewLoaderKeeper"), m_timer(this) {
  // Hidden and without size: a window just so that the main window owns it and destroys it with
  // its other children.
  Hide();
  Bind(wxEVT_TIMER, &PreviewLoaderKeeper::OnTimer, this);
}

PreviewLoaderKeeper::~PreviewLoaderKeeper() {
  // No tick may touch the list while it is being cleared.
  m_timer.Stop();
  // The window goes: each loader still in a server call is waited for.
  m_kept.clear();
}

// Looks for a keeper among the window's children first, so closed previews of one main window
// share it.
PreviewLoaderKeeper* PreviewLoaderKeeper::Of(wxWindow* window) {
  for (wxWindow* child : window->GetChildren())
    if (auto* keeper = dynamic_cast<PreviewLoaderKeeper*>(child)) return keeper;
  return new PreviewLoaderKeeper(window);
}

void PreviewLoaderKeeper::Keep(std::unique_ptr<PageControl> pages) {
  if (!pages) return;
  m_kept.push_back(std::move(pages));
  // The timer runs just while something is kept; OnTimer stops it when the list is empty.
  if (!m_timer.IsRunning()) m_timer.Start(50);
}

// Removes page controls whose job loader has left its loop, so the join in their destructor hardly
// holds up the user interface.
void PreviewLoaderKeeper::OnTimer(wxTimerEvent&) {
  m_kept.erase(std::remove_if(m_kept.begin(), m_kept.end(),
                              [](const std::unique_ptr<PageControl>& pages) { return pages->JobLoaderEnded(); }),
               m_kept.end());
  if (m_kept.empty()) m_timer.Stop();
}

void QVDlgTabPreview::AddFilesToDelete(std::vector<String>&) const {}

void QVDlgTabPreview::OnClose(wxCloseEvent& event) {
  // The loaders stop before the event goes on to the handling that closes the dialog.
  StopLoading();
  event.Skip();
}

void QVDlgTabPreview::OnCloseButton(wxCommandEvent& event) {
  StopLoading();
  event.Skip();
}
