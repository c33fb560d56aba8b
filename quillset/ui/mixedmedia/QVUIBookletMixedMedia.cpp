/*
 * Builds, lays out and paints the booklet strip panel and passes input to m_map, the sheet map
 * that holds the state. Handlers change the map first and then call SyncWindows, which copies its
 * results into the scroll bar, arrows and entry buttons and repaints. The strip window keeps a
 * plain pointer to its panel, paints from the panel's map, hands mouse events back to it and
 * answers list queries from the same data. RefreshBooklet reads the model's values into the map,
 * and clicks on the action buttons go out to the owner under its own ids.
 */
#include "quillset/ui/mixedmedia/QVUIBookletMixedMedia.h"

#include <cstring>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/mixedmedia/BookletPictures.h"
#include "quillset/uibase/controls/BmpButton.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

const wxColour kPanelFill(222, 215, 200);
const wxColour kGrey(200, 200, 200);
// Strip geometry in panel pixels. The scroll bar goes one pixel below the strip, at 110 + 124 + 1
// = 235, and the navigation row is measured upwards from kStripY.
const int kStripX = 16, kStripY = 110, kStripHeight = 124;

// Draws the segments and rows on a device context.
class DcPainter : public StripPainter {
 public:
  // Borrows the device context, so a painter must not outlive the paint handler that made it.
  explicit DcPainter(wxDC& dc) : m_dc(dc) {}
  void Cell(const StripRect& r) override {
    m_dc.SetPen(wxPen(kGrey));
    m_dc.SetBrush(*wxWHITE_BRUSH);
    m_dc.DrawRectangle(r.x, r.y, r.width, r.height);
  }
  void ChapterMarker(int x, int y) override {
    m_dc.SetPen(wxPen(wxColour(0, 120, 0)));
    m_dc.SetBrush(wxBrush(wxColour(0, 160, 0)));
    // For a marker at (0, 0) the flag has its corners at (0, 4), (9, 8) and (0, 12), and the pole
    // runs on down its left side towards y 19.
    const wxPoint flag[3] = {wxPoint(x, y + 4), wxPoint(x + 9, y + 8), wxPoint(x, y + 12)};
    m_dc.DrawPolygon(3, flag);
    m_dc.DrawLine(x, y + 4, x, y + 19);
  }
  void CentredText(const String& text, const StripRect& r) override {
    m_dc.SetTextForeground(*wxBLACK);
    m_dc.DrawLabel(text, wxRect(r.x, r.y, r.width, r.height), wxALIGN_CENTER);
  }
  void DottedBox(const StripRect& r) override {
    m_dc.SetPen(wxPen(wxColour(122, 122, 122), 1, wxPENSTYLE_DOT));
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.DrawRectangle(r.x, r.y, r.width, r.height);
  }
  void Line(int x1, int y1, int x2, int y2) override {
    m_dc.SetPen(wxPen(kGrey));
    m_dc.DrawLine(x1, y1, x2, y2);
  }
  void BlankSheet(const StripRect& r) override {
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(wxBrush(wxColour(255, 255, 0)));
    m_dc.DrawRectangle(r.x, r.y, r.width, r.height);
  }
  void FoldedSheet(const StripRect& r) override {
    m_dc.SetPen(wxPen(kGrey));
    m_dc.SetBrush(*wxWHITE_BRUSH);
    // A sheet with its top left corner cut by 10 pixels. The -1 keeps the far corners inside the
    // rectangle: at (0, 0) with size 50 by 60 they fall on x 49 and y 59. The two lines after the
    // polygon draw the folded flap.
    const wxPoint p[5] = {wxPoint(r.x + 10, r.y), wxPoint(r.x + r.width - 1, r.y),
                          wxPoint(r.x + r.width - 1, r.y + r.height - 1), wxPoint(r.x, r.y + r.height - 1),
                          wxPoint(r.x, r.y + 10)};
    m_dc.DrawPolygon(5, p);
    m_dc.DrawLine(r.x + 10, r.y, r.x + 10, r.y + 10);
    m_dc.DrawLine(r.x, r.y + 10, r.x + 10, r.y + 10);
  }
  void SelectionFrame(const StripRect& r) override {
    m_dc.SetPen(wxPen(wxColour(25, 230, 255), 2));
    // The transparent brush keeps what was drawn beneath, so the frame has to be painted after the
    // cell it marks.
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.DrawRectangle(r.x, r.y, r.width, r.height);
  }

 private:
  wxDC& m_dc;
};

