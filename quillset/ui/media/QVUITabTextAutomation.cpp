// The tab-text editor's automation view: its shown rows as an eight-column
// list.
#include "quillset/ui/media/QVUITabText.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Utf16.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/uibase/controls/TabText.h"

// The item number counts the row widgets now shown, not the editor's full list of rows. Columns 3
// to 7 are built from the widget's extra fields through AutomationCellText; the others are read
// from the widget's own list cells. On false, `text` keeps the caller's value.
bool QVUITabText::ReadCell(int item, int column, wxString& text) const {
  if (item < 0 || item >= int(m_widgets.size())) return false;
  UITabText* w = m_widgets[std::size_t(item)];
  if (column >= 3 && column <= 7) {
    const TabTextStyle style(w->m_strExtra1, w->m_strExtra2, w->m_iExtra1, w->m_iExtra2, w->m_iExtra3);
    text = qvmedia::AutomationCellText(column, style, m_colourNames);
    return true;
  }
  wxListItem cell;
  cell.SetColumn(column);
  cell.SetMask(wxLIST_MASK_TEXT);
  if (!w->GetItem(cell)) return false;
  text = cell.GetText();
  return true;
}

namespace {
// Copies a text into the caller's room after a record, cut to its size and
// always terminated.
void CopyAfterRecord(const wxString& text, void* buffer, std::size_t bytes, std::size_t record, int textMax) {
  // The first test also protects the unsigned subtraction below, which would wrap to a huge room
  // if the buffer were shorter than the record.
  if (bytes < record + sizeof(char16_t) || textMax <= 0) return;
  // Room counts UTF-16 units, terminator included. With a 40-byte record, a 60-byte buffer and a
  // textMax of 50 it is min(10, 50) = 10, so at most nine units of text are copied.
  const std::size_t room = std::min<std::size_t>((bytes - record) / sizeof(char16_t), std::size_t(textMax));
  if (room == 0) return;
  const std::u16string units = qvtext::ToUtf16(text);
  const std::size_t n = std::min(units.size(), room - 1);
  auto* out = reinterpret_cast<char16_t*>(static_cast<char*>(buffer) + record);
  std::memcpy(out, units.data(), n * sizeof(char16_t));
  out[n] = u'\0';
}
}  // namespace

// Answers the two header questions here and hands the rest to the base class. The header may not
// exist, so its handle is asked for only after a null check.
long QVUITabText::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) {
  if (message == autl::kHdmGetItemCount) return qvmedia::kTabAutomationColumns;
  if (message == autl::kLvmGetHeader) return long(autl::HandleOf(m_header ? m_header->GetHeaderHandle() : nullptr));
  return AUTLListCtrlT<QVUITabText, UIContainer_X>::AutlQuery(message, wParam, lParam, buffer, bytes);
}

