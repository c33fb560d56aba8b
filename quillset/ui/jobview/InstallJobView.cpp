#include "quillset/ui/jobview/InstallJobView.h"

#include "quillset/ui/jobview/AutomationResponder.h"
#include "quillset/ui/jobview/JobOverview.h"
#include "quillset/ui/jobview/QuickAccessDialog.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"

void InstallJobView() {
  SetQuickAccessDialogRunner([](int session, wxWindow* parent) {
    QVDlgBasicView dialog(session, parent);
    return dialog.ShowModal();
  });
  SetAutomationResponder(&GetJobViewAutomationResponder());
  InstallJobOverview();
}
