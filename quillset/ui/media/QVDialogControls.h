// The media dialogs' own controls: keys that are no job settings ("Same",
// "Front", "Insert", "Blank", "TotalCuts", ...), registered with the dialog
// like its setting-bound controls so that the dialog's flow sees their
// changes, but reading and writing nothing of the job. Each takes a fresh
// window id from the session.
#pragma once

#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"
#include "quillset/ui/controls/QVUIBase.h"

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

// A fresh control id of the session (from the dialog's id block), else the
// toolkit's.
int NewDialogControlId(int instance);

class QVUIDialogCheck : public QVUIBase {
 public:
  QVUIDialogCheck(int instance, wxWindow* parent, const String& key, const wxString& label);
  bool IsChecked() const;
  void SetChecked(bool on);
  void SelectIndex(int index) override { SetChecked(index != 0); }
  int GetSelectedIndex() override { return IsChecked() ? 1 : 0; }
  void GetValueText(wxString& out) override { out = IsChecked() ? "True" : "False"; }
  void SetValueText(const wxString& text) override { SetChecked(text == "True"); }
  wxCheckBox* GetCheckBox() const { return m_check; }

 private:
  wxCheckBox* m_check = nullptr;
};

// A drop-down of fixed texts, with its label beside it when it has one.
class QVUIDialogChoice : public QVUIBase {
 public:
  QVUIDialogChoice(int instance, wxWindow* parent, const String& key, const wxString& label,
                   const wxArrayString& texts);
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void GetValueText(wxString& out) override;
  void SetValueText(const wxString& text) override;
  wxChoice* GetChoice() const { return m_choice; }
  // A position offered or greyed; a greyed position stays selectable but
  // marks the choice as incomplete.
  void EnablePosition(int index, bool on);
  bool IsPositionEnabled(int index) const;

 private:
  wxChoice* m_choice = nullptr;
  wxArrayString m_texts;
  std::vector<bool> m_enabled;
};

// A row of radio buttons, one per text.
class QVUIDialogRadio : public QVUIBase {
 public:
  QVUIDialogRadio(int instance, wxWindow* parent, const String& key, const wxString& label,
                  const wxArrayString& texts);
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void GetValueText(wxString& out) override;
  const std::vector<wxRadioButton*>& GetButtons() const { return m_buttons; }
  void EnableItems(bool enable) override;

 private:
  std::vector<wxRadioButton*> m_buttons;
};

// An integer spin with its label before it.
class QVUIDialogSpin : public QVUIBase {
 public:
  QVUIDialogSpin(int instance, wxWindow* parent, const String& key, const wxString& label, int minimum, int maximum,
                 int value);
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void GetValueText(wxString& out) override;
  void SetValueText(const wxString& text) override;
  void SetRange(int minimum, int maximum) override;
  wxSpinCtrl* GetSpin() const { return m_spin; }
  wxStaticText* GetLabelText() const { return m_labelText; }

 private:
  wxSpinCtrl* m_spin = nullptr;
  wxStaticText* m_labelText = nullptr;
};

// A label that the dialog fills in beside itself (the painted total).
class QVUIDialogLabel : public QVUIBase {
 public:
  QVUIDialogLabel(int instance, wxWindow* parent, const String& key, const wxString& label);
  wxStaticText* GetLabelText() const { return m_labelText; }
  // A label is read, never a Tab stop.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  wxStaticText* m_labelText = nullptr;
};
