// The colour windows' dialogs behind the window-free colour rules.
#pragma once

// The conflict dialog of a written colour value: the settings conflict
// dialog, shown or applied at once.
void InstallColourDialogs();
