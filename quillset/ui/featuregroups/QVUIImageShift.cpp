/*
 * Shows the image shift of front and back with its switch, align box, unit choice, arrows and
 * length values, and applies the rules between them. Build turns the keys into numbered slots and
 * keeps each control's id in m_ids, with -1 for an empty slot. It also attaches attribute records
 * to the ruling controls, and OnControlUpdated runs the rule that each record names. An arrow
 * click goes from OnCommand to Step, which commits the new value and mirrors it to the back when
 * aligned. Rules store their values through Write, and in the VKR host VKRRule has the last word
 * on enabling.
 */
#include "quillset/ui/featuregroups/QVUIImageShift.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/KeptSize.h"

using namespace qvfeature;

// ---- QVUIButtonPanel -----------------------------------------------------------------
QVUIButtonPanel::QVUIButtonPanel(int instance, wxWindow* parent, const wxString& label, const wxBitmap& picture,
                                 const wxString& name) {
  QVUISession* session = GetUISession(instance);
  const int id = session && session->GetResourceManager() ? int(session->GetResourceManager()->NewControlID())
                                                           : wxWindow::NewControlId();
  // The panel and the button inside it share one id, so the id in a click event can be compared
  // with the control ids the group keeps.
  CreatePlain(instance, parent, id, name);
  if (picture.IsOk())
    m_button = new wxBitmapButton(this, id, picture, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                                  "bitmapButton");
  else
    m_button = MakeKept<wxButton>(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  // A picture button still has a name for the screen reader.
  if (picture.IsOk() && !label.empty()) m_button->SetToolTip(label);
  SetInner(m_button);
  GetMainSizer()->Add(m_button, 0, wxALIGN_CENTER_VERTICAL);
  Fit();
}

namespace {

const wchar_t* const kSwitchKey = L"*ZQImageFlag";
const wchar_t* const kBackXKey = L"*ZQImageBackX";
const wchar_t* const kBackYKey = L"*ZQImageBackY";

// An arrow of the given direction (0 up, 1 left, 2 right, 3 down).
wxBitmap ArrowPicture(int arrow, int size, const wxColour& background) {
  wxBitmap bitmap(size, size);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxBLACK_BRUSH);
  // The corners lie a quarter of the size in from the edges. For size 16, m = 4, c = 8 and e = 12,
  // so the up arrow runs through (8,4), (4,12) and (12,12).
  const int m = size / 4, c = size / 2, e = size - size / 4;
  wxPoint points[3];
  switch (arrow) {
    case 0: points[0] = {c, m}; points[1] = {m, e}; points[2] = {e, e}; break;
    case 1: points[0] = {m, c}; points[1] = {e, m}; points[2] = {e, e}; break;
    case 2: points[0] = {e, c}; points[1] = {m, m}; points[2] = {m, e}; break;
    default: points[0] = {c, e}; points[1] = {m, m}; points[2] = {e, m}; break;
  }
  dc.DrawPolygon(3, points);
  // A bitmap must be released from the memory DC before it is used elsewhere, here by the button
  // that receives it.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

const wchar_t* ArrowName(int arrow) {
  static const wchar_t* const kNames[] = {L"Up", L"Left", L"Right", L"Down"};
  // A number outside 0 to 3 gives an empty name instead of a read past the table.
  return arrow >= 0 && arrow < 4 ? kNames[arrow] : L"";
}

bool ReadShown(const ZQControlInfo& model, const String& key) {
  bool shown = true;
  // A negative result overrides whatever was put in `shown`: a key whose state can't be had counts
  // as shown.
  if (model.IsShown(key, shown) < 0) shown = true;
  return shown;
}

}  // namespace

// ---- QVUIImageShift -----------------------------------------------------------------
QVUIImageShift::QVUIImageShift(int instance, wxWindow* parent, const String& name, const std::vector<String>& keys)
    : QVGroupControls(instance, parent, name) {
  Build(keys);
  // DisableOthers writes this unit back when the switch is turned off. If it stays empty, the unit
  // is left as it is.
  if (const ZQControlInfo* model = GetModel()) model->GetImageShiftUnitName(m_unitName);
}

bool QVUIImageShift::IsVKR() const {
  QVUISession* session = GetSession();
  return session && session->GetUIManager() && session->GetUIManager()->GetKind() == kHostVKR;
}

QVUIBase* QVUIImageShift::ById(int id) {
  // -1 marks an empty slot and is answered at once, without a comparison with the ids of the
  // controls.
  if (id == -1) return nullptr;
  for (QVUIBase* c : Controls())
    if (c->GetId() == id) return c;
  return nullptr;
}

// Takes any slot number: one outside the plan or an empty slot gives null, so callers test the
// result and not the number.
QVUIBase* QVUIImageShift::GetSlotControl(int slot) {
  return slot >= 0 && size_t(slot) < m_ids.size() ? ById(m_ids[size_t(slot)]) : nullptr;
}

// A missing check box counts as unchecked. Callers that must tell a missing switch from one turned
// off look at m_ids first.
bool QVUIImageShift::IsChecked(int slot) {
  auto* check = dynamic_cast<QVUICheckBox*>(GetSlotControl(slot));
  return check && check->GetCheckBox()->IsChecked();
}

void QVUIImageShift::Build(const std::vector<String>& keys) {
  const bool vkr = IsVKR();
  const int instance = GetInstance();
  // One entry for each slot: `arrow` at 0 or more asks for an arrow button, `key` at 0 or more is
  // an index into `keys`, and with neither the slot stays empty.
  const std::vector<ShiftSlotPlan> plan = PlanImageShiftSlots(keys);
  const wxColour background = GetBackgroundColour();
  // All slots start as empty, so those skipped by the loop keep their -1.
  m_ids.assign(plan.size(), -1);
  for (size_t slot = 0; slot < plan.size(); ++slot) {
    QVUIBase* control = nullptr;
    if (plan[slot].arrow >= 0) {
      const int arrow = plan[slot].arrow;
      control = new QVUIButtonPanel(instance, this, Translate(ArrowName(arrow)),
                                    ArrowPicture(arrow, FromDIP(16), background), L"arrow");
    } else if (plan[slot].key >= 0) {
      const String& key = keys[size_t(plan[slot].key)];
      if (slot == kShiftSwitch || slot == kShiftAlign) {
        control = new QVUICheckBox(instance, this, key, vkr ? qvui::kStyleNoLabel : kCheckRowStyle);
      } else if (slot == kShiftUnit) {
        control = new QVUIRadioButton(instance, this, key, kRowStyle);
      } else {
        const long beside = qvui::kStyleBesideBottomBorder | qvui::kStyleLabelBeside;
        auto* value =
            new QVUIUnitSize(instance, this, key, vkr ? beside : beside | qvui::kStyleStateIcons, L"Point", L"Point");
        const bool y = slot == kShiftFrontY || slot == kShiftBackY;
        const wxString axis = y ? L"Y" : L"X";
        if (wxStaticText* label = value->GetLabelWindow()) label->SetLabel(axis);
        // The label beside the field is only the axis, while the caption also names the side.
        // Slots numbered above kShiftFrontY belong to the back.
        value->SetCaption(Translate(slot > kShiftFrontY ? L"Back" : L"Front") + L" " + axis);
        if (CNFloatSpinCtrl* spin = value->GetSpin()) {
          spin->SetLabelFormat(L"(%s - %s)");
          // The X value's range text is hidden, so each side shows one range, the one FillSide
          // moves under the Y value.
          if (!y) spin->GetRangeLabel()->Hide();
        }
        control = value;
      }
    }
    if (!control) continue;
    Register(control);
    control->LoadValue();
    // From here on GetSlotControl can find the control, since it needs both the registration and
    // this id.
    m_ids[slot] = control->GetId();
  }
  // Turns slots into ids. An empty slot comes out as -1, which ById later answers with null, so
  // the rules can run over the list unchanged.
  auto ids = [this](std::initializer_list<int> slots) {
    wxVector<int> out;
    for (int s : slots) out.push_back(m_ids[size_t(s)]);
    return out;
  };
  // The back entries only when every slot is filled.
  const bool complete = std::find(m_ids.begin(), m_ids.end(), -1) == m_ids.end();
  // The switch's rule addresses every control: its record lists none.
  if (QVUIBase* c = GetSlotControl(kShiftSwitch)) c->AddAttributeList(kSwitch, wxVector<int>(1, -1));
  // With an empty list AlignRule has no back controls to disable, but it still calls Mirror when
  // the box is checked.
  if (QVUIBase* c = GetSlotControl(kShiftAlign))
    c->AddAttributeList(kAlign, complete ? ids({kShiftBackX, kShiftBackY}) : wxVector<int>());
  if (QVUIBase* c = GetSlotControl(kShiftUnit))
    c->AddAttributeList(kUnit, complete ? ids({kShiftFrontX, kShiftFrontY, kShiftBackX, kShiftBackY})
                                        : ids({kShiftFrontX, kShiftFrontY}));
  // Only the front values carry this record. A back value has none, so writing a mirrored value to
  // the back doesn't set off another mirroring.
  for (int slot : {kShiftFrontX, kShiftFrontY})
    if (QVUIBase* c = GetSlotControl(slot)) c->AddAttributeList(kFrontValue, wxVector<int>());

  // Rows: the switch, the align switch beside the unit, the two sides, the note.
  wxBoxSizer* main = GetMainSizer();
  const int indent = FromDIP(16);
  if (QVUIBase* c = GetSlotControl(kShiftSwitch)) {
    main->Add(c, 0, wxLEFT, indent);
    main->AddSpacer(FromDIP(10));
  }
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* first = new wxBoxSizer(wxVERTICAL);
  // The strut fixes where the unit column starts, even when there is no align box.
  first->Add(FromDIP(272), 0);
  if (QVUIBase* c = GetSlotControl(kShiftAlign)) first->Add(c);
  auto* second = new wxBoxSizer(wxVERTICAL);
  if (QVUIBase* c = GetSlotControl(kShiftUnit)) second->Add(c);
  columns->Add(first);
  columns->Add(second);
  main->Add(columns, 0, wxLEFT, indent);
  main->AddSpacer(FromDIP(10));
  auto* sides = new wxBoxSizer(wxHORIZONTAL);
  auto* front = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, Translate(L"Front"), wxDefaultPosition,
                                                     wxDefaultSize, 0, "groupBox"),
                                     wxVERTICAL);
  auto* back = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, Translate(L"Back"), wxDefaultPosition,
                                                    wxDefaultSize, 0, "groupBox"),
                                    wxVERTICAL);
  FillSide(front, kShiftFrontUp, kShiftFrontX, kShiftFrontY, false);
  FillSide(back, kShiftBackUp, kShiftBackX, kShiftBackY, true);
  sides->Add(front, 0, wxEXPAND);
  sides->Add(back, 0, wxEXPAND | wxLEFT, FromDIP(10));
  main->Add(sides, 0, wxLEFT, indent);
  main->AddSpacer(FromDIP(6));
  auto* note = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Note: Values entered may cause images to bleed off page."));
  note->SetFont(GetFont());
  main->Add(note, 0, wxLEFT, indent);
  main->AddSpacer(FromDIP(10));
  main->Layout();
  // Tab goes through the rows as they stand.
  wxWindow* previous = nullptr;
  for (QVUIBase* c : Controls()) {
    if (previous) c->MoveAfterInTabOrder(previous);
    previous = c;
  }
}