// The picture on a white ground in a one-pixel frame of the colour.
wxBitmap FramedPicture(const wxBitmap& picture, const wxColour& frame) {
  // An invalid picture comes back unchanged, because there is no size to build a frame from;
  // callers can still test the result with IsOk.
  if (!picture.IsOk()) return picture;
  wxBitmap out(picture.GetSize(), 32);
  out.UseAlpha();
  {
    // The inner block ends the memory DC before the bitmap is returned, since a bitmap still
    // selected into a DC must not be used elsewhere.
    wxMemoryDC dc(out);
    dc.SetBackground(wxBrush(kPanelFill));
    dc.Clear();
    dc.SetPen(wxPen(frame));
    dc.SetBrush(wxBrush(wxColour(246, 243, 236)));
    dc.DrawRectangle(0, 0, picture.GetWidth(), picture.GetHeight());
    dc.DrawBitmap(picture, 0, 0, true);
  }
  return out;
}

// A bounded, terminated copy into `units` UTF-16 units; true when whole.
bool CopyCut(const wxString& text, char16_t* out, std::size_t units) {
  // With no units there is not even room for the terminator, so nothing is written.
  if (units == 0) return false;
  const std::u16string u = qvtext::ToUtf16(text);
  // One unit is kept back for the terminator. With 4 units, "Sheet" becomes "She" plus the zero
  // and the result is false; "Tab" just fits and gives true.
  const std::size_t n = std::min(u.size(), units - 1);
  std::memcpy(out, u.data(), n * sizeof(char16_t));
  out[n] = u'\0';
  return n == u.size();
}

}  // namespace

// ---- the strip window ----

QVUIPBMMLogic::QVUIPBMMLogic(QVUIBookletMixedMedia* panel, const wxPoint& position) : m_panel(panel) {
  Create(panel, wxID_ANY, position, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxTAB_TRAVERSAL, "panel");
  // wxAutoBufferedPaintDC in OnPaint requires this background style; OnPaint then has to fill the
  // whole area itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &QVUIPBMMLogic::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &QVUIPBMMLogic::ForwardMouseEvent, this);
  Bind(wxEVT_MOTION, &QVUIPBMMLogic::ForwardMouseEvent, this);
}

void QVUIPBMMLogic::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(kPanelFill));
  dc.Clear();
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  DcPainter painter(dc);
  BookletSheetMap& map = m_panel->Map();
  const bool pageView = map.viewMode == 1;
  // The two rows trade places with the view: in view 1 the row drawn with true gets offset 64 and
  // the other 0, in other views the reverse.
  map.DrawRow(painter, true, pageView ? 64 : 0);
  map.DrawRow(painter, false, pageView ? 0 : 64);
}

void QVUIPBMMLogic::ForwardMouseEvent(wxMouseEvent& event) {
  // The handler is bound to two event types, so whatever is not a left press is a motion. Skip
  // lets the default mouse handling carry on.
  if (event.GetEventType() == wxEVT_LEFT_DOWN)
    m_panel->OnStripLeftDown(event.GetPosition());
  else
    m_panel->OnStripMotion(event.GetPosition(), event.LeftIsDown());
  event.Skip();
}

long QVUIPBMMLogic::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) {
  // The header's item count is the job's page count here.
  if (message == autl::kHdmGetItemCount) return m_panel->Map().jobPageCount;
  return AUTLListCtrlT<QVUIPBMMLogic, wxPanel>::AutlQuery(message, wParam, lParam, buffer, bytes);
}

