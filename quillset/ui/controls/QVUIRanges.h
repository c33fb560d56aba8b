// Number and range controls: the schedule date and time, the gloss level
// under its adjustment switch, the image enhancement with the pages or sheets
// it applies to, and the margin with its unit radios.
#pragma once

// The other setting-bound controls and the choice rules come with these.
#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/QVUIControls.h"

#include "quillset/ui/controls/QVUIDateTime.h"
#include "quillset/ui/controls/QVUIGlossLevel.h"
#include "quillset/ui/controls/EnhanceImagePageRangeControl.h"
#include "quillset/ui/controls/QVUIMargin.h"
