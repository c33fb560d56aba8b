// Translated texts: the process-wide table filled from the language file
// "qv.lan" of the user-interface language, and the lookups every window uses.
#pragma once

#include <cstddef>

#include <wx/string.h>

// The stored translation of an English text, or the text itself when the table
// does not hold it.
wxString Translate(const wxString& text);
// Looks the label up without its mnemonic markers; the stored translation, or
// the label unchanged (markers included) when there is none.
wxString TranslateLabel(const wxString& label);
// Removes each "&" and keeps the character after it ("&&" gives "&"); returns
// the new length.
std::size_t StripMnemonicsInPlace(wxString& label);
// Doubles every "&" so the label shows each one literally.
void EscapeMnemonics(wxString& label);
// Copies with the markers removed, and with every "&" doubled.
inline wxString MnemonicsStripped(wxString label) { StripMnemonicsInPlace(label); return label; }
inline wxString MnemonicsEscaped(wxString label) { EscapeMnemonics(label); return label; }
// Empties the table.
void ClearTranslations();
// Number of pairs the table holds.
std::size_t TranslationCount();

class UILanguageManager {
 public:
  virtual ~UILanguageManager() = default;

  // Fills the table from <resourcesFolder><canonical name>/qv.lan, or from the
  // sub-folder of the name's first two letters when the name has five
  // characters and the first file is missing. The folder ends with a separator.
  // True when a file was found and read, even without any pair.
  bool LoadLanguageFile(const wxString& resourcesFolder, int language);
  // Applies the escapes "\\" and "\n" to one NUL-terminated line of raw bytes
  // in place and ends it at its first carriage return or line feed.
  static void UnescapeLine(char* line);
  // Parses a whole language file held in a NUL-terminated buffer of `length`
  // bytes into the table (which it does not empty first). The buffer is changed.
  static void ParseBuffer(char* buffer, std::size_t length);
};
