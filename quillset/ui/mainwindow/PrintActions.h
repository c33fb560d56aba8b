// The main window's print actions: the pop-up menu beside the Print button
// and what choosing an entry does (the session hands each selected job with
// its settings to the server, with the action).
#pragma once

#include <vector>

#include "quillset/ui/mainwindow/SummaryRules.h"

class QVFrame;
class wxMenu;

// What the window's session and jobs say about the menu.
qvmain::PrintMenuState PrintMenuStateOf(QVFrame& frame);
// The menu of the offered actions, labels translated; the caller owns it.
wxMenu* BuildPrintActionsMenu(QVFrame& frame);
// Pops the menu up under the arrow beside Print (kIdPrintActions; else
// Print, else the frame); nothing without a session.
void ShowPrintActionsMenu(QVFrame& frame);
// Reports the action, marks the window's print choice and lets the session
// carry the action out; the event goes on, so the dialog ends with
// ID_DIALOG_OK.
void RunPrintAction(QVFrame& frame, int id);
// The frame's print-action menu events (kIdPrintAndHold to kIdHold) go
// through RunPrintAction; once.
void InstallPrintActions(QVFrame& frame);
