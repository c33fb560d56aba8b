// The job overview's panes: their base (title band, drawing panel, media
// view, rows) and the scrolled surface they draw on.
#pragma once

#include <memory>
#include <vector>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "framework/String.h"
#include "quillset/ui/jobview/JobMediaView.h"
#include "quillset/ui/jobview/JobOverviewRules.h"

class PageGeometry;
class QVUIJobViewBase;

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
