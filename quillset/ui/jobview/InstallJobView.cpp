#include "quillset/ui/jobview/InstallJobView.h"

#include <vector>

#include "quillset/ui/jobview/AutomationResponder.h"
#include "quillset/ui/jobview/JobOverview.h"
#include "quillset/ui/jobview/PagePreview.h"
#include "quillset/ui/jobview/QuickAccessDialog.h"
#include "quillset/ui/mainwindow/FrameSeams.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"

void InstallJobView() {
  SetQuickAccessDialogRunner([](int session, wxWindow* parent) {
    QVDlgBasicView dialog(session, parent);
    return dialog.ShowModal();
  });
  SetTabPreviewRunner([](int session, wxWindow* parent, const String& jobId, std::vector<String>& files) {
    QVDlgTabPreview dialog(session, parent, jobId);
    dialog.ShowModal();
    dialog.AddFilesToDelete(files);
  });
  SetAutomationResponder(LastingAutomationResponder(GetJobViewAutomationResponder()));
  InstallJobOverview();
}
