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
#include "quillset/ui/mainwindow/QVFrame.h"

class PageGeometry;
struct SheetGeometry;
class QVUIJobViewBase;
class QVUIContainer;

// Draws the little sheets of a job; not a window.
class QVJobMediaView {
 public:
  QVJobMediaView(int session, PageGeometry* geometry, wxWindow* dpi);
  virtual ~QVJobMediaView();
  bool ApplySetting(const String& key, const String& value);
  bool IsGeometryKey(const String& key) const;
  bool RefreshGeometry();
  // The job's own sheet centred in the area; its right edge.
  int DrawJobPage(wxDC& dc, const wxSize& area, wxRect& out);
  void LayoutStrip();
  int DrawStrip(wxDC& dc, const wxSize& area, int scroll, bool scrollbar);
  int HitTestPage(int x) const { return m_strip.HitTestPage(x); }
  bool GetPageRect(int index, const wxPoint& origin, wxRect& out) const;
  wxPoint GetStripOrigin(const wxSize& area, bool scrollbar) const;
  const qvjob::StripLayout& Strip() const { return m_strip; }
  int GetSession() const { return m_session; }
  PageGeometry* Geometry() const { return m_geometry; }

 private:
  wxSize SheetPixels(const SheetGeometry& sheet) const;
  void DrawPage(wxDC& dc, const SheetGeometry& sheet, const wxPoint& at, int entry);
  wxBitmap RenderSide(const SheetGeometry& sheet, bool back) const;
  int Dip(int v) const;

  int m_session;
  PageGeometry* m_geometry;
  wxWindow* m_dpi;
  qvjob::StripLayout m_strip;
  String m_notDefined;
};

// The scrolled surface a pane draws on.
class QVJobViewPanel : public wxScrolledWindow {
 public:
  QVJobViewPanel(QVUIJobViewBase* owner, const wxSize& size);
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  QVUIJobViewBase* m_owner;
};

// The base of both panes: title band, drawing panel, media view, rows.
class QVUIJobViewBase : public wxPanel {
 public:
  QVUIJobViewBase(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry);
  ~QVUIJobViewBase() override;
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

  virtual void DrawContent(wxDC& dc) {}
  virtual void SetJobNames(const std::vector<String>& names) { m_jobNames = names; }
  virtual bool OnSettingChanged(const String& key, const String& value);
  virtual bool ReloadContent();
  virtual void OnContextMenu(wxMouseEvent& event) {}
  virtual bool HitTestEntry(const wxPoint& point, int& index) { return false; }
  virtual bool HitTestRow(const wxPoint& point, String& text) { return false; }
  virtual void ClearToolTip();
  virtual void UpdateScrollbars(int width, int height);
  virtual int GetContentMargin() { return 10; }
  virtual int GetContentOrigin();
  virtual bool CanActivateRows() { return false; }
  virtual void DrawTitle(wxDC& dc);
  virtual int GetSavedScrollPosition() { return -1; }
  // The drawn content's extent (-1 leaves a field): the scroll range follows.
  virtual void SetContentExtent(int width, int height);

  void SetSingleJobMode(bool single);
  bool IsSingleJobMode() const { return m_single; }
  void SetTitle(const String& title) { m_title = title; }
  const String& GetTitle() const { return m_title; }
  void SetRowTextHeight(int height) { m_rowTextHeight = height; }
  QVJobViewPanel* GetDrawingPanel() const { return m_panel; }
  QVJobMediaView& MediaView() { return *m_media; }
  wxSize GetContentExtent() const { return wxSize(m_contentWidth, m_contentHeight); }
  int GetListOffset() const { return m_listOffset; }
  const std::vector<String>& GetJobNames() const { return m_jobNames; }
  // Where the job's name is drawn on the drawing panel (unscrolled); empty
  // when there is no such row.
  wxRect JobNameRect(size_t job);
  int GetSession() const { return m_session; }
  bool IsToolTipSet() const { return m_toolTipSet; }
  // A column of text rows (job names, table values); the extent it covers.
  void DrawRows(wxDC& dc, const std::vector<String>& texts, int offset, bool withLockIcons);
  String GetEntryToolTip(int entry);
  void SendScrollPositions(int horizontal, int vertical);
  // The pane's mouse handling on its drawing panel.
  void OnPanelMotion(wxMouseEvent& event);
  void OnPanelDoubleClick(wxMouseEvent& event);
  // A context-menu item for a strip entry (from 0): 200 shows the entry in
  // the mixed-media panel, 201 edits it.
  void RunMenuItem(int id, int entry);
  int Dip(int v) const { return FromDIP(v); }
  qvjob::Dip Dips() const {
    return [this](int v) { return FromDIP(v); };
  }

 protected:
  void OnMenu(wxCommandEvent& event);
  int m_contentWidth = 0;
  int m_contentHeight = 0;
  int m_listOffset = 0;
  int m_rowTextHeight = 0;
  int m_contextEntry = 0;
  bool m_toolTipSet = true;

 private:
  void OnPaint(wxPaintEvent& event);
  int m_session;
  String m_title;
  QVJobViewPanel* m_panel = nullptr;
  std::vector<String> m_jobNames;
  std::unique_ptr<QVJobMediaView> m_media;
  bool m_single = false;
};

// Body and finishing, or the job names.
class QVUIJobViewPanel1 : public QVUIJobViewBase {
 public:
  QVUIJobViewPanel1(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry);
  void SetListOffset(int offset);
  void DrawContent(wxDC& dc) override;
  bool HitTestEntry(const wxPoint& point, int& index) override;
  bool HitTestRow(const wxPoint& point, String& text) override;
  void ClearToolTip() override;
  void UpdateScrollbars(int width, int height) override;
  bool CanActivateRows() override { return !IsSingleJobMode(); }
  const wxRect& GetBodyRect() const { return m_body; }

 private:
  int m_hoveredRow = -1;
  wxRect m_body;
};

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

// The header with its arrow (4 expanded, 2 collapsed).
class QVJobOverviewPanelHeader : public wxPanel {
 public:
  QVJobOverviewPanelHeader(wxWindow* parent, const String& title);
  bool AcceptsFocus() const override;
  void SetArrowState(bool expanded);
  int GetArrowState() const { return m_arrow; }
  void SetText(const String& text);
  const String& GetText() const { return m_text; }
  wxRect GetArrowHitArea() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  String m_text;
  int m_arrow = 4;
  bool m_hovered = false;
};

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
