/*
 * Adds a pair of unit radios to a length field and keeps the number, the radios and the partner
 * margins on one unit. A click on a radio sets this margin's unit, reloads its number from the
 * key, updates the job overview and then does the same for the partners. SetDisplayUnit is the way
 * in from outside and does not pass the unit on to partners, so two margins that name each other
 * do not call back and forth.
 */
#include "quillset/ui/controls/QVUIMargin.h"

#include <algorithm>

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/ReaderName.h"

// The two radio layout bits are taken out before the base sees the style; CreateUnitChoice still
// gets the full style. Without a model the margin starts in millimetres.
QVUIMargin::QVUIMargin(int instance, wxWindow* parent, const String& key, long style, bool showRange)
    : QVUIUnitSize(instance, parent, key, style & ~(kStyleNoUnitRadios | kStyleRadiosBelow), L"Point", L"Inch") {
  const ZQControlInfo* model = GetModel();
  CreateUnitChoice(showRange, style, model ? model->GetDisplayUnits() : String(L"MM"));
}

void QVUIMargin::CreateUnitChoice(bool showRange, long style, const String& unit) {
  if (!(style & kStyleNoUnitRadios)) {
    wxArrayString labels;
    labels.Add(Translate("Millimeters"));
    labels.Add(Translate("Inches"));
    std::vector<wxRadioButton*> made;
    wxBoxSizer* radios = CreateRadioSizer(wxWindow::NewControlId(), labels, 0, FromDIP(10), true, &made);
    if (made.size() == 2) {
      m_mm = made[0];
      m_inches = made[1];
    }
    // Each margin has its units: a reader hears the margin's label with them.
    for (wxRadioButton* radio : made) qvui::SetReaderNameInGroup(radio, GetControlLabel());
    wxSizer* row = m_labelSizer ? static_cast<wxSizer*>(m_labelSizer) : GetSizer();
    auto* box = dynamic_cast<wxBoxSizer*>(row);
    const bool across = box && box->GetOrientation() == wxHORIZONTAL;
    if (style & kStyleRadiosBelow) {
      auto* column = new wxBoxSizer(wxVERTICAL);
      // The old sizer must outlive this call, because it becomes the first row of the new column;
      // hence the false.
      SetSizer(column, false);
      column->Add(row, 0, wxBOTTOM, FromDIP(4));
      const int labelWidth = GetLabelWindow() ? GetTextExtent(GetLabelWindow()->GetLabel()).x : 0;
      column->Add(radios, 0, wxLEFT, labelWidth + FromDIP(6));
    } else if ((style & kStyleRadiosInRow) && across) {
      // The top border is what the spin's height leaves over the icon height: a spin of 40 and an
      // icon of 16 with 2 spare give 22. A spin lower than that would give a negative border,
      // which the max turns into 0.
      const int top = GetSpin()->GetSize().y - (QVBuiltinImages::GetIconSize().y + FromDIP(2));
      row->Add(radios, 0, wxALIGN_CENTER_VERTICAL | wxTOP, std::max(0, top));
    } else if (row) {
      // Vertical centring is meant for a horizontal sizer only, so a vertical row gets no
      // alignment flag.
      row->Add(radios, 0, (across ? wxALIGN_CENTER_VERTICAL : 0) | wxBOTTOM, FromDIP(2));
    }
  }
  if (showRange) GetSpin()->SetLabelFormat("(%s-%s)");
  SetDisplayUnit(unit);
  SelectUnit(GetDisplayUnit());
}

void QVUIMargin::ShowUnit(const String& unit) {
  if (!m_mm || !m_inches) return;
  // Setting a radio from code raises no radio event, so OnRadioButton is not entered from here.
  m_mm->SetValue(unit != L"Inch");
  m_inches->SetValue(unit == L"Inch");
}

void QVUIMargin::UseMillimetres() {
  SetShownScale(1);
  SelectUnit(L"MM");
}

void QVUIMargin::UseInches() {
  SetShownScale(3);
  SelectUnit(L"Inch");
}

bool QVUIMargin::IsMillimetresChosen() const { return m_mm && m_mm->GetValue(); }

void QVUIMargin::SetDisplayUnit(const String& unit) {
  // The old unit is kept to tell whether the number has to be reloaded. An empty field is left
  // empty, which matters while the control is still being built.
  const String before = GetDisplayUnit();
  ShowUnit(unit);
  if (unit == L"Inch")
    UseInches();
  else
    UseMillimetres();
  // A number already shown would otherwise read in the new unit.
  if (GetDisplayUnit() != before && GetSpin() && !GetSpin()->GetTextValue().empty()) LoadValue();
}

void QVUIMargin::NotifyJobOverview() {
  QVSessionFrame* frame = GetFrame();
  if (!frame || GetKey().empty()) return;
  frame->UpdateJobOverview(GetKey(), CurrentValueOf(GetKey()));
}

void QVUIMargin::OnRadioButton(wxCommandEvent& event) {
  if (IsPending()) return;
  // The toolkit has already switched the radios when the event arrives, so only the scale, the
  // unit and the number remain to be brought into line.
  const bool mm = IsMillimetresChosen();
  if (mm)
    UseMillimetres();
  else
    UseInches();
  LoadValue();
  NotifyJobOverview();
  for (const UIAttribute& attribute : GetAttributes()) {
    if (attribute.type != kPartnerAttribute) break;
    for (int id : attribute.values) {
      // The id may belong to a window inside a margin, so the owning control is looked up from it.
      // Ids that lead to no margin, or back to this one, are passed over.
      wxWindow* found = GetParent() ? GetParent()->FindWindow(id) : nullptr;
      auto* partner = found ? dynamic_cast<QVUIMargin*>(FindOwningControl(found)) : nullptr;
      if (!partner || partner == this) continue;
      partner->SetDisplayUnit(mm ? L"MM" : L"Inch");
      // SetDisplayUnit skips the reload for an empty field or an unchanged unit, so the partner is
      // loaded here in either case.
      partner->LoadValue();
      partner->NotifyJobOverview();
    }
    break;
  }
  event.Skip(false);
}
