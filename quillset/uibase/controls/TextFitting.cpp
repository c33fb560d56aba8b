/*
 * Fits text to pixel widths by growing or cutting a candidate string and asking a measurer for its
 * width. Nothing is kept between calls. The larger rules are built from the smaller ones:
 * FormatToolTipText pads its labels through PadLabels, WrapParagraphs wraps at spaces and then
 * cuts with LimitTextLines, and WrapTextWithDC falls back to WrapTextByCharacters. Some
 * comparisons accept a width equal to the limit and others demand a narrower one, so the functions
 * are not interchangeable at the boundary.
 */
#include "quillset/uibase/controls/TextFitting.h"

#include <algorithm>
#include <vector>

bool ShortenText(const TextMeasurer& measurer, wxString& text, int width) {
  if (measurer.TextWidth(text) < width) return false;
  if (text.length() <= 1) return false;  // a single character that is too wide stays
  const int dots = measurer.TextWidth("...");
  // With characters and dots 10 wide each and a width of 60, "ABCDEFGH" becomes "AB...", since
  // three letters plus the dots would reach 60 exactly. The first character is always kept, even
  // if the result is still too wide.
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
      // If "ab cd" is too wide, p is 2 and i steps back by 5 - 2 - 1 = 2, so "cd" is read again
      // and the blank is dropped. Each round still consumes at least the break character, so the
      // loop ends. Without a blank or comma, the character that passed the width stays on the
      // line.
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
  // With a text 20 wide, blanks of 10 and a width of 45, two blanks are added, the text ends 40
  // wide and 50 is returned.
  int last = measurer.TextWidth(text);
  for (;;) {
    int w = measurer.TextWidth(text + ' ');
    if (w > width || w <= last) return w;  // blanks without width never get there
    text += ' ';
    last = w;
  }
}

