/*
 * Computes the geometry of an owner-drawn combo and runs its drop-down list without touching a
 * window. Texts and enabled flags are indexed by item, while the list works in entries, which also
 * count separators; two maps translate between the numberings. The list model reads the entries
 * through a reference and keeps its own value, highlight and last highlighted entry. Keys and the
 * pointer move the highlight; a dismissal on a choosable entry turns it into the value, reports it
 * and closes the list. Popup placement takes two calls, one before the popup is sized and one
 * after.
 */
#include "tintkit/coreui/ComboRules.h"

#include <algorithm>

#include <wx/wxcrt.h>

void ComboBestSize(int pointSize, int fallbackPointSize, int& width, int& height) {
  width = 170;
  if (pointSize > 0)
    height = 2 * pointSize + 5;
  else if (fallbackPointSize > 0)
    height = 2 * fallbackPointSize + 5;
  else
    height = 4;
}

ComboLayout LayoutCombo(int clientWidth, int clientHeight, int border, const ComboButtonSettings& button) {
  ComboLayout l;
  l.buttonWidth = kComboButtonWidth + button.widthAdjust;
  l.buttonHeight = clientHeight - 2 * border + button.heightAdjust;
  // The area holds the button plus spacing on both sides. With a 170 x 23 client, border 1 and
  // default settings it is 17 wide: the button area starts at x 152, and the text area starts at 1
  // with width 151.
  int area = kComboButtonWidth + button.widthAdjust + 2 * button.spacing;
  int inner = clientHeight - 2 * border;
  if (button.atRight) {
    l.buttonArea = {clientWidth - area - border, border, area, inner};
    l.textArea = {border, border, clientWidth - 2 * border - area, inner};
  } else {
    l.buttonArea = {border, border, area, inner};
    l.textArea = {border + area, border, clientWidth - 2 * border - area, inner};
  }
  return l;
}

ComboRect ComboButtonRect(const ComboRect& area, const ComboLayout& layout, int spacing) {
  ComboRect r;
  r.x = area.x + spacing;
  r.width = layout.buttonWidth;
  // A button taller than its area is cut to the area's height and starts at its top; a shorter one
  // is centred, so 15 in an area of 21 starts 3 down.
  r.height = std::min(layout.buttonHeight, area.height);
  r.y = std::max(area.y, area.y + (area.height - layout.buttonHeight) / 2);
  return r;
}

PopupPlacement PlacePopupSpace(int screenX, int screenY, int width, int height, int screenHeight, int extendLeft,
                               int extendRight, int minWidth) {
  PopupPlacement p;
  int above = screenY;
  int below = screenHeight - screenY - height;
  p.maxHeight = std::max(above, below);
  p.width = std::max(width + extendLeft + extendRight, minWidth);
  p.x = screenX - extendLeft;
  // y is provisional: it assumes the popup opens below, even when maxHeight came from the space
  // above, and PlacePopup settles it once the popup's height is known.
  p.y = screenY + height;
  return p;
}

void PlacePopup(PopupPlacement& p, int screenX, int screenY, int height, int screenHeight, int extendLeft,
                int popupHeight) {
  int below = screenHeight - screenY - height;
  p.x = screenX - extendLeft;
  // With a 1000-high screen and a 23-high control at y 700, 277 is left below: a popup of 277
  // opens at 723, one of 300 opens above at 400.
  p.y = below < popupHeight ? screenY - popupHeight : screenY + height;
}

int ComboEntries::AppendItem(const String& text, bool enabled) {
  int item = ItemCount();
  // EntryCount is the size of m_itemMap, so the entry must be recorded before m_itemMap grows.
  // Appending A, a separator and B gives m_itemMap {0, -1, 1} and m_entryMap {0, 2}.
  m_entryMap.push_back(EntryCount());
  m_itemMap.push_back(item);
  m_itemTexts.push_back(text);
  m_enabled.push_back(enabled ? 1 : -1);
  return item;
}

void ComboEntries::AppendSeparator() { m_itemMap.push_back(-1); }

void ComboEntries::Clear() {
  m_itemTexts.clear();
  m_entryMap.clear();
  m_itemMap.clear();
  m_enabled.clear();
}

void ComboEntries::SetItemEnabled(int item, bool enabled) {
  if (item >= 0 && item < ItemCount()) m_enabled[item] = enabled ? 1 : -1;
}

int ComboEntries::ItemOfEntry(int entry) const {
  return entry >= 0 && entry < EntryCount() ? m_itemMap[entry] : -1;
}

int ComboEntries::EntryOfItem(int item) const { return item >= 0 && item < ItemCount() ? m_entryMap[item] : -1; }

bool ComboEntries::IsSeparator(int entry) const { return entry >= 0 && entry < EntryCount() && m_itemMap[entry] < 0; }

