// The colour setup view's own combo family: a read-only, self-drawn combo
// control with a transient drop-down window, the variable-height list it
// drops down, and the bitmap choice over them whose entries are items and
// separators. The arithmetic and the list's rules are window-free
// (ComboRules); these windows bind events, paint and forward. Alt+Down and F4
// open the closed control's list; a screen reader reads the open list's rows
// by the control's name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/popupwin.h>
#include <wx/vlbox.h>

#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "tintkit/coreui/ComboRules.h"

class GKTComboControlBase;

// What the control shows in its drop-down window.
class GKTComboPopup {
 public:
  virtual ~GKTComboPopup() = default;
  virtual bool Create(wxWindow* parent) = 0;
  virtual wxWindow* GetControl() = 0;
  virtual void OnPopup() {}
  virtual void OnDismiss() {}
  virtual void SetStringValue(const wxString&) {}
  virtual wxString GetStringValue() const = 0;
  // The control's face inside the rectangle.
  virtual void PaintComboControl(wxDC& dc, const wxRect& rect);
  // A key on the control while the popup is hidden.
  virtual void OnComboKeyEvent(wxKeyEvent& event) { event.Skip(); }
  virtual void OnComboDoubleClick() {}
  virtual wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) { return wxSize(minWidth, prefHeight); }
  virtual bool LazyCreate() { return false; }

  GKTComboControlBase* combo = nullptr;
  bool created = false;
};

class GKTComboPopupWindow : public wxPopupTransientWindow {
 public:
  GKTComboPopupWindow(GKTComboControlBase* parent, int style);
  bool ProcessLeftDown(wxMouseEvent&) override { return false; }

 private:
  void OnDismiss() override;
  void OnKey(wxKeyEvent& event);
  GKTComboControlBase* m_combo;
};

// Pushed on the popup's control: a release outside before one inside goes
// back to the combo control.
class GKTComboPopupEventHandler : public wxEvtHandler {
 public:
  explicit GKTComboPopupEventHandler(GKTComboControlBase* combo);
  bool beenInside = false;

 private:
  void OnMouse(wxMouseEvent& event);
  GKTComboControlBase* m_combo;
};

class GKTComboControlBase : public wxControl {
 public:
  GKTComboControlBase() = default;
  ~GKTComboControlBase() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
              long style, const wxValidator& validator, const wxString& name, int height = -1);

  virtual void ShowPopup();
  virtual void HidePopup();
  virtual void OnButtonClick() { ShowPopup(); }
  // Colours for the face (flags 0) or a list entry (wxCONTROL_SPECIAL, with
  // wxCONTROL_SELECTED when selected); fills the focused, selected or
  // disabled background.
  virtual void DrawFocusBackground(wxDC& dc, const wxRect& rect, int flags);
  // flags bit 1: the control's face.
  virtual bool OnDrawItem(wxDC& dc, const wxRect& rect, int entry, int flags) { return false; }
  virtual int OnMeasureItem(int entry) const { return -1; }
  virtual int OnMeasureItemWidth(int entry) const { return -1; }
  virtual void OnResize() = 0;
  virtual void OnThemeChange();

  void SetPopupControl(GKTComboPopup* popup);
  GKTComboPopup* GetPopupControl() const { return m_popup.get(); }
  wxWindow* GetPopupWindow() const { return m_popupWindow; }
  wxWindow* GetPopupList() const { return m_popupControl; }
  bool IsPopupShown() const { return m_popupShown; }
  void SetButtonPosition(int width, int height, int side, int spacing);
  // The keys that open the closed list and close the open one unchanged:
  // F4, Alt+Down and Alt+Up.
  static bool IsPopupToggleKey(const wxKeyEvent& event);
  void SetCustomPaintWidth(int width);
  void RecalcAndRefresh();
  void DrawButton(wxDC& dc, const wxRect& rect, int flags);
  const wxRect& GetTextRect() const { return m_textArea; }
  const wxRect& GetButtonRect() const { return m_buttonArea; }
  int GetTextIndent() const { return m_textIndent; }
  int GetCustomBorder() const { return m_customBorder; }
  int GetButtonState() const { return m_buttonState; }
  const ComboEntries& Entries() const { return m_entries; }
  ComboEntries& Entries() { return m_entries; }

  // The dismiss handling, run once per showing; the keyboard the open list
  // held comes back to the control.
  void OnPopupDismiss();
  // Hands an event to the parent's handler at once.
  void ToParent(wxEvent& event);

  // The clock of the click lockout (milliseconds); the local time unless set.
  static void SetClock(std::function<int64_t()> clock);
  static int64_t Now();

 protected:
  wxSize DoGetBestSize() const override;
  void DoMoveWindow(int x, int y, int width, int height) override;
  bool ButtonRules(wxMouseEvent& event, bool onButton);
  void HandleMouse(wxMouseEvent& event);
  void CreatePopup();

  ComboEntries m_entries;
  wxString m_valueText;
  GKTComboPopupWindow* m_popupWindow = nullptr;
  wxWindow* m_popupControl = nullptr;
  std::unique_ptr<GKTComboPopup> m_popup;
  GKTComboPopupEventHandler* m_popupHandler = nullptr;
  ClickLockout m_lockout;
  int m_extendLeft = 0, m_extendRight = 0;
  int m_minPopupWidth = -1;
  int m_prefPopupHeight = -1;
  int m_customPaintWidth = 0;
  int m_textIndent = -1;
  int m_customBorder = 0;
  wxRect m_textArea, m_buttonArea;
  int m_buttonState = 0;
  ComboButtonSettings m_button;
  int m_defaultButtonWidth = 0;
  wxSize m_buttonSize;
  bool m_created = false;
  bool m_parentTabRemoved = false;
  bool m_popupShown = false;
  bool m_destroying = false;

 private:
  void OnKeyDown(wxKeyEvent& event);
};

