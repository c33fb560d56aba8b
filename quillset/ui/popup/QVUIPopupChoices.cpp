// The popup's own choice lists: a title over a list of texts or pictures.
#include <algorithm>

#include <wx/dc.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/vlbox.h>

#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/uibase/controls/KeptSize.h"

// Shows either texts or pictures: pictures win when there are some, and measuring and drawing pick
// the kind by whether the index lies within m_bitmaps. A click or key ends the popup's modal loop,
// and GetChoice then reads the selection.
class QVDlgPopup::ChoiceList : public wxVListBox {
 public:
  ChoiceList(QVDlgPopup* popup, const wxArrayString& texts, const std::vector<wxBitmap>& bitmaps)
      : wxVListBox(popup, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "listBox"),
        m_popup(popup),
        m_texts(texts),
        m_bitmaps(bitmaps) {
    SetItemCount(m_bitmaps.empty() ? m_texts.size() : m_bitmaps.size());
    Bind(wxEVT_LEFT_UP, &ChoiceList::OnLeftUp, this);
    Bind(wxEVT_MOTION, &ChoiceList::OnMotion, this);
    Bind(wxEVT_KEY_DOWN, &ChoiceList::OnKey, this);
  }

  // The size that shows all items without scrolling, up to a height of 400 DIP. Five items of 22
  // pixels make 110, and 112 is returned; the width starts at 60 DIP, so short texts do not narrow
  // the list further.
  wxSize ContentSize() const {
    int width = FromDIP(60), height = 0;
    for (std::size_t n = 0; n < GetItemCount(); ++n) {
      height += ItemHeight(n);
      width = std::max(width, ItemWidth(n) + 8);
    }
    return wxSize(width, std::min(height, FromDIP(400)) + 2);
  }

  // Set by OnChoicesActivate the first time the popup becomes active; a deactivation before that
  // does not cancel it.
  bool activated = false;

 private:
  int ItemHeight(std::size_t n) const {
    // The 6 is 3 above and 3 below the item, matching the offset in OnDrawItem; change them
    // together.
    if (n < m_bitmaps.size()) return m_bitmaps[n].GetLogicalSize().y + 6;
    return GetCharHeight() + 6;
  }
  int ItemWidth(std::size_t n) const {
    if (n < m_bitmaps.size()) return m_bitmaps[n].GetLogicalSize().x + 8;
    return n < m_texts.size() ? GetTextExtent(m_texts[n]).x + 8 : 0;
  }
  wxCoord OnMeasureItem(size_t n) const override { return ItemHeight(n); }
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    const bool selected = IsSelected(n);
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXTEXT));
    if (n < m_bitmaps.size()) {
      const wxBitmap& b = m_bitmaps[n];
      if (b.IsOk()) dc.DrawBitmap(b, rect.x + (rect.width - b.GetLogicalSize().x) / 2, rect.y + 3, true);
    } else if (n < m_texts.size()) {
      dc.DrawText(m_texts[n], rect.x + 4, rect.y + 3);
    }
  }
  void OnMotion(wxMouseEvent& event) {
    const int item = VirtualHitTest(event.GetY());
    if (item != wxNOT_FOUND && item != GetSelection()) SetSelection(item);
  }
  void OnLeftUp(wxMouseEvent& event) {
    const int item = VirtualHitTest(event.GetY());
    if (item == wxNOT_FOUND) return;
    SetSelection(item);
    m_popup->EndModal(ID_DIALOG_OK);
  }
  void OnKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // With nothing selected these keys go on to Skip, so OK always comes with a choice.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_SPACE) && GetSelection() != wxNOT_FOUND) {
      m_popup->EndModal(ID_DIALOG_OK);
      return;
    }
    if (key == WXK_ESCAPE) {
      m_popup->EndModal(ID_DIALOG_CANCEL);
      return;
    }
    event.Skip();
  }

  QVDlgPopup* m_popup;
  wxArrayString m_texts;
  std::vector<wxBitmap> m_bitmaps;
};

void QVDlgPopup::BuildChoices(const wxString& title, const wxArrayString& texts, const std::vector<wxBitmap>& bitmaps) {
  // The dialog takes one content only: a second call changes nothing, nor does one made while
  // m_content is set.
  if (m_choices || m_content) return;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* label = MakeKept<wxStaticText>(this, wxID_ANY, title);
  wxFont bold = label->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  label->SetFont(bold);
  sizer->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(4));
  m_choices = new ChoiceList(this, texts, bitmaps);
  // The list does not take a size from its items by itself, so it is set before SetSizerAndFit
  // measures the dialog.
  m_choices->SetMinSize(m_choices->ContentSize());
  sizer->Add(m_choices, 1, wxEXPAND | wxALL, FromDIP(4));
  SetSizerAndFit(sizer);
}

void QVDlgPopup::SetTextChoices(int, const wxString& title, const wxArrayString& texts) {
  BuildChoices(title, texts, {});
}

void QVDlgPopup::SetBitmapChoices(int, const wxString& title, const std::vector<wxBitmap>& bitmaps) {
  BuildChoices(title, wxArrayString(), bitmaps);
}

void QVDlgPopup::SelectChoice(int index) {
  if (!m_choices) return;
  if (index >= 0 && std::size_t(index) < m_choices->GetItemCount())
    m_choices->SetSelection(index);
  else
    m_choices->SetSelection(wxNOT_FOUND);
}

// wxNOT_FOUND is -1 as well, so a missing list and an empty selection read alike.
int QVDlgPopup::GetChoice() const { return m_choices ? m_choices->GetSelection() : -1; }

wxWindow* QVDlgPopup::GetChoiceList() const { return m_choices; }

// Call after BuildChoices: the size fitted there is placed, and m_choices is used without a test.
// The cell's point comes in and the popup's own position goes out.
void QVDlgPopup::PlaceChoices(wxPoint& point, int anchorHeight) {
  const wxSize size = GetSize();
  int display = wxDisplay::GetFromPoint(point);
  if (display == wxNOT_FOUND) display = 0;
  const wxRect area = wxDisplay(unsigned(display)).GetClientArea();
  const qvui::PopupRect r =
      qvui::PlacePopup(point.x, point.y, size.x, size.y, anchorHeight, {area.x, area.y, area.width, area.height});
  point = wxPoint(r.x, r.y);
  SetSize(wxSize(r.width, r.height));
  Move(point);
  m_choices->SetFocus();
}

void QVDlgPopup::OnChoicesActivate(bool active) {
  // A click elsewhere, once the popup was active, closes it without a choice.
  if (active) {
    m_choices->activated = true;
    m_choices->SetFocus();
  } else if (m_choices->activated && IsModal()) {
    // EndModal is valid only while the modal loop runs, and a deactivation can also come outside
    // it.
    EndModal(ID_DIALOG_CANCEL);
  }
}