bool ComboEntries::IsDisabledEntry(int entry) const {
  int item = ItemOfEntry(entry);
  return item >= 0 && m_enabled[item] == -1;
}

bool ComboEntries::IsItemEnabled(int item) const { return item >= 0 && item < ItemCount() && m_enabled[item] != -1; }

String ComboEntries::ItemText(int item) const { return item >= 0 && item < ItemCount() ? m_itemTexts[item] : String(); }

String ComboEntries::EntryText(int entry) const { return ItemText(ItemOfEntry(entry)); }

bool ComboListModel::Choosable(int entry) const {
  // IsDisabledEntry is false for separators and positions out of range, so the item test has to
  // come with it.
  return m_entries.ItemOfEntry(entry) >= 0 && !m_entries.IsDisabledEntry(entry);
}

int ComboListModel::FirstItemEntry() const { return m_entries.EntryOfItem(0); }

int ComboListModel::LastItemEntry() const { return m_entries.EntryOfItem(m_entries.ItemCount() - 1); }

void ComboListModel::SetSelection(int entry) {
  if (entry < -1 || entry >= m_entries.EntryCount()) entry = -1;
  m_value = entry;
  m_stringValue = m_entries.EntryText(entry);
  m_listSelection = entry;
}

void ComboListModel::SetStringValue(const String& text) {
  m_stringValue = text;
  for (int e = 0; e < m_entries.EntryCount(); ++e) {
    if (m_entries.ItemOfEntry(e) >= 0 && m_entries.EntryText(e) == text) {
      m_value = e;
      m_listSelection = e;
      return;
    }
  }
}

void ComboListModel::OnPopup() {
  if (m_entries.EntryCount() > 0) m_listSelection = m_value;
}

namespace {

// The entry of the item after (or before) the one at `entry`; -1 when none.
int StepItem(const ComboEntries& entries, int entry, bool down) {
  int item = entries.ItemOfEntry(entry);
  // Neighbouring item numbers skip separators by themselves, and EntryOfItem gives -1 past either
  // end. The scan below serves a start on a separator, which has no item number.
  if (item >= 0) return entries.EntryOfItem(down ? item + 1 : item - 1);
  for (int e = down ? entry + 1 : entry - 1; e >= 0 && e < entries.EntryCount(); e += down ? 1 : -1)
    if (entries.ItemOfEntry(e) >= 0) return e;
  return -1;
}

}  // namespace

bool ComboListModel::HandleKey(bool down) {
  if (m_entries.ItemCount() == 0) return false;
  int target;
  // With no value yet, Down starts at the first item and Up at the last. There is no wrapping: a
  // step past the end returns false.
  if (m_value < 0) {
    target = down ? FirstItemEntry() : LastItemEntry();
  } else {
    target = StepItem(m_entries, m_value, down);
    if (target < 0) return false;
  }
  if (target != m_value) {
    m_value = target;
    Send(target);
  }
  return true;
}

void ComboListModel::Send(int entry) {
  int item = m_entries.ItemOfEntry(entry);
  if (item < 0) return;
  if (onSelect) onSelect(item, m_entries.ItemText(item));
}

void ComboListModel::Hide() {
  if (onHide) onHide();
}

void ComboListModel::DismissWithEvent() {
  // No entry, a separator or a disabled item: the list closes unchanged.
  if (!Choosable(m_listSelection)) {
    Hide();
    return;
  }
  m_stringValue = m_entries.EntryText(m_listSelection);
  // The value is stored before Send so that an onSelect handler reads the new one, and the list
  // closes after the handler has run.
  m_value = m_listSelection;
  Send(m_listSelection);
  Hide();
}

bool ComboListModel::OnListKey(Key key) {
  switch (key) {
    case kReturn:
      DismissWithEvent();
      return true;
    case kEscape:
      Hide();
      return true;
    case kUp:
    case kDown: {
      bool down = key == kDown;
      if (m_entries.ItemCount() == 0) return true;
      if (m_listSelection < 0) {
        m_listSelection = down ? FirstItemEntry() : LastItemEntry();
      } else {
        int next = StepItem(m_entries, m_listSelection, down);
        if (next >= 0) m_listSelection = next;
      }
      m_lastHighlighted = m_listSelection;
      return true;
    }
    case kHome:
    case kEnd:
      if (m_entries.ItemCount() == 0) return true;
      m_listSelection = key == kHome ? FirstItemEntry() : LastItemEntry();
      m_lastHighlighted = m_listSelection;
      return true;
  }
  return false;
}

