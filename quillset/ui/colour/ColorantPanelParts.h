// The pieces the specialty-colorant panels share: their rows, the container
// they register their sub-controls with, and two keys several panels read.
#pragma once

class QVUIContainer;
class wxBoxSizer;
class wxObject;
class wxWindow;

namespace qvcolorant {

inline constexpr wchar_t kNoTonerLimit[] = L"*ZQColorant_NoTonerLimit";
inline constexpr wchar_t kGlossReduction[] = L"*ZQClearDryInk_GlossReduction";

// Whether the object is the window or one of its children.
bool PanelContains(wxObject* object, wxWindow* window);
// A horizontal box of a spacer and the window.
wxBoxSizer* PanelRow(wxWindow* window, int spacer, int flags, int border);
// The settings container around the window; none.
QVUIContainer* PanelContainer(wxWindow* window);

}  // namespace qvcolorant
