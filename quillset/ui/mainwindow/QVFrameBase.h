// What the windows above the main window ask of it: the settings window's
// interface beyond the session's (QVSessionFrame). The frame implements it;
// windows reach the frame only through this, never through its class.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/String.h"
#include "quillset/session/QVSessionFrame.h"

class QVDetailsControls;
class QVGroupContainer;
class QVGroupPanel;
class QVMSGTracker;
class wxWindow;

class QVFrameBase : public QVSessionFrame {
 public:
  // The frame as a window (the parent of its pages and dialogs).
  virtual wxWindow* GetFrameWindow() = 0;
  virtual int GetSessionIndex() const = 0;
  virtual int32_t GetKind() const = 0;

  // ---- tabs ----
  virtual QVGroupContainer* GetGroupContainer() const = 0;
  virtual int GetTabCount() const = 0;
  virtual QVGroupPanel* GetPage(int index) const = 0;
  virtual QVGroupPanel* GetCurrentPage() const = 0;
  virtual int FindTabIndex(const String& group) const = 0;
  virtual void SelectTab(int index) = 0;
  // Every built page reads its settings again.
  virtual void RefreshBuiltPages() = 0;
  // The tab's page made anew from the session (its controls built when it
  // is the one shown), in the old page's place.
  virtual void RebuildPage(int index) = 0;
  // The Details tab's controls, once that tab was first shown.
  virtual QVDetailsControls* GetDetailsControls() const = 0;

  // ---- settings as the window shows them ----
  // The key's control label, else its display name; 0 or the session's status.
  virtual int32_t GetKeyLabel(const String& key, String& out) const = 0;
  // The value as the window shows it; 0, or 0x80000000 when none converts it.
  virtual int32_t ValueToDisplay(const String& key, const String& value, String& out, int job) = 0;

  // ---- the print row ----
  virtual void ShowPrintWarning(const String& text) = 0;
  virtual void ShowPrintWarningIcon(bool on) = 0;

  // ---- help and automation ----
  // Opens a help file or web page after its checks; false when refused.
  virtual bool OpenHelpFile(const String& path) = 0;
  // The booklet maker's help file, and whether it is there.
  virtual String GetBookletMakerHelpPath() const = 0;
  bool HasBookletMakerHelp() const;
  // The automation tracker, which lives as long as the frame.
  virtual void SetTracker(std::unique_ptr<QVMSGTracker> tracker) = 0;

 protected:
  ~QVFrameBase() = default;
};

// The main window that holds the window, or none.
QVFrameBase* FindFrameOf(wxWindow* window);
// The session's main window, or none.
QVFrameBase* FrameOfSession(int session);
