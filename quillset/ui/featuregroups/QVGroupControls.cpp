/*
 * Builds a column of setting-bound controls and keeps it in step with the settings model that the
 * session gives access to. Rows are made per key, registered, loaded and put into one vertical
 * sizer; refreshes and user changes then arrive in OnControlUpdated, where a derived group applies
 * its own rules. The other helpers serve those rules: length units, defaults, emptied values, the
 * header's state icons, and the lock and show flags of the VKR host. FinishGroup closes the
 * building, because the model's enabled states must be in place before the rules adjust them.
 */
#include "quillset/ui/featuregroups/QVGroupControls.h"

#include <algorithm>
#include <vector>

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/ChangeRules.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

QVGroupControls::QVGroupControls(int instance, wxWindow* parent, const String& name, long style)
    : QVUIContainer(instance, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style | wxTAB_TRAVERSAL),
      m_name(name) {
  SetName(name);
  SetScrollRate(0, 0);
  Scroll(0, 0);
  m_main = new wxBoxSizer(wxVERTICAL);
  SetSizer(m_main);
}

void QVGroupControls::RefreshControls(bool enable) { QVUIContainer::EnableControls(enable); }

// With false the rules are left out, so none of them can turn a control back on. With true each
// control gets the same call as after a model refresh, with byUser false.
void QVGroupControls::EnableControls(bool enable) {
  RefreshControls(enable);
  // Enabling from the model must not undo the rules between the controls.
  if (enable)
    for (QVUIBase* c : Controls()) OnControlUpdated(c, false);
}

QVUIBase* QVGroupControls::CreateControl(wxWindow* parent, const String& key, uint32_t, long style) {
  return MakeSettingControl(this, parent, key, style);
}

QVUIBase* QVGroupControls::CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long style) {
  return CreateControl(parent, key, kind, style);
}

