/*
 * Works out the values and texts of a watermark's settings in functions that keep no state.
 * Darkness percentages are turned into colours and back, page names and sizes are read from the
 * control model, and the session decides which special colour applies. WatermarkPageSize builds on
 * WatermarkPageSizeName, and SpecialColourText words the result of SpecialColourOf.
 */
#include "quillset/ui/presets/WatermarkDialogRules.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/session/QVUISession.h"

namespace qvwmdlg {

int DarknessOfColour(int32_t colour) {
  const int grey = ColourToGrey(static_cast<uint32_t>(colour) & 0xFFFFFFu);
  // Rounds to the nearest percent: a grey of 128 gives 49.8 and so 50.
  return static_cast<int>((255 - grey) * 100 / 255.0 + 0.5);
}

// The cast drops the fraction after the subtraction: 0 gives 254, 50 gives 127 and 100 gives 0.
// DarknessOfColour's formula turns these greys back into 0, 50 and 100.
int ComponentOfDarkness(int darkness) { return static_cast<int>(255 - (darkness * 255 / 100.0 + 0.5)); }

int32_t ColourOfComponents(int red, int green, int blue) {
  // Without the clamp an outsize component would spill into its neighbour's byte: 300, -5, 16
  // becomes 0xFF0010.
  auto held = [](int c) { return std::clamp(c, 0, 255); };
  return (held(red) << 16) | (held(green) << 8) | held(blue);
}

int32_t ColourOfDarkness(int darkness) {
  const int c = ComponentOfDarkness(darkness);
  return ColourOfComponents(c, c, c);
}

// Empty text counts as blank. Only the space and codes 9 to 13 are blanks, so a no-break space
// counts as text.
bool IsBlankText(const String& text) {
  for (wxUniChar ch : text) {
    const auto code = static_cast<unsigned long>(ch.GetValue());
    const bool space = code <= 126 && (code == ' ' || (code >= 9 && code <= 13));
    if (!space) return false;
  }
  return true;
}

int PreviewHeight(int columnHeight, int tenDip, int minimum) {
  return columnHeight >= minimum ? columnHeight - tenDip : minimum;
}

void PreviewSize(int height, int pageWidth, int pageHeight, int& width, int& outHeight) {
  outHeight = height;
  // Only a portrait page keeps its own ratio; a landscape, square or unknown one gets nine tenths
  // of the height. At height 400, a 612 by 792 page is 309 wide, a landscape one 360.
  width = static_cast<int>(0.9 * height);
  if (pageWidth > 0 && pageHeight > 0 && pageWidth < pageHeight)
    width = static_cast<int>(static_cast<double>(height) * pageWidth / pageHeight + 0.5);
}

String WatermarkPageSizeName(const ZQControlInfo& model) {
  String name;
  model.GetCurrentValue(L"*PageSize", name);
  if (!model.FindControl(L"*ZQPrintSize")) return name;
  String print;
  model.GetCurrentValue(L"*ZQPrintSize", print);
  // The print size replaces the page size only when it names a size of its own.
  if (print.empty() || print.CmpNoCase(L"SameAsPageSize") == 0 || print.CmpNoCase(L"ZQPrintSizeDEF") == 0)
    return name;
  if (print == L"CustomPrintSize") {
    String shown, value;
    // The custom size is looked up by its displayed text under the other key; if that fails, the
    // plain name CustomPrintSize is returned.
    model.ValueToDisplay(L"*ZQPrintSize", print, shown);
    if (model.DisplayToValue(L"*CustomPrintSize", shown, value, false, -1) >= 0) return value;
  }
  return print;
}

bool WatermarkPageSize(const ZQControlInfo& model, int32_t& width, int32_t& height) {
  // Zeroed first, so both are 0 when the size is not found.
  width = height = 0;
  int32_t w = 0, h = 0;
  if (model.GetCustomSizeInfo(WatermarkPageSizeName(model), w, h, L"Point") < 0) return false;
  width = w / 10;
  height = h / 10;
  return true;
}

String OffsetText(int32_t offset, const String& displayUnit) {
  std::ostringstream out;
  // Hundredths become units, without trailing zeros: 150 gives 1.5 and 100 gives 1.
  out << ConvertLengthUnits(offset, L"Point", displayUnit) / 100.0;
  return String(out.str());
}

const wchar_t* OffsetUnitWord(const String& displayUnit) { return displayUnit == L"MM" ? L"mm" : L"in"; }

bool HasSpecialtyColour(const QVUISession& session) {
  const ZQControlInfo* model = session.GetControlInfo();
  if (!model || model->GetCDIVersion() != L"24") return false;
  long count = 0;
  if (!model->GetCDIMaxN().ToLong(&count)) return false;
  // At most 64 colorants are asked about, however large the model's number is.
  for (long n = 1; n <= count && n <= 64; ++n)
    if (session.IsColorantOptionOn(static_cast<int>(n))) return true;
  return false;
}

SpecialColour SpecialColourOf(const QVUISession& session) {
  // The order is the priority when several apply.
  if (HasSpecialtyColour(session)) return SpecialColour::Specialty;
  if (session.HasSpecialColorant()) return SpecialColour::SpecialToner;
  if (session.HasClearColorantOption()) return SpecialColour::ClearToner;
  return SpecialColour::None;
}

const wchar_t* SpecialColourText(SpecialColour kind) {
  switch (kind) {
    case SpecialColour::Specialty: return L"Use specialty color";
    case SpecialColour::SpecialToner: return L"Use Special toner";
    case SpecialColour::ClearToner: return L"Use Clear toner";
    case SpecialColour::None: break;
  }
  return L"";
}

namespace {
// The text's UTF-16 code units: characters outside the basic plane as their
// surrogate pairs.
std::u16string Utf16Units(const String& text) {
  std::u16string out;
  for (wxUniChar ch : text) {
    const auto code = static_cast<uint32_t>(ch.GetValue());
    if (code < 0x10000) {
      out.push_back(static_cast<char16_t>(code));
    } else {
      // U+1F600 becomes D83D DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
  }
  return out;
}
}  // namespace

std::vector<String> SortedFontNames(const std::vector<String>& names) {
  std::vector<String> sorted = names;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const String& a, const String& b) { return Utf16Units(a) < Utf16Units(b); });
  return sorted;
}

String AngleTickText() {
  String ticks = L"-90       -45          0         +45         +90";
  // Position 3 is just behind "-90"; only the two outer marks get a degree sign.
  ticks.insert(3, String(wxUniChar(0x00B0)));
  ticks += wxUniChar(0x00B0);
  return ticks;
}

String DarknessTickText() { return L"0%       25        50        75      100%"; }

}  // namespace qvwmdlg
