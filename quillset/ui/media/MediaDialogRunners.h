// Puts the media dialogs behind the mixed-media panel's dialog seams, the
// mapping dialogs behind the mapping controls' seam and the check boxes with
// a button into the main window's setting-control factory.
#pragma once

#include <vector>

#include "framework/String.h"

class wxWindow;
namespace bmrules {
class BookletCalculator;
}

void InstallMediaDialogs();

// The booklet maker's paper dialogs: the body paper in the booklet "Media"
// dialog (the calculator checks the body, 'm'), the cover paper and the
// cover medium in the booklet form of the cover dialog (the cover, 'n'),
// over the main window's mixed-media panel when it has one.
struct BookletMediaRequest {
  enum Form { Body, CoverPaper, CoverMedia };
  Form form = Body;
  bmrules::BookletCalculator* calculator = nullptr;  // none: no trim checks
  std::vector<String> pageSizes;                      // the size texts offered; none keeps the dialog's
  bool sizeInputEnabled = true;
  // The catalog choice's size range (thousandths of a point): entries outside
  // it are left out while it is in force or the calculator checks the body.
  std::pair<int32_t, int32_t> catalogWidth{0, 0}, catalogHeight{0, 0};
  bool catalogRangeInForce = false;
  bool calculatorMode = false;
  // The size control takes its size text from the session's recent cover
  // sizes (link 13) for a calculated cover size.
  bool calculatedCoverSize = false;
  // The cover paper's custom size ("w h" in points): the model's custom page
  // size and the dialog's size while it is open.
  String coverCustomSize;
  // The limits of the size control's custom size (cover paper).
  std::pair<int32_t, int32_t> sizeWidth{0, 0}, sizeHeight{0, 0};
  // Cover medium: the catalog's first size filter, the fixed saddle cover
  // (the catalog's filter then never lets entries of other sizes in) and
  // the least cover size (0: none) for the custom size and the catalog.
  String catalogSize;
  bool staticSaddle = false;
  int32_t minimumWidth = 0, minimumHeight = 0;
};
// Runs the dialog modally: its end (ID_DIALOG_OK for OK) and, on OK, the
// values of its media panel.
int RunBookletMediaDialog(wxWindow* parent, int instance, const BookletMediaRequest& request,
                          KeyValuePairList& values);
