#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"

#include <map>

namespace qvmm {

namespace {
std::map<MediaDialog, DialogRunner>& Runners() {
  static std::map<MediaDialog, DialogRunner> runners;
  return runners;
}
}  // namespace

DialogRunner SetMediaDialog(MediaDialog dialog, DialogRunner runner) {
  DialogRunner previous = Runners()[dialog];
  Runners()[dialog] = std::move(runner);
  return previous;
}

bool HasMediaDialog(MediaDialog dialog) {
  auto it = Runners().find(dialog);
  return it != Runners().end() && it->second;
}

int RunMediaDialog(MediaDialog dialog, const DialogRequest& request) {
  if (!HasMediaDialog(dialog)) return -1;
  // A copy: the runner may install another while it runs.
  DialogRunner runner = Runners()[dialog];
  return runner(request);
}

}  // namespace qvmm