void QVGroupControls::AddControlsForKeys(const std::vector<String>& keys) {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  for (const String& key : keys) {
    // Blank keys, keys the model hides and keys that already have a control are passed over, so a
    // repeated key gives one row. Without a model no key counts as hidden.
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateSettingControl(this, key, kind, kRowStyle);
    // A derived group may return null to refuse a key, which then gets no row.
    if (!control) continue;
    Register(control);
    control->LoadValue();
    m_main->Add(control, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  }
}

void QVGroupControls::CommitUnitControl(QVUIBase* unitControl) {
  // When the commit fails the job overview keeps what it shows.
  if (!CommitControl(unitControl)) return;
  const ZQControlInfo* model = GetModel();
  QVSessionFrame* frame = GetFrame();
  if (!model || !frame) return;
  String value;
  // Read back from the model, not from the control, so the overview gets the value as it was
  // stored.
  model->GetCurrentValue(unitControl->GetKey(), value);
  frame->UpdateJobOverview(unitControl->GetKey(), value);
}

void QVGroupControls::ApplyUnitToLengths(QVUIBase* unitControl, const std::vector<int>& ids, bool slitTable) {
  const ZQControlInfo* model = GetModel();
  if (!unitControl || !model) return;
  String value;
  model->GetCurrentValue(unitControl->GetKey(), value);
  const qvfeature::LengthUnit unit = qvfeature::LengthUnitFor(value, slitTable);
  // An empty unit means the value names none that applies here; the length controls then keep
  // their present unit and format.
  if (unit.unit.empty()) return;
  const std::vector<QVUIBase*> controls = Controls();
  for (int id : ids) {
    // By the control's own id: a control with items owns a range of ids.
    auto at = std::find_if(controls.begin(), controls.end(), [id](QVUIBase* c) { return c->GetId() == id; });
    auto* size = at == controls.end() ? nullptr : dynamic_cast<QVUIUnitSize*>(*at);
    // An id that matches no control, or one that is not a unit-size field, is passed over and the
    // rest are still done.
    if (!size || size->GetControlKind() != qvui::kKindUnitSize) continue;
    // Format and unit are set before LoadValue, so the stored length is displayed with them.
    size->SetNumberFormat(unit.format);
    size->SelectUnit(unit.unit);
    size->LoadValue();
  }
}

bool QVGroupControls::ApplyUnitRecord(QVUIBase* unitControl, bool slitTable) {
  if (!unitControl) return false;
  for (const UIAttribute& a : unitControl->GetAttributes())
    if (a.type == 0) {
      // The values of a type-0 record are read as control ids. True means that a record was found,
      // even when none of its ids matched a length control.
      ApplyUnitToLengths(unitControl, std::vector<int>(a.values.begin(), a.values.end()), slitTable);
      return true;
    }
  return false;
}

bool QVGroupControls::ResetToDescriptionDefault(const String& key) {
  const ZQControlInfo* model = GetModel();
  String value;
  if (!model || !qvchange::DescriptionDefault(*model, key, value)) return false;
  String current;
  model->GetCurrentValue(key, current);
  // A key already at its default counts as success and sends no change to the session.
  if (current == value) return true;
  // A reset that follows the person's pick: the write alone.
  return GetSession()->ApplyChange(QVUISession::Change::Alone(key, value)).status >= 0;
}

bool QVGroupControls::ClearValue(const String& key) {
  const ZQControlInfo* model = GetModel();
  if (!model) return false;
  // A negative status means the write was refused, and only then is the marker tried, so at most
  // one of the two writes takes hold.
  if (GetSession()->ApplyChange(QVUISession::Change::Alone(key, String())).status >= 0) return true;
  return GetSession()->ApplyChange(QVUISession::Change::Alone(key, MakeEmptyString())).status >= 0;
}

QVUIBaseControl* QVGroupControls::AddHeaderStateControl(wxWindow* header, const String& masterKey) {
  if (!header || masterKey.empty()) return nullptr;
  auto* control = new QVUIBaseControl();
  control->CreateWithLabel(GetInstance(), header, masterKey, String(), qvui::kStyleStateIcons);
  const wxBitmap& lock = GetBuiltinImages().GetBitmapFrom40(0);
  const wxBitmap& shown = GetBuiltinImages().GetBitmapForFlag(true);
  // Widths and heights are both summed: two 16 by 16 pictures at 100% scale give 16 + 16 + 8 = 40
  // by 16 + 16 + 3 = 35.
  control->SetSize(lock.GetWidth() + shown.GetWidth() + FromDIP(8), lock.GetHeight() + shown.GetHeight() + FromDIP(3));
  control->SetMinSize(control->GetSize());
  if (wxSizer* row = header->GetSizer()) row->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
  m_headerState = control;
  control->RefreshState();
  return control;
}

void QVGroupControls::AttachHeaderRow(wxWindow* header) {
  QVUIContainer::AttachHeaderRow(header);
  const String key = GetHeaderKey();
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  // Without a session or its UI manager the host counts as OPD, which gets no state control.
  const int32_t kind = session && session->GetUIManager() ? session->GetUIManager()->GetKind() : kHostOPD;
  if (key.empty() || !model || !model->FindControl(key)) return;
  if (kind == kHostVP || kind == kHostServerPreset || kind == kHostVKR) AddHeaderStateControl(header, key);
}

void QVGroupControls::NotifyOwner() {
  // The weak reference reads null once the control has been destroyed, so a late call does
  // nothing.
  if (QVUIBaseControl* state = m_headerState.get()) state->RefreshState();
}

bool QVGroupControls::IsVKRHost() const {
  QVUISession* session = GetSession();
  return session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR;
}

bool QVGroupControls::FollowMasterState(const String& key, const wchar_t* master, bool locked) {
  const ZQControlInfo* model = GetModel();
  if (!model || !IsVKRHost() || key.CmpNoCase(master) != 0) return false;
  // The flag starts as "shown" (true) or "not locked" (false), and is put back to that when the
  // model cannot answer, so a failed query neither hides nor locks the controls.
  bool flag = !locked;
  if ((locked ? model->IsLocked(master, flag) : model->IsShown(master, flag)) < 0) flag = !locked;
  for (QVUIBase* c : Controls()) {
    if (c->GetKey().empty()) continue;
    if (locked)
      GetSession()->States().LockKey(c->GetKey(), flag);
    else
      GetSession()->States().ShowKey(c->GetKey(), flag);
  }
  return true;
}

void QVGroupControls::EnableByMasterShown(const wchar_t* master) {
  const ZQControlInfo* model = GetModel();
  bool shown = true;
  // A missing model or a failed query counts as shown, which leaves the controls enabled.
  if (!model || model->IsShown(master, shown) < 0) shown = true;
  for (QVUIBase* c : Controls()) c->EnableItems(shown);
}

bool QVGroupControls::AnySelectedJobReadOnly() const {
  QVUISession* session = GetSession();
  return session && session->IsAnySelectedJobReadOnly();
}

bool QVGroupControls::AnySelectedJobArchived() const {
  QVUISession* session = GetSession();
  return session && session->IsAnySelectedJobArchived();
}

void QVGroupControls::RelayoutRows() {
  GetMainSizer()->Layout();
  ForceRelayout(this);
  if (wxWindow* parent = GetParent()) parent->Refresh();
}

void QVGroupControls::KeepOptions(QVUIBase* control, bool (*keep)(const String&)) {
  auto* combo = dynamic_cast<QVUIComboBox*>(control);
  if (!combo) return;
  wxArrayString texts, kept;
  combo->GetItemTexts(texts, 0);
  for (const wxString& text : texts) {
    String value;
    // The combo lists display texts, while the test works on values, so each text is turned back
    // first; a text without a value is dropped.
    if (combo->DisplayToValue(text, value) && keep(value)) kept.Add(text);
  }
  combo->SetItems(kept, true);
}

QVGroupControls* FinishGroup(QVGroupControls* group) {
  // Enabled as the model says first, then the group's own rules.
  group->RefreshControls(true);
  group->RefreshAllControls();
  group->Layout();
  return group;
}