wxString BlanksToWidth(const TextMeasurer& measurer, int width) {
  if (measurer.TextWidth(wxString()) >= width) return wxString();
  const int blank = measurer.TextWidth(" ");
  // This also guards the division below against a zero width.
  if (blank <= 0) return wxString();
  const auto run = [&measurer](std::size_t n) { return measurer.TextWidth(wxString(' ', n)); };
  // From the run the width of one blank suggests, up while too narrow (while
  // it still grows), then down while one blank fewer is wide enough.
  std::size_t n = std::max<std::size_t>(1, static_cast<std::size_t>(width / blank));
  // With blanks of 4 and a width of 30 the estimate is 7 blanks, 28 wide; one more gives 32, and
  // the downward loop keeps 8 because 7 are too narrow.
  for (int w = run(n); w < width;) {
    const int grown = run(n + 1);
    if (grown <= w) break;
    ++n;
    w = grown;
  }
  while (n > 1 && run(n - 1) >= width) --n;
  return wxString(' ', n);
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
  // Padding stops before it would pass the width, so a label can end up to almost one blank short
  // of it.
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

namespace {

int CountLineFeeds(const wxString& text) { return int(text.Freq('\n')); }

// Splits at "\n"; a final "\n" gives a last, empty part.
std::vector<wxString> SplitAtLineFeeds(const wxString& text) {
  // Starting with one part means the result always has one part more than the text has line feeds,
  // which LimitTextLines relies on when it indexes lines.
  std::vector<wxString> parts(1);
  for (wxUniChar c : text) {
    if (c == '\n')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

wxString EllipsizeText(const wxString& text, int mode, const TextMeasurer& measurer, int maxWidth) {
  if (text.empty() || measurer.TextWidth(text) < maxWidth) return text;
  const auto fits = [&](const wxString& candidate) { return measurer.TextWidth(candidate) < maxWidth; };
  const std::size_t length = text.length();
  switch (mode) {
    case kEllipsizeEnd:
      // n runs from length - 1 down to 0, so the last attempt is "..." alone.
      for (std::size_t n = length; n-- > 0;) {
        const wxString candidate = text.Left(n) + "...";
        if (fits(candidate)) return candidate;
      }
      return wxString();
    case kEllipsizeBeforeLastThree: {
      // A text shorter than three characters is all head and has no tail, so "ab" is first tried
      // as "a....".
      wxString head = length >= 3 ? text.Left(length - 3) : text;
      const wxString tail = length >= 3 ? text.Right(3) : wxString();
      do {
        if (!head.empty()) head.RemoveLast();
        const wxString candidate = head + "...." + tail;
        if (fits(candidate)) return candidate;
      } while (!head.empty());
      return wxString();
    }
    case kEllipsizeMiddle: {
      // "ABCDE" splits into "AB" and "CDE", then is tried as "A...DE" and "...E". The tail is
      // never shorter than the head, so an empty head ends the loop.
      wxString head = text.Left(length / 2);
      wxString tail = text.Mid(length / 2);
      do {
        if (!head.empty()) head.RemoveLast();
        if (!tail.empty()) tail.Remove(0, 1);
        const wxString candidate = head + "..." + tail;
        if (fits(candidate)) return candidate;
      } while (!head.empty());
      return wxString();
    }
    default:
      return text;
  }
}

void LimitTextLines(const wxString& text, int n, wxString& out) {
  // n line feeds mean at least n + 1 lines, so lines[n - 1] below exists.
  if (n < 1 || CountLineFeeds(text) < n) return;
  const std::vector<wxString> lines = SplitAtLineFeeds(text);
  for (int i = 0; i < n - 1; ++i) out += lines[i] + "\n";
  wxString marks;
  const std::size_t length = text.length();
  const auto isMark = [](wxUniChar c) { return c == '"' || c == '.'; };
  if (length >= 2 && isMark(text[length - 2])) marks += text[length - 2];
  if (length >= 1 && isMark(text[length - 1])) marks += text[length - 1];
  wxString last = lines[n - 1];
  // The cut makes room for what is appended: "abcdefgh" with one closing full stop loses 4
  // characters and becomes "abcd....", again 8 long. A line shorter than the cut is kept whole.
  const std::size_t cut = 3 + marks.length();
  if (last.length() >= cut) last.Truncate(last.length() - cut);
  out += last + "..." + marks;
}

wxString WrapTextByCharacters(const wxString& text, const TextExtentMeasurer& measurer, int width,
                              int heightLimit) {
  if (text.empty() || measurer.TextWidth(text) <= width) return text;
  wxString out, line;
  int counter = 1;
  for (wxUniChar c : text) {
    const wxString candidate = line + c;
    const int lastHeight = measurer.TextHeight(candidate);
    // A character that alone reaches the width still takes a line of its own.
    if (line.empty() || measurer.TextWidth(candidate) < width) {
      line = candidate;
      continue;
    }
    if (counter > 1) out += '\n';
    out += line;
    line = c;
    ++counter;
    if (heightLimit != -1 && heightLimit < counter * lastHeight) return out;
  }
  if (counter > 1) out += '\n';
  return out + line;
}

wxString WrapTextAtSpaces(const wxString& text, const TextMeasurer& measurer, int width) {
  if (text.empty()) return text;
  wxString out, line;
  const auto emit = [&] {
    if (!out.empty()) out += '\n';
    out += line;
  };
  // The '\0' turns off wxSplit's escape character; with the default, backslashes in the text would
  // be treated as escapes.
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    if (word.empty()) continue;
    if (measurer.TextWidth(word) > width) {
      // A word that is too wide starts on the current line and is broken from there; the following
      // words continue after its last piece.
      if (!line.empty()) line += ' ';
      for (wxUniChar c : word) {
        if (measurer.TextWidth(line + c) < width) {
          line += c;
        } else {
          emit();
          line = c;
        }
      }
      continue;
    }
    const wxString candidate = line.empty() ? word : line + " " + word;
    if (measurer.TextWidth(candidate) > width) {
      emit();
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) emit();
  return out;
}

wxString WrapParagraphs(const wxString& text, const TextMeasurer& measurer, int width) {
  const int feeds = CountLineFeeds(text);
  wxString out;
  for (const wxString& paragraph : SplitAtLineFeeds(text)) {
    wxString wrapped = WrapTextAtSpaces(paragraph, measurer, width);
    const int lines = feeds >= 5 ? 2 : 3;
    // LimitTextLines appends nothing to a text that is short enough, so without this test a short
    // paragraph would come out empty.
    if (CountLineFeeds(wrapped) >= lines) {
      wxString cut;
      LimitTextLines(wrapped, lines, cut);
      wrapped = cut;
    }
    out += wrapped + "\n";
  }
  return out;
}

wxString WrapTextWithDC(const wxString& text, const TextExtentMeasurer& measurer, int width,
                        const wxString& language) {
  if (text.empty()) return text;
  // A width below that of "|_" is taken as too narrow for wrapping, and the text is left as it is.
  if (width < measurer.TextWidth("|_")) return text;
  if (text.Find(' ') == wxNOT_FOUND || language == "zh" || language == "ja")
    return WrapTextByCharacters(text, measurer, width, -1);
  if (measurer.TextWidth(text) <= width) return text;
  // The added blank gives the last word a break position too. For "ab cd" the breaks are 3 and 6,
  // each just past a blank.
  const wxString spaced = text + " ";
  std::vector<std::size_t> breaks;
  for (std::size_t i = 0; i < spaced.length(); ++i)
    if (spaced[i] == ' ') breaks.push_back(i + 1);
  wxString out, candidate;
  std::size_t start = 0, previous = 0;
  for (std::size_t k = 0; k < breaks.size();) {
    candidate = spaced.Mid(start, breaks[k] - 1 - start);
    if (measurer.TextWidth(candidate) <= width) {
      previous = breaks[k++];
      continue;
    }
    // A single word that does not fit discards the lines built so far and wraps the whole text by
    // characters. Past this test the candidate holds a blank, so an earlier break after start has
    // fitted and previous is ahead of start.
    if (candidate.Find(' ') == wxNOT_FOUND) return WrapTextByCharacters(text, measurer, width, -1);
    out += spaced.Mid(start, previous - 1 - start) + "\n";
    // k is not advanced, so the same break is measured again from the new line start.
    start = previous;
  }
  // The last candidate fitted and was not yet written out, so it is the final line.
  return out + candidate;
}