long QVUIPBMMLogic::AutlListViewQuery(unsigned message, unsigned long wParam, long, void* buffer, std::size_t bytes,
                                      bool& handled) {
  const BookletSheetMap& map = m_panel->Map();
  // Taken as answered from the start: a case that returns keeps this true, while a case that
  // breaks, for a bad row, a short buffer or an absent cell, falls through to the reset at the
  // end.
  handled = true;
  switch (message) {
    case autl::kLvmGetItemCount:
      return 2;
    case autl::kLvmGetItemRect:
    case autl::kLvmGetSubItemRect:
      // wParam is unsigned, so a negative row arrives as a huge number and fails the same test.
      // The rows have no rectangle of their own to report; a zeroed one is the answer.
      if (wParam < 2 && buffer && bytes >= sizeof(autl::Rect32)) {
        std::memset(buffer, 0, sizeof(autl::Rect32));
        return 1;
      }
      break;
    case autl::kLvmGetTopIndex:
    case autl::kLvmGetSelectedCount:
      return 0;
    case autl::kLvmGetItemState:
    case autl::kLvmRowQuery:
      if (wParam < 2) return 0;
      break;
    case autl::kLvmHasRow:
      // The reply is the page count, not a plain yes, so a job with 0 pages gives 0 here although
      // the message counts as handled.
      if (wParam < 2) return map.jobPageCount;
      break;
    case autl::kLvmGetItemW: {
      if (!buffer || bytes < sizeof(autl::ListViewItem)) break;
      autl::ListViewItem record;
      // The record is copied out and later back instead of being cast in place, so the caller's
      // buffer needs no particular alignment.
      std::memcpy(&record, buffer, sizeof record);
      String text;
      if (record.item < 0 || record.item >= 2 || !map.GetCellText(record.item, record.subItem, text)) break;
      if (record.mask & 1) {
        // The text follows the record in the same buffer. Its length is the smaller of the space
        // left and the caller's textMax, with a negative textMax taken as 0. For example, 40 bytes
        // left and a textMax of 8 give min(20, 8) = 8 units, that is 7 characters and the
        // terminator.
        const std::size_t room = (bytes - sizeof record) / sizeof(char16_t);
        const std::size_t units = std::min<std::size_t>(room, std::size_t(std::max(record.textMax, 0)));
        // The extra unit keeps the vector from being empty when units is 0. The zero fill means
        // that the part of the text area after a short text is overwritten with zeros, too.
        std::vector<char16_t> area(units + 1, u'\0');
        CopyCut(text, area.data(), units);
        std::memcpy(static_cast<char*>(buffer) + sizeof record, area.data(), units * sizeof(char16_t));
      }
      std::memcpy(buffer, &record, sizeof record);
      return 1;
    }
    case autl::kLvmGetColumnW: {
      // The page count can be -1 when no job manager was found. It is tested before the cast,
      // which would otherwise turn it into a huge upper limit.
      if (!buffer || bytes < sizeof(autl::ListViewColumn) || map.jobPageCount < 0 ||
          wParam >= static_cast<unsigned long>(map.jobPageCount))
        break;
      wxString row;
      String cell;
      bool any = false;
      // Joins the cell texts for this index until GetCellText refuses one; if the very first is
      // refused, the query stays unanswered.
      for (int c = 0; map.GetCellText(int(wParam), c, cell); ++c) {
        row += cell;
        any = true;
      }
      if (!any) break;
      autl::ListViewColumn column;
      std::memcpy(&column, buffer, sizeof column);
      // The request mask is set aside and cleared, so that the mask sent back names just the
      // fields filled in below.
      const std::uint32_t asked = column.mask;
      column.mask = 0;
      if (asked & 4) {
        const std::size_t room = (bytes - sizeof column) / sizeof(char16_t);
        const std::size_t units = std::min<std::size_t>(room, std::size_t(std::max(column.textMax, 0)));
        std::vector<char16_t> area(units + 1, u'\0');
        const bool whole = CopyCut(row, area.data(), units);
        std::memcpy(static_cast<char*>(buffer) + sizeof column, area.data(), units * sizeof(char16_t));
        // A cut text is still written to the buffer, but its bit stays clear; the caller can tell
        // from this that the text is not whole.
        if (whole) column.mask |= 4;
      }
      if (asked & 1) {
        column.mask |= 1;
        column.format = 2;
      }
      if (asked & 2) {
        column.mask |= 2;
        column.width = 0;
      }
      std::memcpy(buffer, &column, sizeof column);
      return 1;
    }
    default:
      break;
  }
  handled = false;
  return 0;
}

// ---- the panel ----

