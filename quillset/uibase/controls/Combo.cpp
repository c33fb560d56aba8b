#include "quillset/uibase/controls/Combo.h"

#include <algorithm>
#include <map>

#include <wx/dcmemory.h>
#include <wx/module.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TextFitting.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

// Some themes answer -1 for these metrics.
int ComboEdgeX(const wxWindow* window) {
  const int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X, window);
  return edge > 0 ? edge : 2;
}

int ComboScrollBarWidth(const wxWindow* window) {
  const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
  return width > 0 ? width : 16;
}

}  // namespace

wxString FitTextToComboFace(CNTextArrow* face, wxString text) {
  // A face as wide as high is left for the arrow, and never more than the label's room.
  const int avail = std::min(face->GetSize().x - face->GetSize().y - 2, face->GetLabelRect().width);
  // A face not laid out yet has no room to fit to: the text waits whole for
  // its first size.
  if (face->GetSize().x <= 0) return text;
  if (!text.empty()) {
    face->SetToolTip(text);
    if (!ShortenTextToWidth(text, avail, face)) face->UnsetToolTip();
    return text;
  }
  // An empty choice fills the face with blanks up to a blank short of its room.
  WindowTextMeasurer measurer(face);
  const int limit = avail - measurer.TextWidth(" ");
  if (limit > 0) text = BlanksToWidth(measurer, limit);
  face->UnsetToolTip();
  return text;
}

wxIMPLEMENT_CLASS(CNComboBox, CNComboBoxBase);

wxBEGIN_EVENT_TABLE(CNComboBox, CNComboBoxBase)
  wx__DECLARE_EVT1(EVT_CNTEXTARROW_TOGGLED, wxID_ANY, wxCommandEventHandler(CNComboBox::OnArrowClicked))
  wx__DECLARE_EVT1(EVT_CNPOPUP_CLOSED, wxID_ANY, wxCommandEventHandler(CNComboBox::OnPopupDone))
  EVT_TEXT(wxID_ANY, CNComboBox::OnTextChanged)
  EVT_LISTBOX(wxID_ANY, CNComboBox::OnListSelection)
  EVT_KEY_DOWN(CNComboBox::OnKeyDown)
wxEND_EVENT_TABLE()

CNComboBox::CNComboBox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  Create(parent, id, pos, size);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_pTextArrow = new CNTextArrow(this, wxID_ANY, wxPoint(0, 0), size, style | kTextArrowDropDownStyle);
  qvui::SetReaderRole(m_pTextArrow, qvui::ReaderRole::ComboBox);
  sizer->Add(m_pTextArrow, 0, 0, 0);
  SetSizer(sizer);
  // The shown text is fitted again whenever the face's width changes.
  m_pTextArrow->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    if (event.GetSize().x != m_nFittedWidth && !GetStringSelection().empty()) {
      m_nFittedWidth = event.GetSize().x;
      UpdateText();
    }
  });
}

CNComboBox::~CNComboBox() {
  if (m_pPopupHandler) {
    PopEventHandler(true);
    m_pPopupHandler = nullptr;
  }
  if (m_pPopup) m_pPopup->Disown();
  delete m_pPopup;
  m_pPopup = nullptr;
}

void CNComboBox::SetStringAndFit(int index, const wxString& text, bool updateWidth) {
  const int before = m_nMaxTextWidth;
  SetString(index, text, updateWidth);
  if (m_nMaxTextWidth > before) SetMinTextWidth(m_pTextArrow->GetSize().x + m_nMaxTextWidth - before);
}

void CNComboBox::PostTextEvent() {
  if (!GetParent()) return;
  wxCommandEvent event(wxEVT_TEXT, GetId());
  event.SetEventObject(this);
  event.SetString(GetStringSelection());
  GetParent()->GetEventHandler()->AddPendingEvent(event);
}

bool CNComboBox::IsPopupShown() const { return m_pPopup && m_pPopup->IsShown(); }

wxRect CNComboBox::AutlButtonRect() const {
  wxRect r = m_pTextArrow->GetArrowRect();
  r.SetPosition(ScreenToClient(m_pTextArrow->ClientToScreen(r.GetPosition())));
  return r;
}

wxWindow* CNComboBox::AutlListWindow() const { return m_pPopup ? m_pPopup->GetList() : nullptr; }