// Lays out one side: the arrows around a picture, then X, Y and the range text. The four arrow
// slots must follow one another as up, left, right, down, because the last three are reached as
// upSlot + 1 to upSlot + 3. Without an up arrow the whole cross is left out, picture included.
void QVUIImageShift::FillSide(wxSizer* box, int upSlot, int xSlot, int ySlot, bool back) {
  QVUIBase* up = GetSlotControl(upSlot);
  QVUIBase* x = GetSlotControl(xSlot);
  QVUIBase* y = GetSlotControl(ySlot);
  if (up) {
    box->Add(up, 0, wxALIGN_CENTER_HORIZONTAL);
    auto* cross = new wxBoxSizer(wxHORIZONTAL);
    if (QVUIBase* left = GetSlotControl(upSlot + 1)) cross->Add(left, 0, wxALIGN_CENTER_VERTICAL);
    wxBitmap picture = GetBuiltinImages().GetBitmap(19);
    if (picture.IsOk()) {
      wxImage image = picture.ConvertToImage();
      const wxSize size = FromDIP(image.GetSize());
      // The picture is scaled only if its size changes: where FromDIP multiplies by 1.5, one 40
      // pixels wide becomes 60, and at a factor of 1 it is kept untouched.
      if (size != image.GetSize()) image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
      cross->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(image), wxDefaultPosition, wxDefaultSize, 0,
                                    "staticBitmap"),
                 0, wxLEFT | wxRIGHT, FromDIP(30));
    }
    if (QVUIBase* right = GetSlotControl(upSlot + 2)) cross->Add(right, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(cross, 0, wxALIGN_CENTER_HORIZONTAL);
    if (QVUIBase* down = GetSlotControl(upSlot + 3)) box->Add(down, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, FromDIP(10));
  }
  if (!x) return;
  box->Add(x, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, FromDIP(10));
  if (!y) return;
  box->Add(y, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, FromDIP(10));
  auto* value = dynamic_cast<QVUIUnitSize*>(y);
  if (!value || !value->GetSpin()) return;
  // The range text stands under the Y value, a window of the group's.
  wxStaticText* range = value->GetSpin()->GetRangeLabel();
  // The text must leave its old sizer before it changes parent, or that sizer would go on placing
  // a window that is no longer its parent's child.
  if (wxSizer* holder = range->GetContainingSizer()) holder->Detach(range);
  range->Reparent(this);
  box->Add(range, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, FromDIP(10));
  // Index 0 is the front's range text, index 1 the back's.
  m_rangeTexts[back ? 1 : 0] = range;
}

