/*
 * Keeps one list row's values in step with its child controls, answers list-style queries about it
 * by column number, and tells the owning window of edits. Values enter through SetRowValues and
 * leave through GetRowValues or GetItem. The owner is the grandparent window, looked up anew for
 * each paint, click or change. LayoutColumns has to run after construction, because the
 * constructor gives the controls no positions. The flag m_bFilling tells values set by program
 * from edits by the user.
 */
#include "quillset/uibase/controls/TabText.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uibase/controls/KeptSize.h"

wxBEGIN_EVENT_TABLE(UITabText, wxPanel)
  EVT_PAINT(UITabText::OnPaint)
  EVT_LEFT_DOWN(UITabText::OnLeftDown)
  EVT_LEFT_DCLICK(UITabText::OnLeftDClick)
  EVT_TEXT(wxID_ANY, UITabText::OnValueChanged)
  EVT_CHECKBOX(wxID_ANY, UITabText::OnValueChanged)
wxEND_EVENT_TABLE()

UITabText::UITabText(wxWindow* parent) {
  // The wxAutoBufferedPaintDC in OnPaint requires this style, which also leaves filling the
  // background to OnPaint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  m_iCharHeight = GetCharHeightForWindow(this);
  m_pPageCtrl = new CNTextCtrl(this, wxID_ANY);
  m_pPageCtrl->SetCharFilter(wxArrayString());
  m_pCheckBefore = MakeKept<wxCheckBox>(this, wxID_ANY, Translate("Before"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "check");
  m_pTabTextCtrl = MakeKept<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 5 * m_iCharHeight),
                                  wxTE_MULTILINE, wxDefaultValidator, "text");
  // The toolkit has no length limit for multi-line fields here: the key
  // handler below and the change handler keep it.
  m_pTabTextCtrl->SetToolTip(CNTextCtrl::MaxLengthToolTip(kMaxTabText, 0));
  // Key events do not climb to the parent as command events do, so the handler is bound on the
  // field itself.
  m_pTabTextCtrl->Bind(wxEVT_CHAR, &UITabText::OnTabTextChar, this);
}

UITabText::~UITabText() = default;

// Null when the row has no parent or no grandparent, so callers test the result before using it.
wxWindow* UITabText::Owner() const { return GetParent() ? GetParent()->GetParent() : nullptr; }

// Swallows a key, by returning without Skip, when it would insert past the limit. Selected text
// counts as gone because typing replaces it: 255 characters with 10 selected count as 245 and the
// key passes, with none selected it is dropped.
void UITabText::OnTabTextChar(wxKeyEvent& event) {
  const int k = event.GetKeyCode();
  // A character without a key code arrives as 0 with a Unicode value, hence the last test. Return
  // counts because it adds a line break.
  const bool inserts = (k >= WXK_SPACE && k != WXK_DELETE && k < WXK_START) || k == WXK_RETURN ||
                       (k == 0 && event.GetUnicodeKey() != WXK_NONE);
  long from = 0, to = 0;
  m_pTabTextCtrl->GetSelection(&from, &to);
  if (inserts && !event.HasModifiers() && m_pTabTextCtrl->GetValue().length() - (to - from) >= kMaxTabText) return;
  event.Skip();
}

// These widths do not follow GetItem's column numbers: the first holds both the page field and the
// box, the second the text field, and the third only widens the row. At one pixel per DIP, widths
// 100, 200 and 50 give a page field of min(94, 60) = 60, a text field of 176 starting at x = 100,
// and a row of 350.
void UITabText::LayoutColumns(const std::vector<int>& widths) {
  if (widths.size() < 3) return;
  const int w0 = widths[0], w1 = widths[1], w2 = widths[2];
  const int pageHeight = m_pPageCtrl->GetBestSize().y;
  const int gap = FromDIP(4), inset = FromDIP(6);
  m_pPageCtrl->SetSize(gap, 1, std::min(w0 - inset, FromDIP(60)), pageHeight);
  m_pCheckBefore->SetSize(gap, pageHeight + gap, w0 - inset, m_pCheckBefore->GetBestSize().y);
  m_pTabTextCtrl->SetSize(w0, 1, w1 - FromDIP(24), 5 * m_iCharHeight);
  SetSize(w0 + w1 + w2, 5 * m_iCharHeight + FromDIP(24));
  Refresh();
}

void UITabText::SetRowValues(int row, const wxString& page, bool before, const wxString& tabText,
                             const wxString& extra1, const wxString& extra2, int extraNumber1, int extraNumber2,
                             int extraNumber3) {
  m_iRow = row;
  // Stays set until the last control is filled, so that change events sent by these calls do not
  // make OnValueChanged send the owner a command.
  m_bFilling = true;
  m_pPageCtrl->SetValue(page);
  m_pCheckBefore->SetValue(before);
  m_pTabTextCtrl->SetValue(tabText.Left(kMaxTabText));
  if (m_bHasExtra) SetExtraTexts(extra1, extra2, extraNumber1, extraNumber2, extraNumber3);
  m_bFilling = false;
}

// With m_bHasExtra false the five extra outputs are left as passed in, so the caller gives them
// values first.
void UITabText::GetRowValues(int& row, wxString& page, bool& before, wxString& tabText, wxString& extra1,
                             wxString& extra2, int& extraNumber1, int& extraNumber2, int& extraNumber3) const {
  row = m_iRow;
  page = m_pPageCtrl->GetValue();
  before = m_pCheckBefore->GetValue();
  tabText = m_pTabTextCtrl->GetValue();
  if (m_bHasExtra) GetExtraTexts(extra1, extra2, extraNumber1, extraNumber2, extraNumber3);
}

