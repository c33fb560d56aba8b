// The demo host: plays the printer driver's user-interface host against the
// built-in simulated print server.
#include <cstdio>

#include <wx/init.h>

#include "framework/ResultCodes.h"

int main(int argc, char** argv) {
  wxInitializer init(argc, argv);
  if (!init.IsOk()) {
    std::fprintf(stderr, "qvdemo: the toolkit failed to start\n");
    return 1;
  }
  using namespace zqn_ap_internal_framework;
  std::printf("qvdemo: %s\n", GetResultDescription(DefaultResultMessages(), AP_OK).ToStdString().c_str());
  return 0;
}
