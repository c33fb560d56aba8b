/*
 * Walks a window's visible controls and compares what each shows with the value its model holds
 * for the same key. Mismatches are gathered as lines of text over the whole walk, so one failed
 * assertion lists them together.
 */
#include "tests/support/JobAgreement.h"

#include <cmath>

#include <wx/radiobut.h>
#include <wx/window.h>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUICheckBox.h"
#include "quillset/ui/controls/QVUIPageRange.h"

namespace qvtest {

namespace {

// Check passes over a kind not listed here without a fault, so a new kind is compared only once it
// is added.
bool OneTextKind(int kind) {
  switch (kind) {
    case qvui::kKindCombo:
    case qvui::kKindCheckBox:
    case qvui::kKindRadio:
    case qvui::kKindSpin:
    case qvui::kKindFloatSpin:
    case qvui::kKindUnitSize:
    case qvui::kKindEditText:
    case qvui::kKindPageRange:
    case qvui::kKindBitmapButtons:
      return true;
    default:
      return false;
  }
}

// Texts that differ still agree when both parse whole as numbers less than 1e-6 apart: "1.50"
// matches "1.5", but "1.5 in" does not.
bool SameValue(const String& a, const String& b) {
  if (a == b) return true;
  double x = 0, y = 0;
  if (wxString(a).ToCDouble(&x) && wxString(b).ToCDouble(&y)) return std::fabs(x - y) < 1e-6;
  return false;
}

void Check(wxWindow* window, wxString& faults) {
  for (wxWindow* child : window->GetChildren()) {
    // Skipping a hidden child skips everything inside it too.
    if (child->IsTopLevel() || !child->IsShown()) continue;
    auto* control = dynamic_cast<QVUIBase*>(child);
    if (control && !control->GetKey().empty() && OneTextKind(control->GetControlKind())) {
      const ZQControlInfo* model = control->GetModel();
      const String key(control->GetKey());
      String held;
      if (model && control->IsShownOnScreen() && control->IsKeyShown() && model->GetCurrentValue(key, held) >= 0) {
        // A print range's Records or Sheets row shows the range the job holds
        // beside its key.
        if (auto* range = dynamic_cast<QVUIPageRange*>(control);
            range && (range->GetRowRadio(1)->GetValue() || range->GetRowRadio(2)->GetValue())) {
          model->GetCurrentValue(L"*ZQOutPrintRange", held);
          // The second key is read only when the first gives no range.
          if (held.empty() || IsEmptyString(held)) model->GetCurrentValue(L"*ZQInpPrintRange", held);
        }
        // Brings the model's form of "no value" down to an empty string, so it matches a blank
        // field.
        if (IsEmptyString(held)) held.clear();
        String shown;
        wxString text;
        control->GetValueText(text);
        // The stored value is preferred, as the visible text may differ from what the job keeps;
        // the text stands in when there is none.
        if (!control->GetStoredValue(shown)) shown = String(text);
        // A check box has no third state: a setting without a value shows it
        // unchecked.
        auto* check = dynamic_cast<QVUICheckBox*>(control);
        const bool uncheckedForNone = check && held.empty() && shown == check->GetOffValue();
        if (!SameValue(shown, held) && !uncheckedForNone)
          faults += wxString::Format("%s shows \"%s\" (%s) while the job holds \"%s\"\n", wxString(key), text, wxString(shown), wxString(held));
      }
    }
    Check(child, faults);
  }
}

}  // namespace

::testing::AssertionResult FieldsShowTheJob(wxWindow* root) {
  // A null root fails, since an empty walk would otherwise pass as agreement.
  if (!root) return ::testing::AssertionFailure() << "no window";
  wxString faults;
  Check(root, faults);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults.utf8_str().data();
}

}  // namespace qvtest
