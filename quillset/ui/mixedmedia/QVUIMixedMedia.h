// The mixed-media panel: the job's covers, page ranges, blank inserts and
// tabs in a list, with the Show filter, the chapters row and the buttons
// that define, edit and delete entries through the media dialogs. The main
// window's panel also answers the exported media interface.
#pragma once

#include <memory>
#include <vector>

#include <wx/panel.h>
#include <wx/timer.h>

#include "quillset/session/QVSessionPanels.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"
#include "quillset/ui/mixedmedia/MixedMediaRules.h"
#include "quillset/ui/mixedmedia/QVMMListCtrl.h"
#include "quillset/ui/mixedmedia/QVUIFinishSubset.h"

class QVUIBaseControl;
class QVUIBookletMixedMedia;
class wxButton;
class wxCheckBox;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

class QVUIMixedMedia : public QVUIContainer, public QVSessionMediaPanel {
 public:
  // booklet: the panel carries the booklet sub-panel, a child of the same
  // parent that the creator places.
  QVUIMixedMedia(int session, wxWindow* parent, const String& name, bool compact, bool booklet = false);
  ~QVUIMixedMedia() override;

  qvmm::MixedMediaEditor& Editor() { return m_editor; }
  int GetViewFlags() const { return m_iFlags; }
  int GetShowFilter() const { return m_iShowFilter; }
  bool IsCompact() const { return m_bCompact; }
  bool IsBusy() const { return m_bBusy; }
  QVMMListCtrl* GetList() const;
  // What the list shows in its middle while it has no rows.
  wxString GetListEmptyText() const;
  wxWindow* GetButton(int id) const;
  int GetDefineCoverID() const { return m_iDefineCoverID; }
  int GetNewRangeID() const { return m_iNewRangeID; }
  int GetNewInsertID() const { return m_iNewInsertID; }
  int GetNewTabID() const { return m_iNewTabID; }
  int GetEditID() const { return m_iEditID; }
  int GetDeleteID() const { return m_iDeleteID; }
  int GetChapterTextID() const { return m_iChapterTextID; }
  wxCheckBox* GetShowBox(int bit) const;
  wxCheckBox* GetShowAllBox() const { return m_showAll; }
  QVUIFinishSubset* GetFinishSubset() const { return m_pFinishSubset; }
  const String& GetWildcardText() const { return m_strWildcardText; }
  // The text the list shows while it has no rows.
  String GetEmptyText() const;

  // ---- list ----
  void RebuildRows();
  // What the list and the booklet strip show for an entry's range text.
  String GetRangeDisplayText(int32_t kind, const String& rangeText) const;
  int32_t EntryOfRow(int32_t row) const;
  int32_t RowOfEntry(int32_t index) const;
  std::vector<int32_t> GetSelectedRows() const;
  // Selects the rows of the entries (model indexes); the first becomes the
  // list's current row, so that a plain click then selects its row alone.
  void SelectEntries(const std::vector<int32_t>& indexes);
  // Every row selected (Ctrl+A in the list).
  void SelectAllRows();
  // The model indexes of the entries of these ids that the model still has.
  std::vector<int32_t> IndexesOfIds(const std::vector<int32_t>& ids) const;
  // The entries changed outside the panel (the exported media interface):
  // the rows, buttons and main window follow once the host's calls are done,
  // or before the panel acts on its rows.
  void ScheduleEntriesRefresh();
  void FlushEntriesRefresh();
  bool AreRowsStale() const { return m_bRowsStale; }
  bool CanEditSelection();
  // Deletes the rows and their entries, the last first.
  void DeleteRows(const std::vector<int32_t>& rows);
  // The list, the model's lists and the main window follow the entries.
  void Reload(bool notify);
  void RefreshAll() override;
  // The controls, the empty text, the finishing warning and the booklet
  // strip from the model.
  void RefreshAllControls() override;
  // A changed setting: the in-use key refreshes the whole panel; the booklet
  // strip follows its keys.
  void RefreshControlForKey(const String& key, QVUIBase* except) override;

