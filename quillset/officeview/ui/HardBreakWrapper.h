// The office view's text wrapper: fits a text into a width (and optionally a
// height or a number of lines), breaking at words, or at characters for
// Chinese and Japanese, and ending a cut text with "...". It measures through
// the text-measuring seam only, so it runs the same over a window's font or a
// fixed-width measurer.
#pragma once

#include <wx/string.h>

#include "framework/String.h"

class TextExtentMeasurer;

class HardBreakWrapper {
 public:
  HardBreakWrapper();
  // Word wrapping chosen, not read from the locale.
  explicit HardBreakWrapper(bool wordWrapping);
  virtual ~HardBreakWrapper();
  HardBreakWrapper(const HardBreakWrapper&) = delete;
  HardBreakWrapper& operator=(const HardBreakWrapper&) = delete;

  // Whether the user-interface language breaks at words.
  static bool WrapsWordsForLanguage(int language);

  // The measurer is used during the call only. Its height of a text is the
  // line height.
  void WrapText(const TextExtentMeasurer& measurer, const String& text, int maxWidth, int maxHeight = -1,
                int maxLines = -1);
  void WrapByCharacter(const TextExtentMeasurer& measurer, const String& text, int maxWidth);

  const String& GetWrappedText() const { return m_wrapped; }
  bool IsTruncated() const { return m_truncated; }
  int GetLineCount() const { return m_lineCount; }

 protected:
  // One line of the word wrapping (may be empty).
  virtual void OnOutputLine(const wxString& line);
  // Before every line of the word wrapping but the first.
  virtual void OnNewLine();

 private:
  // Breaks at the last space of a line that grew wider than the width, and at
  // line breaks; a line without a space is given whole.
  void WrapWords(const wxString& text, int maxWidth);
  bool HasRoom() const;
  void Cut();
  int TextWidth(const wxString& text) const;

  const TextExtentMeasurer* m_measurer = nullptr;
  bool m_wordWrapping = true;
  bool m_truncated = false;
  String m_wrapped;
  int m_height = 0;
  int m_lineHeight = 0;
  int m_maxWidth = -1;
  int m_maxHeight = -1;
  int m_maxLines = -1;
  int m_lineCount = 0;
};
