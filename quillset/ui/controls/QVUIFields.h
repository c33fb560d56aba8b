// Fields with a check of their own and the three-state PDF-engine box: the
// make-ready identifiers, the document-server password and the engine
// preference over the selected jobs.
#pragma once

#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class wxCheckBox;

// "*ZQMakeReadyProjectID" / "*ZQMakeReadyOrderID": with a make-ready server,
// every job needs a value before the settings are accepted.
class QVMakeReadyEditTextControl : public QVUIEditText {
 public:
  QVMakeReadyEditTextControl(int instance, wxWindow* parent, const String& key, long style);
  bool Validate2(wxWindow** focusOnFailure) override;
};

// "*ZQDSPassword": a number of 4 to 8 digits, checked when the field loses
// the focus (not towards Cancel). The text never leaves the field but into
// the model.
class QVDocumentServerPwdTextCtrl : public QVUIEditText {
 public:
  QVDocumentServerPwdTextCtrl(int instance, wxWindow* parent, const String& key, long style);
  bool Validate(wxWindow** focusOnFailure) override;
  void OnKillFocus(wxFocusEvent& event) override;

 private:
  void OnFieldKillFocus(wxFocusEvent& event);
};

// "*ZQUseAPPE" over the selected jobs: checked when all prefer the engine,
// mixed when some do; a click writes every selected job at once.
class QVUIAPPECheckBox : public QVUIBaseControl {
 public:
  QVUIAPPECheckBox(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindCheckBox; }
  void RefreshFromJobs();
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override {}
  void SelectIndex(int index) override;
  int GetSelectedIndex() override { return m_state; }
  ZQResult CommitValue() override { return 0; }
  void EnableItems(bool enable) override;
  void OnCheckBox(wxCommandEvent& event) override;
  wxCheckBox* GetCheckBox() const { return m_check; }
  int CountPdfJobs() const;
  int CountPreferringJobs() const;

 private:
  void WriteJobValues(int state);
  int SelectedCount() const;
  String m_on, m_off;
  wxCheckBox* m_check = nullptr;
  // The state shown, kept here: the toolkit's box moves on by itself on a
  // click, and one click is one transition of ours.
  int m_state = qvui::kPdfEngineUnchecked;
};
