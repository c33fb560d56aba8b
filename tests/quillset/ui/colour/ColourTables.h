// Building blocks of the colour tests' option tables.
#pragma once

#include <initializer_list>

#include <wx/arrstr.h>

#include "quillset/ui/colour/Tintkit.h"

namespace colourtest {

// Builds the tables' text lists in the order given, and device-link records whose `cmykSource`
// holds the flag as 1 or 0, so a table can be written inline.
inline wxArrayString Texts(std::initializer_list<const char*> texts) {
  wxArrayString out;
  for (const char* t : texts) out.Add(t);
  return out;
}

inline TextTriple Link(const char* name, const char* source, const char* output, bool cmyk) {
  TextTriple t;
  t.name = name;
  t.sourceProfile = source;
  t.outputProfile = output;
  t.cmykSource = cmyk ? 1 : 0;
  return t;
}

}  // namespace colourtest
