// The colour windows behind the window-free colour rules and the main
// window's setting-control factory.
#pragma once

#include "framework/String.h"

class QVFrameBase;
class QVUIBase;
class wxWindow;

// The conflict dialog of a written colour value (the settings conflict
// dialog, shown or applied at once), the colour-mode, output-profile and
// specialty-colorant controls.
void InstallColourDialogs();
// The colour-mode control of the key: the one with process-colorant settings
// (over the mode's pane, `KDColor` / `KDColorMode`) when "CMYKPLUS" is offered
// or the printer has curve adjustments, else the plain radio group.
QVUIBase* MakeColorModeControl(int instance, wxWindow* parent, const String& key, long style);
// The colour-mode control's expert editor opened at a colour-expert setting
// (the Details tab's colour-expert cells); false when the window is no
// colour-mode control or the route is closed to the job.
bool OpenColourExpertEditor(QVFrameBase& frame, wxWindow* colourModeControl, const String& key);
