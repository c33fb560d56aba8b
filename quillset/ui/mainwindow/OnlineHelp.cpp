/*
 * Makes one help launcher for the process and registers it as the main windows' online help,
 * passing on the page, the kind and the interface language's name with each request.
 */
#include "quillset/ui/mainwindow/OnlineHelp.h"

#include <memory>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "platform/os/UILanguage.h"
#include "quillset/ui/mainwindow/FrameSeams.h"
#include "quillset/ui/mainwindow/HelpLauncher.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"

namespace {

class ToolkitHelp : public QVOnlineHelp {
 public:
  explicit ToolkitHelp(const String& folder)
      : m_launcher(m_probe, qvhelp::ReadHelpSettings(), folder,
                   [](std::function<void()> call) {
                     // Without an application object the call is dropped.
                     if (wxTheApp) wxTheApp->CallAfter(std::move(call));
                   },
                   // Through the shell-free launcher, which checks the target.
                   [folder](const String& address) { return qvmain::OpenHelpTarget(address, folder); },
                   [](const String& path) { return wxFileName::FileExists(path); }) {}
  // The page travels as the context, the kind names the help.
  void OpenOnlineHelp(wxWindow*, int, const String& page, const String& kind) override {
    m_launcher.OpenOnlineHelp(page, kind, String(qvos::UILanguageCanonicalName()));
  }

 private:
  // Declared before the launcher because the launcher's constructor takes it; members are built in
  // this order.
  qvhelp::InternetProbe m_probe;
  qvhelp::HelpLauncher m_launcher;
};

}  // namespace

void InstallOnlineHelp(const String& libraryFolder) {
  static std::unique_ptr<ToolkitHelp> help;
  // A later call changes nothing: the first folder stays in use.
  if (help) return;
  help = std::make_unique<ToolkitHelp>(libraryFolder);
  SetOnlineHelp(help.get());
}
