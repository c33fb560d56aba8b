/*
 * Keeps a replaceable runner for each media dialog in a table built on first use, and runs it on
 * request. The caller's request is handed to the runner by reference, and the runner's answer
 * comes back unchanged.
 */
#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"

#include "framework/Seam.h"

namespace qvmm {

namespace {
qv::KeyedSeam<MediaDialog, DialogRunner>& Runners() {
  static qv::KeyedSeam<MediaDialog, DialogRunner> runners;
  return runners;
}
}  // namespace

DialogRunner SetMediaDialog(MediaDialog dialog, DialogRunner runner) {
  return Runners().Set(dialog, std::move(runner));
}

bool HasMediaDialog(MediaDialog dialog) { return static_cast<bool>(Runners().Get(dialog)); }

int RunMediaDialog(MediaDialog dialog, const DialogRequest& request) {
  // A copy: the runner may install another while it runs.
  const DialogRunner runner = Runners().Get(dialog);
  if (!runner) return -1;
  return runner(request);
}

}  // namespace qvmm
