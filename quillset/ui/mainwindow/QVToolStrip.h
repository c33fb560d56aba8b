// The main window's side tool strip: one entry per tab (a panel with its
// button), the selected one highlighted; arrows move the selection,
// Alt+letter picks the tab with that letter. The strip is one Tab stop, its
// selected tool.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "framework/String.h"

class ZQTabMenuButton;
class wxButton;
class wxPopupWindow;
class wxStaticText;

class QVToolStrip : public wxPanel {
 public:
  explicit QVToolStrip(wxWindow* parent);
  // The tool's pictures: normal, normal, selected, hover; the first one
  // shows, the selected one while the tool is selected.
  wxButton* AddTool(const String& title, const std::vector<wxBitmap>& icons);
  // The tool of an entry or of its button; -1 for any other window.
  int GetToolIndex(wxWindow* window) const;
  wxButton* GetTool(int index) const;
  ZQTabMenuButton* GetEntry(int index) const;
  int GetToolCount() const { return static_cast<int>(m_entries.size()); }
  void SetSelected(int index);
  int GetSelected() const { return m_selected; }
  // A tool's tip (its title, or the title and its Alt+letter): shown beside
  // the strip while the pointer rests on the tool, never over the tool below
  // it, and read as the tool's description.
  void SetTip(int index, const wxString& text);
  wxString GetTip(int index) const;
  // The window that shows a tip; null until one is shown.
  wxPopupWindow* GetTipWindow() const { return m_tipWindow; }

 private:
  void OnToolKey(wxKeyEvent& event);
  void ShowTip();
  void HideTip();
  std::vector<ZQTabMenuButton*> m_entries;
  std::vector<wxString> m_tips;
  int m_selected = -1;
  wxTimer m_tipTimer;
  int m_tipTool = -1;
  wxPopupWindow* m_tipWindow = nullptr;
  wxStaticText* m_tipText = nullptr;
};
