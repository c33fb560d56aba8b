// The warning that the job carries edits only the maker's job-editing tools
// can change: an icon and two lines over a light gradient, with the button
// that removes them.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxButton;

class QVUIFinishSubset : public wxPanel {
 public:
  QVUIFinishSubset(wxWindow* parent, bool mixedMedia);
  wxButton* GetRemoveButton() const { return m_remove; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  wxButton* m_remove = nullptr;
  wxBitmap m_warning;
  bool m_mixedMedia;
};