// ---- rules ----------------------------------------------------------------------------
void QVUIImageShift::Write(QVUIBase* control, const String& given) {
  const ZQControlInfo* model = GetModel();
  if (!control || !model) return;
  String value = given;
  if (value.empty()) control->GetStoredValue(value);
  const String key = control->GetKey();
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  // A value that follows the person's pick: the write alone (an emptied
  // value of several jobs without the model's rules).
  QVUISession::Change change = QVUISession::Change::Alone(key, value);
  change.valueOnly = value.empty() && jobs.size() > 1;
  GetSession()->ApplyChange(change);
  // Loaded again after the change, so the control shows what the model now holds instead of what
  // was asked for.
  control->LoadValue();
  // The write is shown on every page; the overview's text is this rule's.
  if (QVSessionFrame* frame = GetFrame()) {
    String current;
    // The overview likewise gets the value read back from the model.
    model->GetCurrentValue(key, current);
    frame->UpdateJobOverview(key, current);
  }
}

// Moves one value by a step for the arrow with this id. The distance from the side's up arrow goes
// to ArrowStepOf, which gives axis and direction, and side and axis together give the slot of the
// value. This works only while ids rise in the order in which Build creates the controls.
void QVUIImageShift::Step(int id) {
  // The side from the arrow's id: the back's arrows follow the front values.
  const bool back = m_ids.size() > size_t(kShiftBackX) && m_ids[kShiftFrontX] != -1 && id > m_ids[kShiftFrontX];
  const int up = m_ids[size_t(back ? kShiftBackUp : kShiftFrontUp)];
  // A side without an up arrow has no starting point for the distance.
  if (up == -1) return;
  const ArrowStep step = ArrowStepOf(id - up);
  if (step.delta == 0) return;
  // The Y slot must directly follow the X slot on both sides, since the axis is added as 0 or 1.
  const int slot = (back ? kShiftBackX : kShiftFrontX) + (step.yAxis ? 1 : 0);
  auto* value = dynamic_cast<QVUIUnitSize*>(GetSlotControl(slot));
  // A disabled value doesn't move, whatever the state of its arrow.
  if (!value || !value->GetSpin() || !value->IsEnabled()) return;
  CNFloatSpinCtrl* spin = value->GetSpin();
  const unsigned scale = value->GetShownScale();
  const wxUniChar point = value->DecimalPoint();
  int64_t scaled = 0;
  // Text that can't be read as a number counts as 0, so the step starts from there.
  if (!qvui::ParseScaled(spin->GetTextValue(), scale, point, scaled)) scaled = 0;
  // The spin's range is held at its own decimals.
  int low = 0, high = 0;
  spin->GetRange(&low, &high);
  // Held in 64 bits, because the limits may be multiplied by ten several times below.
  int64_t min = low, max = high;
  // The limits are brought to the decimals of `scaled`. With a power of 3 and a scale of 1, a
  // limit of 12345 is divided twice and becomes 123, the remainder dropped. With a power of 1 and
  // a scale of 3, the second loop turns 50 into 5000. When both are equal, neither loop runs.
  for (int p = spin->GetPower(); p > int(scale); --p) {
    min = min / 10;
    max = max / 10;
  }
  for (int p = spin->GetPower(); p < int(scale); ++p) {
    min *= 10;
    max *= 10;
  }
  // std::min and std::max put the limits in order, whichever end of the range is the larger
  // number.
  const int64_t stepped = StepWithin(scaled, step.delta, std::min(min, max), std::max(min, max));
  value->SetValueText(qvui::FormatScaled(stepped, scale, point));
  // The commit has to come before Mirror, which reads the front value from the model and not from
  // this control.
  CommitControl(value);
  Mirror();
}