class GKTComboControl : public GKTComboControlBase {
 public:
  void OnResize() override;
  void OnThemeChange() override;

 protected:
  void BindControlEvents();
  void OnPaint(wxPaintEvent& event);
};

// The drop-down list: a variable-height list over the control's entries,
// with the list's rules of ComboListModel. A screen reader reads its items
// as its rows (the separators left out), the highlighted one chosen and
// followed as it moves.
class GKTVListBoxComboPopup : public AUTLListBoxT<GKTVListBoxComboPopup, wxVListBox>,
                              public GKTComboPopup,
                              public qvui::ReaderRows {
 public:
  explicit GKTVListBoxComboPopup(GKTComboControlBase* owner);
  ~GKTVListBoxComboPopup() override;

  bool Create(wxWindow* parent) override;
  wxWindow* GetControl() override { return this; }
  void OnPopup() override;
  void SetStringValue(const wxString& text) override { m_model.SetStringValue(text); }
  wxString GetStringValue() const override { return m_model.StringValue(); }
  void PaintComboControl(wxDC& dc, const wxRect& rect) override;
  void OnComboKeyEvent(wxKeyEvent& event) override;
  void OnComboDoubleClick() override;
  wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;
  bool LazyCreate() override { return true; }

  // After the owner changed its entries.
  void EntriesChanged();
  void SetSelection(int entry);
  int GetSelection() const { return m_model.Value(); }
  int GetListSelection() const { return m_model.ListSelection(); }
  int LastHighlighted() const { return m_model.LastHighlighted(); }
  int WidestWidth() const { return m_widest; }

  // Automation answers.
  int AutlItemCount() const { return m_combo->Entries().EntryCount(); }
  int AutlCurrentItem() const { return m_model.Value(); }
  wxString AutlItemText(int entry) const { return m_combo->Entries().EntryText(entry); }
  int AutlTopIndex() const { return IsCreated() ? int(GetVisibleRowsBegin()) : 0; }
  bool AutlItemRect(int entry, wxRect& rect) const;

  // The rows as a reader reads them: one per item.
  int ReaderRowCount() const override { return m_combo->Entries().ItemCount(); }
  wxString ReaderRowText(int row) const override { return m_combo->Entries().ItemText(row); }
  qvui::ReaderState ReaderRowState(int row) const override;
  wxRect ReaderRowRect(int row) const override;
  int ReaderCurrentRow() const override { return m_combo->Entries().ItemOfEntry(m_model.ListSelection()); }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t n) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;

 private:
  bool IsCreated() const { return GetHandle() != nullptr; }
  void ShowListSelection();
  void OnMotion(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void CheckWidth(int entry);
  void SendComboBoxEvent(int item, const String& text);
  // The shown entry's whole text, as a reader reads the control's value.
  void TellValue();

  GKTComboControlBase* m_combo;
  ComboListModel m_model;
  wxFont m_font;
  int m_widest = 0;
  int m_entryHeight = 0;
};

// A read-only choice over the list popup: one bitmap per entry, separators
// drawn as an etched line, disabled items greyed, the face showing the
// selected entry's bitmap and text shortened to fit.
class GKTBitmapChoiceWIN : public AUTLComboBoxT<GKTBitmapChoiceWIN, GKTComboControl> {
 public:
  GKTBitmapChoiceWIN() = default;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  // Entries: an item with its bitmap, or a separator.
  int AppendItem(const wxString& text, const wxBitmap& bitmap);
  void AppendSeparator();
  void Clear();
  void SetItemBitmap(int entry, const wxBitmap& bitmap);
  wxBitmap GetItemBitmap(int entry) const;
  void SetSelection(int entry);
  int GetSelection() const { return m_list->GetSelection(); }
  wxString GetStringSelection() const { return m_entries.EntryText(GetSelection()); }
  int GetCount() const { return m_entries.EntryCount(); }
  bool SetStringSelection(const wxString& text);
  GKTVListBoxComboPopup* GetListPopup() const { return m_list; }

  bool OnDrawItem(wxDC& dc, const wxRect& rect, int entry, int flags) override;
  int OnMeasureItem(int entry) const override;

  // The face's text shortened with "..." to the width.
  static wxString ShortenToWidth(const wxString& text, int width, const std::function<int(const wxString&)>& measure);

  // Automation answers.
  int AutlItemCount() const { return GetCount(); }
  int AutlCurrentItem() const { return GetSelection(); }
  wxString AutlItemText(int entry) const { return m_entries.EntryText(entry); }
  bool AutlIsSelectable(int entry) const { return !m_entries.IsSeparator(entry); }
  bool AutlIsFlaggedOff(int entry) const { return m_entries.IsDisabledEntry(entry); }
  bool AutlDropped() const { return IsPopupShown(); }
  wxRect AutlButtonRect() const { return wxRect(GetClientSize()); }
  wxWindow* AutlListWindow() const { return GetPopupList(); }

 private:
  void DrawEntry(wxDC& dc, const wxRect& rect, int entry, const wxString& text);
  GKTVListBoxComboPopup* m_list = nullptr;
  std::vector<wxBitmap> m_bitmaps;
};
