// The demo host: plays the printer driver's user-interface host against the
// built-in simulated print server. Each step of the main job returns 0 to go
// on, or the exit code to stop with.
#include <cstdio>
#include <cstring>

#include <wx/init.h>

#include "demo/JobDocument.h"

namespace {

struct Options {
  String jobDocument = qvdemo::DefaultJobDocument();
};

// qvdemo [job-document.xml]
bool ParseArguments(int argc, char** argv, Options& options) {
  if (argc > 2) return false;
  if (argc == 2) {
    if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) return false;
    options.jobDocument = String(wxString(argv[1], *wxConvFileName));
    if (options.jobDocument.empty()) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init(argc, argv);
  if (!init.IsOk()) {
    std::fprintf(stderr, "qvdemo: the toolkit failed to start\n");
    return 1;
  }
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr, "usage: qvdemo [job-document.xml]\n");
    return 2;
  }
  if (int rc = qvdemo::ShowJobDocument(options.jobDocument, stdout, stderr)) return rc;
  return 0;
}
