// Puts the media dialogs behind the mixed-media panel's dialog seams, the
// mapping dialogs behind the mapping controls' seam and the check boxes with
// a button into the main window's setting-control factory.
#pragma once

void InstallMediaDialogs();
