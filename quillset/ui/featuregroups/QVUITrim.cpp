#include "quillset/ui/featuregroups/QVUITrim.h"

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"

QVUITrim::QVUITrim(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, FromDIP(18));
  auto* box = new wxBoxSizer(wxVERTICAL);
  const int flags = wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM;
  // The trimmer first, wherever the list has it.
  for (const String& key : keys)
    if (key == L"*ZQTrimmer" && !FindControlByKey(key)) {
      auto* trimmer = new QVUICheckBox(instance, this, key, kCheckRowStyle);
      box->Add(trimmer, 0, flags, FromDIP(10));
      Register(trimmer);
      trimmer->LoadValue();
    }
  QVUISession* session = GetSession();
  for (const String& key : keys) {
    if (key == L"*ZQTrimmer" || key.empty() || FindControlByKey(key)) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateControl(this, key, kind, kRowStyle);
    if (!control) continue;
    box->Add(control, 0, flags, FromDIP(10));
    Register(control);
    control->LoadValue();
  }
  GetMainSizer()->Add(box, 0, wxEXPAND);
}

void QVUITrim::OnControlUpdated(QVUIBase* control, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!model || !control) return;
  std::vector<String> keys;
  model->GetSubGroupKeys(L"KDFinishing", L"KDTrim", keys);
  if (AnySelectedJobArchived() || AnySelectedJobReadOnly()) {
    for (const String& key : keys)
      if (QVUIBase* c = FindControlByKey(key)) c->EnableItems(false);
    return;
  }
  if (control->GetKey().CmpNoCase(L"*ZQTrimmer") != 0) return;
  // A person's change has put the gated keys back already.
  if (QVUISession* session = GetSession(); session && !byUser)
    session->RefreshFollowUps(control->GetKey(), [this](const String& key) { return FindControlByKey(key) != nullptr; });
  String value;
  model->GetCurrentValue(control->GetKey(), value);
  const bool on = qvfeature::IsTrimmerOn(value);
  // The trimmer gates what the keys offer: every control of theirs shows
  // them again in full.
  std::vector<String> gated;
  for (const String& key : qvfeature::TrimmerGatedKeys(keys)) {
    QVUIBase* c = FindControlByKey(key);
    if (!c) continue;
    if (on) {
      EnableControl(c, true);
    } else {
      c->LoadValue();
      c->FindOrAddString(L"*ZQTrimmer");
      c->EnableItems(false);
    }
    gated.push_back(key);
  }
  if (QVUISession* session = GetSession()) session->Changes().Mention(gated);
}
