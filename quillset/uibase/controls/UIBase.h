// The base panel of the widget library: one logical control of a window with
// its key, caption, run of item ids, value interface, disabled reasons and
// attribute records.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/vector.h>

class wxBoxSizer;
class wxSizer;
class UIContainer_X;

// A record an owner attaches to a control and reads itself.
struct UIAttribute {
  int type = 0;
  wxVector<int> values;
};

// Whether a control's value may be shown (in tips, summaries, logs). A
// control that holds a password or PIN says so when it is made.
enum class UIValueKind { Plain, Secret };

class UIBase_X : public wxPanel {
 public:
  UIBase_X();
  explicit UIBase_X(UIValueKind kind);
  ~UIBase_X() override;

  bool Create(wxWindow* parent, const wxString& key, int id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);
  bool CreateButtonPanel(wxWindow* parent, int id, const wxString& label);
  void SetKeyAndId(const wxString& key, int id);

  wxRect GetItemRect(int index) const;
  void AddAttribute(int type, int value);
  void AddAttributeList(int type, const wxVector<int>& values);
  void InsertAttribute(int type, std::size_t position, int value);
  int FindOrAddString(const wxString& key);

  int GetFirstId() const { return m_firstId; }
  int GetItemCount() const { return m_itemCount; }
  void SetItemCount(int count) { m_itemCount = count; }
  const wxString& GetKey() const { return m_key; }
  bool HoldsSecret() const { return m_kind == UIValueKind::Secret; }
  const wxString& GetCaption() const { return m_caption; }
  void SetCaption(const wxString& caption) { m_caption = caption; }
  bool GetNoScrollOnNavigation() const { return m_noScrollOnNavigation; }
  void SetNoScrollOnNavigation(bool noScroll) { m_noScrollOnNavigation = noScroll; }
  const wxArrayString& GetDisabledReasons() const { return m_disabledReasons; }
  const std::vector<UIAttribute>& GetAttributes() const { return m_attributes; }

  // Operations that subclasses override, in this order.
  virtual UIContainer_X* FindContainer();
  virtual void CollectKeys(wxArrayString& out);
  virtual wxWindow* GetPanel();
  virtual wxWindow* GetFirstItem();
  virtual wxWindow* FindChild(int id);
  virtual void SetValueText(const wxString& text);
  virtual void SetSelection(int index);
  virtual void GetValueText(wxString& out);
  virtual int GetSelection();
  virtual bool GetDisplayText(wxString& out);
  virtual void EnableItems(bool enable);
  virtual void GetRange(int& min, int& max);
  virtual void SetRange(int min, int max);
  virtual bool Validate(wxWindow** focusOnFailure);
  virtual bool Validate2(wxWindow** focusOnFailure);
  virtual bool IsValueInRange(const wxString& text, int& value);
  virtual bool IsDecimalInRange(const wxString& text, int& value);
  virtual int GetHeight();
  virtual int GetWidth();
  virtual bool HasKey(const wxString& key);
  virtual bool OwnsId(int id);
  virtual void OnButton(wxCommandEvent& event);
  virtual void OnRadioButton(wxCommandEvent& event);
  virtual void OnCheckBox(wxCommandEvent& event);
  virtual void OnSize(wxSizeEvent& event);
  virtual void OnKillFocus(wxFocusEvent& event);
  virtual void OnNavigationKey(wxNavigationKeyEvent& event);
  virtual void OnSpinSetFocus(wxCommandEvent& event);
  virtual wxWindow* NewSubPanel(wxWindow* parent, int id, const wxString& label);
  virtual bool MoveFocus(wxWindow* focused, bool forward);

  // The OK (ID_DIALOG_OK) and Cancel (ID_DIALOG_CANCEL) button panels, OK first
  // and default.
  void CreateOkCancelButtons(wxWindow* parent, std::vector<wxWindow*>& out);
  std::vector<wxWindow*> AddOkCancelButtons(wxWindow* parent, wxSizer* sizer, int flags, int border);

 protected:
  // Enabled again, the control is a Tab stop again.
  void DoEnable(bool enable) override;

 private:
  void ForwardRadioButton(wxCommandEvent& e) { OnRadioButton(e); }
  void ForwardButton(wxCommandEvent& e) { OnButton(e); }
  void ForwardNavigationKey(wxNavigationKeyEvent& e) { OnNavigationKey(e); }
  void ForwardCheckBox(wxCommandEvent& e) { OnCheckBox(e); }
  void ForwardSize(wxSizeEvent& e) { OnSize(e); }
  void ForwardSpinSetFocus(wxNotifyEvent& e) { OnSpinSetFocus(e); }
  void ForwardKillFocus(wxFocusEvent& e) { OnKillFocus(e); }

  const UIValueKind m_kind = UIValueKind::Plain;
  int m_firstId = wxID_ANY;
  wxString m_key;
  wxString m_caption;
  int m_itemCount = 1;
  bool m_noScrollOnNavigation = false;
  wxArrayString m_disabledReasons;
  std::vector<UIAttribute> m_attributes;

  wxDECLARE_ABSTRACT_CLASS(UIBase_X);
  wxDECLARE_EVENT_TABLE();
};

// Tells the control's parent about a change with a command event of the given
// type carrying the control's first id; processed at once.
void SendControlEvent(UIBase_X* control, wxEventType eventType);

// Where a scrolled view must move (in pixels) so that a child is visible along
// one direction; false when it is visible already. `limitToOffset` caps the
// target at the child's offset from the view (the horizontal rule).
bool ScrollTargetFor(int childPos, int childSize, int viewPos, int visibleSize, int scrollPos, bool limitToOffset,
                     int& target);
// Scrolls the window so that the child is visible (units of 10 pixels).
void ScrollChildIntoView(wxWindow* scrollWindow, wxWindow* child);
// A thumb-track scroll event at target / 10, processed by the window.
void SendScrollThumbTrack(wxWindow* scrollWindow, int target, int orientation);
// Refits the parent's layout after the window changed size.
void RefreshParentLayout(wxWindow* window);
