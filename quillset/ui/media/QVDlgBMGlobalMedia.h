// The booklet maker's "Media" dialog for the body paper: the page-range
// media dialog's booklet form on the job's own settings. OK leaves the
// chosen media in the settings for the booklet maker to read; Cancel gives
// them back. In the DW and ServerPresetExplicit hosts each choice but the
// page size, duplex and paper catalog offers "Preserve Document Setting",
// which stores no value.
#pragma once

#include "quillset/ui/media/QVDlgMMPageRange.h"

class QVDlgBMGlobalMedia : public QVDlgMMPageRange {
 public:
  // The owner answers IsBookletGlobalMedia; the dialog is built but not
  // filled (CompleteInitialisation fills it).
  QVDlgBMGlobalMedia(int instance, wxWindow* parent, QVMediaDialogOwner* owner);
  ~QVDlgBMGlobalMedia() override;

  // The catalog choice loaded from the job's current entry, size names
  // refilled in family mode, every control refreshed.
  void RefreshAll() override;
  // OK ends at once and keeps the values; anything else as the base.
  bool CanEnd(int id) override;

 private:
  void AddPreserveDocumentItems();
};