QVUIBookletMixedMedia::QVUIBookletMixedMedia(int session, wxWindow* parent, bool withChapters, bool sheetMode)
    : QVUIContainer(session, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  qvpaint::SetColours(this, kPanelFill);
  m_map.sheetsName = Translate("Sheets");
  m_map.pagesName = Translate("Pages");
  m_tabFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  m_tabFont.SetPointSize(10);
  m_tabFont.SetWeight(wxFONTWEIGHT_BOLD);
  // Both callbacks capture the panel, which is sound as the map is its member. The tab font is set
  // up before the map can measure with it.
  m_map.measureTab = [this](const String& text) {
    wxMemoryDC dc;
    dc.SetFont(m_tabFont);
    return dc.GetTextExtent(text).x;
  };
  m_map.repaint = [this] {
    Refresh();
    // The strip is created further down in this constructor, so a repaint asked for before then
    // finds a null pointer.
    if (m_strip) m_strip->Refresh();
  };

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->AddSpacer(FromDIP(30));
  m_actionButtons = new QVUIBitmapButtons(session, this, String(), qvui::kStyleNoLabel);
  m_actionButtons->SetName("Buttons");
  qvpaint::SetColours(m_actionButtons, kPanelFill);
  auto* actions = new wxBoxSizer(wxHORIZONTAL);
  const wxString labels[4] = {Translate(sheetMode ? "New Sheet Range" : "New Page Range"), Translate("New Insert"),
                              TranslateLabel(L"&Edit"), TranslateLabel(L"De&lete")};
  const char* names[4] = {"AddRange", "AddInsert", "Edit", "Delete"};
  for (int i = 0; i < 4; ++i) {
    wxString label = labels[i];
    // The label serves as tooltip and button label in DressButton, where a mnemonic mark would
    // have no use.
    StripMnemonicsInPlace(label);
    const wxBitmap picture = qvmm::BookletActionPicture(i, true);
    CBmpButton* button = m_actionButtons->AddDrawnButton(wxID_ANY, picture.GetSize(), names[i], picture);
    button->SetName(names[i]);
    actions->Add(button, 0, wxTOP | wxBOTTOM | wxRIGHT, FromDIP(10));
    DressButton(button, picture, qvmm::BookletActionPicture(i, false), label);
  }
  m_actionButtons->GetMainSizer()->Add(actions);
  EnableActionButton(2, false);
  EnableActionButton(3, false);
  column->Add(m_actionButtons, 0, wxLEFT, FromDIP(26));
  // Without chapters the field stays null, which is why SetChapters tests it before writing.
  if (withChapters) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(MakeKept<wxStaticText>(this, wxID_ANY,
                              Translate(sheetMode ? "Chapter Start Sheet(s)" : "Chapter Start Page(s)")),
             0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
    m_chaptersField = new CNTextCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(120), -1), 0);
    wxArrayString extra;
    extra.Add(",");
    m_chaptersField->SetCharFilter(extra);
    m_chaptersField->Bind(wxEVT_TEXT, &QVUIBookletMixedMedia::OnChaptersText, this);
    row->Add(m_chaptersField, 0, wxRIGHT, FromDIP(4));
    row->Add(CreateStaticText(this, Translate(sheetMode ? "(separate sheet by comma)" : "(separate page by comma)"),
                              false),
             0, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxLEFT, FromDIP(26));
  }
  // The strip, scroll bar, number field, arrows and entry buttons are not in this sizer;
  // LayoutStrip and LayoutEntryButtons place them by hand.
  column->AddSpacer(FromDIP(164));
  SetSizer(column);

  // The navigation row: first and previous, the number field, next and last.
  const char* arrowNames[4] = {"First", "Previous", "Next", "Last"};
  for (int side = 0; side < 2; ++side) {
    // A reference to the member pointer, so that one loop body fills both rows. Index i then runs
    // over both: side 1 with k 0 gives 2, "Next". GetArrow does the reverse.
    QVUIBitmapButtons*& row = side == 0 ? m_leftArrows : m_rightArrows;
    row = new QVUIBitmapButtons(session, this, String(), qvui::kStyleNoLabel);
    row->SetName(side == 0 ? "LeftArrows" : "RightArrows");
    qvpaint::SetColours(row, kPanelFill);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (int k = 0; k < 2; ++k) {
      const int i = side * 2 + k;
      const wxBitmap picture = qvmm::BookletArrowPicture(i, true);
      CBmpButton* button = row->AddDrawnButton(wxID_ANY, picture.GetSize(), arrowNames[i], picture);
      button->SetName(arrowNames[i]);
      buttons->Add(button, 0, wxRIGHT, FromDIP(10));
      DressButton(button, picture, qvmm::BookletArrowPicture(i, false), Translate(arrowNames[i]));
    }
    row->GetMainSizer()->Add(buttons);
    // No sizer sizes these rows, and LayoutStrip needs their real widths to align them to the
    // right.
    row->Fit();
  }
  wxTextValidator digits(wxFILTER_DIGITS);
  // wxTE_PROCESS_ENTER is what makes the field send the wxEVT_TEXT_ENTER bound below. Digits and a
  // length of 4 limit typed numbers to 9999.
  m_numberField = MakeKept<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(FromDIP(50), -1),
                                 wxTE_PROCESS_ENTER, digits, "text");
  m_numberField->SetMaxLength(4);
  m_numberField->Bind(wxEVT_TEXT_ENTER, &QVUIBookletMixedMedia::OnNumberEnter, this);
  for (int next = 0; next < 2; ++next) {
    const wxBitmap picture = qvmm::BookletEntryPicture(next != 0, true);
    CBmpButton*& button = next ? m_nextEntry : m_prevEntry;
    button = new CBmpButton(this, wxID_ANY, picture, picture.GetSize());
    button->SetName(next ? "NextEntry" : "PreviousEntry");
    DressButton(button, picture, qvmm::BookletEntryPicture(next != 0, false), Translate(next ? "Next" : "Previous"));
    // Stays hidden until SyncWindows finds entryButtonsShown set in the map.
    button->Hide();
  }
  m_strip = new QVUIPBMMLogic(this, wxPoint(kStripX, kStripY));
  qvpaint::SetColours(m_strip, kPanelFill);
  m_scrollBar = new wxScrollBar(this, wxID_ANY, wxPoint(kStripX, kStripY + kStripHeight + 1), wxDefaultSize,
                                wxSB_HORIZONTAL);
  m_scrollBar->Hide();
  // The separate bindings follow a thumb while it is dragged as well as its final position, and
  // line, page and end steps.
  m_scrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, &QVUIBookletMixedMedia::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_CHANGED, &QVUIBookletMixedMedia::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_LINEUP, &QVUIBookletMixedMedia::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_LINEDOWN, &QVUIBookletMixedMedia::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_PAGEUP, &QVUIBookletMixedMedia::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_PAGEDOWN, &QVUIBookletMixedMedia::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_TOP, &QVUIBookletMixedMedia::OnScroll, this);
  m_scrollBar->Bind(wxEVT_SCROLL_BOTTOM, &QVUIBookletMixedMedia::OnScroll, this);
  Bind(wxEVT_PAINT, &QVUIBookletMixedMedia::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &QVUIBookletMixedMedia::OnLeftDown, this);
  // Button clicks are command events and climb to the panel, so this one handler serves the
  // action, arrow and entry buttons.
  Bind(wxEVT_BUTTON, &QVUIBookletMixedMedia::OnButtonClicked, this);
  // Keys of the drawn buttons arrive at their parents.
  Bind(wxEVT_KEY_DOWN, &QVUIBookletMixedMedia::OnButtonKey, this);
  // Key events do not climb by themselves. The rows are the parents of their buttons and need
  // their own binding, while the entry buttons have the panel as parent.
  for (QVUIBitmapButtons* row : {m_actionButtons, m_leftArrows, m_rightArrows})
    row->Bind(wxEVT_KEY_DOWN, &QVUIBookletMixedMedia::OnButtonKey, this);
  Bind(wxEVT_SIZE, &QVUIBookletMixedMedia::OnSize, this);
  // The height comes to 110 + 124 + 30 = 264 pixels, which leaves 30 below the strip, where the
  // scroll bar goes.
  SetMinSize(wxSize(FromDIP(520), kStripY + kStripHeight + 30));
}

