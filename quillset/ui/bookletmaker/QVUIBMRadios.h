// The booklet-maker wizard's step list: one line per step with a state icon
// (a ring for a step to come, a dot for the current step, a check mark for a
// step passed) and the step's title, the current one in bold. It draws
// itself, reads and writes no setting and takes no clicks; the wizard
// registers it like its other controls and moves the current step.
#pragma once

#include <vector>

#include <wx/bitmap.h>

#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class wxDC;

class QVUIBMRadios : public QVUIBase, private qvui::ReaderRows {
 public:
  enum : int { kKind = qvui::kKindBookletSteps };
  enum State : int { kToCome = 0, kCurrent = 1, kPassed = 2 };

  QVUIBMRadios(int instance, wxWindow* parent, const std::vector<String>& steps);
  ~QVUIBMRadios() override;

  // Every step before the index is passed, the index's step current, every
  // later one to come; an index outside the list marks all as passed. The
  // caller repaints.
  void SetCurrentStep(int index);
  // The first current step; -1 when none.
  int GetCurrentStep() const;
  void SelectIndex(int index) override { SetCurrentStep(index); }
  int GetSelectedIndex() override { return GetCurrentStep(); }
  int GetControlKind() const override { return kKind; }

  const std::vector<String>& GetSteps() const { return m_steps; }
  const std::vector<int>& GetStates() const { return m_states; }
  const std::vector<wxBitmap>& GetIcons() const { return m_icons; }

 private:
  // The steps as a reader reads them: a list whose current step is selected.
  int ReaderRowCount() const override { return int(m_steps.size()); }
  wxString ReaderRowText(int row) const override { return m_steps.at(std::size_t(row)); }
  qvui::ReaderState ReaderRowState(int row) const override;
  wxRect ReaderRowRect(int row) const override;

  void BuildSteps();
  void DrawSteps(wxDC& dc);
  void OnPaint(wxPaintEvent& event);

  std::vector<wxBitmap> m_icons;
  std::vector<String> m_steps;
  std::vector<int> m_states;
};
