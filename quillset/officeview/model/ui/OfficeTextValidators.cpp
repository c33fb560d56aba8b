/*
 * Registers a factory that makes a wxTextValidator from given rules, with an include list only
 * when the rules hold one; the validator is created anew for each call.
 */
#include "quillset/officeview/model/ui/OfficeTextValidators.h"

#include <wx/arrstr.h>
#include <wx/valtext.h>

#include "quillset/officeview/model/OfficeSeams.h"

namespace officeview {

void InstallTextValidators() {
  SetValidatorFactory([](const TextValidatorRules& rules) -> wxValidator* {
    auto* validator = new wxTextValidator(rules.style);
    if (!rules.includes.empty()) {
      wxArrayString includes;
      for (const String& text : rules.includes) includes.Add(text);
      validator->SetIncludes(includes);
    }
    return validator;
  });
}

}  // namespace officeview
