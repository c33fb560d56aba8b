// The booklet-maker summary page's window-free rules: the rows a page's
// controls give, the summary's lines and font runs, labels and unit
// abbreviations.
#pragma once

#include <functional>
#include <vector>

#include "framework/String.h"

namespace bmrules {

// ---- the summary page ----
struct SummaryRow {
  String label;
  String value;
  bool title = false;  // a section title: its label only
};
// One registered control of a page, described for the summary: its key
// and kind, whether the page lists it (listed, enabled, a kind of its own),
// its rows, its current value, and for a body paper-size choice the
// document size's display text.
struct SummaryControl {
  String key;
  int kind = 0;
  bool listed = false;
  std::vector<SummaryRow> rows;
  String value;
  String documentSize;
  bool hasSetting = true;  // the model has a setting for the key
};
struct SummaryTexts {
  String spineLabel;     // the page's spine control's label + ": ", empty without one
  String creepLabel;     // "Compensate creep" + ": "
  String documentLabel;  // "Document size" + ":" + two blanks
  bool oneUp = false;
};
// A page's rows in registration order with the rules of the spine, the
// creep pair and the body paper size. The creep check box reads the control
// registered after it, never past the end of the list.
std::vector<SummaryRow> SummaryRowsOf(const std::vector<SummaryControl>& controls, const SummaryTexts& texts);

// The summary's lines and font runs (title or setting font, from a line on).
enum class SummaryFont { Title, Setting };
struct SummaryRun {
  int line = 0;
  SummaryFont font = SummaryFont::Setting;
};
struct SummaryText {
  std::vector<String> lines;  // "" a gap, a single NUL a rule
  std::vector<SummaryRun> runs;
};
void AddSummaryTitle(SummaryText& text, const String& title);
// The booklet's own lines: the "Binding" title, the binding, a gap.
void AddBookletLines(SummaryText& text, const String& bindingTitle, const String& shortBinding);
// The rows as lines: each label padded to the widest label (titles
// included, measured by `width`) by `pad`, then its value; a title with a
// gap before it (but the first) and the setting font after it.
void AddSummaryRows(SummaryText& text, const std::vector<SummaryRow>& rows,
                    const std::function<int(const String&)>& width,
                    const std::function<void(String& label, int width)>& pad);
// A control's label for the summary: every `colon` removed, then `separator`.
String SummaryLabel(const String& label, const String& colon, const String& separator);
// The unit abbreviation of a margin control's unit text.
const char* UnitAbbreviation(const String& unit);

}  // namespace bmrules
