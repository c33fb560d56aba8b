// qvdriver [picture.png]: the demo's driver host. It links neither the
// library nor the toolkit: libqv2.so is loaded by its path and reached
// through its exports, as a printer driver's user-interface host does.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "demo/DriverHost.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
    std::fprintf(stderr, "usage: qvdriver [picture.png]\n");
    return 2;
  }
  // A private folder for the server's downloads, removed afterwards.
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvdriver-XXXXXX";
  if (!mkdtemp(&folder[0])) {
    std::fprintf(stderr, "qvdriver: no private working folder could be made\n");
    return 1;
  }
  qvdemo::DriverHostOptions options;
  options.library = QVDEMO_LIBQV2_PATH;
  options.workingFolder = folder;
  options.description = QVDEMO_DRIVER_DESCRIPTION;
  if (argc == 2) options.picture = argv[1];
  const int rc = qvdemo::RunDriverHost(options, stdout, stderr);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  if (error) std::fprintf(stderr, "qvdriver: %s was not removed: %s\n", folder.c_str(), error.message().c_str());
  return rc;
}
