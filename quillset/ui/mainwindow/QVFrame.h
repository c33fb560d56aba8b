// The main job-settings window: the frame (header, side tool strip, tab
// pages built on first show, button row). Its pages, tool strip and seams are
// in headers of their own, which this one brings along with the settings
// dialog that holds the frame and the factory the UI manager is given.
#pragma once

#include <wx/event.h>

#include <map>
#include <memory>
#include <vector>

#include <wx/bmpbndl.h>
#include <wx/panel.h>

#include "framework/String.h"
#include "quillset/session/ChangeSink.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mainwindow/ChangedKeys.h"
#include "quillset/ui/mainwindow/FrameIds.h"
#include "quillset/ui/mainwindow/FrameSeams.h"
#include "quillset/ui/mainwindow/MainWindowFactory.h"
#include "quillset/ui/mainwindow/MainWindowRules.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/ui/mainwindow/QVToolStrip.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

class QVDetailsControls;
class QVMSGTracker;
class ZQControlInfo;
class wxBoxSizer;
class wxChoice;
class wxSpinButton;
class wxSpinEvent;
class wxStaticBitmap;
class wxStaticText;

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
  void ShowKeyOutsidePage(const String& key, int page) override;
  void EnableKeyControls(const String& key, bool enable) override;
  void* GetMixedMediaPanel(int index) override;
  void SetKeyChoices(const String& key, const std::vector<String>& choices) override;
  void OpenMediaSelection(void* window, const String& key) override;
  // The catalog changed: its lists take the display order again.
  void ReloadPaperCatalog(bool families) override { OpenPaperCatalog(false); }
  // The model's catalog choice takes the order of the picker's saved sort
  // (worked out by the picker's sorter, never shown); then every built page
  // shows "*ZQPCMID" again.
  void OpenPaperCatalog(bool reset) override;
  // The booklet maker's own help file when it is there, else its online help.
  void ShowBookletMakerHelp() override;
  String GetBookletMakerHelpPath() const override;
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
  void ShowWaitingKeys() override;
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
  // The embedding's end: a number a field shows and has not yet written (a
  // percentage still being typed) goes to the settings when the field would
  // take it as it is left; one it would refuse leaves the job's value.
  // Nothing is asked.
  void KeepShownValues() override;
  int FindTabIndex(const String& group) const override;
  void SelectTab(int index) override;
  // The focus to the selected tab's tool in the side strip.
  void FocusCurrentTab();
  // The focus to the first setting control of the selected page that takes
  // it from the keyboard (else the page's first such window, else the tab's
  // tool): where the window opens, so that Enter is the default button's.
  void FocusFirstControl();
  void SelectTabById(const String& group) { SelectTab(FindTabIndex(group)); }
  // Alt+letter: true when a tab has the letter.
  bool SelectByMnemonic(wchar_t letter);
  // A key that comes up to the frame: Alt with a tab's letter, and no
  // control of the page marking it, selects that tab (true).
  bool HandleTabMnemonic(const wxKeyEvent& event);
  // Whether a shown, enabled control of the selected page marks the letter:
  // the page's own mnemonic goes before a tab's.
  bool PageHasMnemonic(wchar_t letter) const;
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
  bool OpenHelpFile(const String& path) override;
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
  // The state image of a position as a bundle, drawn for each window's scale
  // (the cached entry where the picture is not drawn).
  static wxBitmapBundle StatePicture(int index);
  // The skin's picture of that file at the window's content scale: past
  // scale 1 from its "@2x" file, or without one the file enlarged smoothly,
  // marked with the scale so that it keeps the file's size; an empty bitmap
  // without a picture.
  wxBitmap SkinPicture(const wxString& fileName) const;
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
  void RebuildPage(int index) override;
  // The job overview below the pages (Driver and DorAZ hosts); none else.
  QVJobOverviewPane* GetJobOverview() const { return m_overview; }
  // The overview follows the job choice: one job's sheets or the jobs' table.
  void ShowOverviewJobs();
  // The job (from 0) alone is edited, as the overview's double click asks.
  void SelectOverviewJob(int job);
  // The job's page previews; false when none is installed.
  bool ShowTabPreview(wxWindow* parent, const String& jobId);
  // The job the preview button shows: the first the window edits.
  String PreviewJobId();
  // Files removed from the disk when the window goes.
  void AddFileToDeleteAtClose(const String& path) { m_filesToDelete.push_back(path); }
  const std::vector<String>& GetFilesToDeleteAtClose() const { return m_filesToDelete; }
  // The automation tracker, when its setting asks for one; none otherwise.
  QVMSGTracker* GetTracker() const { return m_tracker.get(); }
  void SetTracker(std::unique_ptr<QVMSGTracker> tracker) override;
  static void SetLibraryFolder(const String& folder);
  static const String& GetLibraryFolder();

 private:
  void CreateHeader(wxBoxSizer* column);
  void RefreshPageStates();
  // The session's settings model; none without a session.
  const ZQControlInfo* Model() const;
  void CreateButtons(wxBoxSizer* column);
  String CurrentTabId() const;
  void RewrapPrintWarning();
  // Host mode 10: the VP host without locking.
  bool IsNoLockingVariant() const;
  void BuildToolStrip();
  // Each tab the model gives a letter gets one no other control of the
  // window shows (after the header and the button row exist).
  void AssignToolMnemonics();
  void OnButton(wxCommandEvent& event);
  void OnJobChoice(wxCommandEvent& event);
  void OnJobSpin(wxSpinEvent& event);
  // A key named without a write (or to be shown on its source too) waits
  // with the written ones: every page's control of it but the source's and
  // the page left out (-1: none) shows it.
  void QueueMention(const String& key, wxWindow* source, int skipPage);
  // The waiting keys shown when the event loop is idle, or by hand (a part
  // whose guard holds over what its work raised).
  void ShowKeysWhenIdle();
  void ShowKeys(bool byHand);
  // The keys the session wrote wait with the ones the controls name, each
  // to be shown on every page's control of it but its source's; a person's
  // change also gets the overview's text, the preset choice and the
  // reprocessing notice, and while a Details cell is edited the Details tab
  // notes each key.
  void QueueWrittenKeys(const std::vector<qvchange::SunkKey>& keys);
  // While a Details cell is edited in its popup, the Details tab notes the
  // key, reports it and refreshes its cells once the popup is done.
  void NoteDetailsKey(const String& key);

  int m_session;
  qvmain::WaitingKeys m_waitingKeys;
  // A preset was being applied while keys that asked for the preset choice
  // changed: the choice kept away, the reprocessing notice looks again.
  bool m_noticeWaiting = false;
  bool m_passByHand = false;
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
  // Each key's value when the session last published it (at first: when the
  // window opened), which tells a write that changed it from one that did not.
  std::map<String, String> m_seenValues;
  std::map<String, bool> m_openingTabLocks;
  std::map<String, bool> m_openingTabHidden;
  bool m_printChosen = false;
  bool m_planChosen = false;
  std::unique_ptr<QVMSGTracker> m_tracker;
  QVJobOverviewPane* m_overview = nullptr;
  std::vector<String> m_filesToDelete;
  // Last, so that it goes first: nothing is queued while the window goes.
  qvchange::ChangeSink::Subscription m_writes;
};
