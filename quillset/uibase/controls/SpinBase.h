// A spin control built from a text field and an arrow button, so that every
// arrow step raises the up/down events before the value moves (the native
// spin controls here raise none). It is one composite window for the
// keyboard: Tab reaches the text field, typed keys land there, and Up and
// Down step the value.
#pragma once

#include <cstdint>

#include <wx/compositewin.h>
#include <wx/containr.h>
#include <wx/control.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

class CNSpinCompositeBase : public wxNavigationEnabled<wxCompositeWindow<wxControl>> {
 public:
  CNSpinCompositeBase();
  ~CNSpinCompositeBase() override;
  bool CreateComposite(wxWindow* parent, int id, const wxString& text, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name);

  // Value and range as decimals; the text shows `digits` decimals. The value
  // is the number the text shows (read as a field is read when it is left,
  // either separator), held to the range; the value last set while the text
  // shows none.
  double GetDoubleValue() const;
  // Sets the value without any event.
  void DoSetValue(double value);
  void SetDoubleRange(double min, double max);
  double GetDoubleMin() const { return m_min; }
  double GetDoubleMax() const { return m_max; }
  void SetDigits(unsigned digits) { m_digits = digits; }
  unsigned GetDigits() const { return m_digits; }
  void SetIncrement(double increment) { m_increment = increment; }
  double GetIncrement() const { return m_increment; }

  // The text: setting it raises the text event, as typing does.
  void SetValue(const wxString& text);
  wxString GetTextValue() const { return m_text->GetValue(); }
  void SetInsertionPoint(long pos) { m_text->SetInsertionPoint(pos); }
  long GetInsertionPoint() const { return m_text->GetInsertionPoint(); }
  void SetTextSelection(long from, long to) { m_text->SetSelection(from, to); }
  void ChangeTextSilently(const wxString& text) { m_text->ChangeValue(text); }

  // One arrow step: the up or down event goes to the arrow button (and on to
  // this control); unless vetoed the number the text shows moves by the
  // increment, to the shown digits' grid and within the range, and the text
  // shows it with the locale's decimal point.
  void Spin(bool up);

  wxTextCtrl* GetTextCtrl() const { return m_text; }
  // The arrow button, made now if the control has not been shown yet.
  wxSpinButton* GetSpinButton() const;
  // The arrow button's best size, whether it is made yet or not.
  wxSize GetArrowsBestSize() const;

  bool Enable(bool enable = true) override;
  // Whether the field may show `text`, the field's text with a typed
  // character in place of its selection. A character it refuses is never
  // typed: the text, its selection and the caret stay as they were.
  virtual bool AcceptsTypedText(const wxString& text) const { return true; }
  // The toolkit's defaults, shared with the other spin controls whose parents
  // set no colours (measuring the value's width asks for the font).
  wxVisualAttributes GetDefaultAttributes() const override;

 protected:
  wxSize DoGetBestSize() const override;
  // Also when a window around it is enabled again.
  void DoEnable(bool enable) override;
  wxString FormatValue(double value) const;
  // The number the text shows, whatever its decimals; false for none.
  bool ReadShownValue(double& value) const;
  int64_t ToScaled(double value) const;

 private:
  wxWindowList GetCompositeWindowParts() const override;
  void OnButtonArrow(wxSpinEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnTypedChar(wxKeyEvent& event);
  // Whether the field takes the character typed in place of its selection.
  bool WouldAccept(wxChar typed) const;
  void OnSize(wxSizeEvent& event);
  // Makes the arrow button in the place kept for it.
  void MakeArrows();

  wxTextCtrl* m_text = nullptr;
  // Made when the control is first shown if it is built in a window already
  // on screen: a native arrow button costs as much as the rest of the
  // control, and most pages' spin controls are built for the summary and
  // never shown. Until then the sizer keeps its room (m_arrowsSize).
  wxSpinButton* m_button = nullptr;
  wxSize m_arrowsSize;
  bool m_roomKept = false;
  double m_min = 0, m_max = 100, m_value = 0, m_increment = 1;
  unsigned m_digits = 0;
  bool m_stepping = false;
  bool m_arrowKeys = false;
};
