// Start-up of the removal tool: the rights test, the console, the
// command-line mode when switches are given, else the language module and
// the removal dialog.
#pragma once

#include <functional>
#include <vector>

#include "varnel/CommandLine.h"

namespace varnel {

// The server's language file names a known language: its three-letter code,
// else empty.
WString ReadServerLanguage();
// The dialog's language: the server's, else the system locale's (with ESN
// read as ESP and CHT as TCH); empty when neither is known.
WString ChooseLanguageCode();
// The program's path with its extension replaced by the code and ".dll".
WString LanguageModulePath(const WString& programPath, const WString& code);
// Chooses and loads the language module; true when one was loaded.
bool LoadLanguageModule();
// The user may lock the service database, or somebody else holds the lock.
bool UserMayRemovePrinters();

class CVarnelApp {
 public:
  // What start-up needs of its surroundings.
  struct Host {
    // Standard output as the starting console receives it.
    Output* console = nullptr;
    // A message box without owner window.
    std::function<void(const WString& text, const WString& caption, unsigned style)> messageBox;
    // Runs the removal dialog modally.
    std::function<void()> runDialog;
  };

  // Always false, so that the program ends when it returns.
  bool InitInstance(const std::vector<WString>& args, Host& host);
};

}  // namespace varnel
