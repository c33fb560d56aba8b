// The language the library's user interface speaks, for the parts that shape
// texts by language (line breaking, word order, catalog and help languages).
// The library never changes the process's locale for it: the locale is the
// host's.
#pragma once

#include <wx/string.h>

namespace qvos {

// A toolkit language identifier (wxLanguage); set when a server's language
// becomes the user-interface language.
void SetUILanguage(int language);
// wxLANGUAGE_DEFAULT until a language is set.
int UILanguage();
// The toolkit's canonical name of the language ("de_DE", "ja"); empty until
// a language is set.
wxString UILanguageCanonicalName();

}  // namespace qvos
