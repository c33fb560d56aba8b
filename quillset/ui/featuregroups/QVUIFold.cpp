/*
 * Builds the fold settings as a grid, or for the booklet form as one column, and keeps the
 * dependent rows in step with the fold choice. OnControlUpdated reads the fold from the model and
 * shows or hides the press adjustment and the dummy crease to match. In the kHostVKR host the grid
 * makes choice controls only, and the shown state of `*ZQFold` enables or disables the whole
 * group.
 */
#include "quillset/ui/featuregroups/QVUIFold.h"

#include <vector>

#include <wx/gbsizer.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

namespace {
// Two controls a row from row 1: the first column bordered left, right and
// below, the second `secondLeft` from it.
void PlaceInGrid(wxWindow* owner, wxGridBagSizer* grid, wxWindow* control, int placed, int secondLeft) {
  // `placed` counts from 0: the third control has placed = 2 and goes to row 2, column 0. Grid row
  // 0 is left free.
  const int column = placed % 2;
  grid->Add(control, wxGBPosition(1 + placed / 2, column), wxDefaultSpan,
            column == 0 ? wxLEFT | wxRIGHT | wxBOTTOM : wxLEFT, owner->FromDIP(column == 0 ? 10 : secondLeft));
}
}  // namespace

// The value true for the dummy crease has no effect here, because only the booklet branch of Build
// reads it.
QVUIFold::QVUIFold(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  Build(keys, true);
}

QVUIFold::QVUIFold(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys, bool booklet,
                   bool showDummyCrease)
    : QVGroupControls(instance, parent, name), m_booklet(booklet) {
  Build(keys, showDummyCrease);
}

void QVUIFold::Build(const std::vector<String>& keys, bool showDummyCrease) {
  GetMainSizer()->Add(0, 0);
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (m_booklet) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    for (const String& key : keys) {
      // The booklet form doesn't filter out keys hidden in the driver UI, unlike the grid below.
      if (key.empty() || FindControlByKey(key)) continue;
      QVUIBase* control = nullptr;
      if (key == L"*ZQDummyCrease") {
        control = new QVUICheckBox(GetInstance(), this, key, kCheckRowStyle);
        // A dummy crease that isn't wanted is still created and registered, only hidden, so
        // FindControlByKey finds it and its value stays loaded.
        control->Show(showDummyCrease);
        box->Add(control, 0, wxLEFT, FromDIP(100));
      } else {
        control = new QVUIComboBox(GetInstance(), this, key, kRowStyle | qvui::kStyleLabelBeside);
        box->Add(control, 0);
      }
      Register(control);
      control->LoadValue();
    }
    GetMainSizer()->Add(box, 0, wxEXPAND);
    return;
  }
  auto* grid = new wxGridBagSizer(0, 0);
  int placed = 0;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    // Called from the constructor, this reaches QVUIFold's own CreateSettingControl, even if a
    // derived class overrides it. A null result leaves the key without a control and uses up no
    // grid cell.
    QVUIBase* control = CreateSettingControl(this, key, kind, kRowStyle);
    if (!control) continue;
    Register(control);
    control->LoadValue();
    PlaceInGrid(this, grid, control, placed++, 90);
  }
  GetMainSizer()->Add(grid, 0, wxEXPAND);
}

// The style argument is ignored: the VKR host gets a combo box style of its own, and elsewhere
// kRowStyle is used.
QVUIBase* QVUIFold::CreateSettingControl(wxWindow* parent, const String& key, uint32_t kind, long) {
  QVUISession* session = GetSession();
  if (session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR) {
    // The VKR host shows the choices only.
    if (IsChoiceKind(kind))
      return new QVUIComboBox(GetInstance(), parent, key, qvui::kStyleNoStateIconDW | qvui::kStyleItemBitmap);
    return nullptr;
  }
  return MakeSettingControl(this, parent, key, kRowStyle);
}

// The last argument tells the two states apart: false follows the shown state, true the locked
// state.
void QVUIFold::OnKeyShownChanged(const String& key, bool) { FollowMasterState(key, L"*ZQFold", false); }

void QVUIFold::OnKeyLockedChanged(const String& key, bool) { FollowMasterState(key, L"*ZQFold", true); }

void QVUIFold::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!IsVKRHost()) {
    // Outside the customisation host a change elsewhere shows here too.
    QVGroupControls::RefreshControlForKey(key, except);
    return;
  }
  // In the VKR host only the master key matters, compared without regard to case. The base call
  // then gets null instead of `except`, so the control that caused the change is refreshed too.
  if (key.CmpNoCase(L"*ZQFold") != 0) return;
  EnableByMasterShown(L"*ZQFold");
  QVGroupControls::RefreshControlForKey(key, nullptr);
  NotifyOwner();
}

void QVUIFold::FilterFoldOptions() { KeepOptions(FindControlByKey(L"*ZQFold"), &qvfeature::IsBookletFoldOption); }

// Works from the value in the model, so the change must be written there before this runs.
void QVUIFold::OnControlUpdated(QVUIBase* control, bool) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  const String key = control->GetKey();
  if (key == L"*ZQFold") {
    String value;
    model->GetCurrentValue(key, value);
    QVUIBase* press = FindControlByKey(L"*ZQPressAdjustment");
    QVUIBase* dummy = FindControlByKey(L"*ZQDummyCrease");
    // Without a press adjustment the dummy crease is not touched either, and it keeps the
    // visibility it got when the group was built.
    if (press) {
      const qvfeature::FoldRows rows = qvfeature::FoldRowsFor(value);
      press->Show(rows.pressAdjustment);
      if (dummy) dummy->Show(rows.dummyCrease);
      RelayoutRows();
    }
  } else if (key == L"*ZQDummyCrease") {
    // Reading the value back makes the box show what the model holds, even if that differs from
    // the click.
    control->LoadValue();
  }
  QVUISession* session = GetSession();
  if (session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR) {
    bool shown = true;
    // A negative result means the model gave no answer. The key then counts as shown, so the
    // controls stay enabled.
    if (model->IsShown(L"*ZQFold", shown) < 0) shown = true;
    for (QVUIBase* c : Controls()) c->EnableItems(shown);
  }
}