  // ---- actions ----
  // Returns false only when the tab limit refused a new tab.
  bool OnAction(int id);
  bool RunEntryDialog(int32_t kind, wxWindow* parent);
  bool EditEntry(int32_t index, wxWindow* parent);
  void SetEditEntries(int32_t index);
  // The ids of the entries m_vecEditEntries names now, kept for the end of
  // the dialog.
  void NoteEditIds();
  const std::vector<int32_t>& GetEditEntries() const { return m_vecEditEntries; }
  bool IsEditingEntry() const { return m_bEditingEntry; }
  void EnableEntryButtons(bool on);
  void RefreshControls(bool start) override;
  void ApplyChapterText();
  void ApplySubsetFinishing();
  void SaveInUseState();
  void RestoreInUseState();
  // The tab texts' fonts from the server, read once.
  void LoadTabFonts();
  const std::vector<String>& GetTabFontNames() const { return m_arrFontNames; }
  const std::vector<String>& GetTabFontSizes() const { return m_arrFontSizes; }
  // The list's column widths into the UI configuration (not while edited
  // from the summary); the panel does it when it goes.
  void SaveColumnWidths();
  // The column widths and tab fonts to the main window's panel when that is
  // another; the setting popup calls it when it closes.
  void CopyStateToMainPanel();
  // The state control of "*ZQMMInUse" (its lock and show-or-hide icons).
  QVUIBaseControl* CreateInUseControl(wxWindow* parent);
  QVUIBaseControl* GetInUseControl() const { return m_pInUseControl; }
  bool IsSummaryEdit() const { return m_bSummaryEdit; }
  // A remembered position and size; false while all four are 0.
  bool GetPlacement(wxPoint& position, wxSize& size) const;
  void SetPlacement(const wxPoint& position, const wxSize& size);

  // ---- the booklet sub-panel ----
  QVUIBookletMixedMedia* GetBookletPanel() const { return m_pBookletPanel; }
  // True while the booklet sub-panel is active; the blank-insert dialog asks.
  bool IsEditorOpen() const;
  // The rows and buttons follow the sub-panel's active state.
  void UpdateBookletModeControls();
  // The blank inserts' positions to the sub-panel; its answer.
  bool SyncBookletInserts();
  // The page ranges with their own settings, merged when equal; its answer.
  bool SyncBookletRanges();
  // The entries' texts and the selection to the sub-panel.
  void SyncBookletPanel(bool selectionOnly);
  void RefreshBookletPanel();
  // The sub-panel and its header shown (by their own expanded states) or hidden.
  void ShowBookletPreview(bool show);
  // The container's toggle; the booklet sub-panel follows.
  bool ToggleExpanded() override;
  // A setting changed: the sub-panel follows while it is active.
  void RefreshBookletForKey(const String& key);
  // Inserted sheets before the insert at the page text, ties by list order.
  int CountInsertedSheetsBefore(const String& pageText, int32_t index) const;

  // ---- QVSessionMediaPanel ----
  const ZQMixedMediaInfo* GetMixedMediaInfo() override { return m_editor.Media(); }
  bool IsMediaAvailable(const String& kindName) override { return m_editor.IsMediaAvailable(kindName); }
  int32_t ApplyEntrySettings(int32_t* kind, const KeyValuePairList& settings, bool flag) override;
  bool GetEditedKeys(int32_t* kind, std::vector<String>& keys) override;
  void SetDialogParent(void* window) override { m_dialogParent = window; }
  bool RunEntryDialog(int32_t kind, bool& confirmed) override;
  bool EditEntry(int32_t index, bool& confirmed) override;
  bool OpenGlobalMedia(bool& confirmed) override;
  bool OpenMediaExceptions(bool& confirmed) override;
  bool OpenPaperCatalog(int32_t kind, const String& current, int32_t* index, bool& confirmed) override;
  bool OpenPadCover(wxWindow* parent, bool& confirmed) override;
  bool OpenMediaSelection(wxWindow* parent, const String& key, bool& confirmed) override;
  int32_t GetCurrentEntryId() override { return m_currentEntryId; }
  void SetSelectedEntries(const std::vector<int32_t>& indexes) override { m_vecSelectedEntries = indexes; }
  void ClearSelectedEntries() override { m_vecSelectedEntries.clear(); }
  void LeaveInitialState() override {
    if (m_viewState == 0) m_viewState = 1;
  }
  int32_t GetViewState() override { return m_viewState; }
  String GetRangeText() override { return m_editor.GetMediaUIInfo().rangeText; }
  String GetDuplexText() override { return m_editor.GetMediaUIInfo().duplexText; }
  void SetTabAttributeMode(bool on) override { m_bTabAttributeMode = on; }
  bool IsTabAttributeMode() const { return m_bTabAttributeMode; }
  void SetCoverRequest(const int32_t* request) override { m_editor.SetCoverRequest(request); }
  void EnsureMediaUIMode() override { m_editor.EnsureMediaUIMode(); }
  void SetMediaUIInfo(const String& range, int32_t mode, const String& duplex) override;
  bool AddMediaRanges(const String& type, const String& text, std::vector<int32_t>* record) override;
  bool SetEntrySettings(const KeyValuePairList& settings, int32_t id) override;
  void RefreshEntries() override { ScheduleEntriesRefresh(); }
  int32_t KindFromTypeText(const String& type) override { return qvmm::KindFromTypeText(type); }
  bool SetCoversOn(bool on) override { return m_editor.SetCoversOn(on); }
  bool SetCoversDefined(int32_t front, int32_t back) override { return m_editor.SetCoversDefined(front, back); }
  bool GetCoversDefined(int32_t* front, int32_t* back) override { return m_editor.GetCoversDefined(front, back); }

