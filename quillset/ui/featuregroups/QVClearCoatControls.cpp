/*
 * Builds the clear-coat settings as one grid, with mode and object kinds on the left and passes,
 * master and form name on the right. A change arrives in OnControlUpdated, which writes the
 * dependent settings, moves the right-hand rows, shows or hides controls and lays the group out
 * again. Mode and master are read back from the model through Current, while the row order lives
 * only in the grid's cell positions. A setting's control is null when its key is not listed or is
 * hidden, so the pointers are tested before use.
 */
#include "quillset/ui/featuregroups/QVClearCoatControls.h"

#include <algorithm>
#include <vector>

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/QVColourGroups.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"
#include "quillset/uibase/controls/KeptSize.h"

using namespace qvcolourgroup;

namespace {

const wchar_t kClearCoat[] = L"*ZQClearCoat";
const wchar_t kClearCoatPass[] = L"*ZQClearCoatPass";
const wchar_t kClearCoatFormName[] = L"*ZQClearCoatFormName";
const wchar_t* const kClearCoatObjects[] = {L"*ZQTextClearCoat", L"*ZQGraphicClearCoat", L"*ZQImageClearCoat",
                                            L"*ZQSpotColorClearCoat"};

// The copier form's name, which asks its group before the window takes the values.
class ClearCoatFormName : public QVUIEditText {
 public:
  ClearCoatFormName(int instance, wxWindow* parent, const String& key, long style, QVClearCoatControls* group)
      : QVUIEditText(instance, parent, key, style), m_group(group) {}
  // The edit field's own check runs first, so the group's blank-name prompt appears only after the
  // base class has accepted the field.
  bool Validate(wxWindow** focusOnFailure) override {
    if (!QVUIEditText::Validate(focusOnFailure)) return false;
    return !m_group || m_group->CheckFormName();
  }

 private:
  // Not owned: the group passes itself in and is also the field's parent window.
  QVClearCoatControls* m_group;
};

bool Listed(const std::vector<String>& keys, const wchar_t* key) {
  return std::find(keys.begin(), keys.end(), String(key)) != keys.end();
}

}  // namespace

QVClearCoatControls::QVClearCoatControls(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, FromDIP(18));
  const ZQControlInfo* model = GetModel();
  // Without a model no key is usable, so the group then holds only its label.
  auto usable = [&](const wchar_t* key) { return Listed(keys, key) && model && !model->IsHiddenInDriverUI(key); };
  auto make = [&](const wchar_t* key) -> QVUIBase* {
    if (!usable(key)) return nullptr;
    // The String wrapper makes this a comparison of text; two bare wide-character pointers would
    // be compared by address.
    QVUIBase* control = String(key) == kClearCoatFormName
                            ? new ClearCoatFormName(GetInstance(), this, key, kRowStyle, this)
                            : MakeSettingControl(this, this, key, kRowStyle);
    if (!control) return nullptr;
    Register(control);
    control->LoadValue();
    return control;
  };
  m_mode = make(kClearCoat);
  m_pass = make(kClearCoatPass);
  m_form = make(kClearCoatForm);
  m_formName = make(kClearCoatFormName);
  for (const wchar_t* key : kClearCoatObjects)
    if (QVUIBase* control = make(key)) m_objects.push_back(control);
  m_label = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Apply clear coat to") + Translate(L":"), wxDefaultPosition,
                             wxDefaultSize, 0, "staticText");
  auto* objects = new wxBoxSizer(wxVERTICAL);
  for (QVUIBase* control : m_objects) objects->Add(control);
  m_grid = new wxGridBagSizer(0, 0);
  if (m_mode) m_grid->Add(m_mode, wxGBPosition(1, 0), wxDefaultSpan, wxLEFT, FromDIP(16));
  m_grid->Add(m_label, wxGBPosition(2, 0), wxDefaultSpan, wxLEFT, FromDIP(32 + 20));
  m_grid->Add(objects, wxGBPosition(3, 0), wxDefaultSpan, wxLEFT, FromDIP(16));
  // A spacer of no height that holds the left column at 268 DIP or more, so the right-hand column
  // does not slide left when the object kinds are hidden.
  m_grid->Add(FromDIP(268), 0, wxGBPosition(0, 0));
  int row = 1;
  // The row advances for a missing control too, giving the home rows: passes 1, master 2, form
  // name 3. ArrangeRows tests for this starting order.
  for (QVUIBase* control : {m_pass, m_form, m_formName}) {
    if (control) m_grid->Add(control, wxGBPosition(row, 2), wxDefaultSpan, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    ++row;
  }
  GetMainSizer()->Add(m_grid, 0);
  const String mode = Current(kClearCoat);
  ArrangeRows(mode);
  UpdateRowStates(mode);
  Layout();
}

