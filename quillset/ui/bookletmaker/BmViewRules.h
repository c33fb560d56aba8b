// The window-free rules of the booklet maker's advanced and gang-up views:
// the page hints beside the cover rows, which cover rows show, the switch
// between the advanced view's two layouts, the simplex box's value, the
// detected spine width, the preferred size, printer attributes and the
// gang-up types and pictures.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/gdicmn.h>

#include "framework/String.h"

class ZQControlInfo;

namespace bmrules {

// A page hint beside a cover row: its text and whether it is shown.
struct PageHint {
  bool shown = false;
  String text;
};
// The front-cover hint from the first cover key's value ("Both", "Side1",
// "Side2") and the content input type; hidden without a cover.
PageHint FrontCoverPageHint(const String& prefix, bool hasCover, const String& cover, const String& inputType);
// The back-cover hint: the last pages, one further back when the spine's
// content is a page of the document.
PageHint BackCoverPageHint(const String& prefix, bool hasCover, const String& cover, const String& inputType,
                           bool spineFromDocument);
// The spread hint of a one-up perfect booklet with a spread cover.
PageHint SpreadPageHint(const String& prefix, bool oneUpPerfect, const String& inputType);

// Which rows of the cover input a content input type shows.
struct CoverInputRows {
  bool coverSides = false;  // the front- and back-cover choices
  bool coverFor = false;    // the spread's "CoverFor" choice
};
CoverInputRows CoverInputRowsFor(const String& inputType);

// Whether a cover row of the inherited layout is shown: the cover size and
// spine rows only for a one-up perfect booklet, the cover catalog only for
// the others, every other row whenever there is a cover.
bool CoverRowShown(const String& key, const String& spineKey, bool hasCover, bool oneUpPerfect);

// The advanced view's two layouts after a booklet type change: nothing to
// do (the own layout stays for a one-up perfect booklet), or which one to
// show.
enum class LayoutSwitch { Nothing, ShowInherited, ShowOwn, Keep };
LayoutSwitch ChooseLayout(bool oneUpPerfect, bool ownShown);

// The duplex value a cleared "Simplex" box writes: the first option that is
// not "False" and not refused with the booklet value; "False" when none.
String SimplexOffValue(const std::vector<String>& options, const std::vector<bool>& constrained);

// The detected spine width line after "Detected Value: ": the width in both
// units (thousandths of an inch and of a millimetre) or "n/a".
String DetectedSpineText(bool common, int32_t inchThousandths, int32_t mmThousandths, const String& inches,
                         const String& millimeters);

// A spine width text in points in thousandths of the unit ("Inch", "MM");
// 0 when it cannot be read.
int32_t SpineWidthIn(const ZQControlInfo& model, const String& text, const String& unit);

// The advanced view's preferred size from the two layouts' minimum sizes,
// the "CoverFor" row's height (0 without one) and the type control's.
wxSize AdvancedPreferredSize(const wxSize& inherited, const wxSize& own, int coverForHeight, int makerHeight);

// Whether the printer's attribute list (its special options and header
// entries) names the attribute.
bool HasPrinterAttribute(const ZQControlInfo& model, const String& name);

// The gang-up types the page offers, in the model's order.
std::vector<String> GangupTypes(const std::vector<String>& options);
// The built-in picture of a gang-up sheet: 40 to 45 for the first type,
// 46 to 51 for the second, by duplex and orientation.
int GangupPictureNumber(bool secondType, bool landscape, const String& duplex);

}  // namespace bmrules
