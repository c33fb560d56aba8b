/*
 * Keeps the booklet rows in step with the selected jobs. CreateSettingControl marks the
 * `*ZQRIPBooklet` control with attribute 1, and OnControlUpdated takes that mark as the signal to
 * run RefreshControls again, which reads the jobs afresh.
 */
#include "quillset/ui/featuregroups/QVUIBooklet.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"

QVUIBooklet::QVUIBooklet(int instance, wxWindow* parent, const String& name) : QVGroupControls(instance, parent, name) {}

QVUIBase* QVUIBooklet::CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) {
  QVUIBase* control = CreateControl(parent, key, kind, style);
  if (control && control->GetKey() == L"*ZQRIPBooklet") control->AddAttribute(1, -1);
  return control;
}

void QVUIBooklet::RefreshControls(bool) {
  QVUIContainer::EnableControls(true);
  QVUIBase* booklet = FindControlByKey(L"*ZQRIPBooklet");
  const ZQControlInfo* model = GetModel();
  if (!booklet || !model) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  std::vector<String> values;
  for (int job : jobs) {
    StringPair pair(L"*ZQRIPBooklet", String());
    // A job whose value can't be read adds nothing, so the decision rests on the jobs that
    // answered.
    if (model->GetJobValue(job, pair) >= 0) values.push_back(pair.value);
  }
  const bool off = qvfeature::IsBookletOff(values);
  const std::vector<QVUIBase*> controls = Controls();
  // Starts at 1: the first control keeps the state EnableControls gave it.
  for (size_t i = 1; i < controls.size(); ++i) {
    QVUIBase* c = controls[i];
    if (c == booklet) continue;
    if (off) {
      c->FindOrAddString(L"*ZQRIPBooklet");
      c->EnableItems(false);
      continue;
    }
    // Stays false when the model can't answer, so a failed query never enables a row.
    bool enabled = false;
    if (model->IsEnabled(c->GetKey(), enabled) >= 0 && enabled) EnableControl(c, true);
  }
}

void QVUIBooklet::OnControlUpdated(QVUIBase* control, bool) {
  if (!control) return;
  for (const UIAttribute& a : control->GetAttributes())
    if (a.type == 1) RefreshControls(true);
}
