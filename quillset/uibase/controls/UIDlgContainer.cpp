/*
 * Gives a dialog one content container and hands registration, lookup and attribute calls on to
 * it. Child events enter through the event table, pass a Forward function and reach the virtual
 * handler, so a derived dialog's override runs. Command and list events then go by id through
 * HandleDialogButton to the container's OnDialogButton. The container pointer may be null: calls
 * then do nothing or answer null, 0, -1 or false.
 */
#include "quillset/uibase/controls/UIDlgContainer.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/UIBase.h"
#include "quillset/uibase/controls/UIContainer.h"

// Command and list events climb from the children to the dialog, and wxID_ANY lets them in
// whatever their id. Paint and motion events do not climb, so those two entries concern the
// dialog's own surface.
wxBEGIN_EVENT_TABLE(UIDlgContainer, CUDialog)
  EVT_CHOICE(wxID_ANY, UIDlgContainer::ForwardCommand)
  EVT_BUTTON(wxID_ANY, UIDlgContainer::ForwardCommand)
  EVT_RADIOBUTTON(wxID_ANY, UIDlgContainer::ForwardCommand)
  EVT_CHECKBOX(wxID_ANY, UIDlgContainer::ForwardCommand)
  EVT_TEXT(wxID_ANY, UIDlgContainer::ForwardCommand)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, UIDlgContainer::ForwardList)
  EVT_PAINT(UIDlgContainer::ForwardPaint)
  EVT_MOTION(UIDlgContainer::ForwardMotion)
  wx__DECLARE_EVT1(EVT_UICONTAINER_1, wxID_ANY, wxCommandEventHandler(UIDlgContainer::ForwardCommand))
  wx__DECLARE_EVT1(EVT_UICONTAINER_2, wxID_ANY, wxCommandEventHandler(UIDlgContainer::ForwardCommand))
  wx__DECLARE_EVT1(EVT_UICONTAINER_3, wxID_ANY, wxCommandEventHandler(UIDlgContainer::ForwardCommand))
wxEND_EVENT_TABLE()

UIDlgContainer::UIDlgContainer(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size,
                               long style)
    : CUDialog(parent, wxID_ANY, title, pos, size, style, "dialog"), m_parentWindow(parent) {
  // As a child window of the dialog the container is deleted with it, which is why the destructor
  // has nothing to free.
  m_container = new UIContainer_X(this, wxString(), wxDefaultPosition, wxDefaultSize, 0);
  m_container->Hide();
}

UIDlgContainer::~UIDlgContainer() = default;

// Registrations live in the container and are not carried over, so set the container before adding
// controls. The old one is destroyed together with its child windows.
void UIDlgContainer::SetContainer(UIContainer_X* container) {
  if (m_container) m_container->Destroy();
  m_container = container;
}

void UIDlgContainer::AddControl(UIBase_X* control) {
  if (m_container) m_container->AddControl(control, true);
}

// Attributes are kept by id, so the key is first turned into the first id of the control found. An
// empty or unknown key changes nothing.
void UIDlgContainer::AddAttributeForKey(const wxString& key, int type, int value) {
  if (key.empty()) return;
  auto* control = dynamic_cast<UIBase_X*>(FindControlForKey(key, 0));
  if (control) AddAttributeForId(control->GetFirstId(), type, value);
}

void UIDlgContainer::AddAttributeForId(int id, int type, int value) {
  if (m_container) m_container->AddAttributeForId(id, type, value);
}

int UIDlgContainer::GetControlCount() const { return m_container ? int(m_container->GetControlCount()) : 0; }

int UIDlgContainer::GetControlId(int index) const {
  if (!m_container) return -1;
  UIBase_X* c = m_container->GetControl(std::size_t(index), false);
  return c ? c->GetFirstId() : -1;
}

// The range is checked before the cast, since -1 would become a huge std::size_t. Disabled
// controls are returned too.
wxWindow* UIDlgContainer::GetControl(int index) const {
  if (!m_container || index < 0 || index >= GetControlCount()) return nullptr;
  return m_container->GetControl(std::size_t(index), false);
}

// True means that the Escape key was processed by the focused window's parent; ids other than OK
// and Cancel send no key.
bool UIDlgContainer::ClosePopupsOnDialogButton(int id) {
  if (id == ID_DIALOG_OK || id == ID_DIALOG_CANCEL) return SendKeyToFocusWindow(WXK_ESCAPE);
  return false;
}

void UIDlgContainer::OnControlChanged(wxWindow* control, bool byUser) {
  if (m_container) m_container->OnControlChanged(control, byUser);
}

// The temporary control exists just to reach AddOkCancelButtons. The panels are used after it is
// destroyed, so they must not be its children; the dialog is passed in for them. A second call
// replaces the list in m_buttons.
void UIDlgContainer::CreateButtons(wxBoxSizer* sizer, int flags, int border) {
  auto* temporary = new UIBase_X;
  temporary->Create(this, wxString(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
  m_buttons = temporary->AddOkCancelButtons(this, sizer, flags, border);
  temporary->Destroy();
  if (m_container)
    for (wxWindow* w : m_buttons)
      if (auto* panel = dynamic_cast<UIBase_X*>(w)) m_container->AddControl(panel, true);
}

wxWindow* UIDlgContainer::FindControl(int id) { return m_container ? m_container->FindControl(id) : nullptr; }

wxWindow* UIDlgContainer::FindControlForKey(const wxString& key, int n) {
  return m_container ? m_container->FindControlForKey(key, n) : nullptr;
}

// EndModal makes ShowModal return the id, so this belongs to a dialog that is being shown modally.
bool UIDlgContainer::EndWithButton(int id) {
  EndModal(id);
  return true;
}

bool UIDlgContainer::HandleDialogButton(int id) { return m_container ? m_container->OnDialogButton(id) : false; }

// Runs for text, choice and check box changes as well as buttons, so OnDialogButton must sort by
// id. Its result is not used: the event is skipped either way and other handlers still see it.
void UIDlgContainer::OnCommand(wxCommandEvent& event) {
  HandleDialogButton(event.GetId());
  event.Skip();
}

void UIDlgContainer::Reserved() {}

void UIDlgContainer::OnListEvent(wxListEvent& event) {
  HandleDialogButton(event.GetId());
  event.Skip();
}

// Skipping leaves the painting to the base class. An override that paints by itself must create a
// wxPaintDC.
void UIDlgContainer::OnPaint(wxPaintEvent& event) { event.Skip(); }

void UIDlgContainer::OnMouseMotion(wxMouseEvent& event) { event.Skip(); }
