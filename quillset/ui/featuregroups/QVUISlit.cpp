/*
 * Builds the slit settings around a unit control and keeps the length fields tied to the chosen
 * unit. The constructor works out a starting unit, collects the ids of the length fields and hands
 * them to the unit control at the end. Later updates go through ApplyUnitRecord, and in the
 * customisation host the shown state of `*ZQSlit` also decides whether the controls are enabled.
 */
#include "quillset/ui/featuregroups/QVUISlit.h"

#include <vector>

#include <wx/gbsizer.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"
#include "quillset/ui/mainwindow/SettingControlFactory.h"

QVUISlit::QVUISlit(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  GetMainSizer()->Add(0, FromDIP(18));
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  // Without a model the group holds nothing but the top spacing.
  if (!model) return;
  String imageUnit, slitDefault;
  model->GetImageShiftUnitName(imageUnit);
  model->GetPPDDefault(L"*ZQSlitUnit", slitDefault);
  m_unitText = qvfeature::InitialSlitUnit(imageUnit, slitDefault);
  auto* grid = new wxGridBagSizer(0, 0);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  int gridRow = 0;
  QVUIBase* unitControl = nullptr;
  for (const String& key : keys) {
    if (key.empty() || FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    const int kind = session ? session->GetControlKind(key) : 0;
    QVUIBase* control = nullptr;
    // A unit key of another kind falls through and becomes an ordinary control; `unitControl` then
    // stays null and no ids are attached.
    if (IsChoiceKind(kind) && key == L"*ZQSlitUnit") {
      unitControl = new QVUIRadioButton(GetInstance(), this, key, qvui::kStyleNoStateIconDW | qvui::kStyleItemBitmap);
      Register(unitControl);
      // Column 1 of row 0, without advancing `gridRow`, so the first control of column 0 stands on
      // the same line.
      grid->Add(unitControl, wxGBPosition(0, 1), wxDefaultSpan, wxLEFT, FromDIP(100));
      m_unitId = unitControl->GetId();
      // Unlike the other controls, this one does not load its value: it takes the starting unit
      // worked out above and commits it.
      unitControl->ApplyValueText(m_unitText);
      CommitUnitControl(unitControl);
      continue;
    }
    if (IsChoiceKind(kind)) {
      control = new QVUIComboBox(GetInstance(), this, key,
                                qvui::kStyleNoStateIconDW | qvui::kStyleLabelBeside | qvui::kStyleItemBitmap);
    } else if (kind == qvui::kKindFloatSpin) {
      control = new QVUIUnitSize(GetInstance(), this, key, qvui::kStyleBesideBottomBorder | qvui::kStyleLabelBeside,
                                 L"Point", L"Point");
      m_sizeIds.push_back(control->GetId());
    } else {
      control = MakeSettingControl(this, this, key, kRowStyle);
    }
    if (!control) continue;
    Register(control);
    control->LoadValue();
    // `gridRow` advances just for controls placed in the grid, giving (0,0), (1,0) and so on
    // without gaps; wxGridBagSizer does not accept two items in one cell.
    if (key == L"*ZQBodySlit")
      row->Add(control, 0, wxLEFT, FromDIP(30));
    else
      grid->Add(control, wxGBPosition(gridRow++, 0), wxDefaultSpan, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM,
                FromDIP(10));
  }
  // Done after the loop because the unit key may come before the length keys, when `m_sizeIds` is
  // still incomplete.
  if (unitControl) unitControl->AddAttributeList(0, wxVector<int>(m_sizeIds.begin(), m_sizeIds.end()));
  GetMainSizer()->Add(grid, 0, wxEXPAND);
  GetMainSizer()->Add(row, 0, wxEXPAND);
}

void QVUISlit::OnKeyShownChanged(const String& key, bool) { FollowMasterState(key, L"*ZQSlit", false); }

void QVUISlit::OnKeyLockedChanged(const String& key, bool) { FollowMasterState(key, L"*ZQSlit", true); }

void QVUISlit::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!IsVKRHost()) {
    // Outside the customisation host a change elsewhere shows here too.
    QVGroupControls::RefreshControlForKey(key, except);
    return;
  }
  // In the customisation host keys other than the master are ignored here; the comparison
  // disregards case.
  if (key.CmpNoCase(L"*ZQSlit") != 0) return;
  EnableByMasterShown(L"*ZQSlit");
  NotifyOwner();
}

void QVUISlit::OnControlUpdated(QVUIBase* control, bool) {
  if (ApplyUnitRecord(control, true)) RelayoutRows();
  QVUISession* session = GetSession();
  const ZQControlInfo* model = GetModel();
  if (model && session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR) {
    bool shown = true;
    // A negative result means no usable answer, so the controls stay enabled whatever was left in
    // `shown`.
    if (model->IsShown(L"*ZQSlit", shown) < 0) shown = true;
    for (QVUIBase* c : Controls()) c->EnableItems(shown);
  }
}
