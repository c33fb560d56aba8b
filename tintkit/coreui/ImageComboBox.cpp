#include "tintkit/coreui/ImageComboBox.h"

#include <wx/image.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/ReaderName.h"
#include "tintkit/coreui/ColorSetupControls.h"
#include "tintkit/coreui/FlowInterlocks.h"
#include "tintkit/coreui/FlowPictures.h"

GKTImageComboBox::GKTImageComboBox(wxWindow* parent, wxWindowID id, const wxString& label,
                                   const wxArrayString& choices, int labelPosition, const wxPoint& pos,
                                   const wxSize& size)
    : m_labelPosition(labelPosition) {
  Create(parent, id, pos, wxSize(size.x, 23), wxBORDER_NONE, wxDefaultValidator, "control");
  m_label = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
  m_choice = new GKTBitmapChoiceWIN;
  m_choice->Create(this, id, wxDefaultPosition, wxSize(size.x, 23));
  // The box is 23 pixels high whatever the font asks of the choice.
  m_choice->SetSize(m_choice->GetSize().x, 23);
  m_choice->SetMinSize(wxSize(-1, 23));
  // An empty label takes no room.
  if (label.empty()) {
    m_label->Hide();
    m_label->SetSize(0, 0);
    m_label->SetMinSize(wxSize(0, 0));
  }
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_label, 1, wxEXPAND | wxALL, 0);
  sizer->Add(m_choice, 0, wxEXPAND | wxALL, 0);
  SetSizer(sizer);
  sizer->SetSizeHints(this);
  SetWindowStyleFlag(wxCLIP_CHILDREN | wxBORDER_NONE);
  SetBackgroundColour(parent->GetBackgroundColour());
  if (!label.empty()) qvui::SetReaderName(m_choice, label);
  Append(choices);
  FitToContents();
  Bind(wxEVT_SIZE, &GKTImageComboBox::OnSize, this);
  Bind(wxEVT_KEY_DOWN, &GKTImageComboBox::OnKey, this);
  Bind(wxEVT_KEY_UP, &GKTImageComboBox::OnKey, this);
}

wxBitmap GKTImageComboBox::ScaleItemBitmap(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return wxNullBitmap;
  wxImage image = bitmap.ConvertToImage();
  if (image.GetWidth() != 16 || image.GetHeight() != 16) image.Rescale(16, 16, wxIMAGE_QUALITY_NORMAL);
  return wxBitmap(image);
}

int GKTImageComboBox::Append(const wxString& text, const wxBitmap& bitmap) {
  if (text.empty()) return 0;
  return m_choice->AppendItem(text, ScaleItemBitmap(bitmap));
}

void GKTImageComboBox::Append(const wxArrayString& texts, const wxBitmap& bitmap) {
  for (const wxString& t : texts)
    if (!t.empty()) Append(t, bitmap);
  m_choice->Refresh();
}

void GKTImageComboBox::AppendSeparator() {
  m_choice->AppendSeparator();
  m_choice->Refresh();
}

void GKTImageComboBox::Clear() {
  m_choice->Clear();
  m_choice->Refresh();
}

wxArrayString GKTImageComboBox::GetStrings() const {
  wxArrayString out;
  for (int i = 0; i < GetCount(); ++i) out.push_back(GetString(i));
  return out;
}

int GKTImageComboBox::FindString(const wxString& text) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetString(i) == text) return i;
  return -1;
}

void GKTImageComboBox::SetSelection(int item) {
  m_choice->SetSelection(IsValidItem(item) ? m_choice->Entries().EntryOfItem(item) : -1);
  m_choice->Refresh();
}

bool GKTImageComboBox::SetStringSelection(const wxString& text) {
  int item = text.empty() ? -1 : FindString(text);
  SetSelection(item);
  return item >= 0;
}

void GKTImageComboBox::SetItemBitmap(int item, const wxBitmap& bitmap) {
  if (!IsValidItem(item)) return;
  m_choice->SetItemBitmap(m_choice->Entries().EntryOfItem(item), ScaleItemBitmap(bitmap));
  m_choice->Refresh();
}

wxBitmap GKTImageComboBox::GetItemBitmap(int item) const {
  return IsValidItem(item) ? m_choice->GetItemBitmap(m_choice->Entries().EntryOfItem(item)) : wxNullBitmap;
}

void GKTImageComboBox::SetItemEnabled(int item, bool enable) { m_choice->Entries().SetItemEnabled(item, enable); }

bool GKTImageComboBox::IsItemDisabled(int item) const {
  return IsValidItem(item) && !m_choice->Entries().IsItemEnabled(item);
}

bool GKTImageComboBox::Enable(bool enable) {
  if (!wxControl::Enable(enable)) {
    m_choice->Refresh();
    return false;
  }
  m_choice->Enable(enable);
  m_choice->Refresh();
  return true;
}

void GKTImageComboBox::FitToContents() {
  wxSize c = m_choice->GetSize(), l = m_label->IsShown() ? m_label->GetSize() : wxSize(0, 0);
  wxSize size = m_labelPosition == 1 ? wxSize(std::max(l.x, c.x), l.y + c.y) : wxSize(c.x + l.x + 10, std::max(l.y, c.y));
  SetSize(size);
}

