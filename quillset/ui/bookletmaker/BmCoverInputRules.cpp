/*
 * Maps the cover's input value to list positions and back, and picks the page sizes a dialog may
 * offer. The functions keep no state: the current value and the lists are passed in on each call.
 * TwoPageSpread counts as the spread entry everywhere, and only coverFor tells it from
 * SinglePageSpread.
 */
#include "quillset/ui/bookletmaker/BmCoverInputRules.h"

namespace bmrules {

const wchar_t* const kCoverInputValues[3] = {L"MultiPageNoSpine", L"SinglePageSpread", L"PrePrinted"};
const wchar_t* const kCoverInputTexts[3] = {L"Front & Back Separately", L"Front & Back Together", L"Pre-Printed"};

int CoverInputIndex(const String& current, const std::vector<String>& values) {
  if (current == L"TwoPageSpread") return 1;
  int index = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!values[i].empty() && values[i] == current) {
      index = int(i);
      break;
    }
  // The result is a position among the entries that are left: with entry 1 blank, a PrePrinted
  // found at 2 is reported as 1.
  if (index > 1 && values.size() > 1 && values[1].empty()) --index;
  return index;
}

String CoverInputValueForText(const String& text, const std::vector<String>& texts,
                              const std::vector<String>& values, const String& current) {
  String value;
  for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i)
    if (!texts[i].empty() && texts[i] == text) {
      value = values[i];
      break;
    }
  // Picking the spread text again must not turn a current TwoPageSpread into SinglePageSpread, so
  // the current value is kept.
  if (value == L"SinglePageSpread" && current != L"PrePrinted" && current != L"MultiPageNoSpine" && !current.empty())
    return current;
  return value;
}

CoverInputSelection SelectCoverInput(const String& current, bool oneUpPerfect) {
  CoverInputSelection s;
  if (current == L"SinglePageSpread" || current == L"TwoPageSpread") {
    s.coverFor = current == L"SinglePageSpread" ? 0 : 1;
    s.input = 1;
  } else if (current == L"PrePrinted") {
    s.input = oneUpPerfect ? 2 : 1;
  }
  return s;
}

// ---- the cover-media dialog's sizes ----

std::vector<String> CoverMediaSizes(const std::vector<SizeOption>& options, const String& selected, int32_t width,
                                    int32_t height, bool staticSaddle, bool slitter, const String& customOption,
                                    const String& customText) {
  if (staticSaddle && !slitter) return {selected};
  std::vector<String> out;
  for (const SizeOption& o : options) {
    // Tested before the size filter, so the custom entry is offered whatever its own measured size
    // is.
    if (o.value == customOption) {
      out.push_back(customText);
      continue;
    }
    if (!slitter && o.measured && (o.width < width || o.height < height)) continue;
    out.push_back(o.text);
  }
  return out;
}

}  // namespace bmrules
