/*
 * Breaks a text into lines for a given width by putting newlines into it, and ends it in "..."
 * where the height or line limit is reached. WrapText resets the state of the last result, then
 * chooses between breaking at spaces, which sends lines through OnNewLine and OnOutputLine, and
 * breaking between characters for Chinese and Japanese. Both ways advance m_height and m_lineCount
 * as they go and ask HasRoom before adding more.
 */
#include "quillset/officeview/ui/HardBreakWrapper.h"

#include <string>

#include <wx/intl.h>

#include "platform/os/UILanguage.h"
#include "quillset/uibase/controls/TextFitting.h"

HardBreakWrapper::HardBreakWrapper() {
  const int language = qvos::UILanguage();
  m_wordWrapping = language == wxLANGUAGE_DEFAULT || WrapsWordsForLanguage(language);
}

HardBreakWrapper::HardBreakWrapper(bool wordWrapping) : m_wordWrapping(wordWrapping) {}

HardBreakWrapper::~HardBreakWrapper() = default;

// Any value not listed, wxLANGUAGE_DEFAULT included, wraps at spaces.
bool HardBreakWrapper::WrapsWordsForLanguage(int language) {
  switch (language) {
    case wxLANGUAGE_CHINESE:
    case wxLANGUAGE_CHINESE_SIMPLIFIED:
    case wxLANGUAGE_CHINESE_TRADITIONAL:
    case wxLANGUAGE_JAPANESE:
      return false;
    default:
      return true;
  }
}

int HardBreakWrapper::TextWidth(const wxString& text) const {
  return m_measurer ? m_measurer->TextWidth(text) : 0;
}

// A limit of -1 means none. m_lineCount counts the breaks made so far: with m_maxLines 2, room
// ends at the second break.
bool HardBreakWrapper::HasRoom() const {
  return (m_maxHeight == -1 || m_height + m_lineHeight <= m_maxHeight) &&
         (m_maxLines == -1 || m_lineCount != m_maxLines);
}

// When a limit is hit just after a break, the three characters removed include that newline, so
// "ab cd\n" becomes "ab ...". Cutting again only swaps the dots for new ones, so callers may go on
// after a cut.
void HardBreakWrapper::Cut() {
  if (m_wrapped.size() >= 3)
    m_wrapped.erase(m_wrapped.size() - 3);
  else
    m_wrapped.clear();
  m_wrapped += L"...";
  m_truncated = true;
}

void HardBreakWrapper::WrapText(const TextExtentMeasurer& measurer, const String& text, int maxWidth, int maxHeight,
                                int maxLines) {
  // Borrowed for this call only; each way out resets it to null.
  m_measurer = &measurer;
  m_maxWidth = maxWidth;
  m_maxHeight = maxHeight;
  m_maxLines = maxLines;
  m_lineCount = 0;
  m_wrapped.clear();
  m_truncated = false;
  if (maxWidth <= 0) {
    m_wrapped = text;
    m_measurer = nullptr;
    return;
  }
  m_lineHeight = measurer.TextHeight(L"X");
  m_height = m_lineHeight + 5;
  bool wide = false;
  // Text wholly below 128 is wrapped at spaces even under a Chinese or Japanese interface.
  for (wxUniChar c : text)
    if (c.GetValue() >= 128) wide = true;
  if (m_wordWrapping || !wide)
    WrapWords(text, maxWidth);
  else
    WrapByCharacter(measurer, text, maxWidth);
  m_measurer = nullptr;
}

