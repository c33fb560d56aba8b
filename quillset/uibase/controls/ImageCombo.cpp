#include "quillset/uibase/controls/ImageCombo.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

int ImageComboEdgeX(const wxWindow* window) {
  const int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X, window);
  return edge > 0 ? edge : 2;
}

int ImageComboScrollBarWidth(const wxWindow* window) {
  const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
  return width > 0 ? width : 16;
}

// The first valid picture's width + 2; 0 without pictures.
int ImageComboFirstImageWidth(const CNVListBox& list) {
  for (const wxBitmap& image : list.m_images)
    if (image.IsOk()) return image.GetWidth() + 2;
  return 0;
}

}  // namespace

wxBEGIN_EVENT_TABLE(CNComboBoxImage, CNComboBoxBase)
  wx__DECLARE_EVT1(EVT_CNTEXTARROW_TOGGLED, wxID_ANY, wxCommandEventHandler(CNComboBoxImage::OnArrowOpen))
  wx__DECLARE_EVT1(EVT_CNPOPUP_CLOSED, wxID_ANY, wxCommandEventHandler(CNComboBoxImage::OnPopupClosed))
  EVT_TEXT(wxID_ANY, CNComboBoxImage::OnFaceText)
  EVT_SET_FOCUS(CNComboBoxImage::OnSetFocus)
  EVT_KEY_DOWN(CNComboBoxImage::OnKeyDown)
wxEND_EVENT_TABLE()

CNComboBoxImage::CNComboBoxImage(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  Create(parent, id, pos, size);
  m_pFace = new CNTextArrow(this, wxID_ANY, wxDefaultPosition, size, style | kTextArrowDropDownStyle);
  qvui::SetReaderRole(m_pFace, qvui::ReaderRole::ComboBox);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pFace, 0, 0, 0);
  SetSizer(sizer);
}

CNComboBoxImage::~CNComboBoxImage() {
  if (m_pPopupHandler) {
    PopEventHandler(true);
    m_pPopupHandler = nullptr;
  }
  if (m_pPopup) m_pPopup->Disown();
  delete m_pPopup;
  m_pPopup = nullptr;
}

void CNComboBoxImage::SetStringAndFit(int index, const wxString& text, bool updateWidth) {
  const int before = m_nMaxTextWidth;
  SetString(index, text, updateWidth);
  if (m_nMaxTextWidth > before) SetMinTextWidth(m_pFace->GetSize().x + m_nMaxTextWidth - before);
}

bool CNComboBoxImage::IsDropped() const { return m_pPopup && m_pPopup->IsShown(); }

void CNComboBoxImage::SendTextEvent() {
  if (!GetParent()) return;
  wxCommandEvent event(wxEVT_TEXT, GetId());
  event.SetEventObject(this);
  event.SetString(GetStringSelection());
  GetParent()->GetEventHandler()->AddPendingEvent(event);
}

wxRect CNComboBoxImage::AutlButtonRect() const {
  wxRect r = m_pFace->GetArrowRect();
  r.SetPosition(ScreenToClient(m_pFace->ClientToScreen(r.GetPosition())));
  return r;
}

wxWindow* CNComboBoxImage::AutlListWindow() const { return m_pPopup ? m_pPopup->GetList() : nullptr; }

void CNComboBoxImage::OnArrowOpen(wxCommandEvent& event) {
  if (IsDropped()) return;
  if (GetParent()) {
    wxCommandEvent dropDown(EVT_CNCOMBO_DROPDOWN, event.GetId());
    dropDown.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(dropDown);
  }
  QueryItemAvailability();
  OpenPopup(event);
}

void CNComboBoxImage::OpenPopup(wxCommandEvent& event) {
  m_pPopup = new ImageListBoxPopup(this);
  // The owner adds the pictures for this drop-down while it hears of it.
  event.Skip();
  event.SetId(0);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);

  int height = GetComboItemHeight(this) * GetCount();
  const int full = height;
  wxPoint at = m_pFace->ClientToScreen(wxPoint(0, 0));
  const wxSize face = m_pFace->GetSize();
  at.y = PlacePopupY(at.x, at.y, face.y, height);
  int least = 2 * ImageComboEdgeX(this) + 4 + m_nMaxTextWidth;
  if (height < full || m_pPopup->HasImages()) least += ImageComboScrollBarWidth(this);
  const int width = std::max(face.x, least);
  at.x = ClampPopupX(at.x, width) - 2;

  m_pPopupHandler = new CNPopupWindowEvtHandler(*m_pPopup->GetList());
  PushEventHandler(m_pPopupHandler);
  m_pFace->SetOpenFlag(true);

  const int image = ImageComboFirstImageWidth(*m_pPopup->GetList());
  m_pPopup->GetList()->SetSize(width + image - 1, height + 1);
  m_pPopup->SetSize(at.x, at.y - 2, width + image, height + 2);
  m_nSelectionAtOpen = m_nSelection;
  m_pPopup->FillList(m_nSelection);
  // The open list takes the keyboard: a reader hears it and its rows.
  m_pPopup->Popup(m_pPopup->GetList());
}

void CNComboBoxImage::OnPopupHidden() {
  m_pFace->SetOpenFlag(false);
  if (m_pPopupHandler) {
    PopEventHandler(false);
    delete m_pPopupHandler;
    m_pPopupHandler = nullptr;
  }
  m_pFace->ReleaseArrow();
  if (IsPointerInside(m_pFace)) m_pFace->SetHover();
}

void CNComboBoxImage::CommitSelection(bool cancel) {
  TakeListChoice(m_pPopup ? m_pPopup->GetList()->GetSelection() : m_nLastSelection, cancel);
}

