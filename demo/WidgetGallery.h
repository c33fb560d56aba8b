// The widget gallery: one window that shows each of the library's controls
// with sample data.
#pragma once

namespace qvdemo {

// Runs the gallery as the program's user interface; with a picture path it
// saves what the window shows there and ends. Returns the exit code.
int RunWidgetGallery(int argc, char** argv, const char* picturePath);

}  // namespace qvdemo
