// The tab-text editor's looks: the rows' tab shapes and attribute lines, the
// rotation samples, and the choosers that set a row's attribute.
#include "quillset/ui/media/QVUITabText.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "framework/DialogResult.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/media/QVTabPresets.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// Three lines in a 4 x 4 box, pointing down.
void DrawSmallArrowDown(wxDC& dc, int x, int y) {
  // A wxDC line leaves out its end point, so the three lines are five, three and one pixels long.
  // The caller sets the pen.
  dc.DrawLine(x, y, x + 5, y);
  dc.DrawLine(x + 1, y + 1, x + 4, y + 1);
  dc.DrawLine(x + 2, y + 2, x + 3, y + 2);
}

}  // namespace

void QVUITabText::OnPaintBackground(wxPaintEvent&) {
  // A paint handler has to create a wxPaintDC, even just to clear the window; otherwise the area
  // stays invalid and paint events keep coming.
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
}

// Paints one row: the tab outline first, then the attribute lines if the row shows its own.
// Windows that are not a UITabText are ignored. The font is set first because both steps measure
// text with it.
void QVUITabText::DrawRow(wxDC& dc, wxWindow* row) {
  auto* widget = dynamic_cast<UITabText*>(row);
  if (!widget) return;
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  DrawTabShape(dc, widget->GetSize().y, widget->m_iRow);
  if (widget->m_bHasExtra) DrawRowAttributes(dc, widget);
}

void QVUITabText::DrawTabShape(wxDC& dc, int rowHeight, int tabNumber) {
  const wxString number = wxString::Format("%d", tabNumber);
  // The height is taken in the font the DC came with, before the switch to bold.
  const int textHeight = dc.GetTextExtent(number).y;
  const qvmedia::TabShape shape = qvmedia::ComputeTabShape(rowHeight, tabNumber, m_widths[0], m_widths[1], textHeight);
  wxFont font = dc.GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(font);
  dc.SetTextForeground(qvpaint::TextColourOf(this));
  // Text turned by 270 degrees runs downwards and its body lies to the left of the origin, which
  // is why numberX is at the tab's right edge.
  dc.DrawRotatedText(number, shape.numberX, shape.numberY, 270.0);
  // The weight goes back to normal because DrawRowAttributes writes its labels with the same DC
  // afterwards.
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  dc.SetFont(font);
  dc.SetPen(wxPen(wxColour("blue"), 2));
  for (const qvmedia::TabShape::Line& l : shape.lines) dc.DrawLine(l.x1, l.y1, l.x2, l.y2);
}

// Draws "AB" so that its box starts near (x, y) whatever the angle. Rotated text pivots on its
// origin, so code 0 shifts right by one character height and code 1 shifts down by the text's
// length. Any other code is drawn upright.
void QVUITabText::DrawRotationSample(wxDC& dc, int x, int y, int code) {
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(bold);
  const int ch = dc.GetCharHeight();
  double angle = 0;
  if (code == 0) {
    x += ch;
    angle = 270;
  } else if (code == 1) {
    x = std::max(x - 4, 0);
    // As tall as the code-0 sample.
    y += std::max(dc.GetTextExtent("AB").x, dc.GetTextExtent("AB").y);
    angle = 90;
  } else {
    y += 2;
  }
  dc.DrawRotatedText("AB", x, y, angle);
  // The default font is restored so that the bold face does not carry over into what the caller
  // draws next.
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
}

