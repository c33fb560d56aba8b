// The report list of mixed-media entries: while it has no rows it shows a
// grey text in its middle ("Not defined" and the like, set by its owner).
#pragma once

#include <wx/string.h>

#include "quillset/uibase/controls/ReportList.h"

class QVMMListCtrl : public CNListCtrl {
 public:
  QVMMListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
  void SetEmptyText(const wxString& text);
  const wxString& GetEmptyText() const { return m_emptyText; }

  void OnPaint(wxPaintEvent& event) override;
  void OnSize(wxSizeEvent& event) override;

 private:
  wxString m_emptyText;
};
