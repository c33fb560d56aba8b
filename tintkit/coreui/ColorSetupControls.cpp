/*
 * Defines the view's two event types, the hover notification and two text wrappers, the second of
 * which cuts the first one's result to a single line.
 */
#include "tintkit/coreui/ColorSetupControls.h"

#include "quillset/uibase/controls/TextFitWindow.h"
#include "quillset/uibase/controls/TextFitting.h"

wxDEFINE_EVENT(COLOR_FLOW_HOVER_EVENT, wxCommandEvent);
wxDEFINE_EVENT(OPTION_HOVER_EVENT, wxCommandEvent);

void SendOptionHover(wxWindow* from, int id) {
  wxCommandEvent hover(OPTION_HOVER_EVENT, id);
  hover.SetEventObject(from);
  from->GetEventHandler()->ProcessEvent(hover);
}

wxString WrapLinesToWidth(const wxWindow& window, const wxString& text, int width) {
  if (width <= 0) return text;
  // The null escape character turns off wxSplit's escaping, so backslashes in the text survive.
  wxArrayString lines = wxSplit(text, '\n', '\0');
  wxString out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\n";
    out += WrapTextWithDC(lines[i], window, width);
  }
  return out;
}

wxString WrapToOneLine(const wxWindow& window, const wxString& text, int width) {
  wxString wrapped = WrapLinesToWidth(window, text, width);
  // Find gives -1 for no break and 0 for a leading one; both return the text uncut.
  if (wrapped.Find('\n') <= 0) return wrapped;
  wxString out;
  LimitTextLines(wrapped, 1, out);
  return out.empty() ? wrapped : out;
}
