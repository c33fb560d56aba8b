// qvdriver [--printer name] [--operator | --embedded] [picture.png]: the demo's driver
// host. It links neither the library nor the toolkit: libqv2.so is loaded by
// its path and reached through its exports, as a printer driver's
// user-interface host does.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "demo/DemoPrinters.h"
#include "demo/DriverHost.h"
#include "qv2/qv2_types.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: qvdriver [--printer name] [--operator | --embedded] [picture.png]\n"
               "  --operator  the operator's window (host mode 1, with the Summary tab)\n"
               "  --embedded  the window in one of the host's own (host mode 6)\n"
               "printers:\n%s",
               qvdemo::DemoPrinterList().c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  qvdemo::NameDemoServers();
  qvdemo::DriverHostOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--printer" && i + 1 < argc) {
      const qvdemo::DemoPrinter* printer = qvdemo::FindDemoPrinter(argv[++i]);
      if (!printer) return Usage();
      options.printer = *printer;
    } else if (arg == "--operator") {
      options.hostMode = QV_HOST_OPD;
    } else if (arg == "--embedded") {
      options.embedded = true;
    } else if (arg.empty() || arg[0] == '-' || !options.picture.empty()) {
      return Usage();
    } else {
      options.picture = arg;
    }
  }
  if (options.embedded && options.hostMode == QV_HOST_OPD) return Usage();
  // The windows the host can drive for a picture.
  const std::string& name = options.printer.name;
  const bool walks = name == "booklet" ? !options.embedded
                                       : (name == "office") == options.embedded && options.hostMode != QV_HOST_OPD;
  if (!options.picture.empty() && !walks) {
    std::fprintf(stderr, "qvdriver: with a picture: press, booklet [--operator] or office --embedded\n");
    return 2;
  }
  // A private folder for the server's downloads, removed afterwards.
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvdriver-XXXXXX";
  if (!mkdtemp(&folder[0])) {
    std::fprintf(stderr, "qvdriver: no private working folder could be made\n");
    return 1;
  }
  options.library = QVDEMO_LIBQV2_PATH;
  options.workingFolder = folder;
  options.descriptions = QVDEMO_SERVERS_DIR;
  const int rc = qvdemo::RunDriverHost(options, stdout, stderr);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  if (error) std::fprintf(stderr, "qvdriver: %s was not removed: %s\n", folder.c_str(), error.message().c_str());
  return rc;
}
