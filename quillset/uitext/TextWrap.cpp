#include "quillset/uitext/TextWrap.h"

#include <vector>

#include <wx/intl.h>

#include "platform/os/UILanguage.h"

bool WrapTextToWidth(const TextMeasurer& measurer, wxString& text, int width, int lineLimit,
                     bool breakAnywhere) {
  std::vector<wxString> lines;
  wxString line;
  std::size_t i = 0;
  while (i < text.length()) {
    line += text[i];
    if (measurer.TextWidth(line) <= width) {
      ++i;
      continue;
    }
    const std::size_t over = line.length() - 1;
    int breakAt = line.Find(' ', true);
    if (breakAt == wxNOT_FOUND) breakAt = line.Find(',', true);
    if (over == 0) {
      // A single character wider than the width still fills a line of its own,
      // so the walk always moves on.
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (breakAt == wxNOT_FOUND || (breakAnywhere && std::size_t(breakAt) != over)) {
      lines.push_back(line.Left(over));
      line.clear();  // the overflowing character starts the next line
    } else {
      lines.push_back(line.Left(breakAt));
      // Walk again from the character after the blank or comma.
      i = i - over + breakAt + 1;
      line.clear();
    }
  }
  if (lines.empty()) return false;
  if (!line.empty()) lines.push_back(line);
  wxString out;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lineLimit != -1 && int(n) >= lineLimit) {
      // Never cut more characters than the text has.
      std::size_t cut = out.length() < 3 ? out.length() : 3;
      out = out.Left(out.length() - cut) + "...";
      break;
    }
    if (n) out += '\n';
    out += lines[n];
  }
  text = out;
  return true;
}

bool LocaleBreaksAnywhere() {
  const wxString name = qvos::UILanguageCanonicalName().Lower();
  return name.StartsWith("ja") || name.StartsWith("zh");
}

int CompareTextNoCaseThenCase(const wxString& a, const wxString& b) {
  int r = a.CmpNoCase(b);
  return r != 0 ? r : a.Cmp(b);
}

int ColourToGrey(unsigned long colour) {
  const double r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  return int(0.3 * r + 0.59 * g + 0.11 * b + 0.5);
}
