// Process-wide services that the settings model asks of the exported layer:
// the translated-text look-up and the library's own folder.
#pragma once

#include "framework/String.h"

// The translation of an English text; the text itself without a translator
// or when the translator has none.
String Translate(const String& english);
// The same without a copy: the English text itself when there is no
// translation, else the translation, kept in `room`.
const String& Translated(const String& english, String& room);
typedef String (*ZQTranslator)(const String& english);
// The exported layer installs its language table's look-up here.
void SetTranslator(ZQTranslator translator);

// The folder of the library that holds the model, worked out once; a folder
// set here replaces it (the host's module folder, or a test folder).
String GetModuleFolder();
void SetModuleFolder(const String& folder);

// The simplified office view's data: a printer's files (its layout and
// factory presets, named after its description), the library's icon table
// and the folder of the view's pictures (the name is then unused). This is
// the one place that says where the library looks for them: a printer's
// files in the folder above the library's, the others in and below the
// library's folder, as the build places them. The answer is the first place
// that holds the file (or folder), else the first place looked at; empty
// without a library folder or for a name that is no plain file name.
enum class OfficeData { kPrinterFile, kLibraryFile, kPicturesFolder };
String FindOfficeDataPath(OfficeData kind, const String& name = String());

// The stored user-interface scope is the simplified (office) edition; the
// exported layer stores it when the host chooses the scope.
bool IsBriskUIScope();
void SetBriskUIScope(bool brisk);
