/*
 * Keeps the items, the selection and the separator and hidden marks of a choice control, and
 * decides which choices are reported. The marks are lists of item indices, so a deletion has to
 * pass through OnItemDeleted to keep them in step. TakeListChoice accepts or reverts a choice and
 * sets m_bSuppressReport accordingly; ForwardFaceText then passes the text event on or drops it by
 * that flag. Several virtual methods are empty here and act only in derived controls.
 */
#include "quillset/uibase/controls/ComboBase.h"

#include <algorithm>

#include <wx/dcmemory.h>

#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"

CNComboBoxBase::CNComboBoxBase() = default;

CNComboBoxBase::~CNComboBoxBase() = default;

bool CNComboBoxBase::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size) {
  return UIBase_X::Create(parent, wxString(), id, pos, size, wxBORDER_NONE);
}

void CNComboBoxBase::SetSelection(int index) {
  // Both are set, so a drop-down cancelled later returns to this choice and not to an older one.
  m_nSelection = m_nLastSelection = index;
  UpdateText();
}

bool CNComboBoxBase::SetStringSelection(const wxString& text) {
  int at = FindString(text);
  // Without a match this is -1, so the old selection is cleared and not kept.
  m_nSelection = m_nLastSelection = at;
  UpdateText();
  return at != -1;
}

wxString CNComboBoxBase::GetStringSelection() const { return GetString(m_nSelection); }

wxString CNComboBoxBase::GetString(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index].m_strText : wxString();
}

void CNComboBoxBase::SetString(int index, const wxString& text, bool updateWidth) {
  if (index >= 0 && index < GetCount())
    SetItemText(index, text, updateWidth);
  else
    Append(text, true);
}

bool CNComboBoxBase::IsItemEnabled(int index) const {
  return index >= 0 && index < GetCount() && m_items[index].m_bEnabled;
}

int CNComboBoxBase::FindString(const wxString& text) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[i].m_strText == text) return i;
  return -1;
}

// Searches circularly from the item after from and never returns from itself: with 5 items and
// from 2 it tries 3, 4, 0, 1. The item's initial is lowered before comparing, so ch must be lower
// case already.
int CNComboBoxBase::FindNextByInitial(wxUniChar ch, int from) const {
  const int n = GetCount();
  if (n == 0) return -1;
  const int start = from + 1 == n ? 0 : from + 1;
  const int stop = start >= 1 ? start - 1 : n - 1;
  for (int i = start; i != stop; i = (i + 1) % n) {
    if (i < 0 || i >= n) break;
    const wxString& text = m_items[i].m_strText;
    if (IsItemHidden(i)) continue;
    if (!text.empty() && wxString(text[0]).Lower()[0] == ch) return i;
  }
  return -1;
}

// Looks at the marks alone: an item that is not enabled still counts as selectable, and the index
// is not checked against the list.
bool CNComboBoxBase::IsSelectable(int index) const {
  return std::find(m_separators.begin(), m_separators.end(), index) == m_separators.end() && !IsItemHidden(index);
}

void CNComboBoxBase::HideItems(const std::vector<int>& indices) {
  for (int index : indices)
    if (index >= 0 && !IsItemHidden(index)) m_hidden.push_back(index);
}

bool CNComboBoxBase::IsItemHidden(int index) const {
  return std::find(m_hidden.begin(), m_hidden.end(), index) != m_hidden.end();
}

// With 2 as the last choice, accepting separator 3 puts the selection back to 2 and turns the
// report off, just as a cancel does; accepting item 4 makes 4 the new last choice and lets one
// report through.
void CNComboBoxBase::TakeListChoice(int listSelection, bool cancel) {
  bool cancelled = cancel;
  if (cancel) {
    m_nSelection = m_nLastSelection;
  } else {
    m_nSelection = listSelection;
    if (!IsSelectable(m_nSelection)) {
      m_nSelection = m_nLastSelection;
      cancelled = true;
    }
  }
  m_nLastSelection = m_nSelection;
  m_bSuppressReport = cancelled;
}

void CNComboBoxBase::ForwardFaceText(wxCommandEvent& event) {
  event.SetId(GetId());
  if (m_bSuppressReport) return;
  event.SetEventObject(this);
  if (GetParent()) GetParent()->GetEventHandler()->AddPendingEvent(event);
  // Further text events stay here until TakeListChoice accepts another choice.
  m_bSuppressReport = true;
}

void CNComboBoxBase::MarkSeparators(const std::vector<int>& positions) {
  m_separators.insert(m_separators.end(), positions.begin(), positions.end());
}

void CNComboBoxBase::UpdateMaxWidth(const wxString& text) {
  int w = GetTextExtentForWindow(this, text).x;
  // The width only grows; deleting or shortening the widest item leaves it until Clear.
  if (w > m_nMaxTextWidth) m_nMaxTextWidth = w;
}

wxString CNComboBoxBase::MakeSeparatorText() const { return MakeTitledSeparatorText(wxString()); }

wxString CNComboBoxBase::MakeTitledSeparatorText(const wxString& title) const {
  WindowTextMeasurer measurer(this);
  // Three dashes are the least; more are added until the line is at least as wide as the widest
  // text.
  wxString text = title + "---";
  while (measurer.TextWidth(text) < m_nMaxTextWidth) text += "-";
  return text;
}