void QVUIBookletMixedMedia::DressButton(CBmpButton* button, const wxBitmap& normal, const wxBitmap& disabled,
                                        const wxString& tip) {
  qvpaint::SetColours(button, kPanelFill);
  button->SetToolTip(tip);
  button->SetLabel(tip);
  button->m_bmpNormal = normal;
  // Without a valid disabled picture the normal one is used, so the button does not go blank.
  button->m_bmpDisabled = disabled.IsOk() ? disabled : normal;
  // Hovered, pressed and focused, the picture stands in a frame.
  const wxBitmap framed = FramedPicture(normal, wxColour(120, 120, 120));
  button->m_bmpHover = framed;
  button->m_bmpPressed = FramedPicture(normal, wxColour(25, 130, 200));
  // Focus is shown by exchanging the normal picture, and the kill-focus handler puts the plain one
  // back. The bitmaps are captured by value because they must outlast this call. Skip is needed so
  // that the native focus handling still runs.
  button->Bind(wxEVT_SET_FOCUS, [button, framed](wxFocusEvent& event) {
    button->m_bmpNormal = framed;
    button->UpdateHoverState();
    event.Skip();
  });
  button->Bind(wxEVT_KILL_FOCUS, [button, normal](wxFocusEvent& event) {
    button->m_bmpNormal = normal;
    button->UpdateHoverState();
    event.Skip();
  });
}

