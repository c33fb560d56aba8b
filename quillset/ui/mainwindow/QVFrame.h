// The main job-settings window: the frame (header, side tool strip, tab
// pages built on first show, button row) and the settings dialog that holds
// it, made by the factory the UI manager is given.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/panel.h>

#include "framework/String.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"

class ZQTabMenuButton;
class QVDetailsControls;
class QVMSGTracker;
class QVUIConfig;
class QVGroupPanelHeader;
class QVPanelHeader;
class wxSizer;
class wxStaticBoxSizer;
class QVUIBase;
class QVUIMixedMedia;
class ZQControlInfo;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxSpinButton;
class wxSpinEvent;
class wxStaticBitmap;
class wxStaticText;

// Window ids of the frame's own buttons.
enum : int {
  kIdPrint = 4001,
  kIdPrintWarning = 4004,
  kIdLockAll = 4006,  // Lock All / Unlock All: the label holds the state
  kIdPlan = 4008,
  kIdHelp = 4009,
  kIdPrintActions = 4010,  // the arrow beside Print: the print-actions menu
  kIdShowAll = 4017,  // Show All / Hide All
  kIdTabHelp = 4018,  // the Color tab's help
  kIdLockTab = 4103,
  kIdShowTab = 4104,
  kIdResetTab = 4105,
  kIdJobChoice = 4110,
  kIdJobSpin = 4111,
};

// The online help (its own window, built elsewhere); none: Help does nothing.
class QVOnlineHelp {
 public:
  virtual ~QVOnlineHelp();
  // `page`: the context; `kind`: the help's application ("MacDriver", "OPD").
  virtual void OpenOnlineHelp(wxWindow* parent, int session, const String& page, const String& kind) = 0;
};
QVOnlineHelp* SetOnlineHelp(QVOnlineHelp* help);

// The setting control of a kind that a windows library above this one makes
// (none: the control of the kind's family); returns the previous maker.
using QVSettingControlMaker = std::function<QVUIBase*(int instance, wxWindow* parent, const String& key, long style)>;
QVSettingControlMaker SetSettingControlMaker(uint32_t kind, QVSettingControlMaker maker);
// The control a tab page makes for a key, on `parent`, for the container
// `owner` (the factory of the page's kinds and the makers above).
QVUIBase* MakeSettingControl(QVUIContainer* owner, wxWindow* parent, const String& key, long style);

// The feature group of a sub-pane (by its feature kind, qvmain::FeatureKindOf)
// that a windows library above this one makes, with its controls built; none:
// the sub-pane's keys as plain rows. Returns the previous maker.
using QVFeatureGroupMaker = std::function<QVUIContainer*(int instance, wxWindow* parent, const String& group,
                                                          const String& subGroup, const std::vector<String>& keys)>;
QVFeatureGroupMaker SetFeatureGroupMaker(int featureKind, QVFeatureGroupMaker maker);

// The job overview below the pages, made by a windows library above this one
// (none: the window has no overview). It is a child window of the frame.
class QVJobOverviewPane {
 public:
  virtual ~QVJobOverviewPane();
  virtual wxWindow* GetWindow() = 0;
  virtual void SetSingleJob(bool single) = 0;
  virtual void SetJobNames(const std::vector<String>& names) = 0;
  virtual void SetTabContainer(QVUIContainer* container) = 0;
  virtual void OnSettingChanged(const String& key, const String& value) = 0;
  virtual void ReloadMediaExceptions() = 0;
  virtual void ReloadTable() = 0;
  virtual void UpdateTitle() = 0;
  virtual bool IsExpanded() const = 0;
};
// (session, the frame, initially expanded); returns the previous maker.
using QVJobOverviewMaker = std::function<QVJobOverviewPane*(int, wxWindow*, bool)>;
QVJobOverviewMaker SetJobOverviewMaker(QVJobOverviewMaker maker);
// Shows the job's page previews modally (session, parent, job id) and adds
// the temporary files it made to the list; returns the previous runner.
using QVTabPreviewRunner = std::function<void(int, wxWindow*, const String&, std::vector<String>&)>;
QVTabPreviewRunner SetTabPreviewRunner(QVTabPreviewRunner runner);

