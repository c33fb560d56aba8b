// Window ids of the main window's own buttons and of its print actions (the
// menu entries beside Print, which are also the actions handed to the session).
#pragma once

enum : int {
  kIdPrint = 4001,
  kIdPrintWarning = 4004,
  kIdLockAll = 4006,  // Lock All / Unlock All: the label holds the state
  kIdPlan = 4008,
  kIdHelp = 4009,
  kIdPrintActions = 4010,  // the arrow beside Print: the print-actions menu
  kIdPrintAndHold = 4012,
  kIdPrintAndDelete = 4013,
  kIdProcessAndHold = 4014,
  kIdProofPrint = 4015,
  kIdHold = 4016,
  kIdShowAll = 4017,  // Show All / Hide All
  kIdTabHelp = 4018,  // the Color tab's help
  kIdPreview = 4019,  // the page preview of the job
  kIdLockTab = 4103,
  kIdShowTab = 4104,
  kIdResetTab = 4105,
  kIdJobChoice = 4110,
  kIdJobSpin = 4111,
};