void QVUIBookletMixedMedia::OnButtonKey(wxKeyEvent& event) {
  auto* button = dynamic_cast<CBmpButton*>(event.GetEventObject());
  const int key = event.GetKeyCode();
  // A key that presses the button is consumed. Other keys, disabled buttons and senders that are
  // not a CBmpButton, for which the cast gives null, are skipped on to the default handling.
  if (button && button->IsEnabled() && (key == WXK_SPACE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
    button->SendClickEvent();
    return;
  }
  event.Skip();
}

CBmpButton* QVUIBookletMixedMedia::GetActionButton(int i) const { return m_actionButtons->GetButton(i); }

CBmpButton* QVUIBookletMixedMedia::GetArrow(int i) const {
  // Index 3, for example, is button 1 of the right row.
  return i < 2 ? m_leftArrows->GetButton(i) : m_rightArrows->GetButton(i - 2);
}

void QVUIBookletMixedMedia::EnableActionButton(int i, bool enable) { m_actionButtons->SetButtonEnabled(i, enable); }

String QVUIBookletMixedMedia::Current(const wchar_t* key) const {
  String v;
  // Without a model the text stays as constructed. Comparisons with a named value, such as "None"
  // or "BodyFirst", then come out as different.
  if (const ZQControlInfo* m = GetModel()) m->GetCurrentValue(key, v);
  return v;
}

bool QVUIBookletMixedMedia::ReadDuplex() { return m_map.ReadDuplex(Current(L"*ZQDuplex")); }

bool QVUIBookletMixedMedia::ReadSpineContent() {
  const bool changed = m_map.ReadSpineContent(Current(L"*ZQBookSpineContentType") != L"None");
  // The windows are synchronised whether or not anything changed; the return value is for the
  // caller.
  SyncWindows();
  return changed;
}

bool QVUIBookletMixedMedia::ReadCoverLayout() {
  std::vector<String> keys;
  ZQControlInfo::GetBookCoverKeys(keys);
  // Fewer than two cover keys are accepted; the missing side is passed on as a default string.
  const String front = keys.size() > 0 ? Current(keys[0].wc_str()) : String();
  const String back = keys.size() > 1 ? Current(keys[1].wc_str()) : String();
  const bool changed = m_map.ReadCoverLayout(Current(L"*ZQBookCoverInType"), front, back,
                                             Current(L"*ZQBookSpineContentType") != L"None");
  SyncWindows();
  return changed;
}

void QVUIBookletMixedMedia::RefreshBooklet() {
  const ZQControlInfo* model = GetModel();
  std::vector<int> jobs;
  if (model) model->GetSelectedJobs(jobs);
  m_map.active = jobs.size() == 1 && Current(L"*ZQRIPBooklet").Contains(L"WrapCoverBook");
  const bool coverFirst = Current(L"*ZQBookPBCoverPos") != L"BodyFirst";
  // Compared before the member is overwritten, since the rebuild below depends on knowing that the
  // cover moved.
  const bool moved = coverFirst != m_map.coverFirst;
  m_map.coverFirst = coverFirst;
  if (m_map.active) {
    // Sides and page count go into the map before ReadCoverLayout, because a changed layout
    // rebuilds from them at once.
    const bool sides = ReadDuplex();
    QVUISession* session = GetSession();
    JobManager* manager = session ? session->GetJobManager() : nullptr;
    // Without a session or job manager the count is -1, which the list queries check for.
    const int pages = manager ? manager->GetJobOriginalNumPages(jobs.front()) : -1;
    const bool counted = pages != m_map.jobPageCount;
    m_map.jobPageCount = pages;
    // A new layout rebuilds the map itself; new sides, a new page count or
    // the cover moved would leave it showing the sheets of before.
    if (!ReadCoverLayout() && (sides || counted || moved)) m_map.RebuildSheetMap();
  }
  // Each refresh goes back to the start of the strip; this precedes the sync, which sets the thumb
  // from firstCell.
  m_map.firstCell = 0;
  SyncWindows();
}

void QVUIBookletMixedMedia::SetChapters(const String& text) {
  // The flag makes OnChaptersText return at once while the field is being written, so the two
  // methods cannot call each other in a circle.
  if (m_chaptersField && !m_chaptersBusy) {
    m_chaptersBusy = true;
    m_chaptersField->ChangeValue(text);
    m_chaptersBusy = false;
  }
  if (m_map.ParseChapterStarts(text)) {
    m_map.RebuildSheetMap();
    SyncWindows();
  }
}

void QVUIBookletMixedMedia::OnChaptersText(wxCommandEvent& event) {
  if (m_chaptersBusy) return;
  SetChapters(m_chaptersField->GetValue());
  event.Skip();
}

void QVUIBookletMixedMedia::LayoutStrip() {
  const int w = GetClientSize().x;
  // An unchanged width needs no new layout once the strip has a height; the height test covers the
  // first call.
  if (w == m_lastWidth && m_map.stripRect.height) return;
  m_lastWidth = w;
  // The 24 pixels are the left margin of 16 and 8 on the right, so a panel 520 wide has a strip of
  // 496.
  const int stripWidth = std::max(0, w - 24);
  m_map.stripRect = StripRect{kStripX, kStripY, stripWidth, kStripHeight};
  m_strip->SetSize(stripWidth, kStripHeight);
  m_scrollBar->SetSize(kStripX, kStripY + kStripHeight + 1, stripWidth, -1);
  // The navigation row, right-aligned to the strip, 16 pixels above it.
  const int y = kStripY - m_numberField->GetSize().y - 16;
  // Worked from right to left. With a strip of 496, arrows 60 wide and a field of 50, rightX is 16
  // + 496 - 60 - 1 = 451 and fieldX 451 - 50 - 10 = 391, where the left arrows end. Their heights
  // are centred on the field.
  const int rightX = kStripX + stripWidth - m_rightArrows->GetSize().x - 1;
  const int fieldX = rightX - m_numberField->GetSize().x - 10;
  m_rightArrows->Move(rightX, y + (m_numberField->GetSize().y - m_rightArrows->GetSize().y) / 2);
  m_numberField->Move(fieldX, y);
  m_leftArrows->Move(fieldX - m_leftArrows->GetSize().x,
                     y + (m_numberField->GetSize().y - m_leftArrows->GetSize().y) / 2);
  m_map.UpdateScrollRange();
}

void QVUIBookletMixedMedia::SyncWindows() {
  // Comes first, as the scroll range and the entry buttons depend on the strip's width. The range
  // is updated again below because LayoutStrip returns early when the width is the same.
  LayoutStrip();
  m_map.UpdateScrollRange();
  m_scrollBar->Show(m_map.scrollShown);
  if (m_map.scrollShown) {
    // The scroll bar counts in cells, rounded up so that a partly filled last cell can be reached:
    // were a cell 40 wide, a width of 410 would give 11. The page is at least 1, even for a strip
    // narrower than a cell.
    const int cells = (m_map.scrollVirtualWidth + kStripCell - 1) / kStripCell;
    const int page = std::max(1, m_map.stripRect.width / kStripCell);
    m_scrollBar->SetScrollbar(m_map.firstCell, page, cells, page);
  }
  const BookletSheetMap::ArrowStates& a = m_map.arrows;
  const bool states[4] = {a.first, a.previous, a.next, a.last};
  for (int i = 0; i < 4; ++i) (i < 2 ? m_leftArrows : m_rightArrows)->SetButtonEnabled(i % 2, states[i]);
  // Has to run before the shown and enabled flags are copied to the two buttons.
  m_map.UpdateEntryButtons();
  m_prevEntry->Show(m_map.entryButtonsShown);
  m_nextEntry->Show(m_map.entryButtonsShown);
  m_prevEntry->Enable(m_map.prevEntryEnabled);
  m_nextEntry->Enable(m_map.nextEntryEnabled);
  m_prevEntry->UpdateHoverState();
  m_nextEntry->UpdateHoverState();
  LayoutEntryButtons();
  Refresh();
  m_strip->Refresh();
}

void QVUIBookletMixedMedia::LayoutEntryButtons() {
  wxClientDC dc(this);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  int box = 0;
  // The box fits the widest entry, so the buttons keep their places while the current entry
  // changes. No entries give a box of 0.
  for (const String& text : m_map.entryTexts) box = std::max(box, dc.GetTextExtent(text).x + 12);
  const StripRect& r = m_map.stripRect;
  const int nextX = r.x + r.width - m_nextEntry->GetSize().x - 11;
  m_nextEntry->Move(nextX, 34);
  m_prevEntry->Move(nextX - box - m_prevEntry->GetSize().x, 34);
  // The label box between them, two pixels in from each; as high as a line
  // of the font, centred on the buttons.
  const int height = dc.GetCharHeight() + 2;
  // With a box of 60 and the next button at x 400, the previous button ends at 340 and the label
  // covers 342 to 398.
  m_entryLabelRect = wxRect(nextX - box + 2, 34 + (m_nextEntry->GetSize().y - height) / 2, std::max(0, box - 4), height);
}

void QVUIBookletMixedMedia::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Deferred until the size event is finished, so the default layout that Skip allows is done
  // before the strip is placed.
  CallAfter([this] { SyncWindows(); });
}

