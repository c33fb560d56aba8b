// The name (and, for a control the library draws itself, the role) that a
// screen reader gives a window.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace qvui {

// What a reader calls a control for its label: the label without its
// mnemonic marks and without a closing colon.
wxString ReaderNameOfLabel(const wxString& label);

enum class ReaderRole { Keep, Canvas, CheckBox, ComboBox, List, PushButton, RadioButton, SpinButton, Text, ToggleButton };

// Names the window's widgets (its outer widget, the one that takes the
// focus, and the parts inside that take the focus without a name of their
// own) for screen readers; an empty name changes nothing. A role other than
// Keep replaces the one the toolkit gives the widget that takes the focus of
// a drawn window.
void SetReaderName(wxWindow* window, const wxString& label, ReaderRole role = ReaderRole::Keep);
// The role alone, for a drawn control that learns its name later.
void SetReaderRole(wxWindow* window, ReaderRole role);

}  // namespace qvui
