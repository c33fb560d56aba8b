// The booklet-maker cover page's window-free rules: the cover sides its
// boxes set, the detected spine width, the source radio, and the cover
// sheet pictures (the panels' labels and images, the boxes a click
// toggles, where the sheets and their parts lie).
#pragma once

#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>

#include "framework/String.h"

namespace bmrules {

// ---- cover sides ----
// Which boxes a cover-side value sets: "Both" both, "Side1" the front's
// outside and the back's inside, "Side2" the other way round, else neither.
struct CoverSides {
  bool outside = false;
  bool inside = false;
};
CoverSides CoverSidesOf(const String& value, bool front);
// The value after the user set (`on`) or cleared one side's box; "None"
// becomes "Blank" when the key offers it and the cover is not pre-printed.
String NextCoverSide(const String& current, bool front, bool outside, bool on, bool offersBlank, bool prePrinted);
// The cover input of a spread cover by its inside box.
String SpreadCoverInput(bool insideSet);
// The detected spine width text: "%0.2f %s, %0.2f %s" of thousandths of an
// inch and of a millimetre.
String DetectedSpineText(int32_t inchThousandths, const String& inches, int32_t mmThousandths, const String& mm);
// A spine width in points (leading blanks allowed) in thousandths of an
// inch and of a millimetre; false when it does not read as a number.
bool SpineWidthInUnits(const String& points, int32_t& inchThousandths, int32_t& mmThousandths);
// The source radio of a cover input among the offered values, in radio
// order: "TwoPageSpread" is the "SinglePageSpread" option's; a value not
// offered is the first.
int SourceRadioIndex(const String& current, const std::vector<String>& offered);

// ---- the cover sheet pictures ----
// The six boxes' states and the page's modes.
struct CoverBoxStates {
  bool set[6] = {false, false, false, false, false, false};
  bool prePrinted = false;  // the print section's boxes are hidden
  bool spread = false;      // box 0 disabled
  bool spineFromDocument = false;
  bool oneUpPerfect = false;
  bool spineShown = true;  // the print section's first item
};
// The box of the cover side a panel shows (2 back outside, 0 front outside,
// 3 front inside, 5 back inside) by sheet, side and binding edge.
int PanelBox(bool outside, bool left, int binding);
// The label of a panel, "" for none ("Insert" stands for the translated
// word), and whether it is printed.
struct PanelLook {
  bool printed = false;
  String label;
};
PanelLook CoverPanelLook(const CoverBoxStates& states, bool outside, int box);
// The spine of a 1-up perfect book: image 34, 35 (outside) or 36 (inside).
struct SpineLook {
  int image = 36;
  String label;
};
SpineLook CoverSpineLook(const CoverBoxStates& states, bool outside);
// The panel image: outside right 26/27, outside left 28/29, inside left
// 30/31, inside right 32/33 (not printed/printed).
int CoverPanelImage(bool outside, bool left, bool printed);
// The box a click on stored rectangle 0 to 5 toggles (-1 none): the
// outside panels swap for left and top binding, the inside ones for right;
// in spread mode every inside panel is box 3.
int BoxForPanelClick(int rect, int binding, bool spread);
// Where the sheets lie. Spacings are the page's 10, 20, 30 and 40 in
// window pixels; `anchor` is the bottom-left corner of box 2 or 0, or the
// point under the first source radio.
struct SheetInput {
  wxPoint anchor;
  int sheetWidth = 0, sheetHeight = 0, spineWidth = 0;
  bool oneUpPerfect = false;
  int binding = 0;
  bool boxesShown = true;  // the print section's last item
  int s10 = 10, s20 = 20, s30 = 30, s40 = 40;
};
wxRect CoverSheetRect(const SheetInput& input, bool outside);
// The anchor when neither box 2 nor box 0 is shown: under the radio, below
// the spine section when its first item is shown.
wxPoint RadioAnchor(const wxRect& radio, int spineSectionHeight, bool spineShown, int s10);
// The parts of a sheet: left panel, spine (when 1-up perfect), right panel
// and the fanned pages, from the images' sizes as drawn (already turned for
// top binding); `s` maps a 96 DPI spacing to window pixels.
struct SheetParts {
  wxRect left, spine, right, body;
  bool hasSpine = false;
};
SheetParts LayoutCoverSheet(const wxRect& sheet, bool outside, int binding, bool oneUpPerfect, const wxSize& leftPanel,
                            const wxSize& spine, const wxSize& rightPanel, const wxSize& body, int s10, int s12,
                            int s34, int s36);

}  // namespace bmrules
