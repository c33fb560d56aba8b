// The gloss level under its adjustment switch, a check box or a choice.
#pragma once

#include <map>
#include <vector>

#include "quillset/ui/controls/QVUICheckBox.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/controls/QVUISpinCtrl.h"

class CNSpinCtrl;
class wxStaticText;

// The gloss level under its adjustment switch: the level is editable only
// while the adjustment is on, and goes back to its default when it is off.
class QVUIGlossLevel : public QVUISpinCtrl {
 public:
  QVUIGlossLevel(int instance, wxWindow* parent, const String& adjustmentKey);
  // Builds the adjustment, the spin with its range and the note.
  virtual void BuildSubControls(std::vector<String> keys);
  void EnableItems(bool enable) override;
  bool LoadValue() override;
  QVUIBase* GetAdjustment() const;
  wxStaticText* GetRangeLabel() const { return m_rangeLabel; }
  const String& GetAdjustmentKey() const { return m_adjustmentKey; }

 protected:
  virtual QVUIBase* MakeAdjustment(CNSpinCtrl* spin) = 0;
  void CommitAdjustment(wxCommandEvent& event);

 private:
  String m_adjustmentKey;
  std::map<String, QVUIBase*> m_subControls;
  wxStaticText* m_rangeLabel = nullptr;
};

class QVUIGlossLevelCheckBox : public QVUIGlossLevel {
 public:
  QVUIGlossLevelCheckBox(int instance, wxWindow* parent);
  void OnCheckBox(wxCommandEvent& event) override;

 protected:
  QVUIBase* MakeAdjustment(CNSpinCtrl* spin) override;
};

class QVUIGlossLevelComboBox : public QVUIGlossLevel {
 public:
  QVUIGlossLevelComboBox(int instance, wxWindow* parent);

 protected:
  QVUIBase* MakeAdjustment(CNSpinCtrl* spin) override;
};

// "*ZQGlossAdjustment": usable only while no paper-catalog entry is chosen.
class QVUICheckBoxGlossLevelAdj : public QVUICheckBox {
 public:
  QVUICheckBoxGlossLevelAdj(int instance, QVUIGlossLevel* owner, const String& key, CNSpinCtrl* spin, long style);
  bool LoadValue() override;
  bool SetValueSet(bool set) override;

 private:
  CNSpinCtrl* m_spin;
  QVUIGlossLevel* m_owner;
};

// "*ZQGlossAdjustmentD": only "True" makes the level editable.
class QVUIComboBoxGlossLevelAdj : public QVUIComboBox {
 public:
  QVUIComboBoxGlossLevelAdj(int instance, QVUIGlossLevel* owner, const String& key, CNSpinCtrl* spin, long style);
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool SetValueSet(bool set) override;

 private:
  void ApplyLevelRule();
  CNSpinCtrl* m_spin;
  QVUIGlossLevel* m_owner;
};
