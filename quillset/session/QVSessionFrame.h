// What a settings session asks of its main settings window beyond what the
// user-interface manager needs to build it. The window the manager's factory
// makes implements it; a session without such a window skips every call.
#pragma once

#include "framework/String.h"
#include "quillset/qvmanager/QVUIManager.h"

class QVSessionFrame : public QVMainFrame {
 public:
  // A setting's shown or locked state changed: every group container hears it.
  virtual void OnShownChanged(const String& key, bool shown) = 0;
  virtual void OnLockedChanged(const String& key, bool locked) = 0;
  // A rule changed the setting; value null when the window reads it itself.
  virtual void OnKeyChanged(const String& key, const String* value, int index) = 0;
  virtual void EnableKeyControls(const String& key, bool enable) = 0;
  // The window's mixed-media panel of that index, or none.
  virtual void* GetMixedMediaPanel(int index) = 0;
  // The paper-catalog lists read the catalog again (with its families).
  virtual void ReloadPaperCatalog(bool families) = 0;
  // The master's preview, modal over the parent.
  virtual void ShowMasterPreview(void* parent, const String& name, bool first, bool second) = 0;
};
