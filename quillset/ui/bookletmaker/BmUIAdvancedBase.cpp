/*
 * Builds the booklet type row of the advanced views and turns a change of type or content input
 * into controls that are shown, hidden and enabled. A type change enters through OnMakerChanged,
 * which drives the virtual section hooks that a derived view fills in and then swaps the layout
 * picture. A change of content input goes through UpdateCoverInputPicture, which lets bmrules
 * decide the rows and then applies the value.
 */
#include "quillset/ui/bookletmaker/BmUIAdvancedBase.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>

#include "quillset/images/BuiltinImages.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmViewRules.h"
#include "quillset/ui/controls/ControlRules.h"

wxSizer* CreateGroupBoxSizer(wxWindow* parent, const String& title, int orientation, int id) {
  auto* box = new wxStaticBox(parent, id, Translate(title), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  return new wxStaticBoxSizer(box, orientation);
}

// ---- BmUIAdvancedBase ------------------------------------------------------------

BmUIAdvancedBase::BmUIAdvancedBase(int instance, wxWindow* parent) : BmGroupControlBase(instance, parent, String()) {
  BuildTypeRow(instance);
}

// The reversed parameter order alone tells the two constructors apart; a derived view that wants
// the type row here calls BuildTypeRow itself.
BmUIAdvancedBase::BmUIAdvancedBase(wxWindow* parent, int instance) : BmGroupControlBase(instance, parent, String()) {}

void BmUIAdvancedBase::BuildTypeRow(int instance) {
  auto* maker = new QVUIBMMaker(instance, this, L"*ZQRIPBooklet", Translate("Booklet Type"),
                                qvui::kStyleLabelBeside | qvui::kStyleBesideBottomBorder);
  AddPageControl(maker, false);
  SetMaker(maker);
  QVUIBase* units = CreateUnitsControl();
  if (units) AddPageControl(units, false);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(maker, 0);
  if (units) row->Add(units, 0, wxLEFT, FromDIP(40));
  GetMainSizer()->Add(row, 0, wxTOP | wxLEFT, FromDIP(10));
}

void BmUIAdvancedBase::GetPreferredSize(wxSize& size) {
  size = GetMainSizer() ? GetMainSizer()->GetMinSize() : wxSize();
}

// The count goes up on a key match alone, so n = 1 passes over the first match and returns the
// second. A negative n, or one past the last match, gives null.
QVUIBase* BmUIAdvancedBase::ControlForKey(const String& key, int n) {
  int seen = 0;
  for (QVUIBase* c : Controls())
    if (c->GetKey() == key && seen++ == n) return c;
  return nullptr;
}

void BmUIAdvancedBase::UpdateLayoutPicture(QVUIBMMaker* maker) {
  if (!maker || maker->GetControlKind() != QVUIBMMaker::kKind || !m_pLayoutPicture) return;
  const wxBitmap picture = maker->GetLayoutBitmap();
  // A bitmap that is not valid leaves the picture already on show.
  if (picture.IsOk()) m_pLayoutPicture->SetBitmap(QVBuiltinImages::BundleOfBitmap(picture));
}

void BmUIAdvancedBase::ShowCoverContentRows(QVUIBase* choice) {
  if (!choice || !choice->IsShown()) return;
  const bmrules::CoverInputRows rows = bmrules::CoverInputRowsFor(CurrentValue(L"*ZQBookCoverInType"));
  for (const wchar_t* key : {L"*ZQBookFrCover", L"*ZQBookBkCover"})
    if (QVUIBase* side = Find(key)) {
      side->Show(rows.coverSides);
      side->EnableItems(rows.coverSides);
    }
  if (QVUIBase* coverFor = Find(L"CoverFor")) {
    coverFor->Show(rows.coverFor);
    coverFor->EnableItems(rows.coverFor);
  }
  // Named with its class on purpose: an unqualified call would reach this class's override, which
  // calls this method again, without end.
  BmGroupControlBase::UpdateCoverInputPicture(choice);
  Layout();
}

void BmUIAdvancedBase::UpdateCoverInputPicture(QVUIBase* choice) {
  ShowCoverContentRows(choice);
  // Reached even when the choice is null or hidden, because the early return above ends only the
  // row update.
  const String type = CurrentValue(L"*ZQBookCoverInType");
  if (!type.empty()) ApplyCoverInputType(type);
}

void BmUIAdvancedBase::RefreshCoverInputChoices() {
  // With two controls under this key, a one-up perfect booklet uses the second.
  QVUIBase* choice = ControlForKey(L"CoverInput", IsOneUpPerfect() ? 1 : 0);
  if (!choice) return;
  FilterCoverInputChoices(choice);
  SyncCoverInputChoice();
  UpdateCoverInputPicture(choice);
}

bool BmUIAdvancedBase::OnMakerChanged(QVUIBMMaker* maker) {
  if (!maker || maker->GetControlKind() != QVUIBMMaker::kKind) return false;
  UpdateCoverSection();
  ShowSubsetSizeGroup(maker->IsNestedSaddle());
  ShowFoldGroup(maker->IsSaddle());
  ShowTrimGroup(maker->IsSaddle());
  UpdateLayoutPicture(maker);
  return true;
}