void CNComboBox::OnArrowClicked(wxCommandEvent& event) {
  if (IsPopupShown()) return;
  if (GetParent()) {
    wxCommandEvent dropDown(EVT_CNCOMBO_DROPDOWN, event.GetId());
    dropDown.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(dropDown);
  }
  QueryItemAvailability();
  OpenPopup(event);
}

void CNComboBox::OpenPopup(wxCommandEvent& event) {
  int height = GetComboItemHeight(this) * (GetCount() - int(GetHiddenItems().size()));
  wxPoint at = m_pTextArrow->ClientToScreen(wxPoint(0, 0));
  const wxSize face = m_pTextArrow->GetSize();
  const int full = height;
  at.y = PlacePopupY(at.x, at.y, face.y, height);
  int least = 2 * ComboEdgeX(this) + 4 + m_nMaxTextWidth;
  if (height < full) least += ComboScrollBarWidth(this);
  const int width = std::max(least, face.x);
  at.x = ClampPopupX(at.x, width);

  m_pPopup = new ListBoxPopup(this);
  m_pPopup->GetList()->SetSize(width - 1, height + 1);
  m_pPopup->SetSize(at.x, at.y - 2, width, height + 2);

  event.Skip();
  event.SetId(0);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);

  m_pPopupHandler = new CNPopupWindowEvtHandler(*m_pPopup->GetList());
  PushEventHandler(m_pPopupHandler);
  m_pTextArrow->SetOpenFlag(true);
  m_nSelectionAtOpen = m_nSelection;
  m_pPopup->FillList(m_nSelection);
  // The open list takes the keyboard: a reader hears it and its rows.
  m_pPopup->Popup(m_pPopup->GetList());
}

void CNComboBox::OnPopupHidden() {
  m_pTextArrow->SetOpenFlag(false);
  if (m_pPopupHandler) {
    PopEventHandler(true);
    m_pPopupHandler = nullptr;
  }
  m_pTextArrow->ReleaseArrow();
  if (IsPointerInside(m_pTextArrow)) m_pTextArrow->SetHover();
}

void CNComboBox::CommitSelection(bool cancel) {
  TakeListChoice(m_pPopup ? m_pPopup->SelectedItem() : m_nLastSelection, cancel);
  if (cancel && m_pTextArrow && m_nSelection >= 0 && m_nSelection < GetCount())
    m_pTextArrow->SetLabel(m_items[m_nSelection].m_strText);
}

void CNComboBox::OnPopupDone(wxCommandEvent& event) {
  event.Skip();
  if (!m_pPopup) return;
  m_pPopup->Destroy();
  m_pPopup = nullptr;
  // A cancelled close leaves the report suppressed, so that a later change
  // from code is not taken for the user's choice.
  if (m_bSuppressReport) return;
  UpdateText();
  // The shown text may already be the chosen one (the keyboard previewed it
  // before the mouse accepted it): report the new choice here then.
  if (!m_bSuppressReport && m_nSelection != m_nSelectionAtOpen) PostTextEvent();
  m_bSuppressReport = true;
}

void CNComboBox::OnTextChanged(wxCommandEvent& event) { ForwardFaceText(event); }

void CNComboBox::OnListSelection(wxCommandEvent&) {
  if (!m_pPopup) return;
  const int index = m_pPopup->SelectedItem();
  if (index >= 0 && index < GetCount()) m_pTextArrow->SetLabel(m_items[index].m_strText);
}

void CNComboBox::OnKeyDown(wxKeyEvent& event) {
  if (IsPopupShown())
    m_pPopup->GetEventHandler()->ProcessEvent(event);
  else
    event.Skip();
}

void CNComboBox::UpdateTextColour() {
  if (m_nSelection < 0 || m_nSelection >= GetCount()) return;
  const wxColour colour =
      m_items[m_nSelection].m_bEnabled ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT) : m_colDisabledText;
  // Setting a colour restyles the face in the toolkit, even the same one.
  if (!m_pTextArrow->UseForegroundColour() || m_pTextArrow->GetForegroundColour() != colour)
    m_pTextArrow->SetForegroundColour(colour);
  Refresh();
}

void CNComboBox::UpdateText() {
  UpdateTextColour();
  m_pTextArrow->SetLabel(FitTextToComboFace(m_pTextArrow, GetStringSelection()));
}

