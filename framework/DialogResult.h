// The ids of a dialog's OK and Cancel buttons, which are also the results a
// dialog ends with (ShowModal's answer).
#pragma once

enum : int { ID_DIALOG_OK = 5100, ID_DIALOG_CANCEL = 5101 };
