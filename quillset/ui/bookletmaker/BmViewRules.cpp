/*
 * Works out what the advanced and gang-up views show from plain arguments, keeping nothing between
 * calls, so the functions can be called in any order. A page hint starts hidden and empty and is
 * filled in when the cover or input value is a known one. The functions that take a ZQControlInfo
 * just read it, for custom sizes and attribute names.
 */
#include "quillset/ui/bookletmaker/BmViewRules.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"

namespace bmrules {

PageHint FrontCoverPageHint(const String& prefix, bool hasCover, const String& cover, const String& inputType) {
  PageHint hint;
  if (!hasCover) return hint;
  if (cover == L"Both")
    hint.text = prefix + L" 1, 2";
  else if (cover == L"Side1" || cover == L"Side2")
    hint.text = prefix + L" 1";
  else
    return hint;
  // A pre-printed cover still gets its text, so callers must test shown and not whether the text
  // is empty.
  hint.shown = inputType != L"PrePrinted";
  return hint;
}

PageHint BackCoverPageHint(const String& prefix, bool hasCover, const String& cover, const String& inputType,
                           bool spineFromDocument) {
  PageHint hint;
  if (!hasCover) return hint;
  // A spine taken from the document uses up the last page N, which moves the cover pages one back:
  // both sides become N-2 and N-1.
  if (cover == L"Both")
    hint.text = prefix + (spineFromDocument ? L" N-2, N-1" : L" N-1, N");
  else if (cover == L"Side1" || cover == L"Side2")
    hint.text = prefix + (spineFromDocument ? L" N-1" : L" N");
  else
    return hint;
  hint.shown = inputType != L"PrePrinted";
  return hint;
}

PageHint SpreadPageHint(const String& prefix, bool oneUpPerfect, const String& inputType) {
  PageHint hint;
  if (!oneUpPerfect) return hint;
  if (inputType == L"SinglePageSpread")
    hint.text = prefix + L" 1";
  else if (inputType == L"TwoPageSpread")
    hint.text = prefix + L" 1, 2";
  else
    return hint;
  hint.shown = true;
  return hint;
}

CoverInputRows CoverInputRowsFor(const String& inputType) {
  CoverInputRows rows;
  if (inputType == L"MultiPageNoSpine")
    rows.coverSides = true;
  else if (inputType != L"PrePrinted")
    rows.coverFor = true;
  return rows;
}

bool CoverRowShown(const String& key, const String& spineKey, bool hasCover, bool oneUpPerfect) {
  if (!hasCover) return false;
  if (key == L"*ZQBookCoverSize" || key == L"*ZQBookAutoSpine" || key == spineKey) return oneUpPerfect;
  if (key == L"*ZQCoverSizePCMID") return !oneUpPerfect;
  return true;
}

LayoutSwitch ChooseLayout(bool oneUpPerfect, bool ownShown) {
  if (oneUpPerfect && ownShown) return LayoutSwitch::Nothing;
  if (ownShown) return LayoutSwitch::ShowInherited;
  if (oneUpPerfect) return LayoutSwitch::ShowOwn;
  return LayoutSwitch::Keep;
}

String SimplexOffValue(const std::vector<String>& options, const std::vector<bool>& constrained) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == L"False") continue;
    // A constrained list shorter than the options counts the rest as allowed. For False,
    // ShortEdge, LongEdge with false, true the result is LongEdge.
    if (i < constrained.size() && constrained[i]) continue;
    return options[i];
  }
  return L"False";
}

String DetectedSpineText(bool common, int32_t inchThousandths, int32_t mmThousandths, const String& inches,
                         const String& millimeters) {
  if (!common) return L"n/a";
  return wxString::Format(L"%0.2f %s, %0.2f %s", inchThousandths / 1000.0, wxString(inches), mmThousandths / 1000.0,
                          wxString(millimeters));
}

int32_t SpineWidthIn(const ZQControlInfo& model, const String& text, const String& unit) {
  String width = text;
  width.Trim(false).Trim(true);
  int32_t w = 0, h = 0;
  if (width.empty()) return 0;
  // A negative result means the model has no such custom size, and the text is then parsed as a
  // measurement.
  if (model.GetCustomSizeInfo(width, w, h, unit) >= 0) return w;
  // One length: read as a size of that width and height.
  if (ZQCustomSizeInfo::ParseSizeText(width + L" " + width, w, h, L"Point", unit, L" ")) return w;
  return 0;
}

wxSize AdvancedPreferredSize(const wxSize& inherited, const wxSize& own, int coverForHeight, int makerHeight) {
  // With inherited 300 by 400, own 320 by 450, a CoverFor row of 30 and a type control of 50, the
  // own height is 420 and the result 320 by 480.
  const int ownHeight = own.y - std::max(0, coverForHeight);
  return wxSize(std::max(inherited.x, own.x), std::max(inherited.y, ownHeight) + makerHeight + 10);
}

bool HasPrinterAttribute(const ZQControlInfo& model, const String& name) {
  for (const auto* list : {&model.m_szZQSpecialOptions, &model.m_szPPDHeaderInfo})
    for (const StringPair& p : *list)
      if (p.key == name) return true;
  return false;
}

std::vector<String> GangupTypes(const std::vector<String>& options) {
  std::vector<String> kept;
  for (const String& o : options)
    if (o == L"Speed" || o == L"Double") kept.push_back(o);
  return kept;
}

int GangupPictureNumber(bool secondType, bool landscape, const String& duplex) {
  // This start value stands for a duplex value that none of the branches below knows. Second type,
  // landscape and ShortEdge give 40 + 6 + 5 = 51.
  int offset = landscape ? 4 : 1;
  if (duplex == L"False")
    offset = landscape ? 3 : 0;
  else if (duplex == L"ShortEdge")
    offset = landscape ? 5 : 1;
  else if (duplex == L"LongEdge")
    offset = landscape ? 4 : 2;
  return 40 + (secondType ? 6 : 0) + offset;
}

}  // namespace bmrules