void CNComboBox::SetToolTipText(const wxString& text) { m_pTextArrow->SetToolTip(text); }

void CNComboBox::SetMinTextWidth(int width) {
  if (width <= m_nMaxTextWidth) return;
  m_nMaxTextWidth = width;
  RefreshSeparators();
  m_pTextArrow->SetMinSize(wxSize(width, -1));
  RefreshParentLayout(this);
}

void CNComboBox::EnableItems(bool enable) {
  m_pTextArrow->Enable(enable);
  Enable(enable);
}

wxBEGIN_EVENT_TABLE(ListBoxPopup, wxPopupTransientWindow)
  EVT_KEY_DOWN(ListBoxPopup::OnKeyDown)
  wx__DECLARE_EVT1(EVT_CNPOPUP_CLOSED, wxID_ANY, wxCommandEventHandler(ListBoxPopup::OnItemChosen))
wxEND_EVENT_TABLE()

ListBoxPopup::ListBoxPopup(CNComboBox* owner) : wxPopupTransientWindow(owner, wxBORDER_SIMPLE), m_pOwner(owner) {
  m_pList = new CNListBox(this, wxID_ANY);
  m_pList->m_colDisabled = owner->GetDisabledTextColour();
  // A reader hears the open list by the drop-down's name.
  qvui::SetReaderName(m_pList, qvui::GetReaderName(owner->GetFace()));
  // The open list holds the keyboard: its keys choose, accept and cancel.
  m_pList->Bind(wxEVT_KEY_DOWN, &ListBoxPopup::OnKeyDown, this);
}

ListBoxPopup::~ListBoxPopup() = default;

void ListBoxPopup::FillList(int selection) {
  std::vector<CNItem> shown;
  m_rows.clear();
  const std::vector<CNItem>& items = m_pOwner->GetItems();
  for (int i = 0; i < int(items.size()); ++i) {
    if (m_pOwner->IsItemHidden(i)) continue;
    m_rows.push_back(i);
    shown.push_back(items[i]);
  }
  m_pList->SetItems(shown, RowOfItem(selection));
}

int ListBoxPopup::ItemAtRow(int row) const { return row >= 0 && row < int(m_rows.size()) ? m_rows[row] : -1; }

int ListBoxPopup::RowOfItem(int item) const {
  const auto at = std::find(m_rows.begin(), m_rows.end(), item);
  return at == m_rows.end() ? -1 : int(at - m_rows.begin());
}

void ListBoxPopup::Finish(bool cancel) {
  if (m_finished) return;
  m_finished = true;
  // The open list has the keyboard; it goes back to the face it came from.
  wxWindow* focus = wxWindow::FindFocus();
  const bool keyboardHere = focus == m_pList || focus == this;
  m_pOwner->CommitSelection(cancel);
  Dismiss();
  wxWindow* face = m_pOwner->GetFace();
  if (keyboardHere && face && face->IsShownOnScreen() && face->IsEnabled()) face->SetFocus();
  m_pOwner->OnPopupHidden();
  PostPopupClosed(GetParent(), ID_DIALOG_OK);
}

void ListBoxPopup::SetPopupRect(int x, int y, int width, int height) {
  m_pList->SetSize(width - 1, height - 1);
  SetSize(x, y, width, height);
}

void ListBoxPopup::MoveSelection(bool up) { SelectInList(m_pList->GetSelection() + (up ? -1 : 1)); }

void ListBoxPopup::SelectInList(int index) {
  const int count = int(m_pList->GetItemCount());
  if (count == 0) return;
  m_pList->SetSelection(std::max(0, std::min(index, count - 1)));
}

bool ListBoxPopup::ProcessLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (m_pList->GetRect().Contains(event.GetPosition())) return true;
  Finish(true);
  return true;
}

void ListBoxPopup::OnDismiss() { Finish(true); }

void ListBoxPopup::OnItemChosen(wxCommandEvent&) { Finish(false); }

