/*
 * Helps panels build indented rows and walk up the window parents, from an event's source or to
 * the enclosing settings container.
 */
#include "quillset/ui/colour/ColorantPanelParts.h"

#include <wx/sizer.h>

#include "quillset/ui/containers/QVUIContainer.h"

namespace qvcolorant {

bool PanelContains(wxObject* object, wxWindow* window) {
  for (auto* w = dynamic_cast<wxWindow*>(object); w; w = w->GetParent())
    if (w == window) return true;
  return false;
}

wxBoxSizer* PanelRow(wxWindow* window, int spacer, int flags, int border) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (spacer > 0) row->AddSpacer(spacer);
  row->Add(window, 0, flags, border);
  return row;
}

QVUIContainer* PanelContainer(wxWindow* window) {
  // Starts at the parent, so a window that is itself a container gets the one around it.
  for (wxWindow* w = window ? window->GetParent() : nullptr; w; w = w->GetParent())
    if (auto* c = dynamic_cast<QVUIContainer*>(w)) return c;
  return nullptr;
}

}  // namespace qvcolorant
