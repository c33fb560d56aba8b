// Process-wide services that the settings model asks of the exported layer:
// the translated-text look-up and the library's own folder.
#pragma once

#include "framework/String.h"

// The translation of an English text; the text itself without a translator
// or when the translator has none.
String Translate(const String& english);
typedef String (*ZQTranslator)(const String& english);
// The exported layer installs its language table's look-up here.
void SetTranslator(ZQTranslator translator);

// The folder of the library that holds the model, worked out once; a folder
// set here replaces it (the host's module folder, or a test folder).
String GetModuleFolder();
void SetModuleFolder(const String& folder);

// The stored user-interface scope is the simplified (office) edition; the
// exported layer stores it when the host chooses the scope.
bool IsBriskUIScope();
void SetBriskUIScope(bool brisk);
