/*
 * Lays out the banner page keys in a fixed arrangement and enables each control according to the
 * values of the others. The constructor builds the banner controls first and leaves the remaining
 * keys to the general row builder. Later changes arrive through OnControlUpdated or
 * RefreshControlForKey and meet in ApplyChangeRules, which adjusts values or locks for the host
 * and then runs the rule of the changed key. The rules end in EnableBanner, which also asks the
 * model, so a rule can restrict a control but not enable it against the model.
 */
#include "quillset/ui/featuregroups/QVUIBannerPageSubGroup.h"

#include <algorithm>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIRadioButton.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"

namespace {
std::vector<String> BannerKeys() {
  std::vector<String> keys;
  ZQControlInfo::GetBannerPageKeys(keys);
  return keys;
}
bool IsBannerKey(const String& key) {
  const std::vector<String> keys = BannerKeys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}
}  // namespace

QVUIBannerPageSubGroup::QVUIBannerPageSubGroup(int instance, wxWindow* parent, const String& name,
                                               const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name), m_session(instance) {
  GetMainSizer()->Add(0, FromDIP(18));
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  std::vector<String> remaining = keys;
  std::vector<String> kept;
  // Walks the banner key list, not the caller's, so the controls are built in banner order however
  // the keys were passed. What is left in remaining goes to the general builder at the end.
  for (const String& key : BannerKeys()) {
    auto at = std::find(remaining.begin(), remaining.end(), key);
    if (at == remaining.end()) continue;
    remaining.erase(at);
    kept.push_back(key);
  }
  auto* outer = new wxBoxSizer(wxVERTICAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  outer->Add(left, 0);
  outer->AddSpacer(FromDIP(24));
  outer->Add(lower, 0);
  auto make = [&](const String& key, long style) -> QVUIBase* {
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateControl(this, key, kind, style);
    if (!control) return nullptr;
    Register(control);
    control->LoadValue();
    return control;
  };
  // The source's own choices first, hidden or not.
  std::vector<QVUIBase*> sourceChoices;
  // These controls must exist before the loop below reaches the source key, since its radio
  // buttons take them as sub-controls.
  for (const String& key : kept)
    if (key == L"*ZQBannerTemplates" || key == L"*ZQBannerPageCount")
      if (QVUIBase* c = make(key, qvui::kStyleNoLabel)) sourceChoices.push_back(c);
  const bool hasSourceKey = std::find(kept.begin(), kept.end(), String(L"*ZQBannerSource")) != kept.end();
  // The style carries over from one key to the next. A key without a branch of its own below, such
  // as *ZQPrintCover, gets the style set last, so the order of kept affects its look.
  long style = !sourceChoices.empty() ? qvui::kStyleNoLabel : hasSourceKey ? kStyleVerticalRadios : kRowStyle;
  for (const String& key : kept) {
    if (!model || model->IsHiddenInDriverUI(key)) continue;
    if (key == L"*ZQCoverPagePaperCatalog")
      style = qvui::kStyleItemBitmap;
    else if (key == L"*ZQBannerPage")
      style = kRowStyle;
    else if (key == L"*ZQBannerSource")
      style = kStyleVerticalRadios | qvui::kStyleNoLabel;
    if (key == L"*ZQBannerTemplates" || key == L"*ZQBannerPageCount") continue;
    QVUIBase* control = make(key, style);
    if (!control) continue;
    if (key == L"*ZQBannerPage") {
      left->Add(control, 0, wxLEFT, 0);
    } else if (key == L"*ZQBannerSource") {
      // The choices in the order of the source's options when they match.
      std::vector<String> options;
      model->GetOptionKeys(key, options);
      // For example, the options "Templates", "Document" with both controls present give the order
      // templates, page count. When the numbers differ, the choices stay in the order they were
      // created.
      if (options.size() == sourceChoices.size()) {
        QVUIBase* count = nullptr;
        QVUIBase* templates = nullptr;
        for (QVUIBase* c : sourceChoices) (c->GetKey() == L"*ZQBannerPageCount" ? count : templates) = c;
        sourceChoices.clear();
        for (const String& option : options) {
          if (option == L"Document" && count) sourceChoices.push_back(count);
          if (option == L"Templates" && templates) sourceChoices.push_back(templates);
        }
      }
      // Each choice under its own option (the page count under "Document").
      if (auto* radios = dynamic_cast<QVUIRadioButton*>(control)) {
        radios->SetOptionSubControls(std::vector<wxWindow*>(sourceChoices.begin(), sourceChoices.end()));
        // Cleared because the radio control has the choices now; otherwise the loops below would
        // add the same windows to the left column as well.
        sourceChoices.clear();
      }
      left->Add(control, 0, wxLEFT, FromDIP(50));
      for (QVUIBase* c : sourceChoices) left->Add(c, 0, wxLEFT, FromDIP(70));
    } else if (key == L"*ZQCoverPagePaperCatalog") {
      lower->Add(control, 0, wxALIGN_BOTTOM | wxLEFT, 0);
    } else if (key == L"*ZQPrintCover") {
      lower->AddSpacer(FromDIP(24));
      lower->Add(control, 0, wxALIGN_BOTTOM | wxLEFT, 0);
    }
  }
  // Choices without a source control still show.
  for (QVUIBase* c : sourceChoices)
    if (!left->GetItem(c)) left->Add(c, 0, wxLEFT, FromDIP(50));
  GetMainSizer()->Add(outer, 0, wxLEFT, FromDIP(16));
  GetMainSizer()->AddSpacer(FromDIP(10));
  AddControlsForKeys(remaining);
}

// Reads the model, while ControlValue reads what the control holds and gives an empty string when
// the group has no such control.
String QVUIBannerPageSubGroup::Current(const wchar_t* key) const {
  String value;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(key, value);
  return value;
}

String QVUIBannerPageSubGroup::ControlValue(const wchar_t* key) {
  String value;
  if (QVUIBase* c = FindControlByKey(key)) c->ReadCurrentValue(value);
  return value;
}

// The control is enabled only if the rule wants it, the model can answer and the model agrees. A
// key without a control is skipped, so the rules can name keys this group never built. Update
// repaints at once instead of waiting for the next paint event.
void QVUIBannerPageSubGroup::EnableBanner(const wchar_t* key, bool on) {
  QVUIBase* c = FindControlByKey(key);
  const ZQControlInfo* model = GetModel();
  if (!c || !model) return;
  bool enabled = false;
  c->EnableItems(on && model->IsEnabled(key, enabled) >= 0 && enabled);
  c->Refresh();
  c->Update();
}

void QVUIBannerPageSubGroup::ApplyStates(const qvfeature::BannerStates& states) {
  EnableBanner(L"*ZQBannerSource", states.source);
  EnableBanner(L"*ZQBannerPageCount", states.pageCount);
  EnableBanner(L"*ZQBannerTemplates", states.templates);
  EnableBanner(L"*ZQPrintCover", states.printCover);
  EnableBanner(L"*ZQCoverPagePaperCatalog", states.catalog);
}

// Read-only or imposed jobs disable every banner control, and the early return keeps the rule from
// enabling some again. Otherwise *ZQBannerPage itself is enabled first, as BannerPageRule covers
// only the keys that depend on it.
void QVUIBannerPageSubGroup::RefreshControls(bool) {
  QVUISession* session = GetSession();
  if (session && (session->IsAnySelectedJobReadOnly() || session->AreSelectedJobsImposed())) {
    for (const String& key : BannerKeys()) EnableBanner(key.wc_str(), false);
    return;
  }
  EnableBanner(L"*ZQBannerPage", true);
  BannerPageRule(Current(L"*ZQBannerPage").CmpNoCase(L"True") == 0);
}

void QVUIBannerPageSubGroup::BannerPageRule(bool on) {
  // Whether the source and cover controls exist is passed separately, because an empty value alone
  // cannot tell a missing control from an empty one.
  ApplyStates(qvfeature::BannerStatesFor(on, FindControlByKey(L"*ZQBannerSource") != nullptr,
                                         ControlValue(L"*ZQBannerSource"), ControlValue(L"*ZQBannerTemplates"),
                                         FindControlByKey(L"*ZQPrintCover") != nullptr, ControlValue(L"*ZQPrintCover")));
  Refresh();
  GetMainSizer()->Layout();
}

// "Document" enables the page count and the catalog and disables templates and cover. "Templates"
// disables the page count, enables templates and cover and leaves the catalog to TemplateRule. Any
// other value, an empty one included, leaves both the page count and the templates available.
void QVUIBannerPageSubGroup::SourceRule(const String& value) {
  const ZQControlInfo* model = GetModel();
  if (!model || Current(L"*ZQBannerPage").CmpNoCase(L"False") == 0) return;
  const bool document = value.CmpNoCase(L"Document") == 0;
  if (document) {
    // The cover that follows a document source: the write alone.
    if (GetSession()->ApplyChange(QVUISession::Change::Alone(L"*ZQPrintCover", L"AfterJob")).status < 0) return;
    if (QVUIBase* cover = FindControlByKey(L"*ZQPrintCover")) cover->LoadValue();
  }
  EnableBanner(L"*ZQBannerPageCount", document || value.CmpNoCase(L"Templates") != 0);
  EnableBanner(L"*ZQBannerTemplates", !document);
  EnableBanner(L"*ZQPrintCover", !document);
  if (document)
    EnableBanner(L"*ZQCoverPagePaperCatalog", true);
  else if (FindControlByKey(L"*ZQBannerTemplates"))
    TemplateRule(ControlValue(L"*ZQBannerTemplates"));
  Refresh();
  GetMainSizer()->Layout();
}

// The catalog needs the "Default" template and a cover that is not "False"; a group without a
// cover control counts as having the cover on.
void QVUIBannerPageSubGroup::TemplateRule(const String& value) {
  if (Current(L"*ZQBannerPage").CmpNoCase(L"False") == 0) return;
  const bool coverOn = !FindControlByKey(L"*ZQPrintCover") || ControlValue(L"*ZQPrintCover").CmpNoCase(L"False") != 0;
  EnableBanner(L"*ZQCoverPagePaperCatalog", value.CmpNoCase(L"Default") == 0 && coverOn);
}

// Counterpart of TemplateRule for a changed cover, where a missing template control counts as
// "Default". With the "Default" template, "AfterJob" enables the catalog and "False" disables it.
// Unlike the other two rules it requires the banner page to be "True", so an empty value disables
// the catalog.
void QVUIBannerPageSubGroup::PrintCoverRule(const String& value) {
  if (Current(L"*ZQBannerPage").CmpNoCase(L"True") != 0) {
    EnableBanner(L"*ZQCoverPagePaperCatalog", false);
    return;
  }
  const bool defaultTemplate =
      !FindControlByKey(L"*ZQBannerTemplates") || ControlValue(L"*ZQBannerTemplates").CmpNoCase(L"Default") == 0;
  EnableBanner(L"*ZQCoverPagePaperCatalog", defaultTemplate && value.CmpNoCase(L"False") != 0);
}

void QVUIBannerPageSubGroup::ResetBannerKeys() {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  for (const String& key : BannerKeys()) {
    // Controls are reloaded only for keys that were really reset.
    if (!ResetToDescriptionDefault(key)) continue;
    if (QVUIBase* c = FindControlByKey(key)) c->LoadValue();
  }
}

void QVUIBannerPageSubGroup::OnControlUpdated(QVUIBase* control, bool) {
  if (control) ApplyChangeRules(control->GetKey());
}

// The control that caused the change is not reloaded, but the rules still run, since the other
// controls depend on the new value. They run for a banner key without a control too.
void QVUIBannerPageSubGroup::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!IsBannerKey(key)) return;
  QVUIBase* control = FindControlByKey(key);
  if (control && control != except) control->LoadValue();
  ApplyChangeRules(control ? control->GetKey() : key);
}