void GKTImageComboBox::OnSize(wxSizeEvent&) {
  wxSize own = GetSize(), c = m_choice->GetSize();
  wxSize l = m_label->IsShown() ? m_label->GetSize() : wxSize(0, 0);
  int f = (own.y - l.y - c.y - 4) / 2;
  if (m_labelPosition == 1) {
    m_label->Move(0, f - 1);
    m_choice->Move(0, f + c.y - 6);
    return;
  }
  m_label->Move(0, f + 10);
  m_choice->Move(l.x ? l.x + 2 : 0, 0);
  int width = own.x - (l.x ? l.x + 2 : 0);
  if (width > 0) m_choice->SetSize(width, c.y);
}

void GKTImageComboBox::OnKey(wxKeyEvent& event) {
  if (event.GetKeyCode() != WXK_TAB) return;
  if (event.GetEventType() != wxEVT_KEY_DOWN) return;
  wxWindow* focus = FindFocus();
  if (focus != m_choice) {
    m_choice->SetFocus();
    return;
  }
  Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
}

AEImageComboBox::AEImageComboBox(wxWindow* parent, wxWindowID id, const wxSize& size)
    : GKTImageComboBox(parent, id, wxString(), wxArrayString(), 0, wxDefaultPosition, size) {
  // The pointer over the box is over its choice.
  for (wxWindow* w : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(Choice())}) {
    w->Bind(wxEVT_LEAVE_WINDOW, &AEImageComboBox::OnLeave, this);
    for (auto type : {wxEVT_ENTER_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
                      wxEVT_MIDDLE_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
      w->Bind(type, &AEImageComboBox::OnHover, this);
  }
}

void AEImageComboBox::OnHover(wxMouseEvent& event) {
  SendOptionHover(this, GetId());
  event.Skip();
}

void AEImageComboBox::OnLeave(wxMouseEvent& event) {
  SendOptionHover(this, -1);
  // The choice's own button look still follows the pointer.
  if (event.GetEventObject() == Choice()) event.Skip();
}

void AEImageComboBox::OnKey(wxKeyEvent& event) {
  GKTImageComboBox::OnKey(event);
  if (event.GetEventType() != wxEVT_KEY_DOWN) return;
  int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(this);
    if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(ok);
  }
}

void AEImageComboBox::SetDefaultItem(const wxString& text) {
  if (!m_defaultItem.empty()) {
    int old = FindString(m_defaultItem);
    if (old >= 0) SetItemBitmap(old, wxNullBitmap);
  }
  int at = FindString(text);
  if (at >= 0) SetItemBitmap(at, FlowBitmap(kPicMarkDefault));
  m_defaultItem = text;
}

void AEImageComboBox::UpdateItemMarks(const std::vector<bool>& marks) {
  int def = m_defaultItem.empty() ? -1 : FindString(m_defaultItem);
  int link = m_linkItem.empty() ? -1 : FindString(m_linkItem);
  for (int d = 0; d < int(marks.size()); ++d) {
    bool m = marks[d];
    FlowPicture pic;
    bool none = false;
    if (d == link && d == def)
      pic = m ? kPicMarkWarning : kPicMarkLinkDefault;
    else if (d == link)
      pic = m ? kPicMarkWarning : kPicMarkLink;
    else if (d == def)
      pic = m ? kPicMarkDefaultWarning : kPicMarkDefault;
    else {
      pic = kPicMarkWarning;
      none = !m;
    }
    SetItemBitmap(d, none ? wxNullBitmap : FlowBitmap(pic));
  }
}

void ShowFlowList(AEImageComboBox* box, const FlowList& list, const EntryFill& fill, bool enabled) {
  if (box->GetStrings() != list.items) {
    ComboEntries entries;
    if (fill)
      fill(entries, list.items);
    else
      FillPlainEntries(entries, list.items);
    box->Clear();
    for (int e = 0; e < entries.EntryCount(); ++e) {
      if (entries.IsSeparator(e))
        box->AppendSeparator();
      else
        box->Append(entries.EntryText(e));
    }
  }
  for (int i = 0; i < box->GetCount(); ++i)
    box->SetItemEnabled(i, i >= int(list.available.size()) || list.available[i]);
  box->SetSelection(list.selection);
  box->Enable(enabled && list.enabled && !list.items.empty());
  box->SetDefaultItem(list.defaultItem);
}

void ShowLinkAndDefaultMarks(AEImageComboBox* box, const wxString& defaultItem, const wxString& linkItem) {
  for (int i = 0; i < box->GetCount(); ++i) box->SetItemBitmap(i, wxNullBitmap);
  box->SetLinkItem(wxString());
  box->SetDefaultItem(defaultItem);
  int link = linkItem.empty() ? -1 : box->FindString(linkItem);
  if (link < 0) return;
  box->SetItemBitmap(link, FlowBitmap(linkItem == defaultItem ? kPicMarkLinkDefault : kPicMarkLink));
  box->SetLinkItem(linkItem);
}
