// A minimal main window behind the user-interface manager's window seam, for
// hosts and tests until the job-settings main window registers its factory:
// one check box for two-sided printing ("*ZQDuplex") and OK and Cancel. It is
// installed only while the environment asks for it (QV_MAIN_WINDOW=minimal),
// no other factory is registered and the toolkit runs with windows.
#pragma once

// Installs it, or takes it away again, as the environment says now.
void InstallMinimalMainUIWhenAsked();
