/*
 * Builds a wizard page from the controls its model offers, then keeps what is shown in step with
 * the job. BuildPage runs first and leaves pointers to the panels and boxes it made; a pointer
 * stays null where the model lacks the control, so the other methods test before use.
 * RefreshAllControls reads the current values, asks bmrules which rows are visible and applies
 * that to the panels, boxes and labels. ApplyControlLinks handles a single changed control between
 * refreshes, carrying the unit and the shared gutter value to the other fields.
 */
#include "quillset/ui/bookletmaker/BmLayoutPage.h"

#include <vector>

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/bookletmaker/BmSizeLayoutRules.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

constexpr int kAlignmentRadioGap = 50;

// The alignment option a picture stands for is centred unless it is the
// one toward the spine.
bool CentredOption(const std::vector<String>& options, std::size_t index) {
  // An index past the end of the options counts as centred, so a picture without an option still
  // gets a defined state.
  return index >= options.size() || options[index] != L"Bottom";
}

// Widens the gap before every radio button but the first by `extra` (DIP).
void WidenRadioGaps(QVUIRadioButton& radio, int extra) {
  // The extra is added to the border each sizer item already has, so a second call on the same
  // group would widen the gaps again.
  const std::vector<wxRadioButton*>& buttons = radio.GetButtons();
  for (std::size_t i = 1; i < buttons.size(); ++i)
    if (wxSizer* sizer = buttons[i]->GetContainingSizer())
      if (wxSizerItem* item = sizer->GetItem(buttons[i])) item->SetBorder(item->GetBorder() + radio.FromDIP(extra));
}

}  // namespace

// A static box is not an item of its own sizer, so it is coloured separately before the items.
// Items that hold a window or a spacer have no sizer, and the null test ends the recursion there.
void SetSizerBackground(wxSizer* sizer, const wxColour& colour) {
  if (!sizer) return;
  if (auto* box = dynamic_cast<wxStaticBoxSizer*>(sizer)) qvpaint::SetColours(box->GetStaticBox(), colour);
  for (wxSizerItem* item : sizer->GetChildren()) {
    if (wxWindow* w = item->GetWindow()) qvpaint::SetColours(w, colour);
    SetSizerBackground(item->GetSizer(), colour);
  }
}

BmLayoutGroupControl::BmLayoutGroupControl(int instance, wxWindow* parent, const String& title)
    : BmGroupControlBase(instance, parent, title, wxColour(255, 255, 255)) {}

