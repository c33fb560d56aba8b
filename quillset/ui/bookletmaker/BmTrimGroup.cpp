// The "Trim" group the pages build: trim type, face trim only, the trim
// angles button and the trim picture with the finish size and trim values.
#include <algorithm>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/bookletcontrols/QVUIBMMaker.h"
#include "quillset/ui/bookletmaker/BmGroupControlBase.h"
#include "quillset/ui/bookletmaker/BmPageControls.h"
#include "quillset/ui/bookletmaker/BmPictures.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/KeptSize.h"

// Creates the value controls as children of the picture, registers them with the page and links
// them by attributes. The order of the keys matters, because the links below address the controls
// by index: 0 and 1 are the finish size, 2 the face trim, 3 and 4 head and foot.
QVUIBMTrim* BmGroupControlBase::BuildTrimPicture(int instance, wxWindow* parent) {
  const ZQControlInfo* model = GetModel();
  std::vector<String> keys = {L"*ZQBookFinishHeight", L"*ZQBookFinishWidth", L"*ZQBookFaceTrimValue",
                              L"*ZQBookHeadTrimValue", L"*ZQBookFootTrimValue"};
  const bool shift = model && model->FindControl(L"*ZQBookTrimShift");
  // Added last, so the optional switch takes index 5 and the other indexes hold with or without
  // it.
  if (shift) keys.push_back(L"*ZQBookTrimShift");
  auto* picture = new QVUIBMTrim(parent, shift);
  std::vector<QVUIBase*> inputs;
  for (const String& key : keys) {
    QVUIBase* input = nullptr;
    if (key == L"*ZQBookTrimShift") {
      input = new QVUICheckBox(instance, picture, key, qvui::kStyleNoLabel);
      if (auto* box = dynamic_cast<QVUICheckBox*>(input); box && box->GetCheckBox()) box->GetCheckBox()->SetLabel(wxString());
    } else {
      auto* margin = new BmMargin(instance, picture, key,
                                  BmMargin::kStyleNoUnitRadios | qvui::kStyleStateIcons | qvui::kStyleNoLabel);
      margin->SetDisplayUnit(L"Inch");
      input = margin;
    }
    AddPageControl(input, false);
    inputs.push_back(input);
  }
  // The picture receives its controls in key order before it is laid out.
  picture->SetValueControls(inputs);
  picture->Relayout();
  // The head and foot trims are a pair: each names the other.
  const int head = inputs[3]->GetId(), foot = inputs[4]->GetId();
  inputs[0]->AddAttribute(kLinkFinishSize, -1);
  inputs[1]->AddAttribute(kLinkFinishSize, -1);
  inputs[2]->AddAttribute(kLinkTrimValue, -1);
  if (shift) inputs[5]->AddAttribute(kLinkTrimSwitch, -1);
  // With head id 101 and foot id 102, the head's two links hold 102 and the foot's hold 101. The
  // links without a partner hold -1.
  inputs[3]->AddAttribute(kLinkLinkedTrim, foot);
  inputs[3]->AddAttribute(kLinkTrimValue, foot);
  inputs[4]->AddAttribute(kLinkLinkedTrim, head);
  inputs[4]->AddAttribute(kLinkTrimValue, head);
  return picture;
}

// Returns the group's sizer and hands the picture back through the reference. The controls are
// children of the static box, not of the parent, as wxWidgets advises for a static box sizer.
wxSizer* BmGroupControlBase::BuildTrimGroup(int instance, wxWindow* parent, QVUIBMTrim*& picture) {
  const ZQControlInfo* model = GetModel();
  auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, Translate("Trim"));
  wxWindow* box = group->GetStaticBox();
  auto* type = new QVUIRadioButton(instance, box, L"*ZQBookTrimType", qvui::kStyleNoLabel);
  AddPageControl(type, false);
  type->AddAttribute(kLinkTrimType, -1);
  auto* faceOnly = new QVUICheckBox(instance, box, L"*ZQBookFaceTrimOnly", qvui::kStyleNoLabel);
  AddPageControl(faceOnly, false);
  faceOnly->AddAttribute(kLinkFaceTrimOnly, -1);
  wxButton* angles = nullptr;
  // The button exists only if the model has a head trim angle. Its id comes from the session when
  // there is one, and is kept in m_iTrimAnglesId.
  if (model && model->FindControl(L"*ZQBookHeadTrimAngle")) {
    QVUISession* s = GetSession();
    const int id = s ? NewBookletWindowId(s) : wxWindow::NewControlId();
    angles = MakeKept<wxButton>(box, id, Translate("Trim Angles"));
    m_iTrimAnglesId = id;
  }
  picture = BuildTrimPicture(instance, box);
  // The face-trim-only box stands under the last trim type.
  int indent = 0;
  const std::vector<wxRadioButton*>& buttons = type->GetButtons();
  // Adds up every button but the last, with 12 for each gap. Widths of 80, 90 and 100 give 80 + 12
  // + 90 + 12 = 194. Writing i + 1 < size also copes with an empty list, where size - 1 would wrap
  // around.
  for (std::size_t i = 0; i + 1 < buttons.size(); ++i) indent += buttons[i]->GetBestSize().x + 12;
  group->Add(type, 0, wxLEFT, FromDIP(10));
  group->AddSpacer(FromDIP(6));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (angles) {
    row->Add(angles, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(faceOnly, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(20));
    // The angles button stands to the left of the box, so its width comes off the indent. At 100%
    // scaling, a 75 wide button leaves 194 - 75 = 119, and the box starts at 119 + 75 + 20 = 214,
    // the same place as in the other branch.
    indent -= angles->GetBestSize().x;
  } else {
    row->Add(faceOnly, 0, wxALIGN_CENTER_VERTICAL);
    indent += 20;
  }
  // A wide angles button can push the indent below zero, so it is held at 10 or more.
  group->Add(row, 0, wxLEFT, std::max(10, indent));
  group->Add(picture, 0, wxALL, FromDIP(10));
  return group;
}
