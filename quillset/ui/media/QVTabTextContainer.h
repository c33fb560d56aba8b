// The frame the tab dialog lays out: the tab-text editor and its vertical
// scroll bar.
#pragma once

#include <wx/arrstr.h>
#include <wx/scrolwin.h>

class QVUITabText;
class UIScroll;

class QVTabTextContainer : public wxScrolledWindow {
 public:
  QVTabTextContainer(int instance, wxWindow* parent, const wxArrayString& titles, int height, const wxSize& size);
  QVUITabText* GetEditor() const { return m_editor; }
  UIScroll* GetScrollBar() const { return m_scrollBar; }

 private:
  void OnSize(wxSizeEvent& event);
  void OnPaintBackground(wxPaintEvent& event);

  QVUITabText* m_editor = nullptr;
  UIScroll* m_scrollBar = nullptr;
};
