#include "quillset/ui/colour/ColorantRules.h"

#include <algorithm>
#include <cwctype>

namespace qvcolour {

ColorantPanel ColorantPanelForVersion(const String& version) {
  if (version == L"2") return ColorantPanel::ClearDryInkV2;
  if (version == L"20" || version == L"21") return ColorantPanel::ClearDryInkV3;
  if (version == L"22") return ColorantPanel::ClearDryInkV4;
  if (version == L"23") return ColorantPanel::SelectiveWhiteV5;
  if (version == L"24") return ColorantPanel::Marlo;
  return ColorantPanel::ClearCoatRadio;
}

String HelpTextName(const String& key, const String& value) {
  String name = key.StartsWith(L"*") ? String(key.Mid(1)) : key;
  if (!value.empty()) name += L"_" + value;
  String upper;
  for (wxUniChar c : name) upper += static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c.GetValue())));
  return upper;
}

String ColorantObjectType(const String& key, int colorant) {
  const String prefix = L"*ZQColorant" + String::Format(L"%d", colorant);
  if (key.length() <= prefix.length() || key.Left(prefix.length()).CmpNoCase(prefix) != 0) return String();
  String type = key.Mid(prefix.length());
  if (type.CmpNoCase(L"Spot") == 0) type += L"Color";
  return type;
}

std::vector<String> ClearDryInkButtonValues(const std::vector<String>& values) {
  static const wchar_t* const kKnown[] = {L"None", L"FullPrintArea", L"NonWhiteArea", L"SpotColor", L"DoNotApply"};
  std::vector<String> out;
  for (const String& v : values) {
    const bool known = std::any_of(std::begin(kKnown), std::end(kKnown), [&v](const wchar_t* k) { return v == k; });
    if (known && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  }
  return out;
}

ClearDryInkEnables ClearDryInkEnablesFor(const String& chosen, bool enable) {
  ClearDryInkEnables e;
  e.objectTypes = enable && chosen == L"NonWhiteArea";
  e.glossReduction = enable && chosen == L"FullPrintArea";
  e.range = enable && (chosen == L"FullPrintArea" || chosen == L"NonWhiteArea");
  e.coverageLimit = enable && chosen != L"DoNotApply" && chosen != L"None";
  return e;
}

}  // namespace qvcolour
