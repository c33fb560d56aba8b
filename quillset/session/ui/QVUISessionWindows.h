// The window side of the settings session.
#pragma once

// Makes the session's first-use server fetches show the toolkit's busy cursor.
void InstallSessionBusyCursor();

// Installs the toolkit's display look-up, the default GUI font's measurer
// and the main window's shown state for the session's services. Without a
// GUI application they answer no display, 0 and not shown.
void InstallSessionWindowServices();