String QVClearCoatControls::Current(const wchar_t* key) const {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

// Only the mode key has dependents; another key or an unknown mode gives an empty list.
// "FullPrintArea" gives seven pairs (passes, four object kinds, master, form name) and
// "NonWhiteArea" two. "UseDatavane" gives the four object kinds, plus the passes first when the
// master is "None".
std::vector<StringPair> QVClearCoatControls::GetDependentValues(const String& key, const String& value) {
  std::vector<StringPair> out;
  if (key != kClearCoat) return out;
  auto objectsOff = [&out] {
    for (const wchar_t* object : kClearCoatObjects) out.emplace_back(object, L"False");
  };
  if (value == L"None" || value == L"FullPrintArea") {
    out.emplace_back(kClearCoatPass, L"None");
    objectsOff();
    out.emplace_back(kClearCoatForm, L"None");
    out.emplace_back(kClearCoatFormName, String());
  } else if (value == L"NonWhiteArea") {
    out.emplace_back(kClearCoatForm, L"None");
    out.emplace_back(kClearCoatFormName, String());
  } else if (value == L"UseDatavane") {
    if (m_form && Current(kClearCoatForm) == L"None") out.emplace_back(kClearCoatPass, L"None");
    objectsOff();
  }
  return out;
}

void QVClearCoatControls::ApplyDependentValues(const String& key, const String& value) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  for (const StringPair& pair : GetDependentValues(key, value)) {
    QVUIBase* control = FindControlByKey(pair.key);
    if (!control) continue;
    String written = pair.value;
    String fallback;
    // The printer description's default wins over the listed value, which is written only when the
    // lookup returns a negative result.
    if (model->GetPPDDefault(pair.key, fallback) >= 0) written = fallback;
    control->SetKeyValue(written);
    control->LoadValue();
  }
}

// Under "UseDatavane" the master decides the rest: with "None" the form name appears and the
// passes stay visible but disabled; with a real master the name is hidden and the passes can be
// used. A read-only job in the selection disables the passes in every mode.
void QVClearCoatControls::UpdateRowStates(const String& v) {
  const bool noForm = m_form && Current(kClearCoatForm) == L"None";
  if (m_pass) m_pass->Show(v == L"NonWhiteArea" || v == L"FullPrintArea" || v == L"UseDatavane");
  if (m_form) m_form->Show(v == L"UseDatavane");
  if (m_formName) m_formName->Show(v == L"UseDatavane" && noForm);
  if (m_pass) {
    const bool off = v == L"FullPrintArea" || (v == L"UseDatavane" && m_formName && noForm);
    m_pass->EnableItems(!off && !AnySelectedJobReadOnly());
  }
  for (QVUIBase* control : m_objects) control->Show(v == L"NonWhiteArea");
  m_label->Show(v == L"NonWhiteArea");
}

QVUIBase* QVClearCoatControls::RightRow(int row) const {
  for (QVUIBase* control : {m_pass, m_form, m_formName})
    if (control && m_grid->GetItemPosition(control) == wxGBPosition(row, 2)) return control;
  return nullptr;
}