void QVUIImageShift::OnCommand(wxCommandEvent& event) {
  // Only bitmap buttons lead to a step. The event goes on to the base class in either case.
  if (dynamic_cast<wxBitmapButton*>(event.GetEventObject())) Step(event.GetId());
  QVGroupControls::OnCommand(event);
}

void QVUIImageShift::AlignRule(QVUIBase* align, const std::vector<int>& backIds) {
  const ZQControlInfo* model = GetModel();
  if (!model || !align) return;
  // With the switch present but off, the back controls must stay disabled, and the rule would
  // otherwise enable them again. A group without a switch goes on.
  if (m_ids[kShiftSwitch] != -1 && !IsChecked(kShiftSwitch)) return;
  auto* check = dynamic_cast<QVUICheckBox*>(align);
  const bool aligned = check && check->GetCheckBox()->IsChecked();
  for (int id : backIds) {
    QVUIBase* c = ById(id);
    if (!c) continue;
    bool on = !aligned;
    // Not being aligned isn't enough to enable a value: the model can still refuse it. If the
    // model gives no answer, the value is enabled.
    if (on && model->IsEnabled(c->GetKey(), on) < 0) on = true;
    const bool x = c->GetKey() == kBackXKey;
    // The value and the arrows that move it.
    std::vector<QVUIBase*> moved = {c};
    // X goes together with the left and right arrows, Y with up and down, so an arrow is never
    // left enabled for a value this rule has disabled.
    for (int arrow : x ? std::vector<int>{kShiftBackLeft, kShiftBackRight} : std::vector<int>{kShiftBackUp, kShiftBackDown})
      if (QVUIBase* a = GetSlotControl(arrow)) moved.push_back(a);
    for (QVUIBase* m : moved) {
      m->EnableItems(on);
      if (!on) m->FindOrAddString(align->GetKey());
    }
  }
  // Aligning also brings the back values into line at once, without waiting for the next change at
  // the front.
  if (aligned) Mirror();
}

