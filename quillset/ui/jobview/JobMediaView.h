// The job overview's drawing of a job's sheets (not a window): the job's own
// sheet, and the strip of its media exceptions.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "framework/String.h"
#include "quillset/ui/jobview/JobOverviewRules.h"

class PageGeometry;
struct SheetGeometry;
class wxDC;
class wxWindow;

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
  // One side of a sheet as it is drawn: with the pixels of the window's
  // content scale, at its logical size.
  wxBitmap RenderSide(const SheetGeometry& sheet, bool back) const;

 private:
  wxSize SheetPixels(const SheetGeometry& sheet) const;
  void DrawPage(wxDC& dc, const SheetGeometry& sheet, const wxPoint& at, int entry);
  int Dip(int v) const;

  int m_session;
  PageGeometry* m_geometry;
  wxWindow* m_dpi;
  qvjob::StripLayout m_strip;
  String m_notDefined;
};