// A missing control counts as moved, so callers stop only when the grid refuses an occupied cell.
bool QVClearCoatControls::MoveTo(QVUIBase* control, int row, int column) {
  return !control || m_grid->SetItemPosition(control, wxGBPosition(row, column));
}

// Reorders the right-hand column by reading where the controls sit now, so a repeated call with
// the same mode leaves them in place. "None" keeps the last order.
void QVClearCoatControls::ArrangeRows(const String& v) {
  if (v == L"None") return;
  std::vector<QVUIBase*> order;
  if (v == L"UseDatavane" || v == kClearCoatForm) {
    // The master is in row 2 only in the passes-first order; once it has moved to row 1 this mode
    // is already arranged.
    if (v == L"UseDatavane" && (!m_form || RightRow(2) != m_form)) return;
    const bool noForm = m_form && Current(kClearCoatForm) == L"None";
    if (v == kClearCoatForm && noForm && (!m_formName || RightRow(3) != m_formName)) return;
    // With master "None" the rows become master, name, passes; otherwise master, passes, name.
    order = noForm ? std::vector<QVUIBase*>{m_form, m_formName, m_pass} : std::vector<QVUIBase*>{m_form, m_pass, m_formName};
  } else {
    if (!m_pass || RightRow(1) == m_pass) return;
    QVUIBase* first = RightRow(1);
    // A free first row: the passes simply move up.
    if (!first) {
      MoveTo(m_pass, 1, 2);
      return;
    }
    // The passes go back on top. With the master in row 1, the result is passes, master, form
    // name, which is the home order the "UseDatavane" test expects.
    order = {m_pass, first};
    for (QVUIBase* control : {m_formName, m_form})
      if (control && std::find(order.begin(), order.end(), control) == order.end()) order.push_back(control);
  }
  // Through the spare column, so that no move lands on an occupied cell.
  int spare = 1;
  for (QVUIBase* control : order)
    if (control && !MoveTo(control, spare++, 3)) return;
  int row = 1;
  // Null entries still use up a row here: with no form name and master "None", the master gets row
  // 1 and the passes row 3.
  for (QVUIBase* control : order) {
    if (control && !MoveTo(control, row, 2)) return;
    ++row;
  }
}

void QVClearCoatControls::Relayout() {
  GetMainSizer()->Layout();
  Layout();
  ForceRelayout(this);
  if (wxWindow* parent = GetParent()) parent->Refresh(true);
}

void QVClearCoatControls::OnControlUpdated(QVUIBase* control, bool byUser) {
  if (!control) return;
  if (control->GetKey() == kClearCoat) {
    const String v = Current(kClearCoat);
    ApplyDependentValues(kClearCoat, v);
    ArrangeRows(v);
    UpdateRowStates(v);
    Relayout();
  } else if (control->GetKey() == kClearCoatForm) {
    // Without a mode control the value is empty, which has no dependents.
    const String v = m_mode ? Current(kClearCoat) : String();
    ApplyDependentValues(kClearCoat, v);
    // The master's key is passed instead of the mode, because "UseDatavane" would return early
    // with the master already in row 1. Changes not made by the user leave the order alone.
    if (byUser) ArrangeRows(kClearCoatForm);
    UpdateRowStates(v);
    if (byUser) Relayout();
  }
}

// Tests the same conditions under which UpdateRowStates shows the name, so a hidden field cannot
// block validation. It looks at the text on screen, not at the model's value.
bool QVClearCoatControls::CheckFormName() {
  if (!m_mode || Current(kClearCoat) != L"UseDatavane") return true;
  if (!m_form || Current(kClearCoatForm) != L"None") return true;
  if (!m_formName) return true;
  wxString shown;
  m_formName->GetValueText(shown);
  if (!shown.empty()) return true;
  qvos::ShowPrompt(Translate(L"Copier form name is blank.\nEnter a value for form name."), Translate(L"Error"),
                   wxOK | wxICON_ERROR, this);
  m_formName->SetValueText(wxString());
  if (wxWindow* inner = m_formName->GetInnerControl()) inner->SetFocus();
  return false;
}
