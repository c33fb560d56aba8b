// The ids of the settings panes: a pane's group id, its tab's icon and the
// page class the main window makes for it.
#pragma once

#include <cstdint>

enum : int32_t {
  kPaneQuickAccess = 2500,
  kPaneJobInfo = 2501,
  kPaneMedia = 2502,
  kPaneLayout = 2503,
  kPaneColor = 2504,
  kPaneImage = 2505,
  kPaneFinishing = 2506,
  kPaneVDP = 2507,
  kPaneStamping = 2508,
  kPaneSummary = 2509,
  kPaneWorkflow = 2510,
  kPaneGale = 2511,
  kPaneOutput = 2512,
  kPaneTrap = 2513,
  kPanePrinter = 2514,
  kPaneAbout = 2515,
  kPaneColorant = 2516,
  kIconCollapse = 2517,  // the icons of a group's collapse and expand buttons
  kIconExpand = 2518,
  kPaneTools = 2519,
  kPanePreferences = 2520,
};
