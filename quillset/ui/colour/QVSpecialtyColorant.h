// The specialty-colorant controls (qvui::kKindSpecialtyColorant), chosen by
// the server's colorant version: the clear-coat radio control (no known
// version), the clear dry ink panel of version "2" and its per-colorant
// successors ("20"/"21", "22"), the selective-white panel ("23") and the
// multi-colorant panel ("24"). Each panel shows the area choices as radio
// buttons, the rows of its group's other keys under the button they belong
// to, and a "Description" box with the server's help texts.
#pragma once

#include "framework/String.h"

class QVUIBaseControl;
class wxWindow;

// The control of a specialty-colorant key: the panel of the session's
// colorant version (by the whole `*ZQCDI_Version` text), the clear-coat radio
// control for any other version and without a session.
QVUIBaseControl* CreateSpecialtyColorantControl(int instance, wxWindow* parent, String key);