void BmLayoutGroupControl::BuildPage(int instance) {
  BmGroupControlBase::BuildPage(instance);
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  // With no model the page keeps just what the base class built, and the panel, box and picture
  // pointers all stay null.
  if (!model) return;
  wxBoxSizer* page = GetMainSizer();
  const wxColour colour = GetBackgroundColour();

  auto* title = new wxBoxSizer(wxHORIZONTAL);
  int width = 0;
  m_pTitle = AddSectionHeading(Translate("Select body scaling & alignment") + Translate(":"), &width);
  title->Add(m_pTitle, 0, wxRIGHT, 60 + width);
  if (QVUIBase* units = CreateUnitsControl()) {
    AddPageControl(units, false);
    title->Add(units, 0, wxALIGN_CENTER_VERTICAL);
  }
  page->Add(title, 0, wxLEFT | wxRIGHT, FromDIP(10));

  const bool hasScaling = model->FindControl(L"*ZQBookScaling") != nullptr;
  if (hasScaling) {
    auto* scaling = new QVUIComboBox(instance, this, L"*ZQBookScaling", qvui::kStyleStateIcons);
    AddPageControl(scaling, false);
    SetScalingChoiceFlag(true);
    page->Add(scaling, 0, wxALL, FromDIP(10));
  }

  // Alignment: the radios, a picture under each, the gutter.
  const String centeringKey = model->GetCenteringKey();
  String boxTitle;
  // Without a session or a centering key the title stays empty, but the box is still made because
  // the pictures and the gutter live in it.
  if (s && !centeringKey.empty()) s->GetKeyDisplayName(centeringKey, boxTitle);
  auto* alignment = new wxStaticBoxSizer(wxVERTICAL, this, boxTitle);
  m_pAlignmentBox = alignment;
  // Controls inside the box take the static box as their parent, not the page, so that they are
  // drawn and clipped within it.
  wxWindow* box = alignment->GetStaticBox();
  qvpaint::SetColours(box, colour);
  QVUIRadioButton* centering = nullptr;
  if (!centeringKey.empty()) {
    centering = new QVUIRadioButton(instance, box, centeringKey, qvui::kStyleStateIcons | qvui::kStyleNoLabel);
    // The alignment choices stand 50 further apart than a plain group's.
    WidenRadioGaps(*centering, kAlignmentRadioGap);
    AddPageControl(centering, false);
    centering->AddAttribute(kLinkCentering, -1);
    alignment->Add(centering, 0, wxALL, FromDIP(10));
  }
  std::vector<String> options;
  if (!centeringKey.empty()) model->GetOptionKeys(centeringKey, options);
  auto* pictures = new wxBoxSizer(wxHORIZONTAL);
  m_pFirstPicture = new QVUIBMBodyPos(box);
  m_pSecondPicture = new QVUIBMBodyPos(box);
  int itemWidth = 0;
  if (centering && !centering->GetButtons().empty()) {
    const std::vector<wxRadioButton*>& buttons = centering->GetButtons();
    // The width is measured on the second radio button if the page offers scaling and there are
    // two or more, otherwise on the first. It sets the distance between the pictures below.
    itemWidth = buttons[hasScaling && buttons.size() > 1 ? 1 : 0]->GetBestSize().x;
  }
  QVUIBMBodyPos* both[] = {m_pFirstPicture, m_pSecondPicture};
  for (std::size_t i = 0; i < 2; ++i) {
    qvpaint::SetColours(both[i], colour);
    // With the options "Center" and "Bottom", the first picture gets 1 and the second 0.
    both[i]->SetContentCentred(CentredOption(options, i) ? 1 : 0);
    both[i]->Relayout();
  }
  // The gap is the button width less 50, so that the second picture moves along with its radio
  // button. A width of 120 gives 70; a width of 40 would give -10 and is held at 0.
  pictures->Add(m_pFirstPicture, 0, wxRIGHT, std::max(0, itemWidth - 50));
  pictures->Add(m_pSecondPicture);
  alignment->Add(pictures, 0, wxALL, FromDIP(10));
  const String marginKey = model->GetBookMarginKey();
  const bool hasMargin = model->FindControl(marginKey) != nullptr;
  if (hasMargin) {
    auto* gutter = new BmMargin(instance, box, marginKey, qvui::kStyleLabelBeside | qvui::kStyleBesideBottomBorder);
    if (gutter->GetLabelWindow()) gutter->GetLabelWindow()->SetLabel(Translate("Increase gutter by") + Translate(":"));
    qvpaint::SetColours(gutter, colour);
    AddPageControl(gutter, false);
    alignment->Add(gutter, 0, wxALL, FromDIP(10));
  }
  page->Add(alignment, 0, wxALL, FromDIP(10));

  // The body position of a "1-up Perfect" book.
  const bool shifts = model->FindControl(L"*ZQBookBodyShiftH") && model->FindControl(L"*ZQBookBodyShiftV");
  // The box gets one panel, never both: the shift panel if the model has both shift controls, else
  // the margin panel if it has a gutter. Later code relies on at most one of the two pointers
  // being set.
  if (shifts || hasMargin) {
    auto* position = new wxStaticBoxSizer(wxVERTICAL, this, Translate("Body Position"));
    qvpaint::SetColours(position->GetStaticBox(), colour);
    auto* panel = new QVUIBMBodyPos(position->GetStaticBox());
    qvpaint::SetColours(panel, colour);
    std::vector<QVUIBase*> inputs;
    // Without shift controls both fields are bound to the gutter key, so they are two views of one
    // value and have to be reloaded together.
    const std::vector<String> keys = shifts ? std::vector<String>{L"*ZQBookBodyShiftH", L"*ZQBookBodyShiftV"}
                                            : std::vector<String>{marginKey, marginKey};
    for (const String& key : keys) {
      auto* input = new BmMargin(instance, panel, key,
                                 BmMargin::kStyleNoUnitRadios | qvui::kStyleStateIcons | qvui::kStyleNoLabel);
      // In the unit the page's unit radio chooses (the summary names it too).
      input->SetDisplayUnit(BodyUnit());
      AddPageControl(input, false);
      inputs.push_back(input);
      // Kept so that FollowBodyUnit can switch these fields to another unit later.
      m_bodyInputs.push_back(input);
    }
    panel->SetValueControls(inputs);
    panel->Relayout();
    position->Add(panel, 0, wxTOP | wxLEFT | wxRIGHT, FromDIP(10));
    if (shifts) {
      m_pBodyShiftPanel = panel;
    } else {
      m_pMarginPanel = panel;
      // Hidden until RefreshAllControls has worked out whether the book is 1-up Perfect.
      panel->Hide();
    }
    m_pBodyPositionBox = position;
  }

  wxSizer* creep = BuildCreepGroup(instance, this, true);
  m_pCreepBox = creep;
  // The alignment box is matched with the creep box first and then with the body position box, so
  // the last call sees the width the first one settled.
  EqualizeSizerWidths(alignment, creep);
  if (m_pBodyPositionBox) {
    EqualizeSizerWidths(m_pBodyPositionBox, alignment);
    page->Add(m_pBodyPositionBox, 0, wxALL, FromDIP(10));
  }
  SetSizerBackground(creep, colour);
  page->Add(creep, 0, wxALL, FromDIP(10));
}

