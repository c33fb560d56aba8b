// The Tab stops of a window kept as its windows stand. The toolkit works out
// a container's Tab order from the children that take the focus at that
// moment and keeps it until a child is added or moved: a control hidden or
// disabled then, shown or enabled later, stays out of the order. A window
// kept current is looked over when Tab is pressed in it, before the focus
// moves, and every container whose children changed since has its order
// worked out anew.
#pragma once

class wxWindow;

// Keeps the Tab stops of the top-level window around `window` current, for
// as long as that window lives. Once per top-level window; later calls for
// the same one do nothing.
void KeepTabStopsCurrent(wxWindow* window);
