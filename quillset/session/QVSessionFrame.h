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

class QVSessionFrame : public QVMainFrame {
 public:
  // A setting's shown or locked state changed: every group container hears it.
  virtual void OnShownChanged(const String& key, bool shown) = 0;
  virtual void OnLockedChanged(const String& key, bool locked) = 0;
  // The window's controls of the key show it again in full but on the page
  // of that index: what the session's sink, which names no page, cannot ask.
  virtual void ShowKeyOutsidePage(const String& key, int page) = 0;
  virtual void EnableKeyControls(const String& key, bool enable) = 0;
  // The first mixed-media panel (a QVSessionMediaPanel) of the window's
  // built pages from that page index on, or none.
  virtual void* GetMixedMediaPanel(int index) = 0;
  // The controls bound to the key offer these texts as their choices.
  virtual void SetKeyChoices(const String& key, const std::vector<String>& choices) = 0;

  // ---- print ranges and dependent settings ----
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
  // What the session's sink published is shown in full on the window's
  // controls (the window subscribes to it); this shows the keys that wait
  // now: the end of a shown batch, or a part whose guard must hold over the
  // refreshes its own work raised.
  virtual void ShowWaitingKeys() {}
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
