// The widget gallery: one window that shows each control family of the
// library with sample data.
#pragma once

namespace qvdemo {

// What the gallery does besides showing itself.
struct GalleryRun {
  // Saves the whole window there once it is drawn, then ends.
  const char* picturePath = nullptr;
  // Walks Tab through the window with real keys, saving a picture of the
  // control at each stop into this folder, then ends.
  const char* walkFolder = nullptr;
};

// Runs the gallery as the program's user interface. Returns the exit code: 1
// when the toolkit cannot start, a picture cannot be saved or is of one
// colour, or a Tab press does not move the focus.
int RunWidgetGallery(int argc, char** argv, const GalleryRun& run);

}  // namespace qvdemo