// A choice made on the page wins over the job's own unit, and "MM" is the answer when there is no
// model to ask.
String BmLayoutGroupControl::BodyUnit() const {
  const ZQControlInfo* model = GetModel();
  if (!model) return L"MM";
  const String chosen = CurrentValue(model->GetCustomUnitsKey());
  return chosen.empty() ? model->GetDisplayUnits() : chosen;
}

void BmLayoutGroupControl::FollowBodyUnit() {
  const String unit = BodyUnit();
  // Works on a copy, because the gutter may be added for this pass and must not stay in the member
  // list.
  std::vector<QVUIMargin*> margins = m_bodyInputs;
  // A 1-up Perfect book's gutter is typed in the body position; the summary
  // reads it from the hidden gutter field, which then shows it the same way.
  const ZQControlInfo* model = GetModel();
  if (m_pMarginPanel && model && m_pMaker && m_pMaker->IsOneUpPerfect())
    if (auto* gutter = dynamic_cast<QVUIMargin*>(Find(model->GetBookMarginKey()));
        gutter && !m_pMarginPanel->OwnsControl(gutter))
      margins.push_back(gutter);
  for (QVUIMargin* margin : margins) {
    // Anything but "Inch" is compared as "MM". A field already in the right unit is skipped, so
    // its value is not loaded again on each refresh or link.
    if (margin->GetDisplayUnit() == (unit == L"Inch" ? L"Inch" : L"MM")) continue;
    margin->SetDisplayUnit(unit);
    // The unit has to be set before the value is loaded, so that the number shown belongs to the
    // new unit.
    margin->LoadValue();
  }
}

void BmLayoutGroupControl::ApplyControlLinks(QVUIBase* control, bool byUser) {
  BmGroupControlBase::ApplyControlLinks(control, byUser);
  // The unit radio's choice reaches the body position too.
  FollowBodyUnit();
  // The panel's margins and the gutter edit one key: each shows what the
  // other wrote (the summary reads the gutter).
  if (!m_pMarginPanel || !control || !m_pMarginPanel->OwnsControl(control)) return;
  // The panel's second field has the same key, so it is reloaded along with the gutter. The
  // control that changed is left out, since it already holds the value.
  for (QVUIBase* c : Controls())
    if (c != control && c->GetKey() == control->GetKey()) c->LoadValue();
}

void BmLayoutGroupControl::FollowCentering(QVUIBase* centering) {
  if (!m_pBodyShiftPanel || !centering) return;
  String value;
  centering->ReadCurrentValue(value);
  // The same rule as for the two pictures: "Bottom" gives 0, and any other value, an empty one
  // included, gives 1.
  m_pBodyShiftPanel->SetContentCentred(value != L"Bottom" ? 1 : 0);
}