void CNComboBoxImage::OnPopupClosed(wxCommandEvent& event) {
  event.Skip();
  if (!m_pPopup) return;
  m_pPopup->Destroy();
  m_pPopup = nullptr;
  // A cancelled choice stays unreported, and so does a later change from code.
  if (m_bSuppressReport) return;
  UpdateText();
  if (!m_bSuppressReport && m_nSelection != m_nSelectionAtOpen) SendTextEvent();
  m_bSuppressReport = true;
}

void CNComboBoxImage::OnFaceText(wxCommandEvent& event) { ForwardFaceText(event); }

void CNComboBoxImage::OnSetFocus(wxFocusEvent& event) {
  if (m_pPopup)
    m_pPopup->GetList()->SetFocus();
  else
    event.Skip();
}

void CNComboBoxImage::OnKeyDown(wxKeyEvent& event) {
  if (IsDropped())
    m_pPopup->GetEventHandler()->ProcessEvent(event);
  else
    event.Skip();
}

void CNComboBoxImage::UpdateTextColour() {
  if (m_nSelection < 0 || m_nSelection >= GetCount()) return;
  m_pFace->SetForegroundColour(m_items[m_nSelection].m_bEnabled ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)
                                                                : m_colDisabledText);
  Refresh();
}

void CNComboBoxImage::UpdateText() {
  UpdateTextColour();
  m_pFace->SetLabel(FitTextToComboFace(m_pFace, GetStringSelection()));
}

void CNComboBoxImage::SetToolTipText(const wxString& text) { m_pFace->SetToolTip(text); }

void CNComboBoxImage::SetMinTextWidth(int width) {
  if (width <= m_nMaxTextWidth) return;
  m_nMaxTextWidth = width;
  m_pFace->SetSizeHints(width, -1);
  RefreshParentLayout(this);
}

void CNComboBoxImage::SetItemBitmap(int, const wxBitmap& bitmap) {
  if (m_pPopup) m_pPopup->AddImage(bitmap);
}

wxBEGIN_EVENT_TABLE(ImageListBoxPopup, wxPopupTransientWindow)
  EVT_KEY_DOWN(ImageListBoxPopup::OnKeyDown)
  wx__DECLARE_EVT1(EVT_CNPOPUP_CLOSED, wxID_ANY, wxCommandEventHandler(ImageListBoxPopup::OnListClosed))
wxEND_EVENT_TABLE()

ImageListBoxPopup::ImageListBoxPopup(wxWindow* parent)
    : wxPopupTransientWindow(parent, wxBORDER_SIMPLE), m_pCombo(dynamic_cast<CNComboBoxImage*>(parent)) {
  m_pList = new CNVListBox(this, wxID_ANY);
  if (m_pCombo) m_pList->m_colDisabled = m_pCombo->GetDisabledTextColour();
  // A reader hears the open list by the drop-down's name.
  if (m_pCombo) qvui::SetReaderName(m_pList, qvui::GetReaderName(m_pCombo->GetFace()));
  m_pList->SetSelectionBackground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  // The shown list takes the keyboard focus: its keys are the drop-down's.
  m_pList->Bind(wxEVT_KEY_DOWN, &ImageListBoxPopup::OnKeyDown, this);
}

ImageListBoxPopup::~ImageListBoxPopup() = default;

void ImageListBoxPopup::FillList(int selection) {
  if (!m_pCombo) return;
  m_pList->SetItems(m_pCombo->GetItems(), selection);
  wxString current = m_pCombo->GetString(m_pCombo->GetAuxIndex());
  EscapeMnemonics(current);
  m_pList->m_strCurrent = current;
}

void ImageListBoxPopup::SelectRow(int index) {
  const int count = int(m_pList->GetItemCount());
  if (count == 0) return;
  m_pList->SetSelection(std::max(0, std::min(index, count - 1)));
}

void ImageListBoxPopup::MoveSelection(bool up) { SelectRow(m_pList->GetSelection() + (up ? -1 : 1)); }

void ImageListBoxPopup::SetPopupSize(int x, int y, int width, int height) {
  m_pList->SetSize(width - 1, height + 1);
  SetSize(x, y - 2, width, height + 2);
}

void ImageListBoxPopup::CloseWith(bool cancel) {
  if (m_closed || !m_pCombo) return;
  m_closed = true;
  // The open list has the keyboard; it goes back to the face it came from.
  wxWindow* focus = wxWindow::FindFocus();
  const bool keyboardHere = focus == m_pList || focus == this;
  m_pCombo->CommitSelection(cancel);
  Dismiss();
  wxWindow* face = m_pCombo->GetFace();
  if (keyboardHere && face && face->IsShownOnScreen() && face->IsEnabled()) face->SetFocus();
  m_pCombo->OnPopupHidden();
  PostPopupClosed(m_pCombo, ID_DIALOG_OK);
}

bool ImageListBoxPopup::ProcessLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (m_pList->GetRect().Contains(event.GetPosition())) return true;
  CloseWith(true);
  return true;
}

void ImageListBoxPopup::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  switch (key) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ALT: CloseWith(false); return;
    case WXK_ESCAPE: CloseWith(true); return;
    case WXK_END:
    case WXK_NUMPAD_END: SelectRow(int(m_pList->GetItemCount()) - 1); return;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: SelectRow(0); return;
    case WXK_UP:
    case WXK_NUMPAD_UP: MoveSelection(true); return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: MoveSelection(false); return;
    default: {
      if (!m_pCombo) return;
      const int found = m_pCombo->FindNextByInitial(wxUniChar(wxTolower(key)), m_pList->GetSelection());
      if (found != -1) m_pList->SetSelection(found);
    }
  }
}
