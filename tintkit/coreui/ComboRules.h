// The colour setup view's owner-drawn combo family, window-free: the
// control's size, layout and popup placement arithmetic, the lockout after a
// dismissal, the item bookkeeping (items against the list's entries, which
// include separators) and the drop-down list's keyboard and mouse rules.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"

struct ComboRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool operator==(const ComboRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// 170 wide, twice the point size plus 5 high (the fallback font's when the
// control's is not valid, 4 when neither is). A point size <= 0 is invalid.
void ComboBestSize(int pointSize, int fallbackPointSize, int& width, int& height);

struct ComboButtonSettings {
  int widthAdjust = 0;
  int heightAdjust = 0;
  bool atRight = true;
  int spacing = 0;
};
constexpr int kComboButtonWidth = 17;

struct ComboLayout {
  ComboRect textArea;
  ComboRect buttonArea;
  int buttonWidth = 0;
  int buttonHeight = 0;
};
// The text and button areas of a client size with a custom border width.
ComboLayout LayoutCombo(int clientWidth, int clientHeight, int border, const ComboButtonSettings& button);
// Where the drop button is drawn inside its area.
ComboRect ComboButtonRect(const ComboRect& area, const ComboLayout& layout, int spacing);

struct PopupPlacement {
  int maxHeight = 0;
  int width = 0;  // asked of the popup
  int x = 0, y = 0;
};
// Before the popup is sized: the larger space (below on a tie) and the width.
PopupPlacement PlacePopupSpace(int screenX, int screenY, int width, int height, int screenHeight, int extendLeft,
                               int extendRight, int minWidth);
// After: below the control when its height fits there, else above it.
void PlacePopup(PopupPlacement& placement, int screenX, int screenY, int height, int screenHeight, int extendLeft,
                int popupHeight);

// Left presses within 150 ms of a dismissal are ignored.
class ClickLockout {
 public:
  void Dismissed(int64_t nowMs) { m_until = nowMs + 150; }
  bool Ignores(int64_t nowMs) const { return nowMs < m_until; }

 private:
  int64_t m_until = 0;
};

// Items against entries: entry e shows item itemMap[e], or is a separator
// (-1); entryMap[i] is the entry of item i.
class ComboEntries {
 public:
  int AppendItem(const String& text, bool enabled = true);
  void AppendSeparator();
  void Clear();
  void SetItemEnabled(int item, bool enabled);

  int ItemCount() const { return static_cast<int>(m_itemTexts.size()); }
  int EntryCount() const { return static_cast<int>(m_itemMap.size()); }
  int ItemOfEntry(int entry) const;
  int EntryOfItem(int item) const;
  bool IsSeparator(int entry) const;
  bool IsDisabledEntry(int entry) const;
  bool IsItemEnabled(int item) const;
  String ItemText(int item) const;
  // The entry's text; empty for a separator or a position out of range.
  String EntryText(int entry) const;

 private:
  std::vector<String> m_itemTexts;
  std::vector<int32_t> m_entryMap;
  std::vector<int32_t> m_itemMap;
  std::vector<int32_t> m_enabled;
};

// The drop-down list's state and rules over the entries.
class ComboListModel {
 public:
  explicit ComboListModel(const ComboEntries& entries) : m_entries(entries) {}

  // Sent with the item and its text when a choice is made.
  std::function<void(int item, const String& text)> onSelect;
  // The list closes.
  std::function<void()> onHide;

  int Value() const { return m_value; }
  const String& StringValue() const { return m_stringValue; }
  void SetSelection(int entry);
  void SetStringValue(const String& text);
  int ListSelection() const { return m_listSelection; }
  int LastHighlighted() const { return m_lastHighlighted; }

  // The list opens on the value.
  void OnPopup();
  // Arrow keys on the closed control step the value; false when not taken.
  bool HandleKey(bool down);
  // A key in the open list: Return, Escape, a letter or digit, Up, Down,
  // Home and End (the first and the last item). False when the key is not
  // taken.
  enum Key { kReturn, kEscape, kUp, kDown, kHome, kEnd };
  bool OnListKey(Key key);
  bool OnListChar(wxChar c);
  // The pointer over an entry (-1: none) of the open list.
  void OnHover(int entry, int x, int y);
  void OnClick(int entry);

  // The popup's size for the entries' heights and the widest entry width.
  static void AdjustedSize(const std::vector<int>& entryHeights, int widestWidth, int minWidth, int preferredHeight,
                           int maxHeight, int& width, int& height);

 private:
  bool Choosable(int entry) const;
  int FirstItemEntry() const;
  int LastItemEntry() const;
  void DismissWithEvent();
  void Send(int entry);
  void Hide();

  const ComboEntries& m_entries;
  int m_value = -1;
  String m_stringValue;
  int m_listSelection = -1;
  int m_lastHighlighted = -1;
  int m_lastX = -1, m_lastY = -1;
};

// The CMYK source list's entries: the sources without conversion ("NONE",
// "SIMNONE", then "MATCHCOPY") stand together at the top or the bottom,
// divided from the profiles by one separator. `keyOf` gives a name's option
// value.
void FillCmykSourceEntries(ComboEntries& list, const wxArrayString& names,
                           const std::function<String(const String&)>& keyOf);

// The RGB source tile's entries: a source without conversion ("NONE") is set
// apart by a separator, the last name tested before the first.
void FillRgbSourceEntries(ComboEntries& list, const wxArrayString& names,
                          const std::function<String(const String&)>& keyOf);
// The gray lists' entries: the first name, a separator, then the others.
void FillFirstApartEntries(ComboEntries& list, const wxArrayString& names);
// All names, no separator.
void FillPlainEntries(ComboEntries& list, const wxArrayString& names);
