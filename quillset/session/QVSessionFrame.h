// What a settings session asks of its main settings window beyond what the
// user-interface manager needs to build it. The window the manager's factory
// makes implements it; a session without such a window skips every call.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "framework/String.h"
#include "quillset/qvmanager/QVUIManager.h"

class QVSessionLayoutControls;
class QVSessionMediaPanel;
class wxWindow;

// What a change asks the window to show besides its controls of the keys.
struct QVChangeView {
  // The control that changed the keys from `sourceFrom` on, which keeps what
  // it shows; the keys before were written by rules. None for a rule or a
  // dialog.
  wxWindow* source = nullptr;
  std::size_t sourceFrom = 0;
  // A page index the window leaves out; -1: none.
  int skipPage = -1;
  // The preset choice looks at the keys again.
  bool presets = false;
  // What the job overview shows for the keys, one text each; none: the
  // overview is left alone.
  std::vector<String> overview;
};

class QVSessionFrame : public QVMainFrame {
 public:
  // A setting's shown or locked state changed: every group container hears it.
  virtual void OnShownChanged(const String& key, bool shown) = 0;
  virtual void OnLockedChanged(const String& key, bool locked) = 0;
  // The window's controls of the key show it again but on the page of that
  // index (-1: every page), for what the session's writes do not say (a key
  // nothing wrote, a page to leave out); the value is not read.
  virtual void OnKeyChanged(const String& key, const String* value, int index) = 0;
  virtual void EnableKeyControls(const String& key, bool enable) = 0;
  // The first mixed-media panel (a QVSessionMediaPanel) of the window's
  // built pages from that page index on, or none.
  virtual void* GetMixedMediaPanel(int index) = 0;
  // The controls bound to the key offer these texts as their choices.
  virtual void SetKeyChoices(const String& key, const std::vector<String>& choices) = 0;

  // ---- print ranges and dependent settings ----
  // The window's control of the key reads its setting again.
  virtual void RefreshControlForKey(const String& key) = 0;
  // The page-or-sheets range control of the key refreshes and reports its
  // range mode when that changed.
  virtual void RefreshRangeControl(const String& key) = 0;
  // The mixed-media panel's media-selection dialog for the key, over window.
  virtual void OpenMediaSelection(void* window, const String& key) = 0;
  // The paper-catalog lists read the catalog again (with its families).
  virtual void ReloadPaperCatalog(bool families) = 0;
  // The paper-catalog lists take the catalog's display order (the picker's
  // saved sort) and the catalog key's controls show it; `reset`: every entry
  // open, no conflict marks worked out.
  virtual void OpenPaperCatalog(bool reset) {}
  // The master's preview, modal over the parent.
  virtual void ShowMasterPreview(void* parent, const String& name, bool first, bool second) = 0;

  // ---- catalog choices, presets, tabs, finishing and templates ----
  // The job overview shows the setting's new value.
  virtual void UpdateJobOverview(const String& key, const String& value) = 0;
  // The window's mixed-media panel, or none.
  virtual QVSessionMediaPanel* GetMediaPanel() = 0;
  // The Layout tab's controls, or none.
  virtual QVSessionLayoutControls* GetLayoutControls() = 0;
  // The groups, print ranges and size options after the jobs' template changed.
  virtual void RefreshAfterTemplate() = 0;
  // The window that the session's messages are shown over; none for none.
  virtual wxWindow* GetPromptParent() = 0;

  // ---- setting-bound controls, containers and settings dialogs ----
  // A window without the part a call names ignores it.
  // The window's controls of the key but the source's (none: every one)
  // show it again: for a key nothing wrote, or one its source shows anew.
  // What the session writes the window shows without a word.
  virtual void OnControlKeyChanged(const String& key, wxWindow* source) {}
  // Keys changed: the preset choice looks at them once as the view asks,
  // then the window's controls of each key show it and the overview its text.
  // A window may let the keys wait until its event loop is idle.
  virtual void ShowChangedKeys(const std::vector<String>& keys, const QVChangeView& view) {
    if (view.presets) RefreshPresets(keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      OnControlKeyChanged(keys[i], i >= view.sourceFrom ? view.source : nullptr);
      if (i < view.overview.size()) UpdateJobOverview(keys[i], view.overview[i]);
    }
  }
  // The keys that wait are shown now: a part whose guard must hold over the
  // refreshes its own work raised calls it before it lets the guard go.
  virtual void ShowWaitingKeys() {}
  // A key changed while a Details cell is edited in its popup: the Details
  // tab reports it and refreshes its cells once the popup is done.
  virtual void SetMainUIText(const String& key) {}
  // The preset choice looks at the keys again.
  virtual void RefreshPresets(const std::vector<String>& keys) {}
  // Brings the tab that holds the control to the front.
  virtual void SelectGroupTab(wxWindow* control) {}
  // The window's first control of the key, or none.
  virtual wxWindow* FindControlForKey(const String& key) { return nullptr; }
  // A setting whose enabling depends on another one changed.
  virtual void ApplyDependentSetting(const StringPair& pair) {}
  // The preset choice follows the settings (off while a dialog writes back).
  virtual void EnablePresetTracking(bool on) {}
  // A control's usage event for the host's usage hook.
  virtual void TrackEvent(const String& name, const std::map<String, String>& properties) {}
  // The booklet maker's online help.
  virtual void ShowBookletMakerHelp() {}
};