void QVUIImageShift::UnitRule(QVUIBase* unitControl, const std::vector<int>& ids) {
  const ZQControlInfo* model = GetModel();
  if (!model || !unitControl) return;
  String value;
  // The control's own stored value comes first; the model is asked only when the control has none.
  if (!unitControl->GetStoredValue(value) || value.empty()) model->GetCurrentValue(unitControl->GetKey(), value);
  const String unit = ImageShiftUnitOf(value);
  // A value that names no known unit leaves the lengths as they are.
  if (unit.empty()) return;
  for (int id : ids)
    if (auto* size = dynamic_cast<QVUIUnitSize*>(ById(id))) {
      // The unit is selected before the value is loaded, so the number is shown in the new unit.
      // Ids without a length control, -1 included, fail the cast and are passed over.
      size->SelectUnit(unit);
      size->LoadValue();
    }
}

// Copies the front values to the back while the align box is checked, and does nothing otherwise.
// Y is passed on unchanged, but X goes through MirrorShiftValue first. A pair with an empty slot
// is skipped, so one axis can be mirrored without the other.
void QVUIImageShift::Mirror() {
  const ZQControlInfo* model = GetModel();
  if (!model || !IsChecked(kShiftAlign)) return;
  const std::pair<int, int> pairs[] = {{kShiftFrontX, kShiftBackX}, {kShiftFrontY, kShiftBackY}};
  for (const auto& p : pairs) {
    QVUIBase* front = GetSlotControl(p.first);
    QVUIBase* backValue = GetSlotControl(p.second);
    if (!front || !backValue) continue;
    String value;
    model->GetCurrentValue(front->GetKey(), value);
    if (!value.empty() && backValue->GetKey() == kBackXKey) value = MirrorShiftValue(value);
    Write(backValue, value);
  }
}

// Disables everything but the switch. With `reset` it also writes neutral values, 0 for a length
// and the first entry for other controls. RefreshControls passes false, so a plain refresh changes
// no setting; OnControlUpdated passes true when it finds the switch off.
void QVUIImageShift::DisableOthers(bool reset) {
  const ZQControlInfo* model = GetModel();
  QVUIBase* sw = GetSlotControl(kShiftSwitch);
  QVUIBase* unit = GetSlotControl(kShiftUnit);
  for (QVUIBase* c : Controls()) {
    if (c == sw) continue;
    c->EnableItems(false);
    if (sw) c->FindOrAddString(sw->GetKey());
    if (!reset || !model || c->GetKey().empty() || c == unit) continue;
    String current;
    model->GetCurrentValue(c->GetKey(), current);
    // A setting that is empty in the model is left so and doesn't receive a zero.
    if (current.empty()) continue;
    if (dynamic_cast<QVUIUnitSize*>(c))
      c->SetValueText(L"0");
    else
      c->SelectIndex(0);
    // The empty argument makes Write take the value just set in the control.
    Write(c, String());
  }
  if (!reset || !unit || m_unitName.empty()) return;
  // The unit comes last, after the lengths have been reset. UnitRule then shows those lengths in
  // the restored unit.
  Write(unit, m_unitName);
  for (const UIAttribute& a : unit->GetAttributes())
    if (a.type == kUnit) UnitRule(unit, std::vector<int>(a.values.begin(), a.values.end()));
}

