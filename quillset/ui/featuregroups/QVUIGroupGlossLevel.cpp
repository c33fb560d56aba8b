/*
 * Holds a single gloss control, picked in the constructor according to which gloss keys the model
 * knows. Without a model or a gloss key the group stays empty and m_gloss stays null, which
 * RefreshControls allows for.
 */
#include "quillset/ui/featuregroups/QVUIGroupGlossLevel.h"

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"

QVUIGroupGlossLevel::QVUIGroupGlossLevel(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  QVUIGlossLevel* gloss = nullptr;
  switch (qvfeature::GlossControlFor(model->FindControl(L"*ZQGlossAdjustment") != nullptr,
                                     model->FindControl(L"*ZQGlossAdjustmentD") != nullptr)) {
    case qvfeature::GlossControl::CheckBox: gloss = new QVUIGlossLevelCheckBox(instance, this); break;
    case qvfeature::GlossControl::ComboBox: gloss = new QVUIGlossLevelComboBox(instance, this); break;
    case qvfeature::GlossControl::None: return;
  }
  // The value is loaded last, when the sub-controls that may have to show it exist.
  Register(gloss);
  gloss->BuildSubControls(keys);
  gloss->LoadValue();
  GetMainSizer()->Add(gloss, 1, wxEXPAND | wxLEFT, FromDIP(16));
  m_gloss = gloss;
}

// The caller's flag is ignored; only the state of the selected jobs counts.
void QVUIGroupGlossLevel::RefreshControls(bool) {
  if (m_gloss) m_gloss->Enable(!AnySelectedJobReadOnly());
}
