// The Layout tab's booklet page (the advanced view, Bm4UIAdvanced) and
// gang-up page (BmUIGangupPrint), made behind the tab's mode-panel maker.
#pragma once

#include "quillset/ui/bookletmaker/Bm4UIAdvanced.h"
#include "quillset/ui/bookletmaker/BmGangupView.h"

// The Layout tab's booklet page (the advanced view) and gang-up page.
void InstallBookletViews();
