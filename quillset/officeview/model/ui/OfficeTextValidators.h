// The toolkit's text validators for the office view's text fields, made from
// the rules the headless model gives (OfficeDriverPresetsModel::MakeTextValidator).
#pragma once

namespace officeview {

// Installs the factory of the toolkit's validators; the previous one is replaced.
void InstallTextValidators();

}  // namespace officeview
