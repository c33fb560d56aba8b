// The main window's summary tab: every other tab's settings, one group per
// tab, with each selected job's values in a column of the settings summary
// panel. Filled again each time the tab is shown.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"

class QVSummaryUI;

class QVSummaryPage : public QVGroupPanel {
 public:
  QVSummaryPage(int session, wxWindow* parent, const StringPair& panel);
  // Builds the other tabs' controls when they have none yet, then shows
  // their settings.
  void Fill();
  QVSummaryUI* GetSummary() const { return m_summary; }
  bool ShowsJobOverview() const override { return false; }
  // Each time the page is shown it is filled anew.
  bool Show(bool show = true) override;

 protected:
  // The tab shows the panel, no controls of its own.
  void GetPageKeys(std::vector<String>& keys) override { keys.clear(); }

 private:
  QVSummaryUI* m_summary = nullptr;
  int m_session;
};

QVGroupPanel* NewSummaryPage(int session, wxWindow* parent, const StringPair& panel);
