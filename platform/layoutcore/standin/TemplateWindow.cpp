// The windowed stand-in's template list window: a small modeless window
// under the caller's template control. Up and Down move in the list, Enter
// or a double click chooses, Escape cancels; OK and Cancel do the same by
// mouse. The window only hides after an answer: the caller closes it with a
// second call without texts.
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "StandIn.h"

namespace layoutstandin {

namespace {

// Null means no window; after an answer it still points to the hidden frame, until
// CloseTemplateWindow or the next open clears it.
wxFrame* g_window = nullptr;
LayoutWindowCallbacks g_callbacks{};

// Gives at most one answer per opening: the frame is hidden before the callback runs, so a further
// event finds it not shown and returns. Nothing after the callback touches g_window, which the
// callback may have cleared by closing the window.
void Answer(int32_t id, int32_t row) {
  if (!g_window || !g_window->IsShown()) return;
  g_window->Hide();
  const uint8_t ok = g_callbacks.callback ? g_callbacks.callback(g_callbacks.window, nullptr, id, row) : 0;
  Log("TemplateWindow " + std::to_string(id) + " row=" + std::to_string(row) + " answered " + (ok ? "true" : "false"));
}

}  // namespace

// Destroy on a frame defers the deletion until pending events are handled, so this can run from
// within one of the window's own handlers. Hide takes it off the screen at once.
void CloseTemplateWindow() {
  if (!g_window) return;
  g_window->Hide();
  g_window->Destroy();
  g_window = nullptr;
  Log("TemplateWindow closed");
}

bool OpenTemplateWindow(const LayoutWindowCallbacks* callbacks, const int32_t* values, const LayoutChar16* selected,
                        const LayoutChar16* const* texts) {
  // Closing first keeps it to one window at a time, and is all that a call without texts needs;
  // such a call may therefore pass null callbacks and values.
  CloseTemplateWindow();
  if (!texts || !texts[0] || !texts[0][0]) return true;
  if (!callbacks || !values) return false;
  // Copied because Answer reads it long after this call has returned.
  g_callbacks = *callbacks;
  wxWindow* owner = static_cast<wxWindow*>(callbacks->window);
  wxWindow* top = owner ? wxGetTopLevelParent(owner) : nullptr;
  g_window = new wxFrame(top, wxID_ANY, wxString::FromUTF8("Templates"), wxDefaultPosition, wxDefaultSize,
                         wxCAPTION | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR,
                         "layoutTemplateWindow");
  auto* panel = new wxPanel(g_window);
  auto* list = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE,
                             wxDefaultValidator, "templateList");
  const std::string chosen = Utf8(selected);
  for (int i = 0; texts[i] && texts[i][0]; ++i) {
    const std::string text = Utf8(texts[i]);
    list->Append(wxString::FromUTF8(text.c_str()));
    // With equal texts the last one ends up selected, as a single-selection list drops the earlier
    // choice.
    if (!chosen.empty() && text == chosen) list->SetSelection(i);
  }
  if (list->GetSelection() == wxNOT_FOUND) list->SetSelection(0);
  auto* ok = new wxButton(panel, wxID_OK, wxString::FromUTF8("OK"));
  auto* cancel = new wxButton(panel, wxID_CANCEL, wxString::FromUTF8("Cancel"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxRIGHT, panel->FromDIP(6));
  buttons->Add(cancel, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list, 1, wxEXPAND | wxALL, panel->FromDIP(6));
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, panel->FromDIP(6));
  panel->SetSizer(sizer);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(panel, 1, wxEXPAND);
  g_window->SetSizer(frameSizer);
  g_window->SetMinClientSize(panel->FromDIP(wxSize(220, 140)));
  g_window->Fit();

  auto choose = [list](wxCommandEvent&) { Answer(kTemplateWindowOK, list->GetSelection()); };
  list->Bind(wxEVT_LISTBOX_DCLICK, choose);
  ok->Bind(wxEVT_BUTTON, choose);
  cancel->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { Answer(kTemplateWindowCancel, -1); });
  // The hook sees keys before the focused control does; Skip passes the others on, so Up and Down
  // still reach the list.
  g_window->Bind(wxEVT_CHAR_HOOK, [list](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      Answer(kTemplateWindowCancel, -1);
    else if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
      Answer(kTemplateWindowOK, list->GetSelection());
    else
      event.Skip();
  });
  g_window->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
    if (event.CanVeto()) {
      // The veto keeps the frame alive, so g_window stays valid and the close counts as a cancel.
      event.Veto();
      Answer(kTemplateWindowCancel, -1);
    }
  });
  // Under the control: its left edge, below its bottom edge.
  const int x = values[0];
  // Drops the height: a control 20 high with its bottom edge at 300 gives (20 << 16) | 299 =
  // 1311019, masked to 299, and the window opens at y = 300.
  const int bottom = values[1] & 0xFFFF;
  g_window->Move(x, bottom + 1);
  g_window->Show();
  list->SetFocus();
  Log("TemplateWindow open rows=" + std::to_string(list->GetCount()) + " selected=" +
      std::to_string(list->GetSelection()));
  return true;
}

}  // namespace layoutstandin
