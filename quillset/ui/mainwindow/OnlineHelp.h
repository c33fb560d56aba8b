// The main window's Help: the online help launcher with the toolkit's
// browser and the user-interface thread's queue.
#pragma once

#include "framework/String.h"

// Installs it for every main window (SetOnlineHelp); `libraryFolder` holds
// the local help page.
void InstallOnlineHelp(const String& libraryFolder);
