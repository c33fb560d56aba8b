// Puts the media dialogs behind the mixed-media panel's dialog seams.
#pragma once

void InstallMediaDialogs();
