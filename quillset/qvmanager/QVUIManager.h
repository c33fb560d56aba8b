// The settings session's knowledge of its host: the host kind derived from the
// host's mode, the main job-settings window it owns (a settings dialog, or for
// the embedded driver host a frame in the host's window) and the settings-
// summary panels it builds. The windows themselves implement the interfaces
// below and register their factory.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/DialogResult.h"
#include "framework/String.h"

class wxWindow;
class QVSummaryPanel;
class QVSummarySource;
class QVUIConfig;
class ZQControlInfo;
struct KeyValueArray;

// Host kinds.
enum QVHostKind : int32_t {
  kHostOPD = 0,
  kHostDriver = 1,
  kHostVP = 2,
  kHostDW = 3,
  kHostOPD2 = 4,
  kHostDorAZ = 5,
  kHostProfiler = 6,
  kHostServerPreset = 7,
  kHostVKR = 8,
  kHostOPDOther = 9,
  kHostServerPresetExplicit = 11,
};

// A main window that is ready answers as OK does; the id of the event that
// PostMainUIEvent sends.
enum { kMainUIReady = ID_DIALOG_OK, kMainUIEventId = 1453 };

// The job-settings frame (the main window's contents).
class QVMainFrame {
 public:
  virtual ~QVMainFrame();
  virtual bool InitUnitNames(void* startValue) = 0;
  virtual void CreateMixedMediaWindow(wxWindow* parent) = 0;
  virtual void AddKindEntries(const int32_t* kind) = 0;
  virtual int BuildLayout(const int32_t* kind) = 0;
  // What the window's end tells the session: the print action ran (which
  // saved the job), the plan action ran (with print).
  virtual bool WasPrintChosen() const { return false; }
  virtual bool WasPlanChosen() const { return false; }
  // The embedded page shows itself; it has no modal result (ID_DIALOG_CANCEL).
  virtual int Run() { return ID_DIALOG_CANCEL; }
  // The job header, or every panel, reads the settings again.
  virtual void RefreshJobList() {}
  virtual void RefreshFromSettings() {}
  // True when every setting of the window accepts its value.
  virtual bool ValidateSettings() { return true; }
  // What the window shows and has not yet written (a number still being
  // typed in) goes to the settings, asking nothing: the embedding's end.
  virtual void KeepShownValues() {}
};

// The settings dialog; it owns the frame it shows.
class QVMainDialog {
 public:
  virtual ~QVMainDialog();
  virtual QVMainFrame* GetFrame() const = 0;
  virtual void SetTitle(const String& title) = 0;
  // Lays out, sizes and places the dialog; kMainUIReady when it is ready.
  virtual int ShowSettings(const int32_t* kind) = 0;
  // Hands the dialog's event handler a command event with the id.
  virtual void ProcessMainUIEvent(int id) = 0;
  // Runs the dialog modally: ID_DIALOG_OK for OK, ID_DIALOG_CANCEL otherwise.
  virtual int ShowModal() { return ID_DIALOG_CANCEL; }
  virtual bool IsMaximized() const { return false; }
};

class QVMainUIFactory {
 public:
  virtual ~QVMainUIFactory();
  virtual QVMainDialog* NewDialogBox(int session, wxWindow* parent) = 0;
  // The simplified edition's frame when office is set.
  virtual QVMainFrame* NewFrame(int session, wxWindow* parent, bool office) = 0;
  // The automation tracker of the frame, when its setting asks for one.
  virtual void AttachTracker(QVMainFrame* frame, wxWindow* parent) = 0;
  virtual QVSummaryPanel* NewSummaryPanel(int session, wxWindow* parent) = 0;
};

// The window library registers its factory; without one no window is made.
void SetMainUIFactory(QVMainUIFactory* factory);
QVMainUIFactory* GetMainUIFactory();

// The host mode's kind; host mode 10 also sets the variant flag.
int32_t KindFromHostMode(bool* variant, uint32_t hostMode);

class QVUIManager {
 public:
  explicit QVUIManager(const uint32_t* hostMode);
  // Leaves the windows alone; only DestroyMainUI deletes them.
  virtual ~QVUIManager();
  QVUIManager(const QVUIManager&) = delete;
  QVUIManager& operator=(const QVUIManager&) = delete;

  int32_t GetKind() const { return m_iKind; }
  bool IsVPVariant() const { return m_bVPVariant; }
  bool m_bJobsImposed = false;

  // The embedded frame in kind DorAZ, else the dialog's frame; none before a
  // window is made.
  QVMainFrame* GetMainUI() const;
  QVMainDialog* GetDialog() const { return m_pDialogBox; }
  wxWindow* GetParentWindow() const { return m_pParentWindow; }
  // The title is UTF-8 (none reads as empty).
  void CreateMainUI(int session, const char* title, wxWindow* parent);
  // 0 after create-only; otherwise the layout's result (kMainUIReady: ready).
  int OpenMainUI(int session, const char* title, wxWindow* parent, void* startValue, bool createOnly);
  void DestroyMainUI();
  void PostMainUIEvent();

  // OPD from host modes 1 and 2, and VKR.
  bool IsEditorHostKind() const;
  // The kind's name, "_", then the name.
  String& GetKindPrefixedName(String& out, const String& name) const;
  void SetHostDialogName(const String& name);
  const String& GetHostDialogName() const { return m_strHostDialog; }

  // Summary panels, handed to the caller.
  QVSummaryPanel* CreateSummaryUI(int session, wxWindow* parent, const QVSummarySource& source,
                                  const ZQControlInfo& model, const QVUIConfig& config, const KeyValuePairList& keys,
                                  const KeyValuePairList& values) const;
  // None for a missing or empty array.
  QVSummaryPanel* CreateSummaryUIFromArray(int session, wxWindow* parent, const KeyValueArray* array,
                                           const QVUIConfig& config) const;
  // False for a missing panel (or a window that is none) or array.
  static bool UpdateSummaryUI(QVSummaryPanel* panel, const KeyValueArray* array);

 private:
  int32_t m_iKind;
  wxWindow* m_pParentWindow = nullptr;
  QVMainFrame* m_pQVFrameBase = nullptr;
  QVMainDialog* m_pDialogBox = nullptr;
  bool m_bVPVariant = false;
  String m_strHostDialog;
};