 protected:
  // A scrolled window without a least size of its own asks for no height
  // but its scroll bar's; the panel asks for its content's height, so that a
  // page lays it out whole and scrolls itself instead.
  wxSize DoGetBestSize() const override;

 private:
  // The list of every selected job (ZQMixedMediaInfo's shared list).
  static const int kAll;

  void BuildViews(bool booklet);
  void BuildHeaderRow(wxSizer* sizer);
  // The main window's mixed-media panel, or none.
  QVUIMixedMedia* MainWindowPanel() const;
  // Whose change the in-use key is: the panel's, but none while it is edited
  // from the summary, which reports the key when its popup closes.
  const wxWindow* InUseSource() const { return m_bSummaryEdit ? nullptr : this; }
  void BuildChaptersRow(wxSizer* sizer);
  void BuildShowFilterRow(wxSizer* sizer);
  void BuildListAndButtons(wxSizer* sizer);
  std::vector<String> ColumnKeys(bool displayNames) const;
  // The cells of the entry's row; false for no such entry.
  bool BuildEntryCells(int32_t index, const std::vector<String>& columns, std::vector<String>& cells,
                       qvmm::CellTextMemo* memo = nullptr) const;
  void UpdateButtons();
  void UpdateEmptyText();
  bool UpdateShowFilter();
  wxWindow* DialogParent() const;
  // Ends a dialog opened from a button or the exports: rows, buttons, model;
  // `added` is the model index of a new entry (-1 for none).
  void AfterDialog(bool ok, int32_t added = -1);
  void ShowMessage(const String& text, const String& caption, long icon);
  qvmm::EntryFilter Filter() const;

  void OnButton(wxCommandEvent& event);
  void OnShowBox(wxCommandEvent& event);
  void OnListSelection(wxListEvent& event);
  void OnListActivated(wxListEvent& event);
  void OnSelectionTimer(wxTimerEvent& event);
  void OnChapterText(wxCommandEvent& event);
  void OnChapterFocus(wxFocusEvent& event);
  void OnChapterPaste(wxClipboardTextEvent& event);
  void OnSubsetFinishing(wxCommandEvent& event);

  qvmm::MixedMediaEditor m_editor;
  QVUIBookletMixedMedia* m_pBookletPanel = nullptr;
  wxSizer* m_pShowSizer = nullptr;
  wxPanel* m_pButtonPanel = nullptr;
  QVUIFinishSubset* m_pFinishSubset = nullptr;
  wxTextCtrl* m_chapterText = nullptr;
  wxCheckBox* m_subsetBox = nullptr;
  wxStaticText* m_pChaptersHint = nullptr;
  wxCheckBox* m_showAll = nullptr;
  wxCheckBox* m_showBoxes[4] = {nullptr, nullptr, nullptr, nullptr};
  int m_iChapterTextID = -1;
  int m_iDefineCoverID = -1;
  int m_iNewRangeID = -1;
  int m_iNewTabID = -1;
  int m_iNewInsertID = -1;
  int m_iEditID = -1;
  int m_iDeleteID = -1;
  int m_iShowFilter;
  bool m_bEditingEntry = false;
  bool m_bCompact;
  bool m_bBusy = false;
  bool m_bSettingControls = false;
  bool m_bTabAttributeMode = false;
  // Set while a changed key refreshes the panel, which reports the in-use key itself.
  bool m_bRefreshingForKey = false;
  QVMMListCtrl* m_pList = nullptr;
  std::vector<int32_t> m_vecEditEntries;
  // The ids of the entries m_vecEditEntries named when the dialog opened.
  std::vector<int32_t> m_vecEditIds;
  bool m_bRowsStale = false;
  bool m_bRefreshQueued = false;
  std::vector<int32_t> m_vecSelectedRows;
  std::vector<int32_t> m_vecSelectedEntries;
  std::unique_ptr<wxTimer> m_pTimer;
  int m_iFlags;
  String m_strWildcardText;
  String m_savedChapters;
  void* m_dialogParent = nullptr;
  int32_t m_currentEntryId = -1;
  int32_t m_viewState = 0;
  bool m_bSummaryEdit = false;
  QVUIBaseControl* m_pInUseControl = nullptr;
  bool m_bSavedInUseLocked = false;
  bool m_bSavedInUseShown = true;
  std::vector<String> m_arrFontNames;
  std::vector<String> m_arrFontSizes;
  int m_Placement[4] = {0, 0, 0, 0};
};
