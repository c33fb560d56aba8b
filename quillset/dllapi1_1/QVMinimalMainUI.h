// Which window the user-interface manager's window seam makes. By default
// the job-settings main window; QV_MAIN_WINDOW=minimal installs a minimal
// window instead (one check box for two-sided printing, "*ZQDuplex", and OK
// and Cancel: the host tests drive it with known keys), QV_MAIN_WINDOW=none
// installs none (the window road then answers as for a window that cannot be
// made). Without windows (a console start) none is installed.
#pragma once

// Installs the factory the environment names now.
void InstallMainUIFactory();
