// The toolkit's native choice with what this library adds: a drop-down list
// of a width of its own, kept inside the screen, and a left-button press on
// the choice told to its window's handlers (the native choice keeps its
// presses to itself).
#pragma once

#include <wx/choice.h>

class CNChoice : public wxChoice {
 public:
  CNChoice() = default;
  CNChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr, long style = 0,
           const wxValidator& validator = wxDefaultValidator, const wxString& name = wxChoiceNameStr);
  ~CNChoice() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr, long style = 0,
              const wxValidator& validator = wxDefaultValidator, const wxString& name = wxChoiceNameStr);

  // The list's width when it opens: never narrower than the choice, entries
  // wider than it cut with an ellipsis, and narrowed so that it ends inside
  // the screen. -1 keeps the current width; without one the toolkit sizes
  // the list.
  void SetDroppedWidth(int width);
  // The drop-down width: the control's own until one is set.
  int GetDroppedWidth() const { return m_droppedWidth >= 0 ? m_droppedWidth : GetSize().x; }
  bool HasDroppedWidth() const { return m_droppedWidth >= 0; }
  // Width of the list as last laid out by the toolkit; 0 before it first opens.
  int GetListWidth() const;
  // Where the open list stands on the screen; empty while it is closed.
  wxRect GetListRect() const;
  // Gives the list the stored width (the list calls it each time it opens).
  void ApplyDroppedWidth();
  // A left-button press on the choice: a wxEVT_LEFT_DOWN to the window's
  // handlers, before the list opens.
  void TellPress(const wxPoint& at);

 private:
  void HookNative();

  int m_droppedWidth = -1;
  unsigned long m_popupHook = 0;
  void* m_pressGesture = nullptr;
};