// The order matters: the scaling choices are set before the base class refreshes the controls,
// visibility is settled before the layout, and the units are refreshed before the body fields
// follow them. It can run at any time after BuildPage, and a missing maker counts as not 1-up
// Perfect.
void BmLayoutGroupControl::RefreshAllControls() {
  const ZQControlInfo* model = GetModel();
  if (model && model->FindControl(L"*ZQBookTrimType")) UpdateScalingChoice(CurrentValue(L"*ZQBookTrimType") == L"None");
  BmGroupControlBase::RefreshAllControls();
  const bool oneUp = m_pMaker && m_pMaker->IsOneUpPerfect();
  const int edge = GetBindingEdge();
  const bool hasScaling = Find(L"*ZQBookScaling") != nullptr;
  // Visibility is decided in one place from four facts, and the rest of the method just applies
  // the answer.
  const bmrules::LayoutPageRows rows =
      bmrules::LayoutPageRowsFor(oneUp, hasScaling, m_pBodyShiftPanel != nullptr, m_pMarginPanel != nullptr);
  if (m_pBodyShiftPanel) {
    if (oneUp && model) {
      FollowCentering(Find(model->GetCenteringKey()));
      m_pBodyShiftPanel->SetBinding(edge);
      m_pBodyShiftPanel->UpdateGeometry();
    }
    m_pBodyShiftPanel->Show(rows.bodyShiftPanel);
  }
  if (m_pMarginPanel) m_pMarginPanel->Show(rows.marginPanel);
  if (model)
    if (QVUIBase* gutter = Find(model->GetBookMarginKey());
        gutter && !(m_pMarginPanel && m_pMarginPanel->OwnsControl(gutter)))
      gutter->Show(rows.gutter);
  if (m_pBodyPositionBox) {
    // ShowItems reaches everything in the box, which undoes the Show calls made on the panels
    // above. That is why they are repeated when the box is visible.
    m_pBodyPositionBox->ShowItems(rows.bodyPositionBox);
    if (rows.bodyPositionBox) {
      if (m_pBodyShiftPanel) m_pBodyShiftPanel->Show(rows.bodyShiftPanel);
      if (m_pMarginPanel) m_pMarginPanel->Show(rows.marginPanel);
    }
    // The shifts change sides with the spine: the boxes keep one width.
    if (m_pCreepBox)
      EqualizeSizerWidths3(m_pBodyPositionBox, m_pAlignmentBox, m_pCreepBox);
    else
      EqualizeSizerWidths(m_pBodyPositionBox, m_pAlignmentBox);
    m_pBodyPositionBox->Layout();
  }
  for (QVUIBMBodyPos* picture : {m_pFirstPicture, m_pSecondPicture})
    if (picture) picture->SetBinding(edge);
  ShowCreepGroup();
  SyncCreepCheckBox();
  // The heading changes only on a page that has the scaling control; elsewhere it keeps the text
  // it was built with.
  if (QVUIBase* scaling = Find(L"*ZQBookScaling")) {
    SetHeadingText(m_pTitle, Translate(rows.title) + Translate(":"));
    scaling->Show(rows.scaling);
  }
  RefreshUnits(true);
  // Comes after RefreshUnits so that it reads the unit choice as that call leaves it.
  FollowBodyUnit();
  ShowUnitsControl(rows.unitRadio, false);
  // Layout and FitInside follow all the show and hide calls, otherwise hidden rows would keep
  // their space and the scrollable area its old size.
  Layout();
  FitInside();
  Refresh();
  RenewTabChain();
}

QVUIBM4Base* BmLayoutGroupControl::GetBodyPicture() {
  // At most one of the panels exists, so the order of the tests decides nothing; the result is
  // null when the model has neither shifts nor a gutter.
  if (m_pMarginPanel) return m_pMarginPanel;
  return m_pBodyShiftPanel;
}

bool BmLayoutGroupControl::IsControlShown(wxWindow* window) {
  const bool oneUp = m_pMaker && m_pMaker->IsOneUpPerfect();
  if (m_pBodyShiftPanel && m_pBodyShiftPanel->OwnsControl(window)) return oneUp;
  // On a page with a margin panel the real visibility is not asked. The panel's fields are left
  // out and the gutter field counts as shown even while hidden, so its value is listed once.
  if (m_pMarginPanel) return !m_pMarginPanel->OwnsControl(window);
  return window && window->IsShown();
}
