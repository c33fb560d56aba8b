#include "quillset/uibase/controls/TextFitting.h"

#include <vector>

bool ShortenText(const TextMeasurer& measurer, wxString& text, int width) {
  if (measurer.TextWidth(text) < width) return false;
  if (text.length() <= 1) return false;  // a single character that is too wide stays
  const int dots = measurer.TextWidth("...");
  while (text.length() > 1) {
    text.RemoveLast();
    if (measurer.TextWidth(text) + dots < width) break;
  }
  text += "...";
  return true;
}

bool SplitTextIntoLines(const TextMeasurer& measurer, wxString& text, int width, bool padLeft) {
  std::vector<wxString> lines;
  wxString line;
  std::size_t i = 0;
  while (i < text.length() && text[i] != '\0') {
    line += text[i++];
    if (measurer.TextWidth(line) <= width) continue;
    int p = line.Find(' ', true);
    if (p == wxNOT_FOUND) p = line.Find(',', true);
    if (p != wxNOT_FOUND) {
      i -= line.length() - p - 1;  // go on after the break character
      line.Truncate(p);
    }
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.empty()) return false;
  wxString out;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    wxString l = lines[n];
    if (padLeft) {
      int w = measurer.TextWidth(l);
      while (w <= width) {
        l.Prepend(' ');
        int grown = measurer.TextWidth(l);
        if (grown <= w) break;  // blanks without width never get there
        w = grown;
      }
    }
    if (n) out += '\n';
    out += l;
  }
  text = out;
  return true;
}

int PadTextToWidth(const TextMeasurer& measurer, wxString& text, int width) {
  int last = measurer.TextWidth(text);
  for (;;) {
    int w = measurer.TextWidth(text + ' ');
    if (w > width || w <= last) return w;  // blanks without width never get there
    text += ' ';
    last = w;
  }
}

int GetMaxTextWidth(const TextMeasurer& measurer, const wxArrayString& texts) {
  int widest = 0;
  for (const wxString& t : texts) {
    int w = measurer.TextWidth(t);
    if (w > widest) widest = w;
  }
  return widest;
}

int PadLabels(const TextMeasurer& widthMeasurer, const TextMeasurer& padMeasurer, wxArrayString& labels) {
  const int width = GetMaxTextWidth(widthMeasurer, labels);
  for (wxString& label : labels)
    if (!label.empty()) PadTextToWidth(padMeasurer, label, width);
  return width;
}

wxString FormatToolTipText(const TextMeasurer& labelMeasurer, const TextMeasurer& padMeasurer,
                           const TextMeasurer& valueMeasurer, const wxArrayString& labels,
                           const wxArrayString& values) {
  wxArrayString padded = labels;
  const int labelWidth = PadLabels(labelMeasurer, padMeasurer, padded);
  const int valueWidth = GetMaxTextWidth(valueMeasurer, values);
  wxString out;
  for (std::size_t i = 0; i < values.size() && i < padded.size(); ++i) {
    wxString line = padded[i] + values[i];
    if (i == 0) {
      int w = valueMeasurer.TextWidth(line);
      while (w < labelWidth + valueWidth) {
        line += ' ';
        int grown = valueMeasurer.TextWidth(line);
        if (grown <= w) break;
        w = grown;
      }
    } else {
      out += '\n';
    }
    out += line;
  }
  return out;
}
