// The booklet pages' paper dialogs installed over the media dialogs.
#pragma once

void InstallBmPaperDialogs();
