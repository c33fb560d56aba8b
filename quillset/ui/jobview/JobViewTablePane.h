// The job overview's right pane: one job's media exceptions, or the table of
// the current tab's settings per job.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/jobview/JobViewPane.h"

class PageGeometry;
class QVUIContainer;
class wxDC;

// Media exceptions, or the table of the current tab's settings per job.
class QVUIJobViewPanel2 : public QVUIJobViewBase {
 public:
  QVUIJobViewPanel2(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry);
  void SetContentExtent(int width, int height) override;
  void SetTabContainer(QVUIContainer* container);
  void SetHeaderOrigin(int x);
  void DrawContent(wxDC& dc) override;
  bool OnSettingChanged(const String& key, const String& value) override;
  bool ReloadContent() override;
  void OnContextMenu(wxMouseEvent& event) override;
  bool HitTestEntry(const wxPoint& point, int& index) override;
  int GetContentMargin() override { return m_columnOrigin; }
  void DrawTitle(wxDC& dc) override;
  int GetSavedScrollPosition() override;
  std::vector<String> GetColumnKeys();
  const std::vector<std::vector<String>>& GetColumnValues() const { return m_values; }
  const std::vector<int>& GetColumnWidths() const { return m_widths; }
  QVUIContainer* GetTabContainer() const { return m_container; }

 private:
  String TabId() const;
  void SaveScrollPosition(int position);
  void MeasureColumns();
  int MeasureColumn(wxDC& dc, const String& key, const std::vector<String>& values);
  String JobValueText(int job, const String& key);
  void DrawTable(wxDC& dc);
  int m_columnOrigin = 0;
  QVUIContainer* m_container = nullptr;
  std::vector<int> m_widths;
  std::vector<StringPair> m_saved;
  std::vector<std::vector<String>> m_values;
};
