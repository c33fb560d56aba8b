/*
 * Turns job settings into the texts, numbers and menus of a main window without touching a window:
 * settings, labels and conversions come in through SummaryRowSource or plain arguments.
 * SummaryEntryText decides what one setting shows for one job; the printed rows
 * (AppendJobSummaryRows) and the panel (BuildSummaryPanelGroups) both go through it, so masking
 * and fallbacks agree in the two places. The printed rows then enter BuildSummaryDocument as
 * finished HTML. The remaining functions are separate rules for column widths, server addresses,
 * print actions and presets. Nothing is kept between calls but constant tables.
 */
#include "quillset/ui/mainwindow/SummaryRules.h"

#include <algorithm>

#include <wx/wxcrt.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/FrameIds.h"

namespace qvmain {

SummaryRowSource::~SummaryRowSource() = default;

// ---- texts -------------------------------------------------------------------
String EscapeHtml(const String& text) {
  // One pass over the input: the & of an entity just written is not looked at again, as it would
  // be with replacements made one after another over the same text. The reserve is a lower bound,
  // since an entity is longer than its character.
  String out;
  out.reserve(text.length());
  for (wxUniChar c : text) {
    switch (static_cast<wchar_t>(c.GetValue())) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// The colon text may be more than one character. With " :" the label "Format" becomes "Format :",
// while "Format :" stays as it is. Blanks in the colon text are ignored in the test, or a label of
// two words would count as already having its colon.
String LabelWithColon(const String& label, const String& colon) {
  for (wxUniChar c : colon)
    if (c != L' ' && label.Find(c) != wxNOT_FOUND) return label;
  return label + colon;
}

// The length is fixed, so the mask does not tell how long the hidden value is.
const wchar_t* MaskText() { return L"********"; }

// ---- the printed job summary ---------------------------------------------------
namespace {

// The cell openings end with tags still open, and the code that appends the text must close them.
// This one leaves a font, a strong and another font open; the shallow and deep cells below leave a
// font and a strong open. Changing the nesting here means changing the closing tags in the
// matching append code.
const wchar_t kHeadingCell[] =
    L"<td nowrap valign='top' bgcolor='#EAEAEA' ><font size='2'><strong><font color='#333366' size='2'></font>"
    L"<font size='2'><strong>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</strong></font><font color='#333366'>\n";
const wchar_t kShallowCell[] =
    L"<td nowrap bgcolor='#FFFFFF' ><font color='#333366' size='2'>&nbsp;</font><font size='2'><strong>"
    L"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\n";
const wchar_t kDeepCell[] =
    L"<td nowrap bgcolor='#FFFFFF' ><font size='2'><strong><span ><strong></strong></span></strong></font>"
    L"<font color='#333366' size='2'>&nbsp;</font><font size='2'><strong>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
    L"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\n";

// Closing the strong right after the label makes the label bold and the value plain. Label and
// value are escaped here, so callers pass plain text; escaping beforehand would print the entities
// themselves.
void AppendSettingRow(String& out, const wchar_t* cell, const String& label, const String& value, bool small) {
  out += L"<tr>\n";
  out += cell;
  out += EscapeHtml(label);
  out += L"</strong> ";
  if (small)
    out += L"<font size='1'>\n" + EscapeHtml(value) + L"</font>\n";
  else
    out += EscapeHtml(value);
  out += L"</font></td>\n</tr>";
}

void AppendPlainRow(String& out, const String& text) {
  out += L"<tr>\n";
  out += kDeepCell;
  out += EscapeHtml(text);
  out += L"</strong> </font></td>\n</tr>";
}

String KeyLabel(const SummaryRowSource& source, const String& key) {
  String label;
  if (!source.ControlLabel(key, label)) label = source.DisplayName(key);
  return label;
}

// Writes the rows under the "Mixed Media" heading straight from the job's key and value pairs,
// whose order matters: a page size can take the value of the pair that follows it.
void AppendMixedMedia(String& out, const SummaryRowSource& source, int job, const String& colon) {
  const std::vector<StringPair> pairs = source.MixedMediaEntries(job);
  if (pairs.empty()) {
    AppendPlainRow(out, source.Translate(L"Not defined"));
    return;
  }
  bool first = true;
  // The loop header does not advance j, because a row can use up one pair or two; a path that
  // continues early has to advance it itself or the loop never ends.
  for (size_t j = 0; j < pairs.size();) {
    const StringPair& pair = pairs[j];
    String label;
    bool separator = false;
    if (source.MixedMediaLabel(pair.key, label) && !label.empty()) {
      // A key with a mixed media label of its own opens a new block and gets a dashed line above
      // it, except SubsetFinishing, which stays within the current block. Other keys take the
      // ordinary setting label and get no line.
      separator = pair.key != L"SubsetFinishing";
    } else {
      label = KeyLabel(source, pair.key);
    }
    if (label.empty()) {
      ++j;
      continue;
    }
    String value;
    bool consumed = false;
    // Tested before the conversions, so a secret value is not handed to any of them.
    if (source.IsSecret(pair.key)) {
      value = pair.value.empty() ? String() : String(MaskText());
    } else if (j + 1 < pairs.size() && source.PageSizeDisplay({pair.key, pairs[j + 1].value}, -1, value)) {
      // The page size was resolved with the next pair's value, so that pair is part of this row
      // and is skipped; otherwise it would appear again as a row of its own.
      consumed = true;
    } else if (!source.MixedMediaValueToDisplay(pair.key, pair.value, value)) {
      value = source.ModelDisplay(pair.key, pair.value, -1);
    }
    // Separators stand between entries, never above the first.
    if (separator && !first) AppendPlainRow(out, String(41, L'-'));
    AppendSettingRow(out, kDeepCell, LabelWithColon(label, colon), value, false);
    // Set only once a row is written, so pairs skipped for lack of a label do not cause a dashed
    // line at the top.
    first = false;
    j += consumed ? 2 : 1;
  }
}

}  // namespace

// On false, label and shown are left untouched and only small has been reset; callers drop the
// entry or keep their empty text.
bool SummaryEntryText(const SummaryRowSource& source, const String& entry, int job, String& label, String& shown,
                      bool& small) {
  String key = entry;
  String value;
  small = false;
  if (entry == L"*ZQBookCoverSize") {
    const std::vector<StringPair> mm = source.MixedMediaEntries(job);
    auto find = [&mm](const wchar_t* k) {
      return std::find_if(mm.begin(), mm.end(), [k](const StringPair& p) { return p.key == k; });
    };
    // Only the presence of the cover entry counts here, not its value.
    if (find(L"*ImposeMMCover") == mm.end()) return false;
    const auto size = find(L"*PageSize");
    value = size == mm.end() ? String() : size->value;
    // The size entry then only says "custom", and the real dimensions stand in a second entry. The
    // key changes together with the value, so that the conversions below receive a matching pair.
    if (value == ZQControlInfo::GetCustomPageSizeOption()) {
      const auto custom = find(L"*CustomPageSize");
      value = custom == mm.end() ? String() : custom->value;
      key = ZQControlInfo::GetCustomPageSizeKey();
    }
  } else if (!source.JobValue(entry, job, value)) {
    return false;
  }
  // Looked up by entry, not by key, so a custom cover size keeps the label of the cover size
  // setting.
  label = KeyLabel(source, entry);
  shown.clear();
  // Secrets come first, so their values reach none of the conversions below. Both names are tested
  // because key may have been switched above. An empty secret has nothing to hide and goes on like
  // any other empty value.
  if ((source.IsSecret(key) || source.IsSecret(entry)) && !value.empty()) {
    shown = MaskText();
  } else if (source.PageSizeDisplay({key, value}, job, shown)) {
  } else if (value.empty()) {
    // Reached only when PageSizeDisplay has declined, so a page size can still supply its own text
    // for an empty value.
    shown = source.Translate(L"Preserve Document Setting");
    small = true;
  } else if (!source.ControlValueToDisplay(key, value, job, shown)) {
    shown = source.ModelDisplay(key, value, job);
  }
  return true;
}

void AppendJobSummaryRows(String& out, const std::vector<SummaryPage>& pages, const SummaryRowSource& source,
                          int job) {
  const String colon = source.Translate(L":");
  const String mixedMedia = source.Translate(L"Mixed Media");
  for (const SummaryPage& page : pages) {
    if (page.summary) continue;
    out += L"<tr bgcolor='#EAEAEA'>\n<td width='100%' nowrap><font color='#333366' size='2'><strong>\n";
    out += EscapeHtml(source.Translate(page.title));
    out += L"</strong></font></td>\n</tr>\n";
    // Reset for each page: settings are indented shallowly until the page's first sub-group
    // heading and deeply from there to the end of the page.
    const wchar_t* cell = kShallowCell;
    for (const String& entry : page.entries) {
      if (entry.StartsWith(L" ")) {
        const String title = entry.Mid(1);
        out += L"<tr bgcolor='#FFFFFF'>\n";
        out += kHeadingCell;
        out += EscapeHtml(title);
        out += L"</font></strong></font></td>\n</tr>";
        cell = kDeepCell;
        // The heading is recognised by its translated text, ignoring case. The mixed media rows
        // come from the job's pairs, not from the page's entries, and entries listed after the
        // heading are still printed below them.
        if (title.CmpNoCase(mixedMedia) == 0) AppendMixedMedia(out, source, job, colon);
        continue;
      }
      String label, shown;
      bool small = false;
      if (!SummaryEntryText(source, entry, job, label, shown, small)) continue;
      AppendSettingRow(out, cell, LabelWithColon(label, colon), shown, small);
    }
  }
}

std::vector<SummaryPanelGroup> BuildSummaryPanelGroups(const std::vector<SummaryPage>& pages,
                                                       const SummaryRowSource& source, const std::vector<int>& jobs) {
  std::vector<SummaryPanelGroup> groups;
  for (const SummaryPage& page : pages) {
    if (page.summary) continue;
    SummaryPanelGroup group;
    group.title = source.Translate(page.title);
    // Sized before the items are added: cells[j][i] is the text of items[i] for jobs[j], so items
    // and each job's cells must grow together.
    group.cells.resize(jobs.size());
    for (const String& entry : page.entries) {
      if (entry.StartsWith(L" ")) continue;
      String label;
      std::vector<String> texts(jobs.size());
      bool any = false;
      for (size_t j = 0; j < jobs.size(); ++j) {
        String jobLabel;
        bool small = false;
        // The job's text stays empty, which keeps its column aligned when another job does hold
        // the setting.
        if (!SummaryEntryText(source, entry, jobs[j], jobLabel, texts[j], small)) continue;
        if (!any) label = jobLabel;
        any = true;
      }
      // A setting no job holds gets no row.
      if (!any) continue;
      group.items.emplace_back(entry, label);
      for (size_t j = 0; j < jobs.size(); ++j) group.cells[j].push_back(texts[j]);
    }
    if (!group.items.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

String SummaryServerText(const String& info0, const String& connection) {
  if (info0.empty()) return connection;
  return info0 + L"(" + connection + L")";
}

String BuildSummaryDocument(const String& summaryWord, const String& serverWord, const String& serverText,
                            const String& jobWord, const std::vector<SummaryJob>& jobs) {
  String d;
  d += L"<html>\n";
  d += L"<head><meta http-equiv='content-type' content='text/html; charset=utf-8'></head>\n";
  d += L"<body bgcolor='#FFFFFF'>\n";
  d += L"<table width='100%' border='0' cellpadding='4' cellspacing='1' id='Header'>\n";
  d += L"<tr>\n<td nowrap bgcolor='#003366'><strong><font color='#FFFFFF' size='5'>\n";
  d += EscapeHtml(summaryWord) + L" | ";
  d += L"</font></strong></td>\n</tr>\n";
  d += L"<tr>\n<td nowrap bgcolor='#FFFFFF'><font size='2'><strong>\n";
  d += EscapeHtml(serverWord) + L": " + EscapeHtml(serverText);
  d += L"</strong></font></td>\n</tr>\n</table>\n";
  for (const SummaryJob& job : jobs) {
    d += L"<tr>\n<td nowrap bgcolor='#FFFFFF'><font size='2'><strong>\n";
    d += EscapeHtml(jobWord) + L": " + EscapeHtml(job.name);
    d += L"</strong></font></td>\n</tr>\n<tr>\n<br>\n<br>\n";
    d += L"<td><table width='100%' border='0' cellpadding='2' cellspacing='1'>\n";
    // Inserted without escaping because the rows are already HTML; the job name above is plain
    // text and is escaped.
    d += job.rows;
    d += L"</table></td>\n</tr>\n<br><br><br>\n";
  }
  d += L"</body></html>";
  return d;
}

String PageTextTemplate(const String& translated) {
  String filled;
  int n = 0;
  for (size_t i = 0; i < translated.length(); ++i) {
    if (translated[i] == L'%' && i + 1 < translated.length() && translated[i + 1] == L'd' && n < 2) {
      filled += n++ == 0 ? L"10" : L"11";
      ++i;
    } else {
      filled += translated[i];
    }
  }
  filled.Replace(L"10", L"@PAGENUM@");
  filled.Replace(L"11", L"@PAGESCNT@");
  return filled;
}

String BuildSummaryFooter(const String& date, const String& time, const String& pageText) {
  String f;
  f += L"<html>\n<body>\n";
  f += L"<table width='100%' border='0' cellpadding='5' cellspacing='0' bgcolor='#333366' id='Header'>\n";
  f += L"<tr>\n<td nowrap><font color='#FFFFFF' size='2'>\n";
  f += date + L" " + time;
  f += L"</font></td>\n<td nowrap><div align='right'><font color='#FFFFFF' size='2'>\n";
  f += pageText;
  f += L" </font></div></td></tr></table></body></html>";
  return f;
}

// ---- the settings summary panel --------------------------------------------------
std::vector<int> FitSummaryColumns(int total, const std::vector<int>& measured) {
  std::vector<int> widths;
  int remaining = total;
  for (int m : measured) {
    // With a total of 500 and measured widths 200, 80 and 300 the columns get 200, 120 and 180:
    // the second is raised to the minimum, the third is cut to what is left.
    const int width = std::min(remaining, std::max(m, 120));
    widths.push_back(width);
    remaining -= width;
    // Later columns still get 120 when the space has run out, so the sum can exceed the total.
    if (remaining < 120) remaining = 120;
  }
  return widths;
}

String SummaryGroupConfigId(const String& title) { return title.empty() ? String() : L"Summary" + title; }

// The final 1 is the group's own title row. With rows 1 and 5 before the group, item 2 is at row 6
// + 2 + 1 = 9.
int SummaryItemRow(const std::vector<int>& visibleRowsBefore, int item) {
  int rows = 0;
  for (int r : visibleRowsBefore) rows += r;
  return rows + item + 1;
}

// ---- the server's web page ---------------------------------------------------------
String ServerPageAddress(const String& connection) {
  String host = connection;
  const int colon = connection.Find(L':');
  // Splits at the first colon, so a second one lands in the port and fails the digit test; an IPv6
  // address is therefore refused. A colon with no port after it is refused too.
  if (colon != wxNOT_FOUND) {
    const String port = connection.Mid(static_cast<size_t>(colon) + 1);
    if (port.empty() || port.length() > 5) return String();
    for (wxUniChar c : port)
      if (c < '0' || c > '9') return String();
    host = connection.Left(static_cast<size_t>(colon));
  }
  if (host.empty() || host.length() > 253 || host.StartsWith(L".") || host.StartsWith(L"-") ||
      host.EndsWith(L".") || host.EndsWith(L"-") || host.Contains(L".."))
    return String();
  // The test against 128 comes first, so accented letters that wxIsalnum may accept do not pass.
  // Slashes, blanks and @ are refused as well, which keeps the text to a bare host.
  for (wxUniChar c : host)
    if (!(c < 128 && wxIsalnum(c)) && c != '-' && c != '.') return String();
  return L"http://" + connection;
}

String ToolsAddress(const String& connection, bool brandColour) {
  if (ServerPageAddress(connection).empty()) return String();
  return L"https://" + connection + (brandColour ? L"/markhuehome" : L"");
}

// Multiplies before dividing to stay in integers: 16 gives 9 and 24 gives 14.
int ScaledIconSide(int side) { return side <= 0 ? 0 : side * 6 / 10; }

// ---- print actions ------------------------------------------------------------------
const std::vector<PrintAction>& PrintActions() {
  static const std::vector<PrintAction> actions = {
      {kIdPrintAndHold, L"Print and Hold"}, {kIdPrintAndDelete, L"Print and Delete"},
      {kIdProofPrint, L"Proof Print"},      {kIdHold, L"Hold"},
      {kIdProcessAndHold, L"Process and Hold"},
  };
  return actions;
}

// The pointer leads into the static table and stays valid while the program runs; an unknown id
// gives null.
const PrintAction* FindPrintAction(int id) {
  for (const PrintAction& a : PrintActions())
    if (a.id == id) return &a;
  return nullptr;
}

std::vector<int> PrintActionMenu(const PrintMenuState& s) {
  constexpr int32_t kOPD = 4;
  std::vector<int> menu;
  // Print and Hold shares its condition with Process and Hold at the end; the two are added apart
  // to keep the menu order.
  if (!s.anyRipped && s.hostMode != kOPD) menu.push_back(kIdPrintAndHold);
  if (s.hasServer && s.printAndDelete) menu.push_back(kIdPrintAndDelete);
  if (s.hasServer && s.proofPrint && !s.anyArchived) menu.push_back(kIdProofPrint);
  // An empty queue, meaning no job, also offers Hold.
  if (s.firstQueue != L"Held") menu.push_back(kIdHold);
  if (!s.anyRipped && s.hostMode != kOPD) menu.push_back(kIdProcessAndHold);
  return menu;
}

String JobQueueOfState(const String& state, bool jobExists) {
  if (!jobExists) return String();
  if (state == L"done printing") return L"Printed";
  if (state == L"archived") return L"Archived";
  return L"Held";
}

// ---- presets -------------------------------------------------------------------------
PresetChoice ClassifyPresetChoice(const std::vector<String>& entries, int index, const String& factoryText,
                                  const String& defaultText) {
  // An index outside the list, such as -1 for no selection, goes to the presets control.
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return PresetChoice::Control;
  const String& text = entries[static_cast<size_t>(index)];
  // Tested before the built-in names. A star in first place gives 0 and does not match, even if
  // the second character is also a star.
  if (text.Find(L'*') == 1) return PresetChoice::PassedOn;
  if (text == factoryText) return PresetChoice::FactoryDefault;
  if (text == defaultText) return PresetChoice::Default;
  return PresetChoice::Control;
}

std::vector<StringPair> EmptyPresetIdentity() {
  return {{L"PresetType", L""}, {L"PresetName", L""}, {L"PresetTimestampModified", L""}};
}

void AdjustFactoryList(std::vector<StringPair>& list, const String* colourExpertProfile) {
  auto find = [&list](const wchar_t* key) {
    return std::find_if(list.begin(), list.end(), [key](const StringPair& p) { return p.key == key; });
  };
  auto mixed = find(L"USEMIXEDMEDIA");
  // The starred key is consulted only when the plain one is absent: a plain "OFF" wins over a
  // starred "ON".
  if (mixed == list.end()) mixed = find(L"*USEMIXEDMEDIA");
  if (mixed == list.end() || mixed->value != L"ON" || !colourExpertProfile) return;
  auto profile = find(L"*ZQOutProfile");
  if (profile != list.end()) profile->value = *colourExpertProfile;
}

std::vector<int> WritableJobs(const std::vector<int>& selected, const std::function<bool(int)>& readOnly,
                              bool& anyReadOnly) {
  std::vector<int> writable;
  // Reset here, so the caller's earlier value does not matter; the writable jobs keep the order of
  // the selection.
  anyReadOnly = false;
  for (int job : selected) {
    if (readOnly(job)) anyReadOnly = true;
    else writable.push_back(job);
  }
  return writable;
}

}  // namespace qvmain
