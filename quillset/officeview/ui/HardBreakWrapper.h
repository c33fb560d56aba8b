// The office view's text wrapper: fits a text into a width (and optionally a
// height or a number of lines), breaking at words, or at characters for
// Chinese and Japanese, and ending a cut text with "...".
#pragma once

#include <functional>

#include <wx/textwrapper.h>

#include "framework/String.h"

class wxWindow;

class HardBreakWrapper : public wxTextWrapper {
 public:
  HardBreakWrapper();
  // Word wrapping chosen, not read from the locale.
  explicit HardBreakWrapper(bool wordWrapping);
  ~HardBreakWrapper() override;

  // Whether the user-interface language breaks at words.
  static bool WrapsWordsForLanguage(int language);

  void WrapText(wxWindow* window, const String& text, int maxWidth, int maxHeight = -1, int maxLines = -1);
  void WrapByCharacter(wxWindow* window, const String& text, int maxWidth);

  const String& GetWrappedText() const { return m_wrapped; }
  bool IsTruncated() const { return m_truncated; }
  int GetLineCount() const { return m_lineCount; }

 protected:
  void OnOutputLine(const wxString& line) override;
  void OnNewLine() override;

 private:
  bool HasRoom() const;
  void Cut();
  int TextWidth(const wxString& text) const;

  wxWindow* m_window = nullptr;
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
