// Varnel: removes printers with their drivers and traces, from its dialog or
// unattended from its start-up switches, on the simulated Windows system of a
// sandbox folder. The sandbox comes from the option --sandbox=<folder> (first
// on the command line) or the environment variable VARNEL_SANDBOX; without
// one the program does nothing. --help alone prints the program's help.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "varnel/App.h"
#include "varnel/CommandLine.h"
#include "varnel/ui/Framework.h"
#include "varnel/ui/VarnelDlg.h"

namespace {

const char kSandboxOption[] = "--sandbox=";
const char kSandboxVariable[] = "VARNEL_SANDBOX";

class ConsoleOutput : public varnel::Output {
 public:
  void Write(const std::string& text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
};

int Usage(const char* message) {
  std::fprintf(stderr,
               "varnel: %s\n"
               "Start it with --sandbox=<folder> as its first argument, or set %s to the folder\n"
               "that holds the simulated system (system.json and fs/); varnel --help tells more.\n",
               message, kSandboxVariable);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    const std::string help = varnel::HelpText();
    std::fwrite(help.data(), 1, help.size(), stdout);
    return 0;
  }
  std::string sandbox;
  int first = 1;
  if (argc > 1 && std::strncmp(argv[1], kSandboxOption, std::strlen(kSandboxOption)) == 0) {
    sandbox = argv[1] + std::strlen(kSandboxOption);
    if (sandbox.empty()) return Usage("the option --sandbox= names no folder");
    first = 2;
  } else if (const char* v = std::getenv(kSandboxVariable)) {
    sandbox = v;
  }
  if (sandbox.empty()) return Usage("no sandbox is given, so nothing is done");

  std::vector<varnel::WString> args;
  bool anySwitch = false;
  for (int i = first; i < argc; ++i) {
    varnel::WString arg;
    if (!winsim::FromUtf8(argv[i], &arg)) {
      std::fprintf(stderr, "varnel: argument %d is not valid UTF-8 text\n", i);
      return 2;
    }
    if (!arg.empty() && (arg[0] == u'-' || arg[0] == u'/')) anySwitch = true;
    args.push_back(arg);
  }

  std::string error;
  if (!winsim::OpenSandbox(sandbox, &error)) return Usage(error.c_str());

  // The dialog needs the toolkit; switches never do.
  bool gui = false;
  if (!anySwitch) {
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    gui = varnel::ui::StartToolkit(toolkitArgc, toolkitArgv);
    if (!gui) {
      std::fprintf(stderr, "varnel: the dialog needs a display; give a switch to run unattended\n");
      return 1;
    }
  }

  ConsoleOutput console;
  varnel::CVarnelApp app;
  varnel::CVarnelApp::Host host;
  host.console = &console;
  host.messageBox = [](const varnel::WString& text, const varnel::WString& caption, unsigned style) {
    varnel::ui::MessageBox(nullptr, varnel::ui::ToWx(text), varnel::ui::ToWx(caption), style);
  };
  host.runDialog = [] {
    varnel::ui::CVarnelDlg dialog;
    dialog.DoModal();
  };
  app.InitInstance(args, host);
  std::fflush(stdout);
  if (gui) varnel::ui::StopToolkit();
  return 0;
}
