/*
 * Decides which described controls reach the summary and lays their rows out as text.
 * SummaryRowsOf works on one page at a time, while AddBookletLines and AddSummaryRows append to a
 * shared SummaryText, so the order of calls is the order on screen. A run holds an index into the
 * lines, which is why it is recorded just before its line is pushed.
 */
#include "quillset/ui/bookletmaker/BmSummaryRules.h"

#include <algorithm>

#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/controls/ControlRules.h"

namespace bmrules {

std::vector<SummaryRow> SummaryRowsOf(const std::vector<SummaryControl>& controls, const SummaryTexts& texts) {
  std::vector<SummaryRow> rows;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const SummaryControl& c = controls[i];
    if (!c.listed || c.kind == qvui::kKindNone || c.kind == qvui::kKindBookletType) continue;
    if (c.kind == bmctl::kKindBookletCoverMixedMedia && !c.hasSetting) continue;
    if (c.key == L"*ZQBookTrimType" && !texts.oneUp) continue;
    // Remembers where this control's rows begin, so they can be relabelled or dropped again.
    const std::size_t first = rows.size();
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    const bool added = rows.size() > first;
    if (c.key == L"*ZQBookAutoSpine") {
      // When off, the width entry is not skipped and is judged by itself.
      if (c.value == L"True") {
        if (added && !texts.spineLabel.empty()) rows.back().label = texts.spineLabel;
        ++i;  // the spine width that follows is not listed
      }
    } else if (c.key == L"CreepComp") {
      const bool set = c.value == L"True";
      if (!set) {
        // The next entry is not consumed here and still faces its own tests.
        rows.resize(first);
      } else if (i + 1 < controls.size()) {
        // The creep amount is folded into the box's row even if its own control is unlisted: with
        // 0.5 mm there, the box's label is followed by "0.5 mm".
        const SummaryControl& creep = controls[++i];
        if (added && !creep.rows.empty()) rows.back().value = creep.rows.front().value;
      }
    } else if (c.key == L"*ZQBookletCreep") {
      if (added) rows.back().label = texts.creepLabel;
    } else if (c.kind == qvui::kKindBookletPaperSize) {
      if (!c.documentSize.empty()) rows.push_back({texts.documentLabel, c.documentSize, false});
    }
  }
  return rows;
}

void AddSummaryTitle(SummaryText& text, const String& title) {
  text.lines.push_back(String());
  text.runs.push_back({int(text.lines.size()), SummaryFont::Title});
  text.lines.push_back(title);
  text.lines.push_back(String(wxUniChar(0)));
}

void AddBookletLines(SummaryText& text, const String& bindingTitle, const String& shortBinding) {
  AddSummaryTitle(text, bindingTitle);
  text.runs.push_back({int(text.lines.size()), SummaryFont::Setting});
  text.lines.push_back(L"    " + shortBinding);
  text.lines.push_back(String());
}

void AddSummaryRows(SummaryText& text, const std::vector<SummaryRow>& rows,
                    const std::function<int(const String&)>& width,
                    const std::function<void(String& label, int width)>& pad) {
  int widest = 0;
  for (const SummaryRow& r : rows) widest = std::max(widest, width ? width(r.label) : 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SummaryRow& r = rows[i];
    if (r.title) {
      // With the title's own gap this makes two. The first title needs no extra one after
      // AddBookletLines, which ends in a gap.
      if (i > 0) text.lines.push_back(String());
      AddSummaryTitle(text, r.label);
      text.runs.push_back({int(text.lines.size()), SummaryFont::Setting});
      continue;
    }
    String label = r.label;
    if (pad) pad(label, widest);
    text.lines.push_back(label + r.value);
  }
}

String SummaryLabel(const String& label, const String& colon, const String& separator) {
  wxString out = label;
  if (!colon.empty()) out.Replace(colon, wxString());
  return String(out) + separator;
}

const char* UnitAbbreviation(const String& unit) {
  if (unit == L"MM") return "mm";
  if (unit == L"Inch") return "in";
  // Other units, an empty text included, come out as points.
  return "pt";
}

}  // namespace bmrules