void QVUIImageShift::RefreshControls(bool enable) {
  // The common state is applied first and the rules then take away what they forbid; in the other
  // order this call would undo them.
  QVUIContainer::EnableControls(enable);
  if (IsVKR()) {
    VKRRule();
    return;
  }
  // The test on m_ids keeps a group without a switch usable, since IsChecked alone would report it
  // as off.
  if (m_ids[kShiftSwitch] != -1 && !IsChecked(kShiftSwitch)) DisableOthers(false);
}

void QVUIImageShift::OnControlUpdated(QVUIBase* control, bool) {
  if (!control) return;
  // The records are copied, so a rule that touches the control's own list doesn't disturb this
  // loop.
  const std::vector<UIAttribute> records = control->GetAttributes();
  for (const UIAttribute& a : records) {
    const std::vector<int> ids(a.values.begin(), a.values.end());
    switch (a.type) {
      case kAlign: AlignRule(control, ids); break;
      case kUnit: UnitRule(control, ids); break;
      case kFrontValue: Mirror(); break;
      case kSwitch:
        if (IsChecked(kShiftSwitch)) {
          // This enables the whole group, back values included, so the align rule has to run again
          // after it.
          RefreshControls(true);
          // Aligned back values stay with the front ones.
          if (QVUIBase* align = GetSlotControl(kShiftAlign))
            for (const UIAttribute& r : align->GetAttributes())
              if (r.type == kAlign) AlignRule(align, std::vector<int>(r.values.begin(), r.values.end()));
        } else {
          DisableOthers(true);
        }
        break;
      default: break;
    }
  }
  // Runs after the rules above because it may override their enabling. Outside the VKR host it
  // returns at once.
  VKRRule();
}

// In the VKR host two things decide: the shown state of the switch's key and the switch's own
// check mark. A key that isn't shown disables the switch as well. With the mark off, the other
// controls have only their inner window disabled; with it on, they follow the shown state.
void QVUIImageShift::VKRRule() {
  const ZQControlInfo* model = GetModel();
  QVUIBase* sw = FindControlByKey(kSwitchKey);
  if (!IsVKR() || !model || !sw) return;
  const bool shown = ReadShown(*model, kSwitchKey);
  sw->EnableItems(shown);
  const bool checked = IsChecked(kShiftSwitch);
  for (QVUIBase* c : Controls()) {
    if (c == sw) continue;
    if (!checked) {
      if (wxWindow* inner = c->GetInnerControl()) {
        inner->Disable();
        inner->Refresh();
      }
      continue;
    }
    c->EnableItems(shown);
  }
  // Has to follow the loop, which may have just enabled the back values along with the rest.
  if (checked && IsChecked(kShiftAlign))
    for (const wchar_t* key : {kBackXKey, kBackYKey})
      if (QVUIBase* c = FindControlByKey(key)) c->EnableItems(false);
}

// The switch's key is the master for the shown state of the group, and in the next method for the
// locked state.
void QVUIImageShift::OnKeyShownChanged(const String& key, bool) { FollowMasterState(key, kSwitchKey, false); }

void QVUIImageShift::OnKeyLockedChanged(const String& key, bool) { FollowMasterState(key, kSwitchKey, true); }

// In the VKR host both arguments are ignored: whichever key changed, the owner is told and the
// whole rule runs again.
void QVUIImageShift::RefreshControlForKey(const String& key, QVUIBase* except) {
  if (!IsVKR()) {
    QVGroupControls::RefreshControlForKey(key, except);
    return;
  }
  NotifyOwner();
  VKRRule();
}

void QVUIImageShift::RefreshAllControls() {
  // The controls are brought up to date before the owner is told, in both kinds of host.
  QVGroupControls::RefreshAllControls();
  NotifyOwner();
}
