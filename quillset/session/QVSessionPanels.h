// What a settings session asks of the main window's mixed-media panel and of
// its Layout tab. The windows implement these; the session reaches them only
// through its main window (QVSessionFrame) and skips every call without one.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/DialogResult.h"
#include "framework/String.h"

class wxWindow;

class ZQMixedMediaInfo;

class QVSessionMediaPanel {
 public:
  virtual ~QVSessionMediaPanel() = default;
  // The mixed-media model the panel shows (read only: the session writes
  // it); none when it has none.
  virtual const ZQMixedMediaInfo* GetMixedMediaInfo() = 0;
  // Whether an entry of the named kind ("Page", "Blank", "Tab", "TabInsert",
  // "TabPage", "FrontCover", "BackCover") can be given media.
  virtual bool IsMediaAvailable(const String& kindName) = 0;
  // Cover settings for kinds 1 and 2, tab-page settings for kind 4;
  // 0x80000000 for any other kind.
  virtual int32_t ApplyEntrySettings(int32_t* kind, const KeyValuePairList& settings, bool flag) = 0;
  // The keys that entries of the kind edit; false when there are none.
  virtual bool GetEditedKeys(int32_t* kind, std::vector<String>& keys) = 0;
  // The panel's entry buttons follow the model; `start` when a mapping
  // that rules them out is off.
  virtual void RefreshControls(bool start) {}

  // ---- the exported media interface (the panel of the main window) ----
  // A panel without one of these answers false: the export then fails.
  // The window that the panel's dialogs are made over; none for none.
  virtual void SetDialogParent(void* window) {}
  // Runs the entry dialog of the kind (1 front cover, 2 back cover, 3 page
  // range, 5 blank insert, 6 tabs, 7 tab attributes); false when it could not
  // be opened, else `confirmed` tells whether its result was applied.
  virtual bool RunEntryDialog(int32_t kind, bool& confirmed) { return false; }
  // The dialog of the entry at that model index.
  virtual bool EditEntry(int32_t index, bool& confirmed) { return false; }
  virtual bool OpenGlobalMedia(bool& confirmed) { return false; }
  virtual bool OpenMediaExceptions(bool& confirmed) { return false; }
  // The paper-catalog picker for entries of the kind; on OK the chosen
  // entry's index goes to `index` (when given).
  virtual bool OpenPaperCatalog(int32_t kind, const String& current, int32_t* index, bool& confirmed) { return false; }
  // The media of the pad back cover, and of slip sheets or cover pages (the
  // key "*ZQSlipSheetPaperCatalog" or "*ZQCoverPagePaperCatalog"), for the
  // selected jobs.
  virtual bool OpenPadCover(wxWindow* parent, bool& confirmed) { return false; }
  virtual bool OpenMediaSelection(wxWindow* parent, const String& key, bool& confirmed) { return false; }
  // The id of the entry the last dialog made or edited; -1 for none.
  virtual int32_t GetCurrentEntryId() { return -1; }
  virtual void SetSelectedEntries(const std::vector<int32_t>& indexes) {}
  virtual void ClearSelectedEntries() {}
  virtual void LeaveInitialState() {}
  virtual int32_t GetViewState() { return 0; }
  virtual String GetRangeText() { return String(); }
  // The duplex values the host handed in with the range text.
  virtual String GetDuplexText() { return String(); }
  virtual void SetTabAttributeMode(bool on) {}
  virtual void SetCoverRequest(const int32_t* request) {}
  virtual void EnsureMediaUIMode() {}
  virtual void SetMediaUIInfo(const String& range, int32_t mode, const String& duplex) {}
  // The record is a count followed by that many ids; the new ids come back in it.
  virtual bool AddMediaRanges(const String& type, const String& text, std::vector<int32_t>* record) {
    return false;
  }
  virtual bool SetEntrySettings(const KeyValuePairList& settings, int32_t id) { return false; }
  // The entries changed in the model outside the panel (removed or reset):
  // its list shows them again.
  virtual void RefreshEntries() {}
  virtual int32_t KindFromTypeText(const String& type) { return 0; }
  virtual bool SetCoversOn(bool on) { return false; }
  virtual bool SetCoversDefined(int32_t front, int32_t back) { return false; }
  virtual bool GetCoversDefined(int32_t* front, int32_t* back) { return false; }
};

class QVSessionLayoutControls {
 public:
  virtual ~QVSessionLayoutControls() = default;
  // The tab's imposition template list for the first selected job, read again.
  virtual void ReloadTemplates() = 0;
  // The booklet maker (booklet true) or the gang-up dialog opened from a
  // setting popup for its content; the dialog's end (ID_DIALOG_OK,
  // ID_DIALOG_CANCEL).
  virtual int RunDialogFromPopup(wxWindow* content, bool booklet) { return ID_DIALOG_CANCEL; }
  // The layout choice of that number; false when the tab refuses it.
  virtual bool SelectLayout(int32_t choice) { return false; }
  // The tab shows the choice as the current one.
  virtual void ShowLayoutChoice(int32_t choice) {}
  // The choice's entry (with its page) enabled or disabled.
  virtual void EnableLayoutChoice(bool enable, int32_t choice) {}
  // The lock or hide icon of the choice.
  virtual void SetStateForChoice(bool state, int32_t choice) {}
};
