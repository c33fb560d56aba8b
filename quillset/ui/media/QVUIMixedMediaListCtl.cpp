#include "quillset/ui/media/QVUIMixedMediaListCtl.h"

#include <algorithm>

#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/media/MediaRules.h"

// ---- the control ---------------------------------------------------------------------

QVUIMixedMediaListCtl::QVUIMixedMediaListCtl(int instance, wxWindow* parent, int id, const wxArrayString& headers,
                                             const std::vector<int>& widths, int width, long style) {
  CreatePlain(instance, parent, id, wxString());
  SetKeyAndId(wxString(), id);
  SetItemCount(1);
  m_list = new QVMMListCtrl(this, id, wxDefaultPosition, wxSize(width, FromDIP(160)), style);
  m_list->InsertColumns(headers, widths, 80);
  SetInner(m_list);
  m_mainSizer->Add(m_list, 1, wxEXPAND | wxRIGHT, FromDIP(6));
  SetMinSize(wxSize(FromDIP(668) - wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this), FromDIP(160)));
  SetColumnWidths(widths);
}

void QVUIMixedMediaListCtl::InsertRow(const wxArrayString& texts, long row) {
  if (texts.empty()) return;
  const long at = row < 0 || row > m_list->GetItemCount() ? m_list->GetItemCount() : row;
  const long made = m_list->InsertItem(at, texts[0]);
  if (made < 0) return;
  for (std::size_t c = 1; c < texts.size() && int(c) < m_list->GetColumnCount(); ++c)
    m_list->SetItem(made, int(c), texts[c]);
}

void QVUIMixedMediaListCtl::ReplaceRow(long row, const wxArrayString& texts) {
  if (row < 0 || row >= m_list->GetItemCount()) return;
  const bool selected = m_list->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
  m_list->DeleteItem(row);
  InsertRow(texts, row);
  m_list->SetItemState(row, selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

void QVUIMixedMediaListCtl::GetSelectedRows(std::vector<int>& rows) const {
  for (long i = 0; i < m_list->GetItemCount(); ++i)
    if (m_list->GetItemState(i, wxLIST_STATE_SELECTED)) rows.push_back(int(i));
}

void QVUIMixedMediaListCtl::SelectRows(const std::vector<int>& rows) {
  for (long i = 0; i < m_list->GetItemCount(); ++i) {
    const bool on = std::find(rows.begin(), rows.end(), int(i)) != rows.end();
    m_list->SetItemState(i, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  }
}

void QVUIMixedMediaListCtl::GetColumnWidths(std::vector<int>& widths) const {
  for (int c = 0; c < m_list->GetColumnCount(); ++c) widths.push_back(m_list->GetColumnWidth(c));
}

void QVUIMixedMediaListCtl::SetColumnWidths(const std::vector<int>& widths) {
  for (std::size_t c = 0; c < widths.size() && int(c) < m_list->GetColumnCount(); ++c)
    if (widths[c] > 0) m_list->SetColumnWidth(int(c), widths[c]);
}

void QVUIMixedMediaListCtl::BuildDescription(String& out, int32_t kind, const String& rangeText) const {
  QVUISession* s = GetSession();
  const bool sheets = s && s->GetUIManager() && s->GetUIManager()->m_bJobsImposed;
  out = qvmedia::BuildEntryDescription(kind, rangeText, sheets);
}

// ---- the scroll strip ----------------------------------------------------------------

UIScroll::UIScroll(wxWindow* parent, const wxPoint& pos, const wxSize& size, int orientation)
    : m_orientation(orientation == wxVERTICAL ? wxVERTICAL : wxHORIZONTAL) {
  const bool vertical = m_orientation == wxVERTICAL;
  const wxSize strip = vertical ? wxSize(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, parent) + 2, size.y)
                                : wxSize(size.x, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, parent) + 3);
  Create(parent, wxString(), pos, strip, vertical ? wxVSCROLL : wxHSCROLL);
  m_visibleLength = vertical ? size.y : size.x;
  SetScrollRate(vertical ? 0 : 10, vertical ? 10 : 0);
  // The strip is nothing but its bar: shown always, never as an overlay.
  ShowScrollbars(vertical ? wxSHOW_SB_NEVER : wxSHOW_SB_ALWAYS, vertical ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER);
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_SCROLLWIN_TOP, &UIScroll::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &UIScroll::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &UIScroll::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &UIScroll::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &UIScroll::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &UIScroll::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &UIScroll::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &UIScroll::OnScroll, this);
}

void UIScroll::SetScrollLength(int length) {
  // The strip keeps its size; only what it scrolls over changes.
  wxSizer* sizer = GetSizer();
  if (sizer->GetItemCount() > 0) sizer->Remove(int(sizer->GetItemCount()) - 1);
  if (m_orientation == wxVERTICAL)
    sizer->Add(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), length);
  else
    sizer->Add(length, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
  FitInside();
}

void UIScroll::SetVisibleLength(int length) {
  m_visibleLength = length;
  if (m_orientation == wxVERTICAL)
    SetSize(wxSize(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), length));
  else
    SetSize(wxSize(length, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) + 3));
}

void UIScroll::OnScroll(wxScrollWinEvent& event) {
  if (m_scrollItself) HandleOnScroll(event);
  if (m_target) {
    wxScrollWinEvent copy(event);
    copy.SetEventObject(this);
    m_target->GetEventHandler()->ProcessEvent(copy);
  }
}
