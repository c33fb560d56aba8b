// The office view's small controls: the one-pixel separator, the picture
// button with its hover, pressed and disabled states, the picture check box
// and the on/off switch, the flat choice.
#pragma once

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/odcombo.h>
#include <wx/panel.h>
#include <wx/popupwin.h>

#include <vector>

#include "framework/String.h"
#include "quillset/uibase/controls/Automation.h"

class OfficeDriverResourceManager;
class wxStaticText;

namespace officeui {
// The style of the office view's panels.
constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;
// The caption of its message boxes (not translated).
extern const wchar_t kMessageCaption[];
// The pages' background.
wxColour PageBackground();
// The window's background, and a text colour that reads on it (the view's
// pages keep their light colours under a dark theme, whose own text is
// light): what its texts made after it inherit.
void SetColours(wxWindow* window, const wxColour& background);
// A static text that shows ampersands as they are.
wxStaticText* PlainText(wxWindow* parent, const wxString& label, long style = 0);
}  // namespace officeui

// A panel of texts and pictures only: never a Tab stop.
class OfficeTextPanel : public wxPanel {
 public:
  OfficeTextPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                  const wxString& name)
      : wxPanel(parent, id, pos, size, style, name) {
    // Not for the toolkit either, nor for the screen readers it serves.
    m_container.DisableSelfFocus();
  }
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }
};

// A light grey line one pixel thick.
class DriverUIStaticLine : public OfficeTextPanel {
 public:
  DriverUIStaticLine(wxWindow* parent, bool vertical);
};

// A button showing "<base>.png", "<base>_over.png", "<base>_disabled.png"
// and "<base>_pressed.png", without text; its help text is the base name.
wxButton* CreateImageButton(wxWindow* parent, const OfficeDriverResourceManager& resources, const String& baseName);

// A check control drawn here (the toolkit's native check box cannot be
// painted over): it takes the keyboard focus, a click or Space toggles it and
// sends a check-box event whose integer is the new state.
class OfficeCheckControl : public wxControl {
 public:
  OfficeCheckControl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                     const wxString& name);
  bool GetValue() const { return m_value; }
  bool IsChecked() const { return m_value; }
  // No event.
  void SetValue(bool value);
  // The label is also what a screen reader calls the control.
  void SetLabel(const wxString& label) override;
  bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }

 protected:
  // The focus frame around the whole control.
  void DrawFocus(wxDC& dc) const;
  // After the value changed (by the user or by SetValue).
  virtual void ValueChanged() {}

 private:
  void Toggle();
  bool m_value = false;
};

// A control with the behaviour of a radio button, drawn by its subclass (the
// toolkit's native radio button cannot be painted over): one checked in its
// group (the siblings from one created with wxRB_GROUP to the next), a
// radio-button event when the user checks it by a click, Space or Enter.
// It takes the keyboard focus; Tab moves on.
class OfficeRadioControl : public wxControl {
 public:
  OfficeRadioControl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name);
  bool GetValue() const { return m_value; }
  // Checks the control and unchecks the others of its group; no event.
  void SetValue(bool value);
  // The label is also what a screen reader calls the control.
  void SetLabel(const wxString& label) override;
  bool AcceptsFocus() const override { return IsShown() && IsEnabled(); }
  // Whether the pointer is over the control now.
  bool IsPointerOver() const;

 protected:
  std::vector<OfficeRadioControl*> Group();
  void Click();

 private:
  void OnKey(wxKeyEvent& event);
  bool m_value = false;
};

// A check box with the office view's pictures for its four states.
class DriverUICustomCheckBox : public OfficeCheckControl {
 public:
  DriverUICustomCheckBox(wxWindow* parent, wxWindowID id, const wxString& label,
                         const OfficeDriverResourceManager& resources, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize);
  ~DriverUICustomCheckBox() override;
  void SetBitmaps(const wxBitmap& checked, const wxBitmap& unchecked, const wxBitmap& checkedDisabled,
                  const wxBitmap& uncheckedDisabled);
  bool Enable(bool enable = true) override;
  // The picture painted for the present state.
  const wxBitmap& CurrentBitmap() const;

