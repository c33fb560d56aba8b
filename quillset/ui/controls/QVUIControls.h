// The setting-bound controls: choice, popup, radios, tab-strip radios, check
// box, integer and decimal spins, text field and print range. Each is a thin
// window over the key-bound control and the rules in ControlRules.h.
#pragma once

#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/controls/QVUIComboPopup.h"
#include "quillset/ui/controls/CUBitmapButton.h"
#include "quillset/ui/controls/QVUIBitmapButtons.h"
#include "quillset/ui/controls/QVUIRadioButton.h"
#include "quillset/ui/controls/QVUICustomRadios.h"
#include "quillset/ui/controls/QVUICheckBox.h"
#include "quillset/ui/controls/QVUISpinCtrl.h"
#include "quillset/ui/controls/QVUIFloatSpin.h"
#include "quillset/ui/controls/QVUIUnitSize.h"
#include "quillset/ui/controls/QVUIEditText.h"
#include "quillset/ui/controls/QVUIPageRange.h"