bool ComboListModel::OnListChar(wxChar c) {
  bool digit = c >= '0' && c <= '9';
  bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!digit && !letter) return false;
  int count = m_entries.EntryCount();
  if (count == 0) return true;
  auto matches = [&](int e) {
    String text = m_entries.EntryText(e);
    if (text.empty()) return false;
    wxChar first = text[0];
    return digit ? first == c : wxToupper(first) == wxToupper(c);
  };
  int found = -1;
  // The search starts after the last highlight and then wraps, so repeating a letter cycles
  // through its entries: with Alpha, Beta, Apex and Alpha highlighted, A goes to Apex, then back
  // to Alpha. Separators have empty text and can't match.
  for (int e = m_lastHighlighted + 1; e < count && found < 0; ++e)
    if (matches(e)) found = e;
  for (int e = 0; e < count && found < 0; ++e)
    if (matches(e)) found = e;
  if (found >= 0) {
    m_listSelection = found;
    m_lastHighlighted = found;
  }
  return true;
}

void ComboListModel::OnHover(int entry, int x, int y) {
  // An event without movement is ignored, so a pointer at rest doesn't take the highlight back
  // from the keyboard.
  if (x == m_lastX && y == m_lastY) return;
  m_lastX = x;
  m_lastY = y;
  if (entry < 0 || entry >= m_entries.EntryCount()) return;
  if (!Choosable(entry)) {
    m_listSelection = m_lastHighlighted;
    return;
  }
  m_listSelection = entry;
  m_lastHighlighted = entry;
}

void ComboListModel::OnClick(int entry) {
  if (Choosable(entry)) {
    m_listSelection = entry;
    DismissWithEvent();
    return;
  }
  if (entry >= 0 && entry < m_entries.EntryCount() && m_lastHighlighted != -1) m_listSelection = m_lastHighlighted;
  Hide();
}

void ComboListModel::AdjustedSize(const std::vector<int>& entryHeights, int widestWidth, int minWidth,
                                  int preferredHeight, int maxHeight, int& width, int& height) {
  int total = 0;
  if (entryHeights.empty()) {
    height = 50;
  } else {
    int preferred = preferredHeight > 0 ? preferredHeight : 250;
    preferred = std::min(preferred, maxHeight);
    for (int h : entryHeights) total += h;
    // A list that doesn't fit is cut to a multiple of 13: 20 entries of 16 make 320, over the
    // default 250, so the height is 247 and, with the 2 added below, 249. The width then gains 40
    // instead of 25, since the total passes 250.
    height = preferred >= total ? total : preferred / 13 * 13;
  }
  width = std::max(widestWidth + (total <= 250 ? 25 : 40), minWidth);
  height += 2;
}

void FillCmykSourceEntries(ComboEntries& list, const wxArrayString& names,
                           const std::function<String(const String&)>& keyOf) {
  const size_t n = names.size();
  auto none = [&](size_t i) {
    String key = keyOf(names[i]);
    return key == "NONE" || key == "SIMNONE";
  };
  auto copy = [&](size_t i) { return keyOf(names[i]) == "MATCHCOPY"; };
  auto append = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) list.AppendItem(names[i]);
  };
  // The pair at the end is tested first, then the pair at the top, then a lone NONE or SIMNONE.
  // P1, P2, NONE, MATCHCOPY becomes items 0 and 1, a separator, then items 2 and 3. Items keep the
  // order of names, so in a list that started empty an item number is also an index into names.
  if (n >= 2 && none(n - 2) && copy(n - 1)) {
    append(0, n - 2);
    list.AppendSeparator();
    append(n - 2, n);
  } else if (n >= 2 && none(0) && copy(1)) {
    append(0, 2);
    list.AppendSeparator();
    append(2, n);
  } else if (n == 0) {
  } else if (none(0)) {
    append(0, 1);
    list.AppendSeparator();
    append(1, n);
  } else if (none(n - 1)) {
    append(0, n - 1);
    list.AppendSeparator();
    append(n - 1, n);
  } else {
    append(0, n);
  }
}

void FillRgbSourceEntries(ComboEntries& list, const wxArrayString& names,
                          const std::function<String(const String&)>& keyOf) {
  const size_t n = names.size();
  // Needed before names[n - 1], as n is unsigned and would wrap at zero.
  if (n == 0) return;
  auto append = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) list.AppendItem(names[i]);
  };
  if (keyOf(names[n - 1]) == "NONE") {
    append(0, n - 1);
    list.AppendSeparator();
    append(n - 1, n);
  } else if (keyOf(names[0]) == "NONE") {
    append(0, 1);
    list.AppendSeparator();
    append(1, n);
  } else {
    append(0, n);
  }
}

void FillFirstApartEntries(ComboEntries& list, const wxArrayString& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    list.AppendItem(names[i]);
    if (i == 0) list.AppendSeparator();
  }
}

void FillPlainEntries(ComboEntries& list, const wxArrayString& names) {
  for (const wxString& name : names) list.AppendItem(name);
}
