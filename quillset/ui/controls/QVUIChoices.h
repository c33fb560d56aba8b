// Choice controls beyond the plain combo: an always-open list, the toolkit's
// choice, the N-up count with its order buttons, the mailbox list and the
// combo with a description line (the punch-hole type's among them).
#pragma once

#include <vector>

#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class CNListBox;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxStaticText;

// The options in an open list (qvui::kKindListBox); constrained options stay,
// disabled.
class QVUIListBox : public QVUIBaseControl {
 public:
  QVUIListBox(int instance, wxWindow* parent, const String& key, long style);
  // A list of given texts (the popup's lists); the key may be empty.
  QVUIListBox(int instance, wxWindow* parent, const String& key, const String& label, const wxArrayString& texts,
              long style);
  int GetControlKind() const override { return qvui::kKindListBox; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void RefreshItems(bool onlySelected) override;
  // Grows `size` by the list's own and fits the list to it.
  void FitToItems(wxSize& size);
  CNListBox* GetList() const { return m_list; }

 private:
  void Build(const std::vector<String>& texts);
  CNListBox* m_list = nullptr;
};

// The options in the toolkit's choice (qvui::kKindChoice); no extra option.
class QVUIChoice : public QVUIBaseControl {
 public:
  QVUIChoice(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindChoice; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  wxChoice* GetChoice() const { return m_choice; }
  // By text, case ignored; false (selection kept) when no item has it.
  bool SelectText(const wxString& text);

 private:
  wxChoice* m_choice = nullptr;
};

// Pages per sheet (qvui::kKindNUp): the counts in the combo, the order in a row
// of four picture buttons.
class QVUINUp : public QVUIComboBox {
 public:
  QVUINUp(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindNUp; }
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool DisplayToValue(const String& text, String& value) override;
  void EnableItems(bool enable) override;
  void OnButton(wxCommandEvent& event) override;
  bool HasOrderButtons() const { return !m_orders.empty(); }
  int GetSelectedOrder() const { return m_order; }
  void SelectOrder(int order);
  const std::vector<CUBitmapButton*>& GetOrderButtons() const { return m_orders; }
  const qvui::NUpCombinations& GetCombinations() const { return m_combinations; }

 private:
  void UpdateButtons();
  qvui::NUpCombinations m_combinations;
  std::vector<CUBitmapButton*> m_orders;
  wxStaticText* m_orderLabel = nullptr;
  int m_order = -1;
};

// Output mailboxes 0-99 (qvui::kKindMailbox), several at once, and the extra
// option on its own.
class QVUIMailBoxNum : public QVUIBaseControl {
 public:
  QVUIMailBoxNum(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindMailbox; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  int SelectNumberItem(const String& text);
  void DeselectAll();
  std::vector<int> GetSelectedItems() const;
  wxListCtrl* GetList() const { return m_list; }
  bool NamesShown() const { return m_namesShown; }

 private:
  void OnItemSelected(wxListEvent& event);
  void TellContainer();
  wxListCtrl* m_list = nullptr;
  bool m_namesShown = false;
};

// A combo with a description beside it or under it (qvui::kKindDescribedCombo).
class QVUIComboBoxWithTextCtl : public QVUIComboBox {
 public:
  QVUIComboBoxWithTextCtl(int instance, wxWindow* parent, const String& key, long style, bool beside);
  int GetControlKind() const override { return qvui::kKindDescribedCombo; }
  // Wrapped at `wrapWidth` pixels unless it is -1.
  void SetDescription(const wxString& text, const wxString& tip, int wrapWidth);
  wxStaticText* GetDescription() const { return m_description; }

 private:
  wxStaticText* m_description = nullptr;
  bool m_beside = true;
};

// The punch-hole type: the server's description of the multiple-punch
// options under the list.
class QVUIPunchHoleType : public QVUIComboBoxWithTextCtl {
 public:
  QVUIPunchHoleType(int instance, wxWindow* parent, const String& key, long style);
  bool LoadValue() override;
  ZQResult CommitValue() override;

 private:
  void UpdateDescription();
  bool m_descriptionOff = false;
};
