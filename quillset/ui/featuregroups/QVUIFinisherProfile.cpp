/*
 * Shows the body and cover profiles in a grid, or for the booklet form in one column below an
 * engage switch. The builders mark controls with attribute types, and OnControlUpdated acts on
 * those marks instead of the keys, so an unmarked control causes no reaction there. Changes made
 * by a person update the toner profiles and, in the column form, may also write the cover shift.
 * The grid form has one extra step at the first change by a person, before the base class handles
 * the event.
 */
#include "quillset/ui/featuregroups/QVUIFinisherProfile.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIComboBoxEx.h"
#include "quillset/ui/featuregroups/FeatureGroupRules.h"

namespace {
// Attribute types that lead a control to its case in OnControlUpdated. The cover has one for each
// layout: the grid form checks the booklet setting, while the column form applies the cover shift.
enum : int { kEngage = 1, kCoverGrid = 2, kCoverColumn = 3, kBody = 4 };

void SortOptions(QVUIBase* control) {
  // The grid's controls come from CreateControl and need not be combo boxes; others are left as
  // they are.
  if (auto* combo = dynamic_cast<QVUIComboBox*>(control)) combo->SetSortedOptions(true);
}
}  // namespace

QVUIFinisherProfile::QVUIFinisherProfile(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys)
    : QVUIFinisherProfile(instance, parent, name, keys, false) {}

// m_keys is filled before the body runs because both builders read it. It is kept afterwards so
// that the engage switch can find the controls it enables.
QVUIFinisherProfile::QVUIFinisherProfile(int instance, wxWindow* parent, const String& name,
                                         const std::vector<String>& keys, bool booklet)
    : QVGroupControls(instance, parent, name), m_keys(keys), m_booklet(booklet) {
  GetMainSizer()->Add(0, 0);
  if (m_booklet)
    BuildColumn();
  else
    BuildGrid();
}

void QVUIFinisherProfile::BuildGrid() {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  auto* grid = new wxGridBagSizer(0, 0);
  int placed = 0;
  for (const String& key : m_keys) {
    if (key.empty() || FindControlByKey(key) || (model && model->IsHiddenInDriverUI(key))) continue;
    const uint32_t kind = session ? static_cast<uint32_t>(session->GetControlKind(key)) : 0;
    QVUIBase* control = CreateControl(this, key, kind, kRowStyle);
    if (!control) continue;
    if (control->GetKey().CmpNoCase(L"*ZQTUProfileCover") == 0) {
      // Only the type of this attribute is read later; the value -1 plays no part in
      // OnControlUpdated.
      control->AddAttribute(kCoverGrid, -1);
      SortOptions(control);
    } else if (control->GetKey().CmpNoCase(L"*ZQTUProfileBody") == 0) {
      control->AddAttribute(kBody, -1);
      SortOptions(control);
    }
    Register(control);
    control->LoadValue();
    const int column = placed % 2;
    // Grid row 0 stays empty. With `placed` at 3, the fourth control goes to row 1 + 3 / 2 = 2,
    // column 1.
    grid->Add(control, wxGBPosition(1 + placed / 2, column), wxDefaultSpan,
              column == 0 ? wxLEFT | wxRIGHT | wxBOTTOM : wxLEFT, FromDIP(column == 0 ? 10 : 50));
    ++placed;
  }
  GetMainSizer()->Add(grid, 0, wxEXPAND);
}

