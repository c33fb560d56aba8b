// Presets in the main window: the header's preset choice, the two built-in
// entries "Factory Default" and "Default" applied to the selected writable
// jobs, and the reset to factory settings when the edition scope changed.
#pragma once

#include <memory>
#include <vector>

#include "framework/String.h"

class QVFrame;
class QVFrameBase;
class wxChoice;
class wxSizer;
class wxWindow;

// What the window asks of its presets control.
class QVPresetsControl {
 public:
  virtual ~QVPresetsControl();
  virtual wxChoice* GetChoice() const = 0;
  // The entries as the choice shows them.
  std::vector<String> GetEntries() const;
  // The text of the chosen entry.
  String GetSelectedPresetName() const;
  // Whether the entry is a preset the control applies itself.
  virtual bool IsPresetEntry(int index) const = 0;
  // The control's own entries: its actions, its presets.
  virtual void OnPresetCommand(int index) = 0;
  // A setting changed (not while applying).
  virtual void OnSettingsChanged() {}
  // The job selection changed.
  virtual void RefreshForJobChange() {}

  bool applying = false;     // while the window applies a choice
  bool noticeEntry = false;  // a leading "*name" entry is shown
  int current = -1;          // the entry that counts as chosen
};

// The header's presets in the Driver and DorAZ hosts: "Presets:" and the
// choice, in `row`. None for the other hosts.
QVPresetsControl* AddPresetsControl(QVFrame& frame, wxSizer* row);
QVPresetsControl* GetPresetsControl(const QVFrame& frame);
// Makes the header's presets control with its choice under `parent`; without
// one the choice holds the two built-in entries only.
using QVPresetsControlMaker = std::unique_ptr<QVPresetsControl> (*)(QVFrameBase& frame, wxWindow* parent);
QVPresetsControlMaker SetPresetsControlMaker(QVPresetsControlMaker maker);

// The choice's handler. False when the event goes on unhandled.
bool OnPresetChosen(QVFrame& frame, int index);
// The factory list (the chosen entry reads "Factory Default", or `factory`)
// or the default list (it reads "Default") into the selected jobs.
void ApplyDefaultSettings(QVFrame& frame, bool factory);
// After every page passed its check: in the Driver-type hosts with the
// simplified edition's factory presets, a changed edition scope (stored
// now) resets the jobs to factory settings. True when it did.
bool ApplyUIScopeChange(QVFrame& frame);
