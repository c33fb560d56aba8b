// The check and radio marks of the toolkit's own light theme, drawn from the
// theme's pre-rendered mark pictures instead of its vector pictures.
//
// The theme recolours a vector picture for every check box and radio button
// whose style it works out, and renders it anew each time (no cache), which is
// most of what making or measuring one costs. Its pre-rendered pictures of the
// same marks recolour to the same pixels at the normal scale (but for a level
// or two on a few edge pixels of a greyed mark) without a renderer, so while the theme in force is that one at scale 1, a style sheet
// of the application's own priority points the marks at them; any other theme
// or scale keeps its own marks.
#pragma once

// Whether the pre-rendered marks are in force now.
bool ThemeMarkPicturesInUse();
// Puts them in force when the theme and scale allow it (`on`), or takes them
// away; the library does this itself as the toolkit starts, follows changes of
// theme, and takes them away as it stops. False when they could not be used.
bool UseThemeMarkPictures(bool on);
