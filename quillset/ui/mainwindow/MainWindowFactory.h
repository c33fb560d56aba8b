// The main window's factory: the settings dialog and the frame the UI manager
// makes, with the tracker, the summary panel, the help's launcher and the
// containers' sub-headers put in place.
#pragma once

#include "framework/String.h"

class QVMainDialog;

// Installs the main window's factory with SetMainUIFactory; `libraryFolder`
// is the library's own folder (skins, help files).
void InstallMainWindowFactory(const String& libraryFolder);
// Runs a settings dialog the UI manager made and prepared, modally;
// ID_DIALOG_OK on OK, ID_DIALOG_CANCEL on Cancel (also for none).
int RunMainDialog(QVMainDialog* dialog);
