// The job overview's look, shared by its windows: the panes' background, the
// grey of their titles, the scroll unit and the small Swiss font.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>

namespace qvjobview {

inline const wxColour kPaneBackground(240, 240, 240);
inline const wxColour kGreyText(140, 140, 140);
constexpr int kScrollUnit = 10;

inline wxFont SwissFont(bool bold, bool italic = false) {
  return wxFont(8, wxFONTFAMILY_SWISS, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

}  // namespace qvjobview
