// Puts the job view's windows behind the main window's seams: the job overview,
// the page previews, the Customize Quick Access dialog of the Basic tab and
// the automation responder.
#pragma once

void InstallJobView();
