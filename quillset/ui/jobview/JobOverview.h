// The job overview below the main window's pages: a "Job View" header that
// folds two panes away. With one job the left pane shows the job's sheet
// (body and finishing), the right one the strip of its media exceptions; with
// several, the left pane lists the jobs and the right one tables the current
// tab's settings per job, the two scrolling together.
#pragma once

#include <memory>
#include <vector>

#include <wx/panel.h>

#include "framework/String.h"
#include "quillset/ui/jobview/JobOverviewRules.h"
#include "quillset/ui/jobview/JobOverviewHeader.h"
#include "quillset/ui/jobview/JobViewSheetPane.h"
#include "quillset/ui/jobview/JobViewTablePane.h"
#include "quillset/ui/mainwindow/FrameSeams.h"

class PageGeometry;
class QVUIContainer;
class wxBoxSizer;

class QVUIJobOverview : public wxPanel, public QVJobOverviewPane {
 public:
  QVUIJobOverview(int session, wxWindow* parent, bool expanded);
  ~QVUIJobOverview() override;

  wxWindow* GetWindow() override { return this; }
  void SetSingleJob(bool single) override;
  void SetJobNames(const std::vector<String>& names) override;
  void SetTabContainer(QVUIContainer* container) override;
  void OnSettingChanged(const String& key, const String& value) override;
  void ReloadMediaExceptions() override;
  void ReloadTable() override;
  void UpdateTitle() override;
  bool IsExpanded() const override { return m_expanded; }
  void ToggleExpanded();

  QVJobOverviewPanelHeader* GetHeader() const { return m_header; }
  QVUIJobViewPanel1* GetBodyPane() const { return m_body; }
  QVUIJobViewPanel2* GetMediaPane() const { return m_media; }
  static String JobsTitle();

 private:
  void OnHeaderUp(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnPaint(wxPaintEvent& event);
  QVJobOverviewPanelHeader* m_header = nullptr;
  QVUIJobViewPanel1* m_body = nullptr;
  QVUIJobViewPanel2* m_media = nullptr;
  bool m_expanded = false;
  wxBoxSizer* m_panes = nullptr;
  std::unique_ptr<PageGeometry> m_geometry;
  int m_session;
};

// Puts the overview behind the main window's seam.
void InstallJobOverview();
