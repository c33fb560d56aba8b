// Line tokenizer of the printer-description reader: it splits a whole
// description, held as one wide text, into tokens in place.
#pragma once

#include <cstddef>

#include "quillset/Qvcc/ZQClasses/ZQResults.h"

// Delimiter sets (ASCII characters only); a blank is the space character.
namespace zqdelim {
extern const wchar_t* const kWord;     // blank, tab, colon, CR, LF
extern const wchar_t* const kName;     // as kWord, and the slash
extern const wchar_t* const kText;     // colon, CR, LF
extern const wchar_t* const kLine;     // LF, CR
extern const wchar_t* const kBracket;  // blank, "[", colon, "]", CR, LF
extern const wchar_t* const kList;     // semicolon, "(", ")", CR, LF
extern const wchar_t* const kQuote;    // the double quote
}  // namespace zqdelim

// A token is a pointer into the text, terminated by overwriting the delimiter
// that ended it; the next read puts that character back, so a token stays
// valid only until the next read. Every read that returns a token moves the
// position forward by at least one character. The tokenizer puts the last
// delimiter back when it goes: the text is then whole again.
class ZQToken {
 public:
  // The text runs from start to end; *end must be writable and is set to NUL.
  ZQToken(wchar_t* start, wchar_t* end);
  virtual ~ZQToken() { RestorePatch(); }
  ZQToken(const ZQToken&) = delete;
  ZQToken& operator=(const ZQToken&) = delete;

  // The next token ended by a character of the set, or none at the end.
  const wchar_t* NextToken(const wchar_t* delimiters);
  const wchar_t* CurrentPosition() const { return m_pCurrent; }
  // Puts the last token back so that the next read returns it again; the
  // argument becomes the last token. ZQ_FAILED for none.
  ZQResult Unget(const wchar_t* previous);
  // 1 when a double quote follows before the next line end, else 0.
  int RestOfLineHasQuote() const;
  // True when the last token ended its line, or only blanks and tabs stand
  // before the next line end; false at the end of the text.
  bool RestOfLineIsBlank() const;
  // Moves to the end of the current line when no asterisk stands in what is
  // left of it, so that no word there could begin with one; nothing when the
  // last token ended its line.
  void SkipLineWithoutAsterisk();
  // True when the last token that did not begin the text began a line (or
  // none did).
  bool AtLineStart() const;
  const wchar_t* GetPosition() const { return CurrentPosition(); }
  ZQResult Rewind(const wchar_t* previous) { return Unget(previous); }
  bool IsAtLineStart() const { return AtLineStart(); }
  // The character that ended the last token; NUL when it ran to the end.
  wchar_t SavedDelimiter() const { return m_cSaved; }

  static const wchar_t* FindChar(const wchar_t* text, wchar_t c);
  static bool IsLineEnd(wchar_t c) { return c == L'\r' || c == L'\n'; }

 private:
  void RestorePatch();

  wchar_t* m_pStart;
  wchar_t* m_pEnd;
  wchar_t* m_pCurrent;
  wchar_t* m_pLastToken;
  wchar_t* m_pPatched = nullptr;
  wchar_t m_cSaved = 0;
  // The last token read that did not begin the text; what stands before it
  // is looked up when asked for.
  const wchar_t* m_pLineToken = nullptr;
};
