/*
 * Builds the group boxes for trim, body position and cover position, each around a picture that is
 * the parent window of its own value inputs. A section makes its box first, then the picture
 * inside it, then has CreatePictureControls make and register one input per key. SetValueControls
 * hands those inputs to the picture before Relayout is called. Registration goes to the owner when
 * one is given and to this view otherwise. The order of the keys becomes the order of the inputs,
 * and the trim code of the group base reads them by that number.
 */
#include "quillset/ui/bookletmaker/Bm4UIAdvanced.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIMargin.h"
#include "quillset/uibase/controls/KeptSize.h"

// The trim, body-position and cover-position sections: built into the view,
// or through a carrier view into a wizard page that registers the controls.

namespace {

// A null model counts as knowing no key, so the optional controls that are guarded by this test
// alone are left out without a model.
bool SectionKnows(const ZQControlInfo* model, const String& key) { return model && model->FindControl(key) != nullptr; }

// The radio buttons one below the other: the setting-bound radio row's
// vertical bit, which the controls' row styles leave unnamed.

}  // namespace

// The controls are the same in both forms; only their arrangement depends on owner. Without one,
// the radio buttons stand in a column with the picture to their right. With one, the radio row,
// the check box row and the picture are stacked. The new picture is returned through trim.
wxSizer* Bm4UIAdvanced::BuildTrimSection(BmGroupControlBase* page, wxWindow* parent, QVUIBMTrim*& trim,
                                         BmGroupControlBase* owner) {
  const ZQControlInfo* model = GetModel();
  BmGroupControlBase* c = owner ? owner : this;
  const bool viewForm = owner == nullptr;
  wxSizer* box = CreateGroupBoxSizer(parent, L"Trim", wxVERTICAL);
  wxWindow* inner = static_cast<wxStaticBoxSizer*>(box)->GetStaticBox();
  auto* type = new QVUIRadioButton(m_iSessionIndex, inner, L"*ZQBookTrimType",
                                   viewForm ? qvui::kStyleNoLabel | qvui::kStyleVerticalRadios : long(qvui::kStyleNoLabel));
  c->AddPageControl(type, false);
  type->AddAttribute(kLinkTrimType, -1);
  auto* faceOnly = new QVUICheckBox(m_iSessionIndex, inner, L"*ZQBookFaceTrimOnly", qvui::kStyleNoLabel);
  c->AddPageControl(faceOnly, false);
  faceOnly->AddAttribute(kLinkFaceTrimOnly, -1);
  wxButton* angles = nullptr;
  // The button exists only for a model with a head trim angle. Its window id is stored on the
  // registering page, because OnTrimTypeChanged looks the button up by that id to enable or
  // disable it.
  if (SectionKnows(model, L"*ZQBookHeadTrimAngle")) {
    const int id = NewBookletWindowId(GetSession());
    angles = MakeKept<wxButton>(inner, id, Translate("Trim Angles"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button");
    c->SetTrimAnglesId(id);
  }
  trim = CreateTrimPicture(page, inner, c);
  if (viewForm) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(type, 0, wxBOTTOM, FromDIP(6));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(faceOnly, 0, wxALIGN_CENTER_VERTICAL);
    if (angles) row->Add(angles, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(20));
    column->Add(row, 0, wxLEFT, FromDIP(10));
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    grid->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(60));
    grid->Add(trim, 0, wxALIGN_RIGHT | wxRIGHT, FromDIP(10));
    box->Add(grid, 0, wxLEFT, FromDIP(10));
  } else {
    box->Add(type, 0, wxLEFT, FromDIP(10));
    box->Add(0, FromDIP(6));
    // The indent moves the second row towards the last radio button by adding up the widths of the
    // buttons before it, plus 12 each. With widths 60, 80 and 90 it is 72 + 92 = 164. An angles
    // button 70 wide stands first in the row and takes its width off, leaving 94; without one, 20
    // is added, giving 184. The result is never below 10.
    int indent = 0;
    const std::vector<wxRadioButton*>& buttons = type->GetButtons();
    // Written as i + 1 < size() so that an empty button list ends the loop at once; size() - 1
    // would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < buttons.size(); ++i) indent += buttons[i]->GetBestSize().x + 12;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (angles) {
      row->Add(angles, 0, wxALIGN_CENTER_VERTICAL);
      row->Add(faceOnly, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(20));
      indent -= angles->GetBestSize().x;
    } else {
      row->Add(faceOnly, 0, wxALIGN_CENTER_VERTICAL);
      indent += 20;
    }
    box->Add(row, 0, wxLEFT, std::max(10, indent));
    box->Add(trim, 0, wxALL, FromDIP(10));
  }
  return box;
}