void UITabText::GetPageAndBefore(wxString& page, bool& before) const {
  page = m_pPageCtrl->GetValue();
  before = m_pCheckBefore->GetValue();
}

void UITabText::SetExtraTexts(const wxString& extra1, const wxString& extra2, int extraNumber1, int extraNumber2,
                              int extraNumber3) {
  m_strExtra1 = extra1;
  m_strExtra2 = extra2;
  m_iExtra1 = extraNumber1;
  m_iExtra2 = extraNumber2;
  m_iExtra3 = extraNumber3;
  MeasureExtraTexts();
}

void UITabText::GetExtraTexts(wxString& extra1, wxString& extra2, int& extraNumber1, int& extraNumber2,
                              int& extraNumber3) const {
  extra1 = m_strExtra1;
  extra2 = m_strExtra2;
  extraNumber1 = m_iExtra1;
  extraNumber2 = m_iExtra2;
  extraNumber3 = m_iExtra3;
}

void UITabText::MeasureExtraTexts() {
  WindowTextMeasurer measurer(this);
  m_iExtraWidth = std::max(measurer.TextWidth(m_strExtra1), measurer.TextWidth(m_strExtra2));
}

bool UITabText::GetColumnTitle(int column, wxListItem& item) const {
  static const char* const kTitles[] = {"Page", "Before", "Tab Text"};
  if (column < 0 || column > 2) return false;
  item.SetText(kTitles[column]);
  return true;
}

// The caller sets column and mask first. The setters of wxListItem add their own bits to the mask,
// so an item used again needs its mask set anew: after a handle query the data bit is on, and a
// second query would skip the handle.
bool UITabText::GetItem(wxListItem& item) const {
  const int column = item.GetColumn();
  if (column < 0 || column > 4) return false;
  const long mask = item.GetMask();
  wxWindow* control = column == 0 ? static_cast<wxWindow*>(m_pPageCtrl)
                      : column == 1 ? static_cast<wxWindow*>(m_pCheckBefore)
                      : column == 2 ? static_cast<wxWindow*>(m_pTabTextCtrl)
                                    : nullptr;
  if (mask & wxLIST_MASK_TEXT) {
    switch (column) {
      case 0: item.SetText(m_pPageCtrl->GetValue()); break;
      case 1: item.SetText(m_pCheckBefore->GetValue() ? "before" : "after"); break;
      case 2: item.SetText(m_pTabTextCtrl->GetValue()); break;
      case 3: item.SetText(m_strExtra1); break;
      default: item.SetText(m_strExtra2); break;
    }
  }
  if (column == 1 && (mask & wxLIST_MASK_STATE) && m_pCheckBefore->GetValue())
    item.SetState(item.GetState() | kBeforeState);
  // The window of the column's control, as an in-process identity.
  if (control && (mask & kHandleMask) && !(mask & wxLIST_MASK_DATA))
    item.SetData(reinterpret_cast<wxUIntPtr>(control));
  return true;
}

// Gives screen coordinates. Columns without a control return false and leave rect untouched.
bool UITabText::GetItemRect(int column, wxRect& rect) const {
  wxWindow* control = column == 0 ? static_cast<wxWindow*>(m_pPageCtrl)
                      : column == 1 ? static_cast<wxWindow*>(m_pCheckBefore)
                      : column == 2 ? static_cast<wxWindow*>(m_pTabTextCtrl)
                                    : nullptr;
  if (!control) return false;
  rect = wxRect(control->ClientToScreen(wxPoint(0, 0)), control->GetSize());
  return true;
}

void UITabText::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  wxWindow* owner = Owner();
  if (!owner) return;
  dc.SetBrush(wxBrush(GetBackgroundColour()));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(wxPoint(0, 0), GetSize());
  if (auto* list = dynamic_cast<UIContainer_X*>(owner)) list->DrawRow(dc, this);
}

// The event is passed on unchanged: its position stays relative to this row, and a double click
// reaches the owner as a double click.
void UITabText::OnLeftDown(wxMouseEvent& event) {
  if (wxWindow* owner = Owner())
    owner->GetEventHandler()->ProcessEvent(event);
  else
    event.Skip();
}

void UITabText::OnLeftDClick(wxMouseEvent& event) { OnLeftDown(event); }

void UITabText::OnValueChanged(wxCommandEvent& event) {
  // A change can reach past the length limit only by program or paste.
  if (event.GetEventObject() == m_pTabTextCtrl && m_pTabTextCtrl->GetValue().length() > kMaxTabText) {
    // ChangeValue sends no text event, whereas SetValue would enter this handler again.
    m_pTabTextCtrl->ChangeValue(m_pTabTextCtrl->GetValue().Left(kMaxTabText));
  }
  wxWindow* owner = Owner();
  const bool fromRowControl = event.GetEventObject() == m_pPageCtrl || event.GetEventObject() == m_pCheckBefore;
  // Edits of the tab text send no command, and neither does any change while the page is empty: a
  // page of 7 sends one, clearing it sends none.
  if (!m_bFilling && owner && fromRowControl && !m_pPageCtrl->GetValue().empty()) {
    wxCommandEvent command(wxEVT_MENU, ID_DIALOG_OK);
    command.SetEventObject(this);
    owner->GetEventHandler()->ProcessEvent(command);
  }
  event.Skip();
}