// One tab page: the setting-bound controls of its group's keys, made on
// first show. Feature groups and the other special pages come with their own
// pages later; until then every page is this one.
class QVGroupPanel : public QVUIContainer {
 public:
  QVGroupPanel(int instance, wxWindow* parent, const String& group, const String& title);
  const String& GetGroupName() const { return m_group; }
  const String& GetTitle() const { return m_title; }
  bool IsBuilt() const { return m_built; }
  // Makes the controls of the group's shown keys; once.
  void BuildPage();
  // A page built while hidden (the summary builds every page) is fitted to
  // its controls when it is first shown.
  bool Show(bool show = true) override;
  // The key's control, or none (also before the page is built).
  QVUIBase* ControlForKey(const String& key) { return m_built ? FindControlByKey(key) : nullptr; }
  // The VKR host's Lock Tab / Show Tab buttons in the title row.
  void SetTabButtons(bool on) { m_tabButtons = on; }
  // The title row's Reset button (every host but Driver and DorAZ).
  void SetResetButton(bool on) { m_resetButton = on; }
  // Pages that reset nothing answer false.
  virtual bool ShowsResetButton() const { return true; }
  // Whether the job overview shows below the page (not for the pages
  // without settings).
  virtual bool ShowsJobOverview() const { return true; }
  // A Reset or Defaults label: the page's unlocked settings go back to the
  // description's defaults, the jobs take them and the controls show them;
  // true. Any other label: false, nothing changes.
  virtual bool OnReset(const String& label);
  // On OK or Print, once the pages took their values: the workflow page stores the chosen workflow (true); others nothing.
  virtual bool ApplyWorkflowOnPrint() { return false; }
  void UpdateTabButtons(const ZQControlInfo& model);
  // The page's title strip, once the page is built.
  QVGroupPanelHeader* GetHeader() const { return m_header; }
  // The sub-groups' headers, in order.
  const std::vector<QVPanelHeader*>& GetHeaders() const { return m_headers; }
  // The page's own group id, or the id of one of its sub-groups.
  bool HasPanelId(const String& id) const;
  // The media page's mixed-media panel once the page is built; none else.
  QVUIMixedMedia* GetMixedMediaPanel() const { return m_mixedMedia; }
  // The feature groups the page holds, in order.
  const std::vector<QVUIContainer*>& GetFeatureGroups() const { return m_featureGroups; }
  // The groups' rules run for their own controls; their enabling rules after the page's.
  void AfterControlEvent(QVUIBase* control, bool byUser) override;
  void EnableControls(bool enable) override;
  // The page's own controls, then each feature group and the mixed-media
  // panel with their own rules.
  void RefreshControlForKey(const String& key, QVUIBase* except) override;
  void RefreshAll() override;
  void RefreshAllControls() override;
  void RefreshMediaControls(bool notify) override;
  void OnPresetApplied() override;
  void OnKeyShownChanged(const String& key, bool shown) override;
  void OnKeyLockedChanged(const String& key, bool locked) override;

  // The sub-groups the page shows under its keys' controls, each with the
  // panel group that holds it.
  struct PageSubGroup {
    String group;
    StringPair subGroup;
  };

 protected:
  // The keys whose controls the page shows above its sub-groups.
  virtual void GetPageKeys(std::vector<String>& keys);
  // Pages with groups of their own make them here, above the rows; and keep
  // the sub-groups they build themselves out of the default building.
  virtual void AddPageGroups(wxSizer* sizer) {}
  virtual void FilterSubGroups(std::vector<StringPair>& subGroups) {}
  // A feature group under its header in `sizer`, known to the page.
  void AddFeatureGroup(QVUIContainer* group, const StringPair& sub, wxSizer* sizer,
                       const String& owner = String());
  // (`owner`: the panel group that holds `sub`; none: the page's own.)
  // The page's own buttons in its title row, before Reset.
  virtual void AddHeaderButtons(QVGroupPanelHeader& header) {}
  // What the page shows between its title row and its keys' controls.
  virtual void AddPageTop(wxBoxSizer& sizer) {}
  // The group's own sub-groups, in the model's order.
  virtual void GetPageSubGroups(std::vector<PageSubGroup>& subGroups);
  // A page that shows its own keys as one feature group makes it here (its
  // controls built); none: the keys as plain rows.
  virtual QVUIContainer* MakePageGroup(const std::vector<String>& keys) { return nullptr; }
  // False for a sub-group whose settings the page shows in its own group.
  virtual bool ShowsSubGroup(const String& subGroup) { return true; }

 public:
  // The Layout tab's controls when this page is that tab.
  virtual QVSessionLayoutControls* GetLayoutControls() { return nullptr; }
  // After defaults were applied: the Layout tab forgets its remembered
  // imposition and template names (true); other pages do nothing (false).
  virtual bool ResetImposition() { return false; }
  // The Details tab's controls when this page is that tab.
  virtual QVDetailsControls* GetDetailsControls() const { return nullptr; }