void QVUIFinisherProfile::BuildColumn() {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model) return;
  auto* box = new wxBoxSizer(wxVERTICAL);
  // The switch depends on the model knowing its key, not on the key being listed in m_keys.
  if (model->FindControl(L"*ZQEngageTU510")) {
    auto* engage = new QVUICheckBox(GetInstance(), this, L"*ZQEngageTU510", qvui::kStyleNoLabel);
    box->Add(engage, 0, wxALL, FromDIP(10));
    Register(engage);
    engage->AddAttribute(kEngage, -1);
    engage->LoadValue();
  }
  QVUIComboBoxEx* first = nullptr;
  int firstWidth = 0;
  for (const String& key : m_keys) {
    if (key != L"*ZQTUProfileBody" && key != L"*ZQTUProfileCover") continue;
    if (FindControlByKey(key) || model->IsHiddenInDriverUI(key)) continue;
    String label;
    // The key itself serves as the label when no display name can be had.
    if (!session || session->GetKeyDisplayName(key, label) < 0 || label.empty()) label = key;
    std::vector<String> texts;
    model->GetOptionDisplayTexts(key, texts);
    auto* control = new QVUIComboBoxEx(GetInstance(), this, key, label, texts,
                                       qvui::kStyleBesideBottomBorder | qvui::kStyleLabelBeside);
    // The two value columns start at the same place.
    const int width = GetTextExtent(label).GetWidth();
    // The control with the narrower label gets the difference as leading space: with labels 80 and
    // 100 pixels wide, the first control moves right by 20. One comparison is enough, since the
    // key test and the duplicate test let through two controls at most.
    if (!first) {
      first = control;
      firstWidth = width;
    } else if (width < firstWidth) {
      if (wxSizer* own = control->GetSizer()) own->Insert(0, firstWidth - width, 0);
    } else if (width > firstWidth) {
      if (wxSizer* own = first->GetSizer()) own->Insert(0, width - firstWidth, 0);
    }
    if (key.Contains(L"Cover")) control->AddAttribute(kCoverColumn, -1);
    if (key.CmpNoCase(L"*ZQTUProfileBody") == 0) control->AddAttribute(kBody, -1);
    box->Add(control, 0, wxLEFT, FromDIP(30));
    Register(control);
    // Sorting is turned on before the value is loaded, as in the grid, so the value is picked in
    // the sorted list.
    control->SetSortedOptions(true);
    control->LoadValue();
    box->AddSpacer(FromDIP(10));
  }
  GetMainSizer()->Add(box, 0, wxEXPAND);
}

// Reads the cover profile from the model, not from the control, so a change must have reached the
// model before this is called. Without a shift to make, it writes nothing.
void QVUIFinisherProfile::ApplyCoverShift() {
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  String value, defaultValue;
  model->GetCurrentValue(L"*ZQTUProfileCover", value);
  model->GetPPDDefault(L"*ZQTUProfileCover", defaultValue);
  if (!qvfeature::CoverProfileShiftsCover(value, defaultValue)) return;
  // The shift that follows the person's cover profile: the write alone.
  GetSession()->ApplyChange(QVUISession::Change::Alone(L"*ZQBookCoverShiftH", qvfeature::kCoverShift));
}

void QVUIFinisherProfile::OnControlUpdated(QVUIBase* control, bool byUser) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  for (const UIAttribute& a : control->GetAttributes()) {
    switch (a.type) {
      case kEngage: {
        // Index 0 is the disengaged state. The profile controls follow the switch at each update,
        // but the cover shift is written only when a person turns the switch on.
        const bool engaged = control->GetSelectedIndex() != 0;
        for (const String& key : m_keys)
          if (QVUIBase* c = FindControlByKey(key)) c->EnableItems(engaged);
        Refresh();
        if (byUser && engaged) ApplyCoverShift();
        break;
      }
      case kCoverGrid: {
        // When the cover profile is not offered for all job types, the current booklet value
        // decides whether it can be used. Otherwise the control's state is left alone.
        if (!model->IsTUCoverForAllJobTypes()) {
          String booklet;
          model->GetCurrentValue(L"*ZQRIPBooklet", booklet);
          control->EnableItems(qvfeature::CoverProfileUsable(false, booklet));
        }
        if (byUser) GetSession()->UpdateTonerProfiles();
        break;
      }
      case kCoverColumn:
        // Keeping both calls to a person's changes means that showing a value from the model again
        // doesn't write to the job.
        if (byUser) {
          ApplyCoverShift();
          GetSession()->UpdateTonerProfiles();
        }
        break;
      case kBody:
        if (byUser) GetSession()->UpdateTonerProfiles();
        break;
      default: break;
    }
  }
}

// In the grid form, the first change by a person also updates what depends on the paper catalog,
// unless the body profile itself was changed. The flag is set in both cases, so this happens at
// most once for the life of the group.
void QVUIFinisherProfile::OnControlChanged(wxWindow* window, bool byUser) {
  if (byUser && !m_booklet && !m_firstEventHandled) {
    auto* control = dynamic_cast<QVUIBase*>(window);
    if (control && control->GetKey() != L"*ZQTUProfileBody")
      if (QVUISession* session = GetSession()) session->UpdatePaperCatalogDependents(L"*ZQTUProfileBody");
    m_firstEventHandled = true;
  }
  QVGroupControls::OnControlChanged(window, byUser);
}
