// A mode key (all pages, a list of pages or of sheets) and its range key edited
// as one control: a radio per mode the description offers, range fields
// beside Pages and Sheets, and the hint. Every change reaches the owner as a
// queued PageSheetsRangeChanged (id 0).
#pragma once

#include <vector>

#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/mixedmedia/PageSheetsRangeRules.h"

class CNTextCtrl;
class wxRadioButton;
class wxStaticBoxSizer;

wxDECLARE_EVENT(PageSheetsRangeChanged, wxCommandEvent);

class PageSheetsRangeUI : public QVUIBaseControl {
 public:
  PageSheetsRangeUI(int sessionIndex, wxWindow* parent, const String& modeKey, const String& rangeKey);

  void SetEnabledFlag(bool enabled) { m_enabledFlag = enabled; }
  // Reloads; when the checked mode changed, commits and tells the owner.
  void RefreshAndNotify();

  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void EnableItems(bool enable) override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnKillFocus(wxFocusEvent& event) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool SetValueSet(bool set) override;

  // The modes the job state opens now.
  qvmm::RangeModes CurrentModes() const;
  bool IsRangeValid();
  // The focus now on `next`: nothing for none, Cancel or the control's own
  // windows, else the range check.
  void CheckFocusMovedTo(wxWindow* next);

  wxRadioButton* GetAllPagesRadio() const { return m_allPages; }
  wxRadioButton* GetPagesRadio() const { return m_pages; }
  wxRadioButton* GetSheetsRadio() const { return m_sheets; }
  CNTextCtrl* GetPagesField() const { return m_pagesField; }
  CNTextCtrl* GetSheetsField() const { return m_sheetsField; }
  const std::vector<int>& GetChildIds() const { return m_childIds; }

 private:
  void BuildControls();
  void ApplyMode(const String& mode, const String& text);
  void SelectAllPages(bool checked);
  ZQResult Commit(bool allowEmpty);
  // Which of the two range radios is checked.
  enum class CheckedRange { None, Pages, Sheets };
  CheckedRange CheckedMode() const;
  CNTextCtrl* CheckedField() const;
  void PostChanged();
  void OnTextEvent(wxCommandEvent& event);

  String m_modeKey;
  String m_rangeKey;
  wxRadioButton* m_allPages = nullptr;
  wxRadioButton* m_pages = nullptr;
  wxRadioButton* m_sheets = nullptr;
  CNTextCtrl* m_pagesField = nullptr;
  CNTextCtrl* m_sheetsField = nullptr;
  wxStaticBoxSizer* m_boxSizer = nullptr;
  std::vector<int> m_childIds;
  bool m_committingRadio = false;
  bool m_enabledFlag = true;
};
