// The booklet maker's window-free rules of the cover's content input (the
// "CoverInput" and "CoverFor" choices and their values) and of the sizes the
// cover-media dialog offers.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

namespace bmrules {

// ---- content input ----
// The content-input list in its fixed order; an entry the printer lacks is
// blanked in both lists.
extern const wchar_t* const kCoverInputValues[3];
extern const wchar_t* const kCoverInputTexts[3];
int CoverInputIndex(const String& current, const std::vector<String>& values);
String CoverInputValueForText(const String& text, const std::vector<String>& texts,
                              const std::vector<String>& values, const String& current);
// The "CoverInput" item and the "CoverFor" item (-1: leave) for a value.
struct CoverInputSelection {
  int input = 0;
  int coverFor = -1;
};
CoverInputSelection SelectCoverInput(const String& current, bool oneUpPerfect);

// ---- the cover-media dialog's sizes ----
// A page-size option: its value, shown text and size (thousandths of a
// point; measured false when it has none).
struct SizeOption {
  String value;
  String text;
  int32_t width = 0, height = 0;
  bool measured = false;
};
// What the cover-media dialog offers for the cover's size (selected, of
// that width and height): a static saddle cover without a slitter only the
// selected text; with a slitter every option; otherwise every option but
// those narrower or lower than the cover. The custom option is offered as
// customText, the cover's size.
std::vector<String> CoverMediaSizes(const std::vector<SizeOption>& options, const String& selected, int32_t width,
                                    int32_t height, bool staticSaddle, bool slitter, const String& customOption,
                                    const String& customText);

}  // namespace bmrules
