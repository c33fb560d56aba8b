// The kinds of setting-bound control a setting is shown with.
#pragma once

namespace qvui {

// Control kind codes: the session gives each setting one (from its
// description's type and flags), the main window's factory makes its control,
// containers and dialogs compare them.
enum : int {
  kKindNone = 0,
  // A hidden setting, or one the description does not have: no control.
  kKindHidden = 1,
  kKindChoice = 2,
  kKindCombo = 3,
  kKindListBox = 4,
  kKindCheckBox = 5,
  kKindMailbox = 6,
  kKindRadio = 7,
  kKindSpin = 8,
  kKindFloatSpin = 9,
  kKindUnitSize = 10,
  kKindEditText = 11,
  kKindPaperCatalog = 12,
  kKindDateTime = 15,
  kKindPageRange = 16,
  kKindPageSize = 17,
  kKindColorMode = 18,
  kKindPreview = 19,
  kKindMargin = 20,
  kKindScale = 22,
  kKindBitmapButtons = 23,
  kKindNUp = 24,
  kKindNumericCombo = 25,
  kKindClearCoat = 26,
  kKindEnhanceImageRange = 27,
  kKindDocumentSize = 28,
  kKindSPDMapping = 29,
  kKindComboPopup = 30,
  kKindCheckBoxWithButton = 31,
  kKindRadioWithButton = 32,
  kKindSizeName = 33,
  kKindScale2 = 34,
  kKindSortedCombo = 35,
  kKindBrowseEditText = 51,
  kKindBookletType = 57,
  kKindBookletSteps = 58,
  kKindBookletPaperSize = 59,
  kKindBookletPaperSource = 60,
  kKindBookletCoverSize = 61,
  kKindBookletCoverMedia = 62,
  kKindBookletCalcCoverSize = 63,
  kKindWideEditText = 64,
  kKindBookletCoverEntry = 65,
  kKindOutputProfile = 66,
  kKindDescribedCombo = 67,
  kKindSortedDescribedCombo = 68,
  kKindStyledRadio = 69,
  kKindPunchHoleType = 70,
};
// The specialty-colorant controls share the clear coat's kind.
constexpr int kKindSpecialtyColorant = kKindClearCoat;

}  // namespace qvui