void HardBreakWrapper::WrapWords(const wxString& text, int maxWidth) {
  bool first = true;
  auto output = [&](const wxString& line) {
    if (!first) OnNewLine();
    first = false;
    OnOutputLine(line);
  };
  wxString line;
  std::size_t lastSpace = wxString::npos;
  for (wxString::const_iterator it = text.begin();; ++it) {
    // The end of the text counts as a line end, so the last line is output too.
    if (it == text.end() || *it == L'\n') {
      output(line);
      if (it == text.end()) break;
      line.clear();
      lastSpace = wxString::npos;
      continue;
    }
    if (*it == L' ') lastSpace = line.length();
    line += *it;
    if (lastSpace != wxString::npos && TextWidth(line) > maxWidth) {
      // The words after the last space start the next line; they hold no
      // space, so they are not measured again until one comes.
      wxString rest = line.substr(lastSpace + 1);
      output(line.substr(0, lastSpace));
      line.swap(rest);
      lastSpace = wxString::npos;
    }
  }
}

void HardBreakWrapper::OnNewLine() {
  if (HasRoom()) {
    m_wrapped += L"\n";
    m_height += m_lineHeight;
    ++m_lineCount;
  } else {
    Cut();
  }
}

void HardBreakWrapper::OnOutputLine(const wxString& line) {
  if (!HasRoom()) {
    Cut();
    return;
  }
  if (!m_measurer || TextWidth(line) <= m_maxWidth) {
    m_wrapped += line;
    return;
  }
  // One word wider than the line: as much of it as fits, then "...".
  int sum = 0;
  for (wxUniChar c : line) {
    const int w = TextWidth(wxString(c));
    m_wrapped += wxString(c);
    // With a width of 50 and characters of 10, the fifth triggers the cut, leaving two characters
    // and the dots.
    if (w + sum >= m_maxWidth) {
      Cut();
      return;
    }
    sum += w;
  }
}

void HardBreakWrapper::WrapByCharacter(const TextExtentMeasurer& measurer, const String& text, int maxWidth) {
  m_maxWidth = maxWidth;
  const std::wstring s = text.ToStdWstring();
  std::wstring out = m_wrapped.ToStdWstring();
  int lineWidth = 0;
  // Where the current line starts in the output: a moved Latin run never
  // reaches into an earlier line.
  std::size_t lineStart = out.size();
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Asked only while characters remain, so a text ending just as room runs out is not cut.
    if (!HasRoom()) {
      m_wrapped = String(out);
      Cut();
      return;
    }
    const wchar_t c = s[i];
    out += c;
    if (c == L'\n') {
      m_height += m_lineHeight;
      ++m_lineCount;
      lineWidth = 0;
      lineStart = out.size();
      continue;
    }
    const int w = measurer.TextWidth(wxString(c));
    lineWidth += w;
    // lineWidth already includes w, which keeps space for one more such character: at width 100
    // and 20 each, the line closes after the fourth.
    if (w + lineWidth < maxWidth) continue;
    if (static_cast<unsigned>(c) < 128) {
      // Move the Latin run to the next line, but only when an earlier break
      // point exists in this line; a line of Latin text alone is cut where
      // it is full.
      std::size_t runStart = out.size();
      while (runStart > lineStart && static_cast<unsigned>(out[runStart - 1]) < 128 && out[runStart - 1] != L'\n')
        --runStart;
      if (runStart > lineStart) {
        const std::size_t moved = out.size() - runStart;
        out.erase(runStart);
        // The loop's ++i then lands on the first character of the moved run, which is read and
        // measured again.
        i -= moved;
      }
      out += L'\n';
    } else if (i + 1 < s.size()) {
      const wchar_t next = s[i + 1];
      // Keeps a comma, full stop or quotation mark from starting a line by taking the character
      // before it along. A character alone on its line stays, or it would be read again without
      // progress.
      if ((next == 0x3001 || next == 0x3002 || next == 0xFF0C || next == 0x22) && out.size() - 1 > lineStart) {
        out.erase(out.size() - 1);
        --i;
      }
      out += L'\n';
    }
    m_height += m_lineHeight;
    ++m_lineCount;
    lineWidth = 0;
    lineStart = out.size();
  }
  m_height += m_lineHeight;
  ++m_lineCount;
  m_wrapped = String(out);
}