void QVUIBookletMixedMedia::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(kPanelFill));
  dc.Clear();
  const StripRect& s = m_map.stripRect;
  const StripRect& st = m_map.sheetsTabRect;
  const StripRect& pt = m_map.pagesTabRect;
  const int bottom = pt.y + pt.height + 69;
  // Tabs above the strip, the inactive one white.
  const wxPoint outline[6] = {wxPoint(st.x, bottom),
                              wxPoint(st.x, st.y),
                              wxPoint(pt.x + pt.width - 1, pt.y),
                              wxPoint(pt.x + pt.width - 1, pt.y + pt.height - 1),
                              wxPoint(st.x + s.width, pt.y + pt.height - 1),
                              wxPoint(st.x + s.width, bottom)};
  dc.SetPen(wxPen(kGrey));
  dc.DrawLines(6, outline);
  const StripRect& inactive = m_map.viewMode == 0 ? pt : st;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(*wxWHITE_BRUSH);
  // Inset by a pixel so that the outline just drawn stays visible around the white tab.
  dc.DrawRectangle(inactive.x + 1, inactive.y + 1, inactive.width - 2, 28);
  dc.SetFont(m_tabFont);
  dc.SetTextForeground(*wxBLACK);
  dc.DrawLabel(m_map.sheetsTabLabel, wxRect(st.x, st.y, st.width, st.height), wxALIGN_CENTER);
  dc.DrawLabel(m_map.pagesTabLabel, wxRect(pt.x, pt.y, pt.width, pt.height), wxALIGN_CENTER);
  // The current entry's label between the entry buttons.
  if (m_map.currentText >= 0 && m_map.currentText < int(m_map.entryTexts.size()) && m_prevEntry->IsShown()) {
    String text = m_map.entryTexts[m_map.currentText];
    if (text.StartsWith(L"^")) text.Remove(0, 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
    // A leading "^" is a mark that is not shown. After its removal the first character picks the
    // ground: "^12" is drawn as "12" on white, a text starting with a letter on yellow.
    dc.SetBrush(!text.empty() && wxIsdigit(text[0]) ? *wxWHITE_BRUSH : wxBrush(wxColour(255, 255, 0)));
    dc.DrawRectangle(m_entryLabelRect);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.DrawLabel(text, m_entryLabelRect, wxALIGN_CENTER);
  }
  // The strip's right edge.
  dc.SetPen(wxPen(kGrey));
  dc.DrawLine(s.x + s.width, s.y - 30, s.x + s.width, s.y + s.height);
}