 private:
  void OnPaint(wxPaintEvent& event);
  wxBitmap m_checked, m_unchecked, m_checkedDisabled, m_uncheckedDisabled;
};

// An on/off switch showing a blue text and a picture per state against its
// right edge.
class DriverUIToggleButton : public OfficeCheckControl {
 public:
  DriverUIToggleButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& offText,
                       const wxString& onText, const wxBitmap& offBitmap, const wxBitmap& onBitmap,
                       const wxSize& size = wxDefaultSize);
  ~DriverUIToggleButton() override;
  const wxString& CurrentText() const { return GetValue() ? m_onText : m_offText; }
  int GetTextWidth() const { return m_textWidth; }

 private:
  // A reader calls the switch by the text it shows.
  void ValueChanged() override;
  void OnPaint(wxPaintEvent& event);
  wxString m_offText, m_onText;
  wxBitmap m_offBitmap, m_onBitmap;
  int m_textWidth = 0;
};

// The list of a DriverUICustomComboBox; answers other programs' list queries.
class DriverUICustomVListBoxComboPopup : public AUTLListBoxT<DriverUICustomVListBoxComboPopup, wxVListBoxComboPopup> {
 public:
  ~DriverUICustomVListBoxComboPopup() override;
  int AutlItemCount() const { return static_cast<int>(GetCount()); }
  int AutlCurrentItem() const { return wxVListBox::GetSelection(); }
  wxString AutlItemText(int index) const;
  int AutlTopIndex() const { return static_cast<int>(GetVisibleRowsBegin()); }
  bool AutlItemRect(int index, wxRect& rect) const;
};

// A flat read-only choice whose items are 30 device-independent pixels high;
// the mouse wheel over it scrolls the page around it instead.
class DriverUICustomComboBox : public AUTLComboBoxT<DriverUICustomComboBox, wxOwnerDrawnComboBox> {
 public:
  DriverUICustomComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, const wxArrayString& choices, long style);
  ~DriverUICustomComboBox() override;
  // Replaces the items; the list is at least as wide as the widest of them.
  void SetItems(const wxArrayString& texts);
  DriverUICustomVListBoxComboPopup* GetListPopup() const { return m_list; }
  // The face keeps its Tab stop: the toolkit counts the list's popup window,
  // a child made on the first drop-down, as a part taking the focus instead.
  void SetCanFocus(bool) override { wxOwnerDrawnComboBox::SetCanFocus(true); }

  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  // The face's text changes; a screen reader is told the new one.
  void SetValue(const wxString& value) override;
  void SetSelection(int item) override;
  using wxOwnerDrawnComboBox::SetSelection;

  int AutlItemCount() const { return static_cast<int>(GetCount()); }
  int AutlCurrentItem() const { return GetSelection(); }
  wxString AutlItemText(int index) const;
  bool AutlIsSelectable(int) const { return true; }
  bool AutlIsFlaggedOff(int) const { return false; }
  bool AutlDropped() const { return IsPopupShown(); }
  wxRect AutlButtonRect() const;
  wxWindow* AutlListWindow() const;

 private:
  void OnWheel(wxMouseEvent& event);
  // What the face shows, as a screen reader reads it.
  void TellValue();
  DriverUICustomVListBoxComboPopup* m_list = nullptr;
};

class wxStaticBitmap;
class wxBoxSizer;

// A transient popup with an icon and a wrapped message, shown under its
// parent with the right edges lined up; it closes when the user clicks
// elsewhere.
class DriverUIPopup : public wxPopupTransientWindow {
 public:
  DriverUIPopup(wxWindow* parent, int width, int minHeight);
  ~DriverUIPopup() override;
  // Replaces the icon and the text.
  void SetContent(const String& message, const wxBitmap& icon);
  void Popup(wxWindow* focus = nullptr) override;
  // Where Popup puts the popup's top left corner, in screen pixels.
  wxPoint PopupOrigin() const;
  wxStaticText* GetMessage() const { return m_message; }
  wxStaticBitmap* GetIcon() const { return m_icon; }

 private:
  wxBoxSizer* m_sizer = nullptr;
  wxStaticText* m_message = nullptr;
  wxStaticBitmap* m_icon = nullptr;
  int m_width = 0;
  int m_minHeight = 0;
};