QVUIBMTrim* Bm4UIAdvanced::CreateTrimPicture(BmGroupControlBase* page, wxWindow* parent, BmGroupControlBase* owner) {
  const ZQControlInfo* model = GetModel();
  // The positions are a contract: 0 is the height, 1 the width, 2 the face trim, 3 the head trim,
  // 4 the foot trim and 5 the optional shift switch. ApplyFinishLimits, UpdateTrimTotal and
  // OnTrimTypeChanged fetch inputs by these numbers, so a new key belongs at the end.
  std::vector<String> keys = {L"*ZQBookFinishHeight", L"*ZQBookFinishWidth", L"*ZQBookFaceTrimValue",
                              L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue"};
  const bool shift = SectionKnows(model, L"*ZQBookTrimShift");
  if (shift) keys.push_back(L"*ZQBookTrimShift");
  auto* trim = new QVUIBMTrim(parent, shift);
  std::vector<QVUIBase*> inputs;
  CreatePictureControls(page, trim, keys, inputs, owner);
  trim->SetValueControls(inputs);
  trim->SetSizer(new wxBoxSizer(wxHORIZONTAL));
  trim->Relayout();
  inputs[0]->AddAttribute(kLinkFinishSize, -1);
  inputs[1]->AddAttribute(kLinkFinishSize, -1);
  inputs[2]->AddAttribute(kLinkTrimValue, -1);
  if (shift) inputs[5]->AddAttribute(kLinkTrimSwitch, -1);
  // Head and foot trim each carry the window id of the other, so a link rule started by one can
  // find its partner: input 3 gets the id of input 4, and input 4 that of input 3.
  for (std::size_t i : {std::size_t(3), std::size_t(4)}) {
    const int partner = inputs[i == 3 ? 4 : 3]->GetId();
    inputs[i]->AddAttribute(kLinkLinkedTrim, partner);
    inputs[i]->AddAttribute(kLinkTrimValue, partner);
  }
  return trim;
}

void Bm4UIAdvanced::CreatePictureControls(BmGroupControlBase* page, QVUIBM4Base* picture,
                                          const std::vector<String>& keys, std::vector<QVUIBase*>& controls,
                                          BmGroupControlBase* owner) {
  BmGroupControlBase* c = owner ? owner : this;
  // Exactly one control is appended per key, in key order, and a key given twice yields two
  // controls. Callers index the result on that basis.
  for (const String& key : keys) {
    QVUIBase* input = nullptr;
    if (key == L"*ZQBookTrimShift") {
      auto* check = new QVUICheckBox(m_iSessionIndex, picture, key, qvui::kStyleNoLabel);
      // The label is blanked, so only the box itself shows inside the picture.
      if (check->GetCheckBox()) check->GetCheckBox()->SetLabel(wxString());
      input = check;
    } else {
      input = CreateOffsetInput(picture, key);
      // A body or cover position is in the page's unit; the trim values
      // follow it with the calculator's ranges (RefreshUnits).
      if (!dynamic_cast<QVUIBMTrim*>(picture))
        if (auto* margin = dynamic_cast<QVUIMargin*>(input)) c->FollowPageUnit(margin);
    }
    c->AddPageControl(input, false);
    controls.push_back(input);
  }
  (void)page;
}

QVUIBase* Bm4UIAdvanced::CreateOffsetInput(wxWindow* parent, const String& key) {
  auto* margin = new BmMargin(m_iSessionIndex, parent, key,
                              BmMargin::kStyleNoUnitRadios | qvui::kStyleStateIcons | qvui::kStyleNoLabel);
  // Inches are only the starting unit. Position inputs are switched to the page's unit by
  // FollowPageUnit right after creation, and the trim values get theirs in RefreshUnits.
  margin->SetDisplayUnit(L"Inch");
  return margin;
}

wxSizer* Bm4UIAdvanced::CreateBodyPositionSection(BmGroupControlBase* page, wxWindow* parent, QVUIBMBodyPos*& body,
                                                  BmGroupControlBase* owner) {
  const ZQControlInfo* model = GetModel();
  BmGroupControlBase* c = owner ? owner : this;
  // Cleared first because the picture is optional: when the model knows neither a body shift nor a
  // book margin, the section holds only the choices and the caller gets null back.
  body = nullptr;
  wxSizer* box = CreateGroupBoxSizer(parent, L"Body Position", wxHORIZONTAL);
  wxWindow* inner = static_cast<wxStaticBoxSizer*>(box)->GetStaticBox();
  auto* choices = new wxBoxSizer(wxVERTICAL);
  const bool scaling = SectionKnows(model, L"*ZQBookScaling");
  if (scaling) {
    auto* choice = new QVUIComboBox(m_iSessionIndex, inner, L"*ZQBookScaling", qvui::kStyleStateIcons);
    c->AddPageControl(choice, false);
    choices->Add(choice);
  }
  if (SectionKnows(model, model->GetCenteringKey())) {
    auto* centering = new QVUIComboBox(m_iSessionIndex, inner, model->GetCenteringKey(), qvui::kStyleStateIcons);
    c->AddPageControl(centering, false);
    centering->AddAttribute(kLinkCentering, -1);
    choices->Add(centering, 0, wxTOP | wxRIGHT, FromDIP(10));
  }
  // The reduce control stands in for the scaling choice, so the two are never shown together.
  if (!scaling && SectionKnows(model, L"*ZQBookletReduce")) {
    QVUIBase* reduce = CreateReduceControl(m_iSessionIndex, inner, qvui::kStyleStateIcons | qvui::kStyleNoLabel);
    c->AddPageControl(reduce, false);
    choices->Add(reduce, 0, wxTOP | wxBOTTOM | wxRIGHT, FromDIP(10));
  }
  box->Add(choices, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(10));
  std::vector<String> keys;
  // The vertical shift is looked for only when the horizontal one exists. Failing both, the one
  // book margin key is entered twice, which gives the picture two inputs that are bound to the
  // same setting.
  if (SectionKnows(model, L"*ZQBookBodyShiftH")) {
    keys.push_back(L"*ZQBookBodyShiftH");
    if (SectionKnows(model, L"*ZQBookBodyShiftV")) keys.push_back(L"*ZQBookBodyShiftV");
  } else if (SectionKnows(model, model->GetBookMarginKey())) {
    keys = {model->GetBookMarginKey(), model->GetBookMarginKey()};
  }
  if (!keys.empty()) {
    body = new QVUIBMBodyPos(inner);
    std::vector<QVUIBase*> inputs;
    CreatePictureControls(page, body, keys, inputs, owner);
    body->SetValueControls(inputs);
    body->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    body->Relayout();
    box->Add(body, 0, wxALIGN_CENTER | wxLEFT, FromDIP(20));
    box->Add(FromDIP(10), 0);
  }
  return box;
}

wxSizer* Bm4UIAdvanced::CreateCoverPositionSection(BmGroupControlBase* page, wxWindow* parent,
                                                   QVUIBMCoverPos*& cover, BmGroupControlBase* owner) {
  wxSizer* box = CreateGroupBoxSizer(parent, L"Cover Position", wxHORIZONTAL);
  wxWindow* inner = static_cast<wxStaticBoxSizer*>(box)->GetStaticBox();
  cover = new QVUIBMCoverPos(inner);
  std::vector<QVUIBase*> inputs;
  CreatePictureControls(page, cover, {L"*ZQBookCoverShiftH", L"*ZQBookCoverShiftV"}, inputs, owner);
  cover->SetValueControls(inputs);
  cover->SetSizer(new wxBoxSizer(wxHORIZONTAL));
  cover->Relayout();
  // The spacer gives the box a minimum height that grows with the input. At 100% scaling and an
  // input 24 high it is 200 + 24 - 60 + 20 = 184; max keeps it from going negative.
  const int first = inputs.empty() ? 0 : inputs.front()->GetBestSize().y;
  box->Add(FromDIP(10), std::max(0, 2 * FromDIP(100) + first - 2 * FromDIP(30) + 20));
  box->Add(cover, 0, wxALIGN_CENTER);
  return box;
}