 protected:

 private:
  // The pad-printing sub-group's keys in their places, its enabling rules
  // set in the model.
  std::vector<String> ArrangePadPrinting(ZQControlInfo& model, const std::vector<String>& keys);
  void AddDefineCoverButton(ZQControlInfo& model);
  QVUIBase* MakeControl(wxWindow* parent, const String& key, long style);
  // A titled box of the keys' controls, or none when it holds none.
  wxStaticBoxSizer* AddBox(const String& title, const std::vector<String>& keys, const String& style);
  // The boxes made so far in two balanced columns, into `sizer`.
  void PlaceBoxes(wxSizer* sizer, std::vector<wxStaticBoxSizer*>& boxes);
  // The controls of the keys on `parent`, in `sizer`; how many were made.
  int AddControls(wxWindow* parent, wxSizer* sizer, const std::vector<String>& keys);
  // The feature group that holds the control, or none.
  QVUIContainer* GroupOf(QVUIBase* control) const;
  std::vector<QVPanelHeader*> m_headers;
  std::vector<QVUIContainer*> m_featureGroups;
  QVGroupPanelHeader* m_header = nullptr;
  QVUIMixedMedia* m_mixedMedia = nullptr;
  bool m_tabButtons = false;
  bool m_resetButton = false;
  bool m_fitPending = false;
  String m_group;
  String m_title;
  bool m_built = false;
};

// The picture behind a tab page's title strip.
wxBitmap TabHeaderPicture();

// The side tool strip: one entry per tab (a panel with its button), the
// selected one highlighted; arrows move the selection, Alt+letter picks the
// tab with that letter. The strip is one Tab stop, its selected tool.
class QVToolStrip : public wxPanel {
 public:
  explicit QVToolStrip(wxWindow* parent);
  // The tool's pictures: normal, normal, selected, hover; the first one shows.
  wxButton* AddTool(const String& title, const std::vector<wxBitmap>& icons);
  // The tool of an entry or of its button; -1 for any other window.
  int GetToolIndex(wxWindow* window) const;
  wxButton* GetTool(int index) const;
  ZQTabMenuButton* GetEntry(int index) const;
  int GetToolCount() const { return static_cast<int>(m_entries.size()); }
  void SetSelected(int index);
  int GetSelected() const { return m_selected; }

 private:
  void OnToolKey(wxKeyEvent& event);
  std::vector<ZQTabMenuButton*> m_entries;
  int m_selected = -1;
};

class QVFrame : public wxPanel, public QVFrameBase {
 public:
  QVFrame(int session, wxWindow* parent);
  ~QVFrame() override;

  // ---- what the UI manager asks ----
  bool InitUnitNames(void* startValue) override;
  void CreateMixedMediaWindow(wxWindow* parent) override {}
  void AddKindEntries(const int32_t* kind) override;
  int BuildLayout(const int32_t* kind) override;

  // ---- what the session asks ----
  void OnShownChanged(const String& key, bool shown) override;
  void OnLockedChanged(const String& key, bool locked) override;
  void OnKeyChanged(const String& key, const String* value, int index) override;
  void EnableKeyControls(const String& key, bool enable) override;
  void* GetMixedMediaPanel(int index) override;
  void SetKeyChoices(const String& key, const std::vector<String>& choices) override;
  void RefreshControlForKey(const String& key) override;
  void RefreshRangeControl(const String& key) override { RefreshControlForKey(key); }
  void OpenMediaSelection(void* window, const String& key) override;
  // The catalog changed: its lists take the display order again.
  void ReloadPaperCatalog(bool families) override { OpenPaperCatalog(false); }
  // The model's catalog choice takes the order of the picker's saved sort
  // (worked out by the picker's sorter, never shown); then every built page
  // shows "*ZQPCMID" again.
  void OpenPaperCatalog(bool reset) override;
  void ShowBookletMakerHelp() override;
  void ShowMasterPreview(void* parent, const String& name, bool first, bool second) override {}
  void UpdateJobOverview(const String& key, const String& value) override;
  // The media page's mixed-media panel (the page is built first); none
  // without a mixed-media model.
  QVSessionMediaPanel* GetMediaPanel() override;
  // The Layout tab's controls, once its page is built; none without it.
  QVSessionLayoutControls* GetLayoutControls() override;
  // The Details tab's controls, once that tab was first shown; none before
  // and without that tab.
  QVDetailsControls* GetDetailsControls() const override;
  void RefreshAfterTemplate() override { RefreshBuiltPages(); }
  wxWindow* GetPromptParent() override { return wxGetTopLevelParent(this); }
  void OnControlKeyChanged(const String& key, wxWindow* source) override;
  void RefreshPresets(const std::vector<String>& keys) override;
  void TrackEvent(const String& name, const std::map<String, String>& properties) override;
  void SelectGroupTab(wxWindow* control) override;
  wxWindow* FindControlForKey(const String& key) override;

