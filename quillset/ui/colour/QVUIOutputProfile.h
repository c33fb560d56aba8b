// The output profile (qvui::kKindOutputProfile): the profiles the model
// offers, sorted, with a note when a device-link profile stands in for the
// chosen one and the calibration behind it, as the server describes it.
#pragma once

#include <vector>

#include "quillset/ui/controls/QVUIControls.h"

class wxStaticText;

class QVUIOutputProfile : public QVUIComboBox {
 public:
  QVUIOutputProfile(int instance, wxWindow* parent, const String& key, long style);

  int GetControlKind() const override { return qvui::kKindOutputProfile; }
  void SetValueText(const wxString& text) override;
  void SelectIndex(int index) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  void ReloadControl() override;
  void ShowValueChange(const std::vector<String>& followed) override;

  wxStaticText* GetNote() const { return m_note; }
  wxStaticText* GetCalibration() const { return m_calibration; }
  // The device-link note, cut with "..." to the choice's width.
  void UpdateNote();
  // The calibration line of the chosen profile; nothing without one.
  void UpdateCalibration();

 private:
  wxStaticText* m_note = nullptr;
  wxStaticText* m_calibrationLabel = nullptr;
  wxStaticText* m_calibration = nullptr;
};

QVUIBase* MakeOutputProfileControl(int instance, wxWindow* parent, const String& key, long style);
