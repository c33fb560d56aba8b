// The Details tab: every other tab's settings in the summary list, one group
// per tab and one column per job of the session; a click on an editable cell
// edits that setting for that one job in a setting popup, the header's
// "Print Summary..." prints the summary.
#pragma once

#include <functional>
#include <vector>

#include <wx/panel.h>

#include "framework/String.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"

class QVDlgPopupSummary;
class QVSummaryUI;
class ZQControlInfo;

namespace qvmain {
class SummaryRowSource;
}

// One group of the summary: a tab's pane pair and the keys of its rows.
struct QVDetailsGroup {
  StringPair pane;
  std::vector<String> keys;
  std::vector<int> editKinds;
  // The tab; its controls, and so the group's rows, are made when the
  // group is first opened (or printed).
  QVGroupPanel* page = nullptr;
  bool filled = false;
};

class QVDetailsControls : public wxPanel {
 public:
  QVDetailsControls(int instance, QVGroupPanel* panel, QVFrameBase* frame);
  ~QVDetailsControls() override;

  // Creates and fills the summary; once.
  void CreateSummary();
  QVSummaryUI* GetSummary() const { return m_summary; }
  const std::vector<QVDetailsGroup>& GetGroups() const { return m_groups; }
  // The job of each column (-1: the values shown, without jobs).
  const std::vector<int>& GetColumnJobs() const { return m_columnJobs; }

  int GetCurrentJob() const { return m_currentJob; }
  // From a 1-based job number; 0 or less: none.
  void SetCurrentJob(int number) { m_currentJob = number <= 0 ? -1 : number - 1; }
  // A key another container reported changed while an edit from the
  // summary is open; ignored outside an edit.
  void AddPendingKey(const String& key);
  // From the start of an edit from the summary to its end.
  bool IsEditing() const { return m_editing; }
  // The keys the last edit's OK reported to the window, in order.
  const std::vector<String>& GetReportedKeys() const { return m_reported; }
  const std::vector<String>& GetPendingKeys() const { return m_pendingKeys; }
  bool IsBookletMaker3() const { return m_bookletMaker3; }

  // Every cell again from the model.
  void RefreshValues();
  // Every row of the key for the job's column (all columns for -1).
  void UpdateKeyRows(const String& key, int job);
  // Every editable flag of the job's column.
  void RecomputeEditableFlags(int job);
  bool IsCellEditable(int group, int item, int column) const;
  // The cell's text for the job; false when the job's value cannot be read.
  bool GetCellText(int job, const String& key, String& text) const;
  // The cell text of the key for the job, as the tab shows it; emptied first
  // and left empty when it cannot be read or the session is another one.
  void GetJobValueText(int instance, int job, const String& key, String& text) const;
  // The same cell text from the window of the session alone, for a window
  // without the tab.
  static bool GetFrameCellText(QVFrameBase& frame, int instance, int job, const String& key, String& text);
  String GetSummaryLabel(const String& key) const;

  // The list column under x of the rows' window; -1 for none.
  int ColumnAt(int x) const;
  // Edits the setting of a list row for the job of a column; false when
  // nothing was opened.
  bool EditSummary(long row, int column);
  // Finishes an edit: the popup's result (ID_DIALOG_OK for OK) and content.
  void OnPopupClosed(int result, QVDlgPopupSummary& popup);

  // The colour-expert editor of a key, opened through the colour-mode
  // control of the window (another library's); false when none opened.
  using ColourExpertOpener = std::function<bool(QVFrameBase& frame, wxWindow* colourModeControl, const String& key)>;
  static ColourExpertOpener SetColourExpertOpener(ColourExpertOpener opener);
  // Shows the popup modally and answers its result; the dialog's own loop
  // unless a runner is installed.
  using PopupRunner = std::function<int(QVDlgPopupSummary& popup)>;
  static PopupRunner SetPopupRunner(PopupRunner runner);

 private:
  void BuildGroups();
  // The group's keys from its tab, the tab built first; once.
  void FillGroupKeys(size_t group);
  // A group opened for the first time: its rows and cells.
  void FillOpenedGroup(int group);
  void CellsOf(int group, int column, std::vector<String>& texts, std::vector<bool>& locked,
               std::vector<bool>& editable) const;
  void FillGroupCells(int group, int column, bool insert);
  void UpdateDependentRows(const String& key, int column, bool bookletOn);
  bool IsKeyEditable(const String& key, int job, bool bookletOn) const;
  bool IsLockedKey(const String& key) const;
  void ApplyImageShiftFollowUp(const String& key, int job, std::vector<String>& keys);
  int ColumnOfJob(int job) const;
  const ZQControlInfo* Model() const;
  void SetEditing(bool on);
  void OnLeftDown(wxMouseEvent& event);

  int m_instance;
  QVGroupPanel* m_panel;
  QVFrameBase* m_frame;
  std::vector<int> m_savedSelection{0};
  int m_currentJob = -1;
  bool m_vpHost = false;
  bool m_bookletMaker3 = false;
  bool m_suspended = false;
  bool m_editing = false;
  QVSummaryUI* m_summary = nullptr;
  std::vector<String> m_pendingKeys;
  std::vector<String> m_reported;
  std::vector<QVDetailsGroup> m_groups;
  std::vector<int> m_columnJobs;
  // Per group, per column, per row.
  std::vector<std::vector<std::vector<bool>>> m_editable;
};

// The tab page of the Details pane.
class QVDetailsPanel : public QVGroupPanel {
 public:
  QVDetailsPanel(int instance, wxWindow* parent, const StringPair& pane);
  // Makes the controls and the summary on the first show (the page built);
  // refills the cells on every later show.
  void ShowDetails();
  QVDetailsControls* GetDetailsControls() const override { return m_controls; }
  void AddPendingKey(const String& key) override;
  bool ShowsResetButton() const override { return false; }
  // "Print Summary...": the usage event and the window's summary printing;
  // false, so that no host resets the tab after it.
  bool OnReset(const String& label) override;
  static String PrintLabel();

 protected:
  void GetPageKeys(std::vector<String>& keys) override { keys.clear(); }

 private:
  void OnShow(wxShowEvent& event);
  QVDetailsControls* m_controls = nullptr;
};

QVGroupPanel* NewDetailsPage(int instance, wxWindow* parent, const StringPair& pane);
// The Details tab as the main window's page of the Details pane, its popups'
// controls those of the tab pages; the Layout tab as the page of the Layout
// pane.
void InstallDetailsTab();
