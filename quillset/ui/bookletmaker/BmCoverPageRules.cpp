/*
 * Turns setting values and flags into the cover page's choices, labels, picture numbers and
 * rectangles. No function keeps state or touches a window, so each result depends on its arguments
 * alone. The side functions convert between a setting value and its two boxes, and the panel
 * functions start from a box number that PanelBox derives from sheet, side and binding.
 * BoxForPanelClick is the way back from a drawn panel to its box, so its swaps have to agree with
 * PanelBox.
 */
#include "quillset/ui/bookletmaker/BmCoverPageRules.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"

namespace bmrules {

CoverSides CoverSidesOf(const String& value, bool front) {
  CoverSides sides;
  if (value == L"Both") {
    sides.outside = sides.inside = true;
  } else if (value == L"Side1") {
    (front ? sides.outside : sides.inside) = true;
  } else if (value == L"Side2") {
    (front ? sides.inside : sides.outside) = true;
  }
  return sides;
}

// "Side1" means front outside or back inside, so `front == outside` tells whether the changed box
// is the one "Side1" stands for. Clearing the back's outside from "Both" has front false and
// outside true, which gives "Side1", the back's inside. A value outside the known five is returned
// unchanged.
String NextCoverSide(const String& current, bool front, bool outside, bool on, bool offersBlank, bool prePrinted) {
  String next = current;
  if (current == L"Blank" || current == L"None" || current == L"AnySide") {
    next = (front == outside) ? L"Side1" : L"Side2";
  } else if (current == L"Both") {
    // The side left over.
    next = (front == outside) ? L"Side2" : L"Side1";
  } else if (current == L"Side1" || current == L"Side2") {
    // Only here does `on` matter: setting the other box gives "Both", clearing the box that was
    // set gives "None".
    next = on ? L"Both" : L"None";
  }
  if (next == L"None" && offersBlank && !prePrinted) next = L"Blank";
  return next;
}

String SpreadCoverInput(bool insideSet) { return insideSet ? L"TwoPageSpread" : L"SinglePageSpread"; }

// 250 and 6350 thousandths print as 0.25 and 6.35, each followed by its unit word.
String DetectedSpineText(int32_t inchThousandths, const String& inches, int32_t mmThousandths, const String& mm) {
  return wxString::Format(L"%0.2f %s, %0.2f %s", inchThousandths / 1000.0, wxString(inches), mmThousandths / 1000.0,
                          wxString(mm));
}

bool SpineWidthInUnits(const String& points, int32_t& inchThousandths, int32_t& mmThousandths) {
  String text = points;
  text.Trim(false).Trim(true);
  if (text.empty()) return false;
  // The parser reads a width and a height, so the one number is given twice, "36" as "36 36", and
  // the second result is dropped.
  const String pair = text + L" " + text;
  int32_t h = 0;
  if (!ZQCustomSizeInfo::ParseSizeText(pair, inchThousandths, h, L"Point", L"Inch", L" ")) return false;
  return ZQCustomSizeInfo::ParseSizeText(pair, mmThousandths, h, L"Point", L"MM", L" ");
}

int SourceRadioIndex(const String& current, const std::vector<String>& offered) {
  const String value = current == L"TwoPageSpread" ? String(L"SinglePageSpread") : current;
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (offered[i] == value) return int(i);
  // An empty list also gives 0, so the index is valid only when something is offered.
  return 0;
}

int PanelBox(bool outside, bool left, int binding) {
  if (binding == 1) return outside ? (left ? 0 : 2) : (left ? 5 : 3);
  return outside ? (left ? 2 : 0) : (left ? 3 : 5);
}

// The modes are tested in order of precedence: pre-printed hides everything else, then spread, and
// only then do the single boxes count.
PanelLook CoverPanelLook(const CoverBoxStates& s, bool outside, int box) {
  PanelLook look;
  if (s.prePrinted) {
    look.printed = true;
    look.label = L"Insert";
    return look;
  }
  if (s.spread) {
    if (outside) {
      look.printed = true;
      look.label = L"1";
    } else if (s.set[3]) {
      look.printed = true;
      look.label = L"2";
    }
    return look;
  }
  // The range test must come before the array access. Boxes 1 and 4 pass it but get no label
  // below.
  if (box < 0 || box > 5 || !s.set[box]) return look;
  look.printed = true;
  switch (box) {
    case 0: look.label = L"1"; break;
    case 2: look.label = s.spineFromDocument ? L"N-1" : L"N"; break;
    // Pages are counted in print order: the inside is page 2 only when the outside has taken page
    // 1.
    case 3: look.label = s.set[0] ? L"2" : L"1"; break;
    case 5:
      // Counted back from the last page N: a spine taken from the document uses N and a printed
      // back outside uses the next one, so with both the inside is N-2.
      if (s.spineFromDocument)
        look.label = s.set[2] ? L"N-2" : L"N-1";
      else
        look.label = s.set[2] ? L"N-1" : L"N";
      break;
    default: break;
  }
  return look;
}

SpineLook CoverSpineLook(const CoverBoxStates& s, bool outside) {
  SpineLook look;
  if (!outside) return look;
  look.image = 35;
  if (!s.spineShown || s.spread) return look;
  if (s.set[1])
    look.label = L"N";
  else
    look.image = 34;
  return look;
}

int CoverPanelImage(bool outside, bool left, bool printed) {
  const int base = outside ? (left ? 28 : 26) : (left ? 30 : 32);
  return base + (printed ? 1 : 0);
}

int BoxForPanelClick(int rect, int binding, bool spread) {
  if (rect < 0 || rect > 5) return -1;
  int box = rect;
  // Rectangle 0 is the outside left panel, which for a binding other than 1 shows box 2, just as
  // PanelBox(true, true, binding) says.
  if (binding != 1) {
    if (box == 0) box = 2;
    else if (box == 2) box = 0;
  } else {
    if (box == 3) box = 5;
    else if (box == 5) box = 3;
  }
  if (spread && box >= 3) box = 3;
  return box;
}

wxRect CoverSheetRect(const SheetInput& in, bool outside) {
  // The given width includes the spine, which only a 1-up perfect book has: 300 with a spine of 10
  // gives 290 for other types.
  int w = in.sheetWidth - (in.oneUpPerfect ? 0 : in.spineWidth);
  int h = in.sheetHeight;
  int x = in.anchor.x, y = in.anchor.y;
  if (in.binding == 2) {
    std::swap(w, h);
    y += in.s10;
    if (!outside) x += w + in.s40;
  } else {
    if (!outside) y += h + in.s20;
    if (in.boxesShown) y += in.s30;
  }
  return wxRect(x, y, w, h);
}

wxPoint RadioAnchor(const wxRect& radio, int spineSectionHeight, bool spineShown, int s10) {
  int y = radio.y + radio.height + s10 + 2 * s10;
  if (spineShown) y += spineSectionHeight + s10;
  return wxPoint(radio.x + s10, y);
}

// The parts follow each other down the sheet for binding 2 and across it otherwise. Without a
// spine the right panel directly follows the left one and the spine rectangle stays empty.
SheetParts LayoutCoverSheet(const wxRect& sheet, bool outside, int binding, bool oneUpPerfect, const wxSize& leftPanel,
                            const wxSize& spine, const wxSize& rightPanel, const wxSize& body, int s10, int s12,
                            int s34, int s36) {
  SheetParts parts;
  parts.hasSpine = oneUpPerfect;
  const int x = sheet.x, y = sheet.y;
  parts.left = wxRect(wxPoint(x, y), leftPanel);
  if (binding == 2) {
    int next = y + leftPanel.y;
    if (oneUpPerfect) {
      parts.spine = wxRect(wxPoint(x + (outside ? s10 : 0), next), spine);
      next += spine.y;
    }
    parts.right = wxRect(wxPoint(x, next), rightPanel);
    const int by = sheet.y + (sheet.height - body.y) / 2;
    parts.body = wxRect(wxPoint(outside ? sheet.x + sheet.width - 1 - s36 : sheet.x - s12, by), body);
  } else {
    int next = x + leftPanel.x;
    if (oneUpPerfect) {
      parts.spine = wxRect(wxPoint(next, y + (outside ? s10 : 0)), spine);
      next += spine.x;
    }
    parts.right = wxRect(wxPoint(next, y), rightPanel);
    const int bx = sheet.x + (sheet.width - body.x) / 2;
    parts.body = wxRect(wxPoint(bx, outside ? sheet.y + s34 - body.y : sheet.y), body);
  }
  return parts;
}

}  // namespace bmrules