void ListBoxPopup::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  switch (key) {
    case WXK_ESCAPE: Finish(true); return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      m_pOwner->UpdateText();
      Finish(false);
      return;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: SelectInList(0); break;
    case WXK_END:
    case WXK_NUMPAD_END: SelectInList(int(m_pList->GetItemCount()) - 1); break;
    case WXK_UP:
    case WXK_NUMPAD_UP: MoveSelection(true); break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: MoveSelection(false); break;
    default: {
      const int found = m_pOwner->FindNextByInitial(wxUniChar(wxTolower(key)), SelectedItem());
      if (found != -1) m_pList->SetSelection(RowOfItem(found));
    }
  }
  wxCommandEvent selected(wxEVT_LISTBOX, m_pList->GetId());
  selected.SetEventObject(m_pList);
  selected.SetInt(SelectedItem());
  m_pOwner->GetEventHandler()->ProcessEvent(selected);
}

wxIMPLEMENT_CLASS(CNComboPopup, UIBase_X);

CNComboPopup::CNComboPopup(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  UIBase_X::Create(parent, wxString(), id, pos, size, wxBORDER_NONE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_pTextArrow = new CNTextArrow(this, wxID_ANY, wxPoint(0, 0), size, style | kTextArrowDropDownStyle);
  qvui::SetReaderRole(m_pTextArrow, qvui::ReaderRole::ComboBox);
  sizer->Add(m_pTextArrow, 0, 0, 0);
  SetSizer(sizer);
}

CNComboPopup::~CNComboPopup() = default;

int CNComboPopup::Append(const wxString& text, bool enabled) {
  CNItem item;
  item.m_bEnabled = enabled;
  item.m_strText = text;
  m_items.push_back(item);
  return GetCount() - 1;
}

bool CNComboPopup::SetStringSelection(const wxString& text) {
  const int at = FindString(text);
  m_nSelection = m_nLastSelection = at;
  UpdateText();
  return at != -1;
}

wxString CNComboPopup::GetStringSelection() const { return GetString(m_nSelection); }

void CNComboPopup::SetSelection(int index) {
  m_nSelection = m_nLastSelection = index;
  UpdateText();
}

wxString CNComboPopup::GetString(int index) const {
  return index >= 0 && index < GetCount() ? m_items[index].m_strText : wxString();
}

int CNComboPopup::FindString(const wxString& text) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[i].m_strText == text) return i;
  return -1;
}

void CNComboPopup::SetString(int index, const wxString& text, bool updateWidth) {
  if (index >= 0 && index < GetCount())
    SetItemText(index, text, updateWidth);
  else
    Append(text, true);
}

void CNComboPopup::SetItemText(int index, const wxString& text, bool updateWidth) {
  if (index < 0 || index >= GetCount()) return;
  m_items[index].m_strText = text;
  if (updateWidth) UpdateMaxWidth(text);
}

wxSize CNComboPopup::UpdateMaxWidth(const wxString& text) {
  const wxSize size = GetTextExtentForWindow(this, text);
  m_nMaxTextWidth = std::max(m_nMaxTextWidth, size.x);
  return size;
}

void CNComboPopup::Clear() {
  m_items.clear();
  m_nSelection = m_nLastSelection = -1;
  m_nMaxTextWidth = 0;
}

void CNComboPopup::UpdateText() {
  m_pTextArrow->SetLabel(FitTextToComboFace(m_pTextArrow, GetStringSelection()));
}

void CNComboPopup::SetMinTextWidth(int width) {
  if (width == m_nMaxTextWidth) return;
  if (width > m_nMaxTextWidth) m_nMaxTextWidth = width;
  if (m_pTextArrow && GetSizer()) {
    GetSizer()->SetItemMinSize(m_pTextArrow, width, m_pTextArrow->GetSize().y);
    GetSizer()->Fit(this);
    RefreshParentLayout(this);
  }
}

void CNComboPopup::EnableItems(bool enable) {
  m_pTextArrow->Enable(enable);
  Enable(enable);
}