// `handled` starts out true and a case that has an answer returns straight away. A `break` means
// "no answer": it reaches the end, where `handled` becomes false and 0 is returned. A new case
// must keep to this pattern.
long QVUITabText::AutlListViewQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                    std::size_t bytes, bool& handled) {
  handled = true;
  const long items = long(m_widgets.size());
  // The cast to long makes a negative row number fail the first test instead of passing as a very
  // large index.
  const bool valid = long(wParam) >= 0 && long(wParam) < items;
  switch (message) {
    case autl::kLvmGetItemCount: return items;
    // Items are numbered from the first shown widget, so the top index is 0 however far the rows
    // are scrolled.
    case autl::kLvmGetTopIndex:
    case autl::kLvmGetSelectedCount: return 0;
    case autl::kLvmGetItemRect:
      if (!valid || !buffer || bytes < sizeof(autl::Rect32)) break;
      // Going through screen coordinates gives a position relative to this window, whatever window
      // is the row widget's direct parent.
      return autl::WriteRect(wxRect(ScreenToClient(m_widgets[wParam]->GetScreenPosition()),
                                    m_widgets[wParam]->GetSize()),
                             buffer, bytes);
    case autl::kLvmGetItemState: {
      if (!valid) break;
      wxListItem cell;
      cell.SetColumn(1);
      cell.SetMask(wxLIST_MASK_STATE);
      m_widgets[wParam]->GetItem(cell);
      const long state = cell.GetState();
      std::uint32_t native = 0;
      if (state & wxLIST_STATE_DROPHILITED) native |= autl::kLvisDropHilited;
      if (state & wxLIST_STATE_FOCUSED) native |= autl::kLvisFocused;
      if (state & wxLIST_STATE_SELECTED) native |= autl::kLvisSelected;
      if (state & wxLIST_STATE_CUT) native |= autl::kLvisCut;
      // lParam is the set of bits the caller asks about. For a focused and selected row with only
      // kLvisSelected in lParam, the focus bit is dropped from the answer.
      return long(native & std::uint32_t(lParam));
    }
    case autl::kLvmGetSubItemRect: {
      if (!valid || !buffer || bytes < sizeof(autl::Rect32)) break;
      autl::Rect32 asked;
      // The same buffer carries the question in and the rectangle out, so the question is copied
      // before WriteRect overwrites it.
      std::memcpy(&asked, buffer, sizeof asked);
      UITabText* w = m_widgets[wParam];
      const wxPoint origin = ScreenToClient(w->GetScreenPosition());
      wxRect r(origin, w->GetSize());
      // The column arrives in `top`, raised by one. A top of 0 leaves the whole row's rectangle, 1
      // to 3 ask the widget for its cells, and 4 to 8 are the attribute lines. A top of 6 gives
      // column 5, the line that starts 2 * spacing below the row's origin.
      const int column = asked.top - 1;
      if (column >= 0 && column <= 2) {
        if (!w->GetItemRect(column, r)) break;
        r.SetPosition(ScreenToClient(r.GetPosition()));
      } else if (column >= 3 && column <= 7) {
        // m_lineSpacing is set when a row's attributes are painted; until then the spacing is
        // worked out from the character height in the same way.
        const int spacing = m_lineSpacing > 0 ? m_lineSpacing : GetCharHeight() + 4;
        r = wxRect(m_widths[0] + m_widths[1] + m_labelWidth + 8, origin.y + (column - 3) * spacing,
                   m_labelWidth + 4, spacing);
      } else if (asked.top != 0) {
        break;
      }
      return autl::WriteRect(r, buffer, bytes);
    }
    case autl::kLvmGetItemW: {
      if (!buffer || bytes < sizeof(autl::ListViewItem)) break;
      autl::ListViewItem record;
      std::memcpy(&record, buffer, sizeof record);
      wxString text;
      if (!ReadCell(record.item, record.subItem, text)) break;
      // Text is written directly behind the record, and only when mask bit 1 is set. Without that
      // bit the query still succeeds, but no text is copied.
      if (record.mask & 1) CopyAfterRecord(text, buffer, bytes, sizeof record, record.textMax);
      std::memcpy(buffer, &record, sizeof record);
      return 1;
    }
    case 0x1050: if (valid) return qvmedia::kTabAutomationColumns; break;
    // The row number in wParam serves only as a check, since the code depends on the column in
    // lParam alone.
    case 0x1051: if (valid) return long(qvmedia::AutomationColumnCode(int(lParam))); break;
    case autl::kLvmGetColumnW: {
      if (long(wParam) < 0 || wParam > 7 || !buffer || bytes < sizeof(autl::ListViewColumn)) break;
      autl::ListViewColumn column;
      std::memcpy(&column, buffer, sizeof column);
      const int c = int(wParam);
      // Title indexes differ from column numbers: columns 0 and 2 use m_titles 0 and 1, and
      // columns 3 to 7 use m_labels 0 to 4. Column 5 is thus headed by m_labels[2]. A list that is
      // too short gives an empty title.
      const wxString title = c == 0   ? (m_titles.size() > 0 ? m_titles[0] : wxString())
                             : c == 1 ? Translate("Before")
                             : c == 2 ? (m_titles.size() > 1 ? m_titles[1] : wxString())
                                      : (std::size_t(c - 3) < m_labels.size() ? m_labels[std::size_t(c - 3)] : wxString());
      if (column.mask & 4) CopyAfterRecord(title, buffer, bytes, sizeof column, column.textMax);
      // Format and width are filled in only when their mask bits are set; otherwise the caller's
      // values go back unchanged.
      if (column.mask & 1) column.format = 2;
      if (column.mask & 2) column.width = 0;
      std::memcpy(buffer, &column, sizeof column);
      return 1;
    }
    default: break;
  }
  handled = false;
  return 0;
}
