// One tile of the Tools tab: a white rectangle with an icon, a bold title and
// the description's lines; the tab places its own button on it.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "framework/String.h"

class ToolsButtonPanel : public wxPanel {
 public:
  ToolsButtonPanel(wxWindow* parent, wxWindowID id, const wxBitmap& icon, const String& title,
                   const String& description, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, const wxString& name = wxPanelNameStr);
  const std::vector<String>& GetLines() const { return m_lines; }
  const String& GetTitle() const { return m_title; }
  const wxBitmap& GetIcon() const { return m_icon; }
  // Where the drawn title and description end at the right.
  int GetTextRight() const;

 protected:
  virtual void OnPaint(wxPaintEvent& event);

 private:
  String m_title;
  std::vector<String> m_lines;
  wxBitmap m_icon;
};