  // ---- the window's own operations ----
  wxWindow* GetFrameWindow() override { return this; }
  int GetSessionIndex() const override { return m_session; }
  int32_t GetKind() const override { return m_kind; }
  int GetTabCount() const override { return m_container ? m_container->GetPageCount() : 0; }
  QVGroupPanel* GetPage(int index) const override { return m_container ? m_container->GetPage(index) : nullptr; }
  int GetCurrentTab() const { return m_container ? m_container->GetCurrentIndex() : -1; }
  QVGroupContainer* GetGroupContainer() const override { return m_container.get(); }
  QVGroupPanel* GetCurrentPage() const override { return GetPage(GetCurrentTab()); }
  // The key's control label, else its display name; 0 or the session's status.
  int32_t GetKeyLabel(const String& key, String& out) const override;
  // The value as the window shows it; 0, or 0x80000000 when none converts it.
  int32_t ValueToDisplay(const String& key, const String& value, String& out, int job) override;
  // The first built page whose controls refuse their values is selected;
  // false then. CheckPages is the second check (Plan).
  bool ValidatePages();
  bool CheckPages();
  bool ValidateSettings() override { return ValidatePages(); }
  int FindTabIndex(const String& group) const override;
  void SelectTab(int index) override;
  // The focus to the selected tab's tool in the side strip.
  void FocusCurrentTab();
  void SelectTabById(const String& group) { SelectTab(FindTabIndex(group)); }
  // Every built page's control of the key shows the setting again.
  void ShowKeyOnPages(const String& key);
  // Alt+letter: true when a tab has the letter.
  bool SelectByMnemonic(wchar_t letter);
  const qvmain::MnemonicTable& GetMnemonics() const { return m_mnemonics; }
  QVToolStrip* GetToolStrip() const { return m_strip; }
  wxChoice* GetJobChoice() const { return m_jobChoice; }
  wxSpinButton* GetJobSpin() const { return m_jobSpin; }
  int GetHeaderMinWidth() const { return m_headerMinWidth; }
  bool FillJobChoice();
  bool IsAllJobsSelected() const;
  void ApplyJobEntry(int entry);
  // The settings as the window found them, written back on Cancel.
  void RestoreOpeningValues();
  void LockAll(bool lock);
  void ShowAll(bool shown);
  // The VKR tab buttons of the current page: lock, show or reset the tab.
  void LockTab(int index, bool lock);
  void ShowTab(int index, bool shown);
  void ResetTab(int index);
  void ShowConnectionLost();
  bool OpenHelpFile(const String& path);
  bool IsPrintChosen() const { return m_printChosen; }
  bool WasPrintChosen() const override { return m_printChosen; }
  bool IsPlanChosen() const { return m_planChosen; }
  bool WasPlanChosen() const override { return m_planChosen; }
  // "Job will be processed again before printing." when a job the job
  // choice names is a ripped job that will be processed again.
  void RefreshReprocessingNotice();
  // Print in the job-list hosts: shown with server jobs, enabled when a
  // selected job can print.
  void RefreshPrintButtons();
  // The warning beside the print buttons of the job-list hosts: shown with
  // its (translated) text, broken into lines that leave the buttons room.
  void ShowPrintWarning(const String& text) override;
  void ShowPrintWarningIcon(bool on) override;
  wxStaticText* GetPrintWarningText() const { return m_warningText; }
  // "Printer Status" and its colon, then the status (or the second text, or
  // "Idle").
  String GetPrinterStatusText(const String& status, const String& second) const;
  // The dialog's position and size and the current page, into the session.
  void StoreWindowPlacement();
  // The bitmap scaled to the window's resolution.
  wxBitmap ScaleBitmap(const wxBitmap& bitmap) const;
  // The server's logo of that index as a picture on the parent, its width
  // into `width`; none when the server has no such logo.
  wxStaticBitmap* CreateServerLogo(wxWindow* parent, int32_t index, int& width);
  // The embedded frame's logo area: the server's logo, then the logo mark,
  // each followed by a line; `width` grows by what they take.
  wxBoxSizer* CreateLogoSizer(wxWindow* parent, int& width);
  void SetPrintChosen() { m_printChosen = true; }
  void RefreshBuiltPages() override;
  // The tab's page made anew from the session (its controls built when it
  // is the one shown), in the old page's place.
  void RebuildPage(int index);
  // The job overview below the pages (Driver and DorAZ hosts); none else.
  QVJobOverviewPane* GetJobOverview() const { return m_overview; }
  // The overview follows the job choice: one job's sheets or the jobs' table.
  void ShowOverviewJobs();
  // The job (from 0) alone is edited, as the overview's double click asks.
  void SelectOverviewJob(int job);
  // The job's page previews; false when none is installed.
  bool ShowTabPreview(wxWindow* parent, const String& jobId);
  // Files removed from the disk when the window goes.
  void AddFileToDeleteAtClose(const String& path) { m_filesToDelete.push_back(path); }
  const std::vector<String>& GetFilesToDeleteAtClose() const { return m_filesToDelete; }
  // The automation tracker, when its setting asks for one; none otherwise.
  QVMSGTracker* GetTracker() const { return m_tracker.get(); }
  void SetTracker(std::unique_ptr<QVMSGTracker> tracker);
  static void SetLibraryFolder(const String& folder);
  static const String& GetLibraryFolder();

