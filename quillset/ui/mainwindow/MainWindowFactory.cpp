/*
 * Supplies the UI manager with the main window's objects and hooks up the services around them.
 * InstallMainWindowFactory puts the launcher, library folder, online help and sub-header maker in
 * place first and registers the factory last, so a frame or dialog made through it finds them
 * ready. RunMainDialog then shows a dialog that NewDialogBox made. The factory and launcher are
 * function-local statics, because what is handed on is their bare address.
 */
#include "quillset/ui/mainwindow/MainWindowFactory.h"

#include <memory>

#include <wx/utils.h>

#include "framework/DialogResult.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/MessageTracker.h"
#include "quillset/ui/mainwindow/OnlineHelp.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"

namespace {

class MainWindowFactory : public QVMainUIFactory {
 public:
  QVMainDialog* NewDialogBox(int session, wxWindow* parent) override { return new QVDialogBox(session, parent); }
  // The office edition's frame is not built: the full frame serves both.
  QVMainFrame* NewFrame(int session, wxWindow* parent, bool) override { return new QVFrame(session, parent); }
  // The tracker lives as long as the frame's window.
  void AttachTracker(QVMainFrame* frame, wxWindow*) override {
    // A frame of another class, or null, casts to null and gets no tracker. The window receives
    // the tracker as a unique_ptr.
    auto* window = dynamic_cast<QVFrameBase*>(frame);
    QVAutomationResponderPtr responder = GetAutomationResponder();
    if (window && responder && IsMessageTrackerEnabled())
      window->SetTracker(std::make_unique<QVMSGTracker>(window, std::move(responder)));
  }
  QVSummaryPanel* NewSummaryPanel(int session, wxWindow* parent) override { return NewSummaryUI(session, parent); }
};

// Both take the target as one argument: no shell sees it.
class ToolkitLauncher : public qvmain::Launcher {
 public:
  bool OpenUrl(const String& url) override { return wxLaunchDefaultBrowser(url); }
  bool OpenFile(const String& path) override { return wxLaunchDefaultApplication(path); }
};

}  // namespace

void InstallMainWindowFactory(const String& libraryFolder) {
  static MainWindowFactory factory;
  static ToolkitLauncher launcher;
  // A launcher that was set earlier wins: the call hands it back and the next line restores it.
  qvmain::Launcher* previous = qvmain::SetLauncher(&launcher);
  if (previous) qvmain::SetLauncher(previous);
  QVFrame::SetLibraryFolder(libraryFolder);
  InstallOnlineHelp(libraryFolder);
  // The settings containers' sub-headers are the main window's headers.
  QVUIContainer::SetSubHeaderMaker(
      [](wxWindow* parent, const SubHeaderLook& look) -> wxWindow* { return new QVPanelHeader(parent, look); });
  SetMainUIFactory(&factory);
}

int RunMainDialog(QVMainDialog* dialog) {
  auto* box = dynamic_cast<QVDialogBox*>(dialog);
  // Null and dialogs of another class both end here, so a caller sees them as a cancel.
  if (!box) return ID_DIALOG_CANCEL;
  return box->ShowModal();
}
