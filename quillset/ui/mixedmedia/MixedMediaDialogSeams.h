// The media dialogs that the mixed-media panel opens, made by the dialogs'
// own library: each is a settable runner that shows its dialog modally over
// the parent for the panel and answers ID_DIALOG_OK or ID_DIALOG_CANCEL.
// Without a runner the panel reports that the dialog is not available.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"

class QVUIMixedMedia;
class wxWindow;

namespace qvmm {

enum class MediaDialog { Cover, PageRange, BlankInsert, Tab, MediaExceptions, PaperCatalog, GlobalMedia, PadCover,
                         MediaSelection };

struct DialogRequest {
  wxWindow* parent = nullptr;
  QVUIMixedMedia* panel = nullptr;
  // The entry kind the dialog is made for (cover 1 or 2, range 3 or tab
  // page 4, blank 5, tab media 6, tab insert 7).
  int32_t kind = 0;
  // The tab dialog's mode (1 tab media, 2 imposed tabs, 3 tabs); the cover
  // dialog's back-cover imposition flag is mode 1.
  int32_t mode = 0;
  // The model indexes the dialog edits; empty for a new entry.
  std::vector<int32_t> entries;
  // The picker's initial entry id, and its answer.
  String catalogId;
  int32_t* catalogIndex = nullptr;
};

using DialogRunner = std::function<int(const DialogRequest&)>;

// Installs the runner (none removes it) and gives back the one before.
DialogRunner SetMediaDialog(MediaDialog dialog, DialogRunner runner);
bool HasMediaDialog(MediaDialog dialog);
// The runner's answer; -1 when none is installed.
int RunMediaDialog(MediaDialog dialog, const DialogRequest& request);

}  // namespace qvmm