int CNComboBoxBase::GetComboItemHeight(const wxWindow* window) { return GetCharHeightForWindow(window) + 2; }

int CNComboBoxBase::Append(const wxString& text, bool enabled) {
  UpdateMaxWidth(text);
  CNItem item;
  item.m_bEnabled = enabled;
  item.m_strText = text;
  m_items.push_back(item);
  return GetCount() - 1;
}

void CNComboBoxBase::Delete(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_items.erase(m_items.begin() + index);
  OnItemDeleted(index);
}

void CNComboBoxBase::Clear() {
  // Goes through the virtual Delete, so a derived control drops its own copy of each item too.
  // From the last to the first, the remaining indices stay valid.
  for (int i = GetCount() - 1; i >= 0; --i) Delete(i);
  m_nMaxTextWidth = 0;
  m_nAuxIndex = -1;
}

void CNComboBoxBase::OnPopupHidden() {}

// The owner answers by changing the query's id. The opening query carries -1, so an owner that
// leaves it alone takes no part; for an item, an id set to -1 makes it unavailable. Items are only
// switched off here, never on again.
bool CNComboBoxBase::QueryItemAvailability() {
  wxWindow* owner = GetParent();
  if (!owner) return false;
  auto ask = [this, owner](int id) {
    wxCommandEvent query(EVT_CNCOMBO_ITEM_QUERY, id);
    query.SetEventObject(this);
    owner->GetEventHandler()->ProcessEvent(query);
    return query.GetId();
  };
  if (ask(-1) == -1) return false;
  // An answer may change the list: the count is read on every round.
  bool changed = false;
  for (int i = 0; i < GetCount(); ++i) {
    if (std::find(m_separators.begin(), m_separators.end(), i) != m_separators.end()) continue;
    if (ask(i) != -1 || i >= GetCount() || !IsItemEnabled(i)) continue;
    SetItemEnabled(i, false);
    changed = true;
  }
  if (changed) UpdateTextColour();
  return true;
}

void CNComboBoxBase::SetItemEnabled(int index, bool enabled) {
  if (index >= 0 && index < GetCount()) m_items[index].m_bEnabled = enabled;
}

void CNComboBoxBase::UpdateTextColour() { Refresh(true); }

void CNComboBoxBase::CommitSelection(bool) {}

void CNComboBoxBase::UpdateText() {}

void CNComboBoxBase::SetToolTipText(const wxString&) {}

void CNComboBoxBase::SetMinTextWidth(int) {}

// Positions apply one after another and count the separators inserted before them: {2, 5} puts the
// second at index 5 of the list that already holds the first. They must ascend, since marks set
// earlier are not moved up.
void CNComboBoxBase::InsertSeparators(const std::vector<int>& positions) {
  const wxString text = MakeSeparatorText();
  for (int pos : positions) {
    if (pos < 0 || pos > GetCount()) continue;
    CNItem item;
    item.m_strText = text;
    m_items.insert(m_items.begin() + pos, item);
    m_separators.push_back(pos);
  }
}

void CNComboBoxBase::InsertTitledSeparators(const std::vector<int>& positions, const wxArrayString& titles) {
  if (positions.empty() || positions.size() != titles.size()) return;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const int pos = positions[i];
    if (pos < 0 || pos > GetCount()) continue;
    CNItem item;
    item.m_strText = MakeTitledSeparatorText(titles[i]);
    m_items.insert(m_items.begin() + pos, item);
    m_separators.push_back(pos);
  }
}

void CNComboBoxBase::SetItemColour(int index, const wxColour& colour) {
  if (index >= 0 && index < GetCount()) m_items[index].m_colText = colour;
}

int CNComboBoxBase::GetMaxItemWidth() {
  wxArrayString texts;
  for (const CNItem& item : m_items) texts.Add(item.m_strText);
  // Measures all the texts afresh. The global scope is needed because the member GetMaxTextWidth
  // hides the free function.
  return ::GetMaxTextWidth(texts, this);
}

void CNComboBoxBase::SetItemBitmap(int, const wxBitmap&) {}

wxWindow* CNComboBoxBase::GetFace() { return nullptr; }

void CNComboBoxBase::SetItemHeight(int) {}

void CNComboBoxBase::RefreshSeparators() {
  const wxString text = MakeSeparatorText();
  for (int i = 0; i < GetCount(); ++i)
    if (!IsSelectable(i)) SetItemText(i, text, true);
}

// Drops the deleted index and moves later ones down: marks {2, 5} become {4} when 2 is deleted,
// and {2, 4} when 3 is.
void CNComboBoxBase::OnItemDeleted(int index) {
  for (std::vector<int>* marks : {&m_separators, &m_hidden}) {
    std::vector<int> kept;
    for (int pos : *marks) {
      if (pos == index) continue;
      kept.push_back(pos > index ? pos - 1 : pos);
    }
    marks->swap(kept);
  }
}

// The index is not checked here; SetString does that before calling.
void CNComboBoxBase::SetItemText(int index, const wxString& text, bool updateWidth) {
  m_items[index].m_strText = text;
  if (updateWidth) UpdateMaxWidth(text);
}