 private:
  void CreateHeader(wxBoxSizer* column);
  void RefreshPageStates();
  // The session's settings model; none without a session.
  ZQControlInfo* Model() const;
  void CreateButtons(wxBoxSizer* column);
  String CurrentTabId() const;
  void RewrapPrintWarning();
  // Host mode 10: the VP host without locking.
  bool IsNoLockingVariant() const;
  void BuildToolStrip();
  void OnButton(wxCommandEvent& event);
  void OnJobChoice(wxCommandEvent& event);
  void OnJobSpin(wxSpinEvent& event);

  int m_session;
  int32_t m_kind = kHostOPD;
  std::unique_ptr<QVGroupContainer> m_container;
  QVToolStrip* m_strip = nullptr;
  wxBoxSizer* m_pageColumn = nullptr;
  wxChoice* m_jobChoice = nullptr;
  wxSpinButton* m_jobSpin = nullptr;
  wxStaticBitmap* m_warningIcon = nullptr;
  wxStaticText* m_warningText = nullptr;
  String m_warning;  // the warning as given, before its line breaks
  int m_warningWrap = -1;
  int m_headerMinWidth = 0;
  qvmain::MnemonicTable m_mnemonics;
  qvui::InitialValueMap m_opening;
  std::map<String, String> m_openingCurrent;
  std::map<String, bool> m_openingTabLocks;
  std::map<String, bool> m_openingTabHidden;
  bool m_printChosen = false;
  bool m_planChosen = false;
  std::unique_ptr<QVMSGTracker> m_tracker;
  QVJobOverviewPane* m_overview = nullptr;
  std::vector<String> m_filesToDelete;
};

class QVDialogBox : public wxDialog, public QVMainDialog {
 public:
  QVDialogBox(int session, wxWindow* parent);
  ~QVDialogBox() override;
  // The toolkit's modal loop, for the toolkit and for the session alike:
  // 5100 on OK, 5101 on Cancel.
  int ShowModal() override { return wxDialog::ShowModal(); }

  QVMainFrame* GetFrame() const override { return m_frame; }
  QVFrame* GetMainFrame() const { return m_frame; }
  void SetTitle(const String& title) override { wxDialog::SetTitle(title); }
  int ShowSettings(const int32_t* kind) override { return PrepareFrame(kind ? *kind : kHostOPD); }
  void ProcessMainUIEvent(int id) override;
  int PrepareFrame(int32_t kind);
  void KeepOnScreen();
  bool IsMaximized() const override { return wxDialog::IsMaximized(); }

 private:
  QVUIConfig* Config() const;
  // Size and move events keep the placement in the session once it is read.
  void OnSize(wxSizeEvent& event);
  void OnMove(wxMoveEvent& event);
  bool m_placementKept = false;
  void OnButton(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnMenu(wxCommandEvent& event);
  void End(int code);

  QVFrame* m_frame;
};

// Installs the main window's factory with SetMainUIFactory; `libraryFolder`
// is the library's own folder (skins, help files).
void InstallMainWindowFactory(const String& libraryFolder);
// Runs a settings dialog the UI manager made and prepared, modally; 5100 on
// OK, 5101 on Cancel (also for none).
int RunMainDialog(QVMainDialog* dialog);
