// The scrolled container of a window's logical controls: finds them by id and
// key, enables and validates them, routes its children's events and explains
// disabled controls in a tool tip.
#pragma once

#include <vector>

#include <wx/listbase.h>
#include <wx/scrolwin.h>

class UIBase_X;
class wxDC;

class UIContainer_X : public wxScrolledWindow {
 public:
  UIContainer_X();
  UIContainer_X(wxWindow* parent, const wxString& name, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
  ~UIContainer_X() override;
  bool Create(wxWindow* parent, const wxString& name, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  void AddControl(UIBase_X* control, bool noScrollOnNavigation);
  UIBase_X* GetControl(std::size_t index, bool enabledOnly);
  std::size_t GetControlCount() const { return m_controls.size(); }
  // The registered controls, in order; a dialog may take a copy of another
  // container's list in place of its own.
  const std::vector<UIBase_X*>& GetControlList() const { return m_controls; }
  void SetControlList(const std::vector<UIBase_X*>& controls) { m_controls = controls; }
  wxWindow* GetLastEnabledControl(std::size_t count);
  void AddAttributeForId(int id, int type, int value);
  void AddAttributeListForId(int id, int type, const wxVector<int>& values);
  void ScrollToPosition(wxWindow* scrollWindow, int position, int orientation);
  void UpdateDisabledTip(const wxPoint& point);
  wxString BuildDisabledTip(const wxArrayString& reasons);
  bool IsDisabledTipShown() const { return m_disabledTipShown; }

  // Operations that derived containers override, in this order.
  virtual UIBase_X* FindControl(int id);
  virtual wxWindow* FindControlForKey(const wxString& key, int n);
  virtual void EnableControls(bool enable);
  virtual void OnControlChanged(wxWindow* control, bool byUser);
  virtual wxWindow* GetLastControl(bool enabledOnly);
  virtual void ReplaceLastSizerItemWithSpacer(int width, int height);
  virtual bool ValidateControls();
  virtual bool ValidateControls2();
  virtual bool OnDialogButton(int id);
  virtual void OnCommand(wxCommandEvent& event);
  virtual void OnListEvent(wxListEvent& event);
  virtual void OnMouseMotion(wxMouseEvent& event);
  virtual void OnMouseWheel(wxMouseEvent& event);
  virtual wxWindow* GetScrollWindow();
  // The toolkit moves every child's allocation with the view, the hidden ones
  // too, and asserts on each of those: they are shown, kept unmapped, while
  // the view moves.
  void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
  // Draws an owner's parts of one of its rows; nothing here.
  virtual void DrawRow(wxDC& dc, wxWindow* row);

 private:
  void ForwardCommand(wxCommandEvent& e) { OnCommand(e); }
  void ForwardList(wxListEvent& e) { OnListEvent(e); }
  void ForwardMotion(wxMouseEvent& e) { OnMouseMotion(e); }
  void ForwardWheel(wxMouseEvent& e) { OnMouseWheel(e); }
  void OnChildFocus(wxChildFocusEvent& event);

  std::vector<UIBase_X*> m_controls;
  bool m_disabledTipShown = false;

  wxDECLARE_ABSTRACT_CLASS(UIContainer_X);
  wxDECLARE_EVENT_TABLE();
};

// Sends a key-down of the key code to the focused window's parent; true when it
// was processed there (the focus then goes back to the focused window).
bool SendKeyToFocusWindow(int keyCode);

// Whether the control's value must not be shown: it was made as holding a
// secret, or it holds a password field.
bool IsSecretControl(UIBase_X* control);