std::vector<std::pair<wxPoint, wxPoint>> ArrowLines(int direction, const wxSize& size, int n, const wxPoint& origin,
                                                    bool hasStem, const wxSize& stem) {
  std::vector<std::pair<wxPoint, wxPoint>> lines;
  if (direction == kArrowNone) return lines;
  const int W = size.x, H = size.y, ex = stem.x, ey = stem.y;
  if (ex != 0 || ey != 0) hasStem = true;
  auto line = [&](int x1, int y1, int x2, int y2) {
    lines.emplace_back(wxPoint(x1, y1) + origin, wxPoint(x2, y2) + origin);
  };
  if (direction == kArrowLeft || direction == kArrowRight) {
    const int cy = std::max(H / 2 - 1, 0);
    int x, step;
    if (direction == kArrowLeft) {
      x = std::max((W - n) / 2 - 1, 0);
      step = 1;
    } else {
      x = std::max(W - (W - n) / 2 + ex - 1, 0);
      step = -1;
    }
    for (int i = 0; i < n; ++i, x += step) line(x, cy + i + 1, x, cy - i - 1);
    if (hasStem) {
      int length = ex, from = -((ey / 2) / 2), to = ey / 2 - 1;
      if (ex == 0 && ey == 0) {
        length = W - n;
        from = -1;
        to = 2;
      }
      for (int i = from; i <= to; ++i) line(x, cy + i, x + length * step, cy + i);
    }
    return lines;
  }
  const int cx = std::max(W / 2 - 1, 0);
  int y, step;
  if (direction == kArrowDown) {
    y = std::max(H - 1 + ey - (H - n) / 2, 0);
    step = -1;
  } else {
    y = std::max((H - n) / 2 - 1, 0);
    step = 1;
  }
  for (int i = 0; i < n; ++i, y += step) line(cx + i + 1, y, cx - i - 1, y);
  if (hasStem) {
    int length = ey, from = -((ex / 2) / 2), to = ex / 2 - 1;
    if (ex == 0 && ey == 0) {
      length = H - n;
      from = -1;
      to = 2;
    }
    for (int i = from; i <= to; ++i) line(cx + i, y, cx + i, y + length * step);
  }
  return lines;
}

void DrawArrow(wxDC& dc, int direction, const wxSize& size, int arrowSize, const wxPoint& origin, bool hasStem,
               const wxSize& stem) {
  for (const auto& l : ArrowLines(direction, size, arrowSize, origin, hasStem, stem))
    dc.DrawLine(l.first, l.second);
}

namespace {

// The arrows drawn so far, for the process: every arrow button of a page asks
// for the same few. They go when the toolkit shuts down.
class DrawnArrows : public wxModule {
 public:
  bool OnInit() override { return true; }
  void OnExit() override { Kept().clear(); }
  static std::map<wxString, wxBitmap>& Kept() {
    static std::map<wxString, wxBitmap> kept;
    return kept;
  }
  wxDECLARE_DYNAMIC_CLASS(DrawnArrows);
};

wxIMPLEMENT_DYNAMIC_CLASS(DrawnArrows, wxModule);

}  // namespace

CNArrowBitmap::CNArrowBitmap(int direction, bool enabled, const wxSize& size, int arrowSize, const wxColour& colour,
                             const wxColour& background, const wxSize& stem) {
  const wxString key = wxString::Format("%d %d %d %d %d %08x %08x %d %d", direction, enabled ? 1 : 0, size.x, size.y,
                                        arrowSize, colour.IsOk() ? colour.GetRGBA() : 0u,
                                        background.IsOk() ? background.GetRGBA() : 0u, stem.x, stem.y);
  auto& kept = DrawnArrows::Kept();
  auto found = kept.find(key);
  if (found != kept.end()) {
    m_bitmap = found->second;
    return;
  }
  Draw(direction, enabled, size, arrowSize, colour, background, stem);
  if (kept.size() >= 256) kept.clear();
  kept.emplace(key, m_bitmap);
}

void CNArrowBitmap::Draw(int direction, bool enabled, const wxSize& size, int arrowSize, const wxColour& colour,
                         const wxColour& background, const wxSize& stem) {
  int width = size.x, height = size.y;
  if (direction == kArrowLeft || direction == kArrowRight) width += stem.x;
  if (direction == kArrowUp || direction == kArrowDown) height += stem.y;
  m_bitmap.Create(std::max(width, 1), std::max(height, 1));
  wxMemoryDC dc(m_bitmap);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  dc.SetPen(wxPen(enabled ? colour : wxTheColourDatabase->Find("GREY"), 1));
  DrawArrow(dc, direction, size, arrowSize, wxPoint(0, 0), stem.x != 0 || stem.y != 0, stem);
  dc.SelectObject(wxNullBitmap);
}

CNArrowBitmap::~CNArrowBitmap() = default;