void QVUIBookletMixedMedia::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  const wxPoint at = event.GetPosition();
  auto inside = [&at](const StripRect& r) {
    // The right and lower edges are excluded: a tab at x 10 and 50 wide takes 10 to 59, so tabs
    // that touch do not share a pixel.
    return at.x >= r.x && at.x < r.x + r.width && at.y >= r.y && at.y < r.y + r.height;
  };
  if (inside(m_map.sheetsTabRect))
    m_map.SwitchView(0);
  else if (inside(m_map.pagesTabRect))
    m_map.SwitchView(1);
  else
    return;
  SyncWindows();
}

void QVUIBookletMixedMedia::OnStripLeftDown(const wxPoint& at) {
  // Stores the starting point for DragTo; nothing moves until a motion event arrives with the
  // button held.
  m_map.dragStartX = at.x;
  m_strip->SetFocus();
}

void QVUIBookletMixedMedia::OnStripMotion(const wxPoint& at, bool leftDown) {
  // Positions outside the strip's width are ignored, so the drag holds its last state there.
  if (!leftDown || at.x < 0 || at.x >= m_map.stripRect.width) return;
  if (m_map.DragTo(at.x)) SyncWindows();
}

void QVUIBookletMixedMedia::OnButtonClicked(wxCommandEvent& event) {
  wxObject* from = event.GetEventObject();
  for (int j = 0; j < 4; ++j)
    if (from == GetActionButton(j)) {
      // An id of -1 means that the owner takes no clicks for this button. The original event ends
      // here either way, and the owner receives a new one with its own id and the panel as sender.
      if (m_owner && m_ownerButtonIds[j] != -1) {
        wxCommandEvent click(wxEVT_BUTTON, m_ownerButtonIds[j]);
        click.SetEventObject(this);
        m_owner->GetEventHandler()->ProcessEvent(click);
      }
      return;
    }
  if (from == m_prevEntry || from == m_nextEntry) {
    m_map.OnEntryButton(from == m_nextEntry);
  } else {
    // The order must match the numbering of GetArrow, as one index is used for both.
    static const BookletSheetMap::Arrow kArrows[4] = {BookletSheetMap::kFirst, BookletSheetMap::kPrevious,
                                                      BookletSheetMap::kNext, BookletSheetMap::kLast};
    bool arrow = false;
    for (int i = 0; i < 4; ++i)
      if (from == GetArrow(i)) {
        m_map.OnArrow(kArrows[i]);
        arrow = true;
      }
    if (!arrow) {
      // A button unknown to the panel is left to the windows above it, with no sync.
      event.Skip();
      return;
    }
  }
  SyncWindows();
}

void QVUIBookletMixedMedia::OnNumberEnter(wxCommandEvent&) {
  m_map.OnNumberEnter(m_numberField->GetValue());
  SyncWindows();
}

void QVUIBookletMixedMedia::OnScroll(wxScrollEvent& event) {
  event.Skip();
  // The thumb position is in cells, the unit in which SyncWindows set up the bar.
  m_map.ScrollTo(m_scrollBar->GetThumbPosition());
}
