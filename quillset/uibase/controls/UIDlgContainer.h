// The dialog base: a dialog with a content container in which its controls are
// registered, the OK and Cancel row, and routing of its children's events.
#pragma once

#include <vector>

#include <wx/listbase.h>

#include "quillset/uibase/controls/Dialog.h"

class UIBase_X;
class UIContainer_X;
class wxBoxSizer;

class UIDlgContainer : public CUDialog {
 public:
  UIDlgContainer(wxWindow* parent, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
  ~UIDlgContainer() override;

  void SetContainer(UIContainer_X* container);
  UIContainer_X* GetContainer() const { return m_container; }
  wxWindow* GetParentWindow() const { return m_parentWindow; }
  void AddControl(UIBase_X* control);
  void AddAttributeForKey(const wxString& key, int type, int value);
  void AddAttributeForId(int id, int type, int value);
  int GetControlCount() const;
  int GetControlId(int index) const;
  wxWindow* GetControl(int index) const;
  bool ClosePopupsOnDialogButton(int id);
  // The button panels CreateButtons made, OK first.
  const std::vector<wxWindow*>& GetButtons() const { return m_buttons; }

  // Operations that derived dialogs override, in this order.
  virtual void OnControlChanged(wxWindow* control, bool byUser);
  virtual void CreateButtons(wxBoxSizer* sizer, int flags, int border);
  virtual wxWindow* FindControl(int id);
  virtual wxWindow* FindControlForKey(const wxString& key, int n);
  virtual bool EndWithButton(int id);
  virtual bool HandleDialogButton(int id);
  virtual void OnCommand(wxCommandEvent& event);
  virtual void Reserved();
  virtual void OnListEvent(wxListEvent& event);
  virtual void OnPaint(wxPaintEvent& event);
  virtual void OnMouseMotion(wxMouseEvent& event);

 private:
  void ForwardCommand(wxCommandEvent& e) { OnCommand(e); }
  void ForwardList(wxListEvent& e) { OnListEvent(e); }
  void ForwardPaint(wxPaintEvent& e) { OnPaint(e); }
  void ForwardMotion(wxMouseEvent& e) { OnMouseMotion(e); }

  UIContainer_X* m_container = nullptr;
  wxWindow* m_parentWindow = nullptr;
  std::vector<wxWindow*> m_buttons;

  wxDECLARE_EVENT_TABLE();
};
