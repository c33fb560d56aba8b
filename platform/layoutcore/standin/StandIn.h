// What the stand-in plug-in's parts share: its call log, text conversion and
// (in the windowed variant) the template list window.
#pragma once

#include <string>

#include "layoutcore/layoutcore.h"

namespace layoutstandin {

void Log(const std::string& line);
std::string Utf8(const LayoutChar16* text);

// The ids the template window's callback gets: a row chosen (OK) or a cancel.
enum : int32_t { kTemplateWindowOK = 5100, kTemplateWindowCancel = 5101 };

// Opens the template list window under the caller's control (values: x, and
// the control's bottom edge less one with its height above 16 bits) over
// the texts (ended by an empty text), the entry equal to `selected`
// preselected; with no texts it closes the window open. The choice goes to
// the callback: kTemplateWindowOK with the row, kTemplateWindowCancel for a
// cancel. False when nothing could be shown.
bool OpenTemplateWindow(const LayoutWindowCallbacks* callbacks, const int32_t* values, const LayoutChar16* selected,
                        const LayoutChar16* const* texts);
void CloseTemplateWindow();

}  // namespace layoutstandin