// The order matters: values are filled, cleared or reset first, because the rules at the end read
// the reloaded controls. The changed key's value is read once at the start, so a reset in between
// does not alter which state the rule applies.
void QVUIBannerPageSubGroup::ApplyChangeRules(const String& key) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model || !IsBannerKey(key)) return;
  // Without a session or manager the kHostOPD behaviour applies.
  const int host = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  String value;
  model->GetCurrentValue(key, value);
  const bool bannerKey = key.CmpNoCase(L"*ZQBannerPage") == 0;
  if ((host == kHostDW || host == kHostServerPresetExplicit) && bannerKey) {
    // An emptied banner page empties every banner key; a value fills the empty ones.
    for (const String& k : BannerKeys()) {
      String current;
      model->GetCurrentValue(k, current);
      if (value.empty())
        ClearValue(k);
      else if (current.empty() || IsEmptyString(current))
        ResetToDescriptionDefault(k);
      else
        continue;
      if (QVUIBase* c = FindControlByKey(k)) c->LoadValue();
    }
  }
  if ((host == kHostVP || host == kHostServerPreset) && bannerKey) {
    bool locked = false;
    // The banner page's lock is copied to the other banner keys, and unlocking is copied too. If
    // the model cannot tell, their locks stay unchanged.
    if (model->IsLocked(key, locked) >= 0)
      for (const String& k : BannerKeys())
        if (k != key) GetSession()->States().LockKey(k, locked);
  }
  // In kHostDW a "False" banner page leaves the other keys' values in place; in the other hosts
  // they return to their defaults.
  if (host != kHostDW && bannerKey && value.CmpNoCase(L"False") == 0) ResetBannerKeys();
  if (bannerKey)
    BannerPageRule(value.CmpNoCase(L"True") == 0);
  else if (key.CmpNoCase(L"*ZQBannerSource") == 0)
    SourceRule(value);
  else if (key.CmpNoCase(L"*ZQBannerTemplates") == 0)
    TemplateRule(value);
  else if (key.CmpNoCase(L"*ZQPrintCover") == 0)
    PrintCoverRule(value);
}