wxBitmap QVUITabText::MakeRotationBitmap(int code) {
  wxMemoryDC measure;
  wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  measure.SetFont(bold);
  const wxSize text = measure.GetTextExtent("AB");
  // Drawn with the pixels of the window's content scale, at its logical size.
  wxBitmap bitmap;
  // The height has to hold the text both upright and turned. If "AB" measures 16 x 13, the bitmap
  // is 16 x 18: code 0 runs down from 0 to 16, code 1 runs up from 16 to 0, and upright text
  // starts at 2.
  bitmap.CreateWithDIPSize(wxSize(std::max(text.x, 1), std::max(text.y, text.x) + 2),
                           std::max(1.0, GetContentScaleFactor()));
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetTextForeground(qvpaint::ThemeTextOn(GetBackgroundColour()));
  DrawRotationSample(dc, 0, 0, code);
  // The bitmap must be released from the memory DC before it is handed on, because a bitmap still
  // selected there cannot be used reliably elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// Draws five lines in the row's own coordinates, line i starting at 4 + i * spacing. With a
// character height of 16 the spacing is 20 and the lines start at 4, 24, 44, 64 and 84. OnLeftDown
// finds the lines again through AttributeAt, so both must use the same steps.
void QVUITabText::DrawRowAttributes(wxDC& dc, UITabText* widget) {
  const int ch = dc.GetCharHeight();
  const int alignWidth = m_alignBitmaps.empty() ? 0 : m_alignBitmaps[0].GetWidth();
  const int previewWidth = m_previewBitmaps.empty() ? 0 : m_previewBitmaps[0].GetWidth();
  const qvmedia::AttributeLayout layout =
      qvmedia::ComputeAttributeLayout(m_widths[0], m_widths[1], m_widths[2], m_labelWidth, ch, alignWidth,
                                      widget->m_iExtraWidth, previewWidth);
  // Kept for AutlListViewQuery, which reports the rectangles of these lines without painting them.
  m_lineSpacing = layout.spacing;
  dc.SetTextForeground(qvpaint::TextColourOf(this));
  for (int i = 0; i < 5 && i < int(m_labels.size()); ++i) dc.DrawText(m_labels[i], layout.x, 4 + i * layout.spacing);
  const int rotation = widget->m_iExtra1, align = widget->m_iExtra2, colour = widget->m_iExtra3;
  dc.DrawText(widget->m_strExtra1, layout.valueX, 4);
  dc.DrawText(widget->m_strExtra2, layout.valueX, layout.spacing + 4);
  if (colour >= 0 && std::size_t(colour) < m_colourNames.size())
    dc.DrawText(m_colourNames[std::size_t(colour)], layout.valueX, 2 * layout.spacing + 4);
  DrawRotationSample(dc, layout.valueX, 3 * layout.spacing + 4, rotation);
  if (align >= 0 && std::size_t(align) < m_alignBitmaps.size() && m_alignBitmaps[std::size_t(align)].IsOk())
    dc.DrawBitmap(m_alignBitmaps[std::size_t(align)], layout.valueX, 4 * layout.spacing + 6, true);
  dc.SetPen(wxPen(wxColour(170, 170, 170), 1));
  for (int i = 0; i < 5; ++i) {
    // With a single colour there is nothing to choose, so that line gets no arrow. OnLeftDown
    // passes the same condition to AttributeAt, which then ignores clicks there.
    if (i == 2 && m_colourNames.size() <= 1) continue;
    DrawSmallArrowDown(dc, layout.arrowX, 4 + i * layout.spacing + 6);
  }
  const std::size_t preview = std::size_t(qvmedia::PreviewIndex(rotation, align));
  if (preview < m_previewBitmaps.size() && m_previewBitmaps[preview].IsOk())
    dc.DrawBitmap(m_previewBitmaps[preview], layout.previewX, -8, true);
}

// The mouse position is relative to the row widget that sent the event, matching the coordinates
// used for drawing. Events from other windows, or from rows without attributes, are skipped so
// that normal handling goes on.
void QVUITabText::OnLeftDown(wxMouseEvent& event) {
  auto* widget = dynamic_cast<UITabText*>(event.GetEventObject());
  if (!widget || WidgetIndex(widget) < 0 || !widget->m_bHasExtra) {
    event.Skip();
    return;
  }
  const int ch = GetCharHeightForWindow(this);
  const int attribute = qvmedia::AttributeAt(event.GetX(), event.GetY(), m_widths[0], m_widths[1], m_labelWidth,
                                             widget->m_iExtraWidth, ch, m_colourNames.size() > 1);
  if (attribute < 0) return;
  OpenChooser(widget, attribute, wxPoint(m_widths[0] + m_widths[1] + m_labelWidth + 8, 4 + attribute * (ch + 4)));
}

// Runs one modal choice for one attribute: find the current value, fill the popup, wait, then
// apply the choice. m_chooserWidget and m_chooserAttribute are set only while the popup is open.
void QVUITabText::OpenChooser(UITabText* widget, int attribute, const wxPoint& point) {
  if (!widget || attribute < 0 || attribute > 4) return;
  m_chooserWidget = widget;
  m_chooserAttribute = attribute;
  // Stays -1 when the row's font or size text is not in the offered list, so SelectChoice is then
  // given no valid position.
  int current = -1;
  switch (attribute) {
    case 0: current = qvmedia::IndexOfText(m_fontNames, widget->m_strExtra1); break;
    case 1: current = qvmedia::IndexOfText(m_fontSizes, widget->m_strExtra2); break;
    case 2: current = widget->m_iExtra3; break;
    case 3: current = widget->m_iExtra1; break;
    default: current = widget->m_iExtra2; break;
  }
  QVDlgPopup popup(this);
  const wxString title = attribute < int(m_labels.size()) ? m_labels[std::size_t(attribute)] : wxString();
  auto texts = [](const std::vector<String>& list) {
    wxArrayString out;
    for (const String& s : list) out.push_back(s);
    return out;
  };
  if (attribute == 0) popup.SetTextChoices(m_instance, title, texts(m_fontNames));
  else if (attribute == 1) popup.SetTextChoices(m_instance, title, texts(m_fontSizes));
  else if (attribute == 2) popup.SetTextChoices(m_instance, title, texts(m_colourNames));
  else if (attribute == 3) popup.SetBitmapChoices(m_instance, title, {MakeRotationBitmap(0), MakeRotationBitmap(1), MakeRotationBitmap(2)});
  else popup.SetBitmapChoices(m_instance, title, m_alignBitmaps);
  wxPoint at = widget->ClientToScreen(point);
  popup.PositionAt(at, GetCharHeight());
  popup.SelectChoice(current);
  const int result = popup.ShowModal();
  const int chosen = popup.GetChoice();
  // Cleared before the test below, so a cancelled popup also leaves no chooser marked as open.
  m_chooserWidget = nullptr;
  m_chooserAttribute = -1;
  if (result != ID_DIALOG_OK || chosen < 0) return;
  SetAttribute(widget, attribute, chosen);
  // The new value can have another width, so the texts are measured again before the fields are
  // placed and the row is redrawn.
  widget->MeasureExtraTexts();
  PlaceAttributeFields(widget);
  widget->Refresh();
  // The person's attribute stands: the preset it left is no longer chosen.
  if (m_presets) m_presets->OnSettingsChanged();
}

// Writes the choice to the widget's fields. The row records change here only while m_sameForAll is
// on; otherwise the value waits in the widget until the shown rows are stored.
void QVUITabText::SetAttribute(UITabText* widget, int attribute, int index) {
  if (!widget || index < 0) return;
  switch (attribute) {
    case 0:
      if (std::size_t(index) < m_fontNames.size()) widget->m_strExtra1 = m_fontNames[std::size_t(index)];
      break;
    case 1:
      if (std::size_t(index) < m_fontSizes.size()) widget->m_strExtra2 = m_fontSizes[std::size_t(index)];
      break;
    // Colour, rotation and alignment are stored without a range check; the drawing code tests the
    // colour and alignment indexes before it uses them.
    case 2: widget->m_iExtra3 = index; break;
    case 3: widget->m_iExtra1 = index; break;
    case 4: widget->m_iExtra2 = index; break;
    default: return;
  }
  if (!m_sameForAll) return;
  // The constructor takes rotation, alignment and colour in that order, which is not the order of
  // the attribute lines.
  SetStyleForAllRows(TabTextStyle(widget->m_strExtra1, widget->m_strExtra2, widget->m_iExtra1, widget->m_iExtra2,
                                  widget->m_iExtra3));
}

// The records change first and the widgets are reloaded from them; the other way round, the shown
// rows would keep the old style.
void QVUITabText::SetStyleForAllRows(const TabTextStyle& style) {
  qvmedia::ApplyStyleToRows(m_rows, style);
  ReloadVisibleRows();
}

void QVUITabText::SetSameAttributesForAll(bool on) {
  m_sameForAll = on;
  // Edits still held in the widgets must reach the records first, because the loop below reloads
  // the widgets from the records and would otherwise discard them.
  StoreShownRows();
  qvmedia::SetSameAttributesForAll(m_rows, on);
  for (std::size_t k = 0; k < m_widgets.size(); ++k) {
    // Widget k shows row m_top + k: with m_top 3, widget 2 is loaded from row 5.
    LoadRow(int(k), m_top + int(k));
    m_widgets[k]->Refresh();
  }
}
