// What a settings session asks of the main window's mixed-media panel and of
// its Layout tab. The windows implement these; the session reaches them only
// through its main window (QVSessionFrame) and skips every call without one.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

class wxWindow;

class ZQMixedMediaInfo;

class QVSessionMediaPanel {
 public:
  virtual ~QVSessionMediaPanel() = default;
  // The mixed-media model the panel edits; none when it has none.
  virtual ZQMixedMediaInfo* GetMixedMediaInfo() = 0;
  // Whether an entry of the named kind ("Page", "Blank", "Tab", "TabInsert",
  // "TabPage", "FrontCover", "BackCover") can be given media.
  virtual bool IsMediaAvailable(const String& kindName) = 0;
  // Cover settings for kinds 1 and 2, tab-page settings for kind 4;
  // 0x80000000 for any other kind.
  virtual int32_t ApplyEntrySettings(int32_t* kind, const KeyValuePairList& settings, bool flag) = 0;
  // The keys that entries of the kind edit; false when there are none.
  virtual bool GetEditedKeys(int32_t* kind, std::vector<String>& keys) = 0;
};

class QVSessionLayoutControls {
 public:
  virtual ~QVSessionLayoutControls() = default;
  // The tab's imposition template list for the first selected job, read again.
  virtual void ReloadTemplates() = 0;
  // The booklet maker (booklet true) or the gang-up dialog opened from a
  // setting popup for its content; the dialog's end (5100 OK, 5101 Cancel).
  virtual int RunDialogFromPopup(wxWindow* content, bool booklet) { return 5101; }
  // The layout choice of that number; false when the tab refuses it.
  virtual bool SelectLayout(int32_t choice) { return false; }
  // The tab shows the choice as the current one.
  virtual void ShowLayoutChoice(int32_t choice) {}
  // The lock or hide icon of the choice.
  virtual void SetStateForChoice(bool state, int32_t choice) {}
};
